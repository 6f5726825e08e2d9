// Finishing a direction of a range: last bars made equal within the
// tolerance, end splices of neighbouring lengths lined up, like lengths on
// consecutive runs gathered under the first, and every length handed to
// the run callout drawer with its group; a takeoff of a drawn rectangle
// end to end, read back through ezdxf.
#include "cad/takeoff/rangfinish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/families/familytest.h"
#include "cad/families/runcallouts.h"
#include "cad/picks/picksource.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/areatakeoffs.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/takeoff/takeoffstate.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using cad::Runpiecerecord;
using cad::Runlengths;

// A vertical length at x from y = 2 to 58 on run position run: one full
// stock bar of 240 and a last bar of last, row 1, spacing 12.
Runpiecerecord vlength(double x, double last, double run = 1) {
    // The bar figures are fixed by hand and don't add up to the drawn 56, so a test can change the
    // last bar, the stock or the hooks without moving the line.
    Runpiecerecord p;
    p.unitsperdrawingunit = 4;
    p.x1 = p.x2 = x;
    p.y1 = 2, p.y2 = 58;
    p.piecelen = 56;
    p.stocklen = 240, p.laplen = 30;
    p.fullbars = 1;
    p.remainderlen = last;
    p.spacing = 12;
    p.runindex = run;
    p.pieceindex = 1;
    return p;
}

// Identical vertical lengths at the positions, on runs 1, 2, 3, ...
Runlengths vlengths(const std::vector<double>& xs) {
    Runlengths out;
    for (std::size_t i = 0; i < xs.size(); ++i) out.push_back(vlength(xs[i], 40, static_cast<double>(i + 1)));
    return out;
}

// Each test starts in imperial units, with like lengths grouped from a repeat count of 1 and no
// last bar tolerance. Tests then change single settings on top of this.
class RangFinish : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        imperial(true);
        cad::cadsettings().cadopt015 = 1;
        cad::cadsettings().cadopt016 = 0;
    }
    static void imperial(bool on) {
        // The unit flag and both scales have to change together. Imperial puts 4 units to the inch
        // and to the drawing unit, so a drawing unit is an inch. Metric puts 25 to the inch and 1
        // to the drawing unit.
        app::state().core.lengthimperial = on;
        cad::takeoffstate().unitsperinch = on ? 4 : 25;
        cad::takeoffstate().unitsperdrawingunit = on ? 4 : 1;
    }
};

// A length takes the last shorter bar on its row that lies within the tolerance: 100 beside 98 and
// 99 becomes 99, and the 98 ends at 99 too. The limit is inclusive, so 100 and 96 join at 4 but
// not at 3. In metric 2 x 25.4 = 50.8 just reaches from 1000 to 949.2, and that 949.2 then stays,
// though 900 is only 49.2 below it.
TEST_F(RangFinish, LastBarsEqualised) {
    struct Case {
        const char* what;
        int32_t tolerance;
        bool imperial;
        std::vector<double> lasts;
        std::vector<int16_t> rows;
        std::vector<double> expected;
        // The flag does not mean that the length changed. Lengths without a partner get it as
        // well; it stays false where there is no last bar or the tolerance is zero or negative.
        std::vector<bool> flagged;
    } cases[] = {
        {"the last shorter one, not the shortest", 3, true, {100, 98, 99}, {1, 1, 1}, {99, 99, 99}, {true, true, true}},
        {"only at the same row", 3, true, {100, 98, 99}, {1, 3, 1}, {99, 98, 99}, {true, true, true}},
        {"apart by more than the tolerance", 3, true, {100, 96}, {1, 1}, {100, 96}, {true, true}},
        {"within the tolerance", 4, true, {100, 96}, {1, 1}, {96, 96}, {true, true}},
        {"metric: inches times 25.4", 2, false, {1000, 949.2, 900}, {1, 1, 1}, {949.2, 949.2, 900}, {true, true, true}},
        {"no last bar: neither changed nor a reference", 3, true, {0, 100, 99}, {1, 1, 1}, {0, 99, 99},
         {false, true, true}},
        {"no tolerance", 0, true, {100, 98}, {1, 1}, {100, 98}, {false, false}},
        {"a negative tolerance", -3, true, {100, 98}, {1, 1}, {100, 98}, {false, false}},
        {"nothing to equalise", 3, true, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because the metric case would otherwise leave its scales to the
        // cases after it.
        imperial(c.imperial);
        cad::cadsettings().cadopt016 = c.tolerance;
        Runlengths lengths;
        for (std::size_t i = 0; i < c.lasts.size(); ++i) {
            lengths.push_back(vlength(12.0 * static_cast<double>(i), c.lasts[i], static_cast<double>(i + 1)));
            // The piece index acts as the row: 98 on row 3 keeps its length between 100 and 99 on
            // row 1.
            lengths.back().pieceindex = c.rows[i];
        }
        cad::equaliselastbars(lengths);
        std::vector<double> lasts;
        std::vector<bool> flags;
        for (const auto& p : lengths) lasts.push_back(p.remainderlen), flags.push_back(p.lastbarequalised);
        EXPECT_EQ(lasts, c.expected);
        EXPECT_EQ(flags, c.flagged);
    }
}

TEST_F(RangFinish, EndSplicesGrouped) {
    struct Case {
        const char* what;
        Runlengths lengths;
        double tolerance;
        // Two separate differences: one between the hooked stock bars, one between the last bars.
        // Hooked bars of 200 and 203 with last bars of 100 and 102 give 3 and 2.
        std::vector<double> hooked, last;  // the differences recorded
        bool grouped;
    };
    // Lengths at the given positions on runs 1, 2, 3 and so on, each with its own last bar. Both
    // lists must have the same size, as the second is indexed by the first.
    const auto at = [](std::vector<double> xs, std::vector<double> lasts) {
        Runlengths out;
        for (std::size_t i = 0; i < xs.size(); ++i) out.push_back(vlength(xs[i], lasts[i], static_cast<double>(i + 1)));
        return out;
    };
    // In the case of eight, the sixth length lies 60 from the first and opens a new group,
    // although its last bar is only 2.5 longer and the tolerance is 6. Distance across the runs
    // ends that group, not the tolerance.
    std::vector<Case> cases{
        {"longest of three", at({0, 12, 24}, {100, 102, 103.5}), 6, {0, 0, 0}, {3.5, 1.5, 0}, true},
        {"the group ends at the tolerance", at({0, 12, 24}, {100, 102, 103.5}), 3, {0, 0, 0}, {2, 0, 0}, true},
        {"equal neighbours do not pair", at({0, 12, 24}, {100, 100, 102}), 6, {0, 0, 0}, {0, 2, 0}, true},
        {"five within the neighbour distance, then the next group",
         at({0, 12, 24, 36, 48, 60, 72, 84}, {100, 100.5, 101, 101.5, 102, 102.5, 103, 103.5}), 6,
         std::vector<double>(8, 0), {2, 1.5, 1, 0.5, 0, 1, 0.5, 0}, true},
        {"too far across the runs", at({0, 70}, {100, 102}), 6, {0, 0}, {0, 0}, false},
        {"no lap tolerance", at({0, 12}, {100, 102}), 0, {0, 0}, {0, 0}, false},
        {"shorter than a stock bar", at({0, 12}, {100, 102}), 6, {0, 0}, {0, 0}, false},
        {"hooked stock bars", at({0, 12}, {100, 102}), 6, {3, 0}, {2, 0}, true},
        {"different hooks", at({0, 12}, {100, 102}), 6, {0, 0}, {0, 0}, false},
        {"different rows", at({0, 12}, {100, 102}), 6, {0, 0}, {0, 0}, false},
        {"starts 24 inches apart along the runs", at({0, 12}, {100, 102}), 6, {0, 0}, {0, 0}, false},
        {"starts less than 24 inches apart", at({0, 12}, {100, 102}), 6, {0, 0}, {2, 0}, true},
        {"nothing to group", {}, 6, {}, {}, false},
    };
    // These changes find their case by its place in the list, so a case inserted above must shift
    // the indexes here.
    for (auto& p : cases[6].lengths) p.fullbars = 0;
    cases[7].lengths[0].hookedstocklen = 200, cases[7].lengths[1].hookedstocklen = 203;
    cases[8].lengths[1].hook2len = 6;
    cases[9].lengths[1].pieceindex = 3;
    // Starts at 26 and 2 are exactly 24 apart and no longer pair; 25.5 in the next case is 23.5
    // apart and does. The limit itself is excluded.
    cases[10].lengths[1].y1 = 26;
    cases[11].lengths[1].y1 = 25.5;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set to true before each call, so an expected false shows that the call cleared it.
        cad::takeoffstate().rangendsplicegrouped = true;
        cad::groupendsplices(c.lengths, c.tolerance, true);
        std::vector<double> hooked, last;
        for (const auto& p : c.lengths) hooked.push_back(p.splicediffhooked), last.push_back(p.splicedifflast);
        EXPECT_EQ(hooked, c.hooked);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(cad::takeoffstate().rangendsplicegrouped, c.grouped);
    }

    // A later direction of the takeoff leaves the flag as the first set it.
    Runlengths none = at({0, 70}, {100, 102});
    // These lengths are 70 apart and form no group. With true as the last argument the same pair
    // clears the flag, as the case above shows; with false it has to survive.
    cad::takeoffstate().rangendsplicegrouped = true;
    cad::groupendsplices(none, 6, false);
    EXPECT_TRUE(cad::takeoffstate().rangendsplicegrouped);

    // Metric: horizontal lengths 300 mm apart, starts along the runs under 600 mm apart.
    imperial(false);
    Runlengths metric;
    for (double y : {0.0, 300.0}) {
        Runpiecerecord p = vlength(0, 0);
        p.x1 = 50, p.x2 = 2950, p.y1 = p.y2 = y;
        p.spacing = 300;
        p.remainderlen = y == 0 ? 1000 : 1040;
        metric.push_back(p);
    }
    // 649 - 50 = 599 is just under the limit and 650 - 50 = 600 is on it. The last bars differ by
    // 40, well within the tolerance of 150, so the start alone decides.
    metric[1].x1 = 649;
    // Copied before either list is grouped, so that no recorded difference carries over.
    Runlengths far = metric;
    far[1].x1 = 650;
    cad::groupendsplices(metric, 150, true);
    cad::groupendsplices(far, 150, true);
    EXPECT_EQ(metric[0].splicedifflast, 40);
    EXPECT_EQ(far[0].splicedifflast, 0);
}

// The first length of a group carries its count and end position; the others get a count of 0 and
// the grouped flag. A length left alone counts 1, and its end position stays 0.
TEST_F(RangFinish, LikeLengthsGrouped) {
    struct Case {
        const char* what;
        Runlengths lengths;
        // With openings a length must stand within 2 of its place: 26 for 24 still joins, 27 does
        // not and starts a group of its own. The last of the array is let off, so 36 joins 27
        // although its place would be 39.
        bool noopenings;
        int32_t samecount;
        std::vector<int32_t> counts;
        std::vector<bool> grouped;
        double end;  // of the first group
    };
    std::vector<Case> cases{
        {"five identical", vlengths({0, 12, 24, 36, 48}), true, 1, {5, 0, 0, 0, 0}, {false, true, true, true, true}, 48},
        {"the last spacing shorter", vlengths({0, 12, 24, 36, 44}), true, 1, {5, 0, 0, 0, 0},
         {false, true, true, true, true}, 44},
        {"openings: within 2 inches of their place", vlengths({0, 12, 26, 38}), false, 1, {4, 0, 0, 0},
         {false, true, true, true}, 38},
        {"openings: 3 off ends the chain, but the last of the array may be",
         vlengths({0, 12, 27, 36}), false, 1, {2, 0, 2, 0}, {false, true, false, true}, 12},
        {"a run position without a like length", vlengths({0, 12, 36}), true, 1, {2, 0, 1}, {false, true, false}, 12},
        {"lengths differ", vlengths({0, 12}), true, 1, {1, 1}, {false, false}, 0},
        {"lengths differ, one last bar equalised", vlengths({0, 12}), true, 1, {2, 0}, {false, true}, 12},
        {"hook kinds differ", vlengths({0, 12}), true, 1, {1, 1}, {false, false}, 0},
        {"stock lengths differ", vlengths({0, 12}), true, 1, {1, 1}, {false, false}, 0},
        {"end splices differ", vlengths({0, 12}), true, 1, {1, 1}, {false, false}, 0},
        {"a repeat count of 2", vlengths({0, 12, 24, 36, 48}), true, 2, {1, 1, 1, 1, 1},
         {false, false, false, false, false}, 0},
        {"openings: a shorter length far from the ends", vlengths({0, 12}), false, 1, {1, 1}, {false, false}, 0},
        {"openings: a shorter length near the ends", vlengths({0, 12}), false, 1, {2, 0}, {false, true}, 12},
        {"nothing to group", {}, true, 1, {}, {}, 0},
    };
    // These indexes follow the order of the list too. A piece length of 55 against 56 splits the
    // pair, unless one of the two has its last bar equalised, as in the next case.
    cases[5].lengths[1].piecelen = 55;
    cases[6].lengths[1].piecelen = 55;
    cases[6].lengths[1].lastbarequalised = true;
    cases[7].lengths[1].hookkind = 1;
    cases[8].lengths[1].stocklen = 480;
    cases[9].lengths[1].splicedifflast = 1;
    // The last bar is equalised here as well, but with openings the ends count: a start 28 away
    // from its neighbour's keeps the lengths apart, while the 18 of the later case lets them
    // group.
    cases[11].lengths[1].y1 = 30;
    cases[11].lengths[1].lastbarequalised = true;
    cases[12].lengths[1].y1 = 20;
    cases[12].lengths[1].lastbarequalised = true;
    // Moves the third length to run 4 and leaves run 3 empty, which ends the chain after two.
    cases[4].lengths[2].runindex = 4;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        cad::cadsettings().cadopt015 = c.samecount;
        cad::grouplikepieces(c.lengths, c.noopenings);
        std::vector<int32_t> counts;
        std::vector<bool> grouped;
        for (const auto& p : c.lengths) counts.push_back(p.groupcount), grouped.push_back(p.grouped);
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(grouped, c.grouped);
        // The empty case has no first length to read.
        if (!c.lengths.empty()) {
            EXPECT_EQ(c.lengths[0].groupendposition, c.end);
        }
    }

    // Rows below and above an opening on the same runs: each row its own group.
    Runlengths rows;
    for (double run : {1.0, 2.0, 3.0}) {
        // Both rows of a run are added before the next run, so the groups lie interleaved in the
        // list. The first two entries each lead a group of 3, and the other four are followers.
        for (double y1 : {2.0, 40.0}) {
            Runpiecerecord p = vlength(12 * (run - 1), 10, run);
            p.y1 = y1, p.y2 = y1 + 18, p.piecelen = 18, p.fullbars = 0;
            p.pieceindex = y1 == 2 ? 1 : 3;
            rows.push_back(p);
        }
    }
    cad::cadsettings().cadopt015 = 1;
    cad::grouplikepieces(rows, false);
    std::vector<int32_t> counts;
    for (const auto& p : rows) counts.push_back(p.groupcount);
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 3, 0, 0, 0, 0}));
}

// The takeoff of a RANG line over a drawn rectangle, each length handed to
// the run callout drawer recorded before it is drawn.
class RangFinishDrawing : public testsupport::FamilyTest {
protected:
    // What the drawer was given for one length. The group end is the drawer's far coordinate and
    // the grouped flag is its no-draw argument.
    struct Handed {
        double x1, y1, x2, y2, spacing, groupend;
        int32_t count;
        bool grouped, plain;
    };
    void SetUp() override {
        FamilyTest::SetUp();
        cad::cadsettings().cadopt015 = 1;
        cad::cadsettings().cadopt016 = 0;
        cad::cadsettings().cadopt121 = false;
        cad::cadsettings().cadopt086 = true;
        outline = cad::pickentityfrom(*doc->AddLightWeightPolyline({{0, 0}, {120, 0}, {120, 60}, {0, 60}}, true),
                                      {0, 0, 0});
        // The lambda holds this fixture and is stored in shared state, so it must not outlive the
        // test.
        cad::takeoffdrawers().runcallout =
            [this](std::vector<datafiles::Barline>& list, int32_t index, double angle, int32_t callno, double scale,
                   double x1, double y1, double x2, double y2, double length, double stock, double lap, double full,
                   double last, double size, double diameter, bool collect, std::vector<datafiles::Barline>& lines,
                   bool nodraw, double startlength, double starthook, double endhook, double spacing,
                   double startextra, double lastextension, int32_t endsplice, int32_t hookmode, bool differs,
                   int32_t endmode, double farcoord, bool plain, bool salink) {
                // Compared by address: the drawer has to work on the fixture's own lists, not on
                // copies.
                EXPECT_EQ(&list, &barlist);
                EXPECT_EQ(index, 1);
                EXPECT_EQ(callno, 7);
                EXPECT_EQ(angle, 0);
                EXPECT_EQ(scale, 4);
                EXPECT_TRUE(collect);
                EXPECT_FALSE(salink);
                EXPECT_EQ(&lines, &dwork);
                // The count is not an argument. It is read from the takeoff state, so it must be
                // set there before the drawer is called.
                handed.push_back({x1, y1, x2, y2, spacing, farcoord, cad::takeoffstate().calloutbarcount, nodraw, plain});
                // Passed on to the real drawer, as the finished lines and the saved drawing are
                // checked as well.
                cad::drawruncalloutplain(list, index, angle, callno, scale, x1, y1, x2, y2, length, stock, lap, full,
                                         last, size, diameter, collect, lines, nodraw, startlength, starthook, endhook,
                                         spacing, startextra, lastextension, endsplice, hookmode, differs, endmode,
                                         farcoord, plain, salink);
            };
    }
    void TearDown() override {
        // Puts back the default drawers; otherwise a later takeoff would call into a destroyed
        // fixture.
        cad::takeoffdrawers() = cad::Takeoffdrawers{};
        FamilyTest::TearDown();
    }
    static datafiles::Barline rang(std::vector<std::pair<int, int32_t>> more = {}) {
        datafiles::Barline l = testsupport::BarlineBuilder().code("RANG").size("5");
        l.callno = 7;
        l.functiongroup = 4;
        // Distances go in as quarter inches: 48 in slot 1 is handed on as a spacing of 12.
        for (auto [k, v] : std::vector<std::pair<int, int32_t>>{{1, 48}, {2, 2880}, {10, 2880}, {3, 120}, {12, 8}})
            l.dfinputs[static_cast<std::size_t>(k)] = v;
        // Applied after the defaults, so an entry here replaces the default in the same slot.
        for (auto [k, v] : more) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }
    void takeoff(const datafiles::Barline& l) {
        handed.clear();
        // Both lists count from 1 and slot 0 is left blank. The first finished line fills the slot
        // already there, so two lines make a size of 3.
        barlist.assign(2, datafiles::Barline{});
        barlist[1] = l;
        dwork.assign(2, datafiles::Barline{});
        cad::fcntakeoff(*outline, 1, barlist, dwork, 0);
    }
    std::vector<double> spacings() const {
        std::vector<double> out;
        for (const Handed& h : handed) out.push_back(h.spacing);
        return out;
    }

    std::shared_ptr<cad::Pickentity> outline;
    std::vector<datafiles::Barline> barlist, dwork;
    std::vector<Handed> handed;
};

TEST_F(RangFinishDrawing, EveryLengthHandedWithItsGroup) {
    takeoff(rang());
    // Vertical runs stand from 2 to 118 and horizontal ones from 2 to 58. Steps of 12 reach 110
    // and 50, and a closing run at the far end makes 11 and 6.
    ASSERT_EQ(handed.size(), 17u);
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const double x = i < 10 ? 2 + 12.0 * static_cast<double>(i) : 118;
        EXPECT_EQ((std::vector<double>{r4(handed[i].x1), r4(handed[i].y1), r4(handed[i].x2), r4(handed[i].y2)}),
                  (std::vector<double>{x, 2, x, 58}));
        EXPECT_EQ(handed[i].grouped, i > 0);
        EXPECT_EQ(handed[i].count, i == 0 ? 11 : 0);
        EXPECT_EQ(handed[i].plain, i == 0);
        // The last vertical run is only 8 from the one before, yet the nominal spacing is handed
        // over.
        EXPECT_EQ(handed[i].spacing, 12);
    }
    EXPECT_EQ(handed[0].groupend, 118);
    EXPECT_EQ(handed[1].groupend, 0);
    for (std::size_t i = 11; i < 17; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(handed[i].grouped, i > 11);
        EXPECT_EQ(handed[i].count, i == 11 ? 6 : 0);
        EXPECT_EQ(r4(handed[i].x1), 2);
        EXPECT_EQ(r4(handed[i].x2), 118);
    }
    EXPECT_EQ(r4(handed[11].y1), 2);
    EXPECT_EQ(r4(handed[16].y1), 58);
    // For horizontal runs the group ends at a y position, for vertical ones at an x position.
    EXPECT_EQ(handed[11].groupend, 58);
    EXPECT_TRUE(handed[11].plain);

    // Every length's bar line, the grouped ones too, folded into one line
    // for each direction with the runs in its REQ; numbers run on into the
    // horizontal runs, and the notice counts the runs.
    EXPECT_EQ(cad::takeoffstate().rangpiecenumber, 17);
    // The run index starts again for each direction, so it ends at the 6 horizontal runs, while
    // the piece number goes on to 11 + 6 = 17.
    EXPECT_EQ(cad::takeoffstate().rangrunindex, 6);
    ASSERT_EQ(dwork.size(), 3u);
    // Tag lengths are in quarter inches as well: 56 x 4 = 224 and 116 x 4 = 464.
    struct Finished {
        int32_t req, taglen;
        const char* codes;
        const char* note;
    } finished[] = {{11, 224, "FVVVRN1#1", "Plc L-R @12\""}, {6, 464, "FHHHRN12#1", "Plc B-T @12\""}};
    for (std::size_t i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const Finished& f = finished[i - 1];
        EXPECT_EQ(dwork[i].qty, 1);
        EXPECT_EQ(dwork[i].req, f.req);
        EXPECT_EQ(dwork[i].taglen, f.taglen);
        EXPECT_EQ(dwork[i].structure.text(), f.codes);
        EXPECT_EQ(dwork[i].comment.text(), f.note);
        EXPECT_EQ(dwork[i].callno, 7);
        EXPECT_EQ(dwork[i].functiongroup, 4);
    }
    EXPECT_EQ(app::state().cad.rangruncounttext, "11 Vertical Runs\r\n\r\n\r\n6 Horizontal Runs\r\n");

    // Read back: one drawn bar for each direction, on the rebar layer,
    // linked to the line, standing a quarter across the plain rectangle.
    const auto d = readback("RANG.DXF");
    EXPECT_EQ(d["errors"], 0);
    std::vector<nlohmann::json> bars;
    // Only open polylines are bars; the rectangle itself is a closed one.
    for (const auto& e : d["entities"])
        if (e["type"] == "LWPOLYLINE" && e["closed"] == false) bars.push_back(e);
    ASSERT_EQ(bars.size(), 2u);
    for (const auto& b : bars) {
        EXPECT_EQ(b["layer"], "REBAR");
        EXPECT_EQ(b["link"], nlohmann::json::parse(R"([" 7"])"));
    }
    // A quarter of the spread from the first run: 2 + 116 / 4 = 31 across, and 2 + 56 / 4 = 16 up.
    // Neither has to fall on a run's own position.
    EXPECT_EQ(bars[0]["vertices"], nlohmann::json::parse("[[31, 2], [31, 58]]"));
    EXPECT_EQ(bars[1]["vertices"], nlohmann::json::parse("[[2, 16], [118, 16]]"));
}

TEST_F(RangFinishDrawing, OpeningsRepeatsAndShownSpacing) {
    // Groups only from a repeat count of 1.
    cad::cadsettings().cadopt015 = 2;
    takeoff(rang());
    ASSERT_EQ(handed.size(), 17u);
    // Too low a repeat count leaves the lengths ungrouped, but all 17 are still handed over.
    for (const Handed& h : handed) EXPECT_EQ(h.count, 0);
    cad::cadsettings().cadopt015 = 1;

    // Symmetric spacing shows the spacing asked for, not the stretched one.
    takeoff(rang({{32, 3}}));
    ASSERT_EQ(handed.size(), 17u);
    EXPECT_EQ(spacings(), std::vector<double>(17, 12));
    // 116 is no multiple of 12, so equal steps cannot be 12 even though 12 is shown.
    EXPECT_NE(handed[1].x1 - handed[0].x1, 12);
    takeoff(rang({{32, 3}, {9, 64}}));
    std::vector<double> expected;
    // Slot 9 gives the vertical runs a spacing of their own, 64 / 4 = 16, and leaves the
    // horizontal ones at 12.
    for (const Handed& h : handed) expected.push_back(h.x1 == h.x2 ? 16 : 12);
    EXPECT_EQ(spacings(), expected);
    // The expected list is built from the handed lengths, so its two ends are checked to prove
    // that both directions are in it.
    EXPECT_EQ(expected.front(), 16);
    EXPECT_EQ(expected.back(), 12);

    // An opening inside: never the plain rectangle.
    doc->AddLightWeightPolyline({{50, 20}, {70, 20}, {70, 40}, {50, 40}}, true);
    takeoff(rang());
    // Without a length the loop below would pass with nothing checked.
    ASSERT_FALSE(handed.empty());
    for (const Handed& h : handed) EXPECT_FALSE(h.plain);
}

}  // namespace
