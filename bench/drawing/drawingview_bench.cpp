// The drawing window on a callout drawing, offscreen: 10,000 callouts of a
// leader line, a bar drawn as a polyline with an arc bend and a callout
// text (30,000 entities). One repaint of the window's canvas at zoom
// extents, painted whole (the picture the window keeps dropped), must take
// at most half a 60 Hz frame (8.3 ms) and at most floorratio times its
// floor (the segments of the view's display list painted plainly, in
// pairs; the list made before, outside both sides), a zoom step with its
// repaint at most zoomfloorratio times the same floor; one zoomed on 1% of the drawing
// must test no more entities' boxes against the view than a few times
// those it shows (entities outside the view are passed over by their
// boxes). The display list made again at extents into the list kept, as a
// zoom or a pan makes it, must take no memory anew: at most one heap block
// in a hundred entities (it takes none; made into a fresh list each time,
// one an item at least), and its time against the entities' own points
// copied into kept lists, in pairs, at most listratio; the points of its
// items at extents and zoomed in, per item, at most pointsperitem (its
// curves cut no finer than half a pixel asks). GetEntity's hit test about a click on a drawing of
// 100,000 such entities must take at most 16 ms and test no more than 1% of
// them. A step of the wheel's
// zoom at extents with its repaint into the window's kept picture must
// take at most half a frame on the 30,000 entities and a frame (16 ms) on
// 300,000; a pan of 20 pixels must paint anew no more than the strip it
// uncovers (counted, its time shown beside), and a pan zoomed in on 1% of
// the drawing must test no more entities' boxes than a few times those it
// shows. Medians of five repetitions of ten in processor time: the view's
// workers share the finding, mapping and painting of many items with the
// window's thread, so a paint is timed as it takes with a processor for
// each thread, the work they share at its even share (Pathclock), which a
// busy machine does not lengthen; the time elapsed is printed beside. The
// hit test runs on the window's thread alone. That time shared evenly
// leaves out waiting for the workers: with every worker's job run under one
// lock it read 3.1 ms at 16.4 elapsed. So on a machine of four processors
// or more the view's workers must be four threads or more, the window's
// among them (a pool started with no threads fails rather than passing
// unjudged), and the zoom step of 300,000 on four threads must write the
// pixels of two bands of its picture or more at some moment (counted where
// the pixels are written, its time elapsed against the same step on one
// thread printed beside). The program fails
// when a bound does not hold or was not measured. With
// --window=N it shows the window on N entities for zoomsteps.py, which
// times the wheel's zoom steps from outside.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <QApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "gui/drawingpicture.h"
#include "gui/drawingviewqt.h"
#include "platform/drawing/view/viewworkers.h"
#include "gui/vectorstate.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "medianreporter.h"
#include "pairedratio.h"
#include "benchcallouts.h"
#include "offscreenqt.h"
#include "pathclock.h"
#include "workcounts.h"

namespace {

// Milliseconds: a repaint at extents, the picture painted whole as a change
// of the drawing paints it, within half a 60 Hz frame: it reads 2.5-3.3 ms;
// with every entity read again at each repaint (the items kept from view
// to view dropped) 16.8.
constexpr double repaintlimit = 8.3;
// What that repaint may cost against the floor of its work in the same run
// (floorpaint), which holds across machines as the milliseconds do not,
// both on one thread: over six runs at loads of 35 to 55, beside stress-ng
// --cpu 8 too, it read 0.17 to 0.18, where the floor itself (a path
// through QPainter) swings from 22 to 31 ms between runs; with every read
// and picture taking as much processor time again, 0.31; with every entity
// read again at each repaint, 0.68.
constexpr double floorratio = 0.26;
// A zoom step at extents with its repaint against the same floor, in pairs
// on one thread: 0.34 to 0.39 in the same runs; as much processor time
// again, 0.75.
constexpr double zoomfloorratio = 0.6;
// Heap blocks the display list made into the list kept takes, per entity.
constexpr double listblocksper = 0.01;
// The display list's making against the entities' points copied, in pairs:
// 5.5 to 9.6 in the same runs (its floor of 1 ms moves with the load); a
// list five times slower read 41.
constexpr double listratio = 15;
// The points of the display list's items, at extents and zoomed on 1% of
// the drawing, per item: the curves cut as finely as half a pixel asks,
// 4.668 in every run; cut into ten times as many points, 16.7 (the view's
// times all within their limits then).
constexpr double pointsperitem = 6;
constexpr double framelimit = 16.0;
// A view change of the 30,000 entities: half a 60 Hz frame, so that a pan
// dragged or a wheel turned keeps up however busy the program is (of
// 300,000, a frame). A zoom step reads 2-3 ms (10-11 of 300,000, 13-15
// beside other programs keeping every core and the memory busy): the view
// keeps its items compact in drawing order and the lines are painted
// straight into the picture's pixels. With each entity's items kept apart
// on the heap (some 200 bytes an item and its points elsewhere) it read
// 17-23 ms of 300,000; with the lines painted through QPainter and the
// entities in view sorted into drawing order 5.7 ms (35-41 of 300,000).
constexpr double halfframe = 8.3;
// Entities whose boxes a pan tests against the view, against those it
// shows: 1.9 zoomed on 1% of the 30,000 (a pan paints the strip it
// uncovers from the cells of the grid over the entities' boxes under it,
// and their overflow); with every entity tested at each step (the grid
// taken out) it reads 790.
constexpr double visitratio = 3;
// Of the picture's pixels, those a pan of 20 pixels paints anew: 0.020 of
// the window's 1000 by 693 (the strip uncovered); 1 with the picture
// painted whole at each pan, which reads 2.6 ms of 30,000 entities (18.8
// of 300,000), within half a frame: the time is shown, the pixels decide.
// A repaint zoomed on 1% likewise tests 1.1 times the entities it shows
// (visitratio) and reads 0.9-1.1 ms; with every entity tested (the grid
// taken out) 68 times, and 1.8 ms.
constexpr double panshare = 0.05;
// Of the drawing's entities, those a hit test tests against the click: a
// few of the grid's cells about it (every entity read, 16 ms of 100,000
// on a slow processor, when each was tested).
constexpr double hitshare = 0.01;
// A zoom step of 300,000 entities with the view's workers held to four
// threads: the bands of its picture painted side by side (their threads'
// processor time in the paint against the time any band was painting, the
// median of the pairs), at least 1.6, its
// time elapsed against the same step on the window's thread alone, in
// pairs, printed beside: 0.41 to 0.78 at loads of 12 to 40 and beside
// stress-ng --cpu 8, 0.58 to 0.98 with every band under one lock and 0.94
// to 1.23 with no worker threads, which at the ordinary priority no limit
// tells apart on a busy machine. Bands side by side read 2.78 quiet and
// 2.42 beside stress-ng --cpu 8, and 1.05 with a lock taken deep inside
// the paint (in the lines' painting), which counting the bands that had
// entered their paint read as 4.
constexpr std::size_t pinnedthreads = 4;
constexpr int sharedpairs = 21;

// The processors this program may run on.
std::size_t machineprocessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<std::size_t>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}
constexpr double spacingx = benchsupport::calloutspacingx, spacingy = benchsupport::calloutspacingy;
constexpr int columns = benchsupport::calloutcolumns;

benchsupport::OffscreenQt& qt() {
    static benchsupport::OffscreenQt q("drawingview");
    return q;
}

using benchsupport::calloutdrawing;

struct Window {
    std::unique_ptr<platform::Document> doc;
    std::unique_ptr<gui::DrawingViewQt> view;
    explicit Window(int entities, int across = columns) {
        qt();
        doc = calloutdrawing(entities, across);
        view = std::make_unique<gui::DrawingViewQt>();
        view->resize(1000, 760);
        view->setdocument(doc.get(), "CALLOUTS.dxf");
        view->platform::DrawingView::show();
        QApplication::processEvents();
        view->ZoomExtents();
    }
    ~Window() { platform::setdrawingview(nullptr); }
};

// The point the wheel's zoom steps turn about: off the view's centre.
platform::Point3 zoompoint(const Window& w) {
    const platform::Box3 all = w.view->viewbox();
    return {all.min.x + (all.max.x - all.min.x) * 0.4, all.min.y + (all.max.y - all.min.y) * 0.6, 0};
}

// What the repaints and view steps painted, by benchmark: the most pixels
// painted anew by one step and the picture's pixels; the entities whose
// boxes a repaint tested and those it showed.
struct Painted {
    std::size_t pixels = 0, picture = 0, items = 0;
    platform::DrawingView::Showncount counts;
};
std::map<std::string, Painted>& painted() {
    static std::map<std::string, Painted> p;
    return p;
}

// Each paint's processor time at the workers' even share (Pathclock), the
// time elapsed printed beside.
std::map<std::string, std::vector<double>>& pathtimes() {
    static std::map<std::string, std::vector<double>> t;
    return t;
}
using benchsupport::Pathclock;
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each repaint paints the picture whole, as a change of the drawing does:
// the picture the window keeps from one paint to the next is dropped.
void repaint(benchmark::State& state, double fraction, const char* name) {
    Window w(30000);
    if (fraction < 1) {
        const platform::Box3 all = w.view->viewbox();
        const double cx = (all.min.x + all.max.x) / 2, cy = (all.min.y + all.max.y) / 2;
        const double hx = (all.max.x - all.min.x) * fraction / 2, hy = (all.max.y - all.min.y) * fraction / 2;
        w.view->ZoomWindow({cx - hx, cy - hy, 0}, {cx + hx, cy + hy, 0});
    }
    QImage image;
    w.view->grabdrawing(image);
    for (auto _ : state) {
        const Pathclock clock;
        w.view->paintwhole(image);
        benchmark::DoNotOptimize(image.constBits());
        pathtimes()[name].push_back(clock.ms());
    }
    Painted& p = painted()[name];
    p.items = w.view->painteditems();
    p.pixels = w.view->paintedpixels();
    p.picture = static_cast<std::size_t>(image.width()) * image.height();
    p.counts = w.view->showncount();
    if (p.items == 0) state.SkipWithError("nothing was painted");
    state.counters["items"] = static_cast<double>(p.items);
}

// The whole drawing, then a tenth of it each way: 1% of its area.
void BM_RepaintAtExtents(benchmark::State& state) { repaint(state, 1.0, "BM_RepaintAtExtents"); }
void BM_RepaintZoomedOnOnePercent(benchmark::State& state) { repaint(state, 0.1, "BM_RepaintZoomedOnOnePercent"); }

void BM_HitTestOn100000Entities(benchmark::State& state) {
    Window w(100000);
    // On the leader of a callout in the middle of the drawing.
    const double x = 32 * spacingx + 20, y = 260 * spacingy + 10;
    const platform::Entity* hit = nullptr;
    for (auto _ : state) {
        hit = w.view->hittest({x, y, 0});
        benchmark::DoNotOptimize(hit);
    }
    if (!hit || hit->kind != platform::EntityKind::Line) state.SkipWithError("the leader was not hit");
    painted()["BM_HitTestOn100000Entities"].counts = w.view->showncount();
}

// View changes at zoom extents as the user makes them, each with its
// repaint into the window's kept picture: pans of 20 pixels to and fro, or
// the wheel's zoom steps, four in and four out about a point off the centre.
void viewsteps(benchmark::State& state, int entities, int across, bool zoom, const char* name) {
    Window w(entities, across);
    QImage image;
    w.view->grabdrawing(image);
    const platform::Point3 about = zoompoint(w);
    int step = 0;
    Painted& p = painted()[name];
    p.picture = static_cast<std::size_t>(image.width()) * image.height();
    for (auto _ : state) {
        const Pathclock clock;
        if (zoom) w.view->zoomabout(about, step % 8 < 4 ? 1.25 : 1 / 1.25);
        else w.view->pan(step % 2 == 0 ? 20 : -20, 0);
        ++step;
        w.view->grabdrawing(image);
        benchmark::DoNotOptimize(image.constBits());
        pathtimes()[name].push_back(clock.ms());
        p.pixels = std::max(p.pixels, w.view->paintedpixels());
        p.items = std::max(p.items, w.view->painteditems());
    }
    state.counters["items"] = static_cast<double>(p.items);
}

// The 300,000 entities in rows of 190 callouts, about as wide as the window
// at extents.
void BM_PanStepAtExtents(benchmark::State& state) { viewsteps(state, 30000, columns, false, "BM_PanStepAtExtents"); }
void BM_ZoomStepAtExtents(benchmark::State& state) { viewsteps(state, 30000, columns, true, "BM_ZoomStepAtExtents"); }
void BM_PanStepAtExtentsOf300000(benchmark::State& state) {
    viewsteps(state, 300000, 190, false, "BM_PanStepAtExtentsOf300000");
}
void BM_ZoomStepAtExtentsOf300000(benchmark::State& state) {
    viewsteps(state, 300000, 190, true, "BM_ZoomStepAtExtentsOf300000");
}

// Zoomed on 1% of the 30,000 entities, pans of 40 pixels about the middle:
// per step, the most entities whose boxes were tested against the view,
// and the entities shown then.
platform::DrawingView::Showncount panvisits() {
    Window w(30000);
    const platform::Box3 all = w.view->viewbox();
    const double cx = (all.min.x + all.max.x) / 2, cy = (all.min.y + all.max.y) / 2;
    const double hx = (all.max.x - all.min.x) * 0.05, hy = (all.max.y - all.min.y) * 0.05;
    w.view->ZoomWindow({cx - hx, cy - hy, 0}, {cx + hx, cy + hy, 0});
    QImage image;
    w.view->grabdrawing(image);
    platform::DrawingView::Showncount most;
    const int moves[][2] = {{40, 0}, {0, 40}, {-40, 0}, {-40, 0}, {0, -40}, {0, -40}, {40, 0}, {40, 0}};
    for (const auto& move : moves) {
        w.view->pan(move[0], move[1]);
        w.view->grabdrawing(image);
        const platform::DrawingView::Showncount c = w.view->showncount();
        if (c.visited >= most.visited) most = c;
    }
    return most;
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->Iterations(10);
}

// The floor of any repaint of the view at extents, as this machine runs
// it: the segments of every path of the view's display list and one
// stroke a text painted in one call with one pen into an image of the
// canvas's size. The list is the view's own, made before (a repaint of an
// unchanged drawing makes none), so that neither side holds its making,
// which is bounded on its own. The repaint is held to a multiple of it,
// which does not move with the speed of the machine as milliseconds do.
double floorpaint(Window& w) {
    QList<QLineF> lines;
    const QSize size = w.view->grabdrawing().size();
    const std::vector<platform::DisplayItem>& items = w.view->shownlist();
    const auto px = [&](platform::Point3 d) {
        const platform::Point3 q = w.view->topixel(d);
        return QPointF(q.x, q.y);
    };
    return benchsupport::processorms([&] {
        lines.clear();
        for (const platform::DisplayItem& item : items) {
            if (item.kind == platform::DisplayItem::Kind::Path) {
                for (std::size_t i = 1; i < item.points.size(); ++i)
                    lines.append(QLineF(px(item.points[i - 1]), px(item.points[i])));
            } else if (item.points.size() >= 4) {
                lines.append(QLineF(px(item.points[0]), px(item.points[1])));
            }
        }
        QImage image(size, QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(image.rect(), QColor(0, 0, 0));
        p.setPen(QPen(QColor(255, 255, 255), 0));
        p.drawLines(lines);
    });
}

// Work on the view against that floor, in pairs, each on one thread: the
// work itself, which the workers' sharing of it would count again on each
// processor it spreads over. work gives its processor milliseconds.
benchsupport::Pairedtimes againstfloor(Window& w, const std::function<double()>& work) {
    platform::ViewWorkers& workers = platform::ViewWorkers::shared();
    const std::size_t all = workers.threads();
    workers.setthreads(1);
    struct Again {
        platform::ViewWorkers& workers;
        std::size_t all;
        ~Again() { workers.setthreads(all); }
    } again{workers, all};
    return benchsupport::pairedratio(work, [&] { return floorpaint(w); }, 15);
}

// The repaint at extents against the floor.
benchsupport::Pairedtimes repaintagainstfloor(Window& w) {
    QImage image;
    return againstfloor(w, [&] {
        return benchsupport::processorms([&] {
            w.view->paintwhole(image);
            benchmark::DoNotOptimize(image.constBits());
        });
    });
}

// A zoom step at extents, in and out by turns, with its repaint into the
// window's kept picture, against the floor: the steps' work, whatever the
// machine's speed and load.
benchsupport::Pairedtimes zoomagainstfloor(Window& w) {
    QImage image;
    w.view->grabdrawing(image);
    const platform::Point3 about = zoompoint(w);
    const benchsupport::Pairedtimes paired = againstfloor(w, [&] {
        return benchsupport::processorms([&] {
                   for (const double factor : {1.25, 1 / 1.25}) {
                       w.view->zoomabout(about, factor);
                       w.view->grabdrawing(image);
                       benchmark::DoNotOptimize(image.constBits());
                   }
               }) /
               2;
    });
    w.view->ZoomExtents();
    return paired;
}

// A zoom step in and one out at extents of 300,000 entities, each
// repainted, with the view's workers held to pinnedthreads threads against
// the same on the window's thread alone: the medians of elapsed
// milliseconds a step and of the pairs' ratios.
struct Sharedtimes {
    benchsupport::Pairedtimes zoom;
    double bands = 0;  // bands painted side by side on four threads, the median of the pairs
};
Sharedtimes againstonethread() {
    Window w(300000, 190);
    QImage image;
    w.view->grabdrawing(image);
    const platform::Point3 about = zoompoint(w);
    platform::ViewWorkers& workers = platform::ViewWorkers::shared();
    const std::size_t was = workers.threads();
    struct Again {
        platform::ViewWorkers& workers;
        std::size_t was;
        ~Again() { workers.setthreads(was); }
    } again{workers, was};
    std::vector<double> sidebyside;  // of each run on pinnedthreads
    const auto steps = [&](std::size_t threads) {
        return [&, threads] {
            workers.setthreads(threads);
            gui::startbandcount();
            const auto start = std::chrono::steady_clock::now();
            for (const double factor : {1.25, 1 / 1.25}) {
                w.view->zoomabout(about, factor);
                w.view->grabdrawing(image);
                benchmark::DoNotOptimize(image.constBits());
            }
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 2;
            const double bands = gui::bandsatonce();
            if (threads == pinnedthreads) sidebyside.push_back(bands);
            return ms;
        };
    };
    Sharedtimes times;
    times.zoom = benchsupport::pairedratio(steps(pinnedthreads), steps(1), sharedpairs);
    std::sort(sidebyside.begin(), sidebyside.end());
    if (!sidebyside.empty()) times.bands = sidebyside[sidebyside.size() / 2];
    return times;
}

// The display list at extents made again, into the list kept from the last
// making as the view keeps it.
std::vector<platform::DisplayItem>& keptlist() {
    static std::vector<platform::DisplayItem> kept;
    return kept;
}
double listmaking(Window& w) {
    // As the window's picture makes it: after the vector state Qt's
    // painting left is cleared (gui/vectorstate.h).
    gui::clearvectorstate();
    return benchsupport::processorms([&] { w.view->currentdisplaylist(keptlist()); });
}

// The heap blocks a making of the list takes, kept list and all, made
// once before.
double listblocks(Window& w) {
    w.view->currentdisplaylist(keptlist());
    return benchsupport::workof([&] { w.view->currentdisplaylist(keptlist()); }).blocks;
}

// The floor of making it: every entity's own points copied into point
// lists kept from call to call, as the list's items are, without the
// segments of its arcs or the boxes of its texts.
double listfloor(Window& w) {
    static std::vector<std::vector<platform::Point3>> kept;
    const std::vector<platform::Entity*>& order = w.doc->drawingorder();
    return benchsupport::processorms([&] {
        kept.resize(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            std::vector<platform::Point3>& points = kept[i];
            points.clear();
            const platform::Entity* e = order[i];
            if (!e) continue;
            if (e->kind == platform::EntityKind::LwPolyline) {
                for (const platform::Vertex& v : e->vertices) points.push_back({v.x, v.y, v.z});
            } else {
                points.push_back(e->p1);
                points.push_back(e->p2);
            }
        }
        benchmark::DoNotOptimize(kept.data());
    });
}

// The points of the display list's items at extents and zoomed on 1% of
// the drawing: how finely its curves are cut, which no load moves.
struct Listpoints {
    double points = 0, items = 0;
};
Listpoints pointsof(Window& w) {
    Listpoints counted;
    const auto count = [&] {
        w.view->currentdisplaylist(keptlist());
        for (const platform::DisplayItem& item : keptlist()) counted.points += static_cast<double>(item.points.size());
        counted.items += static_cast<double>(keptlist().size());
    };
    count();
    const platform::Box3 all = w.view->viewbox();
    const double cx = (all.min.x + all.max.x) / 2, cy = (all.min.y + all.max.y) / 2;
    const double hx = (all.max.x - all.min.x) * 0.05, hy = (all.max.y - all.min.y) * 0.05;
    w.view->ZoomWindow({cx - hx, cy - hy, 0}, {cx + hx, cy + hy, 0});
    count();
    w.view->ZoomExtents();
    return counted;
}

// The display list at extents made afresh each time (as a zoom or pan
// makes it): what of a repaint after a change is the list's.
void BM_DisplayListAtExtents(benchmark::State& state) {
    Window w(30000);
    std::vector<platform::DisplayItem> kept;
    for (auto _ : state) {
        w.view->currentdisplaylist(kept);
        benchmark::DoNotOptimize(kept.data());
    }
}
BENCHMARK(BM_DisplayListAtExtents)->Apply(options);
BENCHMARK(BM_RepaintAtExtents)->Apply(options);
BENCHMARK(BM_RepaintZoomedOnOnePercent)->Apply(options);
BENCHMARK(BM_HitTestOn100000Entities)->Apply(options);
BENCHMARK(BM_PanStepAtExtents)->Apply(options);
BENCHMARK(BM_ZoomStepAtExtents)->Apply(options);
BENCHMARK(BM_PanStepAtExtentsOf300000)->Apply(options);
BENCHMARK(BM_ZoomStepAtExtentsOf300000)->Apply(options);

using Reporter = benchsupport::MedianReporter;

}  // namespace

// With --window=N: the window on N callout entities at extents, on the
// screen Qt is given, for a driver measuring from outside (zoomsteps.py);
// it says its X window once painted and runs until closed.
int showwindow(int entities) {
    Window w(entities, entities > 100000 ? 190 : columns);
    QImage image;
    w.view->grabdrawing(image);
    QApplication::processEvents();
    std::printf("window %llu\n", static_cast<unsigned long long>(w.view->winId()));
    std::fflush(stdout);
    const int code = qt().application->exec();
    return code;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--window=", 9) == 0) return showwindow(std::atoi(argv[1] + 9));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    benchsupport::Pairedtimes againstfloor, listagainstfloor, zoomfloor;
    Sharedtimes againstone;
    // The machine's processors, not the pool's threads: a pool that
    // started too few must fail here, not pass unjudged.
    const std::size_t processors = machineprocessors();
    const std::size_t poolthreads = platform::ViewWorkers::shared().threads();
    const bool enoughprocessors = processors >= pinnedthreads;
    if (enoughprocessors) againstone = againstonethread();
    double blocks = -1, listentities = 0;
    Listpoints listpoints;
    const platform::DrawingView::Showncount visits = panvisits();
    {
        Window w(30000);
        againstfloor = repaintagainstfloor(w);
        zoomfloor = zoomagainstfloor(w);
        listagainstfloor = benchsupport::pairedratio([&] { return listmaking(w); }, [&] { return listfloor(w); }, 15);
        blocks = listblocks(w);
        listpoints = pointsof(w);
        listentities = static_cast<double>(w.doc->entitycount());
    }
    qt().application.reset();

    // A bound of 0 ms: the time is shown, the work painted decides (below).
    struct Bound {
        const char* name;
        const char* what;
        double limit;
    } bounds[] = {
        {"BM_RepaintAtExtents", "one repaint of 30,000 entities at zoom extents", repaintlimit},
        {"BM_RepaintZoomedOnOnePercent", "one repaint zoomed on 1% of the drawing", 0},
        {"BM_HitTestOn100000Entities", "GetEntity's hit test on 100,000 entities", framelimit},
        {"BM_PanStepAtExtents", "a pan of 20 pixels at extents of 30,000 entities, repainted", 0},
        {"BM_ZoomStepAtExtents", "a zoom step at extents of 30,000 entities, repainted", halfframe},
        {"BM_PanStepAtExtentsOf300000", "a pan of 20 pixels at extents of 300,000 entities, repainted", 0},
        {"BM_ZoomStepAtExtentsOf300000", "a zoom step at extents of 300,000 entities, repainted", framelimit},
    };
    bool ok = !reporter.errors;
    for (const Bound& b : bounds) {
        // The hit test runs on the window's thread alone.
        const bool painting = pathtimes().contains(b.name);
        const double ms = painting ? median(pathtimes()[b.name]) : reporter.cpu(b.name);
        if (!(ms > 0)) {
            std::printf("%s: not measured\n", b.what);
            ok = false;
            continue;
        }
        const std::string elapsed =
            painting ? "; " + std::to_string(reporter.median(b.name)).substr(0, 6) + " ms elapsed" : std::string();
        const char* of = painting ? " of processor time, shared evenly" : " of processor time";
        if (b.limit == 0) {
            std::printf("%s: %.3f ms%s%s\n", b.what, ms, of, elapsed.c_str());
            continue;
        }
        const bool within = ms <= b.limit;
        std::printf("%s: %.3f ms%s (limit %.1f ms)%s%s\n", b.what, ms, of, b.limit, within ? "" : "  TOO SLOW",
                    elapsed.c_str());
        ok = ok && within;
    }
    // A pan paints the strip it uncovers, not the whole picture.
    for (const char* name : {"BM_PanStepAtExtents", "BM_PanStepAtExtentsOf300000"}) {
        const Painted& p = painted()[name];
        const double share = p.picture > 0 ? static_cast<double>(p.pixels) / p.picture : 1;
        const bool within = p.picture > 0 && share <= panshare;
        std::printf("pixels painted anew by a pan of 20 pixels (%s): at most %zu of %zu, %.3f (limit %.3f)%s\n",
                    name, p.pixels, p.picture, share, panshare, within ? "" : "  OVER THE LIMIT");
        ok = ok && within;
    }
    {
        // A repaint zoomed in tests the entities about the view, not all.
        const Painted& p = painted()["BM_RepaintZoomedOnOnePercent"];
        const double per = p.counts.inview > 0 ? static_cast<double>(p.counts.visited) / p.counts.inview : 0;
        const bool within = p.counts.inview > 0 && per <= visitratio;
        std::printf("entities tested against the view by a repaint zoomed on 1%% of the drawing: %zu against %zu "
                    "shown of %zu, %.2f (limit %.2f)%s\n",
                    p.counts.visited, p.counts.inview, p.counts.entities, per, visitratio,
                    within ? "" : "  OVER THE LIMIT");
        ok = ok && within;
    }
    {
        // A click tests the entities about it, not all.
        const Painted& p = painted()["BM_HitTestOn100000Entities"];
        const double share = p.counts.entities > 0 ? static_cast<double>(p.counts.visited) / p.counts.entities : 1;
        const bool within = p.counts.entities > 0 && share <= hitshare;
        std::printf("entities tested by GetEntity's hit test: %zu of %zu, %.4f (limit %.2f)%s\n", p.counts.visited,
                    p.counts.entities, share, hitshare, within ? "" : "  OVER THE LIMIT");
        ok = ok && within;
    }
    const bool withinfloor = againstfloor.ratio > 0 && againstfloor.ratio <= floorratio;
    std::printf("the repaint at extents against its display list's segments painted plainly: %.2f (%.1f "
                "against %.1f ms, limit %.2f)%s\n",
                againstfloor.ratio, againstfloor.work, againstfloor.base, floorratio, withinfloor ? "" : "  TOO SLOW");
    ok = ok && withinfloor;
    const bool zoomwithin = zoomfloor.ratio > 0 && zoomfloor.ratio <= zoomfloorratio;
    std::printf("a zoom step at extents of 30,000 entities, repainted, against the display list's segments painted "
                "plainly: %.2f (%.1f against %.1f ms, limit %.2f)%s\n",
                zoomfloor.ratio, zoomfloor.work, zoomfloor.base, zoomfloorratio, zoomwithin ? "" : "  TOO SLOW");
    ok = ok && zoomwithin;
    {
        // Made into the list kept from the last making, as the view makes
        // it, the list takes no memory anew: a count no load moves.
        const double per = listentities > 0 && blocks >= 0 ? blocks / listentities : -1;
        const bool within = per >= 0 && per <= listblocksper;
        std::printf("heap blocks taken by the display list made at extents into the list kept, per entity: %.4f "
                    "(%.0f for %.0f entities; limit %g)%s\n",
                    per, blocks, listentities, listblocksper, within ? "" : "  TOO MUCH WORK");
        ok = ok && within;
        const bool timewithin = listagainstfloor.ratio > 0 && listagainstfloor.ratio <= listratio;
        std::printf("the display list made at extents against the entities' points copied: %.2f as the median of "
                    "pairs (%.1f against %.1f ms of processor time; limit %g)%s\n",
                    listagainstfloor.ratio, listagainstfloor.work, listagainstfloor.base, listratio,
                    timewithin ? "" : "  TOO SLOW");
        ok = ok && timewithin;
        const double points = listpoints.items > 0 ? listpoints.points / listpoints.items : -1;
        const bool pointswithin = points > 0 && points <= pointsperitem;
        std::printf("points of the display list's items at extents and zoomed on 1%% of the drawing, per item: "
                    "%.3f (%.0f for %.0f items; limit %g)%s\n",
                    points, listpoints.points, listpoints.items, pointsperitem, pointswithin ? "" : "  TOO MUCH WORK");
        ok = ok && pointswithin;
    }
    if (!enoughprocessors) {
        std::printf("a zoom step with the view's workers against one thread: not judged, %zu processors here, "
                    "fewer than %zu\n",
                    processors, pinnedthreads);
    } else {
        const bool poolwithin = poolthreads >= pinnedthreads;
        std::printf("threads that share the view's work: %zu on a machine of %zu processors (at least %zu)%s\n",
                    poolthreads, processors, pinnedthreads, poolwithin ? "" : "  TOO FEW");
        ok = ok && poolwithin;
        const bool bandswithin = againstone.bands >= 1.6;
        std::printf("bands of a picture painted side by side on %zu threads (their processor time against the time "
                    "any was painting), the median of %d pairs of zoom steps: %.2f (at least 1.6)%s\n",
                    pinnedthreads, sharedpairs, againstone.bands, bandswithin ? "" : "  ONE AT A TIME");
        const bool sharedwithin = bandswithin;
        const benchsupport::Pairedtimes& t = againstone.zoom;
        std::printf("  a zoom step at extents of 300,000 entities on %zu threads against one, elapsed at the "
                    "ordinary priority, timed: %.2f as the median of %d pairs (%.1f against %.1f ms; no limit)\n",
                    pinnedthreads, t.ratio, sharedpairs, t.work, t.base);
        ok = ok && sharedwithin;
    }
    const double visitsper = visits.inview > 0 ? static_cast<double>(visits.visited) / visits.inview : 0;
    const bool visitswithin = visits.inview > 0 && visitsper <= visitratio;
    std::printf("entities tested against the view by a pan zoomed on 1%% of the drawing: %zu against %zu shown of %zu, "
                "%.2f (limit %.2f)%s\n",
                visits.visited, visits.inview, visits.entities, visitsper, visitratio,
                visitswithin ? "" : "  OVER THE LIMIT");
    ok = ok && visitswithin;
    if (reporter.errors) std::printf("drawing view: a benchmark failed\n");
    return ok ? 0 : 1;
}
