// Bars seen end-on: the circle, its cross or label, enlarged dots, the
// "  SA" link, and the turned form.
#include <gtest/gtest.h>

#include "cad/families/barends.h"
#include "cad/families/familytest.h"

namespace {

class BarEnds : public testsupport::FamilyTest {};

TEST_F(BarEnds, ALabelledDotAndItsCrosses) {
    // #8 at (10, 20) labelled 12, the centre raised 0.4 diameters.
    cad::drawbarendinsection(std::nullopt, "12", 0, 7, 10, 20, 1, 8, 4, false, false);
    auto circles = of(platform::EntityKind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(circles[0]->p1.x, 10);
    EXPECT_DOUBLE_EQ(r4(circles[0]->p1.y), 20.4);
    EXPECT_DOUBLE_EQ(circles[0]->radius, 0.5);
    EXPECT_EQ(circles[0]->layer, "REBAR");
    auto labels = of(platform::EntityKind::Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "12");
    EXPECT_DOUBLE_EQ(labels[0]->height, 0.375);
    // Both offsets follow from the text height 0.375. The text starts 0.3 of it (0.1125) left of
    // the centre and half of it (0.1875) below the raised centre: 20.4 - 0.1875 = 20.2125.
    EXPECT_DOUBLE_EQ(r4(labels[0]->p1.x), 9.8875);
    EXPECT_DOUBLE_EQ(r4(labels[0]->p1.y), 20.2125);
    // The stroke choice passed is 0, which draws both strokes in the cases below, so a label takes
    // the place of the cross.
    EXPECT_TRUE(pieces().empty());

    // The strokes: 1 the vertical, 2 the horizontal, 0 both, an eighth of
    // the diameter wide; centred with keepcentre.
    const std::vector<std::pair<int32_t, std::vector<Segment>>> cases{
        {1, {{{10, 19.5}, {10, 20.5}}}},
        {2, {{{9.5, 20}, {10.5, 20}}}},
        {0, {{{10, 19.5}, {10, 20.5}}, {{9.5, 20}, {10.5, 20}}}}};
    for (const auto& [strokes, expected] : cases) {
        SCOPED_TRACE(strokes);
        clear();
        cad::drawbarendinsection(std::nullopt, "", strokes, 7, 10, 20, 1, 8, 4, true, false);
        // The comparison covers order and direction too: choice 0 must give the vertical stroke
        // first, upward, then the horizontal one, left to right.
        EXPECT_EQ(pieces(), expected);
        for (platform::Entity* e : of(platform::EntityKind::LwPolyline)) EXPECT_DOUBLE_EQ(e->constwidth, 0.125);
        EXPECT_TRUE(texts().empty());
    }
}

TEST_F(BarEnds, EnlargedDotsAndTheStructureScale) {
    // A structure scale of 2 about the origin scales a dot whose
    // enlargement is not given, never one given true or false.
    testsupport::cadpref(49, "2");
    // An enlarged #8 has eight times its plain radius, 8 x 0.5 = 4. It stays at y 20, although the
    // same keepcentre of false raised the plain dot in the first test to 20.4.
    cad::drawbarendinsection(true, "", 0, 7, 10, 20, 1, 8, 4, false, false);
    cad::drawbarendinsection(false, "", 0, 7, 10, 20, 1, 8, 4, true, false);
    // -99999 stands for an enlargement not given, so this dot alone is scaled: radius 0.5 becomes
    // 1 and x 10 becomes 20.
    cad::drawbarendinsection(cad::enlargedargument(-99999), "", 0, 7, 10, 20, 1, 8, 4, true, false);
    auto circles = of(platform::EntityKind::Circle);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_DOUBLE_EQ(circles[0]->radius, 4);
    EXPECT_DOUBLE_EQ(circles[0]->p1.y, 20);
    EXPECT_DOUBLE_EQ(circles[1]->radius, 0.5);
    EXPECT_DOUBLE_EQ(circles[2]->radius, 1);
    EXPECT_DOUBLE_EQ(circles[2]->p1.x, 20);
    // An empty optional equals neither true nor false, so these two checks also keep 0 and -1
    // apart from the value for not given.
    EXPECT_EQ(cad::enlargedargument(0), false);
    EXPECT_EQ(cad::enlargedargument(-1), true);
}

TEST_F(BarEnds, TurnedAboutTheBasePointButNotTheLabel) {
    // The last three arguments are the base point (0, 0) and the angle. A quarter turn takes (x,
    // y) to (-y, x), so the centre (10, 0) lands on (0, 10) and the stroke's lower end (10, -0.5)
    // on (0.5, 10).
    cad::drawbarsectiondot(std::nullopt, "", 1, 7, 10, 0, 1, 8, 4, true, false, 0, 0, 90);
    auto circles = of(platform::EntityKind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(r4(circles[0]->p1.x), 0);
    EXPECT_DOUBLE_EQ(r4(circles[0]->p1.y), 10);
    EXPECT_EQ(pieces(), (std::vector<Segment>{{{0.5, 10}, {-0.5, 10}}}));
    clear();
    cad::drawbarsectiondot(std::nullopt, "7", 0, 7, 10, 0, 1, 8, 4, true, false, 0, 0, 90);
    auto labels = of(platform::EntityKind::Text);
    ASSERT_EQ(labels.size(), 1u);
    // Measured from the unturned centre: 10 - 0.1125, the same offset as for the two-digit label
    // in the first test.
    EXPECT_DOUBLE_EQ(r4(labels[0]->p1.x), 9.8875);
    EXPECT_DOUBLE_EQ(labels[0]->rotation, 0);
}

TEST_F(BarEnds, ReadBackWithTheSectionLink) {
    cad::drawbarendinsection(std::nullopt, "", 0, 12, 10, 20, 1, 8, 4, true, true);
    cad::drawbarendinsection(std::nullopt, "4", 0, 12, 30, 20, 1, 8, 4, true, false);
    const auto d = readback("DOTS.DXF");
    EXPECT_EQ(d["errors"], 0);
    const auto& e = d["entities"];
    // The unlabelled dot gives a circle and two strokes, the labelled one a circle and its text.
    // The indexes below rely on that drawing order.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0]["type"], "CIRCLE");
    EXPECT_EQ(e[0]["layer"], "REBAR");
    EXPECT_EQ(e[0]["link"], nlohmann::json::parse(R"([" 12  SA"])"));
    for (int i : {1, 2}) {
        EXPECT_EQ(e[i]["type"], "LWPOLYLINE");
        EXPECT_EQ(e[i]["layer"], "REBAR");
        EXPECT_EQ(e[i]["width"], 0.125);
        EXPECT_EQ(e[i]["link"].size(), 1u);
    }
    EXPECT_EQ(e[3]["link"], nlohmann::json::parse(R"([" 12"])"));
    EXPECT_EQ(e[4]["type"], "TEXT");
    EXPECT_EQ(e[4]["layer"], "CALLOUT");
    EXPECT_EQ(e[4]["text"], "4");
    // The label carries the same link as its circle.
    EXPECT_EQ(e[4]["link"], nlohmann::json::parse(R"([" 12"])"));
}

}  // namespace
