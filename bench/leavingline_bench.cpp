// Leaving a line of a long bar list on the detailing screen's grid model (no
// window): line 9,990 of a 10,000-line list is left with its call number
// missing, so the checks take the highest call number in use, run the next-
// mark check over the whole list and validate the line; nothing is asked and
// no timed refresh is due. It must fit in one 60 Hz frame (16.7 ms of
// processor time, median of five repetitions), and cost at most 2.2 times
// reading the same list from its file (the median of fifteen pairs, each
// timed side by side): the checks take 1.1 to 1.5 times the reading, busy or
// under stress-ng --cpu 8, and 3.1 times when the next-mark check compares
// every marked line of the list in full, not only those of the line's size,
// which stays far inside the frame. The program fails when it is over a
// limit, not measured, or when anything was asked.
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
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"
#include "verdicts.h"
#include "quietui.h"

namespace {

constexpr int rows = 50;
constexpr int linecount = 10000;
constexpr int leaving = 9990;
constexpr double framelimit = 16.7;  // milliseconds
constexpr double readratiolimit = 2.2;
const char* const name = "123456-BENCH";

// Every line a different bar (no identical lines under other marks), each
// mark beginning with its bar size.
std::vector<datafiles::Barline> benchlines(int count) {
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
        const int size = i % 9 + 3;
        b.qty = 1 + i % 40;
        b.szgr = "#" + std::to_string(size);
        b.mark = std::to_string(size) + "-" + std::to_string(i);
        b.taglen = 480 + i % 2000;  // with the size, a different bar on every line
        b.cutlen = b.taglen;
        b.callno = static_cast<int16_t>(1 + i / 10);
        b.comment = "COLUMN LINE " + std::to_string(i % 25);
    }
    return lines;
}

// Counts the questions; every other call is the quiet user's.
class CountingUI : public benchsupport::QuietUI {
public:
    int asked = 0;
    std::string lastasked;
    int msgbox(const std::string& prompt, int style, const std::string&) override {
        ++asked;
        lastasked = prompt;
        return platform::msgboxdefault(style);
    }
    std::string inputbox(const std::string& prompt, const std::string&, const std::string& defaulttext) override {
        ++asked;
        lastasked = prompt;
        return defaulttext;
    }
    void showmodal(platform::Form&) override { ++asked; }
    int screenwidth() override { return 1024 * 15; }
    int screenheight() override { return 768 * 15; }
    int textwidth(const std::string& text, const std::string&, double, bool) override {
        return static_cast<int>(text.size()) * 100;
    }
    int textheight(const std::string&, const std::string&, double, bool) override { return 200; }
};

CountingUI countingui;

struct Setup {
    std::string root;
    std::unique_ptr<detailing::CADfrmBarlst> screen;

    Setup() {
        platform::setui(&countingui);
        root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(root.data())) std::abort();
        platform::setroot(root);
        std::filesystem::create_directories(root + "/B/ZORVA97/DATA/BARLISTS");
        auto& s = app::state();
        s.settings.datadrive = "B:";
        s.settings.markstartswithsize = true;
        s.settings.opt186 = true;
        s.core.cadedition = true;
        s.core.currentjob.Jobnumber = "123456";
        s.core.currentrelease.Releasenumber = name;
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        s.cad.mainpagesize = rows;
        datafiles::writebarlist(datafiles::barlistpath(name), benchlines(linecount));
        screen = std::make_unique<detailing::CADfrmBarlst>();
        screen->setupgrid();
        datafiles::readbarlist(name, screen->barlist());
        int32_t last = linecount;
        screen->resetarraytotallines(last);
        screen->renumberlines();
        screen->showpageforline(leaving);
        screen->lastweightrefresh = 1e12;  // no timed refresh is due
    }
    ~Setup() {
        screen.reset();
        platform::setui(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_LeaveLine(benchmark::State& state) {
    detailing::CADfrmBarlst& screen = *setup().screen;
    auto& line = screen.barlist()[leaving];
    const int16_t highest = screen.barlist()[linecount].callno;
    for (auto _ : state) {
        state.PauseTiming();
        line.callno = 0;
        state.ResumeTiming();
        screen.Leavingline(leaving);
        if (line.callno != highest + 1) state.SkipWithError("the line took no new call number");
    }
    if (countingui.asked != 0) {
        std::printf("asked: %s\n", countingui.lastasked.c_str());
        state.SkipWithError("the checks asked a question");
    }
}

void BM_ReadList(benchmark::State& state) {
    std::vector<datafiles::Barline> lines;
    for (auto _ : state) {
        datafiles::readbarlist(name, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    if (static_cast<int>(lines.size()) != linecount + 1) state.SkipWithError("wrong line count");
}

// Processor milliseconds of leaving the line once, 0 when it took no new
// call number.
double leftonce() {
    detailing::CADfrmBarlst& screen = *setup().screen;
    auto& line = screen.barlist()[leaving];
    const int16_t highest = screen.barlist()[linecount].callno;
    line.callno = 0;
    const double ms = benchsupport::processorms([&] { screen.Leavingline(leaving); });
    return line.callno == highest + 1 ? ms : 0;
}

// Processor milliseconds of reading the list once, 0 when a line is missing;
// the lines' memory is kept from read to read, as BM_ReadList keeps it.
double readonce() {
    static std::vector<datafiles::Barline> lines;
    const double ms = benchsupport::processorms([&] { datafiles::readbarlist(name, lines); });
    return static_cast<int>(lines.size()) == linecount + 1 ? ms : 0;
}

BENCHMARK(BM_LeaveLine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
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
    verdicts.ceiling("line " + std::to_string(leaving) + " of " + std::to_string(linecount) +
                         " left (call number, next-mark check, validation; one 60 Hz frame)",
                     "BM_LeaveLine", framelimit);
    verdicts.show("reading the " + std::to_string(linecount) + "-line list from its file", "BM_ReadList");
    verdicts.ratio("the line left against the list read", benchsupport::pairedratio(leftonce, readonce, 15),
                   readratiolimit);
    if (countingui.asked != 0) verdicts.fail("the checks asked: " + countingui.lastasked);
    return verdicts.exitcode();
}
