// Stock-and-lap tables: the choice of file (the job's own, the company's
// copy, the default, none), rows 1-13 always feet-inches and 14-21 always
// millimetres whatever the job's length mode (which stays as it was), short,
// long, LF-only and damaged files, the three alternative tables and their
// fallback, write-then-read round trips, the release's table never being
// the previous job's, and the default table of a fresh installation
// computed from the ACI 318 development length.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafiles/jobfiles/stocklap.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;
using datafiles::Stocklaptable;

const char* const defaultfile = "C/ZORVA97/SYSTEM/Stocklap.TXT";
const char* const setsfile = "C/ZORVA97/SYSTEM/Stockla3.TXT";

// A table file whose every stock length is `stock` text and lap `lap` text.
std::string tablefile(const std::string& imperialstock, const std::string& metricstock) {
    std::vector<std::string> lines;
    for (int row = 1; row <= 21; ++row) {
        lines.push_back(row <= 13 ? imperialstock : metricstock);
        lines.push_back(row <= 13 ? "2-06" : "750");
    }
    return platform::joinlines(lines);
}

// A table whose cells all differ: whole quarter inches and millimetres.
Stocklaptable sampletable(int seed) {
    Stocklaptable t{};
    for (int row = 1; row <= 21; ++row) {
        t[row][1] = row <= 13 ? 48 * (20 + row + seed) + row % 4 : 6000 + 100 * row + seed;
        t[row][2] = row <= 13 ? 4 * (12 + row) + seed % 4 : 300 + 10 * row + seed;
    }
    return t;
}

class StockLap : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = state().settings;
        s.datadrive = "C:";
        s.programdrive = "C:";
        s.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
        root.makefolder("C/ZORVA97/SYSTEM");
        state().core.lengthimperial = true;
    }
    Stocklaptable& table() { return state().datafiles.stocklaptable; }
    testsupport::TempRoot root;
};

TEST(StockLapDefaults, ClassBLapFollowsTheAciFormula) {
    // Hand values: ld = 60000 / (C * sqrt(4000)) * db, C = 25 small, 20 large;
    // sqrt(4000) = 63.2456; Class B = 1.3 ld; ld and the lap at least 12 in.
    struct Case {
        double db;
        bool small;
        double ld;
        double lap;
    } cases[] = {
        {0.375, true, 14.2302, 18.4993},  // #3
        {0.625, true, 23.7171, 30.8322},  // #5
        {1.000, false, 47.4342, 61.6644}, // #8
        {1.410, false, 66.8822, 86.9468}, // #11
        {0.250, true, 12.0, 15.6},        // #2: 9.49 in raised to 12
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(datafiles::developmentlengthinches(c.db, c.small), c.ld, 1e-4) << c.db;
        EXPECT_NEAR(datafiles::classblaplengthinches(c.db, c.small), c.lap, 1e-4) << c.db;
    }
    // Other grades and strengths go through the same formula.
    EXPECT_NEAR(datafiles::developmentlengthinches(1.0, false, 40000, 4000), 31.6228, 1e-4);
    EXPECT_NEAR(datafiles::developmentlengthinches(1.0, false, 60000, 5000), 42.4264, 1e-4);
}

TEST(StockLapDefaults, DefaultTableRowsRoundUp) {
    const Stocklaptable t = datafiles::defaultstocklaptable();
    struct Case {
        int row;
        int32_t lap;
    } cases[] = {
        {1, 16 * 4},   // #2
        {2, 19 * 4},   // #3: 18.50 in
        {4, 31 * 4},   // #5: 30.83 in
        {5, 37 * 4},   // #6: 36.999 in
        {7, 62 * 4},   // #8
        {10, 87 * 4},  // #11
        {13, 140 * 4}, // #18: 139.18 in
        {14, 560},     // 10M: 557.4 mm
        {15, 790},     // 15M: 789.3 mm
        {17, 1560},    // 25M: 1553.9 mm
        {21, 3480},    // 55M: 3477.9 mm
    };
    for (const Case& c : cases) EXPECT_EQ(t[c.row][2], c.lap) << c.row;
    for (int row = 1; row <= 21; ++row) {
        EXPECT_EQ(t[row][1], row <= 13 ? 2880 : 18000) << row;
        EXPECT_GT(t[row][2], 0) << row;
        if (row > 1 && row != 14) {
            EXPECT_GE(t[row][2], t[row - 1][2]) << row;
        }
    }
}

TEST_F(StockLap, TheDefaultFileIsWrittenOnlyWhenMissingAndReadsBack) {
    ASSERT_TRUE(datafiles::writedefaultstocklap());
    const std::vector<std::string> lines = platform::splitlines(root.readfile(defaultfile));
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[0], "60-00 ");
    EXPECT_EQ(lines[7], " 2-07 ");  // #5 lap, 31 in
    EXPECT_EQ(lines[26], " 18000");
    datafiles::readdefaultstocklap();
    EXPECT_EQ(table(), datafiles::defaultstocklaptable());

    root.writefile(defaultfile, "kept");
    EXPECT_FALSE(datafiles::writedefaultstocklap());
    EXPECT_EQ(root.readfile(defaultfile), "kept");
}

TEST_F(StockLap, TheJobsFileWinsThenTheCompanyCopyThenTheDefault) {
    root.writefile(defaultfile, tablefile("40-00", "12000"));
    root.writefile("C/ZORVA97/SYSTEM/Stocklap.c7", tablefile("50-00", "15000"));
    root.writefile("C/ZORVA97/DATA/STOCKLAP/J100", tablefile("30-00", "9000"));
    struct Case {
        int16_t company;
        std::string job;
        int32_t stock;
        int32_t metricstock;
    } cases[] = {
        {7, "J100", 30 * 48, 9000},     // the job's own file even with a company
        {0, " j100 ", 30 * 48, 9000},   // trimmed; names match in any case
        {7, "J200", 50 * 48, 15000},    // no job file: the company's copy
        {3, "J200", 40 * 48, 12000},    // no copy for company 3: the default
        {0, "", 40 * 48, 12000},
    };
    for (const Case& c : cases) {
        table()[21][2] = 99;
        datafiles::readstocklap(c.company, c.job);
        EXPECT_EQ(table()[1][1], c.stock) << c.company << c.job;
        EXPECT_EQ(table()[14][1], c.metricstock) << c.company << c.job;
        EXPECT_EQ(table()[21][2], 750) << c.company << c.job;
    }
    root.writefile("C/ZORVA97/SYSTEM/Stocklap.c7", "");
    std::filesystem::remove(root.host(defaultfile));
    datafiles::readstocklap(7, "J200");
    EXPECT_EQ(table(), Stocklaptable{});  // the company's empty copy
    std::filesystem::remove(root.host("C/ZORVA97/SYSTEM/Stocklap.c7"));
    table()[1][1] = 5;
    datafiles::readstocklap(7, "J200");
    EXPECT_EQ(table(), Stocklaptable{});  // no file at all: zeros
}

TEST_F(StockLap, AMetricJobReadsFeetInchesRowsAndKeepsItsLengthMode) {
    root.writefile(defaultfile, tablefile("60-00", "18000"));
    auto& core = state().core;
    core.lengthimperial = false;
    core.lengthmetric = true;
    datafiles::readdefaultstocklap();
    EXPECT_EQ(table()[1][1], 2880);
    EXPECT_EQ(table()[1][2], 120);
    EXPECT_EQ(table()[14][1], 18000);
    EXPECT_EQ(table()[14][2], 750);
    EXPECT_FALSE(core.lengthimperial);
    EXPECT_TRUE(core.lengthmetric);
}

TEST_F(StockLap, AReleaseOfAJobWithoutTablesGetsTheDefaultNotThePreviousJobs) {
    root.writefile(defaultfile, tablefile("40-00", "12000"));
    root.writefile("C/ZORVA97/DATA/STOCKLAP/J100", tablefile("30-00", "9000"));
    datafiles::Jobrecord first;
    first.Jobnumber = "J100";
    datafiles::readjobstocklap(first);
    EXPECT_EQ(table()[1][1], 30 * 48);
    datafiles::Jobrecord second;
    second.Jobnumber = "J200";
    datafiles::readjobstocklap(second);
    EXPECT_EQ(table()[1][1], 40 * 48);
}

TEST_F(StockLap, ShortLongAndDamagedFiles) {
    struct Case {
        std::string bytes;
        int32_t row5lap;
        int32_t row6stock;
        int32_t row21lap;
        std::string damage;  // what the user is told, once; the file is kept as it was
    } cases[] = {
        // 10 lines fill rows 1 to 5.
        {"1-00\r\n2-00\r\n3-00\r\n4-00\r\n5-00\r\n6-00\r\n7-00\r\n8-00\r\n9-00\r\n10-00\r\n", 480, 0, 0, ""},
        // LF ends and no end on the last line.
        {"1-00\n2-00\n3-00\n4-00\n5-00\n6-00\n7-00\n8-00\n9-00\n10-00", 480, 0, 0,
         "its last line is cut off (the file ends without a line end)"},
        {"", 0, 0, 0, ""},
        // Lines past the 42nd are not read.
        {tablefile("1-00", "100") + "99-00\r\n", 120, 48, 750, "it holds more than 42 lines"},
        // Text that is no length reads as what the length reader gives.
        {"abc\r\n\r\n\x01\xff\r\n", 0, 0, 0, "it holds bytes that are not text"},
    };
    for (const Case& c : cases) {
        root.writefile(defaultfile, c.bytes);
        std::filesystem::remove(root.host(defaultfile) + ".damaged");
        app::state().datafiles.damagedreported.clear();
        if (!c.damage.empty())
            ui.expectmsgbox("The stock and lap file C:\\ZORVA97\\SYSTEM\\Stocklap.TXT is damaged: " + c.damage +
                                ".\r\n\r\nA copy of the file as it was is kept as "
                                "C:\\ZORVA97\\SYSTEM\\Stocklap.TXT.damaged. What could be read is used; what "
                                "is missing takes its defaults.",
                            "Damaged File", platform::vbOK);
        datafiles::readdefaultstocklap();
        ui.verify();
        if (!c.damage.empty()) {
            EXPECT_EQ(root.readfile(std::string(defaultfile) + ".damaged"), c.bytes);
        }
        EXPECT_EQ(table()[5][2], c.row5lap) << c.bytes;
        EXPECT_EQ(table()[6][1], c.row6stock) << c.bytes;
        EXPECT_EQ(table()[21][2], c.row21lap) << c.bytes;
    }
}

TEST_F(StockLap, WrittenTablesReadBackTheSame) {
    table() = sampletable(1);
    table()[3][2] = 0;  // written as an empty line
    table()[20][1] = -50;
    const Stocklaptable written = table();
    ASSERT_TRUE(datafiles::writestocklap(""));
    EXPECT_EQ(platform::splitlines(root.readfile(defaultfile)).size(), 42u);
    table() = Stocklaptable{};
    datafiles::readdefaultstocklap();
    EXPECT_EQ(table(), written);

    // A job's file, in estimating mode's wider texts and a metric job.
    state().core.modeestimating = true;
    state().core.lengthimperial = false;
    state().core.lengthmetric = true;
    table() = sampletable(2);
    const std::string path = datafiles::stocklapfolder("J9");
    EXPECT_EQ(path, "C:\\ZORVA97\\DATA\\STOCKLAP\\J9");
    ASSERT_TRUE(datafiles::writestocklap(path));
    table() = Stocklaptable{};
    datafiles::readstocklap(0, "J9");
    EXPECT_EQ(table(), sampletable(2));
}

TEST_F(StockLap, AFailedWriteReportsFalse) {
    table() = sampletable(1);
    EXPECT_FALSE(datafiles::writestocklap("C:\\NOFOLDER\\X"));
    // A folder where the file should be: every attempt fails.
    root.makefolder(defaultfile);
    EXPECT_FALSE(datafiles::writestocklap(""));
}

TEST_F(StockLap, JobFileNames) {
    EXPECT_EQ(datafiles::stocklapfolder("  "), "");
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/STOCKLAP"));
    EXPECT_EQ(datafiles::stocklapfolder(" F:\\OLD\\J7 "), "C:\\ZORVA97\\DATA\\STOCKLAP\\J7");
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/STOCKLAP"));
    EXPECT_EQ(datafiles::stocklapfolder("J7\\"), "");
}

TEST_F(StockLap, TheThreeSets) {
    root.writefile(defaultfile, tablefile("40-00", "12000"));
    table() = sampletable(5);  // the open job's table

    // No Stockla3.TXT: every set is the default table; the job's stays.
    datafiles::readstocklap3();
    const auto& sets = state().datafiles.stocklapsets;
    for (int set = 1; set <= 3; ++set) {
        EXPECT_EQ(sets[1][1][set], 40 * 48);
        EXPECT_EQ(sets[21][2][set], 750);
    }
    EXPECT_EQ(table(), sampletable(5));

    // An empty file: three zero sets, no fallback.
    root.writefile(setsfile, "");
    datafiles::readstocklap3();
    EXPECT_EQ(sets[1][1][1], 0);
    EXPECT_EQ(sets[21][2][3], 0);

    // Round trip of three different sets.
    auto& writable = state().datafiles.stocklapsets;
    for (int set = 1; set <= 3; ++set) {
        const Stocklaptable t = sampletable(set * 3);
        for (int row = 1; row <= 21; ++row)
            for (int column = 1; column <= 2; ++column) writable[row][column][set] = t[row][column];
    }
    const auto written = writable;
    ASSERT_TRUE(datafiles::writestocklap3());
    EXPECT_EQ(platform::splitlines(root.readfile(setsfile)).size(), 126u);
    writable = {};
    datafiles::readstocklap3();
    EXPECT_EQ(sets, written);

    // A file of 50 lines: set 1 whole, set 2 rows 1 to 4.
    std::vector<std::string> lines = platform::splitlines(root.readfile(setsfile));
    lines.resize(50);
    root.writefile(setsfile, platform::joinlines(lines));
    datafiles::readstocklap3();
    EXPECT_EQ(sets[21][2][1], written[21][2][1]);
    EXPECT_EQ(sets[4][2][2], written[4][2][2]);
    EXPECT_EQ(sets[5][1][2], 0);
    EXPECT_EQ(sets[1][1][3], 0);
}

}  // namespace
