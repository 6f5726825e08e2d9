// The tie layout of a grade beam's span: positions and group counts, the
// support tie a beam of several spans gets, and the tie and cap bend types.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "functioncodes/members/gradebeamties.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using Inputs = std::map<int, int32_t>;

// One span 10' clear, no supports, no end clearance.
Barline beamline(const Inputs& inputs) {
    testsupport::BarlineBuilder builder;
    builder.code("BEAM").qty(1).size("5").dfinput(4, 480);
    for (const auto& [k, v] : inputs) builder.dfinput(k, v);
    return builder;
}

struct Layout {
    std::vector<double> positions;
    functioncodes::Beamtiegroups groups{};
};

Layout layout(Barline& line, int32_t z = 1, int32_t n = 1) {
    Layout out;
    std::vector<double> positions(1);
    int32_t count = -1;
    functioncodes::gradebeamgeometry(0, z, n, line, count, out.groups, positions);
    out.positions.assign(positions.begin() + 1, positions.begin() + 1 + count);
    return out;
}

class GradeBeamTies : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
    }
};

TEST_F(GradeBeamTies, EndGroupsFromTheSpanEnds) {
    // 2 at 3", 4 at 6", the rest at 12"; the right end takes the left's.
    Barline line = beamline({{20, 2}, {21, 12}, {22, 4}, {23, 24}, {24, 48}});
    const Layout l = layout(line);
    ASSERT_GE(l.positions.size(), 8u);
    EXPECT_EQ(std::vector<double>(l.positions.begin(), l.positions.begin() + 2), (std::vector<double>{6, 18}));
    EXPECT_EQ(std::vector<double>(l.positions.begin() + 2, l.positions.begin() + 4), (std::vector<double>{474, 462}));
    EXPECT_EQ(std::vector<double>(l.positions.begin() + 4, l.positions.begin() + 8),
              (std::vector<double>{42, 66, 90, 114}));
    // Between 114 and 366 the rest at 12": 162 to 354.
    EXPECT_EQ(l.groups, (functioncodes::Beamtiegroups{0, 0, 2, 4, 5, 4, 2, 0}));
    EXPECT_EQ(l.positions.size(), 17u);
    EXPECT_EQ(l.positions.back(), 354);
}

TEST_F(GradeBeamTies, AMissingOuterGroupStillHasItsEndTie) {
    struct Case {
        const char* what;
        Inputs inputs;
        std::vector<double> first;  // the left end's positions
        std::array<int32_t, 3> groups;  // 2, 3 and 4
    } cases[] = {
        {"from the next group", {{22, 4}, {23, 24}, {24, 48}}, {12}, {0, 4, 6}},
        {"from the remaining ties", {{24, 48}}, {24}, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Barline line = beamline(c.inputs);
        const Layout l = layout(line);
        ASSERT_FALSE(l.positions.empty());
        EXPECT_EQ(l.positions.front(), c.first.front());
        EXPECT_EQ((std::array<int32_t, 3>{l.groups[2], l.groups[3], l.groups[4]}), c.groups);
    }
    // The next group lays out three after the end tie: 36, 60, 84.
    Barline line = beamline({{22, 4}, {23, 24}, {24, 48}});
    const Layout l = layout(line);
    ASSERT_GE(l.positions.size(), 5u);
    EXPECT_EQ(std::vector<double>(l.positions.begin() + 2, l.positions.begin() + 5), (std::vector<double>{36, 60, 84}));
}

TEST_F(GradeBeamTies, ABeamOfSpansGetsATieOverEachLeftSupport) {
    Barline line = beamline({{20, 2}, {21, 12}, {22, 4}, {23, 24}, {24, 48}});
    const Layout l = layout(line, 1, 2);
    EXPECT_EQ(line.dfinputs[42], 1);
    EXPECT_EQ(l.groups[1], 1);
    EXPECT_EQ(l.positions.front(), 6);  // no position for the support tie itself
}

TEST_F(GradeBeamTies, RightSpacingsAtTheRemainingSpacingJoinTheRemainingGroup) {
    struct Case {
        const char* what;
        Inputs right;
        std::array<int32_t, 3> groups;  // 4, 5 and 6
    } cases[] = {
        {"both at 12\"", {{28, 2}, {29, 48}, {40, 3}, {41, 48}}, {8, 0, 0}},
        {"one at 12\", one 0", {{28, 2}, {29, 48}, {40, 3}, {41, 0}}, {11, 0, 0}},
        {"both 0", {{28, 2}, {29, 0}, {40, 3}, {41, 0}}, {7, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs inputs{{20, 2}, {21, 12}, {22, 4}, {23, 24}, {24, 48}};
        inputs.insert(c.right.begin(), c.right.end());
        Barline line = beamline(inputs);
        const Layout l = layout(line);
        EXPECT_EQ((std::array<int32_t, 3>{l.groups[4], l.groups[5], l.groups[6]}), c.groups);
    }
}

TEST_F(GradeBeamTies, TieAndCapTypes) {
    struct Case {
        int32_t tie, stirrup, cap;
        const char* type;
        const char* captype;
    } cases[] = {
        {4, 0, 1, "T4", "T5"}, {2, 0, 2, "", "T9"},  {10, 0, 3, "T10", "2"}, {1, 0, 4, "T1", "1"},
        {4, 3, 5, "S3", "T17"}, {0, 3, 6, "S3", ""}, {9, 10, 0, "", ""},
    };
    for (const Case& c : cases) {
        const Barline line = beamline({{47, c.tie}, {48, c.stirrup}, {46, c.cap}});
        EXPECT_EQ(functioncodes::beamtietypeb(line), c.type) << c.tie << " " << c.stirrup;
        EXPECT_EQ(functioncodes::beamcaptypeb(line), c.captype) << c.cap;
    }
}

}  // namespace
