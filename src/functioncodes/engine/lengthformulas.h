#pragma once
// Lengths typed as formulas: the grammar of the macro formulas (bracketed
// lengths, hook allowances, "D" multiples, lap codes, arithmetic), or a
// plain sum of lengths such as 23-6+2-4. A formula is evaluated for a bar
// size by running it as a temporary macro line through the function-code
// engine; the macro table is never touched.
#include <cstdint>
#include <string>

namespace functioncodes {

// True when the text holds both a "[" and a "]" (in any order), or a "+".
bool isformulatext(const std::string& text);

// The formula's length in the job's length units for the bar size and
// grade text; 0 when it yields nothing (blank, refused or failing).
int32_t evaluatelengthformula(const std::string& formula, int32_t quantity, const std::string& sizegrade);

// A plain sum with every term in brackets: 23-6+2-4 gives [23-6]+[2-4];
// the text from the first empty term on is dropped, so a leading "+" gives
// an empty text. A text holding "[" or no "+" comes back as it is.
std::string bracketplainsum(const std::string& formula);

}  // namespace functioncodes
