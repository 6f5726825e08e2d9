// A function line's generated lines merged into the bar list: the lines of
// the previous computation taken out, the new ones computed by the engine,
// tied to the function line by a fresh function-group number and its call
// number, marked and labelled, and inserted directly after it.
#include <algorithm>
#include <string>
#include <vector>

#include "app/units/materiallookups.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/varygroups.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/takeoff/structuretakeoff.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/automark.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/functiongroups.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/files/error.h"
#include "tools/fields/markfields.h"

namespace detailing {

namespace {

using datafiles::Barline;
using platform::skipfailure;

// The codes whose generated lines are automarked.
bool automarked(int16_t zcode) {
    namespace f = functioncodes;
    switch (zcode) {
        case 2: case 3: case 4: case 5: case 6: case 7: case 10: case 11: case 12: case 13:
        case f::fcnbeam: case f::fcnpanl: case f::fcngrix: case 24: case f::fcnelli: case f::fcndrpr:
        case f::fcncolm: case f::fcnfcon: case f::fcnstif: case f::fcnfpad:
            return true;
        default:
            return false;
    }
}

// Whether the computed lines of line arrayindex will find a function group
// number; when not the user is told. Only at the top of the numbers is the
// list looked at as it will be once the previous lines are out.
bool groupnumberfree(const std::vector<Barline>& list, int32_t arrayindex) {
    std::vector<int16_t> numbers;
    if (bending::newfunctiongroups(list, {2}, numbers)) return true;
    std::vector<Barline> after = list;
    if (static_cast<std::size_t>(arrayindex) < after.size()) {
        if (after[static_cast<std::size_t>(arrayindex)].functiongroup != 0) {
            int32_t first = arrayindex, last = arrayindex;
            bool found = false;
            functioncodes::functiongroupptrsidentify(after, first, last, found);
            if (found && last > arrayindex)
                after.erase(after.begin() + arrayindex + 1, after.begin() + std::min<std::size_t>(last + 1, after.size()));
        }
        after[static_cast<std::size_t>(arrayindex)].functiongroup = 0;
    }
    if (bending::newfunctiongroups(after, {2}, numbers)) return true;
    bending::nofunctiongroupsleft(after, 1);
    return false;
}

}  // namespace

void CADfrmBarlst::zgridfcnfunctioninputsgetmodifyandcomputesubforcomputinglines(int32_t arrayindex) {
    auto& s = app::state();
    if (arrayindex < 1) return;
    // Lines that would share a group with others are never made.
    if (!groupnumberfree(barlist(), arrayindex)) return;
    ++fcncomputations;
    if (lastline() < arrayindex) {
        int32_t grown = arrayindex;
        resetarraytotallines(grown);
    }
    auto line = [&]() -> Barline& { return barlist()[static_cast<std::size_t>(arrayindex)]; };

    int16_t zcode = 0;
    {
        std::string code = line().code.raw();
        functioncodes::findfunctioncode(code, zcode);
        line().code = code;
    }

    // The previous generated lines: only those after the function line, so
    // a run that starts above it never takes the function line with it.
    if (line().functiongroup != 0) {
        int32_t first = arrayindex, last = arrayindex;
        bool found = false;
        functioncodes::functiongroupptrsidentify(barlist(), first, last, found);
        if (found) {
            auto& saved = s.functioncodes.fcngrouplines;
            saved.assign(1, Barline{});
            if (last > arrayindex) {
                for (int32_t i = arrayindex + 1; i <= last; ++i) saved.push_back(barlist()[static_cast<std::size_t>(i)]);
                deletearraylines(arrayindex + 1, last);
            } else {
                saved.emplace_back();
            }
        }
    }
    line().functiongroup = 0;

    dwork.assign(2, Barline{});
    if (arrayindex <= lastline()) {
        double weight = 0;
        functioncodes::fcncompute(line(), dwork, weight);
        cad::normalizebendtypes(dwork);
    }
    // A structure works in size numbers; the bars it puts in the list take
    // their material's own name.
    if (functioncodes::isstructurefunction(zcode))
        for (std::size_t i = 1; i < dwork.size(); ++i)
            skipfailure([&] {
                const std::string size = dwork[i].szgr.text();
                std::string named = size;
                functioncodes::namestructuresize(named);
                if (named != size) dwork[i].szgr = named;
            });
    tools::copymarkfields(barlist(), dwork);
    if (functioncodes::isstructurefunction(zcode)) line().szgr = "";
    if (functioncodes::ispanlfunction(zcode) && zdworkhasmatchinglines()) zaccumulatematchinglinesindwork();
    skipfailure([&] { zgrid.SetFocus(); });

    if (line().callno == 0) {
        int32_t next = 0;
        if (cad::nextcallno(barlist(), next)) line().callno = static_cast<int16_t>(next);
    }
    dworksetderivedindicatorandcallno(line().callno);
    if (dwork.size() > 1) line().functiongroup = dwork[1].functiongroup;

    if (automarked(zcode)) {
        functioncodes::automarkfunctionlines(static_cast<int16_t>(arrayindex), dwork, barlist());
        if (functioncodes::ispanlfunction(zcode)) s.functioncodes.fcngeneratedlines = dwork;
    }
    if (app::sametext(line().cadautolabelfcnco.raw(), "T")) {
        int32_t label = 0;
        cad::Labelnohigh(barlist(), label);
        for (std::size_t i = 1; i < dwork.size(); ++i) {
            if (!app::linematerialindex(dwork[i])) continue;
            ++label;
            dwork[i].detlabel = std::to_string(label);
        }
    }
    cad::rangstocklengths(line(), dwork);
    const bool rang = app::uppercase(line().code.text()) == "RANG";
    if (rang) skipsingleblankline = true;
    insertarraylines(arrayindex + 1);
    showpageforline(arrayindex);

    const int32_t generated = static_cast<int32_t>(dwork.size()) - 1;
    int32_t count = lastline();
    if (arrayindex + generated + 1 > count) {
        if (rang) skipsingleblankline = true;
        dwork.assign(2, Barline{});
        insertarraylines(count + 1);
        count = lastline();
        zactivateindex(count, Leftmostcolpermodeminus());
        int32_t newline = count;
        skipfailure([&] { setsomefieldssameaslineabove(newline); });
        linetogridrow(count);
    } else {
        zactivateindex(arrayindex + generated + 1, Leftmostcolpermodeminus());
    }
}

void CADfrmBarlst::dworksetderivedindicatorandcallno(int16_t zcallno) {
    // Past the 16-bit top the lowest free number is taken; that one was
    // found free before the previous lines were taken out.
    std::vector<int16_t> numbers;
    const int16_t group = bending::newfunctiongroups(barlist(), {2}, numbers) ? numbers[0] : 0;
    for (std::size_t i = 1; i < dwork.size(); ++i) {
        dwork[i].functiongroup = group;
        dwork[i].callno = zcallno;
    }
}

bool CADfrmBarlst::zdworkhasmatchinglines() {
    for (std::size_t i = 1; i < dwork.size(); ++i) {
        for (std::size_t j = i + 1; j < dwork.size(); ++j) {
            Barline a = dwork[i], b = dwork[j];
            a.qty = 0;
            b.qty = 0;
            if (bending::samebarline(a, b)) return true;
        }
    }
    return false;
}

void CADfrmBarlst::zaccumulatematchinglinesindwork() {
    if (dwork.size() < 2) return;
    std::vector<Barline> copy = dwork;
    for (std::size_t i = 1; i < dwork.size(); ++i) {
        if (functioncodes::iscommentline(dwork[i])) continue;
        int32_t total = 0;
        Barline self = dwork[i];
        self.qty = 0;
        for (std::size_t j = 1; j < copy.size(); ++j) {
            Barline other = copy[j];
            other.qty = 0;
            if (!bending::samebarline(self, other)) continue;
            total += copy[j].qty;
            copy[j].qty = 0;
        }
        dwork[i].qty = total;
    }
    std::vector<Barline> kept(1);
    for (std::size_t i = 1; i < dwork.size(); ++i)
        if (functioncodes::iscommentline(dwork[i]) || dwork[i].qty != 0) kept.push_back(dwork[i]);
    dwork = std::move(kept);
}

}  // namespace detailing
