#pragma once
// The formula evaluator of custom shapes, bracketed sequence formulas, macro
// arithmetic and quantities typed as arithmetic, with the trigonometric and
// distance helpers the bend geometry shares.
//
// The evaluator rewrites text instead of building a tree: it finds the next
// operation, computes it in double precision, writes the result back in
// place of the operation and its operands, and starts again until one number
// is left. Groups go innermost first, then functions (all square roots,
// then inverse functions, then sine, cosine, tangent), then X and / left to
// right, then + and -, then ">" (the larger of two values). Operator results
// are written with five decimals, so each one is rounded before the next
// step uses it; the stored formulas of the shape master rely on exactly
// this arithmetic.
//
// Dimension letters A B C D E F G J O H K R stand for slots 1 to 12 of the
// dimension vector; numbers in a formula are in the dimensions' unit. The
// evaluator never fails: an operation it cannot compute disappears from the
// text, stray characters end the operand before them and are carried along,
// and the value is the number left at the front of the text.
#include <cstdint>
#include <string>

#include "bending/dimensions/dimletters.h"

namespace bending {

// The value of a formula over the twelve dimensions (slots 1 to 12).
// Groups nested deeper than maxformuladepth are not evaluated: the value
// is 0.
double evalshapeformula(const std::string& formula, const Dimvalues& dims);
constexpr int maxformuladepth = 100;

// What the evaluator could not read as arithmetic: the first place where
// it passed something over (the rules above) or read it other than an
// arithmetic would, so that its value is not the formula's.
struct Formulaunread {
    enum Kind {
        None,
        Unclosed,        // a "(" without its ")"
        Unopened,        // a ")" without its "("
        Misplaced,       // text stands where an operator belongs
        Missingnumber,   // text stands where a number belongs; blank: the formula ends there
        Unknown,         // text is a term the evaluator has no value for
        Signafter,       // a negative number after the operator text (X, / or >)
        Negativeargument,  // the function text of a negative number
        Divisionbyzero,
        Toolarge,        // an operation's value is no finite number
        Sidebyside,      // two values apart only by blanks or a comma: no operator joins them
        Toodeep,         // groups nested deeper than maxformuladepth: not evaluated, the value 0
    };
    Kind kind = None;
    std::string text;
};
// The same value, telling in unread what could not be read (None when the
// whole formula was). Without dimensions the dimension letters are terms
// it has no value for.
double evalshapeformula(const std::string& formula, const Dimvalues& dims, Formulaunread& unread,
                        bool dimensions = true);

// True when the text is arithmetic on plain numbers (an operator or a
// function name, and only digits once those and points are removed).
bool isnumberformula(const std::string& text);

// A quantity typed as arithmetic: evaluated with zero dimensions, settings
// line 466 added when it divides, rounded up to a whole quantity; 0 for a
// value of 0 or less, and 0 with the alert sound from 100000 on.
int32_t evalformulainput(const std::string& text);

// Inverse sine and cosine in radians. Arguments of 1 or more give pi/2 and
// 0; those of -1 or less are clamped to -pi/2 and pi.
double arcsine(double x);
double arccosine(double x);

double distance(double x1, double y1, double x2, double y2);
double distance3d(double x1, double y1, double z1, double x2, double y2, double z2);

// The steps of the evaluator, open for the code that shares them.
// A formula without parentheses, evaluated to its result text.
std::string evalflatformula(const std::string& text, const Dimvalues& dims);
// Characters first to last (1-based) of a text without parentheses or
// functions: letters, PI, X, /, +, - and > evaluated.
double evalformulaterms(const Dimvalues& dims, const std::string& text, int first, int last);
// Rewrites the text around the operator or function name that starts at
// position q (1-based): the operation and its operands become its result.
void applyformulaop(std::string& text, int q, const std::string& name);
// "0" for zero; otherwise twelve decimals with the trailing zeros removed
// ("48.", "0.5", "-2.25").
std::string formulanumbertext(double x);
// An operator's result as the evaluator carries it on: five decimals, a
// half going away from zero; NaN for a value that is no finite number.
double formulastep(double value);

}  // namespace bending
