#pragma once
// Lengths typed as formulas: the grammar of the macro formulas (bracketed
// lengths, hook allowances, "D" multiples, lap codes, arithmetic), or a
// plain sum of lengths such as 23-6+2-4. A formula is evaluated for a bar
// size by running it as a temporary macro line through the function-code
// engine; the macro table is never touched.
//
// Every reader of a formula (a macro line, the pop-up macro, the Length
// Formula Entry, the span question and so a function input cell) goes
// through the macro expansion, which asks formulalengthrefusal first: a
// formula is taken as its writer meant it, or refused with words, never
// read as a few quarter inches in silence.
#include <cstdint>
#include <string>

namespace functioncodes {

// True when the text holds both a "[" and a "]" (in any order), or a "+".
bool isformulatext(const std::string& text);

// What a typed length or formula gives: its length in the job's length
// units, or the words that tell the user why it gives none.
struct Typedlength {
    int32_t length = 0;
    std::string refusal;  // "" when it gives the length
};

// A formula typed for the bar size and grade text. Nothing is shown; the
// caller tells the refusal.
Typedlength formulalength(const std::string& formula, int32_t quantity, const std::string& sizegrade);
// A text typed where a length goes: one length as the length reader takes
// it whole, anything else as a formula.
Typedlength typedlength(const std::string& text, const std::string& sizegrade);

// The formula's length, 0 when it yields nothing (blank, refused or
// failing); nothing is shown.
int32_t evaluatelengthformula(const std::string& formula, int32_t quantity, const std::string& sizegrade);

// Why a formula is not read as written, "" when it is (then the evaluator
// has the last word). What no length is made of is refused: a length
// times a length, or divided by one ([3-0]*[2-0], [10-0]/[2-0]), unless
// the arithmetic brings it back to a length (the square root of
// [5-0]X[5-0]-[4-0]X[4-0]). A length written as a length outside square
// brackets (10-0, 30", 10'6", 5.6 M, 1500 MM) would be read as numbers of
// length units, 10-0*2 as 10 - 0*2 quarter inches: it is refused, the
// words showing the formula with the brackets ([10-0]*2) only where that
// gives the length the text plainly means and is taken typed back; else
// they say how lengths are written. A typed formula's plain numbers are
// refused where they read otherwise than typed alone: in imperial lengths
// a formula of plain numbers only (10*2 would be 20 quarter inches), in
// metric ones a number with a point that stands as a length (a term of a
// sum, or first in a product of plain numbers: metres); a number with a
// point beside a length is a factor (5600*1.5). Brackets that do not pair
// and values side by side are left to the evaluator's words.
// A rewrite is tried for the bar size and grade text given.
std::string formulalengthrefusal(const std::string& formula, bool typed, const std::string& sizegrade = "");

// Why a length cannot stand in a length field, "" when it can: its
// standard text must read back as it, to the inch (from 1,000 ft the six
// characters drop digits, 8333-04 showing as 8333-0).
std::string lengthfieldrefusal(int32_t length);

// A length in words in the job's units: "10 feet 6 1/2 inches", "minus 1
// foot 0 inches", "2400 mm".
std::string lengthwords(int32_t length);

// The formula a text typed where a length goes runs as, one rule for every
// reader: a length alone in brackets (10-0 gives [10-0]), a plain sum of
// lengths with its terms in brackets (S90+48D stays as it is). A plain sum with an empty term (23-6++2-4) sets
// the refusal's reason instead of losing the rest of its text.
std::string typedformula(const std::string& text, std::string& refusal);

// The words for a typed formula refused for a reason.
std::string formularefusedmessage(const std::string& formula, const std::string& reason);

// A plain sum with every term in brackets: 23-6+2-4 gives [23-6]+[2-4];
// the text from the first empty term on is dropped, so a leading "+" gives
// an empty text. A text holding "[" or no "+" comes back as it is.
std::string bracketplainsum(const std::string& formula);

}  // namespace functioncodes
