// The taskbar edge on the Qt binding: asked of the primary screen, it is
// the edge whose strip the screen's available area lacks; a display without
// a taskbar (offscreen, a bare X server) answers "".
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "functioncodes/areas/taskbaredge.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/taskbar.h"
#include "platform/forms/ui.h"

namespace {

TEST(QtTaskbarEdge, FollowsThePrimaryScreen) {
    gui::QtUserInterface ui;
    platform::setui(&ui);
    const std::string edge = functioncodes::taskbaredge();
    platform::setui(nullptr);

    RecordProperty("edge", edge);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        EXPECT_EQ(edge, "");
        return;
    }
    auto rect = [](const QRect& r) { return platform::Screenrect{r.x(), r.y(), r.width(), r.height()}; };
    EXPECT_EQ(edge, platform::taskbaredgeof(rect(screen->geometry()), rect(screen->availableGeometry())));
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) { EXPECT_EQ(edge, ""); }
}

}  // namespace
