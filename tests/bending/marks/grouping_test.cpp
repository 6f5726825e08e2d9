// Grouping and combining bar lines: groups under the same header text
// (case-blind, header only in column 1) gathered at the place of their first
// group with the repeated headers cleared; lines before the first header
// stay in front; lines equal but for quantity collapse into the first with
// the sum, zero-quantity leftovers dropped unless nothing would remain; a
// copy of a line array always has a line; the digit and range helpers.
#include <gtest/gtest.h>

#include "bending/marks/grouping.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

std::vector<datafiles::Barline> withstructures(std::initializer_list<const char*> texts) {
    std::vector<datafiles::Barline> lines(1);
    int n = 0;
    for (const char* t : texts) {
        ++n;
        lines.push_back(BarlineBuilder().line(n).structure(t).qty(n).size("#5"));
    }
    return lines;
}

std::vector<int32_t> linenumbers(const std::vector<datafiles::Barline>& lines) {
    std::vector<int32_t> out;
    for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(lines[i].line);
    return out;
}

std::vector<int32_t> quantities(const std::vector<datafiles::Barline>& lines) {
    std::vector<int32_t> out;
    for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(lines[i].qty);
    return out;
}

using Grouping = testsupport::AppTest;

TEST_F(Grouping, GroupsOfOneHeaderTextAreGatheredAndReadAsOne) {
    auto lines = withstructures({"", ">WALL A", "", ">WALL B", "", ">wall a", ""});
    int32_t count = -1;
    bending::Grouptable groups;
    bending::sortlines(lines, 1, 7, count, groups);
    EXPECT_EQ(linenumbers(lines), (std::vector<int32_t>{1, 2, 3, 6, 7, 4, 5}));
    EXPECT_TRUE(lines[4].structure.isblank());  // the second >WALL A header
    EXPECT_EQ(lines[2].structure.text(), ">WALL A");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(groups[1], (std::array<int32_t, 2>{2, 5}));
    EXPECT_EQ(groups[2], (std::array<int32_t, 2>{6, 7}));
    EXPECT_EQ(groups[3], (std::array<int32_t, 2>{0, 0}));
    EXPECT_GE(groups.size(), 2001u);
}

TEST_F(Grouping, OnlyTheRangeMovesAndHeadersStartInColumnOne) {
    // Lines outside first..last are neither moved nor cleared.
    auto lines = withstructures({">A", ">B", ">A", ">B", ">A"});
    int32_t count = 0;
    bending::Grouptable groups;
    bending::sortlines(lines, 2, 4, count, groups);
    EXPECT_EQ(linenumbers(lines), (std::vector<int32_t>{1, 2, 4, 3, 5}));
    EXPECT_EQ(lines[5].structure.text(), ">A");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(groups[1], (std::array<int32_t, 2>{2, 3}));
    EXPECT_EQ(groups[2], (std::array<int32_t, 2>{4, 4}));

    // No header (a blank before ">" makes none): nothing changes.
    lines = withstructures({"", " >WALL A", "x<"});
    const auto before = lines;
    bending::sortlines(lines, 1, 3, count, groups);
    EXPECT_EQ(lines, before);
    EXPECT_EQ(count, 0);

    // "<" opens groups too; a later non-header line with an earlier
    // header's text loses that text.
    lines = withstructures({"<P", ">Q", " <p", "<p"});
    bending::sortlines(lines, 1, 4, count, groups);
    EXPECT_EQ(linenumbers(lines), (std::vector<int32_t>{1, 4, 2, 3}));
    EXPECT_TRUE(lines[2].structure.isblank());
    EXPECT_TRUE(lines[4].structure.isblank());
    EXPECT_EQ(count, 2);

    // A range beyond the array is cut to the lines it holds.
    lines = withstructures({">B", ">A", ">B"});
    bending::sortlines(lines, 0, 99, count, groups);
    EXPECT_EQ(linenumbers(lines), (std::vector<int32_t>{1, 3, 2}));
}

TEST_F(Grouping, LinesEqualButForQuantityAreCombined) {
    std::vector<datafiles::Barline> lines(1);
    const auto bar = BarlineBuilder().size("#5").taglen(480).mark("A1");
    lines.push_back(BarlineBuilder(bar).qty(4).line(1));
    lines.push_back(BarlineBuilder().size("#6").taglen(480).qty(2).line(2));
    lines.push_back(BarlineBuilder(bar).qty(5).line(3).callno(9));  // line and call number not compared
    lines.push_back(BarlineBuilder(bar).qty(7).note("OTHER").line(4));
    lines.push_back(BarlineBuilder(bar).qty(6).line(5));
    bending::combinelikelines(lines);
    EXPECT_EQ(linenumbers(lines), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(quantities(lines), (std::vector<int32_t>{15, 2, 7}));

    // A zero line takes the quantity of a later equal one; a set summing
    // to 0 goes.
    lines.assign(1, datafiles::Barline{});
    lines.push_back(BarlineBuilder(bar).qty(0).line(1));
    lines.push_back(BarlineBuilder().size("#6").qty(0).line(2));
    lines.push_back(BarlineBuilder(bar).qty(5).line(3));
    lines.push_back(BarlineBuilder().size("#7").qty(5).line(4));
    lines.push_back(BarlineBuilder().size("#8").qty(3).line(5));
    lines.push_back(BarlineBuilder().size("#7").qty(-5).line(6));
    bending::combinelikelines(lines);
    EXPECT_EQ(linenumbers(lines), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(quantities(lines), (std::vector<int32_t>{5, 3}));

    // Nothing would remain: every line stays, each with its quantity 0.
    lines.assign(1, datafiles::Barline{});
    lines.push_back(BarlineBuilder(bar).qty(5).line(1));
    lines.push_back(BarlineBuilder(bar).qty(-5).line(2));
    bending::combinelikelines(lines);
    EXPECT_EQ(quantities(lines), (std::vector<int32_t>{0, 0}));

    lines.assign(1, datafiles::Barline{});
    bending::combinelikelines(lines);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(Grouping, CopiesAlwaysHoldALine) {
    std::vector<datafiles::Barline> dest(5, BarlineBuilder().qty(9).build());
    bending::copylinearray(std::vector<datafiles::Barline>(1), dest);
    ASSERT_EQ(dest.size(), 2u);
    EXPECT_EQ(dest[1], datafiles::Barline{});
    bending::copylinearray({}, dest);
    EXPECT_EQ(dest.size(), 2u);

    auto source = withstructures({"A", "B"});
    source[0].qty = 77;  // line 0 is never copied
    bending::copylinearray(source, dest);
    ASSERT_EQ(dest.size(), 3u);
    EXPECT_EQ(dest[0], datafiles::Barline{});
    EXPECT_EQ(dest[2], source[2]);
}

TEST_F(Grouping, DigitAndRangeHelpers) {
    EXPECT_EQ(bending::stripnondigits("A1-2 b3"), "123");
    EXPECT_TRUE(bending::isalldigits("0042"));
    const std::string nuls(3, '\0');
    for (const char* t : {"", "   ", "12A", " 12", "12 ", nuls.c_str()})
        EXPECT_FALSE(bending::isalldigits(t)) << '"' << t << '"';
    EXPECT_TRUE(bending::isbetween(5, 10, 1));
    EXPECT_TRUE(bending::isbetween(10, 1, 10));
    EXPECT_FALSE(bending::isbetween(11, 1, 10));
    EXPECT_FALSE(bending::isdivisible(10, 0));
    EXPECT_TRUE(bending::isdivisible(0, 7));
    EXPECT_TRUE(bending::isdivisible(-6, 3));
    EXPECT_FALSE(bending::isdivisible(-7, 3));
}

}  // namespace
