// Drawing one bar line's bar: the polyline through its walked legs with
// the bar's width and the bulges of its arcs, plan view with its bar ends,
// the label, the drawn-items record, and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "bending/lengths/bendextents.h"
#include "cad/bars/bardrawing.h"
#include "cad/bars/barlabel.h"
#include "cad/bars/barwalk.h"
#include "cad/bars/drawingstring.h"
#include "cad/bars/drawnrecording.h"
#include "cad/entities/cadtexts.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "cad/sidefiles/drawnitems.h"
#include "bending/catalogue/smoothbarnames.h"
#include "cad/families/familytest.h"
#include "support/barlinebuilder.h"

namespace {

using app::state;
using testsupport::BarlineBuilder;

// Draws single bar lines through cad::drawbarview and checks the result by saving the drawing and
// reading it back with ezdxf, so what is compared is the file and not the program's own objects.
// The fixture supplies a type 17 bar, a short form of the drawing call and the reader that turns
// the saved file into JSON. Other tests call the angle and label functions directly. The
// drawn-items record is shared state: a recorded drawing fills it under the bar's call number, and
// a later drawing with reuse takes its view from there.
constexpr double d = 0.625;  // #5 in inches

class BarView : public testsupport::FamilyTest {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");  // the alert, so it can be counted
        state().cad.calloutitems = {"", "3"};
        testsupport::cadpref(71, "Y");
    }
    // Dimensions and tag length are in quarter inches: B is 48, or 12 inches (305 mm), C is 144,
    // or 36 inches (914 mm), and the tag length 504 is 126 inches, the 10-06 of the labels. The
    // legs add up to 240 only; the labels follow the tag length, not that sum.
    datafiles::Barline seventeen() const {
        return BarlineBuilder().qty(12).size("#5").type("17").dim('B', 48).dim('C', 144).dim('D', 48).taglen(504).callno(
            7);
    }
    // Draws with the question allowed only when an answer is scripted.
    cad::Entity draw(datafiles::Barline& line, const std::string& s, bool record, bool ask, double x2 = 10,
                     double y2 = 0) {
        // The bar starts at (0, 0), and (x2, y2) gives its direction; the default (10, 0) draws it
        // to the right. Reuse stays off here, so tests of a stored view call cad::drawbarview
        // themselves.
        cad::Entity result;
        std::string legs;
        cad::drawbarview(s, line, 0, 0, x2, y2, record, false, 0, false, result, false, false, legs, ask);
        return result;
    }
    // The saved drawing through ezdxf: polylines with their vertices'
    // bulges and widths, circles, texts with rotation; links of each.
    nlohmann::json readpolylines(const std::string& name) {
        // The drawing is saved under its C: path and read through the host path of the same file,
        // so the name must be a bare file name.
        cad::caddoc()->SaveAs("C:\\" + name);
        const std::string script = root.host("C/readbar.py");
        // A vertex comes back as x, y, bulge, start width, end width, and the tests index it by
        // those positions 0 to 4. Coordinates and widths are rounded to four places and bulges to
        // six, which sets how tight a tolerance can be. An entity without extended data gets an
        // empty link list.
        std::ofstream(script) << R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
out = {"errors": len(doc.audit().errors), "entities": []}
for e in doc.modelspace():
    d = {"type": e.dxftype(), "layer": e.dxf.layer,
         "link": [t.value for t in e.get_xdata("DorozAZU")] if e.has_xdata("DorozAZU") else []}
    if d["type"] == "POLYLINE":
        d["vertices"] = [[round(v.dxf.location.x, 4), round(v.dxf.location.y, 4), round(v.dxf.bulge, 6),
                          round(v.dxf.start_width, 4), round(v.dxf.end_width, 4)] for v in e.vertices]
    if d["type"] == "CIRCLE":
        d["centre"] = [round(e.dxf.center.x, 4), round(e.dxf.center.y, 4)]
    if d["type"] == "TEXT":
        d["text"] = e.dxf.text
        d["insert"] = [round(e.dxf.insert.x, 4), round(e.dxf.insert.y, 4)]
        d["rotation"] = round(e.dxf.rotation, 4)
    out["entities"].append(d)
print(json.dumps(out))
)PY";
        return nlohmann::json::parse(
            testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/" + name) + "'"));
    }
    // Keeps the order of the modelspace, so index 0 is the entity of that type that comes first in
    // the saved drawing.
    static std::vector<nlohmann::json> oftype(const nlohmann::json& j, const std::string& type) {
        std::vector<nlohmann::json> found;
        for (const auto& e : j["entities"])
            if (e["type"] == type) found.push_back(e);
        return found;
    }
    // Counts every sound of the test so far, not those since the last drawing.
    std::size_t alerts() const { return ui.sounds().size(); }
};

TEST_F(BarView, SegmentAngleSnapsAndQuadrants) {
    // A rise of 0.1 over 10 is about 0.6 degrees and gives exactly 0; 0.2 over -10, about 1.1
    // degrees off, gives exactly 180. Two equal points have no direction and yield 270, the same
    // as straight down. The diagonals are compared with a tolerance because they are calculated,
    // not snapped.
    EXPECT_EQ(cad::segmentangle(0, 0, 10, 0.1), 0);
    EXPECT_EQ(cad::segmentangle(0, 0, 0, -5), 270);
    EXPECT_EQ(cad::segmentangle(3, 3, 3, 3), 270);
    EXPECT_EQ(cad::segmentangle(0, 0, -10, 0.2), 180);
    EXPECT_EQ(cad::segmentangle(0, 0, 0, 5), 90);
    EXPECT_NEAR(cad::segmentangle(0, 0, -1, -1), 225, 1e-3);
    EXPECT_NEAR(cad::segmentangle(0, 0, 1, -1), 315, 1e-3);
}

TEST_F(BarView, SectionViewRecordedWithLabel) {
    datafiles::Barline line = seventeen();
    cad::cadsettings().cadopt081 = 1;  // rebar colour and layer
    state().cad.calloutformat = 4;
    // Each record of the string is a leg's letter, five digits of millimetres, three digits of
    // turn in degrees and one more digit: B00305 090 1 is 305 mm followed by a 90 degree turn. The
    // last leg has no turn.
    draw(line, "B003050901@C009140901@D003050000@", true, false);
    const nlohmann::json j = readpolylines("section.dxf");
    EXPECT_EQ(j["errors"], 0);
    const auto polylines = oftype(j, "POLYLINE");
    ASSERT_EQ(polylines.size(), 1u);
    const auto& v = polylines[0]["vertices"];
    ASSERT_EQ(v.size(), 4u);
    // Type 17 from "B" starts down; C loses the bar diameter (898 mm).
    const double b = 305 * 0.03937, c = 898 * 0.03937;
    // The string gives C as 914 mm; less the #5 diameter, 15.9 mm, it is drawn as 898 mm, about
    // 35.35 inches at 0.03937 inches to the millimetre. D is as long as B, so the last vertex is
    // back at the height of the start.
    EXPECT_NEAR(v[1][1].get<double>(), -b, 1e-3);
    EXPECT_NEAR(v[2][0].get<double>(), c, 1e-3);
    EXPECT_NEAR(v[3][1].get<double>(), 0, 1e-3);
    for (const auto& vertex : v) {
        EXPECT_EQ(vertex[3], d);
        EXPECT_EQ(vertex[4], d);
    }
    EXPECT_EQ(polylines[0]["layer"], "REBAR");
    // The last link value is the call number with a leading blank. Bar and label both carry it,
    // which ties them to the same bar line.
    EXPECT_EQ(polylines[0]["link"].back(), " 7");
    const auto texts = oftype(j, "TEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]["text"], "12-#5x10-06");
    EXPECT_EQ(texts[0]["layer"], "CALLOUT");
    EXPECT_EQ(texts[0]["link"].back(), " 7");
    // Over the C leg, the first of direction 0, half a height above it.
    EXPECT_NEAR(texts[0]["insert"][1].get<double>(), -b + 0.75, 1e-3);
    // The record: angle, start point, view; the label as format 11, and
    // the callout format put back.
    const cad::Drawnitemrecord r = cad::drawnitem(7);
    EXPECT_EQ(r.drawnvalues[1], 0);
    EXPECT_EQ(r.drawnx, 0);
    EXPECT_EQ(r.drawnview, 0);
    EXPECT_EQ(r.drawnformat, 11);
    EXPECT_EQ(state().cad.calloutformat, 4);
    EXPECT_EQ(line.calloutondrawing, -1);
    EXPECT_FALSE(line.cadentityhandle.isblank());
    // Drawn again with reuse: the stored view, nothing asked.
    cad::Entity again;
    std::string legs;
    // The record for call number 7 is written again with view 0. The drawing below may ask, yet no
    // question is scripted, so the view has to come from this record.
    cad::recorddrawnbar(7, 0, 0, 0, 0);
    cad::drawbarview("B003050901@C009140901@D003050000@", line, 0, 0, 10, 0, true, true, 90, false, again, false,
                     false, legs, true);
    EXPECT_TRUE(again);
}

TEST_F(BarView, RoundedBendsAreChordArcs) {
    cad::cadsettings().cadopt101 = true;
    datafiles::Barline line = seventeen();
    draw(line, "B003050901@C009140901@D003050000@", false, false);
    const auto polylines = oftype(readpolylines("rounded.dxf"), "POLYLINE");
    ASSERT_EQ(polylines.size(), 1u);
    const auto& v = polylines[0]["vertices"];
    // Three legs and a chord at each of the two bends make five segments, hence six vertices,
    // against four with sharp corners.
    ASSERT_EQ(v.size(), 6u) << v.dump();
    // The tangent of 11.25 degrees is about 0.198912, rounded to six places like the value read
    // back. A bulge belongs to the segment that starts at its vertex, so it is found at vertices 1
    // and 3, where the chords begin, while the straight leg from vertex 0 has none.
    const double bulge = std::round(std::tan(11.25 * 3.14159 / 180) * 1e6) / 1e6;
    EXPECT_NEAR(v[0][2].get<double>(), 0, 1e-9);
    EXPECT_NEAR(v[1][2].get<double>(), bulge, 1e-6);
    EXPECT_NEAR(v[3][2].get<double>(), bulge, 1e-6);
    // Not recorded: no link.
    EXPECT_TRUE(polylines[0]["link"].empty());
    // The leg list draws nothing and returns the chord records.
    const std::size_t before = doc->modelspace().size();
    cad::Entity none;
    std::string legs;
    // The flag just before legs asks for the list instead of a drawing. The five entries are B,
    // chord, C, chord and D, matching the five segments drawn above.
    cad::drawbarview("B003050901@C009140901@D003050000@", line, 0, 0, 10, 0, false, false, 0, true, none, false, true,
                     legs, false);
    EXPECT_EQ(doc->modelspace().size(), before);
    EXPECT_NE(legs.find("5451@"), std::string::npos);
    EXPECT_EQ(cad::drawinglegcount(legs), 5);
}

TEST_F(BarView, PlanViewWithBarEnds) {
    datafiles::Barline line = seventeen();
    int32_t first = 0, second = 0;
    // The return value is the plan length in millimetres, and both end values must be above zero,
    // since the expectations below are for a bar hooked at both ends.
    const int32_t p = bending::bendextents(line, first, second);
    ASSERT_GT(p, 0);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ui.expectinputboxtitled("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "+");
    draw(line, "B003050901@C009140901@D003050000@", false, true);
    const nlohmann::json j = readpolylines("plan.dxf");
    EXPECT_EQ(j["errors"], 0);
    const auto polylines = oftype(j, "POLYLINE");
    ASSERT_EQ(polylines.size(), 1u);
    const auto& v = polylines[0]["vertices"];
    ASSERT_EQ(v.size(), 2u);
    // Lp less half a diameter at each hooked end, whole millimetres.
    const int32_t lp = static_cast<int32_t>(std::nearbyint(std::nearbyint(p - 0.5 * d * 25.4) - 0.5 * d * 25.4));
    // The line begins 0.95 diameters from the start point, and the first circle is centred at 0.5,
    // so the gap between them is 0.45 diameters. The second circle lies the same 0.45 beyond the
    // line's far end.
    EXPECT_NEAR(v[0][0].get<double>(), 0.95 * d, 1e-4);
    EXPECT_NEAR(v[1][0].get<double>(), lp * 0.03937, 1e-4);
    std::vector<double> centres;
    for (const auto& c : oftype(j, "CIRCLE")) centres.push_back(c["centre"][0].get<double>());
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_NEAR(centres[0], 0.5 * d, 1e-3);
    EXPECT_NEAR(centres[1], lp * 0.03937 + 0.45 * d, 1e-3);
}

TEST_F(BarView, LabelTexts) {
    auto& o = cad::cadsettings();
    datafiles::Barline line = seventeen();
    // The options and bar fields set here build up from one check to the next, so the order
    // matters. Option 75 stays on to the end, but it replaces the length with the mark only while
    // the line has one: with the mark emptied, 10-06 comes back.
    o.cadopt083 = true;
    EXPECT_EQ(cad::barlabeltext(line, false), "12-#5x10-06");
    line.mark = "D12";
    o.cadopt075 = true;
    EXPECT_EQ(cad::barlabeltext(line, false), "12-#5 MKD12");
    line.mark = "";
    o.cadopt108 = true;
    line.times = 3;
    line.req = 2;
    // The required count 2 and the times 3 go in front of the quantity. Both stay set after option
    // 108 is turned off and then no longer show.
    EXPECT_EQ(cad::barlabeltext(line, false), "2x3x12-#5x10-06");
    o.cadopt108 = false;
    o.cadopt083 = false;
    EXPECT_EQ(cad::barlabeltext(line, false), "#5 x 10-06");
    line.comment = "TOP";
    // With true as second argument the quantity and the comment appear even though option 83 is
    // off. The last check passes false again, and TOP is left out although the line still holds
    // it.
    EXPECT_EQ(cad::barlabeltext(line, true), "12-#5x10-06 TOP");
    o.cadopt107 = true;
    line.detlabel = "L1";
    EXPECT_EQ(cad::barlabeltext(line, false), "(L1) #5 x 10-06");
}

TEST_F(BarView, LabelTurnedUprightPast180) {
    datafiles::Barline line = BarlineBuilder().qty(2).size("#5").taglen(480).callno(3);
    // Toward 200 degrees.
    draw(line, "A030480000@", false, false, -10, -3.64);
    const auto texts = oftype(readpolylines("turned.dxf"), "TEXT");
    ASSERT_EQ(texts.size(), 1u);
    // The direction (-10, -3.64) is 200 degrees, at which text would stand on its head; turned by
    // 180 it reads at 20. The remainder by 360 also accepts a rotation stored as 380.
    EXPECT_NEAR(std::fmod(texts[0]["rotation"].get<double>(), 360.0), 20.0, 0.1);
}

TEST_F(BarView, RefusedSpiralAndEmptyString) {
    datafiles::Barline spiral =
        BarlineBuilder().qty(1).size("#5").type("SP").dim('A', 400).dim('B', 240).dim('C', 24).dim('D', 144);
    const std::size_t before = doc->modelspace().size();
    // The same string is passed both times, so the refusal depends on the line's own dimensions:
    // with D at 144 nothing is added and one alert sounds, with D at 192 the spiral is drawn.
    draw(spiral, "r300@w360@n2@g50@", false, false);
    EXPECT_EQ(alerts(), 1u);
    EXPECT_EQ(doc->modelspace().size(), before);
    // Four turns are drawn, straight segments only.
    spiral.dim[4] = 192;
    draw(spiral, "r300@w360@n2@g50@", false, false);
    const auto polylines = oftype(readpolylines("spiral.dxf"), "POLYLINE");
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0]["vertices"].size(), 5u);
    // An empty string: one vertex at the start point, no crash.
    datafiles::Barline straight = BarlineBuilder().qty(1).size("#5").taglen(480);
    draw(straight, "", false, false);
}

TEST_F(BarView, PlainBarSizeMarkedForTheTextStyle) {
    bending::buildsmoothbarnames();
    auto& o = cad::cadsettings();
    o.cadopt077 = true;
    o.cadopt083 = true;
    datafiles::Barline line = seventeen();
    line.szgr = "5S";
    // A style of the Arial family has the diameter sign; others spell it.
    o.cadtextstyle = "Arial";
    // The sign is the single byte D8 in the label. The x after it is not a hex digit and so ends
    // the escape; a digit or a letter from A to F there would be read as part of it.
    EXPECT_EQ(cad::barlabeltext(line, false), "12-5S\xD8x10-06");
    o.cadtextstyle = "ROMANS";
    EXPECT_EQ(cad::barlabeltext(line, false), "12-5SSMx10-06");
    // Drawn in the Arial style, the sign reaches the saved drawing as itself.
    o.cadtextstyle = "arial narrow";
    draw(line, "A030480000@", false, false);
    const auto texts = oftype(readpolylines("plain.dxf"), "TEXT");
    ASSERT_EQ(texts.size(), 1u);
    // Read back through JSON the text is UTF-8, so the sign is now U+00D8 and not the single byte.
    // The lower-case style name shows that the Arial family is recognised whatever the case.
    EXPECT_EQ(texts[0]["text"], "12-5S\u00D8x10-06");
}

TEST_F(BarView, RecordAndLabelFoundAfterSavingAndReopening) {
    datafiles::Barline line = seventeen();
    // Drawn straight up, so the recorded angle is 90 and cannot be mistaken for the zero of an
    // empty record.
    draw(line, "B003050901@C009140901@D003050000@", true, false, 0, 10);
    const std::string handle = line.cadentityhandle.text();
    ASSERT_FALSE(handle.empty());
    cad::savecalloutsfile("C:\\ZORVA97\\DATA\\1001-1.DEC");
    cad::caddoc()->SaveAs("C:\\reopen.dxf");

    // The records in memory are emptied before loading; otherwise the checks below would pass on
    // what the drawing left there, without the file being read.
    app::state().cad.drawnitems.clear();
    cad::loadcallouts("C:\\ZORVA97\\DATA\\1001-1.DEC");
    const cad::Drawnitemrecord r = cad::drawnitem(7);
    EXPECT_EQ(r.drawnvalues[1], 90);
    EXPECT_EQ(r.drawnx, 0);
    EXPECT_EQ(r.drawny, 0);
    EXPECT_EQ(r.drawnview, 0);
    EXPECT_EQ(r.drawnformat, 11);

    cad::caddoc() = cad::cadapp()->documents().Open("C:\\reopen.dxf");
    // The handle kept on the bar line is that of the label text, not of the polyline, and it must
    // still find the label in the reopened drawing.
    const cad::Entity label = cad::caddoc()->HandleToObject(handle);
    EXPECT_EQ(label.TextString(), "12-#5x10-06");
    // Drawn again from the stored record: the same view, nothing asked
    // (an unexpected question fails the test).
    cad::Entity again;
    std::string legs;
    cad::drawbarview("B003050901@C009140901@D003050000@", line, 0, 0, 0, 10, true, true, 90, false, again, false,
                     false, legs, true);
    EXPECT_TRUE(again);
}

}  // namespace
