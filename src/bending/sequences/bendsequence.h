#pragma once
// The bending sequence of a bar: one 11-character record per straight leg
// in bending order (leg letter, five length digits, the three-digit angle
// and the flag of the bend after the leg, "@"), the last leg with "000" and
// "0", then "<" and the check field "XXXX". A sequence of n legs has
// 11n + 5 characters and n - 1 bends; the cut length counts the bends and
// reads each angle from its place, so every record keeps its 11 characters.
//
// The builder takes one of three roads: a custom shape of the shape master
// (its formulas give the legs, angles and a length value), the first rule
// of the built-in chain (sequencerules.h), or, when no rule takes the code,
// nothing or the bar's bend geometry string.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/shapefields.h"

namespace bending {

struct Sequencestate;
struct SequenceRule;
struct Dimreading;

// The settings some rules read, handed in by the caller rather than read from
// the program-wide state: settings line 289 holding 2 (the alternate
// bend-type set), line 462 "Y", and line 312's variant code.
struct Sequenceoptions {
    bool opt289 = false;
    bool opt462 = false;
    int32_t variantcode = 0;
};

// The bending sequence of the bar in fields (type code in field 14,
// dimension texts in 15 to 26, written in `form`). lengthvalue is set to 0,
// or to a custom shape's length in inches. size is the bar size number
// (custom shapes only). A non-zero geometryflag lets a code without a rule
// fall back on the bend geometry string. "" when every dimension text is
// blank, when nothing describes the code, or when a rule ends empty. A rule
// may rewrite dimension fields while it works; they hold their texts again
// when the call returns.
std::string buildbendsequence(geometry::Shapefields& fields, double& lengthvalue, int32_t size,
                              int16_t geometryflag, geometry::Dimtextform form,
                              const Sequenceoptions& options = {});

// The bends of the sequence buildbendsequence gives with no geometry
// fallback, without writing it: the angle of each bend in whole degrees as
// the bend deduction reads it from its record (0 for a text that is no
// number), in bending order. One angle fewer than the records kept after
// the zero-length end legs are trimmed; none when there is no sequence.
std::vector<int32_t> buildbendangles(geometry::Shapefields& fields, double& lengthvalue, int32_t size,
                                     geometry::Dimtextform form, const Sequenceoptions& options = {});

// The bends buildbendangles gives for a code whose first rule of the chain
// is `rule`, one that reads values only (SequenceRule::readsvaluesonly), and
// that is no custom shape, from the reading of its dimension fields.
std::vector<int32_t> readingbendangles(const SequenceRule& rule, const Dimreading& reading,
                                       const Sequenceoptions& options = {});

// The steps of the builder, open for the code and tests that share them.

// The type code the builder reads from the type field: ltrimnulls(rtrimnulls(text)).
std::string trimmedtypecode(std::string_view text);

// The records of the state's template with their length digits, angles and
// flags, the end mark and check field, then trimmed of zero-length end legs.
std::string assemblebendsequence(const Sequencestate& state);
// The angles of the bends of the records assemblebendsequence would keep.
std::vector<int32_t> assembledbendangles(const Sequencestate& state);
// Removes the leading and trailing records whose length digits read 0 (the
// trailing ones only unless keeptrailing); the record left last gets angle
// "000" and flag "0" unless its letter is "*". A sequence whose records are
// out of step is left as it is.
std::string trimzerolengthendlegs(std::string sequence, bool keeptrailing = false);
// Fills the state from a custom shape's formulas (record `index` of the
// shape master) and sets lengthvalue; false when the shape has neither
// bends nor a length formula (no sequence).
bool customshapesequence(int32_t index, Sequencestate& state, int32_t size, double& lengthvalue);
// A sequence or geometry string without its records (except the last) whose
// angle is "000".
std::string dropzeroangleentries(const std::string& text);

// The number an angle text reads as (app::val); three plain digits, the
// usual text, are read without the general number reading.
double angletextvalue(std::string_view text);

}  // namespace bending
