/*
 * Serves queued picks and describes picked entities by the CAD program's type codes. The queue,
 * the prompts and the handle counter live in one source kept in the application state. EntityType
 * and the kind tests read the same code table there, so a code given out by one is recognised by
 * the other as long as the table is unchanged.
 */
#include "cad/picksource.h"

#include "app/state.h"
#include "app/text.h"
#include "platform/drawing.h"
#include "platform/error.h"

namespace cad {

namespace {

// Positions of the entity kinds' codes in entitytypecodes.
constexpr std::size_t lineentry = 1, arcentry = 2, lwpolylineentry = 3, polylineentry = 4, circleentry = 6;

std::string typecode(std::size_t entry) {
    const auto& codes = app::state().cad.entitytypecodes;
    // A table too short for the entry gives an empty code instead of an access out of range.
    return entry < codes.size() ? codes[entry] : std::string();
}

}  // namespace

std::string Pickentity::EntityType() const {
    switch (kind) {
        case Kind::circle: return typecode(circleentry);
        case Kind::lwpolyline: return typecode(lwpolylineentry);
        case Kind::line: return typecode(lineentry);
        case Kind::arc: return typecode(arcentry);
        case Kind::polyline: return typecode(polylineentry);
        // Points and other entities share this code, so it cannot tell them apart.
        default: return "0";
    }
}

void Pickentity::setClosed(bool value) {
    // Only closing an open polyline can be refused; opening one, or closing one already closed,
    // passes. The throw comes before the assignment, so a refusal leaves closed as it was.
    if (value && !closed && !closable)
        throw platform::Error(platform::errInvalidCall, "The polyline cannot be closed");
    closed = value;
}

double Pickentity::Area() const {
    if (!areareadable) throw platform::Error(platform::errInvalidCall, "The entity has no area");
    return area;
}

void Pickentity::GetBoundingBox(double& lowx, double& lowy, double& highx, double& highy) const {
    // Thrown before any output is written, so the caller's four values are unchanged on failure.
    if (!boundsreadable) throw platform::Error(platform::errInvalidCall, "The entity has no bounding box");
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
    // held is a reference into the state, so the source made on the next line is stored there and
    // found again by later calls.
    auto& held = app::state().cad.picksource;
    if (!held) held = std::make_shared<Picksource>();
    return *held;
}

std::shared_ptr<Pickentity> takepick(const std::string& prompt) {
    Picksource& source = picksource();
    // Recorded even when the queue is empty and nothing can be picked.
    source.prompts.push_back(prompt);
    if (source.picks.empty()) return nullptr;
    // A queued null is used up like any other answer, and the caller cannot tell it from an empty
    // queue.
    std::shared_ptr<Pickentity> picked = source.picks.front();
    source.picks.pop_front();
    return picked;
}

std::shared_ptr<Pickentity> newentity(Pickentity::Kind kind) {
    auto e = std::make_shared<Pickentity>();
    e->kind = kind;
    // The counter rises with each entity, so handles taken from one source do not repeat: 0x400
    // first, then 0x401.
    e->handle = platform::handletext(picksource().nexthandle++);
    return e;
}

bool islwpolyline(const std::string& entitytype) {
    // The blank test is needed because a missing table entry reads as an empty code, which an
    // empty entity type would otherwise match. The other kind tests follow the same rule.
    return !app::isblank(entitytype) && entitytype == typecode(lwpolylineentry);
}

bool iscircle(const std::string& entitytype) {
    return !app::isblank(entitytype) && entitytype == typecode(circleentry);
}

bool isline(const std::string& entitytype) {
    return !app::isblank(entitytype) && entitytype == typecode(lineentry);
}

bool isarc(const std::string& entitytype) { return !app::isblank(entitytype) && entitytype == typecode(arcentry); }

bool ispolyline(const std::string& entitytype) {
    return !app::isblank(entitytype) && entitytype == typecode(polylineentry);
}

}  // namespace cad
