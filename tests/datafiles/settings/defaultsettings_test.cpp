// The settings file of a fresh installation: one row for each of lines 1 to
// 618, every prompt within its 40 columns and every value within the 60
// after them; the file laid out byte for byte as saveparms writes it; read
// back, it needs no default written into it (so it is never rewritten) and
// interprets to the documented defaults, no value corrected by the
// interpretation; and it is laid down only where there is none, on the
// setup drive.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "app/state/state.h"
#include "datafiles/settings/defaultsettings.h"
#include "datafiles/settings/settings.h"
#include "datafiles/settings/settingslines.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::defaultsettingslines;
using datafiles::DefaultSettingsLine;
using datafiles::SettingsLine;
using datafiles::ValueKind;
using S = app::SettingsState;

// The tests check the defaults at three stages: the in-memory table, the bytes built from it, and
// the settings state after the file has been written and read. Expected prompts and values come
// largely from the table itself through row(), with a few literals to pin down exact positions and
// results. The file tests work in a temporary drive tree and must lay the file down before
// readparms, which fills the shared application state that the later checks look at.
const std::string parmspath = "C/ZORVA97/SYSTEM/PARMS.TXT";

const DefaultSettingsLine& row(int line) { return defaultsettingslines().at(static_cast<std::size_t>(line) - 1); }

TEST(DefaultSettingsLines, OneRowForEachLineWithinItsColumns) {
    const auto& table = defaultsettingslines();
    // Fatal, because the loop and the row() calls below only make sense on a full table.
    ASSERT_EQ(table.size(), 618u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const DefaultSettingsLine& r = table[i];
        // row() finds a line by its position alone, so a row out of order would hand every other
        // test the wrong prompt and value.
        EXPECT_EQ(r.line, static_cast<int>(i) + 1);
        const std::string prompt = r.prompt;
        const std::string value = r.value;
        EXPECT_FALSE(prompt.empty()) << "line " << r.line;
        EXPECT_LE(prompt.size(), 40u) << "line " << r.line << ": " << prompt;
        EXPECT_LE(value.size(), 60u) << "line " << r.line << ": " << value;
        EXPECT_NE(prompt.front(), ' ') << "line " << r.line;
        EXPECT_NE(prompt.back(), ' ') << "line " << r.line;
        // Printable ASCII only: one byte is then one column, and the size checks above really
        // measure width.
        for (char c : prompt + value) EXPECT_TRUE(c >= ' ' && c <= '~') << "line " << r.line;
    }
    EXPECT_STREQ(row(1).value, "C:");
    EXPECT_STREQ(row(2).value, "C:");
}

TEST(DefaultSettingsLines, EveryLineTheProgramReadsSaysWhatItSets) {
    for (const SettingsLine& r : datafiles::settingslinetable()) {
        EXPECT_STRNE(row(r.line).prompt, "Reserved") << "line " << r.line;
    }
    // Read outside the table: shorthands, sorting, allowances, the job
    // tracker's address and the totals-chart choice.
    for (int line : {38, 57, 65, 68, 129, 312, 444, 448, 481, 482, 483, 611}) {
        EXPECT_STRNE(row(line).prompt, "Reserved") << "line " << line;
    }
    EXPECT_STREQ(row(17).prompt, "Reserved");
    EXPECT_STREQ(row(17).value, "");
}

TEST(DefaultSettingsLines, FileHasEightHundredLinesOfHundredCharacters) {
    const std::string bytes = datafiles::defaultsettingsbytes();
    // 100 characters plus CR LF make 102 bytes a line, 81600 in all. The check is fatal because
    // the substr calls below count on that length.
    ASSERT_EQ(bytes.size(), 800u * 102u);
    for (int n = 1; n <= 800; ++n) {
        const std::string line = bytes.substr(static_cast<std::size_t>(n - 1) * 102, 102);
        ASSERT_EQ(line.substr(100), "\r\n") << "line " << n;
        if (n > 618) {
            EXPECT_EQ(line.substr(0, 100), std::string(100, ' ')) << "line " << n;
            continue;
        }
        std::string prompt = row(n).prompt;
        // resize pads with blanks but would also cut a longer prompt without a word; the 40 and 60
        // column limits are held by the first test.
        prompt.resize(40, ' ');
        std::string value = row(n).value;
        value.resize(60, ' ');
        EXPECT_EQ(line.substr(0, 40), prompt) << "line " << n;
        EXPECT_EQ(line.substr(40, 60), value) << "line " << n;
    }
    EXPECT_EQ(bytes.substr(68 * 102, 42), "Autosave minutes (-1 = off)" + std::string(13, ' ') + "5 ");
}

class DefaultSettingsFile : public testsupport::AppTest {
protected:
    // Returns a reference to the live state, so a call after readparms sees the values just read.
    static const S& v() { return app::state().settings; }

    testsupport::TempRoot root{"C"};
};

TEST_F(DefaultSettingsFile, WrittenIntoANewSetupFolderOnlyOnce) {
    // The folder must be absent at the start, so that the write is shown to create the path as
    // well as the file.
    ASSERT_FALSE(root.exists("C/ZORVA97"));
    EXPECT_TRUE(datafiles::writedefaultsettingsfile());
    EXPECT_EQ(root.readfile(parmspath), datafiles::defaultsettingsbytes());

    root.writefile(parmspath, "A site's own settings\r\n");
    EXPECT_FALSE(datafiles::writedefaultsettingsfile());
    EXPECT_EQ(root.readfile(parmspath), "A site's own settings\r\n");
}

TEST_F(DefaultSettingsFile, WrittenOnTheSetupDriveOfTheDriveFile) {
    // The fixture's own root has only drive C; this case needs an F as well.
    testsupport::TempRoot two{"CF"};
    two.writefile("C/ZORVA97/SYSTEM/PARMSDRV.TXT", "F:\r\n");
    EXPECT_TRUE(datafiles::writedefaultsettingsfile());
    EXPECT_EQ(two.readfile("F/ZORVA97/SYSTEM/PARMS.TXT"), datafiles::defaultsettingsbytes());
    EXPECT_FALSE(two.exists(parmspath));
}

TEST_F(DefaultSettingsFile, ReadsBackWithoutWritingAnythingBack) {
    ASSERT_TRUE(datafiles::writedefaultsettingsfile());
    datafiles::readparms();
    // A default written back would have saved the file, and the first save
    // lays down the backup.
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/PARMS.BAK"));
    EXPECT_EQ(root.readfile(parmspath), datafiles::defaultsettingsbytes());

    // Starts false, so only the interpretation itself can turn it true.
    bool defaultswritten = false;
    datafiles::interpretparms(defaultswritten);
    EXPECT_FALSE(defaultswritten);

    // Saved again, the lines give the same bytes.
    ASSERT_TRUE(datafiles::saveparms());
    EXPECT_EQ(root.readfile(parmspath), datafiles::defaultsettingsbytes());
}

TEST_F(DefaultSettingsFile, InterpretsToTheDocumentedDefaults) {
    ASSERT_TRUE(datafiles::writedefaultsettingsfile());
    datafiles::readparms();

    EXPECT_EQ(v().programdrive, "C:");
    EXPECT_EQ(v().datadrive, "C:");
    EXPECT_EQ(v().systemfolder, "C:\\ZORVA97\\SYSTEM\\");
    EXPECT_EQ(v().autosaveminutes, 5);
    EXPECT_EQ(v().bendlabelfontname, "Courier");
    EXPECT_EQ(v().bendlabelfontsize, 12.0);
    EXPECT_EQ(v().barlistfontname, "Courier");
    // Exact comparison is sound here: 9.75, like the 0.75 and 0.5 below, has an exact binary form.
    EXPECT_EQ(v().barlistfontsize, 9.75);
    // The table holds only ASCII, so this byte (one half in Latin-1) cannot stand in the file; it
    // has to come from the interpretation.
    EXPECT_EQ(v().fractionhalf, "\xBD");
    EXPECT_EQ(v().fractionquarter, "\xBC");
    EXPECT_EQ(v().fractionthreequarter, "\xBE");
    EXPECT_EQ(v().opt066, 80);
    EXPECT_EQ(v().jobscreenlines, 25);
    EXPECT_EQ(v().detlistspacing, 30);
    EXPECT_EQ(v().opt125, 22);
    EXPECT_EQ(v().opt170, 0.75);
    EXPECT_EQ(v().opt171, 0.75);
    EXPECT_EQ(v().opt174, 1);
    EXPECT_EQ(v().opt175, 1);
    EXPECT_EQ(v().opt403, 1);
    EXPECT_EQ(v().opt195, 3.0);
    EXPECT_EQ(v().opt196, 1.0);
    EXPECT_EQ(v().arcsplitlength, 352);
    // The text form is kept beside the number and must equal the table's value without the blanks
    // that fill the line to column 100.
    EXPECT_EQ(v().arcsplitlengthtext, row(343).value);
    EXPECT_EQ(v().qtycalcspacingfraction, 0.5);
    // Three equal bytes of 80 packed into one number, 5263440 or hex 505050: a grey, whichever end
    // red is stored at.
    EXPECT_EQ(v().activecellcolour, 80 + 256 * 80 + 65536 * 80);
    EXPECT_FALSE(app::state().core.readonlysession);
    // Switches that only "N" turns off are on; "Y" switches are off.
    EXPECT_TRUE(v().wholeinchrounding);
    EXPECT_TRUE(v().markstartswithsize);
    EXPECT_TRUE(v().printpreview);
    EXPECT_TRUE(v().opt407);
    EXPECT_TRUE(v().verticaldims);
    EXPECT_FALSE(v().multiuserradazudiv);
    EXPECT_FALSE(v().clearlocksrequested);
    EXPECT_FALSE(v().localcopymode);
    EXPECT_FALSE(v().zipmode);
    EXPECT_FALSE(v().edbinuse);
    EXPECT_FALSE(v().jtmusing);
    EXPECT_FALSE(v().browsedatadrive);
    EXPECT_FALSE(v().eraseduplicates);
}

// Reads the settings member a table row points to, if that member has type T. For another type
// get_if gives null and the result is empty, which never equals a filled optional, so a row whose
// kind and variable disagree in type fails the test.
template <class T>
std::optional<T> variable(const S& s, const datafiles::SettingsTarget& target) {
    if (auto member = std::get_if<T S::*>(&target)) return s.**member;
    return std::nullopt;
}

TEST_F(DefaultSettingsFile, NoNumberOrTextIsCorrectedByTheInterpretation) {
    ASSERT_TRUE(datafiles::writedefaultsettingsfile());
    datafiles::readparms();
    for (const SettingsLine& r : datafiles::settingslinetable()) {
        const bool plain = r.kind == ValueKind::Number || r.kind == ValueKind::Single ||
                           r.kind == ValueKind::Whole16 || r.kind == ValueKind::Whole32 ||
                           r.kind == ValueKind::StrictWhole32 || r.kind == ValueKind::Character ||
                           r.kind == ValueKind::Text || r.kind == ValueKind::TextUpper;
        // A row with a fixup may end up with something other than its plain conversion, so it
        // cannot be compared this way.
        if (!plain || r.fixup) continue;
        // Converts the table's value directly, without the file, to get an expectation independent
        // of what readparms stored.
        const auto converted = datafiles::convertsettingsvalue(r.kind, row(r.line).value);
        // A refused value (a blank strict number) would leave the variable
        // to the final pass.
        ASSERT_TRUE(converted) << "line " << r.line;
        // The converted value is a variant; visit calls the lambda with the type it holds, and
        // decay strips const and reference so that T can match the member's type.
        std::visit(
            [&](const auto& expected) {
                using T = std::decay_t<decltype(expected)>;
                EXPECT_EQ(variable<T>(v(), r.target), std::optional<T>(expected)) << "line " << r.line;
            },
            *converted);
    }
}

}  // namespace
