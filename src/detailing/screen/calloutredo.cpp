#include "cad/callouts/drawing/calloutredo.h"

#include "cad/connection/cadconnection.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"

namespace detailing {

namespace {

// The drawing window shows what the redraw changed without waiting for
// the user to touch it.
void showchanges() {
    platform::skipfailure([] {
        if (auto& document = cad::caddoc()) document->Regen();
    });
}

}  // namespace

cad::Redoscreen CADfrmBarlst::redoscreen() {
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
