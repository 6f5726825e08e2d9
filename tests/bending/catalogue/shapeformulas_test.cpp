// The shape-formula evaluator: precedence (groups, functions, X and / left
// to right, + and -, then >), five-decimal operator results against
// twelve-decimal function results, the number texts written back, the
// typed-quantity front end, and termination on unbalanced or stray input
// (a stray ")" or letter ends with the number at the front, never a hang).
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "bending/catalogue/shapeformulas.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using bending::Dimvalues;
using bending::evalshapeformula;

// A = 48, B = 24, C = 12, the rest 0.
Dimvalues sample() {
    Dimvalues d{};
    d[1] = 48;
    d[2] = 24;
    d[3] = 12;
    return d;
}

struct Case {
    const char* formula;
    double value;
};

TEST(ShapeFormulas, WorkedCases) {
    const Case cases[] = {
        {"A+B+C+D+E+F+G", 84},
        {"2*A", 96},
        {"2XA", 96},
        {"2 x a", 96},
        {"(A+B)/2", 36},
        {"((A+B)/2)X2", 72},
        {"A-BXC", -240},
        {"A-B-C", 12},
        {"A/B/C", 0.16667},
        {"A-(B-C)", 36},
        {"10/3", 3.33333},
        {"1/3X3", 0.99999},
        {"A*PI/4", 37.69908},
        {"SQRT(A)", 6.928203230276},
        {"SQRT(A)+SQRT(B)", 11.82718},
        {"2XSQRT(4)", 4},
        {"ARCTAN(1)", 0.785398163397},
        {"ARCSIN(1)", 1.570796326795},
        {"ARCCOS(1)", 0},
        {"COS(0)", 1},
        {"A>B", 48},
        {"B>A", 48},
        {"A+B>C", 72},
        {"A>B+C", 48},
        {"10/0", 0},
        {"3-5", -2},
        {"-3-5", -8},
        {"3+-5", -2},
        {"(0-2)X3", -6},
        {"", 0},
        {"1,000+1", 1001},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(evalshapeformula(c.formula, sample()), c.value) << c.formula;
}

TEST(ShapeFormulas, NegativeDimensionsAndTheOpenSignReading) {
    Dimvalues d = sample();
    d[2] = -24;
    EXPECT_DOUBLE_EQ(evalshapeformula("A-B", d), 72);  // "--" reads as "+"
    // A negative group after X leaves a right operand of 0 and the "-2"
    // behind, which is then subtracted.
    EXPECT_DOUBLE_EQ(evalshapeformula("3X(0-2)", sample()), -2);
    EXPECT_DOUBLE_EQ(evalshapeformula("1+SQRT(0-4)", sample()), -3);
    // Text in front of a function name stays: only the name and its
    // argument are replaced.
    EXPECT_DOUBLE_EQ(evalshapeformula("-SQRT(4)", sample()), -2);
}

// Unbalanced parentheses and stray characters: the evaluation ends, with
// the number standing at the front of the text.
TEST(ShapeFormulas, StrayCharactersEndTheEvaluation) {
    const Case cases[] = {
        {"(A+B))-C", 72},   // stray ")" left in front of the "-"
        {"2N-3", 2},        // stray letter before the "-"
        {"2N-3-4", 2},
        {"C>A-B-C", 12},    // a negative after ">" has no left operand
        {"(A+B", 72},       // an unclosed "(" is an empty group: "0A+B"
        {"A+B)", 72},
        {"N", 0},
        {"SQRT", 0},
        {"1+ARCXYZ5", 1},   // "ARC" that names no function disappears
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(evalshapeformula(c.formula, sample()), c.value) << c.formula;
}

// Asked, the evaluator tells the first thing it passed over or read other
// than an arithmetic would, and its value stays what it always was.
TEST(ShapeFormulas, WhatTheEvaluatorCannotReadIsTold) {
    using Unread = bending::Formulaunread;
    const struct {
        const char* formula;
        Unread::Kind kind;
        const char* text;
    } cases[] = {
        {"A+B+C+D+E+F+G", Unread::None, ""},
        {"((A+B)/2)X2", Unread::None, ""},
        {"A*PI/4", Unread::None, ""},
        {"2XSQRT(4)", Unread::None, ""},
        {"-SQRT(4)", Unread::None, ""},
        {"3+-5", Unread::None, ""},      // comes to 3+0-5
        {"(0-2)X3", Unread::None, ""},   // a sign at the front is the number's
        {"1,000+1", Unread::None, ""},   // a comma grouping thousands
        {"A + B , ", Unread::None, ""},  // blanks and commas beside operators
        {"480 240", Unread::Sidebyside, "240"},
        {"480, 240", Unread::Sidebyside, "240"},
        {"480,24", Unread::Sidebyside, "24"},
        {"12,5+1", Unread::Sidebyside, "5"},
        {"1 , 2.5", Unread::Sidebyside, "2.5"},
        {"", Unread::Missingnumber, ""},
        {"A*", Unread::Missingnumber, ""},
        {"//", Unread::Missingnumber, "/"},
        {"A-+B", Unread::Missingnumber, "+"},
        {"()", Unread::Missingnumber, ")"},
        {"10/0", Unread::Divisionbyzero, ""},
        {"3X(0-2)", Unread::Signafter, "*"},
        {"A/(0-2)", Unread::Signafter, "/"},
        {"C>0-A", Unread::Signafter, ">"},
        {"1+SQRT(0-4)", Unread::Negativeargument, "SQRT"},
        {"COS(0-1)", Unread::Negativeargument, "COS"},
        {"(A+B", Unread::Unclosed, ""},
        {"(A+B))-C", Unread::Unopened, ""},
        {"A+B)", Unread::Unopened, ""},
        {"2(3)", Unread::Misplaced, "("},
        {"(2)3", Unread::Misplaced, "3"},
        {"2PI", Unread::Misplaced, "P"},
        {"AB", Unread::Misplaced, "B"},
        {"2SIN(1)", Unread::Misplaced, "S"},
        {"2N-3", Unread::Unknown, "2N"},
        {"1.2.3", Unread::Unknown, "1.2.3"},
        {"1+ARCXYZ5", Unread::Unknown, "ARCXYZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        Unread unread;
        const double value = evalshapeformula(c.formula, sample(), unread);
        EXPECT_EQ(unread.kind, c.kind);
        EXPECT_EQ(unread.text, c.text);
        EXPECT_DOUBLE_EQ(value, evalshapeformula(c.formula, sample()));
    }
    // Without dimensions a dimension letter is a term with no value.
    Unread unread;
    EXPECT_DOUBLE_EQ(evalshapeformula("48+A", Dimvalues{}, unread, false), 48);
    EXPECT_EQ(unread.kind, Unread::Unknown);
    EXPECT_EQ(unread.text, "A");
}

TEST(ShapeFormulas, NumberTexts) {
    EXPECT_EQ(bending::formulanumbertext(0), "0");
    EXPECT_EQ(bending::formulanumbertext(48), "48.");
    EXPECT_EQ(bending::formulanumbertext(0.5), "0.5");
    EXPECT_EQ(bending::formulanumbertext(-2.25), "-2.25");
    EXPECT_EQ(bending::formulanumbertext(2.0 / 3.0), "0.666666666667");

    // Operator results: five decimals, halves away from zero, no leading
    // or trailing zeros; the rest of the text is kept around the result.
    struct Op {
        const char* text;
        int q;
        const char* name;
        const char* result;
    } ops[] = {
        {"12X4", 3, "X", "48."},
        {"1/2", 2, "/", ".5"},
        {"2/3", 2, "/", ".66667"},
        {"1-1.5", 2, "-", "-.5"},
        {"1-1", 2, "-", "."},
        {"0.000005+0", 9, "+", ".00001"},
        {"9+1X7", 2, "+", "10.X7"},
        {"2X3+4", 2, "X", "6.+4"},
        {"1+SQRT9+1", 3, "SQRT", "1+3.+1"},
    };
    for (const auto& op : ops) {
        std::string text = op.text;
        bending::applyformulaop(text, op.q, op.name);
        EXPECT_EQ(text, op.result) << op.text;
    }
}

TEST(ShapeFormulas, NumberFormulaTest) {
    const std::pair<const char*, bool> cases[] = {
        {"12X4", true}, {"120/12", true}, {" 5+5 ", true}, {"SQRT9", true}, {"12", false},
        {"A+1", false}, {"PIX2", false}, {"ARCSIN1", false}, {"+", false}, {"", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(bending::isnumberformula(text), expected) << text;
}

TEST(ShapeFormulas, TrigonometryAndDistances) {
    const double halfpi = 2 * std::atan(1.0);
    EXPECT_DOUBLE_EQ(bending::arcsine(1), halfpi);
    EXPECT_DOUBLE_EQ(bending::arcsine(2), halfpi);
    EXPECT_DOUBLE_EQ(bending::arcsine(0.5), std::asin(0.5));
    EXPECT_DOUBLE_EQ(bending::arcsine(-1), -halfpi);
    EXPECT_DOUBLE_EQ(bending::arccosine(1), 0);
    EXPECT_DOUBLE_EQ(bending::arccosine(0), halfpi);
    EXPECT_DOUBLE_EQ(bending::arccosine(0.5), std::acos(0.5));
    EXPECT_DOUBLE_EQ(bending::arccosine(-1), 2 * halfpi);
    EXPECT_DOUBLE_EQ(bending::distance(1, 1, 4, 5), 5);
    EXPECT_DOUBLE_EQ(bending::distance3d(0, 0, 0, 2, 3, 6), 7);
}

class FormulaInput : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"C"};
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/music~16.wav", "RIFF");
    }
};

TEST_F(FormulaInput, QuantitiesRoundUp) {
    EXPECT_EQ(bending::evalformulainput("120/12"), 10);
    EXPECT_EQ(bending::evalformulainput("100/3"), 34);
    EXPECT_EQ(bending::evalformulainput("2-5"), 0);
    EXPECT_EQ(bending::evalformulainput("10/0"), 0);
    EXPECT_TRUE(ui.sounds().empty());

    app::state().settings.divisionaddend = 0.5;
    EXPECT_EQ(bending::evalformulainput("9/2"), 5);    // 4.5 + 0.5 is whole
    EXPECT_EQ(bending::evalformulainput("8/2"), 5);    // 4 + 0.5 goes up
    EXPECT_EQ(bending::evalformulainput("2X4"), 8);    // no division, no addend
}

TEST_F(FormulaInput, HugeQuantitySoundsTheAlert) {
    EXPECT_EQ(bending::evalformulainput("99999.5"), 0);
    EXPECT_EQ(ui.sounds().size(), 1u);
    EXPECT_EQ(bending::evalformulainput("99998+1"), 99999);
    EXPECT_EQ(ui.sounds().size(), 1u);
}

}  // namespace
