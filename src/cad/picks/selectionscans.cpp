/*
 * Gathers groups of entities through the shared selection set "SX" and reads them back for
 * counting, matching, recolouring, callout lists and call-number links. Each gathering routine
 * starts from workingselectionset(), copies the members into a vector where it has to examine
 * them, and works on that copy. CAD calls are wrapped one by one, so an entity that refuses a
 * property is still dealt with and the loop goes on. Lists handed back are filled from element 1,
 * in step with a running count owned by the caller.
 */
#include "cad/picks/selectionscans.h"

#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/polylinevertices.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;
namespace automation = platform::automation;

namespace {

const char* const crlf = "\r\n";

Document* opendocument() {
    auto& document = caddoc();
    return document && !document->closed() ? document.get() : nullptr;
}

// -1 stands for a type that could not be read, so one unreadable entity does not stop a scan.
int32_t typecodeof(const Entity& entity) {
    int32_t code = -1;
    skipfailure([&] { code = entity.EntityType(); });
    return code;
}

// The first match decides, so the order matters if two settings hold the same code: an external
// reference, for instance, is tested before a block reference.
Scancategory categoryof(int32_t code) {
    const auto& c = cadsettings();
    if (code == c.entcodeline) return scanline;
    if (code == c.entcodearc) return scanarc;
    if (islwpolyline(code)) return scanlwpolyline;
    if (isheavypolyline(code)) return scanpolyline;
    if (code == c.entcodecircle) return scancircle;
    if (code == c.entcodetext) return scantext;
    if (code == c.entcodemtext) return scanmtext;
    if (code == c.entcodexref) return scanxref;
    if (code == c.entcodeblockref) return scanblock;
    if (code == c.entcodeellipse) return scanellipse;
    return scanother;
}

std::string count(int32_t n) { return std::to_string(n); }

}  // namespace

// There is one "SX" for all routines. A set obtained earlier, such as the one getselectionset
// hands out, loses its members at the next call of this function, so use it before starting
// another scan.
std::optional<SelectionSet> workingselectionset() {
    Document* document = opendocument();
    if (!document) return std::nullopt;
    std::optional<SelectionSet> set;
    // Made the first time; taken again by its name once it exists.
    if (!skipfailure([&] { set.emplace(document->selectionsets().Add("SX")); }))
        skipfailure([&] { set.emplace(document->selectionsets().Item("SX")); });
    if (set) skipfailure([&] { set->Clear(); });
    return set;
}

void deleteselectionsets() {
    Document* document = opendocument();
    if (!document || document->program() == automation::Program::IntelliCAD) return;
    int32_t sets = 0;
    skipfailure([&] { sets = document->selectionsets().Count(); });
    // Runs from the last index down because deleting a set moves the later ones up: with three
    // sets the order is 2, 1, 0. Counting upwards would skip some. A set that refuses deletion
    // does not keep the others from being tried.
    for (int32_t n = sets - 1; n >= 0; --n) skipfailure([&] { document->selectionsets().Item(n).Delete(); });
}

// match must arrive in upper case, as countentities passes it: the BLOCK search and the substring
// search both respect case, and the substring is sought in upper-cased text. total must agree with
// the last filled element of entities and texts, since both are resized from it. When no set can
// be had, the counts are 0 and total and the lists stay unchanged.
void selectionscan(const std::string& match, std::vector<Entity>& entities, std::vector<std::string>& texts,
                   Scancounts& counts, int32_t& total, int32_t& textmatches, int32_t& blockmatches, int32_t colour) {
    counts.fill(0);
    // This removes "SX" as well, so on AutoCAD the set is normally created anew for the scan.
    deleteselectionsets();
    app::waitseconds(0.1f);
    std::optional<SelectionSet> set = workingselectionset();
    if (!set) return;
    skipfailure([&] { set->SelectOnScreen(); });
    std::vector<Entity> members;
    skipfailure([&] { members = set->entities(); });

    const bool matching = !app::isblank(match);
    // BLOCK takes precedence over a closing *. "BLOCKDOOR" looks for block references named DOOR,
    // "COL*" finds the text "Column 3" by the substring COL, and "BLOCKA*" looks for a block named
    // exactly "A*".
    const bool blockmatch = match.find("BLOCK") != std::string::npos;
    const bool partmatch = !match.empty() && match.back() == '*';
    const std::string blockname = app::trimnulls(app::replacetext(match, "BLOCK", ""));
    const std::string part = partmatch ? match.substr(0, match.size() - 1) : match;
    for (const Entity& entity : members) {
        ++total;
        // Element 0 stays unused: with total at 5 on entry, the first entity goes to element 6 and
        // the size becomes 7.
        entities.resize(static_cast<std::size_t>(total) + 1);
        entities[static_cast<std::size_t>(total)] = entity;
        const Scancategory category = categoryof(typecodeof(entity));
        const bool text = category == scantext || category == scanmtext;
        std::string kept;
        if (text) skipfailure([&] { kept = entity.TextString(); });
        else if (category == scanblock) skipfailure([&] { kept = entity.Name(); });
        ++counts[category];
        // Stored for every kind, with an empty string where there is no text, so that an index
        // means the same entity in both lists.
        texts.resize(static_cast<std::size_t>(total) + 1);
        texts[static_cast<std::size_t>(total)] = kept;
        if (matching) {
            const std::string upper = app::uppercase(kept);
            if (blockmatch) {
                if (category == scanblock && app::sametext(upper, blockname)) ++blockmatches;
            } else if (partmatch) {
                if (text && upper.find(part) != std::string::npos) ++textmatches;
            } else if (text && app::sametext(upper, match)) {
                ++textmatches;
            }
        }
        if (colour > 0) skipfailure([&] {
            // The loop sees its members as const, so the colour is set through a copy that refers
            // to the same drawing entity.
            Entity e = entity;
            e.setcolor(colour);
        });
    }
    skipfailure([&] { set->Clear(); });
}

void countentities(std::string& report, int32_t& total, const std::string& match) {
    std::string m = app::uppercase(app::trimnulls(match));
    // A lone * would leave an empty substring, which is found in every text, so it is treated as
    // no match at all.
    if (m == "*") m.clear();
    std::vector<Entity> entities;
    std::vector<std::string> texts;
    Scancounts counts{};
    int32_t textmatches = 0, blockmatches = 0;
    selectionscan(m, entities, texts, counts, total, textmatches, blockmatches, 0);

    // total includes the caller's starting value, while the lines by kind below cover this
    // selection alone.
    report = count(total) + " = Total entities you just Selected" + crlf + crlf;
    static const std::pair<Scancategory, const char*> lines[] = {
        {scanline, " Lines found"},
        {scanarc, " Arcs found"},
        {scanlwpolyline, " Lightweight Polylines found"},
        {scanpolyline, " Polylines (non-lightweight) found"},
        {scancircle, " Circles found"},
        {scanellipse, " Ellipses found"},
        {scantext, " Text entities found"},
        {scanmtext, " Mtext entities found"},
        {scanxref, " External References found"},
        {scanblock, " Block references found"},
        {scanother, " Other entities found"},
    };
    for (const auto& [category, label] : lines)
        if (counts[category] > 0) report += count(counts[category]) + label + crlf;
    // Besides ending the report early, this protects m.back() below, which must not be called on
    // an empty string.
    if (app::isblank(m)) return;
    if (textmatches > 0) {
        report += crlf + count(textmatches);
        if (m.back() == '*') report += " Text/Mtext Entities included the substring " + m.substr(0, m.size() - 1);
        else report += " Text/Mtext Entities matched the string " + m;
        report += crlf;
    }
    if (blockmatches > 0)
        report += crlf + count(blockmatches) + " Total Blocks with Name = " +
                  app::trimnulls(app::replacetext(m, "BLOCK", "")) + crlf;
}

// The corners must come lowest first, because the window test below needs x1 <= x2 and y1 <= y2.
// count must match the last filled element of list, which is resized from it.
void readcalloutsfromdwg(const Pickentity& /*entity*/, std::vector<std::shared_ptr<Pickentity>>& list, int32_t& count,
                         double x1, double y1, double x2, double y2, bool openflag, bool textflag) {
    Document* document = opendocument();
    std::optional<SelectionSet> set = workingselectionset();
    if (!document || !set) return;
    skipfailure([&] {
        set->Select(automation::selectwindowmode(document->program()), {x1, y1, 0}, {x2, y2, 0});
    });
    std::vector<Entity> members;
    skipfailure([&] { members = set->entities(); });
    const auto& c = cadsettings();
    for (const Entity& entity : members) {
        const int32_t code = typecodeof(entity);
        const bool lw = islwpolyline(code), heavy = isheavypolyline(code);
        const bool round = code == c.entcodecircle || code == c.entcodeellipse;
        const bool text = textflag && code == c.entcodetext;
        if (!lw && !heavy && !round && !text) continue;
        // The bar-section circles the program draws itself.
        std::string link, tag;
        readxdata(entity, link, tag);
        link = app::trimnulls(link);
        // The length is tested first because substr would throw on a link of one character or
        // none. A link such as "12SA" or "12sa" is skipped.
        if (link.size() >= 2 && app::sametext(link.substr(link.size() - 2), "SA")) continue;

        // This far-off start value puts an entity without a reference point, such as an open
        // polyline when openflag is false, outside any window of ordinary size. A text skips the
        // window test and is listed with these values as its x and y.
        double x = -99999999, y = -99999999;
        bool inside = text;
        if (!text) {
            bool closed = false;
            // If the flag cannot be read, the polyline counts as open.
            if (lw || heavy) skipfailure([&] { closed = entity.Closed(); });
            if (lw && (closed || openflag)) {
                double angle = 0;
                polylineextents(entity, x, y, angle);
            } else if (heavy && (closed || openflag)) {
                x = polyvertexx(entity, 1);
                y = polyvertexy(entity, 1);
            } else if (round) {
                skipfailure([&] {
                    const automation::Point centre = entity.Center();
                    x = centre.x;
                    y = centre.y;
                });
            }
            // The edges belong to the window, so a reference point lying exactly on one is taken.
            inside = x1 <= x && x <= x2 && y1 <= y && y <= y2;
        }
        if (!inside) continue;
        ++count;
        list.resize(static_cast<std::size_t>(count) + 1);
        list[static_cast<std::size_t>(count)] = std::make_shared<Pickentity>(entity, x, y);
    }
    skipfailure([&] { set->Clear(); });
}

void selectionbounds(const SelectionSet& set, double& xmin, double& ymin, double& xmax, double& ymax) {
    xmin = -9999999;
    ymin = xmax = ymax = 0;
    Document* document = opendocument();
    const int base = document ? automation::indexbase(document->program()) : 0;
    int32_t members = 0;
    skipfailure([&] { members = set.Count(); });
    bool counted = false;
    for (int32_t i = 1; i <= members; ++i) {
        // The index follows the CAD program's own numbering: for i = 1 a base of 0 reads item 0
        // and a base of 1 reads item 1.
        automation::Point lower, upper;
        // A box that cannot be read is passed over with the empty ones.
        if (!skipfailure([&] { set.Item(i - 1 + base).GetBoundingBox(lower, upper); })) continue;
        if (lower.x == 0 && lower.y == 0 && upper.x == 0 && upper.y == 0) continue;
        // The first usable box sets all four bounds. Comparing it with the starting zeros instead
        // would pull the origin into the result.
        if (!counted) {
            xmin = lower.x;
            ymin = lower.y;
            xmax = upper.x;
            ymax = upper.y;
            counted = true;
            continue;
        }
        if (lower.x < xmin) xmin = lower.x;
        if (lower.y < ymin) ymin = lower.y;
        if (upper.x > xmax) xmax = upper.x;
        if (upper.y > ymax) ymax = upper.y;
    }
}

// Entities are found by the handles in the extras table, not by searching the drawing. set is
// assigned before the table is read, so it comes back as an empty "SX" when no record fits.
void getselectionset(bool textonly, int32_t callno, std::optional<SelectionSet>& set) {
    Document* document = opendocument();
    std::optional<SelectionSet> sx = workingselectionset();
    if (!document || !sx) return;
    set = sx;
    const auto& table = app::state().cad.extras;
    std::vector<Entity> found;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const Extrasrecord record = unpackextras(table[i]);
        // An extraline of 0 means no call number, so such a record is dropped even when callno is
        // 0. With callno 0, records of 5 and 7 are both taken; with callno 5, just the first.
        if (record.extraline == 0) continue;
        if (textonly && record.extratext == 0) continue;
        if (callno != 0 && record.extraline != callno) continue;
        const std::string handle = app::trimnulls(record.handle);
        if (app::isblank(handle)) continue;
        Entity entity;
        if (!skipfailure([&] { entity = document->HandleToObject(handle); })) continue;
        // For texts the record's flag is not enough: the entity's present type must be the plain
        // text code too.
        if (!textonly || typecodeof(entity) == cadsettings().entcodetext) found.push_back(entity);
    }
    // Added in a single call, which is left out when nothing was found.
    if (!found.empty()) skipfailure([&] { set->AddItems(found); });
}

}  // namespace cad
