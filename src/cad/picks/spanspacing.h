#pragma once
// Span and spacing typed in a count column: "SS" asks for a span and its
// spacing and counts the bars; "SSP" picks the span as two points in the
// drawing first. The question's answer is "span,spacing" or
// "span,count@spacing,...,R@spacing"; a final N hands the spacing back
// for the line's note; a span written as a formula is worked out and
// offered again. Only the first interval before a ";" is counted.
#include <cstdint>
#include <string>

#include "platform/forms/forms.h"

namespace cad {

// What the span/spacing question gave.
struct Spancount {
    bool counted = false;  // the answer had a span and a spacing and was counted
    int32_t count = 0;
    std::string note;      // the spacing part for the note, when asked for and counted
};

// The question's default for "SSP": the span between two points picked
// while the screen steps aside, as a length text and a comma; "" when the
// pick ended or the span is 0.
std::string pickedspandefault(platform::Form& screen);

// Asks the span/spacing question (title "Span/Spacing Function") offering
// the default, and counts the answer. An answer without a usable comma
// counts nothing, silently; more than nine at signs show "Too many @ signs,
// 9 maximum" and count nothing.
Spancount askspanspacingcount(platform::Form& screen, const std::string& offered, const std::string& sizegrade);

// For "SS" or "SSP" (trimmed, any case) the text becomes the number of
// bars, or empty when none resulted, and the note the spacing part when
// the answer asked for it. Other texts come back unchanged, the note
// emptied.
void spanspacing(platform::Form& screen, std::string& text, std::string& note, const std::string& sizegrade);

}  // namespace cad
