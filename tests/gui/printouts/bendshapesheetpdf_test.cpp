// A bend sheet of every standard bend type, each bar with every dimension
// of its type, printed with the dimensions overlaid (scale 0.8, as the
// "Bent" printout does) to PDF: read back with pdftotext -bbox and
// pdftoppm, each picture shows its shape (ink in the picture's place),
// every letter its type uses and every dimension text inside its own cell,
// no text over another or over the bar, and a caption clear of the
// picture's place.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "bending/dimensions/dimletters.h"
#include "bending/dimensions/tagdimtext.h"
#include "cad/bars/bendblocks.h"
#include "geometry/barlineshapefields.h"
#include "gui/printsystemqt.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "support/apptest.h"
#include "support/commandoutput.h"
#include "support/pdfwords.h"
#include "support/temproot.h"

namespace {

class BendShapeSheetPdf : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"C"};
};

using Word = testsupport::PdfWord;
using testsupport::pagesofwords;

TEST_F(BendShapeSheetPdf, EveryTypeShowsItsShapeLettersAndDimensionsInItsCell) {
    auto& core = app::state().core;
    core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    core.lengthimperial = core.sizeimperial = true;
    app::state().settings.programdrive = "C:";
    app::state().settings.opt027 = 10;
    app::state().printing.detbendpictures = -1;

    // Three cells across, eight down a page: each 2.6 by 1.25 inches, as
    // much as a row of the "Bent" printout gives its picture.
    constexpr int across = 3, down = 8;
    constexpr double cellw = 26, cellh = 12.5;  // tenths of an inch
    struct Cell {
        std::string type, caption;
        std::vector<std::string> letters, values;
        int page = 0;
        double left = 0, top = 0;  // twips
    };
    std::vector<Cell> cells;
    platform::Printer& surface = printing::printsurface();
    surface.StartDoc();
    for (const std::string& type : cad::bendblocktypes()) {
        Cell cell;
        cell.type = type;
        const int n = static_cast<int>(cells.size());
        if (n > 0 && n % (across * down) == 0) surface.NewPage();
        cell.page = n / (across * down);
        const double column = (n % across) * cellw + 2, vertical = (n / across % down) * cellh;
        cell.left = column * 144, cell.top = vertical * 144;

        datafiles::Barline line = cad::bendblockbar(type);
        // What the picture is to show: the type's letters and their values.
        const std::string letters = bending::bendtypedimletters(type);
        {
            datafiles::Barline copy = line;
            copy.szgr = "4";
            bending::Dimvalues lengths{};
            bending::dimstoarray(copy, lengths, true);
            geometry::Shapefields fields;
            std::string typetext;
            geometry::Picturelabels labels, unused;
            geometry::barlinetoshapefields(true, 1, "", lengths, copy, fields, typetext, labels, unused);
            // A variant shows its base type's picture and caption (9A a 9).
            cell.caption = app::trimnulls(labels[12]);
            for (char c : letters) {
                cell.letters.push_back(std::string(1, c));
                const std::size_t at = std::string_view("RABCDEFGHKOJ").find(c);
                const std::string value = app::trimnulls(bending::tagdimensiontext(labels[at], type));
                if (!value.empty()) cell.values.push_back(value);
            }
        }
        printing::printlinebendpicture(line, column, vertical, -1);
        cells.push_back(cell);
    }
    surface.EndDoc();
    ASSERT_EQ(cells.size(), cad::bendblocktypes().size());

    const std::string pdf = root.host("sheet.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
    // 72 pixels an inch: one pixel is a point.
    ASSERT_EQ(testsupport::commandoutput("pdftoppm -r 72 -gray -png '" + pdf + "' '" + root.host("p") + "'"), "");
    const auto pages = pagesofwords(testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -"));
    ASSERT_EQ(static_cast<int>(pages.size()), surface.PageCount());
    const double margin = gui::pdfmarginpoints;
    std::vector<QImage> images(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string name = pages.size() >= 10 && p + 1 < 10 ? "p-0" : "p-";
        ASSERT_TRUE(images[p].load(QString::fromStdString(root.host(name + std::to_string(p + 1) + ".png")))) << p;
    }

    // The cell of a type in points.
    const auto cellbox = [&](const Cell& cell) {
        const double x0 = margin + (cell.left - 144) / 20, y0 = margin + cell.top / 20;
        return Word{cell.type, x0, y0, x0 + cellw * 7.2, y0 + cellh * 7.2};
    };
    const auto within = [](const Word& w, const Word& box) {
        return w.x0 >= box.x0 && w.x1 <= box.x1 && w.y0 >= box.y0 && w.y1 <= box.y1;
    };
    // No bar runs through a text: each line the page draws (the bars)
    // keeps its half width off every text's box, shrunk by a quarter point
    // for the reader's rounding.
    const auto crosses = [](const Word& box, double ax, double ay, double bx, double by) {
        double t0 = 0, t1 = 1;
        const double dx = bx - ax, dy = by - ay;
        const double p[] = {-dx, dx, -dy, dy}, q[] = {ax - box.x0, box.x1 - ax, ay - box.y0, box.y1 - ay};
        for (int i = 0; i < 4; ++i) {
            if (std::abs(p[i]) < 1e-12) {
                if (q[i] < 0) return false;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
            if (t0 > t1) return false;
        }
        return true;
    };
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const platform::PrintCommand& c : surface.pages()[p].commands) {
            if (c.type != platform::PrintCommand::Type::Line) continue;
            const double half = c.penwidth / 40 - 0.25;
            for (const Word& w : pages[p]) {
                const Word box{w.text, w.x0 - half, w.y0 - half, w.x1 + half, w.y1 + half};
                EXPECT_FALSE(crosses(box, margin + c.x1 / 20, margin + c.y1 / 20, margin + c.x2 / 20, margin + c.y2 / 20))
                    << w.text << " on page " << p + 1 << " lies on a bar";
            }
        }

    // Every text stands in a cell, none over another; boxes may touch.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<Word>& words = pages[p];
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Word& w = words[i];
            const auto cell = std::find_if(cells.begin(), cells.end(), [&](const Cell& c) {
                return c.page == static_cast<int>(p) && within(w, cellbox(c));
            });
            EXPECT_TRUE(cell != cells.end()) << w.text << " on page " << p + 1 << " is in no cell";
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const Word& v = words[j];
                constexpr double touch = 0.3;
                EXPECT_FALSE(w.x0 + touch < v.x1 && v.x0 + touch < w.x1 && w.y0 + touch < v.y1 && v.y0 + touch < w.y1)
                    << w.text << " and " << v.text << " overlap in "
                    << (cell != cells.end() ? cell->type : "page " + std::to_string(p + 1));
            }
        }
    }

    for (const Cell& cell : cells) {
        SCOPED_TRACE("type " + cell.type);
        const std::vector<Word>& words = pages[static_cast<std::size_t>(cell.page)];
        // The cell in points; the picture's place in it (dot columns 8 to
        // 158, dot rows 17 to 80 at 0.8).
        const Word box = cellbox(cell);
        const double px0 = margin + (cell.left + 8 * 24 * 0.8) / 20, px1 = margin + (cell.left + 158 * 24 * 0.8) / 20;
        const double py0 = margin + (cell.top + 17 * 20 * 0.8) / 20, py1 = margin + (cell.top + 80 * 20 * 0.8) / 20;
        std::vector<Word> inside;
        for (const Word& w : words)
            if (within(w, box)) {
                // Letters of legs that meet are one text, "A,G".
                std::stringstream parts(w.text);
                for (std::string part; std::getline(parts, part, ',');) inside.push_back({part, w.x0, w.y0, w.x1, w.y1});
            }
        const auto has = [&](const std::string& text) {
            return std::any_of(inside.begin(), inside.end(), [&](const Word& w) { return w.text == text; });
        };
        for (const std::string& letter : cell.letters) EXPECT_TRUE(has(letter)) << "letter " << letter;
        for (const std::string& value : cell.values) {
            std::stringstream parts(value);
            for (std::string part; parts >> part;) EXPECT_TRUE(has(part)) << "dimension " << value;
        }

        // The caption, clear of the picture: no other text over it and no
        // ink in the strip under it.
        const QImage& image = images[static_cast<std::size_t>(cell.page)];
        int captions = 0;
        for (std::size_t i = 0; i + 1 < inside.size(); ++i) {
            if (inside[i].text != "TYPE" || inside[i + 1].text != cell.caption) continue;
            ++captions;
            const Word caption{"", inside[i].x0, inside[i].y0, inside[i + 1].x1, inside[i + 1].y1};
            for (std::size_t j = 0; j < inside.size(); ++j) {
                if (j == i || j == i + 1) continue;
                EXPECT_FALSE(inside[j].x0 < caption.x1 && inside[j].x1 > caption.x0 && inside[j].y0 < caption.y1 &&
                             inside[j].y1 > caption.y0)
                    << inside[j].text << " over the caption";
            }
            int under = 0;
            for (int y = static_cast<int>(caption.y1) + 1; y <= static_cast<int>(caption.y1) + 2; ++y)
                for (int x = static_cast<int>(caption.x0); x <= static_cast<int>(caption.x1) + 2; ++x)
                    under += qGray(image.pixel(x, y)) < 192;
            EXPECT_EQ(under, 0) << "the picture runs into the caption";
        }
        EXPECT_EQ(captions, 1);

        // The shape: ink in the picture's place, off the texts.
        int ink = 0;
        for (int y = static_cast<int>(py0) + 1; y < static_cast<int>(py1); ++y)
            for (int x = static_cast<int>(px0) + 1; x < static_cast<int>(px1); ++x) {
                const bool text = std::any_of(inside.begin(), inside.end(), [&](const Word& w) {
                    return x + 1 >= w.x0 && x <= w.x1 && y + 1 >= w.y0 && y <= w.y1;
                });
                if (!text && qGray(image.pixel(x, y)) < 192) ++ink;
            }
        EXPECT_GT(ink, 2);
    }
}

}  // namespace
