// Row entry of the bend-type, labor, coating and size cells: the S and T
// shortcuts, the type of the line above, the bend-type sheet, the warning
// before dimensions are erased, the refused codes, the lengths picked in
// the drawing for a size ending in P, and the materials list.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/bars/bendtypesheet.h"
#include "cad/picks/picksource.h"
#include "cad/picks/pointpicks.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/drawing/drawing.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"
#include "support/scriptedview.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
using testsupport::cadpref;
using testsupport::setting;

const std::string crlf = "\r\n";

// Both form events are emptied, so showing the form does none of their work. The fixture calls the
// setup steps it needs itself, in its own order.
class Screen : public detailing::CADfrmBarlst {
protected:
    void Form_Load() override {}
    void Form_Activate() override {}
};

// Each test gets a fresh screen on a temporary root. The usual path is load, which replaces the
// bar list, then enter, which puts text in one cell and applies it. The tests then read the stored
// line through line and typ, and the boxes and sounds through ui.
class FieldEntry : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        screen = std::make_unique<Screen>();
        // An empty hook, so a call to it during a test does nothing.
        screen->endrun = [] {};
        screen->fcncodelist();
        screen->setupgrid();
        screen->Show();
        // The function input grid, when it opens, is left at once.
        ui.ondoevents = [this] {
            auto& g = s().zgridfcn;
            // Events are also pumped while the row grid has the focus. Without both conditions
            // those passes would be counted as openings too.
            if (!g.visible() || s().activeControl() != &g) return;
            ++gridopenings;
            // Clicking the row grid's own active cell takes the focus away from the input grid
            // without moving to another row.
            s().zgrid.usercellclick(s().zgrid.activeCol(), s().zgrid.activeRow());
        };
        // The erase warning is off by default, so a test that replaces a type meets no unexpected
        // box. Tests of the warning switch it to Y themselves.
        cadpref(98, "N");
    }
    void TearDown() override {
        // The handler captures this fixture and dereferences screen, so it has to go before the
        // screen is destroyed.
        ui.ondoevents = nullptr;
        screen.reset();
        AppTest::TearDown();
    }
    detailing::CADfrmBarlst& s() { return *screen; }
    // Line numbers start at 1 and index the list directly. Element 0 is a filler.
    Barline& line(int32_t i) { return s().barlist()[static_cast<std::size_t>(i)]; }

    // Three #5 lines of 10 feet, line 2 replaced when given.
    void load(const Barline& second = BarlineBuilder().qty(2).size("#5").taglen(480).cutlen(480)) {
        std::vector<Barline> v(4);
        for (int i = 1; i <= 3; ++i) v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480).cutlen(480);
        v[2] = second;
        s().barlist() = v;
        int32_t last = 3;
        // The list was replaced behind the screen's back, so the total, the line numbers and the
        // shown page are brought up to date before any cell is touched.
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
    }
    void type(int32_t i, int col, const std::string& text) {
        s().zgrid.SetActiveCell(col, s().gridrowforline(i));
        s().currentgridrow = s().gridrowforline(i);
        s().zgrid.usertype(text + "\r");
    }
    // Sets the cell's text and applies it, as the grid does for a changed cell.
    void enter(int32_t i, int col, const std::string& text) {
        s().zgrid.SetActiveCell(col, s().gridrowforline(i));
        // The text must be in the cell before the change is applied, since the call below is given
        // only the line and the column.
        s().zgrid.SetText(col, s().gridrowforline(i), text);
        s().aroweditedperformallchanges(i, col);
    }
    // The raw field can carry nulls. They are trimmed so that a blank type compares equal to an
    // empty string.
    std::string typ(int32_t i) { return app::trimnulls(line(i).typ.raw()); }
    // The dimensions land in dim[1] and dim[2]. Together they make 72, far from the tag length 288
    // and the cut length 280, so a length that was kept can be told from one worked out again.
    static Barline bent(const char* type) {
        return BarlineBuilder().qty(2).size("#5").type(type).dim('A', 24).dim('B', 48).taglen(288).cutlen(280);
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<Screen> screen;
    int gridopenings = 0;
};

// ---------------------------------------------------------------- bend types

TEST_F(FieldEntry, BendTypeShortcutsAndTheTypeAbove) {
    // A leading 5 becomes S and a leading 6 becomes T when the rest is a type that has the
    // shortcut: 510 gives S10, but 513 and 60 stay as typed. "6 2" does not match because of its
    // blank, so it ends as 62 and not as T2.
    struct Case {
        int32_t line;
        const char* typed;
        const char* want;
    } cases[] = {
        {2, "51", "S1"},  {2, "62", "T2"},   {2, "510", "S10"}, {2, "519", "S19"}, {2, "617", "T17"},
        {2, "51A", "S1A"}, {2, "513", "513"}, {2, "60", "60"},   {2, "6", "6"},     {2, "s1", "S1"},
        {2, "6 2", "62"},   // blanks go after the shortcut test
        {2, ".", "17"},     // the type of line 1
        {1, ".", ""},       // nothing above: the point is cleaned away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        load();
        line(1).typ = "17";
        enter(c.line, 21, c.typed);
        EXPECT_EQ(typ(c.line), c.want);
    }
}

TEST_F(FieldEntry, BendTypeChangeErasesDimensionsAndDecidesTheLengths) {
    // The same type in other letters is no change of the cell: no
    // question, and the line stays as it was.
    cadpref(98, "Y");
    load(bent("S1"));
    enter(2, 21, "s1");
    EXPECT_EQ(typ(2), "S1");
    EXPECT_EQ(line(2).dim[2], 48);

    // A typed tag length stays with settings line 181, else it is computed.
    for (const char* s181 : {"Y", "N"}) {
        SCOPED_TRACE(s181);
        setting(181, s181);
        cadpref(98, "N");
        Barline l = bent("2");
        // The flag starts at -1 and is expected to end at 1 or 0, so either result shows that the
        // type change set it.
        l.taglenentered = -1;
        load(l);
        enter(2, 21, "17");
        EXPECT_EQ(line(2).taglenentered, std::string(s181) == "Y" ? 1 : 0);
    }

    // FB with settings line 337: both lengths stay as typed.
    setting(337, "Y");
    load(bent("2"));
    s().markcheckpending = false;
    enter(2, 21, "fb");
    EXPECT_EQ(typ(2), "FB");
    EXPECT_EQ(line(2).taglenentered, 1);
    EXPECT_EQ(line(2).cutlenentered, 1);
    EXPECT_EQ(line(2).taglen, 288);
    // Keeping the lengths does not spare the dimensions: they are erased as for another type.
    EXPECT_EQ(line(2).dim[2], 0);
}

TEST_F(FieldEntry, WarningBeforeATypeWithDimensionsIsReplaced) {
    cadpref(98, "Y");
    const std::string title = "Warning: You are about to change this bend type from 2 to 17";
    const std::string prompt =
        title + crlf + crlf + "Careful: If you answer Yes, the bend type will be changed and bend dimensions erased!";

    // Answering No must leave the type and both dimensions exactly as loaded.
    load(bent("2"));
    ui.expectmsgbox(prompt, title, platform::vbNo);
    enter(2, 21, "17");
    ui.verify();
    EXPECT_EQ(typ(2), "2");
    EXPECT_EQ(line(2).dim[1], 24);
    EXPECT_EQ(line(2).dim[2], 48);
    // The second button of a Yes/No box is No, so pressing Enter by habit keeps the bar.
    EXPECT_EQ(ui.shown().back().style, platform::vbYesNo + platform::vbCritical + platform::vbDefaultButton2);

    load(bent("2"));
    ui.expectmsgbox(prompt, title, platform::vbYes);
    enter(2, 21, "17");
    ui.verify();
    EXPECT_EQ(typ(2), "17");

    // Never asked on the first or last line, in estimating mode, without
    // line 98, over a blank type or without dimensions.
    struct Case {
        const char* what;
        std::function<void()> setup;
        int32_t line;
    } cases[] = {
        {"first line", [&] { s().barlist()[1] = bent("2"); }, 1},
        {"last line", [&] { s().barlist()[3] = bent("2"); }, 3},
        {"estimating", [] { app::state().core.modeestimating = true; }, 2},
        {"line 98", [] { cadpref(98, "N"); }, 2},
        {"blank type", [&] { line(2).typ = ""; }, 2},
        {"no dimensions", [&] { line(2).dim = {}; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The preference and the estimating mode outlive a case, so both are put back before the
        // next one.
        cadpref(98, "Y");
        app::state().core.modeestimating = false;
        load(bent("2"));
        // This has to follow load, which replaces the whole list and would wipe out the changes
        // made to its lines.
        c.setup();
        enter(c.line, 21, "17");
        EXPECT_EQ(typ(c.line), "17");
    }
    app::state().core.modeestimating = false;
}

TEST_F(FieldEntry, BendTypeFromTheSheet) {
    // Closed without a choice: an empty type, the dimensions as they were.
    cad::chosenbendtype() = "9";
    // The form is unloaded without setting a choice. The 9 left in the shared variable beforehand
    // must not be taken as the answer.
    ui.onmodal("frmZZprintbendtypes", [](platform::Form& f) { f.Unload(); });
    load(bent("2"));
    enter(2, 21, "?");
    EXPECT_EQ(typ(2), "");
    EXPECT_EQ(line(2).dim[1], 24);
    EXPECT_EQ(line(2).dim[2], 48);
    EXPECT_EQ(ui.modalforms().back(), "frmZZprintbendtypes");

    // A picture chosen: as if typed.
    ui.onmodal("frmZZprintbendtypes", [](platform::Form& f) {
        // The sheet hands its choice over through this shared variable. The text then goes through
        // the same shortcut as typed text, so 51 arrives as S1 and the old dimensions are erased.
        cad::chosenbendtype() = "51";
        f.Hide();
    });
    load(bent("2"));
    enter(2, 21, "?");
    EXPECT_EQ(typ(2), "S1");
    EXPECT_EQ(line(2).dim[1], 0);
}

// ---------------------------------------------------------------- field checks

TEST_F(FieldEntry, UnknownCodesAreRefusedAndTheCursorStays) {
    struct Case {
        int col;
        const char* typed;
        // A size code is quoted padded to 12 characters: ZZ9 is followed by nine blanks, and an
        // empty entry shows as twelve.
        std::string prompt;
        std::string title;
        // A function rather than a reference, because load replaces the list after this table is
        // built.
        std::function<std::string()> field;
    } cases[] = {
        {2, "XYZ", "Labor Code XYZ Not Found", "", [&] { return line(2).lab.raw(); }},
        {3, "Q", "Q is Not a Valid EP Field entry" + crlf + crlf + "Please correct this entry!", "Q is Invalid",
         [&] { return line(2).ep.raw(); }},
        {16, "", "Material Code " + std::string(12, ' ') + " Not Found", "", [&] { return line(2).szgr.raw(); }},
        {16, "ZZ9", "Material Code ZZ9" + std::string(9, ' ') + " Not Found", "",
         [&] { return line(2).szgr.raw(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        load();
        // Cleared first, so that a true value afterwards can only come from this entry.
        s().cancelnextleave = false;
        const int sounds = static_cast<int>(ui.sounds().size());
        ui.expectmsgbox(c.prompt, c.title, platform::vbOK);
        enter(2, c.col, c.typed);
        ui.verify();
        // The refused code is not stored, and the old value does not come back either: the size
        // cell held #5 and ends blank.
        EXPECT_TRUE(app::isblank(c.field()));
        EXPECT_TRUE(s().cancelnextleave);
        EXPECT_EQ(static_cast<int>(ui.sounds().size()), sounds + 1);
    }

    // Blank labor and coating codes are accepted; a known coating too.
    load();
    enter(2, 2, "");
    enter(2, 3, "ga");
    EXPECT_EQ(line(2).ep.text(), "GA");
}

TEST_F(FieldEntry, KeyCodeBecomesItsMaterialsName) {
    auto& table = app::state().core.materialtable;
    // Row 0 of the table is skipped, as in the other lists that count from 1.
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i].mat6.text() == "#6") table[i].keycode = "K6";
    load();
    enter(2, 16, "k6");
    EXPECT_EQ(line(2).szgr.text(), "#6");
    // The name replaces the key code in the visible cell as well as in the stored line.
    EXPECT_EQ(app::trimnulls(s().zgrid.GetText(16, s().gridrowforline(2))), "#6");
}

TEST_F(FieldEntry, SizeChangeRecomputesABentLinesTypedCutLength) {
    Barline l = bent("2");
    // 999 does not fit the dimensions, so it is easy to see whether the typed length survived. The
    // size change must clear the typed flag and compute a new length.
    l.cutlen = 999;
    l.cutlenentered = -1;
    load(l);
    enter(2, 16, "#6");
    EXPECT_EQ(line(2).cutlenentered, 0);
    EXPECT_GT(line(2).cutlen, 0);
    EXPECT_NE(line(2).cutlen, 999);
}

// ---------------------------------------------------------------- picks

TEST_F(FieldEntry, SizeWithPTakesTheLengthPickedInTheDrawing) {
    const double pi = std::acos(-1.0);
    const std::string entityprompt =
        "Pick either a Line, or an Arc or Circle, or LwPolyline or Polyline (Straight or Arc) - (for 2 points, "
        "left click on nothing)";
    testsupport::ScriptedView view;
    platform::Document& doc = testsupport::openreleasedrawing(view);
    // The window covers every entity drawn below, while the later click at 500, 500 falls outside
    // it.
    view.ZoomWindow({-130, -130, 0}, {130, 130, 0});
    using Draw = std::function<platform::Entity*()>;
    struct Case {
        const char* what;
        Draw draw;  // through (0, 0), where it is clicked
        // Lengths are in quarter inches, after the inches lose their fraction. The circle of
        // radius 10 measures 62.83 inches, which becomes 62, then 248. A straight bar carries this
        // as its tag length, a curved one in dim[2].
        int32_t taglen;
        const char* typ;  // "" straight
        // The radius in quarter inches, stored in dim[12]: 24 inches gives 96.
        int32_t r;
    } cases[] = {
        // Whole inches (settings line 15).
        {"line", [&] { return doc.AddLine({0, 0, 0}, {120, 0, 0}); }, 480, "", 0},
        {"circle", [&] { return doc.AddCircle({-10, 0, 0}, 10); }, 248, "", 0},
        // An arc under half its circle is type 9, the larger ones 37.
        {"quarter arc", [&] { return doc.AddArc({-24, 0, 0}, 24, 0, pi / 2); }, 148, "9", 96},
        {"three-quarter arc", [&] { return doc.AddArc({-24, 0, 0}, 24, 0, 1.5 * pi); }, 452, "37", 96},
        {"half circle arc", [&] { return doc.AddArc({-24, 0, 0}, 24, 0, pi); }, 300, "9", 96},  // the fraction dropped
        {"straight polyline", [&] { return doc.AddLightWeightPolyline({{0, 0}, {60, 0}}); }, 240, "", 0},
        {"half circle polyline", [&] { return doc.AddLightWeightPolyline({{0, 0, 0, 1}, {48, 0}}); }, 300, "9", 96},
        // 270 degrees of radius 24 over a chord of 24 times the square root of 2.
        {"large polyline arc",
         [&] { return doc.AddLightWeightPolyline({{0, 0, 0, std::tan(1.5 * pi / 4)}, {24 * std::sqrt(2.0), 0}}); },
         452, "37", 96},
        // Radius 30 over a chord of 48: 55.6 inches along the arc.
        {"shallow polyline", [&] { return doc.AddPolyline2d({{0, 0, 0, 0.5}, {48, 0}}); }, 220, "9", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        // Every case draws through the same point, so an entity left from the previous one could
        // be hit by the click instead.
        for (platform::Entity* e : doc.modelspace()) e->Delete();
        c.draw();
        // The click is queued beforehand because the pick runs inside enter, which does not return
        // until it is over.
        view.click(0, 0);
        enter(2, 16, "#6p");
        EXPECT_TRUE(view.queueempty());
        EXPECT_EQ(line(2).szgr.text(), "#6");
        EXPECT_EQ(typ(2), c.typ);
        if (*c.typ) {
            EXPECT_EQ(line(2).dim[2], c.taglen);
            EXPECT_EQ(line(2).dim[12], c.r);
        } else {
            EXPECT_EQ(line(2).taglen, c.taglen);
        }
    }
    EXPECT_EQ(view.prompts.back(), entityprompt);

    // Nothing picked and no retry: two points.
    load();
    ui.expectmsgbox("Entity not selected. Try again to pick?" + crlf + crlf + "(If you want to pick 2 points, click NO)", "Pick Entity",
                    platform::vbNo);
    // The entity pick clicks on nothing in the drawing window.
    view.prompts.clear();
    // The first click misses and brings up the box. After No, the other two are the points, 48
    // inches apart, which gives 192.
    view.click(500, 500).click(10, 10).click(10, 58);
    enter(2, 16, "#4P");
    ui.verify();
    EXPECT_EQ(line(2).szgr.text(), "#4");
    EXPECT_EQ(line(2).taglen, 192);
    EXPECT_EQ(view.prompts, (std::vector<std::string>{entityprompt,
                                                      "Pick the First of your 2 points",
                                                      "Pick the Second of your 2 points"}));

    // The first point abandoned: the length stays.
    load();
    ui.expectmsgbox("Entity not selected. Try again to pick?" + crlf + crlf + "(If you want to pick 2 points, click NO)", "Pick Entity",
                    platform::vbNo);
    // Escape ends the first point prompt. The size without its P is still taken, but the line
    // keeps its 480.
    view.click(500, 500).esc();
    enter(2, 16, "#4P");
    EXPECT_EQ(line(2).taglen, 480);
    EXPECT_EQ(line(2).szgr.text(), "#4");
}

// ---------------------------------------------------------------- materials list

class MaterialsList : public FieldEntry {
protected:
    void SetUp() override {
        // The base comes first because it sets up the state whose size table is replaced here.
        FieldEntry::SetUp();
        auto& core = app::state().core;
        // Row 0 is a filler and is not listed, so seven rows give six entries. The names mix plain
        // numbers, a # prefix and grades to exercise the matching by beginning.
        core.sizetable = {{}, {"", "5", "five"}, {"", "#4", "four"}, {"", "5GR60", "five grade 60"},
                          {"", "4GR40", "four grade 40"}, {"", "5S", "smooth"}, {"", "#6", "six"}};
        core.sizetableloaded = true;
        core.sizetablefrommaterials = false;
    }
    std::vector<std::string> items() {
        std::vector<std::string> out;
        for (int i = 0; i < s().lstMats.listCount(); ++i) out.push_back(s().lstMats.list(i));
        return out;
    }
};

TEST_F(MaterialsList, ListsTheRowsThatBeginWithTheTypedText) {
    s().zgrid.SetActiveCell(16, 2);
    s().Zmatlistrebuildandshow("");
    EXPECT_EQ(items().size(), 6u);
    EXPECT_EQ(items()[0], "5      | five");
    EXPECT_TRUE(s().lstMats.visible());
    EXPECT_EQ(s().lstMats.listIndex(), 0);

    // The leading blank is ignored. Matching is on the start of the name, so #4 and 4GR40 drop out
    // while 5GR60 and 5S stay.
    s().Zmatlistrebuildandshow(" 5");
    EXPECT_EQ(items(), (std::vector<std::string>{"5      | five", "5GR60  | five grade 60", "5S     | smooth"}));
    s().Zmatlistrebuildandshow("4g");
    EXPECT_EQ(items(), (std::vector<std::string>{"4GR40  | four grade 40"}));
    s().Zmatlistrebuildandshow("9");
    // With no match the list is emptied and nothing is selected, yet it stays on screen.
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(s().lstMats.listIndex(), -1);
    EXPECT_TRUE(s().lstMats.visible());

    // Placed under the active row, as wide as the longest name needs.
    s().Zmatlistrebuildandshow("5");
    // The 2 is the active row set at the top of the test: 5 * 1.98 - 2.41 is 7.49, times 144 gives
    // 1079 twips after rounding.
    EXPECT_EQ(s().lstMats.top(), std::lround(((2 + 3) * 1.98 - 2.41) * 144));
    EXPECT_EQ(s().lstMats.left(), 5429);
    // The 5 matches the five characters of 5GR60, and the height below allows 288 twips for each
    // of the three entries.
    EXPECT_EQ(s().lstMats.width(), std::lround((5 * 1.9 + 2) * 144));
    EXPECT_EQ(s().lstMats.height(), 3 * 288);
}

TEST_F(MaterialsList, LongListStopsAboveTheDisplaysBottom) {
    auto& table = app::state().core.sizetable;
    table.assign(1, {});
    for (int i = 1; i <= 40; ++i) table.push_back({"", "5X" + std::to_string(i), "x"});
    s().zgrid.SetActiveCell(16, 20);
    s().Zmatlistrebuildandshow("5");
    EXPECT_EQ(s().lstMats.listCount(), 40);
    // Forty entries at 288 twips would need 11520, more than fits below row 20. The bottom edge is
    // held 360 twips above the screen's end, and all forty entries remain in the list.
    EXPECT_EQ(s().lstMats.top() + s().lstMats.height(), ui.screenheighttwips - 360);
}

TEST_F(MaterialsList, EntryFormatOfLongNames) {
    app::state().core.sizetable = {{}, {"", "ABCDEFGHIJK", "long"}};
    s().Zmatlistrebuildandshow("");
    // The name fills nine places and the bar overwrites the eighth: ABCDEFGHI becomes ABCDEFG|I,
    // followed directly by the description. Shorter names are padded, which is why they show a
    // blank after the bar.
    EXPECT_EQ(items(), (std::vector<std::string>{"ABCDEFG|Ilong"}));
}

TEST_F(MaterialsList, KeysInTheSizeCellShowItAndAClickFillsTheSize) {
    setting(162, "Y");
    load();
    s().zgrid.SetActiveCell(16, s().gridrowforline(2));
    // The key handler receives just the key, so the text it filters by has to be in the cell
    // already.
    s().zgrid.SetText(16, s().gridrowforline(2), "#");
    int key = '#';
    s().zgrid_KeyUp(key, 0);
    EXPECT_TRUE(s().lstMats.visible());
    EXPECT_EQ(items(), (std::vector<std::string>{"#4     | four", "#6     | six"}));

    // The size typed so far is completed from the selected entry.
    enter(2, 16, "#");
    // Both #4 and #6 begin with the typed text; the first entry is the selected one and wins.
    EXPECT_EQ(line(2).szgr.text(), "#4");

    // A click on the list for a blank cell takes the entry.
    s().Zmatlistrebuildandshow("#6");
    s().lstMats.onMouseDown(1, 0, 0, 0);
    EXPECT_TRUE(s().matlistclicked);
    // A blank size is refused otherwise. The click flag makes the entry take the selected row
    // instead, and it is used up by doing so.
    enter(2, 16, "");
    EXPECT_EQ(line(2).szgr.text(), "#6");
    EXPECT_FALSE(s().matlistclicked);
}

}  // namespace

namespace {

TEST_F(MaterialsList, SizeChosenForAFunctionLineClearsItsStockAndLap) {
    setting(162, "Y");
    struct Case {
        const char* code;
        bool reopened;
    } cases[] = {{"LINE", true}, {"PANL", false}, {"RANG", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        load(BarlineBuilder().code(c.code).size("#5"));
        // These give the positions of the stock and lap inputs for the line's code, with 0 meaning
        // that the code has no such input.
        int16_t stock = s().Zgridfcncodestockorlapptr(2, true), lap = s().Zgridfcncodestockorlapptr(2, false);
        if (c.reopened) {
            ASSERT_GT(stock, 0);
            ASSERT_GT(lap, 0);
        }
        // Slots of the inputs that would hold them, for the codes without.
        if (!stock) stock = 5;
        if (!lap) lap = 6;
        // Both slots are filled with recognisable values, so that clearing them and leaving them
        // alone give different results.
        line(2).dfinputs[static_cast<std::size_t>(stock)] = 2400;
        line(2).dfinputs[static_cast<std::size_t>(lap)] = 120;
        gridopenings = 0;
        s().Zmatlistrebuildandshow("#6");
        s().lstMats.onMouseDown(1, 0, 0, 0);
        enter(2, 16, "");
        EXPECT_EQ(line(2).szgr.text(), "#6");
        // For LINE a new size makes the old stock and lap void, so both go to 0 and the input grid
        // opens once to ask again. For PANL and RANG the inputs stay and no grid opens.
        EXPECT_EQ(line(2).dfinputs[static_cast<std::size_t>(stock)], c.reopened ? 0 : 2400);
        EXPECT_EQ(line(2).dfinputs[static_cast<std::size_t>(lap)], c.reopened ? 0 : 120);
        EXPECT_EQ(gridopenings, c.reopened ? 1 : 0);
    }
}

}  // namespace
