// Row entry in the detailing screen's real window, on the sample release:
// a comment typed into a comment line's box reaches its line when Enter
// leaves the box, the box stays over its row, and a bent line's typed tag
// length shows in the highlight colour. The window is saved as
// rowentry.png in the folder ZORVA97_SHOTS names (else /tmp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "bending/marks/linecompare.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "functioncodes/engine/functionlines.h"
#include "gui/detailingwindow.h"
#include "gui/formwindowqt.h"
#include "gui/gridviewqt.h"
#include "gui/qtconvert.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/instance.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"
#include "tools/screens/gridcolors.h"

namespace {

using testsupport::shot;
using RowEntryWindow = testsupport::SampleReleaseWindow;

TEST_F(RowEntryWindow, CommentBoxAndTypedLengthColour) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        auto* view = dynamic_cast<gui::GridViewQt*>(window->widget(screen.zgrid));
        ASSERT_NE(view, nullptr);

        int32_t comment = 0, bent = 0;
        for (int32_t i = 1; i <= screen.pagesize && i < static_cast<int32_t>(screen.barlist().size()); ++i) {
            const auto& line = screen.barlist()[static_cast<std::size_t>(i)];
            if (!comment && functioncodes::iscommentline(line)) comment = i;
            if (!bent && !functioncodes::isfunctionline(line) && bending::linehasbend(line)) bent = i;
        }
        ASSERT_GT(comment, 0);
        ASSERT_GT(bent, 0);

        // The bent line's tag length as if typed: cyan in the window.
        screen.barlist()[static_cast<std::size_t>(bent)].taglenentered = -1;
        screen.linetogridrow(bent);
        QCoreApplication::processEvents();
        const QVariant fore = view->model()->index(bent - 1, 17).data(Qt::ForegroundRole);
        EXPECT_EQ(fore.value<QColor>(), gui::qcolor(tools::gridcolorcyan()));

        // A comment typed into the box and ended with Enter reaches its line.
        platform::TextBox& box = *screen.txtComment[static_cast<std::size_t>(comment)];
        box.SetFocus();
        box.setText("");
        box.usertype("TOP MAT 1/2%% CLR\r");
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.barlist()[static_cast<std::size_t>(comment)].commentexpanded.text(), "TOP MAT 1/2%% CLR");
        EXPECT_TRUE(box.visible());
        EXPECT_EQ(box.text(), "TOP MAT \xBD CLR");
        QWidget* boxwidget = window->widget(box);
        const QRect cell = view->cellrect(11, comment);
        const QPoint celltop = view->viewport()->mapTo(window, cell.topLeft());
        EXPECT_NEAR(boxwidget->y(), celltop.y(), 2);
        EXPECT_NEAR(boxwidget->x(), celltop.x(), 2);
        ASSERT_TRUE(window->grab().toImage().save(shot("rowentry.png")));
        // The release changed: leaving it would ask about the take-off chart.
        cad::cadsettings().cadopt130 = false;
        screen.userclose();
    }
    platform::releaseinstancelock();
}

}  // namespace
