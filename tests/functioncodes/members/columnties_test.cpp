// Column ties: where columngeometry lays each tie out and what for, the
// grouping of alike neighbours, their descriptions, and the COLM line
// through the engine as the detailing screen calls it.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/members/columnties.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/inputs/promptlists.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using functioncodes::Colbarrecord;
using functioncodes::Columntierow;
using functioncodes::Columntietable;
using Inputs = std::map<int, int32_t>;

// A code text as the input grid packs it: two digits a character.
int32_t packed(const std::string& code) {
    // Codes are joined as decimal text, so T2 becomes 84 and 50 and is read back as 8450. Digits
    // and capitals take two digits each; from 'd', code 100, a character takes three. std::stoi
    // throws on an empty code or a number beyond int range.
    std::string digits;
    for (const char c : code) digits += std::to_string(static_cast<int>(c));
    return std::stoi(digits);
}

// A 16" square column 12' floor to floor, under one of the same size,
// three #8 bars a face, 1-1/2" cover, #4 ties; answers 53 and 54 typed
// into the note field.
Barline columnline(const Inputs& inputs, const std::string& crank = "", const std::string& zonespacing = "") {
    testsupport::BarlineBuilder builder;
    builder.code("COLM").qty(1).size("8");
    const Inputs plain{{1, 64}, {2, 64}, {3, 6}, {4, 64}, {5, 64}, {10, 576}, {11, 8}, {16, 8},
                       {17, 3}, {18, 3}, {25, 3}, {26, 3}, {33, 4}};
    for (const auto& [k, v] : plain) builder.dfinput(k, v);
    for (const auto& [k, v] : inputs) builder.dfinput(k, v);
    Barline line = builder;
    std::string note(50, ' ');
    // colmpromptpage fills in where a prompt's answer starts, counted from 1, and how wide it is.
    // The text is padded and then cut to that width, so the replace swaps equal lengths and later
    // answers keep their place.
    const auto put = [&](int16_t prompt, const std::string& text) {
        int16_t first = 0, width = 0;
        functioncodes::colmpromptpage(prompt, first, width);
        note.replace(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width),
                     (text + std::string(static_cast<std::size_t>(width), ' ')).substr(0, static_cast<std::size_t>(width)));
    };
    put(53, crank);
    put(54, zonespacing);
    line.commentexpanded = note;
    return line;
}

// A cranked record: its crank begins at start and runs offset inward.
Colbarrecord cranked(double start, double offset) {
    Colbarrecord record;
    record.crankoffset = offset;
    record.pts[1] = {0, 0, start};
    return record;
}

struct Row {
    double elevation;
    double offset;
    double spacing;
    int32_t kind;
    bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.elevation << ", " << r.offset << ", " << r.spacing << ", " << r.kind << "}";
}

class ColumnTies : public testsupport::AppTest {
protected:
    // The settings come after the base's own set-up so that nothing it does can overwrite them.
    // Lengths are then in quarter inches: 48 is a foot.
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        // The count is the table's upper bound, not its size, because the entries are numbered
        // from 1.
        core.materialcount = app::ubound(core.materialtable);
        app::state().settings.opt282 = true;  // descriptions stay on the tie lines
    }

    // The rows laid out for the line, in the order they were added.
    static std::vector<Row> layout(const Barline& line, const std::vector<Colbarrecord>& records = {Colbarrecord{}}) {
        Columntietable table(1);
        int32_t rowcount = 0;
        // Records and rows both count from 1, with element 0 as a placeholder. The default list
        // therefore holds no bar record, and a blank one stands in for a column without a crank.
        const Colbarrecord first = records.size() > 1 ? records[1] : Colbarrecord{};
        functioncodes::columngeometry(line, records, first, rowcount, table);
        std::vector<Row> rows;
        for (int32_t i = 1; i <= rowcount; ++i) {
            const Columntierow& r = table[static_cast<std::size_t>(i)];
            rows.push_back({r.elevation, r.sizeoffset, r.spacing, r.kind});
        }
        return rows;
    }

    // The line comes in by value because the engine may write to it. The list goes in with element
    // 0 unused and a blank line at index 1; element 0 is dropped on return, so a run that
    // generates nothing still gives one blank line.
    std::vector<Barline> expand(Barline fcnline) {
        std::vector<Barline> lines(2);
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        return {lines.begin() + 1, lines.end()};
    }
};

// From 8, eleven steps of 48 reach 536, and a closing tie at 576 - 24 = 552 makes 13. Starting at
// 12, the steps reach 540 and the closing tie is the same. A slab of 96 brings the top down to
// 480, so the steps stop at 440 and the eleventh and last tie sits at 456.
TEST_F(ColumnTies, OnlyTheRemainderSpacingRunsFromTheFootToHalfASpacingUnderTheSlab) {
    struct Case {
        const char* what;
        Inputs inputs;
        double first, last;
        size_t count;
    } cases[] = {
        {"from 2\"", {{38, 48}}, 8, 552, 13},  // 8, 56 ... 536, then 576 - 24
        {"from the first tie", {{35, 12}, {38, 48}}, 12, 552, 13},
        {"under a slab", {{38, 48}, {46, 96}}, 8, 456, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Row> rows = layout(columnline(c.inputs));
        ASSERT_EQ(rows.size(), c.count);
        EXPECT_EQ(rows.front(), (Row{c.first, 0, 48, functioncodes::coltieplain}));
        EXPECT_EQ(rows.back(), (Row{c.last, 0, 48, functioncodes::coltieplain}));
        EXPECT_EQ(rows[1].elevation, c.first + 48);
    }
}

TEST_F(ColumnTies, CouplersMakeAFootLongLapZoneAndWiderCrankTies) {
    // Lap length 1 unit: couplers. Crank at 400, two crank ties 24 apart.
    const Barline line = columnline({{38, 48}, {39, 12}, {40, 1}, {43, 24}, {44, 2}, {46, 48}});
    const std::vector<Row> rows = layout(line, {Colbarrecord{}, cranked(400, 8)});
    std::vector<Row> lap, crank;
    for (const Row& r : rows) {
        if (r.kind == functioncodes::coltielap1) lap.push_back(r);
        if (r.kind == functioncodes::coltiecoupler) crank.push_back(r);
        EXPECT_NE(r.kind, functioncodes::coltiecrank);
    }
    ASSERT_FALSE(lap.empty());
    EXPECT_EQ(lap.front().elevation, 48);  // the zone's top: 12" above the bars' start
    EXPECT_EQ(lap.back().elevation, 12);
    // The two ties stand one and two spacings of 24 above the crank's start at 400. Their size
    // offset is +4, where crank ties without couplers get a negative one; the 5 is the value of
    // coltiecoupler.
    EXPECT_EQ(crank, (std::vector<Row>{{424, 4, 24, 5}, {448, 4, 24, 5}}));
}

TEST_F(ColumnTies, TiesShrinkInsideTheCrankAndByTheWholeOffsetAboveIt) {
    // One set, no couplers; crank from 480 over 6 x 8 = 48, three ties at
    // the even spacing of 12 (48 / 4), then the slab 48 deep.
    const Barline line = columnline({{38, 48}, {44, 3}, {46, 48}, {45, 24}});
    const std::vector<Row> rows = layout(line, {Colbarrecord{}, cranked(480, 8)});
    std::vector<Row> crank, above, below;
    for (const Row& r : rows) {
        if (r.kind == functioncodes::coltiecrank) crank.push_back(r);
        if (r.elevation > 528) above.push_back(r);
        if (r.elevation < 480) below.push_back(r);
    }
    // Three ties cut the crank into four gaps, so a step up of 12 takes in 8 / 4 = 2 more: -2, -4,
    // -6, with the full -8 reached above the crank.
    EXPECT_EQ(crank, (std::vector<Row>{{492, -2, 12, 6}, {504, -4, 12, 6}, {516, -6, 12, 6}}));
    ASSERT_FALSE(above.empty());
    for (const Row& r : above) EXPECT_EQ(r.offset, -8) << r;
    for (const Row& r : below) EXPECT_EQ(r.offset, 0) << r;
}

TEST_F(ColumnTies, AlikeNeighboursMergeUntilARowDiffers) {
    Columntietable table(1);
    // Added out of order; sorted by elevation: 8, 20, 32 alike, 44 differs, 56 alike again.
    for (const Columntierow& r : std::vector<Columntierow>{{32, 0, 12, 0, 1}, {8, 0, 12, 0, 1}, {56, 0, 12, 0, 1},
                                                           {44, 0, 12, 4, 1}, {20, 0, 12, 0, 1}})
        table.push_back(r);
    // The 5 is the number of rows; the table has six elements with its placeholder.
    functioncodes::columntiemerge(table, 5);
    std::vector<std::pair<double, int32_t>> counts;
    for (std::size_t i = 1; i < table.size(); ++i) counts.emplace_back(table[i].elevation, table[i].count);
    // The first row of a run takes the run's count, and the rows folded into it drop to 0 but stay
    // in the table. The tie at 56 equals the first three and still counts by itself, because the
    // row at 44 lies between them.
    EXPECT_EQ(counts, (std::vector<std::pair<double, int32_t>>{{8, 3}, {20, 0}, {32, 0}, {44, 1}, {56, 1}}));
}

TEST_F(ColumnTies, DescriptionsByKind) {
    // Kind 1 reads "below beam/slab" when straight bars and a zone come together, and "below
    // crank" when either is missing. Kind 8 likewise names the lap when both are given. One case
    // changes the spacing: metric over the lap, where 153 is shown as 150.
    struct Case {
        int16_t kind;
        bool straight;
        int32_t zone;
        bool metric;
        int32_t spacing;
        const char* text;
        int32_t shown;
    } cases[] = {
        {3, false, 0, false, 24, "TIES over vb1lap", 24},
        {5, false, 0, false, 24, "TIES over cplr", 24},
        {7, false, 0, false, 24, "TIES bm/slab", 24},
        {1, false, 24, false, 24, "TIES below crank", 24},
        {1, true, 0, false, 24, "TIES below crank", 24},
        {1, true, 24, false, 24, "ties below beam/slab", 24},
        {8, false, 0, true, 153, "alignment ties", 153},
        {8, true, 300, false, 153, "ties over lap abv NFF", 153},
        {8, true, 300, true, 153, "ties over lap abv NFF", 150},
        {0, false, 0, false, 48, "Col TIES", 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " straight " << c.straight << " metric " << c.metric);
        app::state().core.lengthimperial = !c.metric;
        std::string text;
        int32_t spacing = c.spacing, zone = c.zone;
        functioncodes::columntiedesctext(c.kind, "TIES", text, spacing, c.straight, zone);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(spacing, c.shown);
    }
    std::string text;
    int32_t spacing = 0, zone = 0;
    functioncodes::columntiedesctext(2, "STIRRUPS", text, spacing, false, zone);
    EXPECT_EQ(text, "STIR over vb2lap");
}

TEST_F(ColumnTies, TheLineGivesItsBarsThenItsTiesGrouped) {
    // Straight bars: the ties keep their size all the way up.
    const std::vector<Barline> lines = expand(columnline({{38, 48}}, "N"));
    ASSERT_GE(lines.size(), 2u);
    // Three bars on each of four faces share the corner bars: 4 x 3 - 4 = 8.
    EXPECT_EQ(lines.front().qty, 8);
    EXPECT_EQ(app::barsizenumber(lines.front().szgr.text()), 8);
    const Barline& ties = lines.back();
    // These are the 13 rows of the first layout case, which has the same spacing. With no crank
    // they are alike and merge into one line.
    EXPECT_EQ(ties.qty, 13);
    EXPECT_EQ(app::trimnulls(ties.typ.raw()), "T1");  // a blank tie type
    EXPECT_EQ(app::trimnulls(ties.comment.raw()), "Col TIES @12\"");
    EXPECT_EQ(ties.dim[2], 52);  // 64 less twice the cover
    EXPECT_EQ(app::barsizenumber(ties.szgr.text()), 4);

    Barline typed = columnline({{38, 48}, {34, packed("T2")}}, "N");
    EXPECT_EQ(app::trimnulls(expand(typed).back().typ.raw()), "T2");
}

TEST_F(ColumnTies, ARefusedColumnGeneratesNothingNotEvenItsTies) {
    const std::vector<Barline> lines = expand(columnline({{17, 1}, {38, 48}, {36, 12}, {37, 48}}));
    // The one line left is the blank element that expand handed in, so the engine added nothing
    // although a tie spacing was typed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].qty, 0);
    EXPECT_TRUE(app::isblank(lines[0].comment.raw()));
}

TEST_F(ColumnTies, MetricAlignmentTiesOverTheLapShowTheirSpacingToFiveMillimetres) {
    app::state().core.lengthimperial = false;
    // 400 mm columns, 3600 floor to floor; straight bars lapping 459 mm above
    // the next floor, zone spacing 300: two alignment ties 153 apart.
    Barline line = columnline({{1, 400}, {2, 400}, {3, 40}, {4, 400}, {5, 400}, {10, 3600}, {15, 459}, {38, 300}},
                              "N", "300");
    const std::vector<Barline> lines = expand(line);
    bool found = false;
    for (const Barline& l : lines) {
        // Other tie lines may surround the wanted one, so it is found by its text. Two ties cut
        // the 459 lap into three gaps of 153, shown as 150.
        if (app::trimnulls(l.comment.raw()) != "ties over lap abv NFF @ 150mm") continue;
        found = true;
        EXPECT_EQ(l.qty, 2);
    }
    EXPECT_TRUE(found);
}

}  // namespace

namespace {

TEST_F(ColumnTies, AnAbsurdStoreyStopsItsTableAtTheLineLimit) {
    // The first two cases ask for ties one unit apart over a storey of INT_MAX, without and with a
    // slab; the third asks for INT_MAX crank ties. Laid out in full, such rows would exhaust
    // memory.
    for (const Inputs& inputs : {Inputs{{10, INT_MAX}, {38, 1}}, Inputs{{10, INT_MAX}, {38, 1}, {46, 48}, {45, 1}},
                                 Inputs{{42, INT_MAX}, {44, INT_MAX}, {38, 48}}}) {
        Columntietable table(1);
        int32_t rowcount = 0;
        const std::vector<Colbarrecord> records{Colbarrecord{}, cranked(400, 8)};
        functioncodes::columngeometry(columnline(inputs), records, records[1], rowcount, table);
        EXPECT_LE(rowcount, functioncodes::maxcolumntierows);
        // The table has to stop growing together with the count: one element for each row counted,
        // plus the placeholder.
        EXPECT_EQ(table.size(), static_cast<std::size_t>(rowcount) + 1);
    }
}

}  // namespace
