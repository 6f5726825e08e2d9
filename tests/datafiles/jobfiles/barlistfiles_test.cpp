// Bar-list files: the layout (title at 0, job at 200, release at 2000, lines
// from 3000) reads back field for field; the line count of a file follows
// its length, a partial record never counts and a file shorter than the
// header holds no line (never a negative count); every write replaces the
// whole file, so fewer lines never leave old ones behind, and the bytes the
// records do not cover are carried over; the header rewrite puts the
// weight in the title and never creates a file, and updates only the twin
// that exists; the full writer's header is the one given (the open job and
// release by default); read-only runs write nothing; a failing write is
// retried and a write that cannot be made changes nothing; names, the
// gather of several lists, the VALIDFIL copy and the debug markers.
// A damaged file (a length that is not 3000 + 500 x lines, a header that
// is not one) is kept as ".damaged" before any writer replaces it, the user
// told once, naming its backups; when no copy can be kept, or the file
// could not be read (a FIFO, a file longer than any bar list), no writer
// replaces it and no reader hangs on it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/filefaults.h"
#include "support/temproot.h"

#include <cerrno>

using namespace datafiles;

namespace {

// The same folder in two spellings: the DOS path is what the bar-list functions take and return,
// the other is relative to the temporary root and is what root.readfile, root.writefile and
// root.exists take. A test writes through one and checks through the other.
const std::string barlists = "F:\\ZORVA97\\DATA\\BARLISTS\\";
const std::string hostbarlists = "F/ZORVA97/DATA/BARLISTS/";

// The quantity is also stored as the line number, so the lines of a list all differ and a
// comparison catches a line that was read from the wrong place.
Barline line(const std::string& mark, int32_t qty) {
    Barline b;
    b.mark = mark;
    b.qty = qty;
    b.szgr = "#5";
    b.line = qty;
    return b;
}

// An array from 1 of lines A1..An.
std::vector<Barline> lines(int count) {
    // Slot 0 is a blank record that is never stored in a file. It makes app::ubound equal to the
    // number of lines: lines(3) has four elements and an upper bound of 3.
    std::vector<Barline> out(1);
    for (int i = 1; i <= count; ++i) out.push_back(line("A" + std::to_string(i), i));
    return out;
}

Jobrecord job(const std::string& number, const std::string& name) {
    Jobrecord j;
    j.Jobnumber = number;
    j.Jobname = name;
    return j;
}

Releaserecord release(const std::string& number, const std::string& usage = "") {
    Releaserecord r;
    r.Releasenumber = number;
    r.Materialusage = usage;
    return r;
}

// Each test gets its own root folder, with the F: and C: drives as subfolders F and C. The tests
// work on real files there and check the raw bytes as well as what the readers return.
class BarlistFilesTest : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"CF"};

    // The base class sets up first, so that the drive, folder and edition set here are the ones in
    // force during the test. With cadedition on, a name without an extension becomes a .DET file,
    // which most tests below rely on when they look for the file on the host.
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "F:";
        app::state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        app::state().core.cadedition = true;
        root.makefolder(hostbarlists);
        root.makefolder("F/ZORVA97/DATA/REL");
        root.makefolder("C/ZORVA97/SYSTEM/misc");
    }

    app::CoreState& core() { return app::state().core; }

    // A file of the header area (with the given job and release) and
    // `extra` bytes after it.
    std::string filebytes(const Jobrecord& j, const Releaserecord& r, const std::string& after) {
        // Starts from 3000 zero bytes and lays the title and the two records over them, so
        // whatever the records do not cover stays zero. Each replace swaps a record for exactly
        // its own size; an encoding of another length would shift all that follows it.
        std::string bytes(barlistheadersize, '\0');
        bytes.replace(0, 7, "ZORVA9X");
        bytes.replace(barlistjoboffset, Jobrecord::size, j.encode());
        bytes.replace(barlistreleaseoffset, Releaserecord::size, r.encode());
        return bytes + after;
    }
    std::string linebytes(int from, int to) {
        // Encodes lines A<from> to A<to> without the unused slot 0, just as they stand in a file
        // after the header. These are the bytes that lines(to) should produce when from is 1.
        std::string out;
        for (int i = from; i <= to; ++i) out += line("A" + std::to_string(i), i).encode();
        return out;
    }
};

TEST_F(BarlistFilesTest, FileLengthGivesTheLines) {
    // The count is the whole 500-byte lines after byte 3000. 6620 bytes give 3620 / 500 = 7 with
    // 120 bytes left over, 3499 gives 0 and 3500 gives 1. For 2000 the plain sum would be -2,
    // which has to come out as 0.
    struct Case {
        std::size_t length;
        int32_t count;
    } cases[] = {{3000, 0}, {3000 + 7 * 500 + 120, 7}, {2000, 0}, {3499, 0}, {3500, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The file is built with eight lines, 7000 bytes, and then cut to the length of the case.
        // At 6620 bytes the tail is therefore a real beginning of line A8, and a reader that took
        // partial records would show it.
        std::string bytes = filebytes(job("1234", "BRIDGE"), release("1234-001"), linebytes(1, 8));
        bytes.resize(c.length, '\0');
        root.writefile(hostbarlists + "1234-001.DET", bytes);

        EXPECT_EQ(barlistlinecount("1234-001"), c.count);
        // The array starts with twelve lines, more than any case holds, so the reader has to
        // shrink it and not just fill in its front.
        std::vector<Barline> read = lines(12);
        readbarlist("1234-001", read);
        // Never an empty array: a file without lines reads as one blank line.
        ASSERT_EQ(app::ubound(read), std::max(c.count, 1));
        if (c.count == 0) {
            EXPECT_EQ(read[1], Barline{});
        }
        for (int i = 1; i <= c.count; ++i) EXPECT_EQ(read[i], line("A" + std::to_string(i), i));
        // Among the five lengths this leaves out only 2000, where the file ends just as the
        // release record would begin and so has no release number to compare.
        if (c.length >= 2693) {
            EXPECT_EQ(core().currentjob.Jobnumber.text(), "1234");
            EXPECT_EQ(core().currentrelease.Releasenumber.text(), "1234-001");
        }
    }
}

TEST_F(BarlistFilesTest, MissingFileLeavesTheReadersOutputAlone) {
    // The open job and the arrays are given recognisable values first. Had they been blank, a
    // reader that cleared its output on a missing file would look the same as one that left it
    // alone.
    core().currentjob = job("9", "OPEN");
    std::vector<Barline> read = lines(3);
    readbarlist("NOPE-1", read);
    EXPECT_EQ(read, lines(3));
    EXPECT_EQ(core().currentjob.Jobnumber.text(), "9");
    readbarlistlines("NOPE-1", read, true);
    EXPECT_EQ(read, lines(3));
    Jobrecord j = job("7", "");
    Releaserecord r;
    readbarlistheads("NOPE-1", j, r, false);
    EXPECT_EQ(j.Jobnumber.text(), "7");
    EXPECT_EQ(barlistlinecount("NOPE-1"), 0);
    EXPECT_EQ(barlistjobnumber("NOPE-1"), "");
}

TEST_F(BarlistFilesTest, WholeFileReadsBackAndCarriesTheUncoveredBytes) {
    // An older file with bytes outside the records: the rest of a longer
    // title, and the gaps between the records.
    std::string old = filebytes(job("1", ""), release("1-1"), linebytes(1, 2));
    // The title is 29 bytes, longer than the seven of the format word that a full write puts
    // there. The rest, with the weight, must come through from the old file.
    const std::string title = "ZORVA9X   WT = 1550" + std::string(10, ' ');
    old.replace(0, title.size(), title);
    old[1500] = 'G';
    old[2900] = 'H';
    root.writefile(hostbarlists + "1234-001.DET", old);

    Jobrecord j = job("1234", "BRIDGE");
    // A value deep inside the record, so that the comparison of whole job records further down
    // checks more than the number and the name.
    j.totals(20, 1) = 77;
    Releaserecord r = release("", "FOOTINGS");
    r.relno8 = "1234-001";  // older layout: brought up to date on writing
    // The release is passed by reference and the writer changes it: the blank Releasenumber is
    // filled from relno8, both in the file and in the caller's record. That is why callers hand
    // over a named variable and not a temporary.
    writebarlist(barlistpath("1234-001"), lines(3), false, j, r);

    const std::string bytes = root.readfile(hostbarlists + "1234-001.DET");
    ASSERT_EQ(bytes.size(), 3000u + 3 * 500);
    EXPECT_EQ(bytes.substr(0, title.size()), title);
    EXPECT_EQ(bytes[1500], 'G');
    EXPECT_EQ(bytes[2900], 'H');
    EXPECT_EQ(r.Releasenumber.text(), "1234-001");

    std::vector<Barline> read;
    readbarlist("1234-001", read);
    EXPECT_EQ(read, lines(3));
    EXPECT_EQ(core().currentjob, j);
    EXPECT_EQ(core().currentrelease, r);
    // The title of a list is the release's Materialusage, not the format word and weight at byte
    // 0.
    EXPECT_EQ(barlisttitle(barlistpath("1234-001")), "FOOTINGS");
    EXPECT_EQ(barlistjobname("1234-001"), "BRIDGE");
}

TEST_F(BarlistFilesTest, FewerLinesNeverLeaveOldOnesBehind) {
    const std::string path = barlistpath("1234-001");
    writebarlist(path, lines(9));
    ASSERT_EQ(barlistlinecount("1234-001"), 9);
    writebarlist(path, lines(5));
    EXPECT_EQ(root.readfile(hostbarlists + "1234-001.DET").size(), 3000u + 5 * 500);
    EXPECT_EQ(barlistlinecount("1234-001"), 5);

    // The lines-only writer ends the list too, and keeps the header.
    Jobrecord j = job("1234", "BRIDGE");
    Releaserecord r = release("1234-001");
    r.totals(20, 2) = 40;
    writebarlistheads(path, j, r);
    // Taken after the header rewrite, so it includes the weight in the title. The lines-only
    // writer must give back these 3000 bytes unchanged while it cuts the list from five lines to
    // two.
    const std::string header = root.readfile(hostbarlists + "1234-001.DET").substr(0, 3000);
    writebarlistlines(path, lines(2));
    const std::string bytes = root.readfile(hostbarlists + "1234-001.DET");
    EXPECT_EQ(bytes.size(), 3000u + 2 * 500);
    EXPECT_EQ(bytes.substr(0, 3000), header);
    std::vector<Barline> read;
    readbarlistlines("1234-001", read, false);
    EXPECT_EQ(read, lines(2));
}

TEST_F(BarlistFilesTest, LinesOnlyWriterMakesAMissingFileWithABlankHeader) {
    writebarlistlines(barlistpath("1234-002"), lines(1));
    const std::string bytes = root.readfile(hostbarlists + "1234-002.DET");
    // There is no old header to carry over, so the first 3000 bytes are all zero, without even the
    // format word. Such a file still counts as sound, as the damage cases further down show.
    EXPECT_EQ(bytes, std::string(3000, '\0') + lines(1)[1].encode());
}

TEST_F(BarlistFilesTest, HeaderRewriteWritesTheWeightAndNeverCreatesAFile) {
    const std::string path = barlistpath("1234-001");
    Jobrecord j = job("1234", "BRIDGE");
    Releaserecord r = release("1234-001");
    // The weight in the title is the sum of columns 1 to 4 of row 20: 1200 + 0 + 350 + 0 = 1550.
    // The zeros are set explicitly to make the sum plain.
    r.totals(20, 1) = 1200;
    r.totals(20, 2) = 0;
    r.totals(20, 3) = 350;
    r.totals(20, 4) = 0;
    writebarlistheads(path, j, r);
    EXPECT_FALSE(root.exists(hostbarlists + "1234-001.DET"));

    writebarlist(path, lines(4));
    writebarlistheads(path, j, r);
    std::string bytes = root.readfile(hostbarlists + "1234-001.DET");
    // Ten blanks follow the number, so a short weight also wipes the digits of a longer one that
    // stood there before.
    EXPECT_EQ(bytes.substr(0, 29), "ZORVA9X   WT = 1550" + std::string(10, ' '));
    EXPECT_EQ(bytes.size(), 3000u + 4 * 500);
    std::vector<Barline> read;
    readbarlist("1234-001", read);
    EXPECT_EQ(read, lines(4));
    EXPECT_EQ(core().currentjob, j);

    // The full writer puts only the format word back: the weight stays behind it.
    core().modeestimating = true;
    const std::string estimate = barlistpath("1234-001");
    EXPECT_EQ(estimate, "F:\\ZORVA97\\DATA\\ESTIMATE\\1234-001.DET");
    EXPECT_TRUE(root.exists("F/ZORVA97/DATA/ESTIMATE"));
    // The path was worked out before the mode changed, so this still writes to BARLISTS. The mode
    // alone decides the title, whatever folder the file is in; barlistpath, in contrast, now names
    // the ESTIMATE folder and creates it.
    writebarlist(path, lines(4));
    bytes = root.readfile(hostbarlists + "1234-001.DET");
    EXPECT_EQ(bytes.substr(0, 29), "ZORVA9XESTMODE 1550" + std::string(10, ' '));
}

TEST_F(BarlistFilesTest, PathsOfNames) {
    EXPECT_EQ(barlistpath("123456-001"), barlists + "123456-001.DET");
    // A name that brings its own folder keeps it, and one with an extension keeps that. Blanks at
    // the ends are dropped and the letters are raised to capitals. barlistpathext differs in that
    // it replaces the given extension with .ORQ.
    EXPECT_EQ(barlistpath(" c:\\x\\abc.dat "), "C:\\X\\ABC.DAT");
    EXPECT_EQ(barlistpath("abc.txt"), barlists + "ABC.TXT");
    EXPECT_EQ(barlistpathext("123456-001.dat"), barlists + "123456-001.ORQ");
    core().cadedition = false;
    EXPECT_EQ(barlistpath("123456-001"), barlists + "123456-001.DAT");
    // Detailing mode gives .DET even when cadedition is off; only without both does a bare name
    // become .DAT.
    core().modedetailing = true;
    EXPECT_EQ(barlistpath("123456-001"), barlists + "123456-001.DET");
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/ESTIMATE"));
}

TEST_F(BarlistFilesTest, HeaderUpdateRewritesOnlyTheTwinsThatExist) {
    writebarlist(barlistpath("123456-001"), lines(2));
    const std::string before = root.readfile(hostbarlists + "123456-001.DET");
    Jobrecord j = job("123456", "TOWER");
    Releaserecord r = release("123456-001");
    r.totals(20, 3) = 5;
    updatebarlistheads(j, r);
    EXPECT_FALSE(root.exists(hostbarlists + "123456-001.DAT"));
    const std::string det = root.readfile(hostbarlists + "123456-001.DET");
    // The new title is 16 characters and ten blanks, 26 bytes in all. The zero at byte 26 shows
    // that the rewrite stops there and leaves the rest of the old header as it was.
    EXPECT_EQ(det.substr(0, 27), "ZORVA9X   WT = 5" + std::string(10, ' ') + '\0');
    EXPECT_EQ(det.substr(3000), before.substr(3000));

    // With both present, both are rewritten.
    root.writefile(hostbarlists + "123456-001.DAT", before);
    j.Jobname = "TOWER 2";
    updatebarlistheads(j, r);
    for (const char* ext : {".DAT", ".DET"}) {
        Jobrecord read;
        Releaserecord rel;
        readbarlistheads2(barlists + "123456-001" + ext, read, rel);
        EXPECT_EQ(read.Jobname.text(), "TOWER 2") << ext;
    }

    // A blank release number names no file.
    Releaserecord blank;
    // The job name X must not turn up in any list; the check on the next line would show it.
    updatebarlistheads(job("X", "X"), blank);
    EXPECT_EQ(barlistjobname("123456-001"), "TOWER 2");
}

TEST_F(BarlistFilesTest, DefaultHeaderIsTheOpenJobAndAnExplicitOneLeavesItAlone) {
    core().currentjob = job("55", "OPEN JOB");
    core().currentrelease = release("55-1");
    // Without a job and release the writer takes the open ones. The second write passes its own,
    // and the open records must be the same afterwards, so writing another list never switches the
    // user's job.
    writebarlist(barlistpath("55-1"), lines(1));
    EXPECT_EQ(barlistjobname("55-1"), "OPEN JOB");

    Releaserecord other = release("66-1");
    writebarlist(barlistpath("66-1"), lines(1), false, job("66", "OTHER"), other);
    EXPECT_EQ(barlistjobname("66-1"), "OTHER");
    EXPECT_EQ(core().currentjob.Jobname.text(), "OPEN JOB");
    EXPECT_EQ(core().currentrelease.Releasenumber.text(), "55-1");
}

TEST_F(BarlistFilesTest, ReadOnlyRunWritesNothing) {
    const std::string path = barlistpath("1-1");
    writebarlist(path, lines(3));
    const std::string before = root.readfile(hostbarlists + "1-1.DET");
    // Switched on only after a list exists, because both cases matter: an existing file must keep
    // its bytes, and a new one must not appear. The writers return quietly here and do not throw.
    core().readonlysession = true;
    Releaserecord r = release("1-1");
    r.totals(20, 1) = 9;
    writebarlist(path, lines(1));
    writebarlistlines(path, lines(1));
    writebarlistheads(path, job("1", "X"), r);
    updatebarlistheads(job("1", "X"), r);
    writebarlist(barlistpath("1-2"), lines(1));
    EXPECT_EQ(root.readfile(hostbarlists + "1-1.DET"), before);
    EXPECT_FALSE(root.exists(hostbarlists + "1-2.DET"));
}

TEST_F(BarlistFilesTest, FailedWriteIsRetriedAndAnImpossibleOneChangesNothing) {
    const std::string path = barlistpath("1-1");
    writebarlist(path, lines(3));
    // The call below is made once, so the four lines can only be in the file if the writer itself
    // tried again after the fault.
    testsupport::injectwritefailure(testsupport::WriteStage::Write, ENOSPC, 100);
    writebarlist(path, lines(4));
    EXPECT_EQ(barlistlinecount("1-1"), 4);

    // A folder that is not there: the failure reaches the caller, nothing is made.
    EXPECT_THROW(writebarlist("F:\\NOWHERE\\1-1.DET", lines(2)), platform::Error);
    EXPECT_FALSE(root.exists("F/NOWHERE"));
}

TEST_F(BarlistFilesTest, LocalCopyModeLeavesNoCopyBehind) {
    app::state().settings.localcopymode = true;
    const std::string path = barlistpath("1-1");
    writebarlist(path, lines(3));
    std::vector<Barline> read;
    readbarlist("1-1", read);
    EXPECT_EQ(read, lines(3));
    Jobrecord j;
    Releaserecord r;
    readbarlistheads("1-1", j, r, true);
    // The misc folder is where this mode would leave its copies. It is checked after both a read
    // of the whole list and a read of the heads, and the list on the data drive must still be
    // complete.
    EXPECT_TRUE(std::filesystem::is_empty(root.host("C/ZORVA97/SYSTEM/misc")));
    EXPECT_EQ(root.readfile(hostbarlists + "1-1.DET").size(), 3000u + 3 * 500);
}

TEST_F(BarlistFilesTest, GatherTakesTheNonBlankLinesOfEachNamedList) {
    std::vector<Barline> a = lines(2);
    a.push_back(Barline{});  // a blank line is not gathered
    Releaserecord ra = release("A");
    writebarlist(barlistpath("A"), a, false, job("JA", ""), ra);
    Releaserecord rb = release("B");
    writebarlist(barlistpath("B"), lines(1), false, job("JB", ""), rb);

    std::vector<Barline> out;
    int32_t count = -1;
    // Blank names and a missing list add nothing, and the folder in front of B is ignored, since B
    // exists only in BARLISTS. The count is 2 from A, whose blank third line is dropped, plus 1
    // from B, so 3. The open job and release are left as those of the last list that could be
    // read.
    gatherbarlistlines({"", "", "A", "C:\\ELSEWHERE\\B", "MISSING"}, out, count);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(app::ubound(out), 3);
    EXPECT_EQ(out[2], lines(2)[2]);
    EXPECT_EQ(out[3], lines(1)[1]);
    EXPECT_EQ(core().currentjob.Jobnumber.text(), "JB");
    EXPECT_EQ(core().currentrelease.Releasenumber.text(), "B");

    gatherbarlistlines({"", "MISSING"}, out, count);
    EXPECT_EQ(count, 0);
    // With nothing gathered the array still has the unused slot 0 and one blank line. Callers must
    // go by the count, not by the upper bound.
    EXPECT_EQ(out, std::vector<Barline>(2));
}

TEST_F(BarlistFilesTest, DebugTraceShowsTheWritersMarkers) {
    app::state().settings.debugtrace = true;
    for (int i = 1; i <= 12; ++i) ui.expectmsgbox("b" + std::to_string(i));
    writebarlist(barlistpath("1-1"), lines(1));
    EXPECT_EQ(barlistlinecount("1-1"), 1);
}

// Both problem texts are compared whole, here and inside the message boxes below, so a change of
// wording in barlistdamage has to be made here too.
const std::string lengthproblem(int64_t length) {
    return "its length of " + std::to_string(length) +
           " bytes is not 3000 bytes of header and a whole number of 500-byte lines";
}
const std::string headerproblem = "its first 3000 bytes are not the header of a bar list";

TEST_F(BarlistFilesTest, DamageIsALengthOrAHeaderThatIsNotOne) {
    const std::string sound = filebytes(job("1234", "BRIDGE"), release("1234-001"), "");
    // Overwrites bytes in a copy of the sound header without changing its length, so each case
    // differs from a good header in one place only.
    auto with = [&](std::size_t at, const std::string& bytes) {
        std::string header = sound;
        header.replace(at, bytes.size(), bytes);
        return header;
    };
    // The header and the file length go in separately, so a case can claim 6500 bytes without
    // building any lines. A header under 3000 bytes is reported by its length, not as a bad
    // header. Control bytes in the job or release number are damage, but letters above 127 are
    // not; these can be negative as plain char, which a simple "less than a blank" test would get
    // wrong.
    struct Case {
        const char* what;
        std::string header;
        int64_t length;
        std::string problem;
    } cases[] = {
        {"no lines", sound, 3000, ""},
        {"seven lines", sound, 6500, ""},
        {"a byte more", sound, 10001, lengthproblem(10001)},
        {"seven bytes", sound.substr(0, 7), 7, lengthproblem(7)},
        {"empty", "", 0, lengthproblem(0)},
        {"a byte short", sound.substr(0, 2999), 2999, lengthproblem(2999)},
        {"estimating title with weight", with(0, "ZORVA9XESTMODE   WT = 5"), 3500, ""},
        {"never titled (lines-only writer)", std::string(3000, '\0'), 3000, ""},
        {"foreign title", with(0, "PK\x03\x04"), 3500, headerproblem},
        {"control byte in the job number", with(200 + 2, "\x01"), 3500, headerproblem},
        {"line feed in the release number", with(2000 + 638, "\n"), 3500, headerproblem},
        {"escape in the older release number", with(2000 + 3, "\x1b"), 3500, headerproblem},
        {"Windows-1252 letters in the job number", with(200, "\xc9T\xc9"), 3500, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(barlistdamage(c.header, c.length), c.problem) << c.what;
}

TEST_F(BarlistFilesTest, WritersKeepADamagedFileBesideItFirstAndTellOnce) {
    // The second backup of the FULL case is written into this folder, so it has to exist first.
    root.makefolder("F/ZORVA97/DATA/DETBACK");
    struct Case {
        std::string name;
        std::string damaged;
        std::string problem;
        std::function<void(const std::string&)> write;
        std::vector<std::string> backups;  // made beside it, named in the message
    };
    const std::string header = filebytes(job("1234", "BRIDGE"), release("1234-001"), "");
    Case cases[] = {
        {"FULL", header + linebytes(1, 14) + "X", lengthproblem(10001),
         [](const std::string& p) { writebarlist(p, lines(3)); },
         {barlists + "FULL.DEK", "F:\\ZORVA97\\DATA\\DETBACK\\FULL.DET2"}},
        {"LINES", "ZORVA9X", lengthproblem(7), [](const std::string& p) { writebarlistlines(p, lines(3)); }, {}},
        {"HEADS", "GARBAGE" + header.substr(7) + linebytes(1, 3), headerproblem,
         [](const std::string& p) {
             Releaserecord r = release("HEADS");
             writebarlistheads(p, job("1234", "BRIDGE"), r);
         },
         {}},
        {"CUT", header + linebytes(1, 3) + "XY", lengthproblem(4502),
         [](const std::string& p) {
             Releaserecord r = release("CUT");
             writebarlistheads(p, job("1234", "BRIDGE"), r);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = barlistpath(c.name);
        const std::string host = hostbarlists + c.name + ".DET";
        root.writefile(host, c.damaged);
        std::string named = "no backup copy of it was found";
        for (const std::string& backup : c.backups) {
            platform::writewholefile(backup, header);
            // The text still starts with "n" only while no backup has been added. The first one
            // replaces the whole sentence, which then starts with "i", and later ones are joined
            // on with commas, in the order in which the message names them.
            named = named.front() == 'n' ? "its backup copies: " + backup : named + ", " + backup;
        }
        ui.expectmsgbox("The bar list " + path + " is damaged: " + c.problem + "; " + named +
                            ".\r\n\r\nA copy of the file as it was is kept as " + path +
                            ".damaged. What could be read is used; what is missing takes its defaults.",
                        "Damaged File", platform::vbOK);
        c.write(path);
        // The first write keeps the copy and replaces the file with a sound one. The second
        // therefore finds no damage: it shows no message and makes no ".damaged2", which would
        // otherwise hold the repaired file.
        c.write(path);  // told once; the rewritten file is sound
        ui.verify();
        EXPECT_EQ(root.readfile(host + ".damaged"), c.damaged);
        const std::string now = root.readfile(host);
        EXPECT_EQ(barlistdamage(now, static_cast<int64_t>(now.size())), "");
        EXPECT_FALSE(root.exists(host + ".damaged2"));
    }
    // The header rewrite keeps the whole lines and drops the cut-off one.
    EXPECT_EQ(root.readfile(hostbarlists + "HEADS.DET").substr(3000), linebytes(1, 3));
    // 4502 bytes are the header, three whole lines (1500) and the two bytes "XY". Only those two
    // are lost from the list; the kept copy still has them.
    EXPECT_EQ(root.readfile(hostbarlists + "CUT.DET").substr(3000), linebytes(1, 3));
}

TEST_F(BarlistFilesTest, DamagedFileWhoseCopyCannotBeKeptIsNotWrittenOver) {
    const std::string path = barlistpath("1-1");
    const std::string damaged = filebytes(job("1", ""), release("1-1"), linebytes(1, 2)) + "X";
    root.writefile(hostbarlists + "1-1.DET", damaged);
    // The reason the copy fails, as the whole-file writer gives it.
    std::string reason;
    // Makes the same failure happen once on the same path to learn its text, so the expected
    // message need not spell out the system's wording. If nothing is thrown, the reason stays
    // empty and the test stops there.
    testsupport::injectwritefailure(testsupport::WriteStage::Create, ENOSPC);
    try {
        platform::writewholefile(path + ".damaged", damaged);
    } catch (const platform::Error& e) {
        reason = e.what();
    }
    ASSERT_FALSE(reason.empty());
    ui.expectmsgbox("The bar list " + path + " is damaged: " + lengthproblem(4001) +
                        "; no backup copy of it was found.\r\n\r\nNo copy of it could be kept (" + reason +
                        "), so the file is left as it was and is not written over.",
                    "Damaged File", platform::vbOK);
    testsupport::injectwritefailure(testsupport::WriteStage::Create, ENOSPC);
    // False means that the file must not be replaced. This call has also told the user, so the
    // writers below are expected to throw without a second message.
    EXPECT_FALSE(checkbarlistfile(path));
    // Every writer now refuses (the copy fails again) and the file stays.
    const std::function<void()> writers[] = {
        [&] { writebarlist(path, lines(1)); },
        [&] { writebarlistlines(path, lines(1)); },
        [&] {
            Releaserecord r = release("1-1");
            writebarlistheads(path, job("1", ""), r);
        },
    };
    for (const auto& write : writers) {
        // The fault is set again for each writer, so that each one meets a copy that cannot be
        // made and has to refuse by itself.
        testsupport::injectwritefailure(testsupport::WriteStage::Create, ENOSPC);
        EXPECT_THROW(write(), platform::Error);
        EXPECT_EQ(root.readfile(hostbarlists + "1-1.DET"), damaged);
    }
    EXPECT_FALSE(root.exists(hostbarlists + "1-1.DET.damaged"));
}

TEST_F(BarlistFilesTest, FileThatCannotBeReadIsNeitherWaitedOnNorWrittenOver) {
    // A FIFO under a bar list's name, and a file longer than any bar list
    // (sparse; its length and header are otherwise a bar list's).
    const std::string fifo = root.host(hostbarlists + "PIPE.DET");
    // Opening a FIFO for reading normally waits until someone opens it for writing. Nobody does
    // here, so a reader that opened it without looking at the file type first would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string huge = root.host(hostbarlists + "HUGE.DET");
    root.writefile(hostbarlists + "HUGE.DET", filebytes(job("1", ""), release("HUGE"), ""));
    // 3000 + 65537 x 500 = 32771500 bytes, the number in the expected message. The length is a
    // whole number of lines, so the damage check has nothing to object to and only the size limit
    // can turn the file away.
    std::filesystem::resize_file(huge, barlistheadersize + 65537 * 500);
    ASSERT_GT(std::filesystem::file_size(huge), static_cast<std::uintmax_t>(maxbarlistbytes));

    struct Case {
        const char* name;
        std::string reason;
    } cases[] = {{"PIPE", "it is not a regular file"}, {"HUGE", "32771500 bytes, more than a bar list can hold"}};
    for (const Case& c : cases) {
        const char* name = c.name;
        SCOPED_TRACE(name);
        const std::string path = barlistpath(name);
        ui.expectmsgbox("The bar list " + path + " could not be read.\r\n\r\nPath/File access error: Cannot read " +
                            path + " (" + c.reason + ")" +
                            "\r\n\r\nThe program goes on with what it has; the file was left as it was.",
                        "File Not Read", platform::vbOK);
        std::vector<Barline> read = lines(2);
        EXPECT_THROW(readbarlist(name, read), platform::Error);
        // The reader throws before it touches the array, so the caller can go on with the lines it
        // already had.
        EXPECT_EQ(read, lines(2));
        EXPECT_THROW(readbarlistlines(name, read, false), platform::Error);  // told once
        ui.verify();
        EXPECT_THROW(writebarlist(path, lines(1)), platform::Error);
        EXPECT_THROW(writebarlistlines(path, lines(1)), platform::Error);
    }
    Jobrecord j;
    Releaserecord r;
    EXPECT_THROW(readbarlistheads("PIPE", j, r, false), platform::Error);
    EXPECT_THROW(writebarlistheads(barlistpath("PIPE"), j, r), platform::Error);
    // A writer that put a finished new file in place of the old one would leave a regular file
    // here, so the type is checked and not just that the name exists.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(std::filesystem::file_size(huge), barlistheadersize + 65537u * 500);
    EXPECT_EQ(barlistjobnumber("HUGE"), "1");  // the header alone is still read
}

TEST_F(BarlistFilesTest, ValidFilesAreCopiedAfterAsking) {
    const std::string folder = "F:\\ZORVA97\\DATA\\VALIDFIL\\";
    const std::string prompt = "Copy all valid .dat and .det files to folder " + folder;
    ui.expectmsgbox(prompt, platform::vbNo);
    copyvalidfiles();
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/VALIDFIL"));

    // Slot 0 is unused and the blank job between 10 and 20 has to be passed over without ending
    // the search.
    std::vector<Jobrecord> jobs{Jobrecord{}, job("10", ""), Jobrecord{}, job("20", "")};
    ASSERT_TRUE(saveradazudiv(jobs));
    std::vector<Releaserecord> r10{Releaserecord{}, release("10-1"), release("10-2"), Releaserecord{}};
    ASSERT_TRUE(writerelease("10", r10));
    // Job 20 has no release file: it must not reuse job 10's releases.
    writebarlist(barlistpath("10-1.DAT"), lines(1));
    writebarlist(barlistpath("10-1.DET"), lines(1));
    writebarlist(barlistpath("10-2.DET"), lines(1));

    ui.expectmsgbox(prompt, platform::vbYes);
    ui.expectmsgbox("all done copying 1 valid dat files and 2 valid det files to " + folder);
    copyvalidfiles();
    EXPECT_TRUE(root.exists("F/ZORVA97/DATA/VALIDFIL/10-1.DAT"));
    EXPECT_TRUE(root.exists("F/ZORVA97/DATA/VALIDFIL/10-2.DET"));
}

}  // namespace
