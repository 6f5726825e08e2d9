// The used-record counts of bar-line, job and release arrays (blank records
// between used ones do not end the count; only place-holding fields make a
// bar line no less blank), the program mode name, and the free space of a
// drive counted in 64 bits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "datafiles/records/recordarrays.h"
#include "platform/files/filesystem.h"
#include "support/apptest.h"
#include "support/temproot.h"

using datafiles::Barline;
using datafiles::Jobrecord;
using datafiles::Releaserecord;

namespace {

class RecordArrays : public testsupport::AppTest {};

// A non-zero quantity is enough for a line to count as used, so the other fields stay cleared.
Barline usedline(int32_t qty) {
    Barline line;
    line.qty = qty;
    return line;
}

}  // namespace

TEST_F(RecordArrays, LastUsedLineSkipsBlankLinesBetweenUsedOnes) {
    // Lines 2, 4 and 5 blank: line 3 is the last used, line 2 does not stop the scan.
    std::vector<Barline> lines;
    app::redim(lines, 5);
    lines[1] = usedline(1);
    lines[3] = usedline(3);
    // Index 0 is not a line, so the index returned is the line number itself and 0 is free to mean
    // that no line is used.
    EXPECT_EQ(datafiles::lastusedline(lines), 3);

    lines[3].clear();
    EXPECT_EQ(datafiles::lastusedline(lines), 1);
    lines[1].clear();
    EXPECT_EQ(datafiles::lastusedline(lines), 0);
    // An empty array has not even an element 0; the answer must still be 0 and not a size less
    // one.
    EXPECT_EQ(datafiles::lastusedline({}), 0);
}

TEST_F(RecordArrays, WhatMakesABarLineUsed) {
    struct Case {
        const char* what;
        std::function<void(Barline&)> set;
        bool used;
        // Differs from used in just the adde and structure rows: those two fields count only while
        // modeestimating is on.
        bool usedinestimating;
    } cases[] = {
        {"cleared", [](Barline&) {}, false, false},
        {"place-holding fields only",
         [](Barline& l) {
             // Five non-zero numbers and the line is still blank in both modes, so blankness
             // cannot be decided by looking for non-NUL bytes in the encoded record.
             l.line = 7, l.req = 2, l.times = 3, l.estmult = 1.5f, l.varygroup = 4;
         },
         false, false},
        {"fields no comparison reads",
         [](Barline& l) {
             // Here dim[0] and dfinputs[0] are filled and the line stays blank, while dim[12] and
             // dfinputs[49] make it used further down: element 0 of each array is left out of the
             // comparison.
             l.callno = 5, l.functiongroup = 2, l.calloutondrawing = -1, l.relcode = 9;
             l.lineweightlbs = 100, l.accdesc = "ACC", l.cadentityhandle = "0000ABCD";
             l.dim[0] = 12, l.dfinputs[0] = 3, l.detlabel = "R1", l.noteonnextline = -1;
         },
         false, false},
        {"black coating", [](Barline& l) { l.ep = "b"; }, false, false},
        {"blank padded texts", [](Barline& l) { l.szgr = "  ", l.mark = std::string("\0 ", 2); },
         false, false},
        {"epoxy coating", [](Barline& l) { l.ep = "E"; }, true, true},
        {"adde", [](Barline& l) { l.adde = "X"; }, false, true},
        {"structure", [](Barline& l) { l.structure = "WALL"; }, false, true},
        {"size", [](Barline& l) { l.szgr = "#5"; }, true, true},
        {"note", [](Barline& l) { l.comment = "NOTE"; }, true, true},
        {"expanded note", [](Barline& l) { l.commentexpanded = "LONG NOTE"; }, true, true},
        {"dimension R", [](Barline& l) { l.dim[12] = 1; }, true, true},
        {"function input 49", [](Barline& l) { l.dfinputs[49] = 1; }, true, true},
        {"tag length entered", [](Barline& l) { l.taglenentered = -1; }, true, true},
        {"recut number", [](Barline& l) { l.k9 = 1; }, true, true},
        {"negative quantity", [](Barline& l) { l.qty = -1; }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Barline> lines(2);
        c.set(lines[1]);
        // Kept so that the bytes can be compared after both counts: a scan that trimmed or padded
        // texts in place, as it might for the "\0 " mark, would be caught.
        const Barline before = lines[1];
        app::state().core.modeestimating = false;
        EXPECT_EQ(datafiles::lastusedline(lines), c.used ? 1 : 0);
        app::state().core.modeestimating = true;
        EXPECT_EQ(datafiles::lastusedline(lines), c.usedinestimating ? 1 : 0);
        EXPECT_EQ(lines[1].encode(), before.encode()) << "the line was changed";
    }
}

TEST_F(RecordArrays, JobsAndReleases) {
    std::vector<Jobrecord> jobs(2);
    // The length is passed because a plain literal would end at its first NUL. Blanks and NULs
    // mixed together still make a blank number.
    jobs[1].Jobnumber = std::string(" \0\0 ", 4);
    EXPECT_TRUE(datafiles::jobisblank(jobs[1]));
    EXPECT_EQ(datafiles::lastusedjob(jobs), 0);
    // The array grows with its records kept, so job 1 is still blank ahead of job 2 and blank
    // records follow it; neither may change the answer 2.
    app::redimpreserve(jobs, 4);
    jobs[2].Jobnumber = "1234";
    EXPECT_FALSE(datafiles::jobisblank(jobs[2]));
    EXPECT_EQ(datafiles::lastusedjob(jobs), 2);

    std::vector<Releaserecord> releases(4);
    // Either release name alone makes a release used: first relno8 on record 3, then, with that
    // cleared, Releasenumber on record 2.
    releases[3].relno8 = "1234-1";
    EXPECT_FALSE(datafiles::releaseisblank(releases[3]));
    EXPECT_EQ(datafiles::lastusedrelease(releases), 3);
    releases[3].relno8.clear();
    releases[2].Releasenumber = "1234-001";
    EXPECT_EQ(datafiles::lastusedrelease(releases), 2);
    releases[2].Releasenumber = "   ";
    EXPECT_TRUE(datafiles::releaseisblank(releases[2]));
    EXPECT_EQ(datafiles::lastusedrelease(releases), 0);
}

TEST_F(RecordArrays, ProgramModeNameTakesTheFirstModeOn) {
    auto& core = app::state().core;
    EXPECT_EQ(datafiles::programmodename(), "");
    core.modeestimating = true;
    EXPECT_EQ(datafiles::programmodename(), "Estimating");
    // Estimating stays on from here to the end, so both later answers show another mode taking
    // precedence over it.
    core.modedetailing = true;
    EXPECT_EQ(datafiles::programmodename(), "Detailing");
    core.modedetailing = false;
    core.modebarlisting = true;
    EXPECT_EQ(datafiles::programmodename(), "Barlisting");
}

TEST_F(RecordArrays, DiskFreeSpace) {
    testsupport::TempRoot root("C");

    bool failed = false;
    // An empty path gives 0 without raising the flag, so a caller can tell it from a failure only
    // by the flag, not by the number.
    EXPECT_EQ(datafiles::diskfreespace("", failed), 0);
    EXPECT_FALSE(failed);

    // Missing drive, or no drive letter at all: a failure.
    EXPECT_EQ(datafiles::diskfreespace("Q:\\ZORVA97", failed), 0);
    EXPECT_TRUE(failed);
    // The flag is still true from the call before; without the reset the next check would pass
    // even if the call never set it.
    failed = false;
    EXPECT_EQ(datafiles::diskfreespace("\\ZORVA97", failed), 0);
    EXPECT_TRUE(failed);

    // A drive that is there: its free bytes, counted beyond 2 GB, and the
    // flag left as the caller gave it.
    failed = false;
    const int64_t expected = platform::diskfreespace("C:\\");
    // The file named here was never created and the drive letter is in lower case: only the drive
    // matters to the result.
    const int64_t free = datafiles::diskfreespace("c:\\ZORVA97\\DATA\\JOBMAS.TXT", failed);
    EXPECT_FALSE(failed);
    EXPECT_GT(free, 0);
    // Other programs may write to the disk between the two readings, so they may differ by up to
    // 64 MB (67,108,864 bytes).
    EXPECT_NEAR(static_cast<double>(free), static_cast<double>(expected), 64.0 * 1024 * 1024);
    // 2147483647 is the largest signed 32-bit number. On a disk with less free than that a 32-bit
    // count would look right too, so the check is made only above it.
    if (expected > 2147483647LL) {
        EXPECT_GT(free, 2147483647LL);
    }
}
