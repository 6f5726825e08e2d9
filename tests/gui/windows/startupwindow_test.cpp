// The detailing screen on the Qt binding at start-up on a fresh default
// root: the release entry screen comes up as a real modal window offering
// the sample release; once it is accepted the detailing screen is a window
// whose grid shows the sample's bar lines, and closing the window ends the
// run. The window's image is kept in /tmp/startup.png for looking at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTableView>
#include <QTimer>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/instance.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"
#include "support/noticesseen.h"
#include "gui/detailingwindow.h"

namespace {

TEST(StartupWindow, ShowsTheSampleReleaseInTheGrid) {
    testsupport::TempRoot root{"C"};
    app::resetstate();
    testsupport::DefaultTextSize ui;
    platform::setui(&ui);
    ASSERT_TRUE(app::ensuredefaultinstallation());
    testsupport::noticesseen();
    detailing::writelastcadrelease(app::samplereleasenumber);
    app::resetstate();

    // Accept what the release entry window offers, as the user would.
    std::string offered;
    bool entrywindow = false;
    QTimer accept;
    QObject::connect(&accept, &QTimer::timeout, [&] {
        for (platform::Form* form : platform::loadedforms()) {
            auto* entry = dynamic_cast<detailing::CADfrmzgetrelno*>(form);
            if (!entry || !entry->visible()) continue;
            entrywindow = ui.window(*entry) != nullptr && ui.window(*entry)->isVisible();
            offered = entry->txtRelno.text();
            entry->cmdOkay.userclick();
            accept.stop();
        }
    });
    accept.start(50);

    int ended = 0;
    {
        detailing::CADfrmBarlst screen;
        screen.endrun = [&] { ++ended; };
        screen.Show();
        EXPECT_TRUE(entrywindow);
        EXPECT_EQ(offered, std::string(app::samplereleasenumber) + " ");
        ASSERT_TRUE(screen.loaded());
        ASSERT_FALSE(screen.detfilename.empty());

        gui::FormWindowQt* window = ui.window(screen);
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->windowTitle().toStdString(), screen.caption());
        auto* grid = qobject_cast<QTableView*>(window->widget(screen.zgrid));
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->isVisible());
        // The bar lines' marks are in the view's model as the grid holds them.
        const auto sample = app::samplebarlines();
        int marks = 0;
        for (int row = 1; row <= screen.pagesize && row < static_cast<int>(sample.size()); ++row)
            if (!sample[row].mark.isblank()) {
                ++marks;
                EXPECT_EQ(screen.zgrid.GetText(20, row), sample[row].mark.text());
            }
        EXPECT_GT(marks, 0);

        const QImage image = window->grab().toImage();
        EXPECT_FALSE(image.isNull());
        image.save(QStringLiteral("/tmp/startup.png"));

        screen.userclose();
        EXPECT_FALSE(screen.loaded());
        EXPECT_EQ(screen.barlistsaves, 1);
    }
    EXPECT_EQ(ended, 0);
    platform::releaseinstancelock();
    platform::setui(nullptr);
    app::resetstate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
