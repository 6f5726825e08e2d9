// Lock files: each lock has its own upper-case path per data set and job
// (trimmed job numbers name the same lock); a lock is taken by one
// exclusive create holding the station lock text, so of several processes
// racing for it exactly one wins and the job-master permission is never
// held twice; taking a held lock and giving up an absent one change
// nothing and say nothing; a missing lockfile.txt is laid down again rather
// than leaving the station unable to lock; a lock that cannot be created
// or removed tells the user; the clear-all runs once per "Y" of settings
// line 74 and only with line 73 on.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>

#include "app/state/state.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/settings/settings.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/temproot.h"

using namespace datafiles;

namespace {

const char* const stationtext = "STATION 7 LOCK\r\n";

class LockFiles : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"C"};

    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "C:";
        app::state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        root.writefile("C/ZORVA97/SYSTEM/misc/lockfile.txt", stationtext);
        root.makefolder("C/ZORVA97/DATA/REL");
        root.makefolder("C/ZORVA97/DATA/ESTIMATE");
    }
    void estimating(bool on) { app::state().core.modeestimating = on; }
    // The names in a data folder, as they are on disk.
    std::vector<std::string> names(const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(root.host(folder)))
            if (e.is_regular_file()) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace

TEST_F(LockFiles, PathsPerDataSetAndTrimmedJobNumber) {
    struct Case {
        bool estimating;
        std::string job;
        const char* joblock;
        const char* folderlock;
    };
    const Case cases[] = {
        {false, "1234", "C:\\ZORVA97\\DATA\\JOBMAS.LOC", "C:\\ZORVA97\\DATA\\REL\\1234.LOC"},
        {false, std::string(" ab12  \0\0", 9), "C:\\ZORVA97\\DATA\\JOBMAS.LOC",
         "C:\\ZORVA97\\DATA\\REL\\AB12.LOC"},
        {true, "1234", "C:\\ZORVA97\\DATA\\EJOBMAS.LOC", "C:\\ZORVA97\\DATA\\ESTIMATE\\1234.LOC"},
    };
    for (const Case& c : cases) {
        estimating(c.estimating);
        EXPECT_EQ(joblockpath(), c.joblock);
        EXPECT_EQ(folderlockpath(c.job), c.folderlock);
    }
}

TEST_F(LockFiles, TakeCopiesTheStationTextAndGiveUpDeletes) {
    EXPECT_TRUE(setlockfile(true, "1234  "));
    EXPECT_FALSE(locktakefoundheld());
    EXPECT_EQ(names("C/ZORVA97/DATA/REL"), std::vector<std::string>{"1234.LOC"});
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/REL/1234.LOC"), stationtext);
    EXPECT_TRUE(isfolderlocked(std::string("1234\0", 5)));

    // Held already (by anyone): nothing happens, quietly.
    root.writefile("C/ZORVA97/DATA/REL/1234.LOC", "OTHER STATION");
    EXPECT_FALSE(setlockfile(true, "1234"));
    EXPECT_TRUE(locktakefoundheld());
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/REL/1234.LOC"), "OTHER STATION");

    EXPECT_TRUE(setlockfile(false, "1234"));
    EXPECT_FALSE(isfolderlocked("1234"));
    EXPECT_TRUE(setlockfile(false, "1234"));  // absent: nothing to do

    std::string holder = "h";
    std::string since = "s";
    EXPECT_FALSE(isjoblocked(holder, since));
    EXPECT_TRUE(setjoblock(true));
    EXPECT_TRUE(isjoblocked(holder, since));
    EXPECT_EQ(holder, "h");
    EXPECT_EQ(since, "s");
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/JOBMAS.LOC"));
    EXPECT_FALSE(setjoblock(true));
    EXPECT_TRUE(setjoblock(false));
    EXPECT_FALSE(isjoblocked(holder, since));
}

TEST_F(LockFiles, DataSetsHaveSeparateLocks) {
    estimating(true);
    EXPECT_TRUE(setlockfile(true, "1234"));
    EXPECT_TRUE(setjoblock(true));
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/ESTIMATE/1234.LOC"));
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/EJOBMAS.LOC"));
    estimating(false);
    std::string holder, since;
    EXPECT_FALSE(isfolderlocked("1234"));
    EXPECT_FALSE(isjoblocked(holder, since));
    EXPECT_TRUE(setlockfile(true, "1234"));
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/REL/1234.LOC"));
}

TEST_F(LockFiles, MissingStationTextIsLaidDownAgain) {
    std::filesystem::remove(root.host("C/ZORVA97/SYSTEM/misc/lockfile.txt"));
    EXPECT_TRUE(setlockfile(true, "77"));
    EXPECT_TRUE(isfolderlocked("77"));
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/lockfile.txt"), defaultlockfiletext());
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/REL/77.LOC"), defaultlockfiletext());
}

TEST_F(LockFiles, LockThatCannotBeCreatedTellsTheUser) {
    // No DATA folder: the create fails for a reason other than a holder,
    // after the retries of each kind (the count for a job, the time bound
    // for the job master).
    std::filesystem::remove_all(root.host("C/ZORVA97/DATA"));
    for (bool joblock : {false, true}) {
        const std::string path = joblock ? "C:\\ZORVA97\\DATA\\JOBMAS.LOC" : "C:\\ZORVA97\\DATA\\REL\\5.LOC";
        std::string reason;
        try {
            platform::copyfile("C:\\ZORVA97\\SYSTEM\\misc\\lockfile.txt", path, true);
        } catch (const platform::Error& e) {
            reason = e.what();
        }
        ASSERT_FALSE(reason.empty());
        ui.expectmsgbox("The lock file " + path + " could not be created.\r\n\r\n" + reason +
                            "\r\n\r\nThe lock is not held. Check that the data folder can be written "
                            "to, then try again.",
                        "Lock Not Taken", platform::vbOK);
        EXPECT_FALSE(joblock ? setjoblock(true) : setlockfile(true, "5"));
        // Failed, not held: a wait for the lock ends here.
        EXPECT_FALSE(locktakefoundheld());
        ui.verify();
    }
}

TEST_F(LockFiles, ClearAllRunsOncePerRequestAndOnlyInMultiUser) {
    struct Case {
        const char* line73;
        bool cleared;
    };
    for (const Case c : {Case{"Y", true}, Case{"N", false}}) {
        auto& s = app::state().settings;
        s.parmslines.assign(801, std::string(100, ' '));
        auto setvalue = [&](int n, const std::string& value) { s.parmslines[n].replace(40, value.size(), value); };
        setvalue(1, "C:");
        setvalue(2, "C:");
        setvalue(73, c.line73);
        setvalue(74, "Y");
        initsettings();
        ASSERT_TRUE(s.clearlocksrequested);
        std::filesystem::remove(root.host("C/ZORVA97/SYSTEM/PARMS.TXT"));
        root.makefolder("C/ZORVA97/DATA/REL");
        root.makefolder("C/ZORVA97/DATA/ESTIMATE");
        for (const char* f : {"C/ZORVA97/DATA/JOBMAS.LOC", "C/ZORVA97/DATA/EJOBMAS.LOC", "C/ZORVA97/DATA/REL/1.LOC",
                              "C/ZORVA97/DATA/REL/W01DUMMY.LOC", "C/ZORVA97/DATA/ESTIMATE/2.loc"})
            root.writefile(f, "x");
        root.writefile("C/ZORVA97/DATA/REL/1.REL", "keep");
        estimating(true);

        clearalllocks();

        EXPECT_TRUE(app::state().core.modeestimating);
        if (c.cleared) {
            EXPECT_EQ(s.parmslines[74][40], 'N');
            EXPECT_FALSE(s.clearlocksrequested);
            const std::string saved = root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT");
            ASSERT_GE(saved.size(), 102u * 74);
            EXPECT_EQ(saved[102 * 73 + 40], 'N');
            EXPECT_EQ(names("C/ZORVA97/DATA/REL"), std::vector<std::string>{"1.REL"});
            EXPECT_TRUE(names("C/ZORVA97/DATA/ESTIMATE").empty());
            EXPECT_FALSE(root.exists("C/ZORVA97/DATA/JOBMAS.LOC"));
            EXPECT_FALSE(root.exists("C/ZORVA97/DATA/EJOBMAS.LOC"));
        } else {
            EXPECT_EQ(s.parmslines[74][40], 'Y');
            EXPECT_TRUE(s.clearlocksrequested);
            EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/PARMS.TXT"));
            EXPECT_EQ(names("C/ZORVA97/DATA/REL").size(), 3u);
            EXPECT_TRUE(root.exists("C/ZORVA97/DATA/JOBMAS.LOC"));
            std::filesystem::remove_all(root.host("C/ZORVA97/DATA"));
        }
    }
}

namespace {

// Memory shared by the racing processes.
struct Race {
    pthread_barrier_t barrier;
    std::atomic<int> wins[400];
    std::atomic<int> holders;
    std::atomic<int> overlaps;
    std::atomic<int> taken;
    std::atomic<int> failures;
};

// Runs body(i) in n child processes started at the same moment; true when
// every child ended normally.
template <class Body>
bool racechildren(Race* race, int n, Body body) {
    pthread_barrierattr_t attr;
    pthread_barrierattr_init(&attr);
    pthread_barrierattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_barrier_init(&race->barrier, &attr, static_cast<unsigned>(n));
    std::vector<pid_t> children;
    for (int i = 0; i < n; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            body(i);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    bool ok = true;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    pthread_barrier_destroy(&race->barrier);
    return ok;
}

}  // namespace

TEST_F(LockFiles, RacingProcessesNeverBothHoldALock) {
    void* shared = ::mmap(nullptr, sizeof(Race), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    Race* race = new (shared) Race{};
    const int processes = 6;
    const int rounds = 150;

    // Each round every process takes the same job's lock at once: exactly
    // one wins.
    ASSERT_TRUE(racechildren(race, processes, [&](int) {
        for (int r = 0; r < rounds; ++r) {
            pthread_barrier_wait(&race->barrier);
            if (setlockfile(true, "R" + std::to_string(r))) race->wins[r]++;
        }
    }));
    for (int r = 0; r < rounds; ++r) EXPECT_EQ(race->wins[r].load(), 1) << "round " << r;

    // The job-master permission taken and given up over and over: never
    // two holders at once.
    ASSERT_TRUE(racechildren(race, processes, [&](int) {
        pthread_barrier_wait(&race->barrier);
        for (int k = 0; k < rounds; ++k) {
            if (!setjoblock(true)) continue;
            if (race->holders.fetch_add(1) != 0) race->overlaps++;
            race->taken++;
            ::usleep(50);
            race->holders.fetch_sub(1);
            if (!setjoblock(false)) race->failures++;
        }
    }));
    EXPECT_EQ(race->overlaps.load(), 0);
    EXPECT_EQ(race->failures.load(), 0);
    EXPECT_GT(race->taken.load(), 0);
    EXPECT_TRUE(ui.shown().empty());
    ::munmap(shared, sizeof(Race));
}
