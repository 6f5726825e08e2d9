/*
 * Works out the diagonal bars laid across the corners of a panel's openings and turns them into
 * bar lines. The counts per corner sit in the shared application state: askdiagonalbars fills them
 * from the user's answers and adddiagonalbarlines reads them later, so the asking has to come
 * first. adddiagonalbarlines goes through openings 1 to 6 and their four corners, and
 * openingcornerbars shapes each bar as straight or bent. Many conversions run inside skipfailure,
 * so a number that overflows leaves its target at the earlier value and the work goes on.
 */
#include "functioncodes/areas/openingbars.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/units/materiallookups.h"
#include "app/units/materialslist.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/inputs/panelparameters.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "printing/core/barlistsort.h"

namespace functioncodes {

namespace {

using datafiles::Barline;
using platform::skipfailure;

const std::string crlf = "\r\n";
// The first input of openings 1 to 4: width, height, horizontal distance,
// distance from the bottom follow it.
constexpr std::array<int, 5> baseslot{0, 13, 17, 38, 42};
// Indexed by corner number, so entry 0 is only a filler; baseslot is indexed by opening number in
// the same way.
constexpr std::array<const char*, 5> cornercode{"", "LLC", "ULC", "URC", "LRC"};

// Rounded to the nearest whole number, halves to even; raises the overflow
// error beyond 32 bits.
int32_t rounded(double value) { return app::clng(value); }

// The width of opening n as the corner loops see it: 0 for an absent
// opening, a circular opening 4, and openings 5 and 6 while zones are on.
int32_t openingwidth(const Barline& line, int n) {
    if (n >= 1 && n <= 4) {
        if (n == 4 && line.dfinputs[46] > 0) return 0;
        return line.dfinputs[static_cast<std::size_t>(baseslot[static_cast<std::size_t>(n)])];
    }
    int32_t width = 0, height = 0, frombottom = 0, fromleft = 0;
    bool zones = false;
    openingdims(line, n, width, height, frombottom, fromleft, zones);
    return zones ? 0 : width;
}

std::string openingprompt() {
    return "Diagonal Bars: 1=lower left, 2=upper left," + crlf + "3=upper right, 4=lower right" + crlf + crlf +
           "add the letter x and the quantity" + crlf + crlf + "Separate the numbers with a comma" + crlf + crlf +
           "Example for all but upper left, quantity 2," + crlf + crlf + "enter the following:" + crlf + crlf +
           "1 x 2 bars, 3 x 2 bars, 4 x 2 bars";
}

// The corner counts of one answer ("1 x 2 bars, 3 x 2 bars") into the
// opening's row of the table; its first four entries only.
void readanswer(const std::string& answer, int n) {
    auto& table = app::state().functioncodes.diagonalbarchoices;
    std::string rest = answer;
    for (int entry = 1; entry <= 4; ++entry) {
        const auto comma = rest.find(',');
        // The text is put in capitals first, so a small or a capital x is found by the one search
        // below. Without a comma the whole rest is taken.
        const std::string text = app::uppercase(app::trimnulls(rest.substr(0, comma)));
        skipfailure([&] {
            const auto x = text.find('X');
            if (x == std::string::npos || x == 0) return;
            const int32_t corner = rounded(app::val(text.substr(0, x)));
            const int32_t count = rounded(app::val(text.substr(x + 1)));
            // Entries that fail this test leave the corner's count as it was. "3 x 2 bars" puts 2
            // at corner 3; when a corner is named twice, the later count replaces the earlier one.
            if (corner >= 1 && corner <= 4 && count > 0)
                table[static_cast<std::size_t>(n)][static_cast<std::size_t>(corner)] = count;
        });
        if (comma == std::string::npos) break;
        rest = rest.substr(comma + 1);
    }
}

// Adds up the whole table in 64 bits, so that several large 32-bit counts cannot overflow the sum.
int64_t choicessum() {
    int64_t sum = 0;
    for (const auto& row : app::state().functioncodes.diagonalbarchoices)
        for (int32_t count : row) sum += count;
    return sum;
}

// 1 or 2 from the question on a sum that differs from the total, asked
// again with the alert until it is one of them.
int32_t askmismatch(int32_t total, int64_t sum) {
    const std::string prompt = "original quantity of diag bars = " + std::to_string(total) +
                               " does not match the total qty you just specified = " + std::to_string(sum) + crlf +
                               crlf + "1) Change the total quantity of diagonal bars to " + std::to_string(sum) +
                               crlf + crlf + "2) Re-enter the quantity for each corner of each opening" + crlf +
                               crlf + crlf + "Enter your choice below 1 or 2" + crlf + crlf;
    for (;;) {
        // Reset on every turn, so an answer that fails to convert counts as neither 1 nor 2.
        int32_t choice = 0;
        skipfailure([&] { choice = rounded(app::val(platform::inputbox(prompt, "Diagonal Bar Choices", ""))); });
        if (choice == 1 || choice == 2) return choice;
        // Given up: the quantities are entered again, which changes nothing.
        if (!platform::askagain()) return 2;
        app::soundalert();
    }
}

}  // namespace

void cleardiagonalchoices() {
    auto& f = app::state().functioncodes;
    f.diagonalbarchoices = {};
    // With the flag off, adddiagonalbarlines takes the line's default count for every corner
    // instead of the table.
    f.diagonalchoicesmade = false;
}

void askdiagonalbars(Barline& line, int32_t openings, int32_t& total) {
    // Also keeps the division by openings below from being one by zero.
    if (total == 0 || openings == 0) return;
    // The total shared over all corners, rounded up: 10 bars over 2 openings give 9 / 8 = 1.125,
    // cut to 1, plus 1 = 2 for each corner, while 16 bars give 15 / 8, cut to 1, plus 1 = 2
    // exactly. The suggestion may therefore add up to more than the total.
    const int64_t each = static_cast<int64_t>(app::vbint((static_cast<double>(total) - 1) / (4.0 * openings))) + 1;
    std::string lastanswer;
    for (int k = 1; k <= 4; ++k)
        lastanswer += (k > 1 ? ", " : "") + std::to_string(k) + " x " + std::to_string(each) + " bars";

    auto& f = app::state().functioncodes;
    for (;;) {
        // Each round starts from an empty table, since readanswer only writes the corners that are
        // named and counts of the round before would otherwise stay in the sum.
        cleardiagonalchoices();
        f.diagonalchoicesmade = true;
        std::array<std::string, 7> answers;
        for (int n = 1; n <= 6; ++n) {
            int32_t width = 0;
            // If the width cannot be worked out it stays 0 and the opening is passed over.
            skipfailure([&] { width = openingwidth(line, n); });
            if (width <= 0) continue;
            answers[static_cast<std::size_t>(n)] = platform::inputbox(
                openingprompt(), "Opening # " + std::to_string(n) + " - Diagonal Bar Choices", lastanswer);
            // The answer just given becomes the suggestion for the next opening, and for the first
            // one when the questions are repeated.
            lastanswer = answers[static_cast<std::size_t>(n)];
        }
        for (int n = 1; n <= 6; ++n) readanswer(answers[static_cast<std::size_t>(n)], n);
        const int64_t sum = choicessum();
        // Given up, the choices stay as answered and the total as it was.
        if (sum == total || !platform::askagain()) return;
        if (askmismatch(total, sum) == 1) {
            skipfailure([&] {
                // The conversion comes before both assignments, so a sum beyond 32 bits leaves the
                // total and the line's input unchanged together.
                total = rounded(static_cast<double>(sum));
                line.dfinputs[29] = total;
            });
            return;
        }
    }
}

void openingcornerbars(const Barline& line, Barline& bar, int n, int c, int32_t size, int32_t& verticalcut,
                       int32_t& horizontalcut) {
    bar = Barline{};
    verticalcut = 0;
    horizontalcut = 0;
    const auto& in = line.dfinputs;
    const double length = in[23], panelwidth = in[1], panelheight = in[2], clearance = in[3];
    const double inch = app::state().core.lengthimperial ? 4 : 25;

    // The opening, grown by the clearance on every side.
    double w = 0, h = 0, bottom = 0, left = 0;
    if (n >= 1 && n <= 4) {
        const auto slot = static_cast<std::size_t>(baseslot[static_cast<std::size_t>(n)]);
        w = in[slot];
        h = in[slot + 1];
        bottom = in[slot + 3];
        // Openings 1 and 3 are measured from the panel's left edge, 2 and 4 from its right edge.
        // With a panel 960 wide, an opening 2 of width 100 at distance 200 has its left side at
        // 960 - 200 - 100 = 660.
        left = n == 1 || n == 3 ? in[slot + 2] : panelwidth - in[slot + 2] - w;
    } else if (n == 5 || n == 6) {
        int32_t width = 0, height = 0, frombottom = 0, fromleft = 0;
        bool zones = false;
        openingdims(line, n, width, height, frombottom, fromleft, zones);
        w = width;
        h = height;
        bottom = frombottom;
        left = fromleft;
    }
    if (w <= 0 || c < 1 || c > 4) return;
    w += 2 * clearance;
    h += 2 * clearance;
    bottom -= clearance;
    left -= clearance;

    const bool leftside = c == 1 || c == 2;
    const bool lower = c == 1 || c == 4;
    // The room beside the grown opening up to the clear strip at the panel's side. An opening at
    // 200 with clearance 8 has its grown side at 192 and so 184 of room.
    const double across = leftside ? left - clearance : panelwidth - (left + w) - clearance;
    double up = 0;
    int32_t reach = 0;  // half the bar, horizontally and vertically
    // At 45 degrees a length along the bar covers that length divided by 1.414 in each direction:
    // a bar of 192 has halves of 96, which reach 68.
    skipfailure([&] { reach = rounded(length / 2 / 1.414); });
    if (lower) {
        up = bottom - clearance;
    } else {
        // Under a gable the room above grows by the roof's rise where the
        // bar's upper half ends.
        int32_t rise = 0;
        const double peak = in[48], apex = in[49];
        if (peak > 0) {
            // The upper half of the bar leans over the opening, so it ends to the right of a left
            // corner and to the left of a right corner.
            const double x = leftside ? left - clearance + reach : left + w + clearance - reach;
            // The roof rises evenly from the left edge to the apex and falls evenly to the right
            // edge. With peak 40, apex 480 and width 960, both x = 240 and x = 720 give a rise of
            // 20. The tests against apex avoid a division by zero.
            if (x <= apex) {
                if (apex != 0) skipfailure([&] { rise = rounded(peak / apex * x); });
            } else if (panelwidth != apex) {
                skipfailure([&] { rise = rounded(peak / (panelwidth - apex) * (panelwidth - x)); });
            }
        }
        up = panelheight - (bottom + h) - clearance + rise;
    }
    // Back from a distance on the panel to a length along the bar: 50 of room gives a cut of 71.
    if (reach > up) skipfailure([&] { verticalcut = rounded(up * 1.414); });
    if (reach > across) skipfailure([&] { horizontalcut = rounded(across * 1.414); });

    // A filled size tells adddiagonalbarlines that there is a bar, so it is set only after the
    // return for an absent opening.
    bar.szgr = std::to_string(size);
    // With opt522 on, the bar stays straight at its full length, while the cuts found above are
    // still handed back.
    if ((verticalcut <= 0 && horizontalcut <= 0) || app::state().settings.opt522) {
        bar.taglen = in[23];
        return;
    }

    bar.typ = "3";
    const int32_t minimumleg = bending::standardlength(1, "2", size, false);
    auto& d = bar.dim;
    // The middle part runs between the bends, less one inch for each bend. For a bar of 192 in
    // quarter inches with only a vertical cut of 71 it is 71 + 96 - 4 = 163.
    skipfailure([&] {
        if (verticalcut > 0 && horizontalcut > 0)
            d[4] = rounded(static_cast<double>(verticalcut) + horizontalcut - 2 * inch);
        else
            d[4] = rounded(std::max(verticalcut, horizontalcut) + length / 2 - inch);
    });
    int32_t leg1 = 0, leg2 = 0;
    skipfailure([&] {
        // What the cut takes off the half becomes the leg, here 96 - 71 = 25, but never less than
        // the minimum leg, so the finished bar can be longer than the length asked for.
        if (verticalcut > 0) leg1 = std::max(rounded(length / 2 - verticalcut), minimumleg);
    });
    skipfailure([&] {
        if (horizontalcut > 0) leg2 = std::max(rounded(length / 2 - horizontalcut), minimumleg);
    });
    // Two legs are made equal at the longer length; a single leg is moved to the first place, so
    // d[3] is filled whenever there is a leg.
    if (leg1 > 0 && leg2 > 0) leg1 = leg2 = std::max(leg1, leg2);
    if (leg1 == 0 && leg2 > 0) std::swap(leg1, leg2);
    d[3] = leg1;
    d[5] = leg2;
    // The leg's extent in each direction at 45 degrees: a leg of 25 gives 18.
    skipfailure([&] { d[10] = d[11] = rounded((leg1 > 0 ? leg1 : leg2) / 1.414); });
    skipfailure([&] { bar.taglen = rounded(static_cast<double>(d[3]) + d[4] + d[5]); });
    bar.comment = "OPG#" + std::to_string(n) + "-" + cornercode[static_cast<std::size_t>(c)];
}

void adddiagonalbarlines(const Barline& line, std::vector<Barline>& lines, int32_t size) {
    // Bar lines start at index 1; the entry at index 0 is never filled here and is left out of the
    // test for bent bars.
    if (lines.size() < 2) lines.resize(2);
    const auto& f = app::state().functioncodes;
    const int32_t defaultcount = line.dfinputs[24];
    for (int n = 1; n <= 6; ++n) {
        int32_t width = 0;
        skipfailure([&] { width = openingwidth(line, n); });
        if (width <= 0) continue;
        for (int c = 1; c <= 4; ++c) {
            // Each corner is guarded by itself, so a failure loses that corner's line and the
            // others are still added.
            skipfailure([&] {
                const int32_t count = f.diagonalchoicesmade
                                          ? f.diagonalbarchoices[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)]
                                          : defaultcount;
                if (f.diagonalchoicesmade && count == 0) return;
                Barline bar;
                int32_t verticalcut = 0, horizontalcut = 0;
                openingcornerbars(line, bar, n, c, size, verticalcut, horizontalcut);
                if (bar.szgr.isblank()) return;
                bar.qty = count;
                // The first bar takes the place of the blank line and later ones are appended,
                // which works because every added bar has a size.
                if (lines[1].szgr.isblank())
                    lines.back() = bar;
                else
                    lines.push_back(bar);
            });
        }
    }
    const bool anybent =
        std::any_of(lines.begin() + 1, lines.end(), [](const Barline& l) { return !l.typ.isblank(); });
    // A size the material file does not know would stop the sort with its
    // message in the middle of the panel; such lines keep their order.
    const bool known = lines[1].szgr.isblank() || app::findsize(lines[1].szgr.raw()) != 0 ||
                       app::findmateriallistname(lines[1].szgr.raw()) != 0;
    if (!anybent && known) {
        int16_t mode = 99;
        skipfailure([&] { printing::sortbarlist(lines, mode); });
    }
}

}  // namespace functioncodes
