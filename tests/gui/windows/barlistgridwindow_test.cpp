// The bar-list grid of the detailing screen in its real window, on the
// sample release, used as a user would: the screen's scroll bar (its
// arrow, its thumb, the mouse wheel over it or over the grid) brings the
// lines after the first page into view; Right and Tab from the last column
// in view scroll the columns after the frozen ones into view, up to the
// note and the bend dimensions; the comment boxes sit over the rows of the
// comment lines. The window is saved as barlistgrid.png in the folder
// ZORVA97_SHOTS names (else /tmp/zorva97-shots-<uid>).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "functioncodes/engine/functionlines.h"
#include "gui/detailingwindow.h"
#include "gui/formwindowqt.h"
#include "gui/gridviewqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/instance.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"

namespace {

using testsupport::shot;
using BarlistGridWindow = testsupport::SampleReleaseWindow;

void wheel(QWidget* widget, int notches) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    QCoreApplication::processEvents();
}

TEST_F(BarlistGridWindow, ScrollsThroughTheSampleAndShowsItsCommentBoxes) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        auto* view = dynamic_cast<gui::GridViewQt*>(window->widget(screen.zgrid));
        auto* bar = qobject_cast<QScrollBar*>(window->widget(screen.vsbCurrenttopindex));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(bar, nullptr);
        const int32_t last = static_cast<int32_t>(screen.barlist().size()) - 1;
        ASSERT_EQ(last, 38);
        EXPECT_EQ(bar->minimum(), 1);
        EXPECT_EQ(bar->maximum(), last);

        // The first page: the line marker of line 23, and a box over every
        // comment line's row, level with it, none over the others.
        EXPECT_EQ(screen.zgrid.GetText(9, 23), "23 >");
        EXPECT_EQ(view->model()->index(22, 8).data().toString().toStdString(), "23 >");
        int boxes = 0;
        for (int row = 1; row <= screen.pagesize; ++row) {
            QWidget* box = window->widget(*screen.txtComment[static_cast<std::size_t>(row)]);
            ASSERT_NE(box, nullptr);
            const bool comment = functioncodes::iscommentline(screen.barlist()[static_cast<std::size_t>(row)]);
            EXPECT_EQ(box->isVisible(), comment) << row;
            if (!comment) continue;
            ++boxes;
            const QRect cell = view->cellrect(11, row);
            const QPoint celltop = view->viewport()->mapTo(window, cell.topLeft());
            EXPECT_NEAR(box->y(), celltop.y(), 2) << row;
            EXPECT_NEAR(box->x(), celltop.x(), 2) << row;
            EXPECT_EQ(screen.txtComment[static_cast<std::size_t>(row)]->text(),
                      screen.barlist()[static_cast<std::size_t>(row)].commentexpanded.text());
        }
        EXPECT_GE(boxes, 5);
        ASSERT_TRUE(window->grab().toImage().save(shot("barlistgrid.png")));

        // The scroll bar's arrow, its thumb and the wheel.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.topline(), 2);
        EXPECT_EQ(screen.zgrid.GetText(9, 25), "26");
        bar->setSliderPosition(14);
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.topline(), 14);
        EXPECT_EQ(screen.zgrid.GetText(9, 25), "38");
        EXPECT_EQ(view->model()->index(24, 8).data().toString().toStdString(), "38");
        bar->setSliderPosition(1);
        wheel(bar, 2);
        EXPECT_GT(screen.topline(), 1);
        const int32_t afterbarwheel = screen.topline();
        wheel(view->viewport(), 2);
        EXPECT_GT(screen.topline(), afterbarwheel);
        EXPECT_EQ(bar->value(), screen.topline());
        wheel(view->viewport(), -20);
        EXPECT_EQ(screen.topline(), 1);

        // Right and Tab from the last column in view bring the scrolled
        // columns into view, as far as the last bend dimension.
        screen.zactivaterowcol(2, 21);
        QCoreApplication::processEvents();
        screen.zgrid.SetFocus();
        for (int i = 0; i < 3; ++i) screen.zgrid.userkey(platform::vbKeyTab);
        for (int i = 0; i < 20; ++i) screen.zgrid.userkey(platform::vbKeyRight);
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.zgrid.activeCol(), 36);
        EXPECT_GT(screen.zgrid.leftCol(), 23);
        const QRect r = view->cellrect(36, 2);
        EXPECT_FALSE(r.isEmpty());
        EXPECT_LT(r.left(), view->viewport()->width());
        EXPECT_FALSE(view->isColumnHidden(35));
        EXPECT_TRUE(view->isColumnHidden(22));  // the note, scrolled off
        ASSERT_TRUE(window->grab().toImage().save(shot("barlistgridscrolled.png")));

        screen.userclose();
    }
    platform::releaseinstancelock();
}

}  // namespace
