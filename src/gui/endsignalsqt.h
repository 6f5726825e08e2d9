#pragma once
// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) end the
// program as its window's close does, at whatever it is waiting on: from
// the signal on every question takes its default answer, and every dialog,
// modal screen, input box and pick showing returns, so the code that showed
// it runs on to its end; the main loop then closes the screens
// (app::endbysignal). One closing owns the end: should the program still
// be running a few seconds later, held in a wait of its own, the screens
// are closed from where it stands, unless a closing or a save is under way
// there (the last resort would run beneath it); it then ends with
// forcedexitstatus, so that whoever sent the signal can tell. That closing
// runs only on the window's thread, between events. A thread of the
// watch's own bounds the end: once the program has made no progress
// (platform::progressed: forms unloaded, files written) for a bound, the
// window's thread held or its closing stuck, it ends the process with
// forcedexitstatus, touching no form or widget: a file being written is
// not cut (its temporary goes, the file stays as it was) and a save's
// journal left behind is put back by the next open, as after a kill.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/forms/endsignals.h"

namespace gui {

class QtUserInterface;
class DrawingViewQt;

// The exit status of an end the grace ran out on.
inline constexpr int forcedexitstatus = 3;

class EndSignalWatch : public QObject {
public:
    EndSignalWatch(QtUserInterface& userinterface, DrawingViewQt* drawingwindow);
    ~EndSignalWatch() override;

    // True once a signal came.
    bool ending() const { return ending_; }
    // How long the program may take to end by itself.
    void setgrace(int milliseconds);
    // How long the end may go without progress before the process ends.
    void setbound(int milliseconds);
    // How long one step the program cannot see into (a flush) may take
    // before the drive is taken for one that does not answer.
    void setlongeststep(int milliseconds);
    // Run on the window's thread when the grace ran out, once, no closing
    // or save being under way there; closes every screen and ends the
    // process unless replaced.
    std::function<void()> forced;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onsignal();
    // Runs forced unless it ran already or work under way comes first.
    void lastresort();
    void watch();

    QtUserInterface& userinterface_;
    DrawingViewQt* drawingwindow_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer grace_;
    bool ending_ = false;
    // Whether screens were open when the signal came: once they are all
    // closed the program is ending by itself.
    bool screensatsignal_ = false;
    bool forcedstarted_ = false;
    // The drawing's canvas, watched from the signal on, and whether it
    // painted since the last resort last looked.
    QObject* canvas_ = nullptr;
    bool drawnsince_ = false;
    std::atomic<int> gracemilliseconds_{3500};
    std::atomic<int> boundmilliseconds_{10000};
    std::atomic<int> longeststepmilliseconds_{
        static_cast<int>(std::chrono::milliseconds(platform::longeststep).count())};
    // The watch of its own thread: the signals counted before it started,
    // and its end.
    unsigned signalsbefore_ = 0;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread watchdog_;
};

}  // namespace gui
