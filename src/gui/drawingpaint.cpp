// The painting of the scene made by drawingpicture.cpp into the picture's
// pixels: the ground, texts and paths through Qt, then the lines, band by
// band side by side or, where they cross each pixel many times over, from
// the mask of the pixels they light.
#include <QColor>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "gui/drawingpicture.h"
#include "gui/vectorstate.h"
#include "platform/drawing/view/viewworkers.h"

namespace gui {

namespace {

QColor colour(unsigned rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The colour as the picture's pixels hold it, opaque: a run's lines are
// painted without a QColor made for them.
std::uint32_t opaque(unsigned rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

// Half way to the black ground.
std::uint32_t dimmed(unsigned rgb) { return opaque((rgb >> 1) & 0x7F7F7Fu); }

#ifdef ZORVA_BENCH
// Each band's paint since the count began: when it began and ended, and the
// processor time its thread spent in it.
struct Bandpaint {
    double start, end, cpu;
};
constexpr std::size_t mostpaints = 1 << 16;
Bandpaint paints[mostpaints];
std::atomic<std::size_t> paintsmade{0};

double threadseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
double wallseconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Times a band's paint, where its pixels are written, by the wall clock and
// by its thread's processor clock: a band waiting on a lock, however deep
// in the paint, spends its time without running.
// Only while a benchmark counts: a thread's processor clock is a call into
// the kernel, too dear for every run of every picture.
std::atomic<bool> countingbands{false};
struct Bandpainting {
    bool counted = countingbands.load(std::memory_order_relaxed);
    double start = counted ? wallseconds() : 0, cpu = counted ? threadseconds() : 0;
    ~Bandpainting() {
        if (!counted) return;
        const std::size_t n = paintsmade.fetch_add(1, std::memory_order_relaxed);
        if (n < mostpaints) paints[n] = {start, wallseconds(), threadseconds() - cpu};
    }
    Bandpainting() = default;
    Bandpainting(const Bandpainting&) = delete;
    Bandpainting& operator=(const Bandpainting&) = delete;
};
#endif

// Writes a band's lines into the picture's pixels.
template <class Line>
void paintcounted(std::uint32_t* bits, std::int64_t stride, const QRect& band, const Line* lines, std::size_t count,
                  std::uint32_t rgb) {
#ifdef ZORVA_BENCH
    const Bandpainting counted;
#endif
    paintlines(bits, stride, band, lines, count, rgb);
}

}  // namespace

#ifdef ZORVA_BENCH
void startbandcount() {
    paintsmade = 0;
    countingbands = true;
}

double bandsatonce() {
    countingbands = false;
    const std::size_t n = std::min(paintsmade.exchange(0), mostpaints);
    // The processor time the bands' threads spent painting, against the
    // time any band was being painted: as many as ran side by side on
    // average, where a lock that painted them in turn reads one.
    std::vector<std::pair<double, double>> spans;
    double cpu = 0;
    for (std::size_t i = 0; i < n; ++i) {
        spans.emplace_back(paints[i].start, paints[i].end);
        cpu += paints[i].cpu;
    }
    std::sort(spans.begin(), spans.end());
    double covered = 0, from = 0, to = -1;
    for (const auto& [start, end] : spans) {
        if (start > to) {
            if (to > from) covered += to - from;
            from = start;
            to = end;
        } else {
            to = std::max(to, end);
        }
    }
    if (to > from) covered += to - from;
    return covered > 0 ? cpu / covered : 0;
}

namespace {
std::atomic<bool> densebymask{true};
}  // namespace

void paintdensebymask(bool bymask) { densebymask = bymask; }
#else
namespace {
constexpr bool densebymask = true;
}  // namespace
#endif

// Paints the scene into the picture within the clip: the strokes of
// small texts first, so that where one crosses a line the line shows
// whole, then the texts and dashed (highlighted) paths, then the lines.
// Each pass goes in drawing order, so that the entities meeting a strip
// paint there what the whole picture shows. Many lines are painted in
// bands of rows side by side, each band from every line in order: the
// pixels come out as one thread paints them.
void DrawingPicture::paintscene(const QRect& clip) {
    auto* bits = reinterpret_cast<std::uint32_t*>(picture.bits());
    const std::int64_t stride = picture.bytesPerLine() / 4;
    // Band by band when the scene was made in bands for the whole picture;
    // a strip, every line within it.
    const bool banded = bands > 1 && clip == picture.rect();
    const auto inbands = [&](const auto& paint) {
        if (!banded) return paint(clip, -1);
        platform::ViewWorkers::shared().run(static_cast<std::size_t>(bands), [&](std::size_t b) {
            const QRect band = clip & QRect(0, bandtop[b], clip.right() + 1, bandtop[b + 1] - bandtop[b]);
            if (!band.isEmpty()) paint(band, static_cast<int>(b));
        });
    };
    // A band's lines (from one up to another) and those crossing bands;
    // every line for none, or for a run not put in bands (no at).
    const auto paintband = [&](const QRect& band, int b, const auto& lines, std::uint32_t from, std::uint32_t to,
                               const std::uint32_t* at, std::uint32_t rgb) {
        if (b < 0 || !at) return paintcounted(bits, stride, band, lines.data() + from, to - from, rgb);
        paintcounted(bits, stride, band, lines.data() + at[b], at[b + 1] - at[b], rgb);
        paintcounted(bits, stride, band, lines.data() + at[bands], at[bands + 1] - at[bands], rgb);
    };
    const auto bandsat = [&](const Part& part, const Run& run, int which) -> const std::uint32_t* {
        if (run.bandat == unbanded) return nullptr;
        return part.bandat.data() + run.bandat + static_cast<std::size_t>(which) * static_cast<std::size_t>(bands + 2);
    };
    const auto ground = [&](const QRect& band, int b) {
        // The black ground first, each band its own rows.
        for (int row = band.top(); row <= band.bottom(); ++row)
            std::fill(bits + row * stride + band.left(), bits + row * stride + band.right() + 1, 0xFF000000u);
        for (const auto& [part, run] : painting)
            paintband(band, b, part->greeked, run->greeked, run->greekedend, bandsat(*part, *run, 0), dimmed(run->rgb));
    };
    // The lines of the runs from one up to another, band by band.
    const auto lines = [&](const QRect& band, int b, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const auto& [part, run] = painting[i];
            const std::uint32_t pixel = opaque(run->rgb);
            paintcounted(bits, stride, band, part->lines.data() + run->lines, run->linesend - run->lines, pixel);
            paintband(band, b, part->shortlines, run->shortlines, run->shortlinesend, bandsat(*part, *run, 1), pixel);
        }
    };
    // Every run's lines in order, what first paints in each band before
    // them: consecutive runs of one colour whose lines cross each pixel of
    // the picture many times over are marked side by side into the mask of
    // the pixels they light, then painted from it, the runs between band by
    // band as they come.
    const auto alllines = [&](const auto& first) {
        std::size_t from = 0;
        bool before = true;
        const auto upto = [&](std::size_t to) {
            const bool firsttoo = before;
            inbands([&](const QRect& band, int b) {
                if (firsttoo) first(band, b);
                lines(band, b, from, to);
            });
            before = false;
            from = to;
        };
        for (std::size_t i = 0; banded && i < painting.size();) {
            const std::uint32_t pixel = opaque(painting[i].second->rgb);
            std::size_t end = i;
            std::uint64_t along = 0;
            for (; end < painting.size() && opaque(painting[end].second->rgb) == pixel; ++end)
                along += painting[end].second->along;
            if (densebymask && along >= densepixels * static_cast<std::uint64_t>(picture.width()) * picture.height()) {
                upto(i);
                paintdense(i, end, pixel);
                from = end;
            }
            i = end;
        }
        if (before || from < painting.size()) upto(painting.size());
    };
    // Without texts or paths painted through Qt between them, the bands
    // are painted whole at once.
    if (std::none_of(painting.begin(), painting.end(), [](const auto& painted) {
            return painted.second->shapesend > painted.second->shapes;
        })) {
        alllines(ground);
        return;
    }
    inbands(ground);
    std::optional<QPainter> p;
    for (const auto& [part, run] : painting) {
        if (run->shapesend == run->shapes) continue;
        if (!p) {
            p.emplace(&picture);
            p->setClipRect(clip);
            p->setRenderHint(QPainter::Antialiasing, false);
        }
        const QColor c = colour(run->rgb);
        QPen pen(c, 0);
        if (run->dashed) pen.setStyle(Qt::DashLine);
        p->setPen(pen);
        // Loops are filled without a pen, consecutive ones under one.
        bool filling = false;
        for (std::uint32_t k = run->shapes; k < run->shapesend; ++k) {
            const Shape& shape = part->shapes[k];
            if (shape.kind == Shape::Kind::Fill) {
                if (!filling) {
                    p->setPen(Qt::NoPen);
                    p->setBrush(c);
                    filling = true;
                }
                p->drawPolygon(part->points.data() + shape.at, static_cast<int>(shape.count), Qt::OddEvenFill);
                continue;
            }
            if (filling) {
                p->setPen(pen);
                filling = false;
            }
            if (shape.kind == Shape::Kind::Area) {
                p->fillPath(part->areas[shape.at], c);
            } else if (shape.kind == Shape::Kind::Path) {
                p->drawPolyline(part->points.data() + shape.at, static_cast<int>(shape.count));
            } else if (const Textshape& text = part->texts[shape.at]; text.turned) {
                p->save();
                p->translate(text.at);
                p->rotate(text.degrees);
                p->scale(text.sx, text.sy);
                p->setFont(text.font);
                p->drawText(QPointF(0, 0), text.text);
                p->restore();
            } else {
                p->drawGlyphRun(text.at, text.run);
            }
        }
    }
    p.reset();
    clearvectorstate();
    alllines([](const QRect&, int) {});
}

// Paints the lines of the runs from one up to another, all of one colour,
// from the mask of the pixels they light, marked side by side: one line
// in densefirst of each share first, then twice as many again round by
// round, the mask settled after each, so that most lines go past squares
// lit already.
void DrawingPicture::paintdense(std::size_t from, std::size_t to, std::uint32_t pixel) {
    platform::ViewWorkers& workers = platform::ViewWorkers::shared();
    const std::size_t shares = workers.threads(), every = shares * densefirst;
    litmask.reset(picture.width(), picture.height());
    const auto mark = [&](std::size_t first) {
        for (std::size_t i = from; i < to; ++i) {
            const auto& [part, run] = painting[i];
            litmask.mark(part->shortlines.data() + run->shortlines, run->shortlinesend - run->shortlines, first, every);
            litmask.mark(part->lines.data() + run->lines, run->linesend - run->lines, first, every);
        }
    };
    for (std::size_t round = 0, next = 1; round < densefirst; round = next, next *= 2) {
        workers.run(shares, [&](std::size_t share) {
            for (std::size_t k = round; k < next; ++k) mark(share + k * shares);
        });
        litmask.settle();
    }
    auto* bits = reinterpret_cast<std::uint32_t*>(picture.bits());
    const std::int64_t stride = picture.bytesPerLine() / 4;
    workers.run(static_cast<std::size_t>(bands), [&](std::size_t b) {
        litmask.paint(bits, stride, bandtop[b], bandtop[b + 1] - 1, pixel);
    });
}

}  // namespace gui
