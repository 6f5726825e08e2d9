// The structure of a function line picked or placed in the drawing: what is
// asked in draw and pick mode, the rotation question, the retries after a
// miss, the insertion point, and the size rewritten from the label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/picks/picksource.h"
#include "cad/picks/structurepick.h"
#include "picktest.h"
#include "platform/forms/ui.h"
#include "support/barlinebuilder.h"

namespace {

const std::string crlf = "\r\n";
const std::string rotation =
    "Enter the Rotation Angle for this Structure: " + crlf + "(Must be between 0 and (+ or -) 359.99)";

class StructurePick : public testsupport::PickTest {
protected:
    // Line 1 of the list has the code and size; the suffix goes to pickedstructure.
    void pick(const std::string& code, const std::string& suffix, const std::string& label, bool entitymode = false,
              const std::string& prompt = "") {
        lines = {datafiles::Barline{}, testsupport::BarlineBuilder().code(code).size("#4")};
        app::state().detailing.pickedstructure = suffix;
        app::state().cad.pickedentity = nullptr;
        cad::pickstructure(lines, screen, 1, label, true, entitymode, prompt);
    }
    std::string size() const { return lines[1].szgr.text(); }
    std::vector<datafiles::Barline> lines;
};

TEST_P(StructurePick, NothingWithoutASuffix) {
    pick("LINE", "", "5P");
    EXPECT_EQ(view.picks, 0);
    EXPECT_EQ(size(), "#4");
}

TEST_P(StructurePick, DrawModeRotationAndInsertionPoint) {
    auto& st = app::state();
    // Beyond 359.99 is asked again; -359.99 is taken.
    ui.expectinputbox(rotation, "Rotation", "400").expectinputbox(rotation, "Rotation", "-359.99");
    view.click(100, 50);
    pick("LINE", "D", "5D");
    EXPECT_DOUBLE_EQ(st.cad.pickedrotation, -359.99);
    ASSERT_TRUE(st.cad.pickedentity);
    EXPECT_EQ(st.cad.pickedpointx, 100);
    EXPECT_EQ(view.prompts.back(), "Pick the Lower Left Point of this Structure");
    EXPECT_FALSE(screenshowedatapick());
    EXPECT_TRUE(screen.visible());
    EXPECT_EQ(size(), "5");
    // AutoCAD marks the point with a point entity; IntelliCAD keeps a point object.
    EXPECT_EQ(doc->modelspace().size(), intellicad() ? 0u : 1u);
    EXPECT_EQ(st.cad.pickedentity->ispoint(), intellicad());
    double x = 0, y = 0;
    st.cad.pickedentity->GetBoundingBox(x, y, x, y);
    EXPECT_EQ(y, 50);

    // A cancelled rotation is 0; a cancelled point pick adds nothing.
    ui.expectinputbox(rotation, "Rotation", "");
    view.esc();
    pick("GRID", "DD", "");
    EXPECT_EQ(st.cad.pickedrotation, 0);
    EXPECT_FALSE(st.cad.pickedentity);
    EXPECT_EQ(doc->modelspace().size(), intellicad() ? 0u : 1u);

    // The families drawn unrotated ask nothing and keep their size.
    st.cad.pickedrotation = 45;
    view.click(10, 10);
    pick("COLM", "D", "5D");
    EXPECT_EQ(st.cad.pickedrotation, 0);
    EXPECT_EQ(size(), "#4");
    view.click(10, 10);
    pick("CIRC", "D", "");
    EXPECT_EQ(view.prompts.back(), "Pick the Center Point of the Circle");
}

TEST_P(StructurePick, PickModeAndItsRetries) {
    auto& st = app::state();
    platform::Entity* outline = doc->AddLightWeightPolyline({{0, 0}, {480, 0}, {480, 240}, {0, 240}}, true);
    view.click(240, 1);
    pick("LINE", "P", "5P");
    ASSERT_TRUE(st.cad.pickedentity);
    EXPECT_EQ(st.cad.pickedentity->Handle(), outline->handle());
    EXPECT_EQ(st.cad.pickedpointx, 240);
    EXPECT_EQ(size(), "5");
    EXPECT_EQ(view.prompts.back(), "Pick the Length");
    EXPECT_EQ(view.promptline(), "AcDbPolyline was just Picked - Thank You!");

    // A miss asks again until Yes gives way to a pick; No ends it as a miss.
    ui.expectmsgbox("MESH polyline not selected. Try again to pick?", "Pick MESH Polyline", platform::vbYes);
    view.click(300, 300).click(480, 100);
    pick("MESH", "P", "");
    EXPECT_TRUE(st.cad.pickedentity);
    EXPECT_EQ(view.prompts.back(), "Pick the Structure for MESH");

    ui.expectmsgbox("RANG entity not selected. Try again to pick?", "Pick Range Entity", platform::vbNo);
    view.esc();
    pick("RANG", "P", "");
    EXPECT_FALSE(st.cad.pickedentity);

    // The openings of a range: the caller's prompt, asked with the sounds.
    const std::string opening = "Opening 1 Pick next Opening to ignore (bars run thru)";
    ui.expectmsgbox("No opening selected! " + crlf + crlf + opening + crlf + crlf + "Try again to pick?", opening,
                    platform::vbNo);
    ui.clearshown();
    view.rightclick();
    pick("RANG", "P", "", false, opening);
    EXPECT_EQ(view.prompts.back(), opening);
    EXPECT_EQ(ui.sounds().size(), 2u);

    // In entity mode every family may leave after a miss.
    ui.expectmsgbox("Pre-drawn PANL not selected. Try again to pick?", "Pick PANL Polyline", platform::vbNo);
    ui.expectmsgbox("Entity not selected. Try again to pick?", "Pick Entity", platform::vbNo);
    view.esc().esc();
    pick("PANL", "", "", true);
    pick("CIRC", "", "", true);
    EXPECT_FALSE(st.cad.pickedentity);
}

TEST_P(StructurePick, TheLengthPickOffersTwoPoints) {
    auto& st = app::state();
    st.detailing.pickedstructure = "P";
    std::vector<datafiles::Barline> none;
    ui.expectmsgbox("Entity not selected. Try again to pick?" + crlf + crlf + "(If you want to pick 2 points, click NO)",
                    "Pick Entity", platform::vbNo);
    view.click(300, 300);
    cad::pickstructure(none, screen, 0, "5P", true, false, "");
    EXPECT_FALSE(st.cad.pickedentity);
    EXPECT_EQ(view.prompts.back(),
              "Pick either a Line, or an Arc or Circle, or LwPolyline or Polyline (Straight or Arc) - (for 2 points, "
              "left click on nothing)");
}

PICKS_BOTH_PROGRAMS(StructurePick);

}  // namespace
