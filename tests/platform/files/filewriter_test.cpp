// The whole-file writer: a write or copy either replaces the target
// completely or, on any failure (full disk half way, unwritable folder,
// failed flush or rename), leaves the old file byte-identical with no
// temporary left beside it, and reports the failure with the right error.
// A read-only target and one that is not a regular file are refused, and
// the temporaries a dead writer left behind are removed by a later write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/files/filewriter.h"
#include "support/filefaults.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::injectwritefailure;
using testsupport::TempRoot;
using testsupport::WriteStage;

namespace {

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string bigtext(size_t size) {
    std::string s;
    for (size_t i = 0; i < size; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

// Runs the body in a child process (so that limits and a changed user stay
// there) and returns its exit code.
int inchild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// The error number the write threw in the child, or 0 when it succeeded.
int errornumberof(const std::function<void()>& step) {
    try {
        step();
        return 0;
    } catch (const Error& e) {
        return e.number();
    }
}

// The step's error, or "" when it succeeded.
std::string errortextof(const std::function<void()>& step) {
    try {
        step();
        return "";
    } catch (const Error& e) {
        return e.what();
    }
}

// Runs the body in a child as a user for whom permissions bind (nobody
// under root, else this user); its exit code (99 when nobody could not be
// taken).
int asnobody(const std::function<int()>& body) {
    return inchild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 99;
        return body();
    });
}

}  // namespace

TEST(FileWriter, CreatesAndReplacesKeepingPermissions) {
    TempRoot root;
    std::string target = root.host("C/PARMS.TXT");
    writefileatomic(target, "first\r\n");
    EXPECT_EQ(root.readfile("C/PARMS.TXT"), "first\r\n");
    ::chmod(target.c_str(), 0640);
    writefileatomic(target, "");
    EXPECT_EQ(root.readfile("C/PARMS.TXT"), "");
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(root.host("C")), std::vector<std::string>{"PARMS.TXT"});
}

TEST(FileWriter, InjectedFailuresLeaveOldFileIntact) {
    struct Case {
        WriteStage stage;
        int errnum;
        int number;
    } cases[] = {
        {WriteStage::Create, EACCES, errPermissionDenied},
        {WriteStage::Write, ENOSPC, errDiskFull},
        {WriteStage::Sync, EIO, errIO},
        {WriteStage::Rename, EXDEV, errPathFileAccess},
    };
    TempRoot root;
    const std::string old = bigtext(5000);
    root.writefile("C/BARLIST.DAT", old);
    for (const auto& c : cases) {
        injectwritefailure(c.stage, c.errnum, 70000);  // half of the new contents
        try {
            writefileatomic(root.host("C/BARLIST.DAT"), bigtext(140000));
            ADD_FAILURE() << "write did not fail at stage " << static_cast<int>(c.stage);
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_NE(std::string(e.what()).find("BARLIST.DAT"), std::string::npos) << e.what();
        }
        EXPECT_EQ(root.readfile("C/BARLIST.DAT"), old);
        EXPECT_EQ(entries(root.host("C")), std::vector<std::string>{"BARLIST.DAT"});
    }
}

TEST(FileWriter, RealFullDiskHalfWayLeavesOldFileIntact) {
    TempRoot root;
    const std::string old = bigtext(3000);
    root.writefile("C/JOBMAS.DAT", old);
    // A file-size limit makes the kernel refuse the write part way through.
    int number = inchild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return errornumberof([&] { writefileatomic(root.host("C/JOBMAS.DAT"), bigtext(100000)); });
    });
    EXPECT_EQ(number, errDiskFull);
    EXPECT_EQ(root.readfile("C/JOBMAS.DAT"), old);
    EXPECT_EQ(entries(root.host("C")), std::vector<std::string>{"JOBMAS.DAT"});
}

TEST(FileWriter, UnwritableFolderLeavesOldFileIntact) {
    TempRoot root;
    root.writefile("C/RO/PARMS.TXT", "old");
    ::chmod(root.path().c_str(), 0755);
    ::chmod(root.host("C").c_str(), 0755);
    ::chmod(root.host("C/RO").c_str(), 0555);
    ::chmod(root.host("C/RO/PARMS.TXT").c_str(), 0644);
    int number = inchild([&] {
        // Permissions do not bind the superuser: write as nobody instead.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 99;
        return errornumberof([&] { writefileatomic(root.host("C/RO/PARMS.TXT"), "new"); });
    });
    EXPECT_EQ(number, errPermissionDenied);
    EXPECT_EQ(root.readfile("C/RO/PARMS.TXT"), "old");
    EXPECT_EQ(entries(root.host("C/RO")), std::vector<std::string>{"PARMS.TXT"});
}

TEST(FileWriter, MissingFolderOrFolderTarget) {
    TempRoot root;
    try {
        writefileatomic(root.host("C/NOWHERE/X.TXT"), "x");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errPathNotFound);
    }
    root.makefolder("C/DIR");
    EXPECT_THROW(writefileatomic(root.host("C/DIR"), "x"), Error);
    EXPECT_EQ(entries(root.host("C")), std::vector<std::string>{"DIR"});
}

TEST(FileWriter, CopyKeepsTimeAndRefusesAnExistingTarget) {
    TempRoot root;
    root.writefile("C/lockfile.txt", "station 1");
    std::string source = root.host("C/lockfile.txt");
    timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, source.c_str(), old, 0);

    copyfileatomic(source, root.host("C/JOB.LOC"), true);
    EXPECT_EQ(root.readfile("C/JOB.LOC"), "station 1");
    struct stat st;
    ASSERT_EQ(::stat(root.host("C/JOB.LOC").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);

    root.writefile("C/lockfile.txt", "station 2");
    try {
        copyfileatomic(source, root.host("C/JOB.LOC"), true);
        ADD_FAILURE() << "copy replaced an existing target";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errFileExists);
    }
    EXPECT_EQ(root.readfile("C/JOB.LOC"), "station 1");
    copyfileatomic(source, root.host("C/JOB.LOC"), false);
    EXPECT_EQ(root.readfile("C/JOB.LOC"), "station 2");
}

// A fault meant for the writer is taken by the writer alone: another
// thread's create, write, flush and rename of a file of its own (a log)
// go through first. An exclusive copy refused at its rename is refused
// whichever way it tries to put the copy in place.
TEST(FileFaults, AreTakenByTheWritersOwnFilesAlone) {
    TempRoot root;
    root.writefile("C/BARLIST.DAT", "old");
    const std::string log = root.host("C/LOG.TXT");
    const struct {
        WriteStage stage;
        int errnum;
    } cases[] = {{WriteStage::Create, EACCES}, {WriteStage::Write, ENOSPC}, {WriteStage::Sync, EIO}, {WriteStage::Rename, EXDEV}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        injectwritefailure(c.stage, c.errnum);
        std::thread other([&] {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(::write(fd, "logged", 6), 6);
            EXPECT_EQ(::fsync(fd), 0);
            ::close(fd);
            EXPECT_EQ(::rename(log.c_str(), (log + ".1").c_str()), 0);
        });
        other.join();
        EXPECT_EQ(errornumberof([&] { writefileatomic(root.host("C/BARLIST.DAT"), "new"); }),
                  oserror(c.errnum, "", "").number());
        EXPECT_EQ(root.readfile("C/BARLIST.DAT"), "old");
        EXPECT_EQ(root.readfile("C/LOG.TXT.1"), "logged");
        std::filesystem::remove(log + ".1");
    }
    injectwritefailure(WriteStage::Rename, EACCES);
    EXPECT_EQ(errornumberof([&] { copyfileatomic(root.host("C/BARLIST.DAT"), root.host("C/COPY.DAT"), true); }),
              errPermissionDenied);
    EXPECT_EQ(entries(root.host("C")), std::vector<std::string>{"BARLIST.DAT"});
}

TEST(FileWriter, FailedCopyLeavesNoPartialTarget) {
    TempRoot root;
    root.writefile("C/SRC.DAT", bigtext(200000));
    injectwritefailure(WriteStage::Write, ENOSPC, 65536);
    EXPECT_THROW(copyfileatomic(root.host("C/SRC.DAT"), root.host("C/DST.DAT"), false), Error);
    EXPECT_EQ(entries(root.host("C")), std::vector<std::string>{"SRC.DAT"});
    try {
        copyfileatomic(root.host("C/MISSING.DAT"), root.host("C/DST.DAT"), false);
        ADD_FAILURE() << "copied a missing file";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errFileNotFound);
    }
    // A FIFO source is refused at once rather than waited on for a writer.
    ASSERT_EQ(::mkfifo(root.host("C/PIPE.DAT").c_str(), 0666), 0);
    EXPECT_THROW(copyfileatomic(root.host("C/PIPE.DAT"), root.host("C/DST.DAT"), false), Error);
    EXPECT_FALSE(std::filesystem::exists(root.host("C/DST.DAT")));
}

TEST(FileWriter, ReadOnlyAndNonRegularTargetsAreRefused) {
    TempRoot root;
    root.writefile("C/SRC.TXT", "new");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        int number;
    };
    const Case cases[] = {
        {"a file without write permission", [](const std::string& p) {
             std::ofstream(p) << "old";
             ::chmod(p.c_str(), 0444);
         }, errPermissionDenied},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0666); }, errPathFileAccess},
        {"a link to a device", [](const std::string& p) { ::symlink("/dev/null", p.c_str()); },
         errPathFileAccess},
        {"a folder", [](const std::string& p) { ::mkdir(p.c_str(), 0777); }, errPathFileAccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = root.host("C/PARMS.TXT");
        c.make(target);
        struct stat before;
        ASSERT_EQ(::lstat(target.c_str(), &before), 0);
        const std::string bytes = S_ISREG(before.st_mode) ? root.readfile("C/PARMS.TXT") : "";
        for (int copy = 0; copy < 2; ++copy) {
            try {
                if (copy) {
                    copyfileatomic(root.host("C/SRC.TXT"), target, false);
                } else {
                    writefileatomic(target, "new");
                }
                ADD_FAILURE() << (copy ? "copied over it" : "wrote over it");
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), c.number);
                EXPECT_NE(std::string(e.what()).find("PARMS.TXT"), std::string::npos) << e.what();
            }
            struct stat after;
            ASSERT_EQ(::lstat(target.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            if (S_ISREG(before.st_mode)) {
                EXPECT_EQ(root.readfile("C/PARMS.TXT"), bytes);
            }
            EXPECT_EQ(entries(root.host("C")), (std::vector<std::string>{"PARMS.TXT", "SRC.TXT"}));
        }
        std::filesystem::remove_all(target);
    }
}

TEST(FileWriter, PermissionFailuresAreReportedAsSuch) {
    TempRoot root;
    root.makefolder("C/RO");
    root.makefolder("C/OPEN");
    root.writefile("C/OPEN/THEIRS.TXT", "theirs");
    ::chmod(root.path().c_str(), 0755);
    ::chmod(root.host("C").c_str(), 0755);
    ::chmod(root.host("C/RO").c_str(), 0555);
    ::chmod(root.host("C/OPEN").c_str(), 0777);
    ::chmod(root.host("C/OPEN/THEIRS.TXT").c_str(), 0644);
    struct Case {
        const char* what;
        const char* path;
        const char* says;
        bool otheruser;  // the file is another user's: only root can act as one (nobody)
    };
    const Case cases[] = {
        // The folder is missing because it cannot be made: that is the cause.
        {"in a missing folder of a read-only folder", "C/RO/MISC/LOCAL.TXT", "cannot be made in", false},
        {"over another user's file", "C/OPEN/THEIRS.TXT", "read-only", true},
    };
    bool leftout = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otheruser && ::geteuid() != 0) {
            leftout = true;
            continue;
        }
        const std::string target = root.host(c.path);
        const int code = asnobody([&] {
            const std::string text = errortextof([&] { writefileatomic(target, "new"); });
            const bool said = text.find("Permission denied") != std::string::npos &&
                              text.find(c.says) != std::string::npos &&
                              text.find("No such file") == std::string::npos;
            if (!said) std::fprintf(stderr, "%s\n", text.c_str());
            return errornumberof([&] { writefileatomic(target, "new"); }) == errPermissionDenied && said ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
    }
    EXPECT_EQ(root.readfile("C/OPEN/THEIRS.TXT"), "theirs");
    EXPECT_EQ(entries(root.host("C/OPEN")), std::vector<std::string>{"THEIRS.TXT"});
    EXPECT_TRUE(entries(root.host("C/RO")).empty());
    if (leftout) GTEST_SKIP() << "writing over another user's file was not tried: it needs root";
}

TEST(FileWriter, ALaterWriteRemovesTheStaleTemporariesOfDeadWriters) {
    TempRoot root;
    // A process id that is no longer running.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string deadid = std::to_string(dead);
    const std::string liveid = std::to_string(::getppid());
    const std::time_t twohoursago = std::time(nullptr) - 7200;

    struct Case {
        std::string name;
        bool old;
        bool kept;
    };
    const Case cases[] = {
        {".JOBMAS.TXT.tmp" + deadid + "-0", true, false},
        {".JOBMAS.TXT.tmp" + deadid + "-17", true, false},
        // A running process's write may still be in progress.
        {".JOBMAS.TXT.tmp" + liveid + "-0", true, true},
        // Recent: another station's write in progress, its process unseen here.
        {".JOBMAS.TXT.tmp" + deadid + "-3", false, true},
        // A dead writer's temporary of another file of the folder goes too.
        {".EJOBMAS.TXT.tmp" + deadid + "-0", true, false},
        // Not a temporary's naming.
        {".JOBMAS.TXT.tmp" + deadid + "-0x", true, true},
        {"JOBMAS.TXT.tmp" + deadid + "-0", true, true},
        // Named with this station: a dead writer's goes at once.
        {".JOBMAS.TXT.tmp" + deadid + "-4." + thisstation(), false, false},
        {".JOBMAS.TXT.tmp" + liveid + "-5." + thisstation(), true, true},
        // Another station's, whose process cannot be seen: only when old.
        {".JOBMAS.TXT.tmp" + liveid + "-6.OTHERSTATION", false, true},
        {".JOBMAS.TXT.tmp" + liveid + "-7.OTHERSTATION", true, false},
        {".JOBMAS.TXT.tmp" + deadid + "-8.OTHER_STATION", true, true},
    };
    for (const Case& c : cases) {
        root.writefile("C/" + c.name, "part of a write");
        if (c.old) {
            const timespec times[2] = {{twohoursago, 0}, {twohoursago, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, root.host("C/" + c.name).c_str(), times, 0), 0);
        }
    }
    writefileatomic(root.host("C/JOBMAS.TXT"), "jobs");
    EXPECT_EQ(root.readfile("C/JOBMAS.TXT"), "jobs");
    for (const Case& c : cases) EXPECT_EQ(root.exists("C/" + c.name), c.kept) << c.name;
}

// What a run killed in the middle of a save left (a temporary as large as
// the drawing) is removed from the folder when the next run starts, for any
// target name, by the same rule; a name that only looks like one stays.
TEST(FileWriter, LeftTemporariesOfAnyFileAreRemovedFromTheFolder) {
    ASSERT_FALSE(thisstation().empty());
    TempRoot root;
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string deadid = std::to_string(dead), liveid = std::to_string(::getppid());
    const std::string me = "." + thisstation();
    struct Case {
        std::string name;
        bool kept;
    } cases[] = {
        {".1001-1.dxf.tmp" + deadid + "-0" + me, false},
        {".A.tmp.B.DXF.tmp" + deadid + "-12" + me, false},  // ".tmp" in the target's own name
        {"..~MYLIB.77.HOST.DEC.tmp" + deadid + "-1" + me, false},
        {".1001-1.dxf.tmp" + liveid + "-0" + me, true},
        {".1001-1.dxf.tmp" + deadid + "-0.OTHERSTATION", true},
        {".1001-1.dxf.tmp" + deadid + "-0", true},  // unnamed station, recent
        {"1001-1.dxf.tmp" + deadid + "-0" + me, true},
        {".1001-1.dxf.tmp" + deadid + me, true},
    };
    for (const Case& c : cases) root.writefile("C/CADDWGS/" + c.name, std::string(4096, 'x'));
    removelefttemporaries(root.host("C/CADDWGS"));
    for (const Case& c : cases) EXPECT_EQ(root.exists("C/CADDWGS/" + c.name), c.kept) << c.name;
    EXPECT_TRUE(leftbydeadwriter(dead, thisstation(), 0));
    EXPECT_FALSE(leftbydeadwriter(::getpid(), thisstation(), 100000));
    EXPECT_FALSE(leftbydeadwriter(dead, "OTHERSTATION", 60));
    EXPECT_TRUE(leftbydeadwriter(dead, "OTHERSTATION", 3600));
}

TEST(FileWriter, ABatchRenamesEachFileAndSyncsOnceAtTheEnd) {
    TempRoot root;
    root.writefile("C/OLD.TXT", "old");
    {
        Writebatch batch;
        // Each file is in place, whole, the moment its write returns.
        writefileatomic(root.host("C/OLD.TXT"), "new");
        writefileatomic(root.host("C/NEW.TXT"), bigtext(100000));
        EXPECT_EQ(root.readfile("C/OLD.TXT"), "new");
        EXPECT_EQ(root.readfile("C/NEW.TXT"), bigtext(100000));
        EXPECT_EQ(entries(root.host("C")), (std::vector<std::string>{"NEW.TXT", "OLD.TXT"}));
        // A failed write in a batch leaves its old file as it was.
        injectwritefailure(WriteStage::Write, ENOSPC, 10);
        EXPECT_THROW(writefileatomic(root.host("C/OLD.TXT"), bigtext(100)), Error);
        EXPECT_EQ(root.readfile("C/OLD.TXT"), "new");
        // The flush of the files fails at the batch's sync, not at the write.
        injectwritefailure(WriteStage::Sync, EIO);
        writefileatomic(root.host("C/LAST.TXT"), "last");
        {
            Writebatch inner;  // joins the outer batch: its finish syncs nothing
            inner.finish();
        }
        try {
            batch.finish();
            ADD_FAILURE() << "the batch's sync did not fail";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), errIO);
        }
        EXPECT_EQ(root.readfile("C/LAST.TXT"), "last");
        // Once finished, a write syncs on its own again.
        injectwritefailure(WriteStage::Sync, EIO);
        EXPECT_THROW(writefileatomic(root.host("C/OLD.TXT"), "x"), Error);
        EXPECT_EQ(root.readfile("C/OLD.TXT"), "new");
        batch.finish();  // nothing more to sync
    }
    injectwritefailure(WriteStage::Sync, EIO);
    EXPECT_THROW(writefileatomic(root.host("C/OLD.TXT"), "x"), Error);
    EXPECT_EQ(root.readfile("C/OLD.TXT"), "new");
}

// The process ending without its window's thread (a signal's last resort)
// takes away the temporary of a write still under way on another thread:
// the file stays as it was, nothing half written is left beside it.
TEST(FileWriter, TheEndOfTheProcessLeavesNoHalfWrittenTemporary) {
    TempRoot root{"C"};
    root.writefile("C/OLD.TXT", "old");
    const std::string folder = root.host("C");
    const int status = inchild([&] {
        std::atomic<bool> halfway{false};
        std::thread([&] {
            writefileatomic(root.host("C/OLD.TXT"), [&](const Bytesink& sink) {
                sink(bigtext(1 << 20));
                halfway = true;
                for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
            });
        }).detach();
        while (!halfway) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (entries(folder).size() != 2) return 1;  // the temporary beside the file
        if (!endallwriting()) return 2;
        if (entries(folder) != std::vector<std::string>{"OLD.TXT"}) return 3;
        return root.readfile("C/OLD.TXT") == "old" ? 0 : 4;
    });
    EXPECT_EQ(status, 0);
}
