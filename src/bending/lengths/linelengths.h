#pragma once
// The tag and cut length recompute of a bar line: the dimensions that
// follow from the given ones first, then the tag length (the developed
// length of the legs), then the cut length (the tag length less the bend
// deduction). A length the user typed is kept while its entered flag is
// set; a known bend type always gets fresh lengths, an unknown one only
// when its length is 0. A straight line (blank type) keeps its lengths.
#include <cstdint>
#include <string>

#include "bending/catalogue/benddeduction.h"
#include "bending/dimensions/dimletters.h"
#include "datafiles/records/records.h"

namespace bending {

// The recompute with the notices and questions of the dimension rules
// shown (when the user has warnings on).
void computetagandcutlengths(datafiles::Barline& line, int16_t& failflag, int16_t onedimension, int32_t dimindex);
// The recompute; showwarnings 0 keeps the dimension rules silent.
// failflag comes back 0, or -1 when the rules found a shape that cannot be
// built or the bend deduction could not be computed (the cut length is
// then the tag length): either way the line wants checking.
void computetagandcutlengthsfor(datafiles::Barline& line, int16_t& failflag, int16_t onedimension,
                                int32_t dimindex, int16_t showwarnings);

// Completes the dimensions (slots 1-12) of a bend type for a bar size in
// the job's size mode; a rule may change the bend type. Metric lengths
// are truncated to 5 mm when settings line 362 holds "Y".
void derivelinedims(int16_t size, std::string& bendtype, Dimvalues& dims, int16_t& failflag, int16_t onedimension,
                    int32_t dimindex, int16_t showwarnings);

// Derives one dimension (slot 1-12) afresh from the others, silently: true
// (-1) when it comes out above 0, and then only that dimension of the line
// changes.
int16_t recomputeonedimension(int16_t slot, datafiles::Barline& line);

// The line recomputed, then its overall length in quarter inches: H for
// types 9, 37 and 9A, O for the others; 0 when an arc lacks B, O, H or R,
// or a T3 its O.
double arcoverallforline(datafiles::Barline& line, int16_t showwarnings);

}  // namespace bending
