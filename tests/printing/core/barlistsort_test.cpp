// The bar list sort: the key parts (DOT marks, dash padding, size ranks,
// a bar written by its bare number ranked as its bar, sort lengths), the accumulation of identical lines (quantity bound,
// bend types, "ACC", blank marks, comments), and sortbarlist's steps
// (material check, piece counts, presets, DOT switches, vary regrouping,
// coated lines first), the order lines with tied keys keep under each
// option. The caller's array changes only by a finished sort, and the
// mouse pointer always comes back.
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

// Lines whose sort keys tie in many ways. Each carries its own number in
// the last dimension, which no key reads and which keeps it from merging,
// so the order can be read back line for line.
Barline tieline(int i, bool numeric) {
    // The table holds blanks, "A1" three times and "B2" beside "b2", so lines tie on blank marks,
    // on equal marks and on marks that differ only in case.
    static const char* marks[] = {"", "A1", "A1", "B2", "A10", "", "b2", "A1"};
    // "7" and "007" are different texts with one value, so lines can tie by value in the
    // all-numeric case while their marks still differ.
    static const char* numbers[] = {"", "7", "007", "10", "7", "", "12", "10"};
    static const char* sizes[] = {"#5", "#4", "#5", "MESH1", "#5", "CHAIR"};
    static const char* types[] = {"", "T1", "", "17"};
    Barline b;
    b.qty = 1;
    b.szgr = sizes[(i / 2) % 6];
    const char* const* texts = numeric ? numbers : marks;
    b.mark = texts[i % 8];
    b.taglen = (i / 3) % 3 == 2 ? 48 : 60;
    b.cutlen = (i / 5) % 2 ? 72 : 0;
    b.typ = types[(i / 7) % 4];
    // Zero appears three times so that many lines belong to no vary group, and the -1 brings in a
    // negative group number as well.
    const int32_t groups[] = {0, 0, 1, 2, 0, -1};
    b.varygroup = groups[(i / 4) % 6];
    if (i % 13 == 0) b.ep = "E";
    b.dim[12] = i;
    return b;
}

// The numbers of the lines in the order the sort leaves them.
std::string tieorder(int count, bool numeric, int16_t mode) {
    // Element 0 is a placeholder: the sort counts bar lines from 1, so the list starts with one
    // empty line and is read back from index 1.
    Lines lines(1);
    for (int i = 1; i <= count; ++i) lines.push_back(tieline(i, numeric));
    printing::sortbarlist(lines, mode);
    std::string out;
    for (std::size_t i = 1; i < lines.size(); ++i) out += (out.empty() ? "" : " ") + std::to_string(lines[i].dim[12]);
    return out;
}

// Clears the thirteen sort options and then switches on those named by two-digit numbers, with
// blanks between them: "04 06" sets sortopt04 and sortopt06, and "" leaves all off. Digits are
// taken in pairs without a check, so the text must hold complete numbers from 01 to 13.
void settieoptions(const char* on) {
    auto& o = app::state().settings;
    // The null entry at index 0 lets an option number serve directly as the index. It must not be
    // reached, which is why the clearing loop starts at 1 and "00" is not a valid number.
    bool* opts[] = {nullptr, &o.sortopt01, &o.sortopt02, &o.sortopt03, &o.sortopt04, &o.sortopt05, &o.sortopt06,
                    &o.sortopt07, &o.sortopt08, &o.sortopt09, &o.sortopt10, &o.sortopt11, &o.sortopt12,
                    &o.sortopt13};
    // Presets and the DOT switches stay set after a sort, so whatever the case before left on has
    // to go first.
    for (int k = 1; k <= 13; ++k) *opts[k] = false;
    for (const char* p = on; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        *opts[(p[0] - '0') * 10 + (p[1] - '0')] = true;
        p += 2;
    }
}

// Fixture with the default materials plus one entry in each of the categories M, A, L and X, so
// that tests can use mesh, accessory, labor and other sizes beside bars. Its helpers keep the
// convention that element 0 of a list is unused: list() puts an empty line there and marks() skips
// it.
class BarlistSort : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.currentjob.szish = "I";
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        // The materials are counted before the last index is read, so that the added entries go
        // right behind the default ones, and once more afterwards so that the count takes in the
        // new entries.
        app::countmaterials();
        last = app::lastmaterialindex();
        // The offsets matter: the size rank test expects keys built from last + 1 for MESH1 up to
        // last + 4 for OTHER.
        add(last + 1, "M", "MESH1");
        add(last + 2, "A", "CHAIR");
        add(last + 3, "L", "LABOR");
        add(last + 4, "X", "OTHER");
        app::countmaterials();
    }
    // Fills a slot that must already exist; the table does not grow here, so it needs room for
    // four entries behind the default materials.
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
    // Index of the last default material, read before the four test entries are added; expected
    // size keys are computed from it.
    int32_t last = 0;
};

// Checks the text keys made from marks. In the DOT key a number after letters is padded to six
// digits, so "A12" gives "A000012" and sorts by value after "A000005". "A12B" stays as it is
// because letters follow the digits, "AB" without a digit comes out doubled, and a mark with a
// dash takes the dash padding instead.
TEST_F(BarlistSort, KeyPartsOfMarks) {
    struct Case {
        const char* mark;
        const char* dot;
    } cases[] = {{"A12", "A000012"}, {"B5", "B000005"},   {"12", "000012"},
                 {"A12B", "A12B"},   {"AB", "ABAB"},      {" AB-12 ", "AB-00012"}};
    for (const auto& c : cases) EXPECT_EQ(printing::dotmarkkey(c.mark), c.dot) << c.mark;

    // The digits after the dash are padded until the whole text has eight characters: "AB-12" gets
    // five digits, "5-1" gets six. Nothing changes when the part behind the dash is no number or
    // is empty, when there is no dash, or when the text is already longer, as with "ABCDEF-12".
    struct Pad {
        const char* text;
        const char* padded;
    } pads[] = {{"AB-12", "AB-00012"}, {"AB-1C", "AB-1C"}, {"AB-", "AB-"}, {" 5-1 ", "5-000001"},
                {"ABCDEF-12", "ABCDEF-12"}, {"12", "12"}};
    for (const auto& p : pads) {
        // The function writes to its argument, so it gets a copy of its own and the table text
        // stays available for the comparison.
        std::string text = p.text;
        EXPECT_EQ(printing::padafterdash(text), p.padded) << p.text;
        EXPECT_EQ(text, app::trimnulls(std::string(p.text)));  // trimmed in place
    }
    // Outer blanks are trimmed and the text up to the first digit is returned; without a digit
    // that is the whole text.
    EXPECT_EQ(printing::beforefirstdigit(" AB12C "), "AB");
    EXPECT_EQ(printing::beforefirstdigit("XYZ"), "XYZ");
}

// A size key is the material's index plus an offset for its category: 1000 for labor, 2000 for
// accessories, 3000 for mesh, 4000 for bars and 5000 for others. With sortopt13 on, mesh and
// accessories keep the bare index, which parts them from the bars. A size on no material file gets
// 0.
TEST_F(BarlistSort, SizeRanksAndSortLengths) {
    // ACC is the special case: with sortopt13 off its key is the index less the line's position,
    // here acc - 7. Two ACC lines at different positions therefore do not share a size key.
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
        // A bar written by its bare number ranks as the bar it stands for.
        {"5", 3, false, r5 + 4000},         {" 5 ", 3, true, r5 + 4000},
    };
    for (const auto& c : cases) {
        app::state().settings.sortopt13 = c.meshfirst;
        EXPECT_EQ(printing::sizesortkey(c.size, c.position), c.key) << c.size << " " << c.meshfirst;
    }

    // The cut length counts only when sortopt12 is on and the cut length is above zero. A line
    // with cut length 0 or -5 falls back to its tag length of 100.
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

// Both lines are dropped from the list, but the result still has two elements: the unused element
// 0 and one empty line. Code that reads the first bar line after a sort thus finds an element
// there.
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
    // The expected message is registered before the sort runs, because the box comes up during the
    // sort and has to be answered there.
    ui.expectmsgbox("Must Cancel Sorting; Please Add Item To Your Materials File", "Material Not On File: XYZ",
                    platform::vbOK);
    sort(lines, 99);
    EXPECT_EQ(lines, given);
    EXPECT_EQ(ui.cursor(), platform::Cursor::Default);
    EXPECT_FALSE(app::state().settings.sortopt01);  // stopped before the preset

    // With opt302 on, the same unknown size no longer stops the sort, and its line stays in the
    // result.
    app::state().settings.opt302 = true;
    lines = list({BarlineBuilder().qty(2).size("#5").taglen(40).mark("A1"),
                  BarlineBuilder().qty(3).size("XYZ").mark("B1")});
    sort(lines, 99);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"A1", "B1"}));
}

// The piece count is quantity times req times times, with the sign taken from the minus mark: 3 *
// 2 * 2 gives -12. The factors go back to 1 because they are now contained in the quantity;
// otherwise they would count twice. Mode 97 leaves all three fields as entered.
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

// The product 100000 * 100000 is 10,000,000,000, far beyond what a 32-bit quantity holds. The
// message calls the line number 2, its place in the caller's list, although mark A1 would sort
// ahead of B1.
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

// Each case gives the lines and the quantities expected after accumulation: one quantity means the
// lines merged, two mean they stayed apart. The bound is on the size of the sum, so 50000 + 49999
// = 99999 merges, while 100000 and -100000 do not.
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
        // The sort changes the list, so it works on a copy.
        Lines lines = c.given;
        sort(lines, 98);  // the options as they stand: by length, sizes descending
        std::vector<int32_t> qtys;
        for (std::size_t i = 1; i < lines.size(); ++i) qtys.push_back(lines[i].qty);
        // Sorted from the largest so that the check depends only on what merged and not on the
        // order of the lines; the expected lists are written the same way, such as {2, 1} for
        // given quantities 1 and 2.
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
    // Both lines carried "Y" here, and the merged line has it cleared.
    EXPECT_TRUE(lines[1].markexists.isblank());

    // When the later line is the fuller, it carries on with the comment of
    // the line merged into it.
    lines = list({BarlineBuilder().qty(2).size("#5").taglen(60).mark("A1").note("TOP"),
                  BarlineBuilder().qty(3).size("#5").taglen(60).mark("A1").type("T1")});
    sort(lines, 98);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].qty, 5);
    EXPECT_EQ(lines[1].typ.text(), "T1");
    EXPECT_EQ(lines[1].comment.text(), "TOP");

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

// Runs one list through the presets and then through options set by hand. The lengths are chosen
// to disagree with the marks: S3 is the longest bar at 300 but comes after S2 by mark, so an order
// by length cannot pass for an order by mark.
TEST_F(BarlistSort, FinalOrdersOfThePresets) {
    auto line = [](const char* mark, const char* size, int32_t length, const char* type = "") {
        return BarlineBuilder().qty(1).size(size).taglen(length).mark(mark).type(type);
    };
    const Lines given = list({line("S1", "#4", 100), line("B1", "#4", 80, "T1"), line("S2", "#8", 50),
                              line("B2", "#8", 200, "T1"), line("M1", "MESH1", 10), line("S3", "#8", 300)});
    // In mode 99 the bent bars B2 (#8) and B1 (#4) lead, then the straight ones follow as S2, S3
    // and S1. In mode 96 the #8 lines go by length 300, 200, 50 as S3, B2, S2, and the #4 lines by
    // 100, 80 as S1, B1.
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
    // Mode 96 ran last, so these are the switches its preset leaves behind.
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

// A bar written "5" sorts with the "#5" lines, not as a size of its own.
TEST_F(BarlistSort, BareBarNumbersSortWithTheBarTheyStandFor) {
    auto line = [](const char* mark, const char* size, int32_t length) {
        return BarlineBuilder().qty(1).size(size).taglen(length).mark(mark);
    };
    // A5 and C5 are written with the bare number and B5 with "#5". Were "5" a size of its own, B5
    // could not stand between the other two. Marks and lengths (90, 70, 60) run in step, so both
    // modes expect the same order.
    const Lines given = list({line("S4", "#4", 100), line("A5", "5", 90), line("S6", "#6", 80),
                              line("B5", "#5", 70), line("C5", "5", 60), line("S3", "#3", 50)});
    struct Case {
        int16_t mode;
        std::vector<std::string> order;
    } cases[] = {
        {99, {"S6", "A5", "B5", "C5", "S4", "S3"}},  // by mark within a size
        {96, {"S6", "A5", "B5", "C5", "S4", "S3"}},  // by length within a size
    };
    for (const auto& c : cases) {
        Lines lines = given;
        sort(lines, c.mode);
        EXPECT_EQ(marks(lines), c.order) << c.mode;
    }
}

// By length alone the first list would read N, P, Q, R. With sortopt08 on, R moves up behind P
// because both are in vary group 2, ahead of the longer Q. Group 0 means no group.
TEST_F(BarlistSort, VaryGroupsStayTogetherAndCoatedLinesComeFirst) {
    auto& o = app::state().settings;
    o.sortopt08 = true;
    auto line = [](const char* mark, int32_t group, int32_t length) {
        return BarlineBuilder().qty(1).size("#5").taglen(length).mark(mark).varygroup(group);
    };
    Lines lines = list({line("R", 2, 40), line("Q", 3, 50), line("P", 2, 60), line("N", 0, 70)});
    sort(lines, 98);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"N", "P", "R", "Q"}));

    // Only the coated-first option is to act now. Both codes, "E" and "G", count as coated, and
    // length still decides within each part: B (50) before D (30), then C (60) before A (40).
    o.sortopt08 = false;
    o.sortopt11 = true;
    lines = list({line("A", 0, 40), Barline(BarlineBuilder(line("B", 0, 50)).ep("E")), line("C", 0, 60),
                  Barline(BarlineBuilder(line("D", 0, 30)).ep("G"))});
    sort(lines, 98);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"B", "D", "C", "A"}));
}

// The DOT sort goes by the number in the mark: 5, 12, 100. Neither plain text order (A100, A12,
// A5) nor size from the largest (A5, A100, A12) would give this result.
TEST_F(BarlistSort, DotSortOrdersByMarkNumberAndSetsItsSwitches) {
    auto& o = app::state().settings;
    o.sortopt05 = true;
    // These three are switched on beforehand so that the check below can show the DOT sort turning
    // them off; sortopt04 is the one it turns on.
    o.sortopt06 = o.sortopt08 = o.sortopt12 = true;
    Lines lines = list({BarlineBuilder().qty(1).size("#4").taglen(50).mark("A12"),
                        BarlineBuilder().qty(1).size("#8").taglen(50).mark("A5"),
                        BarlineBuilder().qty(1).size("#6").taglen(50).mark("A100")});
    sort(lines, 98);
    EXPECT_EQ(marks(lines), (std::vector<std::string>{"A5", "A12", "A100"}));
    EXPECT_TRUE(o.sortopt04);
    EXPECT_FALSE(o.sortopt06 || o.sortopt08 || o.sortopt12);
}

// Marks are compared by value only if all of them are numbers, so a single line decides how the
// whole list is ordered. As texts, "10" comes before "1A" and "9" falls to the end.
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
    // The lines are given in the order B, A, which a sort by mark would turn round, so an
    // unchanged list shows that no sort took place.
    const Lines given = list({BarlineBuilder().qty(1).size("#5").taglen(50).mark("B"),
                              BarlineBuilder().qty(1).size("#5").taglen(50).mark("A")});
    auto& o = app::state().settings;
    // Runs once with only sortopt10 on and once with only sortopt09 on; either one alone must end
    // the sort before it touches anything.
    for (bool cancelled : {true, false}) {
        o.sortopt10 = cancelled;
        o.sortopt09 = !cancelled;
        Lines lines = given;
        sort(lines, 99);
        EXPECT_EQ(lines, given);
        EXPECT_TRUE(ui.shown().empty());  // not even the pointer changed
    }
}

// Pins the complete order of sixty lines, ties included. Some of it can be followed by hand: with
// option 11 the list opens with 13, 52, 39 and 26, the lines tieline gives the coating "E", and
// the remaining lines keep the order of mode 98 without options.
TEST_F(BarlistSort, LinesWithTiedKeysKeepTheirOrderUnderEveryOption) {
    struct Case {
        const char* options;  // the sort options on
        // Modes 99 and 97 expect the same order here. They differ in how they treat quantities,
        // and with a quantity of 1 on each line that has no effect.
        int16_t mode;
        bool numeric;        // all-numeric marks
        const char* order;   // the lines' numbers as the sort leaves them
    } cases[] = {
        {"", 99, false,
         "13 21 40 37 24 8 53 49 9 41 25 12 36 52 26 39 50 51 27 38 48 5 32 56 45 29 16 1 33 17 57 20 60 4 44 28 15 2 3 14 31 18 55 7 42 43 19 54 6 30 58 23 47 34 10 11 35 59 22 46"},
        {"", 96, false,
         "12 49 48 36 28 13 56 37 20 29 45 57 32 40 4 21 5 41 9 1 17 52 16 8 33 44 60 24 53 25 39 38 2 14 3 27 50 15 26 51 54 30 18 55 31 19 42 7 6 43 22 58 10 23 59 46 11 47 35 34"},
        {"", 97, false,
         "13 21 40 37 24 8 53 49 9 41 25 12 36 52 26 39 50 51 27 38 48 5 32 56 45 29 16 1 33 17 57 20 60 4 44 28 15 2 3 14 31 18 55 7 42 43 19 54 6 30 58 23 47 34 10 11 35 59 22 46"},
        {"", 98, false,
         "12 40 49 9 36 37 13 41 21 8 24 53 52 25 48 56 4 29 32 28 20 45 57 1 5 33 16 17 60 44 38 50 27 39 26 51 14 2 3 15 54 30 18 55 31 19 42 7 6 43 22 58 10 23 59 46 11 47 35 34"},
        {"01", 98, false,
         "12 40 49 9 36 37 13 41 21 8 24 53 52 25 50 38 39 27 26 51 48 4 56 32 28 1 57 29 45 5 20 17 44 33 16 60 14 2 3 15 54 30 18 55 31 19 42 7 6 43 22 58 10 23 59 46 11 47 35 34"},
        {"02", 98, false,
         "45 29 28 56 4 48 57 32 20 1 5 44 17 33 16 60 3 2 14 15 40 36 13 21 49 41 9 12 37 8 25 24 52 53 27 39 50 38 26 51 54 30 18 55 31 19 42 7 6 43 22 58 10 23 59 46 11 47 35 34"},
        {"03", 98, false,
         "45 29 28 56 4 48 57 32 20 1 5 44 17 33 16 60 49 21 12 36 37 13 41 9 40 8 24 53 25 52 14 3 2 15 27 39 50 38 26 51 54 30 18 55 31 19 42 7 6 43 22 58 10 23 59 46 11 47 35 34"},
        {"04", 98, false,
         "13 21 40 37 24 8 53 49 9 41 25 12 36 52 56 48 45 5 29 32 16 33 1 57 17 4 20 28 44 60 39 50 26 27 51 38 15 2 3 14 31 18 55 7 42 43 19 54 6 30 58 23 47 34 10 11 35 59 22 46"},
        {"04 06", 98, false,
         "49 9 41 25 36 52 12 1 33 17 57 4 28 44 20 60 39 50 26 27 51 38 15 2 3 14 18 31 7 42 55 43 19 54 30 6 23 58 34 47 10 11 59 35 22 46 40 37 21 13 53 24 8 5 32 45 56 48 29 16"},
        {"08", 98, false,
         "49 40 41 24 53 25 52 13 37 36 12 21 8 9 5 1 48 4 29 28 16 17 45 20 44 32 56 57 33 60 50 27 26 51 39 38 2 3 15 14 54 30 18 55 31 19 42 7 6 43 23 47 10 58 34 59 11 35 22 46"},
        {"01 08", 98, false,
         "49 40 41 24 53 25 52 13 37 36 12 21 8 9 27 50 51 26 39 38 4 5 48 28 1 29 17 16 45 20 44 32 56 57 33 60 2 3 15 14 54 30 18 55 31 19 42 7 6 43 23 47 10 58 34 59 11 35 22 46"},
        {"04 08", 98, false,
         "40 24 53 25 49 41 52 13 37 36 12 21 8 9 48 29 5 16 1 17 28 4 45 20 44 32 56 57 33 60 26 50 27 51 39 38 2 3 15 14 31 18 55 7 42 43 19 54 6 30 23 47 10 58 34 59 11 35 22 46"},
        {"12", 98, false,
         "49 8 9 25 36 37 13 40 41 12 21 52 24 53 29 28 57 45 16 48 17 56 5 20 4 32 1 60 33 44 39 38 27 26 50 51 15 2 14 3 7 6 55 18 19 54 30 31 42 43 46 35 59 47 58 23 10 11 22 34"},
        {"13", 98, false,
         "47 34 55 31 18 7 42 43 6 23 46 22 11 10 58 19 59 35 54 30 49 37 41 12 21 9 36 40 13 24 8 25 53 52 4 28 45 32 56 1 5 20 48 29 57 33 16 60 44 17 50 27 39 38 26 51 2 14 3 15"},
        {"01 13", 98, false,
         "22 58 23 47 46 59 11 10 34 35 54 55 18 31 30 19 43 42 6 7 49 37 41 12 21 9 36 40 13 24 8 25 53 52 50 38 39 27 26 51 32 29 28 56 4 48 20 1 57 45 5 33 17 60 16 44 2 14 3 15"},
        {"05", 98, false,
         "16 32 48 56 5 21 37 8 24 40 29 45 13 53 34 42 17 33 49 50 58 7 1 9 25 41 57 31 2 15 26 23 18 10 55 39 47 36 28 52 44 12 20 60 4 51 19 59 3 35 43 11 27 46 22 38 54 6 14 30"},
        {"11", 98, false,
         "13 52 39 26 12 40 49 9 36 37 41 21 8 24 53 25 48 56 4 29 32 28 20 45 57 1 5 33 16 17 60 44 38 50 27 51 14 2 3 15 54 30 18 55 31 19 42 7 6 43 22 58 10 23 59 46 11 47 35 34"},
        {"07 06", 98, false,
         "12 28 20 49 9 36 4 57 1 41 44 52 25 17 33 60 38 14 3 2 50 27 39 15 26 51 54 18 30 31 19 55 42 6 43 7 22 23 58 10 11 59 47 46 35 34 21 56 48 40 37 45 5 32 13 29 16 24 8 53"},
        {"", 99, true,
         "13 21 40 37 24 8 53 49 9 36 41 52 12 25 50 26 51 39 27 38 5 32 48 29 56 45 16 4 28 17 57 20 60 33 44 1 2 3 15 14 42 18 55 31 7 43 19 6 54 30 10 34 58 35 47 23 11 59 22 46"},
        {"06", 99, true,
         "12 9 36 49 25 52 41 26 50 39 51 27 38 28 17 57 20 4 33 44 1 60 2 15 3 14 42 18 55 31 7 19 43 6 54 30 34 10 58 35 23 11 47 59 46 22 40 37 21 13 53 24 8 5 32 45 56 48 29 16"},
    };
    for (const auto& c : cases) {
        // Has to run before each case, since the sort itself changes the settings through presets
        // and the DOT option.
        settieoptions(c.options);
        EXPECT_EQ(tieorder(60, c.numeric, c.mode), c.order) << "options \"" << c.options << "\" mode " << c.mode;
    }
}

// Long lists with many tied keys, sorted under each option set: the
// order (each line's number and quantity) is pinned by its digest, taken
// from the sort as it was when the reports were set up on it. With "merge"
// the 240 first lines repeat, scattered, so identical lines accumulate.
TEST_F(BarlistSort, LongListsWithTiedKeysKeepTheirOrder) {
    struct Case {
        const char* options;
        int16_t mode;
        bool numeric, merge;
        uint64_t digest;
    } cases[] = {
        {"", 99, false, false, 15781315002102040328ull},
        {"", 96, false, false, 4275169316706364032ull},
        {"", 98, false, false, 14039433013561057344ull},
        {"01", 98, false, false, 3654890764284290856ull},
        {"02", 98, false, false, 357094101575752720ull},
        {"03", 98, false, false, 1799343511479864992ull},
        {"04", 98, false, false, 9242224659589208076ull},
        {"04 06", 98, false, false, 17746702485058083668ull},
        {"08", 98, false, false, 11603348299129580144ull},
        {"01 08", 98, false, false, 17975818669442725028ull},
        {"04 08", 98, false, false, 2224145274627805336ull},
        {"07 06", 98, false, false, 130562876566664664ull},
        {"12", 98, false, false, 5635962263498788668ull},
        {"13", 98, false, false, 17122148148250568384ull},
        {"01 13", 98, false, false, 4895426197815465252ull},
        {"05", 98, false, false, 3347606539822177704ull},
        {"11", 98, false, false, 10598483501782171524ull},
        {"", 99, true, false, 16686862323463564120ull},
        {"06", 99, true, false, 17191521973099022508ull},
        {"", 99, false, true, 4366776332328682963ull},
        {"", 98, false, true, 12536124502498226963ull},
        {"04 08", 98, false, true, 153717381009626931ull},
        {"02 06", 98, true, true, 12681903434729452881ull},
        {"05", 98, false, true, 17605479103052930053ull},
    };
    for (const auto& c : cases) {
        settieoptions(c.options);
        Lines lines(1);
        for (int i = 1; i <= 5000; ++i) {
            // Because 7 and 5000 share no factor, k takes each value from 1 to 5000 exactly once,
            // in scattered order: 8, 15, 22 and so on. The sort therefore does not get its input
            // in the order of the line numbers.
            const int k = i * 7 % 5000 + 1;
            // In a merge case only the numbers 1 to 240 occur, each 20 or 21 times. Copies agree
            // in dim[12] too, so nothing keeps them apart and they can accumulate.
            lines.push_back(tieline(c.merge ? k % 240 + 1 : k, c.numeric));
        }
        int16_t mode = c.mode;
        printing::sortbarlist(lines, mode);
        uint64_t digest = 14695981039346656037ull;  // FNV-1a over the numbers and quantities
        // The bytes are taken by shifts from the low end of the unsigned value, so the digest does
        // not depend on the byte order of the machine. Quantities go in as well, so a merge that
        // adds up wrongly shows even when the order is right.
        for (std::size_t i = 1; i < lines.size(); ++i)
            for (int32_t v : {lines[i].dim[12], lines[i].qty})
                for (int b = 0; b < 4; ++b) digest = (digest ^ ((static_cast<uint32_t>(v) >> (8 * b)) & 0xff)) * 1099511628211ull;
        // A digest tells only that something differs; the number of lines in the message helps to
        // see whether the lists already part at accumulation.
        EXPECT_EQ(digest, c.digest) << "options \"" << c.options << "\" mode " << c.mode << " numeric " << c.numeric
                                    << " merge " << c.merge << " lines " << lines.size() - 1;
    }
}

// Lists whose lines all differ in mark, size or length (as bar lists mostly
// do), pinned the same way: no key ties in the grouping order, and under
// most options none in the final order.
TEST_F(BarlistSort, LongListsWithoutTiedKeysKeepTheirOrder) {
    // Mode 96 and options 07 and 06 under mode 98 share one digest. Option 06 moves lines with
    // blank marks behind the marked ones, and there are no blank marks in this list, so it makes
    // no difference.
    struct Case {
        const char* options;
        int16_t mode;
        uint64_t digest;
    } cases[] = {
        {"", 99, 9213239969784803388ull},    {"", 98, 4166815278741451348ull},
        {"", 96, 8304749877630710952ull},    {"04", 98, 3146966018246690460ull},
        {"01 08", 98, 7493201001872224100ull}, {"07 06", 98, 8304749877630710952ull},
        {"05", 98, 14816047142878168488ull},
    };
    const char* sizes[] = {"#3", "#4", "#5", "#6", "#8", "#11"};
    const char* types[] = {"", "2", "", "T1", "", "17"};
    for (const auto& c : cases) {
        settieoptions(c.options);
        Lines lines(1);
        for (int i = 1; i <= 6000; ++i) {
            // 7919 shares no factor with 6000, so k runs through 0 to 5999 once each, in scattered
            // order.
            const int k = i * 7919 % 6000;
            // For i = 1, k is 1919, which gives quantity 30, size "#11", tag length 60 + 71003 %
            // 2000 = 1063 and type "2".
            Barline b = BarlineBuilder().qty(k % 30 + 1).size(sizes[k % 6]).taglen(60 + k * 37 % 2000).type(types[k / 6 % 6]);
            // The mark contains k and is thus unique, as in "A1919" for an odd k and "8" for an
            // even one. The letters also keep the list from being sorted as all-numeric.
            b.mark = std::string(k % 2 ? "A" : "") + std::to_string(k);
            b.dim[12] = i;
            lines.push_back(b);
        }
        int16_t mode = c.mode;
        printing::sortbarlist(lines, mode);
        uint64_t digest = 14695981039346656037ull;
        for (std::size_t i = 1; i < lines.size(); ++i)
            for (int32_t v : {lines[i].dim[12], lines[i].qty})
                for (int b = 0; b < 4; ++b) digest = (digest ^ ((static_cast<uint32_t>(v) >> (8 * b)) & 0xff)) * 1099511628211ull;
        EXPECT_EQ(digest, c.digest) << "options \"" << c.options << "\" mode " << c.mode << " lines " << lines.size() - 1;
    }
}

// Random keys for the sort by ranks: list 0 to 5 draw from few values (so
// most keys tie with many others), 6 and 7 from wide ranges (few ties, none
// in 7); list 4 has negative vary groups and list 5 odd blank marks.
std::vector<printing::Sortkey> randomkeys(int list, std::size_t count) {
    // The seed depends on the count alone, so the same call gives the same keys in each run and a
    // failure can be repeated.
    uint32_t seed = 97 + static_cast<uint32_t>(count);
    auto next = [&seed](uint32_t below) {
        // The unsigned arithmetic wraps at 32 bits as intended. The low eight bits are dropped
        // because they repeat after short periods in a generator of this kind; that leaves 24
        // bits, so below must not exceed 2^24.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    const uint64_t blank = 0x2020202020202020ull;
    // Range for the random draws; 0 stands for list 7, which derives its keys from the index and
    // draws no mark or length.
    const uint32_t wide = list == 7 ? 0 : list == 6 ? 1u << 20 : 3;
    std::vector<printing::Sortkey> given(1 + count);
    for (std::size_t i = 1; i < given.size(); ++i) {
        printing::Sortkey& k = given[i];
        // Records the starting position, from which the permutation is read back after the sort.
        k.lineindex = static_cast<int32_t>(i);
        // Multiplying by an odd number modulo 2^32 maps different indexes to different values, so
        // no two mark keys in list 7 are equal. The sort length below works the same way modulo
        // 65536 and stays distinct for lists shorter than that.
        k.markkey = wide ? next(wide + 1) : (i * 2654435761u) & 0xffffffffu;
        k.blankmark = wide && next(3) == 0;
        // A marked line normally gets a value above the blank one. In list 5 about one in fifty is
        // lowered by 1 and can then equal the blank value while blankmark is false, so an order
        // must not treat the two as the same information.
        k.marksort = k.blankmark ? blank : blank + 1 + (wide ? next(wide) : k.markkey) - (list == 5 && next(50) == 0 ? 1 : 0);
        k.labfep = next(2);
        k.sizekey = static_cast<int32_t>(next(3));
        k.sortlength = static_cast<int32_t>(wide ? next(wide) : i * 40503u % 65536u);
        // About a quarter of the lines draw a group from 0 to 2 and the others get 0. In list 4
        // about one line in forty is lowered by 1, which turns group 0 into -1.
        k.varygroup = static_cast<int32_t>(next(4) == 0 ? next(3) : 0) - (list == 4 && next(40) == 0 ? 1 : 0);
        const int16_t bents[] = {0, 1, 2, -2};
        k.bentorder = bents[next(4)];
    }
    return given;
}

// Sorts the keys by ranks and by the keys themselves under each set of the
// options the orders read (bit b sets option b + 1): the same permutation.
void expectranksorder(const std::vector<printing::Sortkey>& given, const std::vector<unsigned>& optionsets,
                      const std::string& what) {
    auto& o = app::state().settings;
    bool* opts[] = {&o.sortopt01, &o.sortopt02, &o.sortopt03, &o.sortopt04, &o.sortopt05, &o.sortopt06, &o.sortopt07,
                    &o.sortopt08};
    for (int pass : {1, 2})
        for (unsigned set : optionsets) {
            // Pass 1 is compared under the first option set only, pass 2 under all of them.
            if (pass == 1 && set != optionsets.front()) continue;
            // Set 9, for example, has bits 0 and 3 and so turns on options 01 and 04. Each of the
            // eight options is written, so nothing carries over from the set before.
            for (int b = 0; b < 8; ++b) *opts[b] = (set >> b) & 1;
            // Both sorts must start from the same arrangement: a Shell sort is not stable, so
            // where tied keys end up depends on where they began. Equal results therefore mean
            // that the two made the same moves for ties too.
            auto ranked = given, wide = given;
            printing::shellsortkeys(ranked, pass, true);
            printing::shellsortkeys(wide, pass, false);
            std::vector<int32_t> a, w;
            for (std::size_t i = 1; i < given.size(); ++i) {
                a.push_back(ranked[i].lineindex);
                w.push_back(wide[i].lineindex);
            }
            // A failed assertion leaves only this helper, so the calling test goes on with its
            // next list.
            ASSERT_EQ(a, w) << what << " pass " << pass << " options " << set;
        }
}

// Every combination of the options, over lists of 700 to 2,800 keys.
TEST_F(BarlistSort, RankedShellSortGivesTheKeysOwnOrder) {
    // Eight options give 2^8 = 256 combinations, one for each value of the bit set.
    std::vector<unsigned> every(256);
    for (unsigned set = 0; set < 256; ++set) every[set] = set;
    for (int list = 0; list < 8; ++list)
        expectranksorder(randomkeys(list, 700 + static_cast<std::size_t>(list) * 300), every, "list " + std::to_string(list));
}

// Long lists, whose keys move far enough that the later passes count in
// place of shifting: the same permutation, for each order and for ties in
// and out of order.
TEST_F(BarlistSort, LongRankedShellSortGivesTheKeysOwnOrder) {
    // Defaults, bent first, straight first, by mark, by size and length,
    // marked first, vary groups and some mixes.
    const std::vector<unsigned> sets = {0, 1, 2, 8, 64, 32, 128, 8 + 128, 4 + 32, 1 + 8 + 32 + 128};
    for (int list : {0, 3, 6})
        for (std::size_t count : {5000u, 20011u})
            expectranksorder(randomkeys(list, count), sets, "list " + std::to_string(list) + " of " + std::to_string(count));
}

// 40000 lines exceed 32767, the largest 16-bit signed number, so an index of that width would wrap
// within this list.
TEST_F(BarlistSort, MoreLinesThanSixteenBitsSortWithoutWrapping) {
    Lines lines(1);
    const int32_t n = 40000;
    // Only seven marks occur, but the lengths 1 to 40000 are all different, so no lines merge and
    // the count can be checked exactly. The lengths rise while the sort puts the longest first, so
    // the list has to be fully reversed.
    for (int32_t i = 1; i <= n; ++i)
        lines.push_back(BarlineBuilder().qty(1).size("#5").taglen(i).mark("A" + std::to_string(i % 7)));
    app::state().settings.sortopt04 = false;
    sort(lines, 96);  // by length within size
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(n) + 1);
    // Position 1 must hold length 40000 and position 40000 length 1. The assertion stops at the
    // first wrong line instead of reporting thousands.
    for (int32_t i = 1; i <= n; ++i) ASSERT_EQ(lines[static_cast<std::size_t>(i)].taglen, n + 1 - i) << i;
}

}  // namespace
