// Paging through a long printout on the preview screen, offscreen: a document
// of 10,000 report lines of 80 characters (180 pages of 56 rows), every
// character placed alone on its cell by printtextfixedpitch, as the report
// printers lay them. One step is Page DOWN from page 149 to page 150 with the
// page view painted at once. It must take at most 100 ms (processor time,
// median of five repetitions). Since a step paints one page, whatever the
// document's length, the texts Qt's text layout lays out for it
// (gui::textslaidout, a count no load moves) must be at most 1.5 times those
// of the same step on a 2-page document: 4,480 against 4,480, 1.00; with
// every page before the one shown played too, 75. The times of the two
// steps are printed beside: 1.10 to 1.39 quiet to under stress-ng --cpu 8,
// where a time limit of 1.5 stood. The program fails when a bound does not
// hold or was not measured.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/printpainterqt.h"
#include "gui/qtuserinterface.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"
#include "verdicts.h"
#include "offscreenqt.h"

namespace {

constexpr double steplimit = 100.0;  // milliseconds
constexpr double ratiolimit = 1.5;
constexpr int rowsperpage = 56;

struct Qt : benchsupport::OffscreenQt {
    std::unique_ptr<gui::QtUserInterface> ui;
    Qt() : OffscreenQt("printpreview") {
        ui = std::make_unique<gui::QtUserInterface>();
        platform::setui(ui.get());
    }
};

Qt& qt() {
    static Qt q;
    return q;
}

// A report line of 80 characters that differs from line to line.
std::string reportline(int n) {
    std::string line = "LINE " + std::to_string(n) + "  #5 GRADE 60  MARK B" + std::to_string(n % 997) +
                       "  QTY 24  LENGTH 12-06  WEIGHT 1043 LB  NOTES: COLUMN GRID ";
    line.resize(80, '.');
    return line;
}

// The preview screen showing a document of that many lines, and its page view.
QAbstractScrollArea* showdocument(int lines) {
    app::resetstate();
    platform::Printer& surface = printing::printsurface();
    surface.StartDoc();
    printing::printfontcourier();
    for (int n = 0; n < lines; ++n) {
        const int row = n % rowsperpage;
        if (n > 0 && row == 0) printing::printnewpage(static_cast<int16_t>(n / rowsperpage));
        int32_t y = 720 + row * 240;
        printing::printtextfixedpitch(reportline(n + 1), 360, y, 80, 8.0f);
    }
    surface.EndDoc();
    app::state().printing.printcopies = 1;
    printing::FVSP& screen = printing::fvsp();
    screen.Show();
    QApplication::processEvents();
    gui::FormWindowQt* window = qt().ui->window(screen);
    return window ? dynamic_cast<QAbstractScrollArea*>(window->widget(screen.VSPrinter)) : nullptr;
}

// The texts Qt's text layout laid out for one step to that page of a
// document of that many lines, -1 when the page did not change.
double textsperstep(int lines, int topage) {
    qt();
    QAbstractScrollArea* view = showdocument(lines);
    printing::FVSP& screen = printing::fvsp();
    if (!view) return -1;
    screen.VSPrinter.setPreviewPage(topage - 1);
    view->viewport()->repaint();
    const int before = gui::textslaidout();
    screen.cmdPagedn_Click();
    view->viewport()->repaint();
    const int laidout = gui::textslaidout() - before;
    const bool changed = screen.VSPrinter.PreviewPage() == topage;
    screen.Unload();
    return changed ? laidout : -1;
}

void pagedown(benchmark::State& state, int lines, int topage) {
    qt();
    QAbstractScrollArea* view = showdocument(lines);
    printing::FVSP& screen = printing::fvsp();
    if (!view) {
        state.SkipWithError("the preview has no page view");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        screen.VSPrinter.setPreviewPage(topage - 1);
        view->viewport()->repaint();
        state.ResumeTiming();
        screen.cmdPagedn_Click();
        view->viewport()->repaint();
    }
    if (screen.VSPrinter.PreviewPage() != topage || screen.Label2.caption() != "Page " + std::to_string(topage) +
                                                                                   " of " +
                                                                                   std::to_string(screen.VSPrinter.PageCount()))
        state.SkipWithError("the page did not change");
    screen.Unload();
}

void BM_PageDownLongDocument(benchmark::State& state) { pagedown(state, 10000, 150); }
void BM_PageDownShortDocument(benchmark::State& state) { pagedown(state, 2 * rowsperpage, 2); }

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Iterations(20);
}

BENCHMARK(BM_PageDownLongDocument)->Apply(options);
BENCHMARK(BM_PageDownShortDocument)->Apply(options);

using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double longtexts = textsperstep(10000, 150), shorttexts = textsperstep(2 * rowsperpage, 2);
    // Qt goes before the program's statics do.
    app::resetstate();
    platform::setui(nullptr);
    qt().ui.reset();
    qt().application.reset();

    benchsupport::Verdicts verdicts(reporter);
    verdicts.ceiling("Page DOWN to page 150 of 180, painted", "BM_PageDownLongDocument", steplimit);
    verdicts.counted("against a 2-page document, in texts laid out by Qt",
                     longtexts >= 0 && shorttexts > 0 ? longtexts / shorttexts : -1, ratiolimit,
                     benchsupport::figures("%.0f texts laid out for the step against %.0f", longtexts, shorttexts));
    verdicts.timed("against a 2-page document", "BM_PageDownLongDocument", "BM_PageDownShortDocument");
    return verdicts.exitcode();
}
