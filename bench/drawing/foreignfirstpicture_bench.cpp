// A drawing another CAD program saved, opened and shown at its extents for
// the first time: a plan of 1,650 rooms (21,450 entities, 21 MB) of walls,
// linear, aligned and radial dimensions each with the block of its
// picture, multileaders, paragraphs of multi-line text and pattern hatches
// (foreignplan.py writes it with ezdxf), against a drawing of as many of the
// program's own entities (lines, arcs, circles, polylines and texts) laid
// out alike. Each side is read and painted once in a fresh process of its
// own, as a user opening the drawing meets it: every page of its memory
// touched for the first time. The verdicts:
// - the foreign drawing's read and first picture against the own drawing's,
//   in processor time of all the program's threads, timed in pairs with
//   the order turning from pair to pair: at most foreignratio;
// - the items made for the first picture against those it shows: each
//   made once, but for the curves (and blocks a pixel across) whose
//   segments the zoom to the extents changes: at most madeperitem. It
//   reads 1.33 (the dimensions, whose arrowheads' blocks become dots a
//   pixel across, are made again); with the items made once to find the
//   extents and again for the picture, 2.0;
// - the times the arrays holding the view's items grew while they were
//   made: at most growths. It reads 4 (they grow once for all the items of
//   a round of entities); grown as the items came, doubling, 68; grown by
//   what each entity adds, 79,200, and the first picture took 45 s.
// The time elapsed is printed beside; the processor times and the counts
// decide.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gui/drawingviewqt.h"
#include "mediantime.h"
#include "offscreenqt.h"
#include "pairedratio.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "processormodel.h"
#include "verdicts.h"

namespace {

constexpr int rooms = 1650;
constexpr int pairs = 7;
// Read and first picture of the foreign drawing, of six times the own
// drawing's bytes and twelve times its items, against the own drawing's:
// it reads 4.2 on a quiet machine, where the foreign drawing took 0.75 s
// of processor time and 0.32 to 0.62 s elapsed (median 0.38), its items
// made and its boxes worked out side by side. Made one by one, it read
// 3.9 in 0.63 s of processor time and 0.45 to 0.80 s elapsed; the side by
// side parts' items faulted in from the heap four kilobytes at a time, 6.0
// in 1.0 s. It read 7.3 to 7.7 (1.7 to 2.0 s at a load of 17 to 25) with
// its kept groups and block entities each taken from the heap and its
// arrowheads filled through paths, which this limit fails; 2.0 to 2.4 s
// with its items made twice and grown doubling.
constexpr double foreignratio = 6;
constexpr double madeperitem = 1.5;
constexpr double growths = 16;

namespace fs = std::filesystem;

// What one fresh process measured of its drawing.
struct Once {
    double readcpu = 0, readms = 0, picturecpu = 0, picturems = 0;
    double made = 0, growths = 0, shown = 0, faults = 0, entities = 0;
    double cpu() const { return readcpu + picturecpu; }
    double ms() const { return readms + picturems; }
};

double minorfaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

double sincems(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// In the fresh process: the drawing read and its first picture painted at
// its extents in a window of 1000 by 760, as the program opens it.
int measureonce(const std::string& path) {
    benchsupport::OffscreenQt qt("foreignfirstpicture");
    // The window shown and laid out first, as the program's is when it
    // opens a drawing.
    gui::DrawingViewQt view;
    view.resize(1000, 760);
    view.platform::DrawingView::show();
    QApplication::processEvents();
    Once once;
    const double faults = minorfaults();
    double cpu = benchsupport::processorseconds();
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<platform::Document> doc = platform::Document::open(path);
    once.readcpu = (benchsupport::processorseconds() - cpu) * 1000;
    once.readms = sincems(start);
    cpu = benchsupport::processorseconds();
    start = std::chrono::steady_clock::now();
    view.setdocument(doc.get(), fs::path(path).filename().string());
    QImage image;
    view.grabdrawing(image);
    once.picturecpu = (benchsupport::processorseconds() - cpu) * 1000;
    once.picturems = sincems(start);
    once.faults = minorfaults() - faults;
    const platform::DrawingView::Shownwork work = view.shownwork();
    once.made = static_cast<double>(work.items);
    once.growths = static_cast<double>(work.reallocations);
    once.shown = static_cast<double>(view.shownrefs().size());
    once.entities = static_cast<double>(doc->entitycount());
    if (view.painteditems() == 0) {
        std::printf("nothing was painted\n");
        return 1;
    }
    std::printf("once %.3f %.3f %.3f %.3f %.0f %.0f %.0f %.0f %.0f\n", once.readcpu, once.readms, once.picturecpu,
                once.picturems, once.made, once.growths, once.shown, once.faults, once.entities);
    platform::setdrawingview(nullptr);
    return 0;
}

// Runs this program on the drawing in a process of its own.
Once runonce(const std::string& path) {
    const std::string command = "'" + fs::read_symlink("/proc/self/exe").string() + "' --once='" + path + "'";
    Once once;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return once;
    std::array<char, 512> line{};
    bool read = false;
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe)) {
        if (std::strncmp(line.data(), "once ", 5) != 0) continue;
        read = std::sscanf(line.data() + 5, "%lf %lf %lf %lf %lf %lf %lf %lf %lf", &once.readcpu, &once.readms,
                           &once.picturecpu, &once.picturems, &once.made, &once.growths, &once.shown, &once.faults,
                           &once.entities) == 9;
    }
    if (::pclose(pipe) != 0 || !read) return Once{};
    return once;
}

std::string fixturefolder() {
    const fs::path folder = fs::temp_directory_path() / "zorva-foreignfirstpicture";
    fs::create_directories(folder);
    return folder.string();
}

// The plan written by the script, kept from run to run while the script
// is unchanged: ezdxf takes some 20 s to write it.
std::string foreigndrawing() {
    const std::string script = std::string(ZORVA_SOURCE_DIR) + "/bench/drawing/foreignplan.py";
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = "plan-" + std::to_string(std::hash<std::string>{}(text.str())) + "-" +
                             std::to_string(rooms) + ".dxf";
    const std::string path = fixturefolder() + "/" + name;
    if (fs::exists(path)) return path;
    const std::string part = path + ".part";
    const std::string command = "/usr/bin/python3 '" + script + "' '" + part + "' " + std::to_string(rooms);
    if (std::system(command.c_str()) != 0 || !fs::exists(part)) return {};
    fs::rename(part, path);
    return path;
}

// As many of the program's own entities, room by room over the same plan:
// walls as lines, a column's circle, door swings as arcs, two polylines,
// texts.
std::string owndrawing(std::size_t entities) {
    platform::Document doc;
    constexpr double width = 6000, depth = 4000, pitchx = 8500, pitchy = 6500;
    constexpr int across = 40;
    std::size_t made = 0;
    for (int n = 0; made < entities; ++n) {
        const double x = (n % across) * pitchx, y = static_cast<double>(n / across) * pitchy;
        const auto add = [&](auto&& make) {
            if (made < entities) {
                make();
                ++made;
            }
        };
        add([&] { doc.AddLine({x, y, 0}, {x + width, y, 0}); });
        add([&] { doc.AddLine({x + width, y, 0}, {x + width, y + depth, 0}); });
        add([&] { doc.AddLine({x + width, y + depth, 0}, {x, y + depth, 0}); });
        add([&] { doc.AddLine({x, y + depth, 0}, {x, y, 0}); });
        add([&] { doc.AddCircle({x + width - 600, y + depth - 600, 0}, 250); });
        add([&] { doc.AddArc({x + 900, y, 0}, 800, 0, 1.5707963); });
        add([&] { doc.AddArc({x + width - 900, y, 0}, 800, 1.5707963, 3.1415926); });
        add([&] { doc.AddLightWeightPolyline({{x + 200, y + 200}, {x + 2800, y + 200}, {x + 2800, y + 1200}}); });
        add([&] { doc.AddLightWeightPolyline({{x + 3200, y + 1400}, {x + 5400, y + 1400, 0, 0.5}, {x + 5400, y + 2400}}); });
        add([&] { doc.AddLine({x, y - 700, 0}, {x + width, y - 700, 0}); });
        add([&] { doc.AddText("ROOM " + std::to_string(n + 1), {x + 300, y + depth - 300, 0}, 100); });
        add([&] { doc.AddText("SLAB ON GRADE 150 THK", {x + 300, y + depth - 500, 0}, 100); });
        add([&] { doc.AddText(std::to_string(width / 1000) + " M", {x + width / 2, y - 600, 0}, 100); });
    }
    const std::string path = fixturefolder() + "/own-" + std::to_string(entities) + ".dxf";
    doc.save(path);
    return path;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--once=", 7) == 0) return measureonce(argv[1] + 7);
    benchsupport::printprocessor();
    benchsupport::Verdicts verdicts;
    const std::string foreign = foreigndrawing();
    if (foreign.empty()) {
        verdicts.fail("the foreign plan could not be written (/usr/bin/python3 with ezdxf)");
        return verdicts.exitcode();
    }
    const Once first = runonce(foreign);
    if (!(first.entities > 0)) {
        verdicts.fail("the foreign plan could not be read and shown");
        return verdicts.exitcode();
    }
    const std::string own = owndrawing(static_cast<std::size_t>(first.entities));
    std::printf("a foreign plan of %.0f entities, %.1f MB, against as many of the program's own, %.1f MB\n",
                first.entities, static_cast<double>(fs::file_size(foreign)) / 1048576.0,
                static_cast<double>(fs::file_size(own)) / 1048576.0);
    std::vector<Once> foreigns, owns;
    const auto side = [](const std::string& path, std::vector<Once>& runs) {
        return [&path, &runs] {
            const Once once = runonce(path);
            runs.push_back(once);
            return once.cpu();
        };
    };
    const benchsupport::Pairedtimes paired = benchsupport::pairedratio(side(foreign, foreigns), side(own, owns), pairs);
    const auto figure = [](const std::vector<Once>& runs, double Once::*field) {
        std::vector<double> v;
        for (const Once& o : runs) v.push_back(o.*field);
        return median(v);
    };
    std::vector<double> foreignms, ownms;
    for (const Once& o : foreigns) foreignms.push_back(o.ms());
    for (const Once& o : owns) ownms.push_back(o.ms());
    std::printf("foreign plan: read %.1f ms and first picture %.1f ms of processor time; %.1f ms elapsed "
                "(read %.1f, picture %.1f); %.0f pages touched first\n",
                figure(foreigns, &Once::readcpu), figure(foreigns, &Once::picturecpu), median(foreignms),
                figure(foreigns, &Once::readms), figure(foreigns, &Once::picturems), figure(foreigns, &Once::faults));
    std::printf("own entities: read %.1f ms and first picture %.1f ms of processor time; %.1f ms elapsed "
                "(read %.1f, picture %.1f); %.0f pages touched first\n",
                figure(owns, &Once::readcpu), figure(owns, &Once::picturecpu), median(ownms),
                figure(owns, &Once::readms), figure(owns, &Once::picturems), figure(owns, &Once::faults));
    verdicts.ratio("the foreign plan's read and first picture against the own entities'", paired, foreignratio);
    // The counts are the work's own: the same in every run.
    const Once& last = foreigns.empty() ? first : foreigns.back();
    verdicts.counted("items made for the foreign plan's first picture, per item it shows", last.made / last.shown,
                     madeperitem, benchsupport::figures("%.0f made, %.0f shown", last.made, last.shown));
    verdicts.counted("times the arrays of the foreign plan's shown items grew", last.growths, growths,
                     benchsupport::figures("as its %.0f items were made", last.made));
    const Once& ownlast = owns.empty() ? first : owns.back();
    std::printf("  the own entities' first picture: %.0f items made, %.0f shown, the arrays grew %.0f times\n",
                ownlast.made, ownlast.shown, ownlast.growths);
    return verdicts.exitcode();
}
