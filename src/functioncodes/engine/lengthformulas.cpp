/*
 * Turns a length or formula typed by the user into job length units, or into words that say why it
 * gives none. typedformula first brackets a lone length or a plain sum, and formulalength runs
 * that text as a temporary macro through fcncompute. The macro expansion then calls back into
 * readlengthformula for the full length and lengthformulavalue for the bare arithmetic. Refusals
 * travel back on the Temporarymacro object, so it must live until they are read. Length units are
 * quarter inches in an imperial job and millimetres in a metric one.
 */
#include "functioncodes/engine/lengthformulas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "datafiles/records/records.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/formulareading.h"
#include "functioncodes/engine/macroexpansion.h"
#include "platform/files/error.h"

namespace functioncodes {

using namespace formulareading;

bool isformulatext(const std::string& text) {
    return (text.find('[') != std::string::npos && text.find(']') != std::string::npos) ||
           text.find('+') != std::string::npos;
}

std::string bracketplainsum(const std::string& formula) {
    if (formula.find('[') != std::string::npos || formula.find('+') == std::string::npos) return formula;
    // The added "+" closes the last term like the others, so one loop handles them all: 23-6+2-4
    // becomes [23-6]+[2-4]+ and the pop_back takes the surplus "+" off again.
    const std::string text = formula + "+";
    std::string result;
    std::size_t from = 0;
    for (;;) {
        const auto plus = text.find('+', from);
        // npos is the normal end, once from stands past the added "+"; plus == from is an empty
        // term. 23-6++2-4 stops after [23-6], which is why typedformula examines the text itself
        // before returning this result.
        if (plus == std::string::npos || plus == from) break;
        result += "[" + text.substr(from, plus - from) + "]+";
        from = plus + 1;
    }
    if (!result.empty()) result.pop_back();
    return result;
}

namespace {

// The formula with the pieces given in square brackets: written lengths as
// their bracketed text, other pieces as they stand.
std::string bracketed(const std::string& t, const std::vector<Written>& written, const std::vector<Span>& pieces) {
    struct Piece {
        std::size_t from, to;
        std::string text;
    };
    // Spans run from "from" up to but not including "to" and must not overlap, since each copy
    // starts where the last piece ended. In 2*5.6 the span 2 to 5 gives 2*[5.6].
    std::vector<Piece> all;
    for (const Written& w : written) all.push_back({w.from, w.to, w.bracketed});
    for (const Span& s : pieces) all.push_back({s.from, s.to, "[" + t.substr(s.from, s.to - s.from) + "]"});
    // The copy loop only moves forward; pieces out of order would make the unsigned p.from - from
    // wrap around and repeat text.
    std::sort(all.begin(), all.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
    std::string result;
    std::size_t from = 0;
    for (const Piece& p : all) {
        result += t.substr(from, p.from - from) + p.text;
        from = p.to;
    }
    return app::trimnulls(result + t.substr(from));
}

// An example of how lengths are written in a formula, in the job's units.
std::string bracketexamples(bool imperial) {
    return imperial ? "[23-6]+[2-4] or [10-0]*2" : "[5.6]+[150] or [5600]*1.5";
}

std::string unitsword(bool imperial) { return imperial ? "quarter inches" : "millimetres"; }

Typedlength refused(const std::string& words) { return {0, words}; }

// The rewrite, typed back, gives the length meant.
bool givesback(const std::string& rewrite, const Formulaterms& terms, int32_t meant) {
    static int depth = 0;
    // readlengthformula calls this function, which calls it back. Within that second reading the
    // answer is false, so a rewrite that is itself refused gets no rewrite of its own and the
    // recursion ends one level down.
    if (depth > 0) return false;
    ++depth;
    Typedlength back;
    try {
        back = readlengthformula(rewrite, terms, true);
    } catch (...) {
        // Everything thrown is caught so that depth returns to 0; left at 1 it would suppress
        // every later rewrite.
        back.refusal = "unread";
    }
    --depth;
    return back.refusal.empty() && back.length == meant;
}

}  // namespace

// The order of the tests matters: unreadable text, lengths outside brackets, metres outside
// brackets, kinds that make no length, typed plain numbers, and the size of the value last. A
// later test relies on the earlier ones having passed.
Typedlength readlengthformula(const std::string& formula, const Formulaterms& terms, bool typed) {
    const std::string t = app::uppercase(formula);
    const bool imperial = app::state().core.lengthimperial;
    Reading r = read(t, terms, false);
    if (!r.unread.empty()) return refused(r.unread);
    if (!r.written.empty()) {
        const Written& first = r.written.front();
        const std::string said = quoted(app::trimnulls(t.substr(first.from, first.to - first.from))) +
                                 " is a length written outside square brackets, where a formula reads plain "
                                 "numbers as " + unitsword(imperial) + ": write each length in square brackets";
        const std::string rewrite = bracketed(t, r.written, {});
        // The rewrite is offered only if it reads back to the same length, so the user is not sent
        // to a text that would be refused in turn. 10-0*2 is offered as [10-0]*2, which is 960
        // quarter inches.
        if (r.gives() && givesback(rewrite, terms, r.length())) return refused(said + ", as " + shown(rewrite));
        return refused(said + ", and multiply or divide it only by numbers, as in " + bracketexamples(imperial));
    }
    if (!r.pointed.empty()) {
        // Metres where a number with a point reads as metres: the length
        // meant, unless metres there make no length of a bar.
        const Reading m = read(t, terms, true);
        const Span& first = r.pointed.front();
        const std::string said = quoted(t.substr(first.from, first.to - first.from)) +
                                 " is metres written outside square brackets, where a formula reads plain numbers as "
                                 "millimetres: write each length in square brackets";
        // r takes a pointed number as it stands, m takes it as metres. 2*5.6 is 11 mm one way and
        // 11200 mm the other, so it is refused. 5600*1.5 with metres would be 8,400,000 mm, no bar
        // length, so 1.5 stays a factor and 8400 mm is accepted.
        if (m.gives() && !(r.gives() && r.length() == m.length())) {
            const std::string rewrite = bracketed(t, {}, r.pointed);
            if (givesback(rewrite, terms, m.length())) return refused(said + ", as " + shown(rewrite));
            return refused(said + ", as in " + bracketexamples(imperial));
        }
        // Metres make a length too long for a bar, and a number is no length.
        if (!r.kindrefusal().empty() && m.unread.empty() && m.kindrefusal().empty())
            return refused(said + ", as in " + bracketexamples(imperial));
    }
    if (const std::string why = r.kindrefusal(); !why.empty()) return refused(why);
    if (typed && imperial && r.whole.plain) {
        // Typed alone, 10 is 10 feet; here it would be quarter inches.
        const std::string said = std::string(r.anylength ? "its lengths make a number, so its plain numbers stand as "
                                                           "the length"
                                                         : "it holds no length in square brackets") +
                                 ", and a formula reads plain numbers as quarter inches: write each length in square "
                                 "brackets";
        // Only the number leading the product gets brackets, and parentheses rule the rewrite out.
        // 10*2 becomes [10]*2, meaning 20 feet instead of 20 quarter inches.
        if (r.leadsproduct && t.find('(') == std::string::npos) {
            const std::string rewrite = bracketed(t, {}, {r.lead});
            Reading meant = read(rewrite, terms, false);
            if (meant.gives() && givesback(rewrite, terms, meant.length())) return refused(said + ", as " + shown(rewrite));
        }
        return refused(said + ", as in " + bracketexamples(imperial));
    }
    if (const std::string why = valuerefusal(r.whole.value); !why.empty()) return refused(why);
    return {r.length(), ""};
}

// Unlike readlengthformula this does not ask whether the result is a length, and it accepts 0:
// macroexpand uses it for the straight part of a bar, which is 0 when a formula holds hooks alone.
// It fails by raising, so callers must catch.
int32_t lengthformulavalue(const std::string& formula, const Formulaterms& terms) {
    const Reading r = read(app::uppercase(formula), terms, false, false);
    std::string why = r.unread;
    const double value = r.whole.value;
    // The size test comes before the sign test because that one casts to int32_t, which is
    // undefined for infinity or a value beyond the type.
    if (why.empty() && (!std::isfinite(value) || std::fabs(value) > longestlength))
        why = "its value is too large to be a length";
    // The sign is taken after rounding: -0.3 counts as 0 and passes, -0.7 becomes -1 and is
    // refused.
    if (why.empty() && app::roundhalfeven(value) < 0)
        why = "it gives a negative length, " + lengthwords(static_cast<int32_t>(app::roundhalfeven(value)));
    if (!why.empty()) throw platform::Error(platform::errInvalidCall, why);
    return app::clng(value);
}

std::string lengthwords(int32_t length) {
    if (!app::state().core.lengthimperial) return std::to_string(length) + " mm";
    const std::string sign = length < 0 ? "minus " : "";
    // A foot is 48 quarter inches and an inch is 4. 506 gives 10 feet with 26 left, 26 / 4 is 6
    // inches, and 506 % 4 is 2, the 1/2. Widening first lets the lowest int32_t lose its sign
    // without overflow.
    const int64_t quarters = std::llabs(static_cast<int64_t>(length));
    static const char* const parts[] = {"", " 1/4", " 1/2", " 3/4"};
    const int64_t feet = quarters / 48, inches = quarters % 48 / 4;
    return sign + std::to_string(feet) + (feet == 1 ? " foot " : " feet ") + std::to_string(inches) +
           parts[quarters % 4] + (inches == 1 && quarters % 4 == 0 ? " inch" : " inches");
}

std::string lengthfieldrefusal(int32_t length) {
    const bool imperial = app::state().core.lengthimperial;
    std::string text = app::trimnulls(app::lengthtotext(length));
    // A text that fails to read back leaves this at 0, so lengths of an inch or 1 mm upward are
    // then refused.
    int32_t back = 0;
    platform::skipfailure([&] { back = app::texttolength(text); });
    // From 100 ft the field shows whole inches: that much it always drops.
    if (std::llabs(static_cast<int64_t>(back) - length) < (imperial ? 4 : 1)) return "";
    return "its length, " + lengthwords(length) + ", is more than a length field can show";
}

std::string formularefusedmessage(const std::string& formula, const std::string& reason) {
    return "The length formula " + formulashown(app::trimnulls(formula)) + " gives no length: " + reason + ".";
}

std::string typedformula(const std::string& text, std::string& refusal) {
    refusal.clear();
    // A lone length needs brackets because the formula grammar takes bare numbers as quarter
    // inches or millimetres.
    if (!isformulatext(text) && app::iswholelength(text)) return "[" + app::trimnulls(text) + "]";
    const std::string formula = bracketplainsum(text);
    // Past this test the text holds at least one "+", so front() and back() below never meet an
    // empty string.
    if (formula == text) return text;
    // A plain sum with an empty term ("23-6++2-4", "+5-0", "23-6+") would
    // lose the rest of its text.
    if (text.front() == '+' || text.back() == '+' || text.find("++") != std::string::npos) {
        // The formula returned with this refusal has lost its tail; callers must look at the
        // refusal first, as formulalength does.
        refusal = "a \"+\" stands where a length belongs";
        return formula;
    }
    // A sum of lengths alone; one with hooks or diameters (S90+48D) is a
    // formula as it stands.
    for (std::size_t from = 0; from <= text.size();) {
        // min turns the npos of the last term into the end of the text, after which from passes
        // size() and the loop ends.
        const std::size_t plus = std::min(text.find('+', from), text.size());
        if (!app::iswholelength(text.substr(from, plus - from))) return text;
        from = plus + 1;
    }
    return formula;
}

Typedlength formulalength(const std::string& formula, int32_t quantity, const std::string& sizegrade) {
    Typedlength result;
    std::string reason;
    const std::string text = typedformula(formula, reason);
    if (!reason.empty()) {
        result.refusal = formularefusedmessage(formula, reason);
        return result;
    }
    platform::skipfailure([&] {
        // While this object lives, macro 50 means the typed text, and input 4 below selects it. It
        // is gone when the block ends, so its refusal is fetched inside.
        const Temporarymacro macro(text);
        datafiles::Barline line;
        line.code = "MACR";
        line.szgr = sizegrade;
        line.dfinputs[3] = quantity;
        line.dfinputs[4] = textcodestonumber("50");
        std::vector<datafiles::Barline> lines(2);
        double weight = 0;
        fcncompute(line, lines, weight);
        if (lines.size() > 1) result.length = lines[1].taglen;
        reason = macro.refusal();
    });
    // A failure swallowed by skipfailure leaves length 0 and no reason; it gets its words here.
    if (reason.empty() && result.length <= 0) reason = app::isblank(text) ? "it is blank" : "it gives none";
    if (reason.empty()) reason = lengthfieldrefusal(result.length);
    if (!reason.empty()) {
        // evaluatelengthformula passes on the number without the words, so a refused result must
        // carry 0.
        result.length = 0;
        result.refusal = formularefusedmessage(formula, reason);
    }
    return result;
}

Typedlength typedlength(const std::string& text, const std::string& sizegrade) {
    // Text the length reader cannot take whole goes the formula way too, so that it is refused
    // with a reason rather than read in part.
    if (isformulatext(text) || !app::iswholelength(text)) return formulalength(text, 1, sizegrade);
    Typedlength result;
    std::string t = text;
    platform::skipfailure([&] { result.length = app::texttolength(t); });
    std::string reason = result.length > 0 ? lengthfieldrefusal(result.length) : "it is no length above 0";
    if (!reason.empty()) {
        result.length = 0;
        result.refusal = "The length " + app::trimnulls(text) + " is not taken: " + reason + ".";
    }
    return result;
}

int32_t evaluatelengthformula(const std::string& formula, int32_t quantity, const std::string& sizegrade) {
    return formulalength(formula, quantity, sizegrade).length;
}

}  // namespace functioncodes
