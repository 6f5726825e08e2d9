// The drawing window keeps within the memory a drawing of its file's size
// is given while it is opened, shown at its extents, zoomed in and out by
// the wheel and saved: the window's picture of the items counts with the
// items. Circles about one centre, drawn finely, would take many times
// that: shown coarser and said, each wheel step takes the curves made at
// the last one. Without the picture counted, 200,000 circles took 196 MB
// at their extents against 150.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "gui/drawingviewqt.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "support/manyentitiesdxf.h"
#include "support/peakmemory.h"
#include "support/temproot.h"

using namespace platform;

namespace {

void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

}  // namespace

TEST(DrawingWindowMemory, ManyCurvesAndLinesStayWithinTheBoundOpenedZoomedAndSaved) {
    const struct {
        const char* name;
        std::string text;
        bool coarser;
    } cases[] = {
        {"100,000 circles about one centre", testsupport::handledcircles(100000), true},
        {"200,000 circles about one centre", testsupport::handledcircles(200000), true},
        {"200,000 short lines", testsupport::shortlines(200000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempRoot root;
        const std::string file = root.host("C/MANY.DXF");
        std::ofstream(file, std::ios::binary) << c.text;
        const double size = static_cast<double>(c.text.size()), base = static_cast<double>(drawinglimits().base);
        const double bound = static_cast<double>(shownperbyte) * size + base;
        testsupport::PeakMemory peak;
        if (!peak.mark()) GTEST_SKIP() << "the peak of memory cannot be marked here";
        std::unique_ptr<Document> doc = Document::open(file);
        const double reading = static_cast<double>(peak.rise());
        peak.mark();
        std::uint64_t coarsesteps = 0, stepitems = 0;
        std::string note;
        {
            gui::DrawingViewQt view;
            view.resize(1000, 760);
            view.setdocument(doc.get(), "MANY.DXF");
            view.platform::DrawingView::show();
            view.ZoomExtents();
            settle();
            auto* canvas = view.findChild<QWidget*>(QStringLiteral("canvas"));
            ASSERT_NE(canvas, nullptr);
            const QPointF at(canvas->width() * 0.4, canvas->height() * 0.4);
            // Four steps in and four out, five times.
            for (int step = 0; step < 40; ++step) {
                const bool coarse = !view.shownnote().empty();
                const std::uint64_t made = view.shownwork().items;
                QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, step % 8 < 4 ? 120 : -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(canvas, &wheel);
                settle();
                if (coarse) {
                    ++coarsesteps;
                    stepitems += view.shownwork().items - made;
                }
            }
            note = view.shownnote();
            platform::setdrawingview(nullptr);
        }
        const double showing = static_cast<double>(peak.rise());
        peak.mark();
        doc->save(root.host("C/SAVED.DXF"));
        const double saving = static_cast<double>(peak.rise());
        std::printf("%s, %.1f MB of file: %.0f MB reading, %.0f MB shown in the window at extents and zoomed 40 "
                    "times, %.0f MB saving (bound %.0f MB); %llu steps started coarser, %llu items made by them\n",
                    c.name, size / 1048576, reading / 1048576, showing / 1048576, saving / 1048576,
                    bound / 1048576, static_cast<unsigned long long>(coarsesteps),
                    static_cast<unsigned long long>(stepitems));
        EXPECT_LE(reading, static_cast<double>(memoryperbyte) * size + base);
        EXPECT_LE(showing, bound);
        EXPECT_LE(saving, bound);
        if (c.coarser) {
            EXPECT_NE(note.find("The drawing is shown coarser at this zoom"), std::string::npos) << note;
            // Each step shown coarser takes the curves as the last made
            // them: none made again.
            EXPECT_EQ(coarsesteps, 40u);
            EXPECT_EQ(stepitems, 0u);
        } else {
            EXPECT_EQ(note, "");
        }
    }
}
