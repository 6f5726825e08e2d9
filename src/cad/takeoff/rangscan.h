#pragma once
// The scan of one range position: where a scan line across the structure
// entity's box crosses the structure. The line is drawn for a moment, the
// CAD program asked for its crossings and the line deleted again; while
// their number is odd (the line ran through a vertex or along an edge)
// the line is moved a tenth of a drawing unit to either side and asked
// again, up to five times.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/drawing/automation/cadautomation.h"
#include "printing/core/printfont.h"

namespace cad {

// The crossings of a position: x, y and the opening flag (-1 on an
// opening's edge, 0 on the outline), row k at index k - 1, in order along
// the run; rows 2i-1 and 2i bound run i.
using Crossingrows = std::vector<std::array<double, 3>>;

// Scans the structure along (x1, y1)-(x2, y2) for direction 1 (horizontal,
// ordered by x) or 2 (vertical, ordered by y), leaving the line where the
// last attempt put it. Returns the even count of crossings; crossings is
// made anew only when there are some. A line the drawing refuses gives 0,
// as does a refused crossings request.
int16_t rangscan(const platform::automation::Entity& structure, int16_t directionindex, double& x1, double& y1,
                 double& x2, double& y2, Crossingrows& crossings);

// Sorts the rows by the column (from 1), smallest first: a selection sort
// that swaps whole rows, so rows of equal key need not keep their order.
// A column the rows do not have leaves them as they are.
template <class Rows>
void sortrowsbycolumn(int column, Rows& rows) {
    const std::size_t n = rows.size();
    if (n == 0 || column < 1 || static_cast<std::size_t>(column) > rows[0].size()) return;
    const std::size_t c = static_cast<std::size_t>(column) - 1;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::size_t m = i;
        for (std::size_t j = i + 1; j < n; ++j)
            if (rows[j][c] < rows[m][c]) m = j;
        for (std::size_t k = 0; k < rows[i].size(); ++k) printing::swapdoubles(rows[i][k], rows[m][k]);
    }
}

}  // namespace cad
