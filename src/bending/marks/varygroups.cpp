/*
 * Hands out and checks the two kinds of group numbers on bar lines. VARY numbers are drawn at
 * random and redrawn until no line outside the run has them, while function groups continue
 * upwards from the list's highest number and fall back on gaps when the 16-bit range runs out.
 * Both treat 0 as no group and start reading at element 1. The random source is the only state
 * kept between calls, shared by setvarygroup and drawvarynumber.
 */
#include "bending/marks/varygroups.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <unordered_set>

#include "app/language/numbers.h"
#include "platform/files/clock.h"
#include "platform/forms/ui.h"

namespace bending {

namespace {

constexpr int32_t highestvarynumber = 1000000;

// Being a local static, the source is built on first use, so it can be set or read at any time
// during start-up. While it is empty, drawuniform uses its own generator.
std::function<double()>& randomsource() {
    static std::function<double()> source;
    return source;
}

double drawuniform() {
    if (randomsource()) return randomsource()();
    // Seeded once, at the first draw that finds no source set; later draws continue the same
    // sequence.
    static std::mt19937 generator = [] {
        std::seed_seq seed{static_cast<uint32_t>(platform::clock().secondsSinceMidnight() * 1000.0),
                           std::random_device{}()};
        return std::mt19937(seed);
    }();
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

// Which numbers 1..lastfunctiongroup the lines carry, by number.
std::vector<bool> functiongroupsused(const std::vector<datafiles::Barline>& lines) {
    // The extra element lets a group number serve directly as the index, up to and including
    // lastfunctiongroup.
    std::vector<bool> used(static_cast<std::size_t>(lastfunctiongroup) + 1, false);
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].functiongroup > 0) used[static_cast<std::size_t>(lines[i].functiongroup)] = true;
    return used;
}

// A whole number from 1 to 1,000,000 from a draw in [0, 1).
int32_t varynumber(double r) {
    // A draw of 0 gives 1 and 0.5 gives 500001. Narrowing to float can round a draw just under 1
    // up to 1, which would give 1000001, hence the upper limit below.
    const double n = std::floor(static_cast<float>(r) * static_cast<double>(highestvarynumber) + 1);
    if (!(n >= 1)) return 1;
    return n > highestvarynumber ? highestvarynumber : static_cast<int32_t>(n);
}

}  // namespace

void setvaryrandomsource(std::function<double()> source) { randomsource() = std::move(source); }

int32_t drawvarynumber() { return varynumber(drawuniform()); }

void setvarygroup(std::vector<datafiles::Barline>& lines, int32_t first, int32_t last, bool clear) {
    if (last < first) return;
    const int32_t ubound = static_cast<int32_t>(lines.size()) - 1;
    int32_t group = 0;
    if (!clear) {
        std::unordered_set<int32_t> used;
        // Lines inside the run are left out because their numbers are about to be replaced, so an
        // old number of the run may be drawn again.
        for (int32_t i = 1; i <= ubound; ++i)
            if ((i < first || i > last) && lines[static_cast<std::size_t>(i)].varygroup != 0)
                used.insert(lines[static_cast<std::size_t>(i)].varygroup);
        // Every number taken (more groups than numbers): no group can be given.
        if (used.size() >= static_cast<std::size_t>(highestvarynumber)) return;
        // The check above guarantees that a free number exists, but the loop ends only if the
        // source reaches one. A fixed source must therefore not repeat a single taken value for
        // ever.
        do group = varynumber(drawuniform());
        while (used.contains(group));
    }
    for (int32_t i = std::max(first, 1); i <= std::min(last, ubound); ++i)
        lines[static_cast<std::size_t>(i)].varygroup = group;
}

bool varygroupsintact(const std::vector<datafiles::Barline>& lines, bool& anyvary) {
    anyvary = false;
    // A group is broken when its number comes back after its run ended.
    std::unordered_set<int32_t> ended;
    int32_t current = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int32_t g = lines[i].varygroup;
        if (g != current) {
            // Numbers are recorded when their run stops, so 7 7 3 3 passes and 7 7 0 7 fails at
            // the last line. On failure anyvary is already true, set by the group's first run.
            if (current != 0) ended.insert(current);
            if (g != 0 && ended.contains(g)) return false;
            current = g;
        }
        if (g != 0) anyvary = true;
    }
    return true;
}

int32_t highestfunctiongroup(const std::vector<datafiles::Barline>& lines) {
    int32_t highest = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        highest = std::max<int32_t>(highest, lines[i].functiongroup);
    return highest;
}

bool newfunctiongroups(const std::vector<datafiles::Barline>& lines, const std::vector<int32_t>& wanted,
                       std::vector<int16_t>& numbers) {
    numbers.assign(wanted.size(), 0);
    const int64_t highest = highestfunctiongroup(lines);
    // Numbers above the highest are free; those given are marked taken.
    std::vector<bool> taken(static_cast<std::size_t>(lastfunctiongroup) + 1, false);
    std::size_t left = 0;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        // The sum is made in 64 bits so that a large wanted value cannot wrap. With a highest of
        // 32766, wanted 1 gives 32767, while wanted 2 gives 32768 and is left for the second pass.
        const int64_t n = highest + wanted[k];
        if (n > highest && n <= lastfunctiongroup && !taken[static_cast<std::size_t>(n)]) {
            taken[static_cast<std::size_t>(n)] = true;
            numbers[k] = static_cast<int16_t>(n);
        } else {
            ++left;
        }
    }
    if (left == 0) return true;
    // Only the second pass needs this scan, since the first one gives out numbers above every
    // number in the list.
    const std::vector<bool> used = functiongroupsused(lines);
    // The search never steps back, so one sweep over the range serves all remaining groups.
    // Entries still 0 are the ones without a number.
    int32_t next = 1;
    for (int16_t& number : numbers) {
        if (number != 0) continue;
        while (next <= lastfunctiongroup &&
               (used[static_cast<std::size_t>(next)] || taken[static_cast<std::size_t>(next)]))
            ++next;
        if (next > lastfunctiongroup) {
            // Emptied so that a caller cannot use a partly filled set of numbers.
            numbers.clear();
            return false;
        }
        number = static_cast<int16_t>(next++);
    }
    return true;
}

void nofunctiongroupsleft(const std::vector<datafiles::Barline>& lines, int32_t needed) {
    const std::vector<bool> used = functiongroupsused(lines);
    // Index 0 is skipped, because 0 means no group and is not a number to give out.
    const auto free = std::count(used.begin() + 1, used.end(), false);
    const std::string last = app::strnumber(lastfunctiongroup);
    std::string text = "No more function group numbers: ";
    if (free == 0)
        text += "this release already uses every number up to" + last + ".";
    else
        text += "these lines need" + app::strnumber(needed) + " new function groups, and only" +
                app::strnumber(static_cast<int32_t>(free)) + (free == 1 ? " number" : " numbers") + " up to" + last +
                (free == 1 ? " is" : " are") + " free.";
    platform::msgbox(text, platform::vbOKOnly + platform::vbExclamation, "Function groups");
}

}  // namespace bending
