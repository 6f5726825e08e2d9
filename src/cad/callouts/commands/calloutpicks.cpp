/*
 * Turns entities picked in the drawing into call numbers, and call numbers into the bar lines that
 * carry them. The picked handles go into sorted tables, and one pass over the drawing extras and
 * one over the drawn items look up each recorded handle there. The call numbers found then drive a
 * counting sort over the line list. The interactive entry runs the selection scan first, then both
 * steps, and ends by redrawing the picked entities. Lists here start at element 1, with element 0
 * unused.
 */
#include "cad/callouts/commands/calloutpicks.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/connection/cadcommands.h"
#include "cad/connection/pleasewait.h"
#include "cad/picks/pickscreen.h"
#include "cad/picks/selectionscans.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/error.h"
#include "platform/forms/hourglass.h"

namespace cad {

using platform::skipfailure;

namespace {

// A handle trimmed of blanks and NULs and upper-cased, packed into a
// number when it has at most 8 characters (every handle the drawing gives
// out); longer texts keep their text.
struct Handlekey {
    uint64_t packed = 0;
    std::string text;  // only for a handle over 8 characters
    bool empty = true;
};

Handlekey handlekey(std::string_view handle) {
    const std::string trimmed = app::uppercase(app::trimnulls(std::string(handle)));
    Handlekey key;
    // Emptiness needs its own flag, because a blank handle also leaves packed at 0 and text empty.
    key.empty = trimmed.empty();
    if (trimmed.size() > 8) {
        key.text = trimmed;
        return key;
    }
    // Each character takes one byte, the first one highest: "2F" becomes 0x3246. Eight characters
    // fill the 64 bits, so a ninth would push the first one out.
    for (unsigned char c : trimmed) key.packed = (key.packed << 8) | c;
    return key;
}

// The picked handles, sorted for lookups: a table of every callout entity
// is read once, each record looked up among the picks.
class Pickedhandles {
public:
    explicit Pickedhandles(const std::vector<std::string>& handles) {
        for (const std::string& h : handles) {
            Handlekey key = handlekey(h);
            if (key.empty) continue;
            if (key.text.empty()) packed_.push_back(key.packed);
            else long_.push_back(key.text);
        }
        // The binary searches in holds depend on both tables being sorted, so a handle added after
        // this point would need a new sort.
        std::sort(packed_.begin(), packed_.end());
        std::sort(long_.begin(), long_.end());
    }
    bool empty() const { return packed_.empty() && long_.empty(); }
    bool holds(std::string_view handle) const {
        const Handlekey key = handlekey(handle);
        if (key.empty) return false;
        if (key.text.empty()) return std::binary_search(packed_.begin(), packed_.end(), key.packed);
        return std::binary_search(long_.begin(), long_.end(), key.text);
    }

private:
    std::vector<uint64_t> packed_;
    std::vector<std::string> long_;
};

}  // namespace

std::vector<int32_t> callnumbersofhandles(const std::vector<std::string>& handles) {
    const auto& c = app::state().cad;
    const Pickedhandles picked(handles);
    std::vector<int32_t> callnos;
    if (picked.empty()) return callnos;
    for (std::size_t i = 1; i < c.extras.size(); ++i) {
        Extrasrecord extra;
        // A record that fails to unpack is passed over, so one bad record does not end the scan.
        if (!skipfailure([&] { extra = unpackextras(c.extras[i]); })) continue;
        if (extra.extraline >= 1 && picked.holds(extra.handle)) callnos.push_back(extra.extraline);
    }
    for (std::size_t i = 1; i < c.drawnitems.size(); ++i) {
        Drawnitemrecord item;
        if (!skipfailure([&] { item = unpackdrawnitem(c.drawnitems[i]); })) continue;
        // The index of a drawn item is itself the call number, whereas an extras record names its
        // call number in extraline.
        if (picked.holds(item.handle1)) callnos.push_back(static_cast<int32_t>(i));
    }
    // A callout usually has several entities and may be found in both tables; unique removes only
    // neighbouring duplicates, so the sort has to come first.
    std::sort(callnos.begin(), callnos.end());
    callnos.erase(std::unique(callnos.begin(), callnos.end()), callnos.end());
    return callnos;
}

std::vector<int32_t> linesofcallnumbers(const std::vector<datafiles::Barline>& list,
                                        const std::vector<int32_t>& callnos) {
    // Call numbers of lines are 16-bit: a flag for each possible one, and
    // the lines counted out by call number in one pass each way.
    constexpr std::size_t slots = 32768;
    // Counts are kept one slot above their call number, so the highest, 32767, needs the
    // additional element.
    std::vector<int32_t> count(slots + 1, 0);
    std::vector<char> wanted(slots, 0);
    for (int32_t callno : callnos)
        if (callno >= 1 && static_cast<std::size_t>(callno) < slots) wanted[static_cast<std::size_t>(callno)] = 1;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const int16_t callno = list[i].callno;
        if (callno >= 1 && wanted[static_cast<std::size_t>(callno)]) ++count[static_cast<std::size_t>(callno) + 1];
    }
    // After the running sum, count[k] is the number of wanted lines with a call number below k,
    // which is where the lines of k begin.
    for (std::size_t k = 1; k <= slots; ++k) count[k] += count[k - 1];
    const auto found = static_cast<std::size_t>(count[slots]);
    // Two elements, the unused element 0 and the single 0 that means no line.
    if (found == 0) return {0, 0};
    std::vector<int32_t> lines(found + 1, 0);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const int16_t callno = list[i].callno;
        if (callno >= 1 && wanted[static_cast<std::size_t>(callno)])
            lines[static_cast<std::size_t>(++count[static_cast<std::size_t>(callno)])] = static_cast<int32_t>(i);
    }
    return lines;
}

void zonscreenselectcalloutbarlines(platform::Form& screen, const std::vector<datafiles::Barline>& list,
                                    std::vector<int32_t>& linestoset, std::vector<int32_t>* callnos) {
    std::vector<Entity> entities(1);
    std::vector<std::string> texts(1);
    Scancounts counts{};
    int32_t total = 0, textmatches = 0, blockmatches = 0;
    {
        // The block limits the life of aside to the selection, so it ends before the wait message
        // and the lookups.
        Screenaside aside(screen);
        skipfailure([&] { selectionscan("", entities, texts, counts, total, textmatches, blockmatches, 0); });
    }
    if (total < 1) return;

    skipfailure([] { showpleasewait(); });
    platform::Hourglass hourglass;
    std::vector<std::string> handles;
    handles.reserve(entities.size());
    for (std::size_t i = 1; i < entities.size(); ++i) {
        std::string handle;
        // An entity that refuses its handle is left out, and the others still count.
        if (skipfailure([&] { handle = entities[i].Handle(); })) handles.push_back(handle);
    }
    std::vector<int32_t> picked = callnumbersofhandles(handles);
    linestoset = linesofcallnumbers(list, picked);
    // The move empties picked, so the lines must have been looked up before it.
    if (callnos) *callnos = std::move(picked);
    for (std::size_t i = 1; i < entities.size(); ++i) skipfailure([&] { entities[i].Update(); });
    cadregen();
}

}  // namespace cad
