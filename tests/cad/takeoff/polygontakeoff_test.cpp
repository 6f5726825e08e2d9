// The hexagon and octagon slabs: the mat bars clipped to the polygon less
// its cover, the limit of line 40, the centre bars and the last set on
// the inner flats, the edge bars and legs in their order and turns, the
// placement from the drawn-item record, and the inputs that draw nothing.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/areatakeofftest.h"

namespace {

using datafiles::Barline;

class PolygonTakeoff : public testsupport::AreaTakeoffTest {
protected:
    static Barline octa(std::vector<std::pair<int, int32_t>> more = {}) {
        Barline l = fline("OCTA", {{11, 480}, {3, 12}, {4, 48}, {5, 2880}, {6, 120}});
        for (auto [k, v] : more) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }
    static Barline hexa(std::vector<std::pair<int, int32_t>> more = {}) {
        Barline l = fline("HEXA", {{2, 96}, {3, 12}, {4, 48}, {5, 2880}, {6, 120}});
        for (auto [k, v] : more) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }
    // Run lengths handed over, from..to.
    std::vector<double> lengths(std::size_t from, std::size_t to) const {
        std::vector<double> found;
        for (std::size_t i = from; i < to && i < runs.size(); ++i) found.push_back(runs[i].runlength);
        return found;
    }
    std::vector<double> turns(std::size_t from) const {
        std::vector<double> found;
        for (std::size_t i = from; i < runs.size(); ++i) found.push_back(runs[i].angle);
        return found;
    }
};

TEST_P(PolygonTakeoff, AnOctagonsMatAndEdgeBars) {
    const Barline l = octa({{8, 4}, {10, 48}});
    takeoff(l, *structure(l, 100, 50, 30));
    // Sets of four at 24 and 72 (456), then 120, 168, 216 on the chamfers.
    ASSERT_EQ(runs.size(), 20u + 4 + 8);
    EXPECT_EQ(lengths(0, 20), (std::vector<double>{456, 456, 456, 456, 456, 456, 456, 456, 405, 405, 405, 405, 309,
                                                   309, 309, 309, 213, 213, 213, 213}));
    const double xc = 100 + 198.822 / 8, yc = 50 + 60;
    const Run& upper = runs[8];  // the first chamfer set's upper run
    EXPECT_NEAR(upper.y1, yc + 30, 0.001);
    EXPECT_NEAR(upper.x1, xc - 404.88 / 8, 0.01);
    EXPECT_NEAR((upper.x2 - upper.x1) * 4, 404.88, 0.01);
    const Run& left = runs[11];
    EXPECT_NEAR(left.x1, xc - 30, 0.001);
    EXPECT_NEAR(left.y2 - left.y1, 404.88 / 4, 0.01);
    for (const Run& r : runs)
        EXPECT_EQ((std::vector<double>{r.basex, r.basey, r.rotation, r.stock}),
                  (std::vector<double>{100, 50, 30, 720}));
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_TRUE(runs[i].labels);
        EXPECT_EQ((std::vector<double>{runs[i].spacing, runs[i].lap, runs[i].size, runs[i].diameter}),
                  (std::vector<double>{12, 30, 5, 0.625}));
    }
    // Full edges of 189 (labelled), legs of 118 turned onto the chamfers.
    EXPECT_EQ(lengths(20, 32), (std::vector<double>{189, 189, 189, 189, 118, 118, 118, 118, 118, 118, 118, 118}));
    EXPECT_EQ(turns(24), (std::vector<double>{225, 135, 135, -135, 133, 227, -133, 133}));
    for (std::size_t i = 20; i < 32; ++i) {
        EXPECT_EQ(runs[i].labels, i < 24);
        EXPECT_EQ(runs[i].spacing, i < 24 ? 12 : 0);
        EXPECT_EQ((std::vector<double>{runs[i].lap, runs[i].size, runs[i].diameter}),
                  (std::vector<double>{12, 4, 0.5}));
    }
    EXPECT_NEAR(runs[20].y1, yc + 57, 0.001);  // the top edge on the inner flat
    EXPECT_NEAR(runs[24].x1, xc - (188.881 / 4 - 0.5) / 2, 0.001);
    EXPECT_EQ(readbackpieces("OCTA.DXF"), 32);
    EXPECT_EQ(labels, (std::set<std::string>{"9-06", "8-05", "6-05", "4-05", "3-11"}));

    // Bend type 14 lays two legs on their chamfers.
    clear();
    takeoff(octa({{8, 4}, {10, 48}, {12, 1}}), *structure(l));
    EXPECT_EQ(turns(24), (std::vector<double>{225, 135, 135, -135, 133, 225, -135, 133}));
}

TEST_P(PolygonTakeoff, AnOctagonsCentreBarsAndLastSetOnTheFlats) {
    const Barline l = octa({{13, 1}});
    takeoff(l, *structure(l));
    // The centre set draws one bar each way; the last set lies on the flats.
    ASSERT_EQ(runs.size(), 2u + 5 * 4);
    EXPECT_EQ(lengths(0, 2), (std::vector<double>{456, 456}));
    EXPECT_NEAR(runs[0].y1, 60, 1e-9);
    EXPECT_NEAR(runs[1].x1, 198.822 / 8, 0.001);
    EXPECT_EQ(lengths(2, 22), (std::vector<double>{456, 456, 456, 456, 453, 453, 453, 453, 357, 357, 357, 357, 261,
                                                   261, 261, 261, 189, 189, 189, 189}));
    EXPECT_NEAR(runs[18].y1, 60 + 57, 0.001);
}

TEST_P(PolygonTakeoff, AHexagonsMatAndEdgeBars) {
    const Barline l = hexa({{8, 4}, {10, 48}});
    takeoff(l, *structure(l));
    // One pair across at 24 (136.57), upright pairs at 24 (142.28) and 72 (35.14).
    ASSERT_EQ(runs.size(), 6u + 9);
    EXPECT_EQ(lengths(0, 6), (std::vector<double>{137, 137, 142, 142, 35, 35}));
    const double xc = 12, yc = 166.277 / 8;
    EXPECT_NEAR(runs[0].y1, yc + 6, 0.001);
    EXPECT_NEAR(runs[1].y1, yc - 6, 0.001);
    EXPECT_NEAR((runs[0].x2 - runs[0].x1) * 4, 136.57, 0.01);
    EXPECT_NEAR(runs[4].x1, xc + 18, 0.001);
    EXPECT_NEAR(runs[5].x1, xc - 18, 0.001);
    EXPECT_NEAR((runs[4].y2 - runs[4].y1) * 4, 35.14, 0.01);
    // Three full sides of 82, six legs of 65.
    EXPECT_EQ(lengths(6, 15), (std::vector<double>{82, 82, 82, 65, 65, 65, 65, 65, 65}));
    EXPECT_EQ(turns(6), (std::vector<double>{0, 120, -120, 240, 120, 3, 57, 0, -57}));
    EXPECT_NEAR(runs[12].x1, xc - 82.144 / 4, 0.001);  // from the left corner
    EXPECT_LT(runs[14].x2, runs[14].x1);                // from the right corner, laid back
    EXPECT_EQ(readbackpieces("HEXA.DXF"), 15);
    EXPECT_EQ(labels, (std::set<std::string>{"2-10", "3-00", "-09"}));
}

TEST_P(PolygonTakeoff, LineFortyLimitsTheMat) {
    struct Case {
        std::string code;
        int32_t line40;
        std::size_t mat;
    };
    for (const Case& c : {Case{"HEXA", 1, 4}, Case{"HEXA", 2, 4}, Case{"HEXA", 3, 6}, Case{"OCTA", 1, 4},
                          Case{"OCTA", 3, 8}, Case{"OCTA", 0, 20}}) {
        SCOPED_TRACE(c.code + std::to_string(c.line40));
        cad::cadsettings().cadopt040 = c.line40;
        clear();
        const Barline l = c.code == "HEXA" ? hexa() : octa();
        takeoff(l, *structure(l));
        EXPECT_EQ(runs.size(), c.mat);
    }
}

// A spacing typed too small asks before thousands of mat bars are drawn;
// No draws nothing, edge bars included. Under line 40's bound nothing is
// asked.
TEST_P(PolygonTakeoff, ThousandsOfMatBarsAskFirst) {
    struct Case {
        Barline line;
        const char* title;
    };
    for (const Case& c : {Case{hexa({{2, 4000}, {4, 4}, {8, 4}}), "HEXA: 3720 bars"},
                          Case{octa({{11, 9600}, {4, 4}, {8, 4}}), "OCTA: 4788 bars"}}) {
        SCOPED_TRACE(c.title);
        cad::cadsettings().cadopt040 = 0;
        clear();
        ui.expectmsgboxtitled(c.title, platform::vbNo);
        takeoff(c.line, *structure(c.line));
        ui.verify();
        EXPECT_TRUE(runs.empty());
        cad::cadsettings().cadopt040 = 20;
        clear();
        takeoff(c.line, *structure(c.line));
        EXPECT_GT(runs.size(), 20u);  // the mat within the bound, and the edge bars
    }
}

TEST_P(PolygonTakeoff, InputsThatDrawLessOrNothing) {
    // No spacing: the edge bars alone.
    Barline l = hexa({{4, 0}, {8, 4}, {10, 48}});
    takeoff(l, *structure(l));
    EXPECT_EQ(runs.size(), 9u);
    EXPECT_EQ(lengths(0, 1), (std::vector<double>{82}));
    clear();
    l = octa({{4, -48}, {8, 4}, {10, 48}});
    takeoff(l, *structure(l));
    EXPECT_EQ(runs.size(), 12u);

    // A cover reaching the centre, or a structure that is not a polyline.
    for (const Barline& covered : {hexa({{3, 84}, {8, 4}}), octa({{3, 240}, {8, 4}}), octa({{3, 300}})}) {
        clear();
        takeoff(covered, *structure(covered));
        EXPECT_TRUE(runs.empty());
    }
    auto circle = cad::pickentityfrom(*doc->AddCircle({10, 10, 0}, 50), {10, 10, 0});
    takeoff(octa({{8, 4}}), *circle);
    EXPECT_TRUE(runs.empty());

    // A call number without a drawn-item record: at the origin, unturned.
    clear();
    l = octa();
    auto at = structure(l, 100, 50, 30);
    app::state().cad.drawnitems.resize(3);
    takeoff(l, *at);
    ASSERT_EQ(runs.size(), 20u);
    EXPECT_EQ((std::vector<double>{runs[0].basex, runs[0].basey, runs[0].rotation}), (std::vector<double>{0, 0, 0}));
    EXPECT_NEAR(runs[0].y1, 60 + 6, 1e-9);
}

AREA_BOTH_PROGRAMS(PolygonTakeoff);

}  // namespace
