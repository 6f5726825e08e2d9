#pragma once
// Circles, ellipses and half-circle arcs of the release drawing: the
// section circles of bars and the circles of round structures, the
// ellipses the callout placer rings marks with, and the hooks and arcs of
// bar runs (a two-vertex lightweight polyline whose one segment is a half
// circle).
//
// Nothing is reported: a step the drawing refuses is passed over and the
// next one taken. A caller that needs to know whether an entity was made
// clears its reference first and tests it afterwards. A circle or ellipse
// the drawing refuses (a radius of 0 or below) leaves the caller's
// reference as it was and nothing else is done with it.
//
// The flags are 16-bit truth values (any value but 0 is true); noupdate is
// accepted and has no effect: every new entity is updated.
#include <cstdint>

#include "cad/entities/entityproperties.h"

namespace cad {

// An ellipse centred at (x, y) with its major axis along +X, half of it
// semimajor long, and a minor axis 0.33 of that; on the layer of its kind
// (no colour) and linked to the bar line (line 0 links nothing).
void cadaddellipse(int32_t line, double x, double y, const double& semimajor, Entity& entity, int16_t noupdate,
                   int16_t linkflag, const int32_t& kind);
// A bare circle: no layer, colour, update or link.
void cadaddcircleplain(double x, double y, const double& radius, Entity& entity);
// A circle on the layer of its kind (no colour), linked to the bar line;
// with saflag the link text ends in "  SA" (a bar seen in section), which
// the readers of the line number pass over.
void cadaddcirclelinked(int32_t line, double x, double y, const double& radius, Entity& entity, int16_t noupdate,
                        int16_t linkflag, int16_t saflag, const int32_t& kind);
// An open polyline from (x1, y1) to (x2, y2) whose segment is a half
// circle running clockwise, the chord its diameter (it bulges to the left
// of the way from the first point to the second); of the width given
// unless CAD preference line 52 is "N"; linked to a line above 0, in the
// rebar colour and on the rebar layer. entity is empty when the drawing
// refused the polyline.
void cadaddarcpolyline(int32_t line, double x1, double y1, double x2, double y2, double width, int16_t noupdate,
                       Entity& entity);
// cadaddarcpolyline for a caller that keeps no reference.
void cadaddarcpolylinequiet(int32_t line, double x1, double y1, double x2, double y2, double width,
                            int16_t noupdate);

}  // namespace cad
