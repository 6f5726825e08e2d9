// The releases screen's page size and its layout for more than 25 rows:
// the fitting loop that takes fewer rows, by fives, on a short screen but
// never fewer than 25, with the count kept in settings line 566 (in memory
// and in PARMS.TXT, the line keeping its length); the form that fills a
// narrow screen instead; the first layout kept for the life of the screen
// object; and the scroll bar beside the grid's data rows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "jobs/screens/frmrelmaster.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using jobs::frmRelmaster;

class ReleasesLayout : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        auto& job = app::state().core.currentjob;
        job.Jobnumber = "1001";
        job.szish = "I";
        job.lenim = "I";
        std::vector<datafiles::Releaserecord> rels(1);
        for (int i = 1; i <= 60; ++i) {
            datafiles::Releaserecord r;
            r.Releasenumber = "1001-" + std::to_string(i);
            rels.push_back(r);
        }
        ASSERT_TRUE(datafiles::writerelease("1001", rels));
        measuredesign();
        // Every release has its bar list, so closing offers nothing.
        std::vector<datafiles::Barline> lines(2);
        for (int i = 1; i <= 60; ++i)
            datafiles::writebarlist("C:\\ZORVA97\\DATA\\BARLISTS\\1001-" + std::to_string(i) + ".DAT", lines, true);
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    // Settings line 566 holds value, as typed in the settings editor.
    static void setscreenlines(const std::string& value) {
        auto& s = app::state().settings;
        std::string& line = s.parmslines[566];
        line = line.substr(0, 40) + value;
        line.resize(100, ' ');
        ASSERT_TRUE(datafiles::saveparms());
        datafiles::initsettings();
    }
    std::string savedline566() {
        const std::string saved = root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT");
        return saved.size() >= 566u * 102u ? saved.substr(565 * 102, 100) : std::string();
    }
    frmRelmaster& open() {
        screen = std::make_unique<frmRelmaster>();
        screen->Show();
        return *screen;
    }
    double growth(int rows) const { return designgridheight * 0.994 * (rows - 25) / 26; }

    // The screen's design: its height, its grid's and its last buttons' top.
    int designheight = 0, designgridheight = 0, designbuttontop = 0;
    void measuredesign() {
        frmRelmaster probe;
        designheight = probe.height();
        designgridheight = probe.zgrid.height();
        designbuttontop = probe.cmdReportbyshipper.top();
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRelmaster> screen;
};

TEST_F(ReleasesLayout, TwentyFiveRowsOrFewerKeepTheDesignLayout) {
    for (const char* value : {"20", "25"}) {
        SCOPED_TRACE(value);
        setscreenlines(value);
        const std::string before = savedline566();
        EXPECT_EQ(app::state().settings.jobscreenlines, 25);
        frmRelmaster& s = open();
        EXPECT_EQ(s.pagesize, 25);
        EXPECT_EQ(s.zgrid.maxRows(), 25);
        EXPECT_EQ(s.zgrid.height(), designgridheight);
        EXPECT_EQ(s.cmdReportbyshipper.top(), designbuttontop);
        EXPECT_FALSE(s.savedlayout.done);
        // The heading row and the whole page show inside the grid's frame.
        EXPECT_GE(s.zgrid.height() - 30, s.zgrid.rowheighttwips(0) + 25 * s.zgrid.rowheighttwips(1));
        EXPECT_EQ(savedline566(), before);
        EXPECT_TRUE(s.samescreen(1, 25));
        EXPECT_FALSE(s.samescreen(25, 26));
        screen.reset();
    }
}

TEST_F(ReleasesLayout, AShortScreenTakesFewerRowsByFivesButNeverFewerThan25) {
    const int h = designheight;
    struct Case {
        int screenheight;
        int rows;
    };
    // The form starts at the top of the screen; it fits when the screen is
    // taller than the form plus the grid's growth.
    const Case cases[] = {{h + static_cast<int>(growth(40)) + 60, 40},
                          {h + static_cast<int>(growth(35)) + 60, 35},
                          {h + static_cast<int>(growth(30)) + 60, 30},
                          {h + 60, 25},
                          {h - 4000, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenheight);
        setscreenlines("40");
        ui.screenheighttwips = c.screenheight;
        frmRelmaster& s = open();
        const auto& settings = app::state().settings;
        EXPECT_EQ(settings.jobscreenlines, c.rows);
        EXPECT_EQ(s.pagesize, c.rows);
        EXPECT_EQ(s.zgrid.maxRows(), c.rows);
        EXPECT_EQ(settings.parmslines[566].size(), 100u);
        EXPECT_EQ(app::trimnulls(settings.parmslines[566].substr(40)), std::to_string(c.rows));
        EXPECT_EQ(app::trimnulls(savedline566().substr(40)), std::to_string(c.rows));
        EXPECT_EQ(s.zgrid.height(), std::lround(designgridheight + growth(c.rows) + 57.6));
        EXPECT_NEAR(s.gridgrowth, growth(c.rows), 1e-9);
        EXPECT_GE(s.zgrid.height() - 30, s.zgrid.rowheighttwips(0) + c.rows * s.zgrid.rowheighttwips(1));
        if (c.rows > 25) {
            EXPECT_EQ(s.cmdReportbyshipper.top(), designbuttontop + static_cast<int>(growth(c.rows)));
        }
        else EXPECT_EQ(s.cmdReportbyshipper.top(), designbuttontop);
        if (c.screenheight > h) {
            // Every button stays on the form.
            EXPECT_LE(s.cmdReportbyshipper.top() + s.cmdReportbyshipper.height(), s.scaleHeight());
        }
        // The grid's last row and the scroll bar stay in step with the page.
        s.zactivateindex(c.rows + 1, 1);
        EXPECT_EQ(s.topindex(), c.rows + 1);
        EXPECT_EQ(s.zgrid.GetText(1, 1), "1001-" + std::to_string(c.rows + 1));
        screen.reset();
    }
}

TEST_F(ReleasesLayout, AFormNearlyAsWideAsTheScreenFillsItWithoutALargerGrid) {
    setscreenlines("40");
    const int formwidth = [] {
        frmRelmaster probe;
        return probe.width();
    }();
    ui.screenwidthtwips = static_cast<int>(formwidth / 0.9);
    frmRelmaster& s = open();
    EXPECT_TRUE(s.savedlayout.done);
    EXPECT_EQ(s.savedlayout.formleft, 0);
    EXPECT_EQ(s.savedlayout.formtop, 0);
    EXPECT_EQ(s.savedlayout.formwidth, ui.screenwidthtwips);
    EXPECT_EQ(s.savedlayout.formheight, ui.screenheighttwips);
    EXPECT_EQ(s.savedlayout.gridheight, designgridheight);
    EXPECT_EQ(s.zgrid.height(), designgridheight);
    EXPECT_EQ(s.cmdReportbyshipper.top(), designbuttontop);
    EXPECT_EQ(app::state().settings.jobscreenlines, 40);
    EXPECT_EQ(s.pagesize, 40);
}

TEST_F(ReleasesLayout, ASecondLoadOfTheSameScreenRestoresTheFirstLayout) {
    setscreenlines("40");
    ui.screenheighttwips = designheight + static_cast<int>(growth(35)) + 60;
    frmRelmaster& s = open();
    ASSERT_EQ(s.pagesize, 35);
    const auto saved = s.savedlayout;
    const int gridtop = s.zgrid.top(), gridheight = s.zgrid.height(), gridwidth = s.zgrid.width();
    const int buttontop = s.cmdReportbyshipper.top(), prompttop = s.FieldPrompt.top();
    const int formwidth = s.width(), formheight = s.height();
    s.cmdExit.userclick();
    ASSERT_FALSE(s.loaded());

    // On a taller screen a new layout would differ; the kept one comes back.
    ui.screenheighttwips = 30000;
    s.Show();
    EXPECT_EQ(s.zgrid.top(), gridtop);
    EXPECT_EQ(s.zgrid.height(), gridheight);
    EXPECT_EQ(s.zgrid.width(), gridwidth);
    EXPECT_EQ(s.cmdReportbyshipper.top(), buttontop);
    EXPECT_EQ(s.FieldPrompt.top(), prompttop);
    EXPECT_EQ(s.width(), formwidth);
    EXPECT_EQ(s.height(), formheight);
    EXPECT_EQ(s.pagesize, 35);

    // The enlargement itself puts back the form and grid it first computed.
    s.Move(300, 450, 9000, 7000);
    s.zgrid.setHeight(5000);
    s.zfrmadjustforxor25lines();
    EXPECT_EQ(s.left(), saved.formleft);
    EXPECT_EQ(s.top(), saved.formtop);
    EXPECT_EQ(s.width(), saved.formwidth);
    EXPECT_EQ(s.height(), saved.formheight);
    EXPECT_EQ(s.zgrid.top(), saved.gridtop);
    EXPECT_EQ(s.zgrid.width(), saved.gridwidth);
    EXPECT_EQ(s.zgrid.height(), saved.gridheight);
    EXPECT_EQ(s.cmdReportbyshipper.top(), buttontop);
    // The first layout sat against the right edge of the screen it had.
    EXPECT_EQ(saved.formleft, std::lround(ui.screenwidthtwips - saved.formwidth * 1.005));
}

TEST_F(ReleasesLayout, TheScrollBarSpansTheDataRowsBesideTheGrid) {
    frmRelmaster& s = open();
    ASSERT_EQ(s.pagesize, 25);
    const int sb = s.vsbCurrenttopindex.width();
    struct Case {
        bool formload;
        int formwidth;
        int gridwidth;
        int sbleft;
    };
    const Case cases[] = {
        {true, 12000, 10000 - static_cast<int>(std::lround(1.2 * sb)), 240 + 10000 - static_cast<int>(std::lround(1.2 * sb))},
        {false, 12000, 10000, 10240},
        // A grid reaching past the form: the bar stays on the form.
        {false, 9000, 10000, 9000 - 2 * sb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.formload << " " << c.formwidth);
        s.setWidth(c.formwidth);
        s.zgrid.Move(240, 120, 10000, designgridheight);
        s.zfrmrelmasteradjustvsbCurrenttopindex(c.formload);
        EXPECT_EQ(s.zgrid.width(), c.gridwidth);
        EXPECT_EQ(s.zgrid.height(), designgridheight);
        EXPECT_EQ(s.vsbCurrenttopindex.left(), c.sbleft);
        EXPECT_EQ(s.vsbCurrenttopindex.top(), std::lround(120 + designgridheight / 26.0));
        EXPECT_EQ(s.vsbCurrenttopindex.height(), std::lround(designgridheight * 25 / 26.0));
        EXPECT_EQ(s.vsbCurrenttopindex.width(), sb);
    }
}

}  // namespace
