// The bars of a tilt-up panel that are not in its run list: the L-shaped
// corner bars at the panel's corners (the user names the corners when the
// line gives its own corner bar count), the diagonal bars across the
// corners of its openings, and the slab dowels along its bottom, each
// with its end seen as a circle with a cross. Working values in
// paneltakeoffwork.h.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "bending/marks/linecompare.h"
#include "cad/entities/circles.h"
#include "cad/families/paneltakeoffwork.h"
#include "cad/families/runstock.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/areas/openingbars.h"
#include "functioncodes/inputs/panelparameters.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

using datafiles::Barline;
using platform::skipfailure;

namespace {

// Powers of two, so that a sum names one set of corners and no other.
enum Corner { lowerleft = 1, upperleft = 2, upperright = 4, lowerright = 8 };

const char* const cornerquestion =
    "Corner Bars: 1=lower left, 2=upper left,\r\n"
    "4=upper right, 8=lower right\r\n"
    "\r\n"
    "Add the numbers to draw more than one corner bar\r\n"
    "\r\n"
    "Example for all but upper left, add 1+4+8, type: 13";

}  // namespace

// Takes the codes off the answer from the largest down. For 13, 8 leaves 5, 4 leaves 1, 2 does not
// fit and 1 leaves 0: lower right, upper right and lower left.
std::vector<int> panelcornerchoice(const std::string& answer) {
    // Read as a number; out of the 16-bit range it is held at its end.
    const double read = app::val(answer);
    // Clamped before the conversion, so a huge answer cannot overflow it.
    int32_t a = static_cast<int32_t>(app::clng(std::clamp(read, -32768.0, 32767.0)));
    std::vector<int> corners;
    // The falling order is what makes the subtraction work: an 8 tried from the small end would be
    // used up as 1, 2 and 4.
    for (int corner : {lowerright, upperright, upperleft, lowerleft}) {
        // An answer of 0 or below fits no code and names no corner. What is left over from an
        // answer above 15 is ignored.
        if (a < corner) continue;
        a -= corner;
        corners.push_back(corner);
    }
    return corners;
}

// Draws each L as two separate straight bars meeting at the bend. Nothing is drawn without both a
// size and a first leg length.
void panelcornerbars(Panelwork& p) {
    if (!(p.in(12) > 0 && p.in(11) > 0)) return;
    p.size(p.in(11));
    // The line's own count wins; otherwise it is input 10 for each of the four corners.
    const int32_t n = p.in(27) > 0 ? p.in(27) : 4 * p.in(10);
    // The second leg, drawn vertically, is as long as the first unless input 26 gives its own
    // length.
    const int32_t L1 = p.in(12), L2 = p.in(26) != 0 ? p.in(26) : p.in(12);
    const double d = Panelwork::diameter(p.in(11)), o = 3 * d, s = p.scale;
    if (n == 0) return;
    std::vector<int> corners{lowerleft, upperleft, lowerright, upperright};
    if (p.in(27) != 0) {
        std::string answer;
        // The box opens with 15, all four corners. If it fails the answer stays empty, and no
        // corner bars are drawn.
        skipfailure([&] { answer = platform::inputbox(cornerquestion, "", "15"); });
        corners = panelcornerchoice(answer);
    }
    // The bend lies three bar diameters inside the cover line.
    const double a = p.c / s + o;
    const double xL = p.x0 + a, xR = p.x0 + p.W / s - a, yB = p.y0 + a, yT = p.y0 + p.H / s - a + d / 4;
    for (int corner : corners) {
        const bool left = corner == lowerleft || corner == upperleft;
        const bool lower = corner == lowerleft || corner == lowerright;
        const double x = left ? xL : xR, y = lower ? yB : yT;
        const double hx = left ? x - d / 2 : x + d / 2;  // the horizontal leg covers the bend
        // Both legs run from the corner into the panel, so the signs turn with the side: rightward
        // from a left corner, upward from a lower one.
        p.bar(false, n, hx, y, left ? hx + L1 / s : hx - L1 / s, y);
        p.bar(false, n, x, y, x, lower ? y + L2 / s : y - L2 / s);
    }
}

namespace {

struct Opening {
    int32_t width = 0, height = 0, fromleft = 0, frombottom = 0;
};

// Opening j (1 to 6) from the left and bottom; false when it is passed over.
bool openingof(Panelwork& p, int j, Opening& o) {
    // Openings 1 and 3 give their distance from the left side, 2 and 4 from the right; 5 and 6 are
    // read by openingdims.
    switch (j) {
    case 1:
    case 3: {
        const int k = j == 1 ? 13 : 38;
        o = {p.in(k), p.in(k + 1), p.in(k + 2), p.in(k + 3)};
        break;
    }
    case 2:
    case 4: {
        if (j == 4 && p.in(46) > 0) return false;  // a round opening
        const int k = j == 2 ? 17 : 42;
        o = {p.in(k), p.in(k + 1), 0, p.in(k + 3)};
        // Turns the distance from the right into one from the left: width 960, distance 96 and
        // opening width 144 give 960 - 96 - 144 = 720.
        o.fromleft = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{p.W} - p.in(k + 2) - p.in(k), INT32_MIN, INT32_MAX));
        break;
    }
    default:
        if (!skipfailure([&] {
                functioncodes::openingdims(*p.line, j, o.width, o.height, o.frombottom, o.fromleft, p.cornerpoints);
            }))
            return false;
    }
    // The height alone decides whether the opening exists.
    return o.height > 0;
}

// Draws the diagonal at corner k, centred on a point moved away from the opening. A straight bar
// is one line; a bent one is two parts meeting at that point, each with a leg when the bar has
// one.
void cornerdiagonal(Panelwork& p, int j, int k, int32_t size, int32_t n, double px, double py) {
    const double s = p.scale;
    // Dividing by 1.414 gives the share of a 45 degree length along each axis. A bar of 192 at
    // scale 4 reaches 48 * 0.5 / 1.414, about 17 units, each way from its centre.
    const double cv = (p.c / s) / 1.414, hp = (p.in(23) / s) * 0.5 / 1.414;
    Barline filled;
    int32_t r1 = 0, r2 = 0;
    // Fills in the bar's bending shape and the lengths of its two parts. If it fails or leaves a
    // part at 0, the half length hp is used for that part.
    skipfailure([&] { functioncodes::openingcornerbars(*p.line, filled, j, k, size, r1, r2); });
    if (r1 > 0) r1 -= static_cast<int32_t>(p.u);
    if (r2 > 0) r2 -= static_cast<int32_t>(p.u);
    // The signs point out of the opening, in the corner order of paneldiagonals: lower left, upper
    // left, upper right, lower right. The two orders must stay the same.
    static constexpr std::array<double, 4> sxs{-1, -1, 1, 1}, sys{-1, 1, 1, -1};
    const double sx = sxs[static_cast<std::size_t>(k - 1)], sy = sys[static_cast<std::size_t>(k - 1)];
    // Corners 1 and 3 run down to the right, 2 and 4 up to the right.
    const double tilt = (k == 1 || k == 3) ? 1 : -1;
    if (!bending::linehasbend(filled)) {
        const double cx = px + sx * cv, cy = py + sy * cv;
        p.bar(false, n, cx - hp, cy + tilt * hp, cx + hp, cy - tilt * hp);
        return;
    }
    const double cx = px + sx * cv / 1.414, cy = py + sy * cv / 1.414;
    const double hp1 = r2 > 0 ? r2 / s / 1.414 : hp, hp2 = r1 > 0 ? r1 / s / 1.414 : hp;
    // The outer ends of the two parts, and the way their legs run.
    const double fx = k <= 2 ? -hp1 : hp1, fy = (k == 2 || k == 3) ? -hp1 : hp1;
    const double ex = k <= 2 ? hp2 : -hp2, ey = (k == 2 || k == 3) ? hp2 : -hp2;
    const double legup = (k == 1 || k == 4) ? 1 : -1, legright = k <= 2 ? 1 : -1;
    p.bar(false, n, cx + fx, cy + fy, cx, cy);
    p.bar(false, n, cx + ex, cy + ey, cx, cy);
    const int32_t g = filled.dim[3] != 0 ? filled.dim[3] : filled.dim[5];
    if (g <= 0) return;
    // The first part's leg runs vertically and the second's horizontally, along the opening's
    // sides. At the lower left corner one goes up beside the opening and the other right beneath
    // it.
    p.bar(false, n, cx + fx, cy + fy, cx + fx, cy + fy + legup * g / s);
    p.bar(false, n, cx + ex, cy + ey, cx + ex + legright * g / s, cy + ey);
}

}  // namespace

// Works through six openings and their four corners. It needs q2 from the panel expansion whenever
// the line gives no diagonal count of its own.
void paneldiagonals(Panelwork& p) {
    const int32_t size = p.in(28) != 0 ? p.in(28) : p.in(22);
    p.size(size);
    if (!(p.in(23) > 0 && size > 0)) return;
    int32_t n = p.in(29);
    // Four corners for each opening that takes diagonals, times input 24: two openings with 2 bars
    // a corner give 16. That total goes with each diagonal drawn.
    if (n == 0) n = static_cast<int32_t>(std::clamp<int64_t>(int64_t{4} * p.q2 * p.in(24), INT32_MIN, INT32_MAX));
    if (n == 0) return;
    const auto& fs = app::state().functioncodes;
    const double s = p.scale;
    for (int j = 1; j <= 6; ++j) {
        // Openings 5 and 6 are not looked at when the panel's corners are given in the line.
        if (p.cornerpoints && j >= 5) break;
        Opening o;
        if (!openingof(p, j, o)) continue;
        const std::array<std::pair<int64_t, int64_t>, 4> points{{{o.fromleft, o.frombottom},
                                                                 {o.fromleft, int64_t{o.frombottom} + o.height},
                                                                 {int64_t{o.fromleft} + o.width,
                                                                  int64_t{o.frombottom} + o.height},
                                                                 {int64_t{o.fromleft} + o.width, o.frombottom}}};
        for (int k = 1; k <= 4; ++k) {
            // The choices count only once they have been made; until then no corner is left out
            // here.
            if (fs.diagonalchoicesmade && fs.diagonalbarchoices[j][k] == 0) continue;
            // An opening that stands on the panel's bottom has its two lower corners below the
            // cover line, so only the upper two can get diagonals.
            const double px = p.x0 + points[static_cast<std::size_t>(k - 1)].first / s;
            const double py = p.y0 + points[static_cast<std::size_t>(k - 1)].second / s;
            // A corner beyond the cover lines gets no diagonal.
            if (px < p.x0 + p.c / s || py < p.y0 + p.c / s || px > p.x0 + (p.W - p.c) / s ||
                py > p.y0 + (p.H - p.c) / s)
                continue;
            skipfailure([&] { cornerdiagonal(p, j, k, size, n, px, py); });
        }
    }
}

// The dowel data is held in the expanded comment as six-character fields: spacing, size, leg, hook
// and height.
void paneldowels(Panelwork& p) {
    const std::string all = p.line->commentexpanded.raw();
    // A text too short to hold field k whole gives an empty string instead of a partial value.
    auto field = [&](std::size_t k) { return all.size() >= 6 * k ? all.substr(6 * (k - 1), 6) : std::string(); };
    auto length = [&](std::size_t k) {
        std::string text = app::trimnulls(field(k));
        int32_t v = 0;
        // Text that cannot be read as a length counts as 0, which the check below takes as
        // missing.
        skipfailure([&] { v = app::texttolength(text); });
        return v;
    };
    const int32_t s = length(1), hook = length(4);
    int32_t size = 0;
    skipfailure([&] { size = app::barsizenumber(field(2)); });
    // The leg only has to be there; this view shows the hook and the bar's end.
    const int32_t leg = length(3);
    // A missing field, or a spacing or length below 0, gives no dowels.
    if (s <= 0 || size <= 0 || leg <= 0 || hook <= 0) return;
    int32_t fromtop = length(5);
    // Used below as a height above the panel's bottom. With hook 24, cover 8 and an inch of 4 it
    // is 36, so the hook's lower end stops at 12, an inch above the cover.
    if (fromtop == 0) fromtop = static_cast<int32_t>(hook + p.c + p.u);
    int32_t n = 0;
    skipfailure([&] { n = functioncodes::barcount(p.W - 2 * p.c - s, s); });
    // A panel too narrow for the count still shows two dowels.
    if (n == 0 && p.W > 0) n = 2;
    if (n <= 0) return;
    p.size(size);
    const double d = p.d(), sc = p.scale;
    const int32_t cap = std::max(cadsettings().cadopt014, 1);
    n = std::min(n, cap);
    std::vector<Barline> none;
    for (int32_t j = 1; j <= n; ++j) {
        // The last dowel is measured from the right side, so odd width falls before it and both
        // ends match: with spacing 48 and cover 8 each is 32 from its side. When the cap is
        // reached, the dowels simply follow on from the left.
        const double x = (j == n && n < cap) ? p.x0 + (p.W - (s / 2.0 + p.c)) / sc
                                             : p.x0 + ((j - 1 + 0.5) * s + p.c) / sc;
        const double yd = p.y0 + fromtop / sc;
        p.bar(false, n, x, yd - hook / sc, x, yd);
        // The dowel's end seen from above: a circle and a cross.
        const double ye = yd + 0.4 * d;
        skipfailure([&] {
            Entity circle;
            cadaddcirclelinked(p.callno, x, ye, d / 2, circle, 0, -1, 0, kindrebar);
        });
        // The cross is drawn as two bars of length d at an eighth of the bar's thickness, so they
        // look like thin lines inside the circle.
        skipfailure([&] {
            drawrunstockpieces(0, false, 0, 0, 0, 0, p.callno, sc, x, ye - d / 2, x, ye + d / 2, d, 10000, 0, 0, d,
                               size, d / 8, 0, none, false, false);
        });
        skipfailure([&] {
            drawrunstockpieces(0, false, 0, 0, 0, 0, p.callno, sc, x - d / 2, ye, x + d / 2, ye, d, 10000, 0, 0, d,
                               size, d / 8, 0, none, false, false);
        });
    }
}

}  // namespace cad
