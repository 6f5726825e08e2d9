// Unit pricing files, pricing parameters and the markup per size: the
// pricing table read row by row and value by value (short, long, LF-only
// files), the offer to fill an empty file with the short names of one size
// mode, writes only outside read-only runs and through the whole-file
// writer, write-then-read round trips; pricparm.TXT and ppptr.TXT with the
// pointer kept within 1 to 3; markuppersize.txt lines and the once-a-run
// rule.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/units/unitpricing.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::Materialrecord;
using app::state;
using app::Unitprices;

const char* const unitprice = "C/ZORVA97/DATA/UNITPRIC/";
const std::string initprompt = "default: File is empty; Initialize it with Size/Gr Short Names";
const char* const inittitle = "Unit Pricing File Initialization";

Materialrecord material(const std::string& name, const std::string& ish, const std::string& category = "R") {
    Materialrecord m;
    m.category = category;
    m.ish = ish;
    m.mat6 = name;
    return m;
}

// 20 lines for each row: "r.v".
std::string pricefile(int rows) {
    std::vector<std::string> lines;
    for (int r = 1; r <= rows; ++r)
        for (int v = 1; v <= 20; ++v) lines.push_back(std::to_string(r) + "." + std::to_string(v));
    return platform::joinlines(lines);
}

class UnitPricing : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = state().settings;
        s.datadrive = "C:";
        s.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
        s.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        // Entries 1 to 5 and an empty one: materialcount is 6.
        auto& table = state().core.materialtable;
        app::redim(table, 1500);
        table[1] = material("#4", "I");
        table[2] = material("13", "S");
        table[3] = material("WWF", "", "M");
        table[4] = material("15M", "H");
        table[5] = material("16", "s");
        state().core.materialcount = 6;
    }
    testsupport::TempRoot root;
    Unitprices prices{{}, {"", "kept"}};
};

TEST_F(UnitPricing, AMissingFileLeavesTheTableAndMakesTheFolder) {
    app::initunitpricing("C:\\ANY\\default", prices);
    EXPECT_EQ(prices[1][1], "kept");
    EXPECT_TRUE(root.exists(unitprice));
    app::initunitpricing("", prices);
    EXPECT_EQ(prices[1][1], "kept");
}

TEST_F(UnitPricing, TheFileFillsRowsAsFarAsTheyReach) {
    struct Case {
        std::string bytes;
        std::string row2value20;
        std::string row3value1;
        std::string row6value20;
    } cases[] = {
        {pricefile(2) + "3.1\r\n", "2.20", "3.1", ""},
        {pricefile(9), "2.20", "3.1", "6.20"},  // rows past materialcount are not read
        {"1.1\n1.2", "", "", ""},               // LF ends, truncated
    };
    for (const Case& c : cases) {
        root.writefile(std::string(unitprice) + "J1", c.bytes);
        // A cut-off file is told and kept as it was.
        if (c.bytes.back() != '\n')
            ui.expectmsgbox("The unit pricing file C:\\ZORVA97\\DATA\\UNITPRIC\\J1 is damaged: its last line is "
                            "cut off (the file ends without a line end).\r\n\r\nA copy of the file as it was is "
                            "kept as C:\\ZORVA97\\DATA\\UNITPRIC\\J1.damaged. What could be read is used; what is "
                            "missing takes its defaults.",
                            "Damaged File", platform::vbOK);
        app::initunitpricing("J1", prices);
        ui.verify();
        ASSERT_EQ(prices.size(), 7u);
        ASSERT_EQ(prices[6].size(), 21u);
        EXPECT_EQ(prices[1][1], "1.1");
        EXPECT_EQ(prices[2][20], c.row2value20);
        EXPECT_EQ(prices[3][1], c.row3value1);
        EXPECT_EQ(prices[6][20], c.row6value20);
    }
}

TEST_F(UnitPricing, AnEmptyFileIsFilledWithTheShortNamesOfOneSizeMode) {
    root.writefile(std::string(unitprice) + "default", "");
    ui.expectmsgbox(initprompt, inittitle, platform::vbYes);
    ui.expectinputbox("Enter Size Mode: I or S or H", "Initializing Unit Pricing File", "S");
    app::initunitpricing("default", prices);
    // S entries (in any letter case) and blank size modes, in material order.
    EXPECT_EQ(prices[1][1], "13");
    EXPECT_EQ(prices[2][1], "WWF");
    EXPECT_EQ(prices[3][1], "16");
    EXPECT_EQ(prices[4][1], "");
    const std::vector<std::string> lines = platform::splitlines(root.readfile(std::string(unitprice) + "default"));
    ASSERT_EQ(lines.size(), 6u * 20);
    EXPECT_EQ(lines[0], "13");
    EXPECT_EQ(lines[20], "WWF");
    EXPECT_EQ(lines[40], "16");
    EXPECT_EQ(lines[60], "");

    // A blank mode takes every entry.
    root.writefile(std::string(unitprice) + "default", "\r\n\r\n");
    ui.expectmsgbox(initprompt, inittitle, platform::vbYes);
    ui.expectinputbox("Enter Size Mode: I or S or H", "Initializing Unit Pricing File", "");
    app::initunitpricing("default", prices);
    EXPECT_EQ(prices[5][1], "16");
}

TEST_F(UnitPricing, DecliningTheOfferOrARunWithoutMaterialsWritesNothing) {
    root.writefile(std::string(unitprice) + "default", "\r\n");
    ui.expectmsgbox(initprompt, inittitle, platform::vbNo);
    app::initunitpricing("default", prices);
    EXPECT_EQ(root.readfile(std::string(unitprice) + "default"), "\r\n");

    // No material table: the file is not taken for empty and never emptied.
    root.writefile(std::string(unitprice) + "default", pricefile(1));
    state().core.materialcount = 0;
    app::initunitpricing("default", prices);
    EXPECT_EQ(root.readfile(std::string(unitprice) + "default"), pricefile(1));
}

TEST_F(UnitPricing, WrittenPricesReadBackTheSame) {
    Unitprices table(7, std::vector<std::string>(21));
    for (int r = 1; r <= 6; ++r)
        for (int v = 1; v <= 20; v += 3) table[r][v] = "v" + std::to_string(r * 100 + v);
    ASSERT_TRUE(app::readunitpricing("J7", table));
    prices.clear();
    app::initunitpricing("J7", prices);
    EXPECT_EQ(prices, table);

    // A short table is written with empty values up to materialcount.
    ASSERT_TRUE(app::readunitpricing("J8", {{}, {"", "#4"}}));
    EXPECT_EQ(platform::splitlines(root.readfile(std::string(unitprice) + "J8")).size(), 120u);

    state().core.readonlysession = true;
    EXPECT_FALSE(app::readunitpricing("J9", table));
    EXPECT_FALSE(root.exists(std::string(unitprice) + "J9"));
}

TEST_F(UnitPricing, PricingParametersAndThePointer) {
    auto& core = state().core;
    core.pricingparms[1][1] = "old";
    core.pricingpointer = 2;
    app::readpricingparms();  // no pricparm.TXT
    EXPECT_EQ(core.pricingparms[1][1], "");
    EXPECT_EQ(core.pricingpointer, 2);

    root.writefile("C/ZORVA97/SYSTEM/pricparm.TXT", "a\nb\nc\nd\ne");
    struct Case {
        const char* pointer;  // the file's bytes; nullptr: no ppptr.TXT
        int16_t before;
        int16_t after;
    } cases[] = {{"7\r\n", 2, 1}, {"2\r\n", 1, 2}, {"2.5", 1, 2}, {"-1\n", 2, 1},
                 {"\r\n", 3, 1},  // a line without a number
                 {"", 3, 3},      // no line
                 {nullptr, 0, 1}, {nullptr, 3, 3}, {"99999999999", 2, 1}};
    for (const Case& c : cases) {
        if (c.pointer) root.writefile("C/ZORVA97/SYSTEM/ppptr.TXT", c.pointer);
        else std::filesystem::remove(root.host("C/ZORVA97/SYSTEM/ppptr.TXT"));
        core.pricingpointer = c.before;
        app::readpricingparms();
        EXPECT_EQ(core.pricingpointer, c.after) << (c.pointer ? c.pointer : "none");
    }
    EXPECT_EQ(core.pricingparms[1][3], "c");
    EXPECT_EQ(core.pricingparms[2][2], "e");
    EXPECT_EQ(core.pricingparms[2][3], "");

    state().settings.opt504 = true;
    EXPECT_EQ(app::pricingparmfolder(), "C:\\ZORVA97\\DATA\\ESTIMATE\\PRICPARM\\");
    app::readpricingparms();  // none there
    EXPECT_EQ(core.pricingparms[1][1], "");
}

TEST_F(UnitPricing, MarkupPerSizeLines) {
    root.writefile("C/ZORVA97/SYSTEM/misc/markuppersize.txt",
                   "5,3.5,4\n6,2.5\n25,3,3\n7\n0,1,1\n 8 , 1.5 , 2 \r\n9,1,1\n9,2\n4.5,9\n");
    app::readmarkuppersize();
    const auto& core = state().core;
    EXPECT_TRUE(core.markuppersizeloaded);
    EXPECT_EQ(core.markuppersize[5][1], 3.5);
    EXPECT_EQ(core.markuppersize[5][2], 4);
    EXPECT_EQ(core.markuppersize[6][1], 2.5);
    EXPECT_EQ(core.markuppersize[6][2], 0);
    EXPECT_EQ(core.markuppersize[7][1], 0);
    EXPECT_EQ(core.markuppersize[8][1], 1.5);
    EXPECT_EQ(core.markuppersize[8][2], 2);
    EXPECT_EQ(core.markuppersize[9][1], 2);  // the later line wins
    EXPECT_EQ(core.markuppersize[9][2], 1);
    EXPECT_EQ(core.markuppersize[4][1], 9);  // 4.5 rounds to 4

    // Once a run.
    root.writefile("C/ZORVA97/SYSTEM/misc/markuppersize.txt", "5,9,9\n");
    app::readmarkuppersize();
    EXPECT_EQ(core.markuppersize[5][1], 3.5);
}

TEST_F(UnitPricing, NoMarkupFileSwitchesMarkupOffForTheRun) {
    app::readmarkuppersize();
    EXPECT_FALSE(state().core.markuppersizeloaded);
    root.writefile("C/ZORVA97/SYSTEM/misc/markuppersize.txt", "5,1\n");
    app::readmarkuppersize();
    EXPECT_FALSE(state().core.markuppersizeloaded);
    EXPECT_EQ(state().core.markuppersize[5][1], 0);
}

}  // namespace
