// The callout text of a bar line under the callout choices and the CAD
// preferences that shape it, and the commas kept as backquotes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/language/text.h"
#include "app/state/state.h"
#include "bending/weights/linetotals.h"
#include "cad/callouts/text/calloutlinetext.h"
#include "cad/preferences/cadsettings.h"
#include "calloutjob.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// The fixture's 1230 is in quarter inches: 1230 / 4 = 307.5 inches, or 25 feet 7 1/2. The half is
// the cadopt007 character, with "%%" before it because CalloutJob turns intellicad on.
const std::string half = "25-07%%\xBD";

class CalloutLineText : public testsupport::CalloutJob {
protected:
    // Straight #5, 12 bars, 25-07 1/2.
    static BarlineBuilder straight() { return BarlineBuilder().qty(12).size("5").taglen(1230); }
    // 480 quarter inches are 120 inches, 10-00. A bent bar's text leaves its length out, except in
    // the style 4 cases with cadopt113, where the 10-00 shows.
    static BarlineBuilder bent() { return BarlineBuilder().qty(8).size("5").type("17").mark("5A1").taglen(480); }
    static app::State& s() { return app::state(); }
    static cad::Cadsettings& c() { return cad::cadsettings(); }
    // The column alone doesn't bring REQ into the text: callouttext must also be called with
    // singlereq false, as the REQ cases show.
    static void showreq() { s().cad.reqcolumn = true; }
};

// The line and the options are kept as functions, not values, so that they run after the loop's
// SetUp and act on the state which that case will use.
struct Case {
    const char* name;
    std::function<Barline()> line;
    std::function<void()> options;
    std::string text;
    // True leaves REQ out of the text even with the REQ column on: REQ 2 gives "12 #5 x ..." where
    // false gives "(x2) 12 #5 x ...".
    bool singlereq = true;
    // The least width of the quantity, filled with blanks on the left: 5 at width 3 becomes "  5".
    int qtywidth = 1;
    // Gives the length in the other unit system: 307.5 inches x 25.4 = 7810.5, shown as 7810
    // without a unit.
    bool otherunits = false;
};

// Most cases change one choice against the plain "12 #5 x 25-07 1/2" or "8 MK5A1", so a failure
// points at the choice named. The combined cases pin the order of the parts, such as TIMES before
// REQ in "3x 2x 12 #5".
TEST_F(CalloutLineText, TextsOfImperialLines) {
    auto none = [] {};
    auto reqshown = [] { showreq(); };
    const Case cases[] = {
        {"straight", [] { return straight(); }, none, "12 #5 x " + half},
        {"coated", [] { return straight().ep("EP"); }, none, "12 #5E x " + half},
        {"whole feet", [] { return straight().taglen(1200); }, none, "12 #5 x 25-00"},
        {"no length", [] { return straight().taglen(0); }, none, "12 #5"},
        {"blank size", [] { return straight().size(""); }, none, "12  x " + half},
        {"bent", [] { return bent(); }, none, "8 MK5A1"},
        {"bent, line 30", [] { return bent(); }, [] { c().cadopt030 = true; }, "8 MK 5A1"},
        {"bent, line 10 N", [] { return bent(); }, [] { c().cadopt010 = false; }, "8 5A1"},
        {"bent, line 10 N, line 55", [] { return bent(); }, [] { c().cadopt010 = false; c().cadopt055 = true; },
         "8 MK5A1"},
        {"bent without mark", [] { return bent().mark(""); }, none, "8 MK"},
        {"straight with a mark", [] { return straight().mark("5B2"); }, none, "12 MK5B2"},
        {"REQ 2", [] { return straight().req(2); }, reqshown, "(x2) 12 #5 x " + half, false},
        {"REQ 2 without the REQ column", [] { return straight().req(2); }, none, "12 #5 x " + half, false},
        {"REQ 2, one REQ in the callout", [] { return straight().req(2); }, reqshown, "12 #5 x " + half, true},
        {"REQ 2, style 2", [] { return straight().req(2); }, [] { showreq(); c().cadopt013 = 2; },
         "2x 12 #5 x " + half, false},
        {"REQ 1, style 3", [] { return straight().req(1); }, [] { showreq(); c().cadopt013 = 3; },
         "12 #5 x " + half, false},
        {"REQ 0, style 0", [] { return straight().req(0); }, reqshown, "(x1) 12 #5 x " + half, false},
        {"TIMES 3", [] { return straight().times(3); }, [] { s().cad.callouttimes = true; }, "3x 12 #5 x " + half},
        {"TIMES 3 unchosen", [] { return straight().times(3); }, none, "12 #5 x " + half},
        {"TIMES 3, REQ 2", [] { return straight().times(3).req(2); }, [] { showreq(); s().cad.callouttimes = true; },
         "3x 2x 12 #5 x " + half, false},
        {"quantity width 3", [] { return straight().qty(5); }, none, "  5 #5 x " + half, true, 3},
        {"label", [] { return straight().detlabel("A1"); }, [] { s().settings.opt130 = true; },
         "(A1) 12 #5 x " + half},
        {"blank label", [] { return straight(); }, [] { s().settings.opt130 = true; }, "12 #5 x " + half},
        {"line 51", [] { return straight(); }, [] { c().cadopt051 = true; }, "12-#5 x " + half},
        {"line 57", [] { return straight(); }, [] { c().cadopt057 = true; }, "12#5x" + half},
        {"lines 57 and 59", [] { return straight(); }, [] { c().cadopt057 = c().cadopt059 = true; }, "12#5 " + half},
        {"line 59", [] { return straight(); }, [] { c().cadopt059 = true; }, "12 #5  " + half},
        {"style 4, bent", [] { return bent(); }, [] { c().cadopt013 = 4; }, "8 #5x MK5A1"},
        {"style 4 and line 113", [] { return bent(); }, [] { c().cadopt013 = 4; c().cadopt113 = true; },
         "8 #5x x x 10-00x MK5A1"},
        {"style 4, lines 113, 57, 59", [] { return bent(); },
         [] { c().cadopt013 = 4; c().cadopt113 = c().cadopt057 = c().cadopt059 = true; }, "8#5 x 10-00 MK5A1"},
        {"line 64, coated", [] { return straight().ep("EP"); }, [] { c().cadopt064 = true; }, "12 #5[*] x " + half},
        {"line 66", [] { return straight(); }, [] { c().cadopt066 = true; }, "12 #5[16m] x " + half},
        {"note", [] { return straight().note("AT WALL, TYP"); }, [] { s().cad.calloutnotes = true; },
         "12 #5 x " + half + " AT WALL` TYP"},
        {"note, line 30", [] { return straight().note("AT WALL"); },
         [] { s().cad.calloutnotes = true; c().cadopt030 = true; }, "12 #5 x " + half + "  AT WALL"},
        {"note unchosen", [] { return straight().note("AT WALL"); }, none, "12 #5 x " + half},
        {"quantity 0, note", [] { return straight().qty(0).note("AT WALL, TYP"); },
         [] { s().cad.calloutnotes = true; }, "AT WALL` TYP"},
        {"millimetres", [] { return straight(); }, none, "12 #5 x 7810", true, 1, true},
        {"mesh", [] { return BarlineBuilder().qty(3).size("6X6W"); }, none, "3 6X6W"},
        {"accessory", [] { return BarlineBuilder().qty(10).size("CHAIR"); }, none, "10 Pcs CHAIR 3IN"},
        {"accessory coated", [] { return BarlineBuilder().qty(10).size("CHAIR").ep("GA"); }, none,
         "10 Pcs CHAIR 3ING"},
    };
    // SetUp and TearDown run by hand round each case, because an option such as cadopt013 = 4
    // would otherwise stay on for the cases after it. The options follow SetUp, since that writes
    // preferences itself.
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        SetUp();
        t.options();
        // The line needs a variable of its own: callouttext can write to it, as the test of a zero
        // REQ below shows.
        Barline line = t.line();
        EXPECT_EQ(cad::callouttext(line, t.otherunits, t.singlereq, t.qtywidth), t.text);
        TearDown();
    }
}

// callouttext changes its line here: when REQ is to be shown, a REQ of 0 is printed as 1 and also
// stored as 1.
TEST_F(CalloutLineText, ShownREQOfZeroBecomesOne) {
    s().cad.reqcolumn = true;
    Barline line = straight().req(0);
    // With singlereq true REQ stays out of the text, so the 0 in the line is left alone even
    // though the column is on.
    cad::callouttext(line, false, true, 1);
    EXPECT_EQ(line.req, 0);
    cad::callouttext(line, false, false, 1);
    EXPECT_EQ(line.req, 1);
}

// With calloutcomments on, the text is commentexpanded, filled with blanks, and the note is not
// added although calloutnotes is on too.
TEST_F(CalloutLineText, CommentLineGivesItsWholeComment) {
    s().cad.calloutcomments = true;
    s().cad.calloutnotes = true;
    Barline line = BarlineBuilder().note("NOTE");
    line.commentexpanded = "SEE DETAIL 5, SHEET 2";
    const std::string text = cad::callouttext(line, false, true, 1);
    // The comment has 21 characters, its comma turned into a backquote, and 29 blanks bring it to
    // 50.
    EXPECT_EQ(text, "SEE DETAIL 5` SHEET 2" + std::string(29, ' '));
    // Without calloutcomments the same line falls back to its note, which comes without the
    // filling blanks.
    s().cad.calloutcomments = false;
    EXPECT_EQ(cad::callouttext(line, false, true, 1), "NOTE");
}

// In this job taglen is in millimetres. 7810 / 25.4 is about 307.48 inches: the bracket gives it
// in whole inches as 25-08, while the text in the other units gives 25-07 1/2. The spacing of 300
// is about 11.8 inches, shown as 12" or 1-00.
TEST_F(CalloutLineText, MetricJobWithImperialEquivalents) {
    job('S', 'M');
    c().cadopt062 = true;
    s().cad.calloutnotes = true;
    Barline line = BarlineBuilder().qty(12).size("16").taglen(7810).note("@300 EW");
    EXPECT_EQ(cad::callouttext(line, false, true, 1), "12 #16[5] x 7810[25-08] @300[12\"] EW");
    // With a blank after the @ and a unit after the number, the bracket still goes behind the
    // whole spacing, after "mm".
    line.comment = "@ 300mm";
    EXPECT_EQ(cad::callouttext(line, false, true, 1), "12 #16[5] x 7810[25-08] @ 300mm[12\"]");
    // In feet and inches: no brackets after the length or in the note; the
    // spacing itself is converted.
    line.comment = "@300 EW";
    EXPECT_EQ(cad::callouttext(line, true, true, 1), "12 #16[5] x 25-07%%\xBD @1-00 EW");
}

// The single line form keeps the commas that callouttext turns into backquotes. For an accessory
// it puts REQ before TIMES without blanks, "2x3x", where callouttext writes "3x 2x ".
TEST_F(CalloutLineText, SingleLineTexts) {
    s().cad.calloutnotes = true;
    Barline line = straight().note("AT WALL, TYP");
    EXPECT_EQ(cad::singlelinecallouttext(line, false, true, 1), "12 #5 x " + half + " AT WALL, TYP");
    // An empty note must not leave its separating blank at the end of the text.
    line.comment = "";
    EXPECT_EQ(cad::singlelinecallouttext(line, false, true, 1), "12 #5 x " + half);

    s().cad.callouttimes = true;
    Barline acc = BarlineBuilder().qty(6).size("ACC").req(2).times(3).note("TIED, EA");
    acc.accunits = "PCS";
    acc.accdesc = "CHAIRS, 3IN";
    // The expected text is built from the summary itself, so the test doesn't depend on how the
    // weights are worded.
    std::string summary = bending::accessoryweightsummary(acc, true, true, false);
    // The heading is 13 characters long with its blank. If it were not there, the erase below
    // would cut into the summary, so the test stops here.
    ASSERT_EQ(summary.rfind("Accessories: ", 0), 0u);
    summary.erase(0, 13);
    EXPECT_EQ(cad::singlelinecallouttext(acc, false, true, 1), "2x3x" + summary + " TIED, EA");
}

// Each comma becomes one backquote, so two in a row stay two and empty places between them survive
// the way there and back. The fraction character passes unchanged.
TEST_F(CalloutLineText, CommasTravelAsBackquotes) {
    EXPECT_EQ(cad::commatotick("A,B,,C"), "A`B``C");
    EXPECT_EQ(cad::ticktocomma("A`B``C"), "A,B,,C");
    EXPECT_EQ(cad::ticktocomma(cad::commatotick("1,000 \xBD")), "1,000 \xBD");
}

}  // namespace
