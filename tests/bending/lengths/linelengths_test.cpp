// The line length recompute: arcs of type 9 solved from arc length and
// radius, an arc over half its circle turned into the large-arc type with
// its notice (silent without warnings), typed lengths kept while their
// flags are set, unknown types keeping a length they have, straight lines
// left alone, the cut length from the deduction (or the tag length, with
// the line flagged, when the deduction fails), the 5 mm truncation of
// metric lengths, the single-dimension recompute and an arc's overall
// length.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "bending/lengths/linelengths.h"
#include "bending/catalogue/pinsizes.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

constexpr int B = 2, D = 4, O = 9, H = 10, K = 11, R = 12;

using testsupport::BarlineBuilder;

class LineLengths : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }
    static datafiles::Barline arc(int32_t b, int32_t r) {
        datafiles::Barline line;
        line.szgr = "#5";
        line.typ = "9";
        line.dim[B] = b;
        line.dim[R] = r;
        return line;
    }
    int16_t fail = 0;
};

TEST_F(LineLengths, ArcOverHalfItsCircleBecomesTypeThirtySeven) {
    ui.expectmsgbox("   ARCLENGTH OVER HALF THE CIRCUMFERENCE:    \r   MUST CHANGE FROM TYPE 9 TO TYPE 37        ",
                    platform::vbOK);
    auto line = arc(400, 100);
    bending::computetagandcutlengths(line, fail, 0, 0);
    EXPECT_EQ(line.typ.text(), "37");
    EXPECT_EQ(line.dim[O], 200);
    EXPECT_EQ(line.dim[H], 141);
    EXPECT_EQ(line.taglen, 400);

    line = arc(500, 100);
    bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);  // silent
    EXPECT_EQ(line.typ.text(), "37");
    EXPECT_EQ(line.dim[O], 200);
    EXPECT_EQ(line.dim[H], 180);
}

TEST_F(LineLengths, TypedLengthsStayAndStraightLinesAreLeftAlone) {
    auto line = arc(200, 100);
    line.taglen = 1000;
    line.taglenentered = -1;
    bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);
    EXPECT_EQ(line.taglen, 1000);
    EXPECT_GT(line.dim[H], 0);

    datafiles::Barline straight;
    straight.szgr = "#5";
    straight.cutlen = 240;
    straight.taglenentered = -1;
    bending::computetagandcutlengths(straight, fail, 0, 0);
    EXPECT_EQ(straight.taglen, 240);
    EXPECT_EQ(straight.cutlen, 240);
    EXPECT_EQ(straight.taglenentered, 0);
}

// Deductions from the pin sizes: a #4 type 18 with these legs deducts
// 3 half inches (fractions kept, line 295's half inch).
class LineCutLengths : public LineLengths {
protected:
    void SetUp() override {
        LineLengths::SetUp();
        auto& s = app::state();
        s.settings.datadrive = "C:";
        s.settings.opt016 = false;
        s.settings.opt127 = true;
        s.settings.opt295 = true;
        bending::pinsizesfile();
    }
    static BarlineBuilder eighteen() {
        return BarlineBuilder().size("#4").type("18").dims({48, 96, 48, 48, 48, 0, 48});
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(LineCutLengths, TypedTagKeptAndCutFromIt) {
    datafiles::Barline line = eighteen().taglen(1000).taglenentered();
    bending::computetagandcutlengths(line, fail, 0, 0);
    EXPECT_EQ(line.taglen, 1000);
    EXPECT_EQ(line.cutlen, 994);
    EXPECT_EQ(line.taglenentered, -1);
    EXPECT_EQ(line.cutlenentered, 0);

    line = eighteen().taglen(1000);  // not typed: a known type gets a fresh one
    bending::computetagandcutlengths(line, fail, 0, 0);
    EXPECT_EQ(line.taglen, 48 + 96 + 48 + 48 + 48 + 48);
    EXPECT_EQ(line.cutlen, line.taglen - 6);

    line = eighteen().cutlen(500).cutlenentered();
    bending::computetagandcutlengths(line, fail, 0, 0);
    EXPECT_EQ(line.cutlen, 500);

    app::state().settings.opt153 = true;  // no deductions at all
    line = eighteen();
    bending::computetagandcutlengths(line, fail, 0, 0);
    EXPECT_EQ(line.cutlen, line.taglen);
    EXPECT_EQ(fail, 0);
}

TEST_F(LineCutLengths, FailedDeductionCutsAtTheTagLengthAndFlagsTheLine) {
    // Line 593 taking a million quarter inches off the 180-degree hook puts
    // the deduction out of range.
    app::state().settings.opt593 = 1e6;
    datafiles::Barline line = BarlineBuilder().size("#6").type("1").dim('A', 48).dim('B', 96).cutlen(500);
    bending::computetagandcutlengths(line, fail, 0, 0);
    EXPECT_EQ(line.taglen, 144);
    EXPECT_EQ(line.cutlen, 144);  // not the stale 500
    EXPECT_EQ(fail, -1);
}

TEST_F(LineLengths, UnknownTypesKeepTheirLengths) {
    datafiles::Barline line = BarlineBuilder().size("#5").type("ZZ").dims({10, 20}).taglen(1000).cutlen(900);
    bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);
    EXPECT_EQ(line.taglen, 1000);
    EXPECT_EQ(line.cutlen, 900);

    line = BarlineBuilder().size("#5").type("ZZ").dims({10, 20});
    bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);
    EXPECT_EQ(line.taglen, 30);

    // STR is a bend type here, and an unknown one: its lengths and flags stay.
    line = BarlineBuilder().size("#5").type("STR").taglen(1000).cutlen(1000).taglenentered().cutlenentered();
    bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);
    EXPECT_EQ(line.taglen, 1000);
    EXPECT_EQ(line.taglenentered, -1);
    EXPECT_EQ(line.cutlenentered, -1);

    // A typed cut length and a tag length that comes out 0.
    line = BarlineBuilder().size("#5").type("ZZ").cutlen(240).cutlenentered();
    bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);
    EXPECT_EQ(line.taglen, 240);
}

TEST_F(LineLengths, MetricLengthsTruncatedToFiveMillimetres) {
    auto& s = app::state();
    s.core.lengthimperial = false;
    s.core.lengthmetric = true;
    s.settings.opt362 = true;
    datafiles::Barline line = BarlineBuilder().size("#5").type("ZZ").dims({1237}).taglen(1237).taglenentered();
    bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);
    EXPECT_EQ(line.taglen, 1235);
    EXPECT_EQ(line.dim[1], 1235);

    line = BarlineBuilder().size("#5").type("SP").dims({1237, 500, 75, 18});  // 20 turns expected: 18 stands
    bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);
    EXPECT_EQ(line.dim[D], 18);  // a count of turns, not a length
    EXPECT_EQ(line.dim[1], 1235);

    s.settings.opt362 = false;
    line = BarlineBuilder().size("#5").type("ZZ").taglen(1237).taglenentered();
    bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);
    EXPECT_EQ(line.taglen, 1237);
}

TEST_F(LineLengths, SingleDimensionRecompute) {
    datafiles::Barline line = BarlineBuilder().size("#5").type("5").dim('O', 1000).dim('D', 300).dim('K', 200)
                                  .dim('B', 77).taglen(5).cutlen(4);
    EXPECT_EQ(bending::recomputeonedimension(B, line), -1);
    EXPECT_EQ(line.dim[B], 500);
    EXPECT_EQ(line.taglen, 5);  // nothing else of the line changes
    EXPECT_EQ(line.cutlen, 4);

    line.dim[O] = 500;  // no B follows
    line.dim[B] = 77;
    EXPECT_EQ(bending::recomputeonedimension(B, line), 0);
    EXPECT_EQ(line.dim[B], 77);
    EXPECT_EQ(bending::recomputeonedimension(13, line), 0);
}

TEST_F(LineLengths, ArcOverallLength) {
    auto line = arc(200, 100);
    EXPECT_EQ(bending::arcoverallforline(line, 0), line.dim[H]);
    EXPECT_GT(line.dim[H], 0);

    line = arc(0, 0);
    line.dim[O] = 150;
    EXPECT_EQ(bending::arcoverallforline(line, 0), 0);  // one measure solves nothing

    datafiles::Barline tie = BarlineBuilder().size("#4").type("T3");
    EXPECT_EQ(bending::arcoverallforline(tie, 0), 0);
    tie.dim[O] = 300;
    EXPECT_EQ(bending::arcoverallforline(tie, 0), 300);

    auto& s = app::state();
    s.core.lengthimperial = false;
    s.core.lengthmetric = true;
    line = arc(0, 0);
    line.dim[B] = 2000, line.dim[R] = 5000, line.dim[O] = 1990, line.dim[H] = 1000;
    EXPECT_EQ(bending::arcoverallforline(line, 0), 157);  // 1000 mm in quarter inches
}

}  // namespace
