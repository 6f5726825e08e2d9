/*
 * Answers the questions that come up before a range of bar lines is drawn, and prepares the data
 * for it. Bar lines start at element 1, and the functions that take a range clip it first, so a
 * range outside the list becomes empty instead of failing. The call numbers are only worked out
 * here and handed back; the lines stay as they are. The recorded formats do change the shared
 * drawn-item records, so the caller keeps the returned pairs and passes them back to undo that.
 */
#include "cad/callouts/choices/calloutcommand.h"

#include <algorithm>
#include <array>

#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/units/printedlengths.h"
#include "bending/marks/linecounts.h"
#include "cad/callouts/text/calloutsizes.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

using datafiles::Barline;
using platform::skipfailure;

namespace {

const std::string crlf = "\r\n", two = crlf + crlf;

// No bounds check: the index has to come from a range already clipped by within.
const Barline& at(const std::vector<Barline>& lines, int32_t i) { return lines[static_cast<std::size_t>(i)]; }

// The range clipped to the lines there are.
std::pair<int32_t, int32_t> within(const std::vector<Barline>& lines, int32_t first, int32_t last) {
    // Element 0 is no bar line. With 6 elements a range of 0 to 9 becomes 1 to 5; with element 0
    // alone it becomes 1 to 0, which the callers' loops pass over.
    return {std::max(first, 1), std::min(last, static_cast<int32_t>(lines.size()) - 1)};
}

}  // namespace

bool varygroupcallout(const std::vector<Barline>& lines, int32_t first, int32_t last) {
    const auto [from, to] = within(lines, first, last);
    if (from > to) return false;
    const int32_t group = at(lines, from).varygroup;
    if (group == 0) return false;
    for (int32_t i = from; i <= to; ++i)
        if (at(lines, i).varygroup != group) return false;
    return true;
}

bool manycallnumberswarning(const std::vector<Barline>& lines, int32_t first, int32_t last) {
    const auto [from, to] = within(lines, first, last);
    int32_t seen = 0, changes = 0;
    for (int32_t i = from; i <= to; ++i) {
        const int32_t callno = at(lines, i).callno;
        // Lines without a number neither count nor break a run, but a number that comes back
        // counts again: 5, 5, 0, 5, 7, 5 makes three changes.
        if (callno == 0 || callno == seen) continue;
        seen = callno;
        if (++changes <= 10) continue;
        const int answer = platform::msgbox(
            "Warning: There are More than 10 different callout numbers in this callout",
            platform::vbOKCancel + platform::vbExclamation + platform::vbDefaultButton2,
            "Callout Has Many Different Call Numbers!");
        if (answer != platform::vbOK) {
            app::state().cad.calloutcancelled = true;
            return false;
        }
        // After an OK the counter drops far below the limit, so the next 1009 changes pass without
        // another question.
        changes = -999;
    }
    return true;
}

bool newcallnumbers(const std::vector<Barline>& lines, int32_t first, int32_t last, std::vector<int32_t>& numbers) {
    const auto [from, to] = within(lines, first, last);
    numbers.clear();
    int32_t high = 0;
    // The whole list goes in, not just the range, because a new number must not clash with a line
    // outside it.
    Callnohigh(lines, high);
    // Worked out wide, so that a number past the 16-bit field is seen
    // before any line takes it.
    for (int32_t i = from; i <= to; ++i) {
        const int32_t callno = at(lines, i).callno;
        // With a highest number of 7, lines holding 3, 0, 0 get 3, 8, 9 in this pass.
        numbers.push_back(callno > 0 ? callno : ++high);
    }
    int32_t current = 0;
    for (int32_t i = from; i <= to; ++i) {
        int32_t& n = numbers[static_cast<std::size_t>(i - from)];
        // If only the third of those lines is a function line, 3, 8, 9 becomes 3, 3, 9. The 8 is
        // dropped and leaves a gap.
        if (i == from || bending::isfunctionlinenotcomment(at(lines, i))) current = n;
        n = current;
    }
    // Tested after the spreading, so a number that was handed out but then replaced cannot cause a
    // refusal.
    if (std::none_of(numbers.begin(), numbers.end(), [](int32_t n) { return n > lastcallno; })) return true;
    numbers.clear();
    nocallnumbersleft(false);
    return false;
}

std::vector<std::pair<int32_t, int16_t>> recordcalloutformat(const std::vector<Barline>& lines, int32_t first,
                                                             int32_t last, int32_t format) {
    std::vector<std::pair<int32_t, int16_t>> saved;
    const auto [from, to] = within(lines, first, last);
    const auto size = static_cast<int32_t>(app::state().cad.drawnitems.size());
    for (int32_t i = from; i <= to; ++i) {
        const int32_t callno = at(lines, i).callno;
        if (callno < 1 || callno >= size) continue;
        Drawnitemrecord r = drawnitem(callno);
        // A number found on two lines is saved twice, the second time with the new format: going
        // from 2 to 6 gives 2, then 6. The order of the pairs therefore matters when they are put
        // back.
        saved.emplace_back(callno, r.drawnformat);
        r.drawnformat = static_cast<int16_t>(format);
        setdrawnitem(callno, r);
    }
    return saved;
}

void restorecalloutformats(const std::vector<std::pair<int32_t, int16_t>>& saved) {
    // Backwards, so that a number met twice ends with what it first had.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        // Read afresh so that only the format goes back and other changes to the record since then
        // survive.
        Drawnitemrecord r = drawnitem(it->first);
        r.drawnformat = it->second;
        setdrawnitem(it->first, r);
    }
}

bool lapscheduleoffered() {
    const std::string setting = app::trimnulls(cadsettings().cadopt126);
    // The cast to unsigned char is needed because toupper is undefined for negative char values. A
    // blank setting falls through to the question.
    const char first = setting.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(setting[0])));
    if (first == 'N') return false;
    if (first == 'Y') return true;
    const std::string question = "Would you like to include a Lap Schedule?" + two +
                                 "Lap Schedule values will be the same as your currently active lap settings." + two +
                                 "Please review the laps for validity after the Lap Schedule is drawn." + two;
    return platform::msgbox(question, platform::vbYesNo + platform::vbDefaultButton2, "Lap Schedule") ==
           platform::vbYes;
}

bool lapscheduletable(const std::vector<Barline>& lines, std::vector<std::array<std::string, 2>>& lapschedule) {
    std::array<bool, 101> sizes{};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Guarded line by line, so one unreadable size does not lose the others.
        skipfailure([&] {
            const std::string szgr = lines[i].szgr.raw();
            if (!app::isrebarsize(szgr)) return;
            const int32_t n = app::barsizenumber(szgr);
            if (n >= 1 && n <= 100) sizes[static_cast<std::size_t>(n)] = true;
        });
    }
    lapschedule.assign(2, {});
    // Walking the flags sorts the sizes and merges repeats: 8, 5, 8 gives rows for 5 and 8.
    for (int32_t n = 1; n <= 100; ++n) {
        if (!sizes[static_cast<std::size_t>(n)]) continue;
        std::array<std::string, 2> row;
        skipfailure([&] {
            // The number without a leading blank, which would be drawn as "# 5".
            const std::string number = std::to_string(n);
            row[0] = callouttextsize(number);
            Barline work;
            work.szgr = number;
            int32_t lap = 0, stock = 0;
            app::linestocklap(work, lap, stock);
            row[1] = app::trimnulls(app::lengthtoprinttext(lap)) + app::lengthunitsuffix();
        });
        lapschedule.push_back(row);
    }
    // The two rows put in at the start do not count as sizes.
    if (lapschedule.size() > 2) return true;
    lapschedule.clear();
    return false;
}

}  // namespace cad
