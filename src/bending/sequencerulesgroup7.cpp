// Sequence rules, group 7 of the chain: not written yet (no rows).
#include "bending/sequencerules.h"

namespace bending {

std::span<const SequenceRule> rulesgroup7() { return {}; }

}  // namespace bending
