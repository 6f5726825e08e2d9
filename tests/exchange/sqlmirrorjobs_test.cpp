// The SQL mirror's switches, its connection choice and error box, and the
// Jobs table, on the embedded SQLite database and on a PostgreSQL server:
// a kind is replaced whole or not at all, texts go in and come back whole
// (quotes and apostrophes included), a failed read is never written back,
// and a server's connection kept between calls is replaced when the server
// has let it go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/records.h"
#include "datafiles/settings/settings.h"
#include "exchange/sqlmirror.h"
#include "exchange/sqlmirrorcolumns.h"
#include "platform/services/database.h"
#include "platform/files/filesystem.h"
#include "support/apptest.h"
#include "support/mirrordatabase.h"
#include "support/temproot.h"
#include "exchange/mirrortest.h"

namespace {

using datafiles::Jobrecord;
using platform::DbParam;
using testsupport::MirrorTest;
using testsupport::defaultstring;

// Builds job arrays whose slot 0 is a placeholder, passes them to the mirror's save and load
// calls, and checks the outcome twice: in the arrays that come back and in the stored rows, which
// rows() reads over a connection of its own. The modeestimating flag picks which kind of job a
// call touches, so a test sets it before the call. Expected message boxes are queued before the
// step that shows them. The JobsTable tests run on both databases, while the JobsOnServer tests
// need PostgreSQL for its triggers and session control.
Jobrecord job(const std::string& number, const std::string& name = "") {
    Jobrecord j;
    j.Jobnumber = number;
    j.Jobname = name.empty() ? "JOB " + number : name;
    return j;
}

// Runs the switches through interpretparms, the way the settings lines set them, after clearing
// the values the fixture put in place.
TEST_F(MirrorTest, SwitchesFollowTheSettingsLines) {
    auto& s = app::state().settings;
    s.edbinuse = false;
    s.edbinuseinrun = false;
    s.parmslines.assign(801, std::string(100, ' '));
    const auto setline = [&](int line, const std::string& value) {
        // The first 40 characters of a line stay, the value starts at the 41st, and the result is
        // padded and cut back to 100. An empty value therefore blanks the old one instead of
        // leaving its tail behind.
        s.parmslines[line] = (s.parmslines[line].substr(0, 40) + value + std::string(100, ' ')).substr(0, 100);
        bool defaults = false;
        datafiles::interpretparms(defaults);
    };
    setline(2, "C:");
    setline(468, "EDBUSING");
    setline(469, "XEDBONETIMECREATE");
    EXPECT_FALSE(exchange::edbactive());
    setline(469, "");
    EXPECT_TRUE(exchange::edbactive());
    setline(468, "");
    EXPECT_TRUE(exchange::edbactive());

    auto& core = app::state().core;
    // Estimating wins when both modes are on. The first value does not tell detailing from neither
    // mode (0 for both), the second does (1 against 0), so the two are not interchangeable as
    // keys.
    struct Mode {
        bool detailing, estimating;
        int barest, bardetest;
    };
    for (const Mode m : {Mode{false, false, 0, 0}, Mode{true, false, 0, 1}, Mode{false, true, 2, 2},
                         Mode{true, true, 2, 2}}) {
        core.modedetailing = m.detailing;
        core.modeestimating = m.estimating;
        EXPECT_EQ(exchange::edbbarestvalue(), m.barest);
        EXPECT_EQ(exchange::edbbardetestvalue(), m.bardetest);
    }
}

// The default is used whenever the first line is blank after trimming, and later lines are not
// looked at: in the third case X=2 on the second line is ignored.
TEST_F(MirrorTest, ConnectionStringIsTheFilesFirstLineOrTheDefault) {
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no file
        std::string expected;
    };
    const Case cases[] = {
        {"no file", nullptr, defaultstring},
        {"empty file", "", defaultstring},
        {"blanks and NULs", "  \0\0  \r\nX=2\r\n", defaultstring},
        {"trimmed first line", "  X=1  \r\nY=2\r\n", "X=1"},
        {"LF line ends", "X=1\nY=2\n", "X=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, which is all the first case needs.
        std::filesystem::remove(root.host("C/ZORVA97/SYSTEM/MISC/EDBconnectstring.txt"));
        if (c.bytes) {
            // strlen would stop at the first NUL, after two characters. The 13 counts the whole
            // text: six blanks and NULs, a line end, X=2 and another line end.
            std::string bytes(c.bytes, std::string_view(c.name) == "blanks and NULs" ? 13 : std::strlen(c.bytes));
            root.writefile("C/ZORVA97/SYSTEM/MISC/EDBconnectstring.txt", bytes);
        }
        // Shows that the call replaces what the string held, also when there is no file to read.
        std::string got = "left over";
        exchange::edbgetconnectstring(got);
        EXPECT_EQ(got, c.expected);
    }
}

// Only one box is queued for two calls, so the second call must stay silent. With no connection
// file present, the default string leads to the embedded database.
TEST_F(MirrorTest, ConnectStringIsShownOnceUnderDiagnostics) {
    app::state().settings.debugedb = true;
    ui.expectmsgbox("connect string is " + defaultstring, platform::vbOK);
    exchange::edbmirrorconnection();
    exchange::edbmirrorconnection();
    // The embedded database was made with the mirror's tables.
    EXPECT_TRUE(std::filesystem::exists(root.host("C/ZORVA97/DATA/ZORVA97EDB.DB")));
    EXPECT_EQ(rows("SELECT * FROM Jobs").size(), 0u);
}

TEST_F(MirrorTest, AnOlderEmbeddedDatabaseGetsTheTablesItLacksAndKeepsItsRows) {
    const std::string file = root.host("C/ZORVA97/DATA/ZORVA97EDB.DB");
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    {
        // As an earlier version made it: the Jobs table only, holding a row.
        platform::Database db("DRIVER=SQLite3;Database=" + file + ";");
        // front() is the statement that creates Jobs, so the other tables are still lacking when
        // the mirror opens the file. The block closes this connection before that happens.
        db.execute(exchange::mirrorschemastatements("sqlite").front());
        db.execute("INSERT INTO Jobs (line) VALUES (7)");
    }
    exchange::edbmirrorconnection();
    // The row is still there, so the existing table was neither dropped nor made anew.
    EXPECT_EQ(rows("SELECT * FROM Jobs").size(), 1u);
    EXPECT_EQ(rows("SELECT * FROM UsersSetupPref").size(), 0u);
    EXPECT_EQ(rows("SELECT * FROM Filelocks").size(), 0u);
}

// The embedded database's connection is never kept: a database file made
// again between two saves gets the second save's rows.
TEST_F(MirrorTest, AnEmbeddedDatabaseMadeAgainTakesTheNextSave) {
    ASSERT_TRUE(exchange::EDBfputahjoblst({Jobrecord{}, job("FIRST")}));
    std::filesystem::remove(root.host("C/ZORVA97/DATA/ZORVA97EDB.DB"));
    ASSERT_TRUE(exchange::EDBfputahjoblst({Jobrecord{}, job("SECOND")}));
    const auto stored = rows("SELECT * FROM Jobs");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(value(stored[0], "Jobnumber"), "SECOND");
}

TEST(MirrorSchema, CheckedInScriptsAreWhatTheColumnTablesGive) {
    for (const std::string dialect : {"sqlite", "postgresql", "sqlserver"}) {
        SCOPED_TRACE(dialect);
        const std::string expected = exchange::mirrorschema(dialect);
        // With this variable set, the generated text is written to the source tree before the
        // comparison. The stream is a temporary, so the file is flushed and closed by the end of
        // the statement; binary mode keeps the line ends as generated.
        if (std::getenv("ZORVA97_WRITE_SCHEMA")) {
            std::ofstream(std::string(ZORVA_SOURCE_DIR) + "/sql/zorva97edb-" + dialect + ".sql", std::ios::binary)
                << expected;
        }
        EXPECT_EQ(testsupport::schemascript(dialect), expected);
    }
}

// The Jobs table on each database.
class JobsTable : public testsupport::MirrorOnEach {
protected:
    // Puts the jobs in slots 1 and up behind an empty slot 0, the layout the mirror's calls take
    // and give back. app::ubound of the result is then the number of jobs.
    std::vector<Jobrecord> array(std::initializer_list<Jobrecord> jobs) {
        std::vector<Jobrecord> a(1);
        a.insert(a.end(), jobs);
        return a;
    }
};

TEST_P(JobsTable, BlankJobsLeaveNoRowAndNoGap) {
    auto jobs = array({job("A"), Jobrecord{}, job("B"), job("   "), job("C")});
    jobs[1].totals(20, 1) = 5000;
    ASSERT_TRUE(exchange::EDBfputahjoblst(jobs));
    const auto stored = rows("SELECT * FROM Jobs ORDER BY line");
    ASSERT_EQ(stored.size(), 3u);
    const char* numbers[] = {"A", "B", "C"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(value(stored[i], "line"), std::to_string(i + 1));
        EXPECT_EQ(value(stored[i], "barest"), "0");
        EXPECT_EQ(value(stored[i], "Jobnumber"), numbers[i]);
    }
    // Starts with an old job and too few slots, so the read has to replace the contents and resize
    // the array.
    std::vector<Jobrecord> back(2, job("OLD"));
    ASSERT_TRUE(exchange::EDBfgetahjoblst(back));
    ASSERT_EQ(app::ubound(back), 3);
    // Numbers come back padded with blanks to the field's width of 8.
    EXPECT_EQ(back[1].Jobnumber.raw(), "A       ");
    EXPECT_EQ(back[3].Jobnumber.raw(), "C       ");
    // The 5000 put into A's totals before the save does not come back: the mirror does not carry
    // this field, and a read leaves it as in a new record.
    EXPECT_EQ(back[1].totals, Jobrecord{}.totals);
    EXPECT_EQ(back[1].filemarker, 0);
}

// A save deletes only rows of the current kind. E1 gives way to E2 and E3, while M1 and M2, saved
// with estimating off, outlive both estimating saves.
TEST_P(JobsTable, EachKindIsReplacedAndReadAlone) {
    ASSERT_TRUE(exchange::EDBfputahjoblst(array({job("M1"), job("M2")})));
    app::state().core.modeestimating = true;
    ASSERT_TRUE(exchange::EDBfputahjoblst(array({job("E1")})));
    ASSERT_TRUE(exchange::EDBfputahjoblst(array({job("E2"), job("E3")})));
    std::vector<Jobrecord> estimating;
    ASSERT_TRUE(exchange::EDBfgetahjoblst(estimating));
    ASSERT_EQ(app::ubound(estimating), 2);
    EXPECT_EQ(estimating[1].Jobnumber.text(), "E2");
    app::state().core.modeestimating = false;
    std::vector<Jobrecord> master;
    ASSERT_TRUE(exchange::EDBfgetahjoblst(master));
    ASSERT_EQ(app::ubound(master), 2);
    EXPECT_EQ(master[2].Jobnumber.text(), "M2");
    EXPECT_EQ(rows("SELECT * FROM Jobs WHERE barest=2").size(), 2u);
}

TEST_P(JobsTable, TextsGoInWholeAndComeBackInTheirForms) {
    Jobrecord j = job("O'BRIEN", "SMITH \"B\" HALL");
    j.customerjobno = "  77";
    j.contracttons = 1234567;
    j.highestloadnumber = -3;
    j.enotes[10] = "last note";
    ASSERT_TRUE(exchange::EDBfputahjoblst(array({j})));
    EXPECT_EQ(value(rows("SELECT * FROM Jobs").at(0), "Jobname"), "SMITH \"B\" HALL");
    // The blanks before 77 are gone in the stored row. The doubled apostrophe is SQL's way to
    // write one inside a quoted text.
    EXPECT_EQ(value(rows("SELECT * FROM Jobs WHERE Jobnumber='O''BRIEN'").at(0), "customerjobno"), "77");

    // A value stored with blanks before it: form A trims it, form B keeps it.
    testsupport::runsql(connection(), "UPDATE Jobs SET customerjobno='  77', Jobname='  LEADING'");
    std::vector<Jobrecord> back;
    ASSERT_TRUE(exchange::EDBfgetahjoblst(back));
    ASSERT_EQ(app::ubound(back), 1);
    EXPECT_EQ(back[1].Jobnumber.raw(), "O'BRIEN ");
    // Jobname loses its leading blanks on reading and is filled to 25 characters, 7 of text and 18
    // blanks; customerjobno below keeps its two and is filled to 15.
    EXPECT_EQ(back[1].Jobname.raw(), "LEADING" + std::string(18, ' '));
    EXPECT_EQ(back[1].customerjobno.raw(), "  77" + std::string(11, ' '));
    EXPECT_EQ(back[1].contracttons, 1234567);
    EXPECT_EQ(back[1].highestloadnumber, -3);
    EXPECT_EQ(back[1].enotes[10].text(), "last note");
}

// Reading a kind without rows still succeeds, so a caller cannot tell from the result alone that
// nothing was loaded; the array just keeps what it held.
TEST_P(JobsTable, NullsLeaveTheirFieldsEmptyAndAnEmptyKindLeavesTheArray) {
    ASSERT_TRUE(exchange::EDBfputahjoblst(array({job("A")})));
    testsupport::runsql(connection(), "UPDATE Jobs SET Jobname=NULL, companyindex=NULL");
    std::vector<Jobrecord> back;
    ASSERT_TRUE(exchange::EDBfgetahjoblst(back));
    EXPECT_EQ(back[1].Jobname, Jobrecord{}.Jobname);
    EXPECT_EQ(back[1].Jobnumber.text(), "A");
    EXPECT_EQ(back[1].companyindex, 0);

    app::state().core.modeestimating = true;
    auto passed = array({job("KEEP")});
    const auto before = passed;
    ASSERT_TRUE(exchange::EDBfgetahjoblst(passed));
    EXPECT_EQ(passed, before);
}

// A text too long for its column costs only that row: no question is asked and the save still
// reports success. Compare the refused row in the JobsOnServer tests, which asks and fails.
TEST_P(JobsTable, ARowWithATooLongTextIsLeftOutAndTheNextTakesItsLine) {
    // The boxes are expected in this order. B's error box comes before its completion box, which
    // is shown even though B is not stored.
    ui.expectmsgbox("connect string is " + (pg.empty() ? defaultstring : pg), platform::vbOK);
    ui.expectmsgbox("EDBxrecjobfromjobline completed for A       ", "File Conversion", platform::vbOK);
    ui.expectmsgboxtitled("File Conversion Error", platform::vbOK);
    ui.expectmsgbox("EDBxrecjobfromjobline completed for B       ", "File Conversion", platform::vbOK);
    ui.expectmsgbox("EDBxrecjobfromjobline completed for C       ", "File Conversion", platform::vbOK);
    if (!pg.empty()) testsupport::runsql(pg, "ALTER TABLE Jobs ALTER COLUMN Jobname TYPE VARCHAR(10)");
    else {
        // SQLite cannot change a column's type in place, so the table is dropped and made again
        // from its own statement with a narrower Jobname.
        exchange::edbmirrorconnection();  // makes the embedded database
        testsupport::runsql(connection(), "DROP TABLE Jobs");
        std::string create = exchange::mirrorschemastatements("sqlite").at(0);
        // 19 is the length of the text being replaced, "Jobname VARCHAR(25)".
        create.replace(create.find("Jobname VARCHAR(25)"), 19, "Jobname VARCHAR(10)");
        testsupport::runsql(connection(), create);
    }
    // Switched on only now, so that the connection made above shows no box ahead of the expected
    // ones.
    app::state().settings.debugedb = true;
    ASSERT_TRUE(exchange::EDBfputahjoblst(array({job("A", "SHORT"), job("B", "FAR TOO LONG A NAME"), job("C", "SHORT")})));
    const auto stored = rows("SELECT * FROM Jobs ORDER BY line");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(value(stored[1], "Jobnumber"), "C");
    EXPECT_EQ(value(stored[1], "line"), "2");
    ui.verify();
    // Index 2 is the third box shown, the error for B.
    EXPECT_NE(ui.shown()[2].text.find("\r\nError during EDBxrecjobfromjobline "), std::string::npos);
}

TEST_P(JobsTable, MirrorOnlySaveLeavesTheJobMasterFileAndReadsBack) {
    // The file is there but empty, so a size of 0 after the save proves that nothing was written
    // to it.
    root.writefile("C/ZORVA97/DATA/JOBMAS.TXT", "");
    std::vector<Jobrecord> jobs = array({job("1001"), job("1002")});
    ASSERT_TRUE(datafiles::saveradazudiv(jobs));
    EXPECT_EQ(platform::filesize("C:\\ZORVA97\\DATA\\JOBMAS.TXT"), 0);
    if (pg.empty()) { EXPECT_TRUE(std::filesystem::exists(root.host("C/ZORVA97/DATA/ZORVA97EDB.DB"))); }
    std::vector<Jobrecord> back;
    ASSERT_TRUE(datafiles::readradazudiv(back));
    ASSERT_EQ(app::ubound(back), 2);
    EXPECT_EQ(back[2].Jobnumber.text(), "1002");

    app::state().settings.edbdualwrite = true;
    jobs = array({job("2001")});
    ASSERT_TRUE(datafiles::saveradazudiv(jobs));
    // With dual writing on, the file holds one record for the one job, with nothing stored for
    // slot 0. The mirror's two earlier rows are replaced by the same save.
    EXPECT_EQ(platform::filesize("C:\\ZORVA97\\DATA\\JOBMAS.TXT"), Jobrecord::size);
    EXPECT_EQ(rows("SELECT * FROM Jobs").size(), 1u);
}

// MirrorOnEach compares this name with "postgresql" only; the other value leaves the embedded
// database in use.
INSTANTIATE_TEST_SUITE_P(Databases, JobsTable, ::testing::Values("sqlite", "postgresql"));

// The server's own failures: a trigger refusing a row, a server that is gone.
class JobsOnServer : public MirrorTest {
protected:
    // The base setup comes first because pointat writes into the misc folder it makes. Setting pg
    // as well keeps rows() on the same database as the mirror.
    void SetUp() override {
        MirrorTest::SetUp();
        pg = testsupport::newpostgresdatabase();
        pointat(pg);
    }
    void refusethirdrow() {
        testsupport::runsql(pg,
                            "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                            "IF NEW.line = 3 THEN RAISE EXCEPTION 'row three refused'; END IF; "
                            "RETURN NEW; END $$ LANGUAGE plpgsql");
        testsupport::runsql(pg, "CREATE TRIGGER refusing BEFORE INSERT ON Jobs FOR EACH ROW EXECUTE FUNCTION refuse()");
    }
};

// Answering No undoes the whole save, including the removal of the old rows and the inserts of A
// and B made before C was refused.
TEST_F(JobsOnServer, NoAtARefusedRowKeepsTheOldRowsAndFailsTheSave) {
    std::vector<Jobrecord> old{Jobrecord{}, job("OLD1"), job("OLD2")};
    ASSERT_TRUE(datafiles::saveradazudiv(old));
    refusethirdrow();
    ui.expectmsgboxtitled("EDB Job File Error", platform::vbNo);
    std::vector<Jobrecord> jobs{Jobrecord{}, job("A"), job("B"), job("C"), job("D")};
    EXPECT_FALSE(datafiles::saveradazudiv(jobs));
    ui.verify();
    const auto& box = ui.shown().back();
    EXPECT_NE(box.text.find("row three refused"), std::string::npos);
    // The tail is 49 characters long, line end and final blank included. The server's own message
    // stands before it.
    EXPECT_EQ(box.text.substr(box.text.size() - 49), "\r\nError during EDBfputahjoblst. Continue anyway? ");
    // No is the default button, so pressing Enter keeps the old rows.
    EXPECT_EQ(box.style, platform::vbYesNo + platform::vbDefaultButton2);
    const auto stored = rows("SELECT * FROM Jobs ORDER BY line");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(value(stored[0], "Jobnumber"), "OLD1");
}

// Answering Yes drops only the refused row, but the save still returns false, so a caller learns
// that it was not complete.
TEST_F(JobsOnServer, YesAtARefusedRowStoresTheOthers) {
    refusethirdrow();
    ui.expectmsgboxtitled("EDB Job File Error", platform::vbYes);
    std::vector<Jobrecord> jobs{Jobrecord{}, job("A"), job("B"), job("C"), job("D")};
    EXPECT_FALSE(exchange::EDBfputahjoblst(jobs));
    const auto stored = rows("SELECT * FROM Jobs ORDER BY line");
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(value(stored[2], "Jobnumber"), "D");
}

// A server's connection is kept for the next call; one the server has
// let go meanwhile is replaced without a word.
TEST_F(JobsOnServer, AConnectionTheServerLetGoIsReplacedQuietly) {
    ASSERT_TRUE(exchange::EDBfputahjoblst({Jobrecord{}, job("A")}));
    // Lists the other sessions in this test database. The query's own session is excluded, so what
    // remains is the connection the mirror holds.
    const auto others = [&] {
        return rows("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid()");
    };
    ASSERT_EQ(others().size(), 1u);  // the kept one
    // The 5000 is a wait in milliseconds for the session to end, so that the next save does not
    // meet a connection that is still closing.
    testsupport::runsql(pg, "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                            "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    ASSERT_TRUE(exchange::EDBfputahjoblst({Jobrecord{}, job("B"), job("C")}));
    std::vector<Jobrecord> back;
    ASSERT_TRUE(exchange::EDBfgetahjoblst(back));
    ASSERT_EQ(app::ubound(back), 2);
    EXPECT_EQ(back[2].Jobnumber.text(), "C");
    EXPECT_TRUE(ui.shown().empty());
}

// Even with Yes as the answer, the failed read returns false and leaves the array as passed. Were
// that array saved, KEEP would replace rows nobody had seen.
TEST_F(JobsOnServer, AServerThatIsGoneReadsNothingAndIsNeverWrittenBack) {
    // PostgreSQL's client takes a server name starting with a slash as a socket folder, so a path
    // that does not exist fails without touching the network.
    pointat("DRIVER={PostgreSQL Unicode};Servername=" + root.host("nosuchserver") +
            ";Port=5432;Database=none;Username=postgres;");
    ui.expectmsgboxtitled("File Conversion Error", platform::vbYes);
    std::vector<Jobrecord> jobs{Jobrecord{}, job("KEEP")};
    const auto before = jobs;
    EXPECT_FALSE(datafiles::readradazudiv(jobs));
    EXPECT_EQ(jobs, before);
    ui.verify();
    EXPECT_EQ(ui.shown().back().text.substr(ui.shown().back().text.size() - 49),
              "\r\nError during EDBfgetahjoblst. Continue anyway? ");
    // What could not be read is not saved over.
    EXPECT_FALSE(datafiles::saveradazudiv(jobs));
}

}  // namespace
