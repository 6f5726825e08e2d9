// A long report on paper and on screen: a report file of 10,000 lines of
// 80 characters with a form feed every 60 lines printed by printtextfile
// onto the page model (about 180 pages, every character on its cell), and
// a report of 30,000 lines loaded by the grid viewer into its grid, split
// into two columns. Each must take at most 1 s (processor time, median of
// five repetitions, release build), and its cost per line at most three
// times that of the same work on a file a tenth as long (the median of nine
// pairs, each timed side by side): a step that scanned the lines before
// each line, which neither second notices (280 to 410 ms and 300 to 360 ms),
// costs 4 and 7 times as much a line. Without it the ratio reads below 1 on
// a quiet machine and up to 2.13 on a busy one (the long file crowded out
// of the caches first): a bound of 2 failed one whole run in six, so it
// sits at 3, between the busiest clean run and the fault. The program
// fails when one does not hold or was not measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/core/fvsp.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfilebig.h"
#include "verdicts.h"
#include "quietui.h"

namespace {

constexpr double limitms = 1000.0;
constexpr double growthlimit = 3.0;
constexpr int printlines = 10000, viewlines = 30000;

// Answers every box with its default and closes every modal screen at
// once, keeping what the preview screen showed.
class QuietUI : public benchsupport::QuietUI {
public:
    int pages = 0;
    void showmodal(platform::Form& form) override {
        if (auto* screen = dynamic_cast<printing::FVSP*>(&form)) pages = screen->VSPrinter.PageCount();
        form.Unload();
    }
};

struct Setup {
    std::string folder;
    QuietUI ui;
    Setup() {
        folder = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(folder.data())) std::abort();
        platform::setroot(folder);
        std::filesystem::create_directories(folder + "/C");
        platform::setui(&ui);
        write("C/REPORT.TXT", printlines, true);
        write("C/VIEW.TXT", viewlines, false);
        write("C/REPORTSHORT.TXT", printlines / 10, true);
        write("C/VIEWSHORT.TXT", viewlines / 10, false);
    }
    ~Setup() {
        platform::setui(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void write(const std::string& name, int lines, bool formfeeds) const {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        for (int n = 1; n <= lines; ++n) {
            std::string line = "  LINE " + std::to_string(n) + "  #5 GRADE 60  MARK B" + std::to_string(n % 997) +
                               "  QTY 24  LENGTH 12-06  WEIGHT 1043 LB  NOTES ";
            line.resize(formfeeds ? 80 : 120, '.');
            out << line << "\r\n";
            if (formfeeds && n % 60 == 0) out << "\f\r\n";
        }
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// A fresh state printing to the preview in the report's font.
void readytoprint(Setup& s) {
    app::resetstate();
    auto& settings = app::state().settings;
    settings.printpreview = true;
    settings.barlistfontname = "Courier";
    settings.barlistfontsize = 9.75;
    s.ui.pages = 0;
}

void BM_PrintTextFile(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        readytoprint(s);
        state.ResumeTiming();
        printing::printtextfile(false, 0, 0, false, "C:\\REPORT.TXT", "Report", 9999, false);
    }
    if (s.ui.pages < 170) state.SkipWithError("the report did not reach its pages");
    state.counters["pages"] = s.ui.pages;
}

void BM_GridViewerLoad(benchmark::State& state) {
    setup();
    int rows = 0;
    std::string last;
    for (auto _ : state) {
        state.PauseTiming();
        app::resetstate();
        auto& v = app::state().printing;
        v.viewfilename = "C:\\VIEW.TXT";
        v.viewwidth1 = 84;
        auto viewer = std::make_unique<printing::frmViewfilebig>();
        state.ResumeTiming();
        viewer->Load();
        state.PauseTiming();
        rows = viewer->zgrid.maxRows();
        last = viewer->zgrid.GetText(2, rows);
        viewer->Unload();
        viewer.reset();
        state.ResumeTiming();
    }
    if (rows != 30000 || last.empty()) state.SkipWithError("the grid did not take every line");
}

// Processor milliseconds a 1,000 lines of printing the file, 0 when its
// pages did not all come.
double printed(const std::string& file, int lines) {
    Setup& s = setup();
    readytoprint(s);
    const double ms =
        benchsupport::processorms([&] { printing::printtextfile(false, 0, 0, false, file, "Report", 9999, false); });
    return s.ui.pages >= lines / 60 ? ms * 1000 / lines : 0;
}

// Processor milliseconds a 1,000 lines of loading the file into the grid
// viewer, 0 when it did not take every line.
double gridloaded(const std::string& file, int lines) {
    setup();
    app::resetstate();
    auto& v = app::state().printing;
    v.viewfilename = file;
    v.viewwidth1 = 84;
    auto viewer = std::make_unique<printing::frmViewfilebig>();
    const double ms = benchsupport::processorms([&] { viewer->Load(); });
    const bool whole = viewer->zgrid.maxRows() == lines && !viewer->zgrid.GetText(2, lines).empty();
    viewer->Unload();
    return whole ? ms * 1000 / lines : 0;
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true)->Iterations(1);
}

BENCHMARK(BM_PrintTextFile)->Apply(options);
BENCHMARK(BM_GridViewerLoad)->Apply(options);

using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    benchsupport::Verdicts verdicts(reporter);
    verdicts.ceiling("BM_PrintTextFile", "BM_PrintTextFile", limitms);
    verdicts.ceiling("BM_GridViewerLoad", "BM_GridViewerLoad", limitms);
    verdicts.ratio("printing a 1,000 lines of 10,000 against of 1,000",
                   benchsupport::pairedratio([] { return printed("C:\\REPORT.TXT", printlines); },
                                             [] { return printed("C:\\REPORTSHORT.TXT", printlines / 10); }, 9),
                   growthlimit);
    verdicts.ratio("loading a 1,000 lines of 30,000 into the grid against of 3,000",
                   benchsupport::pairedratio([] { return gridloaded("C:\\VIEW.TXT", viewlines); },
                                             [] { return gridloaded("C:\\VIEWSHORT.TXT", viewlines / 10); }, 9),
                   growthlimit);
    app::resetstate();
    return verdicts.exitcode();
}
