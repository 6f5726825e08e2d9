#pragma once
// The bend deduction of a bent bar: how much shorter than its tag length
// (the sum of its outside dimensions) the bar is cut, because the steel
// round each bend is shorter than the two outside dimensions meeting there.
//
// The bends are walked one by one: a 90-degree bend adds the 90-degree
// deduction of the size and class (pin sizes), a bend below 90 degrees the
// deduction of its arc round the pin, and a few types take something for
// their obtuse or 180-degree bends. A custom shape's extra length and a
// special length code's allowance are added, and the total is rounded as
// the settings say. The caller subtracts the result from the tag length.
//
// The 90-degree deductions are single precision summed into a double in
// bend order, so that ten deductions of 0.7 floor to 6, as fabricators'
// existing lists have them.
#include <cstdint>
#include <string>

#include "bending/dimensions/dimletters.h"

namespace bending {

// The bend deduction of a line with bend type `type`, bar size `size`
// (imperial size number, or the alternate list index with the alternate
// size set) and dimensions `dims` (slots 1-12, the job's length unit);
// `tag` is the tag length in quarter inches. Result: half inches in the
// standard size sets; with the alternate set quarter inches (imperial
// lengths) or millimetres, unrounded (metric lengths). 0 when the size is
// 0 or less, the type is listed in settings line 317, a galloping bar's
// dimensions make no whole cranks, or the size has no pin diameter.
//
// Out: bendclass (1 or 2; unchanged when the calculation stops before it
// is chosen or the type is a code without bends), bends (never negative),
// pin (the pin diameter used, 0 when none was looked up), and tag,
// rounded to whole inches in some modes.
double bentbarcutlengthcore(const std::string& type, int16_t size, const Dimvalues& dims, int32_t& tag,
                            int16_t& bendclass, double& pin, int32_t& bends);
// The same without the pin diameter.
double bentbarcutlength(const std::string& type, int16_t size, const Dimvalues& dims, int32_t& tag,
                        int16_t& bendclass, int32_t& bends);

// The deduction of a bend of `angle` degrees (0 < angle < 90) round a pin
// of diameter `pin` for the bar size: 2 ((R / cos a - R) / sin a) - arc,
// R the pin radius plus the bar diameter; 0 for a pin of 0.25 or less.
double acutebenddeduction(double angle, double pin, int16_t size);

}  // namespace bending
