/*
 * Carries out callout redraws and the unit switch for the detailing screen by handing its state to
 * the routines of the same names in cad. The three editing methods each build a Redoscreen with
 * redoscreen(), pass it on, and regenerate the drawing once the routine has returned.
 */
#include "cad/callouts/drawing/calloutredo.h"

#include "cad/connection/cadcommands.h"
#include "detailing/screen/cadfrmbarlst.h"

namespace detailing {

namespace {

// The drawing window shows what the redraw changed without waiting for
// the user to touch it, unless the CAD preferences turn regeneration off.
void showchanges() { cad::cadregen(); }

}  // namespace

cad::Redoscreen CADfrmBarlst::redoscreen() {
    // The two lambdas hold this, so the object must not outlive the screen; the callers here keep
    // it as a local for a single call.
    return cad::Redoscreen{*this,
                           barlist(),
                           dwork,
                           pickedschedulelines,
                           calloutcommandrunning,
                           lengthmodeswitched,
                           redoeachlinetext,
                           [this](int32_t line) { insertarraylines(line); },
                           [this] { focusgrid(); }};
}

void CADfrmBarlst::CADeraseandredocallout(int32_t thiscallnotfcn, int32_t thiscallfcn, int32_t linenomodified,
                                          bool donotdeletemainstructure, bool donoteraseleader) {
    cad::Redoscreen on = redoscreen();
    cad::CADeraseandredocallout(on, thiscallnotfcn, thiscallfcn, linenomodified, donotdeletemainstructure,
                                donoteraseleader);
    // Comes last so that the regeneration shows the finished edit; an exception from the call
    // above skips it.
    showchanges();
}

void CADfrmBarlst::deletecalloutsfromdrawingorredoforlines(int32_t startline, int32_t endline) {
    cad::Redoscreen on = redoscreen();
    cad::deletecalloutsfromdrawingorredoforlines(on, startline, endline);
    showchanges();
}

void CADfrmBarlst::switchcallsimperialtofrommetric(bool switchtonotfrom) {
    cad::Redoscreen on = redoscreen();
    cad::switchcallsimperialtofrommetric(on, switchtonotfrom);
    showchanges();
}

}  // namespace detailing
