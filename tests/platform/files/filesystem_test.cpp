// The file-system services on Windows paths: existence answers never
// throw, failures carry the original runtime's error numbers (missing file,
// missing parent, name taken), and copies and whole-file writes go through
// the atomic writer.
#include <gtest/gtest.h>

#include <functional>

#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::TempRoot;

namespace {

// Runs the step and gives its outcome as a number: 0 when it returns, else the number the thrown
// Error carries. Nothing but Error is caught, so an exception of another type still fails the
// test.
int numberof(const std::function<void()>& step) {
    try {
        step();
        return 0;
    } catch (const Error& e) {
        return e.number();
    }
}

}  // namespace

TEST(FileSystem, ExistenceQuestions) {
    TempRoot root;
    // Stored in capitals, so the lower-case lookups below pass only if letter case is ignored.
    root.writefile("C/ZORVA97/DATA/JOBMAS.DAT", "x");
    EXPECT_TRUE(pathexists("C:\\ZORVA97\\DATA\\jobmas.dat"));
    EXPECT_TRUE(pathexists("C:\\ZORVA97\\DATA"));
    EXPECT_TRUE(pathexists("C:\\ZORVA97\\DATA\\"));
    EXPECT_FALSE(pathexists("C:\\ZORVA97\\DATA\\JOBMAS.DAT\\"));  // a file is no folder
    EXPECT_FALSE(pathexists("C:\\ZORVA97\\DATA\\JOBMAS.DA?"));    // wildcards name nothing
    EXPECT_FALSE(pathexists(""));
    EXPECT_FALSE(pathexists("   "));
    // A drive exists only as a folder below the root, and this root has none for D.
    EXPECT_FALSE(pathexists("D:\\"));
    EXPECT_TRUE(isfolder("c:\\zorva97"));
    EXPECT_FALSE(isfolder("C:\\ZORVA97\\DATA\\JOBMAS.DAT"));
    EXPECT_TRUE(isfile("C:\\ZORVA97\\DATA\\JOBMAS.DAT"));
    EXPECT_FALSE(isfile("C:\\ZORVA97\\DATA"));
}

TEST(FileSystem, SizesAndErrors) {
    TempRoot root;
    root.writefile("C/A.DAT", std::string(1234, 'x'));
    EXPECT_EQ(filesize("c:\\a.dat"), 1234);
    EXPECT_EQ(numberof([] { filesize("C:\\B.DAT"); }), errFileNotFound);
    // The drive's root is there but is a folder, so the answer is an access error, not a missing
    // file.
    EXPECT_EQ(numberof([] { filesize("C:\\"); }), errPathFileAccess);
    EXPECT_EQ(numberof([] { removefile("C:\\B.DAT"); }), errFileNotFound);
    EXPECT_EQ(numberof([] { removefile("C:\\"); }), errPathFileAccess);
    removefile("C:\\a.dat");
    EXPECT_FALSE(root.exists("C/A.DAT"));
}

TEST(FileSystem, CreateFolderOneLevel) {
    TempRoot root;
    createfolder("C:\\ZORVA97");
    EXPECT_TRUE(root.exists("C/ZORVA97"));
    // The other spelling names the folder just made, so the name is taken.
    EXPECT_EQ(numberof([] { createfolder("C:\\zorva97"); }), errPathFileAccess);
    // Just the last level is ever made: X is missing, so Y fails, and X must not appear as a side
    // effect.
    EXPECT_EQ(numberof([] { createfolder("C:\\X\\Y"); }), errPathNotFound);
    EXPECT_FALSE(root.exists("C/X"));
}

TEST(FileSystem, CopyAndWholeFiles) {
    TempRoot root;
    writewholefile("C:\\PARMS.TXT", "a\r\nb\r\n");
    EXPECT_EQ(readwholefile("c:\\parms.txt"), "a\r\nb\r\n");
    // With true an existing target is refused. PARMS.BAK is not there yet, so this copy succeeds;
    // the same call after the rewrite fails, though it spells the target in lower case.
    copyfile("C:\\parms.txt", "C:\\PARMS.BAK", true);
    EXPECT_EQ(root.readfile("C/PARMS.BAK"), "a\r\nb\r\n");
    writewholefile("C:\\parms.txt", "new");  // replaces, keeping the file's spelling
    EXPECT_EQ(root.readfile("C/PARMS.TXT"), "new");
    EXPECT_EQ(numberof([] { copyfile("C:\\PARMS.TXT", "c:\\parms.bak", true); }), errFileExists);
    // The source now holds "new", so the old text here shows the refused copy wrote nothing.
    EXPECT_EQ(root.readfile("C/PARMS.BAK"), "a\r\nb\r\n");
    EXPECT_EQ(numberof([] { readwholefile("C:\\NONE.TXT"); }), errFileNotFound);
    EXPECT_EQ(numberof([] { writewholefile("C:\\NOWHERE\\X.TXT", "x"); }), errPathNotFound);
}

TEST(FileSystem, Drives) {
    // Gives the root drives C and F alone, so G stands for a missing drive below.
    TempRoot root("CF");
    EXPECT_TRUE(driveexists('C'));
    EXPECT_TRUE(driveexists('f'));
    EXPECT_FALSE(driveexists('G'));
    EXPECT_FALSE(driveexists('1'));
    EXPECT_TRUE(drivelistable('F'));
    EXPECT_FALSE(drivelistable('G'));
    // The test makes no such folder on F; the drive alone is enough for an answer.
    EXPECT_GT(diskfreespace("F:\\ZORVA97\\DATA\\"), 0);
    EXPECT_EQ(numberof([] { diskfreespace("G:\\"); }), errPathNotFound);
}
