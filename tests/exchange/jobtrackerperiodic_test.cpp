// The tracker's upkeep against a local HTTP server: the pending document
// folders (archive, upload, removal, run PDFs, mill certificates), the
// delivery-date check and its stamp, the zone offset, and the periodic
// step's gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/state/exchangestate.h"
#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/records.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/runidfile.h"
#include "exchange/jobtracker.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/frmrelmaster.h"
#include "platform/files/filesystem.h"
#include "platform/services/http.h"
#include "platform/files/zone.h"
#include "support/apptest.h"
#include "support/httptestserver.h"
#include "support/temproot.h"

namespace {

using testsupport::HttpTestServer;

// Host-side form of the data folder: the drive C: is the plain folder C under the temporary root,
// so C:\ZORVA97\DATA\JOBTRACKER in the code's messages is this path here. The trailing slash lets
// tests append a name directly.
const std::string tracker = "C/ZORVA97/DATA/JOBTRACKER/";

// Shared base of the upload and delivery-date tests. The members root and server exist before
// SetUp runs, so the settings can be pointed at the server's own address. GoogleTest builds a new
// fixture for each test, so files and recorded requests do not carry over.
class JobTrackerUpkeep : public testsupport::AppTest {
protected:
    // The base SetUp has to run first, as the settings are laid over the state it prepares. Only
    // REL and BARLISTS are made here; the tracker's own folders are left out so that a test can
    // see which ones the upkeep creates.
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state().settings;
        s.datadrive = "C:";
        s.jtmbaseurl = server.url();
        app::state().core.cadedition = false;
        app::exchangestate().jtmauthorization = "Bearer abc";
        app::state().settings.jtmusing = true;
        for (const char* folder : {"REL", "BARLISTS"}) root.makefolder(std::string("C/ZORVA97/DATA/") + folder);
    }
    // Timeouts and zone are set through free functions and not through the fixture, so they are
    // put back here; a zone set by one test would otherwise shift the offsets in the next one's
    // requests.
    void TearDown() override {
        platform::sethttptimeouts({});
        platform::setlocalzone(std::nullopt);
        AppTest::TearDown();
    }

    // Bar lists of job 1001 (written with the tracker off, so nothing is sent).
    void barlists(const std::vector<std::string>& releases, const std::string& job = "1001",
                  const std::string& extension = ".DAT") {
        auto& s = app::state().settings;
        s.jtmusing = false;
        datafiles::Jobrecord j;
        j.Jobnumber = job;
        // The data starts at index 1 and element 0 keeps its defaults, so two elements make a list
        // of one bar line.
        std::vector<datafiles::Barline> lines(2);
        lines[1].line = 1;
        for (const auto& name : releases) {
            datafiles::Releaserecord r;
            r.Releasenumber = name;
            datafiles::writebarlist(datafiles::barlistpath(name + extension), lines, true, j, r);
        }
        // Switched on whatever it was before, so a test that wants the tracker off must set that
        // after calling this helper.
        s.jtmusing = true;
    }
    // The run-id record naming the releases.
    void runid(const std::string& id, const std::vector<std::string>& releases) {
        // Release names sit in 12-byte slots padded with blanks, the first at byte 62: slot 0
        // starts at 62, slot 1 at 74, slot 2 at 86. The rest of the record stays zero bytes. An
        // empty name writes twelve blanks, which differs from a slot never filled, and a name over
        // 12 characters is cut.
        std::string bytes(datafiles::Trackerpdfrecord::size, '\0');
        for (std::size_t i = 0; i < releases.size(); ++i) {
            std::string name = releases[i];
            name.resize(12, ' ');
            bytes.replace(62 + 12 * i, 12, name);
        }
        root.writefile("C/zorva97/data/osrunid/" + id + ".INP", bytes);
    }
    // Subfolders are listed as well as files. With the error code passed in, a missing folder
    // gives an empty list instead of an exception, so an empty result does not prove that the
    // folder exists. Sorting is needed because directory order is unspecified.
    std::vector<std::string> names(const std::string& folder) const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(root.host(tracker + folder), ec))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Loopback port 1, where a connection is refused as long as nothing listens there, so the
    // unreachable case needs no outside network.
    static std::string deadurl() { return "http://127.0.0.1:1/"; }

    testsupport::TempRoot root;
    HttpTestServer server;
};

TEST_F(JobTrackerUpkeep, PendingDocumentsAreArchivedUploadedAndRemoved) {
    barlists({"1001-1"});
    // The lower-case extension is deliberate: the file must be found all the same, and its archive
    // copy is expected as 1001-1.PDF.
    root.writefile(tracker + "PDFTAGS/1001-1.pdf", "ABC");
    root.writefile(tracker + "PDFLOADLISTS/1001-1.PDF", "A");
    // A load list's tag numbers lie in a subfolder under the same release name. They belong to the
    // PDF: both move to the archive when the upload succeeds, and both stay when it fails.
    root.writefile(tracker + "PDFLOADLISTS/TAGNUMBERSLISTPERRELEASE/1001-1.txt", "101,2\r\n");
    root.writefile(tracker + "PDFMILLCERTS/--NOFIRST.PDF", "M");
    root.writefile(tracker + "PDFMILLCERTS/H1--X9.pdf", "MC");
    root.writefile(tracker + "PDFMILLCERTS/NODASHES.PDF", "M");
    // Tag list unknown (POST), load list known (PUT), mill certificate unknown.
    server.reply("").reply("ok").reply("{\"jobNo\":\"1001\",\"releaseNo\":\"1001-1\"}").reply("ok").reply("").reply("ok");
    exchange::jtmuploadpdffolders();
    // Folders go in the order tag lists, load lists, mill certificates. Each document is looked up
    // first, and the answer picks the verb: an empty reply leads to POST, a reply naming the same
    // job and release leads to PUT. The scripted replies must follow this order, two to a
    // document.
    EXPECT_EQ(server.lines(),
              (std::vector<std::string>{"GET /taglists/1001/1001-1", "POST /taglists/1001/1001-1",
                                        "GET /loadlists/1001/1001-1", "PUT /loadlists/1001/1001-1?tracking=false",
                                        "GET /millcerts/H1/X9", "POST /millcerts/H1/X9"}));
    const auto r = server.requests();
    // The PDF's bytes travel as base64: the three bytes ABC become QUJD, with no padding.
    EXPECT_EQ(r[1].body, "{\"jobNo\":\"1001\",\"releaseNo\":\"1001-1\",\"documentData\":\"QUJD\"}");
    EXPECT_EQ(r[1].header("Authorization"), "Bearer abc");
    EXPECT_NE(r[3].body.find("\"loadlines\":["), std::string::npos);
    // A mill certificate has no job or release, so both fields are empty and its identity is in
    // the path: H1--X9 is split at the dashes into H1/X9. The two bytes MC encode to TUM=, with
    // one padding sign.
    EXPECT_EQ(r[5].body, "{\"jobNo\":\"\",\"releaseNo\":\"\",\"documentData\":\"TUM=\"}");

    EXPECT_EQ(names("PDFTAGS"), std::vector<std::string>{});
    EXPECT_EQ(names("PDFTAGSARCHIVE"), std::vector<std::string>{"1001-1.PDF"});
    EXPECT_EQ(root.readfile(tracker + "PDFTAGSARCHIVE/1001-1.PDF"), "ABC");
    // What is left is the subfolder itself, since the listing includes directories.
    EXPECT_EQ(names("PDFLOADLISTS"), std::vector<std::string>{"TAGNUMBERSLISTPERRELEASE"});
    EXPECT_EQ(names("PDFLOADLISTS/TAGNUMBERSLISTPERRELEASE"), std::vector<std::string>{});
    EXPECT_EQ(names("PDFLOADLISTSARCHIVE"), (std::vector<std::string>{"1001-1.PDF", "1001-1.TXT"}));
    EXPECT_EQ(root.readfile(tracker + "PDFLOADLISTSARCHIVE/1001-1.TXT"), "101,2\r\n");
    // Names without a usable "--" stay; the one after them went all the same.
    EXPECT_EQ(names("PDFMILLCERTS"), (std::vector<std::string>{"--NOFIRST.PDF", "NODASHES.PDF"}));
    EXPECT_EQ(names("PDFMILLCERTSARCHIVE"), std::vector<std::string>{"H1--X9.PDF"});
    EXPECT_TRUE(ui.messages().empty());
}

// The bar list this program keeps for a release (.DET) names the job of
// the release's tag and load-list PDFs as the bar-list program's .DAT
// does; where both are kept, the .DAT's job is sent.
TEST_F(JobTrackerUpkeep, DocumentsOfDetailedReleasesAreSentWithTheirJob) {
    // Release 1003-1 gets a .DET naming job 1001 here and then a .DAT naming job 1003. The two
    // disagree on purpose, so a request for /taglists/1003/1003-1 can only come from the .DAT,
    // while 1001-2 has nothing but its .DET to go by.
    barlists({"1001-2", "1003-1"}, "1001", ".DET");
    barlists({"1003-1"}, "1003", ".DAT");
    root.writefile(tracker + "PDFTAGS/1001-2.PDF", "ABC");
    root.writefile(tracker + "PDFTAGS/1003-1.PDF", "ABC");
    root.writefile(tracker + "PDFLOADLISTS/1001-2.PDF", "A");
    server.reply("").reply("ok").reply("").reply("ok").reply("").reply("ok");
    exchange::jtmuploadpdffolders();
    EXPECT_EQ(server.lines(),
              (std::vector<std::string>{"GET /taglists/1001/1001-2", "POST /taglists/1001/1001-2",
                                        "GET /taglists/1003/1003-1", "POST /taglists/1003/1003-1",
                                        "GET /loadlists/1001/1001-2", "POST /loadlists/1001/1001-2"}));
    const auto r = server.requests();
    // Stops the test before r[1] is indexed if fewer requests arrived.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[1].body, "{\"jobNo\":\"1001\",\"releaseNo\":\"1001-2\",\"documentData\":\"QUJD\"}");
    EXPECT_EQ(names("PDFTAGS"), std::vector<std::string>{});
    EXPECT_EQ(names("PDFTAGSARCHIVE"), (std::vector<std::string>{"1001-2.PDF", "1003-1.PDF"}));
    EXPECT_EQ(names("PDFLOADLISTSARCHIVE"), std::vector<std::string>{"1001-2.PDF"});
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(JobTrackerUpkeep, EmptyFoldersSendNothingAndMakeOnlyThePendingFolders) {
    exchange::jtmuploadpdffolders();
    EXPECT_TRUE(server.lines().empty());
    // The empty name lists the tracker folder itself. No archive folder is there yet, because
    // nothing had to be archived.
    EXPECT_EQ(names(""), (std::vector<std::string>{"PDFLOADLISTS", "PDFMILLCERTS", "PDFTAGS"}));

    // The tracker off: not even the folders.
    std::filesystem::remove_all(root.host(tracker));
    app::state().settings.jtmusing = false;
    exchange::jtmuploadpdffolders();
    EXPECT_FALSE(root.exists(tracker));
}

TEST_F(JobTrackerUpkeep, ARunPdfBecomesOneTagListPerRelease) {
    barlists({"1001-1", "1001-2", "1001-3"});
    // The id ties the record 7.INP to RID7.PDF. The slots hold a blank in second place and 1001-3
    // twice: the blank must be skipped without ending the list, and the repeated release must be
    // sent once, so five slots give three uploads.
    runid("7", {"1001-1", "", "1001-2", "1001-3", "1001-3"});
    root.writefile(tracker + "PDFTAGS/RID7.PDF", "RUN");
    // A run whose record is missing makes no copies; it is kept in the archive.
    root.writefile(tracker + "PDFTAGS/RID8.PDF", "LOST");
    exchange::jtmuploadpdffolders();
    EXPECT_EQ(server.lines(),
              (std::vector<std::string>{"GET /taglists/1001/1001-1", "POST /taglists/1001/1001-1",
                                        "GET /taglists/1001/1001-2", "POST /taglists/1001/1001-2",
                                        "GET /taglists/1001/1001-3", "POST /taglists/1001/1001-3"}));
    // Each release gets the whole run PDF as its document; UlVO is base64 for RUN.
    EXPECT_TRUE(server.requests()[1].body.ends_with("\"documentData\":\"UlVO\"}"));
    EXPECT_EQ(names("PDFTAGS"), std::vector<std::string>{});
    // RID7.PDF is in neither folder afterwards, as its per-release copies take its place. RID8.PDF
    // made no copies, so it is archived under its own name and no request mentions it.
    EXPECT_EQ(names("PDFTAGSARCHIVE"), (std::vector<std::string>{"1001-1.PDF", "1001-2.PDF", "1001-3.PDF", "RID8.PDF"}));
}

TEST_F(JobTrackerUpkeep, ARunFileNamingNoPlainFileCopiesOnlyItsSoundReleases) {
    barlists({"1001-1"});
    // From the PDFTAGS folder the first name climbs two levels: PDFTAGS to JOBTRACKER to DATA,
    // which would put the copy at DATA/Y.PDF. The sound name comes second, to show that a refused
    // slot does not end the run.
    runid("9", {"..\\..\\Y", "1001-1"});
    root.writefile(tracker + "PDFTAGS/RID9.PDF", "RUN");
    exchange::jtmuploadpdffolders();
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/Y.PDF"));
    // One level up as well, in case the name were resolved from another starting folder.
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/JOBTRACKER/Y.PDF"));
    EXPECT_EQ(names("PDFTAGSARCHIVE"), (std::vector<std::string>{"1001-1.PDF"}));
    // The refused name is logged as it stood in the record, so the run file at fault can be found.
    EXPECT_NE(root.readfile(tracker + "JTMLOG.TXT").find("..\\..\\Y"), std::string::npos);
}

TEST_F(JobTrackerUpkeep, WhatCannotGoNowWaitsAndWhatNeverCanIsArchived) {
    // No bar list: the upload is refused with its four lines, archived, removed.
    root.writefile(tracker + "PDFTAGS/2002-1.PDF", "X");
    // The release comes from the file name but the job comes from the bar list. Without one the
    // job is empty, which shows as the double slash in taglists//2002-1.
    ui.expectmsgbox(
        "Job number and/or Release number empty\r\n\r\n"
        "Filename = C:\\ZORVA97\\DATA\\JOBTRACKER\\PDFTAGS\\2002-1.PDF\r\n"
        "urlpath$ = taglists//2002-1\r\njobno$ = \r\nrelno$ = 2002-1",
        platform::vbOK);
    exchange::jtmuploadpdffolders();
    ui.verify();
    // Forgets the messages shown so far, so that the later checks for silence or for a new message
    // start from nothing.
    ui.clearshown();
    EXPECT_TRUE(server.lines().empty());
    EXPECT_EQ(names("PDFTAGS"), std::vector<std::string>{});
    EXPECT_EQ(names("PDFTAGSARCHIVE"), std::vector<std::string>{"2002-1.PDF"});

    // The service unreachable: told, archived, but kept for the next scan,
    // tag list too.
    barlists({"1001-1"});
    root.writefile(tracker + "PDFLOADLISTS/1001-1.PDF", "A");
    root.writefile(tracker + "PDFLOADLISTS/TAGNUMBERSLISTPERRELEASE/1001-1.txt", "101\r\n");
    // The archive copy is made before the upload is tried. That is why this failure leaves the PDF
    // in both places: the copy in the archive, the original still waiting for the next scan.
    app::state().settings.jtmbaseurl = deadurl();
    ui.expectmsgboxtitled("Job Tracker Not Answering");
    exchange::jtmuploadpdffolders();
    ui.verify();
    ui.clearshown();
    EXPECT_TRUE(root.exists(tracker + "PDFLOADLISTS/1001-1.PDF"));
    EXPECT_TRUE(root.exists(tracker + "PDFLOADLISTS/TAGNUMBERSLISTPERRELEASE/1001-1.txt"));
    EXPECT_TRUE(root.exists(tracker + "PDFLOADLISTSARCHIVE/1001-1.PDF"));

    // No archive copy possible: nothing sent, the PDF stays.
    app::state().settings.jtmbaseurl = server.url();
    // A plain file takes the archive folder's name, so the folder cannot be made and the copy must
    // fail. The upload depends on that copy, so no request may go out even though the server
    // answers again.
    std::filesystem::remove_all(root.host(tracker + "PDFLOADLISTSARCHIVE"));
    root.writefile(tracker + "PDFLOADLISTSARCHIVE", "a file in the way");
    exchange::jtmuploadpdffolders();
    EXPECT_TRUE(server.lines().empty());
    EXPECT_TRUE(root.exists(tracker + "PDFLOADLISTS/1001-1.PDF"));
    EXPECT_TRUE(ui.messages().empty());

    // A lookup answered with something other than the document (an array,
    // a number, another release's): nothing sent, the PDF stays, told.
    std::filesystem::remove(root.host(tracker + "PDFLOADLISTSARCHIVE"));
    // The third reply is the near miss: a well-formed document of the right job, but for release
    // 1001-2 where 1001-1 was asked for. Taking it as a match would send a PUT on the strength of
    // another release's record.
    for (const char* reply : {"[[\"1001\",\"1001-1\"]]", "7", "{\"jobNo\":\"1001\",\"releaseNo\":\"1001-2\"}"}) {
        SCOPED_TRACE(reply);
        // Cleared in each round because each round expects its own message, and this flag records
        // that the user has already been told.
        app::exchangestate().jtmnoanswertold = false;
        ui.clearshown();
        // A new server for each reply keeps the recorded requests of the rounds apart, so the list
        // compared below holds this round's lookup alone.
        testsupport::HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        s.reply(reply);
        ui.expectmsgboxtitled("Job Tracker Error");
        exchange::jtmuploadpdffolders();
        ui.verify();
        // The lookup is the last request: an answer that cannot be understood is followed by
        // neither POST nor PUT.
        EXPECT_EQ(s.lines(), std::vector<std::string>{"GET /loadlists/1001/1001-1"});
        EXPECT_TRUE(root.exists(tracker + "PDFLOADLISTS/1001-1.PDF"));
    }
}

// Adds a release file for job 1001 and a fixed time zone to the upload fixture, so that the
// delivery-date check has dates to change and sends a predictable offset.
class JobTrackerDates : public JobTrackerUpkeep {
protected:
    // Releases occupy elements 1 to 3 and element 0 holds no release. Each starts at 01/01/24, so
    // any other date afterwards was written by the check. The zone has a bias of 300 minutes and a
    // daylight bias of -60 in force: 300 - 60 = 240 minutes, the 4 at the end of the request
    // paths.
    void SetUp() override {
        JobTrackerUpkeep::SetUp();
        std::vector<datafiles::Releaserecord> rel(4);
        rel[1].Releasenumber = "1001-1";
        rel[2].Releasenumber = "1001-2";
        rel[3].Releasenumber = "1001-3";
        for (auto& r : rel) r.datetodeliver = "01/01/24";
        ASSERT_TRUE(datafiles::writerelease("1001", rel));
        // US Eastern time in summer.
        platform::setlocalzone(platform::Zonebias{300, -60, true});
    }
    // Reads the file back from disk, so it shows what was saved and not what is in memory. The raw
    // text is compared because the stored form, such as 03/15/24, is part of what is tested.
    std::vector<std::string> dates(const std::string& job = "1001") {
        std::vector<datafiles::Releaserecord> rel;
        datafiles::readrelease(job, rel);
        std::vector<std::string> out;
        for (std::size_t i = 1; i < rel.size() && i <= 3; ++i) out.push_back(rel[i].datetodeliver.raw());
        return out;
    }
    static std::string reply(const std::string& entries) { return "[" + entries + "]"; }
    // The date is pasted in as raw JSON, so the caller supplies the quotes; this lets a test pass
    // null as well as a string.
    static std::string entry(const std::string& job, const std::string& release, const std::string& date) {
        return "{\"jobNo\":\"" + job + "\",\"releaseNo\":\"" + release + "\",\"deliveryDate\":" + date + "}";
    }
    // The time of the last check is this file's modification time, not its content.
    const std::string checked = tracker + "relupdlastchecked.txt";
};

TEST_F(JobTrackerDates, FirstCheckAsksFromTheDefaultAndStampsTheFile) {
    server.reply(reply(entry("1001", "1001-1", "\"2024-03-15\"")));
    exchange::jtmupdatedeliverydates();
    // The path carries milliseconds since 1970 and the zone offset in hours. 1596240000000 is
    // midnight on 08/01/20, the starting date used when there is no stamp yet.
    EXPECT_EQ(server.lines(), std::vector<std::string>{"GET /releases/outdated/1596240000000:4"});
    EXPECT_EQ(server.requests()[0].header("Authorization"), "Bearer abc");
    EXPECT_EQ(dates(), (std::vector<std::string>{"03/15/24", "01/01/24", "01/01/24"}));
    ASSERT_TRUE(root.exists(checked));
    const double stamp = platform::filedatetime("C:\\ZORVA97\\DATA\\JOBTRACKER\\relupdlastchecked.txt");
    // File times are counted in days, so 2.0 / 86400 allows two seconds of difference.
    EXPECT_NEAR(stamp, platform::clock().now(), 2.0 / 86400);

    // Within five seconds of the stamp: no request.
    exchange::jtmupdatedeliverydates();
    EXPECT_EQ(server.lines().size(), 1u);
    // Later on, from the stamp: seconds since 1970 of the clock's local time.
    clock.advance(60);
    exchange::jtmupdatedeliverydates();
    // 25569 is the day number of 1 January 1970 in this day count. For day 44044 the sum is 18475
    // days, times 86400 seconds, times 1000: 1596240000000. Rounding comes before the factor 1000,
    // so the request carries whole seconds.
    const long long ms = std::llround((stamp - 25569.0) * 86400.0) * 1000;
    // The clock has moved on 60 seconds, but the request asks from the stamp, so changes made
    // since the last check are not missed.
    EXPECT_EQ(server.lines().back(), "GET /releases/outdated/" + std::to_string(ms) + ":4");
}

TEST_F(JobTrackerDates, RepliesThatChangeNothingLeaveTheStamp) {
    for (const char* text : {" True ", "", "[]", "not json at all"}) {
        SCOPED_TRACE(text);
        // Without the file each round is a first check again and does not fall under the
        // five-second limit.
        std::filesystem::remove(root.host(checked));
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        s.reply(text);
        exchange::jtmupdatedeliverydates();
        EXPECT_EQ(s.lines().size(), 1u);
        // Created empty without its seed, and never stamped.
        ASSERT_TRUE(root.exists(checked));
        // The unit is days, so the file time must be over a day away from the test clock, whereas
        // a stamped file agrees with it to within seconds. This works as long as the test clock
        // stands more than a day from the time a newly made file gets.
        EXPECT_GT(std::fabs(platform::filedatetime("C:\\ZORVA97\\DATA\\JOBTRACKER\\relupdlastchecked.txt") -
                            platform::clock().now()),
                  1.0);
    }
    EXPECT_EQ(dates(), (std::vector<std::string>{"01/01/24", "01/01/24", "01/01/24"}));
}

TEST_F(JobTrackerDates, ZoneOffsetsInWholeHours) {
    struct Case {
        platform::Zonebias zone;
        bool withdaylight;
        int32_t minutes;
        int32_t hours;
    };
    // The daylight bias counts only if it is asked for and in force: 300 - 60 = 240, but 300 in
    // the two cases where one of these is missing. The last two cases fix the rounding of half
    // hours to the even number: 330 / 60 = 5.5 gives 6, and 270 / 60 = 4.5 gives 4.
    const Case cases[] = {
        {{300, -60, true}, true, 240, 4},   {{-60, -60, true}, true, -120, -2}, {{300, -60, true}, false, 300, 5},
        {{300, -60, false}, true, 300, 5},  {{330, 0, false}, true, 330, 6},    {{270, 0, false}, true, 270, 4},
    };
    for (const Case& c : cases) {
        platform::setlocalzone(c.zone);
        // The first argument picks the unit: false for minutes, true for whole hours.
        EXPECT_EQ(exchange::timezonebias(false, c.withdaylight), c.minutes) << c.zone.bias;
        EXPECT_EQ(exchange::timezonebias(true, c.withdaylight), c.hours) << c.zone.bias;
    }
    // Central European time in summer.
    platform::setlocalzone(platform::Zonebias{-60, -60, true});
    exchange::jtmupdatedeliverydates();
    // East of Greenwich the offset is negative, and the sign goes into the path: -60 - 60 = -120
    // minutes, or -2 hours.
    EXPECT_EQ(server.lines(), std::vector<std::string>{"GET /releases/outdated/1596240000000:-2"});
}

TEST_F(JobTrackerDates, EntriesOfTheReplyAreReadAndApplied) {
    std::vector<datafiles::Releaserecord> other(2);
    ASSERT_TRUE(datafiles::writerelease("2002", other));
    // Release 1001-2 comes twice, first with a date already in the short form and later with
    // 2024-05-02. Between them stand a null date, an empty date, a release that its job's file
    // does not hold and a job with no release file; none of these may stop the entries after it
    // from being applied.
    server.reply(reply(entry("1001", "1001-2", "\"03/10/24\"") + "," + entry("1001", "1001-3", "null") + "," +
                       entry("2002", "2002-9", "\"2024-04-01\"") + "," + entry("1001", "1001-2", "\"2024-05-02\"") +
                       "," + entry("1001", "1001-1", "\"\"") + "," + entry("3003", "3003-1", "\"2024-05-02\"")));
    exchange::jtmupdatedeliverydates();
    // The later entry of a release wins; no date, no change; no release file, none made.
    EXPECT_EQ(dates(), (std::vector<std::string>{"01/01/24", "05/02/24", "01/01/24"}));
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/3003.REL"));
}

TEST_F(JobTrackerDates, RepliesReadTheSameInAnyJsonLayoutAndUnreadableOnesChangeNothing) {
    const std::string compact = "[{\"jobNo\":\"1001\",\"releaseNo\":\"1001-2\",\"deliveryDate\":\"2024-03-15\"}]";
    struct Case {
        const char* what;
        std::string reply;
        bool read;
    };
    const Case cases[] = {
        {"compact", compact, true},
        {"pretty-printed",
         "[\n  {\n    \"jobNo\" : \"1001\",\n    \"releaseNo\" : \"1001-2\",\n    \"deliveryDate\" : \"2024-03-15\"\n  }\n]\n",
         true},
        {"keys reordered", "[{\"deliveryDate\":\"2024-03-15\",\"releaseNo\":\"1001-2\",\"jobNo\":\"1001\"}]", true},
        {"escaped quotes in a job name",
         "[{\"jobName\":\"SMITH \\\"B\\\" HALL\\\",\\\"jobNo\\\":\\\"9\",\"jobNo\":\"1001\",\"releaseNo\":\"1001\\u002d2\","
         "\"deliveryDate\":\"2024-03-15T00:00:00Z\"}]",
         true},
        {"unknown and nested keys",
         "[{\"id\":7,\"job\":{\"jobNo\":\"9999\",\"tags\":[1,{\"a\":null}]},\"jobNo\":\"1001\",\"fab\":null,"
         "\"releaseNo\":\"1001-2\",\"deliveryDate\":\"2024-03-15\",\"by\":\"Andr\xe9\"}]",
         true},
        {"truncated", compact.substr(0, compact.size() - 4), false},
        {"not JSON", "<html><body>jobNo\":\"1001\",\"releaseNo\":\"1001-2\",\"deliveryDate\":\"2024-03-15\"}</body>", false},
        {"lacking the release", "[{\"jobNo\":\"1001\",\"deliveryDate\":\"2024-03-15\"}]", false},
        {"an object, not a list", compact.substr(1, compact.size() - 2), false},
    };
    std::vector<std::string> compactlines;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<datafiles::Releaserecord> rel;
        ASSERT_TRUE(datafiles::readrelease("1001", rel));
        // Dates and stamp are put back before each case, as a case that was read would otherwise
        // leave 03/15/24 behind and make the next one pass or fail for the wrong reason.
        for (auto& r : rel) r.datetodeliver = "01/01/24";
        ASSERT_TRUE(datafiles::writerelease("1001", rel));
        std::filesystem::remove(root.host(checked));
        HttpTestServer s;
        app::state().settings.jtmbaseurl = s.url();
        s.reply(c.reply);
        exchange::jtmupdatedeliverydates();
        // Filled by the first case and compared from then on: how a reply is laid out must not
        // change what was asked for.
        if (compactlines.empty()) compactlines = s.lines();
        EXPECT_EQ(s.lines(), compactlines);
        const double stamp = platform::filedatetime("C:\\ZORVA97\\DATA\\JOBTRACKER\\relupdlastchecked.txt");
        if (c.read) {
            EXPECT_EQ(dates(), (std::vector<std::string>{"01/01/24", "03/15/24", "01/01/24"}));
            EXPECT_NEAR(stamp, platform::clock().now(), 2.0 / 86400);
        } else {
            // As a request that failed: nothing written, and the next check asks from the same time.
            EXPECT_EQ(dates(), (std::vector<std::string>{"01/01/24", "01/01/24", "01/01/24"}));
            EXPECT_GT(std::fabs(stamp - platform::clock().now()), 1.0);
        }
        // An unreadable reply is silent too; the check does not interrupt the user over it.
        EXPECT_TRUE(ui.messages().empty());
    }
}

TEST_F(JobTrackerDates, NumbersThatMakeNoPlainFileNameAreLeftOutAndLogged) {
    // A release file where a job "../../x" would lead, outside the release
    // folder: it must stay as it is, and nothing may appear outside the
    // release and tracker folders.
    std::vector<datafiles::Releaserecord> outside(2);
    // The file is first written as an ordinary release file, which gives it valid content, and
    // then moved to where DATA/REL/../../x leads, C/ZORVA97. It holds release x-1, the one named
    // in the refused entries, so following such a path would change its bytes.
    outside[1].Releasenumber = "x-1";
    ASSERT_TRUE(datafiles::writerelease("x", outside));
    const std::string bytes = root.readfile("C/ZORVA97/DATA/REL/X.REL");
    root.writefile("C/ZORVA97/X.REL", bytes);
    std::filesystem::remove(root.host("C/ZORVA97/DATA/REL/X.REL"));
    // Called once before the check and once after. The tracker and release folders are left out
    // because the check may write there; a path added or gone anywhere else under C shows as a
    // difference.
    const auto before = [&] {
        std::vector<std::string> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root.host("C")))
            if (e.path().string().find("JOBTRACKER") == std::string::npos &&
                e.path().string().find("/DATA/REL/") == std::string::npos)
                all.push_back(e.path().string());
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> files = before();
    // Four entries must be refused: three by job, with forward slashes, backslashes and a drive
    // letter, and one by release. The backslashes are escaped for C++ and again for JSON, so the
    // job decodes to ..\..\x. The sound entry stands last, to prove that reading goes on past the
    // refused ones.
    server.reply(reply(entry("../../x", "x-1", "\"2024-03-15\"") + "," +
                       entry("..\\\\..\\\\x", "x-1", "\"2024-03-15\"") + "," +
                       entry("C:x", "x-1", "\"2024-03-15\"") + "," +
                       entry("1001", "../1001-2", "\"2024-03-15\"") + "," +
                       entry("1001", "1001-1", "\"2024-03-16\"")));
    exchange::jtmupdatedeliverydates();
    EXPECT_EQ(root.readfile("C/ZORVA97/X.REL"), bytes);
    EXPECT_EQ(before(), files);
    // The sound record went in, and the check counts as done.
    EXPECT_EQ(dates(), (std::vector<std::string>{"03/16/24", "01/01/24", "01/01/24"}));
    // Refused entries do not hold the stamp back; otherwise a single bad record would make each
    // later check ask from the same old time.
    EXPECT_NEAR(platform::filedatetime("C:\\ZORVA97\\DATA\\JOBTRACKER\\relupdlastchecked.txt"),
                platform::clock().now(), 2.0 / 86400);
    const std::string log = root.readfile(tracker + "JTMLOG.TXT");
    for (const char* refused : {"\"../../x\"", "\"C:x\"", "\"../1001-2\""})
        EXPECT_NE(log.find(refused), std::string::npos) << refused << "\n" << log;
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(JobTrackerDates, AJobWhoseReleasesAreOpenWaits) {
    // Two separate signs hold a job back: round 0 names it as the job whose releases are open in
    // this program, round 1 sets its lock file. The first sign is cleared in round 1 so that the
    // lock file is tested alone.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        std::filesystem::remove(root.host(checked));
        if (open == 0) {
            app::exchangestate().jtmopenreleasesjob = "1001";
        } else {
            app::exchangestate().jtmopenreleasesjob.clear();
            ASSERT_TRUE(datafiles::setlockfile(true, "1001"));
        }
        server.reply(reply(entry("1001", "1001-1", "\"2024-03-15\"")));
        exchange::jtmupdatedeliverydates();
        EXPECT_EQ(dates(), (std::vector<std::string>{"01/01/24", "01/01/24", "01/01/24"}));
        // Leaving the stamp alone is what makes waiting harmless: the next check asks from the
        // same time and is offered the skipped date again.
        EXPECT_GT(std::fabs(platform::filedatetime("C:\\ZORVA97\\DATA\\JOBTRACKER\\relupdlastchecked.txt") -
                            platform::clock().now()),
                  1.0);
    }
}

TEST_F(JobTrackerDates, ThePeriodicStepUploadsEveryTimeAndChecksAtMostEveryFiveSeconds) {
    // No token: nothing at all.
    app::exchangestate().jtmauthorization.clear();
    exchange::jtmperiodicupdate();
    EXPECT_TRUE(server.lines().empty());
    EXPECT_FALSE(root.exists(tracker + "PDFTAGS"));

    app::exchangestate().jtmauthorization = "Bearer abc";
    // In this mode the check asks for its starting date and shows the raw reply, hence the input
    // box and the message expected below.
    app::state().settings.debugjtm = true;
    barlists({"1001-1"});
    root.writefile(tracker + "PDFTAGS/1001-1.PDF", "A");
    // Five replies for two steps: lookup and POST of the first PDF, the delivery-date check, then
    // lookup and POST of the second PDF. A second date check would take a reply meant for the
    // upload.
    server.reply("").reply("ok").reply("true").reply("").reply("ok");
    ui.expectinputbox("Enter Delivery Dates last checked date", "Example 08/01/20", "");
    ui.expectmsgbox("true", platform::vbOK);
    exchange::jtmperiodicupdate();
    ASSERT_EQ(ui.inputboxdefaults.size(), 1u);
    EXPECT_EQ(ui.inputboxdefaults[0], "08/01/20");
    // The first PDF was archived and removed by the step before, so the second step needs a new
    // file to show that it uploads.
    root.writefile(tracker + "PDFTAGS/1001-1.PDF", "B");
    // Three seconds are inside the five-second limit, so this step uploads but does not ask for
    // dates, even though the last reply brought none.
    clock.advance(3);
    exchange::jtmperiodicupdate();
    EXPECT_EQ(server.lines(),
              (std::vector<std::string>{"GET /taglists/1001/1001-1", "POST /taglists/1001/1001-1",
                                        "GET /releases/outdated/1596240000000:4", "GET /taglists/1001/1001-1",
                                        "POST /taglists/1001/1001-1"}));
    EXPECT_EQ(ui.beeps(), 1);
}

}  // namespace

namespace {

// The two screens that run the upkeep, on a fresh installation (job 1001
// with release 1001-1).
class JobTrackerScreens : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        root.writefile("C/windows/media/tada.wav", "RIFF");
        auto& s = app::state().settings;
        app::state().core.cadedition = false;
        // The sample release's bar list as this edition names it.
        datafiles::Jobrecord job;
        job.Jobnumber = "1001";
        datafiles::Releaserecord release;
        release.Releasenumber = "1001-1";
        datafiles::writebarlist(datafiles::barlistpath("1001-1.DAT"), std::vector<datafiles::Barline>(2), true, job,
                                release);
        // Set after the bar list is written, since a bar list saved with the tracker on could be
        // sent and would add requests to the server's record.
        s.jtmusing = true;
        s.jtmbaseurl = server.url();
        app::exchangestate().jtmauthorization = "Bearer abc";
    }
    // Gives a question mark when the file holds no release, as element 0 does not count as one.
    std::string deliverydate() {
        std::vector<datafiles::Releaserecord> rel;
        datafiles::readrelease("1001", rel);
        return rel.size() > 1 ? rel[1].datetodeliver.raw() : "?";
    }

    testsupport::TempRoot root;
    HttpTestServer server;
};

TEST_F(JobTrackerScreens, TheReleasesScreenKeepsItsJobFromTheCheck) {
    app::state().core.currentjob.Jobnumber = "1001";
    const std::string before = deliverydate();
    server.reply("[{\"jobNo\":\"1001\",\"releaseNo\":\"1001-1\",\"deliveryDate\":\"2024-03-15\"}]");
    {
        jobs::frmRelmaster screen;
        screen.Show();
        // The screen claims its job while it is shown, and unloading gives it up again. The check
        // skips a claimed job, so the screen's copy of the releases cannot fall out of step with
        // the file.
        EXPECT_EQ(app::exchangestate().jtmopenreleasesjob, "1001");
        screen.Unload();
    }
    EXPECT_EQ(app::exchangestate().jtmopenreleasesjob, "");
    // The check does run and is answered with a new date for this very release. The unchanged date
    // below therefore comes from the claim and not from a check that never happened.
    ASSERT_EQ(server.lines().size(), 1u) << testing::PrintToString(server.lines());
    // Compared by its start only, because this fixture sets neither the zone nor the time of the
    // last check, and both are in the rest of the path.
    EXPECT_TRUE(server.lines()[0].starts_with("GET /releases/outdated/"));
    EXPECT_EQ(deliverydate(), before);
}

TEST_F(JobTrackerScreens, TheJobMasterScreenUploadsThenSendsThePendingJobs) {
    root.writefile(tracker + "PDFTAGS/1001-1.PDF", "A");
    root.writefile(tracker + "QRNjobspending.txt", "1001\r\n");
    ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
    jobs::frmRadazudiv screen;
    screen.Show();
    const auto lines = server.lines();
    // A lower bound, as sending the job leads to further requests after its lookup; the test fixes
    // just the order of upload, date check and pending jobs.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "GET /taglists/1001/1001-1");
    EXPECT_EQ(lines[1], "POST /taglists/1001/1001-1");
    EXPECT_TRUE(lines[2].starts_with("GET /releases/outdated/"));
    EXPECT_EQ(lines[3], "GET /jobs/1001");
    EXPECT_FALSE(root.exists(tracker + "QRNjobspending.txt"));
    screen.Unload();
}

// A damaged list (a job on many lines, a deletion line no request can
// carry) sends each job once and sets the line that cannot go aside,
// saying so once; the list is gone after.
TEST_F(JobTrackerScreens, APendingListSendsEachJobOnceAndSetsAsideWhatCannotGo) {
    // A deletion line has its fields separated by tabs. Here the number is 1,048,576 digits long,
    // too long to be put into a request.
    const std::string huge = "DELETE\t" + std::string(1 << 20, '9') + "\t";
    std::string list;
    for (int i = 0; i < 20000; ++i) list += "1001\r\n";
    // Job 1001 comes once more after the line that cannot go, so the list must be worked through
    // past it, and the repeat must still be recognised as a job already sent.
    list += huge + "\r\n1001\r\n";
    root.writefile(tracker + "QRNjobspending.txt", list);
    ui.expectmsgboxtitled("Job Tracker");
    ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
    exchange::jtmcreatedatabase();
    ui.verify();
    // The 20001 lines for job 1001 come down to one pass: the job, its release, then its bar list,
    // which is deleted and posted anew.
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"GET /jobs/1001", "POST /jobs/1001", "GET /releases/1001/1001-1",
                                                        "POST /releases/1001/1001-1", "DELETE /barlists/1001/1001-1",
                                                        "POST /barlists/"}));
    EXPECT_FALSE(root.exists(tracker + "QRNjobspending.txt"));
    // The line is kept byte for byte with its line end, so nothing is lost by deleting the list.
    EXPECT_EQ(root.readfile(tracker + "QRNjobspending.ASIDE.txt"), huge + "\r\n");
    // Told once: the next opening has nothing to send or say.
    ui.clearshown();
    exchange::jtmcreatedatabase();
    EXPECT_TRUE(ui.messages().empty());
}

// Changes queued in an earlier run go at the next opening of the job
// master screen, which logs in for them; a list emptied by sends that went
// (their lines written ahead) is deleted without a report.
TEST_F(JobTrackerScreens, TheJobMasterScreenLogsInForChangesQueuedBefore) {
    app::exchangestate().jtmauthorization.clear();
    root.writefile(tracker + "QRNjobspending.txt", "1001\r\n");
    // Only the login gets a scripted reply, as the token in it is what the later requests depend
    // on.
    server.reply("{\"token\":\"t\"}");
    ui.expectmsgboxtitled("Job Tracker - Pending Jobs Updated");
    {
        jobs::frmRadazudiv screen;
        screen.Show();
        screen.Unload();
    }
    ui.verify();
    const auto lines = server.lines();
    ASSERT_GE(lines.size(), 2u);
    // Without a token the periodic step does nothing, so no upload or date check comes first. The
    // pending list is what brings about the login, and the job's lookup follows it directly.
    EXPECT_EQ(lines[0], "POST /users/login");
    EXPECT_EQ(lines[1], "GET /jobs/1001");
    EXPECT_FALSE(root.exists(tracker + "QRNjobspending.txt"));

    // An empty list is not the same as no list: the file is there and must be removed, but as it
    // names no job there is nothing to report.
    root.writefile(tracker + "QRNjobspending.txt", "");
    ui.clearshown();
    exchange::jtmcreatedatabase();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(root.exists(tracker + "QRNjobspending.txt"));
}

}  // namespace
