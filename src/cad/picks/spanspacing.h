#pragma once
// Span and spacing typed in a count column: "SS" asks for a span and its
// spacing, "SSP" picks the span as two points in the drawing first.
#include <string>

#include "platform/forms/forms.h"

namespace cad {

// For "SS" or "SSP" (any case) the text becomes the number of bars; the
// note receives the spacing, prefixed "spac ", when the answer ends its
// spacing with N. Other texts come back unchanged. A cancelled question
// or a span not picked gives "0".
void spanspacing(platform::Form& screen, std::string& text, std::string& note, std::string& size);

}  // namespace cad
