// The page titles of the bending details, label list and varying straight
// bars list: the centre column of each title, its row and size, italics,
// the release text and the boxes, and no title after the first page unless
// the heading is wanted on every page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"

namespace {

using platform::PrintCommand;

class DetailingListTitles : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.barlistfontsize = 9.75;
        // With the page number at 0 a title counts as standing on the first page; the bending
        // details test later sets 1 to leave that state.
        p().dlbentfirst = 0;
        p().dlpagenumber = 0;
        p().dllabelindent = 0;
        app::state().settings.opt161 = false;
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    app::PrintingState& p() { return app::state().printing; }
    // Returns a pointer to one static copy, so the next successful search overwrites what an
    // earlier result points to. Use the result before searching again, or copy it. Null means page
    // 1 has no text exactly equal to the wanted one.
    const PrintCommand* text(const std::string& wanted) {
        static PrintCommand found;
        for (const PrintCommand& c : surface().texts(1))
            if (c.text == wanted) return &(found = c);
        return nullptr;
    }
    std::vector<PrintCommand> centred(const std::string& wanted) {
        std::vector<PrintCommand> found;
        for (const PrintCommand& c : surface().texts(1))
            if (c.text == wanted) found.push_back(c);
        return found;
    }
    // TextWidth measures in the printer's current font, so the command's own font has to be set
    // first, and it stays set afterwards. Dividing by 144 turns printer units into columns.
    double centre(const PrintCommand& c) {
        surface().setFontName(c.font.name);
        surface().setFontSize(c.font.size);
        surface().setFontBold(c.font.bold);
        return (c.x1 + surface().TextWidth(c.text) / 2) / 144;
    }
    int boxes() {
        int n = 0;
        for (const PrintCommand& c : surface().pages().back().commands)
            if (c.type != PrintCommand::Type::Text) ++n;
        return n;
    }
    printing::Detailinglistprintout list{screen, job, rel, job, job, job, job, job, job, 0};
    std::vector<datafiles::Barline> screen;
    std::string job = "J", rel = "R";
};

TEST_F(DetailingListTitles, BendingDetailsTitleOnTheFirstPageOrEveryPage) {
    p().detbendingdetails = -1;
    p().dlrightcolumn = 100;
    list.printbendingdetailstitle();
    const PrintCommand* title = text("BENDING DETAILS");
    ASSERT_NE(title, nullptr);
    // The right column of 100 gives 100 / 2 = 50 as the centre.
    EXPECT_NEAR(centre(*title), 50, 1e-6);
    EXPECT_NEAR(title->y1, 144, 1e-6);
    EXPECT_EQ(title->font.size, 22);
    EXPECT_TRUE(title->font.italic);
    EXPECT_GT(boxes(), 0);
    EXPECT_EQ(list.headerwidth, 105);

    surface().StartDoc();
    // Page number 1 with the heading not wanted on every page: neither text nor box may appear,
    // yet the row still has to go from 4 back to 0 so that the list starts at the top.
    p().dlpagenumber = 1;
    p().dlrow = 4;
    list.headingeverypage = false;
    list.printbendingdetailstitle();
    EXPECT_TRUE(surface().texts(1).empty());
    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(p().dlrow, 0);
}

TEST_F(DetailingListTitles, LabelListTitleIsCentredOverTheIndentedList) {
    p().detlabellist = -1;
    p().dlrightcolumn = 81;
    list.labeltitle = "LABEL LIST";
    list.headerwidth = 81;
    // The distance from indent to centre is not constant: it is 30 columns for 21.25 and 20.5 but
    // 31 for 19.5, so the last two indents share the centre 50.5. Keep a case on each side of that
    // step.
    for (auto [indent, column] : {std::pair{21.25, 51.25}, {20.5, 50.5}, {19.5, 50.5}}) {
        surface().StartDoc();
        p().dllabelindent = indent;
        list.printlabellisttitle();
        ASSERT_NE(text("LABEL LIST"), nullptr);
        EXPECT_NEAR(centre(*text("LABEL LIST")), column, 1e-6) << indent;
        EXPECT_NEAR(text("LABEL LIST")->y1, 144, 1e-6);
    }

    // Line 161 without an indent: 15 points on row 2.
    surface().StartDoc();
    app::state().settings.opt161 = true;
    p().dllabelindent = 0;
    list.printlabellisttitle();
    EXPECT_EQ(text("LABEL LIST")->font.size, 15);
    EXPECT_NEAR(text("LABEL LIST")->y1, 288, 1e-6);
    EXPECT_GT(boxes(), 0);

    // An empty title keeps the release text and draws no box.
    surface().StartDoc();
    list.labeltitle = "";
    list.releaseheading = "Release R7";
    list.printlabellisttitle();
    EXPECT_NE(text("Release R7"), nullptr);
    EXPECT_EQ(boxes(), 0);
}

TEST_F(DetailingListTitles, VaryingStraightBarsTitlesOverTheirPanels) {
    p().detvarystraight = -1;
    list.headerwidth = 76;
    list.printvarystraighttitle();
    const auto titles = centred("VARY STR BARS");
    ASSERT_EQ(titles.size(), 3u);
    // The panels are not evenly spaced: the centres lie 24.5 and then 23.5 columns apart, so each
    // needs its own number. The size is asserted first because the loop indexes three titles.
    const double columns[] = {11.25, 35.75, 59.25};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(centre(titles[i]), columns[i], 1e-6);
        EXPECT_NEAR(titles[i].y1, 288, 1e-6);
        EXPECT_EQ(titles[i].font.size, 15);
    }
}

}  // namespace
