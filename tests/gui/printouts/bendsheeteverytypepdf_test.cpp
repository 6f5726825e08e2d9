// The "Bent" printout of a bar list of one line for every standard bend
// type, each with every dimension its type uses, printed with the
// dimensions overlaid to PDF and read back with pdftoppm and pdftotext
// -bbox: no picture is a speck (its bar's ink at least a third of the
// median type's, its bar reaching at least half its place's width or
// height), every text stands inside its own row and the page's margins,
// and no text lies over another.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/language/text.h"
#include "cad/bars/bendblocks.h"
#include "gui/printsystemqt.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "support/commandoutput.h"
#include "support/pdfwords.h"
#include "support/shownbarlist.h"

namespace {

class BendSheetEveryTypePdf : public testsupport::ShownBarlist {};

using Word = testsupport::PdfWord;
using testsupport::pagesofwords;

TEST_F(BendSheetEveryTypePdf, NoPictureIsASpeckAndEveryTextStaysInItsRow) {
    // Line n carries mark "M" & n, so its row is found by its mark.
    std::vector<datafiles::Barline> lines(1);
    std::map<std::string, std::string> typeofmark;
    for (const std::string& type : cad::bendblocktypes()) {
        datafiles::Barline line = cad::bendblockbar(type);
        const std::string mark = "M" + std::to_string(lines.size());
        line.mark = mark;
        typeofmark[mark] = type;
        lines.push_back(line);
    }
    load(lines);
    app::state().settings.printpreview = true;
    ui.onmodal<printing::frmPrinterdialogbox>([](printing::frmPrinterdialogbox& f) { f.cmdOkay.userclick(); });
    ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
    ui.expectmsgbox("Print Bend Shapes with Bend Dimensions Overlaid", "Bending Details Printout", platform::vbYes);
    s().cmdzBendingdetails.userclick();
    ui.verify();

    platform::Printer& surface = printing::printsurface();
    const std::string pdf = root.host("bent.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
    // 150 pixels an inch.
    constexpr double dots = 150.0 / 72;
    ASSERT_EQ(testsupport::commandoutput("pdftoppm -r 150 -gray -png '" + pdf + "' '" + root.host("p") + "'"), "");
    const auto pages = pagesofwords(testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -"));
    ASSERT_EQ(static_cast<int>(pages.size()), surface.PageCount());
    const double margin = gui::pdfmarginpoints;

    struct Picture {
        std::string type;
        int ink = 0;
        double width = 0, height = 0, placewidth = 0, placeheight = 0;  // points
    };
    std::vector<Picture> pictures;
    double worstoutside = -1e9;  // points past a row's foot or a margin
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        std::string name = root.host("p-" + std::to_string(p + 1) + ".png");
        if (pages.size() >= 10 && p + 1 < 10) name = root.host("p-0" + std::to_string(p + 1) + ".png");
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(name)));
        const std::vector<Word>& words = pages[p];
        const double pagewidth = image.width() / dots, pageheight = image.height() / dots;

        // The rows: each from just above its mark to just above the next
        // row's mark, the last to the page's bottom margin.
        struct Row {
            std::string type;
            double top = 0, foot = 0;
        };
        std::vector<Row> rows;
        for (const Word& w : words)
            if (typeofmark.count(w.text) && w.x0 < 200) rows.push_back({typeofmark[w.text], w.y0 - 4, 0});
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.top < b.top; });
        for (std::size_t r = 0; r < rows.size(); ++r)
            rows[r].foot = r + 1 < rows.size() ? rows[r + 1].top : pageheight - margin;

        for (std::size_t i = 0; i < words.size(); ++i) {
            const Word& w = words[i];
            // The caption ("TYPE" and the type after it) and a spiral's turn counts.
            const bool note = w.text == "TYPE" || (i > 0 && words[i - 1].text == "TYPE") ||
                              w.text.find("TURNS") != std::string::npos || w.text.find("TRN") != std::string::npos;
            const double out = std::max({margin - w.x0, w.x1 - (pagewidth - margin), margin - w.y0,
                                         w.y1 - (pageheight - margin)});
            worstoutside = std::max(worstoutside, out);
            EXPECT_LE(out, 0) << w.text << " is outside the page's margins" << (note ? " (a note)" : "");
            // Its row: the last one starting above its top.
            const Row* row = nullptr;
            for (const Row& r : rows)
                if (r.top <= w.y0) row = &r;
            if (row) {
                worstoutside = std::max(worstoutside, w.y1 - row->foot);
                EXPECT_LE(w.y1, row->foot) << w.text << " of " << row->type << " runs out of its row";
            }
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const Word& v = words[j];
                constexpr double touch = 0.3;
                EXPECT_FALSE(w.x0 + touch < v.x1 && v.x0 + touch < w.x1 && w.y0 + touch < v.y1 && v.y0 + touch < w.y1)
                    << w.text << " and " << v.text << " overlap" << (row ? " in " + row->type : "");
            }
        }

        // Each bar in its place (dot columns 8 to 158 and rows 17 to 74 of
        // a picture at 0.8, from 15 tenths of an inch and 1.75 under the
        // row's line): its dark pixels off every text.
        for (const Row& row : rows) {
            Picture picture{row.type};
            const double left = margin + 15 * 7.2, top = row.top + 4 + 1.75 * 7.2;
            const double x0 = left + 8 * 24 * 0.8 / 20, x1 = left + 158 * 24 * 0.8 / 20;
            const double y0 = top + 17 * 20 * 0.8 / 20, y1 = std::min(top + 74 * 20 * 0.8 / 20, row.foot);
            picture.placewidth = x1 - x0, picture.placeheight = y1 - y0;
            int lox = image.width(), hix = -1, loy = image.height(), hiy = -1;
            for (int y = static_cast<int>(y0 * dots); y < static_cast<int>(y1 * dots); ++y)
                for (int x = static_cast<int>(x0 * dots); x < static_cast<int>(x1 * dots); ++x) {
                    if (qGray(image.pixel(x, y)) >= 128) continue;
                    const double px = x / dots, py = y / dots;
                    if (std::any_of(words.begin(), words.end(), [&](const Word& w) {
                            return px >= w.x0 - 1 && px <= w.x1 + 1 && py >= w.y0 - 1 && py <= w.y1 + 1;
                        }))
                        continue;
                    ++picture.ink;
                    lox = std::min(lox, x), hix = std::max(hix, x), loy = std::min(loy, y), hiy = std::max(hiy, y);
                }
            if (hix >= 0) picture.width = (hix - lox + 1) / dots, picture.height = (hiy - loy + 1) / dots;
            pictures.push_back(picture);
        }
    }
    // One line for each type (STR aside, which has no picture of its own).
    ASSERT_GE(pictures.size() + 1, cad::bendblocktypes().size());

    std::vector<int> inks;
    for (const Picture& p : pictures) inks.push_back(p.ink);
    std::nth_element(inks.begin(), inks.begin() + static_cast<std::ptrdiff_t>(inks.size() / 2), inks.end());
    const int median = inks[inks.size() / 2];
    double leastink = 1e9, leastreach = 1e9;
    for (const Picture& p : pictures) {
        const double reach = std::max(p.width / p.placewidth, p.height / p.placeheight);
        leastink = std::min(leastink, static_cast<double>(p.ink) / median);
        leastreach = std::min(leastreach, reach);
        const std::string what = p.type + ": " + std::to_string(p.ink) + " dark pixels, the median " +
                                 std::to_string(median) + "; its bar " + std::to_string(p.width) + " by " +
                                 std::to_string(p.height) + " points in a place of " + std::to_string(p.placewidth) +
                                 " by " + std::to_string(p.placeheight);
        EXPECT_GE(p.ink * 3, median) << what;
        EXPECT_GE(reach, 0.5) << what;
    }
    std::cout << "least ink to the median " << leastink << ", least reach of a place " << leastreach
              << ", worst text past its row or a margin " << worstoutside << " points\n";
}

}  // namespace
