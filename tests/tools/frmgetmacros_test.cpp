// The macro formula editor: the files of the MACROS folder shown one at a
// time, edited in the grid, saved on every switch, creation, printout and
// close; created as copies or empty, deleted (never DEFAULT) and printed.
#include "tools/macros/frmgetmacros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/files.h"
#include "cad/preferences/cadfrmsetup.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/linefiles.h"
#include "datafiles/jobfiles/macrofiles.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

// Drives the macro formula screen through its grid, file list and buttons, and compares the
// outcome with the files on a temporary C drive and with the table in the application state. Tests
// lay down their files with writemacros() before Show(), because the screen loads the current file
// then. Edits go in through type() and file switches through pick(). Typed text reaches the disk
// when the screen leaves a file, prints or closes, so a test reads a file back with macros() after
// one of these steps. Message and input boxes are scripted ahead of the click that raises them.
const std::string folder = "C:\\ZORVA97\\DATA\\MACROS\\";
const std::string filetitle = "Macro Formulas File";
const std::string createtitle = "Create New Macro Formulas File";
const std::string copyprompt = "Copy from existing Macros file, enter Job Number (empty means start from scratch) ";

// A 100-column macro line.
std::string macro(const std::string& note, const std::string& formula, const std::string& id) {
    // The note starts at offset 0, the formula at 40 and the ID at 80. Each replace() swaps as
    // many characters as it puts in, so the line stays 100 long. A note over 40 characters loses
    // its tail to a formula, which is written after it.
    std::string line(100, ' ');
    line.replace(0, note.size(), note);
    line.replace(40, formula.size(), formula);
    line.replace(80, id.size(), id);
    return line;
}

class MacroEditor : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& st = app::state();
        st.settings.datadrive = "C:";
        root.makefolder("C/ZORVA97/SYSTEM");
        st.settings.reportfile = "C:\\ZORVA97\\SYSTEM\\REPORT.TXT";
    }
    void TearDown() override {
        // Tests that close the screen themselves leave nothing to unload. The others unload it
        // here, while the application state it saves from is still set up.
        if (screen.loaded()) screen.Unload();
        AppTest::TearDown();
    }
    static void writemacros(const std::string& name, const std::vector<std::string>& lines) {
        // The folder is made here and not in SetUp(), so that a test without this call starts with
        // no MACROS folder at all.
        app::makefolder(folder);
        datafiles::writelinefile(folder + name, lines);
    }
    static std::vector<std::string> macros(const std::string& name) { return datafiles::readlinefile(folder + name); }
    void type(int col, int row, const std::string& chars) {
        // The click picks the cell by column, then row, and the carriage return ends the edit.
        // Without it the text would still be in the open cell.
        screen.vaSpread1.usercellclick(col, row);
        screen.vaSpread1.usertype(chars + "\r");
    }
    void pick(const std::string& name) {
        for (int i = 0; i < screen.File1.listCount(); ++i)
            if (screen.File1.list(i) == name) screen.File1.userselect(i);
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (int i = 0; i < screen.File1.listCount(); ++i) names.push_back(screen.File1.list(i));
        return names;
    }

    // Declared before the screen, so the temporary drive is there first and goes last.
    testsupport::TempRoot root{"C"};
    tools::frmGetmacros screen;
};

TEST_F(MacroEditor, MissingFolderGetsABlankDefault) {
    // No file was written before this, so opening the screen has to make both the folder and
    // DEFAULT.
    screen.Show();
    const auto lines = macros("DEFAULT");
    ASSERT_EQ(lines.size(), 900u);
    EXPECT_EQ(lines[899], std::string(100, ' '));
    EXPECT_EQ(files(), (std::vector<std::string>{"DEFAULT"}));
    EXPECT_EQ(screen.caption(), "Currently Editing Macro Formulas File: DEFAULT");
    EXPECT_EQ(screen.Label2.caption(), "DEFAULT");
    auto& grid = screen.vaSpread1;
    EXPECT_EQ(grid.maxRows(), 900);
    EXPECT_EQ(grid.maxCols(), 4);
    // The file holds a blank ID, yet the grid shows the row number in its place; 900 is the last
    // row and still fits the three characters of an ID.
    EXPECT_EQ(grid.GetText(2, 7), "7");
    EXPECT_EQ(grid.GetText(2, 900), "900");
    EXPECT_EQ(grid.GetText(3, 7), "");
    // Column 1 carries fixed instructions beside the formulas. They have gaps, such as row 7, and
    // run on to row 37 at least.
    EXPECT_EQ(grid.GetText(1, 1), "Enter Macro Formulas to the right>>");
    EXPECT_EQ(grid.GetText(1, 5), "values you enter in the MACR");
    EXPECT_EQ(grid.GetText(1, 7), "");
    EXPECT_EQ(grid.GetText(1, 37), "have created for this specific Job)");
    EXPECT_EQ(grid.headertext(3, 0), "ZORVA 97 Macro Formula");
    // lock() answers for the cell chosen by setCol() and setRow(), here one of the instructions.
    grid.setCol(1);
    grid.setRow(3);
    EXPECT_TRUE(grid.lock());
}

TEST_F(MacroEditor, TypedCellsAreUpperCasedLimitedAndSavedOnClose) {
    writemacros("DEFAULT", {macro("", "", ""), macro("", "", ""), macro("NOTE3", "L1+L2", "")});
    auto& core = app::state().core;
    // Starts from metric so that the switch to imperial while the screen is open, and the way back
    // on closing, can both be seen.
    core.lengthimperial = false;
    core.lengthmetric = true;
    screen.Show();
    EXPECT_TRUE(core.lengthimperial);
    EXPECT_EQ(screen.vaSpread1.GetText(4, 3), "NOTE3");
    // An ID keeps three characters, so abcd becomes ABC, and a formula keeps 35, so the 36th A is
    // dropped.
    type(2, 1, "x12");
    type(2, 2, "abcd");
    type(3, 2, std::string(36, 'a'));
    type(1, 4, "no");  // the instructions take no typing
    EXPECT_EQ(screen.vaSpread1.GetText(2, 1), "X12");
    EXPECT_EQ(screen.vaSpread1.GetText(2, 2), "ABC");
    EXPECT_EQ(screen.vaSpread1.GetText(3, 2), std::string(35, 'A'));
    EXPECT_EQ(screen.vaSpread1.GetText(1, 4), "in data entry they're replaced by");
    // A cell still being edited when the screen closes counts as typed.
    screen.vaSpread1.usercellclick(4, 1);
    // No carriage return here, which leaves the cell open when the screen is closed.
    screen.vaSpread1.usertype("first");
    screen.userclose();
    EXPECT_FALSE(screen.loaded());

    const auto lines = macros("DEFAULT");
    ASSERT_EQ(lines.size(), 3u);  // up to the last formula
    // Grid columns 2, 3 and 4 are ID, formula and note, while the file line has them as note,
    // formula, ID. This row has no formula but is kept, because a later row has one.
    EXPECT_EQ(lines[0], macro("FIRST", "", "X12"));
    EXPECT_EQ(lines[1], macro("", std::string(35, 'A'), "ABC"));
    EXPECT_EQ(lines[2], macro("NOTE3", "L1+L2", "3"));  // a blank ID saved as the row number
    // Both length flags as they were; the table holds the file edited.
    EXPECT_FALSE(core.lengthimperial);
    EXPECT_TRUE(core.lengthmetric);
    EXPECT_EQ(app::state().datafiles.macroformulas[1], macro("FIRST", "", "X12"));
}

TEST_F(MacroEditor, SwitchingSavesAndTheTableKeepsTheLastFile) {
    writemacros("DEFAULT", {macro("", "S90+L1", "A")});
    writemacros("1234", {macro("JOB", "L1*2", "B")});
    screen.Show();
    // This edit is still unsaved during the next two steps, which is what tells a refused switch
    // from a real one.
    type(3, 1, "S90+L1+L2");
    // The file already shown: a word and nothing else, the typing kept.
    ui.expectmsgbox("DEFAULT is the current Macro Formulas file!", filetitle, platform::vbOK);
    pick("DEFAULT");
    EXPECT_EQ(screen.vaSpread1.GetText(3, 1), "S90+L1+L2");
    // The file on disk keeps the old formula, so choosing the current file again neither saves nor
    // reloads.
    EXPECT_EQ(macros("DEFAULT")[0], macro("", "S90+L1", "A"));
    ui.expectmsgbox("Now you can Edit Macro Formulas File: 1234", filetitle, platform::vbOK);
    pick("1234");
    ui.verify();
    // Leaving DEFAULT for 1234 is what writes the edit.
    EXPECT_EQ(macros("DEFAULT")[0], macro("", "S90+L1+L2", "A"));
    EXPECT_EQ(screen.vaSpread1.GetText(3, 1), "L1*2");
    EXPECT_EQ(screen.caption(), "Currently Editing Macro Formulas File: 1234");
    type(4, 1, "unsaved");
    screen.Unload();
    // The state remembers the file that was open last, and the table has its rows counted from 1,
    // with the final edit in them.
    EXPECT_EQ(app::state().datafiles.macrofolder, "1234");
    EXPECT_EQ(app::state().datafiles.macroformulas[1], macro("UNSAVED", "L1*2", "B"));
}

TEST_F(MacroEditor, CreatingCopiesOrStartsEmpty) {
    writemacros("DEFAULT", {macro("D", "L1", "X1")});
    writemacros("5678", {macro("", "L2", "")});
    // The job number is offered as the default name of the new file; the answer given below
    // differs from it on purpose.
    app::state().core.currentjob.Jobnumber = "4321";
    screen.Show();

    // Not found, a path answer, then a copy of DEFAULT.
    ui.expectinputbox("Enter the Job Number, example: 1234", createtitle, "12 34");
    // The blank in "12 34" is dropped, so the file will be 1234. Retry after a missing source asks
    // for the source alone, not for the name again.
    ui.expectinputbox(copyprompt, createtitle, "999");
    ui.expectmsgbox("File Not Found: 999", "Create New Macros File", platform::vbRetry);
    // A path is treated as a name that isn't found, so a copy can't be taken from outside the
    // macro folder this way.
    ui.expectinputbox(copyprompt, createtitle, "..\\..\\SYSTEM\\REPORT.TXT");
    ui.expectmsgbox("File Not Found: ..\\..\\SYSTEM\\REPORT.TXT", "Create New Macros File", platform::vbRetry);
    ui.expectinputbox(copyprompt, createtitle, "default");
    ui.expectmsgbox("1234 -- Macro Formulas file created, you can now edit it", filetitle, platform::vbOK);
    screen.cmdCreateandeditnewmacroformulasfile.userclick();
    ui.verify();
    // One entry for each box in order: the name box offers the job number, and every source box
    // offers default again instead of the answer that failed.
    EXPECT_EQ(ui.inputboxdefaults, (std::vector<std::string>{"4321", "default", "default", "default"}));
    EXPECT_EQ(macros("1234"), macros("DEFAULT"));
    EXPECT_EQ(screen.editfilename, "1234");
    EXPECT_EQ(screen.vaSpread1.GetText(3, 1), "L1");
    EXPECT_EQ(files(), (std::vector<std::string>{"1234", "5678", "DEFAULT"}));

    // An existing name ends the creation before the question about a source.
    ui.expectinputbox("Enter the Job Number, example: 1234", createtitle, "5678");
    ui.expectmsgbox("5678 -- This Macro Formulas file already exists!", filetitle, platform::vbOK);
    screen.cmdCreateandeditnewmacroformulasfile.userclick();
    // The slash is dropped as the blank was, which leads back to 1234, the file being edited.
    ui.expectinputbox("Enter the Job Number, example: 1234", createtitle, "12/34");
    ui.expectmsgbox("1234 is the current Macro Formulas file!", filetitle, platform::vbOK);
    screen.cmdCreateandeditnewmacroformulasfile.userclick();
    // An empty name ends it without any message.
    ui.expectinputbox("Enter the Job Number, example: 1234", createtitle, "");
    screen.cmdCreateandeditnewmacroformulasfile.userclick();

    // Cancel after a missing copy source makes nothing.
    ui.expectinputbox("Enter the Job Number, example: 1234", createtitle, "999");
    ui.expectinputbox(copyprompt, createtitle, "999");
    ui.expectmsgbox("File Not Found: 999", "Create New Macros File", platform::vbCancel);
    screen.cmdCreateandeditnewmacroformulasfile.userclick();
    // Neither the file nor a switch to it may remain after Cancel.
    EXPECT_FALSE(app::fileexists(folder + "999"));
    EXPECT_EQ(screen.editfilename, "1234");

    // An empty answer starts from scratch; a long name keeps 8 characters.
    ui.expectinputbox("Enter the Job Number, example: 1234", createtitle, "abcdefghij");
    ui.expectinputbox(copyprompt, createtitle, "");
    ui.expectmsgbox("ABCDEFGH -- Macro Formulas file created, you can now edit it", filetitle, platform::vbOK);
    screen.cmdCreateandeditnewmacroformulasfile.userclick();
    // Starting from scratch gives the same 900 blank lines as a first DEFAULT, and the grid again
    // fills in the row number as ID.
    const auto empty = macros("ABCDEFGH");
    ASSERT_EQ(empty.size(), 900u);
    EXPECT_EQ(empty[0], std::string(100, ' '));
    EXPECT_EQ(screen.vaSpread1.GetText(3, 1), "");
    EXPECT_EQ(screen.vaSpread1.GetText(2, 1), "1");
    EXPECT_EQ(macros("1234"), macros("DEFAULT"));  // saved as it was left
}

TEST_F(MacroEditor, DeletingNeverTakesDefaultAndLeavesTheCurrentFileForIt) {
    writemacros("DEFAULT", {macro("", "L1", "D")});
    writemacros("1234", {macro("", "L2", "J")});
    writemacros("5678", {macro("", "L3", "K")});
    // Opens the screen on 1234 instead of DEFAULT, so that 5678 can be deleted as another file and
    // 1234 as the current one.
    app::state().datafiles.macrofolder = "1234";
    screen.Show();
    const std::string prompt = "Enter the Macro Formulas File Number to Delete, example: 1234";
    const std::string title = "Macro Formulas File Delete";
    // Both spellings are refused before any question about being sure, so the name is compared
    // without regard to case.
    for (const char* name : {"default", "DEFAULT"}) {
        ui.expectinputbox(prompt, "Delete Macro Formulas File", name);
        ui.expectmsgbox("The Default Macro Formulas file Cannot be Deleted!", "Macro Formulas File Not Deleted",
                        platform::vbOK);
        screen.cmdDeleteafile.userclick();
    }
    ui.expectinputbox(prompt, "Delete Macro Formulas File", "5555");
    ui.expectmsgbox("5555 -- Macro Formulas file not found!", title, platform::vbOK);
    screen.cmdDeleteafile.userclick();
    ui.expectinputbox(prompt, "Delete Macro Formulas File", "5678");
    // Answering No has to leave the file in place; the same request is then repeated with Yes.
    ui.expectmsgbox("Delete Macro Formulas File 5678 -- Are You Sure??", title, platform::vbNo);
    ui.expectmsgbox("No Action Taken", "", platform::vbOK);
    screen.cmdDeleteafile.userclick();
    EXPECT_TRUE(app::fileexists(folder + "5678"));
    ui.expectinputbox(prompt, "Delete Macro Formulas File", "5678");
    ui.expectmsgbox("Delete Macro Formulas File 5678 -- Are You Sure??", title, platform::vbYes);
    screen.cmdDeleteafile.userclick();
    EXPECT_FALSE(app::fileexists(folder + "5678"));
    EXPECT_EQ(screen.editfilename, "1234");

    ui.expectinputbox(prompt, "Delete Macro Formulas File", "1234");
    ui.expectmsgbox("Delete Macro Formulas File 1234 -- Are You Sure??", title, platform::vbYes);
    ui.expectmsgbox("The current Macro Formulas file was just deleted.\r\nSwitching to Default File", title,
                    platform::vbOK);
    screen.cmdDeleteafile.userclick();
    ui.verify();
    // The switch to the default file must not save the rows of 1234 on the way, since that would
    // bring the deleted file back.
    EXPECT_FALSE(app::fileexists(folder + "1234"));
    // The name is held in lower case here, while the file list shows DEFAULT.
    EXPECT_EQ(screen.editfilename, "default");
    EXPECT_EQ(screen.vaSpread1.GetText(2, 1), "D");
    EXPECT_EQ(files(), (std::vector<std::string>{"DEFAULT"}));
    screen.Unload();
    // Closing saves under that name, and the line still being L1 with ID D shows that no row of
    // the deleted file got into it.
    EXPECT_EQ(macros("DEFAULT")[0], macro("", "L1", "D"));
}

TEST_F(MacroEditor, PrintoutPagesOfFifty) {
    // At fifty lines a page, 120 lines make two full pages and one of twenty.
    std::vector<std::string> lines(120, macro("", "", ""));
    // The note has 42 characters: the line keeps 40 of them and the printout 35, ending in THIR.
    // The formula is exactly 35 long and prints whole.
    lines[0] = macro("A USAGE NOTE THAT RUNS ON PAST THIRTY-FIVE", "S90+L1+L2+.33*(L1>L2)+S180+LONGER+X", "X12");
    lines[119] = macro("LAST", "L1", "");
    writemacros("1234", lines);
    app::state().datafiles.macrofolder = "1234";
    screen.Show();
    // The button saves first (blank IDs become row numbers), writes the
    // report file and prints it.
    type(4, 2, "typed");
    ui.expectmsgboxtitled("Printout Macro File", platform::vbNo);
    screen.cmdPrintmacroformuals.userclick();
    EXPECT_FALSE(screen.printbusy);
    EXPECT_EQ(macros("1234")[1].substr(0, 5), "TYPED");
    const std::string text = app::readtextfile(app::state().settings.reportfile);
    // The button's report has to match the text built directly from the saved file.
    EXPECT_EQ(text, tools::macroprintout("1234"));
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        rows.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    const auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
    // The first page has five heading rows, the next two have a form feed and five heading rows
    // each, then come 120 macro rows and the closing row of asterisks, 138 in all.
    ASSERT_EQ(rows.size(), 5u + 6 + 6 + 120 + 1);
    EXPECT_EQ(rows[0], blanks(25) + "MACROS PRINTOUT FILE = 1234");
    // As many asterisks as the title above has characters, 27 with a four-digit file name.
    EXPECT_EQ(rows[1], blanks(25) + std::string(27, '*'));
    EXPECT_EQ(rows[2], "");
    EXPECT_EQ(rows[3], "Macro Usage Note" + blanks(21) + "ID   Macro Formula" + blanks(11) + "Page 1 of 3 ");
    EXPECT_EQ(rows[5], "A USAGE NOTE THAT RUNS ON PAST THIR  X12  S90+L1+L2+.33*(L1>L2)+S180+LONGER+X ");
    EXPECT_EQ(rows[6], "TYPED" + blanks(32) + "2" + blanks(40));
    // Rows 5 to 54 hold the first fifty macros, so the form feed is row 55 and the second heading
    // starts at 56. The third starts at 112, which puts its page number in row 115 and macro 120
    // in row 136.
    EXPECT_EQ(rows[55], "\f");
    EXPECT_EQ(rows[56], rows[0]);
    EXPECT_EQ(rows[59].substr(55), blanks(11) + "Page 2 of 3 ");
    EXPECT_EQ(rows[115].substr(55), blanks(11) + "Page 3 of 3 ");
    EXPECT_EQ(rows[136], "LAST" + blanks(33) + "120  L1" + blanks(34));
    EXPECT_EQ(rows.back(), std::string(78, '*'));
}

TEST_F(MacroEditor, AFileThatCannotBeReadIsNeverWrittenOver) {
    writemacros("DEFAULT", {macro("", "L1", "D")});
    // A folder with the file's name makes the read fail while the name still exists.
    root.makefolder("C/ZORVA97/DATA/MACROS/1234");
    app::state().datafiles.macrofolder = "1234";
    ui.expectmsgbox("The Macro Formulas file 1234 could not be read; it will not be saved from this screen.",
                    filetitle, platform::vbOK);
    screen.Show();
    // An edit gives the screen something to save, so that closing really tests the refusal.
    type(3, 1, "L9");
    screen.Unload();
    EXPECT_TRUE(app::folderexists(folder + "1234"));
    // The typed L9 must not end up in DEFAULT either.
    EXPECT_EQ(macros("DEFAULT")[0], macro("", "L1", "D"));
}

TEST_F(MacroEditor, TheSetupMenuOpensItModally) {
    writemacros("DEFAULT", {macro("", "L1", "D")});
    std::string caption;
    ui.onmodal("frmGetmacros", [&](platform::Form& f) {
        // The caption is taken while the form is showing, and closing it lets the menu click below
        // return.
        caption = f.caption();
        f.userclose();
    });
    cad::CADfrmSetup setup;
    EXPECT_EQ(setup.cmdMacros.caption(), "Estimating/Detailing Macro Formulas");
    setup.cmdMacros.userclick();
    EXPECT_EQ(ui.modalforms(), (std::vector<std::string>{"frmGetmacros"}));
    EXPECT_EQ(caption, "Currently Editing Macro Formulas File: DEFAULT");
}

}  // namespace
