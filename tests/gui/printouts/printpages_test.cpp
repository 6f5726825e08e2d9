// The page model painted by Qt: a page written to PDF reads back with
// pdftotext (every family's text, "½" included, the first word where the
// model put it), an unwritable PDF leaves no file and says why; PNG, SVG
// and metafile pictures are drawn stretched into their box and a damaged
// one draws nothing; the preview screen shows the page and all pages
// (screenshots into the folder ZORVA97_SHOTS names).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/printpainterqt.h"
#include "gui/printsystemqt.h"
#include "gui/qtuserinterface.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

std::string pngbytes(QColor color) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A placeable metafile of one solid blue rectangle filling its 100 x 100 frame.
std::string wmfbytes() {
    std::string s;
    auto w16 = [&](int v) { s += static_cast<char>(v & 255), s += static_cast<char>((v >> 8) & 255); };
    auto w32 = [&](long v) { w16(static_cast<int>(v & 0xFFFF)), w16(static_cast<int>((v >> 16) & 0xFFFF)); };
    w32(0x9AC6CDD7L);
    w16(0);
    w16(0), w16(0), w16(100), w16(100);  // frame
    w16(1440);
    w32(0);
    int check = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        check ^= static_cast<unsigned char>(s[i]) | (static_cast<unsigned char>(s[i + 1]) << 8);
    w16(check);
    const std::size_t header = s.size();
    w16(1), w16(9), w16(0x0300), w32(0), w16(1), w32(7), w16(0);
    w32(5), w16(0x020B), w16(0), w16(0);        // window origin
    w32(5), w16(0x020C), w16(100), w16(100);    // window extent
    w32(7), w16(0x02FC), w16(0), w32(0xFF0000), w16(0);  // solid blue brush
    w32(4), w16(0x012D), w16(0);                // select it
    w32(7), w16(0x041B), w16(100), w16(100), w16(0), w16(0);  // rectangle
    w32(3), w16(0);                             // end
    const long words = static_cast<long>((s.size() - header) / 2);
    for (int i = 0; i < 4; ++i) s[header + 6 + i] = static_cast<char>((words >> (8 * i)) & 255);
    return s;
}

QColor centre(const std::string& picture) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    gui::drawpicture(p, picture, QRectF(10, 10, 80, 80));
    p.end();
    return image.pixelColor(50, 50);
}

class QtPrintPages : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
    }
    void TearDown() override {
        app::resetstate();
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(QtPrintPages, PdfReadsBackEveryTextWhereTheModelPutIt) {
    root.writefile("C/PIX/RED.PNG", pngbytes(Qt::red));
    platform::Printer page;
    page.StartDoc();
    const char* fonts[] = {"Arial", "Courier New", "Times New Roman"};
    for (int i = 0; i < 3; ++i) {
        page.setFontName(fonts[i]);
        page.setFontSize(12);
        page.setCurrentX(1440);
        page.setCurrentY(1440 + i * 480);
        page.Text("DorozAZU 1-2\xBD");
    }
    page.setCurrentX(7200);
    page.setCurrentY(7200);
    page.setTextAngle(900);
    page.Text("Upwards");
    page.setTextAngle(0);
    page.setBrushColor(0x00FF00);
    page.DrawRectangle(1440, 4320, 2880, 5040);
    page.DrawEllipse(3600, 4320, 5040, 5040);
    page.DrawPicture("C:\\PIX\\RED.PNG", 5760, 4320, 7200, 5760);
    page.EndDoc();

    const std::string pdf = root.host("page.pdf");
    ASSERT_EQ(gui::writepdf(page, 1, 1, pdf), "");
    const std::string text = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
    EXPECT_EQ(std::count(text.begin(), text.end(), 'Z'), 3) << text;
    for (const char* word : {"DorozAZU", "1-2\xC2\xBD", "Upwards"}) EXPECT_NE(text.find(word), std::string::npos) << word;

    // The first word's left edge in points is the model's x in twips / 20,
    // inside the PDF printer's quarter-inch margin.
    const std::string bbox = testsupport::commandoutput("pdftotext -bbox '" + pdf + "' -");
    const auto at = bbox.find("xMin=\"");
    ASSERT_NE(at, std::string::npos) << bbox;
    EXPECT_NEAR(std::stod(bbox.substr(at + 6)), gui::pdfmarginpoints + 1440 / 20.0, 1) << bbox;
    EXPECT_NE(testsupport::commandoutput("pdfinfo '" + pdf + "'").find("612 x 792 pts"), std::string::npos);

    // A PDF that cannot be written names the reason and leaves no file.
    const std::string nowhere = root.host("missing/folder/page.pdf");
    EXPECT_NE(gui::writepdf(page, 1, 1, nowhere), "");
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_NE(gui::writepdf(page, 2, 1, root.host("none.pdf")), "");
    EXPECT_FALSE(std::filesystem::exists(root.host("none.pdf")));
}

TEST_F(QtPrintPages, PicturesFillTheirBoxAndDamagedOnesDrawNothing) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
        "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/></svg>";
    EXPECT_EQ(centre(pngbytes(Qt::red)), QColor(Qt::red));
    EXPECT_EQ(centre(svg), QColor(0, 255, 0));
    EXPECT_FALSE(gui::wmftosvg(wmfbytes()).empty());
    EXPECT_EQ(centre(wmfbytes()), QColor(0, 0, 255));
    for (const std::string& bad : {std::string("not a picture"), wmfbytes().substr(0, 30), std::string("<svg")})
        EXPECT_EQ(centre(bad), QColor(Qt::white));
}

TEST_F(QtPrintPages, SystemPrintersIncludeOurPdfPrinter) {
    gui::PrintSystemQt system;
    const auto printers = system.printers();
    ASSERT_FALSE(printers.empty());
    const platform::PrinterInfo& pdf = printers.back();
    EXPECT_EQ(pdf.name, "PDF File");
    EXPECT_EQ(pdf.papers, (std::vector<int16_t>{1, 3, 5}));
    EXPECT_TRUE(pdf.multiplecopies);
    EXPECT_FALSE(system.defaultprinter().empty());

    // A printer the system does not have fails with the reason, shown once
    // with the printer's name.
    platform::Printer document;
    document.Text("x");
    platform::PrintJob job;
    job.printer = "No Such Printer";
    EXPECT_EQ(system.print(document, job), "it is not installed.");
}

TEST_F(QtPrintPages, PdfFileDialogStartsInTheDocumentsFolderThenTheLastOneUsed) {
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    root.makefolder("home/Papers");
    root.writefile("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    qputenv("HOME", QByteArray::fromStdString(root.host("home")));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(root.host("config")));
    const QString documents = QString::fromStdString(root.host("home/Papers"));
    EXPECT_EQ(gui::PrintSystemQt::pdfdialogfolder(), documents);
    // No documents folder: the home folder, never the working folder.
    root.writefile("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n");
    EXPECT_EQ(gui::PrintSystemQt::pdfdialogfolder(), QString::fromStdString(root.host("home")));
    root.makefolder("jobs/1001");
    gui::PrintSystemQt::rememberpdffolder(QString::fromStdString(root.host("jobs/1001/list.pdf")));
    EXPECT_EQ(gui::PrintSystemQt::pdfdialogfolder(), QString::fromStdString(root.host("jobs/1001")));
    // A last folder since removed gives way again.
    std::filesystem::remove_all(root.host("jobs"));
    EXPECT_EQ(gui::PrintSystemQt::pdfdialogfolder(), QString::fromStdString(root.host("home")));
    qputenv("HOME", home);
    config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
}

void saveshot(const QImage& image, const char* name) {
    const QByteArray folder = qgetenv("ZORVA97_SHOTS");
    if (!folder.isEmpty()) image.save(QString::fromLocal8Bit(folder) + "/" + name);
}

// Dark pixels (text) inside the image's rectangle.
int darkpixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 80) ++count;
    return count;
}

TEST_F(QtPrintPages, PreviewScreenShowsOnePageOrAllPages) {
    platform::Printer& surface = printing::printsurface();
    surface.StartDoc();
    surface.setFontSize(28);
    for (int n = 1; n <= 2; ++n) {
        if (n > 1) surface.NewPage();
        surface.setCurrentX(1440);
        surface.setCurrentY(1440);
        surface.Text("Page number " + std::to_string(n));
        surface.DrawRectangle(1440, 2880, 10800, 2940);
    }
    surface.EndDoc();
    app::state().printing.printcopies = 1;

    QImage onepage, allpages;
    QString label;
    QTimer::singleShot(100, [&] {
        printing::FVSP& screen = printing::fvsp();
        gui::FormWindowQt* window = ui.window(screen);
        if (!window) return screen.Unload();
        onepage = window->grab().toImage();
        label = QString::fromStdString(screen.Label2.caption());
        screen.cmdShowallonoroff.userclick();
        QApplication::processEvents();
        allpages = window->grab().toImage();
        screen.Unload();
    });
    printing::fvsp().Show(platform::vbModal);
    ASSERT_FALSE(onepage.isNull());
    EXPECT_EQ(label, "Page 1 of 2");
    saveshot(onepage, "preview-page1.png");
    saveshot(allpages, "preview-allpages.png");
    // The page's text shows below the buttons; all pages show smaller.
    const QRect pagearea(8, 40, onepage.width() - 40, onepage.height() - 90);
    EXPECT_GT(darkpixels(onepage, pagearea), 200);
    EXPECT_GT(darkpixels(allpages, pagearea), 20);
    EXPECT_LT(darkpixels(allpages, pagearea), darkpixels(onepage, pagearea));
}

}  // namespace
