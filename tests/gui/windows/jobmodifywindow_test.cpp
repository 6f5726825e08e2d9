// The job master screen's modify permission on the Qt binding, with the
// multi-user setting on: the grid opens locked, "Modify Jobs" asks, Yes
// and OK grant it, the caption turns to "Clear Modify" and the grid opens
// for typing; closing gives the permission up. With ZORVA97_SHOTS set, the
// window's image with the permission held is kept there as jobmodify.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>

#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/records/lockfiles.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"
#include "support/noticesseen.h"

namespace {

TEST(JobModifyWindow, PermissionGrantedOpensTheGrid) {
    testsupport::TempRoot root{"C"};
    app::resetstate();
    gui::QtUserInterface ui;
    platform::setui(&ui);
    ASSERT_TRUE(app::ensuredefaultinstallation());
    testsupport::noticesseen();
    app::state().settings.multiuserradazudiv = true;

    std::vector<std::string> boxes;
    bool asked = false;
    bool checked = false;
    QTimer act;
    QObject::connect(&act, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->windowTitle().toStdString());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (yes) yes->click();
            else if (ok) ok->click();
            return;
        }
        for (platform::Form* form : platform::loadedforms()) {
            auto* screen = dynamic_cast<jobs::frmRadazudiv*>(form);
            if (!screen || !screen->visible()) continue;
            gui::FormWindowQt* window = ui.window(*screen);
            if (!window || !window->isVisible()) return;
            if (!asked) {
                asked = true;
                EXPECT_TRUE(screen->zgrid.look(2, 1).locked);
                EXPECT_FALSE(screen->zgrid.look(6, 1).locked);
                // Clicked outside this timer's call, so that the timer can
                // answer the boxes the click opens.
                QTimer::singleShot(0, [screen] { screen->cmdModify.userclick(); });
                return;
            }
            if (checked || screen->cmdModify.caption() != "Clear Modify") return;
            checked = true;
            act.stop();
            QCoreApplication::processEvents();
            EXPECT_TRUE(app::fileexists(datafiles::joblockpath()));
            EXPECT_FALSE(screen->zgrid.look(2, 1).locked);
            EXPECT_TRUE(screen->cmdEzentry.visible());
            const QImage image = window->grab().toImage();
            EXPECT_FALSE(image.isNull());
            QByteArray folder = qgetenv("ZORVA97_SHOTS");
            if (!folder.isEmpty()) image.save(QString::fromLocal8Bit(folder) + "/jobmodify.png");
            screen->cmdExit.userclick();
        }
    });
    act.start(50);

    detailing::CADfrmzgetrelno entry;
    entry.cmdJobandrelsscreens.userclick();
    act.stop();
    EXPECT_TRUE(checked);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Job and Releases Screens", "Request to Modify Job Master",
                                               "Job Master File Modify - Permission Granted"}));
    EXPECT_FALSE(app::fileexists(datafiles::joblockpath()));
    EXPECT_FALSE(app::state().jobs.radazudivmodifyheld);

    platform::setui(nullptr);
    app::resetstate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
