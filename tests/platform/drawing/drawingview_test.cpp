// The drawing window's rules, through the scripted view: snaps and their
// order, ortho, typed points, the ways a pick ends, window and crossing
// selection, hit tests, zooms, and the display list a repaint paints.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "platform/drawing/view/drawingview.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "support/scriptedview.h"

using namespace platform;
using testsupport::ScriptedView;

namespace {

// Input for the picks is queued on the scripted view first, as clicks, typed text, keys and boxes,
// and a later pick call takes it from the queue in that order, so a queue is written ahead of the
// calls it feeds. The tests compare the returned point, entity, selection or error number with
// values worked out by hand at a known scale. The display list tests call the list builder on a
// bare document, or read the list the view keeps between repaints. The document and the view are
// shared by the steps of a test, so variables, entities and zoom carry over from one step to the
// next.
void expectpoint(Point3 got, double x, double y) {
    EXPECT_NEAR(got.x, x, 1e-9);
    EXPECT_NEAR(got.y, y, 1e-9);
}

// A view of one drawing unit to the pixel, (0,0) at the left middle.
struct ViewTest : ::testing::Test {
    Document doc;
    ScriptedView view;
    void SetUp() override {
        doc.AddLine({-400, -300, 0}, {-399, -300, 0});  // keeps the extents wide
        view.setdocument(&doc, "R1");
        // The window is 1000 by 700 units and comes out at 1 unit to the pixel, so distances in
        // the tests read as pixels and units alike. The assertion below stops a test at once if
        // that scale does not hold, since the pick distances rest on it.
        view.ZoomWindow({0, -350, 0}, {1000, 350, 0});
        ASSERT_DOUBLE_EQ(view.unitsperpixel(), 1.0);
    }
    // Runs a pick that has to fail and hands back its error number for the caller to compare. A
    // pick that returns normally records a test failure and gives 0, and an exception other than
    // Error passes through to the test framework.
    int pickerror(const std::function<void()>& pick) {
        try {
            pick();
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()).find("failed"), std::string::npos) << e.what();
            return e.number();
        }
        ADD_FAILURE() << "the pick did not fail";
        return 0;
    }
};

TEST_F(ViewTest, SnapsPickTheNearestCandidateAndF3SuspendsThem) {
    doc.AddLine({0, 0, 0}, {100, 0, 0});
    doc.SetVariable("OSMODE", 1);
    // The F3 key waits in the queue until the pick after it, so the first click still snaps. It
    // lies about 2.8 pixels from the end at (100,0). The second GetPoint takes F3 and then the
    // same click, which now stays at (102,2).
    view.click(102, 2).key("F3").click(102, 2).key("F3").click(150, 0);
    expectpoint(view.GetPoint("Point"), 100, 0);
    expectpoint(view.GetPoint("Point"), 102, 2);
    // F3 adds 16384 to the variable and leaves the chosen snap bit in place, so the second F3 can
    // bring the same snap back.
    EXPECT_EQ(doc.GetVariable("OSMODE"), 1 + 16384);
    expectpoint(view.GetPoint("Point"), 150, 0);  // nothing within 10 pixels

    doc.AddLine({200, -50, 0}, {300, 50, 0});
    doc.AddLine({200, 50, 0}, {300, -50, 0});
    doc.AddCircle({500, 0, 0}, 40);
    doc.SetVariable("OSMODE", 32);
    // The two diagonals cross at (250,0), and the click is 4 across and 3 up from there, 5 pixels
    // off and so within reach.
    view.click(254, 3);
    expectpoint(view.GetPoint("Point"), 250, 0);
    doc.SetVariable("OSMODE", 4);
    // The centre is 41 pixels from the click, far beyond the 10 pixel reach, but the circle's edge
    // at x = 540 is close by. A centre snap is therefore found through the curve and not by the
    // distance to the centre itself.
    view.click(541, 1);
    expectpoint(view.GetPoint("Point"), 500, 0);
    // Endpoint and midpoint tie on a short line: endpoint comes first.
    doc.SetVariable("OSMODE", 1 | 2 | 512);
    doc.AddLine({700, 0, 0}, {708, 0, 0});
    // The midpoint is (704,0), so a cursor at 702 is 2 from it and 2 from the end at 700. The next
    // call mirrors this at 706 with the bits written the other way round.
    expectpoint(view.OSnap({702, 0, 0}, 1 | 2), 700, 0);
    expectpoint(view.OSnap({706, 0, 0}, 2 | 1), 708, 0);
    expectpoint(view.OSnap({704, 5, 0}, 512), 704, 0);
    Point3 base{705, 100, 0};
    // The perpendicular from the base (705,100) meets the line at (705,0), 5 pixels from the
    // cursor. The snap depends on where the base is, which is why the call without one returns the
    // cursor unchanged.
    expectpoint(view.OSnap({705, 5, 0}, 128, &base), 705, 0);
    expectpoint(view.OSnap({705, 5, 0}, 128), 705, 5);  // no base: no perpendicular
}

TEST_F(ViewTest, OrthoKeepsTheAxisNearerAndTypedPointsAreExact) {
    doc.AddLine({0, 0, 0}, {100, 0, 0});
    doc.SetVariable("OSMODE", 1);
    doc.SetVariable("ORTHOMODE", 1);
    Point3 base{0, 50, 0};
    // From the base (0,50) the first click is 30 across and 3 up, so y is held at 50; the second
    // is 3 across and 30 up, so x is held at 0. The typed 1,1 lies within snap reach of the line's
    // end at (0,0) and off both axes, yet it must come back untouched, and not as an offset from
    // the base, which would give (1,51).
    view.click(30, 53).click(3, 80).type("1,1").type(" #-2.5 , 3 ").key("F8").click(30, 53);
    expectpoint(view.GetPoint("Next", &base), 30, 50);
    expectpoint(view.GetPoint("Next", &base), 0, 80);
    expectpoint(view.GetPoint("Next", &base), 1, 1);
    expectpoint(view.GetPoint("Next", &base), -2.5, 3);
    expectpoint(view.GetPoint("Next", &base), 30, 53);
    EXPECT_EQ(doc.GetVariable("ORTHOMODE"), 0);
    // There is one prompt for each of the five calls: the F8 taken during the last pick does not
    // ask again.
    EXPECT_EQ(view.prompts, std::vector<std::string>(5, "Next"));
}

TEST_F(ViewTest, BadTypedPointsAreRefusedAndThePickGoesOn) {
    // These cover an empty field, a word, a number too large for a double, too few and too many
    // coordinates, and characters left over after a valid number.
    for (const char* bad : {"1,,2", "x,1", "1e999,1", "1", "1,2,3,4", "1,2x"}) {
        EXPECT_FALSE(parsetypedpoint(bad).has_value()) << bad;
        view.type(bad);
    }
    view.type("4,5");
    // A single call works through all six refused texts before it takes 4,5, so a refusal must
    // neither throw nor end the pick.
    expectpoint(view.GetPoint("Corner"), 4, 5);
    EXPECT_NE(view.promptlines.back().find("Invalid point"), std::string::npos);
}

TEST_F(ViewTest, EscRightClickAndEmptyEnterEndPicksWithoutFailed) {
    doc.AddLine({0, 0, 0}, {100, 0, 0});
    Point3 at;
    view.esc();
    EXPECT_EQ(pickerror([&] { view.GetPoint("Point"); }), errPickCancelled);
    view.esc();
    EXPECT_EQ(pickerror([&] { view.GetEntity(at, "Entity"); }), errPickCancelled);
    // Enter on an empty line gives a different number from Esc, so a calling loop can tell "done"
    // from "cancelled".
    view.type("");
    EXPECT_EQ(pickerror([&] { view.GetEntity(at, "Entity"); }), errPickEnded);

    // A "Rt-click if done" loop ends after two points.
    view.click(10, 10).click(20, 20).rightclick();
    std::vector<Point3> got;
    // The third call throws on the right click before push_back runs, which leaves just the two
    // clicked points in the list.
    try {
        while (true) got.push_back(view.GetPoint("Pick a point (Rt-click if done)"));
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errPickEnded);
    }
    EXPECT_EQ(got.size(), 2u);

    // A click on nothing is an error of its own.
    view.click(500, 300);
    try {
        view.GetEntity(at, "Entity");
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errPickNothing);
    }
}

TEST_F(ViewTest, ADrawingClosedWhileAPickWaitsCancelsThePick) {
    doc.AddLine({0, 0, 0}, {100, 0, 0});
    SelectionSet& set = doc.AddSelectionSet("S");
    // The callback closes the drawing while the pick is under way, so the pick must notice that
    // its document has gone before it uses it.
    view.onpick = [&] { view.setdocument(nullptr, ""); };
    const std::function<void()> picks[] = {
        [&] { view.GetPoint("Point"); },
        [&] {
            Point3 at;
            view.GetEntity(at, "Entity");
        },
        [&] {
            view.SelectOnScreen(set);
            // SelectOnScreen reports a cancel by leaving the set empty and does not throw, so this
            // turns the empty set into the error the other two picks raise.
            if (set.Count() == 0) throw Error(errPickCancelled, "");
        },
    };
    for (const auto& pick : picks) {
        // The pick before has closed the drawing, so it is opened again for each round. The click
        // at (50,0) lies on the line and would otherwise be a good pick.
        view.setdocument(&doc, "R1");
        view.click(50, 0);
        EXPECT_EQ(pickerror(pick), errPickCancelled);
    }
}

TEST_F(ViewTest, GetEntityTakesTheNearestWithinFivePixelsTheLatestOnATie) {
    Entity* first = doc.AddLine({0, 0, 0}, {100, 0, 0});
    Entity* second = doc.AddLine({0, 0, 0}, {100, 0, 0});
    Entity* other = doc.AddLine({0, 8, 0}, {100, 8, 0});
    Point3 at;
    // At (50,3) the two equal lines are 3 away and the other is 5, so the tie goes to the later of
    // the two. At (50,6) the other line is 2 away and wins. At (50,20) the nearest is 12 away,
    // which is out of reach.
    view.click(50, 3).click(50, 6).click(50, 20);
    EXPECT_EQ(view.GetEntity(at, "Pick"), second);
    // The point handed back is where the click was, not the nearest point on the entity, which
    // would be (50,0).
    expectpoint(at, 50, 3);
    EXPECT_EQ(view.GetEntity(at, "Pick"), other);
    EXPECT_THROW(view.GetEntity(at, "Pick"), Error);
    second->Visible = false;
    view.click(50, 1);
    EXPECT_EQ(view.GetEntity(at, "Pick"), first);
    // Hidden, far off or on an empty drawing: nothing.
    first->Visible = false;
    other->Delete();
    // Coordinates this large must end as an ordinary miss, whatever the hit test does to turn them
    // into its own units.
    for (double far : {1e12, -1e12}) {
        view.click(far, far);
        EXPECT_THROW(view.GetEntity(at, "Pick"), Error);
    }
    view.click(50, 0);
    EXPECT_THROW(view.GetEntity(at, "Pick"), Error);
}

TEST_F(ViewTest, SelectOnScreenWindowCrossingClicksAndEsc) {
    Entity* line = doc.AddLine({10, 10, 0}, {60, 10, 0});
    Entity* circle = doc.AddCircle({20, 20, 0}, 5);
    SelectionSet& set = doc.AddSelectionSet("S");
    // Dragged from left to right, the box takes what lies wholly inside. The circle spans 15 to 25
    // and fits, while the line runs on to x = 60 and is left out.
    view.box(0, 0, 50, 50).enter();
    view.SelectOnScreen(set);
    EXPECT_EQ(set.entities(), std::vector<Entity*>{circle});
    // Dragged from right to left, the same box also takes what it merely touches, so the line
    // comes too. The set follows the drawing order here, with the line first.
    view.box(50, 50, 0, 0).rightclick();
    view.SelectOnScreen(set);
    EXPECT_EQ(set.entities(), (std::vector<Entity*>{line, circle}));
    // Clicks in the order taken; a second click on one adds nothing.
    view.click(25, 20).click(40, 10).click(25, 20).enter();
    view.SelectOnScreen(set);
    EXPECT_EQ(set.entities(), (std::vector<Entity*>{circle, line}));
    // Esc drops the circle just clicked and also what the set held from the call before. The
    // highlighting must go with it, or the window would show a selection that no longer exists.
    view.click(25, 20).esc();
    view.SelectOnScreen(set);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_TRUE(view.pickstate().highlighted.empty());
}

TEST_F(ViewTest, ZoomsKeepAspectAndIgnoreWindowsOfNoSize) {
    // The width needs 100/1000 = 0.1 units to the pixel and the height 10/700, about 0.014. The
    // larger is taken so that the whole window fits, with its middle at (50,5).
    view.ZoomWindow({0, 0, 0}, {100, 10, 0});
    EXPECT_DOUBLE_EQ(view.unitsperpixel(), 0.1);
    expectpoint(view.centre(), 50, 5);
    view.ZoomWindow({5, 5, 0}, {5, 5, 0});
    view.ZoomWindow({0, 0, 0}, {std::nan(""), 1, 0});
    EXPECT_DOUBLE_EQ(view.unitsperpixel(), 0.1);
    expectpoint(view.centre(), 50, 5);
    // The point (0,0) keeps its place on the screen while the scale doubles, so the centre moves
    // half way towards it, from (50,5) to (25,2.5).
    view.zoomabout({0, 0, 0}, 2);
    expectpoint(view.centre(), 25, 2.5);
    Point3 px = view.topixel({25, 2.5, 0});
    // The centre of the view falls on the middle of the 1000 by 700 pixel window.
    expectpoint(px, 500, 350);
    expectpoint(view.fromtopixel(px.x, px.y), 25, 2.5);
    EXPECT_EQ(view.caption(), "DorozAZU Drawing - R1");
}

TEST_F(ViewTest, ABlinkRepaintsEachPhaseAtEvents) {
    Entity* line = doc.AddLine({0, 0, 0}, {100, 0, 0});
    auto shows = [&](const std::vector<DisplayItem>& list) {
        for (const auto& item : list)
            if (item.entity == line) return true;
        return false;
    };
    view.repaints.clear();
    line->Visible = false;
    // Each change is followed by its own doevents, which has to repaint before the next change is
    // made. If the repaints were put off and merged, the hidden phase would never be seen.
    doevents();
    line->Visible = true;
    doevents();
    ASSERT_EQ(view.repaints.size(), 2u);
    EXPECT_FALSE(shows(view.repaints[0]));
    EXPECT_TRUE(shows(view.repaints[1]));
}

TEST(DisplayList, ColoursLayersArcsTextsAndCulling) {
    Document doc;
    Entity* red = doc.AddLine({0, 0, 0}, {1, 0, 0});
    red->color = 1;
    Entity* arc = doc.AddLightWeightPolyline({{0, 0, 0, -1, 0, 0}, {2, 0, 0, 0, 0, 0}});
    doc.addlayer("OFF").on = false;
    Entity* off = doc.AddCircle({5, 5, 0}, 1);
    off->layer = "OFF";
    Entity* text = doc.AddText("25-07%%189", {0, 3, 0}, 0.5);
    auto list = displaylist(doc, 0.01);
    // Four entities were added, but the circle on the layer turned off yields no item. The rest
    // keep the order in which they were added, and the indexes below rely on that.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].rgb, 0xFF0000u);
    EXPECT_EQ(list[1].entity, arc);
    EXPECT_EQ(list[1].rgb, 0xFFFFFFu);  // colour 7 on the dark ground
    // Bulge -1 from (0,0) to (2,0) runs clockwise through (1,1), within half a pixel.
    double top = -1;
    for (const Point3& p : list[1].points) {
        // The arc is a half circle of radius 1 about (1,0). At 0.01 units to the pixel half a
        // pixel is 0.005, and the limit of 0.006 leaves a little room for rounding.
        EXPECT_NEAR(std::hypot(p.x - 1, p.y), 1, 0.006);
        top = std::max(top, p.y);
    }
    EXPECT_NEAR(top, 1, 0.006);
    EXPECT_EQ(list[2].entity, text);
    // The %%189 code becomes the single byte with that value, so the stored text is shorter than
    // what was entered.
    EXPECT_EQ(list[2].text, "25-07\xBD");
    EXPECT_DOUBLE_EQ(list[2].height, 0.5);
    Box3 far{{100, 100, 0}, {200, 200, 0}};
    EXPECT_TRUE(displaylist(doc, 0.01, &far).empty());
    EXPECT_EQ(colourrgb(256 - 256), 0xFFFFFFu);
    EXPECT_EQ(colourrgb(5), 0x0000FFu);
}

TEST(DisplayList, ASweptSolidShowsItsFaces) {
    Document doc;
    Entity* circle = doc.AddCircle({0, 0, 0}, 0.5, {1, 1, 0});
    Entity* path = doc.AddLightWeightPolyline({{0, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0}});
    Entity* solid = doc.AddExtrudedSolidAlongPath(*doc.AddRegion(*circle), *path);
    circle->Delete();
    path->Delete();
    // Clears whatever else is left in the model space, such as the region, to which the test keeps
    // no pointer. The count of items can then be compared with the solid's faces alone.
    for (Entity* e : doc.modelspace())
        if (e != solid) e->Delete();
    const auto list = displaylist(doc, 0.01);
    ASSERT_EQ(list.size(), solid->faces().size());
    for (const DisplayItem& item : list) {
        EXPECT_EQ(item.entity, solid);
        ASSERT_EQ(item.points.size(), 5u);
        // The profile has a radius of 0.5 and the path runs from x = 0 to 10, so however the disc
        // is turned, no face can reach past -0.5 or 10.5.
        EXPECT_GE(item.box.min.x, -0.5);
        EXPECT_LE(item.box.max.x, 10.5);
    }
}

TEST(DisplayList, ARefillOverAFormerListIsTheListBuiltAfresh) {
    // A window repainting fills the list over its former items: nothing of
    // an item before (a text's string, width or font on a path, points
    // more) may stay, as the list grows, shrinks or changes kinds.
    Document doc;
    BlockRecord& b = doc.addblock("B");
    // The block gets copies of the entities, so the originals can be deleted from the model space
    // below without emptying the block.
    doc.addtoblock(b, std::make_unique<Entity>(*doc.AddText("T", {1, 1, 0}, 1.5)));
    doc.addtoblock(b, std::make_unique<Entity>(*doc.AddLine({0, 0, 0}, {4, 0, 0})));
    for (Entity* e : doc.modelspace()) e->Delete();
    doc.AddLine({0, 0, 0}, {10, 0, 0});
    Entity* wide = doc.AddText("WIDE", {0, 2, 0}, 1);
    wide->widthfactor = 1.5;
    wide->rotation = 0.3;
    doc.AddCircle({20, 0, 0}, 2)->color = 3;
    for (int i = 0; i < 3; ++i) doc.InsertBlock({40.0 + 10 * i, 0, 0}, "B", Point3{1, 1, 1}, i * 0.5);
    doc.AddLightWeightPolyline({{60, 10, 0, 1, 0, 0}, {70, 10, 0, 0, 0, 0}, {70, 20, 0, 0, 0, 0}});
    const Box3 all{{-100, -100, 0}, {200, 200, 0}}, circle{{17, -3, 0}, {23, 3, 0}},
        blocks{{38, -5, 0}, {75, 25, 0}}, none{{500, 500, 0}, {600, 600, 0}};
    // The order matters, because each view is filled over what the one before left: from
    // everything to the circle alone, on to the blocks, to an empty list and back again. The
    // changing scale also alters how many points a curve needs. The last entry has no box, so
    // nothing is culled.
    const std::pair<double, const Box3*> views[] = {{0.01, &all}, {0.5, &circle}, {0.02, &blocks}, {0.1, &none},
                                                    {0.2, &blocks}, {0.01, &all}, {0.05, nullptr}};
    std::vector<DisplayItem> kept;
    for (const auto& [upp, view] : views) {
        SCOPED_TRACE(upp);
        displaylist(doc, upp, view, kept);
        const std::vector<DisplayItem> fresh = displaylist(doc, upp, view);
        // Both lists are indexed together below, so a difference in length must stop the test
        // here; the same holds for the points of an item.
        ASSERT_EQ(kept.size(), fresh.size());
        for (std::size_t k = 0; k < fresh.size(); ++k) {
            const DisplayItem &a = fresh[k], &r = kept[k];
            EXPECT_EQ(r.kind, a.kind) << k;
            EXPECT_EQ(r.entity, a.entity) << k;
            EXPECT_EQ(r.rgb, a.rgb) << k;
            EXPECT_EQ(r.text, a.text) << k;
            EXPECT_EQ(r.fontfile, a.fontfile) << k;
            EXPECT_EQ(r.height, a.height) << k;
            EXPECT_EQ(r.widthfactor, a.widthfactor) << k;
            EXPECT_EQ(r.rotation, a.rotation) << k;
            EXPECT_EQ(r.at.x, a.at.x) << k;
            EXPECT_EQ(r.at.y, a.at.y) << k;
            ASSERT_EQ(r.points.size(), a.points.size()) << k;
            for (std::size_t j = 0; j < a.points.size(); ++j) {
                EXPECT_EQ(r.points[j].x, a.points[j].x) << k;
                EXPECT_EQ(r.points[j].y, a.points[j].y) << k;
            }
            EXPECT_EQ(r.box.min.x, a.box.min.x) << k;
            EXPECT_EQ(r.box.max.y, a.box.max.y) << k;
        }
    }
}

TEST_F(ViewTest, TheRepaintsListIsKeptUntilTheDrawingOrTheViewChanges) {
    // A line moved behind the engine's back (no edit noted) shows where it
    // was while the list is kept, and where it is once the entities are
    // read again; a pan or a zoom makes the list for the new view from the
    // entities as they were last read.
    Entity* line = doc.AddLine({10, 0, 0}, {20, 0, 0});
    // Gives the x of the line's first point as the list shows it, or -1 when the line is not in
    // the list. The line's real positions start at 10 and grow, so -1 cannot be mistaken for one.
    const auto shownat = [&] {
        for (const DisplayItem& item : view.shownlist())
            if (item.entity == line) return item.points.front().x;
        return -1.0;
    };
    const auto moved = [&](double x) {
        line->p1.x = x;
        line->p2.x = x + 10;
    };
    EXPECT_EQ(shownat(), 10);
    const DisplayItem* kept = view.shownlist().data();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool made;    // the list is made again
        bool reread;  // from the entities read again
    } steps[] = {
        {"nothing", [] {}, false, false},
        {"the pick state", [&] { view.Prompt("Select objects:"); }, false, false},
        {"an edit", [&] { line->Update(); }, true, true},
        {"a refresh", [&] { view.refresh(); }, true, true},
        {"a regen", [&] { view.Regen(); }, true, true},
        {"a pan", [&] { view.pan(1, 0); }, true, false},
        {"a zoom", [&] { view.zoomabout({500, 0, 0}, 0.8); }, true, false},
        {"a layer turned off and on", [&] { doc.layer("0")->on = false; }, true, true},
    };
    double x = 10;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        doc.layer("0")->on = true;
        const double before = shownat();
        // Read after shownat, so that a list still waiting to be made is counted before the step
        // and not blamed on it.
        const std::uint64_t makings = view.shownmakings();
        x += 5;
        moved(x);
        step.change();
        // Looking at the list while the layer is off makes it once without the line. Turning the
        // layer on again must then make it a second time, or the line would stay missing.
        if (std::string(step.what) == "a layer turned off and on") {
            EXPECT_EQ(shownat(), -1.0);
            doc.layer("0")->on = true;
        }
        EXPECT_EQ(shownat(), step.reread ? x : before);
        EXPECT_EQ(view.shownmakings() != makings, step.made);
        // The address is compared just for the steps that keep the list, since a list made again
        // may reuse the same storage. The counter above is what shows a new making.
        if (!step.made) {
            EXPECT_EQ(view.shownlist().data(), kept);
        }
        kept = view.shownlist().data();
    }
    EXPECT_TRUE(view.shownwhole());
    view.setdocument(nullptr, "");
    EXPECT_TRUE(view.shownlist().empty());
}

TEST(DrawingViewNone, PicksFailAtOnceWithoutAView) {
    // The test needs no view to be current. If one were left over from another test it stops here,
    // before a pick could wait on it.
    ASSERT_EQ(drawingview(), nullptr);
    Point3 at;
    EXPECT_THROW(pickpoint("Point"), Error);
    EXPECT_THROW(pickentity(at, "Entity"), Error);
    Document doc;
    SelectionSet& set = doc.AddSelectionSet("S");
    set.AddItems({doc.AddLine({0, 0, 0}, {1, 1, 0})});
    // Unlike the two picks above, this one does not throw without a view. It empties the set, so
    // the line put in beforehand must not pass for a selection.
    selectonscreen(set);
    EXPECT_EQ(set.Count(), 0);
}

TEST(CoordinateText, FeetAndInchesToTheSixteenth) {
    // 150.5 inches are 12 feet (144 inches) and 6.5 inches over. In the next case both feet and
    // whole inches are 0, and the minus sign must still be written.
    EXPECT_EQ(formatcoordinate(150.5, 4), "12'-6 1/2\"");
    EXPECT_EQ(formatcoordinate(-0.0625, 4), "-0'-0 1/16\"");
    EXPECT_EQ(formatcoordinate(2.5, 2), "2.5000");
}

}  // namespace
