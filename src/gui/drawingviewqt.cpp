#include "gui/drawingviewqt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGlyphRun>
#include <QRawFont>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "gui/pixellines.h"
#include "gui/qtconvert.h"
#include "gui/windowstack.h"
#include "platform/drawing/drawingedits.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace gui {

using platform::DisplayItem;
using platform::Point3;
using platform::ViewInput;

namespace {

QColor colour(unsigned rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Half way to the black ground.
QColor dimmed(unsigned rgb) { return QColor(((rgb >> 16) & 0xFF) / 2, ((rgb >> 8) & 0xFF) / 2, (rgb & 0xFF) / 2); }

QString fontfamily(const std::string& fontfile) {
    std::string f;
    for (char c : fontfile) f += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (f.find("cour") != std::string::npos || f.find("mono") != std::string::npos)
        return QStringLiteral("Liberation Mono");
    if (f.find("times") != std::string::npos || f.find("serif") != std::string::npos || f.find("roman") == 0)
        return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

platform::DrawingView::WindowState stateof(Qt::WindowStates s) {
    using State = platform::DrawingView::WindowState;
    if (s & Qt::WindowMinimized) return State::Minimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return State::Maximized;
    return State::Normal;
}

// Text whose capitals are fewer pixels high than this is shown as a
// stroke: below three pixels a capital is no longer legible.
constexpr double greekpixels = 3;

}  // namespace

class DrawingCanvas : public QWidget {
public:
    // Where the picture puts a drawing point, in 1/256 pixel: about the
    // point it was last painted whole about, rounded, then moved by the
    // whole pixels of the pans since. Positions on that grid move exactly
    // with the picture, so a strip a pan paints meets the pixels it moved
    // without a seam.
    struct Mapping {
        double ax = 0, ay = 0;  // the anchor
        double per = 1, per256 = 256;  // pixels a drawing unit
        std::int64_t bx = 0, by = 0;  // the anchor's pixel, in 1/256
        // From the anchor, right and down, in 1/256 pixel; rounded by
        // tofixed within pixellinereach.
        double u(const Point3& d) const { return (d.x - ax) * per256; }
        double v(const Point3& d) const { return (ay - d.y) * per256; }
        static bool near(double u, double v) { return std::abs(u) < pixellinereach && std::abs(v) < pixellinereach; }
        QPointF operator()(const Point3& d) const {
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

    explicit DrawingCanvas(DrawingViewQt& view) : QWidget(&view), v(view) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(200, 150);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setObjectName(QStringLiteral("canvas"));
    }

    // Makes what the display list paints, in pixels, into runs of one pen.
    void makescene(const std::vector<const DisplayItem*>& items, const Mapping& px) {
        const double per = px.per;
        // The runs of the scene before are filled again: their lists keep
        // their memory, so a pan or zoom allocates nothing for its lines.
        std::size_t runs = 0;
        Run* run = nullptr;
        auto stroke = [&](std::span<const Point3> pts) {
            if (pts.empty()) return;
            if (run->dashed || pts.size() < 2) {
                Shape& shape = run->shapes.emplace_back();
                for (const Point3& pt : pts) shape.poly << px(pt);
                return;
            }
            // A point in the pixel the path stands on adds nothing: the
            // short segments of a small arc or a dense outline at extents
            // go on to the next pixel at once.
            double fu = px.u(pts.front()), fv = px.v(pts.front());
            bool fnear = Mapping::near(fu, fv);
            std::int64_t fx = fnear ? px.bx + tofixed(fu) : 0, fy = fnear ? px.by + tofixed(fv) : 0;
            const std::size_t last = pts.size() - 1;
            for (std::size_t i = 1; i <= last; ++i) {
                const double tu = px.u(pts[i]), tv = px.v(pts[i]);
                const bool tnear = Mapping::near(tu, tv);
                if (fnear && tnear) {
                    const std::int64_t tx = px.bx + tofixed(tu), ty = px.by + tofixed(tv);
                    if (i < last && tx >> 8 == fx >> 8 && ty >> 8 == fy >> 8) continue;
                    run->lines.push_back({fx, fy, tx, ty});
                    fx = tx;
                    fy = ty;
                } else {
                    px.cut(fu, fv, tu, tv, run->lines);
                    if (tnear) {
                        fx = px.bx + tofixed(tu);
                        fy = px.by + tofixed(tv);
                    }
                }
                fu = tu;
                fv = tv;
                fnear = tnear;
            }
        };
        const std::size_t count = items.size();
        for (std::size_t k = 0; k < count; ++k) {
            // The items and their points lie apart in memory: asked for a
            // few ahead, they are at hand when their turn comes.
            if (k + 16 < count) __builtin_prefetch(items[k + 16]);
            if (k + 8 < count) {
                const std::vector<Point3>& ahead = items[k + 8]->points;
                const char* at = reinterpret_cast<const char*>(ahead.data());
                const char* end = reinterpret_cast<const char*>(ahead.data() + std::min<std::size_t>(ahead.size(), 16));
                for (; at < end; at += 64) __builtin_prefetch(at);
            }
            const DisplayItem& item = *items[k];
            const bool dashed = !lit.empty() && std::binary_search(lit.begin(), lit.end(), item.entity);
            if (!run || run->rgb != item.rgb || run->dashed != dashed) {
                if (runs == scene.size()) scene.emplace_back();
                run = &scene[runs++];
                run->shapes.clear();
                run->greeked.clear();
                run->lines.clear();
                run->rgb = item.rgb;
                run->dashed = dashed;
            }
            if (item.kind == DisplayItem::Kind::Path) {
                // A path whose box lies within one pixel lights that pixel
                // alone, as its segments would: its points are not read.
                const double u0 = px.u(item.box.min), v0 = px.v(item.box.max);
                const double u1 = px.u(item.box.max), v1 = px.v(item.box.min);
                if (!dashed && item.points.size() >= 2 && Mapping::near(u0, v0) && Mapping::near(u1, v1)) {
                    const std::int64_t x = px.bx + tofixed(u0), y = px.by + tofixed(v0);
                    if (x >> 8 == (px.bx + tofixed(u1)) >> 8 && y >> 8 == (px.by + tofixed(v1)) >> 8) {
                        run->lines.push_back({x, y, x, y});
                        continue;
                    }
                }
                stroke(item.points);
                continue;
            }
            double hpx = item.height * per;
            if (hpx < 1) continue;
            // Text too small to read is shown as a stroke through the
            // middle of its box, as CAD views show it, dimmer than the
            // lines as the few pixels of its letters were: a callout
            // drawing at extents holds thousands of texts, each costing
            // more to lay out than all its lines.
            if (hpx < greekpixels && item.points.size() >= 4) {
                // Its box runs bottom left, bottom right, top right, top left.
                const auto& box = item.points;
                auto mid = [](Point3 a, Point3 b) { return Point3{(a.x + b.x) / 2, (a.y + b.y) / 2, a.z}; };
                const Point3 across[2] = {mid(box[0], box[3]), mid(box[1], box[2])};
                if (dashed) stroke(across);
                else px.cut(px.u(across[0]), px.v(across[0]), px.u(across[1]), px.v(across[1]), run->greeked);
                continue;
            }
            // A callout drawing holds thousands of texts in a few fonts
            // and heights: each font is looked up once, and the glyphs are
            // placed straight from the font at their size, so no text is
            // laid out anew and the glyph cache serves them.
            auto found = fonts.find(item.fontfile);
            if (found == fonts.end()) {
                QFont font(fontfamily(item.fontfile));
                font.setPixelSize(100);
                QFontMetricsF m(font);
                found = fonts.emplace(item.fontfile, Face{font, QRawFont::fromFont(font),
                                                          m.capHeight() > 0 ? m.capHeight() : 70, {}})
                            .first;
            }
            Face& face = found->second;
            const double scale = hpx / face.cap;  // from the font at 100 pixels
            Shape& shape = run->shapes.emplace_back();
            shape.at = px(item.at);
            const QString text = toqt(item.text);
            if (item.rotation != 0 || item.widthfactor != 1 || !face.raw.isValid()) {
                shape.turned = true;
                shape.text = text;
                shape.font = face.font;
                shape.degrees = -item.rotation * 180 / 3.14159265358979323846;
                shape.sx = scale * item.widthfactor;
                shape.sy = scale;
                continue;
            }
            const int sizekey = static_cast<int>(std::lround(100 * scale * 64));
            auto sized = face.sizes.find(sizekey);
            if (sized == face.sizes.end()) {
                // The sizes of one zoom are kept; a zoom's worth of them
                // at most, so zooming on and on does not pile them up.
                if (face.sizes.size() > 64) face.sizes.clear();
                QRawFont raw = face.raw;
                raw.setPixelSize(sizekey / 64.0);
                sized = face.sizes.emplace(sizekey, raw).first;
            }
            const QList<quint32> glyphs = face.raw.glyphIndexesForString(text);
            const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(glyphs);
            QList<QPointF> positions;
            positions.reserve(advances.size());
            double x = 0;
            for (const QPointF& advance : advances) {
                positions.append(QPointF(x, 0));
                x += advance.x() * scale;
            }
            shape.run.setRawFont(sized->second);
            shape.run.setGlyphIndexes(glyphs);
            shape.run.setPositions(positions);
        }
        // The runs past those filled are emptied, and let go when many.
        if (scene.size() > runs + 64) scene.resize(runs);
        for (std::size_t i = runs; i < scene.size(); ++i) {
            scene[i].shapes.clear();
            scene[i].greeked.clear();
            scene[i].lines.clear();
        }
        scenerun = runs;
    }

    // Paints the scene into the picture within the clip: the strokes of
    // small texts first, so that where one crosses a line the line shows
    // whole, then the texts and dashed (highlighted) paths, then the lines.
    // Each pass goes in drawing order, so that the entities meeting a strip
    // paint there what the whole picture shows.
    void paintscene(const QRect& clip) {
        auto* bits = reinterpret_cast<std::uint32_t*>(picture.bits());
        const std::int64_t stride = picture.bytesPerLine() / 4;
        for (std::size_t r = 0; r < scenerun; ++r) {
            const Run& run = scene[r];
            paintlines(bits, stride, clip, run.greeked.data(), run.greeked.size(), dimmed(run.rgb).rgb());
        }
        std::optional<QPainter> p;
        for (std::size_t r = 0; r < scenerun; ++r) {
            const Run& run = scene[r];
            if (run.shapes.empty()) continue;
            if (!p) {
                p.emplace(&picture);
                p->setClipRect(clip);
                p->setRenderHint(QPainter::Antialiasing, false);
            }
            QPen pen(colour(run.rgb), 0);
            if (run.dashed) pen.setStyle(Qt::DashLine);
            p->setPen(pen);
            for (const Shape& shape : run.shapes) {
                if (!shape.poly.isEmpty()) {
                    p->drawPolyline(shape.poly);
                } else if (shape.turned) {
                    p->save();
                    p->translate(shape.at);
                    p->rotate(shape.degrees);
                    p->scale(shape.sx, shape.sy);
                    p->setFont(shape.font);
                    p->drawText(QPointF(0, 0), shape.text);
                    p->restore();
                } else {
                    p->drawGlyphRun(shape.at, shape.run);
                }
            }
        }
        p.reset();
        for (std::size_t r = 0; r < scenerun; ++r) {
            const Run& run = scene[r];
            paintlines(bits, stride, clip, run.lines.data(), run.lines.size(), colour(run.rgb).rgb());
        }
    }

    // The mapping of a picture painted whole now.
    Mapping wholemapping() const {
        Mapping m;
        m.ax = v.centre().x;
        m.ay = v.centre().y;
        m.per = 1 / v.unitsperpixel();
        m.per256 = m.per * 256;
        m.bx = std::int64_t{v.viewwidth()} * 128;
        m.by = std::int64_t{v.viewheight()} * 128;
        return m;
    }

    // Brings the kept picture to the view and the drawing as they are:
    // unchanged, it stays; moved by whole pixels (a pan), it is moved and
    // the strips it uncovers are painted; otherwise it is painted whole.
    void updatepicture() {
        // The entities picked so far, sorted to be looked up: a window
        // selecting the whole drawing lights thousands of them.
        picked.assign(v.pickstate().highlighted.begin(), v.pickstate().highlighted.end());
        std::sort(picked.begin(), picked.end());
        const std::uint64_t changes = v.shownchanges();
        const QSize viewsize(v.viewwidth(), v.viewheight());
        const Point3 c = v.centre();
        const double upp = v.unitsperpixel();
        const bool same = !picture.isNull() && picture.size() == size() && changes == picchanges && picked == lit &&
                          upp == picupp && viewsize == picview;
        if (same && c.x == piccentre.x && c.y == piccentre.y) return;
        if (same && lit.empty()) {
            // Dashes run on along a path from its start: a highlighted path
            // is painted whole, so the picture is.
            const double sx = (piccentre.x - c.x) / upp, sy = (c.y - piccentre.y) / upp;
            const double ix = std::round(sx), iy = std::round(sy);
            if (std::abs(sx - ix) < 1e-6 && std::abs(sy - iy) < 1e-6 && std::abs(ix) < picture.width() &&
                std::abs(iy) < picture.height()) {
                const int dx = static_cast<int>(ix), dy = static_cast<int>(iy);
                // Kept to what the whole pixels moved, so a pan of less
                // than a pixel at a time does not go astray.
                piccentre.x -= dx * upp;
                piccentre.y += dy * upp;
                picmap.bx += std::int64_t{dx} * 256;
                picmap.by += std::int64_t{dy} * 256;
                scrollpicture(dx, dy);
                const int w = picture.width(), h = picture.height();
                if (dx > 0) paintstrip(QRect(0, 0, dx, h));
                if (dx < 0) paintstrip(QRect(w + dx, 0, -dx, h));
                if (dy > 0) paintstrip(QRect(0, 0, w, dy));
                if (dy < 0) paintstrip(QRect(0, h + dy, w, -dy));
                return;
            }
        }
        lit.swap(picked);
        if (picture.size() != size()) picture = QImage(size(), QImage::Format_RGB32);
        picmap = wholemapping();
        makescene(v.shownitems(), picmap);
        picwhole = v.shownwhole();
        picture.fill(0xFF000000);
        paintscene(picture.rect());
        picchanges = changes;
        piccentre = c;
        picupp = upp;
        picview = viewsize;
    }

    // Moves the picture's pixels by whole pixels, right and down.
    void scrollpicture(int dx, int dy) {
        const int w = picture.width(), h = picture.height();
        const qsizetype line = picture.bytesPerLine();
        uchar* bits = picture.bits();
        const int x0 = std::max(0, dx), x1 = std::min(w, w + dx);
        const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
        auto move = [&](int y) {
            std::memmove(bits + y * line + x0 * 4, bits + (y - dy) * line + (x0 - dx) * 4, bytes);
        };
        if (dy > 0)
            for (int y = h - 1; y >= dy; --y) move(y);
        else
            for (int y = 0; y < h + dy; ++y) move(y);
    }

    // Paints a strip of the picture from the entities meeting it.
    void paintstrip(const QRect& strip) {
        // The strip in drawing units, wider by a few pixels for the
        // strokes and letters standing out of their entities' boxes, but
        // within the view: an entity off the view is not painted whole.
        constexpr double margin = 8;
        const double upp = v.unitsperpixel();
        const auto x = [&](double px) { return picmap.ax + (px - picmap.bx / 256.0) * upp; };
        const auto y = [&](double py) { return picmap.ay - (py - picmap.by / 256.0) * upp; };
        const platform::Box3 view = v.viewbox();
        platform::Box3 box{{x(strip.left() - margin), y(strip.bottom() + 1 + margin), 0},
                           {x(strip.right() + 1 + margin), y(strip.top() - margin), 0}};
        box.min.x = std::max(box.min.x, view.min.x);
        box.min.y = std::max(box.min.y, view.min.y);
        box.max.x = std::min(box.max.x, view.max.x);
        box.max.y = std::min(box.max.y, view.max.y);
        bool whole = true;
        makescene(v.shownitemsin(box, whole), picmap);
        picwhole = picwhole && whole;
        for (int row = strip.top(); row <= strip.bottom(); ++row) {
            auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(row));
            std::fill(line + strip.left(), line + strip.right() + 1, 0xFF000000u);
        }
        paintscene(strip);
    }

    void paintinto(QPainter& p) {
        auto px = [&](Point3 d) {
            Point3 q = v.topixel(d);
            return QPointF(q.x, q.y);
        };
        updatepicture();
        p.drawImage(0, 0, picture);
        p.setPen(QPen(QColor(255, 255, 255), 0));
        if (!picwhole) {
            p.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
            p.drawText(QPointF(8, 18), QStringLiteral("Some blocks are not shown: nested too deep, inserting "
                                                      "themselves or too many to draw"));
        }
        for (const Point3& b : v.blips()) {
            QPointF c = px(b);
            p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
            p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
        }
        if (hover && v.pickstate().mode != platform::PickState::Mode::None) {
            if (v.pickstate().base) {
                p.setPen(QPen(QColor(200, 200, 200), 0, Qt::DashLine));
                p.drawLine(px(*v.pickstate().base), px(hoverpoint));
            }
            if (snapped) {
                p.setPen(QPen(QColor(255, 255, 0), 2));
                QPointF c = px(hoverpoint);
                p.drawRect(QRectF(c - QPointF(5, 5), QSizeF(10, 10)));
            }
        }
        if (dragging) {
            bool window = dragnow.x() >= dragfrom.x();
            p.setPen(QPen(window ? QColor(80, 140, 255) : QColor(80, 220, 80), 0,
                          window ? Qt::SolidLine : Qt::DashLine));
            p.drawRect(QRect(dragfrom, dragnow).normalized());
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintinto(p);
    }

    void resizeEvent(QResizeEvent*) override {
        v.setviewport(width(), height());
        update();
    }

    Point3 at(QPointF pos) const { return v.fromtopixel(pos.x(), pos.y()); }

    void mousePressEvent(QMouseEvent* e) override {
        setFocus();
        if (e->button() == Qt::MiddleButton) {
            panfrom = e->position().toPoint();
            panning = true;
        } else if (e->button() == Qt::LeftButton) {
            dragfrom = dragnow = e->position().toPoint();
            pressed = true;
        } else if (e->button() == Qt::RightButton) {
            v.deliver({ViewInput::Kind::RightClick, at(e->position()), {}, ""});
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        QPoint pos = e->position().toPoint();
        if (panning) {
            v.pan(pos.x() - panfrom.x(), pos.y() - panfrom.y());
            panfrom = pos;
        }
        if (pressed) {
            dragnow = pos;
            dragging = dragging || (dragnow - dragfrom).manhattanLength() > 4;
        }
        hover = true;
        Point3 raw = at(e->position());
        hoverpoint = v.pickstate().mode == platform::PickState::Mode::Point
                         ? v.clickpoint(raw, v.pickstate().base, &snapped)
                         : raw;
        if (v.pickstate().mode != platform::PickState::Mode::Point) snapped = false;
        v.updatestatus();
        update();
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::MiddleButton) {
            panning = false;
            return;
        }
        if (e->button() != Qt::LeftButton || !pressed) return;
        pressed = false;
        bool box = dragging;
        dragging = false;
        update();
        if (zoombox) {
            zoombox = false;
            if (box) v.ZoomWindow(at(dragfrom), at(e->position()));
            return;
        }
        if (box && v.pickstate().mode == platform::PickState::Mode::Select)
            v.deliver({ViewInput::Kind::Box, at(dragfrom), at(e->position()), ""});
        else
            v.deliver({ViewInput::Kind::Click, at(e->position()), {}, ""});
    }

    void wheelEvent(QWheelEvent* e) override {
        double steps = e->angleDelta().y() / 120.0;
        if (steps == 0) return;
        v.zoomabout(at(e->position()), std::pow(1.25, steps));
    }

    void leaveEvent(QEvent*) override {
        hover = false;
        update();
    }

    DrawingViewQt& v;
    QPoint dragfrom, dragnow, panfrom;
    bool pressed = false, dragging = false, panning = false, zoombox = false;
    bool hover = false, snapped = false;
    // Kept from paint to paint, so a repaint does not allocate them anew.
    struct Face {
        QFont font;
        QRawFont raw;  // at 100 pixels
        double cap = 70;
        std::map<int, QRawFont> sizes;  // by 1/64 pixel
    };
    std::map<std::string, Face> fonts;
    // What one pen paints: its texts and dashed paths in order, then the
    // strokes of its small texts, then its lines.
    struct Shape {
        QPolygonF poly;  // a dashed path
        QPointF at;
        QGlyphRun run;
        bool turned = false;  // a rotated or narrowed text, painted through the font
        QString text;
        QFont font;
        double degrees = 0, sx = 1, sy = 1;
    };
    struct Run {
        unsigned rgb = 0;
        bool dashed = false;
        std::vector<Shape> shapes;
        std::vector<PixelLine> greeked, lines;
    };
    // The scene last made: its runs keep their memory from one making to
    // the next, so a pan or zoom allocates nothing for its lines.
    std::vector<Run> scene;
    std::size_t scenerun = 0;  // runs of the scene in use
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
    Point3 hoverpoint;
};

DrawingViewQt::DrawingViewQt() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    canvas_ = new DrawingCanvas(*this);
    layout->addWidget(canvas_, 1);
    auto* line = new QWidget(central);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(4, 2, 4, 2);
    prompt_ = new QLabel(line);
    command_ = new QLineEdit(line);
    command_->setObjectName(QStringLiteral("commandline"));
    row->addWidget(prompt_);
    row->addWidget(command_, 1);
    layout->addWidget(line);
    setCentralWidget(central);
    // The line edit passes Return on to the window, which takes the line.

    tools_ = std::make_unique<platform::DrawingTools>(*this);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Save Drawing"), QKeySequence::Save, this, [this] { savedrawing(); });
    file->addAction(QStringLiteral("&Insert Drawing..."), this, [this] { insertdrawing(); });
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Undo"), QKeySequence::Undo, this, [this] { runcommand("UNDO"); });
    edit->addAction(QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), this,
                    [this] { runcommand("REDO"); });
    QMenu* draw = menuBar()->addMenu(QStringLiteral("&Draw"));
    for (auto [name, command] : {std::pair{"&Line", "LINE"}, std::pair{"&Polyline", "PLINE"},
                                 std::pair{"&Rectangle", "RECTANG"}, std::pair{"&Circle", "CIRCLE"}})
        draw->addAction(QString::fromUtf8(name), this, [this, c = std::string(command)] { runcommand(c); });
    QMenu* modify = menuBar()->addMenu(QStringLiteral("&Modify"));
    for (auto [name, command] :
         {std::pair{"&Erase", "ERASE"}, std::pair{"&Move", "MOVE"}, std::pair{"&Copy", "COPY"}})
        modify->addAction(QString::fromUtf8(name), this, [this, c = std::string(command)] { runcommand(c); });
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("Zoom &Window"), this, [this] {
        canvas_->zoombox = true;
        promptchanged();
    });
    view->addAction(QStringLiteral("Zoom &Extents"), this, [this] { ZoomExtents(); });
    view->addAction(QStringLiteral("&Regen"), this, [this] { Regen(); });
    QMenu* snaps = menuBar()->addMenu(QStringLiteral("&Snaps"));
    const std::pair<int, const char*> bits[] = {{1, "&Endpoint"},       {2, "&Midpoint"},  {4, "&Centre"},
                                                {8, "&Node"},           {16, "&Quadrant"}, {32, "&Intersection"},
                                                {64, "In&sertion"},     {128, "&Perpendicular"},
                                                {512, "Nea&rest"}};
    for (auto [bit, name] : bits) {
        QAction* a = snaps->addAction(QString::fromUtf8(name));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this] { setsnapbits(); });
        snapactions_.emplace_back(bit, a);
    }
    snaps->addSeparator();
    snaps->addAction(QStringLiteral("Suspend Snaps\tF3"), this, [this] { togglesnaps(); });
    snaps->addAction(QStringLiteral("Ortho\tF8"), this, [this] { toggleortho(); });

    coords_ = new QLabel(this);
    modes_ = new QLabel(this);
    statusBar()->addWidget(coords_, 1);
    statusBar()->addPermanentWidget(modes_);
    resize(1000, 760);
    setviewport(1000, 700);
    updatestatus();
    // The program draws and saves from other screens (a takeoff's labels,
    // the Save button, the autosave): the drawing and the title follow
    // without waiting for the next repaint.
    auto* titles = new QTimer(this);
    titles->setInterval(100);
    connect(titles, &QTimer::timeout, this, [this] {
        if (!isVisible()) return;
        const uint64_t edits = document() ? platform::editnumber(*document()) : 0;
        if (edits != paintededits_) {
            paintededits_ = edits;
            canvas_->update();
        }
        updatestatus();
    });
    titles->start();
}

DrawingViewQt::~DrawingViewQt() {
    if (waiting_) waiting_->exit(0);
}

void DrawingViewQt::refresh() {
    forgetshownlist();
    updatestatus();
    canvas_->update();
}

void DrawingViewQt::viewchanged() {
    // The next repaint makes its list for the new view from the entities
    // as kept: a pan or a zoom reads none of them again.
    updatestatus();
    canvas_->update();
}

QImage DrawingViewQt::grabdrawing() {
    QImage image;
    grabdrawing(image);
    return image;
}

void DrawingViewQt::grabdrawing(QImage& into) {
    if (into.size() != canvas_->size() || into.format() != QImage::Format_RGB32)
        into = QImage(canvas_->size(), QImage::Format_RGB32);
    QPainter p(&into);
    canvas_->paintinto(p);
}

void DrawingViewQt::deliver(ViewInput in) {
    if (pickdepth_ == 0) return;  // no pick asks: clicks do nothing
    pending_.push_back(std::move(in));
    if (waiting_) waiting_->exit(0);
}

void DrawingViewQt::endwaits() {
    if (waiting_) waiting_->exit(0);
}

ViewInput DrawingViewQt::nextinput() {
    while (pending_.empty()) {
        if (!isVisible() || !document() || platform::answeringdefaults()) return {ViewInput::Kind::Esc, {}, {}, ""};
        QEventLoop loop;
        QEventLoop* outer = waiting_;
        waiting_ = &loop;
        loop.exec();
        waiting_ = outer;
        // A pick waiting under this one ends too.
        if (outer && platform::answeringdefaults()) outer->exit(0);
    }
    ViewInput in = pending_.front();
    pending_.pop_front();
    return in;
}

void DrawingViewQt::pickbegins() {
    if (pickdepth_++ == 0) {
        pending_.clear();
        QWidget* active = QApplication::activeWindow();
        returnto_ = active != this ? active : nullptr;
        // The program's other windows take no input while the user picks.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isEnabled() && w->isVisible()) {
                w->setEnabled(false);
                disabled_.push_back(w);
            }
    }
    platform::DrawingView::raise();
    canvas_->setFocus();
    updatestatus();
}

void DrawingViewQt::pickends() {
    if (--pickdepth_ == 0) {
        for (QWidget* w : disabled_) w->setEnabled(true);
        disabled_.clear();
        // The keys go back to the screen that asked for the pick.
        if (returnto_ && returnto_->isVisible()) bringforward(returnto_);
        returnto_ = nullptr;
        pending_.clear();
        command_->clear();
        prompt_->setText(QStringLiteral("Command:"));
    }
    updatestatus();
}

void DrawingViewQt::windowchanged() {
    // A pick waiting in a drawing just closed (the program ending) ends.
    if (waiting_ && !document()) waiting_->exit(0);
    if (updating_) return;
    updating_ = true;
    const bool raising = takeraise();
    setWindowTitle(toqt(title()));
    const bool shown = visible() && !isVisible();
    if (shown) {
        // Coming up (a release opening) leaves the keys where the user
        // types; a pick raises the window and takes them.
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        QMainWindow::show();
        settling_.start();
    }
    if (!visible() && isVisible()) QMainWindow::hide();
    // Applied only when the window is in another state, so a window the
    // user maximised stays maximised when a pick raises it.
    if (windowstate() != stateof(windowState())) {
        switch (windowstate()) {
        case WindowState::Minimized: setWindowState(windowState() | Qt::WindowMinimized); break;
        case WindowState::Maximized: setWindowState(Qt::WindowMaximized); break;
        default: setWindowState(Qt::WindowNoState); break;
        }
    }
    int left = 0, top = 0, width = 0, height = 0;
    if (takeplacement(left, top, width, height)) {
        move(left, top);
        resize(width > 0 ? width : this->width(), height > 0 ? height : this->height());
        settling_.start();
    }
    placed_ = geometry();
    // Raised, it comes to the front with the keys; a question or screen
    // raised over it stays over it and keeps them. Just shown, it lies
    // under them too (a bare X server stacks it on top).
    if (visible() && raising)
        bringforward(this);
    else if (shown)
        raiseover(this);
    updating_ = false;
    refresh();
}

void DrawingViewQt::promptchanged() {
    QString text = toqt(promptline());
    if (canvas_->zoombox) text = QStringLiteral("Drag a box to zoom to.");
    prompt_->setText(text);
    updatestatus();
}

void DrawingViewQt::updatestatus() {
    if (!modes_) return;
    platform::Document* doc = document();
    int lunits = 2;
    QString snap = QStringLiteral("SNAP off"), ortho = QStringLiteral("ORTHO off");
    if (doc) {
        lunits = static_cast<int>(doc->GetVariable("LUNITS"));
        int mode = static_cast<int>(doc->GetVariable("OSMODE"));
        if (mode != 0 && !(mode & 16384)) snap = QStringLiteral("SNAP on");
        if (doc->GetVariable("ORTHOMODE") != 0) ortho = QStringLiteral("ORTHO on");
        for (auto& [bit, action] : snapactions_) {
            QSignalBlocker block(action);
            action->setChecked((mode & bit) != 0);
        }
    }
    modes_->setText(snap + QStringLiteral("  ") + ortho);
    const QString shown = toqt(title());
    if (windowTitle() != shown) setWindowTitle(shown);
    if (canvas_ && canvas_->hover) {
        Point3 p = canvas_->hoverpoint;
        coords_->setText(toqt(platform::formatcoordinate(p.x, lunits) + ", " +
                              platform::formatcoordinate(p.y, lunits)));
    }
}

void DrawingViewQt::setsnapbits() {
    platform::Document* doc = document();
    if (!doc) return;
    int mode = static_cast<int>(doc->GetVariable("OSMODE")) & 16384;
    for (auto& [bit, action] : snapactions_)
        if (action->isChecked()) mode |= bit;
    doc->SetVariable("OSMODE", mode);
    updatestatus();
}

void DrawingViewQt::commandentered() {
    std::string text = fromqt(command_->text());
    command_->clear();
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    if (pickdepth_ == 0) {
        if (!blank) runcommand(text);
        return;
    }
    if (blank) deliver({ViewInput::Kind::Enter, {}, {}, ""});
    else deliver({ViewInput::Kind::Text, {}, {}, text});
}

void DrawingViewQt::runcommand(const std::string& command) {
    if (pickdepth_ > 0) {
        QApplication::beep();
        return;
    }
    bool ok = true;
    try {
        ok = tools_->run(command);
    } catch (const std::exception& e) {
        Prompt(e.what());
        ok = false;
    }
    if (ok) Prompt("Command:");
    refresh();
}

void DrawingViewQt::savedrawing() {
    platform::Document* doc = document();
    if (!doc || doc->path.empty() || pickdepth_ > 0) return;
    try {
        doc->save();
        Prompt("Drawing saved.");
    } catch (const platform::Error& e) {
        platform::msgbox(std::string("The drawing could not be saved:\r\n") + e.what(), platform::vbExclamation,
                         caption());
    }
}

void DrawingViewQt::insertdrawing() {
    if (!document() || pickdepth_ > 0) return;
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Insert Drawing"), QString(),
                                                      QStringLiteral("Drawings (*.dxf *.DXF)"));
    if (file.isEmpty()) return;
    runcommand("INSERT " + fromqt(file));
}

void DrawingViewQt::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F3: togglesnaps(); return;
    case Qt::Key_F8: toggleortho(); return;
    case Qt::Key_Escape:
        canvas_->zoombox = false;
        deliver({ViewInput::Kind::Esc, {}, {}, ""});
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: commandentered(); return;
    default: break;
    }
    // Typing anywhere in the window goes to the command line.
    if (!event->text().isEmpty() && event->text()[0].isPrint()) {
        command_->setFocus();
        command_->insert(event->text());
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void DrawingViewQt::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    usergeometry();
}

void DrawingViewQt::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    usergeometry();
}

void DrawingViewQt::usergeometry() {
    // Only what the user does, not the program's own placing.
    if (updating_ || !isVisible() || windowState() != Qt::WindowNoState || placed_.isNull()) return;
    if (geometry() == placed_) return;
    // The window manager places a window it maps and answers a place asked
    // for a moment later: that is where the program put it, not the user.
    if (settling_.isValid() && settling_.elapsed() < settlems) {
        placed_ = geometry();
        return;
    }
    noteusergeometry();
}

void DrawingViewQt::changeEvent(QEvent* event) {
    // The user maximised, minimised or restored the window.
    if (event->type() == QEvent::WindowStateChange && !updating_) notewindowstate(stateof(windowState()));
    QMainWindow::changeEvent(event);
}

void DrawingViewQt::closeEvent(QCloseEvent* event) {
    // Hiding keeps the documents open; a pick running ends as on Esc.
    event->ignore();
    platform::DrawingView::hide();
    deliver({ViewInput::Kind::Esc, {}, {}, ""});
}

}  // namespace gui
