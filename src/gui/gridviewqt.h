#pragma once
// A grid control shown by a Qt table view. The view only shows the model
// (platform::Grid): texts, colours, locks' colours, bold cells, borders,
// alignment, headings, widths, hidden and frozen columns, the active cell
// with its frame and the caret of an edit under way. Clicks, double
// clicks, right clicks, heading clicks, scrolling, column resizing and
// combo-box choices go back to the model as the user's input; the keys are
// delivered by the binding that owns the view (formwindowqt.cpp).
//
// Frozen columns stay at the left: the view scrolls sideways by hiding the
// columns between the frozen ones and the model's LeftCol. The table's own
// horizontal bar scrolls pixels, frozen columns with them, so such a grid
// gets a bar of columns instead, laid over the foot of the cells.
#include <QTableView>

class QScrollBar;

#include "platform/forms/grid.h"

namespace gui {

class GridViewQt : public QTableView {
public:
    explicit GridViewQt(QWidget* parent = nullptr);
    ~GridViewQt() override;

    // The grid shown; nullptr forgets it.
    void setgrid(platform::Grid* grid);
    platform::Grid* grid() const { return grid_; }

    // The model changed: followed on the next pass of the event loop, or
    // at once by sync().
    void follow(platform::Aspect aspect);
    void sync();

    // Where a cell is in the viewport (empty when not shown).
    QRect cellrect(int col, int row) const;
    // Opens the list of the active combo-box cell.
    void openlist();

protected:
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Model;
    class Delegate;

    void applystate();
    void applyscroll();
    void tellviewport();
    // Whether the grid shows its bar of columns (frozen ones and a horizontal
    // bar asked for), and its place over the foot of the cells.
    bool columnbarwanted() const;
    void placecolumnbar();

    platform::Grid* grid_ = nullptr;
    Model* model_;
    unsigned pending_ = 0;
    bool scheduled_ = false;
    bool syncing_ = false;
    int pressedcol_ = -1, pressedrow_ = -1;
    bool pressedactive_ = false;
    bool afterdouble_ = false;
    int wheelrest_ = 0;  // wheel turned short of a notch
    QScrollBar* columnbar_;
};

}  // namespace gui
