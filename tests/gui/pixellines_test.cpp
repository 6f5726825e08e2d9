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
