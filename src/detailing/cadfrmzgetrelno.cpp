/*
 * Runs a modal question whose answer travels through app::state().cad: relnoentered is filled
 * before the screen is shown and read, along with exitrequested, afterwards. Loading copies that
 * text into the box and each activation selects it whole, so typing replaces it. Okay and the
 * window's own close box write the text back, while the exit button only sets flags. The job
 * screen opens on top and leaves this one open when it closes.
 */
#include "detailing/cadfrmzgetrelno.h"

#include "app/state.h"
#include "app/waits.h"
#include "jobs/frmradazudiv.h"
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
    cmdJobandrelsscreens.Move(120, 1200, 2500, 495);
    cmdJobandrelsscreens.setCaption("Job and Releases Screens");
    cmdJobandrelsscreens.setTabIndex(8);
    cmdOkay.onClick = [this] { cmdOkay_Click(); };
    cmdJobandrelsscreens.onClick = platform::guardedhandler([this] { cmdJobandrelsscreens_Click(); },
                                                            "Job and Releases Screens");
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
    // The text in relnoentered is left as it was handed in, so exitrequested has to be tested
    // before that text is taken as an answer.
    cad.exitrequested = true;
    cad.cadquitonclose = true;
    Unload();
}

void CADfrmzgetrelno::cmdJobandrelsscreens_Click() {
    app::beep();
    const std::string text =
        "You will now be able to enter one or more jobs and/or one or more releases.\r\n\r\n"
        "New releases can have their detailing file created as you leave the releases screen.";
    if (platform::msgbox(text, platform::vbOKCancel, "Job and Releases Screens") != platform::vbOK) return;
    auto& jobs = app::state().jobs;
    jobs.startedfromcad = true;
    // The screen is made anew at each opening and gone once it closes.
    struct Clear {
        // Resets the flag however the screen ends, by an exception too. Being declared before the
        // screen, it is destroyed after it, so the flag still stands while the screen is torn
        // down.
        bool& flag;
        ~Clear() { flag = false; }
    } clear{jobs.startedfromcad};
    jobs::frmRadazudiv screen;
    screen.Show(platform::vbModal);
}

void CADfrmzgetrelno::Form_QueryUnload(int& /*cancel*/, int unloadmode) {
    // Closing the window hands back the text as it stands, like Okay.
    if (unloadmode == platform::vbFormControlMenu) app::state().cad.relnoentered = txtRelno.text();
}

}  // namespace detailing
