#pragma once
// Drawing one bar line in the drawing, and the callout command over a
// range of lines. The drawings asked for are recorded for the drawing side.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

struct Bardrawings {
    struct Drawn {
        std::string geometry;
        int32_t callno = 0;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    std::vector<Drawn> bars;                       // drawbarview
    std::vector<std::pair<int32_t, int32_t>> deleted;    // deletecalloutsfromdrawingforlines
    std::vector<std::pair<int32_t, int32_t>> callouts;   // drawcalloutforlines
};
Bardrawings& bardrawings();

// The line's bend geometry string for drawing, in millimetres, without its
// end mark and check field (kept by three-dimensional types); empty or 5
// characters or fewer when the bend type cannot be drawn.
void barbendstring(const datafiles::Barline& line, std::string& geometry);
// Draws the bar from its geometry string at the insertion point, aligned
// towards the rotation point, as the callout of the line's call number.
void drawbarview(const std::string& geometry, const datafiles::Barline& line, double x1, double y1, double x2,
                 double y2);
// Removes the callout objects of lines first to last from the drawing.
void deletecalloutsfromdrawingforlines(int32_t first, int32_t last, bool textcalloutonly, bool alsotextparameters,
                                       bool donotdeletemainstructure, bool donoteraseleader);
// Draws the callout of lines first to last.
void drawcalloutforlines(int32_t first, int32_t last);

}  // namespace cad
