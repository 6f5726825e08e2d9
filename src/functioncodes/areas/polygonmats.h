#pragma once
// OCTA and HEXA: a mat of straight bars both ways over a regular octagon or
// hexagon, with bent bars along its edges.
#include <cstdint>

#include "datafiles/records/records.h"

namespace functioncodes {

// The inputs of an OCTA or HEXA line. The figure is given by its corner
// radius, its side or its width across two parallel sides.
struct Polygonmatinputs {
    double radius = 0;       // 1, centre to corner
    double side = 0;         // 2
    double clearance = 0;    // 3, at every side
    double spacing = 0;      // 4
    int32_t stock = 0;       // 5
    double lap = 0;          // 6
    int32_t matlayers = 0;   // 7
    int32_t edgesize = 0;    // 8, 0 for no edge bars
    int32_t edgelayers = 0;  // 9
    double edgelap = 0;      // 10
    double width = 0;        // 11, out to out
    bool centrebar = false;  // 13 (OCTA): a bar on each centre line
};

// Inputs 1 to 11 of a HEXA line.
Polygonmatinputs hexaparametersget(const datafiles::Barline& line);
// Inputs 1 to 11 of an OCTA line and its centre-bar flag (input 13 of 1).
Polygonmatinputs octaparametersget(const datafiles::Barline& line);

// Writes the description of a mat-bar line at that distance from the
// centre line: "2-00 off of center", or at the centre "spa12"" and where
// the first bar is, with the lap part " Lap 30"" (and " w/above" unless
// the line holds the full stock bars) when a run takes more than one bar;
// shortened to fit the 30-character comment. Nothing for a quantity or a
// length that is not positive.
void matrundesctext(datafiles::Barline& line, double position, int32_t fullbars, int32_t remaindercount,
                    double lap, double spacing, bool centrebar, int32_t edgelayers, bool fullstock,
                    int32_t quantity, int32_t length);

}  // namespace functioncodes
