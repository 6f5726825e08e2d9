// The FCON and FPAD prompt lists and the unpacking of footing lines with
// their defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/inputs/footinginputs.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/promptlists.h"
#include "support/apptest.h"

namespace {

using datafiles::Barline;
using functioncodes::fconparametersget;
using functioncodes::fpadparametersget;
using testsupport::AppTest;

// Checks how a footing line's numbered inputs and comment text become parameter values, and what
// the prompt lists of the two footing codes hold. The unpacking tests fill a Barline by hand, call
// the getter and compare fields, so no input grid is involved. Unit and estimating flags live in
// the shared application state and are set before the call that depends on them. The FPAD getter
// also writes its defaults back into the line it is given, so those tests check both the result
// and the line.
struct List {
    int16_t count = 0;
    std::vector<int16_t> types;
    std::vector<std::string> labels;
};

// Starts from an empty list, so whatever comes back was put there by the setup call through its
// three reference arguments.
List promptlist(int16_t zcode) {
    List l;
    functioncodes::zgridfcnsetupprompts(zcode, l.count, l.types, l.labels);
    return l;
}

class FootingInputs : public AppTest {};

TEST_F(FootingInputs, PromptListsArePaddedToTwentyOneCharacters) {
    app::state().core.cadedition = true;
    // One dash, 18 spaces and a colon with a space make 21 characters, the same width as a real
    // caption. Position 75 differs: it has 19 spaces and no dash.
    const std::string placeholder = "-" + std::string(18, ' ') + ": ";
    struct Case {
        int16_t zcode;
        int16_t count;
        int position;
        std::string label;
        int16_t type;
    };
    const Case cases[] = {
        {functioncodes::fcnfcon, 75, 3, "Footing Width      : ", 0},
        {functioncodes::fcnfcon, 75, 2, "Footing ID number  : ", 3},
        {functioncodes::fcnfcon, 75, 47, "D dim 8\"def OVERRID: ", 0},
        {functioncodes::fcnfcon, 75, 49, "1=draw, 2=bars also: ", 1},
        {functioncodes::fcnfcon, 75, 54, "Keywy bars Cont  SZ: ", 2},
        {functioncodes::fcnfcon, 75, 5, placeholder, 0},
        {functioncodes::fcnfcon, 75, 74, placeholder, 0},
        {functioncodes::fcnfcon, 75, 75, std::string(19, ' ') + ": ", 0},
        {functioncodes::fcnfpad, 50, 1, "Name, ex A or F4,0 : ", 3},
        {functioncodes::fcnfpad, 50, 32, "D dim 8\"def OVERRID: ", 0},
        {functioncodes::fcnfpad, 50, 34, "Non-std grade ex 75: ", 3},
        {functioncodes::fcnfpad, 50, 10, "Bot bars       SIZE: ", 2},
        {functioncodes::fcnfpad, 50, 40, placeholder, 0},
    };
    for (const Case& c : cases) {
        const List l = promptlist(c.zcode);
        // A wrong count ends the test here, before the position lookups below rely on the list's
        // length.
        ASSERT_EQ(l.count, c.count);
        // Prompts are numbered from 1, so slot 0 is left out of the width check.
        for (std::size_t i = 1; i < l.labels.size(); ++i) EXPECT_EQ(l.labels[i].size(), 21u) << c.zcode << " " << i;
        EXPECT_EQ(l.labels.at(static_cast<std::size_t>(c.position)), c.label) << c.zcode << " " << c.position;
        EXPECT_EQ(l.types.at(static_cast<std::size_t>(c.position)), c.type) << c.zcode << " " << c.position;
    }
}

// With only inputs 3, 4, 11 and 12 filled, style falls to 3 and the bend type to 2, while dowel
// faces, hook, standee choice and wall length stay 0. The second half adds inputs to the same line
// and watches the style change.
TEST_F(FootingInputs, FconDefaults) {
    Barline bare;
    bare.dfinputs[3] = 48;
    bare.dfinputs[4] = 24;
    bare.dfinputs[11] = 3;
    bare.dfinputs[12] = 5;
    const auto f = fconparametersget(bare);
    EXPECT_EQ(f.style, 3);
    EXPECT_EQ(f.dowelbendtype, 2);
    EXPECT_EQ(f.dowelfaces, 0);
    EXPECT_EQ(f.dowelhooka, 0);
    EXPECT_EQ(f.standeechoice, 0);
    EXPECT_EQ(f.walllength, 0);
    EXPECT_EQ(f.width, 48);
    EXPECT_EQ(f.botsize, 5);

    Barline withslab = bare;
    // Filling inputs 33, 35, 41 and 42 moves the style from 3 to 1 and the standee choice from 0
    // to 1. The wall length is then the 400 of input 33.
    withslab.dfinputs[35] = 10;
    withslab.dfinputs[33] = 400;
    withslab.dfinputs[41] = 4;
    withslab.dfinputs[42] = 48;
    const auto g = fconparametersget(withslab);
    EXPECT_EQ(g.style, 1);
    EXPECT_EQ(g.walllength, 400);
    EXPECT_EQ(g.standeechoice, 1);

    // With input 1 at 2 the style becomes 2 and the wall length is the 300 of input 32, although
    // input 33 still holds 400.
    withslab.dfinputs[1] = 2;
    withslab.dfinputs[32] = 300;
    EXPECT_EQ(fconparametersget(withslab).style, 2);
    EXPECT_EQ(fconparametersget(withslab).walllength, 300);
}

// A bend type of 5, -1 or 0 falls back to 2, while 1, 2 and 8 are kept. A hook length left at 0 is
// filled from the standard length table, and a typed one such as 30 is kept.
TEST_F(FootingInputs, FconDowelBendTypeFacesAndHook) {
    struct Case {
        int32_t bendtype;
        int32_t hooka;
        int32_t wantbend;
        int32_t wanthook;  // -1: the standard hook of the bend type
    };
    const Case cases[] = {{5, 0, 2, -1}, {-1, 0, 2, -1}, {8, 0, 8, -1}, {1, 0, 1, -1}, {0, 0, 2, -1}, {2, 30, 2, 30}};
    for (const Case& c : cases) {
        Barline line;
        line.dfinputs[27] = 5;
        line.dfinputs[28] = 48;
        line.dfinputs[40] = c.bendtype;
        line.dfinputs[29] = c.hooka;
        const auto f = fconparametersget(line);
        EXPECT_EQ(f.dowelbendtype, c.wantbend) << c.bendtype;
        EXPECT_EQ(f.dowelfaces, 1) << c.bendtype;
        // The expected hook is looked up with the bend type after the fallback, not the typed one:
        // typing 5 must give the standard hook of type 2 for bar size 5.
        const int32_t hook =
            c.wanthook < 0 ? bending::standardlength(1, std::to_string(c.wantbend), 5, false) : c.wanthook;
        EXPECT_EQ(f.dowelhooka, hook) << c.bendtype;
    }
    // Without a positive standard length, a hook that was never filled in would also pass the
    // comparison above.
    EXPECT_GT(bending::standardlength(1, "2", 5, false), 0);
    // No spacing: no dowels, nothing filled in.
    Barline nospacing;
    nospacing.dfinputs[27] = 5;
    const auto f = fconparametersget(nospacing);
    EXPECT_EQ(f.dowelfaces, 0);
    EXPECT_EQ(f.dowelhooka, 0);
}

// Keyway values come from the comment text, in fields six characters wide starting at offsets 0,
// 6, 12 and so on up to 42. Text of spaces, of NULs or of no length must read as zero in all eight
// values.
TEST_F(FootingInputs, FconKeywayFields) {
    app::state().core.lengthimperial = true;
    Barline blank;
    blank.commentexpanded = std::string(50, ' ');
    Barline nuls;  // never set: all NULs
    Barline empty;
    empty.commentexpanded = "";
    for (const Barline* line : {&blank, &nuls, &empty}) {
        const auto f = fconparametersget(*line);
        EXPECT_EQ(f.keywaydist + f.keywaydepth + f.keywayqty + f.keywaysize + f.keywaystock + f.keywaylap +
                      f.keywaydowelsize + f.keywaydowelspacing,
                  0);
    }
    struct Case {
        std::string qty;
        int32_t want;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where plain rounding up would
    // give 3 for the first.
    for (const Case& c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"3", 3}}) {
        Barline line;
        std::string note = "1-0   0-6   " + c.qty;
        // Pads the quantity to the end of its field, so the bar size starts at offset 18 whether
        // the quantity has one character or three.
        note.resize(18, ' ');
        note += "5     20-0  2-6   4     1-0";
        line.commentexpanded = note;
        const auto f = fconparametersget(line);
        EXPECT_EQ(f.keywayqty, c.want) << c.qty;
        // Imperial lengths are held in quarter inches: 1-0 is 12 inches, or 48, 0-6 is 24, 20-0 is
        // 960 and 2-6 is 120.
        EXPECT_EQ(f.keywaydist, 48);
        EXPECT_EQ(f.keywaydepth, 24);
        EXPECT_EQ(f.keywaysize, 5);
        EXPECT_EQ(f.keywaystock, 960);
        EXPECT_EQ(f.keywaylap, 120);
        EXPECT_EQ(f.keywaydowelsize, 4);
        EXPECT_EQ(f.keywaydowelspacing, 48);
    }
}

// Clearances left at 0 are filled in when both width and length are given and estimating mode is
// off. Imperial lines get 8 at the top and 12 at sides and bottom, in quarter inches, and the
// others get 50 and 75. In the remaining cases the zeros stay.
TEST_F(FootingInputs, FpadClearanceDefaultsAreWrittenIntoTheLine) {
    struct Case {
        bool imperial;
        bool estimating;
        int32_t width;
        int32_t length;
        int32_t top, sides, bot;
    };
    const Case cases[] = {
        {true, false, 96, 96, 8, 12, 12}, {false, false, 2400, 2400, 50, 75, 75}, {true, true, 96, 96, 0, 0, 0},
        {true, false, 0, 96, 0, 0, 0},    {true, false, 96, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        app::state().core.lengthimperial = c.imperial;
        app::state().core.modeestimating = c.estimating;
        Barline line;
        line.dfinputs[3] = c.width;
        line.dfinputs[4] = c.length;
        const auto f = fpadparametersget(line);
        EXPECT_EQ(f.cleartop, c.top);
        EXPECT_EQ(f.clearsides, c.sides);
        EXPECT_EQ(f.clearbot, c.bot);
        // Inputs 20, 21 and 22 must now hold the same values as the result, because the getter
        // changes the caller's line.
        EXPECT_EQ(line.dfinputs[20], c.top);
        EXPECT_EQ(line.dfinputs[21], c.sides);
        EXPECT_EQ(line.dfinputs[22], c.bot);
        // A second call reads the stored clearance as if it had been typed, and must return it
        // unchanged.
        const auto again = fpadparametersget(line);
        EXPECT_EQ(again.clearsides, c.sides);
    }
    // A typed clearance stays.
    app::state().core.lengthimperial = true;
    // Sets both flags again, so this part does not depend on which case the loop ended with.
    app::state().core.modeestimating = false;
    Barline typed;
    typed.dfinputs[3] = 96;
    typed.dfinputs[4] = 96;
    typed.dfinputs[21] = 16;
    EXPECT_EQ(fpadparametersget(typed).clearsides, 16);
    // Defaults are filled per field: the typed 16 at the sides does not stop the top from getting
    // its 8.
    EXPECT_EQ(typed.dfinputs[20], 8);
}

}  // namespace
