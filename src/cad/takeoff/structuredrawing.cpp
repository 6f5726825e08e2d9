#include "cad/takeoff/structuredrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/circles.h"
#include "cad/entities/entityproperties.h"
#include "cad/entities/polylines.h"
#include "cad/entities/polylinevertices.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "cad/picks/polylinequeries.h"
#include "platform/drawing/drawing.h"
#include "platform/files/error.h"

namespace cad {

void entitybounds(const Pickentity& entity, double& lowx, double& highx, double& lowy, double& highy) {
    // A box that cannot be read leaves the outputs as they were.
    double box[4] = {};
    if (platform::skipfailure([&] { entity.GetBoundingBox(box[0], box[1], box[2], box[3]); }))
        lowx = box[0], lowy = box[1], highx = box[2], highy = box[3];
}

namespace {

constexpr double pi = 3.14159;  // as the outlines and angles are computed

}  // namespace

void polylineextents(const Pickentity& polyline, double& x, double& y, double& rotation) {
    if (lwpolyvertexcount(&polyline) < 1) throw platform::Error(platform::errInvalidCall, "Not a lightweight polyline");
    polylineextents(polyline.object, x, y, rotation);
}

namespace {

// A closed polyline through the points (open with two), turned by the
// angle in degrees about its first point.
platform::Entity* addoutline(platform::Document& doc, std::vector<std::pair<double, double>> points,
                             double angle) {
    std::vector<platform::Vertex> vertices;
    const double a = angle * pi / 180, c = std::cos(a), s = std::sin(a);
    const double x0 = points.front().first, y0 = points.front().second;
    for (const auto& [x, y] : points) {
        const double dx = x - x0, dy = y - y0;
        platform::Vertex v;
        v.x = angle == 0 ? x : x0 + dx * c - dy * s;
        v.y = angle == 0 ? y : y0 + dx * s + dy * c;
        vertices.push_back(v);
    }
    return doc.AddLightWeightPolyline(vertices, vertices.size() > 2);
}

// A concrete outline through the points (closed with more than two),
// turned by the angle about its first point, linked to the line; empty
// when the drawing refused it.
Entity outlinepolyline(int32_t link, const std::vector<std::pair<double, double>>& points, double angle) {
    Entity e;
    platform::skipfailure([&] { cadaddlwpolylineunrotated(link, Pointtable::points2d(points), angle, e, 0, 0); });
    if (e) setentitycolor(e, kindoutline);
    return e;
}

// A concrete outline circle about (x, y), linked to the line; empty when
// the drawing refused it (a radius of 0 or below).
Entity outlinecircle(int32_t link, double x, double y, double radius) {
    Entity e;
    cadaddcirclelinked(link, x, y, radius, e, 0, 0, 0, kindoutline);
    if (e) {
        setentitycolor(e, kindoutline);
        platform::skipfailure([&] { e.Update(); });
    }
    return e;
}

// The side of a regular polygon from its side, corner radius or width
// across the flats (inputs 2, 1, 11); 0 when none is given.
double polygonside(const datafiles::Barline& line, double units, double half) {
    double side = line.dfinputs[2] / units;
    const double radius = line.dfinputs[1] / units, flats = line.dfinputs[11] / units;
    if (side == 0 && radius > 0) side = 2 * radius * std::sin(half);
    if (side == 0 && flats > 0) side = 2 * ((flats / 2) / std::cos(half)) * std::sin(half);
    return side;
}

}  // namespace

void drawstructure(double x0, double y0, double angle, const datafiles::Barline& line,
                   std::shared_ptr<Pickentity>& drawn, int16_t swap) {
    platform::Document* doc = activedrawing();
    if (!doc) return;
    const double units = app::state().core.lengthimperial ? 4.0 : 1.0;
    const auto input = [&](int k) { return line.dfinputs[static_cast<std::size_t>(k)] / units; };
    // Codes are matched as typed: a lower-case code draws nothing.
    const std::string code = app::trimnulls(line.code.raw());
    platform::Entity* outline = nullptr;
    // Each failing drawing call is passed over, as the CAD program's errors
    // are; what was drawn stays.
    const auto draw = [&](auto&& add) { platform::skipfailure([&] { outline = add(); }); };

    const int32_t link = line.callno;
    // The outline becomes the last entity a branch drew, never one refused.
    const auto keep = [&](const Entity& e) {
        if (e) outline = e.engine();
    };

    if (code == "STIF") {
        keep(outlinepolyline(link, {{x0, y0}, {x0, y0}, {x0, y0}, {x0, y0}}, angle));
    } else if (code == "RADI") {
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
            for (double turn : {90 + degrees / 2.0, 90 - degrees / 2.0})
                outlinepolyline(link, {{x0, y0}, {x0 + r, y0}}, turn);
        }
    } else if (code == "CIRC") {
        keep(outlinecircle(link, x0, y0, input(1) / 2));
    } else if (code == "OCTA") {
        const double s = polygonside(line, units, pi / 8), t = s / std::pow(2.0, 0.5);
        if (s != 0)
            draw([&] {
                return addoutline(*doc,
                                  {{x0, y0}, {x0 + s, y0}, {x0 + s + t, y0 + t}, {x0 + s + t, y0 + t + s},
                                   {x0 + s, y0 + 2 * t + s}, {x0, y0 + 2 * t + s}, {x0 - t, y0 + t + s},
                                   {x0 - t, y0 + t}},
                                  angle);
            });
    } else if (code == "HEXA") {
        const double s = polygonside(line, units, pi / 6);
        const double c = s * std::cos(pi / 3), h = s * std::sin(pi / 3);
        if (s != 0)
            draw([&] {
                return addoutline(*doc,
                                  {{x0, y0}, {x0 + s, y0}, {x0 + s + c, y0 + h}, {x0 + s, y0 + 2 * h},
                                   {x0, y0 + 2 * h}, {x0 - c, y0 + h}},
                                  angle);
            });
    } else if (code == "VARY") {
        draw([&] {
            return addoutline(*doc, {{x0, y0}, {x0, y0 + input(1)}, {x0 + input(3), y0 + input(2)}, {x0 + input(3), y0}},
                              angle);
        });
    } else if (code == "LINE" || code == "GRID" || code == "GRIX" || code == "CMUV") {
        int ix = 1, iy = 2;
        if (swap == 0) std::swap(ix, iy);
        if (code == "CMUV") ix = 3, iy = 1;
        const double a = input(ix), b = input(iy);
        draw([&] { return addoutline(*doc, {{x0, y0}, {x0 + a, y0}, {x0 + a, y0 + b}, {x0, y0 + b}}, angle); });
        if (outline && code == "LINE" && b == 0) outline->Visible = false;
    }
    // The structure families (DRPR, BEAM, PANL, FPAD, FCON, COLM) are not
    // drawn yet: the caller keeps the outline it has.
    if (!outline) return;
    outline->Update();
    drawn = pickentityfrom(*outline, {x0, y0, 0});
}

void outlinetext(const std::string& text, double cx, double yb, int32_t callno) {
    const auto& items = app::state().cad.calloutitems;
    const double height = 2 * (items.size() > 1 ? app::val(items[1]) : 0);
    double w = 0, h = 0;
    platform::skipfailure([&] { textextents(text, height, w, h); });
    std::string handle;
    platform::skipfailure([&] { cadaddtextforline(0, 0, cx - w / 2, yb - 2 * h, text, height, callno, handle, 0, 0); });
}

void rangbentlabelsdraw() {}

namespace {

std::string& record(int32_t callno) {
    auto& table = app::state().cad.drawnitems;
    if (callno < 1 || static_cast<std::size_t>(callno) >= table.size())
        throw platform::Error(platform::errSubscript, "No drawn-item record for the call number");
    std::string& r = table[static_cast<std::size_t>(callno)];
    if (r.size() < drawnitemrecordsize) r.resize(drawnitemrecordsize, '\0');
    return r;
}

template <class T>
void put(int32_t callno, std::size_t at, T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    std::string& r = record(callno);
    for (std::size_t i = 0; i < sizeof(T); ++i) r[at + i] = static_cast<char>(bytes[i]);
}

template <class T>
T get(int32_t callno, std::size_t at) {
    const std::string& r = record(callno);
    T value{};
    std::memcpy(&value, r.data() + at, sizeof(T));
    return value;
}

}  // namespace

void growdrawnitems(int32_t callno) {
    auto& table = app::state().cad.drawnitems;
    if (callno < 1) return;
    if (table.empty()) table.emplace_back();
    if (table.size() <= static_cast<std::size_t>(callno))
        table.resize(static_cast<std::size_t>(callno) + 1, std::string(drawnitemrecordsize, '\0'));
}

void setdrawnint16(int32_t callno, std::size_t at, int16_t value) { put(callno, at, value); }
void setdrawndouble(int32_t callno, std::size_t at, double value) { put(callno, at, value); }

void setdrawntext(int32_t callno, std::size_t at, std::size_t length, const std::string& text) {
    std::string field = text.substr(0, length);
    field.resize(length, ' ');
    record(callno).replace(at, length, field);
}

int16_t drawnint16(int32_t callno, std::size_t at) { return get<int16_t>(callno, at); }
double drawndouble(int32_t callno, std::size_t at) { return get<double>(callno, at); }
std::string drawntext(int32_t callno, std::size_t at, std::size_t length) {
    return record(callno).substr(at, length);
}

}  // namespace cad
