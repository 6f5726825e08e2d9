// Field help texts of the job master and releases screens: the texts by
// column code, estimating mode's wording for job codes 2 and 39, the job
// name's and contractor's texts following their columns, today's
// date from the clock in the delivery-date help, codes without a text left
// empty, and the two routines' different handling of a short array.
#include <gtest/gtest.h>

#include "app/startup/fieldhelp.h"
#include "app/state/state.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "support/apptest.h"

namespace {

using testsupport::AppTest;

class FieldHelp : public AppTest {};

TEST_F(FieldHelp, JobMasterTexts) {
    std::vector<std::string> help(51);
    app::jobfieldhelp(help);
    EXPECT_EQ(help[1],
              "Job Number from 1 to 8 characters or digits. Examples: 1234  AB567  (INS key inserts line, DEL key "
              "deletes line). NEXT=next #.");
    EXPECT_EQ(help[2], "Job Name appears on many documents, including tags, barlists, etc.");
    EXPECT_EQ(help[39],
              "For the 'Fab vs Est' report, available from the barlist mode Radazudiv screen, this estimating job # "
              "will automatically be compared.");
    int filled = 0;
    for (const auto& text : help) filled += !text.empty();
    EXPECT_EQ(filled, 10);
    EXPECT_EQ(help[0], "");
    EXPECT_EQ(help[7], "");
}

TEST_F(FieldHelp, JobMasterInEstimatingMode) {
    app::state().core.modeestimating = true;
    std::vector<std::string> help(51);
    app::jobfieldhelp(help);
    EXPECT_EQ(help[2], "Job Name appears on many documents, including barlists, pricing reports, etc.");
    EXPECT_EQ(help[39], "Leave empty for Estimating Job screen.");
}

// Settings line 72 puts the contractor column first: its help text goes
// with it to code 2, and the job name's (in either mode) to code 3.
TEST_F(FieldHelp, JobMasterTextsFollowTheContractorColumn) {
    app::state().settings.contractorfirst = true;
    const std::string contractor =
        "Contractor (Customer). For sorting purposes, try not to use different names for the same customer.";
    for (bool estimating : {false, true}) {
        app::state().core.modeestimating = estimating;
        std::vector<std::string> help(51);
        app::jobfieldhelp(help);
        EXPECT_EQ(help[2], contractor);
        EXPECT_EQ(help[3], estimating ? "Job Name appears on many documents, including barlists, pricing reports, etc."
                                      : "Job Name appears on many documents, including tags, barlists, etc.");
    }
}

TEST_F(FieldHelp, JobMasterSkipsCodesWithoutRoom) {
    std::vector<std::string> help(34);
    app::jobfieldhelp(help);
    EXPECT_EQ(help[33], "Optional: company index 1 to 50 to correspond to Company which is fabricating this job.");
    EXPECT_EQ(help.size(), 34u);
}

TEST_F(FieldHelp, ReleaseDeliveryDateNamesToday) {
    platform::ManualClock december(36000.0, 46366.0);  // 10 December 2026
    platform::setclock(&december);
    std::vector<std::string> help(51);
    app::releasefieldhelp(help);
    platform::setclock(&clock);
    EXPECT_EQ(help[15], "Delivery Date: for today's date (12/10/26), enter - or .");
    EXPECT_EQ(help[1],
              "Rel Number, must be UNIQUE!!  STRONGLY recommend 123456-001 system (JOBNO-REL) (12 characters maximum)");
    EXPECT_EQ(help[19], "Your initials, or type the Line Number of another release to copy Initials and all Notes");
    EXPECT_EQ(help[7], "");

    // Filled again the next day, the text follows the clock.
    platform::ManualClock nextday(36000.0, 46367.0);
    platform::setclock(&nextday);
    app::releasefieldhelp(help);
    platform::setclock(&clock);
    EXPECT_EQ(help[15], "Delivery Date: for today's date (12/11/26), enter - or .");
}

TEST_F(FieldHelp, ReleaseFailsOnShortArray) {
    std::vector<std::string> help(12);
    try {
        app::releasefieldhelp(help);
        FAIL() << "no room for code 15 must fail";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::errSubscript);
    }
    EXPECT_EQ(help[11].substr(0, 9), "UNSHIPPED");  // the codes before it are filled
}

}  // namespace
