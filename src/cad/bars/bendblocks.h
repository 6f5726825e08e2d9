#pragma once
// The chart drawings of the bend types, drawn by the program itself: a
// sample #5 bar (#4 for the closed ties) of an imperial job for each type
// whose bend geometry can be drawn, in section view (a sketch of the bar
// from what the type means for the others), fitted into a 64.844
// by 36.5 frame whose lower-left corner is the base point, with the type's
// name in its upper left and each straight leg's letter beside it. The program's own chart
// folder is laid down from these (see bendblockfiles.h).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

inline constexpr double bendblockwidth = 64.844, bendblockheight = 36.5;

// The bend types that may have a chart drawing, sorted and each once.
std::vector<std::string> bendblocktypes();
// The types of the catalogue whose bend geometry gives no bar to draw, so
// that a bar of them is not drawn either, each with the reason. Their chart
// drawing is a sketch of the bar drawn from what the type means.
struct Undrawnbendtype {
    std::string_view type, reason;
};
std::span<const Undrawnbendtype> undrawnbendtypes();
bool isundrawnbendtype(const std::string& type);
// The closed ties: their sample bar closes, its last vertex on its first.
std::span<const std::string_view> closedbendtypes();

// The sample bar of the type: every dimension letter of the type from one
// table, or from the type's own lengths where its rule needs them, the
// rest derived; needs an imperial job with #5 in its material
// table.
datafiles::Barline bendblockbar(const std::string& type);
// Draws the type's chart drawing into the open drawing (caddoc); false,
// with nothing drawn, when the type has no geometry to draw.
bool drawbendblock(const std::string& type);
// Writes the chart drawing of every type (the sketch for the undrawn
// ones) into the host folder as the type's name in upper case with ".DXF", each drawn in a
// drawing of its own; the types written, in order.
std::vector<std::string> writebendblocks(const std::string& hostfolder);
// writebendblocks in the state it draws them in, always the same: the
// current root's installation (laid down when missing) read afresh, an
// imperial job. The program state is left as that leaves it.
std::vector<std::string> makebendblocks(const std::string& hostfolder);

}  // namespace cad
