// Sequence rules, group 4 of the chain: not written yet (no rows).
#include "bending/sequencerules.h"

namespace bending {

std::span<const SequenceRule> rulesgroup4() { return {}; }

}  // namespace bending
