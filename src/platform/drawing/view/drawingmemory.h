#pragma once
// The memory a document's entities hold beyond their fixed fields
// (vertices, extended data): carved from the document's own large blocks,
// so reading a drawing allocates a few times rather than once per entity,
// and its blocks, once past a few megabytes, lie on huge pages where one
// fault maps two megabytes.
//
// A freed piece is kept for the next one of its size and the blocks are
// returned only when the document closes, so a long editing session holds
// at most what it held at its largest.
#include <cstddef>
#include <memory_resource>
#include <utility>
#include <vector>

namespace platform {

// Memory of at least that many bytes, on huge pages where the system has
// them when it is 2 MB or more; freed with freeblock.
void* takeblock(std::size_t& bytes);
void freeblock(void* p, std::size_t bytes);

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

    // Pieces up to this size come from the blocks, in steps of 16 bytes;
    // larger ones from the heap.
    static constexpr std::size_t step = 16, largest = 1024;
    struct Piece {
        Piece* next;
    };
    Piece* free_[largest / step] = {};
    char* at_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextblock_ = std::size_t{64} << 10;
    std::size_t blockbytes_ = 0;
    std::vector<std::pair<void*, std::size_t>> blocks_;
};

}  // namespace platform
