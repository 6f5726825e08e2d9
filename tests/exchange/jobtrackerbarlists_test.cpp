// The bar-list upload and the pending jobs against a local HTTP server:
// the lengths as the service keeps them, the bar-line objects, the DELETE
// then POST of a release's lines, and the bulk upload with its report.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/state/exchangestate.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/records.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "exchange/jobtracker.h"
#include "platform/files/filewriter.h"
#include "platform/files/textcodec.h"
#include "platform/forms/controls.h"
#include "platform/services/http.h"
#include "support/apptest.h"
#include "support/httptestserver.h"
#include "support/temproot.h"

namespace {

using testsupport::HttpTestServer;

class JobTrackerBarlists : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state().settings;
        s.datadrive = "C:";
        s.jtmbaseurl = server.url();
        s.jtmusing = true;
        app::state().core.cadedition = false;
        app::state().core.lengthimperial = true;
        app::exchangestate().jtmauthorization = "Bearer abc";
    }
    static datafiles::Jobrecord job(const std::string& number) {
        datafiles::Jobrecord j;
        j.Jobnumber = number;
        return j;
    }
    static datafiles::Releaserecord release(const std::string& number) {
        datafiles::Releaserecord r;
        r.Releasenumber = number;
        return r;
    }
    // The keys of a body's objects, in order.
    static std::vector<std::string> keys(const std::string& object) {
        std::vector<std::string> out;
        std::size_t p = 0;
        while ((p = object.find("\":\"", p)) != std::string::npos) {
            const std::size_t open = object.rfind('"', p - 1);
            out.push_back(object.substr(open + 1, p - open - 1));
            p += 3;
        }
        return out;
    }

    testsupport::TempRoot root;
    HttpTestServer server;
};

TEST_F(JobTrackerBarlists, LengthsAsTheServiceKeepsThem) {
    auto& s = app::state().settings;
    s.fractionhalf = "\xBD";
    struct Case {
        bool metric;
        bool fractions;
        int index;
        const char* type;
        int32_t length;  // the tag length, or the dimension of the index
        int16_t fbcr;
        const char* text;
    };
    const Case cases[] = {
        {false, false, 0, "", 25 * 48 + 7 * 4 + 2, 0, "25-072"},
        {false, true, 0, "", 25 * 48 + 7 * 4 + 2, 0, "25-07\xBD"},
        {true, true, 0, "", 1234, 0, "1234"},
        {false, false, 0, "", 0, 0, ""},
        {false, false, 3, "", 0, 0, ""},
        {false, true, 3, "", 48 + 2, 0, "1-00\xBD"},
        {true, true, 3, "", 602, 0, "602"},
        {false, false, 2, "SPR", 10 * 48 + 6 * 4, 0, "10 trn"},
        {false, false, 3, "SPR", 10 * 48 + 6 * 4, 0, "10-06"},
        {false, false, 8, "9FX", 3 * 48, 0, "3 Arcs"},
        {false, false, 1, "", 48 + 6 * 4, 102, "FB1-06"},
        {false, false, 2, "", 10 * 48 + 6 * 4, 102, "F10-06"},
        {false, false, 2, "", 10 * 48 + 6 * 4, -102, "C10-06"},
        {false, false, 3, "", 48 + 6 * 4, 102, "1-06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        app::state().core.lengthimperial = !c.metric;
        app::state().core.lengthmetric = c.metric;
        s.opt143 = c.fractions;
        datafiles::Barline line;
        line.typ = c.type;
        line.fbcrcode = c.fbcr;
        if (c.index > 0) line.dim[static_cast<std::size_t>(c.index)] = c.length;
        EXPECT_EQ(app::trimnulls(exchange::barlinedimstext(c.index, line, c.index == 0 ? c.length : 0)), c.text);
    }
}

TEST_F(JobTrackerBarlists, ABarListIsDeletedThenPostedWhole) {
    std::vector<datafiles::Barline> lines(3);
    lines[1].line = 1;
    lines[1].qty = 4;
    lines[1].szgr = "5";
    lines[1].taglen = 10 * 48;
    lines[1].mark = " A\"1 ";
    lines[1].comment = "C:\\TOP";
    lines[1].dim[1] = 48;
    server.reply("deleted").reply("posted");
    EXPECT_EQ(exchange::jtmsendbarlist(lines, release(" 1001-1 "), job("1001")), "posted");
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"DELETE /barlists/1001/1001-1", "POST /barlists/"}));
    const auto r = server.requests();
    EXPECT_EQ(r[0].body, "");
    EXPECT_EQ(r[1].header("Authorization"), "Bearer abc");
    EXPECT_EQ(r[1].header("content-type"), "application/json");
    const std::string& body = r[1].body;
    const std::string head = "{\"releaseNo\":\"1001-1\",\"jobNo\":\"1001\",\"barlines\":[";
    ASSERT_TRUE(body.starts_with(head));
    EXPECT_TRUE(body.ends_with("]}"));
    const std::string first = exchange::barlinejson(lines[1]);
    const std::string blank = exchange::barlinejson(lines[2]);
    EXPECT_EQ(body, head + first + "," + blank + "]}");

    std::vector<std::string> expected = {"fab", "lab", "ep", "adde", "structure", "req", "line", "code",
                                         "plusminus", "times", "qty", "szgr", "taglen", "cutlen", "mark", "typ",
                                         "comment"};
    for (int n = 1; n <= 12; ++n) expected.push_back("dim" + std::to_string(n));
    expected.push_back("lineweightlbs");
    EXPECT_EQ(keys(first), expected);
    EXPECT_NE(first.find("\"qty\":\"4\",\"szgr\":\"5\",\"taglen\":\"10-00\",\"cutlen\":\"\",\"mark\":\"A1\""),
              std::string::npos);
    EXPECT_NE(first.find("\"comment\":\"C:\\\\TOP\",\"dim1\":\"1-00\",\"dim2\":\"\""), std::string::npos);
    EXPECT_TRUE(blank.starts_with("{\"fab\":\"\",\"lab\":\"\",\"ep\":\"\",\"adde\":\"\",\"structure\":\"\","
                                  "\"req\":\"0\",\"line\":\"0\""));
    EXPECT_TRUE(blank.ends_with("\"dim12\":\"\",\"lineweightlbs\":\"0\"}"));
}

TEST_F(JobTrackerBarlists, NoLinesStillReplaceAndTheCadEditionSendsNothing) {
    server.reply("").reply("");
    exchange::jtmsendbarlist(std::vector<datafiles::Barline>(1), release("1001-1"), job("1001"));
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"DELETE /barlists/1001/1001-1", "POST /barlists/"}));
    EXPECT_EQ(server.requests()[1].body, "{\"releaseNo\":\"1001-1\",\"jobNo\":\"1001\",\"barlines\":[]}");

    app::state().core.cadedition = true;
    app::exchangestate().jtmauthorization.clear();
    EXPECT_EQ(exchange::jtmsendbarlist(std::vector<datafiles::Barline>(2), release(""), job("")), "");
    EXPECT_EQ(server.lines().size(), 2u);
    EXPECT_TRUE(ui.messages().empty());

    // Without numbers: the guard's messages, nothing sent.
    app::state().core.cadedition = false;
    app::exchangestate().jtmauthorization = "Bearer abc";
    ui.expectmsgbox("Job number empty", platform::vbOK);
    ui.expectmsgbox("Release number empty", platform::vbOK);
    exchange::jtmsendbarlist(std::vector<datafiles::Barline>(2), release(" "), job(""));
    EXPECT_EQ(server.lines().size(), 2u);
}

class PendingJobs : public JobTrackerBarlists {
protected:
    const std::string pending = "C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt";

    // Job 1001 with releases A, a blank one and B; A has 799 lines, B no
    // bar list (which counts one line).
    void job1001() {
        auto& s = app::state().settings;
        s.jtmusing = false;
        for (const char* folder : {"REL", "BARLISTS"}) root.makefolder(std::string("C/ZORVA97/DATA/") + folder);
        std::vector<datafiles::Jobrecord> jobs(3);
        jobs[1] = job("1001");
        jobs[2] = job("1002");
        ASSERT_TRUE(datafiles::writeradazudiv(jobs, "C:"));
        std::vector<datafiles::Releaserecord> rel(4);
        rel[1] = release("A");
        rel[3] = release("B");
        ASSERT_TRUE(datafiles::writerelease("1001", rel));
        std::vector<datafiles::Barline> lines(800);
        for (int i = 1; i <= 799; ++i) lines[static_cast<std::size_t>(i)].line = i;
        datafiles::writebarlist(datafiles::barlistpath("A"), lines, true, jobs[1], rel[1]);
        s.jtmusing = true;
    }

    // A station of its own in a process of its own, on the same data
    // folder; it ends with status 0 when all it expected happened.
    pid_t station(const char* machine, const std::function<void()>& body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            platform::setthismachineid(machine);
            body();
            ui.verify();
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        return pid;
    }
    static bool ended(pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    static bool killed(pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // The changes the pending list's lines stand for, in order; and the
    // lines themselves.
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        if (!root.exists(pending)) return out;
        for (const std::string& line : platform::splitlines(root.readfile(pending)))
            out.push_back(exchange::jtmpendingentry(line));
        return out;
    }
    std::vector<std::string> lines() {
        return root.exists(pending) ? platform::splitlines(root.readfile(pending)) : std::vector<std::string>{};
    }
    // How many times the service was sent the job (a POST or a PUT).
    std::size_t jobsent(const std::string& number) {
        const auto sent = server.lines();
        return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), "POST /jobs/" + number) +
                                        std::count(sent.begin(), sent.end(), "PUT /jobs/" + number));
    }
    // The next opening of the job master sends what the list holds, each
    // job once, and the list is gone.
    void sendthelist() {
        ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
        exchange::jtmcreatedatabase();
        ui.verify();
        EXPECT_FALSE(root.exists(pending));
    }
};

TEST_F(PendingJobs, EveryPendingJobIsSentWholeAndTimed) {
    job1001();
    root.writefile(pending, "1001\r\n");
    app::state().core.modeestimating = true;
    bool first = true;
    ui.onmodal("frmZZDisplaybox", [&](platform::Form&) {
        if (first) clock.advance(4.6);
        first = false;
    });
    ui.expectmsgbox(
        "Time Started (in seconds) = 36000\r\n\r\n"
        "Time Completed (in seconds) = 36005\r\n\r\n"
        "Duration Seconds = 5\r\n\r\n"
        "Total Database Barlines Created = 800\r\n\r\n"
        "Seconds per 1000 barlines = 6.25\r\n",
        "Job Tracker - Pending Jobs Updated", platform::vbOK);
    clock.set(36000);
    exchange::jtmcreatedatabase();
    EXPECT_EQ(server.lines(),
              (std::vector<std::string>{"GET /jobs/1001", "POST /jobs/1001", "GET /releases/1001/A",
                                        "POST /releases/1001/A", "DELETE /barlists/1001/A", "POST /barlists/",
                                        "GET /releases/1001/B", "POST /releases/1001/B", "DELETE /barlists/1001/B",
                                        "POST /barlists/"}));
    // Thirty fields of each of the 799 lines, after the release and job numbers.
    EXPECT_EQ(keys(server.requests()[5].body).size(), 2u + 799u * 30u);
    EXPECT_TRUE(server.requests()[9].body.starts_with("{\"releaseNo\":\"B\",\"jobNo\":\"1001\",\"barlines\":[{\"fab\":\"\","));
    EXPECT_EQ(app::state().core.displayboxtext, " 800 Barlines . . .");
    EXPECT_FALSE(root.exists(pending));
    EXPECT_TRUE(app::state().core.modeestimating);
    EXPECT_FALSE(app::state().core.modebarlisting);
    EXPECT_EQ(app::reportpicks().prodlist2, (std::vector<std::string>{"", "1001"}));
}

// A change the service did not take is queued, once, and sent once it
// answers: while it is still silent the list stays whole (one wait for the
// lot), then its job goes with its releases and bar lists, the queued
// deletion is done (not one of a release that is here again), and the
// list is gone.
TEST_F(PendingJobs, AChangeNotSentIsQueuedAndSentOnceWhenTheServiceAnswers) {
    job1001();
    platform::sethttptimeouts({1000, 1000, 1000});
    struct Restore {
        ~Restore() { platform::sethttptimeouts({}); }
    } restore;
    server.staysilent();
    ui.expectmsgboxtitled("Job Tracker Not Answering");
    {
        exchange::Jtmround round;
        exchange::jtmsendrelease(release("A"), job("1001"));
        exchange::jtmsendjob(job("1001"));
        exchange::jtmdeletejobrelease("C", "1001", false);
        exchange::jtmdeletejobrelease("B", "1001", false);
    }
    ui.verify();
    EXPECT_EQ(server.lines(), std::vector<std::string>{"GET /releases/1001/A"});
    ASSERT_TRUE(root.exists(pending));
    // Each change not sent keeps its own line.
    EXPECT_EQ(listed(), (std::vector<std::string>{"1001", "1001", "DELETE\t1001\tC", "DELETE\t1001\tB"}));

    // Still silent when the job master opens: nothing is lost.
    server.staysilent();
    ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
    exchange::jtmcreatedatabase();
    ui.verify();
    EXPECT_EQ(server.lines().size(), 2u);
    EXPECT_NE(ui.messages().back().find("Not sent, kept pending for the next time = 2"), std::string::npos)
        << ui.messages().back();
    EXPECT_EQ(listed(), (std::vector<std::string>{"1001", "DELETE\t1001\tC"}));

    // The service answers: each queued change is sent once.
    ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
    exchange::jtmcreatedatabase();
    ui.verify();
    const auto lines = server.lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
              (std::vector<std::string>{"GET /jobs/1001", "POST /jobs/1001", "GET /releases/1001/A",
                                        "POST /releases/1001/A", "DELETE /barlists/1001/A", "POST /barlists/",
                                        "GET /releases/1001/B", "POST /releases/1001/B", "DELETE /barlists/1001/B",
                                        "POST /barlists/", "DELETE /releases/1001/C"}));
    EXPECT_EQ(ui.messages().back().find("Not sent"), std::string::npos);
    EXPECT_FALSE(root.exists(pending));
    exchange::jtmcreatedatabase();
    EXPECT_EQ(server.lines().size(), lines.size());
}

TEST_F(PendingJobs, EmptyMissingAndUnknownLists) {
    // No list: nothing at all.
    exchange::jtmcreatedatabase();
    EXPECT_TRUE(ui.shown().empty());

    // Blank lines first, an unknown job and a blank line later: nothing sent.
    job1001();
    root.writefile(pending, "\r\n \r\n9999\r\n\r\n");
    ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
    exchange::jtmcreatedatabase();
    EXPECT_TRUE(server.lines().empty());
    EXPECT_EQ(app::reportpicks().prodlist2, (std::vector<std::string>{"", "9999", ""}));
    const std::string report = ui.messages().at(0);
    EXPECT_NE(report.find("Total Database Barlines Created = 0\r\n\r\n"), std::string::npos);
    EXPECT_EQ(report.find("Seconds per 1000"), std::string::npos);
    EXPECT_FALSE(root.exists(pending));
}

// Two stations on one data folder: one sends the list while the other
// queues changes its own sends could not make. The sender takes the list
// whole, so the other's lines start a new one; what the sender could not
// send goes back beside the other's line of the same job, and the next
// opening sends that job once. Every change is sent once, and none is
// lost.
TEST_F(PendingJobs, TwoStationsShareTheListAndLoseNothing) {
    job1001();
    root.writefile(pending, "1001\r\n1002\r\n");
    // The tracker holds its answer to the sender's first request until the
    // other station has queued its changes.
    std::mutex mutex;
    std::condition_variable changed;
    bool asked = false;
    bool queued = false;
    server.onrequest([&](const HttpTestServer::Request& r) {
        if (r.method + " " + r.path != "GET /jobs/1001") return;
        std::unique_lock<std::mutex> lock(mutex);
        asked = true;
        changed.notify_all();
        changed.wait(lock, [&] { return queued; });
    });
    // Job 1001 whole, then job 1002 refused.
    for (int i = 0; i < 10; ++i) server.reply("");
    server.reply("", 503);

    const pid_t sender = station("1111aaaa2222bbbb3333cccc4444dddd", [&] {
        ui.expectmsgboxtitled("Job Tracker Error");
        ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
        exchange::jtmcreatedatabase();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return asked; });
    }
    // The other station cannot reach the tracker: its change of job 1002
    // and a deletion go on the list.
    const pid_t other = station("5555eeee6666ffff7777000088889999", [&] {
        app::state().settings.jtmbaseurl = "http://127.0.0.1:1/";
        ui.expectmsgboxtitled("Job Tracker Not Answering");
        exchange::jtmsendjob(job("1002"));
        exchange::jtmdeletejobrelease("C", "1001", false);
    });
    EXPECT_TRUE(ended(other));
    {
        std::lock_guard<std::mutex> lock(mutex);
        queued = true;
        changed.notify_all();
    }
    EXPECT_TRUE(ended(sender));
    server.onrequest(nullptr);
    ASSERT_TRUE(root.exists(pending));
    EXPECT_EQ(listed(), (std::vector<std::string>{"1002", "1002", "DELETE\t1001\tC"}));
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(root.host("C/ZORVA97/DATA/JOBTRACKER")))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"QRNjobspending.txt"});

    // The next opening of the job master sends the rest.
    ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
    exchange::jtmcreatedatabase();
    ui.verify();
    EXPECT_FALSE(root.exists(pending));
    const auto lines = server.lines();
    for (const char* sent : {"/jobs/1001", "/jobs/1002", "/releases/1001/A", "/releases/1001/B"}) {
        SCOPED_TRACE(sent);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("POST ") + sent) +
                      std::count(lines.begin(), lines.end(), std::string("PUT ") + sent),
                  1);
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DELETE /releases/1001/C"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "POST /barlists/"), 2);
}


// Holds the service's answer to a request until the test lets it go; the
// requests arrive one at a time, and each hold is bounded.
class Gate {
public:
    void arrived() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(60), [&] { return opened_; });
    }
    bool waitarrived(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return arrived_ >= count; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        opened_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    bool opened_ = false;
};

// A station whose login failed lists its change of job 1001 while another
// station's change of the same job is on its way: that one's request
// going through takes its own line off, not the waiting one's.
TEST_F(PendingJobs, AChangeQueuedAfterAFailedLoginOutlivesAnotherStationsSend) {
    job1001();
    Gate gate;
    server.onrequest([&](const HttpTestServer::Request& r) {
        if (r.method + " " + r.path == "GET /jobs/1001") gate.arrived();
    });
    server.reply("").reply("{}");
    const pid_t sending = station("1111aaaa2222bbbb3333cccc4444dddd", [&] { exchange::jtmsendjob(job("1001")); });
    ASSERT_TRUE(gate.waitarrived(1));
    const pid_t queueing = station("5555eeee6666ffff7777000088889999", [&] {
        auto& s = app::state().settings;
        s.jtmusing = false;
        s.jtmloginfailed = true;
        exchange::Jtmchange change("1001");
    });
    EXPECT_TRUE(ended(queueing));
    EXPECT_EQ(listed(), (std::vector<std::string>{"1001", "1001"}));
    gate.open();
    EXPECT_TRUE(ended(sending));
    server.onrequest(nullptr);
    EXPECT_EQ(listed(), std::vector<std::string>{"1001"});
    EXPECT_EQ(jobsent("1001"), 1u);
    sendthelist();
    EXPECT_EQ(jobsent("1001"), 2u);
}

// A station's change the service did not take keeps a line after another
// station sent the list: nothing this station remembers of the list
// stands for a new change, and a third station's change going through
// takes only its own line off.
TEST_F(PendingJobs, EveryChangeNotTakenKeepsALineWhateverWasSentBefore) {
    job1001();
    ui.expectmsgboxtitled("Job Tracker Error");
    server.reply("", 503);
    exchange::jtmsendjob(job("1001"));
    ui.verify();
    EXPECT_EQ(listed(), std::vector<std::string>{"1001"});

    // Another station sends the list: job 1001 whole.
    for (int i = 0; i < 10; ++i) server.reply("");
    const pid_t sender = station("1111aaaa2222bbbb3333cccc4444dddd", [&] {
        ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
        exchange::jtmcreatedatabase();
    });
    EXPECT_TRUE(ended(sender));
    EXPECT_FALSE(root.exists(pending));
    EXPECT_EQ(jobsent("1001"), 1u);

    // This station's next change is not taken: it is listed.
    server.reply("", 503);
    exchange::jtmsendjob(job("1001"));
    EXPECT_EQ(listed(), std::vector<std::string>{"1001"});
    const auto mine = lines();

    // A third station's change goes through and takes its own line off.
    server.reply("").reply("{}");
    const pid_t other = station("5555eeee6666ffff7777000088889999", [&] { exchange::jtmsendjob(job("1001")); });
    EXPECT_TRUE(ended(other));
    EXPECT_EQ(lines(), mine);
    EXPECT_EQ(jobsent("1001"), 2u);
    sendthelist();
    EXPECT_EQ(jobsent("1001"), 3u);
}

// Two stations change job 1001 while the tracker is slow: each lists its
// own line. The first one's request goes through and takes its line off;
// the second is killed with its request out: its line waits, and the next
// opening sends the job once. (Each station reaches the service at an
// address of its own, so that each request can be held apart.)
TEST_F(PendingJobs, TwoStationsChangingAJobOnASlowTrackerEachKeepTheirOwnLine) {
    job1001();
    Gate first;
    server.onrequest([&](const HttpTestServer::Request& r) {
        if (r.method + " " + r.path == "GET /jobs/1001") first.arrived();
    });
    server.reply("").reply("{}");
    HttpTestServer slow;
    Gate second;
    slow.onrequest([&](const HttpTestServer::Request&) { second.arrived(); }).staysilent();
    const pid_t a = station("1111aaaa2222bbbb3333cccc4444dddd", [&] { exchange::jtmsendjob(job("1001")); });
    ASSERT_TRUE(first.waitarrived(1));
    const pid_t b = station("5555eeee6666ffff7777000088889999", [&] {
        app::state().settings.jtmbaseurl = slow.url();
        exchange::jtmsendjob(job("1001"));
    });
    // The second station's line is written before its request.
    ASSERT_TRUE(second.waitarrived(1));
    EXPECT_EQ(listed(), (std::vector<std::string>{"1001", "1001"}));
    first.open();
    EXPECT_TRUE(ended(a));
    ::kill(b, SIGKILL);
    EXPECT_TRUE(killed(b));
    second.open();
    server.onrequest(nullptr);
    EXPECT_EQ(slow.lines(), std::vector<std::string>{"GET /jobs/1001"});
    EXPECT_EQ(listed(), std::vector<std::string>{"1001"});
    EXPECT_EQ(jobsent("1001"), 1u);
    for (int i = 0; i < 10; ++i) server.reply("");
    sendthelist();
    EXPECT_EQ(jobsent("1001"), 2u);
}

// A station sending the list takes the line of a change whose request is
// still out at another station: should that request then fail, the change
// is listed again (the sender may have sent the job as it was before it);
// should it go through, it takes no other change's line off.
TEST_F(PendingJobs, AChangeWhoseLineASenderTookIsListedAgainWhenItFails) {
    job1001();
    for (const bool goesthrough : {false, true}) {
        SCOPED_TRACE(goesthrough ? "goes through" : "fails");
        Gate gate;
        server.onrequest([&](const HttpTestServer::Request& r) {
            if (r.method + " " + r.path == "GET /jobs/1002") gate.arrived();
        });
        server.reply("");
        if (goesthrough) server.reply("{}");
        else server.reply("", 503);
        const pid_t changing = station("1111aaaa2222bbbb3333cccc4444dddd", [&] {
            if (!goesthrough) ui.expectmsgboxtitled("Job Tracker Error");
            exchange::jtmsendjob(job("1002"));
        });
        ASSERT_TRUE(gate.waitarrived(1));
        EXPECT_EQ(listed(), std::vector<std::string>{"1002"});
        const auto changingline = lines();

        // Meanwhile this station sends the list (to the service's other
        // address): job 1002 goes, and the list is gone.
        HttpTestServer other;
        app::state().settings.jtmbaseurl = other.url();
        other.reply("").reply("{}");
        ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
        exchange::jtmcreatedatabase();
        ui.verify();
        EXPECT_EQ(other.lines(), (std::vector<std::string>{"GET /jobs/1002", "POST /jobs/1002"}));
        EXPECT_FALSE(root.exists(pending));
        app::state().settings.jtmbaseurl = server.url();
        // Another change of the job waits here (a login that failed).
        std::optional<exchange::Jtmchange> waiting;
        waiting.emplace("1002");
        const auto waitingline = lines();

        gate.open();
        EXPECT_TRUE(ended(changing));
        server.onrequest(nullptr);
        auto expected = waitingline;
        if (!goesthrough) expected.push_back(changingline.at(0));
        EXPECT_EQ(lines(), expected);
        std::filesystem::remove(root.host(pending));
    }
}

}  // namespace
