#pragma once
// Accessory lines: bar lines whose size/grade reads ACC carry accessories
// (units, pounds and a description) in place of a bar.
#include "datafiles/records.h"

namespace bending {

// The line is no function line and its size/grade reads "ACC".
bool isaccsizeline(const datafiles::Barline& line);

}  // namespace bending
