// Lines copied in reverse order: plain lines are reversed, and each
// function line stays at the head of the lines it generated.
#include "functioncodes/engine/linereversal.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Lines named by their mark, each with its function-group number.
std::string reversed(const std::vector<std::pair<const char*, int16_t>>& named) {
    std::vector<datafiles::Barline> lines(named.size() + 1);
    for (std::size_t i = 0; i < named.size(); ++i) {
        lines[i + 1].mark = named[i].first;
        lines[i + 1].functiongroup = named[i].second;
    }
    functioncodes::reverselinekeepgroups(lines);
    std::string order;
    for (std::size_t i = 1; i < lines.size(); ++i) order += (i > 1 ? " " : "") + lines[i].mark.text();
    return order;
}

TEST(LineReversalKeepingGroups, Orders) {
    EXPECT_EQ(reversed({{"A", 0}, {"F1", 3}, {"g1", 3}, {"g2", 3}, {"B", 0}}), "B F1 g2 g1 A");
    EXPECT_EQ(reversed({{"A", 0}, {"B", 0}, {"C", 0}}), "C B A");
    EXPECT_EQ(reversed({{"A", 0}, {"F", 5}, {"B", 0}}), "B F A");  // a group of one line
    EXPECT_EQ(reversed({{"F1", 1}, {"a", 1}, {"F2", 2}, {"b", 2}}), "F2 b F1 a");
    // A group whose lines are apart: the lines between move down one place.
    EXPECT_EQ(reversed({{"F", 1}, {"x", 0}, {"g", 1}, {"y", 0}}), "y F g x");
    EXPECT_EQ(reversed({{"F", 1}}), "F");
    EXPECT_EQ(reversed({}), "");
}

}  // namespace
