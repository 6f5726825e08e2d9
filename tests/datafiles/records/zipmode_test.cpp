// Zip mode and read copies: only the zip-kind files take the zip path, and
// the run remembers the last 30 data-drive names; a written file leaves a
// standard archive holding exactly that one member (beside any member
// packed elsewhere, which stays), which reads back byte-identical; a
// missing archive is packed from the plain file, then extracted; a
// damaged archive is replaced by a fresh one, never deleted first; a pack
// or extraction that keeps failing ends in the quit question and then
// fails the step instead of going on without end; local-copy mode falls
// back to the file itself when the copy cannot be made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/state/state.h"
#include "datafiles/records/readcopy.h"
#include "datafiles/records/zipmode.h"
#include "platform/files/error.h"
#include "platform/files/zip.h"
#include "support/apptest.h"
#include "support/temproot.h"

using namespace datafiles;

namespace {

const std::string datafolder = "F:\\ZORVA97\\DATA\\";
const std::string misc = "C:\\ZORVA97\\SYSTEM\\misc\\";

std::string quitprompt(const std::string& text) {
    return text + "\r\n\r\n\r\nIt is suggested you now quit ZORVA 97 and investigate.\r\n\r\n"
                  "Quit ZORVA 97?\r\n\r\n";
}

std::string records(size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) {
        std::string record(1000, '\0');
        std::string number = "J" + std::to_string(i);
        record.replace(0, number.size(), number);
        record[999] = '\r';
        s += record;
    }
    return s;
}

class ZipModeTest : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"CEF"};

    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "F:";
        app::state().settings.miscfolder = misc;
        app::state().settings.zipmode = true;
        root.makefolder("C/ZORVA97/SYSTEM/misc");
        root.makefolder("F/ZORVA97/DATA/REL");
    }
    app::SettingsState& settings() { return app::state().settings; }

    std::vector<std::string> members(const std::string& archive) {
        std::vector<std::string> names;
        EXPECT_TRUE(platform::zipmembers(archive, names).ok());
        return names;
    }
    // A writer's zip step.
    void write(const std::string& path, const std::string& bytes) {
        std::string local;
        zipspeedupsubjustbeforeput(path, bytes, local);
        zipspeedupsubjustafterput(path, local);
    }
};

}  // namespace

TEST_F(ZipModeTest, ZipKindFilesAndTheRingOfNames) {
    struct Case {
        const char* path;
        bool kind;
    };
    const Case cases[] = {
        {"F:\\ZORVA97\\DATA\\JOBMAS.TXT", true},
        {"F:\\ZORVA97\\DATA\\jobmas.txt", true},
        {"F:\\ZORVA97\\DATA\\EJOBMAS.TXT", true},
        {"F:\\ZORVA97\\DATA\\MATERIAL\\MATERIAL.TXT", true},
        {"F:\\ZORVA97\\DATA\\CERTFILE", true},
        {"C:\\ZORVA97\\SYSTEM\\PARMS.TXT", true},
        {"F:\\ZORVA97\\DATA\\REL\\1234.rel", true},
        {"F:\\ZORVA97\\DATA\\JOBMAS.TX", false},
        {"F:\\ZORVA97\\DATA\\JOBMAS.TXT.BAK", false},
        {"F:\\ZORVA97\\DATA\\BARLISTS\\1234-1.DET", false},
        {"F:\\ZORVA97\\DATA\\BARLISTS\\1234-1.DAT", false},
        {"F:\\ZORVA97\\DATA\\REL\\1234.REL.zip", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        app::state().datafiles = {};
        bool seen = true;
        settings().zipmode = false;
        EXPECT_FALSE(zipfilekind(c.path, seen));
        EXPECT_TRUE(seen);  // untouched
        settings().zipmode = true;
        EXPECT_EQ(zipfilekind(c.path, seen), c.kind);
        EXPECT_EQ(seen, !c.kind);  // false when it takes part (first meeting), else untouched
    }

    bool seen = true;
    // Met before (in another letter case): seen.
    EXPECT_TRUE(zipfilekind("F:\\ZORVA97\\DATA\\JOBMAS.TXT", seen));
    EXPECT_FALSE(seen);
    EXPECT_TRUE(zipfilekind("f:\\zorva97\\data\\JOBMAS.txt", seen));
    EXPECT_TRUE(seen);
    // PARMS.TXT off the data drive is never remembered.
    for (int i = 0; i < 3; ++i) {
        seen = true;
        EXPECT_TRUE(zipfilekind("C:\\ZORVA97\\SYSTEM\\PARMS.TXT", seen));
        EXPECT_FALSE(seen);
    }

    // 1234.REL stays seen until 30 further names have gone in after it.
    app::resetstate();
    settings().zipmode = true;
    settings().datadrive = "F:";
    EXPECT_TRUE(zipfilekind("F:\\REL\\1234.REL", seen));
    EXPECT_FALSE(seen);
    for (int i = 1; i <= 30; ++i) {
        const std::string path = "F:\\REL\\" + std::to_string(2000 + i) + ".REL";
        EXPECT_TRUE(zipfilekind(path, seen));
        EXPECT_FALSE(seen);
        EXPECT_TRUE(zipfilekind("F:\\REL\\1234.REL", seen));
        EXPECT_EQ(seen, i < 30) << i;
        if (!seen) break;
    }
}

TEST_F(ZipModeTest, AWrittenFileLeavesOneMemberArchiveThatReadsBackIdentical) {
    const std::string path = datafolder + "JOBMAS.TXT";
    const std::string data = records(120);
    write(path, data);

    ASSERT_TRUE(root.exists("F/ZORVA97/DATA/JOBMAS.TXT.zip"));
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/JOBMAS.TXT"));  // only the archive travels
    EXPECT_EQ(members(path + ".zip"), std::vector<std::string>{"JOBMAS.TXT"});
    const std::string command =
        "unzip -tqq '" + root.host("F/ZORVA97/DATA/JOBMAS.TXT.zip") + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // The local copy in the misc folder stays.
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/JOBMAS.TXT"), data);
    EXPECT_EQ(zipuncompressedsize(path + ".zip"), static_cast<int32_t>(data.size()));

    // Another station reads it: the member is extracted and read.
    root.writefile("C/ZORVA97/SYSTEM/misc/JOBMAS.TXT", "stale");
    app::state().datafiles = {};
    const std::string copy = zipreadcopy(" " + path + " ", false);
    EXPECT_EQ(copy, misc + "JOBMAS.TXT");
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/JOBMAS.TXT"), data);

    // Written again, smaller: the archive still holds the one member, now the new bytes.
    write(path, records(3));
    EXPECT_EQ(members(path + ".zip"), std::vector<std::string>{"JOBMAS.TXT"});
    EXPECT_EQ(zipreadcopy(path, false), misc + "JOBMAS.TXT");
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/JOBMAS.TXT"), records(3));
}

TEST_F(ZipModeTest, SavingIntoAnArchiveHoldingAMemberInAFolderKeepsBoth) {
    // An archive packed elsewhere, with the folder in its member's name.
    root.writefile("F/ZORVA97/DATA/DATA/JOBMAS.TXT", records(5));
    const std::string command = "cd '" + root.host("F/ZORVA97/DATA") +
                                "' && zip -q JOBMAS.TXT.zip DATA/JOBMAS.TXT >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::string path = datafolder + "JOBMAS.TXT";
    write(path, records(7));
    EXPECT_EQ(members(path + ".zip"), (std::vector<std::string>{"DATA/JOBMAS.TXT", "JOBMAS.TXT"}));
    const std::string test =
        "unzip -tqq '" + root.host("F/ZORVA97/DATA/JOBMAS.TXT.zip") + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(test.c_str()), 0);
    app::state().datafiles = {};
    root.writefile("C/ZORVA97/SYSTEM/misc/JOBMAS.TXT", "stale");
    EXPECT_EQ(zipreadcopy(path, false), misc + "JOBMAS.TXT");
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/JOBMAS.TXT"), records(7));
}

TEST_F(ZipModeTest, OnALocalDriveTheCopyGoesAfterPacking) {
    settings().ziplocalfolder = "E:";
    const std::string path = datafolder + "REL\\1234.REL";
    write(path, "releases");
    EXPECT_EQ(members(path + ".zip"), std::vector<std::string>{"1234.REL"});
    EXPECT_FALSE(root.exists("E/1234.REL"));
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/misc/1234.REL"));

    EXPECT_EQ(zipreadcopy(path, false), "E:\\1234.REL");
    EXPECT_EQ(root.readfile("E/1234.REL"), "releases");
}

TEST_F(ZipModeTest, AMissingArchiveIsPackedThenExtracted) {
    root.writefile("F/ZORVA97/DATA/REL/1234.REL", "plain release file");
    const std::string path = datafolder + "REL\\1234.REL";
    EXPECT_EQ(zipreadcopy(path, false), misc + "1234.REL");
    EXPECT_EQ(members(path + ".zip"), std::vector<std::string>{"1234.REL"});
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/1234.REL"), "plain release file");

    // Met again in the run: the archive is trusted, not packed again.
    root.writefile("F/ZORVA97/DATA/REL/1234.REL", "changed plain file");
    EXPECT_EQ(zipreadcopy(path, true), misc + "1234.REL");
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/1234.REL"), "plain release file");
}

TEST_F(ZipModeTest, WhenPackingFailsTooTheFileIsReadAsWithoutZipMode) {
    // Nothing to pack: the failure is shown and the path itself is read.
    const std::string path = datafolder + "REL\\5555.REL";
    platform::ZipResult missing = platform::zipaddfile(path, path + ".zip");
    ui.expectmsgbox(path + " to " + path + ".zip Zip Unsuccessful. Error #  9 occurred. "
                    "Description: " + missing.description);
    EXPECT_EQ(zipreadcopy(path, false), path);

    // Through the local copy in local-copy mode (which cannot copy a missing file).
    app::state().datafiles = {};
    settings().localcopymode = true;
    ui.expectmsgbox(path + " to " + path + ".zip Zip Unsuccessful. Error #  9 occurred. "
                    "Description: " + missing.description);
    EXPECT_EQ(zipreadcopy(path, false), path);
}

TEST_F(ZipModeTest, OtherFilesAreNeverZipped) {
    root.writefile("F/ZORVA97/DATA/BARLISTS/1234-1.DET", "detailing");
    root.writefile("F/ZORVA97/DATA/BARLISTS/1234-1.DAT", "production");
    const std::string det = datafolder + "BARLISTS\\1234-1.DET";
    const std::string dat = datafolder + "BARLISTS\\1234-1.DAT";
    EXPECT_EQ(zipreadcopy(det, false), det);
    EXPECT_EQ(zipreadcopy(dat, false), dat);

    settings().localcopymode = true;
    EXPECT_EQ(zipreadcopy(det, false), misc + "1234-1.DET");
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/1234-1.DET"), "detailing");
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/BARLISTS/1234-1.DET.zip"));
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/BARLISTS/1234-1.DAT.zip"));
}

TEST_F(ZipModeTest, LocalCopyModeFallsBackToTheFileWhenTheCopyFails) {
    settings().zipmode = false;
    settings().localcopymode = true;
    root.writefile("F/ZORVA97/DATA/JOBMAS.TXT", "jobs");
    const std::string path = datafolder + "JOBMAS.TXT";
    EXPECT_EQ(zipreadcopy(path, false), misc + "JOBMAS.TXT");
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/JOBMAS.TXT"), "jobs");

    // The copy folder is a file: five tries, then the file itself, silently.
    root.writefile("C/NOTAFOLDER", "");
    settings().miscfolder = "C:\\NOTAFOLDER\\";
    const double before = clock.secondsSinceMidnight();
    EXPECT_EQ(zipreadcopy(path, false), path);
    EXPECT_GE(clock.secondsSinceMidnight() - before, 2.4);

    // Neither mode: the path itself.
    settings().localcopymode = false;
    EXPECT_EQ(zipreadcopy(std::string(1, '\0') + path + " ", false), path);
}

TEST_F(ZipModeTest, ADamagedArchiveIsReplacedByAFreshOneOnTheLastTry) {
    const std::string path = datafolder + "JOBMAS.TXT";
    root.writefile("F/ZORVA97/DATA/JOBMAS.TXT.zip", "PK but damaged");
    const std::string local = misc + "JOBMAS.TXT";
    for (int i = 0; i < 4; ++i)
        ui.expectmsgbox(local + " to " + path + ".zip Zip Unsuccessful. Error #  19 occurred. "
                        "Description: Not a zip archive");
    write(path, "new jobs");
    EXPECT_EQ(members(path + ".zip"), std::vector<std::string>{"JOBMAS.TXT"});
    EXPECT_EQ(zipuncompressedsize(path + ".zip"), 8);
}

TEST_F(ZipModeTest, APackThatKeepsFailingAsksToQuitThenFailsTheWrite) {
    const std::string path = datafolder + "MATERIAL.TXT";
    root.writefile("F/ZORVA97/DATA/MATERIAL.TXT.zip", "old archive bytes");
    const std::string local = misc + "MISSING.TXT";
    platform::ZipResult r = platform::zipaddfile(local, path + ".zip");
    for (int i = 0; i < 5; ++i)
        ui.expectmsgbox(local + " to " + path + ".zip Zip Unsuccessful. Error #  9 occurred. "
                        "Description: " + r.description);
    ui.expectmsgbox(quitprompt("File error " + local), "File error " + local, platform::vbNo);
    EXPECT_THROW(zipspeedupsubjustafterput(path, local), platform::Error);
    EXPECT_EQ(root.readfile("F/ZORVA97/DATA/MATERIAL.TXT.zip"), "old archive bytes");

    // A local copy that cannot be written: the message after the bound.
    root.writefile("C/NOTAFOLDER", "");
    settings().miscfolder = "C:\\NOTAFOLDER\\";
    ui.expectmsgbox("error in sub zipspeedupsubjustbeforeput. press enter to continue:");
    std::string written;
    EXPECT_THROW(zipspeedupsubjustbeforeput(path, "bytes", written), platform::Error);
    EXPECT_EQ(written, "C:\\NOTAFOLDER\\MATERIAL.TXT");
}

TEST_F(ZipModeTest, AnArchiveThatCannotBeExtractedAsksToQuitThenFailsTheRead) {
    const std::string path = datafolder + "JOBMAS.TXT";
    root.writefile("F/ZORVA97/DATA/JOBMAS.TXT", "plain, maybe older");
    root.writefile("F/ZORVA97/DATA/JOBMAS.TXT.zip", "PK damaged");
    const std::string archive = path + ".zip";
    for (int i = 0; i < 5; ++i)
        ui.expectmsgbox("Unzipping " + archive + " to JOBMAS.TXT\r\n\r\nUnzip Unsuccessful. "
                        "Error #  19 occurred. Description: Not a zip archive");
    ui.expectmsgbox(quitprompt("File error " + archive), "File error " + archive, platform::vbNo);
    EXPECT_THROW(zipreadcopy(path, false), platform::Error);
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/misc/JOBMAS.TXT"));
    EXPECT_EQ(root.readfile("F/ZORVA97/DATA/JOBMAS.TXT.zip"), "PK damaged");
}

TEST_F(ZipModeTest, QuitAdviceYesEndsTheProgram) {
    const std::string text = "File error X";
    EXPECT_EXIT(
        {
            testsupport::ScriptedUI yes;
            yes.expectmsgbox(quitprompt(text), text, platform::vbYes);
            platform::setui(&yes);
            quitadvice(text);
            std::abort();  // not reached
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ZipModeTest, WholeFileBytes) {
    root.writefile("F/ONE", "A");
    root.writefile("F/EMPTY", "");
    std::vector<uint8_t> bytes{1, 2, 3};
    readfilebytes("F:\\ONE", bytes);
    EXPECT_EQ(bytes, std::vector<uint8_t>{'A'});
    readfilebytes("F:\\EMPTY", bytes);
    EXPECT_TRUE(bytes.empty());
    EXPECT_THROW(readfilebytes("F:\\NONE", bytes), platform::Error);
    EXPECT_EQ(zipuncompressedsize("F:\\NONE.zip"), 0);
}
