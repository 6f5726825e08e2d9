// Held dimensions: a trailing H marks a field bend, a trailing K a
// critical dimension; a line holds up to two marks of one kind, and the
// dimension cells show them in colour.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"
#include "tools/screens/gridcolors.h"

namespace {

using testsupport::BarlineBuilder;

constexpr int32_t B = 2, C = 3, E = 5, G = 7;

class HeldDimensions : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        load({datafiles::Barline{}, BarlineBuilder().qty(1).size("#5").type("17").dims({48, 24, 12}),
              BarlineBuilder().qty(1).size("#5").taglen(96)});
    }
    platform::Color zgridcolour(int32_t line, int slot) {
        s().colorcellifholdthisdimension(1, 24 + slot, line, 0, 0);
        s().zgrid.setRow(1);
        s().zgrid.setCol(24 + slot);
        return s().zgrid.look(24 + slot, 1).fore;
    }
    platform::Color dimsgridcolour(int32_t line, int slot) {
        s().Zgriddims.setMaxCols(2);
        s().Zgriddims.setMaxRows(1);
        s().Zgriddims.setRow(1);
        s().Zgriddims.setCol(2);
        s().colorcellifholdthisdimension(1, 2, line, 1, slot);
        return s().Zgriddims.look(2, 1).fore;
    }
};

TEST_F(HeldDimensions, MarksInSequenceOnOneLine) {
    struct Step {
        const char* typed;
        int32_t slot;
        const char* left;  // the text less its mark
        int16_t code;
    };
    for (const Step& c : {Step{"12H", C, "12", 300}, Step{" 4-6h ", E, "4-6", 305}, Step{"3K", B, "3", -200},
                          Step{"5H", C, "5", 300}, Step{"6H", E, "6", 305}, Step{"7H", G, "7", 307},
                          Step{"9", C, "9", 7}, Step{"9", B, "9", 7}, Step{"H", C, "", 307}}) {
        std::string text = c.typed;
        s().setorclearholddimension(text, 1, c.slot);
        EXPECT_EQ(text, c.left) << c.typed;
        EXPECT_EQ(line(1).fbcrcode, c.code) << c.typed;
    }
    // A line outside the list is left alone.
    std::string text = "5H";
    s().setorclearholddimension(text, 9, C);
    EXPECT_EQ(text, "5H");
}

TEST_F(HeldDimensions, CellColours) {
    const platform::Color red = platform::rgb(255, 0, 0);
    for (bool white : {false, true}) {
        SCOPED_TRACE(white);
        app::state().settings.whitegrid = white;
        line(1).fbcrcode = 305;
        EXPECT_EQ(zgridcolour(1, C), red);
        EXPECT_EQ(zgridcolour(1, E), red);
        EXPECT_EQ(zgridcolour(1, B), tools::gridcolorwhite());
        EXPECT_EQ(dimsgridcolour(1, E), red);
        EXPECT_EQ(dimsgridcolour(1, B), platform::rgb(0, 0, 0));
        line(1).fbcrcode = -10;
        EXPECT_EQ(zgridcolour(1, 10), white ? platform::rgb(0, 0, 255) : platform::rgb(0, 255, 255));
        EXPECT_EQ(dimsgridcolour(1, 10), white ? platform::rgb(0, 206, 209) : platform::rgb(0, 255, 0));
        // A straight line keeps the default whatever its code holds.
        line(2).fbcrcode = 300;
        EXPECT_EQ(zgridcolour(2, C), tools::gridcolorwhite());
        EXPECT_EQ(dimsgridcolour(2, C), platform::rgb(0, 0, 0));
    }
    // In estimating no cell is recoloured.
    app::state().settings.whitegrid = false;
    line(1).fbcrcode = 300;
    s().zgrid.setRow(1);
    s().zgrid.setCol(24 + C);
    s().zgrid.setForeColor(platform::rgb(9, 9, 9));
    app::state().core.modeestimating = true;
    EXPECT_EQ(zgridcolour(1, C), platform::rgb(9, 9, 9));
    app::state().core.modeestimating = false;
}

}  // namespace
