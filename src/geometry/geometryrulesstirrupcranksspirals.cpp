// The stirrups with repeated cranks S4A, S4B and S4C, types 82, 82A, 83
// and 84, the spirals SP and T99 and the types 9F and 9FX.
#include <cmath>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendangles.h"
#include "bending/dimensions/dimletters.h"
#include "bending/lengths/hooks.h"
#include "geometry/geometryrules.h"
#include "platform/files/error.h"

namespace geometry {

namespace {

using namespace ruleterms;

bool rgiven(const Sequencestate& s) { return !app::isblank(s.fields.field(bending::dimletterfield("R"))); }

void setbend(Sequencestate& s, int bend, const char* flag, const std::string& angle) {
    s.flags[static_cast<std::size_t>(bend)] = flag;
    s.angles[static_cast<std::size_t>(bend)] = angle;
}

// S4A and S4B: one repeat more than the crank count (S4B with R one more
// again); with R the bar ends inside the last repeat and the lists keep
// their unused last entries.
Sequenceend crankedstirrup(Sequencestate& s) {
    const bool b = s.code == "S4B";
    const bool withR = rgiven(s);
    int32_t n = bending::crankrepeatcountfromtexts(s.code, s.fields.texts(), s.form) + 1;
    if (b && withR) ++n;
    if (n < 1) return Sequenceend::empty;
    const int w = 4 * n + 2;
    s.redim(w);
    setbend(s, 1, b ? "1" : "2", "090");
    setbend(s, w, "2", "090");
    const char* flags[2][4] = {{"2", "1", "1", "2"}, {"1", "1", "2", "2"}};
    std::string legs = "AB";
    for (int k = 1; k <= n; ++k) {
        for (int i = 0; i < 4; ++i) setbend(s, 4 * k - 2 + i, flags[b][i], "090");
        if (k == n && withR)
            legs += b ? "DCE" : "CDC";
        else
            legs += b ? "DCEC" : "CDCE";
    }
    legs.pop_back();
    if (!withR)
        legs += "FG";
    else if (b)
        legs.pop_back();
    s.legs = legs;
    return Sequenceend::assemble;
}

Sequenceend crankedstirrupC(Sequencestate& s) {
    const int32_t c = bending::crankrepeatcountfromtexts("S4C", s.fields.texts(), s.form);
    if (c <= 0) return Sequenceend::empty;
    const int w = 4 * c + 4;
    s.redim(w);
    std::string legs = "ABD";
    s.flags[1] = s.flags[2] = "2";
    const char* flags[4] = {"2", "1", "1", "2"};
    for (int i = 1; i <= c; ++i) {
        for (int j = 0; j < 4; ++j) s.flags[static_cast<std::size_t>(4 * i - 1 + j)] = flags[j];
        legs += "CECD";
    }
    if (!rgiven(s)) {
        legs += "FG";
        s.flags[static_cast<std::size_t>(w - 1)] = s.flags[static_cast<std::size_t>(w)] = "2";
    } else {
        legs.resize(legs.size() - 2);
    }
    for (int k = 1; k <= w; ++k) s.angles[static_cast<std::size_t>(k)] = "090";
    s.legs = legs;
    return Sequenceend::assemble;
}

// The degrees of an arc of the first length on the second radius, the
// whole part after adding a half, as three digits.
int32_t arcdegreesup(double length, double radius) {
    return sixteenbits(std::floor(length * 360 / (2 * 3.14159 * radius) + 0.5));
}

// 84: A on the radius R and C on J; the F legs have no length. F is put
// back whatever the outcome.
Sequenceend arcsonRandJ(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    g.masks = "RJ";
    g.keeptrailinglegs = true;
    setderivedleg(s, "F", 0);
    if (!(s.v(R) > 0 && s.v(B) > 0 && s.v(J) > 0 && s.v(C) > 0)) return Sequenceend::empty;
    trystep([&] {
        const int32_t a1 = arcdegreesup(s.v(A), s.v(R));
        s.angle(1) = bending::zeropad3(a1);
        s.angle(2) = s.angle(1);
    });
    trystep([&] {
        const int32_t a2 = arcdegreesup(s.v(C), s.v(J));
        s.angle(3) = bending::zeropad3(a2);
        s.angle(4) = bending::zeropad3(45 - a2);
        s.angle(5) = bending::zeropad3(a2);
    });
    return Sequenceend::assemble;
}

// The number of a leg's length digits.
double legnumber(const Sequencestate& s, const char* letter) {
    const Geometrystate& g = static_cast<const Geometrystate&>(s);
    return app::val(legdimtodigits(s.fields.field(bending::dimletterfield(letter)), s.form, g.settings.opt327));
}

std::string wholetext(double value) { return std::to_string(static_cast<int64_t>(value)); }

// SP and T99: spiral groups for a drawing outside the CAD edition, legs
// crossing the diameter otherwise.
Sequenceend spiral(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    if (!g.settings.cadedition && g.purpose == 0) {
        trystep([&] {
            g.pointtext = "r" + wholetext(std::floor(legnumber(s, "B") * 0.5)) + "@w360@n2@g50@n" +
                          wholetext(std::floor(legnumber(s, "D") / 305 + 1) - 3) + "@g" +
                          wholetext(legnumber(s, "C")) + "@n1@g50@";
        });
        return Sequenceend::empty;
    }
    // The turns are the number D's text starts with (hundredths in an
    // imperial job).
    double turns = std::nearbyint(app::val(s.fields.field(bending::dimletterfield("D"))));
    if (app::state().core.lengthimperial) turns = std::nearbyint(turns / 100);
    // One or two turns leave no legs between the ends.
    const int w = static_cast<int>(2 * turns - 5);
    if (turns <= 0 || w < 1) return Sequenceend::empty;
    const double a = s.v(A), b = s.v(B), c = s.v(C), d = s.v(D);
    if (!(a > 0 && b != 0 && c > 0 && d > 0)) return Sequenceend::empty;
    s.redim(w);
    const double slope = std::atan(c * 0.5 / b);
    const double theta = slope * 180 / 3.14159;
    for (int k = 1; k <= w; ++k) {
        const double angle = k == 1 || k == w ? 180 - theta : 180 - 2 * theta;
        setbend(s, k, k % 2 == 0 ? "1" : "2", bending::zeropad3(static_cast<int32_t>(std::floor(angle))));
    }
    // E is no dimension of a spiral: it holds the crossing leg for the legs
    // and is blank afterwards.
    trystep([&] {
        const double crossing = std::floor(b / std::cos(slope));
        if (!(crossing >= -32768 && crossing <= 32767)) throw platform::Error(platform::errOverflow, "Overflow");
        bending::setdimensionfield("E", static_cast<int16_t>(crossing), s.fields, s.form);
    });
    g.leftfields.emplace_back(bending::dimletterfield("E"), "");
    s.legs = "B" + std::string(static_cast<std::size_t>(w - 1), 'E') + "B";
    return Sequenceend::assemble;
}

// 9FX: the five records after the first run n times before the closing
// four and the last record.
void repeatfive(Geometrystate& g, std::string& records) {
    double n = std::nearbyint(static_cast<double>(g.v(J)));
    if (app::state().core.lengthimperial) n = std::nearbyint(n / 48);
    if (!(n > 2 && n <= 10) || records.size() < 66 + 16) return;
    std::string rebuilt = records.substr(0, 11);
    for (int i = 1; i < n; ++i) rebuilt += records.substr(11, 55);
    rebuilt += records.substr(11, 44);
    rebuilt += records.substr(records.size() - 16);
    records = rebuilt;
}

// 9F and 9FX: R and G both the radius, rewritten from its own length; the
// bends follow the arc C on R. G is blank afterwards.
Sequenceend arcofC(Sequencestate& s) {
    Geometrystate& g = geometrystate(s);
    g.masks = "RG";
    setderivedleg(s, "R", std::nearbyint(static_cast<double>(s.v(R))));
    trystep([&] { s.fields.field(bending::dimletterfield("G")) = s.fields.field(bending::dimletterfield("R")); });
    g.leftfields.emplace_back(bending::dimletterfield("G"), "");
    int32_t a = 0;
    trystep([&] {
        const double radius = s.v(R);
        if (radius != 0) {
            const double degrees = std::nearbyint(s.v(C) * 360 / (2 * 3.14159 * radius));
            if (!(degrees >= -32768 && degrees <= 32767)) throw platform::Error(platform::errOverflow, "Overflow");
            a = static_cast<int32_t>(degrees);
        }
    });
    const std::string half = bending::zeropad3(static_cast<int32_t>(std::nearbyint((180 - a) * 0.5)));
    const std::string arc = bending::zeropad3(a);
    const std::string angles[] = {"090", half, arc, half, "090", "090", half, arc, half, "090"};
    for (int k = 1; k <= 10; ++k) s.angle(k) = angles[k - 1];
    if (s.code == "9FX") g.finish = repeatfive;
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"S4A S4B", "", "", {}, crankedstirrup},
    {"S4C", "", "", {}, crankedstirrupC},
    {"SP T99", "", "", {}, spiral},
    {"84", "RFBFJF", "1 2 2 2 2", {0, 0, 0, 0, 0}, arcsonRandJ},
    {"9FX 9F", "ABRFBDBGFBE", "2 1 1 1 2 2 1 1 1 2", {repeat(90, 10)}, arcofC},
};

}  // namespace

Geometrygroup stirrupcrankspiralgroup() { return {rows, "83 82 82A"}; }

}  // namespace geometry
