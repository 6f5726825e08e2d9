// The least forms of the bar list printout's body, weight summary, the
// header blocks of style 5, layout 2 and style 3, and the printouts it
// hands its lines to. They note each call in
// app::state().printing.barlistcalls. The body prints each printable line
// as one row of its values (quantity, size, length, mark, bend type,
// dimensions A to K, weight) under the page header and the column
// headings, page by page; the summary prints the pieces and weight totals
// and the release notes. The landscape bar list, the recut list, the check list
// and the bend-type sheet only note their calls.
#include <cmath>
#include <string>
#include <vector>

#include "app/lengths.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "bending/linecounts.h"
#include "bending/weights.h"
#include "platform/printer.h"
#include "printing/barlistpage.h"
#include "printing/fvsp.h"
#include "printing/printbarlist.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

void note(const std::string& call) { page().barlistcalls.push_back(call); }

std::string number(double value) { return app::trimnulls(app::strnumber(value)); }

double weightof(const datafiles::Barline& line) { return bending::lineweight(line) * page().weightfactor; }

}  // namespace

// The header blocks of style 5, layout 2 and style 3.
void Barlistprintout::cutsheetheader() { note("cut sheet header"); }
void Barlistprintout::dotblock() { note("dot block"); }
void Barlistprintout::layout2header() { note("layout 2 header"); }
void Barlistprintout::formheader() { note("form header"); }

// The page's header and, in a bar section, its column headings.
void Barlistprintout::startpage(bool headings) {
    note("header page" + app::strnumber(page().pagenumber + 1));
    pageheader();
    if (headings) portraitbarheadings();
}

void Barlistprintout::portraitbody() {
    app::PrintingState& p = page();
    note("body pass" + app::strnumber(pass) + " copy" + app::strnumber(copynumber) +
         (p.countingpass ? " counting" : ""));
    if (copynumber > 1 && !p.countingpass) printsurface().NewPage();
    scheduletitle = p.bendschedule ? "** BENDING SCHEDULE **" : p.dotschedule ? "**** BAR SCHEDULE ****" : title;
    p.pagelabelpending = true;
    startpage(true);
    // The note line heads the first page's rows.
    if (p.pagenumber == 0 && !app::isblank(noteline)) {
        clearrowcells();
        rowcells[2] = app::trimnulls(noteline);
        cellrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
        printrowcells();
        ++p.lineonpage;
    }
    bodyrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        int16_t row = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
        if (row + 2 > pagelength) {
            printpagelabel();
            newpageunlesscounting(p.pagenumber);
            p.pagelabelpending = true;
            startpage(true);
            row = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
        }
        const datafiles::Barline& line = lines[i];
        clearrowcells();
        rowcells[1] = number(line.qty);
        rowcells[2] = line.szgr.text();
        rowcells[3] = app::lengthinothermode(line.taglen, p.convertlengths);
        rowcells[4] = line.mark.text();
        rowcells[5] = line.typ.text();
        for (std::size_t k = 1; k <= 11; ++k)
            if (line.dim[k] != 0) rowcells[k + 5] = app::lengthinothermode(line.dim[k], p.convertlengths);
        if (!p.weightunit.empty()) rowcells[17] = number(std::round(weightof(line)));
        cellrow = row;
        printrowcells();
        double left = 0, right = 76;
        printrowgrid(row, left, right, -1);
        ++p.lineonpage;
        bodyrow = static_cast<int16_t>(row + 2);
    }
}

void Barlistprintout::weightsummary() {
    app::PrintingState& p = page();
    note("weight summary");
    int16_t row = static_cast<int16_t>(bodyrow + 2);
    if (p.bltotalspageonly || row + 6 > pagelength) {
        if (!p.bltotalspageonly) {
            printpagelabel();
            newpageunlesscounting(p.pagenumber);
        }
        p.pagelabelpending = true;
        startpage(false);
        row = p.toprows;
    }
    double pieces = 0, weight = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        pieces += bending::linepiececount(lines[i]);
        weight += weightof(lines[i]);
    }
    auto at = [](std::string text, double column, int16_t row) {
        int16_t left = 0;
        printxybarlist(text, column, row, left);
    };
    at("Total Pieces: " + number(pieces), 1, row);
    if (!p.weightunit.empty()) at("Total Weight: " + number(std::round(weight)) + " " + p.weightunit, 26, row);
    printweightrowgrid(row, 0, 76);
    row = static_cast<int16_t>(row + 3);
    for (std::size_t i = 1; i < releasenotes.size(); ++i) {
        if (app::isblank(releasenotes[i])) continue;
        at(app::trimnulls(releasenotes[i]), 1, row);
        ++row;
    }
    bodyrow = row;
}

void Barlistprintout::printbendtypesforlines(int16_t printflag, int32_t first, int32_t last,
                                             const std::string& sheettitle) {
    note("bend types" + app::strnumber(printflag) + app::strnumber(first) + app::strnumber(last) + " " +
         sheettitle);
}

void printlandscapebarlist(const std::vector<datafiles::Barline>& lines, Barlistprintout&, int16_t copies,
                           int16_t pass, const std::string&, int16_t copynumber, bool) {
    note("landscape copy" + app::strnumber(copynumber) + " of" + app::strnumber(copies) + " pass" +
         app::strnumber(pass) + " number" + app::strnumber(app::state().settings.opt037) + " lines" +
         app::strnumber(static_cast<double>(lines.size()) - 1));
}

void printrecutlist(const std::vector<datafiles::Barline>& lines, Barlistprintout&) {
    note("recut list lines" + app::strnumber(static_cast<double>(lines.size()) - 1));
}

void printchecklist(const std::vector<datafiles::Barline>& lines, bool, const std::string& releasenumber) {
    note("check list lines" + app::strnumber(static_cast<double>(lines.size()) - 1) + " release " +
         releasenumber);
}

}  // namespace printing
