// The take-off chart: its pages of 25 releases with the page head and the
// section head repeated, the .DET and .DAT sections and totals, weights
// read from the silent weight text whatever its unit, and the chart shown
// and offered to the printer from the open job's files, or refused.
#include <gtest/gtest.h>

#include <memory>

#include "app/units/barsizes.h"
#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/weights.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/takeoffchart.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using testsupport::BarlineBuilder;

// Checks the chart at two levels: takeoffchartreport() on weights made up in the test, compared by
// line and column, and takeoffchartsub() on job files written to a temporary drive. A weight pair
// holds the .DET figure first and the .DAT figure second, and a zero keeps the release out of that
// section. SetUp installs the default files before it reads settings, preferences and materials
// from them, and sets the unit modes last, once the edition is chosen.
class TakeoffChart : public testsupport::AppTest {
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
        job.Jobnumber = "T678";
        job.Jobname = "RIVER BRIDGE";
        job.customer = "ACME";
    }
    static datafiles::Releaserecord release(const std::string& relno, const std::string& use) {
        datafiles::Releaserecord r;
        r.Releasenumber = relno;
        r.Materialusage = use;
        return r;
    }

    testsupport::TempRoot root{"C"};
    datafiles::Jobrecord job;
};

// The number is cut, not rounded: 0.6 gives 0 and 12.5 gives 12. Thousands commas, surrounding
// blanks and the unit in either case are passed over, and an empty text counts as 0.
TEST_F(TakeoffChart, WeightTextsAreTakenAsTheirNumbers) {
    struct Case {
        const char* text;
        int32_t weight;
    } cases[] = {{"  1,234 lbs ", 1234}, {"1,234 KG", 1234}, {"0 lbs", 0}, {"0.6 kg", 0}, {"", 0},
                 {"1,234,567 LBS", 1234567}, {"12.5 lbs", 12}};
    for (const Case& c : cases) EXPECT_EQ(detailing::takeoffweight(c.text), c.weight) << c.text;
}

// Thirty releases with .DET weights 1001 to 1030, except releases 4 and 5. Pages turn by place in
// the list, not by rows printed: T678-26 opens page 2 though it is only the 24th row of its
// section.
TEST_F(TakeoffChart, PagesOfTwentyFiveReleasesRepeatTheirHeads) {
    std::vector<datafiles::Releaserecord> list;
    std::vector<std::pair<int32_t, int32_t>> weights;
    for (int i = 1; i <= 30; ++i) {
        list.push_back(release("T678-" + std::to_string(i), "USE " + std::to_string(i)));
        // Release 2 has both files, so it must show up in both sections.
        weights.emplace_back(1000 + i, i == 2 ? 5 : 0);
    }
    // Only a production list; neither file.
    weights[3] = {0, 2500};
    weights[4] = {0, 0};
    const auto lines = platform::splitlines(detailing::takeoffchartreport(job, list, weights));
    // Finds the first line beginning with the text, or gives lines.size() when there is none. The
    // blank that ends a release number matters: without it "T678-2" would also match T678-20 to
    // T678-30.
    auto find = [&](const std::string& start, std::size_t from = 0) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return i;
        return lines.size();
    };
    ASSERT_EQ(find("DorozAZU Take Off"), 0u);
    EXPECT_EQ(lines[0].size(), 78u);
    // Heads are 78 wide: 66 columns, then 12 for the page number.
    EXPECT_EQ(lines[0].substr(66), "    PAGE 1  ");
    EXPECT_EQ(lines[1], "T678 RIVER BRIDGE ACME" + std::string(78 - 22, ' '));
    EXPECT_EQ(lines[9].substr(0, 4), "DET ");
    const std::size_t heads = find("Release      Material Usage");
    EXPECT_EQ(lines[heads].substr(58), "   --DET--   --DAT--");
    const std::size_t page2 = find("\fDorozAZU Take Off");
    const std::size_t det26 = find("T678-26 ");
    ASSERT_LT(page2, lines.size());
    EXPECT_LT(page2, det26);
    // The section head is repeated directly above the first row of the new page.
    EXPECT_EQ(lines[det26 - 1].substr(0, 31), "DET - Detailing File(s) Follow ");
    EXPECT_EQ(lines[det26 - 1].size(), 78u);
    EXPECT_LT(find("T678-25 "), page2);
    // The text takes 19 columns, and the .DET weight is set right against column 68: 44 blanks and
    // the 5 characters of "1,026". The last 10 columns belong to .DAT and stay blank.
    EXPECT_EQ(lines[det26], "T678-26      USE 26" + std::string(68 - 19 - 5, ' ') + "1,026" + std::string(10, ' '));

    // The DAT section: its head after the DET lines, no page of its own at
    // its first entry, a page again at entry 26.
    const std::size_t dathead = find("DAT - Production Barlist File(s) Follow ");
    EXPECT_GT(dathead, det26);
    EXPECT_EQ(lines[dathead - 1], "");
    // The next page head after page 2 comes later than the .DAT head, so the second section begins
    // on the page where the first one ends.
    EXPECT_EQ(find("\fDorozAZU Take Off", page2 + 1) > dathead, true);
    EXPECT_EQ(find("T678-2 ", dathead), dathead + 1);
    EXPECT_EQ(lines[dathead + 1].substr(73), "    5");
    EXPECT_EQ(lines[find("T678-4 ", dathead)].substr(70), "   2,500");
    EXPECT_EQ(find("T678-4 "), find("T678-4 ", dathead));  // not in the DET section
    // Neither file, so the release is listed nowhere.
    EXPECT_EQ(find("T678-5 "), lines.size());
    // Pages: two in each section's count of 30.
    std::size_t pages = 0;
    // Only heads that begin with a form feed are counted. Page 1 has none, which leaves one for
    // entry 26 of each section, even though no .DAT row follows the second.
    for (const auto& l : lines) pages += l.rfind("\fDorozAZU Take Off", 0) == 0 ? 1 : 0;
    EXPECT_EQ(pages, 2u);
    int32_t dettotal = 0;
    for (int i = 0; i < 30; ++i) dettotal += weights[static_cast<std::size_t>(i)].first;
    const std::string totals = lines.back();
    EXPECT_EQ(totals.substr(51, 6), "TOTALS");
    // 1001 to 1030 add up to 30,465; without 1004 and 1005 the total is 28,456.
    EXPECT_EQ(app::trimnulls(totals.substr(58, 10)), app::formatvalue(std::to_string(dettotal), "#,###,###"));
    EXPECT_EQ(totals.substr(68), "     2,505");
    EXPECT_EQ(lines[lines.size() - 2], "");
}

TEST_F(TakeoffChart, ShownFromTheOpenJobsFilesOrRefused) {
    // The release list has a blank entry 0, and another blank at its end that must not add a row.
    std::vector<datafiles::Releaserecord> releases = {{}, release("T678-1", "PIERS"), release("T678-2", "DECK"),
                                                      release("", "")};
    ASSERT_TRUE(datafiles::writerelease("T678", releases));
    std::vector<datafiles::Barline> lines(3);
    lines[1] = BarlineBuilder().qty(10).size("#5").taglen(480);
    lines[2] = BarlineBuilder().qty(5).size("#8").taglen(960);
    datafiles::writebarlist(datafiles::barlistpath("T678-1"), lines, true, job, releases[1]);
    // The second release gets only a production list: the same path with the other extension.
    const std::string dat = app::replacetext(datafiles::barlistpath("T678-2"), ".DET", ".DAT");
    datafiles::writebarlist(dat, lines, true, job, releases[2]);
    app::state().core.currentjob = job;

    detailing::CADfrmBarlst screen;
    screen.setupgrid();
    screen.releasechanged = true;
    std::string title;
    // The handler notes the caption and unloads the viewer at once, so the modal call returns and
    // the test can go on.
    ui.onmodal("frmViewfilebig", [&](platform::Form& f) {
        title = f.caption();
        f.Unload();
    });
    // No declines the printing; the chart has been written to the report file all the same, and it
    // is read from there below.
    ui.expectmsgbox("Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n"
                    "Take Off Chart Job: T678",
                    platform::vbNo);
    screen.takeoffchartsub();
    ui.verify();
    EXPECT_FALSE(screen.releasechanged);
    EXPECT_EQ(title, "Take Off Chart Job: T678  --  View File, then Click on X to Exit");
    const auto report = platform::splitlines(platform::readwholefile(app::state().settings.reportfile));
    std::string weight;
    // The expected figure comes from the same weight routine on the same bars, so the test holds
    // the chart to that routine and not to a number typed in here.
    bending::totalweightdialog(true, lines, weight, "");
    const std::string shown = app::formatvalue(std::to_string(detailing::takeoffweight(weight)), "#,###,###");
    int listed = 0;
    for (const auto& l : report) {
        if (l.rfind("T678-1 ", 0) == 0) {
            ++listed;
            // Both releases have the same bars, so the column tells them apart: T678-1 shows its
            // weight from column 58, T678-2 from column 68.
            EXPECT_EQ(app::trimnulls(l.substr(58, 10)), shown);
        }
        if (l.rfind("T678-2 ", 0) == 0) {
            ++listed;
            EXPECT_EQ(app::trimnulls(l.substr(68)), shown);
        }
    }
    // Without this count, a report with neither release would pass the loop unnoticed.
    EXPECT_EQ(listed, 2);

    // Refused in a read-only run, and for no job.
    for (int which = 0; which < 2; ++which) {
        // One cause at a time: first a read-only run with a job open, then a normal run whose job
        // number is empty. Both give the same message.
        app::state().core.readonlysession = which == 0;
        app::state().core.currentjob.Jobnumber = which == 0 ? "T678" : "";
        ui.expectmsgbox("Take Off Chart can not be shown", "", platform::vbOK);
        screen.takeoffchartsub();
        ui.verify();
    }
}

}  // namespace
