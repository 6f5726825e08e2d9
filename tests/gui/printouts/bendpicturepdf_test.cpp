// Bend pictures on paper: a page of two bend pictures written to PDF reads
// back with pdftotext (dimension texts and captions) and renders with
// pdftoppm to dark pixels where a dot is drawn and white where the leg of
// a blank dimension was erased.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <string>

#include "app/state/state.h"
#include "gui/printsystemqt.h"
#include "printing/pictures/bendpictureprint.h"
#include "printing/pictures/dotpictures.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

class BendPicturePdf : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"C"};
};

TEST_F(BendPicturePdf, TextsAndDotsReachThePaper) {
    app::state().settings.programdrive = "C:";
    app::state().settings.opt027 = 10;
    root.writefile("C/ZORVA97/SYSTEM/pix/TBOX.PCS", printing::defaultboxpicture());
    // Type 80: a full column at column 1 of band 1 (B's leg) and at column
    // 100 of band 5 (kept).
    std::string bytes(1600, '\0');
    bytes[0] = '\xFF';
    bytes[4 * 160 + 99] = '\xFF';
    root.writefile("C/ZORVA97/SYSTEM/pix/T80.PCS", bytes);

    geometry::Picturelabels first{};
    first[12] = "80";
    first[1] = "   206 ";  // A
    first[7] = "   100 ";  // G
    printing::printbendpicture(first, 1440, 1440, 1, -1);
    geometry::Picturelabels second{};
    second[12] = "QX";  // a type the program has no drawing of: the box
    printing::printbendpicture(second, 1440, 5760, 1, -1);
    printing::printsurface().EndDoc();

    const std::string pdf = root.host("bends.pdf");
    ASSERT_EQ(gui::writepdf(printing::printsurface(), 1, 1, pdf), "");
    const std::string text = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
    for (const char* word : {"2-6", "1-0", "TYPE 80", "TYPE QX"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;

    // 144 pixels to the inch: one pixel is ten twips.
    ASSERT_EQ(testsupport::commandoutput("pdftoppm -r 144 -gray -png '" + pdf + "' '" + root.host("page") + "'"), "");
    QImage page;
    ASSERT_TRUE(page.load(QString::fromStdString(root.host("page-1.png"))));
    // Positions of the model, inside the PDF printer's quarter-inch margin.
    const double margin = gui::pdfmarginpoints * 20;
    auto dark = [&](double xtwips, double ytwips) {
        return qGray(page.pixel(static_cast<int>((margin + xtwips) / 10), static_cast<int>((margin + ytwips) / 10))) < 128;
    };
    // The kept column: X = 1440 + 100 x 24, dot rows of band 5 at 1440 + 820 to 960.
    for (double y = 2260; y <= 2400; y += 20) EXPECT_TRUE(dark(3840, y)) << y;
    // The erased one: X = 1440 + 24, rows 1620 to 1760.
    for (double y = 1620; y <= 1760; y += 20) EXPECT_FALSE(dark(1464, y)) << y;
    // The box of the second picture: its left side at column 40.
    EXPECT_TRUE(dark(1440 + 40 * 24, 5760 + 800));
}

}  // namespace
