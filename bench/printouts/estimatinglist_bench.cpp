// The weight summary of a large estimate on the page model: a material table
// of 300 materials (rebar, mesh, accessories, labor) with totals in coating
// categories 1 to 6, about 1,500 rows on 50 pages, printed without preview.
// The baseline, in the same run, replays the finished document on a fresh
// one: its texts through estlisttextat, its boxes and lines through the
// surface. The printout must take at most twice the baseline (processor
// time, the median of fifteen pairs, each side five runs timed right after
// the other) and under 1 second (the median of five runs), and both must
// print; the program fails when either does not hold.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/state/exchangestate.h"
#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/settings/settings.h"
#include "exchange/estimatinglist.h"
#include "exchange/estimatingprint.h"
#include "platform/files/clock.h"
#include "platform/printing/fontmetrics.h"
#include "platform/forms/forms.h"
#include "platform/files/paths.h"
#include "platform/printing/printer.h"
#include "platform/printing/printsystem.h"
#include "platform/forms/ui.h"
#include "printing/core/fvsp.h"
#include "verdicts.h"
#include "quietui.h"

namespace {

// About 1.1 in pairs, quiet or under a full load of other programs; 2.8 to
// 3.5 when each page heading looked up its company lines and logos again,
// each row its label, and whole numbers went through the picture formatter.
constexpr double ratiolimit = 2.0;
constexpr double timelimit = 1000.0;  // milliseconds
constexpr int32_t materials = 300;

using W = bending::Weighttotalsarray;

// The printer dialog closed by its close box counts as Okay.
using QuietUI = benchsupport::QuietUI;

// A printer that counts the pages it was handed and keeps the first
// document, for the replay.
class Keeper : public platform::PrintSystem {
public:
    std::vector<platform::PrinterInfo> printers() override { return {{"Office", {1, 3, 5}, true}}; }
    std::string defaultprinter() override { return "Office"; }
    std::string print(const platform::Printer& document, const platform::PrintJob&) override {
        pagecount = document.PageCount();
        if (pages.empty()) pages = document.pages();
        return "";
    }
    std::vector<platform::PrintPage> pages;
    int pagecount = 0;
};

struct Root {
    std::string path;
    QuietUI ui;
    Keeper printer;
    platform::ManualClock clock{36000.0};
    W totals;
    Root() {
        path = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
        if (!::mkdtemp(path.data())) std::abort();
        platform::setroot(path);
        std::filesystem::create_directories(path + "/C");
        platform::setui(&ui);
        platform::setprintsystem(&printer);
        clock.setautostep(0.001);
        platform::setclock(&clock);
        app::ensuredefaultinstallation();
        datafiles::readparms();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        app::state().settings.printpreview = false;

        // 300 materials: rebar of every size and grade, mesh sheets and
        // rolls, bagged and counted accessories, labor.
        core.materialtable.assign(1501, app::Materialrecord{});
        for (int32_t i = 1; i <= materials; ++i) {
            app::Materialrecord& m = core.materialtable[static_cast<std::size_t>(i)];
            const int kind = i % 10;
            const std::string n = std::to_string(i);
            if (kind < 6) {
                m.category = "R";
                m.mat6 = "#" + std::to_string(3 + i % 9) + "G" + n;
                m.mat12 = "#" + std::to_string(3 + i % 9) + " GR60";
                m.wtfactor = "L";
                m.lbsperunit = 0.376 + 0.3 * (i % 9);
            } else if (kind == 6) {
                m.category = "M";
                m.mat6 = (i % 20 == 6 ? "R" : "S") + n;
                m.mat12 = "MESH " + n;
                m.sqftper = 32;
            } else if (kind == 7) {
                m.category = "A";
                m.mat6 = "B" + n;
                m.mat12 = "GROUT " + n;
                m.wtfactor = "B";
                m.qtyperbag = 25;
            } else if (kind == 8) {
                m.category = "A";
                m.mat6 = "A" + n;
                m.mat12 = "CHAIR " + n;
                m.wtfactor = "Q";
            } else {
                m.category = "L";
                m.mat6 = "L" + n;
                m.mat12 = "LABOR " + n;
            }
        }
        const int32_t mc = materials + 1;
        core.materialcount = mc;
        totals.redim(mc, W::manycoatings);
        for (int32_t i = 1; i <= materials; ++i)
            for (int k = 2; k <= 6; ++k) {
                const bool weighed = i % 10 < 6;
                for (int cls = 1; cls <= 4; ++cls)
                    for (int32_t item : {i, mc})
                        for (int c : {cls, static_cast<int>(W::allclasses)})
                            for (int cat : {k, static_cast<int>(W::allcoatings)}) {
                                totals(item, c, W::pieces, W::alllines, cat) += 10 + i % 7;
                                totals(item, c, W::weight, W::alllines, cat) += weighed ? 100.0 * cls + i : 0;
                                totals(item, c, W::feet, W::alllines, cat) += weighed ? 80.0 * cls : 0;
                            }
            }
    }
    ~Root() {
        platform::setui(nullptr);
        platform::setclock(nullptr);
        platform::setprintsystem(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

Root& root() {
    static Root r;
    return r;
}

void summary() {
    Root& r = root();
    exchange::printestimatinglist("", "", "", "", "", "", true, "Weight Summary", r.totals, "JOB 1", "ALL", false,
                                  false);
    benchmark::DoNotOptimize(r.printer.pagecount);
}

// The finished document's texts, boxes and lines printed again on a fresh
// one; the number of texts.
std::size_t replay(const std::vector<platform::PrintPage>& finished) {
    platform::Printer& surface = printing::printsurface();
    surface.setPreview(true);
    surface.StartDoc();
    std::size_t texts = 0;
    bool first = true;
    for (const platform::PrintPage& page : finished) {
        if (!first) surface.NewPage();
        first = false;
        for (const platform::PrintCommand& c : page.commands) {
            switch (c.type) {
                case platform::PrintCommand::Type::Text:
                    exchange::estlisttextat(c.text, c.x1 / 144, c.y1 / 180, false);
                    ++texts;
                    break;
                case platform::PrintCommand::Type::Box: surface.DrawRectangle(c.x1, c.y1, c.x2, c.y2); break;
                case platform::PrintCommand::Type::Line: surface.DrawLine(c.x1, c.y1, c.x2, c.y2); break;
                default: break;
            }
        }
    }
    surface.EndDoc();
    benchmark::DoNotOptimize(surface.pages().data());
    return texts;
}

const std::vector<platform::PrintPage>& finished() {
    Root& r = root();
    if (r.printer.pages.empty()) summary();
    return r.printer.pages;
}

void BM_WeightSummary(benchmark::State& state) {
    Root& r = root();
    for (auto _ : state) summary();
    state.counters["pages"] = r.printer.pagecount;
    if (r.printer.pagecount < 40) state.SkipWithError("too few pages");
}

void BM_Replay(benchmark::State& state) {
    const std::vector<platform::PrintPage> pages = finished();
    std::size_t texts = 0;
    for (auto _ : state) texts = replay(pages);
    if (texts < 10000) state.SkipWithError("too few texts");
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

BENCHMARK(BM_WeightSummary)->Apply(options);
BENCHMARK(BM_Replay)->Apply(options);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    root();
    benchsupport::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    benchsupport::Verdicts verdicts(reporter);
    // The ratio is timed in pairs, each side repeated to some 10 ms.
    const std::vector<platform::PrintPage> pages = finished();
    const benchsupport::Pairedtimes paired =
        benchsupport::pairedratio(repeated(summary, 4), repeated([&] { replay(pages); }, 8), 15);
    verdicts.ratio("weight summary against its replay", paired, ratiolimit);
    verdicts.ceiling("weight summary", "BM_WeightSummary", timelimit);
    return verdicts.exitcode();
}
