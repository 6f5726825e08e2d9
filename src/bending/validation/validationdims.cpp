/*
 * Tests a line's size, its footing-pad clearances and then its dimensions against what its bend
 * type calls for. dimensionrules sends straight bars to a single length comparison and takes bent
 * bars from general rules (letters, number of dimensions, hooks) to those of single types,
 * stopping at the first rule that fires. The rules write through the shared Validation, so their
 * warnings set the caller's result. The T4 triangle test works on a recomputed copy, and the line
 * itself is not altered here.
 */
#include "bending/validation/validationdims.h"

#include <cmath>
#include <string>
#include <span>
#include <string_view>

#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "functioncodes/engine/dimensionuse.h"
#include "functioncodes/engine/functionlines.h"

namespace bending {

namespace {

using namespace dimslot;

const std::string crlf = "\r\n";

bool isoneof(const std::string& key, std::span<const std::string_view> types) {
    for (std::string_view t : types)
        if (key == t) return true;
    return false;
}

bool estimating() { return app::state().core.modeestimating; }

// Types with a hook at each end: both hooks zero is a mistake.
constexpr std::string_view twohooktypes[] = {
    "T1", "T1A", "T1B", "S1", "S2", "S2A", "S2B", "S2C", "S3", "S3B", "S4", "S5", "S6", "S7", "S7A", "S7B", "S8", "S9"};

std::string bendtypeprompt(const Validation& v) { return "Warning: Bend type " + app::trimnulls(v.line.typ.raw()); }

bool straightbarrule(Validation& v) {
    // A cut length of zero or less is not compared. A tag length of 480 with a cut length of 476
    // warns.
    if (v.line.cutlen > 0 && v.line.taglen != v.line.cutlen) {
        v.warnunder("Straight bar line with Cutlength not equal to the Taglength!!", "Line " + app::strnumber(v.lineno) + " WARNING!");
        return true;
    }
    return false;
}

// Goes through the 12 slots without stopping, so each unsuitable letter gets its own box; the rule
// fires once for them together.
bool dimletterrule(Validation& v, const std::string& key) {
    bool fired = false;
    for (int slot = 1; slot <= 12; ++slot) {
        if (v.dim(slot) == 0 || functioncodes::bendtypeusesdim(key, slot)) continue;
        // D is let through for T99 although the type's own dimension list does not have it.
        if (key == "T99" && slot == D) continue;
        v.warn("Warning: Bend dimension letter " + dimletter(slot) + " is not appropriate for bend type " +
               v.line.typ.raw());
        fired = true;
    }
    return fired;
}

bool nodimensionrule(Validation& v, const std::string& key, bool known) {
    if (key == "FB" && app::state().settings.opt337) return false;
    // Only positive values count, so a bar whose dimensions are all zero or negative has none.
    int count = 0;
    for (int slot = 1; slot <= 12; ++slot)
        if (v.dim(slot) > 0) ++count;
    if (count == 0) {
        v.warn("Warning: Bent line has no dimensions!");
        return true;
    }
    // One dimension is enough when the type uses a single letter. An unknown type is let through
    // as well, because it has no letter list to judge by.
    if (count == 1 && known && bendtypedimletters(key).size() != 1 && key != "555") {
        v.warn("Warning: Bent line has only 1 dimension!");
        return true;
    }
    return false;
}

bool t4rules(Validation& v) {
    if (v.dim(A) == 0 || v.dim(G) == 0) {
        v.warn(bendtypeprompt(v) + " with hook(s) equal to zero!");
        return true;
    }
    // Widened to 64 bits so that b + d cannot overflow when two large lengths are added.
    const int64_t b = v.dim(B), d = v.dim(D), k = v.dim(K), h = v.dim(H);
    const bool sidesequal = v.dim(B) == v.dim(C) && v.dim(C) == v.dim(D) && v.dim(D) == v.dim(E);
    // B, C, D and E must be equal, and K and H must each stay below B + D, as a triangle's side
    // must. With B = D = 100, a K of 199 passes and 200 fails; a K or H of zero is not tested
    // here.
    if (!sidesequal || (k > 0 && b > 0 && d > 0 && k >= b + d) || (h > 0 && b > 0 && d > 0 && h >= b + d)) {
        v.warn("Warning: Invalid T4 inputs!");
        return true;
    }
    // Comes last because it recomputes a whole copy, and by now the sides are known to be equal.
    if (t4trianglemismatch(v.line)) {
        // Like every other rule that finds a fault, this one reports the
        // line invalid, with or without the box.
        v.result = -1;
        if (!app::state().settings.opt311)
            v.showbox("Warning: T4 has Bad right triangle! Please check the bend dimensions", v.title());
        return true;
    }
    return false;
}

bool type11rules(Validation& v) {
    const std::string prompt = bendtypeprompt(v) + crlf + crlf;
    // Tested only when both are given, so a missing R or H does not fire it.
    if (v.dim(R) > 0 && v.dim(H) > 0 && v.dim(R) > v.dim(H)) {
        v.warn(prompt + " the H dimension should be at least as large as the R dimension!");
        return true;
    }
    if (v.dim(C) > 0 && v.dim(R) > 0) {
        // About one inch either way. C should be a quarter circle of radius R: R=96 gives 150.8,
        // so C=150 passes while C=156 is 5.2 off and warns.
        const double limit = v.metric() ? 25.4 : 4.0;
        if (std::abs(2.0 * 3.14159 * v.dim(R) / 4.0 - v.dim(C)) > limit) {
            v.warn(prompt + " the C and R dimensions are incompatible!" + crlf + crlf + "C should = 2 x 3.14 x R / 4");
            return true;
        }
    }
    return false;
}

bool s12s16rule(Validation& v) {
    // Divided as a double to keep the half: with O=101 an H of 50 is below 50.5 and fails, while
    // 51 passes.
    const double halfo = v.dim(O) / 2.0;
    if (v.dim(H) == 0 || v.dim(K) == 0 || v.dim(H) < halfo || v.dim(K) < halfo) {
        v.warnunder(bendtypeprompt(v) + crlf + crlf + " Both H and K must be non-zero," + crlf +
                        "and both H and K must be at least half as long as the 'O' dimension!" + crlf + crlf +
                        "Please Check H and K" + crlf + crlf,
                    v.title(" WARNING! Check H and K"));
        return true;
    }
    return false;
}

}  // namespace

bool sizechecks(Validation& v) {
    const datafiles::Barline& line = v.line;
    // Lines without pieces or without a positive tag length are passed over, so an unfinished line
    // is not blamed for its size.
    if (functioncodes::isfunctionline(line) || linepiececount(line) == 0 || line.taglen <= 0) return false;
    const std::string size = line.szgr.raw();
    // Blank is told apart from unknown first, so the user gets the message that fits.
    if (app::isblank(size)) {
        v.warn("Warning: Size is empty!");
        return true;
    }
    if (!app::isknownsize(size)) {
        v.warn("Warning:  Size not found in Materials file!" + crlf + crlf + "Size: " + app::trimnulls(size));
        return true;
    }
    return false;
}

bool footingpadchecks(Validation& v) {
    const auto& core = app::state().core;
    // The pad clearances are checked only outside both estimating and bar listing.
    if (core.modeestimating || core.modebarlisting) return false;
    if (!functioncodes::isfunctionline(v.line) || !app::sametext(v.line.code.raw(), "FPAD")) return false;
    const auto& in = v.line.dfinputs;
    const int32_t topqty = in[7], topspacing = in[12], top = in[20], sides = in[21], bottom = in[22];
    // A zero top clearance is a fault only when there is top steel, that is, a top quantity or
    // spacing; sides and bottom must be given in either case.
    if (sides == 0 || bottom == 0 || (top == 0 && (topqty > 0 || topspacing > 0))) {
        v.warn("Warning: FPAD clearance(s) are zero. Please check clearances!");
        return true;
    }
    // Six inches or its metric counterpart: 24 quarter inches, or 150 mm. A clearance of exactly
    // that much passes.
    const double limit = 6 * v.toleranceunit();
    if (top > limit || sides > limit || bottom > limit) {
        v.warn("Warning: FPAD clearance(s) seem too large. Please check clearances!");
        return true;
    }
    return false;
}

bool rebarguard(Validation& v) { return !app::hasrebarsize(v.line); }

bool dimensionrules(Validation& v) {
    if (estimating()) return false;
    const bool bent = linehasbend(v.line);
    const std::string key = v.keytype();
    const bool known = bendtypeindex(key);

    if (!bent) return straightbarrule(v);
    // An unknown type has no letter list to test against, so it goes straight on to the count of
    // dimensions.
    if (known && dimletterrule(v, key)) return true;
    if (nodimensionrule(v, key, known)) return true;
    // One hook above zero is enough here; hookrule later applies the stricter needs of single
    // types.
    if (isoneof(key, twohooktypes) && v.dim(A) <= 0 && v.dim(G) <= 0) {
        v.warn(bendtypeprompt(v) + " with both hooks equal to zero!");
        return true;
    }
    // D may be off by two inches, or 50 mm. With B=200 quarter inches, D=108 passes and D=109
    // warns.
    if ((key == "T21" || key == "T54") && v.dim(B) > 0 && v.dim(D) > 0 &&
        std::abs(v.dim(B) / 2.0 - v.dim(D)) > 2 * v.toleranceunit()) {
        v.warn(bendtypeprompt(v) + crlf + crlf + " the D dimension should be approximately half of B!");
        return true;
    }
    if ((key == "T4" || key == "T4A") && t4rules(v)) return true;
    if (key == "11" && type11rules(v)) return true;
    if ((key == "S12" || key == "S16") && s12s16rule(v)) return true;
    return false;
}

// Clears the four sides on a copy, lets the recompute derive them from what remains, H and K among
// it, and compares the new B with the typed one.
int16_t t4trianglemismatch(const datafiles::Barline& line) {
    // With a value missing there is nothing to compare, so an incomplete T4 counts as matching.
    for (int slot : {B, C, D, E, H, K})
        if (line.dim[static_cast<std::size_t>(slot)] <= 0) return 0;
    datafiles::Barline copy = line;
    for (int slot : {B, C, D, E}) copy.dim[static_cast<std::size_t>(slot)] = 0;
    // The failflag is not needed: if the recompute leaves B at 0, the difference below is the
    // whole typed B and shows as a mismatch.
    recomputevalidationcopy(copy);
    // In quarter inches 2.0 is half an inch: a typed B of 100 against a derived 98 is a mismatch,
    // against 99 it is not.
    const double tolerance = app::state().core.lengthmetric ? 50.8 / 4 : 2.0;
    return std::abs(double(line.dim[B]) - double(copy.dim[B])) >= tolerance ? -1 : 0;
}

}  // namespace bending
