// The drawing window's zoom on 200,000 concentric circles (each a unit
// wider than the last, written as ringzoom.py writes them: the drawing the
// README bounds by its file's size, shown coarser), offscreen in the window
// of 1000 by 760 a drawing opens in: 24 wheel steps, four in and four out
// about a point off the centre, three times, each painted whole as the
// window's paint after the scaled picture does. Hundreds of circles cross
// each pixel there, so painting every line's pixels costs hundreds of times
// what the picture holds; lines of one colour so dense are marked side by
// side into the mask of the pixels they light, going past squares already
// lit, and painted from it.
//
// The verdicts, judged on each step's view painted whole twice in turn
// (the order turning from step to step), in processor time at the view
// workers' even share (pathclock.h), which a busy machine does not
// lengthen as it does the time elapsed:
// - the picture painted as the program paints it against the same picture
//   with every line painted band by band (as a drawing of few lines to a
//   pixel is), the median of the steps' ratios: at most denseratio.
// - both pictures the same, pixel for pixel.
// Each step's whole picture (its display list made, its scene and its
// paint) is printed beside, median and worst, in processor time and
// elapsed: from the user's side ringzoom.py holds it to a frame.
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gui/drawingpicture.h"
#include "gui/drawingviewqt.h"
#include "offscreenqt.h"
#include "pairedratio.h"
#include "pathclock.h"
#include "platform/drawing/drawing.h"
#include "processormodel.h"
#include "verdicts.h"

namespace {

// The picture painted from the mask against the same painted band by band,
// in pairs: 0.61 to 0.70 at loads of 20 to 31 on eight processors, beside
// stress-ng --cpu 8 too; with the lines painted band by band on both sides
// (the painting before), 1.01.
constexpr double denseratio = 0.85;
constexpr int circles = 200000;
constexpr int steps = 24;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The circles about the origin, radii 1 to 200,000, in a folder of the
// user's own.
std::string rings(const fs::path& folder) {
    const fs::path path = folder / "RINGS.DXF";
    std::ofstream out(path);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 1; i <= circles; ++i) out << "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n" << i << "\n";
    out << "0\nENDSEC\n0\nEOF\n";
    return out ? path.string() : std::string();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Removed {
    fs::path folder;
    ~Removed() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

}  // namespace

int main() {
    benchsupport::printprocessor();
    benchsupport::Verdicts verdicts;
    benchsupport::OffscreenQt qt("ringzoom");
    const Removed folder{fs::temp_directory_path() / ("zorva-ringzoom-" + std::to_string(::getpid()))};
    fs::create_directories(folder.folder);
    const std::string path = rings(folder.folder);
    std::unique_ptr<platform::Document> doc = path.empty() ? nullptr : platform::Document::open(path);
    if (!doc) {
        verdicts.fail("the drawing of concentric circles could not be written and read");
        return verdicts.exitcode();
    }
    gui::DrawingViewQt view;
    view.resize(1000, 760);
    view.setdocument(doc.get(), "RINGS.DXF");
    view.platform::DrawingView::show();
    QApplication::processEvents();
    QImage shown, dense, banded;
    view.grabdrawing(shown);
    const platform::Box3 all = view.viewbox();
    const platform::Point3 about{all.min.x + (all.max.x - all.min.x) * 0.4, all.min.y + (all.max.y - all.min.y) * 0.6,
                                 0};
    std::vector<double> stepms, stepelapsed, ratios, densems, bandedms;
    bool same = true;
    for (int step = 0; step < steps; ++step) {
        view.zoomabout(about, step % 8 < 4 ? 1.25 : 1 / 1.25);
        const benchsupport::Pathclock clock;
        const auto began = Clock::now();
        view.grabdrawing(shown);
        stepms.push_back(clock.ms());
        stepelapsed.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
        const auto paint = [&](bool bymask, QImage& into) {
            gui::paintdensebymask(bymask);
            const benchsupport::Pathclock timed;
            view.paintwhole(into);
            return timed.ms();
        };
        double d = 0, b = 0;
        if (step % 2 == 0) {
            d = paint(true, dense);
            b = paint(false, banded);
        } else {
            b = paint(false, banded);
            d = paint(true, dense);
        }
        gui::paintdensebymask(true);
        densems.push_back(d);
        bandedms.push_back(b);
        if (b > 0) ratios.push_back(d / b);
        same = same && dense == banded && dense == shown;
    }
    std::printf("a wheel step's whole picture on %d concentric circles (its list, scene and paint): median %.1f ms, "
                "worst %.1f ms of processor time at the workers' even share; median %.1f ms, worst %.1f ms elapsed "
                "(ringzoom.py holds it to a frame, 16.7 ms, from the user's side)\n",
                circles, median(stepms), *std::max_element(stepms.begin(), stepms.end()), median(stepelapsed),
                *std::max_element(stepelapsed.begin(), stepelapsed.end()));
    benchsupport::Pairedtimes paired;
    paired.ratio = median(ratios);
    paired.work = median(densems);
    paired.base = median(bandedms);
    paired.leastwork = *std::min_element(densems.begin(), densems.end());
    paired.leastbase = *std::min_element(bandedms.begin(), bandedms.end());
    verdicts.ratio("a step's picture on the circles painted from the mask of the pixels lit against band by band",
                   paired, denseratio);
    verdicts.bound("the picture from the mask the same as band by band, pixel for pixel", same);
    platform::setdrawingview(nullptr);
    return verdicts.exitcode();
}
