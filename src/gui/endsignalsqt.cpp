#include "gui/endsignalsqt.h"

#include <cstdio>
#include <cstdlib>

#include "app/startup/closing.h"
#include "gui/drawingviewqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/endsignals.h"

namespace gui {

EndSignalWatch::EndSignalWatch(QtUserInterface& userinterface, DrawingViewQt* drawingwindow)
    : userinterface_(userinterface), drawingwindow_(drawingwindow) {
    const int descriptor = platform::watchendsignals();
    if (descriptor >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { onsignal(); });
    }
    grace_.setSingleShot(true);
    grace_.setInterval(3500);
    connect(&grace_, &QTimer::timeout, this, [this] {
        if (forced) forced();
    });
    forced = [] {
        app::endbysignal();
        std::fflush(nullptr);
        std::_Exit(forcedexitstatus);
    };
}

EndSignalWatch::~EndSignalWatch() = default;

void EndSignalWatch::onsignal() {
    if (platform::takeendsignal() == 0) return;
    const bool first = !ending_;
    ending_ = true;
    platform::setanswerdefaults(true);
    userinterface_.endwaits();
    if (drawingwindow_) drawingwindow_->endwaits();
    if (first) grace_.start();
}

}  // namespace gui
