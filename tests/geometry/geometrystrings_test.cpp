// Leg records of the bend geometry string for the special types, S28 and
// S29 and the end codes, and the length digits of a leg.
#include "geometry/geometrystrings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/printedlengths.h"
#include "app/state.h"
#include "bending/dimletters.h"
#include "support/apptest.h"

namespace {

using app::state;
using geometry::Dimtextform;
using geometry::Shapefields;

class GeometryStrings : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().cad.dimlengthmode = true;
    }
    // A bar of the type, its dimensions in quarter inches as shape texts.
    static Shapefields bar(const std::string& type, const std::vector<std::pair<char, int32_t>>& dims) {
        Shapefields fields;
        fields.field(3) = "#5";
        fields.field(Shapefields::typefield) = type;
        for (const auto& [letter, value] : dims)
            fields.field(bending::dimletterfield(std::string(1, letter))) = app::lengthtoshapetext(value);
        return fields;
    }
};

TEST_F(GeometryStrings, OneRecordALeg) {
    struct Case {
        std::string type;
        std::vector<std::pair<char, int32_t>> dims;
        std::string records;
    };
    const Case cases[] = {
        {"42 ", {{'B', 48}, {'C', 48}, {'D', 48}, {'E', 48}, {'F', 48}},
         "B010000901@C010000901@D010000901@E010000901@F010000000@"},
        // A leg letter repeated takes its dimension each time.
        {"UX", {{'A', 1230}, {'B', 96}}, "A250720901@A250720901@B020000000@"},
        // A negative angle is written as no bend.
        {"T62", {{'D', 480}, {'R', 124}}, "A000000901@B000000902@C000000001@D100000000@"},
        // 4A's misfit leaves its middle bends without angle or flag text.
        {"4A", {{'O', 96}, {'R', 96}}, "A000000002@B000002@C000001@D000001@E000002@F000000002@G000000000@"},
        {"S29", {{'C', 48}, {'H', 24}}, "A000001801@B000000301@C010000601@D000000901@E000001801@G000000000@"},
        {"MT", {{'A', 48}, {'G', 96}}, "A010000001@B000000001@G020000000@"},
        {"W", {{'B', 48}}, "B010001351@C000000000@"},
        // TR1's R leg runs over D and E.
        {"TR1", {{'C', 48}, {'D', 48}, {'E', 54}, {'R', 4}}, "B000000002@C010000001@R020120000@"},
        {"17", {{'A', 48}}, ""},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Shapefields fields = bar(c.type, c.dims);
        const Shapefields before = fields;
        double length = 5;
        EXPECT_EQ(geometry::bargeometrystring(fields, length, -1), c.records);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(fields, before);  // TR1's R put back
    }
}

TEST_F(GeometryStrings, LegLengthDigits) {
    struct Case {
        std::string text;
        Dimtextform form;
        bool opt327;
        std::string digits;
    };
    const Case cases[] = {
        {"  25072", Dimtextform::feetinches, false, "25072"},
        {"E025072", Dimtextform::feetinches, false, "25072"},
        {"   503 FB", Dimtextform::feetinches, false, "05030"},
        {"FB", Dimtextform::feetinches, false, "00000"},
        {"       ", Dimtextform::feetinches, false, "00000"},
        {"1200CR", Dimtextform::metric, false, "01200"},
        {"E001200", Dimtextform::metric, false, "01200"},
        {" 1.234", Dimtextform::metric, false, "01234"},
        {"123456", Dimtextform::metric, false, "23456"},
        {"E025072", Dimtextform::feetinches, true, "07811"},  // 1230 quarter inches
        {"1.234", Dimtextform::metric, true, "01234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        state().settings.opt327 = c.opt327;
        EXPECT_EQ(geometry::legdimtodigits(c.text, c.form), c.digits);
    }
}

}  // namespace
