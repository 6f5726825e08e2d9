#include "gui/pixellines.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gui {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

// n / d rounded down, d > 0.
template <class N>
i64 floordiv(N n, i64 d) {
    // Below 2^53 the quotient in doubles is exact where whole, and short
    // of the next whole number by less than the 1/d that parts it from
    // one where not: so its whole part is n / d's, for a tenth of a whole
    // division's time, which a picture of many short lines spends most of
    // its painting on.
    constexpr i64 exact = i64{1} << 53;
    if (n > -exact && n < exact && d < exact) {
        const i64 n64 = static_cast<i64>(n);
        i64 q = static_cast<i64>(static_cast<double>(n64) / static_cast<double>(d));
        if (q * d > n64) --q;
        return q;
    }
    N q = n / d;
    if (n % d != 0 && n < 0) --q;
    return static_cast<i64>(q);
}

// One line along its longer axis a (the columns of a flat line), b the
// other, |b1 - b0| <= |a1 - a0|: plot(a, b) for each pixel of a within
// [lo, hi]. N holds the products of the line's lengths.
template <class N, class Plot>
void walk(i64 a0, i64 b0, i64 a1, i64 b1, i64 lo, i64 hi, Plot plot) {
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const i64 first = a0 >> 8, last = a1 >> 8;
    i64 s = std::max(first, lo), e = std::min(last, hi);
    if (s > e) return;
    const i64 da = a1 - a0, db = b1 - b0;
    const i64 base = b0 >> 8;
    if (da == 0) {
        plot(first, base);  // a point
        return;
    }
    // Where the line is at a (within its ends), to the pixel: b0 +
    // (a - a0) * db / da, taken from b0's pixel so the numbers stay small.
    const i64 frac = b0 & 255, d = da * 256;
    const auto at = [&](i64 a) { return static_cast<N>(frac) * da + static_cast<N>(a - a0) * db; };
    // A column whose middle lies beyond an end takes the pixel of that end.
    if (s == first && s * 256 + 128 < a0) plot(s++, base + floordiv(at(a0), d));
    if (s <= e && e == last && e * 256 + 128 > a1) plot(e--, base + floordiv(at(a1), d));
    if (s > e) return;
    // Column by column from the first middle, the remainder carried.
    const N n = at(s * 256 + 128);
    i64 q = floordiv(n, d);
    i64 r = static_cast<i64>(n - static_cast<N>(q) * d);
    q += base;
    const i64 step = 256 * db;  // within (-d, d]
    for (i64 a = s;;) {
        plot(a, q);
        if (++a > e) break;
        r += step;
        if (r >= d) {
            r -= d;
            ++q;
        } else if (r < 0) {
            r += d;
            --q;
        }
    }
}

template <class Plot>
void line(i64 a0, i64 b0, i64 a1, i64 b1, i64 lo, i64 hi, Plot plot) {
    // Products of lengths under 2^30 (4 million pixels) fit 64 bits.
    if (std::max(a0, a1) - std::min(a0, a1) < (i64{1} << 30)) walk<i64>(a0, b0, a1, b1, lo, hi, plot);
    else walk<i128>(a0, b0, a1, b1, lo, hi, plot);
}

}  // namespace

void cutline(double x0, double y0, double x1, double y1, std::vector<PixelLine>& lines) {
    constexpr double r = pixellinereach;
    if (std::abs(x0) < r && std::abs(y0) < r && std::abs(x1) < r && std::abs(y1) < r) {
        lines.push_back({tofixed(x0), tofixed(y0), tofixed(x1), tofixed(y1)});
        return;
    }
    const double dx = x1 - x0, dy = y1 - y0;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    // The part within the square, by the line's parameter from 0 to 1.
    double t0 = 0, t1 = 1;
    const auto within = [&](double p, double q) {  // p * t <= q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!within(-dx, x0 + r) || !within(dx, r - x0) || !within(-dy, y0 + r) || !within(dy, r - y0)) return;
    lines.push_back({tofixed(x0 + t0 * dx), tofixed(y0 + t0 * dy), tofixed(x0 + t1 * dx), tofixed(y0 + t1 * dy)});
}

namespace {

template <class Line>
void paintall(std::uint32_t* bits, std::int64_t stride, const QRect& clip, const Line* lines, std::size_t count,
              std::uint32_t colour) {
    if (clip.isEmpty()) return;
    const i64 left = clip.left(), right = clip.right(), top = clip.top(), bottom = clip.bottom();
    for (std::size_t i = 0; i < count; ++i) {
        const i64 x0 = lines[i].x0, y0 = lines[i].y0, x1 = lines[i].x1, y1 = lines[i].y1;
        // A line lights pixels between its ends' alone: one whose ends lie
        // both beyond a side of the clip (a band of a picture painted by
        // several threads, a pan's strip) is passed over unwalked.
        const i64 rowlo = std::min(y0, y1) >> 8, rowhi = std::max(y0, y1) >> 8;
        if (rowhi < top || rowlo > bottom) continue;
        if (std::max(x0, x1) >> 8 < left || std::min(x0, x1) >> 8 > right) continue;
        const i64 dx = x1 - x0, dy = y1 - y0;
        if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
            // A flat line through a band of rows: walked over the columns
            // about those where it crosses the band's edges.
            i64 lo = left, hi = right;
            if (rowlo < top || rowhi > bottom) {
                const double slope = static_cast<double>(dx) / static_cast<double>(dy);
                double a = x0 + (static_cast<double>(top) * 256 - y0) * slope;
                double b = x0 + (static_cast<double>(bottom + 1) * 256 - y0) * slope;
                if (a > b) std::swap(a, b);
                const auto column = [&](double v) {
                    return static_cast<i64>(std::clamp(std::floor(v / 256), left - 4.0, right + 4.0));
                };
                lo = std::max(lo, column(a) - 2);
                hi = std::min(hi, column(b) + 2);
            }
            line(x0, y0, x1, y1, lo, hi, [&](i64 x, i64 y) {
                if (y >= top && y <= bottom) bits[y * stride + x] = colour;
            });
        } else {
            line(y0, x0, y1, x1, top, bottom, [&](i64 y, i64 x) {
                if (x >= left && x <= right) bits[y * stride + x] = colour;
            });
        }
    }
}

}  // namespace

void paintlines(std::uint32_t* bits, std::int64_t stride, const QRect& clip, const PixelLine* lines,
                std::size_t count, std::uint32_t colour) {
    paintall(bits, stride, clip, lines, count, colour);
}

void paintlines(std::uint32_t* bits, std::int64_t stride, const QRect& clip, const ShortPixelLine* lines,
                std::size_t count, std::uint32_t colour) {
    paintall(bits, stride, clip, lines, count, colour);
}

}  // namespace gui
