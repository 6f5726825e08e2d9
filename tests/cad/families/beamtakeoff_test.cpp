// A BEAM line taken off at its outline: the spans' longitudinal bars in
// elevation, the continuous bars, the plan strip, the ties and the section.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/state/state.h"
#include "cad/families/familytakeoffs.h"
#include "cad/families/familytest.h"
#include "cad/picks/picksource.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/members/gradebeamties.h"
#include "support/barlinebuilder.h"
#include "support/processcounters.h"

namespace {

using datafiles::Barline;
using Inputs = std::map<int, int32_t>;

// Beam 5, style 1: 3" end clearance, 10" supports, a 10' clear span, 30"
// laps, two #5 top bars with 6" hooks, a 16" x 20" section with 2"
// clearances all round; no bottom, centre bars or ties.
const Inputs plain{{1, 51}, {2, 12}, {3, 40}, {4, 480}, {5, 40}, {6, 120}, {7, 120}, {9, 5}, {11, 24},
                   {14, 64}, {15, 80}, {16, 8}, {17, 8}, {18, 8}, {19, 8}, {31, 2}};

// Spans after the first: the next clear span (input 12) and packed pairs
// of clear span x 10000 + right support in dim(1..).
struct Spans {
    int32_t next = 0;
    std::vector<int32_t> packed;
};
const Spans onespan{};
const Spans twospans{480, {40}};
const Spans threespans{480, {480 * 10000 + 40, 40}};

class BeamTakeoff : public testsupport::FamilyTest {
protected:
    static Barline beamline(const Inputs& inputs, const Spans& spans = onespan) {
        testsupport::BarlineBuilder builder;
        builder.code("BEAM").qty(1).size("5");
        for (const auto& [k, v] : plain) builder.dfinput(k, v);
        if (spans.next) builder.dfinput(12, spans.next);
        for (std::size_t i = 0; i < spans.packed.size(); ++i) builder.dim(static_cast<int>(i + 1), spans.packed[i]);
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        Barline line = builder;
        line.callno = 7;
        return line;
    }
    // Taken off at an outline whose lowest vertex is (100, 0): span 1 starts
    // at X0 = 100 - 0.4 x 40 / 4 = 96, the beam's bottom face at
    // Y0 = 0.55 x 80 / 4 = 11.
    void takeoff(Barline line) {
        std::vector<Barline> lines(2);
        lines[1] = line;
        auto outline = cad::caddoc()->modelspace().AddLightWeightPolyline({100, 0, 110, 0, 110, 40, 60, 40});
        cad::beamtakeoff(1, lines, 7, 4, cad::Pickentity(outline, 0, 0), line);
        outline.Delete();
    }
    void SetUp() override {
        FamilyTest::SetUp();
        cad::cadsettings().cadopt106 = false;
    }
    // The two-vertex lengths drawn (the section's shapes left out).
    std::vector<Segment> lengths() const {
        std::vector<Segment> found;
        for (platform::Entity* e : of(platform::EntityKind::LwPolyline))
            if (e->vertices.size() == 2)
                found.push_back({{r4(e->vertices[0].x), r4(e->vertices[0].y)}, {r4(e->vertices[1].x), r4(e->vertices[1].y)}});
        return found;
    }
    // Horizontal lengths at level y, and the vertical ones.
    std::vector<Segment> at(double y) const {
        std::vector<Segment> found;
        for (const Segment& s : lengths())
            if (near(s.first.second, y) && near(s.second.second, y)) found.push_back(s);
        return found;
    }
    // Vertical ones: in the elevation only unless all asked (the section's
    // bar ends have crosses).
    std::vector<Segment> verticals(bool all = false) const {
        std::vector<Segment> found;
        for (const Segment& s : lengths())
            if (near(s.first.first, s.second.first) && !near(s.first.second, s.second.second) &&
                (all || std::max(s.first.second, s.second.second) < YS))
                found.push_back(s);
        return found;
    }
    static bool near(double a, double b) { return std::abs(a - b) < 1e-3; }
    static double lo(const Segment& s) { return std::min(s.first.first, s.second.first); }
    static double hi(const Segment& s) { return std::max(s.first.first, s.second.first); }
    std::vector<platform::Entity*> circles() const { return of(platform::EntityKind::Circle); }

    static constexpr double X0 = 96, Y0 = 11, d5 = 0.625;
    static constexpr double top = Y0 + 18, bottom = Y0 + 2;  // (80 - 8) / 4 and 8 / 4
    static constexpr double strip = Y0 + 60;                   // three depths up
    static constexpr double YS = Y0 + 30;                      // the section's bottom face
};

TEST_F(BeamTakeoff, SpanOriginsAndTheMirroredLastSpan) {
    // One span: the hooked bar's leg at its left end only.
    takeoff(beamline({}));
    auto legs = verticals();
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_NEAR(legs[0].first.first, X0 + 3, 1e-3);
    EXPECT_NEAR(legs[0].first.second, top + d5 / 2, 1e-3);
    // Down into the beam by the hook, 24 / 4.
    EXPECT_NEAR(legs[0].first.second - legs[0].second.second, 6, 1e-3);

    // Three spans, the top bars reaching half the longer clear span into
    // the next: span 3 is drawn end for end, its hook at the beam's right
    // end 3" inside the outer support. Span 2 starts (40 + 480) / 4 right
    // of span 1, span 3 as far again.
    clear();
    takeoff(beamline({{26, 50}}, threespans));
    legs = verticals();
    ASSERT_EQ(legs.size(), 2u);
    const double X2 = X0 + 130, X3 = X2 + 130, S3 = (40 + 480 + 40) / 4.0;
    EXPECT_NEAR(legs[0].first.first, X0 + 3, 1e-3);
    EXPECT_NEAR(legs[1].first.first, X3 + S3 - 3, 1e-3);
    // Span 2's bar from half a clear span before it to half one after it,
    // raised 1.25 d in the even span.
    const auto raised = at(top + 1.25 * d5);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_NEAR(lo(raised[0]), X2 - 60, 1e-3);
    EXPECT_NEAR(hi(raised[0]) - lo(raised[0]), (240 + 560 + 240) / 4.0, 1e-3);
    // Span 3's first bar runs from its right end leftward.
    bool mirrored = false;
    for (const Segment& s : at(top))
        if (near(s.first.first, X3 + S3 - 3)) mirrored = s.second.first < s.first.first;
    EXPECT_TRUE(mirrored);
}

TEST_F(BeamTakeoff, TopBarsOfAnEndSpan) {
    struct Case {
        const char* what;
        Inputs inputs;
        Spans spans;
        std::vector<std::pair<double, double>> bars;  // (start, length) in drawing units at top or 1.5 d lower
    } cases[] = {
        // (40 - 12) + 240 + 40 + a third of 300.
        {"a third into the next span", {{26, 33}, {4, 240}, {12, 300}}, onespan, {{X0 + 3, (28 + 240 + 40 + 100) / 4.0}}},
        {"an overriding length", {{8, 400}}, onespan, {{X0 + 3, 100}}},
        // 28 + 240 + 60, then 60 + 240 + 40 + 240 + 60 one lap back.
        {"two bars lapped at mid-span", {}, twospans, {{X0 + 3, 82}, {X0 + 3 + 82 - 30, 160}}},
        // Style 2: to the middle of the next span and half a lap.
        {"style 2", {{1, 52}}, twospans, {{X0 + 3, (28 + 480 + 40 + 240 + 60) / 4.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        takeoff(beamline(c.inputs, c.spans));
        std::vector<Segment> bars = at(top);
        for (const Segment& s : at(top - 1.5 * d5)) bars.push_back(s);
        // Span 1's bars only: those that start in span 1.
        std::vector<std::pair<double, double>> drawn;
        for (const Segment& s : bars)
            if (near(s.first.first, lo(s)) && lo(s) < X0 + 130) drawn.push_back({lo(s), hi(s) - lo(s)});
        ASSERT_EQ(drawn.size(), c.bars.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i].first, c.bars[i].first, 1e-3) << i;
            EXPECT_NEAR(drawn[i].second, c.bars[i].second, 1e-3) << i;
        }
    }
    // A two-span beam draws no second top bar in its last span.
    clear();
    takeoff(beamline({}, twospans));
    EXPECT_EQ(at(top - 1.5 * d5).size(), 1u);
}

TEST_F(BeamTakeoff, BottomBars) {
    const Inputs bottombars{{10, 5}, {32, 3}, {9, 0}, {31, 0}};
    const auto with = [&](Inputs extra) {
        Inputs in = bottombars;
        for (const auto& [k, v] : extra) in[k] = v;
        return in;
    };
    // No size or no quantity: none in any span.
    for (const Inputs& in : {with({{10, 0}}), with({{32, 0}})}) {
        clear();
        takeoff(beamline(in, threespans));
        EXPECT_TRUE(at(bottom).empty());
        EXPECT_TRUE(at(bottom + 1.25 * d5).empty());
        EXPECT_TRUE(verticals().empty());
    }
    // Style 2 with settings line 599 off: span 2 embeds P7 + P4 + P7 in its
    // supports, from P7 left of its clear span.
    clear();
    app::state().settings.opt599 = false;
    takeoff(beamline(with({{1, 52}, {7, 36}}), threespans));
    const auto raised = at(bottom + 1.25 * d5);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_NEAR(lo(raised[0]), X0 + 130 + (40 - 36) / 4.0, 1e-3);
    EXPECT_NEAR(hi(raised[0]) - lo(raised[0]), (36 + 480 + 36) / 4.0, 1e-3);
    // The end spans' bars turn up into the beam by the span's hook; input
    // 34 at 1 leaves them unhooked; otherwise it is their hook.
    auto legs = verticals();
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_NEAR(legs[0].first.second, bottom + d5 / 2, 1e-3);
    EXPECT_NEAR(legs[0].second.second - legs[0].first.second, 6, 1e-3);
    for (const auto& [input34, count, rise] : {std::tuple{1, 0u, 0.0}, std::tuple{40, 2u, 10.0}}) {
        clear();
        takeoff(beamline(with({{34, input34}}), threespans));
        legs = verticals();
        ASSERT_EQ(legs.size(), count) << input34;
        for (const Segment& s : legs) EXPECT_NEAR(s.second.second - s.first.second, rise, 1e-3);
    }
}

TEST_F(BeamTakeoff, Style3RunsEachLayerOnceOverTheSpan) {
    // The top bar as long as the span less the end clearances, whatever
    // the span fraction says; the bottom and centre layers likewise.
    takeoff(beamline({{1, 3}, {26, 50}, {11, 0}, {10, 4}, {32, 2}, {36, 2}, {37, 4}}));
    const double length = (40 + 480 + 40 - 24) / 4.0;
    for (const double y : {top, bottom, Y0 + 10}) {
        const auto bars = at(y);
        ASSERT_EQ(bars.size(), 1u) << y;
        EXPECT_NEAR(lo(bars[0]), X0 + 3, 1e-3) << y;
        EXPECT_NEAR(hi(bars[0]), X0 + 3 + length, 1e-3) << y;
    }
}

TEST_F(BeamTakeoff, CentreRows) {
    // Four centre bars make two rows at a third and two thirds of the
    // depth, five make three rows.
    for (const auto& [count, rows] : {std::pair{4, 2}, std::pair{5, 3}, std::pair{0, 0}}) {
        clear();
        takeoff(beamline({{9, 0}, {36, count}, {37, 4}, {39, 80}}));
        std::set<double> levels;
        for (const Segment& s : lengths())
            if (near(s.first.second, s.second.second) && s.first.second < YS) levels.insert(r4(s.first.second));
        ASSERT_EQ(levels.size(), static_cast<std::size_t>(rows)) << count;
        int f = 1;
        for (const double y : levels) EXPECT_NEAR(y, Y0 + 20.0 * f++ / (rows + 1), 1e-3) << count;
    }
}

TEST_F(BeamTakeoff, CentreBarsLappedAtMidSpan) {
    // Two #4 bars in one row at half the depth: the second one lap (80)
    // before the first one's end, its row raised 1.1 d.
    takeoff(beamline({{9, 0}, {33, 1}, {36, 2}, {37, 4}, {39, 80}}));
    const auto first = at(Y0 + 10), second = at(Y0 + 10 + 1.1 * 0.5);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(lo(first[0]), X0 + 3, 1e-3);
    EXPECT_NEAR(hi(first[0]), X0 + 3 + (28 + 240 + 40) / 4.0, 1e-3);
    EXPECT_NEAR(lo(second[0]), hi(first[0]) - 20, 1e-3);
    EXPECT_NEAR(hi(second[0]) - lo(second[0]), (40 + 240 + 40 + 40) / 4.0, 1e-3);
}

TEST_F(BeamTakeoff, ContinuousBarsAreTheBeamsOwn) {
    // Joined over two spans up to 60 feet: one top bar along the beam.
    const Barline line = beamline({{25, 2880}}, twospans);
    // Another beam's expansion left its table: a top bar 999 units long.
    auto& left = app::state().functioncodes.fcngeneratedlines;
    left.assign(2, Barline{});
    left[1] = testsupport::BarlineBuilder().qty(2).size("5").taglen(3996);
    left[1].dfinputs[1] = 1;
    takeoff(line);
    for (const Segment& s : lengths()) EXPECT_LT(hi(s) - lo(s), 999 - 1) << lo(s);
    // The table now is this beam's: its joined bars, drawn once from span 1.
    ASSERT_GT(left.size(), 1u);
    EXPECT_EQ(left[1].dfinputs[1], 1);
    const auto bars = at(top);
    ASSERT_FALSE(bars.empty());
    // From the end clearance, less a hooked end's allowance.
    EXPECT_GE(lo(bars[0]), X0 + 3 - 1e-3);
    EXPECT_LE(lo(bars[0]), X0 + 3 + 2.1 * d5 + 1e-3);
    EXPECT_TRUE(at(top - 1.5 * d5).empty());
}

TEST_F(BeamTakeoff, ContinuousBarsRaiseEveryEvenBarAcrossLayers) {
    // Top and bottom joined: top bar 1 at its level, bottom bar 2 raised.
    app::state().settings.opt599 = true;
    takeoff(beamline({{25, 2880}, {10, 5}, {32, 3}}, twospans));
    EXPECT_FALSE(at(top).empty());
    EXPECT_TRUE(at(bottom).empty());
    EXPECT_FALSE(at(bottom + 1.25 * d5).empty());
    // Style 2 with line 599 off: the bottom layer drawn span by span, the
    // top still continuous.
    clear();
    app::state().settings.opt599 = false;
    takeoff(beamline({{1, 52}, {25, 2880}, {10, 5}, {32, 3}}, twospans));
    EXPECT_EQ(at(top).size(), 1u);
    EXPECT_EQ(at(bottom).size() + at(bottom + 1.25 * d5).size(), 2u);
}

TEST_F(BeamTakeoff, PlanStripOnlyWithItsPreference) {
    const Inputs ties{{13, 4}, {20, 1}, {21, 24}, {24, 48}};
    cad::cadsettings().cadopt106 = false;
    takeoff(beamline(ties));
    for (const Segment& s : lengths()) EXPECT_LT(std::max(s.first.second, s.second.second), strip) << lo(s);
    clear();
    cad::cadsettings().cadopt106 = true;
    takeoff(beamline(ties));
    // The first top bar's strip: two bars at 8 / 4 and (64 - 8) / 4 across.
    std::vector<double> across;
    for (const Segment& s : lengths())
        if (s.first.second > strip && near(s.first.second, s.second.second) && near(lo(s), X0 + 3))
            across.push_back(s.first.second - strip);
    ASSERT_GE(across.size(), 2u);
    EXPECT_NEAR(across[0], 2, 1e-3);
    EXPECT_NEAR(across[1], 14, 1e-3);
    // The lapped second bar's strip: the first bar 1.5 d up, the other down.
    std::vector<double> lapped;
    for (const Segment& s : lengths())
        if (s.first.second > strip && near(s.first.second, s.second.second) && near(lo(s), X0 + 3 + 82 - 30))
            lapped.push_back(s.first.second - strip);
    ASSERT_EQ(lapped.size(), 2u);
    EXPECT_NEAR(lapped[0], 2 + 1.5 * d5, 1e-3);
    EXPECT_NEAR(lapped[1], 14 - 1.5 * d5, 1e-3);
    // Ties across the strip's tie width.
    int crossing = 0;
    for (const Segment& s : verticals(true))
        if (s.first.second > strip) {
            EXPECT_NEAR(s.first.second, strip + 2, 1e-3);
            EXPECT_NEAR(s.second.second, strip + 14, 1e-3);
            ++crossing;
        }
    EXPECT_GT(crossing, 0);
}

// The section's shapes: polylines of more than two vertices.
std::vector<platform::Entity*> shapes(platform::Document* doc) {
    std::vector<platform::Entity*> found;
    for (platform::Entity* e : doc->modelspace())
        if ((e->kind == platform::EntityKind::LwPolyline || e->kind == platform::EntityKind::Polyline2d) &&
            e->vertices.size() > 2)
            found.push_back(e);
    return found;
}

TEST_F(BeamTakeoff, TiesInElevationAtTheirPositions) {
    Barline line = beamline({{13, 4}, {20, 2}, {21, 12}, {24, 48}});
    takeoff(line);
    int32_t z = 1, n = 1, count = 0;
    functioncodes::Beamtiegroups groups{};
    std::vector<double> positions(1);
    functioncodes::gradebeamgeometry(1, z, n, line, count, groups, positions);
    ASSERT_GT(count, 2);
    // #4: half an inch; the tie height 64 / 4 and two diameters past each end.
    std::vector<double> xs;
    for (const Segment& s : verticals())
        if (near(s.first.second, bottom - 1)) {
            EXPECT_NEAR(s.second.second, bottom - 1 + 16 + 2, 1e-3);
            xs.push_back(s.first.first);
        }
    ASSERT_EQ(xs.size(), static_cast<std::size_t>(count));
    for (int32_t i = 1; i <= count; ++i) EXPECT_NEAR(xs[i - 1], X0 + positions[i] / 4, 1e-3) << i;
}

TEST_F(BeamTakeoff, SectionShapesAndBarEnds) {
    // #4 ties and #5 top bars; with ties none or T4 the shapes differ, the
    // bar ends only go with T4.
    const Inputs section{{13, 4}, {20, 1}, {21, 24}, {24, 48}, {10, 5}, {32, 3}};
    struct Case {
        const char* what;
        Inputs extra;
        std::size_t shapes, ends;
    } cases[] = {
        {"blank tie type: the T2 tie", {}, 1, 5},
        {"no tie size: no ties, the bar ends still", {{13, 0}}, 0, 5},
        {"T4: its shape, no bar ends", {{47, 4}}, 1, 0},
        {"with caps: tie and cap", {{46, 1}}, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        Inputs in = section;
        for (const auto& [k, v] : c.extra) in[k] = v;
        takeoff(beamline(in, twospans));
        const auto drawn = shapes(doc);
        EXPECT_EQ(drawn.size(), c.shapes);
        std::size_t ends = 0;
        for (platform::Entity* e : circles()) ends += e->p1.y > YS ? 1 : 0;
        EXPECT_EQ(ends, c.ends);
        // Each shape's left edge on the left clearance; the tie on the
        // bottom clearance, the cap hanging from the top one.
        for (platform::Entity* e : drawn) {
            const auto box = e->boundingbox();
            EXPECT_NEAR(box.min.x, X0 + 2, 1e-3);
            const bool cap = box.min.y > YS + 2 + 1e-3;
            if (cap) {
                EXPECT_NEAR(box.max.y, YS + 18, 1e-3);
            } else {
                EXPECT_NEAR(box.min.y, YS + 2, 1e-3);
            }
        }
    }
}

TEST_F(BeamTakeoff, StirrupsStandByTheirInnerLeg) {
    // S1, S4 and S7 stand with the leg their A (S1 at 45 degrees) or J
    // dimension leads to on the left clearance, not their box's edge.
    struct Case {
        int32_t input48;
        const char* type;
    } cases[] = {{1, "S1"}, {4, "S4"}, {7, "S7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        clear();
        const Barline line = beamline({{13, 4}, {20, 1}, {21, 24}, {24, 48}, {48, c.input48}});
        Barline copy = line;
        std::vector<Barline> generated(2);
        double weight = 0;
        functioncodes::fcncompute(copy, generated, weight);
        const Barline* stirrup = nullptr;
        for (const Barline& g : generated)
            if (g.typ.text() == c.type && !stirrup) stirrup = &g;
        ASSERT_NE(stirrup, nullptr);
        const double shift = c.input48 == 1 ? stirrup->dim[1] / 4.0 / 1.414
                             : c.input48 == 4 ? stirrup->dim[1] / 4.0
                                              : stirrup->dim[8] / 4.0;
        EXPECT_GT(shift, 0);
        takeoff(line);
        const auto drawn = shapes(doc);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0]->boundingbox().min.x, X0 + 2 - shift, 1e-3);
    }
}

TEST_F(BeamTakeoff, BarEndsInTheSection) {
    // Tie 2" inside, #4: a = X0 + 2 + 0.5 + d / 2, b = X0 + 14 - 0.5 - d / 2.
    const Inputs section{{13, 4}, {20, 1}, {21, 24}, {24, 48}, {9, 5}, {31, 2}, {10, 5}, {32, 3},
                         {36, 5}, {37, 4}};
    struct Case {
        const char* what;
        int32_t tie47;
        std::vector<std::pair<double, double>> bars;  // centres, the bottom and top dots raised by none
    };
    const double a5 = X0 + 2.5 + d5 / 2, b5 = X0 + 13.5 - d5 / 2, yb = YS + 2.5 + d5 / 2, yt = YS + 17.5 - d5 / 2;
    const double a4 = X0 + 2.75, b4 = X0 + 13.25, TH = 16, ytop = YS + 18;
    const std::vector<std::pair<double, double>> bottoms{{b5, yb}, {a5, yb}, {(a5 + b5) / 2, yb}};
    const std::vector<std::pair<double, double>> centres{
        {a4, ytop - TH / 4}, {a4, ytop - TH / 2}, {a4, ytop - 3 * TH / 4}, {b4, ytop - TH / 3}, {b4, ytop - 2 * TH / 3}};
    Case plaincase{"T2", 0, bottoms};
    plaincase.bars.insert(plaincase.bars.end(), {{b5, yt}, {a5, yt}});
    // T7: the top bars and the right centre column in the left half... of the tie's halves.
    const double half = X0 + 2 + 6 - 0.5 - d5 / 2;
    Case t7{"T7", 7, bottoms};
    t7.bars.insert(t7.bars.end(), {{half, yt}, {a5, yt}});
    for (const Case& c : {plaincase, t7}) {
        SCOPED_TRACE(c.what);
        clear();
        Inputs in = section;
        in[47] = c.tie47;
        takeoff(beamline(in));
        std::vector<std::pair<double, double>> found;
        for (platform::Entity* e : circles())
            if (e->p1.y > YS) found.push_back({r4(e->p1.x), r4(e->p1.y - (e->radius < 0.3 ? 0.4 * 0.5 : 0))});
        ASSERT_EQ(found.size(), c.bars.size() + centres.size());
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            EXPECT_NEAR(found[i].first, c.bars[i].first, 1e-3) << i;
            EXPECT_NEAR(found[i].second, c.bars[i].second, 1e-3) << i;
        }
        for (std::size_t k = 0; k < centres.size(); ++k) {
            const auto& f = found[c.bars.size() + k];
            const double x = c.tie47 == 7 && k >= 3 ? X0 + 2 + 6 + (k - 2) / 3.0 * 6 - 0.5 - 0.25 : centres[k].first;
            EXPECT_NEAR(f.first, x, 1e-3) << k;
            EXPECT_NEAR(f.second, centres[k].second, 1e-3) << k;
        }
    }
}

TEST_F(BeamTakeoff, ReadBackThroughEzdxf) {
    cad::cadsettings().cadopt106 = true;
    takeoff(beamline({{13, 4}, {20, 1}, {21, 24}, {24, 48}, {10, 5}, {32, 3}, {46, 1}}, threespans));
    const auto d = readback("BEAM.DXF");
    EXPECT_EQ(d["errors"], 0);
    std::map<std::string, int> types;
    int section = 0, plan = 0, elevation = 0, circlesdrawn = 0;
    for (const auto& e : d["entities"]) {
        const std::string type = e["type"];
        ++types[type];
        EXPECT_EQ(e["layer"], type == "TEXT" ? "CALLOUT" : "REBAR") << type;
        ASSERT_FALSE(e["link"].empty()) << type;
        EXPECT_EQ(e["link"][0], " 7") << type;
        if (type == "CIRCLE") {
            ++circlesdrawn;
            EXPECT_GT(double(e["centre"][1]), YS);
            EXPECT_LT(double(e["centre"][1]), YS + 20);
        }
        if (type == "POLYLINE") ++section;
        if (type != "LWPOLYLINE") continue;
        EXPECT_EQ(e["vertices"].size(), 2u);
        const double y = e["vertices"][0][1];
        if (y >= YS && y < strip)
            continue;  // the bar ends' crosses
        else if (y >= strip)
            ++plan;
        else
            ++elevation;
    }
    // The tie and its cap; five bar ends; lengths in plan and elevation.
    EXPECT_EQ(section, 2);
    EXPECT_EQ(circlesdrawn, 5);
    EXPECT_GT(plan, 10);
    EXPECT_GT(elevation, 10);
    EXPECT_GT(types["TEXT"], 0);
}

}  // namespace

namespace {

TEST_F(BeamTakeoff, OutlandishCountsFinish) {
    cad::cadsettings().cadopt106 = true;
    const double start = testsupport::threadseconds();
    takeoff(beamline({{31, 2000000000}, {32, 2000000000}, {10, 5}, {36, 2000000000}, {37, 4}, {13, 4}, {24, 48}}));
    EXPECT_LT(testsupport::threadseconds() - start, 60.0);
    EXPECT_FALSE(circles().empty());
}

}  // namespace
