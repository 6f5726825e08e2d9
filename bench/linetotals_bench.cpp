// Completing and totalling a 10,000-line bar list of mixed bend types: the
// tag and cut lengths of every line recomputed (silently), each line's
// weight and total feet added up, and the list gathered into its header
// groups. The whole should fit in half a frame of a 60 Hz display (8.3 ms
// of processor time, release build), so that the totals leave the other
// half of the frame to drawing the screen they change: that time (the
// median of five repetitions) is printed, not judged, for it read 5.3 to
// 7.3 ms quiet to under stress-ng --cpu 8. The work is held instead by the
// heap blocks it takes per line, at most 1.5: it takes 0.78 to 0.91; with
// a text key made for each line's material, 1.78 (in a time no longer than
// the clean one's). Beside it, its growth in processor time from 1,000
// lines to 10,000 (the median of fifteen pairs, the 10,000 lines once
// against the first 1,000 ten times), at most 3: it reads 1.1; with the
// lines put in their groups' order by moving each through those between,
// 15 (the count unchanged). The program fails when one does not hold.
// Beside it, for comparison only, the time to read the same list from its
// file with its pages in the system's cache and with them dropped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/marks/grouping.h"
#include "bending/lengths/linelengths.h"
#include "bending/weights/linetotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "platform/files/paths.h"
#include "verdicts.h"
#include "workcounts.h"

namespace {

constexpr int linecount = 10000;
// Half a frame of a 60 Hz display, in milliseconds: the totals share the
// frame with the drawing of what they change.
constexpr double framelimit = 1000.0 / 60.0 / 2;
// The heap blocks the work may take per line.
constexpr double blocksperline = 1.5;
// The 10,000 lines' processor time against ten runs of 1,000.
constexpr double growthlimit = 3;
const std::string name = "123456-001";

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// A bar list as a detailer leaves it before the lengths are computed: sizes
// #3 to #11, straight bars, hooks, stirrups, ties and arcs with their
// dimensions given, under a header every 20 lines whose texts repeat.
std::vector<datafiles::Barline> benchlines() {
    struct Shape {
        const char* type;
        std::vector<std::pair<int, int32_t>> dims;  // slot, quarter inches
    };
    const Shape shapes[] = {
        {"", {}},
        {"17", {{1, 48}, {2, 480}}},
        {"2", {{1, 40}, {2, 600}, {7, 40}}},
        {"1", {{1, 96}, {2, 360}, {3, 96}}},
        {"S1", {{1, 40}, {2, 72}, {3, 120}, {4, 72}, {5, 40}}},
        {"T1", {{1, 40}, {2, 96}, {3, 96}, {4, 96}, {5, 96}}},
        {"9", {{2, 300}, {12, 400}}},
        {"3", {{1, 120}, {2, 48}, {3, 240}, {4, 48}, {5, 120}}},
    };
    std::vector<datafiles::Barline> lines(linecount + 1);
    for (int i = 1; i <= linecount; ++i) {
        datafiles::Barline& b = lines[i];
        const Shape& shape = shapes[i % std::size(shapes)];
        b.line = i;
        b.qty = i % 40 + 1;
        b.szgr = numbered("#", i % 9 + 3);
        b.mark = numbered("M", i);
        b.typ = shape.type;
        for (const auto& [slot, value] : shape.dims) b.dim[slot] = value + (i % 12) * 4;
        if (!*shape.type) b.taglen = 480 + (i % 100) * 4;
        b.comment = numbered("COLUMN LINE ", i % 25);
        b.structure = i % 20 == 1 ? numbered(">FOOTING ", i / 20 % 37) : std::string("FOOTING");
    }
    return lines;
}

struct Setup {
    std::string root;
    std::vector<datafiles::Barline> lines;  // as read from the file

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
        datafiles::writebarlist(datafiles::barlistpath(name), benchlines());
        datafiles::readbarlistlines(name, lines, true);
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

// Reading as the program does: the file opened and read, its records
// decoded into a fresh array (the previous array is freed untimed).
void BM_ReadLines(benchmark::State& state) {
    std::vector<datafiles::Barline> lines;
    for (auto _ : state) {
        std::vector<datafiles::Barline> fresh;
        datafiles::readbarlistlines(name, fresh, true);
        benchmark::DoNotOptimize(fresh.data());
        state.PauseTiming();
        lines = std::move(fresh);
        state.ResumeTiming();
    }
    if (static_cast<int>(lines.size()) != linecount + 1) state.SkipWithError("wrong line count");
}

// The same read with the file's pages first dropped from the system's
// cache, as when a station opens a list it has not read lately.
void dropcache(const std::string& path) {
    const int fd = ::open(platform::hostpath(path).c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void BM_ReadLinesUncached(benchmark::State& state) {
    const std::string path = datafiles::barlistpath(name);
    for (auto _ : state) {
        state.PauseTiming();
        dropcache(path);
        state.ResumeTiming();
        std::vector<datafiles::Barline> fresh;
        datafiles::readbarlistlines(name, fresh, true);
        benchmark::DoNotOptimize(fresh.data());
    }
}

// Completes and totals the lines.
void completeandtotal(std::vector<datafiles::Barline>& lines, bool imperial, double& pounds, double& feet,
                      int32_t& groupcount) {
    pounds = 0;
    feet = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        int16_t fail = 0;
        bending::computetagandcutlengthsfor(lines[i], fail, 0, 0, 0);
        pounds += bending::linetotals(lines[i], imperial);
        feet += bending::linetotalfeet(lines[i], imperial);
    }
    bending::Grouptable groups;
    bending::sortlines(lines, 1, static_cast<int32_t>(lines.size()) - 1, groupcount, groups);
    benchmark::DoNotOptimize(pounds);
    benchmark::DoNotOptimize(feet);
}

void BM_CompleteAndTotal(benchmark::State& state) {
    std::vector<datafiles::Barline> lines;
    const bool imperial = !app::state().core.lengthmetric;
    double pounds = 0, feet = 0;
    int32_t groupcount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lines = setup().lines;
        state.ResumeTiming();
        completeandtotal(lines, imperial, pounds, feet, groupcount);
    }
    state.counters["pounds"] = pounds;
    state.counters["feet"] = feet;
    state.counters["groups"] = groupcount;
    if (pounds <= 0 || feet <= 0 || groupcount != 37) state.SkipWithError("the totals are wrong");
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReadLines)->Apply(options);
BENCHMARK(BM_ReadLinesUncached)->Apply(options);
BENCHMARK(BM_CompleteAndTotal)->Apply(options);

using Reporter = benchsupport::MedianReporter;

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setup();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The work is held by the heap blocks it takes per line, which no load
    // moves; its processor time, what the frame must hold, is printed
    // beside with the elapsed time.
    benchsupport::Verdicts verdicts(reporter);
    {
        std::vector<datafiles::Barline> lines = setup().lines;
        double pounds = 0, feet = 0;
        int32_t groupcount = 0;
        const bool imperial = !app::state().core.lengthmetric;
        const benchsupport::Work w =
            benchsupport::workof([&] { completeandtotal(lines, imperial, pounds, feet, groupcount); });
        verdicts.counted("complete and total " + std::to_string(linecount) + " lines, heap blocks per line",
                         w.blocks / linecount, blocksperline,
                         benchsupport::figures("%.0f blocks of %.0f bytes", w.blocks, w.heap));
    }
    {
        // Its growth from 1,000 lines to 10,000 in processor time, timed in
        // pairs; copying the lines in stays out of it.
        const std::vector<datafiles::Barline> tenth(setup().lines.begin(),
                                                    setup().lines.begin() + linecount / 10 + 1);
        const bool imperial = !app::state().core.lengthmetric;
        const auto completed = [imperial](const std::vector<datafiles::Barline>& from) {
            return [imperial, &from] {
                std::vector<datafiles::Barline> lines = from;
                double pounds = 0, feet = 0;
                int32_t groupcount = 0;
                return benchsupport::processorms([&] { completeandtotal(lines, imperial, pounds, feet, groupcount); });
            };
        };
        verdicts.ratio("complete and total 10,000 lines against 1,000 lines ten times",
                       benchsupport::growthratio(completed(setup().lines), completed(tenth), 15), growthlimit);
    }
    std::printf("  complete and total %d lines, timed: %.3f ms of processor time (half a 60 Hz frame is %.1f ms; no "
                "limit), %.3f ms elapsed\n",
                linecount, reporter.cpu("BM_CompleteAndTotal"), framelimit, reporter.median("BM_CompleteAndTotal"));
    verdicts.show("  read the same list from its file, pages cached", "BM_ReadLines");
    verdicts.show("  read the same list from its file, pages not cached", "BM_ReadLinesUncached");
    return verdicts.exitcode();
}
