// The page header of the bent-first placing list: the iron list heading on
// every page and, on the first page, the location table. Each placing
// location written in the notes (with its piece number) is a row; each bar
// key (the size of the coded lines, with a mark from the end of the note)
// a column; the quantities stand in the cells and a totals row closes it,
// followed by the four sign-off boxes at the foot of the page.
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/dimensions/tagdimtext.h"
#include "bending/weights/weighttotals.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/detailinglist/detailinglisttexts.h"
#include "printing/detailingsheets/ironlistheader.h"
#include "printing/core/printxyfont.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

// The grid's last row holds the column totals; rows 2 to 99 the pairs.
constexpr int32_t totalsrow = 100;
constexpr double keystep = 85.0 / 33.0;

bool sameloc(const std::array<std::string, 3>& pair, const std::string& loc, const std::string& piece) {
    return app::sametext(pair[1], loc) && app::sametext(pair[2], piece);
}

// The first piece number the "PM" lines give for the location (0 when none).
double locationkey(const std::vector<datafiles::Barline>& lines, const std::string& loc) {
    std::string range = pmpiecerange(lines, loc);
    const std::size_t dash = range.find('-');
    if (dash != std::string::npos && dash > 0) range.erase(dash);
    return app::val(range);
}

std::string numbertext(double value) { return app::trimnulls(app::numbertext(value)); }

// One bar key: the same mark and the same size however it was written
// ("5" is the bar "#5"); the column keeps the key it was first given.
bool samekey(const std::string& a, const std::string& b) {
    const std::size_t at = a.find("@@"), bt = b.find("@@");
    const std::string amark = at == std::string::npos ? "" : a.substr(at);
    const std::string bmark = bt == std::string::npos ? "" : b.substr(bt);
    return app::sametext(amark, bmark) && bending::samesizeentry(a.substr(0, at), b.substr(0, bt));
}

}  // namespace

void Detailinglistprintout::printbentfirstheader() {
    app::PrintingState& p = app::state().printing;
    ++locationpagecount;
    runstep(&Detailinglistprintout::collectlocations);
    runstep(&Detailinglistprintout::collectlocationmarks);
    int32_t colour = 0;
    printironlistheader(colour, printlines, p.dlrowcount, rowat, p.dlrightcolumn);
    if (locationpagecount == 1) {
        runstep(&Detailinglistprintout::printlocationtable);
        blockheadrow = rowat + 2;
    } else {
        blockheadrow = 8;
    }
}

void Detailinglistprintout::collectlocations() {
    if (!app::state().printing.dlbentfirst) return;
    locationpaircount = 0;
    for (auto& pair : locationpairs) pair = {};
    for (std::size_t i = 1; i < printlines.size(); ++i) {
        const datafiles::Barline& line = printlines[i];
        const std::string loc = tools::textafterdash(line);
        if (app::isblank(loc)) continue;
        const std::string piece = bending::digitsbeforedash(line.comment.raw());
        bool known = false;
        for (int32_t j = 1; j <= locationpaircount && !known; ++j)
            known = sameloc(locationpairs[static_cast<std::size_t>(j)], loc, piece);
        // Pairs beyond the table's room are dropped.
        if (known || locationpaircount >= locationpairlimit) continue;
        ++locationpaircount;
        locationpairs[static_cast<std::size_t>(locationpaircount)] = {"", loc, piece};
    }

    // In the order of the first piece number of each location's "PM" lines;
    // the first of equal keys stays first.
    std::vector<double> keys(static_cast<std::size_t>(locationpairlimit) + 1, 0);
    for (int32_t j = 1; j <= locationpaircount; ++j)
        keys[static_cast<std::size_t>(j)] = locationkey(printlines, locationpairs[static_cast<std::size_t>(j)][1]);
    for (int32_t i = 1; i <= locationpaircount - 1; ++i) {
        int32_t smallest = i;
        for (int32_t j = i + 1; j <= locationpaircount; ++j)
            if (keys[static_cast<std::size_t>(j)] < keys[static_cast<std::size_t>(smallest)]) smallest = j;
        if (smallest == i) continue;
        std::swap(locationpairs[static_cast<std::size_t>(i)], locationpairs[static_cast<std::size_t>(smallest)]);
        std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(smallest)]);
    }
}

void Detailinglistprintout::collectlocationmarks() {
    if (!app::state().printing.dlbentfirst) return;
    for (auto& row : locationgrid) row = {};
    locationkeycount = 0;
    for (int32_t code = 1; code <= 6; ++code) {
        const std::string letters = codeletters(code);
        for (std::size_t i = 1; i < printlines.size(); ++i) {
            const datafiles::Barline& line = printlines[i];
            const std::string comment = app::trimnulls(line.comment.raw());
            if (!app::sametext(app::leftchars(comment, 2), letters)) continue;
            std::string key = app::trimnulls(line.szgr.raw());
            if (code <= 2) {
                // A mark at the end of the note: ",W_" or a piece range ",1-3".
                std::string t = comment;
                const bool hasw = t.find("W_") != std::string::npos;
                if (!(t.size() < 5 && !hasw)) {
                    t = t.substr(t.size() - (hasw ? std::min<std::size_t>(3, t.size()) : 5));
                    if (t.size() >= 3 && t[1] == ',') t.erase(0, 1);
                    if (!t.empty() && t[0] == ',') {
                        t.erase(0, 1);
                        const std::string digits = app::replacetext(t, "-", "");
                        if (app::sametext(t, "W_"))
                            key += "@@" + t;
                        else if (t.find('-') != std::string::npos && app::isnumeric(app::Variant(digits)) &&
                                 !app::isblank(digits))
                            key += "@@" + t;
                    }
                }
            }
            if (app::isblank(key)) continue;

            const std::string loc = tools::textafterdash(line);
            const std::string piece = bending::digitsbeforedash(line.comment.raw());
            int32_t row = 0;
            for (int32_t j = 1; j <= locationpairlimit && row == 0; ++j)
                if (sameloc(locationpairs[static_cast<std::size_t>(j)], loc, piece)) row = j + 1;

            int32_t column = 0;
            for (int32_t c = 1; c <= locationkeycount && column == 0; ++c)
                if (samekey(locationgrid[1][static_cast<std::size_t>(c)], key)) column = c;
            if (column == 0) {
                // Keys beyond the table's columns are dropped.
                if (locationkeycount >= locationcolumnlimit) continue;
                column = ++locationkeycount;
                locationgrid[1][static_cast<std::size_t>(column)] = key;
            }
            if (row < 1) continue;
            const double qty = line.qty;
            auto& total = locationgrid[totalsrow][static_cast<std::size_t>(column)];
            total = numbertext(app::val(total) + qty);
            // A pair beyond the table's rows counts in the total only.
            if (row < totalsrow) {
                auto& cell = locationgrid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                cell = numbertext(app::val(cell) + qty);
            }
        }
    }
}

void Detailinglistprintout::printlocationtable() {
    app::PrintingState& p = app::state().printing;
    int16_t left = 0, right = -1;
    auto cells = [&](int32_t gridrow, double r) {
        for (int32_t c = 1; c <= locationcolumnlimit; ++c) {
            std::string text = app::trimnulls(locationgrid[static_cast<std::size_t>(gridrow)][static_cast<std::size_t>(c)]);
            if (text.empty()) continue;
            printxyfont(text, 8.25 + keystep * c, r, right, -1, 0, 0, 8, 0);
        }
    };
    auto text = [&](std::string t, double column, double r) { dlprintxy(t, column, r, left); };
    auto linebox = [&](double r) {
        int16_t full = 0;
        dllinebox(static_cast<int32_t>(r), 0, p.dlrightcolumn, full);
    };

    for (int32_t i = 0; i <= totalsrow; ++i) {
        ++p.dlrowcount;
        const double r = 2.0 * p.dlrowcount + 2;
        if (i == 0) continue;
        if (i == 1) {
            text("LOCATION", 1, r);
            text("PIECE MARK", 94, r);
            for (int32_t c = 1; c <= locationcolumnlimit; ++c) {
                const std::string key = locationgrid[1][static_cast<std::size_t>(c)];
                if (app::isblank(key)) continue;
                const std::size_t at = key.find("@@");
                std::string size = key.substr(0, at);
                printxyfont(size, 7 + keystep * c, r + 1.2, left, -1, 0, 900, 8, 0);
                if (at == std::string::npos) continue;
                std::string mark = key.substr(at + 2);
                if (app::isblank(mark)) continue;
                if (app::sametext(mark, "W_")) mark = " _W_";
                printxyfont(mark, 9.35 + keystep * c, r - 2.4, right, -1, 0, 0, 6.5, 0);
            }
            continue;
        }
        if (i < totalsrow && !app::isblank(locationpairs[static_cast<std::size_t>(i) - 1][1])) {
            lastlocationrow = i;
            linebox(r);
            const auto& pair = locationpairs[static_cast<std::size_t>(i) - 1];
            text(pmpiecerange(printlines, pair[1]), 2, r);
            text(pair[2], 94, r);
            cells(i, r);
            continue;
        }
        linebox(r);
        text("TOTALS", 1, r);
        cells(totalsrow, r);
        break;
    }
    p.dlrowcount += 2;

    const double signoffrow = 60.1;
    const double edges[] = {0, 24, 50, 73.5, static_cast<double>(p.dlrightcolumn)};
    for (int k = 0; k < 4; ++k) {
        int16_t inner = 0;
        dlbox(1, signoffrow, edges[k], edges[k + 1], inner);
    }
    text("Done By:", 2, signoffrow);
    text("Checked By:", 25, signoffrow);
    text("Delivered By:", 52, signoffrow);
    text("Received By:", 75.5, signoffrow);
    rowat = 2 * p.dlrowcount;
}

}  // namespace printing
