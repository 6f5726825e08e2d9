#pragma once
// What every drawn entity is given: the colour and layer of its element
// kind, and the link to its bar line (the program's extended data on the
// entity, under "DorozAZU", and a record in the release's drawing-extras
// table). Also the lookup of an entity by its handle.
//
// Element kinds: 1 concrete outline, 2 text callout, 3 rebar; any other
// kind gets neither colour nor layer. The extended data is the
// application entry (1001) followed by texts (1000), each appended behind
// the others: line links (the line number, " 12" for line 12) and library
// tags ("HANDLE = <handle> - LIB = <library>"). The last of each kind is
// the one that counts.
//
// An empty entity or a call the drawing refuses changes nothing and
// reports nothing, but for a layer the drawing cannot add.
#include <cstdint>
#include <string>

#include "platform/drawing/automation/cadautomation.h"

namespace cad {

using Entity = platform::automation::Entity;

// The registered name of the program's extended data.
inline constexpr const char* xdataappname = "DorozAZU";

// Element kinds.
inline constexpr int32_t kindoutline = 1, kindcallout = 2, kindrebar = 3;

// Gives the entity the colour of its kind (a text callout of a coated bar,
// calloutcoating, the coating's colour) and redraws it, when that colour
// is above 0; then setentitylayer.
void setentitycolor(Entity entity, int32_t kind);
// Puts the entity on the layer of its kind (CAD preference lines 123 to
// 125), adding the layer when the drawing lacks it; a blank layer name
// leaves the entity where it is. A layer the drawing refuses is reported
// and the entity left on its layer.
void setentitylayer(Entity entity, int32_t kind);
// Links the entity to the bar line whose number linetext holds (nothing
// for line 0) and records it in the drawing-extras table.
void linkentitytoline(Entity entity, const std::string& linetext, int16_t linkflag);
// Appends a line link (linkmode), appends a library tag naming the
// library (neither flag), or removes every library tag (removemode).
void writexdata(Entity entity, const std::string& linetext, int16_t linkflag, bool linkmode, bool removemode,
                const std::string& libraryname);
// The last line link and the last library tag on the entity; "" for none.
void readxdata(const Entity& entity, std::string& linktext, std::string& handletext);
// The entity of the open drawing with the handle (NULs and blanks around
// it dropped); entity is left as it was for a blank or unknown handle.
void entityfromhandle(const std::string& handle, Entity& entity);
// A vertex number from 1 as the CAD program in use counts vertices.
int32_t vertexindexbase(int32_t vertex);
// 0 whatever it is given: the master bundle check list adds it into a
// weight total.
double zerostub(int32_t& count, double a, double b);

}  // namespace cad
