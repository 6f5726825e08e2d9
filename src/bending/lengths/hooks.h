#pragma once
// Small pieces of bend arithmetic shared by the row entry, the function
// codes, the cut length and the geometry: standard-hook fill-in of an
// empty bend dimension, the hook of a tie, the right triangle in which a
// dimension is a leg, the whole-inch rounding of the bend deduction and the
// tag length, and the crank count of cranked and galloping bars.
#include <cstdint>
#include <span>
#include <string>

#include "bending/catalogue/bendgroups.h"
#include "bending/dimensions/dimletters.h"
#include "datafiles/records/records.h"
#include "geometry/shapefields.h"

namespace bending {

// Fills dimension `slot` of the line with its standard hook or extension
// length when it is 0 and the type uses it: custom types in any slot they
// have a standard length for; built-in types in a fixed set of slots, most
// of them only when settings line 10 begins with "Y".
void autofillhookdim(int32_t slot, datafiles::Barline& line);

// The standard hook of a T1 tie (firstkind, second value set) or a T2 tie
// for the size at the start of the text.
int16_t tiehookvalue(const std::string& sizetext, bool firstkind);

// Walks the type's triangles from item `start` to 5 for one in which
// `slot` is a leg: true and that triangle in `found`, or false and zeros.
bool finddimpair(const std::string& code, int32_t start, int32_t slot, Triangle& found);

// The bend deduction `total` (inches) made ready to subtract: less half an
// inch (unless settings line 295), adjusted by the tag's quarter inches and
// rounded to whole inches (settings line 16); kept at 0 or more unless
// `keep` or settings line 593 allows a negative one.
double cutroundinches(double total, int32_t tag, bool keep);
// A quarter-inch length rounded to whole inches, a half inch down; never
// below 0.
int32_t tagroundinches(int32_t length);

// Crank repeats of the 3-family and S4A, S4B, S4C bars; 0 for other codes
// and for dimensions that do not make a whole number of cranks.
int32_t crankrepeatcount(const std::string& code, const Dimvalues& values);
// The same from the dimension texts of the shape fields (fields 15 to 26),
// written in `form`; a text that cannot be read counts as 0.
int32_t crankrepeatcountfromtexts(const std::string& code, std::span<const std::string> fields,
                                  geometry::Dimtextform form);

}  // namespace bending
