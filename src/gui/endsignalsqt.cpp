#include "gui/endsignalsqt.h"

#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/startup/closing.h"
#include "gui/drawingviewqt.h"
#include "gui/qtuserinterface.h"
#include "platform/files/filewriter.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/forms.h"

namespace gui {

namespace {

using Clock = std::chrono::steady_clock;

// What the thread's watch adds to the grace: the event loop's last resort,
// when it runs, comes first.
constexpr std::chrono::milliseconds loopfirst{1000};
// How often the thread's watch reads the progress, and the event loop's
// last resort looks again whether the work under way is over.
constexpr std::chrono::milliseconds looks{100};
constexpr int lookagain = 250;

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
        // The screens closed from where the window's thread stands; the
        // watch's thread bounds it by its progress.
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

void EndSignalWatch::setbound(int milliseconds) { boundmilliseconds_ = milliseconds; }

void EndSignalWatch::setlongeststep(int milliseconds) { longeststepmilliseconds_ = milliseconds; }

void EndSignalWatch::lastresort() {
    if (forcedstarted_) return;
    // Every screen closed since: the program is ending by itself.
    if (screensatsignal_ && platform::loadedforms().empty()) return;
    // This runs in a wait of a closing or a save (a screen's unload, a
    // release's files saved as one): a closing beneath it would save
    // again and cut it. It goes on, bounded by its progress, and once it
    // is over the program ends by itself or comes back here. So does the
    // drawing window still painting what came before the signal (zoom
    // steps of a large drawing on a loaded machine): its thread is not
    // held, and the closing comes once those are painted.
    if (platform::workunderway() || drawnsince_) {
        drawnsince_ = false;
        grace_.start(lookagain);
        return;
    }
    forcedstarted_ = true;
    if (forced) forced();
}

void EndSignalWatch::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && platform::endsignalcount() == signalsbefore_) {
        lock.unlock();
        platform::waitforendsignal();
        lock.lock();
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(gracemilliseconds_.load()) + loopfirst;
    if (stopped_.wait_until(lock, deadline, [this] { return stopping_; })) return;
    // The bound counts from the last step forward: a closing that goes on
    // (forms unloaded, files written) is never cut. A step under way (a
    // flush a slow share takes its time over) began at the last count, as
    // every step's start and end is counted: it has the longest a step
    // may take instead.
    std::uint64_t seen = platform::progresscount();
    Clock::time_point last = Clock::now();
    for (;;) {
        // A signal forgotten since (the program went on) needs no end.
        if (!platform::answeringdefaults()) return;
        const Clock::time_point now = Clock::now();
        const auto bound = platform::stepunderway() ? std::chrono::milliseconds(longeststepmilliseconds_.load())
                                                    : std::chrono::milliseconds(boundmilliseconds_.load());
        if (const std::uint64_t steps = platform::progresscount(); steps != seen) {
            seen = steps;
            last = now;
        } else if (now - last >= bound) {
            break;
        }
        if (stopped_.wait_for(lock, looks, [this] { return stopping_; })) return;
    }
    lock.unlock();
    // Nothing of the window's thread is run from here (forms, widgets, the
    // drawing are its own): the process ends as a kill would end it, save
    // that no temporary is left half written. A save's journal left behind
    // puts its files back at the next open. stdio is not flushed: the
    // window's thread may hold its lock.
    platform::endallwriting();
    std::_Exit(forcedexitstatus);
}

bool EndSignalWatch::eventFilter(QObject* watched, QEvent* event) {
    // Each picture of the drawing painted after the signal is a step of the
    // end, for the watch's thread too: a large one takes seconds.
    if (watched == canvas_ && event->type() == QEvent::Paint) {
        drawnsince_ = true;
        platform::progressed();
    }
    return false;
}

void EndSignalWatch::onsignal() {
    if (platform::takeendsignal() == 0) return;
    const bool first = !ending_;
    ending_ = true;
    platform::setanswerdefaults(true);
    if (first) screensatsignal_ = !platform::loadedforms().empty();
    if (first && drawingwindow_) {
        canvas_ = drawingwindow_->findChild<QWidget*>(QStringLiteral("canvas"));
        if (canvas_) canvas_->installEventFilter(this);
    }
    userinterface_.endwaits();
    if (drawingwindow_) drawingwindow_->endwaits();
    if (first) grace_.start();
}

}  // namespace gui
