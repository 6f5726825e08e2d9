// Drawn-items records read and written by call number.
#include <gtest/gtest.h>

#include <cstring>

#include "app/state/state.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "cad/sidefiles/drawnitems.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using testsupport::BarlineBuilder;

// Checks the fixed-size binary records of drawn items (258 bytes) and extras (34 bytes) in three
// ways: packing and unpacking, access by call number, and loading and saving whole files. The
// tables sit in the shared app state as vectors of packed strings, with records starting at index
// 1, so a file of two records gives a table of size 3. Fixture bytes are laid out by hand, so
// matching mistakes in the packer and unpacker cannot cancel out. The last test covers the search
// for a callout's lines in a bar list.
class DrawnItems : public testsupport::AppTest {};

// Little-endian bytes written here by hand, not by the program's packer.
void put(std::string& bytes, std::size_t at, uint64_t value, int width) {
    // The low byte goes first whatever the host's byte order: 11 in two bytes becomes 0B 00. The
    // string must already reach past the field, since indexing does not extend it.
    for (int i = 0; i < width; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
void putdouble(std::string& bytes, std::size_t at, double value) {
    uint64_t bits;
    // Copies the bit pattern; a plain conversion to uint64_t would turn 1.25 into 1.
    std::memcpy(&bits, &value, 8);
    put(bytes, at, bits, 8);
}
void puttext(std::string& bytes, std::size_t at, std::size_t width, const std::string& text) {
    std::string field = text;
    // Pads or cuts to exactly the field width, so the replace below keeps the record's length and
    // the offsets after it.
    field.resize(width, ' ');
    bytes.replace(at, width, field);
}

// A drawn-items record with every field set, at the file's offsets.
std::string drawnfixture() {
    // The fields set below cover all 258 bytes without a gap; the last starts at 222 and is 36
    // wide.
    std::string r(258, '\0');
    put(r, 0, 11, 2);
    put(r, 2, 12, 2);
    put(r, 4, static_cast<uint16_t>(-1), 2);
    putdouble(r, 6, 90.0);
    putdouble(r, 14, 1.25);
    putdouble(r, 22, 100.5);
    putdouble(r, 30, -20.0);
    put(r, 38, 3, 2);
    puttext(r, 40, 8, "1A2B");
    put(r, 48, 1, 2);
    put(r, 50, static_cast<uint16_t>(-1), 2);
    putdouble(r, 52, 7.5);
    putdouble(r, 60, 8.5);
    put(r, 68, 6, 2);
    puttext(r, 70, 80, "SLAB");
    // The file does not hold the options in number order: option 5 comes first, at 150, and option
    // 1 last of the first six, at 160. The distinct values 101 to 110 make two swapped options
    // show up.
    const std::size_t opts[] = {160, 158, 154, 156, 150, 152, 202, 204, 206, 208};  // options 1 to 10
    for (int i = 0; i < 10; ++i) put(r, opts[i], static_cast<uint64_t>(101 + i), 2);
    putdouble(r, 162, 3.0);
    putdouble(r, 170, 4.0);
    puttext(r, 178, 8, "FF");
    putdouble(r, 186, 9.25);
    putdouble(r, 194, 10.25);
    put(r, 210, static_cast<uint16_t>(-1), 2);
    putdouble(r, 212, 2.5);
    put(r, 220, 2, 2);
    puttext(r, 222, 36, "spare handles");
    return r;
}

std::string extrasfixture(const std::string& handle, int32_t callno, int16_t text) {
    std::string r(34, '\0');
    puttext(r, 0, 8, handle);
    put(r, 8, static_cast<uint32_t>(callno), 4);
    put(r, 12, static_cast<uint16_t>(text), 2);
    puttext(r, 14, 20, "");
    return r;
}

TEST_F(DrawnItems, RecordsUnpackAndPackAtTheFileOffsets) {
    const std::string bytes = drawnfixture();
    const cad::Drawnitemrecord r = cad::unpackdrawnitem(bytes);
    EXPECT_EQ(r.drawnstate[1], 11);
    EXPECT_EQ(r.drawnstate[2], 12);
    EXPECT_EQ(r.drawnstate[3], -1);
    EXPECT_EQ(r.drawnvalues[1], 90.0);
    EXPECT_EQ(r.drawnvalues[2], 1.25);
    EXPECT_EQ(r.drawnvalues[3], 100.5);
    EXPECT_EQ(r.drawnvalues[4], -20.0);
    EXPECT_EQ(r.drawnvalue5, 3);
    // Unpacking keeps the padding blanks, so a comparison with a handle has to include them.
    EXPECT_EQ(r.handle1, "1A2B    ");
    EXPECT_EQ(r.drawnside, 1);
    EXPECT_EQ(r.calloutdrawn, -1);
    EXPECT_EQ(r.drawnx, 7.5);
    EXPECT_EQ(r.drawny, 8.5);
    EXPECT_EQ(r.drawnformat, 6);
    EXPECT_EQ(r.drawntext, "SLAB" + std::string(76, ' '));
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(r.drawnopts[static_cast<std::size_t>(i)], 100 + i) << i;
    EXPECT_EQ(r.drawnspare1, 3.0);
    EXPECT_EQ(r.drawnspare2, 4.0);
    EXPECT_EQ(r.handle2, "FF      ");
    EXPECT_EQ(r.textx, 9.25);
    EXPECT_EQ(r.texty, 10.25);
    EXPECT_EQ(r.drawnpicked, -1);
    EXPECT_EQ(r.drawnvalue2, 2.5);
    EXPECT_EQ(r.drawnview, 2);
    EXPECT_EQ(r.handles, "spare handles" + std::string(23, ' '));
    // Comparing the whole record also catches a field that unpacks correctly but is packed at the
    // wrong place or left out.
    EXPECT_EQ(cad::packdrawnitem(r), bytes);

    // 70000 needs more than 16 bits; read as two bytes it would come back as 4464.
    const std::string extra = extrasfixture("2C", 70000, -1);
    const cad::Extrasrecord e = cad::unpackextras(extra);
    EXPECT_EQ(e.handle, "2C      ");
    EXPECT_EQ(e.extraline, 70000);
    EXPECT_EQ(e.extratext, -1);
    EXPECT_EQ(cad::packextras(e), extra);
    // Short texts are padded with blanks, long ones cut.
    cad::Extrasrecord longer;
    longer.handle = "123456789";
    EXPECT_EQ(cad::packextras(longer).substr(0, 8), "12345678");
}

TEST_F(DrawnItems, FieldsByCallNumberGrowTheTable) {
    auto& table = app::state().cad.drawnitems;
    // Size 2 holds call number 1 only; the filler shows whether growing the table disturbs it.
    table.assign(2, std::string(cad::drawnitemrecordsize, 'x'));
    cad::Drawnitemrecord r;
    r.drawnformat = 6;
    r.handle1 = "1A2B";
    cad::setdrawnitem(12, r);
    // Call number 12 is stored at index 12, so the table needs 13 entries.
    ASSERT_EQ(table.size(), 13u);
    EXPECT_EQ(table[1], std::string(cad::drawnitemrecordsize, 'x'));  // kept
    EXPECT_EQ(cad::drawnitem(12).drawnformat, 6);
    EXPECT_EQ(cad::drawnitem(12).handle1, "1A2B    ");
    // Outside the table, or call number 0: an empty record.
    for (int32_t callno : {0, -1, 13, 99}) EXPECT_EQ(cad::drawnitem(callno).drawnformat, 0);
    cad::setdrawnitem(0, r);
    EXPECT_EQ(table.size(), 13u);
}

class SideFiles : public testsupport::AppTest {
protected:
    // The program is given DOS paths, while the test reads and writes the same files by paths
    // relative to this root, with the drive as a folder.
    testsupport::TempRoot root{"C"};
    const std::string dec = "C:\\ZORVA97\\DATA\\1234-01.DEC";
    const std::string dee = "C:\\ZORVA97\\DATA\\1234-01.DEE";
    const std::string dechost = "C/ZORVA97/DATA/1234-01.DEC";
    const std::string deehost = "C/ZORVA97/DATA/1234-01.DEE";
};

TEST_F(SideFiles, DrawnItemsFileByWholeRecords) {
    // A reference to the live table, so each load below shows through it.
    auto& items = app::state().cad.drawnitems;
    // Missing: the table stays as it was.
    items.assign(3, std::string(258, 'k'));
    cad::loadcallouts(dec);
    EXPECT_EQ(items.size(), 3u);

    // An empty file differs from a missing one: it replaces the table with index 0 and one zeroed
    // record.
    root.writefile(dechost, "");
    cad::loadcallouts(dec);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], std::string(258, '\0'));

    const std::string two = drawnfixture() + drawnfixture();
    // 600 bytes: two whole records (516) and 84 left over, which do not become a third record.
    root.writefile(dechost, two + std::string(84, 'z'));
    ui.expectmsgboxtitled("Damaged File");
    cad::loadcallouts(dec);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(cad::drawnitem(2).drawnformat, 6);
    // The partial record was told and kept before the save writes over it.
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/1234-01.DEC.damaged"), two + std::string(84, 'z'));
    // Only the records from index 1 on are written, so the file comes back as 516 bytes.
    cad::savecalloutsfile(dec);
    EXPECT_EQ(root.readfile(dechost), two);
}

TEST_F(SideFiles, ExtrasFileCompactedOnLoadOnly) {
    auto& extras = app::state().cad.extras;
    // The middle record has call number 0 and is dropped, which moves A3 from index 3 to 2.
    root.writefile(deehost, extrasfixture("A1", 5, 0) + extrasfixture("A2", 0, 0) + extrasfixture("A3", 7, -1));
    cad::loadextras(dee);
    ASSERT_EQ(extras.size(), 3u);
    EXPECT_EQ(cad::unpackextras(extras[1]).extraline, 5);
    EXPECT_EQ(cad::unpackextras(extras[2]).extraline, 7);
    EXPECT_EQ(cad::unpackextras(extras[2]).handle, "A3      ");

    // None linked: loaded unchanged.
    const std::string unlinked = extrasfixture("B1", 0, 0) + extrasfixture("B2", 0, -1);
    root.writefile(deehost, unlinked);
    cad::loadextras(dee);
    EXPECT_EQ(extras.size(), 3u);

    // The callouts of call number 5 deleted: the save keeps the record,
    // the next load drops it.
    root.writefile(deehost, extrasfixture("A1", 5, 0) + extrasfixture("A3", 7, -1));
    cad::loadextras(dee);
    // The table holds packed bytes, so this is a copy; the change counts only once it is packed
    // back into the entry.
    auto gone = cad::unpackextras(extras[1]);
    gone.extraline = 0;
    extras[1] = cad::packextras(gone);
    cad::saveextrasfile(dee);
    EXPECT_EQ(root.readfile(deehost), extrasfixture("A1", 0, 0) + extrasfixture("A3", 7, -1));
    cad::loadextras(dee);
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_EQ(cad::unpackextras(extras[1]).handle, "A3      ");
}

TEST_F(DrawnItems, CalloutRangeOnTheDrawing) {
    std::vector<datafiles::Barline> v(6);
    for (int i = 1; i <= 5; ++i) v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i);
    v[2].callno = 3;
    v[4].callno = 3;
    int32_t first = 0, last = 0;
    // The flag picks the end of the range: true gives the first line with the call number, false
    // the last.
    cad::Lastorfirstlineofcallout(v, 3, true, first);
    cad::Lastorfirstlineofcallout(v, 3, false, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4);
    EXPECT_FALSE(cad::Iscalloutondrawing(v, 3));
    // A line inside the callout's range counts.
    v[3].calloutondrawing = -1;
    EXPECT_TRUE(cad::Iscalloutondrawing(v, 3));
    EXPECT_FALSE(cad::Iscalloutondrawing(v, 0));
    EXPECT_FALSE(cad::Iscalloutondrawing(v, 7));
    // first still holds 2 here, so the 0 shows that the output is reset, not left alone.
    cad::Lastorfirstlineofcallout(v, 0, true, first);
    EXPECT_EQ(first, 0);
}

}  // namespace
