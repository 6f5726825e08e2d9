#include "gui/vectorstate.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace gui {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Asked before any use: the program's statics may start before libgcc's.
const bool hasavx = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}();

// XGETBV with ECX=1 (the state components in use) needs XSAVE enabled by
// the system (CPUID 1, ECX bit 27) and the processor's word for it (CPUID
// 0xD sub-leaf 1, EAX bit 2).
bool canreadinuse() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & (1u << 27))) return false;
    if (__get_cpuid_max(0, nullptr) < 0xD) return false;
    __cpuid_count(0xD, 1, a, b, c, d);
    return (a & (1u << 2)) != 0;
}

const bool readsinuse = canreadinuse();

__attribute__((target("avx"))) void zeroupper() { __builtin_ia32_vzeroupper(); }

}  // namespace

void clearvectorstate() {
    if (hasavx) zeroupper();
}

std::optional<bool> vectorstatedirty() {
    if (!readsinuse) return std::nullopt;
    unsigned lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    (void)hi;
    return (lo & (1u << 2)) != 0;
}

#else

void clearvectorstate() {}
std::optional<bool> vectorstatedirty() { return std::nullopt; }

#endif

}  // namespace gui
