#pragma once
// What the structure function codes share with the bar-line rules about a
// bar's size: its nominal diameter in the job's length unit and in the unit
// a drawing is laid out in, and the names a structure's size inputs take.
#include <cstdint>
#include <string>

namespace functioncodes {

// The bar diameter of size number `size` in the job's length unit: quarter
// inches when lengths are imperial, else millimetres. An imperial size
// number is eighths of an inch; any other is read as millimetres, at
// 0.03937 inch to the millimetre.
double bardiameterunits(int32_t size, bool lengthsimperial, bool sizesimperial);
// The same in inches when lengths are imperial, in millimetres when metric.
double lengthtocadunits(int16_t size, bool lengthsimperial, bool sizesimperial);

// The material table's own name of bar size number `size` in the job's
// size mode ("#8" for 8 in an imperial job): the first rebar entry of that
// size that the size lookup finds as itself; "" when the table has none.
std::string structuresizename(int32_t size);
// A size typed into a structure's size input, read as the size/grade column
// reads it (a short name, a key code, a smooth-bar name) or as a bare size
// number: true with its size number in `size` (0 for blank or 0, "no
// bars"); false when it names no bar of the table, or names a bar of
// another grade than the plain one of its size (the structure takes its
// grade from its own grade input).
bool structuresizenumber(const std::string& text, int32_t& size);
// A generated line's bare size number ("8") becomes its material's own
// name; any other size text is left as it is.
void namestructuresize(std::string& szgr);

}  // namespace functioncodes
