// The drawing model: handles never reused, system variables by name,
// extended data only for registered applications, crossings in segment
// order with shared vertices once, exact areas, lengths and boxes (bulges,
// widths, ellipses, blocks, texts measured in the style's font), readable
// mirrored text, selection sets that lose deleted entities (also while
// deleted entities' places serve new ones), and the sweep's refusal of a
// profile lying along its path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <numbers>

#include <unistd.h>

#include "platform/drawing/drawing.h"
#include "platform/printing/fontmetrics.h"

using namespace platform;

namespace {

constexpr double pi = std::numbers::pi;

// Each vertex is x, y, z, bulge and two widths. Bulge 1 is a half circle, and going from (0, 0) to
// (20, 0) it bows downward to y = -10, so the shape is a 20 by 10 rectangle with a half disc of
// radius 10 below.
std::vector<Vertex> bulgedrectangle() {
    return {{0, 0, 0, 1, 0, 0}, {20, 0, 0, 0, 0, 0}, {20, 10, 0, 0, 0, 0}, {0, 10, 0, 0, 0, 0}};
}

// The order counts as well as the places. Only x and y are compared. On a wrong count the
// assertion leaves this function alone, and the calling test goes on.
void expectpoints(const std::vector<Point3>& got, const std::vector<Point3>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
    }
}

}  // namespace

TEST(Drawing, HandlesStayUniqueAndAboveEveryHandleHeld) {
    Document doc;
    Entity* a = doc.adopt(std::make_unique<Entity>(), 0x100);
    Entity* b = doc.adopt(std::make_unique<Entity>(), 0x101);
    doc.adopt(std::make_unique<Entity>(), 0x102);
    EXPECT_EQ(a->handle(), "100");
    b->Delete();
    EXPECT_EQ(doc.HandleToObject("101"), nullptr);
    Entity* c = doc.AddLine({0, 0, 0}, {1, 1, 0});
    // The freed handle 101 is not given out again: the new one lies above 102, the highest
    // adopted, and the seed for the next lies above that.
    EXPECT_GT(c->handlenumber(), 0x102u);
    EXPECT_GT(doc.handseed(), c->handlenumber());
    // A blank before the digits does not hinder the search.
    EXPECT_EQ(doc.HandleToObject(" 100\0"), a);
    EXPECT_EQ(doc.HandleToObject(c->handle()), c);
    // Upper case, no leading zeros.
    EXPECT_EQ(handletext(0xABC), "ABC");
    // A prefixed number is not read as a handle; 0 stands for text that is none.
    EXPECT_EQ(handlenumber("0x1"), 0u);
}

TEST(Drawing, SystemVariablesByNameInAnyCase) {
    Document doc;
    doc.SetVariable("mirrtext", 1);
    EXPECT_EQ(doc.GetVariable("MirrText"), 1);
    EXPECT_EQ(doc.GetVariable("CMDACTIVE"), 0);
    // CMDACTIVE can be read but not set. The NaN below is refused as a value, although its
    // variable exists.
    EXPECT_THROW(doc.SetVariable("CMDACTIVE", 1), Error);
    EXPECT_THROW(doc.GetVariable("NOSUCHVAR"), Error);
    EXPECT_THROW(doc.SetVariable("ORTHOMODE", std::nan("")), Error);
}

TEST(Drawing, ExtendedDataNeedsARegisteredApplication) {
    Document doc;
    Entity* e = doc.AddLine({0, 0, 0}, {1, 0, 0});
    // Refused until RegisterApp has run; afterwards the name is matched in any case for writing
    // and reading.
    EXPECT_THROW(e->SetXData("DorozAZU", {"12"}), Error);
    doc.RegisterApp("DorozAZU");
    e->SetXData("dorozazu", {"12"});
    ASSERT_NE(e->GetXData("DOROZAZU"), nullptr);
    EXPECT_EQ(e->GetXData("DorozAZU")->groups.at(0).value, "12");
    // A string of 256 characters is too long. The refusal leaves the earlier data in place, as the
    // copy made below still carries 12.
    EXPECT_THROW(e->SetXData("DorozAZU", {std::string(256, 'x')}), Error);
    Entity* copy = e->Copy();
    EXPECT_NE(copy->handle(), e->handle());
    EXPECT_EQ(copy->GetXData("DorozAZU")->groups.at(0).value, "12");
}

TEST(Drawing, BulgedPolylineCrossingsAreaLengthAndBox) {
    Document doc;
    Entity* pl = doc.AddLightWeightPolyline(bulgedrectangle(), true);
    Entity* line = doc.AddLine({10, -50, 0}, {10, 50, 0});
    // Points come in the order of the polyline's segments: the arc is the first and is met at y =
    // -10, the top edge is the third and is met at y = 10.
    expectpoints(pl->IntersectWith(*line, 0), {{10, -10, 0}, {10, 10, 0}});
    // Asked from the line, the order is still the polyline's, not the one along the line.
    expectpoints(line->IntersectWith(*pl, 0), {{10, -10, 0}, {10, 10, 0}});
    // The rectangle gives 20 · 10 = 200 and the half disc 50π = 157.0796. The length is the half
    // circle 10π = 31.4159 plus the straight sides 10 + 20 + 10.
    EXPECT_NEAR(pl->Area(), 357.0796, 1e-4);
    EXPECT_NEAR(pl->Length(), 71.4159, 1e-4);
    Point3 lo, hi;
    pl->GetBoundingBox(lo, hi);
    EXPECT_NEAR(lo.x, 0, 1e-12);
    EXPECT_NEAR(lo.y, -10, 1e-12);
    EXPECT_NEAR(hi.x, 20, 1e-12);
    EXPECT_NEAR(hi.y, 10, 1e-12);
    // Half a width reaches past the outline.
    pl->constwidth = 2;
    pl->GetBoundingBox(lo, hi);
    EXPECT_NEAR(lo.y, -11, 1e-12);
    EXPECT_NEAR(hi.x, 21, 1e-12);
}

TEST(Drawing, CrossingsOfLinesWithPolylinesAndCircles) {
    Document doc;
    Entity* triangle = doc.AddLightWeightPolyline({{0, 0}, {20, 0}, {10, 10}}, true);
    Entity* rect = doc.AddLightWeightPolyline({{0, 0}, {100, 0}, {100, 10}, {0, 10}}, true);
    Entity* circle = doc.AddCircle({0, 0, 0}, 5);
    struct Case {
        const char* what;
        Entity* other;
        Point3 a, b;
        int extend;
        std::vector<Point3> want;
    };
    // In the extend option, 1 lengthens the entity that is asked and 2 the one passed in. The
    // rectangle's right edge comes before its left edge, so (100, 5) precedes (0, 5). On a circle
    // the points follow the line's direction, and at y = 3 with radius 5 they are at x = ±4.
    const Case cases[] = {
        {"shared vertex once", triangle, {-5, 10, 0}, {25, 10, 0}, 0, {{10, 10, 0}}},
        {"short line inside", rect, {40, 5, 0}, {41, 5, 0}, 0, {}},
        {"extended, polyline order", rect, {40, 5, 0}, {41, 5, 0}, 1, {{100, 5, 0}, {0, 5, 0}}},
        {"extending the polyline changes nothing", rect, {40, 5, 0}, {41, 5, 0}, 2, {}},
        {"ends on the edges", rect, {0, 5, 0}, {100, 5, 0}, 0, {{100, 5, 0}, {0, 5, 0}}},
        {"circle along the line", circle, {10, 0, 0}, {-10, 0, 0}, 0, {{5, 0, 0}, {-5, 0, 0}}},
        {"circle, line short of it", circle, {10, 3, 0}, {6, 3, 0}, 0, {}},
        {"circle, extended", circle, {10, 3, 0}, {6, 3, 0}, 1, {{4, 3, 0}, {-4, 3, 0}}},
        {"tangent", circle, {-10, 5, 0}, {10, 5, 0}, 0, {{0, 5, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Entity* line = doc.AddLine(c.a, c.b);
        expectpoints(line->IntersectWith(*c.other, c.extend), c.want);
        // Either way round, with the extend option turned with it.
        int swapped = ((c.extend & 1) << 1) | ((c.extend & 2) >> 1);
        auto back = c.other->IntersectWith(*line, swapped);
        EXPECT_EQ(back.size(), c.want.size());
        line->Delete();
    }
    Entity* l1 = doc.AddLine({0, 0, 0}, {10, 10, 0});
    Entity* l2 = doc.AddLine({0, 10, 0}, {1, 9, 0});
    EXPECT_TRUE(l1->IntersectWith(*l2, 0).empty());
    // The short line runs along x + y = 10 and meets the diagonal at (5, 5) only when it, the
    // argument, is lengthened.
    expectpoints(l1->IntersectWith(*l2, 2), {{5, 5, 0}});
    Entity* text = doc.AddText("A", {0, 0, 0}, 1);
    // A text has no curve to cross, so this is an error and not an empty result.
    EXPECT_THROW(l1->IntersectWith(*text, 0), Error);
}

TEST(Drawing, AreasLengthsAndTheirErrors) {
    Document doc;
    EXPECT_NEAR(doc.AddCircle({1, 1, 0}, 2)->Area(), 4 * pi, 1e-12);
    EXPECT_NEAR(doc.AddCircle({1, 1, 0}, 2)->Circumference(), 4 * pi, 1e-12);
    // The half axes are 4 and 4 · 0.5 = 2, so the area is π · 4 · 2.
    EXPECT_NEAR(doc.AddEllipse({0, 0, 0}, {4, 0, 0}, 0.5)->Area(), 8 * pi, 1e-12);
    EXPECT_NEAR(doc.AddArc({0, 0, 0}, 2, 0, pi / 2)->ArcLength(), pi, 1e-12);
    EXPECT_NEAR(doc.AddLine({0, 0, 0}, {3, 4, 0})->Length(), 5, 1e-12);
    // Asking for a measure the entity does not have throws instead of giving 0; that includes the
    // area of an open polyline.
    EXPECT_THROW(doc.AddLine({0, 0, 0}, {3, 4, 0})->Area(), Error);
    EXPECT_THROW(doc.AddLightWeightPolyline(bulgedrectangle(), false)->Area(), Error);
    EXPECT_THROW(doc.AddText("X", {0, 0, 0}, 1)->Length(), Error);
    // Clockwise with negative bulges gives the same area.
    std::vector<Vertex> cw{{0, 10}, {20, 10}, {20, 0, 0, -1, 0, 0}, {0, 0}};
    EXPECT_NEAR(doc.AddLightWeightPolyline(cw, true)->Area(), 357.0796, 1e-4);
}

TEST(Drawing, BoxesOfCurvesBlocksAndTiltedCircles) {
    Document doc;
    Point3 lo, hi;
    // The box follows the quarter actually drawn; the full circle would reach x = -10.
    doc.AddArc({0, 0, 0}, 10, 0, pi / 2)->GetBoundingBox(lo, hi);
    EXPECT_NEAR(lo.x, 0, 1e-12);
    EXPECT_NEAR(hi.y, 10, 1e-12);
    // The major axis (3, 4) is 5 long and the minor one, at half that, is (-2, 1.5). For y this
    // gives √(16 + 2.25) = √18.25.
    Entity* el = doc.AddEllipse({0, 0, 0}, {3, 4, 0}, 0.5);
    el->GetBoundingBox(lo, hi);
    // x = 3 cos t - 2 sin t: amplitude sqrt(13); y = 4 cos t + 1.5 sin t.
    EXPECT_NEAR(hi.x, std::sqrt(13.0), 1e-9);
    EXPECT_NEAR(hi.y, std::sqrt(18.25), 1e-9);
    // With its normal along x the circle stands in the y-z plane: no extent in x, and its full
    // radius in z.
    Entity* tilted = doc.AddCircle({0, 0, 0}, 10, {1, 0, 0});
    tilted->GetBoundingBox(lo, hi);
    EXPECT_NEAR(hi.x, 0, 1e-12);
    EXPECT_NEAR(hi.z, 10, 1e-12);
    auto& blk = doc.addblock("BOX");
    // The entity is built in a lambda called on the spot, because addtoblock takes over a finished
    // unique_ptr. It is a line from the origin to (2, 1).
    doc.addtoblock(blk, [] {
        auto e = std::make_unique<Entity>();
        e->kind = EntityKind::Line;
        e->p2 = {2, 1, 0};
        return e;
    }());
    // The end (2, 1) doubles to (4, 2), a quarter turn makes it (-2, 4), and the insertion point
    // (10, 10) brings it to (8, 14).
    doc.InsertBlock({10, 10, 0}, "box", 2, pi / 2)->GetBoundingBox(lo, hi);
    EXPECT_NEAR(lo.x, 8, 1e-9);
    EXPECT_NEAR(hi.y, 14, 1e-9);
    // Each axis at its own scale.
    doc.InsertBlock({1, 1, 0}, "box", Point3{3, 0.5, 1}, 0)->GetBoundingBox(lo, hi);
    EXPECT_NEAR(hi.x, 7, 1e-9);
    EXPECT_NEAR(hi.y, 1.5, 1e-9);
    EXPECT_THROW(doc.InsertBlock({0, 0, 0}, "NONE"), Error);
    Entity* p3 = doc.Add3DPoly({{0, 0, 0}, {1, 2, 3}});
    p3->GetBoundingBox(lo, hi);
    EXPECT_EQ(hi.z, 3);
}

TEST(Drawing, TextBoxesFollowTheFont) {
    struct Case {
        const char* text;
        double width, bottom, top;
    };
    // The height 12 is that of a capital, so X fills 0 to 12 exactly. Parts that go clearly beyond
    // it count: gjp reaches down to -3.6196 and up to 12.6388, about 5 per cent above the height.
    const Case cases[] = {
        {"X", 11.6338, 0, 12},
        {"gjp", 23.2761, -3.6196, 12.6388},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextExtent x = measuretext(c.text, "arial.ttf", 12, 1);
        EXPECT_NEAR(x.width, c.width, 1e-4);
        EXPECT_NEAR(x.bottom, c.bottom, 1e-4);
        EXPECT_NEAR(x.top, c.top, 1e-4);
    }
    // Two percent signs before a character that is no code are dropped, so both forms are equally
    // wide.
    EXPECT_DOUBLE_EQ(measuretext(displaytext("25-07%%\xBD"), "txt.shx", 12, 1).width,
                     measuretext("25-07\xBD", "txt.shx", 12, 1).width);
    // The last argument stretches only the width.
    EXPECT_NEAR(measuretext("X", "arial.ttf", 12, 0.5).width, 11.6338 / 2, 1e-4);
    struct Code {
        const char* in;
        const char* out;
    };
    // The literals are split after \xD8 and \xB1 because a hex escape would swallow the digits
    // that follow. Three digits after the signs are a decimal character code, so 065 is A; the
    // under- and overline switches vanish, and a single percent sign stays.
    const Code codes[] = {{"%%c10", "\xD8" "10"}, {"90%%d", "90\xB0"}, {"%%p1", "\xB1" "1"},
                          {"5%%%", "5%"},         {"%%065B", "AB"},    {"%%uA%%u", "A"},
                          {"%%oB", "B"},          {"%%x", "x"},        {"50%", "50%"},
                          {"25-07%%\xBD", "25-07\xBD"}};
    for (const auto& c : codes) EXPECT_EQ(displaytext(c.in), c.out) << c.in;
}

TEST(Drawing, TextBoxesAgreeWithFontTools) {
    // The same font file read by an independent reader: advance widths and
    // outline extremes in font units, scaled so that H is the height.
    const char* texts[] = {"X", "gjp", "25-07", "Wall 12'-6\"", "\xC9t\xE9 \xBD"};
    std::string fontfile = printfontfile(printfamily("Arial"), false, false);
    // The process number keeps test runs going on at the same time from overwriting each other's
    // script.
    std::string script = "/tmp/zorva-textbox-" + std::to_string(::getpid()) + ".py";
    // The stream is a temporary that closes at the end of this statement, so the script is
    // completely on disk before Python reads it.
    std::ofstream(script) << R"PY(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1]); cmap = f.getBestCmap(); glyf = f["glyf"]; hmtx = f["hmtx"]
def box(name):
    g = glyf[name]
    return (g.yMin, g.yMax) if g.numberOfContours else (0, 0)
cap = box(cmap[ord("H")])[1]
for text in sys.argv[2:]:
    t = bytes.fromhex(text).decode("cp1252")
    adv = sum(hmtx[cmap[ord(c)]][0] for c in t)
    lo = min([0] + [box(cmap[ord(c)])[0] for c in t]); hi = max([0] + [box(cmap[ord(c)])[1] for c in t])
    print(adv / cap, lo / cap, hi / cap)
)PY";
    std::string command = "/usr/bin/python3 " + script + " '" + fontfile + "'";
    for (const char* t : texts) {
        command += ' ';
        // The texts travel as hex digits because quotes and accented bytes would not survive the
        // shell. The unsigned type matters: a negative char would print as more than two digits
        // and be cut off by the buffer.
        for (unsigned char c : std::string(t)) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", c);
            command += hex;
        }
    }
    std::string out;
    // If the interpreter or its font library is missing, out stays empty and the first assertion
    // in the reading loop fails, so the comparison is not skipped silently.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, pipe)) out += buf;
        pclose(pipe);
    }
    std::remove(script.c_str());
    std::istringstream lines(out);
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        double width = -1, low = 0, high = 0;
        ASSERT_TRUE(lines >> width >> low >> high) << out;
        const double h = 7.5;
        TextExtent x = measuretext(t, "arial.ttf", h, 1);
        // The script answers in multiples of the height of H, so multiplying by h gives drawing
        // units.
        EXPECT_NEAR(x.width, width * h, 1e-9);
        // Outlines that pass the height by 3 per cent or less, as round letters do, leave the top
        // at the height; beyond that the true extreme counts. The bottom has the same margin below
        // the baseline.
        EXPECT_NEAR(x.top, high * h > h * 1.03 ? high * h : h, 1e-9);
        EXPECT_NEAR(x.bottom, low * h < -h * 0.03 ? low * h : 0, 1e-9);
    }
}

TEST(Drawing, TextBoxTurnsWithTheText) {
    Document doc;
    Entity* t = doc.AddText("X", {5, 5, 0}, 12);
    // A quarter turn about (5, 5) lays the height along negative x, giving 5 - 12 = -7, and the
    // width of 11.6338 along y.
    t->rotation = pi / 2;
    Point3 lo, hi;
    t->GetBoundingBox(lo, hi);
    EXPECT_NEAR(lo.x, -7, 1e-9);
    EXPECT_NEAR(hi.x, 5, 1e-9);
    EXPECT_NEAR(hi.y, 5 + 11.6338, 1e-4);
}

TEST(Drawing, MirroredTextStaysReadable) {
    Document doc;
    Entity* t = doc.AddText("ABC", {0, 0, 0}, 10);
    Entity* m = t->Mirror({100, 0, 0}, {100, 1, 0});
    EXPECT_NE(m->handle(), t->handle());
    // The mirrored text covers the space up to x = 200 but still reads from left to right, so it
    // starts its own width before that: 200 - 29.8864.
    EXPECT_NEAR(m->p1.x, 170.1136, 1e-4);
    EXPECT_NEAR(m->p1.y, 0, 1e-9);
    EXPECT_NEAR(m->rotation, 0, 1e-12);
    // About a horizontal line the text is not turned upside down.
    Entity* down = t->Mirror({0, -20, 0}, {1, -20, 0});
    EXPECT_NEAR(down->rotation, 0, 1e-12);
    // Mirrored about y = -20, the band from 0 to 10 becomes -50 to -40. The upright text has its
    // base at the lower edge, -50.
    EXPECT_NEAR(down->p1.y, -40 - 10, 1e-9);
    // With MIRRTEXT 1 the geometry is mirrored as it is.
    doc.SetVariable("MIRRTEXT", 1);
    Entity* rev = t->Mirror({100, 0, 0}, {100, 1, 0});
    // Here the start point itself is mirrored, from 0 to 200, and the direction is turned to π.
    EXPECT_NEAR(rev->p1.x, 200, 1e-9);
    EXPECT_NEAR(rev->rotation, pi, 1e-12);
    // Lines and arcs: a mirrored arc keeps its ends.
    Entity* arc = doc.AddArc({0, 0, 0}, 1, 0, pi / 2);
    // Mirroring reverses the sense of turning, so the start and end angles change places. Mirrored
    // singly, the angles π and π/2 would describe the other three quarters of the circle.
    Entity* marc = arc->Mirror({0, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(marc->startangle, pi / 2, 1e-12);
    EXPECT_NEAR(marc->endangle, pi, 1e-12);
}

TEST(Drawing, MoveRotateScaleActInPlace) {
    Document doc;
    Entity* c = doc.AddCircle({1, 0, 0}, 1);
    std::string h = c->handle();
    // The centre goes from (1, 0) to (2, 1), a quarter turn makes it (-1, 2), and doubling gives
    // (-2, 4). The handle stays, as these calls change the entity and make no copy.
    c->Move({0, 0, 0}, {1, 1, 0});
    c->Rotate({0, 0, 0}, pi / 2);
    c->ScaleEntity({0, 0, 0}, 2);
    EXPECT_EQ(c->handle(), h);
    EXPECT_NEAR(c->p1.x, -2, 1e-12);
    EXPECT_NEAR(c->p1.y, 4, 1e-12);
    EXPECT_NEAR(c->radius, 2, 1e-12);
    // A factor of 0 would collapse the entity to a point and is refused.
    EXPECT_THROW(c->ScaleEntity({0, 0, 0}, 0), Error);
}

TEST(Drawing, SelectionSets) {
    Document doc;
    doc.RegisterApp("DorozAZU");
    Entity* inside = doc.AddLine({1, 1, 0}, {2, 2, 0});
    Entity* crossing = doc.AddLine({5, 5, 0}, {15, 5, 0});
    Entity* outside = doc.AddCircle({50, 50, 0}, 1);
    Entity* nearmiss = doc.AddLine({11, 0, 0}, {20, 9, 0});  // its box overlaps, the line does not
    inside->SetXData("DorozAZU", {"1"});
    auto& ss = doc.AddSelectionSet("SX");
    EXPECT_THROW(doc.AddSelectionSet("sx"), Error);
    EXPECT_THROW(doc.SelectionSetItem("NONE"), Error);
    EXPECT_EQ(&doc.SelectionSetItem("sx"), &ss);
    // The engine counts sets and their items from 0; the program's own base belongs to the façade.
    EXPECT_EQ(&doc.SelectionSetItem(0), &ss);
    // Only the line lying wholly in the square is taken; the one from (5, 5) to (15, 5) leaves it
    // and needs the crossing pick.
    ss.Select(SelectionSet::Window, {0, 0, 0}, {10, 10, 0});
    ASSERT_EQ(ss.Count(), 1);
    EXPECT_EQ(ss.Item(0), inside);
    EXPECT_THROW(ss.Item(1), Error);
    ss.Clear();
    // The corners are given in reverse, which must not matter.
    ss.Select(SelectionSet::Crossing, {10, 10, 0}, {0, 0, 0});
    EXPECT_EQ(ss.entities(), (std::vector<Entity*>{inside, crossing}));
    ss.Clear();
    ss.Select(SelectionSet::All, {}, {}, "DorozAZU");
    EXPECT_EQ(ss.entities(), (std::vector<Entity*>{inside}));
    ss.Clear();
    // The slanted side is x + y = 9. The first line ends at a sum of 4 and is inside, while the
    // other starts at (5, 5) with a sum of 10.
    ss.SelectByPolygon({{0, 0, 0}, {9, 0, 0}, {0, 9, 0}});
    EXPECT_EQ(ss.entities(), (std::vector<Entity*>{inside}));
    ss.Clear();
    ss.AddItems({inside, outside, inside, nearmiss});
    // Four were passed but one of them twice, and a set holds an entity once.
    EXPECT_EQ(ss.Count(), 3);
    outside->Delete();
    EXPECT_EQ(ss.entities(), (std::vector<Entity*>{inside, nearmiss}));
    doc.DeleteSelectionSet("SX");
    EXPECT_EQ(doc.SelectionSetCount(), 0);
    EXPECT_THROW(doc.DeleteSelectionSet("SX"), Error);
}

TEST(Drawing, DeletedPlacesServeAgainWithoutReachingSetsOrTheOrder) {
    Document doc;
    std::vector<Entity*> kept;
    for (int i = 0; i < 300; ++i) kept.push_back(doc.AddLine({0, double(i), 0}, {1, double(i), 0}));
    auto& ss = doc.AddSelectionSet("SX");
    ss.AddItems(kept);
    Entity* gone = kept[7];
    gone->Delete();
    // Read before anything new is added: a later entity may take over this place, and the pointer
    // would then show that one.
    EXPECT_TRUE(gone->deleted());
    kept.erase(kept.begin() + 7);
    // Many temporary entities come and go; some take deleted places.
    for (int round = 0; round < 3; ++round) {
        std::vector<Entity*> temps;
        for (int i = 0; i < 400; ++i) temps.push_back(doc.AddCircle({5, double(i), 0}, 1));
        for (Entity* t : temps) t->Delete();
        // Every other kept one goes too in the first round.
        if (round == 0)
            for (std::size_t i = 1; i < kept.size(); i += 50) kept[i]->Delete();
    }
    // Round 0 also deleted six of the 299 lines, at places 1, 51 and so on up to 251. Circles of
    // later rounds may have used those places, but they are deleted too by now, so the stale
    // pointers still report deleted and are dropped here.
    std::erase_if(kept, [](Entity* e) { return e->deleted(); });
    EXPECT_EQ(ss.entities(), kept);
    EXPECT_EQ(doc.modelspace(), kept);
    EXPECT_EQ(doc.entitycount(), kept.size());
    for (Entity* e : kept) EXPECT_EQ(doc.HandleToObject(e->handle()), e);
    Entity* fresh = doc.AddPoint({1, 1, 1});
    // A new entity goes to the end of the order even when it takes over an old place, and it does
    // not slip into the set that once held that place.
    EXPECT_EQ(doc.modelspace().back(), fresh);
    EXPECT_EQ(ss.Count(), static_cast<int>(kept.size()));
}

TEST(Drawing, SweepRefusesAProfileAlongThePath) {
    Document doc;
    Entity* path = doc.Add3DPoly({{0, 0, 0}, {10, -10, 0}, {20, -10, 0}});
    Entity* circle = doc.AddCircle({0, 0, 0}, 1, {1, 1, 0});
    Entity* region = doc.AddRegion(*circle);
    // The path starts along (10, -10, 0), at right angles to the normal (1, 1, 0). The path
    // therefore lies in the plane of the profile, and sweeping would give a flat body.
    EXPECT_THROW(doc.AddExtrudedSolidAlongPath(*region, *path), Error);
    // This normal is no longer at right angles to the start of the path, which is enough; it need
    // not be parallel to it.
    region->normal = {0, 1, 0};
    Entity* solid = doc.AddExtrudedSolidAlongPath(*region, *path);
    EXPECT_EQ(solid->kind, EntityKind::Solid3d);
    // The circle is followed by 12 points, repeated at each of the 3 path points. The 2 path
    // segments give 12 faces each, with none counted for the ends.
    EXPECT_EQ(solid->vertices.size(), 3u * 12u);
    EXPECT_EQ(solid->faces().size(), 2u * 12u);
    // An arc in the path is followed every 15 degrees.
    Entity* bent = doc.AddLightWeightPolyline({{0, 0, 0, 1, 0, 0}, {20, 0}});
    // The half circle of bulge 1 is 180 / 15 = 12 steps, so 13 path points of 12 each.
    EXPECT_EQ(doc.AddExtrudedSolidAlongPath(*region, *bent)->vertices.size(), 13u * 12u);
}

// A long editing session (temporary entities with vertices and extended
// data, vertices replaced again and again, a set holding some) reuses the
// document's memory instead of growing; copies and entities made alone
// keep their own and outlive the document.
TEST(Drawing, MemoryStaysBoundedThroughALongEditingSession) {
    auto doc = std::make_unique<Document>();
    doc->RegisterApp("DorozAZU");
    std::vector<Entity*> kept;
    for (int i = 0; i < 200; ++i) kept.push_back(doc->AddLightWeightPolyline(bulgedrectangle(), true));
    auto& ss = doc->AddSelectionSet("SX");
    // One round of editing. The sizes vary, 2 to 41 vertices and texts of 0 to 59 characters, so
    // freed memory has to serve requests of other lengths. Every seventh temporary entity is put
    // in the set before it is deleted.
    auto round = [&](int i) {
        std::vector<Vertex> v(static_cast<std::size_t>(2 + i % 40), Vertex{double(i), 1, 0, 0.5, 0.1, 0.2});
        Entity* t = doc->AddLightWeightPolyline(v);
        t->SetXData("DorozAZU", {std::to_string(i), std::string(static_cast<std::size_t>(i % 60), 'x')});
        if (i % 7 == 0) ss.AddItems({t});
        t->Delete();
        kept[static_cast<std::size_t>(i % 200)]->vertices.assign(v.begin(), v.end());
        if (i % 1000 == 0) ss.Clear();
    };
    // Vertex counts, text lengths and the kept polyline chosen repeat together every 600 rounds,
    // so 10000 rounds reach the full need before the measurement. The next 90000 must not add a
    // single byte.
    for (int i = 0; i < 10000; ++i) round(i);
    const std::size_t settled = doc->memory().blockbytes();
    for (int i = 10000; i < 100000; ++i) round(i);
    EXPECT_EQ(doc->memory().blockbytes(), settled);

    // One copy on the stack and one on the heap; neither may keep its vertices in the document's
    // memory, which goes away below.
    Entity copy = *kept[3];
    std::unique_ptr<Entity> alone = std::make_unique<Entity>(*kept[5]);
    // Copied to an ordinary vector first, since the kept pointers are dead once the document is
    // reset.
    const std::vector<Vertex> want(kept[3]->vertices.begin(), kept[3]->vertices.end());
    doc.reset();
    ASSERT_EQ(copy.vertices.size(), want.size());
    EXPECT_EQ(copy.vertices.back().bulge, want.back().bulge);
    // Growing the vertices after the document is gone shows that the copy also gets new memory
    // from elsewhere.
    alone->vertices.push_back({1, 2, 3});
    EXPECT_EQ(alone->vertices.back().y, 2);
}
