/*
 * Builds a detailing screen without its own load steps and drives it as a user would, by typing
 * into grid cells and pressing Enter. A test calls load to fill the bar list, then typecode to
 * enter a code in a row. If the input grid opens, the hook set on ui.ondoevents answers it: it
 * runs fill, which can use typeinput, and then leaves the grid if it is still open. Tests that
 * need a drawing call drawing first and put outlines in it.
 */
#pragma once
// The detailing screen with a function code typed into a row's Code
// column, headless: the fixture of the function-code row tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "cad/connection/cadconnection.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/takeoff/structuredrawing.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/inputs/fcninputs.h"
#include "platform/drawing/drawing.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace rowfunctioncodetest {

using datafiles::Barline;
using testsupport::BarlineBuilder;

inline const std::string crlf = "\r\n";

// An outline from (0, 0), where the tests click it.
inline platform::Entity* outline(platform::Document& doc, double width, double height, bool closed = true, double x = 0) {
    // The points run from (x, 0) along the bottom, up the right side and back along the top. With
    // closed false the left side is missing: four points, three sides.
    return doc.AddLightWeightPolyline({{x, 0}, {x + width, 0}, {x + width, height}, {x, height}}, closed);
}

class Screen : public detailing::CADfrmBarlst {
protected:
    // Left empty so that the form's own load and activate work stays out; SetUp makes the setup
    // calls it needs itself.
    void Form_Load() override {}
    void Form_Activate() override {}
};

class RowFunctionCode : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        screen = std::make_unique<Screen>();
        screen->endrun = [] {};
        screen->fcncodelist();
        screen->setupgrid();
        screen->Show();
        // The input grid, when it opens, is filled by fill (or left as it is).
        ui.ondoevents = [this] {
            // Events are also pumped while the input grid is hidden or inactive; those passes must
            // neither count nor type anything.
            if (!g().visible() || s().activeControl() != &g()) return;
            ++gridopenings;
            if (fill) fill();
            // Checked again because fill may have closed the grid or moved the focus itself.
            if (g().visible() && s().activeControl() == &g()) leave();
        };
    }
    void TearDown() override {
        // Cleared before the screen goes, since the hook reaches through this fixture into the
        // screen.
        ui.ondoevents = nullptr;
        view.reset();
        screen.reset();
        AppTest::TearDown();
    }
    detailing::CADfrmBarlst& s() { return *screen; }
    platform::Grid& g() { return screen->zgridfcn; }
    Barline& line(int32_t i) { return s().barlist()[static_cast<std::size_t>(i)]; }
    // Index 0 holds no line, so a list of 14 entries has 13 lines.
    int32_t lines() { return static_cast<int32_t>(s().barlist().size()) - 1; }

    // Lines 1 to n: quantity = line number, #5, 10 feet; then the changes.
    void load(int32_t n, std::vector<std::pair<int32_t, Barline>> changes = {}) {
        std::vector<Barline> list(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            list[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480).cutlen(480);
        // A change replaces the whole bar line, not single fields, and its number must lie within
        // 0 to n.
        for (auto& [i, l] : changes) list[static_cast<std::size_t>(i)] = l;
        s().barlist() = list;
        int32_t last = n;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
    }
    void typecode(int32_t i, const std::string& text) {
        s().zgrid.SetActiveCell(11, s().gridrowforline(i));
        s().zgrid.usertype(text + "\r");
    }
    void typeinput(int col, const std::string& text) {
        g().SetActiveCell(col, 1);
        g().usertype(text + "\r");
    }
    void leave() { s().zgrid.usercellclick(s().zgrid.activeCol(), s().zgrid.activeRow()); }

    static std::string sizeprompt(const std::string& family, const std::vector<std::string>& suffixlines) {
        std::string p = "Size/Grade needs to be entered now." + crlf + crlf + "Please Enter Bar Size Below:" + crlf + crlf;
        // An empty family drops its blank line too, while an empty suffix line stays as a blank
        // line.
        if (!family.empty()) p += family + crlf + crlf;
        for (const auto& l : suffixlines) p += l + crlf;
        return p;
    }
    static std::vector<std::string> pickordraw() {
        return {"Add P to Pick An Entity, example 5P", "Add PD to Pick An Entity and Draw bars, example 11PD",
                "Add D to Draw Structure, example 3D", "Add DD to Draw Structure and Draw bars, example 4DD"};
    }
    static std::string lineprompt() { return sizeprompt("", pickordraw()); }
    static std::string rangprompt() {
        return sizeprompt("For RANG, this is the size of the bars running L-R (HORZ)",
                          {"RANG: You will Pick a Polyline, bars will be Drawn", "",
                           "Add PO to Pick Opgs to ignore (bars run thru), ex 4PO"});
    }

    // The release drawing, shown in a scripted view, emptied.
    platform::Document& drawing() {
        // Later calls keep the view and its zoom and only empty the model space.
        if (!view) {
            view.emplace();
            testsupport::openreleasedrawing(*view);
            view->ZoomWindow({-10, -10, 0}, {490, 250, 0});
        }
        platform::Document& doc = *cad::activedrawing();
        for (platform::Entity* e : doc.modelspace()) e->Delete();
        return doc;
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<Screen> screen;
    // Goes up once per event pass that finds the grid open and active.
    int gridopenings = 0;
    std::function<void()> fill;
    std::optional<testsupport::ScriptedView> view;
};

}  // namespace rowfunctioncodetest
