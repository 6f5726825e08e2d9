// The job master file and its update queue: the writer marks records 1 and
// n (2468 and n at bytes 938/940 of each), never shortens the file and
// reads its markers back; the reader accepts a file whose markers agree or
// that carries none, reads a disagreeing file again for the file routines'
// bound and then reports it unavailable (quit question) and leaves the
// array alone, never using it; daily ".BAK" and ".bac" copies; the queue is
// merged in order (the later record of a job wins), is gone afterwards,
// and goes back to the queue when the job master cannot be had; appends
// racing with merges are each merged exactly once; the in-place totals
// rewrite and the duplicate removal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/lockfiles.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/processcounters.h"
#include "support/temproot.h"

using namespace datafiles;

namespace {

// Paths handed to root are relative to the temporary root and start with the drive letter as a
// folder, so this is C:\ZORVA97\DATA\JOBMAS.TXT as the routines name it.
const char* const jobmas = "C/ZORVA97/DATA/JOBMAS.TXT";
const char* const queuefile = "C/ZORVA97/DATA/JOBMAS.UPD";

// Fields not set here keep the defaults of Jobrecord, so job("B").encode() is the exact image of
// an otherwise untouched record. The tons double as a sequence number in the test that races
// appends with merges.
Jobrecord job(const std::string& number, const std::string& name = "", int32_t tons = 0) {
    Jobrecord j;
    j.Jobnumber = number;
    j.Jobname = name;
    j.contracttons = tons;
    return j;
}

// An array from 1 of the given jobs.
std::vector<Jobrecord> jobs(std::initializer_list<Jobrecord> list) {
    // Element 0 is a placeholder, so that an index equals the record number in the file and
    // app::ubound gives the number of records.
    std::vector<Jobrecord> out(1);
    out.insert(out.end(), list);
    return out;
}

// Element 0 is skipped because it has no place in the file: record n starts at byte (n - 1) *
// 1000.
std::string bytesof(const std::vector<Jobrecord>& array) {
    std::string out;
    for (std::size_t i = 1; i < array.size(); ++i) out += array[i].encode();
    return out;
}

// Low byte first. Each byte goes through uint8_t because a plain char may be signed, and 0xA4
// would then extend into the high byte. Bytes A4 09 give 0x09A4 = 2468.
int16_t integerat(const std::string& bytes, std::size_t offset) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[offset]) | (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}

// The inverse of integerat: 2468 is stored as A4 09. It overwrites two bytes in place, so both
// must already exist in the string.
void putinteger(std::string& bytes, std::size_t offset, int16_t value) {
    bytes[offset] = static_cast<char>(value & 0xff);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xff);
}

// A job master of `count` jobs J1..Jn with the marker pair in records 1
// and `marked` (none when 0).
std::string jobfile(int count, int marked) {
    // `marked` must not exceed `count`, since the marker pair is written into records that are
    // already there. A `marked` below `count` gives a file with records beyond the marked last
    // one.
    std::vector<Jobrecord> array(1);
    for (int i = 1; i <= count; ++i) array.push_back(job("J" + std::to_string(i), "NAME " + std::to_string(i)));
    std::string bytes = bytesof(array);
    if (marked > 0) {
        for (int r : {1, marked}) {
            // Offsets count from 0, so byte 938 of a record is offset 937. For record 3 the pair
            // lies at 2937 and 2939. With `marked` 1 both rounds write the same record.
            putinteger(bytes, (r - 1) * 1000 + 937, 2468);
            putinteger(bytes, (r - 1) * 1000 + 939, static_cast<int16_t>(marked));
        }
    }
    return bytes;
}

// Compared as a whole with the message shown, so the wording, the line breaks and the drive must
// match exactly. The drive is the C: that SetUp puts in the settings.
std::string quitprompt() {
    return "Your RadAzudiv File is not available\r\n\r\n\r\n"
           "Your Datadrive (line 2 of Setup preferences) is currently set to C:\r\n\r\n\r\n"
           "This Datadrive may be on a file server which is not working, or\r\n\r\n"
           "Your 'mapping' to this Datadrive might be temporarily broken\r\n\r\n"
           "You may need to be reestablish this 'mapping' to Datadrive C:\r\n\r\n\r\n"
           "It is suggested you now quit ZORVA 97 and investigate.\r\n\r\n"
           "Quit ZORVA 97?\r\n\r\n";
}
const char* const quittitle = "Job File Not Available on Datadrive C:";

// Each test gets a fresh fixture and with it its own root, so no job master, queue or backup
// carries over from one test to another.
class JobMaster : public testsupport::AppTest {
protected:
    // C: serves as the data drive; D: is the other drive, used where a routine must treat a drive
    // that is not the data drive differently.
    testsupport::TempRoot root{"CD"};

    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "C:";
        app::state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        // The DATA folder has to be there first: the writer does not make it on the data drive and
        // reports a failure instead. The misc folder is the one local copy mode works through.
        root.makefolder("C/ZORVA97/DATA");
        root.makefolder("C/ZORVA97/SYSTEM/misc");
    }
    app::SettingsState& settings() { return app::state().settings; }

    // Queue files left in the data folder, taken ones included.
    std::vector<std::string> queuefiles() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(root.host("C/ZORVA97/DATA"))) {
            const std::string name = e.path().filename().string();
            // Looks for .UPD anywhere in the name, not just at the end, so a queue file renamed
            // with something added still counts. The folder order is unspecified, so callers
            // compare with no name or a single one.
            if (name.find(".UPD") != std::string::npos) out.push_back(name);
        }
        return out;
    }
    // Blank records stay in the result as empty strings, which lets a test check padding as well
    // as order.
    std::vector<std::string> jobnumbers(const std::vector<Jobrecord>& array) {
        std::vector<std::string> out;
        for (std::size_t i = 1; i < array.size(); ++i) out.push_back(array[i].Jobnumber.text());
        return out;
    }
};

}  // namespace

TEST_F(JobMaster, WriterMarksFirstAndLastAndNeverShortens) {
    // The old file is longer and has its marker in record 5. After a save of three jobs that
    // marker must be gone, or records 1 and 5 would disagree.
    root.writefile(jobmas, jobfile(5, 5));
    auto three = jobs({job("A"), job("B"), job("C")});
    ASSERT_TRUE(saveradazudiv(three));

    const std::string bytes = root.readfile(jobmas);
    // Still five records of 1000 bytes, although only three were given.
    ASSERT_EQ(bytes.size(), 5000u);
    EXPECT_EQ(integerat(bytes, 937), 2468);
    EXPECT_EQ(integerat(bytes, 939), 3);
    // The last job written is record 3, so its marker is at (3 - 1) * 1000 + 937 = 2937, not in
    // the last record of the file.
    EXPECT_EQ(integerat(bytes, 2937), 2468);
    EXPECT_EQ(integerat(bytes, 2939), 3);
    // A record between the first and the last carries no marker, so it equals a plain encoded job
    // byte for byte.
    EXPECT_EQ(bytes.substr(1000, 1000), job("B").encode());
    EXPECT_EQ(bytes.substr(3000), std::string(2000, '\0'));  // records 4 and 5 blank
    // The array came back with the blank records added.
    ASSERT_EQ(app::ubound(three), 5);
    EXPECT_EQ(three[4], Jobrecord{});

    std::vector<Jobrecord> back;
    ASSERT_TRUE(readradazudiv(back));
    EXPECT_EQ(jobnumbers(back), (std::vector<std::string>{"A", "B", "C", "", ""}));
    for (std::size_t i = 1; i < back.size(); ++i) {
        // The markers belong to the file: after its check the reader sets them to 0 in the array,
        // in records 1 and 3 too.
        EXPECT_EQ(back[i].filemarker, 0);
        EXPECT_EQ(back[i].recordcount, 0);
    }

    // One record carries the marker pair alone.
    std::filesystem::remove(root.host(jobmas));
    // With a single job, record 1 is also record n, so one pair with count 1 serves for both.
    auto one = jobs({job("ONLY")});
    ASSERT_TRUE(saveradazudiv(one));
    const std::string single = root.readfile(jobmas);
    ASSERT_EQ(single.size(), 1000u);
    EXPECT_EQ(integerat(single, 937), 2468);
    EXPECT_EQ(integerat(single, 939), 1);
}

TEST_F(JobMaster, ReaderAcceptsOnlyFilesWhoseMarkersAgree) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> numbers;  // empty: reported unavailable
        bool cutoff = false;               // a partial last record: kept as damaged, whole records used
    };
    // Record 1 names 3 as the last record, and record 3 does carry the 2468, but with a count of
    // 4. Finding the mark alone is not enough; the counts must agree too.
    std::string othercount = jobfile(5, 3);
    putinteger(othercount, 2939, 4);  // record 3 marked, but with another count
    // The replaced bytes A4 09 07 00 are 2468 and 7, and the explicit length 4 keeps the zero byte
    // in the string. Records past the marked one are still returned (J4 and J5 of the second
    // case), and a file with no whole record reads as one blank record. A cut-off file is used up
    // to its last whole record even when the markers name the lost one.
    const Case cases[] = {
        {"no marker", jobfile(4, 0), {"J1", "J2", "J3", "J4"}},
        {"marker in 1 and 3 of 5", jobfile(5, 3), {"J1", "J2", "J3", "J4", "J5"}},
        {"empty file", "", {""}},
        {"shorter than a record", jobfile(1, 0).substr(0, 600), {""}, true},
        {"last partial record dropped", jobfile(3, 0).substr(0, 2500), {"J1", "J2"}, true},
        {"count 7 in a file of 6", jobfile(6, 0).replace(937, 4, std::string("\xa4\x09\x07\x00", 4)), {}},
        {"last record names another count", othercount, {}},
        {"cut short inside the last record", jobfile(3, 3).substr(0, 2500), {"J1", "J2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.writefile(jobmas, c.bytes);
        // The cases share one file name, so the copy and the note of an earlier report are
        // cleared. Otherwise a later cut-off case could pass on the copy of an earlier one.
        std::filesystem::remove(root.host(jobmas) + ".damaged");
        app::state().datafiles.damagedreported.clear();
        // A job that is in none of the files: finding it afterwards shows that a refused file left
        // the caller's array alone.
        std::vector<Jobrecord> array = jobs({job("KEPT")});
        // The answer No keeps the run going, so the call returns and its result can be checked.
        if (c.numbers.empty()) ui.expectmsgbox(quitprompt(), quittitle, platform::vbNo);
        if (c.cutoff)
            ui.expectmsgbox("The Job Master file C:\\ZORVA97\\DATA\\JOBMAS.TXT is damaged: its length of " +
                                std::to_string(c.bytes.size()) +
                                " bytes is not a whole number of 1000-byte records (the last record is cut "
                                "off).\r\n\r\nA copy of the file as it was is kept as "
                                "C:\\ZORVA97\\DATA\\JOBMAS.TXT.damaged. What could be read is used; what is "
                                "missing takes its defaults.",
                            "Damaged File", platform::vbOK);
        bool found = false;
        readradazudivfile(array, "C:", found);
        ui.verify();
        if (c.cutoff) {
            // The copy holds the file as it was, partial record included, not just the records
            // that could be used.
            EXPECT_EQ(root.readfile(std::string(jobmas) + ".damaged"), c.bytes);
        }
        if (c.numbers.empty()) {
            EXPECT_FALSE(found);
            EXPECT_EQ(jobnumbers(array), std::vector<std::string>{"KEPT"});
        } else {
            EXPECT_TRUE(found);
            EXPECT_EQ(jobnumbers(array), c.numbers);
        }
    }
}

TEST_F(JobMaster, FileFinishedByAnotherWriterWithinTheBoundIsRead) {
    // Real time: the other station finishes its rewrite 0.2 s into the read.
    platform::setclock(nullptr);
    // Record 1 promises six records (06 00) but record 6 has no marker yet, which is how a rewrite
    // looks when it is half done.
    root.writefile(jobmas, jobfile(6, 0).replace(937, 4, std::string("\xa4\x09\x06\x00", 4)));
    // The thread replaces the file in one step, so the reader meets either the disagreeing file or
    // the finished one, never a mixture of the two.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        platform::writefileatomic(root.host(jobmas), jobfile(6, 6));
    });
    std::vector<Jobrecord> array;
    const bool read = readradazudiv(array);
    // Joined before the checks, since the thread uses root by reference and must end before the
    // fixture goes.
    writer.join();
    EXPECT_TRUE(read);
    EXPECT_EQ(app::ubound(array), 6);
    EXPECT_EQ(array[6].Jobnumber.text(), "J6");
}

TEST_F(JobMaster, MissingFileAsksOnTheDataDriveOnly) {
    std::vector<Jobrecord> array = jobs({job("KEPT")});
    // Starts as true so that the false afterwards must come from the call. No message is expected
    // for D:, as the quit question belongs to the data drive.
    bool found = true;
    readradazudivfile(array, "D:", found);
    EXPECT_FALSE(found);

    ui.expectmsgbox(quitprompt(), quittitle, platform::vbNo);
    found = true;
    EXPECT_FALSE(readradazudiv(array));
    EXPECT_EQ(jobnumbers(array), std::vector<std::string>{"KEPT"});

    // The estimating data set has a file and a question of its own.
    app::state().core.modeestimating = true;
    // The main job master is still missing here, so a read that succeeds can only have come from
    // EJOBMAS.TXT.
    root.writefile("C/ZORVA97/DATA/EJOBMAS.TXT", jobfile(2, 2));
    ASSERT_TRUE(readradazudiv(array));
    EXPECT_EQ(jobnumbers(array), (std::vector<std::string>{"J1", "J2"}));
}

TEST_F(JobMaster, DailyBackups) {
    struct Case {
        int masterage;  // days since the job master was written
        int bacage;     // -1: no .bac file
        bool bak;       // a .BAK copy is made
        bool bacnew;    // the .bac copy is (re)made
    };
    // The .BAK copy depends on the job master being from an earlier day. The .bac copy depends on
    // the gap between the two files: at 1/2 it is one day behind and stays, at 1/3 and 0/2 it is
    // two days behind and is made again. A missing one is made at once.
    const Case cases[] = {
        {0, -1, false, true}, {1, -1, true, true}, {1, 2, true, false}, {1, 3, true, true}, {0, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.masterage << "/" << c.bacage);
        // Clears the copies of the case before, which would otherwise count as made by this one.
        std::filesystem::remove_all(root.host("C/ZORVA97/DATA"));
        root.writefile(jobmas, jobfile(2, 2));
        root.agefile(jobmas, c.masterage);
        if (c.bacage >= 0) {
            // The text OLD can't be mistaken for a job master, so comparing the bytes afterwards
            // tells a new copy from one left alone.
            root.writefile("C/ZORVA97/DATA/JOBMAS.bac", "OLD");
            root.agefile("C/ZORVA97/DATA/JOBMAS.bac", c.bacage);
        }
        std::vector<Jobrecord> array;
        ASSERT_TRUE(readradazudiv(array));
        EXPECT_EQ(root.exists("C/ZORVA97/DATA/JOBMAS.BAK"), c.bak);
        EXPECT_EQ(root.readfile("C/ZORVA97/DATA/JOBMAS.bac") == jobfile(2, 2), c.bacnew);
    }

    // Local copies skip them unless settings line 531 forces them.
    std::filesystem::remove_all(root.host("C/ZORVA97/DATA"));
    root.writefile(jobmas, jobfile(2, 2));
    root.agefile(jobmas, 1);
    settings().localcopymode = true;
    std::vector<Jobrecord> array;
    ASSERT_TRUE(readradazudiv(array));
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/JOBMAS.BAK"));
    // The file is still a day old from agefile above, so the forced setting is the one thing that
    // differs between the two reads.
    settings().forceradazudivbackups = true;
    ASSERT_TRUE(readradazudiv(array));
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/JOBMAS.BAK"));
}

TEST_F(JobMaster, LocalCopyModeWritesAndReadsThroughTheMiscFolder) {
    settings().localcopymode = true;
    auto two = jobs({job("A"), job("B")});
    ASSERT_TRUE(saveradazudiv(two));
    EXPECT_EQ(root.readfile(jobmas).size(), 2000u);
    // The misc folder is a stopover: its copy is gone again after the save, and after the read
    // below as well.
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/misc/JOBMAS.TXT"));
    std::vector<Jobrecord> back;
    ASSERT_TRUE(readradazudiv(back));
    EXPECT_EQ(jobnumbers(back), (std::vector<std::string>{"A", "B"}));
    // Copies are not checked, and their markers stay as read.
    EXPECT_EQ(back[2].filemarker, 2468);
    EXPECT_FALSE(root.exists("C/ZORVA97/SYSTEM/misc/JOBMAS.TXT"));
}

TEST_F(JobMaster, ZipModeWritesAndReadsTheArchive) {
    settings().zipmode = true;
    // A plain file of five records is there on purpose. If the writer padded to its length as it
    // does outside zip mode, the array would come back with 5 records, not 2.
    root.writefile(jobmas, jobfile(5, 5));
    auto two = jobs({job("A"), job("B")});
    ASSERT_TRUE(saveradazudiv(two));
    // No padding to the plain file's length in zip mode, and the plain
    // file is left alone.
    EXPECT_EQ(app::ubound(two), 2);
    EXPECT_EQ(root.readfile(jobmas), jobfile(5, 5));
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/JOBMAS.TXT.zip"));

    std::vector<Jobrecord> back;
    ASSERT_TRUE(readradazudiv(back));
    EXPECT_EQ(jobnumbers(back), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(back[1].filemarker, 2468);  // not checked: left as read
    EXPECT_FALSE(root.exists("C/ZORVA97/DATA/JOBMAS.BAK"));
}

TEST_F(JobMaster, WriterThatCannotWriteTellsAndLeavesTheFile) {
    // No DATA folder on the data drive: the writer does not make it.
    std::filesystem::remove_all(root.host("C/ZORVA97/DATA"));
    auto two = jobs({job("A"), job("B")});
    std::string reason;
    try {
        // Fails on the same path for the same reason, to learn the platform's own error text. The
        // expected message can then quote it without fixing its wording here.
        platform::writewholefile("C:\\ZORVA97\\DATA\\JOBMAS.TXT", "x");
    } catch (const platform::Error& e) {
        reason = e.what();
    }
    ui.expectmsgbox("The Job Master file C:\\ZORVA97\\DATA\\JOBMAS.TXT could not be written.\r\n\r\n" + reason +
                        "\r\n\r\nThe file is as it was; your changes are not saved in it.",
                    "File Not Saved", platform::vbOK);
    EXPECT_FALSE(saveradazudiv(two));

    // Another drive gets its data folder made.
    EXPECT_TRUE(writeradazudiv(two, "D:"));
    EXPECT_EQ(root.readfile("D/ZORVA97/DATA/JOBMAS.TXT").size(), 2000u);

    // A read-only run writes nothing.
    app::state().core.readonlysession = true;
    EXPECT_FALSE(writeradazudiv(two, "D:"));
    EXPECT_FALSE(appendradazudivupd(job("A"), true));
    EXPECT_FALSE(root.exists(queuefile));
}

TEST_F(JobMaster, MergeAppliesTheQueueInOrder) {
    auto master = jobs({job("A", "first"), job("B"), job("D")});
    ASSERT_TRUE(saveradazudiv(master));
    // The queue mixes the cases a merge must tell apart: a number differing in case and trailing
    // blanks, one the master lacks, a blank one, and a second record for A that must win over the
    // first.
    for (const Jobrecord& j : {job("a ", "queued 1"), job("B", "queued"), job("C", "not in master"), job(""),
                               job("A", "queued 2")})
        ASSERT_TRUE(appendradazudivupd(j, true));

    // Reading without deleting leaves the queue in place.
    std::vector<Jobrecord> queued;
    bool found = false;
    // The last argument says whether the queue is taken away by the read; the second picks the
    // data set, true for the main one. The read returns the queue as it stands, blank record and
    // repeats included.
    readradazudivupd(queued, true, found, false);
    EXPECT_TRUE(found);
    EXPECT_EQ(jobnumbers(queued), (std::vector<std::string>{"a", "B", "C", "", "A"}));
    EXPECT_TRUE(root.exists(queuefile));

    bool merged = false;
    mergeradazudivupdates(true, merged);
    EXPECT_TRUE(merged);
    EXPECT_TRUE(queuefiles().empty());

    std::vector<Jobrecord> after;
    ASSERT_TRUE(readradazudiv(after));
    // Still three records: a queued job that the master does not hold is dropped, not added, and
    // so is the blank one.
    ASSERT_EQ(app::ubound(after), 3);
    EXPECT_EQ(after[1].Jobname.text(), "queued 2");
    EXPECT_EQ(after[2].Jobname.text(), "queued");
    EXPECT_EQ(after[3].Jobnumber.text(), "D");

    // No queue: nothing happens.
    merged = false;
    mergeradazudivupdates(true, merged);
    EXPECT_FALSE(merged);
    found = false;
    readradazudivupd(queued, true, found, true);
    EXPECT_FALSE(found);
}

TEST_F(JobMaster, AppendDuringAMergeStartsANewQueue) {
    auto master = jobs({job("A"), job("B")});
    ASSERT_TRUE(saveradazudiv(master));
    ASSERT_TRUE(appendradazudivupd(job("A", "merged"), true));
    // Another station queues B while the merge reads the job master.
    bool appended = false;
    // The hook runs while the merge is under way, after the queue has been taken. It can be called
    // many times, so the flag limits it to one append.
    ui.ondoevents = [&] {
        if (appended) return;
        appended = true;
        EXPECT_TRUE(appendradazudivupd(job("B", "next time"), true));
    };
    bool merged = false;
    mergeradazudivupdates(true, merged);
    // Without this the test could pass with no append having happened during the merge.
    ASSERT_TRUE(appended);
    EXPECT_TRUE(merged);

    std::vector<Jobrecord> after;
    ASSERT_TRUE(readradazudiv(after));
    EXPECT_EQ(after[1].Jobname.text(), "merged");
    // B is unchanged in the master because its record came after the queue was taken. It must then
    // be in the new queue, neither lost nor merged early.
    EXPECT_EQ(after[2].Jobname.text(), "");
    EXPECT_EQ(queuefiles(), std::vector<std::string>{"JOBMAS.UPD"});
    EXPECT_EQ(root.readfile(queuefile), job("B", "next time").encode());
}

TEST_F(JobMaster, QueueWriteNeverShortensAndDeleteTakesItAway) {
    ASSERT_TRUE(writeradazudivupd(jobs({job("A"), job("B"), job("C")}), true));
    // One record written over three replaces the first and leaves the others, so the read below
    // gives X, B, C.
    ASSERT_TRUE(writeradazudivupd(jobs({job("X")}), true));
    std::vector<Jobrecord> queued;
    bool found = false;
    readradazudivupd(queued, true, found, true);
    EXPECT_TRUE(found);
    EXPECT_EQ(jobnumbers(queued), (std::vector<std::string>{"X", "B", "C"}));
    EXPECT_FALSE(root.exists(queuefile));

    // The other data set's queue.
    ASSERT_TRUE(appendradazudivupd(job("E1"), false));
    EXPECT_TRUE(root.exists("C/ZORVA97/DATA/EJOBMAS.UPD"));
}

TEST_F(JobMaster, FifoDeviceLinkOrHugeFileAsTheQueueIsRefusedAtOnceAndLeftAsItIs) {
    const std::string file = root.host(queuefile);
    const std::string outside = root.host("D/outside");
    struct Case {
        // `make` puts the odd file in place of the queue and `unchanged` tells whether it is still
        // the same. For the link to a missing file this includes that no append created the
        // target.
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
    };
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); }, [&] { return std::filesystem::is_fifo(file); }},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         [&] { return std::filesystem::read_symlink(file) == "/dev/zero"; }},
        {"link to a missing file elsewhere", [&] { std::filesystem::create_symlink(outside, file); },
         [&] { return std::filesystem::is_symlink(file) && !std::filesystem::exists(outside); }},
        {"sparse 8 GB file",
         [&] {
             // One byte is written and the length then set to 8 GB, so the file claims that size
             // while taking up almost no disk space.
             std::ofstream(file).put('0');
             ASSERT_EQ(::truncate(file.c_str(), std::int64_t{8} << 30), 0);
         },
         [&] { return std::filesystem::file_size(file) == (std::uintmax_t{8} << 30); }},
    };
    std::vector<Jobrecord> master1 = jobs({job("A")});
    ASSERT_TRUE(saveradazudiv(master1));
    const std::string master = root.readfile("C/ZORVA97/DATA/JOBMAS.TXT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the link itself, not what it points to, so /dev/zero is never touched.
        std::filesystem::remove(file);
        c.make();
        // One message for each of the three calls below: the read, the append and the merge.
        for (int i = 0; i < 3; ++i) ui.expectmsgboxtitled("Job Master Update Queue");
        const std::uint64_t before = testsupport::bytesmoved();
        std::vector<Jobrecord> queued;
        bool found = false;
        // Asks for the queue to be taken away, yet a refused file must stay in place, as
        // `unchanged` checks below.
        readradazudivupd(queued, true, found, true);
        EXPECT_FALSE(found);
        EXPECT_FALSE(appendradazudivupd(job("B"), true));
        bool merged = false;
        mergeradazudivupdates(true, merged);
        EXPECT_FALSE(merged);
        // Refused up front: next to nothing read.
        EXPECT_LT(testsupport::bytesmoved() - before, std::uint64_t{16} << 20);
        ui.verify();
        for (const std::string& shown : ui.messages())
            EXPECT_NE(shown.find("C:\\ZORVA97\\DATA\\JOBMAS.UPD"), std::string::npos) << shown;
        EXPECT_TRUE(c.unchanged());
        EXPECT_EQ(root.readfile("C/ZORVA97/DATA/JOBMAS.TXT"), master);
    }
    std::filesystem::remove(file);
}

TEST_F(JobMaster, QueueGoesBackWhenTheJobMasterCannotBeHad) {
    ASSERT_TRUE(appendradazudivupd(job("A", "1"), true));
    ASSERT_TRUE(appendradazudivupd(job("B", "1"), true));
    // A job master another station never finished: read again until the
    // bound, then reported; meanwhile another station queues a record.
    root.writefile(jobmas, jobfile(6, 0).replace(937, 4, std::string("\xa4\x09\x07\x00", 4)));
    bool appended = false;
    // Queues a newer record for A while the merge is waiting for the job master, so the taken
    // records have to be joined with a queue that has been started since.
    ui.ondoevents = [&] {
        if (appended) return;
        appended = true;
        EXPECT_TRUE(appendradazudivupd(job("A", "2"), true));
    };
    ui.expectmsgbox(quitprompt(), quittitle, platform::vbNo);
    bool merged = false;
    mergeradazudivupdates(true, merged);
    EXPECT_FALSE(merged);
    EXPECT_TRUE(appended);
    EXPECT_EQ(root.readfile(jobmas).size(), 6000u);

    // The taken records are back ahead of the one queued since.
    std::vector<Jobrecord> queued;
    bool found = false;
    readradazudivupd(queued, true, found, false);
    ASSERT_TRUE(found);
    std::vector<std::string> order;
    // Number and name are run together, so "A1" is job A with the name 1, and both the order and
    // the version show in one list.
    for (std::size_t i = 1; i < queued.size(); ++i) order.push_back(queued[i].Jobnumber.text() + queued[i].Jobname.text());
    // A1 must come before A2: the later record of a job wins at the next merge, so the reverse
    // order would bring back the older data.
    EXPECT_EQ(order, (std::vector<std::string>{"A1", "B1", "A2"}));
    EXPECT_EQ(queuefiles(), std::vector<std::string>{"JOBMAS.UPD"});
}

TEST_F(JobMaster, RewriteTotalsInPlace) {
    auto master = jobs({job("J1", "ONE"), job("J2", "TWO"), job("J3", "THREE"), job("J4", "FOUR")});
    ASSERT_TRUE(saveradazudiv(master));
    const std::string before = root.readfile(jobmas);

    // Number and name match J4 and FOUR but for case and a trailing blank, and that still counts
    // as the same job. The 99 tons differ from the file so that writing more than the totals would
    // show.
    Jobrecord given = job("j4 ", "four", 99);
    given.totals(20, 1) = 12345;
    given.totals(3, 4) = -7;
    struct Case {
        const char* what;
        Jobrecord record;
        int32_t number;
        bool done;
    };
    Jobrecord othername = given;
    othername.Jobname = "OTHER";
    // Each refused case breaks one condition only. The master has four records, so 0 and 5 lie
    // just outside the range on either side.
    const Case cases[] = {
        {"name differs", othername, 4, false},
        {"number below 1", given, 0, false},
        {"number past the file", given, 5, false},
        {"blank job number", job(""), 4, false},
        {"same job", given, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set to true beforehand, so a false result has to be set by the call.
        bool done = true;
        rewritejobtotals(c.record, c.number, done);
        EXPECT_EQ(done, c.done);
        const std::string after = root.readfile(jobmas);
        if (!c.done) {
            EXPECT_EQ(after, before);
            continue;
        }
        // Only the totals of record 4 changed; its name, tons and markers stay.
        Jobrecord expected = master[4];
        expected.totals = given.totals;
        EXPECT_EQ(after.substr(0, 3000), before.substr(0, 3000));
        EXPECT_EQ(after.substr(3000), expected.encode());
    }

    bool done = true;
    settings().zipmode = true;
    rewritejobtotals(given, 4, done);
    EXPECT_FALSE(done);
    // Switched off again so that the read-only run is the only thing left to stop the next call.
    settings().zipmode = false;
    app::state().core.readonlysession = true;
    rewritejobtotals(given, 4, done);
    EXPECT_FALSE(done);  // left as given
}

TEST_F(JobMaster, RemoveDuplicateJobs) {
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    // Numbers that differ only in case or trailing blanks are duplicates, and blank records are
    // dropped. An array that would end up empty is left as it is, blanks included.
    const Case cases[] = {
        {{"A", "B", "a ", "C", "B"}, {"A", "B", "C"}},
        {{"A", "", "B", "", ""}, {"A", "B"}},
        {{"", "", ""}, {"", "", ""}},  // nothing left: as it was
        {{"X"}, {"X"}},
    };
    for (const Case& c : cases) {
        std::vector<Jobrecord> array(1);
        for (const auto& n : c.in) array.push_back(job(n, "N" + n));
        removeduplicatejobs(array);
        EXPECT_EQ(jobnumbers(array), c.out);
    }
    // Here the first record of a job is kept, the opposite of the queue merge, where the last one
    // wins.
    std::vector<Jobrecord> array = jobs({job("A", "first"), job("A", "second")});
    removeduplicatejobs(array);
    ASSERT_EQ(app::ubound(array), 1);
    EXPECT_EQ(array[1].Jobname.text(), "first");
}

namespace {

// Placed in memory shared between the forked processes. An ordinary variable would be copied by
// fork, and a change in the parent would not reach the children.
struct Shared {
    std::atomic<int> stop;
};

}  // namespace

TEST_F(JobMaster, AppendsRacingWithTakesAreEachTakenOnce) {
    const int appenders = 4;
    const int perappender = 150;
    std::vector<pid_t> children;
    for (int p = 0; p < appenders; ++p) {
        const pid_t pid = ::fork();
        // The child leaves through _exit, which skips destructors and the rest of the test run. A
        // normal return would let it clean up the temporary root the others still use. A failed
        // append reaches the parent as exit status 1.
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < perappender; ++i)
                ok = appendradazudivupd(job("P" + std::to_string(p) + "-" + std::to_string(i)), true) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    std::map<std::string, int> seen;
    // Takes the whole queue and counts each job number, so a record seen twice raises its count
    // above 1.
    auto take = [&] {
        std::vector<Jobrecord> queued;
        bool found = false;
        readradazudivupd(queued, true, found, true);
        if (!found) return;
        // A queue just created by an append still under way reads as one
        // blank record; the record itself comes with a later take.
        for (std::size_t i = 1; i < queued.size(); ++i)
            if (!queued[i].Jobnumber.isblank()) seen[queued[i].Jobnumber.text()]++;
    };
    int running = appenders;
    while (running > 0) {
        take();
        int status = 0;
        // WNOHANG returns at once when no child has ended, so the parent keeps taking while the
        // appends are still running.
        while (running > 0 && ::waitpid(-1, &status, WNOHANG) > 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            --running;
        }
    }
    // Picks up what was appended between the last take in the loop and the end of the last child.
    take();
    // 4 * 150 = 600 different numbers show that none was lost; the counts of 1 below show that
    // none was taken twice.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(appenders * perappender));
    for (const auto& [number, count] : seen) EXPECT_EQ(count, 1) << number;
    EXPECT_TRUE(queuefiles().empty());
}

TEST_F(JobMaster, AppendsRacingWithMergesAreEachMergedInOrder) {
    // Each appender queues updates 1..n of its own job; merging stations
    // merge under the modify permission meanwhile. Every job must end with
    // its last update: a lost or a repeated older record would leave less.
    const int appenders = 3;
    const int updates = 60;
    std::vector<Jobrecord> master(1);
    for (int p = 0; p < appenders; ++p) master.push_back(job("P" + std::to_string(p)));
    ASSERT_TRUE(saveradazudiv(master));

    // Mapped before the forks, so parent and children all see the same `stop`.
    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Shared* shared = new (memory) Shared{};
    std::vector<pid_t> mergers;
    for (int m = 0; m < 2; ++m) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            while (!shared->stop.load()) {
                // When the other merger holds the permission, the loop goes back to the test of
                // `stop`, so a process that never gets it can still end.
                if (!setjoblock(true)) continue;
                bool merged = false;
                mergeradazudivupdates(true, merged);
                // `stop` is looked at only at the top of the loop, so a round that has begun ends
                // here and the permission is not left behind.
                setjoblock(false);
            }
            ::_exit(0);
        }
        mergers.push_back(pid);
    }
    std::vector<pid_t> appending;
    for (int p = 0; p < appenders; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            bool ok = true;
            for (int u = 1; u <= updates; ++u) {
                // The tons carry the update number. The append stands before && so that it still
                // runs after an earlier failure.
                ok = appendradazudivupd(job("P" + std::to_string(p), "", u), true) && ok;
                ::usleep(500);
            }
            ::_exit(ok ? 0 : 1);
        }
        appending.push_back(pid);
    }
    // The appenders are waited for before `stop` is set, so the mergers stay active during the
    // whole run of appends.
    for (pid_t pid : appending) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    shared->stop = 1;
    for (pid_t pid : mergers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ::munmap(memory, sizeof(Shared));
    // Merges what was queued after the mergers' last round. No other process is left by now, so it
    // needs no permission.
    bool merged = false;
    mergeradazudivupdates(true, merged);

    std::vector<Jobrecord> after;
    ASSERT_TRUE(readradazudiv(after));
    ASSERT_EQ(app::ubound(after), appenders);
    // Each job must hold 60, its last update. An older record merged after it, or a lost last one,
    // would leave a smaller number.
    for (int p = 1; p <= appenders; ++p) EXPECT_EQ(after[p].contracttons, updates) << after[p].Jobnumber.text();
    EXPECT_TRUE(queuefiles().empty());
}
