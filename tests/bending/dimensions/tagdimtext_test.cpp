// Dimension texts of bend pictures: feet-inches with the fraction
// characters of settings lines 4 to 6, inches alone under a foot, all in
// inches for stirrups and ties with line 515; FB and CR markers moved to
// the front; texts of the alternate metric size set left alone unless the
// variant code is 101 (never a fraction) or 102 (decimal texts kept). Shape
// code texts of custom bend types and the two text cleaners.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "bending/dimensions/tagdimtext.h"
#include "support/apptest.h"

namespace {

const std::string half = "\xBD", quarter = "\xBC", threequarter = "\xBE";

class TagDimText : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.lengthimperial = true;
        s.settings.fractionhalf = half;
        s.settings.fractionquarter = quarter;
        s.settings.fractionthreequarter = threequarter;
    }
};

TEST_F(TagDimText, FeetInchesFractionsAndMarkers) {
    struct Case {
        std::string text, type, printed;
    } cases[] = {
        {"FB  12052", "", "FB12-5" + half},
        {"  12052", "", "12-5" + half},
        {"  12101", "17", "12-10" + quarter},
        {"  12003", "", "12-0" + threequarter},
        {"   100 ", "", "1-0"},
        {"   0072", "", "7" + half + "\""},
        {"   0001", "", quarter + "\""},
        {"   000 ", "", ""},
        {"       ", "", ""},
        {"FB", "", "FB"},
        {"CR  12052FB", "", "CR12-5" + half},  // both: CR wins
        {"  12058", "", "12-58"},               // a larger digit stands for itself
        {"  12032", "S1", "12-3" + half},       // stirrup, line 515 off
    };
    for (const auto& c : cases) EXPECT_EQ(bending::tagdimensiontext(c.text, c.type), c.printed) << c.text;
}

TEST_F(TagDimText, StirrupsAndTiesInInchesWithLine515) {
    app::state().settings.opt515 = true;
    EXPECT_EQ(bending::tagdimensiontext("  12032", "S1"), "147" + half + "\"");
    EXPECT_EQ(bending::tagdimensiontext("  12032", "T1"), "147" + half + "\"");
    EXPECT_EQ(bending::tagdimensiontext("FB  12030", "T1"), "FB147\"");
    EXPECT_EQ(bending::tagdimensiontext("  12032", "17"), "12-3" + half);
    EXPECT_EQ(bending::tagdimensiontext("   0072", "S1"), "7" + half + "\"");
}

TEST_F(TagDimText, AlternateMetricSizesAndVariants) {
    auto& s = app::state();
    s.datafiles.altsizeset = true;
    s.core.lengthmetric = true;
    s.core.lengthimperial = false;
    EXPECT_EQ(bending::tagdimensiontext("FB  1234", ""), "FB  1234");
    s.settings.variantcode = 101;
    s.settings.variant101 = true;
    EXPECT_EQ(bending::tagdimensiontext("  12052", ""), "12-5");  // never a fraction
    s.settings.variant101 = false;
    s.settings.variantcode = 102;
    s.settings.variant102 = true;
    EXPECT_EQ(bending::tagdimensiontext("CR 1.234", ""), "CR 1.234");
    EXPECT_EQ(bending::tagdimensiontext("  12052", ""), "12-5" + half);
}

TEST_F(TagDimText, ShapeMasterCodeText) {
    datafiles::Shapemasterrecord record;
    record.bendcode = "t9";
    record.shapecodes6[1] = "A1234S";
    record.shapecodes6[3] = "g5678e";
    EXPECT_EQ(bending::shapemastercodetext(record), " T9011234S075678E");
    record.shapecodes6[4] = "R0000S";
    record.shapecodes6[5] = "K1111E";
    record.shapecodes6[6] = "O2222S";
    record.shapecodes6[7] = "J3333S";
    EXPECT_EQ(bending::shapemastercodetext(record), " T9011234S075678E000000S091111E102222S113333S");

    for (const char* bad : {"A1234", "A1234X", "I1234S", "L1234S"}) {
        datafiles::Shapemasterrecord r = record;
        r.shapecodes6[15] = bad;
        EXPECT_EQ(bending::shapemastercodetext(r), "") << bad;
    }
    EXPECT_EQ(bending::shapemastercodetext(datafiles::Shapemasterrecord{}), "");
}

TEST_F(TagDimText, TextCleaners) {
    EXPECT_EQ(bending::striptrailingunderscores("ABC___"), "ABC");
    EXPECT_EQ(bending::striptrailingunderscores("AB_ C_"), "AB_ C");
    EXPECT_EQ(bending::striptrailingunderscores("AB_ "), "AB_ ");
    EXPECT_EQ(bending::striptrailingunderscores("___"), "");
    struct Case { const char* text; const char* digits; } cases[] = {
        {"XY12-34", "12"}, {"XY-12", ""}, {"XYAB5-7", "5"}, {"12-34", ""}, {"XYAB-7", ""}, {"", ""}, {"X", ""},
        {"XY1-2-3", "1"}};
    for (const auto& c : cases) EXPECT_EQ(bending::digitsbeforedash(c.text), c.digits) << c.text;
}

}  // namespace
