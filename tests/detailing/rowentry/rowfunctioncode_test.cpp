// A function code typed into the Code column of a row, headless: the code
// completed, the warning before a bar line is converted, the refusal
// inside a function group, a spiral's bar count, the size prompt with its
// pick suffixes (a RANG pick given up leaves the line as it was), and the
// line handed to the input grid whose generated lines follow it in the
// list.
#include "detailing/rowentry/rowfunctioncodefixture.h"

namespace {

using namespace rowfunctioncodetest;

TEST_F(RowFunctionCode, LineTypedOnARowOpensTheInputGridAndItsLinesFollowIt) {
    load(6, {{5, Barline{}}});
    ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "#5");
    fill = [&] {
        typeinput(1, "20-0");
        typeinput(6, "4");
        typeinput(13, "Y");
    };
    typecode(5, "line");
    EXPECT_EQ(gridopenings, 1);
    EXPECT_EQ(s().fcncomputations, 1);
    EXPECT_EQ(line(5).code.text(), "LINE");
    EXPECT_EQ(line(5).szgr.text(), "#5");
    EXPECT_EQ(line(5).dfinputs[1], 960);
    EXPECT_EQ(s().rowentryindex, 5);
    ASSERT_EQ(lines(), 7);
    // The generated lines come right after the function line, in its group.
    EXPECT_GT(line(6).functiongroup, 0);
    EXPECT_EQ(line(6).functiongroup, line(5).functiongroup);
    EXPECT_EQ(line(6).callno, line(5).callno);
    EXPECT_EQ(line(6).szgr.text(), "#5");
    EXPECT_EQ(line(7).qty, 6);  // the old line 6 follows them
    EXPECT_FALSE(s().leavinglinebusy);
}

TEST_F(RowFunctionCode, ConvertingABarLineAsksFirst) {
    const std::string question = "Careful: If you answer Yes, the barline will be erased!";
    const std::string title = "Barline is about to be changed to a function code or comment";
    struct Case {
        const char* what;
        int32_t at;
        const char* typed;
        const char* kind;  // nullptr: nothing asked
    } cases[] = {
        {"middle line to LINE", 3, "LINE", "Function"},
        {"middle line to a comment", 3, "C", "Comment"},
        {"first line", 1, "LINE", nullptr},
        {"last line", 5, "LINE", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(5);
        gridopenings = 0;
        if (c.kind)
            ui.expectmsgbox(std::string("Warning: You are about to convert this valid bar line into a ") + c.kind +
                                " code line!" + crlf + crlf + question,
                            title, platform::vbNo);
        typecode(c.at, c.typed);
        ui.verify();
        if (c.kind) {
            // No: the line stays the bar line it was.
            EXPECT_TRUE(line(c.at).code.isblank());
            EXPECT_EQ(line(c.at).qty, c.at);
            EXPECT_EQ(line(c.at).szgr.text(), "#5");
            EXPECT_EQ(gridopenings, 0);
        } else {
            EXPECT_EQ(line(c.at).code.text(), "LINE");
            EXPECT_EQ(gridopenings, 1);  // its size is known: straight to its inputs
        }
    }
    // Answered No, the warning's style asks with No as the default.
    EXPECT_THAT(ui.msgboxstyles(title),
                testing::AllOf(testing::Not(testing::IsEmpty()),
                               testing::Each(platform::vbYesNo + platform::vbCritical + platform::vbDefaultButton2)));
}

TEST_F(RowFunctionCode, MoveAndCopyWordsAreNoCode) {
    load(4);
    // They move or copy lines (cancelled here).
    ui.expectinputbox("Enter start line, end line to Copy (separate with comma)" + crlf +
                          "OR enter just a line number, if only 1 line" + crlf + crlf +
                          "For MULTIPLE COPIES, in the box enter only: MC" + crlf + crlf +
                          "Add REV to reverse the order of the lines as they are copied",
                      "")
        .expectinputbox("Enter start line, end line to Move (separate with comma)" + crlf +
                            "OR enter just a line number, if only 1 line",
                        "");
    typecode(3, "'c");
    typecode(2, "'M");
    ui.verify();
    EXPECT_TRUE(line(3).code.isblank());
    EXPECT_TRUE(line(2).code.isblank());
}

TEST_F(RowFunctionCode, NoFunctionCodeInsideAnotherGroup) {
    struct Case {
        int16_t above, below;
        bool refused;
    } cases[] = {{7, 7, true}, {7, 8, false}, {7, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.above) + "/" + std::to_string(c.below));
        load(6, {{4, BarlineBuilder().qty(4).size("#5").functiongroup(c.above)},
                 {5, Barline{}},
                 {6, BarlineBuilder().qty(6).size("#5").functiongroup(c.below)}});
        gridopenings = 0;
        if (c.refused)
            ui.expectmsgbox("Function code is not allowed in the middle of another function group!",
                            "Function code not allowed here", platform::vbOK);
        else
            ui.expectinputbox(lineprompt(), "Detailing Function: LINE", "");
        typecode(5, "LINE");
        ui.verify();
        EXPECT_EQ(line(5).code.isblank(), c.refused);
        EXPECT_EQ(gridopenings, 0);
    }
}

TEST_F(RowFunctionCode, SpiralAsksItsBarCount) {
    struct Case {
        const char* answer;
        int32_t qty;
    } cases[] = {{"abc", 0}, {"40000", 0}, {"", 0}, {"12", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        load(3, {{2, Barline{}}});
        gridopenings = 0;
        ui.expectinputbox("SPRL Enter quantity of bars", "Detailing Functions", c.answer);
        if (c.qty) ui.expectinputbox(sizeprompt("", {}), "Detailing Function: SPRL", "");
        typecode(2, "SPRL");
        ui.verify();
        EXPECT_EQ(line(2).qty, c.qty);
        EXPECT_EQ(line(2).code.text(), "SPRL");
        EXPECT_EQ(gridopenings, 0);
    }
}

TEST_F(RowFunctionCode, SizePromptAndItsSuffixes) {
    struct Box {
        bool message;
        std::string text;  // a size answer, or a message
    };
    struct Case {
        const char* code;
        std::string prompt;
        std::vector<Box> boxes;
        const char* size;  // the size afterwards
        int openings;
        const char* suffix;  // pickedstructure when the input grid opened
    } cases[] = {
        // No drawing is open: the pick misses, and No ends it.
        {"LINE",
         lineprompt(),
         {{false, "#5p"}, {true, "Entity not selected. Try again to pick?\r\n\r\n(If you want to pick 2 points, click NO)"}},
         "#5",
         1,
         "P"},
        {"LINE", lineprompt(), {{false, "#5"}}, "#5", 1, ""},
        {"LINE", lineprompt(), {{false, "P"}, {true, "Material Code P Not Found"}, {false, ""}}, "", 0, ""},
        {"LINE", lineprompt(), {{false, "XX"}, {true, "Material Code XX Not Found"}, {false, ""}}, "", 0, ""},
        {"LINE", lineprompt(), {{false, ""}}, "", 0, ""},
        {"MESH",
         sizeprompt("For MESH, sheets/rolls, examples are: SW2.1   RW1.4", {"Add P to Pick a Polyline, example SW2.1P"}),
         {{false, "#5D"},
          {true, "D: this is Not Valid for code: MESH"},
          {false, "#5P"},
          {true, "MESH polyline not selected. Try again to pick?"}},
         "#5",
         1,
         "P"},
        {"VARY", sizeprompt("", {"Add D to Draw Structure, example 3D", "Add DD to Draw Structure and Draw bars, example 4DD"}),
         // No point picked to draw at: said, and No leaves it undrawn.
         {{false, "#5PD"},
          {true, "PD: this is Not Valid for code: VARY"},
          {false, "#5DD"},
          {true, "Line 2: the VARY structure and its bars were NOT drawn,\r\nsince no point was picked to draw it at."
                 "\r\n\r\nPick the point now?"}},
         "#5",
         1,
         "DD"},
        {"GRID", sizeprompt("For GRID, this is the size of the bars Each Way", pickordraw()), {{false, "#5"}}, "#5", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.boxes.front().text);
        load(3, {{2, Barline{}}});
        gridopenings = 0;
        std::string suffix = "-";
        fill = [&] { suffix = app::state().detailing.pickedstructure; };
        for (const Box& b : c.boxes) {
            if (b.message)
                ui.expectmsgbox(b.text, b.text.ends_with("?") ? platform::vbNo : platform::vbOK);
            else
                ui.expectinputbox(c.prompt, std::string("Detailing Function: ") + c.code, b.text);
        }
        typecode(2, c.code);
        ui.verify();
        EXPECT_EQ(line(2).code.text(), c.code);
        EXPECT_EQ(line(2).szgr.text(), c.size);
        EXPECT_EQ(gridopenings, c.openings);
        if (c.openings) {
            EXPECT_EQ(suffix, c.suffix);
        }
    }
}

// A metric job's bars have no size 5: the examples name bars of its series.
TEST_F(RowFunctionCode, SizePromptExamplesAreSizesOfTheJob) {
    const std::vector<std::string> soft = {
        "Add P to Pick An Entity, example 16P", "Add PD to Pick An Entity and Draw bars, example 36PD",
        "Add D to Draw Structure, example 10D", "Add DD to Draw Structure and Draw bars, example 13DD"};
    const std::vector<std::string> hard = {
        "Add P to Pick An Entity, example 15P", "Add PD to Pick An Entity and Draw bars, example 35PD",
        "Add D to Draw Structure, example 10D", "Add DD to Draw Structure and Draw bars, example 10DD"};
    const auto rang = [](const char* size) {
        return sizeprompt("For RANG, this is the size of the bars running L-R (HORZ)",
                          {"RANG: You will Pick a Polyline, bars will be Drawn", "",
                           std::string("Add PO to Pick Opgs to ignore (bars run thru), ex ") + size + "PO"});
    };
    const struct {
        const char* sizes;
        const char* code;
        std::string prompt;
    } cases[] = {{"I", "LINE", lineprompt()},
                 {"I", "RANG", rangprompt()},
                 {"S", "LINE", sizeprompt("", soft)},
                 {"S", "RANG", rang("13")},
                 {"S", "VARY", sizeprompt("", {soft[2], soft[3]})},
                 {"H", "GRID", sizeprompt("For GRID, this is the size of the bars Each Way", hard)},
                 {"H", "RANG", rang("10")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sizes) + " " + c.code);
        auto& job = app::state().core.currentjob;
        job.szish = c.sizes;
        job.lenim = std::string(c.sizes) == "I" ? "I" : "M";
        app::setunitmodes();
        load(3, {{2, Barline{}}});
        ui.expectinputbox(c.prompt, std::string("Detailing Function: ") + c.code, "");
        typecode(2, c.code);
        ui.verify();
    }
}

TEST_F(RowFunctionCode, StructureCodesAskNoSize) {
    load(3, {{2, Barline{}}});
    // The first panel of the list: only a drawn panel could initialise it.
    ui.expectinputbox(crlf + crlf +
                          "To initialize the Panel width, length, and openings from a pre-drawn panel, type the letter "
                          "P below",
                      "PANL Initialization", "");
    ui.expectinputbox("The Panel ID number is currently empty.\r\n\r\nEnter the New Panel ID number below:",
                      "Enter New Panel ID number (6 characters maximum)", "W1");
    typecode(2, "PANL");
    EXPECT_EQ(line(2).code.text(), "PANL");
    EXPECT_TRUE(line(2).szgr.isblank());
    EXPECT_EQ(line(2).commentexpanded.raw().substr(42, 6), "W1    ");
    EXPECT_EQ(gridopenings, 1);
}

TEST_F(RowFunctionCode, RangSizeIsPickedAndDrawn) {
    // Nothing picked (Esc, then No to another try): the takeoff ends with
    // the line as it was, on an empty line and on the new row below the
    // last line, which goes again.
    for (const int32_t at : {2, 4}) {
        SCOPED_TRACE(at);
        load(3, {{2, Barline{}}});
        const std::vector<Barline> before = s().barlist();
        ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "#4");
        ui.expectmsgbox("RANG entity not selected. Try again to pick?", platform::vbNo);
        ui.expectmsgbox("Range Function: you must pick a structure", platform::vbOK);
        typecode(at, "RANG");
        ui.verify();
        EXPECT_EQ(gridopenings, 0);
        EXPECT_EQ(s().barlist(), before);
        EXPECT_EQ(app::trimnulls(s().zgrid.GetText(11, s().gridrowforline(at))), "");
        EXPECT_TRUE(app::state().detailing.pickedstructure.empty());
    }

    // A closed outline 10 by 10 feet: 4 becomes 4PD for the pick, 4 after it.
    load(3, {{2, Barline{}}});
    outline(drawing(), 120, 120);
    view->click(60, 0);
    ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "#4");
    ui.expectmsgboxtitled("Line Not Computed");
    ui.expectmsgboxtitled("Line Not Computed");
    typecode(2, "RANG");
    ui.verify();
    EXPECT_EQ(view->prompts, std::vector<std::string>{"Pick the Structure for Range"});
    EXPECT_EQ(line(2).szgr.text(), "#4");
    EXPECT_EQ(gridopenings, 2);
    // The row entry is over: the pick is forgotten.
    EXPECT_EQ(app::state().cad.pickedentity, nullptr);
    EXPECT_TRUE(app::state().detailing.pickedstructure.empty());
}

TEST_F(RowFunctionCode, RangLinesFollowTheRangeLineInTheSavedList) {
    // A closed 10 by 5 feet outline, #5 at 12 both ways, stock 60 feet, lap
    // 30, clearance 2; like runs gathered, the run counts shown.
    testsupport::cadpref(15, "1");
    testsupport::cadpref(86, "Y");
    load(3, {{2, Barline{}}});
    outline(drawing(), 120, 60);
    view->click(60, 0);
    fill = [&] {
        for (auto [p, text] : std::vector<std::pair<int16_t, std::string>>{
                 {1, "1-00"}, {2, "60-00"}, {3, "2-06"}, {10, "60-00"}, {11, "2-06"}, {12, "0-02"}}) {
            int col = 0, row = 0;
            ASSERT_TRUE(functioncodes::fcninputcell(true, false, p, col, row));
            g().SetActiveCell(col, row);
            g().usertype(text + "\r");
        }
        // The closing answer, at the foot of the second column.
        g().SetActiveCell(4, 25);
        g().usertype("Y\r");
    };
    ui.expectinputbox(rangprompt(), "Detailing Function: RANG", "5");
    ui.expectmsgbox("11 Vertical Runs\r\n\r\n\r\n6 Horizontal Runs\r\n", platform::vbOK);
    typecode(2, "RANG");
    ui.verify();
    EXPECT_TRUE(app::state().cad.rangruncounttext.empty());
    ASSERT_EQ(lines(), 5);
    EXPECT_EQ(line(5).qty, 3);  // the old line 3 follows them

    s().detfilename = datafiles::barlistpath("9001-1");
    s().savebarlst(false, false);
    std::vector<Barline> saved;
    datafiles::readbarlistlines(s().detfilename, saved, true);
    ASSERT_GE(saved.size(), 6u);
    EXPECT_EQ(saved[2].code.text(), "RANG");
    struct Expected {
        int32_t req, taglen;
        const char* codes;
    } expected[] = {{11, 224, "FVVVRN1#1"}, {6, 464, "FHHHRN12#1"}};
    for (int i = 0; i < 2; ++i) {
        const Barline& l = saved[static_cast<std::size_t>(3 + i)];
        EXPECT_EQ(l.qty, 1) << i;
        EXPECT_EQ(l.req, expected[i].req) << i;
        EXPECT_EQ(l.taglen, expected[i].taglen) << i;
        EXPECT_EQ(l.structure.text(), expected[i].codes) << i;
        EXPECT_EQ(l.callno, saved[2].callno) << i;
        EXPECT_EQ(l.functiongroup, saved[2].functiongroup) << i;
    }
    EXPECT_GT(saved[3].functiongroup, 0);
}

}  // namespace
