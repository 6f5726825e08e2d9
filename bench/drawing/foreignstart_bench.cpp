// A foreign drawing as the user waits for it: the benchmark's plan of 1,650
// rooms (21,450 entities, foreignplan.py, written with ezdxf) as release
// 1001-1's drawing, opened by the real program started for it on a data
// root of its own, timed from the process's start to the first whole
// picture of the drawing window on an X server of its own (Xvfb, no window
// manager), in turn with the smallest Qt program's first picture (one
// label). The program's start, the detailing screen, the release's
// opening, the read, the drawing window's mapping and its first paint are
// all in it. The program's questions on the way are answered at once with
// their defaults, as a user pressing Enter does (the release entry's Enter
// twice, each drawing setting's once, through xdotool); the time from a
// question seen to its answer sent is the user's and is left out. The
// picture is watched from outside: the drawing window's pixels read back
// again and again from its mapping on, the first whole picture being the
// first reading that matches the one the window settles on (a text
// cursor's blink and the prompt line's note aside). Before each start the
// plan is copied in again, so that each opens the foreign file itself and
// not the program's own save of it at the last close.
//
// The verdicts:
// - the plan's start to its first whole picture against the smallest Qt
//   program's, in the processor time of their main threads (read from
//   the kernel's schedstat when the picture was read back), timed in
//   pairs with the order turning from pair to pair: at most
//   processorratio. On a machine busy with other builds (loads of 12 to
//   22 on eight processors, once beside stress-ng --cpu 8 too, once run
//   by an ordinary user) it read 12.5 to 14.6, the main thread taking
//   0.57 to 0.69 s; with the drawing read twice, 20.1 to 24.5; with each
//   pause of the release's opening reading every entity again, 17.7. Every
//   thread's processor time, printed beside, held those apart less well
//   (18.5 to 24.6 against 28.9 to 39.4): the threads painting the
//   picture's bands take as long again when they wait on a loaded
//   machine.
// - the fastest start of the plan within half a second, the user's
//   answers and the timed display box ("Starting ACAD", which the program
//   shows for 0.4 s as it connects its drawing side, before it reads the
//   drawing) left out, when the machine was quiet before the run (a load
//   under half a processor's worth on each); on a busy machine it is
//   printed, not judged.
// With --show=<drawing> it is a program process for a driver: the drawing
// read and shown in the drawing window, its X window said on the standard
// output (ringzoom.py works it); with --baseline the smallest Qt program;
// with --program <file> another build of the program is timed.
#include <spawn.h>
#include <sys/wait.h>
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
// program's, in their main threads' processor time, the median of the
// pairs.
constexpr double processorratio = 17.5;
constexpr double quietlimit = 500;  // ms
// The title the drawing window's begins with, and the timed display
// box's.
const std::string drawingwindow = "DorozAZU Drawing - ", displaybox = "DorozAZU";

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
    double mainthread = 0;  // its main thread's alone, ms
    std::vector<std::uint16_t> lit;
};

// A start's first whole picture: elapsed from the start and the
// process's processor time, ms; 0 when none came.
struct Start {
    double elapsed = 0, processor = 0, mainthread = 0;
    // On the way, elapsed: the first question seen and the last answered
    // (0 for none), the drawing window mapped; and the time the timed
    // display box had the keys ("Starting ACAD", shown for 0.4 s as the
    // program connects its drawing side).
    double asked = 0, answered = 0, mapped = 0, box = 0;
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

// The processor time of a process's main thread so far, in ms: the first
// of its schedstat's figures, in nanoseconds. The start's own work (the
// read, the display list, the screens) runs there; the threads that
// paint the picture's bands side by side, busy as long again on a loaded
// machine, are left out.
double mainthreadms(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1e6;
}

// A window's title (_NET_WM_NAME, else WM_NAME); "" when it has none.
std::string title(xcb_connection_t* c, xcb_window_t window) {
    static xcb_atom_t netname = 0;
    if (!netname)
        if (xcb_intern_atom_reply_t* r =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_NET_WM_NAME"), nullptr)) {
            netname = r->atom;
            std::free(r);
        }
    for (xcb_atom_t property : {netname, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
        if (!property) continue;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        if (!r) continue;
        std::string text(static_cast<const char*>(xcb_get_property_value(r)),
                         static_cast<std::size_t>(xcb_get_property_value_length(r)));
        std::free(r);
        if (!text.empty()) return text;
    }
    return {};
}

xcb_window_t focused(xcb_connection_t* c) {
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r) return 0;
    const xcb_window_t w = r->focus;
    std::free(r);
    return w;
}

// A question the user answers with its default: the title it begins
// with and the keys that answer it.
struct Answer {
    const char* title;
    std::vector<std::string> keys;
};

// The release entry: Enter goes on to Okay, Enter again takes it. Each
// drawing setting: Enter takes it.
const std::vector<Answer> opening = {{"Enter Release Number", {"Return", "Return"}},
                                     {"Drawing Settings", {"Return"}}};

// The keys pressed on the X server as a user presses them (XTest).
bool press(const Xserver& x, const std::vector<std::string>& keys) {
    std::vector<std::string> command = {"/usr/bin/xdotool", "key"};
    command.insert(command.end(), keys.begin(), keys.end());
    std::vector<std::string> env = {"DISPLAY=" + x.display};
    std::vector<char*> argv, envp;
    for (auto& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts the program on the X server, answers its questions on the way
// and waits for the first whole picture its drawing window settles on.
// The time from each question seen to its answer sent is left out of the
// elapsed time (the processor's is the program's own anyway). The titles
// of the windows that had the keys go to seen.
Start timedstart(Xserver& x, const std::vector<std::string>& command, const std::vector<Answer>& answers,
                 const std::string& drawingtitle, std::vector<std::string>& seen) {
    const auto began = Clock::now();
    double answering = 0;
    const auto since = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - began).count() - answering;
    };
    const pid_t pid = benchsupport::starton(x, command);
    if (pid < 0) return {};
    const auto deadline = began + std::chrono::seconds(60);
    xcb_window_t window = 0, lastasked = 0;
    double asked = 0, answered = 0, mapped = 0, box = 0, boxfrom = -1;
    std::vector<xcb_window_t> maps;
    // Until the drawing window is mapped, the questions on the way are
    // answered, each window once.
    while (!window && Clock::now() < deadline) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(x.connection)) {
            if ((e->response_type & ~0x80) == XCB_MAP_NOTIFY)
                maps.push_back(reinterpret_cast<xcb_map_notify_event_t*>(e)->window);
            std::free(e);
        }
        for (xcb_window_t w : maps)
            if (drawingtitle.empty() || title(x.connection, w).rfind(drawingtitle, 0) == 0) window = w;
        if (window) {
            mapped = since();
            if (boxfrom >= 0) box += mapped - boxfrom;
            break;
        }
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return {};
        const xcb_window_t keys = focused(x.connection);
        const std::string name = keys > XCB_INPUT_FOCUS_POINTER_ROOT ? title(x.connection, keys) : std::string();
        if (name == displaybox && boxfrom < 0) boxfrom = since();
        if (name != displaybox && boxfrom >= 0) {
            box += since() - boxfrom;
            boxfrom = -1;
        }
        if (keys > XCB_INPUT_FOCUS_POINTER_ROOT && keys != lastasked) {
            if (!name.empty() && (seen.empty() || seen.back() != name)) seen.push_back(name);
            if (!asked && !name.empty()) asked = since();
            for (const Answer& a : answers)
                if (name.rfind(a.title, 0) == 0) {
                    const auto seen = Clock::now();
                    press(x, a.keys);
                    answering += std::chrono::duration<double, std::milli>(Clock::now() - seen).count();
                    answered = since();
                    lastasked = keys;
                    break;
                }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Read until the window has stayed as it is for half a second: a
    // reading within a blink of the text cursor or a line of the prompt
    // of the one before counts as the same picture. While the program
    // places the window, part of it may lie off the screen, where it
    // cannot be read: read again.
    std::vector<Reading> readings;
    constexpr std::size_t blink = 400;
    constexpr double still = 500;
    double settled = 0;
    while (window && Clock::now() < deadline) {
        Reading r;
        if (!readwindow(x.connection, window, r)) {
            settled = since();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        r.ms = since();
        r.processor = benchsupport::processorms(pid);
        r.mainthread = mainthreadms(pid);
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
                first = {r.ms, r.processor, r.mainthread, asked, answered, mapped, box};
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
    // A data root of the run's own, laid down by a first start of the
    // program (its notices answered too), the plan as the sample release's
    // drawing. Each timed start has a copy of it as it was then: what a
    // start leaves (the program's save of the plan, its backups, the lock
    // of a start that had to be killed) is not the next one's.
    const fs::path folder = fs::path(fixturefolder()) / ("roots-" + std::to_string(::getpid()));
    const fs::path laid = folder / "laid", root = folder / "root";
    const fs::path releasedrawing = "C/ZORVA97/DATA/CADDWGS/1001/1001-1.dxf";
    fs::remove_all(folder);
    fs::create_directories((laid / releasedrawing).parent_path());
    fs::copy_file(drawing, laid / releasedrawing);
    // Another build of the program may be timed in its place: --program <file>.
    const std::string file = argc > 2 && std::strcmp(argv[1], "--program") == 0 ? argv[2] : ZORVA_PROGRAM;
    std::vector<Answer> layingdown = opening;
    layingdown.push_back({"DorozAZU Message", {"Return"}});
    std::vector<std::string> seen;
    bool shown = timedstart(x, {file, "--root", laid.string()}, layingdown, drawingwindow, seen).elapsed > 0;
    for (const auto& entry : fs::recursive_directory_iterator(laid))
        if (entry.path().extension() == ".lck") fs::remove(entry.path());
    fs::copy_file(drawing, laid / releasedrawing, fs::copy_options::overwrite_existing);
    std::vector<Start> plans, bases;
    const auto side = [&](bool plan, std::vector<Start>& starts) {
        return [&, plan] {
            if (plan) {
                fs::remove_all(root);
                fs::copy(laid, root, fs::copy_options::recursive);
            }
            std::vector<std::string> titles;
            const Start start = plan ? timedstart(x, {file, "--root", root.string()}, opening, drawingwindow, titles)
                                     : timedstart(x, {self, "--baseline"}, {}, "", titles);
            if (shown && !(start.elapsed > 0)) seen = titles;
            shown = shown && start.elapsed > 0;
            starts.push_back(start);
            return start.mainthread;
        };
    };
    const benchsupport::Pairedtimes paired =
        shown ? benchsupport::pairedratio(side(true, plans), side(false, bases), pairs) : benchsupport::Pairedtimes{};
    fs::remove_all(folder);
    benchsupport::stopxserver(x);
    if (!shown) {
        std::string titles;
        for (const std::string& t : seen) titles += " \"" + t + "\"";
        verdicts.fail("a start showed no settled picture of its drawing within 60 s, or ended before it did; the "
                      "windows that had the keys:" + titles);
        return verdicts.exitcode();
    }
    const auto sorted = [](const std::vector<Start>& starts, double Start::*field) {
        std::vector<double> v;
        for (const Start& s : starts) v.push_back(s.*field);
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<double> plan = sorted(plans, &Start::elapsed), base = sorted(bases, &Start::elapsed);
    const auto median = [](const std::vector<double>& v) { return v[v.size() / 2]; };
    std::printf("the foreign plan from its process's start to its first whole picture: median %.0f ms, fastest "
                "%.0f ms elapsed (the release entry up at %.0f ms, the last question answered at %.0f ms, the "
                "drawing window mapped at %.0f ms, the timed display box up for %.0f ms of it: the medians); the "
                "smallest Qt program's first picture: median %.0f ms, fastest %.0f ms\n",
                median(plan), plan.front(), median(sorted(plans, &Start::asked)),
                median(sorted(plans, &Start::answered)), median(sorted(plans, &Start::mapped)),
                median(sorted(plans, &Start::box)), median(base), base.front());
    std::printf("the foreign plan's start took %.0f ms of processor time in all its threads (the median)\n",
                median(sorted(plans, &Start::processor)));
    verdicts.ratio("the foreign plan's start to its first whole picture against the smallest Qt program's, in "
                   "their main threads",
                   paired, processorratio);
    // The program's own: the timed display box's time left out.
    std::vector<double> own;
    for (const Start& s : plans) own.push_back(s.elapsed - s.box);
    std::sort(own.begin(), own.end());
    std::printf("the foreign plan's start without the timed display box: median %.0f ms, fastest %.0f ms\n",
                median(own), own.front());
    if (quiet)
        verdicts.bound("the foreign plan's fastest start to its first whole picture, the timed display box left out, "
                       "within " + std::to_string(static_cast<int>(quietlimit)) + " ms (a quiet machine)",
                       own.front() <= quietlimit);
    else
        std::printf("the machine was busy (load %.2f a processor): the %d ms bound is not judged\n",
                    loadperprocessor(), static_cast<int>(quietlimit));
    return verdicts.exitcode();
}
