// The "Library" button: the choice is asked again until it is 0 to 3, and
// 0 (a word, Cancel) or 3 close it without a save; 1 and 2 make the library
// folder, save the bar list and run the export or import, the button
// enabled again however they end; the grid's active cell comes back after
// an export; an import's lines join the grid with the last one active.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/startup/files.h"
#include "app/startup/filesearch.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/releasedrawing.h"
#include "cad/entities/entityproperties.h"
#include "cad/preferences/cadsettings.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

const std::string choiceprompt =
    "\r\nLibrary drawing: Import or Export\r\n\r\n\r\n1) EXPORT this drawing, saving it to the Library\r\n\r\n"
    "2) IMPORT from the Library into this drawing\r\n\r\n3) Cancel\r\n\r\n\r\n"
    "Please enter your choice below (1-3)\r\n\r\n";
const char* const choicetitle = "DorozAZU Library: Export or Import";

class LibraryButton : public testsupport::ShownBarlist {
protected:
    void TearDown() override {
        app::setfilesearchhook({});
        cad::caddoc().reset();
        cad::cadapp().reset();
        ShownBarlist::TearDown();
    }
};

TEST_F(LibraryButton, AsksUntilAChoiceAndSavesOnlyForExportOrImport) {
    auto& s = LibraryButton::s();
    const std::vector<std::vector<std::string>> cases = {{"4", "-1", "12", ""}, {"word"}, {"3"}, {"2.6"}, {"99999999999", "0"}};
    for (const auto& answers : cases) {
        SCOPED_TRACE(answers.front());
        const int saves = s.barlistsaves;
        for (const std::string& answer : answers) ui.expectinputbox(choiceprompt, choicetitle, answer);
        s.cmdLibrary.userclick();
        ui.verify();
        EXPECT_EQ(s.barlistsaves, saves);
        EXPECT_FALSE(app::folderexists(cad::dwglibraryfolder()));
    }
}

TEST_F(LibraryButton, ExportThenImportThroughTheButton) {
    auto& s = LibraryButton::s();
    testsupport::ScriptedView view;
    testsupport::openreleasedrawing(view);
    cad::caddoc()->registeredapplications().Add(cad::xdataappname);
    view.ZoomWindow({-10, -10, 0}, {490, 340, 0});
    datafiles::Barline a = BarlineBuilder().qty(2).size("#5").taglen(96);
    a.callno = 1;
    load({datafiles::Barline{}, a, BarlineBuilder().qty(3).size("#4").taglen(48)});
    auto bar = cad::caddoc()->modelspace().AddLine({0, 0, 0}, {40, 0, 0});
    cad::linkentitytoline(bar, " 1", 0);
    s.zactivaterowcol(2, 12);

    // A cancelled title: the save came first, the failure is told, the cell is back.
    int saves = s.barlistsaves;
    ui.expectinputbox(choiceprompt, choicetitle, "1");
    ui.expectinputboxtitled("DorozAZU Library Export", "");
    ui.expectmsgbox("Library drawing NOT EXPORTED", "Library Drawing NOT EXPORTED", platform::vbOK);
    s.cmdLibrary.userclick();
    ui.verify();
    EXPECT_EQ(s.barlistsaves, saves + 1);
    EXPECT_TRUE(app::folderexists(cad::dwglibraryfolder()));
    EXPECT_TRUE(s.cmdLibrary.enabled());
    EXPECT_EQ(s.zgrid.activeRow(), 2);
    EXPECT_EQ(s.zgrid.activeCol(), 12);

    ui.expectinputbox(choiceprompt, choicetitle, "1");
    ui.expectinputboxtitled("DorozAZU Library Export", "piece one");
    ui.expectmsgboxtitled("Successful Library Export");
    s.cmdLibrary.userclick();
    ui.verify();
    EXPECT_TRUE(app::fileexists(cad::dwglibraryfolder() + "PIECE ONE.DXF"));

    app::setfilesearchhook([](const std::string&, const std::string&, const std::string&, const std::string&) {
        app::state().core.seekresult5 = "PIECE ONE.DXF";
        return cad::dwglibraryfolder();
    });
    saves = s.barlistsaves;
    // The item's call numbers 1 and 2 follow the release's and its drawn items.
    const int32_t offset = std::max<int32_t>(2, static_cast<int32_t>(app::state().cad.drawnitems.size()) - 1);
    ui.expectinputbox(choiceprompt, choicetitle, "2");
    ui.expectmsgbox("Browse for Library Drawing to Import?", platform::vbYes);
    ui.expectmsgbox("Import Library Drawing File PIECE ONE ?", platform::vbYes);
    view.click(200, 100);
    ui.expectmsgboxtitled("Successful Library Import");
    s.cmdLibrary.userclick();
    ui.verify();
    EXPECT_EQ(s.barlistsaves, saves + 1);
    ASSERT_EQ(s.barlist().size(), 5u);
    EXPECT_EQ(s.barlist()[3].callno, offset + 1);
    EXPECT_EQ(s.barlist()[4].callno, offset + 2);
    EXPECT_EQ(s.barlist()[4].line, 4);
    EXPECT_EQ(s.lineforgridrow(s.zgrid.activeRow()), 4);
    EXPECT_FALSE(s.txtWtrunningtotal.text().empty());
    EXPECT_TRUE(s.cmdLibrary.enabled());
}

TEST_F(LibraryButton, AFailureSoundsTheAlertAndLeavesTheButtonWorking) {
    auto& s = LibraryButton::s();
    // The library folder cannot be made: a file stands where its parent goes.
    root.writefile("C/BLOCKED", "a file");
    cad::cadsettings().caddrawingfolder = "C:\\BLOCKED\\DWGS\\";
    s.zactivaterowcol(2, 12);
    const int row = s.zgrid.activeRow(), col = s.zgrid.activeCol();
    const int saves = s.barlistsaves;
    ui.clearshown();
    ui.expectinputbox(choiceprompt, choicetitle, "1");
    ui.expectmsgboxtitled("DorozAZU Library");
    s.cmdLibrary.userclick();
    ui.verify();
    EXPECT_EQ(s.barlistsaves, saves);
    int alerts = 0;
    for (const auto& sound : ui.sounds()) alerts += sound.find("chord") != std::string::npos;
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(s.cmdLibrary.enabled());
    EXPECT_TRUE(s.visible());
    EXPECT_EQ(s.zgrid.activeRow(), row);
    EXPECT_EQ(s.zgrid.activeCol(), col);
}

}  // namespace
