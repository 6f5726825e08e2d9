/*
 * Checks typed bend dimensions by clearing some of them on a copy of the line, letting
 * recomputevalidationcopy fill them in, and comparing the outcome with what was typed. The rules
 * share the applies gate, which passes over estimates and lines without a bend. The last rule
 * mostly compares typed dimensions with each other and recomputes for type 10 alone. Its true
 * return ends validation, for several types even when no warning was given.
 */
#include "bending/validation/validationtriangles.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <span>
#include <string_view>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendgroups.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/linecompare.h"
#include "platform/files/error.h"

namespace bending {

namespace {

using namespace dimslot;

using app::isoneof;

bool applies(const Validation& v) { return !app::state().core.modeestimating && linehasbend(v.line); }

// Gives write access to a dimension, so the rules call it on their copies and read the line itself
// through v.dim.
int32_t& slotof(datafiles::Barline& line, int slot) { return line.dim[static_cast<std::size_t>(slot)]; }

// One inch, or 25.4 mm: the allowance of the arc rules.
double arcallowance(const Validation& v) { return v.metric() ? 25.4 : 4.0; }

// The 64-bit parameters let two 32-bit dimensions be subtracted without overflow.
double differs(int64_t a, int64_t b) { return std::abs(double(a - b)); }

// Types whose legs are not put shorter-first before the recompute.
constexpr std::string_view unorderedlegtypes[] = {
    "25", "14", "19", "22", "22A", "23", "23A", "35", "35A", "35B", "48", "T18", "4C"};

// The allowance of a recomputed leg, in quarter inches: widened for very
// flat triangles, whose short leg moves a lot for a small change of the
// others.
double legtolerance(const Validation& v, int32_t ca, int32_t cb, int32_t ch, int32_t sa, int32_t la, int32_t lb) {
    // ca, cb and ch are the recomputed legs and hypotenuse, sa is the typed value of the cleared
    // leg, and la and lb are the legs as they stand on the line. The allowance starts at 5 and
    // rises to 48 chiefly when a leg nearly equals the hypotenuse.
    const bool imperial = !v.metric();
    double t = 5;
    if (imperial && sa < ca && (cb == ch - 1 || cb == ch - 2 || ch == 0)) t = 48;
    if (std::abs(int64_t{cb} - ch) == 1 || std::abs(int64_t{ca} - ch) == 1) t = 48;
    if (imperial && ch > 960) t *= 2;
    // A widened allowance is capped at the shorter recomputed leg and drops back to 5 when that
    // leg fails the ratio test. With legs 18 and 299 and hypotenuse 300, the first leg recomputes
    // to about 24: 48 is capped to 24, 1.3 * 24 = 31.2 is at least 18, and the difference of 6
    // passes.
    if (imperial && t > 5) {
        if (ca < t) t = ca;
        if (cb < t) t = cb;
        const double m = la < lb ? la : lb;
        if (!((ch >= 288 || 1.1 * ca >= m) && 1.3 * ca >= m)) t = 5;
    }
    if (v.metric() && app::state().settings.opt362 && t < 6) t = 6;
    return t;
}

// One triangle of the type: true when it is bad.
bool badtriangle(const Validation& v, const std::string& key, int item, const Triangle& tri) {
    const int h = tri.hyp, a = tri.leg1, b = tri.leg2;
    const int32_t lh = v.dim(h), la = v.dim(a), lb = v.dim(b);
    if (lh > 0) {
        // A leg must be shorter than the hypotenuse, except that type 25 lets its second leg come
        // up to twice that. The doubling is done in 64 bits so it cannot overflow.
        const int64_t limitb = key == "25" ? 2 * int64_t{lh} : lh;
        if (!(la < lh && lb < limitb)) return true;
        if (la == 0 && lb == 0) return true;
    }
    if (la <= 0 || lb <= 0) return false;
    if (key == "T4" || key == "T4A") return false;

    datafiles::Barline copy;
    // The second triangle of 7C and 7D is solved on a fresh line holding just the type and these
    // three dimensions, so the line's other dimensions cannot take part.
    if ((key == "7C" || key == "7D") && item == 2) {
        copy.typ = v.line.typ;
        slotof(copy, a) = la;
        slotof(copy, b) = lb;
        slotof(copy, h) = lh;
    } else {
        copy = v.line;
    }
    // Brings the shorter leg into the slot that is cleared and recomputed. sa must be read after
    // the swap, or it would be compared with the wrong leg.
    if (!isoneof(key, unorderedlegtypes) && slotof(copy, a) > slotof(copy, b)) app::swaplongs(slotof(copy, a), slotof(copy, b));
    const int32_t sa = slotof(copy, a), sh = slotof(copy, h);
    slotof(copy, a) = 0;
    const int16_t failflag = recomputevalidationcopy(copy);
    const int32_t ca = slotof(copy, a), cb = slotof(copy, b), ch = slotof(copy, h);
    // Tested before failflag: with no hypotenuse typed or computed there is nothing to judge, so a
    // failed recompute does not count against the line.
    if (ch == 0 && sh == 0) return false;
    if (failflag) return true;
    const double t = legtolerance(v, ca, cb, ch, sa, la, lb);
    if (ca == 0) return false;
    // The allowance is in quarter inches, so 5 becomes 31.75 mm. For legs 30 and 48 with
    // hypotenuse 60, the short leg recomputes to 36, and the difference of 6 is over 5.
    const double limit = v.metric() ? t / 4 * 25.4 : t;
    return differs(ca, sa) > limit;
}

bool warnopposite(Validation& v, const std::string& key, const std::string& text) {
    v.warn("Warning: Type " + key + text);
    return true;
}

// Needs R, or both B and O. The first positive one of B, O and R is kept, the other two are
// recomputed, and the three differences are summed before the two-inch test. Returns true whether
// it warns or not, so validation ends here for type 10.
bool type10rule(Validation& v) {
    const int32_t b = v.dim(B), o = v.dim(O), r = v.dim(R);
    if ((b <= 0 || o <= 0) && r <= 0) return true;
    datafiles::Barline copy = v.line;
    if (b > 0) {
        slotof(copy, O) = 0;
        slotof(copy, R) = 0;
    } else if (o > 0) {
        slotof(copy, B) = 0;
        slotof(copy, R) = 0;
    } else {
        slotof(copy, B) = 0;
        slotof(copy, O) = 0;
    }
    recomputevalidationcopy(copy);
    const double s = differs(b, slotof(copy, B)) + differs(o, slotof(copy, O)) + differs(r, slotof(copy, R));
    if (s > (v.metric() ? 8.0 / 4 * 25.4 : 8.0))
        warnopposite(v, v.keytype(), ", Invalid Bend Dimensions. Please check B,R,O dimensions!");
    return true;
}

}  // namespace

int32_t complementaryarclength(int32_t radius, int32_t arclength, double unit) {
    // For radius 100 the circle is 628.318, so an arc of 400 leaves 228. An arc of 625 leaves 3,
    // which becomes 1 when the unit is 1; an arc longer than the circle has a negative rest and
    // also yields the unit.
    const double rest = app::roundhalfeven(2 * 3.14159 * radius - arclength);
    return static_cast<int32_t>(rest <= 10 * unit ? unit : rest);
}

bool righttrianglerule(Validation& v) {
    if (!applies(v)) return false;
    const std::string key = v.keytype();
    if (!bendtypeindex(key)) return false;
    bool anybad = false;
    for (int item = 1; item <= 5; ++item) {
        const Triangle tri = bendtypeparts(key, item);
        bool bad = false;
        // bad is written only when the check returns, so a triangle whose check fails midway
        // counts as not bad.
        platform::skipfailure([&] { bad = badtriangle(v, key, item, tri); });
        if (!bad) continue;
        // opt311 suppresses the box alone; a bad triangle still sets the result to -1 and ends
        // validation.
        if (!app::state().settings.opt311)
            v.showbox("Warning: Bad right triangle! Please check these dimensions: " + dimletter(tri.hyp) +
                          dimletter(tri.leg1) + dimletter(tri.leg2),
                      v.title());
        anybad = true;
        v.result = 0;
    }
    if (!anybad) return false;
    v.result = -1;
    return true;
}

bool arcrule9C9D(Validation& v) {
    if (!applies(v)) return false;
    const std::string key = v.keytype();
    if (key != "9C" && key != "9D") return false;
    if (v.dim(B) <= 0 || v.dim(K) <= 0 || v.dim(H) <= 0 || v.dim(R) <= 0) return false;
    datafiles::Barline copy = v.line;
    slotof(copy, K) = 0;
    slotof(copy, H) = 0;
    recomputevalidationcopy(copy);
    const double limit = arcallowance(v);
    if (differs(slotof(copy, K), v.dim(K)) > limit || differs(slotof(copy, H), v.dim(H)) > limit) {
        v.warn("Warning: Inconsistent arc bar dimensions!");
        return true;
    }
    return false;
}

bool arcrule9and37(Validation& v) {
    if (!applies(v)) return false;
    const std::string key = v.keytype();
    const bool nine = isoneof(key, {"9", "9B", "9M", "9E", "9G", "9H"});
    const bool large = is37or9A(key) || is37family(key);
    if (!nine && !large) return false;
    if (v.dim(B) <= 0 || v.dim(O) <= 0 || v.dim(H) <= 0 || v.dim(R) <= 0) return false;
    datafiles::Barline copy = v.line;
    const double limit = arcallowance(v);
    bool fires = false;
    if (nine) {
        slotof(copy, O) = 0;
        slotof(copy, H) = 0;
        recomputevalidationcopy(copy);
        fires = differs(slotof(copy, O), v.dim(O)) > limit || differs(slotof(copy, H), v.dim(H)) > limit;
    } else {
        // An arc over half the circle is checked as the arc that completes it.
        copy.typ = "9";
        slotof(copy, B) = complementaryarclength(v.dim(R), v.dim(B), v.toleranceunit());
        slotof(copy, O) = 0;
        slotof(copy, H) = 0;
        recomputevalidationcopy(copy);
        // The copy describes the completing arc, so its H is held against O minus H of the line. O
        // 200 and H 150 call for 50, and a recomputed 53 passes within the 4 quarter inches
        // allowed.
        fires = differs(slotof(copy, H), int64_t{v.dim(O)} - v.dim(H)) > limit;
    }
    if (fires) v.warn("Warning: Inconsistent arc bar dimensions!");
    return fires;
}

bool type13rules(Validation& v) {
    if (!applies(v)) return false;
    if (!isoneof(v.keytype(), {"13", "13A", "13B", "13C"})) return false;
    if (v.dim(B) > 0 && v.dim(C) > 0 && v.dim(H) > 0 && v.dim(K) > 0 && v.dim(R) > 0) {
        datafiles::Barline copy = v.line;
        slotof(copy, C) = 0;
        recomputevalidationcopy(copy);
        if (differs(slotof(copy, C), v.dim(C)) > (v.metric() ? 50.8 : 8.0)) {
            v.warn("Warning: Type 13 or 13A or 13B or 13C - Inconsistent bar dimensions!");
            return true;
        }
    }
    // The recompute above needs a positive R, so B and C given without R get a warning of their
    // own.
    if (v.dim(B) > 0 && v.dim(C) > 0 && v.dim(R) == 0) {
        v.warn("Warning: For Types 13, 13A, 13B, 13C - both C and R must be non-zero!");
        return true;
    }
    return false;
}

bool oppositesideandtyperules(Validation& v) {
    if (!applies(v)) return false;
    const std::string key = v.keytype();
    const int32_t b = v.dim(B), c = v.dim(C), d = v.dim(D), e = v.dim(E), h = v.dim(H), k = v.dim(K), o = v.dim(O);

    if (isoneof(key, {"T1", "T1A", "T2", "T6", "25", "26"})) {
        const bool sides = isoneof(key, {"T1", "T1A", "T2", "T6"});
        // C and E must match exactly, with no allowance, but type 26 may leave E at zero. B
        // against D is asked of the T types only. A line that passes falls through to the final
        // false.
        const bool cfails = c != e && !(key == "26" && e == 0);
        if (cfails || (sides && b != d)) return warnopposite(v, key, ", Opposite sides are not equal!");
    }
    if (key == "10") return type10rule(v);
    if (key == "S11") {
        if ((o > 0 || h > 0) && 0.5 * o > h)
            warnopposite(v, key, ", Invalid Bend Dimensions. H can not be less than half of O!");
        return true;
    }
    if (key == "22" || key == "22A") {
        if ((c > 0 && h == 0) || (e > 0 && k == 0))
            warnopposite(v, key, ", Missing Bend Dimension. H and/or K is missing!");
        return true;
    }
    if (key == "21") {
        // D, H and K go together: D without both of the others, or either of them without D, gives
        // the warning.
        if ((d > 0 && (h == 0 || k == 0)) || ((h > 0 || k > 0) && d == 0))
            warnopposite(v, key, ", Missing Bend Dimension. D or H or K is missing!");
        return true;
    }
    if (isoneof(key, {"T7", "T7A", "T7C"})) {
        if (d > 0 && (h == 0 || k == 0)) warnopposite(v, key, ", Missing Bend Dimension. H and/or K is missing!");
        return true;
    }
    if (key == "14") {
        if ((b > 0 && h >= b) || (d > 0 && k >= d))
            return warnopposite(v, key, ": Bad right triangle! Please check bend dimensions!");
        if ((b > 0 && h == 0) || (d > 0 && k == 0) || (b == 0 && h > 0) || (d == 0 && k > 0))
            warnopposite(v, key, ", Missing Bend Dimension. One or more of B,H,D,K is missing!");
        return true;
    }
    return false;
}

}  // namespace bending
