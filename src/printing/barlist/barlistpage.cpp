/*
 * Draws the building blocks of a bar list page: placed text, boxed rows with column rules, lists
 * set in columns and the page label; it also loads picture files. Callers give columns and rows,
 * which are scaled to twips here, and printxybarlist sets the font before it measures or prints.
 * Style, schedule and offsets come from the shared app::state().printing. While countingpass is
 * set nothing is drawn, but printpagelabel still advances the page number and resets the line
 * counter, so the count moves through the pages as a real printout does.
 */
#include "printing/barlist/barlistpage.h"

#include <algorithm>

#include "app/units/coatings.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecounts.h"
#include "datafiles/records/records.h"
#include "datafiles/settings/settings.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/printing/printer.h"
#include "printing/core/companyheaders.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

namespace {

// An inch has 1440 twips, so a column is a tenth of an inch and a row an eighth.
constexpr double columntwips = 144;
constexpr double rowtwips = 180;

app::PrintingState& page() { return app::state().printing; }

// A row's box: from 1/16 inch above its top to 1/16 inch below its bottom.
void rowbox(int16_t row, double left, double right) {
    // A box is two rows high: row 10 spans 1710 to 2070 twips and row 12 starts at 2070, so lines
    // two rows apart share an edge.
    const double y = row * rowtwips;
    const double l = barlistleftoffset();
    platform::Printer& s = printsurface();
    s.setBrushStyle(platform::brushTransparent);
    s.DrawRectangle((left + l) * columntwips, y - 90, (right + l) * columntwips, y + 270);
}

void rowrule(int16_t row, double column) {
    // printvline adds only pageleftoffset, while rowbox uses both offsets, so callers that drew
    // their box with rowbox add style5leftoffset to the column themselves.
    const double y = row * rowtwips;
    printvline(column, y - 90, y + 270);
}

// Settings line 37 takes the number from column 41, the rest of the line blank.
void writebarlistnumber(const std::string& number) {
    std::vector<std::string>& lines = app::state().settings.parmslines;
    if (lines.size() <= 37) return;
    std::string& line = lines[37];
    // The line does not get shorter: with a four-character number, 60 characters stay 60, while 38
    // grow to 44.
    const std::size_t length = std::max<std::size_t>(line.size(), 40 + number.size());
    line.resize(40, ' ');
    line += number;
    line.resize(length, ' ');
}

// BMP, JPEG, PNG or WMF contents.
bool ispicture(const std::string& data) {
    auto starts = [&](std::string_view head) { return data.compare(0, head.size(), head) == 0; };
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes inside the last two heads, where a plain C string would
    // end. Data shorter than a head does not match it.
    return starts("BM"sv) || starts("\xFF\xD8\xFF"sv) || starts("\x89PNG"sv) || starts("\xD7\xCD\xC6\x9A"sv) ||
           starts("\x01\x00\x09\x00"sv) || starts("\x02\x00\x09\x00"sv);
}

}  // namespace

bool logopicturedata(std::string& data) { return picturefiledata(app::state().settings.opt194, data); }

// True means only that the file exists: one that cannot be read or is no known picture also gives
// true, with data empty. Callers have to test data as well.
bool picturefiledata(const std::string& name, std::string& data) {
    data.clear();
    const std::string path = fillstar(name);
    if (app::isblank(path) || !app::fileexists(path)) return false;
    try {
        data = platform::readwholefile(path);
    } catch (const platform::Error&) {
        data.clear();
    }
    if (!ispicture(data)) data.clear();
    return true;
}

void printbarlistat(std::string text, double column, double row, bool right) {
    int16_t align = right ? -1 : 0;
    printxybarlist(text, column, row, align);
}

double barlistleftoffset() { return page().pageleftoffset + page().style5leftoffset; }

double barlistfontsize() {
    if (page().elevenpoint) return 11;
    const double size = app::state().settings.detfontsize;
    return size > 0 ? size : 7.2;
}

// Places one text in the bar list font; when right aligned, column is where it ends. The caller's
// text may come back trimmed. On a counting pass nothing is touched, not even the font.
void printxybarlist(std::string& text, double column, double row, int16_t& rightalign) {
    const app::PrintingState& p = page();
    if (p.countingpass) return;
    const app::SettingsState& settings = app::state().settings;
    platform::Printer& s = printsurface();
    if (!app::isblank(settings.detfontname)) s.setFontName(app::trimnulls(settings.detfontname));
    s.setFontSize(barlistfontsize());
    const double y = row * rowtwips;
    double x = column * columntwips;
    // This note starts at the column even when right alignment is asked for.
    if (p.dimensioncell && text.find("See special sketch") != std::string::npos) {
        text = app::trimnulls(text);
    } else if (rightalign) {
        text = app::ltrimnulls(text);
        const std::size_t dash = text.find('-');
        // "1-06" has two characters after the dash and ends one digit width short of the column,
        // while "1-062" ends at it. Without a dash the whole text is tested, so "10" shifts as
        // well.
        const std::size_t position = dash == std::string::npos ? 0 : dash + 1;
        // Inch digits line up: a dimension without its quarter digit keeps its room.
        if (p.dimensioncell && text.size() <= 4 && position + 2 == text.size())
            x -= s.TextWidth(text + "2");
        else
            x -= s.TextWidth(text);
    }
    s.setCurrentY(y);
    s.setCurrentX(x + barlistleftoffset() * columntwips);
    const bool colour = settings.colourprint && (p.barliststyle == 1 || p.barliststyle == 2 || p.barliststyle == 5);
    if (colour) s.setTextColor(static_cast<uint32_t>(app::colorfromname(app::state().core.currentjob.jobcolor)));
    // An empty text only sets the font.
    if (!text.empty()) s.Text(text);
    // Back to black, so that later text does not take on the job colour.
    if (colour) s.setTextColor(0);
}

void printvline(double column, double top, double bottom) {
    if (page().countingpass) return;
    const double x = (column + page().pageleftoffset) * columntwips;
    printsurface().DrawLine(x, top, x, bottom);
}

void printrowgrid(int16_t row, double& left, double& right, int16_t rules) {
    app::PrintingState& p = page();
    if (p.barliststyle == 3) return;
    // The edges are set before the counting check, so callers get them back on either pass. The
    // schedules end at 71.25, where the last rule of the common grid falls (27.25 + 4 * 11), which
    // leaves out the weight column.
    if (p.bendschedule) {
        left = 3.5;
        right = 71.25;
    } else if (p.dotschedule) {
        right = 71.25;
    }
    if (p.countingpass) return;
    rowbox(row, left, right);
    if (!rules) return;
    std::vector<double> at;
    if (p.layout2) {
        at = {5, 11, 17, 23, 27.25, 28.5 + 4.05};
        for (int i = 2; i <= 10; ++i) at.push_back(30 + 4.05 * i);
    } else if (p.elevenpoint) {
        at = {7, 14.5, 50, 58, 69};
    } else if (p.barliststyle == 1 || p.barliststyle == 2 || p.barliststyle == 5) {
        at.push_back(p.barliststyle == 1 ? 3.5 : 4);
        if (p.style1option157) at.push_back(left + 1.5);
        if (p.barliststyle == 5 && app::state().settings.opt410) {
            at.insert(at.end(), {9.5, 14.5, 19.5, 26.5});
            for (int i = 0; i <= 11; ++i) at.push_back(30.35 + 3.75 * i);
        } else {
            at.insert(at.end(), {11, 16.5, 23, 27});
            for (int i = 1; i <= 11; ++i) at.push_back(27.25 + 4 * i);
        }
    }
    for (double column : at) rowrule(row, column + p.style5leftoffset);
}

// One list is 25 columns wide, the same step columnlistposition uses, so neighbouring boxes meet
// at a shared edge.
void printcolumnbox(int16_t row, double column, int16_t rules) {
    const app::PrintingState& p = page();
    if (p.countingpass) return;
    const double y = row * rowtwips;
    platform::Printer& s = printsurface();
    s.setBrushStyle(platform::brushTransparent);
    s.DrawRectangle((column + p.pageleftoffset) * columntwips, y - 90, (column + 25 + p.pageleftoffset) * columntwips,
                    y + 270);
    if (!rules) return;
    for (double step : {4.5, 9.5, 14.75, 20.5}) rowrule(row, column + step);
    if (p.style1option157) rowrule(row, column + 1.5);
}

void printweightrowgrid(int16_t row, double left, double right) {
    if (page().countingpass) return;
    rowbox(row, left, right);
    // These rules stand at fixed columns; left and right change the box alone.
    for (double column : {10, 25, 42, 59}) rowrule(row, column + page().style5leftoffset);
}

void printcellrow(const std::vector<std::string>& cells, int16_t basecolumn, int16_t row) {
    const app::PrintingState& p = page();
    std::string font;
    int16_t left = 0;
    printxybarlist(font, 0, 0, left);
    if (p.layout2 && !p.countingpass) printtextatsize(" ", 0, 0, 14, 0);
    struct Cell {
        double offset;
        bool right;
    };
    // Offsets of cells 1 to 5 from the base column, fitted to the rules of printcolumnbox; for a
    // right-aligned cell the offset is where the text ends. On a vary row the quantity starts at
    // its offset instead.
    const Cell place[] = {{4, !p.varyrow}, {8, true}, {14, true}, {15, false}, {24, true}};
    for (std::size_t k = 1; k < cells.size() && k <= 5; ++k) {
        if (app::isblank(cells[k])) continue;
        std::string text = app::rtrimnulls(cells[k]);
        double column = basecolumn + place[k - 1].offset;
        // A longer size text ends at 9.5 instead of 8, right at the rule that closes the size
        // cell.
        if (k == 2 && p.barliststyle == 1 && app::trimnulls(text).size() > 4) column += 1.5;
        int16_t right = place[k - 1].right ? -1 : 0;
        printxybarlist(text, column, row, right);
    }
}

void printcolumnheadings(std::vector<std::string>& headings, int16_t basecolumn) {
    const app::PrintingState& p = page();
    headings = {"", "QTY", "SIZE", "LNGTH", "MARK", p.weightunit};
    printcellrow(headings, basecolumn, p.toprows);
    printcolumnbox(p.toprows, basecolumn, -1);
}

// item counts from 1, with 33 to a block: item 33 has offset 0 and lies 66 rows below toprows,
// item 34 has offset 25 and lies 2 rows below it. Row toprows itself is left to the headings.
void columnlistposition(int16_t item, int16_t& columnoffset, int16_t& row) {
    const int block = (item - 1) / 33 + 1;
    columnoffset = static_cast<int16_t>(25 * (block - 1));
    row = static_cast<int16_t>(2 * (item - 33 * (block - 1)) + page().toprows);
}

void printpagelabel() {
    app::PrintingState& p = page();
    if (p.pagelabelpending) {
        ++p.pagenumber;
        if (!p.dotschedule && !p.bendschedule && !p.countingpass) {
            app::SettingsState& settings = app::state().settings;
            const std::string number = app::strnumber(p.pagenumber);
            std::string label;
            double row = 7;
            if (settings.opt037 > 0) {
                const std::string barlistnumber = app::strnumber(settings.opt037);
                label = "Bar List No:" + barlistnumber;
                writebarlistnumber(barlistnumber);
                ++settings.opt037;
                datafiles::saveparms();
            } else if (p.barliststyle == 5) {
                label = "Page" + number;
                row = 8.4;
            } else if (p.barliststyle == 3) {
                label = number;
                row = 4;
            } else if (p.layout2) {
                label = "Page" + number + " of" + app::strnumber(p.pagecount);
                row = 9.1;
            } else {
                label = "Page" + number;
            }
            int16_t right = -1;
            printxybarlist(label, 75, row, right);
        }
    }
    // Reached whether or not a label was pending, so a call also restarts the line count of the
    // page.
    p.pagelabelpending = false;
    p.lineonpage = 0;
    p.nostr = 0;
}

void newpageunlesscounting(int16_t pagenumber) {
    if (!page().countingpass) printnewpage(pagenumber);
}

bool isstyletwothreefive() {
    const int16_t style = page().barliststyle;
    return style == 2 || style == 3 || style == 5;
}

bool isaccessoryormaterialline(const datafiles::Barline& line) {
    return bending::isaccsizeline(line) || bending::ismaterialline(line);
}

}  // namespace printing
