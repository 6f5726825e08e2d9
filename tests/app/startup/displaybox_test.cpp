// The timed display box, headless: showdisplaybox shows frmZZDisplaybox
// modally for its time (by the clock), centred on the screen with a frame
// and the text centred in 40 points, and returns once the box has unloaded;
// the instance is then released, so the next call shows a fresh box.
#include <gtest/gtest.h>

#include "app/startup/displaybox.h"
#include "app/state/state.h"
#include "app/startup/waits.h"
#include "platform/forms/controls.h"
#include "support/apptest.h"

namespace {

using platform::DrawCommand;
using testsupport::AppTest;

class DisplayBox : public AppTest {};

TEST_F(DisplayBox, ShowsCentredTextForItsTimeThenCloses) {
    double shownat = -1;
    // The handler runs while the box is up, inside showdisplaybox, so it must be registered before
    // that call.
    ui.onmodal("frmZZDisplaybox", [&](platform::Form& f) {
        shownat = clock.secondsSinceMidnight();
        EXPECT_EQ(f.caption(), "");
        // The screen measures 15360 by 11520 here. A box 7680 wide at 3840 leaves 3840 on the
        // right, and one 2880 high at 4320 leaves 4320 below, so it is centred both ways.
        EXPECT_EQ(f.left(), 1024 * 15 / 4);
        EXPECT_EQ(f.top(), 768 * 15 * 3 / 8);
        EXPECT_EQ(f.width(), 1024 * 15 / 2);
        EXPECT_EQ(f.height(), 768 * 15 / 4);
        // The count is asserted before the list is indexed; a failure leaves only this handler,
        // not the test.
        ASSERT_EQ(f.drawing().size(), 2u);
        const DrawCommand& frame = f.drawing()[0];
        EXPECT_EQ(frame.type, DrawCommand::Type::Box);
        EXPECT_EQ(frame.drawwidth, 4);
        EXPECT_EQ(frame.x1, 0);
        EXPECT_EQ(frame.y1, 0);
        EXPECT_EQ(frame.x2, f.width());
        EXPECT_EQ(frame.y2, f.height());
        const DrawCommand& text = f.drawing()[1];
        EXPECT_EQ(text.type, DrawCommand::Type::Text);
        EXPECT_EQ(text.text, "All Done");
        EXPECT_EQ(text.font.size, 40);
        // The middle of the text may miss the middle of the form by one unit, which leaves room
        // for rounding to whole units.
        EXPECT_NEAR(text.x1 + f.TextWidth("All Done") / 2.0, f.scaleWidth() / 2.0, 1);
        EXPECT_NEAR(text.y1 + f.TextHeight("All Done") / 2.0, f.scaleHeight() / 2.0, 1);
        auto* timer = dynamic_cast<platform::Timer*>(f.control("Timer1"));
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), 300);
    });

    app::showdisplaybox("All Done", 0.3f);

    // The time runs from the moment the handler was entered to the return of the call, with 0.02 s
    // allowed beyond the 0.3 s asked for.
    double shown = clock.secondsSinceMidnight() - shownat;
    EXPECT_GE(shown, 0.3);
    EXPECT_LT(shown, 0.32);
    EXPECT_EQ(ui.modalforms(), std::vector<std::string>{"frmZZDisplaybox"});
    EXPECT_TRUE(platform::loadedforms().empty());
    EXPECT_EQ(app::state().core.displayboxtext, "All Done");
}

TEST_F(DisplayBox, SecondCallShowsAFreshBox) {
    std::vector<std::vector<std::string>> texts;
    ui.onmodal<app::frmZZDisplaybox>([&](app::frmZZDisplaybox& f) {
        EXPECT_TRUE(f.Timer1.running());
        std::vector<std::string> shown;
        for (const auto& c : f.drawing())
            if (c.type == DrawCommand::Type::Text) shown.push_back(c.text);
        texts.push_back(shown);
    });
    app::showdisplaybox("Please Wait . . .", 0.3f);
    app::showdisplaybox("Saving File", 0.25f);
    // Each inner list holds one text, so nothing drawn for the first box is left in the second.
    EXPECT_EQ(texts, (std::vector<std::vector<std::string>>{{"Please Wait . . ."}, {"Saving File"}}));
    EXPECT_EQ(ui.modalforms().size(), 2u);
    EXPECT_TRUE(platform::loadedforms().empty());
}

TEST_F(DisplayBox, OtherFormsGetTheirActivationBackAndNoTimeClosesAtOnce) {
    struct Screen : platform::Form {
        Screen() : Form("frmScreen") {}
        int activations = 0;
        void Form_Activate() override { ++activations; }
    } screen;
    screen.Show();
    app::showdisplaybox("Searching Job 1234", 0.2f);
    // The first activation comes from Show, the second from the box closing and handing the focus
    // back.
    EXPECT_EQ(screen.activations, 2);
    EXPECT_EQ(platform::activeform(), &screen);

    app::showdisplaybox("", 0);
    // The count is still 1 from the call before, so a time of zero adds no modal showing.
    EXPECT_EQ(ui.modalforms().size(), 1u);
    EXPECT_EQ(platform::activeform(), &screen);
    // The screen is a local object, so it is unloaded before it goes out of scope.
    screen.Unload();
}

}  // namespace
