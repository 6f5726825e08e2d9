// The "Insert Bends" button: which bend types a typed range, a pick (or
// the last bend schedule's picks) or ALL charts, the text height asked
// when none is set and the block scale from it, the messages when nothing
// is charted, and the chart's blocks read back from the saved drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/bars/bendtypecharts.h"
#include "cad/connection/cadconnection.h"
#include "app/language/text.h"
#include "app/startup/files.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

const std::string title = "Insert Bend Pictures";
const std::string sortprompt =
    "The bend types will be in the same order as the detailing list,\r\n\r\nor sorted in numeric order\r\n\r\n"
    "Do you want to sort the bend types Y/N: ";

class InsertBends : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        testsupport::openreleasedrawing(view);
        app::state().cad.calloutitems = {"", "2", "1"};
        load({datafiles::Barline{}, BarlineBuilder().qty(2).size("#5").type("2"),
              BarlineBuilder().qty(0).size("#5").type("5"), BarlineBuilder().qty(1).size("#4").type("t3"),
              BarlineBuilder().qty(1).size("#4").type("T3"), BarlineBuilder().qty(3).size("#4"),
              BarlineBuilder().qty(1).size("#6").type("17"), BarlineBuilder().qty(2).size("#6").type("7"),
              BarlineBuilder().qty(1).size("#4").type("T3")});
    }
    void TearDown() override {
        cad::caddoc().reset();
        cad::cadapp().reset();
        ShownBarlist::TearDown();
    }
    // Every entity of the drawing deleted.
    void cleardrawing() {
        for (platform::Entity* e : cad::caddoc()->drawing().modelspace()) e->Delete();
    }
    // What the chart shows, in order: the blocks inserted and the names of
    // the cells without a drawing.
    std::vector<std::string> charted() {
        std::vector<std::string> names;
        for (platform::Entity* e : cad::caddoc()->drawing().modelspace()) {
            if (e->kind == platform::EntityKind::Insert) names.push_back(e->block());
            if (e->kind == platform::EntityKind::Text) names.push_back(e->text);
        }
        return names;
    }
    // The button with the answer; the chart unsorted, one type a row.
    // between queues the questions that come before the chart's own.
    std::vector<std::string> insert(const std::string& answer, bool chartexpected = true,
                                    const std::function<void()>& between = {}) {
        cleardrawing();
        ui.expectinputbox(prompt(), title, answer);
        if (between) between();
        if (chartexpected) {
            if (app::uppercase(answer) != "ALL") ui.expectmsgbox(sortprompt, "Bent bar blocks insert", platform::vbNo);
            view.click(100, 200);
            ui.expectinputboxtitled("How Many bend types per Row?", "1");
        }
        s().cmdInsertbendtypes.userclick();
        ui.verify();
        return charted();
    }
    static std::string prompt() {
        return "\r\nNote: A bent bar will be included\r\n\r\nonly if its quantity is non-zero\r\n\r\n\r\n"
               "Enter start line, end line for \r\n\r\nbend type insertion (separate with comma)\r\n\r\n\r\n-OR-"
               "\r\n\r\n\r\nto select on the cad drawing screen, enter: P\r\n\r\n\r\n\r\n-OR-\r\n\r\n\r\n"
               "to include all built-in ZORVA 97 bend types, enter: ALL\r\n";
    }
    int alerts() const {
        int n = 0;
        for (const auto& sound : ui.sounds()) n += sound.find("chord") != std::string::npos;
        return n;
    }
    testsupport::ScriptedView view;
};

TEST_F(InsertBends, TypedRangesChartTheirBentLinesOnce) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"7", {"7"}},
        {"7-7", {"7"}},
        {" 7 , 7 ", {"7"}},
        {"9,3", {"2", "T3"}},
        {"3,4", {"T3"}},
        {"0,0", {"2", "T3", "17", "7"}},
        {"word", {"2", "T3", "17", "7"}},
        {"6,", {"2", "T3", "17", "7"}},
        {"6,99", {"17", "7", "T3"}},
    };
    for (const auto& [answer, types] : cases) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(insert(answer), types);
        EXPECT_EQ(ui.inputboxdefaults.front(), "1, 8");
        ui.inputboxdefaults.clear();
        // The screen stepped aside for the pick and is back with the grid.
        ASSERT_FALSE(view.formsatpicks.empty());
        const auto& shown = view.formsatpicks.back();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "CADfrmBarlst"), 0);
        EXPECT_TRUE(s().visible());
        EXPECT_EQ(s().activeControl(), &s().zgrid);
    }
}

TEST_F(InsertBends, NothingToChart) {
    // Cancel: only the alert. A straight or zero-quantity line: the message too.
    ui.clearshown();
    insert("", false);
    EXPECT_EQ(alerts(), 1);
    EXPECT_TRUE(ui.messages().empty());
    for (const std::string answer : {"5", "2"}) {
        SCOPED_TRACE(answer);
        ui.clearshown();
        ui.expectinputbox(prompt(), title, answer);
        ui.expectmsgbox("No Bends were Selected", "Insert Bend Types", platform::vbOK);
        s().cmdInsertbendtypes.userclick();
        ui.verify();
        EXPECT_TRUE(charted().empty());
        for (const auto& shown : ui.shown())
            if (shown.type == testsupport::ScriptedUI::Shown::Type::MsgBox) {
                EXPECT_EQ(shown.style, platform::vbOKOnly);
            }
        EXPECT_EQ(alerts(), 1);
        EXPECT_EQ(view.picks, 0);
    }
}

TEST_F(InsertBends, PreviousScheduleSelectionWithoutAPick) {
    s().pickedschedulelines = {0, 7, 0, 3};
    EXPECT_EQ(insert("p", true,
                     [&] {
                         ui.expectmsgbox("For this Insert Bends procedure, \r\n\r\n"
                                         "Do you want to use the previously picked Bend Schedule selection set?",
                                         "Use the previous Bend Schedule bar selection set?", platform::vbYes);
                     }),
              (std::vector<std::string>{"7", "T3"}));
    // The chart's corner was the only pick.
    EXPECT_EQ(view.picks, 1);
}

TEST_F(InsertBends, TextHeightAskedFirstAndTheBlockScaleFollowsIt) {
    app::state().cad.calloutitems = {"", "0", "1"};
    EXPECT_EQ(insert("7", true,
                     [&] {
                         ui.expectinputboxtitled("Drawing Settings - Text Height", "2");
                         ui.expectinputboxtitled("Drawing Settings - Text Width Scale Factor", "1");
                     }),
              (std::vector<std::string>{"7"}));
    // CAD preference line 22 blank: 4 times the text height of 2.
    double xscale = 0;
    for (platform::Entity* e : cad::caddoc()->drawing().modelspace())
        if (e->kind == platform::EntityKind::Insert) xscale = e->scale.x;
    EXPECT_NEAR(xscale, cad::bendtypechartxscale(8.0 / 48), 1e-9);

    testsupport::cadpref(22, "3");
    EXPECT_EQ(insert("6"), (std::vector<std::string>{"17"}));
    for (platform::Entity* e : cad::caddoc()->drawing().modelspace())
        if (e->kind == platform::EntityKind::Insert) xscale = e->scale.x;
    EXPECT_NEAR(xscale, cad::bendtypechartxscale(6.0 / 48), 1e-9);
}

TEST_F(InsertBends, AllChartsEveryDrawingAndTheSavedDrawingHoldsTheBlocks) {
    std::vector<std::string> names;
    app::listfiles(cad::bendtypechartfolder() + "*" + cad::drawingextension, names);
    const auto all = insert("all");
    EXPECT_EQ(all.size(), names.size() - 1);

    EXPECT_EQ(insert("7"), (std::vector<std::string>{"7"}));
    // Text height 2, CAD preference line 22 blank: the cell is a sixth of
    // its full size below the picked corner.
    cad::caddoc()->SaveAs("C:\\bends.dxf");
    const std::string script = root.host("C/inserts.py");
    std::ofstream(script) << R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(len(doc.audit().errors))
for e in doc.modelspace().query("INSERT"):
    print(e.dxf.name, round(e.dxf.insert.x, 4), round(e.dxf.insert.y, 4), len(doc.blocks.get(e.dxf.name)) > 0)
)PY";
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/bends.dxf") + "'"),
              "0\n7 100.0 196.0 True\n");
}

}  // namespace
