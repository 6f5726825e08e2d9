// The cut sheet header (style 5) and its D.O.T. block read back from the
// page model: captions and values at their columns, shifted by the style's
// offset; the D.O.T. block boxed over four rows from the top row with its
// agency caption, the alternative captions of shop option 10, the short
// year and the cut detailer; the logo's size; the extra heading items; and
// the threading line's row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/shoplists/cutsheet.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using platform::PrintCommand;
using testsupport::findtext;
using testsupport::pagetexts;
using testsupport::rightedge;

class CutSheetHeader : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        app::state().core.currentjob = app::samplejob();
        app::state().core.currentjob.companyindex = 7;
        auto& headers = app::state().printing.companyheaders;
        headers.assign(201, std::vector<std::string>(6));
        headers[7] = {"", "STEEL WORKS", "1 MILL ROAD", "", "PHONE 555", "FAX 556"};
        call.job = app::state().core.currentjob;
        call.job.dot = "DOT-77";
        call.job.idno = "ID-5";
        call.job.inspectedby = "INSPECTOR X";
        call.job.contact = "SITE OFFICE";
        call.job.phoneno = "555-0100";
        call.job.loadcolor = "GREEN";
        call.release = app::samplerelease();
        call.release.orderno = "PO-9";
        call.release.Releasenumber = "1001-1";
        call.release.datetagged = "12/01/05";
        call.release.datetodeliver = "12/20/05";
        call.release.datetofab = "12/18/05";
        call.release.inputby = "ABC";
        call.release.relsymbol = "S";
        call.release.relcolor = "RED";
        call.customer = "SAMPLE CONSTRUCTION CO";
        call.jobname = "SAMPLE WAREHOUSE";
        call.usage = "FOUNDATIONS";
        call.dwgno = "S-101";
        call.grade = "60";
        // Exactly 20 characters, so that the D.O.T. block's cut to 16 shows: it prints "DETAILER
        // NAME 20".
        settings().opt045 = "DETAILER NAME 20 CHR";
        settings().opt046 = "555-0199";
        p().barliststyle = 5;
        p().style5leftoffset = 2.5;
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }
    platform::Printer& surface() { return printing::printsurface(); }
    // Draws the heading for the given page number and returns the page's texts. Page number 0
    // brings the D.O.T. block, while 1 leaves it out and keeps a test to the plain heading.
    // Settings and call data must be changed before this call, because the heading is drawn here.
    std::vector<PrintCommand> header(int16_t pagenumber = 0) {
        p().pagenumber = pagenumber;
        p().barliststyle = 5;  // the settings give the style again when read
        surface().StartDoc();
        call->pageheader();
        return pagetexts();
    }
    // Picks the drawn commands of one type from the last page, in drawing order. It reads the
    // surface as it stands, so header() has to run first.
    std::vector<PrintCommand> commands(PrintCommand::Type type) {
        std::vector<PrintCommand> out;
        for (const PrintCommand& c : surface().pages().back().commands)
            if (c.type == type) out.push_back(c);
        return out;
    }
    // Checks a text's position in columns and rows. With right set, the column is where the text
    // ends, which makes the check independent of the text's width; rightedge already answers in
    // columns, so only x1 is divided by 144. A missing text ends this helper but not the calling
    // test.
    void expectat(const std::vector<PrintCommand>& texts, const std::string& text, double column, double row,
                  bool right = false) {
        const auto* c = findtext(texts, text);
        ASSERT_TRUE(c) << text;
        EXPECT_NEAR(right ? rightedge(*c) : c->x1 / 144, column, 1e-6) << text;
        EXPECT_NEAR(c->y1 / 180, row, 1e-6) << text;
    }

    testsupport::TempRoot root{"C"};
    testsupport::BarlistCall call;
};

TEST_F(CutSheetHeader, CaptionsAndValues) {
    const auto texts = header();
    const double o = 2.5;
    const std::string left[][2] = {{"Contractor:", "SAMPLE CONSTRUCTION CO"},
                                   {"Project:", "SAMPLE WAREHOUSE"},
                                   {"Location:", app::trimnulls(call.job.location1.raw())},
                                   {"Material For:", "FOUNDATIONS"},
                                   {"Material:", " GR60"}};
    const std::string right[][2] = {{"Order No.:", "PO-9"},
                                    {"Release No.:", "1001-1"},
                                    {"Release Date:", "12/01/05"},
                                    {"Contract No.:", app::trimnulls(call.job.Jobnumber.raw())},
                                    {"Drawing No.:", "S-101"}};
    // Five rows 1.4 apart. Left captions end at column 30 and their values start at 31; on the
    // right both end at a fixed column, 68 and 75. For k = 3, "Location:" ends at column 32.5 on
    // row 4.2.
    for (int k = 1; k <= 5; ++k) {
        expectat(texts, left[k - 1][0], 30 + o, 1.4 * k, true);
        expectat(texts, left[k - 1][1], 31 + o, 1.4 * k);
        expectat(texts, right[k - 1][0], 68 + o, 1.4 * k, true);
        expectat(texts, right[k - 1][1], 75 + o, 1.4 * k, true);
    }
    // No logo file: the company lines at column 0.
    expectat(texts, "STEEL WORKS", o, 1.4);
    expectat(texts, "FAX 556", o, 7.0);

    // Blank values: the captions still print.
    call.release.orderno = "";
    call.dwgno = "";
    const auto blank = header(1);
    expectat(blank, "Order No.:", 68 + o, 1.4, true);
    expectat(blank, "Drawing No.:", 68 + o, 7.0, true);
}

// With toprows at 13 the box runs from half a row above row 13 to half a row below row 17, which
// is 2250 to 3150 twips, and from 360 to 11304 twips across.
TEST_F(CutSheetHeader, DotBlockOnTheFirstPageOnly) {
    p().toprows = 13;
    auto texts = header(0);
    const double o = 2.5;
    const auto boxes = commands(PrintCommand::Type::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].x1, o * 144);
    EXPECT_DOUBLE_EQ(boxes[0].x2, (76 + o) * 144);
    EXPECT_DOUBLE_EQ(boxes[0].y1, 13 * 180 - 90);
    EXPECT_DOUBLE_EQ(boxes[0].y2, 17 * 180 + 90);
    EXPECT_FALSE(p().landscapedrawing);
    // Drawing the block leaves the line counter on the top row, not below the box.
    EXPECT_EQ(p().lineonpage, 13);

    // Items run down each column of three before the next column starts, so their order here
    // decides the expected place.
    const std::string items[][2] = {{"D.O.T.:", "DOT-77"},        {"D.O.T. ID#:", "ID-5"},
                                    {"Delivery Date:", "12/20/05"}, {"Inspector:", "INSPECTOR X"},
                                    {"Contact:", "SITE OFFICE"},    {"Phone:", "555-0100"},
                                    {"Input By:", "ABC"},           {"Detailer:", "DETAILER NAME 20"},
                                    {"Phone:", "555-0199"}};
    const double captions[] = {11, 30, 61};
    // The integer division picks the column and the remainder the row. Item 5, "Contact:", has its
    // caption end at 30 + 2.5 and its value start at 33.5, on row 14.333.
    for (int n = 1; n <= 9; ++n) {
        const double column = captions[(n - 1) / 3], row = 13 + ((n - 1) % 3) * 1.333;
        expectat(texts, items[n - 1][1], column + 1 + o, row);
        // "Phone:" is both item 6 and item 9, so a search by text alone could check the wrong one.
        // The caption must match in text, row and right edge together.
        bool found = false;
        for (const auto& c : texts)
            if (c.text == items[n - 1][0] && std::abs(c.y1 / 180 - row) < 1e-6 &&
                std::abs(rightedge(c) - (column + o)) < 1e-6)
                found = true;
        EXPECT_TRUE(found) << items[n - 1][0];
    }

    texts = header(1);
    EXPECT_FALSE(findtext(texts, "D.O.T.:"));
    EXPECT_TRUE(commands(PrintCommand::Type::Box).empty());
}

TEST_F(CutSheetHeader, AgencyCaptionAndShopOptionTen) {
    settings().opt087 = "DOT CA";
    settings().coatingoption = 10;
    const auto texts = header();
    for (const char* caption :
         {"DOT CA:", "DOT CA ID#:", "Fab Date:", "Load Color:", "Release Symbol:", "Release Color:"})
        EXPECT_TRUE(findtext(texts, caption)) << caption;
    for (const char* value : {"12/18/05", "GREEN", "S", "RED"}) EXPECT_TRUE(findtext(texts, value)) << value;
    EXPECT_FALSE(findtext(texts, "Inspector:"));
}

TEST_F(CutSheetHeader, ShortYears) {
    // Only a four-digit year is shortened; a date that already has two digits and an empty one
    // come back unchanged.
    for (const auto& [date, shown] : std::vector<std::pair<std::string, std::string>>{
             {"12/20/2005", "12/20/05"}, {"01/19/1999", "01/19/99"}, {"12/20/05", "12/20/05"}, {"", ""}})
        EXPECT_EQ(printing::shortyear(date), shown) << date;
}

TEST_F(CutSheetHeader, ExtraHeadingItemsReplaceTheBlock) {
    testsupport::setting(101, "Y");
    auto& s = settings();
    // The captions and codes are separate settings fields, so pointers let one loop fill them.
    // Entry n holds item n + 1.
    std::string* captions[] = {&s.barlistextratexts1, &s.barlistextratexts2, &s.barlistextratexts3,
                               &s.barlistextratexts4, &s.barlistextratexts5, &s.barlistextratexts6,
                               &s.barlistextratexts7, &s.barlistextratexts8, &s.barlistextratexts9};
    std::string* codes[] = {&s.barlistextracodes1, &s.barlistextracodes2, &s.barlistextracodes3,
                            &s.barlistextracodes4, &s.barlistextracodes5, &s.barlistextracodes6,
                            &s.barlistextracodes7, &s.barlistextracodes8, &s.barlistextracodes9};
    app::state().core.currentjob.Jobname = "EXTRA JOB NAME OVER 16";
    for (int n = 0; n < 9; ++n) {
        *captions[n] = "ITEM" + std::to_string(n + 1);
        *codes[n] = "J3";
    }
    s.contractorfirst = true;
    const auto items = printing::dotblockitems(call.job, call.release, false);
    // Items count from 1. The third column, items 7 to 9, holds values of at most 16 characters,
    // so the 22-character job name is cut there and stays whole in the first two.
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(items[n].caption, "ITEM" + std::to_string(n) + ":");
        EXPECT_EQ(items[n].value, n >= 7 ? std::string("EXTRA JOB NAME O") : "EXTRA JOB NAME OVER 16") << n;
    }
    const auto texts = header();
    EXPECT_TRUE(findtext(texts, "ITEM9:"));
    EXPECT_FALSE(findtext(texts, "D.O.T.:"));
}

TEST_F(CutSheetHeader, LogoSizeAndTagId) {
    // The asterisk gives way to the company index, 7 from SetUp, which leads to CO7.WMF. With that
    // file present the company's text lines are not printed.
    testsupport::setting(194, "C:\\LOGOS\\CO*.WMF");
    root.writefile("C/LOGOS/CO7.WMF", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'));
    settings().opt196 = 1.0;
    // A width of 2.5 inches prints at full size, 3600 by 1440 twips. At 2.6 both sides shrink to
    // three quarters, 2808 by 1080, so the proportions hold.
    for (double width : {2.5, 2.6}) {
        settings().opt195 = width;
        const auto texts = header(1);
        EXPECT_FALSE(findtext(texts, "STEEL WORKS"));
        const auto pictures = commands(PrintCommand::Type::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        const double scale = width == 2.5 ? 1.0 : 0.75;
        EXPECT_DOUBLE_EQ(pictures[0].x1, 2.5 * 144);
        EXPECT_DOUBLE_EQ(pictures[0].y1, 144);
        EXPECT_NEAR(pictures[0].x2 - pictures[0].x1, width * scale * 1440, 1e-6);
        EXPECT_NEAR(pictures[0].y2 - pictures[0].y1, scale * 1440, 1e-6);
    }

    call->tagid = "T7";
    // Sets a known font before drawing, so the last check can tell whether the tag's own font
    // settings leaked into the captions.
    surface().setFontName("Courier");
    const auto texts = header(1);
    const auto* tag = findtext(texts, "T7");
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->font.size, 22);
    EXPECT_DOUBLE_EQ(tag->x1, (2.5 + 48) * 144);
    // The tag's height is a multiple of 144, not of the 180 twip row, so expectat would not fit
    // here.
    EXPECT_DOUBLE_EQ(tag->y1, 10 * 144);
    // The captions after it keep the bar list font.
    EXPECT_EQ(findtext(texts, "Contractor:")->font.name, "Courier");
}

TEST_F(CutSheetHeader, ThreadingLineRow) {
    auto& core = app::state().core;
    // The first free entry after the materials in use. countmaterials has to run once it is
    // filled, so that the table's count takes in the new entry.
    const auto at = static_cast<std::size_t>(app::lastmaterialindex() + 1);
    core.materialtable[at].category = "L";
    core.materialtable[at].mat6 = "T1";
    core.materialtable[at].mat12 = "THREADED";
    app::countmaterials();
    call->lines = {{}, testsupport::BarlineBuilder().qty(1).size("#5").lab("T1")};
    const std::string threading = "THREADING/LABOR:  T1 = THREADED";
    call->currentline = 1;
    expectat(header(1), threading, 2.5, 9.8);
    // With the current line past the only bar line, the threading text sits 0.7 rows higher, at
    // 9.1 instead of 9.8.
    call->currentline = 2;
    expectat(header(1), threading, 2.5, 9.1);
}

}  // namespace
