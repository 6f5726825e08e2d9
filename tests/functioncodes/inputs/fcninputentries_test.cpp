// What the function input grid makes of a typed entry: a "Q" bar count in
// a spacing cell becomes the spacing for that many bars; coded cells keep
// to their allowed values (short forms rewritten, others refused with the
// alert and, for four cells, a message); "-" and the other shorthands give
// a cell's usual length from the size it depends on; a key in a MACR
// line's first length shows the macro's note. Every routine leaves the
// grid's current cell where it found it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/lapcodes.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/inputs/fcninputentries.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/engine/macroexpansion.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;
const std::string crlf = "\r\n";

// Spells an expected length in the current unit. With imperial lengths the argument is in quarter
// inches, so text(44) is 11 inches.
std::string text(int32_t length) { return app::trimnulls(app::lengthtotext(length)); }

// Fixture with a real grid on a form. A test first lays the grid out with onerow() or pairs(),
// fills the cells the entry depends on, makes one cell current and then calls the routine, which
// finds its neighbours through the grid.
class FcnInputGrid : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        app::state().core.lengthimperial = true;
        // Size 5 (row 4): 40-0 stock, 2-6 lap; size 6 (row 5): 60-0, 3-0.
        auto& table = app::state().datafiles.stocklaptable;
        // Rows run one below the imperial size; column 1 is the stock length and column 2 the lap,
        // in quarter inches: 40 ft x 48 = 1920 and 2.5 ft x 48 = 120.
        table[4][1] = 1920;
        table[4][2] = 120;
        table[5][1] = 2880;
        table[5][2] = 144;
    }
    // The one-row layout: headings in row 0, values in row 1.
    void onerow(const std::vector<std::string>& headings) {
        grid.setMaxRows(1);
        grid.setMaxCols(static_cast<int>(headings.size()));
        // Grid columns count from 1, so heading c goes to column c + 1. The codes laid out in one
        // row find many of their cells by these headings, which makes the wording part of the
        // test.
        for (std::size_t c = 0; c < headings.size(); ++c) grid.SetText(static_cast<int>(c) + 1, 0, headings[c]);
    }
    // The structure layout: three column pairs of 25 rows.
    void pairs() {
        grid.setMaxRows(25);
        grid.setMaxCols(6);
    }
    // Asks for the structure layout in its wide form, which reaches prompt 75. Prompt 26, for one,
    // lands in column 4, row 1.
    void cellof(int prompt, int& col, int& row) { functioncodes::fcninputcell(true, true, static_cast<int16_t>(prompt), col, row); }
    void setprompt(int prompt, const std::string& t) {
        int col = 0, row = 0;
        cellof(prompt, col, row);
        grid.SetText(col, row, t);
    }
    // Makes (col, row) the current cell.
    void current(int col, int row) {
        // Moves the current cell by its two coordinates. The macro note test uses SetActiveCell
        // instead.
        grid.setCol(col);
        grid.setRow(row);
    }
    void currentprompt(int prompt) {
        int col = 0, row = 0;
        cellof(prompt, col, row);
        current(col, row);
    }
    // Expands an entry typed in the current cell and checks that the cell is still current
    // afterwards. The flags tell which kind of shorthand was typed; with all of them false, the
    // entry is handled as "-". The fixed false before formula is a flag these tests leave off.
    std::string expand(Barline& line, const std::string& typed, bool expression = false, bool lapcode = false,
                       bool formula = false) {
        // Noted before the call, since the routine gets the grid itself and can move its current
        // cell while it reads others.
        const int col = grid.col(), row = grid.row();
        std::string result = functioncodes::expandfcninputentry(line, grid, expression, typed, lapcode, false, formula);
        EXPECT_EQ(grid.col(), col);
        EXPECT_EQ(grid.row(), row);
        return result;
    }

    testsupport::TempRoot root{"C"};
    platform::Form screen{"CADfrmBarlst"};
    platform::Grid grid{screen, "zgridfcn"};
};

// ---------------------------------------------------------------- Q entries

class BarCountSpacing : public FcnInputGrid {
protected:
    // Types a "Q" entry in row 1 of the given column. The column is set first because the routine
    // takes it from the grid, not from an argument.
    std::string typed(Barline& line, int col, const std::string& entry) {
        current(col, 1);
        std::string result = functioncodes::spacingforbarcount(line, grid, entry);
        EXPECT_EQ(grid.col(), col);
        EXPECT_EQ(grid.row(), 1);
        return result;
    }
};

TEST_F(BarCountSpacing, LineSpacingForACount) {
    onerow({"Qty", "Span", "Spacing", "", "", "", "", "", "Clearance"});
    // The span is 480 quarter inches and the clearance 8 at each end, so 480 - 16 = 464 is left to
    // share among the bars.
    grid.SetText(2, 1, "10-0");
    grid.SetText(9, 1, "0-2");
    Barline line = BarlineBuilder().code("LINE").size("5");
    struct Case {
        int col;
        const char* entry;
        std::string expected;
    };
    // A spacing s gives 464 / s rounded up, plus one, bars. For "Q11" 464 / 47 is 9.87, so 10
    // spaces and 11 bars. The least spacing with the right count is carried up to a whole inch if
    // the count holds there.
    const Case cases[] = {
        // 464 over 10 is 46.4: 46 gives 12 bars, 47 gives 11, and the whole inch 48 still 11.
        {3, "Q11", "1-00"},
        // 42 gives 13 bars, 43 gives 12, and 44 (11 inches) still 12.
        {3, "q12", text(44)},
        {3, " Q12 ", text(44)},
        {3, "Q2", "9-08"},  // one bar at each end: the span itself
        {3, "Q1", "Q1"},
        {3, " Q ", "Q"},
        {3, "QX", "QX"},
        {3, "12", "12"},
        {2, "Q5", "Q5"},  // only the spacing column
        {9, "Q5", "Q5"},
    };
    // An entry that is not a usable count comes back as typed, less its outer blanks. "Q1" is
    // among them, since one bar leaves no space to measure.
    for (const Case& c : cases) EXPECT_EQ(typed(line, c.col, c.entry), c.expected) << c.entry << " in " << c.col;

    // Without a span there is nothing to share.
    grid.SetText(2, 1, "");
    EXPECT_EQ(typed(line, 3, "Q11"), "Q11");
}

TEST_F(BarCountSpacing, OnlyASpacingHeadingTakesACount) {
    // The same places as in the LINE test, with another heading over column 3: the heading
    // decides, not the column's position.
    onerow({"Qty", "Span", "Bars", "", "", "", "", "", "Clearance"});
    grid.SetText(2, 1, "10-0");
    Barline line = BarlineBuilder().code("LINE");
    EXPECT_EQ(typed(line, 3, "Q11"), "Q11");
}

TEST_F(BarCountSpacing, GridIsSquareOrUnchanged) {
    onerow({"Length", "Width", "Spacing", "", "", "", "", "", "", "Clearance"});
    Barline line = BarlineBuilder().code("GRID");
    // Two equal sides of 10-0 with 2 inches off each end leave 464 both ways, the same sum as for
    // LINE, so "Q11" gives 1-00 again.
    grid.SetText(1, 1, "10-0");
    grid.SetText(2, 1, "10-0");
    grid.SetText(10, 1, "0-2");
    EXPECT_EQ(typed(line, 3, "Q11"), "1-00");
    // With 12-0 by 10-0 one spacing cannot be worked out for both directions from a single count,
    // and the entry stays.
    grid.SetText(1, 1, "12-0");
    EXPECT_EQ(typed(line, 3, "Q11"), "Q11");
}

TEST_F(BarCountSpacing, RadiSpansTheCircumferenceAtTheBarEnds) {
    onerow({"Radius", "Spacing", "", "", "Inner"});
    Barline line = BarlineBuilder().code("RADI");
    // A closed circle of radius 480 has no ends to take a clearance from. "Q2" leaves one space,
    // so the result is the whole circumference, rounded to the quarter inch.
    grid.SetText(1, 1, "10-0");
    // 2 x 3.14159 x 480 = 3015.9 quarter inches.
    EXPECT_EQ(typed(line, 2, "Q2"), text(3016));
    // The value in column 5 shortens the radius: 480 - 96 = 384. The result, 2413 quarter inches,
    // is 603 1/4 inches, so it is not carried on to a whole inch here.
    grid.SetText(5, 1, "2-0");
    EXPECT_EQ(typed(line, 2, "Q2"), text(2413));  // 2 x 3.14159 x 384 = 2412.7
}

TEST_F(BarCountSpacing, MetricPrefersWholeFivesThatKeepTheCount) {
    // Both flags change together, the imperial one off and the metric one on. Lengths are then in
    // millimetres.
    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    onerow({"Qty", "Span", "Spacing"});
    Barline line = BarlineBuilder().code("LINE");
    // No clearance column is laid out, so the full 4030 is shared: 10 spaces of 403. At 405 it is
    // 9.95, still 10 spaces, and the round five is taken.
    grid.SetText(2, 1, "4030");
    EXPECT_EQ(typed(line, 3, "Q11"), "405");  // 403 and 405 both give 11 bars
    // 403 is the least spacing giving 137 bars; 405 gives 136.
    grid.SetText(2, 1, "54673");
    // 137 bars need 136 spaces. 54673 / 403 is 135.7, rounded up to 136; 54673 / 405 is 134.99,
    // rounded up to 135, one bar short. The count outranks the round number.
    EXPECT_EQ(typed(line, 3, "Q137"), "403");
}

// ---------------------------------------------------------------- cell checks

class CellChecks : public FcnInputGrid {
protected:
    // The text after the check of an entry typed at prompt p (structure
    // codes) or input p (the others).
    std::string checked(const Barline& line, bool structure, int p, const std::string& entry) {
        int col = p, row = 1;
        if (structure) cellof(p, col, row);
        // The check works on the text it is given: it rewrites a short form and empties a refused
        // entry. A copy goes in so that the case's own entry can still be named in a failure.
        std::string t = entry;
        functioncodes::checkfcninputcell(t, line, col, row);
        return t;
    }
};

TEST_F(CellChecks, ShortFormsAndRefusals) {
    struct Case {
        const char* code;
        bool structure;
        int prompt;
        const char* entry;
        const char* expected;
        // alerts counts the sounds played and beeps the plain beeps. They are separate: "T2" in
        // FCON's prompt 16 is accepted as "2" with a beep and no alert.
        int alerts;
        int beeps;
    };
    // Three outcomes occur: kept, rewritten, or emptied with an alert. A "0" standing for nothing
    // is emptied silently, as in DRPR 16, while an empty BEAM 48 does sound the alert. FPAD 1 is
    // the odd one: a text that is too long is cut to four characters with an alert, not emptied.
    const Case cases[] = {
        {"BEAM", true, 48, "S7", "7", 0, 0},
        {"BEAM", true, 48, "3", "3", 0, 0},
        {"BEAM", true, 48, "10", "", 1, 0},
        {"BEAM", true, 48, "", "", 1, 0},  // the one cell that may not stay empty
        {"BEAM", true, 47, "T4", "4", 0, 0},
        {"BEAM", true, 47, "5", "", 1, 0},
        {"BEAM", true, 46, "5", "5", 0, 0},
        {"BEAM", true, 46, "6", "", 1, 0},
        {"BEAM", true, 30, "AB CD", "AB CD", 0, 0},
        {"BEAM", true, 30, "ABCDE", "", 1, 0},
        {"COLM", true, 30, "91", "91", 0, 0},
        {"COLM", true, 30, "180", "", 1, 0},
        {"DRPR", true, 53, "3b", "3b", 0, 0},
        {"DRPR", true, 53, "5", "", 1, 0},
        {"DRPR", true, 16, "0", "", 0, 0},
        {"DRPR", true, 16, "181", "181", 0, 0},
        {"DRPR", true, 42, "45", "", 1, 0},
        {"DRPR", true, 61, "91", "", 1, 0},
        {"DRPR", true, 36, "1", "1", 0, 0},
        {"DRPR", true, 54, "3", "", 1, 0},
        {"CMUV", false, 17, "0", "", 0, 0},
        {"OCTA", false, 12, "14", "1", 0, 0},
        {"OCTA", false, 12, "2", "", 1, 0},
        {"MLEN", false, 12, "2", "2", 0, 0},
        {"MLEN", false, 12, "1", "", 1, 0},
        {"PANL", true, 25, "3", "3", 0, 0},
        {"PANL", true, 25, "4", "", 1, 0},
        {"CIRC", false, 8, "1", "", 1, 0},
        {"CIRC", false, 10, "0", "", 0, 0},
        {"LINE", false, 10, "2", "2", 0, 0},
        {"LINE", false, 10, "3", "", 1, 0},
        {"RANG", true, 22, "0", "", 0, 0},
        {"GRID", false, 11, "7", "", 1, 0},
        {"FCON", true, 16, "T2", "2", 0, 1},
        {"FCON", true, 16, "3", "", 1, 0},
        {"FPAD", true, 28, "26A", "3", 0, 0},
        {"FPAD", true, 28, "26", "2", 0, 0},
        {"FCON", true, 43, "25", "1", 0, 0},
        {"FCON", true, 43, "27", "", 1, 0},
        {"FPAD", true, 1, "ABCDEF", "ABCD", 1, 0},
        {"FPAD", true, 1, "ABCD", "ABCD", 0, 0},
        {"LINE", false, 3, "xyz", "xyz", 0, 0},  // no rule: as typed
    };
    for (const Case& c : cases) {
        // The sounds and beeps are counted for one case at a time, so those of the case before are
        // cleared first.
        ui.clearshown();
        const Barline line = BarlineBuilder().code(c.code);
        EXPECT_EQ(checked(line, c.structure, c.prompt, c.entry), c.expected) << c.code << " " << c.prompt << " " << c.entry;
        EXPECT_EQ(static_cast<int>(ui.sounds().size()), c.alerts) << c.code << " " << c.prompt << " " << c.entry;
        EXPECT_EQ(ui.beeps(), c.beeps) << c.code << " " << c.prompt << " " << c.entry;
    }
}

TEST_F(CellChecks, ExtraTurnsOfASpiral) {
    const Barline sprl = BarlineBuilder().code("SPRL");
    // The function adds 3 turns itself, so -3 to 3 stands for 0 to 6 extra turns in total. Both
    // ends of the range are tried, and an empty cell counts as no adjustment.
    for (const char* fine : {"-3", "3", "0", ""}) EXPECT_EQ(checked(sprl, false, 7, fine), fine);
    const std::string message =
        "4 is an Invalid Additional Extra Turns Adjustment value!" + crlf + crlf +
        "Please note that the SPRL function has already added 3 extra turns automatically." + crlf + crlf +
        "Allowable SPRL Additional Extra Turns Adjustment values you can enter are:" + crlf +
        "-3 or -2 or -1 or Empty (zero) or 1 or 2 or 3" + crlf + crlf +
        "Entering the above adjustment values will result in these respective total extra turns: 0 1 2 3 4 5 6" +
        crlf + crlf + crlf + "Please backspace and re-enter the Additional Extra Turns Adjustment value";
    // The expected message is announced before the call that shows it. Its text is compared whole,
    // line breaks included, as is the refused value quoted in it.
    ui.expectmsgbox(message, "Invalid Additional Extra Turns Adjustment value!", platform::vbOK);
    EXPECT_EQ(checked(sprl, false, 7, "4"), "");
    // For the lower side the title is enough, as the wording was compared above.
    ui.expectmsgboxtitled("Invalid Additional Extra Turns Adjustment value!");
    EXPECT_EQ(checked(sprl, false, 7, "-4"), "");
    // The limit belongs to input 7; the same "4" passes in the input before it.
    EXPECT_EQ(checked(sprl, false, 6, "4"), "4");
}

TEST_F(CellChecks, SectorDegrees) {
    const Barline radi = BarlineBuilder().code("RADI");
    // 5 and 359 are the two ends of the allowed range. The refusals below take 360, just past the
    // upper end, and 4, just under the lower one.
    for (const char* fine : {"5", "359", ""}) EXPECT_EQ(checked(radi, false, 9, fine), fine);
    ui.expectmsgbox("360 is an Invalid Circular Sector Degree value!" + crlf + "Please backspace and re-enter this value" +
                        crlf + crlf + "Allowable RADI circular sector degree values are:" + crlf +
                        "Empty (zero) --OR-- 5 thru 359",
                    "Invalid Circular Sector Degree value.", platform::vbOK);
    EXPECT_EQ(checked(radi, false, 9, "360"), "");
    // The message speaks of zero, but only an empty cell passes.
    ui.expectmsgboxtitled("Invalid Circular Sector Degree value.");
    EXPECT_EQ(checked(radi, false, 9, "0"), "");
    ui.expectmsgboxtitled("Invalid Circular Sector Degree value.");
    // DNUT keeps the same range as RADI, but in input 7 instead of 9.
    EXPECT_EQ(checked(BarlineBuilder().code("DNUT"), false, 7, "4"), "");
    ui.verify();
    // Just the title was announced for this message, so the text is searched to see that it names
    // DNUT and not RADI.
    EXPECT_NE(ui.messages().back().find("Allowable DNUT circular sector"), std::string::npos);
    // One alert for each of the three refusals: 360, 0 and 4. The accepted values made no sound.
    EXPECT_EQ(ui.sounds().size(), 3u);
}

TEST_F(CellChecks, ColumnTieTypes) {
    const Barline colm = BarlineBuilder().code("COLM");
    // Outer blanks are dropped and letters raised before the type is looked up, and the cell gets
    // that tidied form.
    EXPECT_EQ(checked(colm, true, 34, " t20 "), "T20");
    EXPECT_EQ(checked(colm, true, 34, "b5"), "B5");
    // The message quotes the tidied "T3", although "t3" was typed.
    ui.expectmsgbox("T3 is an Invalid Column tie type." + crlf + crlf + "Allowable COLM tie types are:" + crlf + crlf +
                        "T1    T2    T20    T21    B1    B2    B3   B4   B5   T1A   T28",
                    "Invalid Column Tie Bend Type", platform::vbOK);
    EXPECT_EQ(checked(colm, true, 34, "t3"), "");
    EXPECT_EQ(ui.sounds().size(), 1u);
    // The type the line holds is not tested again.
    const Barline stored = BarlineBuilder().code("COLM").dfinput(34, functioncodes::textcodestonumber("T3"));
    EXPECT_EQ(checked(stored, true, 34, "T3"), "T3");
}

TEST_F(CellChecks, MacroNoteFromTheFirstLengthOnly) {
    onerow({"Span", "Spacing", "Qty", "Macro ID", "L1 or ?", "L2"});
    // The blanks around the ID are there on purpose: the message title must name plain A12.
    grid.SetText(4, 1, " A12 ");
    const Barline macr = BarlineBuilder().code("MACR");

    grid.SetActiveCell(5, 1);
    int key = '?';
    ui.expectmsgboxtitled("Formula and Usage Note for Macro ID = A12");
    functioncodes::macronote(grid, macr, key);
    // A key set to 0 is used up, so the "?" does not also land in the length cell. In the calls
    // below it keeps its value.
    EXPECT_EQ(key, 0);
    // After the note the current cell is column 4, where the macro ID stands, not the length cell
    // the key was pressed in. Whoever calls this has to set the cell again if it matters.
    EXPECT_EQ(grid.col(), 4);
    ui.verify();
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back(), functioncodes::macrousagenote(macr, "A12"));

    // Another cell, or another code: the key goes through and nothing shows.
    grid.SetActiveCell(6, 1);
    key = '?';
    functioncodes::macronote(grid, macr, key);
    EXPECT_EQ(key, '?');
    // Back on the first length, so that the line's code is the one thing left to keep the note
    // from showing.
    grid.SetActiveCell(5, 1);
    functioncodes::macronote(grid, BarlineBuilder().code("LINE"), key);
    EXPECT_EQ(key, '?');
}

// ---------------------------------------------------------------- shorthands

class Shorthands : public FcnInputGrid {};

TEST_F(Shorthands, DashGivesTheUsualValueOfAStructureCell) {
    pairs();
    Barline fcon = BarlineBuilder().code("FCON");
    // Prompt 12 holds the size that prompts 13 and 14 depend on: size 5 gives the 40-0 stock
    // length in one and the 2-6 lap in the other.
    setprompt(12, "5");
    currentprompt(13);
    EXPECT_EQ(expand(fcon, "-"), "40-00");
    currentprompt(14);
    EXPECT_EQ(expand(fcon, "-"), "2-06");
    currentprompt(8);  // prompt 7 holds no size
    EXPECT_EQ(expand(fcon, "-"), "");

    Barline fpad = BarlineBuilder().code("FPAD");
    // In FPAD the same position holds a length, and "-" in prompt 13 repeats it without its
    // blanks. What a cell depends on goes by the code, not by its place alone.
    setprompt(12, " 1-06 ");
    currentprompt(13);
    EXPECT_EQ(expand(fpad, "-"), "1-06");
    currentprompt(5);
    // In the structure layout a "-" with no usual value to give empties the cell. The one-row
    // codes hand the "-" back instead.
    EXPECT_EQ(expand(fpad, "-"), "");
    currentprompt(17);  // a hook length whose size cell (prompt 8) is empty
    EXPECT_EQ(expand(fpad, "-"), "");

    // The clearances of RANG: 2 inches.
    Barline rang = BarlineBuilder().code("RANG").size("5");
    for (int p = 12; p <= 16; ++p) {
        currentprompt(p);
        EXPECT_EQ(expand(rang, "-"), "-02") << p;
    }
    // Its vertical bars take prompt 8's size, or the line's own.
    currentprompt(10);
    // Prompt 8 is still empty, so the size 5 of the line itself is used. Once prompt 8 holds 6,
    // that size wins and gives 60-0.
    EXPECT_EQ(expand(rang, "-"), "40-00");
    setprompt(8, "6");
    EXPECT_EQ(expand(rang, "-"), "60-00");
    currentprompt(11);
    EXPECT_EQ(expand(rang, "-"), "3-00");
    currentprompt(2);
    // Prompt 2 goes by the line's own size: 40-0 for size 5, although prompt 8 now holds 6.
    EXPECT_EQ(expand(rang, "-"), "40-00");
}

TEST_F(Shorthands, StockLengthsConvertBetweenUnits) {
    pairs();
    Barline fcon = BarlineBuilder().code("FCON");
    auto& core = app::state().core;
    auto& table = app::state().datafiles.stocklaptable;

    // Hard-metric sizes keep the table in millimetres.
    core.sizehardmetric = true;
    // The hard-metric size 15 is looked up in row 15 itself, whereas the imperial size 5 is in row
    // 4.
    table[15][1] = 12000;
    setprompt(12, "15");
    currentprompt(13);
    EXPECT_EQ(expand(fcon, "-"), text(1890));  // 12000 x 4 x 0.03937 = 1889.8

    // Imperial sizes with metric lengths: quarter inches to millimetres.
    core.sizehardmetric = false;
    core.lengthimperial = false;
    core.lengthmetric = true;
    setprompt(12, "5");
    // The current cell is still prompt 13. The 1920 quarter inches of size 5 are 480 inches, and
    // 480 x 25.4 = 12192.
    EXPECT_EQ(expand(fcon, "-"), "12192");
    Barline rang = BarlineBuilder().code("RANG");
    for (int p = 12; p <= 16; ++p) {
        currentprompt(p);
        // The metric clearance is a round 50, not 2 inches converted, which would be 50.8.
        EXPECT_EQ(expand(rang, "-"), "50");
    }
}

TEST_F(Shorthands, HookLengthsFollowTheHookAngle) {
    pairs();
    Barline drpr = BarlineBuilder().code("DRPR");
    setprompt(8, "6");
    currentprompt(15);
    // Standard bend "1" is the 180 degree hook and "2" the 90 degree one. The expected lengths
    // come from the same catalogue, so the test is about which hook is chosen, not about the
    // table's figures.
    const std::string hook180 = text(bending::standardlength(1, "1", 6, false));
    const std::string hook90 = text(bending::standardlength(1, "2", 6, false));
    // If the two lengths were equal, the checks below could not tell which angle had been read.
    ASSERT_NE(hook180, hook90);
    setprompt(16, "180");
    EXPECT_EQ(expand(drpr, "-"), hook180);
    setprompt(16, "90");
    EXPECT_EQ(expand(drpr, "-"), hook90);
}

TEST_F(Shorthands, HookKindOfAHookLengthCell) {
    struct Case {
        const char* code;
        int hookprompt;  // the hook-length cell
        int kindprompt;  // the cell telling its kind
        const char* kind;
        int32_t expected;
    };
    // The result is 0, 1 or 2, and the same digit can mean different kinds in different codes: "2"
    // gives 2 in FPAD and RANG but 0 in FCON. The cell telling the kind need not be the next one
    // either: FCON's prompts 29 and 39 share prompt 40.
    const Case cases[] = {
        {"DRPR", 15, 16, "181", 1}, {"DRPR", 27, 28, "91", 0},  {"DRPR", 60, 61, "2", 2},
        {"DRPR", 60, 61, "", 0},    {"FPAD", 17, 15, "2", 2},   {"FPAD", 18, 16, "3", 0},
        {"FCON", 29, 40, "1", 1},   {"FCON", 39, 40, "2", 0},   {"RANG", 5, 20, "2", 2},
        {"RANG", 21, 22, "1", 1},   {"RANG", 23, 24, "2", 2},   {"BEAM", 11, 12, "1", 0},
        {"DRPR", 16, 17, "180", 0},  // not a hook-length cell
    };
    for (const Case& c : cases) {
        pairs();
        setprompt(c.kindprompt, c.kind);
        int col = 0, row = 0;
        cellof(c.hookprompt, col, row);
        // The row is passed before the column here, the reverse of the order in the grid's own
        // calls.
        EXPECT_EQ(functioncodes::functionhooks(BarlineBuilder().code(c.code), grid, row, col), c.expected)
            << c.code << " " << c.hookprompt << " " << c.kind;
        // Emptied again so the next case, which may look at the same cell, does not find this
        // kind.
        setprompt(c.kindprompt, "");
    }
    // In the one-row layout the kind stands under the "Hk=" heading, here column 3, for the hook
    // in column 2.
    onerow({"Span", "Hook", "Hk=0to2"});
    grid.SetText(3, 1, "2");
    EXPECT_EQ(functioncodes::functionhooks(BarlineBuilder().code("LINE"), grid, 1, 2), 2);
}

TEST_F(Shorthands, OtherCodesGoByTheHeading) {
    onerow({"Stock", "Lap", "Hook", "Hk=0to2", "Clr", "Span"});
    // The "#" before the size does not matter: the lengths below are those of size 5.
    Barline line = BarlineBuilder().code("LINE").size("#5");
    // Columns 4 and 6 have headings with no usual length, so the "-" comes back unchanged.
    const std::pair<int, const char*> cases[] = {{1, "40-00"}, {2, "2-06"}, {4, "-"}, {5, "-02"}, {6, "-"}};
    for (const auto& [col, expected] : cases) {
        current(col, 1);
        EXPECT_EQ(expand(line, "-"), expected) << col;
    }
    // The hook column reads its kind from the Hk= column.
    current(3, 1);
    // An empty kind counts as 0, the 90 degree hook of bend "2". Kind 1 takes bend "1" and kind 2
    // takes bend "T17".
    EXPECT_EQ(expand(line, "-"), text(bending::standardlength(1, "2", 5, false)));
    grid.SetText(4, 1, "1");
    EXPECT_EQ(expand(line, "-"), text(bending::standardlength(1, "1", 5, false)));
    grid.SetText(4, 1, "2");
    EXPECT_EQ(expand(line, "-"), text(bending::standardlength(1, "T17", 5, false)));

    // A line without a size has no stock, lap or hook length.
    Barline nosize = BarlineBuilder().code("LINE");
    for (int col : {1, 2, 3}) {
        current(col, 1);
        EXPECT_EQ(expand(nosize, "-"), "-") << col;
    }
}

TEST_F(Shorthands, MacroLapInput) {
    onerow({"Span", "Spacing", "Qty", "Macro ID", "L1 or ?", "L2"});
    Barline macr = BarlineBuilder().code("MACR").size("5");
    current(6, 1);
    EXPECT_EQ(expand(macr, "-"), "-");
    // "-" gives a lap in the second length of a macro once this option is 2; before that the same
    // cell returned it unchanged. The first length, in column 5, is left alone either way.
    app::state().settings.opt567 = 2;
    EXPECT_EQ(expand(macr, "-"), "2-06");
    current(5, 1);
    EXPECT_EQ(expand(macr, "-"), "-");
}

TEST_F(Shorthands, LapCodesAndDiameters) {
    pairs();
    Barline fcon = BarlineBuilder().code("FCON");
    setprompt(12, "5");
    currentprompt(13);
    const std::string lap = text(bending::laplength("BT13", 5, false));
    // An empty expected text would match an empty result and prove nothing, so the test stops here
    // if the lap code gives no length.
    ASSERT_FALSE(lap.empty());
    EXPECT_EQ(expand(fcon, "BT13", false, true), lap);  // the lap code's length, not the stock
    EXPECT_EQ(expand(fcon, "12D", true), "-08");  // 12 bar diameters of 5/8 inch, up to the inch
    currentprompt(5);
    // Without a size there is no bar diameter to multiply, and the structure cell is emptied.
    EXPECT_EQ(expand(fcon, "12D", true), "");  // no size rule for the cell

    onerow({"Qty", "Span"});
    Barline line = BarlineBuilder().code("LINE").size("5");
    current(2, 1);
    // The one-row code takes the size from the line: 12 x 5/8 is 7.5 inches, raised to 8.
    EXPECT_EQ(expand(line, "12D", true), "-08");
}

TEST_F(Shorthands, FormulaAlwaysEndsInTheFormulaEntry) {
    pairs();
    Barline fcon = BarlineBuilder().code("FCON");
    setprompt(12, "5");
    currentprompt(13);
    // The reply is given as a user might type it, and the result is the tidied form: "2-6" becomes
    // "2-06". An empty reply stands for a cancelled box.
    ui.expectinputboxtitled("Length Formula Entry", "2-6");
    EXPECT_EQ(expand(fcon, "L", false, false, true), "2-06");
    ui.expectinputboxtitled("Length Formula Entry", "");
    EXPECT_EQ(expand(fcon, "L", false, false, true), "L");  // cancelled: as typed

    onerow({"Qty", "Stock"});
    Barline line = BarlineBuilder().code("LINE").size("5");
    // The cell is under a "Stock" heading, where "-" would give 40-0 for size 5. The formula flag
    // goes to the entry box all the same, and its 3-0 is used.
    current(2, 1);
    ui.expectinputboxtitled("Length Formula Entry", "3-0");
    EXPECT_EQ(expand(line, "L", false, false, true), "3-00");
}

}  // namespace
