#pragma once
// The release entry screen: asks, modally, which release to open on the
// detailing screen. It shows the release text handed in (relnoentered, the
// last release used on this computer at start-up) and hands the typed text
// back in relnoentered; "Cancel, Exit DorozAZU" sets exitrequested and asks
// for the CAD program to be quit when the program closes. "Job and Releases
// Screens" leads to the job master screen, the only way to it.
#include "platform/controls.h"
#include "platform/forms.h"

namespace detailing {

class CADfrmzgetrelno : public platform::Form {
public:
    CADfrmzgetrelno();

    platform::CommandButton cmdExitdorozazu{*this, "cmdExitdorozazu"};
    platform::CommandButton cmdOkay{*this, "cmdOkay"};
    platform::CommandButton cmdJobandrelsscreens{*this, "cmdJobandrelsscreens"};
    platform::Label Label3{*this, "Label3"};
    platform::TextBox txtRelno{*this, "txtRelno"};

    void cmdOkay_Click();
    void cmdExitdorozazu_Click();
    void cmdJobandrelsscreens_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadmode) override;
};

}  // namespace detailing
