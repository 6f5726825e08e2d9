// The bar lists of every release of a job in one run: which releases print
// (blank release numbers and releases without lines passed over, the last
// printed one ending the document), the dialogs of the first printed
// release only, one document shown once, and the run flags and union rule
// as they were afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/records.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistchoices.h"
#include "printing/barlist/everyrelease.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

class EveryRelease : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        root.makefolder("C/ZORVA97/SYSTEM");
        root.makefolder("C/ZORVA97/DATA/REL");
        root.makefolder("C/ZORVA97/DATA/BARLISTS");
        root.makefolder("C/ZORVA97/MISC");
        app::state().settings.miscfolder = "C:\\ZORVA97\\MISC\\";
        app::state().settings.printpreview = true;
        ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
        ui.onmodal("frmPrinterdialogbox", [](platform::Form& f) { f.Unload(); });
        p().blprintopt1 = p().blprintopt2 = -1;
    }
    app::PrintingState& p() { return app::state().printing; }
    // The job's release file holds the numbers, in order.
    void releases(const std::vector<std::string>& numbers) {
        std::vector<datafiles::Releaserecord> list(1);
        for (const auto& n : numbers) {
            datafiles::Releaserecord r;
            r.Releasenumber = n;
            list.push_back(r);
        }
        ASSERT_TRUE(datafiles::writerelease("J100", list));
    }
    // The release's bar list: one bent line of that mark.
    void barlist(const std::string& release, const std::string& mark) {
        std::vector<Barline> lines = {
            {}, BarlineBuilder().qty(2).size("#5").type("17").taglen(480).mark(mark).dim('A', 48)};
        datafiles::Releaserecord r;
        r.Releasenumber = release;
        datafiles::writebarlist(datafiles::barlistpath(release), lines, true, app::state().core.currentjob, r);
    }
    void run() {
        printing::Releaselistparam param;
        std::string job = "J100";
        ui.onmodal("frmzBLinputs", [](platform::Form& f) { f.Unload(); });
        printing::printbarlistforeveryrelease(param, job);
    }
    int shown(const std::string& form) {
        const auto forms = ui.modalforms();
        return static_cast<int>(std::count(forms.begin(), forms.end(), form));
    }
    bool printed(const std::string& mark) {
        platform::Printer& s = printing::printsurface();
        for (int page = 1; page <= s.PageCount(); ++page)
            for (const auto& c : s.texts(page))
                if (app::trimnulls(c.text) == mark) return true;
        return false;
    }

    testsupport::TempRoot root{"C"};
};

TEST_F(EveryRelease, PrintsEachReleaseWithLinesIntoOneDocument) {
    // A blank number in the middle and at the end; release 2 has no file.
    releases({"J100-1", "", "J100-2", "J100-3", "J100-4", ""});
    barlist("J100-1", "R1");
    barlist("J100-3", "R3");
    barlist("J100-4", "R4");
    app::state().settings.unionrule = true;
    run();
    for (const char* mark : {"R1", "R3", "R4"}) EXPECT_TRUE(printed(mark)) << mark;
    EXPECT_EQ(shown("frmzBLinputs"), 1);
    EXPECT_EQ(shown("frmPrinterdialogbox"), 1);
    EXPECT_EQ(shown("FVSP"), 1);
    const auto& calls = p().barlistcalls;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("body", 0) == 0; }),
              3);
    EXPECT_FALSE(printing::printsurface().documentopen());
    // Each later release from a new page.
    EXPECT_GE(printing::printsurface().PageCount(), 3);
    EXPECT_FALSE(p().everyreleaserun || p().firstreleaseprint || p().lastreleaseprint);
    EXPECT_TRUE(app::state().settings.unionrule);
}

TEST_F(EveryRelease, TheFirstReleaseWithLinesAsksTheChoices) {
    releases({"J100-1", "J100-2"});
    barlist("J100-2", "R2");
    std::vector<Barline> empty(1);
    datafiles::Releaserecord r;
    r.Releasenumber = "J100-1";
    datafiles::writebarlist(datafiles::barlistpath("J100-1"), empty, true, app::state().core.currentjob, r);
    run();  // no "No Bars For Printout" for release 1
    EXPECT_TRUE(printed("R2"));
    EXPECT_EQ(shown("frmzBLinputs"), 1);
    EXPECT_EQ(shown("FVSP"), 1);
    EXPECT_FALSE(printing::printsurface().documentopen());
}

TEST_F(EveryRelease, WithTheCheckListEachReleaseIsWrittenAndNoBarListPrinted) {
    releases({"J100-1", "J100-2"});
    barlist("J100-1", "R1");
    barlist("J100-2", "R2");
    ui.onmodal<printing::frmzBLinputs>([](printing::frmzBLinputs& f) {
        f.chkChecklist.setValue(1);
        f.Unload();
    });
    printing::Releaselistparam param;
    std::string job = "J100";
    printing::printbarlistforeveryrelease(param, job);
    const auto& calls = p().barlistcalls;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("body", 0) == 0; }),
              0);
    // Both releases' lists, one after the other, printed once.
    const std::string text = root.readfile("C/ZORVA97/MISC/BLREP.TXT");
    const std::size_t one = text.find("Release J100-1"), two = text.find("Release J100-2");
    ASSERT_NE(one, std::string::npos);
    ASSERT_NE(two, std::string::npos);
    EXPECT_LT(one, two);
    EXPECT_NE(text.find("R2"), std::string::npos);
    EXPECT_EQ(shown("FVSP"), 1);
    EXPECT_FALSE(printed("R1"));
}

}  // namespace
