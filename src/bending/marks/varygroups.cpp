#include "bending/marks/varygroups.h"

#include <cmath>
#include <random>
#include <unordered_set>

#include "platform/files/clock.h"

namespace bending {

namespace {

constexpr int32_t highestvarynumber = 1000000;

std::function<double()>& randomsource() {
    static std::function<double()> source;
    return source;
}

double drawuniform() {
    if (randomsource()) return randomsource()();
    static std::mt19937 generator = [] {
        std::seed_seq seed{static_cast<uint32_t>(platform::clock().secondsSinceMidnight() * 1000.0),
                           std::random_device{}()};
        return std::mt19937(seed);
    }();
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

// A whole number from 1 to 1,000,000 from a draw in [0, 1).
int32_t varynumber(double r) {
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
        for (int32_t i = 1; i <= ubound; ++i)
            if ((i < first || i > last) && lines[static_cast<std::size_t>(i)].varygroup != 0)
                used.insert(lines[static_cast<std::size_t>(i)].varygroup);
        // Every number taken (more groups than numbers): no group can be given.
        if (used.size() >= static_cast<std::size_t>(highestvarynumber)) return;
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

}  // namespace bending
