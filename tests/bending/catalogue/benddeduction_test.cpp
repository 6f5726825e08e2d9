// The bend deduction in the job's units: half inches doubled to quarter
// inches, converted to millimetres in a metric job (whose tag length goes
// down in whole quarter inches), none for the spirals (compared exactly),
// none with settings line 153, and the type handed back padded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/catalogue/benddeduction.h"
#include "bending/catalogue/pinsizes.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

// A #4 type 18 with these legs deducts 1 1/2 inches (3 half inches) with
// the fractions kept (settings line 16 "N") and line 295's half inch.
class BendDeduction : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.lengthimperial = true;
        s.core.sizeimperial = true;
        s.settings.datadrive = "C:";
        s.settings.opt016 = false;
        s.settings.opt127 = true;
        s.settings.opt295 = true;
        bending::pinsizesfile();
        d[1] = d[3] = d[4] = d[5] = d[7] = 48;
        d[2] = 96;
    }
    int16_t deduct(std::string& type, int32_t& tag) {
        int16_t size = 4;
        int32_t extra = 0;
        return bending::benddeduction(type, size, d, tag, extra);
    }

    testsupport::TempRoot root{"C"};
    bending::Dimvalues d{};
};

TEST_F(BendDeduction, HalfInchesBecomeTheJobsUnit) {
    std::string type = "18";
    int32_t tag = 1000;
    int16_t size = 4;
    int32_t extra = 0;
    ASSERT_EQ(bending::rawbenddeduction(type, size, d, tag, extra), 3);
    EXPECT_EQ(type, "18 ");

    type = "18";
    EXPECT_EQ(deduct(type, tag), 6);
    EXPECT_EQ(type, "18 ");

    // Metric lengths: the tag goes down as quarter inches, 6 quarter inches
    // come back as 38 mm.
    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    tag = 6350;
    EXPECT_EQ(deduct(type, tag), 38);
    EXPECT_EQ(tag, 1000);
}

TEST_F(BendDeduction, SpiralsAndLine153DeductNothing) {
    for (const char* spiral : {"SP", "SPS", "T99", "SP "}) {
        std::string type = spiral;
        int32_t tag = 1000;
        EXPECT_EQ(deduct(type, tag), 0) << spiral;
        EXPECT_EQ(type, spiral);  // returned before anything is touched
    }
    std::string type = "18";
    int32_t tag = 1000;
    app::state().settings.opt153 = true;
    EXPECT_EQ(deduct(type, tag), 0);
}

// The remembered deductions against the ones worked out each time: a run
// of lines of several types and sizes (so that the bend class carried from
// one line to the next changes), each line twice, the whole run twice.
TEST_F(BendDeduction, RememberedDeductionsAreTheWorkedOutOnes) {
    struct Line {
        const char* type;
        int16_t size;
        bending::Dimvalues dims;
        int32_t tag;
    };
    const bending::Dimvalues legs = d;
    bending::Dimvalues arc{}, hook{}, tie{}, small{};
    arc[2] = 960;
    arc[12] = 200;
    hook[1] = 48;
    hook[2] = 480;
    tie[2] = 40;
    tie[3] = 60;
    small[1] = 6;
    small[2] = 30;
    const std::vector<Line> run = {
        {"18", 4, legs, 1000}, {"9", 8, arc, 960},  {"2", 3, hook, 528},  {"T1", 4, tie, 200},
        {"18", 11, legs, 1000}, {"17", 3, small, 42}, {"37", 5, arc, 960}, {"SP", 4, legs, 99},
        {"1", 18, hook, 528},  {"18", 4, legs, 1000},
    };
    struct Result {
        std::string type;
        int16_t size;
        bending::Dimvalues dims;
        int32_t tag, extra;
        int16_t deduction;
        bool operator==(const Result&) const = default;
    };
    const auto workout = [&] {
        std::vector<Result> results;
        for (int pass = 0; pass < 2; ++pass)
            for (const Line& line : run)
                for (int twice = 0; twice < 2; ++twice) {
                    Result r{line.type, line.size, line.dims, line.tag, 0, 0};
                    r.deduction = bending::benddeduction(r.type, r.size, r.dims, r.tag, r.extra);
                    results.push_back(r);
                }
        return results;
    };
    workout();  // each run now starts from the bend class the run leaves
    const auto plain = workout();
    bending::Deductionmemo memo;
    EXPECT_TRUE(workout() == plain);
    EXPECT_TRUE(workout() == plain) << "a second time from the memo alone";
    {
        bending::Deductionmemo inner;
        EXPECT_TRUE(workout() == plain);
    }
    EXPECT_TRUE(workout() == plain) << "the inner memo leaves the outer one working";
    bool anydiffer = false;
    for (std::size_t i = 1; i < plain.size(); ++i) anydiffer |= plain[i].deduction != plain[0].deduction;
    EXPECT_TRUE(anydiffer) << "the run should exercise different deductions";
}

}  // namespace
