/*
 * Gives each test a new drawing in one CAD program and takes it down afterwards. SetUp stores the
 * program in the shared state, sets the type codes, then publishes the application and its new
 * document through cad::cadapp() and cad::caddoc(). The helpers doc() and ms() go through that
 * shared document, so they are valid only between SetUp and TearDown. A suite derives from the
 * fixture and is run for both programs by CAD_BOTH_PROGRAMS.
 */
#pragma once
// The fixture of the entity routines: a new drawing open in the CAD
// program named by the test's parameter (AutoCAD or IntelliCAD), with that
// program's entity-type codes set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsettings.h"
#include "cad/preferences/cadsetup.h"
#include "platform/drawing/automation/cadautomation.h"
#include "support/apptest.h"

namespace testsupport {

class CadEntityTest : public AppTest, public ::testing::WithParamInterface<platform::automation::Program> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The flag goes first because the type codes set next differ between the programs.
        app::state().cad.intellicad = intellicad();
        cad::setentitytypecodes();
        application = std::make_shared<platform::automation::Application>(GetParam());
        application->builtindrawing = [] { return cad::builtinprototype(); };
        cad::cadapp() = application;
        cad::caddoc() = application->documents().Add();
    }
    void TearDown() override {
        // The document is released before its application. The fixture's own pointer shares the
        // application with cadapp(), so both must be reset.
        cad::caddoc().reset();
        cad::cadapp().reset();
        application.reset();
        AppTest::TearDown();
    }
    bool intellicad() const { return GetParam() == platform::automation::Program::IntelliCAD; }
    platform::automation::Document& doc() { return *cad::caddoc(); }
    platform::automation::ModelSpace& ms() { return doc().modelspace(); }

    std::shared_ptr<platform::automation::Application> application;
};

// googletest appends this to the test's name, where only letters, digits and underscores are
// accepted.
inline std::string programname(const ::testing::TestParamInfo<platform::automation::Program>& info) {
    return info.param == platform::automation::Program::IntelliCAD ? "IntelliCAD" : "AutoCAD";
}

}  // namespace testsupport

#define CAD_BOTH_PROGRAMS(suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(BothPrograms, suite,                                                            \
                             ::testing::Values(platform::automation::Program::AutoCAD,                       \
                                               platform::automation::Program::IntelliCAD),                   \
                             testsupport::programname)
