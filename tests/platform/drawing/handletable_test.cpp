// The drawing's handle table: a long editing session beside a large drawing
// gives out handles past the table's size, which wrap onto the old
// entities' run of slots; adds and deletes there must stay as cheap as
// before, and every handle must still be found after the table turns to
// scattered homes.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/drawing/handletable.h"
#include "support/processcounters.h"

namespace {

TEST(HandleTable, AddsAndDeletesPastTheTablesSizeStayCheapAndFound) {
    platform::HandleTable<std::uint64_t> table;
    constexpr std::uint64_t kept = 100000;
    for (std::uint64_t h = 1; h <= kept; ++h) ASSERT_TRUE(table.insert(h, h * 3));
    // 400,000 handles added and deleted one by one: four times the table's
    // 262,144 slots, so the handles wrap onto the kept run more than once.
    const double start = testsupport::threadseconds();
    std::uint64_t next = kept + 1;
    for (int i = 0; i < 400000; ++i, ++next) {
        ASSERT_TRUE(table.insert(next, next));
        if (i % 1000 == 0) {
            ASSERT_NE(table.find(next), nullptr);
        }
        table.erase(next);
    }
    // Walking the kept run on each add took minutes of processor time;
    // scattered, a fraction of a second even in a sanitizer build.
    EXPECT_LT(testsupport::threadseconds() - start, 20.0);
    EXPECT_EQ(table.size(), kept);
    for (std::uint64_t h = 1; h <= kept; ++h) {
        const std::uint64_t* v = table.find(h);
        ASSERT_NE(v, nullptr) << h;
        EXPECT_EQ(*v, h * 3);
    }
    EXPECT_EQ(table.find(kept + 1), nullptr);
    EXPECT_FALSE(table.insert(5, 0));
    table.erase(5);
    EXPECT_EQ(table.find(5), nullptr);
    EXPECT_EQ(table.size(), kept - 1);
}

}  // namespace
