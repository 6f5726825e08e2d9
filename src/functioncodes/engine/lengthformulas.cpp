#include "functioncodes/engine/lengthformulas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/lengths.h"
#include "bending/catalogue/lapcodes.h"
#include "bending/catalogue/shapeformulas.h"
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

// What a part of a formula is: a number, a length, a length times a
// length (an area) and so on, counted in half powers of length so that a
// square root halves it. A plain number is free: a factor beside a length,
// a length in length units where it is a term beside lengths.
struct Measure {
    int halves = 0;  // 0 a number, 2 a length, 4 an area
    bool free = false;
    bool unknown = false;  // not read here: the evaluator has the last word
};

// One piece of a formula outside brackets.
struct Piece {
    enum Kind { Value, Open, Close, Op, Function } kind = Value;
    char op = 0;
    Measure measure;
    std::size_t from = 0, to = 0;
    bool plain = false, pointed = false;  // a plain number, with a point
};

const char* const functions[] = {"ARCSIN", "ARCTAN", "SQRT", "SIN", "COS", "TAN"};

bool isfunctionname(const std::string& name) {
    for (const char* f : functions)
        if (name == f) return true;
    return false;
}

// What the name of a term is: L1 to L8, the hooks and lap codes are
// lengths, PI a free number; others are not read here.
Measure namemeasure(const std::string& name) {
    Measure m;
    const bool lterm = name.size() == 2 && name[0] == 'L' && name[1] >= '1' && name[1] <= '8';
    if (lterm || name == "S90" || name == "S180" || name == "S135" || bending::parselapcode(name))
        m.halves = 2;
    else if (name == "PI")
        m.free = true;
    else
        m.unknown = true;
    return m;
}

Measure lengthmeasure() {
    Measure m;
    m.halves = 2;
    return m;
}

// Reads the measures of a formula's pieces as the evaluator reads its
// arithmetic, noting what no length is made of and how each plain number
// stands: alone as a term of a sum, or first of a product of plain numbers.
class Measurer {
public:
    explicit Measurer(const std::vector<Piece>& pieces) : alone(pieces.size()), leads(pieces.size()), p_(pieces) {}

    Measure whole() {
        Measure m = sum();
        if (at_ != p_.size()) m.unknown = true;
        return m;
    }
    bool lengthtimeslength = false, lengthoverlength = false, mismatch = false, involveslength = false;
    // Per piece: a plain number standing as a term of a sum by itself, or
    // first in a product of plain numbers.
    std::vector<bool> alone, leads;

private:
    const std::vector<Piece>& p_;
    std::size_t at_ = 0;
    int depth_ = 0;

    bool isop(char op) const { return at_ < p_.size() && p_[at_].kind == Piece::Op && p_[at_].op == op; }

    Measure sum() {
        Measure m = product();
        while (isop('+') || isop('-')) {
            ++at_;
            const Measure b = product();
            if (m.unknown || b.unknown) {
                m.unknown = true;
            } else if (m.free) {
                m = b;
            } else if (!b.free && b.halves != m.halves) {
                mismatch = true;
            }
        }
        return m;
    }

    Measure product() {
        const std::size_t first = at_;
        std::vector<std::size_t> factors;
        bool allplain = true;
        auto factor = [&] {
            const std::size_t here = at_;
            const Measure f = unary();
            if (at_ == here + 1 && p_[here].kind == Piece::Value && p_[here].plain)
                factors.push_back(here);
            else
                allplain = false;
            return f;
        };
        Measure m = factor();
        while (isop('*') || isop('/')) {
            const bool divide = p_[at_].op == '/';
            ++at_;
            const Measure b = factor();
            if (m.unknown || b.unknown) {
                m.unknown = true;
                continue;
            }
            if (m.halves != 0 && b.halves != 0 && !m.free && !b.free) (divide ? lengthoverlength : lengthtimeslength) = true;
            if (b.free) continue;
            if (m.free) {
                m.halves = divide ? -b.halves : b.halves;
                m.free = m.halves == 0;
                continue;
            }
            m.halves += divide ? -b.halves : b.halves;
        }
        if (allplain && factors.size() == 1 && factors.front() == first) alone[first] = true;
        if (allplain && factors.size() > 1 && factors.front() == first) leads[first] = true;
        return m;
    }

    Measure unary() {
        // A sign stands first, or first in parentheses; after an operator
        // (23-6++2-4) it is the evaluator's to tell.
        if ((isop('-') || isop('+')) && at_ > 0 && p_[at_ - 1].kind != Piece::Open) {
            Measure unknown;
            unknown.unknown = true;
            ++at_;
            return unknown;
        }
        if (isop('-') || isop('+')) {
            ++at_;
            return unary();
        }
        return primary();
    }

    Measure primary() {
        Measure unknown;
        unknown.unknown = true;
        if (at_ >= p_.size() || depth_ >= bending::maxformuladepth) return unknown;
        struct Deeper {
            int& depth;
            explicit Deeper(int& d) : depth(++d) {}
            ~Deeper() { --depth; }
        } deeper(depth_);
        const Piece& piece = p_[at_];
        Measure m = unknown;
        if (piece.kind == Piece::Value) {
            ++at_;
            m = piece.measure;
            if (!m.free && !m.unknown && m.halves != 0) involveslength = true;
        } else if (piece.kind == Piece::Open || piece.kind == Piece::Function) {
            const bool root = piece.kind == Piece::Function && piece.op == 'Q';
            const bool function = piece.kind == Piece::Function;
            ++at_;
            if (function) {
                if (at_ >= p_.size() || p_[at_].kind != Piece::Open) return unknown;
                ++at_;
            }
            m = sum();
            if (at_ >= p_.size() || p_[at_].kind != Piece::Close) return unknown;
            ++at_;
            if (root && !m.free && !m.unknown) {
                m.halves /= 2;
            } else if (function && !m.unknown) {
                m = Measure();
                m.free = true;
            }
        }
        return m;
    }
};

// An example of how lengths are written in a formula, in the job's units.
std::string bracketexamples(bool imperial) {
    return imperial ? "[23-6]+[2-4] or [10-0]*2" : "[5.6]+[150] or [5600]*1.5";
}

std::string unitsword(bool imperial) { return imperial ? "quarter inches" : "millimetres"; }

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

namespace {

// Why what the formula's lengths make is no length, "" when it is one (or
// the arithmetic is the evaluator's to tell).
std::string measurerefusal(const Measurer& m, const Measure& whole) {
    if (whole.unknown) return "";
    const char* const times = "a length times a length is no length: a length is multiplied only by a number, as [10-0]*2";
    const char* const over =
        "a length divided by a length is a number, not a length: a length is divided only by a number, as [10-0]/2";
    if (m.mismatch) return m.lengthtimeslength ? times : m.lengthoverlength ? over : "it adds a length to what is no length";
    if (!whole.free && whole.halves == 2) return "";
    if (whole.free && !m.involveslength) return "";
    if (whole.free || whole.halves == 0) return m.lengthoverlength ? over : "it gives a number, not a length";
    if (m.lengthtimeslength) return times;
    return m.lengthoverlength ? over : "what its lengths make is no length";
}

// The formula with the pieces marked written in square brackets.
std::string bracketed(const std::string& t, const std::vector<Piece>& pieces, const std::vector<bool>& mark,
                      const std::vector<Written>& written) {
    std::string result;
    std::size_t from = 0, w = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const bool iswritten = w < written.size() && written[w].from == p.from;
        if (!iswritten && !mark[i]) continue;
        result += t.substr(from, p.from - from) + (iswritten ? written[w++].bracketed : "[" + t.substr(p.from, p.to - p.from) + "]");
        from = p.to;
    }
    return app::trimnulls(result + t.substr(from));
}

// True when a rewrite offered, typed back, is taken as a length.
bool takenback(const std::string& rewrite, const std::string& sizegrade) {
    static int depth = 0;
    if (depth > 0) return true;
    ++depth;
    bool taken = false;
    platform::skipfailure([&] { taken = formulalength(rewrite, 1, sizegrade).refusal.empty(); });
    --depth;
    return taken;
}

}  // namespace

std::string formulalengthrefusal(const std::string& formula, bool typed, const std::string& sizegrade) {
    const std::string t = app::uppercase(formula);
    const bool imperial = app::state().core.lengthimperial;
    std::vector<Written> written;
    std::vector<Piece> pieces;
    auto add = [&](Piece::Kind kind, std::size_t from, std::size_t to, Measure m = Measure(), char op = 0) {
        Piece p;
        p.kind = kind;
        p.from = from;
        p.to = to;
        p.measure = m;
        p.op = op;
        pieces.push_back(p);
    };
    Measure unknown;
    unknown.unknown = true;
    for (std::size_t i = 0; i < t.size();) {
        const char c = t[i];
        if (c == '[') {
            // A bracket holds one length; brackets that do not pair are the
            // evaluator's to tell.
            const auto close = t.find(']', i + 1);
            const auto open = t.find('[', i + 1);
            if (close == std::string::npos || open < close) return "";
            // So does one that holds no one length ([L2-L2], [10-0*2]).
            const std::string inner = t.substr(i + 1, close - i - 1);
            if (!app::isblank(inner) && !app::iswholelength(inner)) return "";
            add(Piece::Value, i, close + 1, lengthmeasure());
            i = close + 1;
        } else if (c == ']') {
            return "";
        } else if (isletter(c) && c != 'X') {
            // A name (L1, S90, AT13, SQRT): its digits are no number.
            std::size_t j = i;
            while (j < t.size() && ((isletter(t[j]) && t[j] != 'X') || isnumeral(t[j]))) ++j;
            const std::string name = t.substr(i, j - i);
            if (isfunctionname(name))
                add(Piece::Function, i, j, Measure(), name == "SQRT" ? 'Q' : 'F');
            else
                add(Piece::Value, i, j, namemeasure(name));
            i = j;
        } else if (isnumeral(c)) {
            Written w;
            if (writtenat(t, i, imperial, w)) {
                if (valuebeside(t, w.to, 1) || (w.from > 0 && valuebeside(t, w.from - 1, -1))) return "";
                written.push_back(w);
                add(Piece::Value, w.from, w.to, lengthmeasure());
                i = w.to;
                continue;
            }
            const std::size_t j = numberend(t, i);
            if (j < t.size() && t[j] == 'D') {
                // A multiple of the bar diameter.
                add(Piece::Value, i, j + 1, lengthmeasure());
                i = j + 1;
                continue;
            }
            Measure m;
            m.free = true;
            add(Piece::Value, i, j, m);
            pieces.back().plain = true;
            pieces.back().pointed = t.substr(i, j - i).find('.') != std::string::npos;
            i = j;
        } else {
            if (c == '+' || c == '-' || c == '*' || c == '/' || c == 'X')
                add(Piece::Op, i, i + 1, Measure(), c == 'X' ? '*' : c);
            else if (c == '(')
                add(Piece::Open, i, i + 1);
            else if (c == ')')
                add(Piece::Close, i, i + 1);
            else if (c != ' ')
                add(Piece::Value, i, i + 1, unknown);
            ++i;
        }
    }
    Measurer measurer(pieces);
    const Measure whole = measurer.whole();
    const std::string why = measurerefusal(measurer, whole);
    const std::vector<bool> none(pieces.size(), false);
    if (!written.empty()) {
        // Offered only where the brackets give the length it plainly means.
        const Written& first = written.front();
        const std::string said = "\"" + app::trimnulls(t.substr(first.from, first.to - first.from)) +
                                 "\" is a length written outside square brackets, where a formula reads plain "
                                 "numbers as " + unitsword(imperial) + ": write each length in square brackets";
        const std::string rewrite = bracketed(t, pieces, none, written);
        if (why.empty() && !whole.unknown && takenback(rewrite, sizegrade)) return said + ", as " + rewrite;
        return said + ", and multiply or divide it only by numbers, as in " + bracketexamples(imperial);
    }
    if (!why.empty()) return why;
    if (whole.unknown) return "";
    std::vector<bool> metres(pieces.size(), false);
    bool wholenumber = false, anymetres = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].plain) continue;
        wholenumber = wholenumber || !pieces[i].pointed;
        // A number with a point stands as metres as a term of a sum, or
        // written first in a product of plain numbers (5.6*2); as a
        // factor beside a length (5600*1.5) it is a factor.
        metres[i] = !imperial && pieces[i].pointed && (measurer.alone[i] || measurer.leads[i]);
        anymetres = anymetres || metres[i];
    }
    if (anymetres) {
        std::size_t at = 0;
        while (!metres[at]) ++at;
        const std::string said = "\"" + t.substr(pieces[at].from, pieces[at].to - pieces[at].from) +
                                 "\" is metres written outside square brackets, where a formula reads plain numbers "
                                 "as millimetres: write each length in square brackets";
        const std::string rewrite = bracketed(t, pieces, metres, written);
        if (takenback(rewrite, sizegrade)) return said + ", as " + rewrite;
        return said + ", as in " + bracketexamples(imperial);
    }
    if (!typed || !whole.free || measurer.involveslength || (!imperial && wholenumber)) return "";
    // Typed alone, 10 is 10 feet; here it would be quarter inches.
    const std::string said = imperial ? "it holds no length in square brackets, and a formula reads plain numbers as "
                                        "quarter inches: write each length in square brackets"
                                      : "it holds no length: write each length in square brackets";
    if (imperial && !pieces.empty() && pieces.front().plain && !pieces.front().pointed && measurer.leads[0] &&
        t.find('(') == std::string::npos) {
        std::vector<bool> mark(pieces.size(), false);
        mark[0] = true;
        const std::string rewrite = bracketed(t, pieces, mark, written);
        if (takenback(rewrite, sizegrade)) return said + ", as " + rewrite;
    }
    return said + ", as in " + bracketexamples(imperial);
}

std::string lengthwords(int32_t length) {
    if (!app::state().core.lengthimperial) return std::to_string(length) + " mm";
    const std::string sign = length < 0 ? "minus " : "";
    const int64_t quarters = std::llabs(static_cast<int64_t>(length));
    static const char* const parts[] = {"", " 1/4", " 1/2", " 3/4"};
    const int64_t feet = quarters / 48, inches = quarters % 48 / 4;
    return sign + std::to_string(feet) + (feet == 1 ? " foot " : " feet ") + std::to_string(inches) +
           parts[quarters % 4] + (inches == 1 && quarters % 4 == 0 ? " inch" : " inches");
}

std::string lengthfieldrefusal(int32_t length) {
    const bool imperial = app::state().core.lengthimperial;
    std::string text = app::trimnulls(app::lengthtotext(length));
    int32_t back = 0;
    platform::skipfailure([&] { back = app::texttolength(text); });
    // From 100 ft the field shows whole inches: that much it always drops.
    if (std::llabs(static_cast<int64_t>(back) - length) < (imperial ? 4 : 1)) return "";
    return "its length, " + lengthwords(length) + ", is more than a length field can show";
}

std::string formularefusedmessage(const std::string& formula, const std::string& reason) {
    return "The length formula " + app::trimnulls(formula) + " gives no length: " + reason + ".";
}

std::string typedformula(const std::string& text, std::string& refusal) {
    refusal.clear();
    if (!isformulatext(text) && app::iswholelength(text)) return "[" + app::trimnulls(text) + "]";
    const std::string formula = bracketplainsum(text);
    if (formula == text) return text;
    // A plain sum with an empty term ("23-6++2-4", "+5-0", "23-6+") would
    // lose the rest of its text.
    if (text.front() == '+' || text.back() == '+' || text.find("++") != std::string::npos) {
        refusal = "a \"+\" stands where a length belongs";
        return formula;
    }
    // A sum of lengths alone; one with hooks or diameters (S90+48D) is a
    // formula as it stands.
    for (std::size_t from = 0; from <= text.size();) {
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
