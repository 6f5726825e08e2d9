#pragma once
// The Panel ID of a PANL line: characters 43 to 48 of its expanded comment.
#include "datafiles/records/records.h"

namespace tools {

// For a PANL line: shows the copied Panel ID and asks for a new one of at
// most 6 characters (asked again when longer), which it stores; other
// lines are left alone.
void copypanelid(datafiles::Barline& line);

}  // namespace tools
