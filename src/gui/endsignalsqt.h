#pragma once
// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) end the
// program as its window's close does, at whatever it is waiting on: from
// the signal on every question takes its default answer, and every dialog,
// modal screen, input box and pick showing returns, so the code that showed
// it runs on to its end; the main loop then closes the screens
// (app::endbysignal). Should the program still be running a few seconds
// later, the screens are closed from where it stands and it ends with
// forcedexitstatus, so that whoever sent the signal can tell.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>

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
    void setgrace(int milliseconds) { grace_.setInterval(milliseconds); }
    // Run when the grace ran out; closes every screen and ends the process
    // unless replaced.
    std::function<void()> forced;

private:
    void onsignal();

    QtUserInterface& userinterface_;
    DrawingViewQt* drawingwindow_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer grace_;
    bool ending_ = false;
};

}  // namespace gui
