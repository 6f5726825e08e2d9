// The dimension rules of the offset types whose legs come in two sides
// around a middle leg: 4A, 6A, 14X and the types numbered 14 and 19. When
// O is given and an inclined leg is missing, 14X and type 14 complete both
// sides as mirror images of one horizontal run, (O less the middle leg) /
// 2, kept for the moment in a spare slot that is cleared afterwards; when
// they cannot, they compute O from the legs instead.
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "bending/dimensions/overalldimsteps.h"

namespace bending {

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

}  // namespace

// R the overall length along the middle; D the middle leg.
void type4adims(Dimwork& w) {
    auto& d = w.d;
    if (d[E] == 0 && d[F] > 0 && d[C] > 0) d[E] = d[C];
    if (d[R] == 0) {
        Dimwork::step([&] { d[R] = dimsum(dimsum(int64_t{d[B]} + d[D]) + int64_t{d[F]}); });
        if (d[C] > 0) Dimwork::step([&] { d[R] = dimsum(int64_t{d[R]} + d[K]); });
        if (d[E] > 0) Dimwork::step([&] { d[R] = dimsum(int64_t{d[R]} + d[K]); });
    } else {
        // The middle follows from R even when it was typed.
        Dimwork::step([&] {
            int32_t middle = d[R];
            for (int32_t v : {d[B], d[F], d[K], d[K]}) middle = dimsum(int64_t{middle} - v);
            d[D] = middle;
        });
    }
}

void type6adims(Dimwork& w) {
    auto& d = w.d;
    if (d[J] == 0 && d[B] > 0 && d[K] > 0) Dimwork::step([&] { d[J] = dimsum(int64_t{d[B]} + d[K]); });
}

// C rises H and E rises K on either side of the middle leg D; A and G the
// outer legs.
void type14xdims(Dimwork& w) {
    auto& d = w.d;
    if (d[K] == 0 && d[E] > 0 && d[H] > 0) d[K] = d[H];
    if (d[B] > 0 && d[F] > 0 && (d[C] == 0 || d[E] == 0) && d[O] > d[D] && d[D] > 0 && d[H] > 0 && d[K] > 0) {
        Dimwork::step([&] { d[R] = app::clng(dimsum(int64_t{d[O]} - d[D]) / 2.0); });
        w.triangle(C, H, R);
        w.triangle(E, K, R);
        d[R] = 0;
        return;
    }
    setoverall(w, [&] {
        double sum = dimsum(dimsum(int64_t{d[D]} + d[A]) + int64_t{d[G]});
        if (d[C] > 0 && d[H] > 0 && d[C] > d[H]) sum += legrun(d[C], d[H]);
        if (d[E] > 0 && d[K] > 0 && d[E] > d[K]) sum += legrun(d[E], d[K]);
        return sum;
    });
}

// Type 14: B rises H and D rises K on either side of the middle leg C.
// Type 19 sums its legs C, F and J when O is missing. Each can be switched
// off by the settings' alternate bend definitions.
void type14or19dims(Dimwork& w) {
    auto& d = w.d;
    const auto& settings = app::state().settings;
    const bool fourteen = w.typenumber == 14;
    if (!fourteen && settings.variant101) return;
    if (fourteen && settings.opt289) return;
    if (fourteen) {
        if (d[K] == 0 && d[D] > 0 && d[H] > 0) d[K] = d[H];
        if (d[A] > 0 && d[E] > 0 && (d[B] == 0 || d[D] == 0) && d[O] > d[C] && d[C] > 0 && d[H] > 0 && d[K] > 0) {
            Dimwork::step([&] { d[F] = app::clng(dimsum(int64_t{d[O]} - d[C]) / 2.0); });
            w.triangle(B, H, F);
            w.triangle(D, K, F);
            d[F] = 0;
            return;
        }
    }
    setoverall(w, [&] {
        if (!fourteen && d[O] == 0 && d[C] > 0 && d[F] > 0 && d[J] > 0)
            return static_cast<double>(dimsum(dimsum(int64_t{d[C]} + d[F]) + int64_t{d[J]}));
        double sum = d[C];
        if (d[B] > 0 && d[H] > 0 && d[B] > d[H]) sum += legrun(d[B], d[H]);
        if (d[D] > 0 && d[K] > 0 && d[D] > d[K]) sum += legrun(d[D], d[K]);
        return sum;
    });
}

}  // namespace bending
