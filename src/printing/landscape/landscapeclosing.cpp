// The rows of the landscape bar list besides the bar rows: the mesh and
// accessory section with its heading row, the free-text rows of the
// release notes (with the FAB DATE prefix) and of the "Report Printed"
// stamp with the received-by text; and the weight totals behind the
// summary of page 1 with the note line under it.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/lengths/barlistextremes.h"
#include "bending/weights/linetotals.h"
#include "bending/weights/stockweights.h"
#include "bending/weights/weights.h"
#include "platform/files/clock.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapebarlist.h"
#include "printing/landscape/landscapeprint.h"
#include "printing/landscape/receivedby.h"
#include "printing/shoplists/scrapweights.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

// Prints the landscape rows that are not bar rows and works out the weights shown on page 1. The
// row builders fill the shared cells and draw them through landscapetextcells, which copes with
// long and multi-line texts. A row here prints at the current line and the counter moves on
// afterwards, unlike a bar row, which counts first. landscapeweighttotals must run before
// landscapetotalnote, which reads the mesh total and the accessories flag it leaves behind.
app::PrintingState& page() { return app::state().printing; }

bool weightshidden() { return app::state().settings.opt340 || page().blhideweights; }

}  // namespace

void Landscapebarlistprintout::landscapemeshsection() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    if (anymesh) {
        landscapemeshheadings();
        ++p.lineonpage;
    }
    // Goes through the whole list, as mesh and accessory lines may stand anywhere among the bars;
    // lines of a rebar size are passed over.
    for (int32_t i = 1; i < static_cast<int32_t>(lines.size()); ++i) {
        datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        if (!isaccessoryormaterialline(line) || app::isrebarsize(line.szgr.raw())) continue;
        if (p.lineonpage > rowsperpage) landscapepagestart();
        // Changes the line in the printout's own list, not a copy, and must come before the row
        // reads its values.
        if (settings.opt395 && bending::isaccessorymaterial(line)) bending::makeaccessoryline(line);
        landscapemeshrow(i);
        ++p.lineonpage;
    }
}

void Landscapebarlistprintout::landscapemeshheadings() {
    cells.fill("");
    markers.fill(0);
    cells[1] = "QTY";
    cells[2] = "MESH";
    cells[3] = "LENGTH";
    cells[4] = "MARK";
    if (!weightshidden()) cells[17] = page().weightunit;
    landscapecells();
    double left = 0, right = 100;
    printlandscaperowgrid(app::cint(landscaperow()), left, right, -1);
}

void Landscapebarlistprintout::landscapemeshrow(int32_t i) {
    const app::PrintingState& p = page();
    const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
    landscapelinevalues(i);
    cells.fill("");
    markers.fill(0);
    cells[1] = app::fitnumber(linevalues.quantity, 5);
    // A zero weight leaves the cell empty instead of printing a 0.
    if (linevalues.weight != 0 && !weightshidden()) cells[17] = app::fitnumber(linevalues.weight, 6);
    double left = 0, right = 100;
    if (bending::isaccsizeline(line)) {
        // The summary text stands in for quantity, length and mark, so the quantity set above is
        // taken out again; the weight stays.
        cells[1].clear();
        cells[2] = bending::accessoryweightsummary(line, p.convertlengths, false, false);
        landscapetextcells();
        printlandscaperowgrid(app::cint(landscaperow()), left, right, 0);
        return;
    }
    std::string d1, d2, d3;
    app::sizedescriptions(line.szgr.raw(), call.grade, d1, d2, d3);
    cells[2] = stripgradecode(app::coatingdescription(d2, line));
    cells[3] = landscapelengthtext();
    cells[4] = app::trimnulls(line.mark.raw()) + tools::parenfieldtext(line);
    landscapetextcells();
    printlandscaperowgrid(app::cint(landscaperow()), left, right, -1);
}

void Landscapebarlistprintout::landscapetextcells() {
    const app::PrintingState& p = page();
    auto columns = landscapecolumns();
    // A long text starts further left. Nine characters start at 7 instead of 10; ten or more start
    // at 7 beside a length and at 6 without one.
    if (cells[2].size() > 8) {
        if (!app::isblank(cells[3]))
            columns[2].position -= 3.0;
        else
            columns[2].position -= cells[2].size() > 9 ? 4.0 : 3.0;
    }
    const int16_t draw = p.landscapedrawing ? -1 : 0;
    const double row = landscaperow();
    // A text of several lines (CR LF between them) prints a line at a time,
    // a font's height apart.
    const double step = std::max(1.0, landscapefontsize() * 1.2 / 9);
    for (std::size_t c = 1; c <= 17; ++c) {
        if (app::isblank(cells[c])) continue;
        const std::string& text = cells[c];
        double at = row;
        std::size_t from = 0;
        for (;;) {
            const std::size_t end = text.find("\r\n", from);
            std::string part = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
            int16_t right = columns[c].right ? -1 : 0;
            // An empty part draws nothing but still moves down a step, so a blank line inside the
            // text is kept.
            if (!part.empty()) printxyshifted(draw, part, columns[c].position, at, right);
            if (end == std::string::npos) break;
            from = end + 2;
            at += step;
        }
    }
}

// Leaves lineonpage alone: the caller counts the row, and the further lines of a multi-line text
// are not counted here.
void Landscapebarlistprintout::landscapetextrow(const std::string& text) {
    cells.fill("");
    markers.fill(0);
    cells[2] = text;
    landscapetextcells();
    double left = 0, right = 100;
    printlandscaperowgrid(app::cint(landscaperow()), left, right, 0);
}

void Landscapebarlistprintout::landscapenotesblock() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    if (settings.opt576) return;
    const bool fabdate = settings.opt305 == 20;
    int32_t count = lastnote;
    if (count <= 0) {
        // Without notes there is still one row to print when the FAB DATE prefix is wanted;
        // otherwise the block takes no lines at all.
        if (!fabdate) return;
        count = 1;
    }
    // A working copy with entry 0 unused, so the prefix below does not reach the release notes of
    // the printout. It changes the text of row 1 and not the number of rows, which keeps both
    // passes in step.
    std::vector<std::string> notes(static_cast<std::size_t>(count) + 1);
    for (int32_t k = 1; k <= count; ++k) notes[static_cast<std::size_t>(k)] = call.releasenotes[static_cast<std::size_t>(k)];
    // The prefix goes on the printed row only: each copy shows it once.
    if (fabdate && p.landscapedrawing)
        notes[1] = "FAB DATE: " + app::trimnulls(call.release.datetofab.raw()) + "  " + notes[1];
    // Three notes take one row joined, with nothing put between them, or three rows apart. With
    // the blank line at the end that is 2 or 4 lines.
    if (settings.opt250) {
        std::string joined;
        for (int32_t k = 1; k <= count; ++k) joined += notes[static_cast<std::size_t>(k)];
        landscapetextrow(joined);
        ++p.lineonpage;
    } else {
        for (int32_t k = 1; k <= count; ++k) {
            landscapetextrow(notes[static_cast<std::size_t>(k)]);
            ++p.lineonpage;
        }
    }
    ++p.lineonpage;
}

void Landscapebarlistprintout::landscapestamp() {
    const app::SettingsState& settings = app::state().settings;
    if (!settings.opt071) return;
    int32_t extra = 0;
    const std::string text = receivedbyblock(extra);
    // Kept for the caller, because the row printed below counts no lines itself.
    receivedbylines = extra;
    // "Saturday, Dec 12 2026 10:00 AM"; the date alone drops the time.
    std::string now = app::dbdatetext(platform::clock().now());
    // The nine characters are the blank and the eight of "10:00 AM", which leaves "Saturday, Dec
    // 12 2026".
    if (settings.opt529 && now.size() > 9) now = now.substr(0, now.size() - 9);
    const std::string stamp = "Report Printed " + now;
    // The stamp follows the received-by text in the same string, so with a text of several lines
    // it lands on the last of them.
    landscapetextrow(text + std::string(settings.opt139 ? 10 : 12, ' ') + stamp);
}

void Landscapebarlistprintout::landscapeweighttotals() {
    app::State& s = app::state();
    app::PrintingState& p = s.printing;
    const app::SettingsState& settings = s.settings;
    // Both passes come through here, so the totals are emptied first; otherwise the second pass
    // would add to the first.
    totals.erase();
    stocktotals.erase();
    // Closer columns when the stock totals are worked out as well.
    columnstep = settings.opt545 ? 17 : 23;
    if (settings.opt535) {
        // Estimating mode gives the coating split; the modes and flags go
        // back as they were.
        const bool barlisting = s.core.modebarlisting, estimating = s.core.modeestimating;
        const int16_t flag1 = p.reportmodeflag1, flag3 = p.reportmodeflag3;
        // Modes and flags are shared program state. A return added between here and the restoring
        // lines would leave the program in estimating mode.
        s.core.modebarlisting = false;
        s.core.modeestimating = true;
        p.reportmodeflag1 = p.reportmodeflag3 = 1;
        bending::weighttotalsbundled(lines, totals, false);
        if (settings.opt545) bending::weighttotalsbundled(lines, stocktotals, true);
        p.reportmodeflag1 = flag1;
        p.reportmodeflag3 = flag3;
        s.core.modebarlisting = barlisting;
        s.core.modeestimating = estimating;
    } else {
        if (settings.opt534)
            bending::weighttotalsall(lines, totals, true);
        else
            bending::weighttotalsbundled(lines, totals, false);
        if (settings.opt545) bending::weighttotalsbundled(lines, stocktotals, true);
    }

    // The mesh lines' own weight, cut to whole units, for the Mesh Total
    // row and the note under the summary.
    meshweighttotal = 0;
    if (settings.opt463) {
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (app::ismeshline(lines[i])) meshweighttotal += bending::lineweight(lines[i]);
        // Cut after adding up: two lines of 10.6 give 21.2 and then 21, where cutting them singly
        // would give 20.
        if (meshweighttotal > 0) meshweighttotal = std::trunc(meshweighttotal);
    }
    accessoriesincluded = false;
    if (settings.opt338 && totals.items() > 0) {
        bending::Weighttotalsarray full;
        bending::weighttotalsall(lines, full, false);
        const int32_t n = totals.grandtotal();
        // A reference into totals, so the assignment below changes the grand total that the
        // summary prints.
        double& total = totals(n, bending::Weighttotalsarray::allclasses, bending::Weighttotalsarray::weight, 1, 1);
        const double all = full.items() >= n
                               ? full(n, bending::Weighttotalsarray::allclasses, bending::Weighttotalsarray::weight, 1, 1)
                               : 0;
        if (total < all) {
            // Tested before the total is raised. With a total of 1000, a full weight of 1250 and
            // mesh of 200, 50 is left for accessories and the flag is set; with mesh of 250
            // nothing is left and it stays off. The total becomes 1250 in both cases.
            accessoriesincluded = all - total - meshweighttotal > 0;
            total = all;
        }
    }
    if (p.landscapedrawing) {
        // Scrap comes last, on top of the raised total, and in the drawing pass alone.
        addscraptoweights(totals);
        if (settings.opt545) addscraptoweights(stocktotals);
    }
}

void Landscapebarlistprintout::landscapetotalnote() {
    app::PrintingState& p = page();
    const app::State& s = app::state();
    // Together with the 3 added at the end, the summary row moves on by 2, the same as lineonpage.
    summaryrow -= 1;
    ++p.lineonpage;
    double left = 0, right = 100;
    printlandscaperowgrid(app::cint(landscaperow()), left, right, 0);
    std::string note;
    if (!s.settings.opt535) {
        // Accessories alone give the first note, mesh alone the last, both together the middle
        // one. Under opt535 the note stays empty and just the bar length text prints.
        if (accessoriesincluded) note = "Note: Accessories line(s) are included in Total Weight.    ";
        if (meshweighttotal > 0)
            note = accessoriesincluded ? "Note: Mesh & Accessories line(s) are included in Total Weight.    "
                                       : "Note: Mesh line(s) are included in Total Weight.    ";
    }
    const std::string jobfield = call.job.Jobnumber.raw();
    const bool softmetric = s.core.lengthmetric && s.core.sizesoftmetric;
    const std::string longbar = s.settings.opt144 && p.convertlengths && softmetric
                                    ? bending::longbarcheck(lines, true, true, jobfield, true)
                                    : bending::longestbar(lines, jobfield, true);
    std::string text = longbar + note;
    int16_t align = -1;
    // Right-aligned at 99, so a longer text grows to the left.
    printxyshifted(p.landscapedrawing ? -1 : 0, text, 99.0, landscaperow(), align);
    summaryrow += 3;
    ++p.lineonpage;
}

}  // namespace printing
