// Bundling tables: file rows to size numbers (rows 25 to 30 never kept),
// fields to bundle pairs and stock-length pairs (lengths always read as
// feet-inches), a short file filling only what it reaches, a missing file
// leaving zeros, hostile lines, and the default table of a fresh
// installation with a non-zero count for every size it lists.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafiles/jobfiles/bundling.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;
using datafiles::Bundlingpairs;
using datafiles::Bundlingtexts;
using datafiles::Stocklengthpairs;

const char* const folder = "C/ZORVA97/DATA/BUNDLING/";

// Line n of a bundling file holds the number n; fields 10, 12 ... 18 hold
// a length of n feet.
std::string numberedfile(int lines) {
    std::vector<std::string> out;
    for (int n = 1; n <= lines; ++n) {
        const int field = (n - 1) % 18 + 1;
        out.push_back(field >= 10 && field % 2 == 0 ? std::to_string(n) + "-00" : std::to_string(n));
    }
    return platform::joinlines(out);
}

class Bundling : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
        pairs[5][1][1] = 9;
        stocks[5][2][5] = 9;
    }
    testsupport::TempRoot root;
    Bundlingpairs pairs{};
    Stocklengthpairs stocks{};
};

TEST_F(Bundling, AMissingFileLeavesBothTablesZero) {
    datafiles::loadbundling("CUST", pairs, stocks);
    EXPECT_EQ(pairs, Bundlingpairs{});
    EXPECT_EQ(stocks, Stocklengthpairs{});
    EXPECT_TRUE(root.exists(folder));
    datafiles::loadbundling("", pairs, stocks);  // the folder itself is no file
    EXPECT_EQ(pairs, Bundlingpairs{});
}

TEST_F(Bundling, ATwentyLineFileFillsRowOneAndTwoFieldsOfRowTwo) {
    root.writefile(std::string(folder) + "CUST", numberedfile(20));
    datafiles::loadbundling("CUST", pairs, stocks);
    // Row 1 is size 2.
    EXPECT_EQ(pairs[2][1][1], 1);
    EXPECT_EQ(pairs[2][2][1], 2);
    EXPECT_EQ(pairs[2][1][4], 7);
    EXPECT_EQ(pairs[2][2][4], 8);
    EXPECT_EQ(stocks[2][1][1], 9);
    EXPECT_EQ(stocks[2][2][1], 10 * 48);
    EXPECT_EQ(stocks[2][1][5], 17);
    EXPECT_EQ(stocks[2][2][5], 18 * 48);
    // Row 2 is size 3: fields 1 and 2 only.
    EXPECT_EQ(pairs[3][1][1], 19);
    EXPECT_EQ(pairs[3][2][1], 20);
    EXPECT_EQ(pairs[3][1][2], 0);
    EXPECT_EQ(stocks[3][1][1], 0);
    EXPECT_EQ(pairs[5][1][1], 0);
    EXPECT_EQ(stocks[5][2][5], 0);
}

TEST_F(Bundling, RowsMapToSizesAndRowsPast24AreNeverKept) {
    state().core.lengthimperial = false;
    state().core.lengthmetric = true;
    root.writefile(std::string(folder) + "CUST", numberedfile(540) + "999\r\n");
    datafiles::loadbundling("CUST", pairs, stocks);
    auto firstline = [](int row) { return 18 * (row - 1) + 1; };
    struct Case {
        int row;
        int size;
    } cases[] = {{1, 2}, {10, 11}, {11, 14}, {12, 18}, {13, 19}, {24, 30}};
    for (const Case& c : cases) {
        EXPECT_EQ(pairs[c.size][1][1], firstline(c.row)) << c.row;
        EXPECT_EQ(stocks[c.size][2][5], (firstline(c.row) + 17) * 48) << c.row;
    }
    // Sizes without a row stay zero; nothing holds a value of rows 25 to 30.
    for (int size : {1, 12, 13, 15, 16, 17}) EXPECT_EQ(pairs[size][1][1], 0) << size;
    for (int size = 1; size <= 30; ++size)
        for (int k = 1; k <= 5; ++k) EXPECT_LT(stocks[size][1][k], firstline(25)) << size;
    EXPECT_TRUE(state().core.lengthmetric);
}

TEST_F(Bundling, TheRawTextsAndHostileLines) {
    Bundlingtexts texts{};
    texts[1][1] = "kept";
    datafiles::readbundlingfile("NONE", texts);
    EXPECT_EQ(texts[1][1], "kept");

    root.writefile(std::string(folder) + "CUST", "2.5\n3.5\n-4\n99999999999\n\nx\n7\n8\n3\nabc\n");
    datafiles::readbundlingfile("CUST", texts);
    EXPECT_EQ(texts[1][1], "2.5");
    EXPECT_EQ(texts[1][10], "abc");
    EXPECT_EQ(texts[1][11], "");
    datafiles::loadbundling("CUST", pairs, stocks);
    EXPECT_EQ(pairs[2][1][1], 2);   // halves to even
    EXPECT_EQ(pairs[2][2][1], 4);
    EXPECT_EQ(pairs[2][1][2], -4);
    EXPECT_EQ(pairs[2][2][2], 0);   // out of range
    EXPECT_EQ(pairs[2][1][3], 0);   // empty
    EXPECT_EQ(pairs[2][2][3], 0);   // no number
    EXPECT_EQ(stocks[2][2][1], 0);
}

TEST_F(Bundling, TheDefaultTableHasACountForEverySize) {
    ASSERT_TRUE(datafiles::writedefaultbundling());
    EXPECT_EQ(platform::splitlines(root.readfile(std::string(folder) + "default")).size(), 540u);
    root.writefile(std::string(folder) + "default", root.readfile(std::string(folder) + "default"));
    EXPECT_FALSE(datafiles::writedefaultbundling());

    datafiles::loadbundling("default", pairs, stocks);
    for (int row = 1; row <= 24; ++row) {
        const int size = datafiles::bundlingrowsize(row);
        for (int kind = 1; kind <= 4; ++kind) {
            EXPECT_GT(pairs[size][1][kind], 0) << size;
            EXPECT_EQ(pairs[size][2][kind], 4000) << size;
        }
        EXPECT_EQ(stocks[size][1][1], pairs[size][1][1]) << size;
        EXPECT_EQ(stocks[size][2][1], 60 * 48) << size;
        EXPECT_EQ(stocks[size][1][2], 0) << size;
    }
    // Pieces of 60 ft bars within 4000 lb, 1 to 100.
    EXPECT_EQ(pairs[3][1][2], 100);  // 177 pieces
    EXPECT_EQ(pairs[5][1][2], 63);   // 62.6 lb a bar
    EXPECT_EQ(pairs[11][1][2], 12);  // 318.8 lb
    EXPECT_EQ(pairs[18][1][2], 4);   // 816 lb
    EXPECT_EQ(pairs[30][1][2], 1);   // 2255 lb
}

}  // namespace
