// OCTA and HEXA: the mat over an octagon or hexagon, its heading lines,
// the run descriptions and the edge bars, through the engine as the
// detailing screen calls it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/areas/polygonmats.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// A generated line as the list shows it: a heading's text, or quantity,
// size, length and description; edge bars add their shape.
struct Shown {
    std::string heading;
    int32_t qty = 0;
    std::string size;
    int32_t taglen = 0;
    std::string text;
    std::string shape;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    if (!s.heading.empty()) return out << "{heading \"" << s.heading << "\"}";
    return out << "{" << s.qty << " #" << s.size << " " << s.taglen << " \"" << s.text << "\" " << s.shape << "}";
}

Shown heading(const std::string& text) {
    Shown shown;
    shown.heading = text;
    return shown;
}
Shown bars(int32_t qty, const std::string& size, int32_t taglen, const std::string& text = "",
           const std::string& shape = "") {
    // Generated bars carry the size as the material table names it.
    return {"", qty, "#" + size, taglen, text, shape};
}

class PolygonMats : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
    }

    // Expands a line of size 4; fcnline keeps the line afterwards.
    std::vector<Shown> expand(const std::string& code, const std::map<int, int32_t>& inputs) {
        BarlineBuilder builder;
        builder.code(code).qty(1).size("4");
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        fcnline = builder;
        std::vector<Barline> lines(2);
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        std::vector<Shown> shown;
        for (int32_t i = 1; i <= app::ubound(lines); ++i) {
            const Barline& l = lines[static_cast<std::size_t>(i)];
            if (l == Barline{}) continue;
            if (l.code.text() == "C") {
                Barline bare;
                bare.code = "C";
                bare.commentexpanded = l.commentexpanded;
                EXPECT_EQ(l, bare) << "a heading is an empty record but for its code and text";
                shown.push_back(heading(l.commentexpanded.text()));
                continue;
            }
            std::string shape;
            if (!l.typ.text().empty())
                shape = l.typ.text() + " " + l.mark.text() + " A" + std::to_string(l.dim[1]) + " B" +
                        std::to_string(l.dim[2]) + " C" + std::to_string(l.dim[3]) + " D" +
                        std::to_string(l.dim[4]) + " E" + std::to_string(l.dim[5]) + " H" +
                        std::to_string(l.dim[10]) + " K" + std::to_string(l.dim[11]);
            shown.push_back({"", l.qty, l.szgr.text(), l.taglen, l.comment.text(), shape});
        }
        return shown;
    }

    Barline fcnline;
};

// A hexagon of 16'-0" sides (768) at 2'-0" (96), stock 60', lap 30", with
// #5 edge bars lapped 24": the inner half-width is 665.1, so the middle
// bars, 4 each side of the centre line, run 1330.
std::map<int, int32_t> hexagon(std::map<int, int32_t> more = {}) {
    std::map<int, int32_t> inputs{{2, 768}, {4, 96}, {5, 2880}, {6, 120}, {8, 5}, {10, 96}};
    for (const auto& [k, v] : more) inputs[k] = v;
    return inputs;
}

TEST_F(PolygonMats, HexagonWorkedExample) {
    const std::vector<Shown> expected{
        heading("Hexagon Mat Bars"),
        heading("Vert Face to Face"),
        bars(8, "4", 1330, "spa24\", 1st bar 12\" from CL"),
        heading("Vert Mat"),
        bars(2, "4", 1164, "9-00 off of center"),
        bars(2, "4", 831, "11-00 off of center"),
        bars(2, "4", 499, "13-00 off of center"),
        bars(2, "4", 166, "15-00 off of center"),
        heading("Horz Mat"),
        bars(2, "4", 1481, "1-00 off of center"),
        bars(2, "4", 1370, "3-00 off of center"),
        bars(2, "4", 1259, "5-00 off of center"),
        bars(2, "4", 1148, "7-00 off of center"),
        bars(2, "4", 1037, "9-00 off of center"),
        bars(2, "4", 926, "11-00 off of center"),
        bars(2, "4", 815, "13-00 off of center"),
        // Edge leg C = 384 + 48 = 432: H = 374 is above the 7-04 limit, so
        // straight bars of C lap bent bars with legs of the lap.
        heading("Hexagon Edge Bars, use Str Bars to Lap Bent"),
        bars(3, "5", 432),
        bars(3, "5", 960, "", "3 5EB1 A0 B0 C96 D768 E96 H83 K48"),
    };
    EXPECT_EQ(expand("HEXA", hexagon()), expected);
    EXPECT_EQ(fcnline.szgr.text(), "4") << "the edge size is the edge lines' only";

    // Given both, the side wins over the radius.
    EXPECT_EQ(expand("HEXA", hexagon({{1, 2400}})), expected);
    // Layers multiply the mat bars, edge layers the edge bars.
    const auto layered = expand("HEXA", hexagon({{7, 2}, {9, 3}}));
    ASSERT_EQ(layered.size(), expected.size());
    EXPECT_EQ(layered[2].qty, 16);
    EXPECT_EQ(layered[4].qty, 4);
    EXPECT_EQ(layered[17].qty, 9);
    EXPECT_EQ(layered[18].qty, 9);
}

TEST_F(PolygonMats, EdgeBarHeightAgainstTheLimit) {
    struct Case {
        const char* what;
        int32_t side;
        int32_t limit;  // settings line 343, quarter inches
        std::vector<Shown> edge;
    } cases[] = {
        {"C 8'-0\": H 333, one bent bar", 672, 352,
         {heading("Hexagon Edge Bars"), bars(3, "5", 1440, "", "3 5EB1 A0 B0 C384 D672 E384 H333 K191")}},
        {"C 9'-0\" under a limit of 8'-4\"", 768, 400,
         {heading("Hexagon Edge Bars"), bars(3, "5", 1632, "", "3 5EB1 A0 B0 C432 D768 E432 H374 K216")}},
        {"C 9'-0\" over the default", 768, 352,
         {heading("Hexagon Edge Bars, use Str Bars to Lap Bent"), bars(3, "5", 432),
          bars(3, "5", 960, "", "3 5EB1 A0 B0 C96 D768 E96 H83 K48")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::state().settings.arcsplitlength = c.limit;
        const auto shown = expand("HEXA", hexagon({{2, c.side}}));
        ASSERT_GE(shown.size(), c.edge.size());
        EXPECT_EQ(std::vector<Shown>(shown.end() - static_cast<long>(c.edge.size()), shown.end()), c.edge);
    }

    // Edge size 0: no edge lines, the function line's size untouched.
    const auto plain = expand("HEXA", hexagon({{8, 0}}));
    EXPECT_EQ(plain.back(), bars(2, "4", 815, "13-00 off of center"));
    EXPECT_EQ(fcnline.szgr.text(), "4");
}

// An octagon 16'-0" a side: inner half-width 927, outer bars to the side.
TEST_F(PolygonMats, OctagonWorkedExample) {
    const std::vector<Shown> expected{
        heading("Octagon Mat Bars"),
        bars(16, "4", 1854, "spa24\", 1st bar 12\" from CL"),
        bars(4, "4", 1758, "9-00 off of center"),
        bars(4, "4", 1566, "11-00 off of center"),
        bars(4, "4", 1374, "13-00 off of center"),
        bars(4, "4", 1182, "15-00 off of center"),
        bars(4, "4", 990, "17-00 off of center"),
        bars(4, "4", 798, "19-00 off of center"),
        heading("Octagon Edge Bars"),
        bars(4, "5", 1632, "", "3 5EB1 A0 B0 C432 D768 E432 H305 K306"),
    };
    EXPECT_EQ(expand("OCTA", hexagon()), expected);

    // One type 14 bar each half perimeter.
    const auto type14 = expand("OCTA", hexagon({{12, 1}}));
    EXPECT_EQ(type14.back(), bars(2, "5", type14.back().taglen, "", "14 5EB1 A432 B768 C768 D768 E432 H543 K543"));
}

TEST_F(PolygonMats, RemaindersLapTheFullBars) {
    // Stock 25'-0" (1200): each run is a stock bar and a remainder lapping
    // it, described " w/above" and shortened to fit; the centre text leaves
    // no room for the lap of the full bars.
    const auto shown = expand("OCTA", hexagon({{5, 1200}, {8, 0}}));
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[1], bars(16, "4", 1200, "spa24\", 1st bar 12\" from CL"));
    EXPECT_EQ(shown[2], bars(16, "4", 774, "spa24\" Lap 30\" w/above"));
    EXPECT_EQ(shown[3], bars(4, "4", 1200, "9-00 off of center Lap 30\""));
    EXPECT_EQ(shown[4], bars(4, "4", 678, "9-00 off ctr Lap 30\" w/above"));
}

TEST_F(PolygonMats, FigureFromTheWidthOrTheSide) {
    // Only the width across the flats: the middle bars are that long and
    // the side (767.9) follows from it.
    auto shown = expand("HEXA", {{11, 1330}, {4, 96}, {5, 2880}, {6, 120}});
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[2], bars(8, "4", 1330, "spa24\", 1st bar 12\" from CL"));
    // The width wins over a side and a radius.
    EXPECT_EQ(expand("HEXA", {{1, 100}, {2, 100}, {11, 1330}, {4, 96}, {5, 2880}, {6, 120}}), shown);
    // A clearance comes off every side.
    shown = expand("HEXA", {{11, 1378}, {3, 24}, {4, 96}, {5, 2880}, {6, 120}});
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[2].taglen, 1330);

    // A spacing above half the inner side (397.6 of the octagon 960 across)
    // still gives one bar each side; with the centre-bar flag 4 x 1 - 2.
    shown = expand("OCTA", {{11, 960}, {4, 240}, {5, 2880}, {6, 120}});
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1].qty, 4);
    shown = expand("OCTA", {{11, 960}, {4, 240}, {5, 2880}, {6, 120}, {13, 1}});
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1], bars(2, "4", 960, "spa5-00, plc from CL"));
}

TEST_F(PolygonMats, HeadingsWhateverTheBars) {
    // A spacing of 14'-7" (700) over the 16' hexagon: no bar between the
    // sides' ends, one each way beyond; every heading is still there.
    const auto shown = expand("HEXA", hexagon({{4, 700}, {8, 0}}));
    std::vector<std::string> headings;
    for (const Shown& s : shown)
        if (!s.heading.empty()) headings.push_back(s.heading);
    EXPECT_EQ(headings, (std::vector<std::string>{"Hexagon Mat Bars", "Vert Face to Face", "Vert Mat", "Horz Mat"}));
    EXPECT_EQ(shown.back().heading, "");
}

TEST_F(PolygonMats, InvalidFiguresMakeNothing) {
    const std::map<int, int32_t> cases[] = {
        hexagon({{2, 0}}),             // no radius, side or width
        hexagon({{4, 0}}),             // no spacing
        hexagon({{5, 0}}),             // no stock
        hexagon({{5, 120}}),           // stock no longer than the lap
        hexagon({{2, -768}, {4, -96}}),
    };
    for (const char* code : {"HEXA", "OCTA"}) {
        for (const auto& inputs : cases) {
            SCOPED_TRACE(testing::Message() << code << " side " << inputs.at(2) << " spacing " << inputs.at(4)
                                            << " stock " << inputs.at(5));
            EXPECT_TRUE(expand(code, inputs).empty());
            EXPECT_EQ(fcnline.szgr.text(), "4");
        }
    }
}

TEST_F(PolygonMats, RunDescriptions) {
    struct Case {
        double position;
        int32_t fullbars, remainders;
        bool centrebar, fullstock;
        const char* text;
    } cases[] = {
        {96, 1, 1, false, false, "2-00 off ctr Lap 30\" w/above"},
        {96, 1, 1, false, true, "2-00 off of center Lap 30\""},
        {95.6, 0, 1, false, false, "2-00 off of center"},
        {0, 0, 1, false, true, "spa12\", 1st bar 6\" from CL"},
        {0, 0, 1, true, true, "spa12\", plc from CL"},
        {0, 2, 0, false, true, "spa12\", 1st bar 6\" from CL"},  // no room for the lap
        {0, 2, 0, true, true, "spa12\", plc from CL Lap 30\""},
        {0, 1, 1, true, false, "spa12\" Lap 30\" w/above"},
        {4800, 1, 1, false, false, "100-00 off ctr Lap 30\" w/above"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " n " << c.fullbars << " rc " << c.remainders);
        Barline line;
        functioncodes::matrundesctext(line, c.position, c.fullbars, c.remainders, 120, 48, c.centrebar, 1,
                                      c.fullstock, 4, 960);
        EXPECT_EQ(line.comment.text(), c.text);
    }
    // Nothing for a line without bars or length.
    for (const auto& [quantity, length] : {std::pair{0, 960}, std::pair{4, 0}}) {
        Barline line = BarlineBuilder().note("kept");
        functioncodes::matrundesctext(line, 96, 1, 1, 120, 48, false, 1, false, quantity, length);
        EXPECT_EQ(line.comment.text(), "kept");
    }
}

}  // namespace
