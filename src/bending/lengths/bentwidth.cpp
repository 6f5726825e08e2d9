/*
 * Works out how wide a bent bar lies, in quarter inches, as the smaller of two extents taken
 * across its shape. Both forms of bentbarwidth turn away straight lines, see to it that the type
 * is in capitals and hand over to widthofupper. That takes the two extents from the rule table or,
 * for a few types whose sums depend on which dimensions are present, from conditionalextents; some
 * table rules then have the smaller extent reduced by tiltsmallerextent. Extents stay in the job's
 * unit until the final comparison, and the unit and the width limit are read from the shared
 * application state. A type known to neither source has width 0.
 */
#include "bending/lengths/bentwidth.h"
#include "bending/catalogue/codelists.h"
#include "bending/dimensions/dimletters.h"

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "bending/catalogue/shapeformulas.h"
#include "platform/files/error.h"
#include "tools/calculators/calculators.h"

namespace bending {

namespace {

using Dims = Dimsbyletter;
using D = const Dims&;

double mx(double a, double b) { return tools::largerof(a, b); }
// Nesting the two-value form gives the largest of three, as types such as 4 and 6D need.
double mx(double a, double b, double c) { return mx(mx(a, b), c); }

// Every assignment stands alone: one that overflows (or is no number)
// leaves its target as it was. Whole results are unchanged by the
// rounding, so the same store serves the integer and the rounded rules.
void store(int32_t& target, double value) {
    try {
        // clng raises its error before the assignment takes place, which is what leaves the target
        // untouched. An extent still at its starting 0 therefore stays 0 when its formula gives,
        // say, 3000000000, which is beyond 32 bits.
        target = app::clng(value);
    } catch (const platform::Error&) {
    }
}

// NaN stands for "no such length": store refuses it and keeps the old value. The callers below
// test that the slanted side is longer than the other one first, so they pass positive values.
double root(double x) { return x < 0 ? std::nan("") : std::pow(x, 0.5); }

// The two extents of the types in codes, as formulas over the lettered dimensions. Which of them
// is e1 and which e2 makes no difference to the width, because the later steps choose by size and
// not by place.
struct Widthrule {
    std::string_view codes;  // blank-separated
    // Gives the extent in the job's own unit, not yet rounded. For type 17, C 1000, B 300 and D
    // 400 give 1000 here and max(300, 400) = 400 from e2.
    double (*e1)(D);
    double (*e2)(D);
    // When true, the smaller extent is reduced by tiltsmallerextent before the two are compared.
    // The larger one is left alone.
    bool tilt;
};

// clang-format off
constexpr Widthrule widthrules[] = {
    {"2 2A 2B 1A 1B A AA AP M T17 T9 T9A", [](D d) { return d.B; }, [](D d) { return mx(d.A, d.G); }, true},
    {"T41 T64", [](D d) { return mx(d.C, d.K); }, [](D d) { return std::floor(0.7 * d.E) + d.H; }, false},
    {"2D 2E", [](D d) { return mx(d.A, d.C); }, [](D d) { return d.B + d.D; }, false},
    {"1 G N T5", [](D d) { return d.B; }, [](D d) { return mx(d.A, d.G); }, false},
    {"10", [](D d) { return d.O; }, [](D d) { return d.R + mx(d.A, d.C); }, false},
    {"10A", [](D d) { return d.O; }, [](D d) { return d.R + mx(d.A, d.C); }, true},
    {"10C", [](D d) { return d.H; }, [](D d) { return d.K + d.R + d.B; }, false},
    {"10B", [](D d) { return d.O; }, [](D d) { return d.R + mx(d.B, d.D); }, true},
    {"11", [](D d) { return d.O; }, [](D d) { return d.R + d.B; }, true},
    {"12 12A 16 RLX", [](D d) { return d.C + d.K + d.E; }, [](D d) { return mx(d.B, d.H); }, false},
    {"T48", [](D d) { return (0.5 * d.C / 3.14159 + d.D + d.K); }, [](D d) { return (mx(d.H, d.C / 3.14159)); }, false},
    {"13B 13C", [](D d) { return d.O; }, [](D d) { return d.R + d.D; }, false},
    {"14", [](D d) { return d.O; }, [](D d) { return mx(d.A + d.H, d.E + d.K); }, true},
    {"14X", [](D d) { return d.O; }, [](D d) { return mx(d.B + d.H, d.F + d.K); }, true},
    {"17 S10", [](D d) { return d.C; }, [](D d) { return mx(d.B, d.D); }, true},
    {"18", [](D d) { return d.C + d.H; }, [](D d) { return d.B; }, true},
    {"19", [](D d) { return d.O; }, [](D d) { return d.H + d.K; }, false},
    {"20", [](D d) { return d.C; }, [](D d) { return d.B + d.D; }, true},
    {"21 S9L", [](D d) { return d.C; }, [](D d) { return mx(d.B, d.H); }, false},
    {"22 22A 23 23A S12 S16 SPR", [](D d) { return d.O; }, [](D d) { return mx(d.H, d.K); }, false},
    {"24", [](D d) { return d.B; }, [](D d) { return d.H + d.H; }, false},
    {"25 25B T26 T4 T4A S21", [](D d) { return d.H; }, [](D d) { return d.K; }, false},
    {"T29", [](D d) { return d.H; }, [](D d) { return d.D; }, false},
    {"26", [](D d) { return d.C; }, [](D d) { return d.B + d.F; }, false},
    {"26A 26B", [](D d) { return d.C; }, [](D d) { return mx(d.B, d.F); }, false},
    {"26C B2 B2A B6 T34 T55", [](D d) { return d.C; }, [](D d) { return d.D; }, false},
    {"27", [](D d) { return d.O; }, [](D d) { return d.H + d.G; }, false},
    {"3 33 37 37A 37B 37C 3A 3B 3C 3F 4A 5 7 9 S11 5B 6B 6C T42", [](D d) { return d.O; }, [](D d) { return d.H; }, false},
    {"32", [](D d) { return d.O; }, [](D d) { return d.D + d.H; }, false},
    {"33A 5A", [](D d) { return d.O; }, [](D d) { return d.H + d.J; }, false},
    {"33B", [](D d) { return d.O; }, [](D d) { return d.H + d.J + d.F; }, false},
    {"34", [](D d) { return d.K + d.C; }, [](D d) { return mx(d.H, d.J); }, false},
    {"35 35A 35B", [](D d) { return d.O; }, [](D d) { return mx(d.B, d.H + d.R); }, false},
    {"36", [](D d) { return d.B; }, [](D d) { return d.H; }, false},
    {"36A", [](D d) { return d.B + d.D - d.K; }, [](D d) { return d.H; }, false},
    {"9C 9D", [](D d) { return d.K; }, [](D d) { return d.H; }, false},
    {"9B 3E 9M", [](D d) { return d.O; }, [](D d) { return d.H + d.A; }, false},
    {"9E", [](D d) { return d.H; }, [](D d) { return d.A + d.O + d.G; }, false},
    {"9G", [](D d) { return (d.A / 1.414 + d.H); }, [](D d) { return d.O; }, false},
    {"9H", [](D d) { return d.H; }, [](D d) { return ((d.A + d.G) / 1.414 + d.O); }, false},
    {"9F", [](D d) { return d.B + d.H; }, [](D d) { return d.A + d.D + d.E + 2 * d.O; }, false},
    {"9FX", [](D d) { return d.B + d.H; }, [](D d) { return d.K; }, false},
    {"4 6 3D", [](D d) { return d.O; }, [](D d) { return mx(d.H, d.A, d.G); }, false},
    {"4B", [](D d) { return d.O; }, [](D d) { return d.H + mx(d.A, d.G); }, false},
    {"41 42 82 T19 S9C", [](D d) { return d.D; }, [](D d) { return mx(d.C, d.E); }, false},
    {"43 T1 T10 T2 T6 T1A T1B", [](D d) { return mx(d.B, d.D); }, [](D d) { return mx(d.C, d.E); }, false},
    {"45", [](D d) { return d.C; }, [](D d) { return mx(d.B, d.D + d.F); }, false},
    {"46", [](D d) { return d.C; }, [](D d) { return mx(d.B, d.D + d.F + d.K); }, false},
    {"47", [](D d) { return d.C + d.E; }, [](D d) { return mx(d.B, d.D); }, false},
    {"48 P RL RT RR", [](D d) { return d.C + d.K; }, [](D d) { return mx(d.B, d.H); }, false},
    {"6A 6F", [](D d) { return d.O; }, [](D d) { return mx(d.H, d.A) + d.G; }, false},
    {"6D 6E", [](D d) { return d.O; }, [](D d) { return mx(d.H, d.A, d.E); }, false},
    {"71", [](D d) { return d.C; }, [](D d) { return mx(d.B, d.K); }, false},
    {"72", [](D d) { return d.B + d.D; }, [](D d) { return d.C + d.E; }, false},
    {"72A", [](D d) { return d.B + d.D + d.K; }, [](D d) { return d.C + d.E + d.H; }, false},
    {"74A T51 T63", [](D d) { return d.H; }, [](D d) { return d.E + d.K; }, false},
    {"74C", [](D d) { return mx(d.H, d.J); }, [](D d) { return d.K + d.R + d.G; }, false},
    {"S9M", [](D d) { return d.H; }, [](D d) { return d.A + d.C + d.K; }, false},
    {"S9P", [](D d) { return d.C + d.H; }, [](D d) { return d.D + d.R + d.G; }, false},
    {"S9S", [](D d) { return d.C; }, [](D d) { return d.D + d.H; }, false},
    {"S9Q", [](D d) { return d.B; }, [](D d) { return d.C + d.K + d.G; }, false},
    {"S2D", [](D d) { return mx(d.B, d.D); }, [](D d) { return d.A + d.C + d.K; }, false},
    {"74D", [](D d) { return mx(d.H, d.J); }, [](D d) { return d.A + d.K + d.R + d.G; }, false},
    {"74E", [](D d) { return mx(d.H, d.J); }, [](D d) { return d.K + d.R; }, false},
    {"112 T99 SP SPS S9H", [](D d) { return d.A; }, [](D d) { return d.B; }, false},
    {"7B 7C 7D 7A", [](D d) { return d.O; }, [](D d) { return 2 * d.H; }, false},
    {"8", [](D d) { return d.B; }, [](D d) { return d.A + d.G; }, true},
    {"80", [](D d) { return d.B + d.O; }, [](D d) { return d.H; }, false},
    {"80A", [](D d) { return d.B + d.O; }, [](D d) { return d.H + d.D; }, false},
    {"81", [](D d) { return (2 * d.B / 1.414 + d.O); }, [](D d) { return (2 * d.B / 1.414 + d.H); }, false},
    {"TR1 TR2", [](D d) { return d.B + d.K + d.D + d.E; }, [](D d) { return d.H; }, false},
    {"RLY", [](D d) { return d.B + d.K + d.D; }, [](D d) { return mx(d.A, d.H); }, false},
    {"S2B", [](D d) { return d.D + d.H; }, [](D d) { return d.K + d.C + d.G; }, false},
    {"S2C", [](D d) { return d.D + d.J; }, [](D d) { return d.H + d.B; }, false},
    {"T5B T5A", [](D d) { return d.C; }, [](D d) { return d.B + d.E; }, false},
    {"S4E", [](D d) { return d.B + d.D + d.F; }, [](D d) { return d.C + d.J; }, false},
    {"S4D", [](D d) { return mx(d.B, d.K); }, [](D d) { return d.C + d.E + d.G; }, false},
    {"S1 S2 S2A S3 S3B S4 S6 S9", [](D d) { return d.C; }, [](D d) { return mx(d.B, d.D); }, false},
    {"S19 DTS", [](D d) { return d.O; }, [](D d) { return (2 * d.B / 1.414); }, false},
    {"S20", [](D d) { return d.H; }, [](D d) { return d.A + d.K + d.G; }, false},
    {"S31", [](D d) { return d.K + 2 * d.R; }, [](D d) { return d.H + d.B + d.R; }, false},
    {"S4A", [](D d) { return d.O; }, [](D d) { return d.C; }, false},
    {"S4B S4C", [](D d) { return d.O; }, [](D d) { return d.B; }, false},
    {"B7", [](D d) { return d.C; }, [](D d) { return d.B; }, false},
    {"B8 B9 B13 B5 B5A", [](D d) { return d.D; }, [](D d) { return d.B; }, false},
    {"B10", [](D d) { return d.K; }, [](D d) { return d.B; }, false},
    {"S5A", [](D d) { return d.C + d.F; }, [](D d) { return d.D; }, false},
    {"S5 S8 S7B", [](D d) { return d.C + d.G; }, [](D d) { return mx(d.B, d.D); }, false},
    {"S7 S7A", [](D d) { return d.A + d.C + d.G; }, [](D d) { return mx(d.B, d.D); }, false},
    {"S9A S9D", [](D d) { return d.K; }, [](D d) { return mx(d.B + d.H, d.D); }, false},
    {"S5B", [](D d) { return d.C + d.K + d.F; }, [](D d) { return mx(d.E + d.H, d.B); }, false},
    {"S5C", [](D d) { return d.D + d.K + d.F; }, [](D d) { return d.C + d.H + d.G; }, false},
    {"S9N", [](D d) { return d.F + d.D + d.K; }, [](D d) { return mx(d.H + d.B, d.E); }, false},
    {"S9K", [](D d) { return d.A + d.C; }, [](D d) { return mx(d.B, d.H); }, false},
    {"S9F", [](D d) { return d.A + d.G + d.K; }, [](D d) { return mx(d.B + d.H, d.D); }, false},
    {"S9J", [](D d) { return d.A + d.G + d.K; }, [](D d) { return mx(d.H, d.D); }, false},
    {"SP1", [](D d) { return mx(d.B, d.K); }, [](D d) { return d.H; }, false},
    {"S33", [](D d) { return d.O; }, [](D d) { return d.K; }, false},
    {"T11", [](D d) { return mx(d.B, d.D + d.H); }, [](D d) { return mx(d.C, d.E); }, false},
    {"T12 T13", [](D d) { return d.H; }, [](D d) { return d.C; }, false},
    {"T18", [](D d) { return d.O; }, [](D d) { return d.B + d.K; }, false},
    {"T20", [](D d) { return d.B; }, [](D d) { return d.F; }, false},
    {"B1 T21 T54 T27", [](D d) { return d.B; }, [](D d) { return d.C; }, false},
    {"B3 B11 B16", [](D d) { return d.C; }, [](D d) { return d.G; }, false},
    {"B4", [](D d) { return d.C; }, [](D d) { return d.F; }, false},
    {"B12 B19", [](D d) { return d.B; }, [](D d) { return d.E; }, false},
    {"B15", [](D d) { return d.O; }, [](D d) { return d.J; }, false},
    {"B18", [](D d) { return d.O + d.E - d.G; }, [](D d) { return d.H; }, false},
    {"T33 T38", [](D d) { return d.E; }, [](D d) { return d.D; }, false},
    {"S34", [](D d) { return d.O; }, [](D d) { return d.A + d.H + d.J; }, false},
    {"S28 S29 T56 T66 T9B", [](D d) { return d.H + d.J; }, [](D d) { return d.B + d.K; }, false},
    {"T39 T40", [](D d) { return d.C; }, [](D d) { return d.D + d.K; }, false},
    {"S22 S30", [](D d) { return d.O; }, [](D d) { return d.D + d.K; }, false},
    {"T23 T25", [](D d) { return (d.G / 1.414 + d.K + d.C); }, [](D d) { return d.B; }, false},
    {"T24", [](D d) { return d.G + d.K + d.C; }, [](D d) { return d.B; }, false},
    {"T3 T3A T3B T3G T3H T3F T3K T3L T3P", [](D d) { return d.O; }, [](D d) { return d.O; }, false},
    {"T30", [](D d) { return d.D; }, [](D d) { return d.F; }, false},
    {"T7D", [](D d) { return d.E; }, [](D d) { return d.F; }, false},
    {"T7E", [](D d) { return d.E; }, [](D d) { return d.B; }, false},
    {"T7F", [](D d) { return d.H; }, [](D d) { return d.C + d.K; }, false},
    {"S9T S9U", [](D d) { return d.H; }, [](D d) { return d.C + d.R; }, false},
    {"S27", [](D d) { return d.D; }, [](D d) { return mx(d.C + d.H, d.E + d.J); }, false},
    {"T7 T7B T8 T7G", [](D d) { return mx(d.B, d.H); }, [](D d) { return mx(d.C, d.E + d.K); }, false},
    {"T7A T7C", [](D d) { return d.H; }, [](D d) { return mx(d.C, d.E + d.K); }, false},
    {"B14", [](D d) { return d.C; }, [](D d) { return mx(d.B, d.E); }, false},
    {"B17", [](D d) { return d.G; }, [](D d) { return d.F + 2 * d.K; }, false},
    {"T88 T87 T89 T92", [](D d) { return mx(d.C, d.G); }, [](D d) { return mx(d.B, d.E); }, false},
    {"T91", [](D d) { return d.C + d.G; }, [](D d) { return mx(d.B, d.H + d.E + d.J); }, false},
    {"W", [](D d) { return d.B; }, [](D d) { return (d.C / 1.414); }, false},
    {"82A", [](D d) { return d.D; }, [](D d) { return mx(d.B + d.C, d.E + d.F); }, false},
    {"83", [](D d) { return d.B + d.H + d.K; }, [](D d) { return mx(d.A, d.C + d.D); }, false},
    {"84", [](D d) { return d.B + d.K + d.E; }, [](D d) { return mx(d.H, d.D); }, false},
    {"20A", [](D d) { return d.C; }, [](D d) { return d.B + d.D; }, false},
    {"46B 46C", [](D d) { return d.B; }, [](D d) { return mx(d.C + d.O + d.E, d.A); }, false},
    {"48A", [](D d) { return d.K + d.R; }, [](D d) { return mx(d.A + d.H, d.F + d.J); }, false},
    {"48B", [](D d) { return d.K + d.R; }, [](D d) { return mx(d.A, d.D); }, false},
    {"48C", [](D d) { return d.K + d.C; }, [](D d) { return d.D + d.J; }, false},
    {"S9E", [](D d) { return d.O; }, [](D d) { return mx(d.B, d.J); }, false},
    {"S9B S9G", [](D d) { return d.K + d.D; }, [](D d) { return mx(d.B + d.H, d.E); }, false},
    {"S9R", [](D d) { return d.A + d.C + d.E; }, [](D d) { return mx(d.B, d.D); }, false},
    {"12B", [](D d) { return d.B + d.D; }, [](D d) { return d.C; }, false},
    {"12C", [](D d) { return d.K + d.C; }, [](D d) { return d.H; }, false},
    {"T35", [](D d) { return d.K + d.C; }, [](D d) { return d.B; }, false},
    {"T36", [](D d) { return d.R + d.B; }, [](D d) { return d.E; }, false},
    {"T59 T60", [](D d) { return d.R + d.B; }, [](D d) { return 2 * d.R; }, false},
    {"72B", [](D d) { return d.B + d.D; }, [](D d) { return mx(d.C + d.E, d.A); }, false},
    {"72C", [](D d) { return d.B + d.D + d.F; }, [](D d) { return mx(d.C + d.E, d.A); }, false},
    {"45A", [](D d) { return d.D; }, [](D d) { return mx(d.A + d.C, d.E + d.G); }, false},
    {"H16", [](D d) { return d.D; }, [](D d) { return d.E; }, false},
    {"H12", [](D d) { return d.D; }, [](D d) { return d.C + d.K; }, false},
    {"H13 H14 H15", [](D d) { return d.D + d.H; }, [](D d) { return d.C + d.K; }, false},
    {"S24 S25", [](D d) { return d.O; }, [](D d) { return d.H + d.R; }, false},
    {"S26", [](D d) { return d.E; }, [](D d) { return d.B + d.J + d.K; }, false},
    {"T43", [](D d) { return d.E; }, [](D d) { return d.H + d.R; }, false},
    {"T53", [](D d) { return d.O; }, [](D d) { return d.H + d.R + d.E; }, false},
    {"T45", [](D d) { return d.B; }, [](D d) { return d.H + d.R; }, false},
    {"T44", [](D d) { return d.O + 2 * (d.J + d.K); }, [](D d) { return d.H + d.R; }, false},
    {"T46", [](D d) { return d.O; }, [](D d) { return d.J + d.H + d.R; }, false},
    {"T52", [](D d) { return d.D; }, [](D d) { return d.C + d.H + d.J; }, false},
    {"T50", [](D d) { return d.O; }, [](D d) { return 2 * d.J + d.H + d.R; }, false},
    {"T47", [](D d) { return d.F; }, [](D d) { return d.E; }, false},
    {"S23", [](D d) { return d.D; }, [](D d) { return d.A + d.C + d.K; }, false},
    {"S32", [](D d) { return d.E; }, [](D d) { return d.B + d.K + d.D; }, false},
    {"T57 T67", [](D d) { return d.H + d.J + d.H; }, [](D d) { return d.B + d.K; }, false},
    {"T61", [](D d) { return d.H + d.J + d.H; }, [](D d) { return d.K; }, false},
    {"T62", [](D d) { return d.A + d.O + d.H + d.R; }, [](D d) { return d.E + d.K + d.J; }, false},
    {"T93", [](D d) { return d.H; }, [](D d) { return d.O; }, false},
    {"T58", [](D d) { return d.H + d.J + d.E; }, [](D d) { return d.D + d.R + d.K; }, false},
    {"36B", [](D d) { return d.B + d.D + d.F - d.K; }, [](D d) { return d.G; }, false},
};
// clang-format on

const Widthrule* findwidthrule(const std::string& code) {
    // Built once, on the first call, and kept, since the width is asked for line by line over
    // whole lists.
    static const auto table = indexbycode(widthrules);
    // Null sends the caller on to conditionalextents, so a type handled there must not be given a
    // row in the table as well: the row would win.
    return table.find(code);
}

// The codes whose extents add a leg seen at an angle only when it exists.
void conditionalextents(const std::string& code, D d, int32_t& e1, int32_t& e2) {
    // B is the slanted side of a right-angled triangle and K one of its legs; the other leg is
    // added to R. With R 200, B 500 and K 300, e2 is 200 + root(250000 - 90000) = 600. Storing R
    // first means that it survives when there is no slant to add or when the sum fails.
    if (code == "13" || code == "13A") {
        store(e1, d.O);
        store(e2, d.R);
        if (d.K > 0 && d.B > d.K) store(e2, e2 + root(d.B * d.B - d.K * d.K));
    } else if (code == "44") {
        store(e1, d.H);
        store(e2, d.B);
        // The leg is added only if H is present and shorter than the slanted side C. Each store
        // rounds, so the next step builds on a whole number.
        if (d.H > 0 && d.C > d.H) store(e2, e2 + root(d.C * d.C - d.H * d.H));
        // The last leg is added whether or not the slant was: B 200, C 500, H 300 and D 707 give
        // 200 + 400 + 500 = 1100.
        store(e2, e2 + d.D / 1.414);
    } else if (code == "74" || code == "74B") {
        store(e1, d.H);
        store(e2, d.B + d.E);
        // The slanted part counts twice: B 200, E 300, C 500 and H 300 give 500 + 2 * 400 = 1300.
        if (d.H > 0 && d.C > d.H) store(e2, e2 + 2 * root(d.C * d.C - d.H * d.H));
    } else if (code == "T22") {
        store(e1, d.C + 2 * d.K + (d.A + d.G) / 1.414);
        // Without a valid slant e2 keeps the 0 it came in with, and widthofupper then takes the
        // width from e1 alone.
        if (d.K > 0 && d.B > d.K) store(e2, root(d.B * d.B - d.K * d.K));
    } else if (code == "4C") {
        // For this type e1 and e2 first serve as scratch space, one for each end of the bar. Both
        // must come in as 0, so that an end without a slant loses the comparison below.
        if (d.R > 0 && d.A > d.R) store(e2, d.H + root(d.A * d.A - d.R * d.R));
        if (d.J > 0 && d.G > d.J) store(e1, d.K + root(d.G * d.G - d.J * d.J));
        // Keeps the larger end in e2. H 100, A 500 and R 300 give 500; K 300, G 500 and J 400 give
        // 600; so e2 becomes 600.
        if (e1 > e2) e2 = e1;
        // Must follow the comparison, because it overwrites the second end's value with the other
        // extent, O.
        store(e1, d.O);
    }
}

// Quarter inches of an extent in the job's unit; 0 when it cannot convert.
int32_t inquarters(int32_t extent) {
    // The dimensions of an imperial job are quarter inches already.
    if (!app::state().core.lengthmetric) return extent;
    // This 0 is what remains after a failed conversion; widthofupper treats such an extent as
    // missing.
    int32_t quarters = 0;
    try {
        quarters = app::mmtoquarters(extent);
    } catch (const platform::Error&) {
    }
    return quarters;
}

}  // namespace

// Reduces the smaller extent in place, as if the bar were tilted about its long side, and leaves
// the larger one as it is. The comparison and the limit are in quarter inches, but the value
// changed stays in the job's unit; that works because it is only multiplied by a factor.
void tiltsmallerextent(int32_t& e1, int32_t& e2) {
    const int32_t q1 = inquarters(e1);
    const int32_t q2 = inquarters(e2);
    // A reference to the caller's own variable, so the stores below change e1 or e2 directly. When
    // the two are equal, e1 is the one reduced.
    int32_t& smaller = q1 <= q2 ? e1 : e2;
    const int32_t larger = q1 <= q2 ? q2 : q1;
    const int32_t limit = app::state().settings.arcsplitlength;  // the largest bent width
    // A larger extent within the limit allows the full tilt, which divides the smaller one by
    // 1.414: 1414 becomes 1000.
    if (larger <= limit) {
        store(smaller, smaller / 1.414);
        return;
    }
    // The tilt at which the larger extent just meets the limit, as larger * sin(angle) = limit.
    // With a limit of 300 and a larger extent of 500 the sine is 0.6 and the cosine 0.8, so a
    // smaller extent of 200 becomes 160.
    const double angle = arcsine(static_cast<double>(limit) / larger);
    // The tilt stops at a quarter of pi, 45 degrees, where the cosine is about 1 / 1.414, so the
    // reduction is no stronger than for a bar within the limit. With a limit of 400 and a larger
    // extent of 500 the angle is about 0.93, so 200 becomes 141, not 120.
    if (angle > 0.7853975)
        store(smaller, smaller / 1.414);
    else
        store(smaller, smaller * std::cos(angle));
}

namespace {

// The width of a bent line whose type field is in capitals.
int32_t widthofupper(const datafiles::Barline& line) {
    // The lookup and the comparisons in conditionalextents expect capitals without padding.
    // Trimming is done here, but the capitals are the caller's task.
    const std::string code = app::trimnulls(line.typ.raw());

    // The zeros are needed: store leaves them in place when a formula fails, and
    // conditionalextents counts on them for types T22 and 4C.
    int32_t e1 = 0, e2 = 0;
    const Dims d = dimsbyletter(line);
    if (const Widthrule* rule = findwidthrule(code)) {
        // The two stores are independent, so a failure in one extent still leaves the other to
        // give a width.
        store(e1, rule->e1(d));
        store(e2, rule->e2(d));
        // Has to wait until both extents are stored, since it must know which is the smaller, and
        // has to come before the conversion below, since it changes the extents themselves.
        if (rule->tilt) tiltsmallerextent(e1, e2);
    } else {
        conditionalextents(code, d, e1, e2);
    }

    // From here on both values are in quarter inches, the unit in which the callers receive the
    // width.
    int32_t w1 = inquarters(e1);
    int32_t w2 = inquarters(e2);
    // An extent of 0 counts as unknown, not as a bar without width, so the other one stands in for
    // it: 0 and 300 give 300. Without this the smaller value would be 0. Only when both are 0 is
    // the width 0.
    if (w1 == 0) w1 = w2;
    if (w2 == 0) w2 = w1;
    // The smaller side is the width: type 3 in an imperial job with O 1000 and H 300 gives 300
    // quarters, or 75 inches.
    return static_cast<int32_t>(tools::smallerof(w1, w2));
}

}  // namespace

// The form for a changeable line. A bent line keeps its capitalised type afterwards, so callers
// that read the type later see capitals.
int32_t bentbarwidth(datafiles::Barline& line) {
    // Comes before the write below, so a straight line's type field is left as it was.
    if (!linehasbend(line)) return 0;
    line.typ = app::uppercase(line.typ.raw());
    return widthofupper(line);
}

// Gives the same width as the form above without touching the caller's line.
int32_t bentbarwidth(const datafiles::Barline& line) {
    if (!linehasbend(line)) return 0;
    // The capitals are assigned through a copy of the field, so what is compared below has been
    // stored in the same kind of field as the line's own type.
    auto upper = line.typ;
    upper = app::uppercase(upper.raw());
    // With the type in capitals already, the line can be read directly and no copy of the whole
    // record is made.
    if (upper.raw() == line.typ.raw()) return widthofupper(line);
    // A type in small letters: a copy of this line alone is read.
    datafiles::Barline copy = line;
    // The other fields keep the caller's values, so the dimensions read from the copy are the
    // same.
    copy.typ = upper;
    return widthofupper(copy);
}

}  // namespace bending
