// The PANL prompt list (captions at their grid places, types, the zone or
// opening captions of 63 to 70) and the reading of a panel line's zones,
// openings 5 and 6 and extra-bar captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "functioncodes/inputs/panelparameters.h"
#include "functioncodes/inputs/promptlists.h"
#include "support/apptest.h"

namespace {

using datafiles::Barline;
using testsupport::AppTest;

// Checks the panel prompt list and the readers that turn a panel line into zones, openings and
// captions. Entries 1 to 8 of a line's dim array have two meanings: four pairs of zone width and
// distance from the left, or the four dimensions of openings 5 and 6. Entry 9 decides which, and
// both readers report that decision through a bool reference. Output variables are often given odd
// starting values, so that a result which was cleared can be told from one that was left alone.
struct List {
    int16_t count = 0;
    std::vector<int16_t> types;
    std::vector<std::string> labels;
};

// Panel lists are requested by the bare code 20. The edition flag must be set before this call,
// since it affects the caption at position 47.
List panllist() {
    List l;
    functioncodes::zgridfcnsetupprompts(20, l.count, l.types, l.labels);
    return l;
}

class PanelParameters : public AppTest {};

TEST_F(PanelParameters, PromptListCaptionsAndTypes) {
    app::state().core.cadedition = true;
    const List l = panllist();
    ASSERT_EQ(l.count, 75);
    struct Case {
        int position;
        const char* caption;
        int16_t type;
    } cases[] = {
        {1, "Panel Width        : ", 0},  {4, "Edge Bar Size Horz : ", 2},  {10, "Crnr Bars per Crnr : ", 1},
        {19, "#2 Dist from RIGHT : ", 0}, {25, "Sym H=1 V=2 both=3 : ", 1},  {29, "Diag Bar Tot if Dif: ", 1},
        {30, "-", 1},                     {31, "   Edge Bar Layers : ", 1},  {47, "1=draw, 2=bars also: ", 1},
        {49, "Peak Dist from Left: ", 0}, {50, "-", 0},                      {52, "Slab Dowel Bar Size: ", 2},
        {57, "Knockout opgs ex 23: ", 1}, {58, "Panel ID number    : ", 3},  {59, "Non-std grade ex 75: ", 3},
        {60, "-", 0},                     {61, "-", 0},                      {62, "Zones enter 1 or ? : ", 1},
        {63, "#5 Opg. Width      : ", 0}, {69, "#6 Dist from RIGHT : ", 0},  {71, "-", 0},
        {73, "-", 0},                     {74, "See Manual 6.41    : ", 0},  {75, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(l.labels[static_cast<std::size_t>(c.position)], c.caption) << c.position;
        EXPECT_EQ(l.types[static_cast<std::size_t>(c.position)], c.type) << c.position;
    }
    // Every caption written is 21 characters; prompt 62 is in the third
    // column pair's row 12.
    for (int p = 1; p < 75; ++p) {
        const std::string& caption = l.labels[static_cast<std::size_t>(p)];
        // An unused position holds a bare dash here, one character long, unlike the padded
        // placeholder of the footing lists, so it is left out of the width check. Position 75 is
        // empty and lies outside the loop.
        if (caption != "-") {
            EXPECT_EQ(caption.size(), 21u) << p;
        }
    }
    // With 25 rows to a column pair and numbering from 1, 61 / 25 gives 2 and 61 % 25 gives 11,
    // and adding one to both gives pair 3, row 12.
    EXPECT_EQ((62 - 1) / 25 + 1, 3);
    EXPECT_EQ((62 - 1) % 25 + 1, 12);
}

TEST_F(PanelParameters, DrawChoiceCaptionOnlyInTheCadEdition) {
    app::state().core.cadedition = false;
    const List l = panllist();
    EXPECT_EQ(l.labels[47], "-");
    // The prompt keeps its type of 1 even when its caption is reduced to a dash.
    EXPECT_EQ(l.types[47], 1);
}

TEST_F(PanelParameters, ZoneCaptionsReplaceOpeningsFiveAndSix) {
    // Slot 0 plus 75 prompts makes 76 entries. Presetting dashes shows that the call writes within
    // 63 to 70 and leaves the neighbours 62 and 71 alone.
    std::vector<std::string> labels(76, "-");
    functioncodes::panlmorepromptssetup(labels, true);
    EXPECT_EQ(labels[63], "#1 ZONE WIDTH      : ");
    EXPECT_EQ(labels[64], "Zone Dist from LEFT: ");
    EXPECT_EQ(labels[69], "#4 ZONE WIDTH      : ");
    EXPECT_EQ(labels[70], "Zone Dist from LEFT: ");
    EXPECT_EQ(labels[62], "-");
    EXPECT_EQ(labels[71], "-");
    // Switching back must overwrite the zone captions, so the same list can change in both
    // directions.
    functioncodes::panlmorepromptssetup(labels, false);
    EXPECT_EQ(labels[63], "#5 Opg. Width      : ");
    EXPECT_EQ(labels[70], "#6 Dist from Botm  : ");
}

// Gives the eight dimensions the distinct values 10 to 80, so that a value read from the wrong
// index shows up in the comparison.
Barline panelwithdims(int32_t zoneswitch) {
    Barline line;
    line.dfinputs[1] = 240;
    for (int k = 1; k <= 8; ++k) line.dim[static_cast<std::size_t>(k)] = 10 * k;
    line.dim[9] = zoneswitch;
    return line;
}

TEST_F(PanelParameters, ZonesOnlyWhenTheSwitchIsExactlyOne) {
    bool zones = true;
    functioncodes::Panelzones table;
    // The flag starts as true and the first zone is filled, so the checks below prove that a
    // switch of 2 clears both.
    table[0] = {5, 5};
    functioncodes::panelzonestable(panelwithdims(2), zones, table);
    EXPECT_FALSE(zones);
    EXPECT_EQ(table[0].width, 0);
    EXPECT_EQ(table[0].fromleft, 0);

    functioncodes::panelzonestable(panelwithdims(1), zones, table);
    EXPECT_TRUE(zones);
    for (int k = 0; k < 4; ++k) {
        // Widths sit at the odd entries and left distances at the even ones: for k = 1 they are
        // dim[3] = 30 and dim[4] = 40.
        EXPECT_EQ(table[static_cast<std::size_t>(k)].width, 10 * (2 * k + 1)) << k;
        EXPECT_EQ(table[static_cast<std::size_t>(k)].fromleft, 10 * (2 * k + 2)) << k;
    }

    // Starting at 9 proves that the opening's outputs are set to zero when the line holds zones,
    // since the same entries must not be read as an opening too.
    int32_t w = 9, h = 9, b = 9, l = 9;
    functioncodes::openingdims(panelwithdims(1), 6, w, h, b, l, zones);
    EXPECT_TRUE(zones);
    EXPECT_EQ(w + h + b + l, 0);
}

// Estimating mode turns quarter inches into whole inches: 30 / 4 is 7.5 and becomes 8, 26 / 4 is
// 6.5 and becomes 6, and 27 / 4 is 6.75 and becomes 7.
TEST_F(PanelParameters, EstimatingModeZonesInInchesHalvesToEven) {
    app::state().core.modeestimating = true;
    Barline line;
    line.dim[9] = 1;
    line.dim[1] = 30;
    line.dim[2] = 26;
    line.dim[3] = 27;
    bool zones = false;
    functioncodes::Panelzones table;
    functioncodes::panelzonestable(line, zones, table);
    EXPECT_EQ(table[0].width, 8);
    EXPECT_EQ(table[0].fromleft, 6);
    EXPECT_EQ(table[1].width, 7);
}

TEST_F(PanelParameters, OpeningsFiveAndSixMeasuredFromTheLeft) {
    Barline line;
    line.dfinputs[1] = 240;
    line.dim[1] = 30, line.dim[2] = 40, line.dim[3] = 12, line.dim[4] = 6;   // opening 5
    line.dim[5] = 24, line.dim[6] = 48, line.dim[7] = 36, line.dim[8] = 18;  // opening 6
    int32_t w = 0, h = 0, b = 0, l = 0;
    bool zones = true;
    functioncodes::openingdims(line, 5, w, h, b, l, zones);
    EXPECT_FALSE(zones);
    // The outputs come as width, height, bottom, left, while the line stores the side distance
    // before the bottom one, so 12 and 6 change places.
    EXPECT_EQ((std::vector<int32_t>{w, h, b, l}), (std::vector<int32_t>{30, 40, 6, 12}));
    functioncodes::openingdims(line, 6, w, h, b, l, zones);
    // Opening 6 is entered from the right edge, so its left distance is 240 - 24 - 36 = 180.
    EXPECT_EQ((std::vector<int32_t>{w, h, b, l}), (std::vector<int32_t>{24, 48, 18, 180}));

    // A left side beyond the whole-number range leaves the one output as it was.
    line.dfinputs[1] = -2147483647;
    // Here the left side would be -2147483647 - 24 - 36, below the smallest 32-bit value, so the
    // 77 must survive while the width is still written.
    l = 77;
    functioncodes::openingdims(line, 6, w, h, b, l, zones);
    EXPECT_EQ(l, 77);
    EXPECT_EQ(w, 24);
}

// Codes are single bits, two to an opening: bit 6 (64) is horizontal and bit 7 (128) vertical for
// opening 1, up to bits 16 and 17 for opening 6. Opening 4 starts at bit 6 + 2 * 3 = 12, which is
// 4096. Bits outside that range, zero and sums such as 96 = 64 + 32 leave the caption as it was.
TEST_F(PanelParameters, ExtraBarCaptions) {
    struct Case {
        int32_t code;
        const char* caption;
    } cases[] = {
        {64, "OPG #1 HORIZ EXTRA"},   {128, "OPG #1 VERT EXTRA"},    {4096, "OPG #4 HORIZ EXTRA"},
        {65536, "OPG #6 HORIZ EXTRA"}, {131072, "OPG #6 VERT EXTRA"}, {96, "kept"},
        {32, "kept"},                  {262144, "kept"},             {0, "kept"},
    };
    for (const Case& c : cases) {
        std::string caption = "kept";
        functioncodes::openingextracaption(c.code, caption);
        EXPECT_EQ(caption, c.caption) << c.code;
    }
}

}  // namespace
