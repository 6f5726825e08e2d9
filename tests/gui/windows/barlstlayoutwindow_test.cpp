// The detailing screen's two layouts on the Qt binding: in the main layout
// every control's widget sits where the designed layout puts it (15 twips
// to a pixel), the grid widened to the display as a fresh installation
// asks, and the grid covers the comment boxes; F12 turns the window
// into the popup strip across the top of the display, with only the grid
// shown, and back. The images are saved as mainlayout.png and
// popuplayout.png in the folder ZORVA97_SHOTS names (else
// /tmp/zorva97-shots-<uid>).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "detailing/screen/barlstlayout.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "gui/detailingwindow.h"
#include "gui/formwindowqt.h"
#include "gui/qtconvert.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/instance.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"

namespace {

using testsupport::shot;
using BarlstLayoutWindow = testsupport::SampleReleaseWindow;

TEST_F(BarlstLayoutWindow, MainAndPopupLayoutsPlaceTheControls) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();

        // A fresh installation widens the main layout to the display: the
        // grid by the gap between the enlarged design and the display less
        // an eighth of an inch, the scroll bar moved right by as much.
        const double enlarged = screen.width() - (1600 * 15 - 0.125 * 1440);
        ASSERT_NEAR(enlarged, 0, 1);
        const int gap = screen.zgrid.width() - detailing::designedcontrol("zgrid")->width;
        EXPECT_GT(gap, 0);
        EXPECT_EQ(screen.vsbCurrenttopindex.left() - detailing::designedcontrol("vsbCurrenttopindex")->left, gap);

        // Box 2: the sample's first line is a comment line, whose box sits over its row.
        for (const auto& d : detailing::designedlayout()) {
            const std::string name = d.name == std::string("txtComment") ? "txtComment(2)" : d.name;
            platform::Control* control = screen.control(name);
            ASSERT_NE(control, nullptr) << name;
            QWidget* widget = window->widget(*control);
            ASSERT_NE(widget, nullptr) << name;
            const int left = d.left + (name == "vsbCurrenttopindex" ? gap : 0);
            const int width = d.width + (name == "zgrid" ? gap : 0);
            EXPECT_EQ(widget->x(), gui::topixels(left)) << name;
            EXPECT_EQ(widget->y(), gui::topixels(d.top)) << name;
            EXPECT_EQ(widget->width(), gui::topixels(width)) << name;
            if (name != "zgrid" && name != "ComboTextht") {
                EXPECT_EQ(widget->height(), gui::topixels(d.height)) << name;
            }
            EXPECT_EQ(widget->isVisibleTo(window), control->visible()) << name;
        }
        // The comment boxes lie behind the grid, but for the box over the
        // sample's first line, a comment line.
        QWidget* grid = window->widget(screen.zgrid);
        QWidget* comment = window->widget(*screen.txtComment[2]);
        QWidget* heading = window->widget(*screen.txtComment[1]);
        const auto siblings = window->children();
        EXPECT_LT(siblings.indexOf(comment), siblings.indexOf(grid));
        EXPECT_GT(siblings.indexOf(heading), siblings.indexOf(grid));
        // The enlarged main layout shows the buttons right of the design's width.
        EXPECT_GT(window->width(), 11715 / 15);
        EXPECT_EQ(window->windowTitle().toStdString(), screen.caption());
        ASSERT_TRUE(window->grab().toImage().save(shot("mainlayout.png")));

        screen.zgrid.SetFocus();
        screen.zgrid.userkeydown(platform::vbKeyF12, 0);
        QCoreApplication::processEvents();
        ASSERT_TRUE(screen.popuplayout);
        EXPECT_EQ(screen.width(), 1600 * 15);
        EXPECT_EQ(window->width(), gui::topixels(screen.scaleWidth()));
        EXPECT_EQ(grid->y(), 0);
        EXPECT_EQ(grid->width(), 1600);
        EXPECT_TRUE(grid->isVisible());
        EXPECT_FALSE(window->widget(screen.cmdMiscmenu)->isVisible());
        EXPECT_FALSE(window->widget(screen.txtJobRelInfo)->isVisible());
        ASSERT_TRUE(window->grab().toImage().save(shot("popuplayout.png")));

        screen.zgrid.userkeydown(platform::vbKeyF12, 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(screen.popuplayout);
        EXPECT_TRUE(window->widget(screen.cmdMiscmenu)->isVisible());

        screen.userclose();
        EXPECT_FALSE(screen.loaded());
    }
    platform::releaseinstancelock();
}

}  // namespace
