// Drawings another CAD program saved, opened and shown at their extents for
// the first time, each against a drawing of as many of the program's own
// entities (lines, arcs, circles, polylines and texts) laid out alike: a
// plan of 1,650 rooms (21,450 entities, 21 MB) of walls, linear, aligned
// and radial dimensions each with the block of its picture, multileaders,
// paragraphs of multi-line text and pattern hatches (foreignplan.py), and a
// sheet of 1,819 details (20,009 entities, 4 MB) of hatches whose
// boundaries are linked to their polylines and circles, splines, ellipses,
// texts and inserts of blocks that hold dimensions of their own
// (foreigndetails.py), both written with ezdxf. Each side is read and
// painted once in a fresh process of its own, as a user opening the
// drawing meets it: every page of its memory touched for the first time.
// The verdicts, for each foreign drawing:
// - the work of opening the file and painting its first picture, its
//   processor time with the view's workers held to the window's thread,
//   against the own drawing's, timed in pairs
//   with the order turning from pair to pair (load meets both sides of a
//   pair alike): at most the drawing's workratio, so that a drawing read
//   and shown twice as slowly fails. The time elapsed is printed beside;
// - the items the first picture made again after the extents' making (whose
//   items it keeps), against those a zoom step out from the extents and
//   back makes again: the curves whose segments a zoom changes and the
//   inserts, which any picture at a new zoom makes again, whatever the
//   drawing's mix. At most againperitem;
// - the times the arrays holding the view's items grew while they were
//   made, per doubling of the items: arrays that grow by half or more at a
//   time grow at most once per doubling each. At most growthsperdoubling.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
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
#include "platform/drawing/view/viewworkers.h"
#include "processormodel.h"
#include "verdicts.h"

namespace {

constexpr int pairs = 15;
// The foreign drawing's read and first picture against the own drawing's,
// processor time on one thread, in fifteen pairs: at loads of 13 to 30,
// beside stress-ng --cpu 8 too, the plan read 7.9 to 8.9 and the details
// sheet 2.73 to 3.05; with the foreign drawings' read and first picture
// taking as much processor time again, 17.5 to 19.9 and 5.87 to 5.97. (On
// every processor the readings swung with the load, the plan 9.9 to 13.4
// and the sheet 4.8 to 5.5; in seven pairs the sheet read 3.57 once, and
// 3.89 twice as slow.) The limits sit between.
constexpr double planworkratio = 11.5;
constexpr double detailsworkratio = 4.3;
// Items made again by the first picture per item a zoom step makes again:
// the plan reads 0 (the extents are made at the zoom they are shown at),
// the sheet 0.88 (its inserts, made at each making); with the extents
// made at the last view's zoom, the sheet's curves passed the view's
// memory and every item was made again, 2.01.
constexpr double againperitem = 1.5;
// The arrays' growths per doubling of the items: the plan reads 0.22 (the
// arrays grow once for a round of entities), the sheet 2.35 (its inserts'
// items, made at each making, grow their arrays by doubling; 7.07 with its
// items made again); with the arrays grown by what each entity adds, the
// sheet 655.
constexpr double growthsperdoubling = 4;

namespace fs = std::filesystem;

// What one fresh process measured of its drawing.
struct Once {
    double readcpu = 0, readms = 0, picturecpu = 0, picturems = 0;
    double made = 0, growths = 0, shown = 0, faults = 0, entities = 0;
    // The items the extents' making made, and those a zoom step back to
    // the extents makes again.
    double extentsmade = 0, zoomagain = 0;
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
    // The work on the window's thread alone: the view's workers spread it
    // over every processor, where what the threads' meeting and sharing
    // of caches cost swings with the machine's load (the plan's picture
    // took 1.8 to 5 times its processor time on one thread).
    platform::ViewWorkers::shared().setthreads(1);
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
    once.extentsmade = static_cast<double>(view.shownwork().items);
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
    // A zoom step out from the extents and back: what the step back makes
    // again is what a change of zoom makes again of this drawing (its
    // curves' segments and its inserts), without the extents' making.
    const platform::Box3 box = view.viewbox();
    const platform::Point3 centre{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, 0};
    view.zoomabout(centre, 1 / 1.25);
    view.grabdrawing(image);
    const double stepped = static_cast<double>(view.shownwork().items);
    view.zoomabout(centre, 1.25);
    view.grabdrawing(image);
    once.zoomagain = static_cast<double>(view.shownwork().items) - stepped;
    std::printf("once %.3f %.3f %.3f %.3f %.0f %.0f %.0f %.0f %.0f %.0f %.0f\n", once.readcpu, once.readms,
                once.picturecpu, once.picturems, once.made, once.growths, once.shown, once.faults, once.entities,
                once.extentsmade, once.zoomagain);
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
        read = std::sscanf(line.data() + 5, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &once.readcpu,
                           &once.readms, &once.picturecpu, &once.picturems, &once.made, &once.growths, &once.shown,
                           &once.faults, &once.entities, &once.extentsmade, &once.zoomagain) == 11;
    }
    if (::pclose(pipe) != 0 || !read) return Once{};
    return once;
}

// The user's own: a folder another user made in the shared temporary
// folder is not this one's to write.
std::string fixturefolder() {
    const fs::path folder = fs::temp_directory_path() / ("zorva-foreignfirstpicture-" + std::to_string(::getuid()));
    fs::create_directories(folder);
    return folder.string();
}

// A foreign drawing: the script that writes it with ezdxf, its size and
// the most its read and first picture may take against the own entities'.
struct Foreign {
    const char* what;
    const char* script;  // in bench/drawing
    int count;           // rooms or details
    double workratio;
};
const Foreign foreigndrawings[] = {
    {"the foreign plan", "foreignplan.py", 1650, planworkratio},
    {"the foreign details sheet", "foreigndetails.py", 1819, detailsworkratio},
};

// The drawing written by its script, kept from run to run while the
// script is unchanged: ezdxf takes some 20 s to write the plan.
std::string foreigndrawing(const Foreign& foreign) {
    const std::string script = std::string(ZORVA_SOURCE_DIR) + "/bench/drawing/" + foreign.script;
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = fs::path(foreign.script).stem().string() + "-" +
                             std::to_string(std::hash<std::string>{}(text.str())) + "-" +
                             std::to_string(foreign.count) + ".dxf";
    const std::string path = fixturefolder() + "/" + name;
    if (fs::exists(path)) return path;
    const std::string part = path + "." + std::to_string(::getpid()) + ".part";
    const std::string command =
        "/usr/bin/python3 '" + script + "' '" + part + "' " + std::to_string(foreign.count);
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
    const std::string path =
        fixturefolder() + "/own-" + std::to_string(::getpid()) + "-" + std::to_string(entities) + ".dxf";
    doc.save(path);
    return path;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One foreign drawing against as many of the program's own entities:
// false when it could not be written, read or shown.
bool judge(const Foreign& foreign, benchsupport::Verdicts& verdicts) {
    const std::string path = foreigndrawing(foreign);
    if (path.empty()) {
        verdicts.fail(std::string(foreign.what) + " could not be written (/usr/bin/python3 with ezdxf)");
        return false;
    }
    const Once first = runonce(path);
    if (!(first.entities > 0)) {
        verdicts.fail(std::string(foreign.what) + " could not be read and shown");
        return false;
    }
    const std::string own = owndrawing(static_cast<std::size_t>(first.entities));
    std::printf("%s: %.0f entities, %.1f MB, against as many of the program's own, %.1f MB\n", foreign.what,
                first.entities, static_cast<double>(fs::file_size(path)) / 1048576.0,
                static_cast<double>(fs::file_size(own)) / 1048576.0);
    std::vector<Once> foreigns, owns;
    const auto side = [](const std::string& drawing, std::vector<Once>& runs) {
        return [&drawing, &runs] {
            const Once once = runonce(drawing);
            runs.push_back(once);
            return once.ms();
        };
    };
    const benchsupport::Pairedtimes paired = benchsupport::pairedratio(side(path, foreigns), side(own, owns), pairs);
    fs::remove(own);
    const auto figure = [](const std::vector<Once>& runs, double Once::*field) {
        std::vector<double> v;
        for (const Once& o : runs) v.push_back(o.*field);
        return median(v);
    };
    const auto cpus = [](const std::vector<Once>& runs) {
        std::vector<double> v;
        for (const Once& o : runs) v.push_back(o.cpu());
        return median(v);
    };
    const auto say = [&](const char* what, const std::vector<Once>& runs) {
        std::printf("  %s: read %.1f ms and first picture %.1f ms elapsed; %.1f ms of processor time "
                    "(read %.1f, picture %.1f); %.0f pages touched first\n",
                    what, figure(runs, &Once::readms), figure(runs, &Once::picturems), cpus(runs),
                    figure(runs, &Once::readcpu), figure(runs, &Once::picturecpu), figure(runs, &Once::faults));
    };
    say(foreign.what, foreigns);
    say("own entities", owns);
    // The work of the read and first picture, processor time on one
    // thread, pair by pair (the first runs warmed caches alone): what load
    // that comes and goes moves little, so that a drawing read or shown
    // twice as slowly fails. The time elapsed is printed beside.
    const Once& last = foreigns.empty() ? first : foreigns.back();
    const Once& ownlast = owns.empty() ? first : owns.back();
    std::vector<double> ratios, foreigncpu, owncpu;
    for (std::size_t i = 1; i < foreigns.size() && i < owns.size(); ++i) {
        if (owns[i].cpu() > 0) ratios.push_back(foreigns[i].cpu() / owns[i].cpu());
        foreigncpu.push_back(foreigns[i].cpu());
        owncpu.push_back(owns[i].cpu());
    }
    const benchsupport::Pairedtimes work{median(ratios), median(foreigncpu), median(owncpu)};
    verdicts.ratio(std::string(foreign.what) + "'s read and first picture against the own entities'", work,
                   foreign.workratio);
    std::printf("  elapsed: %.1f against %.1f ms, %.2f as the median of pairs (no limit); %.0f items shown against "
                "%.0f\n",
                paired.work, paired.base, paired.ratio, last.shown, ownlast.shown);
    // The counts are the work's own: the same in every run.
    std::printf("  items made: %.0f for the extents, %.0f in all for the first picture, which shows %.0f, %.2f an "
                "item; %.0f again by a zoom step back to the extents\n",
                last.extentsmade, last.made, last.shown, last.made / last.shown, last.zoomagain);
    const double again = last.made - last.extentsmade;
    verdicts.counted(std::string("items ") + foreign.what +
                         "'s first picture made again after the extents' making, per item a zoom step makes again",
                     last.zoomagain > 0 ? again / last.zoomagain : -1, againperitem,
                     benchsupport::figures("%.0f against %.0f", again, last.zoomagain));
    const double doublings = std::log2(std::max(2.0, last.made));
    verdicts.counted(std::string("times the arrays of ") + foreign.what + "'s shown items grew, per doubling of them",
                     last.growths / doublings, growthsperdoubling,
                     benchsupport::figures("%.0f times as its %.0f items were made", last.growths, last.made));
    std::printf("  the own entities' first picture: %.0f items made, %.0f shown, the arrays grew %.0f times\n",
                ownlast.made, ownlast.shown, ownlast.growths);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--once=", 7) == 0) return measureonce(argv[1] + 7);
    benchsupport::printprocessor();
    benchsupport::Verdicts verdicts;
    for (const Foreign& foreign : foreigndrawings) judge(foreign, verdicts);
    return verdicts.exitcode();
}
