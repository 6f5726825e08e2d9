// Files saved as one: a save that fails on the way, or whose process is
// killed between two of its files, leaves every file of the group as it
// was before it (the next run puts them back by the journal); a kept save
// leaves them all new; nothing of the group's bookkeeping stays behind.
// A journal names only files of its group, and one of a writer still
// running is left alone. A save whose journal cannot be removed is not
// done: its files go back. A journal names its files from the data root,
// so a station that mounts the drive elsewhere still puts them back (and
// the first journals, of host paths, are read there too).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/files/error.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/savegroup.h"
#include "support/filefaults.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::injectsavefailure;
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

TEST(Savegroup, ASaveIsNotDoneWhileItsJournalCannotBeRemoved) {
    struct Case {
        const char* what;
        bool readonly;  // every removal and putting back fails, else only the first removal
    } cases[] = {{"an I/O error once", false}, {"a drive turned read-only", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Group g;
        {
            Savegroup save(g.journal, g.files);
            g.writenew(3);
            injectsavefailure(EIO, c.readonly);
            EXPECT_THROW(save.keep(), Error);
        }
        if (!c.readonly) {
            // Put back at once: the files are those of the save before.
            EXPECT_EQ(g.held(), before);
            EXPECT_EQ(entries(g.root.host("C")), onlyfiles);
            continue;
        }
        // Nothing could be put back: the journal stays, and the next run
        // (the drive writable again) puts the files back by it.
        EXPECT_EQ(g.held(), after);
        EXPECT_TRUE(std::filesystem::exists(g.journal));
        injectsavefailure(0, false);
        EXPECT_TRUE(undounfinishedsave(g.journal, g.files));
        EXPECT_EQ(g.held(), before);
        EXPECT_EQ(entries(g.root.host("C")), onlyfiles);
    }
}

TEST(Savegroup, AJournalIsReadWhereTheDataRootIsMountedElsewhere) {
    struct Case {
        const char* what;
        bool firstkind;  // a journal naming host paths, as the first journals did
    } cases[] = {{"journal from the data root", false}, {"journal of host paths", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Group g;
        if (c.firstkind) {
            const pid_t dead = ::fork();
            if (dead == 0) ::_exit(0);
            ::waitpid(dead, nullptr, 0);
            for (const std::string& f : g.files)
                if (std::filesystem::exists(f)) std::filesystem::copy_file(f, f.substr(0, f.rfind('/') + 1) + "." + f.substr(f.rfind('/') + 1) + ".before");
            g.root.writefile("C/.R.DET.saving", "ZORVA97 SAVE 1\n" + std::to_string(dead) + " " + thisstation() +
                                                    "\n1 " + g.files[0] + "\n1 " + g.files[1] + "\n0 " + g.files[2] + "\n");
            g.writenew(3);
        } else {
            const pid_t child = ::fork();
            if (child == 0) {
                Savegroup save(g.journal, g.files);
                g.writenew(3);
                ::raise(SIGKILL);
            }
            ASSERT_EQ(::waitpid(child, nullptr, 0), child);
            // The journal does not say where this station keeps the root.
            EXPECT_EQ(g.root.readfile("C/.R.DET.saving").find(g.root.path()), std::string::npos);
        }
        ASSERT_EQ(g.held(), after);
        // Another station: the same drive under another path.
        char base[] = "/tmp/zorva97-mount-XXXXXX";
        ASSERT_TRUE(::mkdtemp(base));
        const std::string mount = std::string(base) + "/data";
        std::filesystem::create_directory_symlink(g.root.path(), mount);
        setroot(mount);
        std::vector<std::string> there;
        for (const std::string& f : g.files) there.push_back(mount + f.substr(g.root.path().size()));
        Leftsave found;
        EXPECT_TRUE(undounfinishedsave(mount + "/C/.R.DET.saving", there, &found));
        EXPECT_EQ(found.files, there);
        EXPECT_TRUE(found.strangers.empty());
        setroot(g.root.path());
        std::filesystem::remove_all(base);
        EXPECT_EQ(g.held(), before);
        EXPECT_EQ(entries(g.root.host("C")), onlyfiles);
    }
}
