#include "printing/core/barlistsort.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "app/units/materiallookups.h"
#include "app/units/materialslist.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/marks/marks.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/forms/hourglass.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "printing/core/sortoptions.h"
#include "tools/fields/ffields.h"

namespace printing {

namespace {

using datafiles::Barline;

bool isdigit09(char c) { return c >= '0' && c <= '9'; }

// Trimmed, left-justified and blank-filled (or cut) to the width.
std::string keytext(const std::string& value, std::size_t width) {
    std::string t = app::trimnulls(value);
    t.resize(width, ' ');
    return t;
}

// The bytes of a key text, first byte highest: numbers of texts of one
// width compare as the texts do.
uint64_t packtext(const std::string& text) {
    uint64_t v = 0;
    for (char c : text) v = (v << 8) | static_cast<unsigned char>(c);
    return v;
}

// Appends keytext(value, width)'s bytes to a packed number without making
// the text.
uint64_t packfield(uint64_t v, std::string_view value, std::size_t width) {
    const std::string_view t = app::trimmedview(value);
    for (std::size_t i = 0; i < width; ++i) v = (v << 8) | (i < t.size() ? static_cast<unsigned char>(t[i]) : ' ');
    return v;
}

// The grouping order: mark ascending; then size, length, size group,
// function field and coating descending. Equal keys are in order.
template <class Key>
bool groupinginorder(const Key& f, const Key& s) {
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
        cursor_.resize(ranks);
        byrank_.resize(static_cast<std::size_t>(n));
        chain_.resize(static_cast<std::size_t>(n));
    }

    void operator()(uint64_t* k, int64_t n, int64_t gap) {
        // Keys go to their rank's slots in order of place, the slots of a
        // rank whose ties are out of order filled from its end.
        for (std::size_t r = 0; r < cursor_.size(); ++r) cursor_[r] = start_[r + reversed_[r]];
        uint32_t chain = 0;
        for (int64_t p = 1; p <= n; ++p) {
            const uint64_t key = k[p];
            const std::size_t rank = key >> 33;
            const uint32_t forward = 1u - reversed_[rank];
            uint32_t& at = cursor_[rank];
            const uint32_t slot = at - (1 - forward);
            at = at + 2 * forward - 1;
            byrank_[slot] = key;
            chain_[slot] = chain;
            chain = chain + 1 == gap ? 0 : chain + 1;
        }
        // Then each chain takes its keys in rank order.
        next_.resize(static_cast<std::size_t>(gap));
        for (int64_t c = 0; c < gap; ++c) next_[static_cast<std::size_t>(c)] = c + 1;
        for (std::size_t t = 0; t < byrank_.size(); ++t) {
            int64_t& to = next_[chain_[t]];
            k[to] = byrank_[t];
            to += gap;
        }
    }

private:
    std::vector<uint32_t> start_, cursor_, chain_;
    std::vector<uint8_t> reversed_;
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
    std::vector<std::array<uint32_t, 256>> counts(digits);
    for (const Packedkey& k : items)
        for (std::size_t w = 0; w < 3; ++w) {
            auto* wordcounts = &counts[8 * (2 - w)];
            uint64_t v = k.word[w];
            for (std::size_t b = 0; b < 8; ++b, v >>= 8) ++wordcounts[b][v & 0xff];
        }
    spare.resize(items.size());
    for (int d = 0; d < digits && !items.empty(); ++d) {
        auto& at = counts[static_cast<std::size_t>(d)];
        if (at[digit(items[0], d)] == items.size()) continue;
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
                if (before(key, ahead)) return false;
                if (before(ahead, key)) ++rank;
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

// The second pass's mark key of an all-numeric list: the mark's value,
// filled with zeros to eight characters (7 and 007 both give 00000007).
std::string numericmarkkey(const std::string& mark) {
    std::string number = app::trimnulls(app::strnumber(app::val(app::uppercase(app::trimnulls(mark)))));
    if (number.size() < 8) number.insert(0, 8 - number.size(), '0');
    return number;
}

// A blank mark or a number without "D", "E" or "-" (those read as
// exponents or signs).
bool marksuitsnumeric(const std::string& mark) {
    const std::string m = app::uppercase(app::trimnulls(mark));
    if (m.find_first_of("DE-") != std::string::npos) return false;
    return m.empty() || app::isnumeric(app::Variant(m));
}

bool samebytes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] == '\0' ? ' ' : a[i];
        const char y = b[i] == '\0' ? ' ' : b[i];
        if (x != y) return false;
    }
    return true;
}

// Fields alike as stored are the same text; else they are compared as
// texts (trimmed, any case).
template <std::size_t N>
bool samefield(const datafiles::FixedText<N>& a, const datafiles::FixedText<N>& b) {
    return a.bytes == b.bytes || app::sametext(a, b);
}

// Whether line b merges into line a, whose vary group is now agroup.
bool mergeable(const Barline& a, int32_t agroup, const Barline& b) {
    const app::SettingsState& o = app::state().settings;
    if ((agroup != 0 || b.varygroup != 0) && o.sortopt08 && agroup != b.varygroup) return false;
    if (app::sametext(a.szgr, "ACC")) return false;
    if (!samefield(a.szgr, b.szgr)) return false;
    if (!app::state().core.cadedition && !app::sametext(tools::getffield(a), tools::getffield(b))) return false;
    if (!samefield(a.lab, b.lab) || !samefield(a.ep, b.ep)) return false;
    const int32_t la = linesortlength(a), lb = linesortlength(b);
    if (la != lb && la != 0 && lb != 0) return false;
    if (la != lb && a.mark.isblank() && b.mark.isblank()) return false;
    if (!samefield(a.mark, b.mark)) return false;
    for (std::size_t i = 1; i <= 12; ++i)
        if (a.dim[i] != b.dim[i]) return false;
    if (!a.mark.isblank() && samebytes(a.mark.raw(), b.mark.raw())) return true;
    return bending::linehasbend(a) == bending::linehasbend(b) && samefield(a.typ, b.typ);
}

// A's data is the fuller: it carries the merged line.
bool carriesdata(const Barline& a, const Barline& b) {
    const bool bycut = app::state().settings.sortopt12;
    return (linesortlength(a) > 0 && linesortlength(b) == 0) || (!bycut && a.cutlen > 0 && b.cutlen == 0) ||
           (!a.typ.isblank() && b.typ.isblank()) || (a.dim[1] > 0 && b.dim[1] == 0) ||
           (a.dim[2] > 0 && b.dim[2] == 0);
}

// Largest quantity one accumulated line may hold.
constexpr int64_t maxmergedqty = 99999;

using platform::Hourglass;

// Lines of one size and bent state keep the lines of one vary group
// together, in the order of each group's first line.
std::vector<Barline> regroupvary(const std::vector<Barline>& lines) {
    const std::size_t m = lines.size() - 1;
    std::vector<Barline> out(1);
    out.reserve(lines.size());
    std::vector<bool> taken(lines.size(), false);
    for (std::size_t i = 1; i <= m; ++i) {
        if (taken[i]) continue;
        taken[i] = true;
        out.push_back(lines[i]);
        const bool bent = bending::linehasbend(lines[i]);
        for (std::size_t k = i + 1; k <= m; ++k) {
            if (taken[k]) continue;
            if (!app::sametext(lines[k].szgr, lines[i].szgr) || bending::linehasbend(lines[k]) != bent) break;
            if (lines[k].varygroup == lines[i].varygroup) {
                taken[k] = true;
                out.push_back(lines[k]);
            }
        }
    }
    return out;
}

}  // namespace

int32_t linesortlength(const Barline& line) {
    if (app::state().settings.sortopt12 && line.cutlen > 0) return line.cutlen;
    return line.taglen;
}

namespace {

// A size's rank apart from the line's position, which an "ACC" size or one
// only in the materials list takes off.
struct Sizerank {
    int32_t rank = 0;
    bool byposition = false;
    bool known = false;  // in the material table or the materials list
    // What the line tests ask of the size: a rebar entry (any case), an
    // accessory and a mesh entry.
    bool rebar = false, accessory = false, mesh = false;
};

Sizerank sizerank(const std::string& size) {
    const int32_t idx = app::findsize(size);
    const int32_t listed = app::findmateriallistname(size);
    if (idx == 0 && listed == 0) return {};
    const int32_t type = app::materialtype(idx);
    Sizerank r{0, false, true};
    if (app::sametext(size, "ACC") || idx == 0)
        r = {idx, true, true};
    else
        r.rank = idx + (5 - type) * 1000;
    if (app::state().settings.sortopt13 && (type == 2 || type == 3)) r = {idx, false, true};
    return r;
}

int32_t rankat(const Sizerank& r, int32_t position) { return r.byposition ? r.rank - position : r.rank; }

// The size ranks of one sort by the size field as stored: a list holds few
// sizes, and each is looked up in the tables once.
class Sizeranks {
public:
    Sizerank of(const datafiles::FixedText<12>& size) {
        for (const auto& [bytes, rank] : known_)
            if (bytes == size.bytes) return rank;
        Sizerank r = sizerank(size.raw());
        r.rebar = app::isrebarsizename(size.text());
        r.accessory = bending::isaccessorysize(size.text());
        r.mesh = app::ismeshsize(size.raw());
        if (known_.size() < 64) known_.emplace_back(size.bytes, r);
        return r;
    }

private:
    std::vector<std::pair<std::array<char, 12>, Sizerank>> known_;
};

}  // namespace

int32_t sizesortkey(const std::string& size, int32_t position) { return rankat(sizerank(size), position); }

std::string beforefirstdigit(const std::string& text) {
    const std::string t = app::trimnulls(text);
    const auto at = std::find_if(t.begin(), t.end(), isdigit09);
    return std::string(t.begin(), at);
}

std::string padafterdash(std::string& text) {
    text = app::trimnulls(text);
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || dash + 1 >= text.size()) return text;
    if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(dash) + 1, text.end(), isdigit09)) return text;
    const std::size_t zeros = text.size() < 8 ? 8 - text.size() : 0;
    return text.substr(0, dash + 1) + std::string(zeros, '0') + text.substr(dash + 1);
}

std::string dotmarkkey(const std::string& mark) {
    const std::string prefix = beforefirstdigit(mark);
    std::string dashed = "Z-" + functioncodes::fromfirstdigit(mark);
    const std::string t = app::replacetext(padafterdash(dashed), "Z-", "");
    const std::size_t keep = prefix.size() < 8 ? 8 - prefix.size() : 0;
    return prefix + (t.size() > keep ? t.substr(t.size() - keep) : t);
}

namespace {

// Makes the keys of one pass line by line, with the options as they stand
// when it is made.
class Keymaker {
public:
    Keymaker(int pass, bool allnumeric) : pass_(pass), allnumeric_(allnumeric) {
        const app::SettingsState& o = app::state().settings;
        dot_ = o.sortopt05;
        cad_ = app::state().core.cadedition;
        accessoryorder_ = o.sortopt01 != o.sortopt13 ? -2 : 2;
        blanklfe_ = packtext(keytext("", 2) + keytext("", 4) + keytext("", 2));
    }
    // The key of line l at position i; size, when given, is what sizes
    // gives for its size.
    Sortkey operator()(const Barline& l, std::size_t i, const Sizerank* size = nullptr) {
        Sortkey k;
        k.lineindex = static_cast<int32_t>(i);
        k.varygroup = l.varygroup;
        std::string mark;
        if (dot_) {
            mark = dotmarkkey(l.mark);
            k.labfep = blanklfe_;
        } else {
            k.sortlength = linesortlength(l);
            const Sizerank r = size ? *size : sizes_.of(l.szgr);
            k.sizekey = rankat(r, static_cast<int32_t>(i));
            k.bentorder = bending::linehasbend(l) ? 1 : 0;
            if (bending::isaccessorymaterial(l, r.accessory) || app::ismeshline(l, r.mesh)) k.bentorder = accessoryorder_;
            const uint64_t lab = packfield(0, l.lab.view(), 2);
            k.labfep = packfield(packfield(lab, cad_ ? std::string() : tools::getffield(l), 4), l.ep.view(), 2);
            mark = l.mark.raw();
            if (pass_ == 2 && allnumeric_ && !l.mark.isblank()) mark = numericmarkkey(mark);
        }
        const std::string markkey = keytext(mark, 8);
        k.markkey = packtext(markkey);
        k.blankmark = app::isblank(markkey);
        k.marksort = packtext(bending::marksortkey(markkey));
        return k;
    }

private:
    int pass_;
    bool allnumeric_, dot_ = false, cad_ = false;
    int16_t accessoryorder_ = 2;
    uint64_t blanklfe_ = 0;
    Sizeranks sizes_;
};

// Keys of lines 1..n, line(i) giving the line at i.
template <class LineAt>
std::vector<Sortkey> keysof(std::size_t n, const LineAt& line, int pass, bool allnumeric) {
    Keymaker make(pass, allnumeric);
    std::vector<Sortkey> keys(n + 1);
    for (std::size_t i = 1; i <= n; ++i) keys[i] = make(line(i), i);
    return keys;
}

// Asks the processor for a line some steps before it is read: lines taken
// in key order are scattered over a long list, and each read would
// otherwise wait on memory.
constexpr std::size_t readahead = 8;
void prefetchline(const Barline& line, std::size_t bytes = sizeof(Barline)) {
    const char* p = reinterpret_cast<const char*>(&line);
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
    __builtin_prefetch(p + bytes - 1);
}
// The fields merging compares and the keys read lie at the start of a line.
constexpr std::size_t comparedbytes = offsetof(Barline, varygroup) + sizeof(Barline::varygroup);

// One line of the accumulated list: the line that carries its data and
// what merging gave it. Lines are numbered by their keys' places.
struct Mergedline {
    static constexpr uint32_t nocomment = 0xffffffffu;
    uint32_t from = 0;         // the line carried
    uint32_t commentfrom = 0;  // the line whose comment it keeps, or nocomment
    int32_t qty = 0;
    int32_t varygroup = 0;
};

// Merges runs of identical lines in key order into out; line(i) is the
// line at i and quantity(i) the quantity the sort gives it; pushed(merged,
// at) sees each merged line as it is finished. Lines are only read here:
// each merged line is written out once, by the caller, at its final place.
template <class LineAt, class Quantity, class Pushed>
void accumulate(const std::vector<Sortkey>& keys, const LineAt& line, const Quantity& quantity,
                std::vector<Mergedline>& out, const Pushed& pushed) {
    const std::size_t n = keys.empty() ? 0 : keys.size() - 1;
    const auto at = [&keys](std::size_t j) { return static_cast<uint32_t>(keys[j].lineindex); };
    const auto lay = [&](uint32_t i) { out.push_back({i, i, quantity(i), line(i).varygroup}); };
    out.assign(1, Mergedline{});
    out.reserve(n + 1);
    if (n == 0) return;
    bool commentsdiffer = false;
    lay(at(1));
    for (std::size_t j = 1; j <= n; ++j) {
        if (j + readahead <= n) prefetchline(line(at(j + readahead)), comparedbytes);
        Mergedline& a = out.back();
        if (j < n) {
            const uint32_t next = at(j + 1);
            const Barline& carried = line(a.from);
            const Barline& b = line(next);
            const int64_t sum = static_cast<int64_t>(a.qty) + quantity(next);
            // A merged count must still fit the five places of a quantity.
            if (mergeable(carried, a.varygroup, b) && sum <= maxmergedqty && sum >= -maxmergedqty) {
                int32_t group = b.varygroup;
                if (a.varygroup != 0 && b.varygroup != 0) a.varygroup = group = std::max(a.varygroup, b.varygroup);
                const auto& acomment = line(a.commentfrom).comment;
                const bool ablank = acomment.isblank(), bblank = b.comment.isblank();
                if (!ablank && !bblank && !app::sametext(acomment, b.comment)) commentsdiffer = true;
                const uint32_t comment = bblank && !ablank ? a.commentfrom : next;
                if (ablank && !bblank) a.commentfrom = next;
                a.qty = static_cast<int32_t>(sum);
                // The fuller line carries on; else the next one does.
                if (!carriesdata(carried, b)) {
                    a.from = next;
                    a.varygroup = group;
                    a.commentfrom = comment;
                }
                continue;
            }
        }
        if (commentsdiffer) {
            a.commentfrom = Mergedline::nocomment;
            commentsdiffer = false;
        }
        pushed(a, out.size() - 1);
        if (j < n) lay(at(j + 1));
    }
}

using Comment = decltype(Barline::comment);

// Gives the carried line, already in place, what merging gave it: its
// comment is comment (none for nocomment); withpieces when the sort counts
// pieces (each line then once, in place of its REQ and TIMES).
void finishmerged(const Mergedline& m, bool withpieces, const Comment* comment, Barline& into) {
    if (withpieces) {
        into.req = 1;
        into.times = 1;
    }
    into.qty = m.qty;
    into.varygroup = m.varygroup;
    if (!comment) into.comment = "";
    else if (m.commentfrom != m.from) into.comment = *comment;
    into.markexists = "";
}

// Writes a merged line out: the carried line with what merging gave it.
template <class LineAt>
void writemerged(const Mergedline& m, const LineAt& line, bool withpieces, Barline& into) {
    into = line(m.from);
    finishmerged(m, withpieces, m.commentfrom == Mergedline::nocomment ? nullptr : &line(m.commentfrom).comment, into);
}

// Moves lines[from[i]] to lines[i] for i from 1 to m, each line once and in
// place; no two places take the same line, and a line no place takes is
// dropped. The moves follow chains from the places whose own line no
// place takes, then the cycles left, for each of which one line waits
// aside. A long list is read in an order the processor cannot guess, so
// the moves are planned first and each line is asked for ahead.
class Inplacemoves {
public:
    void operator()(std::vector<Barline>& lines, const std::vector<uint32_t>& from, std::size_t m) {
        taken_.assign(lines.size(), 0);
        for (std::size_t i = 1; i <= m; ++i) taken_[from[i]] = static_cast<uint32_t>(i);
        done_.assign(m + 1, 0);
        plan_.clear();
        for (std::size_t start = 1; start <= m; ++start) {
            if (taken_[start] != 0 || done_[start]) continue;
            for (std::size_t at = start;;) {
                const uint32_t source = from[at];
                plan_.push_back({static_cast<uint32_t>(at), source, Move::plain});
                done_[at] = 1;
                if (source > m || done_[source]) break;
                at = source;
            }
        }
        for (std::size_t start = 1; start <= m; ++start) {
            if (done_[start]) continue;
            done_[start] = 1;
            if (from[start] == start) continue;
            plan_.push_back({static_cast<uint32_t>(start), from[start], Move::aside});
            for (std::size_t at = from[start]; at != start; at = from[at]) {
                done_[at] = 1;
                plan_.push_back(from[at] == start ? Move{static_cast<uint32_t>(at), 0, Move::back}
                                                  : Move{static_cast<uint32_t>(at), from[at], Move::plain});
            }
        }
        Barline waiting;
        for (std::size_t t = 0; t < plan_.size(); ++t) {
            if (t + readahead < plan_.size() && plan_[t + readahead].kind != Move::back)
                prefetchline(lines[plan_[t + readahead].source]);
            const Move& move = plan_[t];
            if (move.kind == Move::aside) waiting = lines[move.to];
            lines[move.to] = move.kind == Move::back ? waiting : lines[move.source];
        }
    }

private:
    struct Move {
        enum Kind : uint8_t { plain, aside, back };
        uint32_t to, source;
        Kind kind;
    };
    std::vector<uint32_t> taken_;
    std::vector<uint8_t> done_;
    std::vector<Move> plan_;
};

}  // namespace

std::vector<Sortkey> buildsortkeys(const std::vector<Barline>& lines, int pass, bool allnumeric) {
    const std::size_t n = lines.empty() ? 0 : lines.size() - 1;
    return keysof(n, [&lines](std::size_t i) -> const Barline& { return lines[i]; }, pass, allnumeric);
}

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

std::vector<Barline> accumulatelines(const std::vector<Barline>& lines, const std::vector<Sortkey>& keys) {
    const auto line = [&lines](std::size_t i) -> const Barline& { return lines[i]; };
    std::vector<Mergedline> merged;
    accumulate(keys, line, [&lines](std::size_t i) { return lines[i].qty; }, merged, [](const Mergedline&, std::size_t) {});
    std::vector<Barline> out(merged.size());
    for (std::size_t i = 1; i < merged.size(); ++i) writemerged(merged[i], line, false, out[i]);
    return out;
}

void sortbarlist(std::vector<Barline>& lines, int16_t& mode) {
    app::SettingsState& o = app::state().settings;
    if (mode == 1 || mode < 89 || mode > 99) {
        frmSortoptions screen;
        screen.Show(platform::vbModal);
    }
    if (o.sortopt09 || o.sortopt10) return;
    if (o.sortopt05) {
        o.sortopt04 = true;
        o.sortopt08 = false;
        o.sortopt06 = false;
        o.sortopt12 = false;
    }
    Hourglass hourglass;
    const std::size_t given = lines.empty() ? 0 : lines.size() - 1;
    bool allnumeric = true;
    // The sort's arrays are kept from sort to sort, so that a long list
    // does not fault fresh memory in each time.
    static thread_local struct {
        std::vector<std::size_t> givenat;
        std::vector<Sortkey> keys, finalkeys;
        std::vector<int32_t> pieces;
        std::vector<Mergedline> merged;
        std::vector<uint32_t> from;
        std::vector<std::pair<uint32_t, Comment>> comments;
        Inplacemoves moves;
    } kept;
    // The material lines, read where they are: the caller's array is only
    // replaced by a finished sort.
    std::vector<std::size_t>& givenat = kept.givenat;  // each kept line's place in the caller's array
    givenat.assign(1, 0);
    Sizeranks sizes;
    givenat.reserve(given + 1);
    // Each line is read once, while it is at hand: the first pass's key
    // (which reads no option the presets below change) and the quantity
    // the sort gives it, none when it keeps them. A failure there is told
    // as the sort's own, after every line has passed the material check.
    Keymaker firstkey(1, false);
    std::vector<Sortkey>& keys = kept.keys;
    keys.assign(1, Sortkey{});
    keys.reserve(given + 1);
    std::vector<int32_t>& pieces = kept.pieces;
    pieces.clear();
    if (mode != 97) {
        pieces.assign(1, 0);
        pieces.reserve(given + 1);
    }
    std::exception_ptr failed;
    for (std::size_t i = 1; i <= given; ++i) {
        const Barline& line = lines[i];
        if (allnumeric && !marksuitsnumeric(line.mark)) allnumeric = false;
        const Sizerank size = sizes.of(line.szgr);
        if (!o.opt302 && !line.szgr.isblank() && !size.known) {
            platform::msgbox("Must Cancel Sorting; Please Add Item To Your Materials File", platform::vbOKOnly,
                             "Material Not On File: " + line.szgr.text());
            return;
        }
        if (!bending::ismaterialline(line, size.rebar)) continue;
        givenat.push_back(i);
        if (failed) continue;
        try {
            keys.push_back(firstkey(line, givenat.size() - 1, &size));
            if (mode == 97) continue;
            const double count = app::roundhalfeven(bending::linepiececount(line));
            if (!(std::fabs(count) <= 2147483647.0))
                throw platform::Error(platform::errOverflow, "Line " + std::to_string(i) + " (mark " + line.mark.text() +
                                                                 ") has more pieces than a quantity can hold.");
            pieces.push_back(static_cast<int32_t>(count));
        } catch (...) {
            failed = std::current_exception();
        }
    }
    const std::size_t materiallines = givenat.size() - 1;
    if (materiallines == 0) {
        lines.assign(2, Barline{});
        return;
    }
    switch (mode) {
        case 96:
            o.sortopt01 = o.sortopt02 = o.sortopt03 = o.sortopt04 = false;
            o.sortopt07 = true;
            o.sortopt11 = false;
            break;
        case 97:
        case 99:
            o.sortopt01 = true;
            o.sortopt02 = o.sortopt03 = false;
            o.sortopt04 = true;
            o.sortopt07 = o.sortopt11 = false;
            break;
        default: break;
    }
    try {
        if (failed) std::rethrow_exception(failed);
        auto lineat = [&](std::size_t i) -> const Barline& { return lines[givenat[i]]; };
        shellsortkeys(keys, 1);
        std::vector<Mergedline>& merged = kept.merged;
        // The second pass's keys are made as each merged line is finished.
        Keymaker secondkey(2, allnumeric);
        std::vector<Sortkey>& finalkeys = kept.finalkeys;
        finalkeys.assign(1, Sortkey{});
        finalkeys.reserve(materiallines + 1);
        auto quantity = [&](std::size_t i) { return pieces.empty() ? lineat(i).qty : pieces[i]; };
        accumulate(keys, lineat, quantity, merged, [&](const Mergedline& m, std::size_t at) {
            // The carried line's key, with the merged vary group.
            Sortkey& k = finalkeys.emplace_back(secondkey(lineat(m.from), at));
            k.varygroup = m.varygroup;
        });
        keys.swap(finalkeys);
        shellsortkeys(keys, 2);
        const auto mergedat = [&](std::size_t i) -> const Mergedline& {
            return merged[static_cast<std::size_t>(keys[i].lineindex)];
        };
        if (o.sortopt08 && !o.sortopt07) {
            // Written beside the caller's array, which is replaced only
            // with the sort done.
            std::vector<Barline> sorted(merged.size());
            for (std::size_t i = 1; i < keys.size(); ++i) writemerged(mergedat(i), lineat, !pieces.empty(), sorted[i]);
            std::vector<Barline> grouped = regroupvary(sorted);
            lines.swap(grouped);
        } else {
            // Each line moves once, within the caller's array; what the
            // moves would overwrite is read first, and nothing after them
            // can fail.
            const std::size_t m = keys.size() - 1;
            std::vector<uint32_t>& from = kept.from;
            from.assign(m + 1, 0);
            auto& comments = kept.comments;
            comments.clear();
            for (std::size_t i = 1; i <= m; ++i) {
                const Mergedline& g = mergedat(i);
                from[i] = static_cast<uint32_t>(givenat[g.from]);
                if (g.commentfrom != g.from && g.commentfrom != Mergedline::nocomment)
                    comments.emplace_back(static_cast<uint32_t>(i), lineat(g.commentfrom).comment);
            }
            comments.emplace_back(0, Comment{});
            kept.moves(lines, from, m);
            lines.resize(m + 1);
            lines[0] = Barline{};
            auto comment = comments.begin();
            for (std::size_t i = 1; i <= m; ++i) {
                const Mergedline& g = mergedat(i);
                const Comment* text = &lines[i].comment;
                if (g.commentfrom == Mergedline::nocomment) text = nullptr;
                else if (comment->first == i) text = &(comment++)->second;
                finishmerged(g, !pieces.empty(), text, lines[i]);
            }
        }
        if (o.sortopt11) {
            std::stable_partition(lines.begin() + 1, lines.end(), [](const Barline& l) { return !l.ep.isblank(); });
        }
    } catch (const platform::Error& e) {
        platform::msgbox("The bar list was not sorted and is left as it was.\n" + std::string(e.what()),
                         platform::vbExclamation, "Sorting Stopped");
    } catch (const std::exception& e) {
        platform::msgbox("The bar list was not sorted and is left as it was.\n" + std::string(e.what()),
                         platform::vbExclamation, "Sorting Stopped");
    }
}

}  // namespace printing
