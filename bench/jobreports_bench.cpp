// The release listing over 1,000 jobs of 20 releases, against one reading of
// every job's release file; and the totals chart by size and bending over 20
// of those jobs with 10 bar lists of 500 lines each, against reading those
// bar lists and totalling each with weighttotalsall. Each report may cost at
// most twice its reading (processor time, medians of five repetitions); the
// program fails when one does not hold or was not measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <tuple>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "jobreportsroot.h"
#include "verdicts.h"
#include "platform/files/filesystem.h"

namespace {

benchsupport::Jobreportsroot& root() {
    static benchsupport::Jobreportsroot r(1000, 20);
    return r;
}

void BM_ReadReleases(benchmark::State& state) {
    std::size_t count = 0;
    for (auto _ : state) {
        count = 0;
        std::vector<datafiles::Releaserecord> releases;
        for (const std::string& job : root().jobnumbers) {
            datafiles::readrelease(job, releases);
            count += releases.size() - 1;
        }
        benchmark::DoNotOptimize(count);
    }
    if (count < 20000) state.SkipWithError("releases missing");
}

void BM_Listing(benchmark::State& state) {
    auto& r = root();
    r.ui.inputs["Enter Ending Job Line #"] = "1000";
    r.ui.inputs["Enter Starting Tag Date"] = "01/01/25";
    r.ui.inputs["Enter Ending Tag Date"] = "12/31/25";
    r.ui.boxes["Do you want to continue"] = platform::vbNo;
    for (auto _ : state) {
        r.screen->rellistjobfrom = 1;
        r.screen->releaselisting();
    }
    if (platform::readwholefile(app::state().settings.reportfile).find("PAGE 400") == std::string::npos)
        state.SkipWithError("pages missing");
}

void BM_ReadAndTotal(benchmark::State& state) { benchsupport::readandtotalrun(state, root()); }

void BM_Chart(benchmark::State& state) {
    auto& r = root();
    r.ui.inputs["Enter Ending Job Line #"] = "20";
    r.ui.inputs["Enter from 1 to 4 Stock Lengths"] = "20,40";
    r.ui.boxes["Do you want to continue"] = platform::vbNo;
    for (auto _ : state) r.screen->jobselectedreleasestotalchartreport();
    if (platform::readwholefile(app::state().settings.reportfile).find("STOCK 40") == std::string::npos)
        state.SkipWithError("no chart");
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadReleases)->Apply(options);
BENCHMARK(BM_Listing)->Apply(options);
BENCHMARK(BM_ReadAndTotal)->Apply(options);
BENCHMARK(BM_Chart)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    root();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    benchsupport::Verdicts verdicts(reporter);
    verdicts.ratio("release listing against its reading", "BM_Listing", "BM_ReadReleases", 2);
    verdicts.ratio("totals chart against its reading", "BM_Chart", "BM_ReadAndTotal", 2);
    return verdicts.exitcode();
}
