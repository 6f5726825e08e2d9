// The tilt-up panel expansion. The panel is a raster of one 32-bit cell per
// working unit; the stages always run in the same order (inputs, voids, bar
// lines, runs), since each later one reads what the earlier ones marked.
// Geometry is worked in 64 bits and every marking is clipped to the grid,
// so no input, however large, reaches outside it.
#include "functioncodes/areas/panelexpand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "app/language/conversions.h"
#include "app/state/state.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/areas/panelexpansion.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace functioncodes {

namespace {

thread_local Panelwork threadwork;

const char* const paneltitle = "Panel Function";
// The peak test works on 16-bit cell numbers.
constexpr int64_t gridlimit = 32768;
constexpr int basepromptof[7] = {0, 13, 17, 38, 42, 63, 67};

// Counts, sizes and codes among the prompts, taken as typed; every other
// prompt is a length.
bool isnotalength(int p) {
    return (p >= 4 && p <= 7) || p == 10 || p == 11 || p == 22 || p == 24 || p == 25 || (p >= 27 && p <= 32) ||
           p == 36 || p == 37 || p == 47 || p == 50 || p == 52 || (p >= 56 && p <= 62) || p >= 71;
}

// Nearest whole number, halves to even.
int64_t roundeven(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int64_t>(std::nearbyint(std::clamp(value, -9.0e15, 9.0e15)));
}

bool between(int64_t value, int64_t bound1, int64_t bound2) {
    return value >= std::min(bound1, bound2) && value <= std::max(bound1, bound2);
}

bool withincircle(int64_t r, int64_t c, int64_t cy, int64_t cx, int64_t R, int64_t clr) {
    const double dx = static_cast<double>(c - cx);
    const double dy = static_cast<double>(r - cy);
    return std::sqrt(dx * dx + dy * dy) <= static_cast<double>(R + clr);
}

// How far above row H a cell of column c may lie and still be under both
// sloping top lines by more than the clearance: the cell of row r is clear
// while this is more than r - H. It depends on the column alone.
double peakclearance(int64_t c, int64_t P, int64_t Dp, int64_t W, int64_t clr) {
    const double pd = static_cast<double>(P);
    double limit = std::numeric_limits<double>::infinity();
    if (Dp != 0 && c < Dp)
        limit = std::floor(pd / static_cast<double>(Dp) * static_cast<double>(c)) - static_cast<double>(clr);
    if (Dp < W) {
        const double slope = pd / static_cast<double>(Dp - W);
        limit = std::min(limit, std::floor(slope * static_cast<double>(c) - slope * static_cast<double>(W)) -
                                    static_cast<double>(clr));
    }
    return limit;
}

bool isverticalkind(int k) { return k <= 3 || (k >= 8 && k % 2 == 0); }

// bit is a single one of the bits in mask.
bool isonebitof(int32_t bit, int32_t mask) { return bit > 0 && (bit & (bit - 1)) == 0 && (bit & mask) != 0; }
constexpr int32_t horizontalextrabits = 64 | 256 | 1024 | 4096 | 16384 | 65536;
constexpr int32_t verticalextrabits = 128 | 512 | 2048 | 8192 | 32768 | 131072;

}  // namespace

Panelexpansion::Panelexpansion(const datafiles::Barline& line, std::span<const int32_t> inputs,
                               const std::string& knockouts)
    : line(line), inputs(inputs), knockouts(knockouts) {}

void Panelexpansion::failure(const std::string& message) const { platform::msgbox(message, platform::vbOKOnly, paneltitle); }

bool Panelexpansion::isknockout(int n) const { return knockouts.find(static_cast<char>('0' + n)) != std::string::npos; }

bool Panelexpansion::start() {
    const auto& core = app::state().core;
    const std::size_t reach = std::min<std::size_t>(inputs.size(), in.size());
    for (std::size_t p = 1; p < reach; ++p) in[p] = inputs[p];
    panelzonestable(line, zones, zonetable);
    if (!zones)
        for (int p = 63; p <= 70; ++p) in[static_cast<std::size_t>(p)] = line.dim[static_cast<std::size_t>(p - 62)];
    if (line.dim[1] == 0 || line.dim[2] == 0)
        for (int p = 63; p <= 66; ++p) in[static_cast<std::size_t>(p)] = 0;
    if (line.dim[5] == 0 || line.dim[6] == 0)
        for (int p = 67; p <= 70; ++p) in[static_cast<std::size_t>(p)] = 0;

    unit = core.lengthmetric ? 10 : core.modeestimating ? 4 : 1;
    for (int p = 1; p <= 75; ++p)
        if (!isnotalength(p)) in[static_cast<std::size_t>(p)] /= unit;

    W = in[1];
    if (W == 0) {
        failure("Panel Width can not be zero");
        return false;
    }
    H = in[2] == 0 ? 1 : in[2];
    P = in[48];
    if (W < 0 || H < 0 || P < 0) {
        failure("Panel Width, Height and Peak Height can not be negative");
        return false;
    }
    if (W >= gridlimit || H + P >= gridlimit) {
        const char* unitname = core.lengthmetric ? "centimetres" : core.modeestimating ? "inches" : "quarter inches";
        failure(std::string("Panel Width and Height (peak included) must each be less than 32768 ") + unitname);
        return false;
    }
    clr = std::max<int64_t>(in[3], 0);
    Hsp = in[8];
    Vsp = in[9];
    minlen = in[21];
    Hext = in[34];
    Vext = in[35];
    Dp = in[49];

    clrH = in[33];
    clrV = in[33];
    if (clrH == 0) clrH = fcnextraqty("PANL", static_cast<int32_t>(std::clamp<int64_t>(Hsp, INT32_MIN, INT32_MAX)));
    if (clrV == 0) clrV = fcnextraqty("PANL", static_cast<int32_t>(std::clamp<int64_t>(Vsp, INT32_MIN, INT32_MAX)));
    if (app::state().settings.opt405) {
        if (clrH == 0 && in[4] > 0) clrH = Hsp;
        if (clrV == 0 && in[5] > 0) clrV = Vsp;
    }
    symH = in[25] == 1 || in[25] == 3;
    symV = in[25] == 2 || in[25] == 3;

    rows = H + P;
    // calloc leaves the zero pages of a large grid unwritten until marked.
    grid.reset(static_cast<int32_t*>(std::calloc(static_cast<std::size_t>(W * rows), sizeof(int32_t))));
    if (!grid) {
        failure("Not enough memory to lay out this panel");
        return false;
    }
    rowbits.assign(static_cast<std::size_t>(rows) + 1, 0);
    colbits.assign(static_cast<std::size_t>(W) + 1, 0);
    return true;
}

int32_t Panelexpansion::cell(int64_t r, int64_t c) const {
    if (!grid || r < 1 || r > rows || c < 1 || c > W) return 0;
    return grid[static_cast<std::size_t>((r - 1) * W + (c - 1))];
}

bool Panelexpansion::inzone(int64_t c) const {
    if (!zones) return false;
    const int64_t place = unit == 10 ? c * 10 : c;
    for (const Panelzone& z : zonetable)
        if (z.width > 0 && z.fromleft <= place && place <= int64_t{z.fromleft} + z.width) return true;
    return false;
}

bool Panelexpansion::fill(int32_t bit, int64_t x1, int64_t x2, int64_t y1, int64_t y2, int64_t cstep, int64_t rstep) {
    // Cells outside the grid are passed over, so the loops start and end
    // at its border without changing what is marked.
    auto clip = [](int64_t from, int64_t to, int64_t step, int64_t last, int64_t& a, int64_t& b) {
        if (step > 0) {
            a = std::max<int64_t>(from, 1);
            b = std::min(to, last);
            return a <= b;
        }
        a = std::min(from, last);
        b = std::max<int64_t>(to, 1);
        return a >= b;
    };
    int64_t ra = 0, rb = 0, ca = 0, cb = 0;
    if (!clip(y1, y2, rstep, rows, ra, rb) || !clip(x1, x2, cstep, W, ca, cb)) return true;
    int64_t cells = 0;
    for (int64_t r = ra;; r += rstep) {
        for (int64_t c = ca;; c += cstep) {
            ++cells;
            int32_t& v = at(r, c);
            if (v == -1) {
                if (bit >= 64) {
                    work.cells += cells;
                    return false;
                }
            } else {
                if (bit > 0) {
                    if (v & bit) distinctbits = false;
                    rowbits[static_cast<std::size_t>(r)] |= bit;
                    colbits[static_cast<std::size_t>(c)] |= bit;
                }
                v += bit;
            }
            if (c == cb) break;
        }
        if (r == rb) break;
    }
    work.cells += cells;
    return true;
}

void Panelexpansion::fillcolumns(int32_t bit, const std::vector<int64_t>& columns, int64_t y1, int64_t y2) {
    std::vector<int64_t> inside;
    for (int64_t c : columns)
        if (c >= 1 && c <= W) inside.push_back(c);
    if (inside.empty()) return;
    for (int64_t r = std::max<int64_t>(y1, 1); r <= std::min(y2, rows); ++r) {
        int32_t* row = &at(r, 1);
        for (int64_t c : inside) {
            int32_t& v = row[c - 1];
            if (v == -1) continue;
            if (v & bit) distinctbits = false;
            rowbits[static_cast<std::size_t>(r)] |= bit;
            colbits[static_cast<std::size_t>(c)] |= bit;
            v += bit;
        }
        work.cells += static_cast<int64_t>(inside.size());
    }
}

void Panelexpansion::markcells(int32_t bit, int64_t x1, int64_t x2, int64_t y1, int64_t y2) {
    if (xc != 0 && isonebitof(bit, horizontalextrabits)) {
        fill(bit, xc, x2, y1, y2);
        fill(bit, xc - 1, x1, y1, y2, -1, 1);
    } else if (yc != 0 && isonebitof(bit, verticalextrabits)) {
        fill(bit, x1, x2, yc, y2);
        fill(bit, x1, x2, yc - 1, y1, 1, -1);
    } else {
        fill(bit, x1, x2, y1, y2);
    }
}

int64_t Panelexpansion::openingleft(int n) const {
    const std::size_t base = static_cast<std::size_t>(basepromptof[n]);
    return n % 2 == 1 ? in[base + 2] : W - in[base + 2] - in[base];
}

int64_t Panelexpansion::openingref(int n) const {
    const std::size_t base = static_cast<std::size_t>(basepromptof[n]);
    return n % 2 == 1 ? in[base + 2] : W - in[base + 2];
}

void Panelexpansion::markvoids() {
    if (clr > 0) {
        markcells(-1, 1, clr, 1, rows);
        markcells(-1, W - clr + 1, W, 1, rows);
        markcells(-1, 1, W, 1, clr);
        if (P == 0) markcells(-1, 1, W, H - clr + 1, H);
    }
    if (P != 0) {
        std::vector<double> clearance(static_cast<std::size_t>(W) + 1);
        for (int64_t c = 1; c <= W; ++c) clearance[static_cast<std::size_t>(c)] = peakclearance(c, P, Dp, W, clr);
        work.geometry += W;
        for (int64_t r = std::max<int64_t>(H - clr, 1); r <= rows; ++r) {
            const double d = static_cast<double>(r - H);
            int32_t* row = &at(r, 1);
            for (int64_t c = 1; c <= W; ++c)
                if (!(clearance[static_cast<std::size_t>(c)] > d)) row[c - 1] = -1;
            work.cells += W;
        }
    }
    if (in[46] > 0 && !isknockout(4)) {
        const int64_t cx = W - in[44], cy = in[45], R = in[46];
        const int64_t reach = R + clr;
        if (reach >= 0) {
            // A row's cells within the circle lie about the centre's column,
            // as far out as the last distance across that is within it:
            // the distance never shrinks going out, so that one is searched.
            for (int64_t r = std::max<int64_t>(cy - reach, 1); r <= std::min(cy + reach, rows); ++r) {
                ++work.geometry;
                if (!withincircle(r, cx, cy, cx, R, clr)) continue;
                int64_t within = 0, beyond = reach + 1;
                while (beyond - within > 1) {
                    const int64_t across = within + (beyond - within) / 2;
                    ++work.geometry;
                    if (withincircle(r, cx + across, cy, cx, R, clr)) within = across;
                    else beyond = across;
                }
                const int64_t c1 = std::max<int64_t>(cx - within, 1), c2 = std::min(cx + within, W);
                for (int64_t c = c1; c <= c2; ++c) at(r, c) = -1;
                work.cells += std::max<int64_t>(c2 - c1 + 1, 0);
            }
        }
    }
    markopeningvoids();
}

void Panelexpansion::markopeningvoids() {
    auto takein = [&](int64_t left, int64_t right, int64_t bottom, int64_t top) {
        if (left < extentleft || extentleft == 0) extentleft = left;
        if (bottom < extentbottom || extentbottom == 0) extentbottom = bottom;
        if (right > extentright) extentright = right;
        if (top > extenttop) extenttop = top;
    };
    const int last = zones ? 4 : 6;
    for (int n = 1; n <= last; ++n) {
        const std::size_t base = static_cast<std::size_t>(basepromptof[n]);
        if (n == 4 && in[46] > 0) {
            openingpresent[4] = true;
            if (!isknockout(4)) {
                const int64_t cx = W - in[44], cy = in[45], R = in[46];
                takein(cx - R, cx + R, cy - R, cy + R);
            }
            ++openingcount;
        } else if (isknockout(n)) {
            openingpresent[static_cast<std::size_t>(n)] = true;
            ++openingcount;
            ++rectopeningcount;
        } else if (in[base + 1] > 0) {
            openingpresent[static_cast<std::size_t>(n)] = true;
            ++openingcount;
            ++rectopeningcount;
            const int64_t ox0 = openingleft(n), ow = in[base], oh = in[base + 1], oy0 = in[base + 3];
            const int64_t left = ox0 - clr + 1, right = ox0 + ow + clr, bottom = oy0 - clr + 1, top = oy0 + oh + clr;
            markcells(-1, left, right, bottom, top);
            takein(left, right, bottom, top);
        }
    }
}

void Panelexpansion::markbars() {
    if (in[5] > 0) {
        if (!inzone(clr + 1)) markcells(1, clr + 1, clr + 1, clr + 1, rows - clr);
        if (!inzone(W - clr)) markcells(2, W - clr, W - clr, clr + 1, rows - clr);
    }
    markmatcolumns();
    if (in[4] > 0) {
        markcells(8, clr + 1, W - clr, clr + 1, clr + 1);
        if (P == 0) markcells(16, clr + 1, W - clr, H - clr, H - clr);
    }
    markmatrows();
    markextras();
}

namespace {

// The place of bar i of n spread symmetrically about the middle (length
// half) at the spacing.
int64_t symmetricplace(int64_t i, int64_t n, int64_t length, int64_t spacing) {
    const double half = static_cast<double>(length) / 2.0;
    const double sp = static_cast<double>(spacing);
    const double di = static_cast<double>(i), dn = static_cast<double>(n);
    if (n % 2 == 0) {
        if (di <= dn / 2.0) return roundeven(half - sp * (dn / 2.0 - di + 0.5));
        return roundeven(half + (di - 0.5 - dn / 2.0) * sp);
    }
    if (di <= (dn + 1.0) / 2.0) return roundeven(half - sp * ((dn + 1.0) / 2.0 - di));
    return roundeven(half + (di - (dn + 1.0) / 2.0) * sp);
}

// barcount on the span and spacing in the stored length unit; 0 when that
// cannot be worked out.
int64_t matbarcount(int64_t span, int64_t spacing, int64_t unit) {
    int64_t count = 0;
    platform::skipfailure([&] {
        count = barcount(longresult(span * unit), longresult(spacing * unit));
    });
    return count;
}

}  // namespace

void Panelexpansion::markmatcolumns() {
    if (in[7] <= 0) return;
    const int64_t nV = matbarcount(W - 2 * clr - 2 * clrV, Vsp, unit);
    // Marked together, a row at a time: column by column every cell would
    // lie on a line of memory of its own.
    std::vector<int64_t> columns;
    for (int64_t i = 1; i <= nV; ++i) {
        int64_t x = 0;
        if (i < nV) {
            x = clrV + clr + 1 + (i - 1) * Vsp;
            if (symV && i > 1) x = symmetricplace(i, nV, W, Vsp);
        } else {
            x = W - (clr + clrV);
        }
        if (!inzone(x)) columns.push_back(x);
    }
    fillcolumns(4, columns, 1, rows);
}

void Panelexpansion::markmatrows() {
    if (in[6] <= 0) return;
    const int64_t nH = matbarcount(rows - 2 * clr - 2 * clrH, Hsp, unit);
    for (int64_t i = 1; i <= nH; ++i) {
        int64_t y = 0;
        if (i < nH) {
            y = clrH + clr + 1 + (i - 1) * Hsp;
            // A peaked panel never has symmetric horizontal bars.
            if (symH && P == 0 && i > 1) y = symmetricplace(i, nH, H, Hsp);
        } else {
            y = rows - (clr + clrH);
        }
        markcells(32, 1, W, y, y);
    }
}

void Panelexpansion::markextras() {
    const int last = zones ? 4 : 6;
    auto width = [&](int m) { return in[static_cast<std::size_t>(basepromptof[m])]; };
    auto height = [&](int m) { return in[static_cast<std::size_t>(basepromptof[m]) + 1]; };
    auto bottom = [&](int m) { return in[static_cast<std::size_t>(basepromptof[m]) + 3]; };
    for (int n = 1; n <= last; ++n) {
        const std::size_t base = static_cast<std::size_t>(basepromptof[n]);
        if (n == 4 && in[46] > 0) continue;
        if (height(n) <= 0 || width(n) <= 0) {
            // Cleared, so the duplicate tests of later openings see no opening.
            for (std::size_t k = 0; k < 4; ++k) in[base + k] = 0;
            continue;
        }
        const int64_t ow = width(n), oh = height(n), oy0 = bottom(n), ox0 = openingleft(n);
        auto& placed = extraplaced[static_cast<std::size_t>(n)];

        // Vertical extras: a bar that an earlier opening's full-height bar
        // already covers is not marked again, unless a third opening between
        // the two interrupts that bar.
        int32_t bit = int32_t{1} << (2 * n + 5);
        yc = roundeven(static_cast<double>(oh) / 2.0 + static_cast<double>(oy0));
        int64_t y1 = 1, y2 = H;
        if (Vext > 0) {
            y1 = roundeven(static_cast<double>(oy0 + 1) - static_cast<double>(Vext) / 2.0);
            y2 = roundeven(static_cast<double>(Vext) / 2.0 + static_cast<double>(oy0 + oh));
        }
        const int64_t xl = ox0 - clr;
        const int64_t xr = ox0 + ow + clr + 1;
        bool dupL = false, dupR = false;
        auto interrupted = [&](int j, int64_t column) {
            for (int k = 1; k <= 6; ++k) {
                if (k == n || k == j) continue;
                if (between(bottom(k), oy0, bottom(j)) && openingleft(k) - clr <= column &&
                    column <= openingleft(k) + width(k) + clr)
                    return true;
            }
            return false;
        };
        if (!inzone(xl)) {
            if (y1 == 1 && y2 == H) {
                for (int j = 1; j <= 6; ++j) {
                    if (j == n) continue;
                    const auto& other = extraplaced[static_cast<std::size_t>(j)];
                    if (xl == openingleft(j) - clr && other[1]) dupL = !interrupted(j, xl);
                    if (xr == openingleft(j) + width(j) + clr + 1 && other[2]) dupR = !interrupted(j, xr);
                }
            }
            if (!dupL && !dupR) {
                placed[1] = true;
                markcells(bit, xl, xl, y1, y2);
            }
        }
        if (!inzone(xr) && !dupR) {
            placed[2] = true;
            markcells(bit, xr, xr, y1, y2);
        }
        yc = 0;

        // Horizontal extras, the same way; zones do not stop them.
        bit = int32_t{1} << (2 * n + 4);
        xc = roundeven(static_cast<double>(ow) / 2.0 + static_cast<double>(ox0));
        int64_t x1 = 1, x2 = W;
        if (Hext > 0) {
            x1 = roundeven(static_cast<double>(ox0 + 1) - static_cast<double>(Hext) / 2.0);
            x2 = roundeven(static_cast<double>(Hext) / 2.0 + static_cast<double>(ox0 + ow));
        }
        const int64_t yb = oy0 - clr;
        const int64_t yt = oy0 + oh + clr + 1;
        bool dupB = false, dupT = false;
        auto crossed = [&](int j, int64_t row) {
            for (int k = 1; k <= 6; ++k) {
                if (k == n || k == j) continue;
                if (between(row, bottom(k), bottom(k) + height(k)) && between(openingref(k), ox0, openingref(j)))
                    return true;
            }
            return false;
        };
        if (x1 == 1 && x2 == W) {
            for (int j = 1; j <= 6; ++j) {
                if (j == n) continue;
                const auto& other = extraplaced[static_cast<std::size_t>(j)];
                if (yb == bottom(j) - clr && other[3]) dupB = !crossed(j, bottom(j) - clr);
                if (yt == bottom(j) + height(j) + clr + 1 && other[4]) dupT = !crossed(j, yt);
            }
        }
        if (!dupB && !dupT) {
            placed[3] = true;
            markcells(bit, x1, x2, yb, yb);
        }
        if (!dupT) {
            placed[4] = true;
            markcells(bit, x1, x2, yt, yt);
        }
        xc = 0;
    }
}

int32_t Panelexpansion::positioncode(int kind, int64_t start, int64_t end, int64_t place) const {
    if (openingcount <= 0) return 0;
    if (kind == 3) {
        int32_t code = 0;
        if (start <= clr + 3) {
            if (end >= H - clr - 3) {
                code = 2;
                if (place < extentleft) code = 4;
                else if (place > extentright) code = 6;
            } else {
                code = 1;
            }
        } else {
            code = end >= H - clr - 3 ? 3 : 2;
        }
        if (extentleft == 0 && extentright == 0) code = 0;
        return code;
    }
    if (kind == 6) {
        if (extentbottom == 0 && extenttop == 0) return 0;
        if (start <= clr + 3 && place <= H) {
            if (end >= W - clr - 3) {
                if (place < extentbottom) return 1;
                if (place > extenttop) return 3;
                return 2;
            }
            return 4;
        }
        if (place > H) return 7;
        if (place > extenttop) return 3;
        if (end >= W - clr - 3) return 6;
        return 2;
    }
    return 0;
}

namespace {

int32_t roundedlength(int32_t length) {
    int32_t rounded = length;
    platform::skipfailure([&] { rounded = app::roundlengthoption(length); });
    return rounded;
}

}  // namespace

// Equal runs of one kind and place become one item with their count. The
// strides 2 and 3 reach over one or two items that stopped the first pass.
void mergeequalruns(std::vector<Panelrun>& runs) {
    const std::size_t n = runs.size();
    std::vector<int32_t> rounded(n);
    for (std::size_t i = 0; i < n; ++i) rounded[i] = roundedlength(runs[i].length);
    for (std::size_t d = 1; d <= 3; ++d) {
        for (std::size_t i = 0; i + d < n; ++i) {
            for (std::size_t j = i + d; j < n; j += d) {
                if (runs[j].kind != runs[i].kind || ((runs[i].position == 2) != (runs[j].position == 2))) break;
                if (rounded[j] == rounded[i] && runs[j].position == runs[i].position) {
                    runs[i].count += runs[j].count;
                    runs[j].count = 0;
                }
            }
        }
    }
}

// The mat runs of one kind sorted by where they start and equal bars side
// by side counted as one item, for drawing; a bar of another length between
// them, or a zone's left side, ends a group.
void groupmatruns(std::vector<Panelrun>& runs, int32_t kind, bool zones, const Panelzones& zonetable) {
    std::size_t first = runs.size(), last = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].kind != kind) continue;
        first = std::min(first, i);
        last = i;
    }
    if (first >= runs.size()) return;
    const bool vertical = kind == 4;
    auto key = [&](const Panelrun& r) { return vertical ? std::pair(r.y1, r.x1) : std::pair(r.x1, r.y1); };
    for (std::size_t p = first; p <= last; ++p) {
        std::size_t smallest = p;
        for (std::size_t q = p + 1; q <= last; ++q)
            if (key(runs[q]) < key(runs[smallest])) smallest = q;
        std::swap(runs[p], runs[smallest]);
    }
    std::vector<int32_t> rounded(runs.size());
    for (std::size_t i = first; i <= last; ++i) rounded[i] = roundedlength(runs[i].length);
    auto across = [&](std::size_t i, std::size_t j) {
        for (std::size_t m = first; m <= last; ++m) {
            if (rounded[m] == rounded[i]) continue;
            const Panelrun &a = runs[i], &b = runs[j], &o = runs[m];
            if (vertical ? (a.x1 <= o.x1 && o.x1 <= b.x1 && o.y2 > a.y1 && o.y1 < a.y2)
                         : (a.y1 <= o.y1 && o.y1 <= b.y1 && o.x2 > a.x1 && o.x1 < a.x2))
                return true;
        }
        return false;
    };
    auto zonebetween = [&](int32_t from, int32_t to) {
        if (!zones) return false;
        for (const Panelzone& z : zonetable)
            if (z.width > 0 && from < z.fromleft && z.fromleft < to) return true;
        return false;
    };
    for (std::size_t i = first; i < last; ++i) {
        if (runs[i].count == 0) continue;
        for (std::size_t j = i + 1; j < runs.size(); ++j) {
            if (runs[j].kind != runs[i].kind) break;
            if (across(i, j)) break;
            if (vertical) {
                if (rounded[j] != rounded[i] || runs[j].y1 != runs[i].y1) break;
                if (zonebetween(runs[i].x1, runs[j].x1)) break;
            } else if (rounded[j] != rounded[i] || runs[j].x1 != runs[i].x1) {
                break;
            }
            runs[i].count += runs[j].count;
            runs[j].count = 0;
        }
    }
}

void Panelexpansion::extractruns(std::vector<Panelrun>& runs, bool skipmerge, bool groupruns) {
    if (runs.empty()) runs.resize(1);
    bool stored = false;
    const int64_t coordinateunit = unit == 10 ? 10 : 1;
    auto addrun = [&](int32_t bit, int64_t length, int32_t code, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        if (length < 4 || length < minlen) return;
        Panelrun run;
        run.kind = bit;
        run.length = static_cast<int32_t>(length);
        run.position = code;
        run.count = 1;
        run.x1 = static_cast<int32_t>(x1 * coordinateunit);
        run.y1 = static_cast<int32_t>(y1 * coordinateunit);
        run.x2 = static_cast<int32_t>(x2 * coordinateunit);
        run.y2 = static_cast<int32_t>(y2 * coordinateunit);
        if (stored) {
            runs.push_back(run);
        } else {
            runs.front() = run;
            stored = true;
        }
    };

    // Lines that cannot hold a kind are passed over. While no cell took a
    // bit twice, every value is a set of bits and the kinds above the one
    // being read are gone from every cell, so a line holds the kind only
    // when that bit was marked on it. Otherwise a value may carry into a
    // higher bit: marking only ever adds to a cell and reading only takes
    // away, so a line whose largest cell is below the bit cannot hold it.
    std::vector<int32_t> rowmax(static_cast<std::size_t>(rows) + 1, 0), colmax(static_cast<std::size_t>(W) + 1, 0);
    for (int64_t r = 1; r <= rows && !distinctbits; ++r) {
        const int32_t* row = &grid[static_cast<std::size_t>((r - 1) * W)];
        int32_t& rm = rowmax[static_cast<std::size_t>(r)];
        for (int64_t c = 1; c <= W; ++c) {
            const int32_t v = row[c - 1];
            rm = std::max(rm, v);
            int32_t& cm = colmax[static_cast<std::size_t>(c)];
            cm = std::max(cm, v);
        }
        work.cells += W;
    }
    int64_t reads = 0;

    for (int k = 18; k >= 1; --k) {
        const int32_t bit = int32_t{1} << (k - 1);
        if (k >= 7 && !openingpresent[static_cast<std::size_t>((k - 5) / 2)]) continue;
        const bool vertical = isverticalkind(k);
        int64_t firstline = 1, lastline = vertical ? W : rows;
        if (k == 1) firstline = lastline = clr + 1;
        if (k == 2) firstline = lastline = W - clr;
        if (k == 4) firstline = lastline = clr + 1;
        if (k == 5 && P == 0) firstline = lastline = H - clr;
        firstline = std::max<int64_t>(firstline, 1);
        lastline = std::min(lastline, vertical ? W : rows);
        const int64_t linelength = vertical ? rows : W;
        for (int64_t l = firstline; l <= lastline; ++l) {
            int32_t& linemax = (vertical ? colmax : rowmax)[static_cast<std::size_t>(l)];
            if (distinctbits ? ((vertical ? colbits : rowbits)[static_cast<std::size_t>(l)] & bit) == 0 : linemax < bit)
                continue;
            auto value = [&](int64_t i) -> int32_t& { return vertical ? at(i, l) : at(l, i); };
            // A run's bit is taken out as the run is read. While no cell
            // took a bit twice, its cells are then below the bit and the
            // reading goes on after it. Otherwise the line is read again
            // from the first cell: cells before the run could not start
            // one, so reading on from the run's first cell finds the same
            // runs. Every cell is last read below the bit and unchanged
            // afterwards, so those readings give the line's new largest
            // value.
            int32_t largest = 0;
            int64_t from = 1;
            for (;;) {
                int64_t startcell = from;
                for (; startcell <= linelength; ++startcell) {
                    ++reads;
                    const int32_t v = value(startcell);
                    if (v >= bit) break;
                    largest = std::max(largest, v);
                }
                if (startcell > linelength) {
                    linemax = largest;
                    break;
                }
                value(startcell) -= bit;
                int64_t endcell = startcell;
                for (; endcell < linelength; ++endcell) {
                    ++reads;
                    int32_t& next = value(endcell + 1);
                    if (next < bit) break;
                    next -= bit;
                }
                const int32_t code = (k == 3 || k == 6) ? positioncode(k, startcell, endcell, l) : 0;
                if (vertical) addrun(bit, endcell - startcell + 1, code, l, startcell, l, endcell);
                else addrun(bit, endcell - startcell + 1, code, startcell, l, endcell, l);
                from = distinctbits ? endcell + 1 : startcell;
            }
        }
    }
    work.cells += reads;
    if (!stored) return;

    if (groupruns) {
        groupmatruns(runs, 4, zones, zonetable);
        groupmatruns(runs, 32, zones, zonetable);
    } else if (!skipmerge) {
        mergeequalruns(runs);
    }
    for (Panelrun& run : runs) run.length = static_cast<int32_t>(run.length * unit);
    // The kinds were read from the highest down, each standing together.
    std::stable_sort(runs.begin(), runs.end(), [](const Panelrun& a, const Panelrun& b) { return a.kind < b.kind; });
}

void panelexpand(const datafiles::Barline& line, std::span<const int32_t> inputs, std::vector<Panelrun>& runs,
                 int32_t& openingcount, int32_t& rectopeningcount, bool skipmerge, const std::string& knockouts,
                 bool groupruns) {
    openingcount = 0;
    rectopeningcount = 0;
    Panelexpansion expansion(line, inputs, knockouts);
    bool started = false;
    try {
        started = expansion.start();
    } catch (const std::bad_alloc&) {
        platform::msgbox("Not enough memory to lay out this panel", platform::vbOKOnly, "Panel Function");
    }
    if (!started) return;
    platform::skipfailure([&] {
        expansion.markvoids();
        expansion.markbars();
        openingcount = expansion.openingcount;
        rectopeningcount = expansion.rectopeningcount;
        expansion.extractruns(runs, skipmerge, groupruns);
    });
    threadwork.cells += expansion.work.cells;
    threadwork.geometry += expansion.work.geometry;
}

Panelwork panelwork() { return threadwork; }

}  // namespace functioncodes
