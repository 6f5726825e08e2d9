// The range takeoff's scans, cuts at openings and run lengths over a closed
// outline 1200 by 720 holding 24 square openings of 24 in a grid, with
// bars at 12 both ways (162 positions). Every run test asks the drawing
// for a temporary line, its crossings and its removal, so the takeoff is
// held to those requests: at most 2 times as long as as many bare requests
// (add a line, cross it with the outline, delete it) made in the same run,
// the median of nine pairs timed one right after the other.
// In a drawing that also holds 100,000 other entities outside the
// structure's box it may take at most 0.5 s, and at most 3.5 times as long
// as in a drawing of the structure alone (the median of nine pairs, the two
// one right after the other, each on a drawing just made): nothing may walk
// the whole drawing at each position. It reads about 2.2, the large
// drawing just made crowding the caches; one walk over the drawing's
// entities at each scan read 5.0 (19 ms, which the 0.5 s ceiling alone
// lets pass). Medians of five runs, each on a fresh drawing.
//
// Then whole takeoffs, runs drawn and lines written out, over plain slabs
// at 12 inches both ways with 60-foot stock: 100 by 50 feet (about 200
// bars) and 1,000 by 500 feet (about 20,000 bars, every run repeated
// hundreds of times). The large slab may take at most 0.5 s, and its cost
// per bar at most 1.5 times the small one's, as no pass over every pair of
// bars or runs would allow. Medians of three runs (the large) and nine
// (the small), each on a fresh drawing. The large slab's takeoff is timed
// again as a user meets it, the first work of a fresh run of this program
// (the median of three runs): at most 210 ms, and at most 4,500 pages of
// memory touched for the first time (minor page faults). The time reads 47
// to 75 ms, quiet or with every processor busy, and up to 160 ms under a
// heavier load; with the bar lines' list grown by doubling instead of
// sized for the run's pieces at once, each piece's line faulting fresh
// memory in, it read 85 to 90 ms quiet and 214 to 335 ms busy, so the
// time alone cannot tell the fault on a quiet machine. The pages can, on
// any load: 3,681 against 6,642 with the fault, counted with transparent
// huge pages off in the measured process whatever the kernel's setting.
#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/picks/picksource.h"
#include "cad/preferences/cadsettings.h"
#include "cad/preferences/cadsetup.h"
#include "cad/takeoff/areatakeoffs.h"
#include "cad/takeoff/rangsetup.h"
#include "cad/takeoff/takeoffstate.h"
#include "datafiles/records/records.h"
#include "mediantime.h"
#include "platform/drawing/drawing.h"
#include "platform/forms/ui.h"
#include "quietui.h"
#include "pairedratio.h"
#include "verdicts.h"
#include "processormodel.h"

namespace {

constexpr int runs = 5;
constexpr double freshlimit = 210;  // milliseconds
constexpr double freshfaultlimit = 4500;  // minor page faults
constexpr int others = 100000;
namespace automation = platform::automation;

struct Drawing {
    automation::Entity outline;
    std::shared_ptr<cad::Pickentity> pick;
};

// A fresh drawing with the structure, its openings and the other entities.
Drawing draw(int extra) {
    cad::caddoc() = cad::cadapp()->documents().Add();
    automation::ModelSpace& ms = cad::caddoc()->modelspace();
    for (int i = 0; i < extra; ++i) ms.AddLine({2000.0 + (i % 100) * 10, (i / 100) * 3.0, 0},
                                               {2005.0 + (i % 100) * 10, (i / 100) * 3.0, 0});
    Drawing d;
    d.outline = ms.AddLightWeightPolyline({0, 0, 1200, 0, 1200, 720, 0, 720});
    d.outline.setClosed(true);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) {
            const double x = 100 + i * 200, y = 90 + j * 180;
            automation::Entity e = ms.AddLightWeightPolyline({x - 12, y - 12, x + 12, y - 12, x + 12, y + 12, x - 12, y + 12});
            e.setClosed(true);
        }
    d.pick = cad::pickentityfrom(*d.outline.engine(), {0, 0, 0});
    return d;
}

datafiles::Barline rangline() {
    datafiles::Barline line;
    line.code = "RANG";
    line.szgr = "5";
    line.dfinputs[1] = 48;     // spacing 12
    line.dfinputs[2] = 2880;   // stock 60 feet
    line.dfinputs[3] = 120;    // lap 30
    line.dfinputs[12] = 4;     // clearance 1
    return line;
}

struct Result {
    benchsupport::Mediantimes times;
    std::uint64_t requests = 0;
    int32_t pieces = 0;
};

Result timetakeoff(int extra) {
    std::vector<double> elapsed, processor;
    Result r;
    const datafiles::Barline line = rangline();
    for (int i = 0; i < runs; ++i) {
        Drawing d = draw(extra);
        const std::uint64_t before = cad::caddoc()->drawing().handseed();
        std::vector<datafiles::Barline> dwork(1);
        const benchsupport::Mediantimes once = benchsupport::mediantimes([&] {
            cad::rangtakeoff(*d.pick, line, 1, dwork, 0);
        }, 1);
        elapsed.push_back(once.elapsed);
        processor.push_back(once.processor);
        r.requests = cad::caddoc()->drawing().handseed() - before;
        const auto& ts = cad::takeoffstate();
        r.pieces = ts.rangvertruncountopenings + ts.ranghorzruncountopenings;
        if (cad::caddoc()->modelspace().Count() != extra + 25) std::abort();
        cad::caddoc()->Close(false);
        cad::caddoc().reset();
    }
    std::sort(elapsed.begin(), elapsed.end());
    std::sort(processor.begin(), processor.end());
    r.times = {elapsed[runs / 2], processor[runs / 2]};
    return r;
}

// The processor milliseconds of one takeoff on a fresh drawing (made
// untimed) with that many other entities.
double onetakeoff(int extra) {
    const datafiles::Barline line = rangline();
    Drawing d = draw(extra);
    std::vector<datafiles::Barline> dwork(1);
    const double ms = benchsupport::processorms([&] { cad::rangtakeoff(*d.pick, line, 1, dwork, 0); });
    if (cad::caddoc()->modelspace().Count() != extra + 25 || dwork.size() < 2) std::abort();
    cad::caddoc()->Close(false);
    cad::caddoc().reset();
    return ms;
}

// As many bare requests across the outline, in a drawing of the structure.
benchsupport::Mediantimes timebare(std::uint64_t requests) {
    std::optional<Drawing> d;
    std::size_t crossings = 0;
    return benchsupport::mediantimes(
        [&] {
            d.emplace(draw(0));
            crossings = 0;
        },
        [&] {
            automation::ModelSpace& ms = cad::caddoc()->modelspace();
            for (std::uint64_t k = 0; k < requests; ++k) {
                const double y = 1 + static_cast<double>(k % 700);
                automation::Entity l = ms.AddLine({0, y, 0}, {1200, y, 0});
                l.Update();
                crossings += d->outline.IntersectWith(l, 0).size();
                l.Delete();
            }
        },
        [&] {
            if (crossings == 0) std::abort();
            cad::caddoc()->Close(false);
            cad::caddoc().reset();
            d.reset();
        },
        runs);
}

// The minor page faults this process has taken: memory it touched for the
// first time.
long minorfaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Slab {
    benchsupport::Mediantimes times;
    std::size_t bars = 0, lines = 0;
};

// Whole takeoffs over a plain slab of width by height feet.
Slab timeslab(double width, double height, int count, long* faults = nullptr) {
    Slab slab;
    datafiles::Barline line = rangline();
    line.dfinputs[12] = 8;  // clearance 2
    std::optional<Drawing> d;
    std::vector<datafiles::Barline> dwork;
    slab.times = benchsupport::mediantimes(
        [&] {
            cad::caddoc() = cad::cadapp()->documents().Add();
            automation::ModelSpace& ms = cad::caddoc()->modelspace();
            Drawing fresh;
            fresh.outline = ms.AddLightWeightPolyline({0, 0, width * 12, 0, width * 12, height * 12, 0, height * 12});
            fresh.outline.setClosed(true);
            fresh.pick = cad::pickentityfrom(*fresh.outline.engine(), {0, 0, 0});
            d.emplace(fresh);
            dwork.assign(1, datafiles::Barline{});
        },
        [&] {
            const long before = minorfaults();
            cad::rangtakeoff(*d->pick, line, 1, dwork, 0);
            if (faults) *faults = minorfaults() - before;
        },
        [&] {
            slab.lines = dwork.size() - 1;
            slab.bars = 0;
            for (std::size_t i = 1; i < dwork.size(); ++i)
                slab.bars += static_cast<std::size_t>(std::max(dwork[i].req, 1)) *
                             static_cast<std::size_t>(std::max(dwork[i].qty, 0));
            if (slab.lines < 1 || slab.bars < 1) std::abort();
            cad::caddoc()->Close(false);
            cad::caddoc().reset();
            d.reset();
        },
        count);
    return slab;
}

// The large slab's takeoff as a user meets it: the first work of a fresh
// run of this program, its memory not yet faulted in by other work; the
// medians of three such runs, -1 when one failed.
struct Fresh {
    double ms = -1;     // processor time
    double faults = -1;  // minor page faults
};
Fresh freshslab() {
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<double> times, faults;
    for (int i = 0; i < 3; ++i) {
        double ms = -1, f = -1;
        if (FILE* pipe = popen(("'" + self + "' --fresh-slab").c_str(), "r")) {
            if (std::fscanf(pipe, "%lf %lf", &ms, &f) != 2) ms = -1;
            if (pclose(pipe) != 0) ms = -1;
        }
        if (ms < 0 || f < 0) return {};
        times.push_back(ms);
        faults.push_back(f);
    }
    std::sort(times.begin(), times.end());
    std::sort(faults.begin(), faults.end());
    return {times[1], faults[1]};
}

void setupprogram() {
    auto& st = app::state();
    st.cad.intellicad = false;
    st.core.lengthimperial = true;
    st.core.sizeimperial = true;
    cad::setentitytypecodes();
    cad::cadsettings().cadopt121 = false;
    auto& ts = cad::takeoffstate();
    ts.unitsperinch = ts.unitsperdrawingunit = 4;
    auto application = std::make_shared<automation::Application>(automation::Program::AutoCAD);
    application->builtindrawing = [] { return cad::builtinprototype(); };
    cad::cadapp() = application;
}

}  // namespace

int main(int argc, char** argv) {
    benchsupport::QuietUI ui;
    platform::setui(&ui);
    if (argc == 2 && std::string(argv[1]) == "--fresh-slab") {
        // Where the kernel gives malloc transparent huge pages on its own
        // (the setting "always"), one fault brings in 512 pages and the
        // count no longer tells a list grown piece by piece: 2,572 to 2,625
        // pages with the fault in, under the limit. Counted in small pages,
        // the same on any machine.
        prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
        setupprogram();
        long faults = -1;
        const Slab fresh = timeslab(1000, 500, 1, &faults);
        platform::setui(nullptr);
        if (fresh.bars < 1) return 1;
        std::printf("%.6f %ld\n", fresh.times.processor * 1000, faults);
        return 0;
    }
    // The parent's alone: a child's output is its figures.
    benchsupport::printprocessor();
    setupprogram();
    // The runs are scanned, not drawn: this measures the scans alone.
    const cad::Takeoffdrawers drawers = cad::takeoffdrawers();
    cad::takeoffdrawers().runcallout = [](auto&&...) {};

    const Result alone = timetakeoff(0);
    const benchsupport::Mediantimes bare = timebare(alone.requests);
    const Result crowded = timetakeoff(others);
    const benchsupport::Pairedtimes crowdedpairs =
        benchsupport::pairedratio([] { return onetakeoff(others); }, [] { return onetakeoff(0); }, 9);
    // In pairs, one right after the other: medians taken seconds apart met
    // different loads, and read 1.97 of the bound once.
    const benchsupport::Pairedtimes againstbare = benchsupport::pairedratio(
        [] { return onetakeoff(0); },
        [&] {
            std::optional<Drawing> d;
            std::size_t crossings = 0;
            d.emplace(draw(0));
            const double ms = benchsupport::processorms([&] {
                automation::ModelSpace& space = cad::caddoc()->modelspace();
                for (std::uint64_t k = 0; k < alone.requests; ++k) {
                    const double y = 1 + static_cast<double>(k % 700);
                    automation::Entity l = space.AddLine({0, y, 0}, {1200, y, 0});
                    l.Update();
                    crossings += d->outline.IntersectWith(l, 0).size();
                    l.Delete();
                }
            });
            if (crossings == 0) std::abort();
            cad::caddoc()->Close(false);
            cad::caddoc().reset();
            return ms;
        },
        9);

    std::printf("range takeoff, structure alone: %d run lengths, %llu requests  %8.2f ms of processor time, %8.2f ms elapsed\n",
                alone.pieces, static_cast<unsigned long long>(alone.requests), alone.times.processor * 1000,
                alone.times.elapsed * 1000);
    std::printf("the same number of bare requests                        %8.2f ms of processor time, %8.2f ms elapsed\n",
                bare.processor * 1000, bare.elapsed * 1000);
    std::printf("range takeoff among %d other entities: %llu requests   %8.2f ms of processor time, %8.2f ms elapsed\n",
                others, static_cast<unsigned long long>(crowded.requests), crowded.times.processor * 1000,
                crowded.times.elapsed * 1000);
    cad::takeoffdrawers() = drawers;
    const Slab small = timeslab(100, 50, 9);
    const Slab large = timeslab(1000, 500, 3);
    const double smallper = small.times.processor * 1e6 / static_cast<double>(small.bars);
    const double largeper = large.times.processor * 1e6 / static_cast<double>(large.bars);
    std::printf("whole takeoff, 100 by 50 ft slab: %zu bars in %zu lines  %8.2f ms of processor time, %6.2f us a bar, %8.2f ms elapsed\n",
                small.bars, small.lines, small.times.processor * 1000, smallper, small.times.elapsed * 1000);
    std::printf("whole takeoff, 1,000 by 500 ft slab: %zu bars in %zu lines  %8.2f ms of processor time, %6.2f us a bar, %8.2f ms elapsed\n",
                large.bars, large.lines, large.times.processor * 1000, largeper, large.times.elapsed * 1000);

    benchsupport::Verdicts verdicts;
    verdicts.ratio("the cost of a bar at about 20,000 bars against about 200", largeper, smallper, 1.5);
    verdicts.ceiling("the takeoff of a 1,000 by 500 ft slab", large.times.processor * 1000,
                     large.times.elapsed * 1000, 500);
    const Fresh fresh = freshslab();
    if (fresh.ms < 0) {
        verdicts.fail("the takeoff of a 1,000 by 500 ft slab in a fresh process: not measured");
    } else {
        verdicts.ceiling("the takeoff of a 1,000 by 500 ft slab, the first work of a fresh process", fresh.ms,
                         fresh.ms, freshlimit);
        std::printf("the same takeoff's memory touched for the first time: %.0f pages (limit %.0f)\n", fresh.faults,
                    freshfaultlimit);
        verdicts.bound("the fresh takeoff's first-touched pages within their limit", fresh.faults <= freshfaultlimit);
    }
    verdicts.ratio("the takeoff against its bare requests", againstbare, 2);
    verdicts.ceiling("the takeoff in a large drawing", crowded.times.processor * 1000, crowded.times.elapsed * 1000,
                     500);
    verdicts.ratio("the takeoff in a large drawing against the structure alone", crowdedpairs, 3.5);
    platform::setui(nullptr);
    return verdicts.exitcode();
}
