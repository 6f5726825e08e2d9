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
#include <gtest/gtest.h>

#include <filesystem>

#include "app/arrays.h"
#include "app/state.h"
#include "datafiles/barlistfiles.h"
#include "datafiles/jobmaster.h"
#include "datafiles/releasefiles.h"
#include "platform/error.h"
#include "platform/filewriter.h"
#include "platform/ui.h"
#include "support/apptest.h"
#include "support/temproot.h"

#include <cerrno>

using namespace datafiles;

namespace {

const std::string barlists = "F:\\ZORVA97\\DATA\\BARLISTS\\";
const std::string hostbarlists = "F/ZORVA97/DATA/BARLISTS/";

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

class BarlistFilesTest : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"CF"};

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
        std::string bytes(barlistheadersize, '\0');
        bytes.replace(0, 7, "ZORVA9X");
        bytes.replace(barlistjoboffset, Jobrecord::size, j.encode());
        bytes.replace(barlistreleaseoffset, Releaserecord::size, r.encode());
        return bytes + after;
    }
    std::string linebytes(int from, int to) {
        std::string out;
        for (int i = from; i <= to; ++i) out += line("A" + std::to_string(i), i).encode();
        return out;
    }
};

TEST_F(BarlistFilesTest, FileLengthGivesTheLines) {
    struct Case {
        std::size_t length;
        int32_t count;
    } cases[] = {{3000, 0}, {3000 + 7 * 500 + 120, 7}, {2000, 0}, {3499, 0}, {3500, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string bytes = filebytes(job("1234", "BRIDGE"), release("1234-001"), linebytes(1, 8));
        bytes.resize(c.length, '\0');
        root.writefile(hostbarlists + "1234-001.DET", bytes);

        EXPECT_EQ(barlistlinecount("1234-001"), c.count);
        std::vector<Barline> read = lines(12);
        readbarlist("1234-001", read);
        // Never an empty array: a file without lines reads as one blank line.
        ASSERT_EQ(app::ubound(read), std::max(c.count, 1));
        if (c.count == 0) EXPECT_EQ(read[1], Barline{});
        for (int i = 1; i <= c.count; ++i) EXPECT_EQ(read[i], line("A" + std::to_string(i), i));
        if (c.length >= 2693) {
            EXPECT_EQ(core().currentjob.Jobnumber.text(), "1234");
            EXPECT_EQ(core().currentrelease.Releasenumber.text(), "1234-001");
        }
    }
}

TEST_F(BarlistFilesTest, MissingFileLeavesTheReadersOutputAlone) {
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
    const std::string title = "ZORVA9X   WT = 1550" + std::string(10, ' ');
    old.replace(0, title.size(), title);
    old[1500] = 'G';
    old[2900] = 'H';
    root.writefile(hostbarlists + "1234-001.DET", old);

    Jobrecord j = job("1234", "BRIDGE");
    j.totals(20, 1) = 77;
    Releaserecord r = release("", "FOOTINGS");
    r.relno8 = "1234-001";  // older layout: brought up to date on writing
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
    EXPECT_EQ(bytes, std::string(3000, '\0') + lines(1)[1].encode());
}

TEST_F(BarlistFilesTest, HeaderRewriteWritesTheWeightAndNeverCreatesAFile) {
    const std::string path = barlistpath("1234-001");
    Jobrecord j = job("1234", "BRIDGE");
    Releaserecord r = release("1234-001");
    r.totals(20, 1) = 1200;
    r.totals(20, 2) = 0;
    r.totals(20, 3) = 350;
    r.totals(20, 4) = 0;
    writebarlistheads(path, j, r);
    EXPECT_FALSE(root.exists(hostbarlists + "1234-001.DET"));

    writebarlist(path, lines(4));
    writebarlistheads(path, j, r);
    std::string bytes = root.readfile(hostbarlists + "1234-001.DET");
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
    writebarlist(path, lines(4));
    bytes = root.readfile(hostbarlists + "1234-001.DET");
    EXPECT_EQ(bytes.substr(0, 29), "ZORVA9XESTMODE 1550" + std::string(10, ' '));
}

TEST_F(BarlistFilesTest, PathsOfNames) {
    EXPECT_EQ(barlistpath("123456-001"), barlists + "123456-001.DET");
    EXPECT_EQ(barlistpath(" c:\\x\\abc.dat "), "C:\\X\\ABC.DAT");
    EXPECT_EQ(barlistpath("abc.txt"), barlists + "ABC.TXT");
    EXPECT_EQ(barlistpathext("123456-001.dat"), barlists + "123456-001.ORQ");
    core().cadedition = false;
    EXPECT_EQ(barlistpath("123456-001"), barlists + "123456-001.DAT");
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
    updatebarlistheads(job("X", "X"), blank);
    EXPECT_EQ(barlistjobname("123456-001"), "TOWER 2");
}

TEST_F(BarlistFilesTest, DefaultHeaderIsTheOpenJobAndAnExplicitOneLeavesItAlone) {
    core().currentjob = job("55", "OPEN JOB");
    core().currentrelease = release("55-1");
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
    platform::injectwritefailure(platform::WriteStage::Write, ENOSPC, 100);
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
    gatherbarlistlines({"", "", "A", "C:\\ELSEWHERE\\B", "MISSING"}, out, count);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(app::ubound(out), 3);
    EXPECT_EQ(out[2], lines(2)[2]);
    EXPECT_EQ(out[3], lines(1)[1]);
    EXPECT_EQ(core().currentjob.Jobnumber.text(), "JB");
    EXPECT_EQ(core().currentrelease.Releasenumber.text(), "B");

    gatherbarlistlines({"", "MISSING"}, out, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out, std::vector<Barline>(2));
}

TEST_F(BarlistFilesTest, DebugTraceShowsTheWritersMarkers) {
    app::state().settings.debugtrace = true;
    for (int i = 1; i <= 12; ++i) ui.expectmsgbox("b" + std::to_string(i));
    writebarlist(barlistpath("1-1"), lines(1));
    EXPECT_EQ(barlistlinecount("1-1"), 1);
}

TEST_F(BarlistFilesTest, ValidFilesAreCopiedAfterAsking) {
    const std::string folder = "F:\\ZORVA97\\DATA\\VALIDFIL\\";
    const std::string prompt = "Copy all valid .dat and .det files to folder " + folder;
    ui.expectmsgbox(prompt, platform::vbNo);
    copyvalidfiles();
    EXPECT_FALSE(root.exists("F/ZORVA97/DATA/VALIDFIL"));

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
