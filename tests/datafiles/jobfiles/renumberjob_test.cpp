// Changing a job number: every file of the job takes the new number in
// its name and nothing else changes (a golden listing of the data drive),
// bar-list headers and release names follow, drawings are copied, the
// order-number question is asked only when an order number matches, the
// job's own files follow even with no named release, estimates, a full
// stop in a folder or release name keeps its place, files that cannot be
// renamed are reported; the release-name check; renaming
// over a file; fitting a name into 8 characters.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/jobfiles/renumberjob.h"
#include "datafiles/records/datadrivelisting.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/temproot.h"

using namespace datafiles;
using testsupport::listing;
using Files = std::vector<std::string>;

namespace {

const std::string data = "C/ZORVA97/DATA/";
const char* const ordertitle = "Change Matching Order # to New Job number?";
// The title and prompt together are the question expected when a release's order number equals the
// old job number. Tests without such a release set no expectation for it.
const char* const orderprompt =
    "Release(s) found in this job with their Order # matching the OLD Job #.\r\n\r\n"
    "Change the Order # of matching release(s) to match the NEW Job #?\r\n\r\n";

// The order number is blank by default, so a release made this way never matches a job number and
// raises no question.
Releaserecord named(const std::string& name, const std::string& orderno = "") {
    Releaserecord r;
    r.Releasenumber = name;
    r.orderno = orderno;
    return r;
}

class RenumberJobTest : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"C"};

    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "C:";
        app::state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        for (const char* f : {"BARLISTS", "REL", "ESTIMATE", "CADDWGS"}) root.makefolder(data + f);
        root.makefolder("C/ZORVA97/SYSTEM/misc");
    }
    // The content is a bare "x" where only the name matters; tests that check what was moved pass
    // their own bytes.
    void put(const std::string& relative, const std::string& bytes = "x") { root.writefile(data + relative, bytes); }

    // A bar-list file with its header naming the job and release.
    void barlist(const std::string& path, const std::string& jobno, const std::string& relno) {
        Jobrecord job;
        job.Jobnumber = jobno;
        // The job name and the material usage below contain the old number as ordinary text. A
        // replacement through the whole header, instead of in the number fields, would turn them
        // into "BRIDGE 2" and "FOOTINGS 2-1".
        job.Jobname = "BRIDGE 1";
        Releaserecord release = named(relno);
        release.Materialusage = "FOOTINGS 1-1";
        // Index 0 is unused, so the file has a single bar line at index 1.
        std::vector<Barline> lines(2);
        lines[1].line = 1;
        lines[1].mark = "1-1A";
        writebarlist(path, lines, true, job, release);
    }
    void heads(const std::string& path, Jobrecord& job, Releaserecord& release) {
        readbarlistheads2(path, job, release);
    }

    // CAD preferences: line 4 the drawing folder, line 36 the subfolder switch.
    void cadprefs(const std::string& folder, const std::string& subfolders) {
        std::string text;
        // The preferences are found by line number, so all the lines up to 40 are written, with a
        // value on just the two that matter here.
        for (int n = 1; n <= 40; ++n) {
            std::string value = n == 4 ? folder : n == 36 ? subfolders : "";
            text += std::string(40, ' ').replace(0, 6, "Line " + std::to_string(n)) + value + "\r\n";
        }
        root.writefile("C/ZORVA97/SYSTEM/PARMSCAD.TXT", text);
    }

    // Job 1 with releases 1-1 (order number "1") and 1-2 around a blank
    // record, beside job 11.
    void jobone() {
        // The blank record in the middle checks that releases are not closed up: 1-2 must still be
        // record 3 after the renaming.
        std::vector<Releaserecord> rel{Releaserecord{}, named("1-1", "1"), Releaserecord{},
                                       named("1-2", "PO-7")};
        ASSERT_TRUE(writerelease("1", rel));
        // Job 11 also starts with "1", and its release has the order number "1". It shows up any
        // match on the first characters alone, or any change made outside the job's own release
        // file.
        std::vector<Releaserecord> other{Releaserecord{}, named("11-1", "1")};
        ASSERT_TRUE(writerelease("11", other));
        barlist("C:\\ZORVA97\\DATA\\BARLISTS\\1-1.DAT", "1", "1-1");
        barlist("C:\\ZORVA97\\DATA\\BARLISTS\\1-1.DET", "1", "1-1");
        barlist("C:\\ZORVA97\\DATA\\BARLISTS\\1-2.DAT", "1", "1-2");
        barlist("C:\\ZORVA97\\DATA\\BARLISTS\\11-1.DAT", "11", "11-1");
        for (const char* f : {"BARLISTS/1-1.dak", "BARLISTS/1-2.DES", "REL/1.DOC", "UNITPRIC/1", "BUNDLING/1",
                              "MACROS/1", "STOCKLAP/1", "UNITPRIC/11", "CADDWGS/1/1-1.dxf"})
            put(f, std::string("file ") + f);
    }
};

TEST_F(RenumberJobTest, JobOneBecomesTwo) {
    jobone();
    cadprefs("C:\\ZORVA97\\DATA\\CADDWGS\\", "Y");
    // One answer covers all matching releases of the job: Yes lets 1-1's order number change from
    // 1 to 2.
    ui.expectmsgbox(orderprompt, ordertitle, platform::vbYes);
    // The result lists the files that could not be renamed; an empty list means that none failed.
    EXPECT_EQ(changejobnumber(false, "1", "2"), Files{});

    // The whole data folder is compared, so a file left behind, lost or added fails the test. The
    // drawing appears under both numbers because it is copied, and the extension .dak comes out in
    // capitals while .dxf keeps its case.
    EXPECT_EQ(listing(root, data),
              (Files{"BARLISTS/11-1.DAT", "BARLISTS/2-1.DAK", "BARLISTS/2-1.DAT", "BARLISTS/2-1.DET",
                     "BARLISTS/2-2.DAT", "BARLISTS/2-2.DES", "BUNDLING/2", "CADDWGS/1/1-1.dxf",
                     "CADDWGS/2/2-1.dxf", "MACROS/2", "REL/11.REL", "REL/2.DOC", "REL/2.REL", "STOCKLAP/2",
                     "UNITPRIC/11", "UNITPRIC/2"}));
    EXPECT_EQ(root.readfile(data + "BARLISTS/2-1.DAK"), "file BARLISTS/1-1.dak");
    EXPECT_EQ(root.readfile(data + "CADDWGS/2/2-1.dxf"), "file CADDWGS/1/1-1.dxf");

    // Both bar list files of the release carry their own header, so each has to be changed on its
    // own.
    for (const char* file : {"2-1.DAT", "2-1.DET"}) {
        SCOPED_TRACE(file);
        Jobrecord job;
        Releaserecord release;
        heads(std::string("C:\\ZORVA97\\DATA\\BARLISTS\\") + file, job, release);
        EXPECT_EQ(job.Jobnumber.text(), "2");
        EXPECT_EQ(release.Releasenumber.text(), "2-1");
        EXPECT_EQ(job.Jobname.text(), "BRIDGE 1");
        EXPECT_EQ(release.Materialusage.text(), "FOOTINGS 1-1");
    }
    Jobrecord other;
    Releaserecord otherrelease;
    heads("C:\\ZORVA97\\DATA\\BARLISTS\\11-1.DAT", other, otherrelease);
    EXPECT_EQ(other.Jobnumber.text(), "11");

    std::vector<Releaserecord> rel(1);
    ASSERT_TRUE(readrelease("2", rel));
    // Index 0 and three records, with the blank one still between the two releases.
    ASSERT_EQ(rel.size(), 4u);
    EXPECT_EQ(rel[1].Releasenumber.text(), "2-1");
    EXPECT_EQ(rel[1].orderno.text(), "2");
    EXPECT_TRUE(rel[2].Releasenumber.isblank());
    EXPECT_EQ(rel[3].Releasenumber.text(), "2-2");
    // An order number that is not the old job number stays, even after the answer Yes.
    EXPECT_EQ(rel[3].orderno.text(), "PO-7");
    std::vector<Releaserecord> rel11(1);
    ASSERT_TRUE(readrelease("11", rel11));
    // Still "1" although it equals the old job number, because it belongs to job 11.
    EXPECT_EQ(rel11[1].orderno.text(), "1");
}

TEST_F(RenumberJobTest, NoDrawingFolderCopiesNoDrawingAndNoKeepsOrderNumbers) {
    jobone();
    // No CAD preferences are written in this test, so there is no drawing folder set. The answer
    // No applies to the order numbers alone; the job itself is still renumbered.
    ui.expectmsgbox(orderprompt, ordertitle, platform::vbNo);
    changejobnumber(false, "1", "2");
    EXPECT_FALSE(root.exists(data + "CADDWGS/2"));
    std::vector<Releaserecord> rel(1);
    ASSERT_TRUE(readrelease("2", rel));
    EXPECT_EQ(rel[1].orderno.text(), "1");
}

TEST_F(RenumberJobTest, SubfolderIsMadeWithoutDrawingsAndFlatFolderCopies) {
    std::vector<Releaserecord> rel{Releaserecord{}, named("7-A")};
    ASSERT_TRUE(writerelease("7", rel));
    put("CADDWGS/7-A.dxf");
    cadprefs("X", "N");
    changejobnumber(false, "7", "8");
    EXPECT_TRUE(root.exists(data + "CADDWGS/8-A.dxf"));
    EXPECT_TRUE(root.exists(data + "CADDWGS/7-A.dxf"));

    cadprefs("X", "Y");
    // Job 8 has no subfolder of its own, as its drawing lies directly in CADDWGS, yet the folder
    // for job 9 is made.
    changejobnumber(false, "8", "9");
    EXPECT_TRUE(root.exists(data + "CADDWGS/9"));
}

TEST_F(RenumberJobTest, JobWithoutNamedReleaseStillRenamesItsOwnFiles) {
    // Two blank records after the unused index 0. Renaming driven by the releases alone would have
    // nothing to work on here.
    std::vector<Releaserecord> rel(3);
    ASSERT_TRUE(writerelease("1234", rel));
    for (const char* f : {"REL/1234.DOC", "UNITPRIC/1234", "BUNDLING/1234", "MACROS/1234", "STOCKLAP/1234"}) put(f);
    EXPECT_EQ(changejobnumber(false, "1234", "5678"), Files{});
    EXPECT_EQ(listing(root, data), (Files{"BUNDLING/5678", "MACROS/5678", "REL/5678.DOC", "REL/5678.REL",
                                          "STOCKLAP/5678", "UNITPRIC/5678"}));
    // The blank records are carried over, so the file keeps its size of 2 x 693 = 1386 bytes.
    EXPECT_EQ(root.readfile(data + "REL/5678.REL").size(), 2 * Releaserecord::size);
}

TEST_F(RenumberJobTest, EstimateFilesAndHeaders) {
    // Estimating mode is on just while the estimate's bar list is written. It is off again before
    // the call, so the renaming must go by its own first argument.
    app::state().core.modeestimating = true;
    barlist("C:\\ZORVA97\\DATA\\ESTIMATE\\E1.DAT", "E1", "E1");
    app::state().core.modeestimating = false;
    for (const char* f : {"ESTIMATE/E1.DAK", "ESTIMATE/E1.DOC", "ESTIMATE/E1.PRI", "MACROS/E1", "STOCKLAP/E1",
                          "UNITPRIC/E1", "REL/E1.REL"})
        put(f);
    // The new number is one character longer, so it cannot simply be written over the old one.
    EXPECT_EQ(changejobnumber(true, "E1", "E22"), Files{});
    // An estimate takes its macro and stock lap files along, but the unit prices and the release
    // file named E1 stay where they are.
    EXPECT_EQ(listing(root, data),
              (Files{"ESTIMATE/E22.DAK", "ESTIMATE/E22.DAT", "ESTIMATE/E22.DOC", "ESTIMATE/E22.PRI", "MACROS/E22",
                     "REL/E1.REL", "STOCKLAP/E22", "UNITPRIC/E1"}));
    Jobrecord job;
    Releaserecord release;
    heads("C:\\ZORVA97\\DATA\\ESTIMATE\\E22.DAT", job, release);
    EXPECT_EQ(job.Jobnumber.text(), "E22");
    EXPECT_EQ(release.Releasenumber.text(), "E22");
    // The mode must be the same after the call as before it, even though the job handled was an
    // estimate.
    EXPECT_FALSE(app::state().core.modeestimating);
}

TEST_F(RenumberJobTest, FileThatCannotBeRenamedIsReportedAndKept) {
    std::vector<Releaserecord> rel{Releaserecord{}, named("1-1")};
    ASSERT_TRUE(writerelease("1", rel));
    put("UNITPRIC/1", "prices");
    // UNITPRIC/2 becomes a folder with a file in it, which a rename of UNITPRIC/1 to the same path
    // cannot replace.
    put("UNITPRIC/2/inside");  // a folder in the way
    put("MACROS/1");
    // The old full path is reported, since the file is still there. One failure does not stop the
    // rest: MACROS/1 is renamed all the same.
    EXPECT_EQ(changejobnumber(false, "1", "2"), Files{"C:\\ZORVA97\\DATA\\UNITPRIC\\1"});
    EXPECT_EQ(root.readfile(data + "UNITPRIC/1"), "prices");
    EXPECT_TRUE(root.exists(data + "MACROS/2"));
}

// A full stop in the data folder or in a release name is part of the name:
// only the file's own extension stays as it was.
TEST_F(RenumberJobTest, DottedFolderAndReleaseNamesKeepAllButTheJobNumber) {
    // The first case has a full stop late in the release name, the second in the folder, the third
    // in the folder and right after the job number. Cutting at the wrong stop would take ".1",
    // ".V2" or ".B" for the extension.
    struct Case {
        const char* datadrive;
        const char* hostdata;  // the data folder under the root
        const char* release;
        const char* renamed;
    } cases[] = {
        {"C:", "C/ZORVA97/DATA/", "1-A.1", "2-A.1"},
        {"C:\\SITE.V2", "C/SITE.V2/ZORVA97/DATA/", "1-2", "2-2"},
        {"C:\\SITE.V2", "C/SITE.V2/ZORVA97/DATA/", "1.5.B", "2.5.B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.datadrive) + " " + c.release);
        const std::string drive = c.datadrive;
        const std::string host = c.hostdata;
        app::state().settings.datadrive = drive;
        for (const char* f : {"BARLISTS", "REL", "CADDWGS"}) root.makefolder(host + f);
        std::vector<Releaserecord> rel{Releaserecord{}, named(c.release)};
        ASSERT_TRUE(writerelease("1", rel));
        const std::string barlists = drive + "\\ZORVA97\\DATA\\BARLISTS\\";
        // The bar list name is put together by hand because the release name may itself end in
        // something that looks like an extension.
        barlist(barlists + c.release + ".DAT", "1", c.release);
        barlist(barlists + c.release + ".DET", "1", c.release);
        root.writefile(host + "BARLISTS/" + c.release + ".DEK", "marks");
        root.writefile(host + "CADDWGS/" + c.release + ".dxf", "drawing");
        // With "N" the drawings lie directly in CADDWGS, so the copy stands beside the original
        // and both names are in the listing below.
        cadprefs(drive + "\\ZORVA97\\DATA\\CADDWGS\\", "N");

        EXPECT_EQ(changejobnumber(false, "1", "2"), Files{});
        const std::string to = c.renamed;
        EXPECT_EQ(listing(root, host), (Files{"BARLISTS/" + to + ".DAT", "BARLISTS/" + to + ".DEK",
                                              "BARLISTS/" + to + ".DET", "CADDWGS/" + std::string(c.release) + ".dxf",
                                              "CADDWGS/" + to + ".dxf", "REL/2.REL"}));
        EXPECT_EQ(root.readfile(host + "BARLISTS/" + to + ".DEK"), "marks");
        Jobrecord job;
        Releaserecord release;
        heads(barlists + to + ".DET", job, release);
        EXPECT_EQ(job.Jobnumber.text(), "2");
        // The release name in the header has to match the new file name, with everything after the
        // job number unchanged.
        EXPECT_EQ(release.Releasenumber.text(), to);
        std::vector<Releaserecord> renamed(1);
        ASSERT_TRUE(readrelease("2", renamed));
        ASSERT_EQ(renamed.size(), 2u);
        EXPECT_EQ(renamed[1].Releasenumber.text(), to);
        // Each case renumbers job 1 to 2, and the last two share a folder, so leftovers would get
        // into the next listing.
        std::filesystem::remove_all(root.path() + "/" + host);
    }
}

TEST_F(RenumberJobTest, CheckReleaseName) {
    // 12-ABCDEFGH has 11 characters. Under job 123 it becomes 12 long, which just fits the release
    // number field; under 1234 it would be 13.
    std::vector<Releaserecord> rel{Releaserecord{}, named("12-1"), Releaserecord{}, named("12-ABCDEFGH")};
    ASSERT_TRUE(writerelease("12", rel));
    // Release 99-1 does not begin with its job's number 13, so there is no prefix to exchange and
    // the change has to be refused.
    std::vector<Releaserecord> bad{Releaserecord{}, named("13-1"), named("99-1")};
    ASSERT_TRUE(writerelease("13", bad));
    struct Case {
        bool estimating;
        const char* oldjob;
        const char* newjob;
        bool ok;
        const char* message;
    } cases[] = {
        {false, "12", "123456789", false, "Too many characters: 123456789"},
        {true, "12", "123456789", false, "Too many characters: 123456789"},
        {true, "12", "12345678", true, ""},
        {false, "12", "123", true, ""},
        {false, "12", "1234", false, "Release Name would be too long: 1234-ABCDEFGH"},
        {false, "13", "14", false, "Release Name prefix does not match Job: 99-1 versus 13"},
        {false, "77", "78", true, ""},  // no release file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldjob) + " -> " + c.newjob);
        bool ok = false;
        // Filled beforehand to show that the check empties the message when the name is accepted;
        // otherwise an old text would stay with the caller.
        std::string message = "left over";
        checkreleasename(c.estimating, c.oldjob, c.newjob, ok, message);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(RenumberJobTest, RenameFileOver) {
    put("REL/A.DOC", "old");
    put("REL/B.DOC", "there before");
    // The file already at the new path is replaced, and its former content is gone.
    EXPECT_TRUE(renamefileover("C:\\ZORVA97\\DATA\\REL\\A.DOC", "C:\\ZORVA97\\DATA\\REL\\B.DOC"));
    EXPECT_EQ(listing(root, data + "REL"), Files{"B.DOC"});
    EXPECT_EQ(root.readfile(data + "REL/B.DOC"), "old");
    // A missing old file leaves the new path alone.
    EXPECT_TRUE(renamefileover("C:\\ZORVA97\\DATA\\REL\\A.DOC", "C:\\ZORVA97\\DATA\\REL\\B.DOC"));
    EXPECT_EQ(root.readfile(data + "REL/B.DOC"), "old");
}

TEST(Fit8Chars, FitsANameIntoEightCharacters) {
    // A longer name keeps its last six characters behind two full stops, 2 + 6 = 8, because the
    // end is what tells similar names apart.
    EXPECT_EQ(fit8chars("1234567890"), "..567890");
    EXPECT_EQ(fit8chars("  1234-1\0"), "1234-1");
    // The explicit length of 10 keeps both NULs in the string. They are dropped before the length
    // is judged, leaving 8 characters that need no shortening.
    EXPECT_EQ(fit8chars(std::string("12345678\0\0", 10)), "12345678");
    EXPECT_EQ(fit8chars(""), "");
}

}  // namespace
