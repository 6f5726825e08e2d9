// A panel's inputs from its outline drawn beforehand: width and height,
// a sloped or gabled top, rectangles and one circle inside as openings in
// their slots, the limits on openings, what is no opening, and outlines
// refused with the line left as it was.
#include "cad/picks/panelinputs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/units/printedlengths.h"
#include "cad/picks/picksource.h"
#include "picktest.h"
#include "platform/forms/ui.h"

namespace {

// Draws panel outlines with shapes inside them, passes each outline to panlfromdrawing and reads
// the numbered inputs it writes into the bar line. Openings have to be in the drawing before that
// call, since only the outline is handed over and the rest is found around it. Every call also
// ends in a message box, queued beforehand, whose title tells success from refusal. Imperial
// drawing units are inches and are stored as quarter inches, so values are multiplied by 4; metric
// values are stored unscaled.
const std::string crlf = "\r\n";
const std::string refused = "PANL: Invalid Polyline or Openings was picked";
const std::string done = "PANL successfully initialized";

class PanelInputs : public testsupport::PickTest {
protected:
    void SetUp() override {
        PickTest::SetUp();
        app::state().core.lengthimperial = true;
        line.code = "PANL";
        // Inputs left from an earlier panel.
        for (std::size_t i = 1; i <= 49; ++i) line.dfinputs[i] = 7;
        for (std::size_t d = 1; d <= 12; ++d) line.dim[d] = 7;
    }
    std::shared_ptr<cad::Pickentity> outline(const std::vector<platform::Vertex>& vertices) {
        platform::Entity* e = doc->AddLightWeightPolyline(vertices, true);
        // The first vertex doubles as the picked point, which therefore lies on the outline.
        return cad::pickentityfrom(*e, {vertices[0].x, vertices[0].y, 0});
    }
    void rectangle(double x, double y, double w, double h) {
        doc->AddLightWeightPolyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
    }
    // Gives the inputs one numbering over two arrays: 1 to 49 are dfinputs, and 51 to 62 are
    // dim[1] to dim[12]. Number 50 has no place in the filled range.
    int32_t slot(int n) const {
        return n >= 51 ? line.dim[static_cast<std::size_t>(n - 50)] : line.dfinputs[static_cast<std::size_t>(n)];
    }
    std::vector<int32_t> slots(int first, int last) const {
        std::vector<int32_t> v;
        for (int n = first; n <= last; ++n) v.push_back(slot(n));
        return v;
    }
    datafiles::Barline line;
};

TEST_P(PanelInputs, RectangularPanel) {
    auto panel = outline({{0, 0}, {240, 0}, {240, 120}, {0, 120}});
    ui.expectmsgbox(done + crlf + crlf, done, platform::vbOK);
    cad::panlfromdrawing(line, *panel);
    EXPECT_EQ(slot(1), 960);
    EXPECT_EQ(slot(2), 480);
    EXPECT_EQ(slot(48), 0);
    EXPECT_EQ(slot(49), 0);
    // Openings are cleared; the other inputs kept.
    EXPECT_EQ(slots(13, 20), std::vector<int32_t>(8, 0));
    EXPECT_EQ(slots(38, 49), std::vector<int32_t>(12, 0));
    EXPECT_EQ(slots(51, 62), std::vector<int32_t>(12, 0));
    EXPECT_EQ(slot(3), 7);
    EXPECT_EQ(slot(37), 7);
    EXPECT_GE(ui.beeps(), 1);
}

TEST_P(PanelInputs, SlopedAndGabledTops) {
    auto sloped = outline({{0, 0}, {240, 0}, {240, 144}, {0, 120}});  // sides 10 and 12 ft
    ui.expectmsgbox(done + crlf + crlf + "Slope at top of panel, height = " + app::lengthtoprinttext(96) + crlf + crlf,
                    done, platform::vbOK);
    cad::panlfromdrawing(line, *sloped);
    EXPECT_EQ(slot(1), 960);
    EXPECT_EQ(slot(2), 480);
    // Input 2 holds the lower side, 120 * 4 = 480, and 48 the rise above it, 24 * 4 = 96. Input 49
    // is the distance of the high point from the left, here the full width of 960.
    EXPECT_EQ(slot(48), 96);
    EXPECT_EQ(slot(49), 960);

    // The next outline covers the same ground, so this one must go first or it would lie within
    // the new panel.
    sloped->Delete();
    auto gabled = outline({{0, 0}, {240, 0}, {240, 120}, {120, 160}, {0, 120}});
    ui.expectmsgboxtitled(done, platform::vbOK);
    cad::panlfromdrawing(line, *gabled);
    EXPECT_EQ(slot(2), 480);
    // The peak stands 40 above the sides, giving 160, and 120 from the left, giving 480.
    EXPECT_EQ(slot(48), 160);
    EXPECT_EQ(slot(49), 480);
}

TEST_P(PanelInputs, OneCircleAndFiveRectangles) {
    auto panel = outline({{0, 0}, {400, 0}, {400, 200}, {0, 200}});
    doc->AddCircle({350, 150}, 20);
    rectangle(10, 10, 30, 40);    // #1 from the left
    rectangle(100, 20, 20, 30);   // #2 from the right
    rectangle(150, 5, 10, 10);    // #3 from the left
    rectangle(200, 50, 25, 15);   // #5 from the left, in dimensions A-D
    rectangle(300, 12, 40, 50);   // #6 from the right, in dimensions E-J
    doc->RegisterApp("DorozAZU");
    // Were this circle counted, there would be two and the panel would be refused. The application
    // name is registered first because extended data belongs to a registered name.
    doc->AddCircle({60, 150}, 3)->SetXData("DorozAZU", {" 4  SA"});  // a bar section, no opening
    doc->AddEllipse({60, 100, 0}, {10, 0, 0}, 0.5);                  // no opening
    doc->AddLightWeightPolyline({{250, 150}, {280, 150}, {260, 180}}, true);  // no rectangle
    ui.expectmsgbox(done + crlf + crlf + "Circular openings = 1" + crlf + crlf + "Rectangular openings = 5" + crlf +
                        crlf,
                    done, platform::vbOK);
    cad::panlfromdrawing(line, *panel);
    // The circle is stored as distance from the right edge, height of centre and radius: (400 -
    // 350) * 4 = 200, 150 * 4 = 600, 20 * 4 = 80.
    EXPECT_EQ(slots(44, 46), (std::vector<int32_t>{200, 600, 80}));
    EXPECT_EQ(slots(13, 16), (std::vector<int32_t>{120, 160, 40, 40}));
    // A rectangle takes width, height, side distance and height above the base. This one is
    // measured from the right: its right edge is at 120, so (400 - 120) * 4 = 1120.
    EXPECT_EQ(slots(17, 20), (std::vector<int32_t>{80, 120, 1120, 80}));
    EXPECT_EQ(slots(38, 41), (std::vector<int32_t>{40, 40, 600, 20}));
    EXPECT_EQ(slots(51, 54), (std::vector<int32_t>{100, 60, 800, 200}));
    EXPECT_EQ(slots(55, 58), (std::vector<int32_t>{160, 200, 240, 48}));
    // The fourth rectangle's inputs, 42 to 45, overlap the circle's 44 to 46, so with a circle
    // present that slot is passed over and its first two inputs stay 0.
    EXPECT_EQ(slot(42), 0);
    EXPECT_EQ(slot(43), 0);
}

TEST_P(PanelInputs, SixRectanglesWithoutACircle) {
    app::state().core.lengthimperial = false;  // millimetres: the scale is 1
    auto panel = outline({{0, 0}, {400, 0}, {400, 200}, {0, 200}});
    for (int i = 0; i < 6; ++i) rectangle(10 + 60 * i, 10.5, 20.7, 30);
    ui.expectmsgboxtitled(done, platform::vbOK);
    cad::panlfromdrawing(line, *panel);
    EXPECT_EQ(slot(1), 400);
    EXPECT_EQ(slots(13, 16), (std::vector<int32_t>{20, 30, 10, 10}));  // rounded down
    // Without a circle the fourth slot is free. Its rectangle spans 190 to 210.7, and 400 - 210.7
    // = 189.3 is cut to 189.
    EXPECT_EQ(slots(42, 45), (std::vector<int32_t>{20, 30, 189, 10}));
    EXPECT_EQ(slots(51, 54), (std::vector<int32_t>{20, 30, 250, 10}));
    EXPECT_EQ(slots(55, 58), (std::vector<int32_t>{20, 30, 69, 10}));
}

TEST_P(PanelInputs, RefusedOutlinesLeaveTheLine) {
    // The copy still holds the filler values, so clearing the openings before the outline is
    // accepted would show up as a difference.
    const datafiles::Barline before = line;
    struct Case {
        int circles;
        int rectangles;
        const char* message;
    } cases[] = {
        {1, 6, "Too many Enclosed openings = 7"},
        {0, 7, "Too many Enclosed rectangles = 7"},
        {2, 1, "Too many Enclosed circles = 2"},
    };
    double x0 = 0;  // each case's panel beside the last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto panel = outline({{x0, 0}, {x0 + 400, 0}, {x0 + 400, 200}, {x0, 200}});
        for (int i = 0; i < c.circles; ++i) doc->AddCircle({x0 + 50 + 100 * i, 150}, 10);
        for (int i = 0; i < c.rectangles; ++i) rectangle(x0 + 10 + 50 * i, 10, 20, 30);
        // Moving on by 1000 keeps the earlier openings out of the next panel's count.
        x0 += 1000;
        ui.expectmsgbox(c.message, refused, platform::vbOK);
        cad::panlfromdrawing(line, *panel);
        // Checked in each round, so a missing message is reported under its own case.
        ui.verify();
        EXPECT_EQ(line, before);
    }
    // An outline of six vertices is no panel.
    auto six = outline({{x0, 0}, {x0 + 100, 0}, {x0 + 100, 50}, {x0 + 80, 60}, {x0 + 50, 70}, {x0, 50}});
    ui.expectmsgboxtitled(refused, platform::vbOK);
    cad::panlfromdrawing(line, *six);
    EXPECT_EQ(line, before);
}

PICKS_BOTH_PROGRAMS(PanelInputs);

}  // namespace
