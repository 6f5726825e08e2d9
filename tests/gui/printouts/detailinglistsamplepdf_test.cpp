// The portrait placing list of the sample release on paper and on screen:
// printed to PDF it reads back with its title, release number, job, the
// column headings in order, its rows and "Page 1" on the first page and
// the totals page last; the preview screen shows page 1 (screenshot).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "gui/formwindowqt.h"
#include "gui/printsystemqt.h"
#include "gui/qtuserinterface.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "printing/detailinglist/placementlists.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

// Runs the sample release once through darlstsu, the printout's entry, and judges the result in
// two ways. While the preview is up, a timer grabs its Qt window as an image and then hides it,
// which lets the printout go on. Afterwards the pages left on the print surface are written to PDF
// and read back as text. The timer therefore has to be running before darlstsu is called, and the
// PDF checks have to follow its return.
class DetailingListSamplePdf : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
    }
    void TearDown() override {
        app::resetstate();
        // The fixture owns ui, so the global pointer to it is cleared before the member is
        // destroyed.
        platform::setui(nullptr);
        // Qt carries out deleteLater only from an event loop, and none runs between tests, so
        // deletions still waiting are forced here while ui exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(DetailingListSamplePdf, SamplePlacingListOnPaperAndOnScreen) {
    testsupport::startdetailingstate(root);
    testsupport::setting(168, "Y");
    testsupport::setting(585, "N");
    testsupport::setting(237, "Y");
    auto& core = app::state().core;
    core.currentjob = app::samplejob();
    core.currentrelease = app::samplerelease();
    app::setunitmodes();
    std::vector<datafiles::Barline> lines = app::samplebarlines();
    std::string jobnumber = "1001", releasenumber = "1001-1", customer = "SAMPLE CONSTRUCTION CO",
                jobname = "SAMPLE WAREHOUSE", usage = "FOUNDATIONS", dwgno, spare1, spare2, matcode, grade;

    QImage preview;
    QTimer act;
    QObject::connect(&act, &QTimer::timeout, [&] {
        printing::FVSP& screen = printing::fvsp();
        gui::FormWindowQt* window = ui.window(screen);
        // The timer may fire before the preview is up; such a tick does nothing and the next one,
        // 50 ms later, looks again.
        if (!screen.visible() || !window || !window->isVisible()) return;
        // Stopped before processEvents, which could otherwise deliver another tick and enter this
        // handler a second time.
        act.stop();
        QApplication::processEvents();
        preview = window->grab().toImage();
        const QByteArray folder = qgetenv("ZORVA97_SHOTS");
        if (!folder.isEmpty()) preview.save(QString::fromLocal8Bit(folder) + "/detailinglist-sample.png");
        screen.Hide();
    });
    act.start(50);
    // Without questions: the portrait placing list of the choices as they stand.
    printing::darlstsu(lines, app::Variant(), jobnumber, releasenumber, customer, jobname, usage, dwgno, spare1,
                       spare2, matcode, grade, -1);
    act.stop();
    platform::Printer& surface = printing::printsurface();
    ASSERT_GE(surface.PageCount(), 2);
    // The image stays null if the handler never got as far as the grab, so this proves that the
    // preview was shown.
    EXPECT_FALSE(preview.isNull());

    const std::string pdf = root.host("sample.pdf");
    ASSERT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
    const std::string all = testsupport::commandoutput("pdftotext -layout '" + pdf + "' -");
    const std::string first = all.substr(0, all.find('\f'));
    // pdftotext ends the last page with a form feed too: "p1\fp2\f" is first cut to "p1\fp2", then
    // to "p2" after the remaining feed. With a single page no feed remains and the text is kept
    // from 0.
    std::string last = all.substr(0, all.rfind('\f'));
    last = last.substr(last.rfind('\f') == std::string::npos ? 0 : last.rfind('\f') + 1);
    for (const char* word : {"** REBAR CUT SHEET & SHIPPING LIST **", "Release Number 1001-1", "SAMPLE WAREHOUSE",
                             "Page 1"})
        EXPECT_NE(first.find(word), std::string::npos) << word << "\n" << first;
    // Each heading is searched for from one past the start of the former match, so the loop passes
    // only if the headings can be found in this order.
    std::size_t at = 0;
    for (const char* heading : {"REQ", "QTY", "SIZE", "LNGTH", "MARK", "TYP", "A", "B", "C"}) {
        const std::size_t next = first.find(heading, at);
        ASSERT_NE(next, std::string::npos) << heading;
        at = next + 1;
    }
    const std::string mark = lines[1].mark.text();
    EXPECT_NE(first.find(mark), std::string::npos) << mark;
    for (const char* word : {"** SHIPPING LIST TOTALS PAGE (LBS) **", "TOTAL", "STRAIGHT", "Total"})
        EXPECT_NE(last.find(word), std::string::npos) << word << "\n" << last;
}

}  // namespace
