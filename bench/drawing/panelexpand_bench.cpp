// Expanding a tilt-up panel as the function-code engine does: 40 ft wide,
// 26 ft high with a 4 ft peak, clearance 2 in, six openings (opening 4 a
// circle), edge bars and both mats at 12 in. In quarter inches the grid is
// 1920 x 1440 cells; the same panel in estimating mode is 480 x 360. The
// quarter-inch expansion must stay under 12 ms of processor time and under
// 32 times the estimating one (the cost follows the panel's area, 16 times
// larger). The 12 ms sit between the expansion's 2.6 to 2.8 ms, quiet, busy
// or under stress-ng --cpu 8, and the 27 ms it took while every bar kind
// read every line of the grid that had ever held a higher kind, which the
// ratio cannot see, as that cost follows the area too. The program fails
// when it is not or was not measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "app/state/state.h"
#include "functioncodes/areas/panelexpand.h"

namespace {

datafiles::Barline panel() {
    datafiles::Barline line;
    auto set = [&](int prompt, int32_t value) { line.dfinputs[static_cast<std::size_t>(prompt)] = value; };
    set(1, 1920);  // 40 ft
    set(2, 1248);  // 26 ft
    set(3, 8);     // 2 in
    for (int size : {4, 5, 6, 7}) set(size, 5);
    set(8, 48);
    set(9, 48);
    set(33, 12);
    set(48, 192);  // 4 ft peak
    set(49, 960);
    // Openings 1 to 3 (width, height, across, from the bottom).
    const int32_t openings[3][5] = {{13, 288, 384, 96, 48}, {17, 192, 192, 96, 480}, {38, 192, 288, 576, 480}};
    for (const auto& o : openings)
        for (int k = 0; k < 4; ++k) set(o[0] + k, o[k + 1]);
    // Opening 4: a circle of 2 ft radius.
    set(44, 720);
    set(45, 864);
    set(46, 96);
    // Openings 5 and 6 in the bend dimensions.
    const int32_t more[8] = {240, 240, 1056, 96, 144, 192, 384, 96};
    for (int k = 0; k < 8; ++k) line.dim[static_cast<std::size_t>(k + 1)] = more[k];
    return line;
}

void expand(benchmark::State& state, bool estimating) {
    const datafiles::Barline line = panel();
    app::state().core.lengthimperial = true;
    app::state().core.cadedition = true;
    std::size_t items = 0;
    for (auto _ : state) {
        app::state().core.modeestimating = estimating;
        std::vector<functioncodes::Panelrun> runs(1);
        int32_t openings = 0, rectangles = 0;
        functioncodes::panelexpand(line, line.dfinputs, runs, openings, rectangles, false, "", false);
        if (openings != 6 || rectangles != 5) state.SkipWithError("openings not all found");
        items = runs.size();
        benchmark::DoNotOptimize(runs.data());
    }
    state.counters["items"] = static_cast<double>(items);
}

void BM_PanelQuarterInches(benchmark::State& state) { expand(state, false); }
void BM_PanelEstimating(benchmark::State& state) { expand(state, true); }

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PanelQuarterInches)->Apply(options);
BENCHMARK(BM_PanelEstimating)->Apply(options);

}  // namespace

#include "verdicts.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    verdicts.ceiling("panel expansion in quarter inches", "BM_PanelQuarterInches", 12);
    verdicts.ratio("against the estimating one", "BM_PanelQuarterInches", "BM_PanelEstimating", 32);
    return verdicts.exitcode();
}
