// callout.TXT as the callout command leaves it for the drawing: read back
// as bytes for each format, the choice of the lines that go into it, the
// questions of a bend schedule, and a write that cannot be done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/callouts/file/calloutfile.h"
#include "cad/preferences/cadsettings.h"
#include "calloutjob.h"
#include "platform/forms/forms.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

const std::string crlf = "\r\n";
const std::string fifty(50, ' ');

class CalloutFile : public testsupport::CalloutJob {
protected:
    void SetUp() override {
        CalloutJob::SetUp();
        root.makefolder("C/ZORVA97/SYSTEM/ACAD");
        app::state().settings.calloutfolder = "C:\\ZORVA97\\SYSTEM\\ACAD\\";
        app::state().cad.cadlengthimperial = true;
    }
    static app::CadState& ch() { return app::state().cad; }
    static cad::Cadsettings& p() { return cad::cadsettings(); }
    // The choices of a format over lines first to last, every flag off.
    static void choose(int32_t format, int32_t first, int32_t last) {
        auto& c = ch();
        c.calloutformat = format;
        c.calloutfirstline = first;
        c.calloutlastline = last;
        c.calloutheading.clear();
        c.calloutbent = c.calloutstraight = true;
    }
    // Runs the command on the list (lines from 1); the file's bytes, or
    // "(none)" when none was left.
    std::string run(std::vector<Barline>& list) {
        cad::Calloutfileresult result;
        mcallnos.clear();
        cad::CADcreatecallouttxtfile(screen, list, false, result, mcallnos, picked);
        success = result.tfsuccess;
        const std::string file = "C/ZORVA97/SYSTEM/ACAD/callout.TXT";
        EXPECT_EQ(success, root.exists(file));
        return root.exists(file) ? root.readfile(file) : "(none)";
    }
    std::string run(std::vector<Barline>&& list) { return run(list); }
    static std::vector<Barline> lines(std::initializer_list<Barline> items) {
        std::vector<Barline> list{Barline{}};
        list.insert(list.end(), items);
        return list;
    }
    static BarlineBuilder straight(int32_t qty, int32_t taglen) {
        return BarlineBuilder().qty(qty).size("5").taglen(taglen);
    }
    static BarlineBuilder bent(int32_t qty, const char* mark) {
        return BarlineBuilder().qty(qty).size("5").type("17").mark(mark).taglen(480).dim('A', 48).dim('B', 384).dim('C', 48);
    }

    testsupport::TempRoot root{"C"};
    platform::Form screen{"CADfrmBarlst"};
    std::vector<int32_t> mcallnos, picked;
    bool success = false;
};

TEST_F(CalloutFile, PlainRowsWithoutHeading) {
    auto list = lines({straight(12, 1230), straight(3, 1200).mark("5B2"), straight(1, 100)});
    choose(1, 1, 3);
    const std::string rows = "12,#5,25-072" + crlf + "3,#5,5B2" + crlf + "1,#5,2-01" + crlf;
    EXPECT_EQ(run(list), "0" + crlf + crlf + rows);
    ch().calloutdrawboxes = true;
    EXPECT_EQ(run(list), "1" + crlf + crlf + rows);
}

TEST_F(CalloutFile, HeadedScheduleWithNotesWeightsAndTotal) {
    auto list = lines({straight(12, 1230).note("Plc T&B, EW"), bent(8, "5A1"), straight(2, 1200).callno(4)});
    choose(7, 1, 3);
    ch().calloutheading = " WALL BARS ";
    ch().calloutdrawboxes = ch().calloutnotes = ch().calloutweight = true;
    const std::string file = run(list);
    const std::vector<std::string> want = {"1", "WALL BARS", " , , , , ", "SIZE,LENGTH,MARK,NOTE,LBS",
                                           "#5,25-072, ,Plc T&B` EW,321", "#5,10-00,5A1, ,83",
                                           "#5,25-00, , ,52", " , , ,Total,456"};
    std::string joined;
    for (const auto& l : want) joined += l + crlf;
    EXPECT_EQ(file, joined);
    // A heading starts the call numbers with 0; a line without one adds none.
    EXPECT_EQ(mcallnos, (std::vector<int32_t>{0, 0, 4}));
}

TEST_F(CalloutFile, DetailingRowsTieToTheirLines) {
    std::vector<Barline> list(8);
    list[7] = bent(8, "5A1").callno(3);
    choose(6, 7, 7);
    ch().calloutdrawboxes = ch().calloutweight = true;
    EXPECT_EQ(run(list), "0" + crlf + crlf + "8 MK5A1" + fifty + "{{{ 7" + crlf);
    EXPECT_TRUE(ch().calloutnotes);
    EXPECT_FALSE(ch().calloutweight);
    EXPECT_FALSE(ch().calloutdrawboxes);
    EXPECT_EQ(mcallnos, (std::vector<int32_t>{0, 3}));

    // A heading gives its own line and a blank one.
    ch().calloutheading = "FOOTING";
    EXPECT_EQ(run(list), "0" + crlf + "FOOTING" + fifty + crlf + fifty + crlf + "8 MK5A1" + fifty + "{{{ 7" + crlf);
}

TEST_F(CalloutFile, VaryGroupNamesFirstAndLast) {
    std::vector<Barline> list(16);
    for (int i = 12; i <= 15; ++i) list[static_cast<std::size_t>(i)] = straight(1, 480 + 48 * i).varygroup(2);
    choose(9, 12, 15);
    EXPECT_EQ(run(list), "0" + crlf + crlf + "Vary Group: 1 #5 x 22-00 thru 1 #5 x 25-00" + fifty + "{{{ 15" + crlf);
    EXPECT_EQ(ch().calloutheading, "Vary Group:");
    choose(9, 13, 13);
    EXPECT_EQ(run(list), "0" + crlf + crlf);
}

TEST_F(CalloutFile, CellsOfTheQuantityFormats) {
    struct Case {
        const char* name;
        int32_t format;
        bool times, line65, line127, notes;
        Barline line;
        std::string title, row;
    } const cases[] = {
        // A note-only line keeps its zero counts: every cell blank but the note.
        {"format 3, blank counts", 3, true, false, false, true, BarlineBuilder().note("SEE DWG"),
         "TIMES,REQ,QTY,SIZE,LENGTH,MARK,NOTE", " , , , , , ,SEE DWG"},
        {"format 3, counts", 3, true, false, false, false, straight(4, 480).times(2).req(3), "TIMES,REQ,QTY,SIZE,LENGTH,MARK",
         "2,3,4,#5,10-00, "},
        {"format 3, line 65", 3, true, true, false, false, straight(4, 480).times(2).req(3),
         "REQ,TIMES,QTY,SIZE,LENGTH,MARK", "3,2,4,#5,10-00, "},
        {"format 3 without TIMES", 3, false, false, false, false, straight(4, 480).req(3), "REQ,QTY,SIZE,LENGTH,MARK",
         "3,4,#5,10-00, "},
        {"format 4, line 127", 4, false, false, true, false, straight(4, 480).detlabel("W1"), "LABEL,QTY,SIZE,MK/LEN",
         "W1,4,#5,10-00"},
        {"format 4, REQ 0 as 1", 4, false, false, false, false, straight(4, 480).detlabel("W1"),
         "LABEL,NO. REQ.,QTY,SIZE,MK/LEN", "W1,1,4,#5,10-00"},
        {"format 4, line 65", 4, true, true, false, false, straight(4, 480).times(2).req(2).detlabel("W1"),
         "LABEL,NO. REQ.,TIMES,QTY,SIZE,MK/LEN", "W1,2,2,4,#5,10-00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<Barline> list{Barline{}, k.line};
        choose(k.format, 1, 1);
        ch().calloutheading = "H";
        ch().callouttimes = k.times;
        ch().calloutnotes = k.notes;
        p().cadopt065 = k.line65;
        p().cadopt127 = k.line127;
        const std::string file = run(list);
        const std::size_t cells = static_cast<std::size_t>(std::count(k.title.begin(), k.title.end(), ',')) + 1;
        std::string spacer;
        for (std::size_t c = 1; c < cells; ++c) spacer += " ,";
        EXPECT_EQ(file, "0" + crlf + "H" + crlf + spacer + " " + crlf + k.title + crlf + k.row + crlf);
    }
}

TEST_F(CalloutFile, BendScheduleColumns) {
    // F 0 and R 12": R shows under F/R; F and R both set split the columns.
    auto hooked = bent(2, "5A1").dim('R', 48).callno(5);
    auto list = lines({hooked});
    choose(2, 1, 1);
    ch().calloutheading = "BEND SCHEDULE";
    std::string file = run(list);
    EXPECT_NE(file.find("SIZE,LENGTH,MARK,TYPE,_A_,_B_,_C_,_D_,_E_,F/R,_G_,_J_,_O_,_H_,_K_" + crlf), std::string::npos)
        << file;
    EXPECT_NE(file.find("#5,10-00,5A1,17,1-00,8-00,1-00, , ,1-00, , , , , " + crlf), std::string::npos) << file;
    // A bend schedule records no call numbers.
    EXPECT_TRUE(mcallnos.empty());

    list = lines({hooked, bent(2, "5A2").dim('F', 24).dim('R', 48)});
    choose(2, 1, 2);
    ch().calloutheading = "BEND SCHEDULE";
    file = run(list);
    EXPECT_NE(file.find("_E_,_F_,_G_,_J_,_O_,_H_,_K_,_R_" + crlf), std::string::npos) << file;
    EXPECT_NE(file.find("5A2,17,1-00,8-00,1-00, , ,-06, , , , , ,1-00" + crlf), std::string::npos) << file;
}

TEST_F(CalloutFile, AccessoryRowLeadsWithItsCounts) {
    auto list = lines({BarlineBuilder().qty(5).size("ACC").times(3).req(2).accdesc("CHAIRS").accunits("EA")});
    choose(3, 1, 1);
    ch().callouttimes = true;
    const std::string file = run(list);
    const std::string row = file.substr(file.find(crlf + crlf) + 4);
    EXPECT_EQ(row.substr(0, 4), "2x3x") << row;
    // One 50-character cell and five blank ones.
    EXPECT_GE(row.find(','), 50u) << row;
    EXPECT_EQ(row.substr(row.find(',')), ", , , , ," + std::string(" ") + crlf);
}

TEST_F(CalloutFile, RangeBarsFourPiecesToARow) {
    // Line 1 is the RANG line; five straight bars follow in one group.
    auto list = lines({BarlineBuilder().code("RANG").qty(1)});
    for (int k = 0; k < 5; ++k) list.push_back(straight(2, 480 + 48 * k).structure("FVVVRN1#1"));
    choose(8, 1, 6);
    ch().calloutheading = "SLAB";
    std::string file = run(list);
    const std::string title = "#5 SLAB " + fifty;
    EXPECT_EQ(file, "0" + crlf + std::string(51, ' ') + crlf + title + crlf +
                        "  2x 10-00` 2x 11-00` 2x 12-00` 2x 13-00" + fifty + crlf + "  2x 14-00" + fifty + crlf);

    // A stock run: REQ and pieces per REQ first, continuation rows indented.
    for (std::size_t k = 2; k <= 6; ++k) list[k].structure = "FVVVSTRH1RN1";
    list[2].req = 2;
    file = run(list);
    EXPECT_NE(file.find("  2x2x 10-00` 2x 11-00` 2x 12-00` 2x 13-00" + fifty + crlf + "     2x 14-00" + fifty + crlf),
              std::string::npos)
        << file;
}

TEST_F(CalloutFile, ChoiceOfLines) {
    // Marks of quantity 0 only: a bend schedule of the marks, each once.
    auto marks = lines({bent(0, "5A1"), bent(0, "5A2")});
    choose(2, 1, 2);
    std::string file = run(marks);
    EXPECT_NE(file.find(crlf + "#5,10-00,5A1,17,"), std::string::npos) << file;
    EXPECT_NE(file.find(crlf + "#5,10-00,5A2,17,"), std::string::npos) << file;
    // One such line among ordinary bent lines is left out.
    auto mixed = lines({bent(0, "5A1"), bent(3, "5A2")});
    choose(2, 1, 2);
    file = run(mixed);
    EXPECT_EQ(file.find("5A1"), std::string::npos) << file;
    EXPECT_NE(file.find("5A2"), std::string::npos) << file;

    // A blank line with comments on becomes a comment line and an empty row.
    auto blank = lines({straight(1, 480), Barline{}, straight(2, 480)});
    choose(1, 1, 3);
    ch().calloutcomments = true;
    file = run(blank);
    EXPECT_EQ(blank[2].code.text(), "C");
    EXPECT_EQ(file, "0" + crlf + crlf + "1,#5,10-00" + crlf + fifty + ", , " + crlf + "2,#5,10-00" + crlf);

    // F filter "*": only lines with an empty F field; quantity -1 and lines
    // beyond the list are left out.
    auto ffield = lines({straight(1, 480).fab("A"), straight(2, 480), straight(-1, 480)});
    choose(1, 1, 9);
    ch().calloutfvalue = "*";
    EXPECT_EQ(run(ffield), "0" + crlf + crlf + "2,#5,10-00" + crlf);
    EXPECT_EQ(ch().calloutlastline, 3);
}

TEST_F(CalloutFile, NumericMarkSortIsOfferedForNextMarks) {
    struct Case {
        std::vector<const char*> marks;
        bool asked;
    } const cases[] = {{{"5A1", "4A2", "6A3"}, true}, {{"4A1", "5A1"}, false}};
    for (const auto& k : cases) {
        std::vector<Barline> list{Barline{}};
        for (const char* m : k.marks) list.push_back(bent(2, m));
        choose(2, 1, static_cast<int32_t>(k.marks.size()));
        ch().calloutsort = true;
        if (k.asked) ui.expectmsgbox(
            "The Marks in this list seem to have been created using the 'NN' next mark feature" + crlf + crlf +
                "Do you want to sort the Marks numerically (ignoring size) Y/N: ",
            "Ascending Sort by Mark Value", platform::vbYes);
        const std::string file = run(list);
        if (k.asked) {
            EXPECT_LT(file.find("5A1"), file.find("4A2")) << file;
        }
        ui.verify();
    }
}

TEST_F(CalloutFile, BendScheduleQuestionsAndEmptySelections) {
    auto list = lines({bent(2, "5A1").fab("A"), bent(2, "5A2").fab("B"), straight(3, 480)});
    const std::string two = crlf + crlf;
    auto fquestion = [&](const std::string& field) {
        return "In this range of lines is more than one " + field + " value" + two +
               "If you want this Bend Schedule to include" + two + "only those lines with a particular " + field +
               " value," + two + "then enter that " + field + " value below:" + two;
    };
    // Cancel at the F field question: a beep and no file.
    choose(2, 1, 3);
    ui.expectinputbox(fquestion("F field"), "");
    EXPECT_EQ(run(list), "(none)");
    EXPECT_EQ(ui.beeps(), 1);
    // An F value limits the schedule to it; REL wording under the REL option.
    app::state().core.cadedition = true;
    app::state().cad.relfieldoption = true;
    list[1].relcode = 65;
    list[2].relcode = 66;
    ui.expectinputbox(fquestion("REL Field"), "B");
    std::string file = run(list);
    EXPECT_EQ(file.find("5A1"), std::string::npos);
    EXPECT_NE(file.find("5A2"), std::string::npos);

    // Nothing taken: a bend schedule says so, other formats end quietly.
    auto straightonly = lines({straight(3, 480)});
    choose(2, 1, 1);
    ch().calloutstraight = false;
    ui.expectmsgbox("No Bent Bars For Bend Schedule", "DorozAZU Callout", platform::vbOK);
    EXPECT_EQ(run(straightonly), "(none)");
    choose(1, 1, 1);
    ch().calloutstraight = false;
    EXPECT_EQ(run(straightonly), "(none)");
    // Format 0 writes nothing.
    choose(0, 1, 1);
    EXPECT_EQ(run(straightonly), "(none)");
}

TEST_F(CalloutFile, SizeModeIsAskedUntilUnderstood) {
    auto list = lines({bent(2, "5A1")});
    choose(2, 1, 1);
    ch().cadlengthimperial = false;  // a metric schedule of an imperial job
    const std::string prompt = "Rebar Sizes, show as: I=Imperial, M=Metric, B=Both" + crlf + "Now enter one of I/M/B : ";
    ui.expectinputbox(prompt, "Bend Schedule Display Sizes Mode", "x").expectinputbox(prompt, "both");
    const std::string file = run(list);
    EXPECT_TRUE(success);
    EXPECT_NE(file.find(crlf + "#5/16"), std::string::npos) << file;
}

TEST_F(CalloutFile, AnOldFileGoesFirstAndAFailedWriteLeavesNone) {
    auto list = lines({straight(12, 1230)});
    root.writefile("C/ZORVA97/SYSTEM/ACAD/callout.TXT", "0\r\n\r\nold row\r\n");
    choose(0, 1, 1);
    EXPECT_EQ(run(list), "(none)");

    // A folder that cannot take the file: no file, no success, and the
    // user is told which file.
    app::state().settings.calloutfolder = "C:\\ZORVA97\\MISSING\\";
    choose(1, 1, 1);
    ui.expectmsgboxtitled("DorozAZU Callout");
    cad::Calloutfileresult result;
    cad::CADcreatecallouttxtfile(screen, list, false, result, mcallnos, picked);
    EXPECT_FALSE(result.tfsuccess);
    EXPECT_FALSE(root.exists("C/ZORVA97/MISSING/callout.TXT"));
    std::string message;
    for (const auto& box : ui.shown())
        if (box.type == testsupport::ScriptedUI::Shown::Type::MsgBox) message = box.text;
    EXPECT_NE(message.find("C:\\ZORVA97\\MISSING\\callout.TXT"), std::string::npos);
}

}  // namespace
