/*
 * Turns one bent bar line into its ASA bend code and ASA dimensions. The line's dimensions are
 * first copied into the ASA positions; then one branch, chosen by the bend type, renames the code
 * or moves, computes or clears values there. Only a type 37 line is itself changed, and that
 * happens before the copying. Moves are ordered so that a value is read before it is overwritten.
 */
#include "exchange/asabendtypes.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/lengths/linelengths.h"
#include "platform/files/error.h"

namespace exchange {

namespace {

// ASA positions by letter.
enum : std::size_t { A = 1, B, C, D, E, F6, G, H, J, K, O };
// The program's dimension indexes (A B C D E F G J O H K R).
enum : std::size_t { dA = 1, dB, dC, dD, dE, dF, dG, dJ, dO, dH, dK, dR };

using app::isoneof;

int32_t rounddown(double value) { return static_cast<int32_t>(std::floor(value)); }

}  // namespace

std::string asatranslatebend(datafiles::Barline& line, Asadimensions& dims, bool untranslatedt3, bool translatet3a) {
    std::string type = app::uppercase(app::trimnulls(line.typ.raw()));
    if (type == "37") {
        // A type 37 goes out as the type 9 it describes.
        datafiles::Barline copy = line;
        copy.typ = "9";
        // H is worked out while O still holds its value, since O is cleared below: O 100 and H 30
        // give the copy H 70.
        copy.dim[dH] = copy.dim[dO] - copy.dim[dH];
        copy.dim[dB] = 0;
        copy.dim[dO] = 0;
        int16_t failed = 0;
        platform::skipfailure([&] { bending::computetagandcutlengthsfor(copy, failed, 0, 0, 0); });
        line.typ = "9";
        // Only O comes back from the copy; its changed H and B stay out of the line. After a
        // failed computation O is taken as the copy then holds it.
        line.dim[dO] = copy.dim[dO];
        type = "9";
    }

    // Compared as a view: a bend line meets most of the comparisons below.
    const std::string_view t = type;
    const auto& d = line.dim;
    dims = {};
    dims[A] = d[dA], dims[B] = d[dB], dims[C] = d[dC], dims[D] = d[dD], dims[E] = d[dE];
    // F and R share one ASA position. R takes it when it is positive and F is 0, and for the
    // listed types even when R is 0.
    const bool takesr = (d[dR] > 0 && d[dF] == 0) || isoneof(t, {"9", "10", "11", "13", "T3"});
    dims[F6] = takesr ? d[dR] : d[dF];
    dims[G] = d[dG], dims[H] = d[dH], dims[J] = d[dJ], dims[K] = d[dK], dims[O] = d[dO];

    // A separate string, because t is a view of type. The tests below keep seeing the program's
    // type, so a T17 renamed T12 is not renamed again to T13.
    std::string asa = type;
    auto& v = dims;
    if (t == "T1") {
        v[H] = 0;
    } else if (t == "2") {
        if (v[A] == 0) v[A] = v[G], v[G] = 0;
    } else if (t == "20") {
        if (v[B] == 0 || v[C] == 0 || v[D] == 0) asa = "17";
    } else if (t == "T11") {
        std::swap(v[A], v[G]);
        std::swap(v[B], v[F6]);
        std::swap(v[C], v[E]);
    } else if (t == "3A") {
        asa = "15";
    } else if (t == "12A") {
        asa = "21";
    } else if (t == "14") {
        // K becomes the other leg of a right triangle with hypotenuse B and leg H: B 50 and H 30
        // give 40. With H above B the root would be of a negative number, so K stays as it was.
        if (v[H] <= v[B])
            v[K] = static_cast<int32_t>(app::roundhalfeven(std::sqrt(double(v[B]) * v[B] - double(v[H]) * v[H])));
    } else if (t == "19") {
        if (v[D] != 0 && (v[F6] != v[J] || v[H] != v[K])) asa = "29";
        else v[K] = v[F6];
        v[F6] = 0, v[J] = 0;
    } else if (t == "5A") {
        asa = "28";
    } else if (t == "36") {
        asa = "30";
        v[G] = v[A], v[A] = 0;
        std::swap(v[B], v[C]);
    } else if (t == "72") {
        asa = "L32";
        v[A] = v[B], v[B] = v[C], v[C] = v[D], v[D] = v[E], v[E] = 0;
    } else if (t == "S11") {
        if (v[B] == 0 && v[O] > 0) v[B] = line.taglen;
    } else if (t == "S12") {
        v[B] = line.taglen - v[A] - v[G];
    } else if (t == "SP" || t == "T99") {
        asa = "X";
        // A, B and C are moved before the last line clears them. An imperial D counts 48 quarter
        // inches to the foot and ties round to even, so D 120 is 2.5 feet and gives J 2.
        v[H] = v[A], v[O] = v[B], v[F6] = v[C];
        // Whole feet of an imperial D.
        v[J] = app::state().core.lengthimperial ? static_cast<int32_t>(app::roundhalfeven(v[D] / 48.0)) : v[D];
        v[K] = v[A] = v[B] = v[C] = v[D] = 0;
    } else if (t == "S9A") {
        asa = "S13";
        std::swap(v[H], v[K]);
    } else if (t == "S4A") {
        asa = "S14";
    } else if (t == "T17") {
        asa = "T12";
    } else if (t == "T12") {
        asa = "T13";
    } else if (t == "T7A") {
        asa = "T14";
    } else if (t == "T18") {
        asa = "T16";
    } else if (t == "33") {
        asa = "31";
    } else if (t == "6A") {
        asa = "27";
        v[J] = 0;
    } else if (isoneof(t, {"T3", "T3A", "T3B", "T3G", "T3H"})) {
        if (t == "T3A" && !untranslatedt3 && translatet3a) {
            v[B] = v[G], v[G] = v[K], v[K] = 0;
            // The circumference for diameter O, rounded down: O 40 gives 125.66 and so 125. The
            // return that follows keeps the shared step below from moving G and K a second time.
            v[C] = rounddown(v[O] * 3.14159);
            return "T3";
        }
        if (t == "T3" && !untranslatedt3) {
            if (v[G] == 0) v[G] = v[K];
            v[K] = 0;
        }
        if ((isoneof(t, {"T3A", "T3B"}) && !untranslatedt3) || isoneof(t, {"T3G", "T3H"})) {
            v[B] = v[G], v[G] = v[K], v[K] = 0;
            asa = t == "T3A" ? "T3A" : "T3";
        }
        if (t == "T3" && !untranslatedt3) v[C] = rounddown(v[O] * 3.14159);
    }
    return asa;
}

}  // namespace exchange
