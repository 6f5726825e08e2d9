#pragma once
// The F field of a bar line. With the REL option of the CAD edition the
// line's numeric REL value stands in its place: up to four characters
// packed as their character codes, two decimal digits each, the first
// character most significant ("AB" is 6566).
#include <string>

#include "datafiles/records/records.h"

namespace tools {

// The F field (2 characters), or the REL text unpacked ("" for 0).
std::string getffield(const datafiles::Barline& line);
// Stores the text into the F field (cut after 2 characters), or packs it
// into the REL value, where only its last four characters fit.
void setffield(datafiles::Barline& line, const std::string& text);
// The REL value stands in for the F field (the REL option of the CAD edition).
bool relfieldinuse();
// The text, trimmed and upper-cased, fits the REL value whole: at most
// four characters, each of code 32 to 99, which the value keeps as two
// decimal digits (any other would read back as other characters).
bool isrelfieldtext(const std::string& text);
// No F field (or no REL value).
bool isffieldempty(const datafiles::Barline& line);
// A caption naming the F field, with "REL Field" in its place under the
// REL option.
std::string ffieldcaption(const std::string& caption);
// A caption naming the F column, with "REL Col" in its place under the
// REL option.
std::string ffieldcolcaption(const std::string& caption);

}  // namespace tools
