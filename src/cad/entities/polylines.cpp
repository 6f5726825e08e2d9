/*
 * Draws polylines from point tables into the open drawing and joins a bar piece with its hooks
 * into one polyline. The shorter adders fill in defaults and pass on to two full ones, which
 * create the entity, hand it to the caller, and then close, widen, turn, update and link it in
 * that order. Each drawing call is wrapped on its own, so one refused step does not stop those
 * after it. The lightweight adder also stores its result in the shared application state, from
 * which the last polyline is read back.
 */
#include "cad/entities/polylines.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/entities/cadpoints.h"
#include "cad/entities/polylinevertices.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"

namespace cad {

namespace {

using platform::skipfailure;

constexpr double snapdistance = 0.5;  // a hook's end this close to the piece's X or Y takes it

bool intellicad() { return app::state().cad.intellicad; }

// Widths every segment of a new polyline (the closing one too, so a closed
// polyline is closed first): AutoCAD's constant width, IntelliCAD's
// segment widths.
void widen(Entity& polyline, double width, int32_t vertices) {
    // Written as a negated comparison so that a width that is not a number is turned away along
    // with zero and negative ones.
    if (!(width > 0)) return;
    if (!intellicad()) {
        skipfailure([&] { polyline.setConstantWidth(width); });
        return;
    }
    // Segments are numbered from 1 here, without vertexindexbase. Each has its own guard, so a
    // refused segment, such as the closing one of an open polyline, leaves the others widened.
    for (int32_t i = 1; i <= vertices; ++i) skipfailure([&] { polyline.SetWidth(i, width, width); });
}

void turn(Entity& polyline, double angle, double x, double y, double z) {
    if (angle == 0) return;
    skipfailure([&] { polyline.Rotate(cadpoint(x, y, z), degreestoradians(angle)); });
}

// The flat X, Y of rows 1 to n of a 2D point table; an error for a table
// without X and Y columns.
std::vector<double> flat2d(const Pointtable& points) {
    std::vector<double> xy;
    // An empty table has an upper bound of -1, which would become a huge size if it were cast
    // before being raised to 0.
    xy.reserve(2 * static_cast<std::size_t>(std::max(points.upper1(), 0)));
    for (int32_t i = 1; i <= points.upper1(); ++i) {
        xy.push_back(points(i, 1));
        xy.push_back(points(i, 2));
    }
    return xy;
}

void uselast(const Entity& polyline) {
    // Refilled in place while nobody else holds it: bars are drawn by the
    // thousand.
    auto& held = app::state().cad.lastpolyline;
    // When someone else shares the held entity, a new one takes its place, so the other holder
    // keeps the polyline it already had.
    if (held && held.use_count() == 1) *held = polyline;
    else held = std::make_shared<Entity>(polyline);
}

}  // namespace

// ---- Pointtable ----

Pointtable::Pointtable(int32_t upper1, int32_t upper2)
    : upper1_(upper1 < 0 ? -1 : upper1), upper2_(upper2 < 0 ? -1 : upper2),
      cells_(static_cast<std::size_t>(upper1_ + 1) * static_cast<std::size_t>(upper2_ + 1), 0.0) {}

// Cells lie row by row, with row 0 and column 0 stored too: with upper2 = 2, cell (3, 1) is at 3 *
// 3 + 1 = 10. A default table has bounds of -1, so every index into it throws.
std::size_t Pointtable::cell(int32_t i, int32_t j) const {
    if (i < 0 || i > upper1_ || j < 0 || j > upper2_)
        throw platform::Error(platform::errSubscript, "Subscript out of range");
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(upper2_ + 1) + static_cast<std::size_t>(j);
}

double& Pointtable::operator()(int32_t i, int32_t j) { return cells_[cell(i, j)]; }
double Pointtable::operator()(int32_t i, int32_t j) const { return cells_[cell(i, j)]; }

Pointtable Pointtable::points2d(const std::vector<std::pair<double, double>>& points) {
    // The bounds are inclusive, so the point count itself is the upper bound and row 0 stays at
    // zero. The vertex count is later read back from upper1.
    Pointtable table(static_cast<int32_t>(points.size()), 2);
    for (std::size_t v = 0; v < points.size(); ++v) {
        const auto i = static_cast<int32_t>(v + 1);
        table(i, 1) = points[v].first;
        table(i, 2) = points[v].second;
    }
    return table;
}

Pointtable Pointtable::points3d(const std::vector<std::array<double, 3>>& points) {
    // The vertex is the second index here, so cadaddpolyline takes its count from upper2, not
    // upper1.
    Pointtable table(3, static_cast<int32_t>(points.size()));
    for (std::size_t v = 0; v < points.size(); ++v)
        for (int32_t c = 1; c <= 3; ++c) table(c, static_cast<int32_t>(v + 1)) = points[v][static_cast<std::size_t>(c - 1)];
    return table;
}

// ---- Adders ----

void cadaddlwpolylinecore(int16_t linkflag, double angle1, double basex, double basey, int32_t line,
                          const Pointtable& points, double angle2, Entity& entity, double width, int16_t /*noupdate*/,
                          int16_t close) {
    if (!cadsettings().cadopt052) width = 0;
    const int32_t n = points.upper1();
    Entity polyline;
    // A table without the needed columns throws while the flat array is built. That happens inside
    // the guard, so it ends like a refused polyline, with an empty entity.
    if (Document* document = opendrawing())
        skipfailure([&] { polyline = document->modelspace().AddLightWeightPolyline(flat2d(points)); });
    entity = polyline;
    if (!polyline) return;
    if (close && n > 2) skipfailure([&] { polyline.setClosed(true); });
    widen(polyline, width, n);
    // This turn must come first, because its pivot is the first point as given in the table, which
    // the second turn may move. With both angles 90, base (0, 0) and a segment from (10, 0) to
    // (12, 0), the first turn puts the far end at (10, 2), and the second puts the ends at (0, 10)
    // and (-2, 10).
    turn(polyline, angle1, points(1, 1), points(1, 2), 0);
    turn(polyline, angle2, basex, basey, 0);
    skipfailure([&] { polyline.Update(); });
    // Linked with the caller's flag in both programs: the callout tools
    // select the flagged records.
    if (line > 0) linkentitytoline(polyline, app::strnumber(line), linkflag);
    uselast(polyline);
}

void cadaddlwpolyline(int16_t linkflag, double angle1, double basex, double basey, int32_t line,
                      const Pointtable& points, double angle2, Entity& entity, double width, int16_t noupdate) {
    // The last argument is the close flag; -1 counts as true.
    cadaddlwpolylinecore(linkflag, angle1, basex, basey, line, points, angle2, entity, width, noupdate, -1);
}

void cadaddlwpolylineunrotated(int32_t line, const Pointtable& points, double angle2, Entity& entity, double width,
                               int16_t noupdate) {
    double basex = 0, basey = 0;
    // A table without a first point leaves the base at (0, 0) instead of raising an error to the
    // caller.
    skipfailure([&] {
        basex = points(1, 1);
        basey = points(1, 2);
    });
    cadaddlwpolyline(0, 0, basex, basey, line, points, angle2, entity, width, noupdate);
}

void cadaddpolyline(double angle1, double basex, double basey, double basez, int32_t line, const Pointtable& points,
                    const Bulgetable& bulges, double angle2, Entity& entity, double width, int16_t /*noupdate*/,
                    int16_t close, int16_t linkflag) {
    const int32_t n = points.upper2();
    bool threed = false;
    std::vector<double> xyz;
    // Every coordinate is read before anything is drawn. If one index is out of bounds, readable
    // is false and no polyline is made from the partial list. A single Z other than exactly 0
    // makes the whole polyline 3D.
    const bool readable = skipfailure([&] {
        for (int32_t i = 1; i <= n; ++i) {
            for (int32_t c = 1; c <= 3; ++c) xyz.push_back(points(c, i));
            threed = threed || points(3, i) != 0;
        }
    });
    if (!cadsettings().cadopt052) width = 0;
    Entity polyline;
    Document* document = opendrawing();
    if (document && readable)
        skipfailure([&] {
            polyline = threed ? document->modelspace().Add3DPoly(xyz) : document->modelspace().AddPolyline(xyz);
        });
    entity = polyline;
    if (!polyline) return;
    if (close && n > 2) skipfailure([&] { polyline.setClosed(true); });
    if (!threed) widen(polyline, width, n);
    // AutoCAD turns about points in the plane, IntelliCAD at their height.
    const bool ic = intellicad();
    turn(polyline, angle1, points(1, 1), points(2, 1), ic ? points(3, 1) : 0);
    turn(polyline, angle2, basex, basey, ic ? basez : 0);
    // Entry 0 is skipped because segments count from 1. Turning does not alter a bulge, as it
    // depends only on the arc's included angle, so the bulges can be set after both turns.
    if (!threed)
        for (int32_t i = 1; i < static_cast<int32_t>(bulges.size()); ++i)
            if (bulges[static_cast<std::size_t>(i)] != 0)
                skipfailure([&] { polyline.SetBulge(vertexindexbase(i), bulges[static_cast<std::size_t>(i)]); });
    skipfailure([&] { polyline.Update(); });
    // Unlike the lightweight adder, this one does not replace the last polyline.
    if (line > 0) linkentitytoline(polyline, app::strnumber(line), linkflag);
}

void cadaddpolylinefrompoints(int32_t line, const Pointtable& points, const Bulgetable& bulges, double angle2,
                              Entity& entity, double width, int16_t noupdate, int16_t close, int16_t linkflag) {
    double basex = 0, basey = 0, basez = 0;
    skipfailure([&] {
        basex = points(1, 1);
        basey = points(2, 1);
        basez = points(3, 1);
    });
    cadaddpolyline(0, basex, basey, basez, line, points, bulges, angle2, entity, width, noupdate, close, linkflag);
}

void copypolylinewithbulges(const Entity& first, const Entity& middle, const Entity& last, Entity& entity) {
    // All the checks come before entity is written. A 3D polyline counts as 0 vertices and is
    // therefore turned away here too.
    if (first && polyvertexcount(first) != 2) return;
    if (!middle || polyvertexcount(middle) != 2) return;
    if (last && polyvertexcount(last) != 2) return;

    struct Vertex {
        double x = 0, y = 0;
    };
    const auto vertex = [](const Entity& e, int32_t n) { return Vertex{polyvertexx(e, n), polyvertexy(e, n)}; };
    const auto gap = [](Vertex a, Vertex b) { return bending::distance(a.x, a.y, b.x, b.y); };
    // A hook's free end takes the piece's X or Y when it is within reach.
    const auto snap = [](Vertex& end, Vertex to) {
        // X and Y are tested separately: an end at (10.3, 50) beside a piece vertex at (10, 0)
        // becomes (10, 50), which straightens a nearly vertical hook.
        if (std::fabs(to.x - end.x) < snapdistance) end.x = to.x;
        if (std::fabs(to.y - end.y) < snapdistance) end.y = to.y;
    };
    const Vertex m1 = vertex(middle, 1), m2 = vertex(middle, 2);
    std::vector<Vertex> rows;
    double bf = 0, bl = 0;
    if (first) {
        skipfailure([&] { bf = first.GetBulge(vertexindexbase(1)); });
        const Vertex f1 = vertex(first, 1), f2 = vertex(first, 2);
        Vertex start = f1;
        // A hook stored from the piece outward is run backwards.
        if (!(gap(m1, f2) < gap(m1, f1))) {
            start = f2;
            bf = -bf;
        }
        snap(start, m1);
        // Only the free end is added; the hook's near end is replaced by the piece's own vertex,
        // so a small gap between the two disappears.
        rows.push_back(start);
    }
    rows.push_back(m1);
    rows.push_back(m2);
    if (last) {
        skipfailure([&] { bl = last.GetBulge(vertexindexbase(1)); });
        const Vertex l1 = vertex(last, 1), l2 = vertex(last, 2);
        Vertex end = l2;
        // The mirror case of the start hook: the path now leaves the piece, so a hook stored from
        // the piece outward keeps its bulge, and one whose second vertex is nearer is reversed.
        if (gap(m2, l2) < gap(m2, l1)) {
            end = l1;
            bl = -bl;
        }
        snap(end, m2);
        rows.push_back(end);
    }

    std::vector<double> xy;
    for (const Vertex& v : rows) {
        xy.push_back(v.x);
        xy.push_back(v.y);
    }
    Entity polyline;
    if (Document* document = opendrawing())
        skipfailure([&] { polyline = document->modelspace().AddLightWeightPolyline(xy); });
    entity = polyline;
    if (!polyline) return;
    const auto n = static_cast<int32_t>(rows.size());
    if (bf != 0) skipfailure([&] { polyline.SetBulge(vertexindexbase(1), bf); });
    // The end hook is the last segment and so starts at the vertex before the last: vertex 3 of 4
    // with both hooks, vertex 2 of 3 with the end hook alone. A hook that is not given leaves its
    // bulge at 0 and is skipped.
    if (bl != 0) skipfailure([&] { polyline.SetBulge(vertexindexbase(n - 1), bl); });
}

Entity lastpolyline() {
    const auto& held = app::state().cad.lastpolyline;
    return held ? *held : Entity();
}

}  // namespace cad
