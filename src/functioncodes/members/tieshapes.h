#pragma once
// A tie's bend dimensions from its bend type and its sides and hooks: the
// closed ties, stirrups and diamonds the tie codes and the structure codes
// make. Lengths are in the job's length unit; every value is stored
// rounded to the whole unit.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace functioncodes {

// The standard hook of a T1 (seismic) or T2 tie of the bar size of a
// size/grade text ("#5", "5-60").
int16_t sizetiehook(const std::string& szgr, bool seismic);

// Fills the dimensions the tie line's bend type uses, from the hook (h),
// the two inside sides and, for a drilled pier's ties, the pier's tie
// diameter. In stirrup mode the second bend type gives the hooks by the
// standard lengths of the function line's bar size. A type without a rule
// is left as it is.
void tieshapeexpand(datafiles::Barline& tie, const datafiles::Barline& fcnline, bool stirrupmode,
                    const std::string& secondtype, double hook, double sidew, double sidel, bool drilledpier,
                    double tiediameter, double gvalue);

// The extra leg of a seismic tie or stirrup: H of S1, S2, S2A, S3 and T1,
// J of S7, S8 and S9, the standard lengths of keyword at the function
// line's bar size.
void tieextradims(datafiles::Barline& tie, const datafiles::Barline& fcnline, const std::string& keyword);

}  // namespace functioncodes
