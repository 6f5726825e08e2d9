// The "-Stretch-" button with scripted picks: which parameter a drag
// changes and by how much, the end that moves and the origin that follows,
// the refused shrink, circles, ranges, drawn bars and the another-bar mode,
// and the refusals, each ending with the screen back and the grid focused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/lengths/linelengths.h"
#include "cad/bars/bardrawing.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/releasedrawing.h"
#include "cad/entities/entityproperties.h"
#include "cad/picks/picksource.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/takeoff/structuredrawing.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

// A test builds a bar list and a drawing, queues clicks on the scripted view and answers on the
// scripted message boxes, then press() runs the whole edit in one call. The queues have to be
// filled before that press, because nothing can be added while it runs. Afterwards the test reads
// back the bar line, the drawn item record, the sounds and the prompts. Imperial lengths in the
// list count 4 to a drawing unit, so a 12 unit drag adds 48; metric ones count 1 to a unit.
const std::string two = "\r\n\r\n";
const std::string pickprompt =
    "Pick a Structure to Stretch (LINE, GRID, GRIX, CMUV, CIRC, 'Drawn Bar Callout', or Pre-Stretched RANG)";
const char* const title = "Stretch Structure or 'Drawn Bar Callout'";
constexpr int16_t structcall = 5, barcall = 6;

class StretchEdit : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        testsupport::openreleasedrawing(view);
        // Extended data in a drawing belongs to an application name that the drawing has
        // registered, so the name goes in before any outline or callout is linked to its line.
        cad::caddoc()->registeredapplications().Add(cad::xdataappname);
        // The window has to hold every point the imperial tests click, the deliberate misses at
        // (400, 300) included.
        zoom(-10, -10, 490, 340);
        // A scripted miss is answered Yes to "Try again": a test whose picks
        // run out would ask for ever.
        view.onpick = [this] {
            // The hook runs inside the edit's own retry loop and cannot break out of it by
            // returning, so past 200 picks it ends the process.
            if (view.picks <= 200) return;
            ADD_FAILURE() << "picks never end";
            // Streams are flushed by hand because _Exit need not do it, and the failure message
            // could be lost. The tests after this one do not run.
            std::fflush(nullptr);
            std::_Exit(1);
        };
    }
    void TearDown() override {
        // The drawing and the CAD application are let go before the base fixture tears down, so
        // the next test does not start with this one's entities.
        cad::caddoc().reset();
        cad::cadapp().reset();
        ShownBarlist::TearDown();
    }
    void zoom(double x1, double y1, double x2, double y2) { view.ZoomWindow({x1, y1, 0}, {x2, y2, 0}); }
    // Two separate flags hold the length unit, so both are set to keep them opposite.
    void metric() {
        app::state().core.lengthmetric = true;
        app::state().core.lengthimperial = false;
    }

    // Line 1 the function line of the code under call number 5, drawn at
    // (x, y) as the row entry records it; a plain bar line after it.
    void structure(const std::string& code, int16_t side, std::vector<int32_t> inputs, double x, double y,
                   double rotation = 0) {
        BarlineBuilder fcn;
        fcn.code(code).qty(1).size("#5").callno(structcall);
        // Parameters are numbered from 1 while the vector starts at 0, so inputs[0] becomes
        // parameter 1, the same numbering input() uses.
        for (std::size_t k = 0; k < inputs.size(); ++k) fcn.dfinput(static_cast<int>(k + 1), inputs[k]);
        // Entry 0 of the list is a blank placeholder, which makes the function line number 1 and
        // the plain bar number 2.
        load({datafiles::Barline{}, fcn, BarlineBuilder().qty(2).size("#5").taglen(480)});
        std::shared_ptr<cad::Pickentity> drawn;
        cad::drawstructure(x, y, rotation, line(1), drawn, side);
        // A fatal assertion in a helper leaves only the helper; the test that called it goes on,
        // with the failure recorded.
        ASSERT_TRUE(drawn && !drawn->ispoint());
        // The record is fetched and changed, not built from nothing, so fields not set here keep
        // the values they already had.
        cad::Drawnitemrecord r = cad::drawnitem(structcall);
        r.drawnstate[3] = -1;
        r.drawnvalues[1] = rotation;
        // Slots 3 and 4 hold the origin, the pair that originx() and originy() read back after a
        // stretch.
        r.drawnvalues[3] = x;
        r.drawnvalues[4] = y;
        r.handle1 = drawn->Handle();
        r.drawnside = side;
        cad::setdrawnitem(structcall, r);
        // The member keeps the handle as first drawn. A stretch changes the one in the record, so
        // comparing the two shows whether the outline was replaced.
        outline = drawn->Handle();
        // Whatever drawing the structure showed is dropped, so the boxes and sounds checked later
        // come from the press alone.
        ui.clearshown();
    }
    // A straight bar of line 2 drawn from (x, y) to the right, recorded as
    // a drawn bar in section view.
    cad::Entity drawnbar(double x, double y, int32_t taglen = 480) {
        line(2) = BarlineBuilder().qty(2).size("#5").taglen(taglen).cutlen(taglen).callno(barcall);
        app::state().cad.calloutitems = {"", "3"};
        std::string geometry, legs;
        cad::barbendstring(line(2), geometry);
        cad::Entity bar;
        // The second point, 10 to the right at the same height, only gives the direction; the
        // length comes from the line.
        cad::drawbarview(geometry, line(2), x, y, x + 10, y, true, false, 0, false, bar, false, false, legs, false);
        ui.clearshown();
        return bar;
    }
    // The click handler runs the edit to its end, picks and message boxes included, before this
    // returns.
    void press() { s().cmdStretchedit.userclick(); }
    // The alert is known by its sound file, any played sound with "chord" in its name, so a
    // refusal without a message box can be counted too.
    int alerts() const {
        const auto sounds = ui.sounds();
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [](const std::string& p) {
            return p.find("chord") != std::string::npos;
        }));
    }
    // Back as a refusal or a stretch leaves it.
    void expectscreenback() {
        EXPECT_TRUE(s().visible());
        EXPECT_TRUE(s().cmdStretchedit.enabled());
        EXPECT_EQ(s().activeControl(), &s().zgrid);
    }
    // Searches from the newest entry back, passing over anything shown that is not a message box,
    // and gives -1 when there was none.
    int lastboxstyle() const {
        const auto& shown = ui.shown();
        for (auto b = shown.rbegin(); b != shown.rend(); ++b)
            if (b->type == testsupport::ScriptedUI::Shown::Type::MsgBox) return b->style;
        return -1;
    }
    int32_t input(int k) { return line(1).dfinputs[static_cast<std::size_t>(k)]; }
    // Read from the drawn item record, not from the outline in the drawing.
    double originx() { return cad::drawnitem(structcall).drawnvalues[3]; }
    double originy() { return cad::drawnitem(structcall).drawnvalues[4]; }

    testsupport::ScriptedView view;
    std::string outline;
};

// Imperial: a LINE of 10-0 by 5-0 at (100, 50) is 120 by 60 units when its
// first parameter lies along x (drawnside not 0).
TEST_F(StretchEdit, RectangleDragsChangeTheirParameterAndMaybeTheOrigin) {
    struct Case {
        const char* what;
        const char* code;
        int16_t side;
        std::vector<int32_t> inputs;
        double pickx, picky, bx, by, dx, dy;
        std::vector<int32_t> want;  // parameters 1 to 3 afterwards
        double wantx, wanty;
        int wantalerts;
    } cases[] = {
        {"far end 12 right", "LINE", 1, {480, 240, 12}, 220, 80, 220, 80, 232, 80, {528, 240, 12}, 100, 50, 0},
        {"sideways with drawnside 0", "LINE", 0, {480, 240, 12}, 160, 100, 160, 100, 172, 100, {480, 288, 12}, 100,
         50, 0},
        {"GRID sideways with drawnside 0", "GRID", 0, {480, 240, 12}, 160, 100, 160, 100, 172, 100, {480, 288, 12},
         100, 50, 0},
        {"CMUV sideways", "CMUV", 0, {240, 12, 480}, 220, 80, 220, 80, 232, 80, {240, 12, 528}, 100, 50, 0},
        {"CMUV up", "CMUV", 0, {240, 12, 480}, 150, 110, 150, 110, 150, 122, {288, 12, 480}, 100, 50, 0},
        {"origin end 10 left", "LINE", 1, {480, 240, 12}, 100, 80, 100, 80, 90, 80, {520, 240, 12}, 90, 50, 0},
        {"origin end 10 down", "LINE", 1, {480, 240, 12}, 150, 50, 150, 50, 150, 40, {480, 280, 12}, 100, 40, 0},
        {"45 degrees is vertical", "LINE", 1, {480, 240, 12}, 220, 110, 220, 110, 232, 122, {480, 288, 12}, 100, 50,
         0},
        {"halfway moves the far end", "LINE", 1, {480, 240, 12}, 150, 50, 150, 80, 170, 80, {560, 240, 12}, 100, 50,
         0},
        {"far end inward shrinks", "LINE", 1, {480, 240, 12}, 220, 80, 220, 80, 190, 80, {360, 240, 12}, 100, 50, 0},
        {"far end past the origin refused", "LINE", 1, {480, 240, 12}, 220, 80, 300, 80, 170, 80, {480, 240, 12}, 100,
         50, 1},
        {"origin end past the far end refused", "LINE", 1, {480, 240, 12}, 100, 80, 20, 80, 150, 80, {480, 240, 12},
         100, 50, 1},
    };
    // Each case loads a new list and draws again at (100, 50), so no case depends on the result of
    // the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        structure(c.code, c.side, c.inputs, 100, 50);
        // Read after structure(), so that only computations caused by the press are counted.
        const int32_t computed = s().fcncomputations;
        // The first click selects the outline, the second is the base point and the third the
        // displacement point. The base need not lie on the outline: the refused far end case drags
        // from 300 to 170, which is 130 inward on a side of 120.
        view.click(c.pickx, c.picky).click(c.bx, c.by).click(c.dx, c.dy);
        press();
        ui.verify();
        EXPECT_EQ((std::vector<int32_t>{input(1), input(2), input(3)}), c.want);
        EXPECT_DOUBLE_EQ(originx(), c.wantx);
        EXPECT_DOUBLE_EQ(originy(), c.wanty);
        EXPECT_EQ(alerts(), c.wantalerts);
        // Computed again, refused or not, and the cursor on the line.
        EXPECT_EQ(s().fcncomputations, computed + 1);
        EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 1);
        EXPECT_EQ(s().zgrid.activeCol(), s().Leftmostcolpermode());
        expectscreenback();
        // Fatal, because the lines below index the three prompts.
        ASSERT_EQ(view.prompts.size(), 3u);
        EXPECT_EQ(view.prompts[0], pickprompt);
        EXPECT_EQ(view.prompts[1], "Stretch Structure - Pick a BASE POINT");
        EXPECT_EQ(view.prompts[2], "Stretch Structure - Pick a DISPLACEMENT POINT");
        // The view notes which forms are showing at each pick. The bar list must not be among
        // them, as it would cover the drawing.
        for (const auto& showing : view.formsatpicks)
            EXPECT_EQ(std::count(showing.begin(), showing.end(), s().name()), 0);
        // The view lives for the whole test, so its records are emptied or the next case would
        // count six prompts.
        view.prompts.clear();
        view.formsatpicks.clear();
    }
}

// The outline drawn again longer, in the saved drawing as another program
// reads it; the old one gone, the new one the structure's outline.
TEST_F(StretchEdit, StretchedOutlineIsRedrawnInTheSavedDrawing) {
    // Drawn 120 by 60 units; the drag of 12 at the right edge should leave it 132 by 60.
    structure("LINE", 1, {480, 240, 12}, 100, 50);
    const std::string before = outline;
    view.click(220, 80).click(220, 80).click(232, 80);
    press();
    ASSERT_EQ(input(1), 528);
    // The handle in the record can carry trailing nulls, which would make the comparisons below
    // differ for the wrong reason.
    const std::string after = app::trimnulls(cad::drawnitem(structcall).handle1);
    EXPECT_NE(after, before);
    cad::Entity gone;
    // The lookup is given an empty entity, and it must still be empty afterwards: the old outline
    // was erased, not left beneath the new one.
    cad::entityfromhandle(before, gone);
    EXPECT_FALSE(gone);

    cad::caddoc()->SaveAs("C:\\stretched.dxf");
    const std::string script = root.host("C/stretched.py");
    // The stream is a temporary, so the script is written and closed at the end of this statement,
    // before python3 opens it.
    std::ofstream(script) << R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(len(doc.audit().errors))
for e in doc.modelspace().query("LWPOLYLINE"):
    link = ""
    if e.has_xdata("DorozAZU"):
        for code, value in e.get_xdata("DorozAZU"):
            if code == 1000 and "HANDLE" not in value:
                link = value.strip()
    print(e.dxf.handle, link, " ".join("%g,%g" % (p[0], p[1]) for p in e.get_points()))
)PY";
    // First the audit's error count, 0, then one line for each polyline. A single line proves that
    // no old outline remains. Its link is call number 5, and its corners run from x 100 to 232,
    // which is 528 / 4 = 132 wide.
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/stretched.dxf") + "'"),
              "0\n" + after + " 5 100,50 232,50 232,110 100,110\n");
}

TEST_F(StretchEdit, MetricDragAddsItsLengthInMillimetres) {
    metric();
    // The metric outline reaches x 3100 and y 1550, far outside the window SetUp chose, so the
    // view is widened before anything is picked.
    zoom(-100, -100, 4900, 3400);
    structure("LINE", 1, {3000, 1500, 300}, 100, 50);
    // One unit is one millimetre here: dragging the right edge from 3100 to 3400 adds 300 to 3000,
    // without the factor of 4.
    view.click(3100, 500).click(3100, 500).click(3400, 500);
    press();
    EXPECT_EQ(input(1), 3300);
    EXPECT_EQ(input(2), 1500);
    EXPECT_DOUBLE_EQ(originx(), 100);
}

// A diameter of 480 is 120 units, so the circle round (200, 150) has its edge at x 260. A drag
// counts on both sides: 5 outward adds 10 units, or 40, giving 520. Dragging 60 inward leaves a
// diameter of 0, which is refused like a negative one.
TEST_F(StretchEdit, CircleDiameterFollowsTheDrag) {
    struct Case {
        const char* what;
        double bx, by, dx, dy;
        int32_t want;
        int wantalerts;
    } cases[] = {
        {"5 outward", 260, 150, 265, 150, 520, 0},
        {"5 inward", 260, 150, 255, 150, 440, 0},
        {"to the centre refused", 260, 150, 200, 150, 480, 1},
        {"from outside past the centre refused", 300, 150, 230, 150, 480, 1},
        {"across the centre grows", 260, 150, 130, 150, 1520, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        structure("CIRC", 0, {480}, 200, 150);
        const int32_t computed = s().fcncomputations;
        // The circle is selected at its top, away from the base point, to show that the entity
        // pick does not enter the arithmetic.
        view.click(200, 210).click(c.bx, c.by).click(c.dx, c.dy);
        press();
        ui.verify();
        EXPECT_EQ(input(1), c.want);
        EXPECT_EQ(alerts(), c.wantalerts);
        EXPECT_DOUBLE_EQ(originx(), 200);
        EXPECT_EQ(s().fcncomputations, computed + 1);
        expectscreenback();
    }
}

// The rectangle is already at its new size when it is picked, so the edit only computes the line
// again. One prompt in all shows that neither a base nor a displacement point was asked for.
TEST_F(StretchEdit, RangAsksNoPointsAndIsComputedAgain) {
    BarlineBuilder rang;
    rang.code("RANG").size("#5").callno(structcall);
    load({datafiles::Barline{}, rang});
    auto pl = cad::caddoc()->modelspace().AddLightWeightPolyline({0, 0, 240, 0, 240, 120, 0, 120});
    pl.setClosed(true);
    cad::Drawnitemrecord r;
    // Only the handle is filled in; it ties the polyline to the call number.
    r.handle1 = pl.Handle();
    cad::setdrawnitem(structcall, r);
    ui.clearshown();
    const int32_t computed = s().fcncomputations;
    view.click(120, 0);
    press();
    EXPECT_EQ(view.prompts.size(), 1u);
    EXPECT_EQ(s().fcncomputations, computed + 1);
    EXPECT_EQ(alerts(), 0);
    expectscreenback();
}

// These refusals come before any change, so unlike a refused shrink they do not compute the line
// again. The list, the inputs and the computation count must all stay as they were.
TEST_F(StretchEdit, RefusedPicksLeaveEverythingAsItWas) {
    struct Case {
        const char* what;
        const char* code;
        double rotation;
        int16_t view;
        const char* message;  // nullptr: the alert only
        const char* boxtitle;
        int style;
        int points;  // point picks that follow the entity pick
        bool cancelpoint;
    } cases[] = {
        {"rotated", "LINE", 30, 0, "Invalid Structure for Stretch: Rotation needs to be zero. Must Cancel.", title,
         platform::vbCritical, 0, false},
        {"pier", "DRPR", 0, 0, "DRPR is an Invalid Structure for Stretch. Must Cancel.", title, platform::vbCritical,
         0, false},
        {"plan view", "LINE", 0, 1, "Bar Stretch Edit is not valid for Drawn Bars in Plan View or 3D!\r\n\r\n",
         "Drawn Bar Stretch Edit failed!", platform::vbExclamation, 0, false},
        {"base point cancelled", "LINE", 0, 0, nullptr, "", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Six inputs are given because the same call serves every code in the table.
        structure(c.code, 1, {480, 240, 12, 12, 12, 12}, 100, 50, c.rotation);
        cad::Drawnitemrecord r = cad::drawnitem(structcall);
        // Set after structure(), which leaves the view as it found it.
        r.drawnview = c.view;
        cad::setdrawnitem(structcall, r);
        // A copy, so the comparison below is with the values from before the press.
        const datafiles::Barline before = line(1);
        const std::size_t count = s().barlist().size();
        const int32_t computed = s().fcncomputations;
        // Every outline starts at its origin.
        view.click(100, 50);
        // Escape at the base point prompt, so the displacement point is never asked for.
        if (c.cancelpoint) view.esc();
        if (c.message) ui.expectmsgbox(c.message, c.boxtitle, platform::vbOK);
        press();
        ui.verify();
        if (c.message) {
            EXPECT_EQ(lastboxstyle(), c.style);
        }
        // A critical box stands alone, with no alert. The exclamation box comes with an alert, and
        // a cancelled point gives the alert only.
        EXPECT_EQ(alerts(), c.message && c.style == platform::vbCritical ? 0 : 1);
        EXPECT_EQ(line(1).dfinputs, before.dfinputs);
        EXPECT_EQ(s().barlist().size(), count);
        EXPECT_EQ(s().fcncomputations, computed);
        // One prompt for the entity, plus the point prompts the case reaches.
        EXPECT_EQ(view.prompts.size(), 1u + c.points);
        expectscreenback();
        view.prompts.clear();
    }
}

TEST_F(StretchEdit, NothingPickedAsksToTryAgain) {
    structure("LINE", 1, {480, 240, 12}, 100, 50);
    // A miss, Yes, another miss, No.
    view.click(400, 300).click(400, 300);
    ui.expectmsgbox("Structure not selected. Try again to pick?", "Pick Structure", platform::vbYes);
    ui.expectmsgbox("Structure not selected. Try again to pick?", "Pick Structure", platform::vbNo);
    press();
    ui.verify();
    EXPECT_EQ(view.prompts.size(), 2u);
    EXPECT_EQ(input(1), 480);
    expectscreenback();

    // A plain line's callout, and the same entity as the outline of a call
    // number that only plain lines carry: the alert only.
    auto text = cad::caddoc()->modelspace().AddText("CALLOUT", {300, 200, 0}, 5);
    cad::linkentitytoline(text, " 9", -1);
    line(2).callno = 9;
    for (bool recorded : {false, true}) {
        SCOPED_TRACE(recorded ? "recorded as an outline" : "a callout");
        if (recorded) {
            cad::Drawnitemrecord r = cad::drawnitem(9);
            r.handle1 = text.Handle();
            cad::setdrawnitem(9, r);
        }
        // Cleared in each pass, so each is held to exactly one alert.
        ui.clearshown();
        const int32_t computed = s().fcncomputations;
        view.click(302, 202);
        press();
        EXPECT_EQ(alerts(), 1);
        EXPECT_EQ(input(1), 480);
        EXPECT_EQ(s().fcncomputations, computed);
        expectscreenback();
    }
}

TEST_F(StretchEdit, DrawnBarStretchedThenAnotherAsked) {
    structure("LINE", 1, {480, 240, 12}, 100, 50);
    const cad::Entity bar = drawnbar(50, 250);
    ASSERT_TRUE(bar);
    const std::string another = "Drawn Bar Stretch Edit Succeeded!" + two + "Would you like to Stretch another Drawn Bar?";
    // The bar 12 longer; Yes; then the structure is picked in another-bar
    // mode and refused; then a miss and No.
    view.click(60, 250).click(200, 250).click(212, 250);
    ui.expectmsgbox(another, "Stretch another Drawn Bar?", platform::vbYes);
    view.click(220, 80);
    ui.expectmsgbox("What you just picked is Not a Drawn Bar Callout!" + two +
                        "Please try again to pick a Drawn Bar Callout.",
                    "Stretch 'Drawn Bar Callout'", platform::vbOK);
    view.click(400, 300);
    ui.expectmsgbox("Structure not selected. Try again to pick?", "Pick Structure", platform::vbNo);
    press();
    ui.verify();
    EXPECT_EQ(line(2).taglen, 528);
    EXPECT_EQ(line(2).cutlen, 528);  // a straight bar is cut at its tag length
    EXPECT_EQ(input(1), 480);
    const auto& boxes = ui.shown();
    // Looked up by its text because two more boxes follow it, which lastboxstyle() would find
    // first.
    const auto asked = std::find_if(boxes.begin(), boxes.end(), [&](const auto& b) { return b.text == another; });
    ASSERT_NE(asked, boxes.end());
    // The second button, No, is the default.
    EXPECT_EQ(asked->style, platform::vbYesNo + platform::vbDefaultButton2);
    // Pick, base point and displacement point, then two picks in another-bar mode: the refused
    // structure and the miss.
    ASSERT_EQ(view.prompts.size(), 5u);
    EXPECT_EQ(view.prompts[1], "Stretch 'Drawn Bar Callout' - Pick a BASE POINT");
    EXPECT_EQ(view.prompts[3], "Pick another 'Drawn Bar Callout' to Stretch");
    EXPECT_EQ(view.prompts[4], "Pick another 'Drawn Bar Callout' to Stretch");
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 2);
    expectscreenback();
}

TEST_F(StretchEdit, BentBarLegGrowsAndItsLengthsFollow) {
    load({datafiles::Barline{}, datafiles::Barline{}, datafiles::Barline{}});
    line(2) = BarlineBuilder().qty(12).size("#5").type("17").dim('B', 48).dim('C', 144).dim('D', 48).callno(barcall);
    int16_t fail = 0;
    // The lengths before the drag come from the regular computation, so the test checks the change
    // and not a fixed total.
    bending::computetagandcutlengths(line(2), fail, 0, 0);
    const int32_t tag = line(2).taglen, cut = line(2).cutlen;
    app::state().cad.calloutitems = {"", "3"};
    std::string geometry, legs;
    cad::barbendstring(line(2), geometry);
    cad::Entity bar;
    cad::drawbarview(geometry, line(2), 50, 250, 60, 250, true, false, 0, false, bar, false, false, legs, false);
    ui.clearshown();
    // The long leg, picked at its middle, dragged 12 to the right.
    platform::Point3 lower, upper;
    bar.GetBoundingBox(lower, upper);
    // The long leg lies along the bottom of the bounding box, so the middle of the lower edge is
    // on it and clear of both bends.
    view.click((lower.x + upper.x) / 2, lower.y).click(200, 250).click(212, 250);
    ui.expectmsgboxtitled("Stretch another Drawn Bar?", platform::vbNo);
    press();
    ui.verify();
    // dim[3] is C and dim[2] is B. The drag of 12 adds 48 to C, 144 to 192; B keeps its 48, and
    // tag and cut length both grow by the same 48.
    EXPECT_EQ(line(2).dim[3], 192);
    EXPECT_EQ(line(2).dim[2], 48);
    EXPECT_EQ(line(2).taglen, tag + 48);
    EXPECT_EQ(line(2).cutlen, cut + 48);
    expectscreenback();
}

TEST_F(StretchEdit, DrawnBarRefusalShowsTheReason) {
    load({datafiles::Barline{}, BarlineBuilder().qty(1).size("#5").taglen(96), datafiles::Barline{}});
    drawnbar(50, 250, 480);
    // No drag at all.
    view.click(60, 250).click(200, 250).click(200, 250);
    ui.expectmsgbox("Bar Stretch Edit failed!" + two + "The Length increase/decrease you just specified is zero!",
                    "Bar Stretch Edit failed!", platform::vbOK);
    press();
    ui.verify();
    EXPECT_EQ(lastboxstyle(), platform::vbExclamation);
    EXPECT_EQ(line(2).taglen, 480);
    EXPECT_EQ(alerts(), 1);
    expectscreenback();
}

}  // namespace
