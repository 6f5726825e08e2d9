#pragma once
// Completes the bend dimensions that follow from the given ones by the
// geometry of a line's bend type: the diagonal of an offset from its sides,
// a side from the overall length, the second of a pair of equal legs, an
// arc's radius ... The rules run as one chain (dimrules.h); a typed overall
// dimension O that the chain recomputes within one per cent is kept.
#include <cstdint>
#include <string>

#include "bending/dimensions/dimletters.h"

namespace bending {

// sizeno: the imperial size number. bendtype: the line's type field, which
// the arc rules may change. dims: slots 1-12 completed in place (slot 0 a
// scratch slot). failflag is set -1 (never cleared) when a right triangle's
// leg cannot be computed. onedimension and dimindex: a single dimension
// recomputed on request. showwarnings 0 silences the notices and the
// question of the arc and spiral rules.
void derivemissingdims(int16_t sizeno, std::string& bendtype, Dimvalues& dims, int16_t& failflag,
                       int16_t onedimension, int32_t dimindex, int16_t showwarnings);

// The right-triangle fill alone, over a dimension array: h the hypotenuse
// slot, l1 and l2 the leg slots. skipmissingc as in the chain's state.
void righttrianglefill(Dimvalues& dims, int16_t& failflag, int16_t& skipmissingc, int h, int l1, int l2);

}  // namespace bending
