/*
 * Adds up, bend by bend, what the bar loses against its tag length, then rounds the sum into the
 * unit the settings ask for. The entered code is checked against the no-deduction list, may then
 * be swapped for the type the special-code step returns, and from there on the swapped type
 * decides bends, class and angles. Settings and the alternate size list come from the shared app
 * state. The tag is input and output: its odd quarter inches steer cutroundinches, so it is
 * rounded only afterwards.
 */
#include "bending/lengths/cutlength.h"
#include "bending/catalogue/codelists.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/language/trimmedinline.h"
#include "bending/catalogue/bendcount.h"
#include "bending/sequences/bendsequence.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/lengths/hooks.h"
#include "bending/catalogue/pinsizes.h"
#include "bending/catalogue/lengthcodes.h"

namespace bending {

namespace {


// Settings line 317: the bend types that get no deduction (20 at most).
bool nodeductiontype(const std::string& type) {
    const std::string& list = app::state().settings.opt317;
    if (app::isblank(list)) return false;
    // Items are read from index 1, hence 21 slots for 20 types. Only the list items are normalised
    // here, so the type must arrive trimmed and upper-cased.
    std::vector<std::string> items(21);
    int16_t count = 0;
    app::splittext(",", list, items, count);
    for (int16_t i = 1; i <= count && i <= 20; ++i)
        if (app::uppercase(app::trimnulls(items[static_cast<std::size_t>(i)])) == type) return true;
    return false;
}

// The angle of bend k as the sequence codes it; 0 when there is no such bend.
int32_t sequenceangle(const std::vector<int32_t>& angles, int32_t k) {
    // Bends count from 1. The 0 for a missing bend matches none of the angle tests in the loop, so
    // such a bend deducts nothing by its angle.
    return k >= 1 && static_cast<std::size_t>(k) <= angles.size() ? angles[static_cast<std::size_t>(k - 1)] : 0;
}

// In inches for the standard sizes, which count eighths (size 5 is 0.625), and in millimetres for
// the alternate list, the unit in which the total is then summed.
double bardiameter(int16_t size) {
    const auto& d = app::state().datafiles;
    if (!d.altsizeset) return size / 8.0;
    // The alternate list names 12 sizes; beyond them the diameter is unknown.
    if (size < 1 || static_cast<std::size_t>(size) >= d.altsizelist.size()) return 0.0;
    const double mm = app::val(d.altsizelist[static_cast<std::size_t>(size)]);
    return std::isfinite(mm) ? mm : 0.0;
}

}  // namespace

// Takes the arc from twice the outside leg of the bend. For 45 degrees, pin 2 and size 4, R is
// 1.5, the legs come to 1.757 and the arc to 0.785, leaving 0.972. The angle must stay strictly
// between 0 and 90, because the sine or the cosine in the divisions vanishes at the ends.
double acutebenddeduction(double angle, double pin, int16_t size) {
    if (pin <= 0.25) return 0.0;
    const double radians = angle * (2 * 3.14159 / 360);
    const double arc = radians * pin / 2;
    const double r = pin / 2 + bardiameter(size);
    return 2 * ((r / std::cos(radians) - r) / std::sin(radians)) - arc;
}

double bentbarcutlengthcore(const std::string& typein, int16_t size, const Dimvalues& dims, int32_t& tag,
                            int16_t& bendclassout, double& pin, int32_t& bends) {
    bends = 0;
    pin = 0;
    if (size <= 0) return 0;

    std::string type = app::uppercase(std::string(app::trimmedinline(typein)));
    // Tested before the special-code step, so the list is matched against the code as entered.
    // This exit leaves the tag unrounded.
    if (nodeductiontype(type)) return 0;

    const auto& s = app::state().settings;
    const bool alternate = app::state().datafiles.altsizeset;
    const bool imperial = app::state().core.lengthimperial;

    Specialcode special = specialcodestep(type, size, dims);
    // Has to be asked while type still holds the entered code; the next statement overwrites it.
    const bool bendless = special.special && isbendlesscode(type);
    type = std::move(special.type);
    // The type as a view: its comparisons check the length first.
    const std::string_view code = type;

    double total = 0;
    double extra = 0;
    if (!bendless) {
        const Bendcount count = bendcount(type, size, dims);
        if (!count.fits) return 0;
        bends = count.bends;
        extra = count.extra;

        const int16_t cls = count.bendclass;
        bendclassout = cls;
        const std::optional<double> diameter = pindiameter(size, cls);
        // Bends and class are already written out here, so a size without a pin returns 0 with
        // both filled in.
        if (!diameter) return 0;
        pin = *diameter;

        const bool custom = findbendcode(type) > 0;
        const bool allninety = count.fixedcount || code == "S12" || code == "S16" || code == "25" ||
                               code.starts_with("26");
        const bool galloping = count.galloping;
        const bool three = galloping && is3family(type);
        const bool spiral = code == "SPR" || code == "9FX";
        // What the type's obtuse bends add, the same for every bend: looked
        // up at the first obtuse bend, which most bars never have.
        struct Obtuse {
            bool ninety = false, acute = false, halfacute = false;
        };
        std::optional<Obtuse> obtusefacts;
        const auto obtuseof = [&]() -> const Obtuse& {
            if (!obtusefacts) {
                static const Codeset ninetyobtuse("36 GU T4 T7A ST TU CU");
                static const Codeset acuteobtuse("21 34 36 12A T26 T29 S9A S9D S9K S9F S9J T7 T7A T7C T14 T12 T13");
                static const Codeset halfacuteobtuse("T7A T7C T14 T12");
                Obtuse& f = obtusefacts.emplace();
                f.ninety = s.opt302 && ninetyobtuse.contains(type);
                f.acute = acuteobtuse.contains(type);
                f.halfacute = f.acute && halfacuteobtuse.contains(type);
            }
            return *obtusefacts;
        };
        const bool ninetyonevery = code == "T7F";
        for (int32_t k = 1; k <= bends; ++k) {
            // A custom type's own angles win over the other rules. In the 3 family the two crank
            // angles alternate: with an angle of 30, odd bends get 60 and even ones 30.
            int32_t angle;
            if (custom)
                angle = sequenceangle(count.angles, k);
            else if (allninety)
                angle = 90;
            else if (!galloping)
                angle = sequenceangle(count.angles, k);
            else if (three)
                angle = k % 2 == 0 ? count.angle : 90 - count.angle;
            else
                angle = 90;
            if (spiral) angle = 90;

            if (angle == 90)
                total += bend90deduction(size, cls);
            else if (angle > 0 && angle < 90)
                total += acutebenddeduction(angle, pin, size);

            const bool obtuse = angle > 90 && angle < 180;
            // Types 36 and T7A are in both obtuse lists; with opt302 set, the 90-degree deduction
            // wins and the continue keeps the acute one from being added too.
            if (obtuse && obtuseof().ninety) {
                total += bend90deduction(size, cls);
                continue;
            }
            if (ninetyonevery) {
                total += bend90deduction(size, cls);
                continue;
            }
            if (obtuse && obtuseof().acute) {
                // An obtuse bend is reckoned by its supplement, 135 degrees as 45, which also
                // keeps the angle in the range the formula needs.
                double deduction = acutebenddeduction(180 - angle, pin, size);
                if (obtuseof().halfacute) deduction /= 2;
                total += deduction;
            }
            if (s.opt593 != 0 && angle == 180) total -= s.opt593 / 4;
        }
        total += extra;
    }

    // Bendless codes arrive with a total of 0, so the allowance is all they can have.
    if (special.special && !s.opt128) total += special.allowance;

    const bool keep = special.special || extra < 0;
    double result;
    if (alternate) {
        if (imperial) {
            // The total is in millimetres here. With opt295 set and opt016 clear, 76.2 becomes 3
            // inches and the result 12 quarter inches.
            const double r = cutroundinches(total / 25.4, tag, keep);
            result = 4 * app::roundhalfeven(r);
            tag = tagroundinches(tag);
        } else {
            result = total;
        }
    } else if (special.special && s.opt269 == 2) {
        // This case bypasses cutroundinches and leaves the tag as it came.
        result = 2 * total;
    } else {
        if (bendless) {
            // Rounds to the nearest half inch: 1.3 gives floor(3.1), that is 3 half inches, and
            // 1.2 gives 2.
            result = std::floor((total + 0.25) * 2);
        } else {
            const double r = cutroundinches(total, tag, keep);
            result = s.opt016 ? app::roundhalfeven(2 * r) : 2 * r;
        }
        // Must follow cutroundinches, which needs the quarter inches that this removes.
        if (imperial) tag = tagroundinches(tag);
    }
    // Returned only now, so bends, class, pin and the rounded tag still reach the caller for type
    // 9.
    if (code == "9") return 0;
    return result;
}

double bentbarcutlength(const std::string& type, int16_t size, const Dimvalues& dims, int32_t& tag,
                        int16_t& bendclassout, int32_t& bends) {
    double pin = 0;
    return bentbarcutlengthcore(type, size, dims, tag, bendclassout, pin, bends);
}

}  // namespace bending
