#pragma once
// The drawing-extras file (.DEE) and the drawn-items file (.DEC) beside a
// release's .DET: tables of packed records (cad/sidefiles/drawnitems.h), from 1,
// written out record after record, 34 and 258 bytes each, with no header.
#include <string>
#include <vector>

#include "cad/sidefiles/drawnitems.h"

namespace cad {

// Each writes its table (app::state().cad.extras, .drawnitems) to path in
// one replacement, so a failed write leaves the old file whole; busy steps
// are retried. A table without records writes one empty record. A file
// that could not be read in this run is left alone. Throws platform::Error
// when the file cannot be written.
void saveextrasfile(const std::string& path);
void savecalloutsfile(const std::string& path);
// The bytes the two would write.
std::string extrasfilebytes();
std::string calloutsfilebytes();

// Read a .DEC into items (from 1): a missing file leaves items as they
// are; an empty file gives one empty record; a partial record at the end
// is ignored, the user told once and the file kept as a damaged copy. A
// file that cannot be read gives one empty record and is reported.
void loadcalloutsfile(const std::string& path, std::vector<std::string>& items);
// The same for a .DEE, then compacted: when some records are linked (call
// number not 0) and some not, only the linked ones stay, in their order.
void loadextrasfile(const std::string& path, std::vector<std::string>& items);
// The same into the open release's tables.
void loadcallouts(const std::string& path);
void loadextras(const std::string& path);

}  // namespace cad
