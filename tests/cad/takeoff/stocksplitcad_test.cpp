// The stock split of a drawn run: lengths scaled into length units and
// back (halves to even), the hooked stock bar, the remainder made the
// hooked bar or shared between two hooks, the lap-length rule after a
// remainder too long for its hooks, when the hooked-stock-bar rule is on,
// and that the plain form never merges a remainder.
#include "cad/takeoff/stocksplitcad.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/state/state.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/takeoffstate.h"
#include "functioncodes/engine/stocksplits.h"
#include "support/apptest.h"

namespace {

struct Split {
    int32_t fullbars, remaindercount, remainderlen, hookedstocklen, splitadjust;
    bool operator==(const Split&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Split& s) {
    return os << "{full " << s.fullbars << ", count " << s.remaindercount << ", remainder " << s.remainderlen
              << ", hooked " << s.hookedstocklen << ", adjust " << s.splitadjust << "}";
}

Split scaled(int32_t run, int32_t stock, int32_t lap, int32_t starthook, int32_t endhook, bool hookedstock,
             double scale = 4, bool merge = false, int32_t option = 0, double shortmax = 0) {
    Split s{-1, -1, -1, -1, -1};
    double feet = -1;
    cad::splitrunstockscaled(run, stock, lap, s.fullbars, s.remaindercount, s.remainderlen, feet, s.hookedstocklen,
                             starthook, endhook, scale, s.splitadjust, merge, option, shortmax, hookedstock);
    return s;
}

Split plain(int32_t run, int32_t stock, int32_t lap, int32_t starthook, int32_t endhook, double scale = 4) {
    const cad::Stocksplitcad r = cad::splitrunstockcad(run, stock, lap, starthook, endhook, scale);
    return {r.fullbars, r.remaindercount, r.remainderlen, r.hookedstocklen, r.splitadjust};
}

class StockSplitCad : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
    }
};

TEST_F(StockSplitCad, HookRulesAfterTheSplit) {
    struct Case {
        const char* what;
        Split got, want;
    };
    const Case cases[] = {
        {"one full bar carries the start hook", scaled(1540, 480, 0, 12, 0, true), {2, 1, 112, 468, 0}},
        {"too long for its hooks: the hooked bar takes the lap", scaled(1820, 480, 30, 12, 0, true),
         {3, 1, 0, 30, 470}},
        {"two hooks share the remainder and the lap", scaled(1000, 480, 30, 12, 12, false), {2, 1, 65, 65, 0}},
        // (29 + 98) / 2 = 63.5 and (29 + 100) / 2 = 64.5 both go to 64.
        {"halves to even, up", scaled(1000, 480, 29, 12, 12, false), {2, 1, 64, 64, 0}},
        {"halves to even, down", scaled(1002, 480, 29, 12, 12, false), {2, 1, 64, 64, 0}},
        {"end hook only: the remainder stays", scaled(1000, 480, 30, 0, 12, false), {2, 1, 100, 0, 0}},
        {"start hook only: the remainder becomes the hooked bar", scaled(1000, 480, 30, 12, 0, false),
         {2, 1, 0, 100, 0}},
        {"under one stock bar without hooks", scaled(100, 480, 30, 0, 0, true), {0, 1, 100, 0, 0}},
        {"whole stock bars with laps, nothing left", scaled(930, 480, 30, 0, 0, false), {2, 0, 0, 0, 0}},
        {"a hooked run within one bar keeps its length", scaled(300, 480, 30, 12, 12, true), {0, 1, 300, 0, 0}},
        {"no full bar, too long: outside a range the remainder stays", scaled(475, 480, 0, 12, 0, true),
         {0, 1, 475, 0, 468}},
        {"a stock of 0 gives no bars", scaled(475, 0, 0, 12, 0, true), {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(StockSplitCad, RangeTakeoffAndLine61) {
    auto& ts = cad::takeoffstate();
    // Line 61 alone, or a range alone, leaves the rule off.
    cad::cadsettings().cadopt061 = true;
    EXPECT_EQ(plain(1540, 480, 0, 12, 0), (Split{3, 1, 0, 100, 0}));
    cad::cadsettings().cadopt061 = false;
    ts.rangunderway = true;
    EXPECT_EQ(plain(1540, 480, 0, 12, 0), (Split{3, 1, 0, 100, 0}));
    cad::cadsettings().cadopt061 = true;
    EXPECT_EQ(plain(1540, 480, 0, 12, 0), (Split{2, 1, 112, 468, 0}));
    // In a range a remainder too long for a hooked bar of its own is
    // dropped and the adjustment held to what the hooked bar can be.
    EXPECT_EQ(scaled(475, 480, 0, 12, 0, true), (Split{0, 1, 0, 0, 468}));
}

TEST_F(StockSplitCad, ScaleAndMerging) {
    // Metric, scale 1: what the core split gives, unchanged.
    app::state().core.lengthimperial = false;
    app::state().core.lengthmetric = true;
    int32_t n = 0, rc = 0, rem = 0, adjust = 0;
    double feet = 0;
    functioncodes::splitrunstockcore(15400, 6000, 600, n, rc, rem, feet, 0, 0, adjust, false, 0, 0);
    cad::Stocksplitcad s = cad::splitrunstockcad(15400, 6000, 600, 0, 0, 1);
    EXPECT_EQ((Split{s.fullbars, s.remaindercount, s.remainderlen, s.hookedstocklen, s.splitadjust}),
              (Split{n, rc, rem, 0, adjust}));
    EXPECT_EQ(s.splitlength48, feet);

    // Imperial, scale 4: run feet come back divided by the scale.
    app::state().core.lengthimperial = true;
    app::state().core.lengthmetric = false;
    s = cad::splitrunstockcad(1000, 480, 30, 0, 0, 4);
    EXPECT_DOUBLE_EQ(s.splitlength48, (2 * 1920 + 400) / 48.0 / 4);

    // A 40-inch remainder of a #5 merges into the last full bar when asked
    // to, by the short-bar rule or a ceiling; the plain form never merges.
    app::state().settings.opt578 = true;
    EXPECT_EQ(scaled(490, 240, 30, 0, 0, false, 4, true, 5), (Split{1, 1, 280, 0, 0}));
    EXPECT_EQ(scaled(490, 240, 30, 0, 0, false, 4, false, 0, 300), (Split{1, 1, 280, 0, 0}));
    EXPECT_EQ(plain(490, 240, 30, 0, 0), (Split{2, 1, 70, 0, 0}));
}

TEST_F(StockSplitCad, AnOverflowKeepsWhatWasWorkedOut) {
    // A run past the 32-bit range once scaled: the split is skipped.
    EXPECT_EQ(scaled(INT32_MAX / 2, 480, 30, 0, 0, false), (Split{-1, -1, 0, 0, 0}));
}

}  // namespace
