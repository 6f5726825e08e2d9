// The file search screen on the Qt binding: it shows as a real window with
// a drop-down of drives, a folder list (the open folders, then the
// subfolders), a file list and the buttons, at their places; a double click
// on a folder opens it and the file list follows; the Search button runs the
// search into the visible results list, and Okay ends the modal show with
// the folder chosen. With ZORVA97_SHOTS naming a folder, the two states are
// saved there as PNG pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app/startup/filesearch.h"
#include "app/state/state.h"
#include "app/startup/winseek.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "support/temproot.h"

namespace {

QStringList rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

void saveshot(QWidget* window, const char* name) {
    QByteArray folder = qgetenv("ZORVA97_SHOTS");
    if (!folder.isEmpty()) window->grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

class QtFileSearch : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        root.writefile("C/JOBS/ROOT.DAT", "");
        root.writefile("C/JOBS/NOTE.TXT", "");
        root.writefile("C/JOBS/A/X.DAT", "");
        root.writefile("C/JOBS/A/Y.DET", "");
        root.writefile("C/JOBS/A/DEEP/Z.DAT", "");
        root.makefolder("C/JOBS/B");
        root.makefolder("F");
    }
    void TearDown() override {
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(QtFileSearch, ShowsItsListsAndSearchesFromTheRealWidgets) {
    bool acted = false;
    QTimer::singleShot(50, [&] {
        auto* form = dynamic_cast<app::winseek*>(platform::activeform());
        ASSERT_NE(form, nullptr);
        gui::FormWindowQt* window = ui.window(*form);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), "Browse");
        auto* drives = dynamic_cast<QComboBox*>(window->widget(form->drvList));
        auto* folders = dynamic_cast<QListWidget*>(window->widget(form->dirList));
        auto* files = dynamic_cast<QListWidget*>(window->widget(form->filList));
        auto* results = dynamic_cast<QListWidget*>(window->widget(form->lstFoundFiles));
        auto* search = dynamic_cast<QPushButton*>(window->widget(form->cmdSearch));
        auto* exit = dynamic_cast<QPushButton*>(window->widget(form->cmdExit));
        ASSERT_TRUE(drives && folders && files && results && search && exit);
        EXPECT_TRUE(drives->isVisible() && folders->isVisible() && files->isVisible());
        EXPECT_FALSE(results->isVisible());
        // Places at 15 twips a pixel, inside the criteria panel.
        EXPECT_EQ(folders->geometry(), QRect(form->dirList.left() / 15, form->dirList.top() / 15,
                                             form->dirList.width() / 15, form->dirList.height() / 15));

        ASSERT_EQ(drives->count(), 2);
        EXPECT_EQ(drives->itemText(0), "c:");
        EXPECT_EQ(drives->itemText(1), "f:");
        EXPECT_EQ(drives->currentIndex(), 0);
        EXPECT_EQ(rows(folders), (QStringList{"C:\\", "  JOBS", "    A", "    B"}));
        EXPECT_EQ(folders->currentRow(), 1);
        EXPECT_EQ(rows(files), (QStringList{"ROOT.DAT"}));
        saveshot(window, "winseek.png");

        // A double click opens A; the file list follows.
        emit folders->itemDoubleClicked(folders->item(2));
        QCoreApplication::processEvents();
        EXPECT_EQ(form->dirList.path(), "C:\\JOBS\\A");
        EXPECT_EQ(rows(folders), (QStringList{"C:\\", "  JOBS", "    A", "      DEEP"}));
        EXPECT_EQ(rows(files), (QStringList{"X.DAT"}));

        search->click();
        EXPECT_TRUE(results->isVisible());
        EXPECT_FALSE(folders->isVisible());
        EXPECT_EQ(rows(results), (QStringList{"C:\\JOBS\\A\\DEEP\\Z.DAT", "C:\\JOBS\\A\\X.DAT"}));
        EXPECT_EQ(search->text(), "&Reset");
        saveshot(window, "winseek-found.png");

        // Choosing a file in its list, then Okay.
        files->setCurrentRow(0);
        EXPECT_EQ(form->filList.fileName(), "X.DAT");
        acted = true;
        exit->click();
    });
    // A failed check above must not leave the modal show running.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (platform::Form* f : platform::loadedforms()) f->Unload();
    });
    guard.start(10000);
    std::string folder = app::filesearchfolder("Browse", "C:", "C:\\JOBS", "*.DAT");
    EXPECT_TRUE(acted);
    EXPECT_EQ(folder, "C:\\JOBS\\A");
    EXPECT_EQ(app::state().core.seekresult5, "X.DAT");
    EXPECT_TRUE(platform::loadedforms().empty());
}

}  // namespace
