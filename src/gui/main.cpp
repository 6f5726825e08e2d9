// The program: takes its data root from --root (else $ZORVA97_ROOT or
// ~/.zorva97), lays down a default installation on a root without settings
// and says so,
// installs the Qt user interface and starts the detailing screen, which
// runs the whole start-up and ends the program when it closes. Without a
// display it says so in one line and ends with 1.
#include <QDialog>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <iostream>
#include <string>
#include <vector>

#include "app/startup/commandline.h"
#include "app/startup/closing.h"
#include "app/startup/freshinstall.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "gui/application.h"
#include "gui/desktopidentity.h"
#include "gui/endsignalsqt.h"
#include "gui/qtconvert.h"
#include "gui/drawingviewqt.h"
#include "gui/picturerasterqt.h"
#include "gui/printserver.h"
#include "gui/qtuserinterface.h"
#include "gui/vectorstate.h"
#include "gui/waitboxqt.h"
#include "gui/windowstack.h"
#include "platform/files/error.h"
#include "platform/forms/passwordbox.h"
#include "platform/forms/waitbox.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string startingprogram = "zorva97";
bool starting = true;
QtMessageHandler qtmessages = nullptr;
// The toolkit's messages while it starts, passed on once it has started.
std::vector<std::pair<QtMsgType, QString>> heldmessages;

// A display named but not reached makes the toolkit give up with a fatal
// message: while starting, that is said in one line and the program ends
// with 1 instead of aborting.
void startupmessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (starting && type == QtFatalMsg) {
        std::cerr << startingprogram << ": no display to open windows on: DISPLAY=" << environment("DISPLAY")
                  << " could not be opened (run it on a desktop, or under xvfb-run)" << std::endl;
        std::_Exit(1);
    }
    if (starting) heldmessages.emplace_back(type, message);
    else if (qtmessages) qtmessages(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 && argv[0] && *argv[0] ? std::filesystem::path(argv[0]).filename().string() : "zorva97";
    const app::Commandline commandline =
        app::readcommandline(program, std::vector<std::string>(argv + std::min(argc, 1), argv + argc), platform::defaultroot());
    if (!commandline.run) {
        std::cout << commandline.outtext;
        std::cerr << commandline.errtext;
        return commandline.exitcode;
    }
    if (const std::string message = app::nodisplaymessage(program, environment("QT_QPA_PLATFORM"),
                                                          environment("DISPLAY"), environment("WAYLAND_DISPLAY"));
        !message.empty()) {
        std::cerr << message;
        return 1;
    }
    const std::string& root = commandline.root;
    platform::setroot(root);
    startingprogram = program;
    qtmessages = qInstallMessageHandler(startupmessages);
    gui::Application application(argc, argv);
    starting = false;
    qInstallMessageHandler(qtmessages);
    for (const auto& [type, message] : heldmessages) qtmessages(type, QMessageLogContext(), message);
    heldmessages.clear();
    // A new machine has no root yet: drive C is where the installation goes.
    {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(root) / "C", ec);
    }
    gui::setdesktopidentity();
    gui::installpictureraster();
    gui::QtUserInterface userinterface;
    platform::setui(&userinterface);
    gui::DrawingViewQt drawingwindow;
    platform::setdrawingview(&drawingwindow);
    // Making the windows ran Qt's drawing: its vector state is not left
    // to the installation check and the screen's loading (vectorstate.h).
    gui::clearvectorstate();
    platform::setpasswordasker([](const std::string& prompt, const std::string& title) {
        QInputDialog dialog;
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setTextEchoMode(QLineEdit::Password);
        dialog.setWindowTitle(title.empty() ? QApplication::applicationName() : gui::toqt(title));
        dialog.setLabelText(gui::toqt(prompt));
        if (gui::execover(dialog) != QDialog::Accepted) return std::string();
        return gui::fromqt(dialog.textValue());
    });

    platform::setwaitbox(gui::waitboxqt);

    // SIGTERM and SIGHUP close the program as its window's close does,
    // whatever it is showing or waiting on (gui/endsignalsqt.h).
    gui::EndSignalWatch endsignals(userinterface, &drawingwindow);

    std::string notice;
    try {
        // A new site's first release entry offers the sample release.
        if (app::ensuredefaultinstallation()) {
            notice = app::newrootnotice(root);
            std::cerr << notice << std::endl;
            detailing::writelastcadrelease(app::samplereleasenumber);
        }
    } catch (const platform::Error& e) {
        // Named as the user gave it, on the terminal too: the box may not be seen.
        std::cerr << program << ": the default installation could not be laid down under " << root << ": "
                  << e.what() << std::endl;
        platform::msgbox(std::string("The default installation could not be laid down under ") + root + ":\r\n" +
                             e.what(),
                         platform::vbCritical, "DorozAZU Startup");
    }

    bool ended = false;
    {
        detailing::CADfrmBarlst screen;
        screen.startnotice = notice;
        screen.endrun = [&ended] {
            ended = true;
            QCoreApplication::exit(0);
        };
        screen.Load();
        if (!ended && screen.loaded()) screen.Show();
        while (!ended && screen.loaded()) {
            // The closing runs here, once whatever was showing returned.
            if (endsignals.ending()) {
                app::endbysignal();
                break;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    // A question to the print server given up on (a server that does not
    // answer) may still run inside the print support library on a thread
    // of its own, which no bound can end, or be ending there. Everything is
    // saved and closed by now, the locks gone: the process ends here, so
    // that the application and the statics that thread uses are not taken
    // down under it.
    if (gui::printserver::anyabandoned()) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    platform::setwaitbox({});
    platform::setpasswordasker({});
    platform::setdrawingview(nullptr);
    platform::setui(nullptr);
    return 0;
}
