// The job report at scale, each case measured up to its report lines (the
// file's write timed apart and printed) against its baseline in the same
// run (processor time, medians of five repetitions):
//   - 1,000 jobs of 20 releases, with the release lines and a tag-date
//     range: at most 4 times reading every release file once (the report
//     reads each file twice, weighing and then printing, and the lines it
//     builds may cost as much as that reading again);
//   - a millcut with combining over 10,000 lines from 40 bar lists: at most
//     4 times reading the 40 bar lists and sorting their lines for the
//     millcut (combining compares each line with the lines after it of its
//     length and beyond, and prints what is left), and at most 1 s.
// The program fails when a limit does not hold or was not measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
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

void BM_ReadReleases(benchmark::State& state) {
    root();
    std::size_t n = 0;
    for (auto _ : state) {
        n = 0;
        std::vector<datafiles::Releaserecord> rels;
        for (int j = 1; j <= jobcount; ++j) {
            datafiles::readrelease(root().jobs[static_cast<std::size_t>(j)].Jobnumber.text(), rels);
            n += rels.size();
        }
        benchmark::DoNotOptimize(n);
    }
    if (n < jobcount * releasecount) state.SkipWithError("releases missing");
}

std::string reportlines(const std::vector<datafiles::Jobrecord>& jobs, const jobs::Jobreportchoices& c) {
    return jobs::jobreporttext(jobs, c);
}

void BM_JobReportReleases(benchmark::State& state) {
    root();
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

void BM_ReadAndSortBarlists(benchmark::State& state) {
    root();
    std::vector<datafiles::Barline> all;
    for (auto _ : state) {
        all.assign(1, datafiles::Barline{});
        std::vector<datafiles::Barline> lines;
        for (const std::string& file : root().barlists) {
            datafiles::readbarlistlines(file, lines, false);
            all.insert(all.end(), lines.begin() + 1, lines.end());
        }
        int16_t mode = 96;
        printing::sortbarlist(all, mode);
        datafiles::readsortparms();
    }
    if (all.size() < 2) state.SkipWithError("no lines");
}

void BM_MillcutCombined(benchmark::State& state) {
    root();
    jobs::Jobreportchoices c;
    c.lastline = 2;
    c.millcut = true;
    c.millcutonly = true;
    c.combine = true;
    std::string text;
    for (auto _ : state) {
        text = reportlines(root().millcutjobs, c);
        benchmark::DoNotOptimize(text.data());
    }
    if (text.find("MILLCUT REPORT") == std::string::npos) state.SkipWithError("no millcut");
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
    // Quiet, 16:50: 357 ms against 116 ms (3.07).
    verdicts.ratio("job report with releases", "BM_JobReportReleases", "BM_ReadReleases", 4);
    verdicts.show("report file written", "BM_WriteReportFile");
    // Quiet, 16:50: 147 ms against 22.6 ms (6.5) while combining copied two
    // whole lines for each pair it compared; 45 ms against 15 ms (3.0) at a
    // load of 12 since, the sort in the baseline being faster too.
    verdicts.ratio("millcut with combining", "BM_MillcutCombined", "BM_ReadAndSortBarlists", 4);
    verdicts.ceiling("millcut", "BM_MillcutCombined", 1000);
    return verdicts.exitcode();
}
