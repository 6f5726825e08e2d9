// The job master screen with the job tracker on: a changed row is listed
// among the changes waiting for the tracker before the job master is
// saved, so that a kill at the save or with the request out leaves the
// change saved and listed, or listed with the file as it was; the next
// opening then sends the job once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/exchangestate.h"
#include "app/state/state.h"
#include "exchange/jobtracker.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/files/filewriter.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/httptestserver.h"
#include "support/noticesseen.h"
#include "support/temproot.h"

namespace {

using testsupport::HttpTestServer;

class JobMasterTracker : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        root.writefile("C/windows/media/tada.wav", "RIFF");
        app::state().settings.multiuserradazudiv = false;
        app::state().settings.jtmusing = false;
    }
    void TearDown() override {
        platform::setbeforereplace({});
        AppTest::TearDown();
    }
    std::string jobmas() { return root.readfile("C/ZORVA97/DATA/JOBMAS.TXT"); }
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        if (!root.exists(pending)) return out;
        for (const std::string& line : platform::splitlines(root.readfile(pending)))
            out.push_back(exchange::jtmpendingentry(line));
        return out;
    }
    // In a process of its own: the job master opened, the tracker on, and
    // the text typed into job 1001's name; the process is killed on the
    // way (its status tells), else it ends with status 1.
    pid_t typing(const std::string& text, const std::function<void()>& before) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            jobs::frmRadazudiv screen;
            screen.Show();
            auto& s = app::state().settings;
            s.jtmusing = true;
            s.jtmbaseurl = server.url();
            app::exchangestate().jtmauthorization = "Bearer abc";
            before();
            const int row = screen.gridrowforjob(1);
            screen.zgrid.SetText(2, row, text);
            screen.zgrid_Change(2, row);
            ::_exit(1);
        }
        return pid;
    }
    static bool killed(pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    const std::string pending = "C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt";
    testsupport::TempRoot root{"C"};
    HttpTestServer server;
};

TEST_F(JobMasterTracker, AChangeIsListedBeforeTheJobMasterIsSavedAndSentOnce) {
    const std::string before = jobmas();
    ASSERT_NE(before.find("1001"), std::string::npos);

    // Killed as the job master is saved: the change is listed, the file
    // as it was, nothing sent.
    const pid_t atsave = typing("KILLED AT SAVE", [] {
        platform::setbeforereplace([](const std::string& path) {
            if (path.size() >= 10 && path.compare(path.size() - 10, 10, "JOBMAS.TXT") == 0) ::kill(::getpid(), SIGKILL);
        });
    });
    EXPECT_TRUE(killed(atsave));
    EXPECT_EQ(jobmas(), before);
    EXPECT_EQ(listed(), std::vector<std::string>{"1001"});
    EXPECT_TRUE(server.lines().empty());

    // Killed with its request out: the change saved and listed.
    std::atomic<pid_t> out{0};
    server.onrequest([&](const HttpTestServer::Request&) {
        if (const pid_t pid = out.load(); pid > 0) ::kill(pid, SIGKILL);
    }).staysilent();
    out = typing("KILLED AT REQUEST", [] {});
    // The hook may run before the pid is known here: then it is killed now.
    for (int i = 0; i < 6000 && server.lines().empty(); ++i) ::usleep(10000);
    ::kill(out.load(), SIGKILL);
    EXPECT_TRUE(killed(out.load()));
    server.onrequest(nullptr);
    EXPECT_NE(jobmas().find("KILLED AT REQUEST"), std::string::npos);
    EXPECT_EQ(listed(), (std::vector<std::string>{"1001", "1001"}));
    EXPECT_EQ(server.lines(), std::vector<std::string>{"GET /jobs/1001"});

    // The next opening sends the job once, with the text saved.
    app::state().settings.jtmusing = true;
    app::state().settings.jtmbaseurl = server.url();
    app::exchangestate().jtmauthorization = "Bearer abc";
    ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
    exchange::jtmcreatedatabase();
    ui.verify();
    EXPECT_FALSE(root.exists(pending));
    const auto requests = server.requests();
    const auto sent = std::count_if(requests.begin(), requests.end(), [](const HttpTestServer::Request& r) {
        return (r.method == "POST" || r.method == "PUT") && r.path == "/jobs/1001";
    });
    EXPECT_EQ(sent, 1);
    for (const auto& r : requests) {
        if (r.path == "/jobs/1001" && r.method != "GET") {
            EXPECT_NE(r.body.find("KILLED AT REQUEST"), std::string::npos);
        }
    }
}

}  // namespace
