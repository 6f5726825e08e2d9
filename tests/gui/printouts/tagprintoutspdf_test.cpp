// The load list, the master bundle check list and the shop listing on
// paper: each, run through the bar list printout under its choice, is
// written to PDF and read back with pdfinfo and pdftotext: the load list
// portrait with its column headings in order, the check list landscape
// with its control-code total, the shop listing with its first type row
// before the first tag.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <regex>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "gui/printsystemqt.h"
#include "gui/qtuserinterface.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

class TagPrintoutsPdf : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        testsupport::startbarliststate();
        root.makefolder("C/ZORVA97/SYSTEM");
        app::state().settings.printpreview = true;
        auto& p = app::state().printing;
        p.tagnumbers.assign(1, {});
        for (const char* mark : {"A1", "B2"}) {
            std::array<std::string, 22> tag{};
            tag[1] = mark[0] == 'A' ? "101" : "102", tag[2] = "5", tag[3] = "#5", tag[4] = "10-06", tag[5] = mark;
            tag[6] = "STR", tag[7] = "55", tag[9] = "1";
            p.tagnumbers.push_back(tag);
        }
        p.bundlelist = {{}, {0, 1, 0, 1, 3}, {0, 2, 0, 1, 4}};
        p.bundlecontrolcode = "ABC";
    }
    void TearDown() override {
        app::resetstate();
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Prints through the bar list printout, keeping the document, and
    // writes it to a PDF; its text laid out, and pdfinfo's page size.
    std::string printed(const std::string& name, std::string& pagesize) {
        std::vector<datafiles::Barline> lines{
            datafiles::Barline{},
            testsupport::BarlineBuilder().qty(10).size("#5").taglen(480).mark("A1").build()};
        auto& core = app::state().core;
        std::string jobnumber = "J100", releasenumber = "J100-1", customer = "ACME", jobname = "BRIDGE",
                    usage = "DECK", dwgno, spare1, spare2, matcode, grade;
        std::vector<std::string> notes(11);
        app::Variant spare;
        printing::printbarlist(lines, spare, jobnumber, releasenumber, customer, jobname, usage, dwgno, spare1,
                               spare2, matcode, grade, notes, 0, -1, core.currentjob, core.currentrelease);
        platform::Printer& surface = printing::printsurface();
        const std::string pdf = root.host(name);
        EXPECT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
        const std::string info = testsupport::commandoutput("pdfinfo '" + pdf + "'");
        std::smatch m;
        if (std::regex_search(info, m, std::regex("Page size: +([0-9.]+ x [0-9.]+ pts)"))) pagesize = m[1];
        return testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
    }
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(TagPrintoutsPdf, LoadList) {
    app::state().printing.loadlistchoice = -1;
    std::string size;
    const std::string text = printed("loadlist.pdf", size);
    EXPECT_EQ(size, "612 x 792 pts");
    EXPECT_TRUE(std::regex_search(text, std::regex("TAG +QTY +SIZE +LENGTH +MARK +TYPE +LBS"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("101 +5 +#5 +10-06 +A1"))) << text;
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
}

TEST_F(TagPrintoutsPdf, MasterBundleCheckList) {
    app::state().printing.bundlechecklistchoice = -1;
    std::string size;
    const std::string text = printed("bundles.pdf", size);
    EXPECT_EQ(size, "792 x 612 pts");
    EXPECT_NE(text.find("Master Bundle Check List"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Control Code ABC Total: +2 +7"))) << text;
}

TEST_F(TagPrintoutsPdf, ShopListing) {
    app::state().printing.shoplistingchoice = -1;
    std::string size;
    const std::string text = printed("shoplisting.pdf", size);
    EXPECT_EQ(size, "612 x 792 pts");
    const std::size_t type = text.find("Type: Straight");
    ASSERT_NE(type, std::string::npos) << text;
    EXPECT_LT(type, text.find("A1"));
    EXPECT_TRUE(std::regex_search(text, std::regex("Size +Str +Heavy +Light +Total"))) << text;
}

}  // namespace
