// Splitting a run into stock bars: the count of full bars (the most that,
// lapped, stay within the run, and none from 10000 on), the remainder piece
// overlapping the last bar by the lap, the short-bar merge of settings line
// 578 or a ceiling, the extra piece a hooked end needs, and the stock bar
// that carries LINE's start hook. No piece of length 0 is ever counted, and
// an overflow is a run-time error, never a wrapped value.
#include <gtest/gtest.h>

#include <climits>

#include "app/state/state.h"
#include "functioncodes/engine/stocksplits.h"
#include "platform/files/error.h"
#include "support/apptest.h"

namespace {

class StockSplits : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }
};

struct Split {
    int32_t full = -1, remaindercount = -1, remainder = -1, hookoverflow = -1, hookedstock = -1;
    double runfeet = -1;
};

TEST_F(StockSplits, Core) {
    struct Case {
        const char* what;
        bool metric;
        int32_t run, stock, lap, starthook, endhook;
        bool merge;
        int32_t size;
        double ceiling;
        int32_t full, remaindercount, remainder, hookoverflow;
    } cases[] = {
        {"lapped remainder", false, 400, 240, 30, 0, 0, false, 0, 0, 1, 1, 190, 0},
        {"shorter than a stock bar", false, 200, 240, 30, 0, 0, false, 0, 0, 0, 1, 200, 0},
        {"exact, unhooked", false, 1800, 960, 120, 0, 0, false, 0, 0, 2, 0, 0, 0},
        {"exact, start hook adds a lap piece", false, 1800, 960, 120, 40, 0, false, 0, 0, 2, 1, 120, 0},
        {"exact, hooks without lap", false, 1920, 960, 0, 40, 40, false, 0, 0, 2, 1, 192, -96},
        {"exact, one hook without lap", false, 1920, 960, 0, 0, 40, false, 0, 0, 2, 1, 96, -96},
        {"exact, 10-foot stock carries the hook", false, 960, 480, 0, 40, 0, false, 0, 0, 1, 1, 480, 0},
        {"remainder too short for both hooks", false, 1750, 960, 0, 100, 100, false, 0, 0, 1, 1, 790, 790},
        {"short stock stops the hook rules", false, 1000, 720, 0, 300, 300, false, 0, 0, 1, 1, 280, 0},
        {"no stock", false, 400, 0, 30, 0, 0, false, 0, 0, 0, 1, 400, 0},
        {"10000 stock bars", false, 480000, 48, 0, 0, 0, false, 0, 0, 0, 1, 480000, 0},
        {"9999 stock bars", false, 479952, 48, 0, 0, 0, false, 0, 0, 9999, 0, 0, 0},
        {"ceiling merges", false, 1152, 960, 0, 0, 0, false, 0, 1200, 0, 1, 1152, 0},
        {"ceiling too low", false, 1152, 960, 0, 0, 0, false, 0, 1100, 1, 1, 192, 0},
        {"metric hooks without lap", true, 12000, 6000, 0, 100, 100, false, 0, 0, 2, 1, 1500, -750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::state().core.lengthmetric = c.metric;
        app::state().core.lengthimperial = !c.metric;
        Split s;
        functioncodes::splitrunstockcore(c.run, c.stock, c.lap, s.full, s.remaindercount, s.remainder, s.runfeet,
                                         c.starthook, c.endhook, s.hookoverflow, c.merge, c.size, c.ceiling);
        EXPECT_EQ(s.full, c.full);
        EXPECT_EQ(s.remaindercount, c.remaindercount);
        EXPECT_EQ(s.remainder, c.remainder);
        EXPECT_EQ(s.hookoverflow, c.hookoverflow);
        EXPECT_DOUBLE_EQ(s.runfeet, (double(c.remaindercount) * c.remainder + double(c.full) * c.stock) / 48);
    }
    Split s;
    functioncodes::splitrunstock(400, 240, 30, s.full, s.remaindercount, s.remainder, s.runfeet, 0, 0, s.hookoverflow);
    EXPECT_NEAR(s.runfeet, 8.958, 0.0005);
}

// Settings line 578 merges a short remainder of a small bar into the last
// full bar; LINE asks for the stock bar that carries its start hook.
TEST_F(StockSplits, LineRunsMergeAndCarryTheStartHook) {
    struct Case {
        const char* what;
        bool rule578;
        int32_t run, stock, lap, starthook, endhook, size;
        bool request;
        int32_t full, remaindercount, remainder, hookoverflow, hookedstock;
    } cases[] = {
        {"#4 merges", true, 1152, 960, 0, 0, 0, 4, false, 0, 1, 1152, 0, 0},
        {"#6 merges up to 6 feet", true, 1248, 960, 0, 0, 0, 6, false, 0, 1, 1248, 0, 0},
        {"#5 not over 5 feet", true, 1248, 960, 0, 0, 0, 5, false, 1, 1, 288, 0, 0},
        {"#7 never merges", true, 1152, 960, 0, 0, 0, 7, false, 1, 1, 192, 0, 0},
        {"not without 578", false, 1152, 960, 0, 0, 0, 4, false, 1, 1, 192, 0, 0},
        {"not from 31-foot stock", true, 1680, 1488, 0, 0, 0, 4, false, 1, 1, 192, 0, 0},
        {"not with a hook", true, 1152, 960, 0, 40, 0, 4, false, 1, 1, 192, 0, 0},
        {"hooked stock bar", false, 1800, 960, 120, 40, 0, 5, true, 1, 1, 160, 0, 920},
        {"no hooked stock unasked", false, 1800, 960, 120, 40, 0, 5, false, 2, 1, 120, 0, 0},
        {"hooked stock takes the whole remainder", false, 900, 960, 0, 100, 0, 5, true, 0, 0, 0, 900, 860},
        {"remainder carries the start hook", false, 900, 960, 0, 30, 0, 5, true, 0, 1, 900, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::state().settings.opt578 = c.rule578;
        Split s;
        functioncodes::splitrunstockhooked(c.run, c.stock, c.lap, s.full, s.remaindercount, s.remainder, s.runfeet,
                                           s.hookedstock, c.starthook, c.endhook, s.hookoverflow, true, c.size, 0,
                                           c.request);
        EXPECT_EQ(s.full, c.full);
        EXPECT_EQ(s.remaindercount, c.remaindercount);
        EXPECT_EQ(s.remainder, c.remainder);
        EXPECT_EQ(s.hookoverflow, c.hookoverflow);
        EXPECT_EQ(s.hookedstock, c.hookedstock);
    }
}

TEST_F(StockSplits, ShortBarRuleInMetricSizes) {
    app::state().settings.opt578 = true;
    auto& core = app::state().core;
    core.sizeimperial = false;
    core.sizesoftmetric = true;
    EXPECT_TRUE(functioncodes::shortbarcombinerule(960, 192, 13));   // 13 is #4
    EXPECT_FALSE(functioncodes::shortbarcombinerule(960, 192, 22));  // 22 is #7
    core.lengthimperial = false;
    core.lengthmetric = true;
    EXPECT_TRUE(functioncodes::shortbarcombinerule(6000, 1524, 13));   // 240 quarter inches
    EXPECT_FALSE(functioncodes::shortbarcombinerule(6000, 1540, 13));  // 242, over 5 feet
    EXPECT_FALSE(functioncodes::shortbarcombinerule(9450, 1000, 13));  // 1488 quarter inches is 31 feet
}

// A sum beyond 32 bits is the runtime's overflow for the caller to skip;
// the hooked split skips it itself and keeps what the split had reached.
TEST_F(StockSplits, OverflowIsAnErrorNotAWrappedValue) {
    Split s;
    try {
        functioncodes::splitrunstock(INT_MAX, 800, 0, s.full, s.remaindercount, s.remainder, s.runfeet, INT_MAX, 0,
                                     s.hookoverflow);
        FAIL() << "no overflow";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::errOverflow);
    }
    Split h;
    functioncodes::splitrunstockhooked(INT_MAX, 800, 0, h.full, h.remaindercount, h.remainder, h.runfeet,
                                       h.hookedstock, INT_MAX, 0, h.hookoverflow, true, 5, 0, true);
    EXPECT_EQ(h.full, 0);
    EXPECT_EQ(h.remaindercount, 1);
    EXPECT_EQ(h.remainder, INT_MAX);
    EXPECT_EQ(h.hookedstock, 0);
}

}  // namespace
