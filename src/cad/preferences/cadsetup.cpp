/*
 * Keeps the run's one set of CAD settings in the program state and fills in its entity-type codes.
 * The settings accessor hands every caller the same object by reference, so a change made by one
 * is seen by all. The codes are worked out from the intellicad flag, which must therefore be set
 * first; after a change of that flag they stay as they were until setentitytypecodes runs again.
 */
#include "cad/preferences/cadsetup.h"

#include <memory>

#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "platform/drawing/automation/cadautomation.h"

namespace cad {

Cadsettings& cadsettings() {
    // A reference, so the object made below is kept in the state itself.
    auto& held = app::state().cad.cadsettings;
    if (!held) held = std::make_shared<Cadsettings>();
    return *held;
}

void setentitytypecodes() {
    namespace automation = platform::automation;
    auto& c = cadsettings();
    const automation::Program program =
        app::state().cad.intellicad ? automation::Program::IntelliCAD : automation::Program::AutoCAD;
    const auto code = [&](int entry) { return automation::entitytypecode(program, entry); };
    c.entcodeline = code(automation::typeLine);
    c.entcodearc = code(automation::typeArc);
    c.entcodelwpolyline = code(automation::typeLwPolyline);
    c.entcodepolyline = code(automation::typePolyline);
    c.entcode3dpolyline = code(automation::type3dPolyline);
    c.entcodecircle = code(automation::typeCircle);
    c.entcodeellipse = code(automation::typeEllipse);
    c.entcodetext = code(automation::typeText);
    c.entcodemtext = code(automation::typeMText);
    c.entcodexref = code(automation::typeExternalReference);
    c.entcodeblockref = code(automation::typeBlockReference);
    c.entcodeleader = code(automation::typeLeader);
    c.selectallmode = automation::selectallmode(program);
    c.extendthisentity = code(automation::typeFixedOne);
    c.extendnone = code(automation::typeFixedZero);
}

}  // namespace cad
