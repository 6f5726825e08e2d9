/*
 * Qt's own startup or event delivery runs first, then the clearing; notify passes Qt's result on.
 */
#include "gui/application.h"

#include "gui/vectorstate.h"

namespace gui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { clearvectorstate(); }

bool Application::notify(QObject* receiver, QEvent* event) {
    const bool done = QApplication::notify(receiver, event);
    clearvectorstate();
    return done;
}

}  // namespace gui
