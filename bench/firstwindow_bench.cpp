// The start a user waits through: the real program, started on a fresh
// data root (laying it down, then the detailing screen with its notice)
// and on one already laid down, timed from its start to the first window
// mapped on an X server of its own (Xvfb, no window manager), in turn with
// the smallest Qt program that shows one window. Medians of seven starts
// of each.
//
// The bounds:
// - the first window within 0.5 s elapsed, the median of the seven starts
//   of each kind (a single start can meet a burst of other work, and the
//   median is what a user meets start after start). Quiet, the new root
//   reads 170 ms and the existing one 130 ms; with every processor busy
//   with another program (stress-ng --cpu 8 on eight), 340 to 420 ms and
//   280 to 350 ms. That is a machine where each program gets half a
//   processor; under a heavier load (35 programs on eight processors) the
//   smallest Qt program alone took up to 2.3 s, and no start can be held
//   to a wall-clock time there.
// - the shared objects mapped at the first window at most 10 more than the
//   smallest program's: the program maps 9 more (its zip, picture and
//   print libraries). The fault this catches: the libraries that only
//   printing, pictures, sounds, the job tracker and the SQL mirror need
//   linked and so loaded at the start again (libcurl brings 25 objects,
//   libcups 19, libcanberra 7, GIO 7, libwmf 3, libodbc 2). The program
//   that loaded them all read 125 objects against 71, and 577 ms elapsed
//   on a new root under stress-ng. The count is the same on any load,
//   where the processor time against the smallest program's is not (1.7
//   to 2.0 quiet, 1.5 to 1.75 under stress-ng, and the fault 2.35 to 2.66
//   quiet and 2.0 under stress-ng): it is printed beside, without a limit.
// Processor time is read from each process's processor clock; a different
// build of the program is timed with --program <file>.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "verdicts.h"
#include "processormodel.h"

extern char** environ;

namespace {

constexpr int runs = 7;
constexpr double elapsedlimit = 500;  // ms
constexpr int extraobjects = 10;

using Clock = std::chrono::steady_clock;

// The smallest Qt program with a window: this benchmark run with --baseline.
int baseline(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("DorozAZU"));
    label.show();
    return application.exec();
}

struct Xserver {
    pid_t pid = -1;
    std::string display;
    xcb_connection_t* connection = nullptr;
};

// An X server on a free display, with every top-level window's mapping
// reported to us.
bool startxserver(Xserver& x) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&x.pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (failed) {
        ::close(fds[0]);
        return false;
    }
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return false;
    x.display = ":" + number;
    x.connection = xcb_connect(x.display.c_str(), nullptr);
    if (xcb_connection_has_error(x.connection)) return false;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x.connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x.connection);
    return true;
}

void stopxserver(Xserver& x) {
    if (x.connection) xcb_disconnect(x.connection);
    if (x.pid > 0) {
        ::kill(x.pid, SIGTERM);
        ::waitpid(x.pid, nullptr, 0);
    }
}

// A process's processor time so far, its ended threads included, in ms:
// read from its processor clock, in nanoseconds. The tick counts of
// /proc/<pid>/stat move in 10 ms steps, a seventh of the smallest Qt
// program's start, which alone swung a ratio by 0.3.
double processorms(pid_t pid) {
    clockid_t clock;
    timespec t{};
    if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The shared objects a process has mapped.
int sharedobjects(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> objects;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) objects.insert(path);
    }
    return static_cast<int>(objects.size());
}

struct Start {
    double processor = 0;  // ms
    double elapsed = 0;    // ms
    int objects = 0;       // shared objects mapped
};

// Starts the program and waits for its first mapped window, then ends it
// as a desktop would (SIGTERM) and waits for it to go.
bool timedstart(Xserver& x, const std::vector<std::string>& command, Start& start) {
    std::vector<std::string> env = {"DISPLAY=" + x.display};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.push_back(*e);
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = command;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Mappings left from an earlier run are not this one's.
    while (xcb_generic_event_t* e = xcb_poll_for_event(x.connection)) std::free(e);
    pid_t pid = -1;
    const auto began = Clock::now();
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    bool mapped = false;
    const auto deadline = began + std::chrono::seconds(30);
    while (!mapped && Clock::now() < deadline) {
        pollfd p{xcb_get_file_descriptor(x.connection), POLLIN, 0};
        ::poll(&p, 1, 100);
        while (xcb_generic_event_t* e = xcb_poll_for_event(x.connection)) {
            if ((e->response_type & ~0x80) == XCB_MAP_NOTIFY && !mapped) {
                start.elapsed = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
                start.processor = processorms(pid);
                start.objects = sharedobjects(pid);
                mapped = true;
            }
            std::free(e);
        }
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return false;
    }
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) ::usleep(50000);
    if (::waitpid(pid, nullptr, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return mapped;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double fastest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

std::string freshroot() {
    std::string root = std::filesystem::temp_directory_path().string() + "/zorva97-firstwindow-XXXXXX";
    if (!::mkdtemp(root.data())) std::abort();
    return root;
}

}  // namespace

int main(int argc, char** argv) {
    benchsupport::printprocessor();
    if (argc > 1 && std::strcmp(argv[1], "--baseline") == 0) return baseline(argc, argv);
    benchsupport::Verdicts verdicts;
    Xserver x;
    if (!startxserver(x)) {
        verdicts.fail("an X server (Xvfb) to time the first window on could not be started");
        stopxserver(x);
        return verdicts.exitcode();
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    // Another build of the program may be timed in its place: --program <file>.
    const std::string program = argc > 2 && std::strcmp(argv[1], "--program") == 0 ? argv[2] : ZORVA_PROGRAM;
    const std::string existing = freshroot();
    Start ignored;
    // The existing root is laid down, and its notice answered for good, by a first start.
    bool ok = timedstart(x, {program, "--root", existing}, ignored);
    std::vector<Start> base, fresh, again;
    for (int i = 0; ok && i < runs; ++i) {
        Start s;
        ok = timedstart(x, {self, "--baseline"}, s);
        base.push_back(s);
        const std::string root = freshroot();
        ok = ok && timedstart(x, {program, "--root", root}, s);
        fresh.push_back(s);
        std::filesystem::remove_all(root);
        ok = ok && timedstart(x, {program, "--root", existing}, s);
        again.push_back(s);
    }
    std::filesystem::remove_all(existing);
    stopxserver(x);
    if (!ok) {
        verdicts.fail("a start showed no window within 30 s, or ended before it did");
        return verdicts.exitcode();
    }
    auto of = [](const std::vector<Start>& starts, auto field) {
        std::vector<double> values;
        for (const Start& s : starts) values.push_back(static_cast<double>(s.*field));
        return values;
    };
    const double baseobjects = median(of(base, &Start::objects));
    std::printf("the smallest Qt program's first window: %.0f ms elapsed (fastest %.0f ms), %.0f ms of processor "
                "time, %.0f shared objects\n",
                median(of(base, &Start::elapsed)), fastest(of(base, &Start::elapsed)),
                median(of(base, &Start::processor)), baseobjects);
    const std::pair<const char*, const std::vector<Start>*> kinds[] = {{"a new data root", &fresh},
                                                                       {"an existing data root", &again}};
    for (const auto& [what, starts] : kinds) {
        const std::vector<double> elapsed = of(*starts, &Start::elapsed);
        // Each start against the baseline started just before it.
        std::vector<double> ratios;
        for (size_t i = 0; i < starts->size(); ++i)
            if (base[i].processor > 0) ratios.push_back((*starts)[i].processor / base[i].processor);
        const double objects = median(of(*starts, &Start::objects));
        std::printf("first window on %s: %.0f ms elapsed (fastest %.0f ms), %.0f ms of processor time (%.2f times "
                    "the smallest program's, no limit), %.0f shared objects\n",
                    what, median(elapsed), fastest(elapsed), median(of(*starts, &Start::processor)), median(ratios),
                    objects);
        const std::string name = std::string("first window on ") + what;
        verdicts.bound(name + ", the median of its starts, within " + std::to_string(static_cast<int>(elapsedlimit)) + " ms elapsed",
                       median(elapsed) <= elapsedlimit);
        verdicts.bound(name + ": at most " + std::to_string(extraobjects) + " shared objects more than the smallest program's",
                       objects > 0 && baseobjects > 0 && objects - baseobjects <= extraobjects);
    }
    return verdicts.exitcode();
}
