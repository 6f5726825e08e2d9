// Production bar list from the detailing list: only material lines are
// kept (function, comment and empty lines dropped), a following comment
// line's text is carried when the line asks for it, the piece count is
// folded into the quantity (REQ and TIMES 1, no multiplier), the list is
// written under the production name; a release with the refused suffix
// gets the message and nothing is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/productionlist.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;
using namespace datafiles;

const char* const detpath = "C:\\ZORVA97\\DATA\\BARLISTS\\1234-001X.DET";
const char* const datfile = "C/ZORVA97/DATA/BARLISTS/1234-001X.DAT";

Barline bar(const std::string& size, int32_t qty, int32_t req, int32_t times, const std::string& comment = "") {
    Barline b;
    b.szgr = size;
    b.qty = qty;
    b.req = req;
    b.times = times;
    b.taglen = 480;
    b.comment = comment;
    return b;
}

class ProductionList : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
        root.makefolder("C/ZORVA97/DATA/BARLISTS");
        state().core.currentjob.Jobnumber = "1234";
        state().core.currentrelease.Releasenumber = "1234-001X";
    }
    std::vector<Barline> production() {
        std::vector<Barline> lines;
        readbarlistlines("C:\\ZORVA97\\DATA\\BARLISTS\\1234-001X.DAT", lines, true);
        return lines;
    }
    testsupport::TempRoot root;
};

TEST_F(ProductionList, KeepsMaterialLinesWithTheirCountsAndNotes) {
    Barline function = bar("#5", 1, 0, 0);
    function.code = "LINE";
    Barline noted = bar("#6", 2, 0, 0, "OLD NOTE");
    noted.noteonnextline = -1;
    noted.estmult = 1.5f;
    noted.commentexpanded = "EXPANDED";
    Barline negative = bar("#4", 3, 0, 0);
    negative.plusminus = "-";
    const std::vector<Barline> det{Barline{},          bar("#5", 5, 2, 3), function, noted,
                                   bar("", 0, 0, 0, "FROM NEXT LINE"), bar("#7", 0, 0, 0), negative};
    writebarlist(detpath, det);
    std::string path = detpath;
    checkbarlistcreationallowed(path);
    ASSERT_TRUE(root.exists(datfile));
    const auto lines = production();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].szgr.text(), "#5");
    EXPECT_EQ(lines[1].qty, 30);
    EXPECT_EQ(lines[1].req, 1);
    EXPECT_EQ(lines[1].times, 1);
    EXPECT_EQ(lines[2].szgr.text(), "#6");
    EXPECT_EQ(lines[2].qty, 3);  // 1.5 x 2
    EXPECT_EQ(lines[2].comment.text(), "FROM NEXT LINE");
    EXPECT_EQ(lines[2].estmult, 0.0f);
    EXPECT_TRUE(lines[2].commentexpanded.isblank());
    EXPECT_EQ(lines[3].qty, -3);
}

TEST_F(ProductionList, NoMaterialLinesGivesOneBlankLine) {
    Barline function = bar("", 1, 0, 0);
    function.code = "GRID";
    writebarlist(detpath, {Barline{}, function, bar("", 0, 0, 0, "JUST A NOTE")});
    // An older production list with lines of its own: none is left.
    writebarlist("C:\\ZORVA97\\DATA\\BARLISTS\\1234-001X.DAT", {Barline{}, bar("#8", 4, 0, 0), bar("#9", 5, 0, 0)});
    std::string path = "C:\\ZORVA97\\DATA\\BARLISTS\\1234-001X.DAT";
    checkbarlistcreationallowed(path);
    const auto lines = production();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].szgr.isblank());
    EXPECT_EQ(lines[1].qty, 0);
}

TEST_F(ProductionList, RefusedSuffixBuildsNothing) {
    writebarlist(detpath, {Barline{}, bar("#5", 1, 0, 0)});
    state().settings.opt554 = "X";
    ui.expectmsgbox("X      (Specified by the ZORVA 97 Setup Preference on line 554)\r\n\r\n"
                    "Barlist Creation NOT Allowed for any Release with the above suffix.\r\n\r\n"
                    "Barlist Creation NOT allowed!",
                    "Barlist Creation NOT ALLOWED!", platform::vbOK);
    std::string path = detpath;
    checkbarlistcreationallowed(path);
    EXPECT_FALSE(root.exists(datfile));

    // A suffix longer than the release name is no match.
    state().settings.opt554 = "11234-001X";
    checkbarlistcreationallowed(path);
    EXPECT_TRUE(root.exists(datfile));
}

}  // namespace
