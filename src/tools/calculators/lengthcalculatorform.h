#pragma once
// The length calculator window frmLencalc: a measured length, or the
// difference of two elevations, less two clearances (a clearance in square
// brackets is a projection and adds), times an optional factor. It starts
// from lencalclength, places itself at (lencalcleft, lencalctop) and hands
// its total back in lencalcresult whenever it closes (program-wide values
// of app::state().core). Every opening starts afresh.
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "tools/calculators/calculatorkeys.h"

namespace tools {

class frmLencalc : public Calculatorform {
public:
    frmLencalc();

    // Tab order 0 to 8, then the labels 9 to 15.
    platform::TextBox txtLength{*this, "txtLength"};
    platform::TextBox txtElevation1{*this, "txtElevation1"};
    platform::TextBox txtElevation2{*this, "txtElevation2"};
    platform::TextBox txtClr1{*this, "txtClr1"};
    platform::TextBox txtClr2{*this, "txtClr2"};
    platform::TextBox txtFactor{*this, "txtFactor"};
    platform::TextBox txtTotallength{*this, "txtTotallength"};
    platform::CommandButton cmdClose{*this, "cmdClose"};
    platform::TextBox txtInstructions{*this, "txtInstructions"};
    platform::Label Label1{*this, "Label1"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label3{*this, "Label3"};
    platform::Label Label5{*this, "Label5"};
    platform::Label Label6{*this, "Label6"};
    platform::Label Label7{*this, "Label7"};
    platform::Label Label9{*this, "Label9"};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // The total from the boxes into txtTotallength.
    void totallenrecompute();

    void txtLength_LostFocus();
    void txtElevation1_LostFocus();
    void txtElevation2_LostFocus();
    void txtClr1_LostFocus();
    void txtClr2_LostFocus();
    void txtFactor_LostFocus();
    void txtTotallength_Change();
    void cmdClose_Click();

private:
    // A clearance box's text normalised as it is left.
    static std::string clearancetext(const std::string& typed);
    int recomputedepth_ = 0;
    // The total the last pass computed.
    int32_t total_ = 0;
};

// The notes the window shows, a line break after each line.
std::string lengthcalculatornotes();

// Shows the length calculator modally and returns once it has closed.
void showlengthcalculator();

}  // namespace tools
