#pragma once
// The memory a document's entities hold beyond their fixed fields
// (vertices, extended data, the groups kept as read), and its blocks'
// entities themselves: carved from the document's own large blocks,
// so reading a drawing allocates a few times rather than once per entity,
// and its blocks, once past a few megabytes, lie on huge pages where one
// fault maps two megabytes.
//
// A freed piece is kept for the next one of its size and the blocks are
// returned only when the document closes, so a long editing session holds
// at most what it held at its largest.
#include <atomic>
#include <cstddef>
#include <limits>
#include <memory_resource>
#include <new>
#include <utility>
#include <vector>

namespace platform {

// Memory of at least that many bytes, on huge pages where the system has
// them when it is 2 MB or more; freed with freeblock, which keeps it for
// the next document unless told not to. Told not to, takeblock takes
// none of the blocks kept either, and maps those of 2 MB or more from the
// system, which freeblock hands back to it at once.
void* takeblock(std::size_t& bytes, bool keep = true);
void freeblock(void* p, std::size_t bytes, bool keep = true);
// While one stands, takeblock maps none on this thread: memory made and
// freed on many threads at once (a making side by side) is taken from
// the heap, as mapping and unmapping hold up every other thread.
struct Heapalone {
    Heapalone();
    ~Heapalone();
    Heapalone(const Heapalone&) = delete;
    Heapalone& operator=(const Heapalone&) = delete;
};
// Memory the view's threads fill side by side for a while (the items of a
// making waiting to be kept): one mapping on huge pages, of which each
// takes its pieces in turn. From the heap, each thread's pieces were
// faulted in four kilobytes at a time, half the processor time of that
// making. While a thread's Scratchuse stands, takeblock takes from it (the
// heap once it is full); freeblock leaves its pieces, which go back to
// the system with it. Kept from one making to the next and taken again
// from its start (restart), it fills the pages the last one filled: a
// fresh mapping each time had the system clear them again, a fifth of a
// zoom step's time.
class Scratchmemory {
public:
    // Room for so many bytes, which only those filled take.
    explicit Scratchmemory(std::size_t bytes);
    ~Scratchmemory();
    Scratchmemory(const Scratchmemory&) = delete;
    Scratchmemory& operator=(const Scratchmemory&) = delete;
    // So many bytes, or none when it is full.
    void* take(std::size_t bytes);
    bool holds(const void* p) const { return p >= base_ && p < base_ + bytes_; }
    std::size_t bytes() const { return bytes_; }
    // Every piece given back: taken again from the start.
    void restart();
    // The bytes of pages filled before that the pieces taken since do not
    // reach: held though none uses them.
    std::size_t idle() const;
    // Those handed back to the system.
    void releaseidle();
    // The bytes asked of it that it had no room for (taken from the heap
    // instead) since the start.
    std::size_t spilled() const { return spilled_.load(std::memory_order_relaxed); }
    void spill(std::size_t bytes) { spilled_.fetch_add(bytes, std::memory_order_relaxed); }

private:
    // The bytes from the start that were taken, in whole huge pages, or
    // all of it.
    std::size_t reached(std::size_t used) const;
    char* base_ = nullptr;
    std::size_t bytes_ = 0;
    std::atomic<std::size_t> used_{0};
    std::atomic<std::size_t> spilled_{0};
    std::size_t filled_ = 0;  // the most taken before the last restart
};
struct Scratchuse {
    explicit Scratchuse(Scratchmemory* memory);
    ~Scratchuse();
    Scratchuse(const Scratchuse&) = delete;
    Scratchuse& operator=(const Scratchuse&) = delete;
};
// The bytes of kept blocks takeblock has given this thread so far: memory
// a reading takes that the process's resident count does not show rise.
std::size_t keptblockstaken();

// An allocator of takeblock's memory, for a large array filled at once (the
// view's kept items): past a few megabytes it lies on huge pages, so that
// filling it faults a page in every two megabytes rather than every four
// kilobytes. It takes none of the blocks closed documents left and what it
// frees goes back at once, past 2 MB to the system itself (the heap would
// keep it resident): the view holds no more than its items take, and
// gives nothing back that it did not take.
template <class T>
struct Blockallocator {
    using value_type = T;
    Blockallocator() = default;
    template <class U>
    Blockallocator(const Blockallocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(takeblock(bytes, false));
    }
    void deallocate(T* p, std::size_t n) noexcept { freeblock(p, n * sizeof(T), false); }
    friend bool operator==(const Blockallocator&, const Blockallocator&) { return true; }
};

class DrawingMemory final : public std::pmr::memory_resource {
public:
    DrawingMemory() = default;
    ~DrawingMemory() override;
    DrawingMemory(const DrawingMemory&) = delete;
    DrawingMemory& operator=(const DrawingMemory&) = delete;

    // Bytes of the blocks taken so far.
    std::size_t blockbytes() const { return blockbytes_; }

private:
    void* do_allocate(std::size_t bytes, std::size_t align) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t align) noexcept override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    // Pieces up to small bytes come from the blocks in steps of 16 bytes,
    // up to largest in four sizes to each doubling (the kept groups of a
    // hatch or a multileader: a few kilobytes each, thousands of them);
    // larger ones from the heap.
    static constexpr std::size_t step = 16, small = 1024, largest = std::size_t{256} << 10;
    static constexpr std::size_t sizes = small / step + 4 * 8;  // 8 doublings from small to largest
    // The size a piece of that many bytes takes, and its free list.
    static std::size_t piecesize(std::size_t bytes, std::size_t& list);
    // What is left of the block at hand, cut into free pieces.
    void keepleft();
    struct Piece {
        Piece* next;
    };
    Piece* free_[sizes] = {};
    char* at_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextblock_ = std::size_t{64} << 10;
    std::size_t blockbytes_ = 0;
    std::vector<std::pair<void*, std::size_t>> blocks_;
};

}  // namespace platform
