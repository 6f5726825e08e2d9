// The body of the bent-first placing list. Every distinct bent mark and
// size is one picture cell (half-size bend picture, mark, total quantity)
// in a grid of three columns under the location table; the grid fills its
// columns top to bottom and its last cell ends the page. Straight bars of
// one size and length are merged into one row of a narrow table at the
// right, marked STOCK or CRITICAL from the note.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/weighttotals.h"
#include "geometry/barlineshapefields.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "printing/pictures/bendpictureprint.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/detailinglist/detailinglisttexts.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

namespace {

constexpr double celltextsize = 7.2;

// One size however it was written: "5" is the bar "#5".
bool samesize(const std::string& a, const std::string& b) { return bending::samesizeentry(a, b); }

bool samebar(const datafiles::Barline& a, const datafiles::Barline& b) {
    return app::sametext(a.mark.raw(), b.mark.raw()) && samesize(a.szgr.raw(), b.szgr.raw());
}

// Two blanks at the top left set the layout's font again.
void layoutfont() {
    printfontcourier();
    std::string blanks = "  ";
    int16_t left = 0;
    dlprintxy(blanks, 1, 1, left);
}

}  // namespace

void Detailinglistprintout::startpicturecells() {
    app::PrintingState& p = app::state().printing;
    // A long location table leaves at least one cell a column.
    cellspercolumn = std::max<int32_t>(
        1, 7 - static_cast<int32_t>(std::floor((lastlocationrow - 5) * 0.25 / 0.65 + 0.99)));
    p.dlrow = blockheadrow + (7 - cellspercolumn) * 0.65 * 8;
    if (rowfields.size() < 5) rowfields.resize(5);
    const std::vector<std::string> kept(rowfields.begin() + 1, rowfields.begin() + 5);
    runstep(&Detailinglistprintout::printcolumnheadings);
    --p.dlrowcount;
    if (rowfields.size() < 5) rowfields.resize(5);
    std::copy(kept.begin(), kept.end(), rowfields.begin() + 1);
    cellsstarted = true;
}

void Detailinglistprintout::bentfirstcells() {
    app::PrintingState& p = app::state().printing;
    datafiles::Barline& line = printlines.at(static_cast<std::size_t>(lineindex));
    p.dlrow = blockheadrow;
    // A mark and size shown once, on any page, is not shown again.
    for (int32_t k = 1; k <= bentmarkcount; ++k) {
        const auto& entry = bentmarks[static_cast<std::size_t>(k)];
        if (app::sametext(entry[1], line.mark.raw()) && samesize(entry[3], line.szgr.raw())) return;
    }
    if (!cellsstarted) startpicturecells();
    if (rowfields.size() < 5) rowfields.resize(5);

    if (!bending::linehasbend(line)) {
        ++blockrowoffset;
        const std::string note = app::trimnulls(line.comment.raw());
        for (std::size_t j = static_cast<std::size_t>(lineindex) + 1; j < printlines.size(); ++j) {
            datafiles::Barline& later = printlines[j];
            if (bending::linehasbend(later) || !samesize(later.szgr.raw(), line.szgr.raw()) ||
                later.taglen != line.taglen)
                continue;
            line.qty += later.qty;
            later.qty = 0;
        }
        rowfields[1] = app::fitnumber(line.qty, 5);
        rowfields[0] = note.find("STK") != std::string::npos  ? "STOCK"
                       : note.find("CR") != std::string::npos ? "CRITICAL"
                                                              : "";
        rowfields[3] = app::quarterfractions(app::lengthtotext(line.taglen));
        rowfields[2] = app::trimnulls(line.szgr.raw());
        rowat = blockheadrow + 2 * blockrowoffset;
        printrowfields();
        int16_t inner = app::linematerialindex(line) ? -1 : 0;
        dlbox(2, rowat, 73.5, p.dlrightcolumn, inner);
        nextrow();
        return;
    }

    // The cell counts every line of this mark and size in the list.
    ++bentmarkcount;
    bentmarks.resize(static_cast<std::size_t>(bentmarkcount) + 1);
    auto& entry = bentmarks[static_cast<std::size_t>(bentmarkcount)];
    entry = {"", line.mark.raw(), "", ""};
    double total = 0;
    for (std::size_t j = 1; j < printlines.size(); ++j) {
        if (!samebar(printlines[j], line)) continue;
        total += printlines[j].qty;
        entry[2] = app::trimnulls(app::numbertext(total));
        entry[3] = printlines[j].szgr.raw();
    }

    ++cellcount;
    if (cellcount <= cellspercolumn) {
        cellcolumn = 1;
        cellrow = cellcount;
    } else if (cellcount <= 2 * cellspercolumn) {
        cellcolumn = 2;
        cellrow = cellcount - cellspercolumn;
    } else {
        cellcolumn = 3;
        cellrow = cellcount - 2 * cellspercolumn;
    }
    const double x = app::roundhalfeven((cellcolumn * 2.4 - 1.4) * 1440);
    const double y = app::roundhalfeven(((cellrow - 1 + 7 - cellspercolumn) * 0.65 + 2.8) * 1440);

    // A picture that cannot be drawn leaves the cell without it.
    platform::skipfailure([&line, x, y] {
        bending::Dimvalues dims{};
        bending::dimstoarray(line, dims, true);
        geometry::Shapefields fields;
        std::string typetext;
        geometry::Picturelabels labels, unused;
        geometry::barlinetoshapefields(app::state().core.lengthimperial, 1, "", dims, line, fields, typetext, labels,
                                       unused);
        printbendpicture(labels, static_cast<int32_t>(x) + 72, static_cast<int32_t>(y), 0.5, 0);
    });

    platform::Printer& s = printsurface();
    layoutfont();
    s.setFontSize(celltextsize);
    const double textcolumn = (x - 1440) * 10 / 1440 + 0.5;
    const double textrow = y * 10 / 1440 + 3;
    printxy144("  ", textcolumn, textrow);
    int16_t inner = -1;
    dlbox(3, y * 8 / 1440, (x - 1440) * 10 / 1440, cellcolumn * 24, inner);
    s.setFontItalic(true);
    printxy144(reprefixtext(line, rowfields[4]), textcolumn, textrow);

    // The quantity ends near the same place whatever its digits.
    rowfields[1] = app::trimnulls(entry[2]);
    const double quantity = app::val(rowfields[1]);
    const double edge = (x - 1440) * 10 / 1440;
    if (quantity > 999)
        printxy144(app::formatvalue(rowfields[1], "####"), edge + 7, textrow);
    else if (quantity > 99)
        printxy144(app::formatvalue(rowfields[1], "###"), edge + 8, textrow);
    else
        printxy144(app::formatvalue(rowfields[1], "###"), edge + 9, textrow);
    layoutfont();

    if (cellcolumn == 3 && cellrow == cellspercolumn) {
        // The grid is full: the next line begins a page, its header and a
        // new grid.
        bentfirstnewpage = true;
        dlendpage();
        cellcount = 0;
        cellsstarted = false;
        p.dlrow = blockheadrow;
    }
}

}  // namespace printing
