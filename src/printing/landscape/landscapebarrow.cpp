// The rows of the landscape bar list that show one bar line across the
// whole page: the values of the line, the bar row with its separator (a
// blank ruled row at a size change, the vary-group heading at a group's
// start), the bar column headings, and the placing of the cells with the
// F/R column and the eighths fractions of converted metric dimensions.
#include <string>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/dimensions/dimletters.h"
#include "functioncodes/engine/varygroupheadings.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapebarlist.h"
#include "printing/landscape/landscapeprint.h"
#include "tools/fields/fbcrmarker.h"
#include "tools/fields/linetexts.h"
#include "bending/weights/weighttotals.h"

namespace printing {

namespace {

// Turns one bar line into a ruled row across the landscape page. landscapelinevalues loads the
// line into linevalues, landscapebarrow builds the texts in cells from it, and landscaperowout
// counts the row, draws it and lets barrowbreak decide on a new page. Bar, heading and vary-group
// rows share cells and markers, so one row must be drawn before the next is built. The line
// counter moves the same way whether landscapedrawing is on or off.
app::PrintingState& page() { return app::state().printing; }

bool weightshidden() { return app::state().settings.opt340 || page().blhideweights; }

}  // namespace

// Cells 1 to 17 (tenths of an inch before the landscape shift). The
// dimensions start at 8.4 + 36 - 2 + 6/12 and step 2/12 + 5.
std::array<Landscapebarlistprintout::Column, 18> Landscapebarlistprintout::landscapecolumns() {
    // Entry 0 stays zero because cell 0 has no place of its own. A ends at 42.9, F (entry 11) at
    // about 68.7 and K (entry 16) at about 94.6, short of the weight's right edge at 99.
    std::array<Column, 18> columns{};
    columns[1] = {5.0, true};
    columns[2] = {10.0, false};
    columns[3] = {24.0, true};
    columns[4] = {31.0, true};
    columns[5] = {34.0, false};
    for (int k = 1; k <= 11; ++k)
        columns[static_cast<std::size_t>(k + 5)] = {8.4 + 36.0 - 2.0 + 6.0 / 12 + (2.0 / 12 + 5.0) * (k - 1), true};
    columns[17] = {99.0, true};
    return columns;
}

std::string Landscapebarlistprintout::landscapelengthtext() const { return linevalues.lengthtext(); }

void Landscapebarlistprintout::landscapelinevalues(int32_t i) {
    // A number outside the list leaves the values of the line loaded before in place.
    if (i < 1 || i >= static_cast<int32_t>(lines.size())) return;
    const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
    Barlistprintout::Linevalues& v = linevalues;
    v.mark = line.mark.raw();
    v.type = line.typ.raw();
    v.quantity = line.qty;
    v.size = app::barsizenumber(line.szgr.raw());
    v.cutlength = line.cutlen;
    v.printedlength = app::wholeinchoption() ? app::roundinch(line.taglen) : line.taglen;
    // The cut length replaces the tag length without the whole-inch rounding; a line with no cut
    // length keeps the tag length.
    if (page().blcutlengths && line.cutlen > 0) v.printedlength = line.cutlen;
    v.bent = app::isblank(line.typ.raw()) ? 0 : 1;
    v.weight = landscapelineweight(line);
    v.d.fill(0);
    // A straight line leaves with its dimensions at zero, so nothing of an earlier bent line shows
    // in its columns.
    if (v.bent == 0) return;
    for (std::size_t k = 1; k <= 12; ++k) v.d[k] = line.dim[k];
    // R without F prints in the F column.
    if (v.d[12] > 0 && v.d[6] == 0) {
        // With F at 0 and R at 300, F becomes 300 and R 0; cell 0 then stays empty and the value
        // prints once, on the row line.
        v.d[6] = v.d[12];
        v.d[12] = 0;
    }
}

// Needs landscapelinevalues(i) to have run: quantity, mark, dimensions and weight come from
// linevalues, size and type from the line itself. The line number is not checked here.
void Landscapebarlistprintout::landscapebarrow(int32_t i) {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    const app::CoreState& core = app::state().core;
    const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
    const Barlistprintout::Linevalues& v = linevalues;

    const bool varystart = functioncodes::startsvarygroup(lines, i) && !novarymessages;
    const bool sizechanged = i > 1 && !bending::samesizeentry(line.szgr.view(), lastsizeprinted);
    // A vary-group heading goes out wherever the page stands. The blank row for a size change
    // needs an earlier bar row and is dropped at the top of a page (lineonpage 0) and on a full
    // one.
    if (varystart || (barrowprinted && p.lineonpage < rowsperpage && p.lineonpage != 0 && sizechanged))
        landscaperowout(Row::separator, i, varystart);
    else
        barrowprinted = true;

    // Cleared after the separator, because the vary-group row fills the same cells.
    cells.fill("");
    markers.fill(0);
    cells[1] = app::fitnumber(v.quantity, 5);

    std::string d1, d2, d3;
    app::sizedescriptions(line.szgr.raw(), call.grade, d1, d2, d3);
    std::string size;
    if (app::isrebarsize(line.szgr.raw()) && app::linehasmetricsize(line)) {
        if (app::sametext(d1, d2))
            size = settings.opt270 ? d1 : d1 + " SM";
        else
            size = d2;
    } else if (app::isrebarsize(line.szgr.raw()) && !app::isblank(call.grade)) {
        // With a grade for the whole list the column is headed SIZE; a blank grade falls to the
        // next rebar case, which builds the text for the SZ/GR heading.
        size = app::sizetoprinttext(d1);
        if (p.convertlengths && core.lengthmetric) {
            size = app::sizedisplaytext(d1, true);
            if (settings.opt144 && core.sizesoftmetric)
                size = "#" + app::trimnulls(app::strnumber(
                                 app::sizeasimperial(static_cast<double>(app::barsizenumber(d1)))));
        }
        size = app::coatingdescription(size, line);
    } else if (app::isrebarsize(line.szgr.raw())) {
        size = app::coatingdescription(app::sizegradetext(app::sizelabel(d1), d3), line);
    } else {
        size = app::coatingdescription(d2, line);
    }
    cells[2] = stripgradecode(size);

    cells[3] = landscapelengthtext();

    cells[4] = app::trimnulls(v.mark);
    cells[5] = app::leftchars(app::rtrimnulls(line.typ.raw()) + "   ", 3) + tools::parenfieldtext(line);

    // Inches print in two cases: metric lengths that are converted and imperial lengths that are
    // not.
    const bool imperialprinted = core.lengthmetric == p.convertlengths;
    const bool eighths = p.printeighths && settings.opt379 && core.lengthmetric && p.convertlengths;
    for (int16_t k = 1; k <= 12; ++k) {
        const int32_t dimension = v.d[static_cast<std::size_t>(k)];
        if (dimension == 0) continue;
        std::string text = app::trimnulls(app::lengthinothermode(dimension, p.convertlengths));
        text = tools::bentlinecallout(text, v.d, k, line.typ.raw());
        tools::appendfbcrmarker(text, k, line.fbcrcode, true);
        if (settings.opt143 && imperialprinted) text = app::quarterfractions(text);
        // A to K (1 to 11) go to cells 6 to 16, which puts F in cell 11; R (12) goes to cell 0.
        const std::size_t cell = k == 12 ? 0 : static_cast<std::size_t>(k) + 5;
        if (k <= 11 && eighths) markers[cell] = app::numbertextvalue(dimension, text, 1);
        cells[cell] = text;
    }

    if (!weightshidden()) cells[17] = app::fitnumber(v.weight, 6);
    landscaperowout(Row::bar, i, false);
    // Stored after the row, so that the separator test above still compares with the bar row
    // before this one.
    lastsizeprinted = line.szgr.raw();
}

void Landscapebarlistprintout::landscaperowout(Row kind, int32_t i, bool varystart) {
    app::PrintingState& p = page();
    // Counted before drawing, because the row is drawn at the line just taken. A separator uses up
    // a line like a bar.
    ++p.lineonpage;
    ++sectionrows;
    if (kind == Row::separator) {
        if (varystart)
            landscapevaryrow(i);
        else
            landscapeblankrow();
        // Leaves before the page-break rules, so that no new page parts a separator from the bar
        // row it introduces.
        return;
    }
    landscapecells();
    double left = 0, right = 100;
    printlandscaperowgrid(app::cint(landscaperow()), left, right, -1);
    barrowbreak(i);
}

void Landscapebarlistprintout::barrowbreak(int32_t i) {
    const app::PrintingState& p = page();
    const int32_t last = inspecialsection ? lastspecial : lastbent;
    if (i == last) {
        if (p.lineonpage >= rowsperpage - 5) {
            straightonnewpage = true;
            if (!inspecialsection) bentcount = 0;
        }
        return;
    }
    if (p.lineonpage >= rowsperpage - 1 || (lightbentsplit > 0 && i == lightbentsplit)) landscapepagestart();
}

void Landscapebarlistprintout::landscapecells() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    platform::Printer& s = printsurface();
    if (!app::isblank(settings.barlistfontname)) s.setFontName(app::trimnulls(settings.barlistfontname));
    s.setFontSize(landscapefontsize());
    const auto columns = landscapecolumns();
    const double row = landscaperow();
    const int16_t draw = p.landscapedrawing ? -1 : 0;
    for (std::size_t c = 1; c <= 17; ++c) {
        p.dimensioncell = c >= 6 && c <= 16;
        p.dimensionmarker = 0;
        if (cells[c].empty()) continue;
        double position = columns[c].position;
        // A wide size starts at 8.25 instead of 10, away from the length; a wide mark ends at
        // 32.75 instead of 31, still left of the type at 34.
        if (c == 2 && s.TextWidth(cells[c]) > 720) position -= 1.75;
        if (c == 4 && s.TextWidth(cells[c]) > 720) position += 1.75;
        if (markers[c] > 0 && p.landscapedrawing && p.dimensioncell && p.printeighths &&
            cells[c].find_first_not_of('-') != std::string::npos)
            p.dimensionmarker = markers[c];
        int16_t right = columns[c].right ? -1 : 0;
        // F and R together: F a little above the row line, R below it.
        if (c == 11 && cells[11].find('F') == std::string::npos && !app::isblank(cells[11]) &&
            !app::isblank(cells[0])) {
            printxyshifted(draw, cells[11], position, row - 0.6, right);
            // The marker belongs to F and would otherwise still be set while R is drawn.
            p.dimensionmarker = 0;
            right = -1;
            printxyshifted(draw, cells[0], position, row + 0.4, right);
        } else {
            printxyshifted(draw, cells[c], position, row, right);
        }
    }
    // Both values sit in the shared printing state and would carry over to the next text printed.
    p.dimensioncell = false;
    p.dimensionmarker = 0;
}

void Landscapebarlistprintout::landscapebarheadings() {
    const app::PrintingState& p = page();
    cells.fill("");
    markers.fill(0);
    cells[1] = "QTY";
    cells[2] = app::isblank(call.grade) ? "SZ/GR" : "SIZE";
    cells[3] = p.blcutlengths ? "CUTLEN" : "LENGTH";
    cells[4] = "MARK";
    cells[5] = "TYP";
    for (int k = 1; k <= 11; ++k) cells[static_cast<std::size_t>(k + 5)] = bending::dimletter(k) + "   ";
    // Replaces the plain F from the loop, since R prints in this column too.
    cells[11] = "F/R  ";
    if (!weightshidden()) cells[17] = p.weightunit;
    landscapecells();
    double left = 0, right = 100;
    printlandscaperowgrid(app::cint(landscaperow()), left, right, -1);
}

void Landscapebarlistprintout::landscapevaryrow(int32_t i) {
    cells.fill("");
    markers.fill(0);
    cells[2] = functioncodes::varygrouptext(lines, i) + " ";
    landscapecells();
    double left = 0, right = 100;
    printlandscaperowgrid(app::cint(landscaperow()), left, right, 0);
}

void Landscapebarlistprintout::landscapeblankrow() {
    double left = 0, right = 100;
    printlandscaperowgrid(app::cint(landscaperow()), left, right, -1);
}

}  // namespace printing
