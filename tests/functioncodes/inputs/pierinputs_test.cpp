// The DRPR prompt list, the note field's fixed-column entries as stored by
// the input grid and read back, and the tie code's normal form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/pierinputs.h"
#include "functioncodes/inputs/promptlists.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using functioncodes::Drprparameters;
using functioncodes::drprparametersget;

// Checks the pier prompts by sending typed text through the grid's store function and reading the
// line back with the parameter getter. Setup builds the prompt list for the pier code, and the
// store helper passes its types and labels on with the text. Prompts 51 to 64 end up in fixed
// columns of the line's comment text, while prompts 1 to 48 are read from numbered inputs. The
// round trip therefore needs both sides to agree on columns, widths and units.
class PierInputs : public testsupport::AppTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the edition flag is set before the list is built,
        // because the expected caption at position 49 belongs to the CAD edition.
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        app::state().core.cadedition = true;
        functioncodes::zgridfcnsetupprompts(functioncodes::fcndrpr, count, types, labels);
    }
    void store(Barline& line, int16_t p, const std::string& text) {
        functioncodes::storefcninput(screen, line, functioncodes::fcndrpr, types, labels, p, text);
    }
    // Starts from a fresh parameter object, because the getter fills an existing one and can leave
    // parts of it untouched, as the bar group test shows.
    Drprparameters unpack(const Barline& line) {
        Drprparameters p;
        drprparametersget(line, p);
        return p;
    }

    testsupport::TempRoot root{"C"};
    platform::Form screen{"CADfrmBarlst"};
    int16_t count = 0;
    std::vector<int16_t> types;
    std::vector<std::string> labels;
};

TEST_F(PierInputs, PromptList) {
    ASSERT_EQ(count, 75);
    for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_EQ(labels[i].size(), 21u) << i;
    const std::string placeholder = "-" + std::string(18, ' ') + ": ";
    struct Case {
        int position;
        std::string label;
        int16_t type;
    };
    const Case cases[] = {
        {1, "Drilled Pier Length: ", 0}, {19, "Vert Bar #2 QTY    : ", 1}, {42, "C.B. Bot Hk 90 180 : ", 1},
        {49, "1=draw, 2=bars also: ", 1}, {50, placeholder, 1},           {53, "T: 1-3,3A/B,4,12,99: ", 4},
        {65, "Non-std grade ex 75: ", 3}, {70, placeholder, 0},           {74, "See Manual 6.50+.51: ", 0},
        {75, std::string(19, ' ') + ": ", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labels.at(static_cast<std::size_t>(c.position)), c.label) << c.position;
        EXPECT_EQ(types.at(static_cast<std::size_t>(c.position)), c.type) << c.position;
    }
}

// The letter T may be typed in either case or left out, and a trailing a or b becomes a capital.
// Text that is no known code, such as 5, X or a lone T, reads back as empty.
TEST_F(PierInputs, TieCodes) {
    struct Case {
        const char* typed;
        const char* code;
    };
    const Case cases[] = {{"3a", "T3A"}, {"t12", "T12"}, {"T3", "T3"}, {"1", "T1"}, {"99", "T99"}, {"3b", "T3B"},
                          {"5", ""},     {"X", ""},      {"", ""},     {"T", ""}};
    for (const Case& c : cases) {
        Barline line;
        store(line, 53, c.typed);
        EXPECT_EQ(unpack(line).tiecode, c.code) << c.typed;
    }
}

TEST_F(PierInputs, BarGroupTableAndPlainPrompts) {
    Barline line;
    // Gives prompt p the value 10 * p, so an expected value names its source prompt: 190 can come
    // from prompt 19 and no other.
    for (std::size_t p = 1; p <= 48; ++p) line.dfinputs[p] = static_cast<int32_t>(p * 10);
    Drprparameters p;
    // Row 0 and column 0 lie outside the filled table, which counts from 1. These marks must still
    // be there after the getter has run.
    p.table[0][2] = -7;
    p.table[3][0] = -8;
    drprparametersget(line, p);
    // Prompts 7 to 42 fill 12 rows by 3 columns, column after column, so the prompt is 6 + row +
    // 12 * (column - 1). Row 1, column 2 gives 19, and row 12, column 3 gives 42.
    EXPECT_EQ(p.table[1][2], 190);  // prompt 19
    EXPECT_EQ(p.table[12][3], 420);  // prompt 42
    EXPECT_EQ(p.table[1][1], 70);
    EXPECT_EQ(p.table[functioncodes::piergroupbothookkind][1], 180);
    EXPECT_EQ(p.table[0][2], -7);
    EXPECT_EQ(p.table[3][0], -8);
    EXPECT_EQ(p.capdepth, 60);
    EXPECT_EQ(p.tietop, 430);
    EXPECT_EQ(p.tiebottomdist, 480);
}

TEST_F(PierInputs, NoteFieldEntries) {
    app::state().core.lengthimperial = true;
    Barline blank, nuls, empty;
    blank.commentexpanded = std::string(50, ' ');
    empty.commentexpanded = "";
    // Spaces, NULs and a zero-length text all count as nothing entered: the tie code is empty and
    // the numbers are zero.
    for (const Barline* line : {&blank, &nuls, &empty}) {
        const Drprparameters p = unpack(*line);
        EXPECT_EQ(p.tiecode, "");
        EXPECT_EQ(p.tiecap + p.tiecapqty + p.tiesets + p.tiesize + p.dowelqty + p.dowelsize + p.doweltotallength +
                      p.dowelprojection + p.doweltophooklen + p.doweltophookkind + p.dowelbothooklen +
                      p.dowelbothookkind + p.alignmentqty,
                  0);
    }
    Barline line;
    const std::pair<int16_t, const char*> typed[] = {
        {51, "0-6"}, {52, "12"}, {53, "2"},    {54, "2"},   {55, "4"},   {56, "8"},   {57, "6"},
        {58, "8-0"}, {59, "3-0"}, {60, "1-0"}, {61, "180"}, {62, "0-9"}, {63, "90"}, {64, "3"},
    };
    // All entries go into the same line, so a store that spilled over its columns would spoil a
    // neighbour's value below.
    for (const auto& [p, text] : typed) store(line, p, text);
    const Drprparameters p = unpack(line);
    // Lengths come back in quarter inches: 0-6 is 24, 8-0 is 96 inches or 384, and 0-9 is 36.
    // Quantities, sizes and hook angles come back as typed.
    EXPECT_EQ(p.tiecap, 24);
    EXPECT_EQ(p.tiecapqty, 12);
    EXPECT_EQ(p.tiecode, "T2");
    EXPECT_EQ(p.tiesets, 2);
    EXPECT_EQ(p.tiesize, 4);
    EXPECT_EQ(p.dowelqty, 8);
    EXPECT_EQ(p.dowelsize, 6);
    EXPECT_EQ(p.doweltotallength, 384);
    EXPECT_EQ(p.dowelprojection, 144);
    EXPECT_EQ(p.doweltophooklen, 48);
    EXPECT_EQ(p.doweltophookkind, 180);
    EXPECT_EQ(p.dowelbothooklen, 36);
    EXPECT_EQ(p.dowelbothookkind, 90);
    EXPECT_EQ(p.alignmentqty, 3);
    // A quantity of 2.5 rounds to even.
    store(line, 52, "2.5");
    EXPECT_EQ(unpack(line).tiecapqty, 2);
}

TEST_F(PierInputs, LongEntriesKeepTheirFieldWidthAndUnstoredPromptsChangeNothing) {
    app::state().core.lengthimperial = false;
    Barline line;
    store(line, 58, "1234567");
    // Prompt 58 owns six characters from offset 18, so the seventh digit is dropped and does not
    // run into the next field. With imperial lengths off, the remaining digits read back as the
    // plain number 123456.
    EXPECT_EQ(line.commentexpanded.raw().substr(18, 6), "123456");
    EXPECT_EQ(unpack(line).doweltotallength, 123456);
    const Barline before = line;
    for (int16_t p : {50, 66, 67, 68, 69, 70, 71, 72, 73}) store(line, p, "7");
    // Comparing the whole encoded line catches a change in any encoded field, not just in the
    // comment text.
    EXPECT_EQ(line.encode(), before.encode());

    // Prompts 50 and 65 lie just outside the range 51 to 64 that has columns, so the lookup must
    // leave both outputs at these values.
    int16_t first = 3, width = 4;
    for (int16_t p : {50, 65}) {
        functioncodes::drprpromptpage(p, first, width);
        EXPECT_EQ(first, 3);
        EXPECT_EQ(width, 4);
    }
}

}  // namespace
