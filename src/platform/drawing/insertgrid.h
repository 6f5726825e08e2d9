#pragma once
// A multiple insert's rows and columns (an insert with a column count 70,
// a row count 71 and their spacings 44 and 45, kept as read): its copies
// stand along its turned X and Y axes in its plane, the spacing unscaled
// by the block's scales, as other programs draw them.
#include <cstddef>

#include "platform/drawing/drawing.h"

namespace platform {

struct InsertGrid {
    int columns = 1, rows = 1;
    double columnspacing = 0, rowspacing = 0;
    bool many() const { return columns > 1 || rows > 1; }
};

// Copies past this many are not drawn: a grid written far larger than
// anyone draws would otherwise take the window's memory.
inline constexpr std::size_t mostgridcopies = 65536;

// The insert's grid (one copy where it has none).
InsertGrid insertgrid(const Entity& e);

// The copy's offset from the first, in the drawing's coordinates.
Point3 gridoffset(const Entity& e, const InsertGrid& g, int column, int row);

}  // namespace platform
