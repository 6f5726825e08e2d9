// The least forms of the bar list printout's page header, body, weight
// summary and the printouts it hands its lines to. They note each call in
// app::state().printing.barlistcalls. The body prints each printable line
// as one boxed row of its values in order (quantity, size, length, mark,
// bend type, dimensions A to K, weight) under the job and release header,
// page by page; the summary prints the pieces and weight totals and the
// release notes. The landscape bar list, the recut list, the check list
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

// Columns of the row: the right edge of right-aligned cells, the left edge
// of the others (style 1's rules stand between them).
struct Cell {
    double column;
    bool right;
    bool dimension;
};
std::vector<Cell> rowcells() {
    std::vector<Cell> cells = {{3.3, true, false}, {10.8, true, false}, {16.3, true, false}, {17, false, false},
                               {23.5, false, false}};
    for (int k = 0; k < 11; ++k) cells.push_back({31.0 + 4 * k, true, true});
    cells.push_back({75.8, true, false});
    return cells;
}

void printrow(const std::vector<std::string>& texts, int16_t row, bool rules) {
    const std::vector<Cell> cells = rowcells();
    for (std::size_t k = 0; k < texts.size() && k < cells.size(); ++k) {
        if (app::isblank(texts[k])) continue;
        std::string text = texts[k];
        int16_t right = cells[k].right ? -1 : 0;
        page().dimensioncell = cells[k].dimension;
        printxybarlist(text, cells[k].column, row, right);
    }
    page().dimensioncell = false;
    double left = 0, right = 76;
    printrowgrid(row, left, right, rules ? -1 : 0);
}

double weightof(const datafiles::Barline& line) { return bending::lineweight(line) * page().weightfactor; }

}  // namespace

void Barlistprintout::pageheader() {
    const app::PrintingState& p = page();
    note("header page" + app::strnumber(p.pagenumber + 1));
    auto at = [](std::string text, double column, double row) {
        int16_t left = 0;
        printxybarlist(text, column, row, left);
    };
    if (p.toprows >= 13) {
        at("Job: " + app::trimnulls(jobnumber) + "   " + app::trimnulls(jobname), 1, 2);
        at("Customer: " + app::trimnulls(customer), 1, 3.4);
        at("Release: " + app::trimnulls(releasenumber) + "   " + app::trimnulls(materialusage), 1, 4.8);
        at("Date: " + p.barlistdate, 1, 6.2);
        if (!app::isblank(title)) at(title, 30, 2);
        if (p.pagenumber == 0 && !app::isblank(noteline)) at(noteline, 1, 8.6);
    } else {
        at(p.bendschedule ? "** BENDING SCHEDULE **" : "**** BAR SCHEDULE ****", 1, 1);
        if (bendscheduleheading || p.dotschedule)
            at("Job: " + app::trimnulls(jobnumber) + "   Release: " + app::trimnulls(releasenumber), 30, 1);
    }
    std::vector<std::string> headings = {"QTY", "SIZE", "LENGTH", "MARK", "TYPE"};
    for (const char* letter : {"A", "B", "C", "D", "E", "F", "G", "J", "O", "H", "K"}) headings.push_back(letter);
    headings.push_back(p.weightunit);
    printrow(headings, static_cast<int16_t>(p.toprows - 2), true);
}

void Barlistprintout::portraitbody() {
    app::PrintingState& p = page();
    note("body pass" + app::strnumber(pass) + " copy" + app::strnumber(copynumber) +
         (p.countingpass ? " counting" : ""));
    if (copynumber > 1 && !p.countingpass) printsurface().NewPage();
    p.pagelabelpending = true;
    pageheader();
    int16_t row = p.toprows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (row + 2 > pagelength) {
            printpagelabel();
            newpageunlesscounting(p.pagenumber);
            p.pagelabelpending = true;
            pageheader();
            row = p.toprows;
        }
        const datafiles::Barline& line = lines[i];
        std::vector<std::string> texts = {number(line.qty), line.szgr.text(),
                                          app::lengthinothermode(line.taglen, p.convertlengths), line.mark.text(),
                                          line.typ.text()};
        for (int k = 1; k <= 11; ++k)
            texts.push_back(line.dim[k] == 0 ? "" : app::lengthinothermode(line.dim[k], p.convertlengths));
        texts.push_back(p.weightunit.empty() ? "" : number(std::round(weightof(line))));
        printrow(texts, row, true);
        row = static_cast<int16_t>(row + 2);
        ++p.lineonpage;
    }
    bodyrow = row;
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
        pageheader();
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
