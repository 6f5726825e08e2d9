#pragma once
// A bar line turned into the texts the shape routines read: the bend type
// and the twelve dimension texts of the shape field array, and the picture
// label array that the bend-picture printer and the label placement take.
#include <array>
#include <cstdint>
#include <string>

#include "bending/dimensions/dimletters.h"
#include "datafiles/records/records.h"
#include "geometry/shapefields.h"

namespace geometry {

// Texts 0 to 14: 0 dimension R, 1 to 11 A B C D E F G H K O J, 12 the bend
// type trimmed, 13 the caller's extra text, 14 empty.
using Picturelabels = std::array<std::string, 15>;

// Fills fields 14 to 26 from the line. The type is "STR" for a line whose
// size is no rebar or that has no bend, else its three type characters as
// stored; typetext gets the same text. lengths holds the twelve dimensions
// at 1 to 12 in the order A B C D E F G H K O J R (dimstoarray's); for a
// straight rebar line with settings line 328 on, position 1 takes the tag
// length. Each length is written imperial (the seven-character shape text)
// or metric (the length text, or metres under the alternate size set,
// trimmed), with the line's field-bend or critical mark in full.
// Target 1 builds the labels into first and empties second; any other
// target builds them into second and leaves first alone.
void barlinetoshapefields(bool imperial, int16_t target, const std::string& extra, bending::Dimvalues& lengths,
                          const datafiles::Barline& line, Shapefields& fields, std::string& typetext,
                          Picturelabels& first, Picturelabels& second);

// The picture labels of fields 14 to 26, made afresh.
void copydimfields(const Shapefields& fields, const std::string& extra, Picturelabels& labels);

}  // namespace geometry
