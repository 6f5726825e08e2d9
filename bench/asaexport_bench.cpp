// The ASA export of a 10,000-line bar list (straight and bent lines, every
// mark different, no function lines), its questions answered by script,
// and of a 1,000-line list of the same kind; reading the large list with
// readbarlist and writing the finished file's bytes with the whole-file
// writer is printed beside them. In processor time (medians of five
// interleaved repetitions) the large export must stay within 100 ms, the
// time a user waits after the last answer before the program feels slow,
// and its cost per line within the small export's: each line is converted
// once (within twice the small export's per line), and work that grew with
// the list's square would show ten times. The
// program fails when it is not or was not measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/units/barsizes.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "exchange/asabarlist.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"
#include "interleaved.h"
#include "verdicts.h"
#include "quietui.h"

namespace {

const std::string name = "123456-001";
const std::string shortname = "123456-002";

// Every question answered as a user who wants the file would: no comments,
// no reference, all lines, replace the file, no note.
class Answers : public benchsupport::QuietUI {
public:
    int msgbox(const std::string& prompt, int, const std::string&) override {
        return prompt.find("Replace existing file?") != std::string::npos ? platform::vbYes : platform::vbNo;
    }
    std::string inputbox(const std::string&, const std::string&, const std::string&) override { return ""; }
    void showmodal(platform::Form&) override {}
    int screenwidth() override { return 19200; }
    int screenheight() override { return 14400; }
    int textwidth(const std::string& text, const std::string&, double, bool) override {
        return static_cast<int>(text.size()) * 120;
    }
    int textheight(const std::string&, const std::string&, double, bool) override { return 240; }
};

struct Setup {
    std::string root, path, shortpath, asafile, bytes;
    Answers answers;

    Setup() {
        root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(root.data())) std::abort();
        platform::setroot(root);
        std::filesystem::create_directories(root + "/B/ZORVA97/DATA/BARLISTS");
        platform::setui(&answers);
        auto& s = app::state();
        s.settings.datadrive = "B:";
        s.settings.opt386 = "B:\\asafiles";
        s.core.currentjob.Jobnumber = "123456";
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        s.core.currentrelease.Releasenumber = name;
        path = datafiles::barlistpath(name);
        shortpath = datafiles::barlistpath(shortname);
        std::vector<datafiles::Barline> lines(1);
        for (int32_t i = 1; i <= 10000; ++i) {
            datafiles::Barline line;
            line.qty = 1 + i % 40;
            line.szgr = i % 2 ? "#5" : "#8";
            line.mark = "M" + std::to_string(i);
            line.taglen = 480 + i % 500;
            if (i % 3 == 0) {
                line.typ = "17";
                line.dim[1] = 48;
                line.dim[2] = 300 + i % 100;
                line.dim[3] = 48;
            }
            lines.push_back(line);
        }
        datafiles::writebarlist(path, lines, true);
        lines.resize(1001);
        datafiles::writebarlist(shortpath, lines, true);
        asafile = root + "/B/asafiles/L01.ABC";
        export1();
        bytes = platform::readwholefile("B:\\asafiles\\L01.ABC");
    }
    bool export1(bool small = false) {
        auto& core = app::state().core;
        return exchange::createasabarlist(small ? shortpath : path, "L01.ABC", "123456", "1", "AB", core.currentjob,
                                          core.currentrelease);
    }
    ~Setup() {
        platform::setui(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_Export(benchmark::State& state) {
    for (auto _ : state)
        if (!setup().export1()) state.SkipWithError("the file was not written");
}

void BM_ExportShort(benchmark::State& state) {
    for (auto _ : state)
        if (!setup().export1(true)) state.SkipWithError("the file was not written");
}

void BM_ReadAndWrite(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<datafiles::Barline> lines;
        datafiles::readbarlist(setup().path, lines);
        platform::writewholefile("B:\\asafiles\\COPY.ABC", setup().bytes);
        benchmark::DoNotOptimize(lines.data());
    }
}

void options(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Export)->Apply(options);
BENCHMARK(BM_ExportShort)->Apply(options);
BENCHMARK(BM_ReadAndWrite)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, &argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setup();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    // Quiet, 16:50: 5.2 ms for the 10,000 lines (reading and writing 1.06 ms).
    verdicts.ceiling("asa export of 10,000 lines", "BM_Export", 100);
    // Linear work reads about 1 (0.99-1.05 quiet): since a totals pass looks
    // each size up once, the small export's fixed costs no longer outweigh
    // its lines, as they did when it read 0.35 to 0.6. With each mark looked
    // for among all the marks before it the ratio grows with the list, some
    // nine times that (and 100 ms for the large list).
    verdicts.ratio("asa export per line against the 1,000-line export's", reporter.cpu("BM_Export") / 10,
                   reporter.cpu("BM_ExportShort"), 2);
    verdicts.show("reading and writing the list", "BM_ReadAndWrite");
    return verdicts.exitcode();
}
