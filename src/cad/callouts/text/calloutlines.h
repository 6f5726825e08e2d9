#pragma once
// What the callouts take from a bar line: the size designation in the
// reversed size view, the mark with its "MK", the function codes whose
// callouts list their lines bottom up, and whether the line was generated
// by a function line (its callout belongs to the function line's group).
#include <string>

#include "datafiles/records/records.h"

namespace cad {

// A rebar size in the other size system while the detailing screen's
// reversed size view is on: "5" as "16m" (or "#16" with settings line
// 384), a soft- or hard-metric size as "#5". Every other text, a size
// without a counterpart, and an imperial size that is not a plain number
// ("#5") come back unchanged.
std::string barsizetext(const std::string& size);
// "MK" before a mark that is not blank while CAD preference line 55 reads
// Y; otherwise the mark unchanged.
std::string MKmarkprefixmaybe(const std::string& mark);
// The function code (trimmed, any case, two characters at least) is one
// of the codes of CAD preference lines 68 to 70, which list codes
// separated by blanks, commas or both.
bool calloutreverseorderoflines(const std::string& code);
// The line carries a function-group number and is not a function line.
bool isfunctiongroupline(const datafiles::Barline& line);

}  // namespace cad
