// The values a line of the portrait bar list prints with, the compact row
// of lines printed without their bending, and the rows between lines: the
// vary-group heading, a blank ruled row and the weight total of a size.
#include <cmath>
#include <string>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/weights/linetotals.h"
#include "bending/weights/weights.h"
#include "functioncodes/engine/varygroupheadings.h"
#include "printing/barlist/barlistpage.h"
#include "printing/barlist/printbarlist.h"
#include "tools/fields/linetexts.h"
#include "bending/weights/weighttotals.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

bool weightshidden() { return app::state().settings.opt134 || page().blhideweights; }

// printrowgrid takes the edges by reference and may move them for the dot and bend schedules, so
// each call starts from fresh values. Without separators only the box is drawn, which leaves room
// for text running across the columns.
void ruleline(int16_t row, bool separators) {
    double left = 0, right = 76.0;
    printrowgrid(row, left, right, separators ? -1 : 0);
}

}  // namespace

// Fills linevalues for line i. compactrow prints from them, so this must run first for the same
// line. An index below 1 or past the end leaves the values of the earlier call in place.
void Barlistprintout::portraitlinevalues(int32_t i) {
    if (i < 1 || static_cast<std::size_t>(i) >= lines.size()) return;
    const app::PrintingState& p = page();
    const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
    Linevalues& v = linevalues;
    v.mark = line.mark.raw();
    v.type = line.typ.raw();
    v.quantity = line.qty;
    v.size = app::barsizenumber(line.szgr.raw());
    v.cutlength = line.cutlen;
    v.bent = app::isblank(line.typ.raw()) ? 0 : 1;
    // Whole-inch rounding touches only the tag length. When cut lengths are asked for, a positive
    // one then replaces it unrounded; a zero one leaves the tag length standing.
    v.printedlength = app::wholeinchoption() ? app::roundinch(line.taglen) : line.taglen;
    if (p.blcutlengths && line.cutlen > 0) v.printedlength = line.cutlen;
    v.weight = bending::lineweightwithwaste(line);
    // 0.4536 turns pounds into kilograms: 100 becomes 45.36 before weightfactor is applied.
    if (app::state().core.lengthmetric) v.weight *= 0.4536;
    v.weight *= p.weightfactor;
    // Cleared before the early return, so a straight bar does not keep the dimensions of a bent
    // one before it.
    v.d.fill(0);
    if (v.bent == 0) return;
    for (std::size_t k = 1; k <= 12; ++k) v.d[k] = line.dim[k];
    // R prints in the J column (layout 2) or in the F column.
    const bool style125 = p.barliststyle == 1 || p.barliststyle == 2 || p.barliststyle == 5;
    // Outside layout 2, F gives way to a nonzero R unless both are positive in style 1, 2 or 5.
    // With F 12 and R 30, style 2 keeps 12 while style 3 shows 30; with F 0 both show 30.
    if (p.layout2) {
        if (style125 && v.d[12] > 0) v.d[8] = v.d[12];
    } else if (!(v.d[6] > 0 && v.d[12] > 0 && style125) && v.d[12] != 0) {
        v.d[6] = v.d[12];
    }
}

void Barlistprintout::compactrow(int32_t i) {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
    const Linevalues& v = linevalues;
    clearrowcells();
    rowcells[1] = app::fitnumber(v.quantity, 5);
    if (!p.dotschedule && !p.bendschedule) {
        rowcells[17] = app::fitnumber(v.weight, 6);
        if ((p.barliststyle == 2 || p.barliststyle == 3) && weightshidden()) rowcells[17].clear();
    }
    const bool accessory = bending::isaccsizeline(line);
    // An accessory line shows one summary text in place of quantity, size, length and mark; its
    // weight cell stays as set above.
    if (accessory) {
        rowcells[1].clear();
        rowcells[2] = bending::accessoryweightsummary(line, p.convertlengths, false, false);
    } else {
        std::string d1, d2, d3;
        app::sizedescriptions(line.szgr.raw(), grade, d1, d2, d3);
        rowcells[2] = app::coatingdescription(d2, line);
        const auto length = static_cast<int32_t>(v.printedlength);
        if (app::state().core.lengthmetric && p.convertlengths && app::wholeinchoption())
            rowcells[3] = app::mmtofeetinchestext(length);
        else
            rowcells[3] = app::lengthinothermode(length, p.convertlengths);
        if (settings.opt143) rowcells[3] = app::quarterfractions(rowcells[3]);
        if (p.layout2) rowcells[3] = app::blankleadinginchzero(rowcells[3]);
        // Padding and then cutting gives the mark eight characters, "A1" gaining six blanks, so
        // the field in parentheses starts at the same character on each line.
        rowcells[4] = app::leftchars(app::ltrimnulls(v.mark) + std::string(12, ' '), 8) + tools::parenfieldtext(line);
    }
    if (!fixedrow) {
        if (p.barliststyle == 3)
            cellrow = static_cast<int16_t>(std::nearbyint((p.lineonpage + 12) * 8.0 / 6.0));
        else
            cellrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
    }
    printshortrow();
    ruleline(cellrow, !accessory);
    ++p.lineonpage;
}

// Prints at the current line without advancing lineonpage, unlike compactrow, so the caller has to
// count the row.
void Barlistprintout::varygrouprow(int32_t i) {
    const app::PrintingState& p = page();
    clearrowcells();
    rowcells[2] = functioncodes::varygrouptext(lines, i) + " ";
    cellrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
    printrowcells();
    ruleline(cellrow, false);
}

void Barlistprintout::blankrow() {
    const app::PrintingState& p = page();
    clearrowcells();
    cellrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
    printrowcells();
    ruleline(cellrow, true);
}

// Prints the running weight once a size group ends. currentline must already point at the line to
// come: with runningsize "#5", another #5 line returns early, while a different size or the end of
// the list prints the row.
void Barlistprintout::sizetotalcheck() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    if (p.elevenpoint || !(p.barliststyle == 2 || p.barliststyle == 5) || !settings.opt260) return;
    if (p.layout2 || runningweight == 0 || weightshidden()) return;
    if (!app::isrebarsize(runningsize)) return;
    const bool past = currentline < 1 || static_cast<std::size_t>(currentline) >= lines.size();
    if (!past && bending::samesizeentry(lines[static_cast<std::size_t>(currentline)].szgr.view(), runningsize)) return;
    sizetotalrow();
    ++p.lineonpage;
    // Zero also marks the total as printed: a second call before more weight is added prints
    // nothing.
    runningweight = 0;
}

void Barlistprintout::sizetotalrow() {
    const app::PrintingState& p = page();
    clearrowcells();
    // Named as the group's bar ("#5" for a last line written "5").
    rowcells[16] = "Total weight for size " + app::trimnulls(bending::totalsentrysize(runningsize)) + " is ";
    rowcells[17] = app::fitnumber(runningweight, 6);
    cellrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
    printrowcells();
    ruleline(cellrow, false);
}

}  // namespace printing
