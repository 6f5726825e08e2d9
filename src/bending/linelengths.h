#pragma once
// The tag and cut length recompute of a bar line: the dimensions that
// follow from the given ones first, then the tag length (the developed
// length of the legs), then the cut length (the tag length less the bend
// deduction). A length the user typed is kept while its entered flag is
// set; a known bend type always gets fresh lengths, an unknown one only
// when its length is 0.
//
// So far the dimension rules cover the circular arcs (types numbered 9 and
// 37); the other bend types keep the dimensions they were given.
#include <cstdint>
#include <string>

#include "bending/dimletters.h"
#include "datafiles/records.h"

namespace bending {

// The recompute with the warnings of the dimension rules shown.
void computetagandcutlengths(datafiles::Barline& line, int16_t& failflag, int16_t onedimension, int32_t dimindex);
// The recompute; showwarnings 0 keeps the dimension rules silent.
// failflag is 0 unless the rules found a shape that cannot be built.
void computetagandcutlengthsfor(datafiles::Barline& line, int16_t& failflag, int16_t onedimension,
                                int32_t dimindex, int16_t showwarnings);

// Completes the dimensions (slots 1-12) of a bend type for a bar size in
// the job's size mode; a rule may change the bend type.
void derivelinedims(int16_t size, std::string& bendtype, Dimvalues& dims, int16_t& failflag, int16_t onedimension,
                    int32_t dimindex, int16_t showwarnings);

// The bend deduction of a line in the job's length unit: 0 for the spirals
// SPS, SP and T99. The bend type comes back trimmed and padded to three
// characters; tag is the caller's scratch copy (quarter inches after the
// call in a metric job). Throws platform::Error when the deduction leaves
// the 16-bit range.
int16_t benddeduction(std::string& bendtype, int16_t& size, Dimvalues& dims, int32_t& tag, int32_t& extra);

}  // namespace bending
