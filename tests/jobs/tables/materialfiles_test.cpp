// The materials screen's file buttons: import and merge of another
// material file (duplicates, choices, new lines in bar-size order, the
// table's end), the copies to and from a drive, and the printout's text.
// Any answer that stops a run leaves MATERIAL.TXT byte-identical.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/units/materials.h"
#include "app/state/state.h"
#include "jobs/tables/frmmaterial.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using jobs::frmMaterial;

const std::string crlf = "\r\n";
const std::string materialfile = "C/ZORVA97/DATA/MATERIAL/MATERIAL.TXT";
const std::string importtitle = "Import and Merge Materials File";
// Compared with the prompt as a whole, so a changed blank or line break in the screen's text fails
// the tests that use it.
const std::string choiceprompt =
    "Enter your choice below for handling duplicates (1 to 4).\r\n\r\n"
    "1) Your MASTER Material file has precedence. Ignore Duplicates from Import file.\r\n\r\n"
    "2) The IMPORT Material file has precedence. Erase Duplicates from Master file (careful).\r\n\r\n"
    "3) Import ALL duplicates. You will Manually Delete duplicates later.\r\n\r\n"
    "4) You changed your mind. CANCEL this procedure now.\r\n\r\n";

// The master file on drive C is held against the table in memory: line() and find() look at
// memory, fileimage() at the disk. Tests queue the dialogs in the order they will appear and then
// click the button that runs through them.
class MaterialFiles : public testsupport::AppTest {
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
    // Hands out the live table, not a copy, so a test that writes through line() changes what the
    // screen works on.
    std::vector<app::Materialrecord>& table() { return app::state().core.materialtable; }
    app::Materialrecord& line(int n) { return table()[static_cast<std::size_t>(n)]; }
    // Finds the first line where category, size mode and short name all agree, the three fields
    // named in the duplicate messages. Lines count from 1, which leaves 0 free to mean not found.
    // The table must reach index 1500.
    int find(const std::string& category, const std::string& ish, const std::string& name) {
        for (int i = 1; i <= 1500; ++i)
            if (line(i).category.text() == category && line(i).ish.text() == ish && line(i).mat6.text() == name)
                return i;
        return 0;
    }
    // Builds the bytes of a material file from a table. Index 0 is skipped because it is not a
    // line of the file; writing it would shift every line down by one.
    static std::string image(const std::vector<app::Materialrecord>& lines) {
        std::string bytes;
        for (std::size_t i = 1; i < lines.size(); ++i) bytes += lines[i].encode();
        return bytes;
    }
    // Queues the two dialogs that open an import: the file name, then the prompt to insert the
    // drive. The file is looked for only after both, so tests for missing or short files start
    // here as well.
    void expectstart(const std::string& name) {
        ui.expectinputbox(
            "This will import and merge a temporary Material file with\r\n\r\nyour current ZORVA 97 master Material "
            "file.\r\n\r\n",
            importtitle, name);
        ui.expectmsgbox("Insert USB Flash Drive or device FROM which Material File will be imported", importtitle,
                        platform::vbOK);
    }
    std::string fileimage() { return root.readfile(materialfile); }

    // A holds the files to import and F the ones copied to and from a drive, so both letters are
    // needed besides C.
    testsupport::TempRoot root{"ACDF"};
    std::unique_ptr<frmMaterial> screen;
};

TEST_F(MaterialFiles, ElevenDuplicatesListTenAndChoiceTwoReplacesInPlace) {
    frmMaterial& s = open();
    // The first eleven imperial bars again, with a new long name.
    std::vector<app::Materialrecord> other(12);
    for (int i = 1; i <= 11; ++i) {
        // The whole record is copied, so category, size mode and short name match and the line
        // counts as a duplicate. The new long name then shows which side won.
        other[static_cast<std::size_t>(i)] = line(i);
        other[static_cast<std::size_t>(i)].mat12 = "IMPORTED";
    }
    root.writefile("A/MATERIAL.TXT", image(other));
    expectstart("A:MATERIAL.TXT");
    ui.expectmsgbox("Are you SURE", importtitle, platform::vbYes);
    std::string list;
    // The message gives the full count of 11 but lists only the first ten, so the loop stops one
    // short.
    for (int i = 1; i <= 10; ++i)
        list += "Category = R  Size Mode = I  Short Name = " + line(i).mat6.text() + crlf;
    ui.expectmsgbox("Duplicate Lines Found! Total Duplicated Lines = 11. These are a FEW OF duplicates:" + crlf + crlf +
                        list + crlf + crlf + "Are you sure you want to continue?",
                    importtitle, platform::vbYes);
    // 0 is out of range and the question comes again. 2.5 is then taken as choice 2: no third
    // question is queued, and the imported long names win below.
    ui.expectinputbox(choiceprompt, importtitle, "0");
    ui.expectinputbox(choiceprompt, importtitle, "2.5");
    const std::string fifth = line(3).mat6.text();
    // The merged table differs from the table at opening: the refresh saves it.
    ui.expectmsgbox("The Changes You Made to the Material File have been Saved", platform::vbOK);
    ui.expectmsgbox("Material File has been Successfully Imported/Merged", importtitle, platform::vbOK);
    s.cmdImportandmergematerialfile.userclick();
    EXPECT_EQ(line(3).mat6.text(), fifth);
    EXPECT_EQ(line(3).mat12.text(), "IMPORTED");
    EXPECT_EQ(line(11).mat12.text(), "IMPORTED");
    // Reads the table back from disk, so the next check proves the import was saved and not just
    // held in memory.
    app::loadmaterialfile();
    EXPECT_EQ(line(3).mat12.text(), "IMPORTED");
}

TEST_F(MaterialFiles, ANewBarGoesInSizeOrderAndNoLeavesTheFileAlone) {
    frmMaterial& s = open();
    const std::string before = fileimage();
    // Index 0 is no line, index 1 the new bar, and index 2 stays blank. No question is queued for
    // the blank one, so it is passed over.
    std::vector<app::Materialrecord> other(3);
    other[1].category = "R";
    other[1].ish = "I";
    other[1].mat6 = "#6X";
    other[1].mat12 = "SIX";
    root.writefile("A/MATERIAL.TXT", image(other));

    // No at "Are you SURE", and No at the new item, change nothing.
    expectstart("A:MATERIAL.TXT");
    ui.expectmsgbox("Are you SURE", importtitle, platform::vbNo);
    s.cmdImportandmergematerialfile.userclick();
    EXPECT_EQ(fileimage(), before);
    // A blank answer ends at once.
    ui.expectinputboxtitled(importtitle, "");
    s.cmdImportandmergematerialfile.userclick();
    EXPECT_EQ(fileimage(), before);

    const int five = find("R", "I", "#5");
    const int seven = find("R", "I", "#7");
    ASSERT_GT(five, 0);
    // #5, #6 and #7 must be neighbours here, or the positions expected at the end would mean
    // nothing.
    ASSERT_EQ(seven, five + 2);
    expectstart("A:MATERIAL.TXT");
    ui.expectmsgbox("Are you SURE", importtitle, platform::vbYes);
    ui.expectmsgbox("New import item: Category = R  Size Mode = I  Short Name = #6X\r\n\r\nDo you want to add this item?",
                    importtitle, platform::vbYes);
    // No keeps the import going item by item, which is why this item gets its own message that it
    // was added. After a Yes, as in the full table test, no such message is queued.
    ui.expectmsgbox("Import ALL new items without asking?", importtitle, platform::vbNo);
    ui.expectmsgbox("New import item was just added: Category = R  Size Mode = I  Short Name = #6X\r\n", importtitle,
                    platform::vbOK);
    ui.expectmsgbox("The Changes You Made to the Material File have been Saved", platform::vbOK);
    ui.expectmsgbox("Material File has been Successfully Imported/Merged", importtitle, platform::vbOK);
    s.cmdImportandmergematerialfile.userclick();
    // #6X reads as size 6: after #5, before the first bar of size 6 or more.
    EXPECT_EQ(find("R", "I", "#6X"), five + 1);
    // The old #6 moves down one place, so the new bar goes before a bar of equal size. The line
    // below checks that #7 moved as well.
    EXPECT_EQ(find("R", "I", "#6"), five + 2);
    EXPECT_EQ(find("R", "I", "#7"), seven + 1);
}

TEST_F(MaterialFiles, ImportRefusalsAndTheTablesEnd) {
    frmMaterial& s = open();
    const std::string before = fileimage();
    // Missing file.
    expectstart("A:NOSUCH.TXT");
    ui.expectmsgbox("Material File Not Found: A:NOSUCH.TXT", importtitle, platform::vbOK);
    s.cmdImportandmergematerialfile.userclick();
    // Shorter than one line.
    root.writefile("A/SHORT.TXT", std::string(149, 'x'));
    // 149 bytes is one short of a single line. The import stops before the "Are you SURE"
    // question.
    expectstart("A:SHORT.TXT");
    ui.expectmsgbox("A:SHORT.TXT holds no material line (it is shorter than 150 bytes).\r\n\r\nNothing has been imported.",
                    importtitle, platform::vbOK);
    s.cmdImportandmergematerialfile.userclick();
    EXPECT_EQ(fileimage(), before);

    // A full table: the new lines are left out and counted.
    line(1499).mat6 = "FULL";
    line(1499).category = "A";
    std::vector<app::Materialrecord> other(3);
    for (int i = 1; i <= 2; ++i) {
        other[static_cast<std::size_t>(i)].category = "L";
        other[static_cast<std::size_t>(i)].mat6 = "L" + std::to_string(i);
    }
    root.writefile("A/MATERIAL.TXT", image(other));
    expectstart("A:MATERIAL.TXT");
    ui.expectmsgbox("Are you SURE", importtitle, platform::vbYes);
    // This question is for L1. The Yes to the next one covers L2, so it gets no question of its
    // own.
    ui.expectmsgboxtitled(importtitle, platform::vbYes);
    ui.expectmsgbox("Import ALL new items without asking?", importtitle, platform::vbYes);
    ui.expectmsgbox("The Changes You Made to the Material File have been Saved", platform::vbOK);
    ui.expectmsgbox("Material File has been Successfully Imported/Merged\r\n\r\nMaterials File Full: 2 lines were left out.",
                    importtitle, platform::vbOK);
    s.cmdImportandmergematerialfile.userclick();
    EXPECT_EQ(line(1499).mat6.text(), "FULL");
    EXPECT_EQ(find("L", "", "L1"), 0);

    // A read-only run changes nothing and says so at once.
    app::state().core.readonlysession = true;
    // The refusal comes before the file name is asked for, so this is the only dialog queued.
    ui.expectmsgbox("The Material File cannot be changed in a read-only run.", importtitle, platform::vbOK);
    s.cmdImportandmergematerialfile.userclick();
    ui.expectmsgbox("The Material File cannot be changed in a read-only run.", "Copy Materials File FROM Drive",
                    platform::vbOK);
    s.cmdCopyfromfloppy.userclick();
}

TEST_F(MaterialFiles, CopiesToAndFromADrive) {
    frmMaterial& s = open();
    const std::string prompt = "Enter the USB Flash Drive or device drive letter, example: F";
    const std::string fromtitle = "Copy Materials File FROM Drive";
    // The answer's first letter names the drive.
    for (const char* answer : {"f", " f ", "Flash"}) {
        ui.expectinputbox(prompt, fromtitle, answer);
        ui.expectmsgbox("Material File Not Found On Drive F:", platform::vbOK);
        s.cmdCopyfromfloppy.userclick();
    }
    // 2999 bytes still counts as empty, while the 3000 bytes used below get as far as the
    // questions. Only the size matters at that point, since the bytes are all zero.
    root.writefile("F/MATERIAL.TXT", std::string(2999, 'x'));
    ui.expectinputbox(prompt, fromtitle, "F");
    ui.expectmsgbox("Material File Empty On Drive F:", platform::vbOK);
    s.cmdCopyfromfloppy.userclick();
    const std::string before = fileimage();
    root.writefile("F/MATERIAL.TXT", std::string(3000, '\0'));
    ui.expectinputbox(prompt, fromtitle, "F");
    ui.expectmsgbox("Are you SURE", "Copy Material File FROM USB Flash Drive", platform::vbYes);
    // No to the second question has to leave the master file as it was, even after a Yes to the
    // first.
    ui.expectmsgbox("Are you SURE you are SURE", "Copy Material File From USB Flash Drive", platform::vbNo);
    s.cmdCopyfromfloppy.userclick();
    EXPECT_EQ(fileimage(), before);

    // Copy to F: the unsaved edit is saved first and copied with the file.
    s.zactivateindex(60, 3);
    s.zgrid.usertype("NEW\r");
    ui.expectmsgbox("The Changes You Made to the Material File have been Saved", platform::vbOK);
    ui.expectinputbox(prompt, "Copy Materials File to Drive", "F");
    ui.expectmsgbox("Are you SURE", "Copy Material File TO USB Flash Drive or Device", platform::vbYes);
    ui.expectmsgbox("Insert USB Flash Drive or device TO which Material File will be Copied", platform::vbOK);
    ui.expectmsgbox("Material File Has Been Copied TO USB Flash Drive/Device",
                    "File Successfully Saved To USB Flash Drive/Device", platform::vbOK);
    s.cmdCopytofloppy.userclick();
    EXPECT_EQ(root.readfile("F/MATERIAL.TXT"), fileimage());
    // Equal files alone could mean that the edit was missed on both sides. This shows that the
    // master file really changed.
    EXPECT_NE(fileimage(), before);

    // An empty drive letter cannot be copied to: Retry asks again, Cancel ends.
    // (The table still differs from the one at opening: saved again first.)
    ui.expectmsgbox("The Changes You Made to the Material File have been Saved", platform::vbOK);
    // The blank answer is not refused at once: both following dialogs still appear, and only the
    // copy itself fails. Two failures are queued, one answered with Retry and one with Cancel.
    ui.expectinputbox(prompt, "Copy Materials File to Drive", " ");
    ui.expectmsgbox("Are you SURE", "Copy Material File TO USB Flash Drive or Device", platform::vbYes);
    ui.expectmsgbox("Insert USB Flash Drive or device TO which Material File will be Copied", platform::vbOK);
    ui.expectmsgbox("Error during file copy - maybe USB Flash Drive is full?",
                    "File Copy Error - Please check USB Flash Drive", platform::vbRetry);
    ui.expectmsgbox("Error during file copy - maybe USB Flash Drive is full?",
                    "File Copy Error - Please check USB Flash Drive", platform::vbCancel);
    s.cmdCopytofloppy.userclick();

    // Copy from F after two Yes answers replaces the master file byte for byte.
    std::vector<app::Materialrecord> copy = table();
    copy[60].mat6 = "FROMF";
    root.writefile("F/MATERIAL.TXT", image(copy));
    ui.expectinputbox(prompt, fromtitle, "F");
    ui.expectmsgbox("Are you SURE", "Copy Material File FROM USB Flash Drive", platform::vbYes);
    ui.expectmsgbox("Are you SURE you are SURE", "Copy Material File From USB Flash Drive", platform::vbYes);
    ui.expectmsgbox("Insert USB Flash Drive FROM which Material File will be Copied", platform::vbOK);
    ui.expectmsgbox("Material File Copied FROM USB Flash Drive", platform::vbOK);
    // The copied table differs from the table at opening: the refresh saves it.
    ui.expectmsgbox("The Changes You Made to the Material File have been Saved", platform::vbOK);
    s.cmdCopyfromfloppy.userclick();
    // Checked in memory: the screen took over the copied lines without being opened again.
    EXPECT_EQ(line(60).mat6.text(), "FROMF");
}

// Calls the printout function directly on the table in memory, so no screen is opened and no
// dialog is queued.
TEST_F(MaterialFiles, PrintoutLaysOutEachLineInFixedColumns) {
    line(45).category = "A";
    line(45).mat6 = "WIDE";
    line(45).price1 = 123456789;  // 12345.6789 runs into the next column
    line(45).price2 = 20000;
    line(46).mat6 = "NOCAT";  // no category: left out
    const std::string text = jobs::materialsprintout();
    std::vector<std::string> lines;
    // Relies on every line of the printout, the last one included, ending in CR LF.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find(crlf, at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    EXPECT_EQ(lines[0], std::string(30, ' ') + "MATERIALS PRINTOUT");
    // 18 stars, as many as the heading above has characters.
    EXPECT_EQ(lines[1], std::string(30, ' ') + std::string(18, '*'));
    EXPECT_EQ(lines[3].substr(0, 30), "R/M/A/L I/S/H SHORT LONG-NAME ");
    EXPECT_EQ(lines[3].size(), 75u);
    std::string five;
    // The short name starts at place 14. The blank after "#5" keeps longer names that begin the
    // same way from matching, and the length test makes the substr calls valid.
    for (const auto& l : lines)
        if (l.size() == 75 && l.substr(14, 3) == "#5 ") five = l;
    ASSERT_EQ(five.size(), 75u);
    EXPECT_EQ(five.substr(0, 1), "R");
    EXPECT_EQ(five.substr(8, 1), "I");
    EXPECT_EQ(five.substr(14, 6), "#5    ");
    EXPECT_EQ(five.substr(20, 7), "#5 GR60");
    EXPECT_EQ(five.substr(34, 1), "L");
    EXPECT_EQ(five.substr(40, 5), "1.043");
    EXPECT_EQ(five.substr(47, 1), "W");
    // A price of zero prints as a bare 0, without decimals. The three price columns start at
    // places 54, 61 and 68.
    EXPECT_EQ(five.substr(54, 2), "0 ");
    EXPECT_EQ(five.substr(61, 2), "0 ");
    EXPECT_EQ(five.substr(68, 2), "0 ");
    std::string wide;
    for (const auto& l : lines)
        if (l.size() == 75 && l.substr(14, 4) == "WIDE") wide = l;
    // Prices are held in ten-thousandths. The first starts at 54 and needs ten places, but the
    // second starts at 61 and overwrites what is there: "12345.6789" with "2" put at its eighth
    // place gives "12345.6289".
    EXPECT_EQ(wide.substr(54, 10), "12345.6289");
    EXPECT_EQ(text.find("NOCAT"), std::string::npos);
    // The page break and second heading come before line 51's place.
    const std::size_t ff = text.find("\f\r\n");
    // Stops the test if there is no page break, since the position is used in the next check. The
    // form feed stands on a line of its own, so the second heading begins three characters on, and
    // 48 is its 30 blanks plus 18 letters.
    ASSERT_NE(ff, std::string::npos);
    EXPECT_EQ(text.substr(ff + 3, 48), std::string(30, ' ') + "MATERIALS PRINTOUT");
    EXPECT_EQ(lines.back(), std::string(75, '*'));
}

}  // namespace
