// The texts of run labels: counts, sizes, coatings and face suffixes put
// in front and behind, the mark of the generated line a run stands for,
// and a range label kept in the mark-label table.
#include <gtest/gtest.h>

#include "cad/callouts/text/marklabels.h"
#include "cad/entities/cadtexts.h"
#include "cad/families/familytest.h"
#include "cad/preferences/cadsetup.h"
#include "cad/takeoff/structuredrawing.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

class MarkLabels : public testsupport::FamilyTest {};

TEST_F(MarkLabels, TheLabelText) {
    auto& ts = cad::takeoffstate();
    // Line 84 off: unchanged, nothing used up.
    ts.calloutbarcount = 2;
    ts.calloutfacetext = " EF";
    EXPECT_EQ(cad::calloutmarktext("MK402", 5, false, "E", 0), "MK402");
    EXPECT_EQ(ts.calloutbarcount, 2);
    testsupport::cadpref(84, "Y");
    struct Case {
        const char* what;
        int32_t count;
        std::string face, override, text;
        bool range;
        int32_t times;
        std::string coating, expected;
    } cases[] = {
        {"a mark with count, coating and face", 2, " EF", "", "MK402", false, 0, "E", "2-#5E MK402 EF"},
        {"a length gets an x", 3, "", "", "10-00", false, 0, "", "3-#5x10-00"},
        {"a range run's TIMES in front", 4, "", "", "MK1", true, 2, "", "2x4-#5MK1"},
        {"no count: as it was", 0, "", "", "MK1", false, 0, "", "MK1"},
        {"a blank text: as it was", 2, "", "", "  ", false, 0, "", "  "},
        {"the override takes the text's place", 0, "", "MK 77", "MK1", false, 0, "", "MK 77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ts.calloutbarcount = c.count;
        ts.calloutfacetext = c.face;
        ts.runmarkoverride = c.override;
        EXPECT_EQ(cad::calloutmarktext(c.text, 5, c.range, c.coating, c.times), c.expected);
        EXPECT_TRUE(ts.runmarkoverride.empty());
    }
    EXPECT_EQ(ts.calloutbarcount, 0);
    // Line 122: range runs without the count.
    testsupport::cadpref(122, "Y");
    ts.calloutbarcount = 4;
    EXPECT_EQ(cad::calloutmarktext("MK1", 5, true, "", 0), "#5MK1");
    // No count: the face suffix waits for the next label with one.
    ts.calloutfacetext = " MID";
    EXPECT_EQ(cad::calloutmarktext("MK1", 5, false, "", 0), "MK1");
    EXPECT_EQ(ts.calloutfacetext, " MID");
    // Reading the CAD preferences forgets a waiting count.
    ts.calloutbarcount = 3;
    cad::loadcadprefs();
    EXPECT_EQ(ts.calloutbarcount, 0);
}

TEST_F(MarkLabels, TheMarkOfTheMatchingLine) {
    std::vector<Barline> lines(5);
    lines[1] = testsupport::BarlineBuilder().code("LINE");
    lines[1].functiongroup = 3;
    lines[2].functiongroup = 3, lines[2].szgr = "5", lines[2].taglen = 480, lines[2].mark = "5A";
    lines[3].functiongroup = 3, lines[3].szgr = "5", lines[3].typ = "2", lines[3].mark = "5B";
    lines[3].dim[1] = 24, lines[3].dim[2] = 400;
    // Straight lines match only with automatic marks, by length within an
    // inch.
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 0, 120.5, 0, 0, false, 0, false, false, "5"), "");
    app::state().settings.automarkfunctions = true;
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 0, 120.5, 0, 0, false, 0, false, false, "5"), "MK5A");
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 0, 122, 0, 0, false, 0, false, false, "5"), "");
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 0, 120, 0, 0, false, 0, false, false, "6"), "");
    // A hooked run matches the bent line by its legs, not with nobent.
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 6, 100, 0, 0, false, 0, true, false, "5"), "MK5B");
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 6, 100, 0, 0, true, 0, true, false, "5"), "");
    // The search ends at the first line of another group.
    lines[2].functiongroup = 4;
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 6, 100, 0, 0, false, 0, true, false, "5"), "");
    // Out of the list, marks off (line 38).
    EXPECT_EQ(cad::runbarmarktext(lines, 4, 4, 6, 100, 0, 0, false, 0, true, false, "5"), "");
    testsupport::cadpref(38, "Y");
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 6, 100, 0, 0, false, 0, true, false, "5"), "");
}

TEST_F(MarkLabels, PlacedBesideThePieceOrKept) {
    std::string text = "MK1", handle;
    int16_t spare = 0;
    cad::marktextcallout(false, false, 0, 0, 0, 40, text, spare, 7, 0, true, 0, 1, 0, handle, 0, false, 0, 1, false);
    auto labels = of(platform::EntityKind::Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->handle(), handle);
    EXPECT_DOUBLE_EQ(labels[0]->p1.x, -1);
    EXPECT_DOUBLE_EQ(labels[0]->p1.y, 20 - 3 * 0.5 * 3);
    // A deferred range label waits in the table with its lap.
    cad::takeoffstate().calloutbarcount = 4;
    cad::marktextcallout(true, true, 0, 0, 0, 40, text, spare, 7, 0, true, 12, 1, 0, handle, 0, false, 2, 3, false);
    EXPECT_EQ(text, "Mk402-02");
    EXPECT_TRUE(handle.empty());
    ASSERT_EQ(cad::takeoffstate().marklabelcount, 1);
    EXPECT_EQ(cad::takeoffstate().marklabels[0].labelbarcount, 4);
    EXPECT_EQ(cad::takeoffstate().marklabels[0].labellap, 2);
    EXPECT_EQ(of(platform::EntityKind::Text).size(), 1u);
    // Labels off (line 38): nothing.
    testsupport::cadpref(38, "Y");
    text = "MK1";
    cad::marktextcallout(false, false, 0, 0, 0, 40, text, spare, 7, 0, true, 0, 1, 0, handle, 0, false, 0, 1, false);
    EXPECT_EQ(of(platform::EntityKind::Text).size(), 1u);
}

TEST_F(MarkLabels, WhereTheLabelGoes) {
    // Text height 3; "MK1" is three characters.
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> prefs;
        bool range, along;
        double x1, y1, x2, y2, spacing;
        int32_t storedcount;
        double x, y, height, degrees;
    } cases[] = {
        {"above a horizontal piece, centred", {}, false, true, 0, 0, 40, 0, 0, 0, 15.5, 1, 3, 0},
        {"left of a vertical piece, turned", {}, false, true, 0, 0, 0, 40, 0, 0, -1, 15.5, 3, 1.570795 * 180 / M_PI},
        {"a rising piece: turned with it", {}, false, true, 0, 0, 40, 40, 0, 0, 20, 21, 3, 45},
        {"a falling piece: not turned", {}, false, true, 0, 40, 40, 0, 0, 0, 20, 21, 3, 0},
        {"not along: at the first point", {}, false, false, 5, 6, 40, 0, 0, 0, 5, 6, 3, 0},
        {"fitted, no spacing: half height", {{14, "2"}}, false, true, 0, 0, 40, 0, 0, 0, 17.75, 1, 1.5, 0},
        {"fitted into a narrow gap", {{14, "2"}, {48, "0.5"}}, false, true, 0, 0, 40, 0, 2, 0, 18.8, 0.55, 0.8, 0},
        {"a height factor ends the fitting", {{14, "2"}, {43, "0.5"}}, false, true, 0, 0, 40, 0, 0, 0, 17.75, 1,
         1.5, 0},
        {"a range label of several bars: beyond the middle", {}, true, true, 0, 0, 40, 0, 12, 2, 24, 1, 3, 0},
        {"a range label of one bar: centred", {}, true, true, 0, 0, 40, 0, 12, 1, 15.5, 1, 3, 0},
    };
    // Each case draws one label under its own call number; one read-back.
    int32_t callno = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [line, value] : c.prefs) testsupport::cadpref(line, value);
        std::string text = "MK1", handle;
        int16_t spare = 0;
        ++callno;
        cad::marktextcallout(false, c.range, c.x1, c.y1, c.x2, c.y2, text, spare, callno, 0, c.along, c.spacing, 1,
                             0, handle, c.storedcount, false, 0, 1, false);
        EXPECT_FALSE(handle.empty());
        for (const auto& pref : c.prefs) testsupport::cadpref(pref.first, "");
    }
    const auto saved = readback("labels.dxf");
    EXPECT_EQ(saved["errors"], 0);
    ASSERT_EQ(saved["entities"].size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.what);
        const auto& t = saved["entities"][k];
        EXPECT_EQ(t["type"], "TEXT");
        EXPECT_NEAR(t["insert"][0].get<double>(), c.x, 1e-4);
        EXPECT_NEAR(t["insert"][1].get<double>(), c.y, 1e-4);
        EXPECT_NEAR(t["height"].get<double>(), c.height, 1e-4);
        EXPECT_NEAR(t["rotation"].get<double>(), c.degrees, 1e-3);
        EXPECT_EQ(t["link"].back(), " " + std::to_string(k + 1));
    }
    // Nothing for a blank text; the handle comes back empty.
    std::string text = " ", handle = "1A";
    int16_t spare = 0;
    cad::marktextcallout(false, false, 0, 0, 40, 0, text, spare, 1, 0, true, 0, 1, 0, handle, 0, false, 0, 1, false);
    EXPECT_TRUE(handle.empty());
    EXPECT_EQ(of(platform::EntityKind::Text).size(), std::size(cases));
}

TEST_F(MarkLabels, RangeLabelsWaitInTheTable) {
    auto& ts = cad::takeoffstate();
    std::string text, handle;
    int16_t spare = 5;
    // The first label after a reset replaces whatever the table held; an
    // empty mark is still kept.
    ts.marklabels.resize(4);
    ts.marklabels[0].labelcallno = 99;
    ts.marklabelcount = 0;
    ts.calloutbarcount = 2;
    cad::marktextcallout(true, true, 1, 2, 3, 4, text, spare, 7, 9, true, 12, 0.625, 0, handle, 0, false, 24, 1, false);
    EXPECT_EQ(text, "Mk402-02");
    ASSERT_EQ(ts.marklabelcount, 1);
    ASSERT_EQ(ts.marklabels.size(), 1u);
    const cad::Marklabelrecord& first = ts.marklabels[0];
    EXPECT_EQ(first.labelvalues, (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(first.labelcallno, 7);
    EXPECT_EQ(first.labelspare, 5);
    EXPECT_EQ(first.labelflag, 9);
    EXPECT_EQ(first.labelbarcount, 2);
    // One piece without the lap flag keeps no lap.
    EXPECT_EQ(first.labellap, 0);
    EXPECT_EQ(first.labelpieces, 0);
    // Later ones are appended; the lap flag keeps the lap of one piece.
    cad::marktextcallout(true, true, 0, 0, 40, 0, text, spare, 8, 0, true, 12, 0.625, 0, handle, 0, false, 24, 1, true);
    ASSERT_EQ(ts.marklabelcount, 2);
    EXPECT_EQ(ts.marklabels[0].labelcallno, 7);
    EXPECT_EQ(ts.marklabels[1].labellap, 24);
    EXPECT_EQ(ts.marklabels[1].labelpieces, 1);
    EXPECT_TRUE(of(platform::EntityKind::Text).empty());
    // Labels off: nothing kept, nothing drawn.
    testsupport::cadpref(38, "Y");
    text = "MK1";
    handle = "1A";
    cad::marktextcallout(true, true, 0, 0, 40, 0, text, spare, 8, 0, true, 12, 0.625, 0, handle, 0, false, 24, 3, false);
    EXPECT_EQ(ts.marklabelcount, 2);
    EXPECT_TRUE(handle.empty());
}

TEST_F(MarkLabels, WaitingRangeLabelsAreDrawnOnce) {
    auto& ts = cad::takeoffstate();
    testsupport::cadpref(84, "Y");
    testsupport::cadpref(118, "Y");
    testsupport::cadpref(137, "Y");
    std::string text, handle;
    int16_t spare = 0;
    ts.marklabelcount = 0;
    // A one-piece run and a lapped run of three pieces, each of two bars.
    ts.calloutbarcount = 2;
    cad::marktextcallout(true, true, 0, 0, 40, 0, text, spare, 7, 0, true, 12, 0.625, 0, handle, 0, false, 24, 1, false);
    ts.calloutbarcount = 2;
    cad::marktextcallout(true, true, 0, 20, 40, 20, text, spare, 7, 0, true, 12, 0.625, 0, handle, 0, false, 24, 3,
                         false);
    // The second has a stacked text too.
    std::string stacked;
    cad::cadaddtextforline(0, 0, 100, 100, "Mk402-02", 3, 7, stacked, 0, 0);
    ts.marklabels[1].labelschedhandle = stacked;
    std::vector<Barline> work(5);
    for (Barline& l : work) l.szgr = "5", l.ep = "E";
    work[1].mark = "401", work[1].k9 = 1;
    work[2].mark = "402", work[2].k9 = 2;
    work[3].k9 = 9;  // no such label
    cad::rangbentlabelsdraw(work);
    EXPECT_EQ(ts.marklabelcount, 0);
    for (const Barline& l : work) EXPECT_EQ(l.k9, 0);
    const auto saved = readback("rangelabels.dxf");
    EXPECT_EQ(saved["errors"], 0);
    std::vector<std::string> found;
    for (const auto& e : saved["entities"]) found.push_back(e["text"]);
    // The one-piece run has no lap; the stacked text shows the label too.
    const std::vector<std::string> expected{"2-#5E MK402 @ 12\", Lap 24\" ", "2-#5E MK401 @ 12\" ",
                                            "2-#5E MK402 @ 12\", Lap 24\" "};
    EXPECT_EQ(found, expected);
    // Drawn once: nothing more the second time.
    cad::rangbentlabelsdraw(work);
    EXPECT_EQ(of(platform::EntityKind::Text).size(), 3u);
}

}  // namespace
