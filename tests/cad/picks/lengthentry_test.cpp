// Typed lengths read through the length entry, and "--", which opens the
// length calculator beside the calling screen, seeded with a length picked
// in the drawing on Yes; the picked-structure state comes back as it was.
#include "cad/picks/lengthcalculator.h"

#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "cad/picks/picksource.h"
#include "picktest.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "tools/calculators/calculators.h"
#include "tools/calculators/lengthcalculatorform.h"

namespace {

// Checks how text becomes a length: lengthcalccad reads typed forms, and "--" makes
// lengthcalculatorentry ask about a pick and then show the calculator form. Message answers, form
// handlers and clicks are queued before the call, because the entry routine runs the whole
// dialogue before it returns. Imperial lengths count quarter inches, 48 to the foot; metric ones
// count millimetres. The tests share the application state, so each sets the length mode it
// depends on.
class LengthEntry : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The calculator's data outlives its form, so a total left by one test could otherwise
        // reach the next.
        tools::lencalc() = {};
    }
    platform::Form screen{"CADfrmBarlst"};
};

TEST_F(LengthEntry, TypedLengths) {
    auto& st = app::state();
    // 25-072 is 25 ft, 7 in and 2 quarters: 1200 + 28 + 2 = 1230. Without decimal feet 25.5 means
    // 25 ft 5 in, 1220; with them it is 25.5 * 48 = 1224. SQ100 gives the side of a 100 sq ft
    // square, 10 ft or 480. 44739243 ft is the first whole foot count to pass the signed 32-bit
    // limit, at 2147483664 quarters.
    struct Case {
        const char* text;
        bool imperial;
        bool decimalfeet;
        int32_t length;
    } cases[] = {
        {"25-072", true, false, 1230}, {"25-7", true, false, 1228}, {"25", true, false, 1200},
        {"25.5", true, false, 1220},   {"25.5", true, true, 1224},  {"SQ100", true, false, 480},
        {"1E3", true, false, 0},       {"1d3", false, false, 0},    {"2500", false, false, 2500},
        {"2.5", false, false, 2500},   {"", true, false, 0},        {"abc", true, false, 0},
        // Past the 32-bit range: 0, never a wrapped value.
        {"99999999999", true, false, 0}, {"50000000", true, false, 0}, {"3000000000", false, false, 0},
        {"44739243-00", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        st.settings.decimalfeet = c.decimalfeet;
        std::string text = c.text;
        EXPECT_EQ(cad::lengthcalccad(screen, text, c.imperial), c.length);
    }
    // The job's length mode decides for the entry routine.
    st.core.lengthimperial = false;
    // Both calls share this string, so the second result also shows that a typed length is left in
    // place; "--" is cleared instead.
    std::string text = "2500";
    EXPECT_EQ(cad::lengthcalculatorentry(screen, text), 2500);
    st.core.lengthimperial = true;
    EXPECT_EQ(cad::lengthcalculatorentry(screen, text), 2500 * 48);
}

TEST_F(LengthEntry, CalculatorWithoutAPick) {
    auto& st = app::state();
    st.core.lengthimperial = true;
    screen.Move(1500, 900, 9000, 6000);
    st.detailing.pickedstructure = "PD";
    bool openwhileshown = false;
    ui.expectmsgbox("Pick Length from CAD Drawing?", "Length Calculator", platform::vbNo);
    ui.onmodal("frmLencalc", [&](platform::Form& form) {
        auto& f = dynamic_cast<tools::frmLencalc&>(form);
        // Has to be read inside the handler, since the flag is false again once the entry routine
        // returns.
        openwhileshown = tools::lengthcalculatoropen();
        EXPECT_EQ(f.top(), 900 + 1008);
        EXPECT_EQ(f.left(), 1500 + 4968);
        EXPECT_EQ(f.txtLength.text(), "");
        f.txtLength.userfocus();
        f.txtLength.usertype("10-00");
        f.txtFactor.userfocus();
        f.txtFactor.usertype("1.33");
        f.cmdClose.userclick();
    });
    std::string text = " --";
    // 10-00 is 480 quarters, and 480 * 1.33 = 638.4 comes back as 638.
    EXPECT_EQ(cad::lengthcalculatorentry(screen, text), 638);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(openwhileshown);
    EXPECT_FALSE(tools::lengthcalculatoropen());
    EXPECT_EQ(st.detailing.pickedstructure, "PD");

    // A negative total hands back 0.
    ui.expectmsgbox("Pick Length from CAD Drawing?", "Length Calculator", platform::vbNo);
    ui.onmodal("frmLencalc", [](platform::Form& form) {
        auto& f = dynamic_cast<tools::frmLencalc&>(form);
        f.txtLength.userfocus();
        f.txtLength.usertype("1-00");
        f.txtClr1.userfocus();
        f.txtClr1.usertype("2-00");
        f.cmdClose.userclick();
    });
    text = "--";
    EXPECT_EQ(cad::lengthcalculatorentry(screen, text), 0);
    // 48 less the clearance of 96 is -48: the shared data keeps the signed total although the
    // caller receives 0.
    EXPECT_EQ(tools::lencalc().lencalcresult, -48);
}

using LengthPick = testsupport::PickTest;

TEST_P(LengthPick, CalculatorStartsFromAPickedLength) {
    auto& st = app::state();
    st.core.lengthimperial = true;
    doc->AddLine({0, 100, 0}, {120, 100, 0});
    auto kept = cad::Pickentity::point(5, 6);
    st.cad.pickedentity = kept;
    st.detailing.pickedstructure = "DD";
    std::string seen;
    ui.expectmsgbox("Pick Length from CAD Drawing?", "Length Calculator", platform::vbYes);
    ui.onmodal("frmLencalc", [&](platform::Form& form) {
        auto& f = dynamic_cast<tools::frmLencalc&>(form);
        seen = f.txtLength.text();
        // Focus already waits on the first clearance, which is why the typing below needs no
        // userfocus.
        EXPECT_EQ(f.activeControl(), &f.txtClr1);
        f.txtClr1.usertype("0-06");
        f.cmdClose.userclick();
    });
    view.click(60, 100);
    std::string text = "--";
    // The picked line is 120 in, 480 quarters; less 6 in, 24 quarters, that leaves 456.
    EXPECT_EQ(cad::lengthcalculatorentry(screen, text), 456);
    EXPECT_EQ(seen, "10-00");
    EXPECT_EQ(st.cad.pickedentity, kept);
    EXPECT_EQ(st.detailing.pickedstructure, "DD");

    // A pick that ends opens the calculator empty.
    ui.expectmsgbox("Pick Length from CAD Drawing?", "Length Calculator", platform::vbYes);
    ui.expectmsgbox("Entity not selected. Try again to pick?\r\n\r\n(If you want to pick 2 points, click NO)",
                    "Pick Entity", platform::vbNo);
    ui.onmodal("frmLencalc", [&](platform::Form& form) {
        auto& f = dynamic_cast<tools::frmLencalc&>(form);
        seen = f.txtLength.text();
        f.cmdClose.userclick();
    });
    view.esc().esc();  // no entity, then no first point
    text = "--";
    EXPECT_EQ(cad::lengthcalculatorentry(screen, text), 0);
    EXPECT_EQ(seen, "");
}

PICKS_BOTH_PROGRAMS(LengthPick);

}  // namespace
