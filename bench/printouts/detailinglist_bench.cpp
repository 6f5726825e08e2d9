// The portrait placing list with its totals page of a long release, printed
// into the page model (no preview shown): 10,000 generated lines (straight
// and bent bars of several sizes, notes, comments) and the first 1,000 of
// them, in the same run. Prints both times and the pages a second; fails when
// the 10,000-line list takes more than twice the time of the 1,000-line one
// printed ten times (processor time, the median of nine pairs, each side
// timed right after the other): growth must stay linear. The allocator
// keeps the memory it is given back, so that the kernel's first touch of each
// fresh 40 MB page model does not swamp what is measured.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "verdicts.h"

namespace {

// Linear growth keeps the ratio near 1 (0.87 to 1.15 under a full load of
// other programs); an extra walk of the whole list for each line printed
// shows as 9, so 2 catches work that grows with the list's square.
constexpr double limitratio = 2.0;

std::vector<datafiles::Barline> benchlines(int count) {
    const char* types[] = {"", "17", "", "2", "", "T1", "", "3"};
    std::vector<datafiles::Barline> lines(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        datafiles::Barline& b = lines[static_cast<std::size_t>(i)];
        if (i % 50 == 0) {
            b.commentexpanded = "POUR " + std::to_string(i / 50) + " IN TWO LIFTS";
            continue;
        }
        b.qty = i % 40 + 1;
        b.req = i % 7 == 0 ? 2 : 1;
        b.times = 1;
        b.szgr = "#" + std::to_string(i % 9 + 3);
        b.typ = types[i % 8];
        b.mark = "M" + std::to_string(i);
        b.taglen = 96 + (i * 13) % 1500;
        if (*types[i % 8]) {
            b.dim[1] = 40 + i % 12 * 4;
            b.dim[2] = b.taglen;
        }
        if (i % 11 == 0) b.comment = "AT GRID " + std::to_string(i % 30);
    }
    return lines;
}

struct Setup {
    std::map<int, std::vector<datafiles::Barline>> lists;
    std::map<int, int> pages;
    Setup() {
        auto& s = app::state();
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        s.settings.barlistfontname = s.settings.detfontname = "Courier";
        s.settings.barlistfontsize = s.settings.detfontsize = 9;
        const std::vector<datafiles::Barline> all = benchlines(10000);
        lists[10000] = all;
        lists[1000] = std::vector<datafiles::Barline>(all.begin(), all.begin() + 1001);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The driver's steps of a portrait placing list from the page geometry on.
int printlist(const std::vector<datafiles::Barline>& lines) {
    std::vector<datafiles::Barline> screen;
    std::string text;
    printing::Detailinglistprintout printout(screen, text, text, text, text, text, text, text, text, 0);
    auto& p = app::state().printing;
    p.dlportrait = -1;
    p.dlweightfactor = 1;
    p.dlpagestarted = p.dlrowcount = p.dlpagenumber = 0;
    p.dlvaryblock = 1;
    p.dettotalspage = -1;
    printing::printsurface().StartDoc();
    printout.pagegeometry();
    printout.printlines = lines;
    printout.firstrow();
    printout.lineloop();
    printout.totalsafter();
    printing::printsurface().EndDoc();
    return printing::printsurface().PageCount();
}

void portraitplacinglist(benchmark::State& state, int count) {
    int pages = 0;
    for (auto _ : state) pages = printlist(setup().lists[count]);
    setup().pages[count] = pages;
    state.counters["pages"] = pages;
    if (pages < 2) state.SkipWithError("no pages printed");
}

using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    setup();
    app::state().settings.printpreview = true;
    // Named by their line counts, which the medians are found by.
    for (int count : {1000, 10000})
        benchmark::RegisterBenchmark(std::to_string(count).c_str(), portraitplacinglist, count)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    for (int count : {1000, 10000}) {
        const double ms = reporter.cpu(std::to_string(count));
        std::printf("portrait placing list, %d lines: %.1f ms of processor time (%.1f ms elapsed), %d pages, "
                    "%.0f pages/s\n",
                    count, ms, reporter.median(std::to_string(count)), setup().pages[count],
                    ms > 0 ? setup().pages[count] / ms * 1e3 : 0.0);
    }
    // The ratio is timed in pairs: the 10,000-line list once against the
    // 1,000-line one ten times, so both sides print as many lines.
    auto timed = [](int count, int times) {
        return [count, times] {
            return benchsupport::processorms([&] {
                for (int i = 0; i < times; ++i) printlist(setup().lists[count]);
            });
        };
    };
    const benchsupport::Pairedtimes paired = benchsupport::pairedratio(timed(10000, 1), timed(1000, 10), 9);
    verdicts.ratio("10000 lines against 1000 lines ten times", paired, limitratio);
    return verdicts.exitcode();
}
