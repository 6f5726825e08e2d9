// The materials screen: the page grid over the 1500-line material table,
// its keys, the cell checks, inserting and deleting lines, the save check
// (MATERIAL.TXT written only when the table changed, and never reported
// saved when it was not), and the column lock of the marker file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/units/materials.h"
#include "app/state/state.h"
#include "jobs/tables/frmmaterial.h"
#include "platform/files/paths.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using jobs::frmMaterial;

const std::string crlf = "\r\n";
const std::string materialfile = "C/ZORVA97/DATA/MATERIAL/MATERIAL.TXT";

class MaterialScreen : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        root.writefile("C/windows/media/tada.wav", "RIFF");
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    frmMaterial& open() {
        screen = std::make_unique<frmMaterial>();
        screen->Show();
        return *screen;
    }
    app::Materialrecord& line(int n) { return app::state().core.materialtable[static_cast<std::size_t>(n)]; }
    std::string cell(int row, int col) { return screen->zgrid.GetText(col, row); }
    // The user types into the cell of a table line and presses Enter.
    void type(int n, int col, const std::string& text) {
        screen->zactivateindex(n, col);
        screen->zgrid.usertype(text + "\r");
    }
    int sounds(const std::string& file) {
        int n = 0;
        for (const auto& s : ui.sounds())
            if (s.find(file) != std::string::npos) ++n;
        return n;
    }
    std::string fileimage() { return root.readfile(materialfile); }
    // The marker file, in the misc folder as the installation spells it.
    void writemarker(const std::string& text) {
        std::ofstream(platform::hostpath(jobs::materiallockfile), std::ios::binary) << text;
    }

    testsupport::TempRoot root{"CDF"};
    std::unique_ptr<frmMaterial> screen;
};

TEST_F(MaterialScreen, OpensOnPageOneAndClosesWithoutWritingWhenNothingChanged) {
    frmMaterial& s = open();
    // (Opening completes the accessory line's long name, silently.)
    const std::string before = fileimage();
    const int32_t count = app::state().core.materialcount;
    EXPECT_EQ(s.Label3.caption(), "Above are Lines 1 through  25   (Total Material Lines =" + std::to_string(count) +
                                      ", Maximum is 1500)");
    EXPECT_FALSE(s.zgrid.colshown(0));
    EXPECT_FALSE(s.zgrid.colshown(11));
    EXPECT_FALSE(s.zgrid.colshown(20));
    EXPECT_TRUE(s.zgrid.colshown(19));
    EXPECT_EQ(s.zgrid.colsFrozen(), 4);
    EXPECT_EQ(s.zgrid.headertext(6, 0), "LBS Per Unit");
    EXPECT_FALSE(s.txtPassword.visible());
    EXPECT_EQ(s.zgrid.activeRow(), 1);
    EXPECT_EQ(s.zgrid.activeCol(), 1);
    EXPECT_EQ(s.FieldPrompt.text().substr(0, 7), "R/M/A/L");
    // A never-used line (page 2 holds only empty lines).
    s.showpageformaterial(1401);
    EXPECT_EQ(cell(1, 8), "0");
    EXPECT_EQ(cell(1, 10), "0");
    EXPECT_EQ(cell(1, 6), "0.0000");
    EXPECT_EQ(cell(1, 3), "");
    EXPECT_EQ(cell(1, 16), "");
    s.Unload();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(fileimage(), before);
}

TEST_F(MaterialScreen, CellTextsFollowTheDisplayAndParseRules) {
    const struct {
        int code;
        const char* typed;
        const char* shown;
    } cases[] = {
        {6, "abc", "0"},        {8, "12.34567", "12.3457"}, {9, "-1.5", "-1.5"},   {17, "5.5", "6"},
        {17, "4.5", "4"},       {16, "40000", ""},         {16, "-5", ""},        {18, "32000", "32000"},
        {3, "g60", "G60"},      {4, "a very long name!", "A VERY LONG"},           {12, "k", "K"},
        {15, "x", "X"},         {19, "qb item", "QB ITEM"},
    };
    for (const auto& c : cases) {
        app::Materialrecord m;
        jobs::storematerialfield(m, c.typed, c.code);
        EXPECT_EQ(jobs::materialfieldtext(m, c.code), c.shown) << c.code << " " << c.typed;
    }
    app::Materialrecord m;
    jobs::storematerialfield(m, "12.34567", 8);
    EXPECT_EQ(m.price1, 123457);
    jobs::storematerialfield(m, "-5", 16);
    EXPECT_EQ(m.sqftper, -5);
    EXPECT_EQ(jobs::materialfieldtext(m, 20), "");
}

TEST_F(MaterialScreen, KeysPageThroughTheTable) {
    frmMaterial& s = open();
    auto key = [&](int k) { s.zgrid.userkey(k); };
    auto at = [&] { return s.currenttopline + s.zgrid.activeRow() - 1; };
    // Home twice from page 3.
    s.zactivateindex(60, 5);
    key(platform::vbKeyHome);
    key(platform::vbKeyHome);
    EXPECT_EQ(s.currenttopline, 1);
    EXPECT_EQ(at(), 1);
    EXPECT_EQ(s.zgrid.activeCol(), 1);
    // End twice.
    key(platform::vbKeyEnd);
    key(platform::vbKeyEnd);
    EXPECT_EQ(s.currenttopline, 1476);
    EXPECT_EQ(at(), 1500);
    EXPECT_EQ(s.Label3.caption().substr(0, 34), "Above are Lines 1476 through  1500");
    // Down on line 1500 stays; "+" on row 25 of the last page stays.
    key(platform::vbKeyDown);
    EXPECT_EQ(at(), 1500);
    s.zgrid.usertype("+");
    EXPECT_EQ(at(), 1500);
    // PageDown on the last page does nothing.
    key(platform::vbKeyPageDown);
    EXPECT_EQ(s.currenttopline, 1476);
    // Down on row 25 shows the next page, row 1, same column, no sideways scroll.
    s.zactivateindex(25, 15);
    s.zgrid.setLeftCol(9);
    key(platform::vbKeyDown);
    EXPECT_EQ(s.currenttopline, 26);
    EXPECT_EQ(s.zgrid.activeRow(), 1);
    EXPECT_EQ(s.zgrid.activeCol(), 15);
    EXPECT_EQ(s.zgrid.leftCol(), 9);
    // Up on row 1 goes back.
    key(platform::vbKeyUp);
    EXPECT_EQ(at(), 25);
    // PageUp on page 1 goes to line 1, column 1.
    s.zactivateindex(7, 4);
    key(platform::vbKeyPageUp);
    EXPECT_EQ(at(), 1);
    EXPECT_EQ(s.zgrid.activeCol(), 1);
    // A click on a heading: page 2 shows page 1; on page 1 the cursor stays.
    s.zactivateindex(30, 3);
    s.zgrid_Click(3, 0);
    EXPECT_EQ(s.currenttopline, 1);
    EXPECT_EQ(at(), 1);
    s.zactivateindex(4, 3);
    s.zgrid_Click(3, 0);
    EXPECT_EQ(at(), 4);
    EXPECT_EQ(s.zgrid.activeCol(), 3);
}

TEST_F(MaterialScreen, CellChecksWarnAndRefuse) {
    open();
    // An invalid category.
    ui.expectmsgbox("Warning: Please re-enter this Category." + crlf + crlf +
                        "The only valid entries for this field are: R or M or A or L" + crlf,
                    "Material File", platform::vbOK);
    type(60, 1, "x");
    EXPECT_TRUE(line(60).category.isblank());
    // R past line 98 warns and stands; on line 98 it is silent.
    type(98, 1, "r");
    EXPECT_EQ(line(98).category.text(), "R");
    ui.expectmsgboxtitled("Material File Warning");
    type(99, 1, "r");
    EXPECT_EQ(line(99).category.text(), "R");
    // Qty/Tag on a labor line is reset.
    type(100, 1, "L");
    ui.expectmsgbox("Warning: Qty/Bundle will be reset to zero!" + crlf + crlf +
                        "Only REBAR or Mesh or Accessories items allow you to set the Tag quantity per bundle" + crlf,
                    "Material File", platform::vbOK);
    type(100, 18, "10");
    EXPECT_EQ(line(100).tagqtyperbundle, 0);
    type(1, 18, "10");
    EXPECT_EQ(line(1).tagqtyperbundle, 10);
    // A key code another line has.
    line(3).keycode = "K5";
    ui.expectmsgbox("Keycode is duplicated on line # 3", " k5", platform::vbOK);
    type(7, 12, " k5");
    EXPECT_TRUE(line(7).keycode.isblank());
    type(3, 12, "k5");
    EXPECT_EQ(line(3).keycode.text(), "K5");
    // The last line takes nothing.
    ui.expectmsgbox("Warning: Last line of Material File must be left empty!" + crlf + "Please erase this line!",
                    "Material File", platform::vbOK);
    type(1500, 3, "ZZ");
    EXPECT_TRUE(line(1500).mat6.isblank());
}

TEST_F(MaterialScreen, InsertAndDeleteMoveWholeLines) {
    frmMaterial& s = open();
    const app::Materialrecord fifth = line(5);
    line(1499).mat6 = "LAST";
    // The line pushed off the end holds something: refused.
    s.zactivateindex(5, 1);
    ui.expectmsgbox("Materials File Full", platform::vbOK);
    s.zgrid.userkey(platform::vbKeyInsert);
    EXPECT_EQ(line(5), fifth);
    line(1499).clear();
    s.zgrid.userkey(platform::vbKeyInsert);
    EXPECT_TRUE(line(5).mat6.isblank());
    EXPECT_EQ(line(6), fifth);
    EXPECT_EQ(ui.beeps(), 1);
    // Delete line 30: line 31 moves up into it.
    const app::Materialrecord next = line(31);
    s.zactivateindex(30, 1);
    const std::string title = "Delete Line 30    Item: " + line(30).mat12.text();
    ui.expectmsgbox(title + crlf + crlf + "Are you SURE", title, platform::vbYes);
    s.zgrid.userkey(platform::vbKeyDelete);
    EXPECT_EQ(line(30), next);
    EXPECT_EQ(s.currenttopline, 26);
    EXPECT_EQ(s.currenttopline + s.zgrid.activeRow() - 1, 30);
    EXPECT_EQ(line(1499), line(1500));
    // No at the question changes nothing.
    const app::Materialrecord kept = line(30);
    ui.expectmsgboxtitled("Delete Line 30    Item: " + line(30).mat12.text(), platform::vbNo);
    s.zgrid.userkey(platform::vbKeyDelete);
    EXPECT_EQ(line(30), kept);
}

TEST_F(MaterialScreen, SavesOnceWhenChangedAndNeverClaimsAFailedSave) {
    // A short name without a long name is completed silently at opening.
    line(5).mat12.clear();
    ASSERT_TRUE(app::writematerialfile());
    frmMaterial& s = open();
    EXPECT_TRUE(ui.messages().empty());
    app::loadmaterialfile();
    EXPECT_EQ(line(5).mat12.text(), line(5).mat6.text());
    screen.reset();

    // One edit: saved once, with the message, at closing.
    frmMaterial& t = open();
    ui.clearshown();
    type(60, 3, "ab");
    ui.expectmsgbox("The Changes You Made to the Material File have been Saved", "Saving Material File",
                    platform::vbOK);
    t.Unload();
    app::loadmaterialfile();
    EXPECT_EQ(line(60).mat6.text(), "AB");
    EXPECT_EQ(line(60).mat12.text(), "AB");
    (void)s;
}

TEST_F(MaterialScreen, AFailedWriteKeepsTheEditsAndAReadOnlyRunSaysNothingWasSaved) {
    frmMaterial& s = open();
    type(60, 3, "ab");
    // The file's place is taken by a folder: the write fails.
    const std::string host = platform::hostpath(app::materialfilepath());
    std::filesystem::remove(host);
    std::filesystem::create_directory(host);
    ui.expectmsgboxtitled("Materials File Not Saved", platform::vbOK);
    s.Unload();
    EXPECT_EQ(line(60).mat6.text(), "AB");
    for (const auto& m : ui.messages()) EXPECT_EQ(m.find("have been Saved"), std::string::npos);
    std::filesystem::remove(host);
    ASSERT_TRUE(app::writematerialfile());
    screen.reset();

    app::loadmaterialfile();
    const std::string before = fileimage();
    app::state().core.readonlysession = true;
    frmMaterial& r = open();
    type(61, 3, "cd");
    ui.expectmsgbox("This is a read-only run: the changes you made to the Material File have NOT been saved.",
                    "Saving Material File", platform::vbOK);
    r.Unload();
    EXPECT_EQ(fileimage(), before);
    EXPECT_TRUE(line(61).mat6.isblank());
}

TEST_F(MaterialScreen, MarkerFileLocksColumnsUntilThePasswordIsTyped) {
    writemarker(" Secret \r\nother\r\n");
    frmMaterial& s = open();
    EXPECT_TRUE(s.txtPassword.visible());
    s.zgrid.setRow(1);
    s.zgrid.setCol(4);
    EXPECT_TRUE(s.zgrid.lock());
    s.zgrid.setCol(3);
    EXPECT_FALSE(s.zgrid.lock());
    // Locked: Insert only sounds, an empty category cannot be started.
    const app::Materialrecord fifth = line(5);
    s.zactivateindex(5, 1);
    const int alerts = sounds("chord");
    s.zgrid.userkey(platform::vbKeyInsert);
    EXPECT_EQ(line(5), fifth);
    EXPECT_EQ(sounds("chord"), alerts + 1);
    type(60, 1, "R");
    EXPECT_TRUE(line(60).category.isblank());
    EXPECT_EQ(cell(10, 1), "");
    // A wrong text does nothing; the last keystroke of the password unlocks.
    s.txtPassword.usertype("secre");
    EXPECT_FALSE(s.columnsunlocked);
    EXPECT_EQ(sounds("tada"), 0);
    s.txtPassword.usertype("t");
    EXPECT_TRUE(s.columnsunlocked);
    EXPECT_EQ(sounds("tada"), 1);
    s.zgrid.setRow(1);
    s.zgrid.setCol(4);
    EXPECT_FALSE(s.zgrid.lock());
    // An existing category cannot be replaced, but can be erased.
    type(3, 1, "M");
    EXPECT_EQ(line(3).category.text(), "R");
    EXPECT_EQ(cell(3, 1), "R");
    s.zactivateindex(3, 1);
    s.zgrid.userkey(platform::vbKeyF1 + 1);
    s.zgrid.usertype("\b\r");
    EXPECT_TRUE(line(3).category.isblank());
    // Delete is never allowed with the marker file.
    s.zactivateindex(3, 1);
    ui.expectmsgbox("Deleting a Material Line is not allowed", platform::vbOK);
    s.zgrid.userkey(platform::vbKeyDelete);
    // Closing saves the erased category.
    ui.expectmsgbox("The Changes You Made to the Material File have been Saved", platform::vbOK);
    s.Unload();
}

TEST_F(MaterialScreen, AnEmptyPasswordLineUnlocksNothing) {
    writemarker("   \r\n");
    frmMaterial& s = open();
    s.txtPassword.usertype(" ");
    s.txtPassword.usertype("\b");
    EXPECT_FALSE(s.columnsunlocked);
}

}  // namespace
