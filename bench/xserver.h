#pragma once
// An X server of a benchmark's own (Xvfb on a free display, no window
// manager), every top-level window's mapping on it reported to the
// benchmark, and programs started on it as a desktop starts them: for the
// benchmarks that time a start as the user waits for it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QLabel>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace benchsupport {

struct Xserver {
    pid_t pid = -1;
    std::string display;
    xcb_connection_t* connection = nullptr;
};

inline bool startxserver(Xserver& x) {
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

inline void stopxserver(Xserver& x) {
    if (x.connection) xcb_disconnect(x.connection);
    if (x.pid > 0) {
        ::kill(x.pid, SIGTERM);
        ::waitpid(x.pid, nullptr, 0);
    }
}

// Starts the command on the server, its output dropped: its process, -1
// when it could not. Mappings left from an earlier run are dropped first.
inline pid_t starton(Xserver& x, const std::vector<std::string>& command) {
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
    while (xcb_generic_event_t* e = xcb_poll_for_event(x.connection)) std::free(e);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Waits for the process's first top-level window mapped, calling mapped
// with it as soon as it is: false when none came by the deadline or the
// process ended first.
inline bool waitmapped(Xserver& x, pid_t pid, std::chrono::steady_clock::time_point deadline,
                       const std::function<void(xcb_window_t)>& mapped) {
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{xcb_get_file_descriptor(x.connection), POLLIN, 0};
        ::poll(&p, 1, 100);
        xcb_window_t window = 0;
        while (xcb_generic_event_t* e = xcb_poll_for_event(x.connection)) {
            if ((e->response_type & ~0x80) == XCB_MAP_NOTIFY && !window) {
                window = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
                mapped(window);
            }
            std::free(e);
        }
        if (window) return true;
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return false;
    }
    return false;
}

// Ends the process as a desktop would (SIGTERM), killing it after 5 s.
inline void endprocess(pid_t pid) {
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) ::usleep(50000);
    if (::waitpid(pid, nullptr, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

// A process's processor time so far, its ended threads included, in ms:
// read from its processor clock, in nanoseconds. The tick counts of
// /proc/<pid>/stat move in 10 ms steps, a seventh of the smallest Qt
// program's start, which alone swung a ratio by 0.3.
inline double processorms(pid_t pid) {
    clockid_t clock;
    timespec t{};
    if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The smallest Qt program with a window: a benchmark's baseline.
inline int smallestqtprogram(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("DorozAZU"));
    label.show();
    return application.exec();
}

}  // namespace benchsupport
