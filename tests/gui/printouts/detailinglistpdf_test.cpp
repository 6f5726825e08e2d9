// The detailing list print primitives on paper: a document started as the
// printout starts it (letter paper, portrait placing list with a left
// margin; the landscape 8.5x14 sheet on legal paper) written to PDF reads
// back with pdftotext, each left-aligned word's left edge and each
// right-aligned word's right edge within half a point of the page model,
// the diameter sign's "O" and "/" on the row.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "gui/printsystemqt.h"
#include "gui/qtuserinterface.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/core/fvsp.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

// The "PDF File" printer prints inside a quarter-inch margin: a position
// of the page model lies that much further from the paper's corner.
constexpr double margin = gui::pdfmarginpoints;

// The xMin and xMax of the first word after position from.
bool wordbox(const std::string& bbox, const std::string& word, std::size_t& from, double& xmin, double& xmax) {
    const std::size_t at = bbox.find(">" + word + "</word>", from);
    if (at == std::string::npos) return false;
    const std::size_t start = bbox.rfind("<word", at);
    xmin = std::stod(bbox.substr(bbox.find("xMin=\"", start) + 6));
    xmax = std::stod(bbox.substr(bbox.find("xMax=\"", start) + 6));
    from = at + 1;
    return true;
}

class DetailingListPdf : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        auto& v = app::state().settings;
        v.barlistfontname = "Courier";
        v.barlistfontsize = 9.75;
        v.detfontname = "Arial";
        v.detfontsize = 9;
        v.printpreview = true;
    }
    void TearDown() override {
        app::resetstate();
        platform::setui(nullptr);
    }
    // Starts the document of the choices as the printout does.
    void start() {
        printing::Detailinglistprintout printout(lines, text, text, text, text, text, text, text, text, 0);
        printout.setorientation();
        printout.startdocument();
        printout.pagegeometry();
    }
    std::string writeandread(const std::string& name) {
        platform::Printer& surface = printing::printsurface();
        surface.EndDoc();
        const std::string pdf = root.host(name);
        EXPECT_EQ(gui::writepdf(surface, 1, 1, pdf), "");
        return testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -");
    }
    std::vector<datafiles::Barline> lines = std::vector<datafiles::Barline>(1);
    std::string text;
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(DetailingListPdf, PortraitPlacingListWordsLieWhereTheModelPutThem) {
    app::state().settings.opt394 = 0.5;
    start();
    ASSERT_EQ(app::state().printing.dlportrait, -1);
    std::string mark = "MARK7", length = "12-06", quantity = "144";
    int16_t left = 0, right = -1;
    printing::dlprintxy(mark, 7, 20, left);
    printing::dlprintxy(length, 40, 20, right);
    printing::dlprintxy(quantity, 60, 22, right);
    const platform::Printer& surface = printing::printsurface();
    const auto texts = surface.texts(1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_DOUBLE_EQ(texts[0].x1, 1728);

    const std::string bbox = writeandread("portrait.pdf");
    std::size_t from = 0;
    double xmin = 0, xmax = 0;
    ASSERT_TRUE(wordbox(bbox, "MARK7", from, xmin, xmax)) << bbox;
    EXPECT_NEAR(xmin, margin + 1728 / 20.0, 0.5);
    from = 0;
    ASSERT_TRUE(wordbox(bbox, "12-06", from, xmin, xmax));
    EXPECT_NEAR(xmax, margin + (40 + 5) * 144 / 20.0, 0.5);
    from = 0;
    ASSERT_TRUE(wordbox(bbox, "144", from, xmin, xmax));
    EXPECT_NEAR(xmax, margin + (60 + 5) * 144 / 20.0, 0.5);
    EXPECT_NE(bbox.find("width=\"612.000000\" height=\"792.000000\""), std::string::npos);
}

TEST_F(DetailingListPdf, LegalSheetWithTheDiameterSign) {
    app::state().settings.det85x14 = true;
    app::state().settings.opt055 = true;
    start();
    ASSERT_EQ(app::state().printing.dlportrait, 0);
    ASSERT_EQ(app::state().printing.dlrightcolumn, 135);
    std::string bars = "5 DIA. BARS";
    int16_t left = 0;
    printing::dlprintxy(bars, 20, 11, left);
    const std::string bbox = writeandread("legal.pdf");
    // Legal paper lying landscape: 14 by 8.5 inches.
    EXPECT_NE(bbox.find("width=\"1008.000000\" height=\"612.000000\""), std::string::npos) << bbox;
    std::size_t from = 0;
    double xmin = 0, xmax = 0;
    ASSERT_TRUE(wordbox(bbox, "5", from, xmin, xmax)) << bbox;
    EXPECT_NEAR(xmin, margin + 20 * 144 / 20.0, 0.5);
    double omin = 0, omax = 0;
    std::size_t ofrom = 0;
    // The "O" and the "/" over it are read back as one word or two.
    const bool together = wordbox(bbox, "O/", ofrom, omin, omax);
    ofrom = 0;
    if (!together) { ASSERT_TRUE(wordbox(bbox, "O", ofrom, omin, omax)) << bbox; }
    from = 0;
    ASSERT_TRUE(wordbox(bbox, "BARS", from, xmin, xmax));
    // " BARS" starts one column after the "O": its word one blank later.
    const double blank = printing::printsurface().FontSize() * 0.6;
    EXPECT_NEAR(xmin, omin + 144 / 20.0 + blank, 0.5);
    EXPECT_EQ(bbox.find("DIA."), std::string::npos);
}

}  // namespace
