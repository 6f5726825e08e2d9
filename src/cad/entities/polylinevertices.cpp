/*
 * Reads the vertices of polylines and answers geometric questions about them. The entity's type
 * code is compared with the configured codes first, and that decides whether its flat coordinate
 * array holds two or three numbers a vertex; IntelliCAD is asked for single points instead. Counts
 * and coordinates that cannot be read come back as 0, so callers get no error. The shape tests
 * work on plain lists of points, and their entity versions first collect such a list from a
 * lightweight polyline.
 */
#include "cad/entities/polylinevertices.h"

#include <cmath>

#include "app/state/state.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/entities/cadnumbers.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"

namespace cad {

namespace {

using platform::skipfailure;

// Being slightly short of the true value, it makes a 45 degree edge come out as about 45.00004.
constexpr double pi = 3.14159;  // the angles the structure picks keep
// It also serves as a marker: it is assigned rather than computed, so comparing with it exactly is
// reliable.
constexpr double steep = 999999;  // the slope of a vertical edge

bool intellicad() { return app::state().cad.intellicad; }

int32_t typecodeof(const Entity& entity) {
    int32_t code = -1;
    if (entity) skipfailure([&] { code = entity.EntityType(); });
    return code;
}

// Vertex n (from 1) of a flat array of width numbers a vertex; index
// within the vertex. Throws past the last vertex, as the CAD program does.
double flat(const Entity& entity, int width, int32_t n, int index) {
    const std::vector<double> all = entity.Coordinates();
    // Vertex 3 with two numbers a vertex has its Y at 2 * 2 + 1 = 5. The wide type keeps a large n
    // from overflowing before the bounds test.
    const long long at = static_cast<long long>(width) * (n - 1) + index;
    if (n < 1 || at >= static_cast<long long>(all.size()))
        throw platform::Error(platform::errSubscript, "No such vertex");
    return all[static_cast<std::size_t>(at)];
}

// Coordinate 0, 1 or 2 of vertex n: AutoCAD from the flat array, IntelliCAD
// from item n of the point collection; 0 when the read fails.
double vertexcoordinate(const Entity& entity, int width, int32_t n, int index) {
    // A failed read cannot be told from a real coordinate of 0, so callers should keep n within
    // the vertex count.
    double value = 0;
    skipfailure([&] {
        if (intellicad()) {
            const platform::automation::Point p = entity.Coordinate(n);
            value = index == 0 ? p.x : index == 1 ? p.y : p.z;
        } else {
            value = flat(entity, width, n, index);
        }
    });
    return value;
}

int32_t flatcount(const Entity& entity, int width) {
    int32_t count = 0;
    skipfailure([&] { count = static_cast<int32_t>(std::lround(entity.Coordinates().size() / double(width))); });
    return count;
}

std::vector<std::pair<double, double>> lwvertices(const Entity& entity) {
    std::vector<std::pair<double, double>> vertices;
    // The count is 0 for anything but a lightweight polyline, which gives an empty list. Vertex v
    // lands at position v - 1.
    const int32_t n = lwpolyvertexcount(entity);
    for (int32_t v = 1; v <= n; ++v) vertices.emplace_back(lwpolyx(entity, v), lwpolyy(entity, v));
    return vertices;
}

// What polyvertexx/y/z read of an entity: Z only of a 3D polyline.
double polycoordinate(const Entity& entity, int32_t n, int index) {
    const int32_t code = typecodeof(entity);
    // The 3D test comes first, so a code that matches several settings is treated as 3D. On
    // IntelliCAD all three coordinates of a 3D polyline read as 0.
    if (is3dpolyline(code)) return intellicad() ? 0.0 : vertexcoordinate(entity, 3, n, index);
    if (index == 2) return 0.0;
    if (isheavypolyline(code)) return vertexcoordinate(entity, 3, n, index);
    if (islwpolyline(code)) return vertexcoordinate(entity, 2, n, index);
    return 0.0;
}

}  // namespace

bool is3dpolyline(int32_t code) { return code == cadsettings().entcode3dpolyline; }

bool isheavypolyline(int32_t code) {
    // On IntelliCAD only the configured code counts; elsewhere 25 is accepted as well, whatever
    // the setting holds.
    return code == cadsettings().entcodepolyline || (!intellicad() && code == 25);
}

bool islwpolyline(int32_t code) {
    return code == cadsettings().entcodelwpolyline || (!intellicad() && code == 24);
}

int32_t polyvertexcount(const Entity& entity) {
    const int32_t code = typecodeof(entity);
    if (is3dpolyline(code)) return 0;
    if (isheavypolyline(code)) return flatcount(entity, 3);
    return lwpolyvertexcount(entity);
}

int32_t lwpolyvertexcount(const Entity& entity) {
    const int32_t code = typecodeof(entity);
    // Heavy polylines are excluded before the lightweight test, so a code matching both is never
    // divided into pairs.
    if (is3dpolyline(code) || isheavypolyline(code) || !islwpolyline(code)) return 0;
    return flatcount(entity, 2);
}

double polyvertexx(const Entity& entity, int32_t n) { return polycoordinate(entity, n, 0); }
double polyvertexy(const Entity& entity, int32_t n) { return polycoordinate(entity, n, 1); }
double polyvertexz(const Entity& entity, int32_t n) { return polycoordinate(entity, n, 2); }

// The entity is taken to be lightweight without a look at its type, so the caller has to establish
// that first, as polycoordinate and lwvertices do.
double lwpolyx(const Entity& entity, int32_t n) { return entity ? vertexcoordinate(entity, 2, n, 0) : 0.0; }
double lwpolyy(const Entity& entity, int32_t n) { return entity ? vertexcoordinate(entity, 2, n, 1) : 0.0; }

bool lwpolyclosed(const Entity& entity) {
    if (!islwpolyline(typecodeof(entity))) return false;
    bool closed = false;
    skipfailure([&] { closed = entity.Closed(); });
    return closed;
}

// Finds the lowest vertex, the leftmost of equals, and the angle of one of the two edges meeting
// there. For (0, 0), (4, 0), (4, 2), (0, 2) the corner is (0, 0), the slopes are 0 and steep, and
// the angle is 0. An empty list returns false and leaves the outputs alone.
bool polylineextents(const std::vector<std::pair<double, double>>& vertices, double& x, double& y, double& angle) {
    const std::size_t n = vertices.size();
    if (n == 0) return false;
    std::size_t corner = 0;
    for (std::size_t v = 1; v < n; ++v) {
        const auto& [vx, vy] = vertices[v];
        const auto& [cx, cy] = vertices[corner];
        if (vy < cy || (vy == cy && vx < cx)) corner = v;
    }
    x = vertices[corner].first;
    y = vertices[corner].second;
    const auto slope = [&](std::size_t v) {
        const double dx = vertices[v].first - x;
        return dx == 0 ? steep : (vertices[v].second - y) / dx;
    };
    const double next = slope((corner + 1) % n);
    // Adding n before subtracting keeps the unsigned index from wrapping below zero when the
    // corner is vertex 0.
    const double previous = slope((corner + n - 1) % n);
    double chosen = 0;
    // No vertex is lower than the corner, so a negative slope means an edge rising to the left;
    // the other edge is then used. With neighbours at (3, 3) and (-1, 1) around (0, 0), the slope
    // 1 wins and gives 45 degrees. If neither is negative, the flatter edge is taken.
    if (next < 0) chosen = previous;
    else if (previous < 0) chosen = next;
    else chosen = next < previous ? next : previous;
    angle = chosen == steep ? 90.0 : std::atan(chosen) * 180 / pi;
    return true;
}

void polylineextents(const Entity& entity, double& x, double& y, double& angle) {
    // The result is dropped, so for an entity without readable vertices the caller's values stay
    // as they were.
    polylineextents(lwvertices(entity), x, y, angle);
}

bool isrectangle(const std::vector<std::pair<double, double>>& v) {
    if (v.size() != 4) return false;
    const auto sidesmeet = [&](std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
        return perpendicularsegments(v[a].first, v[a].second, v[b].first, v[b].second, v[c].first, v[c].second,
                                     v[d].first, v[d].second);
    };
    // Three right angles in a four-sided outline force the fourth, so the corner at vertex 0 needs
    // no test.
    return sidesmeet(0, 1, 1, 2) && sidesmeet(1, 2, 2, 3) && sidesmeet(2, 3, 3, 0);
}

bool isrectangle(const Entity& entity) {
    if (lwpolyvertexcount(entity) != 4) return false;
    return isrectangle(lwvertices(entity));
}

bool perpendicularsegments(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    if (nearlyequal(ax, bx) || nearlyequal(ay, by)) return nearlyequal(cx, dx) || nearlyequal(cy, dy);
    const double m1 = (by - ay) / (bx - ax);
    const double m2 = cx == dx ? 0.0 : (dy - cy) / (dx - cx);
    // The first segment is slanted here, so a vertical or horizontal second one, both held as
    // slope 0, cannot be perpendicular and gets a value that fails. Otherwise slopes 2 and -0.5
    // give 2 - 2 = 0, which passes.
    const double f = m2 != 0 ? std::abs(m1 + 1 / m2) : steep;
    return f < 0.001;
}

// Measures to the endless line through the two points, not just to the stretch between them. For
// (2, 0) and the line from (0, 0) to (2, 2), the foot of the perpendicular is (1, 1) and the
// distance about 1.414.
double linegeometry(double px, double py, double x1, double y1, double x2, double y2) {
    if (nearlyequal(x1, x2)) return std::abs(px - x1);
    if (nearlyequal(y1, y2)) return std::abs(py - y1);
    const double m = (y2 - y1) / (x2 - x1), c = y1 - m * x1;
    const double mp = -1 / m, cp = py - px * mp;
    // The divisor is m + 1 / m, whose terms share a sign, so it cannot be zero once the two tests
    // above have ruled out vertical and horizontal lines.
    const double fx = (cp - c) / (m - mp), fy = m * fx + c;
    return bending::distance(fx, fy, px, py);
}

}  // namespace cad
