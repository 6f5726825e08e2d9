// The run-line adder on the engine's working state: each form a caller
// may set, and the panel split into stock bars with laps and hook pieces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "functioncodes/engine/enginecall.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using functioncodes::Fcnengine;

// Slots of a bar line's dim array by dimension letter, so that dim[B] reads as dimension B. H sits
// at 10, not at its place in the alphabet, so a slot can't be worked out by counting letters.
constexpr int A = 1, B = 2, C = 3, G = 7, H = 10;

// Each test sets the engine's working fields by hand, calls an adder and reads the result from
// lines, the same vector the engine was built on. The engine is declared last and so is destroyed
// before the two members it was given.
class RunLines : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
        // 60-foot stock with 30-inch laps for every size.
        for (std::size_t r = 1; r <= 21; ++r) {
            // Lengths are in quarter inches: 60 x 12 x 4 = 2880 of stock and 30 x 4 = 120 of lap.
            // Every size row gets the same values, so the bar size a test picks doesn't change
            // where a bar is split.
            app::state().datafiles.stocklaptable[r][1] = 2880;
            app::state().datafiles.stocklaptable[r][2] = 120;
        }
        // Slot 0 stays unused: the upper bound is 1 and the first generated line lands in
        // lines[1].
        lines.assign(2, Barline{});
    }

    // Starts a new engine with four plain bars of 10'-0" (480). It destroys the previous one, so a
    // reference from an earlier call must not be used afterwards. The generated count starts again
    // at zero, but lines is not cleared here.
    Fcnengine& engine(const std::string& size) {
        fcnline = testsupport::BarlineBuilder().code("PANL").size(size).qty(1);
        call = std::make_unique<Fcnengine>(fcnline, lines, true);
        call->runqty = 4;
        call->runlength = 480;
        call->runtext = "Edge";
        return *call;
    }

    Barline fcnline;
    std::vector<Barline> lines;
    std::unique_ptr<Fcnengine> call;
};

TEST_F(RunLines, NothingForNoQuantityWhateverTheForm) {
    for (const int32_t qty : {0, -3}) {
        Fcnengine& e = engine("#5");
        e.runqty = qty;
        // With every form asked for at once, the quantity has to be tested before any form is
        // chosen.
        e.cornerbarmode = e.peakbarmode = e.commentlinemode = e.polygonedgemode = e.templatemode = true;
        e.runhook = 48;
        e.addrunline();
        // Longer than the 2880 stock, so the panel adder would have something to split if the
        // quantity let it through.
        e.runlength = 9999;
        e.addpanelrunline();
        EXPECT_EQ(e.gencount, 0);
        EXPECT_EQ(app::ubound(lines), 1);
    }
}

TEST_F(RunLines, PlainAndShapedForms) {
    for (const char* size : {"#5", "5"}) {
        Fcnengine& e = engine(size);
        e.addrunline();
        e.cornerbarmode = true;
        e.cornerleg1 = 96;
        e.cornerleg2 = 72;
        e.addrunline();
        ASSERT_EQ(e.gencount, 2);
        EXPECT_EQ(lines[1].qty, 4);
        EXPECT_EQ(lines[1].taglen, 480);
        EXPECT_EQ(lines[1].comment.text(), "Edge");
        EXPECT_TRUE(lines[1].mark.isblank());
        EXPECT_EQ(lines[1].szgr.text(), size);
        EXPECT_EQ(lines[2].mark.text(), "5CB1");
        EXPECT_EQ(lines[2].typ.text(), "17");
        EXPECT_EQ(lines[2].dim[B], 96);
        EXPECT_EQ(lines[2].dim[C], 72);
    }
}

TEST_F(RunLines, CommentLineOnlyWithText) {
    Fcnengine& e = engine("#5");
    e.commentlinemode = true;
    // Blank text makes no comment line even with the mode on: the call falls through to an
    // ordinary bar line with the quantity and length still set.
    e.runtext = "   ";
    e.addrunline();
    e.runtext = "Openings";
    e.addrunline();
    ASSERT_EQ(e.gencount, 2);
    EXPECT_EQ(lines[1].qty, 4);
    EXPECT_EQ(lines[1].taglen, 480);
    EXPECT_EQ(lines[2].code.text(), "C");
    EXPECT_EQ(lines[2].commentexpanded.text(), "Openings");
    EXPECT_EQ(lines[2].qty, 0);
    EXPECT_TRUE(lines[2].szgr.isblank());
}

TEST_F(RunLines, HookedBars) {
    // Expected dimension G and tag length for a 48 hook on a 480 bar. The hook is counted once in
    // the length, 480 + 48 = 528, also where G holds a second one. A dowel keeps 480 and no G,
    // even with both ends asked for.
    struct Case {
        const char* what;
        bool bothends, dowel;
        int32_t horizontal;
        int32_t g, taglen;
    } cases[] = {
        {"one hook", false, false, 0, 0, 528},   {"both ends", true, false, 0, 48, 528},
        {"bottom edge", false, false, 2, 48, 528}, {"dowel", true, true, 0, 0, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so a shape or mark left by the case before can't satisfy the
        // checks.
        lines.assign(2, Barline{});
        Fcnengine& e = engine("#5");
        e.runhook = 48;
        e.runhookmark = "5H1";
        e.bothendshook = c.bothends;
        e.dowelmode = c.dowel;
        e.horizontaledgehooks = c.horizontal;
        e.addrunline();
        ASSERT_EQ(e.gencount, 1);
        EXPECT_EQ(lines[1].typ.text(), "2");
        EXPECT_EQ(lines[1].mark.text(), "5H1");
        EXPECT_EQ(lines[1].dim[A], 48);
        EXPECT_EQ(lines[1].dim[B], 480);
        EXPECT_EQ(lines[1].dim[G], c.g);
        EXPECT_EQ(lines[1].taglen, c.taglen);
    }
}

TEST_F(RunLines, PeakDiagonalAndPolygonForms) {
    Fcnengine& e = engine("#6");
    e.peakbarmode = true;
    // The peak is in the middle of the width, so both legs match: 480 across and 360 up give a
    // slope of 600, less the 12 clearance, 588. A form flag stays set until cleared, which is why
    // each is switched off before the next form.
    e.panelwidth = 960;
    e.peakoffset = 480;
    e.peakheight = 360;
    e.panelclearance = 12;
    e.addrunline();
    e.peakbarmode = false;
    e.diagbarmode = true;
    e.diagbarsetting = 1;
    e.addrunline();
    e.diagbarmode = false;
    e.polygonedgemode = true;
    e.octagonflag = true;
    e.polygonside = 400;
    e.addrunline();
    // A peak straight above the left edge has no angle: that step is skipped.
    e.polygonedgemode = false;
    e.peakbarmode = true;
    e.peakoffset = 0;
    e.addrunline();
    ASSERT_EQ(e.gencount, 4);
    EXPECT_EQ(lines[1].mark.text(), "6TEBP1");
    EXPECT_EQ(lines[1].dim[B], 600 - 12);
    EXPECT_EQ(lines[1].dim[C], 600 - 12);
    EXPECT_EQ(lines[1].dim[H], 564);  // 588 x sin(2 x atan(0.75)) = 588 x 0.96
    EXPECT_EQ(lines[2].mark.text(), "6DB1");
    // Half of the 480 run; its rise at 45 degrees is 240 x 0.7071 = 169.7, rounded to 170.
    EXPECT_EQ(lines[2].dim[C], 240);
    EXPECT_EQ(lines[2].dim[H], 170);
    EXPECT_EQ(lines[3].mark.text(), "6EB1");
    EXPECT_EQ(lines[3].typ.text(), "14");
    // The 45 degree offset of a 400 side: 400 x 0.7071 = 282.8, rounded to 283.
    EXPECT_EQ(e.polygonoffset, 283);
    EXPECT_EQ(lines[4].qty, 4);
    EXPECT_EQ(lines[4].mark.text(), "6TEBP1");
}

TEST_F(RunLines, PanelSplit) {
    // The expected pairs are quantity and length, in line order. A remainder is lengthened by the
    // lap: 3360 - 2880 + 120 = 600. Two stock bars sharing one lap cover 2 x 2880 - 120 = 5640
    // exactly, so that run becomes one line of 4 x 2 = 8 bars. Rows that give no stock use the
    // 60-foot default.
    struct Case {
        const char* what;
        int32_t length;
        bool opt255;
        std::vector<std::pair<int32_t, int32_t>> qtylengths;
        int32_t stock = 2880;
    } cases[] = {
        {"70 feet", 3360, false, {{4, 2880}, {4, 600}}},
        {"70 feet, 255 on", 3360, true, {{4, 2880}, {4, 600}}},
        {"120 feet less a lap", 5640, false, {{8, 2880}}},
        {"50 feet", 2400, false, {{4, 2400}}},
        {"60 feet, 255 on", 2880, true, {{4, 2880}}},
        // 40-foot stock: a 50-foot bar is split, unless 255 keeps bars up to 60 feet whole.
        {"50 feet on 40-foot stock", 2400, false, {{4, 1920}, {4, 600}}, 1920},
        {"50 feet on 40-foot stock, 255 on", 2400, true, {{4, 2400}}, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.assign(2, Barline{});
        app::state().settings.opt255 = c.opt255;
        // Set again for every case, since an earlier one may have left the 40-foot stock in the
        // table.
        for (std::size_t r = 1; r <= 21; ++r) app::state().datafiles.stocklaptable[r][1] = c.stock;
        Fcnengine& e = engine("#5");
        e.runlength = c.length;
        e.addpanelrunline();
        EXPECT_FALSE(e.panelmode);
        ASSERT_EQ(e.gencount, static_cast<int16_t>(c.qtylengths.size()));
        for (std::size_t i = 0; i < c.qtylengths.size(); ++i) {
            EXPECT_EQ(lines[i + 1].qty, c.qtylengths[i].first);
            EXPECT_EQ(lines[i + 1].taglen, c.qtylengths[i].second);
        }
        // The remainder's text refers to the stock bars listed just before it, so the order of the
        // two lines matters.
        if (c.qtylengths.size() == 2) {
            EXPECT_EQ(lines[2].comment.text(), "Edge lap w/above");
        }
        if (c.length == 5640) {
            EXPECT_EQ(lines[1].comment.text(), "Edge (lap)");
        }
    }
    // Shorter than the shortest bar: nothing.
    lines.assign(2, Barline{});
    Fcnengine& e = engine("#5");
    // One quarter inch more than the 480 run. Stock and option 255 still hold the last case's
    // values, but a run this short needs no split under either.
    e.minbarlength = 481;
    e.addpanelrunline();
    EXPECT_EQ(e.gencount, 0);
}

}  // namespace
