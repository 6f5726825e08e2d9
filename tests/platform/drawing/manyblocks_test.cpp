// Drawings of many blocks: 20,000 blocks each inserted once, and 5,000
// blocks each inserting the one before, open, zoom to their extents, paint
// and repaint zoomed in within a second of processor time each (lookups by
// name, the check that no block inserts itself and the display of a block
// used again all stay linear; quadratic they took minutes). A block that
// reaches itself through others is still refused, however deep. Blocks
// nested any number deep show, and what cannot be shown is said.
#include <gtest/gtest.h>

#include <time.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/files/error.h"
#include "support/scriptedview.h"
#include "support/temproot.h"

using namespace platform;

namespace {

double cputime() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string group(int code, const std::string& value) { return std::to_string(code) + "\n" + value + "\n"; }

// A drawing of count blocks B0, B1, ...: a box and a circle each; nested,
// each block from B1 on also inserts the one before it, and with a loop the
// first inserts the last. The model space inserts every block once.
std::string manyblocks(int count, bool nested, bool loop = false) {
    std::string s = group(0, "SECTION") + group(2, "BLOCKS");
    s.reserve(static_cast<std::size_t>(count) * 400);
    for (int i = 0; i < count; ++i) {
        const std::string name = "B" + std::to_string(i);
        s += group(0, "BLOCK") + group(2, name) + group(70, "0") + group(10, "0") + group(20, "0");
        s += group(0, "LWPOLYLINE") + group(8, "0") + group(90, "4") + group(70, "1");
        for (auto [x, y] : {std::pair{"0", "0"}, {"8", "0"}, {"8", "8"}, {"0", "8"}}) s += group(10, x) + group(20, y);
        s += group(0, "CIRCLE") + group(8, "0") + group(10, "4") + group(20, "4") + group(40, "3");
        if (nested && (i > 0 || loop)) {
            const std::string inner = "B" + std::to_string(i > 0 ? i - 1 : count - 1);
            s += group(0, "INSERT") + group(8, "0") + group(2, inner) + group(10, "1") + group(20, "1") +
                 group(41, "0.8") + group(42, "0.8");
        }
        s += group(0, "ENDBLK");
    }
    s += group(0, "ENDSEC") + group(0, "SECTION") + group(2, "ENTITIES");
    for (int i = 0; i < count; ++i)
        s += group(0, "INSERT") + group(8, "0") + group(2, "B" + std::to_string(i)) +
             group(10, std::to_string(i % 200 * 10)) + group(20, std::to_string(i / 200 * 10));
    return s + group(0, "ENDSEC") + group(0, "EOF");
}

struct Timing {
    double open = 0, paint = 0, zoom = 0;
    std::size_t items = 0, zoomeditems = 0;
    double upp = 0;  // at the extents
};

Timing openandpaint(const std::string& file) {
    Timing t;
    double start = cputime();
    auto doc = Document::open(file);
    t.open = cputime() - start;
    testsupport::ScriptedView view;
    start = cputime();
    view.setdocument(doc.get(), "MANY");
    view.ZoomExtents();
    t.items = view.currentdisplaylist().size();
    t.paint = cputime() - start;
    t.upp = view.unitsperpixel();
    start = cputime();
    const Box3 all = view.viewbox();
    const double cx = (all.min.x + all.max.x) / 2, cy = (all.min.y + all.max.y) / 2;
    view.ZoomWindow({cx - 100, cy - 100, 0}, {cx + 100, cy + 100, 0});
    t.zoomeditems = view.currentdisplaylist().size();
    t.zoom = cputime() - start;
    view.setdocument(nullptr, "");
    return t;
}

}  // namespace

TEST(ManyBlocks, TwentyThousandBlocksAndFiveThousandNestedOpenAndPaintWithinASecond) {
    testsupport::TempRoot root;
    // Nested, block B<i> holds i levels below it, each 0.8 the size of the
    // one above: every level a pixel or more across shows its box and
    // circle, and the first one smaller shows as a dot.
    const auto nesteditems = [](double upp) {
        std::size_t items = 0;
        for (int i = 0; i < 5000; ++i) {
            items += 2;
            double size = 8;
            for (int level = 1; level <= i; ++level) {
                size *= 0.8;
                if (size < upp) {
                    ++items;
                    break;
                }
                items += 2;
            }
        }
        return items;
    };
    struct Case {
        const char* what;
        int count;
        bool nested;
        std::function<std::size_t(double)> items;  // painted at extents, by units to the pixel
    } cases[] = {
        {"20,000 plain blocks", 20000, false, [](double) { return std::size_t{40000}; }},
        {"5,000 nested blocks", 5000, true, nesteditems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = root.host("many.dxf");
        std::ofstream(file, std::ios::binary) << manyblocks(c.count, c.nested);
        const Timing t = openandpaint(file);
        std::printf("%s: open %.3f s, zoom extents and paint %.3f s, zoom in and paint %.3f s\n", c.what, t.open,
                    t.paint, t.zoom);
        EXPECT_EQ(t.items, c.items(t.upp));
        EXPECT_GT(t.zoomeditems, 0u);
        EXPECT_LT(t.open, 1.0);
        EXPECT_LT(t.paint, 1.0);
        EXPECT_LT(t.zoom, 1.0);
    }
}

TEST(ManyBlocks, ABlockReachingItselfThroughFiveThousandOthersIsRefused) {
    try {
        readdxf(manyblocks(5000, true, true), "loop.dxf");
        FAIL() << "read";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(": block B0 inserts itself"), std::string::npos) << e.what();
    }
}

TEST(ManyBlocks, ABlockShownAgainIsPlacedAsWhenShownOnce) {
    // Its second and third inserts are placed from the block's items made
    // once; each must show as it shows alone.
    const auto build = [](Document& d, int only) {
        BlockRecord& inner = d.addblock("INNER");
        inner.base = {1, 1, 0};
        d.addtoblock(inner, std::make_unique<Entity>(*d.AddArc({2, 2, 0}, 1, 0.2, 2.5)));
        BlockRecord& b = d.addblock("B");
        b.base = {5, 0, 0};
        d.addtoblock(b, std::make_unique<Entity>(*d.AddLine({0, 0, 0}, {10, 0, 0})));
        d.addtoblock(b, std::make_unique<Entity>(*d.AddCircle({5, 5, 0}, 2)));
        d.addtoblock(b, std::make_unique<Entity>(*d.AddText("T", {1, 1, 0}, 1.5)));
        d.addtoblock(b, std::make_unique<Entity>(*d.InsertBlock({3, 3, 0}, "INNER", 2, 0.5)));
        for (Entity* e : d.modelspace()) e->Delete();
        const Point3 at[] = {{0, 0, 0}, {100, 50, 0}, {-30, 20, 0}};
        for (int i = 0; i < 3; ++i)
            if (only < 0 || only == i) d.InsertBlock(at[i], "B", Point3{1.0 + i, 1.0 + i * 0.5, 1}, i * 0.7);
    };
    Document all;
    build(all, -1);
    const std::vector<DisplayItem> together = displaylist(all, 0.05);
    ASSERT_EQ(together.size(), 3u * 4u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Document one;
        build(one, i);
        const std::vector<DisplayItem> alone = displaylist(one, 0.05);
        ASSERT_EQ(alone.size(), 4u);
        for (std::size_t k = 0; k < alone.size(); ++k) {
            const DisplayItem& a = alone[k];
            const DisplayItem& b = together[static_cast<std::size_t>(i) * 4 + k];
            EXPECT_EQ(b.kind, a.kind);
            EXPECT_EQ(b.text, a.text);
            EXPECT_NEAR(b.height, a.height, 1e-9);
            EXPECT_NEAR(b.rotation, a.rotation, 1e-9);
            EXPECT_NEAR(b.widthfactor, a.widthfactor, 1e-9);
            ASSERT_EQ(b.points.size(), a.points.size());
            for (std::size_t j = 0; j < a.points.size(); ++j) {
                EXPECT_NEAR(b.points[j].x, a.points[j].x, 1e-9);
                EXPECT_NEAR(b.points[j].y, a.points[j].y, 1e-9);
            }
            EXPECT_NEAR(b.box.min.x, a.box.min.x, 1e-9);
            EXPECT_NEAR(b.box.max.y, a.box.max.y, 1e-9);
        }
    }
}

namespace {

// A chain of `inserts` inserts ending in a line: the model space inserts
// L<n-1> at the origin, each L<k> inserts L<k-1> at (1,0), every insert
// turned by `turn` and scaled by `scale`; L0 holds a line (0,0)-(1,0).
void chain(Document& doc, int inserts, double turn, double scale) {
    BlockRecord& first = doc.addblock("L0");
    doc.addtoblock(first, std::make_unique<Entity>(*doc.AddLine({0, 0, 0}, {1, 0, 0})));
    for (int k = 1; k < inserts; ++k) {
        BlockRecord& b = doc.addblock("L" + std::to_string(k));
        doc.addtoblock(b, std::make_unique<Entity>(
                              *doc.InsertBlock({1, 0, 0}, "L" + std::to_string(k - 1), Point3{scale, scale, 1}, turn)));
    }
    for (Entity* e : doc.modelspace()) e->Delete();
    doc.InsertBlock({0, 0, 0}, "L" + std::to_string(inserts - 1), Point3{scale, scale, 1}, turn);
}

// Where the chain puts a point of its line, insert by insert outward.
Point3 chained(Point3 p, int inserts, double turn, double scale) {
    for (int k = 0; k < inserts; ++k) {
        const double x = scale * (p.x * std::cos(turn) - p.y * std::sin(turn));
        const double y = scale * (p.x * std::sin(turn) + p.y * std::cos(turn));
        p = {x + (k + 1 < inserts ? 1 : 0), y, 0};
    }
    return p;
}

}  // namespace

TEST(ManyBlocks, ALineAtTheEndOfAChainOfInsertsShowsWhereTheChainPutsIt) {
    struct Case {
        int inserts;
        double turn, scale;
    } cases[] = {{9, 0.3, 1.0}, {10, 0.0, 1.0}, {12, 0.3, 1.05}, {17, -0.2, 0.97}, {100, 0.05, 1.0},
                 {5000, 0.01, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserts);
        Document doc;
        chain(doc, c.inserts, c.turn, c.scale);
        const Point3 from = chained({0, 0, 0}, c.inserts, c.turn, c.scale);
        const Point3 to = chained({1, 0, 0}, c.inserts, c.turn, c.scale);
        std::vector<DisplayItem> list;
        EXPECT_TRUE(displaylist(doc, 0.001, nullptr, list));
        ASSERT_EQ(list.size(), 1u);
        ASSERT_EQ(list[0].points.size(), 2u);
        EXPECT_NEAR(list[0].points[0].x, from.x, 1e-6);
        EXPECT_NEAR(list[0].points[0].y, from.y, 1e-6);
        EXPECT_NEAR(list[0].points[1].x, to.x, 1e-6);
        EXPECT_NEAR(list[0].points[1].y, to.y, 1e-6);
        // Zoomed to its extents and zoomed close about the line, the
        // window frames it and paints it.
        testsupport::ScriptedView view;
        view.setdocument(&doc, "CHAIN");
        const Box3 all = view.viewbox();
        EXPECT_LE(all.min.x, std::min(from.x, to.x));
        EXPECT_GE(all.max.x, std::max(from.x, to.x));
        EXPECT_EQ(view.currentdisplaylist().size(), 1u);
        view.ZoomWindow({to.x - 0.1, to.y - 0.1, 0}, {to.x + 0.1, to.y + 0.1, 0});
        EXPECT_EQ(view.currentdisplaylist().size(), 1u);
        EXPECT_TRUE(view.shownwhole());
        view.setdocument(nullptr, "");
    }
}

TEST(ManyBlocks, BlocksThatCannotAllBeShownEndAndTheViewSaysSo) {
    // A block inserting itself (the reader refuses these, a program may
    // still make one), and forty blocks each inserting the next twice:
    // 2^40 lines, more than memory holds.
    const auto loop = [](Document& d) {
        BlockRecord& b = d.addblock("SELF");
        d.addtoblock(b, std::make_unique<Entity>(*d.AddLine({0, 0, 0}, {1, 0, 0})));
        d.addtoblock(b, std::make_unique<Entity>(*d.InsertBlock({2, 0, 0}, "SELF", 1, 0)));
        for (Entity* e : d.modelspace()) e->Delete();
        d.InsertBlock({0, 0, 0}, "SELF", 1, 0);
    };
    const auto doubling = [](Document& d) {
        BlockRecord& first = d.addblock("D0");
        d.addtoblock(first, std::make_unique<Entity>(*d.AddLine({0, 0, 0}, {1, 0, 0})));
        for (int k = 1; k < 40; ++k) {
            BlockRecord& b = d.addblock("D" + std::to_string(k));
            for (double y : {0.0, 3.0})
                d.addtoblock(b, std::make_unique<Entity>(*d.InsertBlock({0, y, 0}, "D" + std::to_string(k - 1), 1, 0)));
        }
        for (Entity* e : d.modelspace()) e->Delete();
        d.InsertBlock({0, 0, 0}, "D39", 1, 0);
    };
    const std::pair<const char*, std::function<void(Document&)>> cases[] = {{"inserting itself", loop},
                                                                            {"doubling forty times", doubling}};
    for (const auto& [what, build] : cases) {
        SCOPED_TRACE(what);
        Document doc;
        build(doc);
        const double start = cputime();
        std::vector<DisplayItem> list;
        EXPECT_FALSE(displaylist(doc, 0.001, nullptr, list));
        EXPECT_FALSE(list.empty());
        EXPECT_LE(list.size(), 500'001u);
        testsupport::ScriptedView view;
        view.setdocument(&doc, "CUT");
        EXPECT_FALSE(view.shownwhole());
        view.setdocument(nullptr, "");
        EXPECT_LT(cputime() - start, 10.0);
    }
}
