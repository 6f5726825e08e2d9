// Bars over a span: the three plain counts and their edges (a bad entry
// beeps where it still yields a bar), the count over groups of spacings,
// rounding up to a multiple, the span-and-spacing prompt and label, and
// the function line's count where a typed quantity wins.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/state/state.h"
#include "functioncodes/areas/barcounts.h"
#include "platform/files/error.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using namespace functioncodes;

class BarCounts : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }
};

TEST_F(BarCounts, PlainCountsAndTheirEdges) {
    struct Case {
        int32_t span, spacing;
        int32_t plain, atleastone;
        bool beeps;
    } cases[] = {
        {120, 12, 11, 11, false}, {12, 12, 2, 2, false},  {11, 12, 0, 1, true},    {120, 0, 0, 0, false},
        {0, 5, 0, 1, true},       {120, -5, 0, 1, true},  {480, 48, 11, 11, false},
        {INT_MIN, 5, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.span << ", " << c.spacing);
        ui.clearshown();
        EXPECT_EQ(barcount(c.span, c.spacing), c.plain);
        EXPECT_EQ(ui.beeps(), 0);
        EXPECT_EQ(barcountatleastone(c.span, c.spacing), c.atleastone);
        EXPECT_EQ(ui.beeps(), c.beeps ? 1 : 0);
    }
    // More bars than 32 bits hold is an overflow, never a wrapped count.
    EXPECT_THROW(barcount(INT_MAX, 1), platform::Error);
    EXPECT_EQ(barcount(INT_MAX, 2), INT_MAX / 2 + 2);
    EXPECT_EQ(barcountfractional(100, 7.5), 15);
    EXPECT_EQ(barcountfractional(100, 0), 0);
    EXPECT_EQ(barcountfractional(100, 101), 0);
    EXPECT_EQ(barcountfractional(120, 12), 11);
}

TEST_F(BarCounts, SpacingGroups) {
    struct Case {
        const char* text;
        int32_t span, bars;
    } cases[] = {
        {"20-0,R@1-0", 960, 21},
        {"20-0,R@1-0", 984, 22},
        {"20-0,2@0-6,R@1-0", 960, 22},
        {"20-0, rem@1-0", 960, 21},
        {"20-0,2@0-6", 960, 3},         // no remainder: the groups alone, and the bar at the start
        {"20-0,30@1-0", 960, 21},       // a group longer than the span ends at the span's far end
        {"20-0,R@12\"", 960, 21},       // spacing with an inch mark
        {"20-0", 960, 0},               // no comma
        {"20-0,", 960, 0},              // nothing after it
        {"20-0,@12,R@1-0", 960, 0},     // a group without its count
        {"20-0,R@1-0", 0, 0},
        {"20-0,99999@1-0", 960, 0},     // a count beyond 16 bits is unreadable
    };
    for (const Case& c : cases) EXPECT_EQ(spacinggroupcount(c.text, c.span), c.bars) << c.text << " over " << c.span;

    // Only 50 groups are read: the 51st (and its 100 bars) is left out.
    std::string many = "100-0";
    for (int i = 0; i < 50; ++i) many += ",1@0-1";
    EXPECT_EQ(spacinggroupcount(many + ",100@0-1", 4800), 51);
}

TEST_F(BarCounts, RoundUpToAMultiple) {
    struct Case {
        int32_t length, unit, result;
    } cases[] = {{100, 48, 144}, {96, 48, 96}, {30, 48, 48}, {100, 0, 100}, {0, 48, 0}, {-5, 48, -5}, {48, 48, 48}};
    for (const Case& c : cases) EXPECT_EQ(roundupmultiple(c.length, c.unit), c.result) << c.length << ", " << c.unit;
}

TEST_F(BarCounts, PromptAndLabel) {
    const std::string prompt = spanspacingprompt();
    EXPECT_TRUE(prompt.starts_with("Enter span, spacing (separate with comma)\r\n\r\nNOTE 1:"));
    EXPECT_EQ(prompt.find("inches"), std::string::npos);
    EXPECT_NE(prompt.find("Example A:  112-0,8\"N\r\n\r\n"), std::string::npos);
    EXPECT_NE(prompt.find("spacing 5\" from each end of beam, 25-7 minus 2 x 1/2 x 5\" = 25-2\r\n\r\nNOTE 2:"),
              std::string::npos);
    EXPECT_TRUE(prompt.ends_with("Example F:  112-0,8\";85-8,12\"\r\n\r\n"));

    struct Case {
        const char* text;
        const char* label;
    } cases[] = {{"25-2,1@6", "spac 1@6"},
                 {"25-2", "25-2"},
                 {"25-2,", "25-2,"},
                 {" 25-2 ", "25-2"},
                 {"25-2,1@6,6@12,R@24", "spac 1@6,6@12,R@24"},
                 {"25-2,1@6,6@12,12@18,R@24", "1@6,6@12,12@18,R@24"}};
    for (const Case& c : cases) EXPECT_EQ(spacingpartlabel(c.text), c.label) << c.text;
}

// The function line's count: a typed quantity wins over span and spacing,
// a computed count clears it, and the line's quantity is the count only in
// estimating mode.
TEST_F(BarCounts, FunctionLineCounts) {
    struct Case {
        int32_t distance, spacing, typed;
        bool atleastone;
        int32_t count, typedafter;
        bool beeps;
    } cases[] = {
        {480, 48, 0, false, 11, 0, false}, {480, 48, 6, false, 6, 6, false}, {0, 0, 6, false, 6, 6, false},
        {480, -5, 6, true, 6, 6, false},   {11, 12, 0, false, 0, 0, true},   {11, 12, 0, true, 1, 0, true},
        {480, 0, 0, true, 0, 0, true},     {480, 0, -3, false, 0, -3, true},
    };
    for (const bool estimating : {false, true}) {
        app::state().core.modeestimating = estimating;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.distance << ", " << c.spacing << " typed " << c.typed << " at least one "
                                            << c.atleastone << " estimating " << estimating);
            ui.clearshown();
            datafiles::Barline line = testsupport::BarlineBuilder().code("LINE").qty(99).dfinput(6, c.typed);
            const int32_t count = c.atleastone
                                      ? fcnbarcountatleastone(line, c.distance, c.spacing, line.dfinputs[6])
                                      : fcnbarcountspacing(line, c.distance, c.spacing, line.dfinputs[6]);
            EXPECT_EQ(count, c.count);
            EXPECT_EQ(line.dfinputs[6], c.typedafter);
            EXPECT_EQ(line.qty, estimating ? c.count : 0);
            EXPECT_EQ(ui.beeps() > 0, c.beeps);
        }
    }
}

}  // namespace
