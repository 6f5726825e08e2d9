/*
 * Lets callers drive the in-process drawing engine through the object tree of a CAD program,
 * behaving as IntelliCAD or as AutoCAD. CreateObject makes an Application, whose Documents list
 * shares ownership of the open Document objects; each of these owns one engine drawing and hands
 * out handles to its entities and tables. The program chosen at creation decides type codes, the
 * first index and selection modes. Before working, handles and documents check that their target
 * still exists, and bad input ends in an Error. A Document takes the file lock when built, moves
 * it in SaveAs and gives it up when closed, quit or destroyed.
 */
#include "platform/cadautomation.h"

#include <algorithm>
#include <cmath>

#include <unistd.h>

#include "platform/drawinglock.h"
#include "platform/drawingview.h"
#include "platform/paths.h"

namespace platform::automation {

namespace {

constexpr int errObjectNotSet = 91;

// Entries 1-15 of the entity-type table: IntelliCAD, AutoCAD.
constexpr int typetable[typeentries][2] = {
    {21, 19}, {3, 4},  {22, 24}, {25, 23}, {2, 2},  {7, 8},   {15, 16}, {33, 32},
    {23, 21}, {16, 42}, {6, 7},  {20, 18}, {11, 5}, {1, 1},   {0, 0},
};

// Gives the position of a program both in the rows of typetable and in running[], so the two must
// keep the same order.
int column(Program p) { return p == Program::IntelliCAD ? 0 : 1; }

// Changes only the letters A to Z and leaves other bytes alone, so the result does not depend on
// the locale.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Compares names without regard to ASCII case, so "cmdactive" equals "CMDACTIVE". Accented letters
// must match exactly.
bool same(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

[[noreturn]] void pastend(const std::string& what, int index, int base, int count) {
    throw Error(errSubscript, what + " has no item " + std::to_string(index) + " (items are counted from " +
                                  std::to_string(base) + ", " + std::to_string(count) + " held)");
}

// The position from 0 of an index counted from the base; an error past the end.
std::size_t position(const std::string& what, int index, int base, int count) {
    // With base 1 and 3 items the indexes 1 to 3 pass and become 0 to 2, while 0 and 4 throw. With
    // no items, no index passes.
    if (index < base || index - base >= count) pastend(what, index, base, count);
    return static_cast<std::size_t>(index - base);
}

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

void needfinite(Point p) {
    if (!finite(p)) throw Error(errInvalidCall, "A point's coordinates must be numbers");
}

// The form !(v > 0) is deliberate in its effect: NaN fails every comparison, so it is refused here
// together with 0 and negatives. Infinity needs the second test.
void needpositive(double v, const std::string& what) {
    if (!(v > 0) || !std::isfinite(v)) throw Error(errInvalidCall, what + " must be above 0");
}

// Flat coordinates in groups of n (2 or 3); at least the minimum number of
// points, every one finite.
std::vector<Point> points(const std::vector<double>& flat, std::size_t n, std::size_t minimum) {
    // Seven numbers in groups of 3 leave one over and are refused. An empty list passes this test
    // and is caught by the minimum below.
    if (flat.size() % n != 0)
        throw Error(errInvalidCall, "The coordinates must come in groups of " + std::to_string(n));
    if (flat.size() / n < minimum)
        throw Error(errInvalidCall, "At least " + std::to_string(minimum) + " points are needed");
    std::vector<Point> out;
    for (std::size_t i = 0; i < flat.size(); i += n) {
        // Pairs get z 0. The test on n also keeps flat[i + 2] from being read when there is no
        // third number in the group.
        Point p{flat[i], flat[i + 1], n == 3 ? flat[i + 2] : 0.0};
        needfinite(p);
        out.push_back(p);
    }
    return out;
}

// Leaders store vertices too but are left out, because this test also decides which kinds have a
// closed flag. Callers that accept leaders add that kind themselves.
bool haspolylinevertices(EntityKind k) {
    return k == EntityKind::LwPolyline || k == EntityKind::Polyline2d || k == EntityKind::Polyline3d;
}

// Reduces a selection filter to one application name. No codes give an empty name, and where
// several 1001 entries are passed the last value is the one returned.
std::string xdataappfilter(const std::vector<int>& codes, const std::vector<std::string>& values) {
    if (codes.size() != values.size())
        throw Error(errInvalidCall, "The filter's codes and values differ in number");
    std::string app;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != 1001)
            throw Error(errInvalidCall, "Selection filters take group code 1001 only, not " + std::to_string(codes[i]));
        app = values[i];
    }
    return app;
}

// Accepts 1 to 255 bytes that are not all spaces and contain none of the listed characters. "Wall
// 2" passes, "Wall/2" does not. Layers, text styles, applications and selection sets share this
// rule.
bool validname(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    if (name.find_first_not_of(' ') == std::string::npos) return false;
    return name.find_first_of("<>/\\\":;?*|=`,") == std::string::npos;
}

// Splits at either kind of slash, since callers may pass Windows paths. "C:\jobs\plan.dxf" gives
// "plan.dxf", and a path ending in a slash gives an empty name.
std::string filenameof(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The running program of each kind (the engine is in the process).
std::weak_ptr<Application> running[2];

}  // namespace

// The IntelliCAD identifier must match as a whole, while the AutoCAD one need only be the
// beginning, so text may follow it. Case is ignored for both.
Program programof(std::string_view identifier) {
    const std::string id = lower(identifier);
    if (id == lower(intellicadidentifier)) return Program::IntelliCAD;
    if (id.rfind(lower(autocadidentifier), 0) == 0) return Program::AutoCAD;
    throw Error(errCannotCreate, "No CAD program has the identifier \"" + std::string(identifier) + "\"");
}

// Entries count from 1, so 1 reads the first row: 21 for IntelliCAD and 19 for AutoCAD.
int entitytypecode(Program program, int entry) {
    if (entry < 1 || entry > typeentries)
        throw Error(errSubscript, "The entity-type table has no entry " + std::to_string(entry));
    return typetable[entry - 1][column(program)];
}

// Turns an engine kind into the number a caller of that program expects. Kinds with a table entry
// go through the overload above, so that their numbers are kept in one place.
int entitytypecode(Program program, EntityKind kind) {
    const bool icad = program == Program::IntelliCAD;
    switch (kind) {
    case EntityKind::Line: return entitytypecode(program, typeLine);
    case EntityKind::Arc: return entitytypecode(program, typeArc);
    case EntityKind::LwPolyline: return entitytypecode(program, typeLwPolyline);
    case EntityKind::Polyline2d: return entitytypecode(program, typePolyline);
    case EntityKind::Polyline3d: return entitytypecode(program, type3dPolyline);
    case EntityKind::Circle: return entitytypecode(program, typeCircle);
    case EntityKind::Ellipse: return entitytypecode(program, typeEllipse);
    case EntityKind::Text: return entitytypecode(program, typeText);
    case EntityKind::MText: return entitytypecode(program, typeMText);
    case EntityKind::Leader: return entitytypecode(program, typeLeader);
    case EntityKind::Insert: return entitytypecode(program, typeBlockReference);
    // Kinds the table does not give: codes no entry of it holds.
    case EntityKind::Point: return icad ? 24 : 22;
    case EntityKind::Region: return icad ? 27 : 28;
    case EntityKind::Solid3d: return icad ? 4 : 3;
    case EntityKind::Unknown: break;
    }
    // Reached for the unknown kind, whose case breaks out of the switch.
    return -1;
}

// Collections count from 1 for IntelliCAD and from 0 for AutoCAD. This gives the base that
// position() subtracts.
int indexbase(Program program) { return program == Program::IntelliCAD ? 1 : 0; }
int selectwindowmode(Program program) { return program == Program::IntelliCAD ? 8 : 0; }
int selectallmode(Program program) { return program == Program::IntelliCAD ? 11 : 5; }

// ---- Entity ----

platform::Entity& Entity::live() const {
    // The order of the three tests matters: the pointer must be set and the owner still there
    // before e_ is dereferenced to ask whether it was erased.
    if (!e_) throw Error(errObjectNotSet, "No entity is set");
    if (owner_.expired()) throw Error(errInvalidCall, "The drawing of the entity is closed");
    // An erased entity can still be read for its handle, which is why it is recognised by a flag
    // and not by a null pointer.
    if (e_->deleted()) throw Error(errInvalidCall, "The entity " + e_->handle() + " was erased");
    return *e_;
}

// The number depends on the program. EntityName() gives the same text for both, so it is the one
// to compare when the program is not known.
int Entity::EntityType() const { return entitytypecode(program_, live().kind); }

std::string Entity::EntityName() const {
    switch (live().kind) {
    case EntityKind::Line: return "AcDbLine";
    case EntityKind::LwPolyline: return "AcDbPolyline";
    case EntityKind::Polyline2d: return "AcDb2dPolyline";
    case EntityKind::Polyline3d: return "AcDb3dPolyline";
    case EntityKind::Circle: return "AcDbCircle";
    case EntityKind::Arc: return "AcDbArc";
    case EntityKind::Ellipse: return "AcDbEllipse";
    case EntityKind::Text: return "AcDbText";
    case EntityKind::MText: return "AcDbMText";
    case EntityKind::Leader: return "AcDbLeader";
    case EntityKind::Point: return "AcDbPoint";
    case EntityKind::Insert: return "AcDbBlockReference";
    case EntityKind::Region: return "AcDbRegion";
    case EntityKind::Solid3d: return "AcDb3dSolid";
    case EntityKind::Unknown: break;
    }
    // An unknown kind gets the general name and not an error.
    return "AcDbEntity";
}

std::string Entity::Handle() const { return live().handle(); }
int Entity::color() const { return live().color; }

void Entity::setcolor(int colour) {
    platform::Entity& e = live();
    // Both 0 and 256 are valid for an entity, though a layer's own colour must be 1 to 255.
    if (colour < 0 || colour > 256)
        throw Error(errInvalidPropertyValue, "The colour " + std::to_string(colour) + " is outside 0 to 256");
    e.color = colour;
}

std::string Entity::Layer() const { return live().layer; }

void Entity::setLayer(const std::string& name) {
    platform::Entity& e = live();
    const LayerRecord* l = e.document().layer(name);
    if (!l) throw Error(errInvalidPropertyValue, "The drawing has no layer \"" + name + "\"");
    // The layer must exist already, and the entity stores the name as the layer record spells it.
    e.layer = l->name;
}

bool Entity::Visible() const { return live().Visible; }
void Entity::setVisible(bool visible) { live().Visible = visible; }
void Entity::Update() { live().Update(); }
void Entity::Delete() { live().Delete(); }
// The copy gets the same owner and program, so its type codes and its closed-drawing check work as
// for the original.
Entity Entity::Copy() const { return Entity(live().Copy(), owner_, program_); }

Entity Entity::Mirror(Point a, Point b) const {
    needfinite(a);
    needfinite(b);
    // Only x and y are compared. Points at (0, 0, 0) and (0, 0, 5) count as the same and are
    // refused.
    if (a.x == b.x && a.y == b.y) throw Error(errInvalidCall, "The mirror line needs two different points");
    return Entity(live().Mirror(a, b), owner_, program_);
}

void Entity::Move(Point from, Point to) {
    needfinite(from);
    needfinite(to);
    live().Move(from, to);
}

void Entity::Rotate(Point base, double radians) {
    needfinite(base);
    if (!std::isfinite(radians)) throw Error(errInvalidCall, "The angle must be a number");
    live().Rotate(base, radians);
}

void Entity::ScaleEntity(Point base, double factor) {
    needfinite(base);
    live().ScaleEntity(base, factor);
}

void Entity::GetBoundingBox(Point& lower, Point& upper) const { live().GetBoundingBox(lower, upper); }

// Returns the crossing points as flat triples: two points give six numbers, and none gives an
// empty list. Both entities go through live(), so an erased one on either side throws.
std::vector<double> Entity::IntersectWith(const Entity& other, int extend) const {
    if (extend < 0 || extend > 3) throw Error(errInvalidCall, "The extend option is 0 to 3");
    std::vector<double> out;
    for (const Point& p : live().IntersectWith(other.live(), extend)) {
        out.push_back(p.x);
        out.push_back(p.y);
        out.push_back(p.z);
    }
    return out;
}

// Fills the two lists in the layout SetXData takes: code 1001 with the application name first,
// then one entry per group.
void Entity::GetXData(const std::string& app, std::vector<int>& codes, std::vector<std::string>& values) const {
    // Cleared before anything else, so an entity without data for the application gives two empty
    // lists and not the caller's old contents.
    codes.clear();
    values.clear();
    const Xdata* x = live().GetXData(app);
    if (!x) return;
    codes.push_back(1001);
    values.push_back(x->app);
    for (const Group& g : x->groups) {
        codes.push_back(g.code);
        values.push_back(g.value);
    }
}

// Codes {1001, 1000} with values {"APP", "text"} store one group under APP. The groups are
// collected and checked in full before the entity is touched, so a bad entry leaves its data as it
// was.
void Entity::SetXData(const std::vector<int>& codes, const std::vector<std::string>& values) {
    platform::Entity& e = live();
    if (codes.size() != values.size() || codes.empty())
        throw Error(errInvalidCall, "Extended data needs as many values as codes");
    if (codes[0] != 1001) throw Error(errInvalidCall, "Extended data starts with group 1001 and its application");
    std::vector<Group> groups;
    // Starts at 1 because entry 0 is the application name, which is passed on separately below.
    for (std::size_t i = 1; i < codes.size(); ++i) {
        // A second 1001 would start another application's data, and one call writes for one
        // application only.
        if (codes[i] < 1000 || codes[i] > 1071 || codes[i] == 1001)
            throw Error(errInvalidCall, "Group code " + std::to_string(codes[i]) + " is not extended data");
        if (values[i].size() > 255)
            throw Error(errInvalidCall, "An extended data text holds at most 255 characters");
        groups.push_back({codes[i], values[i]});
    }
    e.setxdatagroups(values[0], groups);
}

// The layout depends on the kind. Three vertices give six numbers for a lightweight polyline and
// nine for the other polylines and for leaders, and a line gives its two ends as six.
std::vector<double> Entity::Coordinates() const {
    const platform::Entity& e = live();
    std::vector<double> out;
    // Must be tested before haspolylinevertices(), which is true for this kind too and would add
    // the z values.
    if (e.kind == EntityKind::LwPolyline) {
        for (const Vertex& v : e.vertices) {
            out.push_back(v.x);
            out.push_back(v.y);
        }
    } else if (haspolylinevertices(e.kind) || e.kind == EntityKind::Leader) {
        for (const Vertex& v : e.vertices) {
            out.push_back(v.x);
            out.push_back(v.y);
            out.push_back(v.z);
        }
    } else if (e.kind == EntityKind::Line) {
        out = {e.p1.x, e.p1.y, e.p1.z, e.p2.x, e.p2.y, e.p2.z};
    } else {
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no vertices");
    }
    return out;
}

// Replaces the vertices of a polyline or leader. A line can be read through Coordinates() but is
// refused here.
void Entity::setCoordinates(const std::vector<double>& flat) {
    platform::Entity& e = live();
    if (!haspolylinevertices(e.kind) && e.kind != EntityKind::Leader)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no vertices");
    // Bad coordinates throw here, while the entity still has its old vertices.
    const auto pts = points(flat, e.kind == EntityKind::LwPolyline ? 2 : 3, 2);
    std::vector<Vertex> vs(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Starting from the old vertex keeps its widths and bulge. Setting four points on a
        // three-vertex polyline keeps them for the first three and gives the fourth default
        // values; setting two drops the third.
        if (i < e.vertices.size()) vs[i] = e.vertices[i];
        vs[i].x = pts[i].x;
        vs[i].y = pts[i].y;
        vs[i].z = pts[i].z;
    }
    e.vertices = std::move(vs);
    e.Update();
}

// Returns all three coordinates for any accepted kind, unlike Coordinates(), which leaves out z
// for a lightweight polyline.
Point Entity::Coordinate(int index) const {
    const platform::Entity& e = live();
    if (!haspolylinevertices(e.kind) && e.kind != EntityKind::Leader)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no vertices");
    const int count = static_cast<int>(e.vertices.size());
    const Vertex& v = e.vertices[position("The polyline", index, base(), count)];
    return {v.x, v.y, v.z};
}

void Entity::setCoordinate(int index, Point p) {
    platform::Entity& e = live();
    if (!haspolylinevertices(e.kind) && e.kind != EntityKind::Leader)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no vertices");
    needfinite(p);
    Vertex& v = e.vertices[position("The polyline", index, base(), static_cast<int>(e.vertices.size()))];
    v.x = p.x;
    v.y = p.y;
    // A lightweight polyline is flat, so the z passed in is ignored and the stored one stays.
    if (e.kind != EntityKind::LwPolyline) v.z = p.z;
    e.Update();
}

bool Entity::Closed() const {
    const platform::Entity& e = live();
    // Leaders are refused here although they have vertices, because they cannot be closed.
    if (!haspolylinevertices(e.kind)) throw Error(errInvalidCall, "A " + e.EntityType() + " has no closed flag");
    return e.closed;
}

void Entity::setClosed(bool closed) {
    platform::Entity& e = live();
    if (!haspolylinevertices(e.kind)) throw Error(errInvalidCall, "A " + e.EntityType() + " has no closed flag");
    // Changing the flag also changes how many segments the width and bulge calls accept.
    e.closed = closed;
}

double Entity::ConstantWidth() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::LwPolyline && e.kind != EntityKind::Polyline2d)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no width");
    return e.constwidth;
}

void Entity::setConstantWidth(double width) {
    platform::Entity& e = live();
    if (e.kind != EntityKind::LwPolyline && e.kind != EntityKind::Polyline2d)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no width");
    if (!(width >= 0) || !std::isfinite(width)) throw Error(errInvalidCall, "A width must be 0 or more");
    e.constwidth = width;
    // The width is written to the vertices too, so GetWidth() returns the same value for any
    // segment.
    for (Vertex& v : e.vertices) v.startwidth = v.endwidth = width;
}

namespace {
// The vertex a segment starts at; a closed polyline has one segment more.
Vertex& segmentstart(platform::Entity& e, int segment, int base) {
    // Only these two kinds have segment widths and bulges here, so 3D polylines and leaders are
    // refused.
    if (e.kind != EntityKind::LwPolyline && e.kind != EntityKind::Polyline2d)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no segment widths or bulges");
    // Four vertices make three segments when open and four when closed, the last running from the
    // fourth vertex back to the first.
    const int count = static_cast<int>(e.vertices.size()) - (e.closed ? 0 : 1);
    // An open polyline without vertices would give a count of -1. The maximum turns that into 0,
    // so position() throws and reports 0 held.
    return e.vertices[position("The polyline's segments", segment, base, std::max(count, 0))];
}
}  // namespace

void Entity::SetWidth(int segment, double startwidth, double endwidth) {
    platform::Entity& e = live();
    Vertex& v = segmentstart(e, segment, base());
    // Both widths are checked before either is written, so a bad end width does not leave a new
    // start width behind.
    if (!(startwidth >= 0) || !(endwidth >= 0) || !std::isfinite(startwidth) || !std::isfinite(endwidth))
        throw Error(errInvalidCall, "A width must be 0 or more");
    v.startwidth = startwidth;
    v.endwidth = endwidth;
}

// Reads the widths from the vertex the segment starts at, the same place SetWidth() writes them.
// The last vertex of an open polyline cannot be reached this way.
void Entity::GetWidth(int segment, double& startwidth, double& endwidth) const {
    const Vertex& v = segmentstart(live(), segment, base());
    startwidth = v.startwidth;
    endwidth = v.endwidth;
}

void Entity::SetBulge(int segment, double bulge) {
    platform::Entity& e = live();
    Vertex& v = segmentstart(e, segment, base());
    // Any finite value is accepted, including negative ones and 0.
    if (!std::isfinite(bulge)) throw Error(errInvalidCall, "A bulge must be a number");
    v.bulge = bulge;
}

double Entity::GetBulge(int segment) const { return segmentstart(live(), segment, base()).bulge; }

double Entity::Length() const { return live().Length(); }
double Entity::Area() const { return live().Area(); }
double Entity::ArcLength() const { return live().ArcLength(); }
double Entity::Circumference() const { return live().Circumference(); }

Point Entity::Center() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::Circle && e.kind != EntityKind::Arc && e.kind != EntityKind::Ellipse)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no centre");
    // For these three kinds p1 holds the centre; in a line it is the first end and in a text the
    // insertion point. Hence the check of the kind before it is returned.
    return e.p1;
}

void Entity::setCenter(Point p) {
    // Reading the old centre also refuses kinds that have none, before the new point is looked at.
    const Point old = Center();
    needfinite(p);
    // The entity is moved by the difference and p1 is not simply overwritten, so the engine's
    // Move() handles the whole entity.
    live().Move(old, p);
}

double Entity::Radius() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::Circle && e.kind != EntityKind::Arc)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no radius");
    return e.radius;
}

void Entity::setRadius(double radius) {
    // Called only for its check of the kind, which limits this to circles and arcs. An ellipse has
    // a centre but is refused here.
    Radius();
    needpositive(radius, "A radius");
    live().radius = radius;
    live().Update();
}

Point Entity::Normal() const { return live().normal; }

namespace {
// Shared by the text properties below. A block insertion is not a text, so the methods that accept
// it as well list their kinds themselves.
void needtext(const platform::Entity& e) {
    if (e.kind != EntityKind::Text && e.kind != EntityKind::MText)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no text");
}
}  // namespace

std::string Entity::TextString() const {
    needtext(live());
    return live().text;
}

void Entity::setTextString(const std::string& text) {
    needtext(live());
    live().text = text;
}

Point Entity::InsertionPoint() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::Text && e.kind != EntityKind::MText && e.kind != EntityKind::Insert)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no insertion point");
    return e.p1;
}

void Entity::setInsertionPoint(Point p) {
    // The result is not needed. The call refuses entities that have no insertion point.
    InsertionPoint();
    needfinite(p);
    live().p1 = p;
}

// A text aligned at its start has its alignment point there too.
Point Entity::TextAlignmentPoint() const {
    needtext(live());
    const platform::Entity& e = live();
    return (e.halign == 0 && e.valign == 0) ? e.p1 : e.p2;
}

// Writes the point that the getter reads. With both alignments 0 that is p1, and with halign 1,
// for example, it is p2 and the insertion point stays.
void Entity::setTextAlignmentPoint(Point p) {
    needtext(live());
    needfinite(p);
    platform::Entity& e = live();
    if (e.halign == 0 && e.valign == 0) e.p1 = p;
    else e.p2 = p;
}

double Entity::Height() const {
    needtext(live());
    return live().height;
}

void Entity::setHeight(double height) {
    needtext(live());
    needpositive(height, "A text height");
    live().height = height;
}

// Block insertions have a rotation as well as texts, so needtext() would be too strict here.
double Entity::Rotation() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::Text && e.kind != EntityKind::MText && e.kind != EntityKind::Insert)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no rotation");
    return e.rotation;
}

void Entity::setRotation(double radians) {
    // Called for its check of the kind, as in the other setters that begin with their own getter.
    Rotation();
    if (!std::isfinite(radians)) throw Error(errInvalidCall, "The rotation must be a number");
    live().rotation = radians;
}

std::string Entity::StyleName() const {
    needtext(live());
    return live().style;
}

void Entity::setStyleName(const std::string& name) {
    platform::Entity& e = live();
    needtext(e);
    const TextStyleRecord* s = e.document().textstyle(name);
    // Only a style the drawing already has can be set, so the name stored in the text can be
    // looked up in the style table.
    if (!s) throw Error(errInvalidPropertyValue, "The drawing has no text style \"" + name + "\"");
    e.style = s->name;
}

// This is the width factor of the characters, not a scale of the whole text. ScaleEntity() is the
// call for that.
double Entity::ScaleFactor() const {
    needtext(live());
    return live().widthfactor;
}

void Entity::setScaleFactor(double factor) {
    needtext(live());
    needpositive(factor, "A width factor");
    live().widthfactor = factor;
}

std::string Entity::Name() const {
    const platform::Entity& e = live();
    // Among entities only a block insertion has a name, which is the name of the block it shows.
    if (e.kind != EntityKind::Insert) throw Error(errInvalidCall, "A " + e.EntityType() + " has no block name");
    return e.block;
}

double Entity::ArrowheadSize() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::Leader) throw Error(errInvalidCall, "A " + e.EntityType() + " has no arrow");
    return e.arrowsize;
}

void Entity::setArrowheadSize(double size) {
    // Refuses anything but a leader before the size is checked.
    ArrowheadSize();
    needpositive(size, "An arrow size");
    live().arrowsize = size;
}

// ---- ModelSpace ----

int ModelSpace::Count() const { return static_cast<int>(doc_.drawing().entitycount()); }

Entity ModelSpace::Item(int index) const {
    const auto all = doc_.drawing().modelspace();
    // The end of the range comes from the list just taken, not from Count(), so the index cannot
    // run past the list it is used on.
    return doc_.wrap(all[position("Model space", index, doc_.base(), static_cast<int>(all.size()))]);
}

Entity ModelSpace::AddLine(Point a, Point b) {
    needfinite(a);
    needfinite(b);
    return doc_.wrap(doc_.drawing().AddLine(a, b));
}

Entity ModelSpace::AddLightWeightPolyline(const std::vector<double>& xy) {
    // The first 2 is the group size and the second the least number of points, so four numbers are
    // the minimum.
    const auto pts = points(xy, 2, 2);
    std::vector<Vertex> vs;
    vs.reserve(pts.size());
    for (const Point& p : pts) vs.push_back({p.x, p.y, 0});
    return doc_.wrap(doc_.drawing().AddLightWeightPolyline(vs));
}

Entity ModelSpace::AddPolyline(const std::vector<double>& xyz) {
    const auto pts = points(xyz, 3, 2);
    std::vector<Vertex> vs;
    vs.reserve(pts.size());
    for (const Point& p : pts) vs.push_back({p.x, p.y, p.z});
    return doc_.wrap(doc_.drawing().AddPolyline2d(vs));
}

Entity ModelSpace::Add3DPoly(const std::vector<double>& xyz) {
    // The checked points are passed on directly, as this engine call takes points where the other
    // polylines take vertices.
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
    if (!std::isfinite(startangle) || !std::isfinite(endangle))
        throw Error(errInvalidCall, "An arc's angles must be numbers");
    return doc_.wrap(doc_.drawing().AddArc(centre, radius, startangle, endangle));
}

Entity ModelSpace::AddEllipse(Point centre, Point majoraxis, double ratio) {
    needfinite(centre);
    needfinite(majoraxis);
    if (majoraxis.x == 0 && majoraxis.y == 0 && majoraxis.z == 0)
        throw Error(errInvalidCall, "An ellipse's major axis must have a length");
    if (!(ratio > 0) || ratio > 1) throw Error(errInvalidCall, "An ellipse's axis ratio must be above 0 and at most 1");
    return doc_.wrap(doc_.drawing().AddEllipse(centre, majoraxis, ratio));
}

// Places the text with the active style of the drawing. A later change of the active style leaves
// this text with the name it was given.
Entity ModelSpace::AddText(const std::string& text, Point at, double height) {
    needfinite(at);
    needpositive(height, "A text height");
    platform::Entity* e = doc_.drawing().AddText(text, at, height);
    e->style = doc_.drawing().activetextstyle;
    return doc_.wrap(e);
}

Entity ModelSpace::AddLeader(const std::vector<double>& xyz, const std::string& /*annotation*/, int type) {
    if (type < 0 || type > 3) throw Error(errInvalidCall, "Leader type " + std::to_string(type) + " is not known");
    // The program test comes before the engine call, so a refused leader leaves nothing in the
    // drawing.
    if (doc_.program() == Program::IntelliCAD && (type == 1 || type == 3))
        throw Error(errInvalidCall, "Leaders are drawn with straight lines only");
    platform::Entity* e = doc_.drawing().AddLeader(points(xyz, 3, 2), 0, type == 1 || type == 3);
    // The arrow is not an argument of the engine call and is set afterwards: off for types 0 and
    // 1, on for 2 and 3.
    e->arrow = type >= 2;
    return doc_.wrap(e);
}

Entity ModelSpace::AddPoint(Point at) {
    needfinite(at);
    return doc_.wrap(doc_.drawing().AddPoint(at));
}

std::vector<Entity> ModelSpace::AddRegion(const std::vector<Entity>& boundaries) {
    if (boundaries.empty()) throw Error(errInvalidCall, "A region needs a closed boundary");
    std::vector<Entity> out;
    for (const Entity& b : boundaries) {
        if (!b) throw Error(errObjectNotSet, "No entity is set");
        // Each boundary entity is handed to the engine by itself, so several entities are not
        // joined into one outline here.
        out.push_back(doc_.wrap(doc_.drawing().AddRegion(*b.engine())));
    }
    return out;
}

Entity ModelSpace::AddExtrudedSolidAlongPath(const Entity& region, const Entity& path) {
    if (!region || !path) throw Error(errObjectNotSet, "No entity is set");
    return doc_.wrap(doc_.drawing().AddExtrudedSolidAlongPath(*region.engine(), *path.engine()));
}

Entity ModelSpace::InsertBlock(Point at, const std::string& name, double xscale, double yscale, double zscale,
                               double rotation) {
    needfinite(at);
    needpositive(xscale, "A scale");
    // The scales are compared exactly, so 2, 2, 2 passes and 2, 2, 1 throws. Being equal to
    // xscale, the other two need no test of their own for being above 0.
    if (xscale != yscale || xscale != zscale) throw Error(errInvalidCall, "Blocks are inserted at one scale");
    if (!std::isfinite(rotation)) throw Error(errInvalidCall, "The rotation must be a number");
    platform::Document& d = doc_.drawing();
    std::string block = name;
    // A block of the drawing wins over a file with the same name, so a file is loaded only when no
    // block is found.
    if (!d.block(name)) {
        const std::string file = filenameof(name);
        // Without a dot in its last part the name is taken for a block name, and the error says
        // so. With one it is treated as a file path.
        if (file.find('.') == std::string::npos) throw Error(errInvalidCall, "The drawing has no block " + name);
        block = d.addblockfromfile(platform::hostpath(name)).name;
    }
    return doc_.wrap(d.InsertBlock(at, block, xscale, rotation));
}

// ---- Tables ----

LayerRecord& Layer::live() const {
    doc_->check();
    // The record is looked up by name on each call and no pointer to it is kept, so a layer that
    // has gone gives an error and not a stale pointer.
    LayerRecord* l = doc_->drawing().layer(name_);
    if (!l) throw Error(errInvalidCall, "The drawing has no layer " + name_);
    return *l;
}

void Layer::setcolor(int colour) {
    LayerRecord& l = live();
    if (colour < 1 || colour > 255)
        throw Error(errInvalidPropertyValue, "A layer's colour is 1 to 255, not " + std::to_string(colour));
    l.color = colour;
}

int Layers::Count() const { return static_cast<int>(doc_.drawing().layers().size()); }

Layer Layers::Item(int index) const {
    const auto& all = doc_.drawing().layers();
    return Layer(&doc_, all[position("The layers", index, doc_.base(), Count())].name);
}

Layer Layers::Item(const std::string& name) const {
    const LayerRecord* l = doc_.drawing().layer(name);
    if (!l) throw Error(errInvalidCall, "The drawing has no layer \"" + name + "\"");
    return Layer(&doc_, l->name);
}

Layer Layers::Add(const std::string& name) {
    if (!validname(name)) throw Error(errInvalidCall, "\"" + name + "\" cannot name a layer");
    // The handle is built from the record the engine returns, so it carries the name the table
    // holds.
    return Layer(&doc_, doc_.drawing().addlayer(name).name);
}

TextStyleRecord& TextStyle::live() const {
    doc_->check();
    TextStyleRecord* s = doc_->drawing().textstyle(name_);
    if (!s) throw Error(errInvalidCall, "The drawing has no text style " + name_);
    return *s;
}

// Renames the record and then whatever refers to it by name. The checks come first, so a refused
// name changes nothing.
void TextStyle::setName(const std::string& name) {
    TextStyleRecord& s = live();
    if (!validname(name)) throw Error(errInvalidCall, "\"" + name + "\" cannot name a text style");
    const TextStyleRecord* other = doc_->drawing().textstyle(name);
    // Another style with the new name would make lookups by name ambiguous. Finding this same
    // record is no conflict.
    if (other && other != &s) throw Error(errInvalidCall, "The text style " + name + " exists already");
    platform::Document& d = doc_->drawing();
    const std::string old = s.name;
    s.name = name;
    // The active style is stored as a name. Without this it would go on naming a style that no
    // longer exists.
    if (same(d.activetextstyle, old)) d.activetextstyle = name;
    for (platform::Entity* e : d.modelspace())
        if (same(e->style, old)) e->style = name;
    name_ = name;
}

void TextStyle::setHeight(double h) {
    TextStyleRecord& s = live();
    // Infinity passes the first comparison and is caught by the second.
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
    if (!(std::fabs(degrees) <= 85)) throw Error(errInvalidCall, "The oblique angle is -85 to 85 degrees");
    s.oblique = degrees;
}

void TextStyle::setTextGenerationFlag(int flag) {
    TextStyleRecord& s = live();
    // Values such as 1 or 8 are refused, because only 2, 4 and their sum are taken besides 0.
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
    // As with layers, the set is found by name for each call, after the check of the document.
    return doc_->drawing().SelectionSetItem(name_);
}

int SelectionSet::Count() const { return live().Count(); }

Entity SelectionSet::Item(int index) const {
    const platform::SelectionSet& s = live();
    return doc_->wrap(s.entities()[position("The selection set " + name_, index, doc_->base(), s.Count())]);
}

void SelectionSet::Clear() { live().Clear(); }
void SelectionSet::Delete() {
    // The returned reference is dropped. The call is there to fail early if the document is
    // closed.
    live();
    doc_->drawing().DeleteSelectionSet(name_);
}

// Unset entities and those of other drawings stop the call before the set has been changed.
void SelectionSet::AddItems(const std::vector<Entity>& entities) {
    platform::SelectionSet& s = live();
    std::vector<platform::Entity*> items;
    for (const Entity& e : entities) {
        if (!e) throw Error(errObjectNotSet, "No entity is set");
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
    // The filter is checked before the mode, so when both are wrong the filter's error is the one
    // reported.
    const std::string app = xdataappfilter(filtercodes, filtervalues);
    platform::SelectionSet::Mode m;
    // For IntelliCAD 8 is the window and 11 is everything; for AutoCAD they are 0 and 5. A number
    // that belongs to the other program ends in the error below.
    if (mode == selectwindowmode(program)) m = platform::SelectionSet::Window;
    else if (mode == selectallmode(program)) m = platform::SelectionSet::All;
    else if (mode == selectcrossingmode && program == Program::AutoCAD) m = platform::SelectionSet::Crossing;
    else throw Error(errInvalidCall, "Selection mode " + std::to_string(mode) + " is not known");
    if (m != platform::SelectionSet::All) {
        needfinite(p1);
        needfinite(p2);
    }
    s.Select(m, p1, p2, app);
}

void SelectionSet::SelectByPolygon(int mode, const std::vector<double>& xyz, const std::vector<int>& filtercodes,
                                   const std::vector<std::string>& filtervalues) {
    platform::SelectionSet& s = live();
    // Only the crossing polygon is accepted, with the same number for both programs.
    if (mode != selectcrossingpolygonmode)
        throw Error(errInvalidCall, "Polygon selection mode " + std::to_string(mode) + " is not known");
    const std::string app = xdataappfilter(filtercodes, filtervalues);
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
    // The returned position is not used; the call turns a bad index into the same error the other
    // collections give.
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
    // Checked before the base point's address is passed on, so the user is not asked to pick from
    // an unusable base.
    needfinite(base);
    return platform::pickpoint(prompt, &base);
}

Point Utility::OSnap(Point point, int mode) {
    doc_.check();
    needfinite(point);
    DrawingView* view = drawingview();
    // The view may be showing another open drawing, whose geometry must not affect this point.
    if (!view || view->document() != &doc_.drawing()) return point;
    return view->OSnap(point, mode);
}

// ---- Document ----

Document::Document(Application& app, std::unique_ptr<platform::Document> drawing, std::string fullname)
    : app_(&app), program_(app.program()), station_(app.station), drawing_(std::move(drawing)), fullname_(std::move(fullname)) {
    // Runs after the members are set, because it needs the drawing and the station. A drawing that
    // is read-only or has no path takes no lock.
    lock();
}

Document::~Document() { unlock(); }

void Document::lock() {
    // locked_ is true only while this object holds the lock on drawing_->path, so a second call
    // does not take it again.
    if (drawing_->readonly || drawing_->path.empty() || locked_) return;
    std::string holder;
    locked_ = lockdrawing(drawing_->path, &holder, station_);
    // A file held elsewhere still opens, but read-only and with the holder named. SaveAs()
    // recognises this case by the words "it is open at", so the two texts must stay alike.
    if (!locked_) {
        drawing_->readonly = true;
        drawing_->readonlyreason = "it is open at " + holder;
    }
}

void Document::unlock() {
    DrawingView* view = drawingview();
    // The view is told to let go of the drawing, which may be destroyed soon after this call.
    if (view && view->document() == drawing_.get()) view->setdocument(nullptr, "");
    if (locked_) unlockdrawing(drawing_->path, station_);
    // Closing, quitting and the destructor can all reach this method. Clearing the flag means that
    // a later call does not release the lock again.
    locked_ = false;
}

void Document::check() const {
    // app_ becomes null when the Application is destroyed while a caller still holds the document.
    // It must be tested before the call through it.
    if (!app_) throw Error(errProgramGone, "The CAD program has ended");
    app_->check();
    if (closed_) throw Error(errInvalidCall, "The drawing " + Name() + " is closed");
}

// Uses the name the caller opened or saved with, then the engine's path, and for a drawing that
// has neither a fixed default. It does not call check(), which itself needs the name for its
// message.
std::string Document::Name() const {
    if (!fullname_.empty()) return filenameof(fullname_);
    return drawing_->path.empty() ? std::string("Drawing.dxf") : filenameof(drawing_->path);
}

platform::Document& Document::drawing() const { return *drawing_; }
// Falls back on the copy made at construction, so it still answers after the Application is gone.
Program Document::program() const { return app_ ? app_->program() : program_; }

TextStyle Document::ActiveTextStyle() const {
    check();
    // The cast is needed because the handle takes a non-const document, while reading the active
    // style is a const call.
    return TextStyle(const_cast<Document*>(this), drawing_->activetextstyle);
}

void Document::setActiveTextStyle(const TextStyle& style) {
    check();
    drawing_->activetextstyle = style.Name();
}

Entity Document::HandleToObject(const std::string& handle) const {
    check();
    platform::Entity* e = drawing_->HandleToObject(handle);
    // The engine can still return an erased entity, which is treated here as not found.
    if (!e || e->deleted()) throw Error(errInvalidCall, "No entity has the handle \"" + handle + "\"");
    return wrap(e);
}

double Document::GetVariable(std::string_view name) const {
    check();
    // This variable belongs to the running program and not to the drawing, so it is answered from
    // the application's state.
    if (same(name, "CMDACTIVE")) return app_->cmdactive;
    return drawing_->GetVariable(name);
}

void Document::SetVariable(std::string_view name, double value) {
    check();
    if (same(name, "CMDACTIVE")) throw Error(errInvalidCall, "The system variable CMDACTIVE is read-only");
    drawing_->SetVariable(name, value);
}

// Does not run commands. It accepts Escape characters only, which clear the program's busy state.
void Document::SendCommand(const std::string& text) {
    check();
    // The text is recorded before it is judged, so refused commands appear in the list as well.
    app_->sentcommands.push_back(text);
    // Two Escapes in a row pass, but an Escape followed by a command name throws.
    if (text.empty() || text.find_first_not_of('\x1b') != std::string::npos)
        throw Error(errInvalidCall, "Only Escape is taken as a command");
    app_->cmdactive = 0;
}

void Document::Regen(int /*which*/) {
    check();
    DrawingView* view = drawingview();
    if (view && view->document() == drawing_.get()) view->Regen();
}

bool Document::Active() const {
    check();
    // A lapsed active_ locks to null, which never equals this, so the answer is then false.
    return app_->active_.lock().get() == this;
}

void Document::Activate() {
    check();
    // The list is searched because active_ needs the shared pointer that owns this document. If
    // the document is not in the list, the active one stays as it is.
    for (const auto& d : app_->documents_.docs_)
        if (d.get() == this) app_->active_ = d;
}

bool Document::ReadOnly() const {
    check();
    return drawing_->readonly;
}

int Document::WindowState() const {
    check();
    // The window belongs to the program, so all documents report the same state.
    return app_->WindowState();
}

void Document::setWindowState(int state) {
    check();
    app_->setWindowState(state);
}

void Document::Save() {
    check();
    if (drawing_->path.empty()) throw Error(errInvalidCall, "The drawing " + Name() + " has no file yet");
    drawing_->save();
    // Reached only when save() returns, so a save that throws is not counted.
    ++saves_;
}

// Writes the drawing under a new name and moves the lock with it. The new lock is taken before
// writing and the old one released after, and a failure puts the read-only state back. The type is
// not used.
void Document::SaveAs(const std::string& path, int /*type*/) {
    check();
    if (path.empty()) throw Error(errBadFileName, "No file name was given");
    const std::string host = hostpath(path);
    // The same file is a plain save. Going on would try to lock a path that this document may
    // already hold.
    if (host == drawing_->path) {
        Save();
        return;
    }
    std::string holder;
    const bool wasreadonly = drawing_->readonly;
    const std::string wasreason = drawing_->readonlyreason;
    // A drawing held read-only for another station's lock may still be
    // written under a new name; one that holds content a save would drop may not.
    if (wasreadonly && !locked_ && drawing_->readonlyreason.rfind("it is open at", 0) == 0) {
        // The flag is lifted for the save. A drawing that is read-only for another reason keeps
        // it, and save(host) then meets the flag.
        drawing_->readonly = false;
        drawing_->readonlyreason.clear();
    }
    if (!lockdrawing(host, &holder, station_)) {
        // The new name is held elsewhere, so the state saved above is put back before the error.
        drawing_->readonly = wasreadonly;
        drawing_->readonlyreason = wasreason;
        throw Error(errPermissionDenied, "The drawing " + path + " is open at " + holder);
    }
    try {
        drawing_->save(host);
    } catch (...) {
        // Nothing was saved under the new name, so its lock is given back. The path, the name and
        // the old lock have not been changed yet.
        unlockdrawing(host, station_);
        drawing_->readonly = wasreadonly;
        drawing_->readonlyreason = wasreason;
        throw;
    }
    // Must come before the path is replaced below, since the old path is needed to release the old
    // lock.
    if (locked_) unlockdrawing(drawing_->path, station_);
    locked_ = true;
    drawing_->path = host;
    fullname_ = path;
}

void Document::Close(bool save) {
    // Closing twice is no error. This has to stand before check(), which throws for a closed
    // document.
    if (closed_) return;
    check();
    // A read-only drawing or one without a file is closed without saving, even if saving was asked
    // for. If Save() throws, the document stays open.
    if (save && !drawing_->readonly && !drawing_->path.empty()) Save();
    // Set only after Save(), whose own check() would refuse a closed document.
    closed_ = true;
    unlock();
    auto& docs = app_->documents_.docs_;
    // This drops the list's ownership while members are still read below, so the caller must hold
    // its own shared pointer during the call.
    std::erase_if(docs, [this](const auto& d) { return d.get() == this; });
    // When the active document goes, the last one in the list takes over, or none if the list is
    // empty.
    if (app_->active_.expired() || app_->active_.lock().get() == this)
        app_->active_ = docs.empty() ? std::weak_ptr<Document>() : std::weak_ptr<Document>(docs.back());
}

void Document::Export(const std::string& pathnoext, const std::string& kind, const SelectionSet& set) const {
    check();
    std::string k = lower(kind);
    // One leading dot is allowed, so ".DXF" and "dxf" mean the same.
    if (!k.empty() && k[0] == '.') k.erase(0, 1);
    if (k != "dxf" && k != "dwg") throw Error(errInvalidCall, "Drawings are exported as DXF only");
    // The file is DXF whichever of the two kinds was asked for: "plan" with "dwg" is written as
    // "plan.dxf".
    drawing_->Export(hostpath(pathnoext) + ".dxf", "DXF", set.live());
}

std::vector<Entity> Document::Import(const std::string& path, Point at, double scale) {
    check();
    needfinite(at);
    std::vector<Entity> out;
    for (platform::Entity* e : drawing_->Import(hostpath(path), at, scale)) out.push_back(wrap(e));
    return out;
}

void Document::ZoomWindow(Point a, Point b) {
    check();
    needfinite(a);
    needfinite(b);
    DrawingView* view = drawingview();
    // Zooming concerns the window only, so nothing happens when this drawing is not on show.
    if (view && view->document() == drawing_.get()) view->ZoomWindow(a, b);
}

void Document::ZoomExtents() {
    check();
    DrawingView* view = drawingview();
    if (view && view->document() == drawing_.get()) view->ZoomExtents();
}

// ---- Documents ----

int Documents::Count() const {
    app_.check();
    return static_cast<int>(docs_.size());
}

std::shared_ptr<Document> Documents::Item(int index) const {
    app_.check();
    return docs_[position("The documents", index, indexbase(app_.program()), Count())];
}

// Compares only the file name, without regard to case, so the folder in the request plays no part.
// If two open drawings share a name, the first in the list is returned.
std::shared_ptr<Document> Documents::Item(const std::string& name) const {
    app_.check();
    const std::string wanted = filenameof(name);
    for (const auto& d : docs_)
        if (same(d->Name(), wanted)) return d;
    throw Error(errInvalidCall, "No open drawing is named " + name);
}

// The common end of Add() and Open(): building the Document takes the lock, and the new document
// becomes the active one.
std::shared_ptr<Document> Documents::adopt(std::unique_ptr<platform::Document> drawing, const std::string& fullname) {
    auto doc = std::make_shared<Document>(app_, std::move(drawing), fullname);
    docs_.push_back(doc);
    app_.active_ = doc;
    return doc;
}

std::shared_ptr<Document> Documents::Add(const std::string& prototype) {
    app_.check();
    std::unique_ptr<platform::Document> drawing;
    // The start of a new drawing is chosen in this order: the named prototype, the application's
    // built-in drawing, then an empty one.
    if (!prototype.empty()) drawing = platform::Document::open(hostpath(prototype));
    else if (app_.builtindrawing) drawing = app_.builtindrawing();
    else drawing = std::make_unique<platform::Document>();
    // A new drawing has no file until SaveAs names one.
    drawing->path.clear();
    // A prototype may have been opened read-only. That must not carry over to the new drawing.
    drawing->readonly = false;
    drawing->readonlyreason.clear();
    // The path has to be empty by now, or the Document constructor would lock the prototype's
    // file.
    auto doc = adopt(std::move(drawing), "");
    doc->fullname_.clear();
    ++made_;
    return doc;
}

std::shared_ptr<Document> Documents::Open(const std::string& path, bool readonly) {
    app_.check();
    const std::string host = hostpath(path);
    // A file that is already open is not loaded again. The caller gets the same document, made
    // active, and its read-only state stays whatever was asked for.
    for (const auto& d : docs_)
        if (d->drawing().path == host) {
            app_.active_ = d;
            return d;
        }
    auto drawing = platform::Document::open(host);
    // A reason the engine already gave is kept. Since lock() skips read-only drawings, one opened
    // this way takes no lock.
    if (readonly && !drawing->readonly) {
        drawing->readonly = true;
        drawing->readonlyreason = "it was opened read-only";
    }
    if (!drawing->readonly && ::access(host.c_str(), W_OK) != 0) {
        drawing->readonly = true;
        drawing->readonlyreason = "its file cannot be written";
    }
    // The caller's spelling is kept for Name(), while the drawing itself was opened by its host
    // path.
    return adopt(std::move(drawing), path);
}

void Documents::Close(bool save) {
    app_.check();
    // Each Close takes the document out of the list; a failed save stops here
    // with that drawing and the ones after it still open.
    while (!docs_.empty()) {
        // The copy keeps the document alive while its own Close() removes it from the list.
        auto d = docs_.front();
        d->Close(save);
    }
}

// ---- Application ----

Application::Application(Program program, std::string identifier)
    : program_(program), identifier_(std::move(identifier)) {}

Application::~Application() {
    for (auto& d : documents_.docs_) {
        d->unlock();
        // Callers may keep a document longer than the application. With the pointer cleared,
        // check() reports that the program has ended.
        d->app_ = nullptr;
    }
}

void Application::check() const {
    if (quit_) throw Error(errProgramGone, "The CAD program has ended");
}

Documents& Application::documents() {
    check();
    return documents_;
}

std::shared_ptr<Document> Application::ActiveDocument() const {
    check();
    auto d = active_.lock();
    // Throws where no drawing is active, so callers never get a null document.
    if (!d || d->closed()) throw Error(errInvalidCall, "No drawing is open");
    return d;
}

bool Application::Visible() const {
    check();
    // An existing window is asked for its real state; the stored value serves only when there is
    // none.
    if (DrawingView* view = drawingview()) return view->visible();
    return visible_;
}

void Application::setVisible(bool visible) {
    check();
    // Stored even without a window, so that a later read gives back what was set.
    visible_ = visible;
    if (DrawingView* view = drawingview()) visible ? view->show() : view->hide();
}

std::string Application::Caption() const {
    check();
    if (DrawingView* view = drawingview()) return view->caption();
    return "DorozAZU Drawing";
}

int Application::WindowState() const {
    check();
    // The view's states count from 0 and callers see 1 to 3. The setter subtracts the 1 again, so
    // 3 becomes 2 there.
    if (DrawingView* view = drawingview()) return static_cast<int>(view->windowstate()) + 1;
    return windowstate_;
}

void Application::setWindowState(int state) {
    check();
    if (state < 1 || state > 3) throw Error(errInvalidCall, "The window state is 1, 2 or 3");
    windowstate_ = state;
    if (DrawingView* view = drawingview()) view->setwindowstate(static_cast<DrawingView::WindowState>(state - 1));
}

int Application::WindowTop() const {
    check();
    if (DrawingView* view = drawingview()) return view->top();
    return top_;
}

void Application::setWindowTop(int top) {
    check();
    top_ = top;
    // Only the top changes: the left is read back from the view, and 0 is passed where setWidth()
    // passes a width.
    if (DrawingView* view = drawingview()) view->placewindow(view->left(), top, 0);
}

int Application::WindowLeft() const {
    check();
    if (DrawingView* view = drawingview()) return view->left();
    return left_;
}

void Application::setWindowLeft(int left) {
    check();
    left_ = left;
    if (DrawingView* view = drawingview()) view->placewindow(left, view->top(), 0);
}

int Application::Width() const {
    check();
    // Returns the stored width and does not ask the view, unlike the top and left positions.
    return width_;
}

void Application::setWidth(int width) {
    check();
    if (width < 1) throw Error(errInvalidCall, "The window width must be above 0");
    width_ = width;
    // The window takes the width; its drawing area follows the window.
    if (DrawingView* view = drawingview()) view->placewindow(view->left(), view->top(), width);
}

void Application::ZoomWindow(Point a, Point b) { ActiveDocument()->ZoomWindow(a, b); }

// Ends the program without saving anything. Documents still held by callers report afterwards that
// the program has ended, because their check() asks the application first.
void Application::Quit() {
    check();
    for (auto& d : documents_.docs_) {
        d->closed_ = true;
        // Gives up the locks now, as callers may hold the documents long after the list is
        // cleared.
        d->unlock();
    }
    documents_.docs_.clear();
    active_.reset();
    quit_ = true;
}

Point Application::CreatePoint(double x, double y, double z) const {
    check();
    Point p{x, y, z};
    needfinite(p);
    return p;
}

// ---- Factory ----

ApplicationFactory& applicationfactory() {
    // Made at the first call and shared from then on, so settings and the list of requests last
    // between CreateObject() calls.
    static ApplicationFactory factory;
    return factory;
}

std::shared_ptr<Application> CreateObject(const std::string& identifier) {
    ApplicationFactory& f = applicationfactory();
    // Recorded before anything can fail, so refused and unknown identifiers are listed too.
    f.asked.push_back(identifier);
    // A positive count makes that many calls fail: with 2 the next two throw and the third goes
    // on. A negative count is not reduced, so calls keep failing until it is changed.
    if (f.failcalls != 0) {
        if (f.failcalls > 0) --f.failcalls;
        throw Error(f.failnumber, f.failtext);
    }
    const Program program = programof(identifier);
    auto app = std::make_shared<Application>(program, identifier);
    // Only a weak pointer is kept, so the program ends when its last holder lets go. A newer one
    // of the same kind replaces the older for GetObject().
    running[column(program)] = app;
    return app;
}

// Finds a running program and never starts one. One that has quit counts as not running, even if a
// caller still holds it.
std::shared_ptr<Application> GetObject(const std::string& identifier) {
    const Program program = programof(identifier);
    auto app = running[column(program)].lock();
    if (!app || app->quit()) throw Error(errCannotCreate, "The CAD program \"" + identifier + "\" is not running");
    return app;
}

}  // namespace platform::automation
