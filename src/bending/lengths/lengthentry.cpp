/*
 * Turns short codes typed for a bar length into length text, and holds small conversions of sizes,
 * lengths and bend dimensions. An entry is tried as a lap code, then as inches, bar diameters and
 * a hook angle; the first match is formatted by lengthtotext, from quarter inches when lengths are
 * imperial. Modes, settings and the alternate size list come from the shared state, so the same
 * entry can expand differently under another job.
 */
#include "bending/lengths/lengthentry.h"

#include <cmath>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/catalogue/lapcodes.h"
#include "bending/weights/standardlengths.h"
#include "platform/files/error.h"

namespace bending {

namespace {

bool endswith(const std::string& text, char c) { return !text.empty() && text.back() == c; }

// The standard hook length of a typed hook angle, or false when the text
// names no hook: "/" or "S" and then 90, 135 or 180.
bool hookangle(const std::string& text, const datafiles::Barline& line, int16_t size, int32_t& length) {
    // The angle whole: S90[10-0] is no hook.
    if (text.size() < 2 || (text[0] != '/' && text[0] != 'S') || !app::isnumeric(text.substr(1))) return false;
    // Rounded before it is compared, so 89.6 counts as 90.
    const double angle = app::roundhalfeven(app::val(text.substr(1)));
    const auto& s = app::state();
    if (angle == 90) {
        const std::string type = line.typ.raw();
        // A blank type or estimating mode takes the type 2 hook at 90 degrees, even where the line
        // would otherwise get the stirrup hook.
        const bool stirrup = !app::isblank(type) && !s.core.modeestimating &&
                             (isstirruptype(type) || istietype(type));
        length = standardlength(1, stirrup ? "S4" : "2", size, false);
    } else if (angle == 135) {
        length = standardlength(1, "S1", size, true);
    } else if (angle == 180) {
        length = standardlength(1, "1", size, false);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string expandlengthentry(const std::string& entry, const datafiles::Barline& line, int16_t allowlaps) {
    const int16_t size = app::barsizenumber(line.szgr.raw());
    // Without a usable size nothing is expanded, not even inches, which do not need one.
    if (size <= 0) return entry;
    const auto& s = app::state();

    if (allowlaps && parselapcode(entry)) {
        // The coating of the line or that of the current release is enough to ask for the epoxy
        // lap.
        const bool epoxy = app::isepoxy(line.ep.raw()) || app::isepoxy(s.core.currentrelease.Matcode.raw());
        return app::lengthtotext(laplength(entry, size, epoxy));
    }

    const std::string text = app::uppercase(app::trimnulls(entry));
    const double value = app::val(text);
    try {
        // The number before the letter whole: 10-0*2D is no multiple.
        const bool number = text.size() >= 2 && app::isnumeric(text.substr(0, text.size() - 1));
        // "-12I" gives 4 x 12 = 48 quarter inches. "-12.5I" gives 48 too, as the half rounds to
        // the even 12. With metric lengths the entry stays as typed.
        if (number && text.front() == '-' && endswith(text, 'I') && value < 0 && s.core.lengthimperial) {
            return app::lengthtotext(app::clng(4 * app::roundhalfeven(std::fabs(value))));
        }
        if (number && endswith(text, 'D') && value != 0) {
            const double length = value * app::bardiameter(size);
            if (s.core.lengthimperial) {
                // Whole inches, a part of an inch going up; a thousandth is
                // taken as the error of the diameter, not a part.
                const double inches = length / 4;
                // A length of 18 quarter inches is 4.5 inches: whole goes from 4 to 5 and the
                // result is 20. At 4.0005 inches it stays 4, giving 16.
                double whole = std::floor(inches);
                if (inches - whole > 0.001) whole += 1;
                return app::lengthtotext(app::clng(whole * 4));
            }
            return app::lengthtotext(app::clng(length));
        }
        int32_t hook = 0;
        if (hookangle(text, line, size, hook)) return app::lengthtotext(hook);
    } catch (const platform::Error&) {
        // A number too large for a length: the caller's parsing reports it.
    }
    return entry;
}

int32_t metricsizeindex(const std::string& sizetext) {
    const auto& d = app::state().datafiles;
    if (!d.altsizeset || app::isblank(sizetext)) return 0;
    const std::string wanted = app::uppercase(app::trimnulls(sizetext));
    const int16_t number = app::barsizenumber(sizetext);
    int32_t result = 0;
    for (int32_t i = 1; i <= 12 && i < static_cast<int32_t>(d.altsizelist.size()); ++i) {
        const std::string& name = d.altsizelist[i];
        if (wanted == app::uppercase(app::trimnulls(name))) return i;
        // Only provisional: the loop runs on, because an exact name further down the list still
        // wins. With neither an exact nor a larger entry the result stays 0.
        if (app::val(name) > number) result = i;
    }
    return result;
}

int32_t lengthtofeet(int32_t length, int16_t imperial) {
    if (imperial) return app::clng(length / 48.0);
    // The division drops the remainder before 1 is added, so 96 and 143 quarter inches both give
    // 3.
    return app::mmtoquarters(length) / 48 + 1;
}

int16_t issoftmetric() {
    const auto& s = app::state();
    return s.datafiles.altsizeset && s.core.lengthimperial && !s.settings.variant101 && !s.settings.variant102 ? -1
                                                                                                                : 0;
}

void converttotype17(datafiles::Barline& line) {
    line.typ = "17";
    // The order matters: G is read before it is cleared, and B moves to C before A overwrites it.
    // The old C and D are lost.
    line.dim[4] = line.dim[7];
    line.dim[3] = line.dim[2];
    line.dim[2] = line.dim[1];
    line.dim[7] = 0;
    line.dim[1] = 0;
}

}  // namespace bending
