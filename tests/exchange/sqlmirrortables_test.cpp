// The SQL mirror's bar-list headers, Materials table and job-master lock,
// on the embedded database and on a PostgreSQL server: headers rewrite
// existing rows in place and never add any, materials pack into positions
// from 1 with exact prices, and the lock is held by one station at a time
// and given up only by the station that took it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/language/arrays.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/records.h"
#include "exchange/mirrortest.h"
#include "exchange/sqlmirror.h"
#include "jobs/screens/frmradazudiv.h"

namespace {

using app::Materialrecord;
using datafiles::Jobrecord;
using datafiles::Releaserecord;
using testsupport::MirrorTest;

// Builds a record with just its number and name set; the other fields keep their defaults, so the
// tests depend on these two alone.
Jobrecord job(const std::string& number, const std::string& name) {
    Jobrecord j;
    j.Jobnumber = number;
    j.Jobname = name;
    return j;
}

// The release number carries its job in front of the dash: "123456-002" belongs to job 123456.
// Materialusage is the text the tests follow to tell one release row from another.
Releaserecord release(const std::string& number, const std::string& usage) {
    Releaserecord r;
    r.Releasenumber = number;
    r.Materialusage = usage;
    return r;
}

// Runs on the embedded database and on PostgreSQL through the parameter given at the suite's
// instantiation. The tests call store() themselves, as it is not part of the set-up.
class HeadersTable : public testsupport::MirrorOnEach {
protected:
    // Job 123456 in the job master (second row) and the estimating jobs,
    // its releases -001 and -002.
    void store() {
        auto& core = app::state().core;
        ASSERT_TRUE(exchange::EDBfputahjoblst({Jobrecord{}, job("1", "OTHER"), job("123456", "MASTER JOB")}));
        core.modeestimating = true;
        ASSERT_TRUE(exchange::EDBfputahjoblst({Jobrecord{}, job("123456", "ESTIMATE JOB")}));
        core.modeestimating = false;
        ASSERT_TRUE(exchange::EDBfputahrellst(
            "123456", {Releaserecord{}, release("123456-001", "FOOTINGS"), release("123456-002", "WALLS")}));
    }
};

// The release is named by a bar-list file name, and the same row has to be found from a full path
// with a lower-case ".det", from a bare name with ".DAT" and from a name without extension. The
// current mode then decides whether the job header comes from the master or from the estimating
// row of job 123456.
TEST_P(HeadersTable, ReadsTheReleaseRowAndItsJobOfTheCurrentKind) {
    store();
    Jobrecord j;
    Releaserecord r;
    ASSERT_TRUE(exchange::EDBfgetahbarlstheaderonly("c:\\zorva97\\data\\barlists\\123456-002.det", j, r));
    EXPECT_EQ(r.Materialusage.text(), "WALLS");
    EXPECT_EQ(j.Jobname.text(), "MASTER JOB");
    app::state().core.modeestimating = true;
    ASSERT_TRUE(exchange::EDBfgetahbarlstheaderonly("123456-002.DAT", j, r));
    EXPECT_EQ(j.Jobname.text(), "ESTIMATE JOB");

    // A release whose job has no row of this kind: the release record alone.
    ASSERT_TRUE(exchange::EDBfputahrellst("777", {Releaserecord{}, release("777-001", "SLAB")}));
    // The copy holds "ESTIMATE JOB" from the read before. Job 777 has a release but no job row, so
    // the call still succeeds, fills r with "SLAB" and must leave j as it was instead of blanking
    // it.
    const Jobrecord kept = j;
    ASSERT_TRUE(exchange::EDBfgetahbarlstheaderonly("777-001", j, r));
    EXPECT_EQ(r.Materialusage.text(), "SLAB");
    EXPECT_EQ(j, kept);

    // No release row: nothing changes, nothing is shown.
    const Jobrecord jbefore = j;
    // An unknown release counts as success. A caller can't tell it from a found one by the return
    // value, only by both records staying unchanged.
    const Releaserecord rbefore = r;
    ASSERT_TRUE(exchange::EDBfgetahbarlstheaderonly("999999-001.DAT", j, r));
    EXPECT_EQ(j, jbefore);
    EXPECT_EQ(r, rbefore);
}

TEST_P(HeadersTable, RewritesBothRowsInPlaceKeepingTheirKeys) {
    store();
    // The job number "WRONG" matches no row on purpose. The job is found through the release row
    // of the file name, so the second job row is still the one renamed. The outer blanks of the
    // name are gone when it is read back, while the quotes inside it survive.
    Jobrecord j = job("WRONG", "  RENAMED \"A\"  ");
    Releaserecord r = release("123456-002", "COLUMNS");
    ASSERT_TRUE(exchange::EDBfputahbarlstheaderonly("C:\\ZORVA97\\DATA\\BARLISTS\\123456-002.DET", j, r));
    const auto releases = rows("SELECT * FROM Releases ORDER BY line");
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(value(releases[1], "Materialusage"), "COLUMNS");
    // The position and the job number belong to the stored row and are not taken from the records
    // passed in. The neighbouring release -001 must keep "FOOTINGS", which shows that the update
    // reaches a single row.
    EXPECT_EQ(value(releases[1], "line"), "2");
    EXPECT_EQ(value(releases[1], "jobnumber"), "123456");
    EXPECT_EQ(value(releases[0], "Materialusage"), "FOOTINGS");
    const auto jobs = rows("SELECT * FROM Jobs WHERE barest=0 ORDER BY line");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(value(jobs[1], "Jobname"), "RENAMED \"A\"");
    EXPECT_EQ(value(jobs[1], "line"), "2");
    // store() left the mode on master, so the estimating row with the same job number must not
    // follow the rename.
    EXPECT_EQ(value(rows("SELECT * FROM Jobs WHERE barest=2").at(0), "Jobname"), "ESTIMATE JOB");

    // A release whose job has no row of this kind: the release row alone.
    ASSERT_TRUE(exchange::EDBfputahrellst("777", {Releaserecord{}, release("777-001", "SLAB")}));
    // A job record is passed, yet job 777 has no row to update and none may be added. The count
    // stays at three: two master rows and one estimating row.
    ASSERT_TRUE(exchange::EDBfputahbarlstheaderonly("777-001", job("777", "NEW"), release("777-001", "DECK")));
    EXPECT_EQ(value(rows("SELECT * FROM Releases WHERE jobnumber='777'").at(0), "Materialusage"), "DECK");
    EXPECT_EQ(rows("SELECT * FROM Jobs").size(), 3u);
    // No release row: nothing is written.
    ASSERT_TRUE(exchange::EDBfputahbarlstheaderonly("888-001", job("888", "NEW"), release("888-001", "X")));
    // Two releases of job 123456 and one of job 777; the write for 888-001 reports success without
    // adding a fourth.
    EXPECT_EQ(rows("SELECT * FROM Releases").size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Databases, HeadersTable, ::testing::Values("sqlite", "postgresql"));

class MaterialsTable : public testsupport::MirrorOnEach {
protected:
    // The values are picked to show loss in storage: a price with four decimals held as a whole
    // number, a negative price of -0.0005, and a weight that has to come back as the very same
    // double.
    static Materialrecord material(const std::string& mat6) {
        Materialrecord m;
        m.category = "R";
        m.mat6 = mat6;
        m.mat12 = mat6 + " GR60";
        m.lbsperunit = 1.043;
        m.price1 = 123456;  // 12.3456
        m.price3 = -5;
        m.Millcerttoprint = "MILL " + mat6;
        m.sqftper = 7;
        return m;
    }
    // Places materials at chosen positions, gaps included. The table has 1501 elements because
    // position 0 is not used and positions run to 1500. The count is worked out again at the end,
    // since filling the table directly does not update it.
    void settable(std::initializer_list<std::pair<int, Materialrecord>> entries) {
        auto& core = app::state().core;
        core.materialtable.assign(1501, Materialrecord{});
        for (const auto& [position, m] : entries) core.materialtable[static_cast<size_t>(position)] = m;
        app::countmaterials();
    }
};

TEST_P(MaterialsTable, UsedPositionsPackAndComeBackExactly) {
    Materialrecord noname = material("#9");
    noname.mat6 = "";
    settable({{1, material("#4")}, {2, material("1/4\"")}, {4, noname}, {5, material("#6")}});
    ASSERT_TRUE(exchange::EDBfputahmaterials());
    const auto stored = rows("SELECT * FROM Materials ORDER BY line");
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(value(stored[1], "mat6"), "1/4\"");
    EXPECT_EQ(value(stored[2], "line"), "3");

    // A NULL column has to read as the field's default and must not make the whole read fail.
    testsupport::runsql(connection(), "UPDATE Materials SET mat12=NULL WHERE line=1");
    auto& core = app::state().core;
    // The table is filled with "OLD" first so that leftovers would show. After the read position
    // 4, the first one past the three stored rows, must be blank, and the table must still reach
    // 1500.
    core.materialtable.assign(1501, material("OLD"));
    ASSERT_TRUE(exchange::EDBfgetahmaterials());
    ASSERT_EQ(app::ubound(core.materialtable), 1500);
    const Materialrecord& first = core.materialtable[1];
    EXPECT_EQ(first.mat12, Materialrecord{}.mat12);
    // The raw text is compared here because the field has a fixed width of six: "#4" comes back
    // with four blanks behind it, and 1/4" below with two.
    EXPECT_EQ(first.mat6.raw(), "#4    ");
    EXPECT_EQ(first.price1, 123456);
    EXPECT_EQ(first.price3, -5);
    EXPECT_EQ(first.lbsperunit, 1.043);
    EXPECT_EQ(first.sqftper, 7);
    EXPECT_EQ(core.materialtable[2].mat6.raw(), "1/4\"  ");
    EXPECT_EQ(core.materialtable[3].mat6.text(), "#6");
    EXPECT_EQ(core.materialtable[4], Materialrecord{});
}

TEST_P(MaterialsTable, AReadStopsAtFifteenHundredRowsAndCutsLongTexts) {
    exchange::edbmirrorconnection();  // the embedded database's tables
    platform::Database db(connection());
    // One transaction around the 1600 inserts keeps them from being committed one by one, which
    // would be slow on either database.
    db.begin();
    for (int line = 1; line <= 1600; ++line)
        db.execute("INSERT INTO Materials (line, mat6, Millcerttoprint) VALUES (?, ?, ?)",
                   {platform::DbParam::int32(line), platform::DbParam::of("M" + std::to_string(line)),
                    platform::DbParam::of(line == 1 ? std::string(26, 'X') : "")});
    db.commit();
    // The PostgreSQL column is widened first, as the server would refuse a text longer than its
    // declared length. SQLite does not enforce such lengths, so it needs no change.
    if (!pg.empty()) testsupport::runsql(pg, "ALTER TABLE Materials ALTER COLUMN Millcerttoprint TYPE VARCHAR(40)");
    // Thirty characters are stored, 26 letters and then "1234". The read has to keep the first 26
    // and drop the digits.
    testsupport::runsql(connection(), "UPDATE Materials SET Millcerttoprint='" + std::string(26, 'A') + "1234' WHERE line=1");
    ASSERT_TRUE(exchange::EDBfgetahmaterials());
    const auto& table = app::state().core.materialtable;
    ASSERT_EQ(app::ubound(table), 1500);
    EXPECT_EQ(table[1500].mat6.text(), "M1500");
    EXPECT_EQ(table[1].Millcerttoprint.raw(), std::string(26, 'A'));
}

TEST_P(MaterialsTable, TheLoaderFallsBackToTheFileAndAnEmptyTableIsNeverStored) {
    settable({{1, material("#4")}, {2, material("#5")}});
    app::state().settings.edbdualwrite = true;
    ASSERT_TRUE(app::writematerialfile());  // MATERIAL.TXT and the table
    // Emptying the table leaves the file as the one source. Dual writing is then turned off and
    // the memory cleared, so "#5" at position 2 can only have come from the file.
    testsupport::runsql(connection(), "DELETE FROM Materials");
    app::state().settings.edbdualwrite = false;
    app::state().core.materialtable.clear();
    app::loadmaterialfile();
    EXPECT_EQ(app::state().core.materialtable[2].mat6.text(), "#5");

    // Puts the two rows back, so that the refused write of an empty table below has something it
    // could have wiped out.
    ASSERT_TRUE(exchange::EDBfputahmaterials());
    settable({});
    EXPECT_FALSE(app::writematerialfile());
    EXPECT_EQ(rows("SELECT * FROM Materials").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Databases, MaterialsTable, ::testing::Values("sqlite", "postgresql"));

class LockTable : public testsupport::MirrorOnEach {
protected:
    // The base set-up must run first, because it decides which database the connection opens. The
    // tables have to exist before otherrow() inserts into them directly.
    void SetUp() override {
        MirrorOnEach::SetUp();
        exchange::edbmirrorconnection();  // the embedded database's tables
    }
    // Writes a lock row past the locking procedures, as another station would have left it. The
    // time is fixed, so the text shown for it can be compared exactly.
    void otherrow(const std::string& name, const std::string& process) {
        platform::Database db(connection());
        db.execute("INSERT INTO Filelocks (name, locktablename, locktablenamerelno, locksetbyprocess, "
                   "datetimelockset) VALUES (?, 'Jobs', '', ?, ?)",
                   {platform::DbParam::of(name), platform::DbParam::of(process),
                    platform::DbParam::datetime("2026-12-31 14:05:00")});
    }
};

TEST_P(LockTable, OneStationTakesTheLockAndOnlyItGivesItUp) {
    // Both texts start filled to show that a query finding no lock blanks the holder instead of
    // leaving the caller's old value.
    std::string holder = "x", since = "y";
    EXPECT_FALSE(datafiles::isjoblocked(holder, since));
    EXPECT_EQ(holder, "");
    ASSERT_TRUE(datafiles::setjoblock(true));
    const auto stored = rows("SELECT * FROM Filelocks");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(value(stored[0], "locktablename"), "Jobs");
    // The lock is stored with a blank name, so the holder's name is no sign of whether a lock
    // exists. Below, isjoblocked() returns true while the holder is still empty; callers have to
    // go by the return value.
    EXPECT_EQ(value(stored[0], "name"), "");
    EXPECT_EQ(value(stored[0], "locktablenamerelno"), "");
    EXPECT_EQ(value(stored[0], "locksetbyprocess"), exchange::edbstation());
    // Characters 11 to 15 of a "YYYY-MM-DD HH:MM:SS" text are the hour and minute. The check
    // relies on the test's time being ten o'clock.
    EXPECT_EQ(value(stored[0], "datetimelockset").substr(11, 5), "10:00");
    EXPECT_TRUE(datafiles::isjoblocked(holder, since));
    EXPECT_EQ(holder, "");
    EXPECT_NE(since.find("10:00 AM"), std::string::npos);
    ASSERT_TRUE(datafiles::setjoblock(false));
    EXPECT_TRUE(rows("SELECT * FROM Filelocks").empty());
}

TEST_P(LockTable, AnotherStationsRowIsNeitherJoinedNorRemoved) {
    // The second pair has a blank name, just like the rows this station writes itself. It must
    // still be recognised as foreign, so ownership has to rest on the process and not on the name.
    for (const auto& [name, process] : {std::pair<std::string, std::string>{"SMITH", "smith@yard"},
                                        std::pair<std::string, std::string>{"", "other@office"}}) {
        SCOPED_TRACE(process);
        testsupport::runsql(connection(), "DELETE FROM Filelocks");
        otherrow(name, process);
        EXPECT_FALSE(datafiles::setjoblock(true));
        // The result is not checked; what counts is that the row is still there afterwards.
        datafiles::setjoblock(false);
        const auto stored = rows("SELECT * FROM Filelocks");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(value(stored[0], "locksetbyprocess"), process);
        std::string holder, since;
        EXPECT_TRUE(datafiles::isjoblocked(holder, since));
        EXPECT_EQ(holder, name);
        // The stored 14:05 is shown on a twelve-hour clock, as 02:05 PM.
        EXPECT_EQ(since, "Thursday, Dec 31 2026 02:05 PM");
    }
}

TEST_P(LockTable, AStationsOwnRowStillRefusesTheJobMasterScreensModify) {
    app::ensuredefaultinstallation();
    // The station takes the lock itself before the screen opens. The screen asks only whether a
    // lock exists, so even the station's own row leads to the refusal.
    ASSERT_TRUE(datafiles::setjoblock(true));
    auto form = std::make_unique<jobs::frmRadazudiv>();
    form->Show();
    // Boxes shown while the form opened are dropped, so verify() judges the click alone.
    ui.clearshown();
    ui.expectmsgbox("Someone else already has permission to modify the Job Master file",
                    "Job Master File Modify - Permission Denied", platform::vbOK);
    form->cmdModify_Click();
    ui.verify();
}

TEST_F(MirrorTest, WithTheMirrorOffTheLockTableIsNotTouched) {
    app::state().settings.edbinuse = false;
    exchange::overrideedbactive(false);
    // Nothing can be reached at this address, so a procedure that tried to connect would fail.
    // With the mirror off the query still reports no lock and blanks both texts, and taking and
    // releasing the lock both report success.
    pointat("DRIVER={PostgreSQL Unicode};Servername=/nonexistent;Port=1;Database=x;");
    std::string holder = "x", since = "y";
    EXPECT_FALSE(exchange::EDBLocjobmasfileis(holder, since));
    EXPECT_EQ(holder + since, "");
    EXPECT_TRUE(exchange::EDBLocjobmasfilenow(true));
    EXPECT_TRUE(exchange::EDBLocjobmasfilenow(false));
}

INSTANTIATE_TEST_SUITE_P(Databases, LockTable, ::testing::Values("sqlite", "postgresql"));

}  // namespace

namespace {

// A server that cannot be reached: each procedure shows its own box, and Yes
// at every box runs it to its end without storing or reading anything.
TEST_F(MirrorTest, EachProcedureShowsItsOwnBoxWhenTheServerIsGone) {
    pointat("DRIVER={PostgreSQL Unicode};Servername=" + root.host("gone") + ";Port=5432;Database=x;Username=x;");
    // The name has to match the procedure exactly, since it is compared with the end of the box
    // text. The title differs between procedures, so it is listed beside it.
    struct Case {
        const char* name;
        const char* title;
        std::function<bool()> call;
    };
    // The lists and the material table hold one real entry each from position 1, so the procedures
    // that write have something to store.
    std::vector<Jobrecord> jobs{Jobrecord{}, job("A", "A")};
    std::vector<Releaserecord> rels{Releaserecord{}, release("A-1", "X")};
    std::vector<datafiles::Barline> lines(2);
    lines[1].szgr = "#4";
    Jobrecord j;
    Releaserecord r;
    std::string holder, since;
    app::state().core.materialtable.assign(3, Materialrecord{});
    app::state().core.materialtable[1].mat6 = "#4";
    app::countmaterials();
    const Case cases[] = {
        {"EDBfgetahjoblst", "File Conversion Error", [&] { return exchange::EDBfgetahjoblst(jobs); }},
        {"EDBfputahjoblst", "EDB Job File Error", [&] { return exchange::EDBfputahjoblst(jobs); }},
        {"EDBfgetahrellst", "File Conversion Error", [&] { return exchange::EDBfgetahrellst("1", rels); }},
        {"EDBfputahrellst", "File Conversion Error", [&] { return exchange::EDBfputahrellst("1", rels); }},
        {"EDBfgetahbarlst", "File Conversion Error", [&] { return exchange::EDBfgetahbarlst("A-1", lines); }},
        {"EDBfputahbarlst", "File Conversion Error", [&] { return exchange::EDBfputahbarlst("A-1", lines); }},
        {"EDBfgetahbarlstheaderonly", "File Conversion Error",
         [&] { return exchange::EDBfgetahbarlstheaderonly("A-1", j, r); }},
        {"EDBfputahbarlstheaderonly", "File Conversion Error",
         [&] { return exchange::EDBfputahbarlstheaderonly("A-1", j, r); }},
        {"EDBfgetahmaterials", "File Conversion Error", [&] { return exchange::EDBfgetahmaterials(); }},
        {"EDBfputahmaterials", "EDB Error", [&] { return exchange::EDBfputahmaterials(); }},
        {"EDBLocjobmasfileis", "File Conversion Error",
         [&] { return !exchange::EDBLocjobmasfileis(holder, since); }},
        {"EDBLocjobmasfilenow", "File Conversion Error", [&] { return exchange::EDBLocjobmasfilenow(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearshown();
        // The answer to the box is No. The procedure must then return to its caller and report
        // failure.
        ui.expectmsgboxtitled(c.title, platform::vbNo);
        const bool ok = c.call();
        ui.verify();
        // This case's call is negated in the table above, so true here means that the procedure
        // returned false: an unreachable server is not taken for a held lock.
        if (std::string(c.name) == "EDBLocjobmasfileis") {
            EXPECT_TRUE(ok);  // no lock reported
        } else {
            EXPECT_FALSE(ok);
        }
        ASSERT_FALSE(ui.shown().empty());
        const std::string& text = ui.shown().front().text;
        const std::string tail = std::string("\r\nError during ") + c.name + ". Continue anyway? ";
        // Without this check a shorter text would make the subtraction below wrap round, and
        // substr would throw instead of failing the test cleanly.
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        // The second button is the default, so pressing Enter at the box means No.
        EXPECT_EQ(ui.shown().front().style, platform::vbYesNo + platform::vbDefaultButton2);
    }
    // The failed read must leave the caller's list alone, neither emptied nor partly replaced.
    EXPECT_EQ(app::ubound(jobs), 1);
    EXPECT_EQ(jobs[1].Jobnumber.text(), "A");
}

// The job master screen opens on a mirror it could not read with its
// unread-file protection: the grid stays locked and nothing is saved.
TEST_F(MirrorTest, TheJobMasterScreenProtectsAJobMasterItCouldNotRead) {
    app::ensuredefaultinstallation();
    pointat("DRIVER={PostgreSQL Unicode};Servername=" + root.host("gone") + ";Port=5432;Database=x;Username=x;");
    // Queued before the form is made, because the failed read happens while the screen opens. Yes
    // lets the opening go on, which is the very case where an unread list could later be saved
    // over the real one.
    ui.expectmsgboxtitled("File Conversion Error", platform::vbYes);
    auto form = std::make_unique<jobs::frmRadazudiv>();
    form->Show();
    ui.verify();
    EXPECT_TRUE(form->jobmasunreadable);
    EXPECT_TRUE(form->zgrid.look(2, 1).locked);
}

}  // namespace
