#pragma once
// The drawing-extras file (.DEE) and the drawn-items file (.DEC) beside a
// release's .DET: the tables cad().extras and cad().drawnitems written out
// record after record, 34 and 258 bytes each.
#include <cstddef>
#include <string>

namespace cad {

constexpr std::size_t extrasrecordsize = 34;
constexpr std::size_t drawnitemrecordsize = 258;

// Each writes its whole table to path in one replacement, so a failed
// write leaves the old file whole; busy steps are retried. Throws
// platform::Error when the file cannot be written.
void saveextrasfile(const std::string& path);
void savecalloutsfile(const std::string& path);

// Each replaces its table by the records of the file (a partial record at
// the end is dropped); a missing or unreadable file leaves the table one
// empty record, as a fresh release has.
void loadextras(const std::string& path);
void loadcallouts(const std::string& path);

}  // namespace cad
