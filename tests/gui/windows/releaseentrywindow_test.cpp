// The release entry screen as a real modal window: the recent releases in
// a list where several lines can be selected, the help text in its frame,
// the buttons; lines selected in the window reach the list box, a click on
// a line fills the release text. The image is kept in /tmp/releaseentry.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"
#include "support/noticesseen.h"

namespace {

TEST(ReleaseEntryWindow, ShowsTheRecentReleasesHelpAndButtons) {
    testsupport::TempRoot root{"C"};
    app::resetstate();
    gui::QtUserInterface ui;
    platform::setui(&ui);
    ASSERT_TRUE(app::ensuredefaultinstallation());
    testsupport::noticesseen();
    std::string list;
    for (const char* relno : {"1001-1", "T678-1", "T678-2", "T678-55"}) {
        std::string line = relno;
        // Padding to 12 characters starts the rest of each line in the same column: "1001-1" gets
        // six blanks, "T678-55" five.
        line.resize(12, ' ');
        line += " SAMPLE WAREHOUSE          FOUNDATIONS                    12/10/26  2:04 PM ";
        list += line + "\r\n";
    }
    platform::writewholefile(detailing::CADfrmzgetrelno::lastrelzpath(), list);
    // Starting from a release other than the one picked below lets the last check show that the
    // choice was taken over.
    app::state().cad.currentdwgrelno = "1001-1";

    bool seen = false;
    QTimer act;
    // The modal Show below does not return until the screen closes, so the checks run from this
    // timer inside its event loop.
    QObject::connect(&act, &QTimer::timeout, [&] {
        for (platform::Form* form : platform::loadedforms()) {
            auto* entry = dynamic_cast<detailing::CADfrmzgetrelno*>(form);
            // A tick that comes before the screen is visible does nothing, and the next one looks
            // again.
            if (!entry || !entry->visible()) continue;
            // Stopped before events are processed below, or another tick could enter this handler
            // while it is still running.
            act.stop();
            gui::FormWindowQt* window = ui.window(*entry);
            ASSERT_NE(window, nullptr);
            QCoreApplication::processEvents();
            auto* lines = qobject_cast<QListWidget*>(window->widget(entry->List1));
            ASSERT_NE(lines, nullptr);
            EXPECT_EQ(lines->count(), 4);
            EXPECT_EQ(lines->selectionMode(), QAbstractItemView::ExtendedSelection);
            // Rows count from 0, so item 1 is the second line written, "T678-1".
            EXPECT_EQ(lines->item(1)->text().left(6), "T678-1");
            auto* help = qobject_cast<QLabel*>(window->widget(entry->Label1));
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(help->isVisible());
            EXPECT_TRUE(help->text().contains("T678-55,COPY T678-1"));
            auto* okay = qobject_cast<QPushButton*>(window->widget(entry->cmdOkay));
            ASSERT_NE(okay, nullptr);
            EXPECT_EQ(okay->text().toStdString(), "Okay");
            const QImage image = window->grab().toImage();
            EXPECT_FALSE(image.isNull());
            image.save(QStringLiteral("/tmp/releaseentry.png"));

            // Lines 2 and 3 selected in the window, as the user would.
            lines->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
            // Select adds row 2 and keeps row 1, giving two selected lines. The release text then
            // follows the row made current last, "T678-2", not the first one selected.
            lines->setCurrentRow(2, QItemSelectionModel::Select);
            EXPECT_EQ(entry->List1.selCount(), 2);
            EXPECT_TRUE(entry->List1.selected(1));
            EXPECT_TRUE(entry->List1.selected(2));
            EXPECT_EQ(entry->txtRelno.text(), "T678-2");
            seen = true;
            // Okay closes the screen, which lets the modal Show return.
            entry->cmdOkay.userclick();
        }
    });
    // Must be started before Show, since nothing after that call runs while the screen is open.
    act.start(50);
    {
        detailing::CADfrmzgetrelno entry;
        entry.Show(platform::vbModal);
    }
    // Without this the test could pass with none of the timer's checks having run.
    EXPECT_TRUE(seen);
    EXPECT_EQ(app::state().cad.currentdwgrelno, "T678-2");
    platform::setui(nullptr);
    app::resetstate();
    // Widgets waiting on deleteLater are deleted here instead of lingering into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
