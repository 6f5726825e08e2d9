// Typed lengths and the standard length text: the parser's forms (feet and
// inches with "-" or ".", inches alone, decimal feet, square roots, metres)
// and its rewriting of the caller's text, the refusal of E and D with the
// alert sound, the fixed-width text in both unit systems, and the texts in
// the other unit system, which never leave the length-mode flags changed.
#include <cstdint>
#include <string>
#include <vector>

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;

class LengthsTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The alert sound plays only when a sound file exists.
        root.writefile("C/windows/media/chord.wav", "RIFF");
        setimperial(true);
    }
    static void setimperial(bool on) {
        state().core.lengthimperial = on;
        state().core.lengthmetric = !on;
    }
    testsupport::TempRoot root{"C"};
};

struct ParseCase {
    std::string typed;
    int32_t length;
    std::string rewritten;
};

void expectparses(const std::vector<ParseCase>& cases, bool imperial) {
    for (const auto& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(app::texttolengthmode(text, imperial), c.length) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(text, c.rewritten) << "typed \"" << c.typed << "\"";
    }
}

TEST_F(LengthsTest, ImperialFeetInchesForms) {
    expectparses({
                     {"25-072", 1230, "25-072"},
                     {"25.072", 1230, "25.072"},  // "." separates like "-" without decimal feet
                     {"25-7", 1228, "25-7"},
                     {"25-72", 1488, "25-72"},    // only two inch digits: 25 ft 72 in
                     {"25-075", 1233, "25-075"},  // any digit counts as quarters
                     {"25.5", 1220, "25.5"},      // 25 ft 5 in
                     {"25", 1200, "25"},          // a bare number is feet
                     {"-6", 24, "-6"},            // a leading dash: inches alone
                     {"-063", 27, "-063"},
                     {"25-07 ", 1228, "25-07 "},  // the standard text reads back
                     {" 5-03 ", 252, " 5-03 "},
                     {"100-07", 4828, "100-07"},
                     {"abc", 0, "abc"},
                     {"", 0, ""},
                 },
                 true);
    EXPECT_TRUE(ui.sounds().empty());
}

TEST_F(LengthsTest, SquareRootEntriesLoseTheirSQ) {
    expectparses({{"SQ100", 480, "100"}, {"sq100", 480, "100"}}, true);
    expectparses({{"SQ1000000", 1000, "1000000"}}, false);
    // No square root of a negative length: the parsed value is kept.
    expectparses({{"SQ--6", -24, "--6"}}, true);
}

TEST_F(LengthsTest, ExponentLettersAreRefusedWithTheAlert) {
    for (std::string typed : {"2E3", "1d2", "25-0E"}) {
        ui.clearshown();
        std::string text = typed;
        EXPECT_EQ(app::texttolength(text), 0) << typed;
        EXPECT_EQ(text, "0") << typed;
        EXPECT_EQ(ui.sounds().size(), 1u) << typed;
    }
}

TEST_F(LengthsTest, DecimalFeetAreRewrittenAsFeetInches) {
    state().settings.decimalfeet = true;
    expectparses({
                     {"2.5", 120, " 2-06 "},
                     {"25.5", 1224, "25-06 "},  // 25 ft 6 in, where 25 ft 5 in without the setting
                     {"2.52", 120, " 2-06 "},
                     {" 2.5", 120, " 2-06 "},   // a leading blank changes nothing
                     {"25.", 1200, "25."},      // point last: feet
                     {"25-07", 1228, "25-07"},  // not a plain number
                 },
                 true);
    state().settings.decimalfeetquarters = true;
    expectparses({{"2.52", 121, " 2-061"}, {"2.5", 120, " 2-06 "}}, true);
}

TEST_F(LengthsTest, DecimalFeetInImperialFormWhileTheJobIsMetric) {
    // A caller parsing feet and inches in a metric job still gets feet.
    setimperial(false);
    state().settings.decimalfeet = true;
    expectparses({{"2.5", 120, " 2-06 "}}, true);
}

TEST_F(LengthsTest, PlusMayStandForThePoint) {
    expectparses({{"25+5", 1200, "25+5"}}, true);
    state().settings.plusasdecimal = true;
    expectparses({{"25+5", 1220, "25.5"}}, true);
    state().settings.decimalfeet = true;
    expectparses({{"2+5", 120, " 2-06 "}}, true);
}

TEST_F(LengthsTest, MetricMillimetresAndMetres) {
    setimperial(false);
    expectparses({
                     {"1.5", 1500, "1.5"},
                     {"1500", 1500, "1500"},
                     {"25-07", 25, "25-07"},  // a dash means nothing
                 },
                 false);
    std::string text = "1.5";
    EXPECT_EQ(app::texttolength(text), 1500);
}

TEST_F(LengthsTest, ArithmeticBeyondThirtyTwoBitsIsSkipped) {
    expectparses({
                     {"50000000", 0, "50000000"},  // 2.4e9 quarter inches
                     {"99999999999", 0, "99999999999"},
                 },
                 true);
    expectparses({{"3000000000", 0, "3000000000"}, {"3000000.5", 0, "3000000.5"}}, false);
    EXPECT_TRUE(ui.sounds().empty());
}

TEST_F(LengthsTest, EveryStandardTextBelowAHundredFeetReadsBack) {
    for (int32_t length = 1; length < 4800; ++length) {
        std::string text = app::lengthtotext(length);
        ASSERT_EQ(app::texttolength(text), length) << '"' << text << '"';
    }
}

// The texts the reader takes whole, and those it would take by a first
// part or refuse, which the formula readers read as formulas instead.
TEST_F(LengthsTest, WholeLengthsAreTheTextsTheReaderTakesWhole) {
    for (const char* text : {"25-072", "25.5", "25", "-6", " 5-03 ", "25.", "SQ100", "sq100", "100-07"})
        EXPECT_TRUE(app::iswholelength(text, true)) << text;
    for (const char* text : {"10-0 5-0", "10-0*2", "10-0/2", "10-05-0", "30\"", "25-0725", "25-07 2", "2E3", "48D", "",
                             "-", "[10-0]", "25+5"})
        EXPECT_FALSE(app::iswholelength(text, true)) << text;
    for (const char* text : {"1500", "1.5", "1500 mm", "1.5 m", "1.5M", "-6"})
        EXPECT_TRUE(app::iswholelength(text, false)) << text;
    for (const char* text : {"25-07", "1500 m", "1.5 mm", "1500 5", "1.5.5"})
        EXPECT_FALSE(app::iswholelength(text, false)) << text;
    state().settings.decimalfeet = true;
    state().settings.plusasdecimal = true;
    for (const char* text : {"2.5234", "25+5"}) EXPECT_TRUE(app::iswholelength(text, true)) << text;
    // Every standard text is one length.
    for (int32_t length = 1; length < 4800; ++length) {
        ASSERT_TRUE(app::iswholelength(app::lengthtotextmode(length, true), true)) << length;
        ASSERT_TRUE(app::iswholelength(app::lengthtotextmode(length, false), false)) << length;
    }
}

struct TextCase {
    int32_t length;
    std::string text;
};

void expecttexts(const std::vector<TextCase>& cases, bool imperial) {
    for (const auto& c : cases)
        EXPECT_EQ(app::lengthtotextmode(c.length, imperial), c.text) << c.length;
}

TEST_F(LengthsTest, StandardImperialText) {
    expecttexts({
                    {0, ""},
                    {1230, "25-072"},
                    {1228, "25-07 "},
                    {252, " 5-03 "},
                    {28, "  -07 "},
                    {1200, "25-00 "},
                    {4830, "100-07"},   // the quarter digit goes from 100 ft
                    {4828, "100-07 "},  // whole inches keep their blank
                    {48000, "1000-0"},
                },
                true);
    state().settings.zerofeetdash = true;
    expecttexts({{28, " 0-07 "}, {252, " 5-03 "}}, true);
}

TEST_F(LengthsTest, StandardTextsInEstimatingMode) {
    state().core.modeestimating = true;
    expecttexts({{4830, "  100-072"}, {252, "    5-03 "}, {48002, " 1000-002"}}, true);
    expecttexts({{1500, "    1500"}}, false);
}

TEST_F(LengthsTest, StandardMetricText) {
    expecttexts({{0, ""}, {1500, "  1500"}, {7798, "  7798"}, {1234567, "234567"}}, false);
    setimperial(false);
    EXPECT_EQ(app::lengthtotext(1500), "  1500");
}

TEST_F(LengthsTest, TextInTheOtherUnitSystem) {
    EXPECT_EQ(app::lengthinothermode(1228, false), "25-07 ");
    EXPECT_EQ(app::lengthinothermode(1228, true), "  7798");  // 7797.8 mm
    EXPECT_TRUE(state().core.lengthimperial);
    EXPECT_FALSE(state().core.lengthmetric);

    setimperial(false);
    EXPECT_EQ(app::lengthinothermode(1000, true), " 3-031");  // 157.48 quarter inches
    EXPECT_EQ(app::lengthinothermode(1000, false), "  1000");
    EXPECT_FALSE(state().core.lengthimperial);
    EXPECT_TRUE(state().core.lengthmetric);
}

TEST_F(LengthsTest, DualTextRoundsMetricToTheInchWhenAsked) {
    setimperial(false);
    EXPECT_EQ(app::lengthtextdual(1000, true), " 3-031");  // whole-inch rounding off
    state().settings.wholeinchrounding = true;
    EXPECT_EQ(app::lengthtextdual(1000, true), " 3-03 ");
    EXPECT_EQ(app::lengthtextdual(1010, true), " 3-04 ");   // 159.1: a half inch goes up
    EXPECT_EQ(app::lengthtextdual(1000, false), "  1000");
    state().core.jobqtrflag = true;  // the job wants quarter inches
    EXPECT_EQ(app::lengthtextdual(1000, true), " 3-031");

    setimperial(true);
    state().core.jobqtrflag = false;
    EXPECT_EQ(app::lengthtextdual(1228, true), "  7798");
}

TEST_F(LengthsTest, MillimetresAsFeetInchesLeaveTheModeAlone) {
    setimperial(false);
    EXPECT_EQ(app::mmtofeetinchestext(1000), " 3-03 ");
    EXPECT_EQ(app::mmtofeetinchestext(1010), " 3-04 ");
    EXPECT_TRUE(state().core.lengthmetric);
    setimperial(true);
    EXPECT_EQ(app::mmtofeetinchestext(1000), " 3-03 ");
    EXPECT_TRUE(state().core.lengthimperial);
    EXPECT_FALSE(state().core.lengthmetric);
}

TEST_F(LengthsTest, InchMarkEntriesAndDecimalFeetText) {
    std::string text = "30\"";
    EXPECT_EQ(app::inchentrytolength(text), " 2-06 ");
    EXPECT_EQ(text, " 2-06 ");
    text = "30.6\"";
    EXPECT_EQ(app::inchentrytolength(text), " 2-062");
    text = "25-07";
    EXPECT_EQ(app::inchentrytolength(text), "25-07");
    EXPECT_EQ(text, "25-07");

    EXPECT_EQ(app::decimalfeettext("2.5"), " 2-06 ");
    EXPECT_EQ(app::decimalfeettext("2.52"), " 2-06 ");
    state().settings.decimalfeetquarters = true;
    EXPECT_EQ(app::decimalfeettext("2.52"), " 2-061");
}

TEST_F(LengthsTest, UnitMarks) {
    EXPECT_EQ(app::lengthunitsymbol(), "\"");
    EXPECT_EQ(app::lengthunitsuffix(), "");
    setimperial(false);
    EXPECT_EQ(app::lengthunitsymbol(), "mm");
    EXPECT_EQ(app::lengthunitsuffix(), "mm");
}

}  // namespace
