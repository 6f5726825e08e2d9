#pragma once
// The arithmetic of stretching a drawn structure by a drag from a base to a
// displacement point (drawing units): which function parameters hold the
// structure's extents, and the new extent and origin of a rectangle or the
// new diameter of a circle. A change that would leave an extent of 0 or
// less, or one beyond a length's range, changes nothing.
#include <array>
#include <cstdint>
#include <string>

namespace cad {

// The parameters (from 1; 0 for none) holding the horizontal and vertical
// extents of a structure of the code (trimmed, any case), as it was drawn
// with the point mode drawnside: LINE, GRID and GRIX keep parameter 1
// along x unless drawnside is 0; CMUV always 3 along x, 1 along y; CIRC
// its diameter in 1 and no vertical; any other code none.
struct Stretchextents {
    int horizontal = 0;
    int vertical = 0;
};
Stretchextents stretchextents(const std::string& code, int16_t drawnside);

// Stretches the rectangle whose origin (lower left corner) is (x, y) and
// whose extents are inputs[extents.horizontal] and [extents.vertical]
// divided by scale. The drag is vertical when its vertical component is at
// least its horizontal one; the end farther from the drag's midpoint
// stays. Moving the origin end moves the origin so that the far end stays.
// False, with inputs, x and y untouched, when the new extent would be 0 or
// less or out of range.
bool stretchrectangle(std::array<int32_t, 50>& inputs, const Stretchextents& extents, double scale, double& x,
                      double& y, double basex, double basey, double displacementx, double displacementy);

// Stretches the circle of centre (cx, cy) whose diameter is in length
// units: it grows by twice the drag's length when the displacement point
// lies farther from the centre than the base point, else shrinks by it.
// False, with diameter untouched, when it would be 0 or less or out of
// range.
bool stretchcircle(int32_t& diameter, double scale, double cx, double cy, double basex, double basey,
                   double displacementx, double displacementy);

}  // namespace cad
