// The weight per size report of the job master screen: which job the grid
// row names, the kilogram question and its reach to the all-jobs table,
// the all-jobs sums past the 32-bit range, the printouts (a cancelled one
// does not stop the next), and estimating mode's weight chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "platform/files/filesystem.h"
#include "printing/core/printerdialog.h"
#include "printing/core/viewfile.h"
#include "jobs/reports/weightreportsetup.h"

namespace {

class JobWeight : public testsupport::WeightReportTest {
protected:
    void SetUp() override {
        WeightReportTest::SetUp();
        ui.onmodal<printing::frmViewfile>([this](printing::frmViewfile& f) {
            shown.push_back(f.Text1.text());
            f.userclose();
        });
    }
    std::vector<std::string> shown;
};

TEST_F(JobWeight, TheKilogramAnswerHoldsForAllJobsAndACancelledPrintoutGoesOn) {
    auto a = job("1001");
    a.totals(5, 1) = 1000;
    a.totals(20, 1) = 1000;
    auto b = job("1002", "M");
    b.Jobname = "METRIC";
    b.totals(5, 3) = 2000;
    b.totals(20, 3) = 2000;
    writejobs({a, b});
    open();
    app::state().core.currentjob = job("OPEN");
    screen->zgrid.SetActiveCell(1, 2);
    ui.expectmsgbox("Show Kg rather than Lbs", "Job Weight Report", platform::vbYes);
    // The job's printout: Yes, then Cancel in the printer dialog.
    ui.onmodal<printing::frmPrinterdialogbox>([](printing::frmPrinterdialogbox& f) { f.cmdCancel.userclick(); });
    ui.expectmsgboxtitled("Printout 'Wt Per Size' Report For Job 1002", platform::vbYes);
    ui.expectmsgboxtitled("Printout 'Wt Per Size' Report For ALL Jobs", platform::vbNo);
    screen->cmdJobweight.userclick();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rfind("Job 1002  METRIC", 0), 0u);
    EXPECT_NE(shown[0].find("NOTE: All figures are KG."), std::string::npos);
    EXPECT_NE(shown[1].find("**** ALL JOBS **** TOTALS FOLLOW"), std::string::npos);
    EXPECT_NE(shown[1].find("NOTE: All figures are KG."), std::string::npos);
    // 3000 lb in all: 1361 kg (1360.8).
    EXPECT_NE(shown[1].find("    1361"), std::string::npos);
    EXPECT_EQ(app::state().core.currentjob.Jobnumber.text(), "OPEN");
    EXPECT_EQ(screen->activeControl(), &screen->zgrid);
}

TEST_F(JobWeight, AllJobsSumsPassTheRangeOfOneJob) {
    auto a = job("1001");
    a.totals(5, 1) = 2000000000;
    a.totals(20, 1) = 2000000000;
    auto b = job("1002");
    b.totals(5, 1) = 2000000000;
    b.totals(20, 1) = 2000000000;
    writejobs({a, b});
    open();
    // A row below the last job takes the last one; imperial: no question.
    screen->zgrid.SetActiveCell(1, 7);
    ui.expectmsgboxtitled("Printout 'Wt Per Size' Report For Job 1002", platform::vbNo);
    ui.expectmsgboxtitled("Printout 'Wt Per Size' Report For ALL Jobs", platform::vbNo);
    screen->cmdJobweight.userclick();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rfind("Job 1002", 0), 0u);
    EXPECT_NE(shown[0].find("LBS"), std::string::npos);
    // 4,000,000,000 lb, in millions.
    EXPECT_NE(shown[1].find("4000.00M"), std::string::npos);
    EXPECT_EQ(shown[1].find("2000.00M"), std::string::npos);
}

TEST_F(JobWeight, ABlankLineIsRefusedAndEstimatingModeOnlyWritesTheChart) {
    writejobs({job("1001"), job(""), job("1003")});
    open();
    screen->zgrid.SetActiveCell(1, 2);
    ui.expectmsgbox("No Job selected -- Please click on a job", "", platform::vbOK);
    screen->cmdJobweight.userclick();
    EXPECT_TRUE(shown.empty());

    app::state().core.modeestimating = true;
    writebars(app::state().settings.datadrive + "\\ZORVA97\\DATA\\ESTIMATE\\1001.DET",
              {testsupport::BarlineBuilder().qty(10).size("#5").taglen(960)});
    screen->zgrid.SetActiveCell(1, 1);
    screen->cmdJobweight.userclick();
    EXPECT_TRUE(shown.empty());
    EXPECT_NE(platform::readwholefile(app::state().settings.reportfile).find("GRAND TOTALS"), std::string::npos);
}

}  // namespace
