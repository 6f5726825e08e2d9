// Marking the lines of a large ring expansion: 5,000 generated arcs (each
// bent, numbered one by one, none the same bar as an older line) against a
// bar list of 10,000 lines and the 5,000 lines the function line had made
// before, beside writing the 15,000-line bar list in the same run. In
// processor time (medians of five repetitions; the write's flush to disk,
// which the disk decides, stays out of it) the marking must stay within 2
// times the write and within 100 ms. The program fails when it is not or
// was not measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "functioncodes/engine/automark.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/paths.h"
#include "verdicts.h"

namespace {

const std::string name = "123456-001";
constexpr int16_t fcnposition = 5000;

datafiles::Barline arc(int32_t radius, const char* size, const char* note) {
    datafiles::Barline line;
    line.qty = 1;
    line.szgr = size;
    line.typ = "9";
    line.dim[2] = 960;
    line.dim[9] = 2 * radius;
    line.dim[12] = radius;
    line.taglen = 960;
    line.comment = note;
    return line;
}

struct Setup {
    std::string root, path;
    std::vector<datafiles::Barline> generated, barlist, previous, written;

    Setup() {
        root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(root.data())) std::abort();
        platform::setroot(root);
        std::filesystem::create_directories(root + "/B/ZORVA97/DATA/BARLISTS");
        auto& s = app::state();
        s.settings.datadrive = "B:";
        s.core.cadedition = true;
        s.core.lengthimperial = true;
        s.core.sizeimperial = true;
        s.core.materialtable = app::defaultmaterialtable();
        s.core.materialcount = 43;
        s.core.currentjob.Jobnumber = "123456";
        s.core.currentrelease.Releasenumber = name;
        s.cad.parmscadlines.assign(401, std::string(40, ' '));
        functioncodes::fcncodelist();
        path = datafiles::barlistpath(name);

        generated.assign(1, datafiles::Barline{});
        for (int32_t i = 1; i <= 5000; ++i) generated.push_back(arc(200 + i, "#8", "ring rad circ Lap 2-6"));
        previous.assign(1, datafiles::Barline{});
        for (int32_t i = 1; i <= 5000; ++i) {
            previous.push_back(arc(9000 + i, "#8", "older ring"));
            previous.back().mark = "8" + std::to_string(100 + i % 800);
        }
        barlist.assign(1, datafiles::Barline{});
        for (int32_t i = 1; i <= 10000; ++i) {
            datafiles::Barline line = arc(20000 + i, i % 2 ? "#5" : "#8", "bar list line");
            line.typ = i % 3 ? "9" : "17";
            line.mark = std::string(i % 2 ? "5" : "8") + std::to_string(100 + i % 900);
            barlist.push_back(line);
        }
        datafiles::Barline& fcn = barlist[fcnposition];
        fcn = datafiles::Barline{};
        fcn.code = "DNUT";
        fcn.szgr = "#8";
        fcn.qty = 1;
        written = barlist;
        written.insert(written.end(), generated.begin() + 1, generated.end());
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

void BM_Automark(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        auto generated = s.generated;
        auto barlist = s.barlist;
        app::state().functioncodes.fcngrouplines = s.previous;
        state.ResumeTiming();
        functioncodes::automarkfunctionlines(fcnposition, generated, barlist);
        if (generated[5000].mark.isblank()) state.SkipWithError("lines left unmarked");
        benchmark::DoNotOptimize(generated.data());
    }
}

void BM_Write(benchmark::State& state) {
    for (auto _ : state) datafiles::writebarlist(setup().path, setup().written);
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Automark)->Apply(options);
BENCHMARK(BM_Write)->Apply(options);

using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setup();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    verdicts.ratio("automark against the bar-list write", "BM_Automark", "BM_Write", 2);
    verdicts.ceiling("automark", "BM_Automark", 100);
    return verdicts.exitcode();
}
