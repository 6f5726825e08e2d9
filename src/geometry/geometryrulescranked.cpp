// The cranked bars 3A, 3B, 3C, 3D, 3F and 15: A and B, then one C D C E
// run for each crank, then the end legs. The crank count comes from the
// dimensions and the pitch J; a bar without a whole crank has no string.
#include "app/language/text.h"
#include "bending/catalogue/bendangles.h"
#include "bending/lengths/hooks.h"
#include "geometry/geometryrules.h"

namespace geometry {

namespace {

using bending::Sequenceend;
using bending::SequenceRule;
using bending::Sequencestate;

Sequenceend cranks(Sequencestate& s) {
    const bool threed = s.code == "3D";
    int32_t n = bending::crankrepeatcountfromtexts(threed ? "3D" : "3A", s.fields.texts(), s.form);
    if (threed) --n;
    if (n <= 0) return Sequenceend::empty;
    const int w = 4 * n + 2 + (threed ? 2 : 0);
    s.redim(w);
    s.bendcount = static_cast<int16_t>(w);
    const bool endflag1 = s.code == "3B" || s.code == "3F";
    const bool square = s.code == "3C" || s.code == "3F" || threed;
    for (int end : {1, w}) {
        s.flags[static_cast<std::size_t>(end)] = endflag1 ? "1" : "2";
        s.angles[static_cast<std::size_t>(end)] = square ? "090" : "180";
    }
    const std::string crank = s.ratio(bending::Dimletter::C, bending::Dimletter::H);
    const bool rgiven = !app::isblank(s.fields.field(bending::dimletterfield("R")));
    std::string legs = "AB";
    for (int k = 0; k <= w - 6; k += 4) {
        const char* flags[] = {"2", "1", "1", "2"};
        for (int i = 0; i < 4; ++i) {
            s.flags[static_cast<std::size_t>(k + 2 + i)] = flags[i];
            s.angles[static_cast<std::size_t>(k + 2 + i)] = crank;
        }
        legs += k == w - 6 && rgiven ? "CDC" : "CDCE";
    }
    if (threed) {
        s.flags[static_cast<std::size_t>(w - 2)] = "2";
        s.flags[static_cast<std::size_t>(w - 1)] = "1";
        s.angles[static_cast<std::size_t>(w - 2)] = crank;
        s.angles[static_cast<std::size_t>(w - 1)] = crank;
        legs += "CFG";
    } else {
        legs.pop_back();
        // With R the bar ends in the last crank's D; the lists keep their
        // unused last entries.
        if (!rgiven) legs += "FG";
    }
    s.legs = legs;
    return Sequenceend::assemble;
}

constexpr SequenceRule rows[] = {
    {"3A 3B 3C 3F 3D 15", "", "", {}, cranks},
};

}  // namespace

Geometrygroup crankedgroup() { return {rows, ""}; }

}  // namespace geometry
