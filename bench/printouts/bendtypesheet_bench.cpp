// The release bend-type sheet drawn as dots: the page model of a sheet of
// 24 line-drawing bend pictures (an 11x17 page) at the finest dot step
// (settings line 151 at 5, about 260,000 colour reads a picture) must be
// built within half a second of processor time (median of five). The user
// waits on it before the preview shows. Each picture is painted into the
// picture box's raster once and its colours read from there.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/state/state.h"
#include "cad/bars/bendtypesheet.h"
#include "gui/picturerasterqt.h"
#include "mediantime.h"
#include "offscreenqt.h"
#include "platform/files/paths.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "quietui.h"
#include "verdicts.h"
#include "processormodel.h"

namespace {

// 80 to 140 ms, quiet or under a full load of other programs; 1,170 ms when
// the raster was painted again for each column of dots.
constexpr double limitms = 500.0;
constexpr int pictures = 24;

// A bend drawing of a few legs, different for each type.
std::string linepicture(int n) {
    const int a = 20 + n * 3, b = 100 - n;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"120\" viewBox=\"0 0 240 120\">"
           "<rect width=\"240\" height=\"120\" fill=\"white\"/>"
           "<path d=\"M " +
           std::to_string(a) + " 15 L 20 " + std::to_string(b) + " L 220 " + std::to_string(b) + " L 220 " +
           std::to_string(a) + "\" stroke=\"black\" stroke-width=\"5\" fill=\"none\"/></svg>";
}

}  // namespace

int main() {
    benchsupport::printprocessor();
    benchsupport::OffscreenQt qt("bendtypesheet");
    benchsupport::QuietUI ui;
    platform::setui(&ui);
    gui::installpictureraster();

    std::string root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
    if (!::mkdtemp(root.data())) return 1;
    platform::setroot(root);
    std::filesystem::create_directories(root + "/C/ZORVA97/MISC/bendswmf");
    for (int i = 1; i <= pictures; ++i)
        std::ofstream(root + "/C/ZORVA97/MISC/bendswmf/T" + std::to_string(i) + ".svg") << linepicture(i);

    int circles = 0;
    auto sheet = [&] {
        app::resetstate();
        auto& s = app::state().settings;
        s.programdrive = s.datadrive = "C:";
        s.miscfolder = "C:\\ZORVA97\\MISC\\";
        s.opt151 = 5;
        auto& request = cad::bendtypesheethandover();
        request = cad::Bendtypesheethandover{};
        request.printing = true;
        request.value1 = -1;
        request.bendtypes.assign(1, "");
        for (int i = 1; i <= pictures; ++i) request.bendtypes.push_back("T" + std::to_string(i));
        platform::Printer& surface = printing::printsurface();
        surface.setOrientation(platform::orientLandscape);
        surface.StartDoc();
        cad::showbendtypesheet();
        circles = 0;
        for (const auto& c : surface.pages().back().commands) circles += c.type == platform::PrintCommand::Type::Ellipse;
    };
    const benchsupport::Mediantimes t = benchsupport::mediantimes(sheet, 5);
    std::printf("release sheet of %d pictures as dots at step 5: %d dots\n", pictures, circles);
    benchsupport::Verdicts verdicts;
    if (circles == 0) verdicts.fail("no dots were drawn");
    verdicts.ceiling("sheet page model", t.processor * 1e3, t.elapsed * 1e3, limitms);
    app::resetstate();
    cad::bendtypesheethandover() = cad::Bendtypesheethandover{};
    std::filesystem::remove_all(root);
    return verdicts.exitcode();
}
