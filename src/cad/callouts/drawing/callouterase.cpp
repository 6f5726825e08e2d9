/*
 * Removes callouts from the drawing and looks after bars that outlive them. It all works on the
 * extras table, where a record ties an entity handle to a call number through extraline, and
 * extraline 0 means unlinked. keepdrawnbar clears a record's extratext, which takes it out of
 * reach of an erase of text callouts, and stores a line key in extraspare. From then on the bar is
 * found by that key, so the rekey functions must follow whenever the line's handle changes.
 */
#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/callouts/drawing/calloutredo.h"
#include "cad/connection/cadcommands.h"
#include "cad/connection/releasedrawing.h"
#include "cad/entities/entityproperties.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

void deletecalloutsfromdrawingforlines(const std::vector<datafiles::Barline>& list, int32_t first, int32_t last,
                                       bool textcalloutonly, bool alsotextparameters, bool donotdeletemainstructure,
                                       bool donoteraseleader) {
    auto& tables = app::state().cad;
    int32_t previous = 0;
    bool anyerased = false;
    for (int32_t i = std::max(first, 1); i <= last && i < static_cast<int32_t>(list.size()); ++i) {
        // Lines without a number do not end a run: 5, 0, 5 is handled once, while 5, 3, 5 handles
        // 5 twice, the second time finding its erased records already unlinked.
        const int32_t c = list[static_cast<std::size_t>(i)].callno;
        // A callout is handled once for its run of lines; a lower number
        // after a higher one is a callout of its own.
        if (c <= 0 || c == previous) continue;
        // Read before anything is cleared: the outline's handle is needed for the comparison
        // below, and the text parameters are reset on this copy.
        const Drawnitemrecord item = drawnitem(c);
        const bool keepoutline = donotdeletemainstructure && item.drawnpicked != 0;
        const std::string outline = app::trimnulls(item.handle1);
        bool erased = false;
        for (std::size_t k = 1; k < tables.extras.size(); ++k) {
            Extrasrecord r = unpackextras(tables.extras[k]);
            if (r.extraline != c || (textcalloutonly && r.extratext == 0)) continue;
            const std::string handle = app::trimnulls(r.handle);
            // Stays empty for a blank handle, an object already gone or the outline to be kept.
            // The record is unlinked all the same, but nothing is deleted.
            Entity entity;
            if (!app::isblank(handle) && !(keepoutline && app::sametext(handle, outline)))
                skipfailure([&] { entityfromhandle(handle, entity); });
            // A kept leader stays tied to its callout, so that a later erase,
            // move or redraw still finds it.
            if (entity && donoteraseleader && entity.EntityType() == cadsettings().entcodeleader) continue;
            // Unlinked before the delete, so a delete that fails does not leave the record tied to
            // the callout.
            r.extraline = 0;
            tables.extras[k] = packextras(r);
            if (entity && skipfailure([&] { entity.Delete(); })) erased = true;
        }
        if (c < static_cast<int32_t>(tables.drawnitems.size())) {
            if (!textcalloutonly) {
                // The text fields are filled with nulls to their full lengths of 8, 80, 8 and 36
                // characters rather than left empty.
                Drawnitemrecord cleared;
                cleared.handle1.assign(8, '\0');
                cleared.drawntext.assign(80, '\0');
                cleared.handle2.assign(8, '\0');
                cleared.handles.assign(36, '\0');
                setdrawnitem(c, cleared);
            } else if (alsotextparameters) {
                // Only the format is reset; the handles and the other fields survive for what
                // remains drawn.
                Drawnitemrecord changed = item;
                changed.drawnformat = 0;
                setdrawnitem(c, changed);
            }
        }
        if (erased) {
            cadstatusmessage("Delete call " + std::to_string(c));
            anyerased = true;
        }
        previous = c;
    }
    if (anyerased) cadregen();
}

// Turns the bars drawn with a text callout into kept ones. With a blank linekey they stay findable
// by call number through erasekeptdrawnbar, otherwise by line through erasekeptdrawnbarsofline.
void keepdrawnbar(int32_t callno, const std::string& linekey) {
    if (callno < 1) return;
    auto& extras = app::state().cad.extras;
    const Cadsettings& codes = cadsettings();
    const std::string key = app::trimnulls(linekey);
    for (std::size_t k = 1; k < extras.size(); ++k) {
        Extrasrecord r = unpackextras(extras[k]);
        if (r.extraline != callno || r.extratext == 0) continue;
        Entity entity;
        const std::string handle = app::trimnulls(r.handle);
        if (!app::isblank(handle)) skipfailure([&] { entityfromhandle(handle, entity); });
        if (!entity) continue;
        int32_t type = 0;
        skipfailure([&] { type = entity.EntityType(); });
        // The label names the line as a callout does; the callout's own
        // text takes its place.
        if (type == codes.entcodetext || type == codes.entcodemtext) continue;
        r.extratext = 0;
        r.extraspare = key;
        extras[k] = packextras(r);
    }
}

namespace {

// Erases the kept bar entities the test picks; their records are unlinked.
template <class Pick>
void erasekept(Pick pick) {
    auto& extras = app::state().cad.extras;
    bool anyerased = false;
    for (std::size_t k = 1; k < extras.size(); ++k) {
        Extrasrecord r = unpackextras(extras[k]);
        // A record with extratext set still belongs to a text callout and is left to
        // deletecalloutsfromdrawingforlines.
        if (r.extraline == 0 || r.extratext != 0 || !pick(r)) continue;
        Entity entity;
        const std::string handle = app::trimnulls(r.handle);
        if (!app::isblank(handle)) skipfailure([&] { entityfromhandle(handle, entity); });
        r.extraline = 0;
        r.extraspare.clear();
        extras[k] = packextras(r);
        if (entity && skipfailure([&] { entity.Delete(); })) anyerased = true;
    }
    if (anyerased) cadregen();
}

}  // namespace

// Bars that carry a line key are left out, even under the same call number; they go with their
// line.
void erasekeptdrawnbar(int32_t callno) {
    if (callno < 1) return;
    erasekept([callno](const Extrasrecord& r) { return r.extraline == callno && app::isblank(r.extraspare); });
}

void erasekeptdrawnbarsofline(const std::string& linekey) {
    const std::string key = app::trimnulls(linekey);
    // A blank key would match every record without one, whatever its callout.
    if (app::isblank(key)) return;
    erasekept([&key](const Extrasrecord& r) { return app::sametext(app::trimnulls(r.extraspare), key); });
}

void rekeykeptdrawnbars(const std::string& oldkey, const std::string& newkey) {
    rekeykeptdrawnbars(std::vector<std::pair<std::string, std::string>>{{oldkey, newkey}});
}

// Works through the table once for any number of steps. Order counts: A to B then B to C takes a
// record from A to C, but B to C then A to B leaves it at B.
void rekeykeptdrawnbars(const std::vector<std::pair<std::string, std::string>>& steps) {
    // The steps by their old key, each with its place in the order: a
    // record moved by one is moved on by the first later step from its new
    // key, as one step at a time would move it.
    struct Step {
        std::string to;
        std::size_t order;
    };
    // Keys are trimmed and put in upper case, so that lookups in the map do not depend on letter
    // case.
    const auto fold = [](const std::string& key) { return app::uppercase(std::string(app::trimmedview(key))); };
    std::unordered_map<std::string, std::vector<Step>> byold;
    for (std::size_t n = 0; n < steps.size(); ++n) {
        const std::string from = app::trimnulls(steps[n].first), to = app::trimnulls(steps[n].second);
        if (app::isblank(from) || app::sametext(from, to)) continue;
        byold[fold(from)].push_back({to, n});
    }
    if (byold.empty()) return;
    // The first step from that key after the given place; none when none.
    const auto stepafter = [&](const std::string& key, std::size_t after, bool any) -> const Step* {
        const auto it = byold.find(fold(key));
        if (it == byold.end()) return nullptr;
        // Steps were added in rising order, so the first match is the earliest. The flag any is
        // needed for the first lookup, because step 0 is not greater than 0.
        for (const Step& step : it->second)
            if (any || step.order > after) return &step;
        return nullptr;
    };
    auto& extras = app::state().cad.extras;
    for (std::size_t k = 1; k < extras.size(); ++k) {
        Extrasrecord r = unpackextras(extras[k]);
        if (r.extraline == 0 || r.extratext != 0) continue;
        const std::string key = app::trimnulls(r.extraspare);
        if (app::isblank(key)) continue;
        const Step* step = stepafter(key, 0, true);
        if (!step) continue;
        std::string to = step->to;
        // The order rises with every turn, so the loop ends even when steps lead back: A to B then
        // B to A finishes at A.
        for (std::size_t after = step->order; (step = stepafter(to, after, false)) != nullptr; after = step->order)
            to = step->to;
        r.extraspare = to;
        extras[k] = packextras(r);
    }
}

}  // namespace cad
