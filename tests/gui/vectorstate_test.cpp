// The processor's vector state Qt's drawing leaves behind (vectorstate.h),
// read from the processor (XGETBV with ECX=1): Qt's own fill leaves the
// upper halves in use; a paint the application delivers, a page played
// onto a painter and a PDF written leave them clear. Skipped where the
// processor cannot tell, or where Qt leaves nothing in use (no AVX).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <string>

#include "app/state/state.h"
#include "gui/application.h"
#include "gui/printpainterqt.h"
#include "gui/printsystemqt.h"
#include "gui/qtuserinterface.h"
#include "gui/vectorstate.h"
#include "platform/printing/printer.h"
#include "support/temproot.h"

namespace {

// Qt's fill, drawn as the drawing window's and the printouts' pictures are.
void qtfill() {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(0xFF102030);
}

class Painted : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setPen(QPen(Qt::white, 0, Qt::DashLine));
        p.drawLine(0, 0, width(), height());
        ++paints;
    }
};

class VectorState : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gui::vectorstatedirty())
            GTEST_SKIP() << "the processor cannot tell its vector state";
        ASSERT_NE(dynamic_cast<gui::Application*>(QCoreApplication::instance()), nullptr);
        qtfill();
        // Where Qt's drawing leaves nothing behind there is nothing to clear.
        if (!*gui::vectorstatedirty()) GTEST_SKIP() << "Qt's drawing leaves the vector state clear here";
    }
};

TEST_F(VectorState, APaintTheApplicationDeliversLeavesItClear) {
    Painted widget;
    widget.resize(200, 120);
    widget.show();
    QApplication::processEvents();
    const int before = widget.paints;
    qtfill();
    widget.update();
    QApplication::processEvents();
    ASSERT_GT(widget.paints, before);
    EXPECT_FALSE(*gui::vectorstatedirty());
}

TEST_F(VectorState, APrintedPageLeavesItClear) {
    app::resetstate();
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
    platform::setui(&ui);
    platform::Printer page;
    page.StartDoc();
    page.setFontName("Arial");
    page.setFontSize(12);
    page.setCurrentX(1440);
    page.setCurrentY(1440);
    page.Text("1 #5 x 20'-6");
    page.DrawLine(1440, 2880, 7200, 2880);
    page.DrawEllipse(1440, 3600, 2880, 5040);
    page.NewPage();
    page.DrawRectangle(1440, 1440, 2880, 2880);
    page.EndDoc();

    QImage image(400, 520, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.scale(400 / page.pages()[0].width, 400 / page.pages()[0].width);
        gui::playpage(p, page.pages()[0]);
        EXPECT_FALSE(*gui::vectorstatedirty()) << "after a page played onto an image";
    }
    qtfill();
    ASSERT_EQ(gui::writepdf(page, 1, 2, root.host("pages.pdf")), "");
    EXPECT_FALSE(*gui::vectorstatedirty()) << "after a PDF written";
    platform::setui(nullptr);
    app::resetstate();
}

}  // namespace
