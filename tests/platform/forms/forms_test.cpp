// Forms and controls fire their events as the original toolkit did: code
// setting a text or caption to a new value fires Change; typed keys go
// KeyDown, KeyPress (which may cancel or change the character), insertion,
// KeyUp, with the form first under KeyPreview; Enter and Escape click the
// default and cancel buttons, and Enter without a default button starts a
// line of a multi-line box; showing loads once, resizes, activates and
// focuses the first control by tab order; unloading can be cancelled, stops
// the timers and hands activation back; timers fire by the clock; a modal
// show runs until the form hides and fails when nothing can hide it. Runs
// on the headless interface with a manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/clock.h"
#include "platform/forms/controls.h"
#include "platform/files/error.h"
#include "platform/forms/forms.h"
#include "platform/forms/ui.h"

namespace {

using namespace platform;

// Drives a small form through the platform's form calls and checks which events come out, in what
// order and with what values. The form's handlers append a line to one shared log, so a test acts,
// then compares the log with the expected sequence, often clearing it first to drop the events of
// loading and showing. Simulated input comes in through the user... calls, while the setters stand
// for program code. Time comes from a manual clock, so timers and modal shows run without real
// waiting.
class TestForm : public Form {
public:
    // The controls and the log are members with initializers, so they exist before this body hooks
    // the handlers to them.
    TestForm() : Form("frmTest") {
        txtJob.onChange = [this] { log.push_back("txtJob_Change " + txtJob.text()); };
        // The key arrives by reference and is logged before it is changed: 'a' is logged as 97 and
        // goes on as 65, 'A', while '!' becomes 0, which cancels the insertion.
        txtJob.onKeyPress = [this](int& k) {
            log.push_back("txtJob_KeyPress " + std::to_string(k));
            if (k == '!') k = 0;
            if (k >= 'a' && k <= 'z') k -= 32;
        };
        txtJob.onKeyDown = [this](int& k, int) { log.push_back("txtJob_KeyDown " + std::to_string(k)); };
        txtJob.onGotFocus = [this] { log.push_back("txtJob_GotFocus"); };
        txtJob.onLostFocus = [this] { log.push_back("txtJob_LostFocus"); };
        cmdOK.onClick = [this] { log.push_back("cmdOK_Click"); };
        cmdCancel.onClick = [this] { log.push_back("cmdCancel_Click"); };
        cmdOK.onGotFocus = [this] { log.push_back("cmdOK_GotFocus"); };
        lblInfo.onChange = [this] { log.push_back("lblInfo_Change"); };
        Timer1.onTimer = [this] { log.push_back("Timer1_Timer"); };
        cmdOK.setDefault(true);
        cmdCancel.setCancel(true);
    }

    // Declaration order sets the initial tab order, so cmdOK, not txtJob, has the focus after a
    // plain Show.
    CommandButton cmdOK{*this, "cmdOK"};
    TextBox txtJob{*this, "txtJob"};
    Label lblInfo{*this, "lblInfo"};
    CommandButton cmdCancel{*this, "cmdCancel"};
    Timer Timer1{*this, "Timer1"};

    std::vector<std::string> log;
    // Copied into the cancel argument of Form_QueryUnload; a nonzero value keeps the form loaded.
    int cancelunload = 0;

    void Form_Load() override { log.push_back("Form_Load"); }
    void Form_Resize() override { log.push_back("Form_Resize"); }
    void Form_Activate() override { log.push_back("Form_Activate"); }
    void Form_Deactivate() override { log.push_back("Form_Deactivate"); }
    void Form_QueryUnload(int& cancel, int mode) override {
        log.push_back("Form_QueryUnload " + std::to_string(mode));
        cancel = cancelunload;
    }
    void Form_Unload(int&) override { log.push_back("Form_Unload"); }
    // Reached for keys typed into a control only while KeyPreview is on; setting '#' (35) to 0
    // keeps it from the control's own KeyPress.
    void Form_KeyPress(int& k) override {
        log.push_back("Form_KeyPress " + std::to_string(k));
        if (k == '#') k = 0;
    }
};

class Forms : public ::testing::Test {
protected:
    // The clock starts at 36000 seconds after midnight, 10:00, and moves only when a test advances
    // it or sets an autostep.
    void SetUp() override {
        setclock(&clock);
        setui(nullptr);
    }
    // The clock is a member of the fixture and dies with it, so the global pointer to it must be
    // cleared first.
    void TearDown() override { setclock(nullptr); }
    ManualClock clock{36000.0};
};

TEST_F(Forms, CodeChangesFireChangeOnlyWhenTheValueDiffers) {
    TestForm f;
    f.txtJob.setText("1234");
    f.txtJob.setText("1234");
    f.lblInfo.setCaption("Job");
    f.lblInfo.setCaption("Job");
    EXPECT_EQ(f.log, (std::vector<std::string>{"txtJob_Change 1234", "lblInfo_Change"}));

    // Characters 1 and 2 of "1234" are "23"; replacing them gives "1X4" with the caret behind the
    // X, at 2. Setting the whole text puts the caret back to 0.
    f.txtJob.setSelStart(1);
    f.txtJob.setSelLength(2);
    EXPECT_EQ(f.txtJob.selText(), "23");
    f.txtJob.setSelText("X");
    EXPECT_EQ(f.txtJob.text(), "1X4");
    EXPECT_EQ(f.txtJob.selStart(), 2);
    f.txtJob.setText("new");
    EXPECT_EQ(f.txtJob.selStart(), 0);
    // The user's limits do not bind the code.
    f.txtJob.setMaxLength(2);
    f.txtJob.setLocked(true);
    f.txtJob.setText("longer than two");
    EXPECT_EQ(f.txtJob.text(), "longer than two");
}

TEST_F(Forms, TypingRunsKeyEventsThenInsertsWhatKeyPressLeft) {
    TestForm f;
    f.Show();
    f.log.clear();
    f.txtJob.usertype("a!");
    // KeyDown carries the key and KeyPress the character: 'a' is key 65 and character 97, '!' is
    // key 49 and character 33. The cancelled '!' leaves no Change, and the focus arrives before
    // the first key.
    EXPECT_EQ(f.log, (std::vector<std::string>{"txtJob_GotFocus", "txtJob_KeyDown 65", "txtJob_KeyPress 97",
                                               "txtJob_Change A", "txtJob_KeyDown 49", "txtJob_KeyPress 33"}));
    EXPECT_EQ(f.txtJob.text(), "A");

    // Under KeyPreview the form sees the key first and may swallow it.
    f.setKeyPreview(true);
    f.log.clear();
    f.txtJob.usertype("#b");
    EXPECT_EQ(f.txtJob.text(), "AB");
    // Entry 0 is the KeyDown of '#'. The form then swallows its KeyPress, so the next entry is
    // already the KeyDown of 'b'.
    EXPECT_EQ(f.log[1], "Form_KeyPress 35");
    EXPECT_EQ(f.log[2], "txtJob_KeyDown 66");

    f.txtJob.usertype("\b");
    EXPECT_EQ(f.txtJob.text(), "A");
    f.txtJob.setMaxLength(2);
    // With "A" in the box and room for two characters, only the 'c' fits; 'd' and 'e' are dropped.
    f.txtJob.usertype("cde");
    EXPECT_EQ(f.txtJob.text(), "AC");
    f.txtJob.setLocked(true);
    f.txtJob.usertype("\b");
    EXPECT_EQ(f.txtJob.text(), "AC");
    f.Unload();
}

TEST_F(Forms, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    TestForm f;
    f.Show();
    f.txtJob.SetFocus();
    f.log.clear();
    f.txtJob.usertype("\r\x1b");
    // Neither key reaches the box's own key handlers, and the focus stays in the box, since no
    // LostFocus is logged.
    EXPECT_EQ(f.log, (std::vector<std::string>{"cmdOK_Click", "cmdCancel_Click"}));

    // A form has one default button, so naming another clears the first; while that one is
    // disabled, Enter finds nothing to click.
    f.cmdCancel.setDefault(true);
    EXPECT_FALSE(f.cmdOK.isDefault());
    f.cmdCancel.setEnabled(false);
    EXPECT_FALSE(f.userenter());
    f.Unload();
}

TEST_F(Forms, EnterStartsALineOfAMultiLineBoxOnlyWithoutADefaultButton) {
    TestForm f;
    f.txtJob.setMultiLine(true);
    f.txtJob.setScrollBars(vbVertical);
    f.Show();
    f.txtJob.SetFocus();
    // Enter goes to cmdOK although the box is multi-line, and typing then continues in the box.
    f.txtJob.usertype("a\rb");
    EXPECT_EQ(f.txtJob.text(), "AB");
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "cmdOK_Click"), 1);

    f.cmdOK.setDefault(false);
    f.txtJob.usertype("\rc");
    EXPECT_EQ(f.txtJob.text(), "AB\r\nC");
    EXPECT_EQ(f.txtJob.selStart(), 5);
    // A line end is two characters of MaxLength; a locked box takes none.
    f.txtJob.setMaxLength(6);
    // The text has 5 characters and a line end would make 7, over the limit of 6, so it is refused
    // whole rather than cut in half.
    f.txtJob.usertype("\r");
    EXPECT_EQ(f.txtJob.text(), "AB\r\nC");
    // Zero lifts the length limit, leaving the lock as the only reason for refusing the line end.
    f.txtJob.setMaxLength(0);
    f.txtJob.setLocked(true);
    f.txtJob.usertype("\r");
    EXPECT_EQ(f.txtJob.text(), "AB\r\nC");

    EXPECT_THROW(f.txtJob.setScrollBars(4), Error);
    EXPECT_EQ(f.txtJob.scrollBars(), vbVertical);
    f.Unload();
}

TEST_F(Forms, ShowLoadsOnceResizesActivatesAndFocusesFirstControlInTabOrder) {
    TestForm f;
    f.txtJob.setTabIndex(0);
    EXPECT_EQ(f.cmdOK.tabIndex(), 1);
    f.Show();
    f.Hide();
    f.Show();
    // The second Show adds only Form_Activate: the form stayed loaded while hidden, and its focus
    // did not move.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Form_Load", "Form_Resize", "Form_Activate", "txtJob_GotFocus",
                                               "Form_Activate"}));
    EXPECT_EQ(f.activeControl(), &f.txtJob);

    f.log.clear();
    f.cmdOK.userclick();
    EXPECT_EQ(f.log, (std::vector<std::string>{"txtJob_LostFocus", "cmdOK_GotFocus", "cmdOK_Click"}));

    f.txtJob.setVisible(false);
    EXPECT_THROW(f.txtJob.SetFocus(), Error);
    f.Unload();
}

TEST_F(Forms, UnloadCanBeCancelledAndHandsActivationBack) {
    TestForm first;
    TestForm second;
    first.Show();
    second.Show();
    EXPECT_EQ(activeform(), &second);
    second.cancelunload = 1;
    // A close by the user passes mode 0; the refusal stops the sequence before Form_Unload.
    second.userclose();
    EXPECT_TRUE(second.loaded());
    EXPECT_EQ(second.log.back(), "Form_QueryUnload 0");

    second.cancelunload = 0;
    first.log.clear();
    second.Unload();
    EXPECT_FALSE(second.loaded());
    EXPECT_FALSE(second.visible());
    EXPECT_EQ(second.log.back(), "Form_Unload");
    EXPECT_EQ(first.log, (std::vector<std::string>{"Form_Activate"}));
    EXPECT_EQ(activeform(), &first);
    EXPECT_EQ(loadedforms(), std::vector<Form*>{&first});
    first.Unload();
    EXPECT_EQ(activeform(), nullptr);
}

TEST_F(Forms, TimersFireByTheClockWhileTheirFormIsLoaded) {
    TestForm f;
    f.Timer1.setInterval(500);
    clock.advance(1);
    EXPECT_FALSE(firetimers());  // form not loaded
    f.Load();
    f.log.clear();
    // The count begins at loading, not when the interval was set: the second that passed before
    // Load does not make the timer due at 0.4.
    clock.advance(0.4);
    firetimers();
    EXPECT_TRUE(f.log.empty());
    clock.advance(0.1);
    firetimers();
    clock.advance(0.3);
    // 0.6 seconds have passed since the last firing by the next check, but only 0.3 since this
    // restart, so nothing fires.
    f.Timer1.setInterval(500);  // restarts the count
    clock.advance(0.3);
    firetimers();
    EXPECT_EQ(f.log, std::vector<std::string>{"Timer1_Timer"});
    f.Timer1.setEnabled(false);
    clock.advance(10);
    firetimers();
    EXPECT_EQ(f.log.size(), 1u);

    f.Timer1.setEnabled(true);
    f.Unload();
    EXPECT_FALSE(anytimerrunning());
    EXPECT_THROW(f.Timer1.setInterval(70000), Error);
}

TEST_F(Forms, TimerMayDestroyItsOwnForm) {
    auto f = std::make_unique<TestForm>();
    // The handler destroys the form, the timer and itself while it runs, so firetimers must not
    // touch any of them once it returns.
    f->Timer1.onTimer = [&] { f.reset(); };
    f->Load();
    f->Timer1.setInterval(100);
    clock.advance(0.2);
    EXPECT_TRUE(firetimers());
    EXPECT_EQ(f, nullptr);
    EXPECT_FALSE(anytimerrunning());
}

TEST_F(Forms, ModalShowRunsUntilHiddenAndFailsWhenNothingCanHideIt) {
    // The clock now moves on by itself, which lets the loop inside the modal Show reach the 200 ms
    // timer that hides the form.
    clock.setautostep(0.001);
    TestForm f;
    f.Timer1.onTimer = [&] { f.Hide(); };
    f.Timer1.setInterval(200);
    double start = clock.secondsSinceMidnight();
    f.Show(vbModal);
    EXPECT_GE(clock.secondsSinceMidnight() - start, 0.2);
    EXPECT_FALSE(f.visible());
    EXPECT_TRUE(f.loaded());

    f.Timer1.setEnabled(false);
    // With the timer off nothing could end the loop, so Show throws instead of waiting forever and
    // leaves the form not modal.
    EXPECT_THROW(f.Show(vbModal), Error);
    EXPECT_FALSE(f.ismodal());
    f.Show();
    try {
        f.Show(vbModal);
        FAIL() << "showing a showing form modally must fail";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errFormAlreadyDisplayed);
    }
    f.Unload();

    // A stopped clock can never bring the timer round.
    clock.setautostep(0);
    f.Timer1.setEnabled(true);
    EXPECT_THROW(f.Show(vbModal), Error);
    f.Unload();
}

TEST_F(Forms, DrawingIsKeptAsCommandsAndMovesTheCurrentPoint) {
    TestForm f;
    f.setDrawWidth(3);
    f.Line(10, 20, 300, 400, vbRed, LineShape::Box);
    EXPECT_EQ(f.currentX(), 300);
    EXPECT_EQ(f.currentY(), 400);
    f.setCurrentX(100);
    f.setCurrentY(0);
    // False keeps the current point on the same line, just after the text; the next Print starts
    // there and then moves to the start of the following line.
    f.Print("AB", false);
    EXPECT_EQ(f.currentX(), 100 + f.TextWidth("AB"));
    f.Print("CD");
    EXPECT_EQ(f.currentX(), 0);
    EXPECT_EQ(f.currentY(), f.TextHeight("CD"));
    ASSERT_EQ(f.drawing().size(), 3u);
    EXPECT_EQ(f.drawing()[0].type, DrawCommand::Type::Box);
    EXPECT_EQ(f.drawing()[0].color, vbRed);
    EXPECT_EQ(f.drawing()[0].drawwidth, 3);
    EXPECT_EQ(f.drawing()[1].text, "AB");
    EXPECT_EQ(f.drawing()[2].x1, 100 + f.TextWidth("AB"));
    f.Cls();
    EXPECT_TRUE(f.drawing().empty());
    EXPECT_EQ(f.currentY(), 0);
}

TEST_F(Forms, InnerSizeFollowsTheBorderStyle) {
    TestForm f;
    f.Move(0, 0, 6000, 4000);
    // The border takes 60 on each side, giving 5880 wide, and the height loses a further 345,
    // giving 3535.
    EXPECT_EQ(f.scaleWidth(), 6000 - 2 * 60);
    EXPECT_EQ(f.scaleHeight(), 4000 - 2 * 60 - 345);
    f.setBorderStyle(vbFixedSingle);
    f.setCaption("");
    f.setControlBox(false);
    // The fixed border takes 45 a side, and without caption and control box the 345 is no longer
    // taken off, leaving 3910.
    EXPECT_EQ(f.scaleHeight(), 4000 - 2 * 45);
    f.setBorderStyle(vbBSNone);
    EXPECT_EQ(f.scaleWidth(), 6000);
    EXPECT_EQ(resolvecolor(vbButtonFace), rgb(240, 240, 240));
    EXPECT_EQ(resolvecolor(vbRed), vbRed);
}

}  // namespace
