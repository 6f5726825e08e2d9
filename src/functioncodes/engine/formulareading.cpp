/*
 * Works out the value of a typed length formula or, when that fails, the words that say why. read
 * runs one Reader over the upper-cased text; its methods call each other by precedence, from ">"
 * through sums, products and functions down to single values, all moving the one position i_. Each
 * partial result carries its value together with its kind (plain number, or power of length). Text
 * that cannot be parsed throws and ends the reading, while lengths combined wrongly are noted in
 * kindfault and the reading goes on. Callers test gives on the resulting Reading before they take
 * its length.
 */
#include "functioncodes/engine/formulareading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "bending/catalogue/lapcodes.h"
#include "bending/catalogue/shapeformulas.h"

namespace functioncodes::formulareading {

// Words that show a text typed by the user: a control character (a NUL
// would end the words there) is named instead.
std::string shown(const std::string& text) {
    std::string out;
    // Bytes of 128 and above pass through unchanged: the cast to unsigned keeps them from turning
    // negative and so counting as below 32. A tab comes out as <code 9>.
    for (const char c : text) {
        if (c == '\0')
            out += "<NUL>";
        else if (static_cast<unsigned char>(c) < 32 || c == 127)
            out += "<code " + std::to_string(static_cast<unsigned char>(c)) + ">";
        else
            out += c;
    }
    return out;
}

std::string quoted(const std::string& text) { return "\"" + shown(text) + "\""; }

std::string formulashown(const std::string& formula) {
    // A box of a whole page of formula says nothing more than its ends do.
    constexpr std::size_t most = 160, head = 120, tail = 30;
    // The limit of 160 exceeds the 120 and 30 characters kept, so the two ends cannot overlap. A
    // formula of 200 characters shows its first 120, the total, and its last 30.
    if (formula.size() <= most) return shown(formula);
    return shown(formula.substr(0, head)) + " ... (" + std::to_string(formula.size()) + " characters in all) ... " +
           shown(formula.substr(formula.size() - tail));
}

namespace {

// The cast matters: std::isdigit and std::isalpha are undefined for a negative char, which a typed
// accented letter can be.
bool isdigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isletter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
// Points count freely, so "1.2.3" is scanned as one run; code that needs a real number has to
// count the points itself.
bool isnumeral(char c) { return isdigit(c) || c == '.'; }

// The end of the digits and points from i.
std::size_t numberend(const std::string& t, std::size_t i) {
    while (i < t.size() && isnumeral(t[i])) ++i;
    return i;
}


// A length in the job's units from quarter inches or from millimetres.
int32_t jobunits(double value, bool quarters, bool imperial) {
    // Quarter inches go through inches to millimetres and back: 10 feet is 480 quarters, and 480 /
    // 4 * 25.4 gives 3048 mm. When the units already agree the value passes as it is.
    double v = value;
    if (quarters && !imperial) v = value / 4 * 25.4;
    if (!quarters && imperial) v = value / 25.4 * 4;
    // The range test comes before the cast, because a double beyond int32_t cannot be converted. A
    // value that large, or one that is not a number, becomes 0.
    return std::fabs(v) < 2e9 ? static_cast<int32_t>(std::lround(v)) : 0;
}

// The length, and its text in brackets.
void inbrackets(int32_t length, Written& w) {
    const std::string text = app::trimnulls(app::lengthtotext(length));
    w.length = length;
    // An empty text is written as [0], so the brackets hold something when the formula is read
    // again.
    w.bracketed = "[" + (text.empty() ? std::string("0") : text) + "]";
}

// The written length that starts with the number at i (outside brackets),
// if one does.
bool writtenat(const std::string& t, std::size_t i, bool imperial, Written& w) {
    // On a false return w may be partly filled and must not be used. The unit letters are compared
    // in capitals, so the text has to be upper-cased beforehand.
    const std::size_t j = numberend(t, i);
    const std::string number = t.substr(i, j - i);
    const double value = app::val(number);
    w.from = i;
    if (j < t.size() && t[j] == '\'') {
        // Feet, and inches after them: 10', 10'6", 10'-6".
        double inches = 0;
        // The end stays right after the foot mark until an inch mark proves that the second number
        // is inches. 10'-6" is 48 * 10 + 4 * 6 = 504 quarters, but 10'-6 is 10 feet with "-6" left
        // over as a subtraction.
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
        inbrackets(jobunits(48 * value + 4 * inches, true, imperial), w);
        return true;
    }
    if (j < t.size() && t[j] == '"') {
        w.to = j + 1;
        inbrackets(jobunits(4 * value, true, imperial), w);
        return true;
    }
    std::size_t k = j;
    while (k < t.size() && t[k] == ' ') ++k;
    if (k < t.size() && t[k] == 'M') {
        // Metres, or millimetres with MM; a longer word is no unit.
        const bool mm = k + 1 < t.size() && t[k + 1] == 'M';
        // 1.5M is 1500 mm, or 236 quarter inches in an imperial job (1500 / 25.4 * 4 = 236.2).
        const std::size_t end = k + (mm ? 2 : 1);
        if (end < t.size() && isletter(t[end])) return false;
        w.to = end;
        inbrackets(jobunits(mm ? value : 1000 * value, false, imperial), w);
        return true;
    }
    // Feet and inches with a dash (10-0, 25-072), an inch mark after them.
    if (imperial && j < t.size() && t[j] == '-' && number.find('.') == std::string::npos && j + 1 < t.size() &&
        isdigit(t[j + 1])) {
        const std::size_t e = numberend(t, j + 1);
        const std::string length = t.substr(i, e - i);
        // Returning false here leaves the dash unread, so sum later takes it as a minus sign
        // between two numbers.
        if (!app::iswholelength(length, true)) return false;
        // A closing inch mark is passed over but is not copied into the bracketed text.
        w.to = e < t.size() && t[e] == '"' ? e + 1 : e;
        w.bracketed = "[" + length + "]";
        std::string text = length;
        w.length = app::texttolength(text);
        return true;
    }
    return false;
}



// Why the arithmetic cannot read the formula.
struct Unreadable {
    // Thrown at the first thing that cannot be read and caught in read, so it does not leave this
    // source file.
    std::string words;
};

[[noreturn]] void unreadable(const std::string& words) { throw Unreadable{words}; }

// mismatch and Reading::kindrefusal both use these two texts, so one fault reads the same
// whichever of them finds it.
const char* const timeswords = "a length times a length is no length: a length is multiplied only by a number, as [10-0]*2";
const char* const overwords =
    "a length divided by a length is a number, not a length: a length is divided only by a number, as [10-0]/2";


// None of these names is the beginning of another, so the order of the search does not matter. A
// new name that breaks this must stand before the shorter one.
const char* const functionnames[] = {"SQRT", "ARCSIN", "ARCCOS", "ARCTAN", "SIN", "COS", "TAN"};


// Reads a formula, upper-cased, once: its value and what it is. In metric
// lengths with metres on, a plain number with a point that reads as metres
// typed alone is metres; with it off, a factor.
class Reader {
public:
    // lengths: lengths written outside brackets are read as lengths (else
    // as the arithmetic of their numbers).
    Reader(const std::string& t, const Formulaterms& terms, bool metres, bool lengths = true)
        : t_(t), terms_(terms), imperial_(app::state().core.lengthimperial), metres_(metres), lengths_(lengths) {}

    // Good for one call per Reader, since the position and the flags are not reset. The brackets
    // are paired first because bracket relies on finding its "]".
    Quantity whole() {
        brackets();
        // The depth is measured before parsing starts because each "(" makes larger call itself
        // again through valuehere; the limit bounds that recursion. "((1)+(2))" has depth 2.
        int depth = 0, deepest = 0;
        for (const char c : t_) {
            if (c == '(') deepest = std::max(deepest, ++depth);
            else if (c == ')' && depth > 0) --depth;
        }
        if (deepest > bending::maxformuladepth)
            unreadable("its parentheses are nested more than " + std::to_string(bending::maxformuladepth) +
                       " deep; write it with fewer levels");
        const Quantity q = larger();
        skip();
        // Text left over here is something no level of the grammar could take: a stray ")" or a
        // value with no operator before it.
        if (i_ < t_.size()) {
            if (t_[i_] == ')') unreadable("a \")\" has no \"(\"");
            adjacent();
        }
        return q;
    }

    // Lengths written as lengths outside brackets, with their bracketed text.
    std::vector<Written> written;
    // Plain numbers with a point that read as metres typed alone (metric).
    std::vector<Span> pointed;
    // The first fault of what the values make, "" when none.
    std::string kindfault;
    // These stay set even when a later step turns the result back into a length, as
    // [10-0]*[10-0]/[5-0] does. They choose the words of a refusal and refuse nothing by
    // themselves.
    bool timeslength = false, overlength = false;
    // A term that is a length stands in the formula.
    bool anylength = false;
    // The formula opens with a plain whole number that a "*", "X" or "/" follows.
    bool leadsproduct = false;
    // Stays empty unless number meets a whole number as the first value; product tests for that
    // with to > from.
    Span lead;

private:
    // Both are references, so the formula and the terms must outlive the Reader.
    const std::string& t_;
    const Formulaterms& terms_;
    const bool imperial_, metres_, lengths_;
    std::size_t i_ = 0;
    bool separated_ = false;   // blanks or commas were passed over since the last value
    bool afterbracket_ = false;  // the last value read was a bracket
    bool seen_ = false;          // a value was read

    // Gives NUL at the end, so callers can compare without a bounds test. Where the end itself
    // matters they ask atend, since the text could hold a NUL of its own.
    char peek() const { return i_ < t_.size() ? t_[i_] : '\0'; }
    bool atend() const { return i_ >= t_.size(); }

    // A comma belongs to a number when a digit stands before it and exactly three follow: 1,250 is
    // one number, while 1,25 and 1,2500 are split at the comma, which then counts as a blank.
    bool isthousands(std::size_t comma) const {
        auto digit = [&](std::size_t at) { return at < t_.size() && isdigit(t_[at]); };
        return comma > 0 && digit(comma - 1) && digit(comma + 1) && digit(comma + 2) && digit(comma + 3) &&
               !digit(comma + 4);
    }

    // Blanks and commas, noted: a value after them stands beside the last.
    void skip() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == ',')) {
            separated_ = true;
            ++i_;
        }
    }

    // Brackets pair, from the left, before anything is read.
    void brackets() const {
        for (std::size_t from = 0;;) {
            const auto open = t_.find('[', from);
            const auto close = t_.find(']', from);
            if (open == std::string::npos && close == std::string::npos) return;
            if (close == std::string::npos) unreadable("a \"[\" is not closed by a \"]\"");
            if (open == std::string::npos || close < open) unreadable("a \"]\" stands before its \"[\"");
            // With no further "[" the search gives npos, the largest value, so the comparison is
            // false and the pair is accepted.
            if (t_.find('[', open + 1) < close)
                unreadable("a bracket holds another bracket or an L term, where it can hold only one length");
            from = close + 1;
        }
    }

    // Something stands right after a value where an operator belongs.
    [[noreturn]] void adjacent() const {
        const char c = peek();
        // X is left out of the letters because it is the times sign. "10 20" is therefore two
        // values side by side, while "5%" is a character out of place.
        const bool value = isnumeral(c) || (isletter(c) && c != 'X') || c == '[' || c == '(';
        if (value && (separated_ || afterbracket_ || c == '['))
            unreadable("two values stand side by side with no operator between them");
        unreadable(quoted(std::string(1, c)) + " stands where a number or an operator belongs");
    }

    // After an operator: no sign, and something to read.
    void operand(const std::string& op) {
        // Used after "*", "/" and ">", which take no sign: 2*-3 is refused here, though sum
        // accepts 2+-3.
        skip();
        const char c = peek();
        if (atend()) unreadable("it ends where a number belongs");
        if (c == '-') signafter(op);
        if (c == '+') unreadable("\"+\" stands where a number belongs");
    }

    [[noreturn]] static void signafter(const std::string& op) {
        unreadable(quoted(op) + " is followed by a negative number, which a formula cannot take there");
    }

    void mismatch() {
        // The first fault is kept, since later ones may merely follow from it. Nothing is thrown,
        // so a syntax error further on is still found and reported.
        if (kindfault.empty())
            kindfault = timeslength ? timeswords : overlength ? overwords : "it adds a length to what is no length";
    }

    // a + b, a - b and the larger of the two: values of one kind; a plain
    // number beside a length is length units.
    Quantity together(const Quantity& a, const Quantity& b) {
        // Only the kind of the returned quantity counts; callers put the value in through step.
        // [10-0]+6 is a length, its 6 taken as length units, while a length plus a ratio of two
        // lengths is a mismatch.
        if (!a.plain && !b.plain && (a.halves != b.halves || a.odd != b.odd)) mismatch();
        return a.plain ? b : a;
    }

    Quantity step(Quantity r, double value) {
        // The operators pass their results through here, so a value that overflows ends the
        // reading at the operator that made it.
        r.value = bending::formulastep(value);
        if (!std::isfinite(r.value)) unreadable("its value is too large to be a length");
        return r;
    }

    Quantity larger() {
        Quantity q = sum();
        for (skip(); peek() == '>'; skip()) {
            ++i_;
            operand(">");
            const Quantity b = sum();
            // operand stops a sign typed right after ">", and this stops a negative worked-out
            // value: 5>2-4 is refused because its right side is -2. The left side may be negative,
            // so 2-4>3 gives 3.
            if (b.value < 0) signafter(">");
            q = step(together(q, b), q.value > b.value ? q.value : b.value);
        }
        return q;
    }

    // A run of signs: -1 or 1.
    double signs() {
        double sign = 1;
        for (skip(); peek() == '+' || peek() == '-'; skip()) {
            const bool minus = peek() == '-';
            ++i_;
            // "-+5" is refused, while "+-5" reads as -5 and "--5" as 5.
            if (minus && peek() == '+') unreadable("\"+\" stands where a number belongs");
            if (minus) sign = -sign;
        }
        return sign;
    }

    Quantity sum() {
        double sign = signs();
        if (atend()) unreadable("it ends where a number belongs");
        Quantity q = product();
        // The sign applies to the whole first product: -2*3 is worked out as -(2*3).
        q.value *= sign;
        for (skip(); peek() == '+' || peek() == '-'; skip()) {
            // The operator, and a sign after it: a "+" there is a term left out.
            sign = peek() == '-' ? -1 : 1;
            ++i_;
            // Each further "-" turns the sign round, so 2--3 is 5.
            for (skip(); peek() == '+' || peek() == '-'; skip()) {
                if (peek() == '+') unreadable("\"+\" stands where a number belongs");
                sign = -sign;
                ++i_;
            }
            if (atend()) unreadable("it ends where a number belongs");
            const Quantity b = product();
            q = step(together(q, b), q.value + sign * b.value);
        }
        return q;
    }

    Quantity product() {
        // Taken before function reads anything, since reading sets seen_. A number inside
        // parentheses does not count as leading, because the "(" has already set seen_ by then.
        const bool leading = !seen_;
        Quantity q = function();
        const bool leadnumber = leading && lead.to > lead.from;
        for (skip(); peek() == '*' || peek() == 'X' || peek() == '/'; skip()) {
            const bool divide = peek() == '/';
            leadsproduct = leadsproduct || leadnumber;
            ++i_;
            const std::string op = divide ? "/" : "*";
            operand(op);
            const Quantity b = function();
            // Catches a negative made inside parentheses: 4*(1-3) is refused, though (1-3)*4 gives
            // -8.
            if (b.value < 0) signafter(op);
            Quantity r;
            if (divide) {
                if (b.value == 0) unreadable("it divides by zero");
                if (!q.plain && !b.plain && q.halves != 0 && b.halves != 0) overlength = true;
                // Dividing subtracts powers of length: a length by a length leaves 0 halves, a
                // number, and 2/[5-0] leaves -2. A plain number divided by a pure ratio stays
                // plain, so it can still stand for length units.
                if (b.plain) r = q;
                else if (q.plain && b.halves == 0) r = q;
                else r.halves = q.plain ? -b.halves : q.halves - b.halves;
                r.odd = q.odd || b.odd;
                q = step(r, q.value / b.value);
            } else {
                if (!q.plain && !b.plain && q.halves != 0 && b.halves != 0) timeslength = true;
                // Multiplying adds the powers: two lengths make 4 halves, which SQRT can bring
                // back to the 2 of a length. A plain factor leaves the other side's kind alone,
                // except that plain times a pure ratio stays plain.
                if (q.plain) r = b.halves == 0 ? q : b;
                else if (b.plain) r = q.halves == 0 ? b : q;
                else r.halves = q.halves + b.halves;
                r.odd = q.odd || b.odd;
                q = step(r, q.value * b.value);
            }
        }
        return q;
    }

    // A function of the value after it, worked out before any operator.
    Quantity function() {
        skip();
        for (const char* name : functionnames) {
            const std::string f = name;
            if (t_.compare(i_, f.size(), f) != 0) continue;
            i_ += f.size();
            skip();
            const char c = peek();
            if (atend()) unreadable("it ends where a number belongs");
            if (c == '-')
                unreadable(f == "SQRT" ? "it takes the square root of a negative number"
                                       : "it takes " + quoted(f) + " of a negative number, which a formula cannot work out");
            // A function cannot directly follow a function; the inner one needs parentheses, as in
            // SQRT(SIN 1).
            for (const char* other : functionnames)
                if (t_.compare(i_, std::strlen(other), other) == 0) unreadable(quoted(std::string(1, c)) + " stands where a number belongs");
            // The function takes just the next value, so SQRT 16+9 is 4+9 = 13, while SQRT(16+9)
            // is 5.
            Quantity x = value();
            // The test above sees a typed "-"; this one sees a negative result, as in SQRT(2-6).
            // It holds for every function, the sine and cosine included.
            if (x.value < 0)
                unreadable(f == "SQRT" ? "it takes the square root of a negative number"
                                       : "it takes " + quoted(f) + " of a negative number, which a formula cannot work out");
            double v = 0;
            if (f == "SQRT") v = std::sqrt(x.value);
            else if (f == "ARCSIN") v = bending::arcsine(x.value);
            else if (f == "ARCCOS") v = bending::arccosine(x.value);
            else if (f == "ARCTAN") v = std::atan(x.value);
            else if (f == "SIN") v = std::sin(x.value);
            else if (f == "COS") v = std::cos(x.value);
            else v = std::tan(x.value);
            if (!std::isfinite(v)) unreadable("its value is too large to be a length");
            // Going through text and back drops the digits that the written number does not hold;
            // the value of a pair of parentheses is treated the same way.
            x.value = app::val(bending::formulanumbertext(v));
            if (f == "SQRT" && !x.plain) {
                // The root halves the power, so the root of a length has 1 half. Rooting that
                // again cannot be counted in halves and sets odd, which products and quotients
                // carry on. Comparing with != 0 also catches negative odd powers, whose remainder
                // is -1.
                x.odd = x.odd || x.halves % 2 != 0;
                x.halves /= 2;
            } else if (f != "SQRT" && !x.plain) {
                // The sine of a length is a number but not a plain one, so adding it to a length
                // is reported as a mismatch.
                x = Quantity{x.value, 0, false, false};
            }
            return x;
        }
        return value();
    }

    Quantity length(double value) {
        anylength = true;
        Quantity q;
        q.value = value;
        // Powers of length are counted in halves so that a square root stays a whole count: a
        // length is 2, an area 4, the root of a length 1.
        q.halves = 2;
        return q;
    }

    Quantity value() {
        Quantity q = valuehere();
        // Cleared after the value, so that blanks before it do not make the next character look
        // like a separated second value.
        separated_ = false;
        return q;
    }

    Quantity valuehere() {
        skip();
        const char c = peek();
        afterbracket_ = false;
        const bool first = !seen_;
        seen_ = true;
        if (c == '(') {
            ++i_;
            // Parentheses start again at the lowest precedence, so they may hold any formula, ">"
            // included.
            Quantity q = larger();
            skip();
            if (atend()) unreadable("a \"(\" is not closed");
            if (peek() != ')') adjacent();
            ++i_;
            // The last value inside may have been a bracket; without this reset, what follows the
            // ")" would be judged as if it followed a "]".
            afterbracket_ = false;
            q.value = app::val(bending::formulanumbertext(q.value));
            return q;
        }
        if (c == '[') return bracket();
        if (isnumeral(c)) return number(first);
        if ((isletter(c) && c != 'X') || c == '#') return name();
        if (atend()) unreadable("it ends where a number belongs");
        const std::string op = c == 'X' ? "*" : std::string(1, c);
        if (c == ')' || c == 'X' || c == '*' || c == '/' || c == '>')
            unreadable(quoted(op) + " stands where a number belongs");
        unreadable(quoted(op) + " stands where a number or an operator belongs");
    }

    Quantity bracket() {
        // The "]" is sure to be there, as whole has already checked the pairing.
        const std::size_t close = t_.find(']', i_);
        const std::string inner = t_.substr(i_ + 1, close - i_ - 1);
        for (std::size_t l = inner.find('L'); l != std::string::npos; l = inner.find('L', l + 1))
            if (l + 1 < inner.size() && inner[l + 1] >= '1' && inner[l + 1] <= '8')
                unreadable("a bracket holds another bracket or an L term, where it can hold only one length");
        if (!app::isblank(inner) && !app::iswholelength(inner)) unreadable(notonelength(inner));
        std::string text = inner;
        // Blank brackets are a length of 0, not a fault.
        const int32_t v = app::isblank(inner) ? 0 : app::texttolength(text);
        i_ = close + 1;
        Quantity q = length(v);
        afterbracket_ = true;
        return q;
    }

    // The words for a bracket that holds no one length; feet, inches and a
    // fraction of an inch are shown as they are written.
    std::string notonelength(const std::string& inner) const {
        std::string words = quoted(app::trimnulls(inner)) + " in brackets is not one length";
        if (!imperial_) return words;
        // 7-3 1/2 or 7'-3 1/2": feet, inches, and a fraction of quarters.
        std::string text = inner;
        // With the marks turned to blanks, 7'-3 1/2" and 7-3 1/2 go through the same steps below.
        for (char& ch : text)
            if (ch == '\'' || ch == '"') ch = ' ';
        const auto dash = text.find('-');
        const auto slash = text.find('/');
        if (dash == std::string::npos || slash == std::string::npos || slash < dash) return words;
        // The last blank before the slash parts the inches from the fraction; without one after
        // the dash no correction is offered.
        const auto blank = text.find_last_of(' ', slash);
        if (blank == std::string::npos || blank < dash) return words;
        const std::string feet = app::trimnulls(text.substr(0, dash)), inches = app::trimnulls(text.substr(dash + 1, blank - dash - 1)),
                          top = app::trimnulls(text.substr(blank + 1, slash - blank - 1)),
                          bottom = app::trimnulls(text.substr(slash + 1));
        // Digits only, and at most four of them, so std::stoi cannot throw and the sums below stay
        // within int.
        for (const std::string* part : {&feet, &inches, &top, &bottom})
            if (part->empty() || part->find_first_not_of("0123456789") != std::string::npos || part->size() > 4) return words;
        const int denominator = std::stoi(bottom), numerator = std::stoi(top), in = std::stoi(inches);
        // The fraction must be a whole number of quarters below one inch: 1/2 and 3/4 pass, 1/8,
        // 1/3 and 5/4 do not. Inches of 12 or more are not corrected either.
        if (denominator == 0 || 4 * numerator % denominator != 0 || numerator >= denominator || in >= 12) return words;
        // For 7-3 1/2 this is 48 * 7 + 4 * 3 + 4 * 1 / 2 = 350 quarter inches.
        const int32_t quarters = 48 * std::stoi(feet) + 4 * in + 4 * numerator / denominator;
        const std::string written = app::trimnulls(app::lengthtotext(quarters));
        std::string back = written;
        // The correction is offered only if it reads back as the same length, so the user is not
        // told to type something that would be refused or changed.
        if (written.empty() || !app::iswholelength(written) || app::texttolength(back) != quarters) return words;
        return words + ": " + lengthwords(quarters) + " is written " + written;
    }

    Quantity number(bool first) {
        const std::size_t from = i_;
        Written w;
        // Tried before the plain number, which would otherwise take the digits and leave the unit
        // mark behind as a stray character.
        if (lengths_ && writtenat(t_, from, imperial_, w)) {
            written.push_back(w);
            i_ = w.to;
            return length(w.length);
        }
        std::size_t j = i_;
        std::string digits;
        while (j < t_.size() && (isnumeral(t_[j]) || (t_[j] == ',' && isthousands(j)))) {
            if (t_[j] != ',') digits += t_[j];
            ++j;
        }
        // The run goes on over letters, so a term that starts with a digit is read whole and a
        // refusal shows the entire word. It stops at X, the times sign.
        std::size_t end = j;
        while (end < t_.size() && (isnumeral(t_[end]) || (isletter(t_[end]) && t_[end] != 'X') || t_[end] == '#')) ++end;
        const std::string run = t_.substr(from, end - from);
        i_ = end;
        if (end > j) {
            // A number with D straight after it is that many bar diameters, as 40D; other letters
            // make a named term.
            if (end == j + 1 && t_[j] == 'D' && digits.find_first_of("0123456789") != std::string::npos &&
                std::count(digits.begin(), digits.end(), '.') <= 1)
                return length(diameters(app::val(digits)));
            return term(run);
        }
        // Refuses a lone point and a number with two points, which the scan above lets through.
        if (digits.find_first_of("0123456789") == std::string::npos || std::count(digits.begin(), digits.end(), '.') > 1)
            unreadable(quoted(run) + " is no length, hook allowance, lap code or multiple of the bar diameter");
        const double v = app::val(digits);
        Quantity q;
        q.value = v;
        q.plain = true;
        if (first && digits.find('.') == std::string::npos) lead = {from, end};
        if (!imperial_ && digits.find('.') != std::string::npos) {
            // Typed alone, a number with a point is metres.
            const double mm = std::round(1000 * v);
            // 1.5 becomes 1500 mm and is noted in pointed if the length field would take it. A
            // number that makes no such length, as 0.0004, stays a plain number.
            if (mm >= 1 && lengthfieldrefusal(static_cast<int32_t>(mm)).empty()) {
                pointed.push_back({from, end});
                if (metres_) return length(mm);
                q.plain = false;  // a factor: never millimetres
            }
        }
        return q;
    }

    // n bar diameters, in imperial lengths rounded up to whole inches.
    double diameters(double n) const {
        double v = n * app::bardiameter(terms_.size);
        if (imperial_) {
            double inches = v / 4;
            // Part of an inch counts as a whole one: 81 quarters are 20.25 inches, rounded up to
            // 21, or 84 quarters. The 0.001 keeps a tiny arithmetic excess from adding an inch.
            inches = inches - app::vbint(inches) > 0.001 ? app::vbint(inches) + 1 : app::vbint(inches);
            v = inches * 4;
        }
        return std::round(v * 10000) / 10000;
    }

    Quantity name() {
        std::size_t end = i_;
        while (end < t_.size() && (isnumeral(t_[end]) || (isletter(t_[end]) && t_[end] != 'X') || t_[end] == '#')) ++end;
        const std::string run = t_.substr(i_, end - i_);
        i_ = end;
        if (run == "PI") {
            Quantity q;
            q.value = 3.14159;
            q.plain = true;
            return q;
        }
        return term(run);
    }

    // A named term: L1 to L8, a hook allowance, a lap code.
    Quantity term(const std::string& run) {
        // A group of terms that is switched off falls through to the refusal at the end, as an
        // unknown word does.
        if (terms_.lterms && run.size() == 2 && run[0] == 'L' && run[1] >= '1' && run[1] <= '8')
            return length(terms_.l[static_cast<std::size_t>(run[1] - '1')]);
        if (terms_.hooks && run == "S90") return length(terms_.s90);
        if (terms_.hooks && run == "S180") return length(terms_.s180);
        if (terms_.hooks && run == "S135") return length(terms_.s135);
        if (run.size() >= 4 && run.size() <= 7 && bending::parselapcode(run))
            return length(bending::laplength(run, terms_.size, terms_.epoxy));
        unreadable(quoted(run) + " is no length, hook allowance, lap code or multiple of the bar diameter");
    }
};

}  // namespace

std::string Reading::kindrefusal() const {
    if (!kindfault.empty()) return kindfault;
    // A plain number passes because it is taken as length units.
    if (whole.plain || whole.islength()) return "";
    // No power of length is left: the words blame the division if one length was divided by
    // another, else they say a number came out, as for the sine of a length.
    if (!whole.odd && whole.halves == 0) return overlength ? overwords : "it gives a number, not a length";
    if (timeslength) return timeswords;
    return overlength ? overwords : "what its lengths make is no length";
}

// The order matters: after a failed reading whole holds no result, so its kind and value are
// looked at only once unread is empty.
bool Reading::gives() const { return unread.empty() && kindrefusal().empty() && valuerefusal(whole.value).empty(); }

// Tests neither kind nor range, so it means something only when gives is true.
int32_t Reading::length() const { return app::clng(whole.value); }

// Why a value is no length of a bar, "" when it is one.
std::string valuerefusal(double value) {
    // Comes first so that the roundings and casts below get a finite value within the limit.
    if (!std::isfinite(value) || std::fabs(value) > longestlength) return "its value is too large to be a length";
    // The sign is judged after rounding: -0.4 rounds to 0 and is reported below as a value of 0,
    // not as a negative length.
    if (app::roundhalfeven(value) < 0)
        return "it gives a negative length, " + lengthwords(static_cast<int32_t>(app::roundhalfeven(value)));
    const int32_t whole = app::clng(value);
    // The value has to survive the rounding of lengths too: a small one that rounds away is
    // refused, with its unrounded size in the words.
    const int32_t rounded = app::roundlength(whole);
    if (rounded <= 0)
        return whole == 0 ? "its value is 0"
                          : "its value, " + std::to_string(whole) + " " +
                                (app::state().core.lengthimperial ? "quarter inches" : "mm") + ", rounds to no length";
    return lengthfieldrefusal(rounded);
}


// Expects t in capitals. Only Unreadable is caught, so an exception of another type passes to the
// caller.
Reading read(const std::string& t, const Formulaterms& terms, bool metres, bool lengths) {
    Reading r;
    Reader reader(t, terms, metres, lengths);
    try {
        r.whole = reader.whole();
    } catch (const Unreadable& u) {
        r.unread = u.words;
    }
    // Copied after a failed reading as well, so the caller still gets the written lengths and
    // flags found before the fault.
    r.written = reader.written;
    r.pointed = reader.pointed;
    r.kindfault = reader.kindfault;
    r.timeslength = reader.timeslength;
    r.overlength = reader.overlength;
    r.anylength = reader.anylength;
    r.leadsproduct = reader.leadsproduct;
    r.lead = reader.lead;
    return r;
}

}  // namespace functioncodes::formulareading
