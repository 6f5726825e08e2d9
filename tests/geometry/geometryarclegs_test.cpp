// The bend geometry strings of the S4 stirrups, types 82 to 84, the
// spirals and the 9F types, the arc-leg types and the derived-radius and
// sloped-leg types; and every built-in type has a rule.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "bending/sequences/bendsequence.h"
#include "bending/catalogue/codelists.h"
#include "bending/dimensions/dimletters.h"
#include "bending/lengths/hooks.h"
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

// The quarter inches of an arc of the given degrees on a radius.
int32_t arclength(double degrees, int32_t radius) {
    // Rounding to whole quarter inches shifts the angle slightly when it is worked back from the
    // length: 90 degrees on 48 gives 75.4, stored as 75, and 75 / 48 radians is 89.5 degrees,
    // which still reads 090.
    return static_cast<int32_t>(std::lround(degrees / 360 * 2 * 3.14159 * radius));
}

// The bars here are #5 with legs A to G preset to 1-0, so a case names just the dimensions its
// type depends on. Dimensions are in quarter inches, 48 to the foot, and a leg's five length
// digits read as two for feet, two for inches and one for quarters.
class GeometryArcLegs : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The expected digits are feet, inches and quarters; Spirals turns this off for its metric
        // texts.
        app::state().core.lengthimperial = true;
    }
    static Shapefields bar(const std::string& type, const Dims& dims) {
        Shapefields fields;
        fields.field(3) = "#5";
        fields.field(Shapefields::typefield) = type;
        for (const char* letter : {"A", "B", "C", "D", "E", "F", "G"})
            fields.field(bending::dimletterfield(letter)) = app::lengthtoshapetext(48);
        // Runs after the presets so that it can overwrite them, and a letter given twice takes its
        // last value. A 0 clears the text, so it stands for a missing dimension and not for a
        // length of zero.
        for (const auto& [letter, value] : dims)
            fields.field(bending::dimletterfield(letter)) = value == 0 ? "" : app::lengthtoshapetext(value);
        return fields;
    }
    // A purpose of 0 asks for the drawn bar and 1 for bending data; the two can differ in form and
    // in legs, as the SP and 1A cases show.
    static std::string build(const std::string& type, const Dims& dims, int16_t purpose = 0,
                             const Geometryoptions& options = {}) {
        Shapefields fields = bar(type, dims);
        // Some types work out legs in the fields they are given, so the copy checks that these are
        // put back. A type that leaves a change behind, such as 1A when drawn, has to be called
        // directly and not through here.
        const Shapefields before = fields;
        double length = 5;
        std::string result = geometry::bargeometrystring(fields, length, purpose, Dimtextform::feetinches, options);
        EXPECT_EQ(fields, before);  // the caller's texts as they were
        return result;
    }
    static int32_t count(const std::string& code, const Dims& dims) {
        const Shapefields fields = bar(code, dims);
        return bending::crankrepeatcountfromtexts(code, fields.texts(), Dimtextform::feetinches);
    }
    // The first O from 4 inches up for which the type has the crank count.
    static Dims withcount(const std::string& code, Dims dims, int32_t wanted) {
        // Steps by whole inches and asks the repeat counter itself, so the expected legs do not
        // rest on an O worked out by hand. If nothing fits, the failure is recorded, the
        // dimensions come back without an O and the calling test runs on.
        for (int o = 16; o <= 4000; o += 4) {
            Dims candidate = dims;
            candidate.emplace_back("O", o);
            if (count(code, candidate) == wanted) return candidate;
        }
        ADD_FAILURE() << "no O gives " << wanted << " cranks of " << code;
        return dims;
    }
};

TEST_F(GeometryArcLegs, CrankedStirrups) {
    const Dims legs = {{"H", 24}, {"J", 96}, {"K", 48}};
    Dims withR = legs;
    withR.emplace_back("R", 24);
    EXPECT_EQ(bendsof(build("S4A", withcount("S4A", legs, 0))), (Bends{"ABCDCFG", "221122", Texts(6, "090")}));
    // Each crank puts E, C, D and C in before the closing F and G: 7 legs and 6 bends without a
    // crank, 11 legs and 10 bends with one.
    EXPECT_EQ(bendsof(build("S4A", withcount("S4A", legs, 1))),
              (Bends{"ABCDCECDCFG", "2211221122", Texts(10, "090")}));
    // With R given the bar stops at the D of its last crank, and the closing C, F and G fall away.
    EXPECT_EQ(bendsof(build("S4A", withcount("S4A", withR, 1))).legs, "ABCDCECD");
    EXPECT_EQ(bendsof(build("S4B", withcount("S4B", legs, 0))), (Bends{"ABDCEFG", "111222", Texts(6, "090")}));
    const std::string s4b = build("S4B", withcount("S4B", withR, 0));
    EXPECT_EQ(recordsof(s4b).legs, "ABDCECD");
    // The tail after the last record is five characters long, so these five are the angle 000, the
    // flag 0 and the @ that end the record.
    EXPECT_EQ(s4b.substr(s4b.size() - 10, 5), "0000@");  // the last record closed

    // S4C has no form without a crank: a count of 0 gives an empty string, a count of 1 nine legs.
    EXPECT_EQ(build("S4C", withcount("S4C", legs, 0)), "");
    EXPECT_EQ(bendsof(build("S4C", withcount("S4C", legs, 1))),
              (Bends{"ABDCECDFG", "22211222", Texts(8, "090")}));
}

TEST_F(GeometryArcLegs, ArcsOnRAndJ) {
    const Dims quarter = {{"A", arclength(90, 48)}, {"R", 48}, {"J", 48}, {"C", arclength(45, 48)}};
    const std::string legs = build("84", quarter);
    // recordsof keeps the closing angle and flag that bendsof drops, so the final 000 and 0 are
    // checked too. The 045 fits C on a radius of 48: 38 / 48 radians is 45.4 degrees.
    EXPECT_EQ(recordsof(legs), (Bends{"*FBF*F", "122220", {"090", "090", "045", "000", "045", "000"}}));
    // F holds 1-0 from the presets, yet its first leg is written with no length.
    EXPECT_EQ(legdigits(legs, 'F'), "00000");
    Dims wide = quarter;
    // The edits go by position: entry 3 of the list is C and entry 1 is R, so the order in quarter
    // matters.
    wide[3].second = arclength(60, 48);
    EXPECT_EQ(bendsof(build("84", wide)).angles[3], "000");
    Dims noR = quarter;
    noR[1].second = 0;
    EXPECT_EQ(build("84", noR), "");

    EXPECT_EQ(bendsof(build("82", {{"B", 96}, {"H", 48}, {"F", 96}, {"K", 48}})).flags, "1222");
    // Of the four flags, only the first differs from those of type 82.
    EXPECT_EQ(bendsof(build("82A", {{"B", 96}, {"H", 48}, {"F", 96}, {"K", 48}})).flags, "2222");
}

TEST_F(GeometryArcLegs, Spirals) {
    app::state().core.lengthimperial = false;
    Shapefields spiral;
    spiral.field(Shapefields::typefield) = "SP";
    auto set = [&](const char* letter, const char* text) { spiral.field(bending::dimletterfield(letter)) = text; };
    set("A", "1000");
    set("B", "600");
    set("C", "150");
    set("D", "3000");
    Geometryoptions mm;
    mm.opt327 = true;
    double length = 0;
    // With B at 600 the r is its half, 300, and the g of the middle group is C's 150.
    EXPECT_EQ(geometry::bargeometrystring(spiral, length, 0, Dimtextform::metric, mm),
              "r300@w360@n2@g50@n7@g150@n1@g50@");
    set("D", "900");
    // The shorter D takes the middle n from 7 to 0; the group stays in its place and is not left
    // out.
    EXPECT_EQ(geometry::bargeometrystring(spiral, length, 0, Dimtextform::metric, mm),
              "r300@w360@n2@g50@n0@g150@n1@g50@");

    // The leg form: 10 turns, legs crossing 500 while rising 50.
    set("B", "500");
    set("C", "100");
    set("D", "10");
    const Shapefields before = spiral;
    Geometryoptions cad = mm;
    cad.cadedition = true;
    const std::string legs = geometry::bargeometrystring(spiral, length, 0, Dimtextform::metric, cad);
    // A leg 500 across and 50 up slopes by 5.7 degrees, so the end bends read 174. At the 13 bends
    // between, two slopes meet: 2 x 174 - 180 = 168.
    Texts angles(13, "168");
    angles.insert(angles.begin(), "174");
    angles.push_back("174");
    EXPECT_EQ(bendsof(legs).legs, "B" + std::string(14, 'E') + "B");
    EXPECT_EQ(bendsof(legs).angles, angles);
    EXPECT_EQ(bendsof(legs).flags, "212121212121212");
    // The diagonal of 500 and 50 is 502.5, written as 502; metric digits are plain millimetres.
    EXPECT_EQ(legdigits(legs, 'E'), "00502");
    EXPECT_EQ(spiral, before);  // E blank again
    // Bending data takes the leg form too.
    EXPECT_EQ(geometry::bargeometrystring(spiral, length, 1, Dimtextform::metric, mm), legs);

    set("D", "2");
    // In the leg form a D of 2 gives no string, and neither does a D with a letter in it, as in
    // X10 below.
    EXPECT_EQ(geometry::bargeometrystring(spiral, length, 1, Dimtextform::metric, mm), "");
    set("D", "X10");
    EXPECT_EQ(geometry::bargeometrystring(spiral, length, 1, Dimtextform::metric, mm), "");
}

TEST_F(GeometryArcLegs, NineF) {
    // G is no dimension of these types: it is blank afterwards.
    const Dims quarter = {{"C", arclength(90, 48)}, {"R", 48}, {"G", 0}};
    // The arc of C on R bends 090 and stands between two bends of half that, 045. G starts blank
    // so that the comparison in build holds.
    const Bends ninef = bendsof(build("9F", quarter));
    EXPECT_EQ(ninef, (Bends{"AB*FBDB*FBE", "2111221112",
                            {"090", "045", "090", "045", "090", "090", "045", "090", "045", "090"}}));
    // Without R the bend before the arc becomes 090 and the arc's own bend 000.
    EXPECT_EQ(bendsof(build("9F", {{"C", 48}, {"G", 0}})).angles[1], "090");
    EXPECT_EQ(bendsof(build("9F", {{"C", 48}, {"G", 0}})).angles[2], "000");

    const std::string plain = build("9F", quarter);
    Dims threefeet = quarter;
    threefeet.emplace_back("J", 144);
    const std::string repeated = build("9FX", threefeet);
    // Cut by records of 11 characters: A, then B*FBD twice, B*FB once, and E with the tail. The
    // plain string has B*FBD once, so a J of 144, which is 3 feet, gives three arcs where the
    // plain bar has two.
    EXPECT_EQ(repeated, plain.substr(0, 11) + plain.substr(11, 55) + plain.substr(11, 55) + plain.substr(11, 44) +
                            plain.substr(plain.size() - 16));
    // 96 is 2 feet, the two arcs of the plain bar; 528 is 11 feet, which falls back to the same
    // two.
    for (int32_t j : {96, 528}) {
        Dims other = quarter;
        other.emplace_back("J", j);
        EXPECT_EQ(build("9FX", other), plain);
    }
}

TEST_F(GeometryArcLegs, ArcLegTypes) {
    const std::string nine = build("9", {{"R", 48}, {"H", 48}});
    EXPECT_EQ(nine, "*010001801@<XXXX");  // an arc leg keeps its bend at the end
    // The angles fit an arc of height H on radius R, 2 x acos((R - H) / R): an H of 48 gives 180,
    // 96 the full 360, and 24 the 120 expected of type 37.
    EXPECT_EQ(recordsof(build("9", {{"R", 48}, {"H", 96}})).angles, Texts{"360"});
    EXPECT_EQ(recordsof(build("37", {{"R", 48}, {"H", 24}})).angles, Texts{"120"});

    const Dims ninety = {{"B", arclength(90, 48)}, {"R", 48}};
    EXPECT_EQ(bendsof(build("9B", ninety)), (Bends{"A*DG", "111", {"045", "090", "045"}}));
    EXPECT_EQ(legdigits(build("9B", ninety), 'D'), "00000");
    EXPECT_EQ(bendsof(build("9C", ninety)), (Bends{"A*DG", "212", {"180", "090", "180"}}));
    // 76 / 48 radians rounds to 91, an odd number: the first end takes 45 and the last the other
    // 46, so the ends still add up to the arc.
    EXPECT_EQ(bendsof(build("9E", {{"B", arclength(91, 48)}, {"R", 48}})).angles, (Texts{"045", "091", "046"}));
    EXPECT_EQ(bendsof(build("9M", ninety)), (Bends{"DA*FGE", "11111", {"090", "045", "090", "045", "090"}}));

    auto tenB = [&](int a, int b, int c) {
        return bendsof(build("10B", {{"R", 48}, {"B", arclength(a, 48)}, {"J", 48}, {"C", arclength(b, 48)},
                                      {"K", 48}, {"D", arclength(c, 48)}}))
            .angles;
    };
    // The arcs add up to 170, 10 short of a half circle, and each is raised by 3.
    EXPECT_EQ(tenB(60, 60, 50), (Texts{"000", "063", "063", "053"}));
    // Only 2 short: one degree goes to the first arc and one to the last, and the sum is 180.
    EXPECT_EQ(tenB(60, 60, 58), (Texts{"000", "061", "060", "059"}));
    EXPECT_EQ(build("10B", {{"R", 48}, {"J", 48}, {"K", 0}}), "");

    EXPECT_EQ(build("13", {{"C", 0}, {"R", 48}}), "");
    EXPECT_EQ(bendsof(build("13", {{"C", arclength(60, 48)}, {"R", 48}})).angles, (Texts{"000", "060", "180"}));
    EXPECT_EQ(bendsof(build("13B", {{"B", 96}, {"K", 48}, {"C", arclength(60, 48)}, {"R", 48}})).angles,
              (Texts{"060", "000", "150", "090"}));
    EXPECT_EQ(bendsof(build("81", {{"R", 48}, {"H", 48}})), (Bends{"B*D", "21", {"000", "180"}}));
    EXPECT_EQ(bendsof(build("T60", {{"R", 48}})), (Bends{"AB*DG", "1221", {"090", "000", "180", "090"}}));
}

TEST_F(GeometryArcLegs, DerivedRadiusTypes) {
    EXPECT_EQ(recordsof(build("T3", {{"O", 96}, {"K", 0}})).angles, Texts{"360"});
    // Half of O is the radius, 48. K adds its arc to one full turn: 452 / 48 radians is 540
    // degrees, and 360 + 540 = 900.
    EXPECT_EQ(recordsof(build("T3", {{"O", 96}, {"K", arclength(540, 48)}})).angles, Texts{"900"});
    // 360 + 720 is 1080, but the record has room for three digits, so the leading 1 is lost.
    EXPECT_EQ(recordsof(build("T3", {{"O", 96}, {"K", arclength(720, 48)}})).angles, Texts{"080"});
    EXPECT_EQ(bendsof(build("T3A", {{"O", 96}})), (Bends{"A*DG", "111", {"135", "360", "135"}}));

    const std::string s12 = build("S12", {{"O", 48}, {"H", 120}, {"K", 96}});
    EXPECT_EQ(bendsof(s12), (Bends{"AD*FG", "2212", {"090", "000", "180", "090"}}));
    // The arc leg is 24 quarter inches, half of O. D at 96 and F at 72 are worked out too, as
    // neither is the preset 1-0.
    EXPECT_EQ(legdigits(s12, '*'), "00060");
    EXPECT_EQ(legdigits(s12, 'D'), "02000");
    EXPECT_EQ(legdigits(s12, 'F'), "01060");

    EXPECT_EQ(build("S20", {{"C", 96}, {"K", 48}, {"H", 48}}), "");
    EXPECT_EQ(bendsof(build("S20", {{"C", 96}, {"K", 96}, {"H", 48}})).angles,
              (Texts{"090", "000", "180", "090"}));
    EXPECT_EQ(bendsof(build("S19", {{"A", 96}, {"O", 96}, {"B", 48}})).angles, (Texts{"000", "180"}));
    EXPECT_EQ(build("S19", {{"A", 96}, {"O", 48}, {"B", 48}}), "");
    EXPECT_EQ(bendsof(build("SP1", {{"R", 48}, {"H", 48}})).angles, (Texts{"000", "000"}));

    // 1A drawn has no G leg and leaves G reading "0"; bending data keeps it.
    Shapefields drawn = bar("1A", {});
    double length = 0;
    // Called directly because build would fail on the G text that this call changes.
    EXPECT_EQ(bendsof(geometry::bargeometrystring(drawn, length, 0, Dimtextform::feetinches, {})),
              (Bends{"AB", "1", {"180"}}));
    EXPECT_EQ(drawn.field(bending::dimletterfield("G")), "0");
    EXPECT_EQ(bendsof(build("1A", {}, 1)), (Bends{"ABG", "11", {"180", "090"}}));
}

TEST_F(GeometryArcLegs, EveryBuiltInTypeHasARule) {
    int types = 0;
    bending::eachcode(geometry::builtinbendtypecodes(), [&](std::string_view code) {
        SCOPED_TRACE(std::string(code));
        ++types;
        EXPECT_NE(geometry::findgeometryrule(code), nullptr);
        // Returning false lets eachcode go on to the next code.
        return false;
    });
    // Without this the test would also pass on an empty list of codes.
    EXPECT_GT(types, 300);
}

TEST_F(GeometryArcLegs, BendingSequencesFromTheString) {
    double value = 0;
    Shapefields s4a = bar("S4A", withcount("S4A", {{"H", 24}, {"J", 96}, {"K", 48}}, 0));
    EXPECT_EQ(bendsof(bending::buildbendsequence(s4a, value, 5, 1, Dimtextform::feetinches)).legs, "ABCDCFG");
    Shapefields t3 = bar("T3", {{"O", 96}});
    EXPECT_EQ(recordsof(bending::buildbendsequence(t3, value, 5, 1, Dimtextform::feetinches)).angles, Texts{"360"});
    Shapefields ten = bar("10", {{"R", 48}});
    EXPECT_EQ(bendsof(bending::buildbendsequence(ten, value, 5, 1, Dimtextform::feetinches)),
              (Bends{"*C", "2", {"180"}}));
    Shapefields eightyone = bar("81", {{"R", 48}, {"H", 48}});
    // The geometry string of this bar is B*D with a bend of 000 before the arc; the bending
    // sequence drops B and that bend.
    EXPECT_EQ(bendsof(bending::buildbendsequence(eightyone, value, 5, 1, Dimtextform::feetinches)),
              (Bends{"*D", "1", {"180"}}));
}

}  // namespace
