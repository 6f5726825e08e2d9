#include "tools/fields/markfields.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/language/text.h"
#include "bending/marks/linecompare.h"

namespace tools {

namespace {

using datafiles::Barline;

constexpr std::size_t markwidth = 8;

// How marks are looked up: sametext's view of them (trimmed, upper case),
// packed in a number; a trimmed mark holds at most 8 characters.
uint64_t markkey(const std::string& mark) {
    const std::string key = app::uppercase(app::trimnulls(mark));
    uint64_t packed = 0;
    for (std::size_t k = 0; k < std::min(key.size(), markwidth); ++k)
        packed |= uint64_t{static_cast<unsigned char>(key[k])} << (8 * k);
    return packed;
}

// The prefix and trailing number of a trimmed mark; a mark of digits only
// has no prefix and counts as 0.
void markparts(const std::string& mark, std::string& prefix, int32_t& number) {
    std::size_t start = mark.size();
    while (start > 0 && mark[start - 1] >= '0' && mark[start - 1] <= '9') --start;
    number = 0;
    if (start == 0) {
        prefix.clear();
        return;
    }
    prefix = mark.substr(0, start);
    for (std::size_t k = start; k < mark.size(); ++k) number = number * 10 + (mark[k] - '0');
}

// Copies of both lines without the fields a copy of a bar may change; the
// marks are cleared too, as only lines of the same mark are compared.
bool samebar(const Barline& a, const Barline& b) {
    auto cleared = [](Barline line) {
        line.req = 0;
        line.line = 0;
        line.code = "";
        line.plusminus = "";
        line.times = 0;
        line.qty = 0;
        line.cutlen = 0;
        line.comment = "";
        line.commentexpanded = "";
        line.noteonnextline = 0;
        line.estmult = 0.0f;
        line.mark = "";
        return line;
    };
    return bending::samelineexceptfrel(cleared(a), cleared(b));
}

// Lines by the key of their mark, each key's lines in the order they were
// added: an open-addressed table of keys, each naming a chain of entries.
class Markchains {
public:
    explicit Markchains(std::size_t expected) { resize(expected * 2 + 16); }
    void add(uint64_t key, std::size_t line) {
        if ((count_ + 1) * 2 > keys_.size()) resize(keys_.size() * 2);
        std::size_t slot = find(key);
        if (keys_[slot] == 0) {
            keys_[slot] = key;
            ++count_;
        }
        entries_.push_back({line, none});
        const uint32_t e = static_cast<uint32_t>(entries_.size() - 1);
        if (heads_[slot] == none) heads_[slot] = e;
        else entries_[tails_[slot]].next = e;
        tails_[slot] = e;
    }
    template <class Each>
    void each(uint64_t key, Each&& f) const {
        const std::size_t slot = find(key);
        if (keys_[slot] == 0) return;
        for (uint32_t e = heads_[slot]; e != none; e = entries_[e].next) f(entries_[e].line);
    }

private:
    static constexpr uint32_t none = UINT32_MAX;
    struct Entry {
        std::size_t line;
        uint32_t next;
    };
    // The key's slot, or the empty slot where it would go.
    std::size_t find(uint64_t key) const {
        const std::size_t mask = keys_.size() - 1;
        std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & mask;
        return slot;
    }
    void resize(std::size_t wanted) {
        std::size_t size = 16;
        while (size < wanted) size *= 2;
        std::vector<uint64_t> keys(std::move(keys_));
        std::vector<uint32_t> heads(std::move(heads_)), tails(std::move(tails_));
        keys_.assign(size, 0);
        heads_.assign(size, none);
        tails_.assign(size, none);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (keys[k] == 0) continue;
            const std::size_t slot = find(keys[k]);
            keys_[slot] = keys[k];
            heads_[slot] = heads[k];
            tails_[slot] = tails[k];
        }
    }
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> heads_, tails_;
    std::vector<Entry> entries_;
    std::size_t count_ = 0;
};

// The bar list's lines and the generated lines by their marks. A renumbered
// generated line joins its new mark's chain; its old entry is passed over.
class Markindex {
public:
    Markindex(const std::vector<Barline>& barlist, const std::vector<Barline>& generated)
        : barlist_(barlist.size()), generated_(generated.size()), current_(generated.size(), 0) {
        for (std::size_t j = 1; j < barlist.size(); ++j)
            if (!barlist[j].mark.isblank()) barlist_.add(markkey(barlist[j].mark.text()), j);
        for (std::size_t k = 1; k < generated.size(); ++k)
            if (!generated[k].mark.isblank()) {
                current_[k] = markkey(generated[k].mark.text());
                generated_.add(current_[k], k);
            }
    }
    // The bar list lines with the key, in order.
    template <class Each>
    void barlistlines(uint64_t key, Each&& each) const {
        barlist_.each(key, each);
    }
    // The generated lines whose mark has the key now, in order.
    const std::vector<std::size_t>& generatedlines(uint64_t key) {
        found_.clear();
        generated_.each(key, [&](std::size_t k) {
            if (current_[k] == key) found_.push_back(k);
        });
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
        return found_;
    }
    void renumber(std::size_t k, uint64_t key) {
        current_[k] = key;
        generated_.add(key, k);
    }

private:
    Markchains barlist_, generated_;
    std::vector<uint64_t> current_;
    std::vector<std::size_t> found_;
};

}  // namespace

void copymarkfields(const std::vector<Barline>& barlist, std::vector<Barline>& generated) {
    Markindex index(barlist, generated);
    int32_t highest = 0;
    for (std::size_t i = 1; i < generated.size(); ++i) {
        int32_t placed = 0;
        while (!generated[i].mark.isblank()) {
            const uint64_t key = markkey(generated[i].mark.text());
            bool conflict = false;
            std::string conflicting;
            const auto meet = [&](const Barline& other) {
                if (samebar(generated[i], other)) return;
                conflict = true;
                conflicting = app::trimnulls(other.mark.text());
                std::string prefix;
                int32_t number = 0;
                markparts(conflicting, prefix, number);
                highest = std::max(highest, number);
            };
            index.barlistlines(key, [&](std::size_t j) { meet(barlist[j]); });
            for (std::size_t k : index.generatedlines(key))
                if (k != i) meet(generated[k]);
            if (!conflict) break;
            // A mark of digits counts as 0: the number just placed must
            // still rise, or a run of such marks would never end.
            highest = std::max(highest, placed);
            if (highest == INT32_MAX) break;

            std::string prefix;
            int32_t number = 0;
            markparts(conflicting, prefix, number);
            placed = highest + 1;
            const std::string digits = std::to_string(placed);
            if (digits.size() > markwidth) break;
            prefix.resize(std::min(prefix.size(), markwidth - digits.size()));
            const std::string mark = prefix + digits;
            generated[i].mark = mark;
            index.renumber(i, markkey(mark));
        }
    }
}

}  // namespace tools
