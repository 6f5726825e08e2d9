// "Import/Merge" on the job master screen: choosing the import folder, the
// refusals, the per-file choices for files already on the data drive, the
// rename, the summary and the emptying of the import folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/files/paths.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Jobrecord;
using datafiles::Releaserecord;
using jobs::frmRadazudiv;

// Many boxes of one import share this title, so where a test matches by title alone, the order of
// the queue tells them apart: the drive notice, the list of files, then the summary.
const std::string title = "Import and Merge DETAILING Files";
// The path as the program writes it. Checks through root use the other form, "C/ZORVA97/...".
const std::string barlists = "C:\\ZORVA97\\DATA\\BARLISTS\\";

// A test writes files to the import folder, queues the answers in the order the import asks for
// them, and then clicks the button once. The whole import runs inside that click, so the boxes
// cannot be queued later. The results are then read from the data drive, the release files and the
// screen's array.
class ImportMerge : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        root.makefolder("D/IMPORT");
        // Job 1001's release 1001-1 as the data drive holds it.
        writedet(barlists + "1001-1.DET", "1001-1", "WALLS OLD");
    }
    // The screen is closed while the state and the temporary drives still exist.
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    // A detailing file of the release with one bar line.
    static void writedet(const std::string& path, const std::string& release, const std::string& usage) {
        Jobrecord job;
        job.Jobnumber = release.substr(0, 4);
        job.Jobname = "JOB " + release.substr(0, 4);
        job.szish = "I";
        job.lenim = "I";
        Releaserecord rel;
        rel.Releasenumber = release;
        rel.Materialusage = usage;
        // Two elements make one bar line, as element 0 is not used.
        std::vector<datafiles::Barline> lines(2);
        datafiles::writebarlist(path, lines, true, job, rel);
    }
    // The screen is kept in the fixture and the reference is good until the next open() or reset.
    // Tests that run several rounds drop the old screen at the end of each one.
    frmRadazudiv& open() {
        screen = std::make_unique<frmRadazudiv>();
        screen->Show();
        return *screen;
    }
    // The first questions of every run: no browsing, the path typed.
    void expectpath(const std::string& typed) {
        ui.expectmsgbox("Browse for Import and Merge FOLDER?", "Import and Merge FOLDER", platform::vbNo);
        ui.expectinputboxtitled(title, typed);
    }
    // k is the file's place among the files found, not among the new ones: with the first file
    // replaced, the second is still announced as "2 of 2". The title uses the name without its
    // extension.
    void expectnewfile(const std::string& name, int k, int count) {
        const std::string base = name.substr(0, name.find('.'));
        ui.expectmsgbox("Importing NEW File " + name + "\r\n\r\n (" + std::to_string(k) + " of " +
                            std::to_string(count) + ")\r\n",
                        "Importing NEW File " + base, platform::vbOK);
    }
    // Reads the release file from disk and starts at index 1, because element 0 is not a release.
    std::vector<std::string> releasenumbers(const std::string& job) {
        std::vector<Releaserecord> r;
        EXPECT_TRUE(datafiles::readrelease(job, r));
        std::vector<std::string> numbers;
        for (std::size_t i = 1; i < r.size(); ++i) numbers.push_back(r[i].Releasenumber.text());
        return numbers;
    }
    std::string lastmessage() const { return ui.messages().empty() ? "" : ui.messages().back(); }

    // Three drives: C holds the data, D the import folder, and F serves the test of refused paths,
    // where it is both.
    testsupport::TempRoot root{"CDF"};
    std::unique_ptr<frmRadazudiv> screen;
};

TEST_F(ImportMerge, ReplacesAnExistingFileAddsANewOneAndEmptiesTheFolder) {
    writedet("D:\\IMPORT\\1001-1.DET", "1001-1", "WALLS NEW");
    writedet("D:\\IMPORT\\1001-2.DET", "1001-2", "FOOTINGS");
    frmRadazudiv& s = open();
    // A job name typed but not saved yet survives the import's read-back.
    s.zgrid.SetText(2, 1, "RENAMED WAREHOUSE");
    // The new name is so far only on the screen, and the import reads the job list from disk
    // again. Unless the list is saved first, the name would be lost, which the check on jobarray
    // looks for.
    s.zgrid_Change(2, 1);

    // Typed in lower case with blanks around it. The path is trimmed and upper-cased before it is
    // remembered, so "D:\IMPORT" is read back below.
    expectpath(" d:\\import ");
    ui.expectmsgbox("(If necessary) Insert USB Flash Drive or CD into Drive D", title, platform::vbOK);
    // Names are padded to 16 characters: "1001-1.DET" has 10 and gets 6 blanks.
    ui.expectmsgbox("Files to be Imported = 2\r\n\r\n1001-1.DET      1001-2.DET      ", title, platform::vbOK);
    // An invalid reply is asked again; lower case and blanks are accepted.
    ui.expectinputbox(barlists + "1001-1.DET\r\n\r\nFile Already Exists on file server drive C:\r\n\r\n"
                      "File server Material Usage: WALLS OLD\r\nImport File Material Usage: WALLS NEW\r\n\r\n"
                      "Replace, RALL=replace all, reName to, Skip, SALL=skip all, Cancel (R/RALL/N/S/C/): ",
                      "Importing File 1001-1  (1 of 2)", "X");
    // After the invalid "X" the same question comes again under the same title, and " r " is taken
    // as R.
    ui.expectinputboxtitled("Importing File 1001-1  (1 of 2)", " r ");
    expectnewfile("1001-2.DET", 2, 2);
    // Both files count as imported, but 1001-1 already had its line on the release screen, so one
    // line is added. Job 1001 was there too, hence no new job line.
    ui.expectmsgbox("Files on Import Drive = 2\r\n\r\nFiles Imported = 2\r\n\r\nFiles Skipped = 0\r\n\r\n"
                    "Job Screen: new lines added = 0\r\n\r\nRelease Screen: new lines added = 1\r\n\r\n"
                    " 1001-1 1001-2",
                    title, platform::vbOK);
    ui.expectmsgbox("Would you like to EMPTY (ERASE all files from) the Import FOLDER?", "EMPTY Import and Merge FOLDER",
                    platform::vbYes);
    ui.expectmsgbox("Import FOLDER has been Emptied", "EMPTY Import and Merge FOLDER", platform::vbOK);
    s.cmdImportmergedatdetfiles.userclick();

    EXPECT_EQ(datafiles::barlisttitle(barlists + "1001-1.DET"), "WALLS NEW");
    EXPECT_EQ(datafiles::barlisttitle(barlists + "1001-2.DET"), "FOOTINGS");
    EXPECT_EQ(releasenumbers("1001"), (std::vector<std::string>{"1001-1", "1001-2"}));
    EXPECT_FALSE(root.exists("D/IMPORT/1001-1.DET"));
    EXPECT_FALSE(root.exists("D/IMPORT/1001-2.DET"));
    EXPECT_EQ(datafiles::readlastimpo(), "D:\\IMPORT");
    // The job and the blank line after it. The import added no job.
    ASSERT_EQ(s.recordcount(), 2);
    EXPECT_EQ(s.jobarray()[1].Jobname.text(), "RENAMED WAREHOUSE");
    // The first free job line is the active one.
    EXPECT_EQ(s.zgrid.activeRow(), 2);
}

TEST_F(ImportMerge, SkipAndCancelAtAnExistingFile) {
    // Job 0999 is new and listed first; 1001-1 is already there.
    writedet("D:\\IMPORT\\0999-1.DET", "0999-1", "PIERS");
    writedet("D:\\IMPORT\\1001-1.DET", "1001-1", "WALLS NEW");
    // The order of the cases matters. The first round adds job 0999, and its summary counts one
    // new job line. The second round finds the job already there, and checks no summary.
    const struct {
        const char* reply;
        bool summary;
    } cases[] = {{"S", true}, {"c", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Removed so that 0999-1 is a new file in the second round as well. In the first round
        // there is nothing to remove, which is no error.
        std::filesystem::remove(root.host("C/ZORVA97/DATA/BARLISTS/0999-1.DET"));
        frmRadazudiv& s = open();
        expectpath("D:\\IMPORT");
        ui.expectmsgboxtitled(title, platform::vbOK);
        ui.expectmsgboxtitled(title, platform::vbOK);
        expectnewfile("0999-1.DET", 1, 2);
        ui.expectinputboxtitled("Importing File 1001-1  (2 of 2)", c.reply);
        if (c.summary) {
            ui.expectmsgbox(barlists + "1001-1.DET\r\n\r\nSkipping this File \r\n", "SKIP Importing File 1001-1",
                            platform::vbOK);
            ui.expectmsgboxtitled(title, platform::vbOK);
            ui.expectmsgboxtitled("EMPTY Import and Merge FOLDER", platform::vbNo);
        } else {
            // Cancel ends the run at once, with neither a summary nor the offer to empty the
            // folder.
            ui.expectmsgbox("File Import CANCELLED by User ", "Operation Cancelled", platform::vbOK);
        }
        // Clears what earlier rounds showed, so the messages picked out below belong to this
        // click.
        ui.clearshown();
        s.cmdImportmergedatdetfiles.userclick();
        ui.verify();
        if (c.summary) {
            const std::vector<std::string> m = ui.messages();
            ASSERT_GE(m.size(), 2u);
            // The last message is the question about emptying the folder, so the summary is the
            // one before it.
            const std::string summary = m[m.size() - 2];
            EXPECT_NE(summary.find("Files Imported = 1\r\n\r\nFiles Skipped = 1\r\n"), std::string::npos) << summary;
            EXPECT_NE(summary.find("Job Screen: new lines added = 1\r\n"), std::string::npos) << summary;
        }
        // Either way the file kept its data, job 0999 is merged and the
        // screen shows it: the array was read again.
        EXPECT_EQ(datafiles::barlisttitle(barlists + "1001-1.DET"), "WALLS OLD");
        EXPECT_EQ(releasenumbers("0999"), (std::vector<std::string>{"0999-1"}));
        bool shown = false;
        for (int32_t i = 1; i <= s.recordcount(); ++i) shown = shown || s.jobarray()[i].Jobnumber.text() == "0999";
        EXPECT_TRUE(shown);
        // The import folder keeps its file, because the offer to empty it was declined or was not
        // made.
        EXPECT_TRUE(root.exists("D/IMPORT/1001-1.DET"));
        screen.reset();
    }
}

TEST_F(ImportMerge, RenameOffersTheNextReleaseAndRefusesEmptyOrTakenNames) {
    writedet("D:\\IMPORT\\1001-1.DET", "1001-1", "WALLS NEW");
    frmRadazudiv& s = open();
    expectpath("D:\\IMPORT");
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectinputboxtitled("Importing File 1001-1  (1 of 1)", "n");
    // An empty name leads back to the first choice, so N has to be answered again. A taken or
    // refused name only asks for another name, under the title without the count.
    ui.expectinputbox("Next available Release # is: 1001-2\r\nEnter New name for 1001-1.DET", "Importing File 1001-1", "");
    ui.expectmsgbox("\r\nRENAME TO file name must not be empty. Please try again", "RENAMING Importing File 1001-1",
                    platform::vbOK);
    ui.expectinputboxtitled("Importing File 1001-1  (1 of 1)", "N");
    ui.expectinputboxtitled("Importing File 1001-1", "1001-1");
    ui.expectmsgbox("1001-1: File already exists.\r\nPlease enter a different release name", "Release Already Exists!",
                    platform::vbOK);
    // A name with a folder part must not be taken, as it would put the file outside the bar list
    // folder.
    ui.expectinputboxtitled("Importing File 1001-1", "..\\1001-7");
    ui.expectmsgboxtitled("RENAMING Importing File 1001-1", platform::vbOK);
    ui.expectinputboxtitled("Importing File 1001-1", "1001-7");
    ui.expectmsgbox("1001-1 has been RENAMED to 1001-7\r\n", "RENAMED Importing File ", platform::vbOK);
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled("EMPTY Import and Merge FOLDER", platform::vbNo);
    s.cmdImportmergedatdetfiles.userclick();
    ui.verify();

    // The defaults are kept in the order of the input boxes: 0 is the path, 1 the choice, and 2
    // the first question for a name. 1001-1 is taken, so 1001-2 is proposed.
    EXPECT_EQ(ui.inputboxdefaults.at(2), "1001-2");
    // After the rename both files stand side by side, the old one unchanged and the import under
    // its new number. The release file lists both.
    EXPECT_EQ(datafiles::barlisttitle(barlists + "1001-1.DET"), "WALLS OLD");
    EXPECT_EQ(datafiles::barlisttitle(barlists + "1001-7.DET"), "WALLS NEW");
    EXPECT_EQ(releasenumbers("1001"), (std::vector<std::string>{"1001-1", "1001-7"}));
    EXPECT_NE(ui.messages().at(ui.messages().size() - 2).find(" 1001-7"), std::string::npos);
}

TEST_F(ImportMerge, UnderscoreBecomesADashOnYes) {
    writedet("D:\\IMPORT\\1234_3.DET", "1234_3", "SLAB");
    frmRadazudiv& s = open();
    expectpath("D:\\IMPORT");
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgbox("STRONGLY Recommend you change any underscore to a dash in release names.\r\nOkay to change to dash?",
                    barlists + "1234_3.DET Underscore in name", platform::vbYes);
    // The notice already shows the changed name. The file's head was written with "1234_3", but
    // the release list must show the dash too, so the change has to reach the record as well as
    // the file name.
    expectnewfile("1234-3.DET", 1, 1);
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled("EMPTY Import and Merge FOLDER", platform::vbNo);
    s.cmdImportmergedatdetfiles.userclick();
    ui.verify();
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/BARLISTS/1234-3.DET"));
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/BARLISTS/1234_3.DET"));
    EXPECT_EQ(releasenumbers("1234"), (std::vector<std::string>{"1234-3"}));
}

TEST_F(ImportMerge, AFileThatCannotBeMergedCountsAsSkipped) {
    writedet("D:\\IMPORT\\3000-1.DET", "3000-1", "RAMP");
    // Job 3000's release file is there but cannot be read.
    root.makefolder("C/ZORVA97/DATA/REL/" +
                    platform::splitlastname(datafiles::releasefilepath("3000")).name);
    frmRadazudiv& s = open();
    expectpath("D:\\IMPORT");
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled(title, platform::vbOK);
    // The notice of a new file comes before the merge, so it is shown although this file ends up
    // counted as skipped.
    expectnewfile("3000-1.DET", 1, 1);
    ui.expectmsgboxtitled("Release File Not Read", platform::vbOK);
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled("EMPTY Import and Merge FOLDER", platform::vbNo);
    s.cmdImportmergedatdetfiles.userclick();
    ui.verify();
    const std::vector<std::string> m = ui.messages();
    bool found = false;
    for (const std::string& text : m)
        found = found || text.find("Files Imported = 0\r\n\r\nFiles Skipped = 1") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(ImportMerge, ReplaceRefusesADamagedFileAndKeepsTheReplacedListAsItsBackup) {
    const std::string datadet = "C/ZORVA97/DATA/BARLISTS/1001-1.DET";
    const std::string before = root.readfile(datadet);
    // Damaged: a cut-off file, and one with part of a line too many.
    for (const std::string& damaged : {before.substr(0, before.size() - 7), before + std::string(100, 'x')}) {
        root.writefile("D/IMPORT/1001-1.DET", damaged);
        frmRadazudiv& s = open();
        expectpath("D:\\IMPORT");
        ui.expectmsgboxtitled(title, platform::vbOK);
        ui.expectmsgboxtitled(title, platform::vbOK);
        ui.expectinputboxtitled("Importing File 1001-1  (1 of 1)", "R");
        ui.expectmsgboxtitled("NOT Importing File 1001-1", platform::vbOK);
        ui.expectmsgboxtitled(title, platform::vbOK);
        ui.expectmsgboxtitled("EMPTY Import and Merge FOLDER", platform::vbNo);
        s.cmdImportmergedatdetfiles.userclick();
        ui.verify();
        const std::vector<std::string> m = ui.messages();
        const auto refusal = std::find_if(m.begin(), m.end(), [](const std::string& t) {
            // Position 0 means that the message begins with the import file's path, so it names
            // the damaged copy and not the one on the data drive.
            return t.find("D:\\IMPORT\\1001-1.DET") == 0 && t.find("does not read as a bar list") != std::string::npos;
        });
        EXPECT_NE(refusal, m.end());
        // The check of the import file has to come before the list is touched: its bytes are the
        // same and no .DEK backup was made.
        EXPECT_EQ(root.readfile(datadet), before);
        EXPECT_FALSE(root.exists("C/ZORVA97/DATA/BARLISTS/1001-1.DEK"));
        EXPECT_EQ(datafiles::barlisttitle(barlists + "1001-1.DET"), "WALLS OLD");
    }

    // A sound file replaces the list, which is kept first as its backup.
    std::filesystem::remove(root.host("D/IMPORT/1001-1.DET"));
    writedet("D:\\IMPORT\\1001-1.DET", "1001-1", "WALLS NEW");
    frmRadazudiv& s = open();
    expectpath("D:\\IMPORT");
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectinputboxtitled("Importing File 1001-1  (1 of 1)", "R");
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled("EMPTY Import and Merge FOLDER", platform::vbNo);
    s.cmdImportmergedatdetfiles.userclick();
    // The backup is compared byte by byte with the list as it was before the replacement, so a
    // copy made too late, from the new file, would show.
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/BARLISTS/1001-1.DEK"), before);
    EXPECT_EQ(datafiles::barlisttitle(barlists + "1001-1.DET"), "WALLS NEW");
}

TEST_F(ImportMerge, RebuildDatabaseImportsQuietly) {
    // Ten files, because the quiet import beeps after the tenth. With fewer the count of beeps
    // would not change.
    for (int i = 1; i <= 10; ++i) {
        const std::string release = "2000-" + std::to_string(i);
        writedet("D:\\IMPORT\\" + release + ".DET", release, "NEW");
    }
    testsupport::setting(3, "REBUILDDATABASE");
    frmRadazudiv& s = open();
    expectpath("D:\\IMPORT");
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled(title, platform::vbOK);
    // No notice of the new files; one beep after the tenth.
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled("EMPTY Import and Merge FOLDER", platform::vbNo);
    // Taken just before the click, so only the beeps of the import are counted.
    const int beeps = ui.beeps();
    s.cmdImportmergedatdetfiles.userclick();
    ui.verify();
    EXPECT_EQ(ui.beeps(), beeps + 1);
    EXPECT_EQ(releasenumbers("2000").size(), 10u);
    screen.reset();

    // Without copying, the file already on the data drive is merged.
    writedet(barlists + "2000-1.DET", "2000-1", "ON THE DATA DRIVE");
    testsupport::setting(3, "REBUILDDATABASENOCOPY");
    open();
    expectpath("D:\\IMPORT");
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled(title, platform::vbOK);
    // The ten files are on the data drive since the first run. RALL on the first one answers for
    // the other nine, so no more questions are queued.
    ui.expectinputboxtitled("Importing File 2000-1  (1 of 10)", "RALL");
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled("EMPTY Import and Merge FOLDER", platform::vbNo);
    screen->cmdImportmergedatdetfiles.userclick();
    ui.verify();
    EXPECT_EQ(datafiles::barlisttitle(barlists + "2000-1.DET"), "ON THE DATA DRIVE");
    std::vector<Releaserecord> r;
    ASSERT_TRUE(datafiles::readrelease("2000", r));
    // The release record took its usage from the file on the data drive, so that file was merged
    // and not merely left in place.
    EXPECT_EQ(r[1].Materialusage.text(), "ON THE DATA DRIVE");
}

TEST_F(ImportMerge, PathsThatEndTheImport) {
    // These cases run with F as the data drive, so it needs its data folder besides the two import
    // folders.
    root.makefolder("F/ZORVA97/DATA");
    root.makefolder("F/IMPORT");
    root.makefolder("F/DATONLY");
    writedet("F:\\DATONLY\\1001-3.DAT", "1001-3", "WALLS");
    const std::string cantproceed = title + " - Can not proceed.";
    const std::string nofiles = "No Files to Import!\r\n\r\n\r\nImport cancelled.";
    const std::string datonly =
        "No Detailing (.DET) Files to Import!\r\n\r\nHowever, there are Barlist (.DAT) Files to Import.\r\n\r\n"
        "Suggest you exit back to the Master Menu, click on Barlisting, then click Import/Merge\r\n\r\n\r\n"
        "Import cancelled.";
    // kept shows which answers are remembered. An empty answer and a folder that does not exist
    // leave "E:\OLD". A refused drive and a folder with nothing to import are still stored, in
    // upper case, so "f:\import" becomes "F:\IMPORT".
    const struct {
        const char* typed;
        std::vector<std::string> messages;  // after the path
        const char* kept;                   // lastimpo.TXT afterwards
    } cases[] = {
        {"", {"Import cancelled by user."}, "E:\\OLD"},
        {"F:\\", {"F is an Invalid Drive for this procedure - Must cancel."}, "F:\\"},
        {"1:\\", {"1 is an Invalid Drive for this procedure - Must cancel."}, "1:\\"},
        {"f:\\import", {"(If necessary) Insert USB Flash Drive or CD into Drive F", nofiles}, "F:\\IMPORT"},
        {"F:\\DATONLY", {"(If necessary) Insert USB Flash Drive or CD into Drive F", datonly}, "F:\\DATONLY"},
        {"F:\\NOWHERE",
         {"(If necessary) Insert USB Flash Drive or CD into Drive F",
          "F:\\NOWHERE: Invalid Import Path for this procedure - Must cancel."},
         "E:\\OLD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Written again in each round, because the case before may have replaced it. It is also
        // the default the path question must propose.
        datafiles::writelastimpo("E:\\OLD");
        // The screen is opened with C as the data drive, where the job files are. Only then is the
        // drive switched to F, so that the import treats F as the data drive.
        app::state().settings.datadrive = "C:";
        frmRadazudiv& s = open();
        app::state().settings.datadrive = "F:";
        expectpath(c.typed);
        for (const std::string& m : c.messages) ui.expectmsgbox(m, platform::vbOK);
        ui.clearshown();
        s.cmdImportmergedatdetfiles.userclick();
        ui.verify();
        EXPECT_EQ(ui.inputboxdefaults.back(), "E:\\OLD");
        EXPECT_EQ(datafiles::readlastimpo(), c.kept);
        if (std::string(c.typed) == "F:\\") {
            // The messages above are matched by their text alone, so the title and the critical
            // style are looked up once here. The search runs backwards to find the last message
            // box, passing over any input boxes.
            const auto& shown = ui.shown();
            auto box = std::find_if(shown.rbegin(), shown.rend(), [](const auto& e) {
                return e.type == testsupport::ScriptedUI::Shown::Type::MsgBox;
            });
            ASSERT_NE(box, shown.rend());
            EXPECT_EQ(box->title, cantproceed);
            EXPECT_EQ(box->style, platform::vbCritical);
        }
        screen.reset();
    }
}

TEST_F(ImportMerge, TheListShowsFiftyOneNamesThenACount) {
    // Starting at 101 keeps the numbers at three digits, so the names sort in number order up to
    // 2000-160. The files can be empty because the import is cancelled at the list.
    for (int i = 1; i <= 60; ++i) root.writefile("D/IMPORT/2000-" + std::to_string(100 + i) + ".DET", "");
    frmRadazudiv& s = open();
    expectpath("D:\\IMPORT");
    ui.expectmsgboxtitled(title, platform::vbOK);
    ui.expectmsgboxtitled(title, platform::vbCancel);
    ui.expectmsgbox("Import cancelled by user.", title, platform::vbOK);
    s.cmdImportmergedatdetfiles.userclick();
    ui.verify();
    // The last message is the one about the cancelled import, so the list is the one before it.
    const std::string list = ui.messages().at(ui.messages().size() - 2);
    // rfind with position 0 tests only the beginning of the text. Three names padded to 16
    // characters make up one line.
    EXPECT_EQ(list.rfind("Files to be Imported = 60\r\n\r\n2000-101.DET    2000-102.DET    2000-103.DET    \r\n", 0), 0u)
        << list;
    // 51 names fill 17 lines of three, from 2000-101 to 2000-151, and 60 - 51 leaves the 9 that
    // are only counted.
    EXPECT_NE(list.find("2000-151.DET    \r\n\r\n\r\nPlus 9 more files"), std::string::npos) << list;
    EXPECT_EQ(list.find("2000-152"), std::string::npos);
}

}  // namespace
