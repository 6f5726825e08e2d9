// The clipboard's picture printed on paper: one landscape page holding one
// image of 10 by 7.5 inches (pdfinfo, pdfimages), its corner half an inch
// inside the printable corner (pdftoppm: dark inside, white outside).
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "app/state/state.h"
#include "gui/printsystemqt.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/ui.h"
#include "printing/core/fvsp.h"
#include "support/commandoutput.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"
#include "tools/screens/printscreen.h"

namespace {

TEST(PrintFormImagePdf, OneLandscapePageOneImage) {
    app::resetstate();
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
    platform::setui(&ui);
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, true}}};
    app::state().settings.printpreview = false;
    QImage window(800, 600, QImage::Format_RGB32);
    window.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(window);

    tools::printformimage();
    ASSERT_EQ(printers.runs.size(), 1u);
    const std::string pdf = root.host("screen.pdf");
    ASSERT_EQ(gui::writepdf(printing::printsurface(), 1, 1, pdf), "");

    const std::string info = testsupport::commandoutput("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("792 x 612 pts"), std::string::npos) << info;
    // One image of 800 x 600 pixels at 80 pixels to the inch: 10 by 7.5 inches.
    const std::string images = testsupport::commandoutput("pdfimages -list '" + pdf + "'");
    int count = 0;
    for (std::size_t at = images.find("\n   1 "); at != std::string::npos; at = images.find("\n   1 ", at + 1)) ++count;
    EXPECT_EQ(count, 1) << images;
    EXPECT_NE(images.find("  800   600 "), std::string::npos) << images;
    EXPECT_NE(images.find("    80    80 "), std::string::npos) << images;

    // 72 pixels to the inch, from the PDF printer's quarter-inch corner.
    ASSERT_EQ(testsupport::commandoutput("pdftoppm -r 72 -gray -png '" + pdf + "' '" + root.host("page") + "'"), "");
    QImage page;
    ASSERT_TRUE(page.load(QString::fromStdString(root.host("page-1.png"))));
    const double corner = 18 + 36;  // points
    auto dark = [&](double x, double y) { return qGray(page.pixel(static_cast<int>(x), static_cast<int>(y))) < 128; };
    EXPECT_TRUE(dark(corner + 2, corner + 2));
    EXPECT_TRUE(dark(corner + 718, corner + 538));
    EXPECT_FALSE(dark(corner - 3, corner + 100));
    EXPECT_FALSE(dark(corner + 100, corner - 3));
    EXPECT_FALSE(dark(corner + 723, corner + 100));
    EXPECT_FALSE(dark(corner + 100, corner + 543));

    platform::setui(nullptr);
    app::resetstate();
}

}  // namespace
