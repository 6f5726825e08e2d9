// The line length recompute as far as it is built: arcs of type 9 solved
// from arc length and radius, an arc over half its circle turned into the
// large-arc type with its notice (silent without warnings), typed lengths
// kept while their flags are set, straight lines left alone.
#include <gtest/gtest.h>

#include "app/state.h"
#include "bending/linelengths.h"
#include "platform/ui.h"
#include "support/apptest.h"

namespace {

constexpr int B = 2, O = 9, H = 10, R = 12;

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

}  // namespace
