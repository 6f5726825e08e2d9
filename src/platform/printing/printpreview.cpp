/*
 * Holds what a print preview shows and forces each setting into range before notifying
 * Aspect::State. The page is limited only from below when set, and against the current page count
 * when read.
 */
#include "platform/printing/printpreview.h"

#include <algorithm>

namespace platform {

namespace {
constexpr int minzoom = 10;
constexpr int maxzoom = 800;
}  // namespace

PrintPreview::PrintPreview(Form& form, std::string name, Control* container)
    : Control(form, Kind::PrintPreview, std::move(name), container) {
    backcolor_ = rgb(128, 128, 128);
}

int PrintPreview::PreviewPage() const {
    const int count = PageCount();
    if (count == 0) return 0;
    // With page 9 stored and 4 pages this gives 4; once the document has 12 pages, the same stored
    // value gives 9.
    return std::clamp(previewpage_, 1, count);
}

void PrintPreview::setPreviewPage(int page) {
    previewpage_ = std::max(page, 1);
    notify(Aspect::State);
}

void PrintPreview::setPageView(int view) {
    pageview_ = view == pageviewAll ? pageviewAll : pageviewOne;
    notify(Aspect::State);
}

void PrintPreview::setZoom(int percent) {
    zoom_ = std::clamp(percent, minzoom, maxzoom);
    notify(Aspect::State);
}

void PrintPreview::setZoomStep(int percent) { zoomstep_ = std::max(percent, 1); }

void PrintPreview::userzoomclick(int button) {
    if (!effectivelyenabled()) return;
    if (button == vbLeftButton) setZoom(zoom_ + zoomstep_);
    else if (button == vbRightButton) setZoom(zoom_ - zoomstep_);
    userdblclick();
}

}  // namespace platform
