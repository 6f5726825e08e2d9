// The bar list printout on paper: a two-page portrait bar list written to
// PDF reads back with pdftotext, each page's bar list number where the page
// model put it (the right edge at column 75, row 7, counted from the PDF
// printer's quarter-inch margin, where no word lies), with the lines' values
// in order; and the preview screen shows the first page (screenshot).
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTimer>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/units/unitpricing.h"
#include "gui/formwindowqt.h"
#include "gui/printsystemqt.h"
#include "gui/qtuserinterface.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "app/startup/freshinstall.h"
#include "support/barlinebuilder.h"
#include "support/barlistcall.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"
#include "support/noticesseen.h"

namespace {

// The "PDF File" printer prints inside a quarter-inch margin: a position
// of the page model lies that much further from the paper's corner.
constexpr double margin = gui::pdfmarginpoints;

// The xMin and xMax of the first word of the bbox output after position from.
bool wordbox(const std::string& bbox, const std::string& word, std::size_t& from, double& xmin, double& xmax) {
    const std::size_t at = bbox.find(">" + word + "</word>", from);
    if (at == std::string::npos) return false;
    const std::size_t start = bbox.rfind("<word", at);
    xmin = std::stod(bbox.substr(bbox.find("xMin=\"", start) + 6));
    xmax = std::stod(bbox.substr(bbox.find("xMax=\"", start) + 6));
    from = at + 1;
    return true;
}

// A printout left waiting on a box nobody answers fails the test after half
// a minute, naming the box, instead of hanging the run.
class Stuckguard {
public:
    Stuckguard() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "left waiting on \"" << box->windowTitle().toStdString() << "\"";
                box->close();
            }
            printing::FVSP& screen = printing::fvsp();
            if (screen.visible()) {
                ADD_FAILURE() << "the preview stayed open";
                screen.Hide();
            }
        });
        timer.start(30000);
    }

private:
    QTimer timer;
};

class BarlistPdf : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        auto& core = app::state().core;
        core.currentjob.Jobnumber = "J100";
        core.currentjob.szish = "I";
        core.currentjob.lenim = "I";
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        auto& s = app::state().settings;
        s.parmslines.assign(801, std::string(100, ' '));
        s.parmslines[1].replace(40, 2, "C:");
        root.makefolder("C/ZORVA97/SYSTEM");
        auto& p = app::state().printing;
        p.barliststyle = p.blstyle = 1;
        p.blprintopt1 = p.blprintopt2 = -1;
    }
    void TearDown() override {
        app::resetstate();
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(BarlistPdf, BarListNumbersAndLinesReachThePaper) {
    app::state().settings.opt037 = 12;
    app::state().settings.printpreview = true;
    std::vector<datafiles::Barline> lines(1);
    for (int i = 1; i <= 40; ++i)
        lines.push_back(testsupport::BarlineBuilder().qty(i).size("#5").taglen(4 * (12 * i + 6)).mark("M" + std::to_string(i)));
    std::string jobnumber = "J100", releasenumber = "J100-7", customer = "ACME", jobname = "BRIDGE", usage = "DECK",
                dwgno, spare1, spare2, matcode, grade;
    std::vector<std::string> notes(11);
    notes[1] = "DELIVER MONDAY";
    app::Variant spare;

    QImage preview;
    // Polled, so that a slow printout still finds the screen shown.
    QTimer act;
    QObject::connect(&act, &QTimer::timeout, [&] {
        printing::FVSP& screen = printing::fvsp();
        gui::FormWindowQt* window = ui.window(screen);
        if (!screen.visible() || !window || !window->isVisible()) return;
        act.stop();
        preview = window->grab().toImage();
        screen.Hide();
    });
    act.start(50);
    Stuckguard guard;
    printing::printbarlist(lines, spare, jobnumber, releasenumber, customer, jobname, usage, dwgno, spare1, spare2,
                           matcode, grade, notes, 0, 0, app::state().core.currentjob,
                           app::state().core.currentrelease);
    platform::Printer& surface = printing::printsurface();
    ASSERT_EQ(surface.PageCount(), 2);
    EXPECT_FALSE(preview.isNull());
    const QByteArray folder = qgetenv("ZORVA97_SHOTS");
    if (!folder.isEmpty()) preview.save(QString::fromLocal8Bit(folder) + "/barlist-preview.png");

    const std::string pdf = root.host("barlist.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, 2, pdf), "");
    // The PDF names the printout and its release, and the program that made it.
    const std::string info = "\n" + testsupport::commandoutput("pdfinfo '" + pdf + "'");
    const auto field = [&info](const std::string& name) {
        const std::size_t at = info.find("\n" + name + ":");
        if (at == std::string::npos) return std::string();
        const std::size_t from = info.find_first_not_of(' ', at + name.size() + 2);
        return info.substr(from, info.find('\n', from) - from);
    };
    EXPECT_EQ(field("Title"), "Bar List - Release J100-7") << info;
    EXPECT_EQ(field("Creator"), "DorozAZU") << info;
    const std::string text = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
    for (const char* word :
         {"Bar List No: 12", "Bar List No: 13", "Release Number J100-7", "BRIDGE", "M1", "M40", "DELIVER MONDAY"})
        EXPECT_NE(text.find(word), std::string::npos) << word;

    // Each label's words lie where the model put them: its right edge at
    // column 75, its first word's left edge within half a point.
    const std::string bbox = testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -");
    // Nothing in the printer's margin: no word left of or above a quarter inch.
    int words = 0;
    for (std::size_t at = bbox.find("<word "); at != std::string::npos; at = bbox.find("<word ", at + 1)) {
        ++words;
        EXPECT_GE(std::stod(bbox.substr(bbox.find("xMin=\"", at) + 6)), margin) << bbox.substr(at, 120);
        EXPECT_GE(std::stod(bbox.substr(bbox.find("yMin=\"", at) + 6)), margin) << bbox.substr(at, 120);
    }
    EXPECT_GT(words, 100);
    std::size_t from = 0;
    for (int page = 1; page <= 2; ++page) {
        const std::string number = page == 1 ? "12" : "13";
        double left = 0, right = 0, numberleft = 0, numberright = 0;
        ASSERT_TRUE(wordbox(bbox, "Bar", from, left, right)) << page;
        ASSERT_TRUE(wordbox(bbox, number, from, numberleft, numberright)) << page;
        double modelx = -1;
        for (const auto& c : surface.texts(page))
            if (c.text == "Bar List No: " + number) {
                modelx = c.x1;
                EXPECT_EQ(c.y1, 7 * 180);
            }
        EXPECT_NEAR(left, margin + modelx / 20, 0.5) << page;
        EXPECT_NEAR(numberright, margin + 75 * 144 / 20.0, 1.0) << page;
    }
    EXPECT_EQ(app::state().settings.parmslines[37].substr(40, 3), " 13");
}

// The page header, the column headings and a size total on paper: their
// texts read back, right-aligned texts end at their columns, and the logo
// is embedded at the size of settings lines 195 and 196.
TEST_F(BarlistPdf, HeaderHeadingsAndRowsReachThePaper) {
    testsupport::startbarliststate();
    testsupport::setting(194, "C:\\LOGOS\\CO*.PNG");
    testsupport::setting(260, "Y");
    auto& s = app::state().settings;
    s.opt195 = 2.0;
    s.opt196 = 1.0;
    app::state().core.currentjob = app::samplejob();
    app::state().core.currentjob.companyindex = 7;
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    root.makefolder("C/LOGOS");
    ASSERT_TRUE(logo.save(QString::fromStdString(root.host("C/LOGOS/CO7.PNG"))));

    testsupport::BarlistCall call({{}, testsupport::BarlineBuilder().qty(1).size("#5")});
    call.job = app::state().core.currentjob;
    call.release = app::samplerelease();
    call.releasenumber = "1001-1";
    call.customer = "SAMPLE CONSTRUCTION CO";
    call.jobname = "SAMPLE WAREHOUSE";
    call.dwgno = "S-101";
    auto& p = app::state().printing;
    p.barliststyle = 2;
    platform::Printer& surface = printing::printsurface();
    surface.StartDoc();
    call->pageheader();
    call->portraitbarheadings();
    call->runningsize = "#5";
    call->runningweight = 1234.5;
    call->currentline = 2;
    call->sizetotalcheck();
    surface.EndDoc();

    const std::string pdf = root.host("rows.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, 1, pdf), "");
    const std::string text = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
    for (const char* words : {"Release Number 1001-1", "SAMPLE WAREHOUSE", "100 INDUSTRIAL PARKWAY", "Drawing S-101",
                              "QTY", "SZ/GR", "LNGTH", "F/R", "Total weight for size #5 is", "1234"})
        EXPECT_NE(text.find(words), std::string::npos) << words;

    // Right-aligned at column 75 (540 pt): the drawing, the weight heading, the total.
    const std::string bbox = testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -");
    for (const char* word : {"S-101", "LB", "1234"}) {
        std::size_t from = 0;
        double xmin = 0, xmax = 0;
        ASSERT_TRUE(wordbox(bbox, word, from, xmin, xmax)) << word;
        EXPECT_NEAR(xmax, margin + 75 * 144 / 20.0, 0.5) << word;
    }

    // The logo: 200 x 100 pixels over 2 x 1 inches is 100 pixels an inch.
    std::istringstream images(testsupport::commandoutput("pdfimages -list '" + pdf + "'"));
    std::string line;
    int found = 0;
    while (std::getline(images, line)) {
        std::istringstream fields(line);
        std::string page, number, type, width, height, color, comp, bpc, enc, interp, object, id, xppi, yppi;
        fields >> page >> number >> type >> width >> height >> color >> comp >> bpc >> enc >> interp >> object >> id >>
            xppi >> yppi;
        if (type != "image") continue;
        ++found;
        EXPECT_EQ(width + "x" + height, "200x100");
        EXPECT_EQ(xppi + "x" + yppi, "100x100");
    }
    EXPECT_EQ(found, 1);
}

// The sample release of a fresh installation in style 1 with preview on:
// the preview shows page 1 of the document the page model holds, with ink
// in the first bar row's box and none left of the page (PNG kept in
// ZORVA97_SHOTS); on paper the bent schedule with its headings and the
// sample's bent lines come first, the straight schedule later, each word
// where the page model put it.
TEST_F(BarlistPdf, SampleReleaseInStyleOne) {
    ASSERT_TRUE(app::ensuredefaultinstallation());
    testsupport::noticesseen();
    auto& core = app::state().core;
    core.currentjob = app::samplejob();
    core.currentrelease = app::samplerelease();
    app::setunitmodes();
    core.materialtable = app::defaultmaterialtable();
    app::countmaterials();
    auto& p = app::state().printing;
    p.barliststyle = p.blstyle = 1;
    p.blprintopt1 = p.blprintopt2 = -1;
    app::state().settings.printpreview = true;
    std::vector<datafiles::Barline> lines = app::samplebarlines();
    std::string jobnumber = core.currentjob.Jobnumber.text(), releasenumber = "1001-1", customer = "SAMPLE",
                jobname = "SAMPLE WAREHOUSE", usage = "FOUNDATIONS", dwgno, spare1, spare2, matcode, grade;
    std::vector<std::string> notes(11);
    app::Variant spare;

    QImage view;
    double scale = 0;
    int shownpage = 0, shownof = 0;
    QTimer act;
    QObject::connect(&act, &QTimer::timeout, [&] {
        printing::FVSP& screen = printing::fvsp();
        gui::FormWindowQt* window = ui.window(screen);
        if (!screen.visible() || !window || !window->isVisible()) return;
        act.stop();
        QApplication::processEvents();
        shownpage = screen.VSPrinter.PreviewPage();
        shownof = screen.VSPrinter.PageCount();
        if (QWidget* pages = window->widget(screen.VSPrinter)) {
            view = pages->grab().toImage();
            // Pixels a twip: the zoom is a percentage of the real size.
            scale = screen.VSPrinter.Zoom() / 100.0 * pages->logicalDpiX() / 1440.0;
        }
        const QByteArray folder = qgetenv("ZORVA97_SHOTS");
        if (!folder.isEmpty()) window->grab().save(QString::fromLocal8Bit(folder) + "/barlist-sample-style1.png");
        screen.Hide();
    });
    act.start(50);
    Stuckguard guard;
    printing::printbarlist(lines, spare, jobnumber, releasenumber, customer, jobname, usage, dwgno, spare1, spare2,
                           matcode, grade, notes, 0, 0, core.currentjob, core.currentrelease);
    platform::Printer& surface = printing::printsurface();
    ASSERT_GE(surface.PageCount(), 3);
    EXPECT_EQ(shownpage, 1);
    EXPECT_EQ(shownof, surface.PageCount());
    ASSERT_FALSE(view.isNull());

    // The paper is the white area of the page view, its top-left corner the
    // page's; the model scales onto it by the zoom.
    QRect paper;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            if (view.pixel(x, y) == qRgb(255, 255, 255)) paper |= QRect(x, y, 1, 1);
    ASSERT_GT(paper.width(), 100);
    ASSERT_GT(scale, 0);
    auto ink = [&](QRectF twips) {
        const QRect area((twips.topLeft() * scale).toPoint() + paper.topLeft(),
                         (twips.bottomRight() * scale).toPoint() + paper.topLeft());
        int count = 0;
        for (int y = std::max(area.top(), 0); y <= area.bottom() && y < view.height(); ++y)
            for (int x = std::max(area.left(), 0); x <= area.right() && x < view.width(); ++x)
                if (qGray(view.pixel(x, y)) < 128) ++count;
        return count;
    };
    // The first row: print row 15, its box from 1/16 inch above to 3/16 below.
    EXPECT_GT(ink(QRectF(QPointF(0, 15 * 180 - 90), QPointF(76 * 144, 15 * 180 + 270))), 20);
    // Inside the box of the row after the sample's twelve bent lines: nothing.
    EXPECT_EQ(ink(QRectF(QPointF(1 * 144, 39 * 180 - 45), QPointF(75 * 144, 39 * 180 + 225))), 0);
    EXPECT_GT(ink(QRectF(QPointF(1 * 144, 37 * 180 - 45), QPointF(75 * 144, 37 * 180 + 225))), 20);
    int left = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < paper.left(); ++x) left += qGray(view.pixel(x, y)) < 60;
    EXPECT_EQ(left, 0);

    const QByteArray shots = qgetenv("ZORVA97_SHOTS");
    const std::string pdf = shots.isEmpty() ? root.host("sample.pdf") : shots.toStdString() + "/sample.pdf";
    ASSERT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
    const std::string first = testsupport::commandoutput("pdftotext -layout -f 1 -l 1 '" + pdf + "' -");
    for (const char* words : {"** BENT BAR SCHEDULE **", "QTY", "SZ/GR", "LNGTH", "MARK", "TYP", "F/R", "6A1", "8A1",
                              "3T1", "4T1"})
        EXPECT_NE(first.find(words), std::string::npos) << words;
    EXPECT_EQ(first.find("STRAIGHT"), std::string::npos);
    const std::string rest = testsupport::commandoutput("pdftotext -layout -f 2 '" + pdf + "' -");
    EXPECT_NE(rest.find("** STRAIGHT BAR SCHEDULE **"), std::string::npos);

    // The last page is the weight summary, ending with the long-bar note.
    const std::string last = std::to_string(surface.PageCount());
    const std::string summary =
        testsupport::commandoutput("pdftotext -layout -f " + last + " -l " + last + " '" + pdf + "' -");
    std::size_t at = 0;
    for (const char* words : {"IMPERIAL WEIGHT SUMMARY (LBS)", "TOTAL", "STRAIGHT", "LIGHT BENT", "HEAVY BENT", "SIZE",
                              "Qty", "Weight", "#4", "#5", "TOTALS", "Longest bar is:"}) {
        const std::size_t found = summary.find(words, at);
        ASSERT_NE(found, std::string::npos) << words << "\n" << summary;
        at = found;
    }

    // The words of the bent title and of mark 8A1 where the model put them.
    const std::string bbox = testsupport::commandoutput("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
    for (const char* word : {"BENT", "8A1"}) {
        const platform::PrintCommand* model = nullptr;
        const auto texts = surface.texts(1);
        for (const auto& c : texts)
            if (c.text.find(word) != std::string::npos && !model) model = &c;
        ASSERT_NE(model, nullptr) << word;
        const std::string before = model->text.substr(0, model->text.find(word));
        platform::Printer& s = surface;
        s.setFontName(model->font.name);
        s.setFontSize(model->font.size);
        const double x = model->x1 + s.TextWidth(before);
        std::size_t from = 0;
        double xmin = 0, xmax = 0;
        ASSERT_TRUE(wordbox(bbox, word, from, xmin, xmax)) << word;
        EXPECT_NEAR(xmin, margin + x / 20, 0.5) << word;
    }
}

// The unit price listing of a small release on paper: a pricing file read
// from the unit price folder prices its lines, and the subtotal and total
// rows follow them; amounts end at their column.
TEST_F(BarlistPdf, UnitPriceListingReachesThePaper) {
    testsupport::startbarliststate();
    auto& p = app::state().printing;
    p.elevenpoint = true;
    // Value 1 the size, then item and price by class, value 10 the unit.
    std::string file;
    for (const char* value : {"#4", "A401", "850", "A402", "900", "A403", "950", "A404", "800", "T"})
        file += std::string(value) + "\r\n";
    for (int v = 11; v <= 20; ++v) file += "\r\n";
    root.writefile("C/ZORVA97/DATA/UNITPRIC/J100", file);

    testsupport::BarlistCall call({{},
                                   testsupport::BarlineBuilder().qty(12).size("#4").taglen(1200).mark("S4"),
                                   testsupport::BarlineBuilder().qty(3).size("#6").taglen(960).mark("S6")});
    app::initunitpricing(app::unitpricingfolder() + "J100", call->unitprices);
    call->freight = "40";
    call->tax = "10% VAT";
    platform::Printer& surface = printing::printsurface();
    surface.StartDoc();
    p.pagenumber = 0;
    call->portraitbody();
    surface.EndDoc();

    const QByteArray folder = qgetenv("ZORVA97_SHOTS");
    const std::string pdf =
        folder.isEmpty() ? root.host("unitprices.pdf") : folder.toStdString() + "/unitprices.pdf";
    ASSERT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
    const std::string text = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
    std::size_t at = 0;
    for (const char* words : {"** UNIT PRICE LISTING **", "Ext Amt", "S4", "#4", "25-00", "A401", "0.100", "850T",
                              "85.00", "S6", "#6", "Freight @ 40 per ton = $", "lbs", "Tons", "Subtotal",
                              "With Shipping & 10% VAT", "Total"}) {
        const std::size_t found = text.find(words, at);
        ASSERT_NE(found, std::string::npos) << words << "\n" << text;
        at = found;
    }
    // #4 weighs 200 lb and #6 3 x 20 ft x 1.502 = 90 lb: 290 lb, freight 5.80,
    // subtotal 85.00, total (5.80 + 85.00) x 1.1 = 99.88.
    for (const char* words : {"290 lbs", "0.145", "$5.80", "99.88"})
        EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;

    const std::string bbox = testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -");
    for (const char* word : {"85.00", "99.88"}) {
        std::size_t from = 0;
        double xmin = 0, xmax = 0;
        ASSERT_TRUE(wordbox(bbox, word, from, xmin, xmax)) << word;
        EXPECT_NEAR(xmax, margin + 75.75 * 144 / 20.0, 0.5) << word;
        EXPECT_GE(xmin, margin) << word;
    }
    std::size_t from = 0;
    double xmin = 0, xmax = 0;
    ASSERT_TRUE(wordbox(bbox, "Freight", from, xmin, xmax));
    EXPECT_GE(xmin, margin);
}

}  // namespace
