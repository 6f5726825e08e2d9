#include "functioncodes/engine/functiongroups.h"

#include <algorithm>
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/functionlineweightlist.h"
#include "functioncodes/engine/engine.h"
#include "platform/files/error.h"

namespace functioncodes {

void functiongroupptrsidentify(std::vector<datafiles::Barline>& lines, int32_t& first, int32_t& last, bool& found) {
    found = false;
    const auto count = static_cast<int32_t>(lines.size()) - 1;
    if (first < 1 || first > count) return;
    auto group = [&](int32_t i) { return lines[static_cast<std::size_t>(i)].functiongroup; };
    const int16_t g = group(first);
    if (g == 0) return;
    int32_t s = first;
    while (s > 1 && group(s - 1) == g) --s;
    int32_t e = s;
    int32_t i = s;
    while (i <= count) {
        if (group(i) == g) {
            e = i;
            found = true;
            ++i;
            continue;
        }
        if (group(i) != 0) break;
        // Up to five lines without a group (blank lines, notes typed between
        // generated lines) join the group when it goes on after them.
        int32_t next = 0;
        for (int32_t k = i; k <= std::min(i + 5, count); ++k) {
            if (group(k) > 0) {
                next = k;
                break;
            }
        }
        if (next == 0 || group(next) != g) break;
        for (int32_t k = s; k <= next; ++k) lines[static_cast<std::size_t>(k)].functiongroup = g;
        i = next;
    }
    first = s;
    last = e;
}

void DetEstfcncomputeandshowgeneratedbarlines(int32_t arrayindex, std::vector<datafiles::Barline>& dwork,
                                              const Previewplace& place) {
    auto& s = app::state();
    const auto& lines = s.detailing.barlist;
    if (arrayindex < 1 || arrayindex >= static_cast<int32_t>(lines.size())) return;
    const datafiles::Barline& line = lines[static_cast<std::size_t>(arrayindex)];
    auto& v = s.printing;
    // Every road out leaves the viewer placed as usual.
    struct Reset {
        app::PrintingState& v;
        ~Reset() {
            v.viewflag1 = v.viewflag2 = false;
            v.viewvalue1 = v.viewvalue2 = v.viewvalue3 = 0;
        }
    } reset{v};

    dwork.assign(2, datafiles::Barline{});
    if (app::uppercase(app::trimnulls(line.code.raw())) == "RANG") {
        // A range's lines come from the drawing: only the bar list has them.
        std::vector<datafiles::Barline> copied(1);
        for (std::size_t i = static_cast<std::size_t>(arrayindex) + 1;
             i < lines.size() && lines[i].functiongroup == line.functiongroup; ++i)
            copied.push_back(lines[i]);
        if (copied.size() > 1) dwork = std::move(copied);
    } else {
        // A copy: the engine writes into the line it expands.
        platform::skipfailure([&] {
            datafiles::Barline fcnline = line;
            double weight = 0;
            fcncompute(fcnline, dwork, weight);
        });
    }

    // Next to the row: above it when the list would run past the page,
    // below it when there is no room above, at the top when it is longer
    // than the page.
    constexpr double r = 144, margin = 0.9 * r;
    v.viewflag1 = true;
    v.viewvalue3 = place.width;
    const double m = static_cast<double>(dwork.size()) - 1;
    const double a = place.activerow;
    v.viewvalue1 = 0;
    if (m <= place.pagesize) {
        if (a + m + 2 > place.pagesize) v.viewvalue1 = ((a - m - 2) * 1.98 - 1.6) * r + place.top - margin;
        if (v.viewvalue1 <= 0) v.viewvalue1 = (a * 1.98 + 6.5) * r + place.top + margin;
    }
    v.viewvalue2 = place.left;
    v.viewflag2 = true;

    const std::string title = app::uppercase(app::trimnulls(line.code.raw())) + " function on line " +
                              app::numbertext(arrayindex) + " -- Derived Barlines Follow";
    platform::skipfailure([&] { bending::functionlineweightlist(line, dwork, title, true); });
}

}  // namespace functioncodes
