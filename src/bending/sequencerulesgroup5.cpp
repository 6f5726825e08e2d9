// Sequence rules, group 5 of the chain: not written yet (no rows).
#include "bending/sequencerules.h"

namespace bending {

std::span<const SequenceRule> rulesgroup5() { return {}; }

}  // namespace bending
