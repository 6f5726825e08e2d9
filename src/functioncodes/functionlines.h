#pragma once
// Telling function lines from plain bar lines.
#include "datafiles/records.h"

namespace functioncodes {

// The line's code names a function code: any code other than blank and
// "NONE" (the comment code C counts).
bool isfunctionline(const datafiles::Barline& line);

}  // namespace functioncodes
