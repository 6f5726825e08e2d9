/*
 * Checks that app::unloadallforms carries on past a form whose unload handler throws: one line on
 * the standard error reports the failure, and the forms loaded before and after it are unloaded
 * all the same.
 */
#include "app/startup/closing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/forms/forms.h"

namespace {

// A screen whose unloading throws what it is given, once.
class Failing : public platform::Form {
public:
    Failing(const std::string& name, int kind) : platform::Form(name), kind_(kind) {}
    void Form_Unload(int&) override {
        // The kind is cleared before the throw, so a second Unload of the same form goes through.
        const int kind = kind_;
        kind_ = 0;
        if (kind == 1) throw std::runtime_error("the disk is full");
        if (kind == 2) throw 42;
    }

private:
    int kind_;
};

TEST(Closing, AScreenThatThrowsAsItUnloadsLeavesALineAndTheOthersStillUnload) {
    struct Case {
        int kind;
        const char* line;
    };
    for (const Case c : {Case{1, "zorva97: unloading frmFailing failed: the disk is full\n"},
                         Case{2, "zorva97: unloading frmFailing failed: an unknown error\n"}}) {
        SCOPED_TRACE(c.line);
        platform::Form first("frmFirst");
        first.Load();
        Failing failing("frmFailing", c.kind);
        failing.Load();
        platform::Form last("frmLast");
        last.Load();
        testing::internal::CaptureStderr();
        app::unloadallforms();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_FALSE(first.loaded());
        EXPECT_FALSE(last.loaded());
        // Either outcome for the failing form is accepted; if still loaded, it is unloaded here,
        // before the next case.
        if (failing.loaded()) failing.Unload();
    }
}

}  // namespace
