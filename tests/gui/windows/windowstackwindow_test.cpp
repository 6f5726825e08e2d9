// Questions and modal screens raised while the drawing window is up: each
// comes over the drawing window as its transient, is the active window and
// has the keys, also when the drawing window raises itself again while it
// waits; the keys go back to the window that had them once it is
// answered. With the drawing window closed a question belongs to the
// active screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/state/state.h"
#include "gui/drawingviewqt.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "platform/drawing/drawing.h"
#include "platform/files/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/ui.h"

namespace {

class Inputs : public platform::Form {
public:
    Inputs() : Form("frmInputs") {
        Move(1500, 1500, 4500, 3000);
        setCaption("Inputs");
        txtValue.Move(300, 300, 2400, 300);
    }
    platform::TextBox txtValue{*this, "txtValue"};
    void Form_Activate() override { txtValue.SetFocus(); }
};

class Screen : public platform::Form {
public:
    Screen() : Form("frmScreen") {
        Move(0, 9000, 18000, 5000);
        setCaption("Screen");
    }
};

// What a window waiting for an answer looked like.
struct Seen {
    bool active = false;      // the active window
    bool over = false;        // transient of the window it was raised over
    bool keys = false;        // the focus is in it
    bool stillactive = false; // after the drawing window raised itself
};

class WindowStack : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        view.resize(1000, 600);
        view.setdocument(&doc, "R1");
        platform::setdrawingview(&view);
        view.platform::DrawingView::show();
        QApplication::processEvents();
    }
    void TearDown() override {
        platform::setdrawingview(nullptr);
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Looks at the window waiting for an answer, has the drawing window
    // raise itself, looks again, then answers through answer.
    void whilewaiting(QWidget* owner, Seen& seen, std::function<void(QWidget*)> answer) {
        QTimer::singleShot(100, [this, owner, &seen, answer] {
            QApplication::processEvents();
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            seen.active = QApplication::activeWindow() == w;
            seen.over = w->windowHandle() && owner->windowHandle() &&
                        w->windowHandle()->transientParent() == owner->windowHandle();
            seen.keys = QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget());
            view.setcaption("DorozAZU Drawing - R1 again");
            QApplication::processEvents();
            seen.stillactive = QApplication::activeWindow() == w;
            answer(w);
        });
    }

    gui::QtUserInterface ui;
    platform::Document doc;
    gui::DrawingViewQt view;
};

TEST_F(WindowStack, AQuestionDuringAPickComesOverTheDrawingWindow) {
    // The pick asks, as a missed pick does; Yes is clicked in the box.
    Seen seen;
    int answer = 0;
    QTimer::singleShot(0, [&] {
        whilewaiting(&view, seen, [](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Yes)->click();
        });
        answer = platform::msgbox("Entity not selected. Try again to pick?", platform::vbYesNo, "Pick Entity");
        // Back in the pick: the drawing window has the keys again.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &view);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&view, &esc);  // ends the pick
    });
    EXPECT_THROW(view.GetPoint("Pick a point"), platform::Error);
    EXPECT_EQ(answer, platform::vbYes);
    EXPECT_TRUE(seen.active);
    EXPECT_TRUE(seen.over);
    EXPECT_TRUE(seen.keys);
    EXPECT_TRUE(seen.stillactive);
}

TEST_F(WindowStack, AnInputBoxAndAModalScreenOverTheDrawingWindow) {
    view.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &view);

    Seen box;
    whilewaiting(&view, box, [](QWidget* w) {
        auto* dialog = qobject_cast<QDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        if (auto* line = dialog->findChild<QLineEdit*>()) line->setText(QStringLiteral("5P"));
        dialog->accept();
    });
    EXPECT_EQ(platform::inputbox("Please Enter Bar Size Below:", "Detailing Function: GRID", ""), "5P");
    EXPECT_TRUE(box.active);
    EXPECT_TRUE(box.over);
    EXPECT_TRUE(box.keys);
    EXPECT_TRUE(box.stillactive);

    // A modal screen: its text box has the keys.
    Inputs inputs;
    Seen screen;
    bool typedhere = false;
    whilewaiting(&view, screen, [&](QWidget*) {
        QWidget* text = ui.window(inputs)->widget(inputs.txtValue);
        typedhere = QApplication::focusWidget() == text;
        inputs.Hide();
    });
    inputs.Show(platform::vbModal);
    EXPECT_TRUE(screen.active);
    EXPECT_TRUE(screen.over);
    EXPECT_TRUE(screen.keys);
    EXPECT_TRUE(screen.stillactive);
    EXPECT_TRUE(typedhere);
}

// Not asked in a pick, a question is about the screen that has the keys: it
// comes over that screen, with it, whether the drawing window is up or not.
TEST_F(WindowStack, AQuestionFromTheScreenComesOverTheScreenWhileTheDrawingWindowIsUp) {
    Screen screen;
    screen.Show();
    QApplication::processEvents();
    gui::FormWindowQt* window = ui.window(screen);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(QApplication::activeWindow(), window);
    auto ok = [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); };
    Seen seen;
    whilewaiting(window, seen, ok);
    platform::msgbox("Material Code #19 Not Found");
    EXPECT_TRUE(seen.over);
    EXPECT_TRUE(seen.active);
    EXPECT_TRUE(seen.keys);
    EXPECT_TRUE(seen.stillactive);
    // The keys back on the screen that asked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window);

    // With the drawing window closed, over the screen.
    view.platform::DrawingView::hide();
    QApplication::processEvents();
    window->activateWindow();
    QApplication::processEvents();
    Seen alone;
    QTimer::singleShot(100, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        alone.over = w->windowHandle()->transientParent() == window->windowHandle();
        alone.active = QApplication::activeWindow() == w;
        ok(w);
    });
    platform::msgbox("Material Code #19 Not Found");
    EXPECT_TRUE(alone.over);
    EXPECT_TRUE(alone.active);
    screen.Unload();
}

TEST_F(WindowStack, AnAnsweredQuestionHandsTheKeysToTheScreenNotTheDrawingWindow) {
    Screen screen;
    screen.Show();
    QApplication::processEvents();
    gui::FormWindowQt* window = ui.window(screen);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(QApplication::activeWindow(), window);
    // The drawing window has the keys (a window manager gives them to it as
    // a question over it closes, or a pick just ended), and no pick runs.
    view.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &view);
    auto ok = [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); };
    Seen seen;
    whilewaiting(&view, seen, ok);
    platform::msgbox("Setup Preference 581 has just been set for you");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window);

    // During a pick the keys go back to the drawing window.
    Seen picking;
    QTimer::singleShot(0, [&] {
        whilewaiting(&view, picking, ok);
        platform::msgbox("Entity not selected. Try again to pick?");
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &view);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&view, &esc);
    });
    EXPECT_THROW(view.GetPoint("Pick a point"), platform::Error);
    screen.Unload();
}

}  // namespace
