// The production-versus-estimate comparison over 20 jobs of 10 releases of
// 500 lines (100,000 lines), against reading the same bar lists and totalling
// each with weighttotalsall. The report may cost at most 1.6 times the
// reading (processor time, the median of fifteen pairs, each side timed
// right after the other); the program fails when it does not hold or was
// not measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "jobreportsroot.h"
#include "verdicts.h"
#include "platform/files/filesystem.h"

namespace {

// 1.33 to 1.41 in pairs, quiet, at loads of 7 to 30 and beside stress-ng
// --cpu 8; 1.87 to 1.88 when each bar list was weighed twice. The limit
// sits between.
constexpr double ratiolimit = 1.6;

benchsupport::Jobreportsroot& root() {
    static benchsupport::Jobreportsroot r;
    return r;
}

void BM_ReadAndTotal(benchmark::State& state) { benchsupport::readandtotalrun(state, root()); }

void BM_Comparison(benchmark::State& state) {
    auto& r = root();
    r.ui.boxes["Do you want to continue"] = platform::vbNo;
    for (auto _ : state) r.screen->prodversusestcomparisonreport();
    if (platform::readwholefile(app::state().settings.reportfile).find("Total") == std::string::npos)
        state.SkipWithError("no total row");
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadAndTotal)->Apply(options);
BENCHMARK(BM_Comparison)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    root();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    benchsupport::Verdicts verdicts(reporter);
    // The ratio is timed in pairs, each side right after the other.
    auto& r = root();
    const benchsupport::Pairedtimes paired = benchsupport::pairedratio(
        [&] { return benchsupport::processorms([&] { r.screen->prodversusestcomparisonreport(); }); },
        [&] { return benchsupport::processorms([&] { benchmark::DoNotOptimize(benchsupport::readandtotal(r)); }); },
        15);
    verdicts.ratio("comparison report against reading and totalling", paired, ratiolimit);
    return verdicts.exitcode();
}
