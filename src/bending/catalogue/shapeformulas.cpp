#include "bending/catalogue/shapeformulas.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"

namespace bending {

namespace {

constexpr std::string_view operandchars = "0123456789.";

bool isoperandchar(char c) { return operandchars.find(c) != std::string_view::npos; }

// The character at a 1-based position.
char at(const std::string& text, int position) { return text[static_cast<std::size_t>(position - 1)]; }

void replaceall(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

bool isbinaryoperator(const std::string& name) {
    return name == "X" || name == "/" || name == "+" || name == "-" || name == ">";
}

// A decimal digit string plus one in its last place.
void incrementdigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// An operator's result: at most five decimals, a half going away from
// zero, no leading zero and no trailing zeros ("12.", ".5", "-2.25", and
// "." for zero). The rounding is done on the twelve-decimal text, so a
// decimal half rounds up whatever its binary neighbour is.
std::string operatorresulttext(double value) {
    std::string text = formulanumbertext(value);
    if (text.empty()) return text;
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    fraction.resize(std::max<std::size_t>(fraction.size(), 6), '0');
    std::string digits = whole + fraction.substr(0, 5);
    if (fraction[5] >= '5') incrementdigits(digits);
    whole = digits.substr(0, digits.size() - 5);
    fraction = digits.substr(digits.size() - 5);
    whole.erase(0, whole.find_first_not_of('0'));
    if (whole.find_first_not_of('0') == std::string::npos) whole.clear();
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (fraction.find_first_not_of('0') == std::string::npos) fraction.clear();
    const bool zero = whole.empty() && fraction.empty();
    return (negative && !zero ? "-" : "") + whole + "." + fraction;
}

// The 1-based position of the first occurrence, 0 when absent.
int position(const std::string& text, std::string_view part, std::size_t from = 0) {
    const auto at = text.find(part, from);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

double functionvalue(const std::string& name, double argument) {
    if (contains(name, "SQRT")) {
        if (argument >= 0) return std::sqrt(argument);
        app::soundalert();
        return 0;
    }
    if (contains(name, "ARCTAN")) return std::atan(argument);
    if (contains(name, "ARCSIN")) return arcsine(argument);
    if (contains(name, "ARCCOS")) return arccosine(argument);
    if (contains(name, "TAN")) return std::tan(argument);
    if (contains(name, "SIN")) return std::sin(argument);
    if (contains(name, "COS")) return std::cos(argument);
    // An "ARC" that names no function cannot be computed.
    return std::nan("");
}

}  // namespace

std::string formulanumbertext(double x) {
    if (x == 0) return "0";
    // A value that is no number cannot be written: the step that made it
    // has failed and leaves nothing behind.
    if (!std::isfinite(x)) return "";
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.12f", x);
    std::string text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

void applyformulaop(std::string& text, int q, const std::string& name) {
    const int length = static_cast<int>(text.size());
    const bool binary = isbinaryoperator(name);

    int start = q;
    double left = 0;
    if (binary && q - 1 >= 1) {
        int p = q - 1;
        while (p > 1 && isoperandchar(at(text, p))) --p;
        start = p == 1 ? 1 : p + 1;
        left = app::val(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(q - start)));
    }

    const int argument = q + static_cast<int>(name.size());
    int p = argument;
    while (p < length && isoperandchar(at(text, p))) ++p;
    const int end = p >= length ? length : p - 1;
    double right = 0;
    if (end >= argument)
        right = app::val(text.substr(static_cast<std::size_t>(argument - 1), static_cast<std::size_t>(end - argument + 1)));

    std::string result;
    if (binary) {
        double value = 0;
        switch (name[0]) {
        case 'X': value = left * right; break;
        case '/': value = right == 0 ? 0 : left / right; break;
        case '+': value = left + right; break;
        case '-': value = left - right; break;
        default: value = left > right ? left : right; break;
        }
        result = std::isfinite(value) ? operatorresulttext(value) : "";
    } else {
        // A function replaces only its name and argument: whatever stands
        // before it stays in the text.
        result = formulanumbertext(functionvalue(name, right));
    }
    text = text.substr(0, static_cast<std::size_t>(start - 1)) + result + text.substr(static_cast<std::size_t>(end));
}

double evalformulaterms(const Dimvalues& dims, const std::string& text, int first, int last) {
    std::string terms;
    if (first >= 1 && last >= first && first <= static_cast<int>(text.size()))
        terms = text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    replaceall(terms, "PI", "3.14159");
    for (int k = 1; k <= 12; ++k)
        replaceall(terms, dimletterorder.substr(static_cast<std::size_t>(k - 1), 1), formulanumbertext(dims[static_cast<std::size_t>(k)]));
    replaceall(terms, "*", "X");

    // Each step removes one X or /, and a result holds neither.
    for (std::size_t at; (at = terms.find_first_of("X/")) != std::string::npos;)
        applyformulaop(terms, static_cast<int>(at) + 1, std::string(1, terms[at]));

    for (;;) {
        const bool more = contains(terms, "+") || position(terms, "-", 1) != 0 || position(terms, ">", 1) != 0;
        if (!more) break;
        const std::string before = terms;
        replaceall(terms, "--", "+");
        const int plus = position(terms, "+");
        const int minus = position(terms, "-", 1);
        if (plus != 0 || minus != 0) {
            if (plus != 0 && (minus == 0 || plus < minus))
                applyformulaop(terms, plus, "+");
            else
                applyformulaop(terms, minus, "-");
        } else if (const int larger = position(terms, ">"); larger != 0) {
            applyformulaop(terms, larger, ">");
        } else {
            break;
        }
        // A "-" with no number to its left (after a stray character, or
        // after ">") rewrites into the same text: nothing more can be
        // computed, and the value is what stands at the front.
        if (terms == before) break;
    }
    return app::val(terms);
}

std::string evalflatformula(const std::string& text, const Dimvalues& dims) {
    std::string flat = text;
    // Each step removes a function name, and a result holds no letters.
    for (;;) {
        int q = position(flat, "SQRT");
        std::size_t namelength = 4;
        if (q == 0) {
            q = position(flat, "ARC");
            namelength = 6;
        }
        if (q == 0) {
            namelength = 3;
            q = position(flat, "SIN");
            if (q == 0) q = position(flat, "COS");
            if (q == 0) q = position(flat, "TAN");
        }
        if (q == 0) break;
        applyformulaop(flat, q, flat.substr(static_cast<std::size_t>(q - 1), namelength));
    }
    return formulanumbertext(evalformulaterms(dims, flat, 1, static_cast<int>(flat.size())));
}

double evalshapeformula(const std::string& formula, const Dimvalues& dims) {
    std::string text;
    for (char c : formula) {
        if (c == ',' || c == ' ') continue;
        text += c == '*' ? 'X' : c;
    }
    text = app::uppercase(text);

    // Each pass replaces one "(" (with its group, when it closes) by a
    // number, so the loop ends whatever the balance of the parentheses.
    for (std::size_t open; (open = text.find('(')) != std::string::npos;) {
        std::size_t b = open + 1;  // 1-based position of the group's "("
        std::size_t e = 0;
        for (;;) {
            const std::string after = text.substr(b);
            const auto innerat = after.find('(');
            const auto closeat = after.find(')');
            const std::size_t c = innerat == std::string::npos ? 0 : innerat + 1;
            e = closeat == std::string::npos ? 0 : closeat + 1;
            if (c != 0 && e >= c) {
                b += c;
                continue;
            }
            break;
        }
        const std::string value = evalflatformula(text.substr(b, e), dims);
        text = text.substr(0, b - 1) + value + text.substr(b + e);
    }
    return app::val(evalflatformula(text, dims));
}

bool isnumberformula(const std::string& text) {
    std::string t = app::uppercase(app::trimnulls(text));
    static constexpr std::string_view markers[] = {"+", "-", "*", "X", "/", "SQRT", "SIN", "COS", "TAN", "ARCSIN", "ARCTAN"};
    bool any = false;
    for (auto marker : markers) any = any || contains(t, marker);
    if (!any) return false;
    for (auto marker : markers) replaceall(t, marker, "");
    replaceall(t, ".", "");
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

int32_t evalformulainput(const std::string& text) {
    const std::string typed = app::trimnulls(text);
    double value = evalshapeformula(typed, Dimvalues{});
    if (contains(typed, "/")) value += app::state().settings.divisionaddend;
    if (value != app::vbint(value)) value += 1;
    value = app::vbint(value);
    if (!(value < 100000)) {
        app::soundalert();
        return 0;
    }
    return value > 0 ? static_cast<int32_t>(value) : 0;
}

double arcsine(double x) {
    if (x >= 1) return 2 * std::atan(1.0);
    if (x <= -1) return -2 * std::atan(1.0);
    return std::atan(x / std::sqrt(1 - x * x));
}

double arccosine(double x) {
    if (x >= 1) return 0;
    if (x <= -1) return 4 * std::atan(1.0);
    return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

double distance(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::pow(dx * dx + dy * dy, 0.5);
}

double distance3d(double x1, double y1, double z1, double x2, double y2, double z2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double dz = z2 - z1;
    return std::pow(dx * dx + dy * dy + dz * dz, 0.5);
}

}  // namespace bending
