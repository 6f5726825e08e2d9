#pragma once
// The keys of the releases screen's "Sort by Rel #", one per release 1 to
// n (keys from index 1): suffixes of at most one letter as character
// codes ("1" < "1A" < "2" < "10"); otherwise numbers zero-filled, with a
// code for a final letter, or a key led by the first character's code.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace jobs {

std::vector<std::string> releasenumbersortkeys(const std::vector<datafiles::Releaserecord>& releases, int32_t n);

}  // namespace jobs
