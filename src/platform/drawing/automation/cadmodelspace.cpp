/*
 * Carries out the automation calls on a drawing's model space, its layer, text style and
 * application tables, its selection sets and the user prompts. Adding calls check their arguments,
 * hand them to the engine drawing behind doc_, and wrap the engine's entity for the caller. Layer,
 * text style and selection set handles keep a document pointer and a name, and their live()
 * methods look the record up again before it is used. Bad arguments end in an Error with a number
 * and a text, thrown before the engine is asked to change anything.
 */
#include "platform/drawing/automation/cadautomation.h"

#include <algorithm>
#include <cmath>

#include <unistd.h>

#include "platform/drawing/drawinglock.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/files/paths.h"
#include "platform/drawing/automation/cadautomationdetail.h"

namespace platform::automation {

using namespace detail;

// ---- ModelSpace ----

int ModelSpace::Count() const { return static_cast<int>(doc_.drawing().entitycount()); }

Entity ModelSpace::Item(int index) const {
    // The list is taken once, so the range check and the lookup work on the same set of entities.
    const auto all = doc_.drawing().modelspace();
    return doc_.wrap(all[position("Model space", index, doc_.base(), static_cast<int>(all.size()))]);
}

Entity ModelSpace::AddLine(Point a, Point b) {
    needfinite(a);
    needfinite(b);
    return doc_.wrap(doc_.drawing().AddLine(a, b));
}

// Takes x, y pairs and needs at least two points. The list 0, 0, 10, 0, 10, 5 becomes three
// vertices, each with z set to 0.
Entity ModelSpace::AddLightWeightPolyline(const std::vector<double>& xy) {
    const auto pts = points(xy, 2, 2);
    std::vector<Vertex> vs;
    vs.reserve(pts.size());
    for (const Point& p : pts) vs.push_back({p.x, p.y, 0});
    return doc_.wrap(doc_.drawing().AddLightWeightPolyline(vs));
}

// Takes x, y, z triples, so the shortest accepted list has six numbers. The z values are kept in
// the vertices although the engine call is the one for 2D polylines.
Entity ModelSpace::AddPolyline(const std::vector<double>& xyz) {
    const auto pts = points(xyz, 3, 2);
    std::vector<Vertex> vs;
    vs.reserve(pts.size());
    for (const Point& p : pts) vs.push_back({p.x, p.y, p.z});
    return doc_.wrap(doc_.drawing().AddPolyline2d(vs));
}

Entity ModelSpace::Add3DPoly(const std::vector<double>& xyz) {
    return doc_.wrap(doc_.drawing().Add3DPoly(points(xyz, 3, 2)));
}

Entity ModelSpace::AddCircle(Point centre, double radius) {
    needfinite(centre);
    needpositive(radius, "A radius");
    return doc_.wrap(doc_.drawing().AddCircle(centre, radius));
}

Entity ModelSpace::AddArc(Point centre, double radius, double startangle, double endangle) {
    needfinite(centre);
    needpositive(radius, "A radius");
    // Only finiteness is tested. A start angle greater than the end angle is passed on unchanged.
    if (!std::isfinite(startangle) || !std::isfinite(endangle))
        throw Error(errInvalidCall, "An arc's angles must be numbers");
    return doc_.wrap(doc_.drawing().AddArc(centre, radius, startangle, endangle));
}

Entity ModelSpace::AddEllipse(Point centre, Point majoraxis, double ratio) {
    needfinite(centre);
    needfinite(majoraxis);
    // The axis is a vector, not a point on the curve, and only an exact zero vector is refused. A
    // very short axis still passes.
    if (majoraxis.x == 0 && majoraxis.y == 0 && majoraxis.z == 0)
        throw Error(errInvalidCall, "An ellipse's major axis must have a length");
    // Writing the test as !(ratio > 0) also refuses NaN, which a plain ratio <= 0 would let
    // through. A ratio of 1 is accepted, 0 and 1.5 are not.
    if (!(ratio > 0) || ratio > 1) throw Error(errInvalidCall, "An ellipse's axis ratio must be above 0 and at most 1");
    return doc_.wrap(doc_.drawing().AddEllipse(centre, majoraxis, ratio));
}

Entity ModelSpace::AddText(const std::string& text, Point at, double height) {
    needfinite(at);
    needpositive(height, "A text height");
    platform::Entity* e = doc_.drawing().AddText(text, at, height);
    // The style is filled in here by name, so a new text follows whatever style is active at this
    // moment. TextStyle::setName finds such texts again by that name.
    e->style = doc_.drawing().activetextstyle;
    return doc_.wrap(e);
}

// The type packs two choices: 1 and 3 set the engine's last argument, 2 and 3 add an arrow. Type 2
// therefore passes false and then sets the arrow. The annotation is not used.
Entity ModelSpace::AddLeader(const std::vector<double>& xyz, const std::string& /*annotation*/, int type) {
    if (type < 0 || type > 3) throw Error(errInvalidCall, "Leader type " + std::to_string(type) + " is not known");
    // Types 1 and 3 are refused for IntelliCAD before any leader is made, which leaves 0 and 2 for
    // that program.
    if (doc_.program() == Program::IntelliCAD && (type == 1 || type == 3))
        throw Error(errInvalidCall, "Leaders are drawn with straight lines only");
    platform::Entity* e = doc_.drawing().AddLeader(points(xyz, 3, 2), 0, type == 1 || type == 3);
    e->arrow = type >= 2;
    return doc_.wrap(e);
}

Entity ModelSpace::AddPoint(Point at) {
    needfinite(at);
    return doc_.wrap(doc_.drawing().AddPoint(at));
}

// The result holds one region for each boundary, in the same order. An empty list is an error and
// not an empty result.
std::vector<Entity> ModelSpace::AddRegion(const std::vector<Entity>& boundaries) {
    if (boundaries.empty()) throw Error(errInvalidCall, "A region needs a closed boundary");
    std::vector<Entity> out;
    for (const Entity& b : boundaries) {
        if (!b) throw Error(errObjectNotSet, "No entity is set");
        out.push_back(doc_.wrap(doc_.drawing().AddRegion(*b.engine())));
    }
    return out;
}

Entity ModelSpace::AddExtrudedSolidAlongPath(const Entity& region, const Entity& path) {
    // Both handles must hold an entity before engine() is dereferenced below.
    if (!region || !path) throw Error(errObjectNotSet, "No entity is set");
    return doc_.wrap(doc_.drawing().AddExtrudedSolidAlongPath(*region.engine(), *path.engine()));
}

// The name is tried first as a block of the drawing and then, if its last part contains a dot, as
// a file to load. The three scales must each be above 0 but may differ.
Entity ModelSpace::InsertBlock(Point at, const std::string& name, double xscale, double yscale, double zscale,
                               double rotation) {
    needfinite(at);
    needpositive(xscale, "A scale");
    needpositive(yscale, "A scale");
    needpositive(zscale, "A scale");
    if (!std::isfinite(rotation)) throw Error(errInvalidCall, "The rotation must be a number");
    platform::Document& d = doc_.drawing();
    std::string block = name;
    if (!d.block(name)) {
        const std::string file = filenameof(name);
        // Only the part after the last slash is searched, so a dot in a folder name does not
        // count. "lib.v2/door" is reported as a missing block, while "lib/door.dxf" is loaded.
        if (file.find('.') == std::string::npos) throw Error(errInvalidCall, "The drawing has no block " + name);
        // The insertion below has to use the name of the block record that loading returned,
        // because the caller's text here is a path.
        block = d.addblockfromfile(platform::hostpath(name)).name;
    }
    return doc_.wrap(d.InsertBlock(at, block, platform::Point3{xscale, yscale, zscale}, rotation));
}

// ---- Tables ----

LayerRecord& Layer::live() const {
    // Checking first makes an ended program or a closed drawing report its own error and not a
    // missing layer.
    doc_->check();
    LayerRecord* l = doc_->drawing().layer(name_);
    if (!l) throw Error(errInvalidCall, "The drawing has no layer " + name_);
    return *l;
}

void Layer::setcolor(int colour) {
    LayerRecord& l = live();
    // The range is narrower than for an entity, whose setcolor also takes 0 and 256.
    if (colour < 1 || colour > 255)
        throw Error(errInvalidPropertyValue, "A layer's colour is 1 to 255, not " + std::to_string(colour));
    l.color = colour;
}

int Layers::Count() const { return static_cast<int>(doc_.drawing().layers().size()); }

Layer Layers::Item(int index) const {
    const auto& all = doc_.drawing().layers();
    // The index is used only to find the name. The handle then follows that name even if the order
    // of the layers changes.
    return Layer(&doc_, all[position("The layers", index, doc_.base(), Count())].name);
}

Layer Layers::Item(const std::string& name) const {
    const LayerRecord* l = doc_.drawing().layer(name);
    if (!l) throw Error(errInvalidCall, "The drawing has no layer \"" + name + "\"");
    // The handle keeps the name as the record spells it, not as the caller typed it.
    return Layer(&doc_, l->name);
}

Layer Layers::Add(const std::string& name) {
    if (!validname(name)) throw Error(errInvalidCall, "\"" + name + "\" cannot name a layer");
    return Layer(&doc_, doc_.drawing().addlayer(name).name);
}

TextStyleRecord& TextStyle::live() const {
    doc_->check();
    TextStyleRecord* s = doc_->drawing().textstyle(name_);
    if (!s) throw Error(errInvalidCall, "The drawing has no text style " + name_);
    return *s;
}

// Entities and the active style refer to a text style by name, so a rename must update them too.
// Renaming "Notes" to "Titles" changes the record, the active style if it was "Notes", and the
// model space entities that used "Notes".
void TextStyle::setName(const std::string& name) {
    TextStyleRecord& s = live();
    if (!validname(name)) throw Error(errInvalidCall, "\"" + name + "\" cannot name a text style");
    const TextStyleRecord* other = doc_->drawing().textstyle(name);
    // Finding the same record again is allowed, so giving a style the name it already has is no
    // error.
    if (other && other != &s) throw Error(errInvalidCall, "The text style " + name + " exists already");
    platform::Document& d = doc_->drawing();
    // The old name is copied before the record changes, since the comparisons below still need it.
    const std::string old = s.name;
    s.name = name;
    if (same(d.activetextstyle, old)) d.activetextstyle = name;
    for (platform::Entity* e : d.modelspace())
        if (same(e->style, old)) e->style = name;
    // Without this the handle would look for the old name, and its next live() would fail.
    name_ = name;
}

void TextStyle::setHeight(double h) {
    TextStyleRecord& s = live();
    // Zero is a valid height here, unlike in setLastHeight, which needs a value above 0.
    if (!(h >= 0) || !std::isfinite(h)) throw Error(errInvalidCall, "A style's height must be 0 or more");
    s.height = h;
}

void TextStyle::setLastHeight(double h) {
    TextStyleRecord& s = live();
    needpositive(h, "A style's last height");
    s.lastheight = h;
}

void TextStyle::setObliqueAngle(double degrees) {
    TextStyleRecord& s = live();
    // Both ends of the range are accepted. The negated comparison refuses NaN as well.
    if (!(std::fabs(degrees) <= 85)) throw Error(errInvalidCall, "The oblique angle is -85 to 85 degrees");
    s.oblique = degrees;
}

void TextStyle::setTextGenerationFlag(int flag) {
    TextStyleRecord& s = live();
    // The accepted values are the combinations of 2 and 4, with 6 being both together.
    if (flag != 0 && flag != 2 && flag != 4 && flag != 6)
        throw Error(errInvalidCall, "The text generation flag is 0, 2, 4 or 6");
    s.generation = flag;
}

void TextStyle::setWidth(double factor) {
    TextStyleRecord& s = live();
    needpositive(factor, "A width factor");
    s.widthfactor = factor;
}

int TextStyles::Count() const { return static_cast<int>(doc_.drawing().textstyles().size()); }

TextStyle TextStyles::Item(int index) const {
    const auto& all = doc_.drawing().textstyles();
    return TextStyle(&doc_, all[position("The text styles", index, doc_.base(), Count())].name);
}

TextStyle TextStyles::Item(const std::string& name) const {
    const TextStyleRecord* s = doc_.drawing().textstyle(name);
    if (!s) throw Error(errInvalidCall, "The drawing has no text style \"" + name + "\"");
    return TextStyle(&doc_, s->name);
}

TextStyle TextStyles::Add(const std::string& name) {
    if (!validname(name)) throw Error(errInvalidCall, "\"" + name + "\" cannot name a text style");
    return TextStyle(&doc_, doc_.drawing().addtextstyle(name).name);
}

int RegisteredApplications::Count() const { return static_cast<int>(doc_.drawing().appids().size()); }

// Returns the plain name, because a registered application has no handle class of its own here.
std::string RegisteredApplications::Item(int index) const {
    const auto& all = doc_.drawing().appids();
    return all[position("The registered applications", index, doc_.base(), Count())].name;
}

void RegisteredApplications::Add(const std::string& name) {
    if (!validname(name)) throw Error(errInvalidCall, "\"" + name + "\" cannot name an application");
    doc_.drawing().RegisterApp(name);
}

// ---- Selection sets ----

platform::SelectionSet& SelectionSet::live() const {
    doc_->check();
    return doc_->drawing().SelectionSetItem(name_);
}

int SelectionSet::Count() const { return live().Count(); }

Entity SelectionSet::Item(int index) const {
    const platform::SelectionSet& s = live();
    return doc_->wrap(s.entities()[position("The selection set " + name_, index, doc_->base(), s.Count())]);
}

void SelectionSet::Clear() { live().Clear(); }
void SelectionSet::Delete() {
    // Called for its checks alone: the document must be usable and the set must be found before
    // the delete is asked for.
    live();
    doc_->drawing().DeleteSelectionSet(name_);
}

void SelectionSet::AddItems(const std::vector<Entity>& entities) {
    platform::SelectionSet& s = live();
    std::vector<platform::Entity*> items;
    for (const Entity& e : entities) {
        if (!e) throw Error(errObjectNotSet, "No entity is set");
        // Drawings are compared by address. The engine gets the list only after the whole loop has
        // passed, so one foreign or unset entity means that none are added.
        if (&e.engine()->document() != &doc_->drawing())
            throw Error(errInvalidCall, "An entity of another drawing cannot join the set");
        items.push_back(e.engine());
    }
    s.AddItems(items);
}

void SelectionSet::Select(int mode, Point p1, Point p2, const std::vector<int>& filtercodes,
                          const std::vector<std::string>& filtervalues) {
    platform::SelectionSet& s = live();
    const Program program = doc_->program();
    const std::string app = xdataappfilter(filtercodes, filtervalues);
    platform::SelectionSet::Mode m;
    // Mode numbers depend on the program. Mode 0 is a window under AutoCAD and unknown under
    // IntelliCAD, where the window is 8, and crossing is taken for AutoCAD only.
    if (mode == selectwindowmode(program)) m = platform::SelectionSet::Window;
    else if (mode == selectallmode(program)) m = platform::SelectionSet::All;
    else if (mode == selectcrossingmode && program == Program::AutoCAD) m = platform::SelectionSet::Crossing;
    else throw Error(errInvalidCall, "Selection mode " + std::to_string(mode) + " is not known");
    // Selecting everything ignores the two points, so they may hold anything in that mode.
    if (m != platform::SelectionSet::All) {
        needfinite(p1);
        needfinite(p2);
    }
    s.Select(m, p1, p2, app);
}

void SelectionSet::SelectByPolygon(int mode, const std::vector<double>& xyz, const std::vector<int>& filtercodes,
                                   const std::vector<std::string>& filtervalues) {
    platform::SelectionSet& s = live();
    if (mode != selectcrossingpolygonmode)
        throw Error(errInvalidCall, "Polygon selection mode " + std::to_string(mode) + " is not known");
    const std::string app = xdataappfilter(filtercodes, filtervalues);
    // A polygon needs three corners, which means at least nine numbers.
    s.SelectByPolygon(points(xyz, 3, 3), app);
}

void SelectionSet::SelectOnScreen() { platform::selectonscreen(live()); }

std::vector<Entity> SelectionSet::entities() const {
    std::vector<Entity> out;
    for (platform::Entity* e : live().entities()) out.push_back(doc_->wrap(e));
    return out;
}

int SelectionSets::Count() const { return doc_.drawing().SelectionSetCount(); }

SelectionSet SelectionSets::Item(int index) const {
    // Called only for its range error. The next line subtracts the base again, so with base 1 the
    // index 2 asks the engine for item 1.
    position("The selection sets", index, doc_.base(), Count());
    return SelectionSet(&doc_, doc_.drawing().SelectionSetItem(index - doc_.base()).Name());
}

SelectionSet SelectionSets::Item(const std::string& name) const {
    return SelectionSet(&doc_, doc_.drawing().SelectionSetItem(name).Name());
}

SelectionSet SelectionSets::Add(const std::string& name) {
    if (!validname(name)) throw Error(errInvalidCall, "\"" + name + "\" cannot name a selection set");
    return SelectionSet(&doc_, doc_.drawing().AddSelectionSet(name).Name());
}

// ---- Utility ----

void Utility::Prompt(const std::string& text) {
    doc_.check();
    // With no drawing view there is nowhere to show the text, and it is dropped without an error.
    if (DrawingView* view = drawingview()) view->Prompt(text);
}

Entity Utility::GetEntity(Point& picked, const std::string& prompt) {
    doc_.check();
    return doc_.wrap(platform::pickentity(picked, prompt));
}

Point Utility::GetPoint(const std::string& prompt) {
    doc_.check();
    return platform::pickpoint(prompt);
}

Point Utility::GetPoint(Point base, const std::string& prompt) {
    doc_.check();
    needfinite(base);
    return platform::pickpoint(prompt, &base);
}

Point Utility::OSnap(Point point, int mode) {
    doc_.check();
    needfinite(point);
    DrawingView* view = drawingview();
    // Snapping needs the view that shows this drawing. With no view, or one showing another
    // drawing, the point comes back unchanged.
    if (!view || view->document() != &doc_.drawing()) return point;
    return view->OSnap(point, mode);
}

}  // namespace platform::automation
