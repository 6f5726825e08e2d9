// The grid's colours by the grid colour setting (settings line 597).
#include "tools/screens/gridcolors.h"

#include <gtest/gtest.h>

#include "support/apptest.h"

namespace {

// Checks five grid colour functions against a table with the white flag, the black flag and
// neither set. Both flags are written straight into the settings before each round, and the
// setting text just labels a failure.
class GridColors : public testsupport::AppTest {};

TEST_F(GridColors, ByTheGridColourSetting) {
    struct Case {
        const char* setting;
        bool white, black;
        platform::Color selected, text, cyan, second, system;
    } cases[] = {
        {"Y", true, false, 0x00FFFFFF, 0, 0x00FF0000, 0x00D1CE00, 0x8000000F},
        {"B", false, true, 0, 0x00FFFFFF, 0x00FFFF00, 0x0000FF00, 0},
        {"neither", false, false, 0x00FF0000, 0x00FFFFFF, 0x00FFFF00, 0x0000FF00, 0},
    };
    // Black and neither differ in the selected colour alone, 0 against 0x00FF0000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        app::state().settings.whitegrid = c.white;
        app::state().settings.gridcolorchoice = c.black;
        EXPECT_EQ(tools::gridcolorselected(), c.selected);
        EXPECT_EQ(tools::gridcolorwhite(), c.text);
        EXPECT_EQ(tools::gridcolorcyan(), c.cyan);
        EXPECT_EQ(tools::gridcolorrgb(), c.second);
        EXPECT_EQ(tools::gridcolorsystem(), c.system);
    }
}

}  // namespace
