// Runs of bars laid end to end: full stock bars, couplers on piers, the
// last piece and its hooks, the texts of each caller, VARY's heading line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "functioncodes/engine/runswithlaps.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using namespace functioncodes;

struct Shown {
    int32_t qty;
    int32_t taglen;
    std::string typ;
    std::string text;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.qty << ", " << s.taglen << ", \"" << s.typ << "\", \"" << s.text << "\"}";
}

struct Request {
    int16_t kind = 30, position = 1;
    int32_t multiplier = 1, length = 5880, stock = 2880, lap = 0, runs = 1, spacing = 0, starthook = 0,
            endhook = 0, startangle = 90, endangle = 90;
    // A plain pointer: GCC 12 at -O2 wrongly warns that a std::string member
    // of these designated-initialiser tables may be used uninitialised.
    const char* text = "Vert";
};

class RunsWithLaps : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }

    std::vector<Shown> add(const Request& r) {
        lines.assign(2, Barline{});
        count = 0;
        Barline work = testsupport::BarlineBuilder().size("#8").qty(3);
        fcnrunswithlaps(r.kind, r.position, r.multiplier, lines, count, work, r.length, r.stock, r.lap, r.runs,
                        r.spacing, r.starthook, r.endhook, r.startangle, r.endangle, r.text);
        std::vector<Shown> shown;
        for (int32_t i = 1; i <= count; ++i) {
            const Barline& l = lines[static_cast<std::size_t>(i)];
            shown.push_back({l.qty, l.taglen, l.typ.text(), l.comment.text()});
        }
        return shown;
    }

    std::vector<Barline> lines;
    int16_t count = 0;
};

TEST_F(RunsWithLaps, WorkedExamples) {
    struct Case {
        const char* what;
        Request run;
        std::vector<Shown> lines;
    } cases[] = {
        {"pier on couplers", {}, {{1, 2880, "", "Vert, use Couplers"}, {2, 1500, "", "1 run=1x60' + 1 SHORT"}}},
        {"pier within a bar and a short piece", {.length = 3000}, {{1, 3000, "", "Vert, use Couplers"}}},
        {"pier factor", {.multiplier = 4, .length = 3000}, {{4, 3000, "", "Vert, use Couplers"}}},
        {"one bar", {.kind = 0, .length = 960}, {{1, 960, "", "1 run"}}},
        {"lapped runs", {.kind = 0, .length = 4800, .lap = 120, .runs = 3, .spacing = 48},
         {{1, 2880, "", "3 runs @ 12\", Lap 30\""}, {1, 2040, "", "1 run=1x60' + 1 SHORT"}}},
        // Equal hooks on a spliced run: two half pieces of (2040 + 120) / 2, each
        // hooked once (the tag length holds the hook).
        {"equal hooks", {.kind = 0, .length = 4800, .lap = 120, .starthook = 48, .endhook = 48},
         {{1, 2880, "", "1 run, Lap 30\""}, {2, 1128, "2", "1 run=1x60' + 2 short"}}},
        // Couplers and a short hooked remainder: two halves, one hook each.
        {"short hooked remainder", {.kind = 0, .length = 5880, .starthook = 48},
         {{2, 2880, "", "1 run, Lap 0\""}, {1, 108, "2", "1 run=2x60' + 1 SHORT"}, {1, 60, "", "1 run=2x60' + 1 SHORT"}}},
        {"beam top", {.kind = 19, .length = 4800, .lap = 120, .text = "B1"},
         {{1, 2880, "", "B1 Top Stk, Lap 30\""}, {1, 2040, "", "B1 T.B. Lap 30\" w/stk"}}},
        {"circle off centre", {.kind = 6, .position = 2, .length = 960, .spacing = 48},
         {{2, 960, "", "1-06 off of center"}}},
        {"circle on the centre line", {.kind = 6, .position = 1, .length = 960, .spacing = 48},
         {{2, 960, "", "-06 off of center"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(add(c.run), c.lines);
    }
}

TEST_F(RunsWithLaps, SettingsLine443DropsTheCountOfUnsplicedRuns) {
    app::state().settings.opt443 = true;
    EXPECT_EQ(add({.kind = 0, .length = 960}), (std::vector<Shown>{{1, 960, "", ""}}));
    EXPECT_EQ(add({.kind = 0, .length = 4800, .lap = 120})[0].text, "1 run, Lap 30\"");
}

TEST_F(RunsWithLaps, VaryHeadingComesFirst) {
    const auto shown = add({.kind = 4, .position = 1, .multiplier = 3, .length = 960});
    ASSERT_EQ(count, 2);
    EXPECT_EQ(lines[1].code.text(), "C");
    EXPECT_EQ(lines[1].commentexpanded.raw(), std::string("3 Different Run Lengths: ") + std::string(25, ' '));
    EXPECT_EQ(lines[1].szgr.text(), "");
    EXPECT_EQ(shown[1], (Shown{1, 960, "", "Run #1 of 3"}));
    // The second run of the group has no heading.
    EXPECT_EQ(add({.kind = 4, .position = 2, .multiplier = 3, .length = 960}),
              (std::vector<Shown>{{1, 960, "", "Run #2 of 3"}}));
    // An array without the heading's slot grows to hold it.
    lines.clear();
    count = 0;
    Barline work;
    fcnrunswithlaps(4, 1, 3, lines, count, work, 960, 2880, 0, 1, 0, 0, 0, 90, 90, "");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(app::ubound(lines), 2);
}

}  // namespace
