#pragma once
// Groups of entities read back from the open drawing through its one named
// selection set "SX" (made when missing, emptied before use): the user's
// on-screen selection counted by kind, with its texts and block names
// matched, and recoloured on request; the entity count report; the outlines
// (and texts) inside a window; the entities linked to a call number; and
// the corners over a set's members.
//
// Without an open drawing, or where the CAD program refuses a call, the
// routines go on with what they have and report nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/entities/entityproperties.h"
#include "cad/picks/picksource.h"
#include "platform/drawing/automation/cadautomation.h"

namespace cad {

using SelectionSet = platform::automation::SelectionSet;

// The set "SX" of the open drawing, emptied; none without an open drawing.
std::optional<SelectionSet> workingselectionset();

// AutoCAD: deletes every named selection set of the open drawing;
// IntelliCAD keeps them.
void deleteselectionsets();

// Entity categories of a scan, by their index in the counts (1 to 11).
enum Scancategory : int32_t {
    scanother = 1,
    scanline,
    scanarc,
    scanlwpolyline,
    scanpolyline,
    scancircle,
    scantext,
    scanmtext,
    scanxref,
    scanblock,
    scanellipse,
};
using Scancounts = std::array<int32_t, 12>;  // element 0 unused

// Lets the user select entities in the drawing window and appends each to
// entities and its text (a text's or mtext's string, a block reference's
// block name, else "") to texts, both from element 1 on at total + 1 (total
// runs on); counts restart from 0. A match holding BLOCK counts the block
// references named as the match less every BLOCK (blockmatches); a match
// ending in * counts the texts whose upper-cased string holds the match
// less the *; another match counts the texts whose string is the match in
// any case (textmatches). A colour above 0 is given to every entity.
void selectionscan(const std::string& match, std::vector<Entity>& entities, std::vector<std::string>& texts,
                   Scancounts& counts, int32_t& total, int32_t& textmatches, int32_t& blockmatches, int32_t colour);

// The count report of the user's selection, as the misc menu shows it; total
// runs on from the caller's value. match (any case) is matched as by
// selectionscan; "*" alone matches nothing.
void countentities(std::string& report, int32_t& total, const std::string& match);

// Appends to list (from element 1 on, at count + 1; count raised) the
// closed lightweight polylines and polylines (open ones too with openflag),
// circles and ellipses (and texts with textflag) window-selected between
// (x1, y1) and (x2, y2) whose reference point lies in the window: a
// lightweight polyline's lowest corner, a polyline's first vertex, a
// circle's or ellipse's centre (a text has none). Bar-section circles (line
// link ending in SA) are never taken. The first argument is not read.
void readcalloutsfromdwg(const Pickentity& entity, std::vector<std::shared_ptr<Pickentity>>& list, int32_t& count,
                         double x1, double y1, double x2, double y2, bool openflag, bool textflag);

// The lowest X and Y and highest X and Y over the boxes of the set's
// members; a member whose box is (0, 0)-(0, 0), or cannot be read, is
// passed over. No member counted: xmin -9999999 and the others 0.
void selectionbounds(const SelectionSet& set, double& xmin, double& ymin, double& xmax, double& ymax);

// Fills "SX" with the entities linked to the call number in the drawing
// extras (call number 0: to any call number), only the callout texts with
// textonly; records whose handle is blank or names no entity are passed
// over. set is "SX", or left empty without an open drawing.
void getselectionset(bool textonly, int32_t callno, std::optional<SelectionSet>& set);

}  // namespace cad
