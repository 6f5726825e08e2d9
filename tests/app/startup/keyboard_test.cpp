// Keyboard and window routines: lock keys read and toggled through the
// user interface, keystroke texts read in their notation, keystrokes sent
// with every lock key restored to what it was, the screen image taken with
// events let run, windows found by title among visible loaded forms, the
// grid movement keys, and the continue question with its remembered answer.
#include <gtest/gtest.h>

#include "app/startup/keyboard.h"
#include "app/state/state.h"
#include "platform/files/error.h"
#include "platform/forms/forms.h"
#include "support/apptest.h"

namespace {

using platform::Keystroke;
using testsupport::AppTest;

class Keyboard : public AppTest {};

TEST_F(Keyboard, LockKeysReadAndToggle) {
    ui.lockkeys[app::keycapslock] = 1;
    ui.lockkeys[app::keyscrolllock] = 0x81;  // on and held down
    EXPECT_TRUE(app::capslockon());
    EXPECT_FALSE(app::numlockon());
    EXPECT_EQ(app::scrolllockstate(), 0x81);

    app::togglenumlock();
    EXPECT_TRUE(app::numlockon());
    app::togglenumlock();
    EXPECT_FALSE(app::numlockon());
    app::togglecapslock();
    app::togglescrolllock();
    EXPECT_EQ(ui.locktoggles, (std::vector<int>{144, 144, 20, 145}));
    EXPECT_FALSE(app::capslockon());
}

TEST_F(Keyboard, HeadlessKeyboardIsOffAndInert) {
    platform::setui(nullptr);
    app::togglecapslock();
    EXPECT_FALSE(app::capslockon());
    EXPECT_EQ(app::scrolllockstate(), 0);
    app::sendkeyskeeplocks("abc{CAPSLOCK}", true);
    int16_t active = -1;
    app::printscreenkeys(active);
    platform::setui(&ui);
}

TEST_F(Keyboard, KeystrokeNotation) {
    using K = Keystroke;
    const int shift = platform::vbShiftMask, ctrl = platform::vbCtrlMask, alt = platform::vbAltMask;
    const struct {
        const char* text;
        std::vector<Keystroke> keys;
    } cases[] = {
        {"aB1", {K{65, 0, 'a'}, K{66, shift, 'B'}, K{49, 0, '1'}}},
        {"+a^c%{F4}", {K{65, shift, 'A'}, K{67, ctrl, 0}, K{115, alt, 0}}},
        {"~{ENTER}{tab}", {K{13, 0, '\r'}, K{13, 0, '\r'}, K{9, 0, '\t'}}},
        {"+(ab)c", {K{65, shift, 'A'}, K{66, shift, 'B'}, K{67, 0, 'c'}}},
        {"{+}{}}{{}", {K{187, shift, '+'}, K{221, shift, '}'}, K{219, shift, '{'}}},
        {"{LEFT 3}", {K{37, 0, 0}, K{37, 0, 0}, K{37, 0, 0}}},
        {"{x 2}", {K{88, 0, 'x'}, K{88, 0, 'x'}}},
        {"{CapsLock}{NUMLOCK}{SCROLLLOCK}{DEL}{PGDN}",
         {K{20, 0, 0}, K{144, 0, 0}, K{145, 0, 0}, K{46, 0, 0}, K{34, 0, 0}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(app::keystrokes(c.text), c.keys) << c.text;

    for (const char* bad : {"{NOSUCHKEY}", "{ENTER", "a}", "(ab", "ab)", "+", "{F17}", "{a x}", "{}"}) {
        try {
            app::keystrokes(bad);
            ADD_FAILURE() << bad << " must be refused";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::errInvalidCall) << bad;
        }
    }
}

TEST_F(Keyboard, SendKeysKeepsLockKeys) {
    // Caps Lock on; the keystrokes press it: it is turned back on.
    ui.lockkeys[app::keycapslock] = 1;
    ui.lockkeys[app::keyscrolllock] = 1;
    app::sendkeyskeeplocks("{CAPSLOCK}abc", true);
    ASSERT_EQ(ui.sentkeys.size(), 1u);
    EXPECT_EQ(ui.sentkeys[0].size(), 4u);
    EXPECT_TRUE(app::capslockon());
    EXPECT_NE(app::scrolllockstate(), 0);  // untouched, stays on
    EXPECT_EQ(ui.locktoggles, (std::vector<int>{20}));

    // Num Lock pressed twice: as it was, nothing to restore.
    ui.locktoggles.clear();
    app::sendkeyskeeplocks("{NUMLOCK}{NUMLOCK}", false);
    EXPECT_FALSE(app::numlockon());
    EXPECT_TRUE(ui.locktoggles.empty());

    // A text that cannot be read sends nothing.
    EXPECT_THROW(app::sendkeyskeeplocks("{CAPSLOCK}{BAD}", true), platform::Error);
    EXPECT_EQ(ui.sentkeys.size(), 2u);
    EXPECT_TRUE(app::capslockon());
}

TEST_F(Keyboard, ScreenImageLetsEventsRun) {
    int16_t whole = 0, active = -1;
    app::printscreenkeys(whole);
    app::printscreenkeys(active);
    EXPECT_EQ(ui.screenimages, (std::vector<bool>{false, true}));
    EXPECT_EQ(ui.doeventscount(), 4);
}

class Window : public platform::Form {
public:
    Window(const std::string& name, const std::string& title) : platform::Form(name) { setCaption(title); }
};

TEST_F(Keyboard, FindsVisibleFormsByTitle) {
    EXPECT_EQ(app::findappwindow("IntelliCAD", "AutoCAD"), "");

    Window hidden("frmHidden", "AutoCAD hidden");
    hidden.Load();
    Window bubble("frmBubble", "VBBubble AutoCAD");
    bubble.Show();
    Window untitled("frmUntitled", "");
    untitled.Show();
    EXPECT_EQ(app::findappwindow("IntelliCAD", "AutoCAD"), "");

    Window drawing("frmDrawing", "IntelliCAD - [1234.dwg]  ");
    drawing.Show();
    Window other("frmOther", "AutoCAD 2000");
    other.Show();
    // The first in order whose title holds either fragment, trimmed.
    EXPECT_EQ(app::findappwindow("IntelliCAD", "AutoCAD"), "IntelliCAD - [1234.dwg]");
    drawing.Hide();
    EXPECT_EQ(app::findappwindow("IntelliCAD", "AutoCAD"), "AutoCAD 2000");
    EXPECT_EQ(app::findappwindow("intellicad", "autocad"), "");  // exact search

    for (Window* w : {&hidden, &bubble, &untitled, &drawing, &other}) w->Unload();
}

TEST_F(Keyboard, GridMoveKeys) {
    for (int16_t key = 0; key < 256; ++key) {
        bool expected = key == 13 || key == 33 || key == 34 || key == 35 || key == 36 || key == 38 || key == 40 ||
                        key == 45 || key == 46;
        EXPECT_EQ(app::isgridmovekey(key), expected) << key;
    }
}

TEST_F(Keyboard, ContinueQuestion) {
    ui.expectmsgbox("Do you want to continue ?\r\n\r\nClick YES below to proceed:", "", platform::vbYes);
    EXPECT_TRUE(app::askcontinue(""));
    EXPECT_TRUE(app::state().core.continueanswer);
    EXPECT_EQ(ui.shown().back().style, platform::vbYesNo + platform::vbQuestion);

    ui.expectmsgbox("Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\nDelete job 1234",
                    "Delete job 1234", platform::vbNo);
    EXPECT_FALSE(app::askcontinue("Delete job 1234"));
    EXPECT_FALSE(app::state().core.continueanswer);
}

}  // namespace
