// The job master screen on a generated 10,000-job master, on the grid
// model: a page change (Page Down, then Home twice back to the top) against
// the same change on a 100-job master, and opening the screen against a
// plain read of the same job master. Prints the page change's time and
// both ratios (medians of five repetitions): the page change must take
// less than one 60 Hz frame and at most 2x the 100-job one, and opening at
// most 2x the read; the program fails when one is not or was not measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/forms/forms.h"
#include "platform/files/paths.h"
#include "medianreporter.h"

namespace {

constexpr double ratiolimit = 2.0;
constexpr double framems = 1000.0 / 60.0;

std::vector<datafiles::Jobrecord> benchjobs(int count) {
    std::vector<datafiles::Jobrecord> jobs(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        datafiles::Jobrecord& j = jobs[i];
        j.Jobnumber = std::to_string(10000 + i);
        j.Jobname = "WAREHOUSE " + std::to_string(i);
        j.customer = "CONTRACTOR " + std::to_string(i % 97);
        j.szish = "I";
        j.lenim = "I";
        j.contracttons = i % 300;
        j.startdate = "01/02/25";
        j.location1 = "LOT " + std::to_string(i);
        j.totals(20, 1) = i * 37 % 600000;
        j.totals(20, 3) = i * 53 % 400000;
        j.companyindex = static_cast<int16_t>(i % 50);
    }
    return jobs;
}

// A root with a default installation and a job master of that many jobs.
struct Root {
    std::string path;
    explicit Root(int count) {
        path = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(path.data())) std::abort();
        use();
        std::filesystem::create_directories(path + "/C");
        app::ensuredefaultinstallation();
        auto jobs = benchjobs(count);
        if (!datafiles::writeradazudiv(jobs, app::state().settings.datadrive)) std::abort();
    }
    ~Root() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void use() const { platform::setroot(path); }
};

Root& root(int count) {
    static Root big(10000);
    static Root small(100);
    return count == 10000 ? big : small;
}

void pagechange(benchmark::State& state, int count) {
    root(count).use();
    jobs::frmRadazudiv screen;
    screen.Load();
    if (screen.recordcount() != count) state.SkipWithError("wrong job count");
    for (auto _ : state) {
        screen.zgrid.userkey(platform::vbKeyPageDown);
        screen.zgrid.userkey(platform::vbKeyHome);
        screen.zgrid.userkey(platform::vbKeyHome);
    }
    if (screen.topindex() != 1) state.SkipWithError("not back on the first page");
    screen.zgrid.userkey(platform::vbKeyPageDown);
    if (screen.topindex() != 1 + screen.pagesize ||
        screen.zgrid.GetText(1, 1) != std::to_string(10000 + 1 + screen.pagesize))
        state.SkipWithError("Page Down did not show the next page");
}

void BM_PageChange10000(benchmark::State& state) { pagechange(state, 10000); }
void BM_PageChange100(benchmark::State& state) { pagechange(state, 100); }

void BM_ReadJobMaster(benchmark::State& state) {
    root(10000).use();
    std::vector<datafiles::Jobrecord> jobs;
    for (auto _ : state) {
        datafiles::readradazudiv(jobs);
        benchmark::DoNotOptimize(jobs.data());
    }
    if (static_cast<int>(jobs.size()) != 10001) state.SkipWithError("wrong job count");
}

void BM_OpenScreen(benchmark::State& state) {
    root(10000).use();
    for (auto _ : state) {
        auto screen = std::make_unique<jobs::frmRadazudiv>();
        screen->Load();
        state.PauseTiming();  // closing is not opening
        if (screen->recordcount() != 10000) state.SkipWithError("wrong job count");
        screen.reset();
        state.ResumeTiming();
    }
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PageChange10000)->Apply(options);
BENCHMARK(BM_PageChange100)->Apply(options);
BENCHMARK(BM_ReadJobMaster)->Apply(options);
BENCHMARK(BM_OpenScreen)->Apply(options);

using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    root(10000);
    root(100);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool ok = !reporter.errors;
    if (reporter.errors) std::printf("job master screen: a benchmark failed\n");
    auto median = [&](const char* name, double& value) {
        auto it = reporter.medians.find(name);
        if (it == reporter.medians.end() || it->second <= 0) return false;
        value = it->second;
        return true;
    };
    double big = 0, small = 0, read = 0, open = 0;
    if (median("BM_PageChange10000", big)) {
        std::printf("page change, 10,000 jobs: %.3f ms (limit %.1f ms)%s\n", big, framems,
                    big < framems ? "" : "  TOO SLOW");
        ok = ok && big < framems;
    } else {
        std::printf("page change: not measured  FAILED\n");
        ok = false;
    }
    auto ratio = [&](const char* what, bool measured, double value, double baseline) {
        if (!measured) {
            std::printf("%s: not measured (limit %.0f)  FAILED\n", what, ratiolimit);
            ok = false;
            return;
        }
        const double r = value / baseline;
        std::printf("%s: %.2f (limit %.0f)%s\n", what, r, ratiolimit, r <= ratiolimit ? "" : "  TOO SLOW");
        ok = ok && r <= ratiolimit;
    };
    const bool pages = median("BM_PageChange10000", big) && median("BM_PageChange100", small);
    ratio("page change ratio (10,000 jobs / 100 jobs)", pages, big, small);
    const bool opening = median("BM_OpenScreen", open) && median("BM_ReadJobMaster", read);
    ratio("opening ratio (screen / job master read)", opening, open, read);
    return ok ? 0 : 1;
}
