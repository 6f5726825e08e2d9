// A print server that fails on the way, put between the program and the
// private scheduler (scripts/test-cups.sh): one that cuts the connection
// as the document arrives is never told as printed, and the empty job it
// would hold for ever is cancelled, whether the server told of it in time
// or only later (a loaded machine); one that goes away then is never told
// as printed either; one that answers the first question and then says
// nothing is told as silent at every lookup that follows (Qt's own
// included), each ending by itself instead of waiting a minute a question;
// and one that falls silent after any number of replies, in the middle of
// Qt's own questions (the printers, a printer's PPD, the job), holds none
// of them past the bound; one that does not tell its jobs before the print
// leaves it unconfirmed; one whose replies' bodies lag their headers is
// read whole. Skipped where the private scheduler cannot run.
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
#include <vector>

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
    // What the scheduler itself says of the jobs on a queue not yet done
    // (blank: on every queue).
    std::string waitingjobs(const std::string& queue) const {
        return testsupport::commandoutput("lpstat -h '" + cups.socket.string() + "' -W not-completed -l -o " + queue);
    }
    // Cancels the jobs left on a queue (it takes one at a time).
    void clear(const std::string& queue) const {
        testsupport::commandoutput("cancel -h '" + cups.socket.string() + "' -a " + queue + " 2>&1");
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

// Waits for Qt's questions given up on to end, the server that held them
// gone: until then the program counts every server as silent.
bool abandonedend() {
    for (int i = 0; i < 200 && gui::printserver::abandonedwork() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return gui::printserver::abandonedwork() == 0;
}

// Waits for the jobs left empty to be asked after to the end.
bool emptyjobsdone() {
    for (int i = 0; i < 3000 && gui::printserver::emptyjobswatched() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return gui::printserver::emptyjobswatched() == 0;
}

TEST_F(LostPrintout, ADocumentCutOnTheWayIsToldAndItsEmptyJobCancelled) {
    PrintServerProxy proxy(cups.socket.string(), PrintServerProxy::Fault::cutdocument);
    use(proxy);
    const std::string said = system.print(document, job);
    EXPECT_EQ(proxy.cuts(), 1);
    // Told cancelled where the server said so in time; else never told as
    // printed.
    EXPECT_THAT(said, ::testing::AnyOf(
                          ::testing::MatchesRegex("the document did not reach the print server whole; its empty job "
                                                  "[0-9]+ was cancelled\\."),
                          ::testing::MatchesRegex("the document did not reach the print server whole; its job "
                                                  "[0-9]+ waits there empty\\."),
                          ::testing::StrEq("the print server did not tell whether its queue ZORVA-PDF took the job; "
                                           "the printout is not confirmed."),
                          ::testing::StrEq("the print server stopped answering while the job was sent; whether it "
                                           "arrived is not known."),
                          ::testing::MatchesRegex("its queue did not take the job \\(.*\\)\\.")));
    // Either way no queue is left a job waiting for its document.
    ASSERT_TRUE(emptyjobsdone());
    EXPECT_EQ(waitingjobs("").find("job-incoming"), std::string::npos) << said << "\n" << waitingjobs("");
}

// The server late with what became of the job: the program cannot say,
// and cancels the empty job once the server tells of it.
TEST_F(LostPrintout, AnEmptyJobTheServerToldOfTooLateIsCancelledAfter) {
    clear("ZORVA-PDF");
    PrintServerProxy proxy(cups.socket.string(), PrintServerProxy::Fault::cutthenlate);
    use(proxy);
    EXPECT_EQ(system.print(document, job),
              "the print server did not tell whether its queue ZORVA-PDF took the job; the printout is not confirmed.");
    EXPECT_EQ(proxy.cuts(), 1);
    // Asked after, by the print or by the watch on its empty job.
    ASSERT_TRUE(emptyjobsdone());
    EXPECT_TRUE(proxy.dropped());
    EXPECT_EQ(waitingjobs("").find("job-incoming"), std::string::npos) << waitingjobs("");
    clear("ZORVA-PDF");
}

// Each reply's body a moment behind its header, as from a loaded server or
// over a network: every question is answered and the print confirmed, as
// with a prompt server.
TEST_F(LostPrintout, RepliesWhoseBodiesLagTheirHeadersAreReadWhole) {
    clear("ZORVA-PDF");
    PrintServerProxy proxy(cups.socket.string(), PrintServerProxy::Fault::lagbody);
    use(proxy);
    EXPECT_EQ(system.printers().size(), 5u);
    EXPECT_EQ(system.print(document, job), "");
    EXPECT_EQ(system.printersmissing(), "");
    ASSERT_TRUE(emptyjobsdone());
    EXPECT_EQ(waitingjobs("").find("job-incoming"), std::string::npos) << waitingjobs("");
    clear("ZORVA-PDF");
}

TEST_F(LostPrintout, AServerGoneAsTheDocumentArrivesIsNeverToldAsPrinted) {
    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        clear("ZORVA-PDF");
        PrintServerProxy proxy(cups.socket.string(), PrintServerProxy::Fault::cutandgone);
        use(proxy);
        const std::string said = system.print(document, job);
        ASSERT_EQ(proxy.cuts(), 1);
        EXPECT_NE(said, "");
        // Gone before it could say, the job is told as not confirmed, with its queue.
        if (said.find("did not tell") != std::string::npos) {
            EXPECT_EQ(said, "the print server did not tell whether its queue ZORVA-PDF took the job; the printout is "
                            "not confirmed.");
        }
    }
    clear("ZORVA-PDF");
}

// The jobs on the queue before the print not told (the connection closed
// without a word): the newest job after could be an older one, so the
// printout is not confirmed, whatever the server then lists. Said as
// printed before.
TEST_F(LostPrintout, AServerThatDidNotTellItsJobsBeforeIsNeverToldAsPrinted) {
    clear("ZORVA-PDF");
    PrintServerProxy proxy(cups.socket.string(), PrintServerProxy::Fault::droplisting);
    use(proxy);
    EXPECT_EQ(system.print(document, job),
              "the print server did not tell whether its queue ZORVA-PDF took the job; the printout is not confirmed.");
    EXPECT_TRUE(proxy.dropped());
    clear("ZORVA-PDF");
}

TEST_F(LostPrintout, AServerThatFallsSilentAfterSomeRepliesHoldsNoQuestionPastTheBound) {
    // The replies the printers and a print take with a server that answers
    // everything.
    int listed = 0, printed = 0;
    {
        PrintServerProxy proxy(cups.socket.string(), PrintServerProxy::Fault::stallafter, 1000);
        use(proxy);
        ASSERT_EQ(system.printers().size(), 5u);
        listed = proxy.replies();
        ASSERT_EQ(system.print(document, job), "");
        printed = proxy.replies();
    }
    clear("ZORVA-PDF");
    ASSERT_GT(listed, 6);
    ASSERT_GT(printed, listed + 12);
    // Silent within Qt's questions for the printers and their PPDs, within
    // its lookup of the printer printed to, and as the document goes. A
    // point is counted only well within what every run asks: Qt's
    // questions vary by a few from run to run, and how often the job's
    // state is asked after the document depends on how soon the server
    // finishes it, so the last point is the document itself.
    struct Point {
        PrintServerProxy::Fault fault;
        int after;
    };
    const auto counted = [](int after) { return Point{PrintServerProxy::Fault::stallafter, after}; };
    for (const Point point : {counted(listed / 3), counted(2 * listed / 3), counted(listed + 2),
                              counted(listed + 6), Point{PrintServerProxy::Fault::stallatdocument, 0}}) {
        SCOPED_TRACE(point.fault == PrintServerProxy::Fault::stallatdocument
                         ? "silent as the document goes"
                         : "silent after " + std::to_string(point.after) + " replies (" + std::to_string(listed) +
                               " for the printers, " + std::to_string(printed) + " with a print)");
        std::string said;
        std::vector<platform::PrinterInfo> printers;
        {
            PrintServerProxy proxy(cups.socket.string(), point.fault, point.after);
            use(proxy);
            EXPECT_TRUE(endsbyitself(proxy, [&] {
                printers = system.printers();
                said = system.print(document, job);
            }));
            EXPECT_TRUE(proxy.stalled());
        }
        ASSERT_TRUE(abandonedend());
        clear("ZORVA-PDF");
        // Whatever it came to, never a queue that is there told as missing.
        EXPECT_NE(said, "it is not installed.");
        if (printers.size() == 1) {
            EXPECT_EQ(system.printersmissing(), "the print server does not answer.");
        }
    }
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
