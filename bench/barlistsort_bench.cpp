// Sorting a bar list for a printout (mode 99: all bent bars first, by mark)
// with the accumulation of identical lines: lists of 1,000 and 10,000 lines
// of sizes #3 to #11, straight and bent, with marks, lengths and runs of
// identical lines. The 10,000-line sort must finish within 0.5 s and within
// 50 times the 1,000-line sort (a quadratic sort would take 100 times), the
// medians of five repetitions, release build; the program fails otherwise.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "printing/core/barlistsort.h"
#include "medianreporter.h"

namespace {

constexpr double limitseconds = 0.5;
constexpr double limitratio = 50.0;

// Every fourth line repeats the one before it (a run of identical lines to
// merge); the rest mix sizes, bend types, marks and lengths.
std::vector<datafiles::Barline> benchlines(int count) {
    const char* types[] = {"", "17", "", "2", "", "T1", "", "3"};
    std::vector<datafiles::Barline> lines(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        datafiles::Barline& b = lines[static_cast<std::size_t>(i)];
        if (i % 4 == 0) {
            b = lines[static_cast<std::size_t>(i) - 1];
            continue;
        }
        const int k = (i * 7919) % count;  // scattered, not pre-sorted
        b.qty = k % 40 + 1;
        b.szgr = "#" + std::to_string(k % 9 + 3);
        b.typ = types[k % 8];
        b.mark = (k % 3 == 0 ? "B" : "A") + std::to_string(k % 997);
        b.taglen = 96 + (k * 13) % 1500;
        if (*types[k % 8]) {
            b.dim[1] = 40 + k % 12 * 4;
            b.dim[2] = b.taglen;
        }
    }
    return lines;
}

struct Setup {
    std::map<int, std::vector<datafiles::Barline>> lists;
    Setup() {
        auto& s = app::state();
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        for (int n : {1000, 10000}) lists[n] = benchlines(n);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_SortMode99(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<datafiles::Barline> lines;
    for (auto _ : state) {
        state.PauseTiming();
        lines = setup().lists[count];
        state.ResumeTiming();
        int16_t mode = 99;
        printing::sortbarlist(lines, mode);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines out"] = static_cast<double>(lines.size() - 1);
    // Runs merged: fewer lines than given, and the quantities are kept.
    if (lines.size() < 2 || static_cast<int>(lines.size()) - 1 >= count) state.SkipWithError("nothing was merged");
}

BENCHMARK(BM_SortMode99)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);

using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setup();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto small = reporter.medians.find("1000");
    const auto large = reporter.medians.find("10000");
    if (reporter.errors || small == reporter.medians.end() || large == reporter.medians.end()) {
        std::printf("bar list sort: a benchmark failed\n");
        return 1;
    }
    const double ratio = large->second / small->second;
    const bool ok = large->second <= limitseconds && ratio <= limitratio;
    std::printf("sort 10000 lines (mode 99): %.1f ms (limit %.0f ms); %.1f times 1000 lines (limit %.0f)%s\n",
                large->second * 1e3, limitseconds * 1e3, ratio, limitratio, ok ? "" : "  TOO SLOW");
    return ok ? 0 : 1;
}
