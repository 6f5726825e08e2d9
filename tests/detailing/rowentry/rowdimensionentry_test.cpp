// Bend dimensions typed into the bar-list grid: picks, "-", "=", angles
// ending in "<" (leg offsets, the fixed legs of some types, arc lengths),
// held-dimension marks, the cleared lengths and the missing-dimension
// warning.
#include <gtest/gtest.h>

#include <memory>

#include "app/units/lengths.h"
#include "cad/picks/lengthcalculator.h"
#include "cad/picks/pointpicks.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"
#include "support/scriptedview.h"

namespace {

using testsupport::BarlineBuilder;
using testsupport::setting;

constexpr int32_t A = 1, B = 2, C = 3, E = 5, H = 10, K = 11, R = 12;

class RowDimensionEntry : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        testsupport::openreleasedrawing(view);
        screen = std::make_unique<detailing::CADfrmBarlst>();
        screen->setupgrid();
        // The missing-dimension warning is looked at on its own.
        setting(79, "N");
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    detailing::CADfrmBarlst& s() { return *screen; }
    void load(const datafiles::Barline& b) {
        s().barlist() = {datafiles::Barline{}, b};
        int32_t last = 1;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
    }
    // Types into the dimension's cell of line 1 and presses Enter.
    void type(int32_t slot, const std::string& text) {
        s().zgrid.SetActiveCell(24 + slot, 1);
        s().zgrid.usertype(text + "\r");
    }
    datafiles::Barline& line() { return s().barlist()[1]; }
    int32_t dim(int32_t slot) { return line().dim[static_cast<std::size_t>(slot)]; }
    int alerts() const { return static_cast<int>(ui.sounds().size()); }
    // What the length reader makes of a text.
    int32_t reads(std::string text) { return cad::lengthcalculatorentry(s(), text); }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<detailing::CADfrmBarlst> screen;
    testsupport::ScriptedView view;
};

TEST_F(RowDimensionEntry, AnglesOnLegsAndFixedLegs) {
    struct Case {
        const char* type;
        int32_t givenslot, given;
        int32_t slot;
        const char* typed;
        int32_t checked, want;
        int alerts;
    };
    for (const Case& c : {
             // Type 82 takes the sine of B for H.
             Case{"82", B, 96, H, "30<", H, 48, 0},
             Case{"82", B, 96, H, "=", H, 68, 0},
             Case{"82", B, 96, H, "45<", H, 68, 0},
             // Type 3: H and K are the sides of the leg C.
             Case{"3", C, 100, H, "30<", H, 50, 0},
             Case{"3", C, 100, H, "30<", K, 87, 0},
             Case{"3", C, 100, H, "120<", H, 87, 0},
             Case{"3", C, 100, H, "90<", H, 0, 1},
             Case{"3", C, 100, H, "200<", H, 0, 1},
             // Without the leg, the side typed comes from the other side.
             Case{"3", K, 40, H, "45<", H, 40, 0},
             Case{"3", H, 20, K, "30<", K, 35, 0},
             // 45 degrees: both sides are the leg / 1.4142.
             Case{"3", C, 1414, K, "=", H, 1000, 0},
             // A group-3 type without a fixed leg refuses the angle.
             Case{"48", C, 100, H, "30<", H, 0, 1},
             // Arc types: the arc of the angle on R goes to B, or to C on S31.
             Case{"37", R, 48, B, "270<", B, 226, 0},
             Case{"37", R, 48, C, "270<", B, 226, 0},
             Case{"37", R, 48, B, "400<", B, 335, 1},
             Case{"S31", R, 48, C, "90<", C, 75, 0},
         }) {
        SCOPED_TRACE(std::string(c.type) + " " + c.typed);
        load(BarlineBuilder().qty(1).size("#5").mark("501").type(c.type).dim(c.givenslot, c.given));
        ui.clearshown();
        type(c.slot, c.typed);
        EXPECT_EQ(dim(c.checked), c.want);
        EXPECT_EQ(alerts(), c.alerts);
    }
    // An angle nothing is derived from keeps what the length reader made
    // of the text: 0<, a lone <, no number, a column without a rule.
    for (const char* typed : {"0<", "<", "x<", "40000<"}) {
        load(BarlineBuilder().qty(1).size("#5").mark("501").type("3").dim(C, 100));
        type(H, typed);
        EXPECT_EQ(dim(H), reads(typed)) << typed;
        EXPECT_EQ(dim(K), 0) << typed;
    }
    // 90 degrees on R = 48: B is 75, which the line's recompute then
    // points out as under half the circumference.
    load(BarlineBuilder().qty(1).size("#5").mark("501").type("37").dim(R, 48));
    ui.expectmsgboxtitled("");
    type(H, "90<");
    ui.verify();
    EXPECT_EQ(dim(B), 75);
    load(BarlineBuilder().qty(1).size("#5").mark("501").type("37").dim(R, 48));
    type(C, "270<");
    EXPECT_EQ(dim(C), reads("270<"));
}

TEST_F(RowDimensionEntry, PicksDashesAndMarks) {
    // No entity there, then a pick of two points 120 inches apart.
    const std::string missed = "Entity not selected. Try again to pick?\r\n\r\n(If you want to pick 2 points, click NO)";
    load(BarlineBuilder().qty(1).size("#5").mark("501").type("17").dims({48, 24, 12}));
    ui.expectmsgbox(missed, "Pick Entity", platform::vbNo);
    view.click(0, 0).click(0, 0).click(0, 120);
    type(A, "P");
    EXPECT_EQ(dim(A), 480);
    EXPECT_EQ(view.prompts, (std::vector<std::string>{
                                "Pick either a Line, or an Arc or Circle, or LwPolyline or Polyline (Straight or Arc) - "
                                "(for 2 points, left click on nothing)",
                                "Pick the First of your 2 points", "Pick the Second of your 2 points"}));
    // A failed pick sounds the alert and stores what an empty text gives.
    ui.clearshown();
    ui.expectmsgbox(missed, "Pick Entity", platform::vbNo);
    view.esc().esc();
    type(A, "P");
    EXPECT_EQ(dim(A), 0);
    EXPECT_EQ(alerts(), 1);

    // "-" copies the twin of a symmetric type.
    load(BarlineBuilder().qty(1).size("#5").mark("501").type("3").dim(C, 100).dim(H, 20).dim(K, 30));
    type(E, "-");
    EXPECT_EQ(dim(E), 100);

    // A trailing H or K marks the dimension and is not part of the length.
    load(BarlineBuilder().qty(1).size("#5").mark("501").type("17").dims({48, 24, 12}));
    type(B, "3-0H");
    EXPECT_EQ(dim(B), 144);
    EXPECT_EQ(line().fbcrcode, 200);
    type(C, "1-0k");
    EXPECT_EQ(dim(C), 48);
    EXPECT_EQ(line().fbcrcode, -300);
    type(C, "1-6");
    EXPECT_EQ(line().fbcrcode, 0);
}

// A bend dimension is never negative: "-5" is refused with a word naming
// the column and what it takes, and B keeps its length.
TEST_F(RowDimensionEntry, NegativeDimensionIsRefused) {
    load(BarlineBuilder().qty(1).size("#5").mark("501").type("17").dims({0, 120, 144}));
    const std::string crlf = "\r\n";
    for (const char* typed : {"-5", "-2-06"}) {
        SCOPED_TRACE(typed);
        ui.expectmsgbox(std::string("B can not be ") + typed + ": a bend dimension is never negative." + crlf + crlf +
                            "B takes a length of 0 or more (such as 2-06, or 0-05 for inches alone), P to pick it, - "
                            "to work it out, = for a 45-degree leg or an angle such as 30<.",
                        std::string("B: ") + typed + " is a negative length", platform::vbOK);
        type(B, typed);
        ui.verify();
        EXPECT_EQ(dim(B), 120);
        EXPECT_EQ(s().zgrid.GetText(25 + 1, 1), s().linecelltext(1, 26));
    }
}

// A value that is no length (a bar size typed in the column the cursor was
// left in, a word) is refused with the column's word, never dropped in
// silence; the entries the column takes and zero itself still pass.
TEST_F(RowDimensionEntry, TextThatIsNoLengthIsRefused) {
    const std::string crlf = "\r\n";
    for (const char* typed : {"#5", "abc", "5E2"}) {
        SCOPED_TRACE(typed);
        load(BarlineBuilder().qty(1).size("#5").mark("501").type("17").dims({0, 120, 144}));
        ui.expectmsgbox(std::string("B can not be ") + typed + ": it is not a length." + crlf + crlf +
                            "B takes a length of 0 or more (such as 2-06, or 0-05 for inches alone), P to pick it, - "
                            "to work it out, = for a 45-degree leg or an angle such as 30<.",
                        std::string("B: ") + typed + " is not a length", platform::vbOK);
        type(B, typed);
        ui.verify();
        EXPECT_EQ(dim(B), 120);
        EXPECT_EQ(s().zgrid.GetText(25 + 1, 1), s().linecelltext(1, 26));
    }
    const struct {
        const char* typed;
        int32_t want;
    } taken[] = {{"0", 0}, {"0-0", 0}, {"2-6", 120}, {"3-0H", 144}, {"12D", 32}};
    for (const auto& t : taken) {
        SCOPED_TRACE(t.typed);
        load(BarlineBuilder().qty(1).size("#5").mark("501").type("17").dims({0, 24, 144}));
        type(B, t.typed);
        ui.verify();
        EXPECT_EQ(dim(B), t.want);
    }
}

// Over a dimension that holds nothing (the first line of a new release, the
// unused A of a type 17) a text that is no length reads as the same 0: it is
// refused all the same, never dropped in silence.
TEST_F(RowDimensionEntry, TextThatIsNoLengthIsRefusedOverAnEmptyDimension) {
    const std::string crlf = "\r\n";
    const struct {
        const char* what;
        datafiles::Barline line;
        int32_t slot;
        const char* typed;
    } cases[] = {
        {"blank line", datafiles::Barline{}, A, "#5"},
        {"blank line", datafiles::Barline{}, C, "abc"},
        {"type 17", BarlineBuilder().qty(1).size("#5").mark("501").type("17").dims({0, 120, 144}), A, "#5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.typed);
        load(c.line);
        const std::string letter(1, "ABCDEFGJOHKR"[c.slot - 1]);
        ui.expectmsgbox(letter + " can not be " + c.typed + ": it is not a length." + crlf + crlf + letter +
                            " takes a length of 0 or more (such as 2-06, or 0-05 for inches alone), P to pick it, - "
                            "to work it out, = for a 45-degree leg or an angle such as 30<.",
                        letter + ": " + c.typed + " is not a length", platform::vbOK);
        type(c.slot, c.typed);
        ui.verify();
        EXPECT_EQ(dim(c.slot), 0);
        EXPECT_EQ(s().zgrid.GetText(24 + c.slot, 1), s().linecelltext(1, 24 + c.slot));
    }
}

// On a fresh installation "-" in a hook column brings in the standard hook,
// as the entry tips say.
TEST_F(RowDimensionEntry, DashBringsTheStandardHookOnAFreshRoot) {
    load(BarlineBuilder().qty(1).size("#5").type("2").dims({0, 480}));
    type(A, "-");
    EXPECT_EQ(dim(A), 40);
}

TEST_F(RowDimensionEntry, LengthsAreClearedForTheTail) {
    for (const char* keep : {"Y", "N"}) {
        SCOPED_TRACE(keep);
        setting(181, keep);
        datafiles::Barline b = BarlineBuilder().qty(1).size("#5").mark("501").type("17").dims({48, 24, 12}).taglen(999).cutlen(888);
        b.taglenentered = -1;
        b.cutlenentered = -1;
        load(b);
        type(B, "2-6");
        EXPECT_EQ(dim(B), 120);
        EXPECT_EQ(line().taglen == 999, std::string(keep) == "Y");
        EXPECT_NE(line().cutlen, 888);
        EXPECT_EQ(line().cutlenentered, 0);
        EXPECT_TRUE(line().taglenentered != 0 || std::string(keep) == "N");
    }
}

TEST_F(RowDimensionEntry, MissingDimensionWarning) {
    setting(79, "Y");
    // B is missing between A and C.
    load(BarlineBuilder().qty(1).size("#5").mark("501").type("17").dim(C, 12));
    s().barlist()[1].line = 12;
    for (const char* typed : {"4-0", "2-0"}) {
        ui.expectmsgbox("There is a MISSING BEND DIMENSION in this bent bar line!", "Bent Bar Entry - Line #  12",
                        platform::vbOK);
        ui.clearshown();
        type(A, typed);
        ui.verify();
        EXPECT_EQ(alerts(), 1) << typed;
        EXPECT_EQ(ui.shown().back().style, platform::vbOKOnly + platform::vbCritical);
    }
    EXPECT_EQ(dim(A), 96);
}

TEST_F(RowDimensionEntry, TheWholeLineKeepsItsADimension) {
    load(BarlineBuilder().qty(2).size("#5").mark("501").type("17").dims({48, 24, 12}));
    // Whatever cell is current when the dimension grid hands the line back.
    s().zgrid.SetText(26, 1, "9-0");
    s().zgrid.SetActiveCell(26, 1);
    s().aroweditedperformallchanges(1, 999);
    EXPECT_EQ(dim(A), 48);
    EXPECT_EQ(dim(B), 24);
    EXPECT_GT(line().taglen, 0);
}

}  // namespace
