// The file layout of bar lines, jobs and releases: every field at its byte
// offset and width, numbers little-endian, a cleared record all NULs, the
// weight totals with the first index varying fastest, records read and
// written back byte for byte, and short input refused without harm.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "datafiles/records/bytes.h"
#include "datafiles/records/records.h"
#include "platform/files/error.h"

using datafiles::Barline;
using datafiles::FixedText;
using datafiles::Jobrecord;
using datafiles::OneBased;
using datafiles::Releaserecord;
using datafiles::WeightTotals;

namespace {

// Gives count bytes from offset as upper-case pairs with a blank between, in file order, so 0xFE
// 0xFF reads "FE FF". The range is not checked: offset + count must lie within bytes.
std::string hex(const std::string& bytes, std::size_t offset, std::size_t count) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = offset; i < offset + count; ++i) {
        // Plain char may be signed; without the cast a byte of 0x80 or more could turn negative
        // and index outside digits.
        const auto b = static_cast<uint8_t>(bytes[i]);
        if (!s.empty()) s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Fills a field so that every one of its bytes on file is non-zero.
template <std::size_t N>
void fill(FixedText<N>& t) { t = std::string(N, 'x'); }
// Both bytes differ from zero. A value such as 1 would leave a NUL inside the field, which
// checkoffsets would report as a byte that does not belong to it.
void fill(int16_t& v) { v = 0x0102; }
void fill(int32_t& v) { v = 0x01020304; }
// Built from its bits because ordinary values have zero bytes: 1.0f is 3F800000, with two of them.
void fill(float& v) { v = std::bit_cast<float>(0x3F812345u); }
template <class T, std::size_t N>
void fill(std::array<T, N>& a) {
    // The element overloads must stand above this template. For elements such as int32_t or float
    // the call finds only functions declared before it, so one added below would not be seen.
    for (T& v : a) fill(v);
}
template <class T, std::size_t N>
void fill(OneBased<T, N>& a) {
    for (T& v : a) fill(v);
}
void fill(WeightTotals& t) { fill(t.cells); }

// One row of a layout table. The std::function hides the type of the field, so texts, numbers and
// arrays fit in the same vector.
template <class R>
struct Field {
    const char* name;
    std::size_t offset;
    std::size_t width;
    std::function<void(R&)> set;
};

// The name serves twice, as the text shown on a failure and as the member that is filled. Offset
// and width are typed in as numbers, so the tables check the encoding against figures that do not
// come from it.
#define FIELD(R, name, offset, width) \
    Field<R> { #name, offset, width, [](R& r) { fill(r.name); } }

// Rows must be in file order with none left out, since each has to start where the one before
// ends. Array fields take one row for all their elements: dim is 13 numbers of 4 bytes (52) and
// dfinputs 50 of them (200). The last row ends at 450 + 50 = 500, which must equal Barline::size.
const std::vector<Field<Barline>> barlinefields = {
    FIELD(Barline, fab, 0, 2),
    FIELD(Barline, lab, 2, 2),
    FIELD(Barline, ep, 4, 2),
    FIELD(Barline, adde, 6, 3),
    FIELD(Barline, structure, 9, 15),
    FIELD(Barline, req, 24, 4),
    FIELD(Barline, line, 28, 4),
    FIELD(Barline, code, 32, 4),
    FIELD(Barline, plusminus, 36, 1),
    FIELD(Barline, times, 37, 4),
    FIELD(Barline, qty, 41, 4),
    FIELD(Barline, szgr, 45, 12),
    FIELD(Barline, taglen, 57, 4),
    FIELD(Barline, cutlen, 61, 4),
    FIELD(Barline, mark, 65, 8),
    FIELD(Barline, typ, 73, 3),
    FIELD(Barline, comment, 76, 30),
    FIELD(Barline, dim, 106, 52),
    FIELD(Barline, markexists, 158, 1),
    FIELD(Barline, varygroup, 159, 4),
    FIELD(Barline, k9, 163, 4),
    FIELD(Barline, rccode, 167, 1),
    FIELD(Barline, rcshoplen, 168, 4),
    FIELD(Barline, lineweightlbs, 172, 4),
    FIELD(Barline, dfinputs, 176, 200),
    FIELD(Barline, noteonnextline, 376, 2),
    FIELD(Barline, taglenentered, 378, 2),
    FIELD(Barline, cutlenentered, 380, 2),
    FIELD(Barline, callno, 382, 2),
    FIELD(Barline, functiongroup, 384, 2),
    FIELD(Barline, calloutondrawing, 386, 2),
    FIELD(Barline, relcode, 388, 4),
    FIELD(Barline, fbcrcode, 392, 2),
    FIELD(Barline, acclbs, 394, 4),
    FIELD(Barline, accunits, 398, 5),
    FIELD(Barline, accdesc, 403, 30),
    FIELD(Barline, cadentityhandle, 433, 8),
    FIELD(Barline, cadautolabelfcnco, 441, 1),
    FIELD(Barline, estmult, 442, 4),
    FIELD(Barline, detlabel, 446, 4),
    FIELD(Barline, commentexpanded, 450, 50),
};

// enotes is 10 texts of 30 bytes (300) and totals is 20 by 4 numbers of 4 bytes (320). The
// reserved numbers at the end bring the record to 968 + 32 = 1000 bytes.
const std::vector<Field<Jobrecord>> jobfields = {
    FIELD(Jobrecord, Jobnumber, 0, 8),
    FIELD(Jobrecord, Jobname, 8, 25),
    FIELD(Jobrecord, customer, 33, 25),
    FIELD(Jobrecord, szish, 58, 1),
    FIELD(Jobrecord, lenim, 59, 1),
    FIELD(Jobrecord, contracttons, 60, 4),
    FIELD(Jobrecord, startdate, 64, 8),
    FIELD(Jobrecord, biddate, 72, 8),
    FIELD(Jobrecord, location1, 80, 30),
    FIELD(Jobrecord, location2, 110, 30),
    FIELD(Jobrecord, Citystzip, 140, 30),
    FIELD(Jobrecord, pojobno, 170, 15),
    FIELD(Jobrecord, phoneno, 185, 15),
    FIELD(Jobrecord, dot, 200, 15),
    FIELD(Jobrecord, idno, 215, 15),
    FIELD(Jobrecord, inspectedby, 230, 15),
    FIELD(Jobrecord, contact, 245, 15),
    FIELD(Jobrecord, fabrule, 260, 30),
    FIELD(Jobrecord, enotes, 290, 300),
    FIELD(Jobrecord, totals, 590, 320),
    FIELD(Jobrecord, customerjobno, 910, 15),
    FIELD(Jobrecord, highestloadnumber, 925, 2),
    FIELD(Jobrecord, loadcolor, 927, 8),
    FIELD(Jobrecord, companyindex, 935, 2),
    FIELD(Jobrecord, filemarker, 937, 2),
    FIELD(Jobrecord, recordcount, 939, 2),
    FIELD(Jobrecord, jobcolor, 941, 8),
    FIELD(Jobrecord, muswitch, 949, 1),
    FIELD(Jobrecord, mtrrequired, 950, 1),
    FIELD(Jobrecord, jobscrap, 951, 5),
    FIELD(Jobrecord, roundtaglenroundcu, 956, 1),
    FIELD(Jobrecord, jobcomparetothises, 957, 8),
    FIELD(Jobrecord, jobreserved3, 965, 3),
    FIELD(Jobrecord, jobreservedlongs, 968, 32),
};

// The totals have the same 320 bytes as in a job but start at 283. The last row ends at 665 + 28 =
// 693, which must be the size of the record.
const std::vector<Field<Releaserecord>> releasefields = {
    FIELD(Releaserecord, relno8, 0, 8),
    FIELD(Releaserecord, Materialusage, 8, 30),
    FIELD(Releaserecord, Matcode, 38, 2),
    FIELD(Releaserecord, grade, 40, 4),
    FIELD(Releaserecord, datetagged, 44, 8),
    FIELD(Releaserecord, dwgno, 52, 8),
    FIELD(Releaserecord, revision, 60, 8),
    FIELD(Releaserecord, orderno, 68, 8),
    FIELD(Releaserecord, dateordered, 76, 8),
    FIELD(Releaserecord, datetodeliver, 84, 8),
    FIELD(Releaserecord, datetofab, 92, 8),
    FIELD(Releaserecord, fablocation, 100, 10),
    FIELD(Releaserecord, fabinfo, 110, 20),
    FIELD(Releaserecord, inputby, 130, 3),
    FIELD(Releaserecord, notes, 133, 150),
    FIELD(Releaserecord, totals, 283, 320),
    FIELD(Releaserecord, relcolor, 603, 8),
    FIELD(Releaserecord, shipperno, 611, 8),
    FIELD(Releaserecord, relsymbol, 619, 2),
    FIELD(Releaserecord, relreserved2, 621, 2),
    FIELD(Releaserecord, lasttagnumber, 623, 2),
    FIELD(Releaserecord, reldescriptor, 625, 3),
    FIELD(Releaserecord, relbiditem, 628, 10),
    FIELD(Releaserecord, Releasenumber, 638, 12),
    FIELD(Releaserecord, shipperloadno, 650, 3),
    FIELD(Releaserecord, lightbenttotallbs, 653, 4),
    FIELD(Releaserecord, epoxytotallbs, 657, 4),
    FIELD(Releaserecord, epoxytotallbsshipp, 661, 4),
    FIELD(Releaserecord, relreservedlongs, 665, 28),
};

#undef FIELD

// Each field, filled alone in a cleared record, occupies exactly its bytes;
// the fields tile the record with no gap.
template <class R>
void checkoffsets(const std::vector<Field<R>>& fields) {
    std::size_t next = 0;
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.offset, next) << "gap or overlap before the field";
        next = f.offset + f.width;
        // A new record for each field, so that bytes filled for an earlier one cannot hide a field
        // written in the wrong place.
        R r;
        f.set(r);
        const std::string bytes = r.encode();
        // Must stop here on a wrong size, because the loop below reads bytes by index up to
        // R::size.
        ASSERT_EQ(bytes.size(), R::size);
        for (std::size_t i = 0; i < R::size; ++i) {
            const bool inside = i >= f.offset && i < f.offset + f.width;
            // Tests both ways at once: a NUL inside the field and a non-NUL outside it both fail.
            // For lab at offset 2, width 2, just bytes 2 and 3 may be non-zero.
            ASSERT_EQ(bytes[i] != '\0', inside) << "byte " << i;
        }
    }
    // Catches a table that stops early: bytes after the last row would otherwise belong to no
    // field.
    EXPECT_EQ(next, R::size);
}

template <class R>
void checkrandomroundtrip(uint32_t seed) {
    // The seed is fixed, so the buffer number in a failure message leads to the same bytes on the
    // next run.
    std::mt19937 random(seed);
    for (int n = 0; n < 200; ++n) {
        std::string bytes(R::size, '\0');
        // Each call gives 32 random bits, of which the cast keeps the low 8. Texts thus get
        // control characters and floats get odd bit patterns, NaNs among them, all of which have
        // to come back unchanged.
        for (char& c : bytes) c = static_cast<char>(random());
        R r;
        ASSERT_TRUE(r.decode(bytes));
        // Compared as hex so that a failure prints readable bytes.
        ASSERT_EQ(hex(r.encode(), 0, R::size), hex(bytes, 0, R::size)) << "buffer " << n;
    }
}

// Decoding fewer bytes than a record reports false and leaves the record
// as it was; bytes beyond the record are not read.
template <class R>
void checkshortinput() {
    std::string bytes(R::size + 7, '\x5A');
    // Nothing, one byte, half a record and one byte too few; for a bar line of 500 bytes these are
    // 0, 1, 250 and 499.
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, R::size / 2, R::size - 1}) {
        SCOPED_TRACE(length);
        R r;
        // The record starts out full of 0x11 while the input is 0x5A, so a decode that copied some
        // fields before noticing the short length would show in the comparison. In a float these
        // bytes are an ordinary number; a NaN pattern could make two identical records compare
        // unequal.
        r.decode(std::string(R::size, '\x11'));
        const R before = r;
        EXPECT_FALSE(r.decode(std::string_view(bytes).substr(0, length)));
        EXPECT_TRUE(r == before);
        // The same refusal for a span with a null pointer and no length.
        EXPECT_FALSE(r.decode(std::span<const uint8_t>()));
    }
    R r;
    EXPECT_TRUE(r.decode(bytes));
    // The input is 7 bytes too long; only its first R::size bytes may come back.
    EXPECT_EQ(r.encode(), bytes.substr(0, R::size));
}

}  // namespace

TEST(RecordLayout, EveryFieldAtItsOffset) {
    {
        // The braces end the trace with each block, so the name of one record type does not appear
        // in failures of the next.
        SCOPED_TRACE("Barline");
        checkoffsets(barlinefields);
    }
    {
        SCOPED_TRACE("Jobrecord");
        checkoffsets(jobfields);
    }
    {
        SCOPED_TRACE("Releaserecord");
        checkoffsets(releasefields);
    }
}

TEST(RecordLayout, ClearedJobHoldsNulsAndTotalsAreLittleEndianFirstIndexFastest) {
    Jobrecord job;
    // The last of the 80 cells: 590 + 79 * 4 = 906.
    job.totals(20, 4) = 7;
    std::string bytes = job.encode();
    EXPECT_EQ(hex(bytes, 906, 4), "07 00 00 00");
    // Every other byte, every text field included, is NUL.
    bytes.replace(906, 4, 4, '\0');
    EXPECT_EQ(bytes, std::string(1000, '\0'));

    Jobrecord back;
    // Set beforehand so that decode must overwrite it with NULs; one that skipped empty fields
    // would leave "OLD" in place.
    back.Jobname = "OLD";
    ASSERT_TRUE(back.decode(job.encode()));
    EXPECT_TRUE(back.Jobnumber.isblank());
    EXPECT_TRUE(back.Jobname.isblank());
    EXPECT_TRUE(back.enotes[10].isblank());
    EXPECT_EQ(back.totals(20, 4), 7);
}

TEST(RecordLayout, WeightTotalsCells) {
    struct Case {
        int i, j;
        // A cell lies at the start of the totals plus ((i - 1) + (j - 1) * 20) * 4. For (1,2) in a
        // job that is 590 + 80 = 670, right after (20,1) at 666; in a release, which starts at
        // 283, it is 363.
        std::size_t joboffset, releaseoffset;
    } cases[] = {{1, 1, 590, 283}, {20, 1, 666, 359}, {1, 2, 670, 363}, {20, 4, 906, 599}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "totals(" << c.i << "," << c.j << ")");
        Jobrecord job;
        Releaserecord release;
        job.totals(c.i, c.j) = -2;
        // 100000 is 0x000186A0, so its low byte A0 comes first on file.
        release.totals(c.i, c.j) = 100000;
        EXPECT_EQ(hex(job.encode(), c.joboffset, 4), "FE FF FF FF");
        EXPECT_EQ(hex(release.encode(), c.releaseoffset, 4), "A0 86 01 00");
    }
    WeightTotals t;
    EXPECT_THROW(t(0, 1), platform::Error);
    // Each index needs its own range check, 1 to 20 and 1 to 4. By the cell formula (21,1) falls
    // on (1,2), so a check of the total position alone would let it through.
    EXPECT_THROW(t(21, 1), platform::Error);
    EXPECT_THROW(t(1, 5), platform::Error);
}

TEST(RecordLayout, NumbersAndFlags) {
    Barline line;
    line.estmult = 1.0f;
    line.qty = 0x12345678;
    // A true flag is -1 as a 16-bit number, which is why both bytes read FF below.
    line.taglenentered = datafiles::flagvalue(true);
    line.dim[0] = 1;
    line.dim[12] = -1;
    // 258 is 0x0102, so the bytes 02 01 show the order. The place is 176 + 49 * 4 = 372.
    line.dfinputs[49] = 258;
    const std::string bytes = line.encode();
    EXPECT_EQ(hex(bytes, 442, 4), "00 00 80 3F");
    EXPECT_EQ(hex(bytes, 41, 4), "78 56 34 12");
    EXPECT_EQ(hex(bytes, 378, 2), "FF FF");
    EXPECT_EQ(hex(bytes, 106, 4), "01 00 00 00");  // dim(0) first
    EXPECT_EQ(hex(bytes, 154, 4), "FF FF FF FF");  // dim(12) last
    EXPECT_EQ(hex(bytes, 372, 4), "02 01 00 00");  // dfinputs(49)

    Jobrecord job;
    job.enotes[1] = "A";
    job.enotes[10] = "Z";
    // Counted from 1 like enotes, so element 8 is the last: 968 + 7 * 4 = 996.
    job.jobreservedlongs[8] = 3;
    const std::string jb = job.encode();
    EXPECT_EQ(jb[290], 'A');
    EXPECT_EQ(jb[290 + 9 * 30], 'Z');
    EXPECT_EQ(hex(jb, 996, 4), "03 00 00 00");
    // Notes run from 1 to 10; an index on either side throws instead of reaching into a
    // neighbouring field.
    EXPECT_THROW(job.enotes[0], platform::Error);
    EXPECT_THROW(job.enotes[11], platform::Error);
}

TEST(RecordLayout, TextFieldsPadWithBlanksAndReadTrimmed) {
    Releaserecord release;
    release.Releasenumber = "1234-001";
    release.grade = "GRADE60";  // cut to the width
    // Only the missing 13 of the 15 characters are filled with blanks; a NUL already in the value
    // stays in raw().
    release.notes[3] = std::string("n\0", 2);
    EXPECT_EQ(release.Releasenumber.raw(), "1234-001    ");
    EXPECT_EQ(release.Releasenumber.text(), "1234-001");
    EXPECT_EQ(release.grade.raw(), "GRAD");
    EXPECT_EQ(release.notes[3].raw(), std::string("n\0", 2) + std::string(13, ' '));
    const std::string bytes = release.encode();
    EXPECT_EQ(bytes.substr(638, 12), "1234-001    ");
    EXPECT_EQ(bytes.substr(40, 4), "GRAD");

    // A NUL-filled field, a blank-filled one and an empty value read alike.
    FixedText<6> nuls, blanks("      "), empty("");
    // The two kinds of empty differ on file: a field never set holds NULs, one assigned an empty
    // value holds blanks. Code comparing raw bytes sees a difference that text() and isblank() do
    // not.
    EXPECT_EQ(nuls.raw(), std::string(6, '\0'));
    EXPECT_EQ(empty.raw(), std::string(6, ' '));
    EXPECT_EQ(nuls.text(), "");
    EXPECT_EQ(blanks.text(), "");
    EXPECT_TRUE(nuls.isblank());
    EXPECT_TRUE(blanks.isblank());
}

TEST(RecordLayout, RandomBytesRoundTripByteForByte) {
    checkrandomroundtrip<Barline>(1);
    checkrandomroundtrip<Jobrecord>(2);
    checkrandomroundtrip<Releaserecord>(3);
}

TEST(RecordLayout, ShortInputIsRefused) {
    checkshortinput<Barline>();
    checkshortinput<Jobrecord>();
    checkshortinput<Releaserecord>();
}

TEST(RecordLayout, ClearResetsEveryField) {
    Barline line;
    // Every byte is made non-zero first, so a field that clear() missed would show up in the
    // encoded bytes.
    ASSERT_TRUE(line.decode(std::string(Barline::size, '\x7F')));
    line.clear();
    EXPECT_EQ(line.encode(), std::string(Barline::size, '\0'));
}

TEST(RecordBytes, OtherNumberKinds) {
    uint8_t b[8] = {};
    datafiles::bytes::putdouble(b, 1.0);
    EXPECT_EQ(hex(std::string(reinterpret_cast<char*>(b), 8), 0, 8), "00 00 00 00 00 00 F0 3F");
    EXPECT_EQ(datafiles::bytes::getdouble(b), 1.0);
    // The amount is a whole number of ten-thousandths, so four decimals are kept exactly, with no
    // rounding through a double.
    datafiles::bytes::putcurrency(b, -12345678901234);  // -1234567890.1234
    EXPECT_EQ(datafiles::bytes::getcurrency(b), -12345678901234);
    // The highest byte is last and carries the sign.
    EXPECT_EQ(b[7], 0xFF);
    // -2 is 0xFFFE in 16 bits, hence FE and then FF. The buffer is used again, so these two bytes
    // replace the start of the currency value.
    datafiles::bytes::putint16(b, -2);
    EXPECT_EQ(datafiles::bytes::getint16(b), -2);
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[1], 0xFF);
}
