// The settings editor on the Qt binding: it opens as a real window with the
// prompt and value columns of the settings file, the value column edited by
// keys on the view, and its close button saves the value typed. With
// ZORVA97_SHOTS naming a folder, the screen is saved there as a PNG picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "app/state/state.h"
#include "datafiles/settings/settingseditor.h"
#include "gui/formwindowqt.h"
#include "gui/gridviewqt.h"
#include "gui/qtuserinterface.h"
#include "platform/files/textcodec.h"
#include "support/temproot.h"

namespace {

// Fits the text to exactly width characters: resize adds trailing spaces to short text and cuts
// longer text.
std::string pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

class QtSettingsEditor : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        root.makefolder("C/ZORVA97/SYSTEM/misc");
        std::string bytes;
        const char* prompts[] = {"Program drive", "Data drive", "Keywords", "Half-inch character",
                                 "Quarter-inch character", "Three-quarter character", "Company name",
                                 "Company city", "Fabricator code", "No standard hooks on built-in types"};
        const char* values[] = {"C:", "C:", "", "", "", "", "ACME REBAR", "SPRINGFIELD", "AR", "N"};
        for (int n = 1; n <= 800; ++n) {
            std::string line = n <= 10 ? pad(prompts[n - 1], 40) + values[n - 1] : pad("", 40);
            if (n == 22 || n == 33) line = pad("Font", 40) + "Courier";
            if (n == 23) line = pad("Font size", 40) + " 12";
            if (n == 34) line = pad("Font size", 40) + " 9.75";
            if (n == 69) line = pad("Pages", 40) + " 5";
            bytes += pad(line, 100) + "\r\n";
        }
        root.writefile("C/ZORVA97/SYSTEM/PARMS.TXT", bytes);
    }
    void TearDown() override {
        platform::setui(nullptr);
        app::resetstate();
        // Objects released with deleteLater wait for an event loop, and none runs here, so they
        // are destroyed now, while ui still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(QtSettingsEditor, ShowsTheLinesAndSavesWhatIsTypedOnClose) {
    bool acted = false;
    // Queued before the editor opens, because showsettingseditor returns only once the form is
    // gone; this runs in the event loop meanwhile. A failed ASSERT leaves only the lambda, so
    // acted stays false and the guard timer ends the wait.
    QTimer::singleShot(50, [&] {
        auto* form = dynamic_cast<datafiles::frmGetparms*>(platform::activeform());
        ASSERT_NE(form, nullptr);
        gui::FormWindowQt* window = ui.window(*form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "ZORVA 97 Preferences Entry Screen");
        auto* view = dynamic_cast<gui::GridViewQt*>(window->widget(form->vaSpread1));
        auto* exit = dynamic_cast<QPushButton*>(window->widget(form->cmdExit));
        ASSERT_TRUE(view && exit);
        view->sync();
        EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "ZORVA 97 Preference Input");
        EXPECT_EQ(view->model()->data(view->model()->index(6, 1)).toString(), "ACME REBAR");

        form->vaSpread1.SetActiveCell(2, 10);
        view->setFocus();
        for (QChar ch : QString("\b yes")) {
            // Qt's codes for letter keys are those of the capitals, so 'y' is sent as Key_Y while
            // the event's text keeps the small letter.
            const int key = ch == '\b' ? static_cast<int>(Qt::Key_Backspace) : ch.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(view, &press);
            QCoreApplication::sendEvent(view, &release);
        }
        view->sync();
        QCoreApplication::processEvents();
        QByteArray folder = qgetenv("ZORVA97_SHOTS");
        if (!folder.isEmpty()) window->grab().save(QString::fromLocal8Bit(folder) + "/settingseditor.png");
        acted = true;
        exit->click();
    });
    QTimer guard;
    guard.setSingleShot(true);
    // Unloading the forms after ten seconds lets showsettingseditor return, so a failed step ends
    // the test rather than hanging it.
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (platform::Form* f : platform::loadedforms()) f->Unload();
    });
    guard.start(10000);
    datafiles::showsettingseditor();
    EXPECT_TRUE(acted);
    const auto lines = platform::splitlines(root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT"));
    ASSERT_EQ(lines.size(), 800u);
    EXPECT_EQ(lines[9], pad(pad("No standard hooks on built-in types", 40) + "Y", 100));
    EXPECT_TRUE(platform::loadedforms().empty());
}

}  // namespace
