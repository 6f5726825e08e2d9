// A bar schedule drawn from the callout text file, not by hand: format 5,
// boxed, with a heading, 1,000 rows of 16 cells naming lines 1 to 1,000
// under one call number, into a release of 10,000 lines and into one of
// 1,000 lines. The drawing must not walk the bar list for every cell: the
// larger release may take at most 1.5 times the processor time of the
// smaller (paired, median of seven pairs). Each draw starts on a fresh
// drawing.
//
// Its work is held by the heap blocks it takes per cell drawn (each text,
// its box and its record among the drawn items), at most 40: 14.1, the
// kept bars following their lines' new keys in one pass once the rows are
// drawn. With every cell walking all the bars kept so far to move them to
// the line's new key, it takes 4,033 per cell and some 1 s of processor
// time. Its growth from 100 rows to 1,000 (the median of seven pairs, the
// 1,000 rows once against 100 ten times, into the same release) is held
// to 3: it reads 0.9; with each cell looking at every record kept so far
// for its key, even without unpacking them (12.4 blocks a cell, within the
// count's bound), 5.0 and 400 ms for the schedule where it takes 61.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/callouts/drawing/calloutdrawing.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsettings.h"
#include "cad/preferences/cadsetup.h"
#include "pairedratio.h"
#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "platform/forms/ui.h"
#include "quietui.h"
#include "verdicts.h"
#include "processormodel.h"
#include "workcounts.h"

namespace {

constexpr int rows = 1000, cells = 16;
// The heap blocks the schedule takes per cell drawn.
constexpr double blockspercell = 40;
// The 1,000-row schedule's processor time against ten of 100 rows.
constexpr double growthlimit = 3;
namespace automation = platform::automation;

std::string schedulefile(int count) {
    std::string text = "1\r\nBAR SCHEDULE\r\n";
    for (int c = 1; c < cells; ++c) text += " ,";
    text += " \r\nQTY,SIZE,LENGTH,MARK,TYPE,_A_,_B_,_C_,_D_,_E_,F/R,_G_,_J_,_O_,_H_,_K_\r\n";
    for (int r = 1; r <= count; ++r) {
        text += std::to_string(r % 40 + 1) + ",#5,12-06,A" + std::to_string(r) + ",2";
        for (int c = 6; c <= cells; ++c) text += c < 9 ? ",1-0" + std::to_string(c) : ", ";
        text += "{{{ " + std::to_string(r) + "\r\n";
    }
    return text;
}

// A release of that many lines, the first rows of them under call number 1.
struct Release {
    std::vector<datafiles::Barline> barlist;
    explicit Release(int lines, int called = rows) : barlist(static_cast<std::size_t>(lines) + 1) {
        for (int i = 1; i <= called; ++i) barlist[static_cast<std::size_t>(i)].callno = 1;
    }
};

// The processor milliseconds of one draw of the schedule of that many rows
// into the release.
double drawinto(Release& release, const std::string& file, const std::string& hostfile, platform::Form& screen,
                int drawn = rows) {
    std::ofstream(hostfile, std::ios::binary) << file;
    auto& cad = app::state().cad;
    cad.extras.clear();
    cad.drawnitems.clear();
    cad::caddoc() = cad::cadapp()->documents().Add();
    cad::caddoc()->ActiveTextStyle().setHeight(1);
    std::vector<int32_t> callnos(static_cast<std::size_t>(drawn) + 2, 1);
    std::vector<std::array<std::string, 2>> laps;
    cad::Calloutscreen on{screen, release.barlist, 1};
    double x = 0, y = 0;
    bool picked = false;
    const double ms = benchsupport::processorms(
        [&] { cad::inserttextcallout(on, x, y, callnos, true, picked, false, 0, false, laps); });
    // Eight texts and a box of four lines at least for every row.
    if (cad::caddoc()->modelspace().Count() < drawn * (8 + 4)) std::abort();
    if (std::filesystem::exists(hostfile)) std::abort();
    cad::caddoc()->Close(false);
    cad::caddoc().reset();
    return ms;
}

}  // namespace

int main() {
    benchsupport::printprocessor();
    char folder[] = "/tmp/calloutdrawingXXXXXX";
    if (!::mkdtemp(folder)) return 1;
    platform::setroot(folder);
    std::filesystem::create_directories(std::string(folder) + "/C/ACAD");
    const std::string hostfile = std::string(folder) + "/C/ACAD/callout.TXT";
    benchsupport::QuietUI quiet;
    platform::setui(&quiet);

    auto& st = app::state();
    st.cad.intellicad = false;
    st.core.lengthimperial = true;
    st.core.lengthmetric = false;
    st.settings.calloutfolder = "C:\\ACAD\\";
    st.cad.calloutformat = 5;
    st.cad.calloutdrawboxes = true;
    st.cad.calloutheading = "BAR SCHEDULE";
    cad::setentitytypecodes();
    auto& c = cad::cadsettings();
    c.cadopt124 = "CALLOUT";
    auto application = std::make_shared<automation::Application>(automation::Program::AutoCAD);
    application->builtindrawing = [] { return cad::builtinprototype(); };
    cad::cadapp() = application;
    platform::Form screen{"CADfrmBarlst"};

    const std::string file = schedulefile(rows);
    Release large(10000), small(1000);
    const benchsupport::Pairedtimes paired = benchsupport::pairedratio(
        [&] { return drawinto(large, file, hostfile, screen); }, [&] { return drawinto(small, file, hostfile, screen); },
        7);
    std::printf("1,000-row schedule into 10,000 lines  %8.2f ms of processor time (median)\n", paired.work);
    std::printf("1,000-row schedule into 1,000 lines   %8.2f ms of processor time (median)\n", paired.base);
    benchsupport::Verdicts verdicts;
    verdicts.ratio("the schedule into 10,000 lines against 1,000 lines", paired, 1.5);
    const benchsupport::Work work = benchsupport::workof([&] { drawinto(large, file, hostfile, screen); });
    constexpr double cellcount = rows * cells;
    verdicts.counted("the schedule into 10,000 lines, heap blocks per cell", work.blocks / cellcount, blockspercell,
                     benchsupport::figures("%.0f blocks of %.0f bytes for %.0f cells", work.blocks, work.heap,
                                           cellcount));
    // The schedule's growth from 100 rows to 1,000 in the same release:
    // each cell's work must not grow with the cells drawn before it.
    Release fewer(10000, rows / 10);
    const std::string shortfile = schedulefile(rows / 10);
    verdicts.ratio("the schedule of 1,000 rows against 100 rows ten times, into 10,000 lines",
                   benchsupport::growthratio([&] { return drawinto(large, file, hostfile, screen); },
                                             [&] { return drawinto(fewer, shortfile, hostfile, screen, rows / 10); }, 7),
                   growthlimit);
    const benchsupport::Mediantimes large10 =
        benchsupport::mediantimes([&] { drawinto(large, file, hostfile, screen); }, 5);
    std::printf("  the schedule into 10,000 lines, timed: %.3f ms of processor time, %.3f ms elapsed (no limit)\n",
                paired.work, large10.elapsed * 1000);
    platform::setui(nullptr);
    std::filesystem::remove_all(folder);
    return verdicts.exitcode();
}
