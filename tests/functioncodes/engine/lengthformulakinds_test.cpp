// Length formulas built at random from lengths, plain numbers, the four
// operations and parentheses, read by the program and reckoned again here
// in exact fractions with what each value is (a plain number, a number, a
// length, a length squared): the program gives the reckoned length, or
// refuses exactly where the reckoning gives no length of a bar.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "app/state/state.h"
#include "functioncodes/engine/lengthformulas.h"
#include "support/apptest.h"

// The bytes allocated in this program: the work of reading a formula that
// copies its text at each step grows with the square of its length.
std::atomic<std::size_t> allocated{0};

// The replacement pair frees what it allocated.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocated += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Big = __int128;

Big gcd(Big a, Big b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const Big r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// An exact value and what it is; halves counts half powers of length.
struct Exact {
    Big n = 0, d = 1;
    int halves = 0;
    bool plain = false;
    // How far the program's value may be from it: each step is kept to
    // five decimals.
    double err = 0;

    double value() const { return static_cast<double>(n) / static_cast<double>(d); }
};

Exact reduced(Exact e) {
    if (e.d < 0) {
        e.n = -e.n;
        e.d = -e.d;
    }
    const Big g = gcd(e.n, e.d);
    if (g > 1) {
        e.n /= g;
        e.d /= g;
    }
    return e;
}

// The reckoning: what the formula is made of, or no length.
struct Reckoning {
    bool nolength = false;
    bool unsure = false;  // near a rounding edge: the value is not compared
};

class Builder {
public:
    explicit Builder(unsigned seed) : random_(seed) {}

    // A formula of about depth levels, its text and its exact value.
    std::string formula(int depth, Exact& e, Reckoning& r) {
        if (depth <= 0 || pick(3) == 0) return atom(e);
        Exact a, b;
        const std::string left = formula(depth - 1, a, r);
        const std::string right = formula(depth - 1, b, r);
        const char op = "+-*/"[pick(4)];
        // A product or quotient binds its operands, a difference its right
        // one: a sum standing there is written in parentheses.
        const bool binds = op == '*' || op == '/';
        const std::string l = binds && !isatomic(left) ? "(" + left + ")" : left;
        const std::string rt = (binds || op == '-') && !isatomic(right) ? "(" + right + ")" : right;
        // Blanks about a "-": 6-3 would be a length written outside brackets.
        std::string text = l + (op == '-' ? std::string(" - ") : std::string(1, op)) + rt;
        e = combine(a, b, op, r);
        if (pick(5) == 0) text = "(" + text + ")";
        return text;
    }

private:
    std::mt19937 random_;

    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    static bool isatomic(const std::string& t) {
        int depth = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '[') {
                i = t.find(']', i);
                continue;
            }
            if (c == '(') ++depth;
            if (c == ')') --depth;
            if (depth == 0 && (c == '+' || c == '-' || c == '*' || c == '/')) return false;
        }
        return true;
    }

    std::string atom(Exact& e) {
        e = Exact{};
        if (pick(2) == 0) {
            const int feet = pick(25), inches = pick(12);
            e.n = 48 * feet + 4 * inches;
            e.halves = 2;
            return "[" + std::to_string(feet) + "-" + std::to_string(inches) + "]";
        }
        const int n = 1 + pick(12);
        e.n = n;
        e.plain = true;
        return std::to_string(n);
    }

    static Exact combine(const Exact& a, const Exact& b, char op, Reckoning& r) {
        Exact e;
        if (op == '+' || op == '-') {
            // Plain numbers beside a length are length units.
            if (!a.plain && !b.plain && a.halves != b.halves) r.nolength = true;
            e.plain = a.plain && b.plain;
            e.halves = a.plain ? b.halves : a.halves;
            e.n = op == '+' ? a.n * b.d + b.n * a.d : a.n * b.d - b.n * a.d;
            e.d = a.d * b.d;
            e.err = a.err + b.err + step;
            return reduced(e);
        }
        // After "*" or "/" a negative value cannot be taken.
        if (b.n < 0) r.nolength = true;
        if (op == '*') {
            e.n = a.n * b.n;
            e.d = a.d * b.d;
            if (a.plain && b.plain) e.plain = true;
            else if (a.plain) e = withkind(e, b.halves == 0, b.halves);
            else if (b.plain) e = withkind(e, a.halves == 0, a.halves);
            else e.halves = a.halves + b.halves;
            e.err = std::fabs(a.value()) * b.err + std::fabs(b.value()) * a.err + a.err * b.err + step;
            return reduced(e);
        }
        if (b.n == 0) {
            r.nolength = true;
            e.d = 1;
            return e;
        }
        e.n = a.n * b.d;
        e.d = a.d * b.n;
        if (b.plain) e = withkind(e, a.plain, a.halves);
        else if (a.plain) e = withkind(e, b.halves == 0, -b.halves);
        else e.halves = a.halves - b.halves;
        const double below = std::fabs(b.value()) - b.err;
        if (below <= 0) r.unsure = true;
        e = reduced(e);
        e.err = below <= 0 ? 1e9 : (a.err + std::fabs(e.value()) * b.err) / below + step;
        return e;
    }

    static constexpr double step = 0.000005;

    static Exact withkind(Exact e, bool plain, int halves) {
        e.plain = plain;
        e.halves = plain ? 0 : halves;
        return e;
    }
};

class LengthFormulaKinds : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.lengthmetric = false;
    }
};

TEST_F(LengthFormulaKinds, RandomFormulasGiveTheirReckonedLengthOrAreRefusedWhereItGivesNone) {
    Builder builder(2291);
    int compared = 0, refusals = 0, lengths = 0;
    for (int i = 0; i < 4000; ++i) {
        Exact e;
        Reckoning r;
        const std::string text = builder.formula(1 + i % 4, e, r);
        SCOPED_TRACE(text);
        const double v = e.value();
        const bool plain = e.plain;
        // A stored formula: plain numbers alone are length units. Typed,
        // they would be refused (10*2 is not 20 quarter inches).
        bool nolength = r.nolength || (!plain && e.halves != 2);
        const double nearhalf = std::fabs(std::fabs(v - std::floor(v)) - 0.5);
        if (!nolength && std::fabs(v) < 1e9) {
            const auto whole = static_cast<int32_t>(std::llround(v));
            nolength = whole <= 0 || !functioncodes::lengthfieldrefusal(whole).empty();
        }
        if (r.unsure || nearhalf <= e.err || std::fabs(v) > 1e9) continue;
        ++compared;
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(typed ? "typed" : "stored");
            const functioncodes::Typedlength got = functioncodes::readlengthformula(text, {}, typed);
            const bool refusedhere = nolength || (typed && plain);
            if (refusedhere) {
                EXPECT_EQ(got.length, 0);
                EXPECT_NE(got.refusal, "") << "taken as " << got.length << ", reckoned " << v;
                refusals += typed ? 0 : 1;
            } else {
                EXPECT_EQ(got.refusal, "") << "reckoned " << v;
                EXPECT_EQ(got.length, std::llround(v));
                lengths += typed ? 0 : 1;
            }
        }
    }
    // The formulas try both sides.
    EXPECT_GT(compared, 3000);
    EXPECT_GT(refusals, 300);
    EXPECT_GT(lengths, 300);
}

// A sum typed 100,000 characters long is read with work in proportion to
// its length: four times the length, not sixteen times the work.
TEST_F(LengthFormulaKinds, ALongSumIsReadInWorkInProportionToItsLength) {
    auto sum = [](std::size_t size) {
        std::string text = "1-0";
        while (text.size() < size) text += "+0-001";
        return text;
    };
    auto work = [](const std::string& text, int32_t& length) {
        const std::size_t before = allocated;
        const functioncodes::Typedlength got = functioncodes::formulalength(text, 1, "#5");
        EXPECT_EQ(got.refusal, "");
        length = got.length;
        return allocated - before;
    };
    const std::string quarter = sum(25000), whole = sum(100000);
    int32_t quarterlength = 0, wholelength = 0;
    const std::size_t quarterwork = work(quarter, quarterlength), wholework = work(whole, wholelength);
    // 1-0 and a quarter inch for every "+0-001".
    EXPECT_EQ(wholelength, 48 + static_cast<int32_t>((whole.size() - 3) / 6));
    EXPECT_EQ(quarterlength, 48 + static_cast<int32_t>((quarter.size() - 3) / 6));
    EXPECT_LT(wholework, 6 * quarterwork) << quarterwork << " bytes for 25,000 characters";
    EXPECT_LT(wholework, 200 * whole.size());
}

// Refused, such a formula is shown by its beginning and end, not as a box
// of a whole page; a short one whole.
TEST_F(LengthFormulaKinds, ALongFormulaRefusedIsShownByItsEnds) {
    std::string text = "1-0";
    while (text.size() < 100000) text += "+0-001";
    text += "*[2-0]";
    const std::string message = functioncodes::formularefusedmessage(text, "why");
    EXPECT_LT(message.size(), 400u) << message.substr(0, 400);
    EXPECT_EQ(message.rfind("The length formula 1-0+0-001", 0), 0u) << message;
    EXPECT_NE(message.find("(" + std::to_string(text.size()) + " characters in all)"), std::string::npos) << message;
    EXPECT_NE(message.find("0-001*[2-0] gives no length: why."), std::string::npos) << message;
    EXPECT_EQ(functioncodes::formularefusedmessage("[2-0]*[2-0]", "why"),
              "The length formula [2-0]*[2-0] gives no length: why.");
}

}  // namespace
