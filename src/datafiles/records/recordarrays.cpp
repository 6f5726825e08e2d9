/*
 * Finds where the used part of a record array ends by walking back from the upper bound to the
 * first record that is not blank. Index 0 is not tested, so a result of 0 can stand for no used
 * records. Jobs and releases share one template, each with its own blank test, while bar lines
 * have their own loop with a 32-bit result. The mode name and the free space of a drive stand
 * apart from this.
 */
#include "datafiles/records/recordarrays.h"

#include <exception>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"

namespace datafiles {

namespace {

template <class R, class Blank>
int16_t lastused(const std::vector<R>& records, Blank isblankrecord) {
    const int32_t upper = app::ubound(records);
    // The test is on the array's bound, not the used count: an upper bound of 40000 throws even
    // when ten records are used.
    if (upper > 32767) throw platform::Error(platform::errOverflow, "Overflow");
    for (int32_t i = upper; i >= 1; --i) {
        if (!isblankrecord(records[static_cast<std::size_t>(i)])) return static_cast<int16_t>(i);
    }
    return 0;
}

}  // namespace

bool jobisblank(const Jobrecord& job) { return app::isblank(job.Jobnumber.raw()); }

bool releaseisblank(const Releaserecord& release) {
    return app::isblank(release.Releasenumber.raw()) && app::isblank(release.relno8.raw());
}

int32_t lastusedline(const std::vector<Barline>& lines) {
    for (auto i = static_cast<int32_t>(app::ubound(lines)); i >= 1; --i)
        if (!bending::islineblank(lines[static_cast<std::size_t>(i)])) return i;
    return 0;
}

int16_t lastusedjob(const std::vector<Jobrecord>& jobs) { return lastused(jobs, jobisblank); }

int16_t lastusedrelease(const std::vector<Releaserecord>& releases) {
    return lastused(releases, releaseisblank);
}

std::string programmodename() {
    const auto& core = app::state().core;
    if (core.modebarlisting) return "Barlisting";
    if (core.modedetailing) return "Detailing";
    if (core.modeestimating) return "Estimating";
    return "";
}

// The free space is counted in 64 bits: a drive with more than 2 GB free is
// an ordinary drive, not a failure.
int64_t diskfreespace(const std::string& path, bool& failed) {
    if (path.empty()) return 0;
    const char letter = path[0];
    const bool isletter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    // A network path such as \\server\share has no drive letter and counts as a failure.
    if (!isletter) {
        failed = true;
        return 0;
    }
    try {
        // Thrown to reach the catch below, so a missing drive and a failed query end alike.
        if (!platform::driveexists(letter)) throw platform::Error(platform::errDiskNotReady, "Device unavailable");
        return platform::diskfreespace(std::string(1, letter) + ":\\");
    } catch (const std::exception&) {
        failed = true;
        return 0;
    }
}

}  // namespace datafiles
