// The job master screen on the Qt binding, reached from the release entry
// screen's button on a fresh default root with the union rule on: the
// window shows the jobs with two frozen columns, the default hidden
// columns, pick-list cells in the union-rule column, a red contract tonnage
// and the scroll bar beside the rows. With ZORVA97_SHOTS set, the window's
// image is kept there as jobmaster.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"
#include "support/noticesseen.h"

namespace {

TEST(JobMasterWindow, ShowsTheJobsThroughTheBinding) {
    testsupport::TempRoot root{"C"};
    app::resetstate();
    gui::QtUserInterface ui;
    platform::setui(&ui);
    ASSERT_TRUE(app::ensuredefaultinstallation());
    testsupport::noticesseen();
    auto& s = app::state().settings;
    s.unionrule = true;
    s.recutrules = {"NONE", "UNION A", "UNION B"};
    std::vector<datafiles::Jobrecord> records;
    ASSERT_TRUE(datafiles::readradazudiv(records));
    records.resize(3);
    records[1].contracttons = 20;
    records[1].totals(20, 1) = 30000;
    records[1].totals(20, 3) = 20000;
    records[1].fabrule = "union b";
    records[2].Jobnumber = "1002";
    records[2].Jobname = "SECOND JOB";
    records[2].szish = "I";
    records[2].lenim = "I";
    ASSERT_TRUE(datafiles::saveradazudiv(records));

    bool seen = false;
    QTimer act;
    QObject::connect(&act, &QTimer::timeout, [&] {
        // The question first: OK, as the user would.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
            return;
        }
        for (platform::Form* form : platform::loadedforms()) {
            auto* screen = dynamic_cast<jobs::frmRadazudiv*>(form);
            if (!screen || !screen->visible()) continue;
            gui::FormWindowQt* window = ui.window(*screen);
            if (!window || !window->isVisible()) return;
            act.stop();
            seen = true;
            QCoreApplication::processEvents();
            EXPECT_EQ(window->windowTitle().toStdString(), "ZORVA 97 RADAZUDIV Screen - (DorozAZU)");
            auto* grid = qobject_cast<QTableView*>(window->widget(screen->zgrid));
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(screen->zgrid.GetText(1, 1), "1001");
            EXPECT_EQ(screen->zgrid.GetText(20, 1), "UNION B");
            EXPECT_EQ(screen->zgrid.comboitems(20, 1), (std::vector<std::string>{"NONE", "UNION A", "UNION B"}));
            EXPECT_EQ(screen->zgrid.look(6, 1).fore, platform::vbRed);
            EXPECT_EQ(screen->zgrid.colsFrozen(), 2);
            EXPECT_FALSE(screen->zgrid.colshown(10));
            QWidget* bar = window->widget(screen->vsbCurrenttopindex);
            ASSERT_NE(bar, nullptr);
            EXPECT_TRUE(bar->isVisible());
            EXPECT_GE(bar->x(), grid->x() + grid->width() - 1);
            const QImage image = window->grab().toImage();
            EXPECT_FALSE(image.isNull());
            QByteArray folder = qgetenv("ZORVA97_SHOTS");
            if (!folder.isEmpty()) image.save(QString::fromLocal8Bit(folder) + "/jobmaster.png");
            screen->cmdExit.userclick();
        }
    });
    act.start(50);

    detailing::CADfrmzgetrelno entry;
    entry.cmdJobandrelsscreens.userclick();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(app::state().jobs.startedfromcad);

    platform::setui(nullptr);
    app::resetstate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
