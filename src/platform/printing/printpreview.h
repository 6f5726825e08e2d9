#pragma once
// The print-preview control: the print surface (a Printer holding the
// document) placed on a screen, with what the screen shows of it: the page
// shown, one page or all pages, and the zoom. A double click with the left
// button zooms in by the zoom step, with the right button out.
#include <string>

#include "platform/forms/forms.h"
#include "platform/printing/printer.h"

namespace platform {

enum PageView : int { pageviewOne = 0, pageviewAll = 1 };

class PrintPreview : public Control {
public:
    PrintPreview(Form& form, std::string name, Control* container = nullptr);

    Printer& document() { return document_; }
    const Printer& document() const { return document_; }

    int PageCount() const { return document_.PageCount(); }
    // The page shown (from 1; 0 while there is none), kept within the document.
    int PreviewPage() const;
    void setPreviewPage(int page);
    int pageView() const { return pageview_; }
    void setPageView(int view);
    // Zoom in percent of the page's real size, and its step.
    int Zoom() const { return zoom_; }
    void setZoom(int percent);
    int ZoomStep() const { return zoomstep_; }
    void setZoomStep(int percent);

    // The user's double click on the page: left zooms in, right out; then
    // DblClick fires.
    void userzoomclick(int button);

private:
    Printer document_;
    int previewpage_ = 1;
    int pageview_ = pageviewOne;
    int zoom_ = 100;
    int zoomstep_ = 10;
};

}  // namespace platform
