// Bar sizes in the three size modes: the unit modes taken from the open job,
// the size number of a size/grade text (ranges, exponent letters, "#" and
// smooth bars), the conversions between the series, the rows of the
// per-size tables, labels and dual print texts, the hard-to-soft
// translation, diameters, the mark check and a line's stock and lap.
#include <gtest/gtest.h>

#include "app/units/barsizes.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/catalogue/smoothbarnames.h"
#include "support/apptest.h"

namespace {

using app::state;

// Tests start in imperial sizes and lengths with the smooth bar names built. Many of the functions
// take the mode from the shared state, so a test calls mode() before the calls that need another
// one.
class BarSizes : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        bending::buildsmoothbarnames();
        mode('I', 'I');
    }
    // Opens a job of that size-mode and length-mode letter.
    static void mode(char size, char length) {
        state().core.currentjob.szish = std::string(1, size);
        state().core.currentjob.lenim = std::string(1, length);
        // Storing the letters sets no flag; the flags follow from this call, so both letters must
        // be in the job before it.
        app::setunitmodes();
    }
    static datafiles::Barline line(const std::string& szgr, const std::string& mark = "") {
        datafiles::Barline l;
        l.szgr = szgr;
        l.mark = mark;
        return l;
    }
};

TEST_F(BarSizes, UnitModesComeFromTheOpenJob) {
    struct Case {
        const char* szish;
        const char* lenim;
        bool imperial, soft, hard, lengthmetric;
        const char* caption;
    } cases[] = {
        {"I", "I", true, false, false, false, "Imperial Sizes - Imperial Lengths"},
        {"s", "M", false, true, false, true, "Soft Metric Sizes - Metric Lengths"},
        {"H", "m", false, false, true, true, "Hard Metric Sizes - Metric Lengths"},
        {"", "", true, false, false, false, "Imperial Sizes - Imperial Lengths"},
        {"X", "Q", true, false, false, false, "Imperial Sizes - Imperial Lengths"},
    };
    // The rows run in order on one state: the empty letters come right after hard metric, so that
    // row shows a reset to imperial and not a mode left standing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        state().core.currentjob.szish = c.szish;
        state().core.currentjob.lenim = c.lenim;
        app::setunitmodes();
        const auto& core = state().core;
        EXPECT_EQ(core.sizeimperial, c.imperial);
        EXPECT_EQ(core.sizesoftmetric, c.soft);
        EXPECT_EQ(core.sizehardmetric, c.hard);
        EXPECT_EQ(core.lengthmetric, c.lengthmetric);
        EXPECT_EQ(core.lengthimperial, !c.lengthmetric);
        EXPECT_EQ(app::unitmodetext(), c.caption);
    }
    mode('I', 'M');
    EXPECT_EQ(app::sizemodecaption(), "Imperial Sizes ");
    EXPECT_EQ(app::lengthmodecaption(), " Metric Lengths");
    // An unknown letter leaves the size mode as it was.
    app::setsizemode("Z");
    EXPECT_TRUE(state().core.sizeimperial);
}

TEST_F(BarSizes, SizeNumberOfASizeGradeText) {
    struct Case {
        const char* text;
        // The result has sixteen bits: 32000 fits, while 40000 and -40000 lie outside -32768 to
        // 32767 and give 0. Inch texts count in eighths, so 1 1/2" is 1.5 x 8 = 12.
        int16_t size;
    } cases[] = {
        {"#5", 5},      {"5-60", 5},   {"5E", 5},     {"5D", 5},    {"#11", 11},
        {"4S", 4},      {"12s", 12},   {"1/2\"", 4},  {"1 1/2\"", 12}, {"ABC", 0},
        {"40000", 0},   {"32000", 32000}, {"-40000", 0}, {"#5GR60", 5}, {" #8 ", 8},
        {"", 0},        {"#", 0},      {"#-5", 0},    {"-5", -5},
        {"0", 0},       {"#0", 0},     {"007", 7},    {"#9999", 9999}, {"#32000", 32000},
        {"# 5", 5},     {"5 ", 5},     {"\t5", 5},    {"#5.", 5},   {"5.5", 6},
    };
    for (const Case& c : cases) EXPECT_EQ(app::barsizenumber(c.text), c.size) << c.text;
    std::string text = "5-60";
    app::barsizenumber(text);
    EXPECT_EQ(text, "5-60");
    // The explicit length keeps the NULs in the string and counts the literal's own terminator.
    // NULs at the ends go first, then the blanks, which leaves "#8".
    EXPECT_EQ(app::barsizenumber(std::string("\0 #8 \0", 7)), 8);
    // The literal is in two pieces because "\07" in one would be read as a single octal escape.
    EXPECT_EQ(app::barsizenumber(std::string(" \0" "7", 3)), 0);  // a NUL after the blanks stays
    // A size written as a plain number is still a smooth bar when a name says so.
    state().bending.smoothbarnames[3][2] = "#7";
    // The first index of the name table is the size. Names are looked up before the number is
    // read, so "#7" in row 3 gives 3.
    EXPECT_EQ(app::barsizenumber("#7"), 3);
    EXPECT_EQ(app::barsizenumber("#8"), 8);
}

TEST_F(BarSizes, SmoothBarsByNameOrDiameter) {
    EXPECT_TRUE(app::ismetricsize("5s"));
    EXPECT_TRUE(app::ismetricsize(" 5/8\" "));
    EXPECT_FALSE(app::ismetricsize("5"));
    EXPECT_FALSE(app::ismetricsize(""));
    EXPECT_EQ(app::metricsizenumber("3/8\""), 3);
    EXPECT_EQ(app::metricsizenumber("7s"), 7);
    EXPECT_EQ(app::metricsizenumber("#5"), 0);
    EXPECT_TRUE(app::linehasmetricsize(line("1\"")));
}

TEST_F(BarSizes, ConversionsBetweenTheSeries) {
    EXPECT_EQ(app::sizeassoftmetric(5), 16);
    EXPECT_EQ(app::sizeassoftmetric(20), 63);
    EXPECT_EQ(app::sizeassoftmetric(2), 0);
    EXPECT_EQ(app::sizeassoftmetric(12), 0);
    // Sizes off the series still get an answer: 70 mm is 70 / 25.4 x 8 = 22.05 eighths, so 22.
    // Heavy bars don't follow that sum: 40 gives 14 and 50 gives 18, where it would give 13 and
    // 16.
    struct Case {
        double size;
        const char* letter;
        int16_t imperial;
    } cases[] = {
        {43, "S", 14}, {40, "S", 14}, {50, "H", 18}, {12, "H", 4}, {20, "I", 20},
        {16, " s ", 5}, {55, "H", 18}, {63, "S", 20}, {70, "S", 22}, {5, "", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::sizeasimperialmode(c.size, c.letter), c.imperial) << c.size << c.letter;
    EXPECT_EQ(app::sizeasimperialmode("25", "H"), 8);
    mode('S', 'I');
    EXPECT_EQ(app::sizeasimperial(16), 5);
    mode('H', 'I');
    EXPECT_EQ(app::sizeasimperial(16), 5);  // 16 mm, the nearest eighth
    EXPECT_EQ(app::sizeasimperial(15), 5);
}

TEST_F(BarSizes, RowsOfThePerSizeTables) {
    // Imperial and soft metric sizes share rows 1 to 13, so 16 mm has row 4 like #5. Hard metric
    // starts at row 14 and goes by ranges: 999 still falls in row 21 with 55, but 1000 is past the
    // end. Row 0 means that the size has none.
    struct Case {
        char mode;
        int32_t size;
        int16_t row;
    } cases[] = {
        {'I', 2, 1},   {'I', 12, 11}, {'I', 14, 12}, {'I', 18, 13},  {'I', 20, 0},  {'I', 13, 0},
        {'S', 16, 4},  {'S', 57, 13}, {'S', 5, 1},   {'H', 10, 14},  {'H', 15, 15}, {'H', 44, 19},
        {'H', 55, 21}, {'H', 999, 21}, {'H', 1000, 0}, {'H', 0, 0},
    };
    for (const Case& c : cases) {
        mode(c.mode, 'I');
        EXPECT_EQ(app::sizetableindex(c.size), c.row) << c.mode << c.size;
    }
    mode('I', 'I');
    // The summary has no row for #12, so #14 is 11 here but 12 in the table above. Sizes without a
    // row, smooth bars and unreadable texts are gathered in row 13.
    EXPECT_EQ(app::sizesummaryrow("#11"), 10);
    EXPECT_EQ(app::sizesummaryrow("#14"), 11);
    EXPECT_EQ(app::sizesummaryrow("#18"), 12);
    EXPECT_EQ(app::sizesummaryrow("#12"), 13);
    EXPECT_EQ(app::sizesummaryrow("2S"), 13);
    EXPECT_EQ(app::sizesummaryrow("XYZ"), 13);
    mode('S', 'M');
    EXPECT_EQ(app::sizesummaryrow("16"), 4);
}

TEST_F(BarSizes, LabelsInEachMode) {
    EXPECT_EQ(app::sizelabel("5"), "#5");
    EXPECT_EQ(app::sizelabel("#5"), "#5");
    EXPECT_EQ(app::sizelabel("4S"), "4S");
    mode('S', 'M');
    EXPECT_EQ(app::sizelabel("16"), "16mm");
    mode('H', 'M');
    EXPECT_EQ(app::sizelabel("15"), "15m");
    // 12 is not in the hard metric series, so its label is in millimetres.
    EXPECT_EQ(app::sizelabel("12"), "12mm");
    state().settings.hardmetrichashlabel = true;
    EXPECT_EQ(app::sizelabel("15"), "#15");

    EXPECT_EQ(app::stripmmsuffix("16mm"), "16");
    EXPECT_EQ(app::stripmmsuffix("15m"), "15");
    EXPECT_EQ(app::stripmmsuffix("15M"), "15");
    EXPECT_EQ(app::stripmmsuffix("#5"), "#5");
    EXPECT_EQ(app::stripmmsuffix("m"), "m");
}

TEST_F(BarSizes, DualSizeTexts) {
    EXPECT_EQ(app::sizedisplaytext("5", true), "5/16mm");
    // #2 has no soft metric size to show beside it, so the plain label is used.
    EXPECT_EQ(app::sizedisplaytext("2", true), "#2");
    EXPECT_EQ(app::sizedisplaytext("18j", true), "18J");
    EXPECT_EQ(app::sizedisplaytext("5", false), "#5");
    EXPECT_EQ(app::sizetoprinttext("5"), "#5");
    state().settings.opt018 = true;
    EXPECT_EQ(app::sizetoprinttext("5"), "5/16mm");
    state().datafiles.altsizeset = true;
    EXPECT_EQ(app::sizedisplaytext("5", true), "#5");
    // Cleared again because the set flag suppresses dual texts, and the checks below expect one.
    state().datafiles.altsizeset = false;

    mode('S', 'M');
    EXPECT_EQ(app::sizedisplaytext("13M", true), "#4M");
    EXPECT_EQ(app::sizedisplaytext("16", true), "5/16mm");
    // The start value shows that a refused conversion leaves the caller's result untouched.
    std::string result = "kept";
    EXPECT_FALSE(app::sizetextasimperial("M13", result));
    EXPECT_FALSE(app::sizetextasimperial("13", result));
    EXPECT_EQ(result, "kept");

    mode('H', 'M');
    EXPECT_EQ(app::sizedisplaytext("15", true), "15m");
}

TEST_F(BarSizes, HardMetricInSoftMetricTerms) {
    EXPECT_EQ(app::hardtosoftsizetext("15M", true), "16M");
    EXPECT_EQ(app::hardtosoftsizetext("25M GR400", true), "25M GR400");
    EXPECT_EQ(app::hardtosoftsizetext("15M", false), "15M");

    auto& table = state().core.materialtable;
    table.assign(4, app::Materialrecord{});
    table[1].category = "R", table[1].ish = "H", table[1].mat6 = "15";
    table[2].category = "R", table[2].ish = "H", table[2].mat6 = "20";
    app::countmaterials();
    // The weight is scaled by soft over hard weight per metre: 15 becomes 16, so 100 x 1.552 /
    // 1.57 = 98.85. Hard 20 goes to soft 22, not 19. Index 0 names no material, and the weight
    // passes through.
    EXPECT_DOUBLE_EQ(app::hardtosoftweight(100, 1, true), 100 * 1.552 / 1.57);
    EXPECT_DOUBLE_EQ(app::hardtosoftweight(100, 2, true), 100 * 3.042 / 2.355);
    EXPECT_DOUBLE_EQ(app::hardtosoftweight(100, 1, false), 100);
    EXPECT_DOUBLE_EQ(app::hardtosoftweight(100, 0, true), 100);

    EXPECT_TRUE(app::usehardmetricsizes());
    // One hard metric row of size 16, which is not in that series, is enough to make the answer
    // false. Without any hard metric row it is false too.
    table[3].category = "r", table[3].ish = "h", table[3].mat6 = "16";
    app::countmaterials();
    EXPECT_FALSE(app::usehardmetricsizes());
    table[1].ish = "S", table[2].ish = "S", table[3].ish = "S";
    EXPECT_FALSE(app::usehardmetricsizes());
}

TEST_F(BarSizes, DiameterInTheLengthUnit) {
    // Imperial lengths count quarter inches: #5 is 0.625 x 4 = 2.5. Soft 16 gives the same through
    // its inch size, where 16 mm itself would be 2.52. In metric lengths #5 takes its soft size,
    // 16, and not 15.875.
    EXPECT_DOUBLE_EQ(app::bardiameter(5), 2.5);
    mode('S', 'I');
    EXPECT_DOUBLE_EQ(app::bardiameter(16), 2.5);
    mode('H', 'I');
    EXPECT_DOUBLE_EQ(app::bardiameter(15), 15 * 0.03937 * 4);
    mode('I', 'M');
    EXPECT_DOUBLE_EQ(app::bardiameter(5), 16);
    mode('H', 'M');
    EXPECT_DOUBLE_EQ(app::bardiameter(15), 15);
}

TEST_F(BarSizes, MarkBeginsWithItsSize) {
    state().settings.markstartswithsize = true;
    struct Case {
        const char* szgr;
        const char* mark;
        // Letters ahead of the digits are passed over, so B501 is read as 501. A mark without
        // digits or a text without a size leaves nothing to compare, and the line passes.
        bool matches;
    } cases[] = {
        {"#5", "501", true}, {"#10", "1001", true}, {"#4", "501", false}, {"#5", "B501", true},
        {"#4", "B501", false}, {"#5", "AB", true}, {"ACC", "501", true}, {"#11", "1101", true},
        {"#11", "1201", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::markmatchessize(line(c.szgr, c.mark)), c.matches) << c.szgr << " " << c.mark;
    // This pair failed above; estimating mode lets it pass, and so does the switched-off setting,
    // each tried without the other.
    state().core.modeestimating = true;
    EXPECT_TRUE(app::markmatchessize(line("#4", "501")));
    state().core.modeestimating = false;
    state().settings.markstartswithsize = false;
    EXPECT_TRUE(app::markmatchessize(line("#4", "501")));
}

TEST_F(BarSizes, StockAndLapOfALine) {
    // Column 1 holds the stock and column 2 the lap, though linestocklap returns the lap first.
    // Hard metric rows are in millimetres, the others in quarter inches: 2880 is 720 inches, or 60
    // feet.
    auto& table = state().datafiles.stocklaptable;
    table[1][1] = 240, table[1][2] = 48;     // #2, quarter inches
    table[4][1] = 2880, table[4][2] = 120;   // #5
    table[15][1] = 12000, table[15][2] = 600;  // 15, millimetres
    int32_t lap = -1, stock = -1;
    app::linestocklap(line("#5"), lap, stock);
    EXPECT_EQ(stock, 2880);
    EXPECT_EQ(lap, 120);
    app::linestocklap(line("#20"), lap, stock);  // no row: the first
    EXPECT_EQ(stock, 240);
    EXPECT_EQ(lap, 48);
    mode('I', 'M');
    app::linestocklap(line("#5"), lap, stock);
    EXPECT_EQ(stock, 18288);  // 60 ft
    EXPECT_EQ(lap, 762);
    mode('H', 'M');
    app::linestocklap(line("15"), lap, stock);
    EXPECT_EQ(stock, 12000);
    EXPECT_EQ(lap, 600);
    mode('H', 'I');
    app::linestocklap(line("15"), lap, stock);
    EXPECT_EQ(stock, 1890);  // 12000 x 4 x 0.03937 = 1889.76
    EXPECT_EQ(lap, 94);
}

}  // namespace
