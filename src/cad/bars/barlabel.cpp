/*
 * Composes the one-line label of a bar, places it as CAD text against a segment of the unrotated
 * bar path, then turns the text with the bar. The wording comes first because its measured width
 * decides where the text starts. For a recorded bar, settings in the shared application state are
 * changed around the text and recording calls and reset afterwards, and the line takes the text's
 * handle.
 */
#include "cad/bars/barlabel.h"

#include <cmath>

#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "bending/marks/linecompare.h"
#include "cad/bars/drawnrecording.h"
#include "cad/callouts/text/calloutsizes.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/entityproperties.h"
#include "cad/entities/transforms.h"
#include "cad/preferences/cadsettings.h"
#include "platform/drawing/automation/cadautomation.h"
#include "platform/files/error.h"

namespace cad {

namespace {

std::string trim(const std::string& t) { return std::string(app::trimmedview(t)); }

// Empty when cadopt077 is off, or when cadopt093 is on and the bar is bent, so the label must also
// read without a size.
std::string sizetext(const datafiles::Barline& line) {
    const Cadsettings& o = cadsettings();
    if (o.cadopt093 && bending::linehasbend(line)) return "";
    if (!o.cadopt077) return "";
    const std::string coating = line.ep.raw();
    if (app::linehasmetricsize(line)) {
        const std::string symbol =
            app::uppercase(o.cadtextstyle).find("ARIAL") != std::string::npos ? std::string(1, '\xD8') : "SM";
        const std::string s =
            line.szgr.text() + (app::state().core.sizeimperial ? "" : "m") + symbol;
        return trim(sizetextwithgrade(coating, s));
    }
    return callouttextsize(trim(sizetextwithgrade(coating, line.szgr.raw())));
}

}  // namespace

// With cadopt077 and cadopt083 on and cadopt075 and cadopt093 off, quantity 12, size text #5 and
// mark B1 give "12-#5 MK B1"; without a mark, "x" and the length follow the size.
std::string barlabeltext(const datafiles::Barline& line, bool recorded) {
    const Cadsettings& o = cadsettings();
    const std::string s = sizetext(line);
    const std::string mk = o.cadopt075 ? "MK" : "MK ";
    const std::string length = trim(app::lengthtotext(line.taglen));
    std::string t;
    if (o.cadopt083 || recorded) {
        t = std::to_string(line.qty) + "-" + s;
        if (!line.mark.isblank())
            t += (o.cadopt093 ? "" : " ") + mk + line.mark.text();
        else
            t += "x" + length;
    } else if (!line.mark.isblank()) {
        t = mk + line.mark.text();
    } else {
        t = s + (o.cadopt077 || recorded ? " x " : "") + length;
    }
    if (recorded && !line.comment.isblank()) t = app::rtrimnulls(t) + " " + line.comment.text();
    // times goes on first, so req ends up outermost: times 3 and req 2 put "2x3x" in front.
    if (o.cadopt108) {
        if (line.times > 1) t = std::to_string(line.times) + "x" + t;
        if (line.req > 1) t = std::to_string(line.req) + "x" + t;
    }
    if (o.cadopt107 && !line.detlabel.isblank()) t = "(" + line.detlabel.text() + ") " + trim(t);
    return t;
}

void drawbarlabel(datafiles::Barline& line, const Barvertices& v, double x, double y, double angle, bool recorded,
                  int32_t callno) {
    const Cadsettings& o = cadsettings();
    const std::string text = trim(barlabeltext(line, recorded));
    const auto& items = app::state().cad.calloutitems;
    const double h = (items.size() > 1 ? std::atof(app::trimnulls(items[1]).c_str()) : 0.0) * o.cadopt072;
    double w = 0, th = 0;
    textextents(text, h, w, th);

    std::size_t k = 0;
    // Looks for the first segment running left to right; the exact test against 0 works because
    // segmentangle snaps nearby angles to it. Without one, the first segment serves.
    if (bending::linehasbend(line))
        for (std::size_t i = 0; i + 1 < v.points.size(); ++i)
            if (segmentangle(v.points[i][0], v.points[i][1], v.points[i + 1][0], v.points[i + 1][1]) == 0) {
                k = i;
                break;
            }
    const double x1 = v.points.empty() ? x : v.points[k][0], y1 = v.points.empty() ? y : v.points[k][1];
    const double x2 = k + 1 < v.points.size() ? v.points[k + 1][0] : x1;
    const double y2 = k + 1 < v.points.size() ? v.points[k + 1][1] : y1;
    // Half the spare room goes in front: on a segment from 0 to 100, a text 40 wide starts at 30.
    double tx = x1 + (x2 - x1 - w) * 0.5, ty = y1 + (y2 - y1) * 0.5;
    const std::string type = app::uppercase(line.typ.text());
    if (type == "9" || type == "37" || type == "37A" || type == "37B" || type == "37C") {
        tx = x1;
        ty = y1 - 2.5 * h;
    } else if (type == "T99" || type == "SP") {
        ty = y1 - 1.5 * h;
    } else {
        ty += 0.5 * h;
    }

    std::string handle;
    auto& cad = app::state().cad;
    if (recorded) {
        cad.calloutcoating = line.ep.raw();
        cadaddtextforline(tx, ty, tx, ty, text, h, callno, handle, 1, 0);
        cad.calloutcoating.clear();
        if (!handle.empty()) line.cadentityhandle = handle;
        // Format 11 applies only while the item is recorded; later callouts depend on the saved
        // value going back.
        const int32_t format = cad.calloutformat;
        cad.calloutformat = 11;
        recorddrawnitem(callno, false, tx, ty, true, true, 0, 0);
        cad.calloutformat = format;
        line.calloutondrawing = -1;
    } else {
        cadaddtextforline(tx, ty, tx, ty, text, h, 0, handle, 0, 0);
    }
    if (handle.empty()) return;
    cadrotateentity(x, y, angle, handle);
    // From 180 degrees up the text would read upside down, so it gets another half turn about its
    // own centre, which keeps it in place: 270 becomes 450, that is 90.
    if (angle >= 180) {
        Entity entity;
        entityfromhandle(handle, entity);
        if (!entity) return;
        platform::Point3 lower, upper;
        if (!platform::skipfailure([&] { entity.GetBoundingBox(lower, upper); })) return;
        cadrotateentity((lower.x + upper.x) / 2, (lower.y + upper.y) / 2, 180, handle);
    }
}

}  // namespace cad
