// The angle and length routines of the bend rules: zeropad3's three
// characters (signs kept), ratio angles (half up, equal values one unit
// shorter, 000 outside 0 < second < first), complements and supplements
// (halves to even), dimension values in the form the caller names (never
// the program-wide drawing flag), and setdimensionfield read back as the
// same length.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "bending/catalogue/bendangles.h"
#include "support/apptest.h"

namespace {

using bending::bendtableentryvalue;
using bending::ratioangletext;
using geometry::Dimtextform;
using geometry::Shapefields;

class BendAngles : public testsupport::AppTest {};

TEST_F(BendAngles, Zeropad3) {
    const std::pair<int32_t, const char*> cases[] = {{0, "000"},    {5, "005"},   {45, "045"},   {90, "090"},
                                                     {180, "180"},  {999, "999"}, {1000, "000"}, {1234, "234"},
                                                     {-5, "0-5"},   {-15, "-15"}, {-120, "120"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(bending::zeropad3(n), text) << n;
}

TEST_F(BendAngles, RatioAngles) {
    struct Case {
        const char* first;
        const char* second;
        const char* angle;
    };
    // Metric texts, so values of any size can be written.
    const Case cases[] = {
        {"100", "50", "030"},        {"1000", "999", "087"}, {"100000", "99999", "090"}, {"48", "48", "078"},
        {"1", "1", "000"},           {"100", "", "000"},     {"", "50", "000"},          {"50", "100", "000"},
    };
    for (const Case& c : cases) {
        Shapefields fields;
        fields.field(15) = c.first;   // A
        fields.field(16) = c.second;  // B
        EXPECT_EQ(ratioangletext("A", "B", fields, Dimtextform::metric), c.angle) << c.first << " " << c.second;
    }
    Shapefields fields;
    fields.field(15) = "100";
    EXPECT_EQ(ratioangletext("A", "X", fields, Dimtextform::metric), "000");
    EXPECT_EQ(ratioangletext("a", "A", fields, Dimtextform::metric), "000");
}

TEST_F(BendAngles, ComplementAndSupplement) {
    EXPECT_EQ(bending::anglecomplementtext("045"), "045");
    EXPECT_EQ(bending::anglecomplementtext("000"), "090");
    EXPECT_EQ(bending::anglecomplementtext("100"), "-10");
    EXPECT_EQ(bending::anglecomplementtext(""), "090");
    EXPECT_EQ(bending::anglecomplementtext("0-5"), "090");
    EXPECT_EQ(bending::anglesupplementtext("045"), "135");
    EXPECT_EQ(bending::anglesupplementtext("090"), "090");
    EXPECT_EQ(bending::anglesupplementtext("200"), "-20");
}

TEST_F(BendAngles, DimensionValuesInTheNamedForm) {
    Shapefields fields;
    fields.field(15) = "   5032";  // A: 5 ft 3 in 2 quarters
    fields.field(16) = "  00071";  // B
    fields.field(17) = "  0107 ";  // C: 1 ft 7 in, blank quarter digit
    EXPECT_EQ(bendtableentryvalue("A", fields, Dimtextform::feetinches), 254);
    EXPECT_EQ(bendtableentryvalue("B", fields, Dimtextform::feetinches), 29);
    EXPECT_EQ(bendtableentryvalue("C", fields, Dimtextform::feetinches), 76);
    for (const char* letter : {"a", "X", "", "AB"})
        EXPECT_EQ(bendtableentryvalue(letter, fields, Dimtextform::feetinches), 0) << letter;

    // Metric texts read as millimetres whatever the drawing routine last
    // left in the program-wide flag.
    app::state().cad.dimlengthmode = true;
    fields.field(18) = "D500";   // a leading letter is dropped
    fields.field(19) = "1.25";   // metres
    fields.field(20) = "7";      // one character is read as it stands
    fields.field(21) = "500FB";  // the mark stops the number
    EXPECT_EQ(bendtableentryvalue("D", fields, Dimtextform::metric), 500);
    EXPECT_EQ(bendtableentryvalue("E", fields, Dimtextform::metric), 1250);
    EXPECT_EQ(bendtableentryvalue("F", fields, Dimtextform::metric), 7);
    EXPECT_EQ(bendtableentryvalue("G", fields, Dimtextform::metric), 500);
    app::state().cad.dimlengthmode = false;
    EXPECT_EQ(bendtableentryvalue("A", fields, Dimtextform::feetinches), 254);
}

// Feet-inch texts of digits and blanks are read straight; any other text
// goes through the number reading. Both agree with reading each part as a
// number, blanks skipped.
TEST_F(BendAngles, FeetInchTextsOfDigitsAndBlanks) {
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},          {"A", 0},          {"  ", 0},           {"  1", 48},        {"  12", 576},
        {"  1 2 3", 48 + 8 + 3}, {"  01020", 48 + 8}, {"  9999 ", 99 * 48 + 99 * 4},
        {"A001020", 48 + 8}, {"  010203", 48 + 8}, {"  010239", 48 + 8 + 3}, {"  -1020", -48 + 8},
        {"  0A020", 8},   {"  01.20", 49}, {"  1 ", 48},       {"XX01020", 48 + 8},
    };
    for (const auto& [text, quarters] : cases) {
        Shapefields fields;
        fields.field(15) = text;
        EXPECT_EQ(bendtableentryvalue("A", fields, Dimtextform::feetinches), quarters) << text;
    }
}

TEST_F(BendAngles, RatioAngleValueIsTheTextsNumber) {
    for (const Dimtextform form : {Dimtextform::metric, Dimtextform::feetinches}) {
        for (const char* first : {"", "1", "48", "100", "  01020", "1000", "  9999"}) {
            for (const char* second : {"", "1", "47", "48", "50", "  00100", "999"}) {
                Shapefields fields;
                fields.field(15) = first;
                fields.field(16) = second;
                EXPECT_EQ(bending::ratioanglevalue("A", "B", fields, form),
                          std::stoi(ratioangletext("A", "B", fields, form)))
                    << first << " " << second;
            }
        }
    }
}

TEST_F(BendAngles, SetDimensionFieldReadsBackTheSameLength) {
    Shapefields fields;
    fields.field(19) = "  01000";
    EXPECT_EQ(bending::setdimensionfield("E", 22, fields, Dimtextform::feetinches), "  01000");
    EXPECT_EQ(fields.field(19), "E000052");
    for (int16_t length : {0, 1, 22, 47, 48, 4751}) {
        bending::setdimensionfield("H", length, fields, Dimtextform::feetinches);
        EXPECT_EQ(bendtableentryvalue("H", fields, Dimtextform::feetinches), length) << length;
        bending::setdimensionfield("R", length, fields, Dimtextform::metric);
        EXPECT_EQ(bendtableentryvalue("R", fields, Dimtextform::metric), length) << length;
    }
    EXPECT_EQ(fields.field(26), "R004751");
    EXPECT_THROW(bending::setdimensionfield("X", 10, fields, Dimtextform::metric), platform::Error);
}

}  // namespace
