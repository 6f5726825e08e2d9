#pragma once
// The smooth (plain) bar names: 2S to 12S, each paired with its diameter of
// n eighths of an inch written as an inch text. Size texts may name a smooth
// bar either way.
namespace bending {

// Fills state().bending.smoothbarnames anew: rows 2 to 12 hold "nS" and the
// diameter text with the inch mark (1/4" to 1 1/2"); row 1 stays empty.
void buildsmoothbarnames();

}  // namespace bending
