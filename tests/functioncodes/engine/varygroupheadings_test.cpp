// The heading of a group of varying bars in the bar list printouts.
#include "functioncodes/engine/varygroupheadings.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

// Size has a default because only the line that must break a run by its size needs another one.
datafiles::Barline bar(int32_t group, const char* mark, const char* size = "#5") {
    return BarlineBuilder().qty(1).size(size).mark(mark).varygroup(group);
}

// Slot 0 is the blank element of a 1-based array and must not start a group. Group 0 on slot 4
// means the line belongs to none.
TEST(VaryGroupHeadings, WhereAGroupStartsAndWhatHeadsIt) {
    const std::vector<datafiles::Barline> lines = {
        {},           bar(7, "405-01"), bar(7, "405-02"), bar(7, "405-03", "#6"), bar(0, "X"),
        bar(8, "405"), bar(9, ""),      bar(9, "B2"),     bar(4, "L1"),          bar(4, "L2")};
    // Slot 3 is false although its size differs: a start depends on the group number alone, while
    // the heading text also ends its run at a change of size.
    const bool starts[] = {false, true, false, false, false, true, true, false, true, false};
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(functioncodes::startsvarygroup(lines, i), starts[i]) << i;
    EXPECT_EQ(functioncodes::varygrouptext(lines, 1), "VARY GROUP 405-01 TO 405-02");  // the size changes
    // A group of one line names its single mark twice.
    EXPECT_EQ(functioncodes::varygrouptext(lines, 5), "VARY GROUP 405 TO 405");
    // The blank mark on the first line decides the wording, even though the next line of the group
    // has the mark B2.
    EXPECT_EQ(functioncodes::varygrouptext(lines, 6), "VARY GROUP FOLLOWS");
    EXPECT_EQ(functioncodes::varygrouptext(lines, 8), "VARY GROUP L1 TO L2");  // ends with the array
}

// The run starts after an ungrouped line and must stop before the ungrouped A2 that follows it.
TEST(VaryGroupHeadings, AGroupOfFiveMarks) {
    std::vector<datafiles::Barline> lines = {{}, bar(0, "A1")};
    for (const char* mark : {"405-01", "405-02", "405-03", "405-04", "405-05"}) lines.push_back(bar(405, mark));
    lines.push_back(bar(0, "A2"));
    EXPECT_TRUE(functioncodes::startsvarygroup(lines, 2));
    EXPECT_EQ(functioncodes::varygrouptext(lines, 2), "VARY GROUP 405-01 TO 405-05");
}

}  // namespace
