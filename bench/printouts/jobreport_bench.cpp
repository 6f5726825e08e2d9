// The job report at scale, each case measured up to its report lines (the
// file's write timed apart and printed) against its baseline in the same
// run (processor time, the median of pairs, each side timed right after the
// other):
//   - 1,000 jobs of 20 releases, with the release lines and a tag-date
//     range: at most 4 times reading every release file once (the report
//     reads each file twice, weighing and then printing, and the lines it
//     builds may cost as much as that reading again);
//   - a millcut with combining over 10,000 lines from 40 bar lists: at most
//     2.7 times reading the 40 bar lists and sorting their lines for the
//     millcut (combining compares each line with the lines after it of its
//     length and beyond, and prints what is left), and at most 1 s.
// The program fails when a limit does not hold or was not measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "jobs/reports/jobreport.h"
#include "platform/files/clock.h"
#include "platform/forms/forms.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"
#include "printing/core/barlistsort.h"
#include "interleaved.h"
#include "verdicts.h"
#include "quietui.h"

namespace {

constexpr int jobcount = 1000;
constexpr int releasecount = 20;
constexpr int millcutlists = 40;
constexpr int millcutlines = 250;
// In pairs, busy or under a full load of other programs: 1.9 to 2.2; 12.5
// when each release line read its job's release file again.
constexpr double releaselimit = 4;
// In pairs, busy or under a full load: 1.8 to 1.95; 3.5 to 3.8 when
// combining copied the two lines of every pair it looked at (6.5 once,
// against a slower sort).
constexpr double millcutlimit = 2.7;

using QuietUI = benchsupport::QuietUI;

struct Root {
    std::string path;
    QuietUI ui;
    platform::ManualClock clock{36000.0};
    std::vector<datafiles::Jobrecord> jobs;
    std::vector<datafiles::Jobrecord> millcutjobs;
    std::vector<std::string> barlists;
    Root() {
        path = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(path.data())) std::abort();
        platform::setroot(path);
        std::filesystem::create_directories(path + "/C");
        platform::setui(&ui);
        clock.setautostep(0.001);
        platform::setclock(&clock);
        app::ensuredefaultinstallation();
        datafiles::readparms();
        app::loadmaterialfile();
        app::state().core.cadedition = true;
        std::mt19937 random(97);

        jobs.resize(jobcount + 1);
        for (int j = 1; j <= jobcount; ++j) {
            auto& job = jobs[static_cast<std::size_t>(j)];
            job.Jobnumber = std::to_string(10000 + j);
            job.Jobname = "WAREHOUSE " + std::to_string(j);
            job.contact = "CONTACT";
            job.szish = "I";
            job.lenim = "I";
            std::vector<datafiles::Releaserecord> rels(releasecount + 1);
            for (int r = 1; r <= releasecount; ++r) {
                auto& rel = rels[static_cast<std::size_t>(r)];
                rel.Releasenumber = job.Jobnumber.text() + "-" + std::to_string(r);
                rel.Materialusage = "FOOTINGS";
                char date[16];
                std::snprintf(date, sizeof date, "%02d/%02d/25", static_cast<int>(random() % 12 + 1),
                              static_cast<int>(random() % 28 + 1));
                rel.datetagged = date;
                rel.totals(20, 1) = static_cast<int32_t>(random() % 20000);
                rel.totals(20, 3) = static_cast<int32_t>(random() % 20000);
            }
            if (!datafiles::writerelease(job.Jobnumber.text(), rels)) std::abort();
        }

        // The millcut's jobs: two of 20 releases, the same bars repeating.
        const char* sizes[] = {"#4", "#5", "#6", "#8"};
        millcutjobs.resize(3);
        for (int j = 1; j <= 2; ++j) {
            auto& job = millcutjobs[static_cast<std::size_t>(j)];
            job.Jobnumber = std::to_string(90000 + j);
            job.szish = "I";
            job.lenim = "I";
            app::state().core.currentjob = job;
            std::vector<datafiles::Releaserecord> rels(millcutlists / 2 + 1);
            for (int r = 1; r <= millcutlists / 2; ++r) {
                auto& rel = rels[static_cast<std::size_t>(r)];
                rel.Releasenumber = job.Jobnumber.text() + "-" + std::to_string(r);
                std::vector<datafiles::Barline> lines(millcutlines + 1);
                for (int i = 1; i <= millcutlines; ++i) {
                    auto& b = lines[static_cast<std::size_t>(i)];
                    b.qty = static_cast<int32_t>(random() % 50 + 1);
                    b.szgr = sizes[random() % 4];
                    b.taglen = static_cast<int32_t>((random() % 40 + 4) * 48);
                    if (random() % 3 == 0) {
                        b.typ = "2";
                        b.dim[1] = 480;
                        b.dim[2] = b.taglen - 480;
                    }
                    b.mark = "M" + std::to_string(random() % 20);
                }
                const std::string file = datafiles::barlistpath(rel.Releasenumber.text());
                datafiles::writebarlist(file, lines, true, job, rel);
                barlists.push_back(file);
            }
            if (!datafiles::writerelease(job.Jobnumber.text(), rels)) std::abort();
        }
    }
    ~Root() {
        platform::setui(nullptr);
        platform::setclock(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

Root& root() {
    static Root r;
    return r;
}

// Every job's release file read once; the releases read.
std::size_t readreleases() {
    std::size_t n = 0;
    std::vector<datafiles::Releaserecord> rels;
    for (int j = 1; j <= jobcount; ++j) {
        datafiles::readrelease(root().jobs[static_cast<std::size_t>(j)].Jobnumber.text(), rels);
        n += rels.size();
    }
    benchmark::DoNotOptimize(n);
    return n;
}

void BM_ReadReleases(benchmark::State& state) {
    root();
    std::size_t n = 0;
    for (auto _ : state) n = readreleases();
    if (n < jobcount * releasecount) state.SkipWithError("releases missing");
}

std::string reportlines(const std::vector<datafiles::Jobrecord>& jobs, const jobs::Jobreportchoices& c) {
    return jobs::jobreporttext(jobs, c);
}

jobs::Jobreportchoices releasechoices() {
    jobs::Jobreportchoices c;
    c.lastline = jobcount;
    c.rangetext = "For All Job Lines";
    c.tagordeliveryrange = true;
    c.showreleases = true;
    c.daterange = true;
    c.datekind = "Tag Date";
    c.datefrom = "03/01/25";
    c.dateto = "09/30/25";
    c.tons = true;
    return c;
}

void BM_JobReportReleases(benchmark::State& state) {
    root();
    const jobs::Jobreportchoices c = releasechoices();
    std::string text;
    for (auto _ : state) {
        text = reportlines(root().jobs, c);
        benchmark::DoNotOptimize(text.data());
    }
    if (text.size() < 100000) state.SkipWithError("report too short");
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_WriteReportFile(benchmark::State& state) {
    root();
    jobs::Jobreportchoices c;
    c.lastline = jobcount;
    c.tagordeliveryrange = true;
    c.showreleases = true;
    const std::string text = reportlines(root().jobs, c);
    for (auto _ : state) app::writereportfile(text);
}

// The 40 bar lists read and their lines sorted for the millcut; the lines.
std::size_t readandsortbarlists() {
    std::vector<datafiles::Barline> all(1);
    std::vector<datafiles::Barline> lines;
    for (const std::string& file : root().barlists) {
        datafiles::readbarlistlines(file, lines, false);
        all.insert(all.end(), lines.begin() + 1, lines.end());
    }
    int16_t mode = 96;
    printing::sortbarlist(all, mode);
    datafiles::readsortparms();
    benchmark::DoNotOptimize(all.data());
    return all.size();
}

void BM_ReadAndSortBarlists(benchmark::State& state) {
    root();
    std::size_t n = 0;
    for (auto _ : state) n = readandsortbarlists();
    if (n < 2) state.SkipWithError("no lines");
}

jobs::Jobreportchoices millcutchoices() {
    jobs::Jobreportchoices c;
    c.lastline = 2;
    c.millcut = true;
    c.millcutonly = true;
    c.combine = true;
    return c;
}

void BM_MillcutCombined(benchmark::State& state) {
    root();
    const jobs::Jobreportchoices c = millcutchoices();
    std::string text;
    for (auto _ : state) {
        text = reportlines(root().millcutjobs, c);
        benchmark::DoNotOptimize(text.data());
    }
    if (text.find("MILLCUT REPORT") == std::string::npos) state.SkipWithError("no millcut");
}

// Processor milliseconds of the work done that many times.
std::function<double()> repeated(std::function<void()> work, int times) {
    return [work, times] {
        return benchsupport::processorms([&] {
            for (int i = 0; i < times; ++i) work();
        });
    };
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadReleases)->Apply(options);
BENCHMARK(BM_JobReportReleases)->Apply(options);
BENCHMARK(BM_WriteReportFile)->Apply(options);
BENCHMARK(BM_ReadAndSortBarlists)->Apply(options);
BENCHMARK(BM_MillcutCombined)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, &argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    root();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    // The ratios are timed in pairs, each side right after the other.
    const jobs::Jobreportchoices releases = releasechoices(), millcut = millcutchoices();
    verdicts.ratio("job report with releases",
                   benchsupport::pairedratio(repeated([&] { reportlines(root().jobs, releases); }, 1),
                                             repeated([] { readreleases(); }, 1), 7),
                   releaselimit);
    verdicts.show("report file written", "BM_WriteReportFile");
    verdicts.ratio("millcut with combining",
                   benchsupport::pairedratio(repeated([&] { reportlines(root().millcutjobs, millcut); }, 3),
                                             repeated([] { readandsortbarlists(); }, 3), 11),
                   millcutlimit);
    verdicts.ceiling("millcut", "BM_MillcutCombined", 1000);
    return verdicts.exitcode();
}
