// The release listing over 1,000 jobs of 20 releases, against one reading of
// every job's release file; and the totals chart by size and bending over 20
// of those jobs with 10 bar lists of 500 lines each, against reading those
// bar lists and totalling each with weighttotalsall. Each report may cost at
// most twice its reading: processor time, the median of eleven pairs, each
// report and its reading one right after the other, so that both meet the
// same load (medians of repetitions taken apart read the listing up to 1.75
// on a busy machine; in pairs it reads 1.2 to 1.3 busy or under a full
// load); with every job's release file read twice, the listing read 2.13.
// The program fails when one does not hold or was not measured.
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
#include "pairedratio.h"
#include "verdicts.h"
#include "platform/files/filesystem.h"

namespace {

benchsupport::Jobreportsroot& root() {
    static benchsupport::Jobreportsroot r(1000, 20);
    return r;
}

// Every job's release file read once; the releases read.
std::size_t readreleases() {
    std::size_t count = 0;
    std::vector<datafiles::Releaserecord> releases;
    for (const std::string& job : root().jobnumbers) {
        datafiles::readrelease(job, releases);
        count += releases.size() - 1;
    }
    return count;
}

void listing() {
    auto& r = root();
    r.ui.inputs["Enter Ending Job Line #"] = "1000";
    r.ui.inputs["Enter Starting Tag Date"] = "01/01/25";
    r.ui.inputs["Enter Ending Tag Date"] = "12/31/25";
    r.ui.boxes["Do you want to continue"] = platform::vbNo;
    r.screen->rellistjobfrom = 1;
    r.screen->releaselisting();
}

void chart() {
    auto& r = root();
    r.ui.inputs["Enter Ending Job Line #"] = "20";
    r.ui.inputs["Enter from 1 to 4 Stock Lengths"] = "20,40";
    r.ui.boxes["Do you want to continue"] = platform::vbNo;
    r.screen->jobselectedreleasestotalchartreport();
}

bool reportholds(const char* text) {
    return platform::readwholefile(app::state().settings.reportfile).find(text) != std::string::npos;
}

void BM_ReadReleases(benchmark::State& state) {
    std::size_t count = 0;
    for (auto _ : state) benchmark::DoNotOptimize(count = readreleases());
    if (count < 20000) state.SkipWithError("releases missing");
}

void BM_Listing(benchmark::State& state) {
    for (auto _ : state) listing();
    if (!reportholds("PAGE 400")) state.SkipWithError("pages missing");
}

void BM_ReadAndTotal(benchmark::State& state) { benchsupport::readandtotalrun(state, root()); }

void BM_Chart(benchmark::State& state) {
    for (auto _ : state) chart();
    if (!reportholds("STOCK 40")) state.SkipWithError("no chart");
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
    bool read = true;
    const auto listings = benchsupport::pairedratio(
        [] { return benchsupport::processorms(listing); },
        [&] { return benchsupport::processorms([&] { read = read && readreleases() >= 20000; }); }, 11);
    if (!reportholds("PAGE 400")) verdicts.fail("release listing: pages missing");
    const auto charts = benchsupport::pairedratio(
        [] { return benchsupport::processorms(chart); },
        [&] { return benchsupport::processorms([&] { read = read && benchsupport::readandtotal(root()) > 0; }); },
        11);
    if (!reportholds("STOCK 40")) verdicts.fail("totals chart: no chart");
    if (!read) verdicts.fail("a reading found nothing");
    verdicts.ratio("release listing against its reading", listings, 2);
    verdicts.ratio("totals chart against its reading", charts, 2);
    return verdicts.exitcode();
}
