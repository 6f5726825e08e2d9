// The bend geometry string: its entry tests, the leg records of the rules,
// the field-bend merge and the trimming of zero-length end legs, and the
// small routines around it.
#include "geometry/geometrystrings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "bending/sequences/bendsequence.h"
#include "bending/catalogue/codelists.h"
#include "bending/dimensions/dimletters.h"
#include "geometry/geometryrules.h"
#include "geometry/storedtypes.h"
#include "support/apptest.h"

namespace {

using app::state;
using geometry::Dimtextform;
using geometry::Geometryoptions;
using geometry::Shapefields;
using Dims = std::vector<std::pair<std::string, int32_t>>;

class GeometryStrings : public testsupport::AppTest {
protected:
    // A #5 bar of the type, its dimensions in quarter inches as shape texts;
    // a letter followed by " FB" carries the field-bend mark.
    static Shapefields bar(const std::string& type, const Dims& dims) {
        Shapefields fields;
        fields.field(3) = "#5";
        fields.field(Shapefields::typefield) = type;
        for (const auto& [letter, value] : dims) {
            std::string text = app::lengthtoshapetext(value);
            if (letter.ends_with("FB")) text += "FB";
            fields.field(bending::dimletterfield(letter.substr(0, 1))) = text;
        }
        return fields;
    }
    static std::string build(Shapefields& fields, const Geometryoptions& options = {}, int16_t purpose = 0) {
        double length = 5;
        std::string result = geometry::bargeometrystring(fields, length, purpose, Dimtextform::feetinches, options);
        if (!options.opt377) { EXPECT_EQ(length, 0); }
        return result;
    }
    static std::string build(const std::string& type, const Dims& dims, const Geometryoptions& options = {}) {
        Shapefields fields = bar(type, dims);
        const Shapefields before = fields;
        std::string result = build(fields, options);
        EXPECT_EQ(fields, before);  // every rewritten dimension put back
        return result;
    }
    static Geometryoptions millimetres() {
        Geometryoptions o;
        o.opt327 = true;
        return o;
    }
    static Geometryoptions straightbars(bool mm) {
        Geometryoptions o;
        o.opt327 = mm;
        o.opt328 = true;
        return o;
    }
};

TEST_F(GeometryStrings, StraightAndCouplerBodies) {
    const Geometryoptions mm = straightbars(true);
    // 20-0 is 6096 mm; 10-0 3048 mm.
    EXPECT_EQ(build("STR", {{"A", 960}}, mm), "A060960000@<XXXX");
    EXPECT_EQ(build("STR", {{"B", 480}}, mm), "B030480000@<XXXX");
    EXPECT_EQ(build("STR", {{"A", 960}, {"B", 480}}, straightbars(false)), "A200000001@B100000000@<XXXX");
    // "STR" is a type only for bars without dimensions made straight.
    EXPECT_EQ(build("STR", {{"A", 960}}), "");
    EXPECT_EQ(build("C", {{"C", 48}, {"D", 96}}), "C010000001@D020000000@<XXXX");
    EXPECT_EQ(build("DP", {{"E", 48}}), "E010000000@<XXXX");
    EXPECT_EQ(build("CB", {{"A", 48}}), "A010000000@<XXXX");
    // Every dimension of the template zero: the end mark alone.
    EXPECT_EQ(build("NLT", {{"C", 48}}), "<XXXX");

    Geometryoptions off = mm;
    off.opt377 = true;
    EXPECT_EQ(build("STR", {{"A", 960}}, off), "");
}

TEST_F(GeometryStrings, TwoBendAndLengthTypes) {
    struct Case {
        std::string type;
        Dims dims;
        std::string records;
    };
    const Dims abg = {{"A", 48}, {"B", 96}, {"G", 48}};
    const Dims five = {{"A", 48}, {"B", 48}, {"C", 48}, {"D", 48}, {"E", 48}};
    const Case cases[] = {
        {"1", abg, "A010001801@B020001801@G010000000@<XXXX"},
        {"2", abg, "A010000901@B020000901@G010000000@<XXXX"},
        {"8", abg, "A010000901@B020000902@G010000000@<XXXX"},
        {"24", abg, "A010001801@B020001802@G010000000@<XXXX"},
        {"T9A", abg, "A010001351@B020001801@G010000000@<XXXX"},
        {"9L", abg, "A010000901@B020000901@G010000000@<XXXX"},
        {"DTH", abg, "A010000901@B020000901@G010000000@<XXXX"},
        {"18", {{"A", 48}, {"B", 96}, {"C", 48}}, "A010001801@B020000902@C010000000@<XXXX"},
        {"17", {{"B", 48}, {"C", 96}, {"D", 48}}, "B010000901@C020000901@D010000000@<XXXX"},
        {"20", {{"B", 48}, {"C", 96}, {"D", 48}}, "B010000901@C020000902@D010000000@<XXXX"},
        // 30 degrees from C over H.
        {"RLY", {{"A", 48}, {"B", 48}, {"C", 48}, {"D", 48}, {"E", 48}, {"H", 24}},
         "A010000901@B010000301@C010000302@D010000001@E010000000@<XXXX"},
        {"RLX", {{"B", 48}, {"C", 48}, {"D", 96}, {"E", 48}, {"H", 48}},
         "B010000001@C010000301@D020000302@E010000000@<XXXX"},
        {"P", {{"B", 48}, {"C", 48}, {"D", 96}, {"H", 48}}, "B010000901@C010000301@D020000000@<XXXX"},
        {"RL", {{"B", 48}, {"C", 48}, {"D", 96}}, "B010000001@C010000001@D020000000@<XXXX"},
        // The end codes keep their inner zero legs.
        {"MT", {{"A", 48}, {"G", 96}}, "A010000001@B000000001@G020000000@<XXXX"},
        {"W", {{"B", 48}, {"C", 24}}, "B010001351@C000600000@<XXXX"},
        {"G", {{"A", 48}, {"G", 96}}, "A010001801@G020000000@<XXXX"},
        {"S29",
         {{"A", 12}, {"B", 48}, {"C", 48}, {"D", 48}, {"E", 48}, {"G", 12}, {"H", 24}},
         "A000301801@B010000301@C010000601@D010000901@E010001801@G000300000@<XXXX"},
        // Handed to the special types: T62's negative third bend is no bend.
        {"T62", {{"B", 48}, {"C", 48}, {"D", 480}, {"R", 124}}, "B010000902@C010000001@D100000000@<XXXX"},
        // 4A's misfit leaves bends unset: "000" and flag as the row has it.
        {"4A", {{"A", 48}, {"G", 48}, {"O", 96}, {"R", 96}},
         "A010000002@B000000002@C000000001@D000000001@E000000002@F000000002@G010000000@<XXXX"},
        {"42 ", {{"B", 48}, {"C", 48}, {"D", 48}, {"E", 48}, {"F", 48}},
         "B010000901@C010000901@D010000901@E010000901@F010000000@<XXXX"},
        // Refused types give nothing, whatever rule they might have.
        {"UX", {{"A", 48}, {"B", 96}}, ""},
        {"46A", five, ""},
        {"t1", five, ""},
        {"XYZ", five, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(build(c.type, c.dims), c.records);
    }
}

TEST_F(GeometryStrings, RulesAreTheTablesRows) {
    // The two-bend, P and RL types are their bending-sequence rows.
    for (const char* code : {"1", "2", "8", "17", "18", "20", "24", "S10", "T5", "T9", "T9A", "T17", "9L", "P", "RL",
                             "RLX", "RLY", "RT", "RR", "S28", "S29"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(geometry::findgeometryrule(code), bending::findsequencerule(code));
    }
    // Every code handed on comes back with legs, one flag and angle a bend.
    int handed = 0;
    bending::eachcode(geometry::specialtypecodes(), [&](std::string_view code) {
        ++handed;
        Shapefields fields = bar(std::string(code), {});
        std::string legs;
        std::vector<std::string> flags, angles;
        int16_t failed = 0;
        geometry::bargeometrymoretypes(std::string(code), fields, legs, flags, angles, failed, Dimtextform::feetinches);
        EXPECT_GE(legs.size(), 2u) << code;
        EXPECT_EQ(flags.size(), legs.size()) << code;
        EXPECT_EQ(geometry::findgeometryrule(code), geometry::findgeometryrule("TR1")) << code;
        return false;
    });
    EXPECT_EQ(handed, 81);
    EXPECT_EQ(geometry::findgeometryrule("46A"), nullptr);
}

TEST_F(GeometryStrings, ThreeDigitLengthsAndSettings) {
    const Dims seventeen = {{"B", 48}, {"C", 144}, {"D", 48}};
    EXPECT_EQ(build("17", seventeen, millimetres()), "B003050901@C009140901@D003050000@<XXXX");
    EXPECT_EQ(build("17", seventeen), "B010000901@C030000901@D010000000@<XXXX");

    // No dimensions at all: nothing, or a straight bar under line 328 while
    // the type's own rule builds the (empty) legs.
    Shapefields blank = bar("17", {});
    EXPECT_EQ(build(blank), "");
    EXPECT_EQ(blank.field(Shapefields::typefield), "17");
    Geometryoptions straight;
    straight.opt328 = true;
    EXPECT_EQ(build(blank, straight), "<XXXX");
    EXPECT_EQ(blank.field(Shapefields::typefield), "STR");

    // TR1's R leg runs over D and E (100 quarter inches, 2-01); the bar keeps
    // its own R.
    Shapefields tr1 = bar("TR1", {{"B", 48}, {"C", 48}, {"D", 40}, {"E", 60}, {"R", 8}});
    const std::string r = tr1.field(bending::dimletterfield("R"));
    EXPECT_EQ(build(tr1), "B010000002@C010000001@R020100000@<XXXX");
    EXPECT_EQ(tr1.field(bending::dimletterfield("R")), r);
}

TEST_F(GeometryStrings, FieldBendsGoStraight) {
    struct Case {
        const char* what;
        std::string type;
        Dims dims;
        bool mm;
        std::string records;
    };
    const Case cases[] = {
        // 305 mm of A goes onto B's 1219.
        {"first leg", "2", {{"A FB", 48}, {"B", 192}, {"G", 48}}, true, "B015240901@G003050000@<XXXX"},
        {"inner leg", "2", {{"A", 48}, {"B FB", 192}, {"G", 48}}, true, ""},
        // Feet, inches and quarters added as lengths: 0-6 + 3-8 is 4-2.
        {"feet and inches", "2", {{"A FB", 24}, {"B", 176}}, false, "B040200000@<XXXX"},
        {"last leg", "2", {{"A", 48}, {"B", 189}, {"G FB", 3}}, false, "A010000901@B040000000@<XXXX"},
        {"both end legs", "RLX", {{"B FB", 12}, {"C", 48}, {"D", 96}, {"E FB", 24}, {"H", 48}}, false,
         "C010300301@D020600000@<XXXX"},
        {"first two legs", "RLX", {{"B FB", 12}, {"C FB", 48}, {"D", 96}, {"E", 24}, {"H", 48}}, false,
         "D030300302@E000600000@<XXXX"},
        {"last two legs", "RLX", {{"B", 12}, {"C", 48}, {"D FB", 96}, {"E FB", 24}, {"H", 48}}, false,
         "B000300001@C030600000@<XXXX"},
        // The legs with a length are the ones that count.
        {"first of the legs given", "RLX", {{"C FB", 48}, {"D", 96}, {"E", 24}, {"H", 48}}, false,
         "D030000302@E000600000@<XXXX"},
        {"every leg", "2", {{"A FB", 48}, {"B FB", 96}}, false, ""},
        {"only leg", "CB", {{"A FB", 48}}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(build(c.type, c.dims, c.mm ? millimetres() : Geometryoptions{}), c.records);
    }
}

TEST_F(GeometryStrings, SupportedTypesSizesAndThreeDimensions) {
    Geometryoptions o;
    EXPECT_TRUE(geometry::bendtypesupported("t1", o));
    EXPECT_TRUE(geometry::bendtypesupported(" 17 ", o));
    EXPECT_TRUE(geometry::bendtypesupported("CB", o));
    EXPECT_TRUE(geometry::bendtypesupported("SP", o));
    EXPECT_FALSE(geometry::bendtypesupported("46A", o));
    EXPECT_FALSE(geometry::bendtypesupported("STR", o));
    EXPECT_FALSE(geometry::bendtypesupported("", o));
    o.opt328 = true;
    EXPECT_TRUE(geometry::bendtypesupported("STR", o));
    EXPECT_TRUE(geometry::bendtypesupported("", o));

    // A custom shape needs a bend flag for each of its bend formulas.
    auto& shapes = state().datafiles.shapemaster;
    shapes.resize(2);
    shapes[1].bendcode = "Q1";
    shapes[1].formulas[1] = "AB 1.5708";
    shapes[1].formulas[2] = "BC 1.5708";
    shapes[1].shapenumbers[1] = 1;
    shapes[1].shapenumbers[2] = 1;
    EXPECT_TRUE(geometry::bendtypesupported("Q1", o));
    shapes[1].shapenumbers[2] = 0;
    EXPECT_FALSE(geometry::bendtypesupported("Q1", o));
    shapes[1].shapenumbers[3] = 3;
    EXPECT_TRUE(geometry::bendtype3dtest("Q1", o));

    Geometryoptions sizes;
    sizes.opt329 = "4,5,6";
    EXPECT_FALSE(geometry::barsizeallowed("#7", sizes));
    EXPECT_TRUE(geometry::barsizeallowed("5GR60", sizes));
    EXPECT_TRUE(geometry::barsizeallowed("#4", sizes));
    sizes.sizemode = 'S';
    EXPECT_TRUE(geometry::barsizeallowed("#16", sizes));
    EXPECT_FALSE(geometry::barsizeallowed("#22", sizes));
    EXPECT_TRUE(geometry::barsizeallowed("#7", Geometryoptions{}));
    // A size refused gives no string.
    sizes.sizemode = 'I';
    Shapefields seven = bar("2", {{"A", 48}});
    seven.field(3) = "#7";
    EXPECT_EQ(build(seven, sizes), "");

    Geometryoptions flat;
    EXPECT_TRUE(geometry::bendtype3dtest("26", flat));
    EXPECT_TRUE(geometry::bendtype3dtest("spr", flat));
    EXPECT_FALSE(geometry::bendtype3dtest("17", flat));
    flat.opt439 = true;
    EXPECT_FALSE(geometry::bendtype3dtest("26", flat));
}

TEST_F(GeometryStrings, LegLengthDigitsAndMasks) {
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
        // Inches past a foot are carried into the feet.
        {"  01140", Dimtextform::feetinches, false, "02020"},
        {"1200CR", Dimtextform::metric, false, "01200"},
        {"E001200", Dimtextform::metric, false, "01200"},
        {" 1.234", Dimtextform::metric, false, "01234"},
        {"123456", Dimtextform::metric, false, "23456"},
        {"E025072", Dimtextform::feetinches, true, "07811"},  // 1230 quarter inches
        {"FB", Dimtextform::feetinches, true, "00000"},
        {"1.234", Dimtextform::metric, true, "01234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(geometry::legdimtodigits(c.text, c.form, c.opt327), c.digits);
    }

    std::string legs = "R010000901@A010000901@R010000000@<XXXX";
    geometry::maskletters(legs, "RJ");
    EXPECT_EQ(legs, "*010000901@A010000901@*010000000@<XXXX");
    geometry::maskletters(legs, "");
    EXPECT_EQ(legs, "*010000901@A010000901@*010000000@<XXXX");
    // A leg drawn as an arc keeps its bend when it ends the bar; type 84
    // keeps its zero-length last legs.
    EXPECT_EQ(bending::trimzerolengthendlegs("A010000901@*010000901@B000000000@<XXXX"),
              "A010000901@*010000901@<XXXX");
    EXPECT_EQ(bending::trimzerolengthendlegs("A000000901@B010000901@C000000000@<XXXX", true),
              "B010000901@C000000000@<XXXX");
}

TEST_F(GeometryStrings, BendingSequenceFallsBackOnTheString) {
    double value = 0;
    Shapefields e = bar("E", {{"B", 48}, {"C", 96}});
    EXPECT_EQ(bending::buildbendsequence(e, value, 5, 1, Dimtextform::feetinches), "B010000901@C020000000@<XXXX");
    Shapefields c = bar("C", {{"C", 48}, {"D", 96}});
    EXPECT_EQ(bending::buildbendsequence(c, value, 5, 1, Dimtextform::feetinches), "D020000000@<XXXX");
    // The user's settings as they stand: no strings under line 377.
    state().settings.opt377 = true;
    EXPECT_EQ(bending::buildbendsequence(c, value, 5, 1, Dimtextform::feetinches), "");
}

}  // namespace
