/*
 * Scans a bar list for recut data, stopping at the first line that has some, and draws an outlined
 * box at a print row.
 */
#include "datafiles/jobfiles/recutrowbox.h"

#include <vector>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "bending/marks/linecompare.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "printing/core/fvsp.h"

namespace datafiles {

bool barlisthasrecutlines(const std::string& name) {
    std::vector<Barline> lines;
    readbarlistlines(name, lines, false);
    for (int32_t i = 1; i <= app::ubound(lines); ++i)
        if (bending::linehasrecutdata(lines[i])) return true;
    return false;
}

void printrowline(bool placement, int16_t& row, double& left, double& right, bool unused) {
    constexpr double rowtwips = 240.0;
    constexpr double columntwips = 144.0;
    const double t = row * rowtwips;
    // Both placements make a box 480 twips high. Row 10 gives t = 2400, so the box runs from 2280
    // to 2760 with placement and from 2364 to 2844 without.
    const double top = placement ? t - 120.0 : t - 36.0;
    const double bottom = placement ? t + 360.0 : t + 444.0;
    platform::Printer& preview = printing::printsurface();
    preview.setPenWidth(1);
    // An outline only: the rows inside stay readable.
    preview.setBrushStyle(platform::brushTransparent);
    preview.DrawRectangle(left * columntwips, top, right * columntwips, bottom);
}

}  // namespace datafiles
