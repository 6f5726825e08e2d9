// Row entry of the length, labor, coating and Mark columns through the
// grid: weights typed as tag lengths, typed-length flags, generated marks,
// the mark against the bar size and the copy from another line of the mark;
// and the mark prefixes of a range of lines with the text describing a line.
#include <gtest/gtest.h>

#include <memory>

#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/connection/cadconnection.h"
#include "cad/sidefiles/drawnitems.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/drawncallouts.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace {

using testsupport::setting;
using testsupport::cadpref;

using detailing::CADfrmBarlst;
using testsupport::BarlineBuilder;

constexpr const char* sizeprompt =
    "Mark 601 does not match size 5GR60\r\n\r\nDo you want to Turn Mark Checking Off?\r\n\r\n"
    "N = DO NOT Turn Mark Checking Off\r\n\r\nY = Turn Mark Checking Off for now\r\n\r\n"
    "S = Change Size to Match the Mark in this line\r\n\r\nM = Change Mark to Match the Size in this line";

class MarkEntry : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        // A size/grade of the #5 bar under the name 5GR60.
        auto& table = app::state().core.materialtable;
        for (std::size_t i = 1; i < table.size(); ++i) {
            if (table[i].mat6.text() != "#5") continue;
            app::Materialrecord grade = table[i];
            grade.mat6 = "5GR60";
            grade.mathashcode = app::materialhashcode("5GR60");
            table.push_back(grade);
            break;
        }
        app::countmaterials();
        screen = std::make_unique<CADfrmBarlst>();
        screen->setupgrid();
        testsupport::opencalloutdrawing(view, root);
    }
    void TearDown() override {
        screen.reset();
        cad::caddoc().reset();
        cad::cadapp().reset();
        AppTest::TearDown();
    }
    CADfrmBarlst& s() { return *screen; }
    // A material table entry of that name.
    static void addmaterial(const std::string& name) {
        auto& table = app::state().core.materialtable;
        app::Materialrecord m = table[1];
        m.mat6 = name;
        m.mathashcode = app::materialhashcode(name);
        table.push_back(m);
        app::countmaterials();
    }

    // Lines 1 to n: quantity = line number, #5, 10 feet plus the line number.
    static std::vector<datafiles::Barline> plain(int32_t n) {
        std::vector<datafiles::Barline> lines(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480 + i).cutlen(480 + i);
        return lines;
    }
    void load(std::vector<datafiles::Barline> lines) {
        s().barlist() = std::move(lines);
        int32_t last = static_cast<int32_t>(s().barlist().size()) - 1;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
    }
    // Types into a cell of a line on the first page and presses Enter.
    void type(int32_t line, int col, const std::string& text) {
        const int32_t row = s().gridrowforline(line);
        s().zgrid.SetActiveCell(col, row);
        s().currentgridrow = row;
        s().zgrid.usertype(text + "\r");
    }
    datafiles::Barline& line(int32_t i) { return s().barlist()[static_cast<std::size_t>(i)]; }
    std::string mark(int32_t i) { return app::trimnulls(line(i).mark.raw()); }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedView view;
    std::unique_ptr<CADfrmBarlst> screen;
};

// ---------------------------------------------------------------- lengths

TEST_F(MarkEntry, WeightTypedAsTagLength) {
    struct Case {
        const char* typed;
        const char* size;
        bool metric;
        int32_t want;
        int beeps;
    } cases[] = {
        {"W12", "#5", false, 552, 0},        // 12 x 48 / 1.043
        {"w12kg", "#5", false, 1217, 0},     // 552 / 0.4536
        {"W12K", "#5", false, 1217, 0},
        {"W12", "#5", true, 3505, 0},        // 552 quarter inches in millimetres
        {"W12.5X", "#5", false, 575, 0},     // the number the text begins with
        {"W999999", "#5", false, 481, 1},    // the cell takes W99999 (and says so): 0, then the cut length
        {"W12", "ZZ9", false, 481, 0},       // no such size: as the length entry left it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        app::state().core.lengthmetric = c.metric;
        app::state().core.lengthimperial = !c.metric;
        auto v = plain(2);
        v[1].szgr = c.size;
        load(v);
        const int beeps = ui.beeps();
        if (std::string(c.typed).size() > 6) ui.expectmsgboxtitled("TagLen: at most 6 characters");
        type(1, 18, c.typed);
        ui.verify();
        EXPECT_EQ(line(1).taglen, c.want);
        EXPECT_EQ(ui.beeps() - beeps, c.beeps);
    }
}

TEST_F(MarkEntry, TypedLengthsAndMarkRechecks) {
    auto bent = [] {
        auto v = plain(2);
        v[1] = BarlineBuilder().qty(1).size("#5").type("17").dim('B', 24).dim('C', 48).dim('D', 24).mark("501");
        return v;
    };
    load(bent());
    type(1, 18, "10-0");
    EXPECT_EQ(line(1).taglen, 480);
    EXPECT_NE(line(1).taglenentered, 0);
    type(1, 19, "9-0");
    EXPECT_NE(line(1).cutlenentered, 0);
    // Cleared again: computed from the dimensions.
    type(1, 18, "0");
    EXPECT_EQ(line(1).taglenentered, 0);
    EXPECT_GT(line(1).taglen, 0);

    // Lengths, labor and coating ask the common tail to re-check the mark.
    cadpref(97, "Y");
    addmaterial("TH");  // a labor code
    for (int col : {18, 19, 2, 3}) {
        SCOPED_TRACE(col);
        load(bent());
        s().bentmarkschanged = false;
        type(1, col, col >= 18 ? "8-0" : col == 2 ? "TH" : "GA");
        EXPECT_TRUE(s().bentmarkschanged);
    }
}

TEST_F(MarkEntry, StraightBarCutLengthFollowsItsTypedTagLength) {
    struct Case {
        int32_t cut;   // before
        int32_t want;  // after typing 60-0
    } cases[] = {
        {481, 2880},  // followed the tag length: follows again
        {0, 2880},    // never set
        {470, 470},   // typed apart from the tag length: kept
    };
    for (const Case& c : cases) {
        auto v = plain(2);
        v[1].cutlen = c.cut;
        load(v);
        type(1, 18, "60-0");
        EXPECT_EQ(line(1).taglen, 2880);
        EXPECT_EQ(line(1).cutlen, c.want) << c.cut;
    }
}

// ---------------------------------------------------------------- marks

TEST_F(MarkEntry, GeneratedMarks) {
    app::state().settings.markstartswithsize = false;
    auto v = plain(3);
    v[1].szgr = "#6";
    v[1].mark = "601";
    struct Case {
        const char* typed;
        const char* s123;
        const char* want;
    } cases[] = {
        {"N", "", "501"},     // within the size: no #5 marks yet
        {"nn", "", "502"},    // after the highest mark of any size
        {"N", "N", "N"},      // the entries switched off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.s123);
        setting(123, c.s123);
        load(v);
        type(2, 20, c.typed);
        EXPECT_EQ(mark(2), c.want);
    }
}

TEST_F(MarkEntry, MarkAgainstSizeAnswers) {
    auto fixture = [] {
        auto v = plain(3);
        v[1].mark = "601";
        v[1].szgr = "5GR60";
        v[2].szgr = "5GR60";
        return v;
    };
    // M: the size's mark; the copy offer still looks for 601.
    setting(51, "Y");
    load(fixture());
    ui.expectinputbox(sizeprompt, "Mark does not match size", "m");
    ui.expectmsgbox("Copy from Line # 1?" + std::string("\r\n") + s().Markdata(1), "MARK 601", platform::vbNo);
    type(2, 20, "601");
    EXPECT_EQ(mark(2), "501");
    EXPECT_TRUE(s().markcopyrefused);
    EXPECT_EQ(s().zgrid.activeCol(), 19);

    // S: the mark's size.
    load(fixture());
    ui.expectinputbox(sizeprompt, "Mark does not match size", "S");
    ui.expectmsgbox("Copy from Line # 1?" + std::string("\r\n") + s().Markdata(1), "MARK 601", platform::vbNo);
    type(2, 20, "601");
    EXPECT_EQ(app::trimnulls(line(2).szgr.raw()), "6GR60");
    EXPECT_EQ(mark(2), "601");

    // Anything else asks again after the alert; N erases the mark and the
    // cursor stays in the cell.
    setting(51, "N");
    load(fixture());
    ui.expectinputbox(sizeprompt, "Mark does not match size", "Q");
    ui.expectinputbox(sizeprompt, "Mark does not match size", "n");
    ui.expectmsgbox("Erasing invalid mark 601      You must re-enter mark!", "WARNING: Erasing Mark", platform::vbOK);
    const std::size_t sounds = ui.sounds().size();
    type(2, 20, "601");
    EXPECT_EQ(ui.sounds().size(), sounds + 3);
    EXPECT_TRUE(line(2).mark.isblank());
    EXPECT_EQ(s().zgrid.activeCol(), 20);
    EXPECT_EQ(s().zgrid.activeRow(), 2);
    EXPECT_FALSE(s().cancelnextleave);
    EXPECT_EQ(line(2).qty, 2);  // no copy

    // Cancel counts as N.
    load(fixture());
    ui.expectinputbox(sizeprompt, "Mark does not match size", "");
    ui.expectmsgbox("Erasing invalid mark 601      You must re-enter mark!", "WARNING: Erasing Mark", platform::vbOK);
    type(2, 20, "601");
    EXPECT_TRUE(line(2).mark.isblank());

    // Y: checking off until the settings are applied again; the copy follows
    // without a question.
    load(fixture());
    ui.expectinputbox(sizeprompt, "Mark does not match size", "y");
    type(2, 20, "601");
    EXPECT_FALSE(app::state().settings.markstartswithsize);
    EXPECT_EQ(mark(2), "601");
    EXPECT_EQ(line(2).taglen, 481);  // line 1's data
    type(3, 20, "701");
    EXPECT_EQ(mark(3), "701");
    datafiles::initsettings();
    EXPECT_TRUE(app::state().settings.markstartswithsize);

    // Never in estimating mode, nor for marks without digits or reading 0.
    for (const char* m : {"ABC", "001"}) {
        load(fixture());
        type(3, 20, m);
        EXPECT_EQ(mark(3), m);
    }
    app::state().core.modeestimating = true;
    load(fixture());
    type(3, 20, "901");
    EXPECT_EQ(mark(3), "901");
}

TEST_F(MarkEntry, CopyFromTheLineWithTheMark) {
    auto fixture = [] {
        auto v = plain(13);
        for (int i : {7, 9}) {
            auto& b = v[static_cast<std::size_t>(i)];
            b = BarlineBuilder().qty(i).size("#5").type("17").dim('B', 24).dim('C', 48).dim('D', 24).mark("501")
                    .taglen(200).taglenentered(-1).note("LINE " + std::to_string(i)).fab("F").relcode(i).detlabel("L7").req(2).times(3);
            b.callno = static_cast<int16_t>(i);
            b.calloutondrawing = -1;
            b.functiongroup = 4;
            b.cadentityhandle = "ABCD";
        }
        auto& t = v[12];
        t.fab = "T";
        t.relcode = 12;
        t.callno = 30;
        t.detlabel = "L12";
        t.req = 5;
        t.times = 6;
        t.comment = "OWN";
        return v;
    };
    setting(51, "Y");
    load(fixture());
    const std::string question = "Copy from Line # 7?\r\n" + s().Markdata(7);
    ui.expectmsgbox(question, "MARK 501", platform::vbYes);
    type(12, 20, "501");
    ui.verify();
    const datafiles::Barline b = line(12);
    EXPECT_EQ(app::trimnulls(b.typ.raw()), "17");
    EXPECT_EQ(b.dim[3], 48);
    EXPECT_EQ(b.taglen, line(7).taglen);
    EXPECT_EQ(b.line, 12);
    EXPECT_EQ(b.qty, 12);
    EXPECT_EQ(b.req, 5);
    EXPECT_EQ(b.times, 6);
    EXPECT_EQ(app::trimnulls(b.comment.raw()), "OWN");
    EXPECT_EQ(app::trimnulls(b.fab.raw()), "T");
    EXPECT_EQ(b.relcode, 12);
    EXPECT_EQ(b.callno, 30);
    EXPECT_EQ(b.calloutondrawing, 0);
    EXPECT_TRUE(b.cadentityhandle.isblank());
    EXPECT_EQ(b.functiongroup, 0);
    EXPECT_EQ(app::trimnulls(b.detlabel.raw()), "L12");
    EXPECT_TRUE(s().markjustentered);
    EXPECT_FALSE(s().markcopyrefused);

    // No: the cursor goes to CutLen, and leaving the line renames the mark.
    load(fixture());
    ui.expectmsgbox(question, "MARK 501", platform::vbNo);
    type(12, 20, "501");
    EXPECT_EQ(line(12).qty, 12);
    EXPECT_TRUE(line(12).typ.isblank());
    EXPECT_EQ(s().zgrid.activeCol(), 19);
    EXPECT_TRUE(s().markcopyrefused);
    EXPECT_FALSE(s().markjustentered);
    ui.expectmsgbox("Other line(s) with Mark 501 now have DIFFERENT DATA!\r\n\r\nYou must change the mark on LINE 12 NOW!!",
                    "Line 12 -- You MUST Change Mark 501", platform::vbOK);
    s().zgrid.userkey(40);
    EXPECT_EQ(mark(12), "changeme");

    // Settings line 51 off: copied without a question.
    setting(51, "N");
    setting(44, "N");
    load(fixture());
    type(12, 20, "501");
    EXPECT_EQ(line(12).taglen, 200);
    EXPECT_FALSE(s().markjustentered);
}

TEST_F(MarkEntry, AcceptedCopyMovesOnToTheNextRow) {
    auto v = plain(4);
    v[1].mark = "501";
    for (const char* s257 : {"Y", "N"}) {
        SCOPED_TRACE(s257);
        setting(51, "Y");
        setting(257, s257);
        load(v);
        ui.expectmsgbox("Copy from Line # 1?\r\n" + s().Markdata(1), "MARK 501", platform::vbYes);
        type(2, 20, "501");
        EXPECT_EQ(s().zgrid.activeRow(), std::string(s257) == "Y" ? 3 : 2);
        EXPECT_EQ(s().zgrid.activeCol(), std::string(s257) == "Y" ? s().Leftmostcolpermode() : 21);
    }
}

TEST_F(MarkEntry, MarkDataText) {
    auto v = plain(2);
    v[1] = BarlineBuilder().qty(1).size("#5").type("17").dim('A', 24).dim('B', 48).mark("501").taglen(200).note("TIES");
    v[2] = BarlineBuilder().qty(1).size("#5").taglen(480);
    load(v);
    const std::string len1 = s().linecelltext(1, 18);
    EXPECT_EQ(s().Markdata(1), "\r\nLEN     " + len1 + "\r\n\r\nTYPE    " + s().linecelltext(1, 21) + "\r\n\r\n" +
                                   s().linecelltext(1, 23) + "\r\n\r\nDim A   " + s().linecelltext(1, 25) +
                                   "\r\n\r\nDim B   " + s().linecelltext(1, 26) + "\r\n\r\n");
    EXPECT_NE(s().Markdata(1).find("TYPE    17"), std::string::npos);
    EXPECT_NE(s().Markdata(1).find("TIES"), std::string::npos);
    EXPECT_EQ(s().Markdata(2), "\r\nLEN     " + s().linecelltext(2, 18) + "\r\n\r\n");
}

// ---------------------------------------------------------------- prefixes

TEST_F(MarkEntry, PrefixAddedInFront) {
    auto v = plain(13);
    v[1].mark = "501";
    v[2].mark = "A502";
    v[3].mark = "";
    v[4].mark = "503";
    v[4].callno = 6;
    v[4].calloutondrawing = -1;
    load(v);
    testsupport::savedcallout(6, 7);
    std::string prefix = " a ";
    bool add = true;
    ui.expectmsgbox("Are you SURE", " Lines  1 thru 4, Add prefix A", platform::vbYes);
    ui.expectmsgbox("A502 This mark already has the prefix A\r\nDo you still want to add the prefix to this line?",
                    "Line 2 Mark Prefix already on line", platform::vbNo);
    s().markprefixask(1, 4, prefix, add, false);
    EXPECT_EQ(prefix, "A");
    EXPECT_EQ(mark(1), "A501");
    EXPECT_EQ(mark(2), "A502");
    EXPECT_EQ(mark(3), "");
    EXPECT_EQ(mark(4), "A503");
    // Line 4's callout is drawn again, showing the new mark.
    const auto drawn = testsupport::tiedtexts(6);
    std::string texts;
    for (const platform::Entity* e : drawn) texts += e->text + "|";
    EXPECT_NE(texts.find("A503"), std::string::npos) << texts;
    EXPECT_FALSE(s().redoeachlinetext);
    EXPECT_EQ(s().zgrid.activeCol(), 9);
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 1);

    // Yes adds it again; the range is clamped; lines 5 to 12 confirm under
    // their own title.
    load(v);
    ui.expectmsgbox("Are you SURE", " Lines  1 thru 13, Add prefix A", platform::vbYes);
    ui.expectmsgbox("A502 This mark already has the prefix A\r\nDo you still want to add the prefix to this line?",
                    "Line 2 Mark Prefix already on line", platform::vbYes);
    s().markprefixask(0, 99999, prefix, add, false);
    EXPECT_EQ(mark(2), "AA502");
    load(v);
    ui.expectmsgbox("Are you SURE", " Lines  5 thru 12, Add prefix A", platform::vbNo);
    s().markprefixask(5, 12, prefix, add, false);
    EXPECT_EQ(mark(1), "501");

    // Refused prefixes, and a mark that would grow past 8 characters.
    for (const char* bad : {"", "ABCDEFGHI"}) {
        std::string p = bad;
        ui.expectmsgbox(std::string(bad) + " is an Invalid Prefix. Must cancel.", platform::vbOK);
        s().markprefixask(1, 4, p, add, false);
    }
    v[2].mark = "1234567";
    load(v);
    prefix = "AB";
    ui.expectmsgbox("Are you SURE", " Lines  1 thru 4, Add prefix AB", platform::vbYes);
    ui.expectmsgbox("Line 2 Mark with prefix would be longer than 8 characters. Must cancel.", platform::vbOK);
    s().markprefixask(1, 4, prefix, add, false);
    EXPECT_EQ(mark(1), "AB501");
    EXPECT_EQ(mark(2), "1234567");
    EXPECT_EQ(mark(4), "503");
}

TEST_F(MarkEntry, PrefixRightOfTheSizeAndRemoved) {
    // The same bar on every line, so that marks meeting again do not
    // conflict; the identical-bar check of leaving a line is tested elsewhere.
    app::state().settings.opt186 = false;
    auto v = plain(6);
    for (std::size_t i = 1; i <= 6; ++i) v[i].taglen = v[i].cutlen = 480;
    v[1].mark = "501";
    v[2].mark = "1201";
    v[3].mark = "B12";
    v[4].mark = "A501";
    v[5].mark = "a501";
    v[5].callno = 3;
    load(v);
    // Line 5's detailing callout shows its mark; its text can be rewritten
    // in place (REQ column).
    app::state().cad.reqcolumn = true;
    testsupport::savedcallout(3, cad::detailingcalloutstate);
    cad::Drawnitemrecord marks = cad::drawnitem(3);
    marks.drawnopts[7] = -1;
    cad::setdrawnitem(3, marks);
    s().CADeraseandredocallout(3, 0, 0, true, true);
    ASSERT_EQ(testsupport::tiedtexts(3).size(), 1u);
    const std::string handle = testsupport::tiedtexts(3)[0]->handle();
    const auto text = [] { return testsupport::tiedtexts(3).at(0)->text; };
    std::string prefix = "A";
    bool add = true;
    ui.expectmsgbox("Are you SURE", " Lines  1 thru 3, Add prefix A", platform::vbYes);
    s().markprefixask(1, 3, prefix, add, true);
    EXPECT_EQ(mark(1), "5A01");
    EXPECT_EQ(mark(2), "12A01");
    EXPECT_EQ(mark(3), "B12");

    // Removing right of the size: 5A01 is 501 again.
    add = false;
    ui.expectmsgbox("Are you SURE", " Lines  1 thru 2, Remove prefix A", platform::vbYes);
    s().markprefixask(1, 2, prefix, add, true);
    EXPECT_EQ(mark(1), "501");
    EXPECT_EQ(mark(2), "1201");
    prefix = "AB";
    s().barlist()[1].mark = "5AB01";
    ui.expectmsgbox("Are you SURE", " Lines  1 thru 1, Remove prefix AB", platform::vbYes);
    s().markprefixask(1, 1, prefix, add, true);
    EXPECT_EQ(mark(1), "5AB01");

    // In front, letter case counts: A501 loses it, a501 keeps it. Line 5's
    // callout, in the detailing format, is redrawn under the switch.
    prefix = "A";
    s().barlist()[5].mark = "5a01";
    const std::string before = text();
    ui.expectmsgbox("Are you SURE", " Lines  4 thru 5, Remove prefix A", platform::vbYes);
    s().markprefixask(4, 5, prefix, add, false);
    EXPECT_EQ(mark(4), "501");
    EXPECT_EQ(mark(5), "5a01");
    EXPECT_EQ(text(), before);
    ui.expectmsgbox("Are you SURE", " Lines  5 thru 5, Remove prefix A", platform::vbYes);
    s().markprefixask(5, 5, prefix, add, true);
    EXPECT_EQ(mark(5), "501");
    ASSERT_EQ(testsupport::tiedtexts(3).size(), 1u);
    EXPECT_EQ(testsupport::tiedtexts(3)[0]->handle(), handle);
    EXPECT_NE(text(), before);
    EXPECT_NE(text().find("501"), std::string::npos) << text();
    EXPECT_FALSE(s().redoeachlinetext);
}

}  // namespace
