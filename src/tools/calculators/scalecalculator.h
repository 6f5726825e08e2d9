#pragma once
// The plot-to-paper scale calculator frmZZScalecalculator: how large a
// drawing, in full-scale feet and inches and in millimetres, fits on a sheet
// (or a paper-space viewport) at a plot scale once the margins and the title
// block are taken off. The scale is typed as a factor (96) or as a nominal
// scale (1/8"), each rewriting the other. It works in quarter inches
// whatever the job's length mode, so the program is switched to imperial
// lengths while it is open and back when it closes. The last inputs are kept
// in parmscalecalc.TXT, restored at the first activation of each opening.
#include <string>
#include <vector>

#include "datafiles/settings/smallsettings.h"
#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/listcontrols.h"
#include "tools/calculators/calculatorkeys.h"

namespace tools {

class frmZZScalecalculator : public Calculatorform {
public:
    frmZZScalecalculator();

    platform::TextBox txtPaperwidth{*this, "txtPaperwidth"};
    platform::TextBox txtPaperlength{*this, "txtPaperlength"};
    platform::TextBox txtMarginleftandright{*this, "txtMarginleftandright"};
    platform::TextBox txtMargintopandbottom{*this, "txtMargintopandbottom"};
    platform::TextBox txtTitleblockwidthinches{*this, "txtTitleblockwidthinches"};
    platform::TextBox txtScalenominal{*this, "txtScalenominal"};
    platform::TextBox txtScalefactor{*this, "txtScalefactor"};
    platform::CommandButton cmdPrintthisscreen{*this, "cmdPrintthisscreen"};
    platform::ListBox lstPapersizes{*this, "lstPapersizes"};
    platform::CommandButton cmdRecalculate{*this, "cmdRecalculate"};
    platform::TextBox txtFullscaledrawingdimensions{*this, "txtFullscaledrawingdimensions"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::OptionButton optPortrait{*this, "optPortrait", &Frame1};
    platform::OptionButton optLandscape{*this, "optLandscape", &Frame1};
    platform::Frame Frame2{*this, "Frame2"};
    platform::OptionButton optTitleblockrightleft{*this, "optTitleblockrightleft", &Frame2};
    platform::OptionButton optTitleblocktopbottom{*this, "optTitleblocktopbottom", &Frame2};
    platform::CheckBox chkViewportignoremargins{*this, "chkViewportignoremargins"};
    platform::Label Label1{*this, "Label1"};
    platform::Label Label2{*this, "Label2"};
    platform::Label Label3{*this, "Label3"};
    platform::Label Label4{*this, "Label4"};
    platform::Label Label5{*this, "Label5"};
    platform::Label Label6{*this, "Label6"};
    platform::Label Label7{*this, "Label7"};
    platform::Label Label8{*this, "Label8"};

    // The length-mode flags as they were when the window loaded.
    bool savedlengthimperial = false;
    bool savedlengthmetric = false;
    // The settings file has been restored since the window was opened.
    bool scalesettingsloaded = false;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyPress(int& keyascii) override;

    void papersizeslistbuild();
    void inittxtFullscaledrawingdimensions();
    void computetxtscalenominalfromtxtscalefactor();

    void cmdRecalculate_Click();
    void cmdPrintthisscreen_Click();
    void lstPapersizes_Click();
    void txtScalenominal_LostFocus();

private:
    datafiles::Scalecalcparms shownsettings() const;
    void restoresettings();
    void savesettings();
};

// The standard sheets as the list shows them, entries 1 to 19 (element 0
// unused); entries 1, 10 and 14 are empty and part the groups.
const std::vector<std::string>& papersizelist();

// Shows the calculator modally and returns once it has closed.
void showscalecalculator();

}  // namespace tools
