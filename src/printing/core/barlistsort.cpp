#include "printing/core/barlistsort.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "app/units/materiallookups.h"
#include "app/units/materialslist.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/marks/marks.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/forms/hourglass.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "printing/core/sortoptions.h"
#include "tools/fields/ffields.h"
#include "printing/core/barlistsortparts.h"

namespace printing {

using namespace sortparts;
using platform::Hourglass;

void sortbarlist(std::vector<Barline>& lines, int16_t& mode) {
    app::SettingsState& o = app::state().settings;
    if (mode == 1 || mode < 89 || mode > 99) {
        frmSortoptions screen;
        screen.Show(platform::vbModal);
    }
    if (o.sortopt09 || o.sortopt10) return;
    if (o.sortopt05) {
        o.sortopt04 = true;
        o.sortopt08 = false;
        o.sortopt06 = false;
        o.sortopt12 = false;
    }
    Hourglass hourglass;
    const std::size_t given = lines.empty() ? 0 : lines.size() - 1;
    bool allnumeric = true;
    // The sort's arrays are kept from sort to sort, so that a long list
    // does not fault fresh memory in each time.
    static thread_local struct {
        std::vector<std::size_t> givenat;
        std::vector<Sortkey> keys, finalkeys;
        std::vector<uint8_t> traits;
        std::vector<int32_t> pieces;
        std::vector<Mergedline> merged;
        std::vector<uint32_t> from;
        std::vector<std::pair<uint32_t, Comment>> comments;
        Inplacemoves moves;
    } kept;
    // The material lines, read where they are: the caller's array is only
    // replaced by a finished sort.
    std::vector<std::size_t>& givenat = kept.givenat;  // each kept line's place in the caller's array
    givenat.assign(1, 0);
    Sizeranks sizes;
    givenat.reserve(given + 1);
    // Each line is read once, while it is at hand: the first pass's key
    // (which reads no option the presets below change) and the quantity
    // the sort gives it, none when it keeps them. A failure there is told
    // as the sort's own, after every line has passed the material check.
    Keymaker firstkey(1, false);
    std::vector<Sortkey>& keys = kept.keys;
    keys.assign(1, Sortkey{});
    keys.reserve(given + 1);
    std::vector<uint8_t>& traits = kept.traits;
    traits.assign(1, 0);
    traits.reserve(given + 1);
    std::vector<int32_t>& pieces = kept.pieces;
    pieces.clear();
    if (mode != 97) {
        pieces.assign(1, 0);
        pieces.reserve(given + 1);
    }
    std::exception_ptr failed;
    for (std::size_t i = 1; i <= given; ++i) {
        const Barline& line = lines[i];
        if (allnumeric && !marksuitsnumeric(line.mark)) allnumeric = false;
        const Sizerank size = sizes.of(line.szgr);
        if (!o.opt302 && !line.szgr.isblank() && !size.known) {
            platform::msgbox("Must Cancel Sorting; Please Add Item To Your Materials File", platform::vbOKOnly,
                             "Material Not On File: " + line.szgr.text());
            return;
        }
        if (!bending::ismaterialline(line, size.rebar)) continue;
        givenat.push_back(i);
        if (failed) continue;
        try {
            keys.push_back(firstkey(line, givenat.size() - 1, &size, &traits.emplace_back()));
            if (mode == 97) continue;
            const double count = app::roundhalfeven(bending::linepiececount(line));
            if (!(std::fabs(count) <= 2147483647.0))
                throw platform::Error(platform::errOverflow, "Line " + std::to_string(i) + " (mark " + line.mark.text() +
                                                                 ") has more pieces than a quantity can hold.");
            pieces.push_back(static_cast<int32_t>(count));
        } catch (...) {
            failed = std::current_exception();
        }
    }
    const std::size_t materiallines = givenat.size() - 1;
    if (materiallines == 0) {
        lines.assign(2, Barline{});
        return;
    }
    switch (mode) {
        case 96:
            o.sortopt01 = o.sortopt02 = o.sortopt03 = o.sortopt04 = false;
            o.sortopt07 = true;
            o.sortopt11 = false;
            break;
        case 97:
        case 99:
            o.sortopt01 = true;
            o.sortopt02 = o.sortopt03 = false;
            o.sortopt04 = true;
            o.sortopt07 = o.sortopt11 = false;
            break;
        default: break;
    }
    try {
        if (failed) std::rethrow_exception(failed);
        // Where every line is a material line, as in most lists, a line's
        // place is its own.
        const bool allkept = materiallines == given;
        auto lineat = [&](std::size_t i) -> const Barline& { return lines[allkept ? i : givenat[i]]; };
        shellsortkeys(keys, 1);
        std::vector<Mergedline>& merged = kept.merged;
        // The second pass's keys are made as each merged line is finished.
        Keymaker secondkey(2, allnumeric);
        std::vector<Sortkey>& finalkeys = kept.finalkeys;
        finalkeys.assign(1, Sortkey{});
        finalkeys.reserve(materiallines + 1);
        auto quantity = [&](std::size_t i) { return pieces.empty() ? lineat(i).qty : pieces[i]; };
        accumulate(keys, lineat, quantity, merged, [&](const Mergedline& m, std::size_t at, const Sortkey& first) {
            // The carried line's key, with the merged vary group: made
            // from its first pass's key but for all-numeric marks.
            Sortkey& k = finalkeys.emplace_back(allnumeric ? secondkey(lineat(m.from), at)
                                                           : secondkey.again(first, m.from, at, traits[m.from]));
            k.varygroup = m.varygroup;
        });
        keys.swap(finalkeys);
        shellsortkeys(keys, 2);
        const auto mergedat = [&](std::size_t i) -> const Mergedline& {
            return merged[static_cast<std::size_t>(keys[i].lineindex)];
        };
        if (o.sortopt08 && !o.sortopt07) {
            // Written beside the caller's array, which is replaced only
            // with the sort done.
            std::vector<Barline> sorted(merged.size());
            for (std::size_t i = 1; i < keys.size(); ++i) writemerged(mergedat(i), lineat, !pieces.empty(), sorted[i]);
            std::vector<Barline> grouped = regroupvary(sorted);
            lines.swap(grouped);
        } else {
            // Each line moves once, within the caller's array; what the
            // moves would overwrite is read first, and nothing after them
            // can fail.
            const std::size_t m = keys.size() - 1;
            std::vector<uint32_t>& from = kept.from;
            from.assign(m + 1, 0);
            auto& comments = kept.comments;
            comments.clear();
            for (std::size_t i = 1; i <= m; ++i) {
                const Mergedline& g = mergedat(i);
                from[i] = static_cast<uint32_t>(givenat[g.from]);
                if (g.commentfrom != g.from && g.commentfrom != Mergedline::nocomment)
                    comments.emplace_back(static_cast<uint32_t>(i), lineat(g.commentfrom).comment);
            }
            comments.emplace_back(0, Comment{});
            kept.moves(lines, from, m);
            lines.resize(m + 1);
            lines[0] = Barline{};
            auto comment = comments.begin();
            for (std::size_t i = 1; i <= m; ++i) {
                const Mergedline& g = mergedat(i);
                const Comment* text = &lines[i].comment;
                if (g.commentfrom == Mergedline::nocomment) text = nullptr;
                else if (comment->first == i) text = &(comment++)->second;
                finishmerged(g, !pieces.empty(), text, lines[i]);
            }
        }
        if (o.sortopt11) {
            std::stable_partition(lines.begin() + 1, lines.end(), [](const Barline& l) { return !l.ep.isblank(); });
        }
    } catch (const platform::Error& e) {
        platform::msgbox("The bar list was not sorted and is left as it was.\n" + std::string(e.what()),
                         platform::vbExclamation, "Sorting Stopped");
    } catch (const std::exception& e) {
        platform::msgbox("The bar list was not sorted and is left as it was.\n" + std::string(e.what()),
                         platform::vbExclamation, "Sorting Stopped");
    }
}

}  // namespace printing
