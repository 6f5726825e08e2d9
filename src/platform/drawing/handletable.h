#pragma once
// Handles to values in one flat table (open addressing, linear probing):
// no allocation per entry, and new handles, which are consecutive, land
// side by side. Handle 0 is never a key.
#include <cstdint>
#include <vector>

namespace platform {

template <class V>
class HandleTable {
public:
    std::size_t size() const { return size_; }

    V* find(std::uint64_t h) {
        if (slots_.empty() || h == 0) return nullptr;
        for (std::size_t i = home(h);; i = (i + 1) & mask_) {
            if (slots_[i].key == h) return &slots_[i].value;
            if (slots_[i].key == 0) return nullptr;
        }
    }
    const V* find(std::uint64_t h) const { return const_cast<HandleTable*>(this)->find(h); }
    bool contains(std::uint64_t h) const { return find(h) != nullptr; }

    // Adds the handle; false (and the value left) when it is there already.
    bool insert(std::uint64_t h, V value) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        for (std::size_t i = home(h);; i = (i + 1) & mask_) {
            if (slots_[i].key == h) return false;
            if (slots_[i].key == 0) {
                slots_[i] = {h, value};
                ++size_;
                return true;
            }
        }
    }
    void set(std::uint64_t h, V value) {
        if (V* v = find(h)) *v = value;
        else insert(h, value);
    }

    // Removes the handle, moving later entries of its run back so that no
    // search stops short.
    void erase(std::uint64_t h) {
        if (slots_.empty() || h == 0) return;
        std::size_t i = home(h);
        while (slots_[i].key != h) {
            if (slots_[i].key == 0) return;
            i = (i + 1) & mask_;
        }
        for (std::size_t j = (i + 1) & mask_; slots_[j].key != 0; j = (j + 1) & mask_) {
            const std::size_t k = home(slots_[j].key);
            // The entry at j may fill the gap at i when its home is not in (i, j].
            const bool between = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (!between) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = {};
        --size_;
    }

    void reserve(std::size_t n) {
        while (n * 2 > slots_.size()) grow();
    }
    void clear() {
        slots_.clear();
        size_ = 0;
        mask_ = 0;
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        V value{};
    };
    std::size_t home(std::uint64_t h) const { return static_cast<std::size_t>(h ^ (h >> 24)) & mask_; }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        size_ = 0;
        for (const Slot& s : old)
            if (s.key != 0) insert(s.key, s.value);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

}  // namespace platform
