#pragma once
// The sort options screen frmSortoptions: shows the sort switches, lets the
// user change them and saves them in parmsort.TXT whenever it closes (by
// Okay, Cancel or the title bar). Cancel and "Do NOT Sort" tell the sort not
// to go on. A new screen is made for every showing.
#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace printing {

class frmSortoptions : public platform::Form {
public:
    frmSortoptions();

    platform::CheckBox chkSortnot{*this, "chkSortnot"};
    platform::CommandButton cmdCancel{*this, "cmdCancel"};
    platform::CommandButton cmdOkay{*this, "cmdOkay"};
    platform::Frame Frame1{*this, "Frame1"};
    platform::OptionButton optSortbylength{*this, "optSortbylength"};
    platform::OptionButton optSortbymark{*this, "optSortbymark"};
    platform::Frame Frame2{*this, "Frame2"};
    platform::OptionButton optSortallbentfirst{*this, "optSortallbentfirst", &Frame2};
    platform::OptionButton optSortallstrfirst{*this, "optSortallstrfirst", &Frame2};
    platform::OptionButton optSortbysize{*this, "optSortbysize", &Frame2};
    platform::OptionButton optSortbysizestrfirst{*this, "optSortbysizestrfirst", &Frame2};
    platform::OptionButton optSortbylengthwithinsizemixingbentandstr{*this, "optSortbylengthwithinsizemixingbentandstr",
                                                                     &Frame2};
    platform::CheckBox chkVarygroupsort{*this, "chkVarygroupsort"};
    platform::CheckBox chkSortallnonemptyepfieldlinesfirst{*this, "chkSortallnonemptyepfieldlinesfirst"};
    platform::CheckBox chkDotsort{*this, "chkDotsort"};
    platform::CheckBox chkSortallmarkedbeforeallnonmarked{*this, "chkSortallmarkedbeforeallnonmarked"};
    platform::CheckBox chkSortbycutlengthnottaglength{*this, "chkSortbycutlengthnottaglength"};
    platform::CheckBox chkSortallmeshandaccessoriesfirst{*this, "chkSortallmeshandaccessoriesfirst"};

    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // Greys the sort choices while a DOT sort is chosen.
    void zenable();
    void chkDotsort_Click();
    void chkSortallmarkedbeforeallnonmarked_Click();
    void chkSortallmeshandaccessoriesfirst_Click();
    void chkSortallnonemptyepfieldlinesfirst_Click();
    void chkSortbycutlengthnottaglength_Click();
    void chkSortnot_Click();
    void cmdOkay_Click();
    void cmdCancel_Click();
};

}  // namespace printing
