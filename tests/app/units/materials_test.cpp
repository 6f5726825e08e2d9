// The material record, file and table: the 150-byte layout read and written
// byte for byte, the hash of a short name, the count of entries in use, the
// comparison the material editor makes, and the loader and writer of
// MATERIAL.TXT: growth of the older 100- and 900-record files (one message,
// written back whole), short files, daily backups, smooth-bar renaming, a
// missing or empty file (bounded retries, then one message), read-only runs
// and empty tables that never write, and a failed write that leaves the file.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/language/arrays.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "support/apptest.h"
#include "support/filefaults.h"
#include "support/temproot.h"

namespace {

using app::Materialrecord;
using app::state;

// Path below the temporary root, where the drive letter is a plain folder. The same file appears
// in the messages as C:\ZORVA97\DATA\MATERIAL\MATERIAL.TXT.
const char* const materialfile = "C/ZORVA97/DATA/MATERIAL/MATERIAL.TXT";

const std::string expandedprompt =
    "Important: Your Materials File has just been expanded to 1500 lines.\r\n\r\n\r\n"
    "For category R (Rebar items), enter them in the Material file using any line #, 1 thru 99."
    "\r\n\r\n"
    "For all other categories (Mesh, Accessories, Labor codes), you can use any line #, 1 thru "
    "1498.\r\n\r\n\r\n"
    "This is the only time you'll see this message on your screen, so please make a note to\r\n\r\n"
    "tell the other ZORVA 97 users in your company about this improvement!\r\n\r\n"
    "IMPORTANT: ALL OTHER ZORVA 97 USERS IN YOUR COMPANY MUST UPGRADE NOW!!!!";
const char* const expandedtitle = "Materials File Now Expanded to 1500 Lines";

const std::string nomaterialsprompt =
    "No materials could be read from C:\\ZORVA97\\DATA\\MATERIAL\\MATERIAL.TXT.\r\n\r\n"
    "The file is missing, empty or in use. The program goes on with an empty materials table; "
    "restore the Materials File and start again.";

// The hash is a field of its own, so it is worked out here from the name. It matters to the
// loader, which leaves smooth-bar entries with hash 0 unrenamed.
Materialrecord material(const std::string& name, const std::string& category = "R",
                        const std::string& ish = "") {
    Materialrecord m;
    m.category = category;
    m.ish = ish;
    m.mat6 = name;
    m.mathashcode = app::materialhashcode(name);
    return m;
}

// A file of `records` records whose entries 1 to `used` are named M1, M2 ...
std::string materialbytes(int records, int used) {
    // The file has no entry 0, so entry i starts at byte (i - 1) * 150. With 1500 records and 40
    // used, that is 40 named records, then 1460 of NUL bytes, 225,000 bytes in all.
    std::string bytes;
    for (int i = 1; i <= records; ++i)
        bytes += i <= used ? material("M" + std::to_string(i)).encode() : Materialrecord{}.encode();
    return bytes;
}

// Fixture for the tests that touch the table or the file. Each test gets its own root, so the
// material file and its folder do not exist until the test or the code under test makes them.
class Materials : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
    }
    testsupport::TempRoot root;
    const double today = 46000;  // the fixture clock's date
};

// Gives every field a value of its own, so a field moved, swapped or given the wrong width shows
// up at a fixed offset. Files already on disk depend on these offsets.
TEST(MaterialRecord, FieldsSitAtTheirOffsets) {
    Materialrecord m;
    m.category = "R";
    m.ish = "I";
    m.mat6 = "#5GR60";
    m.mat12 = "No. 5 Gr 60";
    m.wtfactor = "L";
    m.lbsperunit = 1.043;
    m.priceunits = "W";
    m.price1 = 12500;
    m.price2 = -1;
    // Eight different bytes, so the stored order is plain to see: the lowest byte, 08, must come
    // first.
    m.price3 = 0x0102030405060708;
    m.fabcode = "OP";
    m.keycode = "K5";
    m.Tagsizetoprint = "5";
    m.Taggradetoprint = "60";
    m.Millcerttoprint = "#5 A615";
    m.sqftper = 0x11223344;
    m.mathashcode = 54296650;
    m.qtyperbag = 7;
    m.tagqtyperbundle = 25;
    m.Qbiitemname = "REBAR5";
    m.matreserved12 = "reserved";
    const std::string b = m.encode();
    ASSERT_EQ(b.size(), 150u);
    auto at = [&](std::size_t offset, std::size_t width) { return b.substr(offset, width); };
    EXPECT_EQ(at(0, 1), "R");
    EXPECT_EQ(at(1, 1), "I");
    EXPECT_EQ(at(2, 6), "#5GR60");
    // Eleven characters in a field of twelve: assigned text is padded on the right with blanks,
    // not NULs.
    EXPECT_EQ(at(8, 12), "No. 5 Gr 60 ");
    EXPECT_EQ(at(20, 2), "L ");
    double weight;
    std::memcpy(&weight, b.data() + 22, 8);  // the test host is little-endian
    EXPECT_EQ(weight, 1.043);
    EXPECT_EQ(at(30, 2), "W ");
    // 12500 is 0x30D4, stored as D4 30 and six NULs. The explicit length is needed because a plain
    // literal would end at the first NUL.
    EXPECT_EQ(at(32, 8), std::string("\xd4\x30\0\0\0\0\0\0", 8));  // 12500
    EXPECT_EQ(at(40, 8), std::string(8, '\xff'));
    EXPECT_EQ(at(48, 8), "\x08\x07\x06\x05\x04\x03\x02\x01");
    EXPECT_EQ(at(56, 2), "OP");
    EXPECT_EQ(at(58, 6), "K5    ");
    EXPECT_EQ(at(64, 10), "5         ");
    EXPECT_EQ(at(74, 10), "60        ");
    EXPECT_EQ(at(84, 26), "#5 A615                   ");
    EXPECT_EQ(at(110, 4), "\x44\x33\x22\x11");
    EXPECT_EQ(at(114, 4), "\x4a\x80\x3c\x03");  // 54,296,650
    EXPECT_EQ(at(118, 4), std::string("\x07\0\0\0", 4));
    EXPECT_EQ(at(122, 4), std::string("\x19\0\0\0", 4));
    EXPECT_EQ(at(126, 12), "REBAR5      ");
    EXPECT_EQ(at(138, 12), "reserved    ");

    Materialrecord back;
    ASSERT_TRUE(back.decode(b));
    EXPECT_EQ(back, m);
    // A record never filled in is all NULs, unlike one whose text fields were assigned empty text
    // and hold blanks.
    EXPECT_EQ(Materialrecord{}.encode(), std::string(150, '\0'));
    // One byte short is refused; a record is never decoded from a partial one.
    EXPECT_FALSE(back.decode(b.substr(0, 149)));
}

// Any content must survive a read and a write, as unused or odd bytes in a user's file may not be
// altered by saving it.
TEST(MaterialRecord, AnyBytesReadBackUnchanged) {
    std::string bytes(150, '\0');
    // Since 37 is odd, the 150 values modulo 256 all differ. They include bytes above 127 and a
    // NUL, at i = 145: 145 * 37 + 11 = 5376 = 21 * 256.
    for (int i = 0; i < 150; ++i) bytes[i] = static_cast<char>(i * 37 + 11);
    Materialrecord m;
    ASSERT_TRUE(m.decode(bytes));
    EXPECT_EQ(m.encode(), bytes);
}

// The code is the sum of each character's value times 10 to the power of its position, counted
// from 1 after blanks and NULs around the name are dropped. For "#4" that is 35 * 10 + 52 * 100 =
// 5550.
TEST(MaterialHash, CodesOfShortNames) {
    struct Case {
        std::string text;
        int32_t code;
    } cases[] = {
        {"#4", 5550},
        {"#4  ", 5550},
        {std::string("\0#4\0", 4), 5550},
        {"#5GR60", 54296650},
        {"   ", 0},
        {"", 0},
        // H, I and J would leave the Long range and are skipped.
        {"ABCDEFGHIJ", 787654250},
        {"ACC", 65 * 10 + 67 * 100 + 67 * 1000},
    };
    for (const Case& c : cases) EXPECT_EQ(app::materialhashcode(c.text), c.code) << c.text;
}

// The count is one past the highest entry in use, not the number of used entries, so gaps do not
// lower it. An empty table is the exception and gives 0, not 1.
TEST_F(Materials, CountIsOneMoreThanTheLastEntryInUse) {
    auto& table = state().core.materialtable;
    app::redim(table, 1500);
    app::countmaterials();
    EXPECT_EQ(state().core.materialcount, 0);
    for (int i = 1; i <= 40; ++i) table[i] = material("M" + std::to_string(i));
    // Entries 10 and 20 become gaps, one cleared whole and one with only its name blanked. Entry
    // 40 is still the last in use, so the count stays 41.
    table[10].clear();
    table[20].mat6 = "   ";
    app::countmaterials();
    EXPECT_EQ(state().core.materialcount, 41);
    // The highest index of the table. The count of 1501 is then no valid index itself, which is
    // why loops should end at lastmaterialindex().
    table[1500] = material("LAST");
    app::countmaterials();
    EXPECT_EQ(state().core.materialcount, 1501);
    EXPECT_EQ(app::lastmaterialindex(), 1500);
}

// Letter case and outer blanks do not count in the short name and category, nor case in the long
// name. The hash and the reserved field are ignored, while Qbiitemname and the numbers must match
// exactly.
TEST_F(Materials, SameMaterialComparesWhatTheEditorShows) {
    Materialrecord a = material("#5", "R", "I");
    a.mat12 = "No. 5 bar";
    a.Qbiitemname = "Rebar5";
    a.lbsperunit = 1.043;
    Materialrecord b = a;
    b.mat12 = "NO. 5 BAR";
    b.mathashcode = 0;
    b.matreserved12 = "other";
    EXPECT_TRUE(app::samematerial(a, b));
    b.category = "r";
    b.mat6 = " #5";
    EXPECT_TRUE(app::samematerial(a, b));
    b = a;
    b.Qbiitemname = "REBAR5";
    EXPECT_FALSE(app::samematerial(a, b));
    b = a;
    // "Rebar5" fills bytes 0 to 5, so byte 6 is the first padding blank. Turning it into a NUL
    // makes the records differ because this field is compared as raw bytes.
    b.Qbiitemname.bytes[6] = '\0';  // same text, other padding
    EXPECT_FALSE(app::samematerial(a, b));
    b = a;
    b.lbsperunit = 1.0430001;
    EXPECT_FALSE(app::samematerial(a, b));
    b = a;
    b.price3 = 1;
    EXPECT_FALSE(app::samematerial(a, b));
}

TEST_F(Materials, LoadsAWholeFile) {
    std::string bytes = materialbytes(1500, 40);
    root.writefile(materialfile, bytes);
    app::loadmaterialfile();
    const auto& table = state().core.materialtable;
    ASSERT_EQ(app::ubound(table), 1500);
    EXPECT_EQ(table[1].mat6.text(), "M1");
    EXPECT_EQ(table[40].mat6.text(), "M40");
    EXPECT_EQ(state().core.materialcount, 41);
    EXPECT_EQ(root.readfile(materialfile), bytes);  // nothing to write back
    // Loading also leaves the smooth-bar names ready for use, with five eighths in row 5.
    EXPECT_EQ(state().bending.smoothbarnames[5][2], "5/8\"");
}

// Files of exactly 100 or 900 records are taken for older layouts: the table grows to 1500, the
// user is told, and the grown table goes back to disk.
TEST_F(Materials, OldLayoutsGrowOnceAndAreWrittenBackWhole) {
    for (int records : {100, 900}) {
        SCOPED_TRACE(records);
        root.writefile(materialfile, materialbytes(records, 30));
        ui.expectmsgbox(expandedprompt, expandedtitle, platform::vbOK);
        app::loadmaterialfile();
        ui.verify();
        const auto& table = state().core.materialtable;
        ASSERT_EQ(app::ubound(table), 1500);
        EXPECT_EQ(table[30].mat6.text(), "M30");
        EXPECT_TRUE(table[records].mat6.isblank());
        const std::string written = root.readfile(materialfile);
        ASSERT_EQ(written.size(), 225000u);
        // The 30 used records take the first 4500 bytes and must be unchanged. The other 1470,
        // added ones included, are 220,500 NUL bytes.
        EXPECT_EQ(written.substr(0, 30 * 150), materialbytes(30, 30));
        EXPECT_EQ(written.substr(30 * 150), std::string(1470 * 150, '\0'));
        // The second start finds 1500 records: no message.
        app::loadmaterialfile();
        EXPECT_EQ(state().core.materialcount, 31);
    }
    // One message for each of the two layouts, although the file was loaded four times.
    EXPECT_EQ(ui.messages().size(), 2u);
}

TEST_F(Materials, ReadOnlyRunLeavesTheFileAlone) {
    const std::string bytes = materialbytes(100, 30);
    root.writefile(materialfile, bytes);
    // The date is kept as well as the bytes, since a rewrite with the same content would not show
    // in the bytes alone.
    const auto before = std::filesystem::last_write_time(root.host(materialfile));
    state().core.readonlysession = true;
    app::loadmaterialfile();
    EXPECT_EQ(state().core.materialcount, 31);
    // The table still grows in memory, so the rest of the program finds the full 1500 entries even
    // when the file stays at 100.
    EXPECT_EQ(app::ubound(state().core.materialtable), 1500);
    EXPECT_EQ(root.readfile(materialfile), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(root.host(materialfile)), before);
    // It was not expanded, so nothing says it was.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(app::writematerialfile());
    EXPECT_EQ(root.readfile(materialfile), bytes);
}

TEST_F(Materials, ShortFileFillsTheFirstEntries) {
    // 20 * 150 + 14 = 3014 bytes: twenty whole records and a remainder of 14 bytes.
    const std::string bytes = materialbytes(20, 20) + "partial record";
    root.writefile(materialfile, bytes);
    // The partial record is told once, and the file kept before any write.
    ui.expectmsgbox("The Materials File C:\\ZORVA97\\DATA\\MATERIAL\\MATERIAL.TXT is damaged: its length of " +
                        std::to_string(bytes.size()) +
                        " bytes is not a whole number of 150-byte records (the last record is cut off).\r\n\r\n"
                        "A copy of the file as it was is kept as C:\\ZORVA97\\DATA\\MATERIAL\\MATERIAL.TXT.damaged."
                        " What could be read is used; what is missing takes its defaults.",
                    "Damaged File", platform::vbOK);
    app::loadmaterialfile();
    EXPECT_EQ(root.readfile(std::string(materialfile) + ".damaged"), bytes);
    const auto& table = state().core.materialtable;
    EXPECT_EQ(app::ubound(table), 1500);
    EXPECT_EQ(table[20].mat6.text(), "M20");
    EXPECT_TRUE(table[21].mat6.isblank());
    // Equal to a fresh record in every field, so none of the 14 stray bytes got into the table.
    EXPECT_EQ(table[21], Materialrecord{});
    EXPECT_EQ(state().core.materialcount, 21);
    // Unlike the 100- and 900-record layouts, a file of this length is not written back at its new
    // size.
    EXPECT_EQ(root.readfile(materialfile), bytes);
}

// Three ways to have no materials: no file at all (the first pass, in a fresh root), a file of no
// bytes, and one of full length with no entry in use. All three are retried and end alike.
TEST_F(Materials, MissingOrEmptyFileGivesOneMessageAndAnEmptyTable) {
    for (const char* content : {"", "empty", "blank"}) {
        SCOPED_TRACE(content);
        if (std::string(content) == "empty") root.writefile(materialfile, "");
        if (std::string(content) == "blank") root.writefile(materialfile, materialbytes(1500, 0));
        const double start = clock.secondsSinceMidnight();
        ui.expectmsgbox(nomaterialsprompt, "Materials File Not Found", platform::vbOK);
        app::loadmaterialfile();
        ui.verify();
        const double elapsed = clock.secondsSinceMidnight() - start;
        EXPECT_GE(elapsed, 2.0);  // read again for the retry bound ...
        EXPECT_LT(elapsed, 3.0);  // ... and no longer
        EXPECT_EQ(state().core.materialcount, 0);
        EXPECT_EQ(app::ubound(state().core.materialtable), 1500);
    }
    // An empty table never overwrites the file.
    EXPECT_FALSE(app::writematerialfile());
    // The last pass left the blank 1500-record file in place, and the refused write must not have
    // touched it.
    EXPECT_EQ(root.readfile(materialfile), materialbytes(1500, 0));
}

TEST_F(Materials, FileWrittenByAnotherStationWhileRetrying) {
    int polls = 0;
    // The loader calls this while it waits between attempts. The file appears at the 50th call,
    // and the equality test makes sure it is written just once.
    ui.ondoevents = [&] {
        if (++polls == 50) root.writefile(materialfile, materialbytes(1500, 3));
    };
    app::loadmaterialfile();
    EXPECT_GE(polls, 50);
    // Three entries in use give a count of 4: the retry picked up the new file, so the message
    // about missing materials is not shown.
    EXPECT_EQ(state().core.materialcount, 4);
    EXPECT_TRUE(ui.messages().empty());
}

// MATERIAL.BAK and MATERIAL.BAC follow separate rules, so each is given its own text and the test
// can tell which was renewed.
TEST_F(Materials, DailyBackups) {
    const std::string bytes = materialbytes(1500, 5);
    const std::string bak = "C/ZORVA97/DATA/MATERIAL/MATERIAL.BAK";
    const std::string bac = "C/ZORVA97/DATA/MATERIAL/MATERIAL.BAC";

    // Written yesterday, no copies yet: both are made.
    root.writefile(materialfile, bytes);
    // The date is set after the write, because writing would give the file a new one.
    root.setfiledate(materialfile, today - 1);
    app::loadmaterialfile();
    EXPECT_EQ(root.readfile(bak), bytes);
    EXPECT_EQ(root.readfile(bac), bytes);

    // Written today: the daily copy stays; the older copy is a day behind
    // only, so it stays too.
    root.writefile(bak, "old bak");
    root.writefile(bac, "old bac");
    root.setfiledate(bac, today - 1);
    root.setfiledate(materialfile, today);
    app::loadmaterialfile();
    EXPECT_EQ(root.readfile(bak), "old bak");
    EXPECT_EQ(root.readfile(bac), "old bac");

    // The older copy two days behind is renewed.
    root.setfiledate(bac, today - 2);
    app::loadmaterialfile();
    EXPECT_EQ(root.readfile(bak), "old bak");
    EXPECT_EQ(root.readfile(bac), bytes);
}

TEST_F(Materials, SmoothBarNamesBecomeDiameters) {
    app::redim(state().core.materialtable, 1500);
    // A reference to the table in the state, so after the load it shows the records just read.
    auto& table = state().core.materialtable;
    table[1] = material("5S", "R");
    // The number counts eighths of an inch: 12/8 becomes 1 1/2", which fills the six-character
    // name exactly. The small s and the small category letter are accepted too.
    table[2] = material("12s", "r");
    // A long name already there is kept. Entry 1 has none and gets the new diameter as its long
    // name.
    table[2].mat12 = "Plain 12";
    table[3] = material("4S", "R");
    table[3].mathashcode = 0;  // not a used entry: left alone
    // Looks like a smooth bar but is not in the rebar category, so its name stays.
    table[4] = material("6S", "A");
    app::countmaterials();
    ASSERT_TRUE(app::writematerialfile());

    // Switched on only after the file holds the old names, so the renaming checked below takes
    // place in the load.
    state().settings.smoothbardiameters = true;
    app::loadmaterialfile();
    EXPECT_EQ(table[1].mat6.text(), "5/8\"");
    EXPECT_EQ(table[1].mat12.text(), "5/8\"");
    EXPECT_EQ(table[1].mathashcode, app::materialhashcode("5/8\""));
    EXPECT_EQ(table[2].mat6.text(), "1 1/2\"");
    EXPECT_EQ(table[2].mat12.text(), "Plain 12");
    EXPECT_EQ(table[3].mat6.text(), "4S");
    EXPECT_EQ(table[4].mat6.text(), "6S");
    // Written back.
    Materialrecord first;
    ASSERT_TRUE(first.decode(root.readfile(materialfile).substr(0, 150)));
    EXPECT_EQ(first.mat6.text(), "5/8\"");
}

TEST_F(Materials, WriteReplacesTheWholeFile) {
    // Longer than the 225,000 bytes to be written, so any old tail left behind would show in the
    // size.
    root.writefile(materialfile, std::string(300000, 'x'));
    app::redim(state().core.materialtable, 1500);
    state().core.materialtable[2] = material("#5");
    ASSERT_TRUE(app::writematerialfile());
    // The test never counts the table itself: the write does, and entry 2 as the last in use gives
    // 3.
    EXPECT_EQ(state().core.materialcount, 3);
    const std::string written = root.readfile(materialfile);
    ASSERT_EQ(written.size(), 225000u);
    // Entry 2 is the second record, at byte 150, because entry 0 is not written.
    EXPECT_EQ(written.substr(150, 150), material("#5").encode());
}

// Nothing has made the DATA\MATERIAL folder in this root, so the write succeeds only if it creates
// the folders first.
TEST_F(Materials, WriteMakesTheFolder) {
    app::redim(state().core.materialtable, 1500);
    state().core.materialtable[1] = material("#4");
    ASSERT_TRUE(app::writematerialfile());
    EXPECT_EQ(root.readfile(materialfile).size(), 225000u);
}

TEST_F(Materials, FailedWriteIsReportedAndChangesNothing) {
    // A folder where the file should be: every attempt fails.
    root.makefolder(materialfile);
    app::redim(state().core.materialtable, 1500);
    state().core.materialtable[1] = material("#4");
    ui.expectmsgbox(
        "The Materials File C:\\ZORVA97\\DATA\\MATERIAL\\MATERIAL.TXT could not be written."
        "\r\n\r\nThe file on disk is unchanged.",
        "Materials File Not Saved", platform::vbOK);
    EXPECT_FALSE(app::writematerialfile());
    // The folder is still there: a failed write neither removes nor replaces what stands at the
    // path.
    EXPECT_TRUE(std::filesystem::is_directory(root.host(materialfile)));
}

TEST_F(Materials, ZipModeGoesThroughTheArchive) {
    state().settings.zipmode = true;
    state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
    root.makefolder("C/ZORVA97/SYSTEM/misc");
    root.makefolder("C/ZORVA97/DATA/MATERIAL");
    app::redim(state().core.materialtable, 1500);
    state().core.materialtable[1] = material("#4");
    state().core.materialtable[2] = material("#5");
    ASSERT_TRUE(app::writematerialfile());
    EXPECT_TRUE(root.exists(std::string(materialfile) + ".zip"));

    // Empties the table, so the entries found after the load can only have come from the archive.
    app::redim(state().core.materialtable, 1500);
    app::loadmaterialfile();
    EXPECT_EQ(state().core.materialcount, 3);
    EXPECT_EQ(state().core.materialtable[2].mat6.text(), "#5");
    // The read copy is not kept.
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/misc/MATERIAL.TXT"));
}

// The disk holds M1 and the table #6, so the first record tells whether the write got through
// after the rename was refused as busy.
TEST_F(Materials, BusyFileIsRetried) {
    root.writefile(materialfile, materialbytes(1500, 1));
    app::redim(state().core.materialtable, 1500);
    state().core.materialtable[1] = material("#6");
    testsupport::injectwritefailure(testsupport::WriteStage::Rename, EBUSY);
    ASSERT_TRUE(app::writematerialfile());
    EXPECT_EQ(root.readfile(materialfile).substr(0, 150), material("#6").encode());
}

}  // namespace
