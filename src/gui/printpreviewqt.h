#pragma once
// The print-preview control's view: the shown page of the document, or
// all its pages side by side in rows, on grey, at the control's zoom
// (100 percent is the page's real size at 96 pixels to the inch), with
// scroll bars when the pages are larger than the view.
#include <QAbstractScrollArea>
#include <QFont>

#include "platform/printing/printpreview.h"

namespace gui {

class PrintPageViewQt : public QAbstractScrollArea {
public:
    explicit PrintPageViewQt(QWidget* parent = nullptr);

    void setpreview(platform::PrintPreview* preview);
    // The view follows the control's page, view mode and zoom.
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Pixels per twip at the zoom (one page), and the size of what is shown.
    double scale() const;
    QSize contentsize() const;
    int columns() const;

    platform::PrintPreview* preview_ = nullptr;
};

}  // namespace gui
