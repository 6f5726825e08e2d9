// Company headers: the table from the first "companyx.TXT" found (data
// drive, then the misc folder), five lines a company; "comp.TXT" for
// company 1 without a table and for any index outside 1 to 200, read afresh
// at every call; line 5 cut at its "!"; "*" in a name filled with the job's
// company index.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "printing/core/companyheaders.h"
#include "printing/core/printsetup.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

class CompanyHeaders : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "D:";
        app::state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\MISC\\";
        root.makefolder("C/ZORVA97/SYSTEM/MISC");
        root.makefolder("D/ZORVA97/DATA/MISC");
    }
    static std::string lines(int from, int to, const std::string& prefix) {
        std::string text;
        for (int i = from; i <= to; ++i) text += prefix + std::to_string(i) + "\r\n";
        return text;
    }
    static std::vector<std::string> header(int16_t index) {
        std::vector<std::string> got(6);
        printing::companyheader(got, index);
        return got;
    }
    testsupport::TempRoot root{"CD"};
};

TEST_F(CompanyHeaders, TableFromTheFirstFileFound) {
    // Seven lines: company 1 gets five, company 2 two, the rest is empty.
    root.writefile("C/ZORVA97/SYSTEM/MISC/companyx.TXT", lines(1, 7, "misc "));
    root.writefile("C/ZORVA97/SYSTEM/MISC/comp.TXT", lines(1, 5, "single "));
    printing::loadcompanytable();
    EXPECT_EQ(header(1), (std::vector<std::string>{"", "misc 1", "misc 2", "misc 3", "misc 4", "misc 5"}));
    EXPECT_EQ(header(2), (std::vector<std::string>{"", "misc 6", "misc 7", "", "", ""}));
    EXPECT_EQ(header(200), (std::vector<std::string>(6)));

    // The data drive's file wins; lines are taken whole, blanks included.
    root.writefile("D/ZORVA97/DATA/MISC/companyx.TXT", "  Shared Steel  \r\nx\r\n");
    printing::loadcompanytable();
    EXPECT_EQ(header(1)[1], "  Shared Steel  ");
    EXPECT_EQ(header(2)[1], "");

    // At most 1000 lines: company 200's last line is line 1000.
    root.writefile("D/ZORVA97/DATA/MISC/companyx.TXT", lines(1, 1003, "L"));
    printing::loadcompanytable();
    EXPECT_EQ(header(200)[5], "L1000");
}

TEST_F(CompanyHeaders, WithoutATableCompanyOneIsTheSingleHeader) {
    root.writefile("C/ZORVA97/SYSTEM/MISC/comp.TXT", "Solo Rebar\r\nMain St\r\n");
    printing::loadcompanytable();
    EXPECT_EQ(header(1), (std::vector<std::string>{"", "Solo Rebar", "Main St", "", "", ""}));
    EXPECT_EQ(header(2), (std::vector<std::string>(6)));
    // Neither file: every header is empty.
    std::filesystem::remove(root.host("C/ZORVA97/SYSTEM/MISC/comp.TXT"));
    printing::loadcompanytable();
    EXPECT_EQ(header(1), (std::vector<std::string>(6)));
}

TEST_F(CompanyHeaders, AFileThatCannotBeReadLeavesTheHeadersEmpty) {
    // A folder of the table's name exists but reads as no file.
    root.makefolder("D/ZORVA97/DATA/MISC/companyx.TXT");
    root.writefile("C/ZORVA97/SYSTEM/MISC/companyx.TXT", lines(1, 5, "misc "));
    printing::loadcompanytable();
    EXPECT_EQ(header(1), (std::vector<std::string>(6)));
    root.makefolder("C/ZORVA97/SYSTEM/MISC/comp.TXT");
    std::vector<std::string> got = {"", "a", "b", "c", "d", "e"};
    printing::companyheader(got, 0);
    EXPECT_EQ(got, (std::vector<std::string>{"", "a", "b", "c", "d", "e"}));
}

TEST_F(CompanyHeaders, OutsideOneTo200ReadsTheSingleHeaderAfresh) {
    root.writefile("C/ZORVA97/SYSTEM/MISC/companyx.TXT", lines(1, 10, "table "));
    printing::loadcompanytable();
    for (int16_t index : {0, 201, -3}) {
        root.writefile("C/ZORVA97/SYSTEM/MISC/comp.TXT", "First " + std::to_string(index) + "\r\n");
        EXPECT_EQ(header(index)[1], "First " + std::to_string(index)) << index;
    }
    // A shorter file leaves the caller's other lines; no file leaves them all.
    std::vector<std::string> got = {"", "a", "b", "c", "d", "e"};
    printing::companyheader(got, 0);
    EXPECT_EQ(got, (std::vector<std::string>{"", "First -3", "b", "c", "d", "e"}));
    std::filesystem::remove(root.host("C/ZORVA97/SYSTEM/MISC/comp.TXT"));
    got = {"", "a", "b", "c", "d", "e"};
    printing::companyheader(got, 0);
    EXPECT_EQ(got, (std::vector<std::string>{"", "a", "b", "c", "d", "e"}));
    // A caller's short array is grown to line 5.
    got.clear();
    printing::companyheader(got, 1);
    EXPECT_EQ(got, (std::vector<std::string>{"", "table 1", "table 2", "table 3", "table 4", "table 5"}));
}

TEST_F(CompanyHeaders, LineFiveEndsBeforeItsMark) {
    struct Case {
        std::string line5, printed;
    };
    const std::vector<Case> cases = {
        {"555-1234 !fax", "555-1234 "}, {"!remark", ""}, {"a!b!c", "a"}, {"no mark", "no mark"}};
    for (const Case& c : cases) {
        root.writefile("C/ZORVA97/SYSTEM/MISC/companyx.TXT", "Name!1\r\n2\r\n3\r\n4!\r\n" + c.line5 + "\r\n");
        printing::loadcompanytable();
        const auto got = header(1);
        EXPECT_EQ(got[5], c.printed) << c.line5;
        EXPECT_EQ(got[1], "Name!1");
        EXPECT_EQ(got[4], "4!");
    }
}

TEST_F(CompanyHeaders, FillStarPutsInTheCompanyIndex) {
    struct Case {
        int16_t index;
        std::string pattern, filled;
    };
    const std::vector<Case> cases = {
        {3, "LOGO*.BMP", "LOGO3.BMP"}, {12, "*LOGO*.BMP", "12LOGO12.BMP"}, {0, "LOGO*.BMP", "LOGO0.BMP"},
        {-4, "LOGO*.BMP", "LOGO-4.BMP"}, {3, "LOGO.BMP", "LOGO.BMP"},     {3, "", ""},
    };
    for (const Case& c : cases) {
        app::state().core.currentjob.companyindex = c.index;
        EXPECT_EQ(printing::fillstar(c.pattern), c.filled) << c.pattern << " " << c.index;
    }
}

}  // namespace
