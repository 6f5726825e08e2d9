// A function line's structure from the drawing at row entry: the checks of
// a RANG outline and the pick of its openings (nothing picked ends the
// takeoff with the line as it was), the area report of a MESH
// outline with its suggested length and width, and, after the inputs were
// computed, the outline recorded in the call number's drawn-item record,
// redrawn or drawn anew, and the takeoff of its bars.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecounts.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/preferences/cadsettings.h"
#include "cad/picks/lengthcalculator.h"
#include "cad/picks/picksource.h"
#include "cad/picks/selectionscans.h"
#include "cad/connection/pleasewait.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/picks/structurepick.h"
#include "cad/takeoff/structuretakeoff.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "detailing/rowentry/structureinit.h"
#include "functioncodes/engine/automark.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/fcninputs.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";

std::string formatted(double value, const char* picture) {
    return app::trimnulls(app::formatvalue(app::numbertext(value), picture));
}

}  // namespace

void RowEdit::rangoutline() {
    auto& st = app::state();
    const std::shared_ptr<cad::Pickentity> outline = st.cad.pickedentity;
    if (!outline) {
        app::soundalert();
        platform::msgbox("Range Function: you must pick a structure");
        line().szgr = "";
        return;
    }
    const std::string type = outline->EntityType();
    if (cad::islwpolyline(type)) {
        if (!outline->Closed() && skipfailure([&] { outline->setClosed(true); })) {
            // The user is told, since the bars now follow a side that was
            // not drawn.
            platform::msgbox("Range Function: this polyline was NOT CLOSED." + crlf + crlf +
                                 "DorozAZU has closed it (its last point is joined to its first)" + crlf +
                                 "and takes off the bars of the closed outline.",
                             platform::vbInformation, "Polyline Closed");
        } else if (!outline->Closed()) {
            app::soundalert();
            platform::msgbox("Range Function: this polyline is NOT CLOSED." + crlf + crlf +
                             "Either CLOSE IT, and try again," + crlf + "--OR--" + crlf +
                             "Pick a Different, valid structure," + crlf +
                             "namely either a circle or a Closed lightweight polyline");
            line().szgr = "";
        }
    } else if (!cad::iscircle(type)) {
        app::soundalert();
        platform::msgbox("Range Function: you must pick a valid structure (circle or lightweight polyline)");
        line().szgr = "";
    }

    // 8 inches, or 200 mm (not 203.2) in a metric job.
    const double unit = st.core.lengthimperial ? 1.0 : 25.0;
    skipfailure([&] {
        double lowx = 0, highx = 0, lowy = 0, highy = 0;
        cad::entitybounds(*outline, lowx, highx, lowy, highy);
        if (std::fabs(highx - lowx) < 8 * unit || std::fabs(highy - lowy) < 8 * unit) {
            app::soundalert();
            platform::msgbox("Range Function: Polyline too small; please try again with a larger polyline",
                             platform::vbCritical, "Structure too small");
            line().szgr = "";
        }
    });

    if (!line().szgr.isblank() && cad::cadsettings().cadopt116)
        skipfailure([&] { initstructureline(s, arrayindex); });

    if (!pickopenings) return;
    app::beep();
    for (int i = 1; i <= 12; ++i) {
        st.cad.pickedentity = nullptr;
        skipfailure([&] {
            cad::pickstructure(s.barlist(), s, arrayindex, "", true, false,
                               "Opening" + app::strnumber(i) + " Pick next Opening to ignore (bars run thru)");
        });
        const auto opening = st.cad.pickedentity;
        if (!opening) break;
        skipfailure([&] { line().dim[static_cast<std::size_t>(i)] = app::clng(app::val("&H" + opening->Handle())); });
        app::beep();
    }
    st.cad.pickedentity = outline;
}

void RowEdit::droptakeoff() {
    auto& st = app::state();
    st.detailing.pickedstructure.clear();
    st.cad.pickedentity = nullptr;
    pickopenings = false;
    takeoffdropped = true;
    line() = linebefore;
    // The cursor stays on the line, for the code to be typed there again.
    s.cancelnextleave = true;
    // A row typed below the last line goes again with the line it made.
    if (grewlist && arrayindex >= 2) {
        int32_t last = arrayindex - 1;
        skipfailure([&] { s.resetarraytotallines(last); });
    }
    skipfailure([&] { s.linetogridrow(arrayindex); });
}

void RowEdit::mesharea() {
    auto& st = app::state();
    const std::shared_ptr<cad::Pickentity> outline = st.cad.pickedentity;
    if (!outline) return;
    double lowx = 0, lowy = 0, highx = 0, highy = 0;
    if (!skipfailure([&] { outline->GetBoundingBox(lowx, lowy, highx, highy); })) return;

    std::vector<std::shared_ptr<cad::Pickentity>> inside;
    int32_t found = 0;
    skipfailure([&] { cad::readcalloutsfromdwg(*outline, inside, found, lowx, lowy, highx, highy, false, false); });
    double outer = 0, enclosed = 0;
    skipfailure([&] { outer = outline->Area(); });
    int32_t count = 0;
    for (const auto& e : inside) {
        if (!e || e->Handle() == outline->Handle()) continue;
        ++count;
        skipfailure([&] { enclosed += e->Area(); });
    }
    if (!(outer > 0 && outer > enclosed)) return;

    std::string report, side;
    const double net = outer - enclosed;
    if (st.core.lengthimperial) {
        report = "Outer Polyline Total sq ft = " + formatted(outer / 144, "########.##") + crlf +
                 app::trimnulls(app::strnumber(count)) +
                 " Enclosed Polylines, Total sq ft = " + formatted(enclosed / 144, "#######0.00") + crlf + crlf +
                 "Net Total sq ft = " + formatted(net / 144, "########.##") + crlf + crlf;
        const double quarters = app::roundhalfeven(std::sqrt(net / 144) * 48);
        side = app::trimnulls(app::lengthtotext(app::roundlength(static_cast<int32_t>(quarters))));
    } else {
        report = "Outer Polyline Total sq meters = " + formatted(outer / 1e6, "########.##") + crlf +
                 app::trimnulls(app::strnumber(count)) +
                 " Enclosed Polylines, Total sq meters = " + formatted(enclosed / 1e6, "#######0.00") + crlf + crlf +
                 "Net Total sq meters = " + formatted(net / 1e6, "########.##") + crlf + crlf;
        const double millimetres = app::roundhalfeven(std::sqrt(net));
        side = app::trimnulls(app::lengthtotext(app::roundlength(static_cast<int32_t>(millimetres))));
    }
    report += "Suggested Length and Width Inputs are:" + side;
    platform::msgbox(report, platform::vbOKOnly, "MESH Polyline was Picked");
    if (app::isblank(side)) return;
    int32_t length = 0;
    skipfailure([&] {
        std::string text = side;
        length = cad::lengthcalculatorentry(s, text);
    });
    line().dfinputs[1] = length;
    line().dfinputs[2] = length;
}

namespace {

// Nothing drawn, or an outline without extent (a structure of no size).
bool sizeless(const std::shared_ptr<cad::Pickentity>& outline) {
    if (!outline) return true;
    double lowx = 0, highx = -1, lowy = 0, highy = -1;
    cad::entitybounds(*outline, lowx, highx, lowy, highy);
    return highx == lowx && highy == lowy;
}

}  // namespace

namespace {

std::string notdrawn(const std::string& suffix) {
    return suffix == "D" ? "structure was" : "structure and its bars were";
}

std::string todraw(const std::string& suffix) {
    return suffix == "D" ? "structure is" : "structure and its bars are";
}

}  // namespace

void RowEdit::notcomputed(const std::string& suffix) {
    auto& st = app::state();
    const std::string code = app::uppercase(app::trimnulls(line().code.text()));
    // The structure family's draw choice goes back to positive: nothing was drawn.
    std::string raw = line().code.raw();
    const int16_t draw = functioncodes::drawchoiceprompt(bending::functioncodeindex(raw));
    if (draw > 0) {
        int32_t& choice = line().dfinputs[static_cast<std::size_t>(draw)];
        if (choice < 0) choice = -choice;
    }
    // The point picked to draw at (D, DD) has nothing drawn at it, and the
    // entry is over.
    if (suffix.starts_with("D")) {
        if (st.cad.pickedentity) skipfailure([&] { st.cad.pickedentity->Delete(); });
        st.cad.pickedentity = nullptr;
        st.detailing.pickedstructure.clear();
    }
    // Only an entry draws a structure: the way to it is said plainly.
    const std::string how = draw > 0 ? std::string("with its draw choice") : "with " + suffix + " after its size";
    app::soundalert();
    platform::msgbox("Line " + app::trimnulls(app::strnumber(arrayindex)) + ": the " + code + " " + notdrawn(suffix) +
                         " NOT drawn," + crlf + "since the line has not been computed yet." + crlf + crlf +
                         "To draw it, enter the line again " + how + "," + crlf + "and answer Y at Act Y/N.",
                     platform::vbExclamation, "Line Not Computed");
}

bool RowEdit::computebeforedraw(const std::string& suffix) {
    const std::string code = app::uppercase(app::trimnulls(line().code.text()));
    app::soundalert();
    platform::msgbox("Line " + app::trimnulls(app::strnumber(arrayindex)) + ": the " + code + " " + todraw(suffix) +
                         " drawn once the line is computed." + crlf + crlf +
                         "Its inputs open again: answer Y at Act Y/N to compute it.",
                     platform::vbExclamation, "Line Not Computed");
    s.rowentryline = line();
    s.rowentryindex = arrayindex;
    s.zgridfcncancelled = false;
    skipfailure([&] { s.zgridfcnfunctioninputsgetmodifyandcompute(arrayindex, false); });
    return line().callno >= 1;
}

bool RowEdit::pointmissed() {
    auto& st = app::state();
    const std::string suffix = app::uppercase(app::trimnulls(st.detailing.pickedstructure));
    if (st.cad.pickedentity || (suffix != "D" && suffix != "DD")) return false;
    const std::string code = app::uppercase(app::trimnulls(line().code.text()));
    std::string raw = line().code.raw();
    const int16_t draw = functioncodes::drawchoiceprompt(bending::functioncodeindex(raw));
    // The draw choice reads drawn only while a point is there to draw at.
    auto drawchoice = [&](bool drawn) {
        if (draw <= 0) return;
        int32_t& choice = line().dfinputs[static_cast<std::size_t>(draw)];
        if ((choice < 0) != drawn) choice = -choice;
    };
    for (;;) {
        drawchoice(false);
        if (!platform::askagain()) break;
        app::soundalert();
        const int answer = platform::msgbox(
            "Line " + app::trimnulls(app::strnumber(arrayindex)) + ": the " + code + " " + notdrawn(suffix) +
                " NOT drawn," + crlf + "since no point was picked to draw it at." + crlf + crlf + "Pick the point now?",
            platform::vbYesNo + platform::vbExclamation, "Structure Not Drawn");
        if (answer != platform::vbYes) break;
        drawchoice(true);
        skipfailure([&] { cad::pickstructure(s.barlist(), s, arrayindex, "", true, false, ""); });
        if (st.cad.pickedentity) return true;
    }
    st.detailing.pickedstructure.clear();
    return false;
}

Rowstep RowEdit::afterpick() {
    namespace d = cad::drawnfield;
    auto& st = app::state();
    const std::string suffix = app::uppercase(app::trimnulls(st.detailing.pickedstructure));
    const std::string code = app::uppercase(line().code.text());
    int16_t callno = line().callno;

    // Only a computed line has the call number its structure is drawn and
    // taken off under: its inputs open again for it, and the user is told
    // when it still has none, not left with an empty drawing.
    if (callno < 1 && (suffix == "D" || suffix == "DD" || suffix == "PD")) {
        bool computed = false;
        skipfailure([&] { computed = computebeforedraw(suffix); });
        if (s.zgridfcncancelled) {
            droptakeoff();
            return Rowstep::finish;
        }
        callno = line().callno;
        if (!computed) {
            skipfailure([&] { notcomputed(suffix); });
            if (suffix.starts_with("D")) return Rowstep::tail;
        }
    }

    std::shared_ptr<cad::Pickentity> redrawn;
    if ((suffix == "P" || suffix == "PD") && callno >= 1) {
        skipfailure([&] {
            cad::growdrawnitems(callno);
            cad::setdrawnint16(callno, d::picked, -1);
        });
        const auto picked = st.cad.pickedentity;
        double x = 0, y = 0, rotation = 0;
        bool redraw = false;
        // A rectangle's length lies along its bottom edge when the side the
        // user picked for it rises at 0 to under 90 degrees: the outline
        // is then drawn length along x, as the user's lay.
        int16_t swap = st.cad.pickedkind;
        if (swap == 0 && cad::picksource().pickedsideis0to89) swap = -1;
        cad::picksource().pickedsideis0to89 = false;
        if (code == "MESH" || code == "RANG") {
        } else if (code == "CIRC") {
            redraw = cad::iscircle(picked->EntityType());
            if (redraw) picked->Center(x, y);
        } else if (cad::islwpolyline(picked->EntityType())) {
            redraw = skipfailure([&] { cad::polylineextents(*picked, x, y, rotation); });
        }
        if (redraw) {
            skipfailure([&] {
                cad::setdrawndouble(callno, d::placex, x);
                cad::setdrawndouble(callno, d::placey, y);
                cad::setdrawndouble(callno, d::rotation, rotation);
                cad::setdrawnint16(callno, d::pointmode, swap);
                cad::setdrawnint16(callno, d::drawnstate, -1);
            });
            skipfailure([&] { cad::drawstructure(x, y, rotation, line(), redrawn, swap); });
            // The user's outline goes only once its replacement is drawn.
            if (redrawn) {
                skipfailure([&] { picked->Delete(); });
                st.cad.pickedentity = redrawn;
            }
        }
    }

    if (suffix == "P") {
        st.cad.pickedentity = nullptr;
        st.detailing.pickedstructure.clear();
        if (redrawn) skipfailure([&] { redrawn->Update(); });
    }

    if (suffix.starts_with("D")) {
        if (callno == 0) return Rowstep::tail;
        std::shared_ptr<cad::Pickentity> drawn;
        skipfailure([&] {
            cad::growdrawnitems(callno);
            cad::setdrawnint16(callno, d::drawnstate, -1);
            cad::setdrawndouble(callno, d::placex, st.cad.pickedpointx);
            cad::setdrawndouble(callno, d::placey, st.cad.pickedpointy);
            cad::setdrawndouble(callno, d::rotation, st.cad.pickedrotation);
            cad::setdrawnint16(callno, d::pointmode, -1);
        });
        skipfailure([&] {
            cad::drawstructure(st.cad.pickedpointx, st.cad.pickedpointy, st.cad.pickedrotation, line(), drawn, -1);
        });
        // A line whose inputs were never computed draws a point at most:
        // that goes, the record forgets the place, and the user is told.
        if (sizeless(drawn)) {
            if (drawn) skipfailure([&] { drawn->Delete(); });
            skipfailure([&] {
                cad::setdrawnint16(callno, d::drawnstate, 0);
                cad::setdrawntext(callno, d::handle1, 8, "");
            });
            skipfailure([&] { notcomputed(suffix); });
            return Rowstep::tail;
        }
        // The outline is the structure's for Stretch and the callout tools
        // even when no bars are taken off it (D); the outline flag stays
        // for the bars (PD, DD), so that a redraw takes none off a D one.
        if (drawn) skipfailure([&] { cad::setdrawntext(callno, d::handle1, 8, drawn->Handle()); });
        zoomtocallout = true;
        st.cad.pickedentity = suffix == "DD" ? drawn : nullptr;
    }

    if (!st.cad.pickedentity) {
        st.detailing.pickedstructure.clear();
        return Rowstep::next;
    }

    // The takeoff of the bars (PD, DD).
    auto& work = s.dwork;
    work.assign(2, datafiles::Barline{});
    const auto entity = st.cad.pickedentity;
    skipfailure([&] {
        if (callno >= 1 && static_cast<std::size_t>(callno) < st.cad.drawnitems.size()) {
            cad::setdrawnint16(callno, d::outlineflag, -1);
            cad::setdrawntext(callno, d::handle1, 8, entity->Handle());
        }
    });
    if (callno >= 1) {
        skipfailure([&] {
            int16_t pointmode = 0;
            skipfailure([&] { pointmode = cad::drawnint16(callno, d::pointmode); });
            cad::fcntakeoff(*entity, arrayindex, s.barlist(), work, pointmode);
        });
    }
    st.cad.pickedkind = 0;
    zoomtocallout = true;

    if (work.size() > 1 && (!work[1].szgr.isblank() || functioncodes::iscommentline(work[1]))) {
        skipfailure([&] { functioncodes::automarkfunctionlines(static_cast<int16_t>(arrayindex), work, s.barlist()); });
        skipfailure([&] { cad::rangbentlabelsdraw(work); });
        skipfailure([&] { cad::rangstocklengths(line(), work); });
        skipfailure([&] { s.insertarraylines(arrayindex + 1); });
        work.clear();
        skipfailure([&] { cad::showalldone(); });
        pagerefresh = true;
    }

    skipfailure([&] { s.zordertext(true); });
    st.cad.pickedentity = nullptr;
    st.detailing.pickedstructure.clear();

    if (!app::isblank(st.cad.rangruncounttext)) {
        skipfailure([&] { s.zgrid.SetFocus(); });
        app::soundfinished();
        platform::msgbox(st.cad.rangruncounttext);
        st.cad.rangruncounttext.clear();
    }
    return pagerefresh ? Rowstep::tail : Rowstep::next;
}

}  // namespace detailing
