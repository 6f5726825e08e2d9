#pragma once
// Bars and outcomes for the worked cases of the sequence rules: a bar whose
// ratio angles are given in degrees, the angle texts and flags a rule
// leaves (signs kept), and the builder's sequence for the same bar.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "app/units/printedlengths.h"
#include "bending/sequences/bendsequence.h"
#include "bending/dimensions/dimletters.h"
#include "bending/sequences/sequencerules.h"

namespace ruletesting {

using geometry::Dimtextform;
using geometry::Shapefields;

// Every leg of the code's template 1 ft unless given; a ratio pair is a
// first value of 4000 quarter inches and a second whose sine over it gives
// the angle in degrees (0 leaves the second blank); dims last, in quarter
// inches (0 leaves the field blank).
struct Ratio {
    char first, second;
    int degrees;
};
inline Shapefields bar(const std::string& code, std::initializer_list<Ratio> ratios,
                       std::initializer_list<std::pair<char, int32_t>> dims = {}) {
    std::map<char, int32_t> values;
    if (const bending::SequenceRule* rule = bending::findsequencerule(code))
        for (char letter : rule->legs) values[letter] = 48;
    for (const Ratio& ratio : ratios) {
        values[ratio.first] = 4000;
        values[ratio.second] =
            static_cast<int32_t>(std::lround(4000 * std::sin(ratio.degrees * 3.14159265358979 / 180)));
    }
    for (const auto& [letter, value] : dims) values[letter] = value;
    Shapefields fields;
    fields.field(Shapefields::typefield) = code;
    for (const auto& [letter, value] : values)
        fields.field(bending::dimletterfield(std::string(1, letter))) = app::lengthtoshapetext(value);
    return fields;
}

// "empty" when the rule ends with no sequence, otherwise its angle texts
// (blank-separated) and flags, over the bend count the rule set.
struct Outcome {
    std::string angles, flags;
};
inline Outcome apply(const std::string& code, Shapefields fields, const bending::Sequenceoptions& options = {}) {
    const bending::SequenceRule* rule = bending::findsequencerule(code);
    if (!rule) return {"no rule", ""};
    bending::Sequencestate state(code, fields, Dimtextform::feetinches);
    state.options = options;
    if (bending::applysequencerule(*rule, state) == bending::Sequenceend::empty) return {"empty", ""};
    Outcome out;
    for (int k = 1; k <= state.bendcount; ++k) {
        out.angles += (k > 1 ? " " : "") + state.angles[static_cast<std::size_t>(k)];
        out.flags += state.flags[static_cast<std::size_t>(k)];
    }
    return out;
}

inline std::string build(Shapefields fields, int16_t geometryflag = 0, const bending::Sequenceoptions& options = {}) {
    double value = 0;
    return bending::buildbendsequence(fields, value, 4, geometryflag, Dimtextform::feetinches, options);
}

struct Case {
    const char* code;
    std::initializer_list<Ratio> ratios;
    std::initializer_list<std::pair<char, int32_t>> dims;
    const char* angles;
    const char* flags;  // "" when not checked
};

inline void check(std::initializer_list<Case> cases, const bending::Sequenceoptions& options = {}) {
    for (const Case& c : cases) {
        const Outcome out = apply(c.code, bar(c.code, c.ratios, c.dims), options);
        EXPECT_EQ(out.angles, c.angles) << c.code;
        if (*c.flags) {
            EXPECT_EQ(out.flags, c.flags) << c.code;
        }
    }
}

}  // namespace ruletesting
