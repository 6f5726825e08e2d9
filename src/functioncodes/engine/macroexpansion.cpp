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
    static Temporarymacro* macro = nullptr;
    return macro;
}

// Columns first to first + count - 1 of a macro entry, upper-cased and trimmed.
std::string entrycolumns(const std::string& entry, std::size_t first, std::size_t count) {
    return first - 1 < entry.size() ? app::uppercase(app::trimnulls(entry.substr(first - 1, count))) : std::string();
}

// A macro's usage note (columns 1 to 35) and formula (41 to 80), both
// upper-cased and trimmed; both empty when the ID names no macro.
struct Macro {
    std::string note, formula;
};

Macro findmacro(const std::string& id) {
    if (temporarymacro() && app::sametext(id, "50"))
        return {std::string(), app::uppercase(app::trimnulls(temporarymacro()->formula()))};
    const auto& macros = app::state().datafiles.macroformulas;
    const int32_t index = findmacroformula(id);
    if (index < 1 || static_cast<std::size_t>(index) >= macros.size()) return {};
    const std::string& entry = macros[static_cast<std::size_t>(index)];
    return {entrycolumns(entry, 1, 35), entrycolumns(entry, 41, 40)};
}

// Position (1-based) of the first of "+", "-", "*", "/" that occurs at or
// after position from, searched in that order; 0 when none does.
std::size_t firstoperator(const std::string& t, std::size_t from) {
    for (char op : {'+', '-', '*', '/'}) {
        const auto q = t.find(op, from - 1);
        if (q != std::string::npos) return q + 1;
    }
    return 0;
}

// Lap-code terms become their lap length, padded with zeros to the term's
// own width so that the text keeps its length.
void replacelapterms(std::string& t, const Barline& fcnline, int16_t size) {
    const bool epoxy =
        app::isepoxy(fcnline.ep.text()) || app::isepoxy(app::state().core.currentrelease.Matcode.text());
    std::size_t p = 0;
    while (p < t.size()) {
        std::size_t start = 1;
        if (p > 0) {
            const std::size_t q = firstoperator(t, p + 1);
            start = q == 0 ? p + 1 : q + 1;
        }
        // The term's own first character never ends it, so a leading sign
        // stays with its number and the walk always moves on.
        const std::size_t q = start < t.size() ? firstoperator(t, start + 1) : 0;
        const std::size_t end = q == 0 ? t.size() : q - 1;
        p = end;
        if (end < start) continue;
        const std::size_t width = end - start + 1;
        if (width < 4 || width > 7) continue;
        const std::string term = t.substr(start - 1, width);
        if (!bending::parselapcode(term)) continue;
        std::string digits = std::to_string(bending::laplength(term, size, epoxy));
        if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
        t.replace(start - 1, width, digits.substr(digits.size() - width));
    }
}

// "nD" becomes n bar diameters, in imperial lengths rounded up to whole
// inches.
void replacediameterterms(std::string& t, int16_t size) {
    const bool imperial = app::state().core.lengthimperial;
    // What is written in place of a term holds no "D": the search goes on after it.
    for (std::size_t from = 0;;) {
        const auto f = t.find('D', from);
        if (f == std::string::npos || f == 0) return;
        std::size_t first = f;
        while (first > 0 && (std::isdigit(static_cast<unsigned char>(t[first - 1])) || t[first - 1] == '.')) --first;
        // A sign written first belongs to the number.
        if (first == 1 && f > 1 && (t[0] == '-' || t[0] == '+')) first = 0;
        double value = app::val(t.substr(first, f - first)) * app::bardiameter(size);
        if (imperial) {
            double v = value / 4;
            v = v - app::vbint(v) > 0.001 ? app::vbint(v) + 1 : app::vbint(v);
            value = v * 4;
        }
        const std::string written = app::trimnulls(app::formatvalue(app::numbertext(value), "####.####"));
        t.replace(first, f - first + 1, written);
        from = first + written.size();
    }
}

// The standard hook allowances of a bar size.
struct Hooks {
    int32_t s90 = 0, s180 = 0, s135 = 0, t5a = 0, t5g = 0;
};

Hooks hooksfor(int16_t size) {
    Hooks h;
    h.s90 = bending::standardlength(dimA, "2", size, false);
    h.s180 = bending::standardlength(dimA, "1", size, false);
    h.s135 = bending::standardlength(dimA, "T9", size, false);
    h.t5a = bending::standardlength(dimA, "T5", size, false);
    h.t5g = bending::standardlength(dimG, "T5", size, false);
    return h;
}

std::string withhooks(std::string formula, const Hooks& h) {
    auto bracket = [](int32_t length) { return "[" + app::trimnulls(app::lengthtotext(length)) + "]"; };
    formula = app::replacetext(formula, "S90", bracket(h.s90));
    formula = app::replacetext(formula, "S180", bracket(h.s180));
    return app::replacetext(formula, "S135", bracket(h.s135));
}

std::string withouthooks(std::string formula) {
    for (const char* term : {"S90", "S180", "S135"}) formula = app::replacetext(formula, term, "[0]");
    return formula;
}

// The bend type and hook dimensions of a bar whose formula holds one or two
// hook terms; straight is its length without the hooks.
void classifyhooks(Barline& g, const std::string& formula, const Hooks& h, int32_t straight, int16_t size) {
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
        g.typ = "T5";
        d[dimA] = h.t5a;
        d[dimG] = h.t5g;
        d[dimB] = straight;
        d[dimJ] = bending::standardlength(dimJ, "T5", size, false);
        if (n135 != 0) g.typ = "SPX";
    } else if (n180 >= 1 && n135 >= 1) {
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

[[noreturn]] void badformula(const std::string& reason) {
    throw platform::Error(platform::errInvalidCall, reason);
}

// The value of a formula left after its terms were replaced, as the line
// takes it. The evaluator passes over what it cannot read (a term it does
// not know is 0, a division by 0 gives 0, a value too large for its text
// is dropped), which would make a bar of a wrong length without a word;
// what it could not read is told instead, in the words of the macro's
// message.
double checkedformulavalue(const std::string& t) {
    using Unread = bending::Formulaunread;
    Unread unread;
    const double value = bending::evalshapeformula(t, bending::Dimvalues{}, unread, false);
    const std::string quoted = "\"" + unread.text + "\"";
    switch (unread.kind) {
    case Unread::None: return value;
    case Unread::Unclosed: badformula("a \"(\" is not closed");
    case Unread::Unopened: badformula("a \")\" has no \"(\"");
    case Unread::Misplaced: badformula(quoted + " stands where a number or an operator belongs");
    case Unread::Missingnumber:
        badformula(unread.text.empty() ? "it ends where a number belongs" : quoted + " stands where a number belongs");
    case Unread::Unknown:
        badformula(quoted + " is no length, hook allowance, lap code or multiple of the bar diameter");
    case Unread::Signafter: badformula(quoted + " is followed by a negative number, which a formula cannot take there");
    case Unread::Negativeargument:
        badformula(unread.text == "SQRT" ? "it takes the square root of a negative number"
                                         : "it takes " + quoted + " of a negative number, which a formula cannot work out");
    case Unread::Divisionbyzero: badformula("it divides by zero");
    case Unread::Sidebyside: badformula("two values stand side by side with no operator between them");
    case Unread::Toodeep:
        badformula("its parentheses are nested more than " + std::to_string(bending::maxformuladepth) +
                   " deep; write it with fewer levels");
    case Unread::Toolarge: break;
    }
    badformula("its value is too large to be a length");
}

// The longest tag length the field holds.
constexpr double longestlength = 2147483647.0;

}  // namespace

Temporarymacro::Temporarymacro(const std::string& formula) : formula_(formula), previous_(temporarymacro()) {
    temporarymacro() = this;
}

Temporarymacro::~Temporarymacro() { temporarymacro() = previous_; }

int32_t macroformulavalue(std::string t, const Barline& fcnline, int16_t size) {
    for (int i = 1; i <= 8; ++i) {
        const std::string length = app::trimnulls(app::lengthtotext(fcnline.dfinputs[static_cast<std::size_t>(i + 4)]));
        t = app::replacetext(t, "L" + std::to_string(i), "[" + length + "]");
    }
    // Each bracket in turn, from the left, becomes its value.
    std::string read;
    read.reserve(t.size());
    std::size_t from = 0;
    for (;;) {
        const auto open = t.find('[', from);
        const auto close = t.find(']', from);
        if (open == std::string::npos && close == std::string::npos) break;
        if (close == std::string::npos) badformula("a \"[\" is not closed by a \"]\"");
        if (open == std::string::npos || close < open) badformula("a \"]\" stands before its \"[\"");
        std::string inner = t.substr(open + 1, close - open - 1);
        // "[L2-L2]" puts the L terms' own brackets inside: a bracket holds one length.
        if (inner.find('[') != std::string::npos)
            badformula("a bracket holds another bracket or an L term, where it can hold only one length");
        // The reader would take the first part of "[10-0 5-0]" or "[10-0*2]"
        // alone; an empty bracket (an L term of no length) is 0.
        if (!app::isblank(inner) && !app::iswholelength(inner))
            badformula("\"" + app::trimnulls(inner) + "\" in brackets is not one length");
        const int32_t value = app::texttolength(inner);
        // Set apart by blanks, so that a bracket next to a value without an
        // operator ("[10-0][5-0]") reads as two values, not as one number.
        read.append(t, from, open - from);
        read += " " + std::to_string(value) + " ";
        from = close + 1;
    }
    read.append(t, from);
    t = std::move(read);
    replacelapterms(t, fcnline, size);
    replacediameterterms(t, size);
    const double value = checkedformulavalue(t);
    if (!std::isfinite(value) || std::fabs(value) > longestlength) badformula("its value is too large to be a length");
    if (app::roundhalfeven(value) < 0)
        badformula("it gives a negative length, " + lengthwords(static_cast<int32_t>(app::roundhalfeven(value))));
    return app::clng(value);
}

void macroexpand(Barline& fcnline, std::vector<Barline>& lines, int16_t& count) {
    const std::string id = app::numbertocode(fcnline.dfinputs[4]);
    Macro macro;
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
    int32_t withallowances = 0, straight = 0;
    std::string reason = formulalengthrefusal(formula, typed, fcnline.szgr.raw());
    if (reason.empty()) {
        try {
            withallowances = macroformulavalue(withhooks(formula, hooks), fcnline, size);
            straight = macroformulavalue(withouthooks(formula), fcnline, size);
        } catch (const platform::Error& e) {
            reason = e.what();
        }
    }
    if (reason.empty()) {
        const int32_t tag = app::roundlength(withallowances);
        if (tag <= 0)
            reason = withallowances == 0 ? "its value is 0"
                                         : "its value, " + std::to_string(withallowances) + " " +
                                               (app::state().core.lengthimperial ? "quarter inches" : "mm") +
                                               ", rounds to no length";
        else
            reason = lengthfieldrefusal(tag);
    }
    if (!reason.empty()) {
        count = 0;
        if (typed) {
            temporarymacro()->refuse(reason);
            return;
        }
        app::soundalert();
        platform::msgbox("Macro " + app::trimnulls(id) + ": its formula " + formula + " gives no length: " + reason +
                             ".\r\n\r\nNo bar line was made for it.",
                         platform::vbExclamation, "DorozAZU Macro");
        return;
    }
    const int32_t bars = fcnbarcountspacing(fcnline, fcnline.dfinputs[1], fcnline.dfinputs[2], fcnline.dfinputs[3]);
    count = 0;
    appendgeneratedline(lines, count, fcnline, bars);
    Barline& g = lines[static_cast<std::size_t>(count)];
    g.taglen = app::roundlength(withallowances);

    const int hookterms = app::countoccurrences(formula, "S90") + app::countoccurrences(formula, "S180") +
                          app::countoccurrences(formula, "S135");
    if (hookterms > 0) {
        g.typ = "SPX";
        if (hookterms <= 2) classifyhooks(g, formula, hooks, straight, size);
        if (g.typ.text() == "SPX") g.dim[dimA] = withallowances;
        int16_t failflag = 0;
        bending::computetagandcutlengths(g, failflag, 0, 0);
    }

    const auto& settings = app::state().settings;
    if (settings.opt526 || settings.opt569) {
        const std::string note = app::leftchars(macro.note, 23);
        auto& target = app::state().core.modeestimating ? fcnline.comment : g.comment;
        if (target.isblank()) target = settings.opt569 && !app::isblank(note) ? note : id;
    }
}

std::string macrousagenote(const Barline& /*line*/, const std::string& id) {
    Macro macro;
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
