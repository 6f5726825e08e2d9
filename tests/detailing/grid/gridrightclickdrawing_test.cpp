// The right-click commands on the drawing: drawing a line's bar, moving,
// blinking and erasing its callout, and colouring the callouts of every
// line with its F value. The screen hides only for picks in the drawing
// and always shows itself again.
#include <gtest/gtest.h>

#include "cad/bars/bardrawing.h"
#include "cad/entities/cadlines.h"
#include "cad/entities/cadtexts.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/picks/pointpicks.h"
#include "platform/drawing/drawing.h"
#include "support/barlinebuilder.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;
using Shown = testsupport::ScriptedUI::Shown;

constexpr int fcol = 1, cacol = 5, ccol = 6, codecol = 11, typcol = 21;

class RightClickDrawing : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        root.writefile("C/windows/media/tada.wav", "RIFF");  // the finished sound
        doc = &testsupport::openreleasedrawing(view);
    }
    std::vector<platform::Entity*> bars() const {
        std::vector<platform::Entity*> found;
        for (platform::Entity* e : doc->modelspace())
            if (e->kind == platform::EntityKind::Polyline2d) found.push_back(e);
        return found;
    }
    platform::Document* doc = nullptr;
    void TearDown() override {
        ShownBarlist::TearDown();
    }
    static std::vector<datafiles::Barline> plain(int32_t n) {
        std::vector<datafiles::Barline> v(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(96 + 4 * i);
        return v;
    }
    int sounds(const char* file) {
        int n = 0;
        for (const auto& s : ui.sounds()) n += s.ends_with(file);
        return n;
    }
    // A callout text of the call number in the drawing.
    platform::Entity* text(int32_t callno) {
        std::string handle;
        cad::cadaddtextat(0, 0, 10, 5.0 * callno, "CALLOUT", 1, callno, handle);
        return doc->modelspace().back();
    }
    // Hides and shows of the screen, in order ("H" and "S").
    std::string hideshow() {
        std::string seen;
        for (const auto& s : ui.shown())
            if (s.text == "CADfrmBarlst" && (s.type == Shown::Type::Hide || s.type == Shown::Type::Show))
                seen += s.type == Shown::Type::Hide ? "H" : "S";
        return seen;
    }
    // Each answer a click there; none an Esc.
    void picks(std::initializer_list<std::optional<std::pair<double, double>>> answers) {
        view.prompts.clear();
        for (const auto& a : answers) {
            if (a) view.click(a->first, a->second);
            else view.esc();
        }
    }
    testsupport::ScriptedView view;
};

TEST_F(RightClickDrawing, DrawTheBar) {
    auto v = plain(3);
    v[2].typ = "46A";
    load(v);
    // The empty row after the last line: the alert, nothing drawn.
    s().zgrid_RightClick(1, typcol, 4, 0, 0);
    EXPECT_EQ(sounds("chord.wav"), 1);
    EXPECT_TRUE(bars().empty());
    // A bend type without drawing data.
    ui.expectmsgbox("Bend Type 46A\r\n\r\nThis particular Bend type can not be drawn!", "Bend type can not be drawn",
                    platform::vbOK);
    s().zgrid_RightClick(1, typcol, 2, 0, 0);
    EXPECT_EQ(hideshow(), "");

    // A straight bar is drawn along its tag length (2-02, 660 mm).
    line(2).typ = "";
    picks({std::make_pair(1.0, 2.0), std::make_pair(5.0, 2.0)});
    ui.clearshown();
    ui.expectinputboxtitled("Draw bar in SECTION VIEW or 3D?", "");
    s().zgrid_RightClick(1, typcol, 2, 0, 0);
    ASSERT_EQ(bars().size(), 1u);
    // 660 mm, in inches, from the first point toward the second.
    const auto& drawn = bars()[0]->vertices;
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[0].x, 1, 1e-9);
    EXPECT_NEAR(drawn[1].x, 1 + 660 * 0.03937, 1e-9);
    EXPECT_NEAR(drawn[1].y, 2, 1e-9);
    EXPECT_EQ(view.prompts, std::vector<std::string>({"Draw Bar - Pick the (lower left) INSERTION POINT",
                                                                    "Draw Bar - Pick a ROTATION (alignment) POINT"}));
    EXPECT_EQ(hideshow(), "HS");
    EXPECT_FALSE(s().rightclickbusy);
    EXPECT_EQ(s().zgrid.activeRow(), 2);
    // An abandoned second pick: the alert, nothing drawn, the screen back.
    picks({std::make_pair(1.0, 2.0), std::nullopt});
    ui.clearshown();
    s().zgrid_RightClick(1, typcol, 2, 0, 0);
    EXPECT_EQ(bars().size(), 1u);
    EXPECT_EQ(sounds("chord.wav"), 1);
    EXPECT_EQ(hideshow(), "HS");
}

TEST_F(RightClickDrawing, MoveTheCallout) {
    auto v = plain(4);
    v[2].callno = 3;
    v[2].code = "RANG";
    v[2].calloutondrawing = -1;
    v[4].callno = 8;  // drawn only by the drawn-items record
    v[3].callno = 5;  // neither: nothing is asked
    load(v);
    s().zgrid_RightClick(1, codecol, 3, 0, 0);

    const std::string prompt =
        "This will move either the structure or the text callout (or both) in the drawing\r\n\r\n"
        "1) Move ALL callout drawing objects\r\n\r\n2) Move Just the Text callout\r\n\r\n"
        "3) Move all drawing objects, Except For the text callout\r\n\r\n\r\n"
        "Please enter your choice below (1-3)\r\n\r\n";
    const std::string caption = "Move RANG (Callout # 3 starting on Line 2)";
    // Out of range asks again; an unreadable answer keeps the one before; 0 ends.
    ui.expectinputbox(prompt, caption, "5");
    ui.expectinputbox(prompt, caption, "x");
    ui.expectinputbox(prompt, caption, "0");
    s().zgrid_RightClick(1, codecol, 2, 0, 0);
    EXPECT_EQ(hideshow(), "");
    EXPECT_EQ(ui.inputboxdefaults, std::vector<std::string>(3, "1"));

    // The callout's text and a line of its structure; only the text moves,
    // and the grid's move pauses afterwards.
    std::string handle;
    cad::cadaddtextat(0, 0, 20, 30, "1-#5", 1, 3, handle);
    bool status = false;
    cad::cadaddline(0, 0, 5, 0, status, 3, 0, cad::kindoutline);
    ui.expectinputbox(prompt, caption, "2");
    picks({std::make_pair(10.0, 10.0), std::make_pair(13.0, 6.0)});
    const double before = clock.now();
    s().zgrid_RightClick(1, codecol, 2, 0, 0);
    EXPECT_GE(clock.now() - before, 1.499 / 86400);
    for (platform::Entity* e : doc->modelspace()) {
        if (e->kind == platform::EntityKind::Text) {
            EXPECT_DOUBLE_EQ(e->p1.x, 23);
            EXPECT_DOUBLE_EQ(e->p1.y, 26);
        } else {
            EXPECT_DOUBLE_EQ(e->p1.x, 0);
        }
    }
    EXPECT_EQ(view.prompts, std::vector<std::string>({"Move Callout - Pick a BASE POINT",
                                                                    "Move Callout - Pick a DISPLACEMENT POINT"}));
    EXPECT_EQ(hideshow(), "HS");

    cad::Drawnitemrecord drawn;
    drawn.drawnstate[3] = -1;
    cad::setdrawnitem(8, drawn);
    ui.expectinputbox(prompt, "Move      (Callout # 8 starting on Line 4)", "3");
    picks({std::nullopt});
    ui.clearshown();
    s().zgrid_RightClick(1, codecol, 4, 0, 0);
    EXPECT_EQ(hideshow(), "HS");
}

TEST_F(RightClickDrawing, BlinkTheCallout) {
    auto v = plain(5);
    for (int i : {2, 3, 4}) v[static_cast<std::size_t>(i)].callno = 6;
    v[3].calloutondrawing = -1;
    v[5].callno = 7;
    load(v);
    platform::Entity* six = text(6);
    platform::Entity* seven = text(7);
    bool sixhidden = false, sevenhidden = false;
    ui.ondoevents = [&] {
        sixhidden |= !six->Visible;
        sevenhidden |= !seven->Visible;
    };
    s().zgrid_RightClick(1, cacol, 3, 0, 0);
    s().zgrid_RightClick(1, cacol, 5, 0, 0);  // not on the drawing
    s().zgrid_RightClick(1, cacol, 1, 0, 0);  // no callout
    ui.ondoevents = nullptr;
    EXPECT_TRUE(sixhidden);
    EXPECT_FALSE(sevenhidden);
    EXPECT_TRUE(six->Visible);
    EXPECT_EQ(ui.beeps(), 3);
    EXPECT_EQ(hideshow(), "HS");
    EXPECT_FALSE(s().rightclickbusy);
}

TEST_F(RightClickDrawing, ColourByFValue) {
    auto v = plain(5);
    v[1] = BarlineBuilder(v[1]).fab("A1");
    v[1].callno = 3;
    v[2] = BarlineBuilder(v[2]).fab("A1");  // no call number
    v[4] = BarlineBuilder(v[4]).fab("a1");
    v[4].callno = 9;
    v[5] = BarlineBuilder(v[5]).fab("B");
    v[5].callno = 5;
    load(v);
    platform::Entity* three = text(3);
    platform::Entity* nine = text(9);
    platform::Entity* five = text(5);
    // A blank F field asks nothing.
    s().zgrid_RightClick(1, fcol, 3, 0, 0);
    EXPECT_EQ(sounds("tada.wav"), 0);

    const std::string title = "Color F Field value A1";
    const std::string question =
        "Color the drawing objects for all lines with F field = A1\r\n\r\n\r\n1=Red\r\n\r\n2=Yellow\r\n\r\n"
        "3=Green\r\n\r\n4=Cyan\r\n\r\n5=Blue\r\n\r\n6=Magenta\r\n\r\n"
        "7=White/Black (depending on background)\r\n\r\nLeave box empty if you don't want to color objects"
        "\r\n\r\n\r\nPlease Enter your choice below (1-7, or empty):\r\n\r\n";
    ui.expectinputbox(question, title, "9");
    ui.expectinputbox(question, title, " 2 ");
    s().zgrid_RightClick(1, fcol, 1, 0, 0);
    EXPECT_EQ(sounds("chord.wav"), 1);  // the answer out of range
    EXPECT_EQ(std::make_tuple(three->color, nine->color, five->color), std::make_tuple(2, 2, 256));
    // An empty answer refreshes the callouts and colours nothing.
    for (platform::Entity* e : {three, nine, five}) e->clearupdated();
    ui.expectinputbox(question, title, "");
    s().zgrid_RightClick(1, fcol, 1, 0, 0);
    EXPECT_EQ(std::make_tuple(three->color, nine->color, five->color), std::make_tuple(2, 2, 256));
    EXPECT_EQ(std::make_tuple(three->updated(), nine->updated(), five->updated()), std::make_tuple(true, true, false));
    EXPECT_EQ(sounds("tada.wav"), 2);
}

TEST_F(RightClickDrawing, EraseTheTextCallout) {
    auto v = plain(6);
    for (int i : {2, 3, 4}) {
        v[static_cast<std::size_t>(i)].callno = 4;
        v[static_cast<std::size_t>(i)].calloutondrawing = -1;
    }
    v[1].callno = 9;
    v[1].calloutondrawing = -1;
    v[5].callno = 2;
    load(v);
    cad::Drawnitemrecord r;
    r.drawnformat = 6;
    cad::setdrawnitem(4, r);
    const std::string question = "TEXT Callout # 4\r\n\r\nERASE from the drawing?\r\n\r\n";
    ui.expectmsgbox(question, "Erase text Callout", platform::vbCancel);
    s().zgrid_RightClick(1, ccol, 3, 0, 0);
    EXPECT_EQ(cad::drawnitem(4).drawnformat, 6);

    // Three plain lines, the highest call number 9: each gets its own above it.
    ui.expectmsgbox(question, "Erase text Callout", platform::vbOK);
    ui.expectmsgbox("TEXT Callout # 4 has just been ERASED from the drawing.", "Text Callout Erased", platform::vbOK);
    s().zgrid_RightClick(1, ccol, 3, 0, 0);
    // The text callout is erased and its format forgotten.
    EXPECT_EQ(cad::drawnitem(4).drawnformat, 0);
    EXPECT_EQ(line(2).callno, 10);
    EXPECT_EQ(line(3).callno, 11);
    EXPECT_EQ(line(4).callno, 12);
    for (int i : {2, 3, 4}) EXPECT_EQ(line(i).calloutondrawing, 0);
    EXPECT_EQ(s().zgrid.GetText(ccol, 3), s().linecelltext(3, ccol));

    // A one-line callout keeps its number.
    ui.expectmsgbox("TEXT Callout # 9\r\n\r\nERASE from the drawing?\r\n\r\n", "Erase text Callout", platform::vbOK);
    ui.expectmsgboxtitled("Text Callout Erased");
    s().zgrid_RightClick(1, ccol, 1, 0, 0);
    EXPECT_EQ(line(1).callno, 9);
    EXPECT_EQ(line(1).calloutondrawing, 0);

    // No call number: the alert, nothing asked.
    s().zgrid_RightClick(1, ccol, 6, 0, 0);
    EXPECT_EQ(sounds("chord.wav"), 1);
}

}  // namespace
