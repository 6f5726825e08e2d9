// The job master screen on a generated 10,000-job master, on the grid model:
// a page change (Page Down, then Home twice back to the top) against the same
// change on a 100-job master, and opening the screen against a plain read of
// the same job master's bytes. The page change must take less than one 60 Hz
// frame and at most 2x the 100-job one (processor time, medians of five
// repetitions), and opening the screen on 10,000 jobs at most 50 ms, within
// which a screen shows as at once (it takes 8 to 20). Opening must also take
// at most 5.5 times one plain read of the whole file (the median of 31 pairs
// timed one right after the other): it reads the file for its fingerprint
// and again to decode it, and reads 4.4 to 5.1 busy or under a full load of
// other programs; one more whole read of the file in it read 5.7 to 6.6, and
// a second read and decode 7.3, where the 50 ms ceiling passed them all. The
// program fails when one is not or was not measured. The whole job master
// read and decoded is printed beside them.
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
#include "pairedratio.h"
#include "platform/files/filesystem.h"
#include "verdicts.h"

namespace {

constexpr double ratiolimit = 2.0;
constexpr double framems = 1000.0 / 60.0;
constexpr double openms = 50;
constexpr double openreadlimit = 5.5;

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
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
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

    benchsupport::Verdicts verdicts(reporter);
    verdicts.ceiling("page change, 10,000 jobs (one 60 Hz frame)", "BM_PageChange10000", framems);
    verdicts.ratio("page change ratio (10,000 jobs / 100 jobs)", "BM_PageChange10000", "BM_PageChange100", ratiolimit);
    verdicts.ceiling("opening the screen on 10,000 jobs", "BM_OpenScreen", openms);
    verdicts.show("reading the whole job master", "BM_ReadJobMaster");
    root(10000).use();
    const std::string path = datafiles::radazudivpath(app::state().settings.datadrive);
    bool opened = true;
    const auto open = [&] {
        auto screen = std::make_unique<jobs::frmRadazudiv>();
        const double ms = benchsupport::processorms([&] { screen->Load(); });
        opened = opened && screen->recordcount() == 10000;
        return ms;
    };
    const auto read = [&] {
        return benchsupport::processorms([&] {
            const std::string bytes = platform::readwholefile(path);
            opened = opened && !bytes.empty();
            benchmark::DoNotOptimize(bytes.data());
        });
    };
    const benchsupport::Pairedtimes paired = benchsupport::pairedratio(open, read, 31);
    if (!opened) verdicts.fail("opening the screen against one read of the file: wrong job count");
    verdicts.ratio("opening the screen against one read of the whole file", paired, openreadlimit);
    return verdicts.exitcode();
}
