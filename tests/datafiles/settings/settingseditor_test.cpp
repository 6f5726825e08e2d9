// The settings editor screen: it shows the settings file as it is on disk,
// every close writes the value column back (a typed yes or no as "Y" or
// "N" at column 41, nothing left of a longer old value, values of up to 60
// characters kept whole, the prompt column never saved), saves the file and
// applies the settings at once; Find walks the lines from the active row
// with its questions; the printout is 50 lines a page under the heading
// block and prints as that many pages.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "datafiles/settings/settingseditor.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/temproot.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"

namespace {

using datafiles::frmGetparms;

// The temporary root keeps a drive as a folder named by its letter, so C:\ZORVA97\SYSTEM is
// reached here as C/ZORVA97/SYSTEM.
const std::string parmspath = "C/ZORVA97/SYSTEM/PARMS.TXT";
const std::string crlf = "\r\n";

// Since resize also shortens, a text longer than the width loses its end; the result has exactly
// that many characters.
std::string pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The vector of lines is a copy in memory, and writefile puts it on disk. A test that changes
// lines after SetUp has to call writefile again before it opens the screen, or the screen shows
// the earlier values.
class SettingsEditor : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.makefolder("C/ZORVA97/SYSTEM/misc");
        // The values V1 to V800 all differ and start at column 41, so a value that lands in the
        // wrong row is noticed.
        for (int n = 1; n <= 800; ++n) lines.push_back(pad("PROMPT " + std::to_string(n), 40) + "V" + std::to_string(n));
        set(1, "C:");
        set(2, "C:");
        set(3, "");
        set(10, "N");
        set(22, "Courier");
        set(23, " 12");
        set(33, "Courier");
        set(34, " 9.75");
        set(69, " 5");
        set(120, "Measuring TAPE");
        set(700, "tape");
        set(750, "Tape measure");
        writefile();
    }
    // Lines are numbered from 1 but the vector from 0. The 40 prompt characters stay and whatever
    // follows them is replaced, in memory only.
    void set(int n, const std::string& value) { lines[n - 1] = pad(lines[n - 1].substr(0, 40), 40) + value; }
    void writefile() {
        std::string bytes;
        // Each line takes 100 characters, 40 of prompt and 60 of value, before its line end; a
        // longer value would be cut here.
        for (const auto& l : lines) bytes += pad(l, 100) + crlf;
        root.writefile(parmspath, bytes);
    }
    std::vector<std::string> filelines() { return platform::splitlines(root.readfile(parmspath)); }
    // Opens the screen modally and lets the test act on it before closing it
    // with the close box.
    void edit(const std::function<void(frmGetparms&)>& act) {
        // The handler has to be registered before the screen is shown, because the call below is
        // modal and returns after the form has closed.
        ui.onmodal("frmGetparms", [&](platform::Form& f) {
            act(dynamic_cast<frmGetparms&>(f));
            // The test's own action may have closed the screen already; a form that is no longer
            // loaded is not closed twice.
            if (f.loaded()) f.userclose();
        });
        datafiles::showsettingseditor();
    }

    testsupport::TempRoot root{"C"};
    std::vector<std::string> lines;
};

TEST_F(SettingsEditor, TypedYesIsSavedAsYAtColumn41AndAppliedOnClose) {
    edit([&](frmGetparms& f) {
        EXPECT_EQ(f.caption(), "ZORVA 97 Preferences Entry Screen");
        EXPECT_EQ(f.vaSpread1.GetText(1, 10), "PROMPT 10");
        EXPECT_EQ(f.vaSpread1.GetText(2, 10), "N");
        EXPECT_EQ(f.vaSpread1.activeCol(), 2);
        EXPECT_EQ(f.vaSpread1.activeRow(), 1);
        f.vaSpread1.usercellclick(2, 10);
        // The backspace removes the N, and what is left, " yes ", counts as yes in spite of its
        // blanks and lower case.
        f.vaSpread1.usertype("\b yes ");
        // Still being edited when the screen closes.
    });
    const std::vector<std::string> file = filelines();
    // A shorter file must stop the test here, since the element accesses below would run past its
    // end.
    ASSERT_EQ(file.size(), 800u);
    EXPECT_EQ(file[9], pad("PROMPT 10", 40) + pad("Y", 60));
    EXPECT_EQ(file[10], pad(pad("PROMPT 11", 40) + "V11", 100));
    // Interpreted again: line 10 "Y" turns the hook switch off.
    EXPECT_FALSE(app::state().settings.opt010);
    // The lines in the state are indexed by line number, with element 0 unused, so element 10
    // matches element 9 of the file.
    EXPECT_EQ(app::state().settings.parmslines[10], file[9]);
}

TEST_F(SettingsEditor, ValuesAreWrittenBackWholeAndOnlyFromTheValueColumn) {
    // Exactly the 60 characters between column 41 and the end of a 100-character line.
    const std::string sixty = "ABCDEFGHIJ1234567890abcdefghij1234567890KLMNOPQRST0987654321";
    set(5, std::string(40, 'X'));
    set(6, sixty);
    writefile();
    edit([&](frmGetparms& f) {
        platform::Grid& g = f.vaSpread1;
        EXPECT_EQ(g.GetText(2, 6), sixty);
        // A shorter value over a 40-character one; no, yes please; the
        // 60-character value edited at its end; a prompt typed over.
        g.usercellclick(2, 5);
        // Forty backspaces empty the cell and the carriage return ends the edit. Writing just the
        // two new characters over the old value would leave 38 X behind them.
        g.usertype(std::string(40, '\b') + "AB\r");
        g.usercellclick(2, 6);
        g.usertype("\b!\r");
        g.usercellclick(2, 7);
        // Two backspaces remove V7; " no" is then saved as N.
        g.usertype(std::string(2, '\b') + " no\r");
        g.usercellclick(2, 8);
        // A value that merely begins with yes is not a yes, so it stays as typed.
        g.usertype(std::string(2, '\b') + "yes please\r");
        g.usercellclick(1, 9);
        g.usertype("NEW PROMPT\r");
        g.usercellclick(2, 11);
        // Three backspaces remove V11, then 64 characters are typed. No carriage return follows,
        // so this edit is still open when the screen closes.
        g.usertype("\b\b\b" + sixty + "more");
    });
    const std::vector<std::string> file = filelines();
    ASSERT_EQ(file.size(), 800u);
    EXPECT_EQ(file[4], pad(pad("PROMPT 5", 40) + "AB", 100));
    EXPECT_EQ(file[5], pad("PROMPT 6", 40) + sixty.substr(0, 59) + "!");
    EXPECT_EQ(file[6], pad(pad("PROMPT 7", 40) + "N", 100));
    EXPECT_EQ(file[7], pad(pad("PROMPT 8", 40) + "yes please", 100));
    EXPECT_EQ(file[8], pad(pad("PROMPT 9", 40) + "V9", 100));
    // Typing stops at the 60 characters a line holds.
    EXPECT_EQ(file[10], pad("PROMPT 11", 40) + sixty);
}

TEST_F(SettingsEditor, OpeningShowsTheFileAsItIsOnDisk) {
    // The lines in memory are blanked while the file keeps its values. A screen filled from memory
    // would show an empty cell and save the blanks on closing.
    app::state().settings.parmslines.assign(801, std::string(100, ' '));
    edit([&](frmGetparms& f) { EXPECT_EQ(f.vaSpread1.GetText(2, 120), "Measuring TAPE"); });
    EXPECT_EQ(filelines()[119], pad(pad("PROMPT 120", 40) + "Measuring TAPE", 100));
}

TEST_F(SettingsEditor, FindSearchesOnFromTheActiveRowThenFromLineOne) {
    const std::string title = "Parameters Search";
    edit([&](frmGetparms& f) {
        f.vaSpread1.SetActiveCell(2, 700);
        // The blanks around the answer are dropped and it is compared without regard to case: "
        // tape " finds "Tape measure", "Measuring TAPE" and "tape".
        ui.expectinputbox("Enter search string", "Search the Parameters", " tape ");
        ui.expectmsgbox("TAPE found on Line 750" + crlf + crlf + "Continue Searching for : TAPE", title,
                        platform::vbOK);
        ui.expectmsgbox("TAPE: No more occurrences found" + crlf + crlf + "(search started on line 701)",
                        "ZORVA 97", platform::vbOK);
        ui.expectmsgbox("Continue Searching for TAPE on LINE 1", title, platform::vbOK);
        ui.expectmsgbox("TAPE found on Line 120" + crlf + crlf + "Continue Searching for : TAPE", title,
                        platform::vbOK);
        ui.expectmsgbox("TAPE found on Line 700" + crlf + crlf + "Continue Searching for : TAPE", title,
                        platform::vbCancel);
        f.cmdFind.userclick();
        // Cancel ends the search with the line found last as the active row.
        EXPECT_EQ(f.vaSpread1.activeRow(), 700);
        EXPECT_EQ(f.cmdFind.caption(), "Find");

        // The last text is offered again; row 800 leaves nothing after it.
        f.vaSpread1.SetActiveCell(2, 800);
        // An empty answer ends Find with no message, so nothing else is scripted for this click.
        ui.expectinputbox("Enter search string", "Search the Parameters", "");
        f.cmdFind.userclick();
        EXPECT_EQ(ui.pending(), 0u);
    });
    const auto& shown = ui.shown();
    int inputs = 0;
    for (const auto& s : shown)
        if (s.type == testsupport::ScriptedUI::Shown::Type::InputBox) ++inputs;
    // One input box per click: going on to the next match does not ask for the text again.
    EXPECT_EQ(inputs, 2);
}

TEST_F(SettingsEditor, SearchFromLastRowNamesLine801AsItsStart) {
    edit([&](frmGetparms& f) {
        f.vaSpread1.SetActiveCell(2, 800);
        ui.expectinputbox("Enter search string", "nothing-like-this");
        ui.expectmsgbox("NOTHING-LIKE-THIS: No more occurrences found" + crlf + crlf +
                            "(search started on line 801)",
                        platform::vbOK);
        // Cancel here declines the second pass, so no further message is expected.
        ui.expectmsgbox("Continue Searching for NOTHING-LIKE-THIS on LINE 1", platform::vbCancel);
        f.cmdFind.userclick();
    });
}

TEST_F(SettingsEditor, PrintoutOf120LinesIsThreePagesUnderTheHeading) {
    // Okay in the printer dialog; the document is read on the preview.
    ui.onmodal("frmPrinterdialogbox", [](platform::Form& f) { f.userclose(); });
    // The document is copied out because the preview form is unloaded before the pages are
    // checked.
    platform::Printer preview;
    ui.onmodal("FVSP", [&](platform::Form& f) {
        preview = dynamic_cast<printing::FVSP&>(f).VSPrinter.document();
        f.Unload();
    });
    edit([&](frmGetparms& f) {
        ui.expectinputbox("Starting Line Number", "1");
        ui.expectinputbox("Ending Line Number", "120");
        ui.expectmsgbox("Do you want to continue ?" + crlf + crlf + crlf + "Click YES below to proceed with:" +
                            crlf + crlf + "Printout Setup File",
                        platform::vbYes);
        f.cmdPrintfile.userclick();
    });
    const std::vector<std::string> report = platform::splitlines(root.readfile("C/ZORVA97/SYSTEM/misc/TEMP.TXT"));
    // Two full pages take 5 heading lines, 50 settings and a form feed each; the last has the
    // heading, 20 settings and a closing row of asterisks, 138 lines in all.
    ASSERT_EQ(report.size(), 5u + 50 + 1 + 5 + 50 + 1 + 5 + 20 + 1);
    EXPECT_EQ(report[0], std::string(30, ' ') + "SETUP FILE PRINTOUT");
    EXPECT_EQ(report[3], pad(pad(pad("Setup Parameters Prompt", 40) + "Setup Parameters Setting", 70) + "Line", 75));
    EXPECT_EQ(report[5], pad(pad("PROMPT 1", 40) + "C:", 70) + "[1]");
    EXPECT_EQ(report[55], "\f");
    EXPECT_EQ(report[56], report[0]);
    EXPECT_EQ(report.back(), std::string(75, '*'));

    ASSERT_EQ(preview.PageCount(), 3);
    // Rows are counted by their text, and three of the five heading lines have some. The last page
    // also counts its row of asterisks.
    const int counts[] = {3 + 50, 3 + 50, 3 + 20 + 1};
    for (int page = 1; page <= 3; ++page) {
        // Texts on one printed line share their y1, so the set holds one entry per line.
        std::set<double> rows;
        for (const auto& c : preview.texts(page)) rows.insert(c.y1);
        ASSERT_EQ(static_cast<int>(rows.size()), counts[page - 1]) << page;
        EXPECT_EQ(*rows.begin(), 3 * 240);
        EXPECT_EQ(preview.rowtext(page, 3 * 240), std::string(30, ' ') + "SETUP FILE PRINTOUT");
        EXPECT_EQ(preview.rowtext(page, *std::next(rows.begin(), 2)).substr(0, 23), "Setup Parameters Prompt");
    }
    EXPECT_EQ(preview.rowtext(3, (6 + 2) * 240), pad(pad("PROMPT 101", 40) + "V101", 70) + "[101]");
}

TEST_F(SettingsEditor, PrintRangesOutOfBoundsAndBackwards) {
    // An empty answer prints everything; 5 to 4 prints the heading alone.
    struct Case {
        std::string first, last;
        // For all 800 lines there are 16 pages: the first heading has 5 lines, the 15 later pages
        // add a form feed and a heading, 6 each, and one closing row follows, 896 together. A
        // start of 900 is past the end, and the report then holds three lines, as for 1 to 3.
        std::size_t lines;
    } cases[] = {{"", "", 800 + 15 * 6 + 1 + 5}, {"5", "4", 5 + 1}, {"900", "3", 5 + 3 + 1}};
    for (const Case& c : cases) {
        edit([&](frmGetparms& f) {
            ui.expectinputbox("Starting Line Number", c.first);
            ui.expectinputbox("Ending Line Number", c.last);
            // The answer No stops the printing, yet the report file has been written by then and
            // can be counted.
            ui.expectmsgbox("Do you want to continue ?" + crlf + crlf + crlf + "Click YES below to proceed with:" +
                                crlf + crlf + "Printout Setup File",
                            platform::vbNo);
            f.cmdPrintfile.userclick();
        });
        EXPECT_EQ(platform::splitlines(root.readfile("C/ZORVA97/SYSTEM/misc/TEMP.TXT")).size(), c.lines)
            << c.first << "-" << c.last;
    }
}

TEST_F(SettingsEditor, LongValueGetsNoLineNumber) {
    set(30, std::string(35, 'Z'));
    set(31, std::string(29, 'Z'));
    writefile();
    // Without the screen the test prepares the state itself: the report path, the 801 blank lines,
    // then the reading of the file, all before the printout is written.
    app::state().settings.reportfile = "C:\\ZORVA97\\SYSTEM\\misc\\TEMP.TXT";
    app::state().settings.parmslines.assign(801, std::string(100, ' '));
    datafiles::readparms();
    datafiles::writesettingsprintout(30, 31);
    const std::vector<std::string> report = platform::splitlines(root.readfile("C/ZORVA97/SYSTEM/misc/TEMP.TXT"));
    ASSERT_EQ(report.size(), 5u + 2 + 1);
    EXPECT_EQ(report[5], pad("PROMPT 30", 40) + std::string(35, 'Z'));
    EXPECT_EQ(report[6], pad("PROMPT 31", 40) + std::string(29, 'Z') + " [31]");
}

}  // namespace
