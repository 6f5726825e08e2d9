// Drawing a callout again when its lines change: at the place and with the
// choices its drawn-item record saved, where a moved main text now stands
// (boxed callouts), a detailing callout's line texts rewritten in place,
// lines about to be deleted left out (the leader kept), and every callout
// redone after the length mode was reversed. What is drawn is read back
// from the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/state/state.h"
#include "cad/callouts/drawing/calloutdrawing.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/callouts/file/calloutfile.h"
#include "cad/callouts/drawing/calloutredo.h"
#include "cad/entities/cadlines.h"
#include "cad/families/familytest.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/takeoff/structuredrawing.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

// A test sets up lines and a saved record with callout(), lets redo() draw from them, then changes
// lines, record or drawing and redoes again. The results are read from the drawing through the
// links between texts and call numbers.
class CalloutRedo : public testsupport::FamilyTest {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        cad::caddoc()->ActiveTextStyle().setHeight(1);
        app::state().settings.calloutfolder = "C:\\ACAD\\";
        // The folder that calloutfolder names, made under the test root so that the callout text
        // file has a place to be written.
        root.makefolder("C/ACAD");
        screen.Show();
        list.assign(14, Barline{});
        for (std::size_t i = 1; i < list.size(); ++i)
            list[i] = testsupport::BarlineBuilder().qty(static_cast<int32_t>(i)).size("#5").taglen(480).cutlen(480);
    }
    void TearDown() override {
        // The form goes before the base fixture takes down what it was shown in.
        screen.Unload();
        FamilyTest::TearDown();
    }
    // Lines first to last under the call number, its callout saved as drawn
    // at (x, y) in the format, straight bars taken.
    void callout(int16_t callno, int32_t first, int32_t last, int16_t format, bool boxes, double x = 100,
                 double y = 50) {
        for (int32_t i = first; i <= last; ++i) list[static_cast<std::size_t>(i)].callno = callno;
        // Nothing is drawn here. The record replaces the old one whole, handles included, so the
        // first redo finds a place and choices but no entities to erase.
        cad::Drawnitemrecord r;
        r.calloutdrawn = -1;
        r.drawnx = x;
        r.drawny = y;
        r.drawnformat = format;
        // Flags in the record are numbers, with -1 for true.
        r.drawnopts[1] = boxes ? -1 : 0;
        r.drawnopts[5] = r.drawnopts[6] = -1;
        cad::setdrawnitem(callno, r);
    }
    void redo(int32_t callno, int32_t line = 0, int32_t fcncallno = 0) {
        // The order differs from the helper's: the function line's call number comes before the
        // line, so redo(0, 0, 6) passes 6 as fcncallno.
        cad::CADeraseandredocallout(on, callno, fcncallno, line, true, true);
    }
    // The live texts linked to the call number, in drawing order.
    std::vector<platform::Entity*> texts(int32_t callno) const {
        std::vector<platform::Entity*> found;
        const auto& extras = app::state().cad.extras;
        // The drawing's entities lead and the extras follow, so a record whose text has been
        // erased matches nothing. Within one callout the order is that of its lines, which lets
        // tests take texts(4)[1] for the second line.
        for (platform::Entity* e : of(platform::EntityKind::Text))
            for (std::size_t k = 1; k < extras.size(); ++k) {
                // The handle in a record can carry nulls at its end and would not equal the
                // entity's own handle without the trim.
                const cad::Extrasrecord r = cad::unpackextras(extras[k]);
                if (r.extraline == callno && app::trimnulls(r.handle) == e->handle()) found.push_back(e);
            }
        return found;
    }
    // Equal handles before and after a redo mean the same entities rewritten; new handles mean
    // erased and drawn again.
    std::vector<std::string> handles(int32_t callno) const {
        std::vector<std::string> h;
        for (platform::Entity* e : texts(callno)) h.push_back(e->handle());
        return h;
    }
    platform::Entity* byhandle(const std::string& handle) const {
        for (platform::Entity* e : doc->modelspace())
            if (e->handle() == app::trimnulls(handle)) return e;
        return nullptr;
    }
    bool contains(const platform::Entity* e, const std::string& part) const {
        // A missing entity counts as not containing the text, so a failed lookup fails the check
        // without a crash.
        return e && e->text.find(part) != std::string::npos;
    }

    platform::Form screen{"CADfrmBarlst"};
    std::vector<Barline> list, dwork;
    std::vector<int32_t> picked;
    // Starts true so that a redo can be seen to clear it.
    bool running = true;
    int focused = 0;
    // Declared last because members are initialised in the order of declaration and this one is
    // built from the lists and flags above.
    cad::Redoscreen on{screen, list, dwork, picked, running, false, false, nullptr, [this] { ++focused; }};
};

// The first redo has just the saved record to go by and fills in its handles; the second one
// erases through them and draws the changed lines at the same place.
TEST_F(CalloutRedo, RedrawnAtItsPlaceWithItsChoices) {
    callout(4, 5, 8, 6, false);
    redo(4);
    EXPECT_FALSE(running);
    const auto drawn = texts(4);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_DOUBLE_EQ(drawn[0]->p1.x, 100);
    EXPECT_TRUE(contains(drawn[0], "5"));
    const cad::Drawnitemrecord r = cad::drawnitem(4);
    EXPECT_EQ(r.drawnformat, 6);
    // handle2 names the main text, the first one drawn for the callout.
    EXPECT_EQ(app::trimnulls(r.handle2), drawn[0]->handle());
    EXPECT_DOUBLE_EQ(r.drawnx, 100);
    EXPECT_DOUBLE_EQ(r.drawny, 50);

    // Again: the old texts go, new ones take their place.
    list[6].qty = 42;
    const auto before = handles(4);
    redo(4);
    const auto after = texts(4);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_TRUE(contains(after[1], "42"));
    for (const std::string& h : before) EXPECT_EQ(byhandle(h), nullptr) << h;
    const auto saved = readback("redo.dxf");
    EXPECT_EQ(saved["errors"], 0);
}

// The callout is first drawn the way the command does it, through the callout text file and
// inserttextcallout, and then redone. Boxes and a heading shift the texts against the insertion
// point, so each mix of the two is tried.
TEST_F(CalloutRedo, ARedrawLandsWhereTheCommandDrewIt) {
    struct Case {
        bool boxes;
        const char* heading;
    } cases[] = {{true, ""}, {true, "WALL"}, {false, ""}, {false, "WALL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.boxes ? "boxes " : "") + c.heading);
        clear();
        // Without this the record from the case before would still stand under call number 4.
        app::state().cad.drawnitems.clear();
        for (int i = 5; i <= 8; ++i) list[static_cast<std::size_t>(i)].callno = 4;
        auto& ch = app::state().cad;
        ch.calloutformat = 7;
        ch.calloutdrawboxes = c.boxes;
        ch.calloutheading = c.heading;
        ch.calloutstraight = ch.calloutbent = true;
        ch.calloutfirstline = 5;
        ch.calloutlastline = 8;
        std::vector<int32_t> callnos{0};
        cad::Calloutfileresult result;
        // This writes the file and fills callnos, both of which inserttextcallout below relies on,
        // so it has to come first.
        cad::CADcreatecallouttxtfile(screen, list, false, result, callnos, picked);
        ASSERT_TRUE(result.tfsuccess);
        cad::Calloutscreen drawon{screen, list, 5};
        double x = 100, y = 50;
        bool newpick = false;
        std::vector<std::array<std::string, 2>> laps;
        cad::inserttextcallout(drawon, x, y, callnos, true, newpick, false, 0, false, laps);
        const auto places = [&] {
            std::vector<std::pair<double, double>> p;
            for (platform::Entity* e : texts(4)) p.push_back({r4(e->p1.x), r4(e->p1.y)});
            // Sorted, so that the places are compared and not the order in which the texts were
            // drawn.
            std::sort(p.begin(), p.end());
            return p;
        };
        const auto drawn = places();
        ASSERT_FALSE(drawn.empty());
        redo(4);
        EXPECT_EQ(places(), drawn);
        // The second redo starts from the record the first one saved, so a shift that adds up from
        // redo to redo would show here.
        redo(4);
        EXPECT_EQ(places(), drawn);
    }
}

// After everything is moved by (10, 5), the record still says (100, 50). A boxed callout follows
// its main text to (110, 55); one without boxes goes back to the place in the record.
TEST_F(CalloutRedo, AMovedMainTextTakesABoxedCalloutWithIt) {
    struct Case {
        bool boxes;
        const char* heading;
        double wantx, wanty;
    } cases[] = {{true, "", 110, 55}, {true, "WALL", 110, 55}, {false, "", 100, 50}, {false, "WALL", 100, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.boxes ? "boxes " : "") + c.heading);
        clear();
        app::state().cad.extras.clear();
        callout(4, 5, 8, 7, c.boxes);
        cad::Drawnitemrecord heading = cad::drawnitem(4);
        // The heading is read from the record on a redo, so it is stored there and not in the
        // current choices.
        heading.drawntext = c.heading;
        cad::setdrawnitem(4, heading);
        redo(4);
        const cad::Drawnitemrecord drawn = cad::drawnitem(4);
        platform::Entity* main = byhandle(drawn.handle2);
        ASSERT_NE(main, nullptr);
        // The main text need not stand at the insertion point itself, so the checks below compare
        // shifts: x0 + 110 - 100 is ten to the right of where it was.
        const double x0 = main->p1.x, y0 = main->p1.y;
        for (platform::Entity* e : doc->modelspace()) e->Move({0, 0, 0}, {10, 5, 0});
        redo(4);
        const cad::Drawnitemrecord again = cad::drawnitem(4);
        EXPECT_DOUBLE_EQ(again.drawnx, c.wantx);
        EXPECT_DOUBLE_EQ(again.drawny, c.wanty);
        platform::Entity* moved = byhandle(again.handle2);
        ASSERT_NE(moved, nullptr);
        EXPECT_DOUBLE_EQ(moved->p1.x, x0 + c.wantx - 100);
        EXPECT_DOUBLE_EQ(moved->p1.y, y0 + c.wanty - 50);
    }
}

// The REQ column or cadopt011 makes a format 6 callout keep its text entities and have their
// wording changed. With neither, the whole callout is erased and drawn again, even when each
// line's text was asked for.
TEST_F(CalloutRedo, ADetailingCalloutsLineTextsInPlace) {
    struct Case {
        const char* what;
        bool reqcolumn, opt011, eachline;
        bool wantinplace;
    } cases[] = {
        {"REQ column", true, false, false, true},
        {"preference line 11", false, true, false, true},
        {"neither: drawn again whole", false, false, false, false},
        {"each line, neither: drawn again whole", false, false, true, false},
        {"each line", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        app::state().cad.extras.clear();
        for (int i = 5; i <= 8; ++i) list[static_cast<std::size_t>(i)].qty = i;
        app::state().cad.reqcolumn = false;
        cad::cadsettings().cadopt011 = false;
        callout(4, 5, 8, 6, false);
        redo(4);
        const auto before = handles(4);
        ASSERT_EQ(before.size(), 4u);
        // Set after the first drawing, so that every case starts from the same four texts and
        // differs in the redo alone.
        app::state().cad.reqcolumn = c.reqcolumn;
        cad::cadsettings().cadopt011 = c.opt011;
        list[6].qty = 31;
        list[7].qty = 37;
        on.redoeachlinetext = c.eachline;
        redo(4, 6);
        on.redoeachlinetext = false;
        const auto after = texts(4);
        ASSERT_EQ(after.size(), 4u);
        EXPECT_EQ(handles(4) == before, c.wantinplace);
        EXPECT_TRUE(contains(after[1], "31"));
        // Line 7 only with every line (or when the callout is drawn again).
        EXPECT_EQ(contains(after[2], "37"), c.eachline || !c.wantinplace);
    }
}

// Four cases in a row on one drawing: no call number, no format to draw in, a foreign line inside
// the span, and the documentation-only choice left on.
TEST_F(CalloutRedo, NothingRedrawnOrErasedWrongly) {
    // A call number below 1 only gives the grid the focus.
    redo(0);
    EXPECT_EQ(focused, 1);
    EXPECT_TRUE(of(platform::EntityKind::Text).empty());

    // Format 0: erased, not drawn again.
    callout(4, 5, 8, 6, false);
    redo(4);
    cad::Drawnitemrecord r = cad::drawnitem(4);
    // The format decides whether anything is drawn after the erasing; 0 stands for none.
    r.drawnformat = 0;
    cad::setdrawnitem(4, r);
    redo(4);
    EXPECT_TRUE(texts(4).empty());

    // Another callout whose line lies among this one's keeps its texts, and
    // the redraw stays tied to its lines after a documentation-only callout.
    callout(4, 5, 8, 6, false);
    callout(9, 7, 7, 6, false, 200, 50);
    redo(9);
    const auto nine = handles(9);
    ASSERT_EQ(nine.size(), 1u);
    redo(4);
    EXPECT_NE(byhandle(nine[0]), nullptr);
    app::state().cad.calloutdoconly = true;
    const auto before = texts(4).size();
    redo(4);
    // texts() finds a text through its link to the call number, so texts drawn without links would
    // be missing from this count.
    EXPECT_EQ(texts(4).size(), before);
    // The redo must leave the user's own choice as it found it.
    EXPECT_TRUE(app::state().cad.calloutdoconly);
    app::state().cad.calloutdoconly = false;
}

// A bend type that cannot be drawn gives a message, and the record keeps its format, so the
// callout can be redone once the type is changed.
TEST_F(CalloutRedo, ASingleBarThatCannotBeDrawn) {
    list[3] = testsupport::BarlineBuilder().qty(1).size("#5").type("99").callno(6);
    cad::Drawnitemrecord r;
    r.drawnformat = 11;
    cad::setdrawnitem(6, r);
    // The box must be announced before the redo that raises it. One is announced, for the first of
    // the two redos.
    ui.expectmsgbox("Bend Type 99\r\n\r\nThis particular Bend type can not be drawn!", "Bend type can not be drawn",
                    platform::vbOK);
    redo(6);
    EXPECT_EQ(cad::drawnitem(6).drawnformat, 11);
    // A function line's redo finds no single bar there.
    redo(0, 0, 6);
    // Reached as a function line's call number, the record loses its format of 11.
    EXPECT_EQ(cad::drawnitem(6).drawnformat, 0);
}

TEST_F(CalloutRedo, DeletedLinesLeaveTheCallout) {
    struct Case {
        int32_t first, last;
        std::vector<int32_t> wantqty;  // lines 8 to 12
        std::size_t wanttexts, wantleaders;
    } cases[] = {
        {10, 12, {8, 9, -1, -1, -1}, 2, 1},
        {8, 12, {8, 9, 10, 11, 12}, 0, 0},
        {6, 9, {-1, -1, 10, 11, 12}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        clear();
        app::state().cad.extras.clear();
        // The marks of -1 from the case before have to go before the lines are used again.
        for (int i = 1; i <= 13; ++i) list[static_cast<std::size_t>(i)].qty = i;
        callout(4, 8, 12, 6, false);
        redo(4);
        // The leader the user drew for it: the redraw draws none, so it stays.
        std::vector<cad::Leaderpoint> points{{90, 40}, {60, 20}};
        cad::cadadddimension(points, 4, 1, 0.75, false, cad::kindcallout);
        cad::deletecalloutsfromdrawingorredoforlines(on, c.first, c.last);
        std::vector<int32_t> qty;
        for (int i = 8; i <= 12; ++i) qty.push_back(list[static_cast<std::size_t>(i)].qty);
        EXPECT_EQ(qty, c.wantqty);
        EXPECT_EQ(texts(4).size(), c.wanttexts);
        EXPECT_EQ(of(platform::EntityKind::Leader).size(), c.wantleaders);
        // The format is still in the record, even in the case where every line of the callout
        // goes.
        EXPECT_EQ(cad::drawnitem(4).drawnformat, 6);
        for (platform::Entity* e : of(platform::EntityKind::Leader)) e->Delete();
    }
}

// The saved place is in drawnvalues 3 and 4, held valid by drawnstate 3. The redo draws the
// outline from the line's inputs at that place and puts the new handle in the record.
TEST_F(CalloutRedo, AFunctionLinesStructureDrawnAgain) {
    // Line 8 a circle of 40 inches across under call number 4, its outline
    // drawn at (10, 20) by the row entry.
    list[8] = testsupport::BarlineBuilder().code("CIRC").callno(4);
    // 160 quarter inches are the 40 inches across, so the radius checked below is 20.
    list[8].dfinputs[1] = 160;
    cad::Drawnitemrecord r;
    r.drawnstate[3] = -1;
    r.drawnvalues[3] = 10;
    r.drawnvalues[4] = 20;
    cad::setdrawnitem(4, r);
    std::shared_ptr<cad::Pickentity> old;
    cad::drawstructure(10, 20, 0, list[8], old, 0);
    ASSERT_TRUE(old);
    const std::string oldhandle = old->Handle();
    // The redo finds the outline to erase through handle1, so the handle has to be in the record
    // before the call.
    r.handle1 = oldhandle;
    cad::setdrawnitem(4, r);
    // Moved in the drawing meanwhile: the record's place counts.
    for (platform::Entity* e : of(platform::EntityKind::Circle)) e->Move({0, 0, 0}, {5, 5, 0});

    cad::CADeraseandredocallout(on, 4, 4, 0, false, false);
    const auto circles = of(platform::EntityKind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NE(circles[0]->handle(), oldhandle);
    // The circle was moved by (5, 5), yet the new one stands at the recorded (10, 20) and not at
    // (15, 25).
    EXPECT_EQ(circles[0]->p1.x, 10);
    EXPECT_EQ(circles[0]->p1.y, 20);
    EXPECT_EQ(circles[0]->radius, 20);
    EXPECT_EQ(app::trimnulls(cad::drawnitem(4).handle1), circles[0]->handle());
    EXPECT_NE(cad::drawnitem(4).drawnstate[3], 0);

    // Its lines all deleted: everything drawn for it goes and its record
    // is cleared.
    cad::deletecalloutsfromdrawingorredoforlines(on, 8, 8);
    EXPECT_TRUE(of(platform::EntityKind::Circle).empty());
    EXPECT_TRUE(app::isblank(cad::drawnitem(4).handle1));
    EXPECT_EQ(cad::drawnitem(4).drawnstate[3], 0);
}

// The range line is the only line at first. The redo takes its bars off the outline again, hands
// them over through dwork and insertarraylines, and then draws one callout for the range line and
// its new bars together.
TEST_F(CalloutRedo, ARangeTakenOffAgainJoinsItsCallout) {
    // A range over a drawn 120 x 60 rectangle, alone under call number 7,
    // its note shown; its bars were taken off that outline before.
    cad::cadsettings().cadopt015 = 1;
    cad::cadsettings().cadopt016 = 0;
    const auto outline =
        cad::pickentityfrom(*doc->AddLightWeightPolyline({{0, 0}, {120, 0}, {120, 60}, {0, 60}}, true), {0, 0, 0});
    list.assign(2, Barline{});
    list[1] = testsupport::BarlineBuilder().code("RANG").size("5").note("SLAB BARS").callno(7);
    for (auto [k, v] : std::vector<std::pair<int, int32_t>>{{1, 48}, {2, 2880}, {10, 2880}, {3, 120}, {12, 8}})
        list[1].dfinputs[static_cast<std::size_t>(k)] = v;
    callout(7, 1, 1, 6, false);
    // Read back and added to, because callout() has just stored the place, the format and the
    // choices that the redo needs.
    cad::Drawnitemrecord r = cad::drawnitem(7);
    r.drawnopts[3] = -1;
    r.drawnvalue5 = -1;
    r.drawnpicked = -1;
    r.handle1 = outline->Handle();
    cad::setdrawnitem(7, r);
    on.insertarraylines = [this](int32_t at) {
        // Entry 0 of dwork is unused like that of the list, so the new lines start at 1; they go
        // in before position at.
        list.insert(list.begin() + at, dwork.begin() + 1, dwork.end());
    };
    cad::CADeraseandredocallout(on, 0, 7, 0, true, false);
    ASSERT_GT(list.size(), 2u);
    std::size_t lines = 0;
    // The inserted lines must carry call number 7 as well, for the count of texts below is
    // compared with this one.
    for (std::size_t i = 1; i < list.size(); ++i) lines += list[i].callno == 7;
    // One text per line: the note drawn from the range line alone is gone.
    const auto drawn = texts(7);
    std::size_t notes = 0;
    for (platform::Entity* e : drawn) notes += contains(e, "SLAB BARS");
    EXPECT_EQ(notes, 1u);
    // The takeoff's own run texts lie elsewhere.
    std::size_t atplace = 0;
    for (platform::Entity* e : drawn) atplace += e->p1.x == 100;
    // The callout's texts share the saved x of 100, which tells them from the run texts linked to
    // the same call number.
    EXPECT_EQ(atplace, lines);
    // The working lines are emptied once they are in the list, so a later redo cannot insert them
    // twice.
    EXPECT_TRUE(dwork.empty());
    EXPECT_TRUE(app::isblank(app::state().cad.rangruncounttext));
}

// One detailing callout and one boxed one are switched to metric and back. The lines' 480 quarter
// inches read 10-00 in feet and inches, so that text must go and come back.
TEST_F(CalloutRedo, ReversedLengthModeRedoesEveryCallout) {
    app::state().cad.cadlengthimperial = true;
    callout(4, 1, 3, 6, false);
    callout(5, 5, 6, 7, true, 200, 50);
    redo(4);
    redo(5);
    // Less the three texts of callout 4, this leaves those of the boxed callout 5.
    const std::size_t tablecount = of(platform::EntityKind::Text).size() - 3;
    on.lengthmodeswitched = true;
    cad::switchcallsimperialtofrommetric(on, true);
    const auto detail = texts(4);
    ASSERT_EQ(detail.size(), 3u);
    for (platform::Entity* e : detail) EXPECT_FALSE(contains(e, "10-00")) << e->text;
    // The boxed callout is drawn again with as many texts as before: none left over from the old
    // one and none missing.
    EXPECT_EQ(of(platform::EntityKind::Text).size() - 3, tablecount);
    on.lengthmodeswitched = false;
    cad::switchcallsimperialtofrommetric(on, false);
    for (platform::Entity* e : texts(4)) EXPECT_TRUE(contains(e, "10-00")) << e->text;
}

}  // namespace
