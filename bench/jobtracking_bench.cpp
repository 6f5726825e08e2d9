// The job tracking report over 20 jobs of 10 releases of 500 lines (100,000
// lines), grand totals only, printed to the page model, against reading the
// same bar lists and totalling each with weighttotalsall. The report may cost
// at most 5 times the reading (processor time, the median of seven pairs
// each timed side by side): it costs 2.9 times (1.55-1.9 before a totals
// pass looked each size up once, which made the reading four times
// faster and the report half again), and some fifty times when the
// stock-length table's file is looked at for every line (15 against the
// slower reading). The program fails when it does not hold or was not
// measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "jobreportsroot.h"
#include "verdicts.h"
#include "printing/core/fvsp.h"

namespace {

benchsupport::Jobreportsroot& root() {
    static benchsupport::Jobreportsroot r;
    return r;
}

void BM_ReadAndTotal(benchmark::State& state) { benchsupport::readandtotalrun(state, root()); }

int previews = 0;

void answers() {
    auto& r = root();
    r.ui.inputs["If you would like this report to be limited"] = "0";
    r.ui.boxes["Do you want to print ONLY the Grand Totals?"] = platform::vbYes;
    r.ui.onpreview = [] { previews += printing::printsurface().PageCount() > 0 ? 1 : 0; };
}

void BM_Tracking(benchmark::State& state) {
    answers();
    previews = 0;
    for (auto _ : state) root().screen->zjobtrackingreport();
    if (previews < 1) state.SkipWithError("nothing printed");
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadAndTotal)->Apply(options);
BENCHMARK(BM_Tracking)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    root();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    benchsupport::Verdicts verdicts(reporter);
    answers();
    verdicts.ratio("job tracking report against reading and totalling",
                   benchsupport::pairedratio(
                       [] { return benchsupport::processorms([] { root().screen->zjobtrackingreport(); }); },
                       [] { return benchsupport::processorms([] { benchsupport::readandtotal(root()); }); }, 7),
                   5);
    return verdicts.exitcode();
}
