// The releases screen on the Qt binding, reached from the job master
// screen's "Releases" on a fresh default root: the window shows job 1001's
// release on cyan cells with four frozen columns and the job's line. With
// ZORVA97_SHOTS set, the window's image is kept there as releases.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/frmrelmaster.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"
#include "support/noticesseen.h"

namespace {

TEST(ReleasesWindow, ShowsTheJobsReleasesThroughTheBinding) {
    testsupport::TempRoot root{"C"};
    app::resetstate();
    gui::QtUserInterface ui;
    platform::setui(&ui);
    ASSERT_TRUE(app::ensuredefaultinstallation());
    testsupport::noticesseen();
    // The program runs as the CAD edition: the sample release has its .DET.
    app::state().core.cadedition = true;

    bool seen = false;
    QTimer act;
    QObject::connect(&act, &QTimer::timeout, [&] {
        // No question is expected on closing; one that comes is declined.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << box->text().toStdString();
            if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
            return;
        }
        for (platform::Form* form : platform::loadedforms()) {
            auto* screen = dynamic_cast<jobs::frmRelmaster*>(form);
            if (!screen || !screen->visible()) continue;
            gui::FormWindowQt* window = ui.window(*screen);
            if (!window || !window->isVisible()) return;
            act.stop();
            seen = true;
            QCoreApplication::processEvents();
            EXPECT_EQ(window->windowTitle().toStdString(), "Job 1001 RELEASES Screen -  (DorozAZU)");
            auto* grid = qobject_cast<QTableView*>(window->widget(screen->zgrid));
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(screen->zgrid.GetText(1, 1), "1001-1");
            EXPECT_EQ(screen->zgrid.GetText(4, 1), "FOUNDATIONS");
            const QImage image = window->grab().toImage();
            ASSERT_FALSE(image.isNull());
            // A data cell away from the active row is drawn cyan.
            const QRect cell = grid->visualRect(grid->model()->index(5, 4));
            const QPoint inside = grid->viewport()->mapTo(window, cell.center() + QPoint(0, 2));
            const QColor shown = image.pixelColor(inside * image.devicePixelRatio());
            EXPECT_EQ(shown.red(), 0);
            EXPECT_EQ(shown.green(), 255);
            EXPECT_EQ(shown.blue(), 255);
            QByteArray folder = qgetenv("ZORVA97_SHOTS");
            if (!folder.isEmpty()) image.save(QString::fromLocal8Bit(folder) + "/releases.png");
            screen->cmdExit.userclick();
            act.start(50);
        }
    });

    jobs::frmRadazudiv jobscreen;
    jobscreen.Show();
    act.start(50);
    jobscreen.cmdMenubutton.userclick();
    EXPECT_TRUE(seen);
    jobscreen.Unload();

    platform::setui(nullptr);
    app::resetstate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
