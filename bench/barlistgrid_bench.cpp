// Paging through the bar-list grid of the detailing screen, on the grid model
// alone (no window): each step moves the scroll bar to the next page of 50
// rows, which redraws the page through showpageforline with the grid's
// redrawing held off, every cell's text and colours included. Measured on a
// 10,000-line list and on a 100-line one (processor time, medians of five
// repetitions, per page change). A page change on the long list must fit in
// one 60 Hz frame (16.7 ms) and take at most twice as long as on the short
// list, since its cost follows the page, not the list; the program fails when
// either does not hold or was not measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/paths.h"
#include "verdicts.h"

namespace {

constexpr int rows = 50;
constexpr double framelimit = 16.7;  // milliseconds
constexpr double ratiolimit = 2.0;

// A detailed list: straight and bent bars with dimensions and notes, a
// comment line every 20 lines, a function group now and then.
std::vector<datafiles::Barline> benchlines(int count) {
    std::vector<datafiles::Barline> lines(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        datafiles::Barline& b = lines[static_cast<std::size_t>(i)];
        b.line = i;
        b.req = 1;
        b.times = i % 7 == 0 ? 2 : 1;
        if (i % 20 == 1) {
            b.code = "C";
            b.commentexpanded = "FOOTINGS F" + std::to_string(i / 20);
            continue;
        }
        b.qty = i % 40 + 1;
        b.szgr = "#" + std::to_string(i % 9 + 3);
        b.mark = "M" + std::to_string(i);
        b.taglen = 480 + (i % 100) * 4;
        b.cutlen = b.taglen - 8;
        if (i % 3 == 0) {
            b.typ = "17";
            b.dim[2] = 72;
            b.dim[3] = 300;
            b.taglenentered = -1;
        }
        b.comment = "COLUMN LINE " + std::to_string(i % 25);
        b.lineweightlbs = i % 500;
        if (i % 50 == 0) b.functiongroup = static_cast<int16_t>(i / 50);
    }
    return lines;
}

struct Setup {
    std::string root;
    std::unique_ptr<detailing::CADfrmBarlst> screen;

    Setup() {
        root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(root.data())) std::abort();
        platform::setroot(root);
        auto& s = app::state();
        s.core.cadedition = true;
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        s.settings.opt125 = 22;
        s.settings.activecellcolour = static_cast<int32_t>(platform::rgb(80, 80, 80));
        s.cad.mainpagesize = rows;
        screen = std::make_unique<detailing::CADfrmBarlst>();
        screen->setupgrid();
    }
    ~Setup() {
        screen.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void load(int count) {
    detailing::CADfrmBarlst& screen = *setup().screen;
    screen.barlist() = benchlines(count);
    int32_t last = count;
    screen.resetarraytotallines(last);
    screen.renumberlines();
    screen.vsbCurrenttopindex.setValue(1);
    screen.showpageforline(1);
}

// One page change a step, wrapping back to the first page at the end.
void pageturns(benchmark::State& state, int count) {
    load(count);
    detailing::CADfrmBarlst& screen = *setup().screen;
    int32_t top = 1;
    for (auto _ : state) {
        top += rows;
        if (top > count) top = 1;
        screen.vsbCurrenttopindex.setValue(top);
    }
    if (screen.topline() != top || screen.pagesize != rows) state.SkipWithError("the page did not change");
    // The line number column of the page's first row that holds one (a
    // comment row may show a mark in its place) reads that row's line.
    bool numbered = false;
    for (int row = 1; row <= rows && !numbered; ++row) {
        const std::string shown = screen.zgrid.GetText(9, row);
        if (shown.empty() || shown[0] < '0' || shown[0] > '9') continue;
        numbered = true;
        const std::string line = std::to_string(top + row - 1);
        if (shown.substr(0, line.size()) != line) state.SkipWithError("the page shows the wrong lines");
    }
    if (!numbered) state.SkipWithError("the page shows no line numbers");
}

void BM_PageLongList(benchmark::State& state) { pageturns(state, 10000); }
void BM_PageShortList(benchmark::State& state) { pageturns(state, 100); }

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PageLongList)->Apply(options);
BENCHMARK(BM_PageShortList)->Apply(options);

using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setup();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    verdicts.ceiling("page change of " + std::to_string(rows) + " rows, 10,000 lines (one 60 Hz frame)",
                     "BM_PageLongList", framelimit);
    verdicts.ratio("against 100 lines", "BM_PageLongList", "BM_PageShortList", ratiolimit);
    return verdicts.exitcode();
}
