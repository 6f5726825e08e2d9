#pragma once
// The callout text size of the open release's drawing: drawing settings 1
// (text height) and 2 (width scale factor) in calloutitems, from the CAD
// preferences or asked.
namespace cad {

// Fills drawing settings 1 and 2: with usepreferences (always in a
// read-only run) from cadopt029 and cadopt039 without asking; otherwise
// the height is asked until it is above 0 and the width factor until it
// lies from 0.2 to 4 (the alert sound and the same question again). With
// cancelallowed a blank height answer, while the height held is valid,
// sets cancelled and returns at once; cancelled is never cleared here. The
// height goes to the drawing's text style (applytextstyle); the width
// factor answered becomes cadopt039.
void cadtextsizeask(bool usepreferences, bool cancelallowed, bool& cancelled);

}  // namespace cad
