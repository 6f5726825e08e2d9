#pragma once
// The program as the desktop knows it: the name its windows carry as their
// class (the desktop entry's StartupWMClass, so the desktop groups the
// windows under the entry), the entry's name (dorozazu.desktop) and the
// icon every window shows.
#include <QIcon>

namespace gui {

constexpr const char* applicationname = "DorozAZU";
constexpr const char* desktopentryname = "dorozazu";

// The program's icon: the drawing, with its 48 and 256 pixel renderings.
QIcon programicon();
// Names the running application and gives every window the icon. Call once
// the QApplication exists, before the first window opens.
void setdesktopidentity();

}  // namespace gui
