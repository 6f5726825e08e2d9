// The job master screen's sorts on a generated 10,000-job master in random
// order, a plain read of the same job master printed beside them. In
// multi-user mode every opening of the screen applies the last sort again,
// so each sort (processor time, medians of five repetitions) must fit one
// 60 Hz frame, 16.7 ms, and the sort by date half of it, 8.3 ms (the
// date sort leaves half the frame to painting): the user should not see
// it on top of the read. The
// program fails when one does not or was not measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/files/paths.h"
#include "interleaved.h"
#include "verdicts.h"

namespace {

constexpr int jobcount = 10000;

std::vector<datafiles::Jobrecord> benchjobs() {
    std::vector<int> order(jobcount);
    for (int i = 0; i < jobcount; ++i) order[static_cast<std::size_t>(i)] = i + 1;
    std::mt19937 random(97);
    std::shuffle(order.begin(), order.end(), random);
    std::vector<datafiles::Jobrecord> jobs(jobcount + 1);
    for (int k = 1; k <= jobcount; ++k) {
        const int i = order[static_cast<std::size_t>(k - 1)];
        datafiles::Jobrecord& j = jobs[static_cast<std::size_t>(k)];
        j.Jobnumber = std::to_string(10000 + i);
        j.Jobname = "WAREHOUSE " + std::to_string(random() % 5000);
        j.customer = "CONTRACTOR " + std::to_string(random() % 97);
        j.szish = "I";
        j.lenim = "I";
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", static_cast<int>(random() % 12 + 1),
                      static_cast<int>(random() % 28 + 1), static_cast<int>(random() % 30));
        j.startdate = date;
        j.totals(20, 1) = static_cast<int32_t>(random() % 600000);
        j.totals(20, 3) = static_cast<int32_t>(random() % 400000);
        j.companyindex = static_cast<int16_t>(random() % 50 + 1);
    }
    return jobs;
}

// A root with a default installation and the random-order job master.
struct Root {
    std::string path;
    std::vector<datafiles::Jobrecord> jobs = benchjobs();
    Root() {
        path = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(path.data())) std::abort();
        platform::setroot(path);
        std::filesystem::create_directories(path + "/C");
        app::ensuredefaultinstallation();
        if (!datafiles::writeradazudiv(jobs, app::state().settings.datadrive)) std::abort();
    }
    ~Root() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

Root& root() {
    static Root r;
    return r;
}

void BM_ReadJobMaster(benchmark::State& state) {
    root();
    std::vector<datafiles::Jobrecord> jobs;
    for (auto _ : state) {
        datafiles::readradazudiv(jobs);
        benchmark::DoNotOptimize(jobs.data());
    }
    if (static_cast<int>(jobs.size()) != jobcount + 1) state.SkipWithError("wrong job count");
}

// Runs a sort over the random order each time; checks the order it left.
void sortbench(benchmark::State& state, const std::function<void(jobs::frmRadazudiv&)>& sort,
               const std::function<bool(const datafiles::Jobrecord&, const datafiles::Jobrecord&)>& inorder) {
    root();
    jobs::frmRadazudiv screen;
    screen.Load();
    if (screen.recordcount() != jobcount) state.SkipWithError("wrong job count");
    for (auto _ : state) {
        state.PauseTiming();
        screen.jobarray() = root().jobs;
        state.ResumeTiming();
        sort(screen);
    }
    const auto& jobs = screen.jobarray();
    for (int i = 1; i < jobcount; ++i)
        if (!inorder(jobs[static_cast<std::size_t>(i)], jobs[static_cast<std::size_t>(i + 1)])) {
            state.SkipWithError("not sorted");
            break;
        }
}

int32_t unshipped(const datafiles::Jobrecord& j) { return j.totals(20, 3) + j.totals(20, 4); }

void BM_SortJobNumber(benchmark::State& state) {
    app::state().settings.opt068 = false;  // "N": ascending
    sortbench(state, [](jobs::frmRadazudiv& s) { s.command1clicksub(); },
              [](const auto& a, const auto& b) { return a.Jobnumber.text() <= b.Jobnumber.text(); });
}
void BM_SortJobName(benchmark::State& state) {
    sortbench(state, [](jobs::frmRadazudiv& s) { s.command2clicksub(); },
              [](const auto& a, const auto& b) { return a.Jobname.text() <= b.Jobname.text(); });
}
void BM_SortContractor(benchmark::State& state) {
    sortbench(state, [](jobs::frmRadazudiv& s) { s.command3clicksub(31); },
              [](const auto& a, const auto& b) { return a.customer.text() <= b.customer.text(); });
}
void BM_SortDate(benchmark::State& state) {
    sortbench(state, [](jobs::frmRadazudiv& s) { s.command4clicksub(41); }, [](const auto&, const auto&) { return true; });
}
void BM_SortUnshipped(benchmark::State& state) {
    sortbench(state, [](jobs::frmRadazudiv& s) { s.jobsortbyunshippedtonssub(); },
              [](const auto& a, const auto& b) { return unshipped(a) >= unshipped(b); });
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadJobMaster)->Apply(options);
BENCHMARK(BM_SortJobNumber)->Apply(options);
BENCHMARK(BM_SortJobName)->Apply(options);
BENCHMARK(BM_SortContractor)->Apply(options);
BENCHMARK(BM_SortDate)->Apply(options);
BENCHMARK(BM_SortUnshipped)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, &argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    root();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    verdicts.show("reading the job master", "BM_ReadJobMaster");
    // Measured 3-8 ms per sort, from quiet to a load of 16 on 8 cores (before
    // ranking the keys once: 10-14 ms quiet).
    for (const char* sort : {"BM_SortJobNumber", "BM_SortJobName", "BM_SortContractor", "BM_SortUnshipped"})
        verdicts.ceiling(std::string(sort) + " (one 60 Hz frame)", sort, 1000.0 / 60);
    // The sort by date leaves half the frame to the screen's painting
    // (about 5 ms; reading every date through its tokens and formatting its
    // key, 11).
    verdicts.ceiling("BM_SortDate (half a 60 Hz frame)", "BM_SortDate", 1000.0 / 120);
    return verdicts.exitcode();
}
