#pragma once
// The release selection screen: the releases of one job in a list from
// which the user picks any number, shown modally. Its callers set the
// program-wide relselecttitle (caption), relselectjob (whose release file
// it lists), relselectmode, relselectcancelled (false) and relselected
// first, and read relselectcancelled and relselected (release numbers from
// index 1) once it has gone.
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/listcontrols.h"

namespace jobs {

class frmRelselect : public platform::Form {
public:
    frmRelselect();

    platform::ListBox List1{*this, "List1"};
    platform::CommandButton cmdOK{*this, "cmdOK"};
    platform::CommandButton cmdCancel{*this, "cmdCancel"};

    void Form_Load() override;
    // The close box counts as Cancel.
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

}  // namespace jobs
