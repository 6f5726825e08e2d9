// The takeoff entry: the code chooses the path whatever its case and the
// blanks around it; each structure family is handed its arguments and a
// copy of the line of its own (never the bar-list row); a panel is taken
// off between "Please Wait . . ." and "All Done"; other codes draw nothing
// and leave dwork; the pointer is restored and no range scan left under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/units/barsizes.h"
#include "bending/weights/weights.h"
#include "cad/entities/cadentitytest.h"
#include "cad/families/familytakeoffs.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/takeoff/takeoffstate.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

class TakeoffEntry : public testsupport::CadEntityTest {
protected:
    struct Call {
        std::string routine;
        int32_t lineindex;  // -1 for the families drawn from their line alone
        int32_t callno;
        double units;
        std::string handle;
        Barline line;
    };
    void SetUp() override {
        CadEntityTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        auto e = ms().AddLightWeightPolyline({0, 0, 120, 0, 120, 60, 0, 60});
        e.setClosed(true);
        structure = cad::pickentityfrom(*e.engine(), {0, 0, 0});
        auto& f = cad::familytakeoffs();
        const auto withlist = [this](const char* name) {
            return [this, name](int32_t index, std::vector<Barline>& lines, int32_t callno, double units,
                                const cad::Pickentity& entity, Barline& line) {
                EXPECT_EQ(&lines, &barlist);
                calls.push_back({name, index, callno, units, entity.Handle(), line});
                line.qty = 999;  // what a family changes stays in its copy
            };
        };
        const auto lineonly = [this](const char* name) {
            return [this, name](int32_t callno, double units, const cad::Pickentity& entity, Barline& line) {
                events.push_back(name);
                calls.push_back({name, -1, callno, units, entity.Handle(), line});
                line.qty = 999;
            };
        };
        f.dnut = withlist("dnut");
        f.beam = withlist("beam");
        f.fpad = withlist("fpad");
        f.fcon = withlist("fcon");
        f.stif = withlist("stif");
        f.colm = lineonly("colm");
        f.drpr = lineonly("drpr");
        f.panl = lineonly("panl");
        ui.onmodal("frmZZDisplaybox", [this](platform::Form&) { events.push_back(app::state().core.displayboxtext); });
    }
    void TearDown() override {
        cad::familytakeoffs() = cad::Familytakeoffs{};
        CadEntityTest::TearDown();
    }
    // Takes off line 2 of the bar list with that code; dwork starts as
    // given.
    void takeoff(const std::string& code, std::vector<Barline> startwork = std::vector<Barline>(2),
                 const std::string& size = "5") {
        barlist.assign(4, Barline{});
        Barline& line = barlist[2];
        line = testsupport::BarlineBuilder().code("RANG");
        line.code.clear();  // NULs after a short code
        std::copy(code.begin(), code.end(), line.code.bytes.begin());
        line.szgr = size;
        line.callno = 7;
        line.dfinputs[1] = 48;
        line.dfinputs[2] = 2880;
        dwork = std::move(startwork);
        cad::fcntakeoff(*structure, 2, barlist, dwork, 123);
        EXPECT_EQ(ui.cursor(), platform::Cursor::Default);
        EXPECT_FALSE(cad::takeoffstate().rangunderway);
        EXPECT_EQ(barlist[2].qty, 0) << "the bar-list row changed";
    }

    std::shared_ptr<cad::Pickentity> structure;
    std::vector<Barline> barlist, dwork;
    std::vector<Call> calls;
    std::vector<std::string> events;
};

TEST_P(TakeoffEntry, EachFamilyReachesItsRoutineWithACopy) {
    const std::vector<std::pair<std::string, std::string>> codes{
        {"DNUT", "dnut"}, {"colm", "colm"}, {" DR", ""}, {"DRPR", "drpr"}, {"Beam", "beam"}, {"FPA", ""},
        {"FPAD", "fpad"}, {"FCON", "fcon"}, {"stif", "stif"}, {"PANL", "panl"}};
    for (const auto& [code, routine] : codes) {
        SCOPED_TRACE(code);
        calls.clear();
        takeoff(code);
        if (routine.empty()) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        const Call& c = calls[0];
        EXPECT_EQ(c.routine, routine);
        EXPECT_EQ(c.lineindex, routine == "colm" || routine == "drpr" || routine == "panl" ? -1 : 2);
        EXPECT_EQ(c.callno, 7);
        EXPECT_EQ(c.units, 4);
        EXPECT_EQ(c.handle, structure->Handle());
        EXPECT_EQ(c.line.dfinputs, barlist[2].dfinputs);
        EXPECT_EQ(dwork.size(), 2u);
    }
    // Metric jobs draw in millimetres.
    app::state().core.lengthimperial = false;
    calls.clear();
    takeoff("beam");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].units, 1);
}

TEST_P(TakeoffEntry, APanelIsTakenOffBetweenPleaseWaitAndAllDone) {
    takeoff("PANL");
    EXPECT_EQ(events, (std::vector<std::string>{"Please Wait . . .", "panl", "All Done"}));
}

TEST_P(TakeoffEntry, ARangeLineWhateverItsCase) {
    // RANG in lower case: the range takeoff runs
    // (its "Please Wait . . .") and hands back the lines of its runs.
    std::vector<Barline> given(3);
    given[1].szgr = "5";
    takeoff("rang", given);
    EXPECT_EQ(events, (std::vector<std::string>{"Please Wait . . ."}));
    ASSERT_GT(dwork.size(), 2u);
    EXPECT_FALSE(dwork[1].szgr.isblank());
    EXPECT_TRUE(calls.empty());
    // Without a drawing entity behind it, the range takeoff ends at once.
    events.clear();
    structure->Delete();
    takeoff("RANG", given);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(dwork.size(), 3u);
}

// The range lines carry the size as typed lines do, whatever form the
// line's Sz/Gr column holds it in, stored the same way, and weigh as their
// material.
TEST_P(TakeoffEntry, RangeLinesInTheSizeOfTheLine) {
    struct Case {
        char mode;
        const char *typed, *want;
    };
    for (const Case& c : {Case{'I', "#5", "#5"}, Case{'I', "5", "#5"}, Case{'I', " #6", "#6"}, Case{'S', "16", "16"},
                          Case{'S', "16mm", "16"}, Case{'H', "15", "15"}, Case{'H', "15m", "15"}}) {
        SCOPED_TRACE(std::string(1, c.mode) + " " + c.typed);
        app::state().core.currentjob.szish = std::string(1, c.mode);
        app::setunitmodes();
        app::state().core.lengthimperial = true;
        takeoff("RANG", std::vector<Barline>(2), c.typed);
        ASSERT_GT(dwork.size(), 1u);
        for (std::size_t i = 1; i < dwork.size(); ++i) {
            if (dwork[i].qty == 0) continue;
            EXPECT_EQ(dwork[i].szgr.text(), c.want) << i;
            // Stored as the column stores it: no blank in front.
            EXPECT_EQ(dwork[i].szgr.raw().rfind(c.want, 0), 0u) << i << " [" << dwork[i].szgr.raw() << "]";
            EXPECT_GT(bending::lineweight(dwork[i]), 0) << i;
        }
    }
}

// A size the material table does not hold, or none, is refused before
// anything is drawn; the takeoff hands back dwork as it was.
TEST_P(TakeoffEntry, ASizeOfNoBarIsRefused) {
    const int before = ms().Count();
    struct Case {
        const char *code, *size, *title;
    };
    for (const Case& c : {Case{"RANG", "#33", "RANG: #33 is not a bar size"}, Case{"RANG", "", "RANG: no bar size"},
                          Case{"CIRC", "16", "CIRC: 16 is not a bar size"}, Case{"LINE", "K9", "LINE: K9 is not a bar size"},
                          Case{"HEXA", "ACC", "HEXA: ACC is not a bar size"}}) {
        SCOPED_TRACE(c.code + std::string(" ") + c.size);
        ui.expectmsgboxtitled(c.title);
        std::vector<Barline> given(2);
        given[1].szgr = "4";
        takeoff(c.code, given, c.size);
        ui.verify();
        EXPECT_EQ(dwork.size(), 2u);
        EXPECT_EQ(dwork[1].szgr.text(), "4");
    }
    EXPECT_EQ(ms().Count(), before);
    EXPECT_TRUE(events.empty());
    const auto& shown = ui.shown();
    const auto box = std::find_if(shown.begin(), shown.end(), [](const auto& s) {
        return s.type == testsupport::ScriptedUI::Shown::Type::MsgBox;
    });
    ASSERT_NE(box, shown.end());
    EXPECT_EQ(box->text, "#33 is not a bar size of the material table.\r\n\r\nThe takeoff of a RANG line takes a bar "
                         "size as the Sz/Gr column takes it (such as #5 or 5).\r\n\r\nEnter the size in the line's "
                         "Sz/Gr column, then take the structure off again.");
}

TEST_P(TakeoffEntry, OtherCodesDrawNothing) {
    const int before = ms().Count();
    for (const char* code : {"", "NONE", "C", "MESH", "XYZ", " GRX", "LIN", "CIR", "OCT"}) {
        SCOPED_TRACE(code);
        std::vector<Barline> given(2);
        given[1].szgr = "4";
        takeoff(code, given);
        EXPECT_EQ(dwork.size(), 2u);
        EXPECT_EQ(dwork[1].szgr.raw().substr(0, 1), "4");
    }
    EXPECT_EQ(ms().Count(), before);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(std::any_of(ui.shown().begin(), ui.shown().end(), [](const auto& s) {
        return s.type == testsupport::ScriptedUI::Shown::Type::Cursor;
    }));
}

CAD_BOTH_PROGRAMS(TakeoffEntry);

}  // namespace
