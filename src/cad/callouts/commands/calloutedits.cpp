/*
 * Zooms the drawing to a callout and answers questions about the lines that share a call number.
 * Both zooms end in the same helper, which adds the margin and waits; one gets its extent from the
 * callout's entities, the other from the caller's corners. The list functions count bar lines from
 * element 1 and use index 0 for not found. The schedule break count also reads the program-wide
 * callout choices and may fill in their heading.
 */
#include "cad/callouts/commands/calloutedits.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/calloutstate.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/picks/pickscreen.h"
#include "cad/picks/selectionscans.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"

namespace cad {

namespace {

using platform::skipfailure;

// Widens the extent by its margin, zooms the drawing window to it and waits
// the pause.
void zoomwithmargin(double lowx, double lowy, double highx, double highy, double pause) {
    const double w = highx - lowx, h = highy - lowy;
    // A flat extent has no height to divide by, so its ratio is set to 0 and it gets the ordinary
    // margin.
    const double ratio = h != 0 ? w / h : 0;
    // A long, low callout gets room above and below it in the window.
    const double f = ratio <= 3 ? 0.5 : std::sqrt(ratio) * 0.5;
    // Width and height were taken before the corners move, so the four steps do not build on each
    // other. An extent of 40 by 20 has f = 0.5 and grows by 10 and 5 on each side, to 60 by 30.
    highx += f * 0.5 * w;
    highy += f * 0.5 * h;
    lowx -= f * 0.5 * w;
    lowy -= f * 0.5 * h;
    skipfailure([&] {
        auto& document = caddoc();
        // Without a document the zoom is left out, but the pause below still runs.
        if (document) document->ZoomWindow({lowx, lowy, 0}, {highx, highy, 0});
    });
    app::waitseconds(static_cast<float>(pause));
}

}  // namespace

void zoomcallout(platform::Form& screen, int32_t callno, double pause) {
    if (cadsettings().cadopt027 || callno <= 0) return;
    // Lives until the function returns, so it spans the zoom and its pause.
    Screenaside aside(screen);
    std::optional<SelectionSet> set;
    getselectionset(false, callno, set);
    double lowx = 0, lowy = 0, highx = 0, highy = 0;
    if (set) selectionbounds(*set, lowx, lowy, highx, highy);
    // No member with an extent: xmin alone is left at its mark.
    if (!set || lowx == -9999999 || (lowx == 0 && lowy == 0 && highx == 0 && highy == 0)) return;
    zoomwithmargin(lowx, lowy, highx, highy, pause);
}

void zoomcalloutbypts(platform::Form& screen, double leftx, double topy, double rightx, double bottomy,
                      double pause) {
    if (cadsettings().cadopt027) return;
    Screenaside aside(screen);
    // The helper wants the low corner first, hence bottom before top.
    zoomwithmargin(leftx, bottomy, rightx, topy, pause);
}

void Lastorfirstlineofcallout(const std::vector<datafiles::Barline>& list, int32_t callno, bool first,
                              int32_t& index) {
    index = 0;
    if (callno == 0) return;
    const auto n = static_cast<int32_t>(list.size());
    for (int32_t k = 1; k < n; ++k) {
        // With 6 elements the search for the last line runs from 5 down to 1, never reaching
        // element 0.
        const int32_t i = first ? k : n - k;
        if (list[static_cast<std::size_t>(i)].callno == callno) {
            index = i;
            return;
        }
    }
}

bool Iscalloutondrawing(const std::vector<datafiles::Barline>& list, int32_t callno) {
    int32_t from = 0, to = 0;
    Lastorfirstlineofcallout(list, callno, true, from);
    Lastorfirstlineofcallout(list, callno, false, to);
    if (from < 1) return false;
    // Lines between the first and last count whatever their own number, so this relies on a call's
    // lines lying together.
    for (int32_t i = from; i <= to; ++i)
        if (list[static_cast<std::size_t>(i)].calloutondrawing != 0) return true;
    return false;
}

void showthiscalltobeondrawing(std::vector<datafiles::Barline>& list, int32_t callno) {
    if (callno <= 0) return;
    int32_t from = 0, to = 0;
    Lastorfirstlineofcallout(list, callno, true, from);
    Lastorfirstlineofcallout(list, callno, false, to);
    if (from < 1) return;
    // Marks the whole span from first to last line, the same span Iscalloutondrawing looks at.
    for (int32_t i = from; i <= to; ++i) list[static_cast<std::size_t>(i)].calloutondrawing = -1;
}

int32_t inserttextcalloutschedbreaknumber(int32_t sarrayptr) {
    auto& c = app::state().cad;
    const int32_t rows = app::calloutstate().schedulerowsmax;
    if (rows <= 4 || !c.calloutdoconly || !c.calloutdrawboxes) return 0;
    // Each block is drawn with the heading; "." keeps a heading row.
    if (app::isblank(c.calloutheading)) c.calloutheading = ".";
    // With 10 rows a block, a pointer up to 11 gives no break, 12 to 21 gives one and 22 gives
    // two. The heading above has been filled in even when the answer is 0.
    if (sarrayptr <= rows + 1) return 0;
    return (sarrayptr - 2) / rows;
}

namespace {

// The number that follows the first code (or the other one when the field
// lacks it), blanks ignored; 0 without either code.
int32_t runnumberafter(const datafiles::Barline& line, const char* code, const char* other) {
    const std::string field = line.structure.raw();
    std::size_t at = field.find(code);
    if (at == std::string::npos) at = field.find(other);
    if (at == std::string::npos) return 0;
    // The 2 steps over the code, so both codes must be two characters long.
    const double value = app::roundhalfeven(app::val(field.substr(at + 2)));
    // A number too large for 32 bits counts as 0, since casting it would be undefined.
    return value > 2147483647.0 || value < -2147483647.0 ? 0 : static_cast<int32_t>(value);
}

// The call number of line index; nullopt for an index outside the list.
std::optional<int16_t> callnoat(const std::vector<datafiles::Barline>& list, int32_t index) {
    if (index < 1 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(index)].callno;
}

}  // namespace

// This and runnumberrn differ only when a field holds both codes: RH3 RN5 gives 3 here and 5
// there.
int32_t runnumberrh(const datafiles::Barline& line) { return runnumberafter(line, "RH", "RN"); }
int32_t runnumberrn(const datafiles::Barline& line) { return runnumberafter(line, "RN", "RH"); }

bool allsinglequantity(const std::vector<datafiles::Barline>& list, int32_t index) {
    const auto callno = callnoat(list, index);
    // An index outside the list counts as all single, as does a call whose quantities are 0 or 1.
    if (!callno) return true;
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i].callno == *callno && list[i].req > 1) return false;
    return true;
}

// Gives the digit count of the largest quantity in the line's call, at least 1: quantities 5, 120
// and 12 give 3. An index outside the list gives 1.
int16_t linessamestructure(const std::vector<datafiles::Barline>& list, int32_t index) {
    const auto callno = callnoat(list, index);
    int16_t width = 1;
    if (!callno) return width;
    for (std::size_t i = 1; i < list.size(); ++i) {
        // Quantities below 1 are passed over, so a minus sign cannot widen the result.
        if (list[i].callno != *callno || list[i].qty < 1) continue;
        const auto digits = static_cast<int16_t>(std::to_string(list[i].qty).size());
        if (digits > width) width = digits;
    }
    return width;
}

}  // namespace cad
