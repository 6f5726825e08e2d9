// A print server that fails on the way, put between the program and the
// private scheduler (scripts/test-cups.sh): one that cuts the connection
// as the document arrives is never told as printed, and the empty job it
// would hold for ever is cancelled; one that answers the first question
// and then says nothing is told as silent at every lookup that follows
// (Qt's own included), each ending by itself instead of waiting a minute
// a question. Skipped where the private scheduler cannot run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "gui/printserver.h"
#include "gui/printsystemqt.h"
#include "platform/printing/printer.h"
#include "printqueue/cups/printserverproxy.h"
#include "printqueue/cups/testscheduler.h"
#include "support/commandoutput.h"

namespace {

using testsupport::PrintServerProxy;

class LostPrintout : public ::testing::Test {
protected:
    void SetUp() override {
        cups = testsupport::scheduler();
        if (!cups.notrunning.empty()) GTEST_SKIP() << cups.notrunning;
        const char* before = std::getenv("CUPS_SERVER");
        hadserver = before != nullptr;
        if (before) saved = before;
        document.Text("LOST ON THE WAY");
        job.printer = "ZORVA-PDF";
    }
    void TearDown() override {
        hadserver ? (void)::setenv("CUPS_SERVER", saved.c_str(), 1) : (void)::unsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    // The program's print server is the proxy from now on (libcups keeps
    // the server it read first, so it is told again).
    void use(const PrintServerProxy& proxy) {
        ASSERT_FALSE(proxy.server().empty());
        ::setenv("CUPS_SERVER", proxy.server().c_str(), 1);
        cupsSetServer(nullptr);
    }
    // What the scheduler itself says of the jobs on a queue not yet done.
    std::string waitingjobs(const std::string& queue) const {
        return testsupport::commandoutput("lpstat -h '" + cups.socket.string() + "' -W not-completed -l -o " + queue);
    }

    testsupport::Scheduler cups;
    std::string saved;
    bool hadserver = false;
    gui::PrintSystemQt system;
    platform::Printer document;
    platform::PrintJob job;
};

// Runs ask; a call still waiting after ten times the program's bound is
// not bounded: the proxy then lets go of its connections so that it ends.
// True when it ended by itself.
bool endsbyitself(PrintServerProxy& proxy, const std::function<void()>& ask) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!ended.wait_for(lock, 10 * gui::printserver::answerbound, [&] { return done; })) proxy.release();
    });
    ask();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_all();
    watchdog.join();
    return !proxy.released();
}

TEST_F(LostPrintout, ADocumentCutOnTheWayIsToldAndItsEmptyJobCancelled) {
    PrintServerProxy proxy(cups.socket.string(), PrintServerProxy::Fault::cutdocument);
    use(proxy);
    const std::string said = system.print(document, job);
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_THAT(said, ::testing::MatchesRegex("the document did not reach the print server whole; its empty job "
                                              "[0-9]+ was cancelled\\."));
    // The scheduler holds no job still waiting for its document.
    EXPECT_EQ(waitingjobs("ZORVA-PDF").find("job-incoming"), std::string::npos) << waitingjobs("ZORVA-PDF");
}

TEST_F(LostPrintout, AServerThatAnswersOnceThenNeverIsToldSilentAtEachLookup) {
    struct Case {
        const char* lookup;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"printers", [&] {
             const auto printers = system.printers();
             ASSERT_EQ(printers.size(), 1u);
             EXPECT_EQ(printers[0].name, gui::PrintSystemQt::pdfprinter);
         }},
        {"default printer", [&] { EXPECT_EQ(system.defaultprinter(), gui::PrintSystemQt::pdfprinter); }},
        {"print", [&] { EXPECT_EQ(system.print(document, job), "the print server does not answer."); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookup);
        // A server of its own for each: one found silent is remembered.
        PrintServerProxy proxy(cups.socket.string(), PrintServerProxy::Fault::answeronce);
        use(proxy);
        EXPECT_TRUE(endsbyitself(proxy, c.ask));
    }
}

}  // namespace
