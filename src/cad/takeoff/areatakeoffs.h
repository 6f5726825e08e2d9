#pragma once
// The takeoffs that only draw: the line family (LINE, GRID, GRIX, CMUV,
// VARY) over a four-sided outline, the hexagon and octagon mats with their
// edge bars, the parallel chords of a circle and the radial bars of one.
// Their bar lines come from the function-code engine and are in the bar
// list already; these draw the first bars of each structure over it. The
// bar list and dwork are left as they were.
//
// Lengths read from the line are length units; points are drawing units
// (a length divided by unitsperdrawingunit). A step that fails is skipped
// and the rest drawn; nothing is reported.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

class Pickentity;

// The function line being taken off: its place in the bar list and the
// takeoff's private copy of it (what a takeoff changes stays in the copy).
struct Areatakeoffline {
    std::vector<datafiles::Barline>* lines = nullptr;
    int32_t lineindex = 0;
    datafiles::Barline* line = nullptr;
    std::vector<datafiles::Barline>* dwork = nullptr;
    int32_t callno = 0;
    double units = 4;  // unitsperdrawingunit
};

// LINE, GRID, GRIX, CMUV and VARY (code upper-cased and trimmed) over the
// outline; an outline that is not a lightweight polyline of at least four
// vertices draws nothing.
void linetakeoff(const Pickentity& outline, const std::string& code, const Areatakeoffline& at);
// HEXA or OCTA at the base point and rotation of the line's drawn-item
// record; a structure that is not a lightweight polyline draws nothing.
void polygontakeoff(const Pickentity& structure, const std::string& code, const Areatakeoffline& at);
// CIRC and RADI about the centre of the line's drawn-item record; a
// structure that is not a circle draws nothing.
void circtakeoff(const Pickentity& structure, const Areatakeoffline& at);
void raditakeoff(const Pickentity& structure, const Areatakeoffline& at);

// Four runs of one length symmetric about (cx, cy): at +t and -t across
// a horizontal run from cx - h to cx + h, then at +t and -t across a
// vertical one, each drawn labelled as its stock lengths. With centreonly
// (t of 0) only the first horizontal and the first vertical run. x1 .. y2
// are left holding the last run drawn. Stock, lap and lastbar are length
// units; the rest drawing units.
void drawfourruns(double spacing, double turn, double cx, double cy, double t, double h, double basex,
                  double basey, double rotation, int32_t callno, double units, double& x1, double& y1, double& x2,
                  double& y2, double runlength, double stock, double lap, int32_t fullbars, int32_t lastbar,
                  double sizenumber, double diameter, bool centreonly = false);

// The two drawing routines these takeoffs and the range takeoff hand their
// runs to; a test may put its own in their place to see what they are given.
struct Takeoffdrawers {
    using Runcallout = std::function<void(
        std::vector<datafiles::Barline>& barlist, int32_t lineindex, double runangle, int32_t callno, double scale,
        double x1, double y1, double x2, double y2, double runlength, double stocklength, double runlap,
        double fullpieces, double lastpiece, double sizenumber, double diameter, bool collectlines,
        std::vector<datafiles::Barline>& runlines, bool nodraw, double startpiece, double starthook,
        double endhook, double spacing, double startextra, double lastextension, int32_t endsplice,
        int32_t hookmode, bool endhookdiffers, int32_t endhookmode, double farcoord, bool quarterextent,
        bool salink)>;
    using Stockpieces = std::function<void(
        double spacing, bool labelflag, double pieceangle, double basex, double basey, double runangle,
        int32_t callno, double scale, double x1, double y1, double x2, double y2, double runlength,
        double stocklength, double runlap, double fullpieces, double lastpiece, double sizenumber,
        double diameter, int16_t unusedflag, std::vector<datafiles::Barline>& unusedlines, bool nodraw,
        bool salink)>;
    Runcallout runcallout;
    Stockpieces stockpieces;
    Takeoffdrawers();
};

Takeoffdrawers& takeoffdrawers();

}  // namespace cad
