// The Releases and Barlines tables of the SQL mirror, on the embedded
// database and on a PostgreSQL server: a job's releases and a release's
// lines of one kind are replaced whole, come back in their fields, keep
// their texts whole (quotes and apostrophes included), and the bar-list
// and release routines use them by the mirror's switches.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/records.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "exchange/mirrortest.h"
#include "exchange/sqlmirror.h"
#include "platform/files/filesystem.h"

namespace {

using datafiles::Barline;
using datafiles::Releaserecord;
using testsupport::MirrorTest;

// Saves releases under a job and bar lines under a release, then checks the stored rows and the
// arrays read back. Both kinds of array leave slot 0 unused. The keys may be given as bare numbers
// or as file paths, and for bar lines the detailing and estimating modes are part of the key. The
// later tests go through the file routines, which choose between mirror and files by the settings.
Releaserecord release(const std::string& number) {
    Releaserecord r;
    r.Releasenumber = number;
    r.Materialusage = "FOOTINGS " + number;
    return r;
}

// Puts the releases in slots 1 and up behind an empty slot 0, as the mirror expects.
std::vector<Releaserecord> releases(std::initializer_list<Releaserecord> list) {
    std::vector<Releaserecord> a(1);
    a.insert(a.end(), list);
    return a;
}

// Quantity and mark are derived from the line number, so a line that ends up in the wrong place
// can be recognised.
Barline bar(int32_t line, const std::string& size = "#5") {
    Barline b;
    b.line = line;
    b.qty = 10 * line;
    b.szgr = size;
    b.mark = "M" + std::to_string(line);
    return b;
}

class ReleasesTable : public testsupport::MirrorOnEach {};

TEST_P(ReleasesTable, BlankReleasesLeaveNoRowAndAJobWithoutRowsReadsAsOneEmptyRecord) {
    ASSERT_TRUE(exchange::EDBfputahrellst("12345", releases({release("A"), Releaserecord{}, release("B")})));
    const auto stored = rows("SELECT * FROM Releases ORDER BY line");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(value(stored[1], "Releasenumber"), "B");
    EXPECT_EQ(value(stored[1], "line"), "2");
    EXPECT_EQ(value(stored[1], "jobnumber"), "12345");

    auto back = releases({release("OLD"), release("OLD2"), release("OLD3")});
    // The blanks around the job number do not matter to the look-up. The longer old array shrinks
    // to the two stored releases.
    ASSERT_TRUE(exchange::EDBfgetahrellst(" 12345 ", back));
    ASSERT_EQ(app::ubound(back), 2);
    EXPECT_EQ(back[2].Releasenumber.raw(), "B           ");

    // A job without rows gives one empty record in slot 1, not the array as passed. Jobs and bar
    // lines behave the other way and keep it.
    ASSERT_TRUE(exchange::EDBfgetahrellst("99999", back));
    ASSERT_EQ(app::ubound(back), 1);
    EXPECT_EQ(back[1], Releaserecord{});

    // A list of blank releases still clears the job's old rows, so saving it empties the job.
    ASSERT_TRUE(exchange::EDBfputahrellst("12345", releases({Releaserecord{}, release("  ")})));
    EXPECT_TRUE(rows("SELECT * FROM Releases").empty());
}

TEST_P(ReleasesTable, FieldsWithoutAColumnComeBackZeroAndNullsLeaveTheirField) {
    Releaserecord r = release("12345-001");
    // Each total spells out its own place, so (20, 3) is 2003 and a swapped index would show.
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 4; ++j) r.totals(i, j) = 100 * i + j;
    r.relno8 = "OLD8";
    r.relreserved2 = "XX";
    r.relreservedlongs[3] = 7;
    r.datetagged = "12/01/26";
    r.notes[10] = "LAST NOTE";
    r.relcolor = "RED";
    r.lasttagnumber = 321;
    // The job key is taken from the path without folder and ending; the read below finds the rows
    // under plain 12345.
    ASSERT_TRUE(exchange::EDBfputahrellst("C:\\ZORVA97\\DATA\\BARLISTS\\12345.DAT", releases({r})));

    // PostgreSQL enforces a column's width, so it is widened to let the ten letters in. SQLite
    // does not and needs no change.
    if (!pg.empty()) testsupport::runsql(pg, "ALTER TABLE Releases ALTER COLUMN grade TYPE VARCHAR(20)");
    testsupport::runsql(connection(), "UPDATE Releases SET datetagged=NULL, grade='ABCDEFGHIJ'");
    std::vector<Releaserecord> back;
    ASSERT_TRUE(exchange::EDBfgetahrellst("12345", back));
    ASSERT_EQ(app::ubound(back), 1);
    const Releaserecord& b = back[1];
    // Of the 20 rows of totals only the last is carried by the mirror; the others come back zero.
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(b.totals(20, j), 2000 + j);
    for (int i = 1; i <= 19; ++i) EXPECT_EQ(b.totals(i, 1), 0);
    EXPECT_EQ(b.relno8, Releaserecord{}.relno8);
    EXPECT_EQ(b.relreserved2, Releaserecord{}.relreserved2);
    EXPECT_EQ(b.relreservedlongs, Releaserecord{}.relreservedlongs);
    // A NULL leaves the field as in a new record.
    EXPECT_EQ(b.datetagged, Releaserecord{}.datetagged);
    // A stored text longer than the field is cut to its width, here 4 of 10 letters.
    EXPECT_EQ(b.grade.raw(), "ABCD");
    EXPECT_EQ(b.notes[10].text(), "LAST NOTE");
    EXPECT_EQ(b.relcolor.raw(), "RED     ");
    EXPECT_EQ(b.lasttagnumber, 321);
    EXPECT_EQ(b.Materialusage.text(), "FOOTINGS 12345-001");
}

// The look-up goes by release number alone: both releases belong to job 777, which the paths do
// not mention. Folder, ending and letter case make no difference.
TEST_P(ReleasesTable, AReleaseIsFoundUnderAnyJobWhateverItsQuotes) {
    ASSERT_TRUE(exchange::EDBfputahrellst("777", releases({release("12345-001"), release("O'NEIL-1")})));
    EXPECT_TRUE(exchange::EDBrelexists("C:\\ZORVA97\\DATA\\BARLISTS\\12345-001.DAT"));
    EXPECT_TRUE(exchange::EDBrelexists("c:\\zorva97\\data\\barlists\\o'neil-1.det"));
    EXPECT_FALSE(exchange::EDBrelexists("C:\\ZORVA97\\DATA\\BARLISTS\\12345-002.DAT"));
    std::vector<Releaserecord> back;
    ASSERT_TRUE(exchange::EDBfgetahrellst("777", back));
    EXPECT_EQ(back[2].Releasenumber.text(), "O'NEIL-1");

    // The mirror off: no look-up at all, so a server that is gone shows nothing.
    app::state().settings.edbinuse = false;
    pointat("DRIVER={PostgreSQL Unicode};Servername=/nonexistent;Port=1;Database=x;");
    EXPECT_FALSE(exchange::EDBrelexists("C:\\ZORVA97\\DATA\\BARLISTS\\12345-001.DAT"));
}

TEST_P(ReleasesTable, DiagnosticsShowEachReleaseStored) {
    app::state().settings.debugedb = true;
    ui.expectmsgbox("connect string is " + (pg.empty() ? testsupport::defaultstring : pg), platform::vbOK);
    // The number is shown at its full field width of 12, so three blanks follow the nine
    // characters.
    ui.expectmsgbox("EDBxrecreleasefromrelline completed for 12345-001   ", "File Conversion", platform::vbOK);
    ASSERT_TRUE(exchange::EDBfputahrellst("12345", releases({release("12345-001")})));
}

INSTANTIATE_TEST_SUITE_P(Databases, ReleasesTable, ::testing::Values("sqlite", "postgresql"));

class BarlinesTable : public testsupport::MirrorOnEach {
protected:
    // The third line has a blank size and should get no row. Array entries equal their index, so a
    // shifted slot would show.
    std::vector<Barline> fourlines() {
        std::vector<Barline> lines{Barline{}, bar(1), bar(2), bar(3, "  "), bar(4)};
        Barline& b = lines[2];
        for (size_t i = 0; i <= 12; ++i) b.dim[i] = static_cast<int32_t>(i);
        for (size_t i = 0; i <= 49; ++i) b.dfinputs[i] = static_cast<int32_t>(i);
        // 1.5 is exact in binary, so it can be compared for equality after the round trip.
        b.estmult = 1.5f;
        b.relcode = 9;
        b.fbcrcode = 204;
        b.comment = "12\" O.C.";
        return lines;
    }
};

TEST_P(BarlinesTable, EachKindOfAReleaseIsReplacedAloneAndComesBackInPlace) {
    auto& core = app::state().core;
    const std::string path = "C:\\ZORVA97\\DATA\\BARLISTS\\12345-001.DET";
    ASSERT_TRUE(exchange::EDBfputahbarlst(path, {Barline{}, bar(1, "#4")}));
    core.modeestimating = true;
    ASSERT_TRUE(exchange::EDBfputahbarlst(path, {Barline{}, bar(1, "#6")}));
    core.modeestimating = false;
    core.modedetailing = true;
    ASSERT_TRUE(exchange::EDBfputahbarlst(path, {Barline{}, bar(7)}));
    ASSERT_TRUE(exchange::EDBfputahbarlst("c:\\zorva97\\data\\barlists\\12345-001.dat", fourlines()));

    const auto stored = rows("SELECT * FROM Barlines WHERE bardetest=1 ORDER BY line");
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(value(stored[2], "line"), "4");
    EXPECT_EQ(value(stored[2], "releasenumber"), "12345-001");
    EXPECT_EQ(value(stored[1], "comment"), "12\" O.C.");
    // These are the single lines saved in the other two modes, untouched by both detailing saves.
    EXPECT_EQ(rows("SELECT * FROM Barlines WHERE bardetest<>1").size(), 2u);

    std::vector<Barline> back;
    ASSERT_TRUE(exchange::EDBfgetahbarlst("12345-001", back));
    ASSERT_EQ(app::ubound(back), 3);
    EXPECT_EQ(back[3].line, 4);
    const Barline& b = back[2];
    for (size_t i = 1; i <= 12; ++i) EXPECT_EQ(b.dim[i], static_cast<int32_t>(i));
    for (size_t i = 1; i <= 49; ++i) EXPECT_EQ(b.dfinputs[i], static_cast<int32_t>(i));
    EXPECT_EQ(b.dim[0], 0);
    EXPECT_EQ(b.dfinputs[0], 0);
    // The 9 and the 204 set before the save are not carried by the mirror, so both fields return
    // as zero.
    EXPECT_EQ(b.relcode, 0);
    EXPECT_EQ(b.fbcrcode, 0);
    EXPECT_EQ(b.estmult, 1.5f);
    EXPECT_EQ(b.comment.raw(), "12\" O.C." + std::string(22, ' '));
    EXPECT_EQ(b.szgr.raw(), "#5          ");

    // Nothing stored under a key: the array stays exactly as passed.
    std::vector<Barline> passed{Barline{}, bar(9)};
    const auto before = passed;
    // The ending .ORQ stays part of the key, unlike .DAT and .DET, so this does not find the rows
    // of 12345-001.
    ASSERT_TRUE(exchange::EDBfgetahbarlst("12345-001.ORQ", passed));
    EXPECT_EQ(passed, before);
    ASSERT_TRUE(exchange::EDBfputahbarlst("C:\\X\\12345-001.ORQ", {Barline{}, bar(1)}));
    EXPECT_EQ(rows("SELECT * FROM Barlines WHERE releasenumber='12345-001.ORQ'").size(), 1u);
}

TEST_P(BarlinesTable, DiagnosticsShowEachLineStored) {
    app::state().core.modedetailing = true;
    app::state().settings.debugedb = true;
    ui.expectmsgbox("connect string is " + (pg.empty() ? testsupport::defaultstring : pg), platform::vbOK);
    for (const char* n : {"1", "2", "4"})
        ui.expectmsgbox(std::string("EDBxrecbarlinefrombarline completed for release 12345-001  for line #  ") + n,
                        "File Conversion", platform::vbOK);
    ASSERT_TRUE(exchange::EDBfputahbarlst("12345-001.DET", fourlines()));
}

INSTANTIATE_TEST_SUITE_P(Databases, BarlinesTable, ::testing::Values("sqlite", "postgresql"));

class BarlinesOnServer : public testsupport::MirrorTest {
protected:
    // The connection file must be written before the first mirror call, and pg set to the same
    // database for rows() to see what was saved.
    void SetUp() override {
        MirrorTest::SetUp();
        pg = testsupport::newpostgresdatabase();
        pointat(pg);
    }
};

TEST_F(BarlinesOnServer, ALineTooLongForItsColumnIsLeftOutAndTheOthersStored) {
    testsupport::runsql(pg, "ALTER TABLE Barlines ALTER COLUMN comment TYPE VARCHAR(10)");
    std::vector<Barline> lines{Barline{}, bar(1), bar(2), bar(3)};
    lines[2].comment = "A COMMENT LONGER THAN TEN";
    // The 25 characters of the second comment do not fit in 10, yet the save succeeds without that
    // line. The third keeps its number 3 instead of moving up.
    ASSERT_TRUE(exchange::EDBfputahbarlst("12345-001", lines));
    const auto stored = rows("SELECT * FROM Barlines ORDER BY line");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(value(stored[1], "line"), "3");
}

TEST_F(BarlinesOnServer, NoAtAFailedSaveKeepsTheStoredLinesAndFailsTheSave) {
    app::state().core.modedetailing = true;
    const std::string path = "C:\\ZORVA97\\DATA\\BARLISTS\\12345-001.DET";
    datafiles::writebarlistlines(path, {Barline{}, bar(1), bar(2)});
    testsupport::runsql(pg, "ALTER TABLE Barlines ADD CONSTRAINT fewlines CHECK (line < 3)");
    ui.expectmsgboxtitled("File Conversion Error", platform::vbNo);
    // bar-list writing has no result to return, so a No reaches the caller as an exception.
    EXPECT_THROW(datafiles::writebarlistlines(path, {Barline{}, bar(1), bar(3)}), platform::Error);
    EXPECT_EQ(rows("SELECT * FROM Barlines").size(), 2u);
    // With the mirror alone in use, no bar-list file is written, neither by the first save nor by
    // the failed one.
    EXPECT_FALSE(std::filesystem::exists(root.host("C/ZORVA97/DATA/BARLISTS/12345-001.DET")));
}

// An empty mirror fills from the files with lines 468, 470 and 471 on; the
// releases then open from it once 471 is cleared.
TEST_F(MirrorTest, AnEmptyMirrorFillsFromTheFilesThroughDualWrite) {
    auto& s = app::state().settings;
    s.edbdualwrite = true;
    s.edbreadflatfiles = true;
    root.makefolder("C/ZORVA97/DATA/REL");
    root.makefolder("C/ZORVA97/DATA/BARLISTS");
    std::vector<datafiles::Jobrecord> jobs(2);
    jobs[1].Jobnumber = "1001";
    ASSERT_TRUE(datafiles::saveradazudiv(jobs));
    auto rels = releases({release("1001-001"), release("1001-002")});
    // With dual writing on, one call fills both the file and the table, as the checks below show
    // for jobs and releases.
    ASSERT_TRUE(datafiles::writerelease("1001", rels));
    EXPECT_TRUE(platform::pathexists("C:\\ZORVA97\\DATA\\JOBMAS.TXT"));
    EXPECT_TRUE(platform::pathexists("C:\\ZORVA97\\DATA\\REL\\1001.REL"));
    EXPECT_EQ(rows("SELECT * FROM Jobs").size(), 1u);
    EXPECT_EQ(rows("SELECT * FROM Releases").size(), 2u);

    s.edbreadflatfiles = false;
    // With the file removed, the two releases read next can come only from the mirror.
    std::filesystem::remove(root.host("C/ZORVA97/DATA/REL/1001.REL"));
    std::vector<Releaserecord> back;
    ASSERT_TRUE(datafiles::readrelease("1001", back));
    ASSERT_EQ(app::ubound(back), 2);
    EXPECT_EQ(back[2].Releasenumber.text(), "1001-002");

    const std::string path = datafiles::barlistpath("1001-001");
    // Bar lists pass through the same settings; writing and reading share the path made from the
    // release number.
    datafiles::writebarlist(path, {Barline{}, bar(1), bar(2)}, false);
    std::vector<Barline> lines;
    datafiles::readbarlistlines(path, lines, false);
    ASSERT_EQ(app::ubound(lines), 2);
    EXPECT_EQ(lines[2].mark.text(), "M2");
}

}  // namespace
