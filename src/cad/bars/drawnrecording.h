#pragma once
// What was drawn for a bar line, kept under its call number in the
// drawn-items table: a callout's placement and the callout choices in force
// when it was placed, and a drawn bar's view, start point and angle.
#include <cstdint>

namespace cad {

// Stores a callout's placement (first value as x; second as y, plus the
// third when callout option 1 is on and the callout has no text, the fourth
// then going to the offset) unless a placement is stored already and
// neither again nor force is set; then the callout format, the choice text
// (withtext) and the ten option flags in force. The label of a drawn bar
// (format 11) keeps the bar's start point.
void recorddrawnitem(int32_t callno, bool again, double value1, double value2, bool withtext, bool force,
                     double value3, double value4);
// A drawn bar: its angle, start point and view.
void recorddrawnbar(int32_t callno, double angle, double x, double y, int32_t view);

}  // namespace cad
