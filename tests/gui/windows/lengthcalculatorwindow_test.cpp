// The length calculator as a real window: Up and Down typed in its boxes
// move the focus one box, as the form's key rules say, and never twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"
#include "tools/calculators/lengthcalculatorform.h"

namespace {

// Both events go to whichever widget has the focus at the time of the call, so a run of calls
// follows the focus from box to box. A null focus ends only this helper, not the calling test.
void key(int qtkey) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, qtkey, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtkey, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

TEST(LengthCalculatorWindow, ArrowsMoveOneBox) {
    app::resetstate();
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
    platform::setui(&ui);
    {
        // The inner block destroys the form while the interface object is still alive and set.
        tools::frmLencalc f;
        f.Show();
        gui::FormWindowQt* window = ui.window(f);
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        f.txtLength.SetFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), window->widget(f.txtLength));
        // The boxes run txtLength, txtElevation1, txtElevation2. Were one Down handled twice, the
        // focus would already be on txtElevation2 at the first check.
        key(Qt::Key_Down);
        EXPECT_EQ(f.activeControl(), &f.txtElevation1);
        EXPECT_EQ(QApplication::focusWidget(), window->widget(f.txtElevation1));
        key(Qt::Key_Down);
        EXPECT_EQ(f.activeControl(), &f.txtElevation2);
        // Going back up from the third box must stop at the second.
        key(Qt::Key_Up);
        EXPECT_EQ(f.activeControl(), &f.txtElevation1);
        EXPECT_EQ(QApplication::focusWidget(), window->widget(f.txtElevation1));
        f.Unload();
    }
    platform::setui(nullptr);
}

}  // namespace
