// The settings files: PARMS.TXT is always read as 800 lines of 100
// characters and written back as exactly that with CR LF; a queue file
// renews prompts and adds lines after the site's last line without changing
// a value, and is consumed only once what it added is saved; the backup is
// refreshed after 30 day boundaries; a save never replaces a good file with
// lines that were never read; parmsort.TXT, recut.TXT, PARMSDRV.TXT and the
// two CAD preference lines read as documented.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "support/apptest.h"
#include "support/filefaults.h"
#include "support/temproot.h"

namespace {

const std::string crlf = "\r\n";
const std::string parmspath = "C/ZORVA97/SYSTEM/PARMS.TXT";

std::string pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// What the user is told of a damaged settings file.
std::string damaged(const std::string& problem) {
    return "The settings file C:\\ZORVA97\\SYSTEM\\PARMS.TXT is damaged: " + problem + "." + crlf + crlf +
           "A copy of the file as it was is kept as C:\\ZORVA97\\SYSTEM\\PARMS.TXT.damaged. What could be read "
           "is used; what is missing takes its defaults.";
}

// A settings line: prompt in columns 1 to 40, value from 41.
std::string line(const std::string& prompt, const std::string& value) { return pad(prompt, 40) + value; }

std::string joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + crlf;
    return bytes;
}

class SettingsFiles : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.makefolder("C/ZORVA97/SYSTEM/misc");
    }

    // A site's settings of `count` lines: drives on C:, and the lines whose
    // defaults would otherwise be written back already set.
    std::vector<std::string> site(int count) {
        std::vector<std::string> lines;
        for (int n = 1; n <= count; ++n) lines.push_back(line("PROMPT " + std::to_string(n), "V" + std::to_string(n)));
        auto set = [&](int n, const std::string& value) {
            if (n <= count) lines[n - 1] = line("PROMPT " + std::to_string(n), value);
        };
        set(1, "C:");
        set(2, "C:");
        set(3, "");
        set(22, "Courier");
        set(23, " 12");
        set(33, "Courier");
        set(34, " 9.75");
        set(69, " 5");
        return lines;
    }
    void writesite(const std::vector<std::string>& lines) { root.writefile(parmspath, joined(lines)); }

    const std::vector<std::string>& parmslines() { return app::state().settings.parmslines; }

    // The lines of the settings file on disk, without their line ends.
    std::vector<std::string> filelines(const std::string& relative = parmspath) {
        std::vector<std::string> lines;
        const std::string bytes = root.readfile(relative);
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t end = bytes.find(crlf, at);
            if (end == std::string::npos) end = bytes.size();
            lines.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }


    testsupport::TempRoot root{"CDEF"};
};

TEST_F(SettingsFiles, ShortFileReadsAs800LinesAndSavesAs81600Bytes) {
    auto lines = site(10);
    lines[4] = line("LONG", std::string(60, 'x') + "0123456789ABCDEFGHIJ");  // 120 characters
    writesite(lines);
    const std::string original = root.readfile(parmspath);

    // The save below cuts the long line: the file is kept first.
    ui.expectmsgbox(damaged("line 5 is longer than 100 characters"), "Damaged File", platform::vbOK);
    datafiles::readparms();
    EXPECT_EQ(root.readfile(std::string(parmspath) + ".damaged"), original);

    ASSERT_EQ(parmslines().size(), 801u);
    EXPECT_EQ(parmslines()[1], pad(line("PROMPT 1", "C:"), 100));
    EXPECT_EQ(parmslines()[5], lines[4].substr(0, 100));
    EXPECT_EQ(parmslines()[11], std::string(100, ' '));
    EXPECT_EQ(parmslines()[800], std::string(100, ' '));

    // Lines 22, 23, 33, 34 and 69 were missing: their defaults were written
    // back and the settings saved, 800 lines of 100 characters with CR LF.
    const std::string bytes = root.readfile(parmspath);
    EXPECT_EQ(bytes.size(), 81600u);
    const auto saved = filelines();
    ASSERT_EQ(saved.size(), 800u);
    for (const auto& l : saved) ASSERT_EQ(l.size(), 100u);
    EXPECT_EQ(saved[4], lines[4].substr(0, 100));
    EXPECT_EQ(saved[21], pad(pad("", 40) + "Courier", 100));
    EXPECT_EQ(saved[22], pad(pad("", 40) + " 12", 100));
    EXPECT_EQ(saved[68], pad(pad("", 40) + " 5", 100));
    EXPECT_EQ(saved[33], pad(pad("", 40) + " 9.75", 100));
    EXPECT_EQ(app::state().settings.autosaveminutes, 5);
}

TEST_F(SettingsFiles, OddFilesReadWithoutHarm) {
    // LF line ends, a line of NULs, bytes outside ASCII.
    const std::string odd =
        line("DRIVE", "C:") + "\n" + std::string(50, '\0') + "\n" + line("\xC9T\xC9", "\xE9") + "\n";
    root.writefile(parmspath, odd);
    // NULs are not text: the file is kept before anything is written over it.
    ui.expectmsgbox(damaged("it holds bytes that are not text"), "Damaged File", platform::vbOK);
    datafiles::readparms();
    EXPECT_EQ(root.readfile(std::string(parmspath) + ".damaged"), odd);
    EXPECT_EQ(parmslines()[1], pad(line("DRIVE", "C:"), 100));
    EXPECT_EQ(parmslines()[2], pad(std::string(50, '\0'), 100));
    EXPECT_EQ(parmslines()[3], pad(line("\xC9T\xC9", "\xE9"), 100));
    EXPECT_EQ(app::state().settings.datadrive, "C:");

    // An empty file reads as 800 blank lines; nothing is written without a
    // program drive.
    root.writefile(parmspath, "");
    datafiles::readparms();
    EXPECT_EQ(parmslines()[1], std::string(100, ' '));
    EXPECT_EQ(root.readfile(parmspath), "");
}

TEST_F(SettingsFiles, FileWithEveryDefaultIsReadWithoutSaving) {
    const std::string original = joined(site(70));
    root.writefile(parmspath, original);
    datafiles::readparms();
    EXPECT_TRUE(root.readfile(parmspath) == original);
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/PARMS.BAK"));
}

TEST_F(SettingsFiles, SaveWithoutProgramDriveWritesNothing) {
    const std::string original = joined(site(10));
    root.writefile(parmspath, original);
    app::state().settings.parmslines.assign(801, std::string(100, ' '));
    EXPECT_FALSE(datafiles::saveparms());
    EXPECT_TRUE(root.readfile(parmspath) == original);
}

TEST_F(SettingsFiles, DriveFileNamesTheSetupDrive) {
    root.writefile("C/ZORVA97/SYSTEM/PARMSDRV.TXT", " F: \r\nignored\r\n");
    EXPECT_EQ(datafiles::parmsdrive(), "F:");
    EXPECT_EQ(datafiles::parmsfile(), "F:\\ZORVA97\\SYSTEM\\PARMS.TXT");

    auto lines = site(10);
    lines[1] = line("DATA DRIVE", "E");
    root.writefile("F/ZORVA97/SYSTEM/PARMS.TXT", joined(lines));
    datafiles::readparms();
    EXPECT_EQ(app::state().settings.datadrive, "E:");
}

TEST_F(SettingsFiles, MissingDriveFileMeansDriveC) { EXPECT_EQ(datafiles::parmsdrive(), "C:"); }

TEST_F(SettingsFiles, UnreadableSettingsFileKeepsTheLinesAndTheQueue) {
    // The settings file is missing: after the retries the user is told, the
    // lines stay as they were and a waiting queue is left for a later read.
    root.writefile("C/ZORVA97/SYSTEM/PARMS.que", joined(site(20)));
    std::string why;
    try {
        platform::readwholefile("C:\\ZORVA97\\SYSTEM\\PARMS.TXT");
    } catch (const platform::Error& e) {
        why = e.what();
    }
    ui.expectmsgbox("The settings could not be read; they stay as they were." + crlf + crlf + why, "Settings",
                    platform::vbOK);
    datafiles::readparms();
    EXPECT_EQ(parmslines()[1], std::string(100, ' '));
    EXPECT_TRUE(root.exists("C/ZORVA97/SYSTEM/PARMS.que"));
    EXPECT_FALSE(root.exists(parmspath));
}

TEST_F(SettingsFiles, QueueRenewsPromptsAndAddsLinesAfterTheSitesLast) {
    writesite(site(300));
    root.writefile("C/ZORVA97/SYSTEM/PARMS.quf", "an older queue\r\n");
    std::vector<std::string> queue;
    for (int n = 1; n <= 900; ++n) queue.push_back(line("NEW PROMPT " + std::to_string(n), "Q" + std::to_string(n)));
    queue[5] = "SHORT";  // line 6: shorter than the prompt columns
    const std::string queuebytes = joined(queue);
    root.writefile("C/ZORVA97/SYSTEM/PARMS.que", queuebytes);

    datafiles::readparms();

    // The site's lines: new prompts, values kept.
    EXPECT_EQ(parmslines()[5], pad(line("NEW PROMPT 5", "V5"), 100));
    EXPECT_EQ(parmslines()[6], pad(line("SHORT", "V6"), 100));
    EXPECT_EQ(parmslines()[300], pad(line("NEW PROMPT 300", "V300"), 100));
    // Lines after the site's last: whole queue lines, up to line 800.
    EXPECT_EQ(parmslines()[301], pad(line("NEW PROMPT 301", "Q301"), 100));
    EXPECT_EQ(parmslines()[800], pad(line("NEW PROMPT 800", "Q800"), 100));

    const auto saved = filelines();
    ASSERT_EQ(saved.size(), 800u);
    EXPECT_EQ(saved[300], parmslines()[301]);
    EXPECT_EQ(saved[4], parmslines()[5]);
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/PARMS.quf"), queuebytes);
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/PARMS.que"));
}

TEST_F(SettingsFiles, QueueOfOnlyPromptsSavesNothing) {
    auto lines = site(300);
    lines[9] = line("PROMPT 10", "");  // blank value below the site's last line
    const std::string original = joined(lines);
    root.writefile(parmspath, original);
    std::vector<std::string> queue;
    for (int n = 1; n <= 300; ++n) queue.push_back(line("NEW " + std::to_string(n), "Q" + std::to_string(n)));
    for (int n = 301; n <= 320; ++n) queue.push_back(std::string(n % 2 ? 0 : 60, ' '));
    root.writefile("C/ZORVA97/SYSTEM/PARMS.que", joined(queue));

    datafiles::readparms();

    EXPECT_EQ(parmslines()[10], pad(line("NEW 10", ""), 100));
    EXPECT_EQ(parmslines()[2], pad(line("NEW 2", "C:"), 100));
    EXPECT_EQ(parmslines()[301], std::string(100, ' '));
    EXPECT_TRUE(root.readfile(parmspath) == original);
    EXPECT_TRUE(root.exists("C/ZORVA97/SYSTEM/PARMS.quf"));
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/PARMS.que"));
}

TEST_F(SettingsFiles, QueueWhoseLinesCannotBeSavedIsKept) {
    // Line 1 of the site is blank, so the settings are never written: the
    // queue's new lines would be lost if the queue were consumed.
    auto lines = site(10);
    lines[0] = line("PROGRAM DRIVE", "");
    const std::string original = joined(lines);
    root.writefile(parmspath, original);
    root.writefile("C/ZORVA97/SYSTEM/PARMS.que", joined(site(20)));

    datafiles::readparms();

    EXPECT_EQ(parmslines()[20], pad(line("PROMPT 20", "V20"), 100));
    EXPECT_TRUE(root.readfile(parmspath) == original);
    EXPECT_TRUE(root.exists("C/ZORVA97/SYSTEM/PARMS.que"));
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/PARMS.quf"));
}

TEST_F(SettingsFiles, BackupIsRefreshedAfterThirtyDayBoundaries) {
    struct Case {
        int age;
        bool refreshed;
    };
    for (const Case c : {Case{30, false}, Case{31, true}}) {
        SCOPED_TRACE(c.age);
        writesite(site(10));
        datafiles::readparms();
        root.writefile("C/ZORVA97/SYSTEM/PARMS.BAK", "old backup");
        root.agefile("C/ZORVA97/SYSTEM/PARMS.BAK", c.age);
        ASSERT_TRUE(datafiles::saveparms());
        const std::string backup = root.readfile("C/ZORVA97/SYSTEM/PARMS.BAK");
        if (c.refreshed) {
            EXPECT_EQ(backup, root.readfile(parmspath));
        } else {
            EXPECT_EQ(backup, "old backup");
        }
    }
}

TEST_F(SettingsFiles, MissingBackupIsMadeByTheFirstSave) {
    writesite(site(10));
    datafiles::readparms();
    ASSERT_TRUE(datafiles::saveparms());
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/PARMS.BAK"), root.readfile(parmspath));
}

TEST_F(SettingsFiles, FailedSaveLeavesTheFileAndSaysSo) {
    writesite(site(10));
    datafiles::readparms();
    const std::string original = root.readfile(parmspath);
    // The setup drive now names a drive that is not there.
    root.writefile("C/ZORVA97/SYSTEM/PARMSDRV.TXT", "Q:\r\n");
    std::string why;
    try {
        platform::writefileatomic(platform::hostpath("Q:\\ZORVA97\\SYSTEM\\PARMS.TXT"), "x");
    } catch (const platform::Error& e) {
        why = e.what();
    }
    ASSERT_FALSE(why.empty());
    ui.expectmsgbox("The settings could not be saved; the settings file was left as it was." + crlf + crlf + why,
                    "Settings", platform::vbOK);
    EXPECT_FALSE(datafiles::saveparms());
    EXPECT_TRUE(root.readfile(parmspath) == original);
}

TEST_F(SettingsFiles, SaveSurvivesAFailureHalfWay) {
    writesite(site(10));
    datafiles::readparms();
    const std::string before = root.readfile(parmspath);
    app::state().settings.parmslines[10] = pad(line("PROMPT 10", "CHANGED"), 100);
    // One write breaks off after 1000 bytes; the retry writes the whole file.
    testsupport::injectwritefailure(testsupport::WriteStage::Write, ENOSPC, 1000);
    ASSERT_TRUE(datafiles::saveparms());
    const auto saved = filelines();
    ASSERT_EQ(saved.size(), 800u);
    EXPECT_EQ(saved[9], pad(line("PROMPT 10", "CHANGED"), 100));
    EXPECT_NE(root.readfile(parmspath), before);
}

TEST_F(SettingsFiles, ZipModeSavesThroughTheArchiveAndReadsItBack) {
    auto lines = site(610);
    lines[600] = line("ZIP MODE", "Y");
    lines[601] = line("ZIP LOCAL DRIVE", "D");
    writesite(lines);
    datafiles::readparms();  // the first read of a run is direct
    ASSERT_TRUE(app::state().settings.zipmode);

    app::state().settings.parmslines[10] = pad(line("PROMPT 10", "SAVED"), 100);
    ASSERT_TRUE(datafiles::saveparms());
    EXPECT_TRUE(root.exists("C/ZORVA97/SYSTEM/PARMS.TXT.zip"));
    EXPECT_FALSE(root.exists("D/PARMS.TXT"));  // the local copy is gone

    // Later reads take the archive's copy, not the plain file.
    lines[9] = line("PROMPT 10", "PLAIN");
    writesite(lines);
    datafiles::readparms();
    EXPECT_EQ(parmslines()[10], pad(line("PROMPT 10", "SAVED"), 100));
}

TEST_F(SettingsFiles, RecutRulesLoadOnlyWithTheRecutLine) {
    auto lines = site(30);
    lines[20] = line("RECUT", "y");
    writesite(lines);
    std::vector<std::string> rules;
    for (int k = 1; k <= 12; ++k) rules.push_back("RULE " + std::to_string(k));
    root.writefile("C/ZORVA97/SYSTEM/misc/recut.TXT", joined(rules));

    datafiles::readparms();
    const auto& recut = app::state().settings.recutrules;
    ASSERT_EQ(recut.size(), 11u);
    EXPECT_EQ(recut[0], "NONE");
    EXPECT_EQ(recut[1], "RULE 1");
    EXPECT_EQ(recut[10], "RULE 10");

    lines[20] = line("RECUT", "N");
    writesite(lines);
    datafiles::readparms();
    EXPECT_EQ(recut, std::vector<std::string>({"NONE", "", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(SettingsFiles, SortSettingsReadOnlySetAndWriteAllEleven) {
    auto& s = app::state().settings;
    s.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
    root.writefile("C/ZORVA97/SYSTEM/parmsort.TXT", "F\r\n t \r\nT\r\nx\r\n");
    s.sortopt01 = true;
    datafiles::readsortparms();
    EXPECT_TRUE(s.sortopt01);  // "F" never clears
    EXPECT_TRUE(s.sortopt04);  // line 2
    EXPECT_TRUE(s.sortopt05);  // line 3
    EXPECT_FALSE(s.sortopt08);
    EXPECT_FALSE(s.sortopt13);

    app::resetstate();
    auto& t = app::state().settings;
    t.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
    t.sortopt02 = t.sortopt06 = t.sortopt13 = true;
    t.sortopt09 = t.sortopt10 = true;  // not kept
    datafiles::writesortparms();
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/parmsort.TXT"),
              "F\r\nF\r\nF\r\nF\r\nF\r\nT\r\nF\r\nT\r\nF\r\nF\r\nT\r\n");
}

TEST_F(SettingsFiles, MissingSortFileChangesNothing) {
    auto& s = app::state().settings;
    s.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
    s.sortopt03 = true;
    datafiles::readsortparms();
    EXPECT_TRUE(s.sortopt03);
    EXPECT_FALSE(s.sortopt01);
}

TEST_F(SettingsFiles, CadPreferenceFolderAndSubfolderSwitch) {
    std::string folder = "unchanged";
    bool subfolders = true;
    datafiles::parmscad(folder, subfolders);
    EXPECT_EQ(folder, "");
    EXPECT_TRUE(subfolders);

    std::vector<std::string> prefs(40, line("CAD PREF", ""));
    prefs[3] = line("DRAWINGS", " f:\\dwg\\jobs ");
    prefs[35] = line("JOB SUBFOLDERS", " yes");
    root.writefile("C/ZORVA97/SYSTEM/PARMSCAD.TXT", joined(prefs));
    subfolders = false;
    datafiles::parmscad(folder, subfolders);
    EXPECT_EQ(folder, "F:\\DWG\\JOBS");
    EXPECT_TRUE(subfolders);

    prefs.resize(10);  // no line 36
    root.writefile("C/ZORVA97/SYSTEM/PARMSCAD.TXT", joined(prefs));
    datafiles::parmscad(folder, subfolders);
    EXPECT_FALSE(subfolders);
}

}  // namespace
