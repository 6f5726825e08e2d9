#include "platform/drawing/drawingmemory.h"

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <bit>
#include <mutex>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace platform {

namespace {
constexpr std::size_t hugepage = std::size_t{2} << 20;

// Up to keptbytes of the large blocks freed (by closed documents) are
// kept for the next ones: a drawing
// opened after another (a takeoff's, a test's) would otherwise have the
// system clear fresh pages for every entity again.
constexpr std::size_t keptbytes = std::size_t{64} << 20;
struct Keptblocks {
    std::mutex mutex;
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::size_t bytes = 0;
};
Keptblocks& kept() {
    static Keptblocks* k = new Keptblocks;  // never destroyed: documents may close at exit
    return *k;
}
thread_local std::size_t keptgiven = 0;
}  // namespace

std::size_t keptblockstaken() { return keptgiven; }

namespace {

// An array the view lets go of, of a huge page or more, is mapped from
// the system and unmapped when freed: given to the heap, it stayed
// resident once freed (the heap keeps its large free pieces for the next,
// and takes fresh memory for a larger one), so that showing a drawing of
// many curves held a third again what its arrays took. Those mapped are
// listed, so that one taken from the heap (Heapalone) is freed to it.
thread_local int heaped = 0;
struct Mappedblocks {
    std::mutex mutex;
    std::unordered_set<void*> blocks;
};
Mappedblocks& mappedblocks() {
    static Mappedblocks* m = new Mappedblocks;  // never destroyed: views may close at exit
    return *m;
}

std::size_t mappedbytes(std::size_t bytes) { return (bytes + hugepage - 1) / hugepage * hugepage; }

// Whole huge pages from the system, or none.
void* maphuge(std::size_t bytes, int flags = 0) {
    // On a huge page boundary: mapped a huge page longer, the ends cut off.
    void* p = ::mmap(nullptr, bytes + hugepage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (at + hugepage - 1) / hugepage * hugepage;
    if (aligned > at) ::munmap(p, aligned - at);
    if (const std::size_t tail = hugepage - (aligned - at); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void* mapblock(std::size_t bytes) {
    void* p = maphuge(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

Heapalone::Heapalone() { ++heaped; }
Heapalone::~Heapalone() { --heaped; }

namespace {
thread_local Scratchmemory* scratchhere = nullptr;
// Those standing, for freeblock to tell their pieces.
struct Scratches {
    std::mutex mutex;
    std::vector<const Scratchmemory*> standing;
    std::atomic<std::size_t> count{0};  // standing's, read without the lock
};
Scratches& scratches() {
    static Scratches* s = new Scratches;  // never destroyed: views may close at exit
    return *s;
}
constexpr std::size_t scratchstep = 64;
}  // namespace

Scratchmemory::Scratchmemory(std::size_t bytes) {
    // Addresses alone until filled; no swap set aside for them.
    bytes = mappedbytes(std::max<std::size_t>(bytes, hugepage));
    base_ = static_cast<char*>(maphuge(bytes, MAP_NORESERVE));
    if (!base_) return;  // none: takeblock takes from the heap
    bytes_ = bytes;
    Scratches& s = scratches();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.standing.push_back(this);
    s.count = s.standing.size();
}

Scratchmemory::~Scratchmemory() {
    if (!base_) return;
    {
        Scratches& s = scratches();
        const std::lock_guard<std::mutex> lock(s.mutex);
        s.standing.erase(std::find(s.standing.begin(), s.standing.end(), this));
        s.count = s.standing.size();
    }
    ::munmap(base_, bytes_);
}

void* Scratchmemory::take(std::size_t bytes) {
    bytes = (bytes + scratchstep - 1) / scratchstep * scratchstep;
    const std::size_t at = used_.fetch_add(bytes, std::memory_order_relaxed);
    if (!base_ || at > bytes_ || bytes > bytes_ - at) return nullptr;
    return base_ + at;
}

std::size_t Scratchmemory::reached(std::size_t used) const { return std::min(bytes_, mappedbytes(used)); }

void Scratchmemory::restart() {
    filled_ = std::max(filled_, reached(used_.load(std::memory_order_relaxed)));
    used_.store(0, std::memory_order_relaxed);
    spilled_.store(0, std::memory_order_relaxed);
}

std::size_t Scratchmemory::idle() const {
    const std::size_t now = reached(used_.load(std::memory_order_relaxed));
    return filled_ > now ? filled_ - now : 0;
}

void Scratchmemory::releaseidle() {
    const std::size_t now = reached(used_.load(std::memory_order_relaxed));
    if (filled_ > now) ::madvise(base_ + now, filled_ - now, MADV_DONTNEED);
    filled_ = now;
}

Scratchuse::Scratchuse(Scratchmemory* memory) { scratchhere = memory; }
Scratchuse::~Scratchuse() { scratchhere = nullptr; }

void* takeblock(std::size_t& bytes, bool keep) {
    if (!keep && scratchhere) {
        if (void* p = scratchhere->take(bytes)) return p;
        scratchhere->spill(bytes);
    }
    if (!keep && bytes >= hugepage && heaped == 0) {
        bytes = mappedbytes(bytes);
        void* p = mapblock(bytes);
        Mappedblocks& m = mappedblocks();
        std::lock_guard<std::mutex> lock(m.mutex);
        m.blocks.insert(p);
        return p;
    }
    if (bytes < hugepage) return ::operator new(bytes);
    // One fault per two megabytes instead of per four kilobytes: first
    // touch of fresh memory is most of what reading a large drawing costs.
    bytes = (bytes + hugepage - 1) / hugepage * hugepage;
    if (keep) {
        // The smallest kept block that is large enough, unless it is more
        // than twice the size.
        Keptblocks& k = kept();
        std::lock_guard<std::mutex> lock(k.mutex);
        auto best = k.blocks.end();
        for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it)
            if (it->second >= bytes && it->second <= 2 * bytes && (best == k.blocks.end() || it->second < best->second))
                best = it;
        if (best != k.blocks.end()) {
            void* p = best->first;
            bytes = best->second;
            k.bytes -= bytes;
            *best = k.blocks.back();
            k.blocks.pop_back();
            keptgiven += bytes;
            return p;
        }
    }
    void* p = std::aligned_alloc(hugepage, bytes);
    if (!p) throw std::bad_alloc();
    ::madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

void freeblock(void* p, std::size_t bytes, bool keep) {
    if (Scratches& s = scratches(); !keep && s.count > 0) {
        const std::lock_guard<std::mutex> lock(s.mutex);
        for (const Scratchmemory* m : s.standing)
            if (m->holds(p)) return;
    }
    if (!keep && bytes >= hugepage) {
        Mappedblocks& m = mappedblocks();
        std::unique_lock<std::mutex> lock(m.mutex);
        if (m.blocks.erase(p) == 1) {
            lock.unlock();
            ::munmap(p, mappedbytes(bytes));
            return;
        }
    }
    if (bytes < hugepage) {
        ::operator delete(p);
        return;
    }
    // As takeblock took it: whole huge pages.
    bytes = (bytes + hugepage - 1) / hugepage * hugepage;
    if (keep) {
        Keptblocks& k = kept();
        std::lock_guard<std::mutex> lock(k.mutex);
        if (k.bytes + bytes <= keptbytes) {
            k.blocks.emplace_back(p, bytes);
            k.bytes += bytes;
            return;
        }
    }
    std::free(p);
}

DrawingMemory::~DrawingMemory() {
    for (auto [p, bytes] : blocks_) freeblock(p, bytes);
}

std::size_t DrawingMemory::piecesize(std::size_t bytes, std::size_t& list) {
    if (bytes <= small) {
        const std::size_t size = bytes == 0 ? step : (bytes + step - 1) / step * step;
        list = size / step - 1;
        return size;
    }
    // Up to a quarter more than asked: the next of four sizes between one
    // power of two and the next.
    const std::size_t s = bytes - 1;
    const int top = std::bit_width(s) - 1;  // 2^top <= s, top 10 to 17
    const std::size_t quarter = std::size_t{1} << (top - 2);
    const std::size_t q = s >> (top - 2);   // 4 to 7
    list = small / step + static_cast<std::size_t>(top - 10) * 4 + (q - 4);
    return (q + 1) * quarter;
}

void DrawingMemory::keepleft() {
    // Sizes are multiples of 16, so what is left is cut into pieces of
    // the sizes there are, the largest first.
    auto listbytes = [](std::size_t list) {
        if (list < small / step) return (list + 1) * step;
        const std::size_t j = list - small / step;
        return (j % 4 + 5) << (j / 4 + 8);
    };
    while (end_ - at_ >= static_cast<std::ptrdiff_t>(step)) {
        const std::size_t left = static_cast<std::size_t>(end_ - at_);
        std::size_t list = 0;
        piecesize(std::min(left, largest), list);
        while (listbytes(list) > left) --list;
        free_[list] = new (at_) Piece{free_[list]};
        at_ += listbytes(list);
    }
}

void* DrawingMemory::do_allocate(std::size_t bytes, std::size_t align) {
    if (bytes > largest || align > step) return ::operator new(bytes, std::align_val_t{align});
    std::size_t list = 0;
    const std::size_t size = piecesize(bytes, list);
    Piece*& head = free_[list];
    if (head) {
        Piece* p = head;
        head = p->next;
        return p;
    }
    if (static_cast<std::size_t>(end_ - at_) < size) {
        keepleft();
        std::size_t want = std::max(nextblock_, size);
        void* block = takeblock(want);
        blocks_.emplace_back(block, want);
        blockbytes_ += want;
        at_ = static_cast<char*>(block);
        end_ = at_ + want;
        // Doubling keeps a small drawing small and a large one in few blocks.
        nextblock_ = std::min(2 * nextblock_, std::size_t{8} << 20);
    }
    void* p = at_;
    at_ += size;
    return p;
}

void DrawingMemory::do_deallocate(void* p, std::size_t bytes, std::size_t align) noexcept {
    if (bytes > largest || align > step) {
        ::operator delete(p, std::align_val_t{align});
        return;
    }
    std::size_t list = 0;
    piecesize(bytes, list);
    free_[list] = new (p) Piece{free_[list]};
}

}  // namespace platform
