#pragma once
// The span and spacing question and the bar count of a span laid out in
// groups of spacings.
#include <cstdint>
#include <string>

namespace functioncodes {

// The prompt of the span/spacing question.
std::string askspanspacing();
// The bars over a span laid out as "span,count@spacing,...,R@spacing":
// one at the start, then each group's bars while they fit, the R group
// repeating; when a spacing no longer fits and span is left, one more bar
// ends the count. 0 when the span is below 1.
int32_t expandrepeats(const std::string& text, int32_t span);

}  // namespace functioncodes
