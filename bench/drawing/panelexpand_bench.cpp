// Expanding a tilt-up panel as the function-code engine does: 40 ft wide,
// 26 ft high with a 4 ft peak, clearance 2 in, six openings (opening 4 a
// circle), edge bars and both mats at 12 in. In quarter inches the grid is
// 1920 x 1440 cells; the same panel in estimating mode is 480 x 360.
//
// The expansion is held by counts of its work (panelwork), which no load
// or machine moves: the grid cells it tests, marks or reads, at most 0.42
// per cell of the quarter-inch grid (it visits 0.393, 1,085,820 cells); the
// heights under the peak and distances from the circle's centre it works
// out, at most 10 per 1,000 cells (1.3, 3,558: one height a column, a
// search across each row of the circle); and its cells at most 32 times
// the estimating one's (8.7, the grid 16 times larger). Each bar kind
// reading every line that ever held a higher kind visits 12.1 cells per
// cell (111 to 121 ms) and fails; so do reading each run's line again from
// the run's first cell (0.437), the peak's height worked out for every
// cell above the eaves (141 per 1,000) and the distance for every cell of
// the circle's square (17).
//
// The processor time of the quarter-inch expansion (median of five
// repetitions) is printed beside them, not judged: 5.3 to 8.0 ms on an
// eight-thread 2.0 GHz Xeon virtual machine whose other threads were busy,
// alike with stress-ng --cpu 8 and beside stress-ng --vm 4 --vm-bytes 1G
// (8.6 to 15.9 ms in the same runs while the peak was worked out for every
// cell, each run read three times and the mat columns marked one after
// another). Clearing the 11 MB grid takes about 1.7 ms of it and most of
// the rest is cells fetched from memory, so the time follows the memory's
// speed and its other users: a limit of 12 ms, set where the same code
// read 2.6 to 2.8 ms, passed or failed here from one run to the next.
// Its growth is held instead, in pairs: the quarter-inch expansion against
// sixteen estimating ones (a grid sixteen times smaller), at most 2; it
// reads 0.66, and 4.2 with the peak's clearance summed over the columns
// before each cell above the eaves (work that grows with the grid's cells
// times its width, every count unchanged). The program fails when a bound
// does not hold or was not measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "app/state/state.h"
#include "functioncodes/areas/panelexpand.h"

namespace {

// Cells tested, marked or read per cell of the quarter-inch grid.
constexpr double limitpercell = 0.42;
// Heights under the peak and distances from the circle's centre worked out
// per 1,000 cells of the quarter-inch grid.
constexpr double limitgeometry = 10;
// The quarter-inch expansion's cells against the estimating one's.
constexpr double limitagainstestimating = 32;
// The quarter-inch expansion's processor time against sixteen estimating
// ones.
constexpr double growthlimit = 2;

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

// The grid of the panel: 1920 x 1440 cells in quarter inches, 480 x 360
// in estimating mode.
double gridcells(bool estimating) { return estimating ? 480.0 * 360 : 1920.0 * 1440; }

// One expansion in the mode; false when the openings were not all found.
bool expandonce(const datafiles::Barline& line, bool estimating, std::size_t& items) {
    app::state().core.lengthimperial = true;
    app::state().core.cadedition = true;
    app::state().core.modeestimating = estimating;
    std::vector<functioncodes::Panelrun> runs(1);
    int32_t openings = 0, rectangles = 0;
    functioncodes::panelexpand(line, line.dfinputs, runs, openings, rectangles, false, "", false);
    items = runs.size();
    benchmark::DoNotOptimize(runs.data());
    return openings == 6 && rectangles == 5;
}

void expand(benchmark::State& state, bool estimating) {
    const datafiles::Barline line = panel();
    std::size_t items = 0;
    for (auto _ : state)
        if (!expandonce(line, estimating, items)) state.SkipWithError("openings not all found");
    state.counters["items"] = static_cast<double>(items);
}

// The work of one expansion; cells -1 when the openings were not all found.
functioncodes::Panelwork expansionwork(bool estimating) {
    const datafiles::Barline line = panel();
    std::size_t items = 0;
    const functioncodes::Panelwork before = functioncodes::panelwork();
    if (!expandonce(line, estimating, items)) return {-1, -1};
    const functioncodes::Panelwork after = functioncodes::panelwork();
    return {after.cells - before.cells, after.geometry - before.geometry};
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
    const functioncodes::Panelwork quarter = expansionwork(false), estimating = expansionwork(true);
    const double cells = static_cast<double>(quarter.cells), grid = gridcells(false);
    verdicts.counted("panel expansion in quarter inches, cells visited per cell of the grid",
                     cells < 0 ? -1 : cells / grid, limitpercell,
                     benchsupport::figures("%.0f cells of %.0f", cells, grid));
    verdicts.counted("its peak heights and circle distances per 1,000 cells of the grid",
                     quarter.geometry < 0 ? -1 : static_cast<double>(quarter.geometry) / grid * 1000, limitgeometry,
                     benchsupport::figures("%lld worked out", static_cast<long long>(quarter.geometry)));
    verdicts.counted("against the estimating one, in cells visited",
                     estimating.cells > 0 ? cells / static_cast<double>(estimating.cells) : -1, limitagainstestimating,
                     benchsupport::figures("%.0f cells against %lld, the grid %.0f times larger", cells,
                                           static_cast<long long>(estimating.cells), grid / gridcells(true)));
    verdicts.timed("panel expansion in quarter inches against the estimating one", "BM_PanelQuarterInches",
                   "BM_PanelEstimating");
    // Its growth in processor time, timed in pairs: the quarter-inch
    // expansion against sixteen estimating ones, whose grid is sixteen
    // times smaller.
    {
        const datafiles::Barline line = panel();
        bool found = true;
        const auto expanded = [&](bool estimating, int times) {
            return [&, estimating, times] {
                std::size_t items = 0;
                return benchsupport::processorms([&] {
                    for (int i = 0; i < times; ++i) found = expandonce(line, estimating, items) && found;
                });
            };
        };
        const benchsupport::Pairedtimes growth =
            benchsupport::pairedratio(expanded(false, 1), expanded(true, 16), 15);
        if (!found) verdicts.fail("the expansion's growth: openings not all found");
        verdicts.ratio("panel expansion in quarter inches against sixteen estimating ones", growth, growthlimit);
    }
    if (!(reporter.cpu("BM_PanelQuarterInches") > 0) || !(reporter.cpu("BM_PanelEstimating") > 0))
        verdicts.fail("the expansion's time: not measured");
    return verdicts.exitcode();
}
