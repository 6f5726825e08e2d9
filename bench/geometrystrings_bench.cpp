// Bend geometry strings of a 10,000-line bar list of straight bars, coupler
// bodies and ends, hooks, two-bend, P and RL bars, S28 and S29 stirrups and
// the types handed to the special-types table, beside the bending sequences
// of the same bars. The drawing and the bending data ask one string a bar,
// so the strings may take at most twice the sequences' time (processor
// time, the median of fifteen pairs, each side timed right after the other,
// release build); the program fails when they take longer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "bending/sequences/bendsequence.h"
#include "bending/dimensions/dimletters.h"
#include "geometry/geometrystrings.h"
#include "verdicts.h"

namespace {

constexpr int linecount = 10000;
// 1.1 to 1.25 in pairs, quiet or under a full load of other programs, where
// lone medians gave 1.8 on a busy machine; 3.3 when the rules' index is
// built again for every bar.
constexpr double ratiolimit = 2.0;

using geometry::Dimtextform;
using geometry::Shapefields;

std::vector<Shapefields> benchbars() {
    struct Shape {
        const char* type;
        std::vector<std::pair<char, int32_t>> dims;  // quarter inches
    };
    const Shape shapes[] = {
        {"STR", {{'A', 960}}},
        {"STR", {{'A', 480}, {'B', 240}}},
        {"C", {{'C', 48}, {'D', 480}}},
        {"DA", {{'D', 600}, {'E', 48}}},
        {"1", {{'A', 96}, {'B', 360}, {'G', 96}}},
        {"2", {{'A', 40}, {'B', 600}, {'G', 40}}},
        {"8", {{'A', 40}, {'B', 600}, {'G', 40}}},
        {"17", {{'B', 48}, {'C', 480}, {'D', 48}}},
        {"18", {{'A', 48}, {'B', 480}, {'C', 48}}},
        {"T9", {{'A', 24}, {'B', 96}, {'G', 24}}},
        {"P", {{'B', 48}, {'C', 96}, {'D', 192}, {'H', 48}}},
        {"RLY", {{'A', 24}, {'B', 48}, {'C', 96}, {'D', 48}, {'E', 24}, {'H', 24}}},
        {"S29", {{'A', 12}, {'B', 48}, {'C', 96}, {'D', 96}, {'E', 48}, {'G', 12}, {'H', 24}, {'R', 12}}},
        {"E", {{'B', 480}, {'C', 48}}},
        {"M", {{'A', 48}, {'B', 480}, {'G', 48}}},
        {"42", {{'B', 48}, {'C', 96}, {'D', 96}, {'E', 96}, {'F', 48}}},
        {"TR1", {{'B', 48}, {'C', 96}, {'D', 40}, {'E', 60}, {'H', 24}}},
        {"T62", {{'A', 24}, {'B', 96}, {'C', 96}, {'D', 480}, {'O', 48}, {'H', 24}, {'R', 124}}},
        {"2", {{'A', 40}, {'B', 600}, {'G', 40}}},
        {"17", {{'B', 48}, {'C', 480}, {'D', 48}}},
    };
    std::vector<Shapefields> bars(linecount);
    for (int i = 0; i < linecount; ++i) {
        const Shape& shape = shapes[static_cast<std::size_t>(i) % std::size(shapes)];
        Shapefields& fields = bars[static_cast<std::size_t>(i)];
        fields.field(3) = "#" + std::to_string(i % 9 + 3);
        fields.field(Shapefields::typefield) = shape.type;
        for (const auto& [letter, value] : shape.dims)
            fields.field(bending::dimletterfield(std::string(1, letter))) = app::lengthtoshapetext(value + (i % 12) * 4);
        // Every tenth bar has an end leg held for a field bend.
        if (i % 10 == 0 && !shape.dims.empty())
            fields.field(bending::dimletterfield(std::string(1, shape.dims.front().first))) += "FB";
    }
    return bars;
}

std::vector<Shapefields>& bars() {
    static std::vector<Shapefields> b = benchbars();
    return b;
}

// The characters of every bar's geometry string.
std::size_t geometrystrings() {
    const geometry::Geometryoptions options = geometry::currentgeometryoptions();
    std::size_t characters = 0;
    for (Shapefields& fields : bars()) {
        double straight = 0;
        characters += geometry::bargeometrystring(fields, straight, 1, Dimtextform::feetinches, options).size();
    }
    benchmark::DoNotOptimize(characters);
    return characters;
}

// The characters of every bar's bending sequence.
std::size_t bendingsequences() {
    std::size_t characters = 0;
    for (Shapefields& fields : bars()) {
        double value = 0;
        characters += bending::buildbendsequence(fields, value, 5, 1, Dimtextform::feetinches).size();
    }
    benchmark::DoNotOptimize(characters);
    return characters;
}

void BM_GeometryStrings(benchmark::State& state) {
    std::size_t characters = 0;
    for (auto _ : state) characters = geometrystrings();
    state.counters["characters"] = static_cast<double>(characters);
    if (characters < 10u * linecount) state.SkipWithError("too few legs");
}

void BM_BendingSequences(benchmark::State& state) {
    std::size_t characters = 0;
    for (auto _ : state) characters = bendingsequences();
    state.counters["characters"] = static_cast<double>(characters);
    if (characters < 10u * linecount) state.SkipWithError("too few legs");
}

// Processor milliseconds of the work done that many times.
std::function<double()> repeated(std::function<void()> work, int times) {
    return [work, times] {
        return benchsupport::processorms([&] {
            for (int i = 0; i < times; ++i) work();
        });
    };
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_GeometryStrings)->Apply(options);
BENCHMARK(BM_BendingSequences)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    app::state().core.currentjob.szish = "I";
    bars();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    // The ratio is timed in pairs, each side repeated to some 15 ms.
    const benchsupport::Pairedtimes paired =
        benchsupport::pairedratio(repeated(geometrystrings, 3), repeated(bendingsequences, 3), 15);
    verdicts.ratio("geometry strings against the bending sequences", paired, ratiolimit);
    return verdicts.exitcode();
}
