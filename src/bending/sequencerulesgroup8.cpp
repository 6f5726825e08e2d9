// Sequence rules, group 8 of the chain: not written yet (no rows).
#include "bending/sequencerules.h"

namespace bending {

std::span<const SequenceRule> rulesgroup8() { return {}; }

}  // namespace bending
