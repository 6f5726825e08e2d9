// The record queue's take: records left in a taken file by a taker that
// died before deleting it are taken again by the next take, ahead of the
// queue's own records and oldest first, each exactly once; the taken files
// of takers that may still be at work are left alone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/filewriter.h"
#include "platform/files/recordqueue.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::TempRoot;

namespace {

const std::string queue = "C:\\DATA\\RADUPD.TXT";

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The name this station's takers give their files.
std::string thishost() { return platform::thisstation(); }

// A process id that is no longer running.
pid_t deadpid() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A taken file's name as a taker on `host` with `pid` made it `ago` ago.
std::string takenname(const std::string& host, long pid, std::chrono::seconds ago) {
    const auto when = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::system_clock::now().time_since_epoch() - ago)
                          .count();
    char suffix[160];
    std::snprintf(suffix, sizeof suffix, ".%s-%ld-0-%llx.MRG", host.c_str(), pid,
                  static_cast<unsigned long long>(when));
    return "RADUPD.TXT" + std::string(suffix);
}

}  // namespace

TEST(RecordQueue, ATakerThatDiedLeavesItsRecordsForTheNextTake) {
    TempRoot root;
    root.makefolder("C/DATA");
    queueappend(queue, "A1");
    // A merge that takes the queue and dies before its records are safe.
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::string bytes, taken;
        ::_exit(queuetake(queue, bytes, taken) && bytes == "A1" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(entries(root.host("C/DATA")).size(), 1u);  // its taken file only

    queueappend(queue, "B2");
    std::string bytes, taken;
    ASSERT_TRUE(queuetake(queue, bytes, taken));
    EXPECT_EQ(bytes, "A1B2");
    EXPECT_EQ(root.readfile("C/DATA/" + taken.substr(queue.size() - 10)), "A1B2");
    EXPECT_EQ(entries(root.host("C/DATA")).size(), 1u);
    ::unlink(root.host("C/DATA/" + taken.substr(queue.size() - 10)).c_str());

    // Taken once: nothing is left to take.
    EXPECT_FALSE(queuetake(queue, bytes, taken));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(entries(root.host("C/DATA")).empty());
}

TEST(RecordQueue, OnlyTheTakenFilesOfTakersThatAreOverAreTakenOldestFirst) {
    TempRoot root;
    root.makefolder("C/DATA");
    using std::chrono::seconds;
    const std::string me = thishost();
    const long dead = deadpid();
    struct Case {
        std::string name;
        std::string records;
        bool taken;
    };
    // In the order of their names, not of their times.
    const Case cases[] = {
        {takenname(me, dead, seconds(60)), "D2", true},
        {takenname(me, dead, seconds(120)), "D1", true},
        {takenname("other-station", 4242, seconds(7200)), "H0", true},
        // Still at work: a running process here, ours, or another host's recent take.
        {takenname(me, ::getppid(), seconds(7200)), "L", false},
        {takenname(me, ::getpid(), seconds(7200)), "M", false},
        {takenname("other-station", 4242, seconds(60)), "R", false},
        // Not this queue's.
        {"EJOBUPD.TXT" + takenname(me, dead, seconds(60)).substr(10), "E", false},
        {takenname(me, dead, seconds(60)) + ".BAK", "K", false},
    };
    for (const Case& c : cases) root.writefile("C/DATA/" + c.name, c.records);

    // No queue: the leftovers alone are taken.
    std::string bytes, taken;
    ASSERT_TRUE(queuetake(queue, bytes, taken));
    EXPECT_EQ(bytes, "H0D1D2");
    const std::string takenfile = taken.substr(queue.size() - 10);
    EXPECT_EQ(root.readfile("C/DATA/" + takenfile), "H0D1D2");
    for (const Case& c : cases) {
        if (c.taken) {
            EXPECT_FALSE(root.exists("C/DATA/" + c.name)) << c.name;
        } else {
            EXPECT_EQ(root.readfile("C/DATA/" + c.name), c.records) << c.name;
        }
    }
    EXPECT_EQ(entries(root.host("C/DATA")).size(), 6u);

    // With a queue, the leftovers go ahead of its records.
    root.writefile("C/DATA/" + takenname(me, dead, seconds(30)), "D3");
    queueappend(queue, "Q1");
    ASSERT_TRUE(queuetake(queue, bytes, taken));
    EXPECT_EQ(bytes, "D3Q1");
    EXPECT_EQ(root.readfile("C/DATA/" + taken.substr(queue.size() - 10)), "D3Q1");
    EXPECT_EQ(entries(root.host("C/DATA")).size(), 7u);
}

// An update reads and rewrites the queue under its lock: processes adding
// lines by updates, and one by appends, all at once, lose none.
TEST(RecordQueue, UpdatesAndAppendsAtOnceLoseNothing) {
    TempRoot root;
    root.makefolder("C/DATA");
    constexpr int each = 100;
    pid_t pids[3];
    for (int p = 0; p < 3; ++p) {
        pids[p] = ::fork();
        if (pids[p] == 0) {
            for (int i = 0; i < each; ++i) {
                const std::string line = std::to_string(p) + "-" + std::to_string(i) + "\n";
                if (p == 2) queueappend(queue, line);
                else queueupdate(queue, [&](const std::string& bytes) { return bytes + line; });
            }
            ::_exit(0);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string bytes;
    ASSERT_TRUE(queueread(queue, bytes));
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(bytes.substr(at, end - at));
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
    EXPECT_EQ(lines.size(), 3u * each);
    // Nothing given back unchanged is written.
    struct stat before;
    ASSERT_EQ(::stat(root.host("C/DATA/RADUPD.TXT").c_str(), &before), 0);
    queueupdate(queue, [](const std::string& b) { return b; });
    struct stat after;
    ASSERT_EQ(::stat(root.host("C/DATA/RADUPD.TXT").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
}
