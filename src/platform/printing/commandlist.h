/*
 * Stores elements in separately allocated blocks, each starting at the index that was the list's
 * size when the block was made. Appends go to the last block only, so every earlier block is full
 * and an index finds its block by binary search. Iterators keep an index and a pointer range
 * inside one block, and look up a block again only on leaving that range or jumping. Single
 * elements cannot be removed; they go together on clear, assignment or destruction.
 */
#pragma once
// The commands of a page, kept in blocks that never move: a page of a few
// hundred thousand dots grows without copying what it holds, and its large
// blocks go on huge pages where the system has them (one fault per two
// megabytes instead of per four kilobytes). Reads like a vector.
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class CommandList {
    // Only items[0] to items[used - 1] are constructed objects; the rest, up to capacity, is raw
    // memory.
    struct Block {
        T* items = nullptr;
        std::size_t first = 0;  // index of items[0] in the list
        std::size_t capacity = 0, used = 0;
    };

public:
    template <bool Const>
    class Iter {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;
        using List = std::conditional_t<Const, const CommandList, CommandList>;

        Iter() = default;
        Iter(List* list, std::size_t index) : list_(list), index_(index) { settle(); }
        operator Iter<true>() const { return Iter<true>(list_, index_); }

        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        // A negative n wraps when made unsigned and the sum wraps back: index 5 with n = -2 gives
        // 3.
        reference operator[](difference_type n) const { return (*list_)[index_ + static_cast<std::size_t>(n)]; }
        Iter& operator++() {
            ++index_;
            // The end of the range known at the last lookup. settle() then finds the next block,
            // or elements appended to this one since, or leaves null at the end of the list.
            if (++at_ == end_) settle();
            return *this;
        }
        Iter operator++(int) {
            Iter was = *this;
            ++*this;
            return was;
        }
        Iter& operator--() { return *this -= 1; }
        Iter operator--(int) {
            Iter was = *this;
            --*this;
            return was;
        }
        Iter& operator+=(difference_type n) {
            index_ += static_cast<std::size_t>(n);
            settle();
            return *this;
        }
        Iter& operator-=(difference_type n) { return *this += -n; }
        friend Iter operator+(Iter i, difference_type n) { return i += n; }
        friend Iter operator+(difference_type n, Iter i) { return i += n; }
        friend Iter operator-(Iter i, difference_type n) { return i -= n; }
        friend difference_type operator-(const Iter& a, const Iter& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        // Compares positions only, so the iterators must belong to the same list.
        friend bool operator==(const Iter& a, const Iter& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const Iter& a, const Iter& b) { return a.index_ <=> b.index_; }

    private:
        // Derives the pointers from the index. At the end of the list both are null, yet end() can
        // still be stepped back, since -- works through the index.
        void settle() {
            at_ = end_ = nullptr;
            if (!list_ || index_ >= list_->size_) return;
            const Block& b = list_->blockof(index_);
            at_ = b.items + (index_ - b.first);
            end_ = b.items + b.used;
        }
        List* list_ = nullptr;
        std::size_t index_ = 0;
        pointer at_ = nullptr, end_ = nullptr;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;
    using value_type = T;
    using size_type = std::size_t;

    CommandList() = default;
    ~CommandList() { release(); }
    CommandList(const CommandList& other) {
        for (const T& c : other) push_back(c);
    }
    CommandList(CommandList&& other) noexcept
        : blocks_(std::move(other.blocks_)), size_(std::exchange(other.size_, 0)) {
        other.blocks_.clear();
    }
    CommandList& operator=(const CommandList& other) {
        if (this != &other) {
            // The copy is finished before anything here is released, so a failure while copying
            // leaves this list as it was.
            CommandList copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    // Frees its own elements, then takes over the other's blocks: the elements keep their
    // addresses and the source is left empty, ready for use.
    CommandList& operator=(CommandList&& other) noexcept {
        if (this != &other) {
            release();
            blocks_ = std::move(other.blocks_);
            size_ = std::exchange(other.size_, 0);
            other.blocks_.clear();
        }
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Gives the memory back as well, so the next append starts again with a block of 32.
    void clear() { release(); }

    // i must be below size(): nothing checks it, and an empty list has no block to look in.
    T& operator[](std::size_t i) {
        Block& b = blockof(i);
        return b.items[i - b.first];
    }
    const T& operator[](std::size_t i) const { return const_cast<CommandList&>(*this)[i]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return blocks_.back().items[blocks_.back().used - 1]; }
    const T& back() const { return blocks_.back().items[blocks_.back().used - 1]; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    T& emplace_back() {
        Block& b = room();
        T* c = new (b.items + b.used) T();
        ++b.used;
        ++size_;
        return *c;
    }
    // c may be an element of this same list, as making room moves nothing.
    void push_back(const T& c) {
        Block& b = room();
        new (b.items + b.used) T(c);
        ++b.used;
        ++size_;
    }
    void push_back(T&& c) {
        Block& b = room();
        new (b.items + b.used) T(std::move(c));
        ++b.used;
        ++size_;
    }

    bool operator==(const CommandList& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    static constexpr std::size_t huge = std::size_t{2} << 20;
    static constexpr std::size_t firstcapacity = 32;
    static constexpr std::size_t largestblock = 2 * huge;

    // Needs a list that is not empty. With blocks starting at 0, 32 and 96, index 100 is answered
    // by the last block at once; for index 40 the search finds the block at 96, and the one before
    // it holds the element at offset 8.
    Block& blockof(std::size_t i) {
        if (blocks_.back().first <= i) return blocks_.back();
        auto it = std::upper_bound(blocks_.begin(), blocks_.end(), i,
                                   [](std::size_t index, const Block& b) { return index < b.first; });
        return *(it - 1);
    }
    const Block& blockof(std::size_t i) const { return const_cast<CommandList&>(*this).blockof(i); }

    // The last block, or a new one twice its size (up to a few huge pages).
    Block& room() {
        if (!blocks_.empty() && blocks_.back().used < blocks_.back().capacity) return blocks_.back();
        std::size_t capacity = blocks_.empty() ? firstcapacity : blocks_.back().capacity * 2;
        std::size_t bytes = capacity * sizeof(T);
        std::size_t align = alignof(T) < 64 ? 64 : alignof(T);
        if (bytes >= huge) {
            // Growth stops here: blocks of 64-byte elements double from 32 elements (2 KB) to
            // 65536 (4 MB) and then stay at that size.
            bytes = std::min(bytes, largestblock);
            capacity = bytes / sizeof(T);
            align = huge;
        }
        // aligned_alloc takes a size that is a multiple of the alignment. The padding is not added
        // to capacity.
        bytes = (bytes + align - 1) / align * align;
        void* p = std::aligned_alloc(align, bytes);
        if (!p) throw std::bad_alloc();
        // Only a hint: the result is ignored, as the block works on ordinary pages too.
        if (align == huge) ::madvise(p, bytes, MADV_HUGEPAGE);
        blocks_.push_back({static_cast<T*>(p), size_, capacity, 0});
        return blocks_.back();
    }

    // free runs no destructors, so the constructed elements are destroyed one by one first.
    void release() {
        for (Block& b : blocks_) {
            for (std::size_t i = 0; i < b.used; ++i) b.items[i].~T();
            std::free(b.items);
        }
        blocks_.clear();
        size_ = 0;
    }

    std::vector<Block> blocks_;
    std::size_t size_ = 0;
};

}  // namespace platform
