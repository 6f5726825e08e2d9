// Commands typed in the Qty column: VSET and VSETX mark or unmark a range
// of lines as a vary group, LL and NL repeat the line above or below, QS
// and Q open the quantity calculators, and " SS" (after a blank) counts
// the bars of a span, typed or picked in the drawing; then the move and
// copy entries, V (rowvarylengths.cpp), and MA, number formulas and CALC
// (rowpopupmacro.cpp).
#include <string>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/catalogue/shapeformulas.h"
#include "bending/marks/varygroups.h"
#include "cad/picks/lengthcalculator.h"
#include "cad/picks/picklengths.h"
#include "cad/picks/pointpicks.h"
#include "cad/picks/spanspacing.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/spanrepeats.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/calculators/quantitycalculators.h"

namespace detailing {

using platform::skipfailure;

namespace {

int32_t askline(const std::string& prompt, const std::string& title) {
    const std::string answer = platform::inputbox(prompt, title, "");
    return app::tointeger(app::isnumeric(answer) ? app::val(answer) : 0.0);
}

}  // namespace

Rowstep RowEdit::qtycommands() {
    celltext = app::trimnulls(celltext);
    const std::string upper = app::uppercase(celltext);
    auto& lines = s.barlist();

    if (upper == "VSET" || upper == "VSETX") {
        const bool clear = upper == "VSETX";
        const std::string title = clear ? "Set Lines as NOT a Vary Group" : "Set Lines as a Vary Group";
        int32_t start = 0, end = 0;
        skipfailure([&] { start = askline("Vary Group: Starting Line Number", title); });
        skipfailure([&] { end = askline("Vary Group: Ending Line Number", title); });
        skipfailure([&] { bending::setvarygroup(lines, start, end, clear); });
        app::soundfinished();
        return Rowstep::next;
    }

    if (copyneighbourline(upper)) return Rowstep::tail;

    auto& calc = tools::qtycalc();
    if (upper == "QS") {
        calc.qtycalcresult = qtybefore;
        skipfailure([&] { tools::stockquantitycalc(line()); });
        line().qty = calc.qtycalcresult;
        return Rowstep::tail;
    }
    if (upper == "Q") {
        calc.qtycalcpickedlength = 0;
        calc.qtycalcpickedwidth = 0;
        const int answer = platform::msgbox("Pick Area from CAD Drawing?",
                                            platform::vbYesNo + platform::vbDefaultButton2, "Quantity Calculator");
        if (answer == platform::vbYes) {
            int32_t length = 0, width = 0;
            bool ok = false;
            skipfailure([&] { cad::qtycalcpickarea(s, length, width, ok); });
            if (ok) {
                calc.qtycalcpickedlength = length;
                calc.qtycalcpickedwidth = width;
            }
        }
        calc.qtycalcresult = qtybefore;
        calc.qtycalcformtop = s.top() + 0.7 * 1440;
        calc.qtycalcformleft = s.left() + 3.45 * 1440;
        skipfailure([&] { tools::showqtycalc(); });
        line().qty = calc.qtycalcresult;
        return Rowstep::tail;
    }

    if (upper.starts_with("SS")) {
        skipfailure([&] { spanspacingcommand(); });
        return Rowstep::tail;
    }

    if (movecopylines(false)) return Rowstep::tail;
    if (upper == "V") return varylengths();
    return formulaentries();
}

void RowEdit::spanspacingcommand() {
    const std::string offered = app::uppercase(celltext).ends_with("P") ? cad::pickedspandefault(s) : std::string();
    const cad::Spancount answer = cad::askspanspacingcount(s, offered, line().szgr.raw());
    // An answer without a span and spacing, or refused, leaves the quantity.
    if (answer.counted) line().qty = answer.count;
}

}  // namespace detailing
