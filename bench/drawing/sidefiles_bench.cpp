// The drawn-items (.DEC) and drawing-extras (.DEE) files of a release with
// 10,000 call numbers beside its 10,000-line bar list, in the same run:
// packing and unpacking the side files' records in memory against reading and
// writing the bar list, and writing and reading both side files, which every
// save and autosave does. Prints every figure; in processor time the side
// records in memory must take no longer than the bar list (the median of
// fifteen pairs, each timed side by side; they take about 0.4 of it), and the
// side files at most 100 ms (they take 4 to 6 ms; a table packed by copying
// the whole file so far for each record takes a second); the program fails
// otherwise or when one was not measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "cad/sidefiles/drawnitems.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "platform/files/paths.h"
#include "verdicts.h"

namespace {

constexpr int count = 10000;
constexpr double sidefileslimitms = 100.0;
constexpr double recordratiolimit = 1.0;
const std::string name = "123456-001";

struct Setup {
    std::string root, det, dec, dee;
    std::vector<datafiles::Barline> lines;
    std::vector<cad::Drawnitemrecord> items;
    std::vector<cad::Extrasrecord> extras;

    Setup() {
        root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(root.data())) std::abort();
        platform::setroot(root);
        std::filesystem::create_directories(root + "/B/ZORVA97/DATA/BARLISTS");
        auto& s = app::state();
        s.settings.datadrive = "B:";
        s.core.cadedition = true;
        s.core.currentjob.Jobnumber = "123456";
        s.core.currentrelease.Releasenumber = name;
        det = datafiles::barlistpath(name);
        dec = det.substr(0, det.size() - 4) + ".DEC";
        dee = det.substr(0, det.size() - 4) + ".DEE";
        lines.resize(count + 1);
        items.resize(count + 1);
        extras.resize(count + 1);
        for (int i = 1; i <= count; ++i) {
            auto& b = lines[static_cast<std::size_t>(i)];
            b.line = i;
            b.qty = i % 40 + 1;
            b.mark = "M" + std::to_string(i);
            b.callno = static_cast<int16_t>(i % 30000);
            auto& r = items[static_cast<std::size_t>(i)];
            r.drawnformat = static_cast<int16_t>(i % 10);
            r.drawnx = i * 1.5;
            r.drawny = i * 2.5;
            r.handle1 = std::to_string(i);
            r.drawntext = "SLAB";
            auto& e = extras[static_cast<std::size_t>(i)];
            e.handle = std::to_string(i);
            e.extraline = i;
        }
        datafiles::writebarlist(det, lines);
        fill();
    }
    void fill() {
        auto& s = app::state().cad;
        s.drawnitems.assign(1, "");
        s.extras.assign(1, "");
        for (int i = 1; i <= count; ++i) {
            s.drawnitems.push_back(cad::packdrawnitem(items[static_cast<std::size_t>(i)]));
            s.extras.push_back(cad::packextras(extras[static_cast<std::size_t>(i)]));
        }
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

// Every side record packed and unpacked once; the sum of two fields.
std::size_t sidepackunpack() {
    const auto& s = setup();
    std::size_t total = 0;
    for (int i = 1; i <= count; ++i) {
        const std::string a = cad::packdrawnitem(s.items[static_cast<std::size_t>(i)]);
        const std::string b = cad::packextras(s.extras[static_cast<std::size_t>(i)]);
        total += cad::unpackdrawnitem(a).drawnformat + cad::unpackextras(b).extraline;
    }
    return total;
}

// Processor milliseconds of each side, 0 when its work came to nothing.
double sidetimed() {
    std::size_t total = 0;
    const double ms = benchsupport::processorms([&] { total = sidepackunpack(); });
    return total > 0 ? ms : 0;
}
double barlisttimed() {
    static std::vector<datafiles::Barline> back;
    const double ms = benchsupport::processorms([&] {
        datafiles::writebarlist(setup().det, setup().lines);
        datafiles::readbarlist(name, back);
    });
    return back.size() == count + 1 ? ms : 0;
}

void BM_SideRecordsInMemory(benchmark::State& state) {
    const auto& s = setup();
    for (auto _ : state) {
        std::size_t total = 0;
        for (int i = 1; i <= count; ++i) {
            const std::string a = cad::packdrawnitem(s.items[static_cast<std::size_t>(i)]);
            const std::string b = cad::packextras(s.extras[static_cast<std::size_t>(i)]);
            total += cad::unpackdrawnitem(a).drawnformat + cad::unpackextras(b).extraline;
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_BarlistWriteRead(benchmark::State& state) {
    std::vector<datafiles::Barline> back;
    for (auto _ : state) {
        datafiles::writebarlist(setup().det, setup().lines);
        datafiles::readbarlist(name, back);
        benchmark::DoNotOptimize(back.data());
    }
}

void BM_SideFilesWriteRead(benchmark::State& state) {
    setup().fill();
    for (auto _ : state) {
        cad::saveextrasfile(setup().dee);
        cad::savecalloutsfile(setup().dec);
        cad::loadextras(setup().dee);
        cad::loadcallouts(setup().dec);
    }
    if (app::state().cad.drawnitems.size() != count + 1) state.SkipWithError("wrong record count");
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_SideRecordsInMemory)->Apply(options);
BENCHMARK(BM_BarlistWriteRead)->Apply(options);
BENCHMARK(BM_SideFilesWriteRead)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setup();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    const auto det = std::filesystem::file_size(platform::hostpath(setup().det));
    const auto side = std::filesystem::file_size(platform::hostpath(setup().dec)) +
                      std::filesystem::file_size(platform::hostpath(setup().dee));
    std::printf("side files %.1f MB, bar list %.1f MB\n", side / 1e6, det / 1e6);
    verdicts.ratio("side records packed and unpacked against the bar list written and read",
                   benchsupport::pairedratio(sidetimed, barlisttimed, 15), recordratiolimit);
    verdicts.ceiling("side files written and read", "BM_SideFilesWriteRead", sidefileslimitms);
    return verdicts.exitcode();
}
