#pragma once
// The steps the readers and writers of whole record files (job master,
// releases) share: the daily backup, the read through the file's read
// copy, the write through a local copy, and the message when a write
// cannot be made.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/error.h"

namespace datafiles {

// Whole days from the file's last write to today's date; a failure goes to
// the caller (platform::Error).
int32_t dayssincewritten(const std::string& path);

// Copies the file to backup when it was last written before today. A copy
// that cannot be made is skipped: the read goes on without it.
void keepdailybackup(const std::string& path, const std::string& backup);

// The whole file, read from the copy zipreadcopy chooses (zip mode,
// local-copy mode, or the file itself); a copy is deleted after the read.
// A read is retried for the file routines' bound, then the failure goes to
// the caller (platform::Error).
std::string readrecordfile(const std::string& path);

// Local-copy mode: the bytes are written to the local copy in the misc
// folder, which is then copied over the file (up to 20 tries 0.5 s apart)
// and deleted. The copy replaces the file whole or not at all. A failure
// goes to the caller (platform::Error).
void writethroughlocalcopy(const std::string& path, std::string_view bytes);

// Tells the user that the file was not written and is as it was.
void reportwritefailure(const std::string& filekind, const std::string& path, const platform::Error& e);

}  // namespace datafiles
