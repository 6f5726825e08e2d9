// Copying the open release's detailing file to a drive or folder and back:
// the drive text refused for drive C, the file names on a drive and the
// "_" fallback, the warning for a longer file on the drive, the job and
// release comparison with its replace choice and the two "Are you SURE"
// questions, the side files, and a failing copy offered again. A refused
// or failed copy leaves every file as it was.
#include <gtest/gtest.h>

#include "app/startup/files.h"
#include "cad/connection/releasedrawing.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "platform/files/filesystem.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

const std::string toinsert = "Copy To USB Flash Drive/Path", frominsert = "Copy From USB Flash Drive/Path";
const int yesno = platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2;

class CopyToFromDrive : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        det = s().detfilename;
        local = platform::readwholefile(det);
    }
    // A detailing file of n lines on the drive, its job named jobname.
    void writedrivefile(const std::string& path, int n, const std::string& jobname) {
        datafiles::Jobrecord job = app::state().core.currentjob;
        job.Jobname = jobname;
        datafiles::Releaserecord release = app::state().core.currentrelease;
        std::vector<datafiles::Barline> lines(static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i)
            lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(100 + i).size("#4").taglen(240);
        datafiles::writebarlist(path, lines, true, job, release);
    }
    void copy(std::string drive, bool to, bool sidefiles = false) { s().copytofromfloppyask(drive, to, sidefiles); }
    // The questions of a copy back up to the copy, each answered.
    void expectcopyback(int replace, int sure, int suresure) {
        ui.expectmsgbox("Insert USB Flash Drive into Drive E", frominsert, platform::vbOK);
        ui.expectmsgboxtitled("Copy FROM USB Flash Drive - Job & Release Info (careful)?", replace);
        const std::string ending = replace == platform::vbYes ? " and Replace Job and Release Info " : "";
        ui.expectmsgbox("Are you SURE", "Copy FROM USB Flash Drive/Path" + ending, sure);
        if (sure == platform::vbYes) ui.expectmsgbox("Are you SURE you are SURE", frominsert + ending, suresure);
    }

    std::string det, local;
};

TEST_F(CopyToFromDrive, DriveCAndTextsThatNameNoDriveAreRefused) {
    struct Case {
        const char* typed;
        const char* named;
    } cases[] = {{"c", "C"}, {"C:", "C"}, {" c", "C"}, {"", ""}, {"1", "1"}, {"EF", "EF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        for (bool to : {true, false}) {
            ui.expectmsgbox(std::string(c.named) + " is an Invalid Drive. Must cancel.", "", platform::vbOK);
            copy(c.typed, to);
        }
        ui.verify();
    }
    EXPECT_EQ(platform::readwholefile(det), local);
    EXPECT_FALSE(app::fileexists("C:1001-1.DET"));
}

TEST_F(CopyToFromDrive, CopyToADriveLetterAndToAFolder) {
    root.makefolder("E");
    ui.expectmsgbox("Insert USB Flash Drive into Drive E", toinsert, platform::vbOK);
    ui.expectmsgbox("File has been succesfully copied to USB Flash Drive/Path.", "File Copied To USB Flash Drive/Path",
                    platform::vbOK);
    std::string drive = "e:";
    s().copytofromfloppyask(drive, true, false);
    EXPECT_EQ(drive, "E");
    EXPECT_EQ(platform::readwholefile("E:1001-1.DET"), local);
    EXPECT_TRUE(std::filesystem::exists(root.host("E/1001-1.DET")));
    EXPECT_EQ(s().zgrid.activeCol(), 9);

    // A longer file on the drive: the warning, then "Are you SURE"; No copies nothing.
    writedrivefile("E:1001-1.DET", 40, "LONGER");
    const std::string longer = platform::readwholefile("E:1001-1.DET");
    ui.expectmsgbox("Insert USB Flash Drive into Drive E", toinsert, platform::vbOK);
    ui.expectmsgbox("WARNING: File on USB Flash Drive/Path has more lines than the file on the hard drive!",
                    "Copy TO USB Flash Drive/Path", platform::vbOK);
    ui.expectmsgbox("Are you SURE", "Copy TO USB Flash Drive/Path", platform::vbNo);
    copy("E", true);
    EXPECT_EQ(platform::readwholefile("E:1001-1.DET"), longer);

    // A folder on drive C: no insert message, the folder is made.
    ui.expectmsgboxtitled("File Copied To USB Flash Drive/Path");
    copy("c:\\transfer\\jobs\\", true);
    EXPECT_EQ(platform::readwholefile("C:\\TRANSFER\\JOBS\\1001-1.DET"), local);
}

TEST_F(CopyToFromDrive, FailingCopyIsOfferedAgain) {
    // Drive F is not there: every try fails until the user cancels.
    const std::string error = "Error during file copy - maybe USB Flash Drive/Path is full?";
    const std::string title = "File Copy Error - Please check USB Flash Drive/Path";
    ui.expectmsgbox("Insert USB Flash Drive into Drive F", toinsert, platform::vbOK);
    ui.expectmsgbox(error, title, platform::vbRetry);
    ui.expectmsgbox(error, title, platform::vbCancel);
    copy("F", true);
    EXPECT_FALSE(app::fileexists("F:1001-1.DET"));
    EXPECT_EQ(s().zgrid.activeCol(), 9);
}

TEST_F(CopyToFromDrive, CopyBackFindsTheUnderscoreNameAndKeepsTheHardDriveRecords) {
    root.makefolder("E");
    // Nothing on the drive.
    ui.expectmsgbox("Insert USB Flash Drive into Drive E", frominsert, platform::vbOK);
    ui.expectmsgbox("1001-1.DET File Not Found On Drive E", frominsert, platform::vbOK);
    copy("E", false);
    EXPECT_EQ(ui.sounds().size(), 1u);

    writedrivefile("E:1001_1.DET", 3, "DRIVE JOB");
    const std::string drivefile = platform::readwholefile("E:1001_1.DET");
    // No at the last question: nothing copied.
    expectcopyback(platform::vbNo, platform::vbYes, platform::vbNo);
    copy("E", false);
    EXPECT_EQ(platform::readwholefile(det), local);
    const std::string comparison = ui.shown()[ui.shown().size() - 3].text;
    EXPECT_NE(comparison.find("COMPUTER DISK Job and Release Info follows\r\nJob: SAMPLE WAREHOUSE\r\n"
                              "Cust: SAMPLE CONSTRUCTION CO\r\nUsage: FOUNDATIONS\r\n"),
              std::string::npos)
        << comparison;
    EXPECT_NE(comparison.find("USB Flash Drive Job and Release Info follows\r\nJob: DRIVE JOB\r\n"), std::string::npos);

    // Yes to both, without the replace choice: the drive's lines, the hard drive's records.
    expectcopyback(platform::vbNo, platform::vbYes, platform::vbYes);
    ui.expectmsgboxtitled("File Copied From USB Flash Drive/Path");
    copy("E", false);
    EXPECT_EQ(platform::readwholefile(det), drivefile);
    ASSERT_EQ(s().barlist().size(), 4u);
    EXPECT_EQ(s().barlist()[3].qty, 103);
    EXPECT_EQ(s().barlist()[3].line, 3);
    EXPECT_EQ(app::state().core.currentjob.Jobname.text(), "SAMPLE WAREHOUSE");
    EXPECT_EQ(s().zgrid.GetText(9, 1), s().linecelltext(1, 9));

    // With the replace choice the open release takes the drive's records.
    expectcopyback(platform::vbYes, platform::vbYes, platform::vbYes);
    ui.expectmsgboxtitled("Job and Release Info was copied from USB Flash Drive/Path");
    ui.expectmsgboxtitled("File Copied From USB Flash Drive/Path");
    copy("E", false);
    EXPECT_EQ(app::state().core.currentjob.Jobname.text(), "DRIVE JOB");
    EXPECT_EQ(s().txtJobRelInfo.text(), "1001-1 - DRIVE JOB - SAMPLE CONSTRUCTION CO - FOUNDATIONS");
}

TEST_F(CopyToFromDrive, FileThatIsNoBarListIsNotCopiedBack) {
    root.writefile("E/1001-1.DET", "not a bar list");
    ui.expectmsgbox("Insert USB Flash Drive into Drive E", frominsert, platform::vbOK);
    ui.expectmsgboxtitled(frominsert);
    copy("E", false);
    EXPECT_NE(ui.messages().back().find("Nothing has been copied."), std::string::npos);
    EXPECT_EQ(platform::readwholefile(det), local);
}

TEST_F(CopyToFromDrive, SideFilesTravelWithTheList) {
    root.makefolder("E");
    const std::string dee = det.substr(0, det.size() - 4) + ".DEE", dec = det.substr(0, det.size() - 4) + ".DEC";
    const std::string drawing = cad::releasedrawingpath(app::samplereleasenumber);
    if (!app::fileexists(drawing)) {
        app::makefolder(cad::dwgfolderforname(app::samplereleasenumber));
        platform::writewholefile(drawing, "0\r\nEOF\r\n");
    }
    ui.expectmsgboxtitled(toinsert);
    ui.expectmsgbox("Files have been succesfully copied to USB Flash Drive/Path.",
                    "Files Copied To USB Flash Drive/Path", platform::vbOK);
    copy("E", true, true);
    const std::string drawingname = drawing.substr(drawing.rfind('\\') + 1);
    for (const std::string& name : {std::string("1001-1.DET"), std::string("1001-1.DEE"), std::string("1001-1.DEC"),
                                    drawingname})
        EXPECT_TRUE(app::fileexists("E:" + name)) << name;
    EXPECT_EQ(platform::readwholefile("E:1001-1.DEE"), platform::readwholefile(dee));

    // No at "Are you SURE you are SURE" leaves the side files alone.
    platform::writewholefile("E:1001-1.DEE", std::string(34, 'E'));
    const std::string localdee = platform::readwholefile(dee);
    expectcopyback(platform::vbNo, platform::vbYes, platform::vbNo);
    copy("E", false, true);
    EXPECT_EQ(platform::readwholefile(dee), localdee);

    // Copied back, the release opens again with them.
    platform::writewholefile("E:1001-1.DEC", std::string(258, 'C'));
    expectcopyback(platform::vbNo, platform::vbYes, platform::vbYes);
    ui.expectmsgbox("Files have been succesfully copied from USB Flash Drive/Path.",
                    "Files Copied From USB Flash Drive/Path", platform::vbOK);
    ui.clearshown();
    copy("E", false, true);
    EXPECT_EQ(platform::readwholefile(dee), std::string(34, 'E'));
    EXPECT_EQ(platform::readwholefile(dec), std::string(258, 'C'));
    EXPECT_EQ(app::state().cad.drawnitems.size(), 2u);
    EXPECT_EQ(ui.modalforms(), std::vector<std::string>{"CADfrmzgetrelno"});
    EXPECT_EQ(s().detfilename, det);
}

}  // namespace
