// The callout choices dialog as a real modal window: placed as its load
// says (near the left edge, 31/32 of the screen wide, 5/8 high, centred
// vertically), the nine format captions as Qt option buttons, the boxes
// the detailing format does not use greyed, a click on a format reaching
// the choices. The image goes to /tmp/calloutchoices.png (and to
// ZORVA97_SHOTS when set). With ZORVA97_BYHAND set the window waits for
// the user (or xdotool) to close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>

#include "app/state/state.h"
#include "cad/callouts/choices/calloutchecks.h"
#include "cad/callouts/choices/calloutchoices.h"
#include "cad/preferences/cadsettings.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"

namespace {

// Sets up the callout state, then opens the dialog with a timer already running. The timer's
// handler finds the dialog, checks it, picks format 5 and presses Okay; the code after
// showcalloutchoices reads the outcome from the same state.
TEST(CalloutChoicesWindow, FormatsAndGreyedBoxes) {
    app::resetstate();
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
    platform::setui(&ui);
    // A reference into the program's state, so the handler and the checks at the end see what the
    // dialog writes.
    auto& c = app::state().cad;
    c.cadopt029 = 12.0f;
    cad::cadsettings().cadopt039 = 1.0f;
    c.calloutitems.assign(11, "");
    c.calloutlinecount = 40;
    c.cadlengthimperial = true;
    cad::setdetailingcalloutpresets();
    c.calloutfirstline = 5;
    c.calloutlastline = 12;
    // The detailing screen stays loaded behind the dialog.
    platform::Form screen{"CADfrmBarlst"};
    screen.Load();
    // Any value that is not empty turns this on, even "0".
    const bool byhand = !qEnvironmentVariableIsEmpty("ZORVA97_BYHAND");

    bool seen = false;
    QTimer act;
    QObject::connect(&act, &QTimer::timeout, [&] {
        for (platform::Form* form : platform::loadedforms()) {
            // The loaded forms include the detailing screen, which the cast passes over. Until the
            // dialog is visible the handler does nothing and tries again 50 ms later.
            auto* dialog = dynamic_cast<cad::CADfrmzALinputs*>(form);
            if (!dialog || !dialog->visible()) continue;
            // Stopped before processEvents below, which could otherwise fire the timer again and
            // run the checks inside themselves.
            act.stop();
            gui::FormWindowQt* window = ui.window(*dialog);
            ASSERT_NE(window, nullptr);
            QCoreApplication::processEvents();
            EXPECT_EQ(window->windowTitle().toStdString(), "DorozAZU Callout Choices");
            const int sw = ui.screenwidth(), sh = ui.screenheight();
            // The width leaves 1/32 of the screen, split evenly by the left offset of 1/64: a
            // screen 19200 wide gives a width of 18600 and a left of 300. A height of 10800 gives
            // 6750, with the top at 2025.
            EXPECT_EQ(dialog->width(), sw * 31 / 32);
            EXPECT_EQ(dialog->height(), sh * 5 / 8);
            EXPECT_EQ(dialog->left(), sw / 64);
            EXPECT_EQ(dialog->top(), (sh - sh * 5 / 8) / 2);

            for (const auto& f : cad::calloutformats()) {
                auto* option = qobject_cast<QRadioButton*>(window->widget(*dialog->control(f.option)));
                ASSERT_NE(option, nullptr) << f.option;
                EXPECT_EQ(option->text().toStdString(), f.caption);
                EXPECT_TRUE(option->isVisible());
                // The dialog opens on format 6, so the click on format 5 further down is a real
                // change. Format 8 alone cannot be chosen.
                EXPECT_EQ(option->isChecked(), f.format == 6);
                EXPECT_EQ(option->isEnabled(), f.format != 8);
            }
            auto box = [&](const platform::CheckBox& b) { return qobject_cast<QCheckBox*>(window->widget(b)); };
            for (const platform::CheckBox* greyed :
                 {&dialog->chkDrawboxes, &dialog->chkSort, &dialog->chkIncludenotes, &dialog->chkIncludeweight,
                  &dialog->chkIncludetimesinqty, &dialog->chkSelectbendschedlinesondwg}) {
                ASSERT_NE(box(*greyed), nullptr);
                EXPECT_FALSE(box(*greyed)->isEnabled()) << greyed->name();
            }
            for (const platform::CheckBox* open : {&dialog->chkDocumentationonly, &dialog->chkBentbars,
                                                   &dialog->chkStrbars, &dialog->chkMarkbars,
                                                   &dialog->chkIncludecommentlines, &dialog->chkIncludetimesfield}) {
                EXPECT_TRUE(box(*open)->isEnabled()) << open->name();
            }
            // This box is among the greyed ones above: greying a box does not clear its check
            // mark.
            EXPECT_TRUE(box(dialog->chkIncludenotes)->isChecked());
            const QImage image = window->grab().toImage();
            EXPECT_FALSE(image.isNull());
            image.save(QStringLiteral("/tmp/calloutchoices.png"));
            const QByteArray folder = qgetenv("ZORVA97_SHOTS");
            if (!folder.isEmpty()) image.save(QString::fromLocal8Bit(folder) + "/calloutchoices.png");
            // Set only after the ASSERTs above have passed, since a failed one returns from the
            // handler early.
            seen = true;
            if (byhand) {
                // Where the hand (or xdotool) finds the controls.
                for (const platform::Control* control : dialog->controls()) {
                    const QWidget* w = window->widget(*control);
                    if (!w) continue;
                    const QPoint centre = w->mapToGlobal(w->rect().center());
                    std::printf("%s %d %d\n", control->name().c_str(), centre.x(), centre.y());
                }
                std::printf("callout choices window is up\n");
                // Output to a pipe is buffered, so without the flush a script waiting for this
                // line would not see it while the dialog is open.
                std::fflush(stdout);
                // The dialog stays open and the timer stays stopped, so showcalloutchoices goes on
                // until the user closes the window.
                return;
            }
            // The user's click on format 5 reaches the choices.
            qobject_cast<QRadioButton*>(window->widget(dialog->optFormat5))->click();
            // The choice reaches the state at the click itself, before Okay is pressed, and the
            // draw-boxes option that format 6 greyed becomes enabled and checked.
            EXPECT_EQ(c.calloutformat, 5);
            EXPECT_TRUE(box(dialog->chkDrawboxes)->isEnabled());
            EXPECT_TRUE(box(dialog->chkDrawboxes)->isChecked());
            qobject_cast<QPushButton*>(window->widget(dialog->cmdOkay))->click();
        }
    });
    act.start(50);
    cad::showcalloutchoices();
    EXPECT_TRUE(seen);
    // By hand the user may choose anything, so the result is printed rather than compared.
    if (byhand) {
        std::printf("format %d, lines %d to %d, heading \"%s\", boxes %d, cancelled %d\n", c.calloutformat,
                    c.calloutfirstline, c.calloutlastline, c.calloutheading.c_str(), c.calloutdrawboxes ? 1 : 0,
                    c.calloutcancelled ? 1 : 0);
    } else {
        EXPECT_EQ(c.calloutformat, 5);
        EXPECT_EQ(c.calloutheading, "BAR SCHEDULE");
        EXPECT_FALSE(c.calloutcancelled);
    }
    // The screen is unloaded while ui is still installed, and ui is taken out before this
    // function's end destroys it.
    screen.Unload();
    platform::setui(nullptr);
    app::resetstate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
