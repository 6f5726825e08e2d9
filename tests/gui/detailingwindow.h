#pragma once
// What the detailing screen's window tests share: a display of a known
// size, where screenshots go, and Okay pressed on the release entry screen
// as soon as it shows so the screen opens the release it offers.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <unistd.h>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "gui/formwindowqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/instance.h"
#include "platform/forms/ui.h"
#include "support/temproot.h"
#include "support/noticesseen.h"

namespace testsupport {

// The Qt interface answering the text size asked at every release opening
// with its default, as a user pressing Enter would, and the prototype
// offered for a release without a drawing with No.
class DefaultTextSize : public gui::QtUserInterface {
public:
    int msgbox(const std::string& prompt, int style, const std::string& title) override {
        if (prompt == "Browse for Prototype Drawing?") return platform::vbNo;
        return gui::QtUserInterface::msgbox(prompt, style, title);
    }
    std::string inputbox(const std::string& prompt, const std::string& title,
                         const std::string& defaulttext) override {
        if (title.rfind("Drawing Settings - Text ", 0) == 0) return defaulttext;
        return gui::QtUserInterface::inputbox(prompt, title, defaulttext);
    }
};

// A display of 1600 by 1000 pixels, whatever the offscreen platform says.
class WideDisplay : public DefaultTextSize {
public:
    int screenwidth() override { return 1600 * 15; }
    int screenheight() override { return 1000 * 15; }
};

// Screenshots go to $ZORVA97_SHOTS, else to a folder of the user's own in
// the temporary folder: another account's shots there cannot be replaced.
inline QString shot(const char* name) {
    QString folder = QString::fromUtf8(qgetenv("ZORVA97_SHOTS"));
    if (folder.isEmpty()) {
        folder = QDir::tempPath() + "/zorva97-shots-" + QString::number(::getuid());
        QDir().mkpath(folder);
    }
    return folder + "/" + name;
}

class AcceptReleaseEntry {
public:
    AcceptReleaseEntry() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (platform::Form* form : platform::loadedforms()) {
                auto* entry = dynamic_cast<detailing::CADfrmzgetrelno*>(form);
                if (!entry || !entry->visible()) continue;
                entry->cmdOkay.userclick();
                timer_.stop();
            }
        });
        timer_.start(50);
    }

private:
    QTimer timer_;
};

// A fresh installation on a test root, shown on a WideDisplay, where the
// detailing screen opens the sample release as soon as it is shown.
class SampleReleaseWindow : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        ASSERT_TRUE(app::ensuredefaultinstallation());
        testsupport::noticesseen();
        detailing::writelastcadrelease(app::samplereleasenumber);
        app::resetstate();
        accept = std::make_unique<AcceptReleaseEntry>();
    }
    void TearDown() override {
        platform::setui(nullptr);
        app::resetstate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows the screen on the sample release; null, with the test failed,
    // when the release or the window did not open.
    gui::FormWindowQt* showsample(detailing::CADfrmBarlst& screen) {
        screen.endrun = [] {};
        screen.Show();
        if (screen.detfilename.empty()) {
            ADD_FAILURE() << "the sample release did not open";
            return nullptr;
        }
        gui::FormWindowQt* window = ui.window(screen);
        if (!window) ADD_FAILURE() << "the screen has no window";
        return window;
    }

    TempRoot root{"C"};
    WideDisplay ui;
    std::unique_ptr<AcceptReleaseEntry> accept;
};

}  // namespace testsupport
