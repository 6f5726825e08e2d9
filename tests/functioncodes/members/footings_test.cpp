// FCON (continuous footings) and FPAD (spread footings): their bar groups,
// texts, warnings, standees and grade, through the engine as the detailing
// screen calls it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/engine/engine.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// A generated line as the list shows it: a heading's text, or quantity,
// size, length, bend type (with A B C D E F G H K when it has one) and
// description.
struct Shown {
    // A heading line fills this field and leaves the rest at their defaults; a bar line does the
    // reverse. Comparing whole structs therefore also tells the two kinds apart.
    std::string heading;
    int32_t qty = 0;
    std::string size;
    int32_t taglen = 0;
    std::string shape;
    std::string text;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    if (!s.heading.empty()) return out << "{heading \"" << s.heading << "\"}";
    return out << "{" << s.qty << " #" << s.size << " " << s.taglen << " \"" << s.shape << "\" \"" << s.text << "\"}";
}

Shown heading(const std::string& text) {
    Shown shown;
    shown.heading = text;
    return shown;
}

Shown bars(int32_t qty, const std::string& size, int32_t taglen, const std::string& shape,
           const std::string& text) {
    Shown shown;
    shown.qty = qty;
    // Generated bars carry the size as the material table names it.
    shown.size = "#" + size;
    shown.taglen = taglen;
    shown.shape = shape;
    shown.text = text;
    return shown;
}

// Packed character codes, two decimal digits a character ("A7" 6555).
int32_t packed(const std::string& text) {
    // Each step moves the value up two decimal digits: "75" gives 55, then 5500 + 53 = 5553. This
    // holds for character codes below 100, which covers digits and capitals, and for up to four
    // characters; five can pass the range of int32_t.
    int32_t value = 0;
    for (char c : text) value = value * 100 + c;
    return value;
}

class Footings : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
    }

    std::vector<Shown> expand(const std::string& code, const std::map<int, int32_t>& inputs,
                              const std::string& note = "") {
        BarlineBuilder builder;
        builder.code(code).qty(1).size("5").fab("F").req(2).times(3);
        if (!note.empty()) builder.commentexpanded(note);
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        // The line and the list are members because the engine writes to both and the tests look
        // at them afterwards, for example at the line's quantity and the clearances filled in.
        fcnline = builder;
        lines.assign(2, Barline{});
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        std::vector<Shown> shown;
        for (int32_t i = 1; i <= app::ubound(lines); ++i) {
            const Barline& l = lines[static_cast<std::size_t>(i)];
            if (l.code.text() == "C") {
                shown.push_back(heading(l.commentexpanded.text()));
                continue;
            }
            std::string shape = l.typ.text();
            if (!shape.empty()) {
                const char* letters = "ABCDEFG";
                // Slots 1 to 7 are A to G, 10 is H and 11 is K. Slots at 0 are left out, so "T17
                // A48 B456 G48" has C to F empty. Straight bars have no type and get an empty
                // shape.
                for (int slot = 1; slot <= 7; ++slot)
                    if (l.dim[slot] != 0) shape += std::string(" ") + letters[slot - 1] + std::to_string(l.dim[slot]);
                if (l.dim[10] != 0) shape += " H" + std::to_string(l.dim[10]);
                if (l.dim[11] != 0) shape += " K" + std::to_string(l.dim[11]);
            }
            // bars() puts # before its size, while the line's own size is already the full name
            // from the material table, and graded names have no #. So the size is passed empty and
            // then overwritten.
            Shown bar = bars(l.qty, "", l.taglen, shape, l.comment.text());
            bar.size = l.szgr.text();
            shown.push_back(bar);
        }
        return shown;
    }

    Barline fcnline;
    std::vector<Barline> lines;
};

// A footing 100'-0" (4800) long, 4'-0" (192) wide and 2'-0" (96) deep, 3"
// clearances all round, three #5 bottom bars in 60' stock lapped 30".
std::map<int, int32_t> footing(std::map<int, int32_t> more = {}) {
    std::map<int, int32_t> inputs{{3, 192}, {4, 96},  {11, 3},  {12, 5},  {13, 2880},
                                  {14, 120}, {22, 12}, {23, 12}, {24, 12}, {33, 4800}};
    // Assignment lets a test replace a default, and a 0 can switch something off: prompts 11 and
    // 12 at 0 take away the bottom bars.
    for (const auto& [k, v] : more) inputs[k] = v;
    return inputs;
}

TEST_F(Footings, ContinuousBottomBars) {
    // The run is 4800 less 12 at both ends, 4776. One stock bar covers 2880, and the rest needs
    // its lap as well: 1896 + 120 = 2016.
    const auto shown = expand("FCON", footing());
    EXPECT_EQ(shown, (std::vector<Shown>{bars(3, "5", 2880, "", "Bot Cont Stk, Lap 30\""),
                                         bars(3, "5", 2016, "", "1 run=1x60' + 1 SHORT")}));
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].req, 2);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].times, 3);
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].fab.text(), "F");
    }
    // The function line gives up its own quantity, so the steel is counted through the generated
    // lines.
    EXPECT_EQ(fcnline.qty, 0);

    // A run within one stock bar is "Bot Cont"; top bars the same way.
    EXPECT_EQ(expand("FCON", footing({{33, 2000}})), (std::vector<Shown>{bars(3, "5", 1976, "", "Bot Cont")}));
    EXPECT_EQ(expand("FCON", footing({{6, 2}, {7, 4}, {8, 2880}, {11, 0}, {12, 0}, {33, 2000}})),
              (std::vector<Shown>{bars(2, "4", 1976, "", "Top Cont")}));
}

// The run 3180 - 24 = 3156 leaves 276 past the stock bar, 396 with the lap. Prompt 15 is the step
// to round up to: 396 / 48 = 8.25 becomes 9 x 48 = 432, while 396 is already 11 x 36. In the third
// case a run of 1020 takes two bars of 432 and a last one of 396, rounded to 432. Equal lengths
// share a line: 3 bars x 3 pieces = 9.
TEST_F(Footings, LastPieceRoundedUpAndMerged) {
    struct Case {
        const char* what;
        std::map<int, int32_t> inputs;
        std::vector<Shown> shown;
    } cases[] = {
        {"396 stays without rounding", footing({{33, 3180}}),
         {bars(3, "5", 2880, "", "Bot Cont Stk, Lap 30\""), bars(3, "5", 396, "", "1 run=1x60' + 1 SHORT")}},
        {"396 rounded to 432", footing({{15, 48}, {33, 3180}}),
         {bars(3, "5", 2880, "", "Bot Cont Stk, Lap 30\""), bars(3, "5", 432, "", "1 run=1x60' + 1 SHORT")}},
        {"432 joins the stock bars of 432", footing({{13, 432}, {15, 48}, {33, 1044}}),
         {bars(9, "5", 432, "", "Bot Cont Stk, Lap 30\"")}},
        {"a multiple already", footing({{15, 36}, {33, 3180}}),
         {bars(3, "5", 2880, "", "Bot Cont Stk, Lap 30\""), bars(3, "5", 396, "", "1 run=1x60' + 1 SHORT")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(expand("FCON", c.inputs), c.shown);
        EXPECT_EQ(app::ubound(lines), static_cast<int32_t>(c.shown.size()));
    }
}

TEST_F(Footings, TiesInsteadOfTransverseBarsWarnOnce) {
    // T2 ties #4 at 12" with bottom transverse bars and standees given.
    ui.expectmsgbox("FCON: You have indicated you want to use TIES, instead of Transverse Bars and Standees.\r\n\r\n"
                    "However, you have input values for bottom transverse bars and standees.\r\n\r\n"
                    "These values for bottom transverse bars and for standees are being ignored!",
                    "FCON function warning:", platform::vbOK);
    // Prompt 16 picks the tie type, and 17 and 18 then hold the ties' size and spacing; without a
    // type those two belong to the top transverse bars.
    const auto shown = expand("FCON", footing({{16, 2}, {17, 4}, {18, 48}, {19, 4}, {20, 48}, {41, 4}, {42, 192}}));
    ASSERT_EQ(shown.size(), 3u);
    // 4776 / 48 = 99.5 rounds up to 100 spaces, so 101 ties.
    EXPECT_EQ(shown[2].qty, 101);
    EXPECT_EQ(shown[2].size, "#4");
    EXPECT_EQ(shown[2].shape.substr(0, 2), "T2");
    EXPECT_EQ(shown[2].text, "Ties @ 12\"");
    EXPECT_EQ(ui.shown().front().style & platform::vbCritical, platform::vbCritical);
    EXPECT_EQ(fcnline.szgr.text(), "5");
    EXPECT_EQ(fcnline.dfinputs[19], 4) << "the line keeps what was typed";

    // Seismic ties without transverse or standee values: no warning (the
    // description goes below a T1 tie, its extra dimensions on the tag).
    const auto seismic = expand("FCON", footing({{16, 1}, {17, 4}, {18, 48}}));
    ASSERT_EQ(seismic.size(), 4u) << testing::PrintToString(seismic);
    EXPECT_EQ(seismic[2].shape.substr(0, 2), "T1");
    EXPECT_EQ(seismic[3].text, "Ties @ 12\"");
    // Still the one box from the first expansion.
    EXPECT_EQ(ui.shown().size(), 1u);
}

TEST_F(Footings, TransverseBarsAndStandees) {
    // Without ties: #4 transverse bars across at 12" bottom and 24" top,
    // and #4 standees at 4'-0".
    const auto shown = expand("FCON", footing({{17, 4}, {18, 96}, {19, 4}, {20, 48}, {41, 4}, {42, 192}, {43, 1}}));
    ASSERT_EQ(shown.size(), 5u);
    // The length 168 is the width 192 less 12 at both sides. The top bars at 96 give 4776 / 96 =
    // 49.75, so 50 spaces and 51 bars.
    EXPECT_EQ(shown[2], bars(101, "4", 168, "", "Bot trv @ 12\""));
    EXPECT_EQ(shown[3], bars(51, "4", 168, "", "Top trv @ 24\""));
    // Type 25: H 96 - 24 less the #5 and two #4 diameters (6.5) = 66, K 33,
    // B the transverse spacing + 6" (72), D 8" (32); 25 along, and across
    // (168 less a spacing of 192) none to multiply by. C and E are the
    // bend arithmetic's.
    EXPECT_EQ(shown[4].qty, 25);
    EXPECT_EQ(shown[4].shape, "25 B72 C68 D32 E68 F72 H66 K33");
    EXPECT_EQ(shown[4].text, "Standees @ 48\"");
}

// B of the first type 26 follows from the bottom bars: 168 over two spaces is 84, plus 24 gives
// 108. One bar has no spaces, hence no standee. C is 96 - 24 = 72. In the override case prompt 45
// sets C, 46 sets B and 47 sets D, with E and F equal to C and B. The type 25 height is 72 less
// the #5's 2.5, rounded to 70.
TEST_F(Footings, StandeeForms) {
    struct Case {
        const char* what;
        std::map<int, int32_t> more;
        std::string shape;  // "" for no standee line
    } cases[] = {
        {"type 26: no bottom continuous diameter, B across the bars", {{43, 2}},
         "26 B108 C72 D32 E72 F108"},
        {"type 26A with overrides", {{43, 3}, {45, 60}, {46, 80}, {47, 20}}, "26A B80 C60 D20 E60 F80"},
        {"type 25 with K given", {{43, 1}, {20, 48}, {44, 20}}, "25 B72 C71 D32 E71 F72 H70 K20"},
        {"type 26 over one bottom bar: nothing to divide", {{43, 2}, {11, 1}}, ""},
        {"no spacing", {{43, 2}, {42, 0}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, int32_t> inputs = footing({{41, 4}, {42, 192}});
        for (const auto& [k, v] : c.more) inputs[k] = v;
        const auto shown = expand("FCON", inputs);
        if (c.shape.empty()) {
            // An unwanted standee is looked for in the whole list; an expected one is read from
            // the back, because standees come last here.
            for (const Shown& s : shown) EXPECT_NE(s.text.substr(0, 8), "Standees");
        } else {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back().shape, c.shape);
        }
    }
}

// B is the footing's 96 less 12, plus 120 above: 204. The tag length adds the hooks: 40 + 204 =
// 244, or 48 + 204 + 24 = 276. An A of 1 stands for no hook. With the allowance on, B loses the
// diameters of the #5 and #4 bars, 2.5 + 2, and rounds to 200, while a typed B of 300 stays whole.
TEST_F(Footings, Dowels) {
    // A wall of 96'-0": 25 dowels at 12" over 1128.
    struct Case {
        const char* what;
        std::map<int, int32_t> more;
        bool allowance;
        Shown dowels;
    } cases[] = {
        {"two faces, standard hook", {{26, 2}, {38, 120}}, false,
         bars(50, "5", 244, "2 A40 B204", "Dwls @ 12\" 25 ef")},
        {"one face by default", {{38, 120}}, false, bars(25, "5", 244, "2 A40 B204", "Dwls @ 12\"")},
        {"hook A of 1 and no G: straight", {{29, 1}, {38, 120}}, false, bars(25, "5", 204, "", "Dwls @ 12\"")},
        {"bend type 1", {{29, 48}, {38, 120}, {40, 1}}, false, bars(25, "5", 252, "1 A48 B204", "Dwls @ 12\"")},
        {"bend type 8 with a G hook", {{29, 48}, {39, 24}, {38, 120}, {40, 8}}, false,
         bars(25, "5", 276, "8 A48 B204 G24", "Dwls @ 12\"")},
        {"B override", {{29, 1}, {30, 300}}, true, bars(25, "5", 300, "", "Dwls @ 12\"")},
        {"style A: slab above the footing", {{29, 1}, {1, 1}, {35, 400}, {36, 340}}, false,
         bars(25, "5", 132, "", "Dwls @ 12\"")},
        {"bar diameters allowed for", {{29, 1}, {38, 120}, {19, 4}}, true, bars(25, "5", 200, "", "Dwls @ 12\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written for both true and false, so that one case's choice does not carry over to the
        // next.
        app::state().settings.opt538 = c.allowance;
        std::map<int, int32_t> inputs = footing({{27, 5}, {28, 48}, {32, 1152}});
        for (const auto& [k, v] : c.more) inputs[k] = v;
        const auto shown = expand("FCON", inputs);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.dowels);
    }
}

TEST_F(Footings, KeywayBarsAndDowels) {
    // Keyway 6" deep, two #4 bars from the table's stock, #4 dowels at 24".
    std::string note;
    for (const char* field : {"", "0-06", "2", "4", "60-00", "2-06", "4", "2-00"}) {
        note += field;
        // The note is made of fields six characters wide, the first left blank. After a text is
        // added, the note is grown to the end of its field, so "0-06" gets two blanks and the next
        // text starts in the right place.
        note.resize(note.size() + 6 - std::string(field).size(), ' ');
    }
    // With the ordinary bottom bars switched off, what comes back is the keyway's alone. Its bars
    // split as the bottom ones do, into 2880 and 2016; a dowel of 96 with a hook of 32 is 128
    // long.
    const auto shown = expand("FCON", footing({{11, 0}, {12, 0}}), note);
    // Bars along the footing; dowels 96 + 24 - 24 deep with the #4
    // standard hook, 51 over 4776, bend type 2.
    EXPECT_EQ(shown, (std::vector<Shown>{bars(2, "4", 2880, "", "Key Cont Stk, Lap 30\""),
                                         bars(2, "4", 2016, "", "1 run=1x60' + 1 SHORT"),
                                         bars(51, "4", 128, "2 A32 B96", "Key Dwls @ 24\"")}));
}

TEST_F(Footings, FootingIdAndLengthPrefix) {
    const int32_t a7 = packed("A7");
    EXPECT_EQ(expand("FCON", footing({{2, a7}}))[0], heading("CONTINUOUS FTG NOTED AS A7"));

    // Estimating: no heading; the line's own description says which footing.
    app::state().core.modeestimating = true;
    // An empty description gets the footing's name, and an earlier CONT FTG name is replaced. One
    // that already contains the name, or that says something else, stays as typed.
    struct Case {
        const char* comment;
        const char* after;
    } cases[] = {
        {"", "CONT FTG A7"}, {"CONT FTG B2", "CONT FTG A7"}, {"CONT FTG A7 EAST", "CONT FTG A7 EAST"},
        {"NORTH WALL", "NORTH WALL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        BarlineBuilder builder;
        builder.code("FCON").qty(1).size("5").note(c.comment);
        for (const auto& [k, v] : footing({{2, a7}})) builder.dfinput(k, v);
        Barline line = builder;
        std::vector<Barline> generated(2);
        double weight = 0;
        functioncodes::fcncompute(line, generated, weight);
        EXPECT_EQ(line.comment.text(), c.after);
        EXPECT_NE(generated[1].code.text(), "C");
    }
    app::state().core.modeestimating = false;

    // CAD preference line 96: the footing length in front.
    cad::cadsettings().cadopt096 = true;
    EXPECT_EQ(expand("FCON", footing({{2, a7}}))[0], heading("100-00 CONTINUOUS FTG NOTED AS A7"));
    // Without a heading it goes before the first bars' description, which
    // is shortened to make room.
    const auto plain = expand("FCON", footing({{6, 2}, {7, 4}, {8, 2880}, {9, 120}}));
    ASSERT_EQ(plain.size(), 4u);
    // The bottom bars come ahead of the top ones, so the first line is theirs.
    EXPECT_EQ(plain[0].text, "100-00, B CONT LAP 30\"");
}

TEST_F(Footings, StructureGrade) {
    auto& core = app::state().core;
    // This is a copy, not a reference, because the push_back below may move the table's elements.
    const app::Materialrecord bar = core.materialtable[static_cast<std::size_t>(app::ubound(core.materialtable))];
    for (const char* name : {"5A75", "4A75"}) {
        app::Materialrecord m = bar;
        m.mat6 = name;
        core.materialtable.push_back(m);
    }
    core.materialcount = app::ubound(core.materialtable);
    app::setmaterialhashcodes();

    const int32_t grade = packed("75");
    // The grade sits in prompt 48 for FCON and in 34 for FPAD. Both inputs are chosen to give a
    // heading, then a #5 line, and a #4 line last, which the checks below rely on.
    for (const auto& shown : {expand("FCON", footing({{2, packed("A7")}, {17, 4}, {18, 96}, {48, grade}})),
                              expand("FPAD", {{3, 384}, {4, 384}, {5, 96}, {10, 5}, {13, 48}, {8, 4}, {34, grade}})}) {
        ASSERT_GE(shown.size(), 3u);
        EXPECT_FALSE(shown[0].heading.empty());
        EXPECT_EQ(shown[1].size, "5A75");
        EXPECT_EQ(shown.back().size, "4A75");
    }
}

// A spread footing 8'-0" square (384), 2'-0" deep, #5 bars each way at 12"
// at the bottom, #4 at the top.
std::map<int, int32_t> pad(std::map<int, int32_t> more = {}) {
    std::map<int, int32_t> inputs{{3, 384}, {4, 384}, {5, 96}, {8, 4}, {10, 5}, {12, 48}, {13, 48}};
    for (const auto& [k, v] : more) inputs[k] = v;
    return inputs;
}

TEST_F(Footings, SquarePad) {
    // 360 / 48 = 7.5 makes 8 spaces and 9 bars. A square pad takes the same bars in both
    // directions, so one line holds 18.
    const auto shown = expand("FPAD", pad({{1, packed("F1")}}));
    EXPECT_EQ(shown, (std::vector<Shown>{heading("8'-0\" SQ SPREAD FTG NOTED AS F1"),
                                         bars(18, "5", 360, "", "9 Bars EW Bot @ 12\""),
                                         bars(18, "4", 360, "", "9 Bars EW Top @ 12\"")}));
    // Clearances left 0 get 2", 3" and 3" in the line itself.
    EXPECT_EQ(fcnline.dfinputs[20], 8);
    EXPECT_EQ(fcnline.dfinputs[21], 12);
    EXPECT_EQ(fcnline.dfinputs[22], 12);
    for (int32_t i = 1; i <= 3; ++i) {
        const Barline& l = lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(l.fab.text(), "F");
        // The heading has no bars to multiply, so it does not carry the line's multiplier.
        EXPECT_EQ(l.req, i == 1 ? 0 : 2);
    }

    // Typed clearances stay; in estimating mode none are written.
    expand("FPAD", pad({{20, 4}, {21, 16}}));
    EXPECT_EQ(fcnline.dfinputs[20], 4);
    EXPECT_EQ(fcnline.dfinputs[21], 16);
    EXPECT_EQ(fcnline.dfinputs[22], 12);
    app::state().core.modeestimating = true;
    expand("FPAD", pad());
    EXPECT_EQ(fcnline.dfinputs[21], 0);
}

TEST_F(Footings, RectangularPad) {
    // Bars along the 480 side are 456 long and spread over 360, which takes 9 of them. The others
    // are 360 long and spread over 456, where 9.5 rounds up to 10 spaces and 11 bars. Two hooks of
    // 48 bring the tag lengths to 552 and 456.
    const auto shown = expand("FPAD", pad({{4, 480}, {8, 0}, {16, 2}, {18, 48}}));
    EXPECT_EQ(shown, (std::vector<Shown>{heading("8'-0\" x 10'-0\" SPREAD FTG"),
                                         bars(9, "5", 552, "T17 A48 B456 G48", "9 Bars Bot @ 12\""),
                                         bars(11, "5", 456, "T17 A48 B360 G48", "11 Bars Bot @ 12\"")}));

    // A typed count wins; a spacing above the span still gives 2 bars.
    auto counted = expand("FPAD", pad({{4, 480}, {8, 0}, {9, 5}}));
    ASSERT_EQ(counted.size(), 3u);
    EXPECT_EQ(counted[1].qty, 5);
    EXPECT_EQ(counted[2].qty, 5);
    // Earlier expansions may have beeped too, so the test compares with the count taken here.
    const int before = ui.beeps();
    counted = expand("FPAD", pad({{8, 0}, {13, 480}}));
    ASSERT_EQ(counted.size(), 2u);
    // A spacing of 480 is wider than the 360 to cover, which leaves one space and two bars each
    // way, 4 in the line.
    EXPECT_EQ(counted[1], bars(4, "5", 360, "", "2 Bars EW Bot @ 10-00"));
    EXPECT_GT(ui.beeps(), before);
}

TEST_F(Footings, PadStandees) {
    // The standee spacing divides 360: 192 gives 1.9, so 2 each way and 4 together; 48 gives 7.5,
    // so 8 each way and 64. Without a bottom spacing, B comes from the bar count: 360 over two
    // spaces is 180, plus 24 makes 204. A single bar leaves no space to measure, and so no
    // standee.
    struct Case {
        const char* what;
        std::map<int, int32_t> more;
        Shown standee;  // qty 0 for no standee line
    } cases[] = {
        // H 96 - 8 - 12 less twice the #4 and #5 diameters (9) = 67, B the
        // bottom spacing + 6", D 8"; at least 2 each way.
        {"type 26", {{28, 2}}, bars(4, "4", 0, "26 B72 C67 D32 E67 F72", "Standees @ 48\"")},
        {"type 25", {{28, 1}}, bars(4, "4", 0, "25 B72 C69 D32 E69 F72 H67 K33", "Standees @ 48\"")},
        {"no bottom spacing, 3 bottom bars", {{28, 2}, {13, 0}, {9, 3}},
         bars(4, "4", 0, "26 B204 C67 D32 E67 F204", "Standees @ 48\"")},
        {"no bottom spacing and one bottom bar", {{28, 2}, {13, 0}, {9, 1}}, {}},
        {"a close spacing", {{28, 2}, {27, 48}}, bars(64, "4", 0, "26 B72 C67 D32 E67 F72", "Standees @ 12\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, int32_t> inputs = pad({{26, 4}, {27, 192}});
        for (const auto& [k, v] : c.more) inputs[k] = v;
        const auto shown = expand("FPAD", inputs);
        ASSERT_FALSE(shown.empty());
        if (c.standee.qty == 0) {
            EXPECT_NE(shown.back().text.substr(0, 8), "Standees");
            continue;
        }
        Shown last = shown.back();
        last.taglen = 0;  // the bend arithmetic's business
        EXPECT_EQ(last, c.standee);
    }
}

}  // namespace
