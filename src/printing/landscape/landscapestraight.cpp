// The straight bars of the landscape bar list: three narrow blocks side by
// side, filled down the first, then the second and the third. The lines
// are first gathered into slots sized to what is left of the page (three
// a line), then the filled slots print as one set of blocks; when the
// slots run out the blocks print and gathering goes on on a new page.
#include <string>

#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/varygroupheadings.h"
#include "printing/barlist/barlistpage.h"
#include "printing/landscape/landscapebarlist.h"
#include "printing/landscape/landscapeprint.h"
#include "tools/fields/linetexts.h"
#include "bending/weights/weighttotals.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

bool straightrebar(const datafiles::Barline& line) {
    return app::isrebarsize(line.szgr.raw()) && app::isblank(line.typ.raw());
}

}  // namespace

void Landscapebarlistprintout::straightsection() {
    const app::SettingsState& settings = app::state().settings;
    instraightsection = true;
    if (anybent && settings.opt392) landscapepagestart();
    landscapenextblockpage();
    landscapestraightsetup();
    int32_t i = 1;
    while (i <= laststraight) {
        const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        landscapelinevalues(i);
        bool overflow = false;
        if (!(settings.opt145 && tools::hasspecialendorlabor(line)) && isaccessoryormaterialline(line) &&
            straightrebar(line))
            overflow = landscapestraightslot(i);
        if (filled >= slotcount || overflow) {
            if (filled > 0) landscapestraightblock();
            // A line that did not fit still needs a page, even the last.
            if (overflow || i != laststraight) {
                landscapenextblockpage();
                landscapestraightsetup();
            } else {
                filled = 0;
            }
        }
        if (!overflow) ++i;
    }
    if (filled > 0) landscapestraightblock();
    instraightsection = false;
}

void Landscapebarlistprintout::landscapenextblockpage() {
    if (bentcount == 0 || straightonnewpage) {
        landscapepagestart();
        straightonnewpage = false;
    }
    bentcount = 0;
}

void Landscapebarlistprintout::landscapestraightsetup() {
    app::PrintingState& p = page();
    int32_t left = rowsperpage - p.lineonpage;
    if (left < 1) {
        // Once a copy the summary moves to a page of its own; after that a
        // new page is the room there is.
        if (!restarted && !p.landscapedrawing) throw Landscaperestart{};
        landscapepagestart();
        left = rowsperpage - p.lineonpage;
        if (left < 1) left = 1;
    }
    slotcount = 3 * left;
    slots.assign(static_cast<std::size_t>(slotcount) + 1, 0);
    filled = 0;
}

bool Landscapebarlistprintout::landscapestraightslot(int32_t i) {
    const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
    bool sizechange = false;
    if (i > 1) {
        const datafiles::Barline& before = lines[static_cast<std::size_t>(i - 1)];
        sizechange = straightrebar(before) && !bending::samesizeentry(before.szgr.view(), line.szgr.view());
    }
    const bool varystart = functioncodes::startsvarygroup(lines, i) && !novarymessages;
    if (varystart) {
        if (filled + 2 > slotcount) return true;
        slots[static_cast<std::size_t>(++filled)] = -i;
    } else if (sizechange) {
        if (filled + 1 > slotcount) return true;
        slots[static_cast<std::size_t>(++filled)] = 0;
    }
    if (filled + 1 > slotcount) return true;
    slots[static_cast<std::size_t>(++filled)] = i;
    return false;
}

void Landscapebarlistprintout::landscapestraightblock() {
    app::PrintingState& p = page();
    rowsperblock = (filled + 2) / 3;
    const auto row = static_cast<int16_t>(app::cint(landscaperow()));
    for (int16_t k = 1; k <= 3; ++k) printlandscapeheadings(static_cast<int16_t>((k - 1) * 34), row);
    const auto d = static_cast<int16_t>(p.convertlengths ? -1 : 0);
    for (int32_t r = 1; r <= rowsperblock; ++r) {
        for (int16_t k = 1; k <= 3; ++k) {
            const int32_t at = r + (k - 1) * rowsperblock;
            if (at > slotcount) continue;
            printlandscapelistrow(lines, static_cast<int16_t>(slots[static_cast<std::size_t>(at)]), k,
                                  static_cast<int16_t>(r), d, p.weightfactor, call.grade);
        }
    }
    p.lineonpage = static_cast<int16_t>(p.lineonpage + rowsperblock + 2);
    filled = 0;
}

}  // namespace printing
