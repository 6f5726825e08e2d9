// The grid control on the Qt binding: it shows as a real table view at its
// place, with the model's headings, texts, colours, hidden columns and
// active cell; the keys typed into the view and the clicks on its cells
// reach the model as the same events (KeyDown, KeyPress, Change when the
// edit ends, LeaveCell before the move, Click), a locked cell takes no
// typing, and changes made by code show in the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/gridviewqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/grid.h"
#include "platform/forms/ui.h"

namespace {

using namespace platform;

// A small bar list: a locked line-number column, then Qty, Sz/Gr, TagLen,
// Mark, Typ and a hidden column, blue with white text as the detailing
// grid is.
class BarGrid : public Form {
public:
    BarGrid() : Form("frmBarGrid") {
        setCaption("Bar list");
        Move(0, 0, 7800, 3300);
        zgrid.Move(120, 120, 7400, 2400);
        zgrid.setFontName("courier");
        zgrid.setFontSize(12);
        zgrid.setMaxCols(7);
        zgrid.setMaxRows(6);
        zgrid.setScrollBars(ScrollBarsNone);
        zgrid.setEditModeReplace(true);
        zgrid.setEditEnterAction(EditEnterActionNext);
        zgrid.setCol(-1);
        zgrid.setRow(-1);
        zgrid.setBackColor(rgb(0, 0, 255));
        zgrid.setForeColor(rgb(255, 255, 255));
        zgrid.setLockForeColor(rgb(0, 255, 255));
        zgrid.SetCellBorder(-1, -1, -1, -1, CellBorderLeft | CellBorderRight | CellBorderTop | CellBorderBottom,
                            vbBlack, CellBorderStyleSolid);
        const char* headers[] = {"Lin", "Qty", "Sz/Gr", "TagLen", "Mark", "Typ", ""};
        const double widths[] = {4, 6, 8, 8, 8, 5, 3};
        for (int c = 1; c <= 7; ++c) {
            zgrid.SetText(c, 0, headers[c - 1]);
            zgrid.setColWidth(c, widths[c - 1]);
        }
        zgrid.setCol(1);
        zgrid.setLock(true);
        zgrid.setCol(2);
        zgrid.setTypeHAlign(TypeHAlignRight);
        zgrid.setCol(7);
        zgrid.setColHidden(true);
        zgrid.setCol(0);
        zgrid.setColHidden(true);
        const char* lines[][6] = {{"1  >", "12 ", "  #5", "12'-0\"", "A1", ""},
                                  {"2", "4 ", "  #6", "8'-6\"", "B2", "17"},
                                  {"3", "20 ", "  #4", "20'-0\"", "C3", ""}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 6; ++c) zgrid.SetText(c, r, lines[r - 1][c - 1]);
        // The active row, highlighted as the detailing screen does.
        zgrid.setCol(-1);
        zgrid.setRow(2);
        zgrid.setBackColor(rgb(80, 80, 80));

        zgrid.onChange = [this](int c, int r) { log.push_back("Change " + cell(c, r) + " " + zgrid.GetText(c, r)); };
        zgrid.onClick = [this](int c, int r) { log.push_back("Click " + cell(c, r)); };
        zgrid.onLeaveCell = [this](int c, int r, int nc, int nr, bool&) {
            log.push_back("LeaveCell " + cell(c, r) + " " + cell(nc, nr));
        };
        zgrid.onKeyDown = [this](int& k, int) { log.push_back("KeyDown " + std::to_string(k)); };
        zgrid.onKeyPress = [this](int& k) { log.push_back("KeyPress " + std::to_string(k)); };
    }
    static std::string cell(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    Grid zgrid{*this, "zgrid"};
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

class QtGrid : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
    }
    void TearDown() override {
        form.reset();
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows the form and gives back the grid's view.
    gui::GridViewQt* show() {
        form = std::make_unique<BarGrid>();
        form->Show();
        QCoreApplication::processEvents();
        gui::FormWindowQt* window = ui.window(*form);
        if (!window) return nullptr;
        auto* view = dynamic_cast<gui::GridViewQt*>(window->widget(form->zgrid));
        if (view) view->sync();
        return view;
    }
    void key(QWidget* w, int qtkey, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, qtkey, mods, text);
        QKeyEvent release(QEvent::KeyRelease, qtkey, mods, text);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
    void type(QWidget* w, const QString& chars) {
        for (QChar ch : chars) key(w, ch.toUpper().unicode(), QString(ch));
    }
    void click(gui::GridViewQt* view, int col, int row) {
        QPoint at = view->cellrect(col, row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &press);
        QCoreApplication::sendEvent(view->viewport(), &release);
    }
    QString shown(QTableView* view, int col, int row) {
        return view->model()->data(view->model()->index(row - 1, col - 1)).toString();
    }

    gui::QtUserInterface ui;
    std::unique_ptr<BarGrid> form;
};

TEST_F(QtGrid, ShowsAsATableViewWithTheModelsCellsAndLook) {
    gui::GridViewQt* view = show();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), QRect(8, 8, 7400 / 15, 2400 / 15));
    ASSERT_EQ(view->model()->rowCount(), 6);
    ASSERT_EQ(view->model()->columnCount(), 7);
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), "Sz/Gr");
    EXPECT_EQ(shown(view, 4, 1), "12'-0\"");
    EXPECT_EQ(shown(view, 3, 2), "  #6");
    EXPECT_TRUE(view->isColumnHidden(6));
    EXPECT_FALSE(view->verticalHeader()->isVisible());
    EXPECT_TRUE(view->horizontalHeader()->isVisible());
    // Widths in characters of the grid's font: Sz/Gr twice as wide as Lin.
    EXPECT_NEAR(view->columnWidth(2) - 6, 2 * (view->columnWidth(0) - 6), 2);
    // The look, read back from the painted view: blue cells, the locked
    // column's cyan text, the highlighted row.
    QImage image = view->grab().toImage();
    QRect qty = view->cellrect(2, 1).translated(view->viewport()->pos());
    EXPECT_EQ(image.pixelColor(qty.left() + 4, qty.top() + 3), QColor(0, 0, 255));
    QRect row2 = view->cellrect(5, 2).translated(view->viewport()->pos());
    EXPECT_EQ(image.pixelColor(row2.right() - 3, row2.top() + 3), QColor(80, 80, 80));
    QRect lin = view->cellrect(1, 3).translated(view->viewport()->pos());
    bool cyan = false;
    for (int x = lin.left(); x < lin.right(); ++x)
        for (int y = lin.top(); y < lin.bottom(); ++y)
            if (image.pixelColor(x, y) == QColor(0, 255, 255)) cyan = true;
    EXPECT_TRUE(cyan);

    QByteArray folder = qgetenv("ZORVA97_SHOTS");
    if (!folder.isEmpty()) ui.window(*form)->grab().save(QString::fromLocal8Bit(folder) + "/grid.png");
}

TEST_F(QtGrid, KeysAndClicksOnTheViewReachTheModelAsTheSameEvents) {
    gui::GridViewQt* view = show();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    Grid& g = form->zgrid;
    click(view, 2, 3);
    EXPECT_EQ(g.activeCol(), 2);
    EXPECT_EQ(g.activeRow(), 3);
    EXPECT_EQ(form->take(), (Log{"LeaveCell 1,1 2,3", "Click 2,3"}));

    // Typing replaces the cell's text; Enter ends the edit and moves on.
    type(view, "35");
    EXPECT_EQ(g.GetText(2, 3), "35");
    view->sync();
    EXPECT_EQ(shown(view, 2, 3), "35");
    QByteArray folder = qgetenv("ZORVA97_SHOTS");
    if (!folder.isEmpty()) view->grab().save(QString::fromLocal8Bit(folder) + "/grid-edit.png");
    key(view, Qt::Key_Return, "\r");
    EXPECT_EQ(form->take(), (Log{"KeyDown 51", "KeyPress 51", "KeyDown 53", "KeyPress 53", "KeyDown 13",
                                  "Change 2,3 35", "LeaveCell 2,3 3,3", "KeyPress 13"}));
    EXPECT_EQ(g.activeCol(), 3);

    // Arrows and Tab move; a locked cell takes no typing.
    key(view, Qt::Key_Left);
    key(view, Qt::Key_Left);
    EXPECT_EQ(g.activeCol(), 1);
    type(view, "9");
    EXPECT_EQ(g.GetText(1, 3), "3");
    key(view, Qt::Key_Tab);
    EXPECT_EQ(g.activeCol(), 2);
    form->take();

    // Changes made by code show in the view, without events.
    g.SetText(5, 1, "Z9");
    g.SetActiveCell(4, 2);
    view->sync();
    EXPECT_EQ(shown(view, 5, 1), "Z9");
    EXPECT_EQ(form->take(), Log{});

    // A narrow grid with a frozen column scrolls the others sideways to
    // keep the active cell in view.
    g.setColsFrozen(1);
    g.setWidth(3000);
    QCoreApplication::processEvents();
    g.SetActiveCell(6, 1);
    view->sync();
    EXPECT_GT(g.leftCol(), 2);
    EXPECT_TRUE(view->isColumnHidden(1));
    EXPECT_FALSE(view->isColumnHidden(0));
    EXPECT_TRUE(view->viewport()->rect().contains(view->cellrect(6, 1)));
    if (!folder.isEmpty()) view->grab().save(QString::fromLocal8Bit(folder) + "/grid-scrolled.png");
    g.SetActiveCell(2, 1);
    view->sync();
    EXPECT_FALSE(view->isColumnHidden(1));

    // With a horizontal scroll bar asked for, the frozen grid shows a bar of
    // columns; moving it scrolls the others past the frozen one.
    g.setScrollBars(ScrollBarsHorizontal);
    view->sync();
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : view->findChildren<QScrollBar*>())
        if (b->parentWidget() == view) bar = b;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 2);
    EXPECT_EQ(bar->maximum(), 7);
    bar->setValue(5);
    EXPECT_EQ(g.leftCol(), 5);
    EXPECT_TRUE(view->isColumnHidden(2));
    EXPECT_FALSE(view->isColumnHidden(4));
    EXPECT_FALSE(view->isColumnHidden(0));
    EXPECT_TRUE(bar->geometry().bottom() <= view->viewport()->geometry().bottom());
    g.setColsFrozen(0);
    view->sync();
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
