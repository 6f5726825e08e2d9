// A function code typed into the Code column of a row, headless: the code
// completed, the warning before a bar line is converted, the refusal
// inside a function group, a spiral's bar count, the size prompt with its
// pick suffixes (a RANG pick given up leaves the line as it was), and the
// line handed to the input grid whose generated lines follow it in the
// list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "cad/connection/cadconnection.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/takeoff/structuredrawing.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/inputs/fcninputs.h"
#include "platform/drawing/drawing.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

const std::string crlf = "\r\n";

// An outline from (0, 0), where the tests click it.
platform::Entity* outline(platform::Document& doc, double width, double height, bool closed = true, double x = 0) {
    return doc.AddLightWeightPolyline({{x, 0}, {x + width, 0}, {x + width, height}, {x, height}}, closed);
}

class Screen : public detailing::CADfrmBarlst {
protected:
    void Form_Load() override {}
    void Form_Activate() override {}
};

class RowFunctionCode : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        screen = std::make_unique<Screen>();
        screen->endrun = [] {};
        screen->fcncodelist();
        screen->setupgrid();
        screen->Show();
        // The input grid, when it opens, is filled by fill (or left as it is).
        ui.ondoevents = [this] {
            if (!g().visible() || s().activeControl() != &g()) return;
            ++gridopenings;
            if (fill) fill();
            if (g().visible() && s().activeControl() == &g()) leave();
        };
    }
    void TearDown() override {
        ui.ondoevents = nullptr;
        view.reset();
        screen.reset();
        AppTest::TearDown();
    }
    detailing::CADfrmBarlst& s() { return *screen; }
    platform::Grid& g() { return screen->zgridfcn; }
    Barline& line(int32_t i) { return s().barlist()[static_cast<std::size_t>(i)]; }
    int32_t lines() { return static_cast<int32_t>(s().barlist().size()) - 1; }

    // Lines 1 to n: quantity = line number, #5, 10 feet; then the changes.
    void load(int32_t n, std::vector<std::pair<int32_t, Barline>> changes = {}) {
        std::vector<Barline> list(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            list[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480).cutlen(480);
        for (auto& [i, l] : changes) list[static_cast<std::size_t>(i)] = l;
        s().barlist() = list;
        int32_t last = n;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
    }
    void typecode(int32_t i, const std::string& text) {
        s().zgrid.SetActiveCell(11, s().gridrowforline(i));
        s().zgrid.usertype(text + "\r");
    }
    void typeinput(int col, const std::string& text) {
        g().SetActiveCell(col, 1);
        g().usertype(text + "\r");
    }
    void leave() { s().zgrid.usercellclick(s().zgrid.activeCol(), s().zgrid.activeRow()); }

    static std::string sizeprompt(const std::string& family, const std::vector<std::string>& suffixlines) {
        std::string p = "Size/Grade needs to be entered now." + crlf + crlf + "Please Enter Bar Size Below:" + crlf + crlf;
        if (!family.empty()) p += family + crlf + crlf;
        for (const auto& l : suffixlines) p += l + crlf;
        return p;
    }
    static std::vector<std::string> pickordraw() {
        return {"Add P to Pick An Entity, example 5P", "Add PD to Pick An Entity and Draw bars, example 11PD",
                "Add D to Draw Structure, example 3D", "Add DD to Draw Structure and Draw bars, example 4DD"};
    }
    static std::string lineprompt() { return sizeprompt("", pickordraw()); }
    static std::string rangprompt() {
        return sizeprompt("For RANG, this is the size of the bars running L-R (HORZ)",
                          {"RANG: You will Pick a Polyline, bars will be Drawn", "",
                           "Add PO to Pick Opgs to ignore (bars run thru), ex 4PO"});
    }

    // The release drawing, shown in a scripted view, emptied.
    platform::Document& drawing() {
        if (!view) {
            view.emplace();
            testsupport::openreleasedrawing(*view);
            view->ZoomWindow({-10, -10, 0}, {490, 250, 0});
        }
        platform::Document& doc = *cad::activedrawing();
        for (platform::Entity* e : doc.modelspace()) e->Delete();
        return doc;
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<Screen> screen;
    int gridopenings = 0;
    std::function<void()> fill;
    std::optional<testsupport::ScriptedView> view;
};

TEST_F(RowFunctionCode, LineTypedOnARowOpensTheInputGridAndItsLinesFollowIt) {
    load(6, {{5, Barline{}}});
    ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5");
    fill = [&] {
        typeinput(1, "20-0");
        typeinput(6, "4");
        typeinput(13, "Y");
    };
    typecode(5, "line");
    EXPECT_EQ(gridopenings, 1);
    EXPECT_EQ(s().fcncomputations, 1);
    EXPECT_EQ(line(5).code.text(), "LINE");
    EXPECT_EQ(line(5).szgr.text(), "#5");
    EXPECT_EQ(line(5).dfinputs[1], 960);
    EXPECT_EQ(s().rowentryindex, 5);
    ASSERT_EQ(lines(), 7);
    // The generated lines come right after the function line, in its group.
    EXPECT_GT(line(6).functiongroup, 0);
    EXPECT_EQ(line(6).functiongroup, line(5).functiongroup);
    EXPECT_EQ(line(6).callno, line(5).callno);
    EXPECT_EQ(line(6).szgr.text(), "#5");
    EXPECT_EQ(line(7).qty, 6);  // the old line 6 follows them
    EXPECT_FALSE(s().leavinglinebusy);
}

TEST_F(RowFunctionCode, ConvertingABarLineAsksFirst) {
    const std::string question = "Careful: If you answer Yes, the barline will be erased!";
    const std::string title = "Barline is about to be changed to a function code or comment";
    struct Case {
        const char* what;
        int32_t at;
        const char* typed;
        const char* kind;  // nullptr: nothing asked
    } cases[] = {
        {"middle line to LINE", 3, "LINE", "Function"},
        {"middle line to a comment", 3, "C", "Comment"},
        {"first line", 1, "LINE", nullptr},
        {"last line", 5, "LINE", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(5);
        gridopenings = 0;
        if (c.kind)
            ui.expectmsgbox(std::string("Warning: You are about to convert this valid bar line into a ") + c.kind +
                                " code line!" + crlf + crlf + question,
                            title, platform::vbNo);
        typecode(c.at, c.typed);
        ui.verify();
        if (c.kind) {
            // No: the line stays the bar line it was.
            EXPECT_TRUE(line(c.at).code.isblank());
            EXPECT_EQ(line(c.at).qty, c.at);
            EXPECT_EQ(line(c.at).szgr.text(), "#5");
            EXPECT_EQ(gridopenings, 0);
        } else {
            EXPECT_EQ(line(c.at).code.text(), "LINE");
            EXPECT_EQ(gridopenings, 1);  // its size is known: straight to its inputs
        }
    }
    // Answered No, the warning's style asks with No as the default.
    EXPECT_THAT(ui.msgboxstyles(title),
                testing::AllOf(testing::Not(testing::IsEmpty()),
                               testing::Each(platform::vbYesNo + platform::vbCritical + platform::vbDefaultButton2)));
}

TEST_F(RowFunctionCode, MoveAndCopyWordsAreNoCode) {
    load(4);
    // They move or copy lines (cancelled here).
    ui.expectinputbox("Enter start line, end line to Copy (separate with comma)" + crlf +
                          "OR enter just a line number, if only 1 line" + crlf + crlf +
                          "For MULTIPLE COPIES, in the box enter only: MC" + crlf + crlf +
                          "Add REV to reverse the order of the lines as they are copied",
                      "")
        .expectinputbox("Enter start line, end line to Move (separate with comma)" + crlf +
                            "OR enter just a line number, if only 1 line",
                        "");
    typecode(3, "'c");
    typecode(2, "'M");
    ui.verify();
    EXPECT_TRUE(line(3).code.isblank());
    EXPECT_TRUE(line(2).code.isblank());
}

TEST_F(RowFunctionCode, NoFunctionCodeInsideAnotherGroup) {
    struct Case {
        int16_t above, below;
        bool refused;
    } cases[] = {{7, 7, true}, {7, 8, false}, {7, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.above) + "/" + std::to_string(c.below));
        load(6, {{4, BarlineBuilder().qty(4).size("#5").functiongroup(c.above)},
                 {5, Barline{}},
                 {6, BarlineBuilder().qty(6).size("#5").functiongroup(c.below)}});
        gridopenings = 0;
        if (c.refused)
            ui.expectmsgbox("Function code is not allowed in the middle of another function group!",
                            "Function code not allowed here", platform::vbOK);
        else
            ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "");
        typecode(5, "LINE");
        ui.verify();
        EXPECT_EQ(line(5).code.isblank(), c.refused);
        EXPECT_EQ(gridopenings, 0);
    }
}

TEST_F(RowFunctionCode, SpiralAsksItsBarCount) {
    struct Case {
        const char* answer;
        int32_t qty;
    } cases[] = {{"abc", 0}, {"40000", 0}, {"", 0}, {"12", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        load(3, {{2, Barline{}}});
        gridopenings = 0;
        ui.expectinputbox("SPRL Enter quantity of bars", "Detailing Functions", c.answer);
        if (c.qty) ui.expectinputbox(sizeprompt("", {}), "Detailing Function: SPRL", "");
        typecode(2, "SPRL");
        ui.verify();
        EXPECT_EQ(line(2).qty, c.qty);
        EXPECT_EQ(line(2).code.text(), "SPRL");
        EXPECT_EQ(gridopenings, 0);
    }
}

TEST_F(RowFunctionCode, SizePromptAndItsSuffixes) {
    struct Box {
        bool message;
        std::string text;  // a size answer, or a message
    };
    struct Case {
        const char* code;
        std::string prompt;
        std::vector<Box> boxes;
        const char* size;  // the size afterwards
        int openings;
        const char* suffix;  // pickedstructure when the input grid opened
    } cases[] = {
        // No drawing is open: the pick misses, and No ends it.
        {"LINE",
         lineprompt(),
         {{false, "#5p"}, {true, "Entity not selected. Try again to pick?\r\n\r\n(If you want to pick 2 points, click NO)"}},
         "#5",
         1,
         "P"},
        {"LINE", lineprompt(), {{false, "#5"}}, "#5", 1, ""},
        {"LINE", lineprompt(), {{false, "P"}, {true, "Material Code P Not Found"}, {false, ""}}, "", 0, ""},
        {"LINE", lineprompt(), {{false, "XX"}, {true, "Material Code XX Not Found"}, {false, ""}}, "", 0, ""},
        {"LINE", lineprompt(), {{false, ""}}, "", 0, ""},
        {"MESH",
         sizeprompt("For MESH, sheets/rolls, examples are: SW2.1   RW1.4", {"Add P to Pick a Polyline, example SW2.1P"}),
         {{false, "#5D"},
          {true, "D: this is Not Valid for code: MESH"},
          {false, "#5P"},
          {true, "MESH polyline not selected. Try again to pick?"}},
         "#5",
         1,
         "P"},
        {"VARY", sizeprompt("", {"Add D to Draw Structure, example 3D", "Add DD to Draw Structure and Draw bars, example 4DD"}),
         // No point picked to draw at: said, and No leaves it undrawn.
         {{false, "#5PD"},
          {true, "PD: this is Not Valid for code: VARY"},
          {false, "#5DD"},
          {true, "Line 2: the VARY structure and its bars were NOT drawn,\r\nsince no point was picked to draw it at."
                 "\r\n\r\nPick the point now?"}},
         "#5",
         1,
         "DD"},
        {"GRID", sizeprompt("For GRID, this is the size of the bars Each Way", pickordraw()), {{false, "#5"}}, "#5", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.boxes.front().text);
        load(3, {{2, Barline{}}});
        gridopenings = 0;
        std::string suffix = "-";
        fill = [&] { suffix = app::state().detailing.pickedstructure; };
        for (const Box& b : c.boxes) {
            if (b.message)
                ui.expectmsgbox(b.text, b.text.ends_with("?") ? platform::vbNo : platform::vbOK);
            else
                ui.expectinputbox(c.prompt, std::string("Detailing Function: ") + c.code, b.text);
        }
        typecode(2, c.code);
        ui.verify();
        EXPECT_EQ(line(2).code.text(), c.code);
        EXPECT_EQ(line(2).szgr.text(), c.size);
        EXPECT_EQ(gridopenings, c.openings);
        if (c.openings) {
            EXPECT_EQ(suffix, c.suffix);
        }
    }
}

// A metric job's bars have no size 5: the examples name bars of its series.
TEST_F(RowFunctionCode, SizePromptExamplesAreSizesOfTheJob) {
    const std::vector<std::string> soft = {
        "Add P to Pick An Entity, example 16P", "Add PD to Pick An Entity and Draw bars, example 36PD",
        "Add D to Draw Structure, example 10D", "Add DD to Draw Structure and Draw bars, example 13DD"};
    const std::vector<std::string> hard = {
        "Add P to Pick An Entity, example 15P", "Add PD to Pick An Entity and Draw bars, example 35PD",
        "Add D to Draw Structure, example 10D", "Add DD to Draw Structure and Draw bars, example 10DD"};
    const auto rang = [](const char* size) {
        return sizeprompt("For RANG, this is the size of the bars running L-R (HORZ)",
                          {"RANG: You will Pick a Polyline, bars will be Drawn", "",
                           std::string("Add PO to Pick Opgs to ignore (bars run thru), ex ") + size + "PO"});
    };
    const struct {
        const char* sizes;
        const char* code;
        std::string prompt;
    } cases[] = {{"I", "LINE", lineprompt()},
                 {"I", "RANG", rangprompt()},
                 {"S", "LINE", sizeprompt("", soft)},
                 {"S", "RANG", rang("13")},
                 {"S", "VARY", sizeprompt("", {soft[2], soft[3]})},
                 {"H", "GRID", sizeprompt("For GRID, this is the size of the bars Each Way", hard)},
                 {"H", "RANG", rang("10")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sizes) + " " + c.code);
        auto& job = app::state().core.currentjob;
        job.szish = c.sizes;
        job.lenim = std::string(c.sizes) == "I" ? "I" : "M";
        app::setunitmodes();
        load(3, {{2, Barline{}}});
        ui.expectinputbox(c.prompt, std::string("Detailing Function: ") + c.code, "");
        typecode(2, c.code);
        ui.verify();
    }
}

TEST_F(RowFunctionCode, StructureCodesAskNoSize) {
    load(3, {{2, Barline{}}});
    // The first panel of the list: only a drawn panel could initialise it.
    ui.expectinputbox(crlf + crlf +
                          "To initialize the Panel width, length, and openings from a pre-drawn panel, type the letter "
                          "P below",
                      "PANL Initialization", "");
    ui.expectinputbox("The Panel ID number is currently empty.\r\n\r\nEnter the New Panel ID number below:",
                      "Enter New Panel ID number (6 characters maximum)", "W1");
    typecode(2, "PANL");
    EXPECT_EQ(line(2).code.text(), "PANL");
    EXPECT_TRUE(line(2).szgr.isblank());
    EXPECT_EQ(line(2).commentexpanded.raw().substr(42, 6), "W1    ");
    EXPECT_EQ(gridopenings, 1);
}

TEST_F(RowFunctionCode, RangSizeIsPickedAndDrawn) {
    // Nothing picked (Esc, then No to another try): the takeoff ends with
    // the line as it was, on an empty line and on the new row below the
    // last line, which goes again.
    for (const int32_t at : {2, 4}) {
        SCOPED_TRACE(at);
        load(3, {{2, Barline{}}});
        const std::vector<Barline> before = s().barlist();
        ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "#4");
        ui.expectmsgbox("RANG entity not selected. Try again to pick?", platform::vbNo);
        ui.expectmsgbox("Range Function: you must pick a structure", platform::vbOK);
        typecode(at, "RANG");
        ui.verify();
        EXPECT_EQ(gridopenings, 0);
        EXPECT_EQ(s().barlist(), before);
        EXPECT_EQ(app::trimnulls(s().zgrid.GetText(11, s().gridrowforline(at))), "");
        EXPECT_TRUE(app::state().detailing.pickedstructure.empty());
    }

    // A closed outline 10 by 10 feet: 4 becomes 4PD for the pick, 4 after it.
    load(3, {{2, Barline{}}});
    outline(drawing(), 120, 120);
    view->click(60, 0);
    ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "#4");
    ui.expectmsgboxtitled("Line Not Computed");
    ui.expectmsgboxtitled("Line Not Computed");
    typecode(2, "RANG");
    ui.verify();
    EXPECT_EQ(view->prompts, std::vector<std::string>{"Pick the Structure for Range"});
    EXPECT_EQ(line(2).szgr.text(), "#4");
    EXPECT_EQ(gridopenings, 2);
    // The row entry is over: the pick is forgotten.
    EXPECT_EQ(app::state().cad.pickedentity, nullptr);
    EXPECT_TRUE(app::state().detailing.pickedstructure.empty());
}

TEST_F(RowFunctionCode, RangLinesFollowTheRangeLineInTheSavedList) {
    // A closed 10 by 5 feet outline, #5 at 12 both ways, stock 60 feet, lap
    // 30, clearance 2; like runs gathered, the run counts shown.
    testsupport::cadpref(15, "1");
    testsupport::cadpref(86, "Y");
    load(3, {{2, Barline{}}});
    outline(drawing(), 120, 60);
    view->click(60, 0);
    fill = [&] {
        for (auto [p, text] : std::vector<std::pair<int16_t, std::string>>{
                 {1, "1-00"}, {2, "60-00"}, {3, "2-06"}, {10, "60-00"}, {11, "2-06"}, {12, "0-02"}}) {
            int col = 0, row = 0;
            ASSERT_TRUE(functioncodes::fcninputcell(true, false, p, col, row));
            g().SetActiveCell(col, row);
            g().usertype(text + "\r");
        }
        // The closing answer, at the foot of the second column.
        g().SetActiveCell(4, 25);
        g().usertype("Y\r");
    };
    ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "5");
    ui.expectmsgbox("11 Vertical Runs\r\n\r\n\r\n6 Horizontal Runs\r\n", platform::vbOK);
    typecode(2, "RANG");
    ui.verify();
    EXPECT_TRUE(app::state().cad.rangruncounttext.empty());
    ASSERT_EQ(lines(), 5);
    EXPECT_EQ(line(5).qty, 3);  // the old line 3 follows them

    s().detfilename = datafiles::barlistpath("9001-1");
    s().savebarlst(false, false);
    std::vector<Barline> saved;
    datafiles::readbarlistlines(s().detfilename, saved, true);
    ASSERT_GE(saved.size(), 6u);
    EXPECT_EQ(saved[2].code.text(), "RANG");
    struct Expected {
        int32_t req, taglen;
        const char* codes;
    } expected[] = {{11, 224, "FVVVRN1#1"}, {6, 464, "FHHHRN12#1"}};
    for (int i = 0; i < 2; ++i) {
        const Barline& l = saved[static_cast<std::size_t>(3 + i)];
        EXPECT_EQ(l.qty, 1) << i;
        EXPECT_EQ(l.req, expected[i].req) << i;
        EXPECT_EQ(l.taglen, expected[i].taglen) << i;
        EXPECT_EQ(l.structure.text(), expected[i].codes) << i;
        EXPECT_EQ(l.callno, saved[2].callno) << i;
        EXPECT_EQ(l.functiongroup, saved[2].functiongroup) << i;
    }
    EXPECT_GT(saved[3].functiongroup, 0);
}

// ---------------------------------------------------------------- structures from the drawing

TEST_F(RowFunctionCode, RangOutlineChecks) {
    const std::string notclosed = "Range Function: this polyline is NOT CLOSED." + crlf + crlf +
                                  "Either CLOSE IT, and try again," + crlf + "--OR--" + crlf +
                                  "Pick a Different, valid structure," + crlf +
                                  "namely either a circle or a Closed lightweight polyline";
    const std::string toosmall = "Range Function: Polyline too small; please try again with a larger polyline";
    using Draw = std::function<platform::Entity*(platform::Document&)>;
    struct Case {
        const char* what;
        bool metric;
        Draw draw;  // from (0, 0)
        std::vector<std::string> messages;  // before the size is refused; none: accepted
        std::string told = {};              // an accepted outline's notice
    } cases[] = {
        {"closed", false, [](auto& d) { return outline(d, 120, 120); }, {}},
        {"open, closed by the program", false, [](auto& d) { return outline(d, 120, 120, false); }, {},
         "Range Function: this polyline was NOT CLOSED." + crlf + crlf +
             "DorozAZU has closed it (its last point is joined to its first)" + crlf +
             "and takes off the bars of the closed outline."},
        {"two vertices cannot be closed", false,
         [](auto& d) { return d.AddLightWeightPolyline({{0, 0}, {120, 120}}); }, {notclosed}},
        {"7.9 inches wide", false, [](auto& d) { return outline(d, 7.9, 120); }, {toosmall}},
        {"199 mm high", true, [](auto& d) { return outline(d, 5000, 199); }, {toosmall}},
        {"200 mm", true, [](auto& d) { return outline(d, 200, 200); }, {}},
        {"no circle or polyline", false, [](auto& d) { return d.AddPoint({0, 0, 0}); },
         {"Range Function: you must pick a valid structure (circle or lightweight polyline)", toosmall}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(3, {{2, Barline{}}});
        app::state().core.lengthimperial = !c.metric;
        gridopenings = 0;
        platform::Entity* picked = c.draw(drawing());
        view->click(0, 0);
        ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "#4");
        if (!c.told.empty()) ui.expectmsgbox(c.told, "Polyline Closed", platform::vbOK);
        for (const auto& m : c.messages) {
            if (m == toosmall) ui.expectmsgbox(m, "Structure too small", platform::vbOK);
            else ui.expectmsgbox(m, platform::vbOK);
        }
        if (!c.messages.empty()) {
            ui.expectmsgbox("Material Code  Not Found", platform::vbOK);
            ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "");
        } else {
            // Its inputs are left unanswered: the bars are not taken off,
            // also when they open again for it.
            ui.expectmsgboxtitled("Line Not Computed");
            ui.expectmsgboxtitled("Line Not Computed");
        }
        typecode(2, "RANG");
        ui.verify();
        EXPECT_EQ(gridopenings, c.messages.empty() ? 2 : 0);
        if (c.messages.empty()) {
            EXPECT_TRUE(picked->closed);
        }
    }
}

TEST_F(RowFunctionCode, RangOpenings) {
    const auto prompt = [](int i) {
        return "Opening " + std::to_string(i) + " Pick next Opening to ignore (bars run thru)";
    };
    // Twelve openings are kept; a thirteenth is never asked for.
    load(3, {{2, Barline{}}});
    platform::Document& doc = drawing();
    outline(doc, 120, 120);
    view->click(0, 0);
    std::vector<platform::Entity*> openings;
    for (int i = 1; i <= 13; ++i) {
        openings.push_back(outline(doc, 10, 10, true, 200 + 20 * i));
        // A thirteenth pick would find nothing queued and fail.
        if (i <= 12) view->click(200 + 20 * i, 0);
    }
    ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "#4po");
    // Its inputs open again for it, and are left again.
    ui.expectmsgboxtitled("Line Not Computed");
    ui.expectmsgboxtitled("Line Not Computed");
    typecode(2, "RANG");
    ui.verify();
    for (std::size_t i = 1; i <= 12; ++i)
        EXPECT_EQ(line(2).dim[i], static_cast<int32_t>(openings[i - 1]->handlenumber()));
    EXPECT_EQ(view->prompts.size(), 13u);
    EXPECT_EQ(view->prompts.back(), prompt(12));
    EXPECT_EQ(line(2).szgr.text(), "#4");

    // Nothing picked at the first prompt: no openings.
    load(3, {{2, Barline{}}});
    outline(drawing(), 120, 120);
    view->click(0, 0).esc();
    ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "#4PO");
    ui.expectmsgbox("No opening selected! " + crlf + crlf + prompt(1) + crlf + crlf + "Try again to pick?", prompt(1),
                    platform::vbNo);
    // Its inputs open again for it, and are left again.
    ui.expectmsgboxtitled("Line Not Computed");
    ui.expectmsgboxtitled("Line Not Computed");
    typecode(2, "RANG");
    ui.verify();
    for (std::size_t i = 1; i <= 12; ++i) EXPECT_EQ(line(2).dim[i], 0);
    EXPECT_EQ(gridopenings, 4);
}

TEST_F(RowFunctionCode, MeshOutlineReportsItsArea) {
    const std::string meshprompt =
        sizeprompt("For MESH, sheets/rolls, examples are: SW2.1   RW1.4", {"Add P to Pick a Polyline, example SW2.1P"});
    auto number = [](double v, const char* picture) {
        return app::trimnulls(app::formatvalue(app::numbertext(v), picture));
    };
    // 100 square feet with nothing inside: 10 feet each way.
    load(3, {{2, Barline{}}});
    outline(drawing(), 120, 120);
    view->click(0, 0);
    ui.expectinputbox(meshprompt, "Detailing Function: MESH", "#5P");
    ui.expectmsgbox("Outer Polyline Total sq ft = " + number(100, "########.##") + crlf +
                        "0 Enclosed Polylines, Total sq ft = " + number(0, "#######0.00") + crlf + crlf +
                        "Net Total sq ft = " + number(100, "########.##") + crlf + crlf +
                        "Suggested Length and Width Inputs are:" + app::trimnulls(app::lengthtotext(480)),
                    "MESH Polyline was Picked", platform::vbOK);
    typecode(2, "MESH");
    ui.verify();
    EXPECT_EQ(line(2).dfinputs[1], 480);
    EXPECT_EQ(line(2).dfinputs[2], 480);

    // Openings covering the whole outline: no report, no inputs. The
    // outline (five vertices, so no rectangle pre-fills the inputs), drawn
    // last, is the one clicked.
    load(3, {{2, Barline{}}});
    platform::Document& doc = drawing();
    outline(doc, 120, 120);
    doc.AddLightWeightPolyline({{0, 0}, {120, 0}, {120, 120}, {60, 120}, {0, 120}}, true);
    view->click(0, 0);
    ui.expectinputbox(meshprompt, "Detailing Function: MESH", "#5P");
    typecode(2, "MESH");
    ui.verify();
    EXPECT_EQ(line(2).dfinputs[1], 0);
}

// The last word on a structure not drawn for want of a computed line: how
// to draw it (the suffix after the size, or "its draw choice").
std::string notcomputed(const std::string& what, const std::string& suffix) {
    const std::string how = suffix.empty() ? std::string("with its draw choice") : "with " + suffix + " after its size";
    return "Line 2: the " + what + " NOT drawn," + crlf + "since the line has not been computed yet." + crlf + crlf +
           "To draw it, enter the line again " + how + "," + crlf + "and answer Y at Act Y/N.";
}
// Before it: the line's inputs open again for it to be computed.
std::string computefirst(const std::string& what) {
    return "Line 2: the " + what + " drawn once the line is computed." + crlf + crlf +
           "Its inputs open again: answer Y at Act Y/N to compute it.";
}
std::string nopoint(const std::string& what) {
    return "Line 2: the " + what + " NOT drawn," + crlf + "since no point was picked to draw it at." + crlf + crlf +
           "Pick the point now?";
}

TEST_F(RowFunctionCode, DrawnAndRedrawnOutlines) {
    // D on a line not computed (no call number): nothing drawn, and the
    // user is told why; the point picked to draw at goes too.
    load(3, {{2, Barline{}}});
    platform::Document& doc = drawing();
    view->click(50, 0);
    ui.expectinputbox(lineprompt(), "Detailing Function: CIRC", "#5D");
    ui.expectmsgbox(computefirst("CIRC structure is"), "Line Not Computed", platform::vbOK);
    ui.expectmsgbox(notcomputed("CIRC structure was", "D"), "Line Not Computed", platform::vbOK);
    typecode(2, "CIRC");
    ui.verify();
    EXPECT_EQ(view->prompts.back(), "Pick the Center Point of the Circle");
    EXPECT_TRUE(doc.modelspace().empty());
    EXPECT_EQ(gridopenings, 2);
    EXPECT_EQ(line(2).callno, 0);

    // A picked circle of a line with a call number is drawn anew at its
    // centre, at the diameter typed, and the picked one deleted; a
    // diameter of 0 draws nothing and leaves the user's circle.
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "drawn");
        load(3, {{2, BarlineBuilder().callno(3)}});
        drawing();
        const platform::Entity* circle = doc.AddCircle({40, 50, 0}, 10);
        const std::string handle = circle->handle();
        view->click(50, 50);
        fill = [&] { typeinput(1, refused ? "0" : "4-0"); };
        ui.expectinputbox(lineprompt(), "Detailing Function: CIRC", "#5P");
        typecode(2, "CIRC");
        ui.verify();
        fill = nullptr;
        EXPECT_EQ(doc.HandleToObject(handle) == nullptr, !refused);
        const auto drawn = doc.modelspace();
        ASSERT_EQ(drawn.size(), 1u);
        if (!refused) {
            EXPECT_EQ(drawn[0]->kind, platform::EntityKind::Circle);
            EXPECT_DOUBLE_EQ(drawn[0]->radius, 24);
            EXPECT_DOUBLE_EQ(drawn[0]->p1.x, 40);
            EXPECT_DOUBLE_EQ(drawn[0]->p1.y, 50);
        }
        EXPECT_EQ(cad::drawndouble(3, cad::drawnfield::placex), 40);
        EXPECT_EQ(cad::drawndouble(3, cad::drawnfield::placey), 50);
        EXPECT_EQ(cad::drawnint16(3, cad::drawnfield::picked), -1);
        EXPECT_EQ(app::state().cad.pickedentity, nullptr);
    }
}

TEST_F(RowFunctionCode, APickedWallOutlineIsRedrawnAsItWas) {
    using platform::Point3;
    // A 40-0 by 20-0 outline picked on its long side, then on its short
    // side: the length and span come from the sides, and the outline drawn
    // in its place lies where the user's was, either way.
    for (Point3 at : {Point3{240, 0, 0}, Point3{0, 120, 0}}) {
        SCOPED_TRACE(at.x);
        load(3, {{2, BarlineBuilder().callno(3)}});
        platform::Document& doc = drawing();
        const std::string handle = outline(doc, 480, 240)->handle();
        view->click(at.x, at.y);
        ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5P");
        typecode(2, "LINE");
        ui.verify();
        EXPECT_EQ(doc.HandleToObject(handle), nullptr);
        const auto drawn = doc.modelspace();
        ASSERT_EQ(drawn.size(), 1u);
        std::vector<std::pair<double, double>> corners;
        for (const auto& v : drawn[0]->vertices) corners.emplace_back(std::round(v.x), std::round(v.y));
        EXPECT_EQ(corners, (std::vector<std::pair<double, double>>{{0, 0}, {480, 0}, {480, 240}, {0, 240}}));
    }
}

// The drawn item of a DNUT drawn at a picked point, as the release's .DEC
// file keeps it: the point mode in the drawnside field (offset 48), the
// flag that the line's structure was drawn (offset 38) and, only when its
// bars are drawn too (DD), the outline's handle at 40.
TEST_F(RowFunctionCode, DrawnOutlineIsRecordedAtItsFieldsInTheDecFile) {
    for (const std::string suffix : {"D", "DD"}) {
        SCOPED_TRACE(suffix);
        load(3, {{2, BarlineBuilder().callno(3)}});
        app::state().cad.drawnitems.assign(1, "");
        platform::Document& doc = drawing();
        view->click(100, 100);
        fill = [&] {
            typeinput(1, "20-0");
            typeinput(2, "10-0");
        };
        ui.expectinputbox(sizeprompt("", {"Add D to Draw Structure, example 3D",
                                           "Add DD to Draw Structure and Draw bars, example 4DD"}),
                          "Detailing Function: DNUT", "#5" + suffix);
        typecode(2, "DNUT");
        fill = nullptr;
        ui.verify();
        ASSERT_FALSE(doc.modelspace().empty());
        cad::savecalloutsfile("C:\\ZORVA97\\R1.DEC");
        const std::string dec = root.readfile("C/ZORVA97/R1.DEC");
        ASSERT_EQ(dec.size(), 3 * cad::drawnitemrecordsize);
        const std::size_t at = 2 * cad::drawnitemrecordsize;
        auto int16at = [&](std::size_t offset) {
            return static_cast<int16_t>(static_cast<uint8_t>(dec[at + offset]) |
                                        static_cast<uint8_t>(dec[at + offset + 1]) << 8);
        };
        EXPECT_EQ(int16at(4), -1);
        EXPECT_EQ(int16at(48), -1);
        EXPECT_EQ(int16at(50), 0);
        // The bars' flag only with the bars; the outline's handle either way.
        EXPECT_EQ(int16at(38), suffix == "DD" ? -1 : 0);
        EXPECT_NE(dec.substr(at + 40, 8), std::string(8, ' '));
    }
}

// A wall drawn alone (D) is the line's structure: Stretch finds it by its
// outline, and drawing it again after the stretch takes no bars off it.
TEST_F(RowFunctionCode, AStructureDrawnAloneIsStretchedAndStaysWithoutBars) {
    load(3, {{2, Barline{}}});
    platform::Document& doc = drawing();
    view->click(0, 0);
    fill = [&] {
        typeinput(1, "10-0");
        typeinput(2, "5-0");
        typeinput(13, "Y");
    };
    ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5D");
    ui.expectinputboxtitled("Rotation", "0");
    typecode(2, "LINE");
    fill = nullptr;
    ui.verify();
    const int16_t callno = line(2).callno;
    ASSERT_GT(callno, 0);
    const std::string handle = app::trimnulls(cad::drawntext(callno, cad::drawnfield::handle1, 8));
    ASSERT_FALSE(handle.empty());
    const auto lwpolylines = [&] {
        std::size_t n = 0;
        for (platform::Entity* e : doc.modelspace()) n += e->kind == platform::EntityKind::LwPolyline;
        return n;
    };
    ASSERT_EQ(lwpolylines(), 1u);
    const int32_t across = line(2).dfinputs[1], up = line(2).dfinputs[2];
    const std::size_t entities = doc.modelspace().size();
    double x1 = -1e9, y1 = -1e9;
    for (const auto& v : doc.HandleToObject(handle)->vertices) {
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }

    // Its far end dragged 12 to the right: a foot longer.
    const double midy = y1 / 2;
    view->click(x1, midy).click(x1, midy).click(x1 + 12, midy);
    s().cmdStretchedit.userclick();
    EXPECT_EQ(line(2).dfinputs[1] + line(2).dfinputs[2], across + up + 48);
    // Drawn again alone: what the entry drew, and no bars.
    EXPECT_EQ(lwpolylines(), 1u);
    EXPECT_EQ(doc.modelspace().size(), entities);
}

// A line not computed when its structure was to be drawn with its bars
// (DD, PD), by a structure's draw choice, or with a call number but no
// size yet: a word, nothing drawn, the user's outline left as it was, and
// the draw choice kept to be carried out once the line is computed.
TEST_F(RowFunctionCode, AStructureOfALineNotComputedIsNotDrawnWithAWord) {
    {
        SCOPED_TRACE("DD");
        load(3, {{2, Barline{}}});
        platform::Document& doc = drawing();
        view->click(50, 50);
        ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5DD");
        ui.expectinputboxtitled("Rotation", "0");
        ui.expectmsgbox(computefirst("LINE structure and its bars are"), "Line Not Computed", platform::vbOK);
        ui.expectmsgbox(notcomputed("LINE structure and its bars were", "DD"), "Line Not Computed", platform::vbOK);
        typecode(2, "LINE");
        ui.verify();
        EXPECT_TRUE(doc.modelspace().empty());
    }
    // A call number without computed inputs (the row was left while the
    // inputs waited): no size to draw, nothing left behind, nothing recorded.
    for (const char* code : {"LINE", "CIRC"}) {
        SCOPED_TRACE(code);
        load(3, {{2, BarlineBuilder().callno(3)}});
        platform::Document& doc = drawing();
        view->click(50, 50);
        ui.expectinputbox(lineprompt(), std::string("Detailing Function: ") + code, "#5D");
        if (std::string(code) == "LINE") ui.expectinputboxtitled("Rotation", "0");
        ui.expectmsgbox(notcomputed(std::string(code) + " structure was", "D"), "Line Not Computed", platform::vbOK);
        typecode(2, code);
        ui.verify();
        EXPECT_TRUE(doc.modelspace().empty());
        EXPECT_EQ(cad::drawnint16(3, cad::drawnfield::drawnstate), 0);
        EXPECT_TRUE(app::isblank(cad::drawntext(3, cad::drawnfield::handle1, 8)));
        EXPECT_EQ(app::state().cad.pickedentity, nullptr);
    }
    {
        SCOPED_TRACE("PD");
        load(3, {{2, Barline{}}});
        platform::Document& doc = drawing();
        const std::string handle = outline(doc, 480, 240)->handle();
        view->click(240, 0);
        ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5PD");
        ui.expectmsgbox(computefirst("LINE structure and its bars are"), "Line Not Computed", platform::vbOK);
        ui.expectmsgbox(notcomputed("LINE structure and its bars were", "PD"), "Line Not Computed", platform::vbOK);
        typecode(2, "LINE");
        ui.verify();
        ASSERT_EQ(doc.modelspace().size(), 1u);
        EXPECT_EQ(doc.modelspace()[0]->handle(), handle);
        EXPECT_EQ(app::state().cad.pickedentity, nullptr);
    }
    {
        SCOPED_TRACE("COLM draw choice");
        load(3, {{2, Barline{}}});
        platform::Document& doc = drawing();
        view->click(50, 50);
        fill = [&] {
            g().SetActiveCell(4, 24);
            g().usertype("1\r");
        };
        ui.expectmsgbox(computefirst("COLM structure is"), "Line Not Computed", platform::vbOK);
        ui.expectmsgbox(notcomputed("COLM structure was", ""), "Line Not Computed", platform::vbOK);
        typecode(2, "COLM");
        fill = nullptr;
        ui.verify();
        EXPECT_TRUE(doc.modelspace().empty());
        EXPECT_EQ(line(2).dfinputs[49], 1);
    }
}

// A line computed in the inputs that open again for it is drawn at the
// point picked, in the same entry.
TEST_F(RowFunctionCode, AStructureIsDrawnOnceItsLineIsComputed) {
    load(3, {{2, Barline{}}});
    platform::Document& doc = drawing();
    view->click(0, 0);
    fill = [&] {
        if (gridopenings < 2) return;
        typeinput(1, "10-0");
        typeinput(2, "5-0");
        typeinput(13, "Y");
    };
    ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5D");
    ui.expectinputboxtitled("Rotation", "0");
    ui.expectmsgbox(computefirst("LINE structure is"), "Line Not Computed", platform::vbOK);
    typecode(2, "LINE");
    fill = nullptr;
    ui.verify();
    EXPECT_EQ(gridopenings, 2);
    const int16_t callno = line(2).callno;
    ASSERT_GT(callno, 0);
    std::vector<platform::Entity*> outlines;
    for (platform::Entity* e : doc.modelspace())
        if (e->kind == platform::EntityKind::LwPolyline) outlines.push_back(e);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(app::trimnulls(cad::drawntext(callno, cad::drawnfield::handle1, 8)), outlines[0]->handle());
}

// Esc at the point to draw a structure at: the user is told what was not
// drawn and may pick the point again; a draw choice never reads drawn
// while nothing is.
TEST_F(RowFunctionCode, NoPointPickedToDrawAtIsSaid) {
    const struct {
        const char* why;
        const char* code;
        bool again;
    } cases[] = {{"LINE left undrawn", "LINE", false}, {"LINE picked again", "LINE", true},
                 {"COLM by its draw choice", "COLM", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const bool colm = std::string(c.code) == "COLM";
        load(3, {{2, Barline{}}});
        platform::Document& doc = drawing();
        view->esc();
        if (c.again) view->click(0, 0);
        fill = [&] {
            if (colm) {
                g().SetActiveCell(4, 24);
                g().usertype("1\r");
                return;
            }
            typeinput(1, "10-0");
            typeinput(2, "5-0");
            typeinput(13, "Y");
        };
        if (!colm) {
            ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5D");
            ui.expectinputboxtitled("Rotation", "0");
        }
        ui.expectmsgbox(nopoint(std::string(c.code) + " structure was"), "Structure Not Drawn",
                        c.again ? platform::vbYes : platform::vbNo);
        if (c.again) ui.expectinputboxtitled("Rotation", "0");
        typecode(2, c.code);
        fill = nullptr;
        ui.verify();
        std::size_t outlines = 0;
        for (platform::Entity* e : doc.modelspace()) outlines += e->kind == platform::EntityKind::LwPolyline;
        EXPECT_EQ(outlines, c.again ? 1u : 0u);
        EXPECT_TRUE(app::state().detailing.pickedstructure.empty());
        EXPECT_EQ(app::state().cad.pickedentity, nullptr);
        if (colm) {
            EXPECT_EQ(line(2).dfinputs[49], 1);
        } else {
            const int16_t callno = line(2).callno;
            ASSERT_GT(callno, 0);
            const bool recorded = static_cast<std::size_t>(callno) < app::state().cad.drawnitems.size() &&
                                  !app::isblank(cad::drawntext(callno, cad::drawnfield::handle1, 8));
            EXPECT_EQ(recorded, c.again);
        }
    }
}

}  // namespace
