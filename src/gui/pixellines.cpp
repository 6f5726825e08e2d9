#include "gui/pixellines.h"

#include <algorithm>
#include <atomic>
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

// The columns of a line between those of its ends' own pixels: from s to
// e, the first's pixel q and the remainder r (within [0, d)) to carry
// column by column, each column adding 256 db.
struct Middle {
    i64 s, e, q, r, d, db;
};

// One line along its longer axis a (the columns of a flat line), b the
// other, |b1 - b0| <= |a1 - a0|, within the columns [lo, hi]: plots the
// pixels of a point or of the columns at the ends whose middles lie beyond
// them; false when none is left between. N holds the products of the
// line's lengths.
template <class N, class Plot>
bool ends(i64 a0, i64 b0, i64 a1, i64 b1, i64 lo, i64 hi, Plot plot, Middle& m) {
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const i64 first = a0 >> 8, last = a1 >> 8;
    i64 s = std::max(first, lo), e = std::min(last, hi);
    if (s > e) return false;
    const i64 da = a1 - a0, db = b1 - b0;
    const i64 base = b0 >> 8;
    if (da == 0) {
        plot(first, base);  // a point
        return false;
    }
    // Where the line is at a (within its ends), to the pixel: b0 +
    // (a - a0) * db / da, taken from b0's pixel so the numbers stay small.
    const i64 frac = b0 & 255, d = da * 256;
    const auto at = [&](i64 a) { return static_cast<N>(frac) * da + static_cast<N>(a - a0) * db; };
    // A column whose middle lies beyond an end takes the pixel of that end.
    if (s == first && s * 256 + 128 < a0) plot(s++, base + floordiv(at(a0), d));
    if (s <= e && e == last && e * 256 + 128 > a1) plot(e--, base + floordiv(at(a1), d));
    if (s > e) return false;
    // From the first middle on.
    const N n = at(s * 256 + 128);
    const i64 q = floordiv(n, d);
    m = {s, e, q + base, static_cast<i64>(n - static_cast<N>(q) * d), d, db};
    return true;
}

// plot(a, b) for each pixel of the line (as ends) within [lo, hi].
template <class N, class Plot>
void walk(i64 a0, i64 b0, i64 a1, i64 b1, i64 lo, i64 hi, Plot plot) {
    Middle m;
    if (!ends<N>(a0, b0, a1, b1, lo, hi, plot, m)) return;
    // Column by column, the remainder carried.
    const i64 step = 256 * m.db, d = m.d;  // step within (-d, d]
    i64 q = m.q, r = m.r;
    for (i64 a = m.s;;) {
        plot(a, q);
        if (++a > m.e) break;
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

namespace gui {

namespace {

// The bits of a square (8 by 8, a row a byte) beyond its first columns
// and rows.
std::uint64_t beyond(int columns, int rows) {
    std::uint64_t inside = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) inside |= std::uint64_t{1} << (y * 8 + x);
    return ~inside;
}

}  // namespace

void LitPixels::reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    across_ = static_cast<std::size_t>((width_ + 7) >> 3);
    down_ = static_cast<std::size_t>((height_ + 7) >> 3);
    squares_.assign(across_ * down_, 0);
    far_.assign(squares_.size(), 0);
    // Pixels beyond the picture count as lit: nothing is painted there, so
    // a square at its edge fills as one inside does.
    if (const int right = width_ & 7; right)
        for (std::size_t ty = 0; ty < down_; ++ty) squares_[ty * across_ + across_ - 1] |= beyond(right, 8);
    if (const int bottom = height_ & 7; bottom)
        for (std::size_t tx = 0; tx < across_; ++tx) squares_[(down_ - 1) * across_ + tx] |= beyond(8, bottom);
}

void LitPixels::settle() {
    // Two passes, each square from those it borders before it, then after;
    // beyond the picture all are lit.
    constexpr int most = 255;
    for (std::size_t i = 0; i < squares_.size(); ++i) far_[i] = ~squares_[i] == 0 ? most : 0;
    const auto from = [&](std::size_t tx, std::size_t ty, int dx, int dy) {
        const std::int64_t x = static_cast<std::int64_t>(tx) + dx, y = static_cast<std::int64_t>(ty) + dy;
        if (x < 0 || y < 0 || x >= static_cast<std::int64_t>(across_) || y >= static_cast<std::int64_t>(down_)) return most;
        return far_[static_cast<std::size_t>(y) * across_ + static_cast<std::size_t>(x)] + 1;
    };
    for (std::size_t ty = 0; ty < down_; ++ty)
        for (std::size_t tx = 0; tx < across_; ++tx) {
            std::uint8_t& f = far_[ty * across_ + tx];
            if (f == 0) continue;
            const int nearest = std::min({from(tx, ty, -1, 0), from(tx, ty, -1, -1), from(tx, ty, 0, -1), from(tx, ty, 1, -1)});
            f = static_cast<std::uint8_t>(std::min<int>(f, nearest));
        }
    for (std::size_t ty = down_; ty-- > 0;)
        for (std::size_t tx = across_; tx-- > 0;) {
            std::uint8_t& f = far_[ty * across_ + tx];
            if (f == 0) continue;
            const int nearest = std::min({from(tx, ty, 1, 0), from(tx, ty, 1, 1), from(tx, ty, 0, 1), from(tx, ty, -1, 1)});
            f = static_cast<std::uint8_t>(std::min<int>(f, nearest));
        }
}

// As walk above, lighting the pixels within the picture, each bit set by
// the one thread that finds it unset. Where the squares about the line
// are lit (far, when settled) it goes on past them in one step, and past
// a square's columns whose squares it meets are fully lit.
template <class N, bool flat>
void LitPixels::walk(i64 a0, i64 b0, i64 a1, i64 b1) {
    const i64 width = width_, height = height_;
    // The square holding a pixel; none beyond the picture's squares, whose
    // pixels beyond the picture count as lit.
    const auto square = [&](i64 a, i64 b) -> std::uint64_t* {
        const i64 x = (flat ? a : b) >> 3, y = (flat ? b : a) >> 3;
        if (x < 0 || y < 0 || x >= static_cast<i64>(across_) || y >= static_cast<i64>(down_)) return nullptr;
        return &squares_[static_cast<std::size_t>(y) * across_ + static_cast<std::size_t>(x)];
    };
    const auto lit = [&](i64 a, i64 b) {
        const i64 x = flat ? a : b, y = flat ? b : a;
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint64_t* at = square(a, b);
        const std::uint64_t bit = std::uint64_t{1} << (((y & 7) << 3) | (x & 7));
        std::atomic_ref<std::uint64_t> word(*at);
        if (!(word.load(std::memory_order_relaxed) & bit)) word.fetch_or(bit, std::memory_order_relaxed);
    };
    const auto full = [&](i64 a, i64 b) {
        std::uint64_t* at = square(a, b);
        return !at || ~std::atomic_ref<std::uint64_t>(*at).load(std::memory_order_relaxed) == 0;
    };
    // Squares to the nearest one not lit; beyond the picture, the squares
    // to it.
    const i64 across = flat ? height : width;
    const auto far = [&](i64 a, i64 b) -> i64 {
        if (b < 0) return (-b) >> 3;
        if (b >= across) return (b - across) >> 3;
        const i64 x = flat ? a : b, y = flat ? b : a;
        return far_[static_cast<std::size_t>(y >> 3) * across_ + static_cast<std::size_t>(x >> 3)];
    };
    Middle m;
    if (!ends<N>(a0, b0, a1, b1, 0, (flat ? width : height) - 1, lit, m)) return;
    const i64 d = m.d, db = m.db, e = m.e;
    i64 q = m.q, r = m.r;
    // k columns on: whole pixels and the remainder, within [0, d).
    struct Jump {
        i64 q, r;
    };
    const auto jump = [&](i64 k) {
        const N t = static_cast<N>(256 * db) * k;
        const i64 whole = floordiv(t, d);
        return Jump{whole, static_cast<i64>(t - static_cast<N>(whole) * d)};
    };
    const auto on = [d](const Jump& j, i64& q, i64& r) {
        r += j.r;
        q += j.q;
        if (r >= d) {
            r -= d;
            ++q;
        }
    };
    const Jump one = jump(1), eight = jump(8);
    for (i64 a = m.s; a <= e;) {
        // Over k columns the line moves k rows at most, so it stays
        // within the squares nearer than far while 8 far - 15 columns.
        if (const i64 f = far(a, q); f >= 3) {
            const i64 k = std::min(8 * f - 15, e + 1 - a);
            on(jump(k), q, r);
            a += k;
            continue;
        }
        // Over a square's columns it meets the next row of squares at
        // most: those of its first pixel and of the one after the last.
        if ((a & 7) == 0 && e - a >= 7) {
            i64 sq = q, sr = r;
            on(eight, sq, sr);
            if (full(a, q) && full(a, sq)) {
                a += 8;
                q = sq;
                r = sr;
                continue;
            }
        }
        lit(a, q);
        ++a;
        on(one, q, r);
    }
}

template <class Line>
void LitPixels::markall(const Line* lines, std::size_t count, std::size_t first, std::size_t every) {
    for (std::size_t i = first; i < count; i += every) {
        const i64 x0 = lines[i].x0, y0 = lines[i].y0, x1 = lines[i].x1, y1 = lines[i].y1;
        if (std::max(y0, y1) >> 8 < 0 || std::min(y0, y1) >> 8 >= height_) continue;
        if (std::max(x0, x1) >> 8 < 0 || std::min(x0, x1) >> 8 >= width_) continue;
        const i64 dx = x1 - x0, dy = y1 - y0;
        const bool flat = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        const i64 along = flat ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
        // Products of lengths under 2^30 (4 million pixels) fit 64 bits.
        const bool near = along < (i64{1} << 30);
        if (flat) near ? walk<i64, true>(x0, y0, x1, y1) : walk<i128, true>(x0, y0, x1, y1);
        else near ? walk<i64, false>(y0, x0, y1, x1) : walk<i128, false>(y0, x0, y1, x1);
    }
}

void LitPixels::mark(const PixelLine* lines, std::size_t count, std::size_t first, std::size_t every) {
    markall(lines, count, first, every);
}

void LitPixels::mark(const ShortPixelLine* lines, std::size_t count, std::size_t first, std::size_t every) {
    markall(lines, count, first, every);
}

void LitPixels::paint(std::uint32_t* bits, std::int64_t stride, int top, int bottom, std::uint32_t colour) const {
    top = std::max(top, 0);
    bottom = std::min(bottom, height_ - 1);
    for (int ty = top >> 3; ty <= bottom >> 3 && top <= bottom; ++ty)
        for (std::size_t tx = 0; tx < across_; ++tx) {
            const std::uint64_t lit = squares_[static_cast<std::size_t>(ty) * across_ + tx];
            if (lit == 0) continue;
            const int x = static_cast<int>(tx) * 8;
            const int columns = std::min(8, width_ - x);
            for (int row = 0; row < 8; ++row) {
                const int y = ty * 8 + row;
                if (y < top || y > bottom) continue;
                unsigned byte = static_cast<unsigned>(lit >> (row * 8)) & 0xFFu;
                byte &= (1u << columns) - 1;  // beyond the picture, lit alone
                std::uint32_t* pixel = bits + y * stride + x;
                for (; byte; byte &= byte - 1) pixel[__builtin_ctz(byte)] = colour;
            }
        }
}

}  // namespace gui
