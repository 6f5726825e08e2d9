// A callout in the drawing follows its lines as the user edits them on
// the detailing screen: a changed quantity, a multiplied block and a
// deleted line of the callout redraw it with the new figures, its leader
// and its place kept; the total-lines box and the running weight follow every change of
// the list; CAD preference line 85 keeps the drawing window from
// regenerating after those redraws.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/language/text.h"
#include "bending/weights/weights.h"
#include "cad/callouts/choices/calloutchoices.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsetup.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/drawing/drawing.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

constexpr int keydown = 40, keydelete = 46, linecol = 9, qtycol = 15;

class CalloutFollowsLines : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        doc = &testsupport::openreleasedrawing(view);
        doc->RegisterApp("DorozAZU");
        cad::setentitytypecodes();
        // A leader after the point, no displacement.
        testsupport::cadpref(41, "Y");
        testsupport::cadpref(42, "N");
        ui.onmodal<cad::CADfrmzALinputs>([this](cad::CADfrmzALinputs& f) {
            f.txtLinenumberstart.setText(std::to_string(first));
            f.txtLinenumberend.setText(std::to_string(last));
            f.optFormat6.userclick();
            f.cmdOkay.userclick();
        });
    }
    // Lines of #5 bars with quantities 25 on (line i: 24 + i), 8-00 and up.
    static std::vector<datafiles::Barline> plain(int32_t n) {
        std::vector<datafiles::Barline> v(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(24 + i).size("#5").taglen(384 + 16 * i);
        return v;
    }
    // The callout of lines a to b typed in, placed at (100, 50), its
    // leader picked from (90, 40) to (60, 20).
    void drawcallout(int32_t a, int32_t b) {
        first = a;
        last = b;
        ui.expectmsgbox("\r\nYou can TYPE the Starting and Ending Line Numbers\r\n--OR--  You can CLICK on Start "
                        "line - CLICK on End line\r\n\r\nDo you want to CLICK the line numbers?\r\n",
                        "DorozAZU Callout Lines", platform::vbNo);
        view.click(100, 50).click(90, 40).click(60, 20).rightclick();
        s().cmdAutocadcall_Click();
        ui.verify();
    }
    // The quantity of the line typed in its grid cell; the cursor then
    // moves down off the line.
    void typeqty(int32_t i, const std::string& qty) {
        const int row = s().gridrowforline(i);
        s().zactivaterowcol(row, qtycol);
        s().zgrid.usertype(qty);
        // On a line whose callout is drawn the first Down only ends the
        // typing; the second leaves the line.
        s().zgrid.userkey(keydown);
        s().zgrid.userkey(keydown);
    }
    // Delete on the line's number, as the user deletes one line.
    void deleteline(int32_t i) {
        s().zactivaterowcol(s().gridrowforline(i), linecol);
        s().zgrid.userkey(keydelete);
    }
    std::vector<platform::Entity*> of(platform::EntityKind kind) const {
        std::vector<platform::Entity*> found;
        for (platform::Entity* e : doc->modelspace())
            if (e->kind == kind) found.push_back(e);
        return found;
    }
    // The text drawn for the line.
    std::string textof(int32_t i) {
        const std::string handle = app::trimnulls(line(i).cadentityhandle.raw());
        for (platform::Entity* e : doc->modelspace())
            if (e->handle() == handle) return e->text;
        return "(none)";
    }
    std::string weightnow() {
        std::string text;
        bending::totalweightdialog(true, s().barlist(), text, "");
        return text;
    }
    // The saved drawing through ezdxf: the audit's error count, the texts
    // and the leaders with the call numbers they are tied to.
    nlohmann::json readback(const std::string& name) {
        cad::caddoc()->SaveAs("C:\\" + name);
        const std::string script = root.host("C/read.py");
        std::ofstream(script) << R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
def link(e):
    return [t.value for t in e.get_xdata("DorozAZU")][-1] if e.has_xdata("DorozAZU") else ""
msp = doc.modelspace()
print(json.dumps({"errors": len(doc.audit().errors),
                  "texts": [e.dxf.text for e in msp.query("TEXT")],
                  "leaders": [link(e) for e in msp.query("LEADER")]}))
)PY";
        return nlohmann::json::parse(
            testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/" + name) + "'"));
    }

    testsupport::ScriptedView view;
    platform::Document* doc = nullptr;
    int32_t first = 0, last = 0;
};

TEST_F(CalloutFollowsLines, AChangedQuantityRedrawsTheCalloutWithItsLeader) {
    load(plain(12));
    drawcallout(9, 11);
    const int16_t callno = line(9).callno;
    ASSERT_GT(callno, 0);
    ASSERT_EQ(of(platform::EntityKind::Leader).size(), 1u);
    ASSERT_NE(textof(10).find("34"), std::string::npos) << textof(10);

    typeqty(10, "30");
    EXPECT_EQ(line(10).qty, 30);
    EXPECT_NE(textof(10).find("30"), std::string::npos) << textof(10);
    EXPECT_EQ(textof(10).find("34"), std::string::npos) << textof(10);
    EXPECT_EQ(of(platform::EntityKind::Text).size(), 3u);
    EXPECT_EQ(of(platform::EntityKind::Leader).size(), 1u);
    EXPECT_EQ(cad::drawnitem(callno).drawnx, 100);
    EXPECT_EQ(app::trimnulls(s().txtWtrunningtotal.text()), app::trimnulls(weightnow()));
}

TEST_F(CalloutFollowsLines, ADeletedLineRedrawsTheRestWithTheLeader) {
    load(plain(12));
    drawcallout(9, 11);
    const int16_t callno = line(9).callno;
    ui.expectmsgbox("Are you SURE", "Delete Line  11", platform::vbYes);
    deleteline(11);
    ui.verify();
    EXPECT_EQ(line(11).qty, 36);  // old line 12
    EXPECT_EQ(line(11).callno, 0);
    EXPECT_EQ(of(platform::EntityKind::Text).size(), 2u);
    EXPECT_NE(textof(10).find("34"), std::string::npos) << textof(10);
    const nlohmann::json back = readback("deleted.dxf");
    EXPECT_EQ(back["errors"], 0);
    EXPECT_EQ(back["texts"].size(), 2u);
    EXPECT_EQ(back["leaders"], nlohmann::json::array({" " + std::to_string(callno)}));
}

TEST_F(CalloutFollowsLines, AMultipliedBlockRedrawsItsCallout) {
    load(plain(12));
    drawcallout(9, 11);
    ui.expectmsgbox("Are you SURE", " Lines  9 thru 11, Multiply by 2", platform::vbYes);
    ui.expectinputboxtitled("Multiply TIMES (X field) or REQUIRED or Quantity", "Q");
    s().multiplydividelinesask(9, 11, 2, true);
    ui.verify();
    EXPECT_EQ(line(10).qty, 68);
    EXPECT_NE(textof(10).find("68"), std::string::npos) << textof(10);
    EXPECT_EQ(of(platform::EntityKind::Text).size(), 3u);
    EXPECT_EQ(of(platform::EntityKind::Leader).size(), 1u);
    EXPECT_EQ(app::trimnulls(s().txtWtrunningtotal.text()), app::trimnulls(weightnow()));
}

TEST_F(CalloutFollowsLines, TotalsFollowDeletes) {
    struct Case {
        const char* name;
        std::function<void()> remove;
        const char* count;
    } cases[] = {
        {"one line",
         [this] {
             ui.expectmsgbox("Are you SURE", "Delete Line  3", platform::vbYes);
             deleteline(3);
         },
         " 11 Lines"},
        {"a group",
         [this] {
             ui.expectmsgbox("Are you SURE", "Delete Lines  2 thru 5", platform::vbYes);
             s().deletearraylinesask(2, 5);
         },
         " 8 Lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(plain(12));
        s().cmdtotwtrefreshsub();
        const std::string before = s().txtWtrunningtotal.text();
        c.remove();
        ui.verify();
        EXPECT_EQ(s().txtWhichline.text(), c.count);
        EXPECT_NE(s().txtWtrunningtotal.text(), before);
        EXPECT_EQ(app::trimnulls(s().txtWtrunningtotal.text()), app::trimnulls(weightnow()));
    }
}

TEST_F(CalloutFollowsLines, PreferenceLine85KeepsTheWindowAsItIs) {
    for (const char* line85 : {"N", "Y"}) {
        SCOPED_TRACE(line85);
        testsupport::cadpref(85, line85);
        load(plain(12));
        for (platform::Entity* e : doc->modelspace()) e->Delete();
        drawcallout(9, 11);
        const int zooms = view.zooms;
        typeqty(10, "31");
        EXPECT_NE(textof(10).find("31"), std::string::npos) << textof(10);
        if (std::string(line85) == "Y") {
            EXPECT_EQ(view.zooms, zooms);
        } else {
            EXPECT_GT(view.zooms, zooms);
        }
    }
}

}  // namespace
