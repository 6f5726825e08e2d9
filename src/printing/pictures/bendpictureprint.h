#pragma once
// The printed bend picture of one bar at a spot of the current page: a
// custom type of the shape master is drawn from its picture of the misc
// folder's bendswmx\, bendswmf\ or bendswmf\new\ (.png, .svg or .wmf);
// every other type, "STR" included, from its dot picture "T" & type &
// ".PCS"; one without it as the program draws its shape (bendshapes.h),
// or, when the program draws no bar for it, from the system pix folder's
// TBOX.PCS. The label placement puts the dimension texts and notes around
// it.
#include <cstdint>

#include "geometry/barlineshapefields.h"

namespace printing {

// Prints the bar of labels (element 12, its bend type, is trimmed in
// place; 0 to 11 become their tag form) with the picture's corner at left,
// top (twips) and the scale; printflag goes to the label placement. The
// surface's bold, italic, box colour and pen width are as before the call;
// after a dot picture the default print font is selected and the position
// is (left, top + 1600). A picture that is missing or cannot be read draws
// nothing; nothing is reported.
void printbendpicture(geometry::Picturelabels& labels, int32_t left, int32_t top, double scale, int16_t printflag);

}  // namespace printing
