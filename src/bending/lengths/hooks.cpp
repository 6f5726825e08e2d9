/*
 * Fills empty hook dimensions, rounds deductions and tag lengths, and counts the cranks of
 * galloping bars. Only autofillhookdim changes a line; the other functions compute from their
 * arguments, with cutroundinches also reading the settings. cutroundinches and tagroundinches form
 * a pair whose quarter-inch steps must agree. crankrepeatcountfromtexts turns shape-field texts
 * into dimensions and hands them to crankrepeatcount.
 */
#include "bending/lengths/hooks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/marks/linecompare.h"
#include "bending/lengths/partialcrank.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/engine/dimensionuse.h"
#include "platform/files/error.h"

namespace bending {

namespace {

// Slot numbers into the dimension arrays. They do not run alphabetically: J and O come before H.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

using app::isoneof;

// Stirrups and ties whose G hook is made equal to A when the standard one
// comes out within a quarter inch or so of it.
constexpr std::string_view gequalsa[] = {
    "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9",
    "T1", "T2", "T4", "T7", "T7D", "T7E", "T11", "T12", "T13"};

// Unlike the function of the same name in cranktaglengths.cpp, this one raises no error: a count
// beyond 32 bits becomes 0.
int32_t checked(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return 0;  // no whole number of cranks fits
    return static_cast<int32_t>(value);
}

// A remaining length that is J times a whole number gives that number, any
// other gives 0.
int64_t wholecranks(int64_t w, int64_t j, int64_t target) {
    // With 140 and a pitch of 35 the result is 4; with a pitch of 40, 3 x 40 misses 140 and -1
    // comes back, which the callers turn into 0. They must also rule out a zero pitch first, since
    // it is the divisor.
    const int64_t n = w / j;
    return n * j == target ? n : -1;
}

}  // namespace

void autofillhookdim(int32_t slot, datafiles::Barline& line) {
    const std::string t = app::trimnulls(line.typ.raw());
    // A dimension that already has a value is left alone, so calling this again does not undo an
    // entry.
    if (!linehasbend(line) || !functioncodes::bendtypeusesdim(t, slot) || line.dim[slot] != 0) return;
    const bool custom = findbendcode(t) != 0;
    // Gate for the switch below: a built-in type's slot handled there but not let through here
    // would never be filled.
    const bool filled = custom || slot == A || slot == F || slot == G || slot == J || slot == H ||
                        (t == "SPS" && slot == E) || (t == "B2A" && slot == O) ||
                        (t == "S9E" && slot == R) || ((t == "B17" || t == "B12") && slot == K);
    if (!filled) return;

    // The slot and type asked for need not be those being filled: several cases below borrow the
    // hook of another type, such as S3 for SPS.
    auto standard = [&](int32_t k, const std::string& c) {
        return int32_t{standardlength(k, c, app::barsizenumber(line.szgr.raw()), false)};
    };
    auto& dim = line.dim;
    if (custom) {
        // A custom type without a standard length for the slot falls through to the built-in
        // rules.
        if (const int32_t v = standard(slot, t); v != 0) {
            dim[slot] = v;
            return;
        }
    }
    // Settings line 10 beginning with "Y" turns the built-in hook fills on.
    const bool hooks = !app::state().settings.opt010;
    // Slots A, G, J, H and R obey the hook setting; E, F, O and K are filled whatever it says.
    switch (slot) {
        case A:
        case G:
            if (!hooks || t == "T3") return;
            if (t == "T22" || (slot == G && (t == "T23" || t == "T24"))) {
                dim[slot] = 7;
                return;
            }
            dim[slot] = standard(slot, t);
            // Works only if A is filled before G. With A at 18, a standard G of 21 is pulled to
            // 18, while 23 stays. The 64-bit difference cannot overflow.
            if (slot == G && dim[A] >= 1 && dim[G] != dim[A] && std::abs(int64_t{dim[G]} - dim[A]) <= 4 &&
                std::ranges::find(gequalsa, t) != std::end(gequalsa))
                dim[G] = dim[A];
            return;
        case E:
            if (t == "SPS") dim[E] = standard(1, "S3");
            return;
        case F:
            // Copies B as it stands, so F stays 0 if B has not been entered yet.
            if (t == "4A")
                dim[F] = dim[B];
            else if (t == "SPS")
                dim[F] = standard(1, "S3");
            return;
        case J: {
            if (!hooks || is3family(t)) return;
            const double n = leadingnumber(t);
            if (n == 19 || n == 34 || isoneof(t, {"S4A", "T7A", "T14", "T18", "S9E"})) return;
            dim[J] = standard(J, t);
            return;
        }
        case O:
            if (t == "B2A") dim[O] = standard(1, "S4");
            return;
        case H:
            if (!hooks || t == "T24") return;
            if ((!t.empty() && (t[0] == 'S' || t[0] == 'T')) || t == "B16" || t == "B11")
                dim[H] = standard(H, t);
            return;
        case K:
            if (t == "B12")
                dim[K] = standard(1, "S4");
            else if (t == "B17")
                dim[K] = standard(J, "S8");
            return;
        case R:
            if (hooks && t == "S9E") dim[R] = standard(1, "S4");
            return;
        default:
            return;
    }
}

int16_t tiehookvalue(const std::string& sizetext, bool firstkind) {
    const double size = leadingnumber(sizetext);
    // The range test comes before the cast because converting a double too large for the integer
    // is undefined; such a size counts as 0.
    const int32_t n = std::abs(size) < 1e6 ? static_cast<int32_t>(size) : 0;
    return firstkind ? standardlength(1, "T1", n, true) : standardlength(1, "T2", n, false);
}

bool finddimpair(const std::string& code, int32_t start, int32_t slot, Triangle& found) {
    for (int32_t i = start; i <= 5; ++i) {
        found = bendtypeparts(code, i);
        if (found.leg1 == slot || found.leg2 == slot) return true;
    }
    // The loop leaves the last triangle tried in found, so a failed search has to clear it.
    found = {};
    return false;
}

double cutroundinches(double total, int32_t tag, bool keep) {
    const auto& s = app::state().settings;
    double v = s.opt295 ? total : total - 0.5;
    if (app::state().core.lengthimperial && s.opt016) {
        // Shifts the deduction by the amount tagroundinches shifts the tag, so their difference
        // survives. With a total of 3, opt295 clear and a tag of 42 (10.5 inches), 2.5 drops to 2
        // and the tag to 40: 10 - 2 is 8, as is 10.5 - 2.5. Changing one switch means changing the
        // other.
        switch (tag % 4) {
            case 1: v -= 0.25; break;
            case 2: v -= 0.5; break;
            case 3: v += 0.25; break;
            default: break;
        }
    }
    if (s.opt016) v = std::floor(v + 0.5);
    // Clamped last, since the steps above can take a small deduction below zero.
    if (s.opt593 == 0 && !keep && v < 0) v = 0;
    return v;
}

int32_t tagroundinches(int32_t length) {
    int64_t r = length;
    // 41 and 42 become 40, and 43 becomes 44. Negative lengths have no positive remainder, pass
    // unchanged and end as 0.
    switch (length % 4) {
        case 1: r -= 1; break;
        case 2: r -= 2; break;
        case 3: r += 1; break;
        default: break;
    }
    if (r < 0) r = 0;
    // The largest 32-bit length leaves remainder 3 and would round up past the type's range, hence
    // the 64-bit sum and the cap.
    return static_cast<int32_t>(std::min<int64_t>(r, std::numeric_limits<int32_t>::max()));
}

int32_t crankrepeatcount(const std::string& code, const Dimvalues& values) {
    // Widened to 64 bits so that the sums of dimensions below cannot overflow.
    auto v = [&](int slot) { return int64_t{values[slot]}; };
    const int64_t p = partiallastcranklength(code, values);
    const int64_t j = v(J);
    if (is3family(code)) {
        int64_t w;
        if (code == "3D")
            w = v(O) - v(B) - v(K) - v(F);
        else if (p >= 1)
            w = v(O) - v(B) - v(K) - v(D);
        else
            w = v(O) - v(B) - v(K) - v(D) - v(K) - v(F);
        if (j == 0) return 0;
        // Less than one pitch is left, possibly a negative length: the bar still counts as one
        // crank if C, D and K are positive and E is 0.
        if (w < j) return (v(C) > 0 && v(D) > 0 && v(K) > 0 && v(E) == 0) ? 1 : 0;
        const int64_t n = wholecranks(w, j, w);
        // The 3 family has one crank more than it has whole pitches: 140 at a pitch of 35 gives 5.
        // S4A below returns the bare count.
        return n < 0 ? 0 : checked(n + 1);
    }
    if (code == "S4A") {
        const int64_t w = v(O) - v(B) - v(D) - v(F) - p;
        if (j == 0) return 0;
        if (w < j) return (v(C) > 0 && v(D) > 0 && v(E) == 0) ? 1 : 0;
        const int64_t n = wholecranks(w, j, w);
        return n < 0 ? 0 : checked(n);
    }
    if (code == "S4B" || code == "S4C") {
        const int64_t w = code == "S4B" ? v(O) - v(D) - v(E) : v(O) - v(D) + p;
        if (j == 0) return 0;
        // No short-bar case here: less than one pitch gives 0, where the 3 family and S4A may give
        // 1.
        const int64_t n = w / j;
        if (n * j != (code == "S4B" ? w - p : w)) return 0;
        return n < 0 ? 0 : checked(n);  // a negative remaining length makes no cranks
    }
    return 0;
}

int32_t crankrepeatcountfromtexts(const std::string& code, std::span<const std::string> fields,
                                  geometry::Dimtextform form) {
    // Starts at zero, so a dimension whose field lies beyond the span counts as 0.
    Dimvalues values{};
    const bool imperialtexts = form == geometry::Dimtextform::feetinches;
    for (int k = 1; k <= 12; ++k) {
        const std::size_t field = static_cast<std::size_t>(dimletterfield(dimletter(k)));
        if (field >= fields.size()) continue;
        // A copy, because the dash goes in before the last three characters: 5063 becomes 5-063,
        // while texts of three characters or fewer stay as they are.
        std::string text = fields[field];
        // The fields hold feet, inches and quarters without the dash.
        if (imperialtexts && text.size() > 3) text.insert(text.size() - 3, "-");
        try {
            values[k] = app::texttolength(text);
        } catch (const platform::Error&) {
            values[k] = 0;
        }
    }
    // An error raised while counting ends as 0 here, whereas a direct call to crankrepeatcount
    // lets it through.
    try {
        return crankrepeatcount(code, values);
    } catch (const platform::Error&) {
        return 0;
    }
}

}  // namespace bending
