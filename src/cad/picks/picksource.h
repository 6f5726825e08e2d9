#pragma once
// What a pick leaves for the row entry and the structure routines
// (state().cad.pickedentity): the drawing entity the user picked, read live
// through the CAD program at each call, or, for a structure drawn at a
// picked point, the point itself.
//
// An entity that was erased, or whose drawing was closed, answers every
// call with a platform::Error, as the CAD program does.
#include <memory>
#include <string>

#include "platform/drawing/automation/cadautomation.h"

namespace platform {
class Entity;
}  // namespace platform

namespace cad {

class Pickentity {
public:
    using Entity = platform::automation::Entity;

    Pickentity() = default;
    // The entity, picked at (x, y).
    Pickentity(Entity entity, double x, double y) : object(std::move(entity)), x(x), y(y) {}
    // A point object at (x, y), as IntelliCAD's point constructor makes.
    static std::shared_ptr<Pickentity> point(double x, double y);

    Entity object;         // empty for a point object
    double x = 0, y = 0;   // where the entity was picked; the point object's place

    bool ispoint() const { return !object; }
    // The entity-type code of the CAD program in use, as text; "0" for a
    // point object.
    std::string EntityType() const;
    // "" for a point object.
    std::string Handle() const;
    // A polyline's closed flag (false for a point object).
    bool Closed() const;
    // Refused for a polyline of fewer than three vertices (it would enclose
    // nothing), for anything but a polyline, and for a point object.
    void setClosed(bool value);
    double Area() const;
    // A point object's box is its point.
    void GetBoundingBox(double& lowx, double& lowy, double& highx, double& highy) const;
    // A circle's, arc's or ellipse's centre; a point object's place.
    void Center(double& cx, double& cy) const;
    double Radius() const;
    // The bulge of a segment, numbered as the CAD program in use numbers them.
    double GetBulge(int segment) const;
    // Nothing for a point object.
    void Delete();
    void Update();
};

// The entity of the open drawing that the engine entity is, picked at the
// point; an error when no drawing is open or it is not in it.
std::shared_ptr<Pickentity> pickentityfrom(const platform::Entity& entity, platform::Point3 picked);

struct Picksource {
    // After a rectangle pick pre-filled a function line: the picked side
    // rises at 0 to under 90 degrees (read by the row entry).
    bool pickedsideis0to89 = false;
};

// The state of the session's picks, made on first use.
Picksource& picksource();

// The entity-type code is the lightweight-polyline code of the CAD program
// in use (AutoCAD: or 24; ispolyline: or 25).
bool islwpolyline(const std::string& entitytype);
bool iscircle(const std::string& entitytype);
bool isline(const std::string& entitytype);
bool isarc(const std::string& entitytype);
bool ispolyline(const std::string& entitytype);
bool istext(const std::string& entitytype);

}  // namespace cad
