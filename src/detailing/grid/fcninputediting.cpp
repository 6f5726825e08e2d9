// Editing the inputs of a function line: the input grid laid out over the
// bar list, a wait while the user types (the screen's other controls keep
// working), the answers stored back into the line and, when the user
// answers "Y" in the closing position, the line computed.
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/units/barsizes.h"
#include "cad/picks/structurepick.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/inputs/fcninputentries.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/promptlists.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "tools/calculators/calculators.h"

namespace detailing {

namespace {

using platform::skipfailure;

// The caption of a draw choice once its structure was drawn (-1 alone,
// -2 with its bars).
std::string drawncaption(int16_t zcode, int32_t value) {
    namespace f = functioncodes;
    const bool bars = value == -2;
    switch (zcode) {
        case f::fcnbeam: return bars ? "Draw Beam and Bars : " : "Draw Beam Only  : ";
        case f::fcnstif: return bars ? "Draw Stiffener+Bars: " : "Draw Stiffener Only: ";
        case f::fcnfcon:
        case f::fcnfpad: return bars ? "Draw Footing + Bars: " : "Draw Footing Only  : ";
        case f::fcncolm: return bars ? "Draw Column + Bars : " : "Draw Column  Only  : ";
        case f::fcndrpr: return bars ? "Draw Dr Pier + Bars: " : "Draw Dr Pier Only  : ";
        case f::fcnpanl: return bars ? "Draw Panel and Bars: " : "Draw Panel Only : ";
        default: return "";
    }
}

}  // namespace

void CADfrmBarlst::zgridfcnfunctioninputsgetmodifyandcompute(int32_t arrayindex, bool sizechanged) {
    auto& s = app::state();
    auto lineat = [&](int32_t index) -> datafiles::Barline* {
        if (index < 1 || index >= static_cast<int32_t>(barlist().size())) return nullptr;
        return &barlist()[static_cast<std::size_t>(index)];
    };
    if (!lineat(arrayindex)) return;

    int16_t zcode = 0;
    skipfailure([&] {
        std::string code = lineat(arrayindex)->code.raw();
        functioncodes::findfunctioncode(code, zcode);
        lineat(arrayindex)->code = code;
    });
    // A code without inputs (NONE, C) would be edited in another code's list.
    if (!functioncodes::haspromptlist(zcode)) return;
    zgridfcnsetupprompts(zcode, questioncount, fpromptypex, fpromptlabel);
    const int16_t n = questioncount;
    if (n < 1 || fpromptlabel.size() != static_cast<std::size_t>(n) + 1) return;
    // A panel whose zones are on shows them in place of openings 5 and 6.
    if (zcode == functioncodes::fcnpanl)
        skipfailure([&] { functioncodes::panlmorepromptssetup(fpromptlabel, lineat(arrayindex)->dim[9] == 1); });

    const int16_t draw = functioncodes::drawchoiceprompt(zcode);
    if (draw != 0 && draw < n) {
        const int32_t value = lineat(arrayindex)->dfinputs[static_cast<std::size_t>(draw)];
        if (value == -1 || value == -2) fpromptlabel[static_cast<std::size_t>(draw)] = drawncaption(zcode, value);
    }
    fpromptlabel[static_cast<std::size_t>(n)] = "Act Y/N";
    skipfailure([&] { zgridfcnconfigure(zcode, fpromptypex, fpromptlabel, arrayindex, sizechanged, false); });
    skipfailure([&] {
        if (zgrid.activeRow() == 1) Topbuttonshide();
    });
    if (popuplayout && functioncodes::isstructureorrang(zcode))
        skipfailure([&] { setHeight(static_cast<int>(std::lround(zgrid.top() + 432 + 21 + 26 * 1440 * 4.94 / 25))); });
    skipfailure([&] { zordertext(false); });
    skipfailure([&] { zgridfcn.ZOrder(0); });
    skipfailure([&] { zgridfcn.SetFocus(); });

    // Leaving the grid (zgridfcn_LostFocus, or Esc) or closing the screen ends the wait.
    zgridfcndone = false;
    zgridfcncancelled = false;
    while (!zgridfcndone && !s.core.barlstclosing && !runended && !platform::answeringdefaults()) {
        platform::doevents();
        if (!zgridfcndone) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    zgridfcndone = false;
    if (s.core.barlstclosing || runended) return;
    // The program is ending for the system: the grid is left unread, as at
    // the screen's close, and put away so the close can go ahead.
    if (platform::answeringdefaults()) {
        leavefcninputgrid();
        return;
    }
    const bool structure = zgridfcnstructurelayout;
    const bool wide = functioncodes::iswidestructure(zcode);
    // The cell of the closing answer, Act Y/N.
    const int answercol = structure ? (wide ? 6 : 4) : n;
    const int answerrow = structure ? (wide ? 25 : n - 25) : 1;
    // Esc: the line keeps what it held; the cells are emptied for the next use.
    if (zgridfcncancelled) {
        for (int16_t p = 1; p < n; ++p) {
            int col = 0, row = 0;
            if (functioncodes::fcninputcell(structure, wide, p, col, row))
                skipfailure([&] { zgridfcn.SetText(col, row, ""); });
        }
        skipfailure([&] { zgridfcn.SetText(answercol, answerrow, ""); });
        leavefcninputgrid();
        return;
    }
    if (static_cast<std::size_t>(n) > fpromptypex.size()) return;
    skipfailure([&] { Topbuttonsshow(); });

    for (int16_t p = 1; p < n; ++p) {
        int col = 0, row = 0;
        if (!functioncodes::fcninputcell(structure, wide, p, col, row)) continue;
        skipfailure([&] {
            const std::string text = app::trimnulls(zgridfcn.GetText(col, row));
            datafiles::Barline* line = lineat(arrayindex);
            const bool kept = static_cast<std::size_t>(p) < zgridfcnunshown.size() &&
                              zgridfcnunshown[static_cast<std::size_t>(p)];
            if (line && !kept)
                functioncodes::storefcninput(*this, *line, zcode, fpromptypex, fpromptlabel, p, text);
        });
        skipfailure([&] {
            zgridfcn.SetActiveCell(col, row);
            zgridfcn.SetText(col, row, "");
        });
    }

    std::string answer;
    skipfailure([&] {
        zgridfcn.SetActiveCell(answercol, answerrow);
        answer = app::trimnulls(zgridfcn.GetText(answercol, answerrow));
        zgridfcn.SetText(answercol, answerrow, "");
    });

    // RANG's vertical bars take the horizontal ones' inputs when not given.
    skipfailure([&] {
        datafiles::Barline* line = lineat(arrayindex);
        if (!line || app::uppercase(line->code.text()) != "RANG") return;
        auto& in = line->dfinputs;
        if (in[8] < 1) in[8] = app::barsizenumber(line->szgr.raw());
        if (in[9] < 1) in[9] = in[1];
        if (in[10] < 1) in[10] = in[2];
        if (in[11] < 1) in[11] = in[3];
    });

    if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y'))
        skipfailure([&] { zgridfcnfunctioninputsgetmodifyandcomputesubforcomputinglines(arrayindex); });

    skipfailure([&] { zgridfcn.setVisible(false); });
    // The bar list takes the keys back; else they would go to whatever
    // control comes next to the hidden input grid (the bend picture).
    skipfailure([&] { zgrid.SetFocus(); });
    if (popuplayout) skipfailure([&] { barpopupsetformandgridheights(); });

    skipfailure([&] {
        datafiles::Barline* line = lineat(arrayindex);
        if (!line || draw == 0) return;
        int32_t& choice = line->dfinputs[static_cast<std::size_t>(draw)];
        if (choice < 1) return;
        if (choice == 1) s.detailing.pickedstructure = "D";
        else if (choice == 2) s.detailing.pickedstructure = "DD";
        choice = -choice;
        cad::pickstructure(barlist(), *this, arrayindex, "", true, false, "");
    });
}

void CADfrmBarlst::leavefcninputgrid() {
    zgridfcndone = true;
    skipfailure([&] { zgridfcn.setVisible(false); });
    skipfailure([&] { zgrid.SetFocus(); });
    skipfailure([&] { Topbuttonsshow(); });
    if (popuplayout) skipfailure([&] { barpopupsetformandgridheights(); });
}

void CADfrmBarlst::zgridfcn_LostFocus() {
    if (tools::lengthcalculatoropen()) {
        skipfailure([&] { zgridfcn.SetFocus(); });
        return;
    }
    zgridfcndone = true;
}

}  // namespace detailing

namespace detailing {

void CADfrmBarlst::zgridfcn_KeyDown(int& keycode, int /*shift*/) {
    // Esc leaves the inputs untaken (the grid drops a cell's typing itself).
    if (keycode == platform::vbKeyEscape) {
        zgridfcncancelled = true;
        zgridfcndone = true;
        return;
    }
    if (!zgridfcnstructurelayout) return;
    const int col = zgridfcn.activeCol();
    const int row = zgridfcn.activeRow();
    auto moveto = [&](int c, int r) {
        keycode = 0;
        skipfailure([&] { zgridfcn.SetActiveCell(c, r); });
    };
    if (keycode == platform::vbKeyUp && row == 1 && (col == 6 || col == 4)) {
        moveto(col - 2, 25);
    } else if ((keycode == platform::vbKeyReturn || keycode == platform::vbKeyDown) && row == 25) {
        // From the foot of a value column to the top of the next one; the
        // last column keeps the cursor, but the typing there (the closing
        // answer) still ends, so the answer is taken.
        if (col == 2 || (col == 4 && zgridfcn.maxCols() >= 6)) moveto(col + 2, 1);
        else if (col == 4) moveto(col, row);
    }
}

void CADfrmBarlst::zgridfcn_KeyPress(int& keyascii) {
    if (keyascii == '?') skipfailure([&] { functioncodes::macronote(zgridfcn, rowentryline, keyascii); });
    if (keyascii != '+' || app::state().settings.plusasdecimal) return;
    // A length cell keeps it, to refuse the sum in words: dropped, 5.6+50
    // would read as 5.650 metres.
    int16_t p = 0;
    skipfailure([&] { p = functioncodes::fcninputprompt(zgridfcnstructurelayout, zgridfcn.activeCol(), zgridfcn.activeRow()); });
    const bool length = p >= 1 && static_cast<std::size_t>(p) < fpromptypex.size() &&
                        fpromptypex[static_cast<std::size_t>(p)] == functioncodes::prompttypelength;
    if (!length) keyascii = 0;
}

}  // namespace detailing
