/*
 * Checks the R mark of galloping bars and, when a line has its dimensions but no tag length, asks
 * for the number of C legs, computes O from it and recomputes the line. Both steps pass over
 * straight bars and estimating mode. crankmarkerrule runs first, so a wrong R ends the check
 * before crankcountstep and overallfromlegs use the mark to choose the O formula. Unlike the rules
 * that work on copies, the leg step writes to the line itself and reports this through changed.
 */
#include "bending/validation/validationcranks.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/startup/waits.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/marks/linecompare.h"
#include "bending/lengths/linelengths.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace bending {

namespace {

using namespace dimslot;

const std::string crlf = "\r\n";

bool applies(const Validation& v) { return !app::state().core.modeestimating && linehasbend(v.line); }

// Lengths outside metric mode are in quarter inches, so 96 is 24 inches, the 2-0 named in the
// hint.
bool partialmarker(const Validation& v) { return v.dim(R) == (v.metric() ? 2 : 96); }

std::string partialhint(const Validation& v, const std::string& type) {
    return std::string("For a Partial last crank (ends with ") + (type == "S4C" ? "E" : "D") + "), enter " +
           (v.metric() ? "2" : "2-0") + " for R";
}

std::string breaks(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += crlf;
    return s;
}

std::string explanation(const Validation& v, const std::string& type) {
    std::string text = "Warning: Type " + type + ", Inconsistent bend dimensions - Tag Length can Not be Computed!";
    if (type == "S4A")
        text += breaks(3) + "For S4A, the O dimension minus the Sum of (B+F+D) MUST be EVENLY Divisible by J" + breaks(3) +
                "Example: O=6-1, B=1-1, F=1-4, D=0-8, J=1-6 is OKAY Because" + breaks(2) +
                "73 inches minus (13+16+8) = 73-37 = 36,  which is an EVEN multiple of 18 inches" + breaks(3) +
                "Example: O=2-2, B=0, F=0, D=0-8, J=1-6 is Okay" + breaks(2) +
                "Example: O=6-0, B=1-1, F=1-4, D=0-8, J=1-6 FAILS";
    else if (type == "S4B")
        text += breaks(3) + "For S4B, the O dimension minus the Sum of (D+E) MUST be EVENLY Divisible by J" + breaks(3) +
                "Example: O=6-6, D=0-10, E=1-4, J=2-2 is OKAY Because" + breaks(2) +
                "78 inches minus (10+16) = 78-26 = 52,  which is an EVEN multiple of 26 inches" + breaks(2) +
                "Example: O=6-8, D=0-10, E=1-4, J=2-2 FAILS";
    else if (type == "S4C")
        text += breaks(3) + "For S4C, the O dimension minus the D dimension MUST be EVENLY Divisible by J" + breaks(3) +
                "Example: O=5-2, D=0-10, E=1-4, J=2-2 is OKAY Because" + breaks(2) +
                "62 inches minus 10 = 62-10 = 52,  which is an EVEN multiple of 26 inches" + breaks(2) +
                "Example: O=5-4, D=0-10, E=1-4, J=2-2 FAILS";
    else if (type == "3D")
        text += breaks(3) + "For type 3D, (O-B-F-K) MUST be EVENLY Divisible by J" + breaks(2) +
                "Example: O=5-10, B=1-1, F=1-4, K=0-5, J=1-6 is Okay" + breaks(2) +
                "Example: O=3-5, B=0, F=0, K=0-5, J=1-6 is Okay" + breaks(2) +
                "Example: O=5-11, B=1-1, F=1-4, K=0-5, J=1-6 FAILS";
    else
        text += breaks(3) + "For types 3A, 3B, 3C, 3F, and 15, (O-B-F-K-D-K) MUST be EVENLY Divisible by J" +
                breaks(2) + "Example: O=6-11, B=1-1, F=1-4, D=0-8, K=0-5, J=1-6 is Okay" + breaks(2) +
                "Example: O=4-6, B=0, F=0, D=0-8, K=0-5, J=1-6 is Okay" + breaks(2) +
                "Example: O=7-0, B=1-1, F=1-4, D=0-8, K=0-5, J=1-6 FAILS";
    // 3D gets no hint because its O formula in overallfromlegs does not look at the partial mark.
    if (type != "3D") text += breaks(2) + partialhint(v, type);
    return text;
}

// O for `legs` C legs, or nothing when it overflows a 32-bit length.
bool overallfromlegs(const Validation& v, const std::string& type, int32_t legs, int32_t& o) {
    // The caller passes an even count of at least 4, so the division is exact and c is at least 1:
    // 4 legs give 1, 6 legs give 2. The 64-bit sums let the range test below see the true value
    // instead of a wrapped one.
    const int64_t c = legs / 2 - 1;
    const int64_t b = v.dim(B), d = v.dim(D), e = v.dim(E), f = v.dim(F), k = v.dim(K);
    const bool marker = partialmarker(v);
    int64_t value = 0;
    if (type == "S4A") {
        // S4A in inches with B=13, F=16, D=8, E=10 and 6 legs: 13 + 2 x 18 + 8 + 16 = 73, the 6-1
        // of the first example in the explanation.
        value = b + c * (d + e) + d + f;
    } else if (type == "S4B") {
        // With D=40, E=64 quarter inches and 4 legs this is 104 + 2 x 104 = 312, or 6-6; a partial
        // last crank drops one E and gives 248.
        value = (d + e) + (c + 1) * (d + e);
        if (marker) value -= e;
    } else if (type == "S4C") {
        // With D=40, E=64 quarter inches and 4 legs this is 40 + 2 x 104 = 248, or 5-2; the
        // partial mark takes one D off and gives 208.
        value = d + (c + 1) * (d + e);
        if (marker) value -= d;
    } else if (type == "3D") {
        // The run ends with a single K and no last D, unlike the other K types below.
        value = b + c * (d + e + 2 * k) + f + k;
    } else {
        // With B=F=0, D=E=32, K=20 and 4 legs this is 104 + 32 + 40 = 176; the partial mark drops
        // the last K and gives 156.
        value = b + c * (d + e + 2 * k) + d + f + 2 * k;
        if (marker) value -= k;
    }
    // On overflow o is left unset, so the caller must not read it after false.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return false;
    o = static_cast<int32_t>(value);
    return true;
}

}  // namespace

bool crankmarkerrule(Validation& v) {
    if (!applies(v)) return false;
    const std::string type = v.keytype();
    // R of zero or less means no mark was given, which is no fault; crankcountstep then takes the
    // last crank as complete.
    if (v.dim(R) <= 0 || !(is3family(type) || isS4family(type))) return false;
    if (!partialmarker(v)) {
        v.warn("Warning: Galloping Type " + type + ", the R value is not correct!" + breaks(4) + partialhint(v, type));
        return true;
    }
    // The marker is right: a zero tag length warning just given is withdrawn.
    v.result = 0;
    // With both at zero the line is in order so far, and returning false lets crankcountstep run.
    if (v.dim(F) == 0 && v.dim(G) == 0) return false;
    const std::string end = type == "S4C" ? "E" : "D";
    v.result = -1;
    if (v.showmessages)
        platform::msgbox("Warning: Galloping Type " + type + ", For a Partial last crank (ends with " + end + ")," + crlf +
                             "these dimensions must be zero: F,G",
                         platform::vbExclamation | platform::vbOKOnly, v.title());
    return true;
}

bool crankcountstep(Validation& v, int16_t& changed) {
    if (!applies(v)) return false;
    const std::string type = v.keytype();
    static const char* const types[] = {"S4A", "S4B", "S4C", "3A", "3B", "3C", "3F", "15", "3D"};
    bool listed = false;
    for (const char* t : types) listed = listed || type == t;
    // A line that already has a tag length needs no help, whatever its O is.
    if (!listed || v.line.taglen != 0) return false;
    // O must already hold something, even though the leg count may replace it; a line with one of
    // these at zero is left to the other rules.
    if (v.dim(C) == 0 || v.dim(D) == 0 || v.dim(E) == 0 || v.dim(J) == 0 || v.dim(O) == 0) return false;
    if (type == "3A" && v.dim(K) == 0) return false;

    // The fault stands even when the user gives a good leg count below: the result is not reset
    // after the recompute.
    v.result = -1;
    if (!v.showmessages) return true;
    app::soundalert();
    const std::string prompt = explanation(v, type) + breaks(3) +
                               "For automatic computation of O, Enter the total number of C legs below";
    const std::string title = "Line" + app::strnumber(v.lineno) + " Type " + type + " WARNING!";
    int32_t legs = 0;
    for (;;) {
        const std::string answer = platform::inputbox(prompt, title, "");
        // An answer that cannot be converted leaves legs at 0, which ends the dialog like an empty
        // one.
        platform::skipfailure([&] { legs = app::clng(std::floor(app::val(answer))); });
        const bool odd = legs % 2 != 0;
        // Some odd counts are corrected without asking: 3D goes up (5 becomes 6), S4B goes down (5
        // becomes 4), and the other types go up only with the partial mark. Any other odd count is
        // asked for again.
        if (type == "3D" && legs >= 3 && odd) {
            ++legs;
        } else if (type == "S4B" && legs >= 5 && odd) {
            --legs;
        } else if (type != "S4B" && odd && partialmarker(v)) {
            ++legs;
        }
        // Tested after the correction and before the minimum, so zero or a negative count leaves
        // the line as it was instead of asking again.
        if (legs <= 0) return true;
        if (legs % 2 == 0 && legs >= 4) break;
        app::soundalert();
        platform::msgbox("The total number of C legs must be an EVEN number, and at least 4" + crlf + crlf +
                             "Please try again",
                         platform::vbInformation | platform::vbCritical, "");
        // Cleared so that an unreadable next answer is not taken for the count just refused.
        legs = 0;
    }
    int32_t o = 0;
    // When the sum does not fit, the typed O stays and the recompute below runs with it.
    if (overallfromlegs(v, type, legs, o)) v.line.dim[O] = o;
    int16_t failflag = 0;
    platform::skipfailure([&] { computetagandcutlengths(v.line, failflag, 0, 0); });
    // Set even when the recompute fails, since O or other fields may have been altered by then.
    changed = -1;
    return true;
}

}  // namespace bending
