/*
 * Shows a print preview's pages on a grey scrolling view, one at a time or all in a grid. The
 * column count, content size and painting are worked out afresh from one factor, pixels per twip,
 * and the preview's current state. So after the preview changes, follow must run to reset the
 * scroll ranges and ask for a repaint; setpreview and a resize do so themselves.
 */
#include "gui/printpreviewqt.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "gui/printpainterqt.h"

namespace gui {

namespace {
constexpr int gap = 12;          // pixels around and between pages
constexpr double allpagesshare = 0.25;  // all pages are shown at a quarter of the zoom
}  // namespace

PrintPageViewQt::PrintPageViewQt(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
}

// The pointer is kept but not owned, so the preview must outlive its use here. Null leaves plain
// grey with nothing to scroll.
void PrintPageViewQt::setpreview(platform::PrintPreview* preview) {
    preview_ = preview;
    follow();
}

double PrintPageViewQt::scale() const {
    const double zoom = preview_ ? preview_->Zoom() : 100;
    // 1440 twips / 15 gives 96 pixels at 100 percent: a page 12240 twips wide takes 816 pixels, or
    // 204 among all pages.
    const double onepage = zoom / 100.0 / 15.0;
    if (preview_ && preview_->pageView() == platform::pageviewAll) return onepage * allpagesshare;
    return onepage;
}

int PrintPageViewQt::columns() const {
    if (!preview_ || preview_->pageView() != platform::pageviewAll) return 1;
    double widest = 12240;
    for (const auto& page : preview_->document().pages()) widest = std::max(widest, page.width);
    const int pagepixels = static_cast<int>(widest * scale()) + gap;
    // The left edge takes one gap and each page brings another: a view 900 pixels wide gives 888 /
    // (204 + 12) = 4 columns. Callers divide by the count, so it stays at least 1.
    return std::max(1, (viewport()->width() - gap) / std::max(pagepixels, 1));
}

QSize PrintPageViewQt::contentsize() const {
    if (!preview_ || preview_->PageCount() == 0) return QSize(0, 0);
    const auto& pages = preview_->document().pages();
    const double s = scale();
    if (preview_->pageView() != platform::pageviewAll) {
        const auto& page = pages[static_cast<std::size_t>(preview_->PreviewPage() - 1)];
        return QSize(static_cast<int>(page.width * s) + 2 * gap, static_cast<int>(page.height * s) + 2 * gap);
    }
    double widest = 0, tallest = 0;
    for (const auto& page : pages) widest = std::max(widest, page.width), tallest = std::max(tallest, page.height);
    const int cols = columns();
    // Rounds up for a part-filled last row: 9 pages in 4 columns give (9 + 3) / 4 = 3.
    const int rows = (static_cast<int>(pages.size()) + cols - 1) / cols;
    return QSize(cols * (static_cast<int>(widest * s) + gap) + gap, rows * (static_cast<int>(tallest * s) + gap) + gap);
}

void PrintPageViewQt::follow() {
    const QSize size = contentsize();
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, size.height() - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

void PrintPageViewQt::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    follow();
}

void PrintPageViewQt::keyPressEvent(QKeyEvent* event) {
    // Page Up and Page Down turn the pages (the control's KeyDown), not the view.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) return;
    QAbstractScrollArea::keyPressEvent(event);
}

void PrintPageViewQt::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (!preview_ || preview_->PageCount() == 0) return;
    const auto& pages = preview_->document().pages();
    const double s = scale();
    // Positions from here on are in the whole content, so the visible rectangle below starts at
    // the scroll values.
    p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    auto drawone = [&](const platform::PrintPage& page, double left, double top) {
        const QRectF paper(left, top, page.width * s, page.height * s);
        // Pages outside the view are not played.
        const QRectF visible(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                             viewport()->height());
        if (!paper.intersects(visible)) return;
        p.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(paper, Qt::white);
        // playpage draws in twips from the page's corner; without the restore, this clip, shift
        // and scale would carry over to the next page.
        p.save();
        p.setClipRect(paper);
        p.translate(left, top);
        p.scale(s, s);
        playpage(p, page);
        p.restore();
    };
    if (preview_->pageView() != platform::pageviewAll) {
        drawone(pages[static_cast<std::size_t>(preview_->PreviewPage() - 1)], gap, gap);
        return;
    }
    double widest = 0, tallest = 0;
    for (const auto& page : pages) widest = std::max(widest, page.width), tallest = std::max(tallest, page.height);
    const int cols = columns();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        // Cells are sized by the widest and tallest page, as in contentsize; the two must agree or
        // scrolling would not reach the last pages.
        drawone(pages[i], gap + col * (widest * s + gap), gap + row * (tallest * s + gap));
    }
}

}  // namespace gui
