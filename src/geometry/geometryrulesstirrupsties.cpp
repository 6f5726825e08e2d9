// The stirrups S1 to S9 and S30, the ties T1 to T14, T19, T30, 21, T87,
// T88 and the T3 series, the offset bars 3 to 33 and types 7 to 71. Most
// are their bending-sequence rows; the rows here are where the bar's
// geometry differs from its bending sequence.
#include <cmath>

#include "bending/catalogue/bendangles.h"
#include "bending/dimensions/dimletters.h"
#include "geometry/geometryrules.h"
#include "platform/files/error.h"

namespace geometry {

namespace {

using namespace ruleterms;

// S30: the R leg is drawn as the arc of length C that turns through the
// second bend; its radius stands in R while the legs are built.
Sequenceend arcradiusleg(Sequencestate& s) {
    geometrystate(s).masks = "R";
    trystep([&] {
        const double turn = s.anglevalue(2);
        const double radius = std::floor(360 / turn * s.v(C) / (2 * 3.14159));
        // A radius R cannot hold leaves the caller's R in the leg.
        if (!(radius >= -32768 && radius <= 32767)) throw platform::Error(platform::errOverflow, "Overflow");
        s.keepfield(bending::dimletterfield("R"));
        bending::setdimensionfield("R", static_cast<int16_t>(radius), s.fields, s.form);
    });
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    // The bending sequence bends 23A's ends the other way and starts 12A
    // square; drawn, 23A's ends turn back and 12A starts with a return.
    {"23A", "ABCDEFG", "1 2 1 1 2 1", {90, r(C, H), same(2), r(E, K), same(4), 90}},
    {"12A", "ABCDE", "2 2 2 1", {180, 90, s(r(D, H)), 0}},
    {"S30", "BRDE", "2 1 2", {0, 180 + r(B, J), r(E, H)}, arcradiusleg},
};

constexpr std::string_view sequencecodes =
    "T3K T3L T3P T3C T3D T3E T3F T3J T3M T3N T88 T87 3 4 22 22A 23 4B 4C 33A 33B 5 6 5A 6A 6F 27 33 6D 6E "
    "71 7 7A 7B 7C 7D 12 16 34 36 35 35A 35B S3B S2B S2C S4D S1 S2 S2A S3 S4 S5 S6 S7 S7A S7B S8 S9 T19 "
    "T1 T2 T4 T4A T6 T7 T7A T7B T7C T8 T10 T11 T12 T13 T14 T30 21";

}  // namespace

Geometrygroup stirruptiegroup() { return {rows, sequencecodes}; }

}  // namespace geometry
