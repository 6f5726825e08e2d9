// What the callout command decides before drawing: the call numbers a
// range gets (split at function-code lines, never past the last number),
// the format recorded and put back, and the lap schedule of a bend
// schedule chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/printedlengths.h"
#include "cad/callouts/choices/calloutcommand.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/sidefiles/drawnitems.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"

namespace {

using datafiles::Barline;

// The tests call the command's deciding functions directly on bar lists built here and look at the
// returned numbers, tables and records. No callout is drawn.
class CalloutCommand : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }
    // n #5 lines; the given call numbers from line 1, the rest 0.
    static std::vector<Barline> list(int n, std::vector<int16_t> callnos = {}) {
        // Bar lines count from 1, so entry 0 is an unused extra and n lines need n + 1 entries.
        std::vector<Barline> v(static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) {
            v[static_cast<std::size_t>(i)] = testsupport::BarlineBuilder().qty(1).size("#5").taglen(480);
            if (static_cast<std::size_t>(i) <= callnos.size())
                v[static_cast<std::size_t>(i)].callno = callnos[static_cast<std::size_t>(i - 1)];
        }
        return v;
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(CalloutCommand, CallNumbersOfARange) {
    struct Case {
        const char* name;
        std::vector<int16_t> callnos;  // lines 1 on
        std::vector<int> functionlines;
        int first, last;
        // Wider than the int16_t callno of a bar line, which could not hold 32768.
        std::vector<int32_t> want;  // empty: refused
    } cases[] = {
        // The numbers handed out for lines 6, 7 and 9 to 12 go to no line.
        {"split at a function-code line", {20}, {8}, 5, 12, {21, 21, 21, 24, 24, 24, 24, 24}},
        {"a numbered first line", {3, 0, 9, 0}, {}, 3, 4, {9, 9}},
        {"numbered lines keep theirs", {3, 7, 7}, {}, 2, 3, {7, 7}},
        {"beyond the list", {}, {}, 3, 9, {1, 1, 1, 1}},
        {"the last number", {cad::lastcallno - 1}, {}, 2, 3, {cad::lastcallno, cad::lastcallno}},
        // Line 3, a function-code line, keeps a number of its own: 32768.
        {"past the last number", {cad::lastcallno - 1}, {3}, 2, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = list(c.name == std::string("beyond the list") ? 6 : 12, c.callnos);
        for (int f : c.functionlines) lines[static_cast<std::size_t>(f)].code = "LINE";
        if (c.want.empty()) ui.expectmsgbox("No more call numbers: these lines would need call numbers beyond 32767.",
                                            "Call numbers", platform::vbOK);
        // The 99 shows that old contents go even when the numbers are refused.
        std::vector<int32_t> numbers{99};
        EXPECT_EQ(cad::newcallnumbers(lines, c.first, c.last, numbers), !c.want.empty());
        EXPECT_EQ(numbers, c.want);
        ui.verify();
    }
}

TEST_F(CalloutCommand, FormatRecordedAndPutBack) {
    auto lines = list(4, {2, 2, 5, 9});
    auto& items = app::state().cad.drawnitems;
    items.assign(7, cad::packdrawnitem(cad::Drawnitemrecord{}));
    cad::Drawnitemrecord two;
    two.drawnformat = 2;
    cad::setdrawnitem(2, two);
    // Call number 9 has no record: the table stays as long as it is.
    const auto saved = cad::recordcalloutformat(lines, 1, 4, 6);
    EXPECT_EQ(items.size(), 7u);
    EXPECT_EQ(cad::drawnitem(2).drawnformat, 6);
    EXPECT_EQ(cad::drawnitem(5).drawnformat, 6);
    cad::restorecalloutformats(saved);
    EXPECT_EQ(cad::drawnitem(2).drawnformat, 2);
    EXPECT_EQ(cad::drawnitem(5).drawnformat, 0);
}

TEST_F(CalloutCommand, LapScheduleOfTheWholeList) {
    auto lines = list(6);
    // Duplicates and an empty size, out of order. The schedule lists a size once, by bar size and
    // not as text, where #11 would come before #4.
    const char* sizes[] = {"#8", "#4", "#8", "", "#11", "#4"};
    for (int i = 0; i < 6; ++i) lines[static_cast<std::size_t>(i + 1)].szgr = sizes[i];
    // A different lap in each row of the table, so picking the wrong row would show.
    for (int r = 1; r <= 21; ++r) app::state().datafiles.stocklaptable[r][2] = 96 + r;
    std::vector<std::array<std::string, 2>> table;
    ASSERT_TRUE(cad::lapscheduletable(lines, table));
    // Two rows come before the bars, the second of them blank, then one for each of the three
    // sizes.
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[1], (std::array<std::string, 2>{"", ""}));
    std::vector<std::string> bars;
    for (std::size_t r = 2; r < table.size(); ++r) bars.push_back(table[r][0]);
    EXPECT_EQ(bars, (std::vector<std::string>{"#4", "#8", "#11"}));
    int32_t lap = 0, stock = 0;
    app::linestocklap(lines[2], lap, stock);
    EXPECT_EQ(table[2][1], app::trimnulls(app::lengthtoprinttext(lap)));

    // No rebar: no schedule.
    for (std::size_t i = 1; i < lines.size(); ++i) lines[i].szgr = "";
    EXPECT_FALSE(cad::lapscheduletable(lines, table));
    EXPECT_TRUE(table.empty());
}

// Yes or no in preference 126, in either case, settles it without a question. Anything else asks,
// and only Yes gives a schedule: Cancel counts as No.
TEST_F(CalloutCommand, LapScheduleOffer) {
    const std::string question =
        "Would you like to include a Lap Schedule?\r\n\r\nLap Schedule values will be the same as your currently "
        "active lap settings.\r\n\r\nPlease review the laps for validity after the Lap Schedule is drawn.\r\n\r\n";
    struct Case {
        const char* setting;
        int answer;  // 0: not asked
        bool want;
    } cases[] = {{"N", 0, false}, {"no", 0, false}, {"Y", 0, true}, {"y", 0, true},
                 {"", platform::vbYes, true}, {"", platform::vbNo, false}, {"A", platform::vbCancel, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + std::to_string(c.answer));
        testsupport::cadpref(126, c.setting);
        if (c.answer != 0) ui.expectmsgbox(question, "Lap Schedule", c.answer);
        EXPECT_EQ(cad::lapscheduleoffered(), c.want);
        ui.verify();
    }
}

}  // namespace
