#pragma once
// Lengths typed as formulas: the grammar of the macro formulas (bracketed
// lengths, hook allowances, "D" multiples, lap codes, arithmetic), or a
// plain sum of lengths such as 23-6+2-4. A formula is evaluated for a bar
// size by running it as a temporary macro line through the function-code
// engine; the macro table is never touched.
//
// Every reader of a formula (a macro line, the pop-up macro, the Length
// Formula Entry, the span question and so a function input cell) goes
// through the macro expansion, which reads it with readlengthformula: a
// formula is taken as its writer meant it, or refused with words, never
// read as a few quarter inches in silence.
#include <array>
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

// What a formula's terms stand for: a macro line's lengths L1 to L8, the
// hook allowances S90, S180 and S135 (names unknown without them), and the
// bar size and coating its lap codes and "D" multiples are read for.
struct Formulaterms {
    std::array<int32_t, 8> l{};
    bool lterms = true;
    bool hooks = false;
    int32_t s90 = 0, s180 = 0, s135 = 0;
    int16_t size = 0;
    bool epoxy = false;
};

// The one reading of a length formula: its arithmetic is worked out with
// each value carrying what it is (a plain number, a number, a length, a
// length squared), so that what no length is made of is found by the
// arithmetic itself: a length times a length, a length over a length
// ([10-0]/[2-0]*[1-0] is a length again), a number added to a length. A
// plain number is a factor, or length units where a length belongs (a
// stored 10*2 is 20 quarter inches). The length, rounded to whole length
// units, or the words why the formula gives none:
// - what the arithmetic cannot read (brackets that do not pair, a term that
//   is no length, values side by side, a division by zero);
// - a length written outside square brackets (10-0*2 would be 10 - 0*2
//   quarter inches), shown with the brackets ([10-0]*2) only where that,
//   typed back, gives the length the text means;
// - in metric lengths, a number with a point that reads as metres: 5.6
//   typed alone is 5600 mm, and is never taken as 5.6 mm. Where it can only
//   be a factor (5600*1.5, 1.5*5600, 6000/2.5: metres there make no bar)
//   it is one; where metres and a factor give two lengths (2*5.6) it is
//   refused, the rewrite with metres in brackets offered;
// - a typed imperial formula of plain numbers alone (10*2: typed alone 10
//   is 10 feet);
// - what makes no length, a negative value, none once rounded, or more
//   than a length field shows.
// typed: the formula was typed where a length goes.
Typedlength readlengthformula(const std::string& formula, const Formulaterms& terms, bool typed);

// The formula's value for the terms, its arithmetic alone: rounded to whole
// length units, or platform::Error raised, its text the reason, for what
// the arithmetic cannot read or a value that is negative or too large.
int32_t lengthformulavalue(const std::string& formula, const Formulaterms& terms);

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
