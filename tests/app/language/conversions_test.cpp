// Unit conversions and length roundings: the conversion factors and their
// half-to-even rounding, whole-inch rounding (never applied to millimetres
// unless forced) with the job's quarter-inch switch, the inch steps of
// settings lines 42 and 43, and rounding down to 5 mm.
#include <cstdint>
#include <vector>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "platform/files/error.h"
#include "support/apptest.h"

namespace {

using app::state;

// Each test starts in imperial mode, where lengths count quarter inches; a test that needs
// millimetres switches partway through, and its later checks depend on that switch.
class ConversionsTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        setimperial(true);
    }
    // Sets both flags together so that they stay opposite; setting one alone could leave the job
    // in both modes or in neither.
    static void setimperial(bool on) {
        state().core.lengthimperial = on;
        state().core.lengthmetric = !on;
    }
};

TEST_F(ConversionsTest, QuarterInchesAndMillimetres) {
    // 1228 quarters are 307 inches, and 307 x 25.4 = 7797.8 mm. The other way, 1000 mm / 6.35 =
    // 157.48 quarters, which gives 157.
    EXPECT_EQ(app::quarterstomm(1228), 7798);
    EXPECT_EQ(app::mmtoquarters(1000), 157);
    EXPECT_EQ(app::mmtoquarters(25), 4);  // 3.937
    // These two take or give the job's own unit, so the numbers pass unchanged in imperial mode
    // and are converted once the job is metric.
    EXPECT_EQ(app::toquarters(1000), 1000);
    EXPECT_EQ(app::quarterstojobunits(1228), 1228);
    setimperial(false);
    EXPECT_EQ(app::toquarters(1000), 157);
    EXPECT_EQ(app::quarterstojobunits(1228), 7798);
}

TEST_F(ConversionsTest, ConversionsOutOfRangeOverflow) {
    try {
        // 2000000000 x 6.35 is about 12.7 thousand million, far beyond a 32-bit integer. FAIL is
        // reached only if the call returns without throwing.
        app::quarterstomm(2000000000);
        FAIL() << "no overflow";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::errOverflow);
    }
    // The largest 32-bit integer isn't a multiple of 4, and the next whole inch above it,
    // 2147483648, no longer fits.
    EXPECT_THROW(app::roundinchup(2147483647), platform::Error);
}

TEST_F(ConversionsTest, WholeInchesOfALength) {
    // 10 quarters are 2.5 inches and 14 are 3.5, so both are halves: one goes down to 2, the other
    // up to 4.
    EXPECT_EQ(app::toinches(10), 2);  // halves go to the even inch
    EXPECT_EQ(app::toinches(14), 4);
    EXPECT_EQ(app::toinches(13), 3);
    setimperial(false);
    EXPECT_EQ(app::toinches(10), 10);
}

TEST_F(ConversionsTest, RoundingToWholeInches) {
    struct Case {
        int32_t length, nearest, up;
    };
    // Results stay in quarters, as multiples of 4. Halves go up here, not to the even inch as in
    // toinches: 10 gives 12, and -2 gives 0. Rounding up also moves towards the larger number
    // below zero, so -3 gives 0.
    for (const Case& c : std::vector<Case>{
             {8, 8, 8}, {9, 8, 12}, {10, 12, 12}, {11, 12, 12}, {14, 16, 16},
             {0, 0, 0}, {-1, 0, 0}, {-2, 0, 0}, {-3, -4, 0}, {-4, -4, -4},
         }) {
        EXPECT_EQ(app::roundinch(c.length), c.nearest) << c.length;
        EXPECT_EQ(app::roundinchup(c.length), c.up) << c.length;
    }
    setimperial(false);
    EXPECT_EQ(app::roundinch(1001), 1001);
    EXPECT_EQ(app::roundinchup(1001), 1001);
    // With the second argument true, millimetres are rounded to multiples of 4 as well; the third
    // chooses upwards (1004) over nearest (1000).
    EXPECT_EQ(app::roundtoinch(1001, true, false), 1000);
    EXPECT_EQ(app::roundtoinch(1001, true, true), 1004);
}

TEST_F(ConversionsTest, JobQuarterInchSwitchOverridesWholeInchRounding) {
    datafiles::Jobrecord job;
    // The setting is on for both loops, so the job's field alone decides: 1229 quarters, or 307.25
    // inches, stay as they are with the switch and become 1228 without it.
    state().settings.wholeinchrounding = true;
    for (const char* field : {"Y", "y"}) {
        job.roundtaglenroundcu = field;
        app::setjobqtrflag(job);
        EXPECT_TRUE(state().core.jobqtrflag) << field;
        EXPECT_FALSE(app::wholeinchoption());
        EXPECT_EQ(app::roundlength(1229), 1229);
    }
    for (const char* field : {"N", " ", ""}) {
        job.roundtaglenroundcu = field;
        app::setjobqtrflag(job);
        EXPECT_FALSE(state().core.jobqtrflag) << field;
        EXPECT_TRUE(app::wholeinchoption());
        EXPECT_EQ(app::roundlength(1229), 1228);
    }
    job.clear();  // NUL-filled field
    app::setjobqtrflag(job);
    EXPECT_FALSE(state().core.jobqtrflag);

    state().settings.wholeinchrounding = false;
    EXPECT_FALSE(app::wholeinchoption());
    EXPECT_EQ(app::roundlength(1229), 1229);
}

TEST_F(ConversionsTest, InchStepOptions) {
    // Builds a length in quarters from feet, inches and quarters: 5 ft 11 in and 2 quarters are 4
    // x 71 + 2 = 286.
    auto ftin = [](int32_t feet, int32_t inches, int32_t quarters) {
        return 4 * (12 * feet + inches) + quarters;
    };
    // Only inches next to a whole foot move: 11 goes up to the next foot, 1 goes down, and 6
    // stays. The odd quarters are kept.
    state().settings.snapinchtofoot = true;
    EXPECT_EQ(app::roundlengthoption(ftin(5, 11, 0)), ftin(6, 0, 0));
    EXPECT_EQ(app::roundlengthoption(ftin(5, 1, 0)), ftin(5, 0, 0));
    EXPECT_EQ(app::roundlengthoption(ftin(5, 11, 2)), ftin(6, 0, 2));
    EXPECT_EQ(app::roundlengthoption(ftin(5, 6, 3)), ftin(5, 6, 3));

    state().settings.snapinchtofoot = false;
    state().settings.dropquarterinches = true;
    EXPECT_EQ(app::roundlengthoption(ftin(5, 11, 3)), ftin(5, 11, 0));

    // With both options on, the quarters are dropped and the 11 inches still go up to the foot.
    state().settings.snapinchtofoot = true;
    EXPECT_EQ(app::roundlengthoption(ftin(5, 11, 3)), ftin(6, 0, 0));

    // Neither option, or a metric job: the ordinary rounding.
    state().settings.snapinchtofoot = false;
    state().settings.dropquarterinches = false;
    state().settings.wholeinchrounding = true;
    // 286 quarters are 71.5 inches, and the half goes up to 72 inches, or 6 ft.
    EXPECT_EQ(app::roundlengthoption(ftin(5, 11, 2)), ftin(6, 0, 0));
    setimperial(false);
    state().settings.snapinchtofoot = true;
    // In imperial mode 287 would be 5 ft 11 in and 3 quarters, which the step option moves; as
    // millimetres it stays.
    EXPECT_EQ(app::roundlengthoption(287), 287);
}

TEST_F(ConversionsTest, RoundingDownToFive) {
    struct Case {
        int32_t value, rounded;
    };
    // Down means towards the smaller number, also below zero: -3 gives -5, where a division that
    // cuts off the fraction would give 0.
    for (const Case& c : std::vector<Case>{
             {17, 15}, {14, 10}, {20, 20}, {0, 0}, {-3, -5}, {-10, -10}, {1237, 1235}, {1234, 1230}})
        EXPECT_EQ(app::rounddowntofive(c.value), c.rounded) << c.value;
}

}  // namespace

// Metric rounding of a bar line: lengths and plain dimensions go down to
// 5 mm; a spiral's pitch and turns are not lengths and stay; nothing moves
// in imperial mode.
TEST_F(ConversionsTest, MetricRoundingOfABarLine) {
    datafiles::Barline line;
    line.typ = "SPR";
    line.taglen = 1237;
    line.cutlen = 1234;
    line.dim[1] = 7;  // a spiral's turns
    line.dim[3] = 1237;
    line.dim[12] = 1234;

    // The copy goes through the imperial pass, so line still has its unrounded values for the
    // metric pass below.
    datafiles::Barline imperial = line;
    app::roundlinemetric(imperial);
    EXPECT_TRUE(imperial == line);

    setimperial(false);
    app::roundlinemetric(line);
    EXPECT_EQ(line.taglen, 1235);
    EXPECT_EQ(line.cutlen, 1230);
    EXPECT_EQ(line.dim[1], 7);
    EXPECT_EQ(line.dim[3], 1235);
    EXPECT_EQ(line.dim[12], 1230);

    // With this type the same field is a plain dimension, so 7 now goes down to 5; it is the type
    // that protected it before.
    line.typ = "17";
    line.dim[1] = 7;
    app::roundlinemetric(line);
    EXPECT_EQ(line.dim[1], 5);
}

// Weight to length goes through the material table's pounds per foot.
TEST_F(ConversionsTest, WeightToQuarterInches) {
    state().core.currentjob.szish = "I";
    app::setunitmodes();
    // The table has to be in place before it is counted, and both steps come before the weights
    // are looked up by size.
    state().core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    EXPECT_EQ(app::weighttoquarters(10.43, "#5"), 480);  // 1.043 lb/ft: 10 ft
    // An unknown size and an empty one both give a length of 0 instead of an error.
    EXPECT_EQ(app::weighttoquarters(10.0, "#99"), 0);
    EXPECT_EQ(app::weighttoquarters(10.0, ""), 0);
}
