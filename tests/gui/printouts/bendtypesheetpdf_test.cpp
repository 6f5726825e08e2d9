// Bend-type sheets with real pictures: a release picture drawn as dots
// reads the picture's colours from the picture box's raster (dots only on
// the drawing's lines, every 5 twips, radius 5), whole at line 151 = 150
// and always whole from the list picture folder; the stand-alone sheet on
// paper reads back with pdftotext -bbox in the family order at its cells;
// and the detailing list with its bend types prints the sheet's pages
// after the list.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "cad/bars/bendtypesheetfixture.h"
#include "gui/printsystemqt.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "printing/detailinglist/placementlists.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"

namespace {

using platform::PrintCommand;

// A PNG of a black bar across the middle of a white picture.
std::string pngpicture() {
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 55, 240, 10, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

class BendTypeSheetPdf : public testsupport::BendTypeSheetTest {
protected:
    // A release sheet of the types in a portrait document; its sheet page.
    const platform::PrintPage& releasesheet(const std::vector<std::string>& types) {
        auto& request = cad::bendtypesheethandover();
        request.printing = true;
        request.bendtypes.assign(1, "");
        request.bendtypes.insert(request.bendtypes.end(), types.begin(), types.end());
        platform::Printer& surface = printing::printsurface();
        surface.StartDoc();
        surface.Text("LIST");
        cad::showbendtypesheet();
        return surface.pages().back();
    }
    static std::vector<const PrintCommand*> all(const platform::PrintPage& page, PrintCommand::Type type) {
        std::vector<const PrintCommand*> out;
        for (const auto& c : page.commands)
            if (c.type == type) out.push_back(&c);
        return out;
    }
};

TEST_F(BendTypeSheetPdf, DotsFollowThePicturesLines) {
    picture("T1.svg");
    app::state().settings.opt151 = 3;  // below 5: every 5 twips
    const auto dots = all(releasesheet({"T1"}), PrintCommand::Type::Ellipse);
    ASSERT_GT(dots.size(), 100u);
    const double left = 0.1 * 1440, top = 0.6 * 1440;
    bool vertical = false, horizontal = false;
    for (const PrintCommand* d : dots) {
        EXPECT_DOUBLE_EQ(d->x2 - d->x1, 10);
        EXPECT_DOUBLE_EQ(d->y2 - d->y1, 10);
        const double x = (d->x1 + d->x2) / 2 - left, y = (d->y1 + d->y2) / 2 - top;
        EXPECT_EQ(static_cast<int>(x - 1) % 5, 0) << x;
        EXPECT_EQ(static_cast<int>(y - 1) % 5, 0) << y;
        // The L of the picture: its upright near x 300 twips, its foot near
        // y 1460 (the box shows the 240 by 120 drawing on 3555 by 1755 twips).
        const bool onupright = x > 200 && x < 400 && y > 200 && y < 1560;
        const bool onfoot = y > 1350 && y < 1560 && x > 200 && x < 3300;
        EXPECT_TRUE(onupright || onfoot) << x << ", " << y;
        vertical = vertical || (onupright && y < 1000);
        horizontal = horizontal || (onfoot && x > 2000);
    }
    EXPECT_TRUE(vertical && horizontal);
    EXPECT_TRUE(all(printing::printsurface().pages().back(), PrintCommand::Type::Picture).empty());
}

TEST_F(BendTypeSheetPdf, WholePicturesAtLargeStepsAndFromTheListFolder) {
    root.writefile("C/ZORVA97/MISC/bendswmf/T2.png", pngpicture());
    app::state().settings.opt151 = 150;
    const platform::PrintPage& whole = releasesheet({"T2"});
    EXPECT_EQ(all(whole, PrintCommand::Type::Picture).size(), 1u);
    EXPECT_TRUE(all(whole, PrintCommand::Type::Ellipse).empty());

    // The PNG's bar as dots; a list picture of the same kind stays whole.
    app::state().settings.opt151 = 0;
    EXPECT_GT(all(releasesheet({"T2"}), PrintCommand::Type::Ellipse).size(), 100u);
    root.writefile("C/ZORVA97/DATA/BENDING/LISTWMF/T2.png", pngpicture());
    const platform::PrintPage& listed = releasesheet({"T2"});
    EXPECT_EQ(all(listed, PrintCommand::Type::Picture).size(), 1u);
    EXPECT_TRUE(all(listed, PrintCommand::Type::Ellipse).empty());
}

TEST_F(BendTypeSheetPdf, StandAloneSheetOnPaper) {
    for (const char* name : {"T1.svg", "T10.svg", "T12.svg", "T2.svg", "3A.svg", "s28.SvG"}) picture(name);
    app::state().settings.printpreview = true;
    ui.onmodal<printing::frmPrinterdialogbox>([](printing::frmPrinterdialogbox& f) { f.cmdOkay.userclick(); });
    ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
    ui.expectmsgbox("Print 6 Bend Types", "Print 6 Bend Types", platform::vbOK);
    cad::bendtypesheet().Printbendtypes({"", "T1.svg", "T10.svg", "T12.svg", "T2.svg", "3A.svg", "s28.SvG"});

    const std::string pdf = root.host("bendtypes.pdf");
    ASSERT_EQ(gui::writepdf(printing::printsurface(), 1, 1, pdf), "");
    const std::string bbox = testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -");
    // Labels in the family order: numbered, stirrups, ties by number.
    std::vector<std::string> order;
    std::vector<std::pair<double, double>> corners;
    for (std::size_t at = bbox.find(">Type</word>"); at != std::string::npos; at = bbox.find(">Type</word>", at + 1)) {
        const std::size_t start = bbox.rfind("<word", at);
        corners.emplace_back(std::stod(bbox.substr(bbox.find("xMin=\"", start) + 6)),
                             std::stod(bbox.substr(bbox.find("yMin=\"", start) + 6)));
        const std::size_t next = bbox.find('>', bbox.find("<word", at) + 1);
        order.push_back(bbox.substr(next + 1, bbox.find("</word>", next) - next - 1));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"3A", "S28", "T1", "T2", "T10", "T12"}));
    // Picture 5's label: 0.8 in right of and 0.3 in above (2.7 in, 2.6 in).
    ASSERT_EQ(corners.size(), 6u);
    EXPECT_NEAR(corners[4].first, gui::pdfmarginpoints + 3.5 * 72, 1.0);
    EXPECT_NEAR(corners[4].second, gui::pdfmarginpoints + 2.3 * 72, 3.0);
}

TEST_F(BendTypeSheetPdf, DetailingListPrintsItsBendTypesAfterTheList) {
    testsupport::startdetailingstate(root);
    auto& s = app::state().settings;
    s.miscfolder = "C:\\ZORVA97\\MISC\\";
    s.opt151 = 150;
    root.makefolder("C/ZORVA97/MISC/bendswmf");
    picture("T1.svg");
    testsupport::setting(168, "Y");
    auto& core = app::state().core;
    core.currentjob = app::samplejob();
    core.currentrelease = app::samplerelease();
    app::setunitmodes();
    testsupport::setting(152, "Y");  // Also Print Bend Types
    ui.onmodal("FVSP", [](platform::Form& f) { f.Hide(); });
    std::vector<datafiles::Barline> lines = app::samplebarlines();
    std::string jobnumber = "1001", releasenumber = "1001-1", customer = "SAMPLE CONSTRUCTION CO",
                jobname = "SAMPLE WAREHOUSE", usage = "FOUNDATIONS", dwgno, spare1, spare2, matcode, grade;
    printing::darlstsu(lines, app::Variant(), jobnumber, releasenumber, customer, jobname, usage, dwgno, spare1,
                       spare2, matcode, grade, -1);

    platform::Printer& surface = printing::printsurface();
    const int count = surface.PageCount();
    ASSERT_GE(count, 2);
    const std::string pdf = root.host("detailing.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, count, pdf), "");
    const std::string text = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
    const std::size_t list = text.find("SAMPLE WAREHOUSE");
    const std::size_t sheet = text.find("Type T1");
    ASSERT_NE(list, std::string::npos);
    ASSERT_NE(sheet, std::string::npos) << text;
    EXPECT_LT(list, sheet);
    for (const char* label : {"Type 17", "Type 2"}) EXPECT_NE(text.find(label, list), std::string::npos) << label;
    // The sheet is the document's last page.
    EXPECT_NE(text.substr(text.rfind('\f', text.size() - 2) + 1).find("Type T1"), std::string::npos);
}

}  // namespace
