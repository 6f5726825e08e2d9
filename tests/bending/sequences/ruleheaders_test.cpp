// The dimension rules and the bend-sequence rules each have their own word
// for how a rule ends: code that completes dimensions and bends a line
// includes both headers at once.
#include <gtest/gtest.h>

#include <type_traits>

#include "bending/dimensions/dimrules.h"
#include "bending/sequences/sequencerules.h"

namespace {

TEST(RuleHeaders, BothRuleHeadersIncludeTogether) {
    static_assert(!std::is_same_v<bending::Ruleend, bending::Sequenceend>);
    EXPECT_NE(bending::Ruleend::next, bending::Ruleend::endall);
    EXPECT_NE(bending::Sequenceend::assemble, bending::Sequenceend::empty);
}

}  // namespace
