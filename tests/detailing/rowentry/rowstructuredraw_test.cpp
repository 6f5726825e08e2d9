// Structures drawn from a function-code row, headless: RANG and mesh
// outlines picked and checked, walls and footings drawn and redrawn at a
// picked point, what the release's .DEC file records of them, a structure
// stretched, and the word when a structure is not drawn.
#include "detailing/rowentry/rowfunctioncodefixture.h"

namespace {

using namespace rowfunctioncodetest;

// The same screen and fixture, under the name of this file's tests.
class RowStructureDraw : public RowFunctionCode {};

TEST_F(RowStructureDraw, RangOutlineChecks) {
    const std::string notclosed = "Range Function: this polyline is NOT CLOSED." + crlf + crlf +
                                  "Either CLOSE IT, and try again," + crlf + "--OR--" + crlf +
                                  "Pick a Different, valid structure," + crlf +
                                  "namely either a circle or a Closed lightweight polyline";
    const std::string toosmall = "Range Function: Polyline too small; please try again with a larger polyline";
    using Draw = std::function<platform::Entity*(platform::Document&)>;
    struct Case {
        const char* what;
        bool metric;
        Draw draw;  // from (0, 0)
        std::vector<std::string> messages;  // before the size is refused; none: accepted
        std::string told = {};              // an accepted outline's notice
    } cases[] = {
        {"closed", false, [](auto& d) { return outline(d, 120, 120); }, {}},
        {"open, closed by the program", false, [](auto& d) { return outline(d, 120, 120, false); }, {},
         "Range Function: this polyline was NOT CLOSED." + crlf + crlf +
             "DorozAZU has closed it (its last point is joined to its first)" + crlf +
             "and takes off the bars of the closed outline."},
        {"two vertices cannot be closed", false,
         [](auto& d) { return d.AddLightWeightPolyline({{0, 0}, {120, 120}}); }, {notclosed}},
        {"7.9 inches wide", false, [](auto& d) { return outline(d, 7.9, 120); }, {toosmall}},
        {"199 mm high", true, [](auto& d) { return outline(d, 5000, 199); }, {toosmall}},
        {"200 mm", true, [](auto& d) { return outline(d, 200, 200); }, {}},
        {"no circle or polyline", false, [](auto& d) { return d.AddPoint({0, 0, 0}); },
         {"Range Function: you must pick a valid structure (circle or lightweight polyline)", toosmall}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(3, {{2, Barline{}}});
        app::state().core.lengthimperial = !c.metric;
        gridopenings = 0;
        platform::Entity* picked = c.draw(drawing());
        view->click(0, 0);
        ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "#4");
        if (!c.told.empty()) ui.expectmsgbox(c.told, "Polyline Closed", platform::vbOK);
        for (const auto& m : c.messages) {
            if (m == toosmall) ui.expectmsgbox(m, "Structure too small", platform::vbOK);
            else ui.expectmsgbox(m, platform::vbOK);
        }
        if (!c.messages.empty()) {
            ui.expectmsgbox("Material Code  Not Found", platform::vbOK);
            ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "");
        } else {
            // Its inputs are left unanswered: the bars are not taken off,
            // also when they open again for it.
            ui.expectmsgboxtitled("Line Not Computed");
            ui.expectmsgboxtitled("Line Not Computed");
        }
        typecode(2, "RANG");
        ui.verify();
        EXPECT_EQ(gridopenings, c.messages.empty() ? 2 : 0);
        if (c.messages.empty()) {
            EXPECT_TRUE(picked->closed);
        }
    }
}

TEST_F(RowStructureDraw, RangOpenings) {
    const auto prompt = [](int i) {
        return "Opening " + std::to_string(i) + " Pick next Opening to ignore (bars run thru)";
    };
    // Twelve openings are kept; a thirteenth is never asked for.
    load(3, {{2, Barline{}}});
    platform::Document& doc = drawing();
    outline(doc, 120, 120);
    view->click(0, 0);
    std::vector<platform::Entity*> openings;
    for (int i = 1; i <= 13; ++i) {
        openings.push_back(outline(doc, 10, 10, true, 200 + 20 * i));
        // A thirteenth pick would find nothing queued and fail.
        if (i <= 12) view->click(200 + 20 * i, 0);
    }
    ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "#4po");
    // Its inputs open again for it, and are left again.
    ui.expectmsgboxtitled("Line Not Computed");
    ui.expectmsgboxtitled("Line Not Computed");
    typecode(2, "RANG");
    ui.verify();
    for (std::size_t i = 1; i <= 12; ++i)
        EXPECT_EQ(line(2).dim[i], static_cast<int32_t>(openings[i - 1]->handlenumber()));
    EXPECT_EQ(view->prompts.size(), 13u);
    EXPECT_EQ(view->prompts.back(), prompt(12));
    EXPECT_EQ(line(2).szgr.text(), "#4");

    // Nothing picked at the first prompt: no openings.
    load(3, {{2, Barline{}}});
    outline(drawing(), 120, 120);
    view->click(0, 0).esc();
    ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "#4PO");
    ui.expectmsgbox("No opening selected! " + crlf + crlf + prompt(1) + crlf + crlf + "Try again to pick?", prompt(1),
                    platform::vbNo);
    // Its inputs open again for it, and are left again.
    ui.expectmsgboxtitled("Line Not Computed");
    ui.expectmsgboxtitled("Line Not Computed");
    typecode(2, "RANG");
    ui.verify();
    for (std::size_t i = 1; i <= 12; ++i) EXPECT_EQ(line(2).dim[i], 0);
    EXPECT_EQ(gridopenings, 4);
}

TEST_F(RowStructureDraw, MeshOutlineReportsItsArea) {
    const std::string meshprompt =
        sizeprompt("For MESH, sheets/rolls, examples are: SW2.1   RW1.4", {"Add P to Pick a Polyline, example SW2.1P"});
    auto number = [](double v, const char* picture) {
        return app::trimnulls(app::formatvalue(app::numbertext(v), picture));
    };
    // 100 square feet with nothing inside: 10 feet each way.
    load(3, {{2, Barline{}}});
    outline(drawing(), 120, 120);
    view->click(0, 0);
    ui.expectinputbox(meshprompt, "Detailing Function: MESH", "#5P");
    ui.expectmsgbox("Outer Polyline Total sq ft = " + number(100, "########.##") + crlf +
                        "0 Enclosed Polylines, Total sq ft = " + number(0, "#######0.00") + crlf + crlf +
                        "Net Total sq ft = " + number(100, "########.##") + crlf + crlf +
                        "Suggested Length and Width Inputs are:" + app::trimnulls(app::lengthtotext(480)),
                    "MESH Polyline was Picked", platform::vbOK);
    typecode(2, "MESH");
    ui.verify();
    EXPECT_EQ(line(2).dfinputs[1], 480);
    EXPECT_EQ(line(2).dfinputs[2], 480);

    // Openings covering the whole outline: no report, no inputs. The
    // outline (five vertices, so no rectangle pre-fills the inputs), drawn
    // last, is the one clicked.
    load(3, {{2, Barline{}}});
    platform::Document& doc = drawing();
    outline(doc, 120, 120);
    doc.AddLightWeightPolyline({{0, 0}, {120, 0}, {120, 120}, {60, 120}, {0, 120}}, true);
    view->click(0, 0);
    ui.expectinputbox(meshprompt, "Detailing Function: MESH", "#5P");
    typecode(2, "MESH");
    ui.verify();
    EXPECT_EQ(line(2).dfinputs[1], 0);
}

// The last word on a structure not drawn for want of a computed line: how
// to draw it (the suffix after the size, or "its draw choice").
std::string notcomputed(const std::string& what, const std::string& suffix) {
    const std::string how = suffix.empty() ? std::string("with its draw choice") : "with " + suffix + " after its size";
    return "Line 2: the " + what + " NOT drawn," + crlf + "since the line has not been computed yet." + crlf + crlf +
           "To draw it, enter the line again " + how + "," + crlf + "and answer Y at Act Y/N.";
}
// Before it: the line's inputs open again for it to be computed.
std::string computefirst(const std::string& what) {
    return "Line 2: the " + what + " drawn once the line is computed." + crlf + crlf +
           "Its inputs open again: answer Y at Act Y/N to compute it.";
}
std::string nopoint(const std::string& what) {
    return "Line 2: the " + what + " NOT drawn," + crlf + "since no point was picked to draw it at." + crlf + crlf +
           "Pick the point now?";
}

TEST_F(RowStructureDraw, DrawnAndRedrawnOutlines) {
    // D on a line not computed (no call number): nothing drawn, and the
    // user is told why; the point picked to draw at goes too.
    load(3, {{2, Barline{}}});
    platform::Document& doc = drawing();
    view->click(50, 0);
    ui.expectinputbox(lineprompt(), "Detailing Function: CIRC", "#5D");
    ui.expectmsgbox(computefirst("CIRC structure is"), "Line Not Computed", platform::vbOK);
    ui.expectmsgbox(notcomputed("CIRC structure was", "D"), "Line Not Computed", platform::vbOK);
    typecode(2, "CIRC");
    ui.verify();
    EXPECT_EQ(view->prompts.back(), "Pick the Center Point of the Circle");
    EXPECT_TRUE(doc.modelspace().empty());
    EXPECT_EQ(gridopenings, 2);
    EXPECT_EQ(line(2).callno, 0);

    // A picked circle of a line with a call number is drawn anew at its
    // centre, at the diameter typed, and the picked one deleted; a
    // diameter of 0 draws nothing and leaves the user's circle.
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "drawn");
        load(3, {{2, BarlineBuilder().callno(3)}});
        drawing();
        const platform::Entity* circle = doc.AddCircle({40, 50, 0}, 10);
        const std::string handle = circle->handle();
        view->click(50, 50);
        fill = [&] { typeinput(1, refused ? "0" : "4-0"); };
        ui.expectinputbox(lineprompt(), "Detailing Function: CIRC", "#5P");
        typecode(2, "CIRC");
        ui.verify();
        fill = nullptr;
        EXPECT_EQ(doc.HandleToObject(handle) == nullptr, !refused);
        const auto drawn = doc.modelspace();
        ASSERT_EQ(drawn.size(), 1u);
        if (!refused) {
            EXPECT_EQ(drawn[0]->kind, platform::EntityKind::Circle);
            EXPECT_DOUBLE_EQ(drawn[0]->radius, 24);
            EXPECT_DOUBLE_EQ(drawn[0]->p1.x, 40);
            EXPECT_DOUBLE_EQ(drawn[0]->p1.y, 50);
        }
        EXPECT_EQ(cad::drawndouble(3, cad::drawnfield::placex), 40);
        EXPECT_EQ(cad::drawndouble(3, cad::drawnfield::placey), 50);
        EXPECT_EQ(cad::drawnint16(3, cad::drawnfield::picked), -1);
        EXPECT_EQ(app::state().cad.pickedentity, nullptr);
    }
}

TEST_F(RowStructureDraw, APickedWallOutlineIsRedrawnAsItWas) {
    using platform::Point3;
    // A 40-0 by 20-0 outline picked on its long side, then on its short
    // side: the length and span come from the sides, and the outline drawn
    // in its place lies where the user's was, either way.
    for (Point3 at : {Point3{240, 0, 0}, Point3{0, 120, 0}}) {
        SCOPED_TRACE(at.x);
        load(3, {{2, BarlineBuilder().callno(3)}});
        platform::Document& doc = drawing();
        const std::string handle = outline(doc, 480, 240)->handle();
        view->click(at.x, at.y);
        ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5P");
        typecode(2, "LINE");
        ui.verify();
        EXPECT_EQ(doc.HandleToObject(handle), nullptr);
        const auto drawn = doc.modelspace();
        ASSERT_EQ(drawn.size(), 1u);
        std::vector<std::pair<double, double>> corners;
        for (const auto& v : drawn[0]->vertices) corners.emplace_back(std::round(v.x), std::round(v.y));
        EXPECT_EQ(corners, (std::vector<std::pair<double, double>>{{0, 0}, {480, 0}, {480, 240}, {0, 240}}));
    }
}

// The drawn item of a DNUT drawn at a picked point, as the release's .DEC
// file keeps it: the point mode in the drawnside field (offset 48), the
// flag that the line's structure was drawn (offset 38) and, only when its
// bars are drawn too (DD), the outline's handle at 40.
TEST_F(RowStructureDraw, DrawnOutlineIsRecordedAtItsFieldsInTheDecFile) {
    for (const std::string suffix : {"D", "DD"}) {
        SCOPED_TRACE(suffix);
        load(3, {{2, BarlineBuilder().callno(3)}});
        app::state().cad.drawnitems.assign(1, "");
        platform::Document& doc = drawing();
        view->click(100, 100);
        fill = [&] {
            typeinput(1, "20-0");
            typeinput(2, "10-0");
        };
        ui.expectinputbox(sizeprompt("", {"Add D to Draw Structure, example 3D",
                                           "Add DD to Draw Structure and Draw bars, example 4DD"}),
                          "Detailing Function: DNUT", "#5" + suffix);
        typecode(2, "DNUT");
        fill = nullptr;
        ui.verify();
        ASSERT_FALSE(doc.modelspace().empty());
        cad::savecalloutsfile("C:\\ZORVA97\\R1.DEC");
        const std::string dec = root.readfile("C/ZORVA97/R1.DEC");
        ASSERT_EQ(dec.size(), 3 * cad::drawnitemrecordsize);
        const std::size_t at = 2 * cad::drawnitemrecordsize;
        auto int16at = [&](std::size_t offset) {
            return static_cast<int16_t>(static_cast<uint8_t>(dec[at + offset]) |
                                        static_cast<uint8_t>(dec[at + offset + 1]) << 8);
        };
        EXPECT_EQ(int16at(4), -1);
        EXPECT_EQ(int16at(48), -1);
        EXPECT_EQ(int16at(50), 0);
        // The bars' flag only with the bars; the outline's handle either way.
        EXPECT_EQ(int16at(38), suffix == "DD" ? -1 : 0);
        EXPECT_NE(dec.substr(at + 40, 8), std::string(8, ' '));
    }
}

// A wall drawn alone (D) is the line's structure: Stretch finds it by its
// outline, and drawing it again after the stretch takes no bars off it.
TEST_F(RowStructureDraw, AStructureDrawnAloneIsStretchedAndStaysWithoutBars) {
    load(3, {{2, Barline{}}});
    platform::Document& doc = drawing();
    view->click(0, 0);
    fill = [&] {
        typeinput(1, "10-0");
        typeinput(2, "5-0");
        typeinput(13, "Y");
    };
    ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5D");
    ui.expectinputboxtitled("Rotation", "0");
    typecode(2, "LINE");
    fill = nullptr;
    ui.verify();
    const int16_t callno = line(2).callno;
    ASSERT_GT(callno, 0);
    const std::string handle = app::trimnulls(cad::drawntext(callno, cad::drawnfield::handle1, 8));
    ASSERT_FALSE(handle.empty());
    const auto lwpolylines = [&] {
        std::size_t n = 0;
        for (platform::Entity* e : doc.modelspace()) n += e->kind == platform::EntityKind::LwPolyline;
        return n;
    };
    ASSERT_EQ(lwpolylines(), 1u);
    const int32_t across = line(2).dfinputs[1], up = line(2).dfinputs[2];
    const std::size_t entities = doc.modelspace().size();
    double x1 = -1e9, y1 = -1e9;
    for (const auto& v : doc.HandleToObject(handle)->vertices) {
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }

    // Its far end dragged 12 to the right: a foot longer.
    const double midy = y1 / 2;
    view->click(x1, midy).click(x1, midy).click(x1 + 12, midy);
    s().cmdStretchedit.userclick();
    EXPECT_EQ(line(2).dfinputs[1] + line(2).dfinputs[2], across + up + 48);
    // Drawn again alone: what the entry drew, and no bars.
    EXPECT_EQ(lwpolylines(), 1u);
    EXPECT_EQ(doc.modelspace().size(), entities);
}

// A line not computed when its structure was to be drawn with its bars
// (DD, PD), by a structure's draw choice, or with a call number but no
// size yet: a word, nothing drawn, the user's outline left as it was, and
// the draw choice kept to be carried out once the line is computed.
TEST_F(RowStructureDraw, AStructureOfALineNotComputedIsNotDrawnWithAWord) {
    {
        SCOPED_TRACE("DD");
        load(3, {{2, Barline{}}});
        platform::Document& doc = drawing();
        view->click(50, 50);
        ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5DD");
        ui.expectinputboxtitled("Rotation", "0");
        ui.expectmsgbox(computefirst("LINE structure and its bars are"), "Line Not Computed", platform::vbOK);
        ui.expectmsgbox(notcomputed("LINE structure and its bars were", "DD"), "Line Not Computed", platform::vbOK);
        typecode(2, "LINE");
        ui.verify();
        EXPECT_TRUE(doc.modelspace().empty());
    }
    // A call number without computed inputs (the row was left while the
    // inputs waited): no size to draw, nothing left behind, nothing recorded.
    for (const char* code : {"LINE", "CIRC"}) {
        SCOPED_TRACE(code);
        load(3, {{2, BarlineBuilder().callno(3)}});
        platform::Document& doc = drawing();
        view->click(50, 50);
        ui.expectinputbox(lineprompt(), std::string("Detailing Function: ") + code, "#5D");
        if (std::string(code) == "LINE") ui.expectinputboxtitled("Rotation", "0");
        ui.expectmsgbox(notcomputed(std::string(code) + " structure was", "D"), "Line Not Computed", platform::vbOK);
        typecode(2, code);
        ui.verify();
        EXPECT_TRUE(doc.modelspace().empty());
        EXPECT_EQ(cad::drawnint16(3, cad::drawnfield::drawnstate), 0);
        EXPECT_TRUE(app::isblank(cad::drawntext(3, cad::drawnfield::handle1, 8)));
        EXPECT_EQ(app::state().cad.pickedentity, nullptr);
    }
    {
        SCOPED_TRACE("PD");
        load(3, {{2, Barline{}}});
        platform::Document& doc = drawing();
        const std::string handle = outline(doc, 480, 240)->handle();
        view->click(240, 0);
        ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5PD");
        ui.expectmsgbox(computefirst("LINE structure and its bars are"), "Line Not Computed", platform::vbOK);
        ui.expectmsgbox(notcomputed("LINE structure and its bars were", "PD"), "Line Not Computed", platform::vbOK);
        typecode(2, "LINE");
        ui.verify();
        ASSERT_EQ(doc.modelspace().size(), 1u);
        EXPECT_EQ(doc.modelspace()[0]->handle(), handle);
        EXPECT_EQ(app::state().cad.pickedentity, nullptr);
    }
    {
        SCOPED_TRACE("COLM draw choice");
        load(3, {{2, Barline{}}});
        platform::Document& doc = drawing();
        view->click(50, 50);
        fill = [&] {
            g().SetActiveCell(4, 24);
            g().usertype("1\r");
        };
        ui.expectmsgbox(computefirst("COLM structure is"), "Line Not Computed", platform::vbOK);
        ui.expectmsgbox(notcomputed("COLM structure was", ""), "Line Not Computed", platform::vbOK);
        typecode(2, "COLM");
        fill = nullptr;
        ui.verify();
        EXPECT_TRUE(doc.modelspace().empty());
        EXPECT_EQ(line(2).dfinputs[49], 1);
    }
}

// A line computed in the inputs that open again for it is drawn at the
// point picked, in the same entry.
TEST_F(RowStructureDraw, AStructureIsDrawnOnceItsLineIsComputed) {
    load(3, {{2, Barline{}}});
    platform::Document& doc = drawing();
    view->click(0, 0);
    fill = [&] {
        if (gridopenings < 2) return;
        typeinput(1, "10-0");
        typeinput(2, "5-0");
        typeinput(13, "Y");
    };
    ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5D");
    ui.expectinputboxtitled("Rotation", "0");
    ui.expectmsgbox(computefirst("LINE structure is"), "Line Not Computed", platform::vbOK);
    typecode(2, "LINE");
    fill = nullptr;
    ui.verify();
    EXPECT_EQ(gridopenings, 2);
    const int16_t callno = line(2).callno;
    ASSERT_GT(callno, 0);
    std::vector<platform::Entity*> outlines;
    for (platform::Entity* e : doc.modelspace())
        if (e->kind == platform::EntityKind::LwPolyline) outlines.push_back(e);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(app::trimnulls(cad::drawntext(callno, cad::drawnfield::handle1, 8)), outlines[0]->handle());
}

// Esc at the point to draw a structure at: the user is told what was not
// drawn and may pick the point again; a draw choice never reads drawn
// while nothing is.
TEST_F(RowStructureDraw, NoPointPickedToDrawAtIsSaid) {
    const struct {
        const char* why;
        const char* code;
        bool again;
    } cases[] = {{"LINE left undrawn", "LINE", false}, {"LINE picked again", "LINE", true},
                 {"COLM by its draw choice", "COLM", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const bool colm = std::string(c.code) == "COLM";
        load(3, {{2, Barline{}}});
        platform::Document& doc = drawing();
        view->esc();
        if (c.again) view->click(0, 0);
        fill = [&] {
            if (colm) {
                g().SetActiveCell(4, 24);
                g().usertype("1\r");
                return;
            }
            typeinput(1, "10-0");
            typeinput(2, "5-0");
            typeinput(13, "Y");
        };
        if (!colm) {
            ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5D");
            ui.expectinputboxtitled("Rotation", "0");
        }
        ui.expectmsgbox(nopoint(std::string(c.code) + " structure was"), "Structure Not Drawn",
                        c.again ? platform::vbYes : platform::vbNo);
        if (c.again) ui.expectinputboxtitled("Rotation", "0");
        typecode(2, c.code);
        fill = nullptr;
        ui.verify();
        std::size_t outlines = 0;
        for (platform::Entity* e : doc.modelspace()) outlines += e->kind == platform::EntityKind::LwPolyline;
        EXPECT_EQ(outlines, c.again ? 1u : 0u);
        EXPECT_TRUE(app::state().detailing.pickedstructure.empty());
        EXPECT_EQ(app::state().cad.pickedentity, nullptr);
        if (colm) {
            EXPECT_EQ(line(2).dfinputs[49], 1);
        } else {
            const int16_t callno = line(2).callno;
            ASSERT_GT(callno, 0);
            const bool recorded = static_cast<std::size_t>(callno) < app::state().cad.drawnitems.size() &&
                                  !app::isblank(cad::drawntext(callno, cad::drawnfield::handle1, 8));
            EXPECT_EQ(recorded, c.again);
        }
    }
}

}  // namespace
