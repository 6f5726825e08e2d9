// Entities read back through the drawing's selection set "SX": the user's
// selection counted and matched, recoloured on request; the outlines found
// inside a window; a call number's linked entities and their corners.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/entities/entityproperties.h"
#include "cad/picks/selectionscans.h"
#include "cad/sidefiles/drawnitems.h"
#include "picktest.h"

namespace {

const std::string crlf = "\r\n";

class SelectionScans : public testsupport::PickTest {
protected:
    // 2 lines, a circle, texts F1, F12 and f1, and a block reference WIDGET.
    void drawsample() {
        doc->AddLine({0, 0, 0}, {100, 0, 0});
        doc->AddLine({0, 20, 0}, {100, 20, 0});
        doc->AddCircle({200, 100, 0}, 10);
        for (const char* t : {"F1", "F12", "f1"}) doc->AddText(t, {300, 50.0 * (1 + (t[1] == '1') + (t[2] != 0)), 0}, 10);
        auto& widget = doc->addblock("WIDGET");
        doc->addtoblock(widget, [] {
            auto e = std::make_unique<platform::Entity>();
            e->kind = platform::EntityKind::Line;
            e->p2 = {10, 10, 0};
            return e;
        }());
        doc->InsertBlock({400, 200, 0}, "WIDGET");
    }
    // The report of a selection of everything.
    std::string report(const std::string& match) {
        view.box(-50, -50, 480, 330).enter();
        std::string text;
        int32_t total = 0;
        cad::countentities(text, total, match);
        EXPECT_EQ(total, 7);
        return text;
    }
    // Links the entity to the call number as a drawn callout does.
    void link(platform::Entity* e, int32_t callno, bool text = false) {
        cad::linkentitytoline(facade().HandleToObject(e->handle()), " " + std::to_string(callno), text ? -1 : 0);
    }
};

TEST_P(SelectionScans, TheCountReport) {
    drawsample();
    const std::string counts = "7 = Total entities you just Selected" + crlf + crlf + "2 Lines found" + crlf +
                               "1 Circles found" + crlf + "3 Text entities found" + crlf +
                               "1 Block references found" + crlf;
    EXPECT_EQ(report(""), counts);
    EXPECT_EQ(report(" F1 "), counts + crlf + "2 Text/Mtext Entities matched the string F1" + crlf);
    EXPECT_EQ(report("f1*"), counts + crlf + "3 Text/Mtext Entities included the substring F1" + crlf);
    EXPECT_EQ(report("BLOCK widget"), counts + crlf + "1 Total Blocks with Name = WIDGET" + crlf);
    EXPECT_EQ(report("*"), counts);
    EXPECT_EQ(view.prompts.back(), "Select objects:");

    // Nothing selected: a total of 0 and no category lines.
    view.enter();
    std::string text;
    int32_t total = 0;
    cad::countentities(text, total, "F1");
    EXPECT_EQ(text, "0 = Total entities you just Selected" + crlf + crlf);
    EXPECT_EQ(total, 0);
}

TEST_P(SelectionScans, AScanListsAndRecolours) {
    drawsample();
    // AutoCAD's named sets go before the scan; IntelliCAD keeps them.
    facade().selectionsets().Add("OTHER");
    std::vector<cad::Entity> entities;
    std::vector<std::string> texts;
    cad::Scancounts counts{};
    counts[cad::scanother] = 9;
    int32_t total = 0, textmatches = 0, blockmatches = 0;
    view.box(-50, -50, 480, 330).enter();
    cad::selectionscan("", entities, texts, counts, total, textmatches, blockmatches, 3);
    ASSERT_EQ(total, 7);
    ASSERT_EQ(entities.size(), 8u);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(counts[cad::scanother], 0);
    EXPECT_EQ(counts[cad::scantext], 3);
    for (int32_t i = 1; i <= total; ++i) EXPECT_EQ(entities[static_cast<std::size_t>(i)].color(), 3);
    EXPECT_EQ(texts[7], "WIDGET");
    EXPECT_EQ(facade().selectionsets().Count(), intellicad() ? 2 : 1);
    EXPECT_EQ(facade().selectionsets().Item("SX").Count(), 0);  // emptied after use
}

TEST_P(SelectionScans, OutlinesInsideAWindow) {
    doc->RegisterApp("DorozAZU");
    platform::Entity* closed = doc->AddLightWeightPolyline({{10, 10}, {20, 10}, {20, 20}}, true);
    platform::Entity* open = doc->AddLightWeightPolyline({{30, 10}, {40, 10}, {40, 20}});
    platform::Entity* heavy = doc->AddPolyline2d({{30, 30}, {40, 30}, {40, 40}}, true);
    doc->AddPolyline2d({{90, 30}, {140, 30}, {140, 40}}, true);    // its first vertex only is inside
    platform::Entity* circle = doc->AddCircle({50, 50}, 5);
    doc->AddCircle({95, 50}, 10);                                   // reaches out of the window
    doc->AddCircle({60, 60}, 2)->SetXData("DorozAZU", {" 12  SA"});  // a bar section drawn by the program
    platform::Entity* linked = doc->AddCircle({70, 70}, 2);
    linked->SetXData("DorozAZU", {" 12"});
    doc->AddLine({1, 1}, {5, 5});
    platform::Entity* text = doc->AddText("A", {80, 20}, 2);
    const auto found = [&](bool openflag, bool textflag) {
        std::vector<std::shared_ptr<cad::Pickentity>> list;
        int32_t count = 0;
        cad::readcalloutsfromdwg(cad::Pickentity{}, list, count, 0, 0, 100, 100, openflag, textflag);
        std::vector<std::string> handles;
        EXPECT_EQ(list.size(), static_cast<std::size_t>(count) + 1);
        for (std::size_t i = 1; i < list.size(); ++i) handles.push_back(list[i]->Handle());
        return handles;
    };
    using H = std::vector<std::string>;
    EXPECT_EQ(found(false, false), (H{closed->handle(), heavy->handle(), circle->handle(), linked->handle()}));
    EXPECT_EQ(found(true, true), (H{closed->handle(), open->handle(), heavy->handle(), circle->handle(),
                                    linked->handle(), text->handle()}));
}

TEST_P(SelectionScans, ACallNumbersEntitiesAndTheirCorners) {
    platform::Entity* line = doc->AddLine({10, 10, 0}, {20, 30, 0});
    platform::Entity* origin = doc->AddPoint({0, 0, 0});  // its box is (0, 0)-(0, 0)
    platform::Entity* label = doc->AddText("5", {40, 5, 0}, 2);
    platform::Entity* other = doc->AddLine({-50, -50, 0}, {0, 0, 0});
    link(line, 5);
    link(origin, 5);
    link(label, 5, true);
    link(other, 6);
    // A record whose entity is gone is passed over.
    cad::Extrasrecord gone;
    gone.handle = "FFFF";
    gone.extraline = 5;
    app::state().cad.extras.push_back(cad::packextras(gone));

    std::optional<cad::SelectionSet> set;
    cad::getselectionset(false, 5, set);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->Count(), 3);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    cad::selectionbounds(*set, xmin, ymin, xmax, ymax);
    double lx = 0, ly = 0;
    platform::Point3 low, high;
    label->GetBoundingBox(low, high);
    lx = high.x;
    ly = low.y;
    EXPECT_EQ(xmin, 10);
    EXPECT_EQ(ymin, ly);
    EXPECT_EQ(xmax, lx);
    EXPECT_EQ(ymax, 30);

    // The callout texts only; every call number.
    cad::getselectionset(true, 5, set);
    ASSERT_EQ(set->Count(), 1);
    EXPECT_EQ(set->entities()[0].engine(), label);
    cad::getselectionset(false, 0, set);
    EXPECT_EQ(set->Count(), 4);

    // No member with an extent.
    cad::getselectionset(false, 7, set);
    cad::selectionbounds(*set, xmin, ymin, xmax, ymax);
    EXPECT_EQ(xmin, -9999999);
    EXPECT_EQ(ymin + xmax + ymax, 0);
}

PICKS_BOTH_PROGRAMS(SelectionScans);

}  // namespace
