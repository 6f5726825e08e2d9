#include "gui/endsignalsqt.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/startup/closing.h"
#include "gui/drawingviewqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/endsignals.h"

namespace gui {

namespace {

// What the thread's last resort adds to the grace: the event loop's, when
// it runs, comes first.
constexpr std::chrono::milliseconds loopfirst{1000};
// How long the last resort may take to close the screens before the
// process ends without them.
constexpr std::chrono::seconds closingbound{10};

}  // namespace

EndSignalWatch::EndSignalWatch(QtUserInterface& userinterface, DrawingViewQt* drawingwindow)
    : userinterface_(userinterface), drawingwindow_(drawingwindow) {
    const int descriptor = platform::watchendsignals();
    if (descriptor >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { onsignal(); });
    }
    grace_.setSingleShot(true);
    grace_.setInterval(gracemilliseconds_);
    connect(&grace_, &QTimer::timeout, this, [this] { lastresort(); });
    forced = [] {
        // The process ends even if the closing is held.
        std::thread([] {
            std::this_thread::sleep_for(closingbound);
            std::fflush(nullptr);
            std::_Exit(forcedexitstatus);
        }).detach();
        app::endbysignal();
        std::fflush(nullptr);
        std::_Exit(forcedexitstatus);
    };
    signalsbefore_ = platform::endsignalcount();
    if (descriptor >= 0) watchdog_ = std::thread([this] { watch(); });
}

EndSignalWatch::~EndSignalWatch() {
    if (!watchdog_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    platform::wakeendwatchers();
    watchdog_.join();
}

void EndSignalWatch::setgrace(int milliseconds) {
    gracemilliseconds_ = milliseconds;
    grace_.setInterval(milliseconds);
}

void EndSignalWatch::lastresort() {
    if (forcedstarted_.exchange(true)) return;
    if (forced) forced();
}

void EndSignalWatch::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && platform::endsignalcount() == signalsbefore_) {
        lock.unlock();
        platform::waitforendsignal();
        lock.lock();
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(gracemilliseconds_.load()) + loopfirst;
    if (stopped_.wait_until(lock, deadline, [this] { return stopping_; })) return;
    // A signal forgotten since (the program went on) needs no end.
    if (!platform::answeringdefaults() || forcedstarted_.exchange(true)) return;
    lock.unlock();
    // The window's thread is held where it cannot see the signal: the
    // screens are closed from here.
    if (forced) forced();
}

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
