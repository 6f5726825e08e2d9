// Grade beams through the engine as the detailing screen calls it: the top,
// bottom and centre bars of each span, the style-3 stock runs, the ties
// and caps, the short descriptions, and the bars of consecutive spans
// joined into continuous bars.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/members/gradebeamties.h"
#include "support/barlinebuilder.h"
#include "support/structurecodetest.h"

namespace {

using datafiles::Barline;
using Inputs = std::map<int, int32_t>;

// Beam 5, style 1: 12" end clearance, 12' supports, a 10' clear span, a
// 30" top lap, two #5 top bars with 6" hooks; no ties.
const Inputs plainbeam{{1, 51}, {2, 12}, {3, 48}, {4, 480}, {5, 48}, {6, 120}, {9, 5}, {31, 2}, {11, 24}};

Barline beamline(const Inputs& inputs, int32_t dim1 = 0) {
    testsupport::BarlineBuilder builder;
    builder.code("BEAM").qty(1).size("5");
    for (const auto& [k, v] : plainbeam) builder.dfinput(k, v);
    // A second span 10' clear.
    if (dim1 != 0) builder.dfinput(12, 480);
    for (const auto& [k, v] : inputs) builder.dfinput(k, v);
    builder.dim(1, dim1);
    return builder;
}

// The second span of a two-span beam: its clear span (input 12) is 10' and
// its outer support, packed low in dim(1), 12".
constexpr int32_t twospans = 48;

struct Shown {
    int32_t qty;
    std::string type;
    std::string comment;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.qty << ", " << s.type << ", " << s.comment << "}";
}

class GradeBeams : public testsupport::StructureCodeTest {
protected:
    void SetUp() override {
        StructureCodeTest::SetUp();
        app::state().settings.opt282 = true;  // descriptions stay on the tie lines
    }
    using StructureCodeTest::expand;
    std::vector<Barline> expand(const Inputs& inputs, int32_t dim1 = 0) {
        Barline line = beamline(inputs, dim1);
        return expand(line);
    }
    std::vector<Shown> shown(const Inputs& inputs, int32_t dim1 = 0) {
        std::vector<Shown> out;
        for (const Barline& l : expand(inputs, dim1))
            out.push_back({l.qty, app::trimnulls(l.typ.raw()), app::trimnulls(l.comment.raw())});
        return out;
    }
    static std::vector<std::string> comments(const std::vector<Barline>& lines) {
        std::vector<std::string> out;
        for (const Barline& l : lines) out.push_back(app::trimnulls(l.comment.raw()));
        return out;
    }
};

TEST_F(GradeBeams, OneSpanTopOuterAndLapBars) {
    const std::vector<Barline> lines = expand(Inputs{});
    ASSERT_EQ(lines.size(), 2u);
    const Barline& outer = lines[0];
    EXPECT_EQ(outer.comment.text(), "GB5 TOP OUTER");
    EXPECT_EQ(outer.qty, 2);
    EXPECT_EQ(outer.typ.text(), "2");
    EXPECT_EQ(outer.dim[1], 24);
    EXPECT_EQ(outer.dim[2], 336);  // half the span, the support less the clearance, half the lap
    EXPECT_EQ(outer.dim[7], 0);
    EXPECT_EQ(outer.mark.text(), "5GB5T");
    EXPECT_EQ(outer.szgr.text(), "#5");
    const Barline& lap = lines[1];
    EXPECT_EQ(lap.comment.text(), "GB5 TOP, LAP 30\"");
    EXPECT_EQ(lap.qty, 2);
    EXPECT_TRUE(lap.typ.isblank());
    EXPECT_EQ(lap.taglen, 408);
}

TEST_F(GradeBeams, PrefixAndStyleFromTheFirstInput) {
    struct Case {
        int32_t input1;
        std::vector<std::string> texts;
    } cases[] = {
        {51, {"GB5 TOP OUTER", "GB5 TOP, LAP 30\""}},
        {52, {"GB5 SINGLE TOP"}},  // style 2: one bar over the span
        {3, {"GB Top"}},           // style 3: a stock run, no beam number
        {1, {"GB TOP OUTER", "GB TOP, LAP 30\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input1);
        EXPECT_EQ(comments(expand({{1, c.input1}})), c.texts);
    }
}

TEST_F(GradeBeams, SpansEndsAndInteriorSpans) {
    struct Case {
        const char* what;
        Inputs inputs;
        std::vector<Shown> lines;
    } cases[] = {
        {"two spans with end clearance: span 2 shares span 1's lap",
         {{10, 5}, {32, 3}, {7, 120}},
         {{2, "2", "GB5 TOP OUTER"},
          {2, "", "GB5 TOP, LAP 30\""},
          {3, "2", "GB5 BOT OUTER"},
          {2, "2", "GB5 TOP OUTER"},
          {3, "2", "GB5 BOT OUTER"}}},
        {"no end clearance: only lap bars",
         {{2, 0}, {10, 5}, {32, 3}, {7, 120}},
         {{3, "", "GB5 BOT, LAP 30\""}, {2, "", "GB5 TOP, LAP 30\""}, {3, "", "GB5 BOT, LAP 30\""}}},
        {"style 2 without bottom laps: embedded bottom bars",
         {{1, 52}, {2, 0}, {10, 5}, {32, 3}, {7, 36}},
         {{2, "", "GB5 TOP, LAP 30\""}, {3, "", "GB5 BOT, EMBED 9\""}, {2, "", "GB5 TOP, LAP 30\""},
          {3, "", "GB5 BOT, EMBED 9\""}}},
        {"no top bars: none made, whatever the size",
         {{31, 0}, {10, 5}, {32, 3}, {7, 120}},
         {{3, "2", "GB5 BOT OUTER"}, {3, "2", "GB5 BOT OUTER"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(c.inputs, twospans), c.lines);
    }
    // The embedded bottom bar is the clear span and twice the embedment.
    const std::vector<Barline> lines = expand({{1, 52}, {2, 0}, {10, 5}, {32, 3}, {7, 36}}, twospans);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].taglen, 480 + 2 * 36);
    // With the bottom-lap option the style-2 bottom bars lap as style 1's.
    app::state().settings.opt599 = true;
    EXPECT_EQ(comments(expand({{1, 52}, {2, 0}, {10, 5}, {32, 3}, {7, 36}}, twospans))[1], "GB5 BOT, LAP 9\"");
}

TEST_F(GradeBeams, BottomHooksAndTheirOverride) {
    struct Case {
        int32_t input34;
        const char* type;
        int32_t hook;
    } cases[] = {{0, "2", 24}, {1, "", 0}, {40, "2", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input34);
        const std::vector<Barline> lines = expand({{9, 0}, {10, 6}, {32, 3}, {7, 120}, {34, c.input34}});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].typ.text(), c.type);
        EXPECT_EQ(lines[0].dim[1], c.hook);
        EXPECT_EQ(lines[0].mark.text(), c.hook ? "6GB5B" : "");
        // The end clearance off the support, the span, half the support and lap.
        EXPECT_EQ(c.hook ? lines[0].dim[2] : lines[0].taglen, 36 + 480 + 24 + 60);
    }
}

TEST_F(GradeBeams, CentreBars) {
    struct Case {
        const char* what;
        Inputs inputs;
        std::vector<std::string> texts;
    } cases[] = {
        {"whole span", {{31, 0}, {36, 2}, {37, 4}, {39, 24}}, {"GB5 CENTER BARS", "GB5 CENTER BARS"}},
        {"lapped at mid-span: span 2 shares span 1's lap",
         {{31, 0}, {33, 1}, {36, 2}, {37, 4}, {39, 24}},
         {"GB5 CTR OUTER", "GB5 CTR, LAP 6\"", "GB5 CTR OUTER"}},
        {"lapped at mid-span, style 2", {{1, 52}, {31, 0}, {33, 1}, {36, 2}, {37, 4}, {39, 24}},
         {"GB5 CTR, LAP 6\"", "GB5 CTR, LAP 6\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Barline> lines = expand(c.inputs, twospans);
        EXPECT_EQ(comments(lines), c.texts);
        for (const Barline& l : lines) {
            EXPECT_EQ(l.qty, 2);
            EXPECT_EQ(l.szgr.text(), "#4");
        }
    }
    // The whole-span bar of an end span: the span less the clearance, half
    // the support and half the lap.
    EXPECT_EQ(expand({{31, 0}, {36, 2}, {37, 4}, {39, 24}})[0].taglen, 36 + 480 + 24 + 12);
}

TEST_F(GradeBeams, StyleThreeRunsInStockBars) {
    // 30' of supports and span: within the stock, one bar a run.
    const std::vector<Shown> short_ = shown({{1, 53}, {10, 5}, {32, 3}, {36, 2}, {37, 4}, {34, 1}});
    ASSERT_EQ(short_.size(), 3u);
    EXPECT_EQ(short_[0].comment, "GB5 Top");
    EXPECT_EQ(short_[0].qty, 2);
    EXPECT_EQ(short_[1].comment, "GB5 Bot");
    EXPECT_EQ(short_[1].qty, 3);
    EXPECT_EQ(short_[2].comment, "GB5 Ctr");

    // A 90' beam: stock bars lapped, the quantities times the bars a run,
    // and the line's sign and multipliers on every line.
    Barline line = beamline({{1, 53}, {4, 3600}, {10, 5}, {32, 3}});
    line.plusminus = "-";
    line.times = 3;
    std::vector<Barline> lines = expand(line);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].comment.text(), "GB5 Top Stk, Lap 30\"");
    EXPECT_EQ(lines[0].qty, 2);
    EXPECT_EQ(lines[0].taglen, 2880);
    for (const Barline& l : lines) {
        EXPECT_EQ(l.plusminus.text(), "-");
        EXPECT_EQ(l.times, 3);
    }
}

TEST_F(GradeBeams, TiesCapsAndTheirMarks) {
    // #4 ties in a 16" x 24" beam, 2 at 3" and 4 at 6" at the ends, the
    // rest at 12".
    const Inputs ties{{9, 0}, {13, 4}, {14, 64}, {15, 96}, {16, 6}, {17, 6}, {18, 6}, {19, 6},
                      {20, 2}, {21, 12}, {22, 4}, {23, 24}, {24, 48}};
    Inputs withcaps = ties;
    withcaps[46] = 1;
    Barline line = beamline(withcaps, twospans);
    const std::vector<Barline> lines = expand(line);
    EXPECT_EQ(line.dfinputs[42], 1);  // one tie over each support of a beam of spans
    std::vector<std::string> texts = comments(lines);
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[0], "GB5 TIES over LT supp");
    EXPECT_EQ(texts[1], "GB5 TIES @3\"");
    EXPECT_EQ(texts[2], "GB5 TIES @6\"");
    int32_t ties1 = 0;
    for (const Barline& l : lines) {
        const std::string t = l.comment.text();
        if (t == "GB5 Beam Caps") {
            EXPECT_EQ(l.mark.text(), "4GB5-2");
            EXPECT_EQ(l.typ.text(), "T5");
        } else {
            EXPECT_EQ(l.mark.text(), "4GB5-1") << t;
            EXPECT_EQ(l.typ.text(), "T2") << t;
        }
        EXPECT_EQ(l.szgr.text(), "#4");
    }
    // One cap line a span, as many caps as the span has tie positions.
    Barline laid = beamline(withcaps, twospans);
    std::vector<int32_t> expected;
    for (int32_t z = 1; z <= 2; ++z) {
        int32_t n = 2, count = 0;
        functioncodes::Beamtiegroups groups{};
        std::vector<double> positions(1);
        functioncodes::gradebeamgeometry(0, z, n, laid, count, groups, positions);
        expected.push_back(count);
    }
    std::vector<int32_t> caps;
    for (const Barline& l : lines) {
        if (l.comment.text() == "GB5 Beam Caps") caps.push_back(l.qty);
        else ties1 += l.qty;
    }
    EXPECT_EQ(caps, expected);
    EXPECT_GT(ties1, 0);

    struct Capcase {
        int32_t input46;
        const char* type;  // nullptr: no caps
    } capcases[] = {{0, nullptr}, {6, nullptr}, {2, "T9"}, {3, "2"}, {4, "1"}, {5, "T17"}};
    for (const Capcase& c : capcases) {
        SCOPED_TRACE(c.input46);
        Inputs in = ties;
        in[46] = c.input46;
        const std::vector<Barline> one = expand(in);
        const Barline& last = one.back();
        if (c.type) {
            EXPECT_EQ(last.comment.text(), "GB5 Beam Caps");
            EXPECT_EQ(last.typ.text(), c.type);
        } else {
            EXPECT_NE(last.comment.text(), "GB5 Beam Caps");
        }
    }
    // Without a tie size there are no ties to make.
    Inputs sizeless = withcaps;
    sizeless[13] = 0;
    const std::vector<Barline> none = expand(sizeless, twospans);
    ASSERT_EQ(none.size(), 1u);  // the caller's blank line
    EXPECT_EQ(none[0].qty, 0);
}

TEST_F(GradeBeams, ShortDescriptionsWhenTheSettingAsks) {
    app::state().settings.opt561 = 2;
    const std::vector<std::string> texts =
        comments(expand({{13, 4}, {14, 64}, {15, 96}, {20, 1}, {21, 48}, {24, 48}, {10, 5}, {32, 3}, {7, 120}}));
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "2 @ TOP");
    EXPECT_EQ(texts[1], "2 @ TOP LAP 30\"");
    EXPECT_EQ(texts[2], "3 @ BOT");
    EXPECT_EQ(texts[3], "TIES @12\" OC");

    // A metric lap keeps its millimetres, in capitals.
    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    const std::vector<std::string> metric = comments(expand({{2, 300}, {3, 300}, {4, 3000}, {5, 300}, {6, 750}, {31, 4}}));
    ASSERT_EQ(metric.size(), 2u);
    EXPECT_EQ(metric[1], "4 @ TOP LAP 750MM");
    app::state().settings.opt561 = 0;
    EXPECT_EQ(comments(expand({{2, 300}, {3, 300}, {4, 3000}, {5, 300}, {6, 750}, {31, 4}}))[1], "GB5 TOP, LAP 750mm");
}

// The two-span beam's top bars: two hooked outer bars and the lap bar.
TEST_F(GradeBeams, ConsecutiveSpansJoinIntoContinuousBars) {
    const auto& drawn = app::state().functioncodes.fcngeneratedlines;
    const std::vector<Barline> lines = expand({{25, 2880}}, twospans);
    ASSERT_EQ(lines.size(), 1u);
    const Barline& bar = lines[0];
    EXPECT_EQ(bar.typ.text(), "2");
    EXPECT_EQ(bar.dim[1], 24);
    EXPECT_EQ(bar.dim[7], 24);
    EXPECT_EQ(bar.dim[2], 336 + 648 + 336 - 2 * 120);
    EXPECT_EQ(bar.qty, 2);
    EXPECT_EQ(bar.dfinputs[1], 1);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].dim[2], bar.dim[2]);
    EXPECT_EQ(drawn[1].comment.text(), bar.comment.text());

    // Reaching the limit exactly: the last bar stays apart.
    const std::vector<Barline> limited = expand({{25, 24 + 1080 + 24}}, twospans);
    ASSERT_EQ(limited.size(), 2u);
    EXPECT_EQ(limited[0].dim[2], 336 + 648 - 120);
    EXPECT_EQ(limited[1].dim[2], 336);

    // Nothing joined: one span, style 3, no limit.
    for (const auto& [inputs, dim1] : std::vector<std::pair<Inputs, int32_t>>{
             {{{25, 2880}}, 0}, {{{25, 2880}, {1, 53}}, twospans}, {{{25, 0}}, twospans}}) {
        Barline line = beamline(inputs, dim1);
        const std::vector<Barline> apart = expand(line);
        EXPECT_GE(apart.size(), 1u);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_TRUE(drawn[1].comment.isblank());
        EXPECT_EQ(drawn[1].qty, 0);
    }
}

TEST_F(GradeBeams, JoiningKeepsLayersApartAndTheTieNotes) {
    // The bottom bars alone, and with a top size but no top bars: the
    // bottom bars join the same way.
    const Inputs bottom{{10, 5}, {32, 3}, {7, 120}, {25, 2880}};
    Inputs notop = bottom;
    notop[31] = 0;
    Inputs nosize = bottom;
    nosize[9] = 0;
    const std::vector<Barline> a = expand(notop, twospans), b = expand(nosize, twospans);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].dim[2], b[0].dim[2]);
    EXPECT_EQ(a[0].dim[2], 600 + 600 - 120);
    EXPECT_EQ(a[0].dim[7], 24);

    // A centre size without centre bars: the top bars, too long to join
    // with their own lap, are not joined with the centre bars' long lap.
    const std::vector<Barline> top = expand({{36, 0}, {37, 4}, {39, 600}, {25, 800}}, twospans);
    EXPECT_EQ(comments(top), (std::vector<std::string>{"GB5 TOP OUTER", "GB5 TOP, LAP 30\"", "GB5 TOP OUTER"}));
    EXPECT_EQ(app::state().functioncodes.fcngeneratedlines.size(), 2u);

    // Style 2 without bottom laps keeps its bottom bars apart.
    EXPECT_EQ(shown({{1, 52}, {9, 0}, {10, 5}, {32, 3}, {7, 36}, {25, 2880}}, twospans).size(), 2u);

    // Tie lines and the notes that carry their descriptions stay in place.
    app::state().settings.opt282 = false;
    Inputs ties = bottom;
    for (const auto& [k, v] : Inputs{{13, 4}, {14, 64}, {15, 96}, {20, 1}, {21, 48}, {24, 48}, {48, 1}}) ties[k] = v;
    const std::vector<Barline> lines = expand(ties, twospans);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].comment.text(), "GB5 TOP OUTER");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].noteonnextline == 0) continue;
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1].qty, 0);
        EXPECT_EQ(lines[i + 1].comment.text().substr(0, 8), "GB5 STIR");
    }
}

}  // namespace
