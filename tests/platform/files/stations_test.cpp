// Two machines of one host name (PCs imaged alike) on one data drive are
// two stations: each names the files it is writing by the host name and
// its own machine id, and neither takes the other's files for those of a
// dead process of its own, whose process ids mean nothing across machines:
// the temporaries of a write, the drawing lock and a taken record queue.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/drawing/drawinglock.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/recordqueue.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::TempRoot;

namespace {

// This test program stands for one machine or the other of a pair that
// share the host name; the machine's own id again when it ends.
class Twins : public testing::Test {
protected:
    static constexpr const char* first = "1111aaaa2222bbbb3333cccc4444dddd";
    static constexpr const char* second = "5555eeee6666ffff7777000088889999";
    void as(const char* machine) { setthismachineid(machine); }
    void TearDown() override { setthismachineid(""); }

    // A process id that is not running (here).
    static pid_t deadpid() {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(0);
        ::waitpid(pid, nullptr, 0);
        return pid;
    }
};

TEST_F(Twins, TheMachinesOfOneHostNameAreNamedApart) {
    as(first);
    const std::string one = thisstation();
    as(second);
    const std::string two = thisstation();
    EXPECT_NE(one, two);
    for (const std::string& name : {one, two}) {
        EXPECT_TRUE(stationtext(name)) << name;
        EXPECT_LE(name.size(), 64u);
    }
    // The host name leads both, so a person reading a file name knows it.
    const std::size_t common = std::mismatch(one.begin(), one.end(), two.begin()).first - one.begin();
    EXPECT_GT(common, 0u);
    setthismachineid("");
    EXPECT_TRUE(stationtext(thisstation()));
}

// A write at work on the first machine, whose process id is not running
// on the second: the second's sweep keeps its temporary until it is an
// hour old; the first, knowing its own process gone, removes it at once.
TEST_F(Twins, ATemporaryOfTheTwinIsKeptWhileItsWriteMayBeAtWork) {
    TempRoot root;
    const pid_t writer = deadpid();
    as(first);
    const std::string station = thisstation();
    const std::string name = ".1001-1.dxf.tmp" + std::to_string(writer) + "-0." + station;
    root.writefile("C/CADDWGS/" + name, std::string(4096, 'x'));
    as(second);
    EXPECT_FALSE(leftbydeadwriter(writer, station, 60));
    EXPECT_TRUE(leftbydeadwriter(writer, station, 3600));
    removelefttemporaries(root.host("C/CADDWGS"));
    EXPECT_TRUE(root.exists("C/CADDWGS/" + name));
    as(first);
    removelefttemporaries(root.host("C/CADDWGS"));
    EXPECT_FALSE(root.exists("C/CADDWGS/" + name));
}

// The drawing lock of the twin, its process not running here, is another
// station's: the drawing opens read-only there, not taken over.
TEST_F(Twins, TheTwinsDrawingLockIsNotTakenOver) {
    TempRoot root;
    const std::string drawing = root.host("C/1001-1.dxf");
    root.writefile("C/1001-1.dxf", "");
    const pid_t holder = deadpid();
    as(first);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    root.writefile("C/1001-1.dxf.lck", std::string(host) + " " + std::to_string(holder) + " " + thisstation() + "\n");
    const std::string lock = root.readfile("C/1001-1.dxf.lck");
    as(second);
    std::string holdertext;
    EXPECT_FALSE(lockdrawing(drawing, &holdertext));
    EXPECT_EQ(holdertext, std::string(host) + " (process " + std::to_string(holder) + ")");
    EXPECT_EQ(root.readfile("C/1001-1.dxf.lck"), lock);
    // The first machine itself takes over what its ended run left.
    as(first);
    EXPECT_TRUE(lockdrawing(drawing));
    EXPECT_NE(root.readfile("C/1001-1.dxf.lck"), lock);
    unlockdrawing(drawing);
    EXPECT_FALSE(root.exists("C/1001-1.dxf.lck"));
}

// A merge at work on the first machine has taken the queue; the second
// machine's take leaves those records alone (they are not lost, nor taken
// twice) until the first machine's own next take finds its run gone.
TEST_F(Twins, TheTwinsTakenRecordsAreLeftToIt) {
    TempRoot root;
    root.makefolder("C/DATA");
    const std::string queue = "C:\\DATA\\RADUPD.TXT";
    queueappend(queue, "A1");
    as(first);
    const pid_t taker = ::fork();
    if (taker == 0) {
        std::string bytes, taken;
        ::_exit(queuetake(queue, bytes, taken) && bytes == "A1" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(taker, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    as(second);
    queueappend(queue, "B2");
    std::string bytes, taken;
    ASSERT_TRUE(queuetake(queue, bytes, taken));
    EXPECT_EQ(bytes, "B2");
    std::filesystem::remove(hostpath(taken));

    as(first);
    queueappend(queue, "C3");
    ASSERT_TRUE(queuetake(queue, bytes, taken));
    EXPECT_EQ(bytes, "A1C3");
}

}  // namespace
