#pragma once
// The detailing list printout's choices dialog frmzDLinputs ("Detailing
// Printout Choices"): one of eight layouts, the length, size and weight
// units, the totals page, page numbers, weights, bend types and the range
// of bar lines. It takes the choices from the detailing variables of
// app::state().printing (and the four layouts of settings line 32 in
// app::state().settings) when it loads, and writes them all back whenever
// it closes (Okay, Cancel with detcancelled -1, or the close box). Every
// close is refused, with its message, while the line range is wrong: a
// first line below 1 or past the last, a last line below 1 or past the
// lines the printout was given (detlastline as it set it).
//
// A printout sets the defaults (printchoices.h), then calls
// showdetailingchoices() and reads the variables. Tests answer the dialog
// with ui.onmodal<printing::frmzDLinputs>(...).
#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace printing {

class frmzDLinputs : public platform::Form {
public:
    frmzDLinputs();

    // Layout.
    platform::OptionButton optPortrait{*this, "optPortrait"};
    platform::OptionButton optLandscape{*this, "optLandscape"};
    platform::OptionButton optLandscape85x14{*this, "optLandscape85x14"};
    platform::OptionButton OptLandscape11x17{*this, "OptLandscape11x17"};
    platform::OptionButton optCutsheet{*this, "optCutsheet"};
    platform::OptionButton optBendingdetails{*this, "optBendingdetails"};
    platform::OptionButton optLabellist{*this, "optLabellist"};
    platform::OptionButton optVarystrbarslist{*this, "optVarystrbarslist"};
    // Lengths, sizes and weights.
    platform::Frame Frame1{*this, "Frame1"};
    platform::OptionButton optLenimperial{*this, "optLenimperial", &Frame1};
    platform::OptionButton optLenmetric{*this, "optLenmetric", &Frame1};
    platform::Frame Frame2{*this, "Frame2"};
    platform::OptionButton optSzImperial{*this, "optSzImperial", &Frame2};
    platform::OptionButton optSzMetric{*this, "optSzMetric", &Frame2};
    platform::Frame Frame3{*this, "Frame3"};
    platform::OptionButton optWtlbs{*this, "optWtlbs", &Frame3};
    platform::OptionButton optWtkg{*this, "optWtkg", &Frame3};

    platform::CheckBox chkTotalspageyes{*this, "chkTotalspageyes"};
    platform::CheckBox chkPagenumberssupress{*this, "chkPagenumberssupress"};
    platform::CheckBox chkWeightssuppress{*this, "chkWeightssuppress"};
    platform::CheckBox chkPrintbendtypes{*this, "chkPrintbendtypes"};
    // Line range.
    platform::Frame Frame4{*this, "Frame4"};
    platform::Label Label1{*this, "Label1", &Frame4};
    platform::TextBox txtLinenumberstart{*this, "txtLinenumberstart", &Frame4};
    platform::Label Label2{*this, "Label2", &Frame4};
    platform::TextBox txtLinenumberend{*this, "txtLinenumberend", &Frame4};
    platform::CheckBox chkTotalspageonly{*this, "chkTotalspageonly", &Frame4};

    platform::CommandButton cmdOkay{*this, "cmdOkay"};
    platform::CommandButton cmdCancel{*this, "cmdCancel"};

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;

    void Publicvariablesget();
    void Publicvariablesset();
    void leavingform();
    // The weight units can be chosen only in the 8.5 x 14 layout; the
    // others take them from the length unit.
    void setenabledthese();
    void optPortrait_Click();
    void optLandscape_Click();
    void optLandscape85x14_Click();
    void OptLandscape11x17_Click();
    void optCutsheet_Click();
    void optBendingdetails_Click();
    void optLabellist_Click();
    void optVarystrbarslist_Click();
    void cmdOkay_Click();
    void cmdCancel_Click();

private:
    void layoutchosen(bool is85x14);
    bool leavingbycancel_ = false;
};

// Shows a fresh dialog modally and lets it go once it has closed.
void showdetailingchoices();

}  // namespace printing
