#pragma once
// What a drawn run gets after its pieces: the hooks or end symbols at its
// ends and its 3D form, and, when lines are collected, the bar line of each
// piece. Called by drawruncallout (runcallouts.h) with its working values.
//
// Not built yet: the run's ends stay bare, no 3D form is made and no bar
// line is generated.
#include "cad/families/runwork.h"

namespace cad {

// The start and end hooks (or end symbols) of the run.
void drawrunends(Runwork& run);
// The run's pieces and hooks replaced by a 3D bar while the 3D view is on.
void drawrun3d(Runwork& run);
// The bar line of one piece into run.runlines.
void runpieceline(Runwork& run, const Runpiece& piece);

}  // namespace cad
