// The clipboard's image printed on one landscape page, 10 by 7.5 inches at
// half an inch from the corner, one copy: previewed or printed at once by
// the preview flag; no image is told and prints nothing; printscreen takes
// the active window's image and lets events run first.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/scriptedprintsystem.h"
#include "tools/screens/printscreen.h"

namespace {

class PrintFormImage : public testsupport::AppTest {
protected:
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, true}}};
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "image bytes";
};

TEST_F(PrintFormImage, OneLandscapePageOneCopy) {
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview);
        app::state().settings.printpreview = preview;
        ui.clipboardpicture = png;
        ui.clearshown();
        printers.runs.clear();
        platform::Printer& surface = printing::printsurface();
        // Margins and copies an earlier printout left change nothing.
        surface.setMarginLeft(360);
        surface.setMarginTop(1080);
        surface.setCopies(3);
        ui.onmodal("FVSP", [&](platform::Form& f) {
            EXPECT_EQ(printing::printsurface().PageCount(), 1);
            f.Hide();
        });
        tools::printformimage();
        const platform::Printer& done = printing::printsurface();
        ASSERT_EQ(done.PageCount(), 1);
        const platform::PrintPage& page = done.pages()[0];
        EXPECT_EQ(page.orientation, platform::orientLandscape);
        EXPECT_GT(page.width, page.height);
        ASSERT_EQ(page.commands.size(), 1u);
        const platform::PrintCommand& c = page.commands[0];
        EXPECT_EQ(c.type, platform::PrintCommand::Type::Picture);
        EXPECT_EQ(*c.picture, png);
        EXPECT_EQ(std::vector<double>({c.x1, c.y1, c.x2, c.y2}), std::vector<double>({720, 720, 15120, 11520}));
        EXPECT_EQ(app::state().printing.printcopies, 1);
        EXPECT_EQ(ui.modalforms(), preview ? std::vector<std::string>{"FVSP"} : std::vector<std::string>{});
        if (preview) {
            EXPECT_TRUE(printers.runs.empty());
        } else {
            ASSERT_EQ(printers.runs.size(), 1u);
            EXPECT_EQ(printers.runs[0].job.copies, 1);
            EXPECT_EQ(printers.runs[0].job.orientation, platform::orientLandscape);
        }
    }
}

TEST_F(PrintFormImage, NoImageNothingPrinted) {
    app::state().settings.printpreview = false;
    ui.expectmsgbox("There is no image of the window to print.", "Print Screen", platform::vbOK);
    tools::printformimage();
    EXPECT_TRUE(printers.runs.empty());
    EXPECT_TRUE(ui.modalforms().empty());
}

TEST_F(PrintFormImage, PrintScreenTakesTheActiveWindow) {
    app::state().settings.printpreview = false;
    ui.clipboardpicture = png;
    tools::printscreen();
    EXPECT_EQ(ui.screenimages, std::vector<bool>{true});
    EXPECT_GE(ui.doeventscount(), 100);
    EXPECT_EQ(printers.runs.size(), 1u);
}

}  // namespace
