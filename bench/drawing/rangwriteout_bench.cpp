// The write-out of a range takeoff on the raw lines its run drawer leaves:
// runs of five lines, each bar hooked at both ends and all of one tag
// length, in four blocks of repeated runs, as the runs of a plain slab
// repeat from one end of it to the other (a quarter of the runs each, so
// the fold keeps four runs). 200 lines and then 20,000 in the same
// program, each the median of five runs on a fresh copy, release build.
// The lines of a large structure must cost no more each than those of a
// small one, timed in pairs (the small write-out a hundred times a side):
// at most 3 times. Two medians taken apart flipped a bound of 1.5 on a
// busy machine (1.52); in pairs it reads 1.09 to 1.20 there, and 9.1 with
// a pass comparing every pair of lines put in. 20,000 lines must be
// written out within 0.1 s of processor time.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/rangwriteout.h"
#include "cad/takeoff/takeoffstate.h"
#include "datafiles/records/records.h"
#include "mediantime.h"
#include "pairedratio.h"
#include "platform/forms/ui.h"
#include "quietui.h"
#include "verdicts.h"
#include "processormodel.h"

namespace {

constexpr int runs = 5;
constexpr int perrun = 5;
constexpr int blocks = 4;
constexpr int32_t taglen = 312;

// The runs of a block.
int repeatsof(int count) { return count / perrun / blocks; }

// The raw lines of count lines (from 1), vertical runs only.
std::vector<datafiles::Barline> rawlines(int count) {
    std::vector<datafiles::Barline> lines(static_cast<std::size_t>(count) + 1);
    const int repeats = repeatsof(count);
    for (int i = 0; i < count; ++i) {
        const int run = i / perrun, k = i % perrun, block = run / repeats;
        datafiles::Barline& l = lines[static_cast<std::size_t>(i) + 1];
        l.qty = 1;
        l.szgr = "5";
        l.typ = "2";
        // Legs that differ from bar to bar and block to block, the whole
        // length the same.
        l.dim[1] = 24 + k * 4 + block % 9;
        l.dim[7] = 24 + block / 9 % 9;
        l.dim[2] = taglen - l.dim[1] - l.dim[7];
        l.taglen = taglen;
        std::string codes = std::string(i == 0 ? "FV" : "") + "VVRN" + std::to_string(i + 1) + "#" +
                            std::to_string(run + 1);
        l.structure = codes;
    }
    lines[1].comment = "Plc L-R @12\"";
    return lines;
}

// The function line the write-outs are for.
datafiles::Barline rangfunctionline() {
    datafiles::Barline l;
    l.code = "RANG";
    l.szgr = "5";
    l.callno = 1;
    return l;
}

// Median processor seconds of the write-out of count raw lines; the lines
// left are checked against the fold.
benchsupport::Mediantimes timewriteout(int count) {
    const datafiles::Barline fcn = rangfunctionline();
    const std::vector<datafiles::Barline> raw = rawlines(count);
    std::vector<datafiles::Barline> lines;
    return benchsupport::mediantimes([&] { lines = raw; }, [&] { cad::rangwriteout(fcn, lines); },
                                     [&] {
                                         if (static_cast<int>(lines.size()) - 1 != blocks * perrun) std::abort();
                                         if (lines[1].req != repeatsof(count)) std::abort();
                                     },
                                     runs);
}

// Processor milliseconds of 1,000 lines of the write-out of count raw lines, over
// times write-outs each on a fresh copy (the copies not timed).
double perline(int count, int times) {
    const datafiles::Barline fcn = rangfunctionline();
    static std::vector<datafiles::Barline> raw[2];
    std::vector<datafiles::Barline>& from = raw[count > 200];
    if (from.empty()) from = rawlines(count);
    std::vector<datafiles::Barline> lines;
    double ms = 0;
    for (int i = 0; i < times; ++i) {
        lines = from;
        ms += benchsupport::processorms([&] { cad::rangwriteout(fcn, lines); });
        if (lines[1].req != repeatsof(count)) std::abort();
    }
    return ms / times / count * 1000;
}

}  // namespace

int main() {
    benchsupport::printprocessor();
    benchsupport::QuietUI ui;
    platform::setui(&ui);
    auto& st = app::state();
    st.core.cadedition = true;
    st.core.currentjob.szish = "I";
    st.core.currentjob.lenim = "I";
    app::setunitmodes();
    st.core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    cad::cadsettings().cadopt086 = true;
    auto& ts = cad::takeoffstate();
    ts.rangendsplicegrouped = false;
    ts.rangvertruncount = ts.rangvertruncountopenings = 40;

    const benchsupport::Mediantimes small = timewriteout(200);
    const benchsupport::Mediantimes large = timewriteout(20000);
    const double smallper = small.processor * 1000 / 200, largeper = large.processor * 1000 / 20000;
    std::printf("write-out of 200 raw lines:    %8.3f ms of processor time, %8.4f ms a line, %8.3f ms elapsed\n",
                small.processor * 1000, smallper, small.elapsed * 1000);
    std::printf("write-out of 20,000 raw lines: %8.3f ms of processor time, %8.4f ms a line, %8.3f ms elapsed\n",
                large.processor * 1000, largeper, large.elapsed * 1000);
    const benchsupport::Pairedtimes growth =
        benchsupport::pairedratio([] { return perline(20000, 1); }, [] { return perline(200, 100); }, 9);
    benchsupport::Verdicts verdicts;
    verdicts.ratio("the cost of 1,000 lines at 20,000 lines against at 200", growth, 3);
    verdicts.ceiling("the write-out of 20,000 lines", large.processor * 1000, large.elapsed * 1000, 100);
    platform::setui(nullptr);
    return verdicts.exitcode();
}
