// The zip layer: an archive made here is a standard zip file (the system's
// own unzip tests it) holding one member per name, stored without folder
// under the upper-cased bare name; extraction gives the bytes back exactly,
// matching the member's name in any letter case; a damaged or missing
// archive is reported by a result code, never a crash; and a failed write
// leaves the old archive byte-identical.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <zip.h>

#include "platform/files/paths.h"
#include "platform/files/zip.h"
#include "support/filefaults.h"
#include "support/temproot.h"

using namespace platform;
using testsupport::injectwritefailure;
using testsupport::TempRoot;
using testsupport::WriteStage;

namespace {

// Bytes of every value, NULs and CR LF included, long enough to deflate.
std::string binarydata(size_t size) {
    std::string s;
    for (size_t i = 0; i < size; ++i) s += static_cast<char>((i * 7 + i / 251) % 256);
    return s;
}

std::vector<std::string> members(const std::string& archive) {
    std::vector<std::string> names;
    ZipResult r = zipmembers(archive, names);
    EXPECT_TRUE(r.ok()) << r.description;
    return names;
}

// An archive of one stored member whose zip64 sizes claim `claimed`
// bytes uncompressed, whatever the data holds.
std::string zip64archive(const std::string& name, const std::string& data, std::uint64_t claimed) {
    std::string out;
    auto put = [&out](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    auto sizes = [&] {  // the zip64 extra field
        put(0x0001, 2), put(16, 2), put(claimed, 8), put(data.size(), 8);
    };
    put(0x04034b50, 4), put(45, 2), put(0, 2), put(0, 2), put(0, 2), put(0x21, 2), put(crc, 4);
    put(0xFFFFFFFF, 4), put(0xFFFFFFFF, 4), put(name.size(), 2), put(20, 2);
    out += name;
    sizes();
    out += data;
    const std::size_t directory = out.size();
    put(0x02014b50, 4), put(45, 2), put(45, 2), put(0, 2), put(0, 2), put(0, 2), put(0x21, 2);
    put(crc, 4), put(0xFFFFFFFF, 4), put(0xFFFFFFFF, 4), put(name.size(), 2), put(20, 2);
    put(0, 2), put(0, 2), put(0, 2), put(0, 4), put(0, 4);
    out += name;
    sizes();
    const std::size_t directorysize = out.size() - directory;
    put(0x06054b50, 4), put(0, 2), put(0, 2), put(1, 2), put(1, 2), put(directorysize, 4);
    put(directory, 4), put(0, 2);
    return out;
}

int systemunziptest(const std::string& hostarchive) {
    std::string command = "unzip -tqq '" + hostarchive + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

class ZipTest : public ::testing::Test {
protected:
    TempRoot root{"CF"};
    void SetUp() override { root.makefolder("F/ZORVA97/DATA"); }
};

}  // namespace

TEST_F(ZipTest, PacksOneMemberUnderTheUpperCasedBareNameThatTheSystemUnzipReads) {
    const std::string data = binarydata(300000);
    root.writefile("F/ZORVA97/DATA/jobmas.txt", data);
    const std::string archive = "F:\\ZORVA97\\DATA\\JOBMAS.TXT.zip";

    ZipResult r = zipaddfile("F:\\ZORVA97\\DATA\\jobmas.txt", archive);
    ASSERT_TRUE(r.ok()) << r.description;
    EXPECT_EQ(members(archive), std::vector<std::string>{"JOBMAS.TXT"});
    EXPECT_TRUE(ziptest(archive).ok());
    EXPECT_EQ(systemunziptest(root.host("F/ZORVA97/DATA/JOBMAS.TXT.zip")), 0);
    // Deflated: the archive is much smaller than the repetitive data.
    EXPECT_LT(root.readfile("F/ZORVA97/DATA/JOBMAS.TXT.zip").size(), data.size() / 4);

    // Extracting gives identical bytes, matching the member in any case.
    r = zipextract(archive, "Jobmas.Txt", "C:\\LOCAL\\JOBMAS.TXT");
    ASSERT_FALSE(r.ok()) << "the target folder is missing";
    root.makefolder("C/LOCAL");
    r = zipextract(archive, "Jobmas.Txt", "C:\\LOCAL\\JOBMAS.TXT");
    ASSERT_TRUE(r.ok()) << r.description;
    EXPECT_EQ(root.readfile("C/LOCAL/JOBMAS.TXT"), data);

    std::int64_t size = -1;
    ASSERT_TRUE(zipuncompressedsize(archive, size).ok());
    EXPECT_EQ(size, static_cast<std::int64_t>(data.size()));
}

TEST_F(ZipTest, RepackingReplacesTheMemberOfThatNameAndKeepsOthers) {
    root.writefile("F/ZORVA97/DATA/1234.REL", "first");
    root.writefile("F/ZORVA97/DATA/OTHER.TXT", "other");
    const std::string archive = "F:\\ZORVA97\\DATA\\1234.REL.zip";
    ASSERT_TRUE(zipaddfile("F:\\ZORVA97\\DATA\\1234.REL", archive).ok());
    ASSERT_TRUE(zipaddfile("F:\\ZORVA97\\DATA\\OTHER.TXT", archive).ok());

    // The same name in another case replaces the member, never adds one.
    root.writefile("F/ZORVA97/DATA/sub/1234.rel", "second, longer");
    ASSERT_TRUE(zipaddfile("F:\\ZORVA97\\DATA\\SUB\\1234.rel", archive).ok());
    EXPECT_EQ(members(archive), (std::vector<std::string>{"1234.REL", "OTHER.TXT"}));
    ASSERT_TRUE(zipextract(archive, "1234.rel", "F:\\ZORVA97\\DATA\\OUT.REL").ok());
    EXPECT_EQ(root.readfile("F/ZORVA97/DATA/OUT.REL"), "second, longer");

    // Fresh: the archive holds this member only.
    ASSERT_TRUE(zipaddfile("F:\\ZORVA97\\DATA\\1234.REL", archive, true).ok());
    EXPECT_EQ(members(archive), std::vector<std::string>{"1234.REL"});

    // An empty file packs and extracts as an empty member.
    root.writefile("F/ZORVA97/DATA/CERTFILE", "");
    ASSERT_TRUE(zipaddfile("F:\\ZORVA97\\DATA\\CERTFILE", "F:\\ZORVA97\\DATA\\CERTFILE.zip").ok());
    ASSERT_TRUE(ziptest("F:\\ZORVA97\\DATA\\CERTFILE.zip").ok());
    root.writefile("F/ZORVA97/DATA/C2", "stale");
    ASSERT_TRUE(zipextract("F:\\ZORVA97\\DATA\\CERTFILE.zip", "CERTFILE", "F:\\ZORVA97\\DATA\\C2").ok());
    EXPECT_EQ(root.readfile("F/ZORVA97/DATA/C2"), "");
}

TEST_F(ZipTest, DamagedAndMissingArchivesAreReportedAndLeftAlone) {
    root.writefile("F/ZORVA97/DATA/JOBMAS.TXT", binarydata(20000));
    const std::string archive = "F:\\ZORVA97\\DATA\\JOBMAS.TXT.zip";
    ASSERT_TRUE(zipaddfile("F:\\ZORVA97\\DATA\\JOBMAS.TXT", archive).ok());
    const std::string whole = root.readfile("F/ZORVA97/DATA/JOBMAS.TXT.zip");

    // A byte changed inside the compressed data: the CRC (or the inflater) catches it.
    std::string flipped = whole;
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x55);
    // A changed byte only shows when the member is read.
    struct Case {
        const char* what;
        std::string bytes;
        bool structural;
    };
    const Case cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2), true},
        {"cut before the end record", whole.substr(0, whole.size() - 10), true},
        {"one byte changed", flipped, false},
        {"not an archive", "PK but not really", true},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.writefile("F/ZORVA97/DATA/JOBMAS.TXT.zip", c.bytes);
        EXPECT_FALSE(ziptest(archive).ok());
        ZipResult r = zipextract(archive, "JOBMAS.TXT", "F:\\ZORVA97\\DATA\\OUT.TXT");
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.description.empty());
        EXPECT_FALSE(root.exists("F/ZORVA97/DATA/OUT.TXT"));
        std::int64_t size = -1;
        EXPECT_EQ(zipuncompressedsize(archive, size).ok(), !c.structural);
        if (c.structural) {
            EXPECT_EQ(size, 0);
            // Adding to a damaged archive fails and leaves it as it was.
            EXPECT_FALSE(zipaddfile("F:\\ZORVA97\\DATA\\JOBMAS.TXT", archive).ok());
            EXPECT_EQ(root.readfile("F/ZORVA97/DATA/JOBMAS.TXT.zip"), c.bytes);
        }
        // A fresh archive replaces the damaged one.
        ASSERT_TRUE(zipaddfile("F:\\ZORVA97\\DATA\\JOBMAS.TXT", archive, true).ok());
        EXPECT_TRUE(ziptest(archive).ok());
    }

    ZipResult missing = ziptest("F:\\ZORVA97\\DATA\\NONE.zip");
    EXPECT_EQ(missing.code, ZIP_ER_NOENT);
    EXPECT_EQ(zipextract(archive, "NOSUCH.TXT", "F:\\ZORVA97\\DATA\\OUT.TXT").code, ZIP_ER_NOENT);
    EXPECT_EQ(zipaddfile("F:\\ZORVA97\\DATA\\NOSUCH.TXT", "F:\\ZORVA97\\DATA\\N.zip").code,
              ZIP_ER_NOENT);
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/N.zip"));
}

TEST_F(ZipTest, AFailedWriteLeavesTheOldArchiveWhole) {
    root.writefile("F/ZORVA97/DATA/MATERIAL.TXT", "old material");
    const std::string archive = "F:\\ZORVA97\\DATA\\MATERIAL.TXT.zip";
    ASSERT_TRUE(zipaddfile("F:\\ZORVA97\\DATA\\MATERIAL.TXT", archive).ok());
    const std::string before = root.readfile("F/ZORVA97/DATA/MATERIAL.TXT.zip");

    root.writefile("F/ZORVA97/DATA/MATERIAL.TXT", binarydata(50000));
    injectwritefailure(WriteStage::Write, ENOSPC, 100);
    ZipResult r = zipaddfile("F:\\ZORVA97\\DATA\\MATERIAL.TXT", archive, true);
    EXPECT_EQ(r.code, ZIP_ER_WRITE);
    EXPECT_EQ(root.readfile("F/ZORVA97/DATA/MATERIAL.TXT.zip"), before);

    // The same for an extraction over an existing file.
    root.writefile("F/ZORVA97/DATA/OUT.TXT", "kept");
    injectwritefailure(WriteStage::Rename, EACCES);
    EXPECT_FALSE(zipextract(archive, "MATERIAL.TXT", "F:\\ZORVA97\\DATA\\OUT.TXT").ok());
    EXPECT_EQ(root.readfile("F/ZORVA97/DATA/OUT.TXT"), "kept");
}

TEST_F(ZipTest, AddingBesideAMemberInAFolderKeepsBothAndTheArchiveWhole) {
    // An archive made elsewhere, its member stored under a folder path.
    const std::string hostarchive = root.host("F/ZORVA97/DATA/JOBMAS.TXT.zip");
    int error = 0;
    zip_t* za = zip_open(hostarchive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    const std::string older = binarydata(40000);
    zip_source_t* src = zip_source_buffer(za, older.data(), older.size(), 0);
    ASSERT_GE(zip_file_add(za, "DATA/JOBMAS.TXT", src, ZIP_FL_ENC_GUESS), 0);
    ASSERT_EQ(zip_close(za), 0);

    const std::string archive = "F:\\ZORVA97\\DATA\\JOBMAS.TXT.zip";
    for (const std::string& data : {binarydata(30000), std::string("second save")}) {
        root.writefile("F/ZORVA97/DATA/JOBMAS.TXT", data);
        ZipResult r = zipaddfile("F:\\ZORVA97\\DATA\\JOBMAS.TXT", archive);
        ASSERT_TRUE(r.ok()) << r.description;
        EXPECT_EQ(members(archive), (std::vector<std::string>{"DATA/JOBMAS.TXT", "JOBMAS.TXT"}));
        EXPECT_EQ(systemunziptest(hostarchive), 0);
        ASSERT_TRUE(zipextract(archive, "JOBMAS.TXT", "F:\\ZORVA97\\DATA\\OUT.TXT").ok());
        EXPECT_EQ(root.readfile("F/ZORVA97/DATA/OUT.TXT"), data);
    }
}

TEST_F(ZipTest, AMemberClaimingMoreThanTheArchiveCanHoldIsRefused) {
    const std::string archive = "F:\\ZORVA97\\DATA\\JOBMAS.TXT.zip";
    struct Case {
        const char* what;
        std::uint64_t claimed;
        bool ok;
    };
    const Case cases[] = {
        {"the true size", 5, true},
        {"2^63 bytes", std::uint64_t{1} << 63, false},
        {"2^63 - 1 bytes", (std::uint64_t{1} << 63) - 1, false},
        {"more than any data file", std::uint64_t{1} << 40, false},
        {"beyond the best deflate ratio", 10'000'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.writefile("F/ZORVA97/DATA/JOBMAS.TXT.zip", zip64archive("JOBMAS.TXT", "hello", c.claimed));
        EXPECT_EQ(ziptest(archive).ok(), c.ok) << ziptest(archive).description;
        std::int64_t size = -1;
        ZipResult r = zipuncompressedsize(archive, size);
        EXPECT_EQ(r.ok(), c.ok);
        EXPECT_EQ(size, c.ok ? 5 : 0);
        r = zipextract(archive, "JOBMAS.TXT", "F:\\ZORVA97\\DATA\\OUT.TXT");
        EXPECT_EQ(r.ok(), c.ok) << r.description;
        EXPECT_EQ(root.readfile("F/ZORVA97/DATA/OUT.TXT"), c.ok ? "hello" : "");
        if (!c.ok) {
            EXPECT_EQ(r.code, ZIP_ER_INCONS) << r.description;
            EXPECT_FALSE(root.exists("F/ZORVA97/DATA/OUT.TXT"));
        }
        ::unlink(root.host("F/ZORVA97/DATA/OUT.TXT").c_str());
    }
}
