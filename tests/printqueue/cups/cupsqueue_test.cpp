// A bar list printed through the program's printer path (the preview's
// Print: Printer::PrintDoc on the Qt print system) to a real CUPS queue: a
// private scheduler the test run starts (scripts/test-cups.sh) with Debian's
// cups-pdf driver writing PDF into a folder of its own. The queue makes a
// PDF of the printout's pages, and the document the queue was given reads
// back, with pdftotext, with the marks and the total weight. A queue that
// would not take the job (stopped, rejecting jobs, or refusing this one)
// gives the program's message with the scheduler's reason at once, and is
// never told as printed; a queue removed from the server is named, and the
// printer used before prints nothing, while one on a server that stopped
// answering as the printer dialog's Okay was pressed is told as such. Where the private scheduler cannot
// run (an ordinary account), the tests skip with its reason.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/units/unitpricing.h"
#include "gui/qtuserinterface.h"
#include "platform/printing/printer.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "printqueue/cups/printserverproxy.h"
#include "printqueue/cups/testscheduler.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The Qt interface with its message boxes recorded, not shown.
class RecordedMessages : public gui::QtUserInterface {
public:
    std::vector<std::string> messages;
    int msgbox(const std::string& prompt, int style, const std::string& title) override {
        messages.push_back(prompt);
        return platform::msgboxdefault(style);
    }
};

using testsupport::Scheduler;
using testsupport::scheduler;

std::vector<fs::path> files(const fs::path& folder, const std::string& prefix = "") {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    return out;
}

class CupsQueue : public ::testing::Test {
protected:
    void SetUp() override {
        cups = scheduler();
        if (!cups.notrunning.empty()) GTEST_SKIP() << cups.notrunning;
        ASSERT_TRUE(fs::exists(cups.socket)) << "the test CUPS scheduler is not running (" << CUPS_INFO << ")";
        // The private scheduler only; the machine's own is never asked.
        // libcups keeps the server it first read, so it is told again.
        ::setenv("CUPS_SERVER", cups.socket.c_str(), 1);
        cupsSetServer(nullptr);
        ui = std::make_unique<RecordedMessages>();
        app::resetstate();
        platform::setui(ui.get());
        auto& core = app::state().core;
        core.currentjob.Jobnumber = "J100";
        core.currentjob.szish = "I";
        core.currentjob.lenim = "I";
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        auto& s = app::state().settings;
        s.parmslines.assign(801, std::string(100, ' '));
        s.parmslines[1].replace(40, 2, "C:");
        s.printpreview = true;
        root.makefolder("C/ZORVA97/SYSTEM");
        auto& p = app::state().printing;
        p.barliststyle = p.blstyle = 1;
        p.blprintopt1 = p.blprintopt2 = -1;
    }
    void TearDown() override {
        app::resetstate();
        platform::setui(nullptr);
        ui.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds the bar list printout as the preview shows it, the preview
    // closed at once.
    platform::Printer& printout() {
        std::vector<datafiles::Barline> lines(1);
        for (int i = 1; i <= 12; ++i)
            lines.push_back(
                testsupport::BarlineBuilder().qty(i).size("#5").taglen(4 * (12 * i + 6)).mark("CQ" + std::to_string(i)));
        std::string jobnumber = "J100", releasenumber = "J100-7", customer = "ACME", jobname = "BRIDGE",
                    usage = "DECK", dwgno, spare1, spare2, matcode, grade;
        std::vector<std::string> notes(11);
        app::Variant spare;
        QTimer close;
        QObject::connect(&close, &QTimer::timeout, [&] {
            printing::FVSP& screen = printing::fvsp();
            if (!screen.visible()) return;
            close.stop();
            screen.Hide();
        });
        close.start(20);
        printing::printbarlist(lines, spare, jobnumber, releasenumber, customer, jobname, usage, dwgno, spare1,
                               spare2, matcode, grade, notes, 0, 0, app::state().core.currentjob,
                               app::state().core.currentrelease);
        return printing::printsurface();
    }

    Scheduler cups;
    testsupport::TempRoot root{"C"};
    std::unique_ptr<RecordedMessages> ui;
};

TEST_F(CupsQueue, ABarListPrintedToTheQueueBecomesItsPdf) {
    platform::Printer& surface = printout();
    const int pages = surface.PageCount();
    ASSERT_GE(pages, 1);
    // The total weight as the printout states it: the weight summary's
    // totals row (quantity and pounds).
    std::string total;
    for (int page = 1; page <= pages; ++page)
        for (const auto& c : surface.texts(page))
            if (c.text == "TOTALS") total = surface.rowtext(page, c.y1);
    ASSERT_NE(total.find("720"), std::string::npos) << total;

    surface.setPrinterName("ZORVA-PDF");
    ASSERT_EQ(surface.PrinterName(), "ZORVA-PDF");
    // Other tests' jobs may stand in the spool, and their PDFs in the
    // queue's folder: this one's are the new ones.
    const std::vector<fs::path> spooled = files(cups.folder / "spool", "d");
    const std::vector<fs::path> before = files(cups.folder / "out");
    const auto started = Clock::now();
    EXPECT_TRUE(surface.PrintDoc(1, pages));
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();

    // The queue's PDF, once cups-pdf has written it.
    const auto newones = [&] {
        std::vector<fs::path> found;
        for (const fs::path& f : files(cups.folder / "out"))
            if (std::find(before.begin(), before.end(), f) == before.end()) found.push_back(f);
        return found;
    };
    std::vector<fs::path> made;
    while ((made = newones()).empty() && Clock::now() - started < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(made.size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string info = testsupport::commandoutput("pdfinfo '" + made[0].string() + "'");
    const std::size_t at = info.find("\nPages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(at + 7)), pages) << info;
    EXPECT_NE(info.find("Bar List - Release J100-7"), std::string::npos) << info;

    // What the queue was given: the printout's words.
    std::vector<fs::path> jobs;
    for (const fs::path& f : files(cups.folder / "spool", "d"))
        if (std::find(spooled.begin(), spooled.end(), f) == spooled.end()) jobs.push_back(f);
    ASSERT_EQ(jobs.size(), 1u);
    const std::string text = testsupport::commandoutput("pdftotext -layout '" + jobs.back().string() + "' -");
    for (int i = 1; i <= 12; ++i) EXPECT_NE(text.find("CQ" + std::to_string(i)), std::string::npos) << i << text;
    auto squeezed = [](std::string t) {
        std::string out;
        for (char c : t)
            if (c != ' ') out += c;
        return out;
    };
    EXPECT_NE(squeezed(text).find(squeezed(total)), std::string::npos) << total << "\n" << text;
}

TEST_F(CupsQueue, AStoppedQueueGivesTheProgramsMessageAtOnce) {
    platform::Printer& surface = printout();
    surface.setPrinterName("ZORVA-STOPPED");
    ASSERT_EQ(surface.PrinterName(), "ZORVA-STOPPED");
    EXPECT_FALSE(surface.PrintDoc(1, surface.PageCount()));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The printer ZORVA-STOPPED could not print: its queue is stopped.");
}

// The jobs the scheduler holds for a queue, one line each.
std::string queuedjobs(const Scheduler& cups, const std::string& queue) {
    return testsupport::commandoutput("lpstat -h '" + cups.socket.string() + "' -o " + queue);
}

TEST_F(CupsQueue, AQueueThatDoesNotTakeTheJobSaysWhyAndNothingIsPrinted) {
    struct Case {
        const char* queue;
        const char* message;
        std::size_t jobsafter;  // the jobs it holds afterwards
    };
    const Case cases[] = {
        // cupsreject with a reason: the scheduler refuses every job.
        {"ZORVA-REJECTING",
         "The printer ZORVA-REJECTING could not print: its queue is not accepting jobs (Held for maintenance).", 0},
        // Accepting, but it holds as many jobs as the scheduler allows a
        // queue: only the scheduler's answer to the job tells.
        {"ZORVA-FULL", "The printer ZORVA-FULL could not print: its queue did not take the job (Quota limit reached).",
         1},
    };
    platform::Printer& surface = printout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        ui->messages.clear();
        surface.setPrinterName(c.queue);
        ASSERT_EQ(surface.PrinterName(), c.queue);
        EXPECT_FALSE(surface.PrintDoc(1, surface.PageCount()));
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], c.message);
        const std::string jobs = queuedjobs(cups, c.queue);
        EXPECT_EQ(static_cast<std::size_t>(std::count(jobs.begin(), jobs.end(), '\n')), c.jobsafter) << jobs;
    }
}

// The queue named in the printer dialog (a choice kept from before, or one
// picked from its list as it was) was removed from the server since: it is
// named as not installed, the printout stops, and the queue used before
// prints nothing.
TEST_F(CupsQueue, AQueueRemovedIsNamedAndTheOneUsedBeforePrintsNothing) {
    platform::Printer& surface = printout();
    surface.setPrinterName("ZORVA-PDF");
    ASSERT_EQ(surface.PrinterName(), "ZORVA-PDF");
    const std::string admin = "lpadmin -h '" + cups.socket.string() + "' ";
    ASSERT_EQ(std::system((admin + "-p ZORVA-GONE -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd "
                                   "2>/dev/null").c_str()),
              0);
    ASSERT_EQ(std::system((admin + "-x ZORVA-GONE").c_str()), 0);

    auto& p = app::state().printing;
    p.dialogprintername = "ZORVA-GONE";
    p.printcancelled = false;
    QTimer okay;
    QObject::connect(&okay, &QTimer::timeout, [&] {
        if (!p.printerdialog || !p.printerdialog->visible()) return;
        okay.stop();
        p.printerdialog->cmdOkay.userclick();
    });
    okay.start(20);
    printing::showprinterdialog();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The printer ZORVA-GONE is not installed.");
    EXPECT_TRUE(p.printcancelled);
    EXPECT_EQ(surface.PrinterName(), "ZORVA-PDF");
}

TEST_F(CupsQueue, AQueueOnAServerThatStoppedAnsweringIsToldAsSuchNotAsMissing) {
    // The scheduler behind a proxy, libcups told of it (it keeps the server it read first).
    testsupport::PrintServerProxy proxy(cups.socket.string(), testsupport::PrintServerProxy::Fault::stallafter, 100000);
    ASSERT_FALSE(proxy.server().empty());
    ::setenv("CUPS_SERVER", proxy.server().c_str(), 1);
    cupsSetServer(nullptr);
    auto& p = app::state().printing;
    p.dialogprintername = "ZORVA-PDF";
    p.printcancelled = false;
    QTimer okay;
    QObject::connect(&okay, &QTimer::timeout, [&] {
        if (!p.printerdialog || !p.printerdialog->visible()) return;
        okay.stop();
        proxy.stall();
        p.printerdialog->cmdOkay.userclick();
    });
    okay.start(20);
    printing::showprinterdialog();
    EXPECT_TRUE(proxy.stalled());
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The printer ZORVA-PDF cannot be reached: the print server does not answer.");
    EXPECT_TRUE(p.printcancelled);
    proxy.release();
}

}  // namespace
