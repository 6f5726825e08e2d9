// The printer dialog: filled from the printout's inputs when it shows, the
// copies entry checked as the box is left (1 to 9, rounded halves to even;
// anything else puts back "1" with the alert and keeps the copies), a
// click on a printer names it, and closing hands the choices back and
// selects the printer on the surface, except on Cancel. The close box
// counts as Okay, and every printout gets a fresh dialog. A typed name that
// matches no printer is named as not installed and stops the printout.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "support/apptest.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"

namespace {

using printing::frmPrinterdialogbox;

class PrinterDialog : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        ui.onmodal<frmPrinterdialogbox>([this](frmPrinterdialogbox& f) { act(f); });
    }
    // Shows the dialog as a printout does, acting on it with the handler.
    void show(std::function<void(frmPrinterdialogbox&)> handler) {
        act = std::move(handler);
        printing::showprinterdialog();
    }
    std::function<void(frmPrinterdialogbox&)> act;
    app::PrintingState& p() { return app::state().printing; }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedPrintSystem printers{{{"Office", {1, 5}, true}, {"Plotter", {1}, false}}};
};

TEST_F(PrinterDialog, ShowsTheInputsOfThePrintout) {
    struct Case {
        std::string title;
        int16_t copies;
        bool showcopies, showfont, showorientation;
        std::string caption, copiestext;
    };
    const std::vector<Case> cases = {
        {"Bar List Printout", 4, true, true, false, "Printer Dialog Box - Bar List Printout", "4"},
        {"  ", 1, true, true, false, "Printer Dialog Box", "1"},
        {"", 4, false, false, true, "Printer Dialog Box", "1"},
    };
    for (const Case& c : cases) {
        p().printtitle = c.title;
        p().printcopies = c.copies;
        p().dialogshowcopies = c.showcopies;
        p().dialogshowfont = c.showfont;
        p().dialogshoworientation = c.showorientation;
        p().dialogprintername = "Office";
        p().dialogfontline = printing::dialogfontlinefor("Courier", 9.75);
        show([&](frmPrinterdialogbox& f) {
            EXPECT_EQ(f.caption(), c.caption);
            EXPECT_EQ(f.txtPrinter.text(), "Office");
            EXPECT_EQ(f.txtCopies.text(), c.copiestext);
            EXPECT_EQ(f.txtCopies.visible(), c.showcopies);
            EXPECT_EQ(f.Label1.visible(), c.showcopies);
            EXPECT_EQ(f.optPortrait.visible(), c.showorientation);
            EXPECT_EQ(f.optLandscape.visible(), c.showorientation);
            EXPECT_EQ(f.txtFontnameandsize.visible(), c.showfont);
            if (c.showfont) {
                EXPECT_EQ(f.txtFontnameandsize.text(), "Courier   9.75 Point");
                EXPECT_FALSE(f.txtFontnameandsize.enabled());
            }
            ASSERT_EQ(f.lstPrinters.listCount(), 2);
            EXPECT_EQ(f.lstPrinters.list(0), "Office");
            EXPECT_EQ(f.lstPrinters.list(1), "Plotter");
            f.cmdOkay.userclick();
        });
    }
}

TEST_F(PrinterDialog, CopiesFromOneToNineAreTakenOthersPutBackOne) {
    struct Case {
        std::string typed;
        int16_t copies;  // after leaving the box (it was 5)
        std::string shown;
        bool alert;
    };
    const std::vector<Case> cases = {
        {"3", 3, "3", false},  {"1.5", 2, "1.5", false}, {"2.5", 2, "2.5", false}, {"9.4", 9, "9.4", false},
        {"9.5", 5, "1", true}, {"10", 5, "1", true},     {"0", 5, "1", true},      {"x", 5, "1", true},
    };
    p().dialogshowcopies = true;
    for (const Case& c : cases) {
        p().printcopies = 5;
        const std::size_t alerts = ui.sounds().size();
        show([&](frmPrinterdialogbox& f) {
            f.txtCopies.userfocus();
            f.txtCopies.setText(c.typed);
            f.txtPrinter.userfocus();
            EXPECT_EQ(p().printcopies, c.copies) << c.typed;
            EXPECT_EQ(f.txtCopies.text(), c.shown) << c.typed;
            EXPECT_EQ(ui.sounds().size() - alerts, c.alert ? 1u : 0u) << c.typed;
            f.cmdOkay.userclick();
        });
    }
}

TEST_F(PrinterDialog, OkayAndTheCloseBoxHandTheChoicesBackCancelKeepsThem) {
    platform::Printer& surface = printing::printsurface();
    ASSERT_EQ(surface.PrinterName(), "Office");

    // A click names the printer; a click with nothing selected changes nothing.
    p().dialogprintername = "Office";
    p().dialogshoworientation = true;
    p().dialogportrait = false;
    show([&](frmPrinterdialogbox& f) {
        f.lstPrinters_Click();
        EXPECT_EQ(f.txtPrinter.text(), "Office");
        f.lstPrinters.userselect(1);
        EXPECT_EQ(f.txtPrinter.text(), "Plotter");
        f.optPortrait.userclick();
        f.cmdCancel.userclick();
    });
    EXPECT_TRUE(p().printcancelled);
    EXPECT_EQ(p().dialogprintername, "Office");
    EXPECT_FALSE(p().dialogportrait);
    EXPECT_EQ(surface.PrinterName(), "Office");

    // The close box is Okay; the name is matched regardless of case and blanks.
    p().printcancelled = false;
    show([&](frmPrinterdialogbox& f) {
        EXPECT_EQ(f.txtPrinter.text(), "Office");  // a fresh dialog
        EXPECT_FALSE(f.optPortrait.value());
        f.txtPrinter.setText("  plotter ");
        f.optPortrait.userclick();
        f.txtCopies.userfocus();
        f.txtCopies.setText("3");
        f.userclose();
    });
    EXPECT_FALSE(p().printcancelled);
    EXPECT_EQ(p().printcopies, 3);
    EXPECT_EQ(p().dialogprintername, "  plotter ");
    EXPECT_TRUE(p().dialogportrait);
    EXPECT_EQ(surface.PrinterName(), "Plotter");

    // A typed name that matches no printer (one removed since, say) is
    // named as not installed and the printout stops: the printer used
    // before prints nothing.
    p().printcancelled = false;
    ui.expectmsgbox("The printer Nowhere is not installed.");
    show([&](frmPrinterdialogbox& f) {
        f.txtPrinter.setText(" Nowhere ");
        f.cmdOkay.userclick();
    });
    EXPECT_EQ(p().dialogprintername, " Nowhere ");
    EXPECT_TRUE(p().printcancelled);
    EXPECT_EQ(surface.PrinterName(), "Plotter");
    EXPECT_EQ(p().printerdialog, nullptr);
}

}  // namespace
