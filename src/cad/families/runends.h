#pragma once
// What a drawn run gets after its pieces: the hooks or end symbols at its
// ends and its 3D form, and, when lines are collected, the bar line of each
// piece. Called by drawruncallout (runcallouts.h) with its working values.
//
// Hooks are legs of the bar's width (square or at 45 degrees, on the left
// of the run's direction unless turned) or half circles; a RANG line whose
// input 33 is 1 gets a circle with a cross at each hooked end instead.
// Hooks and symbols turn with the run's lengths.
#include "cad/families/runwork.h"

namespace cad {

// The start and end hooks (or end symbols) of the run.
void drawrunends(Runwork& run);
// The run's lengths and hooks replaced by solid bars while the 3D view is
// on (RANG and the line family, CIRC, VARY); a length whose solid cannot be
// made stays flat.
void drawrun3d(Runwork& run);
// The bar line of one length into run.runlines, whose lines count from 1 as
// the takeoff's work array does (element 0 unused): a blank line 1 takes
// it, else a line is added at the end. Range runs also get the placing
// comment of their direction's first run and their run markers in
// structure (FV/FH, VV/HH, ST, RN and the length number, # and the run index).
void runpieceline(Runwork& run, const Runpiece& piece);

}  // namespace cad
