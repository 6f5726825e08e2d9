#include "detailing/cadfrmzgetrelno.h"

#include "app/state.h"
#include "platform/ui.h"

namespace detailing {

CADfrmzgetrelno::CADfrmzgetrelno() : Form("CADfrmzgetrelno") {
    setCaption("Enter Release Number");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 13020, 7300);
    cmdExitdorozazu.Move(120, 240, 2500, 495);
    cmdExitdorozazu.setCaption("Cancel, Exit DorozAZU");
    cmdExitdorozazu.setTabIndex(7);
    cmdOkay.Move(10236, 240, 2500, 495);
    cmdOkay.setCaption("Okay");
    cmdOkay.setDefault(true);
    cmdOkay.setTabIndex(1);
    Label3.Move(8400, 1200, 1335, 375);
    Label3.setCaption("Enter Release>>>");
    Label3.setTabIndex(4);
    txtRelno.Move(9720, 1200, 3015, 375);
    txtRelno.setText("RELNO");
    txtRelno.setTabIndex(0);
    cmdOkay.onClick = [this] { cmdOkay_Click(); };
    cmdExitdorozazu.onClick = [this] { cmdExitdorozazu_Click(); };
}

void CADfrmzgetrelno::Form_Load() {
    auto& ui = platform::ui();
    Move((ui.screenwidth() - width()) / 2, (ui.screenheight() - height()) / 2);
    txtRelno.setText(app::state().cad.relnoentered);
}

void CADfrmzgetrelno::Form_Activate() {
    try {
        txtRelno.SetFocus();
        txtRelno.setSelStart(0);
        txtRelno.setSelLength(static_cast<int>(txtRelno.text().size()));
    } catch (...) {
    }
}

void CADfrmzgetrelno::cmdOkay_Click() {
    app::state().cad.relnoentered = txtRelno.text();
    Unload();
}

void CADfrmzgetrelno::cmdExitdorozazu_Click() {
    auto& cad = app::state().cad;
    cad.exitrequested = true;
    cad.cadquitonclose = true;
    Unload();
}

void CADfrmzgetrelno::Form_QueryUnload(int& /*cancel*/, int unloadmode) {
    // Closing the window hands back the text as it stands, like Okay.
    if (unloadmode == platform::vbFormControlMenu) app::state().cad.relnoentered = txtRelno.text();
}

}  // namespace detailing
