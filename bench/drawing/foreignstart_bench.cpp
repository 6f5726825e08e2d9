// A foreign drawing as the user waits for it: the benchmark's plan of 1,650
// rooms (21,450 entities, foreignplan.py, written with ezdxf) opened in a
// program process started for it, timed from the process's start to the
// first whole picture of the drawing on an X server of its own (Xvfb, no
// window manager), in turn with the smallest Qt program's first picture
// (one label). The start, the read, the window's mapping and its first
// paint are all in it. The picture is watched from outside: the window's
// pixels read back again and again from its mapping on, the first whole
// picture being the first reading that matches the one the window settles
// on (a text cursor's blink and the prompt line's note aside).
//
// The verdicts:
// - the plan's start to its first whole picture against the smallest Qt
//   program's, in processor time (every thread's, read from the process's
//   clock when the picture was read back), timed in pairs with the order
//   turning from pair to pair: at most processorratio. On a machine busy
//   with other builds (loads of 45 to 58 on eight processors, once beside
//   stress-ng --cpu 8 too) it read 15 to 19.7, the plan taking 0.75 to
//   0.95 s of processor time; with the drawing read twice, 25.
// - the fastest start of the plan within half a second elapsed when the
//   machine was quiet before the run (a load under half a processor's
//   worth on each); on a busy machine it is printed, not judged.
// With --show=<drawing> it is the program process: the drawing read and
// shown in the drawing window as a release's opening shows it, its X
// window said on the standard output (ringzoom.py works it); with
// --baseline the smallest Qt program.
#include <unistd.h>
#include <xcb/xcb.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gui/application.h"
#include "gui/drawingviewqt.h"
#include "gui/picturerasterqt.h"
#include "pairedratio.h"
#include "platform/drawing/drawing.h"
#include "processormodel.h"
#include "verdicts.h"
#include "xserver.h"

namespace {

constexpr int pairs = 7;
// The plan's start to its first whole picture against the smallest Qt
// program's, in processor time (every thread's), the median of the pairs.
constexpr double processorratio = 22;
constexpr double quietlimit = 500;  // ms

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program process: the drawing read, then shown in the drawing window
// at its extents, as opening a release shows it.
int show(int argc, char** argv, const std::string& path) {
    gui::Application application(argc, argv);
    gui::installpictureraster();
    gui::DrawingViewQt view;
    platform::setdrawingview(&view);
    std::unique_ptr<platform::Document> doc = platform::Document::open(path);
    view.resize(1000, 760);
    view.setdocument(doc.get(), fs::path(path).filename().string());
    view.platform::DrawingView::show();
    // Its X window, for a driver working it from outside (ringzoom.py).
    QTimer::singleShot(0, &view, [&view] {
        std::printf("window %llu\n", static_cast<unsigned long long>(view.winId()));
        std::fflush(stdout);
    });
    const int code = application.exec();
    platform::setdrawingview(nullptr);
    return code;
}

using benchsupport::Xserver;

// What a window shows, coarsely: its lit pixels in each square of 16. A
// picture differs from another by the pixels its squares gain or lose.
struct Reading {
    double ms = 0;         // since the process started
    double processor = 0;  // the process's processor time then, ms
    std::vector<std::uint16_t> lit;
};

// A start's first whole picture: elapsed from the start and the
// process's processor time, ms; 0 when none came.
struct Start {
    double elapsed = 0, processor = 0;
};

std::size_t difference(const Reading& a, const Reading& b) {
    if (a.lit.size() != b.lit.size()) return ~std::size_t{0};
    std::size_t d = 0;
    for (std::size_t i = 0; i < a.lit.size(); ++i) d += static_cast<std::size_t>(std::abs(a.lit[i] - b.lit[i]));
    return d;
}

// The window's pixels now; false when it cannot be read (gone, unmapped).
bool readwindow(xcb_connection_t* c, xcb_window_t window, Reading& reading) {
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry) return false;
    const int w = geometry->width, h = geometry->height;
    std::free(geometry);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<uint16_t>(w),
                         static_cast<uint16_t>(h), ~0u),
        nullptr);
    if (!image) return false;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    const int length = xcb_get_image_data_length(image);
    const int across = (w + 15) / 16;
    reading.lit.assign(static_cast<std::size_t>(across * ((h + 15) / 16)), 0);
    if (length >= w * h * 4)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pixels[y * w + x] & 0xFFFFFFu) ++reading.lit[static_cast<std::size_t>((y / 16) * across + x / 16)];
    std::free(image);
    return length >= w * h * 4;
}

// Starts a process on the X server and waits for the first whole picture
// its window settles on.
Start timedstart(Xserver& x, const std::vector<std::string>& command) {
    const auto began = Clock::now();
    const auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - began).count(); };
    const pid_t pid = benchsupport::starton(x, command);
    if (pid < 0) return {};
    const auto deadline = began + std::chrono::seconds(30);
    xcb_window_t window = 0;
    if (!benchsupport::waitmapped(x, pid, deadline, [&](xcb_window_t mapped) { window = mapped; })) {
        benchsupport::endprocess(pid);
        return {};
    }
    // Read until the window has stayed as it is for half a second: a
    // reading within a blink of the text cursor or a line of the prompt
    // of the one before counts as the same picture.
    std::vector<Reading> readings;
    constexpr std::size_t blink = 400;
    constexpr double still = 500;
    double settled = 0;
    while (window && Clock::now() < deadline) {
        Reading r;
        if (!readwindow(x.connection, window, r)) break;
        r.ms = since();
        r.processor = benchsupport::processorms(pid);
        if (!readings.empty() && difference(readings.back(), r) <= blink) {
            if (r.ms - settled >= still) {
                readings.push_back(std::move(r));
                break;
            }
        } else {
            settled = r.ms;
        }
        readings.push_back(std::move(r));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Start first;
    if (!readings.empty() && readings.back().ms - settled >= still)
        for (const Reading& r : readings)
            if (difference(r, readings.back()) <= blink) {
                first = {r.ms, r.processor};
                break;
            }
    benchsupport::endprocess(pid);
    return first;
}

// The user's own: a folder another user made in the shared temporary
// folder is not this one's to write.
std::string fixturefolder() {
    const fs::path folder = fs::temp_directory_path() / ("zorva-foreignfirstpicture-" + std::to_string(::getuid()));
    fs::create_directories(folder);
    return folder.string();
}

// The plan written by its script, kept from run to run while the script
// is unchanged (ezdxf takes some 20 s to write it): the foreign first
// picture's benchmark keeps it under the same name.
std::string foreignplan() {
    constexpr int rooms = 1650;
    const std::string script = std::string(ZORVA_SOURCE_DIR) + "/bench/drawing/foreignplan.py";
    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    const std::string path = fixturefolder() + "/foreignplan-" + std::to_string(std::hash<std::string>{}(text.str())) +
                             "-" + std::to_string(rooms) + ".dxf";
    if (fs::exists(path)) return path;
    const std::string part = path + "." + std::to_string(::getpid()) + ".part";
    const std::string command = "/usr/bin/python3 '" + script + "' '" + part + "' " + std::to_string(rooms);
    if (std::system(command.c_str()) != 0 || !fs::exists(part)) return {};
    fs::rename(part, path);
    return path;
}

// The load average over the last minute, per processor.
double loadperprocessor() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return load / processors;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--show=", 7) == 0) return show(argc, argv, argv[1] + 7);
    if (argc == 2 && std::strcmp(argv[1], "--baseline") == 0) return benchsupport::smallestqtprogram(argc, argv);
    benchsupport::printprocessor();
    benchsupport::Verdicts verdicts;
    const std::string drawing = foreignplan();
    if (drawing.empty()) {
        verdicts.fail("the foreign plan could not be written (/usr/bin/python3 with ezdxf)");
        return verdicts.exitcode();
    }
    const bool quiet = loadperprocessor() < 0.5;
    Xserver x;
    if (!benchsupport::startxserver(x)) {
        verdicts.fail("an X server (Xvfb) to show the drawing on could not be started");
        benchsupport::stopxserver(x);
        return verdicts.exitcode();
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::vector<Start> plans, bases;
    bool shown = true;
    const auto side = [&](const std::vector<std::string>& command, std::vector<Start>& starts) {
        return [&, command] {
            const Start start = timedstart(x, command);
            shown = shown && start.elapsed > 0;
            starts.push_back(start);
            return start.processor;
        };
    };
    const benchsupport::Pairedtimes paired = benchsupport::pairedratio(
        side({self, "--show=" + drawing}, plans), side({self, "--baseline"}, bases), pairs);
    benchsupport::stopxserver(x);
    if (!shown) {
        verdicts.fail("a start showed no settled picture within 30 s, or ended before it did");
        return verdicts.exitcode();
    }
    const auto elapsed = [](const std::vector<Start>& starts) {
        std::vector<double> v;
        for (const Start& s : starts) v.push_back(s.elapsed);
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<double> plan = elapsed(plans), base = elapsed(bases);
    std::printf("the foreign plan from its process's start to its first whole picture: median %.0f ms, fastest "
                "%.0f ms elapsed; the smallest Qt program's first picture: median %.0f ms, fastest %.0f ms\n",
                plan[plan.size() / 2], plan.front(), base[base.size() / 2], base.front());
    verdicts.ratio("the foreign plan's start to its first whole picture against the smallest Qt program's", paired,
                   processorratio);
    if (quiet)
        verdicts.bound("the foreign plan's fastest start to its first whole picture within " +
                           std::to_string(static_cast<int>(quietlimit)) + " ms (a quiet machine)",
                       plan.front() <= quietlimit);
    else
        std::printf("the machine was busy (load %.2f a processor): the %d ms bound is not judged\n",
                    loadperprocessor(), static_cast<int>(quietlimit));
    return verdicts.exitcode();
}
