// One application for the whole test program, the program's own (which
// clears the vector state Qt leaves after each event), on the offscreen
// platform unless the environment names another.
#include <gtest/gtest.h>

#include <QApplication>

#include "gui/application.h"
#include "gui/picturerasterqt.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = new gui::Application(argc_, argv_);
        QApplication::setApplicationName(QStringLiteral("DorozAZU"));
        gui::installpictureraster();
    }
    void TearDown() override {
        delete application_;
        application_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[10] = "test_gui";
    char* argv_[2] = {name_, nullptr};
    QApplication* application_ = nullptr;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
