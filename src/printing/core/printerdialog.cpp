/*
 * Asks for the printer, copies and orientation before a printout and leaves the answers in the
 * shared printing state. Form_Activate() fills the controls from that state, and Form_Unload()
 * takes the answers back, so Okay and the close box share one path while Cancel first sets
 * printcancelled to skip it. The chosen printer is also set on the print surface at that point.
 * Nothing here clears printcancelled, so it must be false before the dialog is shown.
 */
#include "printing/core/printerdialog.h"

#include <memory>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "platform/printing/printer.h"
#include "platform/printing/printsystem.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

using platform::skipfailure;

frmPrinterdialogbox::frmPrinterdialogbox() : Form("frmPrinterdialogbox") {
    setCaption("Printer Dialog Box");
    setBorderStyle(platform::vbFixedDialog);
    // The frame and title are added so that the inside stays 8880 by 6420, which the fixed control
    // positions below rely on.
    Move(0, 0, 8880 + 2 * framewidth(), 6420 + titleheight() + framewidth());
    optPortrait.setCaption("Portrait");
    optPortrait.Move(120, 240, 1215, 495);
    optLandscape.setCaption("Landscape");
    optLandscape.Move(120, 720, 1215, 495);
    cmdOkay.setCaption("Okay");
    cmdOkay.Move(5280, 360, 3400, 495);
    cmdCancel.setCaption("Cancel");
    cmdCancel.Move(5280, 1080, 3400, 495);
    Label2.setCaption("Selected Printer");
    Label2.Move(1560, 1560, 1575, 255);
    Label1.setCaption("Copies");
    Label1.Move(120, 1800, 615, 495);
    txtCopies.setText("1");
    txtCopies.Move(840, 1800, 375, 285);
    txtPrinter.setText("Default");
    txtPrinter.Move(1560, 1800, 3375, 375);
    lstPrinters.setFontName("MS Sans Serif");
    lstPrinters.Move(5280, 1800, 3400, 4380);
    txtFontnameandsize.setText("Font");
    txtFontnameandsize.Move(1560, 2400, 3375, 375);

    // The dialog's own handlers skip what fails and report nothing.
    auto quiet = [](auto body) { return [body] { skipfailure(body); }; };
    lstPrinters.onClick = quiet([this] { lstPrinters_Click(); });
    lstPrinters.onDblClick = quiet([this] { lstPrinters_DblClick(); });
    txtCopies.onLostFocus = quiet([this] { txtCopies_LostFocus(); });
    cmdOkay.onClick = quiet([this] { cmdOkay_Click(); });
    cmdCancel.onClick = quiet([this] { cmdCancel_Click(); });
}

void frmPrinterdialogbox::Form_Activate() {
    const app::PrintingState& p = app::state().printing;
    // Each group is guarded by itself, so that a failure in one, such as the printer list, leaves
    // the others filled in.
    skipfailure([&] {
        setCaption(app::isblank(p.printtitle) ? "Printer Dialog Box" : "Printer Dialog Box - " + p.printtitle);
    });
    skipfailure([&] { txtPrinter.setText(p.dialogprintername); });
    skipfailure([&] {
        optPortrait.setVisible(p.dialogshoworientation);
        optLandscape.setVisible(p.dialogshoworientation);
    });
    skipfailure([&] {
        if (p.dialogshowfont) {
            txtFontnameandsize.setText(p.dialogfontline);
            txtFontnameandsize.setEnabled(false);
        } else {
            txtFontnameandsize.setVisible(false);
        }
    });
    skipfailure([&] {
        txtCopies.setVisible(p.dialogshowcopies);
        Label1.setVisible(p.dialogshowcopies);
        // For 0 or 1 copies the box keeps the "1" that the constructor gave it.
        if (p.dialogshowcopies && p.printcopies > 1) txtCopies.setText(app::trimnulls(app::strnumber(p.printcopies)));
    });
    skipfailure([&] {
        lstPrinters.Clear();
        const platform::Printer& surface = printsurface();
        const int count = surface.PrinterCount();
        for (int i = 0; i < count; ++i) lstPrinters.AddItem(surface.PrinterNameAt(i));
    });
}

void frmPrinterdialogbox::lstPrinters_Click() { lstPrinters_DblClick(); }

void frmPrinterdialogbox::lstPrinters_DblClick() {
    // With no row selected the index is below 0, and the printer name in the box is kept.
    if (lstPrinters.listIndex() >= 0) txtPrinter.setText(lstPrinters.text());
}

void frmPrinterdialogbox::txtCopies_LostFocus() {
    // The nearest whole number, halves to even: 9.4 is 9, 9.5 is 10.
    const double copies = app::roundhalfeven(app::val(txtCopies.text()));
    // The limits apply to the rounded number: 9.4 is taken as 9, while 9.5 becomes 10 and is
    // refused with a sound and a "1" in the box.
    if (copies >= 1 && copies <= 9) {
        app::state().printing.printcopies = static_cast<int16_t>(copies);
        return;
    }
    txtCopies.setText("1");
    app::soundalert();
}

void frmPrinterdialogbox::cmdOkay_Click() {
    // Both buttons go off before unloading, since Form_Unload() can stop at a message box while
    // the dialog is still closing.
    cmdOkay.setEnabled(false);
    cmdCancel.setEnabled(false);
    Unload();
}

void frmPrinterdialogbox::cmdCancel_Click() {
    // Has to be set before Unload(), because Form_Unload() decides by it whether to take the
    // answers.
    app::state().printing.printcancelled = true;
    Unload();
}

void frmPrinterdialogbox::Form_Unload(int&) {
    app::PrintingState& p = app::state().printing;
    if (!p.printcancelled) {
        // Closing while the copies are still being typed (the close box
        // moves no focus) takes them as leaving the box would.
        if (activeControl() == &txtCopies) skipfailure([&] { txtCopies_LostFocus(); });
        // Stored before the printer is looked up, as the lookup and its message below work from
        // this field.
        skipfailure([&] { p.dialogprintername = txtPrinter.text(); });
        skipfailure([&] {
            // A printer that is no longer there (or a name mistyped) is
            // named, and the printout stops, instead of it going to the
            // printer used before without a word; one that could not be
            // looked for is told as such.
            const std::string chosen = selectprinter(p.dialogprintername);
            // An empty result counts as a failure only when a name was given; a blank name brings
            // no message.
            if (chosen.empty() && !app::isblank(p.dialogprintername)) {
                const std::string name = app::trimnulls(p.dialogprintername);
                const std::string missing = platform::printsystem().printersmissing();
                platform::msgbox(missing.empty() ? "The printer " + name + " is not installed."
                                                 : "The printer " + name + " cannot be reached: " + missing,
                                 platform::vbExclamation, "Print");
                p.printcancelled = true;
                // Leaves only this guarded step: the surface keeps its printer, and the
                // orientation below is still stored.
                return;
            }
            printsurface().setPrinterName(chosen);
        });
        skipfailure([&] { p.dialogportrait = optPortrait.value(); });
    }
    // The shared reference goes once the dialog has closed (printerdialog()).
}

// While the dialog is loaded every call returns the same one, so code that runs during the modal
// display reaches the dialog on the screen.
frmPrinterdialogbox& printerdialog() {
    auto& dialog = app::state().printing.printerdialog;
    if (!dialog || !dialog->loaded()) dialog = std::make_shared<frmPrinterdialogbox>();
    return *dialog;
}

void showprinterdialog() {
    // Dropping any earlier dialog first makes the new one start from the constructor's texts and
    // enabled buttons. The second reset waits until Show() has returned, when the dialog's own
    // handlers no longer run.
    app::state().printing.printerdialog.reset();
    printerdialog().Show(platform::vbModal);
    app::state().printing.printerdialog.reset();
}

std::string dialogfontlinefor(const std::string& fontname, double size) {
    return fontname + "  " + app::strnumber(size) + " Point";
}

std::string printedfontline(const std::string& fontname, double size, double printedsize) {
    std::string name = app::trimnulls(fontname);
    // If the surface cannot tell its font, the name stays blank and the line still shows the size.
    if (name.empty()) platform::skipfailure([&] { name = printsurface().FontName(); });
    // A size of 0 with a printedsize of 10 shows "10 Point"; a size of 12 is shown as it is.
    return dialogfontlinefor(name, size > 0 ? size : printedsize);
}

}  // namespace printing
