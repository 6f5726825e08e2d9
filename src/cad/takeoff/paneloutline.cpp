// The tilt-up panel's outline in elevation: the panel (rectangular, with a
// peak, or a triangle when it has no height), up to six openings with a
// cross in each (opening 4 may be round), knockout openings crossed with
// dashes, an "Opg #" label in each rectangular opening, the Panel ID under
// the panel and, when the CAD preferences ask for it, the text of the
// panel's mat bars. Panels are never turned.
#include <cmath>
#include <string>
#include <utility>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/units/printedlengths.h"
#include "cad/entities/cadlines.h"
#include "cad/entities/cadtexts.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/structureoutlines.h"
#include "functioncodes/inputs/panelparameters.h"
#include "platform/files/error.h"

namespace cad {

namespace {

void solidline(double x1, double y1, double x2, double y2, int32_t callno) {
    bool status = false;
    platform::skipfailure([&] { cadaddline(x1, y1, x2, y2, status, callno, 0, kindoutline); });
}

// The width and height the text takes at the height.
std::pair<double, double> measured(const std::string& text, double height) {
    double w = 0, h = 0;
    platform::skipfailure([&] { textextents(text, height, w, h); });
    return {w, h};
}

// One opening: width, height, distance from the bottom and from the left,
// drawing units.
struct Opening {
    double width = 0, height = 0, frombottom = 0, fromleft = 0;
};

}  // namespace

void dashedline(double x1, double y1, double x2, double y2, int32_t callno, int32_t n) {
    if (n < 2) return;
    const double dx = (x2 - x1) / (n - 1), dy = (y2 - y1) / (n - 1);
    double x = x1, y = y1;
    for (int32_t i = 1; i <= n; ++i) {
        const double nx = x1 + i * dx, ny = y1 + i * dy;
        // The last step runs past the end point and is a gap.
        if (i % 2 == 1 && i < n) solidline(x, y, nx, ny, callno);
        x = nx, y = ny;
    }
}

std::string panelabovelabel(const datafiles::Barline& line) {
    const auto& in = line.dfinputs;
    if (in[6] == 0 || in[7] == 0) return "";
    const auto size = [](int32_t s) { return app::sizelabel(app::trimnulls(std::to_string(s))); };
    const auto spacing = [](int32_t s) { return app::trimnulls(app::lengthtoprinttext(s)) + app::lengthunitsuffix() + " "; };
    std::string text = "Panel above: mat bars ";
    text += in[32] <= 1 ? " 1 layer " : std::to_string(in[32]) + " layers ";
    const bool same = in[6] == in[7] && in[8] == in[9];
    text += same ? " " + size(in[6]) + " Spac" : " Verts " + size(in[7]);
    text += " @ " + spacing(in[9]);
    if (same) return text;
    return text + "   " + " Horz " + size(in[6]) + " @ " + spacing(in[8]);
}

Entity drawpaneloutline(double x0, double y0, const datafiles::Barline& line) {
    const double units = unitsperdrawingunit();
    const auto input = [&](int k) { return line.dfinputs[static_cast<std::size_t>(k)] / units; };
    const double w = input(1), h = input(2), peak = input(48), peakat = input(49);
    const int32_t link = line.callno;
    if (h == 0) {
        // No height: a triangular panel, or nothing at all.
        if (!(peak > 0)) return {};
        return outlinepolyline(link, {{x0, y0}, {x0 + peakat, y0 + peak}, {x0 + w, y0}});
    }
    Outlinepoints points = {{x0, y0}, {x0, y0 + h}};
    if (peak > 0) points.emplace_back(x0 + peakat, y0 + h + peak);
    points.insert(points.end(), {{x0 + w, y0 + h}, {x0 + w, y0}});
    const Entity outline = outlinepolyline(link, points);

    bool zones = false;
    functioncodes::Panelzones table{};
    platform::skipfailure([&] { functioncodes::panelzonestable(line, zones, table); });
    const double t = outlinetextheight();
    const bool below = cadsettings().cadopt133;

    const std::string id = app::trimnulls(line.commentexpanded.raw().substr(42, 6));
    if (!app::isblank(id)) {
        const auto [iw, ih] = measured(id, 2 * t);
        outlinetextat(id, 2 * t, x0 + w / 2 - iw / 2, y0 - (below ? 2.75 : 2.0) * ih, link);
    }
    if (below) {
        const std::string label = panelabovelabel(line);
        const auto [lw, lh] = measured(label, t);
        outlinetextat(label, t, x0, y0 - 2 * lh, link);
    }

    const std::string knockouts = functioncodes::panelknockoutfield(line);
    const double radius = input(46);
    for (int k = 1; k <= 6; ++k) {
        if (k >= 5 && zones) break;
        Opening o;
        if (k <= 4) {
            const int f = k == 1 ? 13 : k == 2 ? 17 : k == 3 ? 38 : 42;
            o = {input(f), input(f + 1), input(f + 3), input(f + 2)};
            if (!(k == 4 && radius > 0) && (o.height == 0 || o.width == 0)) continue;
            // Openings 2 and 4 are placed from the panel's right edge.
            if (k == 2 || k == 4) o.fromleft = w - o.fromleft - o.width;
        } else {
            int32_t ow = 0, oh = 0, ob = 0, ox = 0;
            bool ignored = false;
            platform::skipfailure([&] { functioncodes::openingdims(line, k, ow, oh, ob, ox, ignored); });
            o = {ow / units, oh / units, ob / units, ox / units};
            if (o.height == 0 || o.width == 0) continue;
        }
        const std::string number = std::to_string(k);
        const bool knockout = knockouts.find(number) != std::string::npos;
        const auto cross = [&](double ax, double ay, double bx, double by) {
            if (knockout)
                dashedline(ax, ay, bx, by, link, 20);
            else
                solidline(ax, ay, bx, by, link);
        };
        if (k == 4 && radius > 0) {
            const double cx = x0 + o.fromleft, cy = y0 + o.frombottom, s = radius / std::pow(2.0, 0.5);
            outlinecircle(link, cx, cy, radius);
            if (knockout) {
                const auto [kw, kh] = measured("Knockout", t / 2);
                outlinetextat("Knockout", t / 2, cx - kw / 2, cy - kh / 2, link);
            }
            cross(cx - s, cy - s, cx + s, cy + s);
            cross(cx + s, cy - s, cx - s, cy + s);
            continue;
        }
        const double left = x0 + o.fromleft, bottom = y0 + o.frombottom, right = left + o.width,
                     top = bottom + o.height;
        outlinepolyline(link, {{left, bottom}, {left, top}, {right, top}, {right, bottom}});
        cross(left, bottom, right, top);
        cross(left, top, right, bottom);
        const std::string label = (knockout ? "Knockout " : "") + std::string("Opg #") + number;
        const auto [ow, oh] = measured(label, t);
        outlinetextat(label, t, (left + right) / 2 - ow / 2, (top + bottom) / 2 - oh / 2, link);
    }
    return outline;
}

}  // namespace cad
