// The settings lines in the mirror, on the embedded database and on a
// PostgreSQL server: prompts once for everyone, each user's values, read
// back in line order; and the settings file still written while no user
// name keys the mirror's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "exchange/mirrortest.h"
#include "exchange/sqlmirror.h"

namespace {

// Fills the 800 settings lines with known texts and follows their two halves, a 40-character
// prompt and the value after it, into the mirror and back. Prompts are stored once, values once
// for each user name, and a read puts each half back without disturbing the other. Texts are
// padded or cut to fixed widths here, because the comparisons count every blank. The last test
// goes through the settings routines, where the presence of a user name decides between file and
// mirror.
std::string pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

class SettingsTables : public testsupport::MirrorOnEach {
protected:
    // The lines are picked for their edges: 5 is plain, 7 has a 50-character value, 8 starts with
    // blanks, and 468 and 469 are the mirror's own switches.
    void SetUp() override {
        MirrorOnEach::SetUp();
        exchange::edbmirrorconnection();  // the embedded database's tables
        auto& lines = app::state().settings.parmslines;
        lines.assign(801, std::string(100, ' '));
        lines[1] = pad("DRIVE", 40) + "C:";
        lines[5] = pad("TWELVE CHARS", 40) + "VALUE";
        lines[7] = pad("LONG", 40) + std::string(45, 'x') + "yyyyy";
        lines[8] = pad("LEADING", 40) + "   Z";
        lines[468] = pad("MIRROR", 40) + "EDBUSING";
        lines[469] = pad("ONE TIME", 40) + "X";
    }
    void TearDown() override {
        // The override outlives a test's settings, so it is taken back here for the tests that
        // follow.
        exchange::overrideedbactive(false);
        MirrorOnEach::TearDown();
    }
    std::size_t count(const std::string& sql) { return rows(sql).size(); }
};

TEST_P(SettingsTables, PromptsAndValuesAreStoredLineByLine) {
    exchange::EDBputparmsprompts();
    exchange::EDBputparmsprompts();
    ASSERT_EQ(count("SELECT * FROM SetupPrompts"), 800u);
    EXPECT_EQ(value(rows("SELECT prompt FROM SetupPrompts WHERE line = 5")[0], "prompt"), pad("TWELVE CHARS", 40));

    // An empty user name stores nothing, so no rows exist that belong to nobody.
    exchange::EDBputparms("");
    EXPECT_EQ(count("SELECT * FROM UsersSetupPref"), 0u);
    exchange::EDBputparms("USER2");
    exchange::EDBputparms("USER1");
    exchange::EDBputparms("USER1");
    // Saving USER1 twice replaces that user's rows and leaves those of USER2 alone.
    ASSERT_EQ(count("SELECT * FROM UsersSetupPref WHERE name = 'USER1'"), 800u);
    EXPECT_EQ(count("SELECT * FROM UsersSetupPref WHERE name = 'USER2'"), 800u);
    const auto row = [&](int line) {
        return value(rows("SELECT parmsline FROM UsersSetupPref WHERE name = 'USER1' AND line = " +
                          std::to_string(line))[0],
                     "parmsline");
    };
    EXPECT_EQ(row(5), "VALUE");
    // Values are cut to 40 characters: of 45 x and 5 y, only the first 40 x are stored.
    EXPECT_EQ(row(7), std::string(40, 'x'));
    // The switch lines are stored blank although the array holds EDBUSING and X, so the mirror
    // never hands its own switches to a user.
    EXPECT_EQ(row(468), "");
    EXPECT_EQ(row(469), "");

    // The one-time creation clears every user's rows first.
    app::state().settings.edbonetimecreate = true;
    exchange::EDBputparms("USER1");
    // The 800 rows of USER2 are gone as well; only those just saved remain.
    EXPECT_EQ(count("SELECT * FROM UsersSetupPref"), 800u);
}

TEST_P(SettingsTables, ValuesAndPromptsComeBackInLineOrder) {
    exchange::EDBputparms("USER1");
    exchange::EDBputparmsprompts();
    auto& lines = app::state().settings.parmslines;
    // Dots make visible what a read leaves alone: the first 40 stay dots, the 60 after them are
    // overwritten.
    lines.assign(801, std::string(100, '.'));
    exchange::EDBgetparms("USER1");
    EXPECT_EQ(lines[5], std::string(40, '.') + pad("VALUE", 60));
    EXPECT_EQ(lines[7], std::string(40, '.') + pad(std::string(40, 'x'), 60));
    // The blanks before Z do not survive the round trip.
    EXPECT_EQ(lines[8], std::string(40, '.') + pad("Z", 60));
    EXPECT_EQ(lines[468], std::string(40, '.') + std::string(60, ' '));

    // A user of three rows: the lines after them keep what they held.
    {
        platform::Database db(connection());
        for (int n = 1; n <= 3; ++n)
            db.execute("INSERT INTO UsersSetupPref (name, line, parmsline) VALUES ('USER3', ?, 'V')",
                       {platform::DbParam::int32(n)});
        db.execute("DELETE FROM SetupPrompts WHERE line > 300");
    }
    lines.assign(801, std::string(100, '.'));
    exchange::EDBgetparms("USER3");
    EXPECT_EQ(lines[3], std::string(40, '.') + pad("V", 60));
    EXPECT_EQ(lines[4], std::string(100, '.'));

    std::vector<std::string> prompts(801);
    exchange::EDBgetparmsprompts(prompts);
    EXPECT_EQ(prompts[5], pad("TWELVE CHARS", 40));
    EXPECT_EQ(prompts[300], std::string(40, ' '));
    EXPECT_EQ(prompts[301], "");
}

TEST_P(SettingsTables, SettingsAreSavedToTheFileWhileNoUserKeysTheMirror) {
    root.makefolder("C/ZORVA97/SYSTEM");
    auto& s = app::state().settings;
    s.edbdualwrite = false;
    exchange::overrideedbactive(true, true);
    ASSERT_TRUE(datafiles::saveparms());
    const std::string file = root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT");
    // Without a user name the file is written even though dual writing is off; otherwise the
    // settings would be stored nowhere.
    EXPECT_NE(file.find(pad("TWELVE CHARS", 40) + pad("VALUE", 60) + "\r\n"), std::string::npos);
    EXPECT_EQ(count("SELECT * FROM UsersSetupPref"), 0u);

    // With a user name: the mirror only, and the next read takes the lines from it.
    exchange::mirrorrun().edbusername = "USER1";
    s.parmslines[5] = pad("TWELVE CHARS", 40) + "CHANGED";
    ASSERT_TRUE(datafiles::saveparms());
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT"), file);
    exchange::EDBputparmsprompts();
    // The question marks must all be replaced. CHANGED can come only from the mirror, since the
    // file still says VALUE.
    s.parmslines.assign(801, std::string(100, '?'));
    datafiles::readparms();
    EXPECT_EQ(s.parmslines[5], pad("TWELVE CHARS", 40) + pad("CHANGED", 60));
}

INSTANTIATE_TEST_SUITE_P(Databases, SettingsTables, ::testing::Values("sqlite", "postgresql"));

}  // namespace
