// The drawing window's view: its window, its zoom and pan, and the list of
// what it shows (its picks are in drawingpicks.cpp).
#include "platform/drawing/view/drawingview.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/drawing/drawingedits.h"
#include "platform/drawing/view/drawingshown.h"
#include "platform/drawing/view/drawingviewdetail.h"

namespace platform {

using namespace viewdetail;

namespace {
DrawingView* installed = nullptr;
// Declared ahead because ZoomExtents uses it before its body, which stands further down in the
// same unnamed namespace.
std::uint64_t tablesprint(const Document& doc);
}

DrawingView* drawingview() { return installed; }
void setdrawingview(DrawingView* view) { installed = view; }

DrawingView::DrawingView() = default;
DrawingView::~DrawingView() {
    // The pointer does not own the view. A view destroyed after another was installed leaves the
    // newer one in place.
    if (installed == this) installed = nullptr;
}

void DrawingView::show() {
    visible_ = true;
    windowchanged();
}

void DrawingView::hide() {
    visible_ = false;
    windowchanged();
}

void DrawingView::raise() {
    visible_ = true;
    // A maximised window minimised comes back maximised.
    if (windowstate_ == WindowState::Minimized) windowstate_ = unminimised_;
    // Set before windowchanged() so that an override which calls takeraise() there already finds
    // the request.
    raisepending_ = true;
    windowchanged();
}

bool DrawingView::takeraise() {
    // Reading clears the request, so several raises before one take count as a single one.
    const bool asked = raisepending_;
    raisepending_ = false;
    return asked;
}

void DrawingView::setcaption(const std::string& text) {
    caption_ = text;
    windowchanged();
}

std::string DrawingView::title() const {
    // The suffix is worked out on each call and never stored, so caption() stays as it was set.
    if (doc_ && hasunsavededits(*doc_)) return caption_ + " (unsaved changes)";
    return caption_;
}

void DrawingView::placewindow(int left, int top, int width, int height) {
    if (userplaced_) return;
    left_ = left;
    top_ = top;
    // A size not above zero keeps the one from an earlier call. Until one is given,
    // takeplacement() hands out 0.
    if (width > 0) placedwidth_ = width;
    if (height > 0) placedheight_ = height;
    placementpending_ = true;
    windowchanged();
}

bool DrawingView::takeplacement(int& left, int& top, int& width, int& height) {
    // The four outputs are left untouched when nothing is pending.
    if (!placementpending_) return false;
    placementpending_ = false;
    left = left_;
    top = top_;
    width = placedwidth_;
    height = placedheight_;
    return true;
}

void DrawingView::setwindowstate(WindowState s) {
    notewindowstate(s);
    windowchanged();
}

void DrawingView::notewindowstate(WindowState s) {
    // A second Minimized in a row must not overwrite the remembered state: after Maximized,
    // Minimized, Minimized, raise() still restores Maximized.
    if (s == WindowState::Minimized && windowstate_ != WindowState::Minimized) unminimised_ = windowstate_;
    windowstate_ = s;
}

void DrawingView::setdocument(Document* doc, const std::string& name) {
    doc_ = doc;
    docname_ = name;
    // The kept items point at entities of the document they were made from, so they go before
    // anything can paint under the new one. The highlighted entities below are dropped for the
    // same reason.
    forgetshownlist();
    caption_ = "DorozAZU Drawing - " + name;
    blips_.clear();
    state_.highlighted.clear();
    // The last drawing's prompt is not this one's.
    promptline_.clear();
    // Both hooks run after the document, caption and prompt are replaced, so an override reads the
    // new state.
    documentchanged();
    windowchanged();
    if (doc_) ZoomExtents();
    else viewchanged();
}

void DrawingView::setviewport(int widthpx, int heightpx) {
    // Both sizes stay above zero because the zooms divide by them. Centre and scale are kept, so a
    // larger viewport shows more of the drawing.
    if (widthpx <= 0 || heightpx <= 0) return;
    width_ = widthpx;
    height_ = heightpx;
}

Box3 DrawingView::viewbox() const {
    double hw = width_ * upp_ / 2, hh = height_ * upp_ / 2;
    return {{centre_.x - hw, centre_.y - hh, 0}, {centre_.x + hw, centre_.y + hh, 0}};
}

Point3 DrawingView::topixel(Point3 p) const {
    // Pixel y counts downwards, hence the reversed sign. With centre (0, 0), one unit to the pixel
    // and 1000 by 700 pixels, the point (10, 20) falls on pixel (510, 330).
    return {(p.x - centre_.x) / upp_ + width_ / 2.0, height_ / 2.0 - (p.y - centre_.y) / upp_, 0};
}

Point3 DrawingView::fromtopixel(double px, double py) const {
    return {centre_.x + (px - width_ / 2.0) * upp_, centre_.y - (py - height_ / 2.0) * upp_, 0};
}

void DrawingView::ZoomWindow(Point3 p1, Point3 p2) {
    double w = std::abs(p2.x - p1.x), h = std::abs(p2.y - p1.y);
    // A window flat in one direction is still accepted; the other direction then sets the scale.
    if (!std::isfinite(w) || !std::isfinite(h) || (w <= 0 && h <= 0)) return;
    // The larger ratio wins so that both sides fit. A window of 2000 by 700 on 1000 by 700 pixels
    // gives max(2, 1) = 2, and the view then spans 2000 by 1400.
    double upp = std::max(w / width_, h / height_);
    if (!(upp > 1e-12) || !std::isfinite(upp)) return;
    upp_ = upp;
    centre_ = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, 0};
    viewchanged();
}

namespace {

// What an item adds to the extents: an endless line counts by where it
// starts (a construction line by its point), not by how far it reaches.
void growextents(Box3& all, const Entity* entity, const Point3* line, const Box3& box) {
    // An endless entity's item that does not have exactly two points comes with a null line and
    // counts by its box like any other.
    if (line && entity && endless(*entity)) {
        const bool ray = entity->raw().front().value.find("RAY") != std::string::npos;
        const Point3 a = line[0], b = line[1];
        // A ray counts by the first of its two points, any other endless line by the midpoint
        // between them.
        grow(all, ray ? a : Point3{(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
        return;
    }
    grow(all, box.min);
    grow(all, box.max);
}

// The window that shows all of a span: a margin of a twentieth keeps
// edges off the frame.
Box3 framing(const Box3& all) {
    // Each side gets half the margin: a span 100 wide grows by 2.5 left and right, to 105.
    double mx = (all.max.x - all.min.x) * 0.025, my = (all.max.y - all.min.y) * 0.025;
    // A span that is a single point becomes a square of 2 by 2, since ZoomWindow refuses a window
    // of no size.
    if (mx <= 0 && my <= 0) mx = my = 1;
    return {{all.min.x - mx, all.min.y - my, 0}, {all.max.x + mx, all.max.y + my, 0}};
}

}  // namespace

void DrawingView::ZoomExtents() {
    if (!doc_) return;
    Box3 all = nobox();
    // The view's own making of every entity's items, kept: the picture at
    // the extents then makes again only the curves whose segments the new
    // zoom changes, not every entity a second time. Made at the zoom the
    // entities' boxes promise: at the last view's, a drawing's curves were
    // cut for a zoom never shown, finely enough to pass the view's memory.
    kept();
    const std::uint64_t tables = tablesprint(*doc_);
    // A local scale for the making alone. upp_ changes only in ZoomWindow, so a drawing with
    // nothing to show keeps its view.
    double upp = upp_;
    if (const Box3 boxes = kept_->boxesspan(*doc_, tables); !isempty(boxes)) {
        const Box3 frame = framing(boxes);
        const double fits = std::max((frame.max.x - frame.min.x) / width_, (frame.max.y - frame.min.y) / height_);
        if (fits > 1e-12 && std::isfinite(fits)) upp = fits;
    }
    constexpr double inf = std::numeric_limits<double>::infinity();
    // This making reuses the store behind the current list, whose references hold only until the
    // next making.
    shown_.valid = false;
    shown_.part.clear();
    // The infinite box lets no entity be passed over for lying outside the view.
    if (kept_->makewithin(*doc_, tables, upp, {{-inf, -inf, 0}, {inf, inf, 0}}, shown_.part)) {
        for (std::size_t i = 0; i < shown_.part.size(); ++i) {
            const Shownref ref = shown_.part[i];
            const Shownitem& s = *ref.item;
            // Points are read only for items that have exactly two; the zeros are placeholders,
            // since the call below then passes null.
            const Point3 line[2] = {{s.count == 2 ? ref.points[0].x : 0, s.count == 2 ? ref.points[0].y : 0, 0},
                                    {s.count == 2 ? ref.points[1].x : 0, s.count == 2 ? ref.points[1].y : 0, 0}};
            growextents(all, s.entity, s.count == 2 ? line : nullptr, {{s.x0, s.y0, 0}, {s.x1, s.y1, 0}});
        }
    } else {
        // Past the view's memory: the items of one entity at a time (made
        // whole, the list of a drawing of many curves held gigabytes at
        // once).
        viewdetail::Listmaking making(*doc_, upp);
        std::vector<DisplayItem> items;
        for (const Entity* e : doc_->drawingorder()) {
            if (!e || !e->Visible) continue;
            Steady steady;
            making.make(*e, items, steady);
            // Counted here because these items bypass the kept store; shownwork() adds the store's
            // own count to them.
            extentsitems_ += items.size();
            for (const DisplayItem& item : items)
                growextents(all, item.entity, item.points.size() == 2 ? item.points.data() : nullptr, item.box);
        }
    }
    shown_.part.clear();
    if (isempty(all)) return;
    const Box3 frame = framing(all);
    ZoomWindow(frame.min, frame.max);
}

void DrawingView::zoomabout(Point3 about, double factor) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    double upp = upp_ / factor;
    // Checked before anything is assigned, so a refused step leaves the whole view as it was.
    if (upp < 1e-9 || upp > 1e12) return;
    // The offset from the fixed point shrinks by the same factor as the scale, so that point keeps
    // its pixel. With about.x 10, centre 0 and factor 2, the centre moves to 5: half the distance
    // at half the units to the pixel.
    centre_.x = about.x + (centre_.x - about.x) / factor;
    centre_.y = about.y + (centre_.y - about.y) / factor;
    upp_ = upp;
    viewchanged();
}

void DrawingView::pan(double dxpx, double dypx) {
    // The centre moves against the drag so that the drawing follows it: 50 pixels right at 2 units
    // to the pixel moves the centre 100 units left. The y sign is opposite because pixel y counts
    // downwards.
    centre_.x -= dxpx * upp_;
    centre_.y += dypx * upp_;
    viewchanged();
}

void DrawingView::Regen() {
    blips_.clear();
    // Dropping the kept items makes the next painting read the entities afresh, which
    // viewchanged() alone would not ask for.
    forgetshownlist();
    viewchanged();
}

void DrawingView::Prompt(const std::string& text) {
    promptline_ = text;
    promptchanged();
}

std::vector<DisplayItem> DrawingView::currentdisplaylist() const {
    std::vector<DisplayItem> out;
    currentdisplaylist(out);
    return out;
}

void DrawingView::currentdisplaylist(std::vector<DisplayItem>& out) const {
    if (!doc_) {
        out.clear();
        return;
    }
    Box3 view = viewbox();
    // Made anew from the document on each call; the list kept for repaints is neither used nor
    // changed.
    displaylist(*doc_, upp_, &view, out);
}

namespace {

// What of the tables changes what is shown without counting as an edit:
// layers turned off, frozen or coloured, and text styles' fonts.
std::uint64_t tablesprint(const Document& doc) {
    std::uint64_t h = 1469598103934665603ull;
    // The multiplication after each step makes the order of the records count as well as their
    // values.
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const LayerRecord& l : doc.layers()) {
        mix(std::hash<std::string>{}(l.name));
        // The flags take the two low bits and the colour the bits above: colour 7, on and thawed,
        // gives 28 + 2 = 30. Going through unsigned keeps a negative colour from spreading its
        // sign over the upper half.
        mix(static_cast<std::uint64_t>(static_cast<unsigned>(l.color)) << 2 | (l.on ? 2u : 0u) | (l.frozen ? 1u : 0u));
    }
    for (const TextStyleRecord& t : doc.textstyles()) mix(std::hash<std::string>{}(t.fontfile));
    return h;
}

}  // namespace

DisplayItem displayitem(const Shownref& ref) {
    const Shownitem& s = *ref.item;
    DisplayItem item;
    item.kind = s.kind;
    item.rgb = s.rgb;
    item.entity = s.entity;
    item.points.reserve(s.count);
    for (std::uint32_t i = 0; i < s.count; ++i) item.points.push_back({ref.points[i].x, ref.points[i].y, 0});
    item.box = {{s.x0, s.y0, 0}, {s.x1, s.y1, 0}};
    // Shownitems sets this pointer for Text items only; the other kinds keep the default text
    // fields.
    if (ref.text) {
        item.text = ref.text->text;
        item.at = ref.text->at;
        item.height = ref.text->height;
        item.widthfactor = ref.text->widthfactor;
        item.rotation = ref.text->rotation;
        item.fontfile = ref.text->fontfile;
    }
    return item;
}

const Shownitems& DrawingView::shownrefs() const {
    if (!doc_) {
        // Emptying counts as a making once; further calls without a document leave the count
        // alone.
        if (shown_.valid || !shown_.refs.empty()) ++shown_.makings;
        shown_.refs.clear();
        shown_.valid = false;
        shown_.whole = true;
        return shown_.refs;
    }
    const Box3 view = viewbox();
    const std::uint64_t edits = editnumber(*doc_), tables = tablesprint(*doc_);
    // The doubles are compared exactly, so the smallest pan or zoom makes the list again. The
    // viewport's size enters through the view box.
    if (shown_.valid && shown_.doc == doc_ && shown_.edits == edits && shown_.tables == tables &&
        shown_.upp == upp_ && shown_.view.min.x == view.min.x && shown_.view.min.y == view.min.y &&
        shown_.view.max.x == view.max.x && shown_.view.max.y == view.max.y)
        return shown_.refs;
    shown_.whole = kept().make(*doc_, tables, upp_, view, shown_.refs);
    notecoarse();
    // shownlist() compares this count with its own to tell that its copies are stale.
    ++shown_.makings;
    shown_.valid = true;
    shown_.doc = doc_;
    shown_.edits = edits;
    shown_.tables = tables;
    shown_.upp = upp_;
    shown_.view = view;
    return shown_.refs;
}

const std::vector<DisplayItem>& DrawingView::shownlist() const {
    const Shownitems& refs = shownrefs();
    // The copied mark starts with all bits set, so the first making differs from it and is copied.
    if (shown_.copied != shown_.makings) {
        shown_.items.resize(refs.size());
        for (std::size_t i = 0; i < refs.size(); ++i) shown_.items[i] = displayitem(refs[i]);
        shown_.itemrefs.clear();
        // Addresses are taken only once the items vector has its final size, since resizing may
        // move its elements.
        for (const DisplayItem& item : shown_.items) shown_.itemrefs.push_back(&item);
        shown_.copied = shown_.makings;
    }
    return shown_.items;
}

const std::vector<const DisplayItem*>& DrawingView::shownitems() const {
    shownlist();
    return shown_.itemrefs;
}

bool DrawingView::shownwhole() const {
    // Called for its effect: it brings the whole flag up to date with the present view and
    // document.
    shownrefs();
    return shown_.whole;
}

const Shownitems& DrawingView::shownitemsin(const Box3& box, bool& whole, double smallesttext) const {
    // The items made for the box may be those of the list: it is made
    // again when next asked for.
    shown_.valid = false;
    shown_.part.clear();
    whole = true;
    if (!doc_) return shown_.part;
    whole = kept().make(*doc_, tablesprint(*doc_), upp_, box, shown_.part, smallesttext);
    notecoarse();
    return shown_.part;
}

ShownEntities& DrawingView::kept() const {
    if (!kept_) {
        kept_ = std::make_unique<ShownEntities>();
        // Passes on a size that was set before the store existed; setpicturebytes() itself reaches
        // only a store already made.
        kept_->setpicturebytes(picturebytes_);
    }
    return *kept_;
}

void DrawingView::setpicturebytes(std::size_t perpoint) {
    picturebytes_ = perpoint;
    if (kept_) kept_->setpicturebytes(perpoint);
}

void DrawingView::notecoarse() const {
    // Needs kept_ to exist: both callers go through kept() just before.
    if (!kept_->coarse()) {
        shown_.note.clear();
        return;
    }
    std::string note = "The drawing is shown coarser at this zoom: drawn finely it would take more than " +
                       megabytes(kept_->budget()) + ".";
    // The same text again is not counted, so a run of coarse makings with one budget counts once.
    // A fine making clears the note, and the next coarse one counts anew.
    if (note == shown_.note) return;
    shown_.note = std::move(note);
    ++shown_.notes;
}

std::uint64_t DrawingView::shownchanges() const {
    const std::uint64_t edits = doc_ ? editnumber(*doc_) : 0, tables = doc_ ? tablesprint(*doc_) : 0;
    // Changes are noticed only when asked for, so several edits between two calls move the count
    // by one.
    if (changes_.doc != doc_ || changes_.edits != edits || changes_.tables != tables) {
        changes_.doc = doc_;
        changes_.edits = edits;
        changes_.tables = tables;
        ++changes_.count;
    }
    return changes_.count;
}

DrawingView::Showncount DrawingView::showncount() const {
    // Before the first making there is no store, and all three counts are zero, the drawing's
    // entities included.
    if (!kept_) return {};
    return {kept_->visited(), kept_->inview(), doc_ ? doc_->entitycount() : 0};
}

DrawingView::Shownwork DrawingView::shownwork() const {
    Shownwork work{extentsitems_, 0};
    if (kept_) {
        work.items += kept_->itemsadded();
        work.reallocations = kept_->reallocations();
    }
    return work;
}

void DrawingView::forgetshownlist() {
    shown_.valid = false;
    // Moved by hand because a change the drawing did not note alters neither its edit number nor
    // its tables, and shownchanges() would miss it.
    ++changes_.count;
    if (kept_) kept_->forget();
}

}  // namespace platform
