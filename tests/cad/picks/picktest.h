#pragma once
// The fixture of the pick tests: the detailing state of a fresh
// installation, the release drawing open in the CAD program named by the
// test's parameter (AutoCAD or IntelliCAD) and shown in the scripted
// drawing window, and a calling screen that shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsetup.h"
#include "platform/drawing/automation/cadautomation.h"
#include "platform/drawing/drawing.h"
#include "platform/forms/forms.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

namespace testsupport {

class PickTest : public AppTest, public ::testing::WithParamInterface<platform::automation::Program> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        startdetailingstate(root);
        app::state().cad.intellicad = intellicad();
        cad::setentitytypecodes();
        doc = &openreleasedrawing(view);
        view.ZoomWindow({-10, -10, 0}, {490, 340, 0});
        screen.Show();
    }
    void TearDown() override {
        screen.Unload();
        cad::caddoc().reset();
        cad::cadapp().reset();
        AppTest::TearDown();
    }
    bool intellicad() const { return GetParam() == platform::automation::Program::IntelliCAD; }
    platform::automation::Document& facade() { return *cad::caddoc(); }
    // The calling screen showed at every pick so far.
    bool screenshowedatapick() const {
        for (const auto& showing : view.formsatpicks)
            if (std::find(showing.begin(), showing.end(), screen.name()) != showing.end()) return true;
        return false;
    }

    TempRoot root{"C"};
    ScriptedView view;
    platform::Document* doc = nullptr;
    platform::Form screen{"CADfrmBarlst"};
};

inline std::string picktestprogram(const ::testing::TestParamInfo<platform::automation::Program>& info) {
    return info.param == platform::automation::Program::IntelliCAD ? "IntelliCAD" : "AutoCAD";
}

}  // namespace testsupport

#define PICKS_BOTH_PROGRAMS(suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(BothPrograms, suite,                                                            \
                             ::testing::Values(platform::automation::Program::AutoCAD,                       \
                                               platform::automation::Program::IntelliCAD),                   \
                             testsupport::picktestprogram)
