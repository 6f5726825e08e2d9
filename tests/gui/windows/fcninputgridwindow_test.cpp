// The function input grid in the detailing screen's real window, on the
// sample release: the one-row grid of a LINE line lies just above the
// line's row of the bar list, and the structure grid of a RANG line shows its locked
// label columns in the button-face colour beside the value columns, down
// to its closing "Act Y/N". The function-code list opened for a text that
// names no code lies over the screen with all its rows in view. The windows
// are saved as fcninputline.png, fcninputrang.png and fcnlist.png in the
// folder ZORVA97_SHOTS names (else /tmp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
#include <QTimer>

#include "app/startup/freshinstall.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "gui/detailingwindow.h"
#include "gui/formwindowqt.h"
#include "gui/gridviewqt.h"
#include "gui/qtconvert.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/ui.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using testsupport::shot;
using FcnInputGridWindow = testsupport::SampleReleaseWindow;

TEST_F(FcnInputGridWindow, OneRowOverItsLineAndTheStructureGrid) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        auto* bars = dynamic_cast<gui::GridViewQt*>(window->widget(screen.zgrid));
        auto* inputs = dynamic_cast<gui::GridViewQt*>(window->widget(screen.zgridfcn));
        ASSERT_NE(bars, nullptr);
        ASSERT_NE(inputs, nullptr);

        // A LINE line on row 5.
        screen.barlist()[5] = testsupport::BarlineBuilder().code("LINE").size("#5").dfinput(1, 960).dfinput(3, 48);
        screen.linetogridrow(5);
        screen.zgrid.SetActiveCell(screen.Leftmostcolpermode(), 5);
        screen.zgridfcnsetupprompts(2, screen.questioncount, screen.fpromptypex, screen.fpromptlabel);
        screen.fpromptlabel[13] = "Act Y/N";
        screen.zgridfcnconfigure(2, screen.fpromptypex, screen.fpromptlabel, 5, false, false);
        screen.zgridfcn.ZOrder(0);
        inputs->sync();
        QCoreApplication::processEvents();
        ASSERT_TRUE(inputs->isVisible());
        EXPECT_NEAR(inputs->geometry().top(), screen.zgridfcn.top() / 15.0, 1);
        EXPECT_EQ(inputs->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Length");
        EXPECT_EQ(inputs->model()->index(0, 0).data().toString().toStdString(), "20-00 ");
        // It lies over the rows just above the line's row, which stays in view.
        const QRect row5 = bars->cellrect(screen.Leftmostcolpermode(), 5);
        const QPoint rowtop = bars->viewport()->mapTo(window, row5.topLeft());
        EXPECT_LE(inputs->geometry().bottom(), rowtop.y() + 1);
        EXPECT_GE(inputs->geometry().bottom(), rowtop.y() - row5.height());
        ASSERT_TRUE(window->grab().toImage().save(shot("fcninputline.png")));

        // A RANG line: the structure grid with its grey label columns.
        screen.barlist()[5] = testsupport::BarlineBuilder().code("RANG").size("#5").dfinput(1, 48).dfinput(14, -192);
        screen.zgridfcnsetupprompts(28, screen.questioncount, screen.fpromptypex, screen.fpromptlabel);
        screen.fpromptlabel[50] = "Act Y/N";
        screen.zgridfcnconfigure(28, screen.fpromptypex, screen.fpromptlabel, 5, false, false);
        inputs->sync();
        QCoreApplication::processEvents();
        EXPECT_TRUE(inputs->horizontalHeader()->isHidden());
        EXPECT_EQ(inputs->model()->index(24, 2).data().toString().toStdString(), "Act Y/N");
        EXPECT_EQ(inputs->model()->index(13, 1).data().toString().toStdString(), "[4-00]");
        const QImage image = inputs->viewport()->grab().toImage();
        const QRect label = inputs->cellrect(1, 3);
        const QRect value = inputs->cellrect(2, 3);
        const QColor grey = gui::qcolor(platform::resolvecolor(platform::vbButtonFace));
        EXPECT_EQ(image.pixelColor(label.left() + 3, label.center().y()), grey);
        EXPECT_NE(image.pixelColor(value.right() - 3, value.center().y()), grey);
        // Every label is whole in its cell, and the grid stays on the screen.
        const QFontMetrics metrics(inputs->font());
        for (int row = 1; row <= 25; ++row)
            for (int col : {1, 3}) {
                const QString text = inputs->model()->index(row - 1, col - 1).data().toString().trimmed();
                EXPECT_LE(metrics.horizontalAdvance(text), inputs->cellrect(col, row).width() - 2)
                    << text.toStdString();
            }
        EXPECT_GE(inputs->geometry().left(), 0);
        EXPECT_LE(inputs->geometry().right(), window->width());
        ASSERT_TRUE(window->grab().toImage().save(shot("fcninputrang.png")));
    }
}

TEST_F(FcnInputGridWindow, FunctionCodeListOverTheScreen) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        auto* list = dynamic_cast<QListWidget*>(window->widget(screen.lstFunctioncodes));
        ASSERT_NE(list, nullptr);

        // While the list waits for a pick: look at it, then pick GRID.
        bool seen = false;
        QTimer::singleShot(300, [&] {
            QCoreApplication::processEvents();
            seen = list->isVisible();
            EXPECT_EQ(list->count(), 35);
            EXPECT_EQ(list->item(0)->text().toStdString(), "See MANUAL Det Functions - RT Click for Guidelines");
            EXPECT_TRUE(list->font().family().toLower().contains("courier")) << list->font().family().toStdString();
            // Every row in view, the list over the bar list grid.
            EXPECT_GE(list->viewport()->height(), list->visualItemRect(list->item(34)).bottom());
            EXPECT_GT(list->visualItemRect(list->item(34)).height(), 0);
            EXPECT_TRUE(window->grab().toImage().save(shot("fcnlist.png")));
            screen.lstFunctioncodes.setSelected(3, true);
        });
        std::string code = "zz";
        int16_t number = -1;
        screen.zpickfunctioncode(code, number);
        EXPECT_TRUE(seen);
        EXPECT_EQ(code, "GRID");
        EXPECT_EQ(number, 3);
        EXPECT_FALSE(list->isVisible());
    }
}

// Esc in the list closes it with no code chosen, as a click elsewhere does.
TEST_F(FcnInputGridWindow, EscClosesTheFunctionCodeList) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        auto* list = dynamic_cast<QListWidget*>(window->widget(screen.lstFunctioncodes));
        ASSERT_NE(list, nullptr);
        bool seen = false;
        QTimer::singleShot(300, [&] {
            QCoreApplication::processEvents();
            seen = list->isVisible();
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(list, &esc);
        });
        // Ends the wait should Esc not close the list.
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [&] { screen.lstFunctioncodes.setSelected(3, true); });
        fallback.start(3000);
        std::string code = "zz";
        int16_t number = -1;
        screen.zpickfunctioncode(code, number);
        EXPECT_TRUE(seen);
        EXPECT_EQ(code, "");
        EXPECT_EQ(number, 1);
        EXPECT_FALSE(list->isVisible());
    }
}

// In the active window the list keeps no row chosen until the user clicks
// one: "Z" typed in a blank line's Code cell, and a double click on one,
// open it and the code clicked lands in the line and its cell.
TEST_F(FcnInputGridWindow, ZOrADoubleClickInAnEmptyCodeCellListsTheCodes) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        auto* bars = dynamic_cast<gui::GridViewQt*>(window->widget(screen.zgrid));
        auto* list = dynamic_cast<QListWidget*>(window->widget(screen.lstFunctioncodes));
        ASSERT_NE(bars, nullptr);
        ASSERT_NE(list, nullptr);
        window->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), window);

        // While the list waits: open, nothing chosen; then a click on the
        // comment code's row.
        int opened = 0;
        bool nonechosen = false;
        auto clickcomment = [&] {
            QTimer::singleShot(300, [&] {
                QCoreApplication::processEvents();
                if (!list->isVisible()) return;
                ++opened;
                nonechosen = list->selectedItems().isEmpty() && screen.lstFunctioncodes.listIndex() < 0;
                const QPoint at = list->visualItemRect(list->item(26)).center();
                for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(list->viewport(), &e);
                }
            });
        };
        auto key = [&](int k, const QString& text) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
            QApplication::sendEvent(bars, &press);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
            QApplication::sendEvent(bars, &release);
        };

        // Lines 5 and 6 made blank.
        const int32_t first = 5, second = 6;
        for (int32_t i : {first, second}) {
            screen.barlist()[static_cast<std::size_t>(i)] = datafiles::Barline{};
            screen.linetogridrow(i);
        }

        // "Z" typed in the Code cell of line 5.
        screen.zactivateindex(first, 11);
        bars->setFocus();
        QCoreApplication::processEvents();
        clickcomment();
        key(Qt::Key_Z, QStringLiteral("Z"));
        key(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(nonechosen);
        EXPECT_EQ(app::trimnulls(screen.barlist()[static_cast<std::size_t>(first)].code.raw()), "C");
        EXPECT_FALSE(list->isVisible());

        // A double click on line 6's empty Code cell.
        screen.zactivateindex(second, 11);
        QCoreApplication::processEvents();
        const int row = screen.gridrowforline(second);
        const QPoint at = bars->cellrect(11, row).center();
        clickcomment();
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, bars->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bars->viewport(), &dbl);
        EXPECT_EQ(opened, 2);
        EXPECT_TRUE(nonechosen);
        EXPECT_EQ(app::trimnulls(screen.barlist()[static_cast<std::size_t>(second)].code.raw()), "C");
        EXPECT_EQ(app::trimnulls(screen.zcelltext(row, 11)), "C");

        // What is typed next goes into the comment box over the row and
        // becomes the comment on Enter.
        QCoreApplication::processEvents();
        QWidget* box = window->widget(*screen.txtComment[static_cast<std::size_t>(row)]);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), box);
        auto typed = [](int k, const QString& text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
            QApplication::sendEvent(target, &release);
        };
        for (QChar c : QStringLiteral("SLAB S2 NOTES")) typed(c.toUpper().unicode(), QString(c));
        typed(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(app::trimnulls(screen.barlist()[static_cast<std::size_t>(second)].commentexpanded.raw()),
                  "SLAB S2 NOTES");
    }
}

// While an input grid is up the comment boxes stay over the bar list grid,
// so a comment row shows its text and not the "C" of its Code cell.
TEST_F(FcnInputGridWindow, CommentRowsShowTheirTextUnderAnInputGrid) {
    {
        detailing::CADfrmBarlst screen;
        gui::FormWindowQt* window = showsample(screen);
        ASSERT_NE(window, nullptr);
        // The sample's line 1 is a comment, shown on row 1.
        ASSERT_EQ(app::trimnulls(screen.barlist()[1].code.raw()), "C");
        screen.showpageforline(1);
        QWidget* box = window->widget(*screen.txtComment[1]);
        ASSERT_NE(box, nullptr);
        screen.zordertext(false);  // as the input grid does when it comes up
        QCoreApplication::processEvents();
        ASSERT_TRUE(box->isVisible());
        QWidget* shown = window->childAt(box->geometry().center());
        EXPECT_TRUE(shown == box || box->isAncestorOf(shown))
            << (shown ? shown->metaObject()->className() : "nothing");
        screen.zordertext(true);
    }
}

}  // namespace
