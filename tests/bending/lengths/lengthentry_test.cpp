// Length entry codes and size helpers: inch entries, bar-diameter multiples
// rounded up to the inch, hook angles read as standard hook lengths, codes
// left for the caller's parsing, a line without a size passing everything
// through; whole feet of a length, the alternate size index, the soft
// metric test and the conversion to type 17.
#include <gtest/gtest.h>

#include <string>

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "bending/lengths/lengthentry.h"
#include "bending/weights/standardlengths.h"
#include "support/apptest.h"

namespace {

class LengthEntry : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.lengthimperial = true;
        s.core.sizeimperial = true;
    }
    static datafiles::Barline line(const std::string& size, const std::string& type = "") {
        datafiles::Barline l;
        l.szgr = size;
        l.typ = type;
        return l;
    }
    static std::string expand(const std::string& entry, const datafiles::Barline& l) {
        return bending::expandlengthentry(entry, l, -1);
    }
};

TEST_F(LengthEntry, CodesExpandToLengthTexts) {
    struct Case {
        const char* entry;
        const char* size;
        int32_t quarters;
    } cases[] = {
        {"12D", "#5", 32},    // 30 quarters is 7.5 in, raised to 8 in
        {"12d", "#5", 32},    // examined upper-cased
        {"12D", "#4", 24},    // exactly 6 in: no rounding up
        {" 3.5D ", "#8", 16}, // 3.5 x 4 = 14 quarters, 3.5 in up to 4 in
        {"-12I", "#5", 48},
        {"-2.5I", "#5", 8},   // 2.5 in rounds to 2 (half to even)
        {"-3.5I", "#5", 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expand(c.entry, line(c.size)), app::lengthtotext(c.quarters)) << c.entry << " " << c.size;
    }
}

TEST_F(LengthEntry, EntriesThatAreNoCodeComeBackUnchanged) {
    for (const char* entry : {"12I", "0D", "D", "S45", "/", "5-06", "LAP", "S4"}) {
        EXPECT_EQ(expand(entry, line("#5")), entry);
    }
    // Without a size nothing is a code.
    for (const char* entry : {"12D", "-12I", "/90", "S180"}) {
        EXPECT_EQ(expand(entry, line("")), entry);
    }
    // Inch entries are imperial only.
    auto& s = app::state();
    s.core.lengthimperial = false;
    s.core.lengthmetric = true;
    EXPECT_EQ(expand("-12I", line("#5")), "-12I");
}

TEST_F(LengthEntry, MetricDiameterMultiplesRoundToWholeMillimetres) {
    auto& s = app::state();
    s.core.lengthimperial = false;
    s.core.lengthmetric = true;
    // A #5 is 15.875 mm across: 3 of them are 47.625, 48 mm.
    EXPECT_EQ(expand("3D", line("#5")), app::lengthtotext(48));
}

TEST_F(LengthEntry, HookAnglesGiveStandardHookLengths) {
    const auto std90 = app::lengthtotext(bending::standardlength(1, "2", 5, false));
    const auto stirrup90 = app::lengthtotext(bending::standardlength(1, "S4", 5, false));
    const auto hook135 = app::lengthtotext(bending::standardlength(1, "S1", 5, true));
    const auto hook180 = app::lengthtotext(bending::standardlength(1, "1", 5, false));
    ASSERT_NE(std90, stirrup90);  // the case below tells them apart

    EXPECT_EQ(expand("/90", line("#5", "S1")), stirrup90);
    EXPECT_EQ(expand("S90", line("#5", "T1")), stirrup90);
    EXPECT_EQ(expand("/90", line("#5", "17")), std90);
    EXPECT_EQ(expand("/90", line("#5", "")), std90);
    EXPECT_EQ(expand("/135", line("#5")), hook135);
    EXPECT_EQ(expand("S180", line("#5")), hook180);
    // Estimating lists write lengths wider: compare in that mode.
    app::state().core.modeestimating = true;
    EXPECT_EQ(expand("/90", line("#5", "S1")), app::lengthtotext(bending::standardlength(1, "2", 5, false)));
}

TEST_F(LengthEntry, LengthToFeet) {
    EXPECT_EQ(bending::lengthtofeet(96, -1), 2);
    EXPECT_EQ(bending::lengthtofeet(72, -1), 2);   // 1.5 ft
    EXPECT_EQ(bending::lengthtofeet(120, -1), 2);  // 2.5 ft, half to even
    EXPECT_EQ(bending::lengthtofeet(610, 0), 3);   // 96 quarters: 2 ft, plus one
    EXPECT_EQ(bending::lengthtofeet(600, 0), 2);   // 94 quarters
}

TEST_F(LengthEntry, AlternateSizeIndexAndSoftMetric) {
    auto& s = app::state();
    EXPECT_EQ(bending::metricsizeindex("10"), 0);  // set off
    s.datafiles.altsizeset = true;
    s.datafiles.altsizelist = {"", "6", "8", "10", "12", "16", "20", "25", "32"};
    EXPECT_EQ(bending::metricsizeindex(" 12 "), 4);  // exact name
    EXPECT_EQ(bending::metricsizeindex("9"), 8);     // last entry above 9
    EXPECT_EQ(bending::metricsizeindex("40"), 0);
    EXPECT_EQ(bending::metricsizeindex(""), 0);

    EXPECT_EQ(bending::issoftmetric(), -1);
    s.settings.variant102 = true;
    EXPECT_EQ(bending::issoftmetric(), 0);
    s.settings.variant102 = false;
    s.core.lengthimperial = false;
    EXPECT_EQ(bending::issoftmetric(), 0);
}

TEST_F(LengthEntry, ConvertToTypeSeventeen) {
    datafiles::Barline l;
    l.typ = "5";
    l.dim = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    l.taglen = 999;
    bending::converttotype17(l);
    EXPECT_EQ(l.typ.text(), "17");
    EXPECT_EQ(l.dim[1], 0);
    EXPECT_EQ(l.dim[2], 10);
    EXPECT_EQ(l.dim[3], 20);
    EXPECT_EQ(l.dim[4], 70);
    EXPECT_EQ(l.dim[7], 0);
    EXPECT_EQ(l.dim[5], 50);
    EXPECT_EQ(l.taglen, 999);
}

}  // namespace
