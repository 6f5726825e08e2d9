// The detailing screen's side of the callout text file and of picking
// callouts in the drawing.
#include "app/state/state.h"
#include "cad/callouts/file/calloutfile.h"
#include "cad/callouts/commands/calloutpicks.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"

namespace detailing {

using platform::skipfailure;

void CADfrmBarlst::CADcreatecallouttxtfile(std::string& activatethisafter, bool& tfsuccess,
                                           std::vector<int32_t>& mcallnos) {
    cad::Calloutfileresult result;
    // Read before the call so that the focus step below goes by the flag as it stood on entry,
    // whatever the call does to it.
    const bool picking = app::state().cad.calloutselectondwg;
    cad::CADcreatecallouttxtfile(*this, barlist(), lengthmodeswitched, result, mcallnos, pickedschedulelines);
    if (picking) skipfailure([&] { zgrid.SetFocus(); });
    // Without a recorded bend schedule the flag stays as it was.
    if (result.bendschedulerecorded) bentmarkschanged = false;
    // Set only after the call has returned: when it throws, tfsuccess keeps the caller's value,
    // which cmdAutocadcall_Click starts at false.
    activatethisafter = result.activatethisafter;
    tfsuccess = result.tfsuccess;
    if (!activatethisafter.empty()) skipfailure([&] { zcadsetfocus(); });
}

void CADfrmBarlst::zonscreenselectcalloutbarlines(std::vector<int32_t>& linestoset) {
    cad::zonscreenselectcalloutbarlines(*this, barlist(), linestoset);
}

}  // namespace detailing
