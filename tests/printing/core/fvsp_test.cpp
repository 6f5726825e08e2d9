// The print-preview screen: its captions as the user pages through one page
// or all pages, the alert at either end (not for the Page UP that only
// leaves the all-pages view), the page ranges the Print Page(s) answers
// give, each copy a print run of its own, copies and ranges that hold
// nothing printing nothing, the release number on the clipboard for a PDF
// printer, printing disabled with the SQL mirror, and a document ended
// with the preview off going to the printer without the screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "exchange/sqlmirror.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"

namespace {

const std::string rangeprompt = "Enter Starting page number, Ending page number to print (separate with comma)";
const std::string rangetitle = "Print Page(s)";

class PrintPreviewScreen : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
    }
    // A document of n pages ("page 1", ...) shown as a printout shows it.
    printing::FVSP& preview(int pages, int copies = 1) {
        platform::Printer& surface = printing::printsurface();
        surface.StartDoc();
        for (int n = 1; n <= pages; ++n) {
            if (n > 1) surface.NewPage();
            surface.Text("page " + std::to_string(n));
        }
        surface.EndDoc();
        app::state().printing.printcopies = static_cast<int16_t>(copies);
        printing::FVSP& screen = printing::fvsp();
        screen.Form_Activate();
        return screen;
    }
    std::size_t alerts() const { return ui.sounds().size(); }
    std::vector<std::pair<int, int>> ranges() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& run : printers.runs) out.emplace_back(run.job.frompage, run.job.topage);
        return out;
    }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedPrintSystem printers{{{"Office", {1, 5}, true}, {"my pdf", {1}, true}}};
};

TEST_F(PrintPreviewScreen, CaptionsFollowPagingAndShowAll) {
    printing::FVSP& s = preview(12, 2);
    EXPECT_EQ(s.width(), ui.screenwidthtwips);
    EXPECT_EQ(s.VSPrinter.height(), ui.screenheighttwips - 600 - 720);
    EXPECT_EQ(s.VSPrinter.ZoomStep(), 15);
    EXPECT_EQ(s.txtCopies.text(), " 2");
    EXPECT_EQ(s.VSPrinter.document().Copies(), 1);
    EXPECT_EQ(s.Label2.caption(), "Page 1 of 12");
    EXPECT_EQ(s.cmdShowallonoroff.caption(), "Show All is OFF");

    s.cmdShowallonoroff.userclick();
    EXPECT_EQ(s.Label2.caption(), " 12 Pages");
    EXPECT_EQ(s.cmdShowallonoroff.caption(), "Show All is ON");
    s.cmdPageup.userclick();  // leaves the all-pages view, silently
    EXPECT_EQ(s.Label2.caption(), "Page 1 of 12");
    EXPECT_EQ(alerts(), 0u);
    s.cmdPageup.userclick();
    EXPECT_EQ(alerts(), 1u);
    EXPECT_EQ(s.VSPrinter.PreviewPage(), 1);

    s.cmdShowallonoroff.userclick();
    s.cmdShowallonoroff.userclick();
    EXPECT_EQ(s.Label2.caption(), "Page 1 of 12");
    s.cmdShowallonoroff.userclick();
    s.cmdPagedn.userclick();  // from all pages: page 2 on its own
    EXPECT_EQ(s.Label2.caption(), "Page 2 of 12");
    EXPECT_EQ(s.VSPrinter.userkeydown(platform::vbKeyPageDown, 0), platform::vbKeyPageDown);
    EXPECT_EQ(s.Label2.caption(), "Page 3 of 12");
    s.VSPrinter.userkeydown(platform::vbKeyPageUp, 0);
    EXPECT_EQ(s.VSPrinter.PreviewPage(), 2);
    s.VSPrinter.setPreviewPage(12);
    s.cmdPagedn.userclick();
    EXPECT_EQ(s.VSPrinter.PreviewPage(), 12);
    EXPECT_EQ(alerts(), 2u);

    // Double clicks zoom by the step, left in and right out.
    s.VSPrinter.userzoomclick(platform::vbLeftButton);
    EXPECT_EQ(s.VSPrinter.Zoom(), 115);
    s.VSPrinter.userzoomclick(platform::vbRightButton);
    s.VSPrinter.userzoomclick(platform::vbRightButton);
    EXPECT_EQ(s.VSPrinter.Zoom(), 85);
}

TEST_F(PrintPreviewScreen, APrintoutThatAskedNoCopiesOffersOne) {
    EXPECT_EQ(preview(1, 0).txtCopies.text(), " 1");
}

TEST_F(PrintPreviewScreen, AnEmptyDocumentOnlySwitchesTheView) {
    printing::FVSP& s = printing::fvsp();
    s.Form_Activate();
    EXPECT_EQ(s.Label2.caption(), "Page 0 of 0");
    s.cmdShowallonoroff.userclick();
    s.cmdPagedn.userclick();
    s.cmdPageup.userclick();
    EXPECT_EQ(s.Label2.caption(), "Page 0 of 0");
    EXPECT_EQ(alerts(), 0u);
}

TEST_F(PrintPreviewScreen, PageRangeAnswers) {
    struct Case {
        const char* answer;
        std::vector<std::pair<int, int>> printed;
    } cases[] = {
        {"5", {{5, 5}}},        {"3,7", {{3, 7}}},     {"3,", {{3, 3}}},      {",7", {{1, 12}}},
        {"7,3", {{1, 3}}},      {"0,5", {{1, 5}}},     {"3,99", {{3, 12}}},   {"abc", {{1, 12}}},
        {"0", {{1, 12}}},       {" 2 , 4 ", {{2, 4}}}, {",", {}},             {"", {}},
    };
    printing::FVSP& s = preview(12);
    for (const Case& c : cases) {
        printers.runs.clear();
        ui.clearshown();
        ui.expectinputbox(rangeprompt, rangetitle, c.answer);
        s.cmdPrint.userclick();
        EXPECT_EQ(ranges(), c.printed) << c.answer;
        EXPECT_EQ(ui.inputboxdefaults.back(), "1, 12");
    }
}

TEST_F(PrintPreviewScreen, CopiesAreRunsOfTheirOwnAndBadCopiesPrintNothing) {
    printing::FVSP& s = preview(12, 2);
    ui.expectinputbox(rangeprompt, rangetitle, "3,7");
    s.cmdPrint.userclick();
    EXPECT_EQ(ranges(), (std::vector<std::pair<int, int>>{{3, 7}, {3, 7}}));
    EXPECT_EQ(printers.runs[0].pages.front(), "page 3");
    EXPECT_EQ(printers.runs[0].job.copies, 1);

    for (const char* copies : {"x", "0", "-2", ""}) {
        printers.runs.clear();
        s.txtCopies.setText(copies);
        ui.expectinputbox(rangeprompt, rangetitle, "3,7");
        ui.expectmsgbox("Copies must be a number from 1 to 32767.", rangetitle, platform::vbOK);
        s.cmdPrint.userclick();
        EXPECT_TRUE(printers.runs.empty()) << copies;
    }
    s.txtCopies.setText("1");
    ui.expectinputbox(rangeprompt, rangetitle, "3,x");
    ui.expectmsgbox("There is no page to print from 3,x.", rangetitle, platform::vbOK);
    s.cmdPrint.userclick();
    EXPECT_TRUE(printers.runs.empty());

    // A failing printer is named with its reason, once for all copies.
    printers.failures["Office"] = "out of paper";
    s.txtCopies.setText("3");
    ui.expectinputbox(rangeprompt, rangetitle, "1");
    ui.expectmsgbox("The printer Office could not print: out of paper", "Print", platform::vbOK);
    s.cmdPrint.userclick();
}

TEST_F(PrintPreviewScreen, PdfPrinterGetsTheReleaseNumberAndPreviewCloses) {
    app::State& st = app::state();
    st.settings.jtmusing = true;
    st.settings.opt173 = true;
    st.core.currentrelease.Releasenumber = " R-17";
    ui.clipboard = "old";
    printing::FVSP& s = preview(2);
    ui.expectinputbox(rangeprompt, rangetitle, "");
    s.cmdPrint.userclick();
    EXPECT_EQ(ui.clipboard, "old");  // not a PDF printer

    s.VSPrinter.document().setPrinterName("my pdf");
    ui.expectinputbox(rangeprompt, rangetitle, "2");
    s.cmdPrint.userclick();
    EXPECT_EQ(ui.clipboard, "R-17");
    EXPECT_EQ(ranges(), (std::vector<std::pair<int, int>>{{2, 2}}));
    // Closed after printing: the next use of the surface finds a fresh screen.
    EXPECT_FALSE(s.loaded());
    EXPECT_NE(&printing::fvsp(), &s);
    EXPECT_EQ(printing::printsurface().PageCount(), 0);
}

TEST_F(PrintPreviewScreen, MirrorInUseDisablesPrinting) {
    exchange::overrideedbactive(true, true);
    EXPECT_FALSE(printing::fvsp().cmdPrint.enabled());
    exchange::overrideedbactive(false);
    printing::fvsp().Unload();
    EXPECT_TRUE(printing::fvsp().cmdPrint.enabled());
}

TEST_F(PrintPreviewScreen, WithoutPreviewTheDocumentGoesToThePrinterUnseen) {
    platform::Printer& surface = printing::printsurface();
    surface.setPreview(false);
    surface.StartDoc();
    surface.Text("only page");
    surface.EndDoc();
    ASSERT_EQ(printers.runs.size(), 1u);
    EXPECT_EQ(printers.runs[0].pages, std::vector<std::string>{"only page"});
    printing::fvsp().Show(platform::vbModal);
    EXPECT_FALSE(printing::fvsp().loaded() && printing::fvsp().visible());
    EXPECT_TRUE(printers.runs.size() == 1u);
}

}  // namespace
