// Importing a detailer's bar list: the file's header makes a job line (company
// index 0) when its job is missing and a release line in the job's release
// file; a second import adds nothing, leaves the job master unwritten and
// refreshes the release line but for its six own fields (or leaves it
// alone without update); the open job and release stay as they were; the
// job number comes from the name and the header by their rules (a dashed
// job number, REBUILDDATABASE, a blank header, a name longer than the
// field); a name without a release part changes nothing; estimating mode
// touches the job master only; a job master that cannot be read is never
// overwritten; a read-only run writes and adds nothing. A name that gives
// no job number (or one that cannot name a file) is refused with nothing
// written. With the multi-user setting the import holds the job's lock and
// the job-master permission while it writes, refuses (nothing written)
// when someone else keeps either, and gives both back, merging the update
// queue; two processes importing at once lose no update.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/detailerimport.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "support/apptest.h"
#include "support/temproot.h"

using namespace datafiles;

namespace {

const char* const jobmas = "C/ZORVA97/DATA/JOBMAS.TXT";
const std::string barlists = "C:\\ZORVA97\\DATA\\BARLISTS\\";

Jobrecord job(const std::string& number, const std::string& name) {
    Jobrecord j;
    j.Jobnumber = number;
    j.Jobname = name;
    return j;
}

class DetailerImportTest : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"C"};

    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "C:";
        app::state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        app::state().core.cadedition = true;
        root.makefolder("C/ZORVA97/DATA/BARLISTS");
        root.makefolder("C/ZORVA97/DATA/REL");
        root.makefolder("C/ZORVA97/SYSTEM/misc");
        std::vector<Jobrecord> jobs{Jobrecord{}, job("999", "OLD JOB")};
        saveradazudiv(jobs);
    }

    // A detailer's file as the import command leaves it in the bar-list
    // folder: header and two lines.
    void detailerfile(const std::string& file, const std::string& jobnumber,
                      const std::string& usage = "FOOTINGS") {
        std::string bytes(barlistheadersize, '\0');
        bytes.replace(0, 7, "ZORVA9X");
        Jobrecord j = job(jobnumber, "BRIDGE");
        j.companyindex = 7;
        bytes.replace(barlistjoboffset, Jobrecord::size, j.encode());
        Releaserecord r;
        r.Releasenumber = "DETAILER";
        r.Materialusage = usage;
        r.datetagged = "01/02/24";
        r.revision = "R1";
        r.totals(20, 1) = 1200;
        bytes.replace(barlistreleaseoffset, Releaserecord::size, r.encode());
        for (int i = 1; i <= 2; ++i) {
            Barline b;
            b.mark = "M" + std::to_string(i);
            b.qty = i;
            bytes += b.encode();
        }
        root.writefile("C/ZORVA97/DATA/BARLISTS/" + file, bytes);
    }

    struct Result {
        std::string name;
        bool jobadded = false;
        bool releaseadded = false;
    };
    Result import(const std::string& file, bool update = true, bool estimating = false) {
        Result r;
        r.name = file;
        r.jobadded = r.releaseadded = true;  // set false on entry
        importdetailerbarlists(r.name, update, r.jobadded, r.releaseadded, barlists + file,
                               estimating);
        return r;
    }

    std::vector<Jobrecord> jobmaster() {
        std::vector<Jobrecord> jobs;
        EXPECT_TRUE(readradazudiv(jobs));
        return jobs;
    }
    // The used job numbers of the job master.
    std::vector<std::string> jobnumbers() {
        std::vector<std::string> out;
        for (const Jobrecord& j : jobmaster())
            if (!j.Jobnumber.isblank()) out.push_back(j.Jobnumber.text());
        return out;
    }
    std::vector<Releaserecord> releasesof(const std::string& jobnumber) {
        std::vector<Releaserecord> releases;
        readrelease(jobnumber, releases);
        return releases;
    }
    // The names in the REL folder (release files and job locks).
    std::vector<std::string> relfolder() {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(root.host("C/ZORVA97/DATA/REL")))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    ino_t inode(const char* relative) {
        struct stat st {};
        ::stat(root.host(relative).c_str(), &st);
        return st.st_ino;
    }
};

TEST_F(DetailerImportTest, RegistersJobAndReleaseOnceAndLeavesTheOpenOnesAlone) {
    detailerfile("1234-001.DET", "1234");
    app::state().core.currentjob = job("555", "OPEN");
    app::state().core.currentrelease.Releasenumber = "555-1";
    const Jobrecord openjob = app::state().core.currentjob;
    const Releaserecord openrelease = app::state().core.currentrelease;

    Result first = import("1234-001.DET");
    EXPECT_EQ(first.name, "1234-001");
    EXPECT_TRUE(first.jobadded);
    EXPECT_TRUE(first.releaseadded);
    EXPECT_EQ(jobnumbers(), (std::vector<std::string>{"999", "1234"}));
    const Jobrecord added = jobmaster()[2];
    EXPECT_EQ(added.Jobname.text(), "BRIDGE");
    EXPECT_EQ(added.companyindex, 0);
    std::vector<Releaserecord> releases = releasesof("1234");
    ASSERT_EQ(app::ubound(releases), 1);
    EXPECT_EQ(releases[1].Releasenumber.text(), "1234-001");
    EXPECT_EQ(releases[1].Materialusage.text(), "FOOTINGS");
    EXPECT_EQ(releases[1].totals(20, 1), 1200);
    EXPECT_EQ(app::state().core.currentjob, openjob);
    EXPECT_EQ(app::state().core.currentrelease, openrelease);

    // The office has since tagged and revised the release; the detailer
    // sends the list again with new data.
    releases[1].datetagged = "05/06/24";
    releases[1].revision = "R7";
    releases[1].orderno = "PO-9";
    releases[1].fabinfo = "BAY 3";
    ASSERT_TRUE(writerelease("1234", releases));
    detailerfile("1234-001.DET", "1234", "WALLS");
    const ino_t before = inode(jobmas);

    Result second = import("1234-001.dat");
    EXPECT_FALSE(second.jobadded);
    EXPECT_FALSE(second.releaseadded);
    EXPECT_EQ(inode(jobmas), before) << "the job master was rewritten";
    EXPECT_EQ(jobnumbers(), (std::vector<std::string>{"999", "1234"}));
    releases = releasesof("1234");
    ASSERT_EQ(app::ubound(releases), 1);
    EXPECT_EQ(releases[1].Materialusage.text(), "WALLS");
    EXPECT_EQ(releases[1].datetagged.text(), "05/06/24");
    EXPECT_EQ(releases[1].revision.text(), "R7");
    EXPECT_EQ(releases[1].orderno.text(), "PO-9");
    EXPECT_EQ(releases[1].fabinfo.text(), "BAY 3");
    EXPECT_EQ(app::state().core.currentjob, openjob);

    // Without update the line is left as it is.
    detailerfile("1234-001.DET", "1234", "SLABS");
    import("1234-001", false);
    EXPECT_EQ(releasesof("1234")[1].Materialusage.text(), "WALLS");
}

TEST_F(DetailerImportTest, JobNumberFromNameAndHeader) {
    struct Case {
        const char* file;
        const char* headerjob;
        const char* line3;
        const char* job;
        const char* release;
    } cases[] = {
        {"12-34-001.DET", "12-34", "", "12-34", "12-34-001"},
        {"5555-001.DET", "7777", "", "5555", "5555-001"},
        {"5556-001.DET", "7778", "REBUILDDATABASE", "7778", "5556-001"},
        {"AB_7.DET", "", "", "AB", "AB_7"},
        {"LONGJOBNUM-0001.DET", "", "", "LONGJOBN", "LONGJOBNUM-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        app::state().settings.parmslines.assign(801, "");
        app::state().settings.parmslines[3] = std::string(40, ' ') + c.line3;
        detailerfile(c.file, c.headerjob);
        Result r = import(c.file);
        EXPECT_TRUE(r.jobadded);
        EXPECT_TRUE(r.releaseadded);
        EXPECT_EQ(jobnumbers().back(), c.job);
        std::vector<Releaserecord> releases = releasesof(c.job);
        ASSERT_GE(app::ubound(releases), 1);
        EXPECT_EQ(releases[app::ubound(releases)].Releasenumber.text(), c.release);

        // Matched as stored: a second import adds nothing.
        Result again = import(c.file);
        EXPECT_FALSE(again.jobadded);
        EXPECT_FALSE(again.releaseadded);
    }
}

TEST_F(DetailerImportTest, NameWithoutReleasePartChangesNothing) {
    detailerfile("1234-.DET", "1234");
    const std::string before = root.readfile(jobmas);
    Result r = import("1234-.DET");
    EXPECT_EQ(r.name, "1234-");
    EXPECT_FALSE(r.jobadded);
    EXPECT_FALSE(r.releaseadded);
    EXPECT_EQ(root.readfile(jobmas), before);
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/1234.REL"));
}

TEST_F(DetailerImportTest, EstimatingTouchesTheJobMasterOnly) {
    app::state().core.modeestimating = true;
    root.makefolder("C/ZORVA97/DATA/ESTIMATE");
    std::vector<Jobrecord> jobs{Jobrecord{}, job("E1", "")};
    saveradazudiv(jobs);
    detailerfile("1234-001.DET", "1234");
    root.writefile("C/ZORVA97/DATA/ESTIMATE/E77-2.DET",
                   root.readfile("C/ZORVA97/DATA/BARLISTS/1234-001.DET"));

    Result r = import("E77-2.DET", true, true);
    EXPECT_TRUE(r.jobadded);
    EXPECT_FALSE(r.releaseadded);
    EXPECT_EQ(jobnumbers(), (std::vector<std::string>{"E1", "E77-2"}));
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/E77-2.REL"));
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/1234.REL"));
}

TEST_F(DetailerImportTest, UnreadableJobMasterIsNeverOverwritten) {
    // A job master that another station is rewriting: its marker promises
    // five records where there is one.
    Jobrecord torn = job("999", "OLD JOB");
    torn.filemarker = 2468;
    torn.recordcount = 5;
    root.writefile(jobmas, torn.encode());
    detailerfile("1234-001.DET", "1234");
    ui.expectmsgbox(
        "Your RadAzudiv File is not available\r\n\r\n\r\n"
        "Your Datadrive (line 2 of Setup preferences) is currently set to C:\r\n\r\n\r\n"
        "This Datadrive may be on a file server which is not working, or\r\n\r\n"
        "Your 'mapping' to this Datadrive might be temporarily broken\r\n\r\n"
        "You may need to be reestablish this 'mapping' to Datadrive C:\r\n\r\n\r\n"
        "It is suggested you now quit ZORVA 97 and investigate.\r\n\r\n"
        "Quit ZORVA 97?\r\n\r\n",
        "Job File Not Available on Datadrive C:", platform::vbNo);
    EXPECT_THROW(import("1234-001.DET"), platform::Error);
    EXPECT_EQ(root.readfile(jobmas), torn.encode());
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/1234.REL"));
}

TEST_F(DetailerImportTest, ReadOnlyRunAddsNothing) {
    detailerfile("1234-001.DET", "1234");
    const std::string before = root.readfile(jobmas);
    app::state().core.readonlysession = true;
    Result r = import("1234-001.DET");
    EXPECT_FALSE(r.jobadded);
    EXPECT_FALSE(r.releaseadded);
    EXPECT_EQ(root.readfile(jobmas), before);
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/1234.REL"));
}

TEST_F(DetailerImportTest, NameGivingNoUsableJobNumberIsRefusedWithNothingWritten) {
    struct Case {
        const char* file;
        const char* headerjob;
        const char* line3;
        const char* job;  // as the refusal quotes it; "" when blank
    } cases[] = {
        {"-7.DET", "", "", ""},
        {"9-1.DET", "C:\\X", "REBUILDDATABASE", "C:\\X"},
        {"9-2.DET", "..\\..\\A", "REBUILDDATABASE", "..\\..\\A"},
        {"9-3.DET", "J*", "REBUILDDATABASE", "J*"},
    };
    const std::string before = root.readfile(jobmas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        app::state().settings.parmslines.assign(801, "");
        app::state().settings.parmslines[3] = std::string(40, ' ') + c.line3;
        detailerfile(c.file, c.headerjob);
        Result r;
        r.name = c.file;
        try {
            importdetailerbarlists(r.name, true, r.jobadded, r.releaseadded, barlists + c.file, false);
            ADD_FAILURE() << "imported";
        } catch (const platform::Error& e) {
            const std::string quoted = *c.job ? std::string(" (\"") + c.job + "\" cannot name a file)" : "";
            EXPECT_EQ(std::string(e.what()), r.name + ": no job number comes from the name or the file's header" +
                                                 quoted + "; it was not imported.");
        }
        EXPECT_FALSE(r.jobadded);
        EXPECT_FALSE(r.releaseadded);
        EXPECT_EQ(root.readfile(jobmas), before);
        EXPECT_TRUE(relfolder().empty());
    }
}

class DetailerImportLocks : public DetailerImportTest {
protected:
    void SetUp() override {
        DetailerImportTest::SetUp();
        app::state().settings.multiuserradazudiv = true;
        detailerfile("1234-001.DET", "1234");
    }
    const char* const joblock = "C/ZORVA97/DATA/REL/1234.LOC";
    const char* const permission = "C/ZORVA97/DATA/JOBMAS.LOC";
};

TEST_F(DetailerImportLocks, LockKeptBySomeoneElseRefusesTheImportWithNothingWritten) {
    struct Case {
        const char* held;
        std::string message;
    } cases[] = {
        {joblock, "Job 1234 is in use by someone else; 1234-001 was not imported."},
        {permission, "Someone else already has permission to modify the Job Master file; 1234-001 was not imported."},
    };
    const std::string before = root.readfile(jobmas);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        root.writefile(c.held, "OTHER STATION\r\n");
        try {
            import("1234-001.DET");
            ADD_FAILURE() << "imported";
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Their lock stays theirs; the one the import took is given back.
        EXPECT_EQ(root.readfile(c.held), "OTHER STATION\r\n");
        EXPECT_EQ(root.exists(joblock), c.held == joblock);
        EXPECT_EQ(root.exists(permission), c.held == permission);
        EXPECT_EQ(root.readfile(jobmas), before);
        EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/1234.REL"));
        std::filesystem::remove(root.host(c.held));
    }
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DetailerImportLocks, LocksAreGivenBackAndTheQueueMergedAfterTheImport) {
    // A station that could not get the permission queued its job 999.
    ASSERT_TRUE(appendradazudivupd(job("999", "RENAMED"), true));
    Result r = import("1234-001.DET");
    EXPECT_TRUE(r.jobadded);
    EXPECT_TRUE(r.releaseadded);
    EXPECT_EQ(jobmaster()[1].Jobname.text(), "RENAMED");
    EXPECT_EQ(jobnumbers(), (std::vector<std::string>{"999", "1234"}));
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/JOBMAS.UPD"));
    EXPECT_EQ(relfolder(), std::vector<std::string>{"1234.REL"});
    EXPECT_FALSE(root.exists(permission));
    EXPECT_FALSE(app::state().jobs.radazudivmodifyheld);

    // This station holding the permission (the job master screen's Modify
    // Jobs) imports under it and keeps it.
    ASSERT_TRUE(setjoblock(true));
    app::state().jobs.radazudivmodifyheld = true;
    detailerfile("1234-002.DET", "1234");
    EXPECT_TRUE(import("1234-002.DET").releaseadded);
    EXPECT_TRUE(root.exists(permission));
    EXPECT_TRUE(app::state().jobs.radazudivmodifyheld);
    EXPECT_EQ(relfolder(), std::vector<std::string>{"1234.REL"});
}

TEST_F(DetailerImportLocks, TwoProcessesImportingAtOnceLoseNoUpdate) {
    // Each process imports 20 lists of new jobs and 20 releases of one
    // shared job, interleaved with the other process.
    const int perprocess = 20;
    for (int p = 0; p < 2; ++p) {
        for (int k = 0; k < perprocess; ++k) {
            const std::string id = std::to_string(p) + (k < 10 ? "0" : "") + std::to_string(k);
            detailerfile("N" + id + "-1.DET", "N" + id);
            detailerfile("77-" + id + ".DET", "77");
        }
    }
    struct Shared {
        pthread_barrier_t start;
        std::atomic<int> failures;
    };
    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Shared* shared = new (memory) Shared{};
    pthread_barrierattr_t attr;
    pthread_barrierattr_init(&attr);
    pthread_barrierattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_barrier_init(&shared->start, &attr, 2);

    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Real waits: the other process holds a lock for real time.
            platform::setclock(nullptr);
            pthread_barrier_wait(&shared->start);
            for (int k = 0; k < perprocess; ++k) {
                const std::string id = std::to_string(p) + (k < 10 ? "0" : "") + std::to_string(k);
                for (const std::string& file : {"N" + id + "-1.DET", "77-" + id + ".DET"}) {
                    try {
                        Result r = import(file);
                        if (!r.releaseadded) shared->failures++;
                    } catch (const std::exception& e) {
                        std::fprintf(stderr, "%s\n", e.what());
                        shared->failures++;
                    }
                }
            }
            // A message in a child would fail no test: it fails the child.
            ::_exit(ui.shown().empty() ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    }
    EXPECT_EQ(shared->failures.load(), 0);
    pthread_barrier_destroy(&shared->start);
    ::munmap(memory, sizeof(Shared));

    const std::vector<std::string> jobs = jobnumbers();
    EXPECT_EQ(jobs.size(), 2u + 2 * perprocess);
    EXPECT_EQ(std::count(jobs.begin(), jobs.end(), "77"), 1);
    int shared77 = 0;
    for (const Releaserecord& r : releasesof("77")) shared77 += r.Releasenumber.isblank() ? 0 : 1;
    EXPECT_EQ(shared77, 2 * perprocess);
    EXPECT_FALSE(root.exists(permission));
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/77.LOC"));
}

}  // namespace
