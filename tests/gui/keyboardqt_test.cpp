// Keystrokes and screen images on the Qt binding: keystrokes sent to the
// program reach the focused text box of the active form as typing would
// (KeyPress, Change, Backspace, Enter clicking the default button), at once
// with wait and once events run without it; a screen image of the active
// window lands on the clipboard. Lock keys toggle on X11 and read as off
// elsewhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>

#include "app/startup/keyboard.h"
#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/controls.h"
#include "platform/forms/ui.h"

namespace {

class QtKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
    }
    void TearDown() override {
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gui::QtUserInterface ui;
};

class Entry : public platform::Form {
public:
    Entry() : platform::Form("frmEntry") {
        Move(0, 0, 3000, 2000);
        txtJob.Move(300, 300, 2400, 300);
        cmdOK.Move(300, 900, 1200, 450);
        cmdOK.setDefault(true);
        cmdOK.onClick = [this] { ++clicks; };
    }
    platform::TextBox txtJob{*this, "txtJob"};
    platform::CommandButton cmdOK{*this, "cmdOK"};
    int clicks = 0;
};

TEST_F(QtKeyboard, KeystrokesReachTheFocusedTextBox) {
    Entry form;
    form.Show();
    for (int i = 0; i < 20 && !QGuiApplication::focusWindow(); ++i) QApplication::processEvents();
    ASSERT_NE(QGuiApplication::focusWindow(), nullptr);

    app::sendkeyskeeplocks("ab{BS}+c1", true);
    EXPECT_EQ(form.txtJob.text(), "aC1");
    auto* edit = dynamic_cast<QLineEdit*>(ui.window(form)->widget(form.txtJob));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "aC1");

    app::sendkeyskeeplocks("xy~", false);
    EXPECT_EQ(form.txtJob.text(), "aC1");  // not yet: they wait for the events to run
    QApplication::processEvents();
    EXPECT_EQ(form.txtJob.text(), "aC1xy");
    EXPECT_EQ(form.clicks, 1);

    int16_t active = -1;
    QGuiApplication::clipboard()->clear();
    app::printscreenkeys(active);
    QImage image = QGuiApplication::clipboard()->image();
    EXPECT_FALSE(image.isNull());
    form.Unload();
}

TEST_F(QtKeyboard, LockKeys) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        app::togglecapslock();
        EXPECT_FALSE(app::capslockon());
        EXPECT_EQ(app::scrolllockstate(), 0);
        return;
    }
    // On X11 each key flips and flips back, leaving the keyboard as it was.
    const bool caps = app::capslockon();
    const bool num = app::numlockon();
    const bool scroll = app::scrolllockstate() != 0;
    app::togglecapslock();
    app::togglenumlock();
    app::togglescrolllock();
    EXPECT_NE(app::capslockon(), caps);
    EXPECT_NE(app::numlockon(), num);
    EXPECT_NE(app::scrolllockstate() != 0, scroll);
    app::togglecapslock();
    app::togglenumlock();
    app::togglescrolllock();
    EXPECT_EQ(app::capslockon(), caps);
    EXPECT_EQ(app::numlockon(), num);
    EXPECT_EQ(app::scrolllockstate() != 0, scroll);
}

}  // namespace
