// Appending generated lines and the texts the expansions share: the first
// line lands in the caller's blank element 1, each line takes the function
// line's shared fields, a hooked bar's bend type and tag length follow from
// its hook angles, and the stock, short-piece, prefix and end-allowance
// texts and numbers follow the settings that shape them. The count never
// passes 16 bits: the append at the limit ends the expansion instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/engine/generatedlines.h"
#include "platform/files/error.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// Fixture for the append and text tests. Settings and state changed by a test go through
// app::state(), and the function line is built afresh by each call of fcnline().
class GeneratedLines : public testsupport::AppTest {
protected:
    // A value for settings line n (prompt in columns 1 to 40).
    void setting(int n, const std::string& value) {
        auto& lines = app::state().settings.parmslines;
        // Growing only a shorter list keeps the values set earlier in the same test. Size 801
        // makes the setting's own number a valid index up to 800.
        if (lines.size() < 801) lines.resize(801);
        lines[n] = std::string(40, ' ') + value;
    }
    // Sets the shared fields together with ones that must not be passed on: the code, the mark and
    // the quantity of 9. A copied line therefore shows at once which fields were taken.
    static Barline fcnline() {
        return BarlineBuilder().code("LINE").fab("T").lab("L1").ep("E").req(2).size("5").minus().times(3).relcode(
            7).estmult(1.5f).qty(9).mark("FL1").note("FUNCTION");
    }
};

TEST_F(GeneratedLines, AppendFillsTheCallersBlankElementFirst) {
    std::vector<Barline> lines;
    app::redim(lines, 1);
    lines[1].comment = "KEPT";
    int16_t count = 0;
    // With the count at 0 the line goes into the existing element 1 and the array does not grow;
    // the second append has to extend it to element 2.
    functioncodes::appendgeneratedline(lines, count, fcnline(), 4);
    functioncodes::appendgeneratedline(lines, count, fcnline(), 6);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(app::ubound(lines), 2);
    EXPECT_EQ(lines[1].comment.text(), "KEPT");  // nothing but the shared fields is written
    EXPECT_EQ(lines[2].comment.text(), "");
    for (int i : {1, 2}) {
        const Barline& l = lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(l.fab.text(), "T");
        EXPECT_EQ(l.lab.text(), "L1");
        EXPECT_EQ(l.ep.text(), "E");
        EXPECT_EQ(l.req, 2);
        EXPECT_EQ(l.szgr.text(), "5");
        EXPECT_EQ(l.plusminus.text(), "-");
        EXPECT_EQ(l.times, 3);
        EXPECT_EQ(l.relcode, 7);
        EXPECT_EQ(l.estmult, 1.5f);
        EXPECT_EQ(l.code.text(), "");
        EXPECT_EQ(l.mark.text(), "");
    }
    // The quantities are the arguments 4 and 6, not the function line's own 9.
    EXPECT_EQ(lines[1].qty, 4);
    EXPECT_EQ(lines[2].qty, 6);

    // At the 16-bit limit the append ends the expansion; nothing changes.
    count = functioncodes::maxgeneratedlines;
    // The count is set to the limit by hand while the array still ends at 2, so the limit must be
    // tested before the array is extended or the count raised.
    EXPECT_THROW(functioncodes::appendgeneratedline(lines, count, fcnline(), 1), functioncodes::Generatedlinesfull);
    EXPECT_EQ(count, functioncodes::maxgeneratedlines);
    EXPECT_EQ(app::ubound(lines), 2);
}

// Start hook 4, end hook 8, straight length 480.
TEST_F(GeneratedLines, HookedBarTypesFollowTheAngles) {
    // In most rows A is the start hook, B the straight length and G the end hook, and the tag
    // length is their sum: 4 + 480 + 8 = 492. At 135/135 without an end hook the type is 36
    // instead of T17 and the hook moves from A to C. Without angles no type or dimension is set,
    // and the tag length stays 480 although hooks are passed.
    struct Case {
        int32_t qty, endhook, startangle, endangle;
        const char* type;
        int32_t a, b, c, g, h, k, taglen;
    } cases[] = {
        {3, 8, 90, 180, "T5", 4, 480, 0, 8, 0, 0, 492},
        {3, 8, 180, 90, "T5", 4, 480, 0, 8, 0, 0, 492},
        {3, 8, 180, 180, "1", 4, 480, 0, 8, 0, 0, 492},
        {3, 0, 90, 90, "2", 4, 480, 0, 0, 0, 0, 484},
        {3, 8, 135, 135, "T17", 4, 480, 0, 8, 0, 0, 492},
        {3, 0, 135, 135, "36", 0, 480, 4, 0, 3, 3, 484},
        {3, 8, 135, 90, "2", 4, 480, 0, 8, 0, 0, 492},
        {3, 8, 0, 0, "", 0, 0, 0, 0, 0, 0, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startangle << "/" << c.endangle << " end hook " << c.endhook);
        std::vector<Barline> lines;
        app::redim(lines, 1);
        int16_t count = 0;
        functioncodes::addhookedbarline(lines, count, fcnline(), c.qty, 480, "BOT BARS", 4, c.endhook, "", c.startangle,
                                        c.endangle);
        ASSERT_EQ(count, 1);
        ASSERT_EQ(app::ubound(lines), 1);
        const Barline& l = lines[1];
        EXPECT_EQ(l.qty, c.qty);
        EXPECT_EQ(l.typ.text(), c.type);
        EXPECT_EQ(l.comment.text(), "BOT BARS");
        // The dimension letters do not run with the index: G is element 7, but H is 10 and K is
        // 11.
        EXPECT_EQ(l.dim[1], c.a);
        EXPECT_EQ(l.dim[2], c.b);
        EXPECT_EQ(l.dim[3], c.c);
        EXPECT_EQ(l.dim[7], c.g);
        EXPECT_EQ(l.dim[10], c.h);
        EXPECT_EQ(l.dim[11], c.k);
        EXPECT_EQ(l.taglen, c.taglen);
    }

    // No bars, no line; the hook code gives both angles.
    std::vector<Barline> lines(2);
    int16_t count = 0;
    functioncodes::addhookedbarline(lines, count, fcnline(), 0, 480, "", 4, 8, "", 90, 90);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(lines[1], Barline{});
    // Code 1 gives the type of 180/180 and code 2 that of 135/135. Both 0 and 7 give the type of
    // 90/90, so a code outside the known ones falls back to it.
    for (const auto& [code, type] : {std::pair{1, "1"}, {2, "T17"}, {0, "2"}, {7, "2"}}) {
        functioncodes::addbarlinehookcode(lines, count, fcnline(), 1, 480, "", 4, 8, code, "");
        EXPECT_EQ(lines[static_cast<std::size_t>(count)].typ.text(), type) << code;
    }
    // A tag length beyond 32 bits is the runtime's overflow, for the engine
    // to skip: the line stays with what was set before it.
    const int16_t before = count;
    try {
        // 2147483647 + 4 + 8 does not fit in 32 bits, so the sum for the tag length raises the
        // error.
        functioncodes::addhookedbarline(lines, count, fcnline(), 1, 2147483647, "", 4, 8, "", 90, 90);
        ADD_FAILURE() << "no overflow";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::errOverflow);
    }
    // The line was appended before the sum failed, and the count is not taken back. The type and
    // B, set earlier, remain.
    ASSERT_EQ(count, before + 1);
    EXPECT_EQ(lines[static_cast<std::size_t>(count)].typ.text(), "2");
    EXPECT_EQ(lines[static_cast<std::size_t>(count)].dim[2], 2147483647);
    // Whole-inch rounding applies to the tag length.
    app::state().settings.wholeinchrounding = true;
    // 481 + 4 + 9 = 494 quarter inches, or 123.5 inches, which becomes 124 inches, or 496.
    functioncodes::addhookedbarline(lines, count, fcnline(), 1, 481, "", 4, 9, "", 90, 90);
    EXPECT_EQ(lines[static_cast<std::size_t>(count)].taglen, 496);
}

TEST_F(GeneratedLines, StockAndShortPieceTexts) {
    auto& core = app::state().core;
    core.lengthimperial = true;
    // Imperial lengths are in quarter inches, 48 to the foot: 2904 / 48 = 60.5, written 60'-6".
    // Zero or a negative length has no size to show and gives the plain word.
    struct Case {
        int32_t length;
        const char* text;
    } imperial[] = {{0, " stock"}, {-48, " stock"}, {2880, "x60'"}, {2904, "x60'-6\""}, {960, "x20'"}, {120, "x2'-6\""}};
    for (const Case& c : imperial) EXPECT_EQ(functioncodes::stocklengthtext(c.length), c.text) << c.length;

    EXPECT_EQ(functioncodes::shortpiecetext(120, 0, 0), " SHORT");
    app::state().settings.opt610 = true;
    // 120 quarter inches are 30 inches. A second argument other than 0 brings back the plain word
    // even with the setting on.
    EXPECT_EQ(functioncodes::shortpiecetext(120, 0, 0), "x30\"");
    EXPECT_EQ(functioncodes::shortpiecetext(120, 4, 0), " SHORT");

    core.lengthimperial = false;
    core.lengthmetric = true;
    // A whole number of metres is written in metres, 6000 as 6m; 6500 is not one and stays in
    // millimetres.
    const Case metric[] = {{6000, "x6m"}, {12000, "x12m"}, {6500, "x6500"}, {0, " stock"}};
    for (const Case& c : metric) EXPECT_EQ(functioncodes::stocklengthtext(c.length), c.text) << c.length;
}

TEST_F(GeneratedLines, DescriptionsInCapitalsByCadPreference) {
    EXPECT_EQ(functioncodes::commenttextcase("Bot Bars"), "Bot Bars");
    cad::cadsettings().cadopt045 = true;
    EXPECT_EQ(functioncodes::commenttextcase("Bot Bars"), "BOT BARS");
}

TEST_F(GeneratedLines, PrefixGoesBeforeTheFirstDescription) {
    // The prefix is added at a count of 3 but not at 2. A joined text of 11 characters is kept as
    // typed, while one of 26 is shortened in capitals: the stock word goes, or Top and Bot become
    // T and B. If that is still too long, CONT becomes CNT and the commas go. When even this does
    // not fit, as with Stirrups, the description stays without its prefix.
    struct Case {
        int16_t count;
        bool commentfirst;
        const char* prefix;
        const char* description;
        const char* result;
    } cases[] = {
        {3, false, "20-00, ", "Bot Cont Stk, Lap 30\"", "20-00, BOT CONT LAP 30\""},
        {2, false, "20-00, ", "Bot Cont Stk, Lap 30\"", "Bot Cont Stk, Lap 30\""},
        {3, false, "8, ", "Top bars", "8, Top bars"},
        {3, false, "20-00, ", "TOP CONT STOCK, LAP", "20-00, TOP CONT LAP"},
        {3, false, "120-00, ", "Top Cont, Bot Cont", "120-00, T CONT, B CONT"},
        {3, false, "120-00, ", "Top Cont, Bot Cont, Ext", "120-00, T CNT B CNT EXT"},
        {3, false, "120-00, ", "Top Cont, Bot Cont, Stirrups", "Top Cont, Bot Cont, Stirrups"},
        {3, true, "8, ", "Top bars", "8, Top bars"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::vector<Barline> lines(4);
        // A comment line in element 1 is passed over, so the prefix belongs to element 2 and the
        // comment line must stay empty.
        const std::size_t target = c.commentfirst ? 2 : 1;
        if (c.commentfirst) lines[1].code = "C";
        lines[target].comment = c.description;
        std::string work;
        functioncodes::prefixdescription(c.count, lines, c.prefix, work);
        EXPECT_EQ(lines[target].comment.text(), c.result);
        if (c.commentfirst) {
            EXPECT_EQ(lines[1].comment.text(), "");
        }
    }
}

TEST_F(GeneratedLines, EndAllowanceBySettings) {
    setting(444, "0.5");
    setting(445, "LINE GRID");
    // 49 x 0.5 = 24.5 gives 25, so the half goes up and not to the even number. Fractions above 1,
    // below 0 or not numeric give no allowance, and neither does a value of 0 or less. Codes match
    // whole, in either case and despite blanks: LIN does not match LINE. At fraction 1 the largest
    // 32-bit value comes back exactly.
    struct Case {
        const char* fraction;
        const char* code;
        int32_t value, result;
    } cases[] = {
        {"0.5", "LINE", 48, 24}, {"0.5", " grid", 49, 25}, {"0.5", "GRIX", 48, 0}, {"0.5", "LINE", 0, 0},
        {"0.5", "LINE", -48, 0}, {"1.5", "LINE", 48, 0},  {"-0.5", "LINE", 48, 0}, {"1", "LINE", 2147483647, 2147483647},
        {"0.25", "LIN", 48, 0},  {"abc", "LINE", 48, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fraction << " " << c.code << " " << c.value);
        setting(444, c.fraction);
        EXPECT_EQ(functioncodes::fcnextraqty(c.code, c.value), c.result);
    }
    // The last row left text in the fraction, so it is set again before the code lists are
    // changed.
    setting(444, "0.5");
    setting(445, "");
    setting(448, "fcon");
    EXPECT_EQ(functioncodes::fcnextrafraction("FCON"), 0.5);
    EXPECT_EQ(functioncodes::fcnextrafraction("LINE"), 0.0);
}

}  // namespace
