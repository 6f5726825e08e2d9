// The detailing screen's buttons: the take-off chart offer, New Release
// refusing a second click while the first runs, Save, the instructions
// for setting a release up in the stand-alone program (which cannot be
// started here), the totals chart's question, the information line, and
// the CAD screen buttons bringing the drawing window back.
#include <gtest/gtest.h>

#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "platform/files/filesystem.h"
#include "cad/connection/cadconnection.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

// Adds nothing to ShownBarlist but a suite name of its own. The tests write ScreenButtons::s() in
// full because each keeps the screen in a local called s, which would hide the accessor inside its
// own initializer.
class ScreenButtons : public testsupport::ShownBarlist {};

TEST_F(ScreenButtons, InformationLine) {
    auto& s = ScreenButtons::s();
    EXPECT_EQ(s.txtJobRelInfo.text(), "1001-1 - SAMPLE WAREHOUSE - SAMPLE CONSTRUCTION CO - FOUNDATIONS");
    // The text box above keeps what was put there when the release was opened; Jobrelinfoline()
    // builds the line afresh. A blank material usage drops the last part together with its " - ".
    app::state().core.currentrelease.Materialusage = "";
    EXPECT_EQ(s.Jobrelinfoline(), "1001-1 - SAMPLE WAREHOUSE - SAMPLE CONSTRUCTION CO");
    // Without a file name no release counts as open, so the prompt appears although the job is
    // still in the state.
    s.detfilename.clear();
    EXPECT_EQ(s.Jobrelinfoline(),
              "Click in the list above to choose a Release, or Enter Release >>> at the top right of this screen.");
}

TEST_F(ScreenButtons, TakeoffSaveAndNewRelease) {
    auto& s = ScreenButtons::s();
    ui.expectmsgbox("Would you like to see the Takeoff Chart for this release?\r\n\r\n",
                    "Takeoff Chart for Release 1001-1", platform::vbNo);
    s.cmdTakeoff.userclick();
    EXPECT_TRUE(ui.modalforms().empty());

    // Only the difference counts, so saves made before the click do not matter.
    const int saves = s.barlistsaves;
    s.cmdSavefile.userclick();
    EXPECT_EQ(s.barlistsaves, saves + 1);

    // A second click while the release entry of the first waits does nothing.
    int entries = 0;
    // This runs while the first click is still inside its handler. The inner click comes before
    // the entry is answered: if it were not refused it would open the form again, and this handler
    // would call itself and count past 1. It stays registered and also answers the later click.
    ui.onmodal("CADfrmzgetrelno", [&](platform::Form& f) {
        ++entries;
        s.cmdNewrelease.userclick();
        auto& entry = dynamic_cast<detailing::CADfrmzgetrelno&>(f);
        entry.txtRelno.setText(app::samplereleasenumber);
        entry.cmdOkay.userclick();
    });
    s.cmdNewrelease.userclick();
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(s.newreleasebusy);
    EXPECT_EQ(s.detfilename, datafiles::barlistpath(app::samplereleasenumber));
    // The busy flag was cleared when the first entry ended, so this click opens the entry again
    // and the count goes to 2.
    s.cmdNewrelease.userclick();
    EXPECT_EQ(entries, 2);
}

TEST_F(ScreenButtons, StandAloneProgramInstructions) {
    auto& s = ScreenButtons::s();
    // The job is the part of the name before the dash: 1234-07 gives 1234. Each text brings its
    // own parentheses and trailing blank, so with no name the sentence closes up to "If this job
    // is a NEW job".
    struct Case {
        const char* relname;
        const char* job;  // the job and release texts in the steps
        const char* rel;
    } cases[] = {{"", "", ""}, {"1234-07", "(1234) ", "(1234-07) "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relname);
        s.establishrelname = c.relname;
        const std::string caption = std::string("Running ZORVA 97 to Establish Detailing file ") + c.relname;
        const std::string job = c.job, rel = c.rel;
        const std::string steps =
            "\r\n\r\nPlease Read and Follow these steps now to Establish this Job and/or Release information in ZORVA "
            "97:\r\n\r\n\r\n1) After ZORVA 97 starts, click on 'DETAILING Standalone - no CAD required'\r\n\r\n"
            "2) If this job " + job + "is a NEW job, enter the job info into the Radazudiv Screen:\r\n"
            "    At least, enter: Job # " + job + ", Job Name, Contractor, Sz (size mode), Ln (length mode)\r\n\r\n"
            "3) Double click on this Job, and the (turquoise) Releases Screen is displayed for this Job " + job +
            "\r\n\r\n4) For this new Release " + rel + ", enter the basic Release info into the Releases Screen:\r\n"
            "    At least enter these: Release # " + rel + ", Material Usage, Mat (material code), Grd (Grade)\r\n\r\n"
            "5) Double click on this Release, and you'll start to go to the (dark-blue) Detailing Mode Screen\r\n"
            "    If this isn't the only release in this job, you can pull in all bent marks using the 'Master Mark' "
            "screen\r\n    You now see the Detailing Mode Screen\r\n\r\n6) YOU MUST EXIT ZORVA 97 NOW!!\r\n"
            "    To do so, Press ESC key 4 times (click NO when asked: Update Production Barlist?)\r\n\r\n"
            "7) Proceed with DorozAZU.\r\n";
        ui.expectmsgbox(steps, caption, platform::vbOK);
        // The second box has the same title as the steps. Only its title is matched here; its
        // wording is checked below as the last message shown.
        ui.expectmsgboxtitled(caption);
        s.cmdZorva97.userclick();
        ui.verify();
        EXPECT_NE(ui.messages().back().find("can not be started"), std::string::npos);
        ui.clearshown();
    }
}

TEST_F(ScreenButtons, TotalsChartAsksOnlyInFeetAndInches) {
    auto& s = ScreenButtons::s();
    const std::string report = app::state().settings.reportfile;
    // One answer is queued for two runs: the imperial run uses it up, and the metric run has to
    // finish without a question.
    ui.expectmsgbox("Show Quantity rather than Linear Feet (rebar)", "Totals Chart", platform::vbNo);
    s.charttofile();
    EXPECT_TRUE(app::fileexists(report));
    app::state().core.lengthmetric = true;
    app::state().core.lengthimperial = false;
    // Without this the last check would pass on the report left by the first run.
    platform::removefile(report);
    s.charttofile();
    EXPECT_TRUE(app::fileexists(report));
}

}  // namespace

TEST_F(ScreenButtons, CadScreenButtonsBringTheDrawingWindowBack) {
    auto& s = ScreenButtons::s();
    testsupport::ScriptedView view;
    // Not connected, or no drawing open: nothing to bring forward, nothing fails.
    cad::cadapp().reset();
    EXPECT_FALSE(s.zcadsetfocus());
    testsupport::openreleasedrawing(view);
    EXPECT_EQ(cad::cadapp()->Caption(), "DorozAZU Drawing - 1001-1.dxf");
    for (platform::CommandButton* button : {&s.cmdCadscr, &s.cmdCadsetfocus}) {
        // Hidden before each click, so the second button can not pass on what the first one did.
        view.hide();
        button->userclick();
        EXPECT_TRUE(view.visible()) << button->name();
    }
    EXPECT_TRUE(s.zcadsetfocus());
}
