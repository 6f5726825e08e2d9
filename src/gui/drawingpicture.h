#pragma once
// The drawing window's picture of the drawing, kept from one paint to the
// next: made whole from the view's display list when the drawing, the
// zoom or the size changed; moved by whole pixels on a pan, with only the
// strips it uncovers painted from the entities meeting them; as it was
// when nothing changed. Paths are painted into its pixels as pixellines
// works them out, texts through Qt.
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRawFont>
#include <QSize>
#include <QString>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gui/pixellines.h"
#include "platform/drawing/view/drawingview.h"

namespace gui {

inline constexpr int mostbands = 32;

class DrawingPicture {
public:
    // The picture of the view as it stands, of that size in the window's
    // pixels, painted in the screen's (dpr to one of the window's): to be
    // drawn into the window's rectangle of that size.
    const QImage& update(const platform::DrawingView& view, QSize size, double dpr);
    // The same for the screen, where a zoom of a picture of many items
    // (longer to paint than to scale) first shows the picture kept,
    // scaled: the window then asks for the whole one at once (pending).
    const QImage& updatefast(const platform::DrawingView& view, QSize size, double dpr);
    // What the picture holds at most for each point of the items it
    // paints: the line to it among the scene's, that line again in the
    // room for putting lines in bands, and its row.
    static constexpr std::size_t bytesperpoint = 2 * sizeof(ShortPixelLine) + sizeof(std::uint32_t);
    // Whether the picture last given was the scaled one.
    bool pending() const { return scaled; }
    // The next update paints the picture whole.
    void forget() { stale = true; }
    // False when the picture leaves some blocks' content out.
    bool whole() const { return picwhole; }
    // The work of the last update: the pixels painted anew (not those
    // moved or kept) and the items made into a scene for them.
    struct Work {
        std::size_t pixels = 0, items = 0;
    };
    Work work() const { return lastwork; }

private:
    using Point3 = platform::Point3;
    using Point2 = platform::Point2;
    using DisplayItem = platform::DisplayItem;
    // Where the picture puts a drawing point, in 1/256 pixel: about the
    // point it was last painted whole about, rounded, then moved by the
    // whole pixels of the pans since. Positions on that grid move exactly
    // with the picture, so a strip a pan paints meets the pixels it moved
    // without a seam.
    struct Mapping {
        double ax = 0, ay = 0;  // the anchor
        double dpr = 1;  // the screen's pixels to one of the window's
        double per = 1, per256 = 256;  // the screen's pixels a drawing unit
        std::int64_t bx = 0, by = 0;  // the anchor's pixel, in 1/256
        // From the anchor, right and down, in 1/256 pixel; rounded by
        // tofixed within pixellinereach.
        template <class P>
        double u(const P& d) const {
            return (d.x - ax) * per256;
        }
        template <class P>
        double v(const P& d) const {
            return (ay - d.y) * per256;
        }
        static bool near(double u, double v) { return std::abs(u) < pixellinereach && std::abs(v) < pixellinereach; }
        template <class P>
        QPointF operator()(const P& d) const {
            const double pu = u(d), pv = v(d);
            if (!near(pu, pv)) return {(bx + pu) / 256, (by + pv) / 256};
            return {static_cast<double>(bx + tofixed(pu)) / 256, static_cast<double>(by + tofixed(pv)) / 256};
        }
        // The line between two points (from the anchor) added to lines.
        void cut(double u0, double v0, double u1, double v1, std::vector<PixelLine>& lines) const {
            const std::size_t from = lines.size();
            cutline(u0, v0, u1, v1, lines);
            for (std::size_t i = from; i < lines.size(); ++i) {
                lines[i].x0 += bx;
                lines[i].x1 += bx;
                lines[i].y0 += by;
                lines[i].y1 += by;
            }
        }
    };

    void makescene(const platform::Shownitems& items, const Mapping& px, bool whole);
    // Paints the scene over a black ground within the clip.
    void paintscene(const QRect& clip);
    Mapping wholemapping() const;
    platform::Box3 reach() const;
    double smallesttext() const;
    void updatepicture();
    bool zoomonly() const;
    void scrollpicture(int dx, int dy);
    void paintstrip(const QRect& strip);

    // Kept from paint to paint, so a repaint does not allocate them anew.
    struct Face {
        QFont font;
        QRawFont raw;  // at 100 pixels
        double cap = 70;
        std::map<int, QRawFont> sizes;  // by 1/64 pixel
    };
    std::map<std::string, Face> fonts;
    // A text painted through Qt.
    struct Textshape {
        QPointF at;
        QGlyphRun run;
        bool turned = false;  // a rotated or narrowed text, painted through the font
        QString text;
        QFont font;
        double degrees = 0, sx = 1, sy = 1;
    };
    // What a run paints through Qt, in order: a dashed path or a filled
    // loop (so many of its part's points from at), an area of many loops
    // filled odd-even (the part's areas' at) or a text (its texts' at). A loop
    // is filled as a polygon: a path for each of thousands of arrowheads
    // took longer to fill than all the lines to paint.
    struct Shape {
        enum class Kind : std::uint8_t { Path, Fill, Area, Text };
        Kind kind = Kind::Path;
        std::uint32_t at = 0, count = 0;
    };
    // A picture of many lines is painted in bands of rows side by side
    // (mostbands at most): a run's strokes and short lines are put in
    // order of the band they lie in, those crossing bands last. A run of
    // one pen holds so many of its part's shapes, greeked strokes, lines
    // and short lines (lines near the picture) from where each starts: a
    // drawing whose colours change from item to item makes tens of
    // thousands of runs, each of its own arrays took longer to make than
    // its lines.
    static constexpr std::uint32_t unbanded = ~std::uint32_t{0};
    struct Run {
        unsigned rgb = 0;
        bool dashed = false;
        std::uint32_t shapes = 0, greeked = 0, lines = 0, shortlines = 0;
        std::uint32_t shapesend = 0, greekedend = 0, linesend = 0, shortlinesend = 0;
        // Where each band's greeked strokes, then short lines, start in
        // the part's bandat (at the band past the last, those crossing
        // bands, then their end); a run of a few is painted whole in each
        // band (unbanded).
        std::uint32_t bandat = unbanded;
        std::uint64_t along = 0;  // its near lines' lengths, in pixels along the longer axis
    };
    // The scene last made, in parts of consecutive items made side by
    // side by the paint workers: their arrays keep their memory from one
    // making to the next, so a pan or zoom allocates nothing for its lines.
    struct Part {
        std::vector<Run> runs;
        std::vector<Shape> shapes;
        std::vector<QPointF> points;  // of its paths and loops
        std::vector<QPainterPath> areas;
        std::vector<Textshape> texts;
        std::vector<PixelLine> greeked, lines;
        std::vector<ShortPixelLine> shortlines;
        std::vector<std::uint32_t> bandat;
        // Texts laid out after, on the window's thread (Qt's fonts are
        // its own): the text and the item.
        struct Text {
            std::size_t text, item;
        };
        std::vector<Text> placing;
        std::vector<PixelLine> greekspare;  // room for putting lines in bands
        std::vector<ShortPixelLine> shortspare;
        std::vector<std::uint32_t> rows;  // its lines by the row of their top end
        void line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
            if (ShortPixelLine::fits(x0, y0, x1, y1))
                shortlines.push_back({static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                                      static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1)});
            else
                lines.push_back({x0, y0, x1, y1});
        }
    };
    std::vector<Part> scene;
    // The bands of the scene's lines: each from its top row up to the
    // next's, as many lines in each as may be.
    int bands = 1;
    int bandtop[mostbands + 1] = {};
    std::vector<std::uint8_t> rowband;  // the band of each row of the picture
    // The last whole picture's lines by the row each starts in, at the
    // mapping rowsat; those guessed for the next.
    std::vector<std::uint32_t> rowlines, guessed;
    Mapping rowsat;
    std::vector<std::pair<const Part*, const Run*>> painting;  // the runs of the scene in order
    void makepart(const platform::Shownitems& items, std::size_t from, std::size_t to, const Mapping& px,
                  Part& part) const;
    void placebands(const Mapping& px);
    void placetext(Textshape& shape, const platform::Showntext& t, const Mapping& px);
    // Lines of one colour crossing each pixel this many times over, all
    // told, are painted from the mask of the pixels they light: so many a
    // pixel, a thread painting one band pixel by pixel takes longer than all
    // marking the mask side by side. Of each thread's share, one line in
    // densefirst is marked first.
    static constexpr std::uint64_t densepixels = 16;
    static constexpr std::size_t densefirst = 32;
    void paintdense(std::size_t from, std::size_t to, std::uint32_t pixel);
    LitPixels litmask;
    // The picture of the drawing, what is painted over it aside, and what
    // it shows: the view's changes, the entities lit, the zoom, the view's
    // size, the centre and whether blocks were left out.
    QImage picture;
    Mapping picmap;
    std::uint64_t picchanges = 0;
    std::vector<const platform::Entity*> lit, picked;
    Point3 piccentre;
    double picupp = 0;
    QSize picview;
    bool picwhole = true;
    std::size_t picitems = 0;  // the items the picture was last painted whole from
    QImage quick;  // the picture kept, scaled to a zoom
    std::vector<int> quickcolumns;  // the picture's column each of its columns shows, -1 for none
    bool scaled = false, stale = false;
    Work lastwork;
    const platform::DrawingView* v_ = nullptr;
    QSize size_;
    double dpr_ = 1;
};

#ifdef ZORVA_BENCH
// Starts counting the bands painted from now on.
void startbandcount();
// How many bands of pictures were painted side by side since
// startbandcount, which this ends: the processor time their threads
// spent painting against the time any band was being painted, so that a
// lock taken anywhere in a band's paint, which paints them in turn, reads
// one. The benchmarks check that the view's threads paint them side by
// side, as no time taken on a busy machine can. Built into the
// benchmarks' build alone.
double bandsatonce();
// Whether lines crossing each pixel many times over are painted from the
// mask of the pixels they light (as the program does) or band by band as
// any others: the ring zoom's benchmark weighs one against the other.
void paintdensebymask(bool bymask);
#endif

}  // namespace gui
