// Stretching a drawn bar: the change from the base and displacement
// points, the question for a decrease, the leg picked on a bent bar, the
// refusals, and the rounding of a straight bar's new tag length.
#include "cad/bars/barstretch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "cad/bars/bardrawing.h"
#include "cad/families/familytest.h"
#include "support/barlinebuilder.h"

namespace {

using app::state;
using testsupport::BarlineBuilder;

class BarStretch : public testsupport::FamilyTest {
protected:
    cad::Entity lwpolyline(const std::vector<double>& xy) { return cad::caddoc()->modelspace().AddLightWeightPolyline(xy); }
    static datafiles::Barline straight(int32_t taglen) {
        return BarlineBuilder().qty(2).size("#5").taglen(taglen).callno(3);
    }
    static datafiles::Barline seventeen() {
        return BarlineBuilder().qty(12).size("#5").type("17").dim('B', 48).dim('C', 144).dim('D', 48).taglen(504).callno(
            7);
    }
    // The bar drawn in section view, unrecorded and unlabelled, from (0, 0).
    cad::Entity drawn(datafiles::Barline line) {
        std::string geometry, legs;
        cad::barbendstring(line, geometry);
        cad::Entity bar;
        cad::drawbarview(geometry, line, 0, 0, 10, 0, false, false, 0, true, bar, false, false, legs, false);
        return bar;
    }
    struct Outcome {
        bool ok;
        std::string message;
    };
    Outcome stretch(datafiles::Barline& line, const cad::Entity& bar, double pickx, double picky, double dx,
                    double dy) {
        Outcome o{true, "as passed"};
        cad::stretchbar(pickx, picky, bar, line, 5, 5, 5 + dx, 5 + dy, o.ok, o.message);
        return o;
    }
};

TEST_F(BarStretch, NearestSegment) {
    const cad::Entity corner = lwpolyline({0, 0, 10, 0, 10, 10, 20, 10});
    struct Case {
        double x, y;
        int32_t segment;
    } cases[] = {
        {5, -1, 1},    // beside the first
        {9, 4, 2},     // nearer the upright than the bottom
        {5, 5, 1},     // as near both: the lower-numbered
        {-30, 0, 1},   // on the first one's line, far beyond its end
        {30, 10, 3},   // beyond the last one's end
        {15, 9, 3},
    };
    for (const Case& c : cases) {
        int32_t segment = -1;
        cad::nearestsegment(segment, corner, c.x, c.y);
        EXPECT_EQ(segment, c.segment) << c.x << ", " << c.y;
    }
    // No polyline: left as it was.
    int32_t segment = 9;
    cad::nearestsegment(segment, cad::caddoc()->modelspace().AddLine({0, 0, 0}, {5, 0, 0}), 1, 1);
    EXPECT_EQ(segment, 9);
    cad::nearestsegment(segment, cad::Entity(), 1, 1);
    EXPECT_EQ(segment, 9);
}

TEST_F(BarStretch, StraightBarTagLength) {
    // Base at (5, 5); the displacement is relative to it.
    struct Case {
        const char* what;
        bool metric, wholeinch;
        int32_t taglen;
        double dx, dy;
        int answer;  // 0: no question
        int32_t expected;
        const char* message;
    } cases[] = {
        {"a tenth of an inch", false, false, 480, 0.1, 0, 0, 480, "The Length increase/decrease you just specified is zero!"},
        {"an eighth of an inch", false, false, 480, 0.125, 0, 0, 480,
         "The Length increase/decrease you just specified is zero!"},
        {"three eighths rounds up", false, false, 480, 0.375, 0, 0, 482, ""},
        {"6.1 inches right", false, false, 480, 6.1, 0, 0, 504, ""},
        {"6.6 inches in whole inches", false, true, 480, 6.6, 0, 0, 504, ""},
        {"straight up asks nothing", false, false, 480, 0, 6, 0, 504, ""},
        {"left, No lengthens", false, false, 480, -6, 0, platform::vbNo, 504, ""},
        {"left, Yes shortens", false, false, 480, -6, 0, platform::vbYes, 456, ""},
        {"straight down asks", false, false, 480, 0, -6, platform::vbYes, 456, ""},
        {"down and right is a decrease only when asked", false, false, 480, 1, -6, 0, 504, ""},
        {"the whole bar", false, false, 480, -120, 0, platform::vbYes, 480,
         "The Length decrease you just specified is longer than the original bar length!"},
        {"metric 17 mm", true, false, 3000, 17, 0, 0, 3015, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().core.currentjob.lenim = c.metric ? "M" : "I";
        app::setunitmodes();
        state().settings.wholeinchrounding = c.wholeinch;
        if (c.answer) ui.expectmsgbox("Decrease length?", "Bar Stretch Edit", c.answer);
        datafiles::Barline line = straight(c.taglen);
        const Outcome o = stretch(line, cad::Entity(), 0, 0, c.dx, c.dy);
        ui.verify();
        EXPECT_EQ(o.ok, std::string(c.message).empty());
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(line.taglen, c.expected);
    }
}

TEST_F(BarStretch, BentBarChangesThePickedLeg) {
    datafiles::Barline line = seventeen();
    const cad::Entity bar = drawn(line);
    ASSERT_TRUE(bar);
    ASSERT_EQ(cad::polyvertexcount(bar), 4);
    // Type 17 is drawn B down, C across, D up: picked near the middle of C.
    const double cx = (cad::polyvertexx(bar, 2) + cad::polyvertexx(bar, 3)) / 2, cy = cad::polyvertexy(bar, 2) - 0.2;
    datafiles::Barline stretched = line;
    Outcome o = stretch(stretched, bar, cx, cy, 6, 0);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.message, "");
    EXPECT_EQ(stretched.dim[3], 168);  // C
    EXPECT_EQ(stretched.dim[2], 48);
    EXPECT_EQ(stretched.dim[4], 48);
    EXPECT_EQ(stretched.taglen, 504);  // the caller recomputes lengths
    EXPECT_EQ(stretched.typ.text(), "17");

    // Near the first leg, B: a decrease equal to it is refused, one unit
    // less leaves 1.
    const double bx = cad::polyvertexx(bar, 1) - 0.1, by = (cad::polyvertexy(bar, 1) + cad::polyvertexy(bar, 2)) / 2;
    stretched = line;
    ui.expectmsgbox("Decrease length?", "Bar Stretch Edit", platform::vbYes);
    o = stretch(stretched, bar, bx, by, -12, 0);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message, "The Length decrease you just specified is longer than the original bar dimension!");
    EXPECT_EQ(stretched.dim, line.dim);
    ui.expectmsgbox("Decrease length?", "Bar Stretch Edit", platform::vbYes);
    o = stretch(stretched, bar, bx, by, -11.75, 0);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(stretched.dim[2], 1);
}

TEST_F(BarStretch, PartsWithoutADimensionAreRefused) {
    datafiles::Barline line = seventeen();
    // A polyline of more segments than the bar has legs: the fourth has none.
    const cad::Entity longer = lwpolyline({0, 0, 0, -12, 36, -12, 36, 0, 50, 0});
    Outcome o = stretch(line, longer, 45, 0.1, 6, 0);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message, "The picked part of this bar has no bend dimension to change!");
    EXPECT_EQ(line.dim, seventeen().dim);

    // Rounded bends: the chord between B and C has no letter.
    testsupport::cadpref(101, "Y");
    const cad::Entity rounded = drawn(line);
    ASSERT_GT(cad::polyvertexcount(rounded), 4);
    const double mx = (cad::polyvertexx(rounded, 2) + cad::polyvertexx(rounded, 3)) / 2;
    const double my = (cad::polyvertexy(rounded, 2) + cad::polyvertexy(rounded, 3)) / 2;
    o = stretch(line, rounded, mx, my, 6, 0);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message, "The picked part of this bar has no bend dimension to change!");
    EXPECT_EQ(line.dim, seventeen().dim);

    // No polyline to find a leg on: a failure without a message of its own.
    o = stretch(line, cad::Entity(), 1, 1, 6, 0);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message, "as passed");
}

}  // namespace
