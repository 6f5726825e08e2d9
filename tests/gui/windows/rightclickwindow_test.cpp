// Right-clicks on the bar-list grid in its real window, on the sample
// release: a right-click reaches the screen's handler, and drawing a
// line's bar hides the window for its picks and shows it again even when
// the pick is abandoned.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "app/language/text.h"
#include "cad/bars/bardrawing.h"
#include "cad/picks/pointpicks.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "gui/detailingwindow.h"
#include "gui/formwindowqt.h"
#include "gui/gridviewqt.h"
#include "platform/forms/instance.h"
#include "support/scriptedview.h"

namespace {

using RightClickWindow = testsupport::SampleReleaseWindow;

void rightclick(gui::GridViewQt* view, int col, int row) {
    const QPointF at = view->cellrect(col, row).center();
    QMouseEvent down(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::RightButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::RightButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &up);
    QCoreApplication::processEvents();
}

TEST_F(RightClickWindow, DrawingABarHidesTheWindowOnlyForItsPicks) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        auto* view = dynamic_cast<gui::GridViewQt*>(window->widget(screen.zgrid));
        ASSERT_NE(view, nullptr);

        int32_t plain = 0;
        for (int32_t i = 1; i <= screen.pagesize && i < static_cast<int32_t>(screen.barlist().size()) && !plain; ++i)
            if (!functioncodes::isfunctionline(screen.barlist()[static_cast<std::size_t>(i)])) plain = i;
        ASSERT_GT(plain, 0);

        // A right-click on the Ca# cell of a line without a callout only
        // makes that cell the active one.
        screen.barlist()[static_cast<std::size_t>(plain)].callno = 0;
        rightclick(view, 5, plain);
        EXPECT_EQ(screen.zgrid.activeCol(), 5);
        EXPECT_EQ(screen.zgrid.activeRow(), plain);

        // The bar can be drawn; the pick is abandoned.
        bool hiddenforpick = false;
        testsupport::ScriptedView drawing;
        drawing.opendrawing().esc();
        drawing.onpick = [&] { hiddenforpick = !window->isVisible(); };
        screen.zgrid.userrightclick(21, plain);
        QCoreApplication::processEvents();
        EXPECT_EQ(drawing.prompts.size(), 1u);
        EXPECT_TRUE(hiddenforpick);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(screen.rightclickbusy);
    }
    platform::releaseinstancelock();
}

}  // namespace
#include "support/scriptedview.h"
