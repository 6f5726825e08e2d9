// Sequence rules, first group of the chain: T61 to T1A.
#include "bending/sequences/sequencerules.h"

namespace bending {

namespace {

using namespace seqterms;

// A third angle of -10 or less means the D leg cannot meet the C leg: no
// sequence. Angles of -1 to -9 are written "0-1" to "0-9", read as 0 and
// go on (the assembly writes 000 for them).
Sequenceend endsifnegative(Sequencestate& state) {
    bool negative = false;
    for (int k = 1; k <= 3; ++k) {
        trystep([&] {
            if (state.anglevalue(k) < 0) {
                state.redim(3);
                negative = true;
            }
        });
    }
    return negative ? Sequenceend::empty : Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"T61", "BCDE", "1 1 1", {90 + r(C, H), 180 - 2 * r(C, H), same(1)}},
    {"T62", "ABCD", "1 2 1", {90 - r(B, O), 90 - r(C, H), 90 - r(D, R) - a(2)}, endsifnegative},
    {"T93", "ABEGHOKA", "1 2 1 1 1 1 1",
     {135 + r(B, C), r(E, D), r(E, D) - r(B, C), 90, 90, 90 + r(K, J), 135 - r(K, J)}},
    {"26C", "ACDEG", "1 1 1 1", {180, 90, 90, 180}},
    {"T1B", "ABCDEFG", "1 1 1 1 1 1", {repeat(90, 6)}},
    {"B17", "ABCDCEFGJ", "2 1 1 1 1 1 1 2", {180, repeat(90, 6), 180}},
    {"B14", "ABCDCDCEG", "1 1 1 1 1 1 1 1", {180, repeat(90, 6), 180}},
    {"S5C", "BCDEFG", "1 1 1 2 1", {90, 90, 90, r(F, K), 90}},
    {"S5B", "BCDEF", "1 1 1 2", {90, r(D, K), c(r(D, K)), 90}},
    {"S9N", "ABCDEF", "1 1 1 1 2", {90, r(C, K), c(r(C, K)), 90, 90}},
    {"T1A", "ABCDEFG", "1 1 1 1 1 1", {135, 90, 90, 90, 90, 135}},
};

}  // namespace

std::span<const SequenceRule> rulesgroup1() { return rows; }

}  // namespace bending
