#pragma once
// The job selection screen: the jobs of the job master in a grid from which
// the user picks any number into a list, shown modally by the job reports.
// The production report shows it with its options too (date kind and
// range, AND/OR, units, length breaks, fab location); the other job
// reports show the job picking alone. Picks and options live in the
// program-wide prod... variables for the whole run: each showing starts
// from what the last one left, and every way out stores them again.
#include <cstdint>
#include <string>

#include "jobs/screens/picklistscreen.h"
#include "platform/forms/choicecontrols.h"
#include "platform/forms/controls.h"

namespace jobs {

class frmProductionreport : public PicklistScreen {
public:
    // Builds the screen for the mode prodopt4 asks (Form_Initialize).
    frmProductionreport();

    platform::Frame Frame5{*this, "Frame5"};
    platform::Label Label7{*this, "Label7", &Frame5};
    platform::TextBox txtJoblinestart{*this, "txtJoblinestart", &Frame5};
    platform::Label Label8{*this, "Label8", &Frame5};
    platform::TextBox txtJoblineend{*this, "txtJoblineend", &Frame5};
    platform::CommandButton cmdJoblineapply{*this, "cmdJoblineapply", &Frame5};
    platform::Frame Frame4{*this, "Frame4"};
    platform::Label Label9{*this, "Label9", &Frame4};
    platform::TextBox txtJobnostart{*this, "txtJobnostart", &Frame4};
    platform::Label Label10{*this, "Label10", &Frame4};
    platform::TextBox txtJobnoend{*this, "txtJobnoend", &Frame4};
    platform::CommandButton cmdJobnorangeapply{*this, "cmdJobnorangeapply", &Frame4};
    platform::Label Label4{*this, "Label4"};
    platform::TextBox txtDatestart{*this, "txtDatestart"};
    platform::Label Label3{*this, "Label3"};
    platform::TextBox txtDateend{*this, "txtDateend"};
    platform::Label Label5{*this, "Label5"};
    platform::TextBox txtLengthbreak1{*this, "txtLengthbreak1"};
    platform::Label Label6{*this, "Label6"};
    platform::TextBox txtLengthbreak2{*this, "txtLengthbreak2"};
    platform::Label Label11{*this, "Label11"};
    platform::TextBox txtOnlythisfablocation{*this, "txtOnlythisfablocation"};
    platform::Frame Frame3{*this, "Frame3"};
    platform::OptionButton optAnd{*this, "optAnd", &Frame3};
    platform::OptionButton optOr{*this, "optOr", &Frame3};
    platform::Frame Frame2{*this, "Frame2"};
    platform::OptionButton optLbs{*this, "optLbs", &Frame2};
    platform::OptionButton optPieces{*this, "optPieces", &Frame2};
    platform::OptionButton optLinearfeet{*this, "optLinearfeet", &Frame2};
    platform::Frame Frame1{*this, "Frame1"};
    platform::OptionButton optDeliverydate{*this, "optDeliverydate", &Frame1};
    platform::OptionButton optDatetagged{*this, "optDatetagged", &Frame1};
    platform::OptionButton optDateordered{*this, "optDateordered", &Frame1};
    platform::OptionButton optDatefabbed{*this, "optDatefabbed", &Frame1};

    // The grid has a third column, the contractor (set at load).
    bool wide = false;

    void Form_Load() override;
    void Publicvariablesget();
    void Publicvariablesset() override;
    void setupgrid();
    void arraytogrid1line(int32_t i);
    void zgrid_Click(int col, int row) override;
    void cmdJoblineapply_Click();
    void cmdJobnorangeapply_Click();
    void txtJoblineend_Change();
    void txtDatestart_LostFocus() { datecheck(txtDatestart); }
    void txtDateend_LostFocus() { datecheck(txtDateend); }
    void cmdSelectallmand1_Click() override;
    void cmdUnselectallCommand2_Click() override;

protected:
    void markcancelled() override;

private:
    int32_t jobcount() const;
    void datecheck(platform::TextBox& box);
};

}  // namespace jobs
