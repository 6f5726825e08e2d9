// The stock-and-lap editor: the three sets and the activated one, cells
// normalised as length entries of their row's size and units, the lap
// check, laps by bar diameter, company copies, job tables, and the active
// table after closing (the open job's own again).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/jobfiles/stocklap.h"
#include "jobs/tables/frmstocklap.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using jobs::frmStocklap;

const std::string crlf = "\r\n";
// Drives are top folders under the temp root, so C/ stands for drive C. The path ends in a slash
// because file names are appended to it directly.
const std::string system = "C/ZORVA97/SYSTEM/";

// Counts CR LF pairs, so text after the last pair is not counted: "a\r\nb" gives 1. The step of 2
// moves the search past the pair just found; without it the same pair would be found again without
// end.
int linecount(const std::string& text) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(crlf, at)) != std::string::npos; at += 2) ++n;
    return n;
}

// Each test gets its own temp root and a newly started state, and opens the screen itself, so
// files and job fields can be set first. In the grid set n takes two columns, stock at 2n-1 and
// lap at 2n: set 2 is columns 3 and 4.
class StockLap : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        root.writefile("C/windows/media/tada.wav", "RIFF");
    }
    void TearDown() override {
        // The form is destroyed first, before the base fixture it runs under is taken down.
        screen.reset();
        AppTest::TearDown();
    }
    frmStocklap& open() {
        // On a second call the new form is built before the old one is destroyed, and references
        // returned by earlier calls are dead from then on.
        screen = std::make_unique<frmStocklap>();
        screen->Show();
        return *screen;
    }
    // Takes the row first, while the grid takes the column first. The added "\r" is the Enter key
    // that completes the entry.
    void type(int row, int col, const std::string& text) {
        screen->vaSpread1.SetActiveCell(col, row);
        screen->vaSpread1.usertype(text + "\r");
    }
    std::string cell(int row, int col) { return screen->vaSpread1.GetText(col, row); }

    testsupport::TempRoot root{"CDF"};
    std::unique_ptr<frmStocklap> screen;
};

TEST_F(StockLap, OpensOnTheDefaultTableAndWritesBothFilesOnClosing) {
    // Read before the screen opens, because closing writes the file; both files are compared with
    // this copy below.
    const std::string table = root.readfile(system + "Stocklap.TXT");
    ASSERT_FALSE(root.exists(system + "Stockla3.TXT"));
    frmStocklap& s = open();
    EXPECT_EQ(s.activatedset, 1);
    EXPECT_EQ(s.Label1.caption(), "Currently Activated: Stock and Lap file # 1");
    EXPECT_EQ(app::trimnulls(datafiles::readlaststklap()), "1");
    EXPECT_EQ(s.vaSpread1.GetText(0, 4), "Imperial Size 5");
    EXPECT_EQ(s.vaSpread1.GetText(0, 17), "Metric   Size 25");
    EXPECT_EQ(s.vaSpread1.headertext(4, 0), "Lap #2");
    // With no Stockla3.TXT present, sets 2 and 3 start out equal to set 1: the stock columns 3 and
    // 5 are compared with column 1.
    for (int c = 3; c <= 6; c += 2) EXPECT_EQ(cell(4, c), cell(4, 1));
    s.Unload();
    const std::string three = root.readfile(system + "Stockla3.TXT");
    // 3 sets x 21 rows x 2 lengths = 126 lines. The next check fixes their order: one whole set
    // after another, not row by row.
    EXPECT_EQ(linecount(three), 126);
    EXPECT_EQ(three, table + table + table);
    EXPECT_EQ(root.readfile(system + "Stocklap.TXT"), table);
}

TEST_F(StockLap, CellsAreLengthEntriesOfTheirRow) {
    frmStocklap& s = open();
    // Row 4 is a size 5 bar, 5/8 in thick: 48 x 5/8 = 30 in, shown as 2-06.
    type(4, 1, "48D");
    EXPECT_EQ(cell(4, 1), " 2-06");
    // Row 17 is metric size 25, so 48 x 25 = 1200 mm. A small d works like a capital one.
    type(17, 2, "48d");
    EXPECT_EQ(cell(17, 2), "  1200");
    // The lap check: more than 100 diameters warns, exactly 100 does not.
    ui.expectmsgbox("Length = 5-03 is more then 100 bar diameters!", "Please check this lap length", platform::vbOK);
    // 100 x 5/8 in = 62.5 in and 5-03 is 63 in, hence the message. It is only a warning: the entry
    // stays in the cell.
    type(4, 2, "5-03");
    EXPECT_EQ(cell(4, 2), " 5-03");
    // The last digit counts quarter inches: 5 ft 2 in and 2 quarters is 62.5 in, exactly 100
    // diameters, so no message is queued.
    type(4, 2, "5-022");
    // The job's own units come back after each row.
    EXPECT_EQ(app::state().core.lengthimperial, true);
    // Laps by bar diameter: 9 is refused, 30 sets lap column 3.
    const std::string before = cell(2, 6);
    ui.expectinputbox("Enter which Lap column to set, 1,2 or 3", "", "3");
    ui.expectinputbox("Enter multiple of bar diameter, example 48", "", "9");
    s.cmdSetlapsbymultipleofbardiameter.userclick();
    EXPECT_EQ(cell(2, 6), before);
    ui.expectinputbox("Enter which Lap column to set, 1,2 or 3", "", "3");
    ui.expectinputbox("Enter multiple of bar diameter, example 48", "", "30");
    s.cmdSetlapsbymultipleofbardiameter.userclick();
    EXPECT_EQ(cell(2, 6), " 1-00");  // 30 x 3/8 in = 11.25 in, up to 12
    // Row 15 is metric size 15: 30 x 15 = 450 mm. One run fills imperial and metric rows alike.
    EXPECT_EQ(cell(15, 6), "   450");
    EXPECT_EQ(s.lastlapmultiple, 30);
}

TEST_F(StockLap, ActivatingASetAndSavingItForACompany) {
    frmStocklap& s = open();
    type(4, 3, "40");
    type(4, 4, "3-00");
    ui.expectmsgbox("Stock and Lap File must be from 1 to 3", "Stock and Lap", platform::vbOK);
    s.txtWhichone.setText("4");
    // Emptying the box counts as no answer rather than a wrong one, so no second message is
    // queued.
    s.txtWhichone.setText("");
    ui.expectmsgbox("Stock and Lap File # 2 has just been activated.", "Stock and Lap", platform::vbOK);
    s.txtWhichone.setText("2");
    EXPECT_EQ(s.Label1.caption(), "Currently Activated: Stock and Lap file # 2");
    // The company index counts on Enter, not at its first digit.
    s.txtWhichonecompany.usertype("1");
    s.txtWhichonecompany.usertype("2");
    ui.expectmsgbox("The currently activated Stock and Lap File # has just been saved for Company Index 12",
                    "Stock and Lap", platform::vbOK);
    s.txtWhichonecompany.usertype("\r");
    EXPECT_FALSE(root.exists(system + "Stocklap.c1"));
    EXPECT_EQ(root.readfile(system + "Stocklap.c12"), root.readfile(system + "Stocklap.TXT"));
    const auto& table = app::state().datafiles.stocklaptable;
    // Imperial lengths are held in quarter inches, 48 to the foot: 40 ft is 1920, and the lap of
    // 3-00 is 36 x 4 = 144. Both were typed into set 2's columns.
    EXPECT_EQ(table[4][1], 40 * 48);
    EXPECT_EQ(table[4][2], 36 * 4);
    ui.expectmsgbox("Stock and Lap File must be from 1 to 50", "Stock and Lap per Company", platform::vbOK);
    s.txtWhichonecompany.setText("51");
    s.txtWhichonecompany.usertype("\r");
    s.Unload();
    EXPECT_EQ(app::trimnulls(datafiles::readlaststklap()), "2");
}

TEST_F(StockLap, ClosingGivesTheOpenJobItsOwnTableBack) {
    // Company 7 has its own table; the open job belongs to it.
    std::string seven;
    // Each row adds two lines, stock then lap. Rows 1 to 13 are imperial feet and inches, rows 14
    // to 21 metric millimetres.
    for (int r = 1; r <= 21; ++r) seven += (r <= 13 ? "20-00\r\n 1-00\r\n" : "  6000\r\n   300\r\n");
    root.writefile(system + "Stocklap.c7", seven);
    app::state().core.currentjob.companyindex = 7;
    app::state().core.currentjob.Jobnumber = "4321";
    frmStocklap& s = open();
    s.Unload();
    // 20 ft x 48 = 960 quarter inches, while row 21 holds plain millimetres. Looking at the first
    // and last rows covers both units and both ends of the table.
    EXPECT_EQ(app::state().datafiles.stocklaptable[1][1], 20 * 48);
    EXPECT_EQ(app::state().datafiles.stocklaptable[21][2], 300);
}

TEST_F(StockLap, JobTablesAreCreatedAndDeleted) {
    frmStocklap& s = open();
    const std::string menu3 = crlf + "1) Create from the currently activated stock/lap file # 1" + crlf + crlf +
                              "2) Copy from a pre-existing job specific stock/lap file" + crlf + crlf + "3) Cancel" +
                              crlf + crlf;
    // The slash and the blank are dropped and the letter is capitalised, which gives 1234A.
    ui.expectinputbox("Enter the Job Number, example: 1234", "Create New Stock/Lap File", "12/34 a");
    // 1.5 is not taken as choice 1: the run ends without creating a file.
    ui.expectinputbox(menu3, "Create/Modify/Delete Stock/Lap File for JOB 1234A", "1.5");
    s.cmdStockLapfileforajob.userclick();
    EXPECT_EQ(s.lastjobnumber, "1234A");
    // The answer offered in advance is the Cancel number, so accepting it unread creates nothing.
    EXPECT_EQ(ui.inputboxdefaults.back(), "3");
    const std::string jobfile = "C/ZORVA97/DATA/STOCKLAP/1234A";
    EXPECT_FALSE(root.exists(jobfile));

    // Ten letters are cut to eight, as the next title shows.
    ui.expectinputbox("Enter the Job Number, example: 1234", "Create New Stock/Lap File", "ABCDEFGHIJ");
    ui.expectinputboxtitled("Create/Modify/Delete Stock/Lap File for JOB ABCDEFGH", "3");
    s.cmdStockLapfileforajob.userclick();

    ui.expectinputbox("Enter the Job Number, example: 1234", "Create New Stock/Lap File", "1234a");
    ui.expectinputbox(menu3, "Create/Modify/Delete Stock/Lap File for JOB 1234A", "01");
    ui.expectmsgbox("Job specific stock/lap file1234A has just been Created.",
                    "Created job specific stock/lap file1234A", platform::vbOK);
    s.cmdStockLapfileforajob.userclick();
    EXPECT_EQ(root.readfile(jobfile), root.readfile(system + "Stocklap.TXT"));

    ui.expectinputbox("Enter the Job Number, example: 1234", "Create New Stock/Lap File", "1234A");
    ui.expectmsgbox("NOTE: 1234A -- This Stock/Lap file already exists!", "Stock/Lap File Already Exists",
                    platform::vbOK);
    // Once the job has a file the menu grows by one line: 3 now means delete and Cancel moves to
    // 4.
    ui.expectinputbox(crlf + "1) Create from the currently activated stock/lap file # 1" + crlf + crlf +
                          "2) Copy from a pre-existing job specific stock/lap file" + crlf + crlf +
                          "3) Delete job specific stock/lap file1234A" + crlf + crlf + "4) Cancel" + crlf + crlf,
                      "Create/Modify/Delete Stock/Lap File for JOB 1234A", "3");
    ui.expectmsgbox("Delete job specific stock/lap file1234A" + crlf + crlf + "Are you sure? ",
                    "Delete job specific stock/lap file1234A", platform::vbYes);
    ui.expectmsgbox("Job specific stock/lap file1234A has just been Deleted.",
                    "Deleted job specific stock/lap file1234A", platform::vbOK);
    s.cmdStockLapfileforajob.userclick();
    EXPECT_FALSE(root.exists(jobfile));
}

TEST_F(StockLap, AReadOnlyRunWritesNothingAndSaysSo) {
    const std::string table = root.readfile(system + "Stocklap.TXT");
    app::state().core.readonlysession = true;
    frmStocklap& s = open();
    type(4, 1, "40");
    ui.expectmsgbox("This is a read-only run: the Stock and Lap files cannot be changed.", "Stock and Lap",
                    platform::vbOK);
    s.Unload();
    // An ordinary close would have created this file, even with nothing typed.
    EXPECT_FALSE(root.exists(system + "Stockla3.TXT"));
    EXPECT_EQ(root.readfile(system + "Stocklap.TXT"), table);
}

}  // namespace
