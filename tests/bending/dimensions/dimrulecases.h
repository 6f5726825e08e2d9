#pragma once
// Table cases of the dimension rules: a bend type, the dimensions given by
// letter, and the dimensions wanted afterwards. Every slot not named in
// `want` must come back as it was given, so a rule that writes where it
// should not (a borrowed slot left set, a leg overwritten) fails the case.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bending/dimensions/derivemissingdims.h"
#include "bending/dimensions/dimrules.h"
#include "support/barlinebuilder.h"

namespace dimrulecases {

using Letters = std::vector<std::pair<char, int32_t>>;

struct Dimcase {
    std::string type;
    Letters given;
    Letters want;
    int16_t onedimension = 0;
    int32_t dimindex = 0;
};

inline bending::Dimvalues dimsof(const Letters& letters) {
    bending::Dimvalues d{};
    for (const auto& [letter, value] : letters)
        d[static_cast<std::size_t>(testsupport::BarlineBuilder::slotof(letter))] = value;
    return d;
}

inline std::string describe(const Dimcase& c) {
    std::string s = "type \"" + c.type + "\"";
    for (const auto& [letter, value] : c.given) s += std::string(" ") + letter + std::to_string(value);
    if (c.onedimension) s += " (recomputing slot " + std::to_string(c.dimindex) + ")";
    return s;
}

// Compares slots 1-12 with the given dimensions overridden by `want`.
inline void expectdims(const bending::Dimvalues& got, const Dimcase& c) {
    bending::Dimvalues want = dimsof(c.given);
    for (const auto& [letter, value] : c.want)
        want[static_cast<std::size_t>(testsupport::BarlineBuilder::slotof(letter))] = value;
    for (std::size_t slot = 1; slot <= 12; ++slot)
        EXPECT_EQ(got[slot], want[slot]) << "dimension " << bending::dimletter(static_cast<int32_t>(slot));
}

// Walks groups of the chain in order as the chain does, stopping at the
// first that ends something; returns that end (next when none did).
inline bending::Ruleend rungroups(bending::Dimwork& w, std::initializer_list<std::span<const bending::Dimrule>> groups) {
    for (auto group : groups)
        for (bending::Dimrule rule : group)
            if (const bending::Ruleend end = rule(w); end != bending::Ruleend::next) return end;
    return bending::Ruleend::next;
}

// A working state for one case, over its own dimension array.
struct Casework {
    explicit Casework(const Dimcase& c, int16_t sizeno = 5)
        : bendtype(c.type), d(dimsof(c.given)),
          w{sizeno, bendtype, c.type, bending::dimtypenumber(c.type), d, failflag, c.onedimension, c.dimindex, 0} {}
    std::string bendtype;
    bending::Dimvalues d;
    int16_t failflag = 0;
    bending::Dimwork w;
};

}  // namespace dimrulecases
