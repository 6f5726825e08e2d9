// Windows path texts on the host: drive letters map to <root>/X, names are
// found regardless of letter case (new names keep their spelling), and DOS
// wildcards select names as a Windows directory search does, a blank name
// never widening a search.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::TempRoot;

TEST(Paths, FindsExistingNamesRegardlessOfCase) {
    TempRoot root;
    root.writefile("C/ZORVA97/SYSTEM/PARMS.TXT", "x");
    std::string want = root.host("C/ZORVA97/SYSTEM/PARMS.TXT");
    EXPECT_EQ(hostpath("C:\\ZORVA97\\SYSTEM\\parms.txt"), want);
    EXPECT_EQ(hostpath("c:/zorva97/System/Parms.Txt"), want);
    EXPECT_EQ(hostpath("\\ZORVA97\\SYSTEM\\PARMS.TXT"), want);   // no drive: drive C
    EXPECT_EQ(hostpath("ZORVA97\\SYSTEM\\PARMS.TXT"), want);     // relative: from C's root
    EXPECT_TRUE(isfile("C:\\zorva97\\system\\parms.txt"));
}

TEST(Paths, NewNamesKeepTheirSpelling) {
    TempRoot root;
    root.makefolder("C/ZORVA97/DATA");
    EXPECT_EQ(hostpath("C:\\zorva97\\data\\New.Txt"), root.host("C/ZORVA97/DATA/New.Txt"));
    EXPECT_EQ(hostpath("C:\\zorva97\\Missing\\Sub\\a.txt"), root.host("C/ZORVA97/Missing/Sub/a.txt"));
    EXPECT_EQ(hostpath("f:\\x"), root.host("F/x"));   // a missing drive is not created
    EXPECT_FALSE(root.exists("F"));
}

// Folders are listed once and kept while they do not change; a name that
// another station adds, renames or removes between two lookups is seen by
// the second, in whichever spelling it now has. (Each lookup before a change
// comes a while after the one before it, so that its listing is kept.)
TEST(Paths, LookupsSeeWhatAnotherStationChanged) {
    TempRoot root;
    root.makefolder("C/DATA");
    auto later = [] { std::this_thread::sleep_for(std::chrono::milliseconds(40)); };
    const std::string job = "C:\\DATA\\job.rel";
    later();
    EXPECT_EQ(hostpath(job), root.host("C/DATA/job.rel"));  // not there: as given
    root.writefile("C/DATA/JOB.REL", "1");
    EXPECT_EQ(hostpath(job), root.host("C/DATA/JOB.REL"));
    later();
    EXPECT_EQ(hostpath(job), root.host("C/DATA/JOB.REL"));
    std::rename(root.host("C/DATA/JOB.REL").c_str(), root.host("C/DATA/Job.Rel").c_str());
    EXPECT_EQ(hostpath(job), root.host("C/DATA/Job.Rel"));
    later();
    EXPECT_EQ(hostpath(job), root.host("C/DATA/Job.Rel"));
    root.writefile("C/DATA/JOB.REL", "2");  // two spellings: the first in byte order
    EXPECT_EQ(hostpath(job), root.host("C/DATA/JOB.REL"));
    later();
    EXPECT_EQ(hostpath(job), root.host("C/DATA/JOB.REL"));
    std::remove(root.host("C/DATA/JOB.REL").c_str());
    std::remove(root.host("C/DATA/Job.Rel").c_str());
    EXPECT_EQ(hostpath(job), root.host("C/DATA/job.rel"));
    // A folder replaced by another of the same name is listed anew.
    later();
    EXPECT_EQ(hostpath(job), root.host("C/DATA/job.rel"));
    std::filesystem::remove_all(root.host("C/DATA"));
    root.writefile("C/DATA/JOB.REL", "3");
    EXPECT_EQ(hostpath(job), root.host("C/DATA/JOB.REL"));
}

TEST(Paths, Normalisation) {
    TempRoot root;
    struct Case {
        const char* winpath;
        const char* host;  // below the root
    } cases[] = {
        {"C:", "C"},
        {"C:\\", "C/"},
        {"D:\\A\\\\B", "D/A/B"},            // repeated separators count once
        {"\\\\server\\share\\f", "C/server/share/f"},
        {"C:\\A\\.\\B\\..\\C", "C/A/C"},
        {"C:\\..\\..\\X", "C/X"},            // never above the drive
        {"C:\\DATA\\1234.", "C/DATA/1234"},  // trailing dot dropped
        {"C:\\DATA\\1234 . ", "C/DATA/1234"},
        {"C:\\DATA\\", "C/DATA/"},           // trailing separator kept
        {"E:rel\\x", "E/rel/x"},
    };
    for (const auto& c : cases) EXPECT_EQ(hostpath(c.winpath), root.host(c.host)) << c.winpath;
}

TEST(Paths, NamesOutsideAsciiMatchUtf8AndRawHostNames) {
    TempRoot root;
    root.writefile("C/D/B\xC3\x84R.TXT", "utf8");   // UTF-8 "BÄR.TXT"
    root.writefile("C/D/\xC9T\xC9.TXT", "raw");     // raw Windows-1252 "ÉTÉ.TXT"
    EXPECT_EQ(hostpath("C:\\D\\b\xE4r.txt"), root.host("C/D/B\xC3\x84R.TXT"));
    EXPECT_EQ(hostpath("C:\\D\\\xE9t\xE9.txt"), root.host("C/D/\xC9T\xC9.TXT"));
    EXPECT_EQ(hostpath("C:\\D\\new\xE9.txt"), root.host("C/D/new\xC3\xA9.txt"));  // created as UTF-8
    EXPECT_EQ(findfiles("C:\\D\\*.TXT"), (std::vector<std::string>{"B\xC4R.TXT", "\xC9T\xC9.TXT"}));
}

TEST(Paths, RootAndDefaultRoot) {
    const char* saved = std::getenv("ZORVA97_ROOT");
    std::string keep = saved ? saved : "";
    ::setenv("ZORVA97_ROOT", "/srv/z97", 1);
    EXPECT_EQ(defaultroot(), "/srv/z97");
    ::unsetenv("ZORVA97_ROOT");
    EXPECT_EQ(defaultroot(), std::string(std::getenv("HOME")) + "/.zorva97");
    if (saved) ::setenv("ZORVA97_ROOT", keep.c_str(), 1);

    TempRoot root;
    EXPECT_EQ(platform::root(), root.path());
    EXPECT_EQ(drivefolder('g'), root.host("G"));
    EXPECT_EQ(driveof("g:\\x"), 'G');
    EXPECT_EQ(driveof("\\x"), 'C');
}

TEST(Paths, SplitLastName) {
    EXPECT_EQ(splitlastname("C:\\DATA\\*.DAT").folder, "C:\\DATA\\");
    EXPECT_EQ(splitlastname("C:\\DATA\\*.DAT").name, "*.DAT");
    EXPECT_EQ(splitlastname("C:*.DAT").folder, "C:");
    EXPECT_EQ(splitlastname("*.DAT").folder, "");
    EXPECT_EQ(splitlastname("C:\\DATA\\").name, "");
}

TEST(Paths, WildcardsMatchAsWindowsDoes) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.LOC", "1234.LOC", true},
        {"*.LOC", "1234.loc", true},
        {"*.LOC", "A.B.LOC", true},
        {"*.LOC", "1234.LOCK", false},
        {"*.LOC", "A.LOC.OLD", false},
        {"*.LOC", "LOC", false},
        {"1234-1.*", "1234-1.DAT", true},
        {"1234-1.*", "1234-1", true},       // no extension: Windows matches it too
        {"1234-1.*", "1234-10.DAT", false},
        {"1234-1.*", "1234-1A", false},
        {"*.*", "README", true},
        {"*.*", "A.B.C", true},
        {"*", "A.B", true},
        {"*.", "README", true},             // names without extension
        {"*.", "A.TXT", false},
        {"AB?.TXT", "ABC.TXT", true},
        {"AB?.TXT", "AB.TXT", true},        // "?" may match nothing before a dot
        {"AB?.TXT", "ABCD.TXT", false},
        {"A?", "A", true},
        {"A?C", "A.C", false},
        {"?????.DAT", "12.DAT", true},
        {"JOB*A.DAT", "JOB12A.DAT", true},
        {"JOB*A.DAT", "JOB12B.DAT", false},
        {"PARMS.TXT", "parms.txt", true},
        // A blank base name never widens the search.
        {".*", "1234.DAT", false},
        {".*", "README", false},
        {".DAT", "1234.DAT", false},
        {".*", ".DAT", true},
        {"", "README", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcardmatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

class FindFiles : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"1234.LOC", "a.b.LOC", "X.LOCK", "1234-1.DAT", "1234-1", "1234-10.DAT",
                                 "readme.txt", ".hidden.LOC"})
            root.writefile(std::string("C/DATA/") + name, "x");
        root.makefolder("C/DATA/SUB.LOC");
    }
    TempRoot root;
    using Names = std::vector<std::string>;
};

TEST_F(FindFiles, ListsOrdinaryFilesAsWindowsWould) {
    EXPECT_EQ(findfiles("C:\\DATA\\*.LOC"), (Names{"1234.LOC", "a.b.LOC"}));
    EXPECT_EQ(findfiles("c:\\data\\*.loc"), (Names{"1234.LOC", "a.b.LOC"}));
    EXPECT_EQ(findfiles("C:\\DATA\\1234-1.*"), (Names{"1234-1", "1234-1.DAT"}));
    EXPECT_EQ(findfiles("C:\\DATA\\*.*"),
              (Names{"1234-1", "1234-1.DAT", "1234-10.DAT", "1234.LOC", "a.b.LOC", "readme.txt", "X.LOCK"}));
    EXPECT_EQ(findfiles("C:\\DATA\\*.LOC", true), (Names{"1234.LOC", "a.b.LOC", "SUB.LOC"}));
    EXPECT_EQ(findfiles("C:\\DATA\\README.TXT"), (Names{"readme.txt"}));
}

TEST_F(FindFiles, BlankNameNeverWidens) {
    std::string blank;
    EXPECT_EQ(findfiles("C:\\DATA\\" + blank + ".*"), Names{});
    EXPECT_EQ(findfiles("C:\\DATA\\" + blank + ".LOC"), Names{});
    EXPECT_EQ(findfiles("C:\\DATA\\" + blank), Names{});
    EXPECT_EQ(findfiles("C:\\DATA\\" + blank, true), Names{});
}

TEST_F(FindFiles, MissingFolderGivesNothing) {
    EXPECT_EQ(findfiles("C:\\NOWHERE\\*.*"), Names{});
    EXPECT_EQ(findfiles("Q:\\*.*"), Names{});
}
