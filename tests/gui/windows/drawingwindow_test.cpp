// The drawing window as a user meets it: what it paints against the
// display list (colours, arcs, texts inside their boxes, text too small to
// read as a stroke, hidden entities left out until shown again, a repaint
// after a change of the view or the drawing, the same picture from the
// items kept from view to view as from every entity read afresh), and picks
// driven by real mouse and key events: a click snapped to an end, typed
// points, Esc, a dragged box, what is picked painted dashed, and the close
// button that hides the window and cancels the pick; after the window is
// resized or maximised, clicks still land on what is painted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <set>

#include "gui/drawingviewqt.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/files/error.h"

using platform::Point3;

namespace {

// The painted area is a child widget found by its object name. Mouse events and pixel positions in
// these tests are relative to it, not to the window around it, which also holds the prompt, the
// coordinates and the command line.
QWidget* canvas(gui::DrawingViewQt& v) { return v.findChild<QWidget*>(QStringLiteral("canvas")); }

// Sends the event straight to the widget with sendEvent, so its handlers have run by the time this
// returns and the next line of a test may look at the effect.
void mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button) {
    // Qt gives a release without the button just let go among those held, while a press or a
    // dragging move counts it. A move with NoButton therefore becomes plain hovering, and one with
    // LeftButton a drag.
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Clicks at a place of the drawing through the view's own mapping as it stands now, so a test that
// zooms must do so first. The hovering move comes before the press, as it would from a real mouse.
void clickat(gui::DrawingViewQt& v, Point3 drawing, Qt::MouseButton button = Qt::LeftButton) {
    Point3 px = v.topixel(drawing);
    QWidget* c = canvas(v);
    mouse(c, QEvent::MouseMove, {px.x, px.y}, Qt::NoButton);
    mouse(c, QEvent::MouseButtonPress, {px.x, px.y}, button);
    mouse(c, QEvent::MouseButtonRelease, {px.x, px.y}, button);
}

// Only the press is sent, no release. Typed characters come with key code 0 and their text, keys
// such as Esc or Return with their code and no text.
void key(QWidget* w, int k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

// The characters go to the window itself, not to the line edit, so the tests also rely on the
// window passing typed text on to its command line. Only the closing Return is sent to the line
// edit.
void typeline(gui::DrawingViewQt& v, const QString& text) {
    for (QChar c : text) key(&v, 0, QString(c));
    auto* line = v.findChild<QLineEdit*>(QStringLiteral("commandline"));
    key(line, Qt::Key_Return);
}

// The document is declared before the view so that it is destroyed after it, since the view is
// handed a pointer to it. Events are processed at the end of SetUp so that the show and the resize
// have taken effect before a test measures the canvas.
struct Window : ::testing::Test {
    platform::Document doc;
    gui::DrawingViewQt view;
    void SetUp() override {
        view.resize(1000, 760);
        view.setdocument(&doc, "R1");
        view.platform::DrawingView::show();
        QApplication::processEvents();
    }
};

TEST_F(Window, PaintsTheDisplayListAndHiddenEntitiesOnlyOnceShown) {
    platform::Entity* red = doc.AddLine({0, 2.5, 0}, {2, 2.5, 0});
    red->color = 1;
    // The bulge of -1 makes the segment from (0, 0) to (2, 0) a half circle of radius 1 turning
    // clockwise, which runs over the top through (1, 1). That is the point looked at below; a
    // straight segment would leave it black.
    doc.AddLightWeightPolyline({{0, 0, 0, -1, 0, 0}, {2, 0, 0, 0, 0, 0}});
    platform::Entity* text = doc.AddText("25-07%%189", {-0.5, -0.8, 0}, 0.3);
    platform::Entity* circle = doc.AddCircle({2.5, 1.5, 0}, 0.3);
    circle->Visible = false;
    view.ZoomWindow({-1, -1, 0}, {3, 3, 0});
    QImage shot = view.grabdrawing();
    // Looks at the 3 by 3 pixels around the point, since rounding may put a line one pixel off,
    // and gives the first colour that is not black. It holds the picture by reference, so after
    // shot is assigned again the same lambda reads the new picture.
    auto lit = [&](Point3 d) {
        Point3 p = view.topixel(d);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                QRgb c = shot.pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
                if (c != qRgb(0, 0, 0)) return c;
            }
        return qRgb(0, 0, 0);
    };
    for (double x : {0.2, 1.0, 1.8}) EXPECT_EQ(lit({x, 2.5, 0}), qRgb(255, 0, 0)) << x;
    EXPECT_NE(lit({1, 1, 0}), qRgb(0, 0, 0));
    // The hidden circle has centre (2.5, 1.5) and radius 0.3, so (2.5, 1.8) is its topmost point.
    EXPECT_EQ(lit({2.5, 1.8, 0}), qRgb(0, 0, 0));
    // Every lit pixel of the text's region lies inside its box.
    Point3 lo, hi;
    text->GetBoundingBox(lo, hi);
    // Pixel rows count downwards and the drawing's y upwards, so the upper left pixel corner comes
    // from the lowest x with the highest y.
    Point3 a = view.topixel({lo.x, hi.y, 0}), b = view.topixel({hi.x, lo.y, 0});
    int textpixels = 0;
    for (int y = static_cast<int>(a.y) - 12; y <= static_cast<int>(b.y) + 12; ++y)
        for (int x = static_cast<int>(a.x) - 12; x <= static_cast<int>(b.x) + 12; ++x) {
            if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height() || shot.pixel(x, y) == qRgb(0, 0, 0))
                continue;
            // A pixel and a half is allowed around the box for rounding and soft edges. Outside it
            // only pixels below y = -0.05 count as stray text, because the ends of the half circle
            // lie on y = 0.
            bool inside = x >= a.x - 1.5 && x <= b.x + 1.5 && y >= a.y - 1.5 && y <= b.y + 1.5;
            if (inside) ++textpixels;
            else if (y > view.topixel({0, -0.05, 0}).y) ADD_FAILURE() << "text pixel outside its box at " << x << "," << y;
        }
    EXPECT_GT(textpixels, 50);
    circle->Visible = true;
    circle->Update();  // as every change the program makes tells the drawing
    shot = view.grabdrawing();
    EXPECT_NE(lit({2.5, 1.8, 0}), qRgb(0, 0, 0));
}

TEST_F(Window, ARepaintShowsTheViewAndTheDrawingAsTheyAreNowNotThePictureBefore) {
    // The window keeps what it painted while nothing changed; each change
    // must show at once, with nothing left where the line was.
    platform::Entity* line = doc.AddLine({0, 0, 0}, {100, 0, 0});
    view.ZoomWindow({-10, -50, 0}, {110, 50, 0});
    // The line is level, so only the pixels above and below need looking at. The bounds are
    // checked because the point may fall outside the picture.
    const auto litnear = [&](const QImage& shot, Point3 d) {
        const Point3 p = view.topixel(d);
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y) + dy;
            if (y >= 0 && y < shot.height() && x >= 0 && x < shot.width() && shot.pixel(x, y) != qRgb(0, 0, 0))
                return true;
        }
        return false;
    };
    // Each change must shift the line on the screen. The zoom is therefore centred on y = 20, off
    // the line at y = 0, which would otherwise stay where it is. The smaller window keeps centre
    // and scale, so losing 260 pixels of height lifts the line by about 130.
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"a pan", [&] { view.pan(0, 40); }},
        {"a zoom", [&] { view.zoomabout({50, 20, 0}, 1.5); }},
        {"the line moved", [&] {
             line->p1.y = line->p2.y = 10;
             // The ends are written straight into the entity, so Update has to follow to tell the
             // drawing that it changed.
             line->Update();
         }},
        {"the window made smaller", [&] {
             view.resize(700, 500);
             QApplication::processEvents();
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const Point3 middle{50, line->p1.y, 0};
        ASSERT_TRUE(litnear(view.grabdrawing(), middle));
        const Point3 was = view.topixel(middle);
        step.change();
        const QImage shot = view.grabdrawing();
        // The line's height is read again here, because one of the steps moves the line to y = 10;
        // the point worked out before the change would then be the old place.
        const Point3 now = view.topixel({50, line->p1.y, 0});
        // With less than this between the old and the new place, the line itself could light the
        // old pixel and the check for black there would mean nothing.
        ASSERT_GT(std::abs(now.y - was.y), 5);
        EXPECT_TRUE(litnear(shot, {50, line->p1.y, 0}));
        // In the smaller window the old pixel may lie beyond the picture, and then there is
        // nothing to look at.
        if (shot.rect().contains(static_cast<int>(was.x), static_cast<int>(was.y))) {
            EXPECT_EQ(shot.pixel(static_cast<int>(was.x), static_cast<int>(was.y)), qRgb(0, 0, 0));
        }
    }
    // The drawing closed: nothing is left on the canvas.
    view.setdocument(nullptr, "");
    const QImage shot = view.grabdrawing();
    int lit = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) lit += shot.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_EQ(lit, 0);
}

TEST_F(Window, PansZoomsAndEditsPaintWhatAViewReadingEveryEntityAfreshPaints) {
    // The window keeps each entity's items from one view to the next; a
    // second window on the drawing takes the same steps and reads every
    // entity again before each picture (Regen): the pictures are alike.
    std::vector<platform::Entity*> made;
    // Twelve columns by ten rows. The bend runs from 0.2 to about 11.3 (0.2 times 1.4 to the
    // 12th), so arcs and circles range from specks to full curves. Text heights alternate between
    // 12 and 3: at the first view's 2 units a pixel or so, that is 6 pixels, painted as letters,
    // and 1.5, painted as a stroke.
    for (int n = 0; n < 120; ++n) {
        const double x = (n % 12) * 160, y = (n / 12) * 40.0, bend = 0.2 * std::pow(1.4, n % 13);
        made.push_back(doc.AddLine({x, y, 0}, {x + 40, y + 20, 0}));
        made.push_back(doc.AddLightWeightPolyline({{x + 50, y + 5}, {x + 130, y + 5, 0, 1}, {x + 130, y + 5 + 2 * bend}}));
        made.push_back(doc.AddText(std::to_string(n) + " #5 x 20'-3", {x + 45, y + 25, 0}, n % 2 ? 12 : 3));
        if (n % 5 == 0) made.push_back(doc.AddCircle({x + 90, y + 20, 0}, bend));
    }
    gui::DrawingViewQt fresh;
    // The pictures are compared pixel by pixel, so both windows must have the same size before
    // either is zoomed.
    fresh.resize(view.size());
    fresh.setdocument(&doc, "R1");
    fresh.platform::DrawingView::show();
    QApplication::processEvents();
    const Point3 about{700, 200, 0};
    const struct {
        const char* what;
        std::function<void(gui::DrawingViewQt&)> step;
        std::function<void()> edit;
    } steps[] = {
        {"the whole drawing", [](gui::DrawingViewQt& v) { v.ZoomWindow({-50, -50, 0}, {1950, 450, 0}); }, {}},
        {"zoomed in a step", [&](gui::DrawingViewQt& v) { v.zoomabout(about, 1.25); }, {}},
        {"and another", [&](gui::DrawingViewQt& v) { v.zoomabout(about, 1.25); }, {}},
        {"panned", [](gui::DrawingViewQt& v) { v.pan(20, 0); }, {}},
        {"panned across", [](gui::DrawingViewQt& v) { v.pan(-237, 115); }, {}},
        {"zoomed far in", [&](gui::DrawingViewQt& v) { v.zoomabout(about, 9); }, {}},
        {"an entity moved into the view", {}, [&] { made[40]->Move({0, 0, 0}, {about.x - 1500, about.y - 150, 0}); }},
        {"one deleted, one added", {}, [&] {
             // The deleted entity's pointer stays in the list, but no later step reads it.
             made[0]->Delete();
             doc.AddCircle(about, 3)->color = 3;
         }},
        {"zoomed out steps", [&](gui::DrawingViewQt& v) {
             // Five steps of 0.8 make about 0.33. After 1.25, 1.25 and 9 the view is still some
             // 4.6 times closer than at the start, so this picture mixes items kept from several
             // scales.
             for (int i = 0; i < 5; ++i) v.zoomabout(about, 0.8);
         }, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.edit) s.edit();
        if (s.step) {
            s.step(view);
            s.step(fresh);
        }
        // Exact equality is right here, since both windows have done the same arithmetic in the
        // same order. Were the scales to differ, comparing pixels would say nothing about the
        // items kept.
        ASSERT_EQ(fresh.unitsperpixel(), view.unitsperpixel());
        const QImage kept = view.grabdrawing();
        // Only the second window is regenerated. Doing the same to the first would throw away the
        // kept items that this test is about.
        fresh.Regen();
        const QImage afresh = fresh.grabdrawing();
        ASSERT_EQ(kept.size(), afresh.size());
        int differ = 0, lit = 0;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x) {
                differ += kept.pixel(x, y) != afresh.pixel(x, y);
                lit += afresh.pixel(x, y) != qRgb(0, 0, 0);
            }
        EXPECT_EQ(differ, 0);
        // Keeps two blank pictures from passing as alike.
        EXPECT_GT(lit, 100);
    }
}

TEST_F(Window, TextTooSmallToReadIsADimStrokeAndReadableTextItsLetters) {
    platform::Entity* text = doc.AddText("12 #5 x 20'-3", {0, 0, 0}, 1);
    Point3 lo, hi;
    text->GetBoundingBox(lo, hi);
    const int width = canvas(view)->width();
    // By the height of its capitals in pixels.
    const struct {
        // The cases stand close on both sides of the limit: 2.8 pixels still gives a stroke, 3.2
        // already gives letters.
        double pixels;
        bool letters;
    } cases[] = {{1.4, false}, {2.8, false}, {3.2, true}, {6, true}, {14, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        const double upp = 1 / c.pixels, cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
        // The window asked for has no height, so its width alone sets the scale. The text is 1
        // unit high, so 1 / 14 units a pixel makes its capitals 14 pixels high.
        view.ZoomWindow({cx - width * upp / 2, cy, 0}, {cx + width * upp / 2, cy, 0});
        ASSERT_NEAR(view.unitsperpixel(), upp, 1e-9);
        const QImage shot = view.grabdrawing();
        std::set<int> rows;
        std::set<QRgb> colours;
        int count = 0;
        Point3 a = view.topixel({lo.x, hi.y, 0}), b = view.topixel({hi.x, lo.y, 0});
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                if (pixel == qRgb(0, 0, 0)) continue;
                ++count;
                rows.insert(y);
                colours.insert(pixel);
                EXPECT_TRUE(x >= a.x - 1.5 && x <= b.x + 1.5 && y >= a.y - 1.5 && y <= b.y + 1.5)
                    << "lit outside the text's box at " << x << "," << y;
            }
        if (c.letters) {
            // Letters: more than one row, shaded at their edges.
            EXPECT_GE(rows.size(), 3u);
            EXPECT_GT(colours.size(), 2u);
        } else {
            // One row across the text's width, half as bright as its colour.
            EXPECT_EQ(rows.size(), 1u);
            // The full 255 of white, halved in whole numbers, is 127.
            EXPECT_EQ(colours, std::set<QRgb>{qRgb(127, 127, 127)});
            EXPECT_NEAR(count, b.x - a.x, 2);
        }
    }
}

TEST_F(Window, PicksTakeRealClicksKeysAndTypedPoints) {
    doc.AddLine({0, 0, 0}, {100, 0, 0});
    doc.SetVariable("OSMODE", 1);
    view.ZoomWindow({0, -350, 0}, {1000, 350, 0});
    // GetPoint does not return until the pick ends, so the click is queued first and is delivered
    // by the event loop that runs while the pick waits. Every pick below is fed this way. OSMODE 1
    // snaps to end points, so a click at (102, 2) gives exactly (100, 0).
    QTimer::singleShot(0, [&] { clickat(view, {102, 2, 0}); });
    Point3 p = view.GetPoint("First point");
    EXPECT_DOUBLE_EQ(p.x, 100);
    EXPECT_DOUBLE_EQ(p.y, 0);

    doc.SetVariable("ORTHOMODE", 1);
    Point3 base{0, 0, 0};
    // The first line is no point, so the pick must go on waiting and take the second. With
    // ORTHOMODE on and a base at (0, 0), a typed 1,1 must still come back as it is and not be
    // pulled onto an axis.
    QTimer::singleShot(0, [&] { typeline(view, QStringLiteral("x,1")); typeline(view, QStringLiteral("1,1")); });
    p = view.GetPoint("Next point", &base);
    EXPECT_DOUBLE_EQ(p.x, 1);
    EXPECT_DOUBLE_EQ(p.y, 1);

    QTimer::singleShot(0, [&] { key(&view, Qt::Key_Escape); });
    EXPECT_THROW(view.GetPoint("Point"), platform::Error);
    QTimer::singleShot(0, [&] { clickat(view, {50, 50, 0}, Qt::RightButton); });
    EXPECT_THROW(view.GetPoint("Point"), platform::Error);

    Point3 at;
    QTimer::singleShot(0, [&] { clickat(view, {50, 2, 0}); });
    platform::Entity* e = view.GetEntity(at, "Pick the Structure");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->EntityType(), doc.modelspace()[0]->EntityType());

    // Closing the window hides it and ends the pick.
    QTimer::singleShot(0, [&] { view.close(); });
    EXPECT_THROW(view.GetPoint("Point"), platform::Error);
    EXPECT_FALSE(view.isVisible());
    // Closing the window only hides it; the drawing stays set.
    EXPECT_EQ(view.document(), &doc);
}

TEST_F(Window, ADraggedBoxSelectsAndTheWheelZoomsAboutTheCursor) {
    platform::Entity* line = doc.AddLine({10, 10, 0}, {60, 10, 0});
    platform::Entity* circle = doc.AddCircle({20, 20, 0}, 5);
    view.ZoomWindow({-100, -100, 0}, {200, 200, 0});
    platform::SelectionSet& set = doc.AddSelectionSet("S");
    // The box runs from (0, 0) to (50, 50), left to right, and takes only what lies wholly inside.
    // The circle spans 15 to 25 both ways and is taken; the line runs on to x = 60 and is not.
    // Return then ends the selecting.
    QTimer::singleShot(0, [&] {
        QWidget* c = canvas(view);
        Point3 a = view.topixel({0, 0, 0}), b = view.topixel({50, 50, 0});
        mouse(c, QEvent::MouseButtonPress, {a.x, a.y}, Qt::LeftButton);
        mouse(c, QEvent::MouseMove, {b.x, b.y}, Qt::LeftButton);
        mouse(c, QEvent::MouseButtonRelease, {b.x, b.y}, Qt::LeftButton);
        key(&view, Qt::Key_Return);
    });
    view.SelectOnScreen(set);
    EXPECT_EQ(set.entities(), std::vector<platform::Entity*>{circle});
    (void)line;

    Point3 under{20, 20, 0};
    Point3 px = view.topixel(under);
    double before = view.unitsperpixel();
    // An angle of 120 is one notch of a wheel. The pixel under the cursor must show the same
    // drawing point after the zoom, which is checked by mapping it back.
    QWheelEvent wheel({px.x, px.y}, canvas(view)->mapToGlobal(QPointF(px.x, px.y)), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas(view), &wheel);
    EXPECT_LT(view.unitsperpixel(), before);
    Point3 still = view.fromtopixel(px.x, px.y);
    EXPECT_NEAR(still.x, 20, 1e-6);
    EXPECT_NEAR(still.y, 20, 1e-6);
}

}  // namespace

namespace {

// Each step runs once the pick before it waits for input.
void feed(std::shared_ptr<std::deque<std::function<void()>>> steps) {
    if (steps->empty()) return;
    QTimer::singleShot(0, [steps] {
        // The step is copied out before it is taken off the queue, since popping destroys the one
        // stored there.
        auto step = steps->front();
        steps->pop_front();
        // The next step is queued before this one runs, so that a step which itself waits in an
        // event loop still has its successor coming. An empty queue ends the chain.
        feed(steps);
        step();
    });
}

void feed(std::initializer_list<std::function<void()>> steps) {
    // The steps move to a shared queue because the timers fire after this call has returned; each
    // pending timer keeps the queue alive.
    feed(std::make_shared<std::deque<std::function<void()>>>(steps));
}

// Typed commands and points on the window's command line, as a user draws a
// slab outline with an opening; saved and read back by ezdxf.
TEST_F(Window, WhileSelectingThePickedAreDashedAndTheRestWhole) {
    platform::Entity* lines[] = {doc.AddLine({0, 10, 0}, {100, 10, 0}), doc.AddLine({0, 20, 0}, {100, 20, 0}),
                                 doc.AddLine({0, 30, 0}, {100, 30, 0})};
    view.ZoomWindow({-10, -10, 0}, {110, 50, 0});
    platform::SelectionSet& set = doc.AddSelectionSet("S");
    QImage shot;
    QTimer::singleShot(0, [&] {
        clickat(view, {50, 10, 0});
        clickat(view, {50, 30, 0});
        // The picture is taken in a later turn of the event loop, after the clicks but while the
        // selection still waits. Return comes only afterwards, as it ends the selection and with
        // it the dashes.
        QTimer::singleShot(0, [&] {
            shot = view.grabdrawing();
            key(&view, Qt::Key_Return);
        });
    });
    view.SelectOnScreen(set);
    EXPECT_EQ(set.entities(), (std::vector<platform::Entity*>{lines[0], lines[2]}));
    ASSERT_FALSE(shot.isNull());
    // The gaps along each line's row of pixels, on the row most lit.
    auto gaps = [&](double y) {
        const Point3 a = view.topixel({5, y, 0}), b = view.topixel({95, y, 0});
        int fewest = 1 << 30;
        for (int row = static_cast<int>(a.y) - 1; row <= static_cast<int>(a.y) + 1; ++row) {
            int dark = 0;
            for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x)
                if (shot.pixel(x, row) == qRgb(0, 0, 0)) ++dark;
            fewest = std::min(fewest, dark);
        }
        return fewest;
    };
    EXPECT_GT(gaps(10), 20);
    EXPECT_EQ(gaps(20), 0);
    EXPECT_GT(gaps(30), 20);
}

TEST_F(Window, DrawsAnOutlineWithAnOpeningByTypedPointsAndUndoes) {
    std::string file = testing::TempDir() + "drawingwindow_outline.dxf";
    doc.path = file;
    auto type = [&](const char* text) { return [this, text] { typeline(view, QString::fromUtf8(text)); }; };
    // The points must be queued before the command is typed: typing REC starts the command at
    // once, and it takes its points from the queue while typeline has not yet returned.
    feed({type("0,0"), type("480,240")});
    typeline(view, QStringLiteral("REC"));
    feed({type("200,100"), type("248,148")});
    typeline(view, QStringLiteral("REC"));
    ASSERT_EQ(doc.modelspace().size(), 2u);
    EXPECT_DOUBLE_EQ(doc.modelspace()[0]->Area(), 480.0 * 240);
    EXPECT_DOUBLE_EQ(doc.modelspace()[1]->Area(), 48.0 * 48);

    // A line by clicks, ended by a right click, then undone.
    view.ZoomWindow({-10, -10, 0}, {490, 250, 0});
    // The line command goes on asking for points, so the right click is needed to end it.
    feed({[this] { clickat(view, {10, 200, 0}); }, [this] { clickat(view, {100, 200, 0}); },
          [this] { clickat(view, {0, 0, 0}, Qt::RightButton); }});
    typeline(view, QStringLiteral("LINE"));
    ASSERT_EQ(doc.modelspace().size(), 3u);
    EXPECT_DOUBLE_EQ(doc.modelspace()[2]->p2.x, 100);
    typeline(view, QStringLiteral("U"));
    EXPECT_EQ(doc.modelspace().size(), 2u);

    doc.save();
    std::string out;
    // The file is read by an independent DXF reader, so the test needs Python 3 with ezdxf at this
    // path; without it the output stays empty and the comparison fails. Each entity gives its
    // type, closed flag and number of vertices.
    if (FILE* p = popen(("/usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('" + file +
                         "'); print(' '.join('%s:%d:%d' % (e.dxftype(), e.closed, len(e)) for e in d.modelspace()))\"")
                            .c_str(),
                        "r")) {
        char b[256];
        while (fgets(b, sizeof b, p)) out += b;
        pclose(p);
    }
    // Two closed outlines of four corners each, the closing side held by the flag and not by a
    // fifth vertex. The undone line must not be in the file.
    EXPECT_EQ(out, "LWPOLYLINE:1:4 LWPOLYLINE:1:4\n");
    std::remove(file.c_str());
}

}  // namespace

namespace {

TEST_F(Window, ThePlacementAskedIsAppliedOnceAndTheDrawingAreaFollows) {
    // Only the width is asked for, so the height stays at the 760 given in SetUp.
    view.placewindow(0, 0, 850);
    QApplication::processEvents();
    EXPECT_EQ(view.width(), 850);
    EXPECT_EQ(view.height(), 760);
    // Moved by the user, it stays where it was put when shown again.
    view.move(300, 200);
    QApplication::processEvents();
    // The position is read back instead of assuming (300, 200), as the platform may place the
    // window a little differently.
    const QPoint moved = view.pos();
    view.platform::DrawingView::raise();
    view.setcaption("again");
    QApplication::processEvents();
    EXPECT_EQ(view.pos(), moved);
    EXPECT_EQ(view.width(), 850);
}

}  // namespace

namespace {

TEST_F(Window, ADrawingClosedWhileAPickWaitsEndsThePick) {
    // As when the program is ended while the user picks.
    bool rescued = false;
    QTimer::singleShot(0, [&] { view.setdocument(nullptr, ""); });
    QTimer rescue;  // gone with the test when the pick ended by itself
    // Without this timer a pick that never ended would hang the whole run. Esc makes GetPoint
    // throw as well, so only the flag tells a rescued pick from one that ended by itself.
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        rescued = true;
        key(&view, Qt::Key_Escape);
    });
    rescue.start(2000);
    EXPECT_THROW(view.GetPoint("Point"), platform::Error);
    EXPECT_FALSE(rescued) << "the pick waited on with no drawing";
    view.setdocument(&doc, "R1");
}

TEST_F(Window, AnotherDrawingShowsNeitherTheLastPromptNorTheLastCursorPosition) {
    auto* prompt = view.findChild<QLabel*>(QStringLiteral("prompt"));
    auto* coordinates = view.findChild<QLabel*>(QStringLiteral("coordinates"));
    ASSERT_TRUE(prompt && coordinates);
    view.Prompt("Entity was just Picked - Thank You!");
    mouse(canvas(view), QEvent::MouseMove, {300, 200}, Qt::NoButton);
    EXPECT_EQ(prompt->text(), QStringLiteral("Entity was just Picked - Thank You!"));
    EXPECT_FALSE(coordinates->text().isEmpty());
    // Tried both for a drawing closed and for one opened, with the prompt set anew each time.
    for (platform::Document* next : {static_cast<platform::Document*>(nullptr), &doc}) {
        view.Prompt("Point was just Picked - Thank You!");
        view.setdocument(next, "R1");
        QApplication::processEvents();
        EXPECT_EQ(prompt->text(), QStringLiteral("Command:"));
        EXPECT_TRUE(coordinates->text().isEmpty()) << coordinates->text().toStdString();
        // The label falls back to its idle text while the prompt line itself is empty.
        EXPECT_EQ(view.promptline(), "");
    }
}

TEST_F(Window, AfterAPickTheKeysGoBackToTheScreenThatAsked) {
    doc.AddLine({0, 0, 0}, {100, 0, 0});
    view.ZoomWindow({0, -350, 0}, {1000, 350, 0});
    QWidget screen;
    screen.resize(300, 200);
    screen.show();
    screen.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &screen);
    // That the asking screen is disabled can only be seen while the pick waits, so it is checked
    // in the queued step, just before the click that ends the pick.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(screen.isEnabled());
        clickat(view, {50, 2, 0});
    });
    view.GetPoint("Point");
    QApplication::processEvents();
    EXPECT_TRUE(screen.isEnabled());
    EXPECT_EQ(QApplication::activeWindow(), &screen);
}

}  // namespace

namespace {

// The lit pixel of the shot farthest along (dx, dy): where a line painted
// alone ends on the screen, found without the view's own mapping.
QPoint farthestlit(const QImage& shot, int dx, int dy) {
    QPoint best(-1, -1);
    long bestscore = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == qRgb(0, 0, 0)) continue;
            // The pixel's position is measured along the direction, with y counting downwards: (2,
            // -1) finds the end at the upper right, (-2, 1) the one at the lower left.
            const long score = static_cast<long>(x) * dx + static_cast<long>(y) * dy;
            // The first lit pixel is taken whatever its score, because scores can be below zero:
            // (100, 50) along (-2, 1) gives -150. With nothing lit the result stays (-1, -1).
            if (best.x() < 0 || score > bestscore) {
                best = QPoint(x, y);
                bestscore = score;
            }
        }
    return best;
}

TEST_F(Window, AfterTheWindowIsResizedPicksLandOnWhatIsPainted) {
    platform::Entity* line = doc.AddLine({0, 0, 0}, {100, 50, 0});
    // Snapping is off, as it would pull a click that lands a little wrong onto the line's end and
    // hide the error.
    doc.SetVariable("OSMODE", 0);
    view.ZoomWindow({-100, -100, 0}, {200, 150, 0});
    const Point3 centre = view.centre();
    const double upp = view.unitsperpixel();
    struct Size {
        int width, height;
        bool maximised;
    };
    // The maximised case comes last because the check after the loop starts from a maximised
    // window. Its width and height are not used.
    for (Size size : {Size{600, 420, false}, Size{1300, 900, false}, Size{420, 330, false}, Size{0, 0, true}}) {
        SCOPED_TRACE(size.maximised ? std::string("maximised") : std::to_string(size.width) + "x" +
                                                                     std::to_string(size.height));
        const QSize before = canvas(view)->size();
        if (size.maximised) view.setWindowState(Qt::WindowMaximized);
        else view.resize(size.width, size.height);
        QApplication::processEvents();
        // Makes sure that the new size has reached the canvas; otherwise the checks below would
        // only repeat the last ones.
        ASSERT_NE(canvas(view)->size(), before);
        // The same drawing centre and scale in the new size.
        EXPECT_NEAR(view.centre().x, centre.x, 1e-9);
        EXPECT_NEAR(view.centre().y, centre.y, 1e-9);
        EXPECT_DOUBLE_EQ(view.unitsperpixel(), upp);

        // The line's ends as painted; clicks there give its ends.
        const QImage shot = view.grabdrawing();
        ASSERT_EQ(shot.size(), canvas(view)->size());
        // The line from (0, 0) to (100, 50) climbs to the right, which on the screen is the
        // direction (2, -1), so these are its lower left and upper right ends.
        const QPoint low = farthestlit(shot, -2, 1), high = farthestlit(shot, 2, -1);
        // Clicks on the pixel found in the picture and not through topixel as clickat does. An
        // error shared by the mapping and its inverse would cancel out there and go unseen.
        auto clickpixel = [&](QPoint px) {
            QWidget* c = canvas(view);
            mouse(c, QEvent::MouseButtonPress, QPointF(px), Qt::LeftButton);
            mouse(c, QEvent::MouseButtonRelease, QPointF(px), Qt::LeftButton);
        };
        for (auto [px, end] : {std::pair{low, Point3{0, 0, 0}}, std::pair{high, Point3{100, 50, 0}}}) {
            QTimer::singleShot(0, [&, px] { clickpixel(px); });
            const Point3 p = view.GetPoint("Point");
            // A painted end is known only to the nearest pixel, hence a tolerance of one and a
            // half pixels in drawing units.
            EXPECT_NEAR(p.x, end.x, 1.5 * upp);
            EXPECT_NEAR(p.y, end.y, 1.5 * upp);
        }
        // A pick on the painted middle takes the line.
        Point3 at;
        QTimer::singleShot(0, [&] { clickpixel((low + high) / 2); });
        EXPECT_EQ(view.GetEntity(at, "Entity"), line);
        // The pick left the window the size the user gave it.
        EXPECT_EQ(view.isMaximized(), size.maximised);
        if (!size.maximised) {
            EXPECT_EQ(view.size(), QSize(size.width, size.height));
        }
    }
    // Minimised by the user from maximised, a pick brings it back maximised.
    view.setWindowState(view.windowState() | Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_EQ(view.windowstate(), platform::DrawingView::WindowState::Minimized);
    QTimer::singleShot(0, [&] { key(&view, Qt::Key_Escape); });
    EXPECT_THROW(view.GetPoint("Point"), platform::Error);
    EXPECT_EQ(view.windowState(), Qt::WindowMaximized);
}

}  // namespace
