// A print server that takes the connection and never answers (CUPS_SERVER
// naming it): asking for the printers and the default printer, making a
// print surface, and printing to one of its queues each end within the
// bound with no printer of its own and the program's reason, instead of
// holding the window's thread. Once found silent, the server is not waited
// on again for each of a printout's questions.
#include <gtest/gtest.h>

#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gui/printserver.h"
#include "gui/printsystemqt.h"
#include "platform/printing/printer.h"

namespace {

// Accepts every connection on a port of the loopback and says nothing.
class SilentServer {
public:
    SilentServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 64) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{listener_, POLLIN, 0};
                if (::poll(&p, 1, 50) == 1)
                    if (int c = ::accept(listener_, nullptr, nullptr); c >= 0) {
                        held_.push_back(c);
                        ++accepted_;
                    }
            }
        });
    }
    ~SilentServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int c : held_) ::close(c);
        ::close(listener_);
    }
    int port() const { return port_; }
    // The connections taken so far.
    int accepted() const { return accepted_; }

private:
    int listener_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::vector<int> held_;
    std::thread thread_;
};

class SilentPrintServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(server.port(), 0);
        const char* before = std::getenv("CUPS_SERVER");
        if (before) saved = before;
        hadserver = before != nullptr;
        ::setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
        // libcups keeps the server it read first.
        cupsSetServer(nullptr);
    }
    void TearDown() override {
        hadserver ? (void)::setenv("CUPS_SERVER", saved.c_str(), 1) : (void)::unsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

    SilentServer server;
    std::string saved;
    bool hadserver = false;
};

TEST_F(SilentPrintServer, EveryQuestionEndsWithinTheBound) {
    gui::PrintSystemQt system;
    platform::Printer document;
    document.Text("x");
    platform::PrintJob job;
    job.printer = "ZORVA-PDF";

    // The first question waits out the bound (unbounded, it would wait for ever).
    EXPECT_EQ(system.print(document, job), "the print server does not answer.");
    const int asked = server.accepted();
    EXPECT_GE(asked, 1);

    // What follows is told at once: the server's silence is remembered.
    struct Case {
        const char* question;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"printers", [&] {
             const auto printers = system.printers();
             ASSERT_EQ(printers.size(), 1u);
             EXPECT_EQ(printers[0].name, gui::PrintSystemQt::pdfprinter);
         }},
        {"default printer", [&] { EXPECT_EQ(system.defaultprinter(), gui::PrintSystemQt::pdfprinter); }},
        {"print surface", [&] {
             platform::setprintsystem(&system);
             platform::Printer surface;
             EXPECT_EQ(surface.PrinterName(), gui::PrintSystemQt::pdfprinter);
             surface.setCopies(2);
             EXPECT_EQ(surface.PrinterCount(), 1);
             platform::setprintsystem(nullptr);
         }},
        {"print again", [&] { EXPECT_EQ(system.print(document, job), "the print server does not answer."); }},
    };
    // Each would connect and wait out the bound again: the connection is
    // taken long before the bound ends, so none taken is none made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        c.ask();
        EXPECT_EQ(server.accepted(), asked);
    }
}

}  // namespace
