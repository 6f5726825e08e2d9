// The program's own arithmetic once Qt has started, painted and printed.
// Qt's drawing routines leave the upper halves of the vector registers in
// use, and the program's plain floating-point code after them runs several
// times slower (the display list below 3 to 6 times) until they are cleared;
// the program clears them after its start, after each event it delivers,
// after each printed page and as the drawing window's picture begins.
// Verdicts: the processor's own word that the upper halves are clear
// (XGETBV with ECX=1) after the start, a paint delivered by the application
// and a PDF written, where the processor tells it; the display list of a
// callout drawing of 30,000 entities at extents (its arcs' cos and sin and
// its boxes) made after each of them against the same made before Qt
// started (in a child forked before it started, timed in pairs with this
// process's), at most twice; and the window's zoom step after Qt's fill
// against the same step after the state was cleared by hand, in pairs, at
// most 1.4.
// With the clearing taken out, the state is in use after the start, the
// list after it reads 3.0-3.9 and the zoom step 2.4-2.7; clean, they read
// 0.80-1.05 and 0.97-1.03 (the list in each side's own thread's processor
// time: Qt's threads, once started, add to the process's).
// Those hold on a processor that pays for the state in time. An AMD EPYC
// (AVX-512) pays nothing: with the clearing taken out the list reads 0.95
// to 1.01 and the zoom step 1.00, and the state reads clear after the
// start, a paint and a PDF, for what runs after Qt's drawing (the C
// library's copies) clears it by chance. So the state is also left in use
// by hand where Qt's drawing leaves it, at the end of an event's handling
// and of a page's drawing, and must read clear once the application has
// delivered the event and the page is played: with the clearing taken out
// it reads in use on any processor that tells it (XGETBV with ECX=1). The
// clearing as the drawing's picture begins cannot be seen so: it happens
// inside one call, before the arithmetic it speeds, which the state read
// after the call does not show, and only the time shows it where the
// processor pays.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "benchcallouts.h"
#include "gui/application.h"
#include "gui/drawingviewqt.h"
#include "gui/printpainterqt.h"
#include "gui/printsystemqt.h"
#include "gui/vectorstate.h"
#include "mediantime.h"
#include "pairedratio.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/printing/printer.h"
#include "processormodel.h"
#include "verdicts.h"

namespace {

// The display list after Qt against before it.
constexpr double listratio = 2;
// The zoom step after Qt's fill against after a clear.
constexpr double zoomratio = 1.4;

// Qt's own fill, as the window's and the printouts' pictures are filled.
void qtfill() {
    static QImage image(64, 64, QImage::Format_RGB32);
    image.fill(0xFF000000);
}

// The state cleared by the benchmark's own hand, whatever the program does.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void zeroupper() { __builtin_ia32_vzeroupper(); }
void clearbyhand() {
    if (__builtin_cpu_supports("avx")) zeroupper();
}
#else
void clearbyhand() {}
#endif

// The upper halves left in use, as a drawing routine of Qt's made for AVX
// leaves them: a 256-bit instruction, with nothing after it that clears.
void leaveinuse() {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx")) asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
#endif
}

// An object whose handling of an event ends as Qt's drawing does, the
// upper halves in use.
class Drawsinavx : public QObject {
public:
    bool event(QEvent*) override {
        leaveinuse();
        return true;
    }
};

// A paint engine each of whose drawings ends the same way, for a page
// played onto it.
class Avxengine : public QPaintEngine {
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { leaveinuse(); }
    void drawLines(const QLineF*, int) override { leaveinuse(); }
    void drawLines(const QLine*, int) override { leaveinuse(); }
    void drawRects(const QRectF*, int) override { leaveinuse(); }
    void drawRects(const QRect*, int) override { leaveinuse(); }
    void drawPath(const QPainterPath&) override { leaveinuse(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { leaveinuse(); }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { leaveinuse(); }
    void drawTextItem(const QPointF&, const QTextItem&) override { leaveinuse(); }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { leaveinuse(); }
    Type type() const override { return QPaintEngine::User; }
};
class Avxdevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return 8500;
            case PdmHeight: return 11000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 1000;
            case PdmDepth: return 32;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return 0;
        }
    }

private:
    mutable Avxengine engine;
};

double threadms() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::string statetext(std::optional<bool> dirty) {
    return !dirty ? "cannot be read" : *dirty ? "IN USE" : "clear";
}

}  // namespace

int main(int argc, char** argv) {
    benchsupport::printprocessor();
    benchsupport::Verdicts verdicts;
    const std::optional<bool> atfirst = gui::vectorstatedirty();
    std::printf("the upper halves before Qt started: %s\n", statetext(atfirst).c_str());

    // 30,000 entities about 10,240 units wide, at a thousand pixels.
    const auto doc = benchsupport::calloutdrawing(30000);
    const double upp = 10.24;
    std::vector<platform::DisplayItem> kept;
    // In this thread's processor time: Qt's own threads, busy now and then
    // once it has started, count in the process's.
    const auto list = [&] {
        const double start = threadms();
        platform::displaylist(*doc, upp, nullptr, kept);
        return threadms() - start;
    };
    // The same making in a process as this one was before Qt started: a
    // child forked now makes the list each time it is asked, so that the
    // two sides are timed in pairs, one right after the other, and load
    // that comes and goes meets both alike.
    list();
    int ask[2], answer[2];
    if (::pipe(ask) != 0 || ::pipe(answer) != 0) return 1;
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
        ::close(ask[1]);
        ::close(answer[0]);
        char c = 0;
        while (::read(ask[0], &c, 1) == 1) {
            const double ms = list();
            if (::write(answer[1], &ms, sizeof ms) != sizeof ms) break;
        }
        ::_exit(0);
    }
    ::close(ask[0]);
    ::close(answer[1]);
    const auto beforeqt = [&] {
        const char c = 1;
        double ms = 0;
        if (::write(ask[1], &c, 1) != 1 || ::read(answer[0], &ms, sizeof ms) != sizeof ms) return 0.0;
        return ms;
    };
    const auto againstbefore = [&] { return benchsupport::pairedratio(list, beforeqt, 15); };
    const std::size_t items = kept.size();

    // The program's start, a paint of the drawing window through the
    // application's events, and a PDF printed: after each, the state as
    // the processor tells it and the list made again, in pairs with the
    // child's.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    {
        gui::Application application(argc, argv);
        const std::optional<bool> started = gui::vectorstatedirty();
        const benchsupport::Pairedtimes afterstart = againstbefore();

        auto view = std::make_unique<gui::DrawingViewQt>();
        view->resize(1000, 760);
        view->setdocument(doc.get(), "CALLOUTS.dxf");
        view->platform::DrawingView::show();
        QApplication::processEvents();
        view->ZoomExtents();
        view->update();
        QApplication::processEvents();
        const std::optional<bool> painted = gui::vectorstatedirty();
        const benchsupport::Pairedtimes afterpaint = againstbefore();

        platform::Printer page;
        page.StartDoc();
        page.setFontName("Arial");
        page.setFontSize(12);
        for (int row = 0; row < 40; ++row) {
            page.setCurrentX(1440);
            page.setCurrentY(1440 + row * 300);
            page.Text(std::to_string(row + 1) + " #5 x 20'-6  BAR MARK " + std::to_string(row + 100));
            page.DrawLine(1440, 1700 + row * 300, 10800, 1700 + row * 300);
        }
        page.EndDoc();
        const std::string pdf =
            (std::filesystem::temp_directory_path() / ("vectorstate-" + std::to_string(::getpid()) + ".pdf")).string();
        const std::string failed = gui::writepdf(page, 1, 1, pdf);
        const std::optional<bool> printed = gui::vectorstatedirty();
        const benchsupport::Pairedtimes afterprint = againstbefore();
        std::filesystem::remove(pdf);
        if (!failed.empty()) verdicts.fail("the PDF was not written: " + failed);

        if (kept.size() != items || items == 0) verdicts.fail("the display list changed between its makings");
        std::printf("the upper halves after the start: %s; after a paint: %s; after a PDF: %s\n",
                    statetext(started).c_str(), statetext(painted).c_str(), statetext(printed).c_str());
        verdicts.bound("the upper halves clear after the start, a paint and a printout",
                       !started.value_or(false) && !painted.value_or(false) && !printed.value_or(false));
        // Those readings cannot see the clearing taken out: what the program
        // calls after Qt's drawing (the C library's copies among it) often
        // clears the upper halves itself. Left in use by hand where Qt's
        // drawing would leave them, as an event's handling and a page's
        // drawing end, they must be clear once the application has
        // delivered the event and once the page is played, by the
        // program's own clearing alone.
        leaveinuse();
        const std::optional<bool> byhand = gui::vectorstatedirty();
        Drawsinavx receiver;
        QEvent event(QEvent::User);
        leaveinuse();
        QCoreApplication::sendEvent(&receiver, &event);
        const std::optional<bool> delivered = gui::vectorstatedirty();
        Avxdevice device;
        std::optional<bool> played;
        {
            QPainter painter(&device);
            leaveinuse();
            gui::playpage(painter, page.pages().front(), true);
            played = gui::vectorstatedirty();
        }
        std::printf("the upper halves left in use by hand: %s; after an event whose handling left them so, "
                    "delivered: %s; after a page whose drawing left them so, played: %s\n",
                    statetext(byhand).c_str(), statetext(delivered).c_str(), statetext(played).c_str());
        if (!byhand || !*byhand) {
            std::printf("  (this processor does not tell the upper halves in use: not judged)\n");
        } else {
            verdicts.bound("the upper halves cleared after an event delivered and a page played",
                           delivered == false && played == false);
        }
        verdicts.ratio("the display list of 30,000 entities after the start, against before Qt", afterstart, listratio);
        verdicts.ratio("the display list of 30,000 entities after a paint, against before Qt", afterpaint, listratio);
        verdicts.ratio("the display list of 30,000 entities after a PDF, against before Qt", afterprint, listratio);

        // The window's zoom step (its picture made whole) after Qt's fill,
        // against the same after a clear by hand.
        QImage image;
        view->grabdrawing(image);
        const platform::Box3 all = view->viewbox();
        const platform::Point3 about{all.min.x + (all.max.x - all.min.x) * 0.4,
                                     all.min.y + (all.max.y - all.min.y) * 0.6, 0};
        // A step in and a step out, each after Qt's fill.
        const auto zoomstep = [&](bool clear) {
            double ms = 0;
            for (const double factor : {1.25, 1 / 1.25}) {
                qtfill();
                if (clear) clearbyhand();
                ms += benchsupport::processorms([&] {
                    view->zoomabout(about, factor);
                    view->grabdrawing(image);
                });
            }
            return ms / 2;
        };
        verdicts.ratio("a zoom step at extents of 30,000 entities after Qt's fill, against after a clear",
                       benchsupport::pairedratio([&] { return zoomstep(false); }, [&] { return zoomstep(true); }, 16),
                       zoomratio);
        view.reset();
    }
    ::close(ask[1]);
    ::waitpid(child, nullptr, 0);
    if (atfirst.value_or(false)) std::printf("(the upper halves were in use before Qt started)\n");
    return verdicts.exitcode();
}
