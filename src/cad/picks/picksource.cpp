/*
 * Lets a picked drawing entity and a bare picked point be used through one type, and tells entity
 * kinds apart by type codes held as text. An empty object marks the point: it answers with its own
 * coordinates for centre and box, ignores Delete and Update, and throws for area, radius, bulges
 * and a change of the closed flag. The kind tests take the text that EntityType() gives and
 * compare it with the codes in the CAD settings.
 */
#include "cad/picks/picksource.h"

#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsettings.h"
#include "platform/drawing/drawing.h"
#include "platform/files/error.h"

namespace cad {

namespace {

[[noreturn]] void nopointmember(const char* what) {
    throw platform::Error(platform::errInvalidCall, std::string("A point object has no ") + what);
}

// A code of 0 becomes empty text, so a kind with no code in the settings matches nothing. Without
// this, a point object, whose type is "0", would pass as that kind.
std::string code(int32_t value) { return value == 0 ? std::string() : std::to_string(value); }

}  // namespace

std::shared_ptr<Pickentity> Pickentity::point(double x, double y) {
    auto p = std::make_shared<Pickentity>();
    p->x = x;
    p->y = y;
    return p;
}

std::string Pickentity::EntityType() const { return ispoint() ? "0" : std::to_string(object.EntityType()); }

std::string Pickentity::Handle() const { return ispoint() ? std::string() : object.Handle(); }

bool Pickentity::Closed() const { return !ispoint() && object.Closed(); }

void Pickentity::setClosed(bool value) {
    if (ispoint()) nopointmember("closed flag");
    // Tested before the vertex count, so asking for the state the polyline already has is accepted
    // whatever its size, and the drawing is not touched.
    if (value == object.Closed()) return;
    // Two vertices closed back on themselves enclose nothing.
    if (value && object.engine()->vertices.size() < 3)
        throw platform::Error(platform::errInvalidCall, "A polyline of fewer than three vertices cannot be closed");
    object.setClosed(value);
    object.Update();
}

double Pickentity::Area() const {
    if (ispoint()) nopointmember("area");
    return object.Area();
}

void Pickentity::GetBoundingBox(double& lowx, double& lowy, double& highx, double& highy) const {
    if (ispoint()) {
        lowx = highx = x;
        lowy = highy = y;
        return;
    }
    platform::Point3 lower, upper;
    object.GetBoundingBox(lower, upper);
    lowx = lower.x;
    lowy = lower.y;
    highx = upper.x;
    highy = upper.y;
}

void Pickentity::Center(double& cx, double& cy) const {
    if (ispoint()) {
        cx = x;
        cy = y;
        return;
    }
    const platform::Point3 c = object.Center();
    cx = c.x;
    cy = c.y;
}

double Pickentity::Radius() const {
    if (ispoint()) nopointmember("radius");
    return object.Radius();
}

double Pickentity::GetBulge(int segment) const {
    if (ispoint()) nopointmember("bulges");
    return object.GetBulge(segment);
}

void Pickentity::Delete() {
    if (!ispoint()) object.Delete();
}

void Pickentity::Update() {
    if (!ispoint()) object.Update();
}

std::shared_ptr<Pickentity> pickentityfrom(const platform::Entity& entity, platform::Point3 picked) {
    const auto& document = caddoc();
    // Handles are unique only within one drawing. Comparing the drawings by address keeps a handle
    // from another one from being looked up here, where it could name a different entity.
    if (!document || document->closed() || &document->drawing() != &entity.document())
        throw platform::Error(platform::errInvalidCall, "The entity is not in the open drawing");
    return std::make_shared<Pickentity>(document->HandleToObject(entity.handle()), picked.x, picked.y);
}

Picksource& picksource() {
    auto& held = app::state().cad.picksource;
    // The object lives in the application state, so every caller shares the same flags.
    if (!held) held = std::make_shared<Picksource>();
    return *held;
}

// AutoCAD also gives 24 for a lightweight polyline and 25 for a polyline.
bool islwpolyline(const std::string& entitytype) {
    // Blank types are turned away first, because a code of 0 also comes out as empty text and the
    // two would compare equal.
    if (app::isblank(entitytype)) return false;
    return entitytype == code(cadsettings().entcodelwpolyline) || (!app::state().cad.intellicad && entitytype == "24");
}

bool iscircle(const std::string& entitytype) {
    return !app::isblank(entitytype) && entitytype == code(cadsettings().entcodecircle);
}

bool isline(const std::string& entitytype) {
    return !app::isblank(entitytype) && entitytype == code(cadsettings().entcodeline);
}

bool isarc(const std::string& entitytype) {
    return !app::isblank(entitytype) && entitytype == code(cadsettings().entcodearc);
}

bool ispolyline(const std::string& entitytype) {
    if (app::isblank(entitytype)) return false;
    return entitytype == code(cadsettings().entcodepolyline) || (!app::state().cad.intellicad && entitytype == "25");
}

bool istext(const std::string& entitytype) {
    return !app::isblank(entitytype) && entitytype == code(cadsettings().entcodetext);
}

}  // namespace cad
