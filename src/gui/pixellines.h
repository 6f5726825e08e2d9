#pragma once
// Lines one pixel wide, unsmoothed, painted straight into an image's
// pixels. Ends are in 1/256 pixel; each column of a flat line (each row of
// a steep one) takes the pixel the line crosses at its middle, worked out
// in whole numbers from the line's own ends. So a line lights the same
// pixels whether it is painted whole, cut by the image's edge or painted
// in strips, which a picture moved by a pan and painted only where it was
// uncovered needs; and a line of a few pixels costs a few stores, not a
// trip through a general path painter.
#include <QRect>
#include <cstdint>
#include <vector>

namespace gui {

// A line's ends, in 1/256 pixel.
struct PixelLine {
    std::int64_t x0, y0, x1, y1;
};
// The same in half the bytes, for a line within 2^23 pixels of the origin
// (a picture's own lines): a picture of many short lines reads them apart
// from the far ones.
struct ShortPixelLine {
    std::int32_t x0, y0, x1, y1;
    static bool fits(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        constexpr std::int64_t most = std::int64_t{1} << 31;
        return x0 < most && x0 >= -most && y0 < most && y0 >= -most && x1 < most && x1 >= -most && y1 < most &&
               y1 >= -most;
    }
};

// The farthest from the origin, in 1/256 pixel, that a line's end may lie
// (2^40 pixels): a caller cuts longer lines there (cutline).
constexpr double pixellinereach = 1099511627776.0 * 256;

// A coordinate within pixellinereach rounded to the nearest 1/256.
inline std::int64_t tofixed(double v) {
    // 1.5 * 2^52: added and taken away, rounds to a whole number.
    constexpr double big = 6755399441055744.0;
    return static_cast<std::int64_t>((v + big) - big);
}

// Adds the line between two points (1/256 pixel, any doubles) to lines,
// cut to within pixellinereach, rounded to whole 1/256s; nothing when no
// part of it lies within or a point is not finite.
void cutline(double x0, double y0, double x1, double y1, std::vector<PixelLine>& lines);

// Paints the lines in that colour (0xAARRGGBB as a 32-bit image holds it)
// into the image's pixels (stride: pixels from one row to the next) within
// the clip.
void paintlines(std::uint32_t* bits, std::int64_t stride, const QRect& clip, const PixelLine* lines,
                std::size_t count, std::uint32_t colour);
void paintlines(std::uint32_t* bits, std::int64_t stride, const QRect& clip, const ShortPixelLine* lines,
                std::size_t count, std::uint32_t colour);

// Which pixels of a picture lines of one colour light, a bit a pixel in
// squares of 8 by 8, painted after in that colour (paint). Lines of one
// colour light the same pixels in any order, so threads may mark their
// shares side by side into one mask, each pixel's bit set once. Where
// hundreds of lines cross each pixel, those marked after a few of them
// (settle) go past the squares found fully lit then in long steps instead
// of walking each of their pixels.
class LitPixels {
public:
    // None lit, for a picture of that size.
    void reset(int width, int height);
    // Marks the pixels the lines light within the picture: those from
    // first, then every every-th after it. From several threads at once.
    void mark(const PixelLine* lines, std::size_t count, std::size_t first, std::size_t every);
    void mark(const ShortPixelLine* lines, std::size_t count, std::size_t first, std::size_t every);
    // Reckons how far each square lies from one not fully lit, for the
    // lines marked after; while none marks.
    void settle();
    // Paints in that colour the pixels lit in the rows from top to bottom.
    void paint(std::uint32_t* bits, std::int64_t stride, int top, int bottom, std::uint32_t colour) const;

private:
    template <class Line>
    void markall(const Line* lines, std::size_t count, std::size_t first, std::size_t every);
    template <class N, bool flat>
    void walk(std::int64_t a0, std::int64_t b0, std::int64_t a1, std::int64_t b1);

    int width_ = 0, height_ = 0;
    std::size_t across_ = 0, down_ = 0;  // squares in a row and a column
    std::vector<std::uint64_t> squares_;  // a bit a pixel, a row a byte
    // Of each square, the squares (in rows or columns, whichever more) to
    // the nearest one not fully lit when last settled, at most 255: all
    // nearer are lit still.
    std::vector<std::uint8_t> far_;
};

}  // namespace gui
