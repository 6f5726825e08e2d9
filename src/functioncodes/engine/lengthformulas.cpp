#include "functioncodes/engine/lengthformulas.h"

#include <cctype>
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
#include "functioncodes/engine/macroexpansion.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

bool isdigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isletter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isnumeral(char c) { return isdigit(c) || c == '.'; }

// The end of the digits and points from i.
std::size_t numberend(const std::string& t, std::size_t i) {
    while (i < t.size() && isnumeral(t[i])) ++i;
    return i;
}

// A length written as a length: characters from to to - 1 of the formula,
// and what it becomes in brackets.
struct Written {
    std::size_t from = 0, to = 0;
    std::string bracketed;
};

// A length in the job's units from quarter inches or from millimetres.
int32_t jobunits(double value, bool quarters, bool imperial) {
    double v = value;
    if (quarters && !imperial) v = value / 4 * 25.4;
    if (!quarters && imperial) v = value / 25.4 * 4;
    return std::fabs(v) < 2e9 ? static_cast<int32_t>(std::lround(v)) : 0;
}

std::string inbrackets(int32_t length) {
    const std::string text = app::trimnulls(app::lengthtotext(length));
    return "[" + (text.empty() ? std::string("0") : text) + "]";
}

// The written length that starts with the number at i (outside brackets),
// if one does.
bool writtenat(const std::string& t, std::size_t i, bool imperial, Written& w) {
    const std::size_t j = numberend(t, i);
    const std::string number = t.substr(i, j - i);
    const double value = app::val(number);
    w.from = i;
    if (j < t.size() && t[j] == '\'') {
        // Feet, and inches after them: 10', 10'6", 10'-6".
        double inches = 0;
        std::size_t end = j + 1, k = j + 1;
        while (k < t.size() && (t[k] == ' ' || t[k] == '-')) ++k;
        if (k < t.size() && isnumeral(t[k])) {
            const std::size_t e = numberend(t, k);
            if (e < t.size() && t[e] == '"') {
                inches = app::val(t.substr(k, e - k));
                end = e + 1;
            }
        }
        w.to = end;
        w.bracketed = inbrackets(jobunits(48 * value + 4 * inches, true, imperial));
        return true;
    }
    if (j < t.size() && t[j] == '"') {
        w.to = j + 1;
        w.bracketed = inbrackets(jobunits(4 * value, true, imperial));
        return true;
    }
    std::size_t k = j;
    while (k < t.size() && t[k] == ' ') ++k;
    if (k < t.size() && t[k] == 'M') {
        // Metres, or millimetres with MM; a longer word is no unit.
        const bool mm = k + 1 < t.size() && t[k + 1] == 'M';
        const std::size_t end = k + (mm ? 2 : 1);
        if (end < t.size() && isletter(t[end])) return false;
        w.to = end;
        w.bracketed = inbrackets(jobunits(mm ? value : 1000 * value, false, imperial));
        return true;
    }
    // Feet and inches with a dash (10-0, 25-072), an inch mark after them.
    if (imperial && j < t.size() && t[j] == '-' && number.find('.') == std::string::npos && j + 1 < t.size() &&
        isdigit(t[j + 1])) {
        const std::size_t e = numberend(t, j + 1);
        const std::string length = t.substr(i, e - i);
        if (!app::iswholelength(length, true)) return false;
        w.to = e < t.size() && t[e] == '"' ? e + 1 : e;
        w.bracketed = "[" + length + "]";
        return true;
    }
    return false;
}

// Another value just beyond blanks or commas at position p going by step
// (+1 or -1): the evaluator tells such values side by side.
bool valuebeside(const std::string& t, std::size_t from, int step) {
    std::ptrdiff_t p = static_cast<std::ptrdiff_t>(from);
    bool apart = false;
    while (p >= 0 && p < static_cast<std::ptrdiff_t>(t.size()) && (t[p] == ' ' || t[p] == ',')) {
        apart = true;
        p += step;
    }
    if (!apart || p < 0 || p >= static_cast<std::ptrdiff_t>(t.size())) return false;
    const char c = t[p];
    return isnumeral(c) || isletter(c) || c == (step > 0 ? '[' : ']') || c == (step > 0 ? '(' : ')') ||
           (step > 0 && c == '\'') || (step < 0 && c == '"');
}

// The first plain number of a text (the first with a point when pointed),
// at a position where it is no part of a name; npos when none.
std::size_t firstnumber(const std::string& t, bool pointed, std::size_t& end) {
    for (std::size_t i = 0; i < t.size();) {
        if (isletter(t[i]) && t[i] != 'X') {
            while (i < t.size() && (isletter(t[i]) || isnumeral(t[i]))) ++i;
            continue;
        }
        if (!isnumeral(t[i])) {
            ++i;
            continue;
        }
        end = numberend(t, i);
        if (!pointed || t.substr(i, end - i).find('.') != std::string::npos) return i;
        i = end;
    }
    return std::string::npos;
}

// True when the formula holds a length term: a bracket, or a letter that
// is no operator or function of the arithmetic (L terms, hooks, "D"
// multiples and lap codes are letters).
bool holdslengthterm(std::string t) {
    if (t.find('[') != std::string::npos || t.find(']') != std::string::npos) return true;
    for (const char* name : {"ARCSIN", "ARCTAN", "SQRT", "SIN", "COS", "TAN", "PI"})
        t = app::replacetext(t, name, " ");
    for (char c : t)
        if (isletter(c) && c != 'X') return true;
    return false;
}

std::string unitsword(bool imperial) { return imperial ? "quarter inches" : "millimetres"; }

std::string describe(int32_t length) {
    if (!app::state().core.lengthimperial) return std::to_string(length) + " mm";
    const int32_t feet = length / 48, inches = length % 48 / 4, quarters = length % 4;
    static const char* const parts[] = {"", " 1/4", " 1/2", " 3/4"};
    return std::to_string(feet) + " feet " + std::to_string(inches) + parts[quarters] + " inches";
}

}  // namespace

bool isformulatext(const std::string& text) {
    return (text.find('[') != std::string::npos && text.find(']') != std::string::npos) ||
           text.find('+') != std::string::npos;
}

std::string bracketplainsum(const std::string& formula) {
    if (formula.find('[') != std::string::npos || formula.find('+') == std::string::npos) return formula;
    const std::string text = formula + "+";
    std::string result;
    std::size_t from = 0;
    for (;;) {
        const auto plus = text.find('+', from);
        if (plus == std::string::npos || plus == from) break;
        result += "[" + text.substr(from, plus - from) + "]+";
        from = plus + 1;
    }
    if (!result.empty()) result.pop_back();
    return result;
}

std::string formulalengthrefusal(const std::string& formula, bool typed) {
    const std::string t = app::uppercase(formula);
    const bool imperial = app::state().core.lengthimperial;
    std::vector<Written> written;
    for (std::size_t i = 0; i < t.size();) {
        const char c = t[i];
        if (c == '[') {
            // A bracket holds one length; brackets that do not pair are the
            // evaluator's to tell.
            const auto close = t.find(']', i + 1);
            const auto open = t.find('[', i + 1);
            if (close == std::string::npos || open < close) return "";
            i = close + 1;
        } else if (c == ']') {
            return "";
        } else if (isletter(c) && c != 'X') {
            // A name (L1, S90, AT13, SQRT): its digits are no number.
            while (i < t.size() && (isletter(t[i]) || isnumeral(t[i]))) ++i;
        } else if (isnumeral(c)) {
            Written w;
            if (!writtenat(t, i, imperial, w)) {
                i = numberend(t, i);
                continue;
            }
            if (valuebeside(t, w.to, 1) || (w.from > 0 && valuebeside(t, w.from - 1, -1))) return "";
            written.push_back(w);
            i = w.to;
        } else {
            ++i;
        }
    }
    if (!written.empty()) {
        std::string rewritten;
        std::size_t from = 0;
        for (const Written& w : written) {
            rewritten += t.substr(from, w.from - from) + w.bracketed;
            from = w.to;
        }
        rewritten += t.substr(from);
        const Written& first = written.front();
        return "\"" + app::trimnulls(t.substr(first.from, first.to - first.from)) +
               "\" is a length written outside square brackets, where a formula reads plain numbers as " +
               unitsword(imperial) + ": write each length in square brackets, as " + app::trimnulls(rewritten);
    }
    if (!typed || holdslengthterm(t)) return "";
    // Typed alone, 10 is 10 feet and 5.6 is metres; here they would be
    // quarter inches and millimetres.
    std::size_t end = 0;
    const std::size_t at = firstnumber(t, !imperial, end);
    if (at == std::string::npos) return "";
    const std::string suggested = app::trimnulls(t.substr(0, at) + "[" + t.substr(at, end - at) + "]" + t.substr(end));
    if (!imperial)
        return "\"" + t.substr(at, end - at) +
               "\" is metres written outside square brackets, where a formula reads plain numbers as millimetres: "
               "write each length in square brackets, as " + suggested;
    return "it holds no length in square brackets, and a formula reads plain numbers as quarter inches: "
           "write each length in square brackets, as " + suggested;
}

std::string lengthfieldrefusal(int32_t length) {
    const bool imperial = app::state().core.lengthimperial;
    std::string text = app::trimnulls(app::lengthtotext(length));
    int32_t back = 0;
    platform::skipfailure([&] { back = app::texttolength(text); });
    // From 100 ft the field shows whole inches: that much it always drops.
    if (std::llabs(static_cast<int64_t>(back) - length) < (imperial ? 4 : 1)) return "";
    return "its length, " + describe(length) + ", is more than a length field can show";
}

std::string formularefusedmessage(const std::string& formula, const std::string& reason) {
    return "The length formula " + app::trimnulls(formula) + " gives no length: " + reason + ".";
}

Typedlength formulalength(const std::string& formula, int32_t quantity, const std::string& sizegrade) {
    Typedlength result;
    const std::string text = bracketplainsum(formula);
    // A plain sum with an empty term ("23-6++2-4", "+5-0", "23-6+") would
    // lose the rest of its text.
    if (text != formula && (formula.front() == '+' || formula.back() == '+' || formula.find("++") != std::string::npos)) {
        result.refusal = formularefusedmessage(formula, "a \"+\" stands where a length belongs");
        return result;
    }
    std::string reason;
    platform::skipfailure([&] {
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
    if (reason.empty() && result.length <= 0) reason = app::isblank(text) ? "it is blank" : "it gives none";
    if (reason.empty()) reason = lengthfieldrefusal(result.length);
    if (!reason.empty()) {
        result.length = 0;
        result.refusal = formularefusedmessage(formula, reason);
    }
    return result;
}

Typedlength typedlength(const std::string& text, const std::string& sizegrade) {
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
