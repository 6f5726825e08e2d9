/*
 * Draws the outline that stands for a line's structure, writes the mark labels held back during a
 * range takeoff, and reads and writes fields of the drawn-item records. An outline is chosen by
 * the line's code and linked to its call number, which is also the index of its record. The record
 * accessors share one table in the app state and go through a common lookup that refuses numbers
 * outside it, so growdrawnitems has to run before a new call number is used.
 */
#include "cad/takeoff/structuredrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/units/printedlengths.h"
#include "cad/connection/cadconnection.h"
#include "cad/callouts/text/marklabels.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/circles.h"
#include "cad/entities/entityproperties.h"
#include "cad/entities/polylines.h"
#include "cad/entities/polylinevertices.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "cad/takeoff/structureoutlines.h"
#include "cad/picks/polylinequeries.h"
#include "cad/takeoff/takeoffstate.h"
#include "platform/drawing/drawing.h"
#include "platform/files/error.h"

namespace cad {

void entitybounds(const Pickentity& entity, double& lowx, double& highx, double& lowy, double& highy) {
    // A box that cannot be read leaves the outputs as they were.
    double box[4] = {};
    if (platform::skipfailure([&] { entity.GetBoundingBox(box[0], box[1], box[2], box[3]); }))
        lowx = box[0], lowy = box[1], highx = box[2], highy = box[3];
}

// The check comes first, so the outputs are untouched when the entity is refused; the overload
// taking the drawing object does the measuring.
void polylineextents(const Pickentity& polyline, double& x, double& y, double& rotation) {
    if (lwpolyvertexcount(&polyline) < 1) throw platform::Error(platform::errInvalidCall, "Not a lightweight polyline");
    polylineextents(polyline.object, x, y, rotation);
}

void drawstructure(double x0, double y0, double angle, const datafiles::Barline& line,
                   std::shared_ptr<Pickentity>& drawn, int16_t swap) {
    if (!activedrawing()) return;
    const double units = unitsperdrawingunit();
    // Inputs are divided down to drawing units: 480 at 4 units per drawing unit gives 120.
    const auto input = [&](int k) { return line.dfinputs[static_cast<std::size_t>(k)] / units; };
    // Codes are matched as typed: a lower-case code draws nothing.
    const std::string code = app::trimnulls(line.code.raw());
    const int32_t link = line.callno;
    // The outline becomes the last entity a branch drew, never one refused.
    Entity outline;
    const auto keep = [&](const Entity& e) {
        if (e) outline = e;
    };

    if (code == "STIF") {
        // Four equal corners make a placeholder without size that still carries the call number.
        keep(outlinepolyline(link, {{x0, y0}, {x0, y0}, {x0, y0}, {x0, y0}}, angle));
    } else if (code == "RADI") {
        // The rim is drawn after the inner circles so that it is the one handed back.
        for (int k : {6, 7, 8})
            if (input(k) > 0) keep(outlinecircle(link, x0, y0, input(k)));
        keep(outlinecircle(link, x0, y0, input(1)));
    } else if (code == "DNUT") {
        keep(outlinecircle(link, x0, y0, input(1)));
        keep(outlinecircle(link, x0, y0, input(2)));
        // The radial lines that bound a part ring, d degrees apart across
        // the upward vertical.
        const int32_t degrees = line.dfinputs[7];
        if (degrees >= 5 && degrees <= 359) {
            const double r = input(1);
            // An input of 90 gives lines at 135 and 45 degrees. They bypass keep, so a circle goes
            // on standing for the structure.
            for (double turn : {90 + degrees / 2.0, 90 - degrees / 2.0})
                outlinepolyline(link, {{x0, y0}, {x0 + r, y0}}, turn);
        }
    } else if (code == "CIRC") {
        // The first input is a diameter here, where RADI and DNUT take it as a radius.
        keep(outlinecircle(link, x0, y0, input(1) / 2));
    } else if (code == "GRIX" || code == "GRID" || code == "LINE" || code == "OCTA" || code == "HEXA" ||
               code == "CMUV" || code == "VARY") {
        keep(drawareaoutline(x0, y0, angle, line, swap));
    } else if (code == "COLM") {
        keep(drawcolumnoutline(x0, y0, line));
    } else if (code == "DRPR") {
        keep(drawpieroutline(x0, y0, line));
    } else if (code == "BEAM") {
        keep(drawbeamoutline(x0, y0, line));
    } else if (code == "PANL") {
        keep(drawpaneloutline(x0, y0, line));
    } else if (code == "FPAD" || code == "FCON") {
        keep(drawfootingoutline(x0, y0, line));
    }
    if (!outline) return;
    platform::skipfailure([&] { outline.Update(); });
    drawn = pickentityfrom(*outline.engine(), {x0, y0, 0});
}

void outlinetext(const std::string& text, double cx, double yb, int32_t callno) {
    const double height = 2 * outlinetextheight();
    // Both sizes start at 0, so if measuring fails before setting them, the text starts at cx with
    // its foot at yb.
    double w = 0, h = 0;
    platform::skipfailure([&] { textextents(text, height, w, h); });
    outlinetextat(text, height, cx - w / 2, yb - 2 * h, callno);
}

void rangbentlabelsdraw(std::vector<datafiles::Barline>& dwork) {
    auto& ts = takeoffstate();
    const auto& c = cadsettings();
    const std::size_t stored = std::min(ts.marklabels.size(), static_cast<std::size_t>(std::max(ts.marklabelcount, 0)));
    for (std::size_t g = 1; ts.marklabelcount > 0 && g < dwork.size(); ++g) {
        datafiles::Barline& line = dwork[g];
        if (line.k9 <= 0) continue;
        // A number past the stored labels has no label to draw.
        if (static_cast<std::size_t>(line.k9) > stored) {
            line.k9 = 0;
            continue;
        }
        // A label that fails is given up alone: its k9 is still cleared below and the loop goes
        // on.
        platform::skipfailure([&] {
            Marklabelrecord& m = ts.marklabels[static_cast<std::size_t>(line.k9) - 1];
            const int32_t n = app::barsizenumber(line.szgr.raw());
            ts.calloutbarcount = m.labelbarcount;
            std::string t =
                calloutmarktext("MK" + app::trimnulls(line.mark.raw()), n, true, line.ep.raw(), line.times);
            // Label lengths are multiplied up to length units before printing: with imperial
            // lengths a spacing of 12 is printed from 48.
            const double f = app::state().core.lengthimperial ? 4 : 1;
            const std::string suffix = app::lengthunitsuffix();
            if (c.cadopt118)
                t += " @ " + app::trimnulls(app::lengthtoprinttext(app::clng(m.labelspacing * f))) + suffix + " ";
            if (c.cadopt137 && m.labellap > 0) {
                if (!t.empty() && t.back() == ' ') t.pop_back();
                t += ", Lap " + app::trimnulls(app::lengthtoprinttext(app::clng(m.labellap * f))) + suffix + " ";
            }
            std::string handle;
            // The callout is still called with nodraw set, and the stacked text below still
            // receives the text.
            const bool nodraw = c.cadopt119 == "Y" && m.labelbarcount > 1;
            marktextcallout(false, true, m.labelvalues[0], m.labelvalues[1], m.labelvalues[2], m.labelvalues[3], t,
                            m.labelspare, m.labelcallno, m.labelflag, m.labelalong, m.labelspacing, m.labelbarwidth,
                            -1, handle, m.labelbarcount, nodraw, m.labellap, m.labelpieces, false);
            if (!app::isblank(m.labelschedhandle)) {
                Entity text;
                entityfromhandle(m.labelschedhandle, text);
                if (text) {
                    text.setTextString(t);
                    text.Update();
                }
            }
        });
        line.k9 = 0;
    }
    ts.marklabelcount = 0;
}

namespace {

// Finds the record of a call number, raising a subscript error for one below 1 or past the table.
// A short record is filled with zero bytes to its full size, even on a read, so that fixed offsets
// fall inside it. The reference holds only until the table grows.
std::string& record(int32_t callno) {
    auto& table = app::state().cad.drawnitems;
    if (callno < 1 || static_cast<std::size_t>(callno) >= table.size())
        throw platform::Error(platform::errSubscript, "No drawn-item record for the call number");
    std::string& r = table[static_cast<std::size_t>(callno)];
    if (r.size() < drawnitemrecordsize) r.resize(drawnitemrecordsize, '\0');
    return r;
}

// Writes the value's bytes in the machine's own order. The field must end inside the record: an
// int16 at 4 takes bytes 4 and 5, and the rotation, a double at 6, takes 6 to 13.
template <class T>
void put(int32_t callno, std::size_t at, T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    std::string& r = record(callno);
    for (std::size_t i = 0; i < sizeof(T); ++i) r[at + i] = static_cast<char>(bytes[i]);
}

// Copies the bytes out instead of casting a pointer, since offsets such as 6 need not be aligned
// for a double.
template <class T>
T get(int32_t callno, std::size_t at) {
    const std::string& r = record(callno);
    T value{};
    std::memcpy(&value, r.data() + at, sizeof(T));
    return value;
}

}  // namespace

// Index 0 is a filler, so that call numbers index the table directly: call number 5 on an empty
// table leaves six elements. Numbers below 1 are ignored, and the table never shrinks here.
void growdrawnitems(int32_t callno) {
    auto& table = app::state().cad.drawnitems;
    if (callno < 1) return;
    if (table.empty()) table.emplace_back();
    if (table.size() <= static_cast<std::size_t>(callno))
        table.resize(static_cast<std::size_t>(callno) + 1, std::string(drawnitemrecordsize, '\0'));
}

void setdrawnint16(int32_t callno, std::size_t at, int16_t value) { put(callno, at, value); }
void setdrawndouble(int32_t callno, std::size_t at, double value) { put(callno, at, value); }

// The text is cut or filled with blanks to exactly the field's length, as a different length would
// shift every later field: AB in a field of 4 is stored with two blanks after it.
void setdrawntext(int32_t callno, std::size_t at, std::size_t length, const std::string& text) {
    std::string field = text.substr(0, length);
    field.resize(length, ' ');
    record(callno).replace(at, length, field);
}

int16_t drawnint16(int32_t callno, std::size_t at) { return get<int16_t>(callno, at); }
double drawndouble(int32_t callno, std::size_t at) { return get<double>(callno, at); }
// The whole field comes back, with any blanks that filled it.
std::string drawntext(int32_t callno, std::size_t at, std::size_t length) {
    return record(callno).substr(at, length);
}

}  // namespace cad
