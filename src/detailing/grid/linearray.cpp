// Lines into and out of the bar list: the work lines of dwork inserted at
// a line, a range of lines taken out (with or without their callouts).
// Both renumber the list and keep the scroll bar's range, the total-lines
// box and the running weight in step; the list never has zero lines.
#include <algorithm>

#include "app/state/state.h"
#include "bending/marks/linecompare.h"
#include "cad/callouts/commands/calloutedits.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/listtotals.h"
#include "platform/files/error.h"

namespace detailing {

using platform::skipfailure;

void CADfrmBarlst::insertarraylines(const int32_t& insertline) {
    auto& flag = skipsingleblankline;
    const int32_t n = std::max(static_cast<int32_t>(dwork.size()) - 1, 0);
    bool skip = false;
    if (flag) {
        flag = false;
        // A RANG computation that generated nothing leaves one blank line.
        skip = n == 1 && bending::islineblank(dwork[1]);
    }
    const int32_t m = lastline();
    if (!skip && n > 0 && insertline >= 1 && insertline <= m + 1) {
        skipfailure([&] {
            int32_t grown = m + n;
            resetarraytotallines(grown);
            auto& lines = barlist();
            std::move_backward(lines.begin() + insertline, lines.begin() + m + 1, lines.begin() + m + n + 1);
            std::copy(dwork.begin() + 1, dwork.begin() + n + 1, lines.begin() + insertline);
        });
    }
    skipfailure([&] { renumberlines(); });
    showlisttotals(*this);
}

void CADfrmBarlst::deletearraylines(int32_t startline, int32_t endline) {
    const int32_t last = lastline();
    if (startline < 1 || endline > last || endline < startline) return;
    auto& lines = barlist();
    for (int32_t i = startline; i <= endline; ++i) {
        if (i > 1) lines[static_cast<std::size_t>(i - 1)].noteonnextline = 0;
        lines[static_cast<std::size_t>(i)] = datafiles::Barline{};
    }
    // The range reaching the last line leaves the emptied line startline.
    const int32_t removed = std::min(endline - startline + 1, last - startline);
    if (removed > 0) lines.erase(lines.begin() + startline, lines.begin() + startline + removed);
    int32_t count = last - removed;
    skipfailure([&] { resetarraytotallines(count); });
    skipfailure([&] { renumberlines(); });
    showlisttotals(*this);
    skipfailure([&] { showpageforline(startline); });
}

void CADfrmBarlst::deletearraylinesandcallouts(int32_t startline, int32_t endline) {
    // The lines of a range that is not deleted keep their callouts (and
    // their quantities).
    if (startline < 1 || endline > lastline() || endline < startline) return;
    skipfailure([&] { deletecalloutsfromdrawingorredoforlines(startline, endline); });
    deletearraylines(startline, endline);
}

}  // namespace detailing
