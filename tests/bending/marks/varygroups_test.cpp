// VARY and function groups: a run of lines gets one number from 1 to
// 1,000,000 drawn from the (fixable) random source, never one that another
// group of the list already carries; clearing sets 0 without drawing; a
// group is intact only as one unbroken run; the highest function group, and
// new function group numbers that never pass the 16-bit field or repeat
// one in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "bending/marks/varygroups.h"
#include "support/apptest.h"

namespace {

std::vector<datafiles::Barline> withgroups(std::initializer_list<int32_t> groups) {
    std::vector<datafiles::Barline> lines(1);
    for (int32_t g : groups) {
        lines.emplace_back();
        lines.back().varygroup = g;
    }
    return lines;
}

std::vector<int32_t> groupsof(const std::vector<datafiles::Barline>& lines) {
    std::vector<int32_t> out;
    for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(lines[i].varygroup);
    return out;
}

class VaryGroups : public testsupport::AppTest {
protected:
    std::deque<double> draws;
    int drawn = 0;
    void SetUp() override {
        AppTest::SetUp();
        bending::setvaryrandomsource([this] {
            ++drawn;
            const double r = draws.front();
            draws.pop_front();
            return r;
        });
    }
    void TearDown() override {
        bending::setvaryrandomsource({});
        AppTest::TearDown();
    }
};

TEST_F(VaryGroups, RunGetsOneNewNumberNeverOneInUse) {
    auto lines = withgroups({0, 7, 7, 0, 0, 0});
    // 0.0000065 gives 7 (in use by lines 2 and 3), so it draws again: 0.5 gives 500001.
    draws = {0.0000065, 0.5};
    bending::setvarygroup(lines, 4, 6, false);
    EXPECT_EQ(groupsof(lines), (std::vector<int32_t>{0, 7, 7, 500001, 500001, 500001}));
    EXPECT_EQ(drawn, 2);

    // A run's own old number may come again; the extremes of the draw.
    draws = {0.0000065};
    bending::setvarygroup(lines, 2, 3, false);
    EXPECT_EQ(groupsof(lines), (std::vector<int32_t>{0, 7, 7, 500001, 500001, 500001}));
    draws = {0.0, 0.9999999};
    bending::setvarygroup(lines, 1, 1, false);
    bending::setvarygroup(lines, 2, 2, false);
    EXPECT_EQ(groupsof(lines), (std::vector<int32_t>{1, 1000000, 7, 500001, 500001, 500001}));
}

TEST_F(VaryGroups, ClearingAndRangesOutsideTheList) {
    auto lines = withgroups({5, 5, 5, 5, 5, 5});
    bending::setvarygroup(lines, 3, 5, true);
    EXPECT_EQ(groupsof(lines), (std::vector<int32_t>{5, 5, 0, 0, 0, 5}));
    EXPECT_EQ(drawn, 0);
    bending::setvarygroup(lines, 5, 3, false);  // last below first: nothing
    EXPECT_EQ(drawn, 0);
    draws = {0.5};
    bending::setvarygroup(lines, 5, 9, false);  // lines beyond the list skipped
    EXPECT_EQ(groupsof(lines), (std::vector<int32_t>{5, 5, 0, 0, 500001, 500001}));
}

TEST_F(VaryGroups, GroupsIntactOnlyAsUnbrokenRuns) {
    struct Case {
        std::initializer_list<int32_t> groups;
        bool intact, any;
    } cases[] = {{{0, 7, 7, 0, 9, 9}, true, true}, {{7, 0, 7}, false, true}, {{7, 9, 7}, false, true},
                 {{0, 0, 0}, true, false},         {{}, true, false},        {{3, 3, 3}, true, true},
                 {{9, 9, 7, 7, 0, 7}, false, true}};
    for (const auto& c : cases) {
        bool any = !c.any;
        EXPECT_EQ(bending::varygroupsintact(withgroups(c.groups), any), c.intact);
        EXPECT_EQ(any, c.any);
    }
}

TEST_F(VaryGroups, HighestFunctionGroup) {
    std::vector<datafiles::Barline> lines(5);
    const int16_t groups[] = {0, 0, 3, 12, 5};
    for (int i = 1; i <= 4; ++i) lines[i].functiongroup = groups[i];
    EXPECT_EQ(bending::highestfunctiongroup(lines), 12);
    EXPECT_EQ(bending::highestfunctiongroup(std::vector<datafiles::Barline>(3)), 0);
    EXPECT_EQ(bending::highestfunctiongroup({}), 0);
}

// Lines carrying the function groups given.
std::vector<datafiles::Barline> infunctiongroups(const std::vector<int32_t>& groups) {
    std::vector<datafiles::Barline> lines(1);
    for (int32_t g : groups) {
        lines.emplace_back();
        lines.back().functiongroup = static_cast<int16_t>(g);
    }
    return lines;
}

// Every number from 1 to the last but those given.
std::vector<int32_t> everygroupbut(std::initializer_list<int32_t> free) {
    std::vector<int32_t> groups;
    for (int32_t g = 1; g <= bending::lastfunctiongroup; ++g)
        if (std::find(free.begin(), free.end(), g) == free.end()) groups.push_back(g);
    return groups;
}

TEST_F(VaryGroups, NewFunctionGroupsFitTheFieldAndNeverRepeat) {
    struct Case {
        const char* name;
        std::vector<int32_t> list;  // groups of the list's lines
        std::vector<int32_t> wanted;
        bool given;
        std::vector<int16_t> numbers;
    } cases[] = {
        {"above the highest", {0, 3, 7, -4}, {1, 2, 5}, true, {8, 9, 12}},
        {"an empty list", {}, {2}, true, {2}},
        {"nothing wanted", {5}, {}, true, {}},
        {"up to the last", {32760}, {1, 7}, true, {32761, 32767}},
        // Those past the last take the lowest numbers free, never one
        // given above the highest.
        {"past the last", {2, 32760, 1, 4}, {1, 5, 8, 9, 2}, true, {32761, 32765, 3, 5, 32762}},
        {"wrapping far past it", {32000}, {32767, 1}, true, {1, 32001}},
        {"the same number twice, or none above", {10}, {3, 3, 0, -2}, true, {13, 1, 2, 3}},
        {"a list using every low number", everygroupbut({32766, 32767}), {1, 2}, true, {32766, 32767}},
        {"the last free numbers", everygroupbut({9, 32767}), {5, 1}, true, {9, 32767}},
        {"too few free", everygroupbut({9, 32767}), {1, 2, 3}, false, {}},
        {"a full list", everygroupbut({}), {1}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> numbers{99};
        EXPECT_EQ(bending::newfunctiongroups(infunctiongroups(c.list), c.wanted, numbers), c.given);
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(VaryGroups, NoFunctionGroupsLeftSaysHowMany) {
    ui.expectmsgbox("No more function group numbers: this release already uses every number up to 32767.",
                    "Function groups", platform::vbOK);
    bending::nofunctiongroupsleft(infunctiongroups(everygroupbut({})), 1);
    ui.expectmsgbox("No more function group numbers: these lines need 3 new function groups, and only 1 number "
                    "up to 32767 is free.",
                    "Function groups", platform::vbOK);
    bending::nofunctiongroupsleft(infunctiongroups(everygroupbut({40})), 3);
    ui.expectmsgbox("No more function group numbers: these lines need 4 new function groups, and only 2 numbers "
                    "up to 32767 are free.",
                    "Function groups", platform::vbOK);
    bending::nofunctiongroupsleft(infunctiongroups(everygroupbut({40, 32767})), 4);
}

}  // namespace
