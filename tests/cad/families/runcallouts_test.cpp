// Bar runs with their labels and, for range-type lines, the extent line
// across the group with the run's labels stacked beside it.
#include <gtest/gtest.h>

#include <map>

#include "cad/families/familytest.h"
#include "cad/entities/cadtexts.h"
#include "cad/families/runcallouts.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

class RunCallouts : public testsupport::FamilyTest {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        barlist.assign(3, Barline{});
        line("LINE");
    }
    void line(const char* code) {
        barlist[1] = testsupport::BarlineBuilder().code(code);
        barlist[1].callno = 7;
    }
    // A vertical #8 run at x = 10 from y = 0, 20 long pieces lapped by 2.
    void run(double fullpieces, double lastpiece, double farcoord = 50, bool nodraw = false) {
        const double length = fullpieces * 18 + lastpiece;
        cad::drawruncalloutplain(barlist, 1, 0, 7, 4, 10, 0, 10, 100, length, 20, 2, fullpieces, lastpiece, 8, 1,
                                 false, runlines, nodraw, 0, 0, 0, 12, 0, 0, 0, 0, false, 0, farcoord, false, false);
    }
    std::vector<Barline> barlist, runlines{1};
};

TEST_F(RunCallouts, PiecesAndTheirLabels) {
    // Two full pieces and a remainder: from 0, 18 and 36, the second aside.
    run(2, 12);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{10, 0}, {10, 20}}, {{11.5, 18}, {11.5, 38}}, {{10, 36}, {10, 48}}}));
    EXPECT_EQ(texts().size(), 3u);
    // No remainder: neither a third piece nor its label.
    clear();
    run(2, 0);
    EXPECT_EQ(pieces().size(), 2u);
    EXPECT_EQ(texts().size(), 2u);
    // A negative end splice is the lap.
    clear();
    cad::drawruncalloutplain(barlist, 1, 0, 7, 4, 10, 0, 10, 100, 60, 20, 2, 2, 12, 8, 1, false, runlines, false, 0,
                             0, 0, 12, 0, 0, -5, 0, false, 0, 50, false, false);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{10, 0}, {10, 20}}, {{11.5, 15}, {11.5, 35}}, {{10, 30}, {10, 42}}}));
    // Hooked ends are 2.1 diameters short; a start piece (with its extra)
    // comes first and the stock pieces lap onto it.
    clear();
    cad::drawruncalloutplain(barlist, 1, 0, 7, 4, 10, 0, 10, 100, 30, 20, 2, 1, 12, 8, 1, false, runlines, false, 0,
                             6, 6, 12, 0, 0, 0, 0, false, 0, 50, false, false);
    // The hook legs follow: the end one, then the start one.
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{10, 2.1}, {10, 20}},
                                              {{11.5, 18}, {11.5, 27.9}},
                                              {{11.5, 27.9}, {5, 27.9}},
                                              {{10, 2.6}, {4, 2.6}}}));
    clear();
    cad::drawruncalloutplain(barlist, 1, 0, 7, 4, 10, 0, 10, 100, 30, 20, 2, 1, 12, 8, 1, false, runlines, false, 8,
                             0, 0, 12, 1, 0, 0, 0, false, 0, 50, false, false);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{10, 0}, {10, 9}}, {{11.5, 6}, {11.5, 26}}, {{10, 24}, {10, 36}}}));
    // With nodraw nothing at all; a bar list index outside the list still
    // draws its pieces.
    clear();
    run(2, 12, 50, true);
    EXPECT_TRUE(doc->modelspace().empty());
    cad::drawruncalloutplain(barlist, 9, 0, 7, 4, 10, 0, 10, 100, 30, 20, 2, 1, 12, 8, 1, false, runlines, false, 0,
                             0, 0, 12, 0, 0, 0, 0, false, 0, 50, false, false);
    EXPECT_EQ(pieces().size(), 2u);
}

TEST_F(RunCallouts, TheExtentOfALineRun) {
    // Five bars with counts in labels (line 84): the run moves to a quarter
    // of the group and keeps its extent line though the label took the
    // count.
    testsupport::cadpref(84, "Y");
    cad::takeoffstate().calloutbarcount = 5;
    run(0, 30);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{20, 0}, {20, 30}}}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"5-#8x 2-06"}));
    EXPECT_EQ(of(platform::EntityKind::Leader).size(), 2u);
    EXPECT_EQ(of(platform::EntityKind::Circle).size(), 1u);
    // One bar: no extent, no move.
    clear();
    cad::takeoffstate().calloutbarcount = 1;
    run(0, 30);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{10, 0}, {10, 30}}}));
    EXPECT_TRUE(of(platform::EntityKind::Circle).empty());
    // Extent lines off (line 117 "N").
    clear();
    testsupport::cadpref(117, "N");
    cad::takeoffstate().calloutbarcount = 5;
    run(0, 30);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{10, 0}, {10, 30}}}));
}

TEST_F(RunCallouts, ARangeRunOfOneBarStays) {
    line("RANG");
    cad::takeoffstate().calloutbarcount = 1;
    run(0, 30);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{10, 0}, {10, 30}}}));
    EXPECT_TRUE(of(platform::EntityKind::Leader).empty());
    EXPECT_TRUE(of(platform::EntityKind::Line).empty());
}

TEST_F(RunCallouts, ARangeRunKeepsItsCountAndDrawsTheWholeExtent) {
    line("RANG");
    testsupport::cadpref(84, "Y");
    cad::takeoffstate().calloutbarcount = 5;
    run(1, 12);
    EXPECT_EQ(cad::takeoffstate().calloutbarcount, 5);
    // At the middle of the group, x = 30; the middle of the first piece,
    // y = 10.
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{30, 0}, {30, 20}}, {{31.5, 18}, {31.5, 30}}}));
    auto leaders = of(platform::EntityKind::Leader);
    ASSERT_EQ(leaders.size(), 2u);
    EXPECT_DOUBLE_EQ(leaders[0]->vertices[0].x, 50);
    EXPECT_DOUBLE_EQ(leaders[0]->vertices[1].x, 30);
    EXPECT_DOUBLE_EQ(leaders[1]->vertices[0].x, 10);
    EXPECT_DOUBLE_EQ(leaders[0]->vertices[0].y, 10);
    auto circles = of(platform::EntityKind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(circles[0]->radius, 4);
    EXPECT_DOUBLE_EQ(circles[0]->p1.x, 30);
    EXPECT_DOUBLE_EQ(circles[0]->p1.y, 10);
    auto ticks = of(platform::EntityKind::Line);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_DOUBLE_EQ(ticks[0]->p1.x, 10);
    EXPECT_DOUBLE_EQ(ticks[0]->p1.y, 8);
    EXPECT_DOUBLE_EQ(ticks[0]->p2.y, 12);
    EXPECT_DOUBLE_EQ(ticks[1]->p1.x, 50);
    for (platform::Entity* e : of(platform::EntityKind::Line)) EXPECT_EQ(e->layer, "CALLOUT");
    // Both labels joined the run label list, counted.
    ASSERT_EQ(cad::takeoffstate().runlabelcount, 2);
    EXPECT_EQ(cad::takeoffstate().runlabels[0].text, "5-#8x 1-08");
}

TEST_F(RunCallouts, StackedLabels) {
    line("RANG");
    cad::takeoffstate().calloutbarcount = 5;
    // "A" with a single label stacks nothing: the label stands beside its
    // piece.
    testsupport::cadpref(119, "A");
    run(0, 30);
    EXPECT_EQ(cad::takeoffstate().runlabelcount, 1);
    const auto single = texts().size();
    clear();
    // "Y": label k at (Xc - 1.5 h - W, Ym - 1.25 k H), turned 90 degrees
    // about (Xc, Ym), and none beside the pieces.
    testsupport::cadpref(119, "Y");
    run(1, 12);
    auto labels = of(platform::EntityKind::Text);
    ASSERT_EQ(labels.size(), 2u);
    double w = 0, h = 0;
    for (platform::Entity* e : labels) {
        double tw = 0, th = 0;
        cad::textextents(e->text, 3, tw, th);
        w = std::max(w, tw), h = std::max(h, th);
    }
    EXPECT_GT(w, 0);
    for (int k = 1; k <= 2; ++k) {
        // Turned 90 about (30, 10): (x, y) goes to (30 - (y - 10), 10 + (x - 30)).
        const double x = 30 - 1.5 * 3 - w, y = 10 - k * 1.25 * h;
        EXPECT_NEAR(labels[k - 1]->p1.x, 30 - (y - 10), 1e-4);
        EXPECT_NEAR(labels[k - 1]->p1.y, 10 + (x - 30), 1e-4);
        EXPECT_NEAR(labels[k - 1]->rotation, 3.14159265358979 / 2, 1e-5);
    }
    EXPECT_EQ(single, 1u);
}

TEST_F(RunCallouts, MetricLabelsRoundDownToFive) {
    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    testsupport::setting(362, "Y");
    cad::drawruncalloutplain(barlist, 1, 0, 7, 1, 10, 0, 10, 5000, 3017, 6000, 500, 0, 3017, 8, 25, false, runlines,
                             false, 0, 0, 0, 300, 0, 0, 0, 0, false, 0, 50, false, false);
    EXPECT_EQ(texts(), (std::vector<std::string>{"  3015"}));
}

TEST_F(RunCallouts, ReadBackThroughEzdxf) {
    // A range run of 5 bars in two pieces: the pieces open, of the bar's
    // width on the rebar layer; labels, dimensions, circle and ticks on the
    // text layer; all linked to call number 7.
    line("RANG");
    cad::takeoffstate().calloutbarcount = 5;
    run(1, 12);
    const auto d = readback("RUN.DXF");
    EXPECT_EQ(d["errors"], 0);
    std::map<std::string, int> types;
    for (const auto& e : d["entities"]) {
        const std::string type = e["type"];
        ++types[type];
        EXPECT_EQ(e["link"], nlohmann::json::parse(R"([" 7"])")) << type;
        EXPECT_EQ(e["layer"], type == "LWPOLYLINE" ? "REBAR" : "CALLOUT") << type;
        if (type == "LWPOLYLINE") {
            EXPECT_FALSE(e["closed"]);
            EXPECT_EQ(e["width"], 1);
            EXPECT_EQ(e["vertices"].size(), 2u);
        }
    }
    EXPECT_EQ(types, (std::map<std::string, int>{{"CIRCLE", 1}, {"LEADER", 2}, {"LINE", 2}, {"LWPOLYLINE", 2},
                                                 {"TEXT", 2}}));
}

}  // namespace
