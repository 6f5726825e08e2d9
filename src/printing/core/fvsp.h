#pragma once
// The print-preview screen FVSP. Its VSPrinter control is the print
// surface every printout draws on; the screen is created hidden the first
// time the surface is used, shown modally by a printout whose document
// ended with the preview flag on, and discarded with its document when it
// closes (the next use starts a fresh one). The user pages through the
// document, switches between one page and all pages, zooms with double
// clicks and prints page ranges in a number of copies.
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/printing/printpreview.h"

namespace platform {
class Printer;
}  // namespace platform

namespace printing {

class FVSP : public platform::Form {
public:
    FVSP();

    platform::Label Label1{*this, "Label1"};
    platform::CommandButton cmdShowallonoroff{*this, "cmdShowallonoroff"};
    platform::CommandButton cmdPageup{*this, "cmdPageup"};
    platform::CommandButton cmdPagedn{*this, "cmdPagedn"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label3{*this, "Label3"};
    platform::TextBox txtCopies{*this, "txtCopies"};
    platform::CommandButton cmdPrint{*this, "cmdPrint"};
    platform::PrintPreview VSPrinter{*this, "VSPrinter"};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;

    // Refreshes the page caption and the Show All caption.
    void setcontrols();
    void cmdPagedn_Click();
    void cmdPageup_Click();
    void cmdShowallonoroff_Click();
    void cmdPrint_Click();
    void VSPrinter_KeyDown(int& keycode, int shift);

    // Set when Show All is switched on, cleared by the next Page UP on the
    // first page.
    bool showall = false;
};

// The preview screen, created (loaded, hidden) when there is none or the
// last one was closed.
FVSP& fvsp();
// Its print surface.
platform::Printer& printsurface();

}  // namespace printing
