#pragma once
// The Qt application of a benchmark that paints, the program's own
// (gui/application.h): offscreen unless a platform is named, made on first
// use by the benchmark; application is reset before the program's statics
// end.
#include <QApplication>
#include <QtGlobal>
#include <cstring>
#include <memory>

#include "gui/application.h"

namespace benchsupport {

class OffscreenQt {
public:
    explicit OffscreenQt(const char* name) {
        std::strncpy(name_, name, sizeof name_ - 1);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<gui::Application>(argc_, argv_);
    }
    std::unique_ptr<QApplication> application;

private:
    int argc_ = 1;
    char name_[32] = {};
    char* argv_[2] = {name_, nullptr};
};

}  // namespace benchsupport
