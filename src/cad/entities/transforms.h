#pragma once
// Moving, turning and scaling single entities after they were drawn at
// their nominal place, and scaling a structure's entities by the structure
// scale of the CAD preferences (line 49) about the base point of the
// structure outline drawn last (scalebasex, scalebasey of the CAD-side
// state; (0, 0) before the first).
//
// Entities are named by their handles, found as entityfromhandle finds
// them (NULs and blanks around a handle dropped). A handle that names no
// entity, a blank one, or a transform the drawing refuses changes nothing
// and reports nothing.
#include <string>

#include "cad/entities/entityproperties.h"

namespace cad {

// Moves the entity by (dx, dy); nothing for an empty reference.
void cadmoveentity(double dx, double dy, Entity& entity);
// Turns the entity with the handle by angle degrees (counter-clockwise)
// about (x, y); an angle of exactly 0 or a blank handle looks nothing up.
void cadrotateentity(double x, double y, double angle, const std::string& handle);
// Scales the entity with the handle by factor about (x, y).
void cadscaleentity(const std::string& handle, double factor, double x, double y);
// cadscaleentity by the structure scale about the structure's base point,
// when the structure scale is above 1.
void applystructurescale(const std::string& handle);

}  // namespace cad
