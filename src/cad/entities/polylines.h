#pragma once
// Polylines of the release drawing: bars, bar runs and structure outlines.
// Lightweight polylines go through a table of X and Y, plain and 3D
// polylines through a table of X, Y and Z with bulges; each may be turned
// twice (about its own first point, then about a base point of the
// caller's structure), given a width, closed and linked to its bar line.
// A bar piece and its hooks are joined into one lightweight polyline that
// keeps the hooks' arcs.
//
// Angles are degrees, counter-clockwise positive (cadpoints.h turns them
// into radians). A table of one or two rows is never closed. CAD
// preference line 52 "N" drops every width. A 3D polyline (any Z not 0)
// takes neither width nor bulges. The flags are 16-bit truth values (any
// value but 0 is true); noupdate has no effect.
//
// Nothing is reported: a step the drawing refuses is passed over. A
// polyline the drawing refuses leaves the caller's entity empty (and the
// last polyline as it was).
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "cad/entities/entityproperties.h"

namespace cad {

// A two-dimensional table of doubles indexed from 0 to its upper bounds,
// as the callers fill the program's arrays: a 2D point table is (vertex,
// 1 = X / 2 = Y) for vertices 1 to n (row 0 unused); a 3D point table is
// (1 = X / 2 = Y / 3 = Z, vertex), transposed. An index outside the bounds
// is an error.
class Pointtable {
public:
    Pointtable() = default;
    Pointtable(int32_t upper1, int32_t upper2);
    double& operator()(int32_t i, int32_t j);
    double operator()(int32_t i, int32_t j) const;
    int32_t upper1() const { return upper1_; }
    int32_t upper2() const { return upper2_; }

    // A 2D point table of the points (x, y), vertices from 1.
    static Pointtable points2d(const std::vector<std::pair<double, double>>& points);
    // A 3D point table of the points {x, y, z}, vertices from 1.
    static Pointtable points3d(const std::vector<std::array<double, 3>>& points);

private:
    std::size_t cell(int32_t i, int32_t j) const;
    int32_t upper1_ = -1, upper2_ = -1;
    std::vector<double> cells_;
};

// Bulges by segment from 1 (element 0 unused): entry i is the bulge of the
// segment starting at vertex i, 0 straight, negative clockwise.
using Bulgetable = std::vector<double>;

// A lightweight polyline through rows 1 to n of the 2D table: width (when
// above 0), closed with close when n is above 2, turned by angle1 about its
// first point, then by angle2 about (basex, basey), updated and linked to a
// line above 0 with linkflag. entity and the last polyline receive it.
void cadaddlwpolylinecore(int16_t linkflag, double angle1, double basex, double basey, int32_t line,
                          const Pointtable& points, double angle2, Entity& entity, double width, int16_t noupdate,
                          int16_t close);
// cadaddlwpolylinecore, closed.
void cadaddlwpolyline(int16_t linkflag, double angle1, double basex, double basey, int32_t line,
                      const Pointtable& points, double angle2, Entity& entity, double width, int16_t noupdate);
// A closed lightweight polyline turned by angle2 about its own first point
// (its line link flag false).
void cadaddlwpolylineunrotated(int32_t line, const Pointtable& points, double angle2, Entity& entity, double width,
                               int16_t noupdate);
// A plain polyline through vertices 1 to n of the 3D table, or a 3D
// polyline when any Z is not 0: a plain one takes the width and the bulges,
// both are closed with close when n is above 2, turned by angle1 about the
// first vertex and by angle2 about (basex, basey, basez), updated and
// linked to a line above 0.
void cadaddpolyline(double angle1, double basex, double basey, double basez, int32_t line, const Pointtable& points,
                    const Bulgetable& bulges, double angle2, Entity& entity, double width, int16_t noupdate,
                    int16_t close, int16_t linkflag);
// cadaddpolyline turned by angle2 about its own first vertex.
void cadaddpolylinefrompoints(int32_t line, const Pointtable& points, const Bulgetable& bulges, double angle2,
                              Entity& entity, double width, int16_t noupdate, int16_t close, int16_t linkflag);
// One lightweight polyline through the start hook (when given), the two
// vertices of the middle piece and the end hook (when given), each a
// polyline of exactly two vertices; a hook's free end snaps to the piece's
// X or Y when within 0.5, and its bulge is kept for the way it is run. No
// width, closing, link, colour or layer. Nothing is drawn and entity is
// left as it was when a polyline given has another number of vertices or
// the middle one is missing.
void copypolylinewithbulges(const Entity& first, const Entity& middle, const Entity& last, Entity& entity);

// The lightweight polyline cadaddlwpolylinecore made last (empty before
// the first); the column takeoff scales it with its structure.
Entity lastpolyline();

}  // namespace cad
