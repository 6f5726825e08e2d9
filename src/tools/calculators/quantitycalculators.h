#pragma once
// The quantity calculators of the Qty column: the stock-quantity question
// (how many stock bars lapped runs need) and the quantity calculator screen
// frmQtycalc (items set out on a grid over a rectangular area). Both start
// from qtycalcresult and leave their answer in it.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "tools/calculators/calculatorkeys.h"

namespace tools {

// The calculators' shared values (program-wide): the answer, the screen's
// place in twips, the length and width of an area picked in the drawing
// (0 unless picked), and whether a first placement was typed lengthwise or
// widthwise: from then on, for the rest of the run, spacing changes leave
// that placement alone.
struct Qtycalcvalues {
    int32_t qtycalcresult = 0;
    double qtycalcformtop = 0.0;
    double qtycalcformleft = 0.0;
    int32_t qtycalcpickedlength = 0;
    int32_t qtycalcpickedwidth = 0;
    bool firstlengthwisetyped = false;
    bool firstwidthwisetyped = false;
};
Qtycalcvalues& qtycalc();

// The number of stock bars the line needs, into qtycalcresult: asks for the
// stock length, lap, number of runs and run length (defaults from the stock
// and lap table for the line's size). Anything missing or wrong only sounds
// the alert and leaves qtycalcresult as it was.
void stockquantitycalc(const datafiles::Barline& line);

// The fraction of a spacing given as the first placement (settings line 442).
double qtycalcfractionofspacingfcn();

class frmQtycalc : public Calculatorform {
public:
    frmQtycalc();

    // Tab order 0 to 10, then the labels 11 to 19.
    platform::TextBox txtLength{*this, "txtLength"};
    platform::TextBox txtWidth{*this, "txtWidth"};
    platform::TextBox txtLenspacing{*this, "txtLenspacing"};
    platform::TextBox txtWidspacing{*this, "txtWidspacing"};
    platform::TextBox txtClrlengthwise{*this, "txtClrlengthwise"};
    platform::TextBox txtClrwidthwise{*this, "txtClrwidthwise"};
    platform::TextBox txtClrfirstlengthwise{*this, "txtClrfirstlengthwise"};
    platform::TextBox txtClrfirstwidthwise{*this, "txtClrfirstwidthwise"};
    platform::TextBox txtTotalquantity{*this, "txtTotalquantity"};
    platform::CommandButton cmdClose{*this, "cmdClose"};
    platform::TextBox txtInstructions{*this, "txtInstructions"};
    platform::Label Label1{*this, "Label1"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label3{*this, "Label3"};
    platform::Label Label4{*this, "Label4"};
    platform::Label Label5{*this, "Label5"};
    platform::Label Label6{*this, "Label6"};
    platform::Label Label7{*this, "Label7"};
    platform::Label Label8{*this, "Label8"};
    platform::Label Label9{*this, "Label9"};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // The total from the eight length boxes into txtTotalquantity.
    void totalqtyrecompute();

private:
    // A length box normalised as it is left.
    void normalise(platform::TextBox& box);
    // A spacing box left: normalised, and the first placement of its
    // direction offered unless one was typed.
    void spacingleft(platform::TextBox& spacing, platform::TextBox& first, bool typed);
    // A first-placement box left: "-" gives the offered placement back.
    void firstleft(platform::TextBox& first, const platform::TextBox& spacing);
    int32_t quantityshown_ = 0;
};

// The notes the window shows, a line break after each line.
std::string quantitycalculatornotes();

// Shows the quantity calculator modally at (qtycalcformleft, qtycalcformtop).
void showqtycalc();

}  // namespace tools
