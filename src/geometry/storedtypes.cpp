// The stored legs, bend directions and angles of bend types, by type code.
#include "geometry/storedtypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/language/numbers.h"
#include "bending/catalogue/bendangles.h"
#include "bending/sequences/bendsequence.h"
#include "bending/dimensions/dimletters.h"
#include "bending/catalogue/shapeformulas.h"
#include "platform/files/error.h"

namespace geometry {

namespace {

using namespace bending::seqterms;
using bending::Sequencestate;
using bending::trystep;
using bending::zeropad3;

void overflow() { throw platform::Error(platform::errOverflow, "Overflow"); }

// The term is worked out before the store, so one that fails leaves bend k as it was: empty, or
// holding what an earlier term put there. Terms read angles already in the state, so the order of
// the write calls matters.
void write(Sequencestate& state, int k, const bending::Angleterm& term) {
    trystep([&] { state.angle(k) = bending::angletermtext(term, state); });
}

// Radians to whole degrees as the stored shapes have them: single
// precision, halves to the even neighbour.
int16_t degrees(double radians) { return app::cint(static_cast<float>(radians * 180 / 3.14159)); }

// The arc cosine of a ratio; a ratio of -1 or less has none here, and the
// step that asks for it is skipped.
double arccos(float q) {
    // In fourA the drop is above 0, so only a negative leg length can bring the ratio down to
    // here.
    if (q <= -1) overflow();
    return bending::arccosine(q);
}

// 4A: the two end legs lean in by half the drop of O below R each, or by
// the whole drop where only one of A and G is there.
void fourA(Sequencestate& s, int16_t& failed) {
    // Each length is read in a step of its own, so one that cannot be read stays 0 and the others
    // still count.
    float lo = 0, lr = 0, la = 0, lg = 0;
    trystep([&] { lo = static_cast<float>(s.v(O)); });
    trystep([&] { lr = static_cast<float>(s.v(R)); });
    trystep([&] { la = static_cast<float>(s.v(A)); });
    trystep([&] { lg = static_cast<float>(s.v(G)); });
    // O must exceed R and R must be above 0. Otherwise bends 1 and 6 keep the 0 from the row's
    // terms, bends 2 to 5 stay empty and the flag tells the caller.
    if (lo <= lr || lr <= 0) {
        failed = -1;
        return;
    }
    // With O 20, R 10 and both A and G 10, d is 10 and each end takes 5 / 10, whose arc cosine is
    // 60 degrees. With G 0 and A 20, bend 1 takes the whole 10 / 20, again 60, and bend 6 keeps
    // its 0.
    const float d = lo - lr;
    if (la != 0 && lg != 0) {
        trystep([&] { s.angle(1) = zeropad3(degrees(arccos(d / 2 / la))); });
        trystep([&] { s.angle(6) = zeropad3(degrees(arccos(d / 2 / lg))); });
    }
    if (la > 0 && lg == 0) trystep([&] { s.angle(1) = zeropad3(degrees(arccos(d / la))); });
    if (la == 0 && lg > 0) trystep([&] { s.angle(6) = zeropad3(degrees(arccos(d / lg))); });
    // Bend 2 has to come first: 3 and 4 copy it, and 5 copies 4.
    write(s, 2, r(C, H));
    write(s, 3, same(2));
    write(s, 4, same(2));
    write(s, 5, same(4));
}

// 48: E closes the rise that H leaves above the slope of D over K.
void fortyeight(Sequencestate& s, int16_t&) {
    // All four lengths are read in one step, so a single unreadable one leaves bends 3 and 4 at
    // the row's 0.
    trystep([&] {
        const float ld = static_cast<float>(s.v(D));
        const float lh = static_cast<float>(s.v(H));
        const float lk = static_cast<float>(s.v(K));
        const float le = static_cast<float>(s.v(E));
        // Traced with D 5, K 4, H 6 and E 5: the root is 3, so x is 3, y is 4 and t is 37. With D
        // shorter than K there is no root to take; x stays 0 and the next test ends the step.
        float x = 0;
        if (ld >= lk) x = lh - static_cast<float>(std::sqrt(static_cast<double>(ld * ld - lk * lk)));
        // E is the hypotenuse over the rise x, so it must be longer than x; this also keeps the
        // root below from going negative.
        if (!(le > x && x > 0)) return;
        const float y = static_cast<float>(std::sqrt(static_cast<double>(le * le - x * x)));
        // y is the divisor in the next line.
        if (!(y > 0)) return;
        const int16_t t = degrees(std::atan(static_cast<double>(x / y)));
        // The same whole t goes into both bends, so bends 2, 3 and 4 add up to 180: with bend 2 at
        // 53 and t at 37, bend 3 is 90. Bend 2 was written by the row's own terms before this step
        // runs.
        s.angle(3) = zeropad3(app::cint(180 - (s.anglevalue(2) + t)));
        s.angle(4) = zeropad3(t);
    });
}

// T47 and T58: only a B lean steeper than the C lean gives a shape.
void T47T58(Sequencestate& s, int16_t&) {
    // A term that fails leaves its 0. Both terms go through their text form, so p and q are
    // compared just as a bend's text would hold them.
    double p = 0, q = 0;
    trystep([&] { p = bending::angletextvalue(bending::angletermtext(c(r(B, K)), s)); });
    trystep([&] { q = bending::angletextvalue(bending::angletermtext(c(r(C, R)), s)); });
    // With p 30 and q 50, bend 2 becomes 20 and bend 3 becomes 50. When p is not below q, only the
    // row's 180 on bend 1 remains and the other bends stay empty; the failure flag is not touched.
    if (!(p < q)) return;
    trystep([&] { s.angle(2) = zeropad3(app::cint(q - p)); });
    trystep([&] { s.angle(3) = zeropad3(app::cint(q)); });
    // Both types have seven legs and so six bends; this fills the rest.
    for (int k = 4; k <= 6; ++k) s.angle(k) = "090";
}

// T52: the bend at E is read with E as the hypotenuse of F and J; the bar
// keeps its own E. A hypotenuse beyond a field's 16-bit length is not
// written, and the bend then reads the bar's E.
void T52(Sequencestate& s, int16_t&) {
    // These two carry the swap of E out of the step: whether it happened, and the text to put
    // back.
    bool written = false;
    std::string before;
    trystep([&] {
        const int64_t f = s.v(F);
        const int64_t j = s.v(J);
        // The sum is formed in 64 bits, so it can be compared with the 32-bit limit before
        // anything wraps.
        const int64_t sum = f * f + j * j;
        if (sum > INT32_MAX) overflow();
        // Rounded down: F 30 and J 40 give 50, F 10 and J 10 give 14.
        const double w = std::floor(std::sqrt(static_cast<double>(sum)));
        // A sum within 32 bits can still have a root too long for the field: F and J of 30000 each
        // give 42426.
        if (w > 32767) overflow();
        before = bending::setdimensionfield("E", static_cast<int16_t>(w), s.fields, s.form);
        // Set last, so a throw before the swap leaves it false and nothing is put back.
        written = true;
    });
    write(s, 2, r(B, K));
    s.angle(1) = "090";
    // This term must be read while E holds the hypotenuse, so it stands between the swap and the
    // restore. A term that fails is skipped inside write, and control still reaches the restore.
    write(s, 3, r(E, J));
    s.angle(4) = "180";
    if (written) s.fields.field(bending::dimletterfield("E")) = before;
}

// T62: a bend that turns back (below 0) means the dimensions do not fit.
void T62(Sequencestate& s, int16_t& failed) {
    // The row's terms have filled the three bends by now. Bend 3 is a difference, so it can fall
    // below 0. The angles stay as written and only the flag changes.
    for (int k = 1; k <= 3; ++k)
        if (s.anglevalue(k) < 0) failed = -1;
}

// T7D: D has to lean less than C for bend 4 to close the shape.
void T7D(Sequencestate& s, int16_t& failed) {
    // Stays 0 when D or J gives no angle.
    double dj = 0;
    trystep([&] { dj = bending::ratioanglevalue("D", "J", s.fields, s.form); });
    // On this path bend 4 stays empty. A D of 0 is let through without the failure flag. The read
    // of D stands outside any trystep, so its error is caught in bargeometrymoretypes.
    if (dj >= s.anglevalue(2)) {
        if (s.v(D) != 0) failed = -1;
        return;
    }
    // The row wrote bends 2 and 3 beforehand: 50 and 20 give 110 here.
    write(s, 4, 180 - a(2) - a(3));
}

// Terms run from left to right and may read only bends already written, which is why some are
// placed out of turn: S34 writes bend 6, then 5 from 6, then 4 from both. In 3E the terms fill
// bends 1, 10 and 2, and the repeat then runs on from 3 to 9. Where a row names a step, a 0 among
// its terms is a starting value that the step replaces if the dimensions allow it, as in 4A and
// 48.
constexpr Storedrow storedrows[] = {
    {"3E", "ABCDCECFCGA", "2 1 2 2 1 1 2 2 1 2", {90, at(10, 90), at(2, r(C, H)), repeat(same(2), 7)}},
    {"12B", "ABCD", "1 1 2", {135, 90, 90}},
    {"12C", "ABC", "2 1", {s(r(B, K)), r(B, H)}},
    {"14", "ABCDE", "1 1 1 1", {c(r(B, H)), c(a(1)), r(D, K), c(a(3))}},
    {"14X", "ABCDEFG", "2 1 1 1 1 2", {90, c(r(C, H)), c(a(2)), r(E, K), c(a(4)), 90}},
    {"19", "BCD", "1 2", {r(B, H), r(D, K)}},
    {"36A", "BCD", "1 2", {s(r(C, H)), same(1)}},
    {"36B", "BCDEFG", "1 2 2 1 1", {s(r(C, H)), same(1), 90, same(3), same(3)}},
    {"40", "ABRD", "1 1 1", {90, 0, 90}},
    {"42", "BCDEF", "1 1 1 1", {repeat(90, 4)}},
    {"43", "BCDEF", "1 1 1 1", {repeat(90, 4)}},
    {"44", "BCD", "1 2", {r(C, H), 90}},
    {"47", "ABCDE", "2 2 2 1", {180, 90, 90, 90}},
    {"49", "ABRD", "2 1 1", {90, 0, 90}},
    {"5B", "ABCG", "1 1 1", {180, at(3, 180), at(2, r(B, H))}},
    {"72", "BCDE", "1 2 1", {repeat(90, 3)}},
    {"72B", "ABCDE", "1 1 2 1", {repeat(90, 4)}},
    {"72C", "ABCDEF", "1 1 2 1 2", {repeat(90, 5)}},
    {"74C", "ABCG", "1 2 1", {s(r(B, K)), c(r(C, R)) + c(r(B, K)), c(r(C, R))}},
    {"74D", "ABCG", "1 2 1", {c(r(B, K)), c(r(C, R)) + c(r(B, K)), c(r(C, R))}},
    {"74E", "ABCG", "2 2 2", {s(r(B, H)), r(C, J) + r(B, H), s(a(1)) + s(a(2))}},
    {"B14", "ABCDCDCEG", "1 1 1 1 1 1 1 1", {180, repeat(90, 6), 180}},
    {"B17", "ABCDCEFGJ", "2 1 1 1 1 1 1 2", {180, repeat(90, 6), 180}},
    {"CU", "BCD", "1 1", {90, 90}},
    {"UX", "AAB", "1 1", {90, 90}},
    {"GU", "BCEF", "1 1 1", {repeat(90, 3)}},
    {"HJ", "ABCD", "1 1 1", {repeat(90, 3)}},
    {"H12", "ABCDE", "1 1 1 1", {180, r(B, H), 90, 90}},
    {"H13", "ABCDE", "1 1 2 2", {180, r(B, H), 90, 90}},
    {"H14", "ABCDE", "1 1 2 2", {90, r(B, H), 90, 90}},
    {"H15", "ABCDEG", "2 2 1 1 1", {at(2, r(B, K)), at(1, c(a(2))), at(3, 90), 90, 180}},
    {"H16", "ABCDEG", "1 1 1 1 1", {180, r(B, K), 90, 90, 90}},
    {"S2D", "ABCDE", "2 1 1 2", {90, 90, 90, s(r(E, K))}},
    {"S4E", "ABCDEFG", "1 2 1 1 2 1", {180, 90, 90, 90, 90, 180}},
    {"S5A", "ABCDEF", "1 1 1 1 2", {repeat(90, 5)}},
    {"S5B", "BCDEF", "1 1 1 2", {90, at(4, 90), at(2, r(D, K)), c(r(D, K))}},
    {"S5C", "BCDEFG", "1 1 1 2 1", {repeat(90, 3), at(5, 90), at(4, r(F, K))}},
    {"S8A", "ABCDG", "1 1 1 2", {135, 90, 90, 90}},
    {"S9A", "ABCDG", "1 1 1 1", {at(2, c(r(C, H))), 90 + r(C, H), at(1, 180), at(4, same(1))}},
    {"S9D", "ABCDG", "1 1 1 1", {at(2, c(r(C, H))), 90 + r(C, H), at(1, 90), at(4, same(1))}},
    {"S9F", "ABCDG", "2 1 1 2", {at(2, c(r(C, H))), 90 + r(C, H), at(1, 90), at(4, same(1))}},
    {"S9K", "ABCDG", "2 1 1 1", {90, 90, at(4, r(D, H)), at(3, s(r(D, H)))}},
    {"S9L", "ABCDG", "1 1 1 2", {135, 90, s(r(D, H)), 270 - r(D, H)}},
    {"S9M", "ABCDG", "2 1 1 1", {90, 90, r(D, H), s(r(D, H))}},
    {"S9Q", "ABCDG", "1 1 1 2", {90, 90, r(D, H), same(3)}},
    {"S9N", "ABCDEF", "1 1 1 1 2", {90, at(4, 90), 90, at(2, r(C, K)), c(r(C, K))}},
    {"S9P", "ABCDEG", "1 1 1 1 2", {at(3, 90), at(1, r(B, H)), c(a(1)), at(4, r(E, J)), same(4)}},
    {"S9R", "ABCDEG", "2 1 1 2 2", {90, 90, 90, 90, 180}},
    {"S9S", "ABCDEG", "1 1 1 1 1", {90 + r(B, K), r(B, K), 90, 90, 135}},
    {"S9T", "ABCD", "2 2 2", {r(B, H), s(r(B, H)), r(D, J)}},
    {"S9U", "ABCD", "1 1 1", {s(r(B, H)), r(B, H), r(D, J)}},
    {"S25", "DCBCD", "1 2 2 1", {r(D, J) + r(C, K), 90 + r(C, K), same(2), same(1)}},
    {"S32", "ABCDEDCBA", "2 1 2 2 2 2 1 2", {180, at(8, 180), at(2, r(C, H)), same(2), 90, 90, same(2), same(2)}},
    {"S34", "ABCDEFG", "1 1 1 1 1 1",
     {c(r(B, H)), c(r(C, J)) - a(1), 90 - a(1) - a(2), at(6, c(r(F, K))), at(5, c(r(E, R)) - a(6)),
      at(4, 90 - a(5) - a(6))}},
    {"T1A", "ABCDEFG", "1 1 1 1 1 1", {135, repeat(90, 4), 135}},
    {"T1B", "ABCDEFG", "1 1 1 1 1 1", {repeat(90, 6)}},
    {"T5A", "ABCE", "1 1 2", {180, 90, 90}},
    {"T5B", "ABCDG", "1 2 1 1", {180, 90, 90, 180}},
    {"T7E", "ABCDEG", "2 2 2 2 2", {135, 90, r(D, H), r(E, R) + c(a(3)), 225 - r(E, R)}},
    {"T7F", "ABCDEG", "1 1 1 1 1", {s(r(B, H)), r(B, H), s(r(D, J)), r(D, J), same(3)}},
    {"T7G", "ABCDEG", "2 2 2 2 2", {135, 90, at(5, 135), at(3, c(r(D, K))), s(a(3))}},
    {"T9B", "ABCG", "2 2 2", {135, at(3, 180), at(2, r(C, H))}},
    {"T18", "ABCDEFG", "1 1 1 1 1 1", {90, at(5, 90), 90, at(2, r(C, H)), at(4, c(r(D, J))), at(3, s(a(2) + a(4)))}},
    {"T20", "ABCBDBCEFJFEFG", "1 1 1 1 1 1 1 1 1 1 1 1 1", {repeat(90, 13)}},
    {"T22", "ABCDG", "1 2 2 1", {r(A, H) + c(r(B, K)), c(r(B, K)), same(2), same(1)}},
    {"T27", "ABCD", "1 1 1", {135, 90, 135}},
    {"T32", "ABCG", "1 1 1", {180, 90, 180}},
    {"T35", "ABCDEG", "1 1 1 1 1", {at(2, 90), r(D, H), s(a(3)), at(1, 135), at(5, same(1))}},
    {"T41", "ABCDEF", "1 1 1 1 1", {90, 90, r(D, H), 90, 90}},
    {"T43", "ABCDEDCA", "1 1 2 1 1 2 1",
     {135, r(C, H), a(2) - r(D, R), s(r(D, R)), s(r(D, R)), c(r(D, R)) - c(a(2)), 135 - a(6)}},
    {"T45", "ABCDEDCA", "1 1 1 1 1 1 1",
     {90, s(r(C, H)), c(r(D, R)), c(a(3)) - (a(2) - 90), same(4), c(a(5)) - (a(2) - 90), s(a(5) + a(6))}},
    {"T53", "GEDCBCDEG", "1 1 2 1 1 2 1 1",
     {90, at(8, 90), at(2, c(r(D, R))), r(C, H) - r(D, R), c(a(2)) + a(3), r(C, H), same(3), same(2)}},
    {"T64", "ABCDEFG", "1 1 1 1 1 2", {90, 90, r(D, H), 90, 90, same(3)}},
    {"T89", "ABCEFGA", "2 2 2 2 2 2", {135, 90, 90, at(6, 135), at(4, r(F, K)), c(a(4))}},
    {"T91", "ABCDEFOG", "2 2 2 2 2 2 2", {90, 90, at(7, 90), at(3, r(D, H)), c(a(3)), c(r(F, J)), r(F, J)}},
    {"T92", "ABCEFGA", "2 2 2 2 2 2", {135, 90, at(5, 90), at(6, 135), at(3, r(E, H)), c(a(3))}},
    {"T93", "ABEGHOKA", "1 2 1 1 1 1 1",
     {135 + r(B, C), r(E, D), r(E, D) - r(B, C), 90, 90, 90 + r(K, J), 135 - r(K, J)}},
    {"TR1", "BCR", "2 1", {r(C, H), same(1)}},
    {"TR2", "ABCR", "2 2 1", {90, r(C, H), same(2)}},
    {"4A", "ABCDEFG", "2 2 1 1 2 2", {0, at(6, 0)}, fourA},
    {"48", "BCDEF", "1 1 1 1", {90, 0, 0, 0, at(2, c(r(D, K)))}, fortyeight},
    {"T47", "ABCDEFG", "2 1 2 2 2 2", {180}, T47T58},
    {"T58", "ABCDEFG", "2 1 2 1 2 2", {180}, T47T58},
    {"T52", "DCBEA", "1 1 2 1", {}, T52},
    {"T62", "ABCD", "1 2 1", {c(r(B, O)), c(r(C, H)), c(r(D, R)) - a(2)}, T62},
    {"T7D", "ABCDEFG", "2 2 2 2 2 2", {90, at(5, 90), 90, at(2, r(C, H)), r(D, J)}, T7D},
};

// couplerendgeometry takes only the constant of each term and sets the flags to 1 itself, so a row
// here must hold fixed angles and flags of 1.
constexpr Storedrow endrows[] = {
    {"E", "BC", "1", {90}},     {"G", "AG", "1", {180}},          {"GT", "AG", "1", {180}},
    {"GP", "AG", "1", {180}},   {"M", "ABG", "1 1", {90, 90}},    {"MT", "ABG", "1 1", {0, 0}},
    {"N", "AB", "1", {180}},    {"W", "BC", "1", {135}},
};

// A linear search for the exact code. The pointer leads into one of the constant tables, so it
// stays valid for the whole run; null means no such row.
const Storedrow* findrow(std::span<const Storedrow> rows, const std::string& code) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Storedrow& r) { return r.code == code; });
    return row == rows.end() ? nullptr : &*row;
}

// Both arrays afresh with elements 0 to n, all empty.
void redim(std::vector<std::string>& flags, std::vector<std::string>& angles, int n) {
    // A negative n counts as 0, so element 0 exists in both arrays whatever the caller passes.
    flags.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, std::string());
    angles.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, std::string());
}

}  // namespace

std::span<const Storedrow> storedtyperows() { return storedrows; }
std::span<const Storedrow> endcoderows() { return endrows; }
bool isstoredtype(const std::string& code) { return findrow(storedrows, code) != nullptr; }
bool isendcode(const std::string& code) { return findrow(endrows, code) != nullptr; }

void bargeometrymoretypes(const std::string& bendtype, Shapefields& shapefields, std::string& legtemplate,
                          std::vector<std::string>& bendflags, std::vector<std::string>& bendangles,
                          int16_t& geometryfailed, Dimtextform form) {
    geometryfailed = 0;
    const Storedrow* row = findrow(storedrows, bendtype);
    if (row == nullptr) return;
    // The work is done on the state's own template and arrays; the caller's are replaced only at
    // the end.
    Sequencestate state(bendtype, shapefields, form);
    // The template comes first because it sets up the arrays that the flags and terms below are
    // written into.
    state.settemplate(row->legs);
    // Counted up before use, so the first digit lands in element 1. The row's compile-time check
    // gives exactly one digit per bend, so the index stays inside the array.
    std::size_t bend = 0;
    for (char f : row->flags)
        if (f != ' ') state.flags[++bend].assign(1, f);
    for (int i = 0; i < row->termcount; ++i)
        write(state, row->bends[static_cast<std::size_t>(i)], row->terms[static_cast<std::size_t>(i)]);
    if (row->step != nullptr) {
        // The steps guard most of their reads themselves; an error from a read outside those
        // guards ends the step here. Angles written up to then, and a flag already set, are kept.
        try {
            row->step(state, geometryfailed);
        } catch (const platform::Error&) {
            // A faulting step of the type is skipped like any other.
        }
    }
    // Handed over even when the failure flag is -1, so the caller must look at the flag before
    // using the angles.
    legtemplate = state.legs;
    bendflags = std::move(state.flags);
    bendangles = std::move(state.angles);
}

void couplerendgeometry(const std::string& bendtype, std::vector<std::string>& bendflags,
                        std::vector<std::string>& bendangles, int16_t& bendcount, std::string& legtemplate) {
    const Storedrow* row = findrow(endrows, bendtype);
    if (row != nullptr) legtemplate = row->legs;
    // One bend between each two legs: ABG has two. An empty template gives none, not -1.
    const int n = std::max(static_cast<int>(legtemplate.size()) - 1, 0);
    // Only the reported count is capped to 16 bits; the arrays keep the full length.
    bendcount = static_cast<int16_t>(std::min(n, 32767));
    redim(bendflags, bendangles, n);
    for (int k = 1; k <= n; ++k) {
        bendflags[static_cast<std::size_t>(k)] = "1";
        // The default for each bend; a known code's angles replace it below, while an unknown code
        // keeps it.
        bendangles[static_cast<std::size_t>(k)] = "000";
    }
    if (row == nullptr) return;
    for (int i = 0; i < row->termcount; ++i)
        bendangles[static_cast<std::size_t>(row->bends[static_cast<std::size_t>(i)])] =
            zeropad3(row->terms[static_cast<std::size_t>(i)].constant);
}

}  // namespace geometry
