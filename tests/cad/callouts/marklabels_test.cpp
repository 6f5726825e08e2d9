// The texts of run labels: counts, sizes, coatings and face suffixes put
// in front and behind, the mark of the generated line a run stands for,
// and a range label kept in the mark-label table.
#include <gtest/gtest.h>

#include "cad/callouts/marklabels.h"
#include "cad/families/familytest.h"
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
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 0, 120.5, 0, 0, false, false, false, "5"), "");
    app::state().settings.automarkfunctions = true;
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 0, 120.5, 0, 0, false, false, false, "5"), "MK5A");
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 0, 122, 0, 0, false, false, false, "5"), "");
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 0, 120, 0, 0, false, false, false, "6"), "");
    // A hooked run matches the bent line by its legs, not with nobent.
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 6, 100, 0, 0, false, true, false, "5"), "MK5B");
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 6, 100, 0, 0, true, true, false, "5"), "");
    // Out of the list, marks off (line 38).
    EXPECT_EQ(cad::runbarmarktext(lines, 4, 4, 6, 100, 0, 0, false, true, false, "5"), "");
    testsupport::cadpref(38, "Y");
    EXPECT_EQ(cad::runbarmarktext(lines, 1, 4, 6, 100, 0, 0, false, true, false, "5"), "");
}

TEST_F(MarkLabels, PlacedBesideThePieceOrKept) {
    std::string text = "MK1", handle;
    cad::marktextcallout(false, false, 0, 0, 0, 40, text, 7, true, 0, 1, handle, false, 0, 1, false);
    auto labels = of(platform::EntityKind::Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->handle(), handle);
    EXPECT_DOUBLE_EQ(labels[0]->p1.x, -1);
    EXPECT_DOUBLE_EQ(labels[0]->p1.y, 20 - 3 * 0.5 * 3);
    // A deferred range label waits in the table with its lap.
    cad::takeoffstate().calloutbarcount = 4;
    cad::marktextcallout(true, true, 0, 0, 0, 40, text, 7, true, 12, 1, handle, false, 2, 3, false);
    EXPECT_EQ(text, "Mk402-02");
    EXPECT_TRUE(handle.empty());
    ASSERT_EQ(cad::takeoffstate().marklabelcount, 1);
    EXPECT_EQ(cad::takeoffstate().marklabels[0].barcount, 4);
    EXPECT_EQ(cad::takeoffstate().marklabels[0].lap, 2);
    EXPECT_EQ(of(platform::EntityKind::Text).size(), 1u);
    // Labels off (line 38): nothing.
    testsupport::cadpref(38, "Y");
    text = "MK1";
    cad::marktextcallout(false, false, 0, 0, 0, 40, text, 7, true, 0, 1, handle, false, 0, 1, false);
    EXPECT_EQ(of(platform::EntityKind::Text).size(), 1u);
}

}  // namespace
