// The inputs of a function line as the input grid shows them and as typed
// answers are stored back: lengths, bracketed lengths kept negated, packed
// codes, whole numbers (halves to even, too large ones not shown), BEAM's
// spans packed in pairs (a value a half cannot hold is refused and the
// pair kept), the text pages of the note field, PANL's and DRPR's values
// in dim, and the draw choice of a drawn structure never overwritten.
// Also the cells of the two grid layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/inputs/promptlists.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// Fixture for storing and showing one input. list() has to come first in a test, since shown() and
// store() work with the code number and the prompt types it loads.
class FcnInputs : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        app::state().core.lengthimperial = true;
    }
    // Loads the prompts of one function code and remembers its number. A line of another code
    // needs a new list() call, or its inputs are read by the wrong rules. The argument hides the
    // member of the same name, hence this->.
    void list(int16_t zcode) {
        functioncodes::zgridfcnsetupprompts(zcode, count, types, labels);
        this->zcode = zcode;
    }
    // Drops the flag for a number too large to show; the test of that flag calls fcninputtext
    // directly.
    std::string shown(const Barline& line, int16_t j) {
        bool unshown = false;
        return functioncodes::fcninputtext(screen, line, zcode, types, j, unshown);
    }
    void store(Barline& line, int16_t p, const std::string& text) {
        functioncodes::storefcninput(screen, line, zcode, types, labels, p, text);
    }

    testsupport::TempRoot root{"C"};
    platform::Form screen{"CADfrmBarlst"};
    int16_t zcode = 0;
    int16_t count = 0;
    std::vector<int16_t> types;
    std::vector<std::string> labels;
};

TEST_F(FcnInputs, ValuesShown) {
    list(2);
    const Barline empty = BarlineBuilder().code("LINE");
    for (int16_t j = 1; j < count; ++j) EXPECT_EQ(shown(empty, j), "") << j;
    // A foot is 48 quarter inches, so 960 shows as 20-00 and -48 as -1-00. Input 6 is a whole
    // number and shows its 12 as it is.
    const Barline line = BarlineBuilder().code("LINE").dfinput(1, 960).dfinput(6, 12).dfinput(2, -48);
    EXPECT_EQ(shown(line, 1), "20-00 ");
    EXPECT_EQ(shown(line, 6), "12 ");
    EXPECT_EQ(shown(line, 2), "-1-00 ");

    list(28);
    const Barline rang = BarlineBuilder().code("RANG").dfinput(14, -192).dfinput(11, -192).dfinput(1, 192);
    // Both inputs hold -192, but prompt 14 has a bracketed length and prompt 11 an ordinary one,
    // which shows its minus sign.
    EXPECT_EQ(shown(rang, 14), "[4-00]");
    EXPECT_EQ(app::trimnulls(shown(rang, 11)), "-4-00");
    EXPECT_EQ(app::trimnulls(shown(rang, 1)), "4-00");
    list(5);
    EXPECT_EQ(shown(BarlineBuilder().code("DNUT").dfinput(8, -192), 8), "[4-00]");

    // Packed codes; COLM's tie type 1 or 2 is a tie code.
    list(25);
    EXPECT_EQ(shown(BarlineBuilder().code("MACR").dfinput(4, functioncodes::textcodestonumber("A12")), 4), "A12");
    list(31);
    // Sets the type outright, so that the tie type is read as a packed code.
    types[34] = functioncodes::prompttypecode;
    EXPECT_EQ(shown(BarlineBuilder().code("COLM").dfinput(34, 1), 34), "T1");
    EXPECT_EQ(shown(BarlineBuilder().code("COLM").dfinput(34, 2), 34), "T2");
    EXPECT_EQ(shown(BarlineBuilder().code("COLM").dfinput(34, functioncodes::textcodestonumber("B3")), 34), "B3");
    EXPECT_EQ(shown(BarlineBuilder().code("COLM").dfinput(12, -216), 12), "[4-06]");
}

TEST_F(FcnInputs, WholeNumbersTooLargeToShow) {
    list(2);
    bool unshown = false;
    // 99999 is the largest number shown. One more gives an empty text, the flag and an alert.
    const Barline line = BarlineBuilder().code("LINE").dfinput(6, 100000).dfinput(10, 99999);
    EXPECT_EQ(functioncodes::fcninputtext(screen, line, zcode, types, 6, unshown), "");
    EXPECT_TRUE(unshown);
    EXPECT_EQ(ui.sounds().size(), 1u);
    EXPECT_EQ(functioncodes::fcninputtext(screen, line, zcode, types, 10, unshown), "99999 ");
    // The flag was true from the call before, so this also shows that a good value resets it.
    EXPECT_FALSE(unshown);
    EXPECT_EQ(ui.sounds().size(), 1u);
}

TEST_F(FcnInputs, StructureValuesShown) {
    // Note field pages: COLM's designation, lengths and one letter.
    list(31);
    // The columns are fixed: seven for the designation, six for the first length, one for the
    // letter, then the second length. Small letters are raised when shown.
    Barline colm = BarlineBuilder().code("COLM").commentexpanded("w10x33 4-6   n4-0");
    EXPECT_EQ(shown(colm, 51), "W10X33 ");
    EXPECT_EQ(app::trimnulls(shown(colm, 52)), "4-06");
    EXPECT_EQ(shown(colm, 53), "N");
    EXPECT_EQ(app::trimnulls(shown(colm, 54)), "4-00");
    colm.commentexpanded = "             x";
    // A letter other than N shows as "Y"; a blank one, as tested next, shows as nothing.
    EXPECT_EQ(shown(colm, 53), "Y");
    colm.commentexpanded = "";
    for (int16_t j : {50, 51, 52, 53, 54, 55}) EXPECT_EQ(app::trimnulls(shown(colm, j)), "") << j;

    list(32);
    const Barline fcon = BarlineBuilder().code("FCON").commentexpanded("                                    2X4   ");
    EXPECT_EQ(shown(fcon, 57), "2X4   ");

    // BEAM prompt 51 the low half of dim(1), 52 the high half.
    list(19);
    // One number holds two spans, the high one times 10000 plus the low one: 2400048 is 240 (5-00)
    // and 48 (1-00).
    const Barline beam = BarlineBuilder().code("BEAM").dim(1, 240 * 10000 + 48).dim(12, 96);
    EXPECT_EQ(shown(beam, 51), "1-00");
    EXPECT_EQ(shown(beam, 52), "5-00");
    EXPECT_EQ(shown(beam, 73), "2-00");
    // Prompt 74 would be the high half of dim(12), but the spans end with prompt 73.
    EXPECT_EQ(shown(beam, 74), "");
    EXPECT_EQ(shown(beam, 50), "");

    list(20);
    Barline panl = BarlineBuilder().code("PANL").dim(9, 0).dim(1, 192).dim(12, functioncodes::textcodestonumber("60"))
                       .commentexpanded("ABCDEFGHIJ");
    // A 0 in dim(9) shows as an empty cell, not as "0".
    EXPECT_EQ(shown(panl, 62), "");
    panl.dim[9] = 1;
    EXPECT_EQ(shown(panl, 62), "1");
    EXPECT_EQ(app::trimnulls(shown(panl, 63)), "4-00");
    EXPECT_EQ(shown(panl, 59), "60");
    // The note pages are six characters each, so ten letters split into "ABCDEF" and "GHIJ".
    EXPECT_EQ(shown(panl, 51), "ABCDEF");
    EXPECT_EQ(shown(panl, 52), "GHIJ");

    list(30);
    const Barline drpr = BarlineBuilder().code("DRPR").dim(12, functioncodes::textcodestonumber("75"))
                             .commentexpanded("1-6   12T3A");
    EXPECT_EQ(app::trimnulls(shown(drpr, 51)), "1-06");
    EXPECT_EQ(shown(drpr, 52), "12");
    EXPECT_EQ(shown(drpr, 53), "T3A");
    EXPECT_EQ(shown(drpr, 65), "75");
}

TEST_F(FcnInputs, AnswersStored) {
    list(2);
    Barline line = BarlineBuilder().code("LINE");
    // Halves go to the even number: 2.5 is stored as 2 and 3.5 as 4. Digits before other text
    // still count, and text without any gives 0.
    struct Case {
        int16_t p;
        const char* text;
        int32_t stored;
    } cases[] = {
        {1, "20-0", 960}, {3, "1-0", 48}, {2, "", 0}, {6, "12", 12}, {6, "2.5", 2}, {6, "3.5", 4},
        {6, "12abc", 12}, {6, "abc", 0}, {10, "", 0},
    };
    for (const Case& c : cases) {
        // A value none of the cases expects is put in first, so an expected 0 shows that the
        // answer was really written.
        line.dfinputs[static_cast<std::size_t>(c.p)] = 77;
        store(line, c.p, c.text);
        EXPECT_EQ(line.dfinputs[static_cast<std::size_t>(c.p)], c.stored) << c.text;
    }

    // Brackets keep a length negated only where they are meant.
    list(31);
    Barline colm = BarlineBuilder().code("COLM");
    store(colm, 12, "[4-6]");
    // 4-6 is 54 inches or 216 quarter inches, and the brackets are kept as the minus sign. Typing
    // it again without brackets makes it positive.
    EXPECT_EQ(colm.dfinputs[12], -216);
    store(colm, 12, "4-6");
    EXPECT_EQ(colm.dfinputs[12], 216);
    list(28);
    Barline rang = BarlineBuilder().code("RANG");
    store(rang, 13, "[3-0]");
    EXPECT_EQ(rang.dfinputs[13], -144);
    store(rang, 1, "[3-0]");
    // Input 1 of RANG has no bracketed meaning, so the brackets must not leave a negative length.
    EXPECT_GE(rang.dfinputs[1], 0);

    list(25);
    Barline macr = BarlineBuilder().code("MACR");
    store(macr, 4, "a12");
    EXPECT_EQ(macr.dfinputs[4], functioncodes::textcodestonumber("A12"));
}

TEST_F(FcnInputs, BeamSpansPackedInPairs) {
    list(19);
    // dim(2) is filled as a neighbour that must come through unchanged while the pairs beside it
    // are written.
    Barline beam = BarlineBuilder().code("BEAM").dim(2, 7 * 10000 + 9);
    store(beam, 51, app::lengthtotext(120));
    store(beam, 52, app::lengthtotext(35));
    EXPECT_EQ(beam.dim[1], 350120);
    store(beam, 52, app::lengthtotext(40));
    // Replacing the high half, 35 by 40, keeps the 120 in the low half.
    EXPECT_EQ(beam.dim[1], 400120);
    store(beam, 73, app::lengthtotext(8));
    EXPECT_EQ(beam.dim[12], 8);
    EXPECT_EQ(beam.dim[2], 70009);
    const Barline before = beam;
    for (int16_t p : {50, 74}) store(beam, p, "1-0");
    EXPECT_EQ(beam.dim, before.dim);

    // A value its half cannot hold is refused; the pair stays.
    struct Case {
        int16_t p;
        const char* caption;
        const char* text;
        // The low half has four decimal digits, so 9999 is its limit; 210-0 is 10080. The high
        // half is limited by the 32-bit number: with 120 below it at most 214748 fits, and 5000-0
        // is 240000.
        int32_t most;
    } refused[] = {{51, "Span #2 Rt Supp Wid:", "210-0", 9999},
                   {52, "Span #3  Clear Span:", "5000-0", (2147483647 - 120) / 10000}};
    for (const Case& c : refused) {
        ui.expectmsgbox("BEAM input " + std::to_string(c.p) + " (" + c.caption + "): " + c.text +
                            " cannot be stored.\r\n\r\nA span length here must lie between 0 and " +
                            app::trimnulls(app::lengthtotext(c.most)) + ". The span is left as it was.",
                        "Invalid BEAM span", platform::vbOK);
        const Barline kept = beam;
        store(beam, c.p, c.text);
        EXPECT_EQ(beam.dim, kept.dim) << c.p;
    }
    EXPECT_EQ(ui.sounds().size(), 2u);
    // 4000-0 is 192000, under that limit, and packs to 192000 x 10000 + 120.
    store(beam, 52, "4000-0");
    EXPECT_EQ(beam.dim[1], 1920000120);
}

TEST_F(FcnInputs, NotePagesAndStructureFields) {
    list(31);
    Barline colm = BarlineBuilder().code("COLM").commentexpanded("OLD-TEXT-KEPT-AFTER-THE-PAGES");
    store(colm, 51, "W10X33X");
    store(colm, 53, "N");
    store(colm, 52, "4-6");
    // The answers were stored out of order, yet each landed in its own columns. The length is
    // padded to six characters, and the old text after the letter stays in place.
    EXPECT_EQ(colm.commentexpanded.raw().substr(0, 21), "W10X33X4-6   NAFTER-T");
    store(colm, 55, "x");
    EXPECT_EQ(colm.commentexpanded.raw().substr(0, 21), "W10X33X4-6   NAFTER-T");

    list(30);
    Barline drpr = BarlineBuilder().code("DRPR");
    store(drpr, 64, "123");
    store(drpr, 53, "t3a");
    store(drpr, 65, "75");
    // Prompt 64 has two characters, so "123" is cut to "12". The columns not yet answered are
    // filled with spaces, and "t3a" is kept in small letters as typed.
    EXPECT_EQ(drpr.commentexpanded.raw(), std::string(8, ' ') + "t3a" + std::string(37, ' ') + "12");
    EXPECT_EQ(drpr.dim[12], functioncodes::textcodestonumber("75"));

    list(20);
    // A negative input 47 marks a structure already drawn, so the typed "2" must not replace it.
    Barline panl = BarlineBuilder().code("PANL").dfinput(47, -1);
    store(panl, 47, "2");
    EXPECT_EQ(panl.dfinputs[47], -1);
    store(panl, 58, "1234567");
    // Page 58 begins at (58 - 51) x 6 = 42. The seventh character is dropped instead of running
    // into the next page.
    EXPECT_EQ(panl.commentexpanded.raw().substr(42, 8), "123456  ");
    store(panl, 62, "1");
    EXPECT_EQ(panl.dim[9], 1);
    store(panl, 62, "0");
    EXPECT_EQ(panl.dim[9], 0);
    store(panl, 63, "4-0");
    store(panl, 70, "1-0");
    // Prompts 63 and 70 go to dim(1) and dim(8), so the index is the prompt less 62.
    EXPECT_EQ(panl.dim[1], 192);
    EXPECT_EQ(panl.dim[8], 48);
    store(panl, 59, "60");
    EXPECT_EQ(panl.dim[12], functioncodes::textcodestonumber("60"));

    list(33);
    types[49] = functioncodes::prompttypewhole;
    Barline stif = BarlineBuilder().code("STIF").dfinput(49, -2);
    store(stif, 49, "1");
    EXPECT_EQ(stif.dfinputs[49], -2);
    // With 0 in place of the negative value, the same answer is stored.
    stif.dfinputs[49] = 0;
    store(stif, 49, "1");
    EXPECT_EQ(stif.dfinputs[49], 1);
}

TEST(FcnInputCells, BothLayouts) {
    // In the structure layout the prompts run down pairs of columns, 25 to a pair: prompt 26 is
    // column 4, row 1. The wide form adds the third pair, so prompt 51 has a cell there and none
    // without it.
    struct Case {
        bool structure, wide;
        int16_t prompt;
        bool has;
        int col, row;
    } cases[] = {
        {false, false, 1, true, 1, 1},   {false, false, 13, true, 13, 1}, {true, false, 1, true, 2, 1},
        {true, false, 25, true, 2, 25},  {true, false, 26, true, 4, 1},   {true, false, 50, true, 4, 25},
        {true, false, 51, false, 0, 0},  {true, true, 51, true, 6, 1},    {true, true, 75, true, 6, 25},
        {true, true, 76, false, 0, 0},   {true, true, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        int col = 0, row = 0;
        EXPECT_EQ(functioncodes::fcninputcell(c.structure, c.wide, c.prompt, col, row), c.has) << c.prompt;
        // Where a prompt has no cell there is no position to compare or to turn back into a
        // prompt.
        if (!c.has) continue;
        EXPECT_EQ(col, c.col) << c.prompt;
        EXPECT_EQ(row, c.row) << c.prompt;
        EXPECT_EQ(functioncodes::fcninputprompt(c.structure, col, row), c.prompt) << c.prompt;
    }
    // Columns 1 and 5 are the first columns of their pairs and hold no input, nor does the heading
    // row. All of these give 0, which is no prompt's number.
    EXPECT_EQ(functioncodes::fcninputprompt(true, 1, 3), 0);
    EXPECT_EQ(functioncodes::fcninputprompt(true, 5, 3), 0);
    EXPECT_EQ(functioncodes::fcninputprompt(false, 3, 0), 0);
}

}  // namespace
