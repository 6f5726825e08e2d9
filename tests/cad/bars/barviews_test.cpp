// Choosing the view a bar is drawn in, the plan strings of 3D types and
// the direction of the first leg.
#include "cad/bars/barviews.h"

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "cad/bars/drawnrecording.h"
#include "cad/preferences/cadsettings.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using app::state;
using testsupport::BarlineBuilder;

// Checks how the view of a bar is settled before it is drawn, and the strings and angles that
// follow from it. cad::viewquestion builds the prompt and title, cad::viewanswer reads the reply
// against that title, and cad::choosebarview joins the two with the preferences and the record of
// an earlier drawing. Views are numbered 0 for section, 1 and 2 for plan with the first hook as +
// or -, and 3 for 3D. The plan strings and start angles are tested on their own, without a
// question.
class BarViews : public testsupport::AppTest {};

TEST_F(BarViews, QuestionTextsAndTitles) {
    std::string prompt, title;
    cad::viewquestion("17", false, 0, false, prompt, title);
    EXPECT_EQ(prompt, "SECTION VIEW, press ENTER or click OKAY\r\n\r\n\r\n3D VIEW, enter either * or 3\r\n\r\n");
    EXPECT_EQ(title, "Draw bar in SECTION VIEW or 3D?");
    // The second argument true brings the plan choices even with a plan length of 0, as the third
    // argument is here. The section view stays in the title but has no line in the prompt.
    cad::viewquestion("2a", true, 0, false, prompt, title);
    EXPECT_EQ(title, "Draw bar in SECTION VIEW or PLAN VIEW or 3D?");
    EXPECT_EQ(prompt,
              "3D VIEW, enter either * or 3\r\n\r\nPLAN VIEW, showing first hook as +, enter either + or 1\r\n\r\n"
              "PLAN VIEW, showing first hook as -, enter either - or 2\r\n\r\n");
    cad::viewquestion("26", true, 0, true, prompt, title);
    EXPECT_EQ(title, "Draw bar in 3D or PLAN VIEW?");
    EXPECT_EQ(prompt, "3D VIEW, enter either * or 3\r\n\r\nFor a PLAN VIEW for this 3D bar, enter 1\r\n\r\n");
    // Here a plan length of 900 brings in the plan choices, and the true after it makes ENTER mean
    // the 3D view instead of the section view.
    cad::viewquestion("1", false, 900, true, prompt, title);
    EXPECT_EQ(title, "Draw bar in SECTION VIEW or PLAN VIEW or 3D?");
    // Finding the text at position 0 means the prompt starts with it; what follows is not
    // compared.
    EXPECT_EQ(prompt.rfind("3D VIEW, press ENTER or click OKAY\r\n\r\n\r\nPLAN VIEW, showing first hook as +", 0), 0u);

    // Answers: later tests win; the section-or-3D question reads only * and 3.
    const std::string section = "Draw bar in SECTION VIEW or 3D?";
    const std::string plan = "Draw bar in SECTION VIEW or PLAN VIEW or 3D?";
    // The title decides what an answer can mean: 1 is a plan view only where plan views are
    // offered, and here it falls back to section. Blanks around an answer are ignored, and an
    // unknown or empty one gives section.
    EXPECT_EQ(cad::viewanswer("1", section), 0);
    EXPECT_EQ(cad::viewanswer(" * ", section), 3);
    EXPECT_EQ(cad::viewanswer("+", plan), 1);
    EXPECT_EQ(cad::viewanswer("2", plan), 2);
    EXPECT_EQ(cad::viewanswer("x", plan), 0);
    EXPECT_EQ(cad::viewanswer("", plan), 0);
}

TEST_F(BarViews, AskedStoredOrSection) {
    // A straight bar: no plan length.
    const datafiles::Barline flat = BarlineBuilder().qty(1).size("#5").taglen(480).callno(4);
    ui.expectinputboxtitled("Draw bar in SECTION VIEW or 3D?", "1");
    EXPECT_EQ(cad::choosebarview(flat, true, false, false).view, 0);
    // With 3D on the default is "3" (Enter takes it).
    state().detailing.threedview = true;
    ui.expectinputboxtitled("Draw bar in SECTION VIEW or 3D?", "3");
    EXPECT_EQ(cad::choosebarview(flat, true, false, false).view, 3);
    // One default is noted for each question asked so far: empty while 3D was off, then 3.
    EXPECT_EQ(ui.inputboxdefaults, (std::vector<std::string>{"", "3"}));
    // Record with reuse: the stored view, nothing asked.
    cad::recorddrawnbar(4, 90, 0, 0, 2);
    EXPECT_EQ(cad::choosebarview(flat, true, true, true).view, 2);
    // Not allowed to ask, or line 136 "N": section.
    EXPECT_EQ(cad::choosebarview(flat, false, false, false).view, 0);
    // A bent bar seen in plan: "+" is plan view with the first hook +.
    const datafiles::Barline bent = BarlineBuilder().qty(1).size("#5").type("17").dim('B', 48).dim('C', 144).dim(
        'D', 48);
    ui.expectinputboxtitled("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "+");
    const cad::Barview plan = cad::choosebarview(bent, true, false, false);
    EXPECT_EQ(plan.view, 1);
    EXPECT_GT(plan.planlength, 0);
    // Asking is allowed and 3D is still on, but with this option off no question comes and the
    // view is section.
    cad::cadsettings().cadopt136 = false;
    EXPECT_EQ(cad::choosebarview(flat, true, false, false).view, 0);
}

TEST_F(BarViews, PlanStringsOfThreeDimensionalTypes) {
    state().core.lengthimperial = true;
    const datafiles::Barline t26 = BarlineBuilder().qty(1).size("#5").type("26").dim('B', 48).dim('F', 24);
    // The plan length 1000 becomes the D leg. B is 48 quarter inches, 304.8 mm, written as 304,
    // and F is 152.4 mm, written as 152: the fraction is dropped, not rounded. Views 1 and 2 give
    // this type the same string.
    EXPECT_EQ(cad::planviewstring(t26, 1, 1000), "B003042701@D010000901@F001520000@");
    EXPECT_EQ(cad::planviewstring(t26, 2, 1000), "B003042701@D010000901@F001520000@");
    const datafiles::Barline t2a = BarlineBuilder().qty(1).size("#5").type("2A").dim('A', 48);
    // For this type the view does matter: the plan length 500 comes first, then a turn of 270
    // degrees for view 1 or 90 for view 2 into the hook A.
    EXPECT_EQ(cad::planviewstring(t2a, 1, 500), "B005002701@A003040000@");
    EXPECT_EQ(cad::planviewstring(t2a, 2, 500), "B005000901@A003040000@");
    EXPECT_EQ(cad::planviewstring(BarlineBuilder().qty(1).size("#5").type("SPR"), 1, 500), "");
}

TEST_F(BarViews, StartAngleRowsInOrder) {
    struct Case {
        const char* type;
        const char* s;
        double angle;
    };
    const std::vector<Case> cases = {
        {"S5", "B003000901@", 270},  {"S5", "A003000901@", 180},  {"14", "B003000901@", 335},
        {"14", "A003000901@", 270},  {"17", "B003000901@", 270},  {"17", "C003000901@", 0},
        {"T12", "B003000451@", 315}, {"T12", "A003000301@C001000601@", 270},
        {"7", "B003000301@C001000601@D001000401@", -30}, {"7", "A003000301@C001000601@D001000401@", 140},
        {"1", "a003000901@", 180},   {"1", "B003000901@", 0},     {"XYZ", "A003000901@", 0},
        {"S21", "A003000901@", 0},
    };
    // The angle depends on both the type and the leg the string starts with: type 17 gives 270
    // from B but 0 from C, and an unknown type gives 0. Angles are compared as returned, so the
    // -30 of type 7 must not be turned into 330.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(cad::startangle(c.type, c.s), c.angle) << c.type << " " << c.s;
}

}  // namespace
