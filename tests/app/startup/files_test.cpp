// File and folder routines on Windows paths: existence of files, patterns,
// folders and drives; folders made with their parents; lengths retried
// while unreadable then reported; copies that never replace when told not
// to; deletes that retry and give up silently; listings indexed from 1 with
// one empty name for no match; text files read with CR LF line ends; typed
// names cleaned, reserved names refused with the message; and the one retry
// rule of file steps (every 0.001 s, up to 2 s by the program's clock).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/startup/files.h"
#include "support/apptest.h"
#include "support/temproot.h"

using namespace app;
using testsupport::TempRoot;

namespace {

// A fresh root with drives C and F, a clock that moves by itself (waits end
// at once) and a scripted user interface.
class Files : public testsupport::AppTest {
protected:
    int errornumber(const std::function<void()>& step) {
        try {
            step();
            return 0;
        } catch (const platform::Error& e) {
            return e.number();
        }
    }

    TempRoot root{"CF"};
};

}  // namespace

TEST_F(Files, RetryStepRetriesUntilItSucceeds) {
    int calls = 0;
    int result = retryfilestep([&] {
        if (++calls < 4) throw platform::Error(platform::errPathFileAccess, "busy");
        return 42;
    });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(calls, 4);
}

TEST_F(Files, RetryStepGivesUpAfterTwoSecondsEvenAcrossMidnight) {
    for (double start : {36000.0, 86399.5}) {
        clock.set(start);
        double day = clock.now();
        int calls = 0;
        try {
            retryfilestep([&]() -> int {
                ++calls;
                throw platform::Error(platform::errFileNotFound, "missing");
            });
            ADD_FAILURE() << "no failure";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::errFileNotFound);
        }
        double waited = (clock.now() - day) * 86400.0;
        EXPECT_GE(waited, 2.0) << start;
        EXPECT_LT(waited, 2.1) << start;
        EXPECT_GT(calls, 10);
    }
}

TEST_F(Files, FileExists) {
    root.writefile("C/ZORVA97/DATA/BARLISTS/1234-1.DAT", "x");
    EXPECT_TRUE(fileexists("C:\\zorva97\\data\\barlists\\1234-1.dat"));
    EXPECT_TRUE(fileexists("C:\\ZORVA97\\DATA\\BARLISTS"));  // a folder counts
    EXPECT_TRUE(fileexists("C:\\ZORVA97\\DATA\\BARLISTS\\*.DAT"));
    EXPECT_FALSE(fileexists("C:\\ZORVA97\\DATA\\BARLISTS\\*.DET"));
    EXPECT_FALSE(fileexists("C:\\ZORVA97\\DATA\\*.DAT"));      // folders are not files
    EXPECT_FALSE(fileexists("C:\\ZORVA97\\DATA\\BARLISTS\\1234-?.DAT"));  // "?" alone: plain path
    EXPECT_FALSE(fileexists("C:\\ZORVA97\\DATA\\BARLISTS\\1234-2.DAT"));
    EXPECT_FALSE(fileexists(""));
    EXPECT_FALSE(wildcardfileexists("   "));
    EXPECT_FALSE(fileexists("G:\\X.DAT"));

    // A file another program holds locked is present.
    int fd = ::open(root.host("C/ZORVA97/DATA/BARLISTS/1234-1.DAT").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(fileexists("C:\\ZORVA97\\DATA\\BARLISTS\\1234-1.DAT"));
    ::close(fd);
}

TEST_F(Files, FolderExists) {
    root.makefolder("C/ZORVA97/DATA");
    root.writefile("C/ZORVA97/NOTES.TXT", "x");
    for (const char* path : {"C:\\ZORVA97\\DATA", "C:\\ZORVA97\\DATA\\", "c:/zorva97/data/",
                             "C:\\ZORVA97\\NOTES.TXT", "C:\\", "C:", "F:\\"})
        EXPECT_TRUE(folderexists(path)) << path;
    for (const char* path : {"C:\\ZORVA97\\DATA\\SUB", "C:\\ZORVA97\\DATA\\SUB\\", "G:\\", "", "\\", "  "})
        EXPECT_FALSE(folderexists(path)) << path;
}

TEST_F(Files, Drives) {
    EXPECT_TRUE(driveavailable("F:\\ZORVA97\\DATA\\"));
    EXPECT_TRUE(driveavailable("c"));
    EXPECT_TRUE(driverootlistable("F:\\"));
    for (const char* path : {"G:\\", "", "1:\\", "\\ZORVA97"}) {
        EXPECT_FALSE(driveavailable(path)) << path;
        EXPECT_FALSE(driverootlistable(path)) << path;
    }
}

TEST_F(Files, MakeFolderCreatesMissingParents) {
    root.makefolder("C/ZORVA97");
    makefolder("C:\\ZORVA97\\DATA\\BARLISTS\\OLD\\");
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/BARLISTS/OLD"));
    root.writefile("C/ZORVA97/DATA/BARLISTS/OLD/keep.txt", "x");
    makefolder("c:\\zorva97\\data\\barlists\\old");  // existing: nothing happens
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/BARLISTS/OLD/keep.txt"), "x");
    makefolder("C:\\ZORVA97\\DATA\\NEW" + std::string(2, '\0'));  // NUL-padded field
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/NEW"));
}

TEST_F(Files, MakeFolderFailures) {
    // A missing drive: the parents cannot be made and the caller hears of it.
    EXPECT_EQ(errornumber([] { makefolder("G:\\ZORVA97\\DATA"); }), platform::errPathNotFound);
    EXPECT_FALSE(root.exists("G"));
    // Any other failure of the folder itself is ignored.
    EXPECT_EQ(errornumber([] { makefolder("C:\\BAD*NAME"); }), 0);
}

TEST_F(Files, FileLength) {
    root.writefile("C/JOBMAS.DAT", std::string(3 * 512, 'x'));
    EXPECT_EQ(filelength("C:\\jobmas.dat"), 1536);
    root.writefile("C/EMPTY.DAT", "");
    EXPECT_EQ(filelength("C:\\EMPTY.DAT"), 0);
    double day = clock.now();
    EXPECT_EQ(errornumber([] { filelength("C:\\MISSING.DAT"); }), platform::errFileNotFound);
    EXPECT_GE((clock.now() - day) * 86400.0, 2.0);  // retried for the full bound first
}

TEST_F(Files, CopyFileApi) {
    root.writefile("C/SYSTEM/lockfile.txt", "station A");
    EXPECT_TRUE(copyfileapi("C:\\SYSTEM\\LOCKFILE.TXT", "C:\\SYSTEM\\JOB.LOC", 1));
    EXPECT_EQ(root.readfile("C/SYSTEM/JOB.LOC"), "station A");
    root.writefile("C/SYSTEM/lockfile.txt", "station B");
    EXPECT_FALSE(copyfileapi("C:\\SYSTEM\\LOCKFILE.TXT", "C:\\SYSTEM\\job.loc", -1));
    EXPECT_EQ(root.readfile("C/SYSTEM/JOB.LOC"), "station A");
    EXPECT_TRUE(copyfileapi("C:\\SYSTEM\\LOCKFILE.TXT", "C:\\SYSTEM\\job.loc", 0));
    EXPECT_EQ(root.readfile("C/SYSTEM/JOB.LOC"), "station B");
    EXPECT_FALSE(copyfileapi("C:\\SYSTEM\\NONE.TXT", "C:\\SYSTEM\\X.TXT", 0));
    EXPECT_FALSE(copyfileapi("C:\\SYSTEM\\LOCKFILE.TXT", "C:\\NOWHERE\\X.TXT", 0));
    EXPECT_FALSE(root.exists("C/SYSTEM/X.TXT"));
}

TEST_F(Files, DeleteFile) {
    root.writefile("C/DATA/1234.LOC", "x");
    root.writefile("C/DATA/5678.LOC", "x");
    root.writefile("C/DATA/1234.DAT", "x");
    root.writefile("C/DATA/KEEP.TXT", "x");

    double day = clock.now();
    deletefile("C:\\DATA\\MISSING.DAT");
    EXPECT_EQ(clock.now(), day);  // returned without waiting

    deletefile("c:\\data\\1234.dat");
    EXPECT_FALSE(root.exists("C/DATA/1234.DAT"));
    deletefile("C:\\DATA\\*.LOC");
    EXPECT_FALSE(root.exists("C/DATA/1234.LOC"));
    EXPECT_FALSE(root.exists("C/DATA/5678.LOC"));
    EXPECT_TRUE(root.exists("C/DATA/KEEP.TXT"));
    deletefile("C:\\DATA\\" + std::string() + ".*");  // a blank name deletes nothing
    EXPECT_TRUE(root.exists("C/DATA/KEEP.TXT"));

    // What cannot be deleted stays, silently, after five tries 0.2 s apart.
    day = clock.now();
    deletefile("C:\\DATA");
    EXPECT_TRUE(root.exists("C/DATA/KEEP.TXT"));
    EXPECT_GE((clock.now() - day) * 86400.0, 0.8);
}

TEST_F(Files, ListFiles) {
    std::vector<std::string> names{"old", "old", "old", "old", "old"};
    listfiles("C:\\DATA\\*.LOC", names);  // missing folder
    EXPECT_EQ(names, (std::vector<std::string>{"", ""}));

    root.writefile("C/DATA/5678.LOC", "x");
    root.writefile("C/DATA/1234.LOC", "x");
    root.writefile("C/DATA/9999.loc", "x");
    root.writefile("C/DATA/1234.DAT", "x");
    listfiles("C:\\DATA\\*.TXT", names);
    EXPECT_EQ(names, (std::vector<std::string>{"", ""}));
    listfiles("c:\\data\\*.LOC", names);
    EXPECT_EQ(names, (std::vector<std::string>{"", "1234.LOC", "5678.LOC", "9999.loc"}));
    listfiles("C:\\DATA\\" + std::string() + ".*", names);
    EXPECT_EQ(names, (std::vector<std::string>{"", ""}));
}

TEST_F(Files, ReadTextFile) {
    root.writefile("C/A.TXT", "one\r\ntwo");
    EXPECT_EQ(readtextfile("C:\\a.txt"), "one\r\ntwo\r\n");
    root.writefile("C/B.TXT", "one\ntwo\rthree\r\n\r\n");
    EXPECT_EQ(readtextfile("C:\\B.TXT"), "one\r\ntwo\r\nthree\r\n\r\n");
    root.writefile("C/E.TXT", "");
    EXPECT_EQ(readtextfile("C:\\E.TXT"), "");
    EXPECT_EQ(readtextfile("C:\\MISSING.TXT"), "");
    EXPECT_EQ(errornumber([] { readtextfile("C:\\"); }), platform::errPathFileAccess);
}

TEST_F(Files, CleaningNames) {
    struct Case {
        const char* name;
        const char* stripped;
        const char* cleaned;
    } cases[] = {
        {"job 12/A.b", "JOB 12AB", "JOB12AB"},
        {"con.txt", "CONTXT", "CONTXT"},  // reserved only as given, whole
        {"  Smith's \"Job\" [1+2]; a=b, c<d>e|f*?:g  ", "SMITHS JOB 12 AB CDEFG", "SMITHSJOB12ABCDEFG"},
        {"\xe9t\xe9", "\xc9T\xc9", "\xc9T\xc9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stripinvalidnamechars(c.name), c.stripped) << c.name;
        EXPECT_EQ(cleanfilename(c.name), c.cleaned) << c.name;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Files, ReservedNameIsRefusedWithTheMessage) {
    root.writefile("C/windows/media/chord.wav", "RIFF");  // an alert sound to hear
    ui.expectmsgbox("con -- is a Microsoft Reserved Name, and is Invalid for usage here.\r\n\r\n"
                    "Please try entering a different name.",
                    "Invalid Name: con", platform::vbOK);
    EXPECT_EQ(stripinvalidnamechars("con"), "");
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].type, testsupport::ScriptedUI::Shown::Type::Sound);  // the alert first
    EXPECT_EQ(ui.shown()[1].style, platform::vbCritical | platform::vbOKOnly);

    ui.expectmsgbox("Aux  -- is a Microsoft Reserved Name, and is Invalid for usage here.\r\n\r\n"
                    "Please try entering a different name.",
                    "Invalid Name: Aux ", platform::vbOK);
    EXPECT_EQ(cleanfilename("Aux "), "");
}

TEST_F(Files, ReservedNames) {
    for (const char* name : {"CON", "con", " nul ", "Creator Owner", "THIS ORGANIZATION", "CLOCK$"})
        EXPECT_TRUE(isreservedname(name)) << name;
    EXPECT_TRUE(isreservedname(std::string("LPT1\0\0", 6)));
    for (const char* name : {"CON.TXT", "CONSOLE", "COM5", "", "CREATOROWNER"})
        EXPECT_FALSE(isreservedname(name)) << name;
}

TEST_F(Files, PathOnDriveC) {
    EXPECT_EQ(pathondrivec("F:\\ZORVA97\\SYSTEM\\misc\\"), "C:\\ZORVA97\\SYSTEM\\misc\\");
    EXPECT_EQ(pathondrivec("  f:\\X  "), "C:\\X");
    EXPECT_EQ(pathondrivec("ZORVA97\\SYSTEM"), "ZORVA97\\SYSTEM");
    EXPECT_EQ(pathondrivec("F"), "F");
    EXPECT_EQ(pathondrivec(""), "");
}
