// Recut mode, switched from the misc menu: refused for a job without a
// union rule; while on, its two buttons show and the cursor goes to the
// first line with recut data. "EVERY Line" applies the rule to all lines
// and clears their codes, the other button passes over R and I lines, and
// No changes nothing but still shows the first page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"
#include "tools/screens/miscmenu.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// Sizes 3 to 6 below 20-0 are cut from shop bars up to 40-0.
const std::string rule = "UNION RULE A 03 06 20-00 40-00";

class RecutRules : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        ui.onmodal("CADfrmMiscmenu",
                   [](platform::Form& f) { dynamic_cast<tools::CADfrmMiscmenu&>(f).cmdRecutmode.userclick(); });
    }
    static Barline bar(const char* code) { return BarlineBuilder().qty(10).size("#4").taglen(144).rccode(code); }
    void switchmode() {
        s().cmdMiscmenu.userclick();
        ui.verify();
    }
    bool buttonsshown() { return s().cmdRecutalllines.visible() && s().cmdRecutallbutRorIlines.visible(); }
};

TEST_F(RecutRules, JobWithoutARuleStaysOutOfRecutMode) {
    app::state().core.currentjob.fabrule = "";
    ui.expectmsgbox("NO Fabrication Union Rule has been Chosen from the Job Screen!", "Recutting Button Clicked",
                    platform::vbOK);
    switchmode();
    EXPECT_FALSE(s().recuttingon);
    EXPECT_FALSE(buttonsshown());
}

TEST_F(RecutRules, ModeShowsTheButtonsAndTheyApplyTheRule) {
    app::state().core.currentjob.fabrule = rule;
    load({Barline{}, bar(""), bar("I"), bar("R"), bar("")});
    switchmode();
    EXPECT_TRUE(s().recuttingon);
    EXPECT_TRUE(buttonsshown());
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 2);  // the first line with recut data

    // No changes nothing, and still shows the first page.
    const std::vector<Barline> before = s().barlist();
    s().vsbCurrenttopindex.setValue(3);
    ui.expectmsgboxtitled("Recut All Lines Except those with R or I", platform::vbNo);
    s().cmdRecutallbutRorIlines.userclick();
    ui.verify();
    EXPECT_EQ(s().barlist(), before);
    EXPECT_EQ(s().topline(), 1);

    ui.expectmsgboxtitled("Recut All Lines Except those with R or I", platform::vbYes);
    s().cmdRecutallbutRorIlines.userclick();
    ui.verify();
    EXPECT_EQ(s().barlist()[1].rcshoplen, 1440);
    EXPECT_EQ(s().barlist()[2], before[2]);  // the I line is passed over
    EXPECT_EQ(s().barlist()[3], before[3]);

    ui.expectmsgboxtitled("Recut All Lines EVEN THOSE WITH R AND I", platform::vbYes);
    s().cmdRecutalllines.userclick();
    ui.verify();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(s().barlist()[i].rccode.isblank()) << i;
        EXPECT_EQ(s().barlist()[i].rcshoplen, 1440) << i;
    }

    switchmode();
    EXPECT_FALSE(s().recuttingon);
    EXPECT_FALSE(buttonsshown());
}

}  // namespace
