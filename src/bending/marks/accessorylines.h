#pragma once
// Accessory lines: bar lines whose size/grade reads ACC carry accessories
// (units, pounds and a description) in place of a bar.
#include <string>

#include "datafiles/records/records.h"

namespace bending {

// The line is no function line and its size/grade reads "ACC".
bool isaccsizeline(const datafiles::Barline& line);
// An accessory line, or a line whose size/grade is an accessory entry of
// the material table or, when the table does not hold it, a name of the
// materials list.
bool isaccessorymaterial(const datafiles::Barline& line);
// The size/grade's part of that (an accessory entry or a materials-list
// name), and the line's test with it known, for a sort that asks once a size.
bool isaccessorysize(const std::string& size);
bool isaccessorymaterial(const datafiles::Barline& line, bool accessorysize);
// Rewrites a line of an accessory material in place as an accessory line:
// size ACC, the material's long name as description, units by its weight
// unit ("Pcs", with the bag count added when it fits, or "LF"), and the
// line's weight as acclbs, so it keeps its weight. Accessory lines and
// lines of other materials are left as they are. (Defined with the line
// totals it weighs by.)
void makeaccessoryline(datafiles::Barline& line);

}  // namespace bending
