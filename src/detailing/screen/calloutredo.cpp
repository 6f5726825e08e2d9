#include "cad/callouts/calloutredo.h"

#include "detailing/screen/cadfrmbarlst.h"

namespace detailing {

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
}

void CADfrmBarlst::deletecalloutsfromdrawingorredoforlines(int32_t startline, int32_t endline) {
    cad::Redoscreen on = redoscreen();
    cad::deletecalloutsfromdrawingorredoforlines(on, startline, endline);
}

void CADfrmBarlst::switchcallsimperialtofrommetric(bool switchtonotfrom) {
    cad::Redoscreen on = redoscreen();
    cad::switchcallsimperialtofrommetric(on, switchtonotfrom);
}

}  // namespace detailing
