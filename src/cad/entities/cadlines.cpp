/*
 * Draws straight lines, boxes and leaders through the drawing's automation interface. Lines and
 * box sides go through one helper, which adds the entity, links it to its bar line, puts it on a
 * layer and updates it. Leaders first have their points squared, then are added as one entity, and
 * the dimension call links the result afterwards. Lines report a refusal to the user, while
 * leaders fail silently and leave the caller's reference alone.
 */
#include "cad/entities/cadlines.h"

#include <cmath>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadpoints.h"
#include "cad/entities/cadnumbers.h"
#include "cad/entities/cadtexts.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using platform::skipfailure;

// The leader angles are measured with pi as 3.14159 (cadpi): a true 75
// degrees computes as a little more and is made vertical.
constexpr double flatdegrees = 15, steepdegrees = 75;

// One line of a line or a box: added, reported when refused, linked when
// asked, put on its layer and updated. False when the drawing refused it.
bool addlinepart(double x1, double y1, double x2, double y2, bool link, int32_t line, int16_t linkflag,
                 int32_t kind) {
    Document* document = opendrawing();
    Entity entity;
    try {
        // Thrown inside the try so that a missing drawing is reported in the same way as a refused
        // line.
        if (!document) throw platform::Error(platform::errInvalidCall, "No drawing is open");
        entity = document->modelspace().AddLine(cadpoint(x1, y1), cadpoint(x2, y2));
    } catch (const std::exception& e) {
        platform::msgbox(e.what(), platform::vbOKOnly, "");
        platform::msgbox("error adding line.", platform::vbOKOnly, "");
        return false;
    }
    if (link) linkentitytoline(entity, linelinktext(line), linkflag);
    setentitylayer(entity, kind);
    skipfailure([&] { entity.Update(); });
    return true;
}

}  // namespace

void cadaddline(double x1, double y1, double x2, double y2, bool& status, int32_t line, int16_t linkflag,
                int32_t kind) {
    // The status is raised on success but not cleared on failure, so the caller must set it false
    // beforehand.
    if (addlinepart(x1, y1, x2, y2, true, line, linkflag, kind)) status = true;
}

void cadaddbox(double x1, double y1, double x2, double y2, bool& status, int32_t line, int16_t linkflag,
               int32_t kind) {
    const double sides[4][4] = {
        {x1, y1, x2, y1},
        {x2, y2, x2, y1},
        {x2, y2, x1, y2},
        {x1, y1, x1, y2},
    };
    // A refused side does not stop the others; status is raised only when all four went in.
    int errors = 0;
    for (const auto& s : sides)
        if (!addlinepart(s[0], s[1], s[2], s[3], line > 0, line, linkflag, kind)) ++errors;
    if (errors == 0) status = true;
}

void squareleaderpoints(std::vector<Leaderpoint>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        // This is the already corrected point, so corrections carry forward. For (0,0), (10,1),
        // (20,3) the second point drops to y 0; the third is then measured at 3/10, about 16.7
        // degrees, and stays, though its original segment rose only 2/10.
        const Leaderpoint& before = points[i - 1];
        Leaderpoint& p = points[i];
        const bool samex = nearlyequal(before.x, p.x);
        const bool samey = nearlyequal(before.y, p.y);
        if (samex) p.x = before.x;
        if (samey) p.y = before.y;
        // Skipping here also keeps a duplicate point from reaching the division as 0/0.
        if (samex || samey) continue;
        const double degrees = std::atan(std::fabs(p.y - before.y) / std::fabs(p.x - before.x)) * 180 / cadpi;
        if (degrees < flatdegrees) p.y = before.y;
        else if (degrees > steepdegrees) p.x = before.x;
    }
}

void cadaddleader(std::vector<Leaderpoint>& points, Entity& leader, double arrowsize, bool keepangles,
                  int32_t kind) {
    if (!keepangles) squareleaderpoints(points);
    Document* document = opendrawing();
    if (!document) return;
    std::vector<double> xyz;
    xyz.reserve(points.size() * 3);
    // AddLeader takes one flat list of coordinates, three per point, with z at 0.
    for (const Leaderpoint& p : points) xyz.insert(xyz.end(), {p.x, p.y, 0.0});
    const Cadsettings& c = cadsettings();
    const bool intellicad = app::state().cad.intellicad;
    double size = arrowsize;
    double dimasz = 0;
    if (c.cadopt060) skipfailure([&] { dimasz = document->GetVariable("DimAsz"); });
    // With the preference on and DIMASZ 0 or unreadable, AutoCAD keeps the caller's size, while
    // IntelliCAD takes the 0 and no size is set below.
    if (intellicad) {
        if (c.cadopt060) size = dimasz;
    } else if (c.cadopt060 && dimasz > 0) {
        size = dimasz;
    }
    const int type = !intellicad && c.cadopt129 ? platform::automation::leadersplinewitharrow
                                                : platform::automation::leaderlinewitharrow;
    Entity added;
    skipfailure([&] { added = document->modelspace().AddLeader(xyz, "", type); });
    if (!added) return;
    if (size > 0) skipfailure([&] { added.setArrowheadSize(size); });
    skipfailure([&] { added.Update(); });
    leader = added;
    setentitylayer(added, kind);
}

void cadadddimension(std::vector<Leaderpoint>& points, int32_t line, int16_t linkflag, double arrowsize,
                     bool keepangles, int32_t kind) {
    Entity leader;
    cadaddleader(points, leader, arrowsize, keepangles, kind);
    // When no leader was added this entity is empty, and the link step returns without doing
    // anything.
    linkentitytoline(leader, linelinktext(line), linkflag);
}

}  // namespace cad
