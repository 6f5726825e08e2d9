// Line totals: whole-pound weights by the material's weight unit (per foot,
// per piece, per bag; only upper-case letters count), rounded once to the
// nearest pound or up with settings line 614 = 2; metric lengths through
// 0.15748 and, with line 285, whole inches; recut lines under the union
// rule; total feet; bag counts; accessory lines made from accessory
// materials and their summary text; the weight-table row titles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "app/units/barsizes.h"
#include "app/units/materialrecord.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/weights/linetotals.h"
#include "bending/weights/weights.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

// Runs the line total functions against a five-row material table and checks results worked out by
// hand. Each test builds bar lines with BarlineBuilder, whose copies change one field at a time,
// and passes them to the functions under test. These find the material by the line's size text, so
// a size with no matching row gives zero, except for ACC lines, which carry their own pounds.
// Table, unit flags and settings all live in the shared app::state(), so a setting changed midway
// through a test holds for the checks after it.
class LineTotals : public testsupport::AppTest {
protected:
    // The table starts as one blank record, so the first add lands at index 1 and row 0 stays free
    // to mean "no material". The order of the add calls fixes the row numbers noted beside them.
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.currentjob.szish = "I";
        s.core.currentjob.lenim = "I";
        app::setunitmodes();
        s.core.lengthimperial = true;
        s.core.lengthmetric = false;
        auto& t = s.core.materialtable;
        t.assign(1, app::Materialrecord{});
        add("R", "#4", "", "L", 1.0, 0);         // 1
        add("A", "CHAIR", "BAR CHAIR 3", "B", 2.5, 10);  // 2
        add("A", "TIE", "TIE WIRE", "Q", 0.5, 0);    // 3
        add("R", "#5", "", "l", 1.043, 0);       // 4: lower-case unit
        add("A", "POLY", "VAPOR BAR", "F", 0.1, 0);  // 5
        // Has to follow the last add so that the count covers all five rows; the bag test takes
        // materialcount + 1 as an index past the table.
        app::countmaterials();
    }
    // Appends a row to the shared table. Only category "R" gets "I" in ish; the other categories
    // leave it blank.
    void add(const char* category, const char* name, const char* longname, const char* unit, double pounds,
             int32_t perbag) {
        app::Materialrecord m;
        m.category = category;
        m.ish = std::string(category) == "R" ? "I" : "";
        m.mat6 = name;
        m.mat12 = longname;
        m.wtfactor = unit;
        m.lbsperunit = pounds;
        m.qtyperbag = perbag;
        app::state().core.materialtable.push_back(m);
    }
    static int32_t index(const char* name) {
        const auto& t = app::state().core.materialtable;
        // Starts past the blank row 0, which lets 0 stand for a name that was not found.
        for (std::size_t i = 1; i < t.size(); ++i)
            if (t[i].mat6.text() == name) return static_cast<int32_t>(i);
        return 0;
    }
};

TEST_F(LineTotals, WeightByUnitRoundedOnceAtTheEnd) {
    const datafiles::Barline ten = BarlineBuilder().size("#4").qty(10).taglen(961);  // 20-001
    EXPECT_EQ(bending::linetotals(ten, true), 200);  // Int(200.208 + 0.5)
    // Int here goes down, not towards zero: -200.208 + 0.5 = -199.708 becomes -200, so a minus
    // line cancels its plus line exactly. Cutting off the fraction would give -199.
    EXPECT_EQ(bending::linetotals(BarlineBuilder(ten).minus(), true), -200);  // Int(-200.208 + 0.5)
    // 2 x 3 x 200.208 = 1201.25, so 1201. Rounding the single line first would give 6 x 200 =
    // 1200, which is how this check shows that rounding comes last.
    EXPECT_EQ(bending::linetotals(BarlineBuilder(ten).req(2).times(3), true), 1201);
    app::state().settings.opt614 = 2;
    EXPECT_EQ(bending::linetotals(ten, true), 201);
    // One piece of 48 quarters is one foot at 1.0 lb. Rounding up must leave a whole number alone
    // and not turn it into 2.
    EXPECT_EQ(bending::linetotals(BarlineBuilder().size("#4").qty(1).taglen(48), true), 1);  // exact stays

    // Back to nearest rounding, which the remaining checks count on.
    app::state().settings.opt614 = 0;
    EXPECT_EQ(bending::linetotals(BarlineBuilder().size("TIE").qty(7), true), 4);      // 3.5 up
    // 25 chairs at 10 to a bag fill three bags, the last one partly; 3 x 2.5 = 7.5 lb rounds to 8.
    // Weighing by the piece would give 62.5.
    EXPECT_EQ(bending::linetotals(BarlineBuilder().size("CHAIR").qty(25), true), 8);   // 3 bags x 2.5
    // 4800 quarters are 100 feet, so two pieces make 200 feet at 0.1 lb.
    EXPECT_EQ(bending::linetotals(BarlineBuilder().size("POLY").qty(2).taglen(4800), true), 20);
    EXPECT_EQ(bending::linetotals(BarlineBuilder().size("#5").qty(10).taglen(961), true), 0);  // "l"
    EXPECT_EQ(bending::linetotals(BarlineBuilder().size("#9").qty(10).taglen(961), true), 0);  // unknown
    // An accessory line weighs its own pounds, with or without an entry.
    EXPECT_EQ(bending::linetotals(BarlineBuilder().size("ACC").qty(4).acclbs(37), true), 37);
    EXPECT_EQ(bending::lineweight(BarlineBuilder(ten)), 200);
    EXPECT_EQ(bending::lineweight(BarlineBuilder(ten).code("C")), 0);  // function lines are not plain lines
}

TEST_F(LineTotals, MetricLengthsAndWholeInches) {
    // 6100 mm = 960.628 quarters; with line 285 961, then whole inches: 960.
    const datafiles::Barline line = BarlineBuilder().size("#4").qty(100).taglen(6100);
    // 100 x 960.628 / 48 = 2001.3 feet at 1 lb; with setting 285 off the fraction of a quarter
    // inch is kept in the sum.
    EXPECT_EQ(bending::linetotals(line, false), 2001);  // 2001.3
    app::state().settings.opt285 = true;
    EXPECT_EQ(bending::linetotals(line, false), 2000);
    // Setting 285 is still on: 6096 mm is 959.998 quarters, which becomes 960, or 20 feet a piece.
    EXPECT_EQ(bending::linetotals(BarlineBuilder().size("#4").qty(1000).taglen(6096), false), 20000);
    // The imperial flag, not the job, says what the lengths are.
    EXPECT_EQ(bending::linetotals(BarlineBuilder().size("#4").qty(10).taglen(961), true), 200);
}

TEST_F(LineTotals, RecutLinesUnderTheUnionRule) {
    // The tag length is 961 quarters but the shop length is 480, or 10 feet, and k9 holds 3
    // pieces, so the two ways of weighing give clearly different totals.
    const datafiles::Barline recut = BarlineBuilder().size("#4").qty(10).taglen(961).rcshoplen(480).k9(3);
    const datafiles::Barline cut = BarlineBuilder(recut).rccode("R");
    EXPECT_EQ(bending::linetotals(recut, true), 200);  // without the rule: the tag length
    app::state().settings.unionrule = true;
    EXPECT_EQ(bending::linetotals(recut, true), 30);  // 3 pieces of 10 feet
    // With the rule on, a line with recut code R weighs nothing, although it has the same size,
    // quantity and lengths as the line above.
    EXPECT_EQ(bending::linetotals(cut, true), 0);
    // The 3 pieces from k9 serve the sum only; the line's own quantity must come through
    // unchanged.
    EXPECT_EQ(recut.qty, 10);
}

TEST_F(LineTotals, TotalFeetAndBags) {
    // 3 x 481 = 1443 quarters, and 1443 / 48 = 30.0625. Feet are not rounded to whole numbers as
    // pounds are.
    EXPECT_DOUBLE_EQ(bending::linetotalfeet(BarlineBuilder().size("#4").qty(3).taglen(481), true), 30.0625);
    EXPECT_DOUBLE_EQ(bending::linetotalfeet(BarlineBuilder().size("#9").qty(3).taglen(481), true), 0);
    // 1000 mm = 157.48 quarters; 2 pieces 314.96 -> 315 quarters.
    EXPECT_DOUBLE_EQ(bending::linetotalfeet(BarlineBuilder().size("#4").qty(2).taglen(1000), false), 315.0 / 48);

    const int32_t chair = index("CHAIR");
    // Part bags count as full ones: 25 / 10 = 2.5 gives 3, while 30 gives exactly 3. For a
    // negative quantity, up means towards zero, so -15 / 10 = -1.5 gives -1, not -2.
    struct Case { double qty; int32_t bags; } cases[] = {{25, 3}, {30, 3}, {31, 4}, {0, 0}, {1, 1}, {-15, -1}};
    for (const auto& c : cases) EXPECT_EQ(bending::bagcount(c.qty, chair), c.bags) << c.qty;
    EXPECT_EQ(bending::bagcount(25, index("TIE")), 0);  // not bagged
    EXPECT_EQ(bending::bagcount(25, 0), 0);
    // An index past the last material must give 0, as row 0 does.
    EXPECT_EQ(bending::bagcount(25, app::state().core.materialcount + 1), 0);
}

// The size is read as its text is: trimmed, then looked up (which trims
// again), so a field " \0#4" names #4; the unit is one upper-case letter
// after trimming.
TEST_F(LineTotals, StoredSizesAndUnitsAsTheirTextsRead) {
    const datafiles::Barline plain = BarlineBuilder().size("#4").qty(10).taglen(961);
    // The explicit length of 6 is needed because a view made from a plain literal would end at its
    // first null.
    for (std::string_view field : {std::string_view(" \0#4  ", 6), std::string_view("\0\0#4\0 ", 6),
                                   std::string_view("  #4\0\0", 6)}) {
        datafiles::Barline line = plain;
        // Writes the raw bytes straight into the fixed-width field, so the nulls and blanks stand
        // there exactly as listed.
        std::copy(field.begin(), field.end(), line.szgr.bytes.begin());
        EXPECT_EQ(bending::linetotals(line, true), 200) << line.szgr.text();
        EXPECT_DOUBLE_EQ(bending::linetotalfeet(line, true), bending::linetotalfeet(plain, true));
    }
    datafiles::Barline inner = plain;
    // The literal is split because "\04" would be read as a single octal escape. Trimming works on
    // the ends only, so a null between # and 4 stays and the size matches no material.
    const std::string_view field("#\0" "4   ", 6);
    std::copy(field.begin(), field.end(), inner.szgr.bytes.begin());
    EXPECT_EQ(bending::linetotals(inner, true), 0);
    EXPECT_EQ(bending::linetotalfeet(inner, true), 0);

    auto& tie = app::state().core.materialtable[static_cast<std::size_t>(index("TIE"))];
    const struct {
        std::string_view unit;
        double pounds;
    } units[] = {{"Q", 4}, {" Q", 4}, {std::string_view("Q\0", 2), 4}, {"q", 0}, {"QQ", 0},
                 {"", 0},  {"L", 0}};  // L: per foot, and the line has no length
    for (const auto& u : units) {
        // The same table row is used for every unit, so it is blanked first; otherwise a shorter
        // unit would keep letters of the one before it.
        std::fill(tie.wtfactor.bytes.begin(), tie.wtfactor.bytes.end(), ' ');
        std::copy(u.unit.begin(), u.unit.end(), tie.wtfactor.bytes.begin());
        EXPECT_EQ(bending::linetotals(BarlineBuilder().size("TIE").qty(7), true), u.pounds) << u.unit;
    }
}

TEST_F(LineTotals, AccessoryLinesFromAccessoryMaterials) {
    // 25 chairs make 3 bags of 2.5 lb, 7.5 rounded to 8. The bag count goes into the description
    // and the weight, while the quantity stays in pieces.
    datafiles::Barline chairs = BarlineBuilder().size("CHAIR").qty(25).line(4);
    bending::accessorytext(chairs);
    EXPECT_EQ(chairs.szgr.text(), "ACC");
    EXPECT_EQ(chairs.accunits.text(), "Pcs");
    EXPECT_EQ(chairs.accdesc.text(), "BAR CHAIR 3  3 bags");
    EXPECT_EQ(chairs.acclbs, 8);
    EXPECT_EQ(chairs.qty, 25);

    const datafiles::Barline again = chairs;
    // The size is now ACC, so a second call must change nothing; otherwise the bag text could be
    // added twice or the weight lost.
    bending::accessorytext(chairs);  // already an accessory line
    EXPECT_EQ(chairs, again);

    datafiles::Barline ties = BarlineBuilder().size("TIE").qty(7);
    bending::accessorytext(ties);
    EXPECT_EQ(ties.accunits.text(), "Pcs");
    // Ties have no quantity per bag, so no bag text follows the long name.
    EXPECT_EQ(ties.accdesc.text(), "TIE WIRE");
    EXPECT_EQ(ties.acclbs, 4);

    datafiles::Barline poly = BarlineBuilder().size("POLY").qty(3).accunits("ROLL");
    bending::accessorytext(poly);
    // A material sold by the foot gets LF, and the unit already on the line, ROLL, is overwritten.
    EXPECT_EQ(poly.accunits.text(), "LF");

    // Lines with a mark, a bend type or a tag length, and rebar, stay as they are.
    for (datafiles::Barline line : {BarlineBuilder().size("TIE").qty(7).mark("T1").build(),
                                    BarlineBuilder().size("TIE").qty(7).type("1").build(),
                                    BarlineBuilder().size("TIE").qty(7).taglen(48).build(),
                                    BarlineBuilder().size("#4").qty(7).build()}) {
        const datafiles::Barline before = line;
        bending::accessorytext(line);
        EXPECT_EQ(line, before);
    }
}

TEST_F(LineTotals, AccessorySummaryText) {
    const datafiles::Barline line = BarlineBuilder().size("ACC").qty(12).accunits("Pcs").accdesc("CHAIRS").acclbs(36);
    // The first flag does not simply mean pounds: true gives LBS in this imperial job but KG once
    // the job is metric. The second flag adds the weight, and the third leaves out the heading and
    // the quantity.
    EXPECT_EQ(bending::accessoryweightsummary(line, true, true, false), "Accessories:  12 Pcs CHAIRS  (36 LBS)");
    EXPECT_EQ(bending::accessoryweightsummary(line, true, false, false), "Accessories:  12 Pcs CHAIRS");
    EXPECT_EQ(bending::accessoryweightsummary(line, true, true, true), " Pcs CHAIRS  (36 LBS)");
    EXPECT_EQ(bending::accessoryweightsummary(line, false, true, false), "Accessories:  12 Pcs CHAIRS  (16 KG)");
    // A zero weight drops the whole bracket, and in the next check a zero quantity drops the
    // number but keeps the unit and description.
    EXPECT_EQ(bending::accessoryweightsummary(BarlineBuilder(line).acclbs(0), true, true, false),
              "Accessories:  12 Pcs CHAIRS");
    EXPECT_EQ(bending::accessoryweightsummary(BarlineBuilder(line).qty(0), true, true, false),
              "Accessories:  Pcs CHAIRS  (36 LBS)");

    app::state().core.lengthmetric = true;
    app::state().core.lengthimperial = false;
    EXPECT_EQ(bending::accessoryweightsummary(line, true, true, false), "Accessories:  12 Pcs CHAIRS  (16 KG)");
    app::state().settings.opt612 = true;
    // With setting 612 on, runs of seven blanks set the parts apart and the "Accessories:" heading
    // is gone.
    const std::string sep(7, ' ');
    EXPECT_EQ(bending::accessoryweightsummary(line, false, true, false),
              sep + " 12 " + sep + "Pcs " + sep + "CHAIRS " + sep + " (36 LBS)");
}

TEST_F(LineTotals, WeightTableRowTitles) {
    // Rows do not equal bar sizes: row 10 is size 11, and rows 11 and 12 jump to 14 and 18. Spacer
    // rows and numbers outside 1 to 20 give an empty title.
    struct Case { int32_t row; const char* title; } cases[] = {
        {1, "2"}, {10, "11"}, {11, "14"}, {12, "18"}, {13, "Other"}, {14, ""}, {15, ""},
        {16, "Mesh"}, {17, "Acc QTY"}, {18, ""}, {19, ""}, {20, "Total"}, {0, ""}, {21, ""}};
    for (const auto& c : cases) EXPECT_EQ(bending::weightcategorytitles(c.row), c.title) << c.row;
}

}  // namespace
