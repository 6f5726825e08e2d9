#include "cad/picks/lengthcalculator.h"

#include <memory>
#include <utility>

#include "app/state/state.h"
#include "app/units/lengths.h"
#include "cad/picks/picksource.h"
#include "cad/picks/pointpicks.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/calculators/calculators.h"
#include "tools/calculators/lengthcalculatorform.h"

namespace cad {

namespace {

// The length calculator, seeded with a length picked in the drawing when
// the user wants one.
int32_t calculatedlength(platform::Form& form) {
    auto& st = app::state();
    auto& calc = tools::lencalc();
    const int answer = platform::msgbox("Pick Length from CAD Drawing?", platform::vbYesNo, "Length Calculator");
    calc.lencalclength = 0;
    if (answer == platform::vbYes) {
        // The length pick reads the picked-structure state: it starts
        // empty and is given back as it was.
        std::string structure = std::exchange(st.detailing.pickedstructure, std::string());
        std::shared_ptr<Pickentity> entity = std::exchange(st.cad.pickedentity, nullptr);
        int32_t length = 0;
        bool ok = false;
        platform::skipfailure([&] { pickpointsforlength(form, length, ok); });
        st.detailing.pickedstructure = std::move(structure);
        st.cad.pickedentity = std::move(entity);
        calc.lencalclength = ok ? length : 0;
    }
    // 0.7 inch below and 3.45 inches right of the calling screen's corner.
    calc.lencalctop = form.top() + 1008;
    calc.lencalcleft = form.left() + 4968;
    calc.lencalcresult = 0;
    platform::skipfailure([] { tools::showlengthcalculator(); });
    return calc.lencalcresult < 0 ? 0 : calc.lencalcresult;
}

}  // namespace

int32_t lengthcalculatorentry(platform::Form& form, std::string& text) {
    return lengthcalccad(form, text, app::state().core.lengthimperial);
}

int32_t lengthcalccad(platform::Form& form, std::string& text, bool imperial) {
    if (text.empty()) return 0;
    if (text.find("--") != std::string::npos) {
        text.clear();
        return calculatedlength(form);
    }
    return app::texttolengthmode(text, imperial);
}

}  // namespace cad
