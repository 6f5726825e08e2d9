// The printer dialog, the two file viewers and a printed report on the Qt
// binding: the dialog lists the printers as a real list whose click names
// the printer; the grid viewer shows the report's lines in its cells and
// the text viewer in its box; a report printed on the preview and written
// to PDF reads back with pdftotext -layout, its lines keeping their leading
// columns. With ZORVA97_SHOTS set, the windows' images are kept there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>

#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/printsystemqt.h"
#include "gui/qtconvert.h"
#include "gui/qtuserinterface.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfile.h"
#include "printing/core/viewfilebig.h"
#include "support/commandoutput.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"

namespace {

const std::string crlf = "\r\n";

// Does nothing unless the folder variable is set and the window exists, so a call may pass a null
// window and an ordinary run writes no images.
void saveshot(QWidget* window, const char* name) {
    const QByteArray folder = qgetenv("ZORVA97_SHOTS");
    if (!folder.isEmpty() && window) window->grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

// The loaded form of that class.
template <class F>
F* loaded() {
    // Takes the first form that both has the wanted type and reports itself loaded; a form of that
    // class that is listed but not loaded is passed over. With none, the result is null, which
    // callers test before use.
    for (platform::Form* f : platform::loadedforms())
        if (auto* typed = dynamic_cast<F*>(f); typed && typed->loaded()) return typed;
    return nullptr;
}

class ReportWindows : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        auto& s = app::state().settings;
        // The drive path names the file the tests write as C/TEMP.TXT under the temporary root, so
        // each test must write it before opening a viewer or printing.
        s.reportfile = "C:\\TEMP.TXT";
        s.printpreview = true;
        s.barlistfontname = "Courier";
        s.barlistfontsize = 9.75;
        app::state().printing.viewfilename = s.reportfile;
    }
    void TearDown() override {
        app::resetstate();
        // The user interface is a member of the fixture and dies with it, so the global pointer to
        // it is cleared first.
        platform::setui(nullptr);
        // Qt carries out deleteLater from an event loop, and none is running here once the modal
        // windows have closed. Delivering those events by hand destroys the widgets before the
        // next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs the action once the next modal window is up.
    static void whenshown(std::function<void()> action) { QTimer::singleShot(100, std::move(action)); }

    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(ReportWindows, PrinterDialogListsThePrintersAndAClickNamesOne) {
    testsupport::ScriptedPrintSystem printers{{{"Office", {1}, true}, {"Warehouse", {1}, true}}};
    auto& p = app::state().printing;
    p.printtitle = "Bar List Printout";
    p.dialogprintername = "Office";
    p.dialogshowcopies = true;
    p.dialogshowfont = true;
    p.dialogfontline = printing::dialogfontlinefor("Courier", 9.75);
    p.printcopies = 2;
    QString caption, printer;
    int rows = 0;
    // Scheduled before the dialog is shown, because showing it blocks until it closes. The lambda
    // runs inside that wait, so the locals it captures by reference are still alive.
    whenshown([&] {
        auto* dialog = loaded<printing::frmPrinterdialogbox>();
        gui::FormWindowQt* window = dialog ? ui.window(*dialog) : nullptr;
        if (!window) return;
        caption = window->windowTitle();
        auto* list = dynamic_cast<QListWidget*>(window->widget(dialog->lstPrinters));
        if (list) {
            rows = list->count();
            // Rows count from 0, so row 1 is Warehouse. The dialog started on Office, so the later
            // checks can only pass if the selection took effect.
            list->setCurrentRow(1);  // as the user's click selects it
        }
        // Lets events posted by the selection be handled before the text box is read.
        QApplication::processEvents();
        if (auto* box = dynamic_cast<QLineEdit*>(window->widget(dialog->txtPrinter))) printer = box->text();
        saveshot(window, "printerdialog.png");
        dialog->cmdOkay.userclick();
    });
    printing::showprinterdialog();
    EXPECT_EQ(caption, "Printer Dialog Box - Bar List Printout");
    EXPECT_EQ(rows, 2);
    // The choice is followed through three places: the text box while the dialog was open, the
    // shared printing state, and the print surface after Okay.
    EXPECT_EQ(printer, "Warehouse");
    EXPECT_EQ(p.dialogprintername, "Warehouse");
    EXPECT_EQ(printing::printsurface().PrinterName(), "Warehouse");
}

TEST_F(ReportWindows, ViewersShowTheReport) {
    // The second line is 84 letters and then TAIL. With the first column 84 characters wide, TAIL
    // falls into the second column, which is the cell at row 1, column 1.
    root.writefile("C/TEMP.TXT", "WEIGHT BY SIZE" + crlf + std::string(84, 'A') + "TAIL" + crlf + "  #5   1043" + crlf);
    auto& p = app::state().printing;
    p.viewtitle = "Totals Chart";
    p.viewwidth1 = 84;
    p.viewflag3 = true;
    QString cell;
    whenshown([&] {
        auto* viewer = loaded<printing::frmViewfilebig>();
        gui::FormWindowQt* window = viewer ? ui.window(*viewer) : nullptr;
        if (!window) return;
        if (auto* table = dynamic_cast<QTableView*>(window->widget(viewer->zgrid)))
            cell = table->model()->index(1, 1).data().toString();
        saveshot(window, "viewfilebig.png");
        window->close();
    });
    printing::showviewfilebig();
    EXPECT_EQ(cell, "TAIL");

    QString text;
    whenshown([&] {
        auto* viewer = loaded<printing::frmViewfile>();
        gui::FormWindowQt* window = viewer ? ui.window(*viewer) : nullptr;
        if (!window) return;
        if (auto* edit = dynamic_cast<QPlainTextEdit*>(window->widget(viewer->Text1))) text = edit->toPlainText();
        saveshot(window, "viewfile.png");
        window->close();
    });
    printing::frmviewfile().totals20displaytoscreen();
    // The file's lines end in CR LF, but toPlainText separates lines with a single newline, hence
    // the bare one expected here.
    EXPECT_TRUE(text.startsWith("WEIGHT BY SIZE\n")) << text.toStdString();
    // Closing the window must also have unloaded the form, not just hidden it.
    EXPECT_FALSE(loaded<printing::frmViewfile>());
}

TEST_F(ReportWindows, PrintedReportReadsBackFromPdf) {
    // The form feed stands between MARK B1001 and PAGE TWO, which is what makes the report two
    // pages.
    root.writefile("C/TEMP.TXT", "JOB REPORT" + crlf + crlf + "    #5 GRADE 60   24 PCS" + crlf +
                                     "        MARK B1001" + crlf + "\f" + crlf + "PAGE TWO" + crlf);
    const std::string pdf = root.host("report.pdf");
    // An empty string means the PDF was written, so this starting text makes the test fail if the
    // lambda never reaches the writing step.
    std::string written = "not written";
    whenshown([&] {
        printing::FVSP* screen = loaded<printing::FVSP>();
        if (!screen) return;
        // Written while the preview is still loaded, since the document is reached through its
        // form.
        written = gui::writepdf(screen->VSPrinter.document(), 1, screen->VSPrinter.PageCount(), pdf);
        saveshot(ui.window(*screen), "reportpreview.png");
        screen->Unload();
    });
    printing::printtextfile(false, 0, 0, false, "C:\\TEMP.TXT", "Job Report", 9999, false);
    ASSERT_EQ(written, "");
    const std::string info = testsupport::commandoutput("pdfinfo '" + pdf + "'");
    const auto pagesat = info.find("Pages:");
    ASSERT_NE(pagesat, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pagesat + 6)), 2) << info;
    const std::string text = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
    // Every character on its column: the indented lines keep their indents
    // against the unindented one above them.
    auto column = [&](const std::string& word) {
        const auto at = text.find(word);
        if (at == std::string::npos) return std::string::npos;
        // Counts from the character after the previous newline. On the first line rfind gives
        // npos, and adding 1 wraps it to 0, the start of the text.
        return at - (text.rfind('\n', at) + 1);
    };
    ASSERT_NE(column("JOB"), std::string::npos) << text;
    // Columns are compared with JOB's rather than with zero, so a page margin that pdftotext
    // renders as leading spaces cancels out.
    EXPECT_EQ(column("#5") - column("JOB"), 4u) << text;
    EXPECT_EQ(column("MARK") - column("JOB"), 8u) << text;
    EXPECT_NE(text.find("#5 GRADE 60"), std::string::npos) << text;
    EXPECT_NE(text.find("PAGE TWO"), std::string::npos) << text;
    // pdftotext ends each page with a form feed, so the first one divides page one from page two.
    EXPECT_LT(text.find("MARK"), text.find('\f')) << text;
    EXPECT_GT(text.find("PAGE TWO"), text.find('\f')) << text;
}

}  // namespace

namespace {

// The preview takes the whole display as it activates, its buttons in
// the window, however the window system answered the place it was first
// shown at (run it on a real display with a window manager to see that).
TEST_F(ReportWindows, PreviewOpensOverTheWholeDisplay) {
    root.writefile("C/TEMP.TXT", "JOB REPORT" + crlf);
    QRect window, print, copies;
    // Starting at -1 keeps the checks for 0 from passing when the lambda never filled these in.
    int formleft = -1, formtop = -1, formwidth = 0, formheight = 0;
    QSize client;
    whenshown([&] {
        printing::FVSP* screen = loaded<printing::FVSP>();
        if (!screen) return;
        gui::FormWindowQt* shown = ui.window(*screen);
        if (shown) {
            // Keeps handling events for 600 milliseconds, so late move and resize events have
            // arrived before the geometry is read.
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            window = QRect(shown->pos(), shown->size());
            print = shown->widget(screen->cmdPrint)->geometry();
            copies = shown->widget(screen->txtCopies)->geometry();
            saveshot(shown, "previewwhole.png");
        }
        formleft = screen->left(), formtop = screen->top();
        formwidth = screen->width(), formheight = screen->height();
        // The form's inner size is converted to pixels so that it can be compared with the Qt
        // window's size.
        client = QSize(gui::topixels(screen->scaleWidth()), gui::topixels(screen->scaleHeight()));
        screen->Unload();
    });
    printing::printtextfile(false, 0, 0, false, "C:\\TEMP.TXT", "Job Report", 9999, false);
    EXPECT_EQ(formleft, 0);
    EXPECT_EQ(formtop, 0);
    EXPECT_EQ(formwidth, ui.screenwidth());
    EXPECT_EQ(formheight, ui.screenheight());
    // Still empty if no window was found, in which case the checks below would mean nothing.
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(window.size(), client);
    // A child's geometry is relative to its parent, so the window's rectangle is taken from the
    // origin and not from its place on the screen.
    EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(print));
    EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(copies));
}

}  // namespace
