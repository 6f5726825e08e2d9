// Copies of callouts and their records: new call numbers in the order the
// entities come, drawn items placed where the copies stand (moved or
// mirrored), extras records only for copies that exist, the copies' own
// extended data leading to the new numbers, the other entities of a picked
// callout brought along, and the new bar lines with their handles and
// function groups, which never pass the 16-bit field or repeat one in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/callouts/commands/copiedcallouts.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/entities/entityproperties.h"
#include "cad/sidefiles/drawnitems.h"
#include "../picks/picktest.h"
#include "support/apptest.h"

namespace {

using cad::Entity;
using datafiles::Barline;

class CopiedCallouts : public testsupport::PickTest {
protected:
    void SetUp() override {
        PickTest::SetUp();
        platform::skipfailure([&] { facade().registeredapplications().Add(cad::xdataappname); });
        auto& c = app::state().cad;
        c.extras.assign(1, std::string());
        c.drawnitems.assign(1, std::string());
    }
    Entity text(const char* s, double x, double y, int32_t callno, int16_t kind = -1) {
        Entity e = facade().modelspace().AddText(s, {x, y, 0}, 2);
        cad::linkentitytoline(e, " " + std::to_string(callno), kind);
        return e;
    }
    Entity leader(double x, double y, int32_t callno) {
        Entity e = facade().modelspace().AddLeader({x, y, 0, x + 10, y + 10, 0}, "", 2);
        cad::linkentitytoline(e, " " + std::to_string(callno), 0);
        return e;
    }
    static void placed(int32_t callno, double x, double y, const std::string& handle1 = "") {
        cad::Drawnitemrecord r;
        r.calloutdrawn = 1;
        r.drawnx = x;
        r.drawny = y;
        r.handle1 = handle1;
        r.handle2 = "AB";
        r.textx = 3;
        r.texty = 4;
        cad::setdrawnitem(callno, r);
    }
    static std::vector<cad::Extrasrecord> extras() {
        std::vector<cad::Extrasrecord> v;
        const auto& table = app::state().cad.extras;
        for (std::size_t i = 1; i < table.size(); ++i) v.push_back(cad::unpackextras(table[i]));
        return v;
    }
    static int32_t linkof(const Entity& e) {
        std::string tag;
        return cad::Coval(e, tag);
    }
    int count() { return facade().modelspace().Count(); }
};

TEST_P(CopiedCallouts, NewNumbersRecordsAndPlacesOfAPlainCopy) {
    // Callout 7's entity comes first among the picks, so it is numbered first.
    Entity a = text("2 #5", 10, 10, 7);
    Entity b = text("3 #4", 10, 40, 3);
    Entity bleader = leader(0, 30, 3);
    Entity hand = facade().modelspace().AddLine({50, 0, 0}, {60, 0, 0});
    Entity gone = facade().modelspace().AddLine({70, 0, 0}, {80, 0, 0});
    placed(7, 10, 10, a.Handle());
    placed(3, 10, 40);
    // A structure drawn alone (no bars taken off) has its origin recorded too.
    cad::Drawnitemrecord origin = cad::drawnitem(3);
    origin.drawnstate[3] = -1;
    origin.drawnvalues[3] = 5;
    origin.drawnvalues[4] = 6;
    cad::setdrawnitem(3, origin);
    gone.Delete();

    cad::Copyplacement move;
    move.dx = 100;
    move.dy = -5;
    cad::Copiedcallouts run(40, move);
    run.select(3);
    run.select(7);
    std::vector<Entity> picked{Entity{}, a, hand, b, gone};
    const int before = count();
    EXPECT_EQ(cad::copyselectedcallouts(picked, run, {}, intellicad()), 4);
    EXPECT_EQ(count(), before + 4);
    EXPECT_EQ(picked.size(), 6u);  // the leader of callout 3 was brought along
    EXPECT_EQ(picked.back(), bleader);
    EXPECT_EQ(run.newcallno(7), 41);
    EXPECT_EQ(run.newcallno(3), 42);
    EXPECT_EQ(app::state().cad.drawnitems.size(), 43u);

    // Records of the copies under the new numbers; the hand-drawn line has none.
    const auto& pairs = run.handlemap();
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[1].second, hand.Handle());
    const auto records = extras();
    ASSERT_EQ(records.size(), 6u);
    const int32_t expected[][2] = {{41, -1}, {42, -1}, {42, 0}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(records[3 + k].extraline, expected[k][0]);
        EXPECT_EQ(records[3 + k].extratext, expected[k][1]);
    }
    EXPECT_EQ(app::trimnulls(records[3].handle), pairs[0].first);
    for (const auto& [made, from] : pairs) {
        const Entity copy = facade().HandleToObject(made);
        const Entity original = facade().HandleToObject(from);
        EXPECT_EQ(linkof(copy), from == hand.Handle() ? 0 : linkof(original) == 7 ? 41 : 42);
        platform::automation::Point l1, u1, l2, u2;
        original.GetBoundingBox(l1, u1);
        copy.GetBoundingBox(l2, u2);
        EXPECT_NEAR(l2.x - l1.x, 100, 1e-9);
        EXPECT_NEAR(l2.y - l1.y, -5, 1e-9);
    }
    EXPECT_EQ(linkof(a), 7);  // the originals keep theirs

    const cad::Drawnitemrecord n41 = cad::drawnitem(41), n42 = cad::drawnitem(42);
    EXPECT_EQ(n41.drawnx, 110);
    EXPECT_EQ(n41.drawny, 5);
    EXPECT_EQ(app::trimnulls(n41.handle1), pairs[0].first);
    EXPECT_TRUE(app::isblank(n41.handle2));
    EXPECT_EQ(n41.textx, 0);
    EXPECT_EQ(n41.texty, 0);
    EXPECT_EQ(n42.drawnvalues[3], 105);
    EXPECT_EQ(n42.drawnvalues[4], 1);
    EXPECT_EQ(cad::drawnitem(7).drawnx, 10);  // the source stays
}

TEST_P(CopiedCallouts, MirroredDrawnItems) {
    // A rectangle 20 wide and 10 high, and a circle of radius 5.
    Entity box = facade().modelspace().AddLightWeightPolyline({70, 40, 90, 40, 90, 50, 70, 50, 70, 40});
    Entity circle = facade().modelspace().AddCircle({70, 40, 0}, 5);
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool circle;
        double placex, placey, originx, originy;
    } const cases[] = {
        {"vertical, rectangle", 100, 0, 100, 50, false, 120, 30, 110, 40},
        {"vertical, circle", 100, 0, 100, 50, true, 120, 30, 130, 40},
        {"horizontal, rectangle", 0, 50, 40, 50, false, 80, 70, 70, 50},
        {"horizontal, circle", 0, 50, 40, 50, true, 80, 70, 70, 60},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        app::state().cad.drawnitems.assign(1, std::string());
        cad::Drawnitemrecord r;
        r.calloutdrawn = 1;
        r.drawnx = 80;
        r.drawny = 30;
        r.drawnvalue5 = 1;
        r.drawnvalues[3] = 70;
        r.drawnvalues[4] = 40;
        r.handle1 = (k.circle ? circle : box).Handle();
        cad::setdrawnitem(2, r);
        cad::Copyplacement mirror;
        mirror.mirror = true;
        mirror.x1 = k.x1, mirror.y1 = k.y1, mirror.x2 = k.x2, mirror.y2 = k.y2;
        cad::Copiedcallouts run(5, mirror);
        run.select(2);
        EXPECT_EQ(run.preparecopiedcallout(2), 6);
        EXPECT_EQ(run.preparecopiedcallout(2), 6);
        const cad::Drawnitemrecord n = cad::drawnitem(6);
        EXPECT_NEAR(n.drawnx, k.placex, 1e-9);
        EXPECT_NEAR(n.drawny, k.placey, 1e-9);
        EXPECT_NEAR(n.drawnvalues[3], k.originx, 1e-9);
        EXPECT_NEAR(n.drawnvalues[4], k.originy, 1e-9);
    }
}

TEST_P(CopiedCallouts, TextsAcrossAVerticalMirror) {
    // MIRRTEXT 1 would write a mirrored text backwards: IntelliCAD moves its
    // texts across instead, AutoCAD mirrors them (the copy tool sets
    // MIRRTEXT 0 for it). A circle is mirrored by both.
    facade().SetVariable("MIRRTEXT", 1);
    Entity t = text("12 #5", 60, 10, 4);
    Entity circle = facade().modelspace().AddCircle({80, 10, 0}, 2);
    cad::Copyplacement mirror;
    mirror.mirror = true;
    mirror.x1 = 100, mirror.y1 = 0, mirror.x2 = 100, mirror.y2 = 50;
    const Entity tcopy = cad::copycalloutentity(t, mirror, intellicad());
    const Entity ccopy = cad::copycalloutentity(circle, mirror, intellicad());
    ASSERT_TRUE(tcopy);
    ASSERT_TRUE(ccopy);
    EXPECT_NEAR(ccopy.Center().x, 120, 1e-9);
    platform::automation::Point l1, u1, l2, u2;
    t.GetBoundingBox(l1, u1);
    tcopy.GetBoundingBox(l2, u2);
    EXPECT_NEAR((l2.x + u2.x) / 2, 200 - (l1.x + u1.x) / 2, 1e-6);
    EXPECT_EQ(tcopy.TextString(), "12 #5");
    EXPECT_NEAR(std::cos(tcopy.Rotation()), intellicad() ? 1 : -1, 1e-9);

    facade().SetVariable("MIRRTEXT", 0);
    const Entity readable = cad::copycalloutentity(t, mirror, intellicad());
    EXPECT_NEAR(std::cos(readable.Rotation()), 1, 1e-9);
}

TEST_P(CopiedCallouts, ARefusedCopyLeavesNothingBehind) {
    Entity a = text("2 #5", 10, 10, 7);
    Entity b = text("CHAIRS", 10, 20, 7);
    placed(7, 10, 10, a.Handle());
    cad::Copyplacement move;
    move.dx = std::numeric_limits<double>::quiet_NaN();
    cad::Copiedcallouts run(7, move);
    run.select(7);
    std::vector<Entity> picked{Entity{}, a};
    const int before = count();
    EXPECT_EQ(cad::copyselectedcallouts(picked, run, {}, intellicad()), 0);
    EXPECT_EQ(count(), before);
    EXPECT_EQ(extras().size(), 2u);
    EXPECT_TRUE(run.handlemap().empty());
    EXPECT_EQ(cad::copycalloutentity(b, move, intellicad()), Entity{});
}

TEST_P(CopiedCallouts, NewBarLines) {
    // Lines under callouts 2 (copied, its bar and outline copied) and 4 (a
    // callout none of whose entities matched: no new number), and under 9
    // (not copied).
    std::vector<Barline> list(8);
    const int16_t callnos[] = {2, 2, 9, 2, 4, 2, 2};
    const int16_t groups[] = {3, 3, 7, 0, 5, 5, 3};
    for (std::size_t i = 1; i <= 7; ++i) {
        Barline& b = list[i];
        b.callno = callnos[i - 1];
        b.functiongroup = groups[i - 1];
        b.qty = static_cast<int32_t>(i);
        b.mark = "M" + std::to_string(i);
        b.szgr = "5";
        b.typ = "17";
        b.dim[2] = 100 + static_cast<int32_t>(i);
        b.fab = "F";
        b.relcode = 12;
        b.cadentityhandle = i == 1 ? "a1" : i == 2 ? "B2" : "";
    }
    list[6].code = "rang";
    cad::Drawnitemrecord item;
    item.handle1 = "C3";
    cad::setdrawnitem(2, item);

    cad::Copiedcallouts run(9, {});
    run.select(2);
    run.select(4);
    EXPECT_EQ(run.preparecopiedcallout(2), 10);
    run.addhandlepair("d4", "A1");
    run.addhandlepair("E5", "c3");
    std::vector<Barline> dwork;
    run.makenewbarlines(list, dwork);

    ASSERT_EQ(dwork.size(), 7u);
    const int16_t newcallnos[] = {10, 10, 10, 0, 10, 10};
    const int16_t newgroups[] = {8, 8, 0, 9, 9, 10};
    const std::size_t from[] = {1, 2, 4, 5, 6, 7};
    for (std::size_t k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const Barline& b = dwork[k];
        EXPECT_EQ(b.callno, newcallnos[k - 1]);
        EXPECT_EQ(b.functiongroup, newgroups[k - 1]);
        EXPECT_EQ(b.mark.text(), list[from[k - 1]].mark.text());
        EXPECT_EQ(b.qty, list[from[k - 1]].qty);
        EXPECT_EQ(b.dim[2], list[from[k - 1]].dim[2]);
        EXPECT_EQ(b.typ.text(), "17");
        EXPECT_TRUE(b.fab.isblank());
        EXPECT_EQ(b.relcode, 0);
        EXPECT_EQ(b.cadentityhandle.text(), k == 1 ? "D4" : "");  // line 2's bar was not copied
    }
    EXPECT_EQ(app::trimnulls(cad::drawnitem(10).handle1), "E5");
    EXPECT_EQ(list[1].callno, 2);

    // Nothing selected has lines: one blank line.
    cad::Copiedcallouts none(9, {});
    none.select(5);
    none.makenewbarlines(list, dwork);
    EXPECT_EQ(dwork.size(), 2u);
}

PICKS_BOTH_PROGRAMS(CopiedCallouts);

// Lines in the groups given, under call number callno.
std::vector<Barline> ingroups(const std::vector<int32_t>& groups, int16_t callno = 0) {
    std::vector<Barline> lines;
    for (int32_t g : groups) {
        lines.emplace_back();
        lines.back().functiongroup = static_cast<int16_t>(g);
        lines.back().callno = callno;
        lines.back().qty = 1;
    }
    return lines;
}

// Every group number up to the last but those given.
std::vector<int32_t> everygroupbut(std::initializer_list<int32_t> free) {
    std::vector<int32_t> groups;
    for (int32_t g = 1; g <= 32767; ++g)
        if (std::find(free.begin(), free.end(), g) == free.end()) groups.push_back(g);
    return groups;
}

using CopiedFunctionGroups = testsupport::AppTest;

TEST_F(CopiedFunctionGroups, EachRunGetsANumberTheListDoesNotUse) {
    struct Case {
        const char* name;
        std::vector<int32_t> list;    // groups of the list's lines
        std::vector<int32_t> copied;  // groups of the copied lines
        std::vector<int32_t> renumbered;  // none when refused
    } cases[] = {
        {"above the highest", {3, 7}, {3, 3, 0, 5, 5, 3}, {8, 8, 0, 9, 9, 10}},
        {"several groups near the top", {32760, 3, 1}, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {32761, 32761, 32762, 32763, 32764, 32765, 32766, 32767, 2, 4}},
        {"a full list", everygroupbut({}), {4, 4, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Barline> list = ingroups(c.list), lines = ingroups(c.copied);
        list.insert(list.begin(), Barline{});
        lines.insert(lines.begin(), Barline{});
        EXPECT_EQ(cad::renumbercopiedfunctiongroups(lines, list), !c.renumbered.empty());
        std::vector<int32_t> groups;
        for (std::size_t i = 1; i < lines.size(); ++i) groups.push_back(lines[i].functiongroup);
        EXPECT_EQ(groups, c.renumbered.empty() ? c.copied : c.renumbered);
    }
}

TEST_F(CopiedFunctionGroups, CopiesNeedingMoreNumbersThanAreFreeAreRefused) {
    // Callout 2's lines in two runs of groups, callout 9's in one; every
    // other number but those free on lines of no callout.
    auto listwith = [](std::initializer_list<int32_t> free) {
        std::vector<Barline> list(1);
        for (const Barline& b : ingroups({3, 3, 5}, 2)) list.push_back(b);
        for (const Barline& b : ingroups({7}, 9)) list.push_back(b);
        std::vector<int32_t> others;
        for (int32_t g : everygroupbut(free))
            if (g != 3 && g != 5 && g != 7) others.push_back(g);
        for (const Barline& b : ingroups(others)) list.push_back(b);
        return list;
    };
    EXPECT_TRUE(cad::copiedfunctiongroupsfree(listwith({10, 20}), {2}));
    EXPECT_TRUE(cad::copiedfunctiongroupsfree(listwith({10}), {9, 4}));
    ui.expectmsgbox("No more function group numbers: these lines need 2 new function groups, and only 1 number up to "
                    "32767 is free.",
                    "Function groups", platform::vbOK);
    EXPECT_FALSE(cad::copiedfunctiongroupsfree(listwith({10}), {2}));
    ui.expectmsgbox("No more function group numbers: this release already uses every number up to 32767.",
                    "Function groups", platform::vbOK);
    EXPECT_FALSE(cad::copiedfunctiongroupsfree(listwith({}), {2, 9}));

    // The new lines take the free numbers, or are not made at all.
    cad::Copiedcallouts run(9, {});
    run.select(2);
    std::vector<Barline> dwork;
    EXPECT_TRUE(run.makenewbarlines(listwith({10, 20}), dwork));
    ASSERT_EQ(dwork.size(), 4u);
    EXPECT_EQ(dwork[1].functiongroup, 10);
    EXPECT_EQ(dwork[2].functiongroup, 10);
    EXPECT_EQ(dwork[3].functiongroup, 20);
    EXPECT_FALSE(run.makenewbarlines(listwith({10}), dwork));
    ASSERT_EQ(dwork.size(), 2u);
    EXPECT_EQ(dwork[1].functiongroup, 0);
    EXPECT_EQ(dwork[1].qty, 0);
}

}  // namespace

// A copy numbers anew only the callouts with entities in the extras; a
// callout known only by its drawn item takes no new number.
TEST_F(CopiedFunctionGroups, OnlyCalloutsWithRecordedEntitiesTakeNewCallNumbers) {
    auto& extras = app::state().cad.extras;
    extras.assign(1, std::string());
    for (int32_t callno : {2, 2, 5, 0}) {
        cad::Extrasrecord r;
        r.handle = "A" + std::to_string(extras.size());
        r.extraline = callno;
        extras.push_back(cad::packextras(r));
    }
    EXPECT_EQ(cad::copiedcallnumbers({2, 4, 5}), 2);
    EXPECT_EQ(cad::copiedcallnumbers({4}), 0);
    EXPECT_EQ(cad::copiedcallnumbers({}), 0);
}
