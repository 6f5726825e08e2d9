// Lines painted straight into an image's pixels light, column by column of
// a flat line (row by row of a steep one), the pixel the line crosses at
// the column's middle, and at an end the end's own pixel: worked out here
// in exact whole numbers, however short, long, far or negative the line.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "gui/pixellines.h"

namespace {

using i64 = std::int64_t;
using i128 = __int128;

constexpr int width = 64, height = 48;
constexpr std::uint32_t lit = 0xFFFFFFFFu;

i64 floordiv(i128 n, i128 d) {
    i128 q = n / d;
    if (n % d != 0 && (n < 0) != (d < 0)) --q;
    return static_cast<i64>(q);
}

// The pixels the line lights, along its longer axis a.
void reference(i64 a0, i64 b0, i64 a1, i64 b1, bool flat, std::vector<std::uint32_t>& image) {
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const auto plot = [&](i64 a, i64 b) {
        const i64 x = flat ? a : b, y = flat ? b : a;
        if (x >= 0 && x < width && y >= 0 && y < height) image[static_cast<std::size_t>(y * width + x)] = lit;
    };
    if (a0 == a1) {
        plot(a0 >> 8, b0 >> 8);
        return;
    }
    const i64 first = std::max<i64>(a0 >> 8, -2), last = std::min<i64>(a1 >> 8, (flat ? width : height) + 2);
    for (i64 c = first; c <= last; ++c) {
        const i64 at = std::clamp<i64>(c * 256 + 128, a0, a1);
        const i128 num = static_cast<i128>(b0) * (a1 - a0) + static_cast<i128>(at - a0) * (b1 - b0);
        plot(c, floordiv(num, static_cast<i128>(a1 - a0) * 256));
    }
}

std::vector<std::uint32_t> painted(const std::vector<gui::PixelLine>& lines) {
    std::vector<std::uint32_t> image(width * height, 0);
    gui::paintlines(image.data(), width, QRect(0, 0, width, height), lines.data(), lines.size(), lit);
    return image;
}

std::vector<std::uint32_t> painted(const std::vector<gui::ShortPixelLine>& lines) {
    std::vector<std::uint32_t> image(width * height, 0);
    gui::paintlines(image.data(), width, QRect(0, 0, width, height), lines.data(), lines.size(), lit);
    return image;
}

}  // namespace

TEST(PixelLines, EachLineLightsThePixelsItCrossesAtTheirMiddles) {
    std::mt19937_64 random(20261216);
    const struct {
        const char* what;
        i64 low, high;  // the ends' range, in 1/256 pixel
    } kinds[] = {
        {"a few pixels about the image", -20 * 256, 84 * 256},
        {"across and far past it", -(i64{1} << 28), i64{1} << 28},
        {"further than whole numbers of 64 bits would hold", -(i64{1} << 40), i64{1} << 40},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        std::uniform_int_distribution<i64> end(kind.low, kind.high), near(-4 * 256, 4 * 256);
        for (int trial = 0; trial < 400; ++trial) {
            SCOPED_TRACE(trial);
            gui::PixelLine line{end(random), end(random), 0, 0};
            // Most a short step from their start, as a picture's lines are;
            // some flat or steep exactly, some at 45 degrees.
            if (trial % 4 != 0) {
                line.x1 = line.x0 + near(random);
                line.y1 = line.y0 + near(random);
            } else {
                line.x1 = end(random);
                line.y1 = end(random);
            }
            if (trial % 17 == 0) line.y1 = line.y0;
            if (trial % 19 == 0) line.x1 = line.x0;
            if (trial % 23 == 0) line.y1 = line.y0 + (line.x1 - line.x0);
            // A short one alone is moved onto the image, to be seen.
            if (trial % 4 != 0 && kind.high > (i64{1} << 20)) {
                const i64 dx = line.x1 - line.x0, dy = line.y1 - line.y0;
                line.x0 = std::uniform_int_distribution<i64>(-256, width * 256)(random);
                line.y0 = std::uniform_int_distribution<i64>(-256, height * 256)(random);
                line.x1 = line.x0 + dx;
                line.y1 = line.y0 + dy;
            }
            std::vector<std::uint32_t> expected(width * height, 0);
            const i64 dx = line.x1 - line.x0, dy = line.y1 - line.y0;
            if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) reference(line.x0, line.y0, line.x1, line.y1, true, expected);
            else reference(line.y0, line.x0, line.y1, line.x1, false, expected);
            ASSERT_EQ(painted(std::vector{line}), expected)
                << "(" << line.x0 << ", " << line.y0 << ") to (" << line.x1 << ", " << line.y1 << ")";
            if (gui::ShortPixelLine::fits(line.x0, line.y0, line.x1, line.y1)) {
                const gui::ShortPixelLine small{static_cast<std::int32_t>(line.x0), static_cast<std::int32_t>(line.y0),
                                                static_cast<std::int32_t>(line.x1), static_cast<std::int32_t>(line.y1)};
                ASSERT_EQ(painted(std::vector{small}), expected);
            }
        }
    }
}

// Lines of one colour marked into the mask of the pixels they light, in
// shares and rounds as threads mark them (the mask settled between), and
// painted from it, light the pixels painting each line does: whether the
// lines are a few or so many that squares fill and later lines go past
// them, on a picture whose sides are no multiple of the squares', with
// lines reaching past its edges and far beyond, painted from the mask in
// bands of rows that split squares.
TEST(PixelLines, LinesMarkedInSharesLightThePixelsPaintingThemDoes) {
    enum class Kind { Random, Fan, Field, Edge };
    const struct {
        const char* what;
        int width, height, lines;
        Kind kind;
    } cases[] = {
        {"a few lines", 64, 48, 40, Kind::Random},
        {"many, the sides no multiple of 8", 203, 101, 3000, Kind::Random},
        // Hundreds over each pixel, as rings about a point are.
        {"a dense fan", 203, 101, 20000, Kind::Fan},
        {"a dense fan on a picture narrower than a square", 5, 130, 4000, Kind::Fan},
        // The left of the picture filled first, the last round's lines
        // running out of it into the unlit right: they go past the lit
        // squares up to where the unlit start, no further.
        {"lines out of a lit field", 300, 200, 2400, Kind::Field},
        // Every row lit first but the last, which takes part of a square
        // whose other rows lie beyond the picture; the last round's lines
        // rise into it from beyond.
        {"lines rising into the last row", 64, 61, 1200, Kind::Edge},
    };
    std::mt19937_64 random(20261217);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const i64 w = c.width * 256, h = c.height * 256;
        std::uniform_int_distribution<i64> x(-w / 4, w + w / 4), y(-h / 4, h + h / 4), far(-(i64{1} << 40), i64{1} << 40);
        std::vector<gui::ShortPixelLine> shorts;
        std::vector<gui::PixelLine> longs;
        const auto add = [&](i64 x0, i64 y0, i64 x1, i64 y1) {
            shorts.push_back({static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), static_cast<std::int32_t>(x1),
                              static_cast<std::int32_t>(y1)});
        };
        for (int i = 0; i < c.lines; ++i) {
            if (c.kind == Kind::Fan) {
                // From about one point to the picture's far side, a hair apart.
                const i64 t = i * (2 * (w + h)) / c.lines;
                const i64 ex = t < w ? t : t < w + h ? w : t < 2 * w + h ? 2 * w + h - t : 0;
                const i64 ey = t < w ? 0 : t < w + h ? t - w : t < 2 * w + h ? h : 2 * (w + h) - t;
                add(w / 3 + i % 7, h / 2 - i % 5, ex, ey);
            } else if (c.kind == Kind::Edge && i % 12 != 11) {
                const i64 row = (i % (c.height - 1)) * 256 + 128;
                add(-256, row, w + 256, row);
            } else if (c.kind == Kind::Edge) {
                const i64 x0 = (i * 37) % w;
                add(x0, h + 700, x0 + 24 * 256, h - 14 * 256);
            } else if (c.kind == Kind::Field && i % 12 != 11) {
                const i64 row = (i % c.height) * 256 + (i / c.height) * 7 % 256;
                add(-256, row, w * 3 / 5, row);
            } else if (c.kind == Kind::Field) {
                std::uniform_int_distribution<i64> inside(256, w / 2), out(w * 3 / 5, w - 256), any(0, h - 1);
                const i64 x0 = inside(random), y0 = any(random), x1 = out(random);
                // Flat and steep alike.
                if (i % 24 == 11) add(x0, y0, x1, std::clamp<i64>(y0 + (x1 - x0) / 3, 0, h - 1));
                else add(x0, y0, x0 + (any(random) - y0) / 4, any(random));
            } else if (i % 10 == 0) {
                longs.push_back({far(random), far(random), x(random), y(random)});
            } else {
                add(x(random), y(random), x(random), y(random));
            }
        }
        // Over a ground of another colour, which unlit pixels keep.
        const std::uint32_t ground = 0xFF204060u;
        const QRect all(0, 0, c.width, c.height);
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(c.width * c.height), ground);
        gui::paintlines(expected.data(), c.width, all, shorts.data(), shorts.size(), lit);
        gui::paintlines(expected.data(), c.width, all, longs.data(), longs.size(), lit);
        for (const std::size_t shares : {1, 3}) {
            SCOPED_TRACE(shares);
            gui::LitPixels mask;
            mask.reset(c.width, c.height);
            const std::size_t rounds = 4, every = shares * rounds;
            for (std::size_t round = 0; round < rounds; ++round) {
                for (std::size_t share = 0; share < shares; ++share) {
                    mask.mark(shorts.data(), shorts.size(), share + round * shares, every);
                    mask.mark(longs.data(), longs.size(), share + round * shares, every);
                }
                mask.settle();
            }
            std::vector<std::uint32_t> image(expected.size(), ground);
            for (int top = 0; top < c.height; top += 13) mask.paint(image.data(), c.width, top, top + 12, lit);
            ASSERT_EQ(image, expected);
        }
    }
}
