#pragma once
// The bar list printout's choices dialog frmzBLinputs ("Barlist Printout
// Choices"): layout, units, extra lists, page length, style and bar list
// number. It takes the choices from the bar list variables of
// app::state().printing (blprintopt1 ... blcancelled) when it loads and
// writes them all back whenever it closes: Okay (which first writes the
// settings file), Cancel (blcancelled -1) or the close box (as Okay,
// without writing the settings file). A bar list number typed into its box
// becomes opt037 for the rest of the run.
//
// A printout sets the defaults (printchoices.h), then calls
// showbarlistchoices() and reads the variables. Tests answer the dialog
// with ui.onmodal<printing::frmzBLinputs>(...), acting on its controls.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace printing {

class frmzBLinputs : public platform::Form {
public:
    frmzBLinputs();

    // Layout.
    platform::OptionButton optStandardbarlist{*this, "optStandardbarlist"};
    platform::OptionButton optLandscapebarlist{*this, "optLandscapebarlist"};
    platform::OptionButton optDotschedule{*this, "optDotschedule"};
    platform::OptionButton optBendschedule{*this, "optBendschedule"};
    platform::OptionButton optUnionrecutlist{*this, "optUnionrecutlist"};
    // Lengths.
    platform::Frame Frame1{*this, "Frame1"};
    platform::OptionButton optLenimperial{*this, "optLenimperial", &Frame1};
    platform::OptionButton optLenmetric{*this, "optLenmetric", &Frame1};
    platform::OptionButton optLenboth{*this, "optLenboth", &Frame1};
    // Weights.
    platform::Frame Frame2{*this, "Frame2"};
    platform::OptionButton optWtimperial{*this, "optWtimperial", &Frame2};
    platform::OptionButton optWtmetric{*this, "optWtmetric", &Frame2};
    // Length kind.
    platform::Frame Frame3{*this, "Frame3"};
    platform::OptionButton optTaglen{*this, "optTaglen", &Frame3};
    platform::OptionButton optCutlen{*this, "optCutlen", &Frame3};

    platform::CheckBox chkTotalspageonly{*this, "chkTotalspageonly"};
    platform::CheckBox chkHidewts{*this, "chkHidewts"};
    platform::CheckBox chkChecklist{*this, "chkChecklist"};
    platform::CheckBox chkUnitpric{*this, "chkUnitpric"};
    platform::CheckBox chkPrintbendtypes{*this, "chkPrintbendtypes"};

    // Page length and style, captioned in a frame beside their boxes.
    platform::Frame Frame4{*this, "Frame4"};
    platform::Label Label1{*this, "Label1", &Frame4};
    platform::Label Label2{*this, "Label2", &Frame4};
    platform::TextBox txtPagelength{*this, "txtPagelength"};
    platform::TextBox txtBarliststyle{*this, "txtBarliststyle"};
    platform::Label Label3{*this, "Label3"};
    platform::TextBox txtBarlistsequencenumber{*this, "txtBarlistsequencenumber"};

    platform::CommandButton cmdOkay{*this, "cmdOkay"};
    platform::CommandButton cmdCancel{*this, "cmdCancel"};

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void Publicvariablesget();
    void Publicvariablesset();
    void leavingform();
    // The style rule: a style below 4 or of 5 chooses the portrait bar
    // list, any other the landscape one; the text is left as typed.
    void txtBarliststyle_Change();
    void cmdOkay_Click();
    void cmdCancel_Click();

private:
    bool leavingbycancel_ = false;
};

// Shows a fresh dialog modally and lets it go once it has closed.
void showbarlistchoices();

// A typed text as a whole number: it must read wholly as a number, is
// brought to the nearest whole number (halves to even) and must fit 16
// bits; nothing otherwise.
std::optional<int16_t> wholenumber16(const std::string& text);

}  // namespace printing
