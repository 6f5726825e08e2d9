// Multi-line texts another program wrote hang from their insertion point by
// their attachment point (top, middle or bottom row; left, centre or right
// column): the drawing window paints them there and their box, which picks
// and zooms go by, lies there, also after our save. One made here hangs
// from its top left. Their paragraphs are painted as lines one under the
// other at their line spacing, and their format codes are not shown; a
// text's "\U+nnnn" shows its character.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <vector>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

using namespace platform;

namespace {

// Nine texts "WALL", 10 high, each at its own insertion point (100 * a, 0)
// with attachment point a.
const char* const writer = R"PY(
import sys, ezdxf
doc = ezdxf.new("R2000")
for a in range(1, 10):
    doc.modelspace().add_mtext("WALL", dxfattribs={"insert": (100 * a, 0), "char_height": 10,
                                                 "attachment_point": a})
if len(sys.argv) > 2:
    # Three paragraphs with codes, centred on (0, 2000), the lines twice as far apart as usual.
    doc.modelspace().add_mtext("{\\fArial|b1;FIRST}\\PSEC\\~OND\\P\\C1;THIRD", dxfattribs={
        "insert": (0, 2000), "char_height": 10, "attachment_point": 5, "line_spacing_factor": 2})
doc.saveas(sys.argv[1])
)PY";

// Where a box lies against its text's insertion point, in text heights:
// the side its attachment names must be within a third of a height of it.
void expectplaced(const Box3& box, int a, double insertx, const std::string& what) {
    SCOPED_TRACE(what + " attachment " + std::to_string(a));
    const double h = 10, tolerance = h / 3;
    ASSERT_GT(box.max.x - box.min.x, h);  // the text's width, four letters
    const int column = (a - 1) % 3, row = (a - 1) / 3;
    const double x = column == 0 ? box.min.x : column == 1 ? (box.min.x + box.max.x) / 2 : box.max.x;
    const double y = row == 0 ? box.max.y : row == 1 ? (box.min.y + box.max.y) / 2 : box.min.y;
    EXPECT_NEAR(x, insertx, tolerance);
    EXPECT_NEAR(y, 0, tolerance);
}

void expectdrawing(const Document& doc, const std::string& what) {
    std::map<int, Box3> shown;
    for (const DisplayItem& item : displaylist(doc, 0.1, nullptr))
        if (item.kind == DisplayItem::Kind::Text && item.entity) shown[mtextattachment(*item.entity)] = item.box;
    int texts = 0;
    for (Entity* e : doc.modelspace()) {
        if (e->kind != EntityKind::MText || e->p1.y != 0) continue;
        ++texts;
        const int a = mtextattachment(*e);
        const double insertx = 100.0 * a;
        ASSERT_NEAR(e->p1.x, insertx, 1e-9);
        Point3 lower, upper;
        e->GetBoundingBox(lower, upper);
        expectplaced(Box3{lower, upper}, a, insertx, what + ", its box");
        ASSERT_TRUE(shown.contains(a)) << a;
        expectplaced(shown[a], a, insertx, what + ", painted");
    }
    EXPECT_EQ(texts, 9);
}

// The drawing the writer above makes (given its argument), read.
std::unique_ptr<Document> theirs(testsupport::TempRoot& root, const std::string& argument = "") {
    const std::string file = root.host("theirs.dxf"), script = root.host("write.py");
    std::ofstream(script) << writer;
    testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + file + "' " + argument);
    return Document::open(file);
}

}  // namespace

TEST(MTextPlace, HangsByItsAttachmentPointPaintedBoxedAndSaved) {
    testsupport::TempRoot root;
    auto doc = theirs(root);
    expectdrawing(*doc, "read");
    const std::string ours = root.host("ours.dxf");
    doc->save(ours);
    expectdrawing(*Document::open(ours), "saved");

    // One made here: its top left at its insertion point.
    Document made;
    Entity* e = made.AddMText("WALL", {100, 0, 0}, 10, 0);
    EXPECT_EQ(mtextattachment(*e), 1);
    Point3 lower, upper;
    e->GetBoundingBox(lower, upper);
    expectplaced(Box3{lower, upper}, 1, 100, "made here");
}

TEST(MTextPlace, CodesAreResolvedInTheLinesShown) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Line one\\PLine two", {"Line one", "Line two"}},
        {"{\\fArial|b1|i0|c0|p34;Bold}\\~text", {"Bold text"}},
        {"\\H2.5x;\\C1;\\LRed\\l \\Ooverlined\\o", {"Red overlined"}},
        {"20\\U+00B0 \\U+0414\\U+0430", {"20\xB0 ??"}},
        {"1 \\S1^2; and 3\\S3#4;", {"1 1/2 and 33/4"}},
        {"a\\\\b\\{c\\}", {"a\\b{c}"}},
        {"%%c10\\P%%d", {"\xD8" "10", "\xB0"}},
        {"\\Xkept \\U+zz", {"\\Xkept \\U+zz"}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(mtextlines(c.text), c.lines) << c.text;
    // A one-line text's escapes likewise, as a newer drawing's reader leaves them.
    EXPECT_EQ(displaytext("20\\U+00B0 \\U+0414%%c \\U+12"), "20\xB0 ?\xD8 \\U+12");
}

TEST(MTextPlace, ParagraphsArePaintedLineUnderLineAtTheirSpacing) {
    testsupport::TempRoot root;
    auto doc = theirs(root, "paragraphs");
    Entity* text = nullptr;
    for (Entity* e : doc->modelspace())
        if (e->kind == EntityKind::MText && e->p1.y == 2000) text = e;
    ASSERT_NE(text, nullptr);
    std::vector<std::string> shown;
    std::vector<double> baselines;
    for (const DisplayItem& item : displaylist(*doc, 0.1, nullptr))
        if (item.entity == text) {
            shown.push_back(item.text);
            baselines.push_back(item.at.y);
            // Each line centred on the insertion point.
            EXPECT_NEAR((item.box.min.x + item.box.max.x) / 2, 0, 1) << item.text;
        }
    EXPECT_EQ(shown, (std::vector<std::string>{"FIRST", "SEC OND", "THIRD"}));
    ASSERT_EQ(baselines.size(), 3u);
    // 5/3 of the height apart, twice over.
    EXPECT_NEAR(baselines[0] - baselines[1], 10 * 5.0 / 3 * 2, 1e-6);
    EXPECT_NEAR(baselines[1] - baselines[2], 10 * 5.0 / 3 * 2, 1e-6);
    // The block centred on the insertion point; its box holds every line.
    Point3 lower, upper;
    text->GetBoundingBox(lower, upper);
    EXPECT_NEAR((lower.y + upper.y) / 2, 2000, 10.0 / 3);
    EXPECT_NEAR(upper.y - lower.y, 10 + 2 * 10 * 5.0 / 3 * 2, 10.0 / 3);
    EXPECT_NEAR((lower.x + upper.x) / 2, 0, 1);
}
