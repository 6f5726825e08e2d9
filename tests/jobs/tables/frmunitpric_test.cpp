// The unit pricing screen: the file it opens, the cell rules, the line
// keys (values 11 to 20 travel with their line, and no line leaves the
// file), saving, switching, creating and deleting files, read-only runs,
// and the material list's completion of short names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "jobs/tables/frmunitpric.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using jobs::frmUnitPric;

const std::string crlf = "\r\n";
const std::string folder = "C/ZORVA97/DATA/UNITPRIC/";

// Returns the text before each CR LF and keeps empty lines, so a value's position can be worked
// out from its index. An unterminated tail is dropped: "a\r\n\r\nb" gives "a" and "".
std::vector<std::string> filelines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find(crlf, at);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The grid shows values 1 to 10 of a line, while 11 to 20 are reached through unitpricvalues or
// the saved file. Tests write the price file before opening the screen, which reads it then.
class UnitPricing : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        // Has to follow the call above, which sets up the state this count is read from. The price
        // files here are built with n lines to match.
        n = app::state().core.materialcount;
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    frmUnitPric& open() {
        screen = std::make_unique<frmUnitPric>();
        screen->Show();
        return *screen;
    }
    // A unit price file of n lines whose line i holds "M<i>" and "X<i>-<v>" as values 11 to 20.
    std::string pricefile() const {
        std::string text;
        // Each line takes 20 text lines, empty ones included, so value v of line i stands at index
        // (i - 1) x 20 + v - 1 in filelines. "M2" is at 20 and "X3-20" at 59.
        for (int i = 1; i <= n; ++i)
            for (int v = 1; v <= 20; ++v)
                text += (v == 1 ? "M" + std::to_string(i) : v >= 11 ? "X" + std::to_string(i) + "-" + std::to_string(v) : "") + crlf;
        return text;
    }
    // Row first here, column first in the grid; the "\r" enters the cell.
    void type(int row, int col, const std::string& text) {
        screen->vaSpread1.SetActiveCell(col, row);
        screen->vaSpread1.usertype(text + "\r");
    }
    std::string cell(int row, int col) { return screen->vaSpread1.GetText(col, row); }

    testsupport::TempRoot root{"CDF"};
    std::unique_ptr<frmUnitPric> screen;
    int n = 0;
};

TEST_F(UnitPricing, OpensDefaultAndAJobWithoutAFileGetsAnEmptyOne) {
    root.writefile(folder + "default", pricefile());
    frmUnitPric& s = open();
    EXPECT_EQ(s.unitpricfile, "default");
    EXPECT_EQ(s.caption(), "Currently Editing Unit Pricing File: default");
    EXPECT_EQ(cell(1, 1), "M1");
    EXPECT_EQ(s.cmdMatliston.caption(), "Mat List OFF");
    s.Unload();
    // Opening and closing without an edit gives the same bytes back, including values 11 to 20,
    // which no grid column shows.
    EXPECT_EQ(root.readfile(folder + "default"), pricefile());

    // The blanks are trimmed and the letter capitalised, so the file opened is 1234A. Answering No
    // below leaves it without short names.
    app::state().jobs.unitpricejob = " 1234a ";
    ui.expectmsgbox("1234A: File is empty; Initialize it with Size/Gr Short Names", "Unit Pricing File Initialization",
                    platform::vbNo);
    // This destroys the form behind s, so only t may be used from here on.
    frmUnitPric& t = open();
    EXPECT_EQ(t.unitpricfile, "1234A");
    t.Unload();
    const auto lines = filelines(root.readfile(folder + "1234A"));
    // An empty file is still written in full, 20 lines for each of the n entries, all of them
    // blank.
    EXPECT_EQ(static_cast<int>(lines.size()), n * 20);
    for (const auto& l : lines) EXPECT_EQ(l, "");
}

TEST_F(UnitPricing, CellRulesAndLineKeys) {
    root.writefile(folder + "default", pricefile());
    frmUnitPric& s = open();
    type(2, 3, "12.5");
    // Column 3 is a price, set to the right in ten places: six blanks and "12.5". The same text in
    // column 2 stays as typed.
    EXPECT_EQ(cell(2, 3), "      12.5");
    type(2, 2, "12.5");
    EXPECT_EQ(cell(2, 2), "12.5");
    type(2, 10, "cwt");
    EXPECT_EQ(cell(2, 10), "CWT");
    s.chkApplycelltoallcolumns.setValue(platform::vbChecked);
    type(3, 4, "ITEM 12");
    // The entry spreads only over columns of its own kind: text goes to 2, 4, 6 and 8, a price to
    // 3, 5, 7 and 9. Column 10 belongs to neither group and stays empty.
    for (int c : {2, 4, 6, 8}) EXPECT_EQ(cell(3, c), "ITEM 12");
    type(3, 9, "7.25");
    for (int c : {3, 5, 7, 9}) EXPECT_EQ(cell(3, c), "      7.25");
    EXPECT_EQ(cell(3, 10), "");

    // Insert and Delete act only in column 1; values 11-20 travel.
    s.vaSpread1.SetActiveCell(2, 1);
    s.vaSpread1.userkey(platform::vbKeyInsert);
    EXPECT_EQ(cell(1, 1), "M1");
    // The last line holds a value: Insert is refused.
    ui.expectmsgboxtitled("Unit Pricing File", platform::vbOK);
    s.vaSpread1.SetActiveCell(1, 1);
    s.vaSpread1.userkey(platform::vbKeyInsert);
    EXPECT_EQ(cell(1, 1), "M1");
    // Delete line 1: everything moves up, the last line is empty.
    ui.expectmsgbox("Are you SURE", "Delete Line  1", platform::vbYes);
    s.vaSpread1.userkey(platform::vbKeyDelete);
    EXPECT_EQ(cell(1, 1), "M2");
    EXPECT_EQ(s.unitpricvalues[1][11], "X2-11");
    EXPECT_EQ(s.unitpricvalues[static_cast<std::size_t>(n)][1], "");
    // Now there is room: Insert on line 2 moves line 2 down.
    s.vaSpread1.SetActiveCell(1, 2);
    s.vaSpread1.userkey(platform::vbKeyInsert);
    EXPECT_EQ(cell(2, 1), "");
    EXPECT_EQ(cell(3, 1), "M3");
    EXPECT_EQ(s.unitpricvalues[3][20], "X3-20");
    // The inserted line is blank in its values 11 to 20 too, not just in the grid.
    EXPECT_EQ(s.unitpricvalues[2][15], "");
    s.Unload();
    const auto lines = filelines(root.readfile(folder + "default"));
    ASSERT_EQ(static_cast<int>(lines.size()), n * 20);
    EXPECT_EQ(lines[0], "M2");
    EXPECT_EQ(lines[2], "      12.5");  // the price typed on the old line 2
    EXPECT_EQ(lines[10], "X2-11");
    EXPECT_EQ(lines[20], "");
    EXPECT_EQ(lines[40], "M3");
    EXPECT_EQ(lines[59], "X3-20");
}

TEST_F(UnitPricing, ChoosingCreatingAndDeletingFiles) {
    root.writefile(folder + "default", pricefile());
    frmUnitPric& s = open();
    // The current file in the list: told, nothing saved.
    s.File1.Refresh();
    // Stays -1 if the name is not listed, and the assertion then stops the test before userselect
    // is given a bad index.
    int index = -1;
    for (int i = 0; i < s.File1.listCount(); ++i)
        if (s.File1.list(i) == "default") index = i;
    ASSERT_GE(index, 0);
    // Left unsaved on purpose: the file must still hold the old text after the current file is
    // chosen again, and the edit must turn up in the copy made later.
    type(1, 2, "CHANGED");
    ui.expectmsgbox("default is the current Unit Pricing file!", "Unit Pricing File", platform::vbOK);
    s.File1.userselect(index);
    EXPECT_EQ(root.readfile(folder + "default"), pricefile());

    // Creating 1234A as a copy of default (the current file is saved first).
    ui.expectinputbox("Enter the Job Number, example: 1234", "Create New Unit Pricing File", "12.34 /a");
    ui.expectinputbox("Copy from existing pricing file, enter Job Number (empty means start from scratch) ",
                      "Create New Unit Pricing File", "default");
    ui.expectmsgbox("1234A -- Unit Pricing file created, you can now edit it", "Unit Pricing File", platform::vbOK);
    s.cmdCreateandeditnewbundling.userclick();
    EXPECT_EQ(s.unitpricfile, "1234A");
    EXPECT_EQ(cell(1, 2), "CHANGED");
    EXPECT_EQ(root.readfile(folder + "1234A"), root.readfile(folder + "default"));

    // A source that is not there asks again until cancelled.
    ui.expectinputbox("Enter the Job Number, example: 1234", "Create New Unit Pricing File", "99");
    ui.expectinputboxtitled("Create New Unit Pricing File", "nosuch");
    ui.expectmsgbox("File Not Found: NOSUCH", "Create New Pricing File", platform::vbCancel);
    s.cmdCreateandeditnewbundling.userclick();
    EXPECT_EQ(s.unitpricfile, "1234A");
    EXPECT_FALSE(root.exists(folder + "99"));

    // Deleting.
    ui.expectinputbox("Enter the Unit Pricing File Number to Delete, example: 1234", "Delete Unit Pricing File",
                      "DeFault");
    ui.expectmsgbox("The Default Unit Pricing file Cannot be Deleted!", "Unit Pricing File Not Deleted",
                    platform::vbOK);
    s.cmdDeleteafile.userclick();
    // An unsaved edit in the file about to be deleted. After the switch the cell shows default's
    // own "CHANGED", so the edit was not carried into default.
    type(1, 2, "LOST");
    ui.expectinputboxtitled("Delete Unit Pricing File", "1234a");
    ui.expectmsgbox("Delete Unit Pricing File 1234A -- Are You Sure??", "Unit Pricing File Delete", platform::vbYes);
    ui.expectmsgbox("The current Unit Pricing file was just deleted.\r\nSwitching to Default File",
                    "Unit Pricing File Delete", platform::vbOK);
    s.cmdDeleteafile.userclick();
    EXPECT_FALSE(root.exists(folder + "1234A"));
    // The deleted file can be found again in the DELETED folder.
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/DELETED/UNITPRIC/1234A"));
    EXPECT_EQ(s.unitpricfile, "default");
    EXPECT_EQ(cell(1, 2), "CHANGED");
}

TEST_F(UnitPricing, AReadOnlyRunWritesNothingAndSaysSo) {
    root.writefile(folder + "default", pricefile());
    app::state().core.readonlysession = true;
    frmUnitPric& s = open();
    type(1, 2, "X");
    ui.expectmsgbox("This is a read-only run: the Unit Pricing file default has not been saved.", "Unit Pricing File",
                    platform::vbOK);
    s.Unload();
    EXPECT_EQ(root.readfile(folder + "default"), pricefile());
}

TEST_F(UnitPricing, TheMaterialListCompletesShortNames) {
    // The short name is filled with blanks to seven places before the bar, so the long names line
    // up.
    EXPECT_EQ(frmUnitPric::matlistentry("#5", "No. 5 rebar"), "#5     | No. 5 rebar");
    root.writefile(folder + "default", pricefile());
    frmUnitPric& s = open();
    // A size table as a size table file gives it.
    auto& table = app::state().core.sizetable;
    // Entries are counted from 1, with the short name in column 1 and the long one in column 2.
    // Row 0 and column 0 are left blank.
    table.assign(4, std::vector<std::string>(10));
    table[1][1] = "#4";
    table[1][2] = "No. 4 rebar";
    table[2][1] = "#5";
    table[2][2] = "No. 5 rebar";
    table[3][1] = "#5LONGNAME";
    table[3][2] = "Long one";
    app::state().core.sizetableloaded = true;
    app::state().core.sizetablefrommaterials = false;
    const std::string five = "#5", firsthash = "#4";
    // Off: the typed text stays.
    type(5, 1, "#");
    EXPECT_EQ(cell(5, 1), "#");
    s.cmdMatliston.userclick();
    EXPECT_EQ(s.cmdMatliston.caption(), "Mat List ON");
    s.vaSpread1.SetActiveCell(1, 6);
    // No Enter yet, so the list stays open. It offers the names that begin with the typed text:
    // "#5" and "#5LONGNAME", but not "#4".
    s.vaSpread1.usertype("#5");
    EXPECT_TRUE(s.lstMats.visible());
    EXPECT_EQ(s.lstMats.listCount(), 2);
    EXPECT_EQ(s.lstMats.list(0), "#5     | No. 5 rebar");
    s.vaSpread1.usertype("\r");
    EXPECT_EQ(cell(6, 1), five);
    EXPECT_FALSE(s.lstMats.visible());
    s.vaSpread1.SetActiveCell(1, 7);
    // All three names begin with "#". Enter takes the first in table order, "#4".
    s.vaSpread1.usertype("#\r");
    EXPECT_EQ(cell(7, 1), firsthash);
    // A name matching nothing stays as typed.
    s.vaSpread1.SetActiveCell(1, 8);
    s.vaSpread1.usertype("Q9\r");
    EXPECT_EQ(cell(8, 1), "Q9");
}

}  // namespace
