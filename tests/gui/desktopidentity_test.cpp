// The program as the desktop sees it: the windows' class and the entry's
// StartupWMClass agree, the entry names the icon, and every window shows
// the icon at the entry's sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <fstream>
#include <map>
#include <string>

#include "gui/desktopidentity.h"

namespace {

std::map<std::string, std::string> entrykeys() {
    std::ifstream in(std::string(ZORVA_SOURCE_DIR) + "/desktop/" + gui::desktopentryname + ".desktop");
    std::map<std::string, std::string> keys;
    std::string line;
    while (std::getline(in, line))
        if (auto eq = line.find('='); eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    return keys;
}

TEST(DesktopIdentity, WindowsCarryTheEntrysClassAndIcon) {
    gui::setdesktopidentity();
    const auto keys = entrykeys();
    ASSERT_FALSE(keys.empty());
    // X11 takes the windows' class from the application's name.
    EXPECT_EQ(keys.at("StartupWMClass"), QApplication::applicationName().toStdString());
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), gui::desktopentryname);
    EXPECT_EQ(keys.at("Icon"), gui::desktopentryname);
    EXPECT_EQ(keys.at("Exec"), "zorva97");

    QWidget window;
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    const auto sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
    const QImage small = icon.pixmap(QSize(48, 48)).toImage();
    ASSERT_EQ(small.size(), QSize(48, 48));
    // A drawing, not an empty square: the corner is clear, the middle is not.
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);
    EXPECT_GT(qAlpha(small.pixel(24, 24)), 0);
}

}  // namespace
