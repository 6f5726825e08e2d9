#include "bending/catalogue/shapeformulas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"

namespace bending {

namespace {

constexpr std::string_view operandchars = "0123456789.";

bool isoperandchar(char c) { return operandchars.find(c) != std::string_view::npos; }

// The reading asked for by the evaluation running on this thread; null
// when none is (the evaluator then only computes, as it always has).
thread_local Formulaunread* t_unread = nullptr;
thread_local bool t_dimensions = true;

// Keeps the first thing that could not be read.
void cannotread(Formulaunread::Kind kind, std::string text = {}) {
    if (t_unread && t_unread->kind == Formulaunread::None) *t_unread = Formulaunread{kind, std::move(text)};
}

bool isletter(char c) { return c >= 'A' && c <= 'Z'; }
bool hasdigitorpoint(std::string_view text) { return text.find_first_of(operandchars) != std::string_view::npos; }

// An operator as the user knows it: X is the multiplication, typed "*" as often.
std::string operatorname(char op) { return op == 'X' ? "*" : std::string(1, op); }

// The run of letters, digits and points around position at (0-based): a
// term as it was written, X (the operator) ending it.
std::string termrun(const std::string& text, std::size_t at) {
    auto interm = [](char c) { return (isletter(c) || isoperandchar(c)) && c != 'X'; };
    std::size_t from = at, to = at;
    while (from > 0 && interm(text[from - 1])) --from;
    while (to < text.size() && interm(text[to])) ++to;
    return text.substr(from, to - from);
}

// Reads the terms of a flat text before its letters are replaced: numbers
// of one point at most, PI, the dimension letters (when there are
// dimensions), the operators, each term apart from the next by an
// operator. A ")" is the caller's.
void readterms(const std::string& text) {
    bool afterterm = false;  // a term ends just before
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        std::size_t length = 1;
        if (isoperandchar(c)) {
            while (i + length < text.size() && isoperandchar(text[i + length])) ++length;
            const std::string number = text.substr(i, length);
            const bool nodigit = number.find_first_not_of('.') == std::string::npos;
            if (nodigit || std::count(number.begin(), number.end(), '.') > 1) return cannotread(Formulaunread::Unknown, termrun(text, i));
        } else if (c == 'P' && i + 1 < text.size() && text[i + 1] == 'I') {
            length = 2;
        } else if (isletter(c) && c != 'X') {
            if (!t_dimensions || dimletterorder.find(c) == std::string_view::npos)
                return cannotread(Formulaunread::Unknown, termrun(text, i));
        } else {
            if (c != 'X' && c != '/' && c != '+' && c != '-' && c != '>' && c != ')')
                return cannotread(Formulaunread::Misplaced, std::string(1, c));
            afterterm = false;
            ++i;
            continue;
        }
        // Two terms side by side run together into one number.
        if (afterterm) return cannotread(Formulaunread::Misplaced, std::string(1, c));
        afterterm = true;
        i += length;
    }
}

// What is left once every operation is done must be one number: anything
// else was passed over.
void readresult(std::string text) {
    const bool closing = !text.empty() && text.back() == ')';
    if (closing) text.pop_back();
    if (text.empty()) return cannotread(Formulaunread::Missingnumber, closing ? ")" : "");
    const std::size_t from = text[0] == '-' ? 1 : 0;
    const std::size_t bad = text.find_first_not_of(operandchars, from);
    if (bad != std::string::npos) return cannotread(Formulaunread::Misplaced, std::string(1, text[bad]));
    if (!hasdigitorpoint(text.substr(from))) cannotread(Formulaunread::Missingnumber, "");
}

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

// An operation without a number on either side takes 0 there. Harmless
// for a "+" (and for a "-" at the front, a sign), and "a+-b" comes to
// "a+0-b"; not so after X, / or >, nor for "-+".
void readoperation(const std::string& text, int q, char op, int start, int argument, int end, double right,
                   double value) {
    const int length = static_cast<int>(text.size());
    const bool noleft = !hasdigitorpoint(std::string_view(text).substr(static_cast<std::size_t>(start - 1),
                                                                       static_cast<std::size_t>(q - start)));
    const bool noright =
        end < argument || !hasdigitorpoint(std::string_view(text).substr(static_cast<std::size_t>(argument - 1),
                                                                          static_cast<std::size_t>(end - argument + 1)));
    if (noleft && op != '+') {
        if (op == '-' && q > 1 && at(text, q - 1) == '>') return cannotread(Formulaunread::Signafter, ">");
        if (op != '-') return cannotread(Formulaunread::Missingnumber, operatorname(op));
    }
    if (noright) {
        const char next = argument <= length ? at(text, argument) : '\0';
        if (next == '\0') return cannotread(Formulaunread::Missingnumber, "");
        if (next == '-' || next == '+') {
            if (op == '+') return;
            if (next == '-') return cannotread(Formulaunread::Signafter, operatorname(op));
        }
        return cannotread(Formulaunread::Missingnumber, std::string(1, next));
    }
    if (op == '/' && right == 0) return cannotread(Formulaunread::Divisionbyzero);
    if (!std::isfinite(value)) cannotread(Formulaunread::Toolarge);
}

// A function name with no operator before it, or without a number of its
// own after it.
void readfunction(const std::string& text, int q, const std::string& name) {
    if (q > 1) {
        const char before = at(text, q - 1);
        if (isoperandchar(before) || (isletter(before) && before != 'X'))
            return cannotread(Formulaunread::Misplaced, name.substr(0, 1));
    }
    const int argument = q + static_cast<int>(name.size());
    if (argument > static_cast<int>(text.size())) return cannotread(Formulaunread::Missingnumber, "");
    const char next = at(text, argument);
    if (next == '-') return cannotread(Formulaunread::Negativeargument, name);
    if (!isoperandchar(next)) cannotread(Formulaunread::Missingnumber, std::string(1, next));
}

// A group with a number, a letter (not a function's name) or another group
// right before it, or a number or group right after it, runs together
// with it. The group opens at done[open] and closes at text[close], what
// stands before it already worked out.
void readgroup(const std::string& done, std::size_t open, const std::string& text, std::size_t close) {
    if (open > 0) {
        const char before = done[open - 1];
        bool joined = isoperandchar(before) || before == ')';
        if (isletter(before) && before != 'X') {
            joined = true;
            const std::string_view head = std::string_view(done).substr(0, open);
            for (std::string_view function : {"SQRT", "SIN", "COS", "TAN"})
                if (head.size() >= function.size() && head.substr(head.size() - function.size()) == function) joined = false;
        }
        if (joined) return cannotread(Formulaunread::Misplaced, "(");
    }
    if (close + 1 < text.size() && (isoperandchar(text[close + 1]) || text[close + 1] == '('))
        cannotread(Formulaunread::Misplaced, std::string(1, text[close + 1]));
}

// A comma between a digit and exactly three more ("1,000") groups the
// digits of one number.
bool isthousands(const std::string& text, std::size_t comma) {
    auto digit = [&](std::size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
    return comma > 0 && digit(comma - 1) && digit(comma + 1) && digit(comma + 2) && digit(comma + 3) &&
           !digit(comma + 4);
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

double formulastep(double value) {
    const std::string text = std::isfinite(value) ? operatorresulttext(value) : std::string();
    return text.empty() ? std::nan("") : app::val(text);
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
        if (t_unread) readoperation(text, q, name[0], start, argument, end, right, value);
    } else {
        // A function replaces only its name and argument: whatever stands
        // before it stays in the text.
        result = formulanumbertext(functionvalue(name, right));
        if (t_unread && result.empty()) cannotread(Formulaunread::Unknown, name);
    }
    text = text.substr(0, static_cast<std::size_t>(start - 1)) + result + text.substr(static_cast<std::size_t>(end));
}

double evalformulaterms(const Dimvalues& dims, const std::string& text, int first, int last) {
    std::string terms;
    if (first >= 1 && last >= first && first <= static_cast<int>(text.size()))
        terms = text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    if (t_unread) readterms(terms);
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
    if (t_unread) readresult(terms);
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
        const std::string name = flat.substr(static_cast<std::size_t>(q - 1), namelength);
        if (t_unread) readfunction(flat, q, name);
        applyformulaop(flat, q, name);
    }
    return formulanumbertext(evalformulaterms(dims, flat, 1, static_cast<int>(flat.size())));
}

double evalshapeformula(const std::string& formula, const Dimvalues& dims) {
    std::string text;
    bool separated = false;  // blanks or commas since the last character kept
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i];
        if (c == ',' && isthousands(formula, i)) continue;
        if (c == ',' || c == ' ') {
            separated = true;
            continue;
        }
        // Dropping the separator would run two numbers into one ("480 240"
        // reads 480240): such a formula has lost its operator.
        if (t_unread && separated && !text.empty() && isoperandchar(text.back()) && isoperandchar(c)) {
            std::size_t to = i;
            while (to < formula.size() && isoperandchar(formula[to])) ++to;
            cannotread(Formulaunread::Sidebyside, formula.substr(i, to - i));
        }
        separated = false;
        text += c == '*' ? 'X' : c;
    }
    text = app::uppercase(text);

    // Nesting past any formula a person writes is refused before anything
    // is worked out.
    int depth = 0, deepest = 0;
    for (const char c : text) {
        if (c == '(') deepest = std::max(deepest, ++depth);
        else if (c == ')' && depth > 0) --depth;
    }
    if (deepest > maxformuladepth) {
        cannotread(Formulaunread::Toodeep);
        return 0;
    }

    // Groups go innermost first, in the order of their ")": each is worked
    // out once, its value written in its place. A ")" with no "(" stays.
    std::string done;
    done.reserve(text.size());
    std::vector<std::size_t> opens;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') opens.push_back(done.size());
        if (c != ')' || opens.empty()) {
            done += c;
            continue;
        }
        const std::size_t open = opens.back();
        opens.pop_back();
        if (t_unread) readgroup(done, open, text, i);
        // The group is worked out with its ")", as the evaluator reads it.
        const std::string value = evalflatformula(done.substr(open + 1) + ')', dims);
        done.resize(open);
        done += value;
    }
    // A "(" never closed reads as an empty group.
    if (!opens.empty()) {
        cannotread(Formulaunread::Unclosed);
        const std::string empty = evalflatformula(std::string(), dims);
        for (auto open = opens.rbegin(); open != opens.rend(); ++open) done.replace(*open, 1, empty);
    }
    text = std::move(done);
    if (t_unread && text.find(')') != std::string::npos) cannotread(Formulaunread::Unopened);
    return app::val(evalflatformula(text, dims));
}

double evalshapeformula(const std::string& formula, const Dimvalues& dims, Formulaunread& unread, bool dimensions) {
    struct Reading {
        Formulaunread* unread;
        bool dimensions;
        ~Reading() {
            t_unread = unread;
            t_dimensions = dimensions;
        }
    } outer{t_unread, t_dimensions};
    unread = Formulaunread{};
    t_unread = &unread;
    t_dimensions = dimensions;
    return evalshapeformula(formula, dims);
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
