// Sorting a bar list for a printout with the accumulation of identical
// lines: lists of 1,000, 10,000 and 50,000 lines of sizes #3 to #11,
// straight and bent, with marks, lengths and runs of identical lines,
// sorted by the default options (mode 98 as they stand after a reset) and
// by the printout preset (mode 99: bent bars first, by mark). Sorting
// 10,000 lines must fit one 60 Hz frame (16.7 ms): the medians of five
// repetitions in processor time (the sort is single-threaded, so a busy
// machine does not count against it; the repetitions of all sizes are
// interleaved, so that the sizes compared meet the same load), release
// build. On the 8-thread 2 GHz Xeon (KVM) it reads 8.2 to 12.2 ms in
// either mode, quiet, under stress-ng --cpu 8 and beside stress-ng --vm 4
// --vm-bytes 1G, and 12.5 ms at worst, under --cpu 8 with four compilers
// running beside it. Before the first pass's keys were read from the
// lines' fields where they lie (no texts made) and reused for the second
// pass, and the lines merged were compared field by field in place, it
// read 12.2 to 18.7 ms in the same conditions.
//
// The growth is judged in the comparisons of keys the sort makes per line
// (every order the sort uses counts its calls), at 50,000 lines against
// 1,000: a count that is the same on a quiet machine, a busy one and any
// other. A sort's n log n comparisons make it log 50,000 / log 1,000 =
// 1.57 times at most, the bound. The sort reads 0.26 in both modes (9.01
// against 34.95 comparisons per line in mode 98, 7.84 against 30.30 in
// mode 99): past a few passes the Shell sort of a long list places its
// keys by counting, which compares none. An extra pass over about root n
// neighbours for each line (each key compared with the sqrt(n) keys before
// it once the Shell sort is done) reads 4.4 and 4.6 and fails; in time it
// read only 1.76 against the 1.78 that time allowed, as a clean busy run
// does, which is why time is no longer judged. The time per line (the
// median of 31 pairs, each a 50,000-line sort and fifty 1,000-line ones)
// is printed beside it for information. Where the kernel gives the
// processor's instruction counter, the growth per line in instructions is
// held to 1.6 as well. The program fails when a bound does not hold or was
// not measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "printing/core/barlistsort.h"
#include "instructions.h"
#include "interleaved.h"
#include "verdicts.h"

namespace {

constexpr double framems = 1000.0 / 60;
// Comparisons per line at 50,000 lines against those at 1,000.
constexpr double limitcompared = 1.57;
// In instructions (where the kernel gives the counter): n log n makes 1.57
// at most, the next worse growths 1.79 and more.
constexpr double limitcounted = 1.6;
constexpr int sizes[] = {1000, 10000, 50000};

// The largest prime at most v, at least 2.
int primeatmost(int v) {
    for (; v > 2; --v) {
        bool prime = true;
        for (int d = 2; d * d <= v && prime; ++d) prime = v % d != 0;
        if (prime) return v;
    }
    return 2;
}

// Every fourth line repeats the one before it (a run of identical lines to
// merge); the rest mix sizes, bend types, marks and lengths. Marks and
// lengths are drawn from ranges that grow with the list (about one mark
// for 25 lines and one length for 33), so that lists of every size hold
// the same share of lines the orders tie: the 50,000-line list draws from
// 997 marks and 1,500 lengths.
std::vector<datafiles::Barline> benchlines(int count) {
    const char* types[] = {"", "17", "", "2", "", "T1", "", "3"};
    const int marks = primeatmost(count / 50), lengths = std::max(1, 3 * count / 100);
    std::vector<datafiles::Barline> lines(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        datafiles::Barline& b = lines[static_cast<std::size_t>(i)];
        if (i % 4 == 0) {
            b = lines[static_cast<std::size_t>(i) - 1];
            continue;
        }
        const int k = static_cast<int>((static_cast<long long>(i) * 7919) % count);  // scattered, not pre-sorted
        b.qty = k % 40 + 1;
        b.szgr = "#" + std::to_string(k % 9 + 3);
        b.typ = types[k % 8];
        b.mark = (k % 3 == 0 ? "B" : "A") + std::to_string(k % marks);
        b.taglen = 96 + (k * 13) % lengths;
        if (*types[k % 8]) {
            b.dim[1] = 40 + k % 12 * 4;
            b.dim[2] = b.taglen;
        }
    }
    return lines;
}

struct Setup {
    std::map<int, std::vector<datafiles::Barline>> lists;
    Setup() {
        for (int n : sizes) lists[n] = benchlines(n);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The program's state for a sort: an imperial job with the default
// materials and the sort options reset.
void resetoptions() {
    app::resetstate();
    auto& s = app::state();
    s.core.currentjob.szish = "I";
    s.core.currentjob.lenim = "I";
    app::setunitmodes();
    s.core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
}

void sortlist(benchmark::State& state, int count, int16_t givenmode) {
    resetoptions();
    std::vector<datafiles::Barline> lines;
    for (auto _ : state) {
        state.PauseTiming();
        lines = setup().lists[count];
        state.ResumeTiming();
        int16_t mode = givenmode;
        printing::sortbarlist(lines, mode);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines out"] = static_cast<double>(lines.size() - 1);
    // Runs merged: fewer lines than given.
    if (lines.size() < 2 || static_cast<int>(lines.size()) - 1 >= count) state.SkipWithError("nothing was merged");
}

std::string benchname(int16_t mode, int count) { return "Sort/mode" + std::to_string(mode) + "/" + std::to_string(count); }

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, &argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setup();
    for (int16_t mode : {98, 99})
        for (int n : sizes)
            benchmark::RegisterBenchmark(benchname(mode, n).c_str(),
                                         [n, mode](benchmark::State& s) { sortlist(s, n, mode); })
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    for (int16_t mode : {98, 99}) {
        const std::string m = "mode " + std::to_string(mode);
        verdicts.ceiling(m + ": 10,000 lines (one 60 Hz frame)", benchname(mode, 10000), framems);
        resetoptions();
        std::vector<datafiles::Barline> lines;
        // The growth is judged in the sort's comparisons per line, which no
        // load or machine moves: the same figures on every run.
        const auto compared = [&](int count) {
            lines = setup().lists[count];
            int16_t given = mode;
            const int64_t before = printing::sortcomparisons();
            printing::sortbarlist(lines, given);
            return static_cast<double>(printing::sortcomparisons() - before) / count;
        };
        const double largeper = compared(50000), smallper = compared(1000);
        const bool measured = largeper > 0 && smallper > 0;
        const double growth = measured ? largeper / smallper : 0;
        const bool within = measured && growth <= limitcompared;
        std::printf("%s: 50,000 lines against 1,000 lines in comparisons per line: %.2f against %.2f, %.3f "
                    "(limit %g)%s\n",
                    m.c_str(), largeper, smallper, growth, limitcompared, within ? "" : "  TOO SLOW");
        if (!within) verdicts.fail(m + ": the growth in comparisons");
        // Where the processor's instruction counter can be read, the
        // growth of all the sort's work is counted in instructions too.
        benchsupport::Instructions counter;
        const auto counted = [&](int count, int times) {
            double n = 0;
            for (int t = 0; t < times && n >= 0; ++t) {
                lines = setup().lists[count];
                int16_t given = mode;
                const double once = counter.count([&] { printing::sortbarlist(lines, given); });
                n = once < 0 ? -1 : n + once;
            }
            return n;
        };
        const double large = counted(50000, 1), small = counted(1000, 50);
        if (large > 0 && small > 0) {
            const double grown = large / small;
            const bool held = grown <= limitcounted;
            std::printf("%s: 50,000 lines against 50 x 1,000 lines in instructions: %.0f against %.0f, %.3f "
                        "(limit %g)%s\n",
                        m.c_str(), large, small, grown, limitcounted, held ? "" : "  TOO SLOW");
            if (!held) verdicts.fail(m + ": the growth in instructions");
        }
        // The time per line, a 50,000-line sort against fifty 1,000-line
        // ones in pairs, copying the lists in left out: shown, not judged.
        auto sorts = [&lines, mode](int count, int times) {
            return [&lines, count, times, mode] {
                double ms = 0;
                for (int t = 0; t < times; ++t) {
                    lines = setup().lists[count];
                    int16_t given = mode;
                    ms += benchsupport::processorms([&] { printing::sortbarlist(lines, given); });
                }
                return ms;
            };
        };
        const benchsupport::Pairedtimes timed = benchsupport::pairedratio(sorts(50000, 1), sorts(1000, 50), 31);
        std::printf("%s: 50,000 lines against 50 x 1,000 lines: %.3f ms against %.3f ms of processor time, %.2f as "
                    "the median of pairs (no limit)\n",
                    m.c_str(), timed.work, timed.base, timed.ratio);
    }
    return verdicts.exitcode();
}
