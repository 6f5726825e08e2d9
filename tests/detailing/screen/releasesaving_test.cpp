// Saving an open release when due, its backups, and the checks before it
// is left: autosave by the clock's date and time (past midnight too) with
// the drawing saved every other time, the tag copies in DETBACK with their
// size rules, and the vetoes of leaving.
#include <gtest/gtest.h>

#include <memory>

#include "app/units/barsizes.h"
#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/weights/weights.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/filesystem.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using detailing::CADfrmBarlst;
using testsupport::BarlineBuilder;

// Each test starts with a new screen holding a three-line list for release 9001-1, and saves are
// observed as files on disk beside `det`. The helpers reach the screen through s(), so SetUp must
// create it before calling load.
class ReleaseSaving : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        datafiles::readparms();
        cad::loadcadprefs();
        app::loadmaterialfile();
        app::state().core.cadedition = true;
        app::setunitmodes();
        screen = std::make_unique<CADfrmBarlst>();
        screen->setupgrid();
        det = datafiles::barlistpath("9001-1");
        screen->detfilename = det;
        load(3);
    }
    void TearDown() override {
        // The screen is destroyed while the base fixture is still set up. Left to the member's
        // destructor, it would go only after AppTest::TearDown had run.
        screen.reset();
        AppTest::TearDown();
    }
    CADfrmBarlst& s() { return *screen; }
    void load(int32_t used) {
        // Lists count from 1, so element 0 is a blank placeholder: load(3) makes four elements,
        // and load(0) leaves just the blank one.
        std::vector<datafiles::Barline> lines(static_cast<std::size_t>(used) + 1);
        for (int32_t i = 1; i <= used; ++i)
            lines[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(480);
        s().barlist() = lines;
        int32_t last = used;
        s().resetarraytotallines(last);
    }
    void setcadpref(int line, const std::string& value) {
        auto& lines = app::state().cad.parmscadlines;
        if (lines.size() <= static_cast<std::size_t>(line)) lines.resize(static_cast<std::size_t>(line) + 1);
        testsupport::cadpref(line, value);
    }
    // Swaps the last four characters, so `det` must end in a dot and a three-letter extension.
    std::string side(const std::string& ext) { return det.substr(0, det.size() - 4) + ext; }
    std::string detback(const std::string& name) {
        return app::state().settings.datadrive + "\\ZORVA97\\DATA\\DETBACK\\" + name;
    }
    // Seconds since midnight of day 46000 (the manual clock's) as a date value.
    static double at(double seconds, double day = 46000.0) { return day + seconds / 86400.0; }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmBarlst> screen;
    std::string det;
};

// The elapsed time must exceed the interval: at 5 minutes, 300 s does not save and 301 s does.
// Past midnight the date has to count as well: from 23:58:00 to 00:03:01 is 120 + 181 = 301 s,
// though the time of day alone went backwards. The long interval comes to 36000 s, more than the
// int16_t that holds the minutes could carry.
TEST_F(ReleaseSaving, AutosaveWhenTheIntervalHasPassed) {
    struct Case {
        const char* what;
        int16_t minutes;
        double lastsave;  // date value of the last save
        double now;       // seconds since midnight, on day 46000 unless next day
        bool nextday;
        bool saves;
    } cases[] = {
        {"299 s after", 5, at(36000), 36299, false, false},
        {"300 s is not more", 5, at(36000), 36300, false, false},
        {"301 s after", 5, at(36000), 36301, false, true},
        {"past midnight", 5, at(23 * 3600 + 58 * 60), 3 * 60 + 1, true, true},
        {"past midnight, too soon", 5, at(23 * 3600 + 58 * 60), 2 * 60, true, false},
        {"long interval", 600, at(0), 600 * 60 + 1, false, true},
        {"off", -1, at(0), 80000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a file saved by an earlier case would pass for a save in this one.
        if (app::fileexists(det)) platform::removefile(det);
        app::state().settings.autosaveminutes = c.minutes;
        platform::ManualClock here(c.now, c.nextday ? 46001.0 : 46000.0);
        here.setautostep(0.001);
        platform::setclock(&here);
        s().lastsavetime = c.lastsave;
        s().autosavemaybe();
        // The fixture's clock goes back in before `here` leaves scope at the end of the pass,
        // since setclock was given its address.
        platform::setclock(&clock);
        EXPECT_EQ(app::fileexists(det), c.saves);
        if (c.saves) {
            // A save stamps its own time, from which the next interval is counted.
            EXPECT_DOUBLE_EQ(s().lastsavetime, here.now());
            for (const char* ext : {".DEK", ".DEZ", ".DEX"}) EXPECT_TRUE(app::fileexists(side(ext))) << ext;
        }
    }
}

TEST_F(ReleaseSaving, EveryOtherAutosaveAndEverySaveButtonSavesTheDrawing) {
    app::state().settings.autosaveminutes = 1;
    setcadpref(82, "Y");
    cad::cadconnectifneeded();
    cad::setDDtoactivedocument("9001-1");
    auto document = cad::caddoc();
    ASSERT_TRUE(document);
    std::vector<int> saves;
    for (int i = 1; i <= 5; ++i) {
        // One second over the one-minute interval, so that each pass is due for an autosave.
        clock.advance(61);
        s().autosavemaybe();
        saves.push_back(document->saves());
    }
    EXPECT_EQ(saves, (std::vector<int>{1, 1, 2, 2, 3}));
    // The autosaves saved the drawing on turns 1, 3 and 5, so the next turn would have skipped it.
    // The button ignores that alternation: two clicks take the count from 3 to 5.
    s().cmdSavefile.userclick();
    s().cmdSavefile.userclick();
    EXPECT_EQ(document->saves(), 5);
}

TEST_F(ReleaseSaving, SaveCopiesInTheBackupFolderNeedFourLines) {
    // The shorter length goes first, so that the DETBACK copies are still absent when their
    // absence is checked. Blank filler is enough because the rule goes by file length; the copies
    // beside the release are made at both lengths.
    for (int32_t length : {4999, 5000}) {
        SCOPED_TRACE(length);
        platform::writewholefile(det, std::string(static_cast<std::size_t>(length), ' '));
        platform::writewholefile(side(".DEE"), "E");
        platform::writewholefile(side(".DEC"), "C");
        s().backupmaybe();
        for (const char* ext : {".DEK", ".DEZ", ".DEX"}) EXPECT_TRUE(app::fileexists(side(ext))) << ext;
        for (const char* name : {"9001-1.DET2", "9001-1.DEE2", "9001-1.DEC2"})
            EXPECT_EQ(app::fileexists(detback(name)), length == 5000) << name;
    }
    // A shorter list leaves the longer backup.
    platform::writewholefile(det, std::string(4000, ' '));
    // The .DEK still holds the 5000 bytes from the loop's last pass, and a 4000-byte .DET must not
    // overwrite it.
    s().backupmaybe();
    EXPECT_EQ(app::filelength(side(".DEK")), 5000);
}

// Only one combination keeps the old copy: a list without lines meeting a copy that has some. A
// release emptied by mistake can then still be recovered from its copy.
TEST_F(ReleaseSaving, OpeningCopiesNeverReplaceLinesByNone) {
    struct Case {
        const char* what;
        int32_t copylines;  // lines in the copy already there (-1 none)
        int32_t listlines;  // lines in the list copied (0: one blank line)
        bool replaced;
    } cases[] = {
        {"first copy of an empty list", -1, 0, true},
        {"emptied list over a copy with lines", 2, 0, false},
        {"list with lines over a copy with lines", 2, 5, true},
        {"empty list over an empty copy", 0, 0, true},
    };
    for (const char* tag : {"1", "3"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " tag " + tag);
            const std::string copy = detback(std::string("9001-1.DET") + tag);
            if (app::fileexists(copy)) platform::removefile(copy);
            if (c.copylines >= 0) {
                // The screen's list serves as scratch space here: it is filled and written out as
                // the old copy, then filled again below with the list to be copied.
                load(c.copylines);
                datafiles::writebarlist(copy, s().barlist(), true);
            }
            load(c.listlines);
            datafiles::writebarlist(det, s().barlist(), true);
            // Kept to prove that a refused copy leaves the old file byte for byte as it was. The
            // empty string stands in when there is no copy yet, a case that never compares it.
            const std::string before = app::fileexists(copy) ? platform::readwholefile(copy) : "";
            s().backupcopyofdetdecdee(det, tag);
            ASSERT_TRUE(app::fileexists(copy));
            EXPECT_EQ(platform::readwholefile(copy) == platform::readwholefile(det), c.replaced);
            if (!c.replaced) {
                EXPECT_EQ(platform::readwholefile(copy), before);
            }
        }
    }
}

// Leaving is held back by Cancel at a warning, and also by Yes to the chart question, which sets
// both results so that the chart can be shown first. The truck case has the chart question due as
// well but expects only the weight warning: its Cancel ends the checks before the chart is
// offered.
TEST_F(ReleaseSaving, LeavingAsksOnlyWhatItsPreferencesAndChangesCallFor) {
    const std::string chart =
        "To not show this notice in the future, change the DorozAZU Preference on line 130 to: N\r\n"
        "In the future, even if the DorozAZU Preference on line 130 is set to N,\r\n"
        "you can view/print the Take Off Chart by clicking the 'TakeOff' button at the bottom of the DorozAZU "
        "screen.\r\n\r\n\r\nRelease 9001-1 has been changed during this DorozAZU session.\r\n\r\n"
        "Would you like to see the Takeoff Chart for this release?\r\n\r\n";
    const std::string bend =
        "Warning: A Bend Schedule has been done previously.\r\n\r\n"
        "One or more bent marks have been changed during this DorozAZU session.\r\n\r\n\r\n"
        "You may need to erase the old Bend Schedule, and reinsert a new Bend Schedule!\r\n\r\n";
    struct Case {
        const char* what;
        const char* pref130;
        bool changed;
        bool bendschedule;  // .DES line 3, preference 97 and a bent mark changed
        int truck;          // truck limit in pounds (0 none)
        std::vector<std::pair<std::string, int>> prompts;  // prompt start and answer
        bool cancelled, chart;
    } cases[] = {
        {"unchanged", "Y", false, false, 0, {}, false, false},
        {"changed, preference off", "N", true, false, 0, {}, false, false},
        {"changed, No", "Y", true, false, 0, {{chart, platform::vbNo}}, false, false},
        {"changed, Yes", "Y", true, false, 0, {{chart, platform::vbYes}}, true, true},
        {"bend schedule, Cancel", "N", false, true, 0, {{bend, platform::vbCancel}}, true, false},
        {"bend schedule, OK", "N", false, true, 0, {{bend, platform::vbOK}}, false, false},
        {"truck, Cancel", "Y", true, false, 1, {{"Warning: Release exceeds truck weight: ", platform::vbCancel}}, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setcadpref(130, c.pref130);
        setcadpref(97, c.bendschedule ? "Y" : "N");
        app::state().cad.calloutitems = {"", "12", "1", c.bendschedule ? "Bend Schedule has been done" : ""};
        s().bentmarkschanged = c.bendschedule;
        s().releasechanged = c.changed;
        app::state().settings.opt253 = c.truck;
        // Prompts are queued in the order they should appear; a case with an empty list expects
        // none.
        for (const auto& [prompt, answer] : c.prompts) {
            if (prompt.rfind("Warning: Release exceeds", 0) == 0)
                ui.expectmsgbox(prompt + "\r\n\r\n" + bending::truckweighttext(bending::barlistweight(s().barlist(), 1, 3)),
                                answer);
            else
                ui.expectmsgbox(prompt, answer);
        }
        // Both start as true, so a case expecting false passes only if the call really clears
        // them.
        bool cancelled = true, showchart = true;
        s().leavingreleasesub(cancelled, showchart);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(showchart, c.chart);
        // Checked within the loop, so that a prompt that never came is reported under its own
        // case.
        ui.verify();
    }
}

}  // namespace
