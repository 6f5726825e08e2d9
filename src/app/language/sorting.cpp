#include "app/language/sorting.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "platform/files/textcodec.h"

namespace app {

namespace {

// Shell sort with halving gaps over indices 1 to n; outoforder(a, b) is
// asked with a at the lower index.
template <class OutOfOrder, class Exchange>
void shellsort(int32_t n, OutOfOrder outoforder, Exchange exchange) {
    int32_t gap = n;
    for (;;) {
        gap /= 2;
        if (gap <= 0) return;
        for (int32_t i = 1; i <= n - gap; ++i) {
            for (int32_t j = i; j >= 1; j -= gap) {
                if (!outoforder(j, j + gap)) break;
                exchange(j, j + gap);
            }
        }
    }
}

// The character codes texts compare by: the system's codes of the
// Windows-1252 characters, so the punctuation of 80-9F (the euro sign,
// quotes, dashes) sorts after the accented letters as it always has.
const std::array<uint32_t, 256>& charactercodes() {
    static const std::array<uint32_t, 256> codes = [] {
        std::array<uint32_t, 256> table{};
        for (int b = 0; b < 256; ++b) {
            std::string utf8 = platform::utf8from1252(std::string(1, static_cast<char>(b)));
            const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
            if (utf8.size() == 1) table[b] = u[0];
            else if (utf8.size() == 2) table[b] = ((u[0] & 0x1Fu) << 6) | (u[1] & 0x3Fu);
            else table[b] = ((u[0] & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu);
        }
        return table;
    }();
    return codes;
}

// Negative, zero or positive as a sorts before, with or after b.
int comparetexts(const std::string& a, const std::string& b) {
    const auto& codes = charactercodes();
    const size_t n = std::min(a.size(), b.size());
    // Equal bytes have equal codes: only where the bytes differ are the
    // codes looked up (two bytes may still share a code).
    for (size_t i = 0;; ++i) {
        i = static_cast<size_t>(std::mismatch(a.begin() + static_cast<std::ptrdiff_t>(i), a.begin() + static_cast<std::ptrdiff_t>(n),
                                              b.begin() + static_cast<std::ptrdiff_t>(i)).first - a.begin());
        if (i >= n) break;
        uint32_t ca = codes[static_cast<unsigned char>(a[i])];
        uint32_t cb = codes[static_cast<unsigned char>(b[i])];
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int comparekeys(const std::string& a, const std::string& b) {
    if ((a.find('.') != std::string::npos || b.find('.') != std::string::npos) && isnumeric(Variant(a)) &&
        isnumeric(Variant(b))) {
        double va = val(a);
        double vb = val(b);
        return va < vb ? -1 : va > vb ? 1 : 0;
    }
    return comparetexts(a, b);
}

// The same sort over small numbers when every key compares as a text (no
// key holds a "."): texts are ranked once by a comparison sort, equal keys
// (and, blanks last, every blank key) sharing a rank, and the Shell sort's
// exchanges run over the ranks, which compare as the keys would, so the
// permutation is the same. Keys and companion then move once. False, with
// nothing changed, when the keys or the companion do not suit.
bool sortbyranks(std::vector<std::string>& keys, std::vector<int32_t>& companion, bool ascending,
                 bool blankslast) {
    const int32_t n = static_cast<int32_t>(keys.size()) - 1;
    // A companion shorter than the keys takes part in some exchanges only.
    const bool withcompanion = companion.size() >= keys.size();
    if (n < 2 || (!withcompanion && companion.size() > 2)) return false;
    for (int32_t i = 1; i <= n; ++i)
        if (keys[static_cast<size_t>(i)].find('.') != std::string::npos) return false;
    const bool blanksapart = blankslast && ascending;
    std::vector<char> blank(static_cast<size_t>(n) + 1, 0);
    if (blanksapart)
        for (int32_t i = 1; i <= n; ++i) blank[static_cast<size_t>(i)] = isblank(keys[static_cast<size_t>(i)]) ? 1 : 0;
    // The first sixteen characters of each key packed into two numbers
    // that order as they do, when they are plain ASCII (whose codes are
    // their bytes; a shorter key is padded with zeros, which sort first as
    // the shorter text does): most comparisons then read no text.
    struct Head {
        uint64_t high = 0, low = 0;
        bool packed = false;
    };
    std::vector<Head> head(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        const std::string& k = keys[static_cast<size_t>(i)];
        Head& h = head[static_cast<size_t>(i)];
        bool ascii = true;
        for (size_t c = 0; c < 16; ++c) {
            const auto byte = c < k.size() ? static_cast<unsigned char>(k[c]) : 0u;
            ascii = ascii && byte < 0x80;
            (c < 8 ? h.high : h.low) = (c < 8 ? h.high : h.low) << 8 | byte;
        }
        h.packed = ascii;
    }
    // -1, 0 or 1 as key a sorts before, with or after key b.
    auto order = [&](int32_t a, int32_t b) {
        if (blanksapart) {
            const char ba = blank[static_cast<size_t>(a)], bb = blank[static_cast<size_t>(b)];
            if (ba != bb) return ba < bb ? -1 : 1;
            if (ba) return 0;
        }
        const std::string& ka = keys[static_cast<size_t>(a)];
        const std::string& kb = keys[static_cast<size_t>(b)];
        const Head& ha = head[static_cast<size_t>(a)];
        const Head& hb = head[static_cast<size_t>(b)];
        if (ha.packed && hb.packed) {
            if (ha.high != hb.high) return ha.high < hb.high ? -1 : 1;
            if (ha.low != hb.low) return ha.low < hb.low ? -1 : 1;
            if (ka.size() <= 16 && kb.size() <= 16) return ka.size() == kb.size() ? 0 : ka.size() < kb.size() ? -1 : 1;
        }
        return comparetexts(ka, kb);
    };
    std::vector<int32_t> byorder(static_cast<size_t>(n));
    std::iota(byorder.begin(), byorder.end(), 1);
    std::sort(byorder.begin(), byorder.end(), [&](int32_t a, int32_t b) { return order(a, b) < 0; });
    std::vector<int32_t> rank(static_cast<size_t>(n) + 1), at(static_cast<size_t>(n) + 1);
    int32_t r = 0;
    for (int32_t k = 0; k < n; ++k) {
        if (k > 0 && order(byorder[static_cast<size_t>(k - 1)], byorder[static_cast<size_t>(k)]) != 0) ++r;
        rank[static_cast<size_t>(byorder[static_cast<size_t>(k)])] = r;
    }
    std::iota(at.begin(), at.end(), 0);
    shellsort(
        n,
        [&](int32_t a, int32_t b) {
            const int32_t ra = rank[static_cast<size_t>(a)], rb = rank[static_cast<size_t>(b)];
            return ascending ? ra > rb : ra < rb;
        },
        [&](int32_t a, int32_t b) {
            std::swap(rank[static_cast<size_t>(a)], rank[static_cast<size_t>(b)]);
            std::swap(at[static_cast<size_t>(a)], at[static_cast<size_t>(b)]);
        });
    std::vector<std::string> sortedkeys(static_cast<size_t>(n) + 1);
    sortedkeys[0] = std::move(keys[0]);
    for (int32_t i = 1; i <= n; ++i) sortedkeys[static_cast<size_t>(i)] = std::move(keys[static_cast<size_t>(at[static_cast<size_t>(i)])]);
    keys.swap(sortedkeys);
    if (withcompanion) {
        std::vector<int32_t> moved(companion);
        for (int32_t i = 1; i <= n; ++i) moved[static_cast<size_t>(i)] = companion[static_cast<size_t>(at[static_cast<size_t>(i)])];
        companion.swap(moved);
    }
    return true;
}

}  // namespace

void sortstringsby(std::vector<std::string>& keys, std::vector<int32_t>& companion, bool ascending,
                   bool blankslast) {
    if (sortbyranks(keys, companion, ascending, blankslast)) return;
    const int32_t n = keys.empty() ? 0 : static_cast<int32_t>(keys.size()) - 1;
    auto outoforder = [&](int32_t a, int32_t b) {
        const std::string& ka = keys[static_cast<size_t>(a)];
        const std::string& kb = keys[static_cast<size_t>(b)];
        if (blankslast && ascending) {
            if (isblank(kb)) return false;
            if (isblank(ka)) return true;
        }
        int order = comparekeys(ka, kb);
        return ascending ? order > 0 : order < 0;
    };
    auto exchange = [&](int32_t a, int32_t b) {
        // A companion too short for these indices keeps its entries.
        if (static_cast<size_t>(b) < companion.size())
            std::swap(companion[static_cast<size_t>(a)], companion[static_cast<size_t>(b)]);
        std::swap(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
    };
    shellsort(n, outoforder, exchange);
}

void sortstrings(std::vector<std::string>& keys, std::vector<int32_t>& companion, bool ascending) {
    sortstringsby(keys, companion, ascending, false);
}

void sortdoubles(std::vector<double>& values, bool ascending) {
    const int32_t n = values.empty() ? 0 : static_cast<int32_t>(values.size()) - 1;
    // Each value as read back from its text, then ordered by value: as texts,
    // whole numbers would sort -3 after 5.
    for (int32_t i = 1; i <= n; ++i) {
        double& value = values[static_cast<size_t>(i)];
        value = val(trimnulls(strnumber(value)));
    }
    auto outoforder = [&](int32_t a, int32_t b) {
        double va = values[static_cast<size_t>(a)];
        double vb = values[static_cast<size_t>(b)];
        return ascending ? va > vb : va < vb;
    };
    auto exchange = [&](int32_t a, int32_t b) {
        std::swap(values[static_cast<size_t>(a)], values[static_cast<size_t>(b)]);
    };
    shellsort(n, outoforder, exchange);
}

}  // namespace app
