// A pan moves the drawing window's picture and paints only the strips it
// uncovers: the picture after any run of pans (small, large, diagonal,
// after a zoom, a resize or an edit) is the very picture a window painting
// the same view whole gives, pixel for pixel, over lines, arcs, readable,
// turned and too small texts in colours that take turns in drawing order;
// run again on a screen of twice the window's pixels (QT_SCALE_FACTOR=2),
// where a text a pan moves past the left edge keeps its letters' edges. A
// wheel's zoom of many items shows the picture scaled, then the whole one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <functional>
#include <string>

#include "gui/drawingviewqt.h"
#include "platform/drawing/view/drawingview.h"

using platform::Point3;

namespace {

struct Pans : ::testing::Test {
    platform::Document doc;
    gui::DrawingViewQt view, fresh;
    void SetUp() override {
        // Callouts in rows, each entity of the three colours in turn, so
        // that a small text's stroke of one colour crosses another's line.
        const int colours[] = {1, 3, 7};
        int n = 0;
        for (int row = 0; row < 14; ++row)
            for (int col = 0; col < 10; ++col) {
                const double x = col * 150 + row * 7, y = row * 45.0;
                auto colour = [&](platform::Entity* e) { e->color = colours[n++ % 3]; };
                colour(doc.AddLine({x, y, 0}, {x + 60, y + 30, 0}));
                colour(doc.AddLightWeightPolyline({{x + 50, y + 5}, {x + 120, y + 5, 0, 1}, {x + 120, y + 19}}));
                platform::Entity* text = doc.AddText("12 #5 x 20'-" + std::to_string(n % 12), {x + 30, y + 12, 0},
                                                     col % 3 == 0 ? 2.5 : 9);
                if (col % 4 == 1) text->rotation = 0.3;
                colour(text);
                if ((row + col) % 5 == 0) colour(doc.AddCircle({x + 90, y + 25, 0}, 4 + col));
            }
        // A line and a small text's stroke across it, of one colour, with
        // an entity of another colour between them in drawing order that
        // lies far off: a strip holding the two paints them as the whole
        // picture does, lines over strokes.
        for (int row = 0; row < 14; ++row) {
            const double x = 40 + (row * 97) % 1300, y = row * 45.0 + 20;
            doc.AddLine({x, y, 0}, {x + 80, y + 3, 0})->color = 1;
            doc.AddLine({std::fmod(x + 700, 1400), y + 10, 0}, {std::fmod(x + 700, 1400) + 9, y + 10, 0})->color = 3;
            doc.AddText("8 #4", {x + 10, y - 1, 0}, 2.5)->color = 1;
        }
        for (gui::DrawingViewQt* v : {&view, &fresh}) {
            v->resize(900, 700);
            v->setdocument(&doc, "R1");
            v->platform::DrawingView::show();
        }
        QApplication::processEvents();
    }
    // The pixels where the window's picture differs from the fresh
    // window's, which reads every entity and paints the view whole.
    int differing(std::string& first) {
        const QImage kept = view.grabdrawing();
        fresh.Regen();
        const QImage whole = fresh.grabdrawing();
        if (kept.size() != whole.size()) return -1;
        int differ = 0;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x)
                if (kept.pixel(x, y) != whole.pixel(x, y) && differ++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y);
        return differ;
    }
};

TEST_F(Pans, AnyRunOfPansPaintsWhatTheWholeViewPaints) {
    const Point3 about{700, 300, 0};
    const struct {
        const char* what;
        std::function<void(gui::DrawingViewQt&)> step;
        std::function<void()> edit;
        bool strip;  // only the strips uncovered are painted
    } steps[] = {
        {"zoomed on the rows", [](gui::DrawingViewQt& v) { v.ZoomWindow({-20, -20, 0}, {1000, 640, 0}); }, {}, false},
        {"a pixel right", [](gui::DrawingViewQt& v) { v.pan(1, 0); }, {}, true},
        {"a pixel up", [](gui::DrawingViewQt& v) { v.pan(0, -1); }, {}, true},
        {"20 left", [](gui::DrawingViewQt& v) { v.pan(-20, 0); }, {}, true},
        {"across", [](gui::DrawingViewQt& v) { v.pan(13, -9); }, {}, true},
        {"and back", [](gui::DrawingViewQt& v) { v.pan(-13, 9); }, {}, true},
        {"zoomed in a step", [&](gui::DrawingViewQt& v) { v.zoomabout(about, 1.25); }, {}, false},
        {"many small pans", [](gui::DrawingViewQt& v) {
             for (int i = 0; i < 30; ++i) {
                 v.pan(i % 2 ? 3 : -2, i % 3 - 1);
                 v.grabdrawing();
             }
         }, {}, true},
        {"a long pan", [](gui::DrawingViewQt& v) { v.pan(-333, 211); }, {}, true},
        {"zoomed far in", [&](gui::DrawingViewQt& v) { v.zoomabout(about, 7); }, {}, false},
        {"down and left", [](gui::DrawingViewQt& v) { v.pan(-40, 40); }, {}, true},
        {"an entity moved, then panned", [](gui::DrawingViewQt& v) { v.pan(25, 0); },
         [&] { doc.AddLine({about.x - 30, about.y - 30, 0}, {about.x + 30, about.y + 10, 0})->color = 5; }, false},
        {"resized, then panned", [](gui::DrawingViewQt& v) {
             v.resize(820, 640);
             QApplication::processEvents();
             v.grabdrawing();
             v.pan(0, 17);
         }, {}, true},
        {"pans larger than the window", [](gui::DrawingViewQt& v) { v.pan(5000, 0); }, {}, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.edit) s.edit();
        s.step(view);
        s.step(fresh);
        ASSERT_EQ(view.centre().x, fresh.centre().x);
        ASSERT_EQ(view.unitsperpixel(), fresh.unitsperpixel());
        std::string first;
        EXPECT_EQ(differing(first), 0) << "first at " << first;
        // The window painted the strips from the entities meeting them:
        // fewer than the view shows.
        const std::size_t shown = fresh.showncount().inview;
        if (s.strip) {
            view.grabdrawing();
            EXPECT_LT(view.showncount().inview, shown);
        }
        EXPECT_GT(shown, 0u);
    }
}

// A view of tens of thousands of items is made and painted whole by several
// threads, in parts of the items and bands of rows; a pan's strip by one.
// Panned across a whole window's width, strip by strip, the picture is the
// one painted whole side by side: colours in turn, small texts' strokes
// under lines, readable texts, lines crossing many bands.
TEST_F(Pans, ManyItemsPaintedSideBySideAsStripByStrip) {
    platform::Document many;
    const int colours[] = {1, 3, 7, 5};
    for (int n = 0; n < 24000; ++n) {
        const double x = (n % 320) * 12.0, y = (n / 320) * 9.0;
        many.AddLine({x, y, 0}, {x + 7, y + 4, 0})->color = colours[n % 4];
        many.AddLine({x + 2, y + 6, 0}, {x + 9, y + 1, 0})->color = colours[(n + 1) % 4];
        if (n % 3 == 0) many.AddLightWeightPolyline({{x + 1, y + 1}, {x + 8, y + 1, 0, 1}, {x + 8, y + 5}})->color = 2;
        if (n % 5 == 0) many.AddText("3 #4", {x, y + 2, 0}, 4)->color = colours[(n + 2) % 4];
        if (n % 97 == 0) many.AddText("12 #5", {x, y, 0}, 12)->color = 6;
    }
    for (int k = 0; k < 80; ++k) many.AddLine({k * 45.0, -20, 0}, {k * 45.0 + 300, 700, 0})->color = 4;
    for (gui::DrawingViewQt* v : {&view, &fresh}) {
        v->setdocument(&many, "MANY");
        v->ZoomWindow({0, 0, 0}, {1900, 675, 0});
    }
    view.grabdrawing();
    ASSERT_GT(view.painteditems(), 20000u);
    std::string at;
    EXPECT_EQ(differing(at), 0) << "first at " << at;
    for (int step = 0; step < 9; ++step) {
        SCOPED_TRACE(step);
        view.pan(-100, 0);
        fresh.pan(-100, 0);
        view.grabdrawing();
        EXPECT_LT(view.painteditems(), 20000u);
    }
    EXPECT_EQ(differing(at), 0) << "first at " << at;
    // A zoom step in and out again, painted whole from the items kept.
    for (double by : {1.25, 0.8}) {
        view.zoomabout({2800, 300, 0}, by);
        fresh.zoomabout({2800, 300, 0}, by);
        EXPECT_EQ(differing(at), 0) << "first at " << at;
    }
}

// Circles so many that hundreds cross each pixel are painted whole from the
// mask of the pixels their lines light, side by side; a pan's strip paints
// each line's pixels. Panned across the window strip by strip, and zoomed
// a step, the picture is the one painted whole: lines of another colour
// before, between and after the circles in drawing order, under or over
// them as they come.
TEST_F(Pans, DenseCirclesFromTheMaskAsStripByStrip) {
    platform::Document rings;
    const auto across = [&](double y, int colour) {
        for (int k = 0; k < 12; ++k) rings.AddLine({-9000, y + k * 300, 0}, {9000, y + k * 300 + 250, 0})->color = colour;
    };
    across(-1400, 1);
    for (int n = 1; n <= 24000; ++n) {
        rings.AddCircle({0, 0, 0}, n * 0.4)->color = 7;
        if (n == 12000) across(-1300, 3);
    }
    across(-1200, 5);
    for (gui::DrawingViewQt* v : {&view, &fresh}) {
        v->setdocument(&rings, "RINGS");
        v->ZoomWindow({-2000, -1500, 0}, {4000, 2500, 0});
    }
    view.grabdrawing();
    ASSERT_GT(view.painteditems(), 20000u);
    std::string at;
    EXPECT_EQ(differing(at), 0) << "first at " << at;
    for (int step = 0; step < 9; ++step) {
        view.pan(-40, 7);
        fresh.pan(-40, 7);
        view.grabdrawing();
    }
    EXPECT_EQ(differing(at), 0) << "first at " << at;
    for (double by : {1.25, 0.8}) {
        view.zoomabout({500, 300, 0}, by);
        fresh.zoomabout({500, 300, 0}, by);
        EXPECT_EQ(differing(at), 0) << "first at " << at;
        EXPECT_GT(fresh.painteditems(), 20000u);
    }
}

// A wheel's zoom of a drawing of many items shows the picture the window
// keeps, scaled, at once; as soon as the window is idle the whole picture
// follows, pixel for pixel the one a window painting that view afresh gives.
TEST(ScaledZoom, TheWholePictureFollowsTheScaledOneAtOnce) {
    platform::Document doc;
    for (int n = 0; n < 12000; ++n) {
        const double x = (n % 120) * 10.0, y = (n / 120) * 10.0;
        doc.AddLine({x, y, 0}, {x + 6, y + 3, 0});
    }
    gui::DrawingViewQt view, fresh;
    for (gui::DrawingViewQt* v : {&view, &fresh}) {
        v->resize(800, 600);
        v->setdocument(&doc, "LINES");
        v->platform::DrawingView::show();
    }
    QApplication::processEvents();
    auto* canvas = view.findChild<QWidget*>(QStringLiteral("canvas"));
    ASSERT_NE(canvas, nullptr);
    const auto shown = [&] { return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (gui::DrawingViewQt* v : {&view, &fresh}) v->ZoomExtents();
    shown();
    const Point3 about{400, 300, 0};
    for (gui::DrawingViewQt* v : {&view, &fresh}) v->zoomabout(about, 1.25);
    const QImage whole = fresh.grabdrawing().convertToFormat(QImage::Format_RGB32);
    const QImage scaled = shown();
    ASSERT_EQ(scaled.size(), whole.size());
    EXPECT_NE(scaled, whole);
    EXPECT_EQ(view.painteditems(), 0u);
    // The window paints the whole picture by itself, as soon as Qt
    // delivers the repaint it asked for (the platform may hold it a few
    // milliseconds).
    QTimer wake;  // so that a wait ends should no repaint come
    wake.start(20);
    QElapsedTimer clock;
    clock.start();
    while (view.painteditems() == 0 && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_GT(view.painteditems(), 10000u);
    EXPECT_EQ(shown(), whole);
}

}  // namespace
