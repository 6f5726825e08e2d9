// The CAD layer's cost over the bare adds: a takeoff draws thousands of
// bars while the user waits. 10,000 linked bars through cadaddlwpolyline
// (four vertices, a width, closed, line links) and 10,000 linked lines
// through cadaddline, against the same entities added straight through the
// automation façade with no colour, layer, link or drawing-extras record,
// measured in the same run. The layer's work may take at most 4 times the
// bare adds' processor time (the median of fifteen pairs, the two one right
// after the other, each on a fresh drawing; it reads 3.2 to 3.3 busy or
// under a full load, where medians taken apart went over the limit under
// a full load), and the 20,000 entities at most 250 ms of it (the median of
// seven runs, each on a fresh drawing). Fresh blocks for each drawing in
// place of the closed drawings' kept ones cost both sides alike in pairs
// (3.6): this ratio guards the layer's own work per entity, not that.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadlines.h"
#include "cad/entities/polylines.h"
#include "cad/preferences/cadsettings.h"
#include "cad/preferences/cadsetup.h"
#include "mediantime.h"
#include "pairedratio.h"
#include "verdicts.h"
#include "processormodel.h"

namespace {

constexpr int barcount = 10000, linecount = 10000;
constexpr int runs = 7;
namespace automation = platform::automation;

void freshdrawing() {
    auto& cad = app::state().cad;
    cad.extras.clear();
    cad.lastpolyline.reset();
    cad::caddoc() = cad::cadapp()->documents().Add();
}

void closedrawing() {
    if (cad::caddoc()->modelspace().Count() != barcount + linecount) std::abort();
    cad::caddoc()->Close(false);
    cad::caddoc().reset();
}

// The processor milliseconds of the work once on a fresh drawing made
// outside the timing.
double timedonce(const std::function<void()>& work) {
    freshdrawing();
    const double ms = benchsupport::processorms(work);
    closedrawing();
    return ms;
}

// Processor and elapsed times of the work, each run on a fresh drawing
// made outside the timing.
benchsupport::Mediantimes timed(const std::function<void()>& work) {
    return benchsupport::mediantimes(freshdrawing, work, closedrawing, runs);
}

}  // namespace

int main() {
    benchsupport::printprocessor();
    auto& st = app::state();
    st.cad.intellicad = false;
    cad::setentitytypecodes();
    auto& c = cad::cadsettings();
    c.cadopt123 = "OUTLINE";
    c.cadopt124 = "CALLOUT";
    c.cadopt125 = "REBAR";
    c.cadopt081 = 4;
    auto application = std::make_shared<automation::Application>(automation::Program::AutoCAD);
    application->builtindrawing = [] { return cad::builtinprototype(); };
    cad::cadapp() = application;

    // A bar: a thin closed rectangle 40 long, 0.625 wide.
    std::vector<cad::Pointtable> bars;
    std::vector<std::vector<double>> flat;
    for (int i = 0; i < barcount; ++i) {
        const double y = i * 2.0;
        bars.push_back(cad::Pointtable::points2d({{0, y}, {40, y}, {40, y + 0.625}, {0, y + 0.625}}));
        flat.push_back({0, y, 40, y, 40, y + 0.625, 0, y + 0.625});
    }

    const auto throughlayer = [&] {
        cad::Entity bar;
        for (int i = 0; i < barcount; ++i)
            cad::cadaddlwpolyline(0, 0, 0, 0, i + 1, bars[static_cast<std::size_t>(i)], 0, bar, 0.375, 0);
        bool status = false;
        for (int i = 0; i < linecount; ++i)
            cad::cadaddline(100, i * 2.0, 140, i * 2.0, status, i + 1, 0, cad::kindrebar);
    };
    const auto bareadds = [&] {
        automation::ModelSpace& ms = cad::caddoc()->modelspace();
        for (int i = 0; i < barcount; ++i) {
            automation::Entity bar = ms.AddLightWeightPolyline(flat[static_cast<std::size_t>(i)]);
            bar.setConstantWidth(0.375);
            bar.setClosed(true);
            bar.Update();
        }
        for (int i = 0; i < linecount; ++i) ms.AddLine({100, i * 2.0, 0}, {140, i * 2.0, 0}).Update();
    };
    const benchsupport::Mediantimes layer = timed(throughlayer);
    const benchsupport::Mediantimes bare = timed(bareadds);
    const benchsupport::Pairedtimes paired = benchsupport::pairedratio([&] { return timedonce(throughlayer); },
                                                                       [&] { return timedonce(bareadds); }, 15);

    std::printf("%d linked bars and %d linked lines through the CAD layer  %8.2f ms of processor time, %8.2f ms elapsed\n",
                barcount, linecount, layer.processor * 1000, layer.elapsed * 1000);
    std::printf("the same entities added bare through the façade           %8.2f ms of processor time, %8.2f ms elapsed\n",
                bare.processor * 1000, bare.elapsed * 1000);
    benchsupport::Verdicts verdicts;
    verdicts.ratio("the CAD layer against the bare adds", paired, 4);
    verdicts.ceiling("20,000 entities through the CAD layer", layer.processor * 1000, layer.elapsed * 1000, 250);
    return verdicts.exitcode();
}
