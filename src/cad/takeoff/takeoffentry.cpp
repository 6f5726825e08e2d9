// fcntakeoff (declared in structuredrawing.h): the one entry of the
// structure takeoff. It works out the units, takes a private copy of the
// function line (the bar list row is never read again nor written), and
// chooses the takeoff by the line's code: the structure families get a
// second copy of their own, RANG hands its lines back in dwork, and every
// other code only draws.
#include <memory>

#include "app/language/text.h"
#include "app/state/state.h"
#include "app/startup/waits.h"
#include "app/units/materiallookups.h"
#include "cad/connection/cadcommands.h"
#include "cad/connection/pleasewait.h"
#include "cad/families/familytakeoffs.h"
#include "cad/takeoff/areatakeoffs.h"
#include "cad/takeoff/rangsetup.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/takeoff/takeoffstate.h"
#include "platform/drawing/automation/cadautomation.h"
#include "platform/files/error.h"
#include "platform/forms/hourglass.h"
#include "platform/forms/ui.h"

namespace cad {

Takeoffstate& takeoffstate() {
    auto& held = app::state().cad.takeoffstate;
    if (!held) held = std::make_shared<Takeoffstate>();
    return *held;
}

namespace {

// The common end of every path: the pointer back (the hourglass's own
// end), no range scan under way, and the drawing window showing what was
// drawn.
struct Takeoffend {
    ~Takeoffend() {
        takeoffstate().rangunderway = false;
        cadregen();
    }
};

// The codes whose bars take the size of the line's Sz/Gr column.
bool drawsinlinesize(const std::string& code) {
    for (const char* c : {"RANG", "LINE", "GRID", "GRIX", "CMUV", "VARY", "CIRC", "OCTA", "HEXA", "RADI"})
        if (code == c) return true;
    return false;
}

// A takeoff draws bars of the line's own size: a size the material table
// does not hold is refused, never drawn (and listed) as size 0.
bool takeoffsize(const std::string& code, const datafiles::Barline& line) {
    if (!drawsinlinesize(code)) return true;
    int32_t size = 0;
    const std::string text = app::trimnulls(line.szgr.raw());
    if (app::readbarsize(text, size) && size > 0) return true;
    const std::string crlf = "\r\n";
    const std::string again =
        crlf + crlf + "Enter the size in the line's Sz/Gr column, then take the structure off again.";
    app::soundalert();
    if (app::isblank(text))
        platform::msgbox("This " + code + " line has no bar size: its bars can not be taken off." + again,
                         platform::vbOKOnly | platform::vbExclamation, code + ": no bar size");
    else
        platform::msgbox(app::unknownsizemessage(text, "The takeoff of a " + code + " line") + "." + again,
                         platform::vbOKOnly | platform::vbExclamation, code + ": " + text + " is not a bar size");
    return false;
}

}  // namespace

void fcntakeoff(const Pickentity& entity, int32_t lineindex, std::vector<datafiles::Barline>& lines,
                std::vector<datafiles::Barline>& dwork, int16_t /*drawnvalue*/) {
    using platform::skipfailure;
    const Takeoffend end;
    const platform::Hourglass busy;
    auto& st = app::state();
    auto& ts = takeoffstate();
    const bool imperial = st.core.lengthimperial;
    ts.unitsperinch = imperial ? 4 : 25;
    datafiles::Barline line;
    if (!skipfailure([&] { line = lines.at(static_cast<std::size_t>(lineindex)); })) return;
    const int32_t callno = line.callno;
    const std::string code = app::uppercase(app::trimnulls(line.code.raw()));
    ts.unitsperdrawingunit = imperial ? 4 : 1;
    const double units = ts.unitsperdrawingunit;
    if (!takeoffsize(code, line)) return;
    auto& families = familytakeoffs();
    // The takeoffs that only draw work on the takeoff's copy.
    const Areatakeoffline drawing{&lines, lineindex, &line, &dwork, callno, units};

    // Each family works on a copy of its own, so that what it changes
    // reaches neither the takeoff's copy nor the bar list.
    const auto withlist = [&](const Familytakeoffs::Withlist& takeoff) {
        datafiles::Barline copy = line;
        skipfailure([&] { takeoff(lineindex, lines, callno, units, entity, copy); });
    };
    const auto lineonly = [&](const Familytakeoffs::Lineonly& takeoff) {
        datafiles::Barline copy = line;
        skipfailure([&] { takeoff(callno, units, entity, copy); });
    };

    if (code == "DNUT") {
        withlist(families.dnut);
        // The donut's bars show at once in IntelliCAD's window.
        if (st.cad.intellicad) skipfailure([&] { st.cad.icaddoc->Regen(0); });
    } else if (code == "COLM") {
        lineonly(families.colm);
    } else if (code == "DRPR") {
        lineonly(families.drpr);
    } else if (code == "BEAM") {
        withlist(families.beam);
    } else if (code == "FPAD") {
        withlist(families.fpad);
    } else if (code == "FCON") {
        withlist(families.fcon);
    } else if (code == "STIF") {
        withlist(families.stif);
    } else if (code == "PANL") {
        skipfailure([] { showpleasewait(); });
        lineonly(families.panl);
        skipfailure([] { showalldone(); });
    } else if (code == "RANG") {
        skipfailure([&] { rangtakeoff(entity, line, callno, dwork, lineindex, &lines); });
        // The range lines carry the size as the line's own Sz/Gr column does.
        for (std::size_t i = 1; i < dwork.size(); ++i)
            skipfailure([&] {
                const std::string size = dwork[i].szgr.raw();
                const std::string named = app::generatedbarsize(size, line.szgr.raw());
                if (named != size) dwork[i].szgr = named;
            });
    } else if (code == "LINE" || code == "GRID" || code == "GRIX" || code == "CMUV" || code == "VARY") {
        skipfailure([&] { linetakeoff(entity, code, drawing); });
    } else if (code == "CIRC") {
        skipfailure([&] { circtakeoff(entity, drawing); });
    } else if (code == "OCTA" || code == "HEXA") {
        skipfailure([&] { polygontakeoff(entity, code, drawing); });
    } else if (code == "RADI") {
        skipfailure([&] { raditakeoff(entity, drawing); });
    }
}

}  // namespace cad
