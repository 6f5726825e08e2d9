#pragma once
// The arithmetic of angles typed for bend dimensions ("30<", "="): the
// sides of a leg triangle from its diagonal and an angle, a 45-degree
// side, the arc of a bent radius, and the table of the types whose angle
// is applied to one fixed leg. Both the bar-list row entry and the
// dimension grid use them; they differ only in what they do around them.
//
// pi is 3.14159 and 45 degrees a division by 1.4142, as the lengths
// stored in old bar lists were worked out; results are rounded to whole
// units with halves to the even neighbour unless said otherwise.
#include <cstdint>
#include <string>

namespace bending {

// The angle in radians as the bend rules take it (pi = 3.14159).
double dimangleradians(int32_t degrees);
// Rounded sin(angle) x length, cos(angle) x length, tan(angle) x length
// and length / tan(angle).
int32_t sineside(int32_t degrees, int32_t length);
int32_t cosineside(int32_t degrees, int32_t length);
int32_t tangentside(int32_t degrees, int32_t length);
int32_t cotangentside(int32_t degrees, int32_t length);
// One side of a 45-degree leg: the diagonal / 1.4142, rounded.
int32_t fortyfiveside(int32_t diagonal);
// The arc of the angle on the radius: radius x 2 x pi x angle / 360,
// rounded down.
int32_t arclengthofangle(int32_t radius, int32_t degrees);

// The leg (dimension slot 1-12) whose sine the angle typed for `slot`
// takes on one of the types with angle rules of their own (group 3);
// 0 when the type has no rule for that slot. Types are compared trimmed
// and upper-cased.
int32_t fixedangleleg(const std::string& bendtype, int32_t slot);

}  // namespace bending
