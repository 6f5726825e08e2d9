// The last Qty-cell entries: the pop-up macro's prompt, its refused
// answers, a number formula as the quantity, and CALC.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "app/language/text.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

const std::string crlf = "\r\n";
const std::string asktext = "Enter Qty, Size, Formula (separate with commas)";
const std::string example = "example: 22,4,S90+1.33X[23-6]+48D";

class PopupMacro : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        auto& macros = app::state().datafiles.macroformulas;
        // Entries are 100 characters wide because the code below cuts and fills them by column;
        // usage() needs at least 40 characters to be there.
        macros.assign(901, std::string(100, ' '));
        for (int i = 13; i <= 28; ++i) usage(i, "Note " + std::to_string(i));
        usage(22, "Name of Macro here");
        usage(23, "L1+L2 or L5");
        usage(28, "Never shown");
        // A full record of 40 + 40 + 2 + 18 = 100 characters: description, formula, ID and
        // padding. The tests check that entry 50 reads the same after a pop-up entry.
        macros[50] = app::leftchars("Lent line" + std::string(40, ' '), 40) +
                     app::leftchars("A+B" + std::string(40, ' '), 40) + "MY" + std::string(18, ' ');
        std::vector<Barline> v(4);
        for (std::size_t i = 1; i <= 3; ++i)
            v[i] = BarlineBuilder().qty(7).size("#4").taglen(96 * static_cast<int32_t>(i)).mark("40" + std::to_string(i));
        load(v);
        s().pendingnewline = 0;
        ui.clearshown();
    }
    // Replaces only the first 40 characters, padded or cut to fit, and keeps the rest of the
    // entry.
    void usage(int i, const std::string& note) {
        auto& line = app::state().datafiles.macroformulas[static_cast<std::size_t>(i)];
        line = app::leftchars(note + std::string(40, ' '), 40) + line.substr(40);
    }
    // Puts the text straight into the Qty cell, column 15, and runs the row's edit handling
    // directly, without key presses.
    void enter(int32_t i, const std::string& text) {
        s().zgrid.SetActiveCell(15, s().gridrowforline(i));
        s().zgrid.SetText(15, s().gridrowforline(i), text);
        s().aroweditedperformallchanges(i, 15);
    }
    // The prompt with the unit note in place of macro line noteline.
    static std::string prompt(int noteline, const std::string& note) {
        std::string p = asktext + crlf + example + crlf + crlf;
        for (int i = 13; i <= 28; ++i) {
            std::string t = "Note " + std::to_string(i);
            if (i == 22) t = "Name of Pop-Up Macro here";
            if (i == 23) t = "[19-01]+[29-02] or [59-05]";
            if (i == 28) t = "S90+SQRT([5-0]X[5-0]-[4-0]X[4-0])";
            if (i == noteline) t = note;
            p += t + crlf;
        }
        return p + std::string(40, '_') + crlf + crlf + asktext + crlf + example + crlf;
    }
};

TEST_F(PopupMacro, PromptNamesTheJobsLengthUnits) {
    const std::string imperial = "IMPERIAL File: ALL lengths are assumed to be IMPERIAL";
    const std::string metric = "METRIC File: ALL lengths are assumed to be METRIC";
    ui.expectinputbox(prompt(20, imperial), "Pop-Up Macro Formula", "");
    enter(2, "ma");
    ui.verify();
    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    ui.expectinputbox(prompt(19, metric), "Pop-Up Macro Formula", "");
    enter(2, "Ma");
    ui.verify();
    EXPECT_EQ(ui.inputboxdefaults, (std::vector<std::string>{"", ""}));
}

TEST_F(PopupMacro, RefusedAnswersLeaveTheLine) {
    const std::string refused = "This pop-up macro has an invalid qty or size";
    // In turn: cancelled, zero quantity, unknown size, no formula, blank formula, negative
    // quantity. Only the empty answer passes without a message or sound.
    for (const char* answer : {"", "0,4,X", "5,99,[10-0]", "5,4", "5,4,  ", "-2,4,[10-0]"}) {
        SCOPED_TRACE(answer);
        ui.clearshown();
        ui.expectinputboxtitled("Pop-Up Macro Formula", answer);
        if (*answer) ui.expectmsgbox(answer + crlf + refused, "Pop-Up Macro Formula Error", platform::vbOK);
        enter(2, "MA");
        ui.verify();
        EXPECT_EQ(ui.sounds().size(), *answer ? 1u : 0u);
        EXPECT_EQ(s().barlist().size(), 4u);
        EXPECT_EQ(line(2).qty, 7);
        EXPECT_EQ(line(2).taglen, 192);
        EXPECT_EQ(s().zgrid.activeCol(), 14);
        EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 2);
        // The cell shows the old quantity again, not the typed MA.
        EXPECT_EQ(app::trimnulls(s().zcelltext(2, 15)), "7");
    }
    EXPECT_EQ(app::state().datafiles.macroformulas[50].substr(40, 5), "A+B  ");
}

TEST_F(PopupMacro, GeneratedLinesTakeThePlaceOfTheLine) {
    const std::string before50 = app::state().datafiles.macroformulas[50];
    line(2) = BarlineBuilder(line(2)).fab("T").lab("B").ep("E").req(2).times(3).minus().relcode(4);
    struct Case {
        // The quantity drops its fraction (2.5 gives 2) and a fourth field is ignored. A note
        // holds 23 characters: the formula ending in [31] just fits, while the one ending in [3-0]
        // has 24 and becomes its first 20 plus three dots.
        const char* answer;
        int32_t qty;
        std::string type, note;
        int cursorcol;
    } cases[] = {
        {"22,4,S90+1.33X[23-6]+48D", 22, "2", "S90+1.33X[23-6]+48D", 19},
        {"2.5,4,[10-0]", 2, "", "[10-0]", 21},
        {"3,4,[10-0],more", 3, "", "[10-0]", 21},
        {"3,4,[10-0]+[1-0]+[2-0]+[31]", 3, "", "[10-0]+[1-0]+[2-0]+[31]", 21},
        {"3,4,[10-0]+[1-0]+[2-0]+[3-0]", 3, "", "[10-0]+[1-0]+[2-0]+[...", 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Keeps the lines as they were before the entry, so that load(v) can restore them and each
        // case starts from the same list.
        std::vector<Barline> v(4);
        for (std::size_t i = 1; i <= 3; ++i) v[i] = s().barlist()[i];
        ui.expectinputboxtitled("Pop-Up Macro Formula", c.answer);
        enter(2, "MA");
        ui.verify();
        ASSERT_EQ(s().barlist().size(), 4u);
        const Barline& made = line(2);
        EXPECT_EQ(made.qty, c.qty);
        EXPECT_EQ(app::trimnulls(made.szgr.raw()), "#4");  // as the size column shows a typed size
        EXPECT_EQ(made.typ.text(), c.type);
        EXPECT_EQ(made.comment.text(), c.note);
        EXPECT_EQ(made.fab.text(), "T");
        EXPECT_EQ(made.lab.text(), "B");
        EXPECT_EQ(made.ep.text(), "E");
        EXPECT_EQ(made.req, 2);
        EXPECT_EQ(made.times, 3);
        EXPECT_EQ(made.relcode, 4);
        EXPECT_EQ(made.plusminus.text(), "-");
        EXPECT_EQ(line(3).mark.text(), "403");
        EXPECT_EQ(s().zgrid.activeCol(), c.cursorcol);
        EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 2);
        EXPECT_EQ(app::state().datafiles.macroformulas[50], before50);
        EXPECT_TRUE(ui.sounds().empty());
        load(v);
        s().pendingnewline = 0;
        ui.clearshown();
    }
    // Settings line 189 "N": no note from the formula. An earlier macro
    // with the ID 50 is not run in place of the typed formula.
    auto& macros = app::state().datafiles.macroformulas;
    // Its formula would give 1 foot, or 48, so the tag length of 480 below proves that the typed
    // 10 feet was used.
    macros[7] = app::leftchars("Other" + std::string(40, ' '), 40) + app::leftchars("[1-0]" + std::string(40, ' '), 40) +
                "50";
    // A copy of the whole table, since macros is a reference and would follow any change.
    const auto table = macros;
    app::state().settings.opt189 = false;
    ui.expectinputboxtitled("Pop-Up Macro Formula", "2,4,[10-0]");
    enter(2, "MA");
    ui.verify();
    EXPECT_EQ(line(2).qty, 2);
    EXPECT_EQ(line(2).taglen, 480);
    EXPECT_TRUE(line(2).comment.isblank());
    EXPECT_EQ(macros, table);
}

TEST_F(PopupMacro, NumberFormulaSetsTheQuantity) {
    enter(2, "10+2");
    EXPECT_EQ(line(2).qty, 12);
    enter(3, "3*4/2");
    EXPECT_EQ(line(3).qty, 6);
    // The cell must show the result, not the formula that was typed.
    EXPECT_EQ(app::trimnulls(s().zcelltext(3, 15)), "6");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PopupMacro, CalcOpensTheCalculationsAndKeepsTheQuantity) {
    const std::string menu =
        "Calculations choice.\r\n\r\n\r\n1 = Steel to Concrete area percentage.'\r\n\r\n2 = Exit\r\n\r\n\r\n"
        "Enter your choice 1-2 below\r\n\r\n";
    // 3 is outside the choices 1-2, so the same menu is expected again; 2 then leaves it.
    ui.expectinputbox(menu, "Calculations choice.", "3");
    ui.expectinputbox(menu, "Calculations choice.", "2");
    enter(2, "calc");
    ui.verify();
    EXPECT_EQ(ui.sounds().size(), 1u);
    EXPECT_EQ(line(2).qty, 7);
    EXPECT_EQ(app::trimnulls(s().zcelltext(2, 15)), "7");
}

}  // namespace
