#pragma once
// Handles to values in one flat table (open addressing, linear probing):
// no allocation per entry, and new handles, which are consecutive, land
// side by side. Handle 0 is never a key. Once handles given out pass the
// table's size they wrap onto the slots of the drawing's older entities,
// which stand in one run, and every add would walk it; the first long walk
// turns the table to scattered homes, where runs stay short.
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace platform {

template <class V>
class HandleTable {
    static_assert(std::is_trivially_copyable_v<V>, "slots are cleared and copied as bytes");

public:
    HandleTable() = default;
    ~HandleTable() { release(slots_, capacity_); }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    std::size_t size() const { return size_; }

    V* find(std::uint64_t h) {
        if (capacity_ == 0 || h == 0) return nullptr;
        for (std::size_t i = home(h);; i = (i + 1) & mask_) {
            if (slots_[i].key == h) return &slots_[i].value;
            if (slots_[i].key == 0) return nullptr;
        }
    }
    const V* find(std::uint64_t h) const { return const_cast<HandleTable*>(this)->find(h); }
    bool contains(std::uint64_t h) const { return find(h) != nullptr; }

    // Adds the handle; false (and the value left) when it is there already.
    bool insert(std::uint64_t h, V value) {
        if ((size_ + 1) * 2 > capacity_) grow(capacity_ == 0 ? 64 : capacity_ * 2);
        std::size_t walked = 0;
        for (std::size_t i = home(h);; i = (i + 1) & mask_, ++walked) {
            if (slots_[i].key == h) return false;
            if (slots_[i].key == 0) {
                slots_[i] = {h, value};
                ++size_;
                if (walked > longwalk && !scattered_) {
                    scattered_ = true;
                    grow(capacity_);
                }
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
        if (capacity_ == 0 || h == 0) return;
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
        std::size_t want = capacity_ == 0 ? 64 : capacity_;
        while (n * 2 > want) want *= 2;
        if (want > capacity_) grow(want);
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        V value{};
    };
    std::size_t home(std::uint64_t h) const {
        if (scattered_) return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
        return static_cast<std::size_t>(h ^ (h >> 24)) & mask_;
    }
    static constexpr std::size_t longwalk = 64;
    static constexpr std::size_t huge = std::size_t{2} << 20;

    // Large tables are mapped from the system, which hands them over
    // cleared page by page as they are first touched: a table reserved for
    // a drawing's entities, whose handles run side by side, then only ever
    // touches the pages its entries are on. They go on huge pages where the
    // system has them.
    static std::size_t mapped(std::size_t count) {
        const std::size_t bytes = count * sizeof(Slot);
        return bytes >= huge ? (bytes + huge - 1) / huge * huge : 0;
    }
    static Slot* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(Slot);
        if (const std::size_t map = mapped(count)) {
            void* p = ::mmap(nullptr, map, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            ::madvise(p, map, MADV_HUGEPAGE);
            return static_cast<Slot*>(p);
        }
        void* p = ::operator new(bytes, std::align_val_t(alignof(Slot)));
        std::memset(p, 0, bytes);
        return static_cast<Slot*>(p);
    }
    static void release(Slot* table, std::size_t count) {
        if (!table) return;
        if (const std::size_t map = mapped(count)) ::munmap(table, map);
        else ::operator delete(static_cast<void*>(table), std::align_val_t(alignof(Slot)));
    }

    void grow(std::size_t count) {
        Slot* old = slots_;
        const std::size_t had = capacity_;
        slots_ = allocate(count);
        capacity_ = count;
        mask_ = count - 1;
        size_ = 0;
        for (std::size_t i = 0; i < had; ++i)
            if (old[i].key != 0) insert(old[i].key, old[i].value);
        release(old, had);
    }

    Slot* slots_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
    bool scattered_ = false;
};

}  // namespace platform
