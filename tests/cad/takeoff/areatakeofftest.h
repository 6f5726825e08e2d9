#pragma once
// The fixture of the drawing-only takeoffs: the structure families' job
// and drawing under the CAD program of the test's parameter (IntelliCAD
// when true), a function line at index 1 of a bar list, and the runs the
// takeoff hands its two drawing routines recorded before they are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/language/text.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "cad/families/familytest.h"
#include "cad/families/runcallouts.h"
#include "cad/families/runstock.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/areatakeoffs.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/takeoff/takeoffstate.h"
#include "support/barlinebuilder.h"

namespace testsupport {

class AreaTakeoffTest : public FamilyTest, public ::testing::WithParamInterface<bool> {
protected:
    // A run handed to either routine, drawing units; count is
    // calloutbarcount while a run callout is drawn.
    struct Run {
        double x1, y1, x2, y2, runlength, stock, lap, full, last, size, diameter, spacing;
        double angle;                  // run angle (callouts) or length turn (stock lengths)
        double startpiece, starthook, endhook, farcoord;  // callouts only
        int32_t endsplice, hookmode, count;
        bool labels;                   // stock lengths only
        double basex, basey, rotation;  // stock lengths only
    };

    void SetUp() override {
        FamilyTest::SetUp();
        app::state().cad.intellicad = GetParam();
        // The bars take their size from the material table.
        app::state().core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        cad::setentitytypecodes();
        doc = &openreleasedrawing(view);
        doc->RegisterApp("DorozAZU");
        cad::caddoc()->ActiveTextStyle().setHeight(3);
        auto& drawers = cad::takeoffdrawers();
        drawers.runcallout = [this](std::vector<datafiles::Barline>& list, int32_t index, double angle, int32_t callno,
                                    double scale, double x1, double y1, double x2, double y2, double length,
                                    double stock, double lap, double full, double last, double size, double diameter,
                                    bool collect, std::vector<datafiles::Barline>& lines, bool nodraw,
                                    double startpiece, double starthook, double endhook, double spacing,
                                    double startextra, double lastextension, int32_t endsplice, int32_t hookmode,
                                    bool differs, int32_t endmode, double farcoord, bool quarter, bool salink) {
            EXPECT_EQ(&list, &barlist);
            EXPECT_EQ(index, 1);
            EXPECT_EQ(callno, 7);
            EXPECT_FALSE(collect || nodraw || differs || quarter || salink);
            EXPECT_EQ(startextra + lastextension + endmode, 0);
            runs.push_back({x1, y1, x2, y2, length, stock, lap, full, last, size, diameter, spacing, angle, startpiece,
                            starthook, endhook, farcoord, endsplice, hookmode, cad::takeoffstate().calloutbarcount,
                            false, 0, 0, 0});
            cad::drawruncalloutplain(list, index, angle, callno, scale, x1, y1, x2, y2, length, stock, lap, full, last,
                                     size, diameter, collect, lines, nodraw, startpiece, starthook, endhook, spacing,
                                     startextra, lastextension, endsplice, hookmode, differs, endmode, farcoord,
                                     quarter, salink);
        };
        drawers.stockpieces = [this](double spacing, bool labels, double turn, double basex, double basey,
                                     double rotation, int32_t callno, double scale, double x1, double y1, double x2,
                                     double y2, double length, double stock, double lap, double full, double last,
                                     double size, double diameter, int16_t unusedflag,
                                     std::vector<datafiles::Barline>& unused, bool nodraw, bool salink) {
            EXPECT_EQ(callno, 7);
            EXPECT_FALSE(nodraw || salink);
            runs.push_back({x1, y1, x2, y2, length, stock, lap, full, last, size, diameter, spacing, turn, 0, 0, 0, 0,
                            0, 0, 0, labels, basex, basey, rotation});
            cad::drawrunstockpieces(spacing, labels, turn, basex, basey, rotation, callno, scale, x1, y1, x2, y2,
                                    length, stock, lap, full, last, size, diameter, unusedflag, unused, nodraw,
                                    salink);
        };
    }
    void TearDown() override {
        cad::takeoffdrawers() = cad::Takeoffdrawers{};
        FamilyTest::TearDown();
    }

    // A function line of the code with its inputs, size #5, call number 7.
    static datafiles::Barline fline(const std::string& code, std::vector<std::pair<int, int32_t>> inputs,
                                    const std::string& size = "5") {
        datafiles::Barline l = BarlineBuilder().code(code).size(size);
        l.callno = 7;
        for (auto [k, v] : inputs) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }
    // The line's structure drawn at (x, y) turned by rotation, as the row
    // entry draws it (placement kept in its drawn-item record).
    std::shared_ptr<cad::Pickentity> structure(const datafiles::Barline& l, double x = 0, double y = 0,
                                               double rotation = 0, int16_t swap = -1) {
        cad::growdrawnitems(7);
        cad::setdrawndouble(7, cad::drawnfield::rotation, rotation);
        cad::setdrawndouble(7, cad::drawnfield::placex, x);
        cad::setdrawndouble(7, cad::drawnfield::placey, y);
        std::shared_ptr<cad::Pickentity> drawn;
        cad::drawstructure(x, y, rotation, l, drawn, swap);
        EXPECT_TRUE(drawn);
        return drawn;
    }
    // Takes the line off over the structure; the runs recorded. The bar
    // list and dwork come back as they were.
    void takeoff(const datafiles::Barline& l, const cad::Pickentity& at) {
        runs.clear();
        barlist.assign(3, datafiles::Barline{});
        barlist[1] = l;
        std::vector<datafiles::Barline> dwork(2);
        dwork[1].szgr = "4";
        cad::fcntakeoff(at, 1, barlist, dwork, 0);
        EXPECT_EQ(barlist[1].dfinputs, l.dfinputs);
        EXPECT_EQ(barlist[1].szgr.raw(), l.szgr.raw());
        ASSERT_EQ(dwork.size(), 2u);
        EXPECT_EQ(dwork[1].szgr.raw().substr(0, 1), "4");
        EXPECT_EQ(cad::takeoffstate().calloutbarcount, 0);
    }
    // Saved and read back: every bar length an open LWPOLYLINE on the rebar
    // layer (CAD preference line 125), everything linked to call number 7,
    // the audit clean; the count of lengths, the texts in labels.
    int readbackpieces(const std::string& name) {
        const auto d = readback(name);
        EXPECT_EQ(d["errors"], 0);
        int pieces = 0;
        labels.clear();
        for (const auto& e : d["entities"]) {
            const std::string type = e["type"];
            if (type == "LWPOLYLINE" && e["closed"] == true) continue;  // the outline
            EXPECT_EQ(e["link"], nlohmann::json::parse(R"([" 7"])")) << type;
            if (type == "TEXT") labels.insert(app::trimnulls(e["text"].get<std::string>()));
            if (type != "LWPOLYLINE") continue;
            EXPECT_EQ(e["layer"], "REBAR");
            EXPECT_EQ(e["vertices"].size(), 2u);
            ++pieces;
        }
        return pieces;
    }
    static double r2(double v) { return std::round(v * 100) / 100; }

    std::vector<datafiles::Barline> barlist;
    std::vector<Run> runs;
    std::set<std::string> labels;
};

}  // namespace testsupport

#define AREA_BOTH_PROGRAMS(suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(BothPrograms, suite, ::testing::Bool(),                                          \
                             [](const ::testing::TestParamInfo<bool>& info) {                                 \
                                 return std::string(info.param ? "IntelliCAD" : "AutoCAD");                   \
                             })
