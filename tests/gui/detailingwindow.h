#pragma once
// What the detailing screen's window tests share: a display of a known
// size, where screenshots go, and Okay pressed on the release entry screen
// as soon as it shows so the screen opens the release it offers.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include "detailing/cadfrmzgetrelno.h"
#include "gui/qtuserinterface.h"
#include "platform/instance.h"

namespace testsupport {

// A display of 1600 by 1000 pixels, whatever the offscreen platform says.
class WideDisplay : public gui::QtUserInterface {
public:
    int screenwidth() override { return 1600 * 15; }
    int screenheight() override { return 1000 * 15; }
};

inline QString shot(const char* name) {
    QByteArray folder = qgetenv("ZORVA97_SHOTS");
    return QString::fromUtf8(folder.isEmpty() ? QByteArray("/tmp") : folder) + "/" + name;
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

}  // namespace testsupport
