#pragma once
// The one way the data-file readers choose what to read. The data drive is
// usually a shared drive on a slow network, and two settings let a station
// read copies instead:
//   - zip mode (settings line 601), for the zip-kind files (zipfilekind):
//     the file's archive (path & ".zip") is extracted into the local folder
//     and the extracted copy is read; a missing archive is first packed
//     from the plain file;
//   - local-copy mode (settings line 378): the file is copied into the misc
//     folder under its upper-cased bare name and the copy is read.
// Otherwise, and whenever a copy cannot be made, the file itself is read.
#include <string>

namespace datafiles {

// The file to read for the data file at path: the copy made, or the path
// itself (NULs and blanks trimmed). A caller that gets back something other
// than the path reads a copy of its own and may delete it when done.
//
// Only an archive that cannot be extracted stops the read: after five tries
// the quit question ("File error " & the archive), and a user who does not
// quit gets platform::Error, since the plain file beside the archive may be
// older than the archive. The copy is the same for text and binary readers
// (textreading is the settings reader's).
std::string zipreadcopy(const std::string& path, bool textreading);

}  // namespace datafiles
