// The page header of the portrait bar list over the sample job and release:
// where the standard header puts each text per style, what the schedules
// keep of it, the logo or company lines, the large customer, the material,
// release and threading lines, the job colour and the tag ID; and which
// block the other styles hand over to. Read back from the page model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/printprimitives.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using testsupport::BarlineBuilder;
using testsupport::findtext;
using testsupport::pagetexts;
using testsupport::rightedge;

// Prints a page header into the in-memory printer and compares the recorded texts and pictures
// with expected columns, rows and font sizes. The fixture loads a sample job, release and company
// into the shared state and into the call object. Each test then changes a few flags, settings or
// fields and calls header(), which picks the style, starts a document and returns the page's
// texts. Flags in the printing state carry over from one header() call to the next, so a test
// resets those it no longer wants.
class BarlistPageHeader : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        app::state().core.currentjob = app::samplejob();
        // This index picks the row of companyheaders filled below, and it also becomes the 7 in
        // the logo's file name CO7.WMF.
        app::state().core.currentjob.companyindex = 7;
        auto& headers = app::state().printing.companyheaders;
        headers.assign(201, std::vector<std::string>(6));
        // Entry k is expected at row k * 1.4, so entry 0 stays blank, STEEL WORKS lands at 1.4 and
        // PHONE 555, entry 4, at 5.6. The text from the exclamation mark on is not printed.
        headers[7] = {"", "STEEL WORKS", "1 MILL ROAD", "", "PHONE 555", "FAX 556!remark"};
        call.job = app::state().core.currentjob;
        call.release = app::samplerelease();
        call.releasenumber = "1001-1";
        call.customer = "SAMPLE CONSTRUCTION CO";
        call.jobname = "SAMPLE WAREHOUSE";
        call.usage = "FOUNDATIONS";
        call.dwgno = "S-101";
        call.grade = "60";
        call->scheduletitle = "TITLE";
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    platform::Printer& surface() { return printing::printsurface(); }
    // Starts a new document first, because the tests also check that texts are absent or count
    // them, and leftovers of an earlier header would spoil that.
    std::vector<platform::PrintCommand> header(int16_t style) {
        p().barliststyle = style;
        surface().StartDoc();
        call->pageheader();
        return pagetexts();
    }
    // The text at (column, row), left-aligned or, right, ending there.
    void expectat(const std::vector<platform::PrintCommand>& texts, const std::string& text, double column,
                  double row, bool right = false) {
        // Positions are recorded in twips: a column is 144 of them, a tenth of an inch, and a row
        // is 180. The right edge already comes in columns and needs no division.
        const auto* c = findtext(texts, text);
        // A failed assertion leaves only this helper, before the null pointer is used; the calling
        // test goes on with its next text.
        ASSERT_TRUE(c) << text;
        EXPECT_NEAR(right ? rightedge(*c) : c->x1 / 144, column, 1e-6) << text;
        EXPECT_NEAR(c->y1 / 180, row, 1e-6) << text;
    }

    // Declared ahead of call, so the temporary root exists before call is built and is removed
    // after it.
    testsupport::TempRoot root{"C"};
    testsupport::BarlistCall call;
};

TEST_F(BarlistPageHeader, StandardHeaderOfStylesOneAndTwo) {
    auto texts = header(1);
    expectat(texts, "TITLE", 30, 13 - 3);
    expectat(texts, "Release Number 1001-1 ", 75, 1.4, true);
    expectat(texts, "Tuesday, Dec 9 2025", 75, 2.8, true);
    expectat(texts, "SAMPLE WAREHOUSE", 0, 1.4);
    expectat(texts, "SAMPLE CONSTRUCTION CO", 0, 2.8);
    expectat(texts, "FOUNDATIONS", 0, 4.2);
    // Style 1 joins the address and the drawing in one text. Style 2, further down, prints the
    // drawing at the right edge and gives the city a row of its own.
    expectat(texts, "100 INDUSTRIAL PARKWAY  Dwg: S-101", 0, 5.6);
    // No logo file: the company's lines (a blank one leaves its row empty), the remark cut.
    expectat(texts, "STEEL WORKS", 30, 1.4);
    expectat(texts, "1 MILL ROAD", 30, 2.8);
    expectat(texts, "PHONE 555", 30, 5.6);
    expectat(texts, "FAX 556", 30, 7.0);
    EXPECT_FALSE(findtext(texts, "Drawing S-101"));
    expectat(texts, "Material  GR60", 0, 7.0);

    texts = header(2);
    expectat(texts, "Drawing S-101", 75, 4.2, true);
    expectat(texts, "100 INDUSTRIAL PARKWAY", 0, 5.6);
    expectat(texts, "SAMPLE CITY", 0, 7.0);
    expectat(texts, "Contact: SITE OFFICE ", 0, 11.2);
    expectat(texts, "Material  GR60", 75, 5.6, true);

    // Settings line 293: the job and release part instead.
    testsupport::setting(293, "Y");
    texts = header(2);
    // The release number 1001-1 appears here as its two parts, 1001 and 1.
    expectat(texts, "Job: 1001     Release:1", 75, 1.4, true);
}

TEST_F(BarlistPageHeader, SchedulesKeepLittle) {
    p().dotschedule = true;
    p().toprows = 5;
    auto texts = header(-1);
    std::vector<std::string> shown;
    for (const auto& c : texts) shown.push_back(c.text);
    // The whole list is compared, order included, so one extra text in the schedule's header fails
    // the test.
    EXPECT_EQ(shown, (std::vector<std::string>{"TITLE", "1001-1", "SAMPLE CONSTRUCTION CO",
                                               "Job Name: SAMPLE WAREHOUSE", "Usage: FOUNDATIONS"}));
    p().dotschedule = false;
    p().bendschedule = true;
    // Without its heading the bend schedule prints a single text; with it there are five, as many
    // as the dot schedule shows.
    for (bool heading : {false, true}) {
        call->bendscheduleheading = heading;
        EXPECT_EQ(header(-1).size(), heading ? 5u : 1u);
    }
}

TEST_F(BarlistPageHeader, LogoOrCompanyLines) {
    // The asterisk stands for the company index, so company 7 looks for CO7.WMF.
    testsupport::setting(194, "C:\\LOGOS\\CO*.WMF");
    settings().opt195 = 2.5;
    settings().opt196 = 0.75;
    auto pictures = [&] {
        int n = 0;
        for (const auto& c : surface().pages().back().commands)
            if (c.type == platform::PrintCommand::Type::Picture) ++n;
        return n;
    };
    // Missing: the company lines.
    auto texts = header(1);
    expectat(texts, "STEEL WORKS", 30, 1.4);
    EXPECT_EQ(pictures(), 0);

    // The lengths are given explicitly because a string built from a plain literal would stop at
    // the first zero byte.
    root.writefile("C/LOGOS/CO7.WMF", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'));
    texts = header(1);
    EXPECT_FALSE(findtext(texts, "STEEL WORKS"));
    ASSERT_EQ(pictures(), 1);
    for (const auto& c : surface().pages().back().commands) {
        if (c.type != platform::PrintCommand::Type::Picture) continue;
        // The logo is centred 3.8 inches from the left: half of its 2.5 inch width is 1.25, so it
        // starts at 2.55 inches, or 3672 twips.
        EXPECT_DOUBLE_EQ(c.x1, (3.8 - 1.25) * 1440);
        EXPECT_DOUBLE_EQ(c.y1, 144);
        EXPECT_DOUBLE_EQ(c.x2 - c.x1, 2.5 * 1440);
        EXPECT_DOUBLE_EQ(c.y2 - c.y1, 0.75 * 1440);
    }

    // A file that is no picture: nothing in its place.
    root.writefile("C/LOGOS/CO7.WMF", "not a picture");
    // The file's presence alone decides against the company lines; whether it can be drawn does
    // not matter.
    texts = header(1);
    EXPECT_FALSE(findtext(texts, "STEEL WORKS"));
    EXPECT_EQ(pictures(), 0);
}

TEST_F(BarlistPageHeader, LargeCustomer) {
    settings().opt176 = true;
    // Widths depend on the current font, so the 14 point size must be set before measuring.
    printing::printfont(14, 0);
    // Grows to the longest run of M that still fits 25 columns, 3600 twips. That run keeps 14
    // points, and one more M must drop the customer to 12.
    std::string fits = "M";
    while (surface().TextWidth(fits + "M") <= 25 * 144) fits += "M";
    for (const std::string& customer : {fits, fits + "M"}) {
        call.customer = customer;
        const auto texts = header(1);
        const auto* c = findtext(texts, customer);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->font.size, customer == fits ? 14 : 12);
        // This offset is counted in units of 144 twips rather than rows of 180, so expectat would
        // not fit.
        EXPECT_NEAR(c->y1, 0.7 * 144, 1e-6);
        // The large customer takes the top, which moves the job name down from row 1.4 to 2.8.
        expectat(texts, "SAMPLE WAREHOUSE", 0, 2.8);
    }
    call.release.relbiditem = "B-7";
    expectat(header(1), "SAMPLE WAREHOUSE  SAC Bid Item: B-7", 0, 2.8);
}

TEST_F(BarlistPageHeader, MaterialLine) {
    struct Case {
        std::string code, grade;
        bool shown;
    };
    // Either a code or a grade is enough to bring out the line; with both blank it is left out.
    for (const Case& c : {Case{"", "", false}, Case{"E", "", true}, Case{"", "60", true}}) {
        call.matcode = c.code;
        call.grade = c.grade;
        bool found = false;
        for (const auto& t : header(2)) {
            if (t.text.rfind("Material ", 0) != 0) continue;
            found = true;
            // Compares the end of the text: for grade 60 the last four characters must be GR60,
            // for a blank grade the last two must be GR.
            EXPECT_EQ(t.text.substr(t.text.size() - 2 - c.grade.size()), "GR" + c.grade);
        }
        EXPECT_EQ(found, c.shown) << c.code << c.grade;
    }
}

TEST_F(BarlistPageHeader, ReleaseThreadingColourAndTag) {
    auto& core = app::state().core;
    // The row after the last material in use, so no existing entry is overwritten. The materials
    // are counted again once it is filled.
    const auto at = static_cast<std::size_t>(app::lastmaterialindex() + 1);
    core.materialtable[at].category = "L";
    core.materialtable[at].mat6 = "T1";
    core.materialtable[at].mat12 = "THREADED";
    app::countmaterials();
    // The first entry is an empty placeholder, so the bar line sits at index 1. Its labour code T1
    // matches mat6 of the new material, whose mat12 supplies the printed word THREADED.
    call->lines = {{}, BarlineBuilder().qty(1).size("#5").lab("T1")};
    call.release.datetodeliver = "01/05/26";
    call.release.relcolor = "blue";
    auto texts = header(2);
    expectat(texts, "Rel: BLUE   Deliver: 01/05/26", 0, 8.4);
    expectat(texts, "THREADING/LABOR:  T1 = THREADED", 0, 9.8);
    expectat(texts, "Deliver: 01/05/26  ", 0, 9.8);

    // Alone, the threading text takes the release line's place; the job colour.
    call.release.datetodeliver = "";
    call.release.relcolor = "";
    call.job.jobcolor = "red";
    texts = header(2);
    expectat(texts, "THREADING/LABOR:  T1 = THREADED", 0, 8.4);
    const auto* colour = findtext(texts, "RED");
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->font.size, 18);
    EXPECT_NEAR(colour->y1, 11 * 144, 1e-6);

    // A blank tag ID prints nothing and keeps bold as it was.
    for (bool bold : {false, true}) {
        // Both states are tried, since a block that simply switched bold off would pass with false
        // alone.
        surface().setFontBold(bold);
        call->tagidblock();
        EXPECT_EQ(surface().FontBold(), bold);
    }
    call->tagid = "T7";
    texts = header(1);
    int tags = 0;
    // Goes through the texts one by one because findtext hands back a single match, and the number
    // of copies matters here.
    for (const auto& c : texts) {
        if (c.text != "T7") continue;
        ++tags;
        EXPECT_NEAR(c.x1, 53 * 144, 1e-6);
        EXPECT_NEAR(c.y1, 9.8 * 144, 1e-6);
        EXPECT_EQ(c.font.size, 28);
    }
    EXPECT_EQ(tags, 2);  // the release line block prints it, then the header again
}

TEST_F(BarlistPageHeader, UnitPricingShipmentLine) {
    p().elevenpoint = true;
    call->shipmentfilter = "S1";
    call.release.orderno = "77";
    auto texts = header(1);
    expectat(texts, "Shipment: S1   Order #: 77", 0, 8.4);
    EXPECT_FALSE(findtext(texts, "100 INDUSTRIAL PARKWAY  Dwg: S-101") == nullptr);
}

TEST_F(BarlistPageHeader, CutSheetHeaderWithDotBlockOnTheFirstPage) {
    // The page number goes up when a page is labelled at its end, so it is still 0 while the first
    // page's header prints.
    for (int16_t pagenumber : {0, 1}) {
        p().pagenumber = pagenumber;
        const auto texts = header(5);
        EXPECT_TRUE(findtext(texts, "Contractor:")) << pagenumber;
        EXPECT_EQ(findtext(texts, "D.O.T.:") != nullptr, pagenumber == 0);
        EXPECT_FALSE(findtext(texts, "TITLE"));
    }
    p().elevenpoint = true;
    EXPECT_FALSE(findtext(header(5), "Contractor:"));
}

TEST_F(BarlistPageHeader, LayoutTwoHeader) {
    p().layout2 = true;
    p().countingpass = true;
    EXPECT_TRUE(header(1).empty());
    p().countingpass = false;
    auto texts = header(1);
    const auto* company = findtext(texts, "STEEL WORKS");
    ASSERT_TRUE(company);
    EXPECT_EQ(company->font.size, 18);
    // The midpoint between the left and right edges must be column 40, which shows the company
    // name is centred whatever its width.
    EXPECT_NEAR((company->x1 / 144 + rightedge(*company)) / 2, 40, 0.05);
    const std::string jobtext = "Job#: " + app::trimnulls(call.job.Jobnumber.raw());
    const auto* job = findtext(texts, jobtext);
    const auto* drawing = findtext(texts, "Drawing#: S-101");
    ASSERT_TRUE(job && drawing);
    EXPECT_NEAR(rightedge(*job), 75, 0.05);
    EXPECT_NEAR(rightedge(*drawing), 75, 0.05);
    EXPECT_GT(drawing->y1, job->y1);
    EXPECT_EQ(job->font.size, 14);
    expectat(texts, "Complete: " + app::trimnulls(call.release.inputby.raw()), 30, 6 * 1.4);
    expectat(texts, "TITLE", 30, 13 - 3);
    EXPECT_EQ(findtext(texts, "Release Number 1001-1 "), nullptr);

    // A wide customer drops to 12 points; a blank drawing prints no caption.
    call.customer = "A VERY LONG CUSTOMER NAME FOR THE HEADER";
    call.dwgno = "";
    call.matcode = "";
    call.grade = "";
    texts = header(1);
    ASSERT_TRUE(findtext(texts, call.customer));
    EXPECT_EQ(findtext(texts, call.customer)->font.size, 12);
    EXPECT_EQ(findtext(texts, "Drawing#: "), nullptr);
    // Unlike the style 2 header, this layout keeps the material caption even when code and grade
    // are both blank.
    EXPECT_TRUE(findtext(texts, "Material:  GR"));
}

TEST_F(BarlistPageHeader, PrePrintedFormHeader) {
    // The descriptor is expected behind the number with one blank between them, giving 1234-001 A.
    call.release.Releasenumber = "1234-001";
    call.release.reldescriptor = "A";
    auto texts = header(3);
    expectat(texts, "1234-001 A", 62, 4);
    expectat(texts, app::trimnulls(call.job.Jobnumber.raw()), 46, 4);
    expectat(texts, app::trimnulls(call.release.Materialusage.raw()), 50, 12);
    EXPECT_EQ(findtext(texts, "TITLE"), nullptr);
}

}  // namespace
