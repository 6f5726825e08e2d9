// A computed function line's generated lines merged into the bar list: a
// fresh group number (highest in use + 2, or the lowest free one at the
// 16-bit top; none left: the user is told and nothing changes), the
// function line's call number, the previous lines taken out (only those
// after the function line, a gap of up to five ungrouped lines joining the
// group), the new ones inserted right after it, a blank line appended at
// the end of the list, labels numbered on, and a panel's equal lines merged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

class Screen : public detailing::CADfrmBarlst {
protected:
    void Form_Load() override {}
    void Form_Activate() override {}
};

class GeneratedLines : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        screen = std::make_unique<Screen>();
        screen->endrun = [] {};
        screen->setupgrid();
        screen->Show();
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    detailing::CADfrmBarlst& s() { return *screen; }
    std::vector<Barline>& lines() { return s().barlist(); }
    Barline& line(int32_t i) { return lines()[static_cast<std::size_t>(i)]; }

    void load(std::vector<Barline> list) {
        list.insert(list.begin(), Barline{});
        s().barlist() = list;
        int32_t last = static_cast<int32_t>(list.size()) - 1;
        s().resetarraytotallines(last);
        s().renumberlines();
        s().showpageforline(1);
    }
    static Barline plain(int32_t qty, int16_t group = 0) {
        return BarlineBuilder().qty(qty).size("#5").taglen(480).functiongroup(group);
    }
    static Barline fcnline(int16_t group = 0, int16_t callno = 0) {
        return BarlineBuilder().code("LINE").size("#5").dfinput(1, 960).dfinput(6, 4).functiongroup(group).callno(callno);
    }
    int32_t generated() const { return static_cast<int32_t>(screen->dwork.size()) - 1; }
    void compute(int32_t index) { s().zgridfcnfunctioninputsgetmodifyandcomputesubforcomputinglines(index); }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<Screen> screen;
};

TEST_F(GeneratedLines, FirstComputationAndAgain) {
    load({plain(1, 5), BarlineBuilder(plain(2, 3)).callno(9), plain(3), fcnline(), plain(5), plain(6)});
    compute(4);
    const int32_t n = generated();
    ASSERT_GE(n, 1);
    EXPECT_EQ(line(4).functiongroup, 7);
    EXPECT_EQ(line(4).callno, 10);
    for (int32_t i = 5; i < 5 + n; ++i) {
        EXPECT_EQ(line(i).functiongroup, 7) << i;
        EXPECT_EQ(line(i).callno, 10) << i;
    }
    EXPECT_EQ(line(5 + n).qty, 5);
    EXPECT_EQ(line(5 + n).functiongroup, 0);

    // Again: exactly those lines make way for the new ones.
    const std::size_t before = lines().size();
    compute(4);
    EXPECT_EQ(lines().size(), before);
    EXPECT_EQ(line(4).functiongroup, 7);
    EXPECT_EQ(line(5 + n).qty, 5);
    EXPECT_EQ(line(4 + n).functiongroup, 7);
}

// Generated lines carry their lengths as typed lines do: a straight bar
// is cut at its tag length.
TEST_F(GeneratedLines, StraightLinesAreCutAtTheirTagLength) {
    load({plain(1), fcnline()});
    compute(2);
    ASSERT_GE(generated(), 1);
    for (int32_t i = 3; i < 3 + generated(); ++i) {
        EXPECT_GT(line(i).taglen, 0) << i;
        EXPECT_EQ(line(i).cutlen, line(i).taglen) << i;
    }
}

TEST_F(GeneratedLines, GapsInAGroup) {
    // One blank line between generated lines joins the group.
    load({plain(1), fcnline(7, 3), plain(2, 7), plain(3, 7), Barline{}, plain(4, 7), plain(99)});
    compute(2);
    const int32_t n = generated();
    EXPECT_EQ(line(3 + n).qty, 99);
    EXPECT_EQ(static_cast<int32_t>(lines().size()) - 1, 3 + n);

    // Six blank lines end it: only the line before them goes.
    std::vector<Barline> list = {fcnline(7, 3), plain(2, 7)};
    for (int i = 0; i < 6; ++i) list.push_back(Barline{});
    list.push_back(plain(4, 7));
    load(list);
    compute(1);
    const int32_t m = generated();
    EXPECT_EQ(static_cast<int32_t>(lines().size()) - 1, 1 + m + 6 + 1);
    EXPECT_EQ(line(1 + m + 7).qty, 4);

    // Two function lines side by side: only the first one's group goes.
    load({fcnline(7, 3), plain(2, 7), fcnline(9, 4), plain(3, 9)});
    compute(1);
    const int32_t k = generated();
    EXPECT_EQ(line(2 + k).code.text(), "LINE");
    EXPECT_EQ(line(3 + k).qty, 3);
    EXPECT_EQ(line(3 + k).functiongroup, 9);

    // A run that starts above the function line keeps the lines above it.
    load({plain(1, 7), fcnline(7, 3), plain(2, 7), plain(8)});
    compute(2);
    EXPECT_EQ(line(1).functiongroup, 7);
    EXPECT_EQ(line(2).code.text(), "LINE");
    EXPECT_EQ(line(2).functiongroup, 9);
    EXPECT_EQ(line(3 + generated()).qty, 8);
}

TEST_F(GeneratedLines, GroupNumbersStayWithinSixteenBits) {
    load({plain(1, 1), plain(2, 2), plain(3, 32767), fcnline(), plain(5)});
    compute(4);
    EXPECT_EQ(line(4).functiongroup, 3);
    EXPECT_EQ(line(5).functiongroup, 3);
}

TEST_F(GeneratedLines, GroupNumbersAtTheTopOfTheField) {
    // Every number up to the last on plain lines, but those given.
    auto everygroupbut = [](int32_t free) {
        std::vector<Barline> list;
        for (int32_t g = 1; g <= 32767; ++g)
            if (g != free) list.push_back(plain(1, static_cast<int16_t>(g)));
        return list;
    };
    std::vector<Barline> full = everygroupbut(0);
    full.insert(full.begin(), fcnline());
    // Its previous lines out, a function line finds its own number again.
    std::vector<Barline> recomputed = everygroupbut(500);
    recomputed.insert(recomputed.begin(), {fcnline(500, 9), plain(2, 500)});
    struct Case {
        const char* name;
        std::vector<Barline> list;
        int32_t index;  // the function line
        int16_t group;  // its new group, 0 when none is left
    } cases[] = {
        {"several groups below the top", {plain(1, 32760), plain(2, 3), fcnline(), plain(5, 1)}, 3, 32762},
        {"past the top", {plain(1, 32766), plain(2, 1), plain(3, 3), fcnline(), plain(5)}, 4, 2},
        {"a full list", full, 1, 0},
        {"a full list, computed again", recomputed, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.list);
        const std::size_t before = lines().size();
        if (c.group == 0)
            ui.expectmsgbox("No more function group numbers: this release already uses every number up to 32767.",
                            "Function groups", platform::vbOK);
        compute(c.index);
        ui.verify();
        EXPECT_EQ(line(c.index).functiongroup, c.group);
        if (c.group == 0) {
            EXPECT_EQ(lines().size(), before);
            EXPECT_EQ(line(c.index).callno, 0);
            EXPECT_EQ(line(c.index + 1).functiongroup, 1);
            continue;
        }
        ASSERT_GE(generated(), 1);
        for (int32_t i = c.index + 1; i <= c.index + generated(); ++i) EXPECT_EQ(line(i).functiongroup, c.group) << i;
    }
}

TEST_F(GeneratedLines, EndOfTheListAndLabels) {
    load({BarlineBuilder(plain(1)).detlabel("12"), BarlineBuilder(fcnline()).callno(0)});
    line(2).cadautolabelfcnco = "T";
    compute(2);
    const int32_t n = generated();
    // The blank line after the generated ones, with the cursor on it.
    const int32_t last = static_cast<int32_t>(lines().size()) - 1;
    EXPECT_EQ(last, 2 + n + 1);
    EXPECT_EQ(line(last).qty, 0);
    EXPECT_EQ(s().currentgridrow, s().gridrowforline(last));
    EXPECT_EQ(line(2).callno, 1);
    int32_t label = 12;
    for (int32_t i = 3; i <= 2 + n; ++i) {
        if (line(i).szgr.text() != "#5") continue;
        EXPECT_EQ(line(i).detlabel.text(), std::to_string(++label)) << i;
    }
    EXPECT_GT(label, 12);

    // RANG gets no blank line after it.
    load({plain(1), BarlineBuilder().code("RANG").size("#5")});
    compute(2);
    // Nothing is picked, so nothing is generated and no blank line joins it.
    EXPECT_EQ(static_cast<int32_t>(lines().size()) - 1, 2);
}

TEST_F(GeneratedLines, PanelLinesEqualButForQuantityBecomeOne) {
    const Barline bar = BarlineBuilder().qty(3).size("#5").taglen(480).adde("A");
    const Barline note = BarlineBuilder().commentexpanded("TOP MAT");
    s().dwork = {Barline{}, bar, note, BarlineBuilder(bar).qty(5).adde("B")};
    EXPECT_TRUE(s().zdworkhasmatchinglines());
    s().zaccumulatematchinglinesindwork();
    ASSERT_EQ(s().dwork.size(), 3u);
    EXPECT_EQ(s().dwork[1].qty, 8);
    EXPECT_EQ(s().dwork[2].commentexpanded.text(), "TOP MAT");

    // In estimating mode the lines' estimating codes keep them apart.
    app::state().core.modeestimating = true;
    s().dwork = {Barline{}, bar, note, BarlineBuilder(bar).qty(5).adde("B")};
    EXPECT_FALSE(s().zdworkhasmatchinglines());
    s().zaccumulatematchinglinesindwork();
    ASSERT_EQ(s().dwork.size(), 4u);
    EXPECT_EQ(s().dwork[3].qty, 5);
}

TEST_F(GeneratedLines, PanelLinesKeptForTheDrawing) {
    auto& kept = app::state().functioncodes.fcngeneratedlines;
    kept.assign(3, plain(9));
    load({plain(1), fcnline(), plain(2)});
    compute(2);
    ASSERT_EQ(kept.size(), 3u);  // only a panel's lines are kept
    EXPECT_EQ(kept[2].qty, 9);
    load({plain(1), BarlineBuilder().code("PANL").dfinput(1, 960).dfinput(2, 480), plain(2)});
    compute(2);
    EXPECT_FALSE(kept.empty());
    for (const Barline& k : kept) EXPECT_NE(k.qty, 9);
}

}  // namespace

namespace {

// CAD preference line 58 tidies the engine's hooked bars: a LINE line with
// square hooks at both ends gives type 2, which shows as type 17.
TEST_F(GeneratedLines, HookedBarsRetypedByThePreferences) {
    for (const char* pref : {"N", "Y"}) {
        SCOPED_TRACE(pref);
        testsupport::cadpref(58, pref);
        load({BarlineBuilder(fcnline()).dfinput(4, 2880).dfinput(7, 48).dfinput(8, 48)});
        compute(1);
        ASSERT_GE(generated(), 1);
        std::vector<std::string> types;
        for (int32_t i = 2; i < 2 + generated(); ++i) types.push_back(line(i).typ.text());
        EXPECT_EQ(types, std::vector<std::string>(types.size(), std::string(pref) == "Y" ? "17" : "2"));
        EXPECT_EQ(line(2).dim[1], std::string(pref) == "Y" ? 0 : 48);
        EXPECT_EQ(line(2).dim[4], std::string(pref) == "Y" ? 48 : 0);
    }
}

}  // namespace
