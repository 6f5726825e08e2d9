// A window of the program brought to the front by its title: a shown form
// (activated), else the drawing window (shown again after it was closed);
// the whole title in any case first, then the start of one; false for a
// hidden form, a blank title or a title no window has.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/clock.h"
#include "platform/drawing/drawing.h"
#include "platform/forms/forms.h"
#include "platform/forms/ui.h"
#include "support/scriptedview.h"

namespace {

using namespace platform;

class Titled : public Form {
public:
    explicit Titled(const std::string& caption) : Form("frmTitled") { setCaption(caption); }
    int activations = 0;
    void Form_Activate() override { ++activations; }
};

class ActivateWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setclock(&clock);
        setui(nullptr);
    }
    void TearDown() override { setclock(nullptr); }
    ManualClock clock{36000.0};
};

TEST_F(ActivateWindow, FormsByTitleThenTheDrawingWindow) {
    Titled report("Releases Report");
    Titled releases("Releases");
    Titled hidden("Hidden Screen");
    report.Show();
    releases.Show();
    hidden.Show();
    hidden.Hide();
    EXPECT_EQ(activeform(), &releases);

    // The whole title wins over a title it begins.
    EXPECT_TRUE(activatewindow("releases report"));
    EXPECT_EQ(activeform(), &report);
    EXPECT_TRUE(activatewindow("RELEASES"));
    EXPECT_EQ(activeform(), &releases);
    EXPECT_TRUE(activatewindow("  Releases Rep"));
    EXPECT_EQ(activeform(), &report);
    for (const char* none : {"Hidden Screen", "", "   ", "Report", "Releases Report and more"}) {
        EXPECT_FALSE(activatewindow(none)) << none;
    }
    EXPECT_EQ(activeform(), &report);

    // The drawing window, closed by the user, comes back with its drawing.
    testsupport::ScriptedView view;
    EXPECT_FALSE(activatewindow("DorozAZU Drawing - 1001-1.dxf"));
    Document doc;
    view.setdocument(&doc, "1001-1.dxf");
    view.hide();
    EXPECT_FALSE(view.visible());
    EXPECT_TRUE(activatewindow("DorozAZU Drawing - 1001-1.dxf"));
    EXPECT_TRUE(view.visible());
    EXPECT_TRUE(activatewindow("DorozAZU Drawing"));

    report.Unload();
    releases.Unload();
    hidden.Unload();
}

}  // namespace
