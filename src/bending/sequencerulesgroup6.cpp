// Sequence rules, group 6 of the chain: not written yet (no rows).
#include "bending/sequencerules.h"

namespace bending {

std::span<const SequenceRule> rulesgroup6() { return {}; }

}  // namespace bending
