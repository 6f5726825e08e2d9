#pragma once
// Plane helpers the display list and the view share: boxes, distances and
// the arc of a polyline bulge.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"

namespace platform::viewdetail {

inline Box3 nobox() {
    constexpr double big = std::numeric_limits<double>::max();
    return {{big, big, 0}, {-big, -big, 0}};
}

inline void grow(Box3& b, Point3 p) {
    b.min.x = std::min(b.min.x, p.x);
    b.min.y = std::min(b.min.y, p.y);
    b.max.x = std::max(b.max.x, p.x);
    b.max.y = std::max(b.max.y, p.y);
}

inline bool isempty(const Box3& b) { return b.min.x > b.max.x; }

inline double dist(Point3 a, Point3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The arc of a bulge from a to b: centre, radius, start angle, sweep.
struct BulgeArc {
    Point3 centre;
    double radius = 0, start = 0, sweep = 0;
};

inline BulgeArc bulgearc(Point3 a, Point3 b, double bulge) {
    double chord = dist(a, b);
    double sweep = 4 * std::atan(bulge);
    double r = chord / (2 * std::sin(std::abs(sweep) / 2));
    double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    double h = r * std::cos(sweep / 2);  // centre's distance from the chord
    double ux = (b.x - a.x) / chord, uy = (b.y - a.y) / chord;
    double sign = bulge > 0 ? 1 : -1;
    Point3 c{mx - uy * h * sign, my + ux * h * sign, a.z};
    return {c, r, std::atan2(a.y - c.y, a.x - c.x), sweep};
}

// The drawing units to the pixel over which items made at one zoom stay
// as they were made (the segments of their arcs): a zoom within them
// takes them as they are.
struct Steady {
    double lo = 0, hi = std::numeric_limits<double>::infinity();
    void narrow(double from, double to) {
        lo = std::max(lo, from);
        hi = std::min(hi, to);
    }
    void only(double upp) { narrow(upp, upp); }
    bool holds(double upp) const { return lo <= upp && upp <= hi; }
};

// A display list made entity by entity in drawing order, as displaylist
// makes it: the inserts share their blocks' items, and the blocks' content
// past the list's limit is left out. A long multi-line text of the model
// space (longmtext) is made of its lines that meet the view (every line
// where none is given) in at most mostlines items: where more lines meet
// it, those about one pixel row (or more, so many are they) stand as one
// bar over their letters.
constexpr std::size_t mostlines = 4096;
// A multi-line text of more lines than mostlines has more than twice as
// many bytes (a character and a break a line at the least): one of more
// bytes is made again at each making, of the lines that meet the view.
constexpr std::size_t longtextbytes = 2 * mostlines;
inline bool longmtext(const Entity& e) { return e.kind == EntityKind::MText && e.text.size() > longtextbytes; }
class Listmaking {
public:
    Listmaking(const Document& doc, double unitsperpixel, const Box3* view = nullptr);
    ~Listmaking();
    Listmaking(const Listmaking&) = delete;
    Listmaking& operator=(const Listmaking&) = delete;
    // Makes the model-space entity's items into out (its former items'
    // memory used again), narrowing steady to where they hold.
    void make(const Entity& e, std::vector<DisplayItem>& out, Steady& steady);
    // Items of the list made before, which count towards its limit.
    void taken(std::size_t items);
    // Whether some blocks' content was left out.
    bool cut() const;
    // Whether some text's lines were shown as bars.
    bool barred() const;
    // Those of another making of the same list (side by side), told here.
    void note(bool cut, bool barred);
    // Items made and taken so far, and whether a making of so many may
    // leave some blocks' content out.
    std::size_t made() const;
    static bool mayleaveout(std::size_t items);

    // A block shown by an insert at a depth in a colour. Its first showing
    // in a making is made in place (as a dot where it lies within a
    // pixel), the later ones placed as it is built once; built says it was
    // built there, showing blocks of its own, whose showings before in the
    // making it took.
    struct Blockshown {
        const BlockRecord* block = nullptr;
        int depth = 0, aci = 0;
        bool built = false;
    };
    // With firsts, each make() lists the blocks it showed first in this
    // making, and those it built that show blocks (made apart, an entity
    // whose firsts another making showed before is made otherwise there,
    // and so may one whose built ones hold blocks shown otherwise).
    void listfirsts(bool on);
    const std::vector<Blockshown>& firsts() const;
    bool shown(const Blockshown& b) const;
    // Counts it shown, as by an entity made in another making.
    void noteshown(const Blockshown& b);

private:
    struct Impl;
    std::unique_ptr<Impl> p_;
};

// Whether the entity's extents meet the box; an entity of no extents does
// not. Far entities are told apart without working out their arcs.
bool meetsbox(const Entity& e, const Box3& box);

// The boxes of a block's entities in its own coordinates (an empty one for
// an entity of no extents), however deep its inserts nest.
const std::vector<Box3>& blockboxes(const BlockRecord& block, const Document& doc);

// What the engine draws of an entity it keeps as read without modelling
// it, worked out from its groups (drawingkept.cpp): a dimension's picture
// is the block it names, a hatch its fill or its pattern's lines within
// its boundary, a spline its curve, a solid or trace its filled outline,
// a multileader its lines, arrows and text, a ray or construction line the
// line far past any view at the zoom.
struct Keptdrawing {
    std::vector<std::vector<Point3>> paths;
    std::vector<std::vector<Point3>> fills;  // as a Fill item's points
    std::vector<Entity> texts;  // texts and multi-line texts, shown as the engine shows its own
    std::string block;  // the block shown, moved by blockat
    Point3 blockat;
    int colour = 256;
    bool visible = true;
    void clear();
};
// False for a kind that is not drawn. Arcs are cut to half a pixel at
// upp units to the pixel (finely where upp is 0), narrowing steady; with
// outline alone a hatch's pattern is not worked out (its box is its
// boundary's), and a spline of many points or a hatch of many groups
// gives points whose hull holds it, for its box alone.
bool keptdrawing(const Document& doc, const Entity& e, double upp, Keptdrawing& out, Steady* steady,
                 bool outline = false);
// A ray or construction line: endless, its box reaching to infinity.
bool endless(const Entity& e);
// A text's mirror flags as read (its group 71): 2 backwards, 4 upside down.
int textmirror(const Entity& e);

// Where a text of that width and bottom hangs by its alignment: the point
// it is placed at and its letters' offset from it, before it is turned or
// mirrored.
struct TextAnchor {
    Point3 at;
    double ox = 0, oy = 0;
};
inline TextAnchor textanchor(const Entity& e, double width, double bottom) {
    TextAnchor a{e.p1};
    if (e.halign == 0 && e.valign == 0) return a;
    a.at = e.p2;
    if (e.halign == 1 || e.halign == 4) a.ox = -width / 2;
    else if (e.halign == 2) a.ox = -width;
    if (e.valign == 1) a.oy = -bottom;
    else if (e.valign == 2 || e.halign == 4) a.oy = -e.height / 2;
    else if (e.valign == 3) a.oy = -e.height;
    if (e.halign == 3 || e.halign == 5) {
        a.at = e.p1;
        a.ox = 0;
    }
    return a;
}

// A text aligned (halign 3) or fitted (5) between its two points, of
// width w at its own height and width factor: turned along them and
// spanning them, scaled whole (aligned: its height too) or stretched
// (fitted: its width alone). False for any other text, or where its
// points meet.
struct TextFit {
    double rotation = 0, scale = 1;
    bool aligned = false;
};
inline bool textfit(const Entity& e, Point3 from, Point3 to, double width, TextFit& fit) {
    if (e.kind != EntityKind::Text || (e.halign != 3 && e.halign != 5)) return false;
    const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    const double size = std::max({std::abs(from.x), std::abs(from.y), std::abs(to.x), std::abs(to.y), e.height});
    if (!(length > 1e-12 * size) || !std::isfinite(length) || !(width > 0)) return false;
    fit.rotation = std::atan2(dy, dx);
    fit.scale = length / width;
    fit.aligned = e.halign == 3;
    return true;
}

}  // namespace platform::viewdetail
