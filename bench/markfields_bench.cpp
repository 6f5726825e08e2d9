// Renumbering the marks of generated lines before they join the bar list:
// 5,000 generated lines against a bar list of 15,000 lines holding some
// 3,000 distinct marks, about 200 generated marks held by a different bar;
// and the same a tenth as large (500 against 1,500). In processor time
// (medians of five interleaved repetitions) the large call must stay within
// 100 ms, which a user notices when a function line is merged, and within
// 30 times the small one (the median of fifteen pairs, each timed side by
// side): every mark is looked up, not compared with every line. The large
// call's tables outgrow the processor's caches, so it costs 10 times the
// small one on a quiet machine and up to 14 under stress-ng --cpu 8;
// comparing every generated line with the whole bar list costs 110 times.
// The program fails when it is not or was not measured.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "interleaved.h"
#include "tools/fields/markfields.h"
#include "verdicts.h"

namespace {

using datafiles::Barline;

Barline bar(const std::string& mark, int32_t taglen, const char* size) {
    Barline line;
    line.mark = mark;
    line.szgr = size;
    line.taglen = taglen;
    line.qty = 2;
    line.typ = "17";
    line.dim[1] = taglen / 2;
    line.dim[2] = taglen / 2;
    return line;
}

// The lines of one call, scale 10 the large one and 1 the small one.
struct Call {
    std::vector<Barline> barlist, generated;
    explicit Call(int scale) {
        const int32_t marks = 300 * scale;
        barlist.assign(1, Barline{});
        // Five lines a mark: the same bar in different quantities and notes.
        for (int32_t i = 1; i <= 1500 * scale; ++i) {
            const int32_t m = i % marks;
            Barline line = bar("B" + std::to_string(100 + m), 480 + m, "#5");
            line.qty = i % 7 + 1;
            line.comment = i % 2 ? "north wall" : "south wall";
            barlist.push_back(line);
        }
        generated.assign(1, Barline{});
        for (int32_t i = 1; i <= 500 * scale; ++i) {
            // One in 25 takes a mark of the bar list for a different bar.
            const bool conflicting = i % 25 == 0;
            const std::string mark = conflicting ? "B" + std::to_string(100 + i % marks)
                                                 : "G" + std::to_string(100000 + i);
            generated.push_back(bar(mark, conflicting ? 9000 + i : 480 + i % marks, "#6"));
        }
    }
};

Call& large() {
    static Call c{10};
    return c;
}
Call& small() {
    static Call c{1};
    return c;
}

// The processor time of one call, its copy of the generated lines untimed.
double renumbered(const Call& c) {
    std::vector<Barline> generated = c.generated;
    const double ms = benchsupport::processorms([&] { tools::copymarkfields(c.barlist, generated); });
    if (generated[25].mark.text() == c.generated[25].mark.text()) return 0;
    return ms;
}

void renumber(benchmark::State& state, const Call& c) {
    // One copy reused, so that neither taking nor freeing its memory is timed.
    std::vector<Barline> generated = c.generated;
    for (auto _ : state) {
        state.PauseTiming();
        generated = c.generated;
        state.ResumeTiming();
        tools::copymarkfields(c.barlist, generated);
        if (generated[25].mark.text() == c.generated[25].mark.text()) state.SkipWithError("a conflict was missed");
        benchmark::DoNotOptimize(generated.data());
    }
}

void BM_Markfields(benchmark::State& state) { renumber(state, large()); }
void BM_MarkfieldsSmall(benchmark::State& state) { renumber(state, small()); }

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Markfields)->Apply(options);
BENCHMARK(BM_MarkfieldsSmall)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, &argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    app::state().core.sizeimperial = true;
    app::state().core.lengthimperial = true;
    large();
    small();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    verdicts.ceiling("mark renumbering", "BM_Markfields", 100);
    verdicts.ratio("mark renumbering against a tenth of it",
                   benchsupport::pairedratio([] { return renumbered(large()); }, [] { return renumbered(small()); }, 15),
                   30);
    return verdicts.exitcode();
}
