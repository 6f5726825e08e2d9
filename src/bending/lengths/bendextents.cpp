/*
 * Works out how long a bent bar looks in plan and which way its end hooks turn, from one constant
 * table searched by bend type. bendextents capitalises the type, finds its rule and reads the
 * rule's five-character code place by place: the first picks the plan length, the next two the
 * hook dimensions and the last two the turns. Digits index line.dim directly, while the formulas
 * read the same line's dimensions by letter. The conversion of an imperial length to millimetres
 * comes last, so the table works in the job's own unit throughout.
 */
#include "bending/lengths/bendextents.h"
#include "bending/catalogue/codelists.h"
#include "bending/dimensions/dimletters.h"

#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"

namespace bending {

namespace {

using Dims = Dimsbyletter;
using D = const Dims&;

double mx(double a, double b) { return a > b ? a : b; }
// A negative x gives NaN, which app::clng refuses, so the caller's catch sees a bad shape instead
// of a made-up length. Type 39 uses it: B 500 and H 300 give root(250000 - 90000) = 400, which its
// formula doubles to 800.
double root(double x) { return x < 0 ? std::nan("") : std::pow(x, 0.5); }

// One plan view shared by the types in codes. A rule whose code starts with a digit other than 0
// takes its length straight from that dimension and has no formula; a rule starting with 0 must
// have one.
struct Extentrule {
    // For example, "217UD" means: the length is dim[2], the first hook is dim[1] turning "U" and
    // the second is dim[7] turning "D". A 0 in the second or third place means no hook at that
    // end, and its turn is then "X". One digit reaches no further than dim[9], so a length that
    // needs a later dimension has to come from a formula.
    std::string_view planview;
    // Works in doubles and is rounded once, after the whole sum: for S2, C 1000 and G 707 give
    // 1000 + 707 / 1.414 = 1500. T48 and 10C also floor one term first, so C 628 counts as 99
    // there, not 99.95.
    double (*length)(D);      // the plan-length formula, where position 1 is "0"
    std::string_view codes;   // blank-separated
};

// clang-format off
constexpr Extentrule extentrules[] = {
// Plan length from one dimension.
    {"200XX", nullptr, "B1 B7 B8 B9 B12 T1 T2 T7E T7F T45"},
    {"203XU", nullptr, "36"},
    {"210DX", nullptr, "2B"},
    {"210UX", nullptr, "2A 2D 2E"},
    {"213UD", nullptr, "18"},
    {"217UD", nullptr, "8 24 24A"},
    {"217UU", nullptr, "1 2 T5 T9 T9A T17"},
    {"300XX", nullptr, "B2 B2A S6 T1A T1B T6 T7 T7A T7B T7C T7G T8 T12 T13 T14 T27 T32 T34 T55 T89 T92"},
    {"304XD", nullptr, "20A"},
    {"310DX", nullptr, "21"},
    {"314UD", nullptr, "12A"},
    {"317DD", nullptr, "S3 S9"},
    {"317UU", nullptr, "B14"},
    {"324UD", nullptr, "20"},
    {"324UU", nullptr, "17 S10"},
    {"400XX", nullptr, "25 26 26A 26C B5 B5A B6 H12 H16 S9C S27 T10 T11 T19 T29 T30 T31 T38 T46 T50 T52"},
    {"407XD", nullptr, "41"},
    {"426UU", nullptr, "82A"},
    {"500XX", nullptr, "B19 T28 T33 T35 T36 T43 T53 T59 T60"},
    {"600XX", nullptr, "B4 T7D T47"},
    {"700XX", nullptr, "B3 B11 B16"},
    {"900XX", nullptr, "4C 9 9A 9B 9E 9G 9H 9M 19 35A 37 37A 37B 37C DTS S4B S4C S9E S11 S19 S24 S25 T3 T3A T3B T3G T3H T3K T3L T3P T15 T42"},
    {"906XD", nullptr, "33B"},
    {"907XU", nullptr, "13 13A 13B 13C"},
    {"908XD", nullptr, "35B"},
    {"910DX", nullptr, "6D 6E 11 12C"},
    {"910UX", nullptr, "12"},
    {"911DD", nullptr, "3E"},
    {"913DD", nullptr, "10"},
    {"914UU", nullptr, "32"},
    {"915DD", nullptr, "10A"},
    {"915UU", nullptr, "14"},
    {"917DD", nullptr, "3 3A 3C 3D 3F 4 4A 5A 6A 6F 7 7C 7D 15 22 23 23A 27 S4A"},
    {"917DU", nullptr, "5 6 7A"},
    {"917UU", nullptr, "3B 4B 5B 7B 22A"},
// Plan length from a formula, with end hooks.
    {"000DD", [](D d) { return d.D + d.H; }, "S9S"},
    {"001XD", [](D d) { return d.C + d.G + d.K; }, "T24"},
    {"004XD", [](D d) { return d.C + d.K; }, "16"},
    {"007XD", [](D d) { return d.A + d.C + d.E; }, "S9R"},
    {"010DX", [](D d) { return d.D + d.K + std::floor(d.C * 0.5 / 3.14159); }, "T48"},
    {"010DX", [](D d) { return d.C + d.G; }, "S2A"},
    {"010UX", [](D d) { return d.B + d.D; }, "12B"},
    {"010UX", [](D d) { return d.C + d.E; }, "47"},
    {"010UX", [](D d) { return d.G + d.K + d.R; }, "74C"},
    {"010UX", [](D d) { return d.D + d.K + d.R; }, "T58"},
    {"010UX", [](D d) { return d.B + d.E; }, "T5A"},
    {"014DD", [](D d) { return d.K + d.R; }, "48A 48B"},
    {"015UU", [](D d) { return d.B + d.D + d.F; }, "72B 72C"},
    {"017DD", [](D d) { return d.A / 1.414 + d.C + d.G / 1.414; }, "S1"},
    {"017DD", [](D d) { return d.C + d.G / 1.414; }, "S2"},
    {"017DD", [](D d) { return d.C + 2 * d.J; }, "S7 S7A"},
    {"017DD", [](D d) { return d.C + d.J; }, "S8"},
    {"017DD", [](D d) { return d.K; }, "S9A"},
    {"017DD", [](D d) { return d.D + d.K; }, "S9B S9G"},
    {"017DD", [](D d) { return d.A / 1.414 + 2 * d.K + d.C + d.G / 1.414; }, "T22"},
    {"017DD", [](D d) { return d.A / 1.414 + d.C + d.K; }, "T23"},
    {"017DX", [](D d) { return d.A + d.C; }, "S7B"},
    {"017UU", [](D d) { return d.K; }, "S21"},
    {"018DD", [](D d) { return d.F + 2 * d.K; }, "B17"},
    {"020DX", [](D d) { return d.C + d.K; }, "48"},
    {"024UU", [](D d) { return d.C + d.F + d.K; }, "34"},
    {"025UU", [](D d) { return d.K; }, "74B"},
    {"026UU", [](D d) { return d.D + d.H + d.K; }, "82"},
    {"070DX", [](D d) { return d.C + d.K + d.G / 1.414; }, "T25"},
// Plan length from a formula, no end hooks.
    {"000XX", [](D d) { return d.B; }, "B13"},
    {"000XX", [](D d) { return d.C; }, "S9L"},
    {"000XX", [](D d) { return d.D; }, "S23"},
    {"000XX", [](D d) { return d.E; }, "S32"},
    {"000XX", [](D d) { return d.H; }, "S33 SP1"},
    {"000XX", [](D d) { return d.J; }, "B10"},
    {"000XX", [](D d) { return d.K; }, "9C 9D 9FX 26B S9D T4 T4A T26 T61"},
    {"000XX", [](D d) { return d.O; }, "B15 T93"},
    {"000XX", [](D d) { return d.R; }, "S22 S30"},
    {"000XX", [](D d) { return d.A + d.C; }, "S9K"},
    {"000XX", [](D d) { return d.B + d.D; }, "72 75"},
    {"000XX", [](D d) { return d.B + d.E; }, "T5B"},
    {"000XX", [](D d) { return d.B + d.K; }, "S28 S29 T9B T37 T56 T57 T66 T67"},
    {"000XX", [](D d) { return d.C + d.G; }, "S5"},
    {"000XX", [](D d) { return d.C + d.K; }, "48C T41 T64 T87 T88 T91"},
    {"000XX", [](D d) { return d.C + d.R; }, "S9T S9U"},
    {"000XX", [](D d) { return d.D + d.F; }, "S5A"},
    {"000XX", [](D d) { return d.D + d.H; }, "H13 H14 H15"},
    {"000XX", [](D d) { return d.D + d.K; }, "T39 T40 T90"},
    {"000XX", [](D d) { return d.D + d.R; }, "40"},
    {"000XX", [](D d) { return d.E + d.K; }, "74A T51 T63"},
    {"000XX", [](D d) { return d.E + d.O; }, "TR1 TR2"},
    {"000XX", [](D d) { return d.G + d.O; }, "S16"},
    {"000XX", [](D d) { return d.J + d.O; }, "35"},
    {"000XX", [](D d) { return d.K + d.R; }, "74E"},
    {"000XX", [](D d) { return d.A + d.C + d.G; }, "S4"},
    {"000XX", [](D d) { return d.A + d.C + d.K; }, "S2D S9M"},
    {"000XX", [](D d) { return d.A + d.D + d.R; }, "49"},
    {"000XX", [](D d) { return d.A + d.G + d.K; }, "S9F S9J S20"},
    {"000XX", [](D d) { return d.A + d.G + d.O; }, "S12"},
    {"000XX", [](D d) { return d.B + d.D + d.F; }, "S4E"},
    {"000XX", [](D d) { return d.B + d.D + d.K; }, "6B 6C 72A"},
    {"000XX", [](D d) { return d.B + d.E + d.K; }, "74 84"},
    {"000XX", [](D d) { return d.B + d.H + d.K; }, "83"},
    {"000XX", [](D d) { return d.C + d.E + d.G; }, "S4D"},
    {"000XX", [](D d) { return d.C + d.E + d.O; }, "46B 46C"},
    {"000XX", [](D d) { return d.C + d.G + d.K; }, "S2B S9Q"},
    {"000XX", [](D d) { return d.C + d.K + d.R; }, "S2C"},
    {"000XX", [](D d) { return d.D + d.F + d.K; }, "S9N"},
    {"000XX", [](D d) { return d.D + d.G + d.R; }, "S9P"},
    {"000XX", [](D d) { return d.A + d.G + d.K + d.R; }, "74D"},
    {"000XX", [](D d) { return d.A + d.H + d.O + d.R; }, "T62"},
    {"000XX", [](D d) { return d.A + 2 * d.R; }, "S31"},
    {"000XX", [](D d) { return d.B + 2 * d.K; }, "T3M"},
    {"000XX", [](D d) { return d.C + 2 * d.K; }, "T3C T3D T3E T3F T3J"},
    {"000XX", [](D d) { return d.D + 2 * d.K; }, "T3N"},
    {"000XX", [](D d) { return d.A + d.D + d.E + 2 * d.O; }, "9F"},
    {"000XX", [](D d) { return d.O + 2 * (d.J + d.K); }, "T44"},
    {"000XX", [](D d) { return 2 * d.K - d.C; }, "S3B"},
    {"000XX", [](D d) { return d.B + d.D - d.K; }, "36A"},
    {"000XX", [](D d) { return d.B + d.D + d.F - d.K; }, "36B"},
    {"000XX", [](D d) { return d.E + d.O - d.G; }, "B18"},
    {"000XX", [](D d) { return mx(d.B, d.C); }, "T21 T54"},
    {"000XX", [](D d) { return mx(d.B, d.D); }, "43"},
    {"000XX", [](D d) { return mx(d.B, d.F); }, "T20"},
    {"000XX", [](D d) { return mx(d.B, d.K); }, "71"},
    {"000XX", [](D d) { return mx(d.D, d.F); }, "42"},
    {"000XX", [](D d) { return mx(d.B, d.D + d.F); }, "45"},
    {"000XX", [](D d) { return mx(d.B, d.D + d.K); }, "S5C"},
    {"000XX", [](D d) { return mx(d.C, d.E + d.H); }, "S5B"},
    {"000XX", [](D d) { return mx(d.O, d.B + d.K); }, "T18"},
    {"000XX", [](D d) { return mx(d.A + d.C, d.E + d.G); }, "45A"},
    {"000XX", [](D d) { return mx(d.B, d.D + d.F + d.K); }, "46"},
    {"000XX", [](D d) { return mx(d.E, d.B + d.J + d.K); }, "S26"},
    {"000XX", [](D d) { return mx(d.A, d.C + d.E + d.G + d.K + d.R); }, "S9H"},
    {"000XX", [](D d) { return d.A + d.D + d.G + 2 * root(d.B * d.B - d.H * d.H); }, "39"},
// Its six-character code is refused, so 10C has no plan view, as in the
// drawings made so far.
    {"0000XX", [](D d) { return d.B + d.K + std::floor(d.C * 0.5 / 3.14159); }, "10C"},
};
// clang-format on

const Extentrule* findextentrule(const std::string& code) {
    // The index is built on the first call and kept for the rest of the run, so later lookups do
    // not go through the table again.
    static const auto table = indexbycode(extentrules);
    // Null when the type has no rule; the caller must test for it.
    return table.find(code);
}

// Does no range check of its own: the caller must make sure that the code is long enough before
// asking for a place in it.
int digitat(std::string_view planview, std::size_t index) {
    return static_cast<int>(app::val(std::string(1, planview[index])));
}

// The flag of a hook's letter: 1 for "U", 2 for "D", else 0.
int32_t hookflag(char letter) {
    // sametext compares texts, so the single letter is wrapped in one.
    const std::string text(1, letter);
    if (app::sametext(text, "U")) return 1;
    if (app::sametext(text, "D")) return 2;
    // Reached by the "X" of an end without a hook.
    return 0;
}

}  // namespace

// The order of the steps matters: flags cleared, length settled, hooks read, unit converted. Each
// early return thus leaves both flags at 0, and a caller need not set them beforehand.
int32_t bendextents(const datafiles::Barline& line, int32_t& firsthook, int32_t& secondhook) {
    firsthook = 0;
    secondhook = 0;
    // The codes in the table are in capitals without padding, so the type is brought to that form
    // before the lookup; the line itself is not changed.
    const std::string code = app::trimnulls(app::uppercase(line.typ.raw()));
    const Extentrule* rule = findextentrule(code);
    if (!rule) return 0;

    const Dims d = dimsbyletter(line);
    // Stays 0 for a rule without a formula and for a formula that fails, and 0 ends in the "no
    // plan view" return below.
    int32_t formulalength = 0;
    if (rule->length) {
        // A root of a negative number (type 39 with H over B) or a length
        // beyond 32 bits leaves the formula length at 0: no plan view.
        try {
            formulalength = app::clng(rule->length(d));
        } catch (const platform::Error&) {
        }
    }
    const std::string_view planview = rule->planview;
    // The reads by position below count on exactly five characters. A formula has already run by
    // now, but its value is dropped if the code is refused.
    if (planview.size() != 5) return 0;

    const int lengthdim = digitat(planview, 0);
    // Digit 0 chooses the formula and does not mean dim[0]. So "018DD" takes the formula length,
    // while "304XD" takes dim[3].
    int32_t result = lengthdim != 0 ? line.dim[static_cast<std::size_t>(lengthdim)] : formulalength;
    // Returning before the hooks are read keeps both flags at 0 for a bar without a plan view. A
    // negative dimension is passed back as it is.
    if (result < 1) return result;

    const int h1 = digitat(planview, 1);
    const int h2 = digitat(planview, 2);
    // Here too a digit of 0 means that there is no such dimension, so dim[0] is not read.
    const int32_t firstdim = h1 != 0 ? line.dim[static_cast<std::size_t>(h1)] : 0;
    const int32_t seconddim = h2 != 0 ? line.dim[static_cast<std::size_t>(h2)] : 0;
    // A hook counts only when the line really has a length for it. Under "217UD", dim[1] at 0 and
    // dim[7] at 150 give the flags 0 and 2.
    if (firstdim > 0) firsthook = hookflag(planview[3]);
    if (seconddim > 0) secondhook = hookflag(planview[4]);

    if (app::state().core.lengthimperial) {
        try {
            // The dimensions of an imperial job are quarter inches, each 25.4 / 4 = 6.35 mm: 400
            // quarters give 2540. The product is a double, so a value too large for 32 bits is met
            // by clng as an error and does not wrap round.
            result = app::clng(result * 25.4 / 4);
        } catch (const platform::Error&) {
            // The flags may already have been set above, so they are cleared to agree with the
            // length of 0.
            firsthook = 0;
            secondhook = 0;
            return 0;
        }
    }
    return result;
}

}  // namespace bending
