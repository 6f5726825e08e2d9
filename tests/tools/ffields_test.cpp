// The selection code of a bar line: the two-character F field, or the
// packed REL value under the REL option of the CAD edition; the captions
// that name it; and a line's field by its grid column code for the ditto.
#include "tools/fields/ffields.h"

#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "app/units/lengths.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "tools/fields/linefields.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

class Ffields : public testsupport::AppTest {
protected:
    void relmode(bool on) {
        app::state().core.cadedition = true;
        app::state().cad.relfieldoption = on;
    }
};

TEST_F(Ffields, FieldModeKeepsTwoCharacters) {
    relmode(false);
    Barline line;
    tools::setffield(line, "A");
    EXPECT_EQ(tools::getffield(line), "A ");
    EXPECT_FALSE(tools::isffieldempty(line));
    tools::setffield(line, "ABC");
    EXPECT_EQ(line.fab.raw(), "AB");
    tools::setffield(line, "");
    EXPECT_TRUE(tools::isffieldempty(line));
    EXPECT_EQ(line.relcode, 0);
    // The REL option counts only in the CAD edition.
    app::state().cad.relfieldoption = true;
    app::state().core.cadedition = false;
    EXPECT_FALSE(tools::relfieldinuse());
}

TEST_F(Ffields, RelModePacksTheLastFourCharacters) {
    relmode(true);
    Barline line;
    line.fab = "ZZ";
    struct Case {
        const char* text;
        int32_t packed;
        const char* back;
    } cases[] = {
        {"ab", 6566, "AB"},
        {" a1 ", 6549, "A1"},
        {"ABCD", 65666768, "ABCD"},
        {"ABCDE", 66676869, "BCDE"},  // the fifth from the end does not fit 32 bits
        {" ", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tools::setffield(line, c.text);
        EXPECT_EQ(line.relcode, c.packed);
        EXPECT_EQ(tools::getffield(line), c.back);
        EXPECT_EQ(tools::isffieldempty(line), c.packed == 0);
    }
    EXPECT_EQ(line.fab.raw(), "ZZ");  // the F field is left alone
}

TEST_F(Ffields, CaptionsNameTheRelField) {
    const std::string field = "Add/Remove F field for Selective Takeoff (1, 2, etc.)";
    const std::string column = "Set F col and F Col";
    relmode(false);
    EXPECT_EQ(tools::ffieldcaption(field), field);
    EXPECT_EQ(tools::ffieldcolcaption(column), column);
    relmode(true);
    EXPECT_EQ(tools::ffieldcaption(field), "Add/Remove REL Field for Selective Takeoff (1, 2, etc.)");
    EXPECT_EQ(tools::ffieldcaption("F Field, F field, f field"), "REL Field, REL Field, f field");
    EXPECT_EQ(tools::ffieldcolcaption("Set F col"), "Set REL Col");
    EXPECT_EQ(tools::ffieldcolcaption(column), "Set REL Col and REL Col");
}

TEST_F(Ffields, LineFieldsByColumnCode) {
    auto& core = app::state().core;
    core.lengthimperial = true;
    Barline line = BarlineBuilder()
                       .fab("F")
                       .lab("L")
                       .ep("GA")
                       .times(3)
                       .req(2)
                       .qty(12)
                       .size("#5")
                       .taglen(1230)
                       .cutlen(480)
                       .mark("B501")
                       .type("17")
                       .note("north wall  ")
                       .dim('A', 1230)
                       .dim('R', 48);
    line.detlabel = "DL";
    line.estmult = 1.5f;
    struct Case {
        int col;
        const char* text;
    } cases[] = {{1, "F"},      {2, "L"},       {3, "GA"},    {7, "3"},     {8, "2"},
                 {11, "DL"},    {15, "12"},     {16, "#5"},   {18, "25-072"}, {19, "10-00"},
                 {20, "B501"},  {21, "17"},     {23, "north wall"}, {25, "25-072"}, {36, "1-00"},
                 {26, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        std::string text = "was";
        EXPECT_TRUE(tools::linefieldsmatch(text, line, c.col));
        EXPECT_EQ(text, c.text);
    }
    // Columns without a field of the line, and TIMES in column 13 outside
    // estimating: false, the text kept.
    for (int col : {0, 4, 5, 9, 13, 24, 37, 44}) {
        SCOPED_TRACE(col);
        std::string text = "kept";
        EXPECT_FALSE(tools::linefieldsmatch(text, line, col));
        EXPECT_EQ(text, "kept");
    }
    // Estimating: column 7 is the multiplier, 13 the TIMES; a function line
    // gives its code in column 11; REL mode gives the REL text in column 1.
    core.modeestimating = true;
    std::string text;
    EXPECT_TRUE(tools::linefieldsmatch(text, line, 7));
    EXPECT_EQ(text, "1.5");
    EXPECT_TRUE(tools::linefieldsmatch(text, line, 13));
    EXPECT_EQ(text, "3");
    line.code = "PANL";
    EXPECT_TRUE(tools::linefieldsmatch(text, line, 11));
    EXPECT_EQ(text, "PANL");
    relmode(true);
    line.relcode = 6566;
    EXPECT_TRUE(tools::linefieldsmatch(text, line, 1));
    EXPECT_EQ(text, "AB");
}

}  // namespace
