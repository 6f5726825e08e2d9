// A structure line entered with all its inputs 0, headless: the source line
// offered and checked, what is copied by code, a drawn panel picked, a
// stiffener's width, and the Panel ID asked last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/drawing/drawing.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/structureinit.h"
#include "functioncodes/engine/functionlines.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

const std::string crlf = "\r\n";

// Tests call initstructureline directly with a line number, without going through the grid.
// Answers and clicks are queued beforehand, because the call runs through all its questions before
// it returns.
class StructureInit : public testsupport::AppTest {
protected:
    // The detailing state is set up under the temporary root before the form is created on top of
    // it; TearDown takes them down in the opposite order.
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        screen = std::make_unique<detailing::CADfrmBarlst>();
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    // Refers into the form's list, so a reference kept across load() would dangle.
    Barline& line(int32_t i) { return screen->barlist()[static_cast<std::size_t>(i)]; }
    void load(std::vector<Barline> list) {
        list.insert(list.begin(), Barline{});
        for (std::size_t i = 1; i < list.size(); ++i) list[i].line = static_cast<int32_t>(i);
        screen->barlist() = list;
    }
    // A structure line with every input and dimension set from base.
    static Barline filled(const char* code, int32_t base, const char* panelid = "") {
        Barline b = BarlineBuilder().code(code);
        // Each value tells its own slot: with base 1000, input 46 is 1046 and dimension 5 is 1105.
        // A value copied to the wrong place, or from the wrong line, therefore shows at once.
        for (std::size_t i = 0; i <= 49; ++i) b.dfinputs[i] = base + static_cast<int32_t>(i);
        for (std::size_t i = 0; i <= 12; ++i) b.dim[i] = base + 100 + static_cast<int32_t>(i);
        // The Panel ID starts after 42 characters of the expanded comment, the same offset the
        // tests read it back from.
        std::string expanded(42, ' ');
        expanded += panelid;
        b.commentexpanded = expanded;
        return b;
    }
    static std::string offer(const char* code, int32_t k, bool panel) {
        const std::string kt = " " + std::to_string(k);
        std::string p = std::string("To Initialize this from the ") + code + " on line #" + kt + ", then" + crlf + crlf +
                        "Press Enter" + crlf + crlf + "(or change line # below to a different line # with " + code + ")";
        if (panel)
            p += crlf + crlf +
                 "To initialize the Panel width, length, and openings from a pre-drawn panel, add the letter P to the "
                 "right, example" +
                 kt + "P";
        return p;
    }
    void expectpanelid(const std::string& shown, const std::string& answer) {
        ui.expectinputbox(shown + crlf + crlf + "Enter the New Panel ID number below:",
                          "Enter New Panel ID number (6 characters maximum)", answer);
    }

    // Declared before the form so that it is destroyed after it.
    testsupport::TempRoot root{"C"};
    std::unique_ptr<detailing::CADfrmBarlst> screen;
};

TEST_F(StructureInit, ALineWithInputsIsLeftAlone) {
    // One input that is not 0, here input 3, is enough for the line to count as filled in.
    load({filled("PANL", 1000, "P1"), BarlineBuilder().code("PANL").dfinput(3, 7)});
    // A full copy, so the comparison after the call covers the whole line and not just its inputs.
    const Barline own = line(2);
    detailing::initstructureline(*screen, 2);
    EXPECT_EQ(line(2), own);  // and nothing asked
}

TEST_F(StructureInit, APanelOffersTheNearestPanelAboveAndChecksTheAnswer) {
    load({filled("PANL", 1000, "P1"), BarlineBuilder().qty(2).size("#5"), filled("PANL", 3000, "P3"),
          BarlineBuilder().code("PANL").dfinput(0, 55)});
    ui.inputboxdefaults.clear();
    ui.expectinputbox(offer("PANL", 3, true), "PANL Initialization", "4");
    ui.expectmsgbox("Line 4 is invalid. Please try again . . .", "Line 4 is Invalid", platform::vbOK);
    ui.expectinputbox(offer("PANL", 3, true), "PANL Initialization", "0");
    ui.expectmsgbox("Line 0 is invalid. Please try again . . .", "Line 0 is Invalid", platform::vbOK);
    ui.expectinputbox(offer("PANL", 3, true), "PANL Initialization", "2");
    ui.expectmsgbox("Line 2 does not contain a PANL function! Please try again . . .", "Line 2 is Not a PANL",
                    platform::vbOK);
    ui.expectinputbox(offer("PANL", 3, true), "PANL Initialization", "1");
    // Seven characters, one over the limit. The message shows the ID in capitals, and the question
    // is repeated with the copied ID unchanged.
    expectpanelid("The copied Panel ID number = P1", "abcdefg");
    ui.expectmsgbox("ABCDEFG has too many characters (6 characters maximum)" + crlf + crlf + "Please try again.",
                    "New Panel ID number", platform::vbOK);
    expectpanelid("The copied Panel ID number = P1", "p4");
    detailing::initstructureline(*screen, 4);
    ui.verify();
    EXPECT_EQ(ui.inputboxdefaults.front(), "3");
    const Barline& l = line(4);
    EXPECT_EQ(l.dfinputs[0], 55);  // input 0 is never copied
    EXPECT_EQ(l.dfinputs[1], 1001);
    EXPECT_EQ(l.dfinputs[46], 1046);
    EXPECT_EQ(l.dfinputs[47], 0);  // the link to the drawing
    EXPECT_EQ(l.dfinputs[49], 1049);
    EXPECT_EQ(l.dim[5], 1105);
    // The ID typed as p4 is stored in capitals and filled with blanks to six characters, replacing
    // the copied P1.
    EXPECT_EQ(l.commentexpanded.raw().substr(42, 6), "P4    ");
}

TEST_F(StructureInit, APanelFromTheDrawing) {
    // 1P copies line 1, then takes the picked panel in place of its dimensions.
    load({filled("PANL", 1000, "P1"), BarlineBuilder().code("PANL")});
    // The view and its queued click must be in place before the call, because the pick happens
    // inside it.
    testsupport::ScriptedView view;
    testsupport::openreleasedrawing(view).AddLightWeightPolyline({{0, 0}, {480, 0}, {480, 240}, {0, 240}}, true);
    // Zoomed with a margin of 10 around the 480 by 240 outline, so the edge to be clicked lies
    // within the view.
    view.ZoomWindow({-10, -10, 0}, {490, 250, 0});
    // The middle of the bottom edge; the prompt asks for an outer edge, not a point inside the
    // panel.
    view.click(240, 0);
    ui.expectinputbox(offer("PANL", 1, true), "PANL Initialization", "1p");
    ui.expectmsgbox("PANL successfully initialized" + crlf + crlf, "PANL successfully initialized", platform::vbOK);
    expectpanelid("The copied Panel ID number = P1", "P1");
    detailing::initstructureline(*screen, 2);
    ui.verify();
    EXPECT_TRUE(view.queueempty());
    EXPECT_EQ(view.prompts.back(), "Pick an outer edge of the pre-drawn PANEL");
    // The inputs hold four units to the drawing inch: 480 * 4 = 1920 for one side and 240 * 4 =
    // 960 for the other.
    EXPECT_EQ(line(2).dfinputs[1], 1920);  // 480 drawing inches
    EXPECT_EQ(line(2).dfinputs[2], 960);
    EXPECT_EQ(line(2).dfinputs[3], line(1).dfinputs[3]);
    EXPECT_EQ(line(2).dim[5], 0);
    // Both records of the pick must be empty afterwards, so that nothing picked here is carried
    // into a later command.
    EXPECT_EQ(app::state().cad.pickedentity, nullptr);
    EXPECT_TRUE(app::state().detailing.pickedstructure.empty());

    // The first panel of the list offers only the pick.
    load({BarlineBuilder().qty(1).size("#5"), BarlineBuilder().code("PANL")});
    // With no panel above, there is no line to copy, so a number such as 7 initializes nothing.
    // The Panel ID is still asked, and the empty answer leaves it empty.
    ui.expectinputbox(crlf + crlf +
                          "To initialize the Panel width, length, and openings from a pre-drawn panel, type the letter "
                          "P below",
                      "PANL Initialization", "7");
    expectpanelid("The Panel ID number is currently empty.", "");
    detailing::initstructureline(*screen, 2);
    ui.verify();
    EXPECT_TRUE(functioncodes::functioninputsempty(line(2)));
}

TEST_F(StructureInit, StiffenersAndBeams) {
    // A stiffener under a panel is sized from it.
    load({filled("PANL", 1000, "P1"), BarlineBuilder().code("STIF")});
    ui.expectinputbox("To Initialize this Stiffener from the panel on line # 1" + crlf +
                          "Enter the Stiffener width below, ex 2-0",
                      "Stiffener Initialization", "2-0");
    detailing::initstructureline(*screen, 2);
    ui.verify();
    // Input 49 stays 0 here, whereas a panel copied from a panel receives it.
    EXPECT_EQ(line(2).dfinputs[49], 0);
    // The expanded comment comes over whole, with the source's Panel ID in it, and no new ID is
    // asked for.
    EXPECT_EQ(line(2).commentexpanded, line(1).commentexpanded);
    EXPECT_EQ(line(2).dim[3], 0);

    // A width that is no length copies nothing.
    load({filled("PANL", 1000, "P1"), BarlineBuilder().code("STIF")});
    ui.expectinputbox("To Initialize this Stiffener from the panel on line # 1" + crlf +
                          "Enter the Stiffener width below, ex 2-0",
                      "Stiffener Initialization", "");
    // The empty width ends the call before the comment is copied, which is why a blank comment
    // shows that nothing was taken over.
    detailing::initstructureline(*screen, 2);
    ui.verify();
    EXPECT_TRUE(line(2).commentexpanded.isblank());

    // A beam takes the inputs and dimensions of the beam it names.
    load({filled("BEAM", 2000), BarlineBuilder().qty(1).size("#5"), BarlineBuilder().code("BEAM")});
    ui.expectinputbox(offer("BEAM", 1, false), "BEAM Initialization", "1");
    detailing::initstructureline(*screen, 3);
    ui.verify();
    EXPECT_EQ(line(3).dfinputs[0], 0);
    // Inputs 0 and 49 stay 0 while 48 is copied as 2000 + 48. The dimensions are copied up to the
    // last one, 2000 + 100 + 12 = 2112.
    EXPECT_EQ(line(3).dfinputs[48], 2048);
    EXPECT_EQ(line(3).dfinputs[49], 0);
    EXPECT_EQ(line(3).dim[12], 2112);

    // Enter on an empty answer copies nothing.
    load({filled("BEAM", 2000), BarlineBuilder().code("BEAM")});
    ui.expectinputbox(offer("BEAM", 1, false), "BEAM Initialization", "");
    detailing::initstructureline(*screen, 2);
    ui.verify();
    EXPECT_TRUE(functioncodes::functioninputsempty(line(2)));
}

}  // namespace
