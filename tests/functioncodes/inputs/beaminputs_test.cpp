// The BEAM and STIF prompt lists, the span table as the input grid stores
// it, the span count and the values of one span.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "functioncodes/inputs/beaminputs.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/promptlists.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using functioncodes::beamspancount;
using functioncodes::beamspanparametersget;

// Holds the BEAM prompt list and stores texts through the same function for each prompt, so the
// tests see how typed values land in the line.
class BeamInputs : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        app::state().core.cadedition = true;
        app::state().core.lengthimperial = true;
        // Must run before store is used, which passes on the types and labels filled in here.
        functioncodes::zgridfcnsetupprompts(functioncodes::fcnbeam, count, types, labels);
    }
    // Stores one text as the answer to prompt p; p counts from 1 and is also the index into types
    // and labels.
    void store(Barline& line, int16_t p, const std::string& text) {
        functioncodes::storefcninput(screen, line, functioncodes::fcnbeam, types, labels, p, text);
    }

    testsupport::TempRoot root{"C"};
    platform::Form screen{"CADfrmBarlst"};
    int16_t count = 0;
    std::vector<int16_t> types;
    std::vector<std::string> labels;
};

// Positions are prompt numbers, used as direct indexes into the lists. Reading with at makes a
// list that is too short fail with an exception instead of reading past its end.
TEST_F(BeamInputs, PromptListsKeepTheirLabelsAsWritten) {
    struct Case {
        int16_t zcode;
        int position;
        const char* label;
        int16_t type;
    };
    const Case cases[] = {
        {functioncodes::fcnbeam, 1, "GB#Style# (Ex. 52) : ", 1}, {functioncodes::fcnbeam, 30, "     Beam ID number: ", 3},
        {functioncodes::fcnbeam, 49, "1=draw, 2=bars also: ", 1}, {functioncodes::fcnbeam, 50, "-", 0},
        {functioncodes::fcnbeam, 73, "Span#13 Rt Supp Wid: ", 0}, {functioncodes::fcnbeam, 75, "", 0},
        {functioncodes::fcnstif, 26, "Verticals Bar SIZE : ", 2}, {functioncodes::fcnstif, 48, "See Manl. 6.75", 0},
        {functioncodes::fcnstif, 6, "-", 0},                      {functioncodes::fcnstif, 30, "Non-std grade ex 75: ", 3},
        {functioncodes::fcnstif, 50, "", 0},
    };
    for (const Case& c : cases) {
        int16_t n = 0;
        std::vector<int16_t> t;
        std::vector<std::string> l;
        functioncodes::zgridfcnsetupprompts(c.zcode, n, t, l);
        EXPECT_EQ(l.at(static_cast<std::size_t>(c.position)), c.label) << c.zcode << " " << c.position;
        EXPECT_EQ(t.at(static_cast<std::size_t>(c.position)), c.type) << c.zcode << " " << c.position;
        for (std::size_t i = 1; i < l.size(); ++i) {
            // Separators, unused positions and the manual reference take no answer. The remaining
            // labels must all be 21 characters wide, trailing blank included.
            if (l[i] == "-" || l[i].empty() || l[i] == "See Manl. 6.75") continue;
            EXPECT_EQ(l[i].size(), 21u) << c.zcode << " " << i << " " << l[i];
        }
    }
}

// From prompt 51 on, two answers share one dimension: the even prompt times 10000 plus the odd
// prompt before it. Lengths are in quarter inches, so 2-6 is 120 and 20-0 is 960.
TEST_F(BeamInputs, SpanTableAsStored) {
    Barline line;
    line.code = "BEAM";
    for (int16_t p = 1; p <= 49; ++p) store(line, p, p == 30 || p == 35 ? "A" : "3");
    // Prompts 1 to 49 must leave the packed table alone.
    for (std::size_t k = 1; k <= 12; ++k) EXPECT_EQ(line.dim[k], 0) << k;
    store(line, 51, "2-6");
    store(line, 52, "20-0");
    EXPECT_EQ(line.dim[1], 960 * 10000 + 120);
    // Changing one half must keep the other: 960 stays while 120 becomes 144.
    store(line, 51, "3-0");
    EXPECT_EQ(line.dim[1], 960 * 10000 + 144);
    // Prompt 73 is the low half of the last dimension, (73 - 49) / 2 = 12, and has no partner.
    store(line, 73, "1-0");
    EXPECT_EQ(line.dim[12], 48);
    EXPECT_EQ(functioncodes::packedhigh(line.dim[1]), 960);
    EXPECT_EQ(functioncodes::packedlow(line.dim[1]), 144);
    // For a negative value the high half rounds down to -1 while the low half keeps the sign of
    // the remainder, so the two do not add back up to -5.
    EXPECT_EQ(functioncodes::packedhigh(-5), -1);
    EXPECT_EQ(functioncodes::packedlow(-5), -5);

    struct Case {
        int32_t prompt1;
        int32_t beam;
        int32_t style;
    };
    // The first prompt holds both numbers: the last digit is the style and the digits before it
    // the beam number, so 131 is beam 13, style 1, and 7 alone is beam 0.
    for (const Case& c : {Case{52, 5, 2}, Case{7, 0, 7}, Case{131, 13, 1}}) {
        Barline b;
        b.dfinputs[1] = c.prompt1;
        const auto s = beamspanparametersget(1, 1, b);
        EXPECT_EQ(s.beamnumber, c.beam) << c.prompt1;
        EXPECT_EQ(s.style, c.style) << c.prompt1;
    }
}

// A span counts only if both its clear span and its right support are given, and counting stops at
// the first gap. In dim[k] the high half is the clear span of span k + 2 and the low half the
// right support of span k + 1.
TEST_F(BeamInputs, SpanCount) {
    auto beam = [](int32_t style) {
        Barline b;
        b.dfinputs[1] = 10 + style;
        b.dfinputs[12] = 480;
        return b;
    };
    // Span 2 has its clear span of 480 from input 12 but no right support, so only span 1 counts.
    Barline nothing = beam(2);
    EXPECT_EQ(beamspancount(nothing), 1);
    Barline two = beam(2);
    two.dim[1] = 48;  // span 2's right support only
    EXPECT_EQ(beamspancount(two), 2);
    Barline gap = beam(2);
    gap.dim[1] = 480 * 10000 + 48;  // span 3
    gap.dim[2] = 480 * 10000 + 48;  // span 4
    gap.dim[3] = 48;                // no span 5
    gap.dim[4] = 480 * 10000 + 48;  // span 6
    // Spans 3 and 4 are complete, span 5 has no clear span, and span 6 beyond the gap is ignored.
    EXPECT_EQ(beamspancount(gap), 4);
    Barline all = beam(1);
    for (std::size_t k = 1; k <= 11; ++k) all.dim[k] = 480 * 10000 + 48;
    all.dim[12] = 48;
    EXPECT_EQ(beamspancount(all), 13);
    // Style 3 is always one span, even with the whole table filled in.
    all.dfinputs[1] = 13;
    EXPECT_EQ(beamspancount(all), 1);
}

// The result is seen from the beam's end. For the last span outer is the right support, central
// the left one and next the span before it, so 3 of 3 gives 56, 52 and 500. A middle span reads
// left to right and has no end clearance or hook.
TEST_F(BeamInputs, SpanValues) {
    Barline b;
    b.dfinputs[1] = 12;
    b.dfinputs[2] = 3;     // end clearance
    b.dfinputs[3] = 40;    // outer support
    b.dfinputs[4] = 400;   // span 1
    b.dfinputs[5] = 44;    // support between 1 and 2
    b.dfinputs[11] = 30;   // hook
    b.dfinputs[12] = 500;  // span 2
    b.dfinputs[27] = 700;  // before span 1
    b.dim[1] = 600 * 10000 + 52;  // span 3's clear span, span 2's right support
    b.dim[2] = 56;                // span 3's right support: the beam's end
    ASSERT_EQ(beamspancount(b), 3);
    struct Case {
        int32_t p, n;
        int32_t outer, clear, central, next, prior, endclear, hook;
    };
    const Case cases[] = {
        {1, 3, 40, 400, 44, 500, 700, 3, 30}, {2, 3, 44, 500, 52, 600, 400, 0, 0}, {3, 3, 56, 600, 52, 500, 0, 3, 30},
        {1, 1, 40, 400, 44, 500, 700, 3, 30}, {2, 2, 52, 500, 44, 400, 0, 3, 30},
    };
    for (const Case& c : cases) {
        const auto s = beamspanparametersget(c.p, c.n, b);
        const std::string at = std::to_string(c.p) + " of " + std::to_string(c.n);
        EXPECT_EQ(s.outersupport, c.outer) << at;
        EXPECT_EQ(s.clearspan, c.clear) << at;
        EXPECT_EQ(s.centralsupport, c.central) << at;
        EXPECT_EQ(s.nextclearspan, c.next) << at;
        EXPECT_EQ(s.priorclearspan, c.prior) << at;
        EXPECT_EQ(s.endclearance, c.endclear) << at;
        EXPECT_EQ(s.hooklength, c.hook) << at;
        EXPECT_EQ(s.hasendclearance, c.endclear > 0) << at;
    }
    // A middle span of a longer run reads its neighbours from the table.
    Barline five = b;
    // Adds spans 4 and 5 with clear spans 700 and 800. The low halves 56, 60 and 64 are the right
    // supports of spans 3, 4 and 5.
    five.dim[2] = 700 * 10000 + 56;
    five.dim[3] = 800 * 10000 + 60;
    five.dim[4] = 64;
    ASSERT_EQ(beamspancount(five), 5);
    const auto s4 = beamspanparametersget(4, 5, five);
    EXPECT_EQ(s4.outersupport, 56);
    EXPECT_EQ(s4.clearspan, 700);
    EXPECT_EQ(s4.centralsupport, 60);
    EXPECT_EQ(s4.nextclearspan, 800);
    EXPECT_EQ(s4.priorclearspan, 600);
    const auto s5 = beamspanparametersget(5, 5, five);
    EXPECT_EQ(s5.outersupport, 64);
    EXPECT_EQ(s5.clearspan, 800);
    EXPECT_EQ(s5.centralsupport, 60);
    EXPECT_EQ(s5.nextclearspan, 700);
}

// The right side takes over the left's ties only if both of its quantities are zero, and its own
// spacings 16 and 20 are then dropped. One quantity, as in the second and third cases, is enough
// to keep it separate. A spacing whose quantity is zero comes back as 0.
TEST_F(BeamInputs, TiesAndSpanFraction) {
    struct Case {
        int32_t q20, s21, q22, s23, q28, s29, q40, s41;
        int32_t w28, w29, w40, w41, w21;
    };
    const Case cases[] = {
        {2, 12, 3, 24, 0, 16, 0, 20, 2, 12, 3, 24, 12},  // right side takes the left's
        {2, 12, 3, 24, 4, 16, 0, 20, 4, 16, 0, 0, 12},   // each side its own
        {0, 12, 3, 24, 0, 0, 5, 20, 0, 0, 5, 20, 0},
    };
    for (const Case& c : cases) {
        Barline b;
        b.dfinputs[20] = c.q20;
        b.dfinputs[21] = c.s21;
        b.dfinputs[22] = c.q22;
        b.dfinputs[23] = c.s23;
        b.dfinputs[28] = c.q28;
        b.dfinputs[29] = c.s29;
        b.dfinputs[40] = c.q40;
        b.dfinputs[41] = c.s41;
        const auto s = beamspanparametersget(1, 1, b);
        EXPECT_EQ(s.outerrighttieqty, c.w28);
        EXPECT_EQ(s.outerrighttiespacing, c.w29);
        EXPECT_EQ(s.nextrighttieqty, c.w40);
        EXPECT_EQ(s.nextrighttiespacing, c.w41);
        EXPECT_EQ(s.outertiespacing, c.w21);
    }
    // 33 percent stands for an exact third; the tolerance of 1e-6 would not accept 0.33.
    for (const auto& [percent, fraction] : {std::pair{33, 0.333333}, std::pair{50, 0.5}, std::pair{0, 0.0}}) {
        Barline b;
        b.dfinputs[26] = percent;
        EXPECT_NEAR(beamspanparametersget(1, 1, b).spanfraction, fraction, 1e-6) << percent;
    }
}

}  // namespace
