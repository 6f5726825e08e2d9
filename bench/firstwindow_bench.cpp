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
#include <stdlib.h>
#include <unistd.h>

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

#include "processormodel.h"
#include "verdicts.h"
#include "xserver.h"

namespace {

constexpr int runs = 7;
constexpr double elapsedlimit = 500;  // ms
constexpr int extraobjects = 10;

using Clock = std::chrono::steady_clock;

using benchsupport::Xserver;
using benchsupport::processorms;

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
    const auto began = Clock::now();
    const pid_t pid = benchsupport::starton(x, command);
    if (pid < 0) return false;
    const bool mapped = benchsupport::waitmapped(x, pid, began + std::chrono::seconds(30), [&](xcb_window_t) {
        start.elapsed = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        start.processor = processorms(pid);
        start.objects = sharedobjects(pid);
    });
    benchsupport::endprocess(pid);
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
    if (argc > 1 && std::strcmp(argv[1], "--baseline") == 0) return benchsupport::smallestqtprogram(argc, argv);
    benchsupport::Verdicts verdicts;
    Xserver x;
    if (!benchsupport::startxserver(x)) {
        verdicts.fail("an X server (Xvfb) to time the first window on could not be started");
        benchsupport::stopxserver(x);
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
    benchsupport::stopxserver(x);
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
