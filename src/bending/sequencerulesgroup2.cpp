// Sequence rules, group 2 of the chain: not written yet (no rows).
#include "bending/sequencerules.h"

namespace bending {

std::span<const SequenceRule> rulesgroup2() { return {}; }

}  // namespace bending
