/*
 * Gives marks to the bars a function line has generated and lets identical bars share one. A bar
 * without a mark gets a new number, match may replace it with the mark of an equal older line, and
 * the result is passed on to equal generated lines further down, which are then skipped as marked.
 * The lookup tables are built once, at first use, from copies, so the generated lines must not be
 * added to or reordered during a run. The function line and the bar list serve as scratch space
 * and are put back.
 */
#include "functioncodes/engine/automark.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <unordered_map>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/marks.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/varyinggroups.h"
#include "platform/forms/ui.h"

namespace functioncodes {

namespace {

using datafiles::Barline;

// What a candidate must share with a line for the full comparison to be
// worth making: size, tag length, bend type and dimensions. Lines with
// different keys can never compare the same, so looking candidates up by
// key gives the same first match as walking every line in order.
struct Key {
    // keyof leaves the parts it is told to omit at their defaults, so keys built with different
    // flags belong in different indexes.
    std::string szgr, typ;
    int32_t taglen = 0, cutlen = 0;
    std::array<int32_t, 12> dims{};
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<std::string>()(k.szgr) * 31 + std::hash<std::string>()(k.typ);
        h = h * 31 + static_cast<uint32_t>(k.taglen);
        h = h * 31 + static_cast<uint32_t>(k.cutlen);
        for (int32_t d : k.dims) h = h * 31 + static_cast<uint32_t>(d);
        return h;
    }
};

using Index = std::unordered_map<Key, std::vector<int32_t>, KeyHash>;

Key keyof(const Barline& line, bool withsize, bool withcut) {
    Key k;
    if (withsize) {
        k.szgr = app::uppercase(app::trimnulls(line.szgr.raw()));
        k.taglen = line.taglen;
    }
    if (withcut) k.cutlen = line.cutlen;
    k.typ = app::uppercase(app::trimnulls(line.typ.raw()));
    for (std::size_t d = 1; d <= 12; ++d) k.dims[d - 1] = line.dim[d];
    return k;
}

// The fields a new line may differ in from an older line of the same bar.
Barline blankedforolder(Barline line) {
    // Fab, REL and cut length are cleared here but not for two new lines, so an older mark can be
    // shared across a difference in them.
    line.fab.clear();
    line.relcode = 0;
    line.req = 0;
    line.times = 0;
    line.estmult = 0;
    line.qty = 0;
    line.cutlen = 0;
    line.mark.clear();
    line.comment.clear();
    line.structure.clear();
    line.k9 = 0;
    return line;
}

// The fields two new lines of the same bar may differ in.
Barline blankedfornew(Barline line) {
    line.req = 0;
    line.times = 0;
    line.estmult = 0;
    line.qty = 0;
    line.mark.clear();
    line.comment.clear();
    line.structure.clear();
    line.k9 = 0;
    return line;
}

// A mark already present is kept; straight bars get one only under automarkfunctions.
bool needsmark(const Barline& line) {
    return (bending::linehasbend(line) || app::state().settings.automarkfunctions) && line.mark.isblank();
}

bool isreversibletype(const std::string& typ) { return typ == "1" || typ == "2" || typ == "T17"; }

// State for one run over one function line. asked and takeolder keep the user's answer, so the
// question comes up at most once even when two size passes are made.
class Automark {
public:
    Automark(int16_t fcnindex, std::vector<Barline>& generated, std::vector<Barline>& barlist)
        : fi(fcnindex), gen(generated), list(barlist) {}

    void run();

private:
    int16_t fi;
    std::vector<Barline>& gen;
    std::vector<Barline>& list;
    // True gives bars a counter after the base mark; false lets them share the base as it is.
    bool numbered = false;
    // Governs older lines only. It is off for RANG and goes off for the rest of the run once the
    // user declines.
    bool matching = true;
    bool asked = false;
    bool takeolder = false;

    // Older lines (previous group lines, then the bar list but the function
    // line, which a second size pass changes) by key, in order.
    bool olderbuilt = false;
    // Position of the bar list's first line among the older ones: list[k] stands at listoffset + k
    // - 1.
    int32_t listoffset = 0;
    // Copies, not pointers: structure marks append to the bar list and
    // take the line off again, which may move its lines.
    std::vector<Barline> olderblanked;
    std::vector<datafiles::FixedText<8>> oldermarks;
    Index olderindex;
    // Generated lines by key and, for bars that may be entered from the other
    // end, by type and dimensions.
    bool newbuilt = false;
    std::vector<Barline> newblanked;
    Index newindex, newdimindex;

    // Looked up on each call, since a push_back to the bar list can move the line.
    Barline& fcnline() { return list[static_cast<std::size_t>(fi)]; }
    int32_t lastgen() const { return static_cast<int32_t>(gen.size()) - 1; }

    void numberingpass();
    std::string numberedmark(const std::string& base, int32_t counter) const;
    void structuremarks();
    void match(int32_t i);
    void matcholder(int32_t i);
    void matchnew(int32_t i);
    void buildolder();
    void buildnew();
};

// Picks a way of marking by the code: structuremarks asks for a number line by line, while
// numberingpass takes one base mark for all bars of a size. The conditions settle whether that
// base gets a counter.
void Automark::run() {
    const auto& s = app::state();
    const Barline saved = fcnline();
    const std::string code = app::uppercase(app::trimnulls(saved.code.raw()));
    const auto& in = saved.dfinputs;
    matching = code != "RANG";
    const bool everyline = s.settings.automarkfunctions;
    bool marknumbers = true;

    if (code == "VARY") {
        marknumbers = in[9] != 0 || in[10] != 0 || everyline;
        numbered = true;
    } else if (code == "CIRC") {
        marknumbers = in[6] != 0 || everyline;
        numbered = true;
    } else if (code == "DRPR" || code == "COLM" || code == "FCON" || code == "BEAM" || code == "STIF" ||
               code == "PANL" || code == "FPAD") {
        structuremarks();
        marknumbers = false;
    } else if (code == "CMUV" || code == "RTI" || code == "RTIS" || code == "CTI" || code == "CTIS") {
        numbered = false;
    } else if (code == "LINE") {
        numbered = in[7] > 0 && in[8] > 0 && in[7] != in[8];
        // An input 12 of 1 overrides inputs 7 and 8: bars are numbered only if the first line and
        // at least one later line are bent.
        if (in[12] == 1) {
            numbered = false;
            if (lastgen() >= 2 && bending::linehasbend(gen[1]))
                for (int32_t i = 2; i <= lastgen() && !numbered; ++i)
                    numbered = bending::linehasbend(gen[static_cast<std::size_t>(i)]);
        }
    } else if (code == "GRID" || code == "GRIX") {
        const bool bothways = (in[6] != 0 || in[7] != 0) && (in[8] != 0 || in[9] != 0);
        numbered = bothways;
        if (code == "GRIX") {
            // The tests run in order and the last wins: a different second size turns numbering
            // off, but unequal inputs within one pair turn it on again.
            if (in[10] > 0 && in[10] != app::barsizenumber(saved.szgr.raw())) numbered = false;
            if ((in[6] > 0 && in[7] > 0 && in[6] != in[7]) || (in[8] > 0 && in[9] > 0 && in[8] != in[9]))
                numbered = true;
        }
    } else {
        numbered = true;
    }
    if (everyline) numbered = true;

    if (marknumbers) {
        numberingpass();
        if (code == "GRIX" || code == "RANG") {
            // numberingpass goes by the function line's size, so the second size is put there for
            // another pass. Bars marked in the first pass are skipped. The inputs are read from
            // the saved copy.
            fcnline().szgr = std::to_string(code == "GRIX" ? in[10] : in[8]);
            numberingpass();
        }
    }
    // Undoes the size swap and drops the group lines, so the next run does not match against them.
    fcnline() = saved;
    app::state().functioncodes.fcngrouplines.assign(1, Barline{});
}

void Automark::numberingpass() {
    const int32_t size = app::barsizenumber(fcnline().szgr.raw());
    const auto ofsize = [&](const Barline& l) { return app::barsizenumber(l.szgr.raw()) == size; };
    std::string base;
    for (int32_t i = 1; i <= lastgen(); ++i) {
        const Barline& l = gen[static_cast<std::size_t>(i)];
        if (ofsize(l) && needsmark(l)) {
            base = app::trimnulls(bending::marknextnumber(list, fi, true));
            break;
        }
    }
    if (base.empty()) return;
    const bool dnut = app::sametext(fcnline().code.raw(), "DNUT");
    int32_t counter = 0;
    for (int32_t i = 1; i <= lastgen(); ++i) {
        Barline& line = gen[static_cast<std::size_t>(i)];
        if (!ofsize(line) || !needsmark(line)) continue;
        ++counter;
        std::string mark = numbered ? numberedmark(base, counter) : base;
        // A line and the lap line after it share one number, with A and B added. The mark must be
        // under 8 characters to leave room for the letter in a field of 8. The extra step of i
        // passes over the second line, and neither goes through match.
        if (numbered && !cad::cadsettings().cadopt044 && dnut && i < lastgen()) {
            Barline& next = gen[static_cast<std::size_t>(i) + 1];
            const std::string note = app::uppercase(next.comment.raw());
            const std::string trimmed = app::trimnulls(mark);
            if (trimmed.size() < 8 && note.find("LAP") != std::string::npos && note.find("ABOVE") != std::string::npos) {
                line.mark = trimmed + "A";
                next.mark = trimmed + "B";
                ++i;
                continue;
            }
        }
        // The coating goes in before match, which copies the finished mark to equal lines.
        if (app::state().settings.opt355) mark = app::coatingdescription(mark, fcnline());
        line.mark = mark;
        match(i);
    }
}

std::string Automark::numberedmark(const std::string& base, int32_t counter) const {
    if (!cad::cadsettings().cadopt044) return base + "-" + std::to_string(counter);
    std::string lead, rest = base;
    if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        lead = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0]))));
        rest.erase(0, 1);
    }
    // The counter is added to the number in the base. If markwithoutsize leaves 01 of 501, base
    // B501 with counter 3 gives lead B, size digit 5 and 1 + 3 - 1 = 3, padded to 03: B503.
    std::string tail = bending::markwithoutsize(rest);
    if (tail.size() > rest.size()) tail = rest;
    const std::string sizedigits = rest.substr(0, rest.size() - tail.size());
    std::string letter;
    if (lead.empty() && !tail.empty() && std::isalpha(static_cast<unsigned char>(tail[0]))) {
        letter = tail.substr(0, 1);
        tail.erase(0, 1);
    }
    std::string number = app::numbertext(app::val(tail) + counter - 1);
    if (number.size() < tail.size()) number.insert(0, tail.size() - number.size(), '0');
    return lead + sizedigits + letter + number;
}

void Automark::structuremarks() {
    const auto& s = app::state();
    bool panelmarks = false;
    std::string id;
    if (app::sametext(fcnline().code.raw(), "PANL")) {
        id = markprefixtext(fcnline());
        if (!app::isblank(id)) {
            const std::string option = app::uppercase(app::trimnulls(s.settings.opt560));
            if (option == "A")
                panelmarks = platform::msgbox("Do you want to Automark this panel using the ID number: " + id,
                                              platform::vbYesNo, "Panel ID Automark?") == platform::vbYes;
            else if (option == "Y")
                panelmarks = true;
        }
    }
    if (panelmarks) {
        // Another panel with the same ID ends the marking before any line is touched, so the
        // generated lines keep the marks they had.
        for (std::size_t k = 1; k < list.size(); ++k) {
            if (static_cast<int32_t>(k) == fi || !app::sametext(list[k].code.raw(), "PANL")) continue;
            if (app::sametext(markprefixtext(list[k]), id)) {
                app::soundalert();
                platform::msgbox("Automark failed! A previous panel has this same ID number: " + id,
                                 platform::vbOKOnly + platform::vbCritical, "Panel ID Automark Failed");
                return;
            }
        }
        // Comment lines use up no number. Straight and already marked bars are marked too, and
        // match is not called, so equal bars get different numbers.
        int32_t count = 0;
        for (int32_t i = 1; i <= lastgen(); ++i) {
            Barline& line = gen[static_cast<std::size_t>(i)];
            if (iscommentline(line)) continue;
            line.mark = id + "-" + std::to_string(++count);
        }
        return;
    }
    for (int32_t i = 1; i <= lastgen(); ++i) {
        Barline& line = gen[static_cast<std::size_t>(i)];
        if (!needsmark(line)) continue;
        // A blank line of the same size stands at the end of the bar list while the next number is
        // asked for, then goes again. The generated lines are asked as well and the higher number
        // is used: 501 and 503 give 503, and a tie takes the list's.
        Barline probe;
        probe.szgr = line.szgr;
        list.push_back(probe);
        const std::string first = bending::marknextnumber(list, static_cast<int32_t>(list.size()) - 1, true);
        list.pop_back();
        const std::string second = bending::marknextnumber(gen, i, true);
        line.mark = app::val(second) > app::val(first) ? second : first;
        match(i);
    }
}

void Automark::match(int32_t i) {
    // Older lines come first, so that a mark taken from one is also what matchnew passes on.
    if (matching) matcholder(i);
    if (!gen[static_cast<std::size_t>(i)].mark.isblank()) matchnew(i);
}

void Automark::buildolder() {
    olderbuilt = true;
    const auto& group = app::state().functioncodes.fcngrouplines;
    const auto add = [&](const Barline* line) {
        const int32_t k = static_cast<int32_t>(oldermarks.size());
        // Unmarked lines and the function line take a position but no key, which keeps positions
        // in step with the lists.
        oldermarks.push_back(line ? line->mark : datafiles::FixedText<8>{});
        olderblanked.push_back(line && !line->mark.isblank() ? blankedforolder(*line) : Barline{});
        if (line && !line->mark.isblank()) olderindex[keyof(olderblanked.back(), true, false)].push_back(k);
    };
    for (std::size_t k = 1; k < group.size(); ++k) add(&group[k]);
    listoffset = static_cast<int32_t>(oldermarks.size());
    // The function line is compared as it stands when asked (see matcholder).
    for (std::size_t k = 1; k < list.size(); ++k) add(static_cast<int32_t>(k) == fi ? nullptr : &list[k]);
}

void Automark::matcholder(int32_t i) {
    if (!olderbuilt) buildolder();
    const Barline mine = blankedforolder(gen[static_cast<std::size_t>(i)]);
    const Key key = keyof(mine, true, false);
    std::vector<int32_t> candidates;
    if (auto it = olderindex.find(key); it != olderindex.end()) candidates = it->second;
    // The function line stands among the bar list's lines as it is now.
    const int32_t fcnposition = listoffset + fi - 1;
    Barline fcnblanked;
    // The function line is put in at its place in ascending order, so the first match is still the
    // earliest: with 2 group lines and fi 5 it stands at 2 + 5 - 1 = 6.
    if (!fcnline().mark.isblank()) {
        fcnblanked = blankedforolder(fcnline());
        if (keyof(fcnblanked, true, false) == key)
            candidates.insert(std::upper_bound(candidates.begin(), candidates.end(), fcnposition), fcnposition);
    }
    int32_t found = -1;
    for (int32_t k : candidates) {
        Barline copy = mine;
        Barline theirs = k == fcnposition ? fcnblanked : olderblanked[static_cast<std::size_t>(k)];
        if (bending::samebarline(copy, theirs)) {
            found = k;
            break;
        }
    }
    if (found < 0) return;
    if (!asked) {
        asked = true;
        takeolder = platform::msgbox("An automatically generated new Line is Identical to a Pre-existing Mark.\r\n\r\n"
                                     "Do you want to Change ALL new Lines to match Pre-existing Marks?",
                                     platform::vbYesNo, "New Line matched Pre-existing Line - Match Marks?") ==
                    platform::vbYes;
    }
    if (!takeolder) {
        matching = false;
        return;
    }
    gen[static_cast<std::size_t>(i)].mark =
        found == fcnposition ? fcnline().mark : oldermarks[static_cast<std::size_t>(found)];
}

void Automark::buildnew() {
    // The copies hold no marks, so marks given later do not make the indexes stale.
    newbuilt = true;
    newblanked.resize(gen.size());
    for (int32_t j = 1; j <= lastgen(); ++j) {
        newblanked[static_cast<std::size_t>(j)] = blankedfornew(gen[static_cast<std::size_t>(j)]);
        const Barline& b = newblanked[static_cast<std::size_t>(j)];
        newindex[keyof(b, true, true)].push_back(j);
        if (isreversibletype(app::uppercase(app::trimnulls(b.typ.raw()))))
            newdimindex[keyof(b, false, false)].push_back(j);
    }
}

void Automark::matchnew(int32_t i) {
    if (!newbuilt) buildnew();
    const Barline& marked = gen[static_cast<std::size_t>(i)];
    std::vector<int32_t> later;
    const auto collect = [&](const Index& index, const Key& key) {
        auto it = index.find(key);
        if (it == index.end()) return;
        const auto& v = it->second;
        later.insert(later.end(), std::upper_bound(v.begin(), v.end(), i), v.end());
    };
    // Marks, quantities and notes are blanked in the key copies; fab, REL and
    // cut length are compared, so they stay in it.
    const Barline mine = blankedfornew(marked);
    collect(newindex, keyof(mine, true, true));
    if (isreversibletype(app::uppercase(app::trimnulls(marked.typ.raw())))) {
        // A bar entered from its other end has slots 1 and 7 exchanged. This key leaves out size
        // and lengths, so it only proposes lines; the comparison below decides.
        Barline swapped = mine;
        std::swap(swapped.dim[1], swapped.dim[7]);
        collect(newdimindex, keyof(swapped, false, false));
    }
    std::sort(later.begin(), later.end());
    later.erase(std::unique(later.begin(), later.end()), later.end());
    for (int32_t j : later) {
        Barline& other = gen[static_cast<std::size_t>(j)];
        Barline a = newblanked[static_cast<std::size_t>(j)], b = mine;
        if (bending::samebarline(a, b) || bending::matchesreversedbar(other, marked)) other.mark = marked.mark;
    }
}

}  // namespace

void automarkfunctionlines(int16_t fcnindex, std::vector<Barline>& generated, std::vector<Barline>& barlist) {
    // Element 0 holds no line, so index 0 is refused along with those past the end.
    if (fcnindex < 1 || fcnindex >= static_cast<int32_t>(barlist.size())) return;
    Automark(fcnindex, generated, barlist).run();
}

}  // namespace functioncodes
