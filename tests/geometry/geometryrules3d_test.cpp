// The leg vectors of three-dimensional bars and custom shapes, the ties
// with radius legs and the beam bars.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "bending/sequences/bendsequence.h"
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

// Unlike a bar with preset legs, a bar here has only the dimensions its case names, so the others
// are blank. Expected vectors are in inches unless the case passes withmm.
class Geometry3d : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;  // #5: a diameter of 2 quarter inches
    }
    // A #5 bar of the type with the dimensions given in quarter inches
    // (0 leaves a dimension blank).
    static Shapefields bar(const std::string& type, const Dims& dims) {
        Shapefields fields;
        fields.field(3) = "#5";
        fields.field(Shapefields::typefield) = type;
        for (const auto& [letter, value] : dims)
            fields.field(bending::dimletterfield(letter)) = value == 0 ? "" : app::lengthtoshapetext(value);
        return fields;
    }
    static std::string build(const std::string& type, const Dims& dims, const Geometryoptions& options = {}) {
        Shapefields fields = bar(type, dims);
        // T46, T50 and others work out legs in the fields themselves, so the copy checks that the
        // caller's texts are put back.
        const Shapefields before = fields;
        double length = 5;
        std::string result = geometry::bargeometrystring(fields, length, 0, Dimtextform::feetinches, options);
        EXPECT_EQ(fields, before);  // the caller's texts as they were
        return result;
    }
    static Geometryoptions withmm() {
        Geometryoptions o;
        o.opt327 = true;
        return o;
    }
};

TEST_F(Geometry3d, LegVectorsAreWrittenInInchesOrMillimetres) {
    // inches keeps the defaults, mm sets opt327, and none has opt327 and opt438 both on, to show
    // that opt438 wins.
    Geometryoptions inches, mm = withmm(), none = withmm();
    none.opt438 = true;
    // 240 quarter inches are 60 inches, and 60 x 25.4 = 1524.
    EXPECT_EQ(geometry::legvectortext({{240, 0, 0}}, false, mm), "x1524@y0@z0@");
    EXPECT_EQ(geometry::legvectortext({{240, 0, 0}}, false, inches), "x60@y0@z0@");
    // Half an inch is 12.7 millimetres; a negative value is rounded by its size, to -13 and not to
    // -12.
    EXPECT_EQ(geometry::legvectortext({{-2, 0, 0}}, false, mm), "x-13@y0@z0@");
    // Halves go to the even neighbour: 10 quarter inches are 2.5 inches.
    EXPECT_EQ(geometry::legvectortext({{10, 6, 0}}, false, inches), "x2@y2@z0@");
    // Millimetres of a metric job stay millimetres under line 327.
    EXPECT_EQ(geometry::legvectortext({{254, 0, 0}}, true, mm), "x254@y0@z0@");
    // Without opt327 a metric length is turned into inches: 254 / 25.4 = 10.
    EXPECT_EQ(geometry::legvectortext({{254, 0, 0}}, true, inches), "x10@y0@z0@");
    EXPECT_EQ(geometry::legvectortext({{240, 0, 0}}, false, none), "");

    const Dims all = {{"A", 48}, {"B", 96}, {"C", 96}, {"D", 144}, {"E", 144}, {"F", 48}, {"G", 48},
                      {"H", 48}, {"J", 96}, {"K", 48}};
    for (const char* type : {"2A", "2B", "2D", "2E", "25", "25B", "26", "26A", "26B", "6B", "6C", "74A", "SPR"}) {
        SCOPED_TRACE(type);
        EXPECT_NE(build(type, all, mm), "");
        // opt438 suppresses the vectors of each listed type, even with the dimensions all given,
        // and no other form takes their place.
        EXPECT_EQ(build(type, all, none), "");
    }
}

TEST_F(Geometry3d, ThreeDimensionalTypes) {
    const Geometryoptions mm = withmm();
    const Dims square = {{"A", 48}, {"B", 48}, {"C", 48}, {"D", 48}};
    // One x, y, z group per leg; 48 quarter inches are 12 inches or 304.8 millimetres, written
    // 305.
    EXPECT_EQ(build("2D", square, mm), "x0@y-305@z0@x305@y0@z0@x0@y0@z305@x0@y-305@z0@");
    // 2E differs from 2D in the sign of the third leg's z alone.
    EXPECT_EQ(build("2E", square, mm), "x0@y-305@z0@x305@y0@z0@x0@y0@z-305@x0@y-305@z0@");
    // With only H given a single group of zeros is written, and not an empty string.
    EXPECT_EQ(build("2A", {{"H", 48}}, mm), "x0@y0@z0@");

    const Dims twentysix = {{"C", 48}, {"D", 96}, {"E", 48}, {"H", 24}};
    // Here E and H are blank, and the result is empty; the next case has both and leaves B out.
    EXPECT_EQ(build("26", {{"B", 48}, {"C", 48}, {"D", 96}}), "");
    EXPECT_EQ(build("26", twentysix), "x0@y12@z0@x24@y0@z0@x0@y-12@z0@");
    // In 26B the second leg also drops by H, 24 quarter inches or 6 inches.
    EXPECT_EQ(build("26B", twentysix), "x0@y12@z0@x24@y-6@z0@x0@y-12@z0@");

    const Dims six = {{"A", 48}, {"B", 48}, {"C", 100}, {"D", 48}, {"G", 48}, {"H", 60}, {"K", 40}};
    // C is the slanted length and H its height, so the run is the root of 100 x 100 - 60 x 60,
    // which is 80 quarter inches: x20 and y15.
    EXPECT_EQ(build("6B", six), "x0@y0@z-12@x12@y0@z0@x20@y15@z0@x12@y0@z0@x0@y0@z12@");
    // 6C is 6B with the z of the first and last legs turned round.
    EXPECT_EQ(build("6C", six), "x0@y0@z12@x12@y0@z0@x20@y15@z0@x12@y0@z0@x0@y0@z-12@");
    // A C of 40 cannot span a height of 60, so there is no run to work out and no string.
    EXPECT_EQ(build("6B", {{"C", 40}, {"H", 60}, {"K", 20}}), "");

    // 25 climbs over C and comes down over E; E below H leaves that leg's
    // run at 0.
    const Dims climb = {{"C", 100}, {"D", 48}, {"E", 100}, {"H", 60}, {"K", 40}};
    // K's 40 quarter inches are shared by the two slopes, 5 inches of z on each.
    EXPECT_EQ(build("25", climb), "x20@y15@z5@x12@y0@z0@x20@y-15@z5@");
    Dims steep = climb;
    // Entry 2 of climb is E.
    steep[2].second = 40;
    EXPECT_EQ(build("25", steep), "x20@y15@z5@x12@y0@z0@x0@y-15@z5@");

    Geometryoptions flat;
    flat.opt439 = true;
    // opt439 asks for flat leg records in place of vectors; the slope is asin(60 / 100) = 37
    // degrees.
    EXPECT_EQ(bendsof(build("25", climb, flat)), (Bends{"CDE", "11", {"037", "037"}}));
    flat.opt462 = true;
    // opt462 gives type 25 five legs at right angles, whatever the slope. The next case shows that
    // it needs no opt439 for this.
    EXPECT_EQ(bendsof(build("25", {{"B", 48}, {"C", 100}, {"D", 48}, {"E", 100}, {"F", 48}}, flat)),
              (Bends{"BCDEF", "1111", Texts(4, "090")}));
    Geometryoptions plain462;
    plain462.opt462 = true;
    EXPECT_EQ(bendsof(build("25", {{"B", 48}, {"C", 100}, {"D", 48}, {"E", 100}, {"F", 48}}, plain462)),
              (Bends{"BCDEF", "1111", Texts(4, "090")}));

    // Back to opt439 alone for the flat strings that follow.
    flat.opt462 = false;
    EXPECT_EQ(bendsof(build("2A", {{"A", 48}, {"B", 48}, {"G", 48}}, flat)), (Bends{"ABG", "11", {"090", "090"}}));
    EXPECT_EQ(bendsof(build("6C", six, flat)), (Bends{"ABCDG", "2211", {"090", "037", "037", "090"}}));
    // 74A: H / C = H / D = 1/2 gives 30 degrees at each end of the peak.
    const Dims peak = {{"B", 48}, {"C", 96}, {"D", 96}, {"E", 48}, {"H", 48}, {"K", 96}};
    EXPECT_EQ(build("74A", peak), "x0@y0@z12@x12@y6@z0@x12@y-6@z0@x12@y0@z0@");
    EXPECT_EQ(bendsof(build("74A", peak, flat)), (Bends{"BCDE", "121", {"090", "120", "030"}}));
    // D is blank, so the peak cannot be worked out and all three bends read 000, though the legs
    // are still written.
    EXPECT_EQ(bendsof(build("74A", {{"B", 48}, {"C", 96}, {"E", 48}, {"H", 48}}, flat)),
              (Bends{"BCDE", "121", {"000", "000", "000"}}));
    EXPECT_EQ(build("74A", {{"B", 48}, {"C", 48}, {"D", 96}, {"H", 48}, {"K", 96}}), "");
}

TEST_F(Geometry3d, RectangularSpiral) {
    // Turns of 2 by 1 feet: one turn at C's pitch, then J's turns at the
    // bar diameter (#5: 2 quarter inches), the very last one flat.
    const Dims spiral = {{"B", 48}, {"C", 24}, {"K", 96}, {"H", 48}, {"J", 96}};
    const std::string turn = "x24@y0@z0@x0@y12@z0@x-24@y0@z0@";
    // The first turn rises by C, 24 quarter inches or 6 inches. The second rises by the bar
    // diameter, half an inch, which goes to the even neighbour 0, so it reads the same as the flat
    // last turn.
    EXPECT_EQ(build("SPR", spiral), turn + "x0@y-12@z6@" + turn + "x0@y-12@z0@" + turn + "x0@y-12@z0@");
    Dims twoandahalf = spiral;
    // Entry 4 of spiral is J: 120 is two and a half feet, where 96 is two.
    twoandahalf[4].second = 120;
    const std::string points = build("SPR", twoandahalf);
    // Only the last two turns are compared, and the whole string is printed if they differ.
    EXPECT_TRUE(points.ends_with(turn + "x0@y-12@z0@" + turn + "x0@y-12@z0@")) << points;

    Geometryoptions cad;
    cad.cadedition = true;
    // The CAD edition gets no vectors for this type, only the flat legs when opt439 is on as well.
    EXPECT_EQ(build("SPR", spiral, cad), "");
    cad.opt439 = true;
    EXPECT_EQ(bendsof(build("SPR", {{"B", 48}, {"C", 24}, {"D", 48}, {"E", 24}, {"F", 48}}, cad)),
              (Bends{"BCDEF", "1111", Texts(4, "090")}));
}

TEST_F(Geometry3d, RadiusLegTies) {
    const std::string t48 = build("T48", {{"A", 48}, {"B", 48}, {"C", 100}, {"D", 48}, {"E", 48}});
    // C is the length of a half circle, so the radius is 100 / pi = 31.8, rounded to 32.
    EXPECT_EQ(legdigits(t48, '*'), "00080");  // 32 quarter inches
    EXPECT_EQ(bendsof(t48), (Bends{"AB*DE", "1111", {"180", "000", "180", "000"}}));

    const Dims t26 = {{"A", 48}, {"B", 48}, {"C", 96}, {"D", 48}, {"G", 48}, {"H", 48}, {"J", 5}};
    // Half of 5 is 2.5, which goes to the even 2. Below, half of 7 is 3.5 and goes to 4, one inch,
    // written 00010.
    EXPECT_EQ(legdigits(build("T26", t26), '*'), "00002");
    Dims seven = t26;
    seven.back().second = 7;
    EXPECT_EQ(legdigits(build("T26", seven), '*'), "00010");
    // H over C is a slope of 30 degrees: it adds to the right angle before C, 120, and comes off
    // the half circle of the arc, 150.
    EXPECT_EQ(bendsof(build("T26", t26)), (Bends{"ABC*DG", "11111", {"090", "120", "000", "150", "090"}}));
    Dims flatH = t26;
    // Entry 5 is H. Without it the slope is 0, and the same two bends go back to 090 and 180.
    flatH[5].second = 0;
    EXPECT_EQ(bendsof(build("T26", flatH)), (Bends{"ABC*DG", "11111", {"090", "090", "000", "180", "090"}}));

    // T46: E becomes the diagonal of F and R (3-4-5), R half of J plus the
    // bar diameter; bend 3 reads both.
    const std::string t46 =
        build("T46", {{"A", 48}, {"B", 96}, {"D", 48}, {"F", 36}, {"R", 48}, {"J", 40}, {"K", 48}});
    // The diagonal has to be taken with the caller's R of 48 before R becomes 22; with 22 it would
    // come to about 42.
    EXPECT_EQ(legdigits(t46, 'E'), "01030");  // 60 quarter inches
    EXPECT_EQ(legdigits(t46, '*'), "00052");  // (2 x 2 + 40) / 2 = 22 quarter inches
    EXPECT_EQ(bendsof(t46).angles[2], "022");  // asin(22 / 60)

    // T44: RA(B, R) above RA(C, H) makes bend 2 negative: "000".
    const std::string t44 = build("T44", {{"A", 48}, {"B", 48}, {"C", 96}, {"R", 40}, {"H", 24}, {"O", 20}});
    // asin(40 / 48) is 56 degrees and asin(24 / 96) is 14, so the outer bends are 180 - 56 = 124,
    // the fourth is 2 x 14 = 28, and the second would be below 0.
    EXPECT_EQ(bendsof(t44), (Bends{"ABC*CBA", "121121", {"124", "000", "000", "028", "000", "124"}}));
    EXPECT_EQ(legdigits(t44, '*'), "00022");

    const Dims tie = {{"A", 48}, {"B", 48}, {"C", 96}, {"D", 48}, {"E", 48}, {"G", 48}, {"H", 48}, {"J", 16}};
    // The ties below share these dimensions, with H over C a slope of 30 degrees. T57 keeps the
    // legs and middle bends of T37 and changes the end bends from 180 to 135.
    EXPECT_EQ(bendsof(build("T37", tie)), (Bends{"ABC*DEG", "211112", {"180", "030", "000", "120", "030", "180"}}));
    EXPECT_EQ(bendsof(build("T57", tie)), (Bends{"ABC*DEG", "111111", {"135", "030", "000", "120", "030", "135"}}));
    EXPECT_EQ(bendsof(build("T66", tie)), (Bends{"ABC*DG", "11111", {"090", "030", "000", "150", "090"}}));
    EXPECT_EQ(bendsof(build("T61", tie)), (Bends{"BC*DE", "1111", {"120", "000", "120", "120"}}));
    EXPECT_EQ(bendsof(build("24A", tie)), (Bends{"AB*CG", "2112", {"180", "000", "180", "180"}}));
    // 24 quarter inches, so the radius is not half of J's 16 as it would be in T26.
    EXPECT_EQ(legdigits(build("24A", tie), '*'), "00060");

    // T50: O and R both half of J plus the diameter; G the diagonal of F
    // and the caller's R.
    const std::string t50 = build(
        "T50", {{"A", 48}, {"B", 48}, {"C", 48}, {"D", 48}, {"E", 48}, {"F", 60}, {"R", 36}, {"H", 24}, {"J", 16}});
    EXPECT_EQ(bendsof(t50), (Bends{"ED*C*BGA", "2111121", {"045", "000", "135", "000", "060", "037", "180"}}));
    EXPECT_EQ(legdigits(t50, '*', 1), "00022");  // (2 x 2 + 16) / 2 = 10 quarter inches
    EXPECT_EQ(legdigits(t50, '*', 2), "00022");
    // The diagonal uses the caller's R of 36 and not the computed 10, which would give about 60.8.
    // It is cut to 69, whereas half lengths such as T26's are rounded.
    EXPECT_EQ(legdigits(t50, 'G'), "01051");  // the whole part of 69.97

    // A diagonal beyond 16 bits (metric) leaves the caller's E in the leg.
    Shapefields metric;
    // The diagonal of 30000 and 30000 is about 42426, above the 32767 that a signed 16-bit number
    // can hold.
    metric.field(Shapefields::typefield) = "T46";
    for (const auto& [letter, text] : {std::pair{"D", "500"}, {"E", "700"}, {"F", "30000"}, {"R", "30000"}})
        metric.field(bending::dimletterfield(letter)) = text;
    const Shapefields before = metric;
    double length = 0;
    const std::string t46mm = geometry::bargeometrystring(metric, length, 0, Dimtextform::metric, withmm());
    EXPECT_EQ(legdigits(t46mm, 'E'), "00700");
    EXPECT_EQ(metric, before);
}

TEST_F(Geometry3d, BeamBars) {
    const Dims legs = {{"A", 48}, {"B", 48}, {"C", 48}, {"D", 48}, {"E", 48}, {"F", 48}, {"G", 48},
                       {"H", 48}, {"J", 48}, {"K", 48}, {"O", 48}, {"R", 48}};
    Texts b12(11, "090");
    b12[0] = "135";
    // Twelve legs and eleven bends; the legs return to E and D, and only the first bend is not a
    // right angle.
    EXPECT_EQ(bendsof(build("B12", legs)), (Bends{"ABCDEFEDGDHK", std::string(11, '2'), b12}));
    EXPECT_EQ(bendsof(build("B2A", legs)), (Bends{"AKBCDEDFDGHCJO", std::string(13, '1'), Texts(13, "090")}));
    const Bends b10 = bendsof(build("B10", legs));
    // The bar goes back to B after each of the legs from C to R, so B has eight records.
    EXPECT_EQ(b10.legs, "ABCBDBEBFBGBHBRBJKJA");
    EXPECT_EQ(b10.angles.front(), "135");
    EXPECT_EQ(b10.angles.back(), "135");
    EXPECT_EQ(bendsof(build("B15", legs)).flags, std::string(10, '2'));

    for (const char* code : {"B1", "B2", "B2A", "B4", "B10", "B19"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(geometry::findgeometryrule(code), bending::findsequencerule(code));
    }
    // B12 has a geometry row of its own, while the beam types in the loop share one row with the
    // bending sequence.
    EXPECT_NE(geometry::findgeometryrule("B12"), bending::findsequencerule("B12"));
}

TEST_F(Geometry3d, BendingSequenceOfARadiusLegTie) {
    double value = 0;
    Shapefields t26 = bar("T26", {{"A", 48}, {"B", 48}, {"C", 96}, {"D", 48}, {"G", 48}, {"H", 48}, {"J", 16}});
    const Shapefields before = t26;
    const std::string sequence = bending::buildbendsequence(t26, value, 5, 1, Dimtextform::feetinches);
    // The geometry string has C and a bend of 000 before the arc. The sequence drops both, so the
    // 120 is followed directly by the arc's 150.
    EXPECT_EQ(bendsof(sequence), (Bends{"AB*DG", "1111", {"090", "120", "150", "090"}}));
    EXPECT_EQ(t26, before);
}

class GeometryCustomShapes : public Geometry3d {
protected:
    // Uses record 1 of the list in the application state and clears it first, so a second call
    // starts afresh. The result refers to that record, so later edits to it take effect in the
    // next build.
    datafiles::Shapemasterrecord& shape(const std::string& code, const std::string& letters) {
        auto& shapes = app::state().datafiles.shapemaster;
        shapes.resize(2);
        shapes[1].clear();
        shapes[1].bendcode = code;
        shapes[1].dimletters = letters;
        return shapes[1];
    }
};

TEST_F(GeometryCustomShapes, LegsFlagsAndAnglesFromTheRecord) {
    // A custom shape with a built-in type's code is built from its record.
    auto& s = shape("2", "ABC");
    // Entry 1 of formulas and of shapenumbers belongs to the first bend. The angle is in radians:
    // 1.5707 gives 090 and PI/4 gives 045.
    s.formulas[1] = "AB 1.5707";
    s.formulas[2] = "BC PI/4";
    // The shape numbers become the flags crosswise: a 1 is written as flag 2 and a 2 as flag 1.
    s.shapenumbers[1] = 1;
    s.shapenumbers[2] = 2;
    const Dims abc = {{"A", 48}, {"B", 96}, {"C", 48}};
    EXPECT_EQ(bendsof(build("2", abc)), (Bends{"ABC", "21", {"090", "045"}}));
    // A bend whose leg has no length keeps "000".
    EXPECT_EQ(bendsof(build("2", {{"A", 48}, {"B", 96}})), (Bends{"AB", "2", {"090"}}));

    // A formula ending "++" goes on in the next one: one bend.
    s.formulas[1] = "AB PI/2-++";
    s.formulas[2] = "PI/4";
    s.formulas[3] = "BC 1.5707";
    s.shapenumbers[3] = 1;
    // The joined formula is PI/2 - PI/4, or 045. The second bend now takes its flag from number 3,
    // and number 2 goes with the continuation.
    EXPECT_EQ(bendsof(build("2", abc)), (Bends{"ABC", "22", {"045", "090"}}));

    // A shape number of 5 leaves the whole shape without a string; 1 to 4 are the ones that build
    // in these tests.
    s.shapenumbers[1] = 5;
    EXPECT_EQ(build("2", abc), "");
}

TEST_F(GeometryCustomShapes, OutOfPlaneBends) {
    auto& s = shape("Q3", "ABC");
    s.formulas[1] = "AB 1.6";
    s.formulas[2] = "BC 1.5708";
    s.shapenumbers[1] = 2;
    s.shapenumbers[2] = 3;
    const Dims abc = {{"A", 48}, {"B", 96}, {"C", 48}};
    // A bend numbered 2 turns the leg to positive y, and one numbered 3 takes it out of the plane
    // to positive z. The 1.6 radians are about 91.7 degrees, yet B is laid square, with x0.
    EXPECT_EQ(build("Q3", abc), "x12@y0@z0@x0@y24@z0@x0@y0@z12@");
    s.shapenumbers[1] = 1;
    s.shapenumbers[2] = 4;
    // The numbers 1 and 4 turn the same legs the other way, to negative y and negative z.
    EXPECT_EQ(build("Q3", abc), "x12@y0@z0@x0@y-24@z0@x0@y0@z-12@");
    Geometryoptions flat;
    flat.opt439 = true;
    // Flat records keep the angle that the vectors squared off, so the first bend reads 091.
    EXPECT_EQ(bendsof(build("Q3", abc, flat)), (Bends{"ABC", "22", {"091", "090"}}));
    // Letters without a bend formula add no vector, the twelfth included.
    s.dimletters = "ABCDEFGJOHKR";
    const Dims all = {{"A", 48}, {"B", 96}, {"C", 48}, {"D", 48}, {"E", 48}, {"F", 48},
                      {"G", 48}, {"J", 48}, {"O", 48}, {"H", 48}, {"K", 48}, {"R", 48}};
    EXPECT_EQ(build("Q3", all), "x12@y0@z0@x0@y-24@z0@x0@y0@z-12@");
}

TEST_F(GeometryCustomShapes, OneLetterShapeIsStraightUnderLine328) {
    auto& s = shape("Q1", "A");
    s.formulas[1] = "A";
    s.shapenumbers[1] = 1;
    Geometryoptions straight;
    straight.opt328 = true;
    // Kept outside build because the call changes the type text to STR, which the comparison there
    // would reject.
    Shapefields fields = bar("Q1", {{"A", 960}});
    double length = 0;
    // 960 quarter inches are 20 feet, the digits 20000; the angle 000 and flag 0 close the one
    // leg.
    EXPECT_EQ(geometry::bargeometrystring(fields, length, 0, Dimtextform::feetinches, straight), "A200000000@<XXXX");
    EXPECT_EQ(fields.field(Shapefields::typefield), "STR");
    // Without opt328 the same shape gives no string and the type text stays as it was.
    EXPECT_EQ(build("Q1", {{"A", 960}}), "");
    s.shapenumbers[1] = 7;
    Shapefields refused = bar("Q1", {{"A", 960}});
    // opt328 does not get round the check of the shape number: a 7 is still refused.
    EXPECT_EQ(geometry::bargeometrystring(refused, length, 0, Dimtextform::feetinches, straight), "");
}

}  // namespace
