// The callout text size question: drawing settings 1 and 2 from the CAD
// preferences or asked, the height given to the text style, Cancel only
// where the caller allows it, answers out of range asked again.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "cad/callouts/text/callouttext.h"
#include "cad/connection/cadconnection.h"
#include "support/apptest.h"

namespace {

const std::string crlf = "\r\n";
const std::string heightprompt = "Enter the Text Height: " + crlf + crlf + "Example, for 4 inches tall letters, enter: 4";
const std::string heighttitle = "Drawing Settings - Text Height";
const std::string widthprompt = crlf + crlf + "The Text Width Scale Factor determines the" + crlf + crlf +
                                "relative width of your characters;" + crlf + crlf +
                                "suggested range is from .5 (narrower) to 1.5 (wider)." + crlf + crlf + crlf +
                                "Enter the Text Width Scale Factor: ";
const std::string widthtitle = "Drawing Settings - Text Width Scale Factor";

class TextSize : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.lengthimperial = true;
        s.cad.cadopt029 = 12.0f;
        cad::cadsettings().cadopt039 = 1.0f;
        s.cad.calloutitems.assign(11, "");
        // The open drawing whose text style takes the height.
        application = std::make_shared<cad::Application>(platform::automation::Program::AutoCAD);
        cad::cadapp() = application;
        cad::caddoc() = application->documents().Add();
    }
    void TearDown() override {
        cad::caddoc().reset();
        cad::cadapp().reset();
        AppTest::TearDown();
    }
    std::string& item(int n) { return app::state().cad.calloutitems[static_cast<std::size_t>(n)]; }
    float widthfactor() { return cad::cadsettings().cadopt039; }
    double appliedheight() { return cad::caddoc()->ActiveTextStyle().Height(); }
    std::shared_ptr<cad::Application> application;
};

TEST_F(TextSize, ReadOnlyRunTakesThePreferencesWithoutAsking) {
    app::state().core.readonlysession = true;
    item(1) = "6";
    bool cancelled = false;
    cad::cadtextsizeask(false, true, cancelled);
    EXPECT_EQ(item(1), " 12");
    EXPECT_EQ(item(2), " 1");
    EXPECT_EQ(appliedheight(), 12.0);
    EXPECT_FALSE(cancelled);
}

TEST_F(TextSize, OpeningAReleaseCancelLeavesEverythingAsItWas) {
    item(1) = "6";
    item(2) = "0.8";
    ui.expectinputbox(heightprompt, heighttitle, "");
    bool cancelled = false;
    cad::cadtextsizeask(false, true, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(item(1), "6");
    EXPECT_EQ(item(2), "0.8");
    EXPECT_EQ(appliedheight(), 0.0);
    EXPECT_EQ(ui.inputboxdefaults.back(), "6");

    // No height yet: the preference is filled in first, so Cancel cancels.
    item(1) = "";
    ui.expectinputbox(heightprompt, heighttitle, "");
    cancelled = false;
    cad::cadtextsizeask(false, true, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(item(1), " 12");
}

TEST_F(TextSize, SetupMenuAsksUntilBothAnswersAreValid) {
    item(1) = "6";
    // Cancel keeps the height; then the width is asked again until 0.2 to 4.
    ui.expectinputbox(heightprompt, heighttitle, "");
    ui.expectinputbox(widthprompt, widthtitle, "0.19");
    ui.expectinputbox(widthprompt, widthtitle, "4.01");
    ui.expectinputbox(widthprompt, widthtitle, " 4 ");
    bool cancelled = false;
    cad::cadtextsizeask(false, false, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(item(1), "6");
    EXPECT_EQ(appliedheight(), 6.0);
    EXPECT_EQ(item(2), "4");
    EXPECT_FLOAT_EQ(widthfactor(), 4.0f);

    // A height of 0 or text is asked again; the inch mark is dropped.
    ui.expectinputbox(heightprompt, heighttitle, "0");
    ui.expectinputbox(heightprompt, heighttitle, "tall");
    ui.expectinputbox(heightprompt, heighttitle, "4\"");
    ui.expectinputbox(widthprompt, widthtitle, "0.2");
    cad::cadtextsizeask(false, false, cancelled);
    EXPECT_EQ(item(1), "4");
    EXPECT_EQ(appliedheight(), 4.0);
    EXPECT_FLOAT_EQ(widthfactor(), 0.2f);
}

TEST_F(TextSize, MetricExampleAndPreferencesFromTheHeightList) {
    app::state().core.lengthimperial = false;
    item(1) = "100";
    ui.expectinputbox("Enter the Text Height: " + crlf + crlf + "Example, for 100 mm tall letters, enter: 100",
                      heighttitle, "150");
    ui.expectinputbox(widthprompt, widthtitle, "");
    bool cancelled = false;
    cad::cadtextsizeask(false, false, cancelled);
    EXPECT_EQ(item(1), "150");
    EXPECT_EQ(item(2), " 1");

    app::state().cad.cadopt029 = 2.5f;
    cad::cadsettings().cadopt039 = 1.5f;
    cad::cadtextsizeask(true, false, cancelled);
    EXPECT_EQ(item(1), " 2.5");
    EXPECT_EQ(item(2), " 1.5");
    EXPECT_EQ(appliedheight(), 2.5);
}

// The shipped height is 12 inches: a metric job's drawing, in millimetres,
// is offered the same letters in millimetres; a height of the shop's own,
// or one the drawing already has, is offered as it is.
TEST_F(TextSize, AMetricJobIsOfferedItsHeightInMillimetres) {
    auto& s = app::state();
    const std::string metricprompt =
        "Enter the Text Height: " + crlf + crlf + "Example, for 100 mm tall letters, enter: 100";
    const struct {
        bool metric;
        float preference;
        const char* drawing;
        const char* offered;
    } cases[] = {{false, 12, "", " 12"}, {true, 12, "", " 300"}, {true, 150, "", " 150"}, {true, 12, "250", "250"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.metric ? "metric " : "imperial ") + std::to_string(c.preference) + " [" +
                     c.drawing + "]");
        s.core.lengthimperial = !c.metric;
        s.core.lengthmetric = c.metric;
        s.cad.cadopt029 = c.preference;
        item(1) = c.drawing;
        ui.expectinputbox(c.metric ? metricprompt : heightprompt, heighttitle, "");
        bool cancelled = false;
        cad::cadtextsizeask(false, true, cancelled);
        ui.verify();
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(ui.inputboxdefaults.back(), c.offered);
    }
}

}  // namespace
