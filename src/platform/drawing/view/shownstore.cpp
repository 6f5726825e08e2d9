// The store of what a view shows: its arrays grown once for a round's
// items, the room they and the parts' scratch take within the drawing's
// memory, the items kept and let go, and the store swept of what is let go.
#include "platform/drawing/view/drawingshown.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "platform/drawing/view/shownstoredetail.h"
#include "platform/drawing/view/viewworkers.h"

// Faults pages in as if written (Linux 5.14 on).
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform {

using namespace viewdetail;

void ShownEntities::Store::clear() {
    items.clear();
    points.clear();
    texts.clear();
}

namespace {

// The memory past an array's end that so many more will fill.
template <class V>
std::pair<char*, char*> tobefilled(V& v, std::size_t add) {
    char* from = reinterpret_cast<char*>(v.data() + v.size());
    return {from, from + std::min(add, v.capacity() - v.size()) * sizeof(typename V::value_type)};
}

// Many megabytes about to be filled at once (a first view of a large
// drawing) are faulted in on the view's threads side by side, two
// megabytes at a time, rather than page by page on this one as they are
// written: the system clears each page it maps, which took a fifth of
// that view.
void prefault(std::initializer_list<std::pair<char*, char*>> ranges) {
    constexpr std::uintptr_t slice = std::uintptr_t{2} << 20;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> slices;
    std::uintptr_t bytes = 0;
    for (const auto& [from, to] : ranges) {
        // The whole pages within it.
        std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page * page;
        const std::uintptr_t z = reinterpret_cast<std::uintptr_t>(to) / page * page;
        while (a < z) {
            const std::uintptr_t next = std::min(z, (a / slice + 1) * slice);
            slices.emplace_back(a, next);
            bytes += next - a;
            a = next;
        }
    }
    if (bytes < (std::uintptr_t{8} << 20)) return;
    ViewWorkers::shared().run(slices.size(), [&](std::size_t i) {
        // Where the system cannot, the pages are faulted in as written.
        ::madvise(reinterpret_cast<void*>(slices[i].first), slices[i].second - slices[i].first, MADV_POPULATE_WRITE);
    });
}

}  // namespace

std::int64_t ShownEntities::heldby(const Store& store) {
    return bytesof(store.items, store.items.capacity()) + bytesof(store.points, store.points.capacity()) +
           bytesof(store.texts, store.texts.capacity());
}

bool ShownEntities::room(Store& store, std::size_t items, std::size_t points, std::size_t texts,
                         std::size_t refs, Shownitems& out) {
    const Store& other = &store == &store_ ? once_ : store_;
    // The pages of the scratch memory filled before and not taken again
    // since stay held; where the store needs them, they go back first.
    const std::int64_t idle = scratchmemory_ ? static_cast<std::int64_t>(scratchmemory_->idle()) : 0;
    // A window's picture of the points kept counts with them.
    // Grown as a vector grows, to twice what it held; where that would
    // pass the budget, by less, but by an eighth at least, so that items
    // kept one by one near the budget do not move the store each time.
    for (const std::size_t eighths : {8, 4, 2, 1}) {
        const auto size = [eighths](const auto& v, std::size_t add) {
            const std::size_t need = v.size() + add;
            return need <= v.capacity() ? v.capacity() : std::max(need, v.capacity() + v.capacity() * eighths / 8);
        };
        const std::size_t i = size(store.items, items), p = size(store.points, points), t = size(store.texts, texts),
                          x = size(out.index_, refs);
        // An array moving to larger memory holds its old memory until it
        // has moved: the arrays move one at a time, so at most the
        // largest of them is held twice.
        const auto old = [](const auto& v, std::size_t capacity) {
            return capacity > v.capacity() ? bytesof(v, v.capacity()) : std::int64_t{0};
        };
        const std::int64_t moving = std::max({old(store.items, i), old(store.points, p), old(store.texts, t),
                                              old(out.index_, x)});
        const std::int64_t bytes = bytesof(store.items, i) + bytesof(store.points, p) + bytesof(store.texts, t) +
                                   heldby(other) + bytesof(out.index_, x) + scratch_ + idle + moving +
                                   picturebytes_ * static_cast<std::int64_t>(p + other.points.capacity());
        if (bytes > storebudget_) continue;
        reserve(store.items, i);
        reserve(store.points, p);
        reserve(store.texts, t);
        reserve(out.index_, x);
        prefault({tobefilled(store.items, items), tobefilled(store.points, points), tobefilled(store.texts, texts),
                  tobefilled(out.index_, refs)});
        return true;
    }
    if (idle == 0) return false;
    scratchmemory_->releaseidle();
    return room(store, items, points, texts, refs, out);
}

std::span<ShownEntities::Part> ShownEntities::partsinuse(std::size_t count) {
    // Never fewer: a part's lists, kept, stay where their pages are.
    if (parts_.size() < count) parts_.resize(count);
    return std::span<Part>(parts_).first(count);
}

std::int64_t ShownEntities::scratchlists() const {
    std::int64_t bytes = bytesof(serial_.entities, serial_.entities.capacity()) + bytesof(onces_, onces_.capacity());
    for (const Part& part : parts_)
        bytes += bytesof(part.entities, part.entities.capacity()) + bytesof(part.firsts, part.firsts.capacity()) +
                 bytesof(part.made, part.made.capacity()) + bytesof(part.spare, part.spare.capacity()) +
                 static_cast<std::int64_t>(part.spare.size() * sizeof(Store));
    return bytes;
}

void ShownEntities::keepscratch(std::size_t threads) {
    // Room for the most a round takes within the budget: a quarter of it
    // made side by side, with room for each part's last entity past its
    // share, and a quarter made one by one.
    const std::int64_t quarter = std::max<std::int64_t>(0, storebudget_ / 4);
    const std::int64_t parts = 4 * static_cast<std::int64_t>(threads), mb = std::int64_t{1} << 20;
    const auto bytes = static_cast<std::size_t>(2 * quarter + 4 * mb * parts + 8 * mb);
    if (scratchmemory_ && scratchmemory_->bytes() >= bytes) return;
    scratchmemory_.reset();
    scratchmemory_ = std::make_unique<Scratchmemory>(bytes);
}

ShownEntities::Store& ShownEntities::chunk(std::vector<std::unique_ptr<Store>>& chunks,
                                           std::span<const DisplayItem> made, std::size_t bytes,
                                           std::vector<std::unique_ptr<Store>>* spare) {
    std::size_t points = 0, texts = 0;
    counts(made, points, texts);
    const Store* last = chunks.empty() ? nullptr : chunks.back().get();
    if (!last || last->items.size() + made.size() > last->items.capacity() ||
        last->points.size() + points > last->points.capacity() ||
        last->texts.size() + texts > last->texts.capacity()) {
        // Its arrays in the proportions the last one's took (these items',
        // for the first): a drawing of curves takes many points an item,
        // one of texts a text in a few items, and what a chunk holds past
        // them is memory taken for nothing.
        const double n = static_cast<double>(std::max<std::size_t>(1, last ? last->items.size() : made.size()));
        const double p = 1.05 * static_cast<double>(last ? last->points.size() : points) / n;
        const double t = 1.05 * static_cast<double>(last ? last->texts.size() : texts) / n;
        const double each = sizeof(Shownitem) + p * sizeof(Point2) + t * sizeof(Showntext);
        const std::size_t count = std::max(made.size(), static_cast<std::size_t>(static_cast<double>(bytes) / each));
        std::unique_ptr<Store> fresh;
        if (spare && !spare->empty()) {
            fresh = std::move(spare->back());
            spare->pop_back();
        } else {
            fresh = std::make_unique<Store>();
        }
        fresh->items.reserve(count);
        fresh->points.reserve(std::max(points, static_cast<std::size_t>(p * static_cast<double>(count)) + 16));
        fresh->texts.reserve(std::max(texts, static_cast<std::size_t>(t * static_cast<double>(count)) + 4));
        chunks.push_back(std::move(fresh));
    }
    return *chunks.back();
}

std::int64_t ShownEntities::heldby(const std::vector<std::unique_ptr<Store>>& chunks) {
    std::int64_t bytes = bytesof(chunks, chunks.capacity());
    for (const auto& c : chunks) bytes += heldby(*c);
    return bytes;
}

ShownEntities::Madeitems ShownEntities::append(std::span<const DisplayItem> made, Store& to) {
    Madeitems m{&to, to.items.size(), made.size(), to.points.size(), 0, to.texts.size(), 0};
    counts(made, m.points, m.texts);
    to.items.resize(m.item + m.items);
    to.points.resize(m.point + m.points);
    to.texts.resize(m.text + m.texts);
    writemade(made, to.items.data(), to.points.data(), to.texts.data(), m.item, m.point, m.text);
    return m;
}

bool ShownEntities::keep(std::uint32_t index, const Madeitems& made, Shownitems& out) {
    Record& r = records_[index];
    Place& at = places_[index];
    // Made again alike (a zoom changing the segments of an arc but not
    // their number past the room it holds): in its place; otherwise at
    // the end, its former place left to the next sweep.
    if (made.items != r.count || made.points > at.room || made.texts != at.textcount) {
        if (!room(store_, made.items, made.points, made.texts, made.items, out)) return false;
        waste_ += r.count + at.room;
        r.first = static_cast<std::uint32_t>(store_.items.size());
        r.count = static_cast<std::uint32_t>(made.items);
        at.points = static_cast<std::uint32_t>(store_.points.size());
        at.room = static_cast<std::uint32_t>(made.points);
        at.texts = static_cast<std::uint32_t>(store_.texts.size());
        at.textcount = static_cast<std::uint32_t>(made.texts);
        store_.items.resize(store_.items.size() + made.items);
        store_.points.resize(store_.points.size() + made.points);
        store_.texts.resize(store_.texts.size() + made.texts);
    }
    itemsadded_ += made.items;
    const Store& from = *made.store;
    for (std::size_t k = 0; k < made.items; ++k) {
        Shownitem s = from.items[made.item + k];
        s.first = static_cast<std::uint32_t>(at.points + (s.first - made.point));
        if (s.kind == DisplayItem::Kind::Text) s.text = static_cast<std::uint32_t>(at.texts + (s.text - made.text));
        store_.items[r.first + k] = s;
    }
    std::copy_n(from.points.begin() + static_cast<std::ptrdiff_t>(made.point), made.points,
                store_.points.begin() + at.points);
    std::copy_n(from.texts.begin() + static_cast<std::ptrdiff_t>(made.text), made.texts,
                store_.texts.begin() + at.texts);
    return true;
}

void ShownEntities::letgo(Shownitems& out) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        r.count = 0;
        r.first = 0;
        r.steady = {1, 0};
        places_[i] = {};
    }
    const bool large = heldby(store_) + heldby(once_) > (std::int64_t{8} << 20);
    store_ = {};
    once_ = {};
    out.index_ = {};
    scratchmemory_.reset();
    for (Part& part : parts_) {
        part.entities = {};
        part.firsts = {};
    }
    serial_.entities = {};
    onces_ = {};
    scratch_ = 0;
    waste_ = 0;
    // Made again next: the heap hands back what it kept of them first.
    if (large) ::malloc_trim(0);
}

// What the records, their boxes and the grid take, apart from the items.
std::int64_t ShownEntities::bookkeeping() const {
    std::size_t cells = 0;
    for (const auto& c : cells_) cells += c.capacity();
    const std::size_t bytes = records_.capacity() * sizeof(Record) + who_.capacity() * sizeof(Who) +
                              places_.capacity() * sizeof(Place) + boxes_.capacity() * sizeof(Box) +
                              stamps_.capacity() * sizeof(std::uint32_t) +
                              byhandle_.bucket_count() * sizeof(void*) +
                              byhandle_.size() * (sizeof(void*) + 2 * sizeof(std::uint64_t)) +
                              cells_.capacity() * sizeof(cells_[0]) + (cells + overflow_.capacity()) * 4;
    return static_cast<std::int64_t>(bytes);
}

// The store laid out anew in drawing order, without the places of items
// made again or deleted since.
void ShownEntities::sweep(Shownitems& out) {
    Store swept;
    // Its arrays taken once at their size: each move to larger maps fresh
    // memory and faults it in.
    std::size_t items = 0, points = 0, texts = 0;
    for (std::size_t index = 0; index < records_.size(); ++index) {
        items += records_[index].count;
        points += places_[index].room;
        texts += places_[index].textcount;
    }
    // Both stores are held while it is laid out: past the budget, the
    // items are let go instead, made again as they come into view.
    const auto within = [&] {
        return heldby(store_) + heldby(once_) + bytesof(out.index_, out.index_.capacity()) + scratch_ +
                   picturebytes_ * static_cast<std::int64_t>(store_.points.capacity() + once_.points.capacity()) +
                   static_cast<std::int64_t>(scratchmemory_ ? scratchmemory_->idle() : 0) +
                   bytesof(swept.items, items) + bytesof(swept.points, points) + bytesof(swept.texts, texts) <=
               storebudget_;
    };
    if (!within() && scratchmemory_) scratchmemory_->releaseidle();
    if (!within()) {
        letgo(out);
        return;
    }
    swept.items.reserve(items);
    swept.points.reserve(points);
    swept.texts.reserve(texts);
    for (std::size_t index = 0; index < records_.size(); ++index) {
        Record& r = records_[index];
        Place& at = places_[index];
        const std::size_t first = swept.items.size(), points = swept.points.size(), texts = swept.texts.size();
        for (std::uint32_t i = 0; i < r.count; ++i) {
            Shownitem s = store_.items[r.first + i];
            s.first = static_cast<std::uint32_t>(points + (s.first - at.points));
            if (s.kind == DisplayItem::Kind::Text) {
                swept.texts.push_back(std::move(store_.texts[s.text]));
                s.text = static_cast<std::uint32_t>(swept.texts.size() - 1);
            }
            swept.items.push_back(s);
        }
        swept.points.insert(swept.points.end(), store_.points.begin() + at.points,
                            store_.points.begin() + at.points + at.room);
        r.first = static_cast<std::uint32_t>(first);
        at.points = static_cast<std::uint32_t>(points);
        at.texts = static_cast<std::uint32_t>(texts);
    }
    store_ = std::move(swept);
    waste_ = 0;
}

}  // namespace platform
