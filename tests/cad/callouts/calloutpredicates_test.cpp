// The questions asked of a call number's lines: its first and last line,
// whether its callout is on the drawing and marking it so (the whole span,
// lines of other numbers between included), and the block of a row of a
// large boxed documentation schedule.
#include <gtest/gtest.h>

#include <vector>

#include "app/state/calloutstate.h"
#include "app/state/state.h"
#include "cad/callouts/commands/calloutedits.h"
#include "support/apptest.h"

namespace {

using datafiles::Barline;

class CalloutPredicates : public testsupport::AppTest {};

TEST_F(CalloutPredicates, SpanOfACallNumber) {
    std::vector<Barline> lines(11);
    for (int i : {3, 7, 9}) lines[static_cast<std::size_t>(i)].callno = 5;
    for (int i : {4, 5, 6, 8}) lines[static_cast<std::size_t>(i)].callno = 2;
    int32_t first = 0, last = 0;
    cad::Lastorfirstlineofcallout(lines, 5, true, first);
    cad::Lastorfirstlineofcallout(lines, 5, false, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 9);
    cad::Lastorfirstlineofcallout(lines, 6, true, first);
    EXPECT_EQ(first, 0);

    EXPECT_FALSE(cad::Iscalloutondrawing(lines, 5));
    cad::showthiscalltobeondrawing(lines, 5);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].calloutondrawing != 0, i >= 3 && i <= 9) << i;
    EXPECT_TRUE(cad::Iscalloutondrawing(lines, 5));
    // Call number 2 lies inside that span.
    EXPECT_TRUE(cad::Iscalloutondrawing(lines, 2));

    // Call number 0 is never on the drawing and marks nothing, even with a
    // line of number 0 marked.
    lines[1].calloutondrawing = -1;
    EXPECT_FALSE(cad::Iscalloutondrawing(lines, 0));
    std::vector<Barline> before = lines;
    cad::showthiscalltobeondrawing(lines, 0);
    cad::showthiscalltobeondrawing(lines, 6);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].calloutondrawing, before[i].calloutondrawing);
}

TEST_F(CalloutPredicates, ScheduleBlocks) {
    auto& c = app::state().cad;
    app::calloutstate().schedulerowsmax = 20;
    c.calloutdrawboxes = true;
    c.calloutdoconly = true;
    c.calloutheading = "";
    struct Case {
        int32_t row, block;
    } const cases[] = {{1, 0}, {21, 0}, {22, 1}, {41, 1}, {42, 2}, {62, 3}};
    for (const auto& k : cases) EXPECT_EQ(cad::inserttextcalloutschedbreaknumber(k.row), k.block) << k.row;
    EXPECT_EQ(c.calloutheading, ".");

    c.calloutheading = "BAR LIST";
    EXPECT_EQ(cad::inserttextcalloutschedbreaknumber(42), 2);
    EXPECT_EQ(c.calloutheading, "BAR LIST");

    // No split: four rows, no boxes, or a true callout. The heading stays.
    c.calloutheading = "";
    app::calloutstate().schedulerowsmax = 4;
    EXPECT_EQ(cad::inserttextcalloutschedbreaknumber(22), 0);
    EXPECT_EQ(cad::inserttextcalloutschedbreaknumber(500), 0);
    app::calloutstate().schedulerowsmax = 20;
    c.calloutdrawboxes = false;
    EXPECT_EQ(cad::inserttextcalloutschedbreaknumber(42), 0);
    c.calloutdrawboxes = true;
    c.calloutdoconly = false;
    EXPECT_EQ(cad::inserttextcalloutschedbreaknumber(42), 0);
    EXPECT_EQ(c.calloutheading, "");
}

TEST_F(CalloutPredicates, RunNumbersOfRangeLines) {
    struct Case {
        const char* structure;
        int32_t rh, rn;
    } const cases[] = {
        {"HHRN57#3", 57, 57}, {"RH7RN12#3", 7, 12}, {"RN 12", 12, 12}, {"FVVVRN", 0, 0},
        {"#5", 0, 0},         {"", 0, 0},           {"VVRH3", 3, 3},   {"rn4", 0, 0},
    };
    for (const auto& k : cases) {
        Barline line;
        line.structure = k.structure;
        EXPECT_EQ(cad::runnumberrh(line), k.rh) << k.structure;
        EXPECT_EQ(cad::runnumberrn(line), k.rn) << k.structure;
    }
}

TEST_F(CalloutPredicates, QuantitiesUnderOneCallNumber) {
    // Lines 1 to 3 under call number 4, line 4 under 9.
    std::vector<Barline> lines(5);
    const int32_t qty[] = {5, 12, 130, 4000};
    for (std::size_t i = 1; i <= 4; ++i) {
        lines[i].callno = i == 4 ? 9 : 4;
        lines[i].qty = qty[i - 1];
        lines[i].req = 1;
    }
    EXPECT_TRUE(cad::allsinglequantity(lines, 2));
    EXPECT_EQ(cad::linessamestructure(lines, 1), 3);
    lines[4].req = 2;
    EXPECT_TRUE(cad::allsinglequantity(lines, 1));
    EXPECT_FALSE(cad::allsinglequantity(lines, 4));
    lines[3].req = 0;
    lines[1].req = 2;
    EXPECT_FALSE(cad::allsinglequantity(lines, 3));
    for (std::size_t i = 1; i <= 3; ++i) lines[i].qty = 0;
    EXPECT_EQ(cad::linessamestructure(lines, 2), 1);
    // No lines: the answers of an empty call.
    EXPECT_TRUE(cad::allsinglequantity({}, 1));
    EXPECT_EQ(cad::linessamestructure({}, 1), 1);
}

}  // namespace
