// The CAD preferences file of a fresh installation: rows in line order
// within their columns, the lines start-up reads holding values inside the
// ranges their interpretation keeps, the file laid out as the preferences
// writer lays it out (400 lines of 100 characters, CR LF), and written
// only where there is none.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cad/preferences/defaultcadprefs.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using cad::DefaultCadPrefLine;

std::map<int, DefaultCadPrefLine> rowsbyline() {
    std::map<int, DefaultCadPrefLine> rows;
    for (const DefaultCadPrefLine& r : cad::defaultcadpreflines()) rows.emplace(r.line, r);
    return rows;
}

TEST(DefaultCadPrefs, RowsInOrderWithinTheirColumns) {
    int previous = 0;
    for (const DefaultCadPrefLine& r : cad::defaultcadpreflines()) {
        EXPECT_GT(r.line, previous);
        EXPECT_LE(r.line, 139);
        previous = r.line;
        const std::string prompt = r.prompt;
        const std::string value = r.value;
        EXPECT_FALSE(prompt.empty()) << r.line;
        EXPECT_LE(prompt.size(), 40u) << r.line << ": " << prompt;
        EXPECT_LE(value.size(), 60u) << r.line;
        for (char c : prompt + value) EXPECT_TRUE(c >= ' ' && c <= '~') << r.line;
    }
}

TEST(DefaultCadPrefs, LinesReadAtStartUp) {
    const auto rows = rowsbyline();
    const std::map<int, std::string> expected = {
        {4, "C:\\ZORVA97\\DATA\\CADDWGS\\"}, {12, "N"}, {24, "Y"}, {36, "N"},
        {37, "5"},                            {82, "Y"}, {92, "N"}, {102, "Y"}, {104, "25"}, {139, "N"}};
    for (const auto& [line, value] : expected) {
        ASSERT_TRUE(rows.count(line)) << line;
        EXPECT_EQ(rows.at(line).value, value) << line;
    }
    // Lines that mean nothing to the program stay blank.
    for (int line : {1, 9, 18, 21, 23, 25, 33, 34, 35}) EXPECT_FALSE(rows.count(line)) << line;
}

TEST(DefaultCadPrefs, FileHasFourHundredLinesOfHundredCharacters) {
    const std::string bytes = cad::defaultcadprefsbytes();
    ASSERT_EQ(bytes.size(), 400u * 102u);
    const auto rows = rowsbyline();
    for (int n = 1; n <= 400; ++n) {
        const std::string line = bytes.substr(static_cast<std::size_t>(n - 1) * 102, 102);
        ASSERT_EQ(line.substr(100), "\r\n") << n;
        std::string want(100, ' ');
        if (rows.count(n)) {
            want.replace(0, std::string(rows.at(n).prompt).size(), rows.at(n).prompt);
            want.replace(40, std::string(rows.at(n).value).size(), rows.at(n).value);
        }
        EXPECT_EQ(line.substr(0, 100), want) << n;
    }
}

class DefaultCadPrefsFile : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"C"};
};

TEST_F(DefaultCadPrefsFile, WrittenOnlyWhereThereIsNone) {
    EXPECT_TRUE(cad::writedefaultcadprefs());
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/PARMSCAD.TXT"), cad::defaultcadprefsbytes());
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/PARMSCAD.que"), cad::defaultcadprefsbytes());

    root.writefile("C/ZORVA97/SYSTEM/PARMSCAD.TXT", "site preferences\r\n");
    EXPECT_FALSE(cad::writedefaultcadprefs());
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/PARMSCAD.TXT"), "site preferences\r\n");
}

}  // namespace
