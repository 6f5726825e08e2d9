/*
 * Cuts a bar list into blocks of lines with equal keys, brings the blocks of one key together and
 * totals the weights block by block. Both grouping functions run the same three steps: makegroups
 * finds the blocks, gather reorders the lines, and makegroups runs again because the first table
 * no longer fits the new order. They change the list they are given, so the weight totals work on
 * a copy.
 */
#include "bending/marks/linegroups.h"

#include <functional>
#include <string>

#include "app/language/text.h"
#include "bending/weights/weighttotalsops.h"
#include "platform/files/error.h"

namespace bending {

namespace {

using Lines = std::vector<datafiles::Barline>;

std::string fkey(const datafiles::Barline& line) { return app::uppercase(app::trimnulls(line.fab.raw())); }

std::string markkey(const datafiles::Barline& line) {
    // A byte that no name holds keeps the two fields apart.
    return app::uppercase(app::trimnulls(line.structure.raw())) + '\x01' +
           app::uppercase(app::trimnulls(line.adde.raw()));
}

bool ismarkedsection(const datafiles::Barline& line) {
    const char c = line.structure.bytes[0];
    return c == '>' || c == '<';
}

// Cuts the list into groups: a line that is not skipped starts a new group
// when its key differs from the line before it (skipped or not).
void makegroups(const Lines& lines, int32_t& count, Grouptable& groups,
                const std::function<std::string(const datafiles::Barline&)>& key,
                const std::function<bool(const datafiles::Barline&)>& skip, bool firstblank) {
    groups.assign(static_cast<std::size_t>(maxlinegroups) + 1, {0, 0});
    count = 0;
    const auto last = static_cast<int32_t>(lines.size()) - 1;
    if (last < 1) return;
    count = 1;
    // The newest group is kept open to the end of the list; it is cut back to i - 1 only when
    // another group starts.
    groups[1] = {1, last};
    std::string previous = key(lines[1]);
    for (int32_t i = 2; i <= last; ++i) {
        const auto& line = lines[static_cast<std::size_t>(i)];
        std::string here = key(line);
        if (!skip(line) && here != previous) {
            // The table has 2001 slots with slot 0 unused, so group 2000 is the last that fits. On
            // the first pass this throws before any line has been moved.
            if (count == maxlinegroups)
                throw platform::Error(platform::errSubscript, "The list has more than 2000 groups of lines.");
            groups[static_cast<std::size_t>(count)][1] = i - 1;
            ++count;
            groups[static_cast<std::size_t>(count)] = {i, last};
        }
        previous = std::move(here);
    }
    // A single block under a blank first line means there was nothing to group by. Count 0 tells
    // callers so, although groups[1] still spans the list.
    if (count == 1 && firstblank) count = 0;
}

// Puts the groups of each key after the first group of that key; blankfirst
// is applied to the first line of every group moved up.
void gather(Lines& lines, int32_t count, Grouptable& groups,
            const std::function<std::string(const datafiles::Barline&)>& key,
            const std::function<void(datafiles::Barline&)>& blankfirst) {
    std::vector<std::string> keys(static_cast<std::size_t>(count) + 1);
    // Keys are read once, before the loops, because group[0] is set to 0 below and can then no
    // longer lead to the first line.
    for (int32_t g = 1; g <= count; ++g) keys[static_cast<std::size_t>(g)] = key(lines[static_cast<std::size_t>(groups[static_cast<std::size_t>(g)][0])]);
    Lines scratch;
    scratch.reserve(lines.size());
    // Element 0 is carried over so that the lines stay indexed from 1.
    scratch.emplace_back(lines[0]);
    for (int32_t g = 1; g <= count; ++g) {
        if (groups[static_cast<std::size_t>(g)][0] <= 0) continue;
        const std::string k = keys[static_cast<std::size_t>(g)];
        for (int32_t h = 1; h <= count; ++h) {
            auto& group = groups[static_cast<std::size_t>(h)];
            if (group[0] == 0 || keys[static_cast<std::size_t>(h)] != k) continue;
            const std::size_t first = scratch.size();
            for (int32_t i = group[0]; i <= group[1]; ++i) scratch.push_back(lines[static_cast<std::size_t>(i)]);
            if (h > g) blankfirst(scratch[first]);
            // A start of 0 marks the block as moved, which keeps the outer loop from copying it a
            // second time.
            group[0] = 0;
        }
    }
    lines.swap(scratch);
}

}  // namespace

void groupbyffield(Lines& lines, int32_t& count, Grouptable& groups) {
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].fab.isblank()) lines[i].fab = "ZZ";
    auto skip = [](const datafiles::Barline& line) { return line.fab.isblank(); };
    auto firstblank = [&] { return lines.size() > 1 && lines[1].fab.isblank(); };
    makegroups(lines, count, groups, fkey, skip, firstblank());
    if (count < 1) return;
    gather(lines, count, groups, fkey, [](datafiles::Barline&) {});
    makegroups(lines, count, groups, fkey, skip, firstblank());
}

void groupbymarkfield(Lines& lines, int32_t& count, Grouptable& groups) {
    auto skip = [](const datafiles::Barline& line) { return line.structure.isblank() || ismarkedsection(line); };
    auto firstblank = [&] { return lines.size() > 1 && lines[1].structure.isblank(); };
    makegroups(lines, count, groups, markkey, skip, firstblank());
    if (count == 0) return;
    // With W1, blank, W1 the third line opens a block of its own, since the line before it has a
    // blank key. Clearing its structure makes the second pass skip it, so it stays in the first
    // group.
    gather(lines, count, groups, markkey, [](datafiles::Barline& line) {
        line.structure = "";
        line.adde = "";
    });
    makegroups(lines, count, groups, markkey, skip, firstblank());
}

void weighttotalsgrouped(const Lines& lines, Weighttotalsarray& total, Weighttotalsarray& adds,
                         Weighttotalsarray& deds, Groupcounts& counts) {
    Lines work;
    copylinearray(lines, work);
    int32_t count = 0;
    Grouptable groups;
    groupbymarkfield(work, count, groups);
    if (count == 0) {
        weighttotalsall(work, total, true);
        return;
    }
    for (int32_t g = 1; g <= count; ++g) {
        const auto& group = groups[static_cast<std::size_t>(g)];
        Weighttotalsarray part;
        weighttotalsrange(group[0], group[1], work, part, true);
        // The adde is part of the group key, so W1 with a blank adde and W1 with "Add" are two
        // groups: the first goes into total, the second into adds.
        const std::string note = app::uppercase(app::trimnulls(work[static_cast<std::size_t>(group[0])].adde.raw()));
        const char mark = note.empty() ? ' ' : note[0];
        if (mark == 'A') {
            // The counts are only incremented here, so the caller sets their starting values.
            ++counts[2];
            addintoweighttotals(part, adds);
        } else if (mark == 'D') {
            ++counts[3];
            addintoweighttotals(part, deds);
            addintoweighttotals(part, total);
        } else {
            ++counts[1];
            addintoweighttotals(part, total);
        }
    }
}

}  // namespace bending
