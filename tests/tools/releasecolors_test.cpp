// A release's two tag colour choices in note 9 of its bar list header, and
// the colour texts a printout takes from a row of the colour table.
#include "tools/screens/releasecolors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

// In a row of the colour table, column 1 names the bar list, columns 3 and 4 hold the first
// choice's colour and code, and columns 5 and 6 the second's. Numbers count from 1, so code 1 is
// the character 0, 2 is 1 and 11 is A.
class ReleaseColors : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& st = app::state();
        st.settings.datadrive = "C:";
        st.settings.tagchoicesinnote9 = true;
        st.core.cadedition = true;
        app::makefolder("C:\\ZORVA97\\DATA\\BARLISTS");
        // The table is shared by all tests, so each starts with blank rows. Thirty-one rows allow
        // indexes 0 to 30.
        tools::releasecolortable().assign(31, std::vector<std::string>(9));
    }
    // A one-line bar list "name" whose release note 9 holds the text.
    static void barlist(const std::string& name, const std::string& note9) {
        datafiles::Jobrecord job;
        datafiles::Releaserecord release;
        job.Jobnumber = "1001";
        release.notes[9] = note9;
        datafiles::writebarlist(datafiles::barlistpath(name), std::vector<datafiles::Barline>(2), true, job,
                                release);
    }
    static std::string note9(const std::string& name) {
        datafiles::Jobrecord job;
        datafiles::Releaserecord release;
        datafiles::readbarlistheads(name, job, release, true);
        // The raw text keeps its trailing blanks, which the fixed-width comparisons rely on.
        return release.notes[9].raw();
    }
    static std::vector<std::string>& row(int r) {
        return tools::releasecolortable()[static_cast<std::size_t>(r)];
    }
    // As a member it is constructed before SetUp runs, so it is in place when the folder on C: is
    // made.
    testsupport::TempRoot root{"C"};
};

TEST_F(ReleaseColors, ReadsTheChoicesOfEveryNamedRow) {
    barlist("1001-1", "1RED    0BLACK ");
    barlist("1001-2", "");
    row(1)[1] = "1001-1";
    row(2)[1] = "1001-2";
    row(3)[1] = "1001-9";  // no such file: left as it was
    row(3)[3] = "7";
    row(4)[3] = "5";  // no name: skipped
    // A first argument of 1 reads the notes into the table and 0 writes them from it. The second
    // picks one row, or every row when 0.
    tools::releasecolorcodetext(1, 0);
    // The note is a code character, seven characters of colour, another code and six of colour.
    // "1RED" gives code 2 and colour 3, "0BLACK" code 1 and colour 1.
    EXPECT_EQ((std::vector<std::string>{row(1)[4], row(1)[3], row(1)[6], row(1)[5]}),
              (std::vector<std::string>{"2", "3", "1", "1"}));
    // An empty note sets the codes to 0 but leaves the colours blank.
    EXPECT_EQ((std::vector<std::string>{row(2)[4], row(2)[3], row(2)[6], row(2)[5]}),
              (std::vector<std::string>{"0", "", "0", ""}));
    EXPECT_EQ(row(3)[3], "7");
    EXPECT_EQ(row(3)[4], "");
    EXPECT_EQ(row(4)[4], "");
}

TEST_F(ReleaseColors, WritesNote9AndReadsItBack) {
    barlist("1001-1", "");
    barlist("1001-2", "KEEP ME");
    row(1) = {"", "1001-1", "", "2", "11", "3", "1", "", ""};
    row(2)[1] = "1001-2";  // a name but no choices: its file untouched
    const std::string before = app::readtextfile(datafiles::barlistpath("1001-2"));
    tools::releasecolorcodetext(0, 0);
    EXPECT_EQ(note9("1001-1"), "ABlue   0Red   ");
    EXPECT_EQ(app::readtextfile(datafiles::barlistpath("1001-2")), before);

    // Clearing the four cells first proves that the values come back from the file.
    row(1)[3] = row(1)[4] = row(1)[5] = row(1)[6] = "";
    tools::releasecolorcodetext(1, 0);
    EXPECT_EQ((std::vector<std::string>{row(1)[3], row(1)[4], row(1)[5], row(1)[6]}),
              (std::vector<std::string>{"2", "11", "3", "1"}));

    // Only the row asked for is written.
    row(1)[3] = "4";
    // Row 2 now has a choice too, so its unchanged note shows that the row number limits the
    // writing.
    row(2)[3] = "4";
    tools::releasecolorcodetext(0, 1);
    EXPECT_EQ(note9("1001-1").substr(1, 6), "Green ");
    EXPECT_EQ(note9("1001-2"), "KEEP ME        ");
}

TEST_F(ReleaseColors, LineOffChangesNothing) {
    app::state().settings.tagchoicesinnote9 = false;
    barlist("1001-1", "1RED    0BLACK ");
    row(1) = {"", "1001-1", "", "2", "11", "", "", "", ""};
    tools::releasecolorcodetext(1, 0);
    // Reading would have put 2 here, from the note's leading 1.
    EXPECT_EQ(row(1)[4], "11");
    tools::releasecolorcodetext(0, 0);
    EXPECT_EQ(note9("1001-1"), "1RED    0BLACK ");
}

TEST_F(ReleaseColors, PrintoutColumns) {
    row(1) = {"", "1001-1", "", "2", "11", "", "x", "7", "18"};
    std::vector<std::string> columns;
    tools::colorcodecolumns(1, columns);
    // Later checks index up to 96, so a shorter result must stop the test here.
    ASSERT_GE(columns.size(), 97u);
    // Cells 3 to 6 go to columns 61 to 64 and cells 7 and 8 to 95 and 96, colour names alternating
    // with code characters: 18 gives H, seven after A at 11.
    EXPECT_EQ(columns[61], "Blue");
    EXPECT_EQ(columns[62], "A");
    EXPECT_EQ(columns[63], " ");  // empty
    EXPECT_EQ(columns[64], "");   // not a number: index 0
    EXPECT_EQ(columns[95], "Yellow");
    EXPECT_EQ(columns[96], "H");
    EXPECT_EQ(columns[60], "");
}

}  // namespace
