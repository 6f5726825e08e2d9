#pragma once
// The missing bend dimension check: after everything derivable has been
// derived, does a bent bar line still lack a dimension its bend type needs?
//
// Each bend type has an ordered list of the dimensions that must be given
// as one run: a zero inside the run means the detailer forgot one, and a
// run made of the last listed dimension alone counts as missing too; zeros
// before or after the run are allowed. Custom types list their own letters
// (the hook letters J O H K R left out); built-in types a fixed table whose
// first matching row decides. Types without a list are never reported.
#include <cstdint>

#include "datafiles/records/records.h"

namespace bending {

// -1 when a bend dimension is missing, else 0. Works on a copy of the line
// (completed silently by the length recompute); the line is not changed.
// Off when settings line 79 holds "N".
int16_t bendshapedims(const datafiles::Barline& line);

}  // namespace bending
