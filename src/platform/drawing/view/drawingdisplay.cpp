#include "platform/drawing/view/drawingview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <span>
#include <tuple>
#include <unordered_set>

#include "platform/drawing/insertgrid.h"
#include "platform/drawing/view/displaycurves.h"
#include "platform/drawing/view/drawingviewdetail.h"

namespace platform {

using namespace viewdetail;

namespace {

constexpr double pi = 3.14159265358979323846;


// Where an item in a block lands: the plane map of the inserts around it,
// innermost first, and what they give a text: rotation, height and width.
struct Placement {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    double rot = 0, hscale = 1, wscale = 1;
    Point3 apply(Point3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, p.z}; }
    // This placement around an insert at `at` of a block based at `base`.
    Placement around(Point3 at, Point3 base, double sx, double sy, double r) const {
        const double cs = std::cos(r), sn = std::sin(r);
        const double ia = sx * cs, ib = -sy * sn, ic = sx * sn, id = sy * cs;
        const double itx = at.x - ia * base.x - ib * base.y, ity = at.y - ic * base.x - id * base.y;
        Placement o;
        o.a = a * ia + b * ic;
        o.b = a * ib + b * id;
        o.c = c * ia + d * ic;
        o.d = c * ib + d * id;
        o.tx = a * itx + b * ity + tx;
        o.ty = c * itx + d * ity + ty;
        o.rot = rot + r;
        o.hscale = hscale * std::abs(sy);
        o.wscale = wscale * std::abs(sx / (sy == 0 ? 1 : sy));
        return o;
    }
    bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0 && rot == 0; }
};

unsigned layercolour(const LayerRecord* l) { return static_cast<unsigned>(l ? std::abs(l->color) : 7); }

int attributeflags(const Entity& a) {
    for (const Group& g : a.raw())
        if (g.code == 70) return std::atoi(g.value.c_str());
    return 0;
}

bool layershown(const LayerRecord* l) { return !l || (l->on && !l->frozen && l->color >= 0); }

// Places an item built in a block's coordinates.
void place(DisplayItem& item, const Placement& t) {
    for (Point3& p : item.points) p = t.apply(p);
    if (item.kind != DisplayItem::Kind::Text) return;
    item.at = t.apply(item.at);
    if (t.a * t.d - t.b * t.c >= 0) {
        item.rotation += t.rot;
        item.height *= t.hscale;
        item.widthfactor *= t.wscale;
        return;
    }
    // A mirroring placement (an insert scaled -1 along one axis) mirrors
    // the letters too: they run along the mapped baseline from where it
    // starts, standing on its other side, as the box's corners do.
    const double c = std::cos(item.rotation), s = std::sin(item.rotation), sign = item.widthfactor < 0 ? -1 : 1;
    const double ax = sign * (t.a * c + t.b * s), ay = sign * (t.c * c + t.d * s);
    const double ux = -t.a * s + t.b * c, uy = -t.c * s + t.d * c;
    const double along = std::hypot(ax, ay), up = std::hypot(ux, uy);
    if (!(along > 0) || !(up > 0)) return;
    const bool left = ax * uy - ay * ux > 0;  // the letters stand to the left of their run
    item.rotation = std::atan2(ay, ax) + (left ? 0 : pi);
    item.height *= up;
    item.widthfactor = (left ? 1 : -1) * std::abs(item.widthfactor) * along / up;
}

struct Filling;
struct Making;
void addinsert(Filling& out, Making& making, const Entity& e, const Entity* owner, int aci,
               const Placement& placed, int depth);
void addgridcopies(Filling& out, Making& making, const Entity& e, const Entity* owner, int aci,
                   const Placement& placed, int depth);

// One display list's making. A block shown again (at the same depth, in
// the same colour of its insert) has its items, in its own coordinates,
// built once and placed again for each further insert of it; one shown
// once is placed as it is built.
struct Shownblock {
    int uses = 0;
    bool built = false;
    std::vector<DisplayItem> items;
    Steady steady;  // the units to the pixel its items hold for, as each placing of them does
};
struct Making {
    const Document& doc;
    double upp;
    std::map<std::tuple<const BlockRecord*, int, int>, Shownblock> blocks;
    std::unordered_set<const BlockRecord*> open;  // the blocks an item being made lies within
    bool cut = false;  // some block's content was left out
    std::size_t made = 0;
    Steady* steady = nullptr;  // narrowed to the units to the pixel the items made hold for
    const Box3* view = nullptr;  // a long text of the model space shows the lines meeting it (Listmaking's)
    bool barred = false;  // some text's lines stand as bars
    std::vector<Listmaking::Blockshown>* firsts = nullptr;  // the blocks shown first, listed (Listmaking's)
};

// Whether a block's entities show blocks of their own: built, it takes
// what they showed before in its making.
bool showsblocks(const BlockRecord& b) {
    return std::any_of(b.entities.begin(), b.entities.end(), [](const auto& e) {
        if (e->kind == EntityKind::Insert) return true;
        if (e->kind != EntityKind::Unknown || e->raw().empty()) return false;
        const std::string_view type = e->raw().front().value;
        return type.find("DIMENSION") != std::string_view::npos;
    });
}

// A block's content shown beyond these is left out, and the window says
// so: a drawing nesting blocks in blocks can hold more items than memory,
// and each level of nesting takes the walk's stack.
constexpr std::size_t blockitemlimit = 500'000;
constexpr int depthlimit = 10'000;

// A list being filled over the items a former call left in it: an item
// taken again keeps its points' and strings' memory, so a repaint of the
// same view allocates nothing for its items.
struct Filling {
    std::vector<DisplayItem>& items;
    std::size_t& made;  // items taken by every list of one making
    std::size_t used = 0;

    DisplayItem& take() {
        ++made;
        if (used == items.size()) {
            ++used;
            return items.emplace_back();
        }
        DisplayItem& item = items[used++];
        item.kind = DisplayItem::Kind::Path;
        item.entity = nullptr;
        item.rgb = 0xFFFFFF;
        item.points.clear();
        item.text.clear();
        item.at = {};
        item.height = 0;
        item.widthfactor = 1;
        item.rotation = 0;
        item.fontfile.clear();
        item.box = {};
        return item;
    }
    // The item last taken was not wanted after all.
    void giveback() {
        --used;
        --made;
    }
    void finish() { items.resize(used); }
};

// A block placed wholly within a pixel: shown as a dot, or as nothing
// when it has no extents; false when it is larger. A chain of small blocks
// nested thousands deep then costs the levels a pixel or more across.
bool tinydot(Filling& out, const Making& making, const BlockRecord& b, const Placement& placed, const Entity* owner,
             int aci) {
    Box3 all = nobox();
    for (const Box3& box : blockboxes(b, making.doc)) {
        if (isempty(box)) continue;
        for (const Point3 corner : {box.min, box.max, Point3{box.min.x, box.max.y, 0}, Point3{box.max.x, box.min.y, 0}})
            grow(all, placed.apply(corner));
    }
    if (isempty(all)) return true;
    if (making.steady) making.steady->only(making.upp);
    if (all.max.x - all.min.x >= making.upp || all.max.y - all.min.y >= making.upp) return false;
    DisplayItem& dot = out.take();
    dot.entity = owner;
    dot.rgb = colourrgb(aci);
    const Point3 at{(all.min.x + all.max.x) / 2, (all.min.y + all.max.y) / 2, 0};
    dot.points = {at, {at.x + making.upp, at.y, 0}};
    // Its box is the block's, so that zooming to the extents frames it
    // whole and shows what the dot stands for.
    dot.box = all;
    for (const Point3& p : dot.points) grow(dot.box, p);
    return true;
}

// A line of a multi-line text as an item.
void addline(Filling& out, const Entity& e, MTextLine& line, const std::string& fontfile, const Entity* owner,
             int aci, const Placement& placed) {
    DisplayItem& item = out.take();
    item.entity = owner;
    item.rgb = colourrgb(aci);
    item.kind = DisplayItem::Kind::Text;
    item.text = std::move(line.text);
    item.fontfile = fontfile;
    item.height = e.height;
    // Seen from behind: the letters run backwards from the far side.
    item.widthfactor = line.up * e.widthfactor;
    item.rotation = line.up < 0 ? e.rotation + pi : e.rotation;
    item.at = line.at;
    const TextExtent& x = line.extent;
    for (auto [lx, ly] : {std::pair{0.0, x.bottom}, {x.width, x.bottom}, {x.width, x.top}, {0.0, x.top}})
        item.points.push_back(line.point(lx, ly));
    item.points.push_back(item.points.front());
    if (!placed.identity()) place(item, placed);
    item.box = nobox();
    for (const Point3& p : item.points) grow(item.box, p);
}

// A multi-line text: an item for each line it shows. A long one of the
// model space made for a view (Listmaking's) shows the lines meeting it
// alone, each made as the text is laid out, none held; where more than
// mostlines would meet it, too small to read at any zoom that shows so
// many, the lines about one pixel row stand as one bar over their letters.
void addmtext(Filling& out, Making& making, const Entity& e, const Entity* owner, int aci,
              const Placement& placed) {
    const TextStyleRecord* style = making.doc.textstyle(e.style);
    const std::string fontfile = style ? style->fontfile : "";
    const MTextLayout layout(e, fontfile);
    if (!making.view || owner != &e || !placed.identity() || !longmtext(e)) {
        layout.each([&](MTextLine& line, std::size_t) {
            if (!line.text.empty()) addline(out, e, line, fontfile, owner, aci, placed);
        });
        return;
    }
    // The view and a text's height about it, for letters standing out of
    // their measured boxes.
    const double h = std::abs(e.height);
    const Box3 view{{making.view->min.x - h, making.view->min.y - h, 0},
                    {making.view->max.x + h, making.view->max.y + h, 0}};
    const MTextLine& o = layout.origin();
    // Across the text from its insertion point, and along it.
    const auto across = [&](double x, double y) { return o.up * (-(x - o.at.x) * o.sine + (y - o.at.y) * o.cosine); };
    const auto along = [&](double x, double y) { return (x - o.at.x) * o.cosine + (y - o.at.y) * o.sine; };
    // The lines whose band across the text meets the view, by their
    // numbers: line k's letters lie within a height below its baseline and
    // two above.
    const double pitch = layout.pitch(), first = layout.first();
    double inview = static_cast<double>(layout.lines());
    if (pitch > 0 && std::isfinite(view.min.x) && std::isfinite(view.min.y) && std::isfinite(view.max.x) &&
        std::isfinite(view.max.y)) {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const double x : {view.min.x, view.max.x})
            for (const double y : {view.min.y, view.max.y}) {
                lo = std::min(lo, across(x, y));
                hi = std::max(hi, across(x, y));
            }
        const double from = std::max(0.0, std::ceil((first - h - hi) / pitch));
        const double to = std::min(inview, std::floor((first + 2 * h - lo) / pitch) + 1);
        inview = std::max(0.0, to - from);
    }
    const bool bars = inview > static_cast<double>(mostlines);
    // A bar's lines: those of one row, a pixel or more so that the bars
    // over the lines in view are at most mostlines.
    const double row = std::max(making.upp, inview * pitch / static_cast<double>(mostlines));
    struct Bar {
        bool open = false;
        double row = 0, a0 = 0, a1 = 0, c0 = 0, c1 = 0;  // along and across the text
    } bar;
    const auto endbar = [&] {
        if (!bar.open) return;
        bar.open = false;
        making.barred = true;
        DisplayItem& item = out.take();
        item.entity = owner;
        // Half as bright, as the window shows a text too small to read.
        item.rgb = (colourrgb(aci) >> 1) & 0x7F7F7F;
        item.kind = DisplayItem::Kind::Fill;
        for (auto [a, c] : {std::pair{bar.a0, bar.c0}, {bar.a1, bar.c0}, {bar.a1, bar.c1}, {bar.a0, bar.c1}})
            item.points.push_back(o.point(a, c));
        item.points.push_back(item.points.front());
        item.box = nobox();
        for (const Point3& p : item.points) grow(item.box, p);
    };
    layout.each([&](MTextLine& line, std::size_t k) {
        if (line.text.empty()) return;
        const TextExtent& x = line.extent;
        Box3 box = nobox();
        for (auto [lx, ly] : {std::pair{0.0, x.bottom}, {x.width, x.bottom}, {x.width, x.top}, {0.0, x.top}})
            grow(box, line.point(lx, ly));
        if (box.max.x < view.min.x || box.min.x > view.max.x || box.max.y < view.min.y || box.min.y > view.max.y)
            return;
        if (!bars) {
            addline(out, e, line, fontfile, owner, aci, placed);
            return;
        }
        const double at = pitch > 0 && row > 0 ? std::floor(static_cast<double>(k) * pitch / row) : 0;
        if (bar.open && at != bar.row) endbar();
        const double a = along(line.at.x, line.at.y), c = across(line.at.x, line.at.y);
        const double a0 = a, a1 = a + x.width, c0 = c + std::min(x.bottom, 0.0), c1 = c + x.top;
        if (!bar.open) {
            bar = {true, at, a0, a1, c0, c1};
            return;
        }
        bar.a0 = std::min(bar.a0, a0);
        bar.a1 = std::max(bar.a1, a1);
        bar.c0 = std::min(bar.c0, c0);
        bar.c1 = std::max(bar.c1, c1);
    });
    endbar();
}

void additems(Filling& out, Making& making, const Entity& e, const Entity* owner, int blockcolour,
              const Placement& placed, int depth);

// An entity kept as read, drawn from its groups (keptdrawing.cpp).
void addkept(Filling& out, Making& making, const Entity& e, const Entity* owner, int blockcolour,
             const LayerRecord* layer, const Placement& placed, int depth) {
    Keptdrawing kept;
    if (!keptdrawing(making.doc, e, making.upp, kept, making.steady) || !kept.visible) return;
    int aci = kept.colour;
    if (aci == 256) aci = static_cast<int>(layercolour(layer));
    else if (aci == 0) aci = blockcolour;
    auto add = [&](std::vector<Point3>& pts, DisplayItem::Kind kind) {
        if (pts.size() < 2) return;
        DisplayItem& item = out.take();
        item.entity = owner;
        item.rgb = colourrgb(aci);
        item.kind = kind;
        item.points = std::move(pts);
        if (!placed.identity()) place(item, placed);
        item.box = nobox();
        for (const Point3& p : item.points) grow(item.box, p);
    };
    for (auto& fill : kept.fills) add(fill, DisplayItem::Kind::Fill);
    for (auto& path : kept.paths) add(path, DisplayItem::Kind::Path);
    for (Entity& text : kept.texts) {
        text.layer = e.layer;
        text.color = aci;
        additems(out, making, text, owner, aci, placed, depth + 1);
    }
    if (!kept.block.empty()) {
        Entity insert;
        insert.kind = EntityKind::Insert;
        insert.block() = kept.block;
        insert.p1 = kept.blockat;
        addinsert(out, making, insert, owner, aci, placed, depth);
    }
}

void additems(Filling& out, Making& making, const Entity& e, const Entity* owner, int blockcolour,
              const Placement& placed, int depth) {
    const Document& doc = making.doc;
    const double upp = making.upp;
    if (!e.Visible) return;
    const LayerRecord* layer = const_cast<Document&>(doc).layer(e.layer);
    if (!layershown(layer)) return;
    if (e.kind == EntityKind::Unknown) {
        addkept(out, making, e, owner, blockcolour, layer, placed, depth);
        return;
    }
    int aci = e.color;
    if (aci == 256) aci = static_cast<int>(layercolour(layer));
    else if (aci == 0) aci = blockcolour;
    if (e.kind == EntityKind::Insert) {
        addinsert(out, making, e, owner, aci, placed, depth);
        addgridcopies(out, making, e, owner, aci, placed, depth);
        return;
    }
    if (e.kind == EntityKind::Solid3d) {
        // A mesh solid (a bar swept in 3D) shows as the edges of its faces.
        for (const auto& face : e.faces()) {
            DisplayItem& edge = out.take();
            edge.entity = owner;
            edge.rgb = colourrgb(aci);
            for (int i : face)
                if (i >= 0 && static_cast<std::size_t>(i) < e.vertices.size())
                    edge.points.push_back({e.vertices[static_cast<std::size_t>(i)].x,
                                           e.vertices[static_cast<std::size_t>(i)].y,
                                           e.vertices[static_cast<std::size_t>(i)].z});
            if (edge.points.size() < 2) {
                out.giveback();
                continue;
            }
            edge.points.push_back(edge.points.front());
            if (!placed.identity()) place(edge, placed);
            edge.box = nobox();
            for (const Point3& q : edge.points) grow(edge.box, q);
        }
        return;
    }
    if (e.kind == EntityKind::MText) {
        addmtext(out, making, e, owner, aci, placed);
        return;
    }
    DisplayItem& item = out.take();
    item.entity = owner;
    item.rgb = colourrgb(aci);
    auto& pts = item.points;
    switch (e.kind) {
    case EntityKind::Line:
        pts = {e.p1, e.p2};
        break;
    case EntityKind::LwPolyline:
    case EntityKind::Polyline2d:
        if (wide(e)) {
            item.kind = DisplayItem::Kind::Fill;
            addwide(pts, e, upp, making.steady);
            break;
        }
        addpolyline(pts, e.vertices, e.closed, upp, making.steady);
        break;
    case EntityKind::Polyline3d:
    case EntityKind::Region:
        addpolyline(pts, e.vertices, e.closed || e.kind == EntityKind::Region, upp, making.steady);
        break;
    case EntityKind::Leader:
        addpolyline(pts, e.vertices, false, upp, making.steady);
        break;
    case EntityKind::Circle:
        addarc(pts, e.p1, e.radius, 0, 2 * pi, upp, making.steady);
        break;
    case EntityKind::Arc: {
        double sweep = e.endangle - e.startangle;
        while (sweep <= 0) sweep += 2 * pi;
        addarc(pts, e.p1, e.radius, e.startangle, sweep, upp, making.steady);
        break;
    }
    case EntityKind::Ellipse: {
        double major = std::hypot(e.p2.x, e.p2.y);
        double ang = std::atan2(e.p2.y, e.p2.x);
        double sweep = e.endangle - e.startangle;
        while (sweep <= 0) sweep += 2 * pi;
        int n = segmentsfor(major, sweep, upp, making.steady);
        for (int i = 0; i <= n; ++i) {
            double t = e.startangle + sweep * i / n;
            double x = major * std::cos(t), y = major * e.ratio * std::sin(t);
            pts.push_back({e.p1.x + x * std::cos(ang) - y * std::sin(ang),
                           e.p1.y + x * std::sin(ang) + y * std::cos(ang), e.p1.z});
        }
        break;
    }
    case EntityKind::Point: {
        // A dot a pixel across.
        pts = {e.p1, {e.p1.x + upp, e.p1.y, e.p1.z}};
        if (making.steady) making.steady->only(upp);
        break;
    }
    case EntityKind::Text: {
        const TextStyleRecord* style = doc.textstyle(e.style);
        item.kind = DisplayItem::Kind::Text;
        // Most texts are copied into the item's string as they stand, in
        // its memory.
        if (showsasis(e.text)) item.text.assign(e.text);
        else item.text = displaytext(e.text);
        item.fontfile = style ? style->fontfile : "";
        item.height = e.height;
        item.widthfactor = e.widthfactor;
        item.rotation = e.rotation;
        TextExtent x = measuretext(item.text, item.fontfile, e.height, e.widthfactor);
        auto [anchor, ox, oy] = textanchor(e, x.width, x.bottom);
        // Backwards or upside down, it is mirrored about its anchor: a text
        // turned half round and mirrored back, or turned alone when both.
        const int mirror = textmirror(e);
        const double mx = mirror & 2 ? -1 : 1;
        double my = mirror & 4 ? -1 : 1;
        if (TextFit fit; textfit(e, e.p1, e.p2, x.width, fit)) {
            // Between its two points, from the far one when backwards.
            item.rotation = fit.rotation;
            x.width *= fit.scale;
            if (fit.aligned) {
                item.height *= fit.scale;
                x.top *= fit.scale;
                x.bottom *= fit.scale;
            } else {
                item.widthfactor *= fit.scale;
            }
            if (mx < 0) anchor = e.p2;
        }
        double c = std::cos(item.rotation), s = std::sin(item.rotation);
        // Seen from behind, its letters stand on the other side of the
        // baseline and read backwards.
        if (frombehind(e.normal)) my = -my;
        const double bx = ox * mx, by = oy * my;
        item.at = {anchor.x + bx * c - by * s, anchor.y + bx * s + by * c, anchor.z};
        for (auto [lx, ly] : {std::pair{0.0, x.bottom}, {x.width, x.bottom}, {x.width, x.top}, {0.0, x.top}})
            pts.push_back({item.at.x + mx * lx * c - my * ly * s, item.at.y + mx * lx * s + my * ly * c, anchor.z});
        pts.push_back(pts.front());
        if (my < 0) item.rotation += pi;
        if (mx * my < 0) item.widthfactor = -item.widthfactor;
        break;
    }
    default:
        out.giveback();
        return;
    }
    if (pts.empty()) {
        out.giveback();
        return;
    }
    if (!placed.identity()) place(item, placed);
    item.box = nobox();
    for (const Point3& p : pts) grow(item.box, p);
}

void addinsert(Filling& out, Making& making, const Entity& e, const Entity* owner, int aci,
               const Placement& placed, int depth) {
    const Document& doc = making.doc;
    const BlockRecord* b = doc.block(e.block());
    if (b) {
        if (depth >= depthlimit || making.made >= blockitemlimit || making.open.contains(b)) {
            making.cut = true;
            b = nullptr;
        }
    }
    if (b) {
        const Placement inner = placed.around(e.p1, b->base, e.scale.x, e.scale.y, e.rotation);
        Shownblock& shownblock = making.blocks[std::make_tuple(b, depth, aci)];
        making.open.insert(b);
        if (++shownblock.uses == 1) {
            if (making.firsts) making.firsts->push_back({b, depth, aci, false});
            if (depth == 0 || !tinydot(out, making, *b, inner, owner, aci))
                for (const auto& child : b->entities) additems(out, making, *child, owner, aci, inner, depth + 1);
        } else if (!shownblock.built) {
            if (making.firsts && showsblocks(*b)) making.firsts->push_back({b, depth, aci, true});
            Steady* const entity = making.steady;
            making.steady = &shownblock.steady;
            Filling items{shownblock.items, making.made};
            for (const auto& child : b->entities) additems(items, making, *child, nullptr, aci, Placement{}, depth + 1);
            items.finish();
            making.steady = entity;
            shownblock.built = true;
        }
        making.open.erase(b);
        if (shownblock.uses > 1) {
            if (making.steady) making.steady->narrow(shownblock.steady.lo, shownblock.steady.hi);
            for (const DisplayItem& shown : shownblock.items) {
                if (making.made >= blockitemlimit) {
                    making.cut = true;
                    break;
                }
                DisplayItem& item = out.take();
                item = shown;
                item.entity = owner;
                place(item, inner);
                item.box = nobox();
                for (const Point3& p : item.points) grow(item.box, p);
            }
        }
    }
    // Its attributes stand in the drawing itself; flag 1 hides one.
    for (const Entity& a : e.attributes())
        if (!(attributeflags(a) & 1)) additems(out, making, a, owner, aci, placed, depth + 1);
}

// A multiple insert's further copies, along its rows and columns (its
// attributes stand with the first).
void addgridcopies(Filling& out, Making& making, const Entity& e, const Entity* owner, int aci,
                   const Placement& placed, int depth) {
    const InsertGrid grid = insertgrid(e);
    if (!grid.many()) return;
    Entity copy;
    copy.kind = EntityKind::Insert;
    copy.block() = e.block();
    copy.scale = e.scale;
    copy.rotation = e.rotation;
    copy.normal = e.normal;
    std::size_t shown = 1;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = row == 0 ? 1 : 0; column < grid.columns; ++column) {
            if (++shown > mostgridcopies) {
                making.cut = true;
                return;
            }
            const Point3 d = gridoffset(e, grid, column, row);
            copy.p1 = {e.p1.x + d.x, e.p1.y + d.y, e.p1.z + d.z};
            addinsert(out, making, copy, owner, aci, placed, depth);
        }
}

}  // namespace

unsigned colourrgb(int aci) {
    static const unsigned basic[10] = {0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                       0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    aci = std::abs(aci);
    if (aci >= 0 && aci <= 9) return basic[aci];
    if (aci >= 250 && aci <= 255) {
        static const unsigned greys[6] = {0x333333, 0x505050, 0x696969, 0x828282, 0xBEBEBE, 0xFFFFFF};
        return greys[aci - 250];
    }
    if (aci < 10 || aci > 249) return 0xFFFFFF;
    // Ten-step hue wheel; odd indexes paler, the shade darkening by twos.
    int hue = (aci - 10) / 10, shade = (aci % 10) / 2;
    bool pale = aci % 2 == 1;
    double h = hue * 15.0 / 60.0;
    int sector = static_cast<int>(h) % 6;
    double f = h - std::floor(h);
    double v = 1.0 - shade * 0.175;
    double s = pale ? 0.5 : 1.0;
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (sector) {
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    case 5: r = v; g = p; b = q; break;
    default: break;
    }
    auto c = [](double x) { return static_cast<unsigned>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

std::vector<DisplayItem> displaylist(const Document& doc, double unitsperpixel, const Box3* view) {
    std::vector<DisplayItem> out;
    displaylist(doc, unitsperpixel, view, out);
    return out;
}

namespace viewdetail {

struct Listmaking::Impl {
    Making making;
    Box3 view;
    std::vector<Blockshown> firsts;
};

Listmaking::Listmaking(const Document& doc, double unitsperpixel, const Box3* view)
    : p_(std::make_unique<Impl>(Impl{Making{doc, unitsperpixel, {}, {}, false, 0, nullptr, nullptr, false}, {}, {}})) {
    // None given: every line, in no more items than for a view.
    constexpr double inf = std::numeric_limits<double>::infinity();
    p_->view = view ? *view : Box3{{-inf, -inf, 0}, {inf, inf, 0}};
    p_->making.view = &p_->view;
}

Listmaking::~Listmaking() = default;

void Listmaking::make(const Entity& e, std::vector<DisplayItem>& out, Steady& steady) {
    Making& making = p_->making;
    making.steady = &steady;
    p_->firsts.clear();
    Filling items{out, making.made};
    additems(items, making, e, &e, 7, Placement{}, 0);
    items.finish();
    making.steady = nullptr;
}

void Listmaking::taken(std::size_t items) { p_->making.made += items; }

bool Listmaking::cut() const { return p_->making.cut; }

bool Listmaking::barred() const { return p_->making.barred; }

void Listmaking::note(bool cut, bool barred) {
    p_->making.cut = p_->making.cut || cut;
    p_->making.barred = p_->making.barred || barred;
}

std::size_t Listmaking::made() const { return p_->making.made; }

bool Listmaking::mayleaveout(std::size_t items) { return items >= blockitemlimit; }

void Listmaking::listfirsts(bool on) { p_->making.firsts = on ? &p_->firsts : nullptr; }

const std::vector<Listmaking::Blockshown>& Listmaking::firsts() const { return p_->firsts; }

bool Listmaking::shown(const Blockshown& b) const {
    const auto it = p_->making.blocks.find(std::make_tuple(b.block, b.depth, b.aci));
    return it != p_->making.blocks.end() && it->second.uses > 0;
}

void Listmaking::noteshown(const Blockshown& b) {
    Shownblock& shown = p_->making.blocks[std::make_tuple(b.block, b.depth, b.aci)];
    shown.uses = std::max(shown.uses, 1);
}

}  // namespace viewdetail

bool displaylist(const Document& doc, double unitsperpixel, const Box3* view, std::vector<DisplayItem>& list) {
    Making making{doc, unitsperpixel, {}, {}, false, 0, nullptr, nullptr, false};
    Filling out{list, making.made};
    const std::vector<Entity*>& order = doc.drawingorder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        // A test against a view reads little of each entity: the next ones
        // are asked for from memory ahead, their points a step later.
        if (view && i + 16 < order.size()) {
            if (const Entity* far = order[i + 16]) {
                __builtin_prefetch(far);
                __builtin_prefetch(&far->p2);
                __builtin_prefetch(&far->vertices);
            }
            if (const Entity* near = order[i + 8]; near && !near->vertices.empty())
                __builtin_prefetch(near->vertices.data());
        }
        const Entity* e = order[i];
        if (!e || !e->Visible) continue;
        if (view) {
            try {
                if (!meetsbox(*e, *view)) continue;
            } catch (const Error&) {
                continue;  // a text whose font cannot be read
            }
        }
        additems(out, making, *e, e, 7, Placement{}, 0);
    }
    out.finish();
    return !making.cut;
}

}  // namespace platform
