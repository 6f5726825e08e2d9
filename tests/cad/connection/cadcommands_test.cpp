// Commands, regeneration, prompts and system variables of the open
// drawing, under both CAD programs.
#include "cad/connection/cadcommands.h"

#include <gtest/gtest.h>

#include "cad/entities/cadentitytest.h"
#include "support/scriptedview.h"

namespace {

// Runs the command, regeneration and system variable helpers against the drawing the base fixture
// opens, once under each CAD program. The scripted view is tied to that drawing, so its zoom
// counter and prompt lines show what a helper did, while variables are read back from the drawing
// itself.
class CadCommands : public testsupport::CadEntityTest {
protected:
    void SetUp() override {
        CadEntityTest::SetUp();
        view.setdocument(&doc().drawing(), "R1");
    }
    testsupport::ScriptedView view;
};
CAD_BOTH_PROGRAMS(CadCommands);

TEST_P(CadCommands, RegenUnlessSwitchedOff) {
    // Only the change counts, so zooms made during the set-up do not matter.
    const int zooms = view.zooms;
    cad::cadregen();
    EXPECT_EQ(view.zooms, zooms + 1);
    cad::cadsettings().cadopt085 = true;
    cad::cadregen();
    EXPECT_EQ(view.zooms, zooms + 1);
}

TEST_P(CadCommands, CommandsAndPrompts) {
    cad::sendcadcommand("");
    cad::sendcadcommand("LINE");  // refused: only Escapes are taken
    application->cmdactive = 1;
    cad::sendcadcommand("\x1b\x1b\x1b");
    EXPECT_EQ(application->sentcommands, (std::vector<std::string>{"", "LINE", "\x1b\x1b\x1b"}));
    EXPECT_EQ(application->cmdactive, 0);

    cad::cadprompt("Line 12 was just Picked - Thank You!");
    ASSERT_FALSE(view.promptlines.empty());
    EXPECT_EQ(view.promptlines.back(), "Line 12 was just Picked - Thank You!");
}

TEST_P(CadCommands, VariablesSavedSetAndRestored) {
    doc().SetVariable("BLIPMODE", 0);
    // Neither call writes 9, so finding 0 proves that false reads the variable into the argument;
    // true writes the argument to the drawing.
    int16_t saved = 9;
    cad::blipmode(saved, false);
    EXPECT_EQ(saved, 0);
    int16_t one = 1;
    cad::blipmode(one, true);
    EXPECT_EQ(doc().GetVariable("BLIPMODE"), 1);
    cad::blipmode(saved, true);
    EXPECT_EQ(doc().GetVariable("BLIPMODE"), 0);

    int16_t ortho = 0;
    one = 1;
    cad::orthomode(one, true);
    cad::orthomode(ortho, false);
    EXPECT_EQ(ortho, 1);

    // Without a drawing nothing is read: the value stays.
    cad::caddoc().reset();
    ortho = 7;
    cad::orthomode(ortho, false);
    EXPECT_EQ(ortho, 7);
    // Nothing is checked after these two: they only have to return without a drawing.
    cad::cadregen();
    cad::sendcadcommand("\x1b");
}

}  // namespace
