// The taskbar's edge told from a screen and the area left to windows: the
// missing strip names the edge, the thickest wins when several are missing,
// and nothing missing (or no usable rectangle) gives "".
#include "platform/forms/taskbar.h"

#include <gtest/gtest.h>

namespace {

using platform::Screenrect;

TEST(TaskbarEdge, MissingStripNamesTheEdge) {
    const Screenrect screen{0, 0, 1920, 1080};
    struct Case {
        Screenrect available;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1040}, "B"},
        {{0, 40, 1920, 1040}, "T"},
        {{64, 0, 1856, 1080}, "L"},
        {{0, 0, 1856, 1080}, "R"},
        {{0, 0, 1920, 1080}, ""},
        // A thin top bar and a wide dock at the left: the dock.
        {{64, 27, 1856, 1053}, "L"},
        {{10, 0, 1900, 1080}, "L"},    // 10 left, 10 right: the first on a tie
        {{0, 0, 2000, 1200}, ""},      // larger than the screen: nothing missing
        {{0, 0, 0, 0}, ""},            // the system told nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::taskbaredgeof(screen, c.available), c.expected)
            << c.available.left << "," << c.available.top << " " << c.available.width << "x" << c.available.height;
}

TEST(TaskbarEdge, SecondScreenAndNoScreen) {
    // A screen to the right of another, its bar at the bottom.
    EXPECT_EQ(platform::taskbaredgeof({1920, 0, 1280, 1024}, {1920, 0, 1280, 984}), "B");
    EXPECT_EQ(platform::taskbaredgeof({1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}), "");
    EXPECT_EQ(platform::taskbaredgeof({}, {0, 0, 100, 100}), "");
}

}  // namespace
