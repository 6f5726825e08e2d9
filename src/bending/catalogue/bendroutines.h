#pragma once
// Small routines shared by the bend-dimension rules, the tag length rules,
// the validation and the function-code engine: the allowances of an offset
// bend, the side of a tie's rhombus lengthened by them, the judgement of a
// spiral's turns, the relative difference of two values, the 45-degree
// offsets of type 36, and the two-line notice with which a dimension rule
// announces a change it makes to a line.
#include <cstdint>
#include <string>

#include "bending/dimensions/dimletters.h"
#include "datafiles/records/records.h"

namespace bending {

// The side of the rhombus whose diagonals are x and y (a tie's two
// dimensions), plus the size and bend allowances of an offset of that
// slope, rounded up to the next whole unit (an exact odd whole value goes
// up one, as the fabricators' lists have it). Overflow reaches the caller.
void diagonalwithbendallowance(int16_t size, int32_t x, int32_t y, int32_t& result);

// z less the half-diagonal of the rectangle x by y.
double halfdiagonalexcess(const double& x, const double& y, const double& z);

// The size allowance (quarter inches for each size step above #3) and the
// bend allowance of an offset bend, by the slope offset / length; both 0
// when settings line 129 holds "Y".
void offsetbendallowances(int16_t size, double offset, double length, double& sizeallowance,
                          double& bendallowance);

// Shows a two-line notice: the alert sound, then both lines with their
// angle brackets turned into blanks (the callers' texts too), one above
// the other, with an OK button. A negative level shows nothing. Never
// fails towards its caller.
void dimensionnotice(int16_t& level, std::string& first, std::string& second);

// 0 when a equals b, else (larger - smaller) / larger.
float relativedifference(double a, double b);

// The turns a spiral of height A at pitch C needs (three more than the
// pitches in the height), in the count unit of the job's length mode (48 a
// turn in imperial mode); 0 when C is not above 0.
double spiralturnsestimate(const Dimvalues& dims);
// True when the typed turns D lie far from the estimate: more than three
// turns, or over 40 per cent of it.
bool spiralturnsimplausible(const Dimvalues& dims);

// Type 36 with neither offset given: H and K become the 45-degree offsets
// of its inclined leg C.
void fill45degreeoffsets(datafiles::Barline& line);

}  // namespace bending
