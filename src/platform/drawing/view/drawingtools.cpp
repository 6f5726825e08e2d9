/*
 * Runs the drawing commands a user types and keeps their undo history. A command's first word
 * picks a tool; the tool asks the view for points, changes the document at once and notes each
 * entity it touches in a Step. When the tool ends, the step takes the entities' final state and
 * goes on the undo stack, from where undo and redo put either state back. Each tool calls
 * document() first, because that sets doc_, which recording and undoing work on, and drops a
 * history that belongs to another document.
 */
#include "platform/drawing/view/drawingtools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>

#include "platform/drawing/drawingedits.h"
#include "platform/files/error.h"

namespace platform {

namespace {

constexpr double pi = std::numbers::pi;

std::string upper(std::string s) {
    // toupper is undefined for negative values, so a char above 127 has to pass through unsigned
    // char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// A typed finite number of either sign; none otherwise.
std::optional<double> finitenumber(const std::string& text) {
    const std::string t = trim(text);
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be the number: "2.5x" stops before its end and is refused. from_chars
    // also reads "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A typed positive finite number; none otherwise.
std::optional<double> positivenumber(const std::string& text) {
    const auto v = finitenumber(text);
    return v && *v > 0 ? v : std::nullopt;
}

// Compares x and y only, in drawing units; z plays no part.
bool samepoint(Point3 a, Point3 b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; }

// A pick that the user ends or cancels answers none.
template <class Pick>
auto untilended(Pick&& pick) -> std::optional<decltype(pick())> {
    // Only the two errors that end a pick become an empty result, which the tools read as the end
    // of input; any other error goes on to the caller.
    try {
        return pick();
    } catch (const Error& e) {
        if (e.number() == errPickEnded || e.number() == errPickCancelled) return std::nullopt;
        throw;
    }
}

// The bulge of an arc leaving a with the direction dir and ending at b.
double tangentbulge(Point3 a, Point3 dir, Point3 b) {
    // The angle between tangent and chord is half the arc's included angle. From (0,0) heading
    // (1,0) to (1,1), cross and dot are both 1, the angle is 45 degrees, and the bulge is tan(22.5
    // degrees), about 0.414: a quarter circle turning left. The length of dir does not matter.
    // Without a direction or a chord the result is 0, a straight segment.
    const double cx = b.x - a.x, cy = b.y - a.y;
    const double dl = std::hypot(dir.x, dir.y), cl = std::hypot(cx, cy);
    if (dl == 0 || cl == 0) return 0;
    const double cross = dir.x * cy - dir.y * cx, dot = dir.x * cx + dir.y * cy;
    const double angle = std::atan2(cross, dot);  // chord from the tangent
    return std::tan(angle / 2);                   // included angle 2*angle, bulge tan(inc/4)
}

// The direction in which a polyline's last segment arrives at its end.
Point3 enddirection(const std::vector<Vertex>& v) {
    // With no segment yet there is nothing to be tangent to, so a first arc leaves along positive
    // x.
    if (v.size() < 2) return {1, 0, 0};
    const Vertex& a = v[v.size() - 2];
    const Vertex& b = v.back();
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (a.bulge == 0) return {dx, dy, 0};
    // An arc turns by its included angle: the end tangent is the chord
    // turned by half of it.
    const double half = 2 * std::atan(a.bulge);
    // Continuing a quarter arc from (0,0) to (1,1) with bulge 0.414: half is 45 degrees, and the
    // chord (1,1) turned by it is about (0, 1.41), straight up. The result keeps the chord's
    // length and is not a unit vector.
    return {dx * std::cos(half) - dy * std::sin(half), dx * std::sin(half) + dy * std::cos(half), 0};
}

// The name is the file name without folder and extension, with other characters replaced:
// "plans/wall a.dxf" gives "WALL_A". Files that share a stem share a layer.
std::string layernamefor(const std::string& hostpath) {
    std::string stem = std::filesystem::path(hostpath).stem().string();
    for (char& c : stem)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '$')) c = '_';
    if (stem.empty()) stem = "INSERT";
    return upper(stem);
}

}  // namespace

// What one tool changed: each entity before and after (null: absent).
struct DrawingTools::Step {
    // Entities are remembered by handle, not by pointer, since undo and redo put a new object
    // under the old handle. The three vectors run in parallel, one place per entity.
    std::vector<std::uint64_t> handles;
    std::vector<std::unique_ptr<Entity>> before, after;

    // For an entity that was there before, call this ahead of changing it, as the copy taken here
    // is what undo restores. A new entity gets no before state, and changes made to it after this
    // call still count, because its after state is read in finish.
    void add(Entity* e, bool existedbefore) {
        handles.push_back(e->handlenumber());
        before.push_back(existedbefore ? std::make_unique<Entity>(*e) : nullptr);
        after.push_back(nullptr);
    }
    // Runs once the tool is done. An entity no longer found by its handle, such as an erased one,
    // keeps a null after state.
    void finish(Document& doc) {
        for (std::size_t i = 0; i < handles.size(); ++i) {
            Entity* e = doc.HandleToObject(handletext(handles[i]));
            after[i] = e ? std::make_unique<Entity>(*e) : nullptr;
        }
    }
    bool empty() const { return handles.empty(); }
};

DrawingTools::DrawingTools(DrawingView& view) : view_(view) {}
DrawingTools::~DrawingTools() = default;

Document* DrawingTools::document() {
    Document* d = view_.document();
    // The history holds handles of one document, which mean nothing in another, so both stacks go
    // as soon as the view shows a different one.
    if (d != doc_) {
        undo_.clear();
        redo_.clear();
        doc_ = d;
    }
    return d;
}

void DrawingTools::record(std::unique_ptr<Step> step) {
    // A tool ended before it changed anything leaves no step, so undo does not spend a turn on
    // nothing and the redo stack survives.
    if (!step || step->empty()) return;
    step->finish(*doc_);
    undo_.push_back(std::move(step));
    // The undone steps started from a state that this new change has replaced, so they can no
    // longer be redone.
    redo_.clear();
    view_.refresh();
}

void DrawingTools::apply(Step& step, bool forward) {
    // Everything the step touched is removed, then whatever existed in the wanted state is added.
    // Undoing a drawn line removes it and adds nothing, as its before state is null; undoing an
    // erase finds nothing to remove and adds the old entity; undoing a move does both.
    auto& states = forward ? step.after : step.before;
    // Restored entities come back in their order, after the others.
    for (std::size_t i = 0; i < step.handles.size(); ++i)
        if (Entity* e = doc_->HandleToObject(handletext(step.handles[i]))) e->Delete();
    for (std::size_t i = 0; i < step.handles.size(); ++i)
        if (states[i]) doc_->adopt(std::make_unique<Entity>(*states[i]), step.handles[i]);
    view_.refresh();
}

// Being const, this cannot drop an outdated history as document() does, so it compares the
// documents instead.
bool DrawingTools::canundo() const { return !undo_.empty() && view_.document() == doc_; }
bool DrawingTools::canredo() const { return !redo_.empty() && view_.document() == doc_; }

bool DrawingTools::undo() {
    if (!document() || undo_.empty()) {
        view_.Prompt("Nothing to undo.");
        return false;
    }
    auto step = std::move(undo_.back());
    undo_.pop_back();
    apply(*step, false);
    // The step moves straight to the other stack; going through record would clear the redo stack.
    redo_.push_back(std::move(step));
    return true;
}

bool DrawingTools::redo() {
    if (!document() || redo_.empty()) {
        view_.Prompt("Nothing to redo.");
        return false;
    }
    auto step = std::move(redo_.back());
    redo_.pop_back();
    apply(*step, true);
    undo_.push_back(std::move(step));
    return true;
}

bool DrawingTools::run(const std::string& command) {
    if (!document()) {
        view_.Prompt("No drawing is open.");
        return false;
    }
    std::string text = trim(command);
    std::string word = upper(text.substr(0, text.find(' ')));
    // Only the first word is put in upper case; the rest keeps its case and inner spaces, since it
    // is a file path. "insert plans/Wall A.dxf" gives INSERT and "plans/Wall A.dxf".
    std::string rest = text.find(' ') == std::string::npos ? "" : trim(text.substr(text.find(' ')));
    if (word == "LINE" || word == "L") line();
    else if (word == "PLINE" || word == "PL") polyline();
    else if (word == "RECTANG" || word == "RECTANGLE" || word == "REC") rectangle();
    else if (word == "CIRCLE" || word == "C") circle();
    else if (word == "ERASE" || word == "E") erase();
    else if (word == "MOVE" || word == "M") move();
    else if (word == "COPY" || word == "CO" || word == "CP") copy();
    else if (word == "UNDO" || word == "U") undo();
    else if (word == "REDO") redo();
    else if (word == "INSERT" || word == "I") {
        if (rest.empty()) {
            view_.Prompt("INSERT needs the drawing file: INSERT <file>.dxf");
            return false;
        }
        insert(rest);
    } else {
        view_.Prompt("Unknown command \"" + text + "\". Commands: LINE, PLINE, RECTANG, CIRCLE, ERASE, MOVE, COPY, "
                     "UNDO, REDO, INSERT.");
        return false;
    }
    // True means the command was recognised, even if the user ended the tool early or there was
    // nothing to undo.
    return true;
}

void DrawingTools::line() {
    Document* d = document();
    if (!d) return;
    auto step = std::make_unique<Step>();
    auto first = untilended([&] { return view_.GetPoint("LINE Specify first point:"); });
    if (first) {
        Point3 from = *first;
        // Each segment is an entity of its own, but all go into one step: three points give two
        // lines that a single undo removes.
        while (auto next = untilended([&] { return view_.GetPoint("LINE Specify next point:", &from); })) {
            if (samepoint(*next, from)) continue;
            step->add(d->AddLine(from, *next), false);
            from = *next;
            view_.refresh();
        }
    }
    record(std::move(step));
}

void DrawingTools::polyline() {
    Document* d = document();
    if (!d) return;
    auto first = untilended([&] { return view_.GetPoint("PLINE Specify start point:"); });
    if (!first) return;
    std::vector<Vertex> v{{first->x, first->y, 0}};
    Entity* pl = nullptr;
    bool arcs = false, closed = false;
    auto show = [&] {
        if (v.size() < 2) return;
        // The polyline is replaced by a new one as it grows, so only the last one remains, and
        // only that one is recorded at the end.
        if (pl) pl->Delete();
        pl = d->AddLightWeightPolyline(v, closed);
        view_.refresh();
    };
    while (true) {
        const Point3 from{v.back().x, v.back().y, 0};
        const std::string prompt = arcs ? "PLINE Specify arc end point or [Line/Close]:"
                                        : "PLINE Specify next point or [Arc/Close]:";
        // Declared inside the loop so that it starts empty each round: text in it afterwards means
        // an option was typed, otherwise next is a picked point.
        std::string typed;
        auto next = untilended([&] { return view_.GetPointOrText(prompt, &from, typed); });
        if (!next) break;
        if (!typed.empty()) {
            const std::string option = upper(trim(typed));
            if (option == "A" || option == "ARC") arcs = true;
            else if (option == "L" || option == "LINE") arcs = false;
            else if ((option == "C" || option == "CLOSE") && v.size() >= 2) {
                // The closing arc runs from the last vertex back to the first, so its bulge
                // belongs to the last vertex.
                if (arcs) v.back().bulge = tangentbulge(from, enddirection(v), {v[0].x, v[0].y, 0});
                closed = true;
                show();
                break;
            } else {
                view_.Prompt("Type A, L or C, or x,y. " + prompt);
            }
            continue;
        }
        if (samepoint(*next, from)) continue;
        // A bulge belongs to the vertex where its segment starts, so it must be set before the new
        // point is pushed and becomes the last vertex.
        if (arcs) v.back().bulge = tangentbulge(from, enddirection(v), *next);
        v.push_back({next->x, next->y, 0});
        show();
    }
    // Null when fewer than two vertices were given, so nothing was drawn.
    if (!pl) return;
    auto step = std::make_unique<Step>();
    step->add(pl, false);
    record(std::move(step));
}

void DrawingTools::rectangle() {
    Document* d = document();
    if (!d) return;
    auto a = untilended([&] { return view_.GetPoint("RECTANG Specify first corner point:"); });
    if (!a) return;
    const Point3 first = *a;
    auto b = untilended([&] { return view_.GetPoint("RECTANG Specify other corner point:", &first); });
    // A side shorter than 1e-9 in x or y would leave no rectangle. Ending the pick returns
    // silently; only a bad corner gets a message.
    if (!b || std::abs(b->x - first.x) < 1e-9 || std::abs(b->y - first.y) < 1e-9) {
        if (b) view_.Prompt("A rectangle needs two corners apart in both directions.");
        return;
    }
    // The corners go round in order, first along x, and the closed flag supplies the fourth side.
    std::vector<Vertex> v{{first.x, first.y, 0}, {b->x, first.y, 0}, {b->x, b->y, 0}, {first.x, b->y, 0}};
    auto step = std::make_unique<Step>();
    step->add(d->AddLightWeightPolyline(v, true), false);
    record(std::move(step));
}

void DrawingTools::circle() {
    Document* d = document();
    if (!d) return;
    auto c = untilended([&] { return view_.GetPoint("CIRCLE Specify center point:"); });
    if (!c) return;
    const Point3 centre = *c;
    std::optional<double> radius;
    while (!radius) {
        std::string typed;
        auto p = untilended(
            [&] { return view_.GetPointOrText("CIRCLE Specify radius (a point or a number):", &centre, typed); });
        if (!p) return;
        if (!typed.empty()) {
            radius = positivenumber(typed);
            if (!radius) view_.Prompt("The radius must be a number above 0. CIRCLE Specify radius:");
            continue;
        }
        const double r = std::hypot(p->x - centre.x, p->y - centre.y);
        // A point on the centre gives no radius, so the loop asks again.
        if (r > 0) radius = r;
    }
    auto step = std::make_unique<Step>();
    step->add(d->AddCircle(centre, *radius), false);
    record(std::move(step));
}

void DrawingTools::erase() {
    Document* d = document();
    if (!d) return;
    SelectionSet set;
    view_.SelectOnScreen(set);
    if (set.Count() == 0) return;
    auto step = std::make_unique<Step>();
    // Loops over a copy of the list, so that deleting entities cannot disturb the loop through the
    // set.
    for (Entity* e : std::vector<Entity*>(set.entities())) {
        step->add(e, true);
        e->Delete();
    }
    record(std::move(step));
}

void DrawingTools::move() { movecopy(false); }
void DrawingTools::copy() { movecopy(true); }

void DrawingTools::movecopy(bool copying) {
    Document* d = document();
    if (!d) return;
    const std::string name = copying ? "COPY" : "MOVE";
    SelectionSet set;
    view_.SelectOnScreen(set);
    if (set.Count() == 0) return;
    std::vector<Entity*> chosen(set.entities());
    auto base = untilended([&] { return view_.GetPoint(name + " Specify base point:"); });
    if (!base) return;
    const Point3 from = *base;
    auto to = untilended([&] { return view_.GetPoint(name + " Specify second point:", &from); });
    if (!to) return;
    auto step = std::make_unique<Step>();
    for (Entity* e : chosen) {
        if (copying) {
            Entity* c = e->Copy();
            c->Move(from, *to);
            step->add(c, false);
        } else {
            // Must come before Move, or the before state would already be the moved one.
            step->add(e, true);
            e->Move(from, *to);
        }
    }
    record(std::move(step));
}

void DrawingTools::insert(const std::string& hostpath) {
    Document* d = document();
    if (!d) return;
    std::unique_ptr<Document> source;
    try {
        // Opened only to learn whether the file can be read, before the user is asked for a point,
        // scale and angle. Import is given the path again later and can still fail, hence the
        // second catch.
        source = Document::open(hostpath);
    } catch (const Error& e) {
        view_.Prompt(std::string("The drawing cannot be inserted: ") + e.what());
        return;
    }
    source.reset();
    auto at = untilended([&] { return view_.GetPoint("INSERT Specify insertion point:"); });
    if (!at) return;
    double scale = 1;
    while (true) {
        std::string typed;
        const Point3 from = *at;
        auto p = untilended([&] { return view_.GetPointOrText("INSERT Scale factor <1>:", &from, typed); });
        if (!p) break;  // Enter takes 1
        if (typed.empty()) {
            view_.Prompt("Type the scale factor, or Enter for 1. INSERT Scale factor <1>:");
            continue;
        }
        if (auto v = positivenumber(typed)) {
            scale = *v;
            break;
        }
        view_.Prompt("The scale must be a number above 0. INSERT Scale factor <1>:");
    }
    // Degrees counter-clockwise about the insertion point, typed or shown
    // by a point picked from it.
    double angle = 0;
    while (true) {
        std::string typed;
        const Point3 from = *at;
        auto p = untilended([&] { return view_.GetPointOrText("INSERT Rotation angle <0>:", &from, typed); });
        if (!p) break;  // Enter takes 0
        if (typed.empty()) {
            if (samepoint(*p, from)) {
                view_.Prompt("Pick a point away from the insertion point, or type the angle. INSERT Rotation angle <0>:");
                continue;
            }
            // The direction from the insertion point to the pick, in degrees: a point straight
            // above gives 90, one to the left 180.
            angle = std::atan2(p->y - from.y, p->x - from.x) * 180 / std::numbers::pi;
            break;
        }
        if (auto v = finitenumber(typed)) {
            angle = *v;
            break;
        }
        view_.Prompt("The rotation must be a number of degrees. INSERT Rotation angle <0>:");
    }
    std::vector<Entity*> added;
    try {
        added = d->Import(hostpath, *at, scale);
    } catch (const Error& e) {
        view_.Prompt(std::string("The drawing cannot be inserted: ") + e.what());
        return;
    }
    const std::string layer = layernamefor(hostpath);
    // The step records entities only, so undoing the insert takes them away and leaves this layer.
    d->addlayer(layer);
    auto step = std::make_unique<Step>();
    std::size_t left = 0;
    for (Entity* e : added) {
        // Import places and scales but is given no angle, so each entity is turned afterwards
        // about the insertion point, with the degrees converted to radians.
        if (angle != 0) e->Rotate(*at, angle * std::numbers::pi / 180);
        e->layer = layer;
        left += staysinplace(*e);
        step->add(e, false);
    }
    record(std::move(step));
    if (left > 0) view_.Prompt(stayedinplace(left));
}

}  // namespace platform
