// SIGTERM or SIGHUP at whatever the program shows at start-up or waits on
// (the release entry screen, a question, the prototype browser, a pick in
// the drawing window, the function input grid, the function-code list, a
// pick asking "Try again to pick?") ends it as its window's close does,
// by itself, not by the last resort: the questions take their defaults,
// no release is opened after the signal, the open release is saved, and
// no lock file is left.
// Once in process on the Qt binding as main() runs it, once on the real
// program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/language/text.h"
#include "app/startup/closing.h"
#include "cad/picks/structurepick.h"
#include "cad/preferences/cadprefs.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "gui/detailingwindow.h"
#include "gui/drawingviewqt.h"
#include "gui/endsignalsqt.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/forms.h"
#include "support/barlinebuilder.h"
#include "tools/screens/miscmenu.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Lock files the program leaves while it holds a job or release (the
// instance lock's file is the system's flock and stays harmlessly).
std::vector<std::string> lockfiles(const std::filesystem::path& root) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = app::uppercase(e.path().filename().string());
        if (name.ends_with(".LOC") || name.ends_with(".LCK")) found.push_back(e.path().string());
    }
    return found;
}

// Says Yes to the prototype browser when asked to, and to clicking the
// callout command's lines.
class Answers : public testsupport::WideDisplay {
public:
    bool browse = false;
    int msgbox(const std::string& prompt, int style, const std::string& title) override {
        if (browse && prompt == "Browse for Prototype Drawing?") return platform::vbYes;
        if (title == "DorozAZU Callout Lines") return platform::vbYes;
        return testsupport::WideDisplay::msgbox(prompt, style, title);
    }
    // The count of entities matches no string.
    std::string inputbox(const std::string& prompt, const std::string& title,
                         const std::string& defaulttext) override {
        if (title == "Count and Categorize Entities") return "";
        return testsupport::WideDisplay::inputbox(prompt, title, defaulttext);
    }
};

class EndSignals : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        platform::setdrawingview(&drawing);
        ASSERT_TRUE(app::ensuredefaultinstallation());
        testsupport::noticesseen();
        detailing::writelastcadrelease(app::samplereleasenumber);
        app::resetstate();
    }
    void TearDown() override {
        platform::setanswerdefaults(false);
        platform::setdrawingview(nullptr);
        platform::setui(nullptr);
        platform::releaseinstancelock();
        app::resetstate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void setcadpref(int line, const std::string& value) {
        const std::string path = cad::cadprefsfile();
        auto lines = platform::splitlines(platform::readwholefile(path));
        if (lines.size() < static_cast<std::size_t>(line)) lines.resize(line);
        std::string& l = lines[line - 1];
        l.resize(40, ' ');
        l = l.substr(0, 40) + value;
        platform::writewholefile(path, platform::joinlines(lines));
    }

    // Runs the program as main() does, sending the signal the first time
    // `when` holds; whether it was sent. The grace is generous: the program
    // either ends by itself or, asking again for ever, never does.
    bool run(int signal, const std::function<bool()>& when, detailing::CADfrmBarlst& screen) {
        gui::EndSignalWatch watch(ui, &drawing);
        watch.setgrace(15000);
        watch.forced = [&] {
            forced = true;
            app::endbysignal();
            // The program's own last resort ends the process here; a wait
            // that never returns would hold the test too.
            if (exitwhenforced) {
                std::fprintf(stderr, "the grace ran out: the program did not end by itself\n");
                std::_Exit(1);
            }
        };
        bool ended = false;
        showreturned = false;
        screen.endrun = [&] { ended = true; };
        bool sent = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!when()) return;
            poll.stop();
            sent = true;
            ::kill(::getpid(), signal);
        });
        poll.start(20);
        const Clock::time_point started = Clock::now();
        screen.Load();
        if (!ended && screen.loaded()) screen.Show();
        showreturned = true;
        while (!ended && screen.loaded() && Clock::now() - started < std::chrono::seconds(30)) {
            if (watch.ending()) {
                app::endbysignal();
                break;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        EXPECT_TRUE(watch.ending());
        EXPECT_FALSE(forced) << "the program did not end by itself";
        return sent;
    }

    // The release is open and the screen waits on the user alone: the
    // opening is over and no other screen or box shows. The opening runs
    // inside Show and lets events run in its waits, with the screen already
    // shown on its release: a command started there would run within it.
    bool openandidle(detailing::CADfrmBarlst& screen) const {
        if (!showreturned || !screen.loaded() || screen.detfilename.empty() || !screen.visible()) return false;
        for (platform::Form* form : platform::loadedforms())
            // A timed display box goes by itself; the waits run under it too.
            if (form != &screen && form->visible() && form->name() != "frmZZDisplaybox") return false;
        return true;
    }

    static platform::Form* shownform(const std::string& caption) {
        for (platform::Form* form : platform::loadedforms())
            if (form->visible() && form->caption() == caption) return form;
        return nullptr;
    }

    testsupport::TempRoot root{"C"};
    Answers ui;
    gui::DrawingViewQt drawing;
    bool forced = false;
    bool exitwhenforced = false;
    bool showreturned = false;
};

TEST_F(EndSignals, AtEachStartupDialogTheProgramEnds) {
    struct Case {
        const char* at;
        int signal;
        bool askreadonly;
        bool browse;
        std::function<bool()> when;
    };
    const std::vector<Case> cases = {
        {"release entry", SIGTERM, false, false, [] { return shownform("Enter Release Number") != nullptr; }},
        {"release entry", SIGHUP, false, false, [] { return shownform("Enter Release Number") != nullptr; }},
        {"read-only question", SIGTERM, true, false,
         [] {
             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
             return box && box->text().contains(QStringLiteral("Read Only Mode"));
         }},
        {"prototype browser", SIGTERM, false, true,
         [] { return shownform("Browse for DorozAZU Prototype Drawing") != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.at) + " " + std::to_string(c.signal));
        setcadpref(92, c.askreadonly ? "Y" : "N");
        ui.browse = c.browse;
        forced = false;
        // The release entry screen coming up once the signal came.
        bool entryshown = false, entryaftersignal = false;
        QTimer watchentry;
        QObject::connect(&watchentry, &QTimer::timeout, [&] {
            const bool shown = shownform("Enter Release Number") != nullptr;
            if (shown && !entryshown && platform::answeringdefaults()) entryaftersignal = true;
            entryshown = shown;
        });
        watchentry.start(5);
        // The entry screen is answered with Okay unless the signal goes there.
        std::unique_ptr<testsupport::AcceptReleaseEntry> accept;
        if (std::string(c.at) != "release entry") accept = std::make_unique<testsupport::AcceptReleaseEntry>();
        {
            detailing::CADfrmBarlst screen;
            // The entry up as the signal goes is not one asked for after it,
            // though the watch may not have looked since it came up.
            const auto when = [&] {
                const bool go = c.when();
                if (go && shownform("Enter Release Number")) entryshown = true;
                return go;
            };
            EXPECT_LT(run(c.signal, when, screen), 5.0);
            EXPECT_FALSE(screen.loaded());
            if (std::string(c.at) == "release entry" || c.askreadonly) {
                EXPECT_TRUE(screen.detfilename.empty());
            }
        }
        EXPECT_FALSE(entryaftersignal) << "a release was asked for after the signal";
        EXPECT_TRUE(platform::loadedforms().empty());
        EXPECT_FALSE(drawing.isVisible() && drawing.document());
        EXPECT_EQ(lockfiles(root.path()), std::vector<std::string>{});
        platform::setanswerdefaults(false);
        platform::releaseinstancelock();
        app::resetstate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EndSignals, DuringAPickTheReleaseIsSavedAndTheProgramEnds) {
    testsupport::AcceptReleaseEntry accept;
    platform::Document doc;
    bool picked = false, pickfailed = false;
    bool pickstarted = false;
    int saves = -1;
    {
        detailing::CADfrmBarlst screen;
        // Once the release is open, a command picks a point in the drawing.
        QTimer command;
        command.setSingleShot(true);
        QObject::connect(&command, &QTimer::timeout, [&] {
            if (!drawing.document()) drawing.setdocument(&doc, "PICK");
            drawing.platform::DrawingView::show();
            pickstarted = true;
            try {
                drawing.GetPoint("Pick a point");
                picked = true;
            } catch (const platform::Error&) {
                pickfailed = true;
            }
        });
        QTimer opened;
        QObject::connect(&opened, &QTimer::timeout, [&] {
            if (showreturned && screen.loaded() && !screen.detfilename.empty() && screen.visible()) {
                opened.stop();
                command.start(0);
            }
        });
        opened.start(20);
        EXPECT_TRUE(run(SIGTERM, [&] { return pickstarted; }, screen)) << "the signal was sent";
        EXPECT_FALSE(screen.loaded());
        saves = screen.barlistsaves;
        if (drawing.document() == &doc) drawing.setdocument(nullptr, "");
    }
    EXPECT_TRUE(pickstarted);
    EXPECT_FALSE(picked);
    EXPECT_TRUE(pickfailed);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(lockfiles(root.path()), std::vector<std::string>{});
}

// A wait of the detailing screen at a signal, each on a fresh root: the
// function input grid of a RANG line with a spacing typed and the
// function-code list opened for "Z" (both refused the close before), the
// structure pick of a line, the stretch's pick, the misc menu's count of
// entities and its selection showing the lines picked (their "Try again?"
// and "Pick another selection set?" took their default, Yes, for ever), the
// callout command waiting for its lines to be clicked (its reminder's
// default, OK, waits on). The wait is left as leaving it does (the typed
// entry is not taken, the list gives no code, the pick or selection is not
// started again) and the release is saved, with the line on it, well
// inside the grace.
struct WaitCase {
    const char* name;
    int signal;
};

class EndSignalsAtAWait : public EndSignals, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(EndSignalsAtAWait, TheWaitIsLeftAndTheReleaseSaved) {
    const std::string at = GetParam().name;
    exitwhenforced = true;
    testsupport::AcceptReleaseEntry accept;
    platform::Document doc;
    std::string detfile, code = "Z";
    int16_t number = -1;
    int saves = -1, savesbefore = -1;
    bool started = false, returned = false;
    {
        detailing::CADfrmBarlst screen;
        QTimer command;
        command.setSingleShot(true);
        QObject::connect(&command, &QTimer::timeout, [&] {
            started = true;
            detfile = screen.detfilename;
            // A line written past the end of a bar list not read yet would
            // spoil the heap, not just this case.
            if (screen.barlist().size() <= 5) {
                ADD_FAILURE() << "the bar list is not read yet";
                return;
            }
            screen.barlist()[5] = testsupport::BarlineBuilder().code("RANG").size("#5").mark("SIG5").dfinput(1, 48);
            screen.linetogridrow(5);
            screen.zgrid.SetActiveCell(screen.Leftmostcolpermode(), 5);
            if (at == "InputGrid" || at == "InputGridHangup") {
                screen.zgridfcnfunctioninputsgetmodifyandcompute(5, false);
            } else if (at == "CodeList") {
                screen.zpickfunctioncode(code, number);
            } else if (at == "CalloutLines") {
                screen.cmdAutocadcall_Click();
            } else {
                // The others wait on a pick in the drawing window.
                if (!drawing.document()) drawing.setdocument(&doc, "PICK");
                drawing.platform::DrawingView::show();
                if (at == "StretchPick") {
                    screen.cmdStretchedit_Click();
                } else if (at == "CountEntities" || at == "ShowSelection") {
                    // The misc menu's button once the menu shows.
                    QTimer click;
                    QObject::connect(&click, &QTimer::timeout, [&] {
                        for (platform::Form* form : platform::loadedforms())
                            if (auto* menu = dynamic_cast<tools::CADfrmMiscmenu*>(form); menu && menu->visible()) {
                                click.stop();
                                (at == "CountEntities" ? menu->cmdCountentities
                                                       : menu->cmdSelectonscreenshowcallslinesandfvals)
                                    .userclick();
                                return;
                            }
                    });
                    click.start(20);
                    screen.cmdMiscmenu_Click();
                } else {
                    app::state().detailing.pickedstructure = "P";
                    cad::pickstructure(screen.barlist(), screen, 5, "", true, false, "");
                }
            }
            returned = true;
        });
        QTimer opened;
        int idlepolls = 0;
        QObject::connect(&opened, &QTimer::timeout, [&] {
            idlepolls = openandidle(screen) ? idlepolls + 1 : 0;
            if (idlepolls == 25) {
                opened.stop();
                command.start(0);
            }
        });
        opened.start(20);
        const bool sent = run(
            GetParam().signal,
            [&] {
                if (!started) return false;
                const bool waiting = screen.zgridfcn.visible() || screen.lstFunctioncodes.visible() ||
                                     screen.calloutcommandrunning ||
                                     drawing.pickstate().mode == platform::PickState::Mode::Entity ||
                                     drawing.pickstate().mode == platform::PickState::Mode::Select;
                if (!waiting) return false;
                // The spacing typed into its cell, not yet taken.
                if (screen.zgridfcn.visible()) screen.zgridfcn.SetText(2, 1, "12");
                // The misc menu saved the list as it opened.
                savesbefore = screen.barlistsaves;
                return true;
            },
            screen);
        EXPECT_TRUE(sent) << "the signal was sent";
        EXPECT_FALSE(screen.loaded());
        saves = screen.barlistsaves;
        if (drawing.document() == &doc) drawing.setdocument(nullptr, "");
    }
    EXPECT_TRUE(returned);
    EXPECT_EQ(saves - savesbefore, 1);
    EXPECT_EQ(lockfiles(root.path()), std::vector<std::string>{});
    if (at == "CodeList") {
        EXPECT_EQ(code, "");
        EXPECT_EQ(number, 1);
    }
    ASSERT_FALSE(detfile.empty());
    std::vector<datafiles::Barline> saved(2);
    datafiles::readbarlistlines(detfile, saved, true);
    ASSERT_GT(saved.size(), 5u);
    EXPECT_EQ(app::trimnulls(saved[5].code.text()), "RANG");
    EXPECT_EQ(saved[5].dfinputs[1], 48);
}

INSTANTIATE_TEST_SUITE_P(Waits, EndSignalsAtAWait,
                         ::testing::Values(WaitCase{"InputGrid", SIGTERM}, WaitCase{"InputGridHangup", SIGHUP},
                                           WaitCase{"CodeList", SIGTERM}, WaitCase{"StructurePick", SIGTERM},
                                           WaitCase{"StretchPick", SIGTERM},
                                           WaitCase{"CountEntities", SIGTERM}, WaitCase{"ShowSelection", SIGTERM},
                                           WaitCase{"CalloutLines", SIGTERM}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// A program that did not end by itself within the grace is ended by the
// last resort with a status of its own, so that it never passes for an
// ordinary close.
TEST(EndSignalsForced, TheLastResortEndsWithAStatusOfItsOwn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gui::QtUserInterface userinterface;
            gui::EndSignalWatch watch(userinterface, nullptr);
            watch.setgrace(200);
            ::kill(::getpid(), SIGTERM);
            // A wait that does not look at the signal.
            QEventLoop loop;
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            std::exit(0);
        },
        ::testing::ExitedWithCode(gui::forcedexitstatus), "");
}

// A window's thread held in a call that never looks at the signal (a
// library waiting on a server) cannot run the event loop's last resort:
// the program still ends when the grace is out, with the same status.
TEST(EndSignalsForced, TheLastResortEndsAProgramWhoseWindowThreadIsHeld) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gui::QtUserInterface userinterface;
            gui::EndSignalWatch watch(userinterface, nullptr);
            watch.setgrace(200);
            ::kill(::getpid(), SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(20));
            std::exit(0);
        },
        ::testing::ExitedWithCode(gui::forcedexitstatus), "");
}

// A screen whose close takes longer than the grace and the bound together,
// letting events run and going forward all the while (as a large save
// writes its file): its closing is the only one and is never cut, the
// bound counting from its last step.
class SlowClose : public platform::Form {
public:
    SlowClose() : platform::Form("frmSlowClose") {}
    void Form_QueryUnload(int&, int) override {
        ++unloads;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3500);
        while (std::chrono::steady_clock::now() < until) {
            platform::progressed();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    int unloads = 0;
};

TEST(EndSignalsForced, AClosingThatGoesOnIsTheOnlyOneAndIsNotCut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gui::QtUserInterface userinterface;
            gui::EndSignalWatch watch(userinterface, nullptr);
            watch.setgrace(200);
            watch.setbound(1500);
            bool forced = false;
            watch.forced = [&] {
                forced = true;
                app::endbysignal();
            };
            SlowClose screen;
            screen.Load();
            ::kill(::getpid(), SIGTERM);
            // The main loop, as the program's main runs it.
            while (!watch.ending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            app::endbysignal();
            std::fprintf(stderr, "unloaded %d times, the last resort %s\n", screen.unloads,
                         forced ? "ran" : "did not run");
            std::_Exit(screen.unloads == 1 && !forced && !screen.loaded() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The drawing window still painting what came before the signal (zoom
// steps of a large drawing on a loaded machine) is not a program held:
// the last resort waits for it, and comes once the painting is over and
// nothing else goes forward.
TEST(EndSignalsForced, TheDrawingWindowPaintingIsNotTakenForAProgramHeld) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gui::QtUserInterface userinterface;
            gui::DrawingViewQt drawing;
            drawing.QMainWindow::show();
            auto* canvas = drawing.findChild<QWidget*>(QStringLiteral("canvas"));
            if (!canvas) std::_Exit(2);
            gui::EndSignalWatch watch(userinterface, &drawing);
            watch.setgrace(200);
            int forced = 0;
            int paintedwhenforced = 0;
            int painted = 0;
            watch.forced = [&] {
                ++forced;
                paintedwhenforced = painted;
            };
            ::kill(::getpid(), SIGTERM);
            // Painted one picture after another for ten graces, the window's
            // thread running its events after each; then left waiting.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (std::chrono::steady_clock::now() < until) {
                canvas->repaint();
                ++painted;
                QCoreApplication::processEvents();
            }
            for (int i = 0; i < 40 && forced == 0; ++i) {
                QEventLoop loop;
                QTimer::singleShot(50, &loop, &QEventLoop::quit);
                loop.exec();
            }
            std::fprintf(stderr, "the last resort ran %d times, after %d of %d pictures\n", forced, paintedwhenforced,
                         painted);
            std::_Exit(forced == 1 && paintedwhenforced == painted ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A step the program cannot see into (one flush a slow share takes its
// time over) goes forward while it runs: the window's thread held in it
// past the bound is not cut, and the program ends by itself after it.
TEST(EndSignalsForced, AStepUnderWayPastTheBoundIsNotCut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gui::QtUserInterface userinterface;
            gui::EndSignalWatch watch(userinterface, nullptr);
            watch.setgrace(200);
            watch.setbound(500);
            ::kill(::getpid(), SIGTERM);
            {
                const platform::Stepunderway flush;
                std::this_thread::sleep_for(std::chrono::seconds(4));
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// One that never comes back (a share that does not answer) is taken for
// one once it has run the longest a step may.
TEST(EndSignalsForced, AStepPastTheLongestIsCut) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gui::QtUserInterface userinterface;
            gui::EndSignalWatch watch(userinterface, nullptr);
            watch.setgrace(200);
            watch.setbound(500);
            watch.setlongeststep(1500);
            ::kill(::getpid(), SIGTERM);
            {
                const platform::Stepunderway flush;
                std::this_thread::sleep_for(std::chrono::seconds(30));
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(gui::forcedexitstatus), "");
}

TEST(EndSignalsProgram, SigtermAtStartupEndsTheRealProgram) {
    testsupport::TempRoot root{""};
    const std::string folder = root.path();
    std::vector<std::string> args = {ZORVA97_PROGRAM, "--root", folder};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("QT_QPA_PLATFORM=")) env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, ZORVA97_PROGRAM, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Started once it holds its data root; the release entry screen comes
    // up soon after.
    const auto started = Clock::now();
    while (!std::filesystem::exists(std::filesystem::path(folder) / ".running") &&
           Clock::now() - started < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const auto sent = Clock::now();
    int status = 0;
    pid_t done = 0;
    // The last resort ends it with status 3 after a few seconds: the wait
    // only keeps a hung program from holding the test.
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() - sent < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "still running 30 s after SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(lockfiles(folder), std::vector<std::string>{});
}

}  // namespace
