#pragma once
// The user points at the open drawing in the drawing window: one entity,
// one point, a point rubber-banded from a base point, and a length (an
// entity's, or the distance between two points). The confirmations go to
// the prompt line; a pick the user ends or cancels, or one with no drawing
// open, reports failure through the success flag only.
#include <cstdint>
#include <string>

#include "cad/entities/entityproperties.h"
#include "platform/forms/forms.h"

namespace cad {

// Asks for an entity with the prompt ("Pick a Drawing Entity: " when
// blank). A pick sets entity, x and y to the entity and the point it was
// picked at, sets success and confirms with the entity's name; a failed
// one leaves all four as they were.
void pickentity(Entity& entity, double& x, double& y, bool& success, const std::string& prompt);
// The prompt-line confirmation of a picked entity named name ("Entity"
// when it has no name).
std::string pickedconfirmation(const std::string& name);
// pickpointfrom without a base point.
void pickpoint(double& x, double& y, bool& success, const std::string& prompt);
// Asks for a point with the prompt ("Pick a Point: " when blank),
// rubber-banded from the base point unless it is exactly (0, 0). BLIPMODE
// is 1 during the pick and as it was afterwards. IntelliCAD snaps the point
// by OSMODE; AutoCAD asks again while the pick's error says it failed.
// success tells whether a point was picked (x and y are then the point).
void pickpointfrom(double& x, double& y, bool& success, const std::string& prompt, double basex, double basey);
// A length picked in the drawing, in quarter inches or millimetres
// (lengthtounits, metric rounding on): the length of a line, arc, circle
// or polyline picked as the structure of a plain length pick
// (state().detailing.pickedstructure "P", pickedentity then the entity or
// none), else, on the user's No, the distance between two points picked
// while the screen hides. success when the length is above 0.
void pickpointsforlength(platform::Form& screen, int32_t& length, bool& success);

}  // namespace cad
