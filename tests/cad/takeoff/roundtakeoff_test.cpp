// The circular structures: CIRC's chords about the centre line, each way,
// with a centre bar and under line 40's limit, never turned; RADI's bars
// round the sector from angle 0, their inner radii in turn or in the
// full-half-three-quarter pattern; and the inputs that draw nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/areatakeofftest.h"

namespace {

using datafiles::Barline;

class RoundTakeoff : public testsupport::AreaTakeoffTest {
protected:
    static Barline circ(std::vector<std::pair<int, int32_t>> more = {}) {
        Barline l = fline("CIRC", {{1, 240}, {2, 12}, {3, 2880}, {4, 120}});
        for (auto [k, v] : more) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }
    static Barline radi(std::vector<std::pair<int, int32_t>> more = {}) {
        Barline l = fline("RADI", {{1, 400}, {2, 100}, {3, 2880}, {4, 120}});
        for (auto [k, v] : more) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }
    // Offsets of the chords from the centre (length units): y of the
    // horizontal ones, x of the upright ones (marked by + 1000).
    std::vector<double> offsets(double cx, double cy) const {
        std::vector<double> found;
        for (const Run& r : runs) {
            if (r.y1 == r.y2) found.push_back(r2((r.y1 - cy) * 4));
            else found.push_back(1000 + r2((r.x1 - cx) * 4));
        }
        return found;
    }
    std::vector<double> angles() const {
        std::vector<double> found;
        for (const Run& r : runs) found.push_back(r2(r.angle));
        return found;
    }
    std::vector<double> lengths() const {
        std::vector<double> found;
        for (const Run& r : runs) found.push_back(r.runlength * 4);
        return found;
    }
};

TEST_P(RoundTakeoff, ChordsAboutTheCentreLine) {
    const Barline l = circ({{6, 24}, {7, 2}});
    takeoff(l, *structure(l, 50, 60, 30));
    // Offsets 6 to 114 above and below; 126 lies beyond the radius.
    std::vector<double> expect;
    for (double o = 6; o <= 114; o += 12) expect.insert(expect.end(), {o, -o});
    EXPECT_EQ(offsets(50, 60), expect);
    const Run& first = runs[0];
    EXPECT_NEAR(first.x1, 50 - std::sqrt(120.0 * 120 - 36) / 4, 1e-9);
    EXPECT_EQ((std::vector<double>{first.runlength, first.stock, first.lap, first.full, first.last, first.spacing,
                                   first.starthook, first.endhook, first.angle, first.farcoord}),
              (std::vector<double>{59.75, 720, 30, 0, 59.75, 3, 6, 6, 0, 0}));
    EXPECT_EQ(first.hookmode, 2);
    // Twenty chords, each with its two 45-degree hook legs.
    EXPECT_EQ(readbackpieces("CIRC.DXF"), 60);
    EXPECT_EQ(labels, (std::set<std::string>{"5-00", "4-11", "4-10", "4-08", "4-06", "4-02", "3-10", "3-04",
                                                "2-08", "1-07"}));

    // Each way by its input or by REQ: the upright pair follows each pair.
    for (const Barline& eachway : {circ({{8, 2}}), [] {
             Barline b = circ();
             b.req = 2;
             return b;
         }()}) {
        clear();
        takeoff(eachway, *structure(eachway));
        ASSERT_EQ(runs.size(), 40u);
        EXPECT_EQ(offsets(0, 0)[2], 1006);
        EXPECT_EQ(offsets(0, 0)[3], 1000 - 6);
    }
}

TEST_P(RoundTakeoff, ACentreBarAndLineFortysLimit) {
    const Barline l = circ({{10, 1}});
    takeoff(l, *structure(l));
    std::vector<double> expect;
    for (double o = 0; o <= 108; o += 12) expect.insert(expect.end(), {o, -o});
    EXPECT_EQ(offsets(0, 0), expect);

    struct Case {
        int32_t line40;
        std::size_t chords;
    };
    for (const Case& c : {Case{5, 6}, Case{4, 4}, Case{1, 2}, Case{0, 20}}) {
        SCOPED_TRACE(c.line40);
        cad::cadsettings().cadopt040 = c.line40;
        clear();
        takeoff(circ(), *structure(circ()));
        EXPECT_EQ(runs.size(), c.chords);
    }
}

// A spacing typed too small asks before thousands of chords are drawn;
// No draws none. Under line 40's bound, or a bound a user waits for,
// nothing is asked.
TEST_P(RoundTakeoff, ThousandsOfChordsAskFirst) {
    // Radius 525 inches at half-inch spacing: 1050 pairs.
    const Barline many = circ({{1, 4200}, {2, 2}});
    ui.expectmsgboxtitled("CIRC: 2100 bars", platform::vbNo);
    takeoff(many, *structure(many));
    ui.verify();
    EXPECT_TRUE(runs.empty());
    const auto& shown = ui.shown();
    const auto box = std::find_if(shown.begin(), shown.end(), [](const auto& s) {
        return s.type == testsupport::ScriptedUI::Shown::Type::MsgBox;
    });
    ASSERT_NE(box, shown.end());
    EXPECT_EQ(box->text, "CIRC would draw 2100 bars over this structure at a spacing of 0.5\".\r\n\r\n"
                         "Drawing that many bars takes a long time.\r\n\r\n"
                         "Draw them all? (No draws none: check the spacing, then take it off again.)");
    EXPECT_NE(box->style & platform::vbDefaultButton2, 0);

    ui.expectmsgboxtitled("CIRC: 2100 bars", platform::vbYes);
    clear();
    takeoff(many, *structure(many));
    ui.verify();
    EXPECT_EQ(runs.size(), 2100u);

    // Line 40 draws at most 600 chords: none asked.
    cad::cadsettings().cadopt040 = 600;
    clear();
    takeoff(many, *structure(many));
    EXPECT_EQ(runs.size(), 600u);
    // A thousand chords each way are drawn unasked.
    cad::cadsettings().cadopt040 = 0;
    clear();
    const Barline eachway = circ({{1, 2000}, {2, 4}, {8, 2}});
    takeoff(eachway, *structure(eachway));
    EXPECT_EQ(runs.size(), 1000u);
}

TEST_P(RoundTakeoff, RadialBarsRoundTheSector) {
    const Barline l = radi();
    takeoff(l, *structure(l, 50, 60, 45));
    // 27 bars 13.33 degrees apart; the first past 30 ends the sample.
    EXPECT_EQ(angles(), (std::vector<double>{0, 13.33, 26.67, 40}));
    for (const Run& r : runs) {
        EXPECT_EQ((std::vector<double>{r.x1, r.y1, r.x2, r.y2, r.runlength, r.stock, r.lap, r.last, r.spacing}),
                  (std::vector<double>{50, 60, 150, 60, 100, 720, 30, 100, 25}));
    }
    EXPECT_EQ(readbackpieces("RADI.DXF"), 4);
    EXPECT_EQ(labels, (std::set<std::string>{"8-04"}));

    clear();
    takeoff(radi({{9, 90}}), *structure(l));
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(angles().back(), 93.33);
}

TEST_P(RoundTakeoff, InnerRadiiTakenInTurn) {
    struct Case {
        int32_t r1, r2, r3;
        std::vector<double> lengths;
    };
    // A reach of 100, bars 5.625 degrees apart: seven bars up to 33.75.
    for (const Case& c : {Case{10, 25, 50, {90, 50, 75, 50, 90, 50, 75}},
                          Case{50, 25, 10, {50, 90, 75, 90, 50, 90, 75}},
                          Case{0, 30, 0, {100, 100, 100, 100, 100, 100, 100}},
                          // Two radii given: inputs 1 and 2 in turn, as entered.
                          Case{20, 0, 40, {80, 100, 80, 100, 80, 100, 80}},
                          Case{-5, 0, 0, {105, 105, 105, 105, 105, 105, 105}}}) {
        SCOPED_TRACE(c.r1);
        clear();
        const Barline l = radi({{1, 100}, {2, 10}, {6, c.r1}, {7, c.r2}, {8, c.r3}});
        takeoff(l, *structure(l));
        EXPECT_EQ(lengths(), c.lengths);
    }
    // Every bar starting at the rim is skipped.
    clear();
    takeoff(radi({{1, 100}, {2, 10}, {6, 100}}), *structure(radi({{1, 100}})));
    EXPECT_TRUE(runs.empty());
}

TEST_P(RoundTakeoff, InputsThatDrawNothing) {
    for (const Barline& l : {circ({{2, 0}}), circ({{2, -12}}), circ({{2, 240}}), circ({{5, 100}, {2, 40}}),
                             radi({{2, 0}}), radi({{2, -100}}), radi({{2, 3000}})}) {
        clear();
        takeoff(l, *structure(l));
        EXPECT_TRUE(runs.empty());
    }
    // A structure that is not a circle.
    auto square = cad::pickentityfrom(*doc->AddLightWeightPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true),
                                      {0, 0, 0});
    for (const Barline& l : {circ(), radi()}) {
        takeoff(l, *square);
        EXPECT_TRUE(runs.empty());
    }
}

AREA_BOTH_PROGRAMS(RoundTakeoff);

}  // namespace
