// The release listing of the job master screen: the questions and the
// ranges they skip, which releases are listed, the 78-column lines with
// their fields at fixed columns, pages of 50 lines, the totals in pounds or
// tons, and the export copy with its failure named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "platform/files/filesystem.h"
#include "jobs/reports/weightreportsetup.h"

namespace {

const std::string jobtitle = "Job-Releases Report";
const std::string title = "Releases Report";

// The defaults give a year of tag dates and no order range. An empty orderto means that no ending
// order date is asked, and then the delivery and fab date questions do follow.
struct Answers {
    bool tagdatedonly = true;
    std::string tagfrom = "01/01/25", tagto = "12/31/25";
    std::string orderfrom = "ALL", orderto;
    bool tons = false;
};

class ReleaseListing : public testsupport::WeightReportTest {
protected:
    // The pounds are split over two cells of row 20, the odd pound going to the second, so a
    // listing that read one cell alone would fail: 999 becomes 499 and 500.
    datafiles::Releaserecord rel(const std::string& number, const std::string& tagged, int32_t pounds) {
        auto r = release(number);
        r.datetagged = tagged;
        r.Materialusage = "FOUNDATIONS";
        r.totals(20, 1) = pounds / 2;
        r.totals(20, 3) = pounds - pounds / 2;
        return r;
    }
    // The questions, up to the listing.
    void ask(const Answers& a) {
        ui.expectinputbox("Enter Starting Job Line #\r\n\r\nor, to select particular jobs, type: S", jobtitle, "1");
        ui.expectinputbox("Enter Ending Job Line #", jobtitle, "9");
        ui.expectmsgbox("Show Only Releases With a Tag Date", title, a.tagdatedonly ? platform::vbYes : platform::vbNo);
        ui.expectinputbox("Enter Starting Tag Date", title, a.tagfrom);
        ui.expectinputbox("Enter Ending Tag Date", title, a.tagto);
        ui.expectinputbox("Enter Starting Order Date", title, a.orderfrom);
        if (!a.orderto.empty()) ui.expectinputbox("Enter Ending Order Date", title, a.orderto);
        ui.expectmsgbox("Print Fab Date instead of Order # ?", jobtitle, platform::vbNo);
        ui.expectmsgbox("Print Tag Date instead of Order # ?", jobtitle, platform::vbYes);
        if (a.orderto.empty()) {
            // Small letters here and capitals for the fab date: both have to count as no range, as
            // no ending date is scripted after either.
            ui.expectinputbox("Enter Starting Delivery Date", title, "all");
            ui.expectinputbox("Enter Starting Fab Date", title, "ALL");
        }
        ui.expectmsgbox("Show Tons rather than Lbs", "Jobs Report", a.tons ? platform::vbYes : platform::vbNo);
        ui.expectinputboxtitled(title, "ALL");
        ui.expectmsgbox("Show Shipper #", "Jobs Report", platform::vbNo);
        ui.expectmsgbox("Show Delivery Date", "Jobs Report", platform::vbNo);
    }
    // Declines both the export and the printout. A test that wants another answer to these two
    // calls ask() and scripts the rest itself.
    void run(const Answers& a) {
        ask(a);
        ui.expectmsgbox("Export Releases Report to File", title, platform::vbNo);
        ui.expectmsgboxtitled("Printout Releases Report", platform::vbNo);
        screen->cmdSavejobs.userclick();
        ui.verify();
    }
};

TEST_F(ReleaseListing, FieldsStandAtTheirColumnsAndUndatedReleasesNeedNo) {
    auto j = job("1001");
    j.customer = "SAMPLE CONTRACTOR";
    writejobs({j});
    auto coded = rel("1001-3", "12/02/25", 999);
    coded.Matcode = "EP";
    auto black = rel("1001-4", "12/03/25", 1000);
    black.Matcode = "B";
    // Three of the six drop out of the first run: 1001-2 has no tag date, 1001-5 is tagged a month
    // before the range, and 1001-EST is left out although its date fits.
    writereleases("1001", {rel("1001-1", "12/01/25", 3734), rel("1001-2", "", 50), coded, black,
                           rel("1001-EST", "12/01/25", 7), rel("1001-5", "12/01/24", 9)});
    open();
    run({});
    auto lines = report();
    // Six heading lines, three releases, an empty line and the totals.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].size(), 78u);
    EXPECT_NE(lines[0].find("RELEASE LISTING FROM 01/01/25 THRU 12/31/25"), std::string::npos);
    EXPECT_EQ(lines[0].substr(72), "PAGE 1");
    EXPECT_EQ(lines[4], "JOB#     RLS NO.      TAGDATE  CUSTOMER DESCRIPTION" + std::string(23, ' ') + " LBS");
    EXPECT_EQ(lines[6], "1001     1001-1       12/01/25 SAMPLE C FOUNDATIONS" + std::string(19, ' ') + "    3734");
    EXPECT_EQ(lines[7].substr(0, 30), "1001     1001-3       12/02/25");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(cell(lines[10], 63, 6), "TOTALS");
    // 3734 + 999 + 1000; the releases left out add nothing.
    EXPECT_EQ(cell(lines[10], 70, 9), "5733");

    // Tons: whole tons from half a ton up, the code unless black, and the
    // total from the summed pounds; No lists the undated release too.
    Answers t;
    // The tag dates are still asked and still hold for dated releases: 1001-5 stays out while the
    // undated 1001-2 comes in, which makes four releases and twelve lines.
    t.tons = true;
    t.tagdatedonly = false;
    run(t);
    lines = report();
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[4].substr(74), "TONS");
    // 3734 / 2000 is 1.87 and prints as 2. Further down, 999 pounds fall just short of half a ton
    // and print 0, while 1000 pounds are exactly half and print 1.
    EXPECT_EQ(lines[6].substr(70), "       2");
    EXPECT_EQ(lines[7].substr(0, 22), "1001     1001-2       ");
    EXPECT_EQ(cell(lines[7], 23, 8), "");
    EXPECT_EQ(lines[8].substr(70), "EP     0");
    EXPECT_EQ(lines[9].substr(70), "       1");
    EXPECT_EQ(cell(lines[11], 67, 6), "TOTALS");
    // 5783 lb: 3 tons, where the lines add up to 3 as well, but 2.89 rounds up.
    EXPECT_EQ(cell(lines[11], 73, 6), "3");
}

TEST_F(ReleaseListing, NothingListedGivesTheTotalsAloneAndTheStepsStillFollow) {
    writejobs({job("1001")});
    writereleases("1001", {rel("1001-1", "12/01/24", 100)});
    open();
    // Not run(), because the export is accepted here, to a path that cannot be written; the
    // printout question has to come all the same.
    ask({});
    ui.expectmsgbox("Export Releases Report to File", title, platform::vbYes);
    ui.expectinputbox("Enter File Name to Export", "Export Releases Report", "Q:\\NOWHERE\\RELS.TXT");
    ui.expectmsgbox("Q:\\NOWHERE\\RELS.TXT\r\n\r\n Error - file or drive not available!",
                    "Releases Report: Error during file export", platform::vbOK);
    ui.expectmsgboxtitled("Printout Releases Report", platform::vbNo);
    screen->cmdSavejobs.userclick();
    const auto lines = report();
    // Without a listed release there is no heading either, yet the viewer still opens on these two
    // lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(cell(lines[1], 63, 6), "TOTALS");
    EXPECT_EQ(cell(lines[1], 70, 9), "0");
    EXPECT_EQ(viewers.size(), 1u);
}

TEST_F(ReleaseListing, FiftyLinesAPageAndAnOrderRangeSkipsTheOtherRanges) {
    writejobs({job("1001")});
    std::vector<datafiles::Releaserecord> rels;
    for (int i = 1; i <= 51; ++i) {
        auto r = rel("1001-" + std::to_string(i), "06/01/25", 10);
        // The order dates sit on the two ends of the range, so both end days have to be included
        // for all 51 releases to appear.
        r.dateordered = i == 51 ? "03/31/25" : "03/01/25";
        rels.push_back(r);
    }
    rels.push_back(rel("1001-99", "06/01/25", 10));  // no order date
    writereleases("1001", rels);
    open();
    Answers a;
    a.orderfrom = "3/1/2025";
    a.orderto = "3/31/2025";
    run(a);
    const auto lines = report();
    // Heading: title, range line, two empty, caption, empty.
    EXPECT_EQ(app::trimnulls(lines[1]), "Order Dates Are From 03/01/25 thru 03/31/25");
    // Six heading lines and 50 releases fill indexes 0 to 55, so the form feed stands at 56; after
    // six more heading lines release 51 is at 63.
    EXPECT_EQ(lines[56], "\f");
    EXPECT_EQ(lines[57].substr(72), "PAGE 2");
    EXPECT_EQ(lines[63].substr(0, 16), "1001     1001-51");
    EXPECT_EQ(lines.size(), 66u);
}

TEST_F(ReleaseListing, EstimatingModeOffersNoListing) {
    app::state().core.modeestimating = true;
    // The refusal is the one message scripted: it has to come before the first question about
    // jobs.
    writejobs({job("1001")});
    open();
    ui.expectmsgbox("This command is not available in DorozAZU mode", "Command not available in DorozAZU",
                    platform::vbOK);
    screen->cmdSavejobs.userclick();
    EXPECT_TRUE(viewers.empty());
}

}  // namespace
