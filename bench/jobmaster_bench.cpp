// The job master screen on a generated 10,000-job master, on the grid model:
// a page change (Page Down, then Home twice back to the top) against the same
// change on a 100-job master, and opening the screen against a plain read of
// the same job master's bytes. The page change must take less than one 60 Hz
// frame (processor time, the median of five repetitions), and opening the
// screen on 10,000 jobs at most 50 ms, within which a screen shows as at
// once (it takes 8 to 20, 29 beside other work).
//
// The two ratios are decided by the bytes the work moves, read through the
// kernel and taken from the heap, which no load moves; the times are printed
// beside. A page change at 10,000 jobs must move at most twice what one at
// 100 jobs does: both read nothing and take 25,723 bytes from the heap, 1.00;
// with the whole file read again as the page moves (its fingerprint taken
// anew) 96.7. In time it read 1.18 to 1.3 and 2.52 once under load, where a
// time limit of 2 stood. Opening must move at most 10 times the file's
// bytes: it reads the file twice (for its fingerprint and to decode it) and
// holds the jobs, 9.02; one more whole read of the file in it 13.0. In time,
// in pairs, it read 4.4 to 5.1 against one plain read, busy or under a full
// load of other programs, and 5.7 to 6.6 with that fault. The program
// fails when one is not or was not measured. The whole job master read and
// decoded is printed beside them. Held too, in processor time, in pairs:
// a page change at 10,000 jobs against one at 100, at most 3 (1.0; 21
// with the job master read again at each page), and opening the screen on
// 10,000 jobs against ten openings on 1,000, at most 3 (0.45; 15 with the
// records decoded each in front of those before).
#include <benchmark/benchmark.h>
#include <malloc.h>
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
#include "workcounts.h"

namespace {

constexpr double ratiolimit = 2.0;
constexpr double framems = 1000.0 / 60.0;
constexpr double openms = 50;
// The bytes opening moves (read through the kernel, taken from the heap)
// against the file's.
constexpr double openmovedlimit = 10;
// In processor time, timed in pairs: a page change at 10,000 jobs against
// one at 100, and opening on 10,000 jobs against ten openings on 1,000.
constexpr double pagelimit = 3;
constexpr double growthlimit = 3;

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
    static Root tenth(1000);
    static Root small(100);
    return count == 10000 ? big : count == 1000 ? tenth : small;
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

// The work of that many page changes on a master of count jobs, after one
// left uncounted.
benchsupport::Work pagechanges(int count, int changes) {
    root(count).use();
    jobs::frmRadazudiv screen;
    screen.Load();
    const auto change = [&] {
        screen.zgrid.userkey(platform::vbKeyPageDown);
        screen.zgrid.userkey(platform::vbKeyHome);
        screen.zgrid.userkey(platform::vbKeyHome);
    };
    change();
    return benchsupport::workof([&] {
        for (int i = 0; i < changes; ++i) change();
    }) / changes;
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
    root(1000);
    root(100);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    verdicts.ceiling("page change, 10,000 jobs (one 60 Hz frame)", "BM_PageChange10000", framems);
    const benchsupport::Work big = pagechanges(10000, 100), small = pagechanges(100, 100);
    const double bigmoved = big.read + big.heap, smallmoved = small.read + small.heap;
    verdicts.counted("page change ratio (10,000 jobs / 100 jobs), in bytes moved",
                     smallmoved > 0 ? bigmoved / smallmoved : -1, ratiolimit,
                     benchsupport::figures("per change %.0f bytes read and %.0f taken from the heap in %.0f blocks at "
                                           "10,000 jobs, %.0f and %.0f in %.0f at 100",
                                           big.read, big.heap, big.blocks, small.read, small.heap, small.blocks));
    verdicts.timed("page change ratio (10,000 jobs / 100 jobs)", "BM_PageChange10000", "BM_PageChange100");
    // The same in processor time, timed in pairs: a page change must not
    // grow with the jobs.
    {
        bool changed = true;
        const auto changes = [&](int count) {
            auto screen = std::make_shared<jobs::frmRadazudiv>();
            root(count).use();
            screen->Load();
            changed = changed && screen->recordcount() == count;
            return [&changed, screen, count] {
                root(count).use();
                const double ms = benchsupport::processorms([&] {
                    for (int i = 0; i < 20; ++i) {
                        screen->zgrid.userkey(platform::vbKeyPageDown);
                        screen->zgrid.userkey(platform::vbKeyHome);
                        screen->zgrid.userkey(platform::vbKeyHome);
                    }
                });
                changed = changed && screen->topindex() == 1;
                return ms;
            };
        };
        const benchsupport::Pairedtimes paired = benchsupport::pairedratio(changes(10000), changes(100), 15);
        if (!changed) verdicts.fail("page changes timed in pairs: wrong job count or page");
        verdicts.ratio("page change, 10,000 jobs against 100 jobs", paired, pagelimit);
    }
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
    const benchsupport::Work opening = benchsupport::workof([&] { open(); });
    const double filebytes = static_cast<double>(std::filesystem::file_size(platform::hostpath(path)));
    verdicts.counted("opening the screen against one read of the whole file, in bytes moved",
                     (opening.read + opening.heap) / filebytes, openmovedlimit,
                     benchsupport::figures("%.0f bytes read and %.0f taken from the heap in %.0f blocks, for a file of "
                                           "%.0f bytes",
                                           opening.read, opening.heap, opening.blocks, filebytes));
    verdicts.timed("opening the screen against one read of the whole file", paired);
    // Opening's growth from 1,000 jobs to 10,000 in processor time, timed in
    // pairs: the work is a pass over the jobs. The heap keeps what it is
    // given back from here on, so that both sides reuse pages the first
    // openings touched: given back, the larger side alone paid the system
    // for fresh pages each time (150 ms where it takes 8, 4.4 times the
    // smaller side's per job), which grows with nothing the program does.
    ::mallopt(M_MMAP_THRESHOLD, 256 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    {
        bool opened = true;
        const auto opening = [&](int count) {
            return [&opened, count] {
                root(count).use();
                auto screen = std::make_unique<jobs::frmRadazudiv>();
                const double ms = benchsupport::processorms([&] { screen->Load(); });
                opened = opened && screen->recordcount() == count;
                return ms;
            };
        };
        const benchsupport::Pairedtimes growth = benchsupport::growthratio(opening(10000), opening(1000), 15);
        if (!opened) verdicts.fail("opening timed in pairs: wrong job count");
        verdicts.ratio("opening the screen on 10,000 jobs against 1,000 jobs ten times", growth, growthlimit);
    }
    return verdicts.exitcode();
}
