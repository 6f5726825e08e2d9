/*
 * Turns a selection of entities on the drawing screen into the bar-list lines they belong to. The
 * picked entities give handles, callnumbersofhandles finds the call numbers of those handles in
 * the extras and drawn-items tables, and linesofcallnumbers finds the lines that carry those
 * numbers. The tables, the bar list, the scanned entities and the resulting lines are all counted
 * from 1, with element 0 unused.
 */
#include "cad/callouts/calloutpicks.h"

#include <algorithm>
#include <unordered_map>

#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/connection/pleasewait.h"
#include "cad/picks/pickscreen.h"
#include "cad/picks/selectionscans.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/error.h"
#include "platform/forms/hourglass.h"

namespace cad {

using platform::skipfailure;

namespace {

// Stored and picked handles go through the same form, so letter case or null padding cannot keep a
// pair from matching.
std::string handlekey(const std::string& handle) { return app::uppercase(app::trimnulls(handle)); }

}  // namespace

std::vector<int32_t> callnumbersofhandles(const std::vector<std::string>& handles) {
    const auto& c = app::state().cad;
    // One pass over each table into a lookup, so that a selection of every
    // callout entity does not compare each pick with each record.
    std::unordered_map<std::string, std::vector<int32_t>> found;
    for (std::size_t i = 1; i < c.extras.size(); ++i) {
        const std::string& record = c.extras[i];
        Extrasrecord extra;
        // A record that fails to unpack is passed over, so the rest of the table still counts.
        if (!skipfailure([&] { extra = unpackextras(record); })) continue;
        if (extra.extraline < 1) continue;
        const std::string key = handlekey(extra.handle);
        if (!key.empty()) found[key].push_back(extra.extraline);
    }
    for (std::size_t i = 1; i < c.drawnitems.size(); ++i) {
        Drawnitemrecord item;
        if (!skipfailure([&] { item = unpackdrawnitem(c.drawnitems[i]); })) continue;
        const std::string key = handlekey(item.handle1);
        // A drawn item's call number is its own place in the table, whereas an extra names its
        // call in extraline.
        if (!key.empty()) found[key].push_back(static_cast<int32_t>(i));
    }

    std::vector<int32_t> callnos;
    for (const std::string& handle : handles) {
        const std::string key = handlekey(handle);
        if (key.empty()) continue;
        const auto at = found.find(key);
        if (at == found.end()) continue;
        callnos.insert(callnos.end(), at->second.begin(), at->second.end());
        // Each handle adds its numbers once, however often it is picked.
        found.erase(at);
    }
    // Different handles can lead to one call, so repeats are still possible here. The ascending
    // order also settles the order of the groups in linesofcallnumbers.
    std::sort(callnos.begin(), callnos.end());
    callnos.erase(std::unique(callnos.begin(), callnos.end()), callnos.end());
    return callnos;
}

std::vector<int32_t> linesofcallnumbers(const std::vector<datafiles::Barline>& list,
                                        const std::vector<int32_t>& callnos) {
    std::vector<int32_t> lines{0, 0};
    if (callnos.empty()) return lines;
    // The slot of each wanted call number (ascending), then the lines of
    // each slot in line order.
    std::unordered_map<int32_t, std::size_t> slot;
    for (std::size_t k = 0; k < callnos.size(); ++k) slot.emplace(callnos[k], k);
    std::vector<std::vector<int32_t>> bucket(callnos.size());
    for (std::size_t i = 1; i < list.size(); ++i) {
        const auto at = slot.find(list[i].callno);
        if (at != slot.end()) bucket[at->second].push_back(static_cast<int32_t>(i));
    }
    lines.resize(1);
    for (const auto& b : bucket) lines.insert(lines.end(), b.begin(), b.end());
    // Element 1 exists even when no line matched; its 0 means no line.
    if (lines.size() == 1) lines.push_back(0);
    return lines;
}

void zonscreenselectcalloutbarlines(platform::Form& screen, const std::vector<datafiles::Barline>& list,
                                    std::vector<int32_t>& linestoset) {
    std::vector<Entity> entities(1);
    std::vector<std::string> texts(1);
    Scancounts counts{};
    int32_t total = 0, textmatches = 0, blockmatches = 0;
    {
        Screenaside aside(screen);
        skipfailure([&] { selectionscan("", entities, texts, counts, total, textmatches, blockmatches, 0); });
    }
    // Without a pick linestoset keeps what it held; picks that match no line set it to 0, 0.
    if (total < 1) return;

    skipfailure([] { showpleasewait(); });
    platform::Hourglass hourglass;
    std::vector<std::string> handles;
    handles.reserve(entities.size());
    for (std::size_t i = 1; i < entities.size(); ++i) {
        std::string handle;
        if (skipfailure([&] { handle = entities[i].Handle(); })) handles.push_back(handle);
    }
    linestoset = linesofcallnumbers(list, callnumbersofhandles(handles));
    for (std::size_t i = 1; i < entities.size(); ++i) skipfailure([&] { entities[i].Update(); });
}

}  // namespace cad
