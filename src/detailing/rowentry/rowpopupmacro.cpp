// The last entries of the Qty cell: MA runs a length formula typed in one
// box as a macro and puts the lines it generates in place of the line; a
// number formula (10+2) sets the quantity to its value; CALC opens the
// calculations dialog.
#include <string>

#include "app/units/materiallookups.h"
#include "app/units/materialslist.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/takeoff/structuretakeoff.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/lengthformulas.h"
#include "functioncodes/engine/macroexpansion.h"
#include "functioncodes/areas/steelconcrete.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";
constexpr const char* askline = "Enter Qty, Size, Formula (separate with commas)";
constexpr const char* exampleline = "example: 22,4,S90+1.33X[23-6]+48D";

// The usage note of macro line i as the prompt shows it.
std::string usageline(int i) {
    const auto& s = app::state();
    const bool imperial = s.core.lengthimperial;
    if (i == (imperial ? 20 : 19))
        return imperial ? "IMPERIAL File: ALL lengths are assumed to be IMPERIAL"
                        : "METRIC File: ALL lengths are assumed to be METRIC";
    if (i == 28) return "S90+SQRT([5-0]X[5-0]-[4-0]X[4-0])";
    const auto& macros = s.datafiles.macroformulas;
    std::string note;
    if (static_cast<std::size_t>(i) < macros.size())
        note = app::trimnulls(app::leftchars(macros[static_cast<std::size_t>(i)], 40));
    if (i == 22) note = app::replacetext(note, "of Macro", "of Pop-Up Macro");
    if (i >= 23)
        for (char d = '1'; d <= '5'; ++d)
            note = app::replacetext(note, std::string("L") + d, std::string("[") + d + "9-0" + d + "]");
    return note;
}

std::string popupprompt() {
    std::string prompt = std::string(askline) + crlf + exampleline + crlf + crlf;
    for (int i = 13; i <= 28; ++i) prompt += usageline(i) + crlf;
    return prompt + std::string(40, '_') + crlf + crlf + askline + crlf + exampleline + crlf;
}

// The line's note from its formula: 23 characters fit whole.
std::string formulanote(const std::string& formula) {
    return formula.size() <= 23 ? formula : formula.substr(0, 20) + "...";
}

}  // namespace

Rowstep RowEdit::formulaentries() {
    const std::string upper = app::uppercase(app::trimnulls(celltext));
    if (upper == "MA") return popupmacro();
    if (bending::isnumberformula(celltext)) {
        line().qty = bending::evalformulainput(celltext);
        return Rowstep::tail;
    }
    if (upper == "CALC") skipfailure([] { functioncodes::steelconcretepercent(); });
    return Rowstep::next;
}

Rowstep RowEdit::popupmacro() {
    const std::string answer = platform::inputbox(popupprompt(), "Pop-Up Macro Formula", "");
    int32_t qty = 0;
    std::string size, formula;
    if (!app::isblank(answer)) {
        std::vector<std::string> parts(app::splitcommafields + 1);
        int16_t count = 0;
        skipfailure([&] { app::splitcomma(answer, parts, count); });
        skipfailure([&] { qty = app::clng(app::roundhalfeven(app::val(parts[1]))); });
        size = app::trimnulls(parts[2]);
        formula = app::trimnulls(parts[3]);
    }
    if (qty < 1 || formula.empty() || app::findsize(size) == 0) {
        if (!app::isblank(answer)) {
            app::soundalert();
            platform::msgbox(answer + crlf + "This pop-up macro has an invalid qty or size", platform::vbOKOnly,
                             "Pop-Up Macro Formula Error");
        }
        skipfailure([&] { s.zactivateindex(arrayindex, 14); });
        return Rowstep::tail;
    }

    platform::ui().setcursor(platform::Cursor::Hourglass);
    auto& dwork = s.dwork;
    dwork.assign(2, datafiles::Barline{});
    // Read by the rule of every other length reader: a plain length or sum
    // needs no brackets.
    std::string refusal;
    std::string run = formula;
    skipfailure([&] { run = functioncodes::typedformula(formula, refusal); });
    if (refusal.empty()) skipfailure([&] {
        // The engine reads the typed formula as macro 50 without the table
        // being touched: an earlier macro that also carries the ID 50 would
        // otherwise be run in its place. The formula is taken whole, as the
        // Length Formula Entry takes it: cut to a macro's 40 columns it
        // would be another formula.
        functioncodes::Temporarymacro popup(run);
        datafiles::Barline work;
        work.code = "MACR";
        work.szgr = size;
        work.dfinputs[3] = qty;
        work.dfinputs[4] = 5348;  // "50" as two character codes
        double weight = 0;
        functioncodes::fcncompute(work, dwork, weight);
        refusal = popup.refusal();
        cad::normalizebendtypes(dwork);
    });
    // Nothing generated: the line stays as it was.
    if (!refusal.empty() || dwork.size() < 2 || (dwork.size() == 2 && bending::islineblank(dwork[1]))) {
        platform::ui().setcursor(platform::Cursor::Default);
        if (!refusal.empty()) {
            app::soundalert();
            platform::msgbox(functioncodes::formularefusedmessage(formula, refusal) + crlf + crlf +
                                 "No bar line was made for it.",
                             platform::vbExclamation, "Length Formula");
        }
        skipfailure([&] { s.zactivateindex(arrayindex, 14); });
        return Rowstep::tail;
    }
    if (app::state().settings.opt189) dwork[1].comment = formulanote(formula);
    const datafiles::Barline from = line();
    for (std::size_t i = 1; i < dwork.size(); ++i) {
        datafiles::Barline& b = dwork[i];
        b.fab = from.fab;
        b.relcode = from.relcode;
        b.lab = from.lab;
        b.ep = from.ep;
        b.req = from.req;
        b.times = from.times;
        b.plusminus = from.plusminus;
    }
    skipfailure([&] { s.deletearraylines(arrayindex, arrayindex); });
    skipfailure([&] { s.insertarraylines(arrayindex); });
    if (arrayindex > s.lastline()) arrayindex = s.lastline();
    skipfailure([&] { s.zactivateindex(arrayindex, bending::linehasbend(line()) ? 19 : 21); });
    platform::ui().setcursor(platform::Cursor::Default);
    pagerefresh = dwork.size() > 2;
    return Rowstep::tail;
}

}  // namespace detailing
