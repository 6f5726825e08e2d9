// The display list a view keeps from one view to the next (each entity's
// items made once, a grid over their boxes): after any pan, zoom or edit
// the drawing was told of, it is the list made afresh for that view, item
// for item, on a large drawing read by several threads as on a small one;
// and a pan zoomed in tests the boxes of the entities about the view, not
// every entity's.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/view/drawingview.h"
#include "platform/drawing/view/viewworkers.h"
#include "support/temproot.h"

using namespace platform;

namespace {

// A view whose pans and zooms keep what it read, as the drawing window's
// do: only a noted edit, a table or a refresh reads entities again.
class KeptView : public DrawingView {
protected:
    ViewInput nextinput() override { return {ViewInput::Kind::Esc, {}, {}, ""}; }
    void viewchanged() override {}
};

void expectsame(const std::vector<DisplayItem>& kept, const std::vector<DisplayItem>& fresh) {
    ASSERT_EQ(kept.size(), fresh.size());
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        const DisplayItem &a = fresh[k], &r = kept[k];
        ASSERT_EQ(r.entity, a.entity) << k;
        EXPECT_EQ(r.kind, a.kind) << k;
        EXPECT_EQ(r.rgb, a.rgb) << k;
        EXPECT_EQ(r.text, a.text) << k;
        EXPECT_EQ(r.fontfile, a.fontfile) << k;
        EXPECT_EQ(r.height, a.height) << k;
        EXPECT_EQ(r.widthfactor, a.widthfactor) << k;
        EXPECT_EQ(r.rotation, a.rotation) << k;
        EXPECT_EQ(r.at.x, a.at.x) << k;
        EXPECT_EQ(r.at.y, a.at.y) << k;
        ASSERT_EQ(r.points.size(), a.points.size()) << k;
        for (std::size_t j = 0; j < a.points.size(); ++j) {
            ASSERT_EQ(r.points[j].x, a.points[j].x) << k << " " << j;
            ASSERT_EQ(r.points[j].y, a.points[j].y) << k << " " << j;
        }
        EXPECT_EQ(r.box.min.x, a.box.min.x) << k;
        EXPECT_EQ(r.box.max.y, a.box.max.y) << k;
    }
}

// Callouts of a line, a polyline bent by an arc and a text, in rows, with
// arcs from a tenth of a unit to fifty across, circles, ellipses, points
// and a block inserted twice.
std::vector<Entity*> calloutgrid(Document& doc, int rows, int columns) {
    std::vector<Entity*> made;
    for (int n = 0; n < rows * columns; ++n) {
        const double x = (n % columns) * 160, y = (n / columns) * 40.0;
        const double bend = 0.05 * std::pow(1.3, n % 20);
        made.push_back(doc.AddLine({x, y, 0}, {x + 40, y + 20, 0}));
        made.push_back(doc.AddLightWeightPolyline(
            {{x + 50, y + 5}, {x + 130, y + 5, 0, 1}, {x + 130, y + 5 + 2 * bend}, {x + 110, y + 5 + 2 * bend}}));
        made.push_back(doc.AddText(std::to_string(n % 40 + 1) + " #5", {x + 45, y + 25, 0}, 12));
        if (n % 7 == 0) made.push_back(doc.AddCircle({x + 80, y + 30, 0}, bend));
        if (n % 11 == 0) made.push_back(doc.AddArc({x + 60, y + 30, 0}, bend * 3, 0.3, 2.9));
        if (n % 13 == 0) made.push_back(doc.AddEllipse({x + 90, y + 30, 0}, {bend * 4, bend, 0}, 0.4));
        if (n % 17 == 0) made.push_back(doc.AddPoint({x + 150, y + 35, 0}));
    }
    BlockRecord& b = doc.addblock("MARK");
    for (Entity* part : {doc.AddCircle({0, 0, 0}, 3), doc.AddText("M", {-1, -1, 0}, 2)}) {
        doc.addtoblock(b, std::make_unique<Entity>(*part));
        part->Delete();
    }
    made.push_back(doc.InsertBlock({500, 100, 0}, "MARK", 2, 0.5));
    made.push_back(doc.InsertBlock({900, 300, 0}, "MARK", 1, 0));
    return made;
}

void madeafreshaftereverystep(int rows, int columns) {
    Document doc;
    std::vector<Entity*> made = calloutgrid(doc, rows, columns);
    KeptView view;
    view.setviewport(800, 600);
    view.setdocument(&doc, "KEPT");
    const Point3 about{700, 300, 0};
    Entity* added = nullptr;
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"at extents", [] {}},
        {"a zoom step in", [&] { view.zoomabout(about, 1.25); }},
        {"another", [&] { view.zoomabout(about, 1.25); }},
        {"a zoom step out", [&] { view.zoomabout(about, 0.8); }},
        {"a pan", [&] { view.pan(20, 0); }},
        {"a pan back", [&] { view.pan(-20, 0); }},
        {"a zoom far in", [&] { view.zoomabout(about, 7.3); }},
        {"a pan off the drawing and back", [&] {
             view.pan(-5000, 3000);
             view.shownitems();
             view.pan(5000, -3000);
         }},
        {"zoomed in steps", [&] {
             for (int i = 0; i < 6; ++i) view.zoomabout(about, 1.25);
         }},
        {"an entity moved", [&] { made[5]->Move({0, 0, 0}, {3, 700, 0}); }},
        {"a circle's radius changed and told", [&] {
             made[3]->radius = 40;
             made[3]->Update();
         }},
        {"entities deleted", [&] {
             for (std::size_t i = 0; i < made.size(); i += 9) made[i]->Delete();
         }},
        {"entities added where deleted ones were", [&] {
             for (int i = 0; i < 200; ++i) doc.AddLine({i * 7.0, 100, 0}, {i * 7.0 + 5, 400, 0});
             added = doc.AddCircle({720, 310, 0}, 25);
         }},
        {"one added and deleted between repaints", [&] { doc.AddLine({0, 0, 0}, {900, 900, 0})->Delete(); }},
        {"one added far off the drawing", [&] { doc.AddLine({1e6, 1e6, 0}, {1e6 + 1, 1e6, 0}); }},
        {"zoom to extents", [&] { view.ZoomExtents(); }},
        {"a layer turned off", [&] {
             added->layer = "HIDDEN";
             added->Update();
             doc.addlayer("HIDDEN").on = false;
         }},
        {"the layer on again", [&] { doc.layer("HIDDEN")->on = true; }},
        {"a block's content changed", [&] {
             doc.addtoblock(*doc.block("MARK"), std::make_unique<Entity>(*made[1]));
         }},
        {"more edits than are kept one by one", [&] {
             for (int k = 0; k < 3; ++k)
                 for (Entity* e : doc.modelspace()) e->Move({0, 0, 0}, {0.5, 0, 0});
         }},
        {"a zoom step in after all that", [&] { view.zoomabout(about, 1.25); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const Box3 box = view.viewbox();
        std::vector<DisplayItem> fresh;
        const bool whole = displaylist(doc, view.unitsperpixel(), &box, fresh);
        expectsame(view.shownlist(), fresh);
        EXPECT_EQ(view.shownwhole(), whole);
        ASSERT_FALSE(fresh.empty());
    }
}

TEST(KeptList, IsTheListMadeAfreshAfterEveryPanZoomAndEdit) { madeafreshaftereverystep(20, 16); }

// Past some tens of thousands of entities a making reads their boxes and
// hands out their items in parts side by side, and past some thousands in
// view those whose curves a zoom changes are made side by side: in the
// same order, holding for the same zooms.
TEST(KeptList, ALargeDrawingReadInPartsIsTheListMadeAfresh) { madeafreshaftereverystep(110, 160); }

// Curves zoomed in and out again and again: their items made again in
// more segments and fewer, in their places or past the end, the places left
// behind swept out; the list stays the one made afresh.
TEST(KeptList, CurvesZoomedInAndOutAgainAndAgainStayTheListMadeAfresh) {
    Document doc;
    std::vector<Entity*> curves;
    for (int n = 0; n < 300; ++n) {
        const double x = (n % 20) * 100.0, y = (n / 20) * 100.0;
        curves.push_back(doc.AddCircle({x, y, 0}, 1 + n % 45));
        curves.push_back(doc.AddArc({x + 50, y, 0}, 0.5 + n % 17, 0.2, 4.0));
        doc.AddLine({x, y, 0}, {x + 30, y + 10, 0});
    }
    KeptView view;
    view.setviewport(800, 600);
    view.setdocument(&doc, "CURVES");
    view.ZoomExtents();
    const Point3 about{700, 500, 0};
    for (int step = 0; step < 48; ++step) {
        SCOPED_TRACE(step);
        // Half way, most curves deleted: their places are left behind.
        if (step == 36)
            for (std::size_t k = 0; k < curves.size(); k += 1 + k % 5 / 4) curves[k]->Delete();
        view.zoomabout(about, step % 24 < 12 ? 1.6 : 1 / 1.6);
        const Box3 box = view.viewbox();
        std::vector<DisplayItem> fresh;
        displaylist(doc, view.unitsperpixel(), &box, fresh);
        expectsame(view.shownlist(), fresh);
    }
}

TEST(KeptList, APanZoomedInTestsTheEntitiesAboutTheViewOnly) {
    // Every entity tested against the view at each pan (no grid) tests
    // all 3,000 here to show a few dozen.
    Document doc;
    for (int n = 0; n < 3000; ++n) {
        const double x = (n % 60) * 10.0, y = (n / 60) * 10.0;
        doc.AddLine({x, y, 0}, {x + 6, y + 3, 0});
    }
    KeptView view;
    view.setviewport(400, 300);
    view.setdocument(&doc, "GRID");
    view.ZoomWindow({200, 200, 0}, {240, 230, 0});
    view.shownitems();
    for (const auto& [dx, dy] : {std::pair{40.0, 0.0}, {0.0, 40.0}, {-80.0, 0.0}, {0.0, -80.0}}) {
        view.pan(dx, dy);
        EXPECT_FALSE(view.shownitems().empty());
        const DrawingView::Showncount c = view.showncount();
        EXPECT_EQ(c.entities, 3000u);
        EXPECT_GT(c.inview, 0u);
        EXPECT_LE(c.visited, 3 * c.inview + 32) << c.visited << " tested for " << c.inview << " shown";
    }
}

}  // namespace

namespace {

// Signed, so that a heap smaller than before reads as less, not as a wrap.
std::int64_t heapinuse() {
    // The threads every view of the process shares are started first:
    // what they hold is not a view's.
    ViewWorkers::shared();
    const struct mallinfo2 m = ::mallinfo2();
    return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
}

std::int64_t heapbytes() { return heapinuse(); }

}  // namespace

// A foreign drawing of nothing but short lines, each written as tersely as
// the reader takes it (some 35 bytes), read from its file and shown at
// extents: what the view keeps of it (its items, their boxes, the grid over
// them) takes at most shownperbyte times the file's size.
TEST(KeptList, ShowingADrawingOfShortLinesTakesASmallMultipleOfItsFile) {
    testsupport::TempRoot root;
    const std::string file = root.host("C/LINES.DXF");
    constexpr int lines = 250000;
    std::size_t bytes = 0;
    {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < lines; ++i)
            s += "0\nLINE\n8\n0\n10\n" + std::to_string(i % 997) + "\n20\n" + std::to_string(i % 991) +
                 "\n11\n" + std::to_string(i % 997 + 1) + "\n21\n" + std::to_string(i % 991) + "\n";
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(file, std::ios::binary) << s;
        bytes = s.size();
    }
    const std::int64_t before = heapinuse();
    std::unique_ptr<Document> doc = Document::open(file);
    const std::int64_t read = heapinuse();
    {
        KeptView view;
        view.setviewport(1000, 700);
        view.setdocument(doc.get(), "LINES.DXF");
        view.ZoomExtents();
        ASSERT_EQ(view.shownrefs().size(), static_cast<std::size_t>(lines));
        const std::int64_t shown = heapinuse();
        const double readratio = static_cast<double>(read - before) / static_cast<double>(bytes);
        const double shownratio = static_cast<double>(shown - read) / static_cast<double>(bytes);
        std::printf("%d lines, %.1f MB of file: read %.1f times its size, shown %.1f times more (%.0f bytes a line)\n",
                    lines, static_cast<double>(bytes) / 1048576, readratio, shownratio,
                    static_cast<double>(shown - read) / lines);
        EXPECT_LE(shownratio, static_cast<double>(shownperbyte));
    }
}

// A drawing of concentric circles, some 30 bytes each in its file, zoomed
// in about their centre until each is drawn in up to 720 segments, then
// panned: drawn finely the circles in view would take hundreds of times
// the file. The memory shown stays within shownperbyte times the file and
// the base (lowered here, so that a small file shows it), every circle is
// still drawn, and the window is told once.
TEST(KeptList, ShowingADrawingOfCurvesStaysWithinItsBudget) {
    testsupport::TempRoot root;
    const std::string file = root.host("C/RINGS.DXF");
    constexpr int circles = 3000;
    std::size_t bytes = 0;
    {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        for (int i = 1; i <= circles; ++i) s += "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n" + std::to_string(i) + "\n";
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(file, std::ios::binary) << s;
        bytes = s.size();
    }
    std::unique_ptr<Document> doc = Document::open(file);
    const DrawingLimits limits = drawinglimits();
    DrawingLimits low = limits;
    low.base = std::int64_t{1} << 20;
    setdrawinglimits(low);
    const double bound = static_cast<double>(shownperbyte) * static_cast<double>(bytes) + static_cast<double>(low.base);
    // The zooms and pans, each shown; what the view said, and the most the
    // heap held above read after any of them (signed: the heap may hold
    // less than at the start, the threads' caches emptied).
    const auto visit = [&](std::uint64_t& notes, std::string& note) {
        const std::int64_t read = heapbytes();
        std::int64_t most = 0;
        KeptView view;
        view.setviewport(1000, 700);
        view.setdocument(doc.get(), "RINGS.DXF");
        view.ZoomExtents();
        for (int step = 0; step < 7; ++step) {
            if (step < 4) view.zoomabout({0, 0, 0}, 6);
            else view.pan(300, 200);
            const std::size_t shown = view.shownrefs().size();
            EXPECT_EQ(shown, view.showncount().inview) << step;
            EXPECT_GT(shown, 0u) << step;
            most = std::max(most, heapbytes() - read);
        }
        notes = view.shownnotes();
        note = view.shownnote();
        return most;
    };
    // Once before it is measured: the threads' heaps and their caches of
    // freed pieces, filled as the threads happen to take the work, are
    // then there before it starts, not counted as the view's.
    std::uint64_t notes = 0;
    std::string note;
    visit(notes, note);
    const std::int64_t most = visit(notes, note);
    setdrawinglimits(limits);
    EXPECT_EQ(notes, 1u);
    EXPECT_EQ(note, "The drawing is shown coarser at this zoom: drawn finely it would take more than " +
                        megabytes(static_cast<std::int64_t>(bound)) + ".");
    std::printf("%d circles, %.0f KB of file: shown at most %.1f times more\n", circles,
                static_cast<double>(bytes) / 1024, static_cast<double>(most) / static_cast<double>(bytes));
    EXPECT_LE(static_cast<double>(most), bound);
}

// Circles apart, each taking some 60 segments zoomed to, visited one by
// one: the items of those left behind are let go, so the memory shown
// stays within the bound while every view is drawn finely, without a note.
TEST(KeptList, CurvesLeftBehindArePutDownNotKept) {
    testsupport::TempRoot root;
    const std::string file = root.host("C/SPOTS.DXF");
    constexpr int columns = 60, circles = 3000;
    std::size_t bytes = 0;
    {
        std::string s = "0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < circles; ++i)
            s += "0\nCIRCLE\n8\n0\n10\n" + std::to_string(i % columns * 10) + "\n20\n" +
                 std::to_string(i / columns * 10) + "\n40\n4\n";
        s += "0\nENDSEC\n0\nEOF\n";
        std::ofstream(file, std::ios::binary) << s;
        bytes = s.size();
    }
    std::unique_ptr<Document> doc = Document::open(file);
    const DrawingLimits limits = drawinglimits();
    DrawingLimits low = limits;
    low.base = std::int64_t{1} << 20;
    setdrawinglimits(low);
    const double bound = static_cast<double>(shownperbyte) * static_cast<double>(bytes) + static_cast<double>(low.base);
    const std::int64_t read = heapinuse();
    std::int64_t most = 0;
    std::size_t points = 0;
    {
        KeptView view;
        view.setviewport(1000, 700);
        view.setdocument(doc.get(), "SPOTS.DXF");
        for (int i = 0; i < circles; ++i) {
            const double x = i % columns * 10, y = i / columns * 10;
            view.ZoomWindow({x - 5, y - 3.5, 0}, {x + 5, y + 3.5, 0});
            const Shownitems& shown = view.shownrefs();
            ASSERT_EQ(shown.size(), 1u) << i;
            points += shown[0].item->count;
            most = std::max(most, heapinuse() - read);
        }
        EXPECT_EQ(view.shownnotes(), 0u);
    }
    setdrawinglimits(limits);
    std::printf("%d circles in %zu points, %.0f KB of file: shown at most %.1f times more\n", circles, points,
                static_cast<double>(bytes) / 1024, static_cast<double>(most) / static_cast<double>(bytes));
    EXPECT_GT(points, static_cast<std::size_t>(circles) * 50);
    EXPECT_LE(static_cast<double>(most), bound);
}

// A drawing made here, of no file, is shown within the memory its entities
// hold as a file's size would have it: tens of thousands of lines zoomed
// in and out keep their items, drawn finely, without a note, though they
// take more than the base (lowered here) alone.
TEST(KeptList, ADrawingOfNoFileIsShownWithinWhatItsEntitiesHold) {
    Document doc;
    for (int n = 0; n < 20000; ++n) {
        const double x = (n % 200) * 10.0, y = (n / 200) * 10.0;
        doc.AddLine({x, y, 0}, {x + 6, y + 3, 0});
    }
    const DrawingLimits limits = drawinglimits();
    DrawingLimits low = limits;
    low.base = std::int64_t{1} << 20;
    setdrawinglimits(low);
    {
        KeptView view;
        view.setviewport(1000, 700);
        view.setdocument(&doc, "MADE");
        view.ZoomExtents();
        for (int step = 0; step < 6; ++step) {
            view.zoomabout({1000, 500, 0}, step < 3 ? 1.25 : 0.8);
            const std::size_t shown = view.shownrefs().size();
            EXPECT_EQ(shown, view.showncount().inview) << step;
        }
        EXPECT_EQ(view.shownnotes(), 0u) << view.shownnote();
    }
    setdrawinglimits(limits);
}

// A plan another CAD program saved, of hatches, dimensions with their
// blocks, multileaders and multi-line text (the benchmark's, written by
// ezdxf): shown at its extents, each entity's items are made once, but for
// those the zoom to the extents changes (a dimension's arrowheads become
// dots a pixel across), and the view's arrays grow a few times for them
// all, not as each entity comes. The list is the one made afresh, and the
// extents those of every item made at the zoom shown.
TEST(KeptList, AForeignPlanAtItsExtentsMakesItsItemsOnceGrowingItsArraysAFewTimes) {
    testsupport::TempRoot root;
    const std::string file = root.host("C/PLAN.DXF");
    const std::string script = std::string(ZORVA_SOURCE_DIR) + "/bench/drawing/foreignplan.py";
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + file + "' 200").c_str()), 0);
    std::unique_ptr<Document> doc = Document::open(file);
    ASSERT_EQ(doc->entitycount(), 2600u);
    KeptView view;
    view.setviewport(1000, 760);
    view.setdocument(doc.get(), "PLAN");
    const std::vector<DisplayItem>& shown = view.shownlist();
    // The extents as every item made at the zoom shown gives them (a dot
    // a pixel across is as wide as that zoom makes it).
    std::vector<DisplayItem> all;
    displaylist(*doc, view.unitsperpixel(), nullptr, all);
    Box3 extents{{1e300, 1e300, 0}, {-1e300, -1e300, 0}};
    for (const DisplayItem& item : all) {
        extents.min.x = std::min(extents.min.x, item.box.min.x);
        extents.min.y = std::min(extents.min.y, item.box.min.y);
        extents.max.x = std::max(extents.max.x, item.box.max.x);
        extents.max.y = std::max(extents.max.y, item.box.max.y);
    }
    const double mx = (extents.max.x - extents.min.x) * 0.025, my = (extents.max.y - extents.min.y) * 0.025;
    const double upp = view.unitsperpixel();
    EXPECT_NEAR(view.centre().x, (extents.min.x + extents.max.x) / 2, upp);
    EXPECT_NEAR(view.centre().y, (extents.min.y + extents.max.y) / 2, upp);
    EXPECT_NEAR(upp, std::max((extents.max.x - extents.min.x + 2 * mx) / 1000, (extents.max.y - extents.min.y + 2 * my) / 760),
                upp * 1e-3);
    const Box3 box = view.viewbox();
    std::vector<DisplayItem> fresh;
    displaylist(*doc, view.unitsperpixel(), &box, fresh);
    expectsame(shown, fresh);
    const DrawingView::Shownwork work = view.shownwork();
    std::printf("%zu items shown, %llu made, the arrays grew %llu times\n", shown.size(),
                static_cast<unsigned long long>(work.items), static_cast<unsigned long long>(work.reallocations));
    EXPECT_LE(static_cast<double>(work.items), 1.5 * static_cast<double>(shown.size()));
    EXPECT_LE(work.reallocations, 16u);
}

// A drawing of large circles opened in a view last at a unit a pixel: cut
// for that zoom, its curves would pass the view's memory (lowered here)
// many times over. Its extents are made at the zoom its entities' boxes
// promise, once, kept within the memory and shown at the extents without
// one circle made again.
TEST(KeptList, ExtentsOfLargeCurvesAreMadeOnceAtTheirOwnZoom) {
    Document doc;
    for (int n = 0; n < 2000; ++n) doc.AddCircle({(n % 50) * 25000.0, (n / 50) * 25000.0, 0}, 10000);
    const DrawingLimits limits = drawinglimits();
    DrawingLimits low = limits;
    low.base = std::int64_t{1} << 20;
    setdrawinglimits(low);
    {
        KeptView view;
        view.setviewport(1000, 700);
        ASSERT_EQ(view.unitsperpixel(), 1);
        view.setdocument(&doc, "CIRCLES");
        const std::uint64_t extents = view.shownwork().items;
        const std::vector<DisplayItem>& shown = view.shownlist();
        ASSERT_EQ(shown.size(), 2000u);
        EXPECT_EQ(extents, 2000u);
        EXPECT_EQ(view.shownwork().items, extents);
        EXPECT_EQ(view.shownnotes(), 0u) << view.shownnote();
        const Box3 box = view.viewbox();
        std::vector<DisplayItem> fresh;
        displaylist(doc, view.unitsperpixel(), &box, fresh);
        expectsame(shown, fresh);
    }
    setdrawinglimits(limits);
}

// Dimensions whose blocks insert a block A of a block N less than a pixel
// across, or a block B of N and a line, many enough to be made in parts
// side by side: the first two show A, which is built with N first shown
// within it (a dot a pixel long); each part after shows B, then A, which
// it builds with N shown before (placed as built). Taken as the part made
// them, those dimensions would show A otherwise than the list made afresh;
// and placing A's dot, each holds for its zoom alone.
TEST(KeptList, BlocksShowingBlocksBuiltInPartsAreTheListMadeAfresh) {
    testsupport::TempRoot root;
    const std::string script = root.host("nested.py"), file = root.host("C/NESTED.DXF");
    std::ofstream(script) << R"(import sys, ezdxf
doc = ezdxf.new('R2010')
msp = doc.modelspace()
doc.blocks.new('N').add_solid([(0, 0), (0.01, 0), (0, 0.01)])
doc.blocks.new('A').add_blockref('N', (0, 0))
b = doc.blocks.new('B')
b.add_blockref('N', (0, 0))
b.add_line((0, 0), (50, 0))
for k in range(300):
    x, y = (k % 20) * 100.0, (k // 20) * 100.0
    d = msp.add_linear_dim(base=(x, y + 5), p1=(x, y), p2=(x + 10, y))
    d.render()
    block = doc.blocks[d.dimension.dxf.geometry]
    for e in list(block):
        block.delete_entity(e)
    block.add_blockref('A' if k < 2 or k % 2 else 'B', (x, y))
    for j in range(7):
        msp.add_line((x + 20 + j * 5, y), (x + 22 + j * 5, y + 40))
doc.saveas(sys.argv[1])
)";
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + file + "'").c_str()), 0);
    std::unique_ptr<Document> doc = Document::open(file);
    ASSERT_EQ(doc->entitycount(), 2400u);
    KeptView view;
    view.setviewport(1000, 760);
    view.setdocument(doc.get(), "NESTED");
    for (const double zoom : {1.0, 0.5}) {
        SCOPED_TRACE(zoom);
        view.zoomabout(view.centre(), zoom);
        const Box3 box = view.viewbox();
        std::vector<DisplayItem> fresh;
        displaylist(*doc, view.unitsperpixel(), &box, fresh);
        expectsame(view.shownlist(), fresh);
    }
}
