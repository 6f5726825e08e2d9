// A bar count typed where a spacing belongs ("Q12"): the spacing that lays
// that many bars over the code's span, preferring whole and half inches
// (or whole 5 mm) where they give the same count.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/inputs/fcninputentries.h"
#include "functioncodes/engine/generatedlines.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

using platform::skipfailure;

// Where a code's span and clearance stand in the one-row grid: the span in
// row 1 of spancol and a clearance (taken off both ends) in clearancecol,
// 0 for none.
struct Spancells {
    const char* code;
    int spacingcol;
    int spancol;
    int clearancecol;
};

constexpr Spancells spancells[] = {
    {"MACR", 2, 1, 0},  {"CMUV", 4, 3, 0}, {"MLEN", 2, 1, 10}, {"3RT", 4, 3, 6},  {"3RTS", 4, 3, 6},
    {"BDT", 4, 3, 6},   {"BDTS", 4, 3, 6}, {"CTI", 3, 2, 7},   {"CTIS", 3, 2, 7}, {"RTI", 4, 3, 6},
    {"RTIS", 4, 3, 6},  {"CIRC", 2, 1, 5}, {"VARY", 4, 3, 8},  {"COLV", 3, 2, 7}, {"LINE", 3, 2, 9},
    {"GRIX", 3, 2, 14}, {"GRIX", 11, 1, 14},
};

// The span the bars of a Q entry in column col share: 0 when the column is
// not the code's spacing column or the code has no span.
int32_t spanforspacing(const std::string& code, platform::Grid& grid, int col) {
    auto at = [&](int c) { return gridcelllength(grid, 1, c); };
    if (code == "RADI") {
        if (col != 2) return 0;
        return app::clng(app::roundhalfeven(2 * 3.14159 * (at(1) - at(5))));
    }
    if (code == "DNUT") {
        if (col != 3) return 0;
        const int32_t outer = at(1), inner = at(2);
        const int32_t span = outer > 0 && inner > 0 ? std::abs(outer - inner) : 0;
        return span - 2 * at(6);
    }
    if (code == "GRID") {
        // Only a square grid has one span for both ways.
        if (col != 3 || at(1) != at(2)) return 0;
        return at(2) - 2 * at(10);
    }
    for (const Spancells& s : spancells) {
        if (code != s.code || col != s.spacingcol) continue;
        int32_t span = at(s.spancol);
        if (s.clearancecol > 0) span -= 2 * at(s.clearancecol);
        return span;
    }
    return 0;
}

}  // namespace

int32_t gridcelllength(platform::Grid& grid, int row, int col) {
    grid.setCol(col);
    grid.setRow(row);
    std::string text = app::uppercase(app::trimnulls(grid.text()));
    return app::texttolength(text);
}

std::string spacingforbarcount(datafiles::Barline& line, platform::Grid& grid, const std::string& text) {
    const std::string typed = app::trimnulls(text);
    const std::string entry = app::uppercase(typed);
    if (entry.size() < 2 || entry[0] != 'Q') return typed;
    int32_t wanted = 0;
    skipfailure([&] { wanted = app::clng(app::val(entry.substr(1))); });
    if (wanted < 2) return typed;

    const int row = grid.row(), col = grid.col();
    int32_t spacing = 0;
    skipfailure([&] {
        if (app::uppercase(grid.GetText(col, 0)).find("SPAC") == std::string::npos) return;
        const std::string code = app::uppercase(app::trimnulls(line.code.raw()));
        const int32_t span = spanforspacing(code, grid, col);
        if (span <= 0) return;
        if (wanted == 2) {
            spacing = span;
            return;
        }
        spacing = app::clng(app::roundhalfeven(static_cast<double>(span) / (wanted - 1)));

        // An edge allowance, once found, holds until a larger spacing
        // gives another.
        int32_t allowance = 0;
        auto count = [&](int32_t s) {
            const int32_t extra = fcnextraqty(code, s);
            if (extra > 0) allowance = 2 * extra;
            return barcount(span - allowance, s);
        };
        while (true) {
            const int32_t n = count(spacing);
            if (span - allowance <= 0 || n <= wanted) break;
            ++spacing;
        }
        while (spacing > 0 && count(spacing) < wanted) --spacing;
        if (spacing <= 0) return;

        // A rounder spacing that still gives exactly the count.
        const int32_t rest = span - allowance;
        auto exact = [&](int32_t s) { return barcount(rest, s) == wanted; };
        if (app::state().core.lengthimperial) {
            if (!app::iseven(spacing)) {
                const int32_t wholeinch = (spacing / 4 + 1) * 4;
                if (exact(wholeinch)) spacing = wholeinch;
                else if (exact(spacing + 1)) spacing = spacing + 1;
            }
        } else if (spacing % 5 != 0) {
            const int32_t fivemm = (spacing / 5 + 1) * 5;
            if (exact(fivemm)) spacing = fivemm;
        }
    });
    grid.setCol(col);
    grid.setRow(row);
    return spacing > 0 ? app::trimnulls(app::lengthtotext(spacing)) : typed;
}

}  // namespace functioncodes
