// The releases screen's "Job Notes" (the job's notes document, opened in
// the desktop's program), "Regen Rel File" (the release list rebuilt from
// the job's bar list files) and the vertical view of a release.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/filesearch.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/frmrelmaster.h"
#include "jobs/screens/verticalview.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "printing/core/viewfile.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Releaserecord;
using jobs::frmRadazudiv;
using jobs::frmRelmaster;

// Both folders are written as the program sees them and end in a backslash, so a file name can be
// added directly. The temporary root reaches the same places through paths that begin with "C/".
const std::string rel = "C:\\ZORVA97\\DATA\\REL\\";
const std::string barlists = "C:\\ZORVA97\\DATA\\BARLISTS\\";

class ReleaseCommands : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        // This is one half of the pair release 1001-1 needs to be regenerated; the regenerate test
        // adds the .DAT half itself.
        writebarlistfile(barlists + "1001-1.DET", "1001-1");
    }
    void TearDown() override {
        // The browse test's hook holds references to that test's local variables, which are gone
        // by now, so it must not stay installed.
        app::setfilesearchhook(nullptr);
        jobscreen.reset();
        AppTest::TearDown();
    }
    // The path and the release are given separately, so the same contents can be written as .DAT
    // or .DET. The job number is the first four characters, "1001" from "1001-4", so this helper
    // suits four-character job numbers only.
    static void writebarlistfile(const std::string& path, const std::string& release) {
        datafiles::Jobrecord job;
        job.Jobnumber = release.substr(0, 4);
        job.szish = "I";
        job.lenim = "I";
        Releaserecord r;
        r.Releasenumber = release;
        r.Materialusage = "USAGE " + release;
        datafiles::writebarlist(path, std::vector<datafiles::Barline>(2), true, job, r);
    }
    // Opens job 1001's releases; body acts on the screen, which closes after.
    void releases(const std::function<void(frmRelmaster&)>& body) {
        // Checks that cannot run cannot fail: if the releases screen did not come up, body would
        // be skipped silently. The count, compared with 1 below, catches that.
        int shown = 0;
        // The handler has to be in place before the menu button is clicked, because the releases
        // screen is shown modally inside that click.
        ui.onmodal("frmRelmaster", [&](platform::Form& f) {
            ++shown;
            auto& s = dynamic_cast<frmRelmaster&>(f);
            body(s);
            // Leaving the screen here lets the modal call return, and with it the click on the
            // menu button. What the screen saves on closing can therefore be read as soon as this
            // helper returns.
            s.cmdExit.userclick();
        });
        jobscreen = std::make_unique<frmRadazudiv>();
        jobscreen->Show();
        jobscreen->cmdMenubutton.userclick();
        EXPECT_EQ(shown, 1);
        jobscreen.reset();
    }
    // Reads job 1001's list from the disk, not from the screen, so it shows what was really saved.
    // The check is an EXPECT because an ASSERT can't be used in a function that returns a value.
    std::vector<std::string> releasefile() {
        std::vector<Releaserecord> r;
        EXPECT_TRUE(datafiles::readrelease("1001", r));
        std::vector<std::string> numbers;
        for (std::size_t i = 1; i < r.size(); ++i) numbers.push_back(r[i].Releasenumber.text());
        return numbers;
    }
    // Counts the chord sounds in the whole list of sounds so far, so a test takes the count before
    // and after the action and compares the two.
    std::size_t alerts() {
        std::size_t n = 0;
        for (const std::string& s : ui.sounds())
            if (s.find("chord") != std::string::npos) ++n;
        return n;
    }
    // The browse question of "Job Notes".
    void expectbrowse(int answer) {
        ui.expectmsgbox("Browse for Job Notes File?\r\n\r\n"
                        "(If you answer NO, then the standard Job Notes .doc file will be used)",
                        "Browse for Job Notes File?", answer);
    }
    static std::pair<std::string, std::string> opened(const std::string& path, const std::string& program = "") {
        return {platform::hostpath(path), program};
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRadazudiv> jobscreen;
};

TEST_F(ReleaseCommands, JobNotesOpensTheDocumentAtOnce) {
    root.writefile("C/ZORVA97/DATA/REL/1001.DOC", "notes");
    releases([](frmRelmaster& s) { s.cmdJobnotes.userclick(); });
    EXPECT_EQ(ui.openeddocuments, (std::vector{opened(rel + "1001.DOC")}));
    // With the document already there, neither the browse question nor the template question comes
    // up.
    EXPECT_TRUE(ui.messages().empty());

    // A program named on settings line 306 is used as typed; one that
    // cannot be started is named in the message.
    testsupport::setting(306, "My-Writer");
    // Makes the next opening fail as if the program could not be started.
    ui.opendocumentresult = false;
    ui.expectmsgbox("Word Processor Not Found: My-Writer\r\nSee Setup Preference on line 306", "Job Notes",
                    platform::vbOK);
    releases([](frmRelmaster& s) { s.cmdJobnotes.userclick(); });
    // The attempt is recorded even though it failed, with the program's name exactly as typed. It
    // is the last entry, so the check reads the back of the list.
    EXPECT_EQ(ui.openeddocuments.back(), opened(rel + "1001.DOC", "My-Writer"));
}

TEST_F(ReleaseCommands, JobNotesWithoutATemplateSaysSo) {
    // Answering No chooses the standard document. Neither it nor a template exists, so the next
    // message is the missing template and nothing is created or opened.
    expectbrowse(platform::vbNo);
    ui.expectmsgbox(
        "Job Notes File Not Found. Template file missing.\r\n\r\n"
        "Use a word processor to create your own Job Notes template .doc file\r\n\r\n"
        "Save the template file in C:\\ZORVA97\\SYSTEM\\MISC\\TEMPLATEJOBNOTES.DOC\r\n\r\n"
        "Call Morvick Works if you'd like assistance with creating your Job Notes template .doc file.",
        "Job Notes Not Found", platform::vbOK);
    releases([](frmRelmaster& s) { s.cmdJobnotes.userclick(); });
    EXPECT_TRUE(ui.openeddocuments.empty());
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/1001.DOC"));
}

TEST_F(ReleaseCommands, JobNotesCreatedFromTheTemplate) {
    // Only the system template: it is copied to the release folder first.
    const std::string misc = app::state().settings.miscfolder;
    platform::writewholefile(misc + "TEMPLATEJOBNOTES.DOC", "template");
    expectbrowse(platform::vbNo);
    // Declining comes too late to stop the first copy: the template is already in the release
    // folder, but 1001.DOC is not made.
    ui.expectmsgbox("Job Notes File Not Found. Create from Template File?", "Job Notes", platform::vbNo);
    releases([](frmRelmaster& s) { s.cmdJobnotes.userclick(); });
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/REL/TEMPLATEJOBNOTES.DOC"), "template");
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/REL/1001.DOC"));
    EXPECT_TRUE(ui.openeddocuments.empty());

    // In the second round the template from the first is already in the release folder, and the
    // same two questions come again. Yes now makes 1001.DOC from it and opens it.
    expectbrowse(platform::vbNo);
    ui.expectmsgbox("Job Notes File Not Found. Create from Template File?", "Job Notes", platform::vbYes);
    releases([](frmRelmaster& s) { s.cmdJobnotes.userclick(); });
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/REL/1001.DOC"), "template");
    EXPECT_EQ(ui.openeddocuments, (std::vector{opened(rel + "1001.DOC")}));
}

TEST_F(ReleaseCommands, JobNotesCopiesABrowsedDocument) {
    root.writefile("C/ZORVA97/DATA/REL/NOTES.TXT", "text");
    root.writefile("C/ZORVA97/DATA/REL/OTHER.DOC", "other");
    std::vector<std::string> picks = {"NOTES.TXT", "OTHER.DOC"};
    std::vector<std::string> asked;
    app::setfilesearchhook([&](const std::string& caption, const std::string& drive, const std::string& folder,
                               const std::string& pattern) {
        // The request is stored first, so its count minus one is the index of the pick: the first
        // call gives NOTES.TXT, the second OTHER.DOC. A third call would throw from at().
        asked.push_back(caption + "|" + drive + "|" + folder + "|" + pattern);
        // The answer goes back in two parts: the file's name through this shared state and its
        // folder as the return value.
        app::state().core.seekresult5 = picks.at(asked.size() - 1);
        return std::string("C:\\ZORVA97\\DATA\\REL");
    });
    // A file that is no .DOC is refused and the question comes again.
    expectbrowse(platform::vbYes);
    // The title carries the full path of the file that was refused.
    ui.expectmsgbox("Job Notes not copied!", rel + "NOTES.TXT", platform::vbOK);
    expectbrowse(platform::vbYes);
    ui.expectmsgbox("Copy Job Notes File OTHER.DOC to 1001.DOC", rel + "OTHER.DOC", platform::vbYes);
    releases([](frmRelmaster& s) { s.cmdJobnotes.userclick(); });
    EXPECT_EQ(asked.front(), "Browse for Job Notes File|C:|\\ZORVA97\\DATA\\REL\\|*.DOC");
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/REL/1001.DOC"), "other");
    EXPECT_EQ(ui.openeddocuments, (std::vector{opened(rel + "1001.DOC")}));
}

TEST_F(ReleaseCommands, RegenerateTakesReleasesWithBothFilesInListingOrder) {
    // With the .DET from SetUp, the pairs are 1001-1 and 1001-4. 1001-2 has no .DET, 1001-3 below
    // has no .DAT, and 1002-1 has both but belongs to another job.
    for (const char* r : {"1001-1", "1001-4", "1001-2"}) writebarlistfile(barlists + r + ".DAT", r);
    writebarlistfile(barlists + "1001-3.DET", "1001-3");
    writebarlistfile(barlists + "1001-4.DET", "1001-4");
    writebarlistfile(barlists + "1002-1.DAT", "1002-1");
    writebarlistfile(barlists + "1002-1.DET", "1002-1");
    // No leaves the list as it was.
    ui.expectmsgboxtitled("Regenerate Releases File", platform::vbYes);
    // Two questions guard the rebuild; a Yes to the first and a No to the second must still change
    // nothing.
    ui.expectmsgbox("Are you sure you are sure? ", "Regenerate Releases File", platform::vbNo);
    releases([](frmRelmaster& s) {
        s.cmdRegeneraterelfile.userclick();
        EXPECT_FALSE(s.releaseschanged);
    });
    // The first message is the long question, matched above by its title alone; the part that
    // names the job's prefix is checked here.
    const std::string question = ui.messages().front();
    EXPECT_NE(question.find("The files which will be included are only those that start with: 1001\r\n"),
              std::string::npos);
    EXPECT_EQ(releasefile(), (std::vector<std::string>{"1001-1"}));

    ui.expectmsgboxtitled("Regenerate Releases File", platform::vbYes);
    ui.expectmsgbox("Are you sure you are sure? ", "Regenerate Releases File", platform::vbYes);
    releases([](frmRelmaster& s) {
        s.cmdRegeneraterelfile.userclick();
        // The arguments are column, then row, so this is the second release in the grid: the list
        // is already rebuilt on the open screen.
        EXPECT_EQ(s.zgrid.GetText(1, 2), "1001-4");
        EXPECT_EQ(s.txtWhichline.text(), " 2 Releases");
    });
    // The file is read after the screen has closed, so this shows that the new list was saved as
    // well.
    EXPECT_EQ(releasefile(), (std::vector<std::string>{"1001-1", "1001-4"}));
}

TEST_F(ReleaseCommands, RightClickShowsTheReleaseVertically) {
    std::string caption;
    std::string text;
    int left = 0, top = 0, width = 0, height = 0;
    // The viewer opens modally on top of the releases screen. Its caption, text and position are
    // copied out here because the form is gone by the time they are checked.
    ui.onmodal("frmViewfile", [&](platform::Form& f) {
        auto& v = dynamic_cast<printing::frmViewfile&>(f);
        caption = v.caption();
        text = v.Text1.text();
        left = v.left();
        top = v.top();
        width = v.width();
        height = v.height();
        // Closing the viewer from inside its own handler lets the right click return.
        v.Unload();
    });
    std::string firstline;
    releases([&](frmRelmaster& s) {
        // The expected first line is built from column 1's heading and the release's value, by the
        // same function the screen's text is compared against.
        firstline = jobs::verticalviewline(s.zgrid.GetText(1, 0), s.zgrid.GetText(1, 1), 0, 18);
        s.zgrid.userrightclick(4, 1);
        EXPECT_EQ(s.zgrid.activeCol(), 4);
        // Outside the releases: the alert only.
        const std::size_t before = alerts();
        // Row 0 is the heading and row 2 lies below the one release, so each click must add one
        // alert.
        s.zgrid.userrightclick(1, 0);
        s.zgrid.userrightclick(1, 2);
        EXPECT_EQ(alerts(), before + 2);
    });
    EXPECT_EQ(caption, "View RELEASE 1001-1   . . . . . .     (Click on X to EXIT) > > > > ");
    // The first line is 75 characters long, and the line end brings it to 77.
    EXPECT_EQ(text.substr(0, 77), firstline + "\r\n");
    EXPECT_NE(text.find("FOUNDATIONS"), std::string::npos);
    const int sw = ui.screenwidthtwips, sh = ui.screenheighttwips;
    EXPECT_NEAR(width, 0.52 * sw, 1);
    // The window's right edge stays 108 twips from the screen's right edge, whatever the width.
    // The tolerance of 1 allows for rounding to whole twips.
    EXPECT_NEAR(left, sw - width - 108, 1);
    EXPECT_EQ(top, 1008);
    EXPECT_NEAR(height, 0.8 * sh, 1);
    int views = 0;
    // Each match adds 1. A total of 1 shows that the two clicks outside the releases opened no
    // viewer.
    for (const std::string& f : ui.modalforms()) views += f == "frmViewfile";
    EXPECT_EQ(views, 1);
}

}  // namespace
