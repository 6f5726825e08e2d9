/*
 * Divides rings and arcs into stock bars and holds small helpers for curved bars. fcncircularbars
 * first settles the stock length by trying candidates against the shop's arc limit, then counts
 * full bars and one closing bar, handing results back through its reference parameters. The other
 * functions stand alone: an ellipse's perimeter, a proportion test and the final pass over
 * generated arc lines.
 */
#include "functioncodes/areas/rings.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/language/arrays.h"
#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "bending/arcs/arcsplitting.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/lengths/lengthentry.h"
#include "bending/marks/linecompare.h"
#include "bending/lengths/linelengths.h"
#include "functioncodes/engine/checkedmath.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

constexpr double pi = 3.14159;
constexpr double twopi = 6.28318;

// A job length in quarter inches, the unit the shop arc limit is kept in.
double inquarters(double length) { return app::state().core.lengthimperial ? length : length / 25.4 * 4.0; }

// Lengths are listed in the order they are tried. The feet cases are in quarter inches, 48 to the
// foot, so 40 feet is 1920; they are converted to job units before returning. A stock length
// without a case stands alone.
std::vector<int32_t> candidatelengths(int32_t stock) {
    if (app::state().datafiles.altsizeset) return {stock, 18000, 12000, 10000, 9000, 8000, 6000};
    std::vector<int32_t> quarters;
    switch (bending::lengthtofeet(stock, app::state().core.lengthimperial ? -1 : 0)) {
    case 20: quarters = {960, 480}; break;
    case 30: quarters = {1440, 720, 480}; break;
    case 40: quarters = {1920, 960, 480}; break;
    case 60: quarters = {2880, 1440, 960, 720, 576, 480}; break;
    default: return {stock};
    }
    for (auto& q : quarters) q = app::quarterstojobunits(q);
    return quarters;
}

}  // namespace

void fcncircularbars(const int32_t& arclength, int32_t& stock, int32_t& lap, int32_t& fullcount,
                     int32_t& closingcount, int32_t& closinglength, double& totalfeet,
                     const datafiles::Barline& fcnline, bool sectormode, int32_t radius, bool skipstraight) {
    const auto& s = app::state();
    const bool imperial = s.core.lengthimperial;
    const double P = arclength;
    const double limit = s.settings.arcsplitlength;
    fullcount = closingcount = closinglength = 0;
    totalfeet = 0;

    // The first candidate that stays straight or fits the arc limit ends the search. If none does,
    // the stock length passed in is kept.
    for (const int32_t b : candidatelengths(stock)) {
        if (b <= 0) continue;
        const double apart = std::abs(static_cast<double>(b) - stock);
        if (imperial && apart > 1200 / 25.4) continue;
        if (!imperial && apart > 300) continue;
        if (b > P) continue;
        datafiles::Barline work = fcnline;
        work.code = "";
        work.dim = {};
        // A bar longer than half the ring needs the large-arc type: 600 on a circumference of
        // 1000. Sectors stay type 9.
        work.typ = P / 2 < b && !sectormode ? bending::largearcbendtype() : std::string("9");
        work.dim[2] = b;
        work.dim[12] = sectormode ? radius : app::clng(P / twopi);
        double measure = 0;
        if (!platform::skipfailure([&] { measure = bending::arcoverallforline(work, 0); })) continue;
        if (!skipstraight && work.typ.text() == "9") {
            datafiles::Barline flat = work;
            flat.szgr = fcnline.szgr;
            bool straight = false;
            platform::skipfailure([&] {
                bending::type9straight(flat, 0, "");
                straight = !bending::linehasbend(flat);
            });
            // A bar so flat that it needs no bend is not held to the arc limit.
            if (straight) {
                stock = b;
                break;
            }
        }
        // The shop arc limit is held in quarter inches, as the measure is.
        if (measure <= limit) {
            if (imperial || apart >= 300) stock = b;
            break;
        }
    }

    const double S = stock, L = lap;
    // A closed ring has as many laps as bars, an open sector one fewer, so the sector gets one lap
    // back.
    const double extra = sectormode ? L : 0;
    double n = 0;
    if (S > 0) {
        if (S - L <= 0) {
            n = S - L + extra <= P ? 10000 : 0;
        } else {
            // An arc of 1000 with stock 480 and lap 40 takes 2 full bars. A ring then covers 880
            // and closes with 120 + 40 = 160; a sector covers 920 and closes with 80 + 40 = 120.
            n = std::floor((P - extra) / (S - L));
            if (n < 0) n = 0;
            if (n > 10000) n = 10000;
        }
        if (n >= 10000) n = 0;
    }
    // A ring small enough for the limit whose arc and lap fit one stock bar is made as a single
    // closing bar.
    if (!sectormode && inquarters(P / pi) <= limit && P + L <= S) n = 0;
    fullcount = static_cast<int32_t>(n);
    const double used = n == 0 ? 0 : n * S - n * L + extra;
    const double r = P - used;
    if (r > 0) {
        // A sector without full bars has nothing to lap, so its only bar gets no lap added.
        closinglength = app::clng(n != 0 || !sectormode ? r + L : r);
        closingcount = closinglength > 0 ? 1 : 0;
    }
    totalfeet = (static_cast<double>(closingcount) * closinglength + n * S) / 48.0;
}

// Ramanujan's approximation for half axes a and b. With both at 100 the root is 400 and the result
// 2 * pi * 100, the circle. A result that is not finite becomes 0.
double ellipseperimeter(double a, double b) {
    const double root = std::sqrt((a + 3 * b) * (3 * a + b));
    const double result = pi * (3 * (a + b) - root);
    return std::isfinite(result) ? result : 0;
}

// True when b is about half of a and c about a quarter, each within 15 percent of a, and c is
// below b: 100, 50, 25 passes. d only has to be at least 1.
bool nearhalfandquarter(int32_t a, int32_t b, int32_t c, int32_t d) {
    if (b < 1 || c < 1 || d < 1 || a <= 0) return false;
    const double A = a, ab = A - b, ac = A - c;
    return ab < ac && std::abs(0.5 - ab / A) < 0.15 && std::abs(0.75 - ac / A) < 0.15;
}

// Works from element 1, leaving element 0 alone. Each line has its own guard, so a failure skips
// the rest of that line's steps but not the lines after it.
void arclinesfinish(std::vector<datafiles::Barline>& lines, int32_t lap) {
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t last = app::ubound(lines);
        for (int32_t i = 1; i <= last && i < static_cast<int32_t>(lines.size()); ++i) {
            datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
            platform::skipfailure([&] {
                int16_t failflag = 0;
                bending::computetagandcutlengths(line, failflag, 0, 0);
                bending::type9straight(line, 0, "");
                int16_t generated = 0;
                std::vector<datafiles::Barline> replaced;
                bending::splitarcbar(line, 0, lap, "", 0, generated, replaced);
            });
        }
    }
}

}  // namespace functioncodes
