// Forms on the Qt binding: the timed display box appears as a real,
// framed, centred window for its time and is gone when showdisplaybox
// returns; a form's controls are real widgets at their places (15 twips a
// pixel) that follow the model, and keys typed into a text box widget
// reach the model as KeyPress and Change (Windows-1252 text included),
// Enter clicks the default button, the close box asks QueryUnload, and a
// modal show returns when a button hides the form. Any shown window of
// the program is brought back and forward by its title. A window ends
// where the program put it or the user moved or maximised it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/state/state.h"
#include "app/startup/waits.h"
#include "gui/formwindowqt.h"
#include "gui/qtconvert.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/controls.h"
#include "platform/forms/ui.h"

namespace {

class QtForms : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
    }
    void TearDown() override {
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<QWidget*> visiblewindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) out.push_back(w);
        return out;
    }
    gui::QtUserInterface ui;
};

TEST_F(QtForms, DisplayBoxAppearsForItsTimeThenCloses) {
    QRect place;
    QImage image;
    int windows = 0;
    QTimer::singleShot(150, [&] {
        for (QWidget* w : visiblewindows()) {
            ++windows;
            place = w->geometry();
            image = w->grab().toImage();
        }
    });
    QElapsedTimer clock;
    clock.start();
    app::showdisplaybox("All Done", 0.3f);
    qint64 shown = clock.elapsed();

    EXPECT_GE(shown, 300);
    ASSERT_EQ(windows, 1);
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(place, QRect(screen.width() / 4, screen.height() * 3 / 8, screen.width() / 2, screen.height() / 4));
    ASSERT_FALSE(image.isNull());
    // The frame along the edges, the box's face inside, dark text in the middle row.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() / 2), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(240, 240, 240));
    int dark = 0;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, image.height() / 2).lightness() < 100) ++dark;
    EXPECT_GT(dark, 20);
    EXPECT_TRUE(visiblewindows().empty());
    EXPECT_TRUE(platform::loadedforms().empty());
}

class Entry : public platform::Form {
public:
    Entry() : Form("frmEntry") {
        Move(1500, 1500, 4500, 3000);
        setCaption("Entry");
        txtJob.Move(300, 300, 2400, 300);
        cmdOK.Move(300, 900, 1200, 450);
        cmdOK.setCaption("&OK");
        cmdOK.setDefault(true);
        lblInfo.Move(300, 1500, 2400, 300);
        txtJob.onChange = [this] { changes.push_back(txtJob.text()); };
        txtJob.onKeyPress = [](int& k) {
            if (k >= 'a' && k <= 'z') k -= 32;
        };
        cmdOK.onClick = [this] {
            ++clicks;
            if (hideonclick) Hide();
        };
    }
    platform::TextBox txtJob{*this, "txtJob"};
    platform::CommandButton cmdOK{*this, "cmdOK"};
    platform::Label lblInfo{*this, "lblInfo"};
    std::vector<std::string> changes;
    int clicks = 0;
    bool hideonclick = false;
    int refuseclose = 1;
    int closes = 0;
    void Form_QueryUnload(int& cancel, int mode) override {
        if (mode == platform::vbFormControlMenu) ++closes;
        cancel = mode == platform::vbFormControlMenu ? refuseclose : 0;
    }
};

void press(QWidget* w, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
}

TEST_F(QtForms, TypedKeysReachTheModelAndWidgetsFollowIt) {
    Entry form;
    form.Show();
    gui::FormWindowQt* window = ui.window(form);
    ASSERT_NE(window, nullptr);
    auto* edit = dynamic_cast<QLineEdit*>(window->widget(form.txtJob));
    auto* button = dynamic_cast<QPushButton*>(window->widget(form.cmdOK));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(edit->geometry(), QRect(20, 20, 160, 20));
    EXPECT_EQ(button->geometry(), QRect(20, 60, 80, 30));

    press(edit, Qt::Key_A, "a");
    press(edit, Qt::Key_B, "b");
    press(edit, Qt::Key_1, "1");
    press(edit, Qt::Key_Eacute, QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(form.txtJob.text(), "AB1\xE9");
    EXPECT_EQ(edit->text(), QString::fromUtf8("AB1\xC3\xA9"));
    press(edit, Qt::Key_Backspace, "\b");
    EXPECT_EQ(form.changes, (std::vector<std::string>{"A", "AB", "AB1", "AB1\xE9", "AB1"}));

    press(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(form.clicks, 1);
    button->click();
    EXPECT_EQ(form.clicks, 2);

    form.txtJob.setText("from code");
    EXPECT_EQ(edit->text(), "from code");
    form.lblInfo.setCaption("Job &Number");
    EXPECT_EQ(dynamic_cast<QLabel*>(window->widget(form.lblInfo))->text(), "Job Number");
    form.txtJob.setVisible(false);
    EXPECT_FALSE(edit->isVisible());

    // The close box asks the form, which may refuse.
    window->close();
    EXPECT_EQ(form.closes, 1);
    EXPECT_TRUE(form.loaded());
    EXPECT_TRUE(window->isVisible());
    form.refuseclose = 0;
    window->close();
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(ui.window(form), nullptr);
    EXPECT_TRUE(visiblewindows().empty());
}

// A button the program disables (Save on a view-only screen) looks
// greyed out: its caption is drawn in no dark colour, as it is when enabled.
TEST_F(QtForms, ADisabledButtonLooksGreyedOut) {
    Entry form;
    form.cmdOK.setCaption("Save");
    form.Show();
    gui::FormWindowQt* window = ui.window(form);
    ASSERT_NE(window, nullptr);
    auto* button = dynamic_cast<QPushButton*>(window->widget(form.cmdOK));
    ASSERT_NE(button, nullptr);
    auto darkpixels = [&] {
        const QImage image = button->grab().toImage();
        int dark = 0;
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                if (qGray(image.pixel(x, y)) < 90) ++dark;
        return dark;
    };
    EXPECT_GT(darkpixels(), 10);
    form.cmdOK.setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(darkpixels(), 0);
    form.cmdOK.setEnabled(true);
    EXPECT_GT(darkpixels(), 10);
    form.Unload();
}

TEST_F(QtForms, ModalShowReturnsWhenAButtonHidesTheForm) {
    Entry form;
    form.hideonclick = true;
    QTimer::singleShot(50, [&] {
        if (auto* w = ui.window(form)) dynamic_cast<QPushButton*>(w->widget(form.cmdOK))->click();
    });
    form.Show(platform::vbModal);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_FALSE(form.visible());
    EXPECT_TRUE(visiblewindows().empty());
    form.Unload();
}

TEST_F(QtForms, AWindowOfTheProgramIsActivatedByItsTitle) {
    QWidget preview;
    preview.setWindowTitle(QStringLiteral("Print Preview - 1001-1"));
    preview.show();
    preview.showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(platform::activatewindow("print preview"));
    QApplication::processEvents();
    EXPECT_FALSE(preview.isMinimized());
    EXPECT_TRUE(preview.isVisible());
    EXPECT_FALSE(platform::activatewindow("Preview"));
    preview.hide();
    EXPECT_FALSE(platform::activatewindow("Print Preview - 1001-1"));
}

}  // namespace

namespace {

// Runs the event loop for the time given.
void settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A window ends where the program put it, or where the user moved or
// maximised it: the form takes the user's place and size together, so a
// maximised window stays at the display's corner and is not put back at its
// old origin. (A window manager's late word of an older place is ignored;
// the preview test shows that on a real display with a window manager.)
TEST_F(QtForms, WindowEndsWhereTheProgramOrTheUserPutIt) {
    platform::Form form("Geometry");
    form.setBorderStyle(platform::vbSizable);
    form.Move(1500, 1200, 4800, 3600);
    form.Show();
    gui::FormWindowQt* window = ui.window(form);
    ASSERT_NE(window, nullptr);
    settle(50);
    form.Move(0, 0, 9000, 6000);
    settle(400);
    EXPECT_EQ(window->windowHandle()->framePosition(), QPoint(0, 0));
    EXPECT_EQ(window->size(), QSize(gui::topixels(form.scaleWidth()), gui::topixels(form.scaleHeight())));

    // The user moves the window: the form takes the place, the window stays.
    form.Move(1500, 1200, 4800, 3600);
    settle(700);
    window->windowHandle()->setFramePosition(QPoint(200, 150));
    settle(100);
    EXPECT_EQ(form.left(), 200 * 15);
    EXPECT_EQ(form.top(), 150 * 15);
    EXPECT_EQ(window->windowHandle()->framePosition(), QPoint(200, 150));

    // Maximised: the form holds the display's corner and size.
    window->showMaximized();
    settle(100);
    const QRect display = window->screen()->availableGeometry();
    EXPECT_EQ(window->windowHandle()->framePosition(), display.topLeft());
    EXPECT_EQ(form.left(), gui::totwips(display.left()));
    EXPECT_EQ(form.top(), gui::totwips(display.top()));
    EXPECT_EQ(gui::topixels(form.scaleWidth()), window->width());
    EXPECT_TRUE(display.contains(window->frameGeometry())) << window->frameGeometry().x() << ","
                                                           << window->frameGeometry().y();
    form.Unload();
}

}  // namespace
