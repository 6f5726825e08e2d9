// The chain of geometry rules: straight bars and coupler bodies, the
// two-bend, P and RL types, S28 and S29 and the end codes, and the types
// whose legs the special-types table sets.
#include "geometry/geometryrules.h"

#include <array>

#include "bending/catalogue/bendangles.h"
#include "bending/catalogue/codelists.h"
#include "bending/dimensions/dimletters.h"
#include "geometry/storedtypes.h"

namespace geometry {

namespace {

using namespace ruleterms;

// The coupler and threaded ends: their fixed legs and end angles.
Sequenceend couplerends(Sequencestate& s) {
    couplerendgeometry(s.code, s.flags, s.angles, s.bendcount, s.legs);
    return Sequenceend::assemble;
}

// TR1 and TR2 run their R leg over D and E for the legs only.
Sequenceend handedon(Sequencestate& s) {
    if (s.code == "TR1" || s.code == "TR2") {
        trystep([&] {
            const int32_t sum = s.v(D) + s.v(E);
            if (sum < -32768 || sum > 32767) throw platform::Error(platform::errOverflow, "Overflow");
            const int16_t field = bending::dimletterfield("R");
            s.keepfield(field);
            bending::setdimensionfield("R", static_cast<int16_t>(sum), s.fields, s.form);
        });
    }
    int16_t failed = 0;
    trystep([&] { bargeometrymoretypes(s.code, s.fields, s.legs, s.flags, s.angles, failed, s.form); });
    s.bendcount = static_cast<int16_t>(s.legs.empty() ? 0 : s.legs.size() - 1);
    return Sequenceend::assemble;
}

constexpr std::string_view handedoncodes =
    "T7F S9T S9U T7D T7E 44 S5A T45 TR1 TR2 H12 H16 H13 H14 H15 T52 74C S2D 74D 74E 42 43 72 72C 40 49 S4E T5B "
    "B14 B17 T1A T1B S5B S5C S9N S25 T43 T53 T27 12B 12C T89 T92 S9P S9S S9A S9D S9F S9K S9L S9M S9Q 48 5B 47 S9R "
    "T91 S32 T18 T20 72B T5A 14 19 S34 T47 T58 T9B T35 T32 14X 4A T62 T93 36A 36B 3E T41 T64 T22 T7G";

// Straight bars and coupler bodies: two legs without a bend.
constexpr SequenceRule straightrows[] = {
    {"STR CB DAB DB DPB DT DTB DTF DTT NC NCB NLT U UA UP", "AB", "1", {0}},
    {"C", "CD", "1", {0}},
    {"D DA DP", "DE", "1", {0}},
};

constexpr SequenceRule hookrows[] = {
    {"A AA AP DTH", "ABG", "1 1", {90, 90}},
    {"E G GT GP M N W MT", "", "", {}, couplerends},
};

constexpr SequenceRule storedrows[] = {
    {handedoncodes, "", "", {}, handedon},
};

// Built on first use: the groups of other files are not constant here.
const std::array<Geometrygroup, 14>& groups() {
    static const std::array<Geometrygroup, 14> chain = {{
        {straightrows, ""},
        // The two-bend types, P and RL codes and S28 and S29 are their
        // bending sequence rows.
        {hookrows, "1 2 8 17 18 20 24 S10 T5 T9 T9A T17 9L P RL RLX RLY RT RR S28 S29"},
        stirruptiegroup(),
        radiuslegtiegroup(),
        numberedgroup(),
        {storedrows, ""},
        beambargroup(),
        inclinedleggroup(),
        computedleggroup(),
        crankedgroup(),
        stirrupcrankspiralgroup(),
        arcleggroup(),
        derivedradiusgroup(),
        // The three-dimensional types come last.
        threedimensionalgroup(),
    }};
    return chain;
}

}  // namespace

std::span<const Geometrygroup> geometryrulegroups() { return groups(); }

std::string_view specialtypecodes() { return handedoncodes; }

const SequenceRule* findgeometryrule(std::string_view code) {
    static const auto index = [] {
        bending::Codeindex<SequenceRule> rules;
        for (const Geometrygroup& group : groups()) {
            rules.add(group.rows);
            bending::eachcode(group.sequencecodes, [&](std::string_view name) {
                if (const SequenceRule* row = bending::findsequencerule(name)) rules.add(name, row);
                return false;
            });
        }
        return rules;
    }();
    return index.find(code);
}

}  // namespace geometry
