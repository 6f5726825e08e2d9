// VARY: bars whose lengths step evenly between two edge lengths, each a
// run of stock bars, through the engine as the detailing screen calls it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/state/state.h"
#include "functioncodes/engine/engine.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

// A generated line cut down to the four fields these tests compare, so a whole expansion can be
// checked with one vector comparison.
struct Shown {
    int32_t qty;
    int32_t taglen;
    std::string typ;
    std::string text;
    bool operator==(const Shown&) const = default;
};

// GoogleTest prints failed comparisons through this operator. It finds it by argument-dependent
// lookup, so it must stay in the same namespace as Shown.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.qty << ", " << s.taglen << ", \"" << s.typ << "\", \"" << s.text << "\"}";
}

class Vary : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.lengthimperial = true;
        core.sizeimperial = true;
        core.materialtable = app::defaultmaterialtable();
        core.materialcount = 43;
    }

    // Inputs 1 Length1, 2 Length2, 3 Span, 4 Spacing, 5 Stock, 6 Lap, 7 Qty,
    // 8 Clearance, 9 and 10 hooks, 11 hook kind.
    std::vector<Shown> expand(const std::map<int, int32_t>& inputs, Barline* keep = nullptr) {
        testsupport::BarlineBuilder builder;
        // This 7 is the line's own quantity, not input 7, which holds the number of bars.
        builder.code("VARY").qty(7).size("#5");
        for (const auto& [k, v] : inputs) builder.dfinput(k, v);
        Barline fcnline = builder;
        // Slot 0 is unused and slot 1 starts blank. The member is reset here because some tests
        // call expand several times.
        lines.assign(2, Barline{});
        double weight = 0;
        functioncodes::fcncompute(fcnline, lines, weight);
        // Copied after the computation, so callers see the inputs as the engine left them, for
        // example with the two lengths exchanged.
        if (keep) *keep = fcnline;
        std::vector<Shown> shown;
        for (int32_t i = 1; i <= app::ubound(lines); ++i) {
            const Barline& l = lines[static_cast<std::size_t>(i)];
            // Blank elements are dropped, so an expansion that generates nothing gives an empty
            // list although the array still has elements.
            if (l == Barline{}) continue;
            shown.push_back({l.qty, l.taglen, l.typ.text(),
                             l.code.text() == "C" ? l.commentexpanded.text() : l.comment.text()});
        }
        return shown;
    }

    std::vector<Barline> lines;
};

// Four bars between 480 and 336 make three steps of (480 - 336) / 3 = 48. Both typing orders must
// give the same list, longest first.
TEST_F(Vary, EvenRunsWithoutSpanInEitherOrder) {
    for (const bool estimating : {false, true}) {
        app::state().core.modeestimating = estimating;
        for (const auto& [first, second] : {std::pair{480, 336}, std::pair{336, 480}}) {
            SCOPED_TRACE(testing::Message() << first << " to " << second << " estimating " << estimating);
            Barline fcnline;
            const auto shown = expand({{1, first}, {2, second}, {5, 2880}, {6, 120}, {7, 4}}, &fcnline);
            EXPECT_EQ(shown, (std::vector<Shown>{{0, 0, "", "4 Different Run Lengths:"},
                                                 {1, 480, "", "Run #1 of 4"},
                                                 {1, 432, "", "Run #2 of 4"},
                                                 {1, 384, "", "Run #3 of 4"},
                                                 {1, 336, "", "Run #4 of 4"}}));
            // For the pair typed as 336, 480 this shows that the engine writes the lengths back
            // exchanged, the longer one in input 1.
            EXPECT_EQ(fcnline.dfinputs[1], 480);
            EXPECT_EQ(fcnline.dfinputs[2], 336);
            EXPECT_EQ(fcnline.dfinputs[3], 0);
            EXPECT_EQ(fcnline.dfinputs[7], 4);
            EXPECT_EQ(fcnline.qty, 0);
        }
    }
}

TEST_F(Vary, SpanAndSpacingPlaceBarsFromTheLongEdge) {
    Barline fcnline;
    const auto shown =
        expand({{1, 480}, {2, 96}, {3, 384}, {4, 48}, {5, 2880}, {6, 120}, {7, 0}, {8, 8}}, &fcnline);
    // 9 bars 46 apart, the first 8 in: 480 - 16 + (96 - 480) x p / 384.
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_TRUE(shown[0].text.ends_with("9 Different Run Lengths:")) << shown[0].text;
    for (int i = 1; i <= 9; ++i) {
        const double position = (i - 1) * 46.0 + 8;
        // Bar 1 at position 8 is 456 long and bar 9 at position 376 is 88.
        EXPECT_EQ(shown[i].taglen, static_cast<int32_t>(464 - 384 * position / 384)) << i;
    }
    EXPECT_EQ(fcnline.dfinputs[3], 384);
    // The count of 9 worked out from the spacing is not written back to input 7.
    EXPECT_EQ(fcnline.dfinputs[7], 0);
}

// Kinds 1 and 2 have their own type; 0 and the unlisted 7 both fall back to type 2. Each expansion
// is a heading and two bars, so shown has three entries.
TEST_F(Vary, HookKindSetsTheAngleOfBothHooks) {
    const struct Case {
        int32_t kind;
        const char* typ;
    } cases[] = {{1, "1"}, {2, "36"}, {0, "2"}, {7, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto shown = expand({{1, 480}, {2, 336}, {5, 2880}, {7, 2}, {9, 48}, {11, c.kind}});
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[1].typ, c.typ);
        EXPECT_EQ(shown[2].typ, c.typ);
    }
}

// A spacing of 48 does not fit in a span of 40. The engine then signals with a beep, generates no
// lines and leaves the span input as typed.
TEST_F(Vary, SpacingBeyondTheSpanBeepsAndGivesNothing) {
    Barline fcnline;
    const auto shown = expand({{1, 480}, {2, 336}, {3, 40}, {4, 48}, {5, 2880}}, &fcnline);
    EXPECT_TRUE(shown.empty());
    EXPECT_GT(ui.beeps(), 0);
    EXPECT_EQ(fcnline.dfinputs[3], 40);
}

}  // namespace
