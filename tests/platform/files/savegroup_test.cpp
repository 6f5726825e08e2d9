// Files saved as one: a save that fails on the way, or whose process is
// killed between two of its files, leaves every file of the group as it
// was before it (the next run puts them back by the journal); a kept save
// leaves them all new; nothing of the group's bookkeeping stays behind.
// A journal names only files of its group, and one of a writer still
// running is left alone.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/files/filewriter.h"
#include "platform/files/savegroup.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::TempRoot;

namespace {

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

struct Group {
    TempRoot root;
    std::string journal = root.host("C/.R.DET.saving");
    std::vector<std::string> files = {root.host("C/R.DET"), root.host("C/R.DEE"), root.host("C/R.dxf")};

    Group() {
        root.writefile("C/R.DET", "list 1");
        root.writefile("C/R.DEE", "extras 1");
        // The drawing is made by the save.
    }
    // What the three files hold ("-" for none).
    std::vector<std::string> held() const {
        std::vector<std::string> out;
        for (const auto& f : files) out.push_back(std::filesystem::exists(f) ? root.readfile(f.substr(root.path().size() + 1)) : "-");
        return out;
    }
    void writenew(std::size_t count) const {
        const char* texts[] = {"list 2", "extras 2", "drawing 2"};
        for (std::size_t i = 0; i < count; ++i) writefileatomic(files[i], texts[i]);
    }
};

const std::vector<std::string> before{"list 1", "extras 1", "-"};
const std::vector<std::string> after{"list 2", "extras 2", "drawing 2"};
const std::vector<std::string> onlyfiles{"R.DEE", "R.DET"};

}  // namespace

TEST(Savegroup, AFailedSaveLeavesEveryFileAsBeforeAndAKeptOneEveryFileNew) {
    for (std::size_t written = 0; written <= 3; ++written) {
        SCOPED_TRACE(written);
        Group g;
        {
            Savegroup save(g.journal, g.files);
            g.writenew(written);
        }
        EXPECT_EQ(g.held(), before);
        EXPECT_EQ(entries(g.root.host("C")), onlyfiles);
    }
    Group g;
    {
        Savegroup save(g.journal, g.files);
        g.writenew(3);
        save.keep();
    }
    EXPECT_EQ(g.held(), after);
    EXPECT_EQ(entries(g.root.host("C")), (std::vector<std::string>{"R.DEE", "R.DET", "R.dxf"}));
    EXPECT_FALSE(undounfinishedsave(g.journal, g.files));
}

TEST(Savegroup, ASaveKilledBetweenItsFilesIsUndoneByTheNextRun) {
    for (std::size_t written = 0; written <= 3; ++written) {
        SCOPED_TRACE(written);
        Group g;
        const pid_t child = ::fork();
        if (child == 0) {
            Savegroup save(g.journal, g.files);
            g.writenew(written);
            ::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (written > 0) {
            EXPECT_NE(g.held(), before);
        }
        EXPECT_TRUE(undounfinishedsave(g.journal, g.files));
        EXPECT_EQ(g.held(), before);
        EXPECT_EQ(entries(g.root.host("C")), onlyfiles);
    }
}

TEST(Savegroup, AJournalTouchesOnlyItsGroupAndNotAWriterStillRunning) {
    Group g;
    g.root.writefile("C/OTHER.DAT", "keep me");
    const std::string other = g.root.host("C/OTHER.DAT");
    // A journal of a dead process that claims a file outside the group
    // was made by the save.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    g.root.writefile("C/.R.DET.saving",
                     "ZORVA97 SAVE 1\n" + std::to_string(dead) + " " + thisstation() + "\n0 " + other + "\n");
    EXPECT_TRUE(undounfinishedsave(g.journal, g.files));
    EXPECT_EQ(g.root.readfile("C/OTHER.DAT"), "keep me");
    // The save of a process still running here is its own business.
    g.root.writefile("C/.R.DET.saving", "ZORVA97 SAVE 1\n" + std::to_string(::getppid()) + " " + thisstation() +
                                            "\n0 " + g.files[0] + "\n");
    EXPECT_FALSE(undounfinishedsave(g.journal, g.files));
    EXPECT_EQ(g.root.readfile("C/R.DET"), "list 1");
}
