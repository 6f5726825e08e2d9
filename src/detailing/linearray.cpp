// Inserting the work array's lines into the bar list and deleting a run of
// lines, each renumbering the list.
#include <algorithm>

#include "app/state.h"
#include "bending/linecompare.h"
#include "detailing/cadfrmbarlst.h"
#include "platform/error.h"

namespace detailing {

// The flag is read and cleared at once, so it holds for one call only. The list is renumbered even
// when nothing goes in.
void CADfrmBarlst::insertarraylines(const int32_t& insertline) {
    auto& lines = barlist();
    const bool skipblank = skipsingleblankline;
    skipsingleblankline = false;
    const bool oneblank = dwork.size() == 2 && bending::islineblank(dwork[1]);
    if (!(skipblank && oneblank) && dwork.size() > 1) {
        const auto at = static_cast<std::size_t>(std::clamp<int32_t>(insertline, 1, lastline() + 1));
        // Slot 0 of dwork is not a line, so copying starts at slot 1.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), dwork.begin() + 1, dwork.end());
        int32_t last = lastline();
        resetarraytotallines(last);
    }
    renumberlines();
}

// A range outside the list, or reversed, changes nothing.
void CADfrmBarlst::deletearraylines(int32_t startline, int32_t endline) {
    if (startline < 1 || endline > lastline() || endline < startline) return;
    auto& lines = barlist();
    if (startline > 1) lines[static_cast<std::size_t>(startline) - 1].noteonnextline = 0;
    lines.erase(lines.begin() + startline, lines.begin() + endline + 1);
    int32_t last = std::max(lastline(), 1);
    resetarraytotallines(last);
    renumberlines();
    platform::skipfailure([&] { showpageforline(std::min(startline, lastline())); });
}

}  // namespace detailing
