// Release files: 693-byte records back to back; the writer never shortens
// the file (blank records pad a shorter array) and upgrades the records it
// writes; every record read is upgraded (relno8 into a blank
// Releasenumber, relreserved2 into a blank shipperloadno), and upgrading
// twice changes nothing; short and empty files; the daily ".BAK" copy;
// readrelease2 on another drive; paths; read-only runs and failed writes
// that leave the file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <ctime>
#include <filesystem>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/temproot.h"

using namespace datafiles;

namespace {

// The file of job 1234 on the data drive as the temporary root names it. The messages below show
// the same file as C:\ZORVA97\DATA\REL\1234.REL.
const char* const relfile = "C/ZORVA97/DATA/REL/1234.REL";

Releaserecord release(const std::string& number) {
    Releaserecord r;
    r.Releasenumber = number;
    return r;
}

// An older record: the release number only in relno8, the load number in
// relreserved2.
Releaserecord olderrelease(const std::string& relno8, const std::string& load) {
    // Releasenumber and shipperloadno stay blank, which is the condition for the upgrade to fill
    // them from these two fields.
    Releaserecord r;
    r.relno8 = relno8;
    r.relreserved2 = load;
    return r;
}

// The expected file content for an array. Index 0 is skipped because it is never stored: record n
// of the file is element n of the array.
std::string bytesof(const std::vector<Releaserecord>& array) {
    std::string out;
    for (std::size_t i = 1; i < array.size(); ++i) out += array[i].encode();
    return out;
}

std::vector<Releaserecord> releases(std::initializer_list<Releaserecord> list) {
    // One blank element goes first as the unused index 0, so the list's first release lands at
    // index 1.
    std::vector<Releaserecord> out(1);
    out.insert(out.end(), list);
    return out;
}

// The release numbers without their padding, starting at index 1, so that arrays can be compared
// as short lists. A blank record shows as "".
std::vector<std::string> numbers(const std::vector<Releaserecord>& array) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < array.size(); ++i) out.push_back(array[i].Releasenumber.text());
    return out;
}

class ReleaseFiles : public testsupport::AppTest {
protected:
    // Two drives: C holds the data folder and E is the other drive that readrelease2 is pointed
    // at.
    testsupport::TempRoot root{"CE"};

    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "C:";
        // Set so that the local copy test can check that no release file is left in this folder.
        app::state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        root.makefolder("C/ZORVA97/DATA/REL");
        root.makefolder("C/ZORVA97/SYSTEM/misc");
    }
};

}  // namespace

TEST_F(ReleaseFiles, TwoWrittenOverFiveLeaveFive) {
    root.writefile(relfile, bytesof(releases({release("1234-1"), release("1234-2"), release("1234-3"),
                                              release("1234-4"), release("1234-5")})));
    // Passed by reference and changed by the writer: it goes in with two records and comes out
    // with five, matching what is now in the file.
    auto two = releases({release("1234-A"), release("1234-B")});
    ASSERT_TRUE(writerelease("1234", two));
    const std::string bytes = root.readfile(relfile);
    ASSERT_EQ(bytes.size(), 5u * 693);
    // Records 3 to 5 are overwritten with blank ones, 693 NUL bytes each, so the old releases do
    // not survive behind the two new ones.
    EXPECT_EQ(bytes.substr(2 * 693), std::string(3 * 693, '\0'));
    EXPECT_EQ(app::ubound(two), 5);

    std::vector<Releaserecord> back;
    ASSERT_TRUE(readrelease("1234", back));
    // The padding is read back as three releases with blank numbers; a reader of the array has to
    // expect such gaps.
    EXPECT_EQ(numbers(back), (std::vector<std::string>{"1234-A", "1234-B", "", "", ""}));
}

TEST_F(ReleaseFiles, OlderRecordsAreUpgradedOnceOnly) {
    struct Case {
        Releaserecord in;
        const char* number;
        const char* load;
        const char* reserved;
    };
    // Both load fields are filled. The newer field wins with 12, and the 7 stays in relreserved2
    // because it was not moved.
    Releaserecord bothset = olderrelease("1234-01", "7");
    bothset.shipperloadno = "12";
    // Releasenumber is already set and differs from relno8, so the upgrade must not replace
    // 1234-01A with 1234-01.
    Releaserecord numbered = olderrelease("1234-01", "");
    numbered.Releasenumber = "1234-01A";
    // Each case gives the record, then the release number, load number and relreserved2 expected
    // after the upgrade. In the first, the 7 moves to shipperloadno and relreserved2 is emptied.
    const Case cases[] = {
        {olderrelease("1234-01", "7"), "1234-01", "7", ""},
        {bothset, "1234-01", "12", "7"},
        {numbered, "1234-01A", "", ""},
        {Releaserecord{}, "", "", ""},
    };
    for (const Case& c : cases) {
        Releaserecord r = c.in;
        upgradereleaserecord(r);
        EXPECT_EQ(r.Releasenumber.text(), c.number);
        EXPECT_EQ(r.shipperloadno.text(), c.load);
        EXPECT_EQ(r.relreserved2.text(), c.reserved);
        // Records are upgraded on reading and again on writing, so a second pass must find nothing
        // left to move.
        Releaserecord again = r;
        upgradereleaserecord(again);
        EXPECT_EQ(again, r);
    }
    // An unused record keeps its bytes.
    Releaserecord blank;
    upgradereleaserecord(blank);
    EXPECT_EQ(blank, Releaserecord{});

    // Read from an older file, and written back upgraded.
    root.writefile(relfile, bytesof(releases({olderrelease("1234-01", "7")})));
    std::vector<Releaserecord> back;
    ASSERT_TRUE(readrelease("1234", back));
    // The raw text shows the fixed field widths: 12 characters for the release number and 3 for
    // the load number, filled up with blanks.
    EXPECT_EQ(back[1].Releasenumber.raw(), "1234-01     ");
    EXPECT_EQ(back[1].shipperloadno.raw(), "7  ");
    EXPECT_TRUE(back[1].relreserved2.isblank());
    auto older = releases({olderrelease("1234-02", "9")});
    ASSERT_TRUE(writerelease("1234", older));
    // The caller's own array is upgraded as well, not just the bytes on disk, so the two still
    // agree after the write.
    EXPECT_EQ(older[1].Releasenumber.text(), "1234-02");
    EXPECT_EQ(root.readfile(relfile), older[1].encode());
}

TEST_F(ReleaseFiles, ShortEmptyAndMissingFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> numbers;
    };
    const std::string one = release("1234-1").encode();
    // 700 bytes are one record of 693 and 7 bytes over, which are ignored. With less than one
    // whole record, or none, the array still gets one element with a blank number.
    const Case cases[] = {
        {"700 bytes", one + "1234567", {"1234-1"}},
        {"part of a record", one.substr(0, 600), {""}},
        {"empty", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.writefile(relfile, c.bytes);
        // A partial record is told once and the file kept as it was.
        std::filesystem::remove(root.host(relfile) + ".damaged");
        // Reported files are remembered in the state. Without clearing this, the second damaged
        // case would get no message, as its path is the same.
        app::state().datafiles.damagedreported.clear();
        // 700 leaves a remainder of 7 and 600 one of 600, so both are reported. An empty file
        // leaves 0 and is read without a message.
        if (c.bytes.size() % Releaserecord::size != 0)
            ui.expectmsgbox("The release file C:\\ZORVA97\\DATA\\REL\\1234.REL is damaged: its length of " +
                                std::to_string(c.bytes.size()) + " bytes is not a whole number of " +
                                std::to_string(Releaserecord::size) +
                                "-byte records (the last record is cut off).\r\n\r\nA copy of the file as it "
                                "was is kept as C:\\ZORVA97\\DATA\\REL\\1234.REL.damaged. What could be read "
                                "is used; what is missing takes its defaults.",
                            "Damaged File", platform::vbOK);
        // Two releases to start with, so the check below also shows that the array is replaced and
        // shrinks to one record.
        auto array = releases({release("KEPT"), release("KEPT2")});
        ASSERT_TRUE(readrelease("1234", array));
        // Checked inside the loop so that a message that did not come is blamed on its own case.
        ui.verify();
        EXPECT_EQ(numbers(array), c.numbers);
        if (!c.bytes.empty()) {
            EXPECT_EQ(root.readfile(std::string(relfile) + ".damaged"), c.bytes);
        }
    }
    std::filesystem::remove(root.host(relfile));
    auto array = releases({release("KEPT")});
    // Unlike an empty file, a missing one returns false and leaves the array as the caller had it.
    EXPECT_FALSE(readrelease("1234", array));
    EXPECT_EQ(numbers(array), std::vector<std::string>{"KEPT"});

    // A file that cannot be read is told, and the array stays.
    root.makefolder(relfile);
    std::string reason;
    try {
        // The system's error text ends up in the message, so it is taken from the same failing
        // read instead of being written out here.
        platform::readwholefile("C:\\ZORVA97\\DATA\\REL\\1234.REL");
    } catch (const platform::Error& e) {
        reason = e.what();
    }
    ui.expectmsgbox("The release file C:\\ZORVA97\\DATA\\REL\\1234.REL could not be read.\r\n\r\n" + reason +
                        "\r\n\r\nIts releases are not shown and the file is left as it was; try again when it is free.",
                    "Release File Not Read", platform::vbOK);
    EXPECT_FALSE(readrelease("1234", array));
    EXPECT_EQ(numbers(array), std::vector<std::string>{"KEPT"});
}

TEST_F(ReleaseFiles, ReadKeepsADailyBackup) {
    for (int age : {0, 1}) {
        // The second round must not find a copy left from the first, or its check would prove
        // nothing.
        std::filesystem::remove(root.host("C/ZORVA97/DATA/REL/1234.BAK"));
        root.writefile(relfile, release("1234-1").encode());
        root.agefile(relfile, age);
        std::vector<Releaserecord> array;
        // The blanks around the job number are dropped before the path is built; otherwise the
        // file would not be found.
        ASSERT_TRUE(readrelease(" 1234 ", array));
        // No copy is made for a file of age 0; at age 1 the read leaves one beside it.
        EXPECT_EQ(root.exists("C/ZORVA97/DATA/REL/1234.BAK"), age > 0) << age;
    }
}

TEST_F(ReleaseFiles, ReadFromAnotherDrive) {
    // Nothing on E: counts as done; its REL folder is made.
    std::vector<Releaserecord> array = releases({release("KEPT")});
    bool done = false;
    // The drive may be given with or without its colon: "E" here and "E:" below name the same
    // drive.
    readrelease2("1234", array, done, "E");
    EXPECT_TRUE(done);
    EXPECT_TRUE(root.exists("E/ZORVA97/DATA/REL"));
    // Done is reported although nothing was read, so a caller cannot take it as a sign that the
    // array was filled.
    EXPECT_EQ(numbers(array), std::vector<std::string>{"KEPT"});

    root.writefile("E/ZORVA97/DATA/REL/1234.REL", bytesof(releases({olderrelease("1234-01", "")})));
    done = false;
    readrelease2("1234", array, done, "E:");
    EXPECT_TRUE(done);
    // The old element is replaced, and the number comes from relno8: records from another drive
    // are upgraded too.
    EXPECT_EQ(numbers(array), std::vector<std::string>{"1234-01"});
    EXPECT_FALSE(root.exists("E/ZORVA97/DATA/REL/1234.BAK"));

    // Missing on the data drive itself: not done.
    done = false;
    readrelease2("9999", array, done, "C:");
    EXPECT_FALSE(done);
}

TEST_F(ReleaseFiles, Paths) {
    // The length of 8 is given so that the two NULs stay in the string. Blanks and NULs are
    // dropped and the name is upper-cased.
    EXPECT_EQ(releasefilepath(std::string("  ab12\0\0", 8)), "C:\\ZORVA97\\DATA\\REL\\AB12.REL");
    // A full path is taken as it is, without a change of case or a move to the data folder.
    EXPECT_EQ(releasefilepath("e:\\old\\x.rel"), "e:\\old\\x.rel");
}

TEST_F(ReleaseFiles, ReadOnlyRunsAndFailedWritesLeaveTheFile) {
    root.writefile(relfile, release("1234-1").encode());
    auto array = releases({release("NEW")});
    app::state().core.readonlysession = true;
    // A refused write in a read-only run returns false and shows no message, unlike a failed one
    // below.
    EXPECT_FALSE(writerelease("1234", array));
    EXPECT_EQ(root.readfile(relfile), release("1234-1").encode());
    app::state().core.readonlysession = false;

    // The writer does not make the REL folder.
    std::filesystem::remove_all(root.host("C/ZORVA97/DATA/REL"));
    std::string reason;
    try {
        // The same write is tried directly to learn the system's error text, which the expected
        // message has to contain.
        platform::writewholefile("C:\\ZORVA97\\DATA\\REL\\5678.REL", "x");
    } catch (const platform::Error& e) {
        reason = e.what();
    }
    ui.expectmsgbox("The release file C:\\ZORVA97\\DATA\\REL\\5678.REL could not be written.\r\n\r\n" + reason +
                        "\r\n\r\nThe file is as it was; your changes are not saved in it.",
                    "File Not Saved", platform::vbOK);
    EXPECT_FALSE(writerelease("5678", array));
}

TEST_F(ReleaseFiles, LocalCopyAndZipModes) {
    app::state().settings.localcopymode = true;
    auto two = releases({release("1234-1"), release("1234-2")});
    ASSERT_TRUE(writerelease("1234", two));
    // The release file itself is written on the data drive in this mode, and both the write and
    // the read leave no copy in the misc folder.
    EXPECT_EQ(root.readfile(relfile), bytesof(two));
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/misc/1234.REL"));
    std::vector<Releaserecord> back;
    ASSERT_TRUE(readrelease("1234", back));
    EXPECT_EQ(numbers(back), (std::vector<std::string>{"1234-1", "1234-2"}));
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/misc/1234.REL"));

    app::state().settings.localcopymode = false;
    app::state().settings.zipmode = true;
    auto one = releases({olderrelease("1234-09", "")});
    ASSERT_TRUE(writerelease("1234", one));
    EXPECT_EQ(app::ubound(one), 1);  // no padding in zip mode
    // The plain file still holds the two releases of the first part, while the new one went into
    // the ".zip" beside it.
    EXPECT_EQ(root.readfile(relfile), bytesof(two));
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/REL/1234.REL.zip"));
    // Both files exist now and differ, so getting 1234-09 shows that the zipped one is read in
    // this mode.
    ASSERT_TRUE(readrelease("1234", back));
    EXPECT_EQ(numbers(back), std::vector<std::string>{"1234-09"});  // upgraded on reading
}
