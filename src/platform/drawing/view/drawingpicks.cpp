// The picks of the drawing window: what a click hits, what a box takes,
// where a point snaps, and the points, entities and selections asked of
// the user, typed or clicked.
#include "platform/drawing/view/drawingview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>

#include "platform/drawing/view/drawingshown.h"
#include "platform/drawing/view/drawingviewdetail.h"
#include "platform/forms/endsignals.h"

namespace platform {

using namespace viewdetail;

namespace {

constexpr double pi = 3.14159265358979323846;
// Both reaches are in screen pixels and get multiplied by upp_ where they are used, so the catch
// around the cursor keeps its size on screen at any zoom.
constexpr double snappixels = 10;
constexpr double hitpixels = 5;

// Nearest point of segment ab to p.
Point3 nearestonsegment(Point3 p, Point3 a, Point3 b) {
    // Projects p on the line through a and b, then clamps t to 0..1 so the result stays on the
    // segment. With a (0,0), b (10,0) and p (14,3), t is 1.4, clamped to 1, giving (10,0). A
    // segment of no length has len2 0 and yields a instead of dividing by zero. Height plays no
    // part; the result takes a's z.
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return {a.x + t * dx, a.y + t * dy, a.z};
}

// The distance from p to an item of that kind through those points (the
// display list's or the view's kept ones), in the plane.
template <class P>
double distancetopoints(DisplayItem::Kind kind, std::span<const P> pts, Point3 p) {
    // Drops z, so the two point types the callers use, Point2 and Point3, measure alike.
    const auto q = [&pts](std::size_t i) { return Point3{pts[i].x, pts[i].y, 0}; };
    // A fill's loops stand apart by a point of NaN.
    auto edge = [&pts](std::size_t i) { return !std::isnan(pts[i].x) && !std::isnan(pts[i + 1].x); };
    // The test for an empty list matters further down: the closing edge reads pts.size() - 1,
    // which would wrap around at zero.
    if (kind != DisplayItem::Kind::Path && !pts.empty()) {
        // Anywhere on the text's box, or in the filled area, counts.
        bool inside = false;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            if (!edge(i)) continue;
            const Point3 a = q(i), b = q(i + 1);
            // Even-odd test: each edge crossed by a ray from p towards greater x flips inside, so
            // a loop within a loop is a hole. Comparing y with > at both ends counts a vertex
            // shared by two edges on the ray's height once, and it leaves out horizontal edges,
            // whose b.y - a.y would be a zero divisor.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        if (kind == DisplayItem::Kind::Text) {
            // A text's box may come unclosed.
            const Point3 a = q(pts.size() - 1), b = q(0);
            // If the box is closed after all, a and b are the same point, the two comparisons
            // agree and nothing flips twice.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        if (inside) return 0;
    }
    // Outside an area, or for a path, the nearest edge decides. An item without points keeps
    // infinity, which no tolerance accepts.
    double best = std::numeric_limits<double>::infinity();
    // A single point forms no edge, so the loop below would leave it at infinity and it could not
    // be hit.
    if (pts.size() == 1) return dist(p, q(0));
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        if (edge(i)) best = std::min(best, dist(p, nearestonsegment(p, q(i), q(i + 1))));
    return best;
}

double distancetoitem(const DisplayItem& item, Point3 p) {
    return distancetopoints<Point3>(item.kind, item.points, p);
}

// True if any part of segment ab lies in r, borders included, in the plane. Touching is enough;
// neither end has to be inside.
bool segmentcrossesbox(Point3 a, Point3 b, const Box3& r) {
    auto inside = [&](Point3 p) { return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y; };
    if (inside(a) || inside(b)) return true;
    // Liang-Barsky clip.
    double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
    // Each pair is one side of the box: pp tells whether the segment runs inward (negative) or
    // outward (positive) there, and q / pp is where it meets that side. The part left between t0
    // and t1 is inside. For x and y from 0 to 10 and a segment from (-5,5) to (15,5), t0 becomes
    // 0.25 and t1 0.75, so it crosses.
    for (auto [pp, q] : {std::pair{-dx, a.x - r.min.x}, {dx, r.max.x - a.x}, {-dy, a.y - r.min.y}, {dy, r.max.y - a.y}}) {
        if (pp == 0) {
            // Parallel to this side and beyond it: no t can bring the segment in. This also
            // rejects a segment of no length outside the box.
            if (q < 0) return false;
            continue;
        }
        double t = q / pp;
        if (pp < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// A place the cursor could snap to. distance is what it is ranked by, which for centres may be the
// distance to the curve instead, and order is the snap mode's bit, which settles ties.
struct Candidate {
    Point3 at;
    double distance;
    int order;
};

}  // namespace

// Reads "x,y" or "x,y,z", with z 0 when left out; spaces around the numbers and one leading # are
// dropped. Anything else gives nullopt, which the pick loops take to mean that the text is no
// point.
std::optional<Point3> parsetypedpoint(const std::string& text) {
    std::string s = text;
    while (!s.empty() && (s.front() == ' ')) s.erase(s.begin());
    while (!s.empty() && (s.back() == ' ')) s.pop_back();
    if (!s.empty() && s.front() == '#') s.erase(s.begin());
    std::vector<double> values;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = s.find(',', start);
        std::string part = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!part.empty() && part.front() == ' ') part.erase(part.begin());
        while (!part.empty() && part.back() == ' ') part.pop_back();
        // from_chars accepts a leading minus but not a plus.
        if (!part.empty() && part.front() == '+') part.erase(part.begin());
        double v = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The whole part must be a number: "3x" stops before its end, "1,,2" has an empty part,
        // and from_chars would itself accept "inf" and "nan".
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || !std::isfinite(v))
            return std::nullopt;
        values.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (values.size() < 2 || values.size() > 3) return std::nullopt;
    return Point3{values[0], values[1], values.size() == 3 ? values[2] : 0.0};
}

// Four decimals, or feet and inches to the nearest sixteenth when lunits is 4, with value in
// inches. 30.625 is 490 sixteenths: 2 feet (384) leave 106, which is 6 inches and 10/16, so the
// result is 2'-6 5/8".
std::string formatcoordinate(double value, int lunits) {
    char buf[64];
    if (lunits != 4) {
        std::snprintf(buf, sizeof buf, "%.4f", value);
        return buf;
    }
    // Rounding comes before the split, so that 11.99 carries over to 1'-0" and cannot come out as
    // twelve inches.
    long long sixteenths = std::llround(std::abs(value) * 16);
    long long feet = sixteenths / (12 * 16);
    long long rest = sixteenths % (12 * 16);
    long long inches = rest / 16, frac = rest % 16;
    long long den = 16;
    // Reduces the fraction: 8/16 becomes 1/2. A zero fraction has to be kept out, as it would
    // halve for ever.
    while (frac != 0 && frac % 2 == 0) {
        frac /= 2;
        den /= 2;
    }
    // A small negative value that rounds to nothing gets no minus sign.
    std::string s = (value < 0 && sixteenths != 0 ? "-" : "") + std::to_string(feet) + "'-" + std::to_string(inches);
    if (frac) s += " " + std::to_string(frac) + "/" + std::to_string(den);
    return s + "\"";
}

// The entity within hitpixels of the point and nearest to it, or null. Inside a fill or a text's
// box the distance is 0, so of several such items under the cursor the last in the list is taken.
Entity* DrawingView::hittest(Point3 point) const {
    if (!doc_) return nullptr;
    double tol = hitpixels * upp_;
    Box3 near{{point.x - tol, point.y - tol, 0}, {point.x + tol, point.y + tol, 0}};
    Entity* best = nullptr;
    double bestd = std::numeric_limits<double>::infinity();
    // The items the window paints, of the entities about the point alone:
    // a click on a large drawing reads a few of its entities, not all.
    bool whole = true;
    const Shownitems& items = shownitemsin(near, whole);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Shownref r = items[i];
        const double d = distancetopoints<Point2>(r.item->kind, {r.points, r.item->count}, point);
        if (d <= tol && d <= bestd) {  // later entities win ties
            bestd = d;
            best = const_cast<Entity*>(r.item->entity);
        }
    }
    return best;
}

std::vector<Entity*> DrawingView::boxselect(Point3 a, Point3 b) const {
    std::vector<Entity*> out;
    if (!doc_) return out;
    // The direction of the drag chooses the rule: left to right takes only entities wholly inside
    // the box, right to left also those it merely touches.
    bool window = b.x >= a.x;
    Box3 r{{std::min(a.x, b.x), std::min(a.y, b.y), 0}, {std::max(a.x, b.x), std::max(a.y, b.y), 0}};
    std::vector<DisplayItem> items = displaylist(*doc_, upp_, &r);
    // Items of one entity are together, in order.
    for (std::size_t i = 0; i < items.size();) {
        const Entity* e = items[i].entity;
        // Both answers are gathered over all of the entity's items, so one item outside spoils
        // allinside while one item touching is enough for touches.
        bool allinside = true, touches = false;
        for (; i < items.size() && items[i].entity == e; ++i) {
            const DisplayItem& it = items[i];
            if (it.box.min.x < r.min.x || it.box.max.x > r.max.x || it.box.min.y < r.min.y || it.box.max.y > r.max.y)
                allinside = false;
            for (std::size_t k = 0; !touches && k < it.points.size(); ++k) {
                // The last point is paired with itself, so an item of a single point is tested
                // too.
                Point3 p = it.points[k], q = it.points[k + 1 < it.points.size() ? k + 1 : k];
                if (std::isnan(p.x) || std::isnan(q.x)) continue;  // between a fill's loops
                touches = segmentcrossesbox(p, q, r);
            }
            if (!touches && it.kind != DisplayItem::Kind::Path) {
                // No edge meets the box here, so the box lies either wholly in the filled area or
                // wholly out of it, and one point of it, the centre, tells which.
                Point3 c{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2, 0};
                touches = distancetoitem(it, c) == 0;
            }
            if (!touches && it.kind == DisplayItem::Kind::Path && it.points.size() > 2 &&
                dist(it.points.front(), it.points.back()) < 1e-12) {
                // Inside a closed outline.
                DisplayItem probe = it;
                // distancetopoints looks for the inside only of kinds other than Path, so a copy
                // passed off as Text gets that test. A crossing box drawn wholly within a circle
                // therefore takes the circle.
                probe.kind = DisplayItem::Kind::Text;
                touches = distancetoitem(probe, r.min) == 0;
            }
        }
        if (window ? allinside : (allinside || touches)) out.push_back(const_cast<Entity*>(e));
    }
    return out;
}

// Bits of mode: 1 ends, 2 middles, 4 centres, 8 points, 16 quadrants, 32 intersections, 64
// insertion points, 128 perpendicular from base, 512 nearest; 16384 suspends them all. Returns
// point unchanged if nothing wanted lies within snappixels.
Point3 DrawingView::OSnap(Point3 point, int mode, const Point3* base) const {
    if (!doc_ || (mode & 16384)) return point;
    double tol = snappixels * upp_;
    Box3 near{{point.x - tol, point.y - tol, 0}, {point.x + tol, point.y + tol, 0}};
    std::vector<Candidate> found;
    // The distance is passed apart from the place because a centre may be offered by how near its
    // curve is.
    auto offer = [&](int bit, Point3 at, double d) {
        if ((mode & bit) && d <= tol) found.push_back({at, d, bit});
    };
    auto offerpoint = [&](int bit, Point3 at) { offer(bit, at, dist(point, at)); };
    std::vector<const Entity*> nearby;
    for (const DisplayItem& item : displaylist(*doc_, upp_, &near)) {
        const Entity& e = *item.entity;
        double edge = distancetoitem(item, point);
        // Compares with the last entry only: this relies on the items of one entity following each
        // other, and keeps an entity from being paired with itself below.
        if (nearby.empty() || nearby.back() != &e) nearby.push_back(&e);
        // Nearest and perpendicular work on what is painted.
        for (std::size_t i = 0; i + 1 < item.points.size(); ++i) {
            Point3 a = item.points[i], b = item.points[i + 1];
            // A NaN point between loops drops out by itself, since a NaN distance fails d <= tol.
            offerpoint(512, nearestonsegment(point, a, b));
            if (base) {
                double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
                if (len2 > 0) {
                    // The foot of the perpendicular from base, unclamped: one that falls beyond
                    // the segment is not offered. With a (0,0), b (10,0) and base (4,7), t is 0.4
                    // and the foot (4,0).
                    double t = ((base->x - a.x) * dx + (base->y - a.y) * dy) / len2;
                    if (t >= 0 && t <= 1) offerpoint(128, {a.x + t * dx, a.y + t * dy, a.z});
                }
            }
        }
        if (item.entity != nullptr && item.points.size() >= 2 && e.kind != EntityKind::Insert) {
            switch (e.kind) {
            case EntityKind::Line:
                offerpoint(1, e.p1);
                offerpoint(1, e.p2);
                offerpoint(2, {(e.p1.x + e.p2.x) / 2, (e.p1.y + e.p2.y) / 2, e.p1.z});
                break;
            case EntityKind::LwPolyline:
            case EntityKind::Polyline2d:
            case EntityKind::Polyline3d: {
                std::size_t n = e.vertices.size();
                for (std::size_t i = 0; i < n; ++i) {
                    Point3 a{e.vertices[i].x, e.vertices[i].y, e.vertices[i].z};
                    offerpoint(1, a);
                    // The last vertex of an open polyline starts no segment; its end has been
                    // offered already.
                    if (i + 1 == n && !e.closed) break;
                    const Vertex& w = e.vertices[(i + 1) % n];
                    Point3 b{w.x, w.y, w.z};
                    if (std::abs(e.vertices[i].bulge) > 1e-12 && dist(a, b) > 0) {
                        BulgeArc arc = bulgearc(a, b, e.vertices[i].bulge);
                        // Half the sweep from the start is the arc's middle. The middle of the
                        // chord would lie off the curve.
                        double m = arc.start + arc.sweep / 2;
                        offerpoint(2, {arc.centre.x + arc.radius * std::cos(m), arc.centre.y + arc.radius * std::sin(m), a.z});
                        // The centre may be far from the cursor, so pointing at the curve counts
                        // as well.
                        offer(4, arc.centre, std::min(edge, dist(point, arc.centre)));
                    } else {
                        offerpoint(2, {(a.x + b.x) / 2, (a.y + b.y) / 2, a.z});
                    }
                }
                break;
            }
            case EntityKind::Circle:
            case EntityKind::Arc: {
                offer(4, e.p1, std::min(edge, dist(point, e.p1)));
                for (int q = 0; q < 4; ++q) {
                    double a = q * pi / 2;
                    bool within = e.kind == EntityKind::Circle;
                    if (!within) {
                        double s = std::fmod(e.startangle, 2 * pi), t = std::fmod(e.endangle, 2 * pi);
                        if (s < 0) s += 2 * pi;
                        if (t < 0) t += 2 * pi;
                        // With both angles brought into 0 to 2 pi, a start greater than the end
                        // means the arc runs through angle zero. From 350 to 100 degrees it holds
                        // the quadrants at 0 and 90, not those at 180 and 270.
                        within = s <= t ? (a >= s && a <= t) : (a >= s || a <= t);
                    }
                    if (within) offerpoint(16, {e.p1.x + e.radius * std::cos(a), e.p1.y + e.radius * std::sin(a), e.p1.z});
                }
                if (e.kind == EntityKind::Arc) {
                    // Ends and middle come from the painted points; of nine points the middle is
                    // number 4, counted from 0.
                    offerpoint(1, item.points.front());
                    offerpoint(1, item.points.back());
                    offerpoint(2, item.points[item.points.size() / 2]);
                }
                break;
            }
            case EntityKind::Point:
                offerpoint(8, e.p1);
                break;
            case EntityKind::Text:
            case EntityKind::MText:
                offerpoint(64, e.p1);
                break;
            default:
                break;
            }
        }
        if (e.kind == EntityKind::Insert) offerpoint(64, e.p1);
    }
    // Needs pairs of entities, so it waits until nearby is complete. A pair whose intersection
    // throws is passed over and the others still count.
    if (mode & 32) {
        for (std::size_t i = 0; i < nearby.size(); ++i)
            for (std::size_t j = i + 1; j < nearby.size(); ++j) {
                std::vector<Point3> xs;
                try {
                    xs = nearby[i]->IntersectWith(*nearby[j], 0);
                } catch (const Error&) {
                    continue;
                }
                for (Point3 x : xs) offerpoint(32, x);
            }
    }
    if (found.empty()) return point;
    // The nearest candidate wins; at equal distance the lower bit does, so an end (1) goes before
    // a nearest point (512) at the same spot.
    auto best = std::min_element(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (std::abs(a.distance - b.distance) > 1e-12) return a.distance < b.distance;
        return a.order < b.order;
    });
    return best->at;
}

// Turns a raw click into the point meant. A snap comes first and overrides ortho; without one,
// ortho holds the point level with or plumb to base.
Point3 DrawingView::clickpoint(Point3 raw, const std::optional<Point3>& base, bool* snapped) const {
    if (snapped) *snapped = false;
    if (!doc_) return raw;
    int mode = static_cast<int>(doc_->GetVariable("OSMODE"));
    const Point3* b = base ? &*base : nullptr;
    if (mode != 0 && !(mode & 16384)) {
        Point3 s = OSnap(raw, mode, b);
        // OSnap gives the raw point back when it finds nothing, so a difference is the sign of a
        // snap.
        if (s.x != raw.x || s.y != raw.y || s.z != raw.z) {
            if (snapped) *snapped = true;
            return s;
        }
    }
    if (base && doc_->GetVariable("ORTHOMODE") != 0) {
        // The longer offset decides the axis, equal ones going horizontal: from base (0,0), a
        // click at (7,3) becomes (7,0).
        if (std::abs(raw.x - base->x) >= std::abs(raw.y - base->y)) return {raw.x, base->y, raw.z};
        return {base->x, raw.y, raw.z};
    }
    return raw;
}

void DrawingView::togglesnaps() {
    if (!doc_) return;
    int mode = static_cast<int>(doc_->GetVariable("OSMODE"));
    // Flips only the suspending bit, so the chosen snaps survive: 37 becomes 16421 and then 37
    // again.
    doc_->SetVariable("OSMODE", mode ^ 16384);
    promptchanged();
}

void DrawingView::toggleortho() {
    if (!doc_) return;
    doc_->SetVariable("ORTHOMODE", doc_->GetVariable("ORTHOMODE") != 0 ? 0 : 1);
    promptchanged();
}

// True means the input was a key and is used up, even a key that does nothing here, so the pick
// loops go straight on to the next input.
bool DrawingView::handlekey(const ViewInput& in) {
    if (in.kind != ViewInput::Kind::Key) return false;
    if (in.text == "F3") togglesnaps();
    else if (in.text == "F8") toggleortho();
    return true;
}

// Brackets one pick: the constructor sets the state before the prompt shows and the pick begins,
// and the destructor clears it however the pick ends, by return or by one of the errors thrown
// below. The base point is copied into the state.
struct DrawingView::PickScope {
    DrawingView& v;
    PickScope(DrawingView& view, PickState::Mode mode, const std::string& prompt,
              const Point3* base = nullptr)
        : v(view) {
        v.state_ = {};
        v.state_.mode = mode;
        v.state_.prompt = prompt;
        if (base) v.state_.base = *base;
        v.Prompt(prompt);
        v.pickbegins();
    }
    ~PickScope() {
        v.state_ = {};
        v.pickends();
        v.refresh();
    }
};

namespace {
// Two separate codes let a caller tell Enter, which ends a pick, from Esc, which gives it up.
// Being noreturn, they need no break after them in the switches.
[[noreturn]] void ended() { throw Error(errPickEnded, "The pick was ended"); }
[[noreturn]] void cancelled() { throw Error(errPickCancelled, "The pick was cancelled"); }
constexpr const char* badpoint = "Invalid point. Type x,y or pick a point.";
}  // namespace

// The next input for a pick loop, with Esc put in its place when there is nobody to answer or no
// drawing left. The loops rely on this: after a click or text they use doc_ without testing it
// again.
ViewInput DrawingView::takeinput() {
    // The program is ending for the system: nobody is there to pick.
    if (answeringdefaults()) return {ViewInput::Kind::Esc, {}, {}, ""};
    ViewInput in = nextinput();
    // Asked again because either state may change while nextinput waits.
    if (answeringdefaults()) in = {ViewInput::Kind::Esc, {}, {}, ""};
    // The drawing closed while the pick waited: nothing is left to pick in.
    if (!doc_) in = {ViewInput::Kind::Esc, {}, {}, ""};
    return in;
}

Point3 DrawingView::GetPoint(const std::string& prompt, const Point3* base) {
    return pointortext(prompt, base, nullptr);
}

Point3 DrawingView::GetPointOrText(const std::string& prompt, const Point3* base, std::string& text) {
    text.clear();
    return pointortext(prompt, base, &text);
}

// The loop behind GetPoint and GetPointOrText. A null text means that only points will do, and
// other typing prompts again; otherwise such typing is handed back through text. Enter, a right
// click or blank text throws ended, Esc throws cancelled.
Point3 DrawingView::pointortext(const std::string& prompt, const Point3* base, std::string* text) {
    if (!doc_) cancelled();
    PickScope scope(*this, PickState::Mode::Point, prompt, base);
    while (true) {
        ViewInput in = takeinput();
        if (handlekey(in)) continue;
        switch (in.kind) {
        case ViewInput::Kind::Click:
        case ViewInput::Kind::Box: {
            // A dragged box counts as a click at its first corner. Clicks pass through snap and
            // ortho, while typed points are taken exactly as given.
            Point3 p = clickpoint(in.at, state_.base);
            if (doc_->GetVariable("BLIPMODE") != 0) blips_.push_back(p);
            return p;
        }
        case ViewInput::Kind::Text: {
            std::string t = in.text;
            if (t.find_first_not_of(' ') == std::string::npos) ended();
            // Tried before text is handed out, so "3,4" returns a point even from GetPointOrText
            // and leaves its text empty.
            if (auto p = parsetypedpoint(t)) {
                if (doc_->GetVariable("BLIPMODE") != 0) blips_.push_back(*p);
                return *p;
            }
            if (text) {
                *text = t;
                // The point means nothing here; a text that is not empty tells the caller so.
                return {};
            }
            Prompt(std::string(badpoint) + " " + prompt);
            continue;
        }
        case ViewInput::Kind::RightClick:
        case ViewInput::Kind::Enter:
            ended();
        case ViewInput::Kind::Esc:
            cancelled();
        default:
            continue;
        }
    }
}

// One click decides: a miss throws errPickNothing and does not ask again. picked is written only
// on a hit and holds the raw click, without snap or ortho.
Entity* DrawingView::GetEntity(Point3& picked, const std::string& prompt) {
    if (!doc_) cancelled();
    PickScope scope(*this, PickState::Mode::Entity, prompt);
    while (true) {
        ViewInput in = takeinput();
        if (handlekey(in)) continue;
        switch (in.kind) {
        case ViewInput::Kind::Click:
        case ViewInput::Kind::Box: {
            if (doc_->GetVariable("BLIPMODE") != 0) blips_.push_back(in.at);
            Entity* e = hittest(in.at);
            if (!e) throw Error(errPickNothing, "The pick failed: no entity there");
            picked = in.at;
            return e;
        }
        case ViewInput::Kind::Text: {
            if (in.text.find_first_not_of(' ') == std::string::npos) ended();
            Prompt(std::string(badpoint) + " " + prompt);
            continue;
        }
        case ViewInput::Kind::RightClick:
        case ViewInput::Kind::Enter:
            ended();
        case ViewInput::Kind::Esc:
            cancelled();
        default:
            continue;
        }
    }
}

// Gathers entities until Enter, a right click or blank text, then replaces the set's contents with
// them. Esc leaves the set empty. Unlike the other picks, both ways out return normally instead of
// throwing.
void DrawingView::SelectOnScreen(SelectionSet& set) {
    if (!doc_) {
        set.Clear();
        return;
    }
    PickScope scope(*this, PickState::Mode::Select, "Select objects:");
    std::vector<Entity*> taken;
    // Ignores a miss and an entity already taken, so picking something twice neither doubles nor
    // removes it.
    auto take = [&](Entity* e) {
        if (e && std::find(taken.begin(), taken.end(), e) == taken.end()) {
            taken.push_back(e);
            state_.highlighted.push_back(e);
        }
    };
    while (true) {
        ViewInput in = takeinput();
        if (handlekey(in)) continue;
        switch (in.kind) {
        case ViewInput::Kind::Click:
            take(hittest(in.at));
            refresh();
            continue;
        case ViewInput::Kind::Box:
            for (Entity* e : boxselect(in.at, in.corner)) take(e);
            refresh();
            continue;
        case ViewInput::Kind::Text:
            // Typed words are not understood here and only bring the prompt back; blank text falls
            // through and finishes the selection like Enter.
            if (in.text.find_first_not_of(' ') != std::string::npos) {
                Prompt("Select objects:");
                continue;
            }
            [[fallthrough]];
        case ViewInput::Kind::RightClick:
        case ViewInput::Kind::Enter:
            set.Clear();
            set.AddItems(taken);
            return;
        case ViewInput::Kind::Esc:
            set.Clear();
            return;
        default:
            continue;
        }
    }
}

Point3 pickpoint(const std::string& prompt, const Point3* base) {
    DrawingView* view = drawingview();
    // Without a drawing window the caller gets the same error as after Esc.
    if (!view) cancelled();
    return view->GetPoint(prompt, base);
}

Entity* pickentity(Point3& picked, const std::string& prompt) {
    DrawingView* view = drawingview();
    if (!view) cancelled();
    return view->GetEntity(picked, prompt);
}

void selectonscreen(SelectionSet& set) {
    DrawingView* view = drawingview();
    if (!view) {
        // No window reads as an empty selection, as it does when the view has no document.
        set.Clear();
        return;
    }
    view->SelectOnScreen(set);
}

}  // namespace platform
