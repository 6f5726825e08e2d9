#pragma once
// The macro line of the function-code engine: a MACR line takes its bar
// length from a stored macro formula (input 4 names it), written with the
// line's lengths L1 to L8 (inputs 5 to 12), the hook allowances S90, S180
// and S135, bracketed lengths, lap codes and multiples of the bar diameter
// ("24D"). The formula is evaluated twice, with and without the hook
// allowances: the first value is the tag length, the second the straight
// part of a hooked bar, whose bend type follows from its hook terms.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// Appends the macro's one bar line to lines, count being the engine's count
// (it becomes 1). A macro that is missing or has no formula sounds the
// alert and generates nothing. A formula that gives no length
// (readlengthformula) generates nothing either. The user is told the macro, the formula and
// why; a typed formula's reason goes to its Temporarymacro instead, for
// the reader to tell in its own words.
void macroexpand(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, int16_t& count);

// The description of the macro with that ID for the user: the macro file,
// the ID, the formula and the usage note. A macro without a formula sounds
// the alert and says its note is empty.
std::string macrousagenote(const datafiles::Barline& line, const std::string& id);

// The value of one formula text for the line, hook terms unknown: L1 to
// L8, brackets, lap codes and "D" multiples, and the arithmetic, rounded
// to whole length units (lengthformulavalue). Raises platform::Error, its text the
// reason, for a formula that gives no length: brackets that do not pair, a
// term that is no length, hook, lap code or diameter multiple ("L9",
// "NAN", "1E308"), a broken arithmetic ("//"), a division by zero, or a
// value that is not finite, negative or beyond what the field holds.
int32_t macroformulavalue(std::string formula, const datafiles::Barline& fcnline, int16_t size);

// While one lives, a MACR line whose ID is "50" reads this formula (with a
// blank usage note) instead of looking in the macro table, which stays
// untouched: typed length formulas run so, whatever the table holds.
class Temporarymacro {
public:
    explicit Temporarymacro(const std::string& formula);
    ~Temporarymacro();
    Temporarymacro(const Temporarymacro&) = delete;
    Temporarymacro& operator=(const Temporarymacro&) = delete;

    const std::string& formula() const { return formula_; }
    // Why the formula made no line, "" when it made one or was not run.
    const std::string& refusal() const { return refusal_; }
    void refuse(const std::string& reason) { refusal_ = reason; }

private:
    std::string formula_, refusal_;
    Temporarymacro* previous_;
};

}  // namespace functioncodes
