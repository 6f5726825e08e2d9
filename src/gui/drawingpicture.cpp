#include "gui/drawingpicture.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <span>

#include "platform/drawing/view/viewworkers.h"
#include "gui/qtconvert.h"
#include "gui/vectorstate.h"

namespace gui {

namespace {

QString fontfamily(const std::string& fontfile) {
    std::string f;
    for (char c : fontfile) f += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (f.find("cour") != std::string::npos || f.find("mono") != std::string::npos)
        return QStringLiteral("Liberation Mono");
    if (f.find("times") != std::string::npos || f.find("serif") != std::string::npos || f.find("roman") == 0)
        return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

// Text whose capitals are fewer pixels high than this is shown as a
// stroke: below three pixels a capital is no longer legible.
constexpr double greekpixels = 3;

// The window's pixels a stroke or a letter may stand out of its entity's
// box.
constexpr double marginpixels = 8;

}  // namespace

// The items past which painting a picture whole takes longer than the
// scaled one's millisecond (it reads 2-3 ms for 20,000 items, 11-13 for
// 200,000), so that the wheel's step shows within half a frame.
constexpr std::size_t quickitems = 10'000;

const QImage& DrawingPicture::updatefast(const platform::DrawingView& view, QSize size, double dpr) {
    v_ = &view;
    dpr_ = dpr > 0 && std::isfinite(dpr) ? dpr : 1;
    size_ = QSize(static_cast<int>(std::lround(size.width() * dpr_)),
                  static_cast<int>(std::lround(size.height() * dpr_)));
    if (scaled || stale || picitems <= quickitems || !zoomonly()) return update(view, size, dpr);
    // Where the picture kept lies in the view zoomed: its corners, from
    // the drawing points they show.
    const Mapping now = wholemapping();
    const auto x = [&](double px) {
        const double d = picmap.ax + (px - picmap.bx / 256.0) / picmap.per;
        return now.bx / 256.0 + (d - now.ax) * now.per;
    };
    const auto y = [&](double py) {
        const double d = picmap.ay - (py - picmap.by / 256.0) / picmap.per;
        return now.by / 256.0 + (now.ay - d) * now.per;
    };
    const QRectF to(QPointF(x(0), y(0)), QPointF(x(picture.width()), y(picture.height())));
    // Each pixel from the one of the picture kept at its centre, black
    // beyond it: the rows in bands side by side.
    if (quick.size() != size_) quick = QImage(size_, QImage::Format_RGB32);
    const int w = size_.width(), h = size_.height(), pw = picture.width(), ph = picture.height();
    const auto from = [](int px, double start, double length, int count) {
        const double at = std::floor((px + 0.5 - start) * count / length);
        return at >= 0 && at < count ? static_cast<int>(at) : -1;
    };
    quickcolumns.resize(static_cast<std::size_t>(w));
    for (int px = 0; px < w; ++px) quickcolumns[static_cast<std::size_t>(px)] = from(px, to.left(), to.width(), pw);
    platform::ViewWorkers& workers = platform::ViewWorkers::shared();
    const std::size_t parts = workers.threads();
    const auto* source = reinterpret_cast<const std::uint32_t*>(picture.constBits());
    const qsizetype sourcestride = picture.bytesPerLine() / 4, stride = quick.bytesPerLine() / 4;
    auto* bits = reinterpret_cast<std::uint32_t*>(quick.bits());
    workers.run(parts, [&](std::size_t part) {
        for (int py = static_cast<int>(h * part / parts); py < static_cast<int>(h * (part + 1) / parts); ++py) {
            std::uint32_t* row = bits + py * stride;
            const int sy = from(py, to.top(), to.height(), ph);
            if (sy < 0) {
                std::fill(row, row + w, 0xFF000000u);
                continue;
            }
            const std::uint32_t* line = source + sy * sourcestride;
            for (int px = 0; px < w; ++px) {
                const int sx = quickcolumns[static_cast<std::size_t>(px)];
                row[px] = sx < 0 ? 0xFF000000u : line[sx];
            }
        }
    });
    clearvectorstate();
    scaled = true;
    lastwork = {static_cast<std::size_t>(size_.width()) * size_.height(), 0};
    return quick;
}

// Whether the view changed since the picture by its zoom alone.
bool DrawingPicture::zoomonly() const {
    if (picture.isNull() || picture.size() != size_ || dpr_ != picmap.dpr) return false;
    if (v_->shownchanges() != picchanges || QSize(v_->viewwidth(), v_->viewheight()) != picview) return false;
    // Dashes run on along a highlighted path: not scaled.
    if (!v_->pickstate().highlighted.empty() || !lit.empty()) return false;
    return v_->unitsperpixel() != picupp;
}

const QImage& DrawingPicture::update(const platform::DrawingView& view, QSize size, double dpr) {
    v_ = &view;
    scaled = false;
    lastwork = {};
    // What Qt painted last (the window's frame, the picture's copy) may
    // have left the vector state that slows the arithmetic below.
    clearvectorstate();
    // In the screen's own pixels, however many a pixel of the window is.
    dpr_ = dpr > 0 && std::isfinite(dpr) ? dpr : 1;
    size_ = QSize(static_cast<int>(std::lround(size.width() * dpr_)), static_cast<int>(std::lround(size.height() * dpr_)));
    updatepicture();
    return picture;
}

namespace {

// Whether a closed loop is filled as a polygon as its path would be: of
// three corners or more, and not four square to the axes, which Qt fills
// as a rectangle by rounding its sides.
bool polygonal(std::span<const QPointF> loop) {
    if (loop.size() < 4) return false;
    if (loop.size() > 5) return true;
    for (std::size_t i = 0; i + 1 < loop.size(); ++i)
        if (loop[i].x() != loop[i + 1].x() && loop[i].y() != loop[i + 1].y()) return true;
    return false;
}

// Items past which the scene is made in parts and its lines painted in
// bands side by side: below, the threads' meeting costs more than it
// saves (a pan's strip, a view zoomed in).
constexpr std::size_t partitems = 20'000;

// Puts a run's lines (from one up to another) in order of the band of
// rows they lie in (rows to a band), those crossing bands last; at tells
// where each band's start. Lines of one run share a pen, so their order
// among themselves does not change a pixel.
template <class Line>
void bandsort(std::vector<Line>& lines, std::uint32_t from, std::uint32_t to, std::vector<Line>& spare, int bands,
              const std::vector<std::uint8_t>& rowband, std::uint32_t* at) {
    // By the band of each row, looked up: a division a line would cost
    // more than all the rest of its sorting.
    const std::int64_t last = static_cast<std::int64_t>(rowband.size()) - 1;
    const auto bandof = [&](const Line& l) {
        const std::int64_t top = std::min<std::int64_t>(l.y0, l.y1) >> 8, bottom = std::max<std::int64_t>(l.y0, l.y1) >> 8;
        const int b = rowband[static_cast<std::size_t>(std::clamp<std::int64_t>(top, 0, last))];
        return rowband[static_cast<std::size_t>(std::clamp<std::int64_t>(bottom, 0, last))] == b ? b : bands;
    };
    std::uint32_t count[mostbands + 2] = {};
    for (std::uint32_t i = from; i < to; ++i) ++count[bandof(lines[i])];
    at[0] = from;
    for (int b = 0; b <= bands; ++b) at[b + 1] = at[b] + count[b];
    std::uint32_t next[mostbands + 1];
    std::copy(at, at + bands + 1, next);
    spare.resize(to - from);
    for (std::uint32_t i = from; i < to; ++i) spare[next[bandof(lines[i])]++ - from] = lines[i];
    std::copy(spare.begin(), spare.end(), lines.begin() + from);
}

// A run of fewer lines than this is painted whole in each band, its
// lines outside it passed over, rather than put in order of the bands.
constexpr std::uint32_t bandedlines = 32;

}  // namespace

// Makes what the display list paints, in pixels, into runs of one pen: in
// parts of consecutive items side by side when they are many, the texts
// to be read through the fonts placed after; for the whole picture, each
// run's lines put in the order of bands of rows to be painted in.
void DrawingPicture::makescene(const platform::Shownitems& items, const Mapping& px, bool whole) {
    const std::size_t count = items.size();
    platform::ViewWorkers& workers = platform::ViewWorkers::shared();
    // As many parts at every zoom, so that each keeps the memory of its
    // lines from one to the next.
    const std::size_t parts = count < partitems ? 1 : 4 * workers.threads();
    // A few bands for each thread, so that one late to start leaves the
    // others its share.
    bands = parts == 1 || !whole ? 1 : std::min<int>(mostbands, static_cast<int>(4 * workers.threads()));
    if (bands > 1) placebands(px);
    if (scene.size() < parts) scene.resize(parts);
    const auto make = [&](std::size_t i) { makepart(items, count * i / parts, count * (i + 1) / parts, px, scene[i]); };
    if (parts == 1) make(0);
    else workers.run(parts, make);
    if (bands > 1) {
        // Where the lines lay, to draw the next picture's bands by.
        rowlines.assign(static_cast<std::size_t>(std::max(1, picture.height())), 0);
        for (std::size_t i = 0; i < parts; ++i)
            for (std::size_t row = 0; row < rowlines.size(); ++row) rowlines[row] += scene[i].rows[row];
        rowsat = px;
    }
    for (std::size_t i = 0; i < parts; ++i)
        for (const Part::Text& t : scene[i].placing) placetext(scene[i].texts[t.text], *items[t.item].text, px);
    painting.clear();
    for (std::size_t i = 0; i < parts; ++i)
        for (const Run& run : scene[i].runs) painting.emplace_back(&scene[i], &run);
}

// Makes the items from one up to another into the part's runs; a text
// read through a font is left to placetext, noted in the part.
void DrawingPicture::makepart(const platform::Shownitems& items, std::size_t begin, std::size_t end,
                              const Mapping& px, Part& part) const {
    const double per = px.per;
    // The arrays of the scene before are filled again: they keep their
    // memory, so a pan or zoom allocates nothing for its lines.
    part.runs.clear();
    part.shapes.clear();
    part.points.clear();
    part.areas.clear();
    part.texts.clear();
    part.greeked.clear();
    part.lines.clear();
    part.shortlines.clear();
    part.bandat.clear();
    part.placing.clear();
    const auto size = [](const auto& v) { return static_cast<std::uint32_t>(v.size()); };
    Run* run = nullptr;
    auto stroke = [&](std::span<const Point2> pts) {
        if (pts.empty()) return;
        if (run->dashed || pts.size() < 2) {
            part.shapes.push_back({Shape::Kind::Path, size(part.points), static_cast<std::uint32_t>(pts.size())});
            for (const Point2& pt : pts) part.points.push_back(px(pt));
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
                part.line(fx, fy, tx, ty);
                run->along += static_cast<std::uint64_t>(std::max(std::abs(tx - fx), std::abs(ty - fy)) >> 8);
                fx = tx;
                fy = ty;
            } else {
                px.cut(fu, fv, tu, tv, part.lines);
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
    for (std::size_t k = begin; k < end; ++k) {
        // A view of part of the drawing reads items and points apart in
        // memory: asked for a few ahead, they are at hand in their turn.
        if (k + 8 < end) __builtin_prefetch(items.item(k + 8));
        const platform::Shownref ref = items[k];
        const platform::Shownitem& item = *ref.item;
        const std::span<const Point2> points(ref.points, item.count);
        const bool dashed = !lit.empty() && std::binary_search(lit.begin(), lit.end(), item.entity);
        if (!run || run->rgb != item.rgb || run->dashed != dashed) {
            run = &part.runs.emplace_back();
            run->rgb = item.rgb;
            run->dashed = dashed;
            run->shapes = size(part.shapes);
            run->greeked = size(part.greeked);
            run->lines = size(part.lines);
            run->shortlines = size(part.shortlines);
        }
        if (item.kind == DisplayItem::Kind::Fill) {
            // Filled, and its loops stroked so that an area under a pixel
            // still shows as the pixel. One loop is filled as a polygon,
            // its points as the path of it would hold them; many, or a
            // rectangle (which Qt fills by rounding its sides, not as the
            // path of it), as the path.
            const std::span<const Point2> pts = points;
            std::size_t loops = 0;
            const std::size_t start = part.points.size();
            for (std::size_t from = 0; from < pts.size();) {
                std::size_t to = from;
                while (to < pts.size() && !std::isnan(pts[to].x)) ++to;
                if (to - from >= 2) {
                    ++loops;
                    for (std::size_t i = from; i < to; ++i) part.points.push_back(px(pts[i]));
                    stroke(pts.subspan(from, to - from));
                }
                from = to + 1;
            }
            // Qt passes over an area of no width or height, or wholly off
            // the picture (at extents, thousands of arrowheads far under a
            // pixel): so does the scene, its loops stroked alone.
            double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
            for (std::size_t i = start; i < part.points.size(); ++i) {
                const QPointF& q = part.points[i];
                if (i == start) {
                    x0 = x1 = q.x();
                    y0 = y1 = q.y();
                    continue;
                }
                x0 = std::min(x0, q.x());
                x1 = std::max(x1, q.x());
                y0 = std::min(y0, q.y());
                y1 = std::max(y1, q.y());
            }
            if (!(x1 > x0 && y1 > y0) || x1 <= 0 || y1 <= 0 || x0 >= picture.width() || y0 >= picture.height()) {
                part.points.resize(start);
                continue;
            }
            if (loops == 1) {
                // Closed as the path closes it: a last point all but on
                // the first is put on it.
                const QPointF first = part.points[start];
                QPointF& last = part.points.back();
                if (first.x() != last.x() || first.y() != last.y()) {
                    if (qFuzzyCompare(first.x(), last.x()) && qFuzzyCompare(first.y(), last.y())) last = first;
                    else part.points.push_back(first);
                }
                const std::span<const QPointF> loop(part.points.data() + start, part.points.size() - start);
                if (polygonal(loop)) {
                    part.shapes.push_back({Shape::Kind::Fill, static_cast<std::uint32_t>(start),
                                           static_cast<std::uint32_t>(loop.size())});
                    continue;
                }
            }
            part.points.resize(start);
            QPainterPath& area = part.areas.emplace_back();
            area.setFillRule(Qt::OddEvenFill);
            for (std::size_t from = 0; from < pts.size();) {
                std::size_t to = from;
                while (to < pts.size() && !std::isnan(pts[to].x)) ++to;
                if (to - from >= 2) {
                    area.moveTo(px(pts[from]));
                    for (std::size_t i = from + 1; i < to; ++i) area.lineTo(px(pts[i]));
                    area.closeSubpath();
                }
                from = to + 1;
            }
            part.shapes.push_back({Shape::Kind::Area, size(part.areas) - 1, 0});
            continue;
        }
        if (item.kind == DisplayItem::Kind::Path) {
            // A path whose box lies within one pixel lights that pixel
            // alone, as its segments would: its points are not read.
            const double u0 = px.u(Point2{item.x0, item.y0}), v0 = px.v(Point2{item.x1, item.y1});
            const double u1 = px.u(Point2{item.x1, item.y1}), v1 = px.v(Point2{item.x0, item.y0});
            if (!dashed && item.count >= 2 && Mapping::near(u0, v0) && Mapping::near(u1, v1)) {
                const std::int64_t x = px.bx + tofixed(u0), y = px.by + tofixed(v0);
                if (x >> 8 == (px.bx + tofixed(u1)) >> 8 && y >> 8 == (px.by + tofixed(v1)) >> 8) {
                    part.line(x, y, x, y);
                    continue;
                }
            }
            stroke(points);
            continue;
        }
        const platform::Showntext& t = *ref.text;
        double hpx = t.height * per;
        if (hpx < px.dpr) continue;
        // Text too small to read is shown as a stroke through the
        // middle of its box, as CAD views show it, dimmer than the
        // lines as the few pixels of its letters were: a callout
        // drawing at extents holds thousands of texts, each costing
        // more to lay out than all its lines.
        if (hpx < greekpixels * px.dpr && item.count >= 4) {
            // Its box runs bottom left, bottom right, top right, top left.
            const auto& box = points;
            auto mid = [](Point2 a, Point2 b) { return Point2{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
            const Point2 across[2] = {mid(box[0], box[3]), mid(box[1], box[2])};
            if (dashed) stroke(across);
            else px.cut(px.u(across[0]), px.v(across[0]), px.u(across[1]), px.v(across[1]), part.greeked);
            continue;
        }
        part.placing.push_back({part.texts.size(), k});
        part.shapes.push_back({Shape::Kind::Text, size(part.texts), 0});
        part.texts.emplace_back();
    }
    // Each run ends where the next starts.
    for (std::size_t r = 0; r < part.runs.size(); ++r) {
        Run& at = part.runs[r];
        const Run* next = r + 1 < part.runs.size() ? &part.runs[r + 1] : nullptr;
        at.shapesend = next ? next->shapes : size(part.shapes);
        at.greekedend = next ? next->greeked : size(part.greeked);
        at.linesend = next ? next->lines : size(part.lines);
        at.shortlinesend = next ? next->shortlines : size(part.shortlines);
    }
    if (bands <= 1) return;
    // The lines by the row each starts in, to draw the next bands by.
    const int height = std::max(1, picture.height());
    part.rows.assign(static_cast<std::size_t>(height), 0);
    const auto count = [&](const auto& lines) {
        for (const auto& l : lines)
            ++part.rows[static_cast<std::size_t>(
                std::clamp<std::int64_t>(std::min<std::int64_t>(l.y0, l.y1) >> 8, 0, height - 1))];
    };
    count(part.greeked);
    count(part.shortlines);
    const auto stride = static_cast<std::uint32_t>(bands + 2);
    for (Run& r : part.runs) {
        if ((r.greekedend - r.greeked) + (r.shortlinesend - r.shortlines) < bandedlines) continue;
        r.bandat = size(part.bandat);
        part.bandat.resize(part.bandat.size() + 2 * stride);
        bandsort(part.greeked, r.greeked, r.greekedend, part.greekspare, bands, rowband, part.bandat.data() + r.bandat);
        bandsort(part.shortlines, r.shortlines, r.shortlinesend, part.shortspare, bands, rowband,
                 part.bandat.data() + r.bandat + stride);
    }
}

// Places a text's glyphs in its shape.
void DrawingPicture::placetext(Textshape& shape, const platform::Showntext& t, const Mapping& px) {
    const double hpx = t.height * px.per;
    // A callout drawing holds thousands of texts in a few fonts
    // and heights: each font is looked up once, and the glyphs are
    // placed straight from the font at their size, so no text is
    // laid out anew and the glyph cache serves them.
    auto found = fonts.find(t.fontfile);
    if (found == fonts.end()) {
        QFont font(fontfamily(t.fontfile));
        font.setPixelSize(100);
        QFontMetricsF m(font);
        found = fonts.emplace(t.fontfile, Face{font, QRawFont::fromFont(font),
                                                  m.capHeight() > 0 ? m.capHeight() : 70, {}})
                    .first;
    }
    Face& face = found->second;
    const double scale = hpx / face.cap;  // from the font at 100 pixels
    // Qt takes a glyph's place to 1/64 pixel by cutting toward zero,
    // which moves one left of the picture's edge the other way: on
    // whole 64ths, a text painted there lies where the same text moved
    // there by a pan does.
    const QPointF at = px(t.at);
    shape.at = QPointF(std::floor(at.x() * 64 + 0.5) / 64, std::floor(at.y() * 64 + 0.5) / 64);
    const QString text = toqt(t.text);
    if (t.rotation != 0 || t.widthfactor != 1 || !face.raw.isValid()) {
        shape.turned = true;
        shape.text = text;
        shape.font = face.font;
        shape.degrees = -t.rotation * 180 / 3.14159265358979323846;
        shape.sx = scale * t.widthfactor;
        shape.sy = scale;
        return;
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
        positions.append(QPointF(std::floor(x * 64 + 0.5) / 64, 0));
        x += advance.x() * scale;
    }
    shape.run.setRawFont(sized->second);
    shape.run.setGlyphIndexes(glyphs);
    shape.run.setPositions(positions);
}

// Draws the bands so that each holds about as many lines as the next,
// by where the last picture's lines lay, moved as its zoom and centre to
// this one's: a drawing filling part of the picture would leave the
// threads of the empty bands idle while one paints all. The first picture's
// rows are shared evenly.
void DrawingPicture::placebands(const Mapping& px) {
    const int height = std::max(1, picture.height());
    guessed.assign(static_cast<std::size_t>(height), 0);
    if (rowlines.size() == guessed.size() && rowsat.per > 0 && std::isfinite(rowsat.per))
        for (int row = 0; row < height; ++row) {
            const std::uint32_t n = rowlines[static_cast<std::size_t>(row)];
            if (n == 0) continue;
            const double y = rowsat.ay - (row + 0.5 - static_cast<double>(rowsat.by) / 256) / rowsat.per;
            const double to = std::floor(static_cast<double>(px.by) / 256 + (px.ay - y) * px.per);
            if (to >= 0 && to < height) guessed[static_cast<std::size_t>(to)] += n;
        }
    std::uint64_t total = 0;
    for (std::uint32_t n : guessed) total += n;
    const auto share = static_cast<std::uint64_t>(bands);
    bandtop[0] = 0;
    int b = 1;
    std::uint64_t above = 0;
    for (int row = 0; row < height && b < bands; ++row) {
        above += guessed[static_cast<std::size_t>(row)];
        while (b < bands && (total > 0 ? above * share >= total * static_cast<std::uint64_t>(b)
                                       : row + 1 >= height * b / bands))
            bandtop[b++] = row + 1;
    }
    while (b <= bands) bandtop[b++] = height;
    rowband.resize(static_cast<std::size_t>(height));
    for (int band = 0; band < bands; ++band)
        std::fill(rowband.begin() + bandtop[band], rowband.begin() + bandtop[band + 1],
                  static_cast<std::uint8_t>(band));
}


// The mapping of a picture painted whole now.
DrawingPicture::Mapping DrawingPicture::wholemapping() const {
    Mapping m;
    m.ax = v_->centre().x;
    m.ay = v_->centre().y;
    m.dpr = dpr_;
    m.per = dpr_ / v_->unitsperpixel();
    m.per256 = m.per * 256;
    m.bx = std::llround(v_->viewwidth() * dpr_ * 128);
    m.by = std::llround(v_->viewheight() * dpr_ * 128);
    return m;
}

// Texts surely lower than a pixel of the window, which makescene leaves
// out: they are not asked for.
double DrawingPicture::smallesttext() const { return v_->unitsperpixel() * (1 - 1e-9); }

// The view and a few pixels about it: an entity whose box lies just off
// the view may reach into it with the edge of a stroke or a letter.
platform::Box3 DrawingPicture::reach() const {
    platform::Box3 b = v_->viewbox();
    const double d = marginpixels * v_->unitsperpixel();
    return {{b.min.x - d, b.min.y - d, 0}, {b.max.x + d, b.max.y + d, 0}};
}

// Brings the kept picture to the view and the drawing as they are:
// unchanged, it stays; moved by whole pixels (a pan), it is moved and
// the strips it uncovers are painted; otherwise it is painted whole.
void DrawingPicture::updatepicture() {
    // The entities picked so far, sorted to be looked up: a window
    // selecting the whole drawing lights thousands of them.
    picked.assign(v_->pickstate().highlighted.begin(), v_->pickstate().highlighted.end());
    std::sort(picked.begin(), picked.end());
    const std::uint64_t changes = v_->shownchanges();
    const QSize viewsize(v_->viewwidth(), v_->viewheight());
    const Point3 c = v_->centre();
    const double upp = v_->unitsperpixel();
    const bool same = !stale && !picture.isNull() && picture.size() == size_ && changes == picchanges &&
                      picked == lit &&
                      upp == picupp && viewsize == picview && dpr_ == picmap.dpr;
    if (same && c.x == piccentre.x && c.y == piccentre.y) return;
    if (same && lit.empty()) {
        // Dashes run on along a path from its start: a highlighted path
        // is painted whole, so the picture is.
        const double sx = (piccentre.x - c.x) / upp * dpr_, sy = (c.y - piccentre.y) / upp * dpr_;
        const double ix = std::round(sx), iy = std::round(sy);
        if (std::abs(sx - ix) < 1e-6 && std::abs(sy - iy) < 1e-6 && std::abs(ix) < picture.width() &&
            std::abs(iy) < picture.height()) {
            const int dx = static_cast<int>(ix), dy = static_cast<int>(iy);
            // Kept to what the whole pixels moved, so a pan of less
            // than a pixel at a time does not go astray.
            piccentre.x -= dx * upp / dpr_;
            piccentre.y += dy * upp / dpr_;
            picmap.bx += std::int64_t{dx} * 256;
            picmap.by += std::int64_t{dy} * 256;
            scrollpicture(dx, dy);
            lastwork = {};
            const int w = picture.width(), h = picture.height();
            if (dx > 0) paintstrip(QRect(0, 0, dx, h));
            if (dx < 0) paintstrip(QRect(w + dx, 0, -dx, h));
            if (dy > 0) paintstrip(QRect(0, 0, w, dy));
            if (dy < 0) paintstrip(QRect(0, h + dy, w, -dy));
            return;
        }
    }
    lit.swap(picked);
    stale = false;
    if (picture.size() != size_) picture = QImage(size_, QImage::Format_RGB32);
    picmap = wholemapping();
    bool whole = true;
    const platform::Shownitems& items = v_->shownitemsin(reach(), whole, smallesttext());
    makescene(items, picmap, true);
    picwhole = whole;
    picitems = items.size();
    lastwork = {static_cast<std::size_t>(picture.width()) * picture.height(), items.size()};
    clearvectorstate();
    paintscene(picture.rect());
    picchanges = changes;
    piccentre = c;
    picupp = upp;
    picview = viewsize;
}

// Moves the picture's pixels by whole pixels, right and down.
void DrawingPicture::scrollpicture(int dx, int dy) {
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
void DrawingPicture::paintstrip(const QRect& strip) {
    // The strip in drawing units, wider by a few pixels for the
    // strokes and letters standing out of their entities' boxes, but
    // within the reach of the whole picture.
    const double margin = marginpixels * dpr_;
    const auto x = [&](double px) { return picmap.ax + (px - picmap.bx / 256.0) / picmap.per; };
    const auto y = [&](double py) { return picmap.ay - (py - picmap.by / 256.0) / picmap.per; };
    const platform::Box3 view = reach();
    platform::Box3 box{{x(strip.left() - margin), y(strip.bottom() + 1 + margin), 0},
                       {x(strip.right() + 1 + margin), y(strip.top() - margin), 0}};
    box.min.x = std::max(box.min.x, view.min.x);
    box.min.y = std::max(box.min.y, view.min.y);
    box.max.x = std::min(box.max.x, view.max.x);
    box.max.y = std::min(box.max.y, view.max.y);
    bool whole = true;
    const platform::Shownitems& items = v_->shownitemsin(box, whole, smallesttext());
    makescene(items, picmap, false);
    picwhole = picwhole && whole;
    lastwork.pixels += static_cast<std::size_t>(strip.width()) * strip.height();
    lastwork.items += items.size();
    paintscene(strip);
}

}  // namespace gui
