// What the drawing-only takeoffs share: the drawing routines they hand
// their runs to, the placement of a structure from its drawn-item record
// and the test of the structure entity's kind.
#include "cad/takeoff/areatakeoffs.h"

#include <cmath>

#include "app/state/state.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "cad/families/runcallouts.h"
#include "cad/families/runstock.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/areatakeoffparts.h"
#include "cad/takeoff/structuredrawing.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

Takeoffdrawers::Takeoffdrawers() : runcallout(drawruncalloutplain), stockpieces(drawrunstockpieces) {}

Takeoffdrawers& takeoffdrawers() {
    static Takeoffdrawers routines;
    return routines;
}

Structureplace structureplace(int32_t callno) {
    using platform::skipfailure;
    // A call number without a record leaves the structure at the origin,
    // unturned.
    Structureplace place;
    skipfailure([&] { place.rotation = drawndouble(callno, drawnfield::rotation); });
    skipfailure([&] { place.x = drawndouble(callno, drawnfield::placex); });
    skipfailure([&] { place.y = drawndouble(callno, drawnfield::placey); });
    return place;
}

bool structureis(const Pickentity& structure, bool (*kind)(const std::string&)) {
    std::string type;
    // A structure whose kind cannot be read is taken for what is expected.
    if (!platform::skipfailure([&] { type = structure.EntityType(); })) return true;
    return kind(type);
}

bool drawmanyruns(const std::string& code, double runs, double spacing) {
    if (!(runs > mostrunsunasked)) return true;
    const std::string crlf = "\r\n";
    // In plain inches or millimetres: a fraction of an inch prints as a
    // character of the drawing's font.
    const std::string spaced = app::state().core.lengthimperial ? app::numbertext(spacing / 4) + "\""
                                                                : app::numbertext(spacing) + " mm";
    const std::string question = code + " would draw " + app::numbertext(std::floor(runs)) +
                                 " bars over this structure at a spacing of " + spaced + "." + crlf + crlf +
                                 "Drawing that many bars takes a long time." + crlf + crlf +
                                 "Draw them all? (No draws none: check the spacing, then take it off again.)";
    return platform::msgbox(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                            code + ": " + app::numbertext(std::floor(runs)) + " bars") == platform::vbYes;
}

double diameterof(double sizenumber) {
    double d = 0;
    platform::skipfailure([&] {
        const auto& core = app::state().core;
        d = functioncodes::lengthtocadunits(app::cint(sizenumber), core.lengthimperial, core.sizeimperial);
    });
    return d;
}

}  // namespace cad
