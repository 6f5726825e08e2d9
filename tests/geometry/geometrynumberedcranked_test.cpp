// The bend geometry strings of types 39 to 75, the sloped stirrups and
// ties, the types with computed legs and the cranked bars.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "bending/sequences/bendsequence.h"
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

class GeometryNumbered : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;  // #5: a diameter of 2 quarter inches
    }
    // A #5 bar of the type with legs A to G 1-0 long, then the dimensions
    // given (quarter inches; 0 leaves a dimension blank).
    static Shapefields bar(const std::string& type, const Dims& dims) {
        Shapefields fields;
        fields.field(3) = "#5";
        fields.field(Shapefields::typefield) = type;
        for (const char* letter : {"A", "B", "C", "D", "E", "F", "G"})
            fields.field(bending::dimletterfield(letter)) = app::lengthtoshapetext(48);
        for (const auto& [letter, value] : dims)
            fields.field(bending::dimletterfield(letter)) = value == 0 ? "" : app::lengthtoshapetext(value);
        return fields;
    }
    static std::string build(const std::string& type, const Dims& dims, const Geometryoptions& options = {}) {
        Shapefields fields = bar(type, dims);
        // Types with computed legs write into the fields while they work, so the copy checks that
        // the texts are put back. T42 leaves a change in A and is called directly in ComputedLegs.
        const Shapefields before = fields;
        double length = 5;
        std::string result = geometry::bargeometrystring(fields, length, 0, Dimtextform::feetinches, options);
        EXPECT_EQ(fields, before);  // the caller's texts as they were
        return result;
    }
    // Entry 0 is the bend between the first two legs; the closing angle of the last record is not
    // among them.
    static Texts angles(const std::string& type, const Dims& dims, const Geometryoptions& options = {}) {
        return bendsof(build(type, dims, options)).angles;
    }
};

TEST_F(GeometryNumbered, SlopedNumberedTypesAndStirrups) {
    // The slope is asin(H / B) = asin(48 / 96) = 30 degrees, and the bend next to it is the rest
    // of a right angle, 060.
    EXPECT_EQ(angles("39", {{"B", 96}, {"H", 48}}), (Texts{"030", "060", "090", "090", "060", "030"}));
    // A blank B counts as no slope: 030 becomes 000 and 060 becomes 090, and the string is still
    // built.
    EXPECT_EQ(angles("39", {{"B", 0}, {"H", 48}}), (Texts{"000", "090", "090", "090", "090", "000"}));
    // Both slopes are asin(48 / 96) = 30 degrees, and the peak between them is 180 - 30 - 30 =
    // 120.
    EXPECT_EQ(bendsof(build("74", {{"C", 96}, {"D", 96}, {"H", 48}})), (Bends{"BCDE", "121", {"030", "120", "030"}}));
    EXPECT_EQ(angles("74B", {{"C", 96}, {"D", 96}, {"H", 48}}), (Texts{"180", "120", "180"}));
    // An H as long as C stands the leg upright, at a full 090.
    EXPECT_EQ(angles("74", {{"C", 96}, {"D", 96}, {"H", 96}})[0], "090");
    // One blank sloped leg sets all three bends to 000, the ones on the other side included. 74B
    // does the same, although its end bends are otherwise 180.
    EXPECT_EQ(bendsof(build("74", {{"C", 0}, {"D", 96}, {"H", 48}})), (Bends{"BCDE", "121", {"000", "000", "000"}}));
    EXPECT_EQ(bendsof(build("74B", {{"B", 48}, {"C", 96}, {"D", 0}, {"H", 48}})),
              (Bends{"BCDE", "121", {"000", "000", "000"}}));

    Geometryoptions alternate;
    alternate.opt289 = true;
    // Under opt289 the slope is H over D, asin(48 / 96) = 30, and the legs run from A to G.
    // Without the option it is H over E, asin(48 / 192) = 14, and the legs run from B to F.
    EXPECT_EQ(bendsof(build("46", {{"D", 96}, {"E", 192}, {"H", 48}}, alternate)),
              (Bends{"ABCDG", "2221", {"090", "090", "030", "030"}}));
    EXPECT_EQ(bendsof(build("46", {{"D", 96}, {"E", 192}, {"H", 48}})),
              (Bends{"BCDEF", "2221", {"090", "090", "014", "014"}}));
    // The bar comes back to C twice and to B once, so a letter can have several records in one
    // string.
    EXPECT_EQ(bendsof(build("T28", {})), (Bends{"ABCDCBCECG", "111111111", {"135", "090", "090", "090", "090", "090",
                                                                            "090", "090", "135"}}));

    // The second bend is a right angle plus the slope of H over C: 90 + 30 = 120.
    EXPECT_EQ(angles("S9J", {{"C", 96}, {"H", 48}}), (Texts{"030", "120", "090"}));
    EXPECT_EQ(angles("S23", {{"H", 0}}), (Texts{"000", "000", "090", "090", "000", "000"}));
    // Each end has its own slope, H over B at the start and J over F at the finish. The values are
    // equal here, so the angles mirror each other.
    EXPECT_EQ(angles("S27", {{"B", 96}, {"H", 48}, {"F", 96}, {"J", 48}}),
              (Texts{"030", "060", "090", "090", "060", "030"}));
}

TEST_F(GeometryNumbered, InclinedLegsAndTies) {
    // With K blank the three variants differ in the first bend alone of what is checked here: 000,
    // 180 and 090.
    EXPECT_EQ(angles("48A", {{"K", 0}})[0], "000");
    EXPECT_EQ(angles("48B", {{"K", 0}})[0], "180");
    EXPECT_EQ(angles("48C", {{"K", 0}})[0], "090");
    // Equal B and K give 082 here, not the 090 that type 74 gives for an H equal to its C.
    EXPECT_EQ(angles("48A", {{"B", 100}, {"K", 100}})[0], "082");
    EXPECT_EQ(bendsof(build("20A", {})), (Bends{"ABCD", "112", {"090", "090", "090"}}));

    const Dims leaning = {{"C", 96}, {"K", 24}, {"D", 96}, {"J", 48}};
    EXPECT_EQ(angles("S24", leaning), (Texts{"016", "076", "076", "016"}));
    // The 016 and 076 are those of S24; the 120 in front fits a right angle plus the 30 degrees of
    // J over D.
    EXPECT_EQ(angles("S26", leaning), (Texts{"120", "016", "076"}));
    // With both K and J blank there is no lean to work from, and neither type gives a string.
    EXPECT_EQ(build("S24", {{"K", 0}, {"J", 0}}), "");
    EXPECT_EQ(build("S26", {{"K", 0}, {"J", 0}}), "");

    // Needs at least five bends, since it counts back from the end of the list.
    auto lastfive = [](const Texts& t) { return Texts(t.end() - 5, t.end()); };
    EXPECT_EQ(lastfive(angles("T21", {{"C", 48}, {"E", 48}})), (Texts{"030", "120", "060", "120", "060"}));
    // A blank E turns the slopes into straight runs and half turns, 000 and 180, even though G is
    // given.
    EXPECT_EQ(lastfive(angles("T21", {{"C", 48}, {"E", 0}, {"G", 48}})),
              (Texts{"090", "000", "180", "000", "180"}));
    const Texts t54 = angles("T54", {{"C", 48}, {"E", 48}});
    // Together with the check on the front, this shows that no later bend of T54 is 135.
    EXPECT_EQ(std::count(t54.begin(), t54.end(), "135"), 1);
    EXPECT_EQ(t54.front(), "135");
    EXPECT_EQ(t54.back(), "060");

    const Dims ties = {{"E", 96}, {"F", 96}, {"H", 48}, {"R", 48}};
    // Nine legs, with A and B used again at the end. The slopes of 48 over 96 are 30 degrees,
    // which gives the 030 and, on top of a right angle, the 120.
    EXPECT_EQ(bendsof(build("T38", ties)),
              (Bends{"ABCDEFGAB", "11111211", {"090", "090", "090", "090", "120", "030", "090", "090"}}));
    EXPECT_EQ(angles("T39", ties), (Texts{"090", "090", "090", "030", "090", "060", "090", "090"}));
    EXPECT_EQ(bendsof(build("T40", ties)), (Bends{"ACDEFGA", "111111", {"135", "090", "030", "090", "060", "135"}}));
}

TEST_F(GeometryNumbered, ComputedLegs) {
    Shapefields t42 = bar("T42", {{"H", 40}, {"O", 100}, {"K", 48}});
    const Shapefields before = t42;
    double length = 0;
    // Called directly and not through build, because A is left changed, as checked below.
    const std::string legs = geometry::bargeometrystring(t42, length, 0, Dimtextform::feetinches, {});
    EXPECT_EQ(bendsof(legs), (Bends{"K*D*D", "2222", {"000", "180", "000", "180"}}));
    // Records are 11 characters long and start at 0, 11, 22 and 33; the length digits begin one
    // character after the letter.
    EXPECT_EQ(legs.substr(1, 5), "01000");   // K
    EXPECT_EQ(legs.substr(12, 5), "00041");  // R: 17 quarter inches
    EXPECT_EQ(legs.substr(23, 5), "01030");  // D: 100 - 40
    // The second arc's 19 is 2 more than the 17 of the first. The preset 1-0 of A is not used for
    // it.
    EXPECT_EQ(legs.substr(34, 5), "00043");  // A: 19 quarter inches
    // A is left reading 0, while R and D, which were worked out for the string, go back to the
    // caller's texts.
    EXPECT_EQ(t42.field(bending::dimletterfield("A")), "0");
    for (const char* letter : {"R", "D", "H", "O"})
        EXPECT_EQ(t42.field(bending::dimletterfield(letter)), before.field(bending::dimletterfield(letter)));

    // Half of J goes to the even neighbour when it falls between two: 4.5 becomes 4 here, and 5.5
    // becomes 6 in the next check.
    EXPECT_EQ(legdigits(build("T51", {{"J", 9}}), '*'), "00010");   // 4 quarter inches
    EXPECT_EQ(legdigits(build("T51", {{"J", 11}}), '*'), "00012");  // 6
    EXPECT_EQ(bendsof(build("T63", {{"D", 96}, {"H", 48}, {"J", 8}})),
              (Bends{"ABC*DEG", "122112", {"090", "030", "000", "180", "030", "090"}}));
    const std::string s22 = build("S22", {{"B", 96}, {"C", 100}, {"J", 48}});
    // C is the length of a half circle, so the radius is 100 / pi = 31.8, rounded to 32.
    EXPECT_EQ(legdigits(s22, '*'), "00080");  // 32 quarter inches
    // J over B is 30 degrees, which leaves 180 - 30 = 150 at the end of the arc.
    EXPECT_EQ(bendsof(s22), (Bends{"B*DE", "111", {"000", "150", "030"}}));
}

TEST_F(GeometryNumbered, CrankedBars) {
    // Cranks of pitch J over the length O less the end legs.
    const Dims base = {{"A", 48}, {"B", 48}, {"C", 48}, {"D", 48}, {"E", 48}, {"F", 48}, {"G", 48},
                       {"H", 24}, {"K", 48}, {"J", 96}};
    // Takes a copy and appends to it, and bar lets the last value of a letter win, so a case can
    // override base, as the blank E does further down.
    auto with = [&](Dims dims, std::initializer_list<std::pair<std::string, int32_t>> more) {
        dims.insert(dims.end(), more.begin(), more.end());
        return dims;
    };
    auto count = [&](const std::string& code, const Dims& dims) {
        const Shapefields fields = bar(code, dims);
        return bending::crankrepeatcountfromtexts(code, fields.texts(), Dimtextform::feetinches);
    };
    // O = B + 2K + D + F + J: two cranks of the 3A family.
    const Dims two = with(base, {{"O", 48 + 96 + 48 + 48 + 96}});
    ASSERT_EQ(count("3A", two), 2);
    // Each crank has four bends of 030, so two cranks have eight; the end bends are added around
    // them.
    const Texts c8(8, "030");
    Texts ends = c8;
    ends.insert(ends.begin(), "180");
    ends.push_back("180");
    EXPECT_EQ(bendsof(build("3A", two)), (Bends{"ABCDCECDCFG", "2211221122", ends}));
    EXPECT_EQ(bendsof(build("15", two)), bendsof(build("3A", two)));
    Texts square = ends;
    square.front() = square.back() = "090";
    // 3F keeps the legs and cranks of 3A; only the first and last bends change, in angle and in
    // flag.
    EXPECT_EQ(bendsof(build("3F", two)), (Bends{"ABCDCECDCFG", "1211221121", square}));

    // 3D: one crank fewer than its count.
    Dims threed;
    // Stops at the first O, in steps of an inch, for which the counter gives 2. The assertion
    // after it ends the test if there is none.
    for (int o = 96; o <= 960 && threed.empty(); o += 4) {
        const Dims candidate = with(base, {{"O", o}});
        if (count("3D", candidate) == 2) threed = candidate;
    }
    ASSERT_FALSE(threed.empty());
    Texts d(6, "030");
    d.insert(d.begin(), "090");
    d.push_back("090");
    // A count of 2 draws one crank, with six bends of 030 between the two right angles at the
    // ends.
    EXPECT_EQ(bendsof(build("3D", threed)), (Bends{"ABCDCECFG", "22112212", d}));
    for (int o = 96; o <= 960; o += 4) {
        const Dims single = with(base, {{"O", o}});
        if (count("3D", single) != 1) continue;
        EXPECT_EQ(build("3D", single), "");  // a count of 1 is no crank
        break;
    }

    // One crank with R given: the bar ends in the crank's D.
    Dims one;
    for (int o = 96; o <= 960 && one.empty(); o += 4) {
        const Dims candidate = with(base, {{"O", o}, {"R", 24}, {"E", 0}});
        if (count("3A", candidate) == 1) one = candidate;
    }
    ASSERT_FALSE(one.empty());
    const std::string oneR = build("3A", one);
    EXPECT_EQ(bendsof(oneR), (Bends{"ABCD", "221", {"180", "030", "030"}}));
    // The fourth record starts at 33, and its angle and flag are the four characters from offset
    // 6, so this shows that D is closed.
    EXPECT_EQ(oneR.substr(33 + 6, 4), "0000");

    // No whole crank: no string for any of the family.
    const Dims none = with(base, {{"O", 48 + 96 + 48 + 48 + 97}});
    for (const char* code : {"3A", "3B", "3C", "3D", "3F", "15"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(build(code, none), "");
    }
}

TEST_F(GeometryNumbered, SharedRowsAndTheBendingSequence) {
    for (const char* code : {"39", "T55", "S27", "48B", "S24", "T21", "T90"}) {
        SCOPED_TRACE(code);
        // This compares addresses: for these types the drawing and the bending sequence use the
        // same row, so a change to it affects both.
        EXPECT_EQ(geometry::findgeometryrule(code), bending::findsequencerule(code));
    }
    for (const char* code : {"46", "74", "74B", "T42", "T51"}) {
        SCOPED_TRACE(code);
        // These types have a row of their own for the geometry string, apart from the one for the
        // sequence.
        EXPECT_NE(geometry::findgeometryrule(code), bending::findsequencerule(code));
    }

    double value = 0;
    Shapefields t38 = bar("T38", {{"F", 96}, {"H", 48}});
    EXPECT_EQ(bendsof(bending::buildbendsequence(t38, value, 5, 1, Dimtextform::feetinches)).legs, "ABCDEFGAB");
    Shapefields s22 = bar("S22", {{"B", 96}, {"C", 100}, {"J", 48}});
    // The straight B and its 000 bend, present in the geometry string of the same bar, are left
    // out of the sequence.
    EXPECT_EQ(bendsof(bending::buildbendsequence(s22, value, 5, 1, Dimtextform::feetinches)),
              (Bends{"*DE", "11", {"150", "030"}}));
    // O is 336 again, two cranks, and the sequence has the same legs as the geometry string.
    Shapefields cranked = bar("3A", {{"H", 24}, {"K", 48}, {"J", 96}, {"O", 48 + 96 + 48 + 48 + 96}});
    EXPECT_EQ(bendsof(bending::buildbendsequence(cranked, value, 5, 1, Dimtextform::feetinches)).legs, "ABCDCECDCFG");
}

}  // namespace
