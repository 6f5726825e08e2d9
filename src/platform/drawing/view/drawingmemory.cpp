#include "platform/drawing/view/drawingmemory.h"

#include <cstdlib>
#include <algorithm>
#include <mutex>
#include <new>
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
}  // namespace

void* takeblock(std::size_t& bytes, bool keep) {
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
            return p;
        }
    }
    void* p = std::aligned_alloc(hugepage, bytes);
    if (!p) throw std::bad_alloc();
    ::madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

void freeblock(void* p, std::size_t bytes, bool keep) {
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

void* DrawingMemory::do_allocate(std::size_t bytes, std::size_t align) {
    if (bytes > largest || align > step) return ::operator new(bytes, std::align_val_t{align});
    const std::size_t size = bytes == 0 ? step : (bytes + step - 1) / step * step;
    Piece*& head = free_[size / step - 1];
    if (head) {
        Piece* p = head;
        head = p->next;
        return p;
    }
    if (static_cast<std::size_t>(end_ - at_) < size) {
        std::size_t want = nextblock_;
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
    const std::size_t size = bytes == 0 ? step : (bytes + step - 1) / step * step;
    Piece*& head = free_[size / step - 1];
    head = new (p) Piece{head};
}

}  // namespace platform
