// The job master and releases screens with the job tracker on: a changed
// row is listed among the changes waiting for the tracker before its file
// is saved, so that a kill at the save or with the request out leaves the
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
#include "app/language/text.h"
#include "app/state/state.h"
#include "exchange/jobtracker.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/jobtotals.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/frmrelmaster.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/filefaults.h"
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
        testsupport::setbeforereplace({});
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
    // In a process of its own: the screen opened, the tracker on, and the
    // text typed into the first row's column; the process is killed on the
    // way (its status tells), else it ends with status 1.
    template <typename Screen>
    pid_t typing(int col, const std::string& text, const std::function<void()>& before) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            Screen screen;
            screen.Show();
            auto& s = app::state().settings;
            s.jtmusing = true;
            s.jtmbaseurl = server.url();
            app::exchangestate().jtmauthorization = "Bearer abc";
            before();
            const int row = screen.gridrowfor(1);
            screen.zgrid.SetText(col, row, text);
            screen.zgrid_Change(col, row);
            ::_exit(1);
        }
        return pid;
    }
    // Killed as the file whose name ends so is written.
    static std::function<void()> killedat(const std::string& file) {
        return [file] {
            testsupport::setbeforereplace([file](const std::string& path) {
                if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0)
                    ::kill(::getpid(), SIGKILL);
                return 0;
            });
        };
    }
    // Killed by the service as its request arrives.
    pid_t killedatrequest(const std::function<pid_t()> start) {
        std::atomic<pid_t> out{0};
        server.onrequest([&](const HttpTestServer::Request&) {
            if (const pid_t pid = out.load(); pid > 0) ::kill(pid, SIGKILL);
        }).staysilent();
        const std::size_t before = server.lines().size();
        out = start();
        // The request may come before the pid is known here: then it is killed now.
        for (int i = 0; i < 6000 && server.lines().size() == before; ++i) ::usleep(10000);
        ::kill(out.load(), SIGKILL);
        EXPECT_TRUE(killed(out.load()));
        server.onrequest(nullptr);
        return out.load();
    }
    // The next opening of the job master sends the list: the job once.
    std::vector<HttpTestServer::Request> sendthelist() {
        const std::size_t before = server.requests().size();
        app::state().settings.jtmusing = true;
        app::state().settings.jtmbaseurl = server.url();
        app::exchangestate().jtmauthorization = "Bearer abc";
        ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
        exchange::jtmcreatedatabase();
        ui.verify();
        EXPECT_FALSE(root.exists(pending));
        const auto all = server.requests();
        return std::vector<HttpTestServer::Request>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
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
    EXPECT_TRUE(killed(typing<jobs::frmRadazudiv>(2, "KILLED AT SAVE", killedat("JOBMAS.TXT"))));
    EXPECT_EQ(jobmas(), before);
    EXPECT_EQ(listed(), std::vector<std::string>{"1001"});
    EXPECT_TRUE(server.lines().empty());

    // Killed with its request out: the change saved and listed.
    killedatrequest([&] { return typing<jobs::frmRadazudiv>(2, "KILLED AT REQUEST", [] {}); });
    EXPECT_NE(jobmas().find("KILLED AT REQUEST"), std::string::npos);
    EXPECT_EQ(listed(), (std::vector<std::string>{"1001", "1001"}));
    EXPECT_EQ(server.lines(), std::vector<std::string>{"GET /jobs/1001"});

    // The next opening sends the job once, with the text saved.
    const auto sent = sendthelist();
    const auto jobs = std::count_if(sent.begin(), sent.end(), [](const HttpTestServer::Request& r) {
        return (r.method == "POST" || r.method == "PUT") && r.path == "/jobs/1001";
    });
    EXPECT_EQ(jobs, 1);
    for (const auto& r : sent) {
        if (r.path == "/jobs/1001" && r.method != "GET") {
            EXPECT_NE(r.body.find("KILLED AT REQUEST"), std::string::npos);
        }
    }
}

TEST_F(JobMasterTracker, AReleaseChangeIsListedBeforeTheReleaseFileIsSavedAndSentOnce) {
    // Job 1001 open with its release 1001-A; no bar list is sent (the CAD edition).
    app::state().core.cadedition = true;
    std::vector<datafiles::Jobrecord> jobs;
    ASSERT_TRUE(datafiles::readradazudiv(jobs));
    app::state().core.currentjob = jobs.at(1);
    ASSERT_EQ(app::trimnulls(app::state().core.currentjob.Jobnumber.raw()), "1001");
    std::vector<datafiles::Releaserecord> list(2);
    list[1].Releasenumber = "1001-A";
    ASSERT_TRUE(datafiles::writerelease("1001", list));
    const std::string relfile = "C/ZORVA97/DATA/REL/1001.REL";
    const std::string before = root.readfile(relfile);
    constexpr int deliverycol = 15;

    EXPECT_TRUE(killed(typing<jobs::frmRelmaster>(deliverycol, "ASAP", killedat("1001.REL"))));
    EXPECT_EQ(root.readfile(relfile), before);
    EXPECT_EQ(listed(), std::vector<std::string>{"1001"});
    EXPECT_TRUE(server.lines().empty());

    killedatrequest([&] { return typing<jobs::frmRelmaster>(deliverycol, "ASAP", [] {}); });
    std::vector<datafiles::Releaserecord> saved(2);
    ASSERT_TRUE(datafiles::readrelease("1001", saved));
    EXPECT_EQ(saved.at(1).datetodeliver.text(), "ASAP");
    EXPECT_EQ(listed(), (std::vector<std::string>{"1001", "1001"}));
    EXPECT_EQ(server.lines(), std::vector<std::string>{"GET /releases/1001/1001-A"});

    const auto sent = sendthelist();
    const auto releases = std::count_if(sent.begin(), sent.end(), [](const HttpTestServer::Request& r) {
        return (r.method == "POST" || r.method == "PUT") && r.path == "/releases/1001/1001-A";
    });
    EXPECT_EQ(releases, 1);
    for (const auto& r : sent) {
        if (r.path == "/releases/1001/1001-A" && r.method != "GET") {
            EXPECT_NE(r.body.find("\"deliveryDate\":\"ASAP\""), std::string::npos) << r.body;
        }
    }
}

TEST_F(JobMasterTracker, NewJobTotalsAreListedBeforeTheJobMasterIsSaved) {
    std::vector<datafiles::Jobrecord> jobs;
    ASSERT_TRUE(datafiles::readradazudiv(jobs));
    app::state().core.currentjob = jobs.at(1);
    const std::string before = jobmas();
    const pid_t pid = ::fork();
    if (pid == 0) {
        app::state().settings.jtmusing = true;
        app::state().settings.jtmbaseurl = server.url();
        app::exchangestate().jtmauthorization = "Bearer abc";
        killedat("JOBMAS.TXT")();
        datafiles::updatejobtotals();
        ::_exit(1);
    }
    EXPECT_TRUE(killed(pid));
    EXPECT_EQ(jobmas(), before);
    EXPECT_EQ(listed(), std::vector<std::string>{"1001"});
    EXPECT_TRUE(server.lines().empty());
}

}  // namespace
