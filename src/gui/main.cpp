// The program: takes its data root from --root (else $ZORVA97_ROOT or
// ~/.zorva97), installs the Qt user interface and starts.
#include <QApplication>
#include <cstring>
#include <iostream>
#include <string>

#include "app/waits.h"
#include "gui/qtuserinterface.h"
#include "platform/paths.h"
#include "platform/ui.h"

int main(int argc, char** argv) {
    std::string root = platform::defaultroot();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0) {
            if (i + 1 >= argc) {
                std::cerr << "--root needs a folder\n";
                return 2;
            }
            root = argv[++i];
        }
    }
    platform::setroot(root);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DorozAZU"));
    gui::QtUserInterface userinterface;
    platform::setui(&userinterface);

    // Until the detailing screen opens at start-up, the program shows its name.
    app::showdisplaybox("DorozAZU", 2.0f);

    platform::setui(nullptr);
    return 0;
}
