#pragma once
// Comparing bar lines: the one definition of two lines describing the same
// bar, which the blank-line tests, the mark checks and line merging share,
// the tests of a bar entered from its other end, and the clearing of
// records.
//
// Texts are compared case-blind and trimmed (sametext), so NUL and blank
// padding mean the same. A coating of "B" (black, the default) matches no
// coating. A line is blank when it equals a cleared line once the fields
// that only hold its place in the list (line number, REQ, TIMES,
// estimating multiplier, VARY group) are set aside.
#include <string>

#include "datafiles/records/records.h"

namespace bending {

// True when the lines agree field by field in the comparison's order;
// otherwise false, with message holding the text of the first difference
// that has one ("'F' fields are different", "Size/Grade are different" ...)
// and empty for the others. The bend dimensions count only with withdims.
// An estimating multiplier of exactly 1 is stored back into its line as 0
// (both mean one) before the lines are compared.
bool comparelinefields(datafiles::Barline& line1, datafiles::Barline& line2, std::string& message, bool withdims);
// comparelinefields with the dimensions.
bool comparelines(datafiles::Barline& line1, datafiles::Barline& line2, std::string& message);
bool samebarline(datafiles::Barline& line1, datafiles::Barline& line2);
// samebarline once the structure, note and k9 fields are set aside, on the
// lines as they are: nothing is stored back into them, nothing is copied.
// For callers that compare many lines against each other.
bool samebarexceptplace(const datafiles::Barline& line1, const datafiles::Barline& line2);
// comparelines on copies whose F field and REL value are cleared; the
// caller's lines are not touched.
bool samelineexceptfrel(const datafiles::Barline& line1, const datafiles::Barline& line2);
// Dimensions A to R (slots 1 to 12) are equal.
bool samebenddims(const datafiles::Barline& line1, const datafiles::Barline& line2);

// line1 is line2 entered from the other end: both of type 1, 2 or T17,
// line1's A not equal to its G, and the dimensions equal once line1's A and
// G are exchanged. No other field is compared.
bool matchesreversedbar(const datafiles::Barline& line1, const datafiles::Barline& line2);
// The same for the ties T1 and T2: the lines agree without dimensions,
// line1's B is not its C, and they agree with dimensions once line1's B and
// C, and D and E, are exchanged. message gets the text of the comparison
// that ran last; it is untouched when the types do not qualify.
bool matchesreversedtbar(const datafiles::Barline& line1, const datafiles::Barline& line2, std::string& message);

// A blank coating and "B" (black) are the same coating.
bool samecoating(const datafiles::FixedText<2>& a, const datafiles::FixedText<2>& b);

bool islineblank(const datafiles::Barline& line);
// Blank once its note is set aside.
bool islineblankexceptnote(const datafiles::Barline& line);
// A note and nothing else of substance: blank once the note, F field,
// labour and coating codes, REL value, call number and callout flag are set
// aside. An expanded comment is substance.
bool isnoteonlyline(const datafiles::Barline& line);

void clearbarline(datafiles::Barline& line);
void clearjobrecord(datafiles::Jobrecord& job);
void clearreleaserecord(datafiles::Releaserecord& release);
// Clears the line but keeps its structure, REQ, TIMES, estimating
// multiplier, line number, F field and adde; in the CAD edition also its
// drawing links (entity handle, call number, callout flag, function group).
void clearlinekeepfields(datafiles::Barline& line);

// The line has a bend type: its type field is not blank ("STR" counts).
bool linehasbend(const datafiles::Barline& line);
// The line carries recut data: a recut code, a recut shop length or a k9
// value.
bool linehasrecutdata(const datafiles::Barline& line);
// linehasrecutdata for a line that is no function line; false otherwise.
bool plainlinehasrecut(const datafiles::Barline& line);
// Any of the dimensions J, O, H, K is above 0.
bool anyoffourset(const datafiles::Barline& line);

}  // namespace bending
