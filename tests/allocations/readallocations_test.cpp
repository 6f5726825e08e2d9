// Reading a drawing takes the heap a few times for the drawing, not once
// for each group it keeps as read nor for each entity of its blocks: a
// hatch's pattern, a dimension's groups and the entities of the blocks
// that picture the dimensions lie in the document's own memory, which it
// takes in large blocks. The heap's allocations are counted by this
// program's own operator new, which is why these tests stand apart from
// the others.
//
// What lies in a document's memory never outlives it: a copy of an entity
// kept as read (in its document, alone, or brought into another drawing)
// holds nothing of the memory of the document it came from, and reads
// back whole once that document is closed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <memory_resource>
#include <new>
#include <string>
#include <utility>

#include "platform/drawing/drawing.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Not inlined: the compiler would see free() meet what operator new gave.
__attribute__((noinline)) void* operator new(std::size_t bytes) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The heap's memory resource (the strings of a list on the heap) asks with
// an alignment.
__attribute__((noinline)) void* operator new(std::size_t bytes, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (bytes + a - 1) / a * a + a)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace platform;

namespace {

std::string group(int code, const std::string& value) { return std::to_string(code) + "\n" + value + "\n"; }

// A number as another program writes one, past the length a short string
// holds in place.
std::string longnumber(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.16f", 1000.0 + i / 7.0);
    return buf;
}

// count hatches, each a square with a user-defined pattern of lines
// lines of two dashes.
std::string hatches(int count, int lines) {
    std::string s = group(0, "SECTION") + group(2, "ENTITIES");
    for (int i = 0; i < count; ++i) {
        s += group(0, "HATCH") + group(100, "AcDbEntity") + group(8, "0") + group(100, "AcDbHatch");
        s += group(10, "0") + group(20, "0") + group(30, "0") + group(210, "0") + group(220, "0") + group(230, "1");
        s += group(2, "USER") + group(70, "0") + group(71, "0") + group(91, "1") + group(92, "2") + group(72, "0") +
             group(73, "1") + group(93, "4");
        for (const auto& [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
            s += group(10, std::to_string(x + 20 * i)) + group(20, std::to_string(y));
        s += group(97, "0") + group(75, "0") + group(76, "0") + group(52, "0") + group(41, "1") + group(77, "0");
        s += group(78, std::to_string(lines));
        for (int k = 0; k < lines; ++k)
            s += group(53, longnumber(k)) + group(43, longnumber(k + 1)) + group(44, longnumber(k + 2)) +
                 group(45, longnumber(k + 3)) + group(46, longnumber(k + 4)) + group(79, "2") +
                 group(49, longnumber(k + 5)) + group(49, "-" + longnumber(k + 6));
        s += group(98, "0");
    }
    return s + group(0, "ENDSEC") + group(0, "EOF");
}

// count aligned dimensions, each with the block of its picture: perblock
// lines and points.
std::string dimensions(int count, int perblock) {
    std::string s = group(0, "SECTION") + group(2, "BLOCKS");
    for (int i = 0; i < count; ++i) {
        s += group(0, "BLOCK") + group(8, "0") + group(2, "*D" + std::to_string(i)) + group(70, "1") +
             group(10, "0") + group(20, "0") + group(30, "0") + group(3, "*D" + std::to_string(i));
        for (int k = 0; k < perblock; ++k) {
            if (k % 2 == 0)
                s += group(0, "LINE") + group(8, "0") + group(10, longnumber(k)) + group(20, longnumber(i)) +
                     group(30, "0") + group(11, longnumber(k + 1)) + group(21, longnumber(i)) + group(31, "0");
            else
                s += group(0, "POINT") + group(8, "0") + group(10, longnumber(k)) + group(20, longnumber(i)) +
                     group(30, "0");
        }
        s += group(0, "ENDBLK") + group(8, "0");
    }
    s += group(0, "ENDSEC") + group(0, "SECTION") + group(2, "ENTITIES");
    for (int i = 0; i < count; ++i)
        s += group(0, "DIMENSION") + group(100, "AcDbEntity") + group(8, "0") + group(100, "AcDbDimension") +
             group(2, "*D" + std::to_string(i)) + group(10, longnumber(i)) + group(20, "0") + group(30, "0") +
             group(11, longnumber(i + 1)) + group(21, "5") + group(31, "0") + group(70, "33") +
             group(3, "Standard") + group(100, "AcDbAlignedDimension") + group(13, "0") + group(23, "0") +
             group(33, "0") + group(14, "10") + group(24, "0") + group(34, "0");
    return s + group(0, "ENDSEC") + group(0, "EOF");
}

struct Read {
    long allocations = 0;
    std::unique_ptr<Document> doc;
};

Read counted(const std::string& text) {
    Read r;
    const long before = allocations.load();
    r.doc = readdxf(text, "COUNTED.DXF");
    r.allocations = allocations.load() - before;
    return r;
}

}  // namespace

// Many more groups kept for each entity, or many more entities in each
// block, take (next to) no more allocations: less than one for each
// entity. Kept on the heap they took one for each group whose value is
// longer than a short string holds, and the block's entities one each.
TEST(ReadAllocations, KeptGroupsAndBlockEntitiesTakeNoAllocationEach) {
    constexpr int count = 400;
    struct Case {
        const char* what;
        std::string few, many;
        std::size_t entities;
    };
    const Case cases[] = {
        {"hatches of 4 and of 64 pattern lines", hatches(count, 4), hatches(count, 64), count},
        {"dimensions of blocks of 4 and of 40 entities", dimensions(count, 4), dimensions(count, 40), count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Read few = counted(c.few);
        const Read many = counted(c.many);
        ASSERT_EQ(few.doc->entitycount(), c.entities);
        ASSERT_EQ(many.doc->entitycount(), c.entities);
        std::printf("%s: %ld and %ld allocations for %d entities\n", c.what, few.allocations, many.allocations,
                    count);
        EXPECT_LT(many.allocations - few.allocations, count);
    }
    // What was read is all there: each hatch's groups, each block's entities.
    const Read h = counted(hatches(2, 64));
    const Entity* hatch = h.doc->drawingorder().front();
    EXPECT_EQ(hatch->EntityType(), "HATCH");
    EXPECT_EQ(hatch->raw().size(), 34u + 64 * 8);
    EXPECT_EQ(hatch->raw().back().code, 98);
    const Read d = counted(dimensions(2, 40));
    ASSERT_NE(d.doc->block("*D1"), nullptr);
    EXPECT_EQ(d.doc->block("*D1")->entities.size(), 40u);
    EXPECT_EQ(d.doc->block("*D1")->entities.back()->kind, EntityKind::Point);
}

// Copies of entities kept as read, and of a block's entities, hold nothing
// of their document's memory: made alone, in the same document, or
// brought into another; and one moved into another document's place is
// taken into that document's memory. Each reads back whole once the
// document it came from is closed.
TEST(ReadAllocations, CopiesHoldNothingOfTheirDocumentsMemory) {
    auto source = readdxf(hatches(3, 16), "SOURCE.DXF");
    auto dims = readdxf(dimensions(3, 6), "DIMS.DXF");
    Entity* hatch = source->drawingorder()[1];
    Entity* line = dims->block("*D2")->entities.front().get();
    const Keptgroups want = hatch->raw();
    auto outside = [](const Entity& e, const std::pmr::memory_resource* memory) {
        if (e.raw().get_allocator().resource() == memory) return false;
        for (const Group& g : e.raw())
            if (g.value.get_allocator().resource() == memory) return false;
        return true;
    };
    EXPECT_FALSE(outside(*hatch, &source->memory())) << "read in the document's memory";
    EXPECT_EQ(line->vertices.get_allocator().resource(), &dims->memory());

    Entity copy = *hatch;
    auto alone = std::make_unique<Entity>(*line);
    Entity* same = hatch->Copy();
    Document other;
    Entity* brought = other.adopt(std::make_unique<Entity>(*hatch));
    // Built in the source's memory and moved into the other's place.
    Entity moved(&source->memory());
    moved.raw() = hatch->raw();
    ASSERT_EQ(moved.raw().get_allocator().resource(), &source->memory());
    Entity* taken = other.adopt(std::move(moved));
    BlockRecord& b = other.addblock("B");
    Entity built(&dims->memory());
    built.raw() = hatch->raw();
    Entity* inblock = other.addtoblock(b, std::move(built));
    for (const Entity* e : {&copy, brought, taken, inblock}) EXPECT_TRUE(outside(*e, &source->memory()));
    EXPECT_TRUE(outside(*inblock, &dims->memory()));
    EXPECT_EQ(taken->raw().get_allocator().resource(), &other.memory());
    EXPECT_EQ(inblock->raw().get_allocator().resource(), &other.memory());
    EXPECT_NE(alone->vertices.get_allocator().resource(), &dims->memory());
    EXPECT_EQ(same->raw().size(), want.size());

    source.reset();
    dims.reset();
    for (const Entity* e : {&copy, brought, taken, inblock}) {
        ASSERT_EQ(e->raw().size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(e->raw()[i].code, want[i].code);
            EXPECT_EQ(e->raw()[i].value, want[i].value);
        }
    }
    EXPECT_EQ(alone->kind, EntityKind::Line);
    copy.raw().emplace_back(98, "1");
    EXPECT_EQ(copy.raw().back().value, "1");
}
