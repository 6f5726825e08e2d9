// The bend deduction of a bent bar: the worked cut lengths (a #6 with
// bends of 90, 45 and 90 degrees deducting 12 half inches from a 484
// quarter-inch tag; a #5 hook with and without the half-inch subtraction),
// single-precision 90-degree deductions summed in order, the acute-bend
// formula, the obtuse and 180-degree rules, special length codes, the
// alternate size set, and every case that gives no deduction.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "bending/catalogue/bendangles.h"
#include "bending/catalogue/bendcount.h"
#include "bending/lengths/cutlength.h"
#include "bending/dimensions/dimletters.h"
#include "bending/catalogue/pinsizes.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

bending::Dimvalues dims(std::initializer_list<std::pair<char, int32_t>> given) {
    bending::Dimvalues values{};
    for (const auto& [letter, value] : given) values[bending::dimletterindex(std::string(1, letter))] = value;
    return values;
}

// The angles of the bar's bending sequence, blank-separated.
std::string angles(const std::string& type, int16_t size, const bending::Dimvalues& d) {
    const bending::Bendcount count = bending::bendcount(type, size, d);
    std::string text;
    for (int32_t k = 1; k <= count.bends; ++k)
        text += (k > 1 ? " " : "") + bending::zeropad3(count.angles[static_cast<std::size_t>(k - 1)]);
    return text;
}

struct Outcome {
    double result;
    int32_t tag;
    int16_t bendclass;
    double pin;
    int32_t bends;
};

class CutLength : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.lengthimperial = true;
        s.core.sizeimperial = true;
        s.settings.datadrive = "C:";
        s.settings.opt016 = true;  // settings line 16 not "N"
        s.settings.opt127 = true;
        bending::pinsizesfile();
    }
    static Outcome cut(const std::string& type, int16_t size, const bending::Dimvalues& d, int32_t tag = 480) {
        Outcome o{0, tag, 99, -1, -1};
        o.result = bending::bentbarcutlengthcore(type, size, d, o.tag, o.bendclass, o.pin, o.bends);
        return o;
    }

    testsupport::TempRoot root{"C"};
};

TEST_F(CutLength, WorkedNumberSixWithNinetyFortyFiveNinety) {
    ASSERT_TRUE(bending::writedefaultpinsizes());  // 18 quarter inches for a #6 hook
    bending::pinsizesfile();
    const bending::Dimvalues bar = dims({{'A', 48}, {'B', 79}, {'R', 100}, {'G', 48}});
    ASSERT_EQ(angles("9G", 6, bar), "090 045 090");

    Outcome o = cut("9G", 6, bar, 484);
    EXPECT_EQ(o.result, 12);  // total 6.147569: the caller cuts 484 - 24 = 460
    EXPECT_EQ(o.tag, 484);
    EXPECT_EQ(o.bendclass, 1);
    EXPECT_EQ(o.pin, 4.5);
    EXPECT_EQ(o.bends, 3);

    // A quarter inch over the inch lowers the deduction a quarter and the
    // tag loses it.
    o = cut("9G", 6, bar, 485);
    EXPECT_EQ(o.result, 10);
    EXPECT_EQ(o.tag, 484);
}

TEST_F(CutLength, NumberFiveHookWithAndWithoutTheHalfInch) {
    const bending::Dimvalues hook = dims({{'A', 48}, {'B', 96}});
    ASSERT_EQ(angles("2", 5, hook), "090");
    EXPECT_EQ(cut("2", 5, hook).result, 2);  // 1.8 - 0.5 + 0.5, whole part 1
    app::state().settings.opt295 = true;
    EXPECT_EQ(cut("2", 5, hook).result, 4);
}

TEST_F(CutLength, NinetyDegreeDeductionsSummedInSinglePrecision) {
    // Ten bends of a #2 tie at the built-in 0.7: 6.9999999, whole part 6.
    const Outcome o = cut("B12", 2, dims({{'A', 48}}));
    EXPECT_EQ(o.bends, 10);
    EXPECT_EQ(o.bendclass, 2);
    EXPECT_EQ(o.result, 12);
}

TEST_F(CutLength, AcuteBendDeduction) {
    EXPECT_NEAR(bending::acutebenddeduction(45, 3.0, 4), 1.165046, 1e-6);
    EXPECT_NEAR(bending::acutebenddeduction(45, 4.5, 6), 1.747569, 1e-6);
    EXPECT_EQ(bending::acutebenddeduction(45, 0.25, 4), 0.0);
}

TEST_F(CutLength, ObtuseAndHalfCircleRules) {
    app::state().settings.opt016 = false;  // 2 x (total - 0.5), unrounded
    const bending::Dimvalues bar = dims({{'A', 48}, {'B', 96}, {'C', 144}, {'D', 192}, {'E', 240},
                                         {'F', 288}, {'G', 336}, {'H', 24}, {'K', 24}});
    const double b90 = static_cast<double>(2.1f);  // #6 class 2 built in
    auto acute = [](double a) { return bending::acutebenddeduction(a, 3.0, 6); };

    // T7A: the 173-degree bend takes half the deduction of 7 degrees.
    ASSERT_EQ(angles("T7A", 6, bar), "090 090 173 007 090");
    double total = b90 + b90 + acute(7) / 2 + acute(7) + b90;
    EXPECT_NEAR(cut("T7A", 6, bar).result, 2 * (total - 0.5), 1e-9);
    // Settings line 302: the whole 90-degree deduction instead.
    app::state().settings.opt302 = true;
    total = b90 + b90 + b90 + acute(7) + b90;
    EXPECT_NEAR(cut("T7A", 6, bar).result, 2 * (total - 0.5), 1e-9);

    // T7F: a 90-degree deduction on every bend, on top of any other.
    ASSERT_EQ(angles("T7F", 6, bar), "166 014 180 000 180");
    total = 5 * b90 + acute(14);
    EXPECT_NEAR(cut("T7F", 6, bar).result, 2 * (total - 0.5), 1e-9);

    // Settings line 593 takes quarter inches off each 180-degree bend and
    // lets the deduction go below 0.
    const bending::Dimvalues hook = dims({{'A', 48}, {'B', 96}});
    ASSERT_EQ(angles("1", 6, hook), "180");
    EXPECT_EQ(cut("1", 6, hook).result, 0);
    app::state().settings.opt593 = 2;
    EXPECT_EQ(cut("1", 6, hook).result, -2);  // 2 x (0 - 0.5 - 0.5)
}

TEST_F(CutLength, NoDeduction) {
    app::state().settings.opt317 = "X1, 17 ,T3";
    struct Case {
        const char* name;
        const char* type;
        int16_t size;
        bending::Dimvalues d;
        int16_t bendclass;  // 99: left as the caller had it
        int32_t bends;
        double pin;
    };
    const std::vector<Case> cases = {
        {"size 0", "2", 0, dims({{'A', 48}, {'B', 96}}), 99, 0, 0},
        {"listed in line 317", "17", 6, dims({{'B', 48}, {'C', 48}, {'D', 48}}), 99, 0, 0},
        {"no pin diameter above 18", "2", 19, dims({{'A', 48}, {'B', 96}}), 1, 1, 0},
        {"galloping without whole cranks", "S4C", 6, dims({{'O', 80}, {'D', 10}, {'J', 20}}), 99, 0, 0},
        {"straight", "2", 6, dims({{'A', 48}}), 1, 0, 3},
        {"type 9", "9", 6, dims({{'B', 48}, {'R', 100}}), 1, 1, 3},
    };
    for (const Case& c : cases) {
        const Outcome o = cut(c.type, c.size, c.d);
        EXPECT_EQ(o.result, 0) << c.name;
        EXPECT_EQ(o.bendclass, c.bendclass) << c.name;
        EXPECT_EQ(o.bends, c.bends) << c.name;
        EXPECT_EQ(o.pin, c.pin) << c.name;
    }
}

TEST_F(CutLength, SpecialLengthCodes) {
    // "C" on a #6 walks a blank type and lengthens the cut by 1.5 inches.
    Outcome o = cut("c", 6, dims({}));
    EXPECT_EQ(o.result, -4);
    EXPECT_EQ(o.bends, 0);

    // "555": the allowance alone, rounded from a quarter; the tag to inches.
    o = cut("555", 8, dims({}), 482);
    EXPECT_EQ(o.result, -5);  // whole part of (-2.48 + 0.25) x 2
    EXPECT_EQ(o.tag, 480);
    EXPECT_EQ(o.bendclass, 99);
    EXPECT_EQ(o.pin, 0);
    app::state().settings.opt128 = true;  // allowances left out
    EXPECT_EQ(cut("555", 8, dims({})).result, 0);
    app::state().settings.opt128 = false;

    // Settings line 269 at 2: twice the total, unrounded, tag kept.
    app::state().settings.opt269 = 2;
    o = cut("RT", 6, dims({{'A', 48}, {'B', 96}}), 485);
    EXPECT_EQ(o.result, 2 * static_cast<double>(2.2f));  // one bend of type 16, allowance 0
    EXPECT_EQ(o.tag, 485);
}

TEST_F(CutLength, AlternateSizeSet) {
    auto& s = app::state();
    s.datafiles.altsizeset = true;
    s.datafiles.altsizelist = {"", "6", "8", "10", "12", "14", "16", "20", "25", "28", "32", "36", "40"};
    std::string fields = "0,0,50.8";
    for (int k = 4; k <= 18; ++k) fields += ",0";
    root.writefile("C/ZORVA97/DATA/BENDING/PINSIZ90.TXT", fields + "\r\n");
    bending::pinsizesfile();

    // Metric lengths: the millimetre total as it stands.
    s.core.lengthimperial = false;
    s.core.lengthmetric = true;
    const bending::Dimvalues metric = dims({{'A', 1000}, {'B', 2000}});
    Outcome o = cut("2", 3, metric);
    EXPECT_EQ(o.result, static_cast<double>(50.8f));
    EXPECT_EQ(o.pin, 50.0);

    // Imperial lengths: inches rounded, returned as quarter inches.
    s.core.lengthimperial = true;
    s.core.lengthmetric = false;
    o = cut("2", 3, dims({{'A', 48}, {'B', 96}}), 482);
    EXPECT_EQ(o.result, 4);  // 2.0 in less 0.5 and the tag's half inch, whole part 1
    EXPECT_EQ(o.tag, 480);
}

}  // namespace
