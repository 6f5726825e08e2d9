/*
 * Expands a macro line into one bar whose length comes from a formula, either kept in the macro
 * table or typed by the user. macroexpand finds the formula by its ID, reads it once with the hook
 * allowances and once with them at zero, appends the bar, and has classifyhooks turn the hook
 * terms into a bend type and dimensions. A Temporarymacro registers itself in shared static state
 * and answers for macro 50 while it lives. Refusals of a typed formula go to that object in
 * silence, while those of a table macro are shown in a message box.
 */
#include "functioncodes/engine/macroexpansion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/catalogue/bendroutines.h"
#include "bending/catalogue/lapcodes.h"
#include "bending/lengths/linelengths.h"
#include "bending/catalogue/shapeformulas.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/formulareading.h"
#include "functioncodes/engine/lengthformulas.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace functioncodes {

namespace {

using datafiles::Barline;

// Dimension slots in the letter order A B C D E F G J O H K R.
constexpr int dimA = 1, dimB = 2, dimC = 3, dimG = 7, dimJ = 8;

// The typed formula being run, if one is.
Temporarymacro*& temporarymacro() {
    // One pointer for the whole program, null when no typed formula runs; the constructor and
    // destructor of Temporarymacro keep it current.
    static Temporarymacro* macro = nullptr;
    return macro;
}

// Columns first to first + count - 1 of a macro entry, upper-cased and trimmed.
std::string entrycolumns(const std::string& entry, std::size_t first, std::size_t count) {
    // Columns count from 1. The test keeps substr from throwing on an entry shorter than the first
    // column; an entry that ends within the range gives what it has.
    return first - 1 < entry.size() ? app::uppercase(app::trimnulls(entry.substr(first - 1, count))) : std::string();
}

// A macro's usage note (columns 1 to 35) and formula (41 to 80), both
// upper-cased and trimmed; both empty when the ID names no macro.
struct Macro {
    std::string note, formula;
};

Macro findmacro(const std::string& id) {
    // The typed formula hides a table macro with the ID 50 for as long as it is registered.
    if (temporarymacro() && app::sametext(id, "50"))
        return {std::string(), app::uppercase(app::trimnulls(temporarymacro()->formula()))};
    const auto& macros = app::state().datafiles.macroformulas;
    const int32_t index = findmacroformula(id);
    // An index below 1 or past the table gives an empty Macro, which callers treat as a blank
    // formula.
    if (index < 1 || static_cast<std::size_t>(index) >= macros.size()) return {};
    const std::string& entry = macros[static_cast<std::size_t>(index)];
    return {entrycolumns(entry, 1, 35), entrycolumns(entry, 41, 40)};
}

// The standard hook allowances of a bar size.
struct Hooks {
    int32_t s90 = 0, s180 = 0, s135 = 0, t5a = 0, t5g = 0;
};

// The 90, 180 and 135 allowances are dimension A of bend types 2, 1 and T9. T5 has its own A and
// G, used when a bar mixes hook angles.
Hooks hooksfor(int16_t size) {
    Hooks h;
    h.s90 = bending::standardlength(dimA, "2", size, false);
    h.s180 = bending::standardlength(dimA, "1", size, false);
    h.s135 = bending::standardlength(dimA, "T9", size, false);
    h.t5a = bending::standardlength(dimA, "T5", size, false);
    h.t5g = bending::standardlength(dimG, "T5", size, false);
    return h;
}

// What the line's formula terms stand for; the hook allowances only
// where hooks are given.
Formulaterms formulaterms(const Barline& fcnline, int16_t size, const Hooks* hooks) {
    // A null hooks pointer leaves the names S90, S180 and S135 unknown, so a formula using them is
    // unreadable. A pointer to zeroed Hooks makes them known but worth 0, which is how macroexpand
    // gets the straight part.
    Formulaterms terms;
    // L1 to L8 are inputs 5 to 12 of the function line.
    for (std::size_t i = 0; i < terms.l.size(); ++i) terms.l[i] = fcnline.dfinputs[i + 5];
    terms.size = size;
    // Epoxy on either the line or the current release is enough.
    terms.epoxy = app::isepoxy(fcnline.ep.text()) || app::isepoxy(app::state().core.currentrelease.Matcode.text());
    if (hooks) {
        terms.hooks = true;
        terms.s90 = hooks->s90;
        terms.s180 = hooks->s180;
        terms.s135 = hooks->s135;
    }
    return terms;
}

// The bend type and hook dimensions of a bar whose formula holds one or two
// hook terms; straight is its length without the hooks.
void classifyhooks(Barline& g, const std::string& formula, const Hooks& h, int32_t straight, int16_t size) {
    // Doubled hooks are spelled out so that counting sees both: [10-0]+2*S90 becomes
    // [10-0]+S90+S90, n90 is 2, and the bar is type 2 with A and G at the 90 allowance and B at
    // 480 quarter inches.
    std::string t = app::replacetext(formula, "X", "*");
    t = app::replacetext(t, "2*S90", "S90+S90");
    t = app::replacetext(t, "2*S180", "S180+S180");
    t = app::replacetext(t, "2*S135", "S135+S135");
    const int n180 = app::countoccurrences(t, "S180");
    const int n90 = app::countoccurrences(t, "S90");
    const int n135 = app::countoccurrences(t, "S135");
    auto& d = g.dim;
    if (n180 >= 1 && n90 == 0 && n135 == 0) {
        g.typ = "1";
        d[dimA] = h.s180;
        if (n180 == 2) d[dimG] = h.s180;
        d[dimB] = straight;
    } else if (n180 >= 1 && n90 >= 1) {
        // A 90 with a 180 takes its hook dimensions from the T5 table, not from the S90 and S180
        // allowances that went into the length.
        g.typ = "T5";
        d[dimA] = h.t5a;
        d[dimG] = h.t5g;
        d[dimB] = straight;
        d[dimJ] = bending::standardlength(dimJ, "T5", size, false);
        if (n135 != 0) g.typ = "SPX";
    } else if (n180 >= 1 && n135 >= 1) {
        // No dimension A is set here; macroexpand fills it with the whole length for a bar left as
        // SPX.
        g.typ = "SPX";
        d[dimJ] = bending::standardlength(dimJ, "SPX", size, false);
    } else if (n90 >= 1 && n135 >= 1) {
        g.typ = "T9";
        d[dimA] = h.s135;
        d[dimG] = h.t5g;
        d[dimB] = straight;
    } else if (n90 >= 1) {
        g.typ = "2";
        d[dimA] = h.s90;
        if (n90 == 2) d[dimG] = h.s90;
        d[dimB] = straight;
    } else if (n135 == 1) {
        g.typ = "36";
        d[dimC] = h.s135;
        d[dimB] = straight;
        bending::fill45degreeoffsets(g);
    } else if (n135 == 2) {
        g.typ = "T17";
        d[dimA] = h.s135;
        d[dimG] = h.s135;
        d[dimB] = straight;
    } else {
        g.typ = "SPX";
    }
}

}  // namespace

// The former pointer is saved before the body replaces it, so typed formulas can nest. The
// destructor puts it back, which is right only if the objects end in the reverse order of their
// making, as local ones do.
Temporarymacro::Temporarymacro(const std::string& formula) : formula_(formula), previous_(temporarymacro()) {
    temporarymacro() = this;
}

Temporarymacro::~Temporarymacro() { temporarymacro() = previous_; }

// Hook names are not available here, and a formula that gives no value raises platform::Error from
// lengthformulavalue.
int32_t macroformulavalue(std::string formula, const Barline& fcnline, int16_t size) {
    return lengthformulavalue(formula, formulaterms(fcnline, size, nullptr));
}

void macroexpand(Barline& fcnline, std::vector<Barline>& lines, int16_t& count) {
    const std::string id = app::numbertocode(fcnline.dfinputs[4]);
    Macro macro;
    // A lookup that fails leaves macro empty and so ends in the blank-formula branch.
    platform::skipfailure([&] { macro = findmacro(id); });
    const std::string& formula = macro.formula;
    const bool typed = temporarymacro() && app::sametext(id, "50");
    if (app::isblank(formula)) {
        if (typed) temporarymacro()->refuse("it is blank");
        else app::soundalert();
        return;
    }
    // Both values come first: a formula that gives no length makes no line.
    const int16_t size = app::barsizenumber(fcnline.szgr.raw());
    const Hooks hooks = hooksfor(size);
    // The length with the hook allowances, and the straight part without them.
    const Typedlength read = readlengthformula(formula, formulaterms(fcnline, size, &hooks), typed);
    const int32_t withallowances = read.length;
    std::string reason = read.refusal;
    int32_t straight = 0;
    if (reason.empty()) {
        // With the allowances at 0 the same formula yields the straight part. 2*S90-[1-0] may be a
        // good length as a whole, but its straight part is -48 quarter inches, so the macro is
        // refused.
        const Hooks none;
        try {
            straight = lengthformulavalue(formula, formulaterms(fcnline, size, &none));
        } catch (const platform::Error& e) {
            reason = e.what();
        }
    }
    if (!reason.empty()) {
        count = 0;
        if (typed) {
            // The caller of a typed formula tells the user, so no sound or box comes from here.
            temporarymacro()->refuse(reason);
            return;
        }
        app::soundalert();
        platform::msgbox("Macro " + app::trimnulls(id) + ": its formula " + formulareading::formulashown(formula) + " gives no length: " + reason +
                             ".\r\n\r\nNo bar line was made for it.",
                         platform::vbExclamation, "DorozAZU Macro");
        return;
    }
    const int32_t bars = fcnbarcountspacing(fcnline, fcnline.dfinputs[1], fcnline.dfinputs[2], fcnline.dfinputs[3]);
    // Starting from 0 puts the bar in element 1, where formulalength reads its length.
    count = 0;
    appendgeneratedline(lines, count, fcnline, bars);
    // The reference is taken after the append, which can move the array's elements; a further
    // append would invalidate it.
    Barline& g = lines[static_cast<std::size_t>(count)];
    g.taglen = app::roundlength(withallowances);

    const int hookterms = app::countoccurrences(formula, "S90") + app::countoccurrences(formula, "S180") +
                          app::countoccurrences(formula, "S135");
    if (hookterms > 0) {
        g.typ = "SPX";
        // The terms are counted as written, so 2*S90 is one here and two in classifyhooks. With
        // more than two terms the bar stays SPX.
        if (hookterms <= 2) classifyhooks(g, formula, hooks, straight, size);
        if (g.typ.text() == "SPX") g.dim[dimA] = withallowances;
        int16_t failflag = 0;
        // Type and dimensions must be complete before this call, which works from them.
        bending::computetagandcutlengths(g, failflag, 0, 0);
    }

    const auto& settings = app::state().settings;
    if (settings.opt526 || settings.opt569) {
        const std::string note = app::leftchars(macro.note, 23);
        auto& target = app::state().core.modeestimating ? fcnline.comment : g.comment;
        // A comment already there is kept. The note, cut to 23 characters, needs opt569 and must
        // not be blank; otherwise the ID is used. In estimating mode the text goes to the function
        // line instead of the bar.
        if (target.isblank()) target = settings.opt569 && !app::isblank(note) ? note : id;
    }
}

std::string macrousagenote(const Barline& /*line*/, const std::string& id) {
    Macro macro;
    // An unknown ID and a failed lookup both leave the formula blank and get the same answer
    // below.
    platform::skipfailure([&] { macro = findmacro(id); });
    if (app::isblank(macro.formula)) {
        app::soundalert();
        return "The Macro Usage Note for this macro is currently empty";
    }
    const std::string breaks = "\r\n\r\n";
    return "Current Macros File Name = " + app::state().datafiles.macrofolder + breaks + "Macro ID = " + id + breaks +
           "Formula = " + macro.formula + breaks + "Usage Note = " + macro.note;
}

}  // namespace functioncodes
