#include "gui/paintwait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace gui {

void paintowed() {
    static bool painting = false;
    QCoreApplication* application = QCoreApplication::instance();
    if (painting || !application || QThread::currentThread() != application->thread()) return;
    painting = true;
    // The window system's input (keys, clicks, the close box) stays queued;
    // timers and descriptors (the program's own) are not run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
    painting = false;
}

}  // namespace gui
