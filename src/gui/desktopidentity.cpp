#include "gui/desktopidentity.h"

#include <QApplication>
#include <QString>

namespace gui {

QIcon programicon() {
    QIcon icon;
    // Pictures at the two sizes desktops ask for; Qt scales them for the rest.
    icon.addFile(QStringLiteral(":/desktop/dorozazu-48.png"), QSize(48, 48));
    icon.addFile(QStringLiteral(":/desktop/dorozazu-256.png"), QSize(256, 256));
    return icon;
}

void setdesktopidentity() {
    QApplication::setApplicationName(QString::fromLatin1(applicationname));
    // Wayland matches windows to the entry by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopentryname));
    QApplication::setWindowIcon(programicon());
}

}  // namespace gui
