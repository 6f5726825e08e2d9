#pragma once
// The program's QApplication: after each event it delivers (paints happen
// there) and once it has started, the processor's vector state Qt's
// drawing leaves behind is cleared (vectorstate.h), so the program's own
// arithmetic after it runs at full speed.
#include <QApplication>

namespace gui {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace gui
