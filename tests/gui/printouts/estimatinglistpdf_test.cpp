// The weight summary on paper: the run's document written to PDF reads
// back with pdftotext (page title, class headings, the per-category labels)
// and -bbox puts the texts where the page model's columns say.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "exchange/estimatinglistfixture.h"
#include "gui/printsystemqt.h"
#include "support/commandoutput.h"

namespace {

using namespace estimatinglisttest;
using W = bending::Weighttotalsarray;

// xMax of the first word of the -bbox output that starts below top
// (points); -1 when there is none.
double wordright(const std::string& bbox, const std::string& word, double top) {
    for (std::size_t at = bbox.find(">" + word + "</word>"); at != std::string::npos;
         at = bbox.find(">" + word + "</word>", at + 1)) {
        const std::size_t start = bbox.rfind("<word", at);
        if (std::stod(bbox.substr(bbox.find("yMin=\"", start) + 6)) < top) continue;
        return std::stod(bbox.substr(bbox.find("xMax=\"", start) + 6));
    }
    return -1;
}

class EstimatingListPdf : public EstimatingList {
protected:
    std::string pdftext(const std::string& name, const char* mode) {
        const std::string pdf = root.host(name);
        EXPECT_EQ(gui::writepdf(document, 1, document.PageCount(), pdf), "");
        return testsupport::commandoutput(std::string("pdftotext ") + mode + " '" + pdf + "' -");
    }
};

TEST_F(EstimatingListPdf, HeadingsAndClassColumnsOnPaper) {
    print();
    const std::string text = pdftext("empty.pdf", "-layout");
    for (const char* words : {"** TOTALS PAGE (LBS) **", "-------- TOTAL ---------", "------ STRAIGHT ------",
                              "------ LIGHT BENT ------", "------ HEAVY BENT ------", "------ STOCK/MILL ------",
                              "SIZE"})
        EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
    // The column row is row 15 (9 points a row); 23 columns of 7.2 points,
    // inside the PDF printer's quarter-inch margin.
    const double margin = gui::pdfmarginpoints;
    EXPECT_NEAR(wordright(pdftext("empty.pdf", "-bbox"), "Weight", margin + 15 * 9 - 1), margin + 165.6, 1.0);
}

TEST_F(EstimatingListPdf, PerCategoryLabelsOnPaper) {
    auto& core = app::state().core;
    core.sizeimperial = true;
    core.materialtable.assign(1501, app::Materialrecord{});
    app::Materialrecord& bar = core.materialtable[1];
    bar.category = "R";
    bar.mat6 = "#5";
    bar.mat12 = "#5 GR60";
    bar.wtfactor = "L";
    bar.lbsperunit = 1.043;
    core.materialcount = 2;
    totals.redim(2, W::fewcoatings);
    for (int32_t item : {1, 2})
        for (int cls : {W::straight, W::allclasses}) {
            totals(item, cls, W::weight, W::alllines, 2) = 1999;
            totals(item, cls, W::weight, W::alllines, 3) = 1000;
            totals(item, cls, W::weight, W::alllines, 1) = 2999;
        }
    print(true, false);
    const std::string text = pdftext("blocks.pdf", "-layout");
    for (const char* words : {"TOT ALL 1.500 T", "#5 Gr 60 EP", "EP ONLY: Average Lbs per Linear Feet = 1.0430"})
        EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
}

}  // namespace
