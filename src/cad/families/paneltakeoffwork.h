#pragma once
// The working values of one tilt-up panel takeoff (panltakeoff, in
// paneltakeoff.cpp) that its drawing steps share: the panel's parameters,
// the run being drawn, and what lives from one run to the next. The steps
// themselves are split by topic: the plain runs and the mark lookup in
// paneltakeoff.cpp, the corner bars, opening diagonals and slab dowels in
// paneltakeoffcorners.cpp, the hooked edges, full-length extras and the
// sloped top edge in paneltakeoffhooks.cpp.
//
// Stored lengths are quarter inches or millimetres; points are drawing
// units, laid along the drawing's axes from the outline's lowest vertex.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "functioncodes/areas/panelexpand.h"

namespace cad {

struct Panelwork {
    datafiles::Barline* line = nullptr;  // the copy; its szgr holds the size being drawn
    int32_t callno = 0;
    double scale = 4;
    double x0 = 0, y0 = 0;
    int32_t W = 0, H = 0, c = 0, e = 0, m = 0, Wn = 0;
    double pk = 0;  // peak height, drawing units
    bool fullH = false, fullV = false;
    bool cornerpoints = false;  // the panel's corners are given in the line's dimensions
    int32_t q1 = 0, q2 = 0;     // openings, and openings that take diagonals
    double u = 4;               // an inch in stored units
    int32_t hh = 0, vh = 0;     // hook codes of the horizontal and vertical edges

    // The run being drawn.
    int32_t kind = 0, L = 0, n = 0, count = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool labelflag = false;

    // Kept from run to run within the call.
    double previousx = -9999999, previousy = -9999999;
    int32_t seriesv = 0, seriesh = 0, lastlengthv = 0, lastlengthh = 0;
    bool alternate = false, peakhookspending = false;

    int32_t in(int k) const { return line->dfinputs[static_cast<std::size_t>(k)]; }
    // The size into the copy's szgr, and the diameters of the size held
    // there or given.
    void size(int32_t sizenumber) const;
    double d() const;
    static double diameter(int32_t sizenumber);
    // The standard hook length of the size held, drawing units.
    double hooklength() const;
    // One bar or leg, the length between its points.
    void bar(bool flag, int32_t groupbars, double ax, double ay, double bx, double by) const;
    // The run's end points, the edge kinds moved onto their cover lines.
    void endpoints(const functioncodes::Panelrun& run);
    // A hooked bar's mark from the generated lines into runmarkoverride:
    // by the run's length (bend type "2") or by the bend type of the
    // sloped top edge.
    void marklookup(bool bylength, bool vertical);
};

// The hooked edges and full-length extras, drawn from the run loop.
void panelhookedhorizontal(Panelwork& p, const functioncodes::Panelrun& run);
void panelhookedvertical(Panelwork& p, const functioncodes::Panelrun& run);
void panelfullextra(Panelwork& p, const functioncodes::Panelrun& run, bool vertical);
// The bars drawn after the runs, in this order.
void panelcornerbars(Panelwork& p);
void paneldiagonals(Panelwork& p);
void panelslopedtop(Panelwork& p);
void paneldowels(Panelwork& p);

// The corners the answer to the corner question names (1 lower left, 2
// upper left, 4 upper right, 8 lower right, added up), as those codes in
// drawing order: lower right, upper right, upper left, lower left. An
// answer that is no number (or cancelled) names none, one above 15 all four.
std::vector<int> panelcornerchoice(const std::string& answer);

}  // namespace cad
