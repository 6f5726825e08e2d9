// The weight-totals array: each counted line lands under its material item
// and bent class in kinds 0 to 3, tagged lines again in part 2, single
// coatings only while estimating; class 5 and the grand-total row add up
// only elements that carry pieces or weight. Its operations: negating,
// adding, and the weight-per-foot and bar-size averages. Lists longer than
// an Integer are totalled, and a size/grade remembered from one material
// table is never taken for another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "bending/weights/weighttotalsops.h"
#include "platform/files/error.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using bending::Weighttotalsarray;
using testsupport::BarlineBuilder;
using W = Weighttotalsarray;
using Lines = std::vector<datafiles::Barline>;

app::Materialrecord material(const char* category, const char* name, const char* factor, double perunit,
                             int32_t sqft = 0) {
    app::Materialrecord m;
    m.category = category;
    m.mat6 = name;
    m.wtfactor = factor;
    m.lbsperunit = perunit;
    m.sqftper = sqft;
    return m;
}

// The default table with a mesh sheet, a mesh roll, a labor code and a bar
// sold by the linear foot added after it.
class WeightTotals : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        int32_t next = s.core.materialcount;
        s.core.materialtable[next++] = material("M", "W6", "Q", 20, 100);
        s.core.materialtable[next++] = material("M", "R6", "Q", 90, 750);
        s.core.materialtable[next++] = material("L", "LB", "", 0);
        s.core.materialtable[next++] = material("R", "DWL", "F", 1.043);
        app::countmaterials();
    }

    static int32_t item(const char* name) { return app::findsize(name); }
    static int32_t grand() { return app::state().core.materialcount; }
    static Lines list(std::initializer_list<datafiles::Barline> lines) {
        Lines out(1);
        out.insert(out.end(), lines);
        return out;
    }
    static W totalsof(const Lines& lines, bool labor = false) {
        W t;
        bending::weighttotalsall(lines, t, labor);
        return t;
    }
    // 10 straight #5 bars of 20 ft: 208.6, weighed 209 lb.
    static BarlineBuilder ten5() { return BarlineBuilder().qty(10).size("#5").taglen(960); }
};

TEST_F(WeightTotals, AStraightLineLandsInItsClassClassFiveAndTheGrandTotal) {
    const W t = totalsof(list({ten5()}));
    ASSERT_EQ(t.items(), grand());
    ASSERT_EQ(t.coatings(), 5);
    const int32_t i = item("#5");
    for (int32_t row : {i, grand()})
        for (int cls : {W::straight, W::allclasses}) {
            EXPECT_EQ(t(row, cls, W::linecount, 1, 1), 1);
            EXPECT_EQ(t(row, cls, W::pieces, 1, 1), 10);
            EXPECT_EQ(t(row, cls, W::weight, 1, 1), 209);
        }
    // Nothing in part 2, at a single coating, in another class or as feet
    // (#5 is sold by the imperial foot, not the linear foot).
    double elsewhere = 0;
    for (int32_t r = 1; r <= t.items(); ++r)
        for (int cls = 1; cls <= W::classes; ++cls)
            for (int kind = 0; kind < W::kinds; ++kind)
                for (int part = 1; part <= 2; ++part)
                    for (int c = 1; c <= t.coatings(); ++c) {
                        const bool counted = (r == i || r == grand()) && (cls == 1 || cls == 5) && kind < 3 &&
                                             part == 1 && c == 1;
                        if (!counted) elsewhere += std::abs(t(r, cls, kind, part, c));
                    }
    EXPECT_EQ(elsewhere, 0);
}

// The fresh table names the imperial bars by bare number too ("5"): those
// lines count under the bar's own entry, on one row with "#5". A bare
// soft-metric size is an entry of its own.
TEST_F(WeightTotals, ABarWrittenByItsBareNumberCountsUnderItsOwnEntry) {
    ASSERT_NE(item("5"), item("#5"));
    const W t = totalsof(list({ten5(), BarlineBuilder().qty(10).size("5").taglen(960)}));
    EXPECT_EQ(t(item("#5"), W::straight, W::linecount, 1, 1), 2);
    EXPECT_EQ(t(item("#5"), W::straight, W::weight, 1, 1), 418);
    EXPECT_EQ(t(item("5"), W::allclasses, W::weight, 1, 1), 0);

    auto& s = app::state();
    s.core.currentjob.szish = "S";
    app::setunitmodes();
    const W metric = totalsof(list({BarlineBuilder().qty(1).size("16").taglen(960)}));
    EXPECT_GT(metric(item("16"), W::straight, W::linecount, 1, 1), 0);
}

TEST_F(WeightTotals, TaggedLinesAreCountedAgainAsPiecesAndWeightButNotAsLines) {
    const W t = totalsof(list({ten5().fab("T")}));
    const int32_t i = item("#5");
    EXPECT_EQ(t(i, W::straight, W::pieces, W::taggedlines, 1), 10);
    EXPECT_EQ(t(i, W::straight, W::weight, W::taggedlines, 1), 209);
    EXPECT_EQ(t(i, W::straight, W::linecount, W::taggedlines, 1), 0);
    EXPECT_EQ(t(grand(), W::allclasses, W::weight, W::taggedlines, 1), 209);
}

TEST_F(WeightTotals, BentClassesAndWhatIsNotCounted) {
    const W t = totalsof(list({
        ten5().type("17"),                                 // heavy bent
        BarlineBuilder().qty(4).size("#3").type("17").taglen(480),  // light bent at #3
        BarlineBuilder().qty(3).size("#5"),                // no length: not a material line
        ten5().qty(0),                                     // no pieces
        ten5().size("#99"),                                // not in the table
        ten5().code("C"),                                  // a comment line
        BarlineBuilder().qty(5).size("ACC").acclbs(12),    // an accessory needs no length
    }));
    EXPECT_EQ(t(item("#5"), W::heavybent, W::weight, 1, 1), 209);
    EXPECT_EQ(t(item("#3"), W::lightbent, W::pieces, 1, 1), 4);
    EXPECT_EQ(t(item("ACC"), W::straight, W::weight, 1, 1), 12);
    EXPECT_EQ(t(grand(), W::allclasses, W::linecount, 1, 1), 3);
    EXPECT_EQ(t(grand(), W::allclasses, W::weight, 1, 1), 209 + 15 + 12);  // #3: 4 x 10 ft x 0.376
}

TEST_F(WeightTotals, LinesThatCancelCarryNothingIntoTheTotals) {
    const W t = totalsof(list({ten5(), ten5().minus()}));
    const int32_t i = item("#5");
    EXPECT_EQ(t(i, W::straight, W::linecount, 1, 1), 2);
    EXPECT_EQ(t(i, W::straight, W::weight, 1, 1), 0);
    EXPECT_EQ(t(i, W::allclasses, W::linecount, 1, 1), 0);
    EXPECT_EQ(t(grand(), W::straight, W::linecount, 1, 1), 0);
}

TEST_F(WeightTotals, MeshFeetLaborAndMetricKilograms) {
    const W t = totalsof(list({BarlineBuilder().qty(12).size("W6"),
                               BarlineBuilder().qty(2).size("DWL").taglen(480).lab("LB"),
                               ten5().lab("LB").qty(5)}),
                         true);
    // Mesh sheets reach coating position 2 outside estimating too.
    EXPECT_EQ(t(item("W6"), W::straight, W::pieces, 1, 1), 12);
    EXPECT_EQ(t(item("W6"), W::straight, W::pieces, 1, 2), 12);
    EXPECT_EQ(t(item("DWL"), W::straight, W::feet, 1, 1), 20);
    EXPECT_EQ(t(grand(), W::allclasses, W::feet, 1, 1), 0);
    // 2 + 5 labor pieces, counted in class 1 and carried to the grand total.
    EXPECT_EQ(t(item("LB"), W::straight, W::pieces, 1, 1), 7);
    EXPECT_EQ(t(item("LB"), W::allclasses, W::pieces, 1, 1), 7);
    EXPECT_EQ(totalsof(list({ten5().lab("LB")}), false)(item("LB"), 1, W::pieces, 1, 1), 0);

    auto& s = app::state();
    s.core.currentjob.lenim = "M";
    app::setunitmodes();
    const W metric = totalsof(list({ten5().taglen(6096)}));  // 20 ft in millimetres
    EXPECT_DOUBLE_EQ(metric(item("#5"), W::straight, W::weight, 1, 1), 209 * 0.4536);
}

TEST_F(WeightTotals, EstimatingSplitsCoatings) {
    auto& s = app::state();
    s.core.modeestimating = true;
    struct Case {
        const char* code;
        bool detailed;
        int position;
    };
    for (const Case& c : {Case{"EP", false, 3}, Case{"GA", false, 4}, Case{"SS", false, 2}, Case{"SS", true, 5},
                          Case{"", false, 2}}) {
        s.printing.reportmodeflag3 = c.detailed ? -1 : 0;
        const W t = totalsof(list({ten5().ep(c.code).fab("T")}));
        SCOPED_TRACE(std::string(c.code) + (c.detailed ? " detailed" : ""));
        EXPECT_EQ(t.coatings(), c.detailed ? 12 : 5);
        const int32_t i = item("#5");
        for (int position = 2; position <= t.coatings(); ++position) {
            const double expected = position == c.position ? 209 : 0;
            EXPECT_EQ(t(i, W::straight, W::weight, 1, position), expected);
            EXPECT_EQ(t(i, W::straight, W::weight, W::taggedlines, position), expected);
            EXPECT_EQ(t(i, W::straight, W::linecount, 1, position), expected ? 1 : 0);
        }
        EXPECT_EQ(t(i, W::straight, W::weight, 1, 1), 209);
        // Tagged pieces have no coating split.
        EXPECT_EQ(t(i, W::straight, W::pieces, W::taggedlines, c.position), 0);
    }
}

TEST_F(WeightTotals, EstimatingClassesAndTheRebarOnlyGrandTotal) {
    auto& s = app::state();
    s.core.modeestimating = true;
    s.settings.opt398 = true;
    const Lines lines = list({ten5().type("M"), ten5().type("L"), BarlineBuilder().qty(5).size("ACC").acclbs(40)});
    W t = totalsof(lines);
    EXPECT_EQ(t(item("#5"), W::stockmill, W::weight, 1, 1), 209);
    EXPECT_EQ(t(item("#5"), W::lightbent, W::weight, 1, 1), 209);
    EXPECT_EQ(t(item("ACC"), W::allclasses, W::weight, 1, 1), 40);
    EXPECT_EQ(t.grandtotalweight(), 418);
    s.printing.reportmodeflag1 = -1;  // classes from the bend type, every material
    t = totalsof(lines);
    EXPECT_EQ(t(item("#5"), W::straight, W::weight, 1, 1), 0);
    EXPECT_EQ(t.grandtotalweight(), 458);
}

TEST_F(WeightTotals, ListsLongerThanAnIntegerAreTotalled) {
    Lines lines(1);
    lines.resize(40001, ten5());
    const W t = totalsof(lines);
    EXPECT_EQ(t(grand(), W::allclasses, W::linecount, 1, 1), 40000);
    EXPECT_EQ(t.grandtotalweight(), 40000 * 209);
    W part;
    bending::weighttotalsrange(39000, 50000, lines, part, false);
    EXPECT_EQ(part.grandtotalweight(), 1001 * 209);
}

TEST_F(WeightTotals, ARememberedSizeIsForgottenWhenTheTableIsLoadedAgain) {
    auto& s = app::state();
    const Lines lines = list({ten5()});
    EXPECT_EQ(totalsof(lines)(item("#5"), 1, W::weight, 1, 1), 209);
    // The same table with #4 and #5 swapped.
    std::swap(s.core.materialtable[2], s.core.materialtable[3]);
    app::countmaterials();
    ASSERT_EQ(item("#5"), 2);
    const W t = totalsof(lines);
    EXPECT_EQ(t(2, 1, W::weight, 1, 1), 209);
    EXPECT_EQ(t(3, 1, W::weight, 1, 1), 0);
}

// Every line's size is looked up in the table as it is: a line never takes
// the entry of the line before it, whatever changed in between.
TEST_F(WeightTotals, EachLineIsLookedUpInTheTableAsItIs) {
    auto& s = app::state();
    // Names are told apart by letter case: a "w6" line follows no "W6" line.
    const datafiles::Barline sheet = BarlineBuilder().qty(3).size("W6");
    const W one = totalsof(list({sheet}));
    const W both = totalsof(list({sheet, BarlineBuilder().qty(3).size("w6")}));
    for (int32_t kind : {W::linecount, W::pieces, W::weight})
        EXPECT_EQ(both(item("W6"), W::allclasses, kind, 1, 1), one(item("W6"), W::allclasses, kind, 1, 1));
    // #4 and #5 swapped in place, the table not counted again.
    const Lines lines = list({ten5()});
    EXPECT_EQ(totalsof(lines)(3, 1, W::weight, 1, 1), 209);
    std::swap(s.core.materialtable[2], s.core.materialtable[3]);
    const W t = totalsof(lines);
    EXPECT_EQ(t(2, 1, W::weight, 1, 1), 209);
    EXPECT_EQ(t(3, 1, W::weight, 1, 1), 0);
}

// A pass asks the table about each size/grade and bend type it meets once:
// a long list totals exactly as its lines totalled one by one (each looked
// up afresh), and compares no more table entries than one of each line.
TEST_F(WeightTotals, APassLooksEachSizeUpOnceAndTotalsAsItsLinesOneByOne) {
    auto& s = app::state();
    // Sizes alike but for letter case, padding or a bare number, with and
    // without a bend; mesh, a bar by the foot, tagged, coated, negative,
    // unknown and accessory lines. (Lines that cancel to nothing in a class
    // carry no line count into class 5: that sum is not taken line by line.)
    const Lines few = list({ten5(), ten5().type("17"), BarlineBuilder().qty(4).size("#3").type("17").taglen(480),
                            BarlineBuilder().qty(4).size("#3").taglen(480).ep("EP"), ten5().size(" #5"),
                            ten5().size("5").type("T1").fab("T"), BarlineBuilder().qty(3).size("W6"),
                            BarlineBuilder().qty(3).size("w6"), BarlineBuilder().qty(2).size("DWL").taglen(480),
                            ten5().minus().qty(4).type("17").ep("GA"), ten5().size("#99"),
                            BarlineBuilder().qty(5).size("ACC").acclbs(12)});
    constexpr int copies = 50;
    Lines many(1);
    for (int k = 0; k < copies; ++k) many.insert(many.end(), few.begin() + 1, few.end());
    for (bool estimating : {false, true}) {
        SCOPED_TRACE(estimating ? "estimating" : "detailing");
        s.core.modeestimating = estimating;
        W sum;
        sum.redim(grand(), W::fewcoatings);
        for (std::size_t i = 1; i < few.size(); ++i) {
            const W one = totalsof(list({few[i]}));
            for (int32_t r = 1; r <= grand(); ++r)
                for (int cls = 1; cls <= W::classes; ++cls)
                    for (int kind = 0; kind < W::kinds; ++kind)
                        for (int part = 1; part <= W::parts; ++part)
                            for (int c = 1; c <= W::fewcoatings; ++c)
                                sum(r, cls, kind, part, c) += copies * one(r, cls, kind, part, c);
        }
        const auto before = app::materialentriescompared();
        const W once = totalsof(few);
        const auto compared = app::materialentriescompared() - before;
        const W t = totalsof(many);
        EXPECT_GT(compared, 0);
        EXPECT_EQ(app::materialentriescompared() - before - compared, compared);
        EXPECT_EQ(t.grandtotalweight(), copies * once.grandtotalweight());
        int differing = 0;
        for (int32_t r = 1; r <= grand(); ++r)
            for (int cls = 1; cls <= W::classes; ++cls)
                for (int kind = 0; kind < W::kinds; ++kind)
                    for (int part = 1; part <= W::parts; ++part)
                        for (int c = 1; c <= W::fewcoatings; ++c)
                            // Mesh sheets are fractions: added in another order.
                            if (std::abs(t(r, cls, kind, part, c) - sum(r, cls, kind, part, c)) >
                                1e-9 * std::max(1.0, std::abs(sum(r, cls, kind, part, c))))
                                ++differing;
        EXPECT_EQ(differing, 0);
        EXPECT_GT(t.grandtotalweight(), 0);
    }
}

TEST_F(WeightTotals, AnEmptyTableOrListGivesZeros) {
    EXPECT_EQ(totalsof(list({})).grandtotalweight(), 0);
    app::state().core.materialtable.clear();
    app::countmaterials();
    const W t = totalsof(list({ten5()}));
    EXPECT_EQ(t.items(), 0);
    EXPECT_EQ(t.grandtotalweight(), 0);
    EXPECT_THROW(t(1, 1, 1, 1, 1), platform::Error);
}

TEST_F(WeightTotals, NegatingAndAdding) {
    const W t = totalsof(list({ten5(), ten5().type("17").fab("T"), BarlineBuilder().qty(12).size("W6")}));
    W twice = t;
    bending::negateweighttotals(twice);
    EXPECT_EQ(twice(item("#5"), 1, W::weight, 1, 1), -209);
    EXPECT_EQ(twice(item("#5"), 1, W::linecount, 1, 1), 1);
    bending::negateweighttotals(twice);
    for (int32_t i = 1; i <= t.items(); ++i)
        for (int cls = 1; cls <= W::classes; ++cls)
            for (int kind = 0; kind < W::kinds; ++kind)
                for (int c = 1; c <= t.coatings(); ++c) ASSERT_EQ(twice(i, cls, kind, 1, c), t(i, cls, kind, 1, c));

    W copy;
    copy.redim(t.items(), t.coatings());
    bending::addintoweighttotals(t, copy);
    EXPECT_EQ(copy.grandtotalweight(), t.grandtotalweight());
    EXPECT_EQ(copy(item("#5"), W::allclasses, W::pieces, W::taggedlines, 1), 10);
    EXPECT_EQ(copy(item("#5"), W::allclasses, W::linecount, 1, 1), 0);
    W same = t;
    bending::addweighttotals(t, same, false);
    EXPECT_EQ(same.grandtotalweight(), 0);
    EXPECT_EQ(same(item("W6"), 1, W::pieces, 1, 2), 0);
    EXPECT_EQ(same(item("#5"), 1, W::linecount, 1, 1), 1);

    // A target too small is refused before it is touched.
    W small;
    small.redim(t.items() - 10, t.coatings());
    small(1, 1, W::weight, 1, 1) = 7;
    EXPECT_THROW(bending::addintoweighttotals(t, small), platform::Error);
    EXPECT_EQ(small(1, 1, W::weight, 1, 1), 7);
}

TEST_F(WeightTotals, AveragesOfTheRebar) {
    W t;
    t.redim(grand(), 5);
    t(item("#5"), W::allclasses, W::weight, 1, 1) = 1000;
    t(item("#7"), W::allclasses, W::weight, 1, 1) = 2000;
    t(grand(), W::allclasses, W::weight, 1, 1) = 3000;
    // 3000 / (1000 / 1.043 + 2000 / 2.044)
    EXPECT_NEAR(bending::totalsbysize(t, 1), 1.5486, 0.00005);
    t(item("#7"), W::allclasses, W::weight, 1, 1) = 0;
    t(item("#8"), W::allclasses, W::weight, 1, 1) = 2000;
    EXPECT_DOUBLE_EQ(bending::totalsbysizeclass(t, 1), 7);  // (1000 x 5 + 2000 x 8) / 3000
    // Mesh raises the grand total, not the rebar sums.
    t(item("W6"), W::allclasses, W::weight, 1, 1) = 1000;
    t(grand(), W::allclasses, W::weight, 1, 1) = 4000;
    EXPECT_DOUBLE_EQ(bending::totalsbysizeclass(t, 1), 21000.0 / 4000);
    EXPECT_EQ(bending::totalsbysize(t, 2), 0);  // nothing at that coating
    EXPECT_EQ(bending::totalsbysize(t, 9), 0);  // no such coating
}

TEST_F(WeightTotals, ProductionReportCell) {
    datafiles::Stocklengthpairs table{};
    table[5][2][2] = 480;
    table[5][1][2] = 40000;
    table[6][2][1] = 480;
    table[6][1][1] = 12;
    EXPECT_EQ(bending::prodreportcell(1, 5, 480, table), 32000);
    EXPECT_EQ(bending::prodreportcell(1, 6, 480, table), 12);
    EXPECT_EQ(bending::prodreportcell(1, 6, 481, table), 0);
    for (auto [kind, row, length] : {std::tuple{2, 5, 480}, std::tuple{1, 1, 480}, std::tuple{1, 19, 480},
                                     std::tuple{1, 5, 0}})
        EXPECT_EQ(bending::prodreportcell(kind, row, length, table), 0);
}

}  // namespace
