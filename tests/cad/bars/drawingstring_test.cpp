// Preparing a bar's drawing string: rounded bends, reversals, over-bends,
// semicircle hooks, the bend diameter and the diameter correction.
#include "cad/bars/drawingstring.h"

#include <gtest/gtest.h>

#include <string>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/materials.h"
#include "bending/catalogue/smoothbarnames.h"
#include "cad/bars/bardrawing.h"
#include "cad/preferences/cadsettings.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using app::state;
using testsupport::BarlineBuilder;

class DrawingString : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
        root.writefile("C/windows/media/chord.wav", "RIFF");  // the alert, so it can be counted
        bending::buildsmoothbarnames();
        app::redim(state().core.materialtable, 1500);
        app::Materialrecord& rebar = state().core.materialtable[1];
        rebar.category = "R";
        rebar.mat6 = "#5";
        rebar.mathashcode = app::materialhashcode("#5");
        app::countmaterials();
        state().core.currentjob.szish = "I";
        app::setunitmodes();
    }
    std::size_t alerts() const { return ui.sounds().size(); }
    testsupport::TempRoot root;
};

TEST_F(DrawingString, RecordFieldsAndMissingRecordsReadAsNothing) {
    const std::string s = "B003000901@C002000000@";
    EXPECT_EQ(cad::drawinglegcount(s), 2);
    EXPECT_EQ(cad::drawinglegletter(s, 2), 'C');
    EXPECT_EQ(cad::drawinglength(s, 1), 300);
    EXPECT_EQ(cad::drawingturn(s, 1), 90);
    EXPECT_EQ(cad::drawingflag(s, 1), '1');
    EXPECT_EQ(cad::drawinglength(s, 3), 0);
    EXPECT_EQ(cad::drawingturn(s, 0), 0);
    EXPECT_EQ(cad::drawinglegcount(""), 0);
}

TEST_F(DrawingString, BendDiameterFromTheStandardOrTheLinesJ) {
    // A type whose J is the line's: 600 quarter inches is 3810 mm, outside
    // 25 to 900: the alert, and the standard diameter stays.
    datafiles::Barline one = BarlineBuilder().qty(1).size("#5").type("1").dim('J', 600);
    EXPECT_EQ(cad::hookjdimension(one), 600);
    const int32_t standard = cad::benddiameter(BarlineBuilder().qty(1).size("#5").type("1"));
    EXPECT_EQ(alerts(), 0u);
    EXPECT_EQ(cad::benddiameter(one), standard);
    EXPECT_EQ(alerts(), 1u);
    // J of 20 mm (metric job) is refused likewise; 150 mm is taken.
    state().core.currentjob.lenim = "M";
    app::setunitmodes();
    one.dim[8] = 20;
    const int32_t metricstandard = cad::benddiameter(BarlineBuilder().qty(1).size("#5").type("1"));
    EXPECT_EQ(cad::benddiameter(one), metricstandard);
    EXPECT_EQ(alerts(), 2u);
    one.dim[8] = 150;
    EXPECT_EQ(cad::benddiameter(one), 150);
    // A type whose J is not the line's: the standard.
    const datafiles::Barline seventeen = BarlineBuilder().qty(1).size("#5").type("17").dim('J', 150);
    EXPECT_EQ(cad::hookjdimension(seventeen), 0);
    EXPECT_EQ(cad::benddiameter(seventeen), 130);
}

TEST_F(DrawingString, RoundedNinetyDegreeBend) {
    const datafiles::Barline line = BarlineBuilder().qty(1).size("#5").type("17");
    std::string s = "B003000901@C002000000@";
    cad::roundbends(s, line);
    ASSERT_EQ(cad::drawinglegcount(s), 3) << s;
    EXPECT_EQ(s.substr(6, 5), "0451@");
    EXPECT_EQ(s[11], 'X');
    EXPECT_EQ(s.substr(17, 5), "5451@");
    const int32_t t = 300 - cad::drawinglength(s, 1);
    EXPECT_GT(t, 0);
    EXPECT_EQ(200 - cad::drawinglength(s, 3), t);
    // Chord over radius (127 - 16) / 2 at 90 degrees: Int(78.49).
    EXPECT_EQ(cad::drawinglength(s, 2), 78);
    // A straight bar passes every step unchanged.
    std::string straight = "A030480000@";
    cad::cadsettings().cadopt101 = true;
    cad::preparedrawingstring(straight, BarlineBuilder().qty(1).size("#5"), 0, 0.625);
    EXPECT_EQ(straight, "A030480000@");
    // 135 degrees allows 2.5 bar diameters (40 mm for #5).
    std::string sharp = "B003001351@C002000000@";
    cad::roundbends(sharp, line);
    EXPECT_EQ(cad::drawinglength(sharp, 1), 260);
    EXPECT_EQ(cad::drawinglength(sharp, 3), 160);
}

TEST_F(DrawingString, ReversalsOverBendsAndSemicircles) {
    const datafiles::Barline line = BarlineBuilder().qty(1).size("#5").type("17");
    ASSERT_EQ(cad::benddiameter(line), 127);
    // An over-bend: a reversal and a return leg 6 mm and a bar diameter longer.
    std::string over = "B004004501@";
    cad::unfoldandsemicircles(over, line);
    EXPECT_EQ(over, "B004001801@B004222701@");

    // Two legs from "B", the first ending in a reversal: the end hook.
    std::string twoleg = "B003001801@C002000000@";
    cad::allowfor180turns(twoleg, line);
    EXPECT_EQ(twoleg, "B002361801@C002000000@");  // 63.5 rounds to 64
    cad::unfoldandsemicircles(twoleg, line);
    // 200 - 127 x 3.14159 / 4 = 100.26.
    EXPECT_EQ(twoleg, "B002360901@B001279901@C001000000@");

    // Three legs: the start semicircle; a short first leg becomes 50.
    std::string three = "B003001801@C002000901@D001000000@";
    cad::unfoldandsemicircles(three, line);
    EXPECT_EQ(three, "B002000901@B001279901@C002000901@D001000000@");
    std::string shortfirst = "B000501801@C002000901@D001000000@";
    cad::unfoldandsemicircles(shortfirst, line);
    EXPECT_EQ(shortfirst.substr(0, 11), "B000500901@");
    // A three-leg reversal shortens the next leg in the 180 allowance.
    std::string next = "B003001801@C002000901@D001000000@";
    cad::allowfor180turns(next, line);
    EXPECT_EQ(next, "B003001801@C001360901@D001000000@");
    // Chords and semicircles made before are kept as they are.
    std::string made = "B002360901@X000785451@C001279901@D001000000@";
    cad::unfoldandsemicircles(made, line);
    EXPECT_EQ(made, "B002360901@X000785451@C001279901@D001000000@");
    // A string of broken length changes nothing past its end.
    std::string broken = "B003001801@C0020";
    cad::allowfor180turns(broken, line);
    EXPECT_EQ(broken, "B002361801@C0020");
}

TEST_F(DrawingString, DiameterCorrectionByLetterSet) {
    struct Case {
        std::string type, before, after;
        double amount;
    };
    const std::vector<Case> cases = {
        {"17", "B003050901@C009140901@D003050000@", "B003050901@C008980901@D003050000@", 0.625},
        {"B17", "B003050901@C009140901@D003050000@", "B003050901@C009300901@D003050000@", 0.625},
        {"T1", "B000100901@C009140901@", "B000100901@C008980901@", 0.625},  // too short a B is passed over
        {"46A", "B003050901@C009140901@", "B003050901@C009140901@", 0.625},  // no set
        {"17", "B003050901@C009140901@", "B003050901@C009140901@", 0.0},
    };
    for (const Case& c : cases) {
        std::string s = c.before;
        cad::adjustlegfordiameter(s, c.type, c.amount);
        EXPECT_EQ(s, c.after) << c.type;
    }
    // Plan view keeps the string; 3D view of a flat bar without a reversal
    // only has its diameter corrected.
    std::string plan = "B003050901@C009140901@D003050000@";
    const datafiles::Barline seventeen = BarlineBuilder().qty(1).size("#5").type("17");
    cad::preparedrawingstring(plan, seventeen, 1, 0.625);
    EXPECT_EQ(plan, "B003050901@C009140901@D003050000@");
    std::string threed = plan;
    cad::preparedrawingstring(threed, seventeen, 3, 0.625);
    EXPECT_EQ(threed, "B003050901@C008980901@D003050000@");
    EXPECT_TRUE(cad::has180turn("B003001802@"));
    EXPECT_FALSE(cad::has180turn(plan));
}

TEST_F(DrawingString, SizeOutsideTheMaterialTableSoundsTheAlert) {
    std::string geometry = "left over";
    cad::barbendstring(BarlineBuilder().qty(1).size("#9").type("17").dim('B', 48).dim('C', 48), geometry);
    EXPECT_EQ(geometry, "");
    EXPECT_EQ(alerts(), 1u);
}

}  // namespace
