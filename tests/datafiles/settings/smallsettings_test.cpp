// Small settings files and release-name tests: parmsOS.txt switches the
// alternate size set by column 41 of line 31 (or settings line 312 when the
// file is there) and names sizes from columns 41-46 of lines 32-43, lines
// held at 100 characters; the calculator file round-trips and only an exact
// "T" sets a flag; the RS_ and estimate tests; the stock-and-lap folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/settings/smallsettings.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;
using namespace datafiles;

const char* const parmsos = "C/ZORVA97/system/parmsOS.txt";

// A settings line: prompt padded to 40 columns, then the value.
std::string line(const std::string& value) { return std::string(40, '.') + value; }

// A parmsOS.txt of `count` lines with line 31 and the sizes given.
std::string parmsosfile(int count, const std::string& line31, const std::vector<std::string>& sizes) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
        if (n == 31)
            lines.push_back(line(line31));
        else if (n >= 32 && n - 32 < static_cast<int>(sizes.size()))
            lines.push_back(line(sizes[n - 32]));
        else
            lines.push_back(line("x" + std::to_string(n)));
    }
    return platform::joinlines(lines);
}

class SmallSettings : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = state().settings;
        s.datadrive = "F:";
        s.programdrive = "C:";
        s.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
        root.makefolder("C/ZORVA97/SYSTEM");
    }
    testsupport::TempRoot root{"CF"};
};

TEST_F(SmallSettings, LineThirtyOneSwitchesTheAlternateSet) {
    struct Case {
        std::string value;
        int variant;
        bool on;
    } cases[] = {{"y", 0, true}, {"YES", 0, true}, {"N", 0, false}, {"", 0, false},
                 {"N", 101, true}, {"", 102, true}, {"N", 312, false}};
    for (const auto& c : cases) {
        app::resetstate();
        state().settings.variant101 = c.variant == 101;
        state().settings.variant102 = c.variant == 102;
        root.writefile(parmsos, parmsosfile(50, c.value, {}));
        int16_t last = 0;
        readparmsos(last);
        EXPECT_EQ(state().datafiles.altsizeset, c.on) << c.value << " " << c.variant;
        EXPECT_EQ(last, 50);
    }
}

TEST_F(SmallSettings, MissingFileChangesNothing) {
    state().settings.variant101 = true;
    int16_t last = 7;
    readparmsos(last);
    EXPECT_FALSE(state().datafiles.altsizeset);
    EXPECT_TRUE(state().datafiles.altsizelist.empty());
    EXPECT_EQ(last, 7);
}

TEST_F(SmallSettings, SizeNamesAreCutTrimmedAndUpperCased) {
    // 35 lines: sizes 1 to 3 from the file, 4 to 12 blank.
    std::string file = parmsosfile(35, "Y", {"10m", " 15MLONGER", std::string(150, 'Q')});
    root.writefile(parmsos, file);
    int16_t last = 0;
    readparmsos(last);
    const auto& list = state().datafiles.altsizelist;
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(list[1], "10M");
    EXPECT_EQ(list[2], "15MLO");  // columns 41 to 46 hold " 15MLO"
    EXPECT_EQ(list[3], "QQQQQQ");
    for (int k = 5; k <= 12; ++k) EXPECT_EQ(list[k], "") << k;
    EXPECT_EQ(last, 35);
}

TEST_F(SmallSettings, CalculatorSettingsRoundTripAndOnlyExactTCounts) {
    Scalecalcparms written{"36", "24", "0.5", "0.75", "7", "1/4\"", "48", true, false, true, false, true};
    ASSERT_TRUE(writescalecalcparms(written));
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/parmscalecalc.TXT"),
              "36\r\n24\r\n0.5\r\n0.75\r\n7\r\n1/4\"\r\n48\r\nT\r\nF\r\nT\r\nF\r\nT\r\n");
    Scalecalcparms read;
    readscalecalcparms(read);
    EXPECT_EQ(read.paperwidth, "36");
    EXPECT_EQ(read.nominalscale, "1/4\"");
    EXPECT_EQ(read.scalefactor, "48");
    EXPECT_TRUE(read.portrait);
    EXPECT_FALSE(read.landscape);
    EXPECT_TRUE(read.ignoremargins);
    EXPECT_TRUE(read.titleblocktop);

    // A lower-case t sets nothing; a flag already on stays on; a short file ends.
    root.writefile("C/ZORVA97/SYSTEM/parmscalecalc.TXT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nt\r\nF\r\n");
    Scalecalcparms kept;
    kept.landscape = true;
    kept.titleblocktop = true;
    readscalecalcparms(kept);
    EXPECT_EQ(kept.paperwidth, "1");
    EXPECT_FALSE(kept.portrait);
    EXPECT_TRUE(kept.landscape);
    EXPECT_TRUE(kept.titleblocktop);
}

TEST_F(SmallSettings, MissingCalculatorFileKeepsTheFields) {
    Scalecalcparms p;
    p.paperwidth = "11";
    p.portrait = true;
    readscalecalcparms(p);
    EXPECT_EQ(p.paperwidth, "11");
    EXPECT_TRUE(p.portrait);
}

TEST_F(SmallSettings, ReleaseNameTests) {
    state().settings.opt572 = true;
    EXPECT_TRUE(isrsrelease("1234-1RS_"));
    EXPECT_TRUE(isrsrelease(" 1234-1rs_ "));
    EXPECT_FALSE(isrsrelease("1234-1RS"));
    EXPECT_FALSE(isrsrelease("S_"));
    state().settings.opt572 = false;
    EXPECT_FALSE(isrsrelease("1234-1RS_"));

    EXPECT_TRUE(isestimatefile("est"));
    EXPECT_TRUE(isestimatefile(std::string("  EST \0", 7)));
    EXPECT_FALSE(isestimatefile("EST1"));
    EXPECT_FALSE(isestimatefile("1234-EST"));
}

TEST_F(SmallSettings, StockLapFolderAndTitle) {
    EXPECT_EQ(stocklapdatafolder(), "F:\\ZORVA97\\DATA\\STOCKLAP");
    EXPECT_TRUE(root.exists("F/ZORVA97/DATA/STOCKLAP"));
    EXPECT_EQ(programtitle(), "ZORVA 97");
    state().core.cadedition = true;
    EXPECT_EQ(programtitle(), "DorozAZU");
}

}  // namespace
