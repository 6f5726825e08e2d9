// The bar list sort: the key parts (DOT marks, dash padding, size ranks,
// sort lengths), the accumulation of identical lines (quantity bound,
// bend types, "ACC", blank marks, comments), and sortbarlist's steps
// (material check, piece counts, presets, DOT switches, vary regrouping,
// coated lines first). The caller's array changes only by a finished sort,
// and the mouse pointer always comes back.
#include <gtest/gtest.h>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "printing/core/barlistsort.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
using Lines = std::vector<Barline>;

class BarlistSort : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.currentjob.szish = "I";
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        last = app::lastmaterialindex();
        add(last + 1, "M", "MESH1");
        add(last + 2, "A", "CHAIR");
        add(last + 3, "L", "LABOR");
        add(last + 4, "X", "OTHER");
        app::countmaterials();
    }
    void add(int32_t index, const char* category, const char* name) {
        auto& entry = app::state().core.materialtable[static_cast<std::size_t>(index)];
        entry.category = category;
        entry.mat6 = name;
    }
    static Lines list(std::initializer_list<Barline> lines) {
        Lines out(1);
        out.insert(out.end(), lines);
        return out;
    }
    static std::vector<std::string> marks(const Lines& lines) {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(lines[i].mark.text());
        return out;
    }
    static void sort(Lines& lines, int16_t mode) { printing::sortbarlist(lines, mode); }
    int32_t last = 0;
};

TEST_F(BarlistSort, KeyPartsOfMarks) {
    struct Case {
        const char* mark;
        const char* dot;
    } cases[] = {{"A12", "A000012"}, {"B5", "B000005"},   {"12", "000012"},
                 {"A12B", "A12B"},   {"AB", "ABAB"},      {" AB-12 ", "AB-00012"}};
    for (const auto& c : cases) EXPECT_EQ(printing::dotmarkkey(c.mark), c.dot) << c.mark;

    struct Pad {
        const char* text;
        const char* padded;
    } pads[] = {{"AB-12", "AB-00012"}, {"AB-1C", "AB-1C"}, {"AB-", "AB-"}, {" 5-1 ", "5-000001"},
                {"ABCDEF-12", "ABCDEF-12"}, {"12", "12"}};
    for (const auto& p : pads) {
        std::string text = p.text;
        EXPECT_EQ(printing::padafterdash(text), p.padded) << p.text;
        EXPECT_EQ(text, app::trimnulls(std::string(p.text)));  // trimmed in place
    }
    EXPECT_EQ(printing::beforefirstdigit(" AB12C "), "AB");
    EXPECT_EQ(printing::beforefirstdigit("XYZ"), "XYZ");
}

TEST_F(BarlistSort, SizeRanksAndSortLengths) {
    const int32_t r5 = app::findsize("#5"), acc = app::findsize("ACC");
    struct Case {
        const char* size;
        int32_t position;
        bool meshfirst;
        int32_t key;
    } cases[] = {
        {"#5", 3, false, r5 + 4000},        {"MESH1", 3, false, last + 1 + 3000},
        {"CHAIR", 3, false, last + 2 + 2000}, {"LABOR", 3, false, last + 3 + 1000},
        {"OTHER", 3, false, last + 4 + 5000}, {"ACC", 7, false, acc - 7},
        {"XYZ", 3, false, 0},               {"MESH1", 3, true, last + 1},
        {"CHAIR", 3, true, last + 2},       {"ACC", 7, true, acc},
        {"#5", 3, true, r5 + 4000},
    };
    for (const auto& c : cases) {
        app::state().settings.sortopt13 = c.meshfirst;
        EXPECT_EQ(printing::sizesortkey(c.size, c.position), c.key) << c.size << " " << c.meshfirst;
    }

    struct Length {
        int32_t tag, cut;
        bool bycut;
        int32_t length;
    } lengths[] = {{100, 120, false, 100}, {100, 120, true, 120}, {100, 0, true, 100}, {100, -5, true, 100}};
    for (const auto& l : lengths) {
        app::state().settings.sortopt12 = l.bycut;
        EXPECT_EQ(printing::linesortlength(BarlineBuilder().taglen(l.tag).cutlen(l.cut)), l.length);
    }
}

TEST_F(BarlistSort, OnlyFunctionAndCommentLinesLeaveOneEmptyLine) {
    Lines lines = list({BarlineBuilder().code("GRID").qty(1), BarlineBuilder().code("C").note("TOP MAT")});
    sort(lines, 99);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], Barline{});
    EXPECT_EQ(ui.cursor(), platform::Cursor::Default);
}

TEST_F(BarlistSort, SizeOnNoMaterialFileStopsUnlessSettingAllows) {
    // The comment line would be dropped, yet its size is checked too.
    const Lines given = list({BarlineBuilder().qty(2).size("#5").taglen(40).mark("A1"),
                              BarlineBuilder().code("C").size("XYZ")});
    Lines lines = given;
    ui.expectmsgbox("Must Cancel Sorting; Please Add Item To Your Materials File", "Material Not On File: XYZ",
                    platform::vbOK);
    sort(lines, 99);
    EXPECT_EQ(lines, given);
    EXPECT_EQ(ui.cursor(), platform::Cursor::Default);
    EXPECT_FALSE(app::state().settings.sortopt01);  // stopped before the preset

    app::state().settings.opt302 = true;
    lines = list({BarlineBuilder().qty(2).size("#5").taglen(40).mark("A1"),
                  BarlineBuilder().qty(3).size("XYZ").mark("B1")});
    sort(lines, 99);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"A1", "B1"}));
}

TEST_F(BarlistSort, QuantitiesBecomePieceCountsExceptInMode97) {
    const Barline line = BarlineBuilder().qty(3).req(2).times(2).minus().size("#5").taglen(40).mark("A1");
    for (int16_t mode : {99, 97}) {
        Lines lines = list({line});
        sort(lines, mode);
        ASSERT_EQ(lines.size(), 2u);
        const bool kept = mode == 97;
        EXPECT_EQ(lines[1].qty, kept ? 3 : -12);
        EXPECT_EQ(lines[1].req, kept ? 2 : 1);
        EXPECT_EQ(lines[1].times, kept ? 2 : 1);
        EXPECT_EQ(lines[1].plusminus.text(), "-");
    }
}

TEST_F(BarlistSort, PieceCountBeyondAQuantityStopsAndLeavesTheArray) {
    const Lines given = list({BarlineBuilder().qty(2).size("#5").taglen(40).mark("B1"),
                              BarlineBuilder().qty(100000).req(100000).size("#5").taglen(40).mark("A1")});
    Lines lines = given;
    ui.expectmsgbox("The bar list was not sorted and is left as it was.\nLine 2 (mark A1) has more pieces than a "
                    "quantity can hold.",
                    "Sorting Stopped", platform::vbOK);
    sort(lines, 99);
    EXPECT_EQ(lines, given);
    EXPECT_EQ(ui.cursor(), platform::Cursor::Default);
}

TEST_F(BarlistSort, Accumulation) {
    auto bar = [](const char* mark, int32_t qty) { return BarlineBuilder().qty(qty).size("#5").taglen(60).mark(mark); };
    struct Case {
        const char* what;
        Lines given;
        std::vector<int32_t> qtys;
    } cases[] = {
        {"counts up to 99999 merge", list({bar("A1", 50000), bar("A1", 49999)}), {99999}},
        {"counts beyond stay apart", list({bar("A1", 50000), bar("A1", 50000)}), {50000, 50000}},
        {"negative counts beyond stay apart too", list({bar("A1", -50000), bar("A1", -50000)}), {-50000, -50000}},
        {"ACC never merges",
         list({BarlineBuilder().qty(1).size("ACC").mark("C1"), BarlineBuilder().qty(2).size("ACC").mark("C1")}),
         {2, 1}},
        {"blank marks with other lengths stay apart",
         list({BarlineBuilder().qty(1).size("#5").taglen(60), BarlineBuilder().qty(2).size("#5").taglen(48)}),
         {2, 1}},
        {"blank marks of one length merge",
         list({BarlineBuilder().qty(1).size("#5").taglen(60), BarlineBuilder().qty(2).size("#5").taglen(60)}),
         {3}},
        {"other coating stays apart", list({bar("A1", 1), Barline(BarlineBuilder(bar("A1", 2)).ep("E"))}), {2, 1}},
        {"a mark differing in case needs the same bend type",
         list({Barline(BarlineBuilder(bar("a1", 1)).type("T1")), bar("A1", 2)}),
         {2, 1}},
    };
    for (auto& c : cases) {
        Lines lines = c.given;
        sort(lines, 98);  // the options as they stand: by length, sizes descending
        std::vector<int32_t> qtys;
        for (std::size_t i = 1; i < lines.size(); ++i) qtys.push_back(lines[i].qty);
        std::sort(qtys.begin(), qtys.end(), std::greater<>());
        EXPECT_EQ(qtys, c.qtys) << c.what;
    }
}

TEST_F(BarlistSort, MergedLineCarriesTheFullerDataAndOneComment) {
    // Same non-blank mark, different bend types: they merge; the earlier
    // line has the bend type, so its data stays.
    Lines lines = list({BarlineBuilder().qty(2).size("#5").taglen(60).mark("A1").type("T1").note("TOP").markexists("Y"),
                        BarlineBuilder().qty(3).size("#5").taglen(60).mark("A1").markexists("Y")});
    sort(lines, 98);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].qty, 5);
    EXPECT_EQ(lines[1].typ.text(), "T1");
    EXPECT_EQ(lines[1].comment.text(), "TOP");
    EXPECT_TRUE(lines[1].markexists.isblank());

    // A marked line without a length takes the length of its twin.
    lines = list({BarlineBuilder().qty(2).size("CHAIR").mark("K1"), BarlineBuilder().qty(3).size("CHAIR").taglen(30).mark("K1")});
    sort(lines, 98);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].qty, 5);
    EXPECT_EQ(lines[1].taglen, 30);

    // Differing comments in one run leave none.
    lines = list({BarlineBuilder().qty(1).size("#5").taglen(60).mark("A1").note("TOP"),
                  BarlineBuilder().qty(1).size("#5").taglen(60).mark("A1").note("TOP"),
                  BarlineBuilder().qty(1).size("#5").taglen(60).mark("A1").note("BOT")});
    sort(lines, 98);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].qty, 3);
    EXPECT_TRUE(lines[1].comment.isblank());
}

TEST_F(BarlistSort, FinalOrdersOfThePresets) {
    auto line = [](const char* mark, const char* size, int32_t length, const char* type = "") {
        return BarlineBuilder().qty(1).size(size).taglen(length).mark(mark).type(type);
    };
    const Lines given = list({line("S1", "#4", 100), line("B1", "#4", 80, "T1"), line("S2", "#8", 50),
                              line("B2", "#8", 200, "T1"), line("M1", "MESH1", 10), line("S3", "#8", 300)});
    struct Case {
        int16_t mode;
        std::vector<std::string> order;
    } cases[] = {
        // Bent first, sizes from the largest, by mark; mesh after all.
        {99, {"B2", "B1", "S2", "S3", "S1", "M1"}},
        // Length within size, bent and straight mixed; mesh after all.
        {96, {"S3", "B2", "S2", "S1", "B1", "M1"}},
    };
    for (const auto& c : cases) {
        Lines lines = given;
        sort(lines, c.mode);
        EXPECT_EQ(marks(lines), c.order) << c.mode;
    }
    // The presets stay in force.
    const auto& o = app::state().settings;
    EXPECT_TRUE(o.sortopt07);
    EXPECT_FALSE(o.sortopt01 || o.sortopt04 || o.sortopt11);

    // Mesh and accessories first, then size by size bent before straight.
    app::state().settings.sortopt07 = false;
    app::state().settings.sortopt13 = true;
    Lines lines = given;
    sort(lines, 98);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"M1", "B2", "S3", "S2", "B1", "S1"}));
    // With straight before bent within a size.
    app::state().settings.sortopt03 = true;
    lines = given;
    sort(lines, 98);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"M1", "S3", "S2", "B2", "S1", "B1"}));
}

TEST_F(BarlistSort, VaryGroupsStayTogetherAndCoatedLinesComeFirst) {
    auto& o = app::state().settings;
    o.sortopt08 = true;
    auto line = [](const char* mark, int32_t group, int32_t length) {
        return BarlineBuilder().qty(1).size("#5").taglen(length).mark(mark).varygroup(group);
    };
    Lines lines = list({line("R", 2, 40), line("Q", 3, 50), line("P", 2, 60), line("N", 0, 70)});
    sort(lines, 98);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"N", "P", "R", "Q"}));

    o.sortopt08 = false;
    o.sortopt11 = true;
    lines = list({line("A", 0, 40), Barline(BarlineBuilder(line("B", 0, 50)).ep("E")), line("C", 0, 60),
                  Barline(BarlineBuilder(line("D", 0, 30)).ep("G"))});
    sort(lines, 98);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"B", "D", "C", "A"}));
}

TEST_F(BarlistSort, DotSortOrdersByMarkNumberAndSetsItsSwitches) {
    auto& o = app::state().settings;
    o.sortopt05 = true;
    o.sortopt06 = o.sortopt08 = o.sortopt12 = true;
    Lines lines = list({BarlineBuilder().qty(1).size("#4").taglen(50).mark("A12"),
                        BarlineBuilder().qty(1).size("#8").taglen(50).mark("A5"),
                        BarlineBuilder().qty(1).size("#6").taglen(50).mark("A100")});
    sort(lines, 98);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"A5", "A12", "A100"}));
    EXPECT_TRUE(o.sortopt04);
    EXPECT_FALSE(o.sortopt06 || o.sortopt08 || o.sortopt12);
}

TEST_F(BarlistSort, AllNumericMarksSortByValue) {
    app::state().settings.sortopt07 = false;
    Lines lines = list({BarlineBuilder().qty(1).size("#5").taglen(50).mark("10"),
                        BarlineBuilder().qty(1).size("#5").taglen(60).mark("9"),
                        BarlineBuilder().qty(1).size("#5").taglen(70).mark("007")});
    sort(lines, 99);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"007", "9", "10"}));
    // One mark that is no number keeps them all as texts.
    lines.push_back(BarlineBuilder().qty(1).size("#5").taglen(80).mark("1A"));
    sort(lines, 99);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"007", "10", "1A", "9"}));
}

TEST_F(BarlistSort, CancelledOrNotSortedLeavesTheArray) {
    const Lines given = list({BarlineBuilder().qty(1).size("#5").taglen(50).mark("B"),
                              BarlineBuilder().qty(1).size("#5").taglen(50).mark("A")});
    auto& o = app::state().settings;
    for (bool cancelled : {true, false}) {
        o.sortopt10 = cancelled;
        o.sortopt09 = !cancelled;
        Lines lines = given;
        sort(lines, 99);
        EXPECT_EQ(lines, given);
        EXPECT_TRUE(ui.shown().empty());  // not even the pointer changed
    }
}

TEST_F(BarlistSort, MoreLinesThanSixteenBitsSortWithoutWrapping) {
    Lines lines(1);
    const int32_t n = 40000;
    for (int32_t i = 1; i <= n; ++i)
        lines.push_back(BarlineBuilder().qty(1).size("#5").taglen(i).mark("A" + std::to_string(i % 7)));
    app::state().settings.sortopt04 = false;
    sort(lines, 96);  // by length within size
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) ASSERT_EQ(lines[static_cast<std::size_t>(i)].taglen, n + 1 - i) << i;
}

}  // namespace
