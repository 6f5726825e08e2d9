#include "cad/picks/lengthcalculator.h"

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

int32_t readlength(std::string& text, bool imperial) {
    if (text.find("--") == std::string::npos) return app::texttolengthmode(text, imperial);
    const int answer = platform::msgbox("Pick Length from CAD Drawing?", platform::vbYesNo + platform::vbQuestion,
                                        "Length Calculator");
    if (answer != platform::vbYes) return 0;
    // Measuring picks two points in the open drawing; none is open to
    // pick from until the drawing layer draws the release.
    if (!caddoc()) {
        platform::msgbox("No drawing is open to pick the length from.", platform::vbOKOnly + platform::vbExclamation,
                         "Length Calculator");
        return 0;
    }
    platform::msgbox("Lengths cannot be picked from this drawing yet.", platform::vbOKOnly + platform::vbExclamation,
                     "Length Calculator");
    return 0;
}

}  // namespace

int32_t lengthcalculatorentry(platform::Form& /*form*/, std::string& text) {
    return readlength(text, app::state().core.lengthimperial);
}

int32_t lengthcalccad(platform::Form& /*form*/, std::string& text, bool imperial) { return readlength(text, imperial); }

}  // namespace cad
