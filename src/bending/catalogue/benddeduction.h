#pragma once
// The bend deduction of a line in the job's length unit: what the bends
// take up, so that the straight piece cut from stock comes out at the
// tagged leg lengths once bent. The bent-bar cut length routine does the
// walking of the bends; here its inputs and result are converted between
// the job's units and its own.
#include <cstdint>
#include <string>

#include "bending/dimensions/dimletters.h"

namespace bending {

// 0 for the spirals SPS, SP and T99 (compared exactly). size: the line's
// size number in the job's size mode; tag: the caller's scratch copy of
// the tag length (whole quarter inches after the call in a metric job
// without the alternate size set); extra: a scratch value. The bend type
// comes back trimmed and padded to three characters. Throws
// platform::Error when the deduction leaves the 16-bit range.
int16_t benddeduction(std::string& bendtype, int16_t& size, Dimvalues& dims, int32_t& tag, int32_t& extra);

// While one lives, each bend deduction worked out is remembered with its
// inputs (the bend class carried over from the call before included), and
// the same inputs give the remembered results without the bends being
// walked again; a deduction that sounded or showed something to the user
// is worked out every time. Only for a stretch in which nothing the deduction reads
// (settings, size tables, custom shapes, the job's modes) can change, such
// as one function-code expansion. A memo made while another lives adds
// nothing: the outer one serves both.
class Deductionmemo {
public:
    Deductionmemo();
    ~Deductionmemo();
    Deductionmemo(const Deductionmemo&) = delete;
    Deductionmemo& operator=(const Deductionmemo&) = delete;

private:
    bool owner_ = false;
};

// The cut length routine's result as it gives it: half inches, or
// millimetres with the alternate size set; 0 when settings line 153 holds
// "Y". The bend type comes back padded to three characters.
double rawbenddeduction(std::string& bendtype, int16_t& size, Dimvalues& dims, int32_t& tag, int32_t& extra);

}  // namespace bending
