/*
 * Presents one drawing entity to automation callers, checking each request before passing it on or
 * changing a field. Methods reach the entity through live(), which fails if it is unset, its
 * drawing is closed or it was erased. Setters also pass it through edited(), so the drawing knows
 * it has changes. Which properties exist depends on the entity's kind, and a request that does not
 * fit the kind throws. The program the object speaks for affects the type code and an arc's
 * length.
 */
#include "platform/drawing/automation/cadautomation.h"

#include <algorithm>
#include <cmath>

#include <unistd.h>

#include "platform/drawing/drawingedits.h"
#include "platform/drawing/drawinglock.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/files/paths.h"
#include "platform/drawing/automation/cadautomationdetail.h"

namespace platform::automation {

using namespace detail;

namespace {

// An entity about to change: its drawing has work to save.
platform::Entity& edited(platform::Entity& e) {
    noteedit(e);
    return e;
}

}  // namespace

// ---- Entity ----

platform::Entity& Entity::live() const {
    // The order of these tests matters: e_ is dereferenced only once it is known to be set and its
    // drawing still open, because asking a closed drawing's entity whether it was deleted could
    // read freed memory.
    if (!e_) throw Error(errObjectNotSet, "No entity is set");
    if (owner_.expired()) throw Error(errInvalidCall, "The drawing of the entity is closed");
    if (e_->deleted()) throw Error(errInvalidCall, "The entity " + e_->handle() + " was erased");
    return *e_;
}

// The code depends on the program as well as the kind, so a code obtained for one program must not
// be compared with one obtained for the other. EntityName() gives the same text for both.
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
    // Unknown shares the general name returned after the switch. With no default label, a compiler
    // that warns about unhandled enumerators can point out a kind added later.
    case EntityKind::Unknown: break;
    }
    return "AcDbEntity";
}

std::string Entity::Handle() const { return live().handle(); }
int Entity::color() const { return live().color; }

void Entity::setcolor(int colour) {
    platform::Entity& e = edited(live());
    // Both ends are allowed: 256 is accepted and 257 throws.
    if (colour < 0 || colour > 256)
        throw Error(errInvalidPropertyValue, "The colour " + std::to_string(colour) + " is outside 0 to 256");
    e.color = colour;
}

std::string Entity::Layer() const { return live().layer; }

void Entity::setLayer(const std::string& name) {
    platform::Entity& e = edited(live());
    const LayerRecord* l = e.document().layer(name);
    if (!l) throw Error(errInvalidPropertyValue, "The drawing has no layer \"" + name + "\"");
    // Stores the record's own spelling, not the caller's, so the entity names its layer just as
    // the layer table does. setStyleName() does the same for text styles.
    e.layer = l->name;
}

bool Entity::Visible() const { return live().Visible; }
void Entity::setVisible(bool visible) { edited(live()).Visible = visible; }
void Entity::Update() { live().Update(); }
void Entity::Delete() { live().Delete(); }
// The copy's wrapper takes over owner_ and program_, so it is subject to the same closed-drawing
// test and gives type codes for the same program.
Entity Entity::Copy() const { return Entity(live().Copy(), owner_, program_); }

Entity Entity::Mirror(Point a, Point b) const {
    needfinite(a);
    needfinite(b);
    // Only x and y are compared, as the mirror line is taken in plan. Points (1, 2, 0) and (1, 2,
    // 5) therefore count as one point and throw.
    if (a.x == b.x && a.y == b.y) throw Error(errInvalidCall, "The mirror line needs two different points");
    return Entity(live().Mirror(a, b), owner_, program_);
}

void Entity::Move(Point from, Point to) {
    // Arguments are checked before live() is called, so a bad coordinate is reported first and
    // never reaches the entity's geometry.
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

// Each crossing adds x, y and z to one flat list, so two crossings give six numbers and none gives
// an empty list. Both entities must be live, or the call throws.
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

void Entity::GetXData(const std::string& app, std::vector<int>& codes, std::vector<std::string>& values) const {
    // Clearing first means an application without data leaves both lists empty, rather than
    // holding results from an earlier call. Otherwise the lists run in parallel and open with 1001
    // and the application name, the layout SetXData() takes.
    codes.clear();
    values.clear();
    const Xdata* x = live().GetXData(app);
    if (!x) return;
    codes.push_back(1001);
    values.emplace_back(x->app);
    for (const Group& g : x->groups) {
        codes.push_back(g.code);
        values.emplace_back(g.value);
    }
}

void Entity::SetXData(const std::vector<int>& codes, const std::vector<std::string>& values) {
    platform::Entity& e = edited(live());
    // The test for an empty list also protects the read of codes[0] below.
    if (codes.size() != values.size() || codes.empty())
        throw Error(errInvalidCall, "Extended data needs as many values as codes");
    if (codes[0] != 1001) throw Error(errInvalidCall, "Extended data starts with group 1001 and its application");
    // The groups are collected in full before the entity's data is replaced, so a bad pair halfway
    // through leaves the old data in place. Codes {1001, 1000, 1070} give one application name and
    // two groups.
    std::vector<Group> groups;
    for (std::size_t i = 1; i < codes.size(); ++i) {
        // A second 1001 is refused because one call writes the data of a single application, named
        // by values[0].
        if (codes[i] < 1000 || codes[i] > 1071 || codes[i] == 1001)
            throw Error(errInvalidCall, "Group code " + std::to_string(codes[i]) + " is not extended data");
        if (values[i].size() > 255)
            throw Error(errInvalidCall, "An extended data text holds at most 255 characters");
        groups.push_back({codes[i], values[i]});
    }
    e.setxdatagroups(values[0], std::move(groups));
}

std::vector<double> Entity::Coordinates() const {
    const platform::Entity& e = live();
    std::vector<double> out;
    // This case must come before the next one, since haspolylinevertices() is also true for an
    // LwPolyline and would give triples. Three vertices make six numbers here and nine for the
    // other vertex kinds.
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

void Entity::setCoordinates(const std::vector<double>& flat) {
    platform::Entity& e = edited(live());
    if (!haspolylinevertices(e.kind) && e.kind != EntityKind::Leader)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no vertices");
    // An LwPolyline takes pairs, the other kinds triples, and at least two points are needed in
    // either case. Unlike Coordinates(), this does not accept a Line.
    const auto pts = points(flat, e.kind == EntityKind::LwPolyline ? 2 : 3, 2);
    std::vector<Vertex> vs(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Starting from the old vertex at the same position keeps its bulge and widths. If a
        // polyline of three vertices is given four points, the first three keep theirs and the
        // fourth starts with a Vertex's defaults; with fewer points, the surplus vertices are
        // dropped.
        if (i < e.vertices.size()) vs[i] = e.vertices[i];
        vs[i].x = pts[i].x;
        vs[i].y = pts[i].y;
        vs[i].z = pts[i].z;
    }
    e.vertices.assign(vs.begin(), vs.end());
    e.Update();
}

Point Entity::Coordinate(int index) const {
    const platform::Entity& e = live();
    if (!haspolylinevertices(e.kind) && e.kind != EntityKind::Leader)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no vertices");
    const int count = static_cast<int>(e.vertices.size());
    // The index is counted from base(), and position() throws before the vector is read if it
    // falls outside.
    const Vertex& v = e.vertices[position("The polyline", index, base(), count)];
    return {v.x, v.y, v.z};
}

void Entity::setCoordinate(int index, Point p) {
    platform::Entity& e = edited(live());
    if (!haspolylinevertices(e.kind) && e.kind != EntityKind::Leader)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no vertices");
    needfinite(p);
    Vertex& v = e.vertices[position("The polyline", index, base(), static_cast<int>(e.vertices.size()))];
    v.x = p.x;
    v.y = p.y;
    // An LwPolyline's vertex keeps its z, so p.z is ignored for it, though needfinite() still
    // requires it to be a finite number.
    if (e.kind != EntityKind::LwPolyline) v.z = p.z;
    e.Update();
}

bool Entity::Closed() const {
    const platform::Entity& e = live();
    if (!haspolylinevertices(e.kind)) throw Error(errInvalidCall, "A " + e.EntityType() + " has no closed flag");
    return e.closed;
}

void Entity::setClosed(bool closed) {
    platform::Entity& e = edited(live());
    if (!haspolylinevertices(e.kind)) throw Error(errInvalidCall, "A " + e.EntityType() + " has no closed flag");
    // This also changes which segments can be addressed: segmentstart() accepts one more while the
    // polyline is closed.
    e.closed = closed;
}

double Entity::ConstantWidth() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::LwPolyline && e.kind != EntityKind::Polyline2d)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no width");
    return e.constwidth;
}

void Entity::setConstantWidth(double width) {
    platform::Entity& e = edited(live());
    if (e.kind != EntityKind::LwPolyline && e.kind != EntityKind::Polyline2d)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no width");
    // Zero is a valid width, unlike a radius or text height, so needpositive() does not fit here.
    // The negated comparison also refuses NaN.
    if (!(width >= 0) || !std::isfinite(width)) throw Error(errInvalidCall, "A width must be 0 or more");
    e.constwidth = width;
    // The vertices carry their own widths, so they are overwritten too; GetWidth() then reports
    // the new width for each segment.
    for (Vertex& v : e.vertices) v.startwidth = v.endwidth = width;
}

namespace {
// The vertex a segment starts at; a closed polyline has one segment more.
Vertex& segmentstart(platform::Entity& e, int segment, int base) {
    if (e.kind != EntityKind::LwPolyline && e.kind != EntityKind::Polyline2d)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no segment widths or bulges");
    // Four vertices make three segments when open and four when closed, the last running from the
    // fourth vertex back to the first. An open polyline without vertices would give -1, which the
    // max below turns into 0 for the error text.
    const int count = static_cast<int>(e.vertices.size()) - (e.closed ? 0 : 1);
    return e.vertices[position("The polyline's segments", segment, base, std::max(count, 0))];
}
}  // namespace

void Entity::SetWidth(int segment, double startwidth, double endwidth) {
    platform::Entity& e = edited(live());
    Vertex& v = segmentstart(e, segment, base());
    // Both widths are tested before either is stored, so a bad end width does not leave a new
    // start width behind.
    if (!(startwidth >= 0) || !(endwidth >= 0) || !std::isfinite(startwidth) || !std::isfinite(endwidth))
        throw Error(errInvalidCall, "A width must be 0 or more");
    v.startwidth = startwidth;
    v.endwidth = endwidth;
}

void Entity::GetWidth(int segment, double& startwidth, double& endwidth) const {
    const Vertex& v = segmentstart(live(), segment, base());
    startwidth = v.startwidth;
    endwidth = v.endwidth;
}

void Entity::SetBulge(int segment, double bulge) {
    platform::Entity& e = edited(live());
    Vertex& v = segmentstart(e, segment, base());
    if (!std::isfinite(bulge)) throw Error(errInvalidCall, "A bulge must be a number");
    v.bulge = bulge;
}

double Entity::GetBulge(int segment) const { return segmentstart(live(), segment, base()).bulge; }

double Entity::Length() const {
    const platform::Entity& e = live();
    // For IntelliCAD an arc's Length is its arc length; for the other program the request goes to
    // the entity's own Length().
    if (program_ == Program::IntelliCAD && e.kind == EntityKind::Arc) return e.ArcLength();
    return e.Length();
}
double Entity::Area() const { return live().Area(); }
double Entity::ArcLength() const { return live().ArcLength(); }
double Entity::Circumference() const { return live().Circumference(); }

Point Entity::Center() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::Circle && e.kind != EntityKind::Arc && e.kind != EntityKind::Ellipse)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no centre");
    // p1 serves several kinds: it is the centre here, the start of a Line in Coordinates() and the
    // insertion point of texts and inserts.
    return e.p1;
}

void Entity::setCenter(Point p) {
    // Center() also does the kind check, so an entity without a centre throws before edited() is
    // reached. The entity is then shifted by the difference between the old centre and the new.
    const Point old = Center();
    needfinite(p);
    edited(live()).Move(old, p);
}

double Entity::Radius() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::Circle && e.kind != EntityKind::Arc)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no radius");
    return e.radius;
}

void Entity::setRadius(double radius) {
    // Called only for its kind check; the value is dropped. setInsertionPoint(), setRotation() and
    // setArrowheadSize() use their getters in the same way.
    Radius();
    needpositive(radius, "A radius");
    edited(live()).radius = radius;
    edited(live()).Update();
}

Point Entity::Normal() const { return live().normal; }

void Entity::setNormal(Point normal) {
    platform::Entity& e = edited(live());
    if (e.kind != EntityKind::Circle) throw Error(errInvalidCall, "A " + e.EntityType() + " has no normal to set");
    needfinite(normal);
    const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    if (length == 0) throw Error(errInvalidCall, "A normal must have a direction");
    // The stored normal has length 1: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). The zero
    // test above prevents a division by zero.
    e.normal = {normal.x / length, normal.y / length, normal.z / length};
    e.Update();
}

namespace {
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
    needtext(edited(live()));
    edited(live()).text = text;
}

Point Entity::InsertionPoint() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::Text && e.kind != EntityKind::MText && e.kind != EntityKind::Insert)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no insertion point");
    return e.p1;
}

void Entity::setInsertionPoint(Point p) {
    InsertionPoint();
    needfinite(p);
    // For a text with halign and valign both 0, this moves the point TextAlignmentPoint() returns
    // as well, since both read p1.
    edited(live()).p1 = p;
}

// A text aligned at its start has its alignment point there too.
Point Entity::TextAlignmentPoint() const {
    needtext(live());
    const platform::Entity& e = live();
    // Both alignments must be 0 for p1 to apply; with halign 0 and valign 2 the answer is p2.
    return (e.halign == 0 && e.valign == 0) ? e.p1 : e.p2;
}

void Entity::setTextAlignmentPoint(Point p) {
    needtext(edited(live()));
    needfinite(p);
    platform::Entity& e = edited(live());
    // Must choose the point by the same test as TextAlignmentPoint(), or a value just set would
    // not be read back.
    if (e.halign == 0 && e.valign == 0) e.p1 = p;
    else e.p2 = p;
}

double Entity::Height() const {
    needtext(live());
    return live().height;
}

void Entity::setHeight(double height) {
    needtext(edited(live()));
    needpositive(height, "A text height");
    edited(live()).height = height;
}

double Entity::Rotation() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::Text && e.kind != EntityKind::MText && e.kind != EntityKind::Insert)
        throw Error(errInvalidCall, "A " + e.EntityType() + " has no rotation");
    return e.rotation;
}

void Entity::setRotation(double radians) {
    Rotation();
    if (!std::isfinite(radians)) throw Error(errInvalidCall, "The rotation must be a number");
    // The angle is stored as given, without being reduced to one turn, so 7.0 reads back as 7.0.
    edited(live()).rotation = radians;
}

std::string Entity::StyleName() const {
    needtext(live());
    return live().style;
}

void Entity::setStyleName(const std::string& name) {
    platform::Entity& e = edited(live());
    needtext(e);
    const TextStyleRecord* s = e.document().textstyle(name);
    if (!s) throw Error(errInvalidPropertyValue, "The drawing has no text style \"" + name + "\"");
    e.style = s->name;
}

double Entity::ScaleFactor() const {
    needtext(live());
    // This is the text's width factor, a separate value from the factor ScaleEntity() applies to
    // an entity.
    return live().widthfactor;
}

void Entity::setScaleFactor(double factor) {
    needtext(edited(live()));
    needpositive(factor, "A width factor");
    edited(live()).widthfactor = factor;
}

std::string Entity::Name() const {
    const platform::Entity& e = live();
    // Only an Insert refers to a block, so other kinds throw instead of returning an empty name.
    if (e.kind != EntityKind::Insert) throw Error(errInvalidCall, "A " + e.EntityType() + " has no block name");
    return e.block();
}

double Entity::ArrowheadSize() const {
    const platform::Entity& e = live();
    if (e.kind != EntityKind::Leader) throw Error(errInvalidCall, "A " + e.EntityType() + " has no arrow");
    return e.arrowsize;
}

void Entity::setArrowheadSize(double size) {
    ArrowheadSize();
    needpositive(size, "An arrow size");
    edited(live()).arrowsize = size;
}

}  // namespace platform::automation
