#include "cad/picks/picksource.h"

#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/preferences/cadsettings.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingview.h"
#include "platform/files/error.h"

namespace cad {

namespace {

enum Entry { lineentry, arcentry, lwpolylineentry, polylineentry, circleentry };

// The CAD program's code for the kind, as text; "" before the codes are set.
std::string typecode(Entry entry) {
    const auto& c = cadsettings();
    const int32_t code = entry == lineentry         ? c.entcodeline
                         : entry == arcentry        ? c.entcodearc
                         : entry == lwpolylineentry ? c.entcodelwpolyline
                         : entry == polylineentry   ? c.entcodepolyline
                                                    : c.entcodecircle;
    return code == 0 ? std::string() : std::to_string(code);
}

}  // namespace

std::string Pickentity::EntityType() const {
    switch (kind) {
        case Kind::circle: return typecode(circleentry);
        case Kind::lwpolyline: return typecode(lwpolylineentry);
        case Kind::line: return typecode(lineentry);
        case Kind::arc: return typecode(arcentry);
        case Kind::polyline: return typecode(polylineentry);
        default: return "0";
    }
}

platform::Entity* Pickentity::entity() const {
    if (!drawing || handle.empty()) return nullptr;
    platform::Entity* e = drawing->HandleToObject(handle);
    return e && !e->deleted() ? e : nullptr;
}

void Pickentity::setClosed(bool value) {
    platform::Entity* e = entity();
    if (!e) throw platform::Error(platform::errInvalidCall, "The entity is no longer in the drawing");
    if (value == e->closed) {
        closed = value;
        return;
    }
    if (e->kind != platform::EntityKind::LwPolyline && e->kind != platform::EntityKind::Polyline2d)
        throw platform::Error(platform::errInvalidCall, "Only a polyline can be closed");
    // Two vertices closed back on themselves enclose nothing.
    if (value && e->vertices.size() < 3)
        throw platform::Error(platform::errInvalidCall, "A polyline of fewer than three vertices cannot be closed");
    e->closed = value;
    e->Update();
    closed = value;
}

void Pickentity::Delete() {
    if (platform::Entity* e = entity()) e->Delete();
}

void Pickentity::Update() {
    if (platform::Entity* e = entity()) e->Update();
}

std::shared_ptr<Pickentity> pickentityfrom(platform::Entity& entity, platform::Point3 picked) {
    using platform::EntityKind;
    auto p = std::make_shared<Pickentity>();
    switch (entity.kind) {
        case EntityKind::Line: p->kind = Pickentity::Kind::line; break;
        case EntityKind::Arc: p->kind = Pickentity::Kind::arc; break;
        case EntityKind::Circle: p->kind = Pickentity::Kind::circle; break;
        case EntityKind::LwPolyline: p->kind = Pickentity::Kind::lwpolyline; break;
        case EntityKind::Polyline2d: p->kind = Pickentity::Kind::polyline; break;
        case EntityKind::Point: p->kind = Pickentity::Kind::point; break;
        default: p->kind = Pickentity::Kind::other; break;
    }
    const bool polyline = p->kind == Pickentity::Kind::lwpolyline || p->kind == Pickentity::Kind::polyline;
    p->closed = entity.closed;
    const platform::Box3 box = entity.boundingbox();
    p->minx = box.min.x;
    p->miny = box.min.y;
    p->maxx = box.max.x;
    p->maxy = box.max.y;
    const bool round = p->kind == Pickentity::Kind::circle || p->kind == Pickentity::Kind::arc;
    p->centrex = round ? entity.p1.x : picked.x;
    p->centrey = round ? entity.p1.y : picked.y;
    p->radius = entity.radius;
    if (!entity.vertices.empty()) p->firstbulge = entity.vertices[0].bulge;
    try {
        if (p->kind == Pickentity::Kind::circle) p->length = entity.Circumference();
        else if (p->kind == Pickentity::Kind::arc) p->length = entity.ArcLength();
        else p->length = entity.Length();
    } catch (const platform::Error&) {
        p->length = 0;
    }
    if (polyline)
        for (const auto& v : entity.vertices) p->vertices.emplace_back(v.x, v.y);
    else if (p->kind == Pickentity::Kind::line)
        p->vertices = {{entity.p1.x, entity.p1.y}, {entity.p2.x, entity.p2.y}};
    p->handle = entity.handle();
    p->drawing = &entity.document();
    return p;
}

double Pickentity::Area() const {
    const platform::Entity* e = entity();
    if (!e) throw platform::Error(platform::errInvalidCall, "The entity has no area");
    return e->Area();
}

void Pickentity::GetBoundingBox(double& lowx, double& lowy, double& highx, double& highy) const {
    lowx = minx;
    lowy = miny;
    highx = maxx;
    highy = maxy;
}

void Pickentity::Center(double& x, double& y) const {
    x = centrex;
    y = centrey;
}

Picksource& picksource() {
    auto& held = app::state().cad.picksource;
    if (!held) held = std::make_shared<Picksource>();
    return *held;
}

std::shared_ptr<Pickentity> takepick(const std::string& prompt) {
    picksource().pickedsideis0to89 = false;
    std::shared_ptr<Pickentity> answer;
    platform::skipfailure([&] {
        platform::Point3 at;
        if (platform::Entity* e = platform::pickentity(at, prompt)) answer = pickentityfrom(*e, at);
    });
    return answer;
}

std::shared_ptr<Pickentity> takepointpick(const std::string& prompt) {
    std::shared_ptr<Pickentity> answer;
    platform::skipfailure([&] {
        const platform::Point3 at = platform::pickpoint(prompt);
        answer = std::make_shared<Pickentity>();
        answer->kind = Pickentity::Kind::point;
        answer->centrex = answer->minx = answer->maxx = at.x;
        answer->centrey = answer->miny = answer->maxy = at.y;
    });
    return answer;
}

// AutoCAD also gives 24 for a lightweight polyline and 25 for a polyline.
bool islwpolyline(const std::string& entitytype) {
    if (app::isblank(entitytype)) return false;
    return entitytype == typecode(lwpolylineentry) || (!app::state().cad.intellicad && entitytype == "24");
}

bool iscircle(const std::string& entitytype) {
    return !app::isblank(entitytype) && entitytype == typecode(circleentry);
}

bool isline(const std::string& entitytype) {
    return !app::isblank(entitytype) && entitytype == typecode(lineentry);
}

bool isarc(const std::string& entitytype) { return !app::isblank(entitytype) && entitytype == typecode(arcentry); }

bool ispolyline(const std::string& entitytype) {
    if (app::isblank(entitytype)) return false;
    return entitytype == typecode(polylineentry) || (!app::state().cad.intellicad && entitytype == "25");
}

}  // namespace cad
