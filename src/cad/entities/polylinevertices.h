#pragma once
// Polyline vertices and entity-type tests over the CAD program in use,
// and the plane geometry the structure picks measure with.
//
// Entities are read live. AutoCAD hands a polyline's vertices over as one
// flat array from 0 (x, y per vertex of a lightweight polyline; x, y, z
// of a polyline or 3D polyline); IntelliCAD as a collection of points from
// item 1 (its 3D polylines' vertices read 0 here). Vertex numbers n count
// from 1 in both. A reader given no entity, another kind of entity or a
// vertex past the last returns 0.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/drawing/automation/cadautomation.h"

namespace cad {

using Entity = platform::automation::Entity;

// The entity-type code is the program's 3D-polyline, polyline or
// lightweight-polyline code (AutoCAD also takes 25 as a polyline and 24 as
// a lightweight polyline).
bool is3dpolyline(int32_t code);
bool isheavypolyline(int32_t code);
bool islwpolyline(int32_t code);

// Vertices of a polyline or lightweight polyline (0 for a 3D polyline).
int32_t polyvertexcount(const Entity& entity);
// Vertices of a lightweight polyline.
int32_t lwpolyvertexcount(const Entity& entity);
// X, Y or Z of vertex n of any polyline (Z of a 3D polyline only).
double polyvertexx(const Entity& entity, int32_t n);
double polyvertexy(const Entity& entity, int32_t n);
double polyvertexz(const Entity& entity, int32_t n);
// X or Y of vertex n of a lightweight polyline.
double lwpolyx(const Entity& entity, int32_t n);
double lwpolyy(const Entity& entity, int32_t n);
// The lightweight polyline is closed.
bool lwpolyclosed(const Entity& entity);

// The lowest vertex of a lightweight polyline (the leftmost of equally low
// ones) and the direction of its bottom edge in degrees; x, y and angle
// are left as they were for anything else.
void polylineextents(const Entity& entity, double& x, double& y, double& angle);
// The same over the vertices in order; false for none.
bool polylineextents(const std::vector<std::pair<double, double>>& vertices, double& x, double& y, double& angle);
// A lightweight polyline of exactly 4 vertices whose sides 1-2 and 2-3,
// 2-3 and 3-4, 3-4 and 4-1 meet at right angles.
bool isrectangle(const Entity& entity);
bool isrectangle(const std::vector<std::pair<double, double>>& vertices);
// Segment AB is at right angles to segment CD (an axis-parallel AB takes
// any axis-parallel CD).
bool perpendicularsegments(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);
// The distance from point P to the line through (x1, y1) and (x2, y2).
double linegeometry(double px, double py, double x1, double y1, double x2, double y2);

}  // namespace cad
