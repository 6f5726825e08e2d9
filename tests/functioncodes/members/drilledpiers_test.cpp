// Drilled piers through the engine as the detailing screen calls it: the
// vertical sets, the ties zone by zone or the spiral, dowels and alignment
// bars, the pier's texts, sign, multipliers, coating and grade; and where
// the ties sit along the pier.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/units/lengths.h"
#include "app/units/materialrecord.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/members/drilledpiers.h"
#include "functioncodes/engine/engine.h"
#include "support/barlinebuilder.h"
#include "support/structurecodetest.h"

namespace {

using datafiles::Barline;
using Inputs = std::map<int, int32_t>;
using Notes = std::map<int, std::string>;

// Where the input grid keeps prompts 51 to 64 in the note field.
std::pair<std::size_t, std::size_t> notefield(int prompt) {
    // The rows give the first character, counted from 1, and the width for prompts 51 to 64 in
    // order. Prompt 56 is row 5: character 15, two wide, returned as offset 14. The fields join
    // without gaps and fill 50 characters. A prompt outside that range would index outside the
    // table.
    static constexpr std::size_t fields[][2] = {{1, 6},  {7, 2},  {9, 3},  {12, 1}, {13, 2}, {15, 2}, {17, 2},
                                                {19, 6}, {25, 6}, {31, 6}, {37, 3}, {40, 6}, {46, 3}, {49, 2}};
    return {fields[prompt - 51][0] - 1, fields[prompt - 51][1]};
}

// A length as the grid types it into the note field.
std::string typed(int32_t length) { return app::trimnulls(app::lengthtotext(length)); }

// A 40-foot pier 36" across, 3" covers, #4 ties.
const Inputs plainpier{{1, 1920}, {2, 12}, {3, 12}, {4, 144}, {5, 12}};

// The case's inputs go in after the plain pier's so that they can replace them, as the metric test
// does with all five. Merging the notes in a map does the same for the tie size in prompt 55.
Barline pierline(const Inputs& inputs, const Notes& notes) {
    testsupport::BarlineBuilder builder;
    builder.code("DRPR").qty(1).size("5");
    for (const auto& [k, v] : plainpier) builder.dfinput(k, v);
    for (const auto& [k, v] : inputs) builder.dfinput(k, v);
    Barline line = builder;
    std::string note(50, ' ');
    Notes all{{55, "4"}};
    for (const auto& [k, v] : notes) all[k] = v;
    for (const auto& [k, v] : all) {
        const auto [first, width] = notefield(k);
        note.replace(first, width, (v + std::string(width, ' ')).substr(0, width));
    }
    line.commentexpanded = note;
    return line;
}

struct Shown {
    int32_t qty;
    std::string comment;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) { return out << "{" << s.qty << ", " << s.comment << "}"; }

class DrilledPiers : public testsupport::StructureCodeTest {
protected:

    std::vector<Barline> expand(Barline fcnline) {
        // Each expansion starts from fresh lines: an unused element 0 and one blank at index 1,
        // which is what comes back when nothing is generated.
        lines.assign(2, Barline{});
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        return {lines.begin() + 1, lines.end()};
    }
    std::vector<Barline> expand(const Inputs& inputs, const Notes& notes = {}) {
        return expand(pierline(inputs, notes));
    }
    static std::vector<Shown> shown(const std::vector<Barline>& generated) {
        std::vector<Shown> out;
        for (const Barline& line : generated) out.push_back({line.qty, app::trimnulls(line.comment.raw())});
        return out;
    }

    std::vector<Barline> lines;
};

// The pier less 12 at either end gives 1920 - 24 = 1896, and starting 48 down gives 1920 - 48 - 12
// = 1860. Into the cap, the bar gains 72 above the pier's top: 1908 + 72 = 1980, the 48 playing no
// part. With couplers nothing is lapped, so the two pieces add up to the run: 2880 + 1896 = 4800 -
// 24.
TEST_F(DrilledPiers, VerticalSetsRunFromTheirTopToTheBottomCover) {
    struct Case {
        const char* what;
        Inputs inputs;
        std::vector<std::pair<Shown, int32_t>> bars;  // line, tag length
    } cases[] = {
        {"set 1 alone", {{7, 8}, {8, 8}}, {{{8, "Drl Pier Vert"}, 1896}}},
        {"from 12\" down", {{7, 8}, {8, 8}, {9, 48}}, {{{8, "Drl Pier Vert"}, 1860}}},
        {"into the cap", {{7, 8}, {8, 8}, {9, 48}, {14, 72}}, {{{8, "Drl Pier Vert"}, 1980}}},
        {"length given", {{7, 8}, {8, 8}, {13, 600}}, {{{8, "Drl Pier Vert"}, 600}}},
        {"two sets and centre bars",
         {{7, 8}, {8, 8}, {19, 4}, {20, 6}, {31, 2}, {32, 5}},
         {{{8, "Drl Pier Vert #1"}, 1896}, {{4, "Drl Pier Vert #2"}, 1896}, {{2, "Drl Pier Cntr Bars"}, 1896}}},
        {"spliced by couplers",
         {{1, 4800}, {7, 8}, {8, 8}, {12, 1}},
         {{{8, "Vert, use Couplers"}, 2880}, {{8, "1 run=1x60' + 1 SHORT"}, 1896}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<Shown, int32_t>> bars;
        for (const Barline& line : expand(c.inputs))
            bars.push_back({{line.qty, app::trimnulls(line.comment.raw())}, line.taglen});
        EXPECT_EQ(bars, c.bars);
    }
}

// Zones of the 40-foot pier: the first bottom tie 1" above the bottom
// cover, the first top tie 1" below the top cover, the middle between.
TEST_F(DrilledPiers, TieZonesGiveOneLineEach) {
    // A zone of 240 holds 240 / 24 + 1 = 11 ties, or 6 at a spacing of 48. The end ties lie at 16
    // and 1904, so the middle runs from 256 to 1664: 1408 / 48 = 29.3 rounds up to 30 gaps, with
    // 29 ties between. A top zone at the middle spacing joins it: 29 + 6 = 35. Pairs double the
    // counts to 22, 58 and 12, but not for a T1.
    struct Case {
        const char* what;
        Inputs inputs;
        Notes notes;
        std::vector<Shown> ties;
    } cases[] = {
        {"three zones",
         {{43, 24}, {44, 240}, {45, 48}, {47, 48}, {48, 240}},
         {},
         {{11, "Drl Pier TOP TIES @6\""}, {29, "Drl Pr CNTR TIES @12\""}, {6, "Drl Pier BOT TIES @12\""}}},
        {"top at the middle spacing",
         {{43, 48}, {44, 240}, {45, 48}, {47, 24}, {48, 240}},
         {},
         {{35, "Drl Pr CNTR TIES @12\""}, {11, "Drl Pier BOT TIES @6\""}}},
        {"no bottom zone", {{43, 24}, {44, 240}, {45, 48}}, {}, {{11, "Drl Pier TOP TIES @6\""}, {35, "Drl Pr CNTR TIES @12\""}}},
        {"a bottom zone only", {{47, 48}, {48, 240}}, {}, {{41, "Drl Pier CNTR TIES"}}},
        // Nothing generated: the caller's blank element stays blank.
        {"no spacing", {{44, 240}, {46, 480}, {48, 240}}, {}, {{0, ""}}},
        {"cap by spacing", {{6, 96}, {45, 48}}, {{51, typed(24)}}, {{5, "Ties over Pier Cap"}, {41, "Drl Pr CNTR TIES @12\""}}},
        {"cap by count", {{6, 96}, {45, 48}}, {{52, "3"}}, {{3, "Ties over Pier Cap"}, {41, "Drl Pr CNTR TIES @12\""}}},
        {"T2 in pairs",
         {{43, 24}, {44, 240}, {45, 48}, {47, 48}, {48, 240}},
         {{54, "2"}},
         {{22, "Drl Pier TOP TIES @6\""}, {58, "Drl Pr CNTR TIES @12\""}, {12, "Drl Pier BOT TIES @12\""}}},
        {"T12 in pairs",
         {{43, 24}, {44, 240}, {45, 48}, {47, 48}, {48, 240}},
         {{53, "12"}, {54, "2"}},
         // K of the triangle shows on the tag: each description on a line of its own.
         {{22, "Drl Pier"}, {0, "Drl Pier TOP TIES @6\""}, {58, "Drl Pier"}, {0, "Drl Pr CNTR TIES @12\""},
          {12, "Drl Pier"}, {0, "Drl Pier BOT TIES @12\""}}},
        {"T1 never in pairs",
         {{43, 24}, {44, 240}, {45, 48}, {47, 48}, {48, 240}},
         {{53, "1"}, {54, "2"}},
         // So does the seismic extension H of a T1.
         {{11, "Drl Pier"}, {0, "Drl Pier TOP TIES @6\""}, {29, "Drl Pier"}, {0, "Drl Pr CNTR TIES @12\""},
          {6, "Drl Pier"}, {0, "Drl Pier BOT TIES @12\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(expand(c.inputs, c.notes)), c.ties);
    }
}

TEST_F(DrilledPiers, TiesAreSquaresInsideTheSideCover) {
    // Tie diameter 144 - 2 x 12 = 120; sides (120 + 5) x 0.7071 = 88.4.
    const std::vector<Barline> ties = expand({{45, 48}}, {{53, "2"}});
    ASSERT_EQ(ties.size(), 1u);
    EXPECT_EQ(app::trimnulls(ties[0].typ.raw()), "T2");
    EXPECT_EQ(app::trimnulls(ties[0].szgr.raw()), "#4");
    // Slots 2 to 5 are the square's four sides, 88.4 rounded to 88; slot 1 need only be above
    // zero.
    for (const int slot : {2, 3, 4, 5}) EXPECT_EQ(ties[0].dim[slot], 88) << slot;
    EXPECT_GT(ties[0].dim[1], 0);
    // A T4 diamond spans the tie diameter.
    const std::vector<Barline> diamonds = expand({{45, 48}}, {{53, "4"}});
    // The check asks for at least one line, not exactly one, because a dimension shown on the tag
    // puts the description on a line below.
    ASSERT_GE(diamonds.size(), 1u);
    EXPECT_EQ(app::trimnulls(diamonds[0].typ.raw()), "T4");
    EXPECT_EQ(diamonds[0].dim[10], 120);
    EXPECT_EQ(diamonds[0].dim[11], 120);
}

TEST_F(DrilledPiers, MetricTieSpacingsReadInMillimetres) {
    auto& core = app::state().core;
    core.lengthimperial = false;
    core.lengthmetric = true;
    // A 12 m pier 900 across, 75 covers; ties at 150 over 1500 at the bottom.
    const Inputs metric{{1, 12000}, {2, 75}, {3, 75}, {4, 900}, {5, 75}, {45, 300}, {47, 150}, {48, 1500}};
    const std::vector<Shown> ties = shown(expand(metric));
    ASSERT_EQ(ties.size(), 2u);
    EXPECT_EQ(ties[0].comment, "CNTR TIES @ 300mm");
    // 1500 / 150 + 1 = 11 ties. The metric texts leave out the pier's name, and the count of the
    // middle zone is not checked.
    EXPECT_EQ(ties[1], (Shown{11, "BOT TIES @ 150mm"}));
}

TEST_F(DrilledPiers, WholePierInOrderWithItsSignMultipliersCoatingAndGrade) {
    Barline fcnline = pierline({{6, 96}, {7, 8}, {8, 8}, {43, 24}, {44, 240}, {45, 48}, {47, 48}, {48, 240}},
                               {{51, typed(24)}, {56, "6"}, {57, "8"}, {58, typed(240)}, {64, "3"}});
    fcnline.plusminus = "-";
    fcnline.req = 2;
    fcnline.times = 3;
    fcnline.estmult = 1.5f;
    fcnline.ep = "E";
    // The grade is packed as two character codes, 54 for '6' and 48 for '0'.
    fcnline.dim[12] = 5448;  // "60"
    auto& table = app::state().core.materialtable;
    for (const char* name : {"8-60", "4-60"}) {
        // A copy of the last entry, to be renamed. It is taken by value because push_back may move
        // the table's elements. The graded sizes expected below need entries under these names.
        app::Materialrecord entry = table[static_cast<std::size_t>(app::ubound(table))];
        entry.mat6 = name;
        table.push_back(entry);
    }
    app::state().core.materialcount = app::ubound(table);
    // Called once the names and the count are in place, so that the codes cover the two new
    // entries.
    app::setmaterialhashcodes();
    const std::vector<Barline> generated = expand(fcnline);
    // Verticals come first, then the ties from the cap down, the dowels and the alignment bars.
    // The indexes 5 and 6 used below rest on this order.
    const std::vector<Shown> expected{
        {8, "Drl Pier Vert"},          {5, "Ties over Pier Cap"},     {11, "Drl Pier TOP TIES @6\""},
        {29, "Drl Pr CNTR TIES @12\""}, {6, "Drl Pier BOT TIES @12\""}, {6, "Drl Pier Dowel Bars"},
        {3, "Drl Pier Alignment Bars"},
    };
    EXPECT_EQ(shown(generated), expected);
    // The expected names join size and grade. The alignment bars' line keeps ACC without a grade
    // and repeats its text in accdesc.
    const char* sizes[] = {"8-60", "4-60", "4-60", "4-60", "4-60", "8-60", "ACC"};
    for (std::size_t i = 0; i < generated.size(); ++i) {
        SCOPED_TRACE(i);
        const Barline& line = generated[i];
        EXPECT_EQ(line.plusminus.text(), "-");
        EXPECT_EQ(line.req, 2);
        EXPECT_EQ(line.times, 3);
        EXPECT_EQ(line.estmult, 1.5f);
        EXPECT_EQ(line.ep.text(), "E");
        EXPECT_EQ(app::trimnulls(line.szgr.raw()), sizes[i]);
    }
    EXPECT_EQ(generated[5].taglen, 240);
    EXPECT_EQ(generated[6].accdesc.text(), "Drl Pier Alignment Bars");
}

// In the second case the middle turns are 1904 - 256 = 1648 over 24, or 68.7, so 69. In both cases
// the expected total is three above the zones' sum: 80 becomes 83 and 90 becomes 93.
TEST_F(DrilledPiers, SpiralRunsAtOnePitchOrListsItsZones) {
    struct Case {
        const char* what;
        Inputs inputs;
        int32_t turns;
        int32_t pitch;
        std::vector<std::string> listed;
    } cases[] = {
        // 11 bottom turns and 58 + 11 middle (the top at the middle pitch).
        {"one pitch", {{43, 24}, {44, 240}, {45, 24}, {47, 24}, {48, 240}}, 83, 24, {"Bot=", "Mid="}},
        // 21 bottom turns and 69 middle.
        {"two pitches", {{45, 24}, {47, 12}, {48, 240}}, 93, 0, {"Bot=", "@3\"", "Mid=", "@6\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Barline> generated = expand(c.inputs, {{53, "99"}});
        // The first line is a text line of code C that lists the zones, with quantity 0 so that it
        // adds no steel; the second is the spiral itself.
        ASSERT_EQ(generated.size(), 2u);
        const Barline& listing = generated[0];
        EXPECT_EQ(listing.code.text(), "C");
        EXPECT_EQ(listing.qty, 0);
        const std::string text = app::trimnulls(listing.commentexpanded.raw());
        EXPECT_TRUE(text.starts_with("T99: ")) << text;
        EXPECT_NE(text.back(), ',') << text;
        for (const std::string& part : c.listed) EXPECT_NE(text.find(part), std::string::npos) << text << " " << part;
        const Barline& spiral = generated[1];
        EXPECT_EQ(app::trimnulls(spiral.typ.raw()), "T99");
        EXPECT_EQ(spiral.qty, 1);
        EXPECT_EQ(spiral.dim[1], 1908);  // the pier less its bottom cover
        EXPECT_EQ(spiral.dim[2], 120);
        // Slot 3 has room for a single pitch, so it is 0 when the zones differ and the listing
        // tells the pitches.
        EXPECT_EQ(spiral.dim[3], c.pitch);
        // The turn count is stored times 48, the units in a foot: 83 turns give 3984.
        EXPECT_EQ(spiral.dim[4], c.turns * 48);
        // The spiral's length stays as the pier worked it out.
        EXPECT_EQ(spiral.taglen, static_cast<int32_t>(std::floor(3.14159 * 120 * c.turns)));
    }
}

TEST_F(DrilledPiers, GeometryPlacesEveryTieAboveThePierBottom) {
    // 10-foot pier with a 24" cap: bottom ties at 12" over 36", top ties at
    // 6" over 18", the middle at 24"; 3 cap ties over the 12" a dowel
    // reaches into the cap.
    const Barline line = pierline({{1, 480}, {6, 96}, {43, 24}, {44, 72}, {45, 96}, {47, 48}, {48, 144}},
                                  {{52, "3"}, {59, typed(48)}});
    int32_t count = 0;
    functioncodes::Zonecounts zones{};
    std::vector<double> elevations(1);
    functioncodes::drilledpiergeometry(line, count, zones, elevations, false);
    // The counts are kept by zone: the 4s are the bottom and the top, 2 the middle and 3 the cap,
    // 13 together. The middle runs from 160 to 392; 232 / 96 = 2.4 makes three gaps and so two
    // ties.
    EXPECT_EQ(zones, (functioncodes::Zonecounts{0, 0, 4, 0, 2, 0, 4, 3}));
    ASSERT_EQ(count, 13);
    ASSERT_EQ(app::ubound(elevations), 13);
    // The elevations come zone by zone, not by height, and the comparison holds them to that
    // order. The top zone runs downwards from 464; the middle climbs from 160 in steps of 96,
    // leaving a shorter last gap of 40.
    const std::vector<double> expected{492, 504, 516,       // cap: 48 over 4 gaps
                                       16,  64,  112, 160,  // bottom from 12 + 4
                                       464, 440, 416, 392,  // top from 480 - 12 - 4
                                       256, 352};           // middle from 160
    EXPECT_EQ(std::vector<double>(elevations.begin() + 1, elevations.end()), expected);
}

}  // namespace
