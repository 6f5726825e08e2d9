// Archive copies: a job's release file, the bar-list files of each release
// (backups with them), its macro, stock-and-lap, unit-price and bundling
// files and its drawings go to the same paths on the other drive; a move
// removes the sources and their backups only once every file was copied, so
// a failed copy leaves the source drive untouched and is reported with the
// files named; the job's record moves between the two job lists; a bad
// archive drive, the data drive itself and a blank job copy nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/records/archivecopies.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "platform/forms/ui.h"
#include "platform/files/zip.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::Jobrecord;
using datafiles::Releaserecord;

// Stages job 1234 on data drive F: beside files with similar names, runs the archive functions
// towards E: or back, and compares which files each drive holds afterwards. The release file
// written in SetUp matters to every job copy, since its release numbers decide which bar lists
// belong to the job. Files and job records are handled by separate calls, copyjobsarchive and
// archivejoblist, so a full move needs both. Job lists count from 1, with an unused entry 0. A
// message box has to be announced to ui before the call that shows it.
const std::string stoptitle = "Copy Job to/from Archive drive. Can not proceed.";

// The name is derived from the number, so a check on the name proves that the whole record was
// carried over.
Jobrecord job(const std::string& number) {
    Jobrecord j;
    j.Jobnumber = number;
    j.Jobname = "JOB " + number;
    return j;
}

// An empty number makes a blank record: {"1111", ""} gives three entries, the unused one, 1111 and
// a blank.
std::vector<Jobrecord> joblist(std::initializer_list<std::string> numbers) {
    std::vector<Jobrecord> out(1);
    for (const auto& n : numbers) out.push_back(n.empty() ? Jobrecord{} : job(n));
    return out;
}

// Skips entry 0 and strips the fill of the fixed-width field, so a blank record shows as an empty
// string.
std::vector<std::string> numbers(const std::vector<Jobrecord>& list) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < list.size(); ++i) out.push_back(app::trimnulls(std::string(list[i].Jobnumber)));
    return out;
}

class ArchiveCopies : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::SettingsState& s = app::state().settings;
        s.programdrive = "C:";
        // Program and data drives differ, so a copy that took its sources from the program drive
        // would find none of the job's files.
        s.datadrive = "F:";
        s.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
        s.miscfolder = s.systemfolder + "misc\\";
        root.makefolder("F/ZORVA97/DATA/REL");
        root.makefolder("C/ZORVA97/SYSTEM/misc");
        // The drawing folder on the data drive, one file per drawing.
        root.writefile("C/ZORVA97/SYSTEM/PARMSCAD.TXT",
                       std::string(3, '\n') + pad("DRAWINGS", 40) + "F:\\ZORVA97\\DATA\\CADDWGS\\\r\n");
        std::vector<Releaserecord> releases(3);
        releases[1].Releasenumber = "1234-001";
        releases[2].Releasenumber = "1234-002";
        // The release file is placed by the settings above, so they must be set first.
        ASSERT_TRUE(datafiles::writerelease("1234", releases));
        // Each file holds its own relative path, which lets a test tell from the contents where a
        // copy came from. 1234-0010 and 12345-A begin like the job's own names and catch a match
        // on the prefix alone.
        for (const char* f : {"BARLISTS/1234-001.DAT", "BARLISTS/1234-001.DAK", "BARLISTS/1234-001.DET",
                              "BARLISTS/1234-002.DAT", "BARLISTS/1234-0010.DAT", "MACROS/1234", "STOCKLAP/1234",
                              "UNITPRIC/1234", "BUNDLING/1234", "CADDWGS/1234-A.dxf", "CADDWGS/12345-A.dxf",
                              "BARLISTS/5678-001.DAT"})
            root.writefile(std::string("F/ZORVA97/DATA/") + f, f);
    }
    // Pads to a fixed column: DRAWINGS plus 32 blanks puts the folder at character 41 of its line.
    static std::string pad(std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    }
    // Returns the result flag of copyjobsarchive, which starts as false so that a call that never
    // sets it counts as failed.
    bool copy(const std::string& drive, bool toarchive, bool move, bool production = true,
              const std::string& number = "1234") {
        bool ok = false;
        datafiles::copyjobsarchive(drive, number, production, datajobs, archivejobs, toarchive, move, ok);
        return ok;
    }

    // Only C:, E: and F: exist, which makes G: an invalid archive drive.
    testsupport::TempRoot root{"CEF"};
    std::vector<Jobrecord> datajobs = joblist({"1234", "5678"});
    std::vector<Jobrecord> archivejobs = joblist({""});
    // What a production copy must take, as paths below the DATA folder of either drive.
    const std::vector<std::string> jobfiles = {
        "REL/1234.REL",          "BARLISTS/1234-001.DAT", "BARLISTS/1234-001.DAK", "BARLISTS/1234-001.DET",
        "BARLISTS/1234-002.DAT", "MACROS/1234",           "STOCKLAP/1234",         "UNITPRIC/1234",
        "BUNDLING/1234",         "CADDWGS/1234-A.dxf"};
    const std::vector<std::string> otherfiles = {"BARLISTS/1234-0010.DAT", "CADDWGS/12345-A.dxf",
                                                 "BARLISTS/5678-001.DAT"};
};

TEST_F(ArchiveCopies, MovingAJobTakesAllItsFilesAndItsRecord) {
    // The drive may be given in lower case, with blanks around it and with or without its colon.
    ASSERT_TRUE(copy(" e: ", true, true));
    for (const auto& f : jobfiles) {
        EXPECT_TRUE(root.exists("E/ZORVA97/DATA/" + f)) << f;
        EXPECT_FALSE(root.exists("F/ZORVA97/DATA/" + f)) << f;
    }
    EXPECT_EQ(root.readfile("E/ZORVA97/DATA/BARLISTS/1234-001.DAK"), "BARLISTS/1234-001.DAK");
    for (const auto& f : otherfiles) {
        EXPECT_TRUE(root.exists("F/ZORVA97/DATA/" + f)) << f;
        EXPECT_FALSE(root.exists("E/ZORVA97/DATA/" + f)) << f;
    }
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/REL/1234.BAK"));

    std::string number = "1234";
    // The last argument asks for removal from the first list, which shrinks to one job. The record
    // fills the blank entry of the archive list, so that list does not grow.
    datafiles::archivejoblist(number, datajobs, archivejobs, true);
    EXPECT_EQ(numbers(datajobs), (std::vector<std::string>{"5678"}));
    EXPECT_EQ(numbers(archivejobs), (std::vector<std::string>{"1234"}));
    // Comparing raw text needs the same fixed width on both sides, hence the FixedText around the
    // expected name.
    EXPECT_EQ(archivejobs[1].Jobname.raw(), datafiles::FixedText<25>("JOB 1234").raw());

    // And back again: the release file on the archive names the bar lists.
    ASSERT_TRUE(copy("E", false, true));
    for (const auto& f : jobfiles) {
        EXPECT_TRUE(root.exists("F/ZORVA97/DATA/" + f)) << f;
        EXPECT_FALSE(root.exists("E/ZORVA97/DATA/" + f)) << f;
    }
}

TEST_F(ArchiveCopies, AFailedCopyLeavesEverythingInPlaceAndNamesTheFile) {
    // A folder where the copy must go: that file cannot be copied.
    root.makefolder("E/ZORVA97/DATA/BARLISTS/1234-001.DAK");
    ui.expectmsgbox("Job 1234 was not copied to E:. These files could not be copied:\r\n"
                    "F:\\ZORVA97\\DATA\\BARLISTS\\1234-001.DAK\r\n\r\nNothing was moved.",
                    "Copy Jobs To/From Archive", platform::vbOK);
    EXPECT_FALSE(copy("E:", true, true));
    // The sources that could be copied must survive too, not just the one that failed.
    for (const auto& f : jobfiles) EXPECT_TRUE(root.exists("F/ZORVA97/DATA/" + f)) << f;
    EXPECT_EQ(numbers(datajobs), (std::vector<std::string>{"1234", "5678"}));
    // The cursor has to be restored on the failure path as well.
    EXPECT_EQ(ui.cursor(), platform::Cursor::Default);
}

TEST_F(ArchiveCopies, ACopyKeepsTheSourcesAndOverwritesTheArchive) {
    root.writefile("E/ZORVA97/DATA/MACROS/1234", "old");
    ASSERT_TRUE(copy("e", true, false));
    for (const auto& f : jobfiles) {
        EXPECT_TRUE(root.exists("E/ZORVA97/DATA/" + f)) << f;
        EXPECT_TRUE(root.exists("F/ZORVA97/DATA/" + f)) << f;
    }
    // The file holds its own path again, so the old archive contents were replaced.
    EXPECT_EQ(root.readfile("E/ZORVA97/DATA/MACROS/1234"), "MACROS/1234");
}

TEST_F(ArchiveCopies, BadDrivesAndBlankJobsCopyNothing) {
    struct Case {
        std::string drive, shown;
    } cases[] = {{"e:\\", "E\\"}, {"EF", "EF"}, {"1", "1"}, {"G", "G"}, {"f:", "F"}};
    // The message shows the drive in upper case without its colon, so "e:\" appears as "E\". The
    // last case, F, is a real drive but is the data drive itself.
    for (const Case& c : cases) {
        ui.expectmsgbox(c.shown + " is an Invalid Drive. Must cancel.", stoptitle, platform::vbOK);
        EXPECT_FALSE(copy(c.drive, true, true)) << c.drive;
    }
    // The drive is valid this time, so the refusal comes from the blank job number.
    ui.expectmsgbox("Job Number Empty", stoptitle, platform::vbOK);
    EXPECT_FALSE(copy("E", true, true, true, "  "));
    for (const auto& f : jobfiles) EXPECT_TRUE(root.exists("F/ZORVA97/DATA/" + f)) << f;
    // A refused call must not even create the folder tree on the archive drive.
    EXPECT_FALSE(root.exists("E/ZORVA97"));
}

TEST_F(ArchiveCopies, ZipModeCopiesTheReleaseArchiveAndEstimatesTheirOwnFiles) {
    app::state().settings.zipmode = true;
    ASSERT_TRUE(platform::zipaddfile("F:\\ZORVA97\\DATA\\REL\\1234.REL", "F:\\ZORVA97\\DATA\\REL\\1234.REL.zip").ok());
    root.writefile("F/ZORVA97/DATA/ESTIMATE/1234.ORQ", "estimate");
    // Copies without moving, so the files are still on F: for the estimate's move below.
    ASSERT_TRUE(copy("E", true, false));
    EXPECT_TRUE(root.exists("E/ZORVA97/DATA/REL/1234.REL.zip"));
    EXPECT_FALSE(root.exists("E/ZORVA97/DATA/ESTIMATE/1234.ORQ"));

    // An estimate: its ESTIMATE files, macros and stock-and-lap only.
    ASSERT_TRUE(copy("E", true, true, false, "1234"));
    EXPECT_TRUE(root.exists("E/ZORVA97/DATA/ESTIMATE/1234.ORQ"));
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/ESTIMATE/1234.ORQ"));
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/MACROS/1234"));
    // Unit prices and the release file are not part of an estimate's move, so they stay on the
    // data drive.
    EXPECT_TRUE(root.exists("F/ZORVA97/DATA/UNITPRIC/1234"));
    EXPECT_TRUE(root.exists("F/ZORVA97/DATA/REL/1234.REL"));
}

TEST_F(ArchiveCopies, ArchiveCopyFileMovesTheFileAndItsBackup) {
    bool ok = false;
    datafiles::archivecopyfile("F:\\ZORVA97\\DATA\\BARLISTS\\1234-001.DAT", "E:", true, true, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(root.exists("E/ZORVA97/DATA/BARLISTS/1234-001.DAT"));
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/BARLISTS/1234-001.DAT"));
    // The backup of a .DAT file is the .DAK of the same name, and it leaves the source drive with
    // it.
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/BARLISTS/1234-001.DAK"));
    // A missing source, and a copy that fails, delete nothing.
    datafiles::archivecopyfile("F:\\ZORVA97\\DATA\\BARLISTS\\NONE.DAT", "E:", true, true, ok);
    // The flag was still true from the call before, so false here shows that a missing source
    // resets it.
    EXPECT_FALSE(ok);
    // A folder with the target's name blocks the copy, and the source must then remain.
    root.makefolder("E/ZORVA97/DATA/BARLISTS/1234-002.DAT");
    datafiles::archivecopyfile("F:\\ZORVA97\\DATA\\BARLISTS\\1234-002.DAT", "E:", true, true, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(root.exists("F/ZORVA97/DATA/BARLISTS/1234-002.DAT"));
}

TEST_F(ArchiveCopies, JobListsTakeTheRecordInPlace) {
    std::string number = "5678";
    // Replaces the record of the same number.
    std::vector<Jobrecord> target = joblist({"1111", "5678", "2222"});
    // A different name makes it visible that the record was replaced and not just found.
    target[2].Jobname = "OLD";
    datafiles::archivejoblist(number, datajobs, target, false);
    EXPECT_EQ(numbers(target), (std::vector<std::string>{"1111", "5678", "2222"}));
    EXPECT_EQ(target[2].Jobname.raw(), datafiles::FixedText<25>("JOB 5678").raw());
    // Fills the first blank record after the last used one; grows a full list.
    target = joblist({"1111", "", "2222", "", ""});
    datafiles::archivejoblist(number, datajobs, target, false);
    // The last used record is 2222 in entry 3, so the job goes to entry 4. The gap at entry 2 is
    // left alone, which keeps the order of the list.
    EXPECT_EQ(numbers(target), (std::vector<std::string>{"1111", "", "2222", "5678", ""}));
    target = joblist({"1111"});
    datafiles::archivejoblist(number, datajobs, target, false);
    // With no blank record left at the end, the list grows by one.
    EXPECT_EQ(numbers(target), (std::vector<std::string>{"1111", "5678"}));
    // An unknown job changes nothing; the only record of a list stays.
    std::string unknown = "9999";
    datafiles::archivejoblist(unknown, datajobs, target, true);
    EXPECT_EQ(numbers(datajobs), (std::vector<std::string>{"1234", "5678"}));
    std::vector<Jobrecord> single = joblist({"5678"});
    // Removal is asked for, but a list keeps at least one record, so 5678 stays in it.
    datafiles::archivejoblist(number, single, target, true);
    EXPECT_EQ(numbers(single), (std::vector<std::string>{"5678"}));
}

}  // namespace
