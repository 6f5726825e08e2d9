// The materials list in the detailing screen's real window: "5" typed in a
// Sz/Gr cell shows the sizes that begin with 5 in a fixed-pitch list under
// the row. The window is saved as materialslist.png in the folder
// ZORVA97_SHOTS names (else /tmp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QWidget>

#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "gui/detailingwindow.h"
#include "gui/formwindowqt.h"
#include "gui/gridviewqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/instance.h"
#include "support/temproot.h"

namespace {

using testsupport::shot;
using MaterialsListWindow = testsupport::SampleReleaseWindow;

TEST_F(MaterialsListWindow, ListShowsUnderTheSizeCell) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        auto& core = app::state().core;
        core.sizetable = {{}, {"", "4", "#4 Grade 60"}, {"", "5", "#5 Grade 60"}, {"", "5W", "#5 Grade 60 weldable"},
                          {"", "6", "#6 Grade 60"}, {"", "55X", "#5 epoxy"}};
        core.sizetableloaded = true;
        core.sizetablefrommaterials = false;
        app::state().settings.opt162 = true;
        QCoreApplication::processEvents();
        auto* view = dynamic_cast<gui::GridViewQt*>(window->widget(screen.zgrid));
        ASSERT_NE(view, nullptr);

        const int row = 3;
        screen.zgrid.SetFocus();
        screen.zactivaterowcol(row, 16);
        screen.zgrid.usertype("5");
        QCoreApplication::processEvents();

        ASSERT_EQ(screen.lstMats.listCount(), 3);
        EXPECT_EQ(screen.lstMats.list(1), "5W     | #5 Grade 60 weldable");
        QWidget* list = window->widget(screen.lstMats);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
        // Below the row being typed in.
        const QRect cell = view->cellrect(16, screen.lineforgridrow(row));
        const QPoint cellbottom = view->viewport()->mapTo(window, cell.bottomLeft());
        EXPECT_GT(list->y(), cellbottom.y());
        ASSERT_TRUE(window->grab().toImage().save(shot("materialslist.png")));
        screen.lstMats.setVisible(false);
        cad::cadsettings().cadopt130 = false;
        screen.userclose();
    }
    platform::releaseinstancelock();
}

}  // namespace
