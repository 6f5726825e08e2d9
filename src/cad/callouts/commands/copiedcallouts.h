#pragma once
// Copies of callouts already in the drawing, moved by a displacement or
// mirrored about a line, and the records that follow them: each copied
// callout gets the next call number and a drawn-items record placed where
// the copy stands, each copied entity an extras record under the new
// number (only once its copy exists), and the callout's bar lines come
// back as new lines under the new numbers with function groups of their
// own. One Copiedcallouts lives for one copy.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/entityproperties.h"
#include "cad/sidefiles/drawnitems.h"
#include "datafiles/records/records.h"

namespace cad {

// Where a copy goes: moved by (dx, dy), or mirrored about the line through
// (x1, y1) and (x2, y2).
struct Copyplacement {
    bool mirror = false;
    double dx = 0, dy = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class Copiedcallouts {
public:
    // highest: the highest call number in use; new numbers count on from it.
    Copiedcallouts(int32_t highest, const Copyplacement& placement);

    void select(int32_t callno);
    bool selected(int32_t callno) const;
    // The selected call numbers, ascending.
    std::vector<int32_t> selectedcallnos() const;
    // The new call number of a callout; 0 while it has none.
    int32_t newcallno(int32_t callno) const;

    // Gives callout c its new call number and drawn item, once a run; the
    // new number (0 for a callout not selected).
    int32_t preparecopiedcallout(int32_t c);
    // The copy of an entity recorded under callout c: an extras record
    // with the copy's handle and the kind of the record matched, the
    // copy's extended data naming the new number, and the drawn item's
    // main entity when the original was callout c's.
    void recordcopiedentity(int32_t c, const std::string& fromhandle, const Extrasrecord& record, Entity copy);
    void addhandlepair(const std::string& newhandle, const std::string& oldhandle);
    const std::vector<std::pair<std::string, std::string>>& handlemap() const { return handlemap_; }
    int32_t callnumbersgiven() const { return given_; }
    const Copyplacement& placement() const { return placement_; }

    // The lines of the copied callouts (lines 1 on of list) as new lines in
    // dwork (from 1; a single blank line when none): new call numbers,
    // blank F field and entity handle (the copied bar's when its bar was
    // copied), REL 0, new function groups as renumbercopiedfunctiongroups
    // gives them. A new callout whose source's main entity was copied names
    // the copy as its own. False, with a single blank line, when too few
    // function group numbers are free (copiedfunctiongroupsfree tells).
    bool makenewbarlines(const std::vector<datafiles::Barline>& list, std::vector<datafiles::Barline>& dwork) const;

private:
    void measuredmirror(Drawnitemrecord& item) const;
    std::string copyof(const std::string& oldhandle) const;

    struct Callentry {
        bool selected = false;
        int32_t newcallno = 0;
    };
    std::vector<Callentry> callmap_;  // by call number, element 0 unused
    std::vector<std::pair<std::string, std::string>> handlemap_;  // (new, old), copy order
    int32_t highest_ = 0;
    int32_t given_ = 0;
    Copyplacement placement_;
};

// Each unbroken run of lines (from 1) of one function group above 0 gets a
// group of its own that list does not use, counting on from list's highest
// + 1 (at the 16-bit top, the lowest free ones); group 0 stays 0. False,
// with lines unchanged, when too few numbers are free.
bool renumbercopiedfunctiongroups(std::vector<datafiles::Barline>& lines, const std::vector<datafiles::Barline>& list);
// Whether the lines of callouts callnos of list find new function groups
// when copied; when not the user is told and nothing should be copied.
bool copiedfunctiongroupsfree(const std::vector<datafiles::Barline>& list, const std::vector<int32_t>& callnos);

// How many new call numbers copying callouts callnos takes: one for each
// that has entities recorded in the extras, the only callouts a copy
// numbers anew.
int32_t copiedcallnumbers(const std::vector<int32_t>& callnos);

// A copy of the entity placed as the run asks; an empty entity when the
// CAD program refused, and then no copy is left in the drawing. AutoCAD
// mirrors every entity (texts stay readable with MIRRTEXT 0); IntelliCAD
// moves a text across a vertical mirror line to its mirrored place.
Entity copycalloutentity(const Entity& entity, const Copyplacement& placement, bool intellicad);

// Copies the picked entities (from 1) with every other recorded entity of
// the selected callouts and their drawn range outlines, which are appended
// to picked for later copies. Entities recorded for a selected callout are
// recorded again under its new number; others are copied without a record.
// The number of entities copied.
int32_t copyselectedcallouts(std::vector<Entity>& picked, Copiedcallouts& run,
                             const std::vector<datafiles::Barline>& list, bool intellicad);

}  // namespace cad
