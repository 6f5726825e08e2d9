// The material table of a fresh installation: every standard bar of each
// size mode carries the published nominal weight (as pounds per foot) and
// diameter, the accessory entry is there, the table loads and is found in
// each size mode, and the file is written only where there is none.
#include <gtest/gtest.h>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;

const char* const materialfile = "C/ZORVA97/DATA/MATERIAL/MATERIAL.TXT";

struct Published {
    const char* name;
    double weight;            // lb/ft or kg/m
    const char* diameter;     // as the mill certificate name prints it
};

// ASTM A615/A706, imperial: lb/ft and inches.
const Published imperial[] = {
    {"#3", 0.376, "0.375 IN"},  {"#4", 0.668, "0.500 IN"},  {"#5", 1.043, "0.625 IN"},
    {"#6", 1.502, "0.750 IN"},  {"#7", 2.044, "0.875 IN"},  {"#8", 2.670, "1.000 IN"},
    {"#9", 3.400, "1.128 IN"},  {"#10", 4.303, "1.270 IN"}, {"#11", 5.313, "1.410 IN"},
    {"#14", 7.650, "1.693 IN"}, {"#18", 13.600, "2.257 IN"},
};
// ASTM A615M soft metric: kg/m and millimetres.
const Published softmetric[] = {
    {"10", 0.560, "9.5 MM"},  {"13", 0.994, "12.7 MM"}, {"16", 1.552, "15.9 MM"},
    {"19", 2.235, "19.1 MM"}, {"22", 3.042, "22.2 MM"}, {"25", 3.973, "25.4 MM"},
    {"29", 5.060, "28.7 MM"}, {"32", 6.404, "32.3 MM"}, {"36", 7.907, "35.8 MM"},
    {"43", 11.38, "43.0 MM"}, {"57", 20.24, "57.3 MM"},
};
// CSA G30.18 hard metric: kg/m and millimetres.
const Published hardmetric[] = {
    {"10", 0.785, "11.3 MM"}, {"15", 1.570, "16.0 MM"},  {"20", 2.355, "19.5 MM"},
    {"25", 3.925, "25.2 MM"}, {"30", 5.495, "29.9 MM"},  {"35", 7.850, "35.7 MM"},
    {"45", 11.775, "43.7 MM"}, {"55", 19.625, "56.4 MM"},
};

// kg/m in lb/ft: 1 kg/m = 2.20462262 lb per 3.2808399 ft.
constexpr double lbftperkgm = 2.2046226218487757 / 3.280839895013123;

class DefaultMaterials : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
    }
    testsupport::TempRoot root;
};

TEST_F(DefaultMaterials, PublishedWeightsAndDiameters) {
    const auto table = app::defaultmaterialtable();
    ASSERT_EQ(app::ubound(table), 1500);
    int i = 0;
    auto check = [&](const Published& bar, const char* mode, double lbsperft, const std::string& size,
                     const std::string& grade) {
        const app::Materialrecord& m = table[++i];
        SCOPED_TRACE(std::string(mode) + " " + bar.name);
        EXPECT_EQ(m.category.raw(), "R");
        EXPECT_EQ(m.ish.raw(), mode);
        EXPECT_EQ(m.mat6.text(), bar.name);
        EXPECT_EQ(m.mat12.text(), size + " " + grade);
        EXPECT_EQ(m.wtfactor.text(), "L");
        EXPECT_EQ(m.priceunits.text(), "W");
        EXPECT_NEAR(m.lbsperunit, lbsperft, 1e-12);
        EXPECT_EQ(m.Millcerttoprint.text(), size + " " + grade + " DIA " + bar.diameter);
        EXPECT_EQ(m.mathashcode, app::materialhashcode(bar.name));
    };
    for (const Published& bar : imperial) check(bar, "I", bar.weight, bar.name, "GR60");
    for (const Published& bar : softmetric)
        check(bar, "S", bar.weight * lbftperkgm, bar.name, "GR420");
    for (const Published& bar : hardmetric)
        check(bar, "H", bar.weight * lbftperkgm, std::string(bar.name) + "M", "GR400W");
    EXPECT_EQ(table[31].category.raw(), "A");
    EXPECT_EQ(table[31].mat6.text(), "ACC");
    EXPECT_EQ(table[31].mathashcode, app::materialhashcode("ACC"));
    // The imperial bars again under their bare numbers, weighing the same.
    int bare = 31;
    for (const Published& bar : imperial) {
        const app::Materialrecord& m = table[++bare];
        SCOPED_TRACE(bar.name);
        EXPECT_EQ(m.mat6.text(), bar.name + 1);
        EXPECT_EQ(m.ish.raw(), "I");
        EXPECT_EQ(m.category.raw(), "R");
        EXPECT_EQ(m.wtfactor.text(), "L");
        EXPECT_NEAR(m.lbsperunit, bar.weight, 1e-12);
        EXPECT_EQ(m.mathashcode, app::materialhashcode(bar.name + 1));
    }
    for (int k = 43; k <= 1500; ++k) ASSERT_EQ(table[k], app::Materialrecord{}) << k;
    // The same bar in both its names weighs the same.
    EXPECT_NEAR(table[3].lbsperunit, table[14].lbsperunit, 0.001);  // #5 and 16
}

TEST_F(DefaultMaterials, WrittenOnlyWhereThereIsNone) {
    ASSERT_TRUE(app::writedefaultmaterialfile());
    const std::string bytes = root.readfile(materialfile);
    ASSERT_EQ(bytes.size(), 225000u);
    EXPECT_FALSE(app::writedefaultmaterialfile());

    root.writefile(materialfile, "theirs");
    EXPECT_FALSE(app::writedefaultmaterialfile());
    EXPECT_EQ(root.readfile(materialfile), "theirs");
}

TEST_F(DefaultMaterials, LoadsAndServesEachSizeMode) {
    ASSERT_TRUE(app::writedefaultmaterialfile());
    app::loadmaterialfile();
    app::accessorymaterials();  // ACC is there: nothing changes
    EXPECT_EQ(state().core.materialcount, 43);
    struct Case {
        char mode;
        const char* name;
        int32_t index;
        int16_t size;
    } cases[] = {
        {'I', "#5", 3, 5},  {'I', "#18", 11, 18}, {'S', "16", 14, 16},
        {'S', "25", 17, 25}, {'H', "25", 26, 25}, {'H', "55", 30, 55},
        {'S', "10", 12, 10}, {'H', "10", 23, 10}, {'I', "5", 34, 5},
        {'I', "10", 39, 10}, {'I', "16", 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + c.name);
        state().core.currentjob.szish = std::string(1, c.mode);
        app::setunitmodes();
        EXPECT_EQ(app::findsize(c.name), c.index);
        EXPECT_EQ(app::barsizenumber(c.name), c.size);
        if (c.index) {
            EXPECT_EQ(app::materialtype(c.index), 1);
        }
    }
    EXPECT_TRUE(app::usehardmetricsizes());
    EXPECT_EQ(app::findsize("ACC"), 31);
    EXPECT_EQ(app::sizedescription2("#5"), "#5 GR60");
}

}  // namespace
