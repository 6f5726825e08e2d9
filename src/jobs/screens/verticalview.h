#pragma once
// The vertical views of the job master and releases screens: one line per
// visible grid column of a row, its caption and its cell text, written to
// the report file and shown in the text viewer.
#include <cstddef>
#include <string>

namespace jobs {

// A line of 75 dots with the caption (trimmed, upper case, cut to
// captionwidth characters unless that is 0) written from character 1 and
// the cell text (trimmed, upper case) from character valuecolumn; nothing
// written passes character 75.
std::string verticalviewline(const std::string& caption, const std::string& value, std::size_t captionwidth,
                             std::size_t valuecolumn);

}  // namespace jobs
