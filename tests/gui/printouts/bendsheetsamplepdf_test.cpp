// The "Bent" printout of a new installation's sample release with its bend
// shapes asked for: printed to PDF, every bent row shows its type's shape
// inside the place of its picture (dark pixels counted with pdftoppm, not
// an empty frame), and its "TYPE" caption lies inside its own row.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/language/text.h"
#include "gui/printsystemqt.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "support/commandoutput.h"
#include "support/pdfwords.h"
#include "support/shownbarlist.h"

namespace {

class BendSheetSamplePdf : public testsupport::ShownBarlist {};

using Word = testsupport::PdfWord;
using testsupport::pagesofwords;

TEST_F(BendSheetSamplePdf, EveryBentRowShowsItsShapeWithItsCaptionInItsRow) {
    app::state().settings.printpreview = true;
    ui.onmodal<printing::frmPrinterdialogbox>([](printing::frmPrinterdialogbox& f) { f.cmdOkay.userclick(); });
    ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
    ui.expectmsgbox("Print Bend Shapes with Bend Dimensions Overlaid", "Bending Details Printout", platform::vbYes);
    s().cmdzBendingdetails.userclick();
    ui.verify();

    // The sample's bent marks, each with its type.
    std::map<std::string, std::string> bent;
    for (std::size_t i = 1; i < s().barlist().size(); ++i) {
        const datafiles::Barline& line = s().barlist()[i];
        if (!app::trimnulls(line.typ.raw()).empty()) bent[app::trimnulls(line.mark.raw())] = line.typ.text();
    }
    ASSERT_GE(bent.size(), 10u);

    platform::Printer& surface = printing::printsurface();
    const std::string pdf = root.host("bent.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
    ASSERT_EQ(testsupport::commandoutput("pdftoppm -r 144 -gray -png '" + pdf + "' '" + root.host("page") + "'"), "");
    const auto pages = pagesofwords(testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -"));
    ASSERT_EQ(static_cast<int>(pages.size()), surface.PageCount());

    std::size_t rows = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        QImage page;
        ASSERT_TRUE(page.load(QString::fromStdString(root.host("page-" + std::to_string(p + 1) + ".png"))))
            << p + 1;
        const auto darkat = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
        // 144 pixels an inch, 2 a point. The table's rules: rows of pixels
        // dark across most of the page's width.
        std::vector<int> rules;
        for (int y = 0; y < page.height(); ++y) {
            int dark = 0;
            for (int x = 0; x < page.width(); ++x) dark += darkat(x, y);
            if (dark > page.width() * 0.8 && (rules.empty() || rules.back() < y - 1)) rules.push_back(y);
        }
        const std::vector<Word>& words = pages[p];
        for (const Word& mark : words) {
            const auto found = bent.find(mark.text);
            if (found == bent.end() || mark.x0 > 200) continue;
            ++rows;
            SCOPED_TRACE(mark.text);
            // The picture's band: from the foot of the mark's row box to the
            // next row's box (or the page's foot).
            const auto foot = std::upper_bound(rules.begin(), rules.end(), static_cast<int>(mark.y1 * 2));
            ASSERT_NE(foot, rules.end());
            const int bandtop = *foot;
            const int bandfoot = foot + 1 == rules.end() ? page.height() : *(foot + 1);

            // The caption in the band, no part of it above the row box's foot.
            const std::string type = found->second;
            int captions = 0;
            for (std::size_t c = 0; c + 1 < words.size(); ++c) {
                if (words[c].text != "TYPE" || words[c + 1].text != type) continue;
                if (words[c].y1 * 2 < bandtop || words[c].y0 * 2 > bandfoot) continue;
                ++captions;
                EXPECT_LE(words[c + 1].y1 * 2, bandfoot);
                int above = 0;
                for (int x = static_cast<int>(words[c].x0 * 2); x <= static_cast<int>(words[c + 1].x1 * 2); ++x)
                    for (int y = bandtop - 6; y < bandtop; ++y) above += darkat(x, y);
                EXPECT_EQ(above, 0);
            }
            EXPECT_EQ(captions, 1) << type;

            // The shape inside the picture's place (columns 40 to 150 at 0.8
            // scale from 15 tenths of an inch): dark pixels in its middle
            // half, clear of where the generic box's frame would run.
            const double left = gui::pdfmarginpoints + 15 * 7.2;
            const int x0 = static_cast<int>((left + 40 * 24 * 0.8 / 20) * 2) + 6;
            const int x1 = static_cast<int>((left + 150 * 24 * 0.8 / 20) * 2) - 6;
            const int y0 = bandtop + (bandfoot - bandtop) / 4, y1 = bandfoot - (bandfoot - bandtop) / 4;
            int dark = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) dark += darkat(x, y);
            EXPECT_GT(dark, 40) << type;
        }
    }
    EXPECT_EQ(rows, bent.size());
}

}  // namespace
