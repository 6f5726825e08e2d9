// The job selection screen as a real window in both modes: the option
// frames only in the production report's mode, the jobs in the grid and
// the picks in the list. Set ZORVA97_SHOTS to a folder to keep the
// windows' images.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "jobs/reports/frmproductionreport.h"
#include "jobs/screens/frmrelselect.h"
#include "support/temproot.h"
#include "platform/forms/ui.h"

namespace {

// Does nothing unless the variable names a folder, which must already exist. The file name is
// added after a slash, so the folder needs none at its end.
void keepshot(gui::FormWindowQt* window, const char* name) {
    const QByteArray folder = qgetenv("ZORVA97_SHOTS");
    if (!folder.isEmpty()) window->grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

TEST(JobSelectionWindow, BothModes) {
    app::resetstate();
    gui::QtUserInterface ui;
    platform::setui(&ui);
    auto& js = app::reportpicks();
    // Leaves one entry at index 0, so that the loop puts job 1000 + i at index i: 1001 at 1, up to
    // 1012 at 12.
    js.prodjobs.resize(1);
    for (int i = 1; i <= 12; ++i)
        js.prodjobs.push_back({std::to_string(1000 + i), "WAREHOUSE " + std::to_string(i), "CONTRACTOR " + std::to_string(i)});
    // The three lists run to the same length with a blank at index 0. The blank is not counted as
    // a pick, so List1 is expected to hold 2 rows, not 3.
    js.prodlist2 = {"", "1003", "1007"};
    js.prodlist3 = {"", "10-00", "20-00"};
    js.prodlist4 = {"", "", ""};
    js.prodopt1 = -1;
    js.prodopt2 = 1;
    js.prodopt3 = 1;
    // The picks are filled once, before the loop. The second pass expects 2 rows again, so
    // cancelling the first form must not have emptied them.
    for (bool selection : {false, true}) {
        // Set before the form is built and shown, as it decides the mode: false gives the
        // production report's title and Frame1, true the job selection's title without Frame1.
        js.prodopt4 = selection;
        jobs::frmProductionreport form;
        form.Show();
        gui::FormWindowQt* window = ui.window(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(),
                  selection ? "Jobs Selection Screen" : "Production Report Selections Screen");
        // Frame1 tells the modes apart; Frame5 and the grid are expected in both.
        EXPECT_EQ(window->widget(form.Frame1)->isVisible(), !selection);
        EXPECT_TRUE(window->widget(form.Frame5)->isVisible());
        EXPECT_TRUE(window->widget(form.zgrid)->isVisible());
        EXPECT_EQ(form.List1.listCount(), 2);
        keepshot(window, selection ? "jobselection.png" : "productionselection.png");
        form.cmdCancel.userclick();
        // Cancel itself has to unload the form; this is checked before the form's destructor runs
        // at the end of the pass.
        EXPECT_FALSE(form.loaded());
    }
    platform::setui(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::resetstate();
}

TEST(JobSelectionWindow, ReleaseSelection) {
    app::resetstate();
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
    platform::setui(&ui);
    auto& js = app::state().jobs;
    // The title and the job reach the form through the shared state, so both are set before it is
    // shown; the window's title must repeat this text.
    js.relselecttitle = "Select Releases for Shipper Report";
    js.relselectjob = "1001";
    {
        jobs::frmRelselect form;
        form.Show();
        gui::FormWindowQt* window = ui.window(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), "Select Releases for Shipper Report");
        // The test writes no releases for job 1001, so it asks that the grid and the list are in
        // sight, not what they hold.
        EXPECT_TRUE(window->widget(form.zgrid)->isVisible());
        EXPECT_TRUE(window->widget(form.List1)->isVisible());
        keepshot(window, "releaseselection.png");
        form.cmdCancel.userclick();
        EXPECT_FALSE(form.loaded());
    }
    // Comes after the block, so the form is gone before its user interface is taken away.
    platform::setui(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::resetstate();
}

}  // namespace
