#pragma once
// The fixture of the program's tests: each case starts from a fresh
// program-wide state, with a manual clock (10:00:00, stepping 1 ms on every
// reading so waits and timers end at once) and a scripted user interface;
// both are removed, and the script checked, at the end.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "platform/files/clock.h"
#include "platform/forms/ui.h"
#include "support/scriptedui.h"

namespace testsupport {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        clock.setautostep(0.001);
        platform::setclock(&clock);
        platform::setui(&ui);
    }
    void TearDown() override {
        ui.verify();
        platform::setui(nullptr);
        platform::setclock(nullptr);
        app::resetstate();
    }

    platform::ManualClock clock{36000.0};
    ScriptedUI ui;
};

}  // namespace testsupport
