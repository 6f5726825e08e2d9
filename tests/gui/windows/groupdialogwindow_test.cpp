// The group-operation dialog as a real window: its choices, check box and
// fields at their places, Enter typed in the fields walking to Okay, and a
// default shown selected replaced by what is typed. Set ZORVA97_SHOTS to a
// folder to keep the windows' images.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"
#include "tools/groups/groupdialog.h"

namespace {

// With the variable unset or empty nothing is grabbed or written. The folder has to exist already,
// since saving does not create it.
void keepshot(gui::FormWindowQt* window, const char* name) {
    const QByteArray folder = qgetenv("ZORVA97_SHOTS");
    if (!folder.isEmpty()) window->grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

// A key typed into the widget that has the focus.
void key(int qtkey, const QString& text = QString()) {
    // The events live on the stack, so they go by sendEvent, which handles them before it returns.
    // A failed assertion here ends this helper, not the test that called it.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, qtkey, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtkey, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

TEST(GroupDialogWindow, InsertFileTypedAsAUserWould) {
    app::resetstate();
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
    platform::setui(&ui);
    // The job number has to be set before the dialog is configured: "1234" is where the "1234-"
    // expected in Text1 comes from.
    app::state().core.currentjob.Jobnumber = "1234";
    {
        // The inner block ends the dialog's life while ui is still the one in place;
        // setui(nullptr) comes after it.
        tools::CADfrmCustomdialog1 d;
        std::vector<std::string> calls;
        // Stands in for the real insert and notes its file, line and two numbers as one string;
        // the two flags are dropped.
        d.calls.insertfileatlinex = [&](const std::string& f, int32_t at, int32_t a, int32_t b, bool, bool) {
            calls.push_back(f + " " + std::to_string(at) + " " + std::to_string(a) + " " + std::to_string(b));
        };
        d.operation = tools::groupinsertfile;
        d.configureforinsertfile(1);
        d.Show();
        gui::FormWindowQt* window = ui.window(d);
        ASSERT_NE(window, nullptr);
        // key() sends to the widget with the focus, so the window is made active and the pending
        // events run before any typing.
        window->activateWindow();
        QApplication::processEvents();
        auto* option1 = dynamic_cast<QRadioButton*>(window->widget(d.Option1));
        auto* check = dynamic_cast<QCheckBox*>(window->widget(d.Check1));
        auto* text1 = dynamic_cast<QLineEdit*>(window->widget(d.Text1));
        auto* text2 = dynamic_cast<QLineEdit*>(window->widget(d.Text2));
        ASSERT_TRUE(option1 && check && text1 && text2);
        EXPECT_TRUE(option1->isChecked());
        EXPECT_FALSE(check->isChecked());
        EXPECT_EQ(text1->text().toStdString(), "1234-");
        keepshot(window, "groupdialog-insertfile.png");
        d.Text1.SetFocus();
        QApplication::processEvents();
        // The text goes on after the prefix: "1234-" with 0 and 1 typed gives "1234-01".
        key(Qt::Key_0, "0");
        key(Qt::Key_1, "1");
        key(Qt::Key_Return, "\r");
        QApplication::processEvents();
        EXPECT_EQ(d.activeControl(), &d.Text2);
        // The one character in Text2 is selected, so the 5 typed next replaces it instead of
        // joining it.
        EXPECT_EQ(d.Text2.selLength(), 1);
        key(Qt::Key_5, "5");
        // Three Enters lead from Text2 to the button, with nothing typed on the way.
        key(Qt::Key_Return, "\r");
        key(Qt::Key_Return, "\r");
        key(Qt::Key_Return, "\r");
        QApplication::processEvents();
        EXPECT_EQ(d.activeControl(), &d.cmdOkay);
        EXPECT_EQ(text2->text().toStdString(), "5");
        d.cmdOkay.userclick();
        // Exactly one insert is expected. The file and the 5 were typed; 1 and 9999 were not, so
        // they are what the dialog supplies for fields left alone.
        EXPECT_EQ(calls, std::vector<std::string>{"1234-01 5 1 9999"});
    }
    platform::setui(nullptr);
    // No event loop runs here to carry out deleteLater, so the pending deletions are forced before
    // the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::resetstate();
}

}  // namespace
