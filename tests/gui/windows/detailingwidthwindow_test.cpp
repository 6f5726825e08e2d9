// The detailing screen of a fresh installation on the displays of today,
// 1366 by 768 and 1600 by 1000 pixels: the main layout takes the width of
// the display, so Tab and Right bring the note and every bend dimension A
// to R into view whole, and the window lies on the display. The windows are
// saved as detailingwidth1366.png and detailingwidth1600.png in the folder
// ZORVA97_SHOTS names (else /tmp).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "gui/detailingwindow.h"
#include "gui/formwindowqt.h"
#include "gui/gridviewqt.h"
#include "platform/forms/instance.h"
#include "platform/forms/ui.h"
#include "support/noticesseen.h"
#include "support/temproot.h"

namespace {

using testsupport::shot;

// A display of the size given, whatever the offscreen platform says.
class Display : public testsupport::DefaultTextSize {
public:
    int widthpixels = 1600, heightpixels = 1000;
    int screenwidth() override { return widthpixels * 15; }
    int screenheight() override { return heightpixels * 15; }
};

class DetailingWidth : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        ui.widthpixels = GetParam().first;
        ui.heightpixels = GetParam().second;
        app::resetstate();
        platform::setui(&ui);
        ASSERT_TRUE(app::ensuredefaultinstallation());
        testsupport::noticesseen();
        detailing::writelastcadrelease(app::samplereleasenumber);
        app::resetstate();
        accept = std::make_unique<testsupport::AcceptReleaseEntry>();
    }
    void TearDown() override {
        platform::setui(nullptr);
        app::resetstate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::releaseinstancelock();
    }

    testsupport::TempRoot root{"C"};
    Display ui;
    std::unique_ptr<testsupport::AcceptReleaseEntry> accept;
};

TEST_P(DetailingWidth, NoteAndBendDimensionsComeIntoViewWhole) {
    const int displaywidth = ui.widthpixels * 15, displayheight = ui.heightpixels * 15;
    {
        detailing::CADfrmBarlst screen;
        screen.endrun = [] {};
        screen.Show();
        ASSERT_FALSE(screen.detfilename.empty());
        gui::FormWindowQt* window = ui.window(screen);
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        auto* view = dynamic_cast<gui::GridViewQt*>(window->widget(screen.zgrid));
        ASSERT_NE(view, nullptr);

        // The window on the display, about as wide as it.
        EXPECT_GE(screen.left(), 0);
        EXPECT_GE(screen.top(), 0);
        EXPECT_LE(screen.left() + screen.width(), displaywidth);
        EXPECT_LE(screen.top() + screen.height(), displayheight);
        EXPECT_GT(screen.width(), displaywidth * 95 / 100);
        EXPECT_LE(screen.zgrid.left() + screen.zgrid.width(), screen.scaleWidth());

        // Tab from the mark goes on to the type and the note, Right on to
        // the dimensions, each shown whole when reached.
        screen.zactivaterowcol(2, 20);
        QCoreApplication::processEvents();
        screen.zgrid.SetFocus();
        const int viewport = view->viewport()->width();
        std::vector<int> reached;
        for (int i = 0; i < 16 && screen.zgrid.activeCol() < 36; ++i) {
            screen.zgrid.userkey(screen.zgrid.activeCol() < 23 ? platform::vbKeyTab : platform::vbKeyRight);
            QCoreApplication::processEvents();
            const int col = screen.zgrid.activeCol();
            if (col < 23) continue;
            reached.push_back(col);
            const QRect cell = view->cellrect(col, 2);
            EXPECT_GE(cell.left(), 0) << col;
            EXPECT_LE(cell.right(), viewport) << col;
            EXPECT_EQ(cell.width(), view->columnWidth(col - 1)) << col;
            EXPECT_GT(cell.width(), 40) << col;
        }
        // The note and A to R.
        EXPECT_EQ(reached, (std::vector<int>{23, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}));
        ASSERT_TRUE(
            window->grab().toImage().save(shot(("detailingwidth" + std::to_string(ui.widthpixels) + ".png").c_str())));
        screen.userclose();
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, DetailingWidth,
                         ::testing::Values(std::make_pair(1366, 768), std::make_pair(1600, 1000)));

}  // namespace
