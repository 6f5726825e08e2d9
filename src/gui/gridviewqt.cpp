/*
 * Shows a platform::Grid through a Qt table view while the grid keeps the state: clicks, scrolling
 * and column drags are turned into calls on the grid, and what it then holds is read back for
 * display. Changes in the grid arrive through follow, are gathered as bits and applied together by
 * sync on a later turn of the event loop. Table indexes start at 0 and the grid's at 1, its 0
 * being the headings, hence the + 1 and - 1 throughout. While the view sets sizes and scroll
 * positions itself, syncing_ is raised so that the signals this causes are not taken for the
 * user's.
 */
#include "gui/gridviewqt.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

#include "gui/qtconvert.h"

namespace gui {

using platform::Aspect;
using platform::Grid;

namespace {

// Gives each aspect a bit of its own, so several waiting changes fit in one unsigned; an aspect's
// value must stay below the number of bits in it.
constexpr unsigned bit(Aspect a) { return 1u << static_cast<unsigned>(a); }

Qt::Alignment qalign(int align) {
    switch (align) {
        case platform::TypeHAlignRight: return Qt::AlignRight | Qt::AlignVCenter;
        case platform::TypeHAlignCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A style of none would come out solid here, so the caller has to sort it out first, as the
// delegate's side does.
Qt::PenStyle penstyle(int style) {
    switch (style) {
        case platform::CellBorderStyleDash: return Qt::DashLine;
        case platform::CellBorderStyleDot: return Qt::DotLine;
        default: return Qt::SolidLine;
    }
}

// The frame of the active cell: dark on light cells, light on dark ones.
QColor framecolor(const QColor& back) {
    // The weights add up to 1000, which keeps the result within 0 to 255. Pure green gives 587 *
    // 255 / 1000 = 149 and a black frame, pure red gives 76 and a white one.
    int luminance = (299 * back.red() + 587 * back.green() + 114 * back.blue()) / 1000;
    return luminance > 128 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

}  // namespace

// Rows and columns of the table are the grid's data rows and columns; the
// table's headers are its heading row and column.
class GridViewQt::Model : public QAbstractTableModel {
public:
    explicit Model(GridViewQt* view) : QAbstractTableModel(view), view_(view) {}

    // A valid parent is a cell, and cells of a table have no children, so it must answer 0. The
    // counts are the copies taken by resize, not the grid's present size.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : cols_; }

    // Each role asks the grid afresh, so nothing about a cell is cached here. The delegate reads
    // the grid directly as well; a change in how a cell looks has to be made in both.
    QVariant data(const QModelIndex& index, int role) const override {
        Grid* g = view_->grid();
        if (!g || !index.isValid()) return {};
        Grid::CellLook l = g->look(index.column() + 1, index.row() + 1);
        switch (role) {
            case Qt::DisplayRole: return toqt(l.text);
            case Qt::BackgroundRole: return qcolor(l.back);
            case Qt::ForegroundRole: return qcolor(l.fore);
            case Qt::TextAlignmentRole: return static_cast<int>(qalign(l.align));
            case Qt::FontRole: {
                QFont f = view_->font();
                f.setBold(l.bold);
                return f;
            }
            default: return {};
        }
    }

    // The first column's heading is headertext(1, 0) and the first row's is headertext(0, 1).
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        Grid* g = view_->grid();
        if (!g) return {};
        if (role == Qt::DisplayRole)
            return toqt(orientation == Qt::Horizontal ? g->headertext(section + 1, 0) : g->headertext(0, section + 1));
        if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
        return {};
    }

    // Neither selectable nor editable: the grid keeps the active cell and the edit, and Qt must
    // not start its own.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // Takes the grid's size; true when it changed.
    bool resize() {
        // Without a grid the size becomes 0 by 0, which is how sync empties the table after
        // setgrid(nullptr).
        Grid* g = view_->grid();
        int rows = g ? g->maxRows() : 0, cols = g ? g->maxCols() : 0;
        if (rows == rows_ && cols == cols_) return false;
        // The counts may change only between these two calls; otherwise the view would go on using
        // indexes from the old size.
        beginResetModel();
        rows_ = rows;
        cols_ = cols;
        endResetModel();
        return true;
    }

    // Announces all cells and headings as changed. The tests keep an empty table from sending
    // ranges that end at -1.
    void refresh() {
        if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
        if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }

private:
    GridViewQt* view_;
    int rows_ = 0, cols_ = 0;
};

// Paints a cell as the grid shows it: its colours, text, grid lines,
// borders, the active cell's frame and an edit's caret.
class GridViewQt::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(GridViewQt* view) : QStyledItemDelegate(view), view_(view) {}

    // The order of drawing is the layering: borders go over the grid lines, and the active cell's
    // frame over both. The painter is shared between cells, so its state is saved and restored
    // around each one.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        Grid* g = view_->grid();
        if (!g) return;
        int col = index.column() + 1, row = index.row() + 1;
        Grid::CellLook l = g->look(col, row);
        QRect r = option.rect;
        QColor back = qcolor(l.back);
        p->save();
        p->setClipRect(r);
        p->fillRect(r, back);
        QPen gridpen(qcolor(g->gridColor()));
        if (!g->gridSolid()) gridpen.setStyle(Qt::DotLine);
        p->setPen(gridpen);
        // Just the right and bottom edges are drawn, so neighbouring cells share one line instead
        // of showing two side by side.
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());

        QFont font = view_->font();
        font.setBold(l.bold);
        p->setFont(font);
        p->setPen(qcolor(l.fore));
        QRect text = r.adjusted(3, 0, -3, 0);  // the grid's margins
        bool combo = l.celltype == platform::CellTypeComboBox;
        // Keeps the text clear of the arrow. With the cell's right edge at 100 the text ends at 87
        // and the arrow spans 91 to 97.
        if (combo) text.setRight(text.right() - 10);
        QString shown = toqt(l.text);
        p->drawText(text, qalign(l.align) | Qt::TextSingleLine, shown);
        if (combo) {
            // The drop-down arrow.
            int x = r.right() - 9, y = r.center().y() - 1;
            p->setBrush(qcolor(l.fore));
            p->setPen(Qt::NoPen);
            p->drawPolygon(QPolygon({QPoint(x, y - 2), QPoint(x + 6, y - 2), QPoint(x + 3, y + 2)}));
        }

        // Draws one border along an edge, over the grid line where there is one; a side without a
        // style leaves the grid line visible.
        auto side = [&](const Grid::Side& s, QPoint a, QPoint b) {
            if (s.style == platform::CellBorderStyleNone) return;
            QPen pen(qcolor(s.color));
            pen.setStyle(penstyle(s.style));
            p->setPen(pen);
            p->drawLine(a, b);
        };
        side(l.left, r.topLeft(), r.bottomLeft());
        side(l.right, r.topRight(), r.bottomRight());
        side(l.top, r.topLeft(), r.topRight());
        side(l.bottom, r.bottomLeft(), r.bottomRight());

        if (col == g->activeCol() && row == g->activeRow()) {
            QPen pen(framecolor(back));
            pen.setWidth(2);
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            // The pen is 2 wide and centred on the outline, so an inset of 1 keeps the frame
            // inside the clip: in a cell 20 wide the outline runs from 1 to 19 and the pen covers
            // 0 to 20.
            p->drawRect(r.adjusted(1, 1, -1, -1));
            if (g->editing()) {
                QFontMetrics fm(font);
                int width = fm.horizontalAdvance(shown);
                // Works out again where drawText put the text. With the text area starting at 3
                // and 94 wide, a text of 30 starts at 67 when right-aligned, at 35 when centred
                // and at 3 otherwise.
                int start = l.align == platform::TypeHAlignRight    ? text.right() + 1 - width
                            : l.align == platform::TypeHAlignCenter ? text.left() + (text.width() - width) / 2
                                                                    : text.left();
                // The caret stands after the characters before it, or at the end of the text if
                // its position lies beyond that. Text wider than the cell would carry it out of
                // sight, so it stops at the right margin.
                int x = std::min(start + fm.horizontalAdvance(shown.left(g->editcaret())), text.right());
                p->setPen(qcolor(l.fore));
                p->drawLine(x, r.top() + 3, x, r.bottom() - 3);
            }
        }
        p->restore();
    }

private:
    GridViewQt* view_;
};

// The model, the delegate and the bar of columns are children of the view, so Qt deletes them with
// it.
GridViewQt::GridViewQt(QWidget* parent)
    : QTableView(parent), model_(new Model(this)), columnbar_(new QScrollBar(Qt::Horizontal, this)) {
    columnbar_->hide();
    columnbar_->setFocusPolicy(Qt::NoFocus);
    // This bar counts columns, not pixels. The grid is told first and applyscroll then shows the
    // column it settled on, which also corrects the bar if the grid chose another.
    connect(columnbar_, &QScrollBar::valueChanged, this, [this](int left) {
        if (syncing_ || !grid_) return;
        grid_->userscroll(left, grid_->topRow());
        applyscroll();
    });
    setModel(model_);
    setItemDelegate(new Delegate(this));
    // The delegate draws the grid lines itself.
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);  // the model decides what is in view
    setFocusPolicy(Qt::StrongFocus);
    // applyscroll sets the scroll bars to section positions in pixels; scrolling by item would
    // read those numbers as rows or columns.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        // The style's own minimum would widen narrow columns beyond what the grid asks for.
        h->setMinimumSectionSize(1);
        h->setHighlightSections(false);
        h->setSectionsClickable(true);
    }
    // A click on a heading is reported as a cell of row 0: the third column's heading gives (3,
    // 0). Row headings below use column 0 in the same way.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (grid_) grid_->usercellclick(section + 1, 0);
    });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (grid_) grid_->usercellclick(0, section + 1);
    });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        if (grid_) grid_->userdblclickcell(section + 1, 0);
    });
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        if (grid_) grid_->userdblclickcell(0, section + 1);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (syncing_ || !grid_) return;
        // Back into characters of the grid's font.
        int margins = 6 * platform::twipsperpixel;
        // The margins are the 3 pixels the delegate leaves on each side. At 15 twips a pixel they
        // are 90: a column of 10 characters taking 1590 twips has 150 a character, so dragging it
        // to 1890 gives (1890 - 90) / 150 = 12. A column of width 0 gives no measure, and its
        // resize is not reported.
        int chartwips = grid_->colwidthtwips(section + 1) - margins;
        double perchar = grid_->colWidth(section + 1) > 0 ? chartwips / grid_->colWidth(section + 1) : 0;
        if (perchar > 0) grid_->usercolwidth(section + 1, (totwips(size) - margins) / perchar);
    });
}

GridViewQt::~GridViewQt() = default;

// Marks every aspect as changed and applies them at once, without waiting for the event loop as
// follow does. A null grid empties the table.
void GridViewQt::setgrid(Grid* grid) {
    grid_ = grid;
    pending_ = ~0u;
    sync();
}

// The first change starts a zero timer and later ones just add their bits, so a hundred changed
// cells cost one sync.
void GridViewQt::follow(Aspect aspect) {
    pending_ |= bit(aspect);
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] { sync(); });
}

void GridViewQt::sync() {
    // The flag and the bits are cleared before the work, so a change the grid reports meanwhile,
    // for instance in answer to setviewport, schedules another sync instead of being lost.
    scheduled_ = false;
    unsigned pending = std::exchange(pending_, 0u);
    if (!grid_) {
        model_->resize();
        return;
    }
    // applystate ends in applyscroll, so a changed selection needs a call of its own only when
    // none of these three is waiting.
    if (pending & (bit(Aspect::State) | bit(Aspect::Font) | bit(Aspect::Geometry))) {
        applystate();
    } else if (pending & bit(Aspect::Selection)) {
        applyscroll();
    }
    if (pending & (bit(Aspect::Text) | bit(Aspect::Colors))) model_->refresh();
    QColor outside = qcolor(grid_->grayAreaBackColor());
    // Setting a palette sends change events even for the same colour, hence the comparison.
    if (palette().color(QPalette::Base) != outside) {
        QPalette p = palette();
        p.setColor(QPalette::Base, outside);
        p.setColor(QPalette::Window, outside);
        setPalette(p);
    }
    // Needed whatever changed: the active cell's frame and the caret move without the model
    // announcing anything.
    viewport()->update();
}

// The order matters: the table takes its size before columns get widths, scroll positions are
// computed from those widths, and the grid hears of the room last, once headers and bars are
// settled. Needs a grid to be set.
void GridViewQt::applystate() {
    syncing_ = true;
    model_->resize();
    Grid& g = *grid_;
    bool rowsizing = g.userResize() & platform::UserResizeRows;
    bool colsizing = g.userResize() & platform::UserResizeColumns;
    QHeaderView* top = horizontalHeader();
    QHeaderView* side = verticalHeader();
    // The height of row 1 is used as the default for all data rows.
    side->setDefaultSectionSize(topixels(g.rowheighttwips(1)));
    side->setSectionResizeMode(rowsizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    top->setSectionResizeMode(colsizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    top->setVisible(g.displayColHeaders());
    if (g.displayColHeaders()) top->setFixedHeight(topixels(g.rowheighttwips(0)));
    side->setVisible(g.colshown(0));
    if (g.colshown(0)) side->setFixedWidth(topixels(g.colwidthtwips(0)));
    for (int c = 1; c <= g.maxCols(); ++c) {
        int w = g.colwidthtwips(c);
        // A column without width keeps its last one here; applyscroll hides it if colshown says
        // so.
        if (w > 0) setColumnWidth(c - 1, topixels(w));
    }
    setVerticalScrollBarPolicy((g.scrollBars() & platform::ScrollBarsVertical) ? Qt::ScrollBarAsNeeded
                                                                                 : Qt::ScrollBarAlwaysOff);
    // Qt's own bar would carry the frozen columns away with the rest, so with any frozen it stays
    // off and columnbar_ takes its place.
    setHorizontalScrollBarPolicy((g.scrollBars() & platform::ScrollBarsHorizontal) && g.colsFrozen() == 0
                                     ? Qt::ScrollBarAsNeeded
                                     : Qt::ScrollBarAlwaysOff);
    // The flag is a plain bool, not a count, and applyscroll raises and clears it for itself.
    syncing_ = false;
    applyscroll();
    placecolumnbar();
    tellviewport();
}

// With all columns frozen nothing is left to scroll, so there is no bar then either.
bool GridViewQt::columnbarwanted() const {
    return grid_ && (grid_->scrollBars() & platform::ScrollBarsHorizontal) && grid_->colsFrozen() > 0 &&
           grid_->colsFrozen() < grid_->maxCols();
}

void GridViewQt::placecolumnbar() {
    if (!columnbarwanted()) {
        columnbar_->hide();
        return;
    }
    const QRect cells = viewport()->geometry();
    const int h = columnbar_->sizeHint().height();
    // The bar lies over the bottom of the cells and takes no room in the layout, which is why
    // tellviewport subtracts it. For cells from 20 to 219 and a bar 15 high, its top is at 219 + 1
    // - 15 = 205.
    columnbar_->setGeometry(cells.left(), cells.bottom() + 1 - h, cells.width(), h);
    columnbar_->show();
    columnbar_->raise();
}

void GridViewQt::applyscroll() {
    syncing_ = true;
    Grid& g = *grid_;
    int frozen = g.colsFrozen();
    for (int c = 1; c <= g.maxCols(); ++c) {
        // With frozen columns, scrolling sideways means hiding the columns between them and the
        // left one: with 2 frozen and column 5 at the left, 3 and 4 are hidden and 1, 2 and 5
        // stand side by side.
        bool scrolledoff = frozen > 0 && c > frozen && c < g.leftCol();
        bool hide = !g.colshown(c) || scrolledoff;
        if (isColumnHidden(c - 1) != hide) setColumnHidden(c - 1, hide);
    }
    if (frozen > 0) {
        horizontalScrollBar()->setValue(0);
        // The bar runs from the first column that can scroll to the last: with 2 of 8 frozen, from
        // 3 to 8, and a left column of 1 shows as 3. The maximum keeps the bounds in the order
        // std::clamp requires.
        const int first = std::min(frozen + 1, g.maxCols());
        columnbar_->setRange(first, std::max(first, g.maxCols()));
        columnbar_->setValue(std::clamp(g.leftCol(), first, std::max(first, g.maxCols())));
    }
    else if (g.leftCol() >= 1 && g.leftCol() <= g.maxCols())
        horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(g.leftCol() - 1));
    // A top row outside the table, as in an empty grid, leaves the bar where it is.
    if (g.topRow() >= 1 && g.topRow() <= g.maxRows())
        verticalScrollBar()->setValue(verticalHeader()->sectionPosition(g.topRow() - 1));
    syncing_ = false;
}

// The model decides what scrolls into view from the room the cells have.
void GridViewQt::tellviewport() {
    if (!grid_) return;
    // The headers lie outside Qt's viewport but are the grid's row 0 and column 0, so their room
    // is added: 300 pixels of cells and a 40 pixel header make 340, or 5100 twips.
    int w = viewport()->width() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    int h = viewport()->height() + (horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0);
    // The cells under the bar of columns are not in view.
    if (columnbar_->isVisibleTo(this)) h -= columnbar_->height();
    grid_->setviewport(totwips(w), totwips(h));
}

// Headings have no index in the model, so they give an empty rectangle; the others are in the
// viewport's coordinates.
QRect GridViewQt::cellrect(int col, int row) const {
    if (col < 1 || row < 1) return {};
    return visualRect(model_->index(row - 1, col - 1));
}

void GridViewQt::openlist() {
    if (!grid_) return;
    int col = grid_->activeCol(), row = grid_->activeRow();
    Grid::CellLook l = grid_->look(col, row);
    // Called for any active cell clicked again, so cells that are not combo boxes and locked ones
    // are turned away here.
    if (l.celltype != platform::CellTypeComboBox || l.locked) return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(font());
    std::vector<std::string> items = grid_->comboitems(col, row);
    for (size_t i = 0; i < items.size(); ++i) {
        QAction* a = menu->addAction(toqt(items[i]));
        a->setCheckable(true);
        a->setChecked(items[i] == l.text);
        // The menu outlives this call, so the cell is captured as it was on opening and grid_ is
        // tested again on picking. The position is passed, not the text, which tells equal items
        // apart.
        connect(a, &QAction::triggered, this, [this, col, row, i] {
            if (grid_) grid_->userpick(col, row, static_cast<int>(i));
        });
    }
    QRect r = cellrect(col, row);
    menu->setMinimumWidth(r.width());
    menu->popup(viewport()->mapToGlobal(r.bottomLeft()));
}

// With false returned Qt leaves the focus here and passes Tab on as an ordinary key press.
bool GridViewQt::focusNextPrevChild(bool) {
    // Tab moves between the cells (the binding hands it to the grid).
    return false;
}

void GridViewQt::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The bar is placed first because tellviewport depends on whether it shows and how high it is.
    placecolumnbar();
    tellviewport();
}

// Reached when Qt's own scroll bars move. The base call comes first so that rowAt and columnAt see
// the new position; where there is no cell they give -1, which becomes 0. With frozen columns
// these bars do not move the columns, so the grid's left column is handed back unchanged.
void GridViewQt::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (syncing_ || !grid_) return;
    int left = grid_->colsFrozen() > 0 ? grid_->leftCol() : columnAt(0) + 1;
    grid_->userscroll(left, rowAt(0) + 1);
}

void GridViewQt::mousePressEvent(QMouseEvent* event) {
    // The view's own selection and current index play no part: the model
    // keeps the active cell.
    afterdouble_ = false;
    QModelIndex index = indexAt(event->position().toPoint());
    // Recorded before the button is tested, since a right click needs it on release too. The -1 of
    // a press outside the cells matches no cell, so such a release does nothing.
    pressedcol_ = index.isValid() ? index.column() + 1 : -1;
    pressedrow_ = index.isValid() ? index.row() + 1 : -1;
    if (!grid_ || !index.isValid() || event->button() != Qt::LeftButton) return;
    // Has to be read before userpresscell, which may make the pressed cell the active one;
    // otherwise the first click on a combo box would already open its list.
    pressedactive_ = pressedcol_ == grid_->activeCol() && pressedrow_ == grid_->activeRow();
    grid_->userpresscell(pressedcol_, pressedrow_);
}

void GridViewQt::mouseReleaseEvent(QMouseEvent* event) {
    if (!grid_) return;
    QModelIndex index = indexAt(event->position().toPoint());
    // A press and release on different cells is no click.
    if (!index.isValid() || index.column() + 1 != pressedcol_ || index.row() + 1 != pressedrow_) return;
    if (event->button() == Qt::RightButton) {
        grid_->userrightclick(pressedcol_, pressedrow_, totwips(event->position().x()), totwips(event->position().y()));
        return;
    }
    // Qt sends a second release after a double click, which would otherwise count as one more
    // click.
    if (event->button() != Qt::LeftButton || afterdouble_) return;
    grid_->userclickcell(pressedcol_, pressedrow_);
    // A click on the active combo-box cell opens its list.
    if (grid_ && pressedactive_ && grid_->activeCol() == pressedcol_ && grid_->activeRow() == pressedrow_) openlist();
}

void GridViewQt::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!grid_ || event->button() != Qt::LeftButton) return;
    QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    // The double click comes in place of the second press, so it records the cell itself; the next
    // press clears the flag.
    afterdouble_ = true;
    pressedcol_ = index.column() + 1;
    pressedrow_ = index.row() + 1;
    grid_->userdblclickcell(pressedcol_, pressedrow_);
}

void GridViewQt::mouseMoveEvent(QMouseEvent*) {
    // No dragging out blocks of cells.
}

void GridViewQt::wheelEvent(QWheelEvent* event) {
    // A grid without a vertical scroll bar of its own hands the wheel to
    // its screen; whole notches only, the rest kept for the next turn.
    if (!grid_ || (grid_->scrollBars() & platform::ScrollBarsVertical)) {
        QTableView::wheelEvent(event);
        return;
    }
    // Turning towards the user gives negative deltas, so subtracting makes downward notches
    // positive. Three deltas of -50 add up to 50, 100 and 150: the third sends one notch and keeps
    // 30. Division rounds towards zero, so upward turns work the same way.
    wheelrest_ -= event->angleDelta().y();
    const int notches = wheelrest_ / 120;
    wheelrest_ -= notches * 120;
    if (notches != 0) grid_->userwheel(notches);
    // Taken even when no whole notch is reached, so that a parent widget does not scroll on the
    // same turn.
    event->accept();
}

}  // namespace gui
