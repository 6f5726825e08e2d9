#pragma once
// The structure of a function line tied to the drawing: drawn at a point
// the user picks (draw mode), or picked as the entity it is based on (pick
// mode), by the suffix of the function-code command in
// state().detailing.pickedstructure ("P" pick, "PD" pick and draw, "DD"
// and "D" draw).
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/forms/forms.h"

namespace cad {

// Asks, while the screen hides, for the structure of line index of lines
// (index 0: a plain length pick, no line). Nothing is asked or changed
// without a suffix unless entitymode asks for an entity anyway.
//
// Draw mode (no P in the suffix, a line, entitymode off): the rotation is
// asked (0 for the families drawn unrotated), then the insertion point; a
// pick leaves the point (IntelliCAD) or a point entity added there
// (AutoCAD) in pickedentity. Pick mode: an entity is asked for with the
// code's prompt; after a miss, with retry, the code's question offers to
// pick again (No ends it as a miss). prompt, when not blank, replaces the
// prompt chosen. A pick sets pickedentity, pickedpointx and pickedpointy;
// a miss leaves them as they were.
//
// Afterwards, unless the code is COLM, DRPR, BEAM or PANL, a line's size
// becomes the label less as many characters as the suffix has.
void pickstructure(std::vector<datafiles::Barline>& lines, platform::Form& screen, int32_t index,
                   const std::string& label, bool retry, bool entitymode, const std::string& prompt);

}  // namespace cad
