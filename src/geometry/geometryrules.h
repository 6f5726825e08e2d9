#pragma once
// The rules of the bend geometry strings: for a bend type, the leg template,
// one flag and one angle per bend, and the letters drawn as arcs.
//
// A rule is a row in the form of the bending-sequence rules
// (bending/sequences/sequencerules.h: codes, template, flags, angle terms and an
// optional step), so both builders read their rows alike. Where a type's
// geometry is its bending sequence row for row, the geometry chain names the
// code among its group's `sequencecodes` and takes that very row.
//
// How a group adds its rules
// --------------------------
// The chain is the groups of geometryrulegroups(), in order; within a group
// the own rows come in their table's order, then the codes taken from the
// sequence chain. The first rule that holds the code (exact, case-sensitive)
// is the only one that runs. A group of a later family adds
//     {rows, "codes taken from the sequence chain"}
// to the list in geometryrules.cpp (its rows in a file of its own). A step
// of a geometry row is handed the sequence state of a geometry call, so it
// may reach the geometry's own state through geometrystate().
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bending/sequences/sequencerules.h"
#include "geometry/geometrystrings.h"

namespace geometry {

// The words the rule files write their rows and steps in.
namespace ruleterms {
using namespace bending::seqterms;
using bending::Sequenceend;
using bending::SequenceRule;
using bending::Sequencestate;
using bending::trystep;
}  // namespace ruleterms

// One leg of a three-dimensional bar: its displacement from start to end,
// in the dimensions' units.
struct Legvector {
    double x = 0, y = 0, z = 0;
};

// The working state of one geometry call: the sequence rules' state and
// what only geometry strings have.
struct Geometrystate : bending::Sequencestate {
    Geometrystate(std::string typecode, Shapefields& shapefields, Dimtextform textform,
                  const Geometryoptions& geometryoptions, int16_t purposeflag)
        : Sequencestate(std::move(typecode), shapefields, textform), settings(geometryoptions), purpose(purposeflag) {}

    const Geometryoptions& settings;
    int16_t purpose = 0;        // 0: the bar is drawn; otherwise bending data
    std::string masks;          // leg letters written "*" (drawn as arcs)
    int32_t bardiameter = 0;    // quarter inches
    bool keeptrailinglegs = false;  // zero-length last legs stay (type 84)
    std::vector<Legvector> points;  // the legs of a three-dimensional bar
    // The leg vectors as text, once written; the result of a rule that ends
    // without leg records.
    std::string pointtext;

    // Reworks the finished leg records (9FX repeats some of them).
    void (*finish)(Geometrystate&, std::string&) = nullptr;
    // Fields written once the caller's texts are back: what a rule leaves
    // changed on purpose.
    std::vector<std::pair<int16_t, std::string>> leftfields;

    // A fresh leg vector at the end of the list, all three coordinates 0.
    Legvector& appendpoint() { return points.emplace_back(); }
};

// A derived leg: the length stands in the letter's field for the legs and
// the caller's text is kept to be put back. A length beyond 16 bits leaves
// the field as it was.
void setderivedleg(bending::Sequencestate& state, const char* letter, double length);
// R masked (drawn as an arc) and derived as half of the letter, rounded
// to even.
void halfradius(bending::Sequencestate& state, bending::Dimletter letter);

// Degrees per radian as the arc rules reckon them (pi as 3.14159, single
// precision), so their angles come out as the stored strings have them.
inline constexpr float Ks = static_cast<float>(180 / 3.14159);
// An angle or length that must fit a 16-bit field; the overflow error
// otherwise.
int32_t sixteenbits(double value);

// Writes the state's leg vectors into its pointtext: "x", the number, "@",
// then y and z, for each vector; millimetres under settings line 327,
// inches otherwise; nothing under settings line 438.
void writepoints(Geometrystate& state);
// The text of leg vectors whose coordinates are quarter inches, or
// millimetres when `millimetres`.
std::string legvectortext(const std::vector<Legvector>& points, bool millimetres, const Geometryoptions& options);

// A custom shape of the shape master (record index, 1-based). Returns
// false when the shape is straight and the frame goes on with "STR";
// otherwise the result is the shape's string ("" when refused).
bool customshapegeometry(Geometrystate& state, int32_t index, std::string& result);

// The legs of a state as records: merged, masked, closed and trimmed.
std::string buildlegrecords(const Geometrystate& state);

// The geometry state behind a sequence state; only valid inside a step of a
// geometry row, which the geometry chain alone runs.
inline Geometrystate& geometrystate(bending::Sequencestate& state) { return static_cast<Geometrystate&>(state); }

struct Geometrygroup {
    std::span<const bending::SequenceRule> rows;
    std::string_view sequencecodes;  // blank-separated
};

// The groups of the chain, in order.
std::span<const Geometrygroup> geometryrulegroups();

// The stirrups, ties, offset bars and types 7 to 71
// (geometryrulesstirrupsties.cpp).
Geometrygroup stirruptiegroup();
// The ties with radius legs (geometryrulesradiuslegs.cpp).
Geometrygroup radiuslegtiegroup();
// The S4 stirrups, 82 to 84, the spirals SP and T99, 9F and 9FX
// (geometryrulesstirrupcranksspirals.cpp).
Geometrygroup stirrupcrankspiralgroup();
// The arc-leg types (geometryrulesarclegs.cpp).
Geometrygroup arcleggroup();
// The derived-radius and sloped-leg types (geometryrulesderivedradius.cpp).
Geometrygroup derivedradiusgroup();
// Types 39 to 75, the ties T28, T34, T55 and the stirrups S9J, S23, S27
// (geometryrulesnumbered.cpp).
Geometrygroup numberedgroup();
// The beam bars B1 to B19 (geometryrulesbeambars.cpp).
Geometrygroup beambargroup();
// The inclined-leg types and stirrups and the ties T21 to T90
// (geometryrulesinclinedlegs.cpp).
Geometrygroup inclinedleggroup();
// T42, T51, T63 and S22 (geometryrulescomputedlegs.cpp).
Geometrygroup computedleggroup();
// The cranked bars 3A to 3F and 15 (geometryrulescranked.cpp).
Geometrygroup crankedgroup();
// The three-dimensional types (geometryrules3d.cpp).
Geometrygroup threedimensionalgroup();

// The rule of the chain that holds the code, or nullptr.
const bending::SequenceRule* findgeometryrule(std::string_view code);

// The codes handed to bargeometrymoretypes, in the order of their branch.
std::string_view specialtypecodes();

}  // namespace geometry
