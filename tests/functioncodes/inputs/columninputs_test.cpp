// The COLM prompt list and the unpacking of a column line: the plain
// prompts in their order, the note field's fixed-column entries as the
// input grid stores them, and the alignment ties worked out without cranks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/inputs/columninputs.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/promptlists.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using functioncodes::Colmparameters;
using functioncodes::colmparametersget;

// Fixture for the COLM tests. SetUp fills the prompt count, types and labels for COLM, and store()
// needs them to know how a typed answer is kept, so nothing may be stored before SetUp has run.
class ColumnInputs : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        app::state().core.cadedition = true;
        // Imperial lengths are held in quarter inches, so a typed "1-0" is stored as 12 x 4 = 48.
        // The expected numbers in these tests rest on this setting.
        app::state().core.lengthimperial = true;
        functioncodes::zgridfcnsetupprompts(functioncodes::fcncolm, count, types, labels);
    }
    // Stores a typed answer at prompt p the way the grid does, changing the line in place. Tests
    // of the note field go through here rather than writing its columns by hand.
    void store(Barline& line, int16_t p, const std::string& text) {
        functioncodes::storefcninput(screen, line, functioncodes::fcncolm, types, labels, p, text);
    }
    // Unpacks into fresh parameters, so a field the unpacking leaves alone shows its default. A
    // test of values kept from before has to call colmparametersget itself with filled parameters.
    static Colmparameters unpack(const Barline& line) {
        Colmparameters p;
        colmparametersget(line, p);
        return p;
    }

    testsupport::TempRoot root{"C"};
    platform::Form screen{"CADfrmBarlst"};
    int16_t count = 0;
    std::vector<int16_t> types;
    std::vector<std::string> labels;
};

TEST_F(ColumnInputs, PromptList) {
    // Stops the test here if the count is wrong, because the positions looked up below run as far
    // as 75.
    ASSERT_EQ(count, 75);
    // Positions count from 1, so element 0 is passed over. The width is 19 characters of caption
    // followed by ": ", 21 in all.
    for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_EQ(labels[i].size(), 21u) << i;
    const std::string placeholder = "-" + std::string(18, ' ') + ": ";
    struct Case {
        int position;
        std::string label;
        int16_t type;
    };
    // Label and type are checked as a pair at each position, so a prompt moved in one list but not
    // in the other fails. Positions 74 and 75 carry their own text instead of the dash
    // placeholder.
    const Case cases[] = {
        {1, "Col dimension x    : ", 0},  {3, "Tie Clearance" + std::string(6, ' ') + ": ", 0},
        {11, "Vert bar #1 SIZE   : ", 2}, {17, "VB placement N*x,N=: ", 1},
        {32, "V term Bot hk 90,91: ", 1}, {33, "Tie Bar SIZE       : ", 2},
        {34, "Tie Typ/Arrang CODE: ", 3}, {35, "First Tie DIST Bot : ", 0},
        {47, "Alignment Ties QTY : ", 1}, {48, "Non-std grade ex 75: ", 3},
        {49, "1=draw, 2=bars also: ", 1}, {50, placeholder, 0},
        {51, "W-beam Designation : ", 4}, {52, "W-beam VB Clr Dist : ", 0},
        {53, "     Vert Crank Y/N: ", 4}, {54, "Zone Tie Sp Lap NFF: ", 4},
        {60, placeholder, 0},             {74, "See Manual 6.60+.61: ", 0},
        {75, std::string(19, ' ') + ": ", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labels.at(static_cast<std::size_t>(c.position)), c.label) << c.position;
        EXPECT_EQ(types.at(static_cast<std::size_t>(c.position)), c.type) << c.position;
    }
    for (int p : {18, 19, 25, 26, 27, 30, 42, 44}) EXPECT_EQ(types.at(static_cast<std::size_t>(p)), 1) << p;
    for (int p : {16, 20, 24}) EXPECT_EQ(types.at(static_cast<std::size_t>(p)), 2) << p;
}

TEST_F(ColumnInputs, PlainPromptsInTheirOrder) {
    Barline line;
    // Each input holds ten times its prompt number, so a wrong value names the prompt it was taken
    // from: 170 in the place of prompt 16 means prompt 17 was read.
    for (std::size_t p = 1; p <= 49; ++p) line.dfinputs[p] = static_cast<int32_t>(p * 10);
    // Prompt 34 is unpacked as text, so it needs a packed code in place of the 340 the loop put
    // there.
    line.dfinputs[34] = functioncodes::textcodestonumber("T1A");
    const Colmparameters p = unpack(line);
    const int32_t first31[] = {
        p.dimx,         p.dimy,          p.tieclearance,    p.nextdimx,         p.nextdimy,      p.nextoffsetright,
        p.nextoffsetleft, p.nextoffsettop, p.nextoffsetbottom, p.floortofloor,  p.bar1size,      p.bar1start,
        p.bar1laplocation, p.bar1cranktop, p.bar1laplength,  p.nextbar1size,    p.n,             p.m,
        p.bar2qty,      p.bar2size,      p.bar2start,       p.bar2laplocation,  p.bar2laplength, p.nextbar2size,
        p.nextn,        p.nextm,         p.nextbar2qty,     p.dowelembedment,   p.topclearance,  p.tophook,
        p.projection,
    };
    // The index counts from 0 and the prompts from 1: entry 0 is prompt 1 with 10, and entry 30,
    // the projection, is prompt 31 with 310.
    for (std::size_t k = 0; k < std::size(first31); ++k) EXPECT_EQ(first31[k], static_cast<int32_t>((k + 1) * 10)) << k + 1;
    EXPECT_EQ(p.tiesize, 330);
    EXPECT_EQ(p.tiecode, "T1A");
    const int32_t ties[] = {p.firsttiedist,   p.tiespacingbottom,     p.tiebottomdist,     p.tiespacingrest,
                            p.tiespacinglap,  p.tielaplength,         p.tiespacingbelowcrank, p.tiesbelowcrankqty,
                            p.tiespacingcrank, p.tiescrankqty,        p.tiespacingabove,   p.beamdepthabove,
                            p.alignmentties};
    // Here entry 0 is prompt 35 with 350 and entry 12 is prompt 47 with 470. The alignment ties
    // come through as typed although a projection is set, because the line has no zone tie spacing
    // to work them out from.
    for (std::size_t k = 0; k < std::size(ties); ++k) EXPECT_EQ(ties[k], static_cast<int32_t>((k + 35) * 10)) << k + 35;
    EXPECT_EQ(p.bottomhook, 320);
    // Nothing was put in the note field, so its four entries stay at what fresh parameters give.
    EXPECT_EQ(p.wbeam, "");
    EXPECT_FALSE(p.nocrank);
    EXPECT_EQ(p.wbeamclear + p.zonetiespacing, 0);
}

TEST_F(ColumnInputs, EmptyNoteFieldKeepsTheCallersValues) {
    // Four ways for the note field to hold nothing: spaces, the untouched default, an empty
    // string, and a short text of spaces and nulls that ends before the later entries begin.
    Barline blank, nuls, empty, shortnote;
    blank.commentexpanded = std::string(50, ' ');
    empty.commentexpanded = "";
    shortnote.commentexpanded = std::string(5, ' ') + std::string(3, '\0');
    for (const Barline* line : {&blank, &nuls, &empty, &shortnote}) {
        // The parameters are filled beforehand to tell "left alone" from "set to blank". The
        // designation and the crank flag survive, while the two lengths are set to 0.
        Colmparameters p;
        p.wbeam = "KEEP";
        p.nocrank = true;
        p.wbeamclear = 5;
        p.zonetiespacing = 5;
        colmparametersget(*line, p);
        EXPECT_EQ(p.wbeam, "KEEP");
        EXPECT_TRUE(p.nocrank);
        EXPECT_EQ(p.wbeamclear, 0);
        EXPECT_EQ(p.zonetiespacing, 0);
    }
}

TEST_F(ColumnInputs, NoteFieldEntries) {
    // A leading N in either case, as in "No", means no crank. "Y", "X" and an empty entry leave
    // the flag false.
    struct Case {
        const char* designation;
        const char* crank;
        bool nocrank;
    } cases[] = {
        {"w14x120abc", "n", true}, {"W10X33", "No", true}, {"hp12", "Y", false}, {"", "X", false}, {"W8", "", false},
    };
    for (const Case& c : cases) {
        // A new line for each case, so a blank entry is not answered by what the case before it
        // stored.
        Barline line;
        store(line, 51, c.designation);
        store(line, 52, "1-0");
        store(line, 53, c.crank);
        store(line, 54, "0-6");
        const Colmparameters p = unpack(line);
        // The designation has seven columns: "w14x120abc" comes back as "W14X120".
        EXPECT_EQ(p.wbeam, app::uppercase(std::string(c.designation).substr(0, 7))) << c.designation;
        EXPECT_EQ(p.nocrank, c.nocrank) << c.crank;
        EXPECT_EQ(p.wbeamclear, 48);
        EXPECT_EQ(p.zonetiespacing, 24);
    }
}

TEST_F(ColumnInputs, PlaceholdersAreNotStored) {
    Barline line;
    // One real entry goes in first, so the note field has text that a wrongly stored placeholder
    // would disturb. The whole line is then compared, not just that field.
    store(line, 52, "1-0");
    const Barline before = line;
    for (int16_t p : {50, 55, 60, 73}) store(line, p, "1-0");
    EXPECT_EQ(line, before);
}

TEST_F(ColumnInputs, AlignmentTiesFromTheZoneSpacingWithoutCranks) {
    // With no crank and a zone spacing, the ties are Int((length - 1) / spacing) + 1. Taking 1 off
    // keeps an exact multiple from gaining a tie: 144 / 24 is 6 and would otherwise give 7.
    struct Case {
        const char* crank;
        const char* zone;
        int32_t projection;
        int32_t expected;
    } cases[] = {
        {"N", "0-6", 0, 6},    // Int(143 / 24) + 1, over the #1 lap
        {"N", "0-6", 120, 5},  // Int(119 / 24) + 1, over the projection
        {"Y", "0-6", 0, 9},    // cranked: as typed
        {"N", "", 0, 9},       // no zone spacing: as typed
        {"N", "0-6", -48, 6},  // a negative projection: the lap
    };
    for (const Case& c : cases) {
        Barline line;
        // Input 15 is the #1 bar's lap length, 31 the projection and 47 the typed number of
        // alignment ties. The 9 differs from both worked-out results, so it shows when the typed
        // number was used.
        line.dfinputs[15] = 144;
        line.dfinputs[31] = c.projection;
        line.dfinputs[47] = 9;
        store(line, 53, c.crank);
        store(line, 54, c.zone);
        EXPECT_EQ(unpack(line).alignmentties, c.expected) << c.crank << " " << c.zone << " " << c.projection;
        // The worked-out number goes to the parameters alone; the line keeps what was typed.
        EXPECT_EQ(line.dfinputs[47], 9);
    }
}

}  // namespace
