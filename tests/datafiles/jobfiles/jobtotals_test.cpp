// Job totals update: the job's totals are the sums of its releases' totals
// (estimate releases skipped, overflowing cells kept); with the modify
// permission held elsewhere the job is queued in the mode's update file and
// the job master is untouched; otherwise the record is rewritten (in place
// or by search), the queue merged and the permission given up; the pending
// list of the job tracker gets the job after a failed login.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <limits>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/jobtotals.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "exchange/jobtracker.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;
using namespace datafiles;

const char* const jobmas = "C/ZORVA97/DATA/JOBMAS.TXT";
const char* const queue = "C/ZORVA97/DATA/JOBMAS.UPD";
const char* const lock = "C/ZORVA97/DATA/JOBMAS.LOC";

Jobrecord job(const std::string& number, const std::string& name) {
    Jobrecord j;
    j.Jobnumber = number;
    j.Jobname = name;
    return j;
}

Releaserecord release(const std::string& number, int32_t base) {
    Releaserecord r;
    r.Releasenumber = number;
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 4; ++j) r.totals(i, j) = base + 10 * i + j;
    return r;
}

class JobTotals : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = state().settings;
        s.datadrive = "C:";
        s.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        root.writefile("C/ZORVA97/SYSTEM/misc/lockfile.txt", "station\r\n");
        root.makefolder("C/ZORVA97/DATA/REL");
        std::vector<Jobrecord> jobs{Jobrecord{}, job("1111", "OTHER"), job("1234", "BRIDGE")};
        jobs[1].totals(20, 1) = 777;
        ASSERT_TRUE(saveradazudiv(jobs));
        std::vector<Releaserecord> releases{Releaserecord{}, release("1234-001", 100), release("1234-EST", 5000),
                                            release("1234-002", 200)};
        ASSERT_TRUE(writerelease("1234", releases));
        state().core.currentjob = job("1234", "BRIDGE");
    }
    std::vector<Jobrecord> readjobs() {
        std::vector<Jobrecord> jobs(2);
        EXPECT_TRUE(readradazudiv(jobs));
        return jobs;
    }
    testsupport::TempRoot root;
};

TEST_F(JobTotals, SumsSkipEstimatesAndKeepOverflowingCells) {
    std::vector<Releaserecord> releases{Releaserecord{}, release("1234-001", 100), release("1234-EST", 5000),
                                        release("1234-002", std::numeric_limits<int32_t>::max() - 300)};
    sumreleasetotals(releases);
    const WeightTotals& t = state().core.currentjob.totals;
    EXPECT_EQ(t(1, 1), std::numeric_limits<int32_t>::max() - 300 + 100 + 11 + 11);
    // 304 + (max - 300 + 204) overflows: the cell keeps release 001's value.
    EXPECT_EQ(t(20, 4), 100 + 204);
}

TEST_F(JobTotals, SingleUserRewritesTheJobWithTheReleaseSums) {
    // The record number names the other job: the whole file is searched.
    state().jobs.currentjobrecordno = 1;
    updatejobtotals();
    const auto jobs = readjobs();
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(jobs[2].totals(i, j), 300 + 20 * i + 2 * j);
    EXPECT_EQ(jobs[1].totals(20, 1), 777);
    EXPECT_FALSE(root.exists(lock));
    EXPECT_FALSE(root.exists(queue));
}

TEST_F(JobTotals, InPlaceUpdateAndNoReleaseFileGivesZeros) {
    state().core.currentjob = job("1111", "OTHER");
    state().jobs.currentjobrecordno = 1;
    updatejobtotals();
    EXPECT_EQ(readjobs()[1].totals, WeightTotals{});
}

TEST_F(JobTotals, HeldElsewhereQueuesOneRecordAndLeavesTheJobMaster) {
    state().settings.multiuserradazudiv = true;
    root.writefile(lock, "other station\r\n");
    const std::string before = root.readfile(jobmas);
    updatejobtotals();
    EXPECT_EQ(root.readfile(jobmas), before);
    const std::string queued = root.readfile(queue);
    ASSERT_EQ(queued.size(), 1000u);
    Jobrecord q;
    ASSERT_TRUE(q.decode(queued));
    EXPECT_EQ(q.Jobnumber.text(), "1234");
    EXPECT_EQ(q.totals(20, 4), 300 + 400 + 8);
    EXPECT_TRUE(root.exists(lock));

    updatejobtotals();
    EXPECT_EQ(root.readfile(queue).size(), 2000u);
}

TEST_F(JobTotals, MultiUserTakesMergesAndGivesUpThePermission) {
    state().settings.multiuserradazudiv = true;
    state().jobs.radazudivmodifyheld = true;  // held from the job master screen
    Jobrecord other = job("1111", "OTHER");
    other.totals(1, 1) = 42;
    ASSERT_TRUE(appendradazudivupd(other, true));
    updatejobtotals();
    const auto jobs = readjobs();
    EXPECT_EQ(jobs[1].totals(1, 1), 42);  // the queued update was merged
    EXPECT_EQ(jobs[2].totals(1, 1), 300 + 22);
    EXPECT_FALSE(root.exists(queue));
    EXPECT_FALSE(root.exists(lock));
    EXPECT_FALSE(state().jobs.radazudivmodifyheld);
}

TEST_F(JobTotals, EstimatingModeQueuesInTheEstimatingUpdateFile) {
    state().core.modeestimating = true;
    state().settings.multiuserradazudiv = true;
    root.writefile("C/ZORVA97/DATA/EJOBMAS.LOC", "other station\r\n");
    updatejobtotals();
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/EJOBMAS.UPD").size(), 1000u);
    EXPECT_FALSE(root.exists(queue));
}

TEST_F(JobTotals, FailedTrackerLoginAddsTheJobToThePendingList) {
    state().settings.jtmloginfailed = true;
    updatejobtotals();
    updatejobtotals();
    const auto lines = platform::splitlines(root.readfile("C/ZORVA97/DATA/JOBTRACKER/QRNjobspending.txt"));
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_EQ(exchange::jtmpendingentry(line), "1234");
}

TEST_F(JobTotals, BlankJobNumberDoesNothing) {
    state().core.currentjob = Jobrecord{};
    state().settings.jtmloginfailed = true;
    const std::string before = root.readfile(jobmas);
    updatejobtotals();
    EXPECT_EQ(root.readfile(jobmas), before);
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/JOBTRACKER"));
}

TEST_F(JobTotals, LockTakenBetweenTheTestAndTheTakeQueuesAndLeavesTheLock) {
    state().settings.multiuserradazudiv = true;
    // A name that the test finds free and the exclusive take finds taken,
    // as when another station takes the lock in between.
    std::filesystem::create_symlink(root.host("C/ZORVA97/DATA/elsewhere"), root.host(lock));
    const std::string before = root.readfile(jobmas);
    updatejobtotals();
    EXPECT_EQ(root.readfile(jobmas), before);
    EXPECT_EQ(root.readfile(queue).size(), 1000u);
    EXPECT_TRUE(std::filesystem::is_symlink(root.host(lock)));
    EXPECT_FALSE(state().jobs.radazudivmodifyheld);
}

TEST_F(JobTotals, TwoStationsUpdatingAtOnceLoseNothingAndKeepEachOthersLock) {
    // Two processes, each a station with its own station lock text, each
    // updating its own job 100 times; release total (1, 1) of update u is
    // u. Every job must end with its last update once the queue is merged,
    // and no station may ever find its own lock left behind.
    const int updates = 100;
    std::vector<Jobrecord> master{Jobrecord{}, job("S0", "STATION 0"), job("S1", "STATION 1")};
    ASSERT_TRUE(saveradazudiv(master));
    state().settings.multiuserradazudiv = true;
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            platform::setui(nullptr);
            const std::string station = "station " + std::to_string(c) + "\r\n";
            const std::string misc = "C/ZORVA97/SYSTEM/misc" + std::to_string(c) + "/";
            root.writefile(misc + "lockfile.txt", station);
            state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc" + std::to_string(c) + "\\";
            const std::string number = "S" + std::to_string(c);
            int faults = 0;
            for (int u = 1; u <= updates; ++u) {
                std::vector<Releaserecord> releases{Releaserecord{}, Releaserecord{}};
                releases[1].Releasenumber = number + "-1";
                releases[1].totals(1, 1) = u;
                if (!writerelease(number, releases)) ++faults;
                state().core.currentjob = job(number, "STATION " + std::to_string(c));
                state().jobs.currentjobrecordno = c + 1;
                try {
                    updatejobtotals();
                } catch (...) {
                    ++faults;
                }
                std::string held;
                try {
                    held = platform::readwholefile("C:\\ZORVA97\\DATA\\JOBMAS.LOC");
                } catch (...) {
                }
                if (held == station) ++faults;  // our own lock left behind
            }
            ::_exit(faults == 0 ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::size_t done = 0;
    while (done < children.size()) {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, WNOHANG);
        if (pid > 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "station process " << pid;
            ++done;
        } else if (std::chrono::steady_clock::now() > deadline) {
            for (pid_t child : children) ::kill(child, SIGKILL);
            while (::waitpid(-1, &status, 0) > 0) {
            }
            FAIL() << "the two stations did not finish within 120 s";
        } else {
            ::usleep(2000);
        }
    }
    EXPECT_FALSE(root.exists(lock));
    // The last update of a station may wait in the queue for the next
    // holder of the permission, as the job master screen merges it.
    bool merged = false;
    mergeradazudivupdates(true, merged);
    const auto jobs = readjobs();
    EXPECT_EQ(jobs[1].totals(1, 1), updates);
    EXPECT_EQ(jobs[2].totals(1, 1), updates);
}

}  // namespace
