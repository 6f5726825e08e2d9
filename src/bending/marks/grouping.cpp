#include "bending/marks/grouping.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "platform/files/error.h"

namespace bending {

namespace {

bool isheaderline(const datafiles::Barline& line) {
    const char c = line.structure.bytes[0];
    return c == '>' || c == '<';
}

// The form in which two header texts compare equal exactly when sametext
// says they do.
std::string headerkey(const datafiles::Barline& line) {
    return app::uppercase(app::trimnulls(line.structure.raw()));
}

// The first character after leading NULs and blanks is ">" or "<".
bool mayequalheader(const datafiles::Barline& line) {
    for (char c : line.structure.bytes) {
        if (c == '\0' || c == ' ') continue;
        return c == '>' || c == '<';
    }
    return false;
}

// Puts lines[first + k] = old lines[order[k]] for every k, moving each line
// once (following the cycles of the permutation) rather than copying the
// range out and back.
void placeinorder(std::vector<datafiles::Barline>& lines, int32_t first, const std::vector<int32_t>& order) {
    std::vector<bool> done(order.size(), false);
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (done[start] || order[start] == first + static_cast<int32_t>(start)) continue;
        datafiles::Barline held = lines[static_cast<std::size_t>(first) + start];
        std::size_t k = start;
        while (true) {
            done[k] = true;
            const std::size_t from = static_cast<std::size_t>(order[k] - first);
            if (from == start) {
                lines[static_cast<std::size_t>(first) + k] = held;
                break;
            }
            lines[static_cast<std::size_t>(first) + k] = lines[static_cast<std::size_t>(first) + from];
            k = from;
        }
    }
}

bool isdigit09(char c) { return c >= '0' && c <= '9'; }

void findgroups(const std::vector<datafiles::Barline>& lines, int32_t first, int32_t last, int32_t& groupcount,
                Grouptable& groups) {
    groupcount = 0;
    groups.assign(grouptablerows + 1, {0, 0});
    for (int32_t i = first; i <= last; ++i) {
        if (!isheaderline(lines[static_cast<std::size_t>(i)])) continue;
        ++groupcount;
        if (groupcount >= static_cast<int32_t>(groups.size())) groups.push_back({0, 0});
        groups[static_cast<std::size_t>(groupcount)][0] = i;
    }
    for (int32_t g = 1; g <= groupcount; ++g)
        groups[static_cast<std::size_t>(g)][1] =
            g < groupcount ? groups[static_cast<std::size_t>(g + 1)][0] - 1 : last;
}

}  // namespace

void sortlines(std::vector<datafiles::Barline>& lines, int32_t first, int32_t last, int32_t& groupcount,
               Grouptable& groups) {
    // Only lines the array holds take part.
    first = std::max(first, 1);
    last = std::min<int32_t>(last, static_cast<int32_t>(lines.size()) - 1);
    groupcount = 0;
    groups.assign(grouptablerows + 1, {0, 0});
    if (last < first) return;

    findgroups(lines, first, last, groupcount, groups);
    if (groupcount == 0) return;

    // The new order as the old position of each place of the range: lines
    // before the first header first, then each header text in the order of
    // its first group with all its groups in their old order. One pass over
    // the groups gives what comparing every pair of groups gives.
    std::vector<int32_t> order;
    order.reserve(static_cast<std::size_t>(last - first + 1));
    for (int32_t i = first; i < groups[1][0]; ++i) order.push_back(i);
    std::vector<std::string> texts;
    std::unordered_map<std::string, std::vector<int32_t>> groupsoftext;
    for (int32_t g = 1; g <= groupcount; ++g) {
        const std::string key = headerkey(lines[static_cast<std::size_t>(groups[static_cast<std::size_t>(g)][0])]);
        auto [it, added] = groupsoftext.try_emplace(key);
        if (added) texts.push_back(key);
        it->second.push_back(g);
    }
    for (const std::string& key : texts)
        for (int32_t g : groupsoftext[key])
            for (int32_t i = groups[static_cast<std::size_t>(g)][0]; i <= groups[static_cast<std::size_t>(g)][1]; ++i)
                order.push_back(i);
    placeinorder(lines, first, order);

    // Only the first line of each header text keeps it. A later line whose
    // text equals an earlier header's loses it even when it is no header
    // itself (" >WALL A" after ">WALL A"); only a text whose first character
    // after the padding is ">" or "<" can.
    std::unordered_set<std::string> seen;
    for (int32_t i = first; i <= last; ++i) {
        auto& line = lines[static_cast<std::size_t>(i)];
        if (!mayequalheader(line)) continue;
        std::string key = headerkey(line);
        if (seen.contains(key))
            line.structure = "";
        else if (isheaderline(line))
            seen.insert(std::move(key));
    }
    findgroups(lines, first, last, groupcount, groups);
}

void combinelikelines(std::vector<datafiles::Barline>& lines) {
    const std::size_t n = lines.size() < 1 ? 0 : lines.size() - 1;
    if (n == 0) return;
    try {
        std::vector<datafiles::Barline> work(lines.begin(), lines.end());
        std::vector<datafiles::Barline> result(lines.begin(), lines.end());
        for (std::size_t j = 1; j <= n; ++j) {
            datafiles::Barline probe = lines[j];
            probe.qty = 0;
            int64_t sum = 0;
            for (std::size_t k = 1; k <= n; ++k) {
                // A work line already taken adds nothing; skipping it saves the comparison.
                if (work[k].qty == 0) continue;
                datafiles::Barline other = work[k];
                other.qty = 0;
                datafiles::Barline mine = probe;
                if (!samebarline(mine, other)) continue;
                sum += work[k].qty;
                work[k].qty = 0;
            }
            if (sum > INT32_MAX || sum < INT32_MIN) throw platform::Error(platform::errOverflow, "Overflow");
            result[j].qty = static_cast<int32_t>(sum);
        }
        std::vector<datafiles::Barline> kept(1);
        for (std::size_t j = 1; j <= n; ++j)
            if (result[j].qty != 0) kept.push_back(result[j]);
        if (kept.size() == 1) {
            // Nothing would remain: every line stays, with its quantity of 0.
            lines = std::move(result);
            return;
        }
        lines = std::move(kept);
    } catch (const platform::Error&) {
        // A failed merge leaves the lines as they were.
    }
}

void copylinearray(const std::vector<datafiles::Barline>& source, std::vector<datafiles::Barline>& destination) {
    const std::size_t n = source.size() < 1 ? 0 : source.size() - 1;
    destination.assign(std::max<std::size_t>(n, 1) + 1, datafiles::Barline{});
    for (std::size_t i = 1; i <= n; ++i) destination[i] = source[i];
}

std::string stripnondigits(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (isdigit09(c)) digits += c;
    return digits;
}

bool isalldigits(const std::string& text) {
    if (app::isblank(text)) return false;
    for (char c : text)
        if (!isdigit09(c)) return false;
    return true;
}

bool isbetween(double value, double bound1, double bound2) {
    return (bound1 <= value && value <= bound2) || (bound2 <= value && value <= bound1);
}

bool isdivisible(int32_t value, int32_t divisor) {
    if (divisor == 0) return false;
    const double quotient = static_cast<double>(value) / static_cast<double>(divisor);
    return std::floor(quotient) == quotient;
}

}  // namespace bending
