// The two file viewers. The text viewer: the entry tips written to the
// report file and shown disabled where the screen's fractions put them,
// the weight totals shown scrollable and centred from the width the
// window took, every use starting from the design state, and a report file
// that cannot be written showing nothing. The grid viewer: lines split
// into columns by the view settings with their widths and lengths, the
// window and grid sized by them, the Exit and Print Screen buttons, a
// missing, empty, unreadable or very long file, and the print of the
// window's image.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "platform/files/filesystem.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/viewfile.h"
#include "printing/core/viewfilebig.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

const std::string crlf = "\r\n";
const std::string report = "C:\\ZORVA97\\MISC\\TEMP.TXT";

class Viewers : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.makefolder("C/ZORVA97/MISC");
        app::state().settings.reportfile = report;
        app::state().printing.viewfilename = report;
    }
    void writereport(const std::string& bytes) { root.writefile("C/ZORVA97/MISC/TEMP.TXT", bytes); }
    app::PrintingState& v() { return app::state().printing; }

    testsupport::TempRoot root{"C"};
};

// The text viewer ------------------------------------------------------------------------

TEST_F(Viewers, EntryTipsAreWrittenAndShownDisabled) {
    ui.screenwidthtwips = 16 * 1440;
    ui.screenheighttwips = 12 * 1440;
    bool checked = false;
    ui.onmodal("frmViewfile", [&](platform::Form& f) {
        auto& viewer = dynamic_cast<printing::frmViewfile&>(f);
        std::string expected;
        for (const auto& line : printing::entrytipslines()) expected += line + crlf;
        EXPECT_EQ(viewer.Text1.text(), expected);
        EXPECT_FALSE(viewer.Text1.enabled());
        // Three quarters of an inch down, two inches in, 12 by 10.5 inches.
        EXPECT_EQ(viewer.top(), 1080);
        EXPECT_EQ(viewer.left(), 2880);
        EXPECT_EQ(viewer.width(), 12 * 1440);
        EXPECT_EQ(viewer.height(), 15120);
        EXPECT_EQ(viewer.Text1.width(), 11535);
        EXPECT_EQ(viewer.Text1.height(), 8295);
        EXPECT_EQ(viewer.Text1.fontName(), "Courier");
        EXPECT_EQ(viewer.Text1.fontSize(), 9.75);
        EXPECT_EQ(viewer.Text1.scrollBars(), platform::vbBoth);
        EXPECT_EQ(viewer.borderStyle(), platform::vbFixedDialog);
        checked = true;
        viewer.userclose();
    });
    printing::frmviewfile().entrytips();
    EXPECT_TRUE(checked);
    const std::string file = root.readfile("C/ZORVA97/MISC/TEMP.TXT");
    const auto& tips = printing::entrytipslines();
    ASSERT_EQ(tips.size(), 41u);
    EXPECT_EQ(tips.front(), "Entry Tips:");
    EXPECT_EQ(tips.back(), "");
    std::string expected;
    for (const auto& line : tips) expected += line + crlf;
    EXPECT_EQ(file, expected);
    EXPECT_EQ(file.substr(file.size() - 4), crlf + crlf);
}

TEST_F(Viewers, TotalsAreShownScrollableAndEachUseStartsAfresh) {
    ui.screenwidthtwips = 1001 * 15;
    writereport("WEIGHT BY SIZE" + crlf + "#5  1043" + crlf);
    ui.onmodal("frmViewfile", [&](platform::Form& f) {
        auto& viewer = dynamic_cast<printing::frmViewfile&>(f);
        EXPECT_EQ(viewer.caption(), "View File - Click on X to Exit");
        EXPECT_EQ(viewer.Text1.text(), "WEIGHT BY SIZE" + crlf + "#5  1043" + crlf);
        EXPECT_TRUE(viewer.Text1.enabled());
        EXPECT_FALSE(viewer.Text1.locked());
        // 1001 x 1.03 / 2 pixels is 515.5: the window takes 516 (7740
        // twips) and is centred from that.
        EXPECT_EQ(viewer.width(), 7740);
        EXPECT_EQ(viewer.left(), 3638);  // 3637.5
        EXPECT_EQ(viewer.top(), 0);
        EXPECT_EQ(viewer.height(), ui.screenheighttwips);
        EXPECT_EQ(viewer.Text1.width(), 7740 - 540);
        EXPECT_EQ(viewer.Text1.height(), ui.screenheighttwips - 540);
        // What a record view does to it does not outlive the window.
        viewer.setCaption("Job 1234");
        viewer.Text1.setLocked(true);
        viewer.Text1.setEnabled(false);
        viewer.userclose();
    });
    printing::frmviewfile().totals20displaytoscreen();

    std::filesystem::remove(root.host("C/ZORVA97/MISC/TEMP.TXT"));
    ui.onmodal("frmViewfile", [&](platform::Form& f) {
        auto& viewer = dynamic_cast<printing::frmViewfile&>(f);
        EXPECT_EQ(viewer.caption(), "View File - Click on X to Exit");
        EXPECT_EQ(viewer.Text1.text(), "");
        EXPECT_TRUE(viewer.Text1.enabled());
        EXPECT_FALSE(viewer.Text1.locked());
        viewer.userclose();
    });
    printing::frmviewfile().totals20displaytoscreen();
    EXPECT_EQ(ui.modalforms().size(), 2u);
}

TEST_F(Viewers, EntryTipsThatCannotBeWrittenShowNothing) {
    app::state().settings.reportfile = "C:\\NOFOLDER\\TEMP.TXT";
    EXPECT_THROW(printing::frmviewfile().entrytips(), std::exception);
    EXPECT_TRUE(ui.modalforms().empty());
}

// The grid viewer ------------------------------------------------------------------------

class GridViewer : public Viewers {
protected:
    // Shows the viewer on the report and runs the check while it is open.
    void SetUp() override {
        Viewers::SetUp();
        ui.onmodal<printing::frmViewfilebig>([this](printing::frmViewfilebig& f) {
            act(f);
            ran = true;
            if (f.loaded()) f.userclose();
        });
    }
    void view(std::function<void(printing::frmViewfilebig&)> check) {
        act = std::move(check);
        ran = false;
        printing::showviewfilebig();
        EXPECT_TRUE(ran);
    }
    std::function<void(printing::frmViewfilebig&)> act;
    bool ran = false;
};

TEST_F(GridViewer, LinesSplitIntoColumnsByTheSettings) {
    const std::string l100 = std::string(84, 'a') + std::string(16, 'b');
    const std::string l50(50, 'c');
    const std::string l200 = std::string(76, 'd') + std::string(80, 'e') + std::string(44, 'f');
    struct Case {
        int16_t w1, w2, colwidth;
        std::string line;
        std::vector<std::string> cells;
        std::vector<double> widths;
        std::vector<int> maxlengths;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, l100, {l100}, {81}, {80}},
        {84, 0, 0, l100, {std::string(84, 'a'), std::string(16, 'b')}, {84, 81}, {84, 80}},
        {84, 0, 0, l50, {l50, ""}, {84, 81}, {84, 80}},
        {76, 156, 0, l200, {std::string(76, 'd'), std::string(80, 'e'), std::string(44, 'f')}, {76, 80, 80}, {76, 80, 80}},
        {76, 156, 0, l50, {l50, "", ""}, {76, 80, 80}, {76, 80, 80}},
        {0, 30, 0, l50, {l50, "", ""}, {81, 30, 80}, {80, 30, 80}},
        {0, 0, 105, l100, {l100}, {105}, {103}},
    };
    for (const Case& c : cases) {
        writereport(c.line + crlf);
        v().viewwidth1 = c.w1;
        v().viewwidth2 = c.w2;
        v().viewcolwidth = c.colwidth;
        view([&](printing::frmViewfilebig& f) {
            const std::string what = std::to_string(c.w1) + "/" + std::to_string(c.w2) + "/" +
                                     std::to_string(c.colwidth) + " " + std::to_string(c.line.size());
            ASSERT_EQ(f.zgrid.maxCols(), static_cast<int>(c.cells.size())) << what;
            EXPECT_EQ(f.zgrid.maxRows(), 1) << what;
            for (int col = 1; col <= f.zgrid.maxCols(); ++col) {
                const auto i = static_cast<std::size_t>(col - 1);
                EXPECT_EQ(f.zgrid.GetText(col, 1), c.cells[i]) << what << " column " << col;
                EXPECT_EQ(f.zgrid.colWidth(col), c.widths[i]) << what << " column " << col;
                f.zgrid.setCol(col);
                f.zgrid.setRow(1);
                EXPECT_EQ(f.zgrid.typeMaxEditLen(), c.maxlengths[i]) << what << " column " << col;
                EXPECT_TRUE(f.zgrid.lock()) << what;
            }
            EXPECT_FALSE(f.zgrid.displayColHeaders());
            EXPECT_EQ(f.zgrid.fontName(), "Courier");
            EXPECT_EQ(f.zgrid.fontSize(), 10);
            // Split or widened grids follow the window's width.
            if (c.colwidth > 80) {
                EXPECT_EQ(f.zgrid.width(), f.width() - 1224) << what;
            }
            else if (c.w1 != 0) EXPECT_EQ(f.zgrid.width(), f.width() - 216) << what;
            else EXPECT_EQ(f.zgrid.width(), 11535) << what;
            EXPECT_EQ(f.zgrid.left(), c.w1 != 0 || c.colwidth > 80 ? 29 : 240) << what;
        });
    }
}

TEST_F(GridViewer, AFormFeedShowsNothing) {
    writereport("PAGE 1" + crlf + "\fPAGE 2" + crlf);
    view([&](printing::frmViewfilebig& f) {
        ASSERT_EQ(f.zgrid.maxRows(), 2);
        EXPECT_EQ(f.zgrid.GetText(1, 2), "PAGE 2");
    });
}

TEST_F(GridViewer, WindowAndGridFollowTheScreenAndTheSettings) {
    writereport("TOTALS" + crlf);
    v().viewtitle = "Totals Chart";
    view([&](printing::frmViewfilebig& f) {
        EXPECT_EQ(f.caption(), "Totals Chart  --  View File, then Click on X to Exit");
        EXPECT_EQ(f.left(), 0);
        EXPECT_EQ(f.top(), 0);
        EXPECT_EQ(f.width(), ui.screenwidthtwips);
        EXPECT_EQ(f.height(), ui.screenheighttwips);
        EXPECT_EQ(f.zgrid.left(), 240);
        EXPECT_EQ(f.zgrid.width(), 11535);
        EXPECT_EQ(f.zgrid.height(), f.height() - 720);
        EXPECT_FALSE(f.cmdExit.visible());
        EXPECT_FALSE(f.cmdPrintscreen.visible());
    });

    // A screen over twice as wide as the grid narrows the window to 1.3 grids.
    ui.screenwidthtwips = 2000 * 15;
    view([&](printing::frmViewfilebig& f) { EXPECT_EQ(f.width(), 14996); });

    // The window's place and width, and its height by the lines: 10 lines
    // ask for 3787.2 twips.
    std::string ten;
    for (int n = 1; n <= 10; ++n) ten += "LINE " + std::to_string(n) + crlf;
    writereport(ten);
    v().viewvalue1 = 300;
    v().viewvalue2 = 450;
    v().viewvalue3 = 9000;
    v().viewflag1 = true;
    view([&](printing::frmViewfilebig& f) {
        EXPECT_EQ(f.top(), 300);
        EXPECT_EQ(f.left(), 450);
        EXPECT_EQ(f.width(), 9000);
        EXPECT_EQ(f.height(), 3787);
        EXPECT_EQ(f.zgrid.height(), 3787 - 720);
        EXPECT_EQ(f.zgrid.GetText(1, 10), "LINE 10");
    });
    // A width beyond the screen is not taken.
    v().viewvalue3 = 40000;
    view([&](printing::frmViewfilebig& f) { EXPECT_EQ(f.width(), 14996); });
}

TEST_F(GridViewer, TheExitButtonTakesEnterUntilTheGridIsClicked) {
    writereport("A" + crlf + "B" + crlf);
    v().viewflag2 = true;
    v().viewflag3 = true;
    view([&](printing::frmViewfilebig& f) {
        EXPECT_EQ(f.caption(), "  --  View File, then Press ENTER KEY to Exit");
        EXPECT_TRUE(f.cmdExit.visible());
        EXPECT_EQ(f.cmdExit.caption(), "Press Enter");
        EXPECT_EQ(f.cmdExit.top(), 0);
        EXPECT_EQ(f.cmdExit.left(), f.width() - 1215 - 360);
        EXPECT_EQ(f.activeControl(), &f.cmdExit);
        EXPECT_TRUE(f.cmdPrintscreen.visible());
        EXPECT_EQ(f.cmdPrintscreen.top(), 495 + 360);
        EXPECT_EQ(f.cmdPrintscreen.left(), f.width() - 1215 - 360);

        f.zgrid.usercellclick(1, 2);
        EXPECT_EQ(f.cmdExit.caption(), "EXIT");
        f.Form_Activate();
        EXPECT_EQ(f.cmdExit.caption(), "Press Enter");
        EXPECT_EQ(f.activeControl(), &f.cmdExit);
    });
    // Enter presses it.
    view([](printing::frmViewfilebig& f) {
        EXPECT_TRUE(f.userenter());
        EXPECT_FALSE(f.loaded());
    });
    EXPECT_EQ(app::state().printing.viewfilebig, nullptr);
}

TEST_F(GridViewer, MissingEmptyUnreadableAndLongFiles) {
    // Missing: the message, then the window as designed.
    ui.expectmsgbox("file missing", platform::vbOK);
    view([&](printing::frmViewfilebig& f) {
        EXPECT_EQ(f.zgrid.maxRows(), 500);
        EXPECT_EQ(f.zgrid.GetText(1, 1), "");
    });

    // Empty: an empty grid.
    writereport("");
    view([&](printing::frmViewfilebig& f) { EXPECT_EQ(f.zgrid.maxRows(), 0); });

    // A folder in the file's place: named, with the reason.
    std::filesystem::remove(root.host("C/ZORVA97/MISC/TEMP.TXT"));
    root.makefolder("C/ZORVA97/MISC/TEMP.TXT");
    std::string why;
    try {
        platform::readwholefile(report);
    } catch (const std::exception& e) {
        why = e.what();
    }
    ui.expectmsgbox("The file " + report + " cannot be shown." + crlf + why, platform::vbOK);
    view([&](printing::frmViewfilebig& f) { EXPECT_EQ(f.zgrid.maxRows(), 500); });

    // More lines than a 16-bit count holds: every one shows.
    std::string many;
    for (int n = 1; n <= 40000; ++n) many += std::to_string(n) + crlf;
    const std::string longname = "C:\\ZORVA97\\MISC\\LONG.TXT";
    root.writefile("C/ZORVA97/MISC/LONG.TXT", many);
    v().viewfilename = longname;
    view([&](printing::frmViewfilebig& f) {
        EXPECT_EQ(f.zgrid.maxRows(), 40000);
        EXPECT_EQ(f.zgrid.GetText(1, 32768), "32768");
        EXPECT_EQ(f.zgrid.GetText(1, 40000), "40000");
    });
}

TEST_F(GridViewer, PrintScreenPrintsTheWindowsImageOnOnePage) {
    writereport("A" + crlf);
    v().viewflag3 = true;
    app::state().settings.printpreview = true;
    // A PNG header of a 300 x 200 image.
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR", 8) +
                      std::string("\0\0\x01\x2c\0\0\0\xc8", 8) + std::string(20, '\0');
    platform::Printer shown;
    ui.onmodal<printing::FVSP>([&](printing::FVSP& screen) {
        shown = screen.VSPrinter.document();
        screen.Unload();
    });
    view([&](printing::frmViewfilebig& f) {
        ui.clipboardpicture = png;
        f.cmdPrintscreen.userclick();
        // Without an image nothing is printed.
        ui.clipboardpicture.clear();
        ui.expectmsgbox("There is no image of the window to print.", platform::vbOK);
        f.cmdPrintscreen.userclick();
    });
    EXPECT_EQ(ui.screenimages, (std::vector<bool>{true, true}));
    ASSERT_EQ(shown.PageCount(), 1);
    const auto& commands = shown.pages()[0].commands;
    ASSERT_EQ(commands.size(), 1u);
    const auto& picture = commands[0];
    EXPECT_EQ(picture.type, platform::PrintCommand::Type::Picture);
    // One landscape page, the image 10 by 7.5 inches half an inch from
    // the corner, whatever its own proportions.
    EXPECT_EQ(shown.pages()[0].orientation, platform::orientLandscape);
    EXPECT_EQ(std::vector<double>({picture.x1, picture.y1, picture.x2, picture.y2}),
              std::vector<double>({720, 720, 15120, 11520}));
    EXPECT_EQ(ui.modalforms(), (std::vector<std::string>{"frmViewfilebig", "FVSP"}));
}

}  // namespace
