// The chart drawings of the standard bend types read as printable shapes:
// their bar as strokes (arcs as chords) and their leg letters, each with
// the point of the bar it belongs to.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string_view>

#include "app/language/text.h"
#include "bending/dimensions/dimletters.h"
#include "cad/bars/bendblockfiles.h"
#include "platform/drawing/drawing.h"
#include "platform/files/error.h"
#include "printing/pictures/bendshapes.h"

namespace printing {

namespace {

using platform::skipfailure;
using Point = Bendshape::Point;

// The chord steps of an arc: none wider than this angle.
constexpr double arcstep = std::numbers::pi / 18;

// The length is tested first, so text[0] exists. A lone NUL character is refused before the
// lookup.
bool isdimensionletter(const std::string& text) {
    return text.size() == 1 && text[0] != 0 && bending::dimletterorder.find(text[0]) != std::string_view::npos;
}

// The polyline's points, each arc segment (its bulge) as chords.
std::vector<Point> polylinepoints(const platform::Entity& e) {
    // An empty polyline gives no points and an open one of a single vertex gives one point;
    // shapeofdrawing drops both.
    std::vector<Point> points;
    const auto& v = e.vertices;
    if (v.empty()) return points;
    // A closed polyline has one segment more, from the last vertex back to the first, which the
    // modulo below wraps to.
    const std::size_t segments = e.closed ? v.size() : v.size() - 1;
    points.push_back({v[0].x, v[0].y});
    for (std::size_t i = 0; i < segments; ++i) {
        const platform::Vertex& a = v[i];
        const platform::Vertex& b = v[(i + 1) % v.size()];
        // With a = (0,0), b = (2,0) and bulge 0.5 the angle is about 106 degrees, the radius 1.25
        // and the centre (1, 0.75); 11 steps put 10 points between the ends. A negative bulge runs
        // clockwise.
        if (std::abs(a.bulge) > 1e-9) {
            // The arc through a and b whose included angle is 4 atan(bulge).
            const double angle = 4 * std::atan(a.bulge);
            const double chord = std::hypot(b.x - a.x, b.y - a.y);
            // Vertices in the same place have no direction to divide by, so they get no arc
            // points.
            if (chord > 1e-12) {
                const double radius = chord / (2 * std::sin(std::abs(angle) / 2));
                const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
                // From the chord's middle to the centre, to the left of a->b for an anticlockwise arc.
                const double toward = radius * std::cos(angle / 2) * (angle > 0 ? 1 : -1);
                const double cx = mx - (b.y - a.y) / chord * toward, cy = my + (b.x - a.x) / chord * toward;
                const double start = std::atan2(a.y - cy, a.x - cx);
                const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(angle) / arcstep)));
                // Only the points between the ends: a is already in the list and b is added below
                // for straight and curved segments alike.
                for (int k = 1; k < steps; ++k) {
                    const double t = start + angle * k / steps;
                    points.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t)});
                }
            }
        }
        points.push_back({b.x, b.y});
    }
    return points;
}

// Angles are in radians, anticlockwise. An arc past zero is wrapped: 350 to 15 degrees gives -335,
// then 25, so 3 steps and 4 points. Equal start and end angles become a full turn.
std::vector<Point> arcpoints(const platform::Entity& e, bool whole) {
    double sweep = whole ? 2 * std::numbers::pi : e.endangle - e.startangle;
    while (sweep <= 0) sweep += 2 * std::numbers::pi;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / arcstep)));
    std::vector<Point> points;
    for (int k = 0; k <= steps; ++k) {
        const double t = e.startangle + sweep * k / steps;
        points.push_back({e.p1.x + e.radius * std::cos(t), e.p1.y + e.radius * std::sin(t)});
    }
    return points;
}

// Needs a first stroke with at least one point, which shapeofdrawing ensures before calling.
Point nearestpoint(const std::vector<std::vector<Point>>& strokes, const Point& p) {
    Point best = strokes.front().front();
    double bestdistance = 1e300;
    for (const auto& stroke : strokes)
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            const Point& a = stroke[i - 1];
            const Point& b = stroke[i];
            const double ux = b.x - a.x, uy = b.y - a.y, length2 = ux * ux + uy * uy;
            // The foot of the perpendicular, kept on the segment: for (0,0)-(10,0) and p = (12,3),
            // t is 1.2, cut to 1, so q is (10,0). A segment without length counts as its start
            // point.
            const double t = length2 < 1e-18 ? 0 : std::clamp(((p.x - a.x) * ux + (p.y - a.y) * uy) / length2, 0.0, 1.0);
            const Point q{a.x + t * ux, a.y + t * uy};
            const double distance = std::hypot(p.x - q.x, p.y - q.y);
            if (distance < bestdistance) bestdistance = distance, best = q;
        }
    return best;
}

// Null when the drawing has no usable stroke. Letters are joined before their legs are sought, so
// a joined group gets one leg and one side.
std::unique_ptr<Bendshape> shapeofdrawing(const platform::Document& drawing) {
    auto shape = std::make_unique<Bendshape>();
    double lettersize = 0;
    for (const platform::Entity* e : drawing.modelspace()) {
        switch (e->kind) {
        case platform::EntityKind::LwPolyline:
        case platform::EntityKind::Polyline2d:
            shape->strokes.push_back(polylinepoints(*e));
            break;
        case platform::EntityKind::Line:
            shape->strokes.push_back({{e->p1.x, e->p1.y}, {e->p2.x, e->p2.y}});
            break;
        case platform::EntityKind::Arc:
        case platform::EntityKind::Circle:
            shape->strokes.push_back(arcpoints(*e, e->kind == platform::EntityKind::Circle));
            break;
        case platform::EntityKind::Text: {
            // The type's name is the caption's; only the leg letters are the shape's.
            if (!isdimensionletter(e->text)) break;
            // The middle of the text's box, because the layout places letters by their centres.
            const platform::Box3 box = e->boundingbox();
            const Point at{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2};
            lettersize = std::max(lettersize, e->height);
            shape->letters.push_back({e->text, at, {}, {}});
            break;
        }
        default:
            break;
        }
    }
    // Strokes are drawn and measured by pairs of points; dropping shorter ones also guarantees
    // nearestpoint its first point.
    std::erase_if(shape->strokes, [](const std::vector<Point>& s) { return s.size() < 2; });
    if (shape->strokes.empty()) return nullptr;

    // Letters of legs that end in the same place would print over each other.
    std::vector<Bendshape::Letter> joined;
    for (const Bendshape::Letter& letter : shape->letters) {
        // Distance is taken to the first letter of a group, whose place the group keeps. At height
        // 10, B standing 4 from A gives "A,B", while C standing 8 from A stays apart even if it is
        // 4 from B.
        auto same = std::find_if(joined.begin(), joined.end(), [&](const Bendshape::Letter& j) {
            return std::hypot(j.at.x - letter.at.x, j.at.y - letter.at.y) < lettersize / 2;
        });
        if (same == joined.end()) joined.push_back(letter);
        else same->text += "," + letter.text;
    }
    shape->letters = std::move(joined);

    // Starts inside out so that the first point sets both corners. Letters don't count towards the
    // bounds.
    Point lo{1e300, 1e300}, hi{-1e300, -1e300};
    for (const auto& stroke : shape->strokes)
        for (const Point& p : stroke) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    shape->lower = lo;
    shape->upper = hi;

    // Each letter stands off the point of the bar nearest to it, on its side.
    for (Bendshape::Letter& letter : shape->letters) {
        letter.leg = nearestpoint(shape->strokes, letter.at);
        double dx = letter.at.x - letter.leg.x, dy = letter.at.y - letter.leg.y;
        // A letter lying on the bar has no side of its own, so it points away from the middle of
        // the bounds.
        if (std::hypot(dx, dy) < 1e-9) dx = letter.at.x - (lo.x + hi.x) / 2, dy = letter.at.y - (lo.y + hi.y) / 2;
        const double length = std::hypot(dx, dy);
        // A unit vector with y upwards as in the drawing; layoutbendshape negates y for the page.
        // A letter at the very middle goes up.
        letter.side = length < 1e-9 ? Point{0, 1} : Point{dx / length, dy / length};
    }
    return shape;
}

std::unique_ptr<Bendshape> readbendshape(const std::string& type) {
    const std::string name = type + ".DXF";
    for (const cad::Bendblockfile& file : cad::bendblockfiles()) {
        if (!file.name || !app::sametext(file.name, name)) continue;
        std::unique_ptr<Bendshape> shape;
        // If reading fails, shape stays null, and the search still ends at this first match.
        skipfailure([&] { shape = shapeofdrawing(*platform::readdxf(file.bytes, file.name)); });
        return shape;
    }
    return nullptr;
}

}  // namespace

// Each type is read once and kept for the program's run, a null result included, so a failed type
// is not tried again. The map owns the shape: callers must not delete the pointer.
const Bendshape* bendshape(const std::string& type) {
    static std::map<std::string, std::unique_ptr<Bendshape>> shapes;
    const std::string key = app::uppercase(app::trimnulls(type));
    if (key.empty()) return nullptr;
    auto found = shapes.find(key);
    if (found == shapes.end()) found = shapes.emplace(key, readbendshape(key)).first;
    return found->second.get();
}

}  // namespace printing
