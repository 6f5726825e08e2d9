// Drawing a callout from the callout text file: rows and their baselines,
// the heading and its boxes, the bar lines the texts are tied to, and a
// callout placed by hand (turned, shifted, right-aligned, given a leader
// and a lap schedule). What is drawn is read back through ezdxf.
#include <gtest/gtest.h>


#include <filesystem>

#include "app/state/calloutstate.h"
#include "cad/callouts/drawing/calloutdrawing.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/entityproperties.h"
#include "cad/families/familytest.h"
#include "cad/sidefiles/drawnitems.h"
#include "support/barlinebuilder.h"
#include "support/processcounters.h"

namespace {

using datafiles::Barline;
using nlohmann::json;

// Each test writes callout.TXT, has it drawn, and looks at the result in two ways: saved reads the
// stored drawing back, while of gives the live entities, whose handles can be compared with those
// kept in the bar list.
class CalloutDrawing : public testsupport::FamilyTest {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        // With a height of 1, the coordinates expected in the tests are plain multiples of the
        // text height.
        cad::caddoc()->ActiveTextStyle().setHeight(1);
        app::state().settings.calloutfolder = "C:\\ACAD\\";
        app::state().core.lengthmetric = false;
        screen.Show();
        barlist.assign(21, Barline{});
        for (std::size_t i = 1; i < barlist.size(); ++i) barlist[i] = testsupport::BarlineBuilder().qty(1).size("#5");
    }
    void TearDown() override {
        screen.Unload();
        FamilyTest::TearDown();
    }
    void file(const std::string& text) { root.writefile("C/ACAD/callout.TXT", text); }
    bool fileleft() { return std::filesystem::exists(root.host("C/ACAD/callout.TXT")); }
    // Format, boxes and heading of the callout choices; the file as given.
    void draw(int32_t format, double x, double y, std::vector<int32_t> callnos, bool first = true, bool picked = false,
              bool laps = false) {
        app::state().cad.calloutformat = format;
        cad::Calloutscreen on{screen, barlist, startline};
        // Members, not locals, because the drawing routine may move the point and the tests read
        // it afterwards.
        zptx = x, zpty = y;
        bool newpick = picked;
        cad::inserttextcallout(on, zptx, zpty, callnos, first, newpick, false, 0, laps, lapsarray);
    }
    std::vector<json> saved(const std::string& type, const std::string& name) {
        const json back = readback(name);
        // The drawing has to come back free of errors before its contents count for anything.
        EXPECT_EQ(back["errors"], 0);
        std::vector<json> found;
        for (const json& e : back["entities"])
            if (e["type"] == type) found.push_back(e);
        return found;
    }
    // The mark {{{ n at the end of a row ties it to bar line n. It is not part of the text drawn.
    static std::string row(const std::string& text, int line) {
        return text + std::string(50, ' ') + "{{{ " + std::to_string(line) + "\r\n";
    }
    platform::Form screen{"CADfrmBarlst"};
    std::vector<Barline> barlist;
    int32_t startline = 1;
    double zptx = 0, zpty = 0;
    std::vector<std::array<std::string, 2>> lapsarray;
};

// The given y of 50 is raised by one text height to 51. The first baseline lies 1.5 below that, at
// 49.5, and the next ones follow 1.75 apart. The raised point is also what the record of call
// number 5 keeps.
TEST_F(CalloutDrawing, ADetailingCalloutRowByRow) {
    for (int i : {1, 2, 3}) barlist[static_cast<std::size_t>(i)].callno = 5;
    // The second line of the file is the heading, empty here.
    file("0\r\n\r\n" + row("1-#5 x 10-00", 1) + row("2-#5 x 8-00", 2) + row("3-#5 x 6-00", 3));
    draw(6, 100, 50, {0, 5, 5, 5});
    // Drawing uses the file up, so a test that draws again must write it again.
    EXPECT_FALSE(fileleft());
    EXPECT_DOUBLE_EQ(zptx, 100);
    EXPECT_DOUBLE_EQ(zpty, 51);
    const auto texts = saved("TEXT", "detailing.dxf");
    ASSERT_EQ(texts.size(), 3u);
    const double baselines[] = {49.5, 47.75, 46};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i]["insert"], json::array({100, baselines[i]}));
        EXPECT_EQ(texts[i]["height"], 1);
        // A text's link ends with its call number, with a leading blank.
        EXPECT_EQ(texts[i]["link"].back(), " 5");
    }
    const auto drawn = of(platform::EntityKind::Text);
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_NE(barlist[i].calloutondrawing, 0);
        // The handle in the bar line is a fixed-length field, so its trailing nulls go before
        // comparing.
        EXPECT_EQ(app::trimnulls(barlist[i].cadentityhandle.raw()), drawn[i - 1]->handle());
    }
    const cad::Drawnitemrecord r = cad::drawnitem(5);
    EXPECT_NE(r.calloutdrawn, 0);
    EXPECT_DOUBLE_EQ(r.drawnx, 100);
    EXPECT_DOUBLE_EQ(r.drawny, 51);
    EXPECT_EQ(r.drawnformat, 6);
}

TEST_F(CalloutDrawing, AHeadingInItsBox) {
    struct Case {
        std::string heading;
        // Both headings stand in a box 2.25 high. The mixed-case one, with its hanging y and p,
        // sits 0.225 higher than the one in capitals.
        double baseline;
    } cases[] = {{"WALL BARS", -1.875}, {"Typ. Wall", -1.65}};
    app::state().cad.calloutdrawboxes = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // Empties the drawing between cases, so that the indexes into lines and texts start from 0
        // again.
        clear();
        // The blank row " , , " sets up three columns and draws nothing, so seven texts remain:
        // the heading, three titles and three cells.
        file("1\r\n" + c.heading + "\r\n , , \r\nSIZE,LENGTH,MARK\r\n#5,10-00,A1\r\n");
        draw(7, 0, 0, {0, 0, 0});
        const auto lines = saved("LINE", "heading.dxf");
        const auto texts = saved("TEXT", "heading.dxf");
        ASSERT_EQ(texts.size(), 7u);
        EXPECT_EQ(texts[0]["text"], c.heading);
        EXPECT_DOUBLE_EQ(texts[0]["insert"][1].get<double>(), c.baseline);
        EXPECT_EQ(texts[1]["text"], "SIZE");
        EXPECT_DOUBLE_EQ(texts[1]["insert"][1].get<double>(), -3.5);
        // The heading box from (0, 0) down to -2.25, then the title row's
        // box from -2.25 to -3.75.
        ASSERT_GE(lines.size(), 8u);
        // Takes four lines in a row as one box and returns its left edge, bottom and top. It
        // relies on a box's sides being drawn one after another.
        const auto span = [&](std::size_t from) {
            double lowx = 1e9, lowy = 1e9, highy = -1e9;
            for (std::size_t i = from; i < from + 4; ++i)
                for (const char* end : {"start", "end"}) {
                    lowx = std::min(lowx, lines[i][end][0].get<double>());
                    lowy = std::min(lowy, lines[i][end][1].get<double>());
                    highy = std::max(highy, lines[i][end][1].get<double>());
                }
            return std::array<double, 3>{lowx, lowy, highy};
        };
        EXPECT_EQ(span(0), (std::array<double, 3>{0, -2.25, 0}));
        EXPECT_EQ(span(4), (std::array<double, 3>{0, -3.75, -2.25}));
    }
}

TEST_F(CalloutDrawing, RowsTiedToTheirLinesAndLongRows) {
    app::state().cad.calloutdrawboxes = true;
    barlist[17].callno = 4;
    startline = 17;
    // Boxes for three rows (12 lines), separators between the three
    // columns of each run of rows that are not long.
    struct Case {
        // A first cell of 41 characters with the others blank makes the row long. It gets no
        // separators and splits the table into two runs of two separators each: 12 + 2 + 2 lines.
        // At 40 it is an ordinary row, and one run covers all three: 12 + 2.
        std::size_t firstcell;
        std::size_t lines;
    } cases[] = {{41, 12 + 2 + 2}, {40, 12 + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstcell);
        clear();
        file("1\r\n\r\n1,#5,A12{{{ 17\r\n" + std::string(c.firstcell, 'N') + ", , \r\n2,#6,B1\r\n");
        draw(1, 0, 0, {0, 4, 4, 4});
        const auto texts = saved("TEXT", "rows.dxf");
        ASSERT_GE(texts.size(), 3u);
        // The mark {{{ 17 is cut off before the cell is drawn.
        EXPECT_EQ(texts[2]["text"], "A12");
        int marks = 0;
        for (platform::Entity* e : of(platform::EntityKind::Text))
            if (e->text == "A12") {
                ++marks;
                // Of the three texts in the row, the bar line keeps the handle of its last cell,
                // A12.
                EXPECT_EQ(app::trimnulls(barlist[17].cadentityhandle.raw()), e->handle());
            }
        EXPECT_EQ(marks, 1);
        EXPECT_EQ(saved("LINE", "rows.dxf").size(), c.lines);
    }
}

TEST_F(CalloutDrawing, BendSchedulesInTheirOwnStyle) {
    auto& c = cad::cadsettings();
    c.cadtextstyle = "DETAIL";
    c.cadfontfile = "simplex.shx";
    c.cadopt047 = true;
    // Called after the style name and font file are set, so that DETAIL is there to be used.
    cad::ensuretextstyle();
    struct Case {
        int32_t format;
        std::string style;
    } cases[] = {{5, "RomanS"}, {7, "DETAIL"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format);
        clear();
        file("0\r\n\r\n#5,12-06,A1\r\n");
        draw(k.format, 0, 0, {0, 0});
        const auto texts = saved("TEXT", "style.dxf");
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0]["style"], k.style);
        // Format 5 draws in RomanS but must put the style and font settings back; otherwise later
        // texts would change style as well.
        EXPECT_EQ(c.cadtextstyle, "DETAIL");
        EXPECT_EQ(c.cadfontfile, "simplex.shx");
    }
}

TEST_F(CalloutDrawing, AScheduleOfSeveralCallNumbers) {
    app::state().cad.calloutdrawboxes = true;
    barlist[1].callno = 3;
    file("1\r\n\r\n1,#5,A1\r\n2,#5,A2\r\n3,#6,B1\r\n");
    // Rows 1 and 2 belong to call number 3, which is the callout's own as it comes first; row 3
    // belongs to 7.
    draw(1, 0, 0, {0, 3, 3, 7});
    // The callout's own number keeps the insertion point (not moved by the
    // boxes' gap, which a redraw adds again); the other one the top of its
    // first row and the callout's width.
    const cad::Drawnitemrecord own = cad::drawnitem(3), other = cad::drawnitem(7);
    EXPECT_NEAR(own.drawnx, 0, 1e-9);
    EXPECT_NEAR(own.drawny, 0, 1e-9);
    EXPECT_NEAR(other.drawnx, 0, 1e-9);
    // Two boxed rows of 1.5 each lie above the first row of call number 7.
    EXPECT_NEAR(other.drawny, -2 * 1.5, 1e-9);
    EXPECT_GT(other.drawnvalue2, 0);
    const auto texts = saved("TEXT", "several.dxf");
    ASSERT_EQ(texts.size(), 9u);
    // Nine texts, three to a row: the first lies in row 1, the last in row 3, so they carry
    // different numbers.
    EXPECT_EQ(texts[0]["link"].back(), " 3");
    EXPECT_EQ(texts[8]["link"].back(), " 7");
}

TEST_F(CalloutDrawing, CircledLabelsOfADocumentationSchedule) {
    app::state().cad.calloutdoconly = true;
    testsupport::setting(210, "N");
    app::state().settings.calloutfolder = "C:\\ACAD\\";
    barlist[1].callno = 3;
    file("0\r\n\r\nA1,2,10,#5,MK1\r\n");
    draw(4, 0, 0, {0, 3});
    double g = 0, h = 0, three = 0;
    cad::textextents("X", 1, g, h);
    cad::textextents("XXX", 1, three, h);
    // The expected half width of the label's ellipse comes from the width of XXX, not from the
    // label A1 itself.
    const double r = three * 1.05 / 2 * 0.99;
    const auto back = readback("circled.dxf");
    EXPECT_EQ(back["errors"], 0);
    std::vector<json> ellipses, texts;
    for (const json& e : back["entities"]) {
        if (e["type"] == "ELLIPSE") ellipses.push_back(e);
        if (e["type"] == "TEXT") texts.push_back(e);
    }
    ASSERT_EQ(ellipses.size(), 1u);
    // The ellipse's left end lies three quarters of a letter width left of the insertion point;
    // adding the half width gives its centre.
    EXPECT_NEAR(ellipses[0]["centre"][0].get<double>(), -0.75 * g + r, 1e-4);
    EXPECT_NEAR(ellipses[0]["centre"][1].get<double>(), 0, 1e-4);
    EXPECT_NEAR(ellipses[0]["ratio"].get<double>(), 0.33, 1e-4);
    // Tied to nothing, and nothing recorded.
    ASSERT_EQ(texts.size(), 5u);
    for (const json& t : texts) EXPECT_TRUE(t["link"].empty());
    // The line has call number 3, yet a documentation schedule must not mark it as having a
    // callout on the drawing.
    EXPECT_EQ(barlist[1].calloutondrawing, 0);
    EXPECT_EQ(cad::drawnitem(3).calloutdrawn, 0);
}

// A heading row wider than a callout table can hold (100,000 commas) is
// refused, naming the file, before any row is made that wide; the widest
// table the program writes is drawn.
TEST_F(CalloutDrawing, AHeadingWiderThanATableIsRefused) {
    app::state().cad.calloutdrawboxes = true;
    std::string wide = "1\r\nWIDE\r\n";
    // 100,000 commas separate 100,001 columns, the count that the message must name.
    for (int i = 0; i < 100000; ++i) wide += " ,";
    wide += " \r\nSIZE,LENGTH,MARK\r\n";
    // At full width these rows would come to some 200 million cells.
    for (int i = 0; i < 2000; ++i) wide += "#5,10-00,A1\r\n";
    file(wide);
    // Only the title is fixed here; the text is searched afterwards for the file name, the count
    // and the limit.
    ui.expectmsgboxtitled("DorozAZU Callout");
    // Processor time of this thread, so a busy machine does not upset the limit.
    const double start = testsupport::threadseconds();
    draw(7, 0, 0, {0, 0, 0});
    // Rows 100,001 columns wide would take minutes of processor time.
    EXPECT_LT(testsupport::threadseconds() - start, 10.0);
    ui.verify();
    const std::string told = ui.messages().back();
    EXPECT_NE(told.find("C:\\ACAD\\callout.TXT has 100001 columns"), std::string::npos) << told;
    EXPECT_NE(told.find("at most 20"), std::string::npos) << told;
    // The refusal comes before anything is drawn, the heading WIDE included.
    EXPECT_TRUE(doc->modelspace().empty());

    std::string widest = "1\r\nWIDEST\r\n";
    // Nineteen commas make twenty columns, exactly the most allowed.
    for (int i = 0; i < 19; ++i) widest += " ,";
    widest += " \r\n";
    // Hides the fixture's row function inside this test.
    std::string row;
    for (int i = 1; i <= 20; ++i) row += "C" + std::to_string(i) + (i < 20 ? "," : "\r\n");
    // The same row serves as titles and as the one row of data, so C20 must be drawn twice.
    file(widest + row + row);
    draw(7, 0, 0, {0, 0, 0});
    int texts = 0;
    for (platform::Entity* e : of(platform::EntityKind::Text)) texts += e->text == "C20" ? 1 : 0;
    EXPECT_EQ(texts, 2);
}

TEST_F(CalloutDrawing, NothingWithoutTheFile) {
    draw(6, 100, 50, {0, 5});
    EXPECT_TRUE(doc->modelspace().empty());
    // Without a file the point is not even raised by the text height.
    EXPECT_DOUBLE_EQ(zpty, 50);
    EXPECT_EQ(cad::drawnitem(5).calloutdrawn, 0);
}

// Two rows of clearly different length, so that moving by a line's own width and moving by the
// widest give different places.
class PlacedByHand : public CalloutDrawing {
protected:
    void SetUp() override {
        CalloutDrawing::SetUp();
        testsupport::cadpref(46, "Y");
        for (int i : {1, 2}) barlist[static_cast<std::size_t>(i)].callno = 5;
        file("0\r\n\r\n" + row("1-#5 x 10-00", 1) + row("22-#5 x 8-00 AND A NOTE", 2));
    }
    // The texts' insertion points, rounded, in drawing order.
    std::vector<std::pair<double, double>> places() const {
        std::vector<std::pair<double, double>> found;
        for (platform::Entity* e : of(platform::EntityKind::Text)) found.push_back({r4(e->p1.x), r4(e->p1.y)});
        return found;
    }
    // Measured at height 1, the text height in these drawings.
    static double widthof(const std::string& text) {
        double w = 0, h = 0;
        cad::textextents(text, 1, w, h);
        return w;
    }
};

TEST_F(PlacedByHand, TurnedThenShifted) {
    struct Case {
        const char* what;
        std::string rotation, point;
        // Expected shift of each of the two texts, in widths of the text
        // (-1: its own, -2: the widest) or drawing units.
        double dx1, dx2, dy;
        bool turned;
    } cases[] = {
        {"1,1: the callout left by its widest text", "0", "1,1", -2, -2, 0, false},
        {"2,2: each line left by its own width", "0", "2,2", -1, -1, 0, false},
        {"1,2 is a point", "0", "1,2", 1 - 100, 1 - 100, 2 - 51, false},
        {"360 turns nothing", "360", "1,2", 1 - 100, 1 - 100, 2 - 51, false},
        {"-90 turns by 270; then 1,1 is a point", "-90", "1,1", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        // The drawing before used the file up, so it is written again for this case.
        file("0\r\n\r\n" + row("1-#5 x 10-00", 1) + row("22-#5 x 8-00 AND A NOTE", 2));
        ui.expectinputbox("Enter the Rotation Angle for this Callout: \r\n(Must be between 0 and (+ or -) 359.99)",
                          "Rotation", c.rotation);
        // Queued before draw, which takes them in the order of its prompts; a missing right click
        // would shift the answers that follow.
        view.type(c.point).rightclick();  // displacement, then done
        view.rightclick();                // no leader
        draw(6, 100, 50, {0, 5, 5}, true, true);
        const auto at = places();
        ASSERT_EQ(at.size(), 2u);
        const double own[] = {widthof("1-#5 x 10-00"), widthof("22-#5 x 8-00 AND A NOTE")};
        const double widest = std::max(own[0], own[1]);
        const double expect[] = {c.dx1, c.dx2};
        if (c.turned) {
            // Turned a quarter turn clockwise about (100, 51), then moved
            // from (100, 51) to (1, 1).
            const auto text = of(platform::EntityKind::Text)[0];
            // The angle is worked out with 3.14159. The full value of pi would differ by about
            // 0.000004, far more than the tolerance.
            EXPECT_NEAR(text->rotation, 270 * 3.14159 / 180, 1e-9);
            // The first text lies 1.5 below the turning point. A quarter turn clockwise puts it
            // 1.5 to the left, at (98.5, 51), and the move of -99 and -50 takes it to (-0.5, 1).
            EXPECT_NEAR(at[0].first, 100 - 1.5 + (1 - 100), 1e-3);
            EXPECT_NEAR(at[0].second, 51 + (1 - 51), 1e-3);
            continue;
        }
        for (std::size_t i = 0; i < 2; ++i) {
            // Turns the codes into widths: -2 moves both texts by the widest, -1 moves each by its
            // own.
            const double dx = expect[i] == -2 ? -widest : expect[i] == -1 ? -own[i] : expect[i];
            EXPECT_NEAR(at[i].first, 100 + dx, 1e-4);
        }
        EXPECT_NEAR(at[0].second, 49.5 + c.dy, 1e-4);
    }
    // The question offers the last rotation that was valid, blank at first.
    EXPECT_EQ(ui.inputboxdefaults, (std::vector<std::string>{"", "0", "0", "0", "0"}));
    // The rotation is remembered as typed, -90, although the texts are turned by 270.
    EXPECT_EQ(app::calloutstate().lastcalloutrotation, -90);
    EXPECT_EQ(view.prompts[0],
              "Adjust Callout - Pick a DISPLACEMENT POINT, Rt-click if done. (To Right Align/Adjust Callout, enter 1,1 "
              "or 2,2 in the command line, or #1,1 or #2,2 dynamic input): ");
}

TEST_F(PlacedByHand, ALeaderAndTheLapSchedule) {
    testsupport::cadpref(42, "N");
    ui.expectinputbox("Enter the Rotation Angle for this Callout: \r\n(Must be between 0 and (+ or -) 359.99)",
                      "Rotation", "");
    // With preference 42 at N no displacement is asked for, so the first click is already the
    // leader's: two vertices, then a right click to end it.
    view.click(90, 40).click(80, 40).rightclick();
    // The first two rows are not drawn, x and y included; the titles BAR and LAP stand above the
    // rows that follow.
    lapsarray = {{}, {"x", "y"}, {"#5", "2-00"}, {"#6", "2-06"}};
    draw(6, 100, 50, {0, 5, 5}, true, true, true);
    const auto back = readback("leader.dxf");
    EXPECT_EQ(back["errors"], 0);
    std::vector<json> leaders, texts, lines;
    for (const json& e : back["entities"]) {
        if (e["type"] == "LEADER") leaders.push_back(e);
        if (e["type"] == "TEXT") texts.push_back(e);
        if (e["type"] == "LINE") lines.push_back(e);
    }
    ASSERT_EQ(leaders.size(), 1u);
    EXPECT_EQ(leaders[0]["vertices"], json::parse("[[90, 40], [80, 40]]"));
    EXPECT_EQ(leaders[0]["link"].back(), " 5");
    EXPECT_DOUBLE_EQ(of(platform::EntityKind::Leader)[0]->arrowsize, 0.75);
    // BAR and LAP head two columns 8 gaps wide, beginning W + 5 gaps right
    // of the callout; the rows but the last are boxed.
    ASSERT_EQ(texts.size(), 2u + 6u);
    double gap = 0, h = 0;
    cad::textextents("X", 1, gap, h);
    const double w = std::max(widthof("1-#5 x 10-00"), widthof("22-#5 x 8-00 AND A NOTE"));
    EXPECT_EQ(texts[2]["text"], "BAR");
    EXPECT_EQ(texts[5]["text"], "LAP");
    EXPECT_EQ(texts[2]["height"], 1.5);
    EXPECT_NEAR(texts[2]["insert"][0].get<double>(), 100 + w + 5 * gap, 1e-3);
    // The second column starts 8 gaps after the first, hence 5 + 8 = 13.
    EXPECT_NEAR(texts[5]["insert"][0].get<double>(), 100 + w + 13 * gap, 1e-3);
    EXPECT_EQ(texts[4]["text"], "#6");
    // Two columns of two boxed rows, the titles and #5, with four sides to a box: 16 lines.
    EXPECT_EQ(lines.size(), 2u * 2 * 4);
    // The schedule's lines belong to no call number, unlike the leader, which is linked to 5.
    for (const json& l : lines) EXPECT_TRUE(l["link"].empty());
}

}  // namespace
