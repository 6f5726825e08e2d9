#pragma once
// What the drawing answers when the row entry asks for a structure: the
// entities and points picked, and the outlines drawn for them. Picks go to
// the drawing window (an entity, or a point for the point picks) unless
// answers are queued in the pick source; the outlines drawn are recorded.
//
// An entity carries what the structure picks read of it through the CAD
// automation members: its kind (as EntityType gives the CAD program's
// code), whether it is closed and whether closing it succeeds, its area,
// bounds, centre, radius, the bulge of its first segment, its length (a
// line's, an arc's along the arc, a circle's circumference), its vertices
// and its handle.
#include <cstdint>
#include <deque>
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
    bool closable = true;      // setting Closed succeeds
    double area = 0.0;
    bool areareadable = true;  // reading Area succeeds
    bool boundsreadable = true;
    double minx = 0.0, maxx = 0.0, miny = 0.0, maxy = 0.0;
    double centrex = 0.0, centrey = 0.0, radius = 0.0;
    double firstbulge = 0.0;
    double length = 0.0;
    std::vector<std::pair<double, double>> vertices;  // from vertex 1
    std::string handle;
    // What the program did to it.
    bool deleted = false;
    int updates = 0;

    // The CAD program's entity-type code (the entcode settings): line, arc,
    // circle, lightweight polyline, polyline, or 0 for anything else.
    std::string EntityType() const;
    bool Closed() const { return closed; }
    // Throws platform::Error when the drawing refuses to close it.
    void setClosed(bool value);
    double Area() const;  // throws when unreadable
    void GetBoundingBox(double& lowx, double& lowy, double& highx, double& highy) const;
    void Center(double& x, double& y) const;
    double Radius() const { return radius; }
    double GetBulge(int /*vertex*/) const { return firstbulge; }
    void Delete();
    void Update();

    // The drawing entity it was read from (by handle), when picked in the
    // drawing: closing, deleting and updating reach it too.
    platform::Document* drawing = nullptr;
};

// What the structure picks read of a drawing entity.
std::shared_ptr<Pickentity> pickentityfrom(platform::Entity& entity, platform::Point3 picked);

struct Picksource {
    // The answers to the next picks, in order; a null entry answers
    // "nothing picked". An empty queue picks nothing.
    std::deque<std::shared_ptr<Pickentity>> picks;
    // The prompts the picks were asked with, in order.
    std::vector<std::string> prompts;
    // The drawing's other entities, for the searches inside a window.
    std::vector<std::shared_ptr<Pickentity>> entities;
    // Outlines drawn by drawstructure, in order.
    std::vector<std::shared_ptr<Pickentity>> drawn;
    // drawstructure draws nothing (a drawing that refuses the outline).
    bool drawingrefused = false;
    // Takeoffs run, each with its function line.
    std::vector<int32_t> takeoffs;
    uint64_t nexthandle = 0x400;
    // After a rectangle pick pre-filled a function line: the picked side
    // rises at 0 to under 90 degrees (read by the row entry).
    bool pickedsideis0to89 = false;
};

// The source of the session, made on first use.
Picksource& picksource();
// The next queued answer to a pick asked with the prompt, else the entity
// the user picks in the drawing window; null when nothing is picked.
std::shared_ptr<Pickentity> takepick(const std::string& prompt);
// The same for a point: a picked point answers as a point entity there.
std::shared_ptr<Pickentity> takepointpick(const std::string& prompt);
// A new entity of the drawing with a fresh handle.
std::shared_ptr<Pickentity> newentity(Pickentity::Kind kind);

// The entity-type code is the lightweight-polyline code of the CAD program
// in use.
bool islwpolyline(const std::string& entitytype);
bool iscircle(const std::string& entitytype);
bool isline(const std::string& entitytype);
bool isarc(const std::string& entitytype);
bool ispolyline(const std::string& entitytype);

}  // namespace cad
