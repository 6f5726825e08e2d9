#pragma once
// The printer dialog every printout shows, modally, before it builds its
// document: it names the printout, shows the printer and the font, lets the
// user pick another installed printer, set the copies (1 to 9) and, when
// the printout offers it, the orientation, and it can cancel the printout.
// Its inputs and answers are the program-wide printtitle, dialog... and
// printcopies, printcancelled (app::state().printing); the chosen printer
// also goes straight onto the print surface. Closing it by its close box
// counts as Okay.
#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listcontrols.h"

namespace printing {

class frmPrinterdialogbox : public platform::Form {
public:
    frmPrinterdialogbox();

    platform::OptionButton optPortrait{*this, "optPortrait"};
    platform::OptionButton optLandscape{*this, "optLandscape"};
    platform::CommandButton cmdOkay{*this, "cmdOkay"};
    platform::CommandButton cmdCancel{*this, "cmdCancel"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label1{*this, "Label1"};
    platform::TextBox txtCopies{*this, "txtCopies"};
    platform::TextBox txtPrinter{*this, "txtPrinter"};
    platform::ListBox lstPrinters{*this, "lstPrinters"};
    platform::TextBox txtFontnameandsize{*this, "txtFontnameandsize"};

    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void lstPrinters_Click();
    void lstPrinters_DblClick();
    void txtCopies_LostFocus();
    void cmdOkay_Click();
    void cmdCancel_Click();
};

// The dialog for the next printout: a fresh one unless one is loaded.
frmPrinterdialogbox& printerdialog();
// Shows a fresh dialog modally and lets it go once it has closed.
void showprinterdialog();

// The dialog's font line: the font name, two blanks, the size with a
// leading blank ("Courier   9.75 Point").
std::string dialogfontlinefor(const std::string& fontname, double size);
// The same for the font a printout prints with when its settings leave the
// name blank (the print surface's current font) or the size 0 or less
// (the printout's own size, `printedsize`).
std::string printedfontline(const std::string& fontname, double size, double printedsize);

}  // namespace printing
