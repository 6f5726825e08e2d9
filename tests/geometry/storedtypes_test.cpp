// Bend types with stored legs and angles: what each gives for a bar's
// dimensions, the stirrups S28 and S29 with their own angle routine, and the
// end and coupler codes.
#include "geometry/storedtypes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "bending/dimensions/dimletters.h"
#include "geometry/geometrys28s29.h"
#include "geometry/geometrystrings.h"
#include "support/apptest.h"

namespace {

using geometry::Dimtextform;
using geometry::Shapefields;
using Dims = std::vector<std::pair<char, int32_t>>;

// A bar of the type with the given dimensions in quarter inches, in the
// shape text form (0 leaves the field blank).
Shapefields bar(const std::string& type, const Dims& dims) {
    Shapefields fields;
    fields.field(Shapefields::typefield) = type;
    for (const auto& [letter, value] : dims)
        fields.field(bending::dimletterfield(std::string(1, letter))) = app::lengthtoshapetext(value);
    return fields;
}

// Arrays as "a1 a2 ..." with "_" for an empty entry.
std::string joined(const std::vector<std::string>& list) {
    std::string text;
    for (std::size_t i = 1; i < list.size(); ++i) text += (i > 1 ? " " : "") + (list[i].empty() ? "_" : list[i]);
    return text;
}

class StoredTypes : public testsupport::AppTest {};

TEST_F(StoredTypes, TemplatesFlagsAndAngles) {
    struct Case {
        std::string type;
        Dims dims;
        std::string legs, flags, angles;
        int16_t failed = 0;
    };
    const Case cases[] = {
        // An empty K gives r(D,K) 0 throughout.
        {"T7G", {{'D', 48}}, "ABCDEG", "2 2 2 2 2", "135 090 090 090 135"},
        // Equal dimensions count the second one unit shorter: 78, not 90.
        {"19", {{'B', 48}, {'H', 48}}, "BCD", "1 2", "078 000"},
        {"UX", {}, "AAB", "1 1", "090 090"},
        // Bend 2 is written before bend 1 reads it.
        {"H15", {{'B', 48}, {'K', 24}}, "ABCDEG", "2 2 1 1 1", "060 030 090 090 180"},
        {"H16", {}, "ABCDEG", "1 1 1 1 1", "180 000 090 090 090"},
        {"H12", {}, "ABCDE", "1 1 1 1", "180 000 090 090"},
        {"H13", {}, "ABCDE", "1 1 2 2", "180 000 090 090"},
        {"H14", {}, "ABCDE", "1 1 2 2", "090 000 090 090"},
        {"3E", {{'C', 48}, {'H', 24}}, "ABCDCECFCGA", "2 1 2 2 1 1 2 2 1 2",
         "090 030 030 030 030 030 030 030 030 090"},
        {"T18", {{'C', 48}, {'H', 24}, {'D', 48}, {'J', 24}}, "ABCDEFG", "1 1 1 1 1 1", "090 030 090 060 090 090"},
        // A negative a2 read back by a3: "-40" as -40, "0-6" as 0.
        {"S34", {{'B', 48}, {'H', 24}, {'C', 48}, {'J', 45}}, "ABCDEFG", "1 1 1 1 1 1", "060 -40 070 000 000 090"},
        {"S34", {{'B', 48}, {'H', 24}, {'C', 48}, {'J', 28}}, "ABCDEFG", "1 1 1 1 1 1", "060 0-6 030 000 000 090"},
        {"48", {{'D', 40}, {'K', 24}, {'H', 36}, {'E', 20}}, "BCDEF", "1 1 1 1", "090 053 115 012"},
        // D shorter than K: no rise left for E.
        {"48", {{'D', 20}, {'K', 24}, {'H', 36}, {'E', 20}}, "BCDEF", "1 1 1 1", "090 090 000 000"},
        {"4A", {{'O', 96}, {'R', 96}, {'C', 48}, {'H', 24}}, "ABCDEFG", "2 2 1 1 2 2", "000 _ _ _ _ 000", -1},
        {"4A", {{'O', 96}, {'C', 48}, {'H', 24}}, "ABCDEFG", "2 2 1 1 2 2", "000 _ _ _ _ 000", -1},
        {"4A", {{'O', 144}, {'R', 48}, {'C', 48}, {'H', 24}}, "ABCDEFG", "2 2 1 1 2 2", "000 030 030 030 030 000"},
        // Drop 96 over A and G of 96: cos 1/2 at each end.
        {"4A", {{'O', 144}, {'R', 48}, {'A', 96}, {'G', 96}}, "ABCDEFG", "2 2 1 1 2 2", "060 000 000 000 000 060"},
        // Only A: the whole drop over it; a ratio of 1 or more gives 0.
        {"4A", {{'O', 144}, {'R', 48}, {'A', 192}}, "ABCDEFG", "2 2 1 1 2 2", "060 000 000 000 000 000"},
        {"4A", {{'O', 144}, {'R', 48}, {'A', 48}, {'G', 24}}, "ABCDEFG", "2 2 1 1 2 2", "000 000 000 000 000 000"},
        {"T47", {}, "ABCDEFG", "2 1 2 2 2 2", "180 _ _ _ _ _"},
        {"T47", {{'B', 48}, {'K', 45}, {'C', 48}, {'R', 24}}, "ABCDEFG", "2 1 2 2 2 2", "180 040 060 090 090 090"},
        {"T58", {{'B', 48}, {'K', 45}, {'C', 48}, {'R', 24}}, "ABCDEFG", "2 1 2 1 2 2", "180 040 060 090 090 090"},
        // With a3 of -5 the text reads back as 0; -15 as -15.
        {"T62", {{'D', 480}, {'R', 42}}, "ABCD", "1 2 1", "090 090 0-5"},
        {"T62", {{'D', 480}, {'R', 124}}, "ABCD", "1 2 1", "090 090 -15", -1},
        {"T7D", {{'C', 48}, {'H', 24}}, "ABCDEFG", "2 2 2 2 2 2", "090 030 000 150 090 090"},
        {"T7D", {}, "ABCDEFG", "2 2 2 2 2 2", "090 000 000 _ 090 090"},
        {"T7D", {{'C', 48}, {'H', 24}, {'D', 48}, {'J', 24}}, "ABCDEFG", "2 2 2 2 2 2", "090 030 030 _ 090 090", -1},
        // The angle at E reads the hypotenuse of F and J (60), not E.
        {"T52", {{'E', 10}, {'F', 36}, {'J', 48}}, "DCBEA", "1 1 2 1", "090 000 053 180"},
        {"TR1", {{'C', 48}, {'H', 24}}, "BCR", "2 1", "030 030"},
        {"TR2", {{'C', 48}, {'H', 24}}, "ABCR", "2 2 1", "090 030 030"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.angles);
        Shapefields fields = bar(c.type, c.dims);
        const Shapefields before = fields;
        std::string legs;
        std::vector<std::string> flags, angles;
        int16_t failed = 7;
        geometry::bargeometrymoretypes(c.type, fields, legs, flags, angles, failed, Dimtextform::feetinches);
        EXPECT_EQ(legs, c.legs);
        EXPECT_EQ(joined(flags), c.flags);
        EXPECT_EQ(joined(angles), c.angles);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(fields, before);  // T52's E among them
    }
}

TEST_F(StoredTypes, EveryStoredTypeAndNoOther) {
    EXPECT_EQ(geometry::storedtyperows().size(), 86u);
    for (const std::string other : {"S28", "t7g", "T7G ", "", "STR", "MT"}) {
        SCOPED_TRACE(other);
        Shapefields fields;
        std::string legs = "AB";
        std::vector<std::string> flags{"", "2"}, angles{"", "045"};
        int16_t failed = -1;
        geometry::bargeometrymoretypes(other, fields, legs, flags, angles, failed, Dimtextform::feetinches);
        EXPECT_EQ(legs, "AB");
        EXPECT_EQ(joined(flags), "2");
        EXPECT_EQ(joined(angles), "045");
        EXPECT_EQ(failed, 0);
    }
}

TEST_F(StoredTypes, HypotenuseBeyondSixteenBitsLeavesTheBarsOwnE) {
    // Metric: F of 40 m gives a hypotenuse of 40000 mm.
    Shapefields fields;
    fields.field(bending::dimletterfield("E")) = "E000100";
    fields.field(bending::dimletterfield("F")) = "40000";
    fields.field(bending::dimletterfield("J")) = "50";
    const Shapefields before = fields;
    std::string legs;
    std::vector<std::string> flags, angles;
    int16_t failed = 0;
    geometry::bargeometrymoretypes("T52", fields, legs, flags, angles, failed, Dimtextform::metric);
    EXPECT_EQ(joined(angles), "090 000 030 180");  // asin(50 / 100) from the bar's E
    EXPECT_EQ(fields, before);
}

TEST_F(StoredTypes, ArcCosineOfMinusOneOrLessIsSkipped) {
    // A reads as -1 ft: the drop of 96 over twice A is a ratio of -1.
    Shapefields fields = bar("4A", {{'O', 144}, {'R', 48}, {'G', 96}});
    fields.field(bending::dimletterfield("A")) = "  -1000";
    std::string legs;
    std::vector<std::string> flags, angles;
    int16_t failed = 0;
    geometry::bargeometrymoretypes("4A", fields, legs, flags, angles, failed, Dimtextform::feetinches);
    EXPECT_EQ(joined(angles), "000 000 000 000 000 060");
    EXPECT_EQ(failed, 0);
}

TEST_F(StoredTypes, S28AndS29) {
    struct Case {
        std::string type;
        Dims dims;
        std::string angles;
    };
    const Case cases[] = {
        {"S28", {}, "135 000 090 090 135"},
        {"S29", {{'H', 24}, {'C', 48}}, "180 030 060 090 180"},
        {"S29", {{'H', 24}, {'C', 48}, {'D', 48}, {'R', 24}}, "180 030 090 060 180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.angles);
        const Shapefields fields = bar(c.type, c.dims);
        std::string legs;
        std::vector<std::string> flags, angles;
        int16_t count = 0;
        geometry::geometrys28s29(c.type, flags, angles, count, legs, fields, Dimtextform::feetinches);
        EXPECT_EQ(legs, "ABCDEG");
        EXPECT_EQ(count, 5);
        EXPECT_EQ(joined(flags), "1 1 1 1 1");
        EXPECT_EQ(joined(angles), c.angles);
    }
}

TEST_F(StoredTypes, EndCodes) {
    struct Case {
        std::string type, legs, angles;
    };
    const Case cases[] = {
        {"E", "BC", "090"},  {"G", "AG", "180"},       {"GT", "AG", "180"}, {"GP", "AG", "180"},
        {"M", "ABG", "090 090"}, {"MT", "ABG", "000 000"}, {"N", "AB", "180"},  {"W", "BC", "135"},
        // Not an end code: the caller's template, plain bends over it.
        {"m", "ABCD", "000 000 000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string legs = "ABCD";
        std::vector<std::string> flags{"", "2"}, angles{"", "045"};
        int16_t count = -3;
        geometry::couplerendgeometry(c.type, flags, angles, count, legs);
        EXPECT_EQ(legs, c.legs);
        EXPECT_EQ(count, static_cast<int16_t>(c.legs.size() - 1));
        EXPECT_EQ(joined(angles), c.angles);
        EXPECT_EQ(joined(flags), c.legs.size() == 2 ? "1" : c.legs.size() == 3 ? "1 1" : "1 1 1");
    }
}

}  // namespace
