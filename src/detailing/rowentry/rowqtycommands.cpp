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
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/spanrepeats.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/quantitycalculators.h"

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
            skipfailure([&] { cad::qtycalcpickarea(length, width, ok); });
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
    std::string offered;
    if (app::uppercase(celltext).ends_with("P")) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool first = false, second = false;
        skipfailure([&] { s.Hide(); });
        skipfailure([&] { cad::pickpoint(x1, y1, first, "SPAN: Pick the First of your 2 points"); });
        if (first)
            skipfailure([&] { cad::pickpointfrom(x2, y2, second, "SPAN: Pick the Second of your 2 points", x1, y1); });
        skipfailure([&] { s.Show(); });
        if (first && second) {
            const int32_t span = cad::lengthtounits(bending::distance(x1, y1, x2, y2), false, false);
            if (span > 0) offered = app::trimnulls(app::lengthtotext(span)) + ",";
        }
    }
    std::string answer = platform::inputbox(functioncodes::askspanspacing(), "Span/Spacing Function", offered);
    const std::size_t comma = answer.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 >= answer.size()) return;
    std::string spantext = answer.substr(0, comma);
    const int32_t span = cad::lengthcalculatorentry(s, spantext);
    const std::string upper = app::uppercase(answer);
    if (upper.find('@') != std::string::npos || upper.find('R') != std::string::npos) {
        if (app::countoccurrences(answer, "@") < 10) {
            line().qty = functioncodes::expandrepeats(answer, span);
        } else {
            platform::msgbox("Too many @ signs, 9 maximum", platform::vbOKOnly, "Span/Spacing");
        }
        return;
    }
    std::string spacingtext = answer.substr(comma + 1);
    std::string inches = app::inchentrytolength(spacingtext);
    const int32_t spacing = cad::lengthcalculatorentry(s, inches);
    line().qty = functioncodes::barcount(span, spacing);
}

}  // namespace detailing
