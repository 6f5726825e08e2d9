// Merging the bar-list sort's identical lines into one, and writing the
// merged lines out.
#include <string>
#include <vector>

#include "app/language/text.h"
#include "app/language/trimmedinline.h"
#include "app/state/state.h"
#include "bending/marks/linecounts.h"
#include "printing/core/barlistsort.h"
#include "printing/core/barlistsortparts.h"
#include "tools/fields/ffields.h"
#include "bending/weights/weighttotals.h"

namespace printing {

namespace sortparts {

namespace {

// The fields' bytes alike, a null read as a blank.
template <std::size_t N>
bool samebytes(const datafiles::FixedText<N>& a, const datafiles::FixedText<N>& b) {
    for (std::size_t i = 0; i < N; ++i) {
        const char x = a.bytes[i] == '\0' ? ' ' : a.bytes[i];
        const char y = b.bytes[i] == '\0' ? ' ' : b.bytes[i];
        if (x != y) return false;
    }
    return true;
}

// Fields alike as stored are the same text; else they are compared as
// texts (trimmed, any case), as app::sametext does, without copying them.
template <std::size_t N>
bool samefield(const datafiles::FixedText<N>& a, const datafiles::FixedText<N>& b) {
    bool alike = true;
    for (std::size_t i = 0; i < N; ++i) alike &= a.bytes[i] == b.bytes[i];
    return alike || app::samecaseless(app::trimmedinline(a.view()), app::trimmedinline(b.view()));
}

}  // namespace

// The group of the first line comes in as agroup; a.varygroup is not read, so a caller can pass
// the group its merged line has reached.
bool mergeable(const Barline& a, int32_t agroup, const Barline& b) {
    const app::State& s = app::state();
    const app::SettingsState& o = s.settings;
    // Under sortopt08 a line of group 3 merges neither with group 4 nor with a line of no group;
    // without that option groups do not matter here.
    if ((agroup != 0 || b.varygroup != 0) && o.sortopt08 && agroup != b.varygroup) return false;
    // Accessory lines stay separate. Testing a alone is enough, since the next test demands the
    // same size of b.
    if (app::samecaseless(app::trimmedinline(a.szgr.view()), "ACC")) return false;
    if (!samefield(a.szgr, b.szgr)) return false;
    // Outside the CAD edition the F field (getffield) is the fab code as
    // stored.
    if (!s.core.cadedition && !samefield(a.fab, b.fab)) return false;
    if (!samefield(a.lab, b.lab) || !samefield(a.ep, b.ep)) return false;
    const int32_t la = linesortlength(a, o.sortopt12), lb = linesortlength(b, o.sortopt12);
    const bool ablankmark = blankfield(a.mark.view());
    // A length of zero counts as not given: 0 and 120 may still merge when the lines are marked,
    // 96 and 120 may not. Two unmarked lines need equal lengths, as no mark ties them together.
    if (la != lb && la != 0 && lb != 0) return false;
    if (la != lb && ablankmark && blankfield(b.mark.view())) return false;
    if (!samefield(a.mark, b.mark)) return false;
    for (std::size_t i = 1; i <= 12; ++i)
        if (a.dim[i] != b.dim[i]) return false;
    // One mark, byte for byte, settles it without a look at the bend types. Blank marks, and marks
    // that differ only in case such as a1 and A1, must also agree in type.
    if (!ablankmark && samebytes(a.mark, b.mark)) return true;
    // linehasbend of both.
    return blankfield(a.typ.view()) == blankfield(b.typ.view()) && samefield(a.typ, b.typ);
}

// One gain is enough, so it can hold both ways round, as when a has the bend type and b the
// length. The cut length has its own test only when linesortlength does not already prefer it.
bool carriesdata(const Barline& a, const Barline& b) {
    const bool bycut = app::state().settings.sortopt12;
    const int32_t la = linesortlength(a, bycut), lb = linesortlength(b, bycut);
    return (la > 0 && lb == 0) || (!bycut && a.cutlen > 0 && b.cutlen == 0) ||
           (!blankfield(a.typ.view()) && blankfield(b.typ.view())) || (a.dim[1] > 0 && b.dim[1] == 0) ||
           (a.dim[2] > 0 && b.dim[2] == 0);
}

void finishmerged(const Mergedline& m, bool withpieces, const Comment* comment, Barline& into) {
    // The quantity is then the full piece count, so req and times go to 1 lest they multiply it
    // again.
    if (withpieces) {
        into.req = 1;
        into.times = 1;
    }
    into.qty = m.qty;
    into.varygroup = m.varygroup;
    // A null comment blanks the field. When commentfrom equals from, the carried line already
    // holds its own comment and is left alone.
    if (!comment) into.comment = "";
    else if (m.commentfrom != m.from) into.comment = *comment;
    into.markexists = "";
}

// Expects sorted lines with element 0 present, since m is the size less one. Lines of no group are
// gathered like a group of their own: groups 0, 3, 0, 3 within one size and bend come out as 0, 0,
// 3, 3.
std::vector<Barline> regroupvary(const std::vector<Barline>& lines) {
    const std::size_t m = lines.size() - 1;
    std::vector<Barline> out(1);
    out.reserve(lines.size());
    std::vector<bool> taken(lines.size(), false);
    for (std::size_t i = 1; i <= m; ++i) {
        if (taken[i]) continue;
        taken[i] = true;
        out.push_back(lines[i]);
        const bool bent = bending::linehasbend(lines[i]);
        for (std::size_t k = i + 1; k <= m; ++k) {
            if (taken[k]) continue;
            // The search ends at the first untaken line of another size or bend, so a group is
            // gathered only within its run and the sort's order of sizes stands.
            if (!bending::samesizeentry(lines[k].szgr.view(), lines[i].szgr.view()) || bending::linehasbend(lines[k]) != bent) break;
            if (lines[k].varygroup == lines[i].varygroup) {
                taken[k] = true;
                out.push_back(lines[k]);
            }
        }
    }
    return out;
}

}  // namespace sortparts

using namespace sortparts;

// The keys must describe this same array, as they find its lines by position. Quantities are added
// as they stand, not as piece counts.
std::vector<Barline> accumulatelines(const std::vector<Barline>& lines, const std::vector<Sortkey>& keys) {
    const auto line = [&lines](std::size_t i) -> const Barline& { return lines[i]; };
    std::vector<Mergedline> merged;
    accumulate(keys, line, [&lines](std::size_t i) { return lines[i].qty; }, merged, [](const Mergedline&, std::size_t, const Sortkey&) {});
    std::vector<Barline> out(merged.size());
    for (std::size_t i = 1; i < merged.size(); ++i) writemerged(merged[i], line, false, out[i]);
    return out;
}

}  // namespace printing
