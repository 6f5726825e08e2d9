#pragma once
// What the drawing answers when the row entry asks for a structure: the
// entity or point the user picks in the drawing window.
//
// A picked entity is read as the structure picks read it through the CAD
// automation members: its kind (as EntityType gives the CAD program's
// code), whether it is closed, its area, bounds, centre, radius, the bulge
// of its first segment, its length (a line's, an arc's along the arc, a
// circle's circumference), its vertices and its handle. Closing, deleting
// and updating it reach the drawing's entity.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Document;
class Entity;
struct Point3;
}  // namespace platform

namespace cad {

class Pickentity {
public:
    enum class Kind { circle, lwpolyline, point, other, line, arc, polyline };

    Kind kind = Kind::other;
    bool closed = false;
    double minx = 0.0, maxx = 0.0, miny = 0.0, maxy = 0.0;
    // A circle's or arc's centre, else the point picked.
    double centrex = 0.0, centrey = 0.0, radius = 0.0;
    double firstbulge = 0.0;
    double length = 0.0;
    std::vector<std::pair<double, double>> vertices;  // from vertex 1
    std::string handle;

    // The CAD program's entity-type code (the entcode settings): line, arc,
    // circle, lightweight polyline, polyline, or 0 for anything else.
    std::string EntityType() const;
    bool Closed() const { return closed; }
    // Throws platform::Error when the drawing refuses: the entity is gone,
    // is not a polyline, or has fewer than three vertices.
    void setClosed(bool value);
    // Throws for an entity without area (an open polyline, a line, a point).
    double Area() const;
    void GetBoundingBox(double& lowx, double& lowy, double& highx, double& highy) const;
    void Center(double& x, double& y) const;
    double Radius() const { return radius; }
    double GetBulge(int /*vertex*/) const { return firstbulge; }
    void Delete();
    void Update();

    // The drawing entity it was read from; null for a picked point.
    platform::Entity* entity() const;
    platform::Document* drawing = nullptr;
};

// What the structure picks read of a drawing entity; picked is the point
// the user picked it at.
std::shared_ptr<Pickentity> pickentityfrom(platform::Entity& entity, platform::Point3 picked);

struct Picksource {
    // After a rectangle pick pre-filled a function line: the picked side
    // rises at 0 to under 90 degrees (read by the row entry).
    bool pickedsideis0to89 = false;
};

// The state of the session's picks, made on first use.
Picksource& picksource();
// The entity the user picks in the drawing window; null when nothing is
// picked (Esc, a right click, no window).
std::shared_ptr<Pickentity> takepick(const std::string& prompt);
// The same for a point: a picked point answers as a point entity there.
std::shared_ptr<Pickentity> takepointpick(const std::string& prompt);

// The entity-type code is the lightweight-polyline code of the CAD program
// in use (AutoCAD: or 24; ispolyline: or 25).
bool islwpolyline(const std::string& entitytype);
bool iscircle(const std::string& entitytype);
bool isline(const std::string& entitytype);
bool isarc(const std::string& entitytype);
bool ispolyline(const std::string& entitytype);

}  // namespace cad
