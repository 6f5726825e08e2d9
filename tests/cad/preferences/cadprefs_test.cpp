// The CAD preferences: PARMSCAD.TXT merged with its template, each line
// turned into its CAD setting, the drawing folders, entity-type codes and
// status messages, and the change of one preference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/preferences/cadprefs.h"
#include "cad/preferences/cadsettings.h"
#include "cad/preferences/cadsetup.h"
#include "cad/connection/releasedrawing.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

constexpr const char* prefsfile = "C/ZORVA97/SYSTEM/PARMSCAD.TXT";
constexpr const char* templatefile = "C/ZORVA97/SYSTEM/PARMSCAD.que";

std::string line(const std::string& prompt, const std::string& value) {
    std::string text = prompt;
    text.resize(40, ' ');
    return text + value;
}

std::string padded(std::string text) {
    text.resize(100, ' ');
    return text;
}

class CadPrefs : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"CDF"};

    // A preferences file holding the given values (line, value), CR LF.
    void writeprefs(const std::vector<std::pair<int, std::string>>& values) {
        std::vector<std::string> lines(141);
        for (const auto& [n, value] : values) lines[static_cast<std::size_t>(n)] = line("", value);
        std::string bytes;
        for (std::size_t n = 1; n < lines.size(); ++n) bytes += lines[n] + "\r\n";
        root.writefile(prefsfile, bytes);
    }
    std::string fileline(int n) {
        const std::string bytes = root.readfile(prefsfile);
        return bytes.substr(static_cast<std::size_t>(n - 1) * 102, 100);
    }
};

TEST_F(CadPrefs, TemplateMergedIntoTheFileAndWrittenBack) {
    // Line 2 is blank before the last used line: it stays blank.
    root.writefile(prefsfile, line("old one", "Y") + "\r\n\r\n" + line("old three", "7") + "\r\n");
    std::string templ;
    for (int n = 1; n <= 200; ++n) templ += line("prompt " + std::to_string(n), "T" + std::to_string(n)) + "\r\n";
    // A template line longer than 100 characters is cut when copied whole.
    templ.replace(templ.find(line("prompt 150", "T150")), line("prompt 150", "T150").size(),
                  line("prompt 150", std::string(70, 'L')));
    root.writefile(templatefile, templ);

    cad::loadcadprefs();

    const auto& lines = app::state().cad.parmscadlines;
    ASSERT_EQ(lines.size(), 401u);
    EXPECT_EQ(lines[1], padded(line("prompt 1", "Y")));
    EXPECT_EQ(lines[2], padded(line("prompt 2", "")));
    EXPECT_EQ(lines[3], padded(line("prompt 3", "7")));
    EXPECT_EQ(lines[4], padded(line("prompt 4", "T4")));
    EXPECT_EQ(lines[150], line("prompt 150", std::string(60, 'L')));
    EXPECT_EQ(lines[200], padded(line("prompt 200", "T200")));
    EXPECT_EQ(lines[201], std::string(100, ' '));
    EXPECT_EQ(lines[400], std::string(100, ' '));
    const std::string bytes = root.readfile(prefsfile);
    ASSERT_EQ(bytes.size(), 40800u);
    EXPECT_EQ(bytes.substr(0, 102), padded(line("prompt 1", "Y")) + "\r\n");
    EXPECT_EQ(fileline(201), std::string(100, ' '));
    // The template itself is never changed.
    EXPECT_EQ(root.readfile(templatefile), templ);
}

TEST_F(CadPrefs, NoFileAndNoTemplateWritesNothingAndGivesDefaults) {
    cad::loadcadprefs();
    EXPECT_EQ(root.readfile(prefsfile), "");
    const auto& s = app::state().cad;
    const auto& c = cad::cadsettings();
    EXPECT_EQ(c.caddrawingfolder, "C:\\ZORVA97\\DATA\\CADDWGS\\");
    EXPECT_TRUE(s.intellicad);
    EXPECT_EQ(s.mainpagesize, 25);
    EXPECT_EQ(s.popuppagesize, 5);
    EXPECT_FLOAT_EQ(s.cadopt029, 12.0f);
    EXPECT_FLOAT_EQ(c.cadopt003, 2.0f);
    EXPECT_FLOAT_EQ(c.cadopt039, 1.0f);
    EXPECT_EQ(c.cadopt040, 999999);
    EXPECT_TRUE(c.cadopt130);
    EXPECT_FALSE(c.cadopt097);
    EXPECT_EQ(c.cadopt119, "");
    // The drawing folder is made.
    EXPECT_TRUE(std::filesystem::is_directory(root.host("C/ZORVA97/DATA/CADDWGS")));
}

TEST_F(CadPrefs, LinesLFOnlyOverlongOrTooManyAreReadByTheColumnRule) {
    std::string bytes = line("", "x") + "\n" + line("", "Y") + "\n" + line("", "FIRST") + std::string(100, 'x') + "\n";
    for (int n = 4; n <= 405; ++n) bytes += line("", "N") + "\n";
    root.writefile(prefsfile, bytes);
    root.writefile(templatefile, line("p1", "") + "\r\n");
    ui.expectmsgboxtitled("Damaged File");
    cad::loadcadprefs();
    const auto& lines = app::state().cad.parmscadlines;
    EXPECT_EQ(lines[3], padded(line("", "FIRST") + std::string(55, 'x')).substr(0, 100));
    EXPECT_TRUE(cad::cadsettings().cadopt002);
    // What a save cut or dropped was kept in a copy first.
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/PARMSCAD.TXT.damaged"), bytes);
    EXPECT_EQ(root.readfile(prefsfile).size(), 40800u);
}

struct Case {
    int line;
    std::string value;
    std::function<void()> check;
};

TEST_F(CadPrefs, EveryFormAndRangeOfTheLines) {
    const auto& s = app::state().cad;
    const auto& c = cad::cadsettings();
    const std::vector<Case> cases = {
        {4, "d:\\dwgs\\", [&] { EXPECT_EQ(c.caddrawingfolder, "D:\\DWGS\\"); }},
        {4, "DWGS", [&] { EXPECT_EQ(c.caddrawingfolder, "C:\\ZORVA97\\DATA\\CADDWGS\\"); }},
        {24, "", [&] { EXPECT_TRUE(s.intellicad); }},
        {24, " y ", [&] { EXPECT_FALSE(s.intellicad); }},
        {24, "YES", [&] { EXPECT_TRUE(s.intellicad); }},
        {2, "YES", [&] { EXPECT_FALSE(c.cadopt002); }},
        {2, "y", [&] { EXPECT_TRUE(c.cadopt002); }},
        {130, "NO", [&] { EXPECT_TRUE(c.cadopt130); }},
        {130, " n", [&] { EXPECT_FALSE(c.cadopt130); }},
        {37, "1", [&] { EXPECT_EQ(s.popuppagesize, 5); }},
        {37, "11", [&] { EXPECT_EQ(s.popuppagesize, 5); }},
        {37, "10", [&] { EXPECT_EQ(s.popuppagesize, 10); }},
        {104, "24", [&] { EXPECT_EQ(s.mainpagesize, 25); }},
        {104, "51", [&] { EXPECT_EQ(s.mainpagesize, 25); }},
        {104, "30", [&] { EXPECT_EQ(s.mainpagesize, 30); }},
        {3, "0", [&] { EXPECT_FLOAT_EQ(c.cadopt003, 2.0f); }},
        {3, "10.5", [&] { EXPECT_FLOAT_EQ(c.cadopt003, 2.0f); }},
        {3, "10", [&] { EXPECT_FLOAT_EQ(c.cadopt003, 10.0f); }},
        {48, "1.5", [&] { EXPECT_EQ(c.cadopt048, 1.0); }},
        {49, "0.5", [&] { EXPECT_EQ(c.cadopt049, 1.0); }},
        {49, "", [&] { EXPECT_EQ(c.cadopt049, 1.0); }},
        {49, "2", [&] { EXPECT_EQ(c.cadopt049, 2.0); }},
        {52, " n ", [&] { EXPECT_FALSE(c.cadopt052); }},
        {52, "", [&] { EXPECT_TRUE(c.cadopt052); }},
        {72, "-1", [&] { EXPECT_EQ(c.cadopt072, 0.5); }},
        {102, "Y-0.5", [&] {
             EXPECT_TRUE(s.screenwiden);
             EXPECT_EQ(s.screenwidenmargin, -0.5);
         }},
        {102, "Y0.5", [&] {
             EXPECT_TRUE(s.screenwiden);
             EXPECT_EQ(s.screenwidenmargin, 0.0);
         }},
        {111, "0,0,255", [&] { EXPECT_EQ(c.cadopt111, 16711680); }},
        {111, "red", [&] { EXPECT_EQ(c.cadopt111, 255 + 256 * 0 + 65536 * 35); }},
        {111, "PINK", [&] { EXPECT_EQ(c.cadopt111, 0); }},
        {131, "-5,300,10", [&] { EXPECT_EQ(c.cadopt131, 0 + 256 * 255 + 65536 * 10); }},
        {135, "10%", [&] { EXPECT_EQ(c.cadopt135, 10.0); }},
        {14, "99999999999", [&] { EXPECT_EQ(c.cadopt014, 1); }},
        {13, "40000", [&] { EXPECT_EQ(c.cadopt013, 0); }},
        {13, "2.5", [&] { EXPECT_EQ(c.cadopt013, 2); }},
        {16, "1 2 3", [&] { EXPECT_EQ(c.cadopt016, 123); }},
        {6, "188", [&] { EXPECT_EQ(c.cadopt006, "\xBC"); }},
        {6, "300", [&] { EXPECT_EQ(c.cadopt006, std::string(1, '\0')); }},
        {19, "  Romans ", [&] { EXPECT_EQ(c.cadtextstyle, "Romans"); }},
        {126, "ask", [&] { EXPECT_EQ(c.cadopt126, "A"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("line " + std::to_string(k.line) + " \"" + k.value + "\"");
        writeprefs({{k.line, k.value}});
        cad::loadcadprefs();
        k.check();
    }
    // Line 117 off forces line 119 to "N".
    writeprefs({{117, "N"}, {119, "X"}});
    cad::loadcadprefs();
    EXPECT_EQ(c.cadopt119, "N");
    writeprefs({{119, "xyz"}});
    cad::loadcadprefs();
    EXPECT_EQ(c.cadopt119, "X");
    // The folder of line 4 is made.
    EXPECT_TRUE(std::filesystem::is_directory(root.host("D/DWGS")));
}

TEST_F(CadPrefs, WidthFactorSetInTheRunOutlastsLine39) {
    writeprefs({{39, "0.8"}});
    cad::loadcadprefs();
    auto& c = cad::cadsettings();
    EXPECT_FLOAT_EQ(c.cadopt039, 0.8f);
    c.cadopt039 = 1.5f;
    cad::loadcadprefs();
    EXPECT_FLOAT_EQ(c.cadopt039, 1.5f);
    c.cadopt039 = 3.5f;
    cad::loadcadprefs();
    EXPECT_FLOAT_EQ(c.cadopt039, 1.0f);
}

TEST_F(CadPrefs, DataDriveChosenAtStartUpMovesTheDrawingFolderTellingOnce) {
    app::state().settings.archivedrive = "F:";
    writeprefs({{4, "C:\\ZORVA97\\DATA\\CADDWGS\\"}});
    ui.expectmsgbox(
        "For the duration of this DorozAZU session,\r\n\r\nthe Cad Drawing path\r\n\r\n"
        "is temporarily changed to F:\\ZORVA97\\DATA\\CADDWGS\\",
        "CAD DRAWING PATH DRIVE CHANGED TO F:", platform::vbOK);
    cad::loadcadprefs();
    EXPECT_EQ(cad::cadsettings().caddrawingfolder, "F:\\ZORVA97\\DATA\\CADDWGS\\");
    EXPECT_TRUE(std::filesystem::is_directory(root.host("F/ZORVA97/DATA/CADDWGS")));
    cad::loadcadprefs();
    EXPECT_EQ(cad::cadsettings().caddrawingfolder, "F:\\ZORVA97\\DATA\\CADDWGS\\");
    // The file keeps the user's folder.
    EXPECT_EQ(root.readfile(prefsfile).find("F:"), std::string::npos);
}

TEST_F(CadPrefs, EntityCodesFollowTheCadProgramAtEveryLoad) {
    writeprefs({{24, "Y"}});
    cad::loadcadprefs();
    const auto& c = cad::cadsettings();
    EXPECT_EQ(c.entcodecircle, 8);
    EXPECT_EQ(c.selectallmode, 5);
    EXPECT_EQ(c.entcodexref, 42);
    cad::changecadpref(24, "N");
    EXPECT_EQ(c.entcodecircle, 7);
    EXPECT_EQ(c.selectallmode, 11);
    EXPECT_EQ(c.entcodexref, 16);
    EXPECT_EQ(c.extendthisentity, 1);
    EXPECT_EQ(c.extendnone, 0);
}

TEST_F(CadPrefs, DrawingFoldersForNamesAndTheLibrary) {
    writeprefs({{36, "Y"}});
    cad::loadcadprefs();
    EXPECT_EQ(cad::dwgfolderforname("1234-05.dwg"), "C:\\ZORVA97\\DATA\\CADDWGS\\1234\\");
    EXPECT_TRUE(std::filesystem::is_directory(root.host("C/ZORVA97/DATA/CADDWGS/1234")));
    EXPECT_EQ(cad::dwgfolderforname(" 1234 "), "C:\\ZORVA97\\DATA\\CADDWGS\\");
    EXPECT_EQ(cad::dwglibraryfolder(), "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\");
    EXPECT_FALSE(std::filesystem::exists(root.host("C/ZORVA97/DATA/CADDWGS/DWGLIBRARY")));
    cad::changecadpref(36, "N");
    EXPECT_EQ(cad::dwgfolderforname("777-05.dwg"), "C:\\ZORVA97\\DATA\\CADDWGS\\");
    EXPECT_FALSE(std::filesystem::exists(root.host("C/ZORVA97/DATA/CADDWGS/777")));
}

TEST_F(CadPrefs, StatusMessagesOnlyWhileLine2IsOn) {
    writeprefs({});
    cad::loadcadprefs();
    cad::cadstatusmessage("Bend Schedule");
    EXPECT_TRUE(ui.sounds().empty());
    EXPECT_TRUE(ui.modalforms().empty());
    EXPECT_EQ(ui.shown().size(), 0u);
    cad::changecadpref(2, "Y");
    cad::cadstatusmessage("Bend Schedule");
    EXPECT_FALSE(ui.shown().empty());
}

TEST_F(CadPrefs, ChangingAPreferenceReplacesTheWholeValue) {
    writeprefs({{12, "NO"}});
    cad::loadcadprefs();
    EXPECT_FALSE(app::state().cad.reqcolumn);
    EXPECT_TRUE(cad::changecadpref(12, "Y"));
    EXPECT_EQ(fileline(12), padded(line("", "Y")));
    EXPECT_TRUE(app::state().cad.reqcolumn);
    EXPECT_EQ(root.readfile(prefsfile).size(), 40800u);
}

}  // namespace
