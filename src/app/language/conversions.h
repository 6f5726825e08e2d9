#pragma once
// Conversions between quarter inches and millimetres, and the roundings
// fabrication asks of lengths: to whole inches (unless the open job asks
// for quarter inches), to the inch steps of settings lines 42 and 43, and
// down to 5 mm steps.
//
// One millimetre is 0.03937 inch, so quarter inches are millimetres times
// 4 x 0.03937 and millimetres are quarter inches divided by 0.15748; both
// round halves to the even integer. Conversions throw
// platform::Error(errOverflow) when the result leaves the 32-bit range.
#include <cstdint>

#include "datafiles/records/records.h"

namespace app {

// Quarter inches to millimetres: quarters / 0.15748, rounded.
int32_t quarterstomm(int32_t quarters);
// Millimetres to quarter inches: millimetres x 4 x 0.03937, rounded.
int32_t mmtoquarters(int32_t millimetres);
// A length in the job's unit as quarter inches.
int32_t toquarters(int32_t length);
// Quarter inches as a length in the job's unit.
int32_t quarterstojobunits(int32_t quarters);
// Whole inches of a length in imperial mode (halves to the even inch);
// a metric length unchanged.
int32_t toinches(int32_t length);

// Quarter inches rounded to whole inches: with up, any part of an inch
// goes up; without it, a half inch or more goes up. Unless forced, a
// metric length is returned unchanged.
int32_t roundtoinch(int32_t length, bool force, bool up);
// To the nearest inch, a half going up (metric lengths unchanged).
int32_t roundinch(int32_t length);
// Up to the next whole inch (metric lengths unchanged).
int32_t roundinchup(int32_t length);

// Whether computed lengths are rounded to whole inches: off while the open
// job asks for quarter inches, else settings line 15.
bool wholeinchoption();
// Sets the open job's quarter-inch flag from its Qtr field ("Y", any case).
void setjobqtrflag(const datafiles::Jobrecord& job);
// roundinch while whole-inch rounding applies, else the length unchanged.
int32_t roundlength(int32_t length);
// The inch steps of settings lines 42 (snap 11 and 1 inches to the foot)
// and 43 (drop quarter inches); roundlength when neither is on or the
// job is metric.
int32_t roundlengthoption(int32_t length);
// Down to a multiple of 5 (17 gives 15, -3 gives -5).
int32_t rounddowntofive(int32_t value);
// In metric length mode: the line's tag and cut lengths and its plain-length
// dimensions go down to a multiple of 5 mm; nothing in imperial mode.
void roundlinemetric(datafiles::Barline& line);
// Quarter inches of bar of that size/grade that weigh `pounds`, whatever the
// length mode; 0 for a size not in the material table.
int32_t weighttoquarters(double pounds, const std::string& sizegrade);

}  // namespace app
