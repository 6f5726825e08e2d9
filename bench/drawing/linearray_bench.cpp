// Inserting and deleting lines of a long bar list on the detailing screen's
// grid model (no window): 1,000 work lines inserted at line 1 of a
// 10,000-line list, and the same 1,000 lines deleted again, each renumbering
// the list and redrawing the page of 50 rows shown. Each must fit in one 60
// Hz frame (16.7 ms of processor time, medians of five repetitions): 3.9 to
// 6.3 ms for the insert and 3.1 to 5.6 ms for the delete, quiet, beside
// eight processor-bound programs and beside four writing 1 GB each (9.7 to
// 14 ms and 7.4 to 12.8 ms while the running weight looked every line's
// size up in the material table). Beside each, the material-table entries
// the step compares, per line of the list, are held to 1: the running
// weight asks about each size/grade and bend type once (411 entries for the
// 9 sizes of 11,000 lines, 0.04 a line, where a search per line compared
// 14.3), a count that no load moves. The time to read the same list from
// its file in the same run is printed beside them. The program fails when
// a bound is missed or not measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/paths.h"
#include "verdicts.h"

namespace {

constexpr int rows = 50;
constexpr int linecount = 10000;
constexpr int worklines = 1000;
constexpr double framelimit = 16.7;  // milliseconds
constexpr double comparedlimit = 1;
const char* const name = "123456-BENCH";

std::vector<datafiles::Barline> benchlines(int count, int qtybase) {
    std::vector<datafiles::Barline> lines(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        datafiles::Barline& b = lines[static_cast<std::size_t>(i)];
        b.line = i;
        b.req = 1;
        b.times = 1;
        if (i % 20 == 1) {
            b.code = "C";
            b.commentexpanded = "FOOTINGS F" + std::to_string(i / 20);
            continue;
        }
        b.qty = qtybase + i % 40;
        b.szgr = "#" + std::to_string(i % 9 + 3);
        b.mark = "M" + std::to_string(i);
        b.taglen = 480 + (i % 100) * 4;
        b.cutlen = b.taglen - 8;
        if (i % 3 == 0) {
            b.typ = "17";
            b.dim[2] = 72;
            b.dim[3] = 300;
            b.taglenentered = -1;
        }
        b.comment = "COLUMN LINE " + std::to_string(i % 25);
    }
    return lines;
}

struct Setup {
    std::string root;
    std::unique_ptr<detailing::CADfrmBarlst> screen;
    std::vector<datafiles::Barline> work = benchlines(worklines, 100);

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
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        s.cad.mainpagesize = rows;
        datafiles::writebarlist(datafiles::barlistpath(name), benchlines(linecount, 1));
        screen = std::make_unique<detailing::CADfrmBarlst>();
        screen->setupgrid();
        datafiles::readbarlist(name, screen->barlist());
        int32_t last = linecount;
        screen->resetarraytotallines(last);
        screen->renumberlines();
        screen->showpageforline(1);
    }
    ~Setup() {
        screen.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Each timed step: the operation, its renumbering and the page redrawn.
void insertlines(detailing::CADfrmBarlst& screen) {
    screen.dwork = setup().work;
    screen.insertarraylines(1);
    screen.showpageforline(1);
}

void deletelines(detailing::CADfrmBarlst& screen) { screen.deletearraylines(1, worklines); }

bool listrestored(const detailing::CADfrmBarlst& screen) {
    const auto& lines = const_cast<detailing::CADfrmBarlst&>(screen).barlist();
    return static_cast<int>(lines.size()) == linecount + 1 && lines[2].qty == 3 && lines[linecount].line == linecount;
}

void BM_InsertLines(benchmark::State& state) {
    detailing::CADfrmBarlst& screen = *setup().screen;
    for (auto _ : state) {
        insertlines(screen);
        state.PauseTiming();
        if (screen.barlist()[worklines + 2].qty != 3) state.SkipWithError("the lines were not inserted");
        deletelines(screen);
        state.ResumeTiming();
    }
    if (!listrestored(screen)) state.SkipWithError("the list was not restored");
}

void BM_DeleteLines(benchmark::State& state) {
    detailing::CADfrmBarlst& screen = *setup().screen;
    for (auto _ : state) {
        state.PauseTiming();
        insertlines(screen);
        state.ResumeTiming();
        deletelines(screen);
    }
    if (!listrestored(screen)) state.SkipWithError("the lines were not deleted");
}

void BM_ReadList(benchmark::State& state) {
    std::vector<datafiles::Barline> lines;
    for (auto _ : state) {
        datafiles::readbarlist(name, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    if (static_cast<int>(lines.size()) != linecount + 1) state.SkipWithError("wrong line count");
}

// The material-table entries one insert and one delete compare, and the
// lines of the list each totals afterwards; the list is left as it was.
struct Compared {
    double inserted = -1, deleted = -1;
};

Compared entriescompared() {
    detailing::CADfrmBarlst& screen = *setup().screen;
    const auto before = app::materialentriescompared();
    insertlines(screen);
    const auto inserted = app::materialentriescompared();
    deletelines(screen);
    const auto deleted = app::materialentriescompared();
    if (!listrestored(screen)) return {};
    return {static_cast<double>(inserted - before), static_cast<double>(deleted - inserted)};
}

void judgecompared(benchsupport::Verdicts& verdicts, const std::string& what, double compared, int lines) {
    verdicts.counted(what + "'s material-table entries compared per line of the list", compared / lines,
                     comparedlimit,
                     benchsupport::figures("%.0f entries for the totals of %d lines and the page", compared, lines));
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_InsertLines)->Apply(options);
BENCHMARK(BM_DeleteLines)->Apply(options);
BENCHMARK(BM_ReadList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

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
    const Compared compared = entriescompared();
    verdicts.ceiling(std::to_string(worklines) + " lines inserted at line 1 of " + std::to_string(linecount) +
                         ", renumbered and the page redrawn (one 60 Hz frame)",
                     "BM_InsertLines", framelimit);
    judgecompared(verdicts, "  the insert", compared.inserted, linecount + worklines);
    verdicts.ceiling("the same " + std::to_string(worklines) + " lines deleted, renumbered and the page redrawn",
                     "BM_DeleteLines", framelimit);
    judgecompared(verdicts, "  the delete", compared.deleted, linecount);
    verdicts.show("reading the " + std::to_string(linecount) + "-line list from its file", "BM_ReadList");
    return verdicts.exitcode();
}
