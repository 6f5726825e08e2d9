// Piece counts (estmult x REQ x TIMES x qty, zeros counting as one, "-"
// negating, fractions kept) and the line kinds built on them: a rebar line
// needs a length to be material, mesh and accessories do not, function
// lines never are; the function-code list decides what a function line is.
#include <gtest/gtest.h>

#include <vector>

#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecounts.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

class LineCounts : public testsupport::AppTest {
protected:
    // The order matters. The base setup runs first, szish is set before setunitmodes, and the
    // table is loaded and counted before its last index is asked for. The second count takes in
    // the two entries added after that.
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.currentjob.szish = "I";
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        // A mesh and one more accessory after the last entry.
        std::size_t last = static_cast<std::size_t>(app::lastmaterialindex());
        add(last + 1, "M", "6X6W2.9");
        add(last + 2, "A", "CHAIR");
        app::countmaterials();
    }
    // Writes straight into the slot at index and does not extend the table, so the slot must
    // already exist. Names are stored in capitals, while a test below looks the mesh up in small
    // letters.
    void add(std::size_t index, const char* category, const char* name) {
        auto& entry = app::state().core.materialtable[index];
        entry.category = category;
        entry.mat6 = name;
    }
};

TEST_F(LineCounts, PieceCountMultipliesWithZerosAsOne) {
    // Zero counts as one for REQ, TIMES and the multiplier but not for quantity: 3, 0, 2 with 1.5
    // gives 1.5 x 1 x 2 x 3 = 9, while quantity 0 with REQ 5 and TIMES 5 stays 0. A "+" leaves the
    // sign as it is.
    struct Case {
        int32_t qty, req, times;
        float estmult;
        const char* plusminus;
        double pieces;
    } cases[] = {
        {3, 0, 2, 0.0f, "", 6},   {3, 0, 2, 1.5f, "", 9},  {3, 0, 2, 0.0f, "-", -6}, {3, 2, 2, 1.0f, "", 12},
        {0, 5, 5, 2.0f, "", 0},   {3, 0, 0, 0.0f, "+", 3}, {1, 1, 1, 0.25f, "", 0.25},
    };
    for (const auto& c : cases) {
        // Packs the inputs into one number for the failure trace: quantity 3, REQ 2 and TIMES 2
        // show as 3202.
        SCOPED_TRACE(c.qty * 1000 + c.req * 100 + c.times);
        const Barline line = BarlineBuilder().qty(c.qty).req(c.req).times(c.times).estmult(c.estmult).plusminus(c.plusminus);
        EXPECT_DOUBLE_EQ(bending::linepiececount(line), c.pieces);
    }
}

TEST_F(LineCounts, MaterialLines) {
    EXPECT_FALSE(bending::ismaterialline(BarlineBuilder().qty(4).size("#5")));  // rebar without length
    EXPECT_TRUE(bending::ismaterialline(BarlineBuilder().qty(4).size("#5").taglen(48)));
    // Either length is enough; a cut length without a tag length makes the bar material too.
    EXPECT_TRUE(bending::ismaterialline(BarlineBuilder().qty(4).size("#5").cutlen(48)));
    EXPECT_TRUE(bending::ismaterialline(BarlineBuilder().qty(4).size("6x6w2.9")));
    // The minus mark makes this -5 pieces, and it is still material: only a count of zero rules
    // the line out, as the next check shows.
    EXPECT_TRUE(bending::ismaterialline(BarlineBuilder().qty(5).minus().size("6X6W2.9")));
    EXPECT_FALSE(bending::ismaterialline(BarlineBuilder().qty(0).size("6X6W2.9")));
    EXPECT_FALSE(bending::ismaterialline(BarlineBuilder().qty(4)));
    EXPECT_TRUE(bending::ismaterialline(BarlineBuilder().qty(4).size("ACC")));
    EXPECT_TRUE(bending::ismaterialline(BarlineBuilder().qty(4).size("NOSUCH")));  // not rebar: no length needed
    EXPECT_FALSE(bending::ismaterialline(BarlineBuilder().qty(4).size("#5").taglen(48).code("LINE")));
    EXPECT_TRUE(bending::ismaterialline(BarlineBuilder().qty(4).size("#5").taglen(48).code("NONE")));

    const Barline function = BarlineBuilder().code("GRID").qty(1);
    // The function line is rejected while modeestimating is off and counted once it is on. The
    // mode loosens the rule for function lines only: a rebar line without a length stays out, as
    // the last check shows.
    EXPECT_FALSE(bending::countsinweighttotals(function));
    app::state().core.modeestimating = true;
    EXPECT_TRUE(bending::countsinweighttotals(function));
    EXPECT_TRUE(bending::countsinweighttotals(BarlineBuilder().qty(4).size("#5").taglen(48)));
    EXPECT_FALSE(bending::countsinweighttotals(BarlineBuilder().qty(4).size("#5")));
}

TEST_F(LineCounts, FunctionAndCommentLines) {
    EXPECT_TRUE(bending::isfunctionlinenotcomment(BarlineBuilder().code("vary")));
    EXPECT_FALSE(bending::isfunctionlinenotcomment(BarlineBuilder().code("C")));
    // Expanded text turns a LINE code into a comment, but the PANL line below stays a function
    // line with the same text, so the code decides whether the text matters.
    EXPECT_FALSE(bending::isfunctionlinenotcomment(BarlineBuilder().code("LINE").commentexpanded("TEXT")));
    EXPECT_TRUE(bending::isfunctionlinenotcomment(BarlineBuilder().code("PANL").commentexpanded("TEXT")));
    EXPECT_FALSE(bending::isfunctionlinenotcomment(BarlineBuilder().code("NONE")));

    // The code is passed by reference and rewritten in its listed form: " rti" is trimmed, put in
    // capitals and padded to four characters as "RTI ". An index of 0 means that the code is not
    // in the list, so callers must test for it before using the index.
    std::string code = " rti";
    EXPECT_EQ(bending::functioncodeindex(code), 10);
    EXPECT_EQ(code, "RTI ");
    code = "XYZ";
    EXPECT_EQ(bending::functioncodeindex(code), 0);
}

TEST_F(LineCounts, AccessoryLinesAndMaterials) {
    EXPECT_TRUE(bending::isaccsizeline(BarlineBuilder().size("acc")));
    EXPECT_FALSE(bending::isaccsizeline(BarlineBuilder().size("ACC").code("LINE")));
    // The size field as stored, padding included: blanks and NULs around the
    // name are trimmed as the field's text is.
    const struct {
        // Views with explicit lengths are needed because the samples contain NULs, at which a
        // plain C string would end. The length 9 takes in the literal's own closing NUL as well.
        std::string_view bytes;
        bool acc;
    } fields[] = {{std::string_view(" \0acc", 5), true},
                  {std::string_view("\0\0 ACC \0", 9), true},
                  {"  Acc", true},
                  {"ACCX", false},
                  {"XACC", false},
                  {"AC", false},
                  {"#5", false},
                  {"", false},
                  {std::string_view("\0\0\0", 3), false}};
    for (const auto& f : fields) {
        datafiles::Barline l;
        // Fills the field with blanks first, since copy writes only the sample's bytes and adds no
        // terminator. A sample must not be longer than the field.
        l.szgr.bytes.fill(' ');
        f.bytes.copy(l.szgr.bytes.data(), f.bytes.size());
        EXPECT_EQ(bending::isaccsizeline(l), f.acc) << f.bytes;
    }
    EXPECT_TRUE(bending::isaccessorymaterial(BarlineBuilder().size("CHAIR")));
    // Mesh is in the table but under another category, so being listed and not being rebar is not
    // enough to make a material an accessory.
    EXPECT_FALSE(bending::isaccessorymaterial(BarlineBuilder().size("6X6W2.9")));
    EXPECT_FALSE(bending::isaccessorymaterial(BarlineBuilder().size("#5")));
    EXPECT_FALSE(bending::isaccessorymaterial(BarlineBuilder().size("NOSUCH")));  // no materials list set
}

TEST_F(LineCounts, ZeroQuantityLinesUpToTheLastLineInUse) {
    // Slot 0 is unused and not counted. Of the five lines in use, the first and the note have no
    // pieces, the second has 1 x 3 = 3 and the third -6, so two are counted.
    std::vector<Barline> lines(1);
    lines.push_back(BarlineBuilder().qty(0).size("#5").taglen(48));   // counts
    lines.push_back(BarlineBuilder().req(0).qty(3).size("#5"));       // 0 REQ is 1
    lines.push_back(BarlineBuilder().qty(3).times(2).minus());
    lines.push_back(BarlineBuilder().note("BETWEEN"));                  // no pieces: counts
    lines.push_back(BarlineBuilder().qty(1).size("#4"));
    lines.resize(lines.size() + 3);                                     // trailing blank lines
    EXPECT_EQ(bending::countzeroqtylines(lines), 2);
    // Blank lines alone have no last line in use, so none of them counts; a vector without even
    // slot 0 must be accepted too.
    EXPECT_EQ(bending::countzeroqtylines(std::vector<Barline>(4)), 0);
    EXPECT_EQ(bending::countzeroqtylines({}), 0);
}

TEST_F(LineCounts, MaterialItemsOfAList) {
    struct Case {
        std::vector<Barline> lines;
        bool bent, straight, other;
    };
    // Bent and straight differ only in the type, which alone decides between the two flags. The
    // lines after them cover accessories and the kinds that must set no flag: function, comment,
    // and rebar without a length.
    const Barline bent = BarlineBuilder().qty(2).size("#5").type("17").taglen(96);
    const Barline straight = BarlineBuilder().qty(2).size("#5").taglen(96);
    const Barline chair = BarlineBuilder().qty(2).size("CHAIR");
    const Barline function = BarlineBuilder().qty(2).size("#5").taglen(96).code("LINE");
    const Barline comment = BarlineBuilder().code("C").note("ONLY A NOTE");
    const Barline nolength = BarlineBuilder().qty(2).size("#5");
    const Case cases[] = {
        {{Barline{}, function, comment}, false, false, false},
        {{Barline{}, nolength, bent}, true, false, false},
        {{Barline{}, straight, chair}, false, true, true},
        {{Barline{}, chair, bent, straight}, true, true, true},
    };
    for (const Case& c : cases) {
        // The flags start as true, so a false result proves that the call resets them and does not
        // merely set the ones it finds.
        bool b = true, s = true, o = true;
        bending::countmaterialitems(c.lines, b, s, o);
        EXPECT_EQ(b, c.bent);
        EXPECT_EQ(s, c.straight);
        EXPECT_EQ(o, c.other);
    }
}

}  // namespace
