// Marking the lines of a large ring expansion: 5,000 generated arcs (each
// bent, numbered one by one, none the same bar as an older line) against a
// bar list of 10,000 lines and the 5,000 lines the function line had made
// before; and the same a tenth as large (500 arcs, 1,000 lines, 500 older
// lines). Writing the large bar list is printed beside them. In processor
// time the large marking must stay within 100 ms (median of five
// interleaved repetitions), the time a user waits on a function line before
// the screen feels slow, and its work per generated line within twice the
// small one's, counted in the heap bytes it takes, which no load moves:
// each line is looked up, not compared with every other, and it reads
// 0.85 (4,860 bytes in 12 blocks per line against 5,727); comparing each
// with every older line put back, 8.8. Its time per line is held beside
// (the median of 15 pairs, the large marking and ten small ones one right
// after the other), at most 4: 1.2 to 1.8 busy or under a full load, and
// 10.7 with that fault. The program fails when a bound does not hold or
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
#include "interleaved.h"
#include "workcounts.h"
#include "verdicts.h"

namespace {

const std::string name = "123456-001";
// The large marking's processor time against ten small ones, timed in pairs.
constexpr double growthlimit = 4;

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

// The lines of one marking, scale 10 the large one and 1 the small one.
struct Marking {
    int16_t position = 0;
    std::vector<datafiles::Barline> generated, barlist, previous;
    explicit Marking(int scale) {
        position = static_cast<int16_t>(500 * scale);
        generated.assign(1, datafiles::Barline{});
        for (int32_t i = 1; i <= 500 * scale; ++i) generated.push_back(arc(200 + i, "#8", "ring rad circ Lap 2-6"));
        previous.assign(1, datafiles::Barline{});
        for (int32_t i = 1; i <= 500 * scale; ++i) {
            previous.push_back(arc(9000 + i, "#8", "older ring"));
            previous.back().mark = "8" + std::to_string(100 + i % 800);
        }
        barlist.assign(1, datafiles::Barline{});
        for (int32_t i = 1; i <= 1000 * scale; ++i) {
            datafiles::Barline line = arc(20000 + i, i % 2 ? "#5" : "#8", "bar list line");
            line.typ = i % 3 ? "9" : "17";
            line.mark = std::string(i % 2 ? "5" : "8") + std::to_string(100 + i % 900);
            barlist.push_back(line);
        }
        datafiles::Barline& fcn = barlist[static_cast<std::size_t>(position)];
        fcn = datafiles::Barline{};
        fcn.code = "DNUT";
        fcn.szgr = "#8";
        fcn.qty = 1;
    }
};

struct Setup {
    std::string root, path;
    Marking large{10}, small{1};
    std::vector<datafiles::Barline> written;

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
        written = large.barlist;
        written.insert(written.end(), large.generated.begin() + 1, large.generated.end());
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

void automark(benchmark::State& state, const Marking& m) {
    for (auto _ : state) {
        state.PauseTiming();
        auto generated = m.generated;
        auto barlist = m.barlist;
        app::state().functioncodes.fcngrouplines = m.previous;
        state.ResumeTiming();
        functioncodes::automarkfunctionlines(m.position, generated, barlist);
        if (generated.back().mark.isblank()) state.SkipWithError("lines left unmarked");
        benchmark::DoNotOptimize(generated.data());
    }
}

void BM_Automark(benchmark::State& state) { automark(state, setup().large); }
void BM_AutomarkSmall(benchmark::State& state) { automark(state, setup().small); }

void BM_Write(benchmark::State& state) {
    for (auto _ : state) datafiles::writebarlist(setup().path, setup().written);
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Automark)->Apply(options);
BENCHMARK(BM_AutomarkSmall)->Apply(options);
BENCHMARK(BM_Write)->Apply(options);

using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, &argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setup();
    // Per line: the large marking against ten small ones, timed in pairs;
    // copying the lists in stays out of it. The pairs run before the
    // repetitions: after hundreds of writes of the large bar list the
    // allocator gave the large marking fresh pages each time (80 to 180 ms
    // where it takes 13, most of it the system's), so that the ratio
    // depended on which benchmark had run last.
    const auto marking = [](const Marking& m, int times) {
        return [&m, times] {
            double ms = 0;
            for (int t = 0; t < times; ++t) {
                auto generated = m.generated;
                auto barlist = m.barlist;
                app::state().functioncodes.fcngrouplines = m.previous;
                ms += benchsupport::processorms([&] { functioncodes::automarkfunctionlines(m.position, generated, barlist); });
            }
            return ms;
        };
    };
    const benchsupport::Pairedtimes perline =
        benchsupport::pairedratio(marking(setup().large, 1), marking(setup().small, 10), 15);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    // Quiet, 16:50: 8.5 ms for the large marking (the write 2.9 ms).
    verdicts.ceiling("automark", "BM_Automark", 100);
    // The heap bytes a marking takes per generated line, the large against
    // the small.
    const auto counted = [](const Marking& m) {
        auto generated = m.generated;
        auto barlist = m.barlist;
        app::state().functioncodes.fcngrouplines = m.previous;
        return benchsupport::workof([&] { functioncodes::automarkfunctionlines(m.position, generated, barlist); }) /
               static_cast<double>(m.generated.size() - 1);
    };
    const benchsupport::Work large = counted(setup().large), small = counted(setup().small);
    verdicts.counted("automark per line against the small one's, in heap bytes", small.heap > 0 ? large.heap / small.heap : -1,
                     2,
                     benchsupport::figures("%.0f bytes in %.1f blocks per generated line against %.0f in %.1f",
                                           large.heap, large.blocks, small.heap, small.blocks));
    verdicts.ratio("automark per line against the small one's (10 times as many lines against ten small ones)",
                   perline, growthlimit);
    verdicts.show("bar-list write", "BM_Write");
    return verdicts.exitcode();
}
