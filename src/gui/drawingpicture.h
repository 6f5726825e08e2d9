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
#include <QPolygonF>
#include <QRect>
#include <QRawFont>
#include <QSize>
#include <QString>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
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
    // What one pen paints of consecutive items: its texts and dashed
    // paths, the strokes of its small texts, its lines.
    struct Shape {
        QPolygonF poly;  // a dashed path
        QPainterPath area;  // a filled area, its loops filled odd-even
        QPointF at;
        QGlyphRun run;
        bool turned = false;  // a rotated or narrowed text, painted through the font
        QString text;
        QFont font;
        double degrees = 0, sx = 1, sy = 1;
    };
    // A picture of many lines is painted in bands of rows side by side
    // (mostbands at most): a run's strokes and lines near the picture are
    // put in order of the band they lie in, those crossing bands last.
    struct Run {
        unsigned rgb = 0;
        bool dashed = false;
        std::vector<Shape> shapes;
        std::vector<PixelLine> greeked, lines;
        std::vector<ShortPixelLine> shortlines;  // lines, those near the picture
        // Where each band's greeked strokes and short lines start; at the
        // band past the last, those crossing bands, then their end.
        std::uint32_t greekat[mostbands + 2] = {}, shortat[mostbands + 2] = {};
        void line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
            if (ShortPixelLine::fits(x0, y0, x1, y1))
                shortlines.push_back({static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                                      static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1)});
            else
                lines.push_back({x0, y0, x1, y1});
        }
    };
    // The scene last made, in parts of consecutive items made side by
    // side by the paint workers: their runs keep their memory from one
    // making to the next, so a pan or zoom allocates nothing for its lines.
    struct Part {
        std::vector<Run> runs;
        std::size_t used = 0;  // runs in use
        // Texts laid out after, on the window's thread (Qt's fonts are
        // its own): the run, the shape and the item.
        struct Text {
            std::size_t run, shape, item;
        };
        std::vector<Text> texts;
        std::vector<PixelLine> greekspare;  // room for putting lines in bands
        std::vector<ShortPixelLine> shortspare;
        std::vector<std::uint32_t> rows;  // its lines by the row of their top end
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
    std::vector<const Run*> painting;  // the runs of the scene in order
    void makepart(const platform::Shownitems& items, std::size_t from, std::size_t to, const Mapping& px,
                  Part& part) const;
    void placebands(const Mapping& px);
    void placetext(Shape& shape, const platform::Showntext& t, const Mapping& px);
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

}  // namespace gui
