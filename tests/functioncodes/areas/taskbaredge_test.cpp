// The taskbar edge the program sees: the system's answer when it is one of
// the four edges, "" for anything else.
#include "functioncodes/areas/taskbaredge.h"

#include <gtest/gtest.h>

#include "support/apptest.h"

namespace {

class TaskbarEdge : public testsupport::AppTest {};

TEST_F(TaskbarEdge, FourEdgesOrNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"B", "B"}, {"T", "T"}, {"L", "L"}, {"R", "R"}, {"", ""}, {"X", ""}, {"b", ""}, {"BB", ""},
    };
    for (const auto& [system, expected] : cases) {
        ui.taskbar = system;
        EXPECT_EQ(functioncodes::taskbaredge(), expected) << system;
    }
}

}  // namespace
