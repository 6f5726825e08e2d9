// Bar runs drawn with their labels: a LINE line's runs of three labelled
// stock lengths through drawruncalloutplain, 400 runs and then 4,000 into
// one drawing, each length's bar line collected as a range takeoff asks. The cost of a run must not grow with the drawing: at 4,000
// runs it may take at most twice its processor time at 400 (a list or
// table walked for every entity would show as ten times). Times are
// medians of five runs, each on a fresh drawing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/families/runcallouts.h"
#include "cad/preferences/cadsettings.h"
#include "cad/preferences/cadsetup.h"
#include "cad/takeoff/takeoffstate.h"
#include "mediantime.h"
#include "verdicts.h"
#include "processormodel.h"

namespace {

constexpr int runs = 5;
namespace automation = platform::automation;

// Processor and elapsed time of drawing n runs, medians over fresh drawings.
benchsupport::Mediantimes drawruns(int n) {
    std::vector<datafiles::Barline> barlist(3), runlines(1);
    barlist[1].code = "LINE";
    barlist[1].callno = 7;
    return benchsupport::mediantimes(
        [&] {
            runlines.assign(2, datafiles::Barline{});
            auto& cad = app::state().cad;
            cad.extras.clear();
            cad.lastpolyline.reset();
            cad::caddoc() = cad::cadapp()->documents().Add();
            cad::caddoc()->ActiveTextStyle().setHeight(3);
        },
        [&] {
            for (int i = 0; i < n; ++i) {
                const double x = i * 12.0;
                // Two full 20-foot stock lengths lapped 2 feet and a 10-foot
                // remainder, #8.
                cad::drawruncalloutplain(barlist, 1, 0, 7, 4, x, 0, x, 600, 552, 240, 24, 2, 120, 8, 1, true,
                                         runlines, false, 0, 0, 0, 12, 0, 0, 0, 0, false, 0, x + 120, false, false);
            }
        },
        [&] {
            // Three stock lengths and three labels a run, and a line each.
            if (cad::caddoc()->modelspace().Count() != 6 * n) std::abort();
            if (runlines.size() != static_cast<std::size_t>(1 + 3 * n)) std::abort();
            cad::caddoc()->Close(false);
            cad::caddoc().reset();
        },
        runs);
}

}  // namespace

int main() {
    benchsupport::printprocessor();
    auto& st = app::state();
    st.cad.intellicad = false;
    st.core.lengthimperial = true;
    st.core.sizeimperial = true;
    cad::setentitytypecodes();
    auto& c = cad::cadsettings();
    c.cadopt124 = "CALLOUT";
    c.cadopt125 = "REBAR";
    auto application = std::make_shared<automation::Application>(automation::Program::AutoCAD);
    application->builtindrawing = [] { return cad::builtinprototype(); };
    cad::cadapp() = application;

    const benchsupport::Mediantimes small = drawruns(400), large = drawruns(4000);
    const double persmall = small.processor * 1000 / 400, perlarge = large.processor * 1000 / 4000;
    std::printf("400 runs of 3 labelled lengths   %8.2f ms of processor time, %8.2f ms elapsed; %.4f ms a run\n",
                small.processor * 1000, small.elapsed * 1000, persmall);
    std::printf("4,000 runs of 3 labelled lengths %8.2f ms of processor time, %8.2f ms elapsed; %.4f ms a run\n",
                large.processor * 1000, large.elapsed * 1000, perlarge);
    benchsupport::Verdicts verdicts;
    verdicts.ratio("a run's cost at 4,000 runs against at 400", perlarge, persmall, 2);
    return verdicts.exitcode();
}
