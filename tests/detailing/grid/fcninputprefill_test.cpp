// The pre-fill of a function line's inputs: dimensions from the rectangle,
// octagon, hexagon or circle picked in the drawing, stock and lap lengths
// from the table for the line's size; and when the input grid runs it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsetup.h"
#include "cad/picks/picksource.h"
#include "cad/picks/polylinequeries.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/grid/fcninputprefill.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/drawing/drawing.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
using Entity = std::shared_ptr<cad::Pickentity>;

// The entities are drawn in the open release drawing and read as a pick
// reads them.
platform::Document& drawing() { return cad::caddoc()->drawing(); }
// Each vertex list is added to the drawing as a real polyline and then read back as a pick entity,
// so the queries see the drawing's own geometry and not the list. The vertex order fixes the side
// numbers: side 1 runs from the first vertex to the second.
Entity polyline(const std::vector<std::pair<double, double>>& vertices) {
    std::vector<platform::Vertex> drawn;
    for (const auto& [x, y] : vertices) drawn.push_back({x, y});
    return cad::pickentityfrom(*drawing().AddLightWeightPolyline(drawn), {});
}
// 240 by 120 drawing units: side 1 along x, side 2 up.
Entity rectangle(double w = 240, double h = 120) { return polyline({{0, 0}, {w, 0}, {w, h}, {0, h}}); }
Entity circle(double radius) { return cad::pickentityfrom(*drawing().AddCircle({0, 0, 0}, radius), {}); }
Entity line() { return cad::pickentityfrom(*drawing().AddLine({0, 0, 0}, {100, 0, 0}), {}); }

// Fixture for the pre-fill on its own. SetUp puts a known stock and lap in the table, the tests
// place a pick in the shared application state through shown(), and the text that comes back tells
// whether the pre-fill wrote to the input.
class Prefill : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        cad::setentitytypecodes();
        // The drawing has to be open before a test builds an entity, because the helpers above add
        // their entities to it.
        testsupport::openreleasedrawing(view);
        auto& core = app::state().core;
        // Lengths are imperial here, so the expected values count quarter inches and a drawing
        // unit is an inch: a 240 side is 20 ft, or 960.
        core.lengthimperial = true;
        core.lengthmetric = false;
        row5 = app::sizetableindex(5);
        // Stops the setup before a row that was not found is used as an index into the table.
        ASSERT_GT(row5, 0);
        auto& table = app::state().datafiles.stocklaptable;
        // Column 1 holds the stock length and column 2 the lap: 2880 quarter inches is 60 ft and
        // 100 is 25 inches. The two differ, so a mixed-up column shows in the result.
        table[row5][1] = 2880;
        table[row5][2] = 100;
    }
    // What prompt j labelled label shows, starting from "own", after the
    // pick of entity at (x, y).
    std::string shown(const char* code, int16_t zcode, int16_t j, const std::string& label, Entity entity, double x = 0,
                      double y = 0) {
        // The pick reaches the pre-fill through this state and not as an argument. It stays there
        // after the call, so a later call that wants no pick has to pass nullptr.
        auto& cad = app::state().cad;
        cad.pickedentity = std::move(entity);
        cad.pickedpointx = x;
        cad.pickedpointy = y;
        // An input the pre-fill does not handle keeps this text, which is why "own" is the
        // expected result for the cases that must be left alone.
        std::string text = "own";
        detailing::prefillfcninput(BarlineBuilder().code(code).size("#5"), zcode, j, label, text);
        return text;
    }
    // Text for a length in the job's current unit, computed at the time of the call. Expected
    // values built before a unit switch would not follow it.
    static std::string qi(int32_t length) { return app::lengthtotext(length); }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedView view;
    int16_t row5 = 0;
};

TEST_F(Prefill, PolylineQueries) {
    const Entity r = rectangle();
    EXPECT_TRUE(cad::isrectangle(r.get()));
    EXPECT_EQ(cad::lwpolyvertexcount(r.get()), 4);
    // Vertices count from 1: number 2 is (240, 0) and number 3 is (240, 120).
    EXPECT_EQ(cad::lwpolyx(r.get(), 2), 240);
    EXPECT_EQ(cad::lwpolyy(r.get(), 3), 120);
    EXPECT_EQ(cad::lwpolyx(r.get(), 5), 0);  // no such vertex
    EXPECT_EQ(cad::lwpolyvertexcount(nullptr), 0);
    EXPECT_EQ(cad::lwpolyvertexcount(circle(3).get()), 0);
    // A turned rectangle is one; a rhombus and a triangle with a fourth
    // vertex are not.
    EXPECT_TRUE(cad::isrectangle(polyline({{0, 0}, {30, 40}, {-10, 70}, {-40, 30}}).get()));
    // Opposite sides are parallel here but the corners are not square: edges (10, 0) and (5, 8)
    // have a dot product of 50, where a right angle gives 0.
    EXPECT_FALSE(cad::isrectangle(polyline({{0, 0}, {10, 0}, {15, 8}, {5, 8}}).get()));
    // The repeated vertex makes an edge of zero length, so having four vertices is not enough to
    // pass.
    EXPECT_FALSE(cad::isrectangle(polyline({{0, 0}, {10, 0}, {10, 0}, {0, 10}}).get()));

    struct Case {
        const char* what;
        // The picks lie slightly off the side they mean: 2 below side 1, 3 to the right of side 2
        // and 1 below side 3.
        double x, y;
        int16_t index;
        double length;
        // A level side counts as rising and a vertical one does not.
        bool rising;
    } cases[] = {
        {"side 1, level", 100, -2, 1, 240, true},
        {"side 2, vertical", 243, 60, 2, 120, false},
        {"side 3, level", 100, 119, 3, 240, true},
    };
    for (const auto& c : cases) {
        int16_t index = 0;
        double side1 = 0, side2 = 0, length = 0;
        bool rising = false;
        // side1 and side2 describe the rectangle and stay 240 and 120 wherever the pick falls;
        // index, length and rising follow the picked side.
        cad::rectanglepickedindex(index, r.get(), c.x, c.y, side1, side2, length, rising);
        EXPECT_EQ(index, c.index) << c.what;
        EXPECT_EQ(length, c.length) << c.what;
        EXPECT_EQ(rising, c.rising) << c.what;
        EXPECT_EQ(side1, 240) << c.what;
        EXPECT_EQ(side2, 120) << c.what;
    }
    // A side falling to the right.
    int16_t index = 0;
    double side1 = 0, side2 = 0, length = 0;
    // Starts as true so that the false expected below has to be written by the call.
    bool rising = true;
    // Side 2 runs from (30, 40) to (-10, 70), so y drops as x grows. The pick (13, 59) is 5 away
    // from its line and 25 from the lines of sides 1 and 3.
    cad::rectanglepickedindex(index, polyline({{0, 0}, {30, 40}, {-10, 70}, {-40, 30}}).get(), 13, 59, side1, side2,
                              length, rising);
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(rising);

    // The side is measured along its whole line: a point beyond the end of
    // side 1 but near the line of side 3 takes side 3.
    index = 0;
    // The point is 1 from the line of side 3, 119 from that of side 1 and 160 from that of side 2,
    // although it lies 160 past the rectangle's right edge.
    cad::rectanglepickedindex(index, r.get(), 400, 119, side1, side2, length, rising);
    EXPECT_EQ(index, 3);
    // Five vertices (or any other entity) leave every output as it was.
    index = 7, side1 = side2 = length = 9, rising = true;
    cad::rectanglepickedindex(index, polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}).get(), 1, 1, side1,
                              side2, length, rising);
    // Runs on the same variables as the call before, so the checks below cover both: index keeps
    // 7, which is no side number, and the three lengths still add up to 27.
    cad::rectanglepickedindex(index, circle(3).get(), 1, 1, side1, side2, length, rising);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(side1 + side2 + length, 27);
    EXPECT_TRUE(rising);
}

TEST_F(Prefill, DimensionsFromThePick) {
    // For LINE and GRID the first dimension is the picked side and the second the other one, while
    // CMUV keeps its wall height on side 2 whichever side is picked. The octagon and hexagon take
    // the distance between their first two vertices, (0, 0) to (30, 40), which is 50 inches or 200
    // quarter inches; the circle of radius 30 gives a diameter of 60 inches, or 240.
    struct Case {
        const char* what;
        const char* code;
        int16_t zcode, j;
        const char* label;
        Entity entity;
        double x, y;
        std::string text;
    } cases[] = {
        {"LINE picked near its 20 ft side", "LINE", 2, 1, "Length", rectangle(), 120, 1, qi(960)},
        {"LINE span the other side", "LINE", 2, 2, "Span", rectangle(), 120, 1, qi(480)},
        {"LINE picked near its short side", "LINE", 2, 1, "Length", rectangle(), 239, 60, qi(480)},
        {"GRID length", "GRID", 3, 1, "Length", rectangle(), 120, 1, qi(960)},
        {"GRID width", "GRID", 3, 2, "Width", rectangle(), 120, 1, qi(480)},
        {"CMUV wall height is side 2", "CMUV", 24, 1, "WallHt", rectangle(), 120, 1, qi(480)},
        {"CMUV span is side 1", "CMUV", 24, 3, "Span", rectangle(), 120, 1, qi(960)},
        {"CMUV picked on a vertical side", "CMUV", 24, 1, "WallHt", rectangle(), 239, 60, qi(480)},
        {"rectangle leaves LenSide", "LINE", 2, 2, "LenSide", rectangle(), 120, 1, "own"},
        {"OCTA of 8 vertices: first edge", "OCTA", 23, 2, "LenSide",
         polyline({{0, 0}, {30, 40}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}), 0, 0, qi(200)},
        {"HEXA of 6 vertices", "HEXA", 27, 2, "LenSide", polyline({{0, 0}, {30, 40}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}),
         0, 0, qi(200)},
        {"OCTA of 5 vertices: nothing", "OCTA", 23, 2, "LenSide", polyline({{0, 0}, {30, 40}, {1, 1}, {1, 1}, {1, 1}}),
         0, 0, "own"},
        {"CIRC of radius 30", "CIRC", 6, 1, "Diametr", circle(30), 0, 0, qi(240)},
        {"Diam is case-sensitive", "CIRC", 6, 1, "DIAMETR", circle(30), 0, 0, "own"},
        {"nothing picked", "LINE", 2, 1, "Length", nullptr, 0, 0, "own"},
        {"a line is neither", "LINE", 2, 1, "Length", line(), 0, 0, "own"},
    };
    for (auto& c : cases) {
        // Set again for each case, because a CMUV case clears it and the next one would otherwise
        // start with false.
        cad::picksource().pickedsideis0to89 = true;
        EXPECT_EQ(shown(c.code, c.zcode, c.j, c.label, c.entity, c.x, c.y), c.text) << c.what;
        if (std::string(c.code) == "CMUV") {
            EXPECT_FALSE(cad::picksource().pickedsideis0to89) << c.what;
        }
    }
    // Other codes keep the flag of the picked side.
    shown("LINE", 2, 1, "Length", rectangle(), 120, 1);
    // Relies on the flag still being true from the last pass of the loop, which is not a CMUV
    // case. A CMUV case added at the end would make this fail.
    EXPECT_TRUE(cad::picksource().pickedsideis0to89);

    // A rectangle drawn in millimetres in a metric job.
    auto& core = app::state().core;
    // The two unit flags are switched together. Drawing units now count as millimetres, so a side
    // of 6000 is expected as 6000 with no conversion.
    core.lengthimperial = false;
    core.lengthmetric = true;
    EXPECT_EQ(shown("LINE", 2, 1, "Length", rectangle(6000, 3000), 3000, 2), app::lengthtotext(6000));
    EXPECT_EQ(shown("GRID", 3, 2, "Width", rectangle(6000, 3000), 3000, 2), app::lengthtotext(3000));
}

TEST_F(Prefill, StockAndLapFromTheTable) {
    // Labels decide between the two table columns. LapStk holds both words and takes the stock
    // length, while StkRnd, HkStk=1 and ShpStk1 also mention stock but keep their own text.
    struct Case {
        const char* label;
        std::string text;
    } cases[] = {
        {"Stock", qi(2880)},
        {"Lap", qi(100)},
        {"WidStk", qi(2880)},
        {"EdgLap", qi(100)},
        {"LapStk", qi(2880)},
        {"StkRnd", "own"},
        {"HkStk=1", "own"},
        {"1=allow hk on stock : ", "own"},
        {"1= Ship Stock only  : ", "own"},
        {"ShpStk1", "own"},
        {"Spacing", "own"},
    };
    // With no entity picked, the table is the one source left that can change the text.
    for (const auto& c : cases) EXPECT_EQ(shown("LINE", 2, 4, c.label, nullptr), c.text) << c.label;

    // A hard-metric job in imperial lengths: 12000 mm is 1890 quarter inches.
    app::state().core.sizehardmetric = true;
    // Looked up again after the switch to hard metric, so the test does not depend on row5, which
    // was found under the earlier setting.
    const int16_t row = app::sizetableindex(5);
    ASSERT_GT(row, 0);
    // 12000 / 25.4 is 472.44 inches; times 4 that is 1889.76, which rounds to 1890.
    app::state().datafiles.stocklaptable[row][1] = 12000;
    EXPECT_EQ(shown("LINE", 2, 4, "Stock", nullptr), qi(1890));
}

// The input grid over a line of the bar list.
class Screen : public detailing::CADfrmBarlst {
protected:
    // Left empty, as is Form_Activate, so that showing the screen does not run its own startup;
    // the fixture prepares the grid itself.
    void Form_Load() override {}
    void Form_Activate() override {}
};

// Runs the pre-fill through the input grid of a real screen, to test when the grid calls it and
// not which values it finds.
class PrefillGrid : public Prefill {
protected:
    void SetUp() override {
        Prefill::SetUp();
        screen = std::make_unique<Screen>();
        screen->endrun = [] {};
        screen->setupgrid();
        screen->Show();
    }
    void TearDown() override {
        // The screen goes first, while the application state it was built on is still in place.
        screen.reset();
        Prefill::TearDown();
    }
    // Opens the grid on line 1 and counts the value cells showing text.
    int showing(const Barline& line, int16_t zcode, bool sizechanged, const std::string& text) {
        auto& s = *screen;
        s.barlist() = {Barline{}, line};
        int32_t last = 1;
        s.resetarraytotallines(last);
        s.showpageforline(1);
        s.zgrid.SetActiveCell(1, 1);
        // Has to come before the configure call: it sets up the prompt types and labels passed
        // there, and the question count that ends the loop below.
        s.zgridfcnsetupprompts(zcode, s.questioncount, s.fpromptypex, s.fpromptlabel);
        s.zgridfcnconfigure(zcode, s.fpromptypex, s.fpromptlabel, 1, sizechanged, false);
        const bool structure = functioncodes::isstructureorrang(zcode);
        const bool wide = functioncodes::iswidestructure(zcode);
        int n = 0;
        // The last prompt looked at is questioncount - 1. A prompt for which fcninputcell finds no
        // cell is skipped, and each cell whose text matches exactly adds 1.
        for (int16_t j = 1; j < s.questioncount; ++j) {
            int col = 0, row = 0;
            if (functioncodes::fcninputcell(structure, wide, j, col, row)) n += s.zgridfcn.GetText(col, row) == text;
        }
        return n;
    }
    std::unique_ptr<Screen> screen;
};

TEST_F(PrefillGrid, NewLinesAndSizeChanges) {
    const std::string lap = qi(100);
    const auto colm = BarlineBuilder().code("COLM").size("#5");
    const auto rang = BarlineBuilder().code("RANG").size("#5");
    const auto line = BarlineBuilder().code("LINE").size("#5");
    // A new line is filled at once, except COLM, which waits for a size change. Inputs already
    // present hold the pre-fill back until the size changes.
    struct Case {
        const char* what;
        Barline line;
        int16_t zcode;
        bool sizechanged, filled;
    } cases[] = {
        {"new LINE", line, 2, false, true},
        {"LINE with inputs", BarlineBuilder(line).dfinput(1, 480), 2, false, false},
        {"LINE with inputs, size changed", BarlineBuilder(line).dfinput(1, 480), 2, true, true},
        {"new COLM", colm, 31, false, false},
        {"COLM, size changed", colm, 31, true, true},
        {"new RANG", rang, 28, false, true},
    };
    // The lap text marks a pre-fill that ran. Its presence is tested and not an exact count, as
    // the codes have different prompts.
    for (const auto& c : cases) EXPECT_EQ(showing(c.line, c.zcode, c.sizechanged, lap) > 0, c.filled) << c.what;

    // A size change leaves the dimensions alone when nothing is picked.
    app::state().cad.pickedentity = nullptr;
    // Exactly one cell shows 480, the 10 ft given as input 1, so the refill kept the dimension and
    // put it nowhere else.
    EXPECT_EQ(showing(BarlineBuilder(line).dfinput(1, 480), 2, true, qi(480)), 1);
}

}  // namespace
