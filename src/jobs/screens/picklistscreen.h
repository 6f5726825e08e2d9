#pragma once
// The part the picking screens share: a grid of items and the list the
// user picks them into. A click on a grid row adds that row's item (the
// screen decides which rows may be picked), a click in the list takes its
// item out again, Okay closes the screen and Cancel marks the picking
// cancelled first; every way out stores the picks (Publicvariablesset).
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"
#include "platform/forms/listcontrols.h"

namespace jobs {

class PicklistScreen : public platform::Form {
public:
    platform::Label Label1{*this, "Label1"};
    platform::ListBox List1{*this, "List1"};
    platform::Label Label2{*this, "Label2"};
    platform::Grid zgrid{*this, "zgrid"};
    platform::CommandButton cmdSelectallmand1{*this, "cmdSelectallmand1"};
    platform::CommandButton cmdOkay{*this, "cmdOkay"};
    platform::CommandButton cmdUnselectallCommand2{*this, "cmdUnselectallCommand2"};
    platform::CommandButton cmdCancel{*this, "cmdCancel"};

    void Form_Unload(int& cancel) override;
    virtual void Publicvariablesset() = 0;
    void leavingform() { Publicvariablesset(); }
    virtual void zgrid_Click(int col, int row) = 0;
    void zgrid_DblClick(int col, int row) { zgrid_Click(col, row); }
    void List1_Click();
    void List1_DblClick() { List1_Click(); }
    virtual void cmdSelectallmand1_Click() = 0;
    virtual void cmdUnselectallCommand2_Click() = 0;
    void cmdOkay_Click();
    void cmdCancel_Click();

protected:
    // Captions the buttons and wires the shared controls' events.
    explicit PicklistScreen(std::string name);

    // The program-wide flag Cancel sets.
    virtual void markcancelled() = 0;
    // The list holds the item already (texts compared as the program does).
    bool listhas(const std::string& item) const;
    // The grid's look: Courier 12, cols columns and rows rows scrolling
    // vertically, every cell locked, white on blue (cyan once locked) in
    // black borders. A step that fails is passed over.
    void setupgridlook(int cols, int rows);
};

}  // namespace jobs
