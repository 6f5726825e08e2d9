#pragma once
// What the benchmarks count of the reader's work, built into their build
// alone: the real numbers it parsed from groups' values, which a parse
// done twice doubles whatever the machine's load.
#ifdef ZORVA_BENCH
#include <atomic>
#include <cstdint>

namespace platform::dxfdetail {

inline std::atomic<std::uint64_t> numbersparsed{0};

}  // namespace platform::dxfdetail
#endif
