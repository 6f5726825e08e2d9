// The ordering passes of the bar-list sort: the grouping and the final
// order of the keys, by Shell sort, ranked through packed keys where the
// list is long.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/state/state.h"
#include "printing/core/barlistsort.h"
#include "printing/core/barlistsortparts.h"

namespace printing {

using namespace sortparts;

namespace {

// Every order below counts its calls here, so that no comparison, wherever
// it is made, goes uncounted.
thread_local int64_t comparisons = 0;

// The grouping order: mark ascending; then size, length, size group,
// function field and coating descending. Equal keys are in order.
template <class Key>
bool groupinginorder(const Key& f, const Key& s) {
    ++comparisons;
    if (f.markkey != s.markkey) return f.markkey < s.markkey;
    if (f.sizekey != s.sizekey) return f.sizekey > s.sizekey;
    if (f.sortlength != s.sortlength) return f.sortlength > s.sortlength;
    return f.labfep >= s.labfep;
}

// The options the final order reads, taken once per sort.
struct FinalOptions {
    bool markedfirst, bysizelength, bentfirst, straightfirst, straightinsize, varygroups, bymark;
};

bool finalinorder(const Sortkey& f, const Sortkey& s, const FinalOptions& o) {
    ++comparisons;
    if (o.markedfirst && f.blankmark != s.blankmark) return s.blankmark;
    if (o.bysizelength) {
        if (f.bentorder == -2) return true;
        if (s.bentorder == -2) return false;
        if (f.sizekey != s.sizekey) return f.sizekey > s.sizekey;
        return f.sortlength > s.sortlength;
    }
    if (o.bentfirst) {
        if (f.bentorder != s.bentorder) return f.bentorder > s.bentorder;
        if (f.sizekey != s.sizekey) return f.sizekey > s.sizekey;
    } else if (o.straightfirst) {
        if (f.bentorder != s.bentorder) return s.bentorder > f.bentorder;
        if (f.sizekey != s.sizekey) return f.sizekey > s.sizekey;
    } else {
        if (f.bentorder == -2) return true;
        if (s.bentorder == -2) return false;
        if (f.sizekey != s.sizekey) return f.sizekey > s.sizekey;
        if (f.bentorder != s.bentorder)
            return o.straightinsize ? s.bentorder > f.bentorder : f.bentorder > s.bentorder;
    }
    if (o.varygroups) {
        const int32_t fg = f.varygroup, sg = s.varygroup;
        if (fg == 0 && sg > 0) return true;
        if (fg != 0 && sg == 0) return false;
        if (fg != 0 && sg != 0) return f.lineindex <= s.lineindex;
    }
    if (o.bymark && (!f.blankmark || !s.blankmark)) return f.marksort <= s.marksort;
    return f.sortlength > s.sortlength;
}

// One pass of Shell's sort: each key sinks along its gap's chain while the
// key before it is out of order with it. Gives the steps keys moved.
template <class Key, class InOrder>
int64_t shellpass(Key* k, int64_t n, int64_t gap, InOrder inorder) {
    int64_t steps = 0;
    for (int64_t i = 1 + gap; i <= n; ++i) {
        if (inorder(k[i - gap], k[i])) continue;
        const Key moving = k[i];
        int64_t j = i;
        do {
            k[j] = k[j - gap];
            j -= gap;
            ++steps;
        } while (j - gap >= 1 && !inorder(k[j - gap], moving));
        k[j] = moving;
    }
    return steps;
}

// Shell's sort with gaps n/2 down to 1. Keys that tie keep the places this
// sequence gives them; the reports rely on that.
template <class Key, class InOrder>
void shellsort(Key* k, int64_t n, InOrder inorder) {
    for (int64_t gap = n / 2; gap > 0; gap /= 2) shellpass(k, n, gap, inorder);
}

// Keys coded as twice their rank plus their tie flag, above their place in
// 32 bits: a key is in order before another of a higher rank, or of its
// own rank when that rank's ties are in order.
bool codedinorder(uint64_t a, uint64_t b) {
    ++comparisons;
    const uint64_t rb = b >> 32;
    return (a >> 32) < rb + (rb & 1);
}

// A pass of the Shell sort over coded keys done by counting. Along each
// chain the insertion sort leaves the keys by rank, and the keys of one
// rank in their order along the chain when that rank's ties are in order,
// else in the reverse order (each sinks past the ones before it). Counting
// gives that same order at a cost that does not grow with how far keys
// move.
class Countingpass {
public:
    Countingpass(const uint64_t* k, int64_t n) {
        uint64_t ranks = 0;
        for (int64_t p = 1; p <= n; ++p) ranks = std::max(ranks, (k[p] >> 33) + 1);
        start_.assign(ranks + 1, 0);
        reversed_.assign(ranks, 0);
        for (int64_t p = 1; p <= n; ++p) {
            ++start_[(k[p] >> 33) + 1];
            reversed_[k[p] >> 33] = ((k[p] >> 32) & 1) == 0;
        }
        for (std::size_t r = 1; r <= ranks; ++r) start_[r] += start_[r - 1];
        anyreversed_ = std::find(reversed_.begin(), reversed_.end(), 1) != reversed_.end();
        cursor_.resize(ranks);
        byrank_.resize(static_cast<std::size_t>(n));
        chain_.resize(static_cast<std::size_t>(n));
    }

    void operator()(uint64_t* k, int64_t n, int64_t gap) {
        // Keys go to their rank's slots in order of place, the slots of a
        // rank whose ties are out of order filled from its end.
        uint32_t* const cursor = cursor_.data();
        uint64_t* const byrank = byrank_.data();
        uint32_t* const chains = chain_.data();
        uint32_t chain = 0;
        if (!anyreversed_) {
            // Every rank in order, as in the grouping order: no rank's
            // slots are filled from the end.
            std::copy(start_.begin(), start_.end() - 1, cursor_.begin());
            for (int64_t p = 1; p <= n; ++p) {
                const uint64_t key = k[p];
                const uint32_t slot = cursor[key >> 33]++;
                byrank[slot] = key;
                chains[slot] = chain;
                chain = chain + 1 == gap ? 0 : chain + 1;
            }
        } else {
            for (std::size_t r = 0; r < cursor_.size(); ++r) cursor[r] = start_[r + reversed_[r]];
            for (int64_t p = 1; p <= n; ++p) {
                const uint64_t key = k[p];
                const std::size_t rank = key >> 33;
                const uint32_t forward = 1u - reversed_[rank];
                uint32_t& at = cursor[rank];
                const uint32_t slot = at - (1 - forward);
                at = at + 2 * forward - 1;
                byrank[slot] = key;
                chains[slot] = chain;
                chain = chain + 1 == gap ? 0 : chain + 1;
            }
        }
        // Then each chain takes its keys in rank order.
        next_.resize(static_cast<std::size_t>(gap));
        for (int64_t c = 0; c < gap; ++c) next_[static_cast<std::size_t>(c)] = c + 1;
        int64_t* const next = next_.data();
        for (int64_t t = 0; t < n; ++t) {
            int64_t& to = next[chains[t]];
            k[to] = byrank[t];
            to += gap;
        }
    }

private:
    std::vector<uint32_t> start_, cursor_, chain_;
    std::vector<uint8_t> reversed_;
    bool anyreversed_ = false;
    std::vector<uint64_t> byrank_;
    std::vector<int64_t> next_;
};

// The Shell sort of coded keys. Each step of a key sinking along a chain
// of a long list waits on memory, while a pass by counting costs a few
// steps a key: once a pass has moved the keys half a step each on average,
// the passes after it count.
void shellsortcoded(uint64_t* k, int64_t n) {
    constexpr int64_t fitsclose = 4096;  // keys that stay in the processor's nearest cache
    std::optional<Countingpass> counting;
    for (int64_t gap = n / 2; gap > 0; gap /= 2) {
        if (counting) {
            (*counting)(k, n, gap);
            continue;
        }
        const int64_t steps = shellpass(k, n, gap, codedinorder);
        if (n > fitsclose && 2 * steps >= n - gap) counting.emplace(k, n);
    }
}

// The parts of a key the grouping order reads, for ranking.
struct Groupkey {
    uint64_t markkey, labfep;
    int32_t sizekey, sortlength;
};

// A key's place in an order as one number of three words, the first word
// highest: sorting these numbers puts the keys in that order, so ranking a
// long list needs no comparison sort.
struct Packedkey {
    std::array<uint64_t, 3> word{};
    uint32_t at = 0;  // the key's place in the list
};

// Appends fields to a packed key, most significant first.
class Packer {
public:
    explicit Packer(Packedkey& key) : key_(key) {}
    void put(uint64_t value, int bits) {
        while (bits > 0) {
            const int room = 64 - used_ % 64;
            const int take = std::min(bits, room);
            const uint64_t part = take == 64 ? value : (value >> (bits - take)) & ((uint64_t{1} << take) - 1);
            key_.word[static_cast<std::size_t>(used_ / 64)] |= take == 64 ? part : part << (room - take);
            used_ += take;
            bits -= take;
        }
    }
    void ascending(int32_t v) { put(static_cast<uint32_t>(v) ^ 0x80000000u, 32); }
    void descending(int32_t v) { put(~(static_cast<uint32_t>(v) ^ 0x80000000u), 32); }
    // The order of bent, straight, mesh and accessories (-2 to 2).
    void bent(int16_t v, bool descending) { put(descending ? 2 - v : v + 2, 3); }

private:
    Packedkey& key_;
    int used_ = 0;
};

Packedkey packgrouping(const Groupkey& k) {
    Packedkey p;
    Packer put(p);
    put.put(k.markkey, 64);
    put.descending(k.sizekey);
    put.descending(k.sortlength);
    put.put(~k.labfep, 64);
    return p;
}

// The final order's fields as finalinorder reads them; a key stops where
// that order stops reading it (the rest stays zero), and keys that differ
// in a field are never compared on the fields after it.
Packedkey packfinal(const Sortkey& k, const FinalOptions& o) {
    Packedkey p;
    Packer put(p);
    if (o.markedfirst) put.put(k.blankmark ? 1 : 0, 1);
    if (o.bysizelength || (!o.bentfirst && !o.straightfirst)) {
        put.put(k.bentorder == -2 ? 0 : 1, 1);
        if (k.bentorder == -2) return p;
    }
    if (o.bysizelength) {
        put.descending(k.sizekey);
        put.descending(k.sortlength);
        return p;
    }
    if (o.bentfirst || o.straightfirst) {
        put.bent(k.bentorder, o.bentfirst);
        put.descending(k.sizekey);
    } else {
        put.descending(k.sizekey);
        put.bent(k.bentorder, !o.straightinsize);
    }
    if (o.varygroups) {
        put.put(k.varygroup != 0 ? 1 : 0, 1);
        if (k.varygroup != 0) {
            put.ascending(k.lineindex);
            return p;
        }
    }
    if (o.bymark) {
        put.put(k.marksort, 64);
        if (!k.blankmark) return p;
    }
    put.descending(k.sortlength);
    return p;
}

// Sorts by the three words, least significant byte first, with one pass
// for each byte in which the keys differ. Keys of one number keep their
// order.
void radixsort(std::vector<Packedkey>& items, std::vector<Packedkey>& spare) {
    constexpr int digits = 24;
    const auto digit = [](const Packedkey& k, int d) {
        return static_cast<std::size_t>((k.word[static_cast<std::size_t>(2 - d / 8)] >> (8 * (d % 8))) & 0xff);
    };
    if (items.empty()) return;
    // Only the bytes in which some keys differ are counted and sorted by:
    // most of a key's bytes are the same in every key.
    std::array<uint64_t, 3> differ{};
    for (const Packedkey& k : items)
        for (std::size_t w = 0; w < 3; ++w) differ[w] |= k.word[w] ^ items[0].word[w];
    std::array<int, digits> active{};
    int actives = 0;
    for (int d = 0; d < digits; ++d)
        if ((differ[static_cast<std::size_t>(2 - d / 8)] >> (8 * (d % 8))) & 0xff) active[static_cast<std::size_t>(actives++)] = d;
    std::vector<std::array<uint32_t, 256>> counts(static_cast<std::size_t>(actives));
    spare.resize(items.size());
    for (const Packedkey& k : items)
        for (int a = 0; a < actives; ++a) ++counts[static_cast<std::size_t>(a)][digit(k, active[static_cast<std::size_t>(a)])];
    for (int a = 0; a < actives; ++a) {
        const int d = active[static_cast<std::size_t>(a)];
        auto& at = counts[static_cast<std::size_t>(a)];
        uint32_t next = 0;
        for (uint32_t& c : at) next += std::exchange(c, next);
        for (const Packedkey& k : items) spare[at[digit(k, d)]++] = k;
        items.swap(spare);
    }
}

// Keys read in another order than they lie are asked for this many reads
// ahead: in a long list each would otherwise wait on memory.
constexpr std::size_t keyreadahead = 8;

// The same sort over small numbers in place of the wide keys. Each order
// here ranks the keys (rank first), and keys of one rank are either all in
// order with each other or all out of order. So each key becomes twice its
// rank, plus one when its rank's ties are in order, above its place in 32
// bits: comparing two such numbers answers as comparing the keys would, so
// the same steps give the same permutation, with far cheaper moves. The
// keys are put in rank order by their packed numbers, and each neighbour
// is checked with the order itself; should the numbers ever disagree with
// it, a comparison sort of the keys gives the ranks.
// project(key) gives what the order reads (Compact), inorder compares it,
// pack(key) gives its packed number.
template <class Compact, class Project, class InOrder, class Pack>
void shellsortbyrank(std::vector<Sortkey>& keys, Project project, InOrder inorder, Pack pack) {
    const std::size_t n = keys.size() - 1;
    // Kept from sort to sort: a long list then faults no fresh memory in.
    static thread_local std::vector<Packedkey> packed, spare;
    static thread_local std::vector<uint64_t> coded;
    static thread_local std::vector<Sortkey> sorted;
    packed.clear();
    packed.reserve(n);
    for (std::size_t i = 1; i <= n; ++i) {
        packed.push_back(pack(keys[i]));
        packed.back().at = static_cast<uint32_t>(i);
    }
    radixsort(packed, spare);
    const auto before = [&inorder](const Compact& a, const Compact& b) { return inorder(a, b) && !inorder(b, a); };
    coded.resize(n + 1);
    // Ranks keys in the order given, false when a key comes before the one
    // ahead of it.
    uint64_t rank = 0;
    const auto ranked = [&](const auto& at) {
        rank = 0;
        Compact ahead{};
        for (std::size_t i = 0; i < n; ++i) {
            if (i + keyreadahead < n) __builtin_prefetch(&keys[at(i + keyreadahead)]);
            const std::size_t place = at(i);
            const Compact key = project(keys[place]);
            if (i > 0) {
                // before both ways from one answer each way.
                const bool keyfirst = inorder(key, ahead), aheadfirst = inorder(ahead, key);
                if (keyfirst && !aheadfirst) return false;
                if (aheadfirst && !keyfirst) ++rank;
            }
            const uint64_t tiesinorder = inorder(key, key) ? 1 : 0;
            coded[place] = ((2 * rank + tiesinorder) << 32) | place;
            ahead = key;
        }
        return true;
    };
    if (!ranked([](std::size_t i) { return packed[i].at; })) {
        struct Placed {
            Compact key;
            uint32_t at;
        };
        std::vector<Placed> byorder;
        byorder.reserve(n);
        for (std::size_t i = 1; i <= n; ++i) byorder.push_back({project(keys[i]), static_cast<uint32_t>(i)});
        std::sort(byorder.begin(), byorder.end(), [&before](const Placed& a, const Placed& b) { return before(a.key, b.key); });
        for (std::size_t i = 0; i < n; ++i) packed[i].at = byorder[i].at;
        ranked([&byorder](std::size_t i) { return byorder[i].at; });
    }
    sorted.resize(n + 1);
    sorted[0] = Sortkey{};
    if (n > 0 && rank == n - 1) {
        // No two keys tie: every sort gives this one order, the Shell
        // sort's included.
        for (std::size_t i = 0; i < n; ++i) {
            if (i + keyreadahead < n) __builtin_prefetch(&keys[packed[i + keyreadahead].at]);
            sorted[i + 1] = keys[packed[i].at];
        }
        keys.swap(sorted);
        return;
    }
    shellsortcoded(coded.data(), static_cast<int64_t>(n));
    for (std::size_t i = 1; i <= n; ++i) {
        if (i + keyreadahead <= n) __builtin_prefetch(&keys[coded[i + keyreadahead] & 0xffffffffu]);
        sorted[i] = keys[coded[i] & 0xffffffffu];
    }
    keys.swap(sorted);
}

// Whether the final order ranks these keys: it does unless vary groups
// count and a group number is below zero (a line of no group then neither
// leads nor follows it), or the marks count and a blank mark's sort key is
// not the one all blank marks share and no other mark has.
bool finalorderranks(const std::vector<Sortkey>& keys, const FinalOptions& o) {
    if (o.varygroups)
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (keys[i].varygroup < 0) return false;
    if (o.bymark) {
        const uint64_t blank = packtext(std::string(8, ' '));
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (keys[i].blankmark != (keys[i].marksort == blank)) return false;
    }
    return true;
}

}  // namespace

int64_t sortcomparisons() { return comparisons; }

void shellsortkeys(std::vector<Sortkey>& keys, int pass, bool byrank) {
    if (keys.size() < 3 || keys.size() > 0x7fffffffu) byrank = false;
    const int64_t n = keys.empty() ? 0 : static_cast<int64_t>(keys.size()) - 1;
    const app::SettingsState& o = app::state().settings;
    if (pass == 1 || o.sortopt05) {
        if (byrank) {
            const auto group = [](const Sortkey& k) { return Groupkey{k.markkey, k.labfep, k.sizekey, k.sortlength}; };
            shellsortbyrank<Groupkey>(
                keys, group, [](const Groupkey& a, const Groupkey& b) { return groupinginorder(a, b); },
                [&group](const Sortkey& k) { return packgrouping(group(k)); });
        } else {
            shellsort(keys.data(), n, [](const Sortkey& a, const Sortkey& b) { return groupinginorder(a, b); });
        }
        return;
    }
    const FinalOptions f{o.sortopt06, o.sortopt07, o.sortopt01, o.sortopt02, o.sortopt03, o.sortopt08, o.sortopt04};
    const auto inorder = [&f](const Sortkey& a, const Sortkey& b) { return finalinorder(a, b, f); };
    if (byrank && finalorderranks(keys, f))
        shellsortbyrank<Sortkey>(
            keys, [](const Sortkey& k) { return k; }, inorder, [&f](const Sortkey& k) { return packfinal(k, f); });
    else shellsort(keys.data(), n, inorder);
}

}  // namespace printing
