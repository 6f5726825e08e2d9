#pragma once
// Whole text files of one value a line, as the small settings and data
// files keep them: read whole and split into lines (CR LF, LF or a lone CR
// end a line), written whole through the one whole-file writer with CR LF
// ends. Both retry a failing step for the file routines' bound; then the
// failure goes to the caller (platform::Error).
#include <string>
#include <vector>

namespace datafiles {

// The lines of the file, from index 0; an empty file has none.
std::vector<std::string> readlinefile(const std::string& path);
// The lines of a file that may be left out: none where it is missing or
// cannot be read.
std::vector<std::string> readoptionallinefile(const std::string& path);
// Replaces the file by the lines, each ended by CR LF.
void writelinefile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace datafiles
