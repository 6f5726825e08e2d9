// The start a user waits through: the real program, started on a fresh
// data root (the notice box of a new site is its first window) and on one
// already laid down (the detailing screen), timed from its start to the
// first window mapped on an X server of its own (Xvfb, no window manager).
// Its processor time to that moment is held against that of the smallest
// Qt program that shows one window, started the same way in turn with it:
// both pay the dynamic loader, the X connection and the toolkit's fonts,
// and a loaded machine lengthens both alike. Elapsed times are printed
// beside them.
//
// The fault these bounds catch: the libraries that only printing,
// pictures, sounds, the job tracker and the SQL mirror need (libcups,
// libwmf, libcanberra with GIO, libcurl, libodbc: some fifty libraries with
// theirs) linked and so loaded at the start again, together with the print
// server asked for its default printer before the first window (which
// loads Qt's print plugin and libcups), as the program started before.
// That start took 2.35 to 2.9 times the smallest Qt program's processor
// time on a new root and 2.2 to 2.8 times on an existing one; without them
// 1.9 to 2.0 and 1.6 to 1.95 (eight processors, 6 to 47 programs running).
// The ratios are medians of seven starts each, taken in turn.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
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
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "verdicts.h"

extern char** environ;

namespace {

constexpr int runs = 7;
// Processor time to the first window, against the smallest Qt program's.
constexpr double newrootlimit = 2.2;
constexpr double existingrootlimit = 2.1;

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

// A process's processor time so far, its ended threads included, in ms.
double processorms(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto end = text.rfind(')');
    if (end == std::string::npos) return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double ticks = 0;
    // utime and stime are the 14th and 15th fields; the 3rd is the first after the name.
    for (int n = 3; n <= 15 && fields >> field; ++n)
        if (n >= 14) ticks += std::stod(field);
    return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct Start {
    double processor = 0;  // ms
    double elapsed = 0;    // ms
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
    if (argc > 1 && std::strcmp(argv[1], "--baseline") == 0) return baseline(argc, argv);
    benchsupport::Verdicts verdicts;
    Xserver x;
    if (!startxserver(x)) {
        verdicts.fail("an X server (Xvfb) to time the first window on could not be started");
        stopxserver(x);
        return verdicts.exitcode();
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::string existing = freshroot();
    Start ignored;
    // The existing root is laid down, and its notice answered for good, by a first start.
    bool ok = timedstart(x, {ZORVA_PROGRAM, "--root", existing}, ignored);
    std::vector<double> freshcpu, freshwall, existingcpu, existingwall, basecpu, basewall;
    for (int i = 0; ok && i < runs; ++i) {
        Start s;
        ok = timedstart(x, {self, "--baseline"}, s);
        basecpu.push_back(s.processor), basewall.push_back(s.elapsed);
        const std::string root = freshroot();
        ok = ok && timedstart(x, {ZORVA_PROGRAM, "--root", root}, s);
        freshcpu.push_back(s.processor), freshwall.push_back(s.elapsed);
        std::filesystem::remove_all(root);
        ok = ok && timedstart(x, {ZORVA_PROGRAM, "--root", existing}, s);
        existingcpu.push_back(s.processor), existingwall.push_back(s.elapsed);
    }
    std::filesystem::remove_all(existing);
    stopxserver(x);
    if (!ok) {
        verdicts.fail("a start showed no window within 30 s, or ended before it did");
        return verdicts.exitcode();
    }
    std::printf("the smallest Qt program's first window: %.0f ms of processor time, %.0f ms elapsed (fastest %.0f ms)\n",
                median(basecpu), median(basewall), fastest(basewall));
    const std::tuple<const char*, std::vector<double>*, std::vector<double>*, double> starts[] = {
        {"first window on a new data root", &freshcpu, &freshwall, newrootlimit},
        {"first window on an existing data root", &existingcpu, &existingwall, existingrootlimit}};
    for (const auto& [what, cpu, wall, limit] : starts) {
        std::printf("%s: %.0f ms elapsed (fastest %.0f ms)\n", what, median(*wall), fastest(*wall));
        verdicts.ratio(what, median(*cpu), median(basecpu), limit);
    }
    return verdicts.exitcode();
}
