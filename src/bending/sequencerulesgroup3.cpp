// Sequence rules, group 3 of the chain: not written yet (no rows).
#include "bending/sequencerules.h"

namespace bending {

std::span<const SequenceRule> rulesgroup3() { return {}; }

}  // namespace bending
