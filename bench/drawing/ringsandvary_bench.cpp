// Expanding the two largest ring and varying-bar function lines through
// the engine with its finishing and weight: a VARY of 2,500 bars from 100-0
// to 80-0 on 60-0 stock with a 2-6 lap (some 5,000 lines) and a DNUT from
// radius 200-0 to 4-0 at 1 inch (some 2,350 rings, 4,600 lines), and the
// same lines a tenth as long (250 bars; radius 24-0 to 4-0). Writing the
// large expansions as bar lists is printed beside them. In processor time
// (medians of five interleaved repetitions: other work on the machine does
// not move them) each large expansion must stay within 100 ms, the time a
// user waits on a function line before the screen feels slow (the VARY
// within 10 ms: it takes 1.9 ms quiet, busy or under stress-ng --cpu 8, and
// 21 ms with its lines each compared with every line before it), and its
// cost per generated line within twice that of the short one: the work is
// one pass over the bars, and a step that grew with their square would show
// ten times. The program fails when one is not or was not measured.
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
#include "functioncodes/engine/engine.h"
#include "platform/files/paths.h"
#include "interleaved.h"
#include "verdicts.h"

namespace {

const std::string name = "123456-001";

datafiles::Barline varyline() {
    datafiles::Barline line;
    line.code = "VARY";
    line.szgr = "#8";
    line.dfinputs[1] = 4800;
    line.dfinputs[2] = 3840;
    line.dfinputs[5] = 2880;
    line.dfinputs[6] = 120;
    line.dfinputs[7] = 2500;
    return line;
}

datafiles::Barline shortvaryline() {
    datafiles::Barline line = varyline();
    line.dfinputs[7] = 250;
    return line;
}

datafiles::Barline dnutline() {
    datafiles::Barline line;
    line.code = "DNUT";
    line.szgr = "#8";
    line.dfinputs[1] = 9600;
    line.dfinputs[2] = 192;
    line.dfinputs[3] = 4;
    line.dfinputs[4] = 2880;
    line.dfinputs[5] = 120;
    return line;
}

datafiles::Barline shortdnutline() {
    datafiles::Barline line = dnutline();
    line.dfinputs[1] = 1152;
    return line;
}

std::vector<datafiles::Barline> expand(datafiles::Barline line, double& weight) {
    std::vector<datafiles::Barline> lines(2);
    functioncodes::fcncompute(line, lines, weight);
    return lines;
}

struct Setup {
    std::string root;
    std::string path;
    std::vector<datafiles::Barline> varylines, dnutlines, shortvarylines, shortdnutlines;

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
        path = datafiles::barlistpath(name);
        double weight = 0;
        varylines = expand(varyline(), weight);
        dnutlines = expand(dnutline(), weight);
        shortvarylines = expand(shortvaryline(), weight);
        shortdnutlines = expand(shortdnutline(), weight);
        std::printf("VARY %zu lines (short %zu), DNUT %zu lines (short %zu)\n", varylines.size() - 1,
                    shortvarylines.size() - 1, dnutlines.size() - 1, shortdnutlines.size() - 1);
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

void expansion(benchmark::State& state, datafiles::Barline (*make)(), std::size_t expected) {
    for (auto _ : state) {
        double weight = 0;
        auto lines = expand(make(), weight);
        if (lines.size() != expected) state.SkipWithError("wrong line count");
        benchmark::DoNotOptimize(weight);
    }
}

void BM_VaryExpand(benchmark::State& state) { expansion(state, varyline, setup().varylines.size()); }
void BM_DnutExpand(benchmark::State& state) { expansion(state, dnutline, setup().dnutlines.size()); }
void BM_VaryExpandShort(benchmark::State& state) { expansion(state, shortvaryline, setup().shortvarylines.size()); }
void BM_DnutExpandShort(benchmark::State& state) { expansion(state, shortdnutline, setup().shortdnutlines.size()); }

void BM_VaryWrite(benchmark::State& state) {
    for (auto _ : state) datafiles::writebarlist(setup().path, setup().varylines);
}

void BM_DnutWrite(benchmark::State& state) {
    for (auto _ : state) datafiles::writebarlist(setup().path, setup().dnutlines);
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_VaryExpand)->Apply(options);
BENCHMARK(BM_VaryWrite)->Apply(options);
BENCHMARK(BM_DnutExpand)->Apply(options);
BENCHMARK(BM_DnutWrite)->Apply(options);
BENCHMARK(BM_VaryExpandShort)->Apply(options);
BENCHMARK(BM_DnutExpandShort)->Apply(options);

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
    // Per 1,000 generated lines, each large expansion against its short one.
    const auto perline = [&](const char* name, std::size_t lines) {
        return reporter.cpu(name) * 1000 / static_cast<double>(lines);
    };
    const Setup& s = setup();
    // Quiet, 16:50: VARY 4.1 ms, DNUT 22.5 ms (their writes 1.45 ms).
    verdicts.ceiling("VARY expansion", "BM_VaryExpand", 10);
    verdicts.ratio("VARY per 1,000 lines against the short VARY's", perline("BM_VaryExpand", s.varylines.size() - 1),
                   perline("BM_VaryExpandShort", s.shortvarylines.size() - 1), 2);
    verdicts.ceiling("DNUT expansion", "BM_DnutExpand", 100);
    verdicts.ratio("DNUT per 1,000 lines against the short DNUT's", perline("BM_DnutExpand", s.dnutlines.size() - 1),
                   perline("BM_DnutExpandShort", s.shortdnutlines.size() - 1), 2);
    verdicts.show("VARY lines written", "BM_VaryWrite");
    verdicts.show("DNUT lines written", "BM_DnutWrite");
    return verdicts.exitcode();
}
