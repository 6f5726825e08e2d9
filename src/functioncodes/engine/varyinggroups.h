#pragma once
// Groups of varying bars typed as two bar lines: the lines between them
// stepped evenly (or by fixed increments a bar), merged by a grouping
// variance, marked as a series and tied by one vary-group number; and the
// panel ID that marks a tilt-up panel's lines.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// Settings line 356: the fixed-increments dialog is offered.
bool varyincrementsoption();
// Fixed increments a bar of a varying group in quarter inches, dimension
// slots 1 to 12 (element 0 unused); filled by the increments dialog.
std::vector<int32_t>& varyincrementtable();
// For a bent line with the option on: asks for fixed increments a bar by
// dimension letter ("A= 1  1/2 , B=1") into varyincrementtable (quarter
// inches); given is set when at least one was entered.
void varyincrements(const datafiles::Barline& line, int16_t& given);

// Whether dimension k (1-12) steps evenly between the two lines, rather
// than being left 0 for the tag length to decide (H or K of most bent
// types, O and H of type 9).
bool varytypecheck(int16_t evenlyh, int16_t k, const datafiles::Barline& first, const datafiles::Barline& second);
// The panel ID of a PANL line: characters 43 to 48 of its expanded comment.
std::string markprefixtext(const datafiles::Barline& line);

// Expands the two typed lines in elements 1 and 2 of lines into a group of
// `total` lines (shortest first unless longestfirst), merging bars whose
// tag lengths lie within `variance` toward the shorter or the longer bar.
// On return elements 1 to count hold the group. When every line drops out
// (a first line without quantity) count is 0 and elements 1 and 2 hold
// the two typed lines as typed. Errors of the length routines pass to the
// caller.
void varyexpand(int16_t rounddims, int16_t longestfirst, int16_t evenlyh, int16_t& total, int16_t& variance,
                std::vector<datafiles::Barline>& lines, int16_t& count, int16_t towardshorter);

}  // namespace functioncodes
