// The materials list table: the comma splitter's odd rules (an empty field
// ends the split, blank fields drop out, at most 20), quotes stripped, rows
// from the file named in settings line 163 with the further columns that
// lines 211 and 212 choose, the fallback to the mesh and accessory entries
// of the size mode in force (rebuilt when the mode changes, never for a
// table from the file), and the name search that answers only while line
// 163 names a file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/language/arrays.h"
#include "app/units/materialslist.h"
#include "app/state/state.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::Materialrecord;
using app::state;

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts(21, "stale");
    int16_t count = -1;
    app::splitcomma(text, parts, count);
    return std::vector<std::string>(parts.begin() + 1, parts.begin() + 1 + count);
}

using Fields = std::vector<std::string>;

TEST(SplitComma, FieldsAsTheSplitterSeesThem) {
    std::string fields25;
    for (int i = 1; i <= 25; ++i) fields25 += (i > 1 ? "," : "") + std::to_string(i);
    struct Case {
        std::string text;
        Fields fields;
    } cases[] = {
        {"a,,b", {"a"}},                 // an empty field ends the split
        {"a, ,b", {"a", "b"}},           // a blank one drops out
        {std::string("a,\0\0,b", 6), {"a", "b"}},
        {",a", {}},
        {"", {}},
        {"   ", {}},
        {"a,", {"a"}},
        {"a,b,  ", {"a", "b"}},
        {" x , y ", {" x ", " y "}},     // fields keep their blanks
        {"\"q\",\"r,s\"", {"\"q\"", "\"r", "s\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.text), c.fields) << c.text;
    const Fields twenty = split(fields25);
    ASSERT_EQ(twenty.size(), 20u);
    EXPECT_EQ(twenty[19], "20");

    // A parts array too small is enlarged.
    std::vector<std::string> parts;
    int16_t count = 0;
    app::splitcomma("a,b", parts, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(parts[2], "b");
}

TEST(SplitComma, StripQuotes) {
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {{"\"abc\"", "abc"}, {"\"a\"", "a"}, {"\"\"", "\"\""}, {"\"ab", "\"ab"},
                 {"ab\"", "ab\""},   {" \"a\"", " \"a\""}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(app::stripquotes(c.text), c.result) << c.text;
}

Materialrecord material(const std::string& name, const std::string& category, const std::string& ish,
                        const std::string& longname = "") {
    Materialrecord m;
    m.category = category;
    m.ish = ish;
    m.mat6 = name;
    m.mat12 = longname;
    return m;
}

class MaterialsList : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& table = state().core.materialtable;
        app::redim(table, 1500);
        table[1] = material("#4", "R", "I");
        table[2] = material("WWF", "M", "", "Mesh 6x6");
        table[3] = material("CHAIR", "a", "I", "Chair 2in");
        table[4] = material("ACC", "A", "");
        table[5] = material("SMESH", "M", "S", "Metric mesh");
        table[6] = material("HMESH", "M", "H");
        table[7] = material("LOWS", "M", "s");
        state().core.materialcount = 8;
        state().core.sizeimperial = true;
    }
    const std::vector<std::vector<std::string>>& table() { return state().core.sizetable; }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (std::size_t r = 1; r < table().size(); ++r) out.push_back(table()[r][1]);
        return out;
    }
    testsupport::TempRoot root;
};

TEST_F(MaterialsList, RowsFromTheFileWithTheChosenColumns) {
    state().settings.opt163 = "C:\\LISTS\\MATLIST.CSV";
    root.writefile("C/LISTS/MATLIST.CSV",
                   "#5,No. 5 rebar\r\n"
                   "\"#6\",\"No. 6\"\r\n"
                   "noname\r\n"
                   ",missing name\r\n"
                   "X, \r\n"
                   "\"\",\"\"\n"
                   "N,D,3,4,5,6,7,8,9,10,11,12,13\n");
    app::loadsizetablefile();
    ASSERT_EQ(table().size(), 5u);
    EXPECT_EQ(table()[1], (std::vector<std::string>{"", "#5", "No. 5 rebar", "", "", "", "", "", "", ""}));
    EXPECT_EQ(table()[2][1], "#6");
    EXPECT_EQ(table()[2][2], "No. 6");
    EXPECT_EQ(table()[3][1], "\"\"");  // two quotes only keep them
    EXPECT_EQ(table()[4][9], "");
    EXPECT_FALSE(state().core.sizetablefrommaterials);

    struct Case {
        bool opt211;
        bool opt212;
        std::vector<std::string> columns3to9;
    } cases[] = {
        {true, false, {"5", "6", "7", "8", "9", "10", "4"}},
        {false, true, {"7", "8", "9", "10", "11", "12", "5"}},
        {true, true, {"5", "6", "7", "8", "9", "10", "4"}},
    };
    for (const Case& c : cases) {
        state().core.sizetableloaded = false;
        state().settings.opt211 = c.opt211;
        state().settings.opt212 = c.opt212;
        app::loadsizetablefile();
        EXPECT_EQ(std::vector<std::string>(table()[4].begin() + 3, table()[4].end()), c.columns3to9);
        // A short line leaves the chosen columns empty, not the last line's.
        EXPECT_EQ(table()[1][3], "");
    }
}

TEST_F(MaterialsList, AFileTableStaysForTheRun) {
    state().settings.opt163 = "C:\\LISTS\\MATLIST.CSV";
    root.writefile("C/LISTS/MATLIST.CSV", "#5,No. 5 rebar\r\n");
    EXPECT_EQ(app::findmateriallistname(" #5 "), 1);
    root.writefile("C/LISTS/MATLIST.CSV", "#7,No. 7 rebar\r\n");
    state().core.sizeimperial = false;
    state().core.sizesoftmetric = true;
    EXPECT_EQ(app::findmateriallistname("#7"), 0);
    EXPECT_EQ(app::findmateriallistname("#5"), 1);
}

TEST_F(MaterialsList, WithoutAFileTheMeshAndAccessoriesOfTheSizeMode) {
    app::loadsizetablefile();
    EXPECT_EQ(names(), (std::vector<std::string>{"WWF   ", "CHAIR "}));
    EXPECT_EQ(table()[1][2], "Mesh 6x6    ");
    EXPECT_TRUE(state().core.sizetablefrommaterials);
    EXPECT_EQ(state().core.sizetablesizemode, 1);
    // Line 163 blank: no name is found, not even one in the table.
    EXPECT_EQ(app::findmateriallistname("WWF"), 0);

    // A change of size mode rebuilds it.
    state().core.sizeimperial = false;
    state().core.sizesoftmetric = true;
    app::loadsizetablefile();
    EXPECT_EQ(names(), (std::vector<std::string>{"WWF   ", "SMESH "}));
    EXPECT_EQ(state().core.sizetablesizemode, 2);

    // A named file that is missing falls back too, and then answers.
    state().settings.opt163 = "C:\\LISTS\\NONE.CSV";
    state().core.sizetableloaded = false;
    EXPECT_EQ(app::findmateriallistname("smesh"), 2);
}

TEST_F(MaterialsList, NoSizeModeTakesLine240) {
    struct Case {
        const char* opt240;
        int16_t mode;
    } cases[] = {{" H ", 3}, {"S", 2}, {"", 1}, {"X", 1}};
    for (const Case& c : cases) {
        auto& core = state().core;
        core.sizeimperial = core.sizesoftmetric = core.sizehardmetric = false;
        core.sizetableloaded = false;
        state().settings.opt240 = c.opt240;
        app::loadsizetablefile();
        EXPECT_EQ(core.sizetablesizemode, c.mode) << c.opt240;
        EXPECT_EQ(core.sizehardmetric, c.mode == 3) << c.opt240;
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"WWF   ", "CHAIR "}));
}

TEST_F(MaterialsList, OnlyRebarGivesOneEmptyRow) {
    auto& materials = state().core.materialtable;
    for (int i = 2; i <= 7; ++i) materials[i].clear();
    state().core.materialcount = 2;
    state().core.sizetable = {{}, {"", "old"}, {"", "older"}};
    app::loadsizetablefile();
    ASSERT_EQ(table().size(), 2u);
    EXPECT_EQ(table()[1], std::vector<std::string>(10));
}

}  // namespace
