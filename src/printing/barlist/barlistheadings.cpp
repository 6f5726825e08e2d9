// The column headings of the portrait bar list: the bar headings at the top
// of every page of a bar section or of the unit price listing, and the
// short headings over mesh and accessory rows. Each heading stands in the
// cell of the values below it.
#include <string>

#include "app/state/state.h"
#include "bending/dimensions/dimletters.h"
#include "printing/barlist/barlistpage.h"
#include "printing/barlist/printbarlist.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

void ruleheadings(int16_t row) {
    double left = 0, right = 76.0;
    printrowgrid(row, left, right, -1);
}

}  // namespace

void Barlistprintout::portraitbarheadings() {
    app::PrintingState& p = page();
    // Style 3 prints on a form that carries its own headings.
    if (p.barliststyle == 3 && !p.elevenpoint) return;
    clearrowcells();
    if (p.elevenpoint) {
        rowcells[1] = "Ord Qty";
        rowcells[2] = "Ship Qty";
        rowcells[3] = std::string(20, ' ') + "Description";
        rowcells[7] = "Total Qty";
        rowcells[8] = "Price By";
        rowcells[9] = "Ext Amt";
    } else {
        const bool metricjob = app::state().core.lengthmetric;
        rowcells[1] = "QTY";
        rowcells[2] = "SZ/GR";
        if (p.barliststyle == 5 && app::state().settings.opt410)
            rowcells[0] = metricjob == p.convertlengths ? "MM" : "FT-IN";
        rowcells[3] = p.blcutlengths ? "CUTLN" : "LNGTH";
        rowcells[4] = "MARK";
        rowcells[5] = "TYP";
        if (!p.dotschedule && !p.bendschedule) rowcells[17] = p.weightunit;
        for (int k = 1; k <= 11; ++k) rowcells[static_cast<std::size_t>(k + 5)] = bending::dimletter(k) + "   ";
        // The F column carries R too.
        rowcells[11] = "F/R  ";
        if (p.layout2) {
            rowcells[1] = "NO.";
            rowcells[2] = "SZ";
            rowcells[3] = !metricjob && p.convertlengths ? "MM" : "Length";
            rowcells[4] = "Mark";
            rowcells[5] = "Typ";
            rowcells[17].clear();
            for (int k = 1; k <= 11; ++k) rowcells[static_cast<std::size_t>(k + 5)] = bending::dimletter(k) + "   ";
            // Layout 2 shows R in the J column.
            rowcells[13] = "J/R  ";
        }
    }
    cellrow = p.toprows;
    if (p.barliststyle == 5 && p.pagenumber == 0) {
        // The first page's header block is deeper.
        p.lineonpage = 2;
        cellrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
        p.lineonpage = 3;
    }
    printrowcells();
    ruleheadings(cellrow);
}

void Barlistprintout::shortheadings() {
    const app::PrintingState& p = page();
    clearrowcells();
    rowcells[1] = "QTY";
    rowcells[2] = "SZ/GR";
    rowcells[3] = "LNGTH";
    rowcells[4] = "MARK";
    if (!p.dotschedule && !p.bendschedule) rowcells[17] = p.weightunit;
    cellrow = p.toprows;
    printrowcells();
    ruleheadings(cellrow);
}

}  // namespace printing
