// The PANL prompt list and the reading of a panel line's openings 5 and 6,
// zones and extra-bar captions.
#include "functioncodes/inputs/panelparameters.h"

#include <cmath>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/inputs/promptlists.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

// The prompt number is also the index into the caller's two lists, so entries may be reordered
// here but not renumbered. Numbers with no entry, such as 30 and 50, keep the "-" that
// zgridfcnsetupprompts filled in.
struct Panelprompt {
    int16_t prompt;
    const char* label;
};

// Prompts 1 to 62 in the order they are written; 47 only in the CAD edition.
constexpr Panelprompt panlprompts[] = {
    {1, "Panel Width        : "},  {2, "Panel Height       : "},  {3, "Clearance          : "},
    {4, "Edge Bar Size Horz : "},  {5, "Edge Bar Size Vert : "},  {6, "Horiz Bar Size     : "},
    {7, "Vertical Bar Size  : "},  {8, "Horizontal Spacing : "},  {9, "Vertical Spacing   : "},
    {10, "Crnr Bars per Crnr : "}, {11, "Corner Bar Size    : "}, {12, "CB Length (1 Leg)  : "},
    {13, "#1 Opg. Width      : "}, {14, "#1 Opg. Height     : "}, {15, "#1 Dist from LEFT  : "},
    {16, "#1 Dist from Botm  : "}, {17, "#2 Opg. Width      : "}, {18, "#2 Opg. Height     : "},
    {19, "#2 Dist from RIGHT : "}, {20, "#2 Dist from Botm  : "}, {21, "Minimum Bar Length : "},
    {22, "Xtra/Diag Bar Size : "}, {23, "Diag Bar Length    : "}, {24, "Xtra/Diag Bars 0-3 : "},
    {25, "Sym H=1 V=2 both=3 : "}, {26, "CBLeg2 (if Longer) : "}, {27, "Crnr Bar Tot if Dif: "},
    {28, "Diag Size if Differ: "}, {29, "Diag Bar Tot if Dif: "}, {31, "   Edge Bar Layers : "},
    {32, "    Mat Bar Layers : "}, {33, "1st Mat Bar Clr + ?: "}, {34, "H Extnd Xtra 0=Full: "},
    {35, "V Extnd Xtra 0=Full: "}, {36, "H EdgHk Bot=2 B&T=4: "}, {37, "V Edge    Hooks 0-2: "},
    {38, "#3 Opg. Width      : "}, {39, "#3 Opg. Height     : "}, {40, "#3 Dist from LEFT  : "},
    {41, "#3 Dist from Botm  : "}, {42, "#4 Wid, 0 if Circle: "}, {43, "#4 Ht., 0 if Circle: "},
    {44, "#4 Dst/Ctr from RT : "}, {45, "#4 Dst/Ctr from Bot: "}, {46, "#4 Radius if Circle: "},
    {47, "1=draw, 2=bars also: "}, {48, "If Peak,Peak Height: "}, {49, "Peak Dist from Left: "},
    {51, "Slab Dowels Spacing: "}, {52, "Slab Dowel Bar Size: "}, {53, "Dowel Leg Length   : "},
    {54, "Dowel Hook Length  : "}, {55, "Dowel Dist from Bot: "}, {56, "Panel Thickness    : "},
    {57, "Knockout opgs ex 23: "}, {58, "Panel ID number    : "}, {59, "Non-std grade ex 75: "},
    {62, "Zones enter 1 or ? : "},
};

// Prompts in none of these three arrays keep the type 0 that makelists assigned.
constexpr int16_t wholeprompts[] = {10, 24, 25, 27, 29, 30, 31, 32, 36, 37, 47, 57, 62};
constexpr int16_t sizeprompts[] = {4, 5, 6, 7, 11, 22, 28, 52};
constexpr int16_t codeprompts[] = {58, 59};

}  // namespace

// Both lists must already reach index 74, because at() throws beyond the end; the 75-position list
// made by zgridfcnsetupprompts does.
void panlpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel, bool zoneson) {
    const bool cad = app::state().core.cadedition;
    for (const Panelprompt& p : panlprompts) {
        // Without the CAD edition the caption of 47 stays as it was, but its type is still set to
        // whole number below.
        if (p.prompt == 47 && !cad) continue;
        fpromptlabel.at(static_cast<std::size_t>(p.prompt)) = p.label;
    }
    panlmorepromptssetup(fpromptlabel, zoneson);
    fpromptlabel.at(74) = "See Manual 6.41    : ";
    for (int16_t p : wholeprompts) fpromptypex.at(static_cast<std::size_t>(p)) = prompttypewhole;
    for (int16_t p : sizeprompts) fpromptypex.at(static_cast<std::size_t>(p)) = prompttypesize;
    for (int16_t p : codeprompts) fpromptypex.at(static_cast<std::size_t>(p)) = prompttypecode;
}

// Only captions change between the two readings of positions 63 to 70, so the type list is not
// passed. The order matches the slots openingdims reads: width, height, side distance, bottom
// distance, first for opening 5 and then for 6.
void panlmorepromptssetup(std::vector<std::string>& fpromptlabel, bool zoneson) {
    static const char* const openings[] = {"#5 Opg. Width      : ", "#5 Opg. Height     : ", "#5 Dist from LEFT  : ",
                                           "#5 Dist from Botm  : ", "#6 Opg. Width      : ", "#6 Opg. Height     : ",
                                           "#6 Dist from RIGHT : ", "#6 Dist from Botm  : "};
    static const char* const zones[] = {"#1 ZONE WIDTH      : ", "Zone Dist from LEFT: ", "#2 ZONE WIDTH      : ",
                                        "Zone Dist from LEFT: ", "#3 ZONE WIDTH      : ", "Zone Dist from LEFT: ",
                                        "#4 ZONE WIDTH      : ", "Zone Dist from LEFT: "};
    for (std::size_t k = 0; k < 8; ++k) fpromptlabel.at(63 + k) = zoneson ? zones[k] : openings[k];
}

// The outputs are reset before the switch is tested, so values from an earlier line cannot survive
// when this one has no zones.
void panelzonestable(const datafiles::Barline& line, bool& zones, Panelzones& table) {
    table = Panelzones{};
    zones = false;
    if (line.dim[9] != 1) return;
    zones = true;
    const bool estimating = app::state().core.modeestimating;
    for (std::size_t k = 0; k < table.size(); ++k) {
        // The first pass reads dim 1 and 2, the fourth dim 7 and 8. These are the slots
        // openingdims would take for openings 5 and 6, so a line holds either zones or those
        // openings.
        int32_t width = line.dim[2 * k + 1];
        int32_t fromleft = line.dim[2 * k + 2];
        if (estimating) {
            // Dividing by 4.0 keeps the fraction for clng to round: 10 gives 2.5 and then 2, 14
            // gives 3.5 and then 4. An integer division would cut both down.
            width = app::clng(width / 4.0);
            fromleft = app::clng(fromleft / 4.0);
        }
        table[k] = {width, fromleft};
    }
}

std::string panelknockoutfield(const datafiles::Barline& line) {
    const std::string text = line.commentexpanded.raw();
    // Column 37 is index 36, and substr throws when its start lies past the end, hence the length
    // test. A text ending inside the field gives the characters it has.
    return text.size() < 36 ? std::string() : app::trimnulls(text.substr(36, 6));
}

// The zones test comes before the test of the opening number, so with zones on any number gets
// four zeros. With zones off, a number other than 5 or 6 leaves the four dimensions untouched; the
// zones flag is written in every case.
void openingdims(const datafiles::Barline& line, int n, int32_t& width, int32_t& height, int32_t& frombottom,
                 int32_t& fromleft, bool& zones) {
    Panelzones table;
    panelzonestable(line, zones, table);
    if (zones) {
        width = height = frombottom = fromleft = 0;
        return;
    }
    if (n != 5 && n != 6) return;
    const std::size_t k = n == 5 ? 1 : 5;
    width = line.dim[k];
    height = line.dim[k + 1];
    const int32_t distance = line.dim[k + 2];
    frombottom = line.dim[k + 3];
    if (n == 5) {
        fromleft = distance;
    } else {
        // Opening 6 is measured from the right edge, so its left side is panel width less distance
        // less opening width: 240 wide, 30 from the right and 40 wide gives 240 - 30 - 40 = 170.
        // If a subtraction fails, fromleft keeps the caller's value while the other three are
        // already set.
        platform::skipfailure([&] { fromleft = sublong(sublong(line.dfinputs[1], distance), width); });
    }
}

// Opening n owns bits 2n + 4 (horizontal) and 2n + 5 (vertical): opening 1 has 64 and 128, opening
// 6 has 65536 and 131072. The whole code is compared, so a sum such as 192 matches nothing.
void openingextracaption(int32_t code, std::string& caption) {
    for (int n = 1; n <= 6; ++n) {
        const std::string opening = "OPG #" + std::to_string(n);
        if (code == int32_t{1} << (2 * n + 4)) caption = opening + " HORIZ EXTRA";
        if (code == int32_t{1} << (2 * n + 5)) caption = opening + " VERT EXTRA";
    }
}

}  // namespace functioncodes
