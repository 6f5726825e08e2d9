// The bend geometry strings of the stirrups, the ties, the offset bars and
// types 7 to 71: each type's legs, flags and angles.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/units/printedlengths.h"
#include "bending/dimensions/dimletters.h"
#include "bending/sequences/sequencerules.h"
#include "geometry/geometryrules.h"
#include "geometry/geometrystrings.h"
#include "support/apptest.h"
#include "geometryrecords.h"

namespace {

using geometry::Dimtextform;
using geometry::Geometryoptions;
using geometry::Shapefields;
using geometrytest::Bends;
using geometrytest::bendsof;
using geometrytest::Dims;
using geometrytest::legdigits;
using geometrytest::recordsof;
using geometrytest::Texts;

// Builds a bar from a type and a few dimensions, then compares either the complete string or,
// through bendsof, just the leg letters, flags and angles. The tables take the second way, so they
// don't check lengths; the tests that compare strings from build cover those.
class GeometryStirrupsTies : public testsupport::AppTest {
protected:
    // A #5 bar of the type with legs A to G 1-0 long, then the dimensions
    // given (quarter inches; 0 leaves a dimension blank).
    static Shapefields bar(const std::string& type, const Dims& dims) {
        Shapefields fields;
        fields.field(3) = "#5";
        fields.field(Shapefields::typefield) = type;
        // These defaults must come before the loop over dims, which overwrites them. Letters past
        // G, such as H, J, K and R, get no default, so a case has to give them before a lean can
        // be worked out from them.
        for (const char* letter : {"A", "B", "C", "D", "E", "F", "G"})
            fields.field(bending::dimletterfield(letter)) = app::lengthtoshapetext(48);
        // A 0 becomes an empty text rather than a written zero length. That lets a case take away
        // one of the default legs, as the S30 case does with D and E.
        for (const auto& [letter, value] : dims)
            fields.field(bending::dimletterfield(letter)) = value == 0 ? "" : app::lengthtoshapetext(value);
        return fields;
    }
    static std::string build(const std::string& type, const Dims& dims, const Geometryoptions& options = {}) {
        Shapefields fields = bar(type, dims);
        // The bar goes to the builder by reference, and a type such as S30 draws its R leg with a
        // computed radius. The copy shows that any such change was undone before the call
        // returned.
        const Shapefields before = fields;
        double length = 5;
        std::string result = geometry::bargeometrystring(fields, length, 0, Dimtextform::feetinches, options);
        EXPECT_EQ(fields, before);  // the caller's texts as they were
        return result;
    }

    // The bends hold one letter for each leg, then one flag and one angle for each leg but the
    // last, which ends the bar without a bend. Rows that leave out opt289 run with it off.
    struct Case {
        std::string type;
        Dims dims;
        Bends bends;
        bool opt289 = false;
    };
    // The trace names just the type, so where a type has several rows, tell them apart by the
    // expected angles in the failure message.
    static void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.type);
            Geometryoptions options;
            options.opt289 = c.opt289;
            EXPECT_EQ(bendsof(build(c.type, c.dims, options)), c.bends);
        }
    }
};

TEST_F(GeometryStirrupsTies, Stirrups) {
    const Dims s1 = {{"A", 24}, {"B", 48}, {"C", 96}, {"D", 48}, {"G", 24}};
    Geometryoptions mm;
    mm.opt327 = true;
    // A record is the leg letter, five length digits, three angle digits and the flag. A is 24
    // quarter inches, or 6 inches, which is 152 mm: A, 00152, 135, 2. The last leg has angle 000
    // and flag 0, and <XXXX closes the string.
    EXPECT_EQ(build("S1", s1, mm), "A001521352@B003050901@C006100901@D003051352@G001520000@<XXXX");
    // Without opt327 the five digits are two for feet, two for inches and one for quarters, so the
    // same 6 inches reads 00060 and the 96 of C reads 02000. Angles and flags don't depend on the
    // unit.
    EXPECT_EQ(build("S1", s1), "A000601352@B010000901@C020000901@D010001352@G000600000@<XXXX");

    const Texts hooked = {"135", "090", "090", "135"}, square = {"090", "090", "090", "090"},
                returned = {"180", "090", "090", "180"};
    // Many of these types share their angles and differ in the flags alone, so both columns
    // matter. Where K or R is 24 against a leg of 48, the sine is 0.5 and the lean 30 degrees: S2B
    // writes it as 030, while S3B writes its supplement, 150, in place of the 180 it has without
    // K.
    check({
        {"S2", {}, {"ABCDG", "1112", hooked}},
        {"S2A", {}, {"ABCDG", "1112", {"135", "090", "090", "090"}}},
        {"S3", {}, {"ABCDG", "1111", hooked}},
        {"S4", {}, {"ABCDG", "2112", square}},
        {"S5", {}, {"ABCDG", "1112", square}},
        {"S6", {}, {"ABCDG", "1111", square}},
        {"S7", {}, {"ABCDG", "2112", returned}},
        {"S7A", {}, {"ABCDG", "2112", {"180", "090", "090", "090"}}},
        {"S7B", {}, {"ABCDG", "2111", {"180", "090", "090", "090"}}},
        {"S8", {}, {"ABCDG", "1112", returned}},
        {"S9", {}, {"ABCDG", "1111", returned}},
        {"S3B", {}, {"ABCDG", "1111", returned}},
        {"S3B", {{"K", 24}}, {"ABCDG", "1111", {"150", "090", "090", "150"}}},
        {"S2B", {{"K", 24}}, {"ABCDG", "2112", {"030", "090", "090", "090"}}},
        {"S2C", {{"K", 24}}, {"ABCDG", "2112", {"030", "090", "090", "180"}}},
        {"S2C", {{"K", 24}, {"R", 24}}, {"ABCDG", "2112", {"030", "090", "090", "150"}}},
        {"S4D", {{"K", 48}}, {"BCDEFGK", "221122", Texts(6, "090")}},
    });
}

TEST_F(GeometryStirrupsTies, S30DrawsItsRLegAsTheArcOfC) {
    // h = 30, so the arc turns 210 degrees: radius Int(360 / 210 x 96 /
    // 6.28318) = 26 quarter inches, while R itself holds 3-0.
    const Dims arc = {{"B", 96}, {"J", 48}, {"C", 96}, {"R", 144}, {"H", 24}};
    // J over C is 48 / 96, the sine of 30 degrees, which is added to the half turn. The radius of
    // 26 quarter inches is 6 1/2 inches, written 00062, and the leg's letter is masked as *.
    EXPECT_EQ(build("S30", arc), "B020000002@*000622101@D010000302@E010000000@<XXXX");
    // With D and E blank the zero-length end legs are trimmed, and the arc becomes the last leg.
    // It still keeps its 210 degrees and flag 1, where an ordinary last leg would have 000 and 0.
    EXPECT_EQ(build("S30", {{"B", 96}, {"J", 48}, {"C", 96}, {"D", 0}, {"E", 0}}), "B020000002@*000622101@<XXXX");
    // No J: a half turn, radius Int(2 x 96 / 6.28318) = 30.
    EXPECT_EQ(bendsof(build("S30", {{"C", 96}})), (Bends{"B*DE", "212", {"000", "180", "000"}}));
    // The 30 quarter inches are 7 1/2 inches, hence 00072 ahead of the 180. The comparison above
    // looks at letters, flags and angles, so the radius needs this search of its own.
    EXPECT_NE(build("S30", {{"C", 96}}).find("*00072180"), std::string::npos);

    // A radius R cannot hold leaves the caller's R in the leg.
    Shapefields fields;
    fields.field(3) = "#5";
    fields.field(Shapefields::typefield) = "S30";
    fields.field(bending::dimletterfield("B")) = "1000";
    // A half turn of this length has a radius of 2 x 300000 / 6.28318, about 95493, so the
    // expected string shows the 100 given for R instead.
    fields.field(bending::dimletterfield("C")) = "300000";
    fields.field(bending::dimletterfield("R")) = "100";
    const Shapefields before = fields;
    double length = 0;
    EXPECT_EQ(geometry::bargeometrystring(fields, length, 0, Dimtextform::metric, {}), "B010000002@*001001801@<XXXX");
    EXPECT_EQ(fields, before);
    // In millimetres the radius of a 2400 half turn is 763.
    fields.field(bending::dimletterfield("C")) = "2400";
    const Shapefields metric = fields;
    EXPECT_EQ(geometry::bargeometrystring(fields, length, 0, Dimtextform::metric, {}), "B010000002@*007631801@<XXXX");
    EXPECT_EQ(fields, metric);
}

TEST_F(GeometryStirrupsTies, Ties) {
    const Texts square5(5, "090");
    // With H or J at 24 against legs of 48 the lean is 30 degrees, which appears as 030 and 150,
    // or taken from and added to a square corner as 060 and 120. In the T4 rows 053 is twice the
    // angle whose tangent is 24 / 48, and 127 is its supplement; equal H and K make that 90.
    check({
        {"T1", {}, {"ABCDEG", "11111", {"135", "090", "090", "090", "135"}}},
        {"T2", {}, {"ABCDEG", "11111", square5}},
        {"T10", {}, {"ABCDEG", "11111", square5}},
        {"T6", {}, {"ABCDEG", "11111", {"090", "090", "090", "090", "135"}}},
        {"T30", {}, {"ABCDEFG", "111111", Texts(6, "090")}},
        {"T7", {{"H", 24}}, {"ABCDEG", "11111", {"090", "090", "150", "030", "090"}}},
        {"T7B", {{"H", 24}}, {"ABCDEG", "11111", {"135", "090", "150", "030", "135"}}},
        {"T8", {{"H", 24}}, {"ABCDEG", "11111", {"090", "090", "150", "030", "135"}}},
        {"T7A", {{"H", 24}, {"J", 24}}, {"ABCDEG", "11111", {"060", "120", "150", "030", "060"}}},
        {"T14", {{"H", 24}, {"J", 24}}, {"ABCDEG", "11111", {"060", "120", "150", "030", "060"}}},
        {"T7C", {{"H", 24}, {"J", 24}}, {"ABCDEG", "11111", {"135", "120", "150", "030", "135"}}},
        {"21", {{"H", 24}}, {"ABCD", "111", {"180", "090", "150"}}},
        // T4: the diamond of H over K, all square without both.
        {"T4", {{"H", 24}, {"K", 24}}, {"ABCDEG", "22222", square5}},
        {"T4", {{"H", 48}, {"K", 24}}, {"ABCDEG", "22222", {"053", "127", "053", "127", "053"}}},
        {"T4", {{"K", 24}}, {"ABCDEG", "22222", square5}},
        {"T4A", {{"H", 48}, {"K", 24}}, {"ABCDEG", "22222", {"135", "127", "053", "127", "135"}}},
        {"T4A", {{"H", 48}}, {"ABCDEG", "22222", square5}},
        // T11 leans C under the alternate set, E otherwise.
        {"T11", {{"H", 24}}, {"ABCDEFG", "111111", {"090", "060", "030", "090", "090", "090"}}, true},
        {"T11", {{"H", 24}}, {"ABCDEFG", "111111", {"090", "090", "090", "060", "030", "090"}}},
        {"T13", {{"H", 24}, {"K", 24}}, {"ABCDG", "1111", Texts(4, "135")}},
        {"T12", {{"H", 24}, {"K", 24}}, {"ABCDG", "1111", {"090", "135", "135", "090"}}},
    });
    // T12 and T13 need both H and K for their slanted corners and give no string when one is
    // blank, unlike T4 and T4A, which fall back to square bends.
    EXPECT_EQ(build("T13", {{"H", 24}}), "");
    EXPECT_EQ(build("T12", {{"K", 24}}), "");
}

// These ties pass along the same sides more than once, so letters repeat in the leg string and the
// position of a bend matters, not just its letter.
TEST_F(GeometryStirrupsTies, TiesAroundTheBar) {
    const Dims ch = {{"H", 24}};
    // T3K splits a square corner in two: H of 24 over 48 gives 030 and 060, no H gives 000 and
    // 090, and H as long as the leg gives 078 and 012. For T3C, T3D and T3F the angle is 360
    // divided by the number of C legs: 5, 6 and 8 of them give 072, 060 and 045.
    check({
        {"T3K", ch, {"ABCBCBCBCG", "111111111", {"030", "060", "060", "030", "030", "060", "060", "030", "030"}}},
        {"T3K", {}, {"ABCBCBCBCG", "111111111", {"000", "090", "090", "000", "000", "090", "090", "000", "000"}}},
        {"T3K", {{"H", 48}}, {"ABCBCBCBCG", "111111111", {"078", "012", "012", "078", "078", "012", "012", "078", "078"}}},
        {"T3L", {}, {"ABCDCBCDCG", "111111111", {"090", "090", "000", "000", "090", "090", "000", "000", "090"}}},
        {"T3P", {{"K", 24}}, {"ABCDCBCDCG", "111111111", {"135", "060", "030", "030", "060", "060", "030", "030", "135"}}},
        {"T3C", {}, {"ACCCCCG", "111111", Texts(6, "072")}},
        {"T3D", {}, {"ACCCCCCG", "1111111", Texts(7, "060")}},
        {"T3E", {}, {"ACCCCCCCG", "11111111", Texts(8, "052")}},
        {"T3F", {}, {"ACCCCCCCCG", "111111111", Texts(9, "045")}},
        {"T3J", {}, {"ACCCCCCCCG", "111111111", {"135", "045", "045", "045", "045", "045", "045", "045", "135"}}},
        {"T3M", ch, {"ACCBCCBG", "1111111", {"030", "120", "030", "030", "120", "030", "030"}}},
        {"T3N", ch, {"ACCDCCG", "222222", {"030", "120", "030", "030", "120", "030"}}},
        {"T88", ch, {"ABCDEFGA", "1111111", {"135", "090", "030", "060", "060", "030", "135"}}},
        {"T87", ch, {"ABCDEFGA", "1111111", {"090", "090", "030", "060", "060", "030", "090"}}},
        {"T19", {}, {"ABCDEFG", "111111", {"180", "090", "090", "090", "090", "135"}}},
    });
}

TEST_F(GeometryStirrupsTies, OffsetBars) {
    // One set of dimensions serves most rows, so a difference between two types comes from their
    // rules and not from their input.
    const Dims offset = {{"C", 96}, {"E", 96}, {"H", 48}, {"K", 24}};
    // The lean of H over C is the arcsine of 48 / 96, or 30 degrees; that of K over E is the
    // arcsine of 24 / 96, about 14.5, written 014. Rows with k therefore show which types take
    // their second offset from K.
    const std::string c = "030", k = "014";
    // Type 3 keeps its blank C as an inner leg with bends of 000, since only legs at the ends are
    // trimmed. 33B turns its last bend through 060, the complement of the 030 that 33A has there.
    check({
        // With no C the fourth bend follows E over H.
        {"3", {{"C", 0}, {"E", 96}, {"H", 48}}, {"ABCDEFG", "221122", {"180", "000", "000", "030", "030", "180"}}},
        {"3", offset, {"ABCDEFG", "221122", {"180", c, c, c, c, "180"}}},
        {"4", offset, {"ABCDEFG", "221122", {"090", c, c, c, c, "090"}}},
        {"4B", offset, {"ABCDEFG", "121121", {"090", c, c, c, c, "090"}}},
        {"4C", offset, {"ABCDEFG", "121121", {"090", c, c, k, k, "090"}}},
        {"4C", {{"C", 96}, {"H", 48}, {"R", 24}, {"J", 24}}, {"ABCDEFG", "121121", {"060", c, c, "000", "000", "060"}}},
        {"22", {{"C", 96}, {"H", 48}}, {"ABCDEFG", "221122", {"180", c, c, "000", "000", "180"}}},
        {"22A", offset, {"ABCDEFG", "121121", {"180", c, c, k, k, "180"}}},
        {"23", offset, {"ABCDEFG", "221122", {"090", c, c, k, k, "090"}}},
        {"23A", offset, {"ABCDEFG", "121121", {"090", c, c, k, k, "090"}}},
        {"33A", {{"C", 96}, {"H", 48}, {"E", 96}, {"J", 48}}, {"BCDEF", "2121", {c, c, "030", "030"}}},
        {"33B", {{"C", 96}, {"H", 48}, {"E", 96}, {"J", 48}}, {"BCDEF", "2122", {c, c, "030", "060"}}},
        {"5", offset, {"ABCDG", "2211", {"180", c, c, "180"}}},
        {"5A", offset, {"ABCDG", "2212", {"180", c, c, "180"}}},
        {"6", offset, {"ABCDG", "2211", {"090", c, c, "090"}}},
        {"6A", offset, {"ABCDG", "2212", {"090", c, c, "090"}}},
        {"6F", offset, {"ABCDG", "2121", {"090", c, c, "090"}}},
        {"27", offset, {"ABCDG", "2212", {"090", c, c, "090"}}},
        {"33", offset, {"ABCDG", "2211", {"090", c, c, "090"}}},
        {"6D", offset, {"ABCDEF", "22112", {"090", c, c, "090", "090"}}},
        {"6E", offset, {"ABCDEF", "22121", {"090", c, c, "090", "090"}}},
    });
}

TEST_F(GeometryStirrupsTies, SevenToSeventyOne) {
    // E is 96 while C keeps its default 48, so H of 24 leans 30 degrees over C but about 14 over
    // E. That separates 7C and 7D, which use both legs, from 7, 7A and 7B, which repeat the lean
    // of C.
    const Dims ch = {{"H", 24}, {"E", 96}};
    check({
        {"71", {{"D", 24}, {"K", 72}, {"E", 96}}, {"BCDEF", "2222", {"090", "090", "060", "030"}}},
        {"71", {{"D", 24}, {"K", 72}, {"E", 0}}, {"BCDEF", "2222", {"090", "090", "000", "000"}}},
        {"7", ch, {"ACDEG", "2112", {"180", "030", "030", "180"}}},
        {"7A", ch, {"ACDEG", "2121", {"180", "030", "030", "180"}}},
        {"7B", ch, {"ACDEG", "1111", {"180", "030", "030", "180"}}},
        {"7C", ch, {"ACDEG", "1111", {"135", "030", "014", "135"}}},
        {"7D", ch, {"ACDEG", "1111", {"150", "030", "014", "150"}}},
        {"12", {{"H", 24}}, {"ABCDE", "2221", {"180", "090", "030", "030"}}},
        {"12A", {{"H", 24}}, {"ABCDE", "2221", {"180", "090", "150", "000"}}},
        {"16", {{"H", 24}}, {"ABCDE", "2221", {"090", "090", "030", "000"}}},
        {"34", {{"H", 24}, {"J", 24}}, {"BCD", "11", {"030", "150"}}},
        {"36", {{"H", 24}}, {"ABC", "11", {"180", "150"}}},
        {"36", {{"H", 24}}, {"ABC", "11", {"030", "150"}}, true},
    });
    // The lean of type 71 fits K less D over E: 48 / 96 gives 030 and its complement 060 in the
    // table. Here it would be 48 / 24, which is no sine, so there is no string.
    EXPECT_EQ(build("71", {{"D", 24}, {"K", 72}, {"E", 24}}), "");
    // K less D is 0, so E would have no lean and the type is refused. A blank E is different: it
    // is accepted above with bends of 000.
    EXPECT_EQ(build("71", {{"D", 72}, {"K", 72}, {"E", 96}}), "");
}

TEST_F(GeometryStirrupsTies, ThirtyFiveFamilyRefusesLegsLeaningTheWrongWay) {
    const Dims legs = {{"D", 96}, {"H", 48}, {"E", 48}, {"J", 48}};
    // Only R changes from case to case. D and H fix the first lean at 30 degrees (48 / 96), and R
    // over 48 sets the second: 12 gives about 14.5, 24 gives 30 and 36 gives about 48.6.
    auto with = [&](int32_t r) {
        Dims d = legs;
        d.push_back({"R", r});
        return d;
    };
    // The fourth bend is the difference of the two leans. For 35A it is 48.6 less 30, written 019,
    // with 049 as the fifth bend; for 35B it is 30 less 14.5, written 016, and the fifth is 90
    // less 14.5, written 076. Type 35 with equal leans gets 000.
    check({
        {"35", with(24), {"ABCDEJ", "22211", {"090", "090", "030", "000", "030"}}},
        {"35A", with(36), {"ABCDEJ", "22221", {"090", "090", "030", "019", "049"}}},
        {"35B", with(12), {"ABCDEJ", "22212", {"090", "090", "030", "016", "076"}}},
        // No E: nothing sets 35A's fourth bend.
        {"35A", {{"D", 96}, {"H", 48}, {"E", 0}, {"J", 48}}, {"ABCDEJ", "22211", {"090", "090", "030", "000", "000"}}},
        // The alternate set never refuses; a negative bend is written 000.
        {"35", with(36), {"ABCDE", "2221", {"090", "090", "030", "000"}}, true},
        {"35", with(12), {"ABCDE", "2221", {"090", "090", "030", "016"}}, true},
    });
    // With R at 36 the second lean passes the first, so 30 less 48.6 is negative and both 35 and
    // 35B are refused. The alternate set above accepts the same dimensions.
    EXPECT_EQ(build("35", with(36)), "");
    EXPECT_EQ(build("35B", with(36)), "");
    // 35A takes the difference the other way round, so a small R is what fails here: 14.5 less 30
    // is negative.
    EXPECT_EQ(build("35A", with(12)), "");
}

// The comparison is of pointers, not contents: for these types both lookups must return the very
// same row, so editing that row changes the bending sequence and the geometry string together.
TEST_F(GeometryStirrupsTies, SharedRowsAreTheSequenceRows) {
    for (const char* code : {"T3K", "T3J", "T88", "3", "33B", "6E", "71", "7D", "35B", "S1", "S4D", "T19", "T4", "21"}) {
        SCOPED_TRACE(code);
        // Without this check a code unknown to both lookups would pass, because two null pointers
        // are equal.
        EXPECT_NE(geometry::findgeometryrule(code), nullptr);
        EXPECT_EQ(geometry::findgeometryrule(code), bending::findsequencerule(code));
    }
    // These types must not resolve to the sequence row, so a change to their bending sequence rule
    // doesn't carry over to their geometry and each side has to be edited separately.
    for (const char* code : {"23A", "12A", "S30"}) {
        SCOPED_TRACE(code);
        EXPECT_NE(geometry::findgeometryrule(code), bending::findsequencerule(code));
    }
}

}  // namespace
