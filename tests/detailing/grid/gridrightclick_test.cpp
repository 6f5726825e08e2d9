// Right-clicks on the bar-list grid: the column dispatch and its refusals,
// the size-and-length and mark searches with their Yes/No/Cancel walk, the
// quantity total of the matching bars and the renaming of a mark, which
// must never give two different bars one mark.
#include <gtest/gtest.h>

#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

constexpr int taglencol = 18, markcol = 20;

class GridRightClick : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        // Lines of one bar under two marks are what a rename works on: the
        // check for them when a line is left stays quiet.
        app::state().settings.opt186 = false;
    }
    static datafiles::Barline bar(const char* size, const char* mark, int32_t qty) {
        return BarlineBuilder().qty(qty).size(size).mark(mark).type("17").dim('B', 24).dim('C', 48).dim('D', 24).taglen(480);
    }
    static std::vector<datafiles::Barline> list(std::initializer_list<datafiles::Barline> lines) {
        std::vector<datafiles::Barline> v{datafiles::Barline{}};
        v.insert(v.end(), lines);
        return v;
    }
    // The question shown at a match.
    static std::string matchtext(int32_t match, int32_t clicked) {
        return "Match found on Line " + std::to_string(match) +
               "\r\n\r\n\r\nYES = CONTINUE searching for additional matches\r\n\r\n"
               "NO = End this search, Highlighting this Matching LINE " +
               std::to_string(match) +
               "\r\n\r\nCANCEL = End this search, optionally total matching bars or change mark, then return to "
               "your ORIGINAL LINE " +
               std::to_string(clicked) + "\r\n\r\n";
    }
    int alerts() {
        int n = 0;
        for (const auto& s : ui.sounds()) n += s.ends_with("chord.wav");
        return n;
    }
    std::string mark(int32_t i) { return line(i).mark.text(); }
};

TEST_F(GridRightClick, MarkSearchWalksTheMatches) {
    const std::string title = "Search for matching Mark 5A01";
    // A mark only the clicked line carries (another size shares it): no
    // question, "No Match Found", and the clicked line is active again.
    load(list({bar("#5", "5A02", 1), bar("#5", "5A01", 5), bar("#6", "5A01", 5)}));
    ui.expectmsgbox("No Match Found", title, platform::vbOK);
    s().zgrid_RightClick(1, markcol, 2, 0, 0);
    EXPECT_EQ(s().zgrid.activeRow(), 2);
    EXPECT_EQ(s().zgrid.activeCol(), markcol);
    EXPECT_FALSE(s().rightclickbusy);

    // Three matches answered Yes: all asked in order, no "No Match Found".
    load(list({bar("#5", "5A01", 1), bar("#5", "5A01", 2), bar("#5", "5A02", 3), bar("#5", "5A01", 4),
               bar("#5", "5A01", 5)}));
    ui.expectmsgbox(matchtext(1, 2), title, platform::vbYes);
    ui.expectmsgbox(matchtext(4, 2), title, platform::vbYes);
    ui.expectmsgbox(matchtext(5, 2), title, platform::vbYes);
    s().zgrid_RightClick(1, markcol, 2, 0, 0);
    EXPECT_EQ(s().zgrid.activeRow(), 2);
    EXPECT_EQ(ui.beeps(), 3);

    // No keeps the match as the active line.
    ui.expectmsgboxtitled(title, platform::vbYes);
    ui.expectmsgboxtitled(title, platform::vbNo);
    s().zgrid_RightClick(1, markcol, 2, 0, 0);
    EXPECT_EQ(s().zgrid.activeRow(), 4);
    EXPECT_EQ(s().zgrid.activeCol(), markcol);
    EXPECT_FALSE(s().rightclickbusy);
}

TEST_F(GridRightClick, SizeAndLengthSearch) {
    auto v = list({bar("#5", "A", 1), bar("#5", "B", 1), bar("#6", "C", 1), bar("#5", "D", 1)});
    v[2].taglen = 484;
    load(v);
    // Line 2 has another length and line 3 another size: line 4 is the one match.
    ui.expectmsgbox(matchtext(4, 1), "Search for matching bar size = #5 and Length = 10-00", platform::vbYes);
    s().zgrid_RightClick(1, taglencol, 1, 0, 0);
    EXPECT_EQ(s().zgrid.activeRow(), 1);
    EXPECT_EQ(s().zgrid.activeCol(), taglencol);
}

TEST_F(GridRightClick, QuantityTotalOfTheMatchingBars) {
    const std::string title = "Add total Quantity of bars with Mark 5A01";
    struct Case {
        bool minus;  // the line of 2 is a "-" line
        const char* total;
    } cases[] = {{false, "17"}, {true, "13"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        auto v = list({bar("#5", "5A01", 5), bar("#5", "5A01", 10), bar("#6", "5A01", 100), bar("#5", "5A01", 2)});
        v[2].req = 0;
        v[2].times = 0;
        if (c.minus) v[4].plusminus = "-";
        load(v);
        ui.expectmsgbox(matchtext(2, 1), "Search for matching Mark 5A01", platform::vbCancel);
        ui.expectmsgbox(title, title, platform::vbYes);
        ui.expectmsgbox(std::string("The total Quantity of bars with Mark 5A01 follows:\r\n\r\nTotal Quantity = ") +
                            c.total,
                        title, platform::vbOK);
        ui.expectmsgbox("For all matching mark lines, Rename the following mark:  Mark 5A01",
                        "For all matching mark lines, Rename the following mark:  Mark 5A01", platform::vbNo);
        s().zgrid_RightClick(1, markcol, 1, 0, 0);
        ui.verify();
        EXPECT_EQ(s().zgrid.activeRow(), 1);
        EXPECT_EQ(mark(3), "5A01");
    }
}

TEST_F(GridRightClick, RenamingAMark) {
    const std::string title = "For all matching mark lines, Rename the following mark:  Mark 5A01";
    const std::string prompt =
        "Rename mark 5A01: Enter new mark below\r\n\r\nCareful! This will rename ALL occurrences of this mark\r\n"
        "throughout this barlist\r\n\r\nClick Cancel if you're not sure!";
    struct Case {
        const char* answer;
        bool othertype;  // the line already marked 5A02 has another bend type
        const char* summary;
        const char* want1;  // marks of lines 1, 2 and 4 afterwards
        const char* want4;
    } cases[] = {
        {" 5a02 ", true, "Total Lines with Mark Renamed to 5A02 = 0", "5A01", "5A01"},
        {"", false, "Total Lines with Mark Renamed to  = 0", "5A01", "5A01"},
        // The same bar with another quantity, note and multipliers may share the mark.
        {"5a02", false, "Total Lines with Mark Renamed to 5A02 = 2", "5A02", "5A01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        auto other = bar("#5", "5A02", 9);
        other.req = 2;
        other.times = 3;
        other.comment = "OTHER";
        if (c.othertype) other = BarlineBuilder(other).type("2").dim('A', 48).dim('B', 96).dim('C', 0).dim('D', 0).dim('G', 48);
        load(list({bar("#5", "5A01", 5), bar("#5", "5A01", 1), other, bar("#6", "5A01", 1)}));
        ui.expectmsgboxtitled("Search for matching Mark 5A01", platform::vbCancel);
        ui.expectmsgboxtitled("Add total Quantity of bars with Mark 5A01", platform::vbNo);
        ui.expectmsgbox(title, title, platform::vbYes);
        ui.expectinputbox(prompt, "Rename mark 5A01: Enter new mark below", c.answer);
        if (c.othertype)
            ui.expectmsgbox(
                "Renaming Canceled!\r\n\r\nOn line 3, Mark 5A02 was found, but the barline is different from Mark 5A01",
                title, platform::vbOK);
        ui.expectmsgbox(c.summary, title, platform::vbOK);
        const int before = alerts();
        s().zgrid_RightClick(1, markcol, 1, 0, 0);
        ui.verify();
        EXPECT_EQ(alerts(), before + (c.othertype ? 1 : 0));
        EXPECT_EQ(mark(1), c.want1);
        EXPECT_EQ(mark(2), c.want1);
        EXPECT_EQ(mark(3), "5A02");
        EXPECT_EQ(mark(4), c.want4);
        // The page shows the marks as they are now.
        EXPECT_EQ(s().zgrid.GetText(markcol, 2), s().linecelltext(2, markcol));
    }
}

TEST_F(GridRightClick, ClicksThatOnlyActivateTheCell) {
    auto v = list({bar("#5", "5A01", 1), bar("#5", "5A01", 1), bar("#5", "", 1)});
    v[3].dim[2] = 30;  // another bar: its blank mark is not offered one of 5A01
    app::state().settings.opt605 = false;  // nor the next mark
    load(v);
    // The other-unit view and a running callout command: no search.
    s().lengthmodeswitched = true;
    s().zgrid_RightClick(1, markcol, 2, 0, 0);
    s().lengthmodeswitched = false;
    EXPECT_EQ(s().zgrid.activeRow(), 2);
    s().calloutcommandrunning = true;
    s().zgrid_RightClick(1, markcol, 1, 0, 0);
    s().calloutcommandrunning = false;
    EXPECT_EQ(s().zgrid.activeRow(), 1);
    // A blank mark: the alert, and the cell is active.
    const int before = alerts();
    s().zgrid_RightClick(1, markcol, 3, 0, 0);
    EXPECT_EQ(alerts(), before + 1);
    EXPECT_EQ(s().zgrid.activeRow(), 3);
    // While a command waits, right-clicks are ignored altogether.
    s().rightclickbusy = true;
    s().zgrid_RightClick(1, markcol, 2, 0, 0);
    EXPECT_EQ(s().zgrid.activeRow(), 3);
    s().rightclickbusy = false;
    // The Note column finds a text in the notes and comments.
    ui.expectinputbox("Find text in Note or Comment, example: ties\r\nEnter text to search for:",
                      "Find text in Note or Comment", "");
    s().zgrid_RightClick(1, 23, 2, 0, 0);
    EXPECT_EQ(s().zgrid.activeRow(), 2);
    EXPECT_EQ(s().zgrid.activeCol(), 23);
    // A column without a command, right-clicked as the user does.
    s().zgrid.userrightclick(14, 1);
    EXPECT_EQ(s().zgrid.activeRow(), 1);
    EXPECT_EQ(s().zgrid.activeCol(), 14);
}

}  // namespace
