// The weight-totals array of a 10,000-line bar list of mixed rebar (sizes
// #3 to #11, straight and bent, some tagged, some coated), MESH lines and
// accessory lines, over the default material table, and of the first 1,000
// lines of the same list; writing the 10,000 lines with writebarlist is
// printed beside them. In processor time (medians of five interleaved
// repetitions, release build) the 10,000-line totals must fit one 60 Hz
// frame (16.7 ms; 2.7 to 4.2 ms, quiet, beside eight processor-bound
// programs and beside four writing 1 GB each, with each size/grade and
// bend type looked up once a pass, 8.3 to 12 ms with a lookup per line),
// and their cost per line at most twice that of the 1,000-line totals
// (the median of fifteen pairs, the short totals run ten times beside the
// long ones once; 0.91 to 1.02; medians taken apart gave 0.84 to 1.78):
// the work is one pass, and a step that grew with the list's square would
// show ten times. The program fails when a bound is missed or was not
// measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "platform/files/paths.h"
#include "interleaved.h"
#include "verdicts.h"

namespace {

constexpr int linecount = 10000;
constexpr int shortcount = 1000;
constexpr double framelimit = 1000.0 / 60.0;
const std::string name = "123456-001";

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

std::vector<datafiles::Barline> benchlines() {
    const char* const types[] = {"", "17", "2", "T1", "S1", "9", "3", ""};
    const char* const coatings[] = {"", "", "EP", "GA"};
    std::vector<datafiles::Barline> lines(linecount + 1);
    for (int i = 1; i <= linecount; ++i) {
        datafiles::Barline& b = lines[i];
        b.line = i;
        b.mark = numbered("M", i);
        b.comment = numbered("COLUMN LINE ", i % 25);
        b.structure = "FOOTING";
        if (i % 10 == 3) {
            // A mesh sheet layout: a function line outside estimating.
            b.code = "MESH";
            b.qty = 1;
            b.szgr = "6X6";
            b.dfinputs[1] = 480 + i % 7 * 48;
            b.dfinputs[2] = 960;
            b.dfinputs[3] = 10;
            continue;
        }
        if (i % 10 == 7) {
            b.szgr = "ACC";
            b.qty = i % 50 + 1;
            b.acclbs = i % 90 + 10;
            b.accdesc = "CHAIRS";
            continue;
        }
        b.qty = i % 40 + 1;
        b.req = i % 3;
        b.szgr = numbered("#", i % 9 + 3);
        b.typ = types[i % std::size(types)];
        b.ep = coatings[i % std::size(coatings)];
        b.fab = i % 5 == 0 ? "T" : "";
        b.taglen = 480 + (i % 100) * 4;
        b.cutlen = b.taglen;
    }
    return lines;
}

struct Setup {
    std::string root;
    std::string path;
    std::vector<datafiles::Barline> lines = benchlines();
    std::vector<datafiles::Barline> shortlines{lines.begin(), lines.begin() + shortcount + 1};

    Setup() {
        root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(root.data())) std::abort();
        platform::setroot(root);
        std::filesystem::create_directories(root + "/B/ZORVA97/DATA/BARLISTS");
        auto& s = app::state();
        s.settings.datadrive = "B:";
        s.core.cadedition = true;
        s.core.currentjob.Jobnumber = "123456";
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        s.core.currentrelease.Releasenumber = name;
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        path = datafiles::barlistpath(name);
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void weighttotals(benchmark::State& state, const std::vector<datafiles::Barline>& lines) {
    bending::Weighttotalsarray totals;
    for (auto _ : state) {
        bending::weighttotalsall(lines, totals, false);
        benchmark::DoNotOptimize(totals.grandtotalweight());
    }
    state.counters["pounds"] = totals.grandtotalweight();
    if (totals.grandtotalweight() <= 0) state.SkipWithError("the totals are wrong");
}

// The processor time of totalling the lines the given number of times.
double totalled(const std::vector<datafiles::Barline>& lines, int times) {
    bending::Weighttotalsarray totals;
    const double ms = benchsupport::processorms([&] {
        for (int k = 0; k < times; ++k) bending::weighttotalsall(lines, totals, false);
    });
    return totals.grandtotalweight() > 0 ? ms : 0;
}

void BM_WeightTotals(benchmark::State& state) { weighttotals(state, setup().lines); }
void BM_WeightTotalsShort(benchmark::State& state) { weighttotals(state, setup().shortlines); }

void BM_Write(benchmark::State& state) {
    for (auto _ : state) datafiles::writebarlist(setup().path, setup().lines);
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_WeightTotals)->Apply(options);
BENCHMARK(BM_WeightTotalsShort)->Apply(options);
BENCHMARK(BM_Write)->Apply(options);

using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, &argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setup();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    verdicts.ceiling("weight totals of " + std::to_string(linecount) + " lines (one 60 Hz frame)", "BM_WeightTotals",
                     framelimit);
    verdicts.ratio("10,000 lines against 1,000 lines ten times",
                   benchsupport::pairedratio([] { return totalled(setup().lines, 1); },
                                             [] { return totalled(setup().shortlines, linecount / shortcount); }, 15),
                   2);
    verdicts.show("writebarlist of the 10,000 lines", "BM_Write");
    return verdicts.exitcode();
}
