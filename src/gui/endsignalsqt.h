#pragma once
// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) end the
// program as its window's close does, at whatever it is waiting on: from
// the signal on every question takes its default answer, and every dialog,
// modal screen, input box and pick showing returns, so the code that showed
// it runs on to its end; the main loop then closes the screens
// (app::endbysignal). Should the program still be running a few seconds
// later, the screens are closed from where it stands and it ends with
// forcedexitstatus, so that whoever sent the signal can tell. That last
// resort runs on the event loop when it runs, else on a thread of its own:
// a window's thread held in a wait that never sees the signal (a call into
// a library) must not keep the program from ending.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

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
    // Run when the grace ran out, once; closes every screen and ends the
    // process unless replaced.
    std::function<void()> forced;

private:
    void onsignal();
    // Runs forced unless it ran already.
    void lastresort();
    void watch();

    QtUserInterface& userinterface_;
    DrawingViewQt* drawingwindow_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer grace_;
    bool ending_ = false;
    std::atomic<int> gracemilliseconds_{3500};
    std::atomic<bool> forcedstarted_{false};
    // The watch of its own thread: the signals counted before it started,
    // and its end.
    unsigned signalsbefore_ = 0;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread watchdog_;
};

}  // namespace gui
