/*
 * Creates the shared CAD settings on first use and fills in the entity codes for the CAD program
 * in use.
 */
#include "cad/cadsetup.h"

#include <memory>

#include "app/state.h"
#include "cad/cadsettings.h"

namespace cad {

Cadsettings& cadsettings() {
    auto& held = app::state().cad.cadsettings;
    // Later calls return the same object, so values set through one reference are seen by all
    // callers.
    if (!held) held = std::make_shared<Cadsettings>();
    return *held;
}

void setentitytypecodes() {
    auto& c = cadsettings();
    // Read once here: after intellicad changes, this must run again or the codes stay those of the
    // other program.
    const bool icad = app::state().cad.intellicad;
    c.entcodeline = icad ? 21 : 19;
    c.entcodearc = icad ? 3 : 4;
    c.entcodelwpolyline = icad ? 22 : 24;
    c.entcodepolyline = icad ? 25 : 23;
    c.entcode3dpolyline = 2;
    c.entcodecircle = icad ? 7 : 8;
    c.entcodeellipse = icad ? 15 : 16;
    c.entcodetext = icad ? 33 : 32;
    c.entcodemtext = icad ? 23 : 21;
    c.entcodexref = icad ? 16 : 42;
    c.entcodeblockref = icad ? 6 : 7;
    c.entcodeleader = icad ? 20 : 18;
    c.selectallmode = icad ? 11 : 5;
    c.extendthisentity = 1;
    c.extendnone = 0;
}

}  // namespace cad
