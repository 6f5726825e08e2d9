// Deleting data files: every deleted data file first gets a copy under
// DELETED\ (unless settings line 407 is off), a file whose copy fails is
// kept and reported, files outside the data folder go without a copy,
// deleting a job takes only that job's files even with blank release
// records, detailer archives only with an archive drive. Removing a range
// of bar lines moves the rest up, blanks the end and renumbers.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafiles/records/deletefiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/records/datadrivelisting.h"
#include "support/apptest.h"
#include "support/temproot.h"

using namespace datafiles;
using testsupport::listing;
using Files = std::vector<std::string>;

namespace {

// Paths for TempRoot use forward slashes with the drive letter as first folder; the functions
// under test get the same place as C:\ZORVA97\DATA.
const std::string data = "C/ZORVA97/DATA/";

class DeleteFilesTest : public testsupport::AppTest {
protected:
    // Drive C holds the data folder; E stands for a place outside it and for the archive drive.
    testsupport::TempRoot root{"CE"};

    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "C:";
        // Copies are on unless a test turns them off.
        app::state().settings.opt407 = true;
        for (const char* f : {"BARLISTS", "REL", "ESTIMATE"}) root.makefolder(data + f);
    }
    void put(const std::string& relative, const std::string& bytes = "x") { root.writefile(data + relative, bytes); }

    // Job 1234 (releases 1234-1 and 1234-2 around blank records) beside
    // job 5678.
    void twojobs() {
        // Elements 1 and 3 stay blank on purpose, so the deletion has to step over records without
        // a release number between the two real ones.
        std::vector<Releaserecord> rel(5);
        rel[2].Releasenumber = "1234-1";
        rel[4].Releasenumber = "1234-2";
        ASSERT_TRUE(writerelease("1234", rel));
        std::vector<Releaserecord> other(2);
        other[1].Releasenumber = "5678-1";
        ASSERT_TRUE(writerelease("5678", other));
        // The near misses must survive: 12345 begins with the same digits as 1234, and ".DAT" is
        // what a file name built from a blank release number would hit. The lower-case "dak" shows
        // that case does not matter in matching.
        for (const char* f : {"BARLISTS/1234-1.DAT", "BARLISTS/1234-1.DET", "BARLISTS/1234-1.dak",
                              "BARLISTS/1234-2.DAT", "BARLISTS/5678-1.DAT", "BARLISTS/12345-1.DAT",
                              "BARLISTS/.DAT", "REL/1234.DOC", "REL/1234.LOC", "REL/12345.REL"})
            put(f);
    }
};

TEST_F(DeleteFilesTest, PatternIsCopiedIntoTheMirrorThenDeleted) {
    put("BARLISTS/1234-1.DAT", "first");
    put("BARLISTS/1234-1.DET");
    put("BARLISTS/1234-10.DAT");
    // Lower case and trailing blanks in the pattern are accepted, and "1234-1.*" does not take
    // 1234-10. The result lists files that could not be deleted, so empty means all went well.
    EXPECT_EQ(movetodeleted("c:\\zorva97\\data\\barlists\\1234-1.*  "), Files{});
    EXPECT_EQ(listing(root, data), (Files{"BARLISTS/1234-10.DAT", "DELETED/BARLISTS/1234-1.DAT",
                                          "DELETED/BARLISTS/1234-1.DET"}));
    // A second deletion of the same names replaces the copies.
    put("BARLISTS/1234-1.DAT", "second");
    movetodeleted("C:\\ZORVA97\\DATA\\BARLISTS\\1234-1.DAT");
    EXPECT_EQ(root.readfile(data + "DELETED/BARLISTS/1234-1.DAT"), "second");
    EXPECT_FALSE(root.exists(data + "BARLISTS/1234-1.DAT"));
}

TEST_F(DeleteFilesTest, NoCopyWhenSwitchedOffOrOutsideTheDataFolder) {
    put("BARLISTS/1-1.DAT");
    root.writefile("E/OTHER/1-1.DAT", "x");
    // Copying is still on here, so the missing copy is due to the file's place alone; the second
    // half then tests the switch on a file inside the data folder.
    app::state().settings.opt407 = true;
    movetodeleted("E:\\OTHER\\1-1.*");
    EXPECT_FALSE(root.exists("E/OTHER/1-1.DAT"));
    app::state().settings.opt407 = false;
    movetodeleted("C:\\ZORVA97\\DATA\\BARLISTS\\1-1.*");
    // An empty listing shows both that the file is gone and that no mirror was made.
    EXPECT_EQ(listing(root, data), Files{});
    EXPECT_FALSE(root.exists("E/DELETED"));
}

TEST_F(DeleteFilesTest, NothingMatchingOrBlankDoesNothing) {
    put("BARLISTS/1-1.DAT");
    EXPECT_EQ(movetodeleted("C:\\ZORVA97\\DATA\\BARLISTS\\9-9.*"), Files{});
    // A blank name must end the call early; it must not grow into a pattern that takes other
    // files.
    EXPECT_EQ(movetodeleted("   "), Files{});
    EXPECT_EQ(deletereleasebarlists(" "), Files{});
    EXPECT_EQ(deleteestimatefiles(""), Files{});
    EXPECT_EQ(listing(root, data), Files{"BARLISTS/1-1.DAT"});
}

TEST_F(DeleteFilesTest, FileWhoseCopyFailsIsKeptAndReported) {
    put("BARLISTS/1-1.DAT", "keep me");
    // A plain file sits where the mirror needs a folder, so the folder cannot be made and the copy
    // fails.
    put("DELETED/BARLISTS", "a file where the mirror folder should be");
    const std::string path = "C:\\ZORVA97\\DATA\\BARLISTS\\1-1.DAT";
    // The full path of the file is reported, not the pattern that found it.
    EXPECT_EQ(movetodeleted("C:\\ZORVA97\\DATA\\BARLISTS\\1-1.*"), Files{path});
    EXPECT_EQ(root.readfile(data + "BARLISTS/1-1.DAT"), "keep me");
}

TEST_F(DeleteFilesTest, DeletingAJobTakesOnlyItsFilesEvenWithBlankReleases) {
    twojobs();
    EXPECT_EQ(deletejobreleasefiles("1234", false), Files{});
    // The job's own .REL file goes as well, and the mirror shows the "dak" file under an
    // upper-case name.
    EXPECT_EQ(listing(root, data),
              (Files{"BARLISTS/.DAT", "BARLISTS/12345-1.DAT", "BARLISTS/5678-1.DAT",
                     "DELETED/BARLISTS/1234-1.DAK", "DELETED/BARLISTS/1234-1.DAT",
                     "DELETED/BARLISTS/1234-1.DET", "DELETED/BARLISTS/1234-2.DAT",
                     "DELETED/REL/1234.DOC", "DELETED/REL/1234.LOC", "DELETED/REL/1234.REL",
                     "REL/12345.REL", "REL/5678.REL"}));
}

TEST_F(DeleteFilesTest, EstimateFilesGoIntoTheMirror) {
    put("ESTIMATE/77.DAT");
    put("ESTIMATE/77.PRI");
    put("ESTIMATE/770.DAT");
    // Blanks around the number are ignored, and 77 does not take 770.
    deleteestimatefiles(" 77 ");
    EXPECT_EQ(listing(root, data),
              (Files{"DELETED/ESTIMATE/77.DAT", "DELETED/ESTIMATE/77.PRI", "ESTIMATE/770.DAT"}));
}

TEST_F(DeleteFilesTest, DetailerArchivesOnlyWithAnArchiveDrive) {
    twojobs();
    // The first word of a line names the detailer's folder. The short line and the empty one in
    // between must not stop JONES from being found.
    root.writefile("E/barlists/detailer.txt",
                   "SMITH    John Smith\r\nshort\r\n\r\nJONES    Ann Jones\r\n");
    for (const char* f : {"E/BARLISTS/SMITH/archived/1234-1.DAT", "E/BARLISTS/JONES/archived/1234-2.DET",
                          "E/BARLISTS/JONES/archived/5678-1.DAT"})
        root.writefile(f, "x");

    // Asking for the archives is not enough: without a drive in the settings they stay.
    deletejobreleasefiles("1234", true);  // settings line 205 blank
    EXPECT_TRUE(root.exists("E/BARLISTS/SMITH/archived/1234-1.DAT"));

    app::state().settings.opt205 = "E:";
    // The first call deleted the job's files, its release file included, so they are laid down
    // again for the second.
    twojobs();
    deletejobreleasefiles("1234", true);
    EXPECT_EQ(listing(root, "E/BARLISTS"), (Files{"JONES/archived/5678-1.DAT"}));
    // The archives lie outside the data folder, so they go without a copy although copying is on.
    EXPECT_FALSE(root.exists("E/DELETED"));
}

Barline numbered(int n) {
    Barline b;
    b.line = n;
    b.qty = n * 10;
    b.mark = "M" + std::to_string(n);
    return b;
}

std::vector<Barline> tenlines() {
    std::vector<Barline> lines(11);
    for (int i = 1; i <= 10; ++i) lines[i] = numbered(i);
    lines[2].noteonnextline = -1;
    lines[6].noteonnextline = -1;
    return lines;
}

TEST(DeleteLineRange, RemovingThreeToFourOfTen) {
    std::vector<Barline> lines = tenlines();
    deletelinerange(lines, 3, 4);
    ASSERT_EQ(lines.size(), 11u);
    const int kept[] = {1, 2, 5, 6, 7, 8, 9, 10};
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].qty, kept[i - 1] * 10);
        EXPECT_EQ(lines[i].mark.text(), "M" + std::to_string(kept[i - 1]));
    }
    // The vector keeps its size; the two freed places at the end are blank apart from their line
    // number.
    for (int i = 9; i <= 10; ++i) {
        Barline blank;
        blank.line = i;
        EXPECT_EQ(lines[i], blank);
    }
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(lines[i].line, i);
    EXPECT_EQ(lines[2].noteonnextline, 0);
    EXPECT_EQ(lines[4].noteonnextline, -1);  // old line 6 keeps its flag
}

TEST(DeleteLineRange, InvalidRangesOnlyRenumber) {
    for (auto [a, b] : {std::pair{0, 3}, std::pair{3, 11}, std::pair{5, 4}, std::pair{-1, 2}}) {
        SCOPED_TRACE(std::to_string(a) + "-" + std::to_string(b));
        std::vector<Barline> lines = tenlines();
        // Wrong numbers everywhere make the renumbering visible, which takes place even when the
        // range is refused.
        for (auto& l : lines) l.line = 99;
        deletelinerange(lines, a, b);
        std::vector<Barline> expected = tenlines();
        expected[0].line = 99;  // element 0 is not a line
        for (std::size_t i = 1; i < expected.size(); ++i) expected[i].line = static_cast<int32_t>(i);
        EXPECT_TRUE(lines == expected);
    }
}

TEST(DeleteLineRange, RemovingTheLastLines) {
    std::vector<Barline> lines = tenlines();
    deletelinerange(lines, 9, 10);
    EXPECT_EQ(lines[8].mark.text(), "M8");
    EXPECT_TRUE(lines[9].mark.isblank());
    EXPECT_TRUE(lines[10].mark.isblank());
}

}  // namespace
