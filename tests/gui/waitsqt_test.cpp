// Waits in the running program rest the processor: a two-second wait uses
// a small part of one core, ends on time, and the timers that fall due
// meanwhile still fire in their order. A wait with the drawing window open
// reads again only the entities changed.
#include <gtest/gtest.h>
#include <time.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <string>
#include <vector>

#include "app/startup/waits.h"
#include "app/state/state.h"
#include "gui/drawingviewqt.h"
#include "platform/drawing/view/drawingview.h"
#include "gui/qtuserinterface.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/ui.h"

namespace {

using platform::Point3;

double cpuseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

class Ticking : public platform::Form {
public:
    Ticking() : platform::Form("frmTicking") {
        tmrFast.onTimer = [this] { fired.push_back("fast"); };
        tmrSlow.onTimer = [this] {
            fired.push_back("slow");
            tmrSlow.setEnabled(false);
        };
    }
    platform::Timer tmrFast{*this, "tmrFast"};
    platform::Timer tmrSlow{*this, "tmrSlow"};
    std::vector<std::string> fired;
};

class QtWaits : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
    }
    void TearDown() override {
        platform::setui(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gui::QtUserInterface ui;
};

TEST_F(QtWaits, ATwoSecondWaitRestsTheProcessor) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = cpuseconds();
    app::waitseconds(2);
    const double used = cpuseconds() - cpu;
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 2.0 - 1.0 / 256);
    // Under 5% of one core.
    EXPECT_LT(used, 0.05 * waited) << used << " s of processor time in " << waited << " s";
}

// The drawing window on doc, shown and made the program's.
void showdrawing(gui::DrawingViewQt& view, platform::Document& doc) {
    view.resize(1000, 760);
    view.setdocument(&doc, "R1");
    view.platform::DrawingView::show();
    platform::setdrawingview(&view);
}

// A pause with the drawing window open (a blink, a zoom) shows the drawing
// as it stands once, not over and over for the whole pause.
TEST_F(QtWaits, AWaitWithTheDrawingWindowOpenRestsTheProcessor) {
    platform::Document doc;
    gui::DrawingViewQt view;
    showdrawing(view, doc);
    // The window's first paint lays out its buffers, which on a loaded
    // machine can take tens of milliseconds: it is not the pause's cost.
    app::waitseconds(0.2f);
    const double cpu = cpuseconds();
    const auto start = std::chrono::steady_clock::now();
    app::waitseconds(1);
    const double used = cpuseconds() - cpu;
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    platform::setdrawingview(nullptr);
    // A pause that kept repainting used a whole core.
    EXPECT_LT(used, 0.10 * waited) << used << " s of processor time in " << waited << " s";
}

// The pauses of a release's opening (the drawing window placed, the
// bar list's files copied) show the drawing as it stands without reading
// its entities again, which for a large drawing took as long as its first
// picture at each pause; an entity the program changes meanwhile shows at
// the next pause, read again alone.
TEST_F(QtWaits, APauseReadsAgainOnlyTheEntitiesChanged) {
    platform::Document doc;
    for (int n = 0; n < 400; ++n) doc.AddLine({n * 10.0, 0, 0}, {n * 10.0 + 5, 50, 0});
    platform::Entity* circle = doc.AddCircle({2000, 100, 0}, 40);
    gui::DrawingViewQt view;
    showdrawing(view, doc);
    app::waitseconds(0.05f);
    const auto lit = [&](Point3 at) {
        const QImage shot = view.grabdrawing();
        const Point3 p = view.topixel(at);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (shot.pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy) != qRgb(0, 0, 0)) return true;
        return false;
    };
    const Point3 top{2000, 140, 0};
    ASSERT_TRUE(lit(top));
    const std::uint64_t made = view.shownwork().items;
    view.placewindow(0, 0, 750, 300);
    for (int i = 0; i < 3; ++i) app::waitseconds(0.02f);
    EXPECT_EQ(view.shownwork().items, made);
    circle->Visible = false;
    circle->Update();  // as every change the program makes tells the drawing
    app::waitseconds(0.02f);
    EXPECT_FALSE(lit(top));
    EXPECT_LE(view.shownwork().items, made + 1);
    platform::setdrawingview(nullptr);
}

TEST_F(QtWaits, TimersDueDuringAWaitFireInTheirOrder) {
    Ticking form;
    form.Load();
    form.tmrSlow.setInterval(250);
    form.tmrFast.setInterval(100);
    app::waitseconds(0.45f);
    form.tmrFast.setEnabled(false);
    const std::vector<std::string> expected = {"fast", "fast", "slow", "fast", "fast"};
    EXPECT_EQ(form.fired, expected);
    form.Unload();
}

}  // namespace
