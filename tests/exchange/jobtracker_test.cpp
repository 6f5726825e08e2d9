// The job-tracker client against a local HTTP server: login and token,
// requests and their guards, the job and release bodies and uploads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/state/exchangestate.h"
#include "app/state/state.h"
#include "datafiles/records/records.h"
#include "exchange/jobtracker.h"
#include "platform/files/textcodec.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/waitbox.h"
#include "platform/services/http.h"
#include "support/apptest.h"
#include "support/httptestserver.h"
#include "support/temproot.h"

namespace {

using testsupport::HttpTestServer;

const char* tokentitle = "The Job Tracker Module TOKEN is NOT AVAILABLE!";
const char* question =
    "You have chosen to use the ZORVA 97 Job Tracker Module\r\n\r\n"
    "However, The Job Tracker Module TOKEN is NOT AVAILABLE!\r\n\r\n"
    "It is suggested you now quit ZORVA 97 and investigate.\r\n\r\n"
    "Quit ZORVA 97?\r\n\r\n";
const char* note =
    "NOTE: The Job Tracker Module is not used for the rest of this ZORVA 97 session.\r\n\r\n"
    "Changes to jobs and releases are kept in the list of pending jobs and sent at the next login, "
    "when the job master screen opens in a later session.\r\n\r\n";
const char* logintitle = "Job Tracker Login";
const char* notoken = "The job tracker's reply to the login holds no token.";

class JobTracker : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.jtmusing = true;
        app::state().settings.jtmbaseurl = server.url();
        app::state().settings.datadrive = "C:";
    }
    void TearDown() override {
        platform::sethttptimeouts({});
        AppTest::TearDown();
    }
    // The pending list on the data drive as the changes its lines stand
    // for ("" when there is none).
    std::string pending() const {
        const std::string path = "C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt";
        if (!root.exists(path)) return std::string();
        std::string out;
        for (const std::string& line : platform::splitlines(root.readfile(path)))
            out += exchange::jtmpendingentry(line) + "\r\n";
        return out;
    }
    void token() { app::exchangestate().jtmauthorization = "Bearer abc"; }
    // A port nothing listens on.
    static std::string deadurl() { return "http://127.0.0.1:1/"; }

    static datafiles::Jobrecord job1001() {
        datafiles::Jobrecord j;
        j.Jobnumber = "1001";
        j.Jobname = "SMITH \"B\" HALL";
        j.customer = "ACME STEEL";
        j.szish = "I";
        j.lenim = "I";
        j.contracttons = 120;
        j.totals(20, 1) = 3000;
        j.totals(20, 3) = 999;
        j.startdate = "01/15/24";
        j.highestloadnumber = 7;
        j.companyindex = 2;
        return j;
    }

    testsupport::TempRoot root;
    HttpTestServer server;
};

// Each refusal is said as what it is: the service's own words of a wrong
// password, a password refused by its status, an error status, a reply
// with no token; then the question.
TEST_F(JobTracker, LoginRepliesGiveTheTokenOrTheRefusal) {
    struct Case {
        const char* reply;
        int status;
        const char* authorization;  // nullptr: refused
        bool wrongshown;
        const char* problem;  // the words of a refusal, nullptr for none
    };
    const Case cases[] = {
        {" FaLsE ", 200, nullptr, false, "The job tracker refused the login."},
        {"wrong username or password", 200, nullptr, true, nullptr},
        {"wrong username or password", 401, nullptr, true, nullptr},
        {"{\"error\":\"bad credentials\"}", 401, nullptr, false,
         "The job tracker refused the login: the user name or password was not accepted (HTTP status 401)."},
        {"", 403, nullptr, false,
         "The job tracker refused the login: the user name or password was not accepted (HTTP status 403)."},
        {"<html>Service Unavailable</html>", 503, nullptr, false,
         "The job tracker answered the login with an error (HTTP status 503)."},
        {"{\"token\":\"abc123\"}", 500, nullptr, false,
         "The job tracker answered the login with an error (HTTP status 500)."},
        {"", 200, nullptr, false, notoken},
        {"no token here at all", 200, nullptr, false, notoken},
        {"{\"token\":\"abc1", 200, nullptr, false, notoken},
        {"{\"user\":\"ann\"}", 200, nullptr, false, notoken},
        {"{\"token\":\"\"}", 200, nullptr, false, notoken},
        {"{\"token\":42}", 200, nullptr, false, notoken},
        {"[\"token\",\"abc123\"]", 200, nullptr, false, notoken},
        // The same token however the JSON is laid out (the last one stays held).
        {"{\"token\":\"abc123\"}", 200, "Bearer abc123", false, nullptr},
        {"{\n  \"token\" : \"abc123\"\n}\n", 200, "Bearer abc123", false, nullptr},
        {"{\"user\":{\"name\":\"Ann \\\"Q\\\"\",\"token\":\"nested\"},\"expires\":3600,\"token\":\"abc123\"}", 200,
         "Bearer abc123", false, nullptr},
        {"{\"message\":\"say \\\"token\\\": \\\"x\\\"\",\"token\":\"abc\\u0031\\u00323\"}", 200, "Bearer abc123",
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        app::exchangestate() = {};
        app::state().settings.jtmusing = true;
        app::state().settings.jtmloginfailed = false;
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        s.reply(c.reply, c.status);
        if (c.wrongshown)
            ui.expectmsgbox(c.reply, c.reply, platform::vbOK);
        if (c.problem) ui.expectmsgbox(c.problem, logintitle, platform::vbOK);
        if (!c.authorization) {
            ui.expectmsgbox(question, tokentitle, platform::vbNo);
            ui.expectmsgbox(note, tokentitle, platform::vbOK);
        }
        exchange::jtmlogin();
        ui.verify();
        EXPECT_EQ(app::exchangestate().jtmauthorization, c.authorization ? c.authorization : "");
        EXPECT_EQ(app::state().settings.jtmloginfailed, !c.authorization);
        EXPECT_EQ(app::state().settings.jtmusing, c.authorization != nullptr);
        ASSERT_EQ(s.lines(), std::vector<std::string>{"POST /users/login"});
        const auto r = s.requests()[0];
        EXPECT_EQ(r.body, "{\"userName\":\"\",\"passWord\":\"\"}");
        EXPECT_EQ(r.header("content-type"), "application/json");
        EXPECT_EQ(r.header("Authorization"), "");
    }
    // A token held: no second login.
    exchange::jtmlogin();
}

TEST_F(JobTracker, TokenHeldSendsNoLoginAndRequestsCarryBothHeaders) {
    server.reply("{\"token\":\"abc123\"}").reply("{\"jobNo\":\"1001\"}");
    EXPECT_EQ(exchange::jtmgetjob(" 1001 "), "{\"jobNo\":\"1001\"}");
    EXPECT_EQ(exchange::jtmgetrelease("1001-2", ""), "");
    EXPECT_EQ(server.lines(),
              (std::vector<std::string>{"POST /users/login", "GET /jobs/1001", "GET /releases//1001-2"}));
    const auto r = server.requests()[1];
    ASSERT_GE(r.headers.size(), 2u);
    EXPECT_EQ(r.header("Authorization"), "Bearer abc123");
    EXPECT_EQ(r.header("content-type"), "application/json");
}

TEST_F(JobTracker, UnreachableServiceAtLoginShowsTheErrorThenTheQuestion) {
    app::state().settings.jtmbaseurl = deadurl();
    ui.expectmsgbox("The job tracker did not answer the login (Couldn't connect to server):\r\n" + deadurl() + "users/login",
                    logintitle, platform::vbOK);
    ui.expectmsgbox(question, tokentitle, platform::vbNo);
    ui.expectmsgbox(note, tokentitle, platform::vbOK);
    ui.expectmsgbox("Job Tracker Module: Login Token not available", platform::vbOK);
    EXPECT_EQ(exchange::jtmgetjob("1001"), "");
    EXPECT_TRUE(app::state().settings.jtmloginfailed);
    EXPECT_FALSE(app::state().settings.jtmusing);
}

TEST_F(JobTracker, YesToQuitSwitchesTheTrackerOffAndEnds) {
    app::state().settings.jtmbaseurl = deadurl();
    EXPECT_EXIT(
        {
            ui.expectmsgbox("The job tracker did not answer the login (Couldn't connect to server):\r\n" + deadurl() + "users/login",
                    logintitle, platform::vbOK);
            ui.expectmsgbox(question, tokentitle, platform::vbYes);
            exchange::jtmlogin();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(JobTracker, AUserNameAsksThePasswordOnceARun) {
    auto& lines = app::state().settings.parmslines;
    lines.resize(500);
    lines[484] = std::string(40, ' ') + "Fred \"x\"";
    ui.expectmsgboxtitled("Job Tracker Login Not Encrypted", platform::vbYes);
    ui.expectinputbox("Job tracker password for Fred \"x\":", "Job Tracker Login", "pa\\ss");
    server.reply("{\"token\":\"t\"}");
    exchange::jtmlogin();
    EXPECT_EQ(server.requests()[0].body, "{\"userName\":\"Fred \\\"x\\\"\",\"passWord\":\"pa\\\\ss\"}");
    app::exchangestate().jtmauthorization.clear();
    server.reply("{\"token\":\"t\"}");
    exchange::jtmlogin();
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(JobTracker, AnAddressThatIsNotHttpsAsksOnceARunBeforeTheLoginIsSent) {
    auto& lines = app::state().settings.parmslines;
    lines.resize(500);
    lines[484] = std::string(40, ' ') + "Fred";
    const std::string warning = "The Job Tracker address " + server.url() +
                                "users/login is not an https:// address.\r\n\r\n"
                                "The account name and password would travel over the network unencrypted, "
                                "readable by anyone on the way.\r\n\r\nSend them anyway?";
    // No: nothing is sent, not even the password asked; the tracker is off.
    ui.expectmsgbox(warning, "Job Tracker Login Not Encrypted", platform::vbNo);
    ui.expectmsgbox(question, tokentitle, platform::vbNo);
    ui.expectmsgbox(note, tokentitle, platform::vbOK);
    exchange::jtmlogin();
    ui.verify();
    EXPECT_TRUE(server.lines().empty());
    EXPECT_FALSE(app::state().settings.jtmusing);
    EXPECT_EQ(app::exchangestate().jtmauthorization, "");

    // Yes, in another run: asked once, then every login of the run goes.
    app::exchangestate() = {};
    ui.expectmsgbox(warning, "Job Tracker Login Not Encrypted", platform::vbYes);
    ui.expectinputbox("Job tracker password for Fred:", "Job Tracker Login", "secret");
    server.reply("{\"token\":\"t\"}").reply("{\"token\":\"u\"}");
    exchange::jtmlogin();
    app::exchangestate().jtmauthorization.clear();
    exchange::jtmlogin();
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"POST /users/login", "POST /users/login"}));
    EXPECT_EQ(app::exchangestate().jtmauthorization, "Bearer u");

    // An https address is never asked about (here it cannot connect).
    app::exchangestate() = {};
    app::state().settings.jtmbaseurl = "https://127.0.0.1:1/";
    ui.expectinputbox("Job tracker password for Fred:", "Job Tracker Login", "secret");
    ui.expectmsgboxtitled(logintitle, platform::vbOK);
    ui.expectmsgbox(question, tokentitle, platform::vbNo);
    ui.expectmsgbox(note, tokentitle, platform::vbOK);
    exchange::jtmlogin();
}

TEST_F(JobTracker, GuardsAndFailuresOfTheRequests) {
    token();
    // A mill certificate needs no job number; a load list does.
    exchange::jtmget(server.url() + "millcerts/H1/X", "", "");
    ui.expectmsgbox("Job number empty", platform::vbOK);
    EXPECT_EQ(exchange::jtmget(server.url() + "loadlists/1001/1001-1", " ", ""), "");
    ui.verify();
    // A blank or "#" goes encoded and cannot reach another record.
    exchange::jtmdeletejobrelease("", "1001", true);
    exchange::jtmdeletejobrelease("A #1/2", "10 01", false);
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"GET /millcerts/H1/X", "DELETE /jobs/1001",
                                                        "DELETE /releases/10%2001/A%20%231%2F2"}));
    EXPECT_EQ(server.requests()[1].body, "");
    EXPECT_EQ(server.requests()[1].header("Content-Length"), "0");

    // The service gone with a token held: no reply at all, never an empty
    // one, and the user told once for the outage.
    app::state().settings.jtmbaseurl = deadurl();
    ui.clearshown();
    ui.expectmsgboxtitled("Job Tracker Not Answering");
    EXPECT_EQ(exchange::jtmget(deadurl() + "jobs/1001", "1001", ""), std::nullopt);
    EXPECT_EQ(exchange::jtmgetjob("1001"), std::nullopt);
    EXPECT_EQ(exchange::jtmgetrelease("1001-1", "1001"), std::nullopt);
    EXPECT_EQ(exchange::jtmdeletejobrelease("1001-1", "1001", false), "");
    ui.verify();
    EXPECT_EQ(ui.messages().size(), 1u);
}

// A silent service is given up within the time-outs, and the request that
// gave up is told as unanswered, once until the service answers again.
TEST_F(JobTracker, ASilentOrClosingServiceIsNoAnswerToldOnce) {
    token();
    platform::sethttptimeouts({1000, 1000, 1000});
    server.staysilent().closewithoutreply().reply("{\"jobNo\":\"1001\"}").staysilent();
    ui.expectmsgboxtitled("Job Tracker Not Answering");
    EXPECT_EQ(exchange::jtmgetjob("1001"), std::nullopt);
    EXPECT_EQ(exchange::jtmgetjob("1001"), std::nullopt);
    ui.verify();
    EXPECT_EQ(exchange::jtmgetjob("1001"), "{\"jobNo\":\"1001\"}");
    ui.expectmsgboxtitled("Job Tracker Not Answering");
    EXPECT_EQ(exchange::jtmgetjob("1001"), std::nullopt);
    ui.verify();
    const std::string told = ui.messages().front();
    EXPECT_NE(told.find("GET " + server.url() + "jobs/1001"), std::string::npos) << told;
}

// A lookup that got no answer says nothing of the job: it is neither
// created again (POST) nor replaced (PUT).
TEST_F(JobTracker, AnUnansweredLookupSendsNoJobOrRelease) {
    token();
    platform::sethttptimeouts({1000, 1000, 1000});
    server.staysilent().closewithoutreply();
    ui.expectmsgboxtitled("Job Tracker Not Answering");
    EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
    datafiles::Releaserecord r;
    r.Releasenumber = "1001-2";
    EXPECT_EQ(exchange::jtmsendrelease(r, job1001()), "");
    ui.verify();
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"GET /jobs/1001", "GET /releases/1001/1001-2"}));
}

// A lookup answered with an error status, or a page where its reply
// belongs (a proxy in front of a restarting service), says nothing of the
// record: it is neither created nor replaced, the outage is told once, and
// the job goes on the pending list once. Only the service's "not found"
// (404, 410, an empty or null reply) creates the record.
TEST_F(JobTracker, ErrorPagesNeverCreateARecordAndAreToldOnce) {
    token();
    datafiles::Releaserecord r;
    r.Releasenumber = "1001-2";
    struct Failure {
        int status;
        const char* body;
    };
    const Failure failures[] = {
        {502, "<html><head><title>502 Bad Gateway</title></head><body><center>nginx</center></body></html>"},
        {503, "<!DOCTYPE html><html><body><h1>Service Unavailable</h1></body></html>"},
        {503, ""},
        {500, "{\"error\":\"restarting\"}"},
        {200, "<html><body>Please wait while the service starts</body></html>"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(std::to_string(f.status) + " " + f.body);
        app::exchangestate().jtmnoanswertold = false;
        std::filesystem::remove(root.host("C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt"));
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        s.reply(f.body, f.status).reply(f.body, f.status).reply(f.body, f.status);
        ui.clearshown();
        ui.expectmsgboxtitled("Job Tracker Error");
        EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
        EXPECT_EQ(exchange::jtmsendrelease(r, job1001()), "");
        EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
        ui.verify();
        EXPECT_EQ(ui.messages().size(), 1u);
        EXPECT_NE(ui.messages().front().find("GET " + s.url() + "jobs/1001"), std::string::npos);
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"GET /jobs/1001", "GET /releases/1001/1001-2", "GET /jobs/1001"}));
        // Each change not sent keeps its own line.
        EXPECT_EQ(pending(), "1001\r\n1001\r\n1001\r\n");
    }
    // The service's own "not found" creates the record; a reply that holds
    // it replaces it.
    struct Found {
        int status;
        const char* body;
        const char* method;
    };
    const Found found[] = {{404, "<html>Not Found</html>", "POST"},
                           {410, "", "POST"},
                           {200, "", "POST"},
                           {200, "null", "POST"},
                           {200, "{\"jobNo\":\"1001\"}", "PUT"}};
    for (const Found& f : found) {
        SCOPED_TRACE(std::to_string(f.status) + " " + f.body);
        std::filesystem::remove(root.host("C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt"));
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        s.reply(f.body, f.status).reply("{}");
        ui.clearshown();
        exchange::jtmsendjob(job1001());
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"GET /jobs/1001", std::string(f.method) + " /jobs/1001"}));
        EXPECT_EQ(pending(), "");
    }
    // A send refused with an error status is queued as well; a deletion
    // too, and a deletion of what the service no longer holds is done.
    HttpTestServer s;
    app::state().settings.jtmbaseurl = s.url();
    s.reply("{\"jobNo\":\"1001\"}").reply("<html>Bad Gateway</html>", 502).reply("<html>Bad Gateway</html>", 502).reply("", 404);
    ui.expectmsgboxtitled("Job Tracker Error");
    exchange::jtmsendjob(job1001());
    exchange::jtmdeletejobrelease("1001-3", "1001", false);
    exchange::jtmdeletejobrelease("", "1002", true);
    ui.verify();
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"GET /jobs/1001", "PUT /jobs/1001", "DELETE /releases/1001/1001-3",
                                                   "DELETE /jobs/1002"}));
    EXPECT_EQ(pending(), "1001\r\nDELETE\t1001\t1001-3\r\n");
}

// One request unanswered ends the round's other requests at once: a
// change waits on a silent service once, not once a request, and tells it
// once. What the round could not send is queued; the next round asks again.
TEST_F(JobTracker, OneUnansweredRequestEndsItsRound) {
    token();
    platform::sethttptimeouts({1000, 1000, 1000});
    datafiles::Releaserecord r;
    r.Releasenumber = "1001-2";
    server.staysilent();
    ui.expectmsgboxtitled("Job Tracker Not Answering");
    {
        exchange::Jtmround round;
        EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
        EXPECT_EQ(exchange::jtmsendrelease(r, job1001()), "");
        EXPECT_EQ(exchange::jtmsendbarlist(std::vector<datafiles::Barline>(2), r, job1001()), "");
        EXPECT_EQ(exchange::jtmdeletejobrelease("1001-3", "1001", false), "");
    }
    ui.verify();
    EXPECT_EQ(server.lines(), std::vector<std::string>{"GET /jobs/1001"});
    EXPECT_EQ(pending(), "1001\r\n1001\r\n1001\r\nDELETE\t1001\t1001-3\r\n");
    // A bar list whose old lines could not be deleted is not posted over
    // them (the outage already told).
    server.reply("", 503);
    exchange::jtmsendbarlist(std::vector<datafiles::Barline>(2), r, job1001());
    EXPECT_EQ(server.lines().back(), "DELETE /barlists/1001/1001-2");
    // The round over, the next one asks again.
    server.reply("{\"jobNo\":\"1001\"}").reply("{}");
    EXPECT_EQ(exchange::jtmsendjob(job1001()), "{}");
    EXPECT_EQ(server.lines().size(), 4u);
}

// A lookup reads "found" only for the record asked, in the form the service
// keeps it (the object the client sends). A reply of another shape (an
// array, a number, a text, an object of another form or of another record)
// is no answer: nothing is created or replaced on it, each change not sent
// keeps its line, and the round tells it once, whatever the service
// answers between.
TEST_F(JobTracker, RepliesOfAnotherShapeAreNoRecordAndToldOnce) {
    token();
    datafiles::Releaserecord r;
    r.Releasenumber = "1001-2";
    const char* shapes[] = {
        "[[\"1001\",\"SMITH B HALL\"],[1,[2]]]",
        "[]",
        "[{\"jobNo\":\"1001\",\"releaseNo\":\"1001-2\"}]",
        "42",
        "-1.5e3",
        "\"1001\"",
        "\"\"",
        "true",
        "false",
        "{}",
        "{\"x\":1}",
        "{\"error\":\"no such job\",\"status\":404}",
        "{\"jobNo\":1001,\"releaseNo\":\"1001-2\"}",
        "{\"jobNo\":[\"1001\"],\"releaseNo\":\"1001-2\"}",
        "{\"jobNo\":null,\"releaseNo\":null}",
        "{\"jobNo\":\"1002\",\"releaseNo\":\"1001-2\"}",
        "{\"data\":{\"jobNo\":\"1001\",\"releaseNo\":\"1001-2\"}}",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        app::exchangestate().jtmnoanswertold = false;
        std::filesystem::remove(root.host("C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt"));
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        // The bar list's deletion and post answered between the lookups.
        s.reply(shape).reply("").reply("").reply(shape);
        ui.clearshown();
        ui.expectmsgboxtitled("Job Tracker Error");
        {
            exchange::Jtmround round;
            EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
            exchange::jtmsendbarlist(std::vector<datafiles::Barline>(2), r, job1001());
            EXPECT_EQ(exchange::jtmsendrelease(r, job1001()), "");
        }
        ui.verify();
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"GET /jobs/1001", "DELETE /barlists/1001/1001-2",
                                                       "POST /barlists/", "GET /releases/1001/1001-2"}));
        EXPECT_EQ(pending(), "1001\r\n1001\r\n");
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_NE(ui.messages().front().find("GET " + s.url() + "jobs/1001"), std::string::npos);
    }

    // A job's record is no release's; each found in its own form, numbers
    // as the bodies send them, keys it does not know passed over.
    struct Case {
        bool release;
        const char* reply;
        const char* method;  // nullptr: no answer
    };
    const Case cases[] = {
        {true, "{\"jobNo\":\"1001\"}", nullptr},
        {true, "{\"jobNo\":\"1001\",\"releaseNo\":\"1001-3\"}", nullptr},
        {true, "{\"jobNo\":\"1002\",\"releaseNo\":\"1001-2\"}", nullptr},
        {false, "{\"releaseNo\":\"1001-2\"}", nullptr},
        {false, "{\"jobNo\":\"1001\"}", "PUT"},
        {false, "{\"jobName\":\"X\",\"jobNo\":\" 1001 \",\"notes\":[1,{}],\"extra\":null}", "PUT"},
        {true, "{\"jobNo\":\"1001\",\"releaseNo\":\"1001-2\",\"notes\":[\"\",\"\"]}", "PUT"},
        {true, "{\"releaseNo\":\"1001-2 \",\"jobNo\":\"1001\"}", "PUT"},
        {true, "null", "POST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        app::exchangestate().jtmnoanswertold = false;
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        s.reply(c.reply).reply("{}");
        ui.clearshown();
        if (!c.method) ui.expectmsgboxtitled("Job Tracker Error");
        if (c.release) exchange::jtmsendrelease(r, job1001());
        else exchange::jtmsendjob(job1001());
        ui.verify();
        const std::string path = c.release ? "/releases/1001/1001-2" : "/jobs/1001";
        std::vector<std::string> expected{"GET " + path};
        if (c.method) expected.push_back(c.method + (" " + path));
        EXPECT_EQ(s.lines(), expected);
    }
}

// A service that answers 404 to everything (a wrong address behind a
// proxy): each lookup reads "not found", each creation fails and is
// queued, and the outage is told once, not once a record.
TEST_F(JobTracker, AServiceAnswering404ToEverythingIsToldOnce) {
    token();
    datafiles::Releaserecord r;
    r.Releasenumber = "1001-2";
    for (int i = 0; i < 12; ++i) server.reply("<html>Not Found</html>", 404);
    ui.expectmsgboxtitled("Job Tracker Error");
    {
        exchange::Jtmround round;
        exchange::jtmsendjob(job1001());
        exchange::jtmsendrelease(r, job1001());
        exchange::jtmsendbarlist(std::vector<datafiles::Barline>(2), r, job1001());
    }
    // The next change as well.
    exchange::jtmsendjob(job1001());
    ui.verify();
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(server.lines(),
              (std::vector<std::string>{"GET /jobs/1001", "POST /jobs/1001", "GET /releases/1001/1001-2",
                                        "POST /releases/1001/1001-2", "DELETE /barlists/1001/1001-2",
                                        "POST /barlists/", "GET /jobs/1001", "POST /jobs/1001"}));
    EXPECT_EQ(pending(), "1001\r\n1001\r\n1001\r\n1001\r\n");
}

// A lookup whose reply comes at two bytes a second, or is larger than a
// reply may be, ends at its bound: the change's round sends nothing more
// (no job created or replaced over a lookup that was not read), the user
// is told once with the reason, and the job goes on the pending list once.
TEST_F(JobTracker, ASlowOrOversizedReplyEndsItsRoundToldOnce) {
    token();
    datafiles::Releaserecord r;
    r.Releasenumber = "1001-2";
    struct Case {
        const char* name;
        bool slow;
        const char* reason;
    };
    const Case cases[] = {
        {"a reply at two bytes a second", true, "no whole reply within 2 seconds"},
        {"a reply past the limit", false, "its reply is larger than 65536 bytes, more than a reply is read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the whole deadline ends a reply that keeps coming.
        platform::sethttptimeouts({1000, 5000, 5000, 2000, 32768, 65536});
        app::exchangestate().jtmnoanswertold = false;
        std::filesystem::remove(root.host("C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt"));
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        const std::string body =
            "{\"jobNo\":\"1001\",\"jobName\":\"" + std::string(c.slow ? 4000 : 65536, 'x') + "\"}";
        if (c.slow) {
            s.drip(body, 500);
        } else {
            s.reply(body);
        }
        ui.clearshown();
        ui.expectmsgboxtitled("Job Tracker Not Answering");
        {
            exchange::Jtmround round;
            EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
            EXPECT_EQ(exchange::jtmsendrelease(r, job1001()), "");
            EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
        }
        ui.verify();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_NE(ui.messages().front().find(c.reason), std::string::npos) << ui.messages().front();
        EXPECT_EQ(s.lines(), std::vector<std::string>{"GET /jobs/1001"});
        EXPECT_EQ(pending(), "1001\r\n1001\r\n1001\r\n");
        // Ended at the deadline: a few of the body's bytes, not the minutes
        // of the whole.
        if (c.slow) {
            EXPECT_LT(s.dripped(), body.size() / 100);
        }
    }
}

// A change is on the pending list before its first request goes, so that
// a kill, a crash or an end asked while the service keeps it loses
// nothing; once the service took it, it is taken off again, unless it was
// there before (a change still waiting from an earlier round).
TEST_F(JobTracker, AChangeIsQueuedAheadOfItsRequestsAndTakenOffOnceSent) {
    token();
    datafiles::Releaserecord r;
    r.Releasenumber = "1001-2";
    std::vector<std::string> listed;
    server.onrequest([&](const HttpTestServer::Request&) { listed.push_back(pending()); });
    server.reply("{\"jobNo\":\"1001\"}").reply("{}").reply("").reply("{}").reply("").reply("");
    exchange::jtmsendjob(job1001());
    exchange::jtmsendrelease(r, job1001());
    exchange::jtmdeletejobrelease("1001-3", "1001", false);
    EXPECT_EQ(listed, (std::vector<std::string>{"1001\r\n", "1001\r\n", "1001\r\n", "1001\r\n",
                                                 "DELETE\t1001\t1001-3\r\n"}));
    EXPECT_EQ(pending(), "");

    // Waiting from before: it stays, whatever this round sends.
    root.writefile("C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt", "1001\r\n");
    server.reply("{\"jobNo\":\"1001\"}").reply("{}");
    exchange::jtmsendjob(job1001());
    EXPECT_EQ(pending(), "1001\r\n");
}

// The program asked to end (a logout) while a request waits on a service
// that takes it and never answers: the request ends then, not at its
// minute, and the change stays on the pending list, as it does when the
// login that would send it is refused.
TEST_F(JobTracker, AnEndOrARefusedLoginLeavesTheChangeQueued) {
    token();
    platform::sethttptimeouts({60000, 60000, 60000, 60000});
    server.onrequest([](const HttpTestServer::Request&) { platform::setanswerdefaults(true); }).staysilent();
    EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
    platform::setanswerdefaults(false);
    EXPECT_EQ(server.lines(), std::vector<std::string>{"GET /jobs/1001"});
    EXPECT_EQ(pending(), "1001\r\n");
    // Every change not sent keeps a line of its own, whoever listed the
    // job before: a line taken off by another change's request is never
    // this one's.
    for (int i = 0; i < 2; ++i) {
        exchange::jtmsendjob(job1001());
        platform::setanswerdefaults(false);
    }
    EXPECT_EQ(pending(), "1001\r\n1001\r\n1001\r\n");
    const auto lines = platform::splitlines(root.readfile("C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt"));
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 3u);

    std::filesystem::remove(root.host("C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt"));
    app::exchangestate().jtmauthorization.clear();
    HttpTestServer refusing;
    app::state().settings.jtmbaseurl = refusing.url();
    refusing.reply("<html>Service Unavailable</html>", 503);
    ui.expectmsgbox("The job tracker answered the login with an error (HTTP status 503).", logintitle, platform::vbOK);
    ui.expectmsgbox(question, tokentitle, platform::vbNo);
    ui.expectmsgbox(note, tokentitle, platform::vbOK);
    ui.expectmsgbox("Job Tracker Module: Login Token not available", platform::vbOK);
    exchange::jtmsendjob(job1001());
    ui.verify();
    EXPECT_EQ(pending(), "1001\r\n");
}

// A pending list that cannot be written (a folder in its place) is told
// as the list's failures are, once a change: the change is sent all the
// same, and what follows for it is said.
TEST_F(JobTracker, AListThatCannotBeWrittenIsTold) {
    token();
    root.makefolder("C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt");
    server.reply("").reply("{}");
    ui.expectmsgboxtitled("Job Tracker");
    EXPECT_EQ(exchange::jtmsendjob(job1001()), "{}");
    ui.verify();
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"GET /jobs/1001", "POST /jobs/1001"}));
    ASSERT_EQ(ui.messages().size(), 1u);
    const std::string told = ui.messages().front();
    for (const char* words : {"QRNjobspending.txt", "could not be written", "the change to job 1001",
                              "should the job tracker not take it, it is not kept"})
        EXPECT_NE(told.find(words), std::string::npos) << words << " in " << told;

    // Not taken: the list is tried again, and not told twice for the change.
    ui.clearshown();
    server.reply("", 503);
    ui.expectmsgboxtitled("Job Tracker");
    ui.expectmsgboxtitled("Job Tracker Error");
    EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
    ui.verify();
    EXPECT_EQ(ui.messages().size(), 2u);
    // A deletion the same way.
    ui.clearshown();
    server.reply("");
    ui.expectmsgboxtitled("Job Tracker");
    exchange::jtmdeletejobrelease("", "1002", true);
    ui.verify();
    EXPECT_NE(ui.messages().front().find("the deletion of job 1002"), std::string::npos) << ui.messages().front();
}

// The login and the requests wait in the wait box, which says what waits;
// a wait given up there is a login that failed (told so, then the
// question and the note) or a request not answered (told once), and the
// change stays on the pending list.
TEST_F(JobTracker, AWaitGivenUpIsALoginFailedOrARequestNotAnswered) {
    std::vector<std::string> waited;
    platform::setwaitbox([&](const std::string& prompt, const std::string& title, const std::function<bool()>&) {
        waited.push_back(title + ": " + prompt);
        // Given up once the service holds the request.
        for (int i = 0; i < 6000 && server.lines().size() < waited.size(); ++i) ::usleep(10000);
        return false;
    });
    struct Restore {
        ~Restore() { platform::setwaitbox({}); }
    } restore;
    server.staysilent().staysilent();
    ui.expectmsgbox("The job tracker did not answer the login (the wait was given up):\r\n" + server.url() +
                        "users/login",
                    logintitle, platform::vbOK);
    ui.expectmsgbox(question, tokentitle, platform::vbNo);
    ui.expectmsgbox(note, tokentitle, platform::vbOK);
    ui.expectmsgbox("Job Tracker Module: Login Token not available", platform::vbOK);
    EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
    ui.verify();
    ASSERT_EQ(waited.size(), 1u);
    EXPECT_EQ(waited[0].rfind("Job Tracker Login - Waiting: Waiting for the job tracker to answer the login:\r\n" +
                                  server.url() + "users/login",
                              0),
              0u)
        << waited[0];
    EXPECT_EQ(pending(), "1001\r\n");

    // A token held: the request's wait given up ends its round, told once.
    app::state().settings.jtmusing = true;
    token();
    datafiles::Releaserecord r;
    r.Releasenumber = "1001-2";
    ui.expectmsgboxtitled("Job Tracker Not Answering");
    {
        exchange::Jtmround round;
        EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
        EXPECT_EQ(exchange::jtmsendrelease(r, job1001()), "");
    }
    ui.verify();
    ASSERT_EQ(waited.size(), 2u);
    EXPECT_EQ(waited[1].rfind("Job Tracker - Waiting: Waiting for the job tracker to answer:\r\nGET " + server.url() +
                                  "jobs/1001",
                              0),
              0u)
        << waited[1];
    EXPECT_NE(ui.messages().back().find("(the wait was given up)"), std::string::npos) << ui.messages().back();
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"POST /users/login", "GET /jobs/1001"}));
    EXPECT_EQ(pending(), "1001\r\n1001\r\n1001\r\n");
}

TEST_F(JobTracker, JobBodyKeepsItsTextAndEscapesWhatWouldBreakIt) {
    const std::string body = exchange::jobjson(job1001());
    const std::string head =
              "{\"jobNo\":\"1001\",\"jobName\":\"SMITH B HALL\",\"contractor\":\"ACME STEEL\",\"sz\":\"I\","
              "\"ln\":\"I\",\"ctons\":\"120\",\"shpd\":\"2\",\"unsh\":\"1\",\"startDate\":\"01/15/24\",";
    EXPECT_EQ(body.substr(0, head.size()), head);
    const std::string tail = "\"loadNo\":\"7\",\"co\":\"2\",\"jobColor\":\"\",\"muSwitch\":\"\",\"mtr\":\"\","
                             "\"scrap\":\"\",\"qtr\":\"\",\"estCompar\":\"\"}";
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);

    auto j = job1001();
    j.Jobname = "A\\B";
    j.customer = "X\tY\x01";
    const std::string escaped = exchange::jobjson(j);
    EXPECT_NE(escaped.find("\"jobName\":\"A\\\\B\""), std::string::npos);
    EXPECT_NE(escaped.find("\"contractor\":\"X\\tY\\u0001\""), std::string::npos);

    // Overflowing totals leave that element out; nothing shipped is "".
    j.totals(20, 1) = INT32_MAX;
    j.totals(20, 2) = 1;
    j.totals(20, 3) = 0;
    const std::string over = exchange::jobjson(j);
    EXPECT_EQ(over.find("\"shpd\""), std::string::npos);
    EXPECT_NE(over.find("\"unsh\":\"\""), std::string::npos);
}

// Field values that break a body built by hand, in every kind of body and
// the login, read back by a JSON parser: each value comes back as its
// clean text (double quotes removed, trimmed) in UTF-8; the login's as
// typed.
TEST_F(JobTracker, HostileValuesComeBackWholeFromEveryBody) {
    using nlohmann::json;
    struct Case {
        std::string value;  // Windows-1252, as the files keep it
        std::string clean;  // what the service reads, UTF-8
    };
    const std::vector<Case> cases = {
        {"A \"B\" C", "A B C"},
        {"\"}],\"x\":\"", "}],x:"},
        {"C:\\TOP\\", "C:\\TOP\\"},
        {"\\", "\\"},
        {"X\tY\nZ\r", "X\tY\nZ\r"},
        {std::string("A\x01\x1f\x7f", 4), std::string("A\x01\x1f\x7f", 4)},
        {"12\xBD \xB0 \x80\xE9", "12\u00BD \u00B0 \u20AC\u00E9"},
        {"\x93Q\x94 \x85", "\u201CQ\u201D \u2026"},
        {"  pad  ", "pad"},
    };
    // A body is the program's Windows-1252 text, sent as UTF-8.
    const auto parse = [](const std::string& body) { return json::parse(platform::utf8from1252(body)); };
    auto& lines = app::state().settings.parmslines;
    lines.resize(500);
    app::exchangestate().jtmplainaddressasked = true;
    app::exchangestate().jtmplainaddressallowed = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clean);
        auto j = job1001();
        j.Jobname = c.value;
        EXPECT_EQ(parse(exchange::jobjson(j)).at("jobName"), c.clean);

        datafiles::Releaserecord r;
        r.Releasenumber = "1001-2";
        r.notes[3] = c.value;
        const json release = parse(exchange::releasejson(r, c.value));
        EXPECT_EQ(release.at("notes").at(2), c.clean);
        EXPECT_EQ(release.at("jobNo"), c.clean);

        datafiles::Barline line;
        line.comment = c.value;
        EXPECT_EQ(parse(exchange::barlinejson(line)).at("comment"), c.clean);

        const json tags = parse(exchange::tagsjson({"", "101,2", "102"}, "", ""));
        ASSERT_EQ(tags.size(), 2u);
        const json load = parse(exchange::loadlistjson(c.value, "1001", "taglists/x", c.value));
        EXPECT_EQ(load.at("releaseNo"), c.clean);
        EXPECT_EQ(load.at("documentData"), c.clean);

        // The login's account and password go as typed.
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        app::exchangestate().jtmauthorization.clear();
        app::exchangestate().jtmpasswordasked = true;
        app::exchangestate().jtmpassword = c.value;
        lines[484] = std::string(40, ' ') + "Fred";
        s.reply("{\"token\":\"t\"}");
        exchange::jtmlogin();
        ASSERT_EQ(s.requests().size(), 1u);
        const json login = json::parse(s.requests()[0].body);
        EXPECT_EQ(login.at("userName"), "Fred");
        EXPECT_EQ(login.at("passWord"), platform::utf8from1252(c.value));
    }
}

TEST_F(JobTracker, TonsAsTheServiceKeepsThem) {
    struct Case {
        int32_t pounds;
        bool estimating;
        const char* text;
    };
    const Case cases[] = {{0, false, ""}, {1, false, "1"}, {999, false, "1"}, {2999, false, "1"},
                          {3000, false, "2"}, {900, true, ".5"}, {-3000, false, "-2"},
                          {2000000000, true, "1000000"}};
    for (const Case& c : cases) {
        app::state().core.modeestimating = c.estimating;
        auto j = job1001();
        j.totals(20, 1) = c.pounds;
        j.totals(20, 3) = 0;
        EXPECT_NE(exchange::jobjson(j).find(std::string("\"shpd\":\"") + c.text + "\""), std::string::npos)
            << c.pounds;
    }
}

TEST_F(JobTracker, ReleaseBodyHasThirtyKeysInOrder) {
    datafiles::Releaserecord r;
    r.Releasenumber = "1001-2";
    r.notes[1] = "AM \"ONLY\"";
    r.totals(20, 1) = 8000;
    r.datetodeliver = "03/15/24";
    const std::string body = exchange::releasejson(r, "1001");
    const char* keys[] = {"materialUsage", "mat", "grd", "ordDate", "tagDate", "tons", "shpd", "unsh",
                          "dwgno", "revision", "orderNo", "fabLocation", "fabInformation", "by", "notes",
                          "shipperNo", "relColor", "loadNo", "epoxyTotalLbs", "totals201", "totals202",
                          "totals203", "totals204", "lightBentTotalLbs", "jobNo", "releaseNo",
                          "deliveryDate", "fabDate", "relsymbol", "relBidItem"};
    std::size_t at = 0;
    for (const char* k : keys) {
        const std::size_t p = body.find(std::string("\"") + k + "\":", at);
        ASSERT_NE(p, std::string::npos) << k;
        at = p;
    }
    EXPECT_NE(body.find("\"notes\":[\"AM ONLY\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"],"), std::string::npos);
    EXPECT_NE(body.find("\"totals201\":\"8000\",\"totals202\":\"0\""), std::string::npos);
    EXPECT_NE(body.find("\"jobNo\":\"1001\",\"releaseNo\":\"1001-2\",\"deliveryDate\":\"03/15/24\""),
              std::string::npos);
    EXPECT_EQ(body.back(), '}');
    EXPECT_EQ(body.substr(body.size() - 16), "\"relBidItem\":\"\"}");
}

TEST_F(JobTracker, UploadsPostNewRecordsAndPutKnownOnes) {
    token();
    server.reply("")
        .reply("ok")
        .reply("{\"jobNo\":\"1001\",\"jobName\":\"SMITH B HALL\"}")
        .reply("")
        .reply("{\n \"releaseNo\" : \"1001-2\", \"jobNo\": \" 1001 \"\n}")
        .reply("");
    EXPECT_EQ(exchange::jtmsendjob(job1001()), "ok");
    exchange::jtmsendjob(job1001());
    datafiles::Releaserecord r;
    r.Releasenumber = "1001-2";
    exchange::jtmsendrelease(r, job1001());
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"GET /jobs/1001", "POST /jobs/1001", "GET /jobs/1001",
                                                        "PUT /jobs/1001", "GET /releases/1001/1001-2",
                                                        "PUT /releases/1001/1001-2"}));
    // A reply that is not JSON or is cut short tells nothing: the record is
    // neither created nor replaced, and the user is told (once).
    ui.expectmsgboxtitled("Job Tracker Error");
    for (const char* reply : {"error text", "<html>500</html>", "{\"jobNo\":\"10"}) {
        SCOPED_TRACE(reply);
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        s.reply(reply).reply("");
        exchange::jtmsendjob(job1001());
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"GET /jobs/1001"}));
    }
    ui.verify();
    // Null is the service's word that it has no such job.
    {
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        s.reply("null").reply("");
        exchange::jtmsendjob(job1001());
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"GET /jobs/1001", "POST /jobs/1001"}));
    }
    app::state().settings.jtmbaseurl = server.url();
    const auto post = server.requests()[1];
    EXPECT_EQ(post.body, exchange::jobjson(job1001()));
    ASSERT_GE(post.headers.size(), 2u);
    std::vector<std::string> names;
    for (const auto& h : post.headers)
        if (h.first == "Authorization" || h.first == "content-type") names.push_back(h.first);
    EXPECT_EQ(names, (std::vector<std::string>{"Authorization", "content-type"}));

    // A dead service: told, nothing to return.
    app::state().settings.jtmbaseurl = deadurl();
    ui.expectmsgboxtitled("Job Tracker Not Answering");
    EXPECT_EQ(exchange::jtmsendjob(job1001()), "");
    ui.verify();
}

TEST_F(JobTracker, BlankNumbersStopTheUploadAfterTheLogin) {
    server.reply("{\"token\":\"t\"}");
    auto j = job1001();
    j.Jobnumber = "  ";
    ui.expectmsgbox("Job number empty", platform::vbOK);
    EXPECT_EQ(exchange::jtmsendjob(j), "");
    EXPECT_EQ(server.lines(), std::vector<std::string>{"POST /users/login"});

    // No token, no job and no release: the three messages in order.
    app::exchangestate().jtmauthorization.clear();
    app::state().settings.jtmbaseurl = deadurl();
    ui.expectmsgbox("The job tracker did not answer the login (Couldn't connect to server):\r\n" + deadurl() + "users/login",
                    logintitle, platform::vbOK);
    ui.expectmsgbox(question, tokentitle, platform::vbNo);
    ui.expectmsgbox(note, tokentitle, platform::vbOK);
    ui.expectmsgbox("Job Tracker Module: Login Token not available", platform::vbOK);
    ui.expectmsgbox("Job number empty", platform::vbOK);
    ui.expectmsgbox("Release number empty", platform::vbOK);
    exchange::jtmsendrelease(datafiles::Releaserecord{}, j);
}

}  // namespace

namespace {

class JobTrackerDocuments : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.jtmusing = true;
        app::state().settings.datadrive = "C:";
    }
    testsupport::TempRoot root;
};

TEST_F(JobTrackerDocuments, Base64OfTheStandardAlphabet) {
    EXPECT_EQ(exchange::bytestobase64(""), "");
    EXPECT_EQ(exchange::bytestobase64("A"), "QQ==");
    EXPECT_EQ(exchange::bytestobase64("AB"), "QUI=");
    EXPECT_EQ(exchange::bytestobase64("ABC"), "QUJD");
    EXPECT_EQ(exchange::bytestobase64(std::string("\xff\xfe\x00?", 4)), "//4APw==");
}

TEST_F(JobTrackerDocuments, TagObjectsHaveAllTwentyThreeKeys) {
    const std::string tag = exchange::tagjson("101,2,5,10-06,A1,T1,'42,60,\"x\\y");
    EXPECT_TRUE(tag.starts_with("{\"TAGNO\":\"101\",\"QTY\":\"2\",\"SIZE\":\"5\",\"LENGTH\":\"10-06\",\"MARK"));
    EXPECT_NE(tag.find("\"LBS\":\"42\",\"GRADE\":\"60\",\"DIMA\":\"x\\\\y\",\"DIMB\":\"\""), std::string::npos);
    EXPECT_TRUE(tag.ends_with(",\"LTHVY\":\"\",\"LABOR\":\"\"}"));
    EXPECT_EQ(exchange::tagsjson({"", "1", "2"}, "", ""),
              "[" + exchange::tagjson("1") + "," + exchange::tagjson("2") + "]");
    EXPECT_EQ(exchange::tagsjson({""}, "", ""), "");
    app::state().core.cadedition = true;
    EXPECT_EQ(exchange::tagsjson({"", "1"}, "", ""), "");
    app::state().settings.jtmusing = false;
    EXPECT_EQ(exchange::tagjson("1"), "");
}

TEST_F(JobTrackerDocuments, DocumentBodiesAndTheLoadListsTags) {
    EXPECT_EQ(exchange::loadlistjson("1001-1", "1001", "taglists/1001/1001-1", "QQ=="),
              "{\"jobNo\":\"1001\",\"releaseNo\":\"1001-1\",\"documentData\":\"QQ==\"}");
    // A load list without its tag-number list gets no body.
    EXPECT_EQ(exchange::loadlistjson("1001-1", "1001", "loadlists/1001/1001-1", "QQ=="), "");
    root.writefile("C/ZORVA97/DATA/JOBTRACKER/PDFLOADLISTS/TAGNUMBERSLISTPERRELEASE/1001-1.txt",
                   "101,2\r\n102,3\r\n");
    EXPECT_EQ(exchange::loadlistjson("1001-1.dat", "1001", "loadlists/1001/1001-1", ""),
              "{\"jobNo\":\"1001\",\"releaseNo\":\"1001-1.dat\",\"loadlines\":[" + exchange::tagjson("101,2") + "," +
                  exchange::tagjson("102,3") + "],\"documentData\":\"\"}");
    root.writefile("C/ZORVA97/DATA/JOBTRACKER/PDFLOADLISTS/TAGNUMBERSLISTPERRELEASE/1001-1.txt", "\r\n101\r\n");
    EXPECT_EQ(exchange::loadlistjson("1001-1", "1001", "LOADLISTS/x", "Z"),
              "{\"jobNo\":\"1001\",\"releaseNo\":\"1001-1\",\"documentData\":\"Z\"}");
}

}  // namespace
