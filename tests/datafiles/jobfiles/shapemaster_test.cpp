// The shape master file: the 831-byte record with each field at its offset,
// records read and written back byte for byte, the record count taken from
// the file's length (partial records dropped), at least one blank record
// for a missing, empty or short file, the default tag-length formula, the
// daily backup, and the local read copy removed after the read.
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafiles/jobfiles/shapemaster.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;
using datafiles::Shapemasterrecord;

// Most tests here put bytes on the emulated drives through root, call readshapemaster and look at
// table, which the read resizes to fit. Records count from 1, so n records give a table of n + 1
// entries. SetUp has to run before a read, because an empty path is resolved from the data drive
// set there. The two record tests touch no drive and check only the conversion between fields and
// bytes.
const char* const shapefile = "C/ZORVA97/DATA/BENDING/SHAPEMAS.DAT";
const char* const backupfile = "C/ZORVA97/DATA/BENDING/SHAPEMAS.BAK";

// Fills both the first and last formula and a negative last number, so a whole-record comparison
// catches a shifted array or a lost sign.
Shapemasterrecord shape(const std::string& code) {
    Shapemasterrecord r;
    r.bendcode = code;
    r.dimletters = "ABC";
    r.formulas[1] = "A";
    r.formulas[10] = "J+K";
    r.shapenumbers[9] = -2;
    return r;
}

class ShapeMaster : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
        // The local read copy is made in this folder, under the source's file name.
        state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
    }
    testsupport::TempRoot root;
    std::vector<Shapemasterrecord> table;
    const double today = 46000;  // the fixture clock's date
};

TEST(ShapeMasterRecord, FieldsSitAtTheirOffsetsAndRoundTrip) {
    Shapemasterrecord r;
    r.bendcode = "T10";
    r.shapeflag = "L";
    r.dimletters = "ABCDEFGHJK";
    r.tagformula1 = "A+B";
    r.formulas[1] = "F1";
    r.formulas[10] = "F10";
    r.itemcodes[5] = "I5";
    r.itemtexts[1] = "item one";
    r.shapecodes6[15] = "AxxxxS";
    r.shapecodes9[10] = "nine";
    r.lengthkeys[2] = "K2";
    r.shapenumbers[1] = 0x0102;
    r.shapenumbers[9] = -1;
    r.tagformula2 = "+C";
    r.shapenotes = "notes";
    const std::string b = r.encode();
    ASSERT_EQ(b.size(), 831u);
    // Array elements count from 1, so element i starts at base + (i - 1) * width: formulas[10] is
    // at 36 + 9 * 30 = 306 and ends at 336, where the item codes begin.
    auto at = [&](std::size_t offset, std::size_t width) { return b.substr(offset, width); };
    EXPECT_EQ(at(0, 3), "T10");
    EXPECT_EQ(at(3, 1), "L");
    EXPECT_EQ(at(4, 12), "ABCDEFGHJK  ");
    EXPECT_EQ(at(16, 3), "A+B");
    EXPECT_EQ(at(36, 3), "F1 ");
    EXPECT_EQ(at(36 + 9 * 30, 3), "F10");
    EXPECT_EQ(at(336 + 4 * 3, 3), "I5 ");
    EXPECT_EQ(at(351, 8), "item one");
    EXPECT_EQ(at(451 + 14 * 6, 6), "AxxxxS");
    EXPECT_EQ(at(541 + 9 * 9, 4), "nine");
    EXPECT_EQ(at(631 + 4, 2), "K2");
    // Numbers take two bytes, low byte first: 0x0102 is stored as 02 01.
    EXPECT_EQ(at(639, 2), "\x02\x01");
    EXPECT_EQ(at(639 + 16, 2), "\xff\xff");
    EXPECT_EQ(at(657, 2), "+C");
    EXPECT_EQ(at(677, 5), "notes");

    Shapemasterrecord back;
    ASSERT_TRUE(back.decode(b));
    EXPECT_EQ(back, r);
    EXPECT_EQ(back.encode(), b);
    // One byte short is refused, and the target record keeps what it held.
    EXPECT_FALSE(back.decode(b.substr(0, 830)));
    EXPECT_EQ(back, r);
}

TEST(ShapeMasterRecord, TagFormulaJoinsBothPartsOrDefaults) {
    Shapemasterrecord r;
    EXPECT_EQ(r.tagformula(), "A+B+C+D+E+F+G");  // NUL-filled
    r.tagformula1 = "  ";
    r.tagformula2 = "";
    EXPECT_EQ(r.tagformula(), "A+B+C+D+E+F+G");  // blank-filled
    // These 20 characters fill the first part completely, so the second part must follow with no
    // blank between.
    r.tagformula1 = "A+B+C+D+E+F+G+H+J+K+";
    r.tagformula2 = "O";
    EXPECT_EQ(r.tagformula(), "A+B+C+D+E+F+G+H+J+K+O");
    // A blank first part adds nothing, not even padding, ahead of the second.
    r.tagformula1 = "";
    r.tagformula2 = "2*A";
    EXPECT_EQ(r.tagformula(), "2*A");
}

TEST_F(ShapeMaster, RecordCountFollowsTheFileLength) {
    const std::string two = shape("S1").encode() + shape("S2").encode();
    struct Case {
        std::string bytes;
        std::size_t records;
        std::string firstcode;
    } cases[] = {
        {two, 2, "S1"},                          // 1662 bytes
        {two.substr(0, 1000), 1, "S1"},          // one record and a partial one
        {two.substr(0, 500), 1, ""},             // less than one record
        {"", 1, ""},                             // empty
        {two + std::string(100, 'z'), 2, "S1"},  // a trailing partial record
    };
    for (const Case& c : cases) {
        root.writefile(shapefile, c.bytes);
        // Five old records show that the read replaces both the size and the contents of the
        // table.
        table.assign(5, shape("OLD"));
        datafiles::readshapemaster(table, "");
        // Whole records are length / 831, but at least 1: 1000 bytes give 1, 500 give 0 raised to
        // 1, and 1762 give 2.
        ASSERT_EQ(table.size(), c.records + 1) << c.bytes.size();
        // The 500-byte case starts with the bytes of S1, yet its code must be blank: a partial
        // record is not decoded.
        EXPECT_EQ(table[1].bendcode.text(), c.firstcode) << c.bytes.size();
    }
    root.writefile(shapefile, two);
    datafiles::readshapemaster(table, "");
    EXPECT_EQ(table[2], shape("S2"));
}

TEST_F(ShapeMaster, MissingFileGivesOneBlankRecordAndNoBackup) {
    table.assign(3, shape("OLD"));
    datafiles::readshapemaster(table, "   ");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1], Shapemasterrecord{});
    EXPECT_FALSE(root.exists(backupfile));
}

TEST_F(ShapeMaster, AGivenPathIsReadInsteadOfTheDefault) {
    root.writefile("C/OTHER/MINE.DAT", shape("M1").encode());
    // The default file does not exist here, so M1 can come only from the given path, which matches
    // in any letter case.
    datafiles::readshapemaster(table, "c:\\other\\mine.dat");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].bendcode.text(), "M1");
}

TEST_F(ShapeMaster, AFileWrittenBeforeTodayIsCopiedToTheBackupOnEveryRead) {
    root.writefile(shapefile, shape("S1").encode());
    root.setfiledate(shapefile, today);
    datafiles::readshapemaster(table, "");
    // A file dated today is not yet due for a backup.
    EXPECT_FALSE(root.exists(backupfile));

    root.setfiledate(shapefile, today - 1);
    datafiles::readshapemaster(table, "");
    EXPECT_EQ(root.readfile(backupfile), shape("S1").encode());
    // Shows that an existing backup is overwritten, not merely created when missing.
    root.writefile(backupfile, "stale");
    root.setfiledate(shapefile, today - 3);
    datafiles::readshapemaster(table, "");
    EXPECT_EQ(root.readfile(backupfile), shape("S1").encode());
}

TEST_F(ShapeMaster, LocalCopyModeReadsACopyAndRemovesIt) {
    state().settings.localcopymode = true;
    root.makefolder("C/ZORVA97/SYSTEM/misc");
    root.writefile(shapefile, shape("S1").encode());
    datafiles::readshapemaster(table, "");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].bendcode.text(), "S1");
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/misc/SHAPEMAS.DAT"));
    EXPECT_TRUE(root.exists(shapefile));
}

}  // namespace
