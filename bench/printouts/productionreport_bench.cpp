// The production report over 40 jobs of 10 releases of 250 mixed lines
// (100,000 lines): adding up every chosen job and writing the report file,
// against reading the same bar lists and summing their line weights. The
// report may move at most 2 times the bytes the reading moves (read through
// the kernel and taken from the heap), a count no load moves: it reads
// 1.57 (each bar list read once into records of its own), and 2.57 when
// each bar list is read twice. Its processor time against the reading's is
// printed beside (the median of nine pairs, each timed side by side): 1.3
// to 1.6 busy or under stress-ng --cpu 8, where a time limit of 1.8 stood,
// 2.0 to 2.1 when each bar list is read twice and 2.5 when each line's size
// is looked up afresh. The program fails when it does not hold or was not
// measured.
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
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "bending/weights/weights.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "jobs/reports/productionreport.h"
#include "platform/files/clock.h"
#include "platform/forms/forms.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"
#include "verdicts.h"
#include "workcounts.h"
#include "quietui.h"

namespace {

constexpr int jobcount = 40;
constexpr int releasecount = 10;
constexpr int linecount = 250;
// The bytes the report moves (read through the kernel, taken from the
// heap) against those of reading and weighing.
constexpr double movedlimit = 2.0;

// Answers every box with its default and closes every modal screen (the
// timed display box among them) at once.
using QuietUI = benchsupport::QuietUI;

struct Root {
    std::string path;
    QuietUI ui;
    platform::ManualClock clock{36000.0};
    std::vector<datafiles::Jobrecord> jobs;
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

        const char* sizes[] = {"#3", "#4", "#5", "#6", "#8", "#11", "#14", "ACC"};
        const char* types[] = {"", "", "17", "2", "STR", "T1", "25", "3"};
        std::mt19937 random(97);
        jobs.resize(jobcount + 1);
        for (int j = 1; j <= jobcount; ++j) {
            auto& job = jobs[static_cast<std::size_t>(j)];
            job.Jobnumber = std::to_string(2000 + j);
            job.szish = "I";
            job.lenim = "I";
            app::state().core.currentjob = job;
            std::vector<datafiles::Releaserecord> rels(releasecount + 1);
            for (int r = 1; r <= releasecount; ++r) {
                auto& rel = rels[static_cast<std::size_t>(r)];
                rel.Releasenumber = job.Jobnumber.text() + "-" + std::to_string(r);
                char date[16];
                std::snprintf(date, sizeof date, "%02d/%02d/25", r, 10);
                rel.datetodeliver = date;
                std::vector<datafiles::Barline> lines(linecount + 1);
                for (int i = 1; i <= linecount; ++i) {
                    auto& b = lines[static_cast<std::size_t>(i)];
                    const std::size_t k = random() % 8;
                    b.qty = static_cast<int32_t>(random() % 300 + 1);
                    b.szgr = sizes[k];
                    b.taglen = static_cast<int32_t>(random() % 3000 + 48);
                    b.typ = types[random() % 8];
                    b.dim[1] = 100;
                    if (random() % 2) b.dim[2] = 200;
                    if (random() % 3 == 0) b.dim[3] = 100;
                }
                const std::string file = datafiles::barlistpath(rel.Releasenumber.text());
                datafiles::writebarlist(file, lines, true, job, rel);
                barlists.push_back(file);
            }
            if (!datafiles::writerelease(job.Jobnumber.text(), rels)) std::abort();
        }
        auto& js = app::reportpicks();
        js.prodlist2 = {""};
        for (int j = 1; j <= jobcount; ++j) js.prodlist2.push_back(jobs[static_cast<std::size_t>(j)].Jobnumber.text());
        js.prodlist3 = {"", "10-00", "20-00"};
        js.prodlist4 = {"", "", ""};
        js.prodopt1 = -1;
        js.prodopt2 = 1;
        js.prodopt3 = 1;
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

// Every bar list read and each line weighed; the pounds.
double readandweigh() {
    double pounds = 0;
    std::vector<datafiles::Barline> lines;
    for (const std::string& file : root().barlists) {
        datafiles::readbarlistlines(file, lines, false);
        for (std::size_t i = 1; i < lines.size(); ++i) pounds += bending::lineweight(lines[i]);
    }
    return pounds;
}

// The report added up and written; a count from its totals, 0 when none.
double productionreport() {
    jobs::Productionbreaks breaks;
    if (!jobs::readproductionbreaks("30,35,40,45,50,55", breaks)) return 0;
    jobs::Productiontotals totals;
    jobs::productiontotals(root().jobs, breaks, totals);
    app::writereportfile(jobs::productionreporttext(totals, breaks));
    return totals.at(2, jobs::prodTotal, 20);
}

void BM_ReadAndWeigh(benchmark::State& state) {
    root();
    double pounds = 0;
    for (auto _ : state) {
        pounds = readandweigh();
        benchmark::DoNotOptimize(pounds);
    }
    if (pounds <= 0) state.SkipWithError("nothing weighed");
}

void BM_ProductionReport(benchmark::State& state) {
    root();
    double counted = 0;
    for (auto _ : state) counted = productionreport();
    if (counted <= 0) state.SkipWithError("nothing counted");
}

// Processor milliseconds of one run, 0 when it found nothing.
double timed(double (*run)()) {
    double found = 0;
    const double ms = benchsupport::processorms([&] { found = run(); });
    return found > 0 ? ms : 0;
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadAndWeigh)->Apply(options);
BENCHMARK(BM_ProductionReport)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    root();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    productionreport();
    const benchsupport::Work report = benchsupport::workof([] { productionreport(); });
    const benchsupport::Work base = benchsupport::workof([] { readandweigh(); });
    const double reportmoved = report.read + report.heap, basemoved = base.read + base.heap;
    verdicts.counted("production report against reading and weighing, in bytes moved",
                     basemoved > 0 ? reportmoved / basemoved : -1, movedlimit,
                     benchsupport::figures("%.0f bytes read and %.0f taken from the heap in %.0f blocks, against %.0f "
                                           "and %.0f in %.0f",
                                           report.read, report.heap, report.blocks, base.read, base.heap,
                                           base.blocks));
    verdicts.timed("production report against reading and weighing",
                   benchsupport::pairedratio([] { return timed(productionreport); }, [] { return timed(readandweigh); },
                                             9));
    return verdicts.exitcode();
}
