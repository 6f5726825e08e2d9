// Macro files: which file a job loads, entries always 100 columns (long
// lines cut, short ones padded, lines past the 900th ignored, LF-only
// files), loading never rewriting an existing file and creating only a
// missing DEFAULT (never in a read-only run), the count of entries written,
// the writer's name handling, and write-then-load round trips.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafiles/jobfiles/macrofiles.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;

// Relative to the temporary root, where the drive letter becomes the first folder: with the data
// drive set to "C:", a file the code knows under C:\ZORVA97 is found here under C/ZORVA97.
const char* const macros = "C/ZORVA97/DATA/MACROS/";

// An entry of the file layout: description, formula, id.
std::string entry(const std::string& description, const std::string& formula, const std::string& id) {
    // Offsets count from 0: description at 0, formula at 40, id at 80. Each replace overwrites as
    // many characters as it inserts, so the entry stays 100 long as long as the id has at most 20
    // characters.
    std::string e(100, ' ');
    e.replace(0, description.size(), description);
    e.replace(40, formula.size(), formula);
    e.replace(80, id.size(), id);
    return e;
}

class Macros : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
    }
    // The live table, not a copy, so a test can set up or clear what the next call sees. Entry n
    // is at index n and index 0 is unused, which is why 900 entries need 901 elements.
    std::vector<std::string>& table() { return state().datafiles.macroformulas; }
    std::string file(const std::string& name) { return root.readfile(std::string(macros) + name); }
    testsupport::TempRoot root;
};

TEST_F(Macros, AMissingDefaultIsCreatedBlank) {
    datafiles::loadmacrofile("");
    const std::string bytes = file("DEFAULT");
    // 900 lines of 100 columns plus CR LF: 900 x 102 = 91800. The last line has its line end too.
    EXPECT_EQ(bytes.size(), 91800u);
    EXPECT_EQ(bytes, platform::joinlines(std::vector<std::string>(900, std::string(100, ' '))));
    EXPECT_EQ(state().datafiles.macrofolder, "DEFAULT");
    ASSERT_EQ(table().size(), 901u);
    EXPECT_EQ(table()[900], std::string(100, ' '));
}

// With no file made, the table is still filled with blank entries and the folder name still
// becomes DEFAULT, so callers need no special case.
TEST_F(Macros, AReadOnlyRunWritesNothing) {
    state().core.readonlysession = true;
    datafiles::loadmacrofile("J1");
    EXPECT_FALSE(root.exists(std::string(macros) + "DEFAULT"));
    EXPECT_EQ(state().datafiles.macrofolder, "DEFAULT");
    ASSERT_EQ(table().size(), 901u);
    EXPECT_EQ(table()[1], std::string(100, ' '));
}

TEST_F(Macros, AJobWithoutItsOwnFileLoadsDefaultAndGetsNoFile) {
    root.writefile(std::string(macros) + "DEFAULT", entry("d", "A+B", "M1") + "\r\n");
    datafiles::loadmacrofile("J1");
    EXPECT_EQ(table()[1], entry("d", "A+B", "M1"));
    EXPECT_EQ(state().datafiles.macrofolder, "DEFAULT");
    EXPECT_FALSE(root.exists(std::string(macros) + "J1"));

    root.writefile(std::string(macros) + "J1", entry("j", "2*A", "X") + "\r\n");
    // Blanks around the name are dropped and it is upper-cased, so "  j1 " finds J1.
    datafiles::loadmacrofile("  j1 ");
    EXPECT_EQ(table()[1], entry("j", "2*A", "X"));
    EXPECT_EQ(state().datafiles.macrofolder, "J1");
}

TEST_F(Macros, LoadingKeepsEveryEntryAt100ColumnsAndNeverRewritesTheFile) {
    // 120 characters: the 20 x's lie past column 100 and must be cut.
    const std::string longline = entry("long", "A", "L") + std::string(20, 'x');
    std::string bytes = longline + "\n" + "short\n" + "\n" + entry("description only", "", "") + "\n";
    // Four lines are there already and 901 are added, 905 in all, so the last five are beyond the
    // table.
    for (int i = 5; i <= 905; ++i) bytes += entry("", "B", "") + "\n";
    root.writefile(std::string(macros) + "DEFAULT", bytes);
    datafiles::loadmacrofile("");
    // The loaded entries differ from the file in length and number, so a load that saved what it
    // had normalised would show here.
    EXPECT_EQ(file("DEFAULT"), bytes);
    for (int i = 1; i <= 900; ++i) ASSERT_EQ(table()[i].size(), 100u) << i;
    EXPECT_EQ(table()[1], entry("long", "A", "L"));
    EXPECT_EQ(table()[2], "short" + std::string(95, ' '));
    EXPECT_EQ(table()[3], std::string(100, ' '));
    EXPECT_EQ(table()[900], entry("", "B", ""));

    // Empty and truncated files.
    root.writefile(std::string(macros) + "DEFAULT", "");
    datafiles::loadmacrofile("");
    EXPECT_EQ(table()[1], std::string(100, ' '));
    EXPECT_EQ(file("DEFAULT"), "");
    root.writefile(std::string(macros) + "DEFAULT", "half a li");
    datafiles::loadmacrofile("");
    EXPECT_EQ(table()[1], "half a li" + std::string(91, ' '));
}

TEST_F(Macros, TheCountEndsAtTheLastFormula) {
    // 900 is also the answer when there is nothing to count from, both for an empty table and for
    // one without a formula.
    EXPECT_EQ(datafiles::macrolist(), 900);  // no table yet
    table().assign(901, std::string(100, ' '));
    EXPECT_EQ(datafiles::macrolist(), 900);  // no formula
    table()[5] = entry("d", "A", "");
    table()[6] = entry("description only", "", "ID");
    // Entry 6 has a description and an id but no formula, so the count stops at 5.
    EXPECT_EQ(datafiles::macrolist(), 5);
    table()[900] = entry("", "Z", "");
    EXPECT_EQ(datafiles::macrolist(), 900);
    // Five characters end well before the formula's offset of 40. Such an entry counts as having
    // no formula, and the search goes back to entry 5.
    table()[900] = "short";  // no formula columns at all
    table()[1] = entry("", "", "");
    EXPECT_EQ(datafiles::macrolist(), 5);
}

TEST_F(Macros, WritingThenLoadingGivesTheSameTable) {
    datafiles::loadmacrofile("");
    table()[1] = entry("first", "A+B", "M1");
    table()[7] = entry("seventh", "2*C", "");
    table()[8] = entry("dropped: no formula", "", "M8");
    // Only the last part of the path is used, trimmed and upper-cased: the file is J5 in the
    // MACROS folder, not in c:\somewhere.
    ASSERT_TRUE(datafiles::writemacrofile(" c:\\somewhere\\j5 "));
    const std::vector<std::string> lines = platform::splitlines(file("J5"));
    // Entry 7 holds the last formula, so 7 lines are written. Blank entries 2 to 6 are kept, since
    // an entry's number is its line's place in the file; entry 8 is lost.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[6], entry("seventh", "2*C", ""));

    const std::vector<std::string> written(table().begin(), table().begin() + 8);
    // Cleared so that the comparison below can only pass on entries that came from the file.
    table().clear();
    datafiles::loadmacrofile("J5");
    EXPECT_EQ(std::vector<std::string>(table().begin() + 1, table().begin() + 8),
              std::vector<std::string>(written.begin() + 1, written.end()));
    EXPECT_EQ(table()[8], std::string(100, ' '));
    EXPECT_EQ(state().datafiles.macrofolder, "J5");

    // A blank name and a path ending in a backslash both leave no file name, and the write is
    // refused.
    EXPECT_FALSE(datafiles::writemacrofile("  "));
    EXPECT_FALSE(datafiles::writemacrofile("C:\\FOLDER\\"));
}

TEST_F(Macros, TheFreshInstallationGetsAnEmptyDefault) {
    ASSERT_TRUE(datafiles::writedefaultmacrofile());
    EXPECT_EQ(file("DEFAULT").size(), 91800u);
    root.writefile(std::string(macros) + "DEFAULT", "mine");
    // False means that a DEFAULT was already there; its content is kept even though it is not a
    // full table.
    EXPECT_FALSE(datafiles::writedefaultmacrofile());
    EXPECT_EQ(file("DEFAULT"), "mine");
}

}  // namespace
