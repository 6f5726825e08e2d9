// The panel-zones and lap-code notices: built line by line, shown at every
// call and left in the caller's text.
#include "tools/notices.h"

#include <gtest/gtest.h>

#include <string>

#include "support/apptest.h"
#include "tools/panelzonesnotice.h"

namespace {

using Notices = testsupport::AppTest;

TEST_F(Notices, ShownAtEveryCallWithTheSameOpening) {
    const std::string title = "BEFORE you click okay, first READ this CAREFULLY!";
    const std::string opening =
        "Important: Please take a minute now to carefully STUDY this message!\r\n\r\n\r\n"
        "New ZORVA 97 and DorozAZU Feature:\r\n\r\n\r\n\r\n";
    std::string zones = "old", laps = "old";
    for (int call = 0; call < 2; ++call) {
        ui.expectmsgboxtitled(title);
        tools::notepanlzones(zones);
        ui.expectmsgboxtitled(title);
        tools::notelapcodes(laps);
    }
    ASSERT_EQ(ui.messages().size(), 4u);
    EXPECT_EQ(ui.messages()[0], zones);
    EXPECT_EQ(ui.messages()[2], zones);
    EXPECT_EQ(ui.shown()[0].style, platform::vbOKOnly | platform::vbInformation);
    EXPECT_EQ(zones.rfind(opening, 0), 0u);
    EXPECT_EQ(laps.rfind(opening, 0), 0u);
    EXPECT_NE(zones.find("Horizontal bars remain the same.\r\n\r\n\r\nTo use zones, for the prompt entitled "
                         "'Zones enter 1 or ?', you enter 1\r\n\r\n\r\n'# 5 Opg. Width' is where"),
              std::string::npos);
    EXPECT_NE(zones.find("zone #3, if needed.\r\n\r\nThe next 2 inputs after that are used similarly for zone #4, "
                         "if needed.\r\n\r\n\r\nImportant! Remember"),
              std::string::npos);
    const std::string end = "to view these instructions again.\r\n\r\n";
    EXPECT_EQ(zones.substr(zones.size() - end.size()), end);
    EXPECT_NE(laps.find("examples: 11C   AT13   11BO28E  (size 11, class B, Other, Case 2, 8000psi, Epoxy)\r\n\r\n\r\n"),
              std::string::npos);
}

}  // namespace
