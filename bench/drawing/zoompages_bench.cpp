// The wheel's zoom steps on a callout drawing of 30,000 entities (10,000
// callouts of a leader line, a bar drawn as a polyline with an arc bend and
// a callout text), as the window takes them: a wheel click sent to the
// window's canvas, four steps in and four out about a point off the
// centre, three times, each step followed until its whole picture is
// painted (the scaled one first). Every page of memory a step touches for
// the first time is a page the system clears for it (two megabytes where
// it lies on huge pages): the verdict counts them, the process's minor
// page faults over each step. After the first round of eight steps every
// zoom has been made once and what it needs is at hand: a step of the
// second and third rounds faults in no page (none in eight runs, nor in
// eight beside stress-ng --cpu 8). With the parts' scratch memory let go
// after each making and mapped anew at the next, each step to or from the
// extents faulted in 8 to 20 huge pages, 57 to 74 over the two rounds, and
// the worst whole picture took 11 to 38 ms against 4 to 8; with the
// parts' emptied stores freed on the window's thread, a stray page of a
// worker's heap now and then. The time from the wheel click to the whole
// picture, elapsed, is printed beside it, not judged: a busy machine
// moves it.
#include <sys/resource.h>

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gui/drawingviewqt.h"
#include "benchcallouts.h"
#include "offscreenqt.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "processormodel.h"
#include "verdicts.h"

namespace {

constexpr int entities = 30000;
constexpr int roundsteps = 8, rounds = 3;

long minorfaults() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// Paints are counted as the canvas is given them.
struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Events are handled until three passes in a row paint nothing: the whole
// picture asked for after the scaled one comes at the next pass.
void settle(const Paints& paints) {
    for (int quiet = 0; quiet < 3;) {
        const int before = paints.count;
        QApplication::processEvents();
        quiet = paints.count == before ? quiet + 1 : 0;
    }
}

struct Step {
    long faults = 0;
    double ms = 0;  // the wheel click to the end of the last paint
};

}  // namespace

int main() {
    benchsupport::printprocessor();
    benchsupport::OffscreenQt qt("zoompages");
    benchsupport::Verdicts verdicts;
    std::vector<Step> steps;
    {
        const std::unique_ptr<platform::Document> doc = benchsupport::calloutdrawing(entities);
        gui::DrawingViewQt view;
        view.resize(1000, 760);
        view.setdocument(doc.get(), "CALLOUTS.dxf");
        view.platform::DrawingView::show();
        auto* canvas = view.findChild<QWidget*>(QStringLiteral("canvas"));
        if (!canvas) {
            verdicts.fail("the window's canvas was not found");
            return verdicts.exitcode();
        }
        Paints paints;
        canvas->installEventFilter(&paints);
        view.ZoomExtents();
        settle(paints);
        const QPointF at(canvas->width() * 0.4, canvas->height() * 0.4);
        for (int s = 0; s < roundsteps * rounds; ++s) {
            const int delta = s % roundsteps < roundsteps / 2 ? 120 : -120;  // up zooms in
            QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            const long faults = minorfaults();
            const auto start = std::chrono::steady_clock::now();
            QApplication::sendEvent(canvas, &wheel);
            settle(paints);
            Step step;
            step.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            step.faults = minorfaults() - faults;
            steps.push_back(step);
        }
        canvas->removeEventFilter(&paints);
        platform::setdrawingview(nullptr);
    }
    qt.application.reset();

    // Each round's faults, step by step.
    std::vector<std::string> faults(rounds);
    long afterfirst = 0;
    double worst = 0, worstlater = 0;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        std::string& round = faults[s / roundsteps];
        round += (round.empty() ? "" : " ") + std::to_string(steps[s].faults);
        if (s >= roundsteps) {
            afterfirst += steps[s].faults;
            worstlater = std::max(worstlater, steps[s].ms);
        }
        worst = std::max(worst, steps[s].ms);
    }
    std::string later;
    for (int r = 1; r < rounds; ++r) later += (r > 1 ? " | " : "") + faults[r];
    std::vector<double> times;
    for (const Step& s : steps) times.push_back(s.ms);
    std::sort(times.begin(), times.end());
    verdicts.counted("pages first touched by the zoom steps of the second and third rounds at extents of 30,000 "
                     "entities",
                     static_cast<double>(afterfirst), 0,
                     benchsupport::figures("pages faulted in by each step: %s in the first round, %s after; the "
                                           "wheel click to the whole picture: median %.1f ms, worst %.1f ms (%.1f "
                                           "after the first round), elapsed, not judged",
                                           faults[0].c_str(), later.c_str(), times[times.size() / 2], worst,
                                           worstlater));
    return verdicts.exitcode();
}
