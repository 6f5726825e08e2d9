// The program: takes its data root from --root (else $ZORVA97_ROOT or
// ~/.zorva97), lays down a default installation on a root without settings,
// installs the Qt user interface and starts the detailing screen, which
// runs the whole start-up and ends the program when it closes.
#include <QApplication>
#include <QEventLoop>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <iostream>
#include <string>

#include "app/freshinstall.h"
#include "detailing/cadfrmbarlst.h"
#include "gui/qtuserinterface.h"
#include "platform/error.h"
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
    // A new machine has no root yet: drive C is where the installation goes.
    {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(root) / "C", ec);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DorozAZU"));
    gui::QtUserInterface userinterface;
    platform::setui(&userinterface);

    try {
        // A new site's first release entry offers the sample release.
        if (app::ensuredefaultinstallation()) detailing::writelastcadrelease(app::samplereleasenumber);
    } catch (const platform::Error& e) {
        platform::msgbox(std::string("The default installation could not be laid down under ") + root + ":\r\n" +
                             e.what(),
                         platform::vbCritical, "DorozAZU Startup");
    }

    bool ended = false;
    {
        detailing::CADfrmBarlst screen;
        screen.endrun = [&ended] {
            ended = true;
            QCoreApplication::exit(0);
        };
        screen.Load();
        if (!ended && screen.loaded()) screen.Show();
        while (!ended && screen.loaded()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    platform::setui(nullptr);
    return 0;
}
